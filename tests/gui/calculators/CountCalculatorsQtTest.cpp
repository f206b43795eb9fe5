// The calculators from counts run from the window: the chi-square test of independence,
// the relative risk and counts into cases, each chosen in the page's list, its worked
// example loaded with "Example Data" and run by the toolbar's Calculate item.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPalette>

#include "DarkPalette.h"
#include "ListInput.h"
#include "calculators/StatCalc1.h"
#include "charts/kit/Charts.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/OutputLogControls.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"
#include "ui/Appearance.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

class CountCalculatorsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    ResetAllModules();
    Tools1::ResetProperties();
    Routines = {};
    StatCalc1::UninstallAll();
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
  }
  void TearDown() override {
    Routines = {};
    StatCalc1::UninstallAll();
    ui::ForceDarkMode(std::nullopt);
  }
  // A calculator chosen in the page's list, its option button pressed (when given), and its
  // worked example loaded by the page's "Example Data" button.
  static void LoadExample(MainWindowView& w, int index, ui::RadioButton* option = nullptr) {
    listinput::Click(listinput::List(w, SumStatList), index);
    QApplication::processEvents();
    ASSERT_EQ(StatCalc1::SumIndex, index);
    if (option) { ASSERT_TRUE(listinput::Press(w, *option)); }
    ASSERT_TRUE(listinput::Press(w, PushButton1));
  }
  static void Run(MainWindowView& w) {
    QAction* run = w.ToolItem(21);
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(run->isEnabled());
    run->trigger();
    QApplication::processEvents();
  }
  static std::string LastReport() { return Stats1::LogArray[static_cast<std::size_t>(Stats1::LogListCount) - 1]; }
  static void Grab(MainWindowView& w, const char* name) {
    testsupport::GrabLightAndDark(w, QDir::tempPath() + QStringLiteral("/quilmet-%1").arg(QString::fromLatin1(name)));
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
  LoadExample(w, 5);
  EXPECT_EQ(SumGrid.Cell(4, 2), "15");
  const double entries = Stats1::LogListCount;
  Run(w);
  ASSERT_EQ(Stats1::LogListCount, entries + 1);
  EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), "Chi-Square");
  // R: chisq.test(m) 12.2930566165860, df 4, p 0.0153000126958
  EXPECT_NE(LastReport().find("Pearson                           12.293          4        0.0153\n"), std::string::npos)
      << LastReport();
  EXPECT_NEAR(Charts::ChartP, 0.0153000126958, 1e-12);
  EXPECT_NE(SumOut2.Text().find("Pearson              12.293       4      0.015"), std::string::npos);
  EXPECT_EQ(Status1.Text(), "Ready- Results are available in the Output Log.");
  Grab(w, "chisquare-calculator");
  TabPanel1.SetValue(MainWindow::OutputLog);
  Grab(w, "chisquare-report");

  // Calculator 19's relative-risk example.
  TabPanel1.SetValue(SumStats);
  QApplication::processEvents();
  LoadExample(w, 19, &EpiButton2);
  EXPECT_EQ(SumGrid.Cell(6, 3), "3220");
  Run(w);
  ASSERT_EQ(Stats1::LogListCount, entries + 2);
  EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), "Epi-Relative Risk");
  // R: (50/3302)/(73/3293) = 0.6830646, limits 0.4782058 and 0.9756830; 1/(73/3293 - 50/3302) = 142.33
  EXPECT_NE(LastReport().find("Relative Risk                    0.683        68.31%\n"), std::string::npos) << LastReport();
  EXPECT_NE(LastReport().find("95% CI         Lower Limit       0.478\n               Upper Limit       0.976\n"),
            std::string::npos);
  EXPECT_EQ(SumGrid.Cell(7, 4), "6595");
  EXPECT_NE(SumOut2.Text().find("Number Needed to Treat             142"), std::string::npos);
  Grab(w, "relative-risk-calculator");

  // Counts into cases: the new data set on the Data page.
  LoadExample(w, 20);
  EXPECT_EQ(SumGrid.Cell(3, 5), "Education Level");
  Run(w);
  EXPECT_TRUE(notices->shown.empty());
  EXPECT_EQ(Status1.Text(), "Ready- Results are displayed in the Data Spreadsheet.");
  EXPECT_EQ(TabPanel1.Value(), Data);
  EXPECT_EQ(Stats1::Count1, 50);
  EXPECT_EQ(Stats1::Array1.Text(16, 1), "<12 yrs");
  EXPECT_EQ(Stats1::Array1.Text(Stats1::kLabelRow, 1), "Education Level");
  EXPECT_TRUE(Tools1::DataChanged);
  EXPECT_EQ(Stats1::LogListCount, entries + 2);
  Grab(w, "counts-into-cases");
}
