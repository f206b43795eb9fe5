/*
 * Opens the main window on freshly reset state, checks what it shows at the start, then turns its
 * five tabs and saves a picture of each page. The controls it reads, such as TabPanel1 and
 * Status1, live outside the window object, so the fixture resets state before a window is built.
 * Routines is cleared again after the test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QToolBar>

#include "mainwindow/MainWindowCore.h"
#include "mainwindow/MainWindowView.h"
#include "mainwindow/StandInState.h"
#include "model/Tools1.h"
#include "ui/FormWidget.h"

namespace {
class MainWindowViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StandInState::ResetProperties();
    Tools1::ResetProperties();
    MainWindow::Routines = {};
  }
  void TearDown() override { MainWindow::Routines = {}; }
};
}  // namespace

TEST_F(MainWindowViewTest, OpensTitledOnExploreAndGrabsEveryPage) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Quilmet"));
  // The content was designed at 945 x 600; opening sets its height to 564.
  EXPECT_EQ(w.Content()->size(), QSize(945, 564));
  EXPECT_EQ(MainWindow::TabPanel1.Value(), 0);
  EXPECT_EQ(MainWindow::Status1.Text(), "Frequencies Procedure");
  EXPECT_EQ(w.TabBar()->tabText(1), QStringLiteral("         Data         "));
  // Tab index, TabPanel1 value and page number share one numbering from 0, so these names must
  // stay in tab order.
  const char* names[] = {"explore", "data", "outputlog", "sumstats", "tables"};
  for (int p = 0; p < 5; ++p) {
    w.TabBar()->setCurrentIndex(p);
    QApplication::processEvents();
    EXPECT_EQ(MainWindow::TabPanel1.Value(), p);
    EXPECT_TRUE(w.Page(p)->isVisible());
    w.grab().save(QStringLiteral("/tmp/quilmet-%1.png").arg(names[p]));
  }
}
