// The data grid shows where the keys are: after a walk through empty cells by the arrow keys
// the current cell carries its mark, and an editor open on it lies inside the mark, leaving
// the cell's grid lines round it, in the light appearance and the dark.
#include <gtest/gtest.h>

// Before the Qt headers: the data set's header uses a name that Qt keeps as a keyword.
#include "model/Stats1.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "DarkPalette.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "pages/WindowFrame.h"
#include "ui/Appearance.h"

namespace {

class DataGridMarksQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    ResetAllModules();
    Tools1::ResetProperties();
  }
  void TearDown() override { ui::ForceDarkMode(std::nullopt); }
};

// The grid's current cell as drawn: its mark a frame in the text colour just inside the
// cell's own rules, the rule at its left edge kept in the light appearance, and an open
// editor inside the mark.
void ExpectMarked(DataGridView& grid, bool dark, const char* when) {
  SCOPED_TRACE(std::string(when) + (dark ? " dark" : " light"));
  QApplication::processEvents();
  const QModelIndex cur = grid.currentIndex();
  ASSERT_TRUE(cur.isValid());
  const QRect cell = grid.visualRect(cur);
  const QImage shot = grid.viewport()->grab().toImage();
  const int y = cell.center().y();
  const QColor text = grid.palette().color(QPalette::Active, QPalette::Text);
  EXPECT_EQ(shot.pixelColor(cell.left() + 1, y), text);
  EXPECT_EQ(shot.pixelColor(cell.center().x(), cell.top() + 1), text);
  if (!dark) {
    EXPECT_EQ(shot.pixelColor(cell.left(), y), QColor(180, 180, 180));  // the cell's rule
  }
  if (QWidget* editor = grid.indexWidget(cur)) {
    EXPECT_TRUE(cell.adjusted(3, 3, -2, -2).contains(editor->geometry()))
        << editor->geometry().x() << "," << editor->geometry().y() << " in " << cell.x() << "," << cell.y();
  }
}

}  // namespace

TEST_F(DataGridMarksQtTest, TheCurrentCellIsMarkedAndAnOpenCellKeepsItsGridLines) {
  testsupport::InLightAndDark([](bool dark) {
    MainWindowView w;
    Tools1::GridConfig(50, 60);
    Stats1::SetName(1, "height");
    Stats1::SetCell(16, 1, "1.5");
    Tools1::DataRefresh();
    w.resize(1100, 720);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.TabBar()->setCurrentIndex(MainWindow::Data);
    QApplication::processEvents();
    auto* grid = w.findChild<DataGridView*>();
    ASSERT_TRUE(grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(grid->currentIndex().column(), 4);
    ExpectMarked(*grid, dark, "after the walk");
    // Typing opens the cell reached by keys.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    ASSERT_TRUE(qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex())));
    ExpectMarked(*grid, dark, "while typed in");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
}
