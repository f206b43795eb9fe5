/*
 * Runs the main window's shared behaviour: opening, page switching, toolbar commands, resizing and
 * the two toggles of the Explore page. A toolbar click goes through one table, which picks the
 * action from the item and the current page and holds it back until the routine it calls is
 * installed. Layout code works on the control models in steps that feed each other, so positions
 * must be set before the steps that read them. Tools1::ChartOn, Chart11::ExploreAll and
 * Stats1::StatProc are the shared state that decides which Explore layout applies. Hooks reach the
 * real window and are tested before each call.
 */
#include "mainwindow/controller/MainWindowCore.h"

#include <algorithm>
#include <cmath>

#include "calculators/StatCalc1.h"
#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "output/OutputLog.h"
#include "pages/CommandGuard.h"
#include "pages/DataGrid.h"
#include "pages/Toolbar2.h"
#include "tables/Tables.h"
#include "texts/Localization.h"
#include "ui/Appearance.h"
#include "ui/Services.h"

namespace MainWindow {

using namespace ui;

namespace {

// Cuts toward zero, so 2.7 gives 2 and -2.7 gives -2. Layout sums done in halves pass through here
// to become whole pixels.
int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

// Drops the fraction before formatting, so a count held as a double shows as a whole number.
std::string Num(double v) { return Text::NumStr(std::trunc(v)); }

void ToolbarChanged() {
  if (Hooks.toolbarChanged) Hooks.toolbarChanged();
}
void SetToolItemEnabled(int i, bool e) {
  if (Hooks.setToolItemEnabled) Hooks.setToolItemEnabled(i, e);
}
// The routine runs before the hook, so whoever listens to the hook finds the toolbar state the
// routine has left.
void ToolbarUpdate() {
  if (Routines.ToolbarUpdate) Routines.ToolbarUpdate();
  ToolbarChanged();
}

}  // namespace

// The change handler is attached after CreateControls, so it sits on the tab panel as that call
// leaves it.
void ResetProperties() {
  RightAlign2 = 0;
  ExploreClickLeft = 0;
  RunActive = false;
  Title = "Quilmet";
  CreateControls();
  TabPanel1.OnChange = &TabPanel1_Change;
}

// ---------------------------------------------------------------------------
// Status line and page switching

std::string PageStatus(int page) {
  // Fetched ahead of the switch because three pages fall back on it: Explore and Output Log
  // without a filter, and Data on its first page without variables.
  const std::string ready = Text("MainLabelStatus11", "Ready");
  switch (page) {
    case Explore:
    case OutputLog: return Stats1::FilterData ? Stats1::FilterMsg : ready;
    case Data: {
      // ColStart counts the columns before the page, so the first one shown is start + 1. With
      // ColStart 60 and 75 variables, last is min(120, 75) and the text reads 61 thru 75.
      const double start = std::trunc(Tools1::ColStart);
      if (start != 0) {
        // A later page names the columns that exist, not a full page of 60.
        double last = std::min(start + 60, std::trunc(Stats1::Vars));
        // Keeps the range from running backwards when the page starts past the last variable:
        // start 60 with 40 variables gives 61 thru 61.
        if (last < start + 1) last = start + 1;
        return "Displaying data for columns " + Num(start + 1) + " thru " + Num(last);
      }
      if (Stats1::Vars > 0)
        return Text("MainLabelStatus14", "Displaying data for columns") + " 1 " + Text("MainLabelStatus15", "thru") +
               " 60";
      return ready;
    }
    case SumStats: return SumTitle.Text() + " " + "Procedure";
    case TablesPage: return "Build a summary table.";
    // An unknown page gives back the text already shown, so a caller that assigns the result
    // changes nothing.
    default: return Status1.Text();
  }
}

// Each page sets only what it needs: Rectangle1 is hidden on Explore and shown on Output Log,
// while the other pages leave it as they find it. The tail below the switch runs for unknown pages
// too.
void TabPanel1_Change() {
  const int v = TabPanel1.Value();
  switch (v) {
    case Explore:
      SumStatCtl.SetVisible(false);
      Rectangle1.SetVisible(false);
      Status1.SetText(PageStatus(v));
      StatList.SetFocus();
      break;
    case Data:
      SumStatCtl.SetVisible(false);
      Status1.SetText(PageStatus(v));
      break;
    case OutputLog:
      SumStatCtl.SetVisible(false);
      Status1.SetText(PageStatus(v));
      Rectangle1.SetVisible(true);
      break;
    case SumStats:
      SumStatCtl.SetVisible(true);
      // Puts the selection back on the calculator StatCalc1 holds as current, so list and
      // calculator agree after a visit to another page.
      SumStatList.SetListIndex(static_cast<int>(Text::TruncIndex(StatCalc1::SumIndex)));
      SumStatList.SetFocus();
      Status1.SetText(PageStatus(v));
      break;
    case TablesPage:
      SumStatCtl.SetVisible(false);
      Status1.SetText(PageStatus(v));
      break;
    default: break;
  }
  // The selected row and column belong to the page being left. They are cleared before
  // ToolbarUpdate so that the toolbar is worked out with no selection.
  Tools1::RowSelected = false;
  Stats1::GridCol = 0;
  ToolbarUpdate();
}

void ShowCounts() {
  Status2.SetText(Tools1::Grouped(Stats1::Count1) + " " + Text("MainLabelStatus21", "Records"));
  Status3.SetText(Num(Stats1::Vars) + " " + Text("MainLabelStatus31", "Variables"));
}

// ---------------------------------------------------------------------------
// Status strip painting

void Canvas1_Paint(Graphics& g) {
  // In the light appearance nothing is painted; only the dark one clears the strip.
  if (IsDarkMode()) g.ClearRect(0, 0, g.Width(), g.Height());
}

void SumStatCtl_Paint(Graphics& g) {
  const double w = g.Width(), h = g.Height();
  g.SetColor(RGB(70, 120, 255));
  // The shape is as wide as the canvas is high and centred across it: on a 100 by 30 canvas it
  // starts at 35, is 30 wide and 27 high.
  g.FillRoundRect(std::trunc(w / 2 - h / 2), 1, h, h - 3, 10, 10);
}

// ---------------------------------------------------------------------------
// Toolbar commands

const std::vector<std::string>& ToolItemNames() {
  // The position in this list is the item number the hooks take, counted from 0: CopyButton is 6,
  // ChartButton 11, RowButton 13 and HelpButton 17. Moving an entry means changing those numbers
  // where they are used.
  static const std::vector<std::string> names = {
      "NewButton",    "CopyDataButton", "PasteDataButton", "PrintButton",   "ToolItem10",     "CutButton",
      "CopyButton",   "PasteButton",    "ToolItem11",      "FormatButton",  "RecodeButton",   "ChartButton",
      "ToolItem3",    "RowButton",      "StatCalcButton",  "ToolItem15",    "GlossaryButton", "HelpButton",
      "DictionaryButton", "ToolItem2",  "ToolItem1",       "RunButton"};
  return names;
}

namespace {

// CopyButton's position in ToolItemNames.
constexpr int kCopyItem = 6;

// Before New replaces unsaved data or output, the user may save it first. Returns
// whether to go on: No goes on, Cancel stops, Yes saves and goes on once the save
// cleared the unsaved flag.
bool SaveBeforeDiscard(bool& changed, const std::function<void()>& save, const std::string& question) {
  // The flag comes by reference because the save routine clears it elsewhere, and its value after
  // the save is what tells success.
  if (!changed) return true;
  Answer a = TheNotices().Ask("", question, true);
  if (a == Answer::Cancel) return false;
  if (a == Answer::Yes) {
    if (save) save();
    // A save that was cancelled or failed leaves the flag set, and so does an empty save routine.
    // In these cases the answer is false and nothing is discarded.
    return !changed;
  }
  return true;
}

}  // namespace

void PasteOnData() {
  // A table copied as rich text has no tab in its plain form: its rows are read from
  // the rich text instead. The user's clipboard is never written.
  const std::string clip = TheClipboard().Text();
  std::string text = clip;
  if (clip.find('\t') == std::string::npos && Routines.GridPasteRTF) {
    std::string rich = Routines.GridPasteRTF();
    // The rich text replaces the plain one only when it does hold a tab. A plain single column,
    // which has no tab in either form, is therefore pasted as it was copied.
    if (rich.find('\t') != std::string::npos) text = std::move(rich);
  }
  // Nothing goes into the grid here; the text is only handed to the preview.
  if (Routines.ShowPastePreview) Routines.ShowPastePreview(text);
}

namespace {

// Calls ExploreReset without a test. The table row for New on Explore is ready only with ChartOn
// set or the routine installed, so call this only through that row.
void NewExplore() {
  HelpMsg.SetVisible(true);
  Tools1::ExpCount = 0;
  ExploreDVList.DeleteAllRows();
  ExploreIVList.DeleteAllRows();
  RoleReset();
  ExploreOut3.SetText("");
  if (Tools1::ChartOn) ClearRoleMarks();  // one pass, no per-row yield
  else Routines.ExploreReset();
}

// Cancel, or a save that did not go through, returns before the first change, so the data set
// stays whole. GridConfig and ResetStatProc are called untested because the table row requires
// them.
void NewData() {
  if (!SaveBeforeDiscard(Tools1::DataChanged, Routines.SaveSys, "Do you want to save changes to the data?")) return;
  Tools1::NewFile = true;
  Routines.GridConfig(50, 60);
  Tools1::DataFileNotes.clear();
  Tools1::DataFileInfo.clear();
  Title = "Quilmet";
  if (Hooks.setTitle) Hooks.setTitle(Title);
  Tools1::FileName1.clear();
  Routines.ResetStatProc();
  DataGrid.SetScrollPosition(0);
  DataGrid.SetScrollPositionX(0);
  ColumnForward.SetEnabled(false);
  ColumnBack.SetEnabled(false);
  // Cleared after the grid and the procedures are reset, so the new empty data set counts as saved
  // whatever those calls did to the flag.
  Tools1::DataChanged = false;
  DataPage::StartAtFirstCell();
}

void NewOutputLog() {
  if (!SaveBeforeDiscard(Tools1::OutputChanged, Routines.SaveFile, "Do you want to save the output?")) return;
  Routines.ClearLog();
  Stats1::LogListCount = 0;
  LogList.DeleteAllRows();
  Output.SetText("");
  Canvas11.SetVisible(true);
  // Comes after the log and its text are emptied, so that emptying them does not leave the log
  // marked as unsaved.
  Tools1::OutputChanged = false;
}

// Asks no save question, unlike New on the Data and Output Log pages. The lists are emptied and
// the count is zeroed first, so ConfigTables starts from an empty table.
void NewTables() {
  TableListCol.DeleteAllRows();
  TableListRow.DeleteAllRows();
  TableSpreadsheet.DeleteAllRows();
  CtlVar1.DeleteAllRows();
  TableCtlVar1.SetText(Text("MainLabelOptionsNone", "None"));
  TableCtlVal1.SetText("");
  TableCtlVal1.SetEnabled(false);
  CtlVar2.DeleteAllRows();
  TableCtlVar2.SetText(Text("MainLabelOptionsNone", "None"));
  TableCtlVal2.SetText("");
  TableCtlVal2.SetEnabled(false);
  Tables::TablesTotalCount = 0;
  Routines.ConfigTables();
}

void CopyOutputSelection() {
  TheClipboard().SetText(Output.SelText());
}

void PasteOnOutput() {
  Output.ReplaceSelection(TheClipboard().Text());
  // Stores the whole text of the log entry, not just the pasted part. With no entry in the list
  // there is nothing to store it under, and the paste stays in the text box only.
  if (Stats1::LogListCount > 0 && Routines.StoreLogEntry) Routines.StoreLogEntry(Output.Text());
}

// With charts on, Explore runs the chart and returns before CreateChart is cleared, so the flag
// survives. On Data and Output Log the call only clears that flag and runs nothing.
void Calculate(int page) {
  if (Tools1::ChartOn && page == Explore) {
    RunGuarded(Routines.RunChart);
    return;
  }
  ChartsModule::CreateChart = false;
  if (page == Explore) RunGuarded(Routines.RunProc);
  else if (page == SumStats) RunGuarded([] { Routines.SumCalc(StatCalc1::SumIndex); });
  else if (page == TablesPage) RunGuarded(Routines.ProcTablesRun);
}

// One row of the command table: the item, the pages it acts on (and any other
// condition), whether what it calls is there, and what it does.
struct Branch {
  const char* item;
  // Tested in table order, and the first row that fits wins.
  std::function<bool(int page)> when;
  // Asked at the time of the click or of a toolbar update, not when the table is built, so a
  // routine installed later counts.
  std::function<bool()> ready;
  std::function<void(int page)> run;
};

// Fits each page, so a row using it must stand after the page-specific rows of the same item.
// CutButton depends on this: the Output Log row comes first, and this one takes the other pages.
bool Any(int) { return true; }
std::function<bool(int)> On(std::initializer_list<int> pages) {
  // The pages are copied into a vector because the array behind an initializer_list is gone after
  // the call, while the returned function lives as long as the table.
  std::vector<int> p(pages);
  return [p](int page) { return std::find(p.begin(), p.end(), page) != p.end(); };
}
template <class F>
std::function<bool()> Has(const F& f) {
  // Holds a reference, not a copy, so it sees the routine as it is when asked. The argument must
  // outlive the table: pass a member of Routines, never a temporary.
  return [&f] { return static_cast<bool>(f); };
}
std::function<bool()> Always() {
  return [] { return true; };
}

const std::vector<Branch>& Branches() {
  static const std::vector<Branch> table = {
      // New
      {"NewButton", On({Data}),
       [] { return Routines.GridConfig && Routines.ResetStatProc && Routines.SaveSys; }, [](int) { NewData(); }},
      {"NewButton", On({OutputLog}), [] { return Routines.ClearLog && Routines.SaveFile; },
       [](int) { NewOutputLog(); }},
      {"NewButton", On({SumStats}), Has(Routines.ShowClearOptions), [](int) { Routines.ShowClearOptions(); }},
      {"NewButton", On({TablesPage}), Has(Routines.ConfigTables), [](int) { NewTables(); }},
      {"NewButton", On({Explore}), [] { return Tools1::ChartOn || static_cast<bool>(Routines.ExploreReset); },
       [](int) { NewExplore(); }},
      // Open
      {"CopyDataButton", On({Explore, Data}), Has(Routines.OpenSys), [](int) { Routines.OpenSys(); }},
      {"CopyDataButton", On({OutputLog}), Has(Routines.OpenFile), [](int) { Routines.OpenFile(); }},
      {"CopyDataButton", On({TablesPage}), Has(Routines.OpenSys), [](int) { Routines.OpenSys(); }},
      // Save
      {"PasteDataButton", On({Data}), Has(Routines.SaveSys), [](int) { Routines.SaveSys(); }},
      {"PasteDataButton", On({OutputLog}), Has(Routines.ShowOptions1),
       [](int) {
         // PrintOp tells saving from printing and is set before the options window opens; the
         // Print row sets it to true for the same window.
         Tools1::PrintOp = false;
         Routines.ShowOptions1("Save Options");
       }},
      // Copy
      {"CopyButton", On({Explore}), Has(Routines.ExploreCopySel), [](int) { Routines.ExploreCopySel(); }},
      {"CopyButton", On({Data}), Has(Routines.CopyGrid),
       [](int) {
         Routines.CopyGrid();
         SetToolItemEnabled(kCopyItem, true);
       }},
      {"CopyButton", On({OutputLog}), Always(),
       [](int) {
         CopyOutputSelection();
         SetToolItemEnabled(kCopyItem, true);
       }},
      {"CopyButton", On({SumStats}), Has(Routines.EpiDataCopy),
       [](int) {
         Routines.EpiDataCopy();
         SetToolItemEnabled(kCopyItem, true);
       }},
      {"CopyButton", On({TablesPage}), Has(Routines.CopyTables), [](int) { Routines.CopyTables(); }},
      // Cut
      {"CutButton", On({OutputLog}), Always(),
       [](int) {
         // The copy must come first, since replacing the selection with nothing removes the text
         // that SelText would return.
         CopyOutputSelection();
         Output.ReplaceSelection("");
         SetToolItemEnabled(kCopyItem, true);
       }},
      {"CutButton", Any, Always(), [](int) { SetToolItemEnabled(kCopyItem, true); }},
      // Paste
      {"PasteButton", On({Data}), [] { return Routines.GridPasteRTF && Routines.ShowPastePreview; },
       [](int) { PasteOnData(); }},
      {"PasteButton", On({OutputLog}), Always(), [](int) { PasteOnOutput(); }},
      {"PasteButton", On({SumStats}), Has(Routines.EpiDataPaste), [](int) { Routines.EpiDataPaste(); }},
      // Items that act alike on every page
      {"RecodeButton", Any, Has(Routines.ShowRecode), [](int) { Routines.ShowRecode(); }},
      {"GlossaryButton", Any, Has(Routines.ShowHelp), [](int) { Routines.ShowHelp(); }},
      {"RowButton", Any, Has(Routines.AddRow), [](int) { Routines.AddRow(); }},
      // Print
      {"PrintButton", On({OutputLog}), Has(Routines.ShowOptions1),
       [](int) {
         Tools1::PrintOp = true;
         Tools1::PrintAll = true;
         Routines.ShowOptions1("Print Options");
       }},
      {"PrintButton", On({TablesPage}), Has(Routines.PrintTables), [](int) { Routines.PrintTables(); }},
      {"PrintButton", [](int p) { return p == Explore && Tools1::ChartOn; }, Has(Routines.ShowChartOptions),
       [](int) { Routines.ShowChartOptions(); }},
      {"PrintButton", [](int p) { return p == Explore && !Tools1::ChartOn; }, Has(Routines.ExplorePrintReport),
       [](int) { Routines.ExplorePrintReport(Stats1::StatProc); }},
      {"HelpButton", Any, Always(), [](int) { ShowDataFormat(); }},
      {"ChartButton", Any, Always(), [](int) { ViewChart(); }},
      {"DictionaryButton", Any, Has(Routines.ShowDataDictionary), [](int) { Routines.ShowDataDictionary(); }},
      // Calculate
      {"RunButton", [](int p) { return p == Explore && Tools1::ChartOn; }, Has(Routines.RunChart), Calculate},
      {"RunButton", On({Explore}), Has(Routines.RunProc), Calculate},
      {"RunButton", On({SumStats}), Has(Routines.SumCalc), Calculate},
      {"RunButton", On({TablesPage}), Has(Routines.ProcTablesRun), Calculate},
      {"RunButton", On({Data, OutputLog}), Always(), Calculate},
  };
  return table;
}

// Whether the row is ready plays no part in the search. With charts on and no RunChart, RunButton
// on Explore still stops at the chart row and is unavailable; it does not fall through to RunProc.
// The pointer stays valid because the table is static, and it is null for an item without a row,
// such as FormatButton.
const Branch* FindBranch(const std::string& item, int page) {
  for (const Branch& b : Branches())
    if (item == b.item && b.when(page)) return &b;
  return nullptr;
}

}  // namespace

// Only RunButton is turned off here during a run. The other items still report as available, and
// Toolbar21_Action refuses them while Busy.
bool ToolbarCommandAvailable(const std::string& itemName, int page) {
  if (itemName == "RunButton" && Busy()) return false;
  const Branch* b = FindBranch(itemName, page);
  return b && b->ready();
}

void Toolbar21_Action(const std::string& itemName) {
  if (Busy()) return;  // nothing starts in the middle of a run
  // Read once, so the availability test and the command act on the same page.
  const int page = TabPanel1.Value();
  if (!ToolbarCommandAvailable(itemName, page)) {
    // A New on a page without its command still refreshes the toolbar.
    if (itemName == "NewButton") ToolbarUpdate();
    return;
  }
  // Cannot be null here, because ToolbarCommandAvailable has just found the same row. That test
  // also lets the commands call their routines without checking them.
  const Branch* branch = FindBranch(itemName, page);
  GuardMemory("Out of Memory", [branch, page] { branch->run(page); });
  // Also reached when the user cancels the save question, since the New commands then simply
  // return.
  if (itemName == "NewButton") ToolbarUpdate();
}

// ---------------------------------------------------------------------------
// Opening

void AppOpen() {
  // Event_Open sets these three again after it has set up the grid.
  Stats1::StatProc = 1;
  Tools1::OutputChanged = false;
  Tools1::DataChanged = false;
}

namespace {
void ConfigWin81() {
  // With the hook, the real window is resized; without it, the models are laid out directly as for
  // a finished resize.
  if (Hooks.resizeContent) Hooks.resizeContent(Controls.Width(), 564);
  else Resize(Controls.Width(), 564, true);
  // Event_Open sets this base to 19 before calling here. StatList rows thus become 19 + 13 = 32
  // high and DataGrid rows 19 + 2 = 21.
  const double base = Tools1::Win8ListHt;
  auto rh = [base](ListBox& lb, double k) { lb.SetDefaultRowHeight(Trunc(base + k)); };
  rh(StatList, 13);
  rh(SumStatList, 12);
  rh(VarList, 6);
  rh(TableListVar, 6);
  rh(TableListRow, 6);
  rh(TableListCol, 6);
  rh(TableSpreadsheet, 2);
  rh(DataGrid, 2);
  rh(SumGrid, 2);
  rh(DataGrid2, 2);
  rh(DataFormat, 4);
  rh(DVList, 6);
  rh(IVList, 6);
  rh(CtlVar, 6);
  rh(CtlVar1, 6);
  rh(CtlVar2, 6);
  rh(LogList, 6);
  rh(ExploreListbox, 8);
  ExploreClick.SetTop(Trunc(TabPanel1.Height() / 2.0));
  ChartCanvas.SetWidth(400);
  ChartCanvas.SetHeight(95);
  DataFormat.SetWidth(297);
  DataFormat.SetColumnWidths("70,206,20");
}
}  // namespace

// The order matters in several places: tops are derived from controls placed just before, the
// row-height base precedes ConfigWin81, and the toggle strip is placed before ExploreControl reads
// its position. Most routines are optional here, so the window can open without them.
void Event_Open() {
  ChartsModule::MainWindowOpened();
  // Page geometry.
  Rectangle1.SetLeft(0);
  Rectangle1.SetTop(37);
  Rectangle1.SetHeight(TabPanel1.Height() - 33);
  DataGrid.SetTop(36);
  DataGrid2.SetTop(36);
  CtlVar.SetHeight(86);
  StatOptions.SetTop(36);
  StatList.SetTop(36);
  LogList.SetTop(36);
  LogList.SetHeight(534);
  // StatOptions was put at 36 above, so this gives 81. Canvas8 then gets 36 and the two "+"
  // buttons 23.
  Canvas6.SetTop(StatOptions.Top() + 45);
  Canvas8.SetTop(StatOptions.Top());
  ExploreClick1.SetTop(Canvas8.Top() - 13);
  ExploreClick2.SetTop(Canvas8.Top() - 13);
  Canvas9.SetLeft(Canvas6.Left());
  Canvas9.SetTop(Canvas6.Top());
  // The Tables options group in its short form.
  TableOptions.SetTop(TableControls.Top() + 131);
  TableOptions.SetHeight(131);
  // Fixed-width fonts (the font helper falls back where Courier is missing).
  Tools1::FontTypeDefault = "Courier";
  Tools1::FontType1 = Tools1::FontTypeDefault;
  Tools1::FontType0 = Tools1::FontType1;
  Tools1::FontType3 = "System";
  Output.SetTextFont(Tools1::FontTypeDefault, 14);
  SumOut2.SetTextFont(Tools1::FontTypeDefault, 14);
  SumGrid.SetTextFont(Tools1::FontTypeDefault, 14);
  // Centred groups.
  Canvas11.SetTop(Trunc(Output.Top() + (Output.Height() - 200) / 2.0));
  // Centres a 375 wide area in the log text, measured from the list's right edge: a 775 wide
  // Output puts it 200 beyond the list.
  Canvas11.SetLeft(Trunc(LogList.Width() + (Output.Width() - 375) / 2.0));
  SumStatCtl.SetLeft(Trunc((Controls.Width() - 45) / 2.0));
  // The SumStats page's start geometry.
  Canvas12.SetTop(124);
  SliderLabel1.SetTop(125);
  SumStatList.SetHasBorder(true);
  SumStatList.SetLeft(2);
  SumGrid.SetWidth(753);
  SumGrid.SetHeight(478);
  PushButton1.SetTop(53);
  PushButton1.SetHeight(26);
  // The options panel and role lists stay hidden until the panel toggle shows them.
  Tools1::Win8ListHt = 19;
  StatOptions.SetVisible(false);
  CtlVar.SetVisible(false);
  DVList.SetVisible(false);
  IVList.SetVisible(false);
  CtlVal.SetVisible(false);
  CtlOp1.SetVisible(false);
  // An empty data set and no unsaved work.
  if (Routines.GridConfig) Routines.GridConfig(50, 60);
  ToolbarUpdate();
  // Both flags are cleared after GridConfig and the toolbar update, so setting up the empty grid
  // is not taken for unsaved work.
  Tools1::DataChanged = false;
  Tools1::OutputChanged = false;
  Output.SetText("");
  // The Data page's separator runs from the tabs to the status strip.
  ChartSeparator.SetLeft(DataGrid2.Left() - 1);
  ChartSeparator.SetTop(23);
  ChartSeparator.SetHeight(Canvas1.Top() - 23);
  Stats1::StatProc = 1;
  // The first two option check boxes.
  OpeningOptions();
  // Role lists.
  Tools1::DVListTitle = Text("ListDVAnalyze", "Analyze");
  Tools1::IVListTitle = " ";
  Tools1::CtrlTitle = "Control";
  IVList.SetEnabled(false);
  IDControl.SetHelpTag("Select any cell in the ID variable and click '+' button to set the ID column.");
  DVList.SetHeading(0, Tools1::DVListTitle);
  IVList.SetHeading(0, Tools1::IVListTitle);
  CtlVar.SetHeading(0, Tools1::CtrlTitle);
  CtlVar1.SetHeading(0, "Control 1");
  CtlVar2.SetHeading(0, "Control 2");
  Tools1::ChartOn = false;
  // Add Rows waits for a data set.
  SetToolItemEnabled(13, false);
  // Small screens lose the toolbar.
  if (Hooks.availableScreenHeight) {
    int avail = Hooks.availableScreenHeight();
    if (avail < 530) {
      if (Hooks.setToolbarVisible) Hooks.setToolbarVisible(false);
      if (Hooks.resizeContent) Hooks.resizeContent(Controls.Width(), avail);
    }
  }
  // Output Log splitter and the Explore left column.
  RightAlign2 = LogList.Width() + 2;
  DVList.SetHeight(CtlVar.Top() - DVList.Top() + 3);
  // Uses the height DVList was given on the line above, so the two must stay in this order.
  VarList.SetHeight(CtlVar.Height() + DVList.Height());
  // The strip's home position, which ExploreControl reads as "panel hidden". The strip must stand
  // exactly there when ExploreControl is called below, or that call would hide the panel instead
  // of showing it.
  ExploreClickLeft = VarList.Width() - 5;
  ExploreClick.SetLeft(Trunc(ExploreClickLeft));
  ConfigWin81();
  if (Routines.ListBoxSet) Routines.ListBoxSet();
  Tools1::GridRowMax = 500016;
  // Numbers are read with the locale's decimal separator.
  if (Hooks.decimalSeparator) Stats1::SetDecimalSep(Hooks.decimalSeparator());
  // The Tables page.
  if (Routines.ConfigTables) Routines.ConfigTables();
  // The options panel comes up shown.
  Chart11::ExploreAll = false;
  ExploreControl();
  if (Routines.OpenStatCalc) Routines.OpenStatCalc();
  if (Routines.StatSelect) Routines.StatSelect(0);
  // Ready, then the first procedure's title.
  Status1.SetText(Text("MainLabelStatus11", "Ready"));
  StatList.SetListIndex(0);
  StatList.SetFocus();
  Status1.SetText("Frequencies Procedure");
  ShowCounts();
}

// ---------------------------------------------------------------------------
// Layout

void Resize(int w, int h, bool final) {
  // The models take the new size first because both handlers read it back from Controls.
  Controls.Resize(w, h);
  if (final) Event_Resized();
  else Event_Resizing();
}

// Without IVList, DVList fills the space down to CtlVar. With both shown and tops of 100 and 400,
// each is 300 / 2 + 2 = 152 high and IVList starts at 250, so the lists overlap by 2 and IVList
// ends 2 below CtlVar's top.
void SplitRoleLists() {
  if (!IVList.Visible()) {
    DVList.SetHeight(CtlVar.Top() - DVList.Top() + 2);
  } else {
    DVList.SetHeight(Trunc((CtlVar.Top() - DVList.Top()) / 2.0 + 2));
    IVList.SetHeight(DVList.Height());
    IVList.SetTop(DVList.Top() + DVList.Height() - 2);
  }
}
namespace {
bool ProcShowsSampleBox() {
  // The code is a double holding whole numbers, so comparing with == is exact. Canvas7 and Line1
  // both follow this test and so appear for the same procedures.
  const double p = Stats1::StatProc;
  return p == 2 || p == 6 || p == 7 || p == 10 || p == 12;
}
}  // namespace

void Event_Resized() {
  const int W = Controls.Width(), H = Controls.Height(), Tp = TabPanel1.Height();
  // Hidden first; AdjustBackground shows it again at its new place if the results grid is not
  // visible.
  Canvas9.SetVisible(false);
  // The toolbar's showing or hiding moves its room between the toolbar and the pages, the
  // window's height as it was: the height that decides is the pages' without the toolbar,
  // so the rule decides once.
  const int room = H + (Hooks.toolbarHeight ? Hooks.toolbarHeight() : 0);
  // With pages of 450 and a toolbar of 40, room is 490 and the toolbar shows. Testing the 450
  // alone would hide it.
  if (Hooks.setToolbarVisible) Hooks.setToolbarVisible(room >= 480);
  // These halves last only for a hidden IVList. SplitRoleLists below sets DVList again in either
  // case, and IVList as well when it is visible.
  const double half = (Tp - 285) * 0.5;
  DVList.SetHeight(Trunc(half));
  IVList.SetTop(Trunc(DVList.Top() + half));
  IVList.SetHeight(Trunc(half));
  RightAlign2 = LogList.Width() + 2;
  ChartSeparator.SetHeight(Canvas1.Top() - 23);
  SplitRoleLists();
  Canvas7.SetVisible(GraphCanvas.Width() >= 665 && ProcShowsSampleBox());
  TableListRow.SetHeight(Trunc(TableListVar.Height() / 2.0));
  // The extra pixel makes up for the cut half: a 301 high TableListVar gives 150 and 151, so the
  // pair ends level with it.
  TableListCol.SetHeight(TableListRow.Height() + 1);
  TableListCol.SetTop(TableListRow.Top() + TableListRow.Height());
  AdjustBackground();
  SumStatCtl.SetLeft(Trunc(W / 2.0 - 55));
  ButtonL.SetLeft(SumStatCtl.Left());
  CalcCounter.SetLeft(SumStatCtl.Left() + 45);
  ButtonR.SetLeft(SumStatCtl.Left() + 76);
  const int rowH = DataFormat.DefaultRowHeight() > 0 ? DataFormat.DefaultRowHeight() : 19;
  // The middle column is 14 narrower when the rows do not fit the height: 20 rows of 23 need 460,
  // too much for a panel of 450. A default row height of 0 or less is counted as 19.
  DataFormat.SetColumnWidths(DataFormat.ListCount() * rowH > DataFormat.Height() ? "70,206,20" : "70,220,20");
  DataFormat.SetWidth(297);
  DataFormat.Refresh();
  ExploreListbox.Refresh();
  if (Tools1::ChartOn && Routines.CenterChart) Routines.CenterChart();
}

// Runs while the size is still changing. It leaves the toolbar alone and can only hide Canvas7;
// Event_Resized decides whether it shows.
void Event_Resizing() {
  const int W = Controls.Width(), Tp = TabPanel1.Height();
  Canvas9.SetVisible(false);
  SplitRoleLists();
  ExploreClick.SetTop(Trunc(Tp / 2.0));
  Canvas6.SetWidth(W - (Canvas6.Left() + 20));
  GraphCanvas.SetWidth(W - (Canvas6.Left() + 20));
  if (GraphCanvas.Width() < 665) Canvas7.SetVisible(false);
  Canvas8.SetWidth(W - (Canvas6.Left() + 120));
  Canvas11.SetTop(Trunc(Output.Top() + (Output.Height() - 200) / 2.0));
  Canvas11.SetLeft(Trunc(LogList.Width() + (Output.Width() - 375) / 2.0));
  // For these two procedures the X slot stretches with the page and its "+" button stays 5 to its
  // right. Canvas8 must already have its new width.
  if (Stats1::StatProc == 7 || Stats1::StatProc == 8) {
    ExploreIVList.SetWidth(Canvas8.Width() - 240);
    ExploreClick2.SetLeft(ExploreIVList.Left() + ExploreIVList.Width() + 5);
  }
  AdjustBackground();
  SumStatCtl.SetLeft(Trunc((W - 45) / 2.0));
}

void AdjustBackground() {
  const int H = Controls.Height();
  HelpMsg.SetVisible(H >= 530);
  // Everything below starts from where Canvas6 stands now, so callers move and size Canvas6 before
  // calling.
  const Rect C = Canvas6.Bounds();
  Rect r;
  if (Tools1::ChartOn) r = {C.left - 30, C.top - 10, C.width + 35, H - 75};
  else if (!Chart11::ExploreAll) r = {C.left - 10, C.top - 10, C.width + 20, H - 75};
  else r = {C.left - 10, C.top - 10, C.width + 20, H - 110};
  Rectangle2.SetBounds(r);
  // Lies 10 inside Rectangle2 on each side. With charts on and Canvas6 at 365, 46 and 600 wide,
  // the rectangle is at 335, 36 and 635 wide, and the chart canvas at 345, 46 and 615 wide.
  GraphCanvas3.SetBounds({r.left + 10, r.top + 10, r.width - 20, r.height - 20});
  // The two buttons are centred as one group 110 wide: a grid at 0 and 810 wide puts them at 350
  // and 410.
  ColumnBack.SetLeft(Trunc(DataGrid.Left() + (DataGrid.Width() - 110) / 2.0));
  ColumnForward.SetLeft(ColumnBack.Left() + 60);
  const int y = Stats1::StatProc == 1 ? GraphCanvas.Top() - 14 : GraphCanvas.Top() - 4;
  Line1.SetPoints(r.left, y, r.left + r.width - 2, y);
  bool line1 = false;
  if (!Tools1::ChartOn && Stats1::StatProc != 1) line1 = ProcShowsSampleBox();
  Line1.SetVisible(line1);
  Line1.Refresh();
  if (IsDarkMode()) {
    Line2.SetY2(TabPanel1.Height());
    Line3.SetY2(TabPanel1.Height());
    Line2.SetVisible(!Chart11::ExploreAll);
  }
  if (!Tools1::ChartOn) {
    Canvas9.SetLeft(Trunc(Canvas6.Left() + (Canvas6.Width() - 380) / 2.0));
    // The height left over once 162 is taken off. A Canvas6 462 high leaves 300 and puts the top
    // 145 down; with nothing left over, Canvas9 starts level with Canvas6.
    const int d = Canvas6.Height() - 162;
    Canvas9.SetTop(d > 0 ? Trunc(Canvas6.Top() + d / 2.0 - 5) : Canvas6.Top());
  }
  // Only ever shows it. The resize handlers and ExploreControl hide it beforehand, so it stays
  // hidden while the results grid is visible.
  if (!ExploreListbox.Visible()) Canvas9.SetVisible(true);
}

void ExploreControl() {
  const int W = Controls.Width();
  const int x = ExploreClick.Left();
  Canvas9.SetVisible(false);
  // The strip's position is the toggle's state. With a home of 195, a strip at 195 means the panel
  // is hidden: it is shown and the strip moves to 355, and the next call finds 355, hides the
  // panel and moves it back. Placing the strip elsewhere changes what the next call does. With
  // charts on the panel is shown in any case.
  if (x == Trunc(ExploreClickLeft) || Tools1::ChartOn) {
    ExploreClick.SetHelpTag("Hide Options Panel");
    ExploreClick1.SetVisible(false);
    ExploreClick2.SetVisible(false);
    Canvas8.SetVisible(false);
    StatOptions.SetVisible(true);
    ExploreClick.SetLeft(Trunc(ExploreClickLeft + 160));
    Canvas6.SetLeft(365);
    // Lasts only in the charts view, which returns early; otherwise the common tail sets the width
    // again.
    Canvas6.SetWidth(W - 381);
    Chart11::ExploreAll = false;
    if (Tools1::ChartOn) {
      ExploreClick.SetVisible(false);
      Canvas6.SetTop(StatOptions.Top() + 10);
      AdjustBackground();
      ChartsModule::ChartProc = 1;
      if (Routines.CenterChart) Routines.CenterChart();
      GraphCanvas3.SetVisible(true);
      // The charts view skips the tail, so no procedure is selected again and the role lists stay
      // as ViewChart arranged them.
      return;
    }
    ExploreClick.SetVisible(true);
  } else {
    ExploreClick.SetHelpTag("Show Options Panel");
    CtlVar.SetVisible(false);
    DVList.SetVisible(false);
    IVList.SetVisible(false);
    CtlVal.SetVisible(false);
    CtlOp1.SetVisible(false);
    StatOptions.SetVisible(false);
    ExploreClick.SetLeft(Trunc(ExploreClickLeft));
    Canvas6.SetLeft(ExploreClick.Left() + 45);
    Canvas6.SetVisible(true);
    Chart11::ExploreAll = true;
    ExploreClick.SetVisible(true);
    Canvas8.SetVisible(true);
    Status1.SetText(Text("MainLabelStatus11", "Ready"));
  }
  // Common tail.
  Canvas6.SetWidth(W - (Canvas6.Left() + 20));
  // Capped at 750: a window 1200 wide with Canvas6 at 365 would give 815.
  GraphCanvas.SetWidth(std::min(W - (Canvas6.Left() + 20), 750));
  Canvas8.SetWidth(W - (Canvas6.Left() + 120));
  // For procedure 1 the result rows are dropped at each toggle of the panel.
  if (Stats1::StatProc == 1) {
    ExploreListbox.DeleteAllRows();
    Line1.SetVisible(false);
  }
  Canvas6.SetTop(Chart11::ExploreAll ? StatOptions.Top() + 45 : StatOptions.Top() + 10);
  ExploreClick.Refresh();
  if (!Chart11::ExploreAll) {
    // The role lists come back with the options panel; procedure selection decides IVList.
    DVList.SetVisible(true);
    CtlVar.SetVisible(true);
    CtlOp1.SetVisible(true);
    CtlVal.SetVisible(true);
  }
  // Runs after the role lists are shown, so what the procedure decides about them stands.
  // AdjustBackground follows because it reads the visibility and bounds left by these steps.
  if (Routines.StatSelect) Routines.StatSelect(StatList.ListIndex());
  AdjustBackground();
}

// Switches between the charts and procedures views, with ChartOn as the state. ChartOn is changed
// before ExploreControl or ChartSet is called, since both must find the view being entered, not
// the one being left.
void ViewChart() {
  TabPanel1.SetValue(Explore);
  ClearRoleMarks();
  if (!Tools1::ChartOn) {
    if (Hooks.setViewChartsCaption) Hooks.setViewChartsCaption("Close Charts");
    ResetStats.SetCaption("Close");
    // Item 11 is ChartButton in ToolItemNames.
    if (Hooks.setToolItemCaption) Hooks.setToolItemCaption(11, "Close");
    Chart11::ExploreAll = false;
    RoleReset();
    ChartsModule::ChartProc = 1;
    Tools1::ChartOn = true;
    IVList.SetEnabled(true);
    // The same split as in SplitRoleLists, worked out here because that function goes by IVList's
    // visibility, which is only turned on below.
    DVList.SetHeight(Trunc((CtlVar.Top() - DVList.Top()) / 2.0 + 2));
    IVList.SetHeight(DVList.Height());
    IVList.SetTop(DVList.Top() + DVList.Height() - 2);
    IVList.SetVisible(true);
    ChartsModule::CreateChart = true;
    GraphCanvas.SetVisible(false);
    // ChartOn is already true, so this takes the panel-shown path wherever the strip stands.
    ExploreControl();
    if (Routines.ChartSet) Routines.ChartSet();
  } else {
    if (Hooks.setViewChartsCaption) Hooks.setViewChartsCaption("View Charts");
    if (Hooks.setToolItemCaption) Hooks.setToolItemCaption(11, "Charts");
    ResetStats.SetCaption("Reset");
    Canvas6.SetVisible(true);
    RoleReset();
    Tools1::ChartOn = false;
    ChartsModule::CreateChart = false;
    // The charts view turned Open off and the procedures view's rule leaves it as it finds
    // it: back in the procedures view Open opens a data file again, as the menu's does.
    Toolbar21().SetEnabled(Toolbar2::Open, true);
    if (Routines.ChartSet) {
      Routines.ChartSet();
    } else {
      // Without the chart builder, return the page to the procedures layout here.
      Chart11::ExploreAll = false;
      GraphCanvas.SetVisible(true);
      GraphCanvas3.SetVisible(false);
      ExploreClick.SetVisible(true);
      ExploreClick.SetHelpTag("Hide Options Panel");
      IVList.SetVisible(false);
      IVList.SetEnabled(false);
      SplitRoleLists();
      AdjustBackground();
    }
  }
  ToolbarChanged();
}

// Canvas10's visibility is the state. In a window 1000 wide, Canvas14 is 702 wide beside the open
// panel and 999 without it. The tag on item 17, HelpButton, names what the next click will do.
void ShowDataFormat() {
  const int W = Controls.Width();
  if (Canvas10.Visible()) {
    Canvas10.SetVisible(false);
    Canvas14.SetWidth(W - 1);
    if (Hooks.setToolItemHelpTag) Hooks.setToolItemHelpTag(17, Text("MenuDataViewFormat", "View Data Format Panel"));
  } else {
    Canvas10.SetVisible(true);
    Canvas14.SetWidth(W - 298);
    if (Hooks.setToolItemHelpTag) Hooks.setToolItemHelpTag(17, Text("MenuDataHideFormat", "Hide Data Format Panel"));
  }
  ColumnBack.SetLeft(Trunc((DataGrid.Width() - 110) / 2.0 + DataGrid.Left()));
  ColumnForward.SetLeft(ColumnBack.Left() + 60);
}

}  // namespace MainWindow
