// A crosstabulation run from the Explore page, as the user makes it: the procedure
// picked in the list, the variables dropped on the row and column lists, Run.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include "mainwindow/MainWindowCore.h"
#include "mainwindow/MainWindowView.h"
#include "mainwindow/StandInState.h"
#include "model/Dispatch.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

// Runs one crosstabulation through the real window by sending it mouse and drop events. The
// helpers find a list's widget, click a row and drop on a list; the test strings them together,
// then reads the outcome from the shared model state: the log, the Explore grid and the error
// flag. That state is global and outlives a window, so the fixture resets it before each test.
class XtabExploreQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Stats1::ResetOutputProperties();
    StandInState::ResetProperties();
    Tools1::ResetProperties();
    Routines = {};
    Stats1::Procedures = {};
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  }
  void TearDown() override {
    Routines = {};
    Stats1::Procedures = {};
  }

  // Flushes the widget before handing it out, so that rows just added to the model can be found
  // and clicked.
  static ui::ListBoxWidget* List(MainWindowView& w, ui::ListBox& m) {
    auto* lw = w.Widgets().As<ui::ListBoxWidget>(m);
    lw->Flush();
    return lw;
  }
  // Events go to the viewport, in whose coordinates visualRect answers; the row must exist, or its
  // rectangle is empty.
  static void Click(ui::ListBoxWidget* lw, int row) {
    const QPoint p = lw->visualRect(lw->model()->index(row, 0)).center();
    QMouseEvent press(QEvent::MouseButtonPress, p, lw->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, lw->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(lw->viewport(), &press);
    QApplication::sendEvent(lw->viewport(), &release);
  }
  // The payload is the same for every drop and names no variable: which one lands depends on the
  // row clicked beforehand, so Click must come first.
  static void Drop(ui::ListBoxWidget* lw) {
    QMimeData data;
    data.setText(QStringLiteral("variable"));
    const QPoint p(10, 10);
    QDragEnterEvent enter(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lw->viewport(), &enter);
    QDropEvent drop(QPointF(p), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lw->viewport(), &drop);
  }
};

}  // namespace

TEST_F(XtabExploreQtTest, ACrosstabRunFromTheExplorePageFilesItsReport) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  // A small data set, installed as a loader would, and listed in the variable list.
  const std::vector<std::pair<std::string, std::vector<std::string>>> vars = {
      {"sex", {"m", "f", "f", "m", "f", "m"}}, {"smoker", {"y", "n", "y", "n", "n", "y"}}};
  // Cases start at row 16, so six of them fill rows 16 to 21, the last of the 15 + 6 rows.
  Stats1::DataTable t(15 + 6, 2);
  for (std::size_t c = 0; c < vars.size(); ++c) {
    t.Set(Stats1::kNameRow, c + 1, vars[c].first);
    for (std::size_t r = 0; r < vars[c].second.size(); ++r) t.Set(16 + r, c + 1, vars[c].second[r]);
  }
  Stats1::InstallDataSet(std::move(t), 6, 2);
  VarList.DeleteAllRows();
  for (std::size_t c = 0; c < vars.size(); ++c) VarList.AddRow({vars[c].first, Text::NumStr(c + 1.0), ""});

  // Crosstabulation is the fifth row of the procedure list.
  Click(List(w, StatList), 4);
  // The procedure's number is not its row: row index 4 selects procedure 3.
  ASSERT_EQ(Stats1::StatProc, 3);
  auto* varList = List(w, VarList);
  Click(varList, 0);
  Drop(List(w, DVList));
  Click(varList, 1);
  Drop(List(w, IVList));
  ASSERT_EQ(DVList.ListCount(), 1);
  ASSERT_EQ(IVList.ListCount(), 1);

  const double entries = Stats1::LogListCount;
  QAction* run = w.ToolItem(21);
  ASSERT_NE(run, nullptr);
  run->trigger();
  QApplication::processEvents();

  // Fatal on failure, because the newest report is read below at index LogListCount - 1.
  ASSERT_EQ(Stats1::LogListCount, entries + 1);
  EXPECT_EQ(LogList.Cell(LogList.ListCount() - 1, 0), "Xtab-sex by  smoker");
  const std::string& report = Stats1::LogArray[static_cast<std::size_t>(Stats1::LogListCount) - 1];
  EXPECT_EQ(report.rfind("Crosstabulation: sex (Rows)  by  smoker (Columns)\n", 0), 0u);
  // The f cases are the second, third and fifth, with smoker n, y, n: 2 under n, 1 under y, 3 in
  // all.
  EXPECT_NE(report.find("f            |        2|        1|        3\n"), std::string::npos);
  EXPECT_NE(report.find("             |        3|        3|        6\n"), std::string::npos);
  // The Explore grid carries the run's block.
  bool block = false;
  // Searches every row, so the block may stand anywhere in the grid.
  for (int i = 0; i < ExploreListbox.ListCount(); ++i) block = block || ExploreListbox.Cell(i, 0) == "sex by smoker";
  EXPECT_TRUE(block);
  EXPECT_FALSE(Stats1::Error1);
}
