/*
 * Turns a snapshot of the program's state into enabled flags, captions and one visibility setting
 * on the menu bar. Install gives the bar a pass that takes a fresh Current and hands it to Apply,
 * which runs Common, at most one page block, RowLimit and Trailing. The rules read nothing but the
 * State they are given, so they can be run on any bar with a State filled by hand. Because the
 * last setting of an entry wins, a page block can undo what Common set, and moving a line from one
 * stage to another can change the result.
 */
#include "mainwindow/controller/MenuEnabling.h"

#include <initializer_list>

#include "base/MissingObject.h"
#include "calculators/StatCalc1.h"
#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/DataControls.h"
#include "pages/ExploreControls.h"
#include "pages/MenuBar1.h"
#include "pages/OutputLogControls.h"
#include "pages/TablesControls.h"
#include "pages/WindowFrame.h"
#include "texts/MenuTexts.h"
#include "ui/Services.h"

namespace MenuEnabling {

namespace {

constexpr bool on = true;
constexpr bool off = false;

// Every setting finds its entry afresh: the menu among the bar's menus, the entry
// among that menu's entries.
MenuItem& Entry(MenuBar& bar, const char* menu, const char* item) {
  // The bar is searched by name on every call and no pointer is kept between calls. The two
  // lookups throw different texts, such as "menu FileMenu" and "menu item FileMenu/FileNew", so
  // the message shows which of them failed.
  MenuItem* m = bar.Child(menu);
  if (!m) throw MissingObjectError(std::string("menu ") + menu);
  MenuItem* e = m->Child(item);
  if (!e) throw MissingObjectError(std::string("menu item ") + menu + "/" + item);
  return *e;
}

// All the listed entries get the same flag. Entries that depend on different conditions need calls
// of their own, as DelCol and DelRow do where variables are present.
void Enable(MenuBar& bar, const char* menu, std::initializer_list<const char*> items, bool value) {
  for (const char* item : items) Entry(bar, menu, item).SetEnabled(value);
}

// Changes the text alone, so a disabled entry can be re-captioned too. The text stays until
// another rule writes it, which is why all five page blocks caption MenuCopy.
void Caption(MenuBar& bar, const char* menu, const char* item, const std::string& text) {
  Entry(bar, menu, item).SetText(text);
}

// These six entries are switched together in every rule that touches them. The list stands at
// namespace scope, so its backing array lasts for the whole run and Enable can take it by value.
constexpr std::initializer_list<const char*> kRecodeItems = {"VariableRecode", "VariableCompute", "VariableCombine",
                                                             "VariableReplace", "VariableTrim", "VariableString"};

// The calculators whose entry grid takes pasted rows and copies as text.
bool GridCalculator(double index) {
  // The index is compared exactly, so 4 matches and 4.5 does not. SumStatsBlock uses the answer
  // for MenuCopy and Trailing uses it for EditPaste1, so an index added here opens both.
  return index == 0 || index == 4 || index == 16 || index == 18 || index == 20;
}

// ---- Common rules ------------------------------------------------------------------

void Common(MenuBar& b, const State& s) {
  // C1
  Enable(b, "DataMenu1", {"DataImportDictionary"}, off);
  // A starting value, like the other settings of this group: ExploreBlock can switch this entry on
  // again, OutputLogBlock ties FileNew to outputChanged, and EditSelectAll comes back there once
  // the log has an entry.
  Enable(b, "ViewMenu", {"ViewOptionsPanel"}, off);
  Enable(b, "FileMenu", {"FileNew"}, on);
  Enable(b, "EditMenu", {"EditSelectAll"}, off);
  // C2 to C4: captions that follow the state whatever page is in view.
  Caption(b, "FileMenu", "FileSystemSave", s.saveCaption);
  Caption(b, "MenuChart", "MenuChartOpen", s.chartOn ? "Close Charts Module" : "Open Charts Module");
  Caption(b, "DataMenu1", "DataViewFormat", s.formatPanelVisible ? "Hide Data Format Panel" : "View Data Format Panel");
  if (s.vars > 0) {
    // C5 to C8
    Enable(b, "FileMenu", {"FileExport", "FileExport2", "FileInfo", "FileSystemSave"}, on);
    // These values stand wherever the page block does not name the entry, and for a page value
    // that has no block at all.
    Enable(b, "VariableMenu", kRecodeItems, on);
    Enable(b, "MenuChart", {"MenuChartOpen", "MenuChartPreview"}, on);
    // A gridCol of 3 offers the deletion, while 0, which means no variable column, withholds it
    // even though there are variables.
    Enable(b, "DataMenu1", {"DelCol"}, s.gridCol > 0);
    Enable(b, "DataMenu1", {"DelRow"}, s.rowSelected);
    Enable(b, "DataMenu1", {"DataSplit", "DataFilter", "EditWgt", "DataDictionary", "DataMerge1", "DataMerge2"}, on);
  } else {
    // C9
    Enable(b, "FileMenu", {"FileExport", "FileExport2", "FileInfo", "FileSystemSave"}, off);
    Enable(b, "DataMenu1", {"DelCol", "DelRow"}, off);
    Enable(b, "VariableMenu", kRecodeItems, off);
    Enable(b, "DataMenu1", {"DataSplit", "EditWgt", "DataDictionary", "DataMerge1", "DataMerge2", "DataFilter"}, off);
    Enable(b, "MenuChart", {"MenuChartOpen", "MenuChartPreview"}, off);
  }
}

// ---- Page blocks -------------------------------------------------------------------

void ExploreBlock(MenuBar& b, const State& s) {
  // E1
  Caption(b, "ViewMenu", "ViewCharts", s.chartOn ? "Close Charts" : "View Charts");
  // Common has just switched this entry off, and this is the one rule that can switch it on.
  Enable(b, "ViewMenu", {"ViewOptionsPanel"}, !s.chartOn);
  // E2
  Enable(b, "FileMenu", {"FileExport", "FileExport2"}, off);
  // With variables present Common switched DelCol, DelRow, the recode entries and most of the data
  // entries on or tied them to the selection. On this page they go off whatever vars is, so the
  // block has to run after Common.
  Enable(b, "DataMenu1", {"DelCol", "DelRow", "AddRow"}, off);
  Enable(b, "VariableMenu", kRecodeItems, off);
  Enable(b, "DataMenu1",
         {"DataSplit", "EditWgt", "DataDictionary", "DataMerge1", "DataMerge2", "DataViewFormat", "DataFilter",
          "RowDefaultNum"},
         off);
  Caption(b, "EditMenu", "MenuCopy", "Copy Explore Output");
  Caption(b, "EditMenu", "EditPaste1", "Paste");
  Enable(b, "FileMenu", {"FileSystemOpen", "FileImport1", "FileImport2", "FileImport3"}, on);
  Enable(b, "DataMenu1", {"DataDecimal"}, off);
  Enable(b, "EditMenu", {"EditConvert", "EditCut", "EditPaste1", "EditSelectAll"}, off);
  Enable(b, "FileMenu", {"FileOpenOut", "FileSaveOut"}, off);
  Enable(b, "DataMenu1", {"EditCopyData"}, off);
  Enable(b, "ViewMenu", {"ViewCharts"}, on);
  // E3
  Caption(b, "ViewMenu", "ViewOptionsPanel", s.exploreAll ? "Show Options Panel" : "Hide Options Panel");
  // E4, E5: results in the grid (more than its heading row).
  const bool results = s.exploreRows > 1;
  // One row, the heading alone, switches these three entries off, and two rows switch them on.
  // With the charts open FilePrint and MenuCopy go off again below, while EditFonts keeps the
  // value set here.
  Enable(b, "EditMenu", {"EditFonts"}, results);
  Enable(b, "FileMenu", {"FilePrint"}, results);
  Enable(b, "EditMenu", {"MenuCopy"}, results);
  // E6
  if (!s.chartOn) {
    // At most one of the two run entries is on. With dvListCount at 2 and the charts closed
    // RunMenuProc is on and RunMenuChart off, and opening the charts swaps them.
    Enable(b, "RunMenu", {"RunMenuChart"}, off);
    Enable(b, "RunMenu", {"RunMenuProc"}, s.dvListCount > 0);
  } else {
    Enable(b, "FileMenu", {"FilePrint"}, off);
    Enable(b, "EditMenu", {"MenuCopy"}, off);
    // Overrides Common, which switches saving on as soon as there are variables.
    Enable(b, "FileMenu", {"FileSystemSave"}, off);
    Enable(b, "RunMenu", {"RunMenuProc"}, off);
    Enable(b, "RunMenu", {"RunMenuChart"}, s.dvListCount > 0);
  }
}

// Tests vars again, although Common has done so, because AddRow, MenuCopy, DataDecimal and
// EditCopyData depend on it only on this page. The settings before and after the test hold with
// and without variables.
void DataBlock(MenuBar& b, const State& s) {
  // D1
  Enable(b, "DataMenu1", {"RowDefaultNum"}, on);
  // Takes back the two chart entries that Common switches on when there are variables.
  Enable(b, "MenuChart", {"MenuChartOpen", "MenuChartPreview"}, off);
  Enable(b, "ViewMenu", {"ViewOptionsPanel"}, off);
  Enable(b, "DataMenu1", {"DataViewFormat"}, on);
  if (s.vars > 0) {
    // D3 to D7. Delete Row follows the selection of case rows in the row labels (the
    // first case included), as the command it offers deletes exactly those rows.
    Enable(b, "FileMenu", {"FileExport", "FileExport2"}, on);
    Enable(b, "VariableMenu", kRecodeItems, on);
    Enable(b, "DataMenu1", {"DelCol"}, s.gridCol > 0);
    Enable(b, "DataMenu1", {"DelRow"}, s.rowSelected);
    Enable(b, "DataMenu1", {"DataSplit", "DataFilter", "EditWgt", "DataDictionary", "DataDecimal", "EditCopyData"}, on);
    Enable(b, "EditMenu", {"MenuCopy"}, on);
    // AddRow is switched on first and may be taken back by the next rule. With gridRowMax at 1016
    // the limit is 1000 cases: 1001 switch AddRow and DelRow off here, while exactly 1000 pass
    // this test and lose only AddRow, later, in RowLimit.
    Enable(b, "DataMenu1", {"DataMerge1", "DataMerge2", "AddRow"}, on);
    // The grid shows only part of the cases: rows can be neither added nor deleted.
    if (s.count > s.gridRowMax - 16) Enable(b, "DataMenu1", {"AddRow", "DelRow"}, off);
  } else {
    // D8
    Enable(b, "FileMenu", {"FileExport", "FileExport2"}, off);
    Enable(b, "DataMenu1", {"DelCol", "DelRow", "AddRow"}, off);
    Enable(b, "VariableMenu", kRecodeItems, off);
    Enable(b, "DataMenu1", {"DataSplit", "EditWgt", "DataDictionary", "DataMerge1", "DataMerge2", "DataFilter"}, off);
    Enable(b, "EditMenu", {"MenuCopy"}, off);
    Enable(b, "DataMenu1", {"DataDecimal", "EditCopyData"}, off);
  }
  // D9
  Caption(b, "EditMenu", "MenuCopy", "Copy Data");
  // Only the caption is settled here. Whether the entry is on depends on the clipboard and is
  // decided in Trailing.
  Caption(b, "EditMenu", "EditPaste1", "Paste Data");
  Enable(b, "RunMenu", {"RunMenuProc", "RunMenuChart"}, off);
  Enable(b, "FileMenu", {"FileSystemOpen", "FileImport1", "FileImport2", "FileImport3"}, on);
  // No other rule switches this entry on, and it needs no variables to be present.
  Enable(b, "DataMenu1", {"DataImportDictionary"}, on);
  Enable(b, "ViewMenu", {"ViewCharts"}, off);
  Enable(b, "EditMenu", {"EditCut", "EditSelectAll", "EditFonts"}, off);
  Enable(b, "FileMenu", {"FileOpenOut", "FileSaveOut"}, off);
  Enable(b, "EditMenu", {"EditConvert"}, off);
}

// The entries that work on the log follow the log's own figures, not vars: outputChanged, the
// number of entries and the length of the selection.
void OutputLogBlock(MenuBar& b, const State& s) {
  // O1
  Enable(b, "MenuChart", {"MenuChartOpen", "MenuChartPreview"}, off);
  Enable(b, "ViewMenu", {"ViewOptionsPanel"}, off);
  Caption(b, "EditMenu", "MenuCopy", "Copy");
  Caption(b, "EditMenu", "EditPaste1", "Paste");
  Enable(b, "RunMenu", {"RunMenuProc", "RunMenuChart"}, off);
  Enable(b, "FileMenu", {"FileOpenOut"}, on);
  Enable(b, "ViewMenu", {"ViewCharts"}, off);
  Enable(b, "DataMenu1", {"RowDefaultNum"}, off);
  // O2
  Enable(b, "FileMenu", {"FileNew"}, s.outputChanged);
  // O3
  Enable(b, "FileMenu",
         {"FileSystemOpen", "FileImport1", "FileImport2", "FileImport3", "FileExport", "FileExport2", "FileInfo"}, off);
  Enable(b, "DataMenu1",
         {"AddRow", "DelCol", "DelRow", "DataSplit", "EditWgt", "DataDictionary", "DataMerge1", "DataMerge2",
          "EditCopyData", "DataDecimal", "DataViewFormat", "DataFilter"},
         off);
  Enable(b, "VariableMenu", kRecodeItems, off);
  // O4
  const bool entries = !(1 > s.logListCount);
  // An empty log gives false and a single entry gives true. Trailing applies the same threshold to
  // EditPaste1.
  Enable(b, "EditMenu", {"EditSelectAll", "EditConvert", "EditFonts"}, entries);
  Enable(b, "FileMenu", {"FileSaveOut", "FilePrint"}, entries);
  // O5
  Enable(b, "EditMenu", {"EditCut", "MenuCopy"}, s.outputSelLength > 0);
}

// Only MenuChartPreview and MenuCopy depend on the state here, both through sumIndex: 16 switches
// both on, 4 only MenuCopy, and 5 neither. The other settings are fixed for the page.
void SumStatsBlock(MenuBar& b, const State& s) {
  // S1 to S3
  Enable(b, "MenuChart", {"MenuChartPreview"}, s.sumIndex == 16);
  Enable(b, "MenuChart", {"MenuChartOpen"}, off);
  Enable(b, "ViewMenu", {"ViewOptionsPanel"}, off);
  Caption(b, "EditMenu", "MenuCopy", "Copy");
  Enable(b, "EditMenu", {"MenuCopy"}, GridCalculator(s.sumIndex));
  // S4
  Enable(b, "RunMenu", {"RunMenuProc"}, on);
  Enable(b, "ViewMenu", {"ViewCharts"}, off);
  Enable(b, "RunMenu", {"RunMenuChart"}, off);
  Enable(b, "FileMenu", {"FileOpenOut"}, off);
  Enable(b, "FileMenu", {"FileNew"}, on);
  Enable(b, "FileMenu",
         {"FileSaveOut", "FileSystemOpen", "FileImport1", "FileImport2", "FileImport3", "FileExport", "FileExport2"},
         off);
  Enable(b, "DataMenu1",
         {"AddRow", "DelCol", "DelRow", "DataSplit", "EditWgt", "DataDictionary", "DataMerge1", "DataMerge2",
          "EditCopyData", "DataFilter", "DataDecimal", "DataViewFormat"},
         off);
  Enable(b, "VariableMenu", kRecodeItems, off);
  Enable(b, "EditMenu", {"EditSelectAll", "EditConvert", "EditFonts"}, off);
  Enable(b, "FileMenu", {"FilePrint"}, off);
  Enable(b, "EditMenu", {"EditCut"}, off);
  Enable(b, "DataMenu1", {"RowDefaultNum"}, off);
}

// Only RunMenuProc depends on the state here, so two rows without a column leave it off. The
// MenuChart entries are not named and keep what Common gave them.
void TablesBlock(MenuBar& b, const State& s) {
  // T1: the column list counts only once the row list has a row.
  Enable(b, "RunMenu", {"RunMenuProc"}, s.tableRows > 0 && s.tableCols > 0);
  // T2
  Enable(b, "ViewMenu", {"ViewCharts"}, off);
  Enable(b, "RunMenu", {"RunMenuChart"}, off);
  Enable(b, "FileMenu", {"FileOpenOut"}, off);
  Enable(b, "FileMenu", {"FileNew"}, on);
  Enable(b, "FileMenu", {"FileSaveOut"}, off);
  Enable(b, "FileMenu", {"FileSystemOpen", "FileImport1", "FileImport2", "FileImport3"}, on);
  Enable(b, "FileMenu", {"FileExport", "FileExport2"}, off);
  // Trailing has no case for this page when the clipboard holds text, so EditPaste1 here and
  // EditPasteData in the next list must be switched off by this block itself.
  Enable(b, "EditMenu", {"EditPaste1", "EditSelectAll"}, off);
  Enable(b, "DataMenu1",
         {"EditPasteData", "AddRow", "DelCol", "DelRow", "DataSplit", "EditWgt", "DataDictionary", "DataMerge1",
          "DataMerge2", "EditCopyData", "DataFilter", "DataDecimal", "DataViewFormat", "RowDefaultNum"},
         off);
  Enable(b, "VariableMenu", kRecodeItems, off);
  Enable(b, "EditMenu", {"EditConvert", "EditFonts"}, off);
  Enable(b, "EditMenu", {"MenuCopy"}, on);
  Caption(b, "EditMenu", "MenuCopy", "Copy Table");
  Enable(b, "FileMenu", {"FilePrint"}, off);
  Enable(b, "EditMenu", {"EditCut"}, off);
}

// ---- Row limit, clipboard and trailing rules ------------------------------------------

void RowLimit(MenuBar& b, const State& s) {
  // R1: never switches "Add 50 Rows" on.
  if (s.count >= s.gridRowMax - 16) Enable(b, "DataMenu1", {"AddRow"}, off);
}

// Has the last word on the two paste entries for the pages it names, so a paste rule placed in one
// of their page blocks would have no effect.
void Trailing(MenuBar& b, const State& s) {
  // L1
  Entry(b, "HelpMenu", "HelpUpdate").SetVisible(true);
  // L2 to L4
  if (s.clipboardHasText) {
    switch (s.page) {
      case MainWindow::Explore:
        // Text on the clipboard makes no difference on this page, as both paste entries stay off.
        Enable(b, "EditMenu", {"EditPaste1"}, off);
        Enable(b, "DataMenu1", {"EditPasteData"}, off);
        break;
      case MainWindow::Data:
        Enable(b, "EditMenu", {"EditPaste1"}, on);
        Enable(b, "DataMenu1", {"EditPasteData"}, on);
        break;
      case MainWindow::OutputLog:
        Enable(b, "EditMenu", {"EditPaste1"}, !(s.logListCount < 1));
        Enable(b, "DataMenu1", {"EditPasteData"}, off);
        break;
      case MainWindow::SumStats:
        // A calculator without an entry grid, such as index 5, has nowhere to take the text, so
        // the entry stays off.
        Enable(b, "EditMenu", {"EditPaste1"}, GridCalculator(s.sumIndex));
        Enable(b, "DataMenu1", {"EditPasteData"}, off);
        break;
      // The tables page lands here with both entries already off. A page value without a block
      // keeps what the bar had before.
      default:
        break;
    }
  } else {
    // Without text on the clipboard both entries go off for every page value.
    Enable(b, "EditMenu", {"EditPaste1"}, off);
    Enable(b, "DataMenu1", {"EditPasteData"}, off);
  }
  // L5
  Enable(b, "DataMenu1", {"DataDictionaryView"}, s.vars > 0);
}

}  // namespace

// Copies the inputs out of the model's variables and the live controls. The rules then work on
// values, so nothing a rule sets on the bar can change what a later rule reads.
State Current() {
  State s;
  s.page = MainWindow::TabPanel1.Value();
  s.chartOn = Tools1::ChartOn;
  s.formatPanelVisible = MainWindow::Canvas10.Visible();
  s.vars = Stats1::Vars;
  s.gridCol = Stats1::GridCol;
  s.rowSelected = Tools1::RowSelected;
  s.exploreAll = Chart11::ExploreAll;
  s.exploreRows = MainWindow::ExploreListbox.ListCount();
  s.dvListCount = Stats1::DVListCount;
  s.count = Stats1::Count1;
  s.gridRowMax = Tools1::GridRowMax;
  s.outputChanged = Tools1::OutputChanged;
  s.logListCount = Stats1::LogListCount;
  s.outputSelLength = MainWindow::Output.SelLength();
  s.sumIndex = StatCalc1::SumIndex;
  s.tableRows = MainWindow::TableListRow.ListCount();
  s.tableCols = MainWindow::TableListCol.ListCount();
  s.clipboardHasText = ui::TheClipboard().HasText();
  // The text is fetched on every run, so the default caption in State counts only for a State
  // filled by hand.
  s.saveCaption = TranslationMainWindow::MenuFileSave("");
  return s;
}

void Apply(MenuBar& bar, const State& state) {
  Common(bar, state);
  switch (state.page) {
    case MainWindow::Explore:
      ExploreBlock(bar, state);
      break;
    case MainWindow::Data:
      DataBlock(bar, state);
      break;
    case MainWindow::OutputLog:
      OutputLogBlock(bar, state);
      break;
    case MainWindow::SumStats:
      SumStatsBlock(bar, state);
      break;
    case MainWindow::TablesPage:
      TablesBlock(bar, state);
      break;
    default:
      break;  // no page block
  }
  // Both run after the page block because they correct it: DataBlock may have switched AddRow on
  // for a full grid. They also run for a page value without a block.
  RowLimit(bar, state);
  Trailing(bar, state);
}

void Install() {
  MenuBar1().SetEnablingPass([](MenuBar& bar) { Apply(bar, Current()); });
}

// Settings already made on the bar are not undone here. Only later passes are stopped.
void Uninstall() { MenuBar1().SetEnablingPass(nullptr); }

}  // namespace MenuEnabling
