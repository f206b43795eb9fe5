// Menu enabling: the settings of one run of the rules for each page, from the program's
// state, on a fresh menu bar whose entries carry their start states.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/MenuEnabling.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/MenuBar1.h"

using MenuEnabling::State;

namespace {

// Before each display every entry takes the start state of its auto-enable mark.
void StartStates(MenuBar& bar) {
  // Only the enabled flag is put back. Captions and visibility stay as earlier runs on the same
  // bar left them, which CaptionsLastFromRunToRun and the "Check for Updates" step depend on. The
  // walk covers the direct entries of each menu.
  for (const auto& m : bar.Menus())
    for (const auto& e : m->Children())
      if (!e->IsSeparator()) e->SetEnabled(e->AutoEnable());
}

// One row of a table test: the state to apply and what the bar must show after it. An entry named
// in none of the three lists is not checked, so a row pins down just the rules it is about.
struct Case {
  const char* what;
  State state;
  std::vector<const char*> on;
  std::vector<const char*> off;
  std::vector<std::pair<const char*, const char*>> captions;
};

// The start states must come before Apply: a rule may leave an entry alone, and it would then keep
// the state the row before gave it. Lookup's result is used unchecked, so the lists may hold only
// names the bar has.
void Check(MenuBar& bar, const Case& c) {
  SCOPED_TRACE(c.what);
  StartStates(bar);
  MenuEnabling::Apply(bar, c.state);
  for (const char* item : c.on) EXPECT_TRUE(bar.Lookup(item)->Enabled()) << item;
  for (const char* item : c.off) EXPECT_FALSE(bar.Lookup(item)->Enabled()) << item;
  for (const auto& [item, text] : c.captions) EXPECT_EQ(bar.Lookup(item)->Text(), text) << item;
}

// The row maximum is far above the case counts used below, so the limit on cases stays out of play
// until a row lowers gridRowMax. The count of variables is a double, which lets a row pass NaN.
State On(int page, double vars = 0) {
  State s;
  s.page = page;
  s.vars = vars;
  s.gridRowMax = 500016;
  return s;
}

// The state is taken by value, changed by f and returned, so a row can state its differences from
// On inside a braced list.
template <typename F>
State With(State s, F f) {
  f(s);
  return s;
}

// These six are checked as a group: off on the Explore and Output Log pages even with variables
// loaded, on on the Data page once there is a data set.
const std::vector<const char*> kRecode = {"VariableRecode", "VariableCompute", "VariableCombine",
                                          "VariableReplace", "VariableTrim",    "VariableString"};

std::vector<const char*> Join(std::vector<const char*> a, const std::vector<const char*>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// Page 0 is the Explore page. Rows made with On(0, 3) have variables, so an entry they expect off
// is off through the page or its state and not for want of data.
TEST(MenuEnabling, CommonRulesAndTheExplorePage) {
  MenuBar bar;
  const Case cases[] = {
      {"no variables",
       On(0),
       {"FileNew", "FileSystemOpen", "FileImport1", "FileImport2", "FileImport3", "ViewCharts", "FileQuit",
        "ViewExplore", "ViewOptionsPanel"},
       Join({"FileInfo", "FileSystemSave", "MenuChartOpen", "MenuChartPreview", "FileExport", "FileExport2",
             "DataSplit", "DataFilter", "EditWgt", "DataDictionary", "DataMerge1", "DataMerge2", "DelCol", "DelRow",
             "DataImportDictionary", "EditSelectAll", "EditPaste1", "EditCut", "FilePrint", "MenuCopy"},
            kRecode),
       {{"FileSystemSave", "Save As Quilmet Data File"},
        {"MenuChartOpen", "Open Charts Module"},
        {"ViewCharts", "View Charts"},
        {"MenuCopy", "Copy Explore Output"},
        {"EditPaste1", "Paste"},
        {"ViewOptionsPanel", "Hide Options Panel"},
        {"DataViewFormat", "View Data Format Panel"}}},
      // The Explore block withdraws what the common rules offered with variables.
      {"variables",
       With(On(0, 3), [](State& s) {
         // On the Data page a current column turns DelCol on and a selected row turns DelRow on.
         // Setting both here shows that the Explore block takes them away again.
         s.gridCol = 2;
         s.rowSelected = true;
       }),
       {"FileInfo", "FileSystemSave", "MenuChartOpen", "MenuChartPreview"},
       Join({"FileExport", "FileExport2", "DataSplit", "DataFilter", "EditWgt", "DataDictionary", "DataMerge1",
             "DataMerge2", "DelCol", "DelRow", "AddRow", "DataDecimal", "EditCopyData", "RowDefaultNum"},
            kRecode),
       {}},
      {"one result row", With(On(0, 3), [](State& s) { s.exploreRows = 1; }), {}, {"EditFonts", "FilePrint", "MenuCopy"}, {}},
      {"two result rows", With(On(0, 3), [](State& s) { s.exploreRows = 2; }), {"EditFonts", "FilePrint", "MenuCopy"}, {}, {}},
      {"charts view with a variable to chart",
       With(On(0, 3), [](State& s) {
         // The chart view swaps the two run commands: with one variable listed RunMenuChart is on
         // and RunMenuProc off, the reverse of the "procedures with one" row. Two result rows are
         // enough for FilePrint and MenuCopy outside this view, so with five their being off comes
         // from chartOn.
         s.chartOn = true;
         s.dvListCount = 1;
         s.exploreRows = 5;
       }),
       {"RunMenuChart", "ViewCharts"},
       {"RunMenuProc", "FilePrint", "MenuCopy", "FileSystemSave", "ViewOptionsPanel"},
       {{"ViewCharts", "Close Charts"}, {"MenuChartOpen", "Close Charts Module"}}},
      {"charts view without", With(On(0, 3), [](State& s) { s.chartOn = true; }), {}, {"RunMenuChart", "RunMenuProc"}, {}},
      {"procedures without a variable", On(0, 3), {}, {"RunMenuProc", "RunMenuChart"}, {}},
      {"procedures with one", With(On(0, 3), [](State& s) { s.dvListCount = 1; }), {"RunMenuProc"}, {"RunMenuChart"}, {}},
      {"panel put away and format panel shown",
       With(On(0), [](State& s) {
         // The captions name what the command will do next, not the present state: a panel put
         // away reads "Show", a visible one "Hide".
         s.exploreAll = true;
         s.formatPanelVisible = true;
       }),
       {},
       {},
       {{"ViewOptionsPanel", "Show Options Panel"}, {"DataViewFormat", "Hide Data Format Panel"}}},
      {"an undefined variable count withdraws the data commands", On(0, std::nan("")), {}, {"FileInfo", "MenuChartOpen"}, {}},
  };
  // The last row's count is NaN. Ordered comparisons with NaN are false, so a test for more than
  // zero variables fails, and the row expects entries off just as with none.
  for (const Case& c : cases) Check(bar, c);
}

// Page 1 is the Data page. Besides the data set itself, rowSelected decides DelRow, gridCol
// decides DelCol, and count against gridRowMax limits both row commands.
TEST(MenuEnabling, DataPage) {
  MenuBar bar;
  // These are off with and without a data set, so the list joins the off entries of the first two
  // rows.
  const std::vector<const char*> alwaysOff = {"FilePrint", "FileOpenOut",  "FileSaveOut",   "RunMenuProc",
                                              "RunMenuChart", "ViewCharts", "MenuChartOpen", "MenuChartPreview",
                                              "EditCut",   "EditSelectAll", "EditFonts",   "EditConvert",
                                              "ViewOptionsPanel"};
  const Case cases[] = {
      {"no data set",
       On(1),
       {"FileSystemOpen", "FileImport1", "FileImport2", "FileImport3", "DataImportDictionary", "DataViewFormat",
        "RowDefaultNum", "FileNew"},
       Join(Join({"FileExport", "FileExport2", "AddRow", "DelRow", "DelCol", "DataSplit", "DataMerge1", "DataMerge2",
                  "DataFilter", "EditWgt", "DataDictionary", "DataDecimal", "EditCopyData", "MenuCopy",
                  "FileSystemSave", "FileInfo"},
                 kRecode),
            alwaysOff),
       {{"MenuCopy", "Copy Data"}, {"EditPaste1", "Paste Data"}}},
      {"data set, no cell clicked",
       On(1, 2),
       Join({"FileExport", "FileExport2", "AddRow", "DataSplit", "DataMerge1", "DataMerge2", "DataFilter", "EditWgt",
             "DataDictionary", "DataDecimal", "EditCopyData", "MenuCopy", "FileSystemSave", "FileInfo"},
            kRecode),
       Join({"DelRow", "DelCol"}, alwaysOff),
       {}},
      // Delete Row follows the rows selected in the row labels, the first case included.
      {"first case selected in the row labels", With(On(1, 2), [](State& s) { s.rowSelected = true; }), {"DelRow"}, {"DelCol"}, {}},
      {"a variable's column current", With(On(1, 2), [](State& s) { s.gridCol = 1; }), {"DelCol"}, {"DelRow"}, {}},
      {"more cases than the grid shows",
       With(On(1, 2), [](State& s) {
         // The row maximum is 16 above the number of cases the grid can show: 116 leaves room for
         // 100. With 120 cases only a part is shown, and both row commands are off although a row
         // is selected.
         s.rowSelected = true;
         s.count = 120;
         s.gridRowMax = 116;
       }),
       {},
       {"AddRow", "DelRow"},
       {}},
      {"exactly as many cases as the grid shows",
       With(On(1, 2), [](State& s) {
         // 100 cases just fill the grid, as 116 - 16 = 100. Deleting still works, but a 101st case
         // would have no row, so here the two commands part.
         s.rowSelected = true;
         s.count = 100;
         s.gridRowMax = 116;
       }),
       {"DelRow"},
       {"AddRow"},
       {}},
      {"one case fewer", With(On(1, 2), [](State& s) {
         s.count = 99;
         s.gridRowMax = 116;
       }),
       {"AddRow"}, {}, {}},
  };
  for (const Case& c : cases) Check(bar, c);
}

// Three separate fields drive page 2: logListCount for select all, convert, fonts, save and print,
// outputSelLength for cut and copy, and outputChanged for FileNew. No row sets more than one of
// them, so a rule tied to the wrong field shows up.
TEST(MenuEnabling, OutputLogPage) {
  MenuBar bar;
  // Checked with no variables and again with four, so a loaded data set must not bring these back
  // on the log page.
  const std::vector<const char*> o3 = {"FileSystemOpen", "FileImport1", "FileImport2", "FileImport3", "FileExport",
                                       "FileExport2", "FileInfo", "AddRow", "DelCol", "DelRow", "DataSplit",
                                       "EditWgt", "DataDictionary", "DataMerge1", "DataMerge2", "EditCopyData",
                                       "DataDecimal", "DataViewFormat", "DataFilter", "RowDefaultNum", "ViewCharts",
                                       "RunMenuProc", "MenuChartOpen"};
  const Case cases[] = {
      {"empty log",
       On(2),
       {"FileOpenOut"},
       Join({"EditSelectAll", "EditConvert", "EditFonts", "FileSaveOut", "FilePrint", "FileNew", "EditCut",
             "MenuCopy"},
            o3),
       {{"MenuCopy", "Copy"}, {"EditPaste1", "Paste"}}},
      {"empty log with unsaved changes", With(On(2), [](State& s) { s.outputChanged = true; }), {"FileNew"}, {}, {}},
      {"saved entries",
       With(On(2), [](State& s) { s.logListCount = 2; }),
       {"EditSelectAll", "EditConvert", "EditFonts", "FileSaveOut", "FilePrint"},
       {"FileNew", "EditCut", "MenuCopy"},
       {}},
      {"one character selected", With(On(2), [](State& s) { s.outputSelLength = 1; }), {"EditCut", "MenuCopy"}, {}, {}},
      {"a data set loaded", On(2, 4), {"FileSystemSave", "DataDictionaryView"}, Join(o3, kRecode), {}},
  };
  for (const Case& c : cases) Check(bar, c);
}

TEST(MenuEnabling, SumStatsAndTablesPages) {
  MenuBar bar;
  std::vector<Case> cases;
  // Whole numbers this small are exact in a double, so the equality tests below can be relied on.
  for (double calc = 0; calc <= 21; ++calc) {
    // MenuCopy is offered for these five calculators, and ClipboardAndTrailingRules expects
    // EditPaste1 for the same five, so the two lists must change together.
    const bool grid = calc == 0 || calc == 4 || calc == 16 || calc == 18 || calc == 20;
    // The row starts with what holds for the whole range; the two entries that depend on the index
    // are added afterwards. Index 16 puts both MenuCopy and MenuChartPreview in the on list, index
    // 4 only MenuCopy, index 5 neither.
    Case c{"calculator", With(On(3, 2), [calc](State& s) { s.sumIndex = calc; }), {"RunMenuProc", "FileNew",
           "FileSystemSave", "FileInfo"}, {"FileSystemOpen", "FileImport1", "FileImport2", "FileImport3",
           "FileExport", "FileExport2", "FilePrint", "FileOpenOut", "FileSaveOut", "AddRow", "DelCol", "DelRow",
           "DataSplit", "EditWgt", "DataDictionary", "DataMerge1", "DataMerge2", "EditCopyData", "DataFilter",
           "DataDecimal", "DataViewFormat", "RowDefaultNum", "MenuChartOpen", "RunMenuChart", "ViewCharts"},
           {{"MenuCopy", "Copy"}}};
    (grid ? c.on : c.off).push_back("MenuCopy");
    (calc == 16 ? c.on : c.off).push_back("MenuChartPreview");
    cases.push_back(c);
  }
  const std::vector<const char*> tablesOff = {"FileExport",   "FileExport2", "FileOpenOut", "FileSaveOut",
                                              "FilePrint",    "EditCut",     "EditPaste1",  "EditPasteData",
                                              "EditSelectAll", "AddRow",     "DelRow",      "DataViewFormat",
                                              "RunMenuChart", "ViewCharts",  "ViewOptionsPanel"};
  cases.push_back({"two row variables, no column variable",
                   With(On(4), [](State& s) {
                     // Without a column variable there is nothing to run, yet MenuCopy is on. The
                     // clipboard has text so that the paste entries in tablesOff are off because
                     // of the page and not because there is nothing to paste.
                     s.tableRows = 2;
                     s.clipboardHasText = true;
                   }),
                   {"MenuCopy", "FileNew", "FileSystemOpen", "FileImport1"},
                   Join({"RunMenuProc", "MenuChartOpen", "MenuChartPreview"}, tablesOff),
                   {{"MenuCopy", "Copy Table"}}});
  cases.push_back({"one of each", With(On(4, 3), [](State& s) {
                     s.tableRows = 1;
                     s.tableCols = 1;
                   }),
                   {"RunMenuProc", "MenuChartOpen", "MenuChartPreview", "MenuCopy"}, tablesOff, {}});
  // Two variables in all, as in the row before, but both in columns: the rule needs one on each
  // side, not a total.
  cases.push_back({"column variables only", With(On(4, 3), [](State& s) { s.tableCols = 2; }), {}, {"RunMenuProc"}, {}});
  for (const Case& c : cases) Check(bar, c);
}

// A paste entry needs text on the clipboard and a page that takes it. The Data page takes both
// kinds, a log with an entry only EditPaste1, Explore and Tables neither.
TEST(MenuEnabling, ClipboardAndTrailingRules) {
  MenuBar bar;
  auto text = [](State s) {
    s.clipboardHasText = true;
    return s;
  };
  std::vector<Case> cases = {
      {"no text, Data page", On(1), {}, {"EditPaste1", "EditPasteData"}, {}},
      {"no text, Output Log page with entries", With(On(2), [](State& s) { s.logListCount = 3; }), {},
       {"EditPaste1", "EditPasteData"}, {}},
      {"no text, SumStats weighted mean", On(3), {}, {"EditPaste1", "EditPasteData"}, {}},
      {"text, Data page without a data set", text(On(1)), {"EditPaste1", "EditPasteData"}, {"DataDictionaryView"}, {}},
      {"text, empty log", text(On(2)), {}, {"EditPaste1", "EditPasteData"}, {}},
      {"text, log with an entry", text(With(On(2), [](State& s) { s.logListCount = 1; })), {"EditPaste1"},
       {"EditPasteData"}, {}},
      {"text, Explore page", text(On(0, 2)), {"DataDictionaryView"}, {"EditPaste1", "EditPasteData"}, {}},
      {"text, Tables page", text(On(4, 2)), {"DataDictionaryView"}, {"EditPaste1", "EditPasteData"}, {}},
      // No page block for a page outside 0 to 4: with text both keep their start state.
      {"text, no page", text(On(7)), {"EditPasteData"}, {"EditPaste1"}, {}},
      {"no text, no page", On(7), {}, {"EditPaste1", "EditPasteData"}, {}},
  };
  for (double calc = 0; calc <= 21; ++calc) {
    const bool grid = calc == 0 || calc == 4 || calc == 16 || calc == 18 || calc == 20;
    Case c{"text, calculator", text(With(On(3), [calc](State& s) { s.sumIndex = calc; })), {}, {"EditPasteData"}, {}};
    (grid ? c.on : c.off).push_back("EditPaste1");
    cases.push_back(c);
  }
  for (const Case& c : cases) Check(bar, c);

  // "Check for Updates" is shown after every run.
  bar.Lookup("HelpUpdate")->SetVisible(false);
  // The item was hidden just above and StartStates leaves visibility alone, so only Apply can have
  // shown it again.
  Check(bar, {"update item", On(4), {}, {}, {}});
  EXPECT_TRUE(bar.Lookup("HelpUpdate")->Visible());
  EXPECT_TRUE(bar.Child("DocMenu")->Visible());
}

// One bar goes through four runs and their order matters. SumStats and Tables set the copy caption
// but not the paste caption, so "Paste Data" from the first run is still there two runs later; a
// fresh bar for each run would break this.
TEST(MenuEnabling, CaptionsLastFromRunToRun) {
  MenuBar bar;
  Check(bar, {"Data page", On(1), {}, {}, {{"MenuCopy", "Copy Data"}, {"EditPaste1", "Paste Data"}}});
  Check(bar, {"then SumStats", On(3), {}, {}, {{"MenuCopy", "Copy"}, {"EditPaste1", "Paste Data"}}});
  Check(bar, {"then Tables", On(4), {}, {}, {{"MenuCopy", "Copy Table"}, {"EditPaste1", "Paste Data"}}});
  // No page block: the common rules alone, captions as the last run left them.
  Check(bar,
        {"then no page", With(On(5, 2), [](State& s) { s.gridCol = 1; }), {"FileExport", "DelCol", "RunMenuProc"},
         {"FilePrint"}, {{"MenuCopy", "Copy Table"}, {"ViewCharts", "View Charts"}}});
}

// The installed pass reads the program's state, the clipboard only through its has-text
// question, and runs before a menu is shown.
TEST(MenuEnabling, InstalledPassReadsTheProgramState) {
  // The state lives in namespaces shared by the whole test program, so it is reset first; values
  // left by an earlier test would otherwise reach the rules.
  Stats1::ResetProperties();
  Tools1::ResetProperties();
  ResetAllModules();
  Stats1::ResetOutputProperties();
  MainWindow::ResetProperties();
  testsupport::RecordingServices services;
  services.Install();
  MenuEnabling::Install();

  MainWindow::TabPanel1.SetValue(MainWindow::Data);
  // The full-grid case again, now through the program's own variables: 116 - 16 = 100 rows for 100
  // cases, so a selected row can be deleted but none added.
  Stats1::Vars = 2;
  Stats1::Count1 = 100;
  Tools1::GridRowMax = 116;
  Tools1::RowSelected = true;
  services.clipboard->text = "a\tb";
  MenuBar1().BeforeDisplay("DataMenu1");
  EXPECT_TRUE(MenuBar1().Lookup("DelRow")->Enabled());
  EXPECT_FALSE(MenuBar1().Lookup("AddRow")->Enabled());
  EXPECT_TRUE(MenuBar1().Lookup("EditPasteData")->Enabled());
  EXPECT_EQ(MenuBar1().Lookup("MenuCopy")->Text(), "Copy Data");

  // One case fewer frees a row, and the clipboard is now empty. Both answers must change at the
  // next display, so the pass has to read the state anew each time.
  Stats1::Count1 = 99;
  services.clipboard->text.clear();
  MenuBar1().BeforeDisplay("DataMenu1");
  EXPECT_TRUE(MenuBar1().Lookup("AddRow")->Enabled());
  EXPECT_FALSE(MenuBar1().Lookup("EditPasteData")->Enabled());

  // The pass and the model state would otherwise stay in place for later tests in the same
  // process.
  MenuEnabling::Uninstall();
  MainWindow::ResetProperties();
  Stats1::ResetProperties();
  Tools1::ResetProperties();
}
