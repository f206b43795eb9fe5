// The calculators from counts run by the dispatcher on the page's grid: what each run
// shows (status line, short result, significance bar, log entry, grid cells, the chart's
// data, the new data set) and that a refused run changes nothing but the message.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "calculators/CountCalcRoutines.h"
#include "calculators/StatCalc1.h"
#include "charts/kit/Charts.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/controller/WindowLinks.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/DataGrid.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

// Everything the tests touch (grid, status line, log, chart arrays, data set) is global state
// shared between tests, so this fixture rebuilds it for each one. Tests can then assert absolute
// values, such as a log count of 1 or a slot count of 0, without depending on the order they run
// in.
class CountCalcRoutines : public ::testing::Test {
 protected:
  // The module resets come first and the links, calculators and grid are set up on top of them.
  // UninstallAll precedes InstallCountCalculators so that the dispatcher starts with the count
  // calculators alone, and the decimal separator is fixed to a point because the expected texts
  // contain formatted numbers.
  void SetUp() override {
    ResetAllModules();
    Tools1::ResetProperties();
    Stats1::ResetProperties();
    Stats1::ResetOutputProperties();
    Routines = {};
    MainWindow::ResetProperties();
    DataPage::ResetProperties();
    OutputLog::ResetLinks();
    MainWindow::InstallWindowLinks();
    StatCalc1::UninstallAll();
    StatCalc1::InstallCountCalculators();
    StatCalc1::GridMax = 202;
    Stats1::SetDecimalSep(".");
    // The raw pointer is taken before the move because ownership passes to InstallNotices. The
    // fixture only observes the object, to queue answers and read what was shown.
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
    SumGrid.DeleteAllRows();
    SumGrid.SetColumnCount(13);
    // The inclusive bound gives 201 blank rows of 13 cells, so rows 1 to 200 can be addressed by
    // their own number. Row 0 exists but is left blank by these tests.
    for (int r = 0; r <= 200; ++r) SumGrid.AddRow(std::vector<std::string>(13));
  }
  // ProcEnd is cleared here so that a run which left it set cannot influence a later test.
  void TearDown() override {
    StatCalc1::UninstallAll();
    OutputLog::ResetLinks();
    Stats1::ProcEnd = false;
  }
  // SumIndex is set along with the argument, so the page's current calculator and the one
  // dispatched agree, as they must when code under SumCalc reads the global.
  static void Run(int index) {
    StatCalc1::SumIndex = index;
    StatCalc1::SumCalc(index);
  }
  // Writes from firstCol rightwards and touches only the cells listed; anything else in the row
  // keeps its earlier content. The default of 1 leaves column 0 to the check boxes.
  static void Put(int row, const std::vector<std::string>& cells, int firstCol = 1) {
    for (std::size_t k = 0; k < cells.size(); ++k) SumGrid.SetCell(row, firstCol + static_cast<int>(k), cells[k]);
  }
  ui::RecordingNotices* notices = nullptr;
};

// These two texts cover most runs, but the epidemic curve and the counts-into-cases run report
// success with wording of their own, which their tests spell out.
const char* const kDone = "Ready- Results are available in the Output Log.";
const char* const kAborted = "Procedure aborted due to lack of complete data.";

}  // namespace

// The 3 by 3 table has its column names in row 2 and its row names in column 1. With row totals
// 34, 51 and 22 and column totals 27, 56 and 24 of 107, the squared deviations over expected
// counts add up to 12.293 on (3-1)(3-1) = 4 degrees of freedom.
TEST_F(CountCalcRoutines, IndependenceRunShowsEveryResultAndRefusalShowsOnlyItsMessage) {
  Put(2, {"Children", "Canada", "USA", "France"});
  Put(3, {"1 child", "6", "20", "8"});
  Put(4, {"2 child", "15", "30", "6"});
  Put(5, {"3+", "6", "6", "10"});
  Run(5);
  EXPECT_EQ(Status1.Text(), kDone);
  EXPECT_NEAR(Charts::ChartP, 0.0153000126958, 1e-12);  // R: chisq.test
  // Comparing from "Pearson" to the end of the text also requires that line to be the last one of
  // the short result.
  EXPECT_EQ(SumOut2.Text().substr(SumOut2.Text().find("Pearson")), "Pearson              12.293       4      0.015\n");
  ASSERT_EQ(Stats1::LogListCount, 1);
  EXPECT_EQ(Stats1::LogArray[0], Stats1::Out1);
  EXPECT_EQ(Stats1::Out1.substr(0, 16), "Crosstabulation\n");
  EXPECT_EQ(Output.Text(), Stats1::Out1);
  EXPECT_EQ(LogList.Cell(0, 0), "Chi-Square");
  EXPECT_EQ(StatCalc1::SlotCount(5), 1);
  EXPECT_TRUE(notices->shown.empty());

  // A count that is no number: the message, and the page as it was.
  const std::string shortBefore = SumOut2.Text();
  // The cell gets a digit 3 followed by a capital letter O. Row 4 is "2 child" and column 3 is
  // "USA", which is where the message takes its two names from.
  SumGrid.SetCell(4, 3, "3O");
  Run(5);
  EXPECT_EQ(Status1.Text(), kAborted);
  // ASSERT rather than EXPECT, because the next lines index the first notice and must not run on
  // an empty list.
  ASSERT_EQ(notices->shown.size(), 1u);
  EXPECT_EQ(notices->shown[0].title, "SumStats");
  EXPECT_EQ(notices->shown[0].text, "The count of \"2 child\" by \"USA\" is not a number.");
  EXPECT_EQ(SumOut2.Text(), shortBefore);
  EXPECT_EQ(Stats1::LogListCount, 1);
  EXPECT_EQ(StatCalc1::SlotCount(5), 1);
  EXPECT_NEAR(Charts::ChartP, 0.0153000126958, 1e-12);
}

// The five counts add up to 235, so 47 is expected in each group. The deviations 3, -9, -9, -5 and
// 20 give 596 / 47 = 12.6809, and Friday's residual is 20 / sqrt(47) = 2.92.
TEST_F(CountCalcRoutines, GoodnessOfFitWritesResidualsAndResultsIntoTheGrid) {
  const char* const rows[5][3] = {{"Mon Errors", "50", "47"}, {"Tue Errors", "38", "47"}, {"Wed Errors", "38", "47"},
                                  {"Thu Errors", "42", "47"}, {"Fri Errors", "67", "47"}};
  // All 200 rows are ticked and labelled with their row number; the loop below then replaces the
  // first five labels. Rows 6 to 200 therefore have a label but no counts, and must not enter the
  // statistic.
  for (int r = 1; r <= 200; ++r) {
    SumGrid.SetCellCheckBox(r, 0, true);
    SumGrid.SetCellCheck(r, 0, true);
    SumGrid.SetCell(r, 1, std::to_string(r));
  }
  for (int r = 0; r < 5; ++r) Put(r + 1, {rows[r][0], rows[r][1], rows[r][2]});
  SumGrid.SetCell(9, 4, "9.99");  // an old residual
  // An unticked row is reported by its label, which is why the log entry must list "7" under the
  // excluded groups.
  SumGrid.SetCellCheck(7, 0, false);
  Run(4);
  EXPECT_EQ(Status1.Text(), kDone);
  EXPECT_EQ(SumGrid.Cell(5, 4), "2.92");
  // Row 9 has no counts, so the run writes no residual there; the old one must still be cleared or
  // it would look like a current result.
  EXPECT_EQ(SumGrid.Cell(9, 4), "");
  EXPECT_EQ(SumGrid.Cell(7, 7), "12.6809");
  EXPECT_EQ(SumGrid.Cell(8, 7), ".0129");
  EXPECT_NEAR(Charts::ChartP, 0.0129452194091, 1e-12);  // R: chisq.test(x, p = rep(.2, 5))
  EXPECT_NE(Stats1::Out1.find("Groups Excluded From Analysis\n-----------------------------\n7\n"), std::string::npos);
  EXPECT_EQ(LogList.Cell(0, 0), "Goodness of Fit");
}

// With a blank cell the refusal goes to the log as an entry titled "Accuracy - Error" and shows no
// notice, unlike the chi-square run. It fills no totals and leaves the slot count at 0.
TEST_F(CountCalcRoutines, AccuracyRefusalIsAnErrorEntryAndAnUndefinedRatioStillCompletes) {
  Put(4, {"20", "5"});
  Put(5, {"3", ""});
  Run(15);
  EXPECT_EQ(Status1.Text(), kAborted);
  ASSERT_EQ(LogList.ListCount(), 1);
  EXPECT_EQ(LogList.Cell(0, 0), "Accuracy - Error");
  EXPECT_NE(Stats1::LogArray[0].find("All cells must have a value entered."), std::string::npos);
  EXPECT_TRUE(notices->shown.empty());
  EXPECT_EQ(SumGrid.Cell(6, 3), "");
  EXPECT_EQ(StatCalc1::SlotCount(15), 0);

  // Row 5 becomes 0 and 25, a false positive rate of 0 / 25. The positive likelihood ratio is then
  // 0.8 / 0, which is printed as "unk" while the rest of the run completes, with one notice shown.
  SumGrid.SetCell(5, 1, "0");
  SumGrid.SetCell(5, 2, "25");
  Run(15);
  EXPECT_EQ(Status1.Text(), kDone);
  // The entry sits in row 1 because the earlier error entry still occupies row 0.
  EXPECT_EQ(LogList.Cell(1, 0), "Accuracy");
  EXPECT_EQ(SumGrid.Cell(6, 3), "50");
  EXPECT_EQ(StatCalc1::TOut, SumOut2.Text());
  EXPECT_NE(SumOut2.Text().find("Positive Likelihood Ratio   unk\n"), std::string::npos);
  ASSERT_EQ(notices->shown.size(), 1u);
  EXPECT_EQ(StatCalc1::SlotCount(15), 1);
}

// Grid rows 1, 2 and 5 are packed into chart rows 0 to 2, skipping the blank rows between them. A
// day without a count is kept with an empty count. The axis label and the title travel in column 3
// of chart rows 0 and 1.
TEST_F(CountCalcRoutines, EpidemicCurveFillsTheChartData) {
  Put(1, {"1", "1"});
  Put(2, {"2", ""});
  Put(5, {"5", "2"});
  SumGrid.SetCell(2, 5, "Day of Symptom Onset");
  SumGrid.SetCell(3, 5, "Timeline of Disease Transmission");
  Run(16);
  EXPECT_EQ(Status1.Text(), "Ready- Click on chart to edit, save, or print.");
  ASSERT_EQ(Chart11::CArray5.Bound1(), 2);
  EXPECT_EQ(std::get<std::string>(Chart11::CArray5(2, 0)), "5");
  EXPECT_EQ(std::get<std::string>(Chart11::CArray5(1, 1)), "");
  EXPECT_EQ(std::get<std::string>(Chart11::CArray5(0, 3)), "Day of Symptom Onset");
  EXPECT_EQ(std::get<std::string>(Chart11::CArray5(1, 3)), "Timeline of Disease Transmission");
  EXPECT_EQ(Chart11::ChartTitle, "Timeline of Disease Transmission");
  EXPECT_EQ(Stats1::LogListCount, 0);

  // Only row 1 still has a day, so the run is refused, and the chart array keeps the three rows of
  // the previous run.
  SumGrid.SetCell(2, 1, "");
  SumGrid.SetCell(5, 1, "");
  Run(16);
  EXPECT_EQ(Status1.Text(), kAborted);
  EXPECT_EQ(Chart11::CArray5.Bound1(), 2);
}

// The second option selects relative risk. The cells add up to 6595, and the risks 50 / 3302 and
// 73 / 3293 differ by 0.007026, whose reciprocal rounds to 142.
TEST_F(CountCalcRoutines, RiskTablesWriteTheirTotalsAndStandardisationItsRates) {
  EpiButton2.SetValue(true);
  Put(5, {"Exposed", "50", "3252"});
  Put(6, {"Non-Exposed", "73", "3220"});
  Run(19);
  EXPECT_EQ(Status1.Text(), kDone);
  EXPECT_EQ(SumGrid.Cell(7, 4), "6595");
  EXPECT_EQ(SumGrid.Cell(4, 4), "Total");
  EXPECT_EQ(LogList.Cell(0, 0), "Epi-Relative Risk");
  EXPECT_NE(SumOut2.Text().find("Number Needed to Treat             142\n"), std::string::npos);

  // Both calculators read the same grid, so the first table must go before the second is entered.
  // The log is kept, which puts the next entry in row 1.
  SumGrid.DeleteAllRows();
  for (int r = 0; r <= 200; ++r) SumGrid.AddRow(std::vector<std::string>(13));
  Put(1, {"<1", "1600", "1856", "358077"});
  Run(18);
  EXPECT_EQ(Status1.Text(), kDone);
  // With a single age group the standard population cancels out: 1856 / 358077 is 518.32 per
  // 100,000. The limits below it are that rate plus and minus 1.96 times 518.32 / sqrt(1856),
  // about 23.58.
  EXPECT_EQ(SumGrid.Cell(5, 7), "518.32");
  EXPECT_EQ(SumGrid.Cell(6, 7), "494.74");
  EXPECT_EQ(SumGrid.Cell(7, 7), "541.91");
  EXPECT_EQ(LogList.Cell(1, 0), "Epi- Direct Std Rate");
}

TEST_F(CountCalcRoutines, CountsIntoCasesAsksFirstThenInstallsAnUntitledUnsavedDataSet) {
  Put(1, {"<12 yrs", "7"});
  Put(2, {"HS Grad", "21"});
  Put(3, {"College", "22"});
  SumGrid.SetCell(2, 5, "Educ");
  SumGrid.SetCell(3, 5, "Education Level");
  // Unsaved data: the user cancels, and nothing changes.
  Stats1::NewDataSet();
  Stats1::SetName(1, "old");
  Stats1::SetCell(16, 1, "x");
  Tools1::DataChanged = true;
  Tools1::FileName1 = "kept.qdt";
  notices->answers = {ui::Answer::Cancel};
  Run(20);
  EXPECT_EQ(Status1.Text(), kAborted);
  EXPECT_EQ(Stats1::Array1.Text(Stats1::kNameRow, 1), "old");
  EXPECT_EQ(Tools1::FileName1, "kept.qdt");

  // Answering No lets the run go on without saving. The counts 7, 21 and 22 become 50 cases
  // starting at row 16, and the file name is emptied so that the new data cannot be taken for the
  // old file's.
  notices->answers = {ui::Answer::No};
  Run(20);
  EXPECT_EQ(Status1.Text(), "Ready- Results are displayed in the Data Spreadsheet.");
  EXPECT_EQ(Stats1::Count1, 50);
  EXPECT_EQ(Stats1::Array1.Text(Stats1::kNameRow, 1), "Educ");
  EXPECT_EQ(Stats1::Array1.Text(Stats1::kLabelRow, 1), "Education Level");
  EXPECT_EQ(Stats1::Array1.Text(16, 1), "<12 yrs");
  EXPECT_TRUE(Tools1::DataChanged);
  EXPECT_EQ(Tools1::FileName1, "");
  EXPECT_EQ(TabPanel1.Value(), MainWindow::Data);
  EXPECT_EQ(Stats1::LogListCount, 0);
}

// The new data set comes in as a paste: the grid's row maximum in force stays, whatever
// the number of cases, and the grid shows as many of them as it allows.
TEST_F(CountCalcRoutines, CountsIntoCasesKeepTheGridRowMaximumInForce) {
  // The visible rows are the smaller of the case count and the maximum less 16, since cases start
  // at row 16. For 500 cases, a maximum of 216 shows 200 and one of 116 shows 100.
  const struct {
    double inForce;
    const char* count;
    int gridRows;
  } cases[] = {
      {500016, "20000", 20000},  // a large data set does not lower the maximum
      {216, "50", 50},
      {216, "500", 200},  // the data manager's maximum holds
      {116, "500", 100},  // a large file's maximum holds
  };
  SumGrid.SetCell(2, 5, "Educ");
  for (const auto& c : cases) {
    Tools1::GridRowMax = c.inForce;
    Put(1, {"A", c.count});
    // Each round leaves an unsaved data set behind, so the following run needs an answer to
    // replace it.
    notices->answers = {ui::Answer::No};
    Run(20);
    EXPECT_EQ(Tools1::GridRowMax, c.inForce) << c.inForce << ", " << c.count;
    EXPECT_EQ(DataPage::GridRows(), c.gridRows) << c.inForce << ", " << c.count;
  }
}
