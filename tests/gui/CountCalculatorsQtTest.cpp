// The calculators from counts run from the window: the chi-square test of independence
// and the relative risk on their worked examples and counts into cases, each started
// by the toolbar's Run item with the SumStats page shown.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPalette>

#include "DarkPalette.h"
#include "calculators/StatCalc1.h"
#include "charts/Charts.h"
#include "mainwindow/MainWindowCore.h"
#include "mainwindow/MainWindowView.h"
#include "mainwindow/StandInState.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "ui/Appearance.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

// The grid, the log, the tabs and the calculator table are globals that outlive a window, so they
// are reset before each test. The calculators are uninstalled here too; the test asserts that they
// are installed again once its window is up.
class CountCalculatorsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    StandInState::ResetProperties();
    Tools1::ResetProperties();
    Routines = {};
    StatCalc1::UninstallAll();
    // InstallNotices takes over the recorder; the raw pointer kept here only reads it and is good
    // for as long as that recorder stays installed.
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
  }
  void TearDown() override {
    Routines = {};
    StatCalc1::UninstallAll();
    ui::ForceDarkMode(std::nullopt);
  }
  // An empty calculator grid of 202 rows, as the page's layouts leave it.
  static void EmptyGrid() {
    // Old rows go first, because Put writes only the cells it is given: the chi-square table's
    // rows 2 to 4 would otherwise still stand in the grid for the next calculator.
    StatCalc1::GridMax = 202;
    SumGrid.DeleteAllRows();
    SumGrid.SetColumnCount(13);
    for (int r = 0; r < 202; ++r) SumGrid.AddRow(std::vector<std::string>(13));
  }
  // Cells go in from column 1 on and column 0 is left alone, so four values fill columns 1 to 4.
  static void Put(int row, const std::vector<std::string>& cells) {
    for (std::size_t k = 0; k < cells.size(); ++k) SumGrid.SetCell(row, 1 + static_cast<int>(k), cells[k]);
  }
  // The index is set before the trigger because it tells the shared Run item which calculator to
  // start. A failed ASSERT leaves only this helper, not the test that called it.
  static void Run(MainWindowView& w, int index) {
    StatCalc1::SumIndex = index;
    QAction* run = w.ToolItem(21);
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->isEnabled());
    run->trigger();
    QApplication::processEvents();
  }
  // The count is one past the newest report, so the log must hold at least one; the test asserts
  // the count before it reads the text.
  static std::string LastReport() { return Stats1::LogArray[static_cast<std::size_t>(Stats1::LogListCount) - 1]; }
  static void Grab(MainWindowView& w, const char* name) {
    QApplication::processEvents();
    w.grab().save(QStringLiteral("/tmp/quilmet-%1-light.png").arg(QString::fromLatin1(name)));
    // The light palette is kept before it is replaced, and events are processed after each switch
    // so that the picture shows the new colours.
    const QPalette light = QApplication::palette();
    const QPalette dark = testsupport::DarkPalette();
    QApplication::setPalette(dark);
    ui::ForceDarkMode(true);
    QApplication::processEvents();
    w.grab().save(QStringLiteral("/tmp/quilmet-%1-dark.png").arg(QString::fromLatin1(name)));
    QApplication::setPalette(light);
    ui::ForceDarkMode(std::nullopt);
    QApplication::processEvents();
  }
  ui::RecordingNotices* notices = nullptr;
};

}  // namespace

TEST_F(CountCalculatorsQtTest, IndependenceRelativeRiskAndCountsIntoCasesFromTheWindow) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(StatCalc1::Installed(5));
  ASSERT_TRUE(StatCalc1::Installed(19));
  ASSERT_TRUE(StatCalc1::Installed(20));
  TabPanel1.SetValue(SumStats);
  QApplication::processEvents();

  // Calculator 5's example: children by country.
  EmptyGrid();
  // Names of the columns stand in row 2 and names of the rows in column 1, leaving a 3 by 3 table
  // with (3-1)*(3-1) = 4 degrees of freedom. The first cell holds 6 where 34*27/107 = 8.58 is
  // expected.
  Put(2, {"Children", "Canada", "USA", "France"});
  Put(3, {"1 child", "6", "20", "8"});
  Put(4, {"2 child", "15", "30", "6"});
  Put(5, {"3+", "6", "6", "10"});
  // Reports are counted from this mark, so the checks do not depend on what the log held before.
  const double entries = Stats1::LogListCount;
  Run(w, 5);
  ASSERT_EQ(Stats1::LogListCount, entries + 1);
  EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), "Chi-Square");
  // R: chisq.test(m) 12.2930566165860, df 4, p 0.0153000126958
  EXPECT_NE(LastReport().find("Pearson                           12.293          4        0.0153\n"), std::string::npos)
      << LastReport();
  // The report and the panel show p rounded to four and three places; the value kept for the chart
  // is compared at full precision.
  EXPECT_NEAR(Charts::ChartP, 0.0153000126958, 1e-12);
  EXPECT_NE(SumOut2.Text().find("Pearson              12.293       4      0.015"), std::string::npos);
  EXPECT_EQ(Status1.Text(), "Ready- Results are available in the Output Log.");
  Grab(w, "chisquare-calculator");
  TabPanel1.SetValue(MainWindow::OutputLog);
  Grab(w, "chisquare-report");

  // Calculator 19's relative-risk example.
  TabPanel1.SetValue(SumStats);
  EmptyGrid();
  // The choice of relative risk is made before the run. Each row then holds those with the outcome
  // and those without it, so the groups are 50+3252 = 3302 and 73+3220 = 3293.
  EpiButton2.SetValue(true);
  Put(5, {"Exposed", "50", "3252"});
  Put(6, {"Non-Exposed", "73", "3220"});
  Run(w, 19);
  ASSERT_EQ(Stats1::LogListCount, entries + 2);
  EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), "Epi-Relative Risk");
  // R: (50/3302)/(73/3293) = 0.6830646, limits 0.4782058 and 0.9756830; 1/(73/3293 - 50/3302) = 142.33
  EXPECT_NE(LastReport().find("Relative Risk                    0.683        68.31%\n"), std::string::npos) << LastReport();
  EXPECT_NE(LastReport().find("95% CI         Lower Limit       0.478\n               Upper Limit       0.976\n"),
            std::string::npos);
  // The grand total written back into the grid: 3302+3293 = 6595.
  EXPECT_EQ(SumGrid.Cell(7, 4), "6595");
  EXPECT_NE(SumOut2.Text().find("Number Needed to Treat             142"), std::string::npos);
  Grab(w, "relative-risk-calculator");

  // Counts into cases: the new data set on the Data page.
  EmptyGrid();
  Put(1, {"<12 yrs", "7"});
  Put(2, {"HS Grad", "21"});
  Put(3, {"College", "22"});
  // Column 5 lies beside the categories and their counts and carries the new variable's name and,
  // a row lower, its label.
  SumGrid.SetCell(2, 5, "Educ");
  SumGrid.SetCell(3, 5, "Education Level");
  Run(w, 20);
  EXPECT_TRUE(notices->shown.empty());
  EXPECT_EQ(Status1.Text(), "Ready- Results are displayed in the Data Spreadsheet.");
  EXPECT_EQ(TabPanel1.Value(), Data);
  // 7+21+22 = 50 cases, one for each count; the first stands in row 16 of the data table and holds
  // the first category.
  EXPECT_EQ(Stats1::Count1, 50);
  EXPECT_EQ(Stats1::Array1.Text(16, 1), "<12 yrs");
  EXPECT_EQ(Stats1::Array1.Text(Stats1::kLabelRow, 1), "Education Level");
  EXPECT_TRUE(Tools1::DataChanged);
  // Still two: this calculator fills the data set and adds no report to the log.
  EXPECT_EQ(Stats1::LogListCount, entries + 2);
  Grab(w, "counts-into-cases");
}
