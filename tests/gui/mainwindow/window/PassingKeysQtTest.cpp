// Keys that only walk change nothing: passing through the spreadsheet's cells right of the
// data makes no variable and leaves nothing to save, passing through the cells of the other
// input grids stores nothing, and a new data set is typed into from its first cell.
#include <gtest/gtest.h>

// Before the Qt headers: the data set's header uses a name that Qt keeps as a keyword.
#include "model/Stats1.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>

#include "DataPageShown.h"
#include "ListInput.h"
#include "MainWindowFixture.h"
#include "calculators/StatCalc1.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/views/FormatPanelWidget.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "pages/ExploreControls.h"
#include "pages/MenuBar1.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"
#include "ui/ListBoxWidget.h"
#include "ui/Services.h"

namespace {

class PassingKeysQtTest : public testsupport::MainWindowFixture {
 protected:
  // Whether File > New asked to save.
  bool NewAsks() {
    const std::size_t before = notices->shown.size();
    notices->answers = {ui::Answer::No};
    MenuHandlers::Invoke("FileNew");
    QApplication::processEvents();
    return notices->shown.size() > before;
  }
};

// A key on the control that has the focus, through Qt's own key handling.
void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* to = QApplication::focusWidget();
  ASSERT_NE(to, nullptr);
  QTest::keyClick(to, key, mods);
  QApplication::processEvents();
}

void Type(const char* text) {
  QWidget* to = QApplication::focusWidget();
  ASSERT_NE(to, nullptr);
  QTest::keyClicks(to, QString::fromLatin1(text));
  QApplication::processEvents();
}

QModelIndex Cell(QAbstractItemView* v, int row, int col) { return v->model()->index(row, col); }

// Whether the condition comes true while the event loop turns: a list applies its model's
// changes (its current cell among them) on the loop's next turn, which a loaded machine may
// not have reached after one processEvents().
template <class Condition>
bool Settles(Condition done) {
  return done() || QTest::qWaitFor(done, 5000);
}

// The cell editor open on the view's current cell, if any.
QLineEdit* OpenEditor(QAbstractItemView* v) { return qobject_cast<QLineEdit*>(v->indexWidget(v->currentIndex())); }

// Whether F2 on the focused view opens its current cell's editor. The key is pressed again
// while no editor is open: a list applies its model's changes on a later turn of the event
// loop, and a change that reaches it after the key (a loaded machine's timing) closes an
// editor opened before it, where a user's key would have come after it.
bool OpensByF2(QAbstractItemView* v) {
  return Settles([&] {
    if (!OpenEditor(v) && v->hasFocus()) QTest::keyClick(v, Qt::Key_F2);
    return OpenEditor(v) != nullptr;
  });
}

}  // namespace

TEST_F(PassingKeysQtTest, WalkingPastTheDataMakesNoVariable) {
  MainWindowView w;
  DataGridView* grid = testsupport::ShowDataPage(w);
  ASSERT_NE(grid, nullptr);
  const int vars = static_cast<int>(Stats1::Vars);
  ASSERT_GE(vars, 1);
  grid->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  Key(Qt::Key_Home, Qt::ControlModifier);
  Key(Qt::Key_Escape);
  for (int i = 0; i < vars + 2; ++i) Key(Qt::Key_Tab);  // to the first empty column, and two on
  ASSERT_EQ(grid->currentIndex(), Cell(grid, 0, vars + 3));
  for (Qt::Key k : {Qt::Key_Down, Qt::Key_Return, Qt::Key_Right, Qt::Key_Up, Qt::Key_Left, Qt::Key_Backtab})
    Key(k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
  EXPECT_EQ(grid->currentIndex(), Cell(grid, 1, vars + 2));
  EXPECT_EQ(Stats1::Vars, vars);
  EXPECT_EQ(MainWindow::VarList.ListCount(), vars);
  EXPECT_FALSE(Tools1::DataChanged);

  // A value typed there makes the variables up to its column.
  Key(Qt::Key_Right);
  Type("7");
  Key(Qt::Key_Return);
  EXPECT_EQ(Stats1::Vars, vars + 3);
  EXPECT_EQ(Stats1::Array1.Cell(17, vars + 3), "7");
  EXPECT_EQ(MainWindow::VarList.ListCount(), vars + 3);
  EXPECT_TRUE(NewAsks());
}

TEST_F(PassingKeysQtTest, ANewDataSetIsTypedIntoFromItsFirstCell) {
  MainWindowView w;
  DataGridView* grid = testsupport::ShowDataPage(w);
  ASSERT_NE(grid, nullptr);
  ASSERT_GE(Stats1::Vars, 2);
  grid->setFocus(Qt::TabFocusReason);
  grid->setCurrentIndex(Cell(grid, 3, 2));
  QApplication::processEvents();
  ASSERT_NE(OpenEditor(grid), nullptr);
  Type("9");  // a change to save: File > New asks
  ASSERT_TRUE(NewAsks());
  EXPECT_EQ(Stats1::Vars, 0);
  // Its first case of V1 is current and open, and the spreadsheet has the focus.
  EXPECT_EQ(grid->currentIndex(), Cell(grid, 0, 1));
  ASSERT_NE(OpenEditor(grid), nullptr);
  EXPECT_EQ(OpenEditor(grid)->text(), QString());
  EXPECT_TRUE(grid->isAncestorOf(QApplication::focusWidget()));
  Type("5");
  Key(Qt::Key_Return);
  EXPECT_EQ(Stats1::Array1.Cell(16, 1), "5");
  EXPECT_EQ(Stats1::Vars, 1);
  EXPECT_EQ(Stats1::Count1, 1);
  EXPECT_EQ(grid->currentIndex(), Cell(grid, 1, 1));
}

// The format panel and a calculator, walked by Tab with their cells opened on the way: the
// texts stay, and nothing counts as typed (a panel "edit" would be stored into the variable
// at the next click on the spreadsheet, a price index "typed" would stop its fill by year).
TEST_F(PassingKeysQtTest, WalkingTheInputGridsStoresNothing) {
  MainWindowView w;
  DataGridView* grid = testsupport::ShowDataPage(w);
  ASSERT_NE(grid, nullptr);
  auto* panel = w.findChild<FormatPanelWidget*>(QStringLiteral("FormatPanel"));
  ASSERT_NE(panel, nullptr);
  grid->setFocus(Qt::TabFocusReason);
  grid->setCurrentIndex(Cell(grid, 0, 1));
  QApplication::processEvents();
  ui::ListBoxWidget* list = panel->List();
  list->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(Settles([&] { return list->hasFocus() && list->currentIndex().isValid(); }));
  ASSERT_TRUE(OpensByF2(list));
  const std::string name = DataPage::DataFormat.Cell(0, 1);
  for (int i = 0; i < 30 && list->isAncestorOf(QApplication::focusWidget()); ++i) Key(Qt::Key_Tab);
  EXPECT_FALSE(Tools1::FormatChng);
  EXPECT_EQ(DataPage::DataFormat.Cell(0, 1), name);
  grid->setFocus(Qt::OtherFocusReason);
  grid->setCurrentIndex(Cell(grid, 2, 2));
  QApplication::processEvents();
  EXPECT_FALSE(Tools1::DataChanged);
  EXPECT_FALSE(NewAsks());

  // The constant-dollars tool of the decision tools (its price indexes filled by year).
  MainWindow::TabPanel1.SetValue(MainWindow::SumStats);
  QApplication::processEvents();
  listinput::Click(listinput::List(w, MainWindow::SumStatList), 21);
  QApplication::processEvents();
  ASSERT_EQ(StatCalc1::SumIndex, 21);
  ui::ListBoxWidget* sum = listinput::List(w, MainWindow::SumGrid);
  sum->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(Settles([&] { return sum->hasFocus() && sum->currentIndex().isValid(); }));
  ASSERT_TRUE(OpensByF2(sum));
  int opened = 0;
  for (int i = 0; i < 40 && sum->isAncestorOf(QApplication::focusWidget()); ++i) {
    opened += OpenEditor(sum) ? 1 : 0;
    Key(Qt::Key_Tab);
  }
  EXPECT_GE(opened, 4);
  EXPECT_FALSE(StatCalc1::SumDatachanged);
  EXPECT_FALSE(MgtSciTools::CPIBaseEdit || MgtSciTools::CPICompEdit);
}
