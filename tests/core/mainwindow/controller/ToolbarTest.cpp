/*
 * Exercises the main window's toolbar and texts, from the items as built up to translated
 * captions. ToolbarState turns a page's inputs into settings in which an unset optional means
 * "leave as it is", and ApplyToolbarSettings lays them over a Toolbar2, so the outcome depends on
 * the page applied before. The text appliers look texts up and push them into the toolbar or into
 * callbacks, which RecordingWindow supplies here. Installed translations are shared state: a test
 * that installs some takes them away with nullptr before its final checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/MissingObject.h"
#include "mainwindow/controller/WindowTexts.h"
#include "pages/Toolbar2.h"
#include "texts/InterfaceTexts.h"
#include "texts/OptionTexts.h"

namespace TMW = TranslationMainWindow;

// Pins the order as well as the content, since other tests address items by index. Names and
// captions need not agree: CopyDataButton at 1 reads "Open", HelpButton at 17 reads "Format", and
// GlossaryButton at 16 is the one that reads "Help".
TEST(Toolbar2, ItemsAsBuilt) {
  using S = ToolItemStyle;
  struct Row {
    const char* name;
    S style;
    const char* caption;
    const char* help;
    const char* icon;
    bool enabled;
  };
  const Row rows[] = {
      {"NewButton", S::PushButton, "New", "New", "NewButtonImage", true},
      {"CopyDataButton", S::PushButton, "Open", "Open Quilmet data file", "OpenButtonImage", true},
      {"PasteDataButton", S::PushButton, "Save", "Save data", "SaveButtonImage", true},
      {"PrintButton", S::PushButton, "Print", "Print", "PrintButtonImage", false},
      {"ToolItem10", S::Separator, "Untitled", "", "", true},
      {"CutButton", S::PushButton, "Cut", "Cut", "CutButtonImage", false},
      {"CopyButton", S::PushButton, "Copy", "Copy", "CopyButtonImage", false},
      {"PasteButton", S::PushButton, "Paste", "Paste", "PasteButtonImage", true},
      {"ToolItem11", S::Separator, "Untitled", "", "", true},
      {"FormatButton", S::FlexibleSpace, "Format", "Format Data", "", true},
      {"RecodeButton", S::PushButton, "Recode", "Recode Data", "Recode232", true},
      {"ChartButton", S::PushButton, "Charts", "View/close charts module", "Stats2", true},
      {"ToolItem3", S::Space, "Untitled", "", "", true},
      {"RowButton", S::PushButton, "Add Rows", "Add 50 Rows", "AddRow32", true},
      {"StatCalcButton", S::FlexibleSpace, "Support", "Visit Quilmet support", "", true},
      {"ToolItem15", S::Separator, "Untitled", "", "", true},
      {"GlossaryButton", S::PushButton, "Help", "Help and Statistics Glossary", "Help132", true},
      {"HelpButton", S::PushButton, "Format", "View/Hide Data Format Panel", "Format32", true},
      {"DictionaryButton", S::PushButton, "Data Info", "View Data Dictionary", "Dictionary732", true},
      {"ToolItem2", S::Separator, "Untitled", "", "", true},
      {"ToolItem1", S::FlexibleSpace, "Untitled", "", "", true},
      {"RunButton", S::PushButton, "Calculate", "Run Procedure", "RunButtonImage", false},
  };
  Toolbar2 tb;
  // An assertion rather than an expectation: with fewer items the loop would run into the
  // exception that Item throws for a bad index.
  ASSERT_EQ(tb.Count(), 22);
  for (int i = 0; i < 22; ++i) {
    SCOPED_TRACE(i);
    const ToolItem& it = tb.Item(i);
    EXPECT_EQ(it.Name, rows[i].name);
    EXPECT_EQ(it.Style, rows[i].style);
    EXPECT_EQ(it.Caption, rows[i].caption);
    EXPECT_EQ(it.HelpTag, rows[i].help);
    EXPECT_EQ(it.Icon, rows[i].icon);
    EXPECT_EQ(it.Enabled, rows[i].enabled);
    // Looking the name up must lead back to the same index, so two items sharing a name would fail
    // here.
    EXPECT_EQ(tb.IndexOf(rows[i].name), i);
  }
  // The two lookups fail differently: one past the end throws, while an unknown name gives -1,
  // which needs a check before it serves as an index.
  EXPECT_THROW(tb.Item(22), std::out_of_range);
  EXPECT_EQ(tb.IndexOf("NoSuchButton"), -1);
}

// A page's captions, help tags and states go back to the built ones, and the window
// hears of each item that changed.
TEST(Toolbar2, ResetToStartGivesBackTheBuiltItems) {
  Toolbar2 tb;
  tb.SetCaption(Toolbar2::Charts, "Close");
  tb.SetHelpTag(Toolbar2::Copy, "Copy Data");
  tb.SetEnabled(Toolbar2::Run, true);
  std::vector<int> told;
  // The listener joins after the three changes, so told holds just what the reset reports. The
  // changes were made as Charts, Copy, Run, but the reports follow the order of the items: Copy,
  // Charts, Run.
  tb.AddListener([&](int i) { told.push_back(i); });
  tb.ResetToStart();
  EXPECT_EQ(told, (std::vector<int>{Toolbar2::Copy, Toolbar2::Charts, Toolbar2::Run}));
  const Toolbar2 built;
  for (int i = 0; i < built.Count(); ++i) {
    EXPECT_EQ(tb.Item(i).Caption, built.Item(i).Caption) << i;
    EXPECT_EQ(tb.Item(i).HelpTag, built.Item(i).HelpTag) << i;
    EXPECT_EQ(tb.Item(i).Enabled, built.Item(i).Enabled) << i;
  }
}

TEST(Toolbar2, TextApplierSetsOnlyTheFourteenCaptions) {
  Toolbar2 built, tb;
  std::vector<int> changed;
  tb.AddListener([&](int i) { changed.push_back(i); });
  // Setting a caption to the text it already has tells no listener, which is why changed can stay
  // empty although the applier ran.
  TMW::ApplyToolbarTexts(tb);
  // In English every caption equals the one the toolbar was built with.
  EXPECT_TRUE(changed.empty());

  auto de = std::make_shared<texts::MemoryTranslations>();
  // Item 16 takes ToolBarHelp and not MenuHelp; the two get different texts, "Hilfe" and "Hilfe!",
  // so a mix-up would show. Captions whose keys are not in the map keep their English text, and so
  // changed lists just 10, 11 and 16.
  de->texts = {{"TranslationMainWindow.MenuVariable", "Umkodieren"},
               {"TranslationMainWindow.MenuChart", "Diagramme"},
               {"TranslationMainWindow.ToolBarHelp", "Hilfe"},
               {"TranslationMainWindow.MenuHelp", "Hilfe!"}};
  texts::InstallTranslations(de);
  TMW::ApplyToolbarTexts(tb);
  // The captions checked below are already stored in the toolbar, so the German texts can go
  // first, and a failing check cannot leave them installed for later tests.
  texts::InstallTranslations(nullptr);
  EXPECT_EQ(changed, (std::vector<int>{10, 11, 16}));
  EXPECT_EQ(tb.Item(10).Caption, "Umkodieren");
  EXPECT_EQ(tb.Item(11).Caption, "Diagramme");
  EXPECT_EQ(tb.Item(16).Caption, "Hilfe");
  for (int i = 0; i < 22; ++i) {
    EXPECT_EQ(tb.Item(i).HelpTag, built.Item(i).HelpTag);
    EXPECT_EQ(tb.Item(i).Enabled, built.Item(i).Enabled);
    if (i != 10 && i != 11 && i != 16) {
      EXPECT_EQ(tb.Item(i).Caption, built.Item(i).Caption) << i;
    }
  }
}

namespace {

// The state of the items the rule sets, one letter per item in the order
// New Open Save Print Cut Copy Paste Recode Charts AddRows Format Run:
// '1' on, '0' off, '-' left as it was.
std::string States(const ToolbarSettings& s) {
  std::string out;
  // These twelve indexes and the ten that PerPage expects to be unset make up the 22 items.
  // "Format" is item 17 here, not item 9, which is named FormatButton but is a flexible space.
  for (int i : {0, 1, 2, 3, 5, 6, 7, 10, 11, 13, 17, 21})
    out += s.enabled[i] ? (*s.enabled[i] ? '1' : '0') : '-';
  return out;
}

// Keeps a text that was not set apart from one set to an empty string.
std::string Opt(const std::optional<std::string>& s) { return s ? *s : "(kept)"; }

}  // namespace

TEST(ToolbarState, PerPage) {
  struct Case {
    const char* what;
    ToolbarInputs in;
    const char* states;
  };
  auto in = [](int page) {
    ToolbarInputs i;
    i.page = page;
    i.gridRowMax = 116;
    return i;
  };
  // Takes the inputs by value and returns the changed copy, so an edit made for one case cannot
  // leak into another.
  auto with = [](ToolbarInputs i, auto f) {
    f(i);
    return i;
  };
  // Read by position, "1-0100001000" means New on, Open left alone, Save off, Print on, Cut to
  // Recode off, Charts on and the last three off. Add Rows is the third digit from the end: with
  // count1 at 100 it is 0 when dataGridRows is 100 and 1 when it is 99, and 10500 cases over 50
  // grid rows give 0 as well.
  const Case cases[] = {
      {"explore, no data set, no results", in(0), "0-0000000000"},
      {"explore, data set, no results", with(in(0), [](auto& i) { i.vars = 1; }), "1-0000001000"},
      {"explore, data, one result row", with(in(0), [](auto& i) { i.vars = 3; i.exploreRows = 1; }),
       "1-0100001000"},
      {"explore, two result rows, a variable chosen",
       with(in(0), [](auto& i) { i.exploreRows = 2; i.dvListCount = 1; }), "1-0101001001"},
      {"explore, charts view, one variable",
       with(in(0), [](auto& i) { i.chartOn = true; i.vars = 2; i.dvListCount = 1; i.clipboardHasText = true; }),
       "100000001001"},
      {"data, no data set, clipboard text",
       with(in(1), [](auto& i) { i.clipboardHasText = true; }), "0100-0100110"},
      {"data, data set, no clipboard text",
       with(in(1), [](auto& i) { i.vars = 2; i.count1 = 50; i.dataGridRows = 50; }), "1110-1010110"},
      {"data, more cases than the grid shows",
       with(in(1), [](auto& i) { i.vars = 2; i.count1 = 10500; i.dataGridRows = 50; }), "1110-1010010"},
      {"data, exactly as many cases as the grid shows, grid full",
       with(in(1), [](auto& i) { i.vars = 2; i.count1 = 100; i.dataGridRows = 100; }), "1110-1010010"},
      {"data, exactly as many cases as the grid shows, grid not full",
       with(in(1), [](auto& i) { i.vars = 2; i.count1 = 100; i.dataGridRows = 99; }), "1110-1010110"},
      {"output log, empty log, clipboard text",
       with(in(2), [](auto& i) { i.clipboardHasText = true; }), "0100-0000000"},
      {"output log, one entry, clipboard text",
       with(in(2), [](auto& i) { i.clipboardHasText = true; i.logListCount = 1; }), "1111-0100000"},
      {"output log, one entry, no clipboard text",
       with(in(2), [](auto& i) { i.logListCount = 1; }), "1111-0000000"},
      {"sumstats, copyable calculator, clipboard text",
       with(in(3), [](auto& i) { i.sumIndex = 4; i.clipboardHasText = true; }), "1000-1100001"},
      {"sumstats, copyable calculator, no clipboard text",
       with(in(3), [](auto& i) { i.sumIndex = 20; }), "1000-1000001"},
      {"sumstats, other calculator", with(in(3), [](auto& i) { i.sumIndex = 1; i.clipboardHasText = true; }),
       "1000-0000001"},
      {"tables, rows but no columns", with(in(4), [](auto& i) { i.tableRows = 2; i.clipboardHasText = true; }),
       "-101-10----0"},
      {"tables, rows and columns", with(in(4), [](auto& i) { i.tableRows = 1; i.tableCols = 1; }),
       "-101-10----1"},
  };
  for (const auto& c : cases) {
    ToolbarSettings s = ToolbarState(c.in);
    EXPECT_EQ(States(s), c.states) << c.what;
    // Help (16) and Data Info (18) are never touched; separators and spaces neither.
    for (int i : {4, 8, 9, 12, 14, 15, 16, 18, 19, 20}) EXPECT_FALSE(s.enabled[i].has_value()) << c.what;
    // The optional is filled on page 1 and stays unset on the other pages, so it must be tested
    // before it is dereferenced.
    EXPECT_EQ(s.idControlEnabled.has_value(), c.in.page == 1) << c.what;
  }
  // Dereferencing is allowed here because page 1 sets a value: off with vars at 0, on with vars at
  // 1.
  EXPECT_FALSE(*ToolbarState(in(1)).idControlEnabled);
  EXPECT_TRUE(*ToolbarState(with(in(1), [](auto& i) { i.vars = 1; })).idControlEnabled);
}

TEST(ToolbarState, CopyAndPasteTextsPerPage) {
  struct Case {
    int page;
    bool chartOn;
    double sumIndex;
    const char* copy;
    const char* copyHelp;
    const char* paste;
    const char* pasteHelp;
  };
  // sumIndex 17 lies between 16 and 18 and still gets no copy texts, so the calculators that can
  // be copied do not form one unbroken range. The charts view on page 0 leaves the four texts
  // alone, and page 4 replaces the Copy caption without its help tag.
  const Case cases[] = {
      {0, false, 0, "Copy", "Copy selected rows", "Paste", "Paste clipboard contents"},
      {0, true, 0, "(kept)", "(kept)", "(kept)", "(kept)"},
      {1, false, 0, "Copy Data", "Copy spreadsheet data", "Paste Data", "Paste data into spreadsheet"},
      {2, false, 0, "Copy", "Copy selected text", "Paste", "Paste clipboard contents"},
      {3, false, 16, "Copy Data", "Copy column data", "(kept)", "(kept)"},
      {3, false, 18, "Copy Data", "Copy column data", "(kept)", "(kept)"},
      {3, false, 17, "(kept)", "(kept)", "(kept)", "(kept)"},
      {4, false, 0, "Copy Table", "(kept)", "(kept)", "(kept)"},
  };
  for (const auto& c : cases) {
    ToolbarInputs in;
    in.page = c.page;
    in.chartOn = c.chartOn;
    in.sumIndex = c.sumIndex;
    ToolbarSettings s = ToolbarState(in);
    SCOPED_TRACE(c.page);
    EXPECT_EQ(Opt(s.copyCaption), c.copy);
    EXPECT_EQ(Opt(s.copyHelpTag), c.copyHelp);
    EXPECT_EQ(Opt(s.pasteCaption), c.paste);
    EXPECT_EQ(Opt(s.pasteHelpTag), c.pasteHelp);
  }
}

TEST(ToolbarState, AppliedOverThePreviousPage) {
  // Data page with a data set, then the Tables page: what Tables leaves alone stays as the
  // Data page set it, and Copy reads "Copy Table" under the Data page's help tag.
  Toolbar2 tb;
  ToolbarInputs data;
  data.page = 1;
  data.vars = 2;
  data.gridRowMax = 116;
  ApplyToolbarSettings(tb, ToolbarState(data));
  ToolbarInputs tables;
  tables.page = 4;
  ApplyToolbarSettings(tb, ToolbarState(tables));
  EXPECT_TRUE(tb.Item(Toolbar2::Recode).Enabled);
  EXPECT_TRUE(tb.Item(Toolbar2::Format).Enabled);
  EXPECT_EQ(tb.Item(Toolbar2::Copy).Caption, "Copy Table");
  EXPECT_EQ(tb.Item(Toolbar2::Copy).HelpTag, "Copy spreadsheet data");
  EXPECT_EQ(tb.Item(Toolbar2::Paste).Caption, "Paste Data");
  // Off after both pages: the Data inputs have no clipboard text, and the Tables page turns Paste
  // off even when there is some.
  EXPECT_FALSE(tb.Item(Toolbar2::Paste).Enabled);

  // The texts are looked up at each call.
  auto de = std::make_shared<texts::MemoryTranslations>();
  de->texts = {{"TranslationMainWindow.ToolBarCopyData", "Daten kopieren"}};
  texts::InstallTranslations(de);
  // The settings carry finished strings, so the German caption appears only because ToolbarState
  // runs again after the install, with the same inputs as before.
  ApplyToolbarSettings(tb, ToolbarState(data));
  texts::InstallTranslations(nullptr);
  EXPECT_EQ(tb.Item(Toolbar2::Copy).Caption, "Daten kopieren");
}

namespace {

// A main window stand-in that records what the applier sets.
struct RecordingWindow {
  // One entry for each setter call, as name=text, and a bare "ListBoxSet" for the refill. Changes
  // to the calculator rows leave no entry here.
  std::vector<std::string> calls;
  std::vector<std::string> calculators;
  // Holds the last heading written, by the refill or by the StatList setter, and so tells which of
  // the two came later.
  std::string statListHeading;

  // The closures capture this, so the window must outlive the targets and must not move. A control
  // named in without gets no setter, which is how a test plays a window that lacks it.
  TMW::MainWindowTextTargets Targets(const std::string& without = {}) {
    TMW::MainWindowTextTargets t;
    // The refill writes a fixed heading of its own, so a StatList text set before it would be
    // lost.
    t.listBoxSet = [this] {
      calls.push_back("ListBoxSet");
      statListHeading = "Procedures";
    };
    for (const char* name : {"StatList", "SumStatList", "VarList", "DVList", "CtlVar", "LogList", "HelpMsg",
                             "ResetStats", "Preview", "ButtonCopy", "ButtonPaste", "ButtonSet", "PushButton1",
                             "HelpMsg2"}) {
      if (name == without) continue;
      // The name is captured as a std::string: with the bare pointer, the comparison with
      // "StatList" would compare addresses and not text.
      t.setters[name] = [this, n = std::string(name)](const std::string& text) {
        calls.push_back(n + "=" + text);
        if (n == "StatList") statListHeading = text;
      };
    }
    t.sumStatListDeleteAllRows = [this] { calculators.clear(); };
    t.sumStatListAddRow = [this](const std::string& row) { calculators.push_back(row); };
    return t;
  }
};

}  // namespace

TEST(MainWindowTexts, ControlsThenCalculatorList) {
  RecordingWindow w;
  // The old row shows that the applier empties the list before it adds its own rows.
  w.calculators = {"old row"};
  TMW::ApplyMainWindowTexts(w.Targets());
  const std::vector<std::string> expected = {
      "ListBoxSet",          "StatList=Procedures",  "SumStatList=Procedures",
      "VarList=Variable List", "DVList=Analyze",     "CtlVar=Control",
      "LogList=Output List", "HelpMsg=Click to show Options Panel.", "ResetStats=Reset",
      "Preview=Chart Options", "ButtonCopy=Copy",    "ButtonPaste=Paste",
      "ButtonSet=Set",       "PushButton1=Example Data", "HelpMsg2=Output Log is Empty"};
  EXPECT_EQ(w.calls, expected);
  const std::vector<std::string> calculators = {
      "Weighted Mean",       "Z Score",             "CI-Means",            "CI-Proportions",
      "Goodness of Fit",     "Chi-Square",          "Z-Test (One Sample)", "Z-Test (Two Sample)",
      "T-Test (One Sample)", "T-Test (Two Sample)", "One-Way ANOVA",       "Z Distribution",
      "T Distribution",      "F Distribution",      "Chi-Sq Distribution", "Diagnostic Accuracy",
      "Epidemic Curve",      "Epi - Rates",         "Epi - Standardization", "Epi - Risk",
      "Disaggregate Counts", "Decision Tools"};
  EXPECT_EQ(w.calculators, calculators);
  TMW::ApplyMainWindowTexts(w.Targets());  // again: the same 22 rows, not 44
  EXPECT_EQ(w.calculators, calculators);
}

TEST(MainWindowTexts, TranslationsReachEveryPlaceOfAText) {
  auto de = std::make_shared<texts::MemoryTranslations>();
  // ListStat feeds two headings, StatList and SumStatList, so one key must show up in two places.
  de->texts = {{"TranslationMainWindow.ListStat", "Verfahren"},
               {"TranslationMainWindow.StatListAnova", "Varianzanalyse"},
               {"TranslationStatTerms.StatChiSq", "Chi-Quadrat"}};
  texts::InstallTranslations(de);
  RecordingWindow w;
  TMW::ApplyMainWindowTexts(w.Targets());
  texts::InstallTranslations(nullptr);
  EXPECT_EQ(w.statListHeading, "Verfahren");  // not the refill's fixed "Procedures"
  EXPECT_EQ(w.calls[2], "SumStatList=Verfahren");
  EXPECT_EQ(w.calculators[5], "Chi-Quadrat");
  EXPECT_EQ(w.calculators[10], "Varianzanalyse");
  // The translations are gone by now, so a new lookup gives English, while calculators[5], filled
  // earlier, still holds "Chi-Quadrat".
  EXPECT_EQ(TMW::MainLabelOptionsChiSq(""), "Chi-Square");
}

TEST(MainWindowTexts, MissingControlStopsAtItsStep) {
  RecordingWindow w;
  w.calculators = {"old row"};
  // ResetStats is the eighth setter, so seven run before the throw. Nothing is rolled back: texts
  // already written stay, and as the calculator list comes after the controls, its old row
  // survives.
  EXPECT_THROW(TMW::ApplyMainWindowTexts(w.Targets("ResetStats")), MissingObjectError);
  ASSERT_EQ(w.calls.size(), 8u);  // the refill and steps 1 to 7
  EXPECT_EQ(w.calls.back(), "HelpMsg=Click to show Options Panel.");
  EXPECT_EQ(w.calculators, std::vector<std::string>{"old row"});

  // With an empty set installed, MainWindowTranslation throws too, so usable targets must be
  // installed before it is called.
  TMW::InstallMainWindowTextTargets({});
  EXPECT_THROW(TMW::MainWindowTranslation(), MissingObjectError);
}
