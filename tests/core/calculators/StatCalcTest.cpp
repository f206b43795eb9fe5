/*
 * Tests the calculator page as a whole: dispatch by index, refusals, the history of runs, cell
 * entry rules and the critical values of z and t. Most tests install a small lambda as the
 * calculator, set SumIndex, call SumCalc and then read the status line, the grid and SumStatArray.
 * The page's controls and the calculator state are global, so the fixture resets the page before
 * each test and removes the installed calculators after it. The t table tests work on TCVArray and
 * the resource folder instead, and put the folder back themselves.
 */
#include <gtest/gtest.h>

#include "CalcTestSupport.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/Resources.h"
#include "calculators/StatCalc1.h"
#include "charts/kit/Charts.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "ui/Services.h"

using namespace MainWindow;
using StatCalc1::TTable;

namespace {

class StatCalcTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before the recorder is moved into the ui service, which owns it from
  // then on. Tests read the shown messages through that pointer.
  void SetUp() override {
    calctest::ResetCalculatorPage();
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
  }
  // Installed lambdas capture locals of the test by reference, so they must be gone before another
  // test could run them.
  void TearDown() override {
    StatCalc1::UninstallAll();
    Stats1::ProcEnd = false;
    Stats1::SetDecimalSep(".");
  }
  // A grid of rows x cols empty cells.
  static void Grid(int rows, int cols) {
    SumGrid.DeleteAllRows();
    SumGrid.SetColumnCount(cols);
    for (int r = 0; r < rows; ++r) SumGrid.AddRow(std::vector<std::string>(static_cast<std::size_t>(cols)));
  }
  // Not owned here; valid only while the recorder from SetUp stays installed.
  ui::RecordingNotices* notices = nullptr;
};

}  // namespace

TEST_F(StatCalcTest, StartValuesBeforeTheWindowOpens) {
  StatCalc1::ResetProperties();
  EXPECT_EQ(StatCalc1::SumIndex, 0);
  EXPECT_EQ(StatCalc1::GridMax, 0);
  EXPECT_FALSE(StatCalc1::SumStatError);
  EXPECT_FALSE(StatCalc1::DEnable);
  // The three levels are history slot, field and record. Across the tests below, field 0 is the
  // grid text, 1 the result, 2 the confidence bar and 3 the count, kept as text in record 0.
  for (const auto& slot : StatCalc1::SumStatArray)
    for (const auto& field : slot)
      for (const auto& rec : field) EXPECT_TRUE(rec.empty());
}

TEST_F(StatCalcTest, TheDispatcherRunsTheRoutineOfTheIndexAndWritesTheStatusLine) {
  Grid(6, 4);
  int ran = -1;
  // Index 21 is left out because it runs a decision tool chosen by ToolIndex. The checks inside
  // the lambda see the state during the run: ProcEnd is set and the old error flag is already
  // cleared.
  for (int i = 0; i <= 20; ++i)
    StatCalc1::Install(i, [i, &ran] {
      ran = i;
      EXPECT_TRUE(Stats1::ProcEnd);
      EXPECT_FALSE(StatCalc1::SumStatError);
    });
  struct Case {
    int index;
    const char* status;
  } cases[] = {{16, "Ready- Click on chart to edit, save, or print."},
               {20, "Ready- Results are displayed in the Data Spreadsheet."},
               {5, "Ready- Results are available in the Output Log."},
               {0, "Ready- Results are available in the Output Log."}};
  for (const auto& c : cases) {
    StatCalc1::SumIndex = c.index;
    StatCalc1::SumStatError = true;  // left from an earlier run: cleared before this one
    // The argument 99 does not choose the routine; SumIndex does, as the value of ran shows.
    StatCalc1::SumCalc(99);
    EXPECT_EQ(ran, c.index);
    EXPECT_EQ(Status1.Text(), c.status);
    EXPECT_FALSE(Stats1::ProcEnd);
    // No index occurs twice in the cases, so each slot holds exactly one record.
    EXPECT_EQ(StatCalc1::SlotCount(c.index), 1) << c.index;
  }
  // An index with nothing installed, or outside the table, still stores and reports.
  StatCalc1::SumIndex = 40;
  StatCalc1::SumCalc(40);
  EXPECT_EQ(Status1.Text(), "Ready- Results are available in the Output Log.");
}

TEST_F(StatCalcTest, ARefusedRunIsReportedAndNotStored) {
  Grid(6, 4);
  // Refuse both shows the message and marks the run as failed, and SumCalc then skips the history
  // step, so the slot count and the counter stay at 0.
  StatCalc1::Install(8, [] { StatCalc1::Refuse("You need more than one observation."); });
  StatCalc1::SumIndex = 8;
  CalcCounter.SetText("0");
  StatCalc1::SumCalc(8);
  EXPECT_EQ(Status1.Text(), "Procedure aborted due to lack of complete data.");
  EXPECT_TRUE(Stats1::Error1);
  EXPECT_EQ(StatCalc1::SlotCount(8), 0);
  EXPECT_EQ(CalcCounter.Text(), "0");
  // Must hold before shown[0] is read.
  ASSERT_EQ(notices->shown.size(), 1u);
  EXPECT_EQ(notices->shown[0].text, "You need more than one observation.");
}

TEST_F(StatCalcTest, ACalculatorThatThrowsLeavesTheRunFlagAsItWas) {
  // The exception passes through SumCalc to the caller, but ProcEnd is still put back and no
  // record is stored.
  StatCalc1::Install(3, [] { throw std::runtime_error("broken"); });
  StatCalc1::SumIndex = 3;
  Stats1::ProcEnd = false;
  EXPECT_THROW(StatCalc1::SumCalc(3), std::runtime_error);
  EXPECT_FALSE(Stats1::ProcEnd);
  EXPECT_EQ(StatCalc1::SlotCount(3), 0);
}

TEST_F(StatCalcTest, DecisionToolsRunByToolIndexWithTheReportTextEmptied) {
  Grid(6, 4);
  // A marker that tells "never ran" from "ran with empty text"; the tool overwrites it with
  // whatever ToolOut holds at that moment.
  std::string seen = "unset";
  StatCalc1::InstallTool(3, [&] { seen = MgtSciTools::ToolOut; });
  StatCalc1::SumIndex = 21;
  // For calculator 21 the radio button picks the history slot: the first button gives 31, so the
  // fourth gives 34. ToolIndex separately picks the tool that runs.
  EpiButton4.SetValue(true);
  MgtSciTools::ToolIndex = 3;
  MgtSciTools::ToolOut = "old table";
  StatCalc1::SumCalc(21);
  EXPECT_EQ(seen, "");
  EXPECT_EQ(StatCalc1::SlotCount(34), 1);  // decision table's own history slot
  seen = "unset";
  MgtSciTools::ToolIndex = 7;  // no such tool: nothing runs, the history step still follows
  StatCalc1::SumCalc(21);
  EXPECT_EQ(seen, "unset");
  EXPECT_EQ(StatCalc1::SlotCount(34), 2);
}

TEST_F(StatCalcTest, HistoryKeepsTenRecordsThenReplacesTheLastAfterAnAlert) {
  Grid(4, 3);
  int run = 0;
  // The result text and the p both carry the run number, so a recalled record shows which run it
  // came from.
  StatCalc1::Install(5, [&] {
    ++run;
    StatCalc1::ShowResult("result " + std::to_string(run));
    StatCalc1::SetChartP(run / 100.0);
  });
  StatCalc1::SumIndex = 5;
  // Runs 1 to 10 fill the records; run 11 finds the slot full, raises the alert and overwrites
  // record 10. The result of run 10 is lost, while record 9 is untouched.
  for (int i = 1; i <= 11; ++i) {
    SumGrid.SetCell(2, 1, std::to_string(i));
    StatCalc1::SumCalc(5);
  }
  EXPECT_EQ(StatCalc1::SumStatArray[5][3][0], "10");
  EXPECT_EQ(CalcCounter.Text(), "10");
  ASSERT_EQ(notices->shown.size(), 1u);
  EXPECT_EQ(notices->shown[0].text,
            "The historical record for this SumStat procedure has reached the maximum of 10. Click New to reset. "
            "This does not affect other procedures.");
  EXPECT_EQ(StatCalc1::SumStatArray[5][1][10], "result 11");
  EXPECT_EQ(StatCalc1::SumStatArray[5][1][9], "result 9");
  // One line per grid row, with a tab after each cell and column 0 left out: three columns give
  // two tabs. The 1 written to row 2, column 1 opens the third line.
  EXPECT_EQ(StatCalc1::SumStatArray[5][0][1], "\t\t\n\t\t\n1\t\t\n\t\t\n");

  // Step back to record 1 and forward again: no wrap-around at either end.
  CalcCounter.SetText("2");
  StatCalc1::ButtonL_Action();
  EXPECT_EQ(CalcCounter.Text(), "1");
  EXPECT_EQ(SumGrid.Cell(2, 1), "1");
  EXPECT_EQ(SumOut2.Text(), "result 1");
  // The chart's p comes back with the record: run 1 stored 1 / 100.
  EXPECT_DOUBLE_EQ(Charts::ChartP, 0.01);
  StatCalc1::ButtonL_Action();
  EXPECT_EQ(CalcCounter.Text(), "1");
  CalcCounter.SetText("10");
  StatCalc1::ButtonR_Action();
  EXPECT_EQ(CalcCounter.Text(), "10");
  // Record 10 holds the grid of run 11, which replaced that of run 10.
  EXPECT_EQ(SumGrid.Cell(2, 1), "11");

  // Emptying the slot's count: the pointer shows 0, the arrows change nothing, the next run is record 1.
  StatCalc1::ClearSlotCount();
  StatCalc1::SumStatCounterReset();
  EXPECT_EQ(CalcCounter.Text(), "0");
  // A mark that would be overwritten if the arrow recalled one of the old records.
  SumGrid.SetCell(2, 1, "x");
  StatCalc1::ButtonR_Action();
  EXPECT_EQ(SumGrid.Cell(2, 1), "x");
  StatCalc1::SumCalc(5);
  EXPECT_EQ(CalcCounter.Text(), "1");
}

// The bar's value: 0 is an empty bar, never a p of 1 beside a report of a tiny p.
TEST_F(StatCalcTest, APThatCouldNotBeComputedLeavesTheBarEmpty) {
  // Finite values are held between 0.0001 and 1. Values that are not finite have to be caught
  // before that, since infinity would otherwise be cut to 1 and minus infinity raised to 0.0001.
  const struct {
    double p, bar;
  } cases[] = {{0.03, 0.03}, {1e-9, 0.0001}, {0, 0.0001}, {1.5, 1}, {NAN, 0}, {INFINITY, 0}, {-INFINITY, 0}};
  for (const auto& c : cases) {
    StatCalc1::SetChartP(c.p);
    EXPECT_EQ(Charts::ChartP, c.bar) << c.p;
  }
}

TEST_F(StatCalcTest, HistoryRestoresCellsAndCheckMarksButNotLabels) {
  Grid(4, 4);
  // Row 0 is the heading row, so labels and check boxes start at row 1.
  for (int r = 1; r < 4; ++r) {
    SumGrid.SetCell(r, 0, "label");
    SumGrid.SetCellCheckBox(r, 0, true);
    SumGrid.SetCellCheck(r, 0, true);
  }
  SumGrid.SetCell(0, 1, "Group");
  // An empty calculator is enough, because the history step of SumCalc is what is tested.
  StatCalc1::Install(4, [] {});
  StatCalc1::SumIndex = 4;
  SumGrid.SetCell(1, 2, "10");
  // The record is stored with the marks on, off, on for rows 1 to 3. Rows 2 and 3 are then
  // flipped, so restoring has to both set and clear a mark.
  SumGrid.SetCellCheck(2, 0, false);
  StatCalc1::SumCalc(4);
  // Change everything, then recall record 1.
  SumGrid.SetCell(0, 1, "Heading kept");
  SumGrid.SetCell(1, 0, "row label kept");
  SumGrid.SetCell(1, 2, "99");
  SumGrid.SetCellCheck(2, 0, true);
  SumGrid.SetCellCheck(3, 0, false);
  // Reads the record the counter points to, which is 1 after the single run above.
  StatCalc1::SumStatRecover();
  EXPECT_EQ(SumGrid.Cell(0, 1), "Heading kept");
  EXPECT_EQ(SumGrid.Cell(1, 0), "row label kept");
  EXPECT_EQ(SumGrid.Cell(1, 2), "10");
  EXPECT_TRUE(SumGrid.CellCheck(1, 0));
  EXPECT_FALSE(SumGrid.CellCheck(2, 0));
  EXPECT_TRUE(SumGrid.CellCheck(3, 0));
}

TEST_F(StatCalcTest, OptionCalculatorsKeepOneSlotPerOption) {
  Grid(8, 4);
  StatCalc1::Install(17, [] {});
  StatCalc1::SumIndex = 17;
  // Calculator 17 has slots from 22 on, one per button, so the third button gives 22 + 2 = 24.
  EpiButton3.SetValue(true);
  StatCalc1::SumCalc(17);
  EXPECT_EQ(StatCalc1::SumProc, 24);
  EXPECT_EQ(StatCalc1::SlotCount(24), 1);
  EpiButton1.SetValue(true);
  // Changing the button alone is not enough; this call works out the slot again and shows its
  // count, 0 for the unused slot 22.
  StatCalc1::SumStatCounterReset();
  EXPECT_EQ(StatCalc1::SumProc, 22);
  EXPECT_EQ(CalcCounter.Text(), "0");
  // Calculator 19 with its fourth button gives 30 and calculator 21 with its first gives 31. With
  // no button on, 19 falls back to the second argument, 7. Calculators 0, 16 and 18 use their own
  // index, and 18 does so even with a button on.
  struct Case {
    double index;
    int button;  // 0-based, -1 none
    int slot;
  } cases[] = {{0, -1, 0}, {16, -1, 16}, {19, 3, 30}, {21, 0, 31}, {19, -1, 7}, {18, 2, 18}};
  for (const auto& c : cases) {
    // Switches off what the previous case left on, so the cases with -1 really have no button
    // chosen.
    for (auto* b : {&EpiButton1, &EpiButton2, &EpiButton3, &EpiButton4, &EpiButton5}) b->UserSetValue(false);
    ui::RadioButton* bs[] = {&EpiButton1, &EpiButton2, &EpiButton3, &EpiButton4, &EpiButton5};
    if (c.button >= 0) bs[c.button]->SetValue(true);
    EXPECT_EQ(StatCalc1::HistorySlot(c.index, 7), c.slot) << c.index;
  }
}

TEST_F(StatCalcTest, ConfidenceIntervalSlotsKeepTheBarValues) {
  Grid(5, 3);
  StatCalc1::Install(2, [] { StatCalc1::SetConfidenceBar("50.0000", "95", "45.1", "54.9"); });
  StatCalc1::SumIndex = 2;
  StatCalc1::SumCalc(2);
  // Each of the four values ends in a tab, so splitting the record on recall gives five pieces,
  // the last one empty. That is why the size below is 5.
  EXPECT_EQ(StatCalc1::SumStatArray[2][2][1], "50.0000\t95\t45.1\t54.9\t");
  // Emptied so that the values checked next can only come from the record.
  Charts::ChartArray1.clear();
  StatCalc1::SumStatRecover();
  ASSERT_EQ(Charts::ChartArray1.size(), 5u);
  EXPECT_EQ(Charts::ChartArray1[2], "45.1");
  EXPECT_EQ(Charts::ChartArray1[4], "");
}

TEST_F(StatCalcTest, ABigGridTextHasOneTabEndedLinePerRow) {
  Grid(202, 9);
  const std::string text = StatCalc1::GridText();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 202);
  // Nine columns give eight tabs per line because column 0, the labels, is not stored.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 202 * 8);
}

// Each case sets the calculator, DEnable and the option button, then asks about one cell. The
// button matters for calculator 19: the third opens (5,3) and (6,2) but not (7,2), while the
// fourth opens (7,2) but not (5,3).
TEST_F(StatCalcTest, EntryRulesOfTheCalculators) {
  struct Case {
    double index;
    bool dEnable;
    int button;  // EpiButton (0-based) on for calculator 19, -1 none
    int row, col;
    bool typing;
  } cases[] = {
      {1, false, -1, 2, 1, true},    {1, false, -1, 3, 1, true},    {1, false, -1, 4, 1, true},
      {1, false, -1, 1, 1, false},   {1, false, -1, 5, 1, false},   {1, false, -1, 2, 2, false},
      {1, false, -1, 0, 1, false},   {20, true, -1, 0, 1, true},    {20, true, -1, 0, 2, true},
      {20, true, -1, 0, 3, false},   {0, true, -1, 0, 2, false},    {0, true, -1, 200, 3, true},
      {0, true, -1, 1, 4, false},    {5, false, -1, 2, 1, true},    {5, false, -1, 9, 1, false},
      {5, false, -1, 2, 8, false},   {19, false, 3, 7, 2, true},    {19, false, 3, 5, 3, false},
      {19, false, 2, 5, 3, true},    {19, false, 2, 6, 2, true},    {19, false, 2, 7, 2, false},
      {19, false, 0, 5, 1, true},    {20, true, -1, 2, 9, true},    {20, true, -1, 5, 3, false},
      {20, true, -1, 150, 2, true},  {21, false, -1, 7, 11, true},  {21, false, -1, 0, 3, false},
      {21, false, -1, 7, 0, false},  {15, false, -1, 4, 2, true},   {15, false, -1, 3, 2, false},
      {10, false, -1, 5, 6, true},   {10, false, -1, 5, 7, false},
  };
  for (const auto& c : cases) {
    StatCalc1::SumIndex = c.index;
    StatCalc1::DEnable = c.dEnable;
    ui::RadioButton* bs[] = {&EpiButton1, &EpiButton2, &EpiButton3, &EpiButton4, &EpiButton5};
    for (auto* b : bs) b->UserSetValue(false);
    if (c.button >= 0) bs[c.button]->SetValue(true);
    // SelectCell returns true when typing is refused, hence the negation. It takes the column
    // first and the row second, the reverse of the case table.
    EXPECT_EQ(StatCalc1::SelectCell(c.col, c.row), !c.typing)
        << "calculator " << c.index << " cell (" << c.row << "," << c.col << ")";
  }
}

TEST_F(StatCalcTest, RowBordersDrawUnderTheNamedColumnsOnly) {
  Grid(3, 8);
  // The last column is included: columns 0 to 5 get the line, 6 and 7 do not.
  StatCalc1::CellBorder1(1, 5);
  for (int c = 0; c < 8; ++c)
    EXPECT_EQ(SumGrid.CellBorderBottom(1, c), c <= 5 ? ui::Border::ThinSolid : ui::Border::Default) << c;
  StatCalc1::CellBorder2(2, 2, 1);
  for (int c = 0; c < 8; ++c) EXPECT_EQ(SumGrid.CellBorderBottom(2, c), ui::Border::Default);
}

TEST_F(StatCalcTest, ZCriticalValueIsTheNormalQuantileForEveryAlpha) {
  // Alpha is two-sided, so the quantile is taken at 1 - alpha / 2: .05 leads to .975 and 1.959964.
  struct Case {
    double alpha, z;
  } cases[] = {
      {0.05, 1.959963985},  // R: qnorm(.975)
      {0.30, 1.036433389},  // R: qnorm(1 - .30/2)
      {0.10, 1.644853627},  // R: qnorm(.95)
      {0.20, 1.281551566},  // R: qnorm(.9)
      {0.001, 3.290526731}  // R: qnorm(1 - .001/2)
  };
  for (const auto& c : cases) EXPECT_NEAR(StatCalc1::ZCV(c.alpha), c.z, 1e-8) << c.alpha;
  // An alpha above 1 gives 0 rather than the negative quantile at 1 - .75 = .25.
  EXPECT_EQ(StatCalc1::ZCV(1.5), 0);
  // The true quantile for alpha 0 is infinite; a finite number has to come back here, and for NaN
  // as well.
  EXPECT_TRUE(std::isfinite(StatCalc1::ZCV(0)));
  EXPECT_TRUE(std::isfinite(StatCalc1::ZCV(std::nan(""))));
}

TEST_F(StatCalcTest, TCriticalValuesFromTheTableAndBeyondIt) {
  TTable table{};
  // The table is built in memory and assigned to TCVArray, so these lookups need no resource file.
  ASSERT_TRUE(StatCalc1::ParseTTable(StatCalc1::MakeTTableText(), '.', table));
  StatCalc1::TCVArray = table;
  struct Case {
    double alpha, df, t;
  } cases[] = {
      {0.05, 119, 1.980100},  // R: qt(.975, 119)
      {0.05, 500, 1.964720},  // R: qt(.975, 500)
      {0.05, 10, 2.228139},   // R: qt(.975, 10)
      {0.14, 20, 1.536852},   // R: qt(1 - .07, 20)
      {0.20, 1, 3.077684},    // R: qt(.9, 1)
      {0.01, 200, 2.600634},  // R: qt(.995, 200)
      {0.05, 9.5, 2.262157},  // R: qt(.975, 9): the row of the whole df
  };
  for (const auto& c : cases) EXPECT_NEAR(StatCalc1::TCVStatCalc(c.alpha, c.df), c.t, 1e-6) << c.alpha << " " << c.df;
  // Above 200 df the quantile itself, not the 200-df row.
  EXPECT_NEAR(StatCalc1::TCVStatCalc(0.05, 500), 1.964719837, 1e-8);  // R: qt(.975, 500)
}

TEST_F(StatCalcTest, TheTTableReadsTheSameWithADecimalCommaAndRefusesDamage) {
  const std::string text = StatCalc1::MakeTTableText();
  TTable a{}, b{};
  ASSERT_TRUE(StatCalc1::ParseTTable(text, '.', a));
  // The table text keeps its decimal points whatever separator is in force, so the parser has to
  // convert them for a comma.
  ASSERT_TRUE(StatCalc1::ParseTTable(text, ',', b));
  EXPECT_EQ(a, b);
  EXPECT_NEAR(a[1][1], 3.077684, 1e-6);  // R: qt(.9, 1)
  // Each text is damaged in one way: cut in half, empty, a letter in place of a digit, or an
  // infinite value. The replacements work on copies, so text stays whole for the next row.
  struct Damage {
    const char* name;
    std::string text;
  } damaged[] = {
      {"short", text.substr(0, text.size() / 2)},
      {"empty", ""},
      {"text value", std::string(text).replace(text.find("\t", 10) + 1, 1, "z")},
      {"infinite", std::string(text).replace(text.find("\t") + 1, 8, "inf\t\t\t\t\t")},
  };
  for (const auto& d : damaged) {
    TTable t{};
    EXPECT_FALSE(StatCalc1::ParseTTable(d.text, '.', t)) << d.name;
    // A refused parse must not leave infinite or NaN values in the table it was given.
    for (const auto& row : t)
      for (double v : row) EXPECT_TRUE(std::isfinite(v)) << d.name;
  }
}

TEST_F(StatCalcTest, AMissingTTableGivesOneMessageThenComputedValues) {
  Resources::ResetProperties();
  Resources::SetFolder("/nonexistent-quilmet-folder");
  // Loading fails without a message; the notice waits for the first lookup that needs the table.
  EXPECT_FALSE(StatCalc1::TCVConfig());
  EXPECT_TRUE(notices->shown.empty());  // nothing at start-up
  EXPECT_NEAR(StatCalc1::TCVStatCalc(0.05, 119), 1.980100, 1e-6);  // R: qt(.975, 119)
  EXPECT_NEAR(StatCalc1::TCVStatCalc(0.10, 20), 1.724718, 1e-6);   // R: qt(.95, 20)
  // Two lookups were made, both computed, and only one message was shown.
  EXPECT_EQ(notices->shown.size(), 1u);
  Resources::ResetProperties();
}

TEST_F(StatCalcTest, TheShippedTTableIsTheProgramsQuantile) {
  Resources::ResetProperties();
  Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
  ASSERT_TRUE(StatCalc1::TCVConfig());
  TTable made{};
  ASSERT_TRUE(StatCalc1::ParseTTable(StatCalc1::MakeTTableText(), '.', made));
  // Exact comparison of the whole table: if the quantile code or the table's text format changes a
  // value, the resource file has to be made again.
  EXPECT_EQ(StatCalc1::TCVArray, made);
  // The row is the df and the column the two-sided alpha: column 16 is .05, while column 1 is .20.
  EXPECT_NEAR(StatCalc1::TCVArray[119][16], 1.980100, 1e-6);  // R: qt(.975, 119)
  EXPECT_TRUE(notices->shown.empty());
  Resources::ResetProperties();
}
