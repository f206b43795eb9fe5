/*
 * Drives the main window's controller through its free functions and global controls, and compares
 * what they leave behind: geometry, visibility, captions, status texts and module flags. Control
 * runs from a call such as Event_Open, Resize, ExploreControl or Toolbar21_Action into the
 * controller, and comes back out through Hooks (toolbar and menu display) and Routines (work done
 * by other parts), which the tests fill with recording lambdas. The controls and module flags are
 * globals shared by all the tests here, so the fixture resets them before a test body starts.
 * Within a body the order of calls matters, because later checks often build on the state an
 * earlier step left.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "calculators/StatCalc1.h"
#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/controller/WindowLinks.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/MenuBar1.h"
#include "pages/Toolbar2.h"
#include "ui/Appearance.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

// Puts the shared globals into a known state and records what the controller sends to the toolbar.
// The lambdas installed in SetUp capture this, so they may not stay in Hooks longer than the
// fixture object lives; TearDown removes them.
class MainWindowTest : public ::testing::Test {
 protected:
  // Works in two stages: first the modules, Hooks, Routines and window properties are cleared,
  // then the recorders are installed. The toolbar lambdas have to come after Hooks = {}, which
  // would wipe them. Routines stays empty, so a test that needs a routine assigns it itself.
  void SetUp() override {
    Stats1::ResetProperties();  // no data set left by an earlier test
    ResetAllModules();
    Tools1::ResetProperties();
    Hooks = {};
    Routines = {};
    MainWindow::ResetProperties();
    auto n = std::make_unique<ui::RecordingNotices>();
    // The raw pointer is taken before the move, because a moved-from unique_ptr holds null.
    // Ownership passes to InstallNotices, and the fixture keeps a plain pointer that it must not
    // delete. The clipboard below follows the same pattern.
    notices = n.get();
    ui::InstallNotices(std::move(n));
    auto c = std::make_unique<ui::MemoryClipboard>();
    clip = c.get();
    ui::InstallClipboard(std::move(c));
    Hooks.setToolbarVisible = [this](bool v) { toolbarVisible = v; };
    Hooks.setToolItemEnabled = [this](int i, bool e) { itemEnabled[i] = e; };
    Hooks.setToolItemCaption = [this](int i, const std::string& t) { itemCaption[i] = t; };
    Hooks.setToolItemHelpTag = [this](int i, const std::string& t) { itemHelp[i] = t; };
    // Light mode is forced so that painting does not depend on the setting of the machine running
    // the tests.
    ui::ForceDarkMode(false);
  }
  // Runs after the test body has returned, when lambdas that captured its locals by reference
  // already dangle. Emptying Hooks and Routines drops them before anything can call them. The
  // nullopt lifts the forced dark or light mode.
  void TearDown() override {
    Hooks = {};
    Routines = {};
    ui::ForceDarkMode(std::nullopt);
  }
  ui::RecordingNotices* notices = nullptr;
  ui::MemoryClipboard* clip = nullptr;
  bool toolbarVisible = true;
  // Filled by the hooks under the tool item's index. Reading a missing index with [] inserts
  // false, so a check for true also proves that the hook was called for that item.
  std::map<int, bool> itemEnabled;
  std::map<int, std::string> itemCaption, itemHelp;
};

}  // namespace

TEST_F(MainWindowTest, EveryControlExistsOnceInCreationOrder) {
  const auto& all = Controls.Controls();
  EXPECT_EQ(all.front()->Name(), "TabPanel1");
  EXPECT_EQ(all.back()->Name(), "ButtonL");
  // Every control is found by its name, and no name is taken twice; the toolbar is the
  // window's own, not one of these models.
  std::set<std::string> names;
  // insert().second is false for a name already in the set, which is how a duplicate shows up. The
  // Find check then proves that the lookup returns this very object and not merely one with the
  // same name.
  for (auto* c : all) {
    EXPECT_TRUE(names.insert(c->Name()).second) << c->Name();
    EXPECT_EQ(Controls.Find(c->Name()), c) << c->Name();
  }
  EXPECT_EQ(Controls.Find("Toolbar21"), nullptr);
  EXPECT_EQ(Controls.Find("TablePercent")->Container(), &TableOptions);
  EXPECT_EQ(TablePercent.Page(), 5);
  EXPECT_EQ(CalcCounter.Page(), 0);
  // Design state the other parts rely on.
  EXPECT_FALSE(IVList.Visible());
  EXPECT_FALSE(IVList.Enabled());
  EXPECT_FALSE(CtlVal.Enabled());
  EXPECT_EQ(CtlOp1.ListCount(), 0);
  EXPECT_EQ(ComboBox1.ListCount(), 12);
  EXPECT_EQ(ComboBox1.Text(), "Auto");
  EXPECT_TRUE(RadioOp1.Value());
  EXPECT_EQ(TableComboBox2.Text(), "2");
  EXPECT_EQ(VarList.ColumnCount(), 3);
  EXPECT_EQ(VarList.SelectionType(), ui::Selection::Multiple);
  // Eleven columns: 300 pixels, four of 100 and six of zero width. The sum is 700, more than the
  // 600 passed in, so the widths are not scaled down to fit the list.
  EXPECT_EQ(ExploreListbox.ColumnWidthsPx(600), (std::vector<int>{300, 100, 100, 100, 100, 0, 0, 0, 0, 0, 0}));
  // The 19 characters are the 17 of "Sample Statistics" and two carriage returns, so the check
  // covers the blank line after the heading as well.
  EXPECT_EQ(ExploreOut2.Text().substr(0, 19), "Sample Statistics\r\r");
  EXPECT_EQ(ExploreClick1.HelpTag(), "Click to add a variable from the variable listbox ");
}

// Fixes the geometry and flags that later tests start from. With the options panel shown, the
// toggle button stands at 317 and the results area at 365; ExploreClickLeft holds 157, the place
// the button takes once the panel is hidden, as the toggle test confirms.
TEST_F(MainWindowTest, OpeningLeavesTheStartState) {
  Event_Open();
  EXPECT_EQ(Controls.Height(), 564);
  EXPECT_EQ(Status1.Text(), "Frequencies Procedure");
  EXPECT_EQ(Status2.Text(), "0 Records");
  EXPECT_EQ(Status3.Text(), "0 Variables");
  EXPECT_FALSE(Chart11::ExploreAll);
  EXPECT_TRUE(StatOptions.Visible());
  EXPECT_TRUE(DVList.Visible());
  EXPECT_FALSE(Canvas8.Visible());
  EXPECT_EQ(ExploreClickLeft, 157);
  EXPECT_EQ(ExploreClick.Left(), 317);
  EXPECT_EQ(Canvas6.Left(), 365);
  EXPECT_EQ(Canvas6.Top(), 46);
  // The results area runs from its left edge to 20 pixels before the right edge of a window 945
  // wide: 945 - 385 = 560.
  EXPECT_EQ(Canvas6.Width(), 945 - (365 + 20));
  EXPECT_EQ(ExploreClick.HelpTag(), "Hide Options Panel");
  EXPECT_EQ(CheckBox1.Caption(), "Chi-Square");
  EXPECT_EQ(CheckBox1.Top(), 76);
  EXPECT_EQ(CheckBox1.Left(), 172);
  EXPECT_EQ(DVList.Heading(0), "Analyze");
  EXPECT_EQ(IVList.Heading(0), " ");
  EXPECT_EQ(CtlVar1.Heading(0), "Control 1");
  EXPECT_EQ(TableOptions.Top(), TableControls.Top() + 131);
  EXPECT_EQ(StatList.DefaultRowHeight(), 32);
  EXPECT_EQ(ExploreListbox.DefaultRowHeight(), 27);
  EXPECT_EQ(ChartSeparator.Left(), 0);
  EXPECT_EQ(ChartSeparator.Top(), 23);
  EXPECT_EQ(ChartSeparator.Height(), Canvas1.Top() - 23);
  EXPECT_EQ(RightAlign2, LogList.Width() + 2);
  EXPECT_FALSE(Tools1::DataChanged);
  EXPECT_FALSE(Tools1::OutputChanged);
  EXPECT_EQ(itemEnabled[13], false);  // Add Rows waits for data
}

// The start-up data set reads numbers with the locale's separator: under a decimal comma a
// typed "1,5" is the number 1.5, not a text that every analysis leaves out.
TEST_F(MainWindowTest, TheStartUpDataSetReadsTypedNumbersWithTheLocalesComma) {
  // Both the separator hook and the GridConfig routine are assigned before Event_Open, so they are
  // in place while opening runs. GridConfig forwards to the real Tools1 function, because this
  // test needs actual cells to write to.
  Hooks.decimalSeparator = [] { return std::string(","); };
  Routines.GridConfig = [](double rows, double cols) { Tools1::GridConfig(rows, cols); };
  Event_Open();
  int row = 0;
  for (const char* typed : {"1,5", "2", "1.5"}) {
    // Set again on each pass, so that no commit depends on what the one before left in the flag.
    Tools1::DataEdit = true;
    // row++ puts the three texts into rows 0, 1 and 2 of column 1. ASSERT stops at a refused
    // commit, since the values read below would then say nothing about parsing.
    ASSERT_TRUE(DataPage::CommitCell(row++, 1, typed));
  }
  const auto column = Stats1::Array1.View(1);
  EXPECT_EQ(column.Num(0), 1.5);
  EXPECT_EQ(column.Num(1), 2);
  // NaN compares unequal to itself, so this comparison holds when Num returns NaN, its answer for
  // a cell that holds text.
  EXPECT_NE(column.Num(2), column.Num(2));  // "1.5" is text under a decimal comma
}

TEST_F(MainWindowTest, PageSwitchingWritesTheStatusLine) {
  struct Case {
    int page;
    bool filter;
    double vars, colStart;
    std::string want;
  };
  SumTitle.SetText("Mean Confidence Interval");
  // On the Data page the first column named is ColStart + 1 and the last is ColStart + 60, cut to
  // the variables present: 120 of 200 gives 121 thru 180, 60 of 75 gives 61 thru 75. The first
  // block reads 1 thru 60 even with 10 variables, and no variables at all give "Ready". A filter
  // text shows on Explore and Output Log, but not on Data, SumStats or Tables.
  const Case cases[] = {
      {Data, false, 0, 0, "Ready"},
      {Data, false, 10, 0, "Displaying data for columns 1 thru 60"},
      {Data, false, 200, 120, "Displaying data for columns 121 thru 180"},
      {Data, false, 75, 60, "Displaying data for columns 61 thru 75"},  // only the columns that exist
      {Data, true, 0, 0, "Ready"},                                        // no filter text here
      {Explore, true, 0, 0, "Weight > 2"},
      {MainWindow::OutputLog, true, 0, 0, "Weight > 2"},
      {MainWindow::OutputLog, false, 0, 0, "Ready"},
      {SumStats, true, 0, 0, "Mean Confidence Interval Procedure"},
      {TablesPage, true, 0, 0, "Build a summary table."},
  };
  for (const auto& c : cases) {
    Stats1::FilterData = c.filter;
    Stats1::FilterMsg = "Weight > 2";
    Stats1::Vars = c.vars;
    Tools1::ColStart = c.colStart;
    // RowSelected and GridCol get values that differ from the expected ones, so the checks below
    // prove that switching pages clears the selection.
    Tools1::RowSelected = true;
    Stats1::GridCol = 4;
    // A different page is chosen first, so that the next SetValue is a real change of page
    // whatever page the previous case ended on.
    TabPanel1.SetValue(c.page == Explore ? Data : Explore);
    TabPanel1.SetValue(c.page);
    EXPECT_EQ(Status1.Text(), c.want) << "page " << c.page;
    EXPECT_EQ(SumStatCtl.Visible(), c.page == SumStats);
    EXPECT_FALSE(Tools1::RowSelected);
    EXPECT_EQ(Stats1::GridCol, 0);
  }
  // The Output Log frame shows on its page, hides on Explore and stays as it was elsewhere.
  TabPanel1.SetValue(MainWindow::OutputLog);
  EXPECT_TRUE(Rectangle1.Visible());
  TabPanel1.SetValue(TablesPage);
  EXPECT_TRUE(Rectangle1.Visible());
  TabPanel1.SetValue(Explore);
  EXPECT_FALSE(Rectangle1.Visible());
  // SumStats selects the calculator already chosen.
  for (int i = 0; i < 22; ++i) SumStatList.AddRow(std::to_string(i));
  // The list has 22 rows by now, which makes 5 a valid row. SumIndex has to be set before the page
  // changes, because the switch copies it into the list's selection.
  StatCalc1::SumIndex = 5;
  TabPanel1.SetValue(SumStats);
  EXPECT_EQ(SumStatList.ListIndex(), 5);
}

// Covers the heights at which the toolbar (480) and the help message (530) appear, the split of
// the role lists, and the anchoring of controls to the window's edges. Each limit is tried one
// pixel below and exactly on it.
TEST_F(MainWindowTest, ResizeThresholdsAndRoleListSplit) {
  Event_Open();
  Resize(945, 479, true);
  EXPECT_FALSE(toolbarVisible);
  EXPECT_FALSE(HelpMsg.Visible());
  Resize(945, 480, true);
  EXPECT_TRUE(toolbarVisible);
  // The height that decides is the pages' and the toolbar's together, the same before
  // and after its showing or hiding: a shown toolbar of 60 stays with pages of 420.
  Hooks.toolbarHeight = [this] { return toolbarVisible ? 60 : 0; };
  // Each row gives the pages' height, whether the toolbar was shown before, and whether it is
  // shown after. 419 + 60 = 479 hides it; then 479 + 0 stays hidden, so the toolbar does not
  // flicker back; 480 + 0 shows it again.
  for (const auto& [pages, shownBefore, shown] :
       std::vector<std::tuple<int, bool, bool>>{{420, true, true}, {419, true, false}, {479, false, false}, {480, false, true}}) {
    toolbarVisible = shownBefore;
    Resize(945, pages, true);
    EXPECT_EQ(toolbarVisible, shown) << pages << " " << shownBefore;
  }
  // Without the hook the heights below are judged as at the start of the test, with no toolbar
  // height added.
  Hooks.toolbarHeight = {};
  Resize(945, 529, true);
  EXPECT_FALSE(HelpMsg.Visible());
  Resize(945, 530, true);
  EXPECT_TRUE(HelpMsg.Visible());
  // One role list reaches 2 pixels below the control list's top; two share the room.
  Resize(1000, 700, true);
  EXPECT_EQ(DVList.Top() + DVList.Height(), CtlVar.Top() + 2);
  IVList.SetVisible(true);
  Resize(1000, 650, true);
  // Half the gap plus 2, cut to a whole pixel. A gap of 269, for example, gives 134.5 + 2 = 136.5
  // and so 136.
  EXPECT_EQ(DVList.Height(), static_cast<int>((CtlVar.Top() - DVList.Top()) / 2.0 + 2));
  EXPECT_EQ(IVList.Height(), DVList.Height());
  // The second list overlaps the first by 2 pixels. With an even gap the pair ends at CtlVar.Top()
  // + 2, just as a single list does; with an odd gap the cut half pixels leave it one pixel
  // higher.
  EXPECT_EQ(IVList.Top(), DVList.Top() + DVList.Height() - 2);
  // The status group sits at the centre; the Tables lists share the variable list's height.
  EXPECT_EQ(SumStatCtl.Left(), 1000 / 2 - 55);
  EXPECT_EQ(ButtonR.Left(), SumStatCtl.Left() + 76);
  EXPECT_EQ(TableListCol.Top(), TableListRow.Top() + TableListRow.Height());
  EXPECT_EQ(TableListCol.Height(), TableListRow.Height() + 1);
  // Anchors: the status labels follow the right and bottom edges.
  EXPECT_EQ(Status3.Left(), 803 + 55);
  EXPECT_EQ(Canvas1.Top(), 569 + 50);
  EXPECT_EQ(Canvas1.Height(), 31);
}

TEST_F(MainWindowTest, SampleBoxNeedsRoomAndTheRightProcedure) {
  Event_Open();
  struct Case {
    double proc;
    int width;
    bool shown;
  };
  // Procedures 2 and 12 show the box in a wide window and procedure 3 does not. The last row
  // repeats procedure 2 at 800 pixels, so that width alone makes the difference.
  const Case cases[] = {{2, 1100, true}, {12, 1100, true}, {3, 1100, false}, {2, 800, false}};
  for (const auto& c : cases) {
    Stats1::StatProc = c.proc;
    Resize(c.width, 600, false);
    // The chart's width is set by hand after the resize and before Event_Resized, which decides on
    // the box. 700 and 600 lie on either side of the 665 used further down.
    GraphCanvas.SetWidth(c.width >= 1000 ? 700 : 600);
    Event_Resized();
    EXPECT_EQ(Canvas7.Visible(), c.shown) << c.proc << " " << c.width;
  }
  // During the drag the box only ever hides.
  Stats1::StatProc = 2;
  // The false marks a resize still in progress, and Event_Resized is left out here on purpose: the
  // box has to be hidden during the drag itself.
  Resize(880, 600, false);
  EXPECT_LT(GraphCanvas.Width(), 665);
  EXPECT_FALSE(Canvas7.Visible());
}

// ExploreControl is a toggle, so the test calls it in pairs and checks that the second call
// restores every position the first one moved. Starting from Event_Open matters, because the first
// call must find the panel shown.
TEST_F(MainWindowTest, OptionsPanelToggleRoundTrips) {
  Event_Open();
  const int H = Controls.Height();
  EXPECT_EQ(Rectangle2.Height(), H - 75);
  ExploreControl();  // hide
  EXPECT_TRUE(Chart11::ExploreAll);
  EXPECT_FALSE(StatOptions.Visible());
  EXPECT_FALSE(DVList.Visible());
  EXPECT_TRUE(Canvas8.Visible());
  EXPECT_EQ(ExploreClick.Left(), 157);
  EXPECT_EQ(Canvas6.Left(), 202);
  // Hiding the panel lowers the results area by 35 pixels, from 46 to 81. Rectangle2 gives up the
  // same 35 in height, from H - 75 to H - 110.
  EXPECT_EQ(Canvas6.Top(), 81);
  // The same rule as with the panel shown, from the new left edge: 945 - (202 + 20) = 723. The
  // chart takes the full width, as 723 is below its limit of 750.
  EXPECT_EQ(Canvas6.Width(), 723);
  EXPECT_EQ(GraphCanvas.Width(), 723);
  EXPECT_EQ(Rectangle2.Height(), H - 110);
  EXPECT_EQ(Status1.Text(), "Ready");
  EXPECT_EQ(ExploreClick.HelpTag(), "Show Options Panel");
  EXPECT_TRUE(Canvas9.Visible());  // the results grid is hidden, so the drop zone shows
  // A text that the controller does not write itself, so any write to the status line while the
  // panel is shown again would be noticed.
  Status1.SetText("Something");
  ExploreControl();  // show again
  EXPECT_FALSE(Chart11::ExploreAll);
  EXPECT_TRUE(StatOptions.Visible());
  EXPECT_TRUE(DVList.Visible());
  EXPECT_FALSE(Canvas8.Visible());
  EXPECT_EQ(ExploreClick.Left(), 317);
  EXPECT_EQ(Canvas6.Left(), 365);
  EXPECT_EQ(Canvas6.Top(), 46);
  EXPECT_EQ(Canvas6.Width(), 560);
  EXPECT_EQ(Status1.Text(), "Something");  // showing leaves the status line
  EXPECT_EQ(ExploreClick.HelpTag(), "Hide Options Panel");
  // A wide window never gives the chart more than 750.
  Resize(1400, 600, true);
  // Hides the panel once more. The results area would allow 1400 - (202 + 20) = 1178 pixels, so
  // the 750 below comes from the limit.
  ExploreControl();
  EXPECT_EQ(GraphCanvas.Width(), 750);
}

// ViewChart switches into the charts view and, called again, out of it. Going in moves to the
// Explore page, splits the role list, empties the chosen variables and turns three captions into
// "Close" forms. The lists and counters are filled beforehand, so that the emptying can be seen.
TEST_F(MainWindowTest, ChartsViewSwitch) {
  // Design geometry: DVList at 214 and CtlVar at 483.
  VarList.AddRow({"Age", "1", "1"});
  VarList.AddRow({"Sex", "2", "3"});
  DVList.AddRow({"Age", "1"});
  CtlVar.AddRow("Sex");
  Stats1::DVListCount = 1;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  std::string menuCaption;
  Hooks.setViewChartsCaption = [&](const std::string& t) { menuCaption = t; };
  int chartSets = 0;
  // This routine refreshes the toolbar from inside ViewChart, while the switch is still under way.
  // The two checks of the Open item show that its state is right in both directions even so.
  Routines.ChartSet = [&] {
    ++chartSets;
    Tools1::ToolbarUpdate();
  };
  // Starting on Data proves that ViewChart itself brings up the Explore page.
  TabPanel1.SetValue(Data);
  ViewChart();
  EXPECT_FALSE(Toolbar21().Item(Toolbar2::Open).Enabled);
  EXPECT_EQ(TabPanel1.Value(), Explore);
  EXPECT_TRUE(Tools1::ChartOn);
  EXPECT_TRUE(ChartsModule::CreateChart);
  // The gap is 483 - 214 = 269, and 269 / 2 + 2 = 136.5 is cut to 136. The second list then starts
  // at 214 + 136 - 2 = 348.
  EXPECT_EQ(DVList.Height(), 136);
  EXPECT_EQ(IVList.Top(), 348);
  EXPECT_EQ(IVList.Height(), 136);
  EXPECT_TRUE(IVList.Visible());
  EXPECT_TRUE(IVList.Enabled());
  EXPECT_FALSE(GraphCanvas.Visible());
  EXPECT_TRUE(GraphCanvas3.Visible());
  EXPECT_FALSE(ExploreClick.Visible());
  EXPECT_EQ(DVList.ListCount(), 0);
  EXPECT_EQ(CtlVar.ListCount(), 0);
  EXPECT_EQ(CtlOp1.Text(), "None");
  EXPECT_EQ(Stats1::DVListCount, 0);
  EXPECT_EQ(Stats1::ZListIndex, -1);
  EXPECT_EQ(Stats1::DCZOp, Cases::ControlOp::Empty);
  // The third column of VarList marks a variable's use. Clearing the chosen lists has to clear
  // these marks too, and gives the rows back the plain "Data16" picture.
  EXPECT_EQ(VarList.Cell(0, 2), "");
  EXPECT_EQ(VarList.RowPicture(1), "Data16");
  EXPECT_EQ(itemCaption[11], "Close");
  EXPECT_EQ(ResetStats.Caption(), "Close");
  EXPECT_EQ(menuCaption, "Close Charts");
  // A toggle in the charts view keeps the panel shown.
  ExploreControl();
  EXPECT_FALSE(Chart11::ExploreAll);
  EXPECT_TRUE(StatOptions.Visible());
  ViewChart();
  EXPECT_FALSE(Tools1::ChartOn);
  EXPECT_FALSE(ChartsModule::CreateChart);
  EXPECT_EQ(itemCaption[11], "Charts");
  EXPECT_EQ(ResetStats.Caption(), "Reset");
  EXPECT_EQ(menuCaption, "View Charts");
  EXPECT_TRUE(Canvas6.Visible());
  EXPECT_TRUE(CtlVal.Enabled());
  // ChartSet ran once for opening the view and once for closing it.
  EXPECT_EQ(chartSets, 2);
  // The toolbar's Open follows the page again, not the charts view just closed.
  EXPECT_TRUE(Toolbar21().Item(Toolbar2::Open).Enabled);
}

// Hiding the format panel widens the grid area from 647 to 944. The two column buttons move right
// by 149, about half of the 297 gained, and keep their distance of 60, so they stay near the
// middle. The help tag of item 17 names what the next click will do.
TEST_F(MainWindowTest, DataFormatPanelToggle) {
  ShowDataFormat();
  EXPECT_FALSE(Canvas10.Visible());
  EXPECT_EQ(Canvas14.Width(), 944);
  EXPECT_EQ(DataGrid.Width(), 884);
  EXPECT_EQ(ColumnBack.Left(), 448);
  EXPECT_EQ(ColumnForward.Left(), 508);
  EXPECT_EQ(itemHelp[17], "View Data Format Panel");
  ShowDataFormat();
  EXPECT_TRUE(Canvas10.Visible());
  EXPECT_EQ(Canvas14.Width(), 647);
  EXPECT_EQ(ColumnBack.Left(), 299);
  EXPECT_EQ(ColumnForward.Left(), 359);
  EXPECT_EQ(itemHelp[17], "Hide Data Format Panel");
}

TEST_F(MainWindowTest, ToolbarCommandsByPage) {
  // Without the routines of other parts only the window's own commands are offered.
  struct Case {
    const char* item;
    int page;
    bool available;
  };
  const Case bare[] = {
      {"NewButton", Data, false},       {"NewButton", Explore, false},  {"CopyDataButton", Explore, false},
      {"CopyButton", MainWindow::OutputLog, true},  {"CutButton", Data, true},      {"PasteButton", MainWindow::OutputLog, true},
      {"PasteButton", Explore, false},  {"PasteButton", TablesPage, false}, {"HelpButton", SumStats, true},
      {"ChartButton", Data, true},      {"RunButton", Data, true},      {"RunButton", Explore, false},
      {"FormatButton", Explore, false}, {"ToolItem10", Explore, false}, {"StatCalcButton", SumStats, false},
  };
  for (const auto& c : bare) EXPECT_EQ(ToolbarCommandAvailable(c.item, c.page), c.available) << c.item << c.page;

  std::vector<std::string> calls;
  // Builds a routine that records its own name. The name is captured by value, as the parameter n
  // is gone once rec returns, while calls is captured by reference so that every recorder writes
  // to the same list.
  auto rec = [&](const char* n) { return [&calls, n] { calls.push_back(n); }; };
  Routines.OpenSys = rec("OpenSys");
  Routines.OpenFile = rec("OpenFile");
  Routines.RunProc = rec("RunProc");
  Routines.RunChart = rec("RunChart");
  Routines.ProcTablesRun = rec("ProcTablesRun");
  // The argument arrives as a double; the cast makes the record read "SumCalc 3" instead of
  // "SumCalc 3.000000".
  Routines.SumCalc = [&](double i) { calls.push_back("SumCalc " + std::to_string(static_cast<int>(i))); };
  Routines.ExplorePrintReport = [&](double p) { calls.push_back("Print " + std::to_string(static_cast<int>(p))); };
  Routines.ShowOptions1 = [&](const std::string& t) { calls.push_back(t); };
  struct Click {
    const char* item;
    int page;
    bool chartOn;
    std::string want;  // the routine called, "" for none
  };
  // The same button reaches a different routine depending on the page, and on Explore also on
  // ChartOn: Run gives RunProc without it and RunChart with it. On SumStats ChartOn has no effect,
  // as the row that expects "SumCalc 3" shows.
  const Click clicks[] = {
      {"CopyDataButton", TablesPage, false, "OpenSys"},
      {"CopyDataButton", MainWindow::OutputLog, false, "OpenFile"},
      {"CopyDataButton", SumStats, false, ""},
      {"RunButton", Explore, false, "RunProc"},
      {"RunButton", Explore, true, "RunChart"},
      {"RunButton", SumStats, true, "SumCalc 3"},
      {"RunButton", TablesPage, false, "ProcTablesRun"},
      {"PrintButton", Explore, false, "Print 4"},
      {"PrintButton", MainWindow::OutputLog, false, "Print Options"},
      {"PasteDataButton", MainWindow::OutputLog, false, "Save Options"},
      {"PrintButton", Data, false, ""},
  };
  // These two values come back as the arguments of SumCalc and ExplorePrintReport, hence the 3 and
  // the 4 in the table.
  StatCalc1::SumIndex = 3;
  Stats1::StatProc = 4;
  for (const auto& c : clicks) {
    calls.clear();
    Tools1::ChartOn = c.chartOn;
    TabPanel1.SetValue(c.page);
    Toolbar21_Action(c.item);
    // The empty case is checked separately, because a vector holding one empty string is not the
    // same as an empty vector.
    if (c.want.empty()) EXPECT_TRUE(calls.empty()) << c.item;
    else EXPECT_EQ(calls, std::vector<std::string>{c.want}) << c.item << " page " << c.page;
  }
  Tools1::ChartOn = false;
  // Print on the log asks for all entries; Save keeps what print left.
  EXPECT_FALSE(Tools1::PrintOp);
  EXPECT_TRUE(Tools1::PrintAll);
  // Calculate clears the chart-data switch except for a chart-builder run.
  ChartsModule::CreateChart = true;
  TabPanel1.SetValue(Data);
  Toolbar21_Action("RunButton");
  EXPECT_FALSE(ChartsModule::CreateChart);
  // The switch is set again, since the run on the Data page has just cleared it. With ChartOn true
  // on Explore the click goes to RunChart, and the chart data must survive.
  ChartsModule::CreateChart = true;
  Tools1::ChartOn = true;
  TabPanel1.SetValue(Explore);
  Toolbar21_Action("RunButton");
  EXPECT_TRUE(ChartsModule::CreateChart);
  Tools1::ChartOn = false;
}

TEST_F(MainWindowTest, CalculateIsRefusedWhileARunIsInProgress) {
  int runs = 0;
  // Starts as true, so the later check for false can pass only if RunProc ran and found the
  // command withdrawn.
  bool offeredDuring = true;
  Routines.RunProc = [&] {
    ++runs;
    offeredDuring = ToolbarCommandAvailable("RunButton", Explore);
    // If this inner click were let through, RunProc would call itself without end. The count of
    // one proves that it is refused.
    Toolbar21_Action("RunButton");  // a second click reaching us during the run
  };
  TabPanel1.SetValue(Explore);
  Toolbar21_Action("RunButton");
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(offeredDuring);
  EXPECT_FALSE(RunActive);
  // A run that throws leaves the flag as it was.
  Routines.RunProc = [] { throw std::runtime_error("boom"); };
  // The exception has to travel out through Toolbar21_Action unchanged, and the flag must still be
  // restored on the way. A flag left set would block Calculate for the rest of the session.
  EXPECT_THROW(Toolbar21_Action("RunButton"), std::runtime_error);
  EXPECT_FALSE(RunActive);
  EXPECT_TRUE(ToolbarCommandAvailable("RunButton", Explore));
}

// Whether a run is in progress is one question, whichever flag its run set: a run under
// RunGuarded, a procedure run started without it, a calculator run. The menu, the toolbar
// and closing the window all ask it, and none of them refuses outside a run.
TEST_F(MainWindowTest, EveryGateRefusesWhileARunOfAnyKindIsInProgress) {
  int commands = 0, runs = 0;
  MenuHandlers::Register("AddRow", [&] {
    ++commands;
    return true;
  });
  Routines.RunProc = [&] { ++runs; };
  TabPanel1.SetValue(Explore);
  // Pointers to the flags let one loop raise and lower each in turn. For all three, true means
  // that a run is in progress, ProcEnd included.
  const struct {
    const char* run;
    bool* flag;
  } runsOfEveryKind[] = {{"a guarded run", &RunActive},
                         {"a procedure run", &Stats1::RunProcActive},
                         {"a calculator run", &Stats1::ProcEnd}};
  // Each gate: whether it lets its command through.
  const auto gates = [](bool open) {
    EXPECT_EQ(Busy(), !open);
    EXPECT_EQ(MenuHandlers::Invoke("AddRow"), open);
    EXPECT_EQ(ToolbarCommandAvailable("RunButton", Explore), open);
    Toolbar21_Action("RunButton");
    EXPECT_EQ(Lifecycle::CanClose(), open);
  };
  for (const auto& r : runsOfEveryKind) {
    SCOPED_TRACE(r.run);
    *r.flag = true;
    gates(false);
    *r.flag = false;
  }
  EXPECT_EQ(commands, 0);
  EXPECT_EQ(runs, 0);
  // With all flags lowered the same gates must open. This one pass accounts for the single command
  // and the single run counted below, so none of the refused attempts was carried out later.
  gates(true);
  EXPECT_EQ(commands, 1);
  EXPECT_EQ(runs, 1);
  // Handlers stay registered across tests, and this one refers to a local counter, so it must be
  // removed before the function returns.
  MenuHandlers::Clear();
}

TEST_F(MainWindowTest, NewAsksBeforeDiscardingUnsavedWork) {
  int configs = 0, saves = 0, clears = 0;
  // A new data set is asked for with 50 rows and 60 columns. Counting these calls shows whether
  // the old data was really replaced.
  Routines.GridConfig = [&](double r, double c) {
    ++configs;
    EXPECT_EQ(r, 50);
    EXPECT_EQ(c, 60);
    Tools1::NewFile = false;
  };
  Routines.ResetStatProc = [] {};
  Routines.SaveSys = [&] { ++saves; };  // the user cancels the save dialog: data stay unsaved
  Routines.ClearLog = [&] { ++clears; };
  Routines.SaveFile = [&] {
    ++saves;
    Tools1::OutputChanged = false;
  };
  TabPanel1.SetValue(Data);
  Tools1::DataChanged = true;
  // One answer is used up per question, in this order, so the three clicks below get Cancel, Yes
  // and No.
  notices->answers = {ui::Answer::Cancel, ui::Answer::Yes, ui::Answer::No};
  Toolbar21_Action("NewButton");  // Cancel
  EXPECT_EQ(configs, 0);
  Toolbar21_Action("NewButton");  // Yes, but the save did not happen
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(configs, 0);
  // After Yes the flag decides, not the answer: SaveSys returned with DataChanged still true, so
  // the data counts as unsaved and the grid is left alone.
  EXPECT_TRUE(Tools1::DataChanged);
  // Enabled by hand so that the new data set can be seen to disable it.
  ColumnForward.SetEnabled(true);
  Toolbar21_Action("NewButton");  // No: discard
  EXPECT_EQ(configs, 1);
  EXPECT_FALSE(Tools1::DataChanged);
  EXPECT_FALSE(ColumnForward.Enabled());
  EXPECT_EQ(notices->shown.at(0).text, "Do you want to save changes to the data?");
  // Nothing unsaved: no question.
  notices->shown.clear();
  Toolbar21_Action("NewButton");
  EXPECT_TRUE(notices->shown.empty());

  TabPanel1.SetValue(MainWindow::OutputLog);
  Tools1::OutputChanged = true;
  LogList.AddRow("Freq-Age");
  Output.SetText("report");
  Canvas11.SetVisible(false);
  notices->answers = {ui::Answer::Yes};
  // Unlike the cancelled save above, SaveFile clears OutputChanged, so the emptying goes ahead.
  // The ClearLog routine here does nothing but count, which means the window itself empties
  // LogList and Output.
  Toolbar21_Action("NewButton");  // Yes: saved, then emptied
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(LogList.ListCount(), 0);
  EXPECT_EQ(Output.Text(), "");
  EXPECT_TRUE(Canvas11.Visible());
  EXPECT_FALSE(Tools1::OutputChanged);
}

// In the charts view, New clears the choice of variables and their marks but does not call
// ExploreReset. Once ChartOn is off, the same click on the same page does call it.
TEST_F(MainWindowTest, NewOnExploreInTheChartsViewKeepsResults) {
  Tools1::ChartOn = true;
  VarList.AddRow({"Age", "1", "2"});
  DVList.AddRow({"Age", "1"});
  ExploreDVList.AddRow("Age");
  Stats1::DCY = 1;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  HelpMsg.SetVisible(false);
  int resets = 0;
  Routines.ExploreReset = [&] { ++resets; };
  TabPanel1.SetValue(Explore);
  Toolbar21_Action("NewButton");
  EXPECT_EQ(resets, 0);
  EXPECT_TRUE(HelpMsg.Visible());
  EXPECT_EQ(DVList.ListCount(), 0);
  EXPECT_EQ(ExploreDVList.ListCount(), 0);
  EXPECT_EQ(VarList.Cell(0, 2), "");
  EXPECT_EQ(VarList.RowPicture(0), "Data16");
  EXPECT_EQ(CtlOp1.Text(), "None");
  EXPECT_EQ(Stats1::DCZOp, Cases::ControlOp::Empty);
  EXPECT_EQ(Stats1::DCY, 0);
  Tools1::ChartOn = false;
  Toolbar21_Action("NewButton");
  EXPECT_EQ(resets, 1);
}

TEST_F(MainWindowTest, OutputLogClipboardCommands) {
  TabPanel1.SetValue(MainWindow::OutputLog);
  Output.SetText("alpha beta");
  Output.SetSelection(0, 5);
  Toolbar21_Action("CopyButton");
  EXPECT_EQ(clip->text, "alpha");
  EXPECT_TRUE(itemEnabled[6]);
  // The selection from the copy is still in place, so Cut removes "alpha" and leaves the space
  // before "beta".
  Toolbar21_Action("CutButton");
  EXPECT_EQ(Output.Text(), " beta");
  clip->text = "gamma";
  // Length 0 at position 5 is a caret at the end of the five characters " beta", so the paste is
  // appended.
  Output.SetSelection(5, 0);
  Toolbar21_Action("PasteButton");  // no log entries: the text stays only in Output
  EXPECT_EQ(Output.Text(), " betagamma");
  // Cut elsewhere cuts nothing but enables Copy.
  itemEnabled.clear();
  TabPanel1.SetValue(TablesPage);
  Toolbar21_Action("CutButton");
  EXPECT_TRUE(itemEnabled[6]);
  EXPECT_EQ(clip->text, "gamma");
}

TEST_F(MainWindowTest, StatusStripPaintingAndCounts) {
  ui::RecordingGraphics g(110, 26);
  SumStatCtl_Paint(g);
  // ASSERT rather than EXPECT, because the next lines read calls[0] and an empty list would be
  // read out of bounds.
  ASSERT_EQ(g.calls.size(), 1u);
  EXPECT_EQ(g.calls[0].op, "fillroundrect");
  // The shape is centred in the 110-pixel strip: 42 + 26 + 42 = 110.
  EXPECT_EQ(g.calls[0].args, (std::vector<double>{42, 1, 26, 23, 10, 10}));
  EXPECT_EQ(g.calls[0].color, ui::RGB(70, 120, 255));
  ui::RecordingGraphics light(946, 31);
  Canvas1_Paint(light);
  EXPECT_TRUE(light.calls.empty());
  ui::ForceDarkMode(true);
  ui::RecordingGraphics dark(946, 31);
  Canvas1_Paint(dark);
  ASSERT_EQ(dark.calls.size(), 1u);
  EXPECT_EQ(dark.calls[0].op, "clear");
  // Seven digits show both thousands separators; the 12 variables below show that small counts get
  // none.
  Stats1::Count1 = 1234567;
  Stats1::Vars = 12;
  ShowCounts();
  EXPECT_EQ(Status2.Text(), "1,234,567 Records");
  EXPECT_EQ(Status3.Text(), "12 Variables");
}
