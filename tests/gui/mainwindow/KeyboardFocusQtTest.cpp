// Keyboard users: Tab and Shift+Tab walk every control of a page or window and come back
// to where they started, and walking changes nothing a control has selected.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPointer>
#include <QTabBar>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/Resources.h"
#include "mainwindow/MainWindowCore.h"
#include "mainwindow/MainWindowView.h"
#include "mainwindow/ResetAllModules.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/MenuBar1.h"
#include "transform/Recode1.h"
#include "transform/Recode1View.h"
#include "ui/FormWidget.h"
#include "ui/Services.h"

namespace {

class KeyboardFocusQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllModules();
    MainWindow::Routines = {};
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
    Resources::ResetProperties();
    Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
  }
  void TearDown() override {
    if (auto* r = Recode1View::Instance()) delete r;
    MenuHandlers::Clear();
    MainWindow::Routines = {};
    Resources::ResetProperties();
  }
};

// What a key could have selected in the window: rows of lists, popup choices, tabs,
// checked buttons.
std::string Selections(const QWidget& window) {
  std::string s;
  for (const QAbstractItemView* v : window.findChildren<QAbstractItemView*>()) {
    if (!v->selectionModel()) continue;
    std::vector<int> rows;
    for (const QModelIndex& i : v->selectionModel()->selectedIndexes()) rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    s += v->objectName().toStdString() + ":";
    for (int r : rows) s += " " + std::to_string(r);
    s += "\n";
  }
  for (const QComboBox* c : window.findChildren<QComboBox*>())
    s += c->objectName().toStdString() + " " + c->currentText().toStdString() + "\n";
  for (const QTabBar* t : window.findChildren<QTabBar*>())
    s += t->objectName().toStdString() + " tab " + std::to_string(t->currentIndex()) + "\n";
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
    if (b->isCheckable()) s += b->objectName().toStdString() + (b->isChecked() ? " on\n" : " off\n");
  return s;
}

// The controls of the window that Tab should reach: shown, enabled, taking focus by Tab.
std::set<QWidget*> Reachable(QWidget& window) {
  std::set<QWidget*> out;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (w->window() != &window || !w->isVisible() || !w->isEnabled() || w->focusProxy()) continue;
    if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) out.insert(w);
  }
  return out;
}

using Widgets = std::vector<QPointer<QWidget>>;

std::string Names(const Widgets& ws) {
  std::string s;
  for (const QWidget* w : ws) {
    s += s.empty() ? "" : ", ";
    s += w ? w->objectName().toStdString() + "(" + w->metaObject()->className() + ")" : "(closed)";
  }
  return s;
}

// Presses Tab (or Shift+Tab) on the focused control until the focus comes back to `start`;
// the controls in the order they took the focus. Stops where the focus stays put.
Widgets Walk(QWidget* start, bool back) {
  Widgets order{start};
  for (int i = 0; i < 400; ++i) {
    QWidget* from = QApplication::focusWidget();
    QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, back ? Qt::Key_Backtab : Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(from, &press);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
    QApplication::processEvents();
    QWidget* now = QApplication::focusWidget();
    if (now == start || now == from || !now) break;
    order.push_back(now);
  }
  return order;
}

// Walks the window forward and back from `start`: every reachable control once each way,
// the way back the way forward reversed, and no selection changed.
Widgets ExpectFullCircle(QWidget& window, QWidget* start, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_NE(start, nullptr);
  if (!start) return {};
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  start->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), start);
  const std::string before = Selections(window);
  const Widgets forward = Walk(start, false);
  EXPECT_EQ(QApplication::focusWidget(), start) << "stuck after " << Names(forward);
  const std::set<QWidget*> want = Reachable(window);
  Widgets missed;
  for (QWidget* w : want)
    if (std::find(forward.begin(), forward.end(), w) == forward.end()) missed.push_back(w);
  EXPECT_TRUE(missed.empty()) << "never reached: " << Names(missed) << "\norder: " << Names(forward);
  EXPECT_EQ(std::set<QWidget*>(forward.begin(), forward.end()).size(), forward.size()) << Names(forward);
  Widgets backward = Walk(start, true);
  std::reverse(backward.begin() + 1, backward.end());
  EXPECT_EQ(Names(backward), Names(forward));
  EXPECT_EQ(Selections(window), before);
  return forward;
}

}  // namespace

TEST_F(KeyboardFocusQtTest, TabWalksEveryPageOfTheMainWindowAndChangesNoSelection) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  QApplication::processEvents();
  ASSERT_GT(Stats1::Vars, 0);
  // A procedure in force, its variables in the role lists.
  MainWindow::TabPanel1.SetValue(MainWindow::Explore);
  QApplication::processEvents();
  const double procedure = Stats1::StatProc;
  const int highlighted = MainWindow::StatList.ListIndex();
  // The Data page is left out: in its spreadsheet Tab moves to the next cell, as in any
  // spreadsheet.
  QWidget* tabs = w.findChild<QTabBar*>(QStringLiteral("TabPanel1"));
  for (int page : {MainWindow::Explore, MainWindow::OutputLog, MainWindow::SumStats, MainWindow::TablesPage}) {
    MainWindow::TabPanel1.SetValue(page);
    QApplication::processEvents();
    const Widgets order = ExpectFullCircle(w, tabs, "page " + std::to_string(page));
    if (page == MainWindow::Explore) {
      // As a reader goes: the procedures, their options, the variables, the role lists, the
      // control filter from left to right.
      EXPECT_EQ(Names(order), "TabPanel1(QTabBar), StatList(ui::ListBoxWidget), CheckBox1(QCheckBox), "
                              "CheckBox2(QCheckBox), VarList(ui::ListBoxWidget), DVList(ui::ListBoxWidget), "
                              "CtlVar(ui::ListBoxWidget), CtlOp1(QComboBox), CtlVal(ui::TextFieldWidget)");
    }
  }
  // The highlighted procedure is still the one in force.
  EXPECT_EQ(Stats1::StatProc, procedure);
  EXPECT_EQ(MainWindow::StatList.ListIndex(), highlighted);
  EXPECT_EQ(Tools1::StatProcRow, highlighted);
}

TEST_F(KeyboardFocusQtTest, TabWalksTheRecodeWindowAndLeavesTheRecodedVariable) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  QApplication::processEvents();
  for (int tab = 0; tab < 6; ++tab) {
    Recode1View* r = Recode1View::Show(&w, tab);
    QApplication::processEvents();
    QWidget* list = r->Form().WidgetOf(Recode1::RecodeList1);
    if (!list || !list->isVisible()) continue;
    Recode1::RecodeList1.SetSelected(1, true);
    Recode1::ListClick(1);
    QApplication::processEvents();
    ExpectFullCircle(*r, list, "recode tab " + std::to_string(tab));
  }
}
