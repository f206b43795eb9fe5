/*
 * Checks the interface's two text catalogues, main window and statistical terms, and how their
 * text functions choose between English and a translation. One test walks the catalogues for the
 * form of names, keys and defaults, one pins chosen English wordings, and one installs a small
 * German set and looks texts up. Installed translations are state shared by the whole program, so
 * the tests that expect English depend on each installation being undone.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "texts/InterfaceTexts.h"
#include "texts/MenuTexts.h"
#include "texts/OptionTexts.h"
#include "texts/PageTexts.h"
#include "texts/RoleTexts.h"
#include "texts/StatListTexts.h"
#include "texts/StatusTexts.h"
#include "texts/TranslationStatTerms.h"

namespace TMW = TranslationMainWindow;
namespace TST = TranslationStatTerms;

namespace {

// Installs translations for the preferred language for the life of a test.
class WithTranslations {
 public:
  // Language and texts are filled in before the install, so lookups never meet a half-built set.
  // The language "de" is also what a caller must name, or leave empty, to get these texts.
  explicit WithTranslations(std::map<std::string, std::string> texts) {
    auto t = std::make_shared<texts::MemoryTranslations>();
    t->language = "de";
    t->texts = std::move(texts);
    texts::InstallTranslations(t);
  }
  // Clears the installed translations and does not bring back earlier ones, so two of these
  // objects must not overlap: the end of the inner one would leave the outer one without its
  // texts.
  ~WithTranslations() { texts::InstallTranslations(nullptr); }
};

}  // namespace

// How many texts the options strip's list declares.
constexpr int kOptionTexts = 0
#define QUILMET_TEXT(name, english) +1
#include "texts/OptionTextList.h"
#undef QUILMET_TEXT
    ;

TEST(InterfaceTexts, CatalogueFamiliesAndForm) {
  // Families by the start of the name, as the catalogue is organised; every text is in
  // one. The options strip's family is the texts its list declares.
  const std::vector<std::string> families = {
      "MenuFile", "MenuQuit", "MenuEdit", "MenuView", "MenuVariable", "MenuData1", "MenuDataViewFormat",
      "MenuDataHideFormat", "MenuChart", "MenuExample", "MenuRun", "MenuDoc", "MenuHelp", "ToolBar",
      "ChartList", "StatList", "ListStat", "ListVar", "ListControl", "ListLog", "ListDV", "ListIV",
      "MainLabelHelpMsg", "MainLabelStatus", "MainLabelOptions", "Button", "MainData", "SumStatList"};
  std::map<std::string, int> counted;
  std::set<std::string> names;
  for (const auto& t : TMW::Catalogue()) {
    std::string name(t.name);
    EXPECT_TRUE(names.insert(name).second) << "duplicate " << name;
    // The key is the catalogue's prefix plus the name, and translations are looked up by it, so
    // renaming a text cuts it off from its existing translations.
    EXPECT_EQ(t.key, "TranslationMainWindow." + name);
    EXPECT_GE(t.english.size(), 1u);
    EXPECT_LE(t.english.size(), 90u) << name;
    // Only printable ASCII, 32 to 126, is allowed; where char is signed, bytes above 127 turn
    // negative and fail the first comparison.
    for (char c : t.english) EXPECT_TRUE(c >= 32 && c < 127) << name;
    // The longest matching family prefix decides (MenuData1 vs MenuDataViewFormat).
    std::string family;
    // rfind(prefix, 0) can match only at position 0, so this is a starts-with test:
    // SumStatListEpiRate2 falls under SumStatList and not under StatList, which occurs later in
    // the name.
    for (const std::string& prefix : families)
      if (name.rfind(prefix, 0) == 0 && prefix.size() > family.size()) family = prefix;
    EXPECT_FALSE(family.empty()) << name;
    ++counted[family];
  }
  // kOptionTexts is 0 with +1 added for each entry of the included list, so an entry that is in
  // the list but not in the catalogue, or the reverse, makes the counts differ.
  EXPECT_EQ(counted["MainLabelOptions"], kOptionTexts);

  std::set<std::string_view> defaults;
  for (const auto& t : TST::Catalogue()) {
    EXPECT_EQ(t.key, "TranslationStatTerms." + std::string(t.name));
    // Stricter than for the main window, where only names must be unique: here no two terms may
    // share an English default. The set holds this catalogue alone, so a term may still match a
    // main window text.
    EXPECT_TRUE(defaults.insert(t.english).second) << "shared default " << t.english;
    EXPECT_LE(t.english.size(), 45u);
    // Only a trailing blank is refused; a leading one is allowed, as in " Correlation Statistics".
    EXPECT_NE(t.english.back(), ' ');
    EXPECT_TRUE(t.name.rfind("Stat", 0) == 0 || t.name.rfind("Epi", 0) == 0) << t.name;
  }
}

TEST(InterfaceTexts, EnglishDefaultsWithoutTranslation) {
  struct Case {
    TMW::TextFn fn;
    const char* english;
  };
  const Case cases[] = {
      {TMW::ButtonClose, "Close"},
      {TMW::MenuQuit, "Quit Quilmet"},
      {TMW::MenuFileOpen, "Open Quilmet Data File"},
      {TMW::MenuFileSave, "Save As Quilmet Data File"},
      {TMW::MenuFileExport2, "Export as Comma Delimited Text File"},
      {TMW::MenuEditConvert, "Convert to Tab Delimited"},
      {TMW::MenuViewStatTools, "SumStats Tab"},
      {TMW::MenuViewCharts, "Close Charts"},
      {TMW::MenuVariable, "Recode"},
      {TMW::MenuVariableCompute, "Compute Variables"},
      {TMW::MenuData1AddRow, "Add 50 Rows"},
      {TMW::MenuData1Merge1, "Merge Data Files-Add Records from Another File"},
      {TMW::MenuData1Wgt, "Set Weight Variable"},
      {TMW::MenuChart, "Charts"},
      {TMW::MenuExampleMgr, "U.S. City Managers"},
      {TMW::MenuExampleGSS0818, "U.S. General Social Survey 2008-2018"},
      {TMW::MenuExampleGSS18, "U.S. General Social Survey 2018"},
      {TMW::MenuHelpUpdate, "Check for Update"},
      {TMW::MenuDocFernlode, "Fernlode"},
      {TMW::ToolBarRun, "Calculate"},
      {TMW::ToolBarPasteDataHelp, "Paste data into spreadsheet"},
      {TMW::ChartListBarH, "Horizontal  Bar"},
      {TMW::ChartListXYline, "PlotXY-Trend Line"},
      {TMW::StatListList, "List Variables"},
      {TMW::StatListTtest, "T-test of Means"},
      {TMW::StatListTax, "Appraisal Ratios"},
      {TMW::ListDVSample2, "Sample Variable"},
      {TMW::ListIVGold, "Gold Standard"},
      {TMW::MainLabelHelpMsg3, "Use the listboxes to select variables for analysis.  Click Calculate to run the procedure."},
      {TMW::MainLabelStatus12, "Explore Summary  -  See Output Log for Additional Statistics"},
      {TMW::MainLabelStatus13, "Pasting Data . . ."},
      {TMW::MainLabelStatus17, "Ready- Results are available in the Output Log."},
      {TMW::MainLabelStatus18, "Data Filter:  Select if"},
      {TMW::MainLabelStatus191, "Running . . ."},
      {TMW::MainLabelOptionsAnalVar, " Analysis Variable"},
      {TMW::MainLabelOptionsSaveP, "Save Pred. Y"},
      {TMW::MainLabelOptionsNone, "None"},
      {TMW::MainLabelOptionsSamB, "Sample B"},
      {TMW::ListDVCatVar, "Categorical Variable"},
      {TMW::MainDataMsg, "Click column to view formatting"},
      {TMW::MainLabelHelpMsg7, "Click to show Options Panel."},
      {TMW::SumStatListEpiRate2, "Epi - Standardization"},
      {TMW::SumStatListDisaggretate, "Disaggregate Counts"},
      {TMW::MenuDataHideFormat, "Hide Data Format Panel"},
      {TMW::MainLabelStatus22, "Ready- Click on chart to edit, save, or print."},
      {TST::StatCI95Hi, "95% CI- Upper Limit"},
      {TST::StatPLessThan, "p <"},
      {TST::StatCorrStatistics, " Correlation Statistics"},
      {TST::StatRegressResults, "Regression Results   (* p < .05)"},
      {TST::StatH, " H-Statistic"},
      {TST::StatCoef, "Coef."},
      {TST::StatR, "R"},
      {TST::StatU, "U"},
      {TST::StatObs, "Obs"},
      {TST::StatChiSq, "Chi-Square"},
      {TST::EpiCost3, "Treatment cost per month"},
  };
  // An empty language asks for the preferred one, and with nothing installed the English default
  // comes back. The comparison is exact, so leading and double blanks, as in "Horizontal  Bar",
  // are part of the text.
  for (const auto& c : cases) EXPECT_EQ(c.fn(""), c.english);
}

TEST(InterfaceTexts, TranslationFollowsTheKeyOnly) {
  // The object needs a name: an unnamed temporary would be destroyed at the end of this statement
  // and take the translations with it before the first check.
  WithTranslations de({{"TranslationMainWindow.MenuEditCopy", "Kopieren"},
                       {"TranslationMainWindow.MainLabelOptionsChiSq", "Chi-Quadrat"},
                       {"EditWgt", "Gewicht"},  // an item name, not a key: never looked up
                       {"TranslationStatTerms.StatObs", "Beob."}});
  EXPECT_EQ(TMW::MenuEditCopy(""), "Kopieren");
  EXPECT_EQ(TMW::MenuEditCopy("de"), "Kopieren");
  EXPECT_EQ(TMW::MenuEditCopy("fr"), "Copy");  // no texts for that language
  EXPECT_EQ(TMW::MainLabelOptionsChiSq(""), "Chi-Quadrat");
  EXPECT_EQ(TST::StatChiSq(""), "Chi-Square");  // same English, its own key
  // The set does hold "Gewicht", but under "EditWgt"; this text's key is
  // TranslationMainWindow.MenuData1Wgt, which has no entry, so English is returned.
  EXPECT_EQ(TMW::MenuData1Wgt(""), "Set Weight Variable");
  EXPECT_EQ(TST::StatObs(""), "Beob.");
  // A set that lacks a key falls back to English for that text alone, so a partial translation
  // mixes both languages.
  EXPECT_EQ(TST::StatCount(""), "Count");
  EXPECT_EQ(TMW::MenuEditPaste1(""), "Paste");
}
