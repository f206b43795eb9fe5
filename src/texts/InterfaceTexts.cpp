/*
 * Expands one list of texts into lookup functions and a catalogue, and pairs those functions with
 * the menu entries, toolbar buttons and window controls that show them. The tables are constant
 * and hold function pointers, so a text is looked up only when a row's function is called. The
 * window hands over its setters through InstallMainWindowTextTargets; MainWindowTranslation then
 * walks the control and calculator tables through them. The menu and toolbar tables are only
 * handed out here, not applied.
 */
#include "texts/InterfaceTexts.h"

#include "base/MissingObject.h"
#include "texts/MenuTexts.h"
#include "texts/OptionTexts.h"
#include "texts/PageTexts.h"
#include "texts/RoleTexts.h"
#include "texts/StatListTexts.h"
#include "texts/StatusTexts.h"
#include "texts/TranslationStatTerms.h"

namespace TranslationMainWindow {

// The preprocessor builds the key from the function's name: ListDVRow is looked up under
// "TranslationMainWindow.ListDVRow" and gives "Row" when no translation is found. Renaming a text
// therefore changes its key, and a translation stored under the old key no longer reaches it.
#define QUILMET_TEXT(name, english)                                                   \
  std::string name(const std::string& language) {                                     \
    return texts::GetLocalizedString("TranslationMainWindow." #name, english, language); \
  }
#include "texts/TranslationMainWindowList.h"
#undef QUILMET_TEXT

// Expands the same list a second time, as rows instead of functions, so a text added to its
// family's list gets its function and its catalogue row together.
std::span<const texts::TextDefault> Catalogue() {
  static constexpr texts::TextDefault all[] = {
#define QUILMET_TEXT(name, english) {#name, "TranslationMainWindow." #name, english},
#include "texts/TranslationMainWindowList.h"
#undef QUILMET_TEXT
  };
  // The array is static, so the span stays valid after the return; the other tables rely on the
  // same.
  return all;
}

// A text function with its key, for the appliers' tables.
#define T(name) &name, "TranslationMainWindow." #name

// T(MenuFile) expands to two initializers, &MenuFile and "TranslationMainWindow.MenuFile", which
// fill a row's text and key from one name. A misspelt text name fails to compile, but the menu and
// entry names are plain strings that the compiler cannot check. Each menu's title row stands
// before its entries.
std::span<const MenuTextRow> MenuTextTable() {
  // Entry names are the menu bar's own and do not always follow the keys (FileSystemOpen takes
  // MenuFileOpen, GlossaryMenuOpen takes MenuHelpGlossary), so the table pairs them explicitly.
  static constexpr MenuTextRow rows[] = {
    {"FileMenu", "", T(MenuFile)},
    {"FileMenu", "FileNew", T(MenuFileNew)},
    {"FileMenu", "FileSystemOpen", T(MenuFileOpen)},
    {"FileMenu", "FileSystemSave", T(MenuFileSave)},
    {"FileMenu", "FileInfo", T(MenuFileInfo)},
    {"FileMenu", "FileOpenOut", T(MenuFileOpenOut)},
    {"FileMenu", "FileSaveOut", T(MenuFileSaveOut)},
    {"FileMenu", "FileImport1", T(MenuFileImport1)},
    {"FileMenu", "FileImport2", T(MenuFileImport2)},
    {"FileMenu", "FileImport3", T(MenuFileImport3)},
    {"FileMenu", "FileExport", T(MenuFileExport)},
    {"FileMenu", "FileExport2", T(MenuFileExport2)},
    {"FileMenu", "FilePrint", T(MenuFilePrint)},
    {"FileMenu", "FileQuit", T(MenuQuit)},
    {"EditMenu", "", T(MenuEdit)},
    {"EditMenu", "EditCut", T(MenuEditCut)},
    {"EditMenu", "MenuCopy", T(MenuEditCopy)},
    {"EditMenu", "EditPaste1", T(MenuEditPaste1)},
    {"EditMenu", "EditSelectAll", T(MenuEditSelectAll)},
    {"EditMenu", "EditConvert", T(MenuEditConvert)},
    {"ViewMenu", "", T(MenuView)},
    {"ViewMenu", "ViewExplore", T(MenuViewExplore)},
    {"ViewMenu", "ViewData", T(MenuViewData)},
    {"ViewMenu", "ViewOutput", T(MenuViewOutput)},
    {"ViewMenu", "ViewStatTools", T(MenuViewStatTools)},
    {"ViewMenu", "ViewCharts", T(MenuViewCharts)},
    {"DataMenu1", "", T(MenuData1)},
    {"DataMenu1", "AddRow", T(MenuData1AddRow)},
    {"DataMenu1", "DelRow", T(MenuData1DelRow)},
    {"DataMenu1", "DelCol", T(MenuData1DelCol)},
    {"DataMenu1", "DataDecimal", T(MenuData1Decimal)},
    {"DataMenu1", "RowDefaultNum", T(MenuData1RowNum)},
    {"DataMenu1", "EditCopyData", T(MenuData1Copy)},
    {"DataMenu1", "EditPasteData", T(MenuData1Paste)},
    {"DataMenu1", "DataSplit", T(MenuData1Split)},
    {"DataMenu1", "DataMerge1", T(MenuData1Merge1)},
    {"DataMenu1", "DataMerge2", T(MenuData1Merge2)},
    {"DataMenu1", "DataDictionary", T(MenuData1Dictionary)},
    {"DataMenu1", "DataDictionaryView", T(MenuData1ViewDictionary)},
    {"DataMenu1", "EditWgt", T(MenuData1Wgt)},
    {"DataMenu1", "DataFilter", T(MenuData1Filter)},
    {"MenuChart", "", T(MenuChart)},
    {"MenuChart", "MenuChartPreview", T(MenuChartPreview)},
    {"VariableMenu", "", T(MenuVariable)},
    {"VariableMenu", "VariableRecode", T(MenuVariableRecode)},
    {"VariableMenu", "VariableCompute", T(MenuVariableCompute)},
    {"VariableMenu", "VariableCombine", T(MenuVariableCombine)},
    {"VariableMenu", "VariableReplace", T(MenuVariableReplace)},
    {"VariableMenu", "VariableTrim", T(MenuVariableTrim)},
    {"VariableMenu", "VariableString", T(MenuVariableStrings)},
    {"DataMenu", "", T(MenuExample)},
    {"DataMenu", "DataMenuWorkbook", T(MenuExampleWorkbook)},
    {"DataMenu", "DataMenuCarotid", T(MenuExampleCarotid)},
    {"DataMenu", "DataMenuMgr", T(MenuExampleMgr)},
    {"DataMenu", "DataMenuTax", T(MenuExampleTax)},
    {"DataMenu", "DataMenuGSS16", T(MenuExampleGSS16)},
    {"DataMenu", "DataMenuGSS18", T(MenuExampleGSS18)},
    {"DataMenu", "DataMenuGSS14", T(MenuExampleGSS14)},
    {"DataMenu", "DataMenuGSS12", T(MenuExampleGSS12)},
    {"DataMenu", "DataMenuGSS0818", T(MenuExampleGSS0818)},
    {"DataMenu", "DataMenuCollege", T(MenuExampleCollege)},
    {"DataMenu", "DataMenuAFQT", T(MenuExampleAFQT)},
    {"DataMenu", "DataMenuWeb", T(MenuExampleWeb)},
    {"RunMenu", "", T(MenuRun)},
    {"RunMenu", "RunMenuProc", T(MenuRunProc)},
    {"RunMenu", "RunMenuChart", T(MenuRunChart)},
    {"DocMenu", "", T(MenuDoc)},
    {"DocMenu", "DocQuick", T(MenuDocQuick)},
    {"DocMenu", "DocManual", T(MenuDocManual)},
    {"DocMenu", "DocWorkbook", T(MenuDocWorkbook)},
    {"DocMenu", "DocumentationHowToGuide", T(MenuDocGuide)},
    {"DocMenu", "DocFernlode", T(MenuDocFernlode)},
    {"HelpMenu", "", T(MenuHelp)},
    {"HelpMenu", "HelpHelp", T(MenuHelpHelp)},
    {"HelpMenu", "GlossaryMenuOpen", T(MenuHelpGlossary)},
    {"HelpMenu", "HelpSupport", T(MenuHelpSupport)},
    {"HelpMenu", "HelpUpdate", T(MenuHelpUpdate)},
    {"HelpMenu", "HelpQuilmetWeb", T(MenuHelpWeb)},
    {"HelpMenu", "AppleAboutQuilmet", T(MenuHelpAbout)},
  };
  return rows;
}

// The indexes have gaps, so a row's position is not its button: the fifth row holds index 5, not
// 4. Captions taken from menu texts, such as MenuFileNew, change together with the menu entry.
std::span<const ToolbarTextRow> ToolbarTextTable() {
  // The index decides the caption, not the item's name.
  static constexpr ToolbarTextRow rows[] = {
      {0, T(MenuFileNew)},    {1, T(ToolBarOpen)},    {2, T(ToolBarSave)},    {3, T(MenuFilePrint)},
      {5, T(MenuEditCut)},    {6, T(MenuEditCopy)},   {7, T(MenuEditPaste1)}, {10, T(MenuVariable)},
      {11, T(MenuChart)},     {13, T(ToolBarAdd)},    {16, T(ToolBarHelp)},   {17, T(ToolBarFormat)},
      {18, T(ToolBarInfo)},   {21, T(ToolBarRun)},
  };
  return rows;
}

// The control name is the key under which ApplyMainWindowTexts finds the setter, so both spellings
// must match exactly. The applier does not read the property; the setter alone decides where the
// text goes. One text may serve several controls, as ListStat does for StatList and SumStatList.
std::span<const ControlTextRow> ControlTextTable() {
  using P = ControlProperty;
  static constexpr ControlTextRow rows[] = {
      {"StatList", P::Heading, T(ListStat)},
      {"SumStatList", P::Heading, T(ListStat)},
      {"VarList", P::Heading, T(ListVar)},
      {"DVList", P::Heading, T(ListDVAnalyze)},
      {"CtlVar", P::Heading, T(ListControl)},
      {"LogList", P::Heading, T(ListLog)},
      {"HelpMsg", P::Text, T(MainLabelHelpMsg7)},
      {"ResetStats", P::Caption, T(ButtonReset)},
      {"Preview", P::Caption, T(ButtonPreview)},
      {"ButtonCopy", P::Caption, T(MenuEditCopy)},
      {"ButtonPaste", P::Caption, T(MenuEditPaste1)},
      {"ButtonSet", P::Caption, T(ButtonSetLabel)},
      {"PushButton1", P::Caption, T(ButtonExampleData)},
      {"HelpMsg2", P::Text, T(MainLabelHelpMsg6)},
  };
  return rows;
}

// A row inserted in the middle shifts the index of every row below it. The chi-square row is
// written out because its text lives in another namespace and T would put the wrong prefix on its
// key.
std::span<const CalculatorRow> CalculatorListTable() {
  // The row number is the calculator index the SumStats page works with: the order is fixed.
  static constexpr CalculatorRow rows[] = {
      {T(SumStatListWgtMean)},
      {T(SumStatListZScore)},
      {T(SumStatListCIMeans)},
      {T(SumStatListCIProp)},
      {T(SumStatListGoodness)},
      {&TranslationStatTerms::StatChiSq, "TranslationStatTerms.StatChiSq"},
      {T(SumStatListZtest1)},
      {T(SumStatListZtest2)},
      {T(SumStatListTtest1)},
      {T(SumStatListTtest2)},
      {T(StatListAnova)},
      {T(SumStatListZDist)},
      {T(SumStatListTDist)},
      {T(SumStatListFDist)},
      {T(SumStatListXDist)},
      {T(SumStatListDiagAcc)},
      {T(SumStatListEpi)},
      {T(SumStatListEpiRate)},
      {T(SumStatListEpiRate2)},
      {T(SumStatListEpiRisk)},
      {T(SumStatListDisaggretate)},
      {T(SumStatListTools)},
  };
  return rows;
}

#undef T

// Targets are checked step by step, not up front: without a DVList setter, the first three
// headings are already set when the error is thrown, and the calculator list is untouched.
void ApplyMainWindowTexts(const MainWindowTextTargets& targets) {
  // The refill writes the fixed heading "Procedures"; the first step replaces it.
  if (!targets.listBoxSet) throw MissingObjectError("procedure list");
  targets.listBoxSet();
  for (const auto& row : ControlTextTable()) {
    auto it = targets.setters.find(row.control);
    // An empty function stored under the name counts as missing too; calling it would throw an
    // error that does not name the control.
    if (it == targets.setters.end() || !it->second)
      throw MissingObjectError(std::string("control ") + row.control);
    // The text is looked up at this moment, so a later run picks up translations installed in
    // between.
    it->second(row.text(""));
  }
  // Both operations are checked before the list is emptied, so a missing one leaves the old rows
  // in place.
  if (!targets.sumStatListDeleteAllRows || !targets.sumStatListAddRow)
    throw MissingObjectError("control SumStatList");
  // Emptying first keeps a repeated run from appending the rows a second time.
  targets.sumStatListDeleteAllRows();
  for (const auto& row : CalculatorListTable()) targets.sumStatListAddRow(row.text(""));
}

namespace {
// The one shared set, created empty on first use; applying it before anything is installed throws
// at the procedure list.
MainWindowTextTargets& Installed() {
  static MainWindowTextTargets targets;
  return targets;
}
}  // namespace

// Replaces the whole set and merges nothing, so setters absent from the new set are gone. What the
// setters capture must live until they are replaced.
void InstallMainWindowTextTargets(MainWindowTextTargets targets) { Installed() = std::move(targets); }

// The set is passed by reference, so no setter may install another one while the texts are being
// applied.
void MainWindowTranslation() { ApplyMainWindowTexts(Installed()); }

}  // namespace TranslationMainWindow
