// Least squares and logistic regression run from the Explore page with saved columns.
#include <gtest/gtest.h>

#include "DarkPalette.h"
#include "ListInput.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreOptions.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"

#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QPalette>
#include <QScrollBar>

#include "mainwindow/controller/DataView1.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "procedures/Dispatch.h"
#include "procedures/Multivariate.h"
#include "ui/ListBoxWidget.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

class RegressionQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    ResetAllModules();
    Tools1::ResetProperties();
    Multivariate::ResetProperties();
    Routines = {};
    Stats1::RemoveProcedureRoutines();
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  }
  void TearDown() override {
    Routines = {};
    Stats1::RemoveProcedureRoutines();
  }
};

// R: datasets::mtcars, the first 12 cars: mpg, wt, am.
const std::vector<std::pair<std::string, std::vector<std::string>>> kCars = {
    {"mpg", {"21", "21", "22.8", "21.4", "18.7", "18.1", "14.3", "24.4", "22.8", "19.2", "17.8", "16.4"}},
    {"wt", {"2.62", "2.875", "2.32", "3.215", "3.44", "3.46", "3.57", "3.19", "3.15", "3.44", "3.44", "4.07"}},
    {"hp", {"110", "110", "93", "110", "175", "105", "245", "62", "95", "123", "123", "180"}},
    {"am", {"1", "1", "1", "0", "0", "0", "0", "0", "0", "0", "1", "1"}}};

}  // namespace

TEST_F(RegressionQtTest, LeastSquaresAndLogisticWithSavedColumns) {
  MainWindowView w;
  w.resize(945, 600);
  w.show();
  QApplication::processEvents();
  Stats1::DataTable t(15 + 12, 4);
  for (std::size_t c = 0; c < kCars.size(); ++c) {
    t.Set(Stats1::kNameRow, static_cast<std::int64_t>(c + 1), kCars[c].first);
    for (std::size_t r = 0; r < 12; ++r)
      t.Set(16 + static_cast<std::int64_t>(r), static_cast<std::int64_t>(c + 1), kCars[c].second[r]);
  }
  Stats1::InstallDataSet(std::move(t), 12, 4);
  VarList.DeleteAllRows();
  for (std::size_t c = 0; c < kCars.size(); ++c) VarList.AddRow({kCars[c].first, Text::NumStr(c + 1.0), ""});
  QApplication::processEvents();

  auto pick = [&](double code) {
    listinput::PickProcedure(w, code);
    ASSERT_EQ(Stats1::StatProc, code);
  };
  auto assign = [&](int var, ui::ListBox& role) {
    listinput::Assign(w, var, role, QString::fromStdString(kCars[static_cast<std::size_t>(var)].first));
  };
  QAction* run = w.ToolItem(21);
  ASSERT_NE(run, nullptr);

  // Least squares of mpg on wt with both saved columns.
  pick(7);
  assign(0, DVList);
  assign(1, IVList);
  w.Widgets().As<QCheckBox>(CheckBox1)->setChecked(true);
  w.Widgets().As<QCheckBox>(CheckBox2)->setChecked(true);
  run->trigger();
  QApplication::processEvents();
  EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), "OLS-mpg");
  // R: coef(lm(mpg ~ wt, mtcars[1:12, ])) = 35.95, -5.147 (rounded as the grid shows them)
  const std::string equation = ExploreListbox.Cell(ExploreListbox.LastIndex(), 1);
  EXPECT_EQ(equation.rfind("mpg = 3", 0), 0u) << equation;
  EXPECT_EQ(Stats1::NameOf(5), "P-mpg");
  EXPECT_EQ(Stats1::NameOf(6), "R-mpg");
  EXPECT_TRUE(Tools1::DataChanged);
  EXPECT_FALSE(Stats1::Array1.Text(16, 6).empty());
  EXPECT_EQ(Stats1::Vars, 6);
  // The Explore page with the residual histogram, for a look when QUILMET_SHOTS names a folder.
  if (const char* shots = std::getenv("QUILMET_SHOTS")) w.grab().save(QString(shots) + "/regression_ols.png");

  // Logistic regression of am on wt, saving the probabilities.
  pick(8);
  assign(3, DVList);
  assign(1, IVList);
  w.Widgets().As<QCheckBox>(CheckBox1)->setChecked(true);
  run->trigger();
  QApplication::processEvents();
  EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), "Logistic-am");
  const std::string& report = Stats1::LogArray[static_cast<std::size_t>(Stats1::LogListCount) - 1];
  EXPECT_NE(report.find("Classification Table (0.50 cutpoint)"), std::string::npos) << report;
  EXPECT_EQ(Stats1::NameOf(7), "P-am");
  EXPECT_FALSE(Stats1::Array1.Text(16, 7).empty());
  EXPECT_FALSE(Stats1::Error1);
}

// A run that fails leaves the Explore page with none of the last run's figures, and a
// pasted data set leaves neither the old results nor the last procedure's status.
TEST_F(RegressionQtTest, AFailedRunAndAPastedDataSetShowNoOldFigures) {
  MainWindowView w;
  w.resize(1100, 640);
  w.show();
  Stats1::DataTable t(15 + 12, 4);
  for (std::size_t c = 0; c < kCars.size(); ++c) {
    t.Set(Stats1::kNameRow, static_cast<std::int64_t>(c + 1), kCars[c].first);
    for (std::size_t r = 0; r < 12; ++r)
      t.Set(16 + static_cast<std::int64_t>(r), static_cast<std::int64_t>(c + 1),
            c == 2 ? "n/a" : kCars[c].second[r]);  // hp holds text only
  }
  Stats1::InstallDataSet(std::move(t), 12, 4);
  VarList.DeleteAllRows();
  for (std::size_t c = 0; c < kCars.size(); ++c) VarList.AddRow({kCars[c].first, Text::NumStr(c + 1.0), ""});
  QApplication::processEvents();
  listinput::PickProcedure(w, 7);
  auto assign = [&](int var, ui::ListBox& role) {
    listinput::Assign(w, var, role, QString::fromStdString(kCars[static_cast<std::size_t>(var)].first));
  };
  assign(0, DVList);
  assign(1, IVList);
  w.ToolItem(21)->trigger();
  QApplication::processEvents();
  ASSERT_NE(ExploreOut3.Text(), "");
  assign(2, IVList);
  w.ToolItem(21)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), "Regression - Error");
  EXPECT_EQ(ExploreOut3.Text(), "");
  const char* shots = std::getenv("QUILMET_SHOTS");
  if (shots) testsupport::GrabLightAndDark(w, QString(shots) + "/explore_failed_run");

  Tools1::DataChanged = false;
  ASSERT_TRUE(Tools1::GridPaste3("a\tb\n1\t2\n"));
  QApplication::processEvents();
  EXPECT_LE(ExploreListbox.ListCount(), 1);
  EXPECT_EQ(Status1.Text().find("Procedure"), std::string::npos) << Status1.Text();
  if (shots) testsupport::GrabLightAndDark(w, QString(shots) + "/explore_after_paste");
}

// The results grid's layouts give it more columns than a crosstab fills and a regression's
// second column 2000 points: the grid scrolls sideways only when a text lies beyond its
// right edge, and then just far enough to show it.
TEST_F(RegressionQtTest, TheResultsGridScrollsSidewaysOnlyToItsTexts) {
  MainWindowView w;
  w.resize(1100, 640);
  w.show();
  QApplication::processEvents();
  // R: datasets::mtcars, the first 12 cars: mpg, wt, am and vs.
  std::vector<std::pair<std::string, std::vector<std::string>>> cars = kCars;
  cars.push_back({"vs", {"0", "0", "1", "1", "0", "1", "0", "1", "1", "1", "1", "0"}});
  Stats1::DataTable t(15 + 12, 5);
  for (std::size_t c = 0; c < cars.size(); ++c) {
    t.Set(Stats1::kNameRow, static_cast<std::int64_t>(c + 1), cars[c].first);
    for (std::size_t r = 0; r < 12; ++r)
      t.Set(16 + static_cast<std::int64_t>(r), static_cast<std::int64_t>(c + 1), cars[c].second[r]);
  }
  Stats1::InstallDataSet(std::move(t), 12, 5);
  VarList.DeleteAllRows();
  for (std::size_t c = 0; c < cars.size(); ++c) VarList.AddRow({cars[c].first, Text::NumStr(c + 1.0), ""});
  QApplication::processEvents();
  auto pick = [&](double code) {
    listinput::PickProcedure(w, code);
  };
  auto assign = [&](int var, ui::ListBox& role) {
    listinput::Assign(w, var, role, QString::fromStdString(cars[static_cast<std::size_t>(var)].first));
  };
  ui::ListBoxWidget* grid = listinput::List(w, ExploreListbox);
  ASSERT_NE(grid, nullptr);
  QScrollBar* bar = grid->horizontalScrollBar();
  const char* shots = std::getenv("QUILMET_SHOTS");
  // The scroll area shows or hides its bar in an event queued by the change of its range.
  auto settle = [] {
    QApplication::processEvents();
    QApplication::processEvents();
  };
  struct Run {
    double code;
    int y, x;
    const char* name;
  };
  for (const Run& run : {Run{7, 0, 1, "ols"}, Run{3, 3, 4, "xtab"}}) {
    pick(run.code);
    assign(run.y, DVList);
    assign(run.x, IVList);
    w.ToolItem(21)->trigger();
    settle();
    ASSERT_GT(ExploreListbox.ListCount(), 1) << run.name;
    if (shots) testsupport::GrabLightAndDark(w, QString(shots) + "/explore_grid_" + run.name);
    // Every text of the grid lies within it: the first column and the last one holding a text.
    int last = 0;
    for (int r = 0; r < ExploreListbox.ListCount(); ++r)
      for (int c = 0; c < ExploreListbox.ColumnCount(); ++c)
        if (!ExploreListbox.Cell(r, c).empty()) last = std::max(last, c);
    const QHeaderView* head = grid->horizontalHeader();
    ASSERT_LE(head->sectionPosition(last) + (run.code == 3 ? head->sectionSize(last) : 0), grid->viewport()->width())
        << run.name << ": the window is too narrow for this case";
    EXPECT_FALSE(bar->isVisible()) << run.name;
    EXPECT_EQ(bar->maximum(), 0) << run.name;
    // A text past the right edge brings the bar, reaching as far as that text and, in the
    // regression's wide last column, no farther.
    const int row = ExploreListbox.LastIndex();
    const std::string before = ExploreListbox.Cell(row, 1);
    QString wide;
    while (grid->fontMetrics().horizontalAdvance(wide) < grid->viewport()->width()) wide += QLatin1Char('W');
    const int reach = head->sectionPosition(1) + grid->fontMetrics().horizontalAdvance(wide);
    ExploreListbox.SetCell(row, 1, wide.toStdString());
    settle();
    EXPECT_TRUE(bar->isVisible()) << run.name;
    EXPECT_GE(bar->maximum() + grid->viewport()->width(), reach) << run.name;
    if (run.code == 7) {
      ASSERT_GT(head->sectionSize(1), 2 * grid->viewport()->width()) << "the layout's 2000 points";
      EXPECT_LT(bar->maximum() + grid->viewport()->width(), reach + grid->viewport()->width() / 2) << run.name;
    }
    ExploreListbox.SetCell(row, 1, before);
    settle();
    EXPECT_FALSE(bar->isVisible()) << run.name;
  }
}
