// The calculators of means, proportions and distributions run through the page's dispatcher:
// cells read where the layouts put them, results on the page, refusals that leave the page as it was.
#include <gtest/gtest.h>

#include "CalcTestSupport.h"
#include "pages/OutputLogControls.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"

#include <memory>
#include <string>
#include <vector>

#include "calculators/CalcOutcome.h"
#include "calculators/StatCalc1.h"
#include "calculators/SummaryCalcRoutines.h"
#include "charts/kit/Charts.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "ui/Services.h"

namespace {

// Installs the calculators on a freshly reset page for each test. The page, the log and the
// calculators' results are globals, so a test that wants to see a value change must set or copy it
// before the run.
class SummaryCalcRoutines : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::ResetCalculatorPage();
    StatCalc1::InstallSummaryCalculators();
    auto n = std::make_unique<ui::RecordingNotices>();
    // The raw pointer is taken before the move, because n is empty once the notices are handed
    // over. The service owns the object; the tests only read through this pointer.
    notices = n.get();
    ui::InstallNotices(std::move(n));
  }
  void TearDown() override {
    StatCalc1::UninstallAll();
    // A global flag outlives the fixture, so it is cleared here and cannot carry over into the
    // next test.
    Stats1::ProcEnd = false;
  }
  // An empty grid of the list calculators' size, then the cells given as (row, column, text).
  static void Page(const std::vector<calc::ResultCell>& cells) {
    // Deleting the rows first keeps cells of the previous case from leaking into the next. The
    // loop adds 201 rows, so rows 0 to 200 are addressable, in columns 0 to 7.
    auto& g = MainWindow::SumGrid;
    g.DeleteAllRows();
    g.SetColumnCount(8);
    for (int r = 0; r <= 200; ++r) g.AddRow(std::vector<std::string>(8));
    for (const auto& c : cells) g.SetCell(c.row, c.column, c.text);
  }
  static void Run(int index) {
    // The index goes into the global as well as into the argument, so the two agree during the
    // run.
    StatCalc1::SumIndex = index;
    StatCalc1::SumCalc(index);
  }
  ui::RecordingNotices* notices = nullptr;
};

}  // namespace

TEST_F(SummaryCalcRoutines, EachCalculatorReadsItsCellsAndFilesItsReport) {
  // Some expected values can be checked by hand. The score is (110 - 100) / 10 = 1.000. The mean's
  // interval uses t, not z: 1.9801 * 20 / sqrt(120) = 3.6152. The two-sample z pools the
  // proportions: (18.4 + 12.6) / 260 = 0.1192, which gives 3.6744. The one-sample t takes row 3
  // minus row 2, hence the minus sign.
  const struct {
    int index;
    std::vector<calc::ResultCell> cells;
    const char* title;
    const char* inShort;  // a piece of the short result (empty: the calculator leaves it)
    double chartP;        // -1: no significance value
  } cases[] = {
      {0, {{1, 1, "a"}, {1, 2, "10"}, {1, 3, "1"}, {2, 1, "b"}, {2, 2, "20"}, {2, 3, "3"}}, "Weighted Mean", "", -1},
      {1, {{2, 1, "110"}, {3, 1, "100"}, {4, 1, "10"}}, "Standardized Score", "Standardized Z-Score          1.000", -1},
      {2, {{2, 1, "140"}, {3, 1, "20"}, {4, 1, "120"}}, "Mean CI", "    95%            3.6152", -1},
      {3, {{2, 1, ".5"}, {3, 1, "1000"}}, "Proportion CI", "95%                0.0310", -1},
      {6, {{2, 1, ".10"}, {3, 1, ".15"}, {4, 1, "110"}}, "z-test 1-Sample", "1.7480", 0.0804614738801763},
      {7, {{2, 1, "School A"}, {2, 2, "School B"}, {3, 1, ".23"}, {3, 2, ".07"}, {4, 1, "80"}, {4, 2, "180"}},
       "z-test 2-Sample", "3.6744", 0.000238386226643821},
      {8, {{2, 1, "38000"}, {3, 1, "35000"}, {4, 1, "6000"}, {5, 1, "30"}}, "t-test 1-Sample", "-2.7386",
       0.0104373894988673},
      {9,
       {{2, 1, "Male"}, {2, 2, "Female"}, {3, 1, "43500"}, {3, 2, "41230"}, {4, 1, "3400"}, {4, 2, "5200"},
        {5, 1, "55"}, {5, 2, "35"}},
       "t-test 2-Sample", "53.61", 0.0259941397508739},
      {10,
       {{2, 0, "Label"}, {3, 0, "Sample Mean"}, {4, 0, "Std. Dev."}, {5, 0, "Cases (n)"}, {2, 1, "12yrs"},
        {2, 2, "College"}, {2, 4, "Grad Sch"}, {3, 1, "35000"}, {3, 2, "45000"}, {3, 4, "55000"}, {4, 1, "18000"},
        {4, 2, "16000"}, {4, 4, "20000"}, {5, 1, "30"}, {5, 2, "30"}, {5, 4, "30"}},
       "ANOVA", "9.184   0.0002", 0.000240643718933372},
      {11, {{2, 1, "1.96"}}, "z-Distribution", "0.0499958", 0.0499957902964409},
      {12, {{2, 1, "2.042"}, {3, 1, "30"}}, "t-Distribution", "0.0500287", 0.0500286706561979},
      {13, {{2, 1, "2.68"}, {3, 1, "3"}, {4, 1, "120"}}, "F-Distribution", "0.0500106", 0.050010602228093},
      {14, {{2, 1, "3.92"}, {3, 1, "3"}}, "Chi-Square Distribution", "0.2702333", 0.27023327098554},
  };
  // In the two-sample t-test, 53.61 is the degrees of freedom. With a = 3400² / 55 = 210182 and b
  // = 5200² / 35 = 772571, it is (a + b)² / (a² / 56 + b² / 36) - 2. The divisors are n + 1 and 2
  // is subtracted at the end; dividing by n - 1 would give 52.57.
  for (const auto& c : cases) {
    Page(c.cells);
    // The text and the -1 below are markers: a calculator that leaves the short result or the
    // p-value alone must leave them in place, which the last checks of the loop rely on.
    MainWindow::SumOut2.SetText("template");
    Charts::ChartP = -1;
    // The count before the run is also the zero-based index of the entry that the run adds.
    const double entries = Stats1::LogListCount;
    Run(c.index);
    ASSERT_FALSE(StatCalc1::SumStatError) << c.index << ": " << notices->shown.back().text;
    EXPECT_EQ(MainWindow::Status1.Text(), "Ready- Results are available in the Output Log.") << c.index;
    ASSERT_EQ(Stats1::LogListCount, entries + 1) << c.index;
    EXPECT_EQ(Stats1::LogArray[static_cast<std::size_t>(entries)], Stats1::Out1) << c.index;
    EXPECT_EQ(MainWindow::LogList.Cell(MainWindow::LogList.ListCount() - 1, 0), c.title) << c.index;
    EXPECT_EQ(MainWindow::Output.Text(), Stats1::Out1) << c.index;
    // One text, not equal copies: Out1, the entry and the text area share the report.
    EXPECT_TRUE(Stats1::LogArray[static_cast<std::size_t>(entries)].SameAs(Stats1::Out1)) << c.index;
    EXPECT_EQ(&MainWindow::Output.Text(), &Stats1::Out1.str()) << c.index;
    if (*c.inShort) EXPECT_NE(MainWindow::SumOut2.Text().find(c.inShort), std::string::npos) << MainWindow::SumOut2.Text();
    else EXPECT_EQ(MainWindow::SumOut2.Text(), "template");
    // The tolerance is relative, so a p-value of 0.00024 is held to as many digits as one of 0.27.
    if (c.chartP >= 0) EXPECT_NEAR(Charts::ChartP, c.chartP, 1e-9 * c.chartP) << c.index;
    else EXPECT_EQ(Charts::ChartP, -1) << c.index;
    EXPECT_EQ(StatCalc1::SlotCount(c.index), 1) << c.index;
  }
  // The weighted mean writes its result cells; ANOVA counted the group in column 4 (k 3).
  Page({{1, 1, "a"}, {1, 2, "10"}, {1, 3, "1"}, {2, 1, "b"}, {2, 2, "20"}, {2, 3, "3"}});
  // Weights 1 and 3 give (10 * 1 + 20 * 3) / 4 = 17.5 against a plain mean of 15; the cells also
  // show the 2 cases and the weight sum of 4.
  Run(0);
  EXPECT_EQ(MainWindow::SumGrid.Cell(4, 6), "2");
  EXPECT_EQ(MainWindow::SumGrid.Cell(5, 6), "17.5000");
  EXPECT_EQ(MainWindow::SumGrid.Cell(6, 6), "4");
  EXPECT_EQ(MainWindow::SumGrid.Cell(8, 6), "15.0000");
}

TEST_F(SummaryCalcRoutines, ARefusalKeepsTheEarlierResults) {
  Page({{2, 1, "140"}, {3, 1, "20"}, {4, 1, "120"}});
  Run(2);
  // These are copies, not references to the globals; otherwise the checks below would compare each
  // value with itself.
  const std::string out = Stats1::Out1, shortResult = MainWindow::SumOut2.Text();
  const auto bar = Charts::ChartArray1;
  const double entries = Stats1::LogListCount;
  // Only the sample size changes, so it alone causes each refusal: empty, too small, fractional
  // and not a number.
  for (const char* n : {"", "1", "12.5", "abc"}) {
    MainWindow::SumGrid.SetCell(4, 1, n);
    Run(2);
    EXPECT_TRUE(StatCalc1::SumStatError) << n;
    EXPECT_FALSE(notices->shown.empty() || notices->shown.back().text.empty()) << n;
    EXPECT_EQ(MainWindow::Status1.Text(), "Procedure aborted due to lack of complete data.") << n;
    EXPECT_EQ(Stats1::Out1, out) << n;
    EXPECT_EQ(MainWindow::SumOut2.Text(), shortResult) << n;
    EXPECT_EQ(Charts::ChartArray1, bar) << n;
    EXPECT_EQ(Stats1::LogListCount, entries) << n;
    EXPECT_EQ(StatCalc1::SlotCount(2), 1) << n;
  }
  // The loop ends on "abc", so the last notice is about that text and quotes it.
  EXPECT_EQ(notices->shown.back().text, "The Sample Size (n) \"abc\" is not a number.");

  // A test that has no p-value to show leaves the bar at 0, not at the floor of 0.0001.
  Page({{3, 1, "10"}, {3, 2, "12"}, {4, 1, "1"}, {4, 2, "100"}, {5, 1, "2"}, {5, 2, "2"}});
  // The name cells in row 2 are empty here and the test still runs. The refusals above left
  // SumStatError true, so the check below also shows that a successful run clears it.
  Run(9);
  EXPECT_FALSE(StatCalc1::SumStatError);
  EXPECT_EQ(Charts::ChartP, 0);
}
