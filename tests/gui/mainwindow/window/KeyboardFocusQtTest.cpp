// Keyboard users: Tab and Shift+Tab walk every control of a page or window and come back
// to where they started, and walking changes nothing a control has selected.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DictionaryImportSetup.h"
#include "DarkPalette.h"
#include "MainWindowFixture.h"
#include "SmallWindows.h"
#include "calculators/CalcPage.h"
#include "calculators/StatCalc1.h"
#include "dialogs/DataWindowsQt.h"
#include "mainwindow/controller/ExploreHandlers.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/WindowLinks.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/views/FormatPanelWidget.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/LogFile.h"
#include "output/Options1.h"
#include "output/OutputLogPageWidget.h"
#include "output/OutputLog.h"
#include "pages/DataGrid.h"
#include "pages/ExploreControls.h"
#include "pages/MenuBar1.h"
#include "pages/OutputLogControls.h"
#include "pages/SumStatsControls.h"
#include "pages/TablesControls.h"
#include "pages/Toolbar2.h"
#include "pages/WindowFrame.h"
#include "tables/Tables.h"
#include "transform/Recode1.h"
#include "transform/Recode1View.h"
#include "ui/Appearance.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/ScrollBarStyleQt.h"
#include "ui/Services.h"

namespace {

class KeyboardFocusQtTest : public testsupport::MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    ui::InstallClearScrollBars();  // the program's own style, as it runs with
  }
  void TearDown() override {
    ui::ForceDarkMode(std::nullopt);
    QApplication::setPalette(QPalette());
    if (auto* r = Recode1View::Instance()) delete r;
    MainWindowFixture::TearDown();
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

// The current cell of a list or grid, where the focus is on one.
QModelIndex CurrentCell(QWidget* w) {
  auto* v = qobject_cast<QAbstractItemView*>(w);
  return v ? v->currentIndex() : QModelIndex();
}

// Presses Tab (or Shift+Tab) on the focused control until the focus comes back to `start`;
// the controls in the order they took the focus. A grid of input cells keeps the focus while
// Tab goes from cell to cell: it is one stop, and the walk goes on while its current cell
// moves. Stops where the focus stays put.
Widgets Walk(QWidget* start, bool back) {
  Widgets order{start};
  for (int i = 0; i < 2000; ++i) {
    QWidget* from = QApplication::focusWidget();
    const QPersistentModelIndex cell = CurrentCell(from);
    QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, back ? Qt::Key_Backtab : Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(from, &press);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
    QApplication::processEvents();
    QWidget* now = QApplication::focusWidget();
    if (now == from && cell.isValid() && CurrentCell(now) != cell) continue;
    if (now == start || now == from || !now) break;
    order.push_back(now);
  }
  return order;
}

// Presses a key on the control that has the focus, as the keyboard does.
void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
  QWidget* to = QApplication::focusWidget();
  ASSERT_NE(to, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(to, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  if (QWidget* now = QApplication::focusWidget()) QApplication::sendEvent(now, &release);
  QApplication::processEvents();
}

void Type(const QString& text) {
  for (QChar c : text) {
    const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                                                                            : Qt::Key_Period;
    Press(key, Qt::NoModifier, QString(c));
  }
}

// The text of the cell editor open in the list, or nothing while no cell is open.
std::optional<QString> OpenCell(QAbstractItemView* v) {
  auto* e = qobject_cast<QLineEdit*>(v->indexWidget(v->currentIndex()));
  if (!e) return std::nullopt;
  return e->text();
}

// The grid of input cells the focus is in (its own or a cell editor's), if any.
ui::ListBoxWidget* InputGrid(QWidget* focus) {
  for (QWidget* w = focus; w; w = w->parentWidget())
    if (auto* grid = qobject_cast<ui::ListBoxWidget*>(w)) return grid->takesInput ? grid : nullptr;
  return nullptr;
}

// Presses Tab until the focus reaches `target` (or a cell editor inside it), leaving a grid
// of input cells on the way by Ctrl+Tab as a keyboard user does; false when it never does.
bool TabTo(QWidget* target) {
  for (int i = 0; i < 40; ++i) {
    QWidget* f = QApplication::focusWidget();
    if (f == target || target->isAncestorOf(f)) return true;
    Press(Qt::Key_Tab, InputGrid(f) ? Qt::ControlModifier : Qt::NoModifier);
  }
  return false;
}

// Whether `w` looks plainly different with the focus than without it, over `area` (all of
// it when none is given): a mark of at least a short line's length of pixels that stand
// apart from what they cover. The focus comes back to `w` for `reason`.
bool ShowsFocusMark(QWidget* w, QWidget* elsewhere, Qt::FocusReason reason = Qt::TabFocusReason, QRect area = {}) {
  auto grab = [&] { return (area.isNull() ? w->grab() : w->grab(area)).toImage().convertToFormat(QImage::Format_RGB32); };
  w->setFocus(reason);
  QApplication::processEvents();
  const QImage on = grab();
  elsewhere->setFocus(reason);
  QApplication::processEvents();
  const QImage off = grab();
  w->setFocus(reason);
  QApplication::processEvents();
  if (on.size() != off.size()) return false;
  int marked = 0;
  for (int y = 0; y < on.height(); ++y)
    for (int x = 0; x < on.width(); ++x) {
      const QColor a = on.pixelColor(x, y), b = off.pixelColor(x, y);
      if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) >= 120) ++marked;
    }
  return marked >= 24;
}

// Whether the list marks its current cell, where the keys would open it.
bool MarksCurrentCell(QAbstractItemView* v, QWidget* elsewhere) {
  const QRect cell = v->visualRect(v->currentIndex()).translated(v->viewport()->pos());
  return ShowsFocusMark(v, elsewhere, Qt::OtherFocusReason, cell);
}

// The window on its SumStats page, active: the calculator list and the calculator's grid.
std::pair<ui::ListBoxWidget*, ui::ListBoxWidget*> ShowSumStats(MainWindowView& w) {
  w.resize(1100, 720);
  w.show();
  QApplication::processEvents();
  MainWindow::TabPanel1.SetValue(MainWindow::SumStats);
  QApplication::processEvents();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  return {w.Widgets().As<ui::ListBoxWidget>(MainWindow::SumStatList),
          w.Widgets().As<ui::ListBoxWidget>(MainWindow::SumGrid)};
}

// Chooses calculator `index` as a click on its row of the list does.
void ChooseCalculator(int index) {
  StatCalc1::SumIndex = index;
  MainWindow::SumStatList.SetListIndex(index);
  MainWindow::SumStatList_CellClick(index);
  QApplication::processEvents();
}

// The window on its Data page with the diagnostic tests sample loaded, active; nulls when
// the sample did not load.
struct DataPageViews {
  DataGridWidget* page = nullptr;
  FormatPanelWidget* panel = nullptr;
};
DataPageViews ShowDataPage(MainWindowView& w) {
  w.show();
  QApplication::processEvents();
  if (!MenuHandlers::Invoke("DataMenuCarotid")) return {};
  MainWindow::TabPanel1.SetValue(MainWindow::Data);
  QApplication::processEvents();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  return {w.findChild<DataGridWidget*>(QStringLiteral("DataGridPage")),
          w.findChild<FormatPanelWidget*>(QStringLiteral("FormatPanel"))};
}

// The window shown over a new data set of two variables of four cases (rows 16 to 19),
// and the Recode window opened from the menu over it, active; null when it did not open.
Recode1View* ShowRecodeOn(MainWindowView& w, const char* first, const char* second, const char* const (&one)[4],
                          const char* const (&two)[4]) {
  w.show();
  QApplication::processEvents();
  Stats1::NewDataSet();
  Stats1::SetName(1, first);
  Stats1::SetName(2, second);
  for (int r = 0; r < 4; ++r) {
    Stats1::SetCell(16.0 + r, 1, one[r]);
    Stats1::SetCell(16.0 + r, 2, two[r]);
  }
  Stats1::Vars = 2;
  DataPage::DataSetReplaced();
  if (!MenuHandlers::Invoke("VariableRecode")) return nullptr;
  QApplication::processEvents();
  Recode1View* r = Recode1View::Instance();
  if (!r) return nullptr;
  r->activateWindow();
  QApplication::setActiveWindow(r);
  return r;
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
  for (bool dark : {false, true}) {
    ui::ForceDarkMode(dark);
    QApplication::setPalette(dark ? testsupport::DarkPalette() : QPalette());
    for (int page : {MainWindow::Explore, MainWindow::OutputLog, MainWindow::SumStats, MainWindow::TablesPage}) {
      MainWindow::TabPanel1.SetValue(page);
      QApplication::processEvents();
      const std::string what = "page " + std::to_string(page) + (dark ? " dark" : " light");
      const Widgets order = ExpectFullCircle(w, tabs, what);
      if (page == MainWindow::Explore) {
        // As a reader goes: the procedures, their options, the variables, the role lists
        // with the headings that add and remove, the control filter from left to right, and
        // round to the toolbar above the tabs, one stop.
        EXPECT_EQ(Names(order), "TabPanel1(QTabBar), StatList(ui::ListBoxWidget), CheckBox1(QCheckBox), "
                                "CheckBox2(QCheckBox), VarList(ui::ListBoxWidget), (QHeaderView), "
                                "DVList(ui::ListBoxWidget), (QHeaderView), CtlVar(ui::ListBoxWidget), "
                                "CtlOp1(QComboBox), CtlVal(ui::TextFieldWidget), (QToolButton)");
      }
      // Every stop shows where the focus is.
      for (QWidget* stop : order) {
        QWidget* other = stop == tabs ? order.back().data() : tabs;
        EXPECT_TRUE(ShowsFocusMark(stop, other)) << what << ": " << Names({stop});
      }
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

// A variable reaches a role list and leaves it by keys alone: the arrows choose it, Tab
// reaches the role list's heading, Space or Return there acts as its click.
TEST_F(KeyboardFocusQtTest, RoleListHeadingsTakeTheFocusAndActOnSpaceAndReturn) {
  using namespace MainWindow;
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  TabPanel1.SetValue(Explore);
  QApplication::processEvents();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  auto* vars = w.Widgets().As<ui::ListBoxWidget>(VarList);
  auto* dv = w.Widgets().As<ui::ListBoxWidget>(DVList);
  auto* ctl = w.Widgets().As<ui::ListBoxWidget>(CtlVar);
  ASSERT_TRUE(vars && dv && ctl);
  ASSERT_GE(VarList.ListCount(), 2);
  ASSERT_EQ(DVList.ListCount(), 0);

  vars->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  Press(Qt::Key_Down);
  const std::string chosen = VarList.Cell(1, 0);
  EXPECT_EQ(QApplication::focusWidget(), vars);  // choosing by keys leaves the focus there
  Press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), dv->horizontalHeader());
  EXPECT_EQ(DVList.Heading(0).rfind("[+] ", 0), 0u) << DVList.Heading(0);
  Press(Qt::Key_Space);
  ASSERT_EQ(DVList.ListCount(), 1);
  EXPECT_EQ(DVList.Cell(0, 0), chosen);
  EXPECT_EQ(QApplication::focusWidget(), dv->horizontalHeader());  // the keys go on from there

  // The row in the role list chosen by keys turns the heading into its remover.
  dv->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  Press(Qt::Key_Space);
  EXPECT_EQ(DVList.Heading(0).rfind("[-] ", 0), 0u) << DVList.Heading(0);
  EXPECT_EQ(QApplication::focusWidget(), dv);
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), dv->horizontalHeader());
  Press(Qt::Key_Return);
  EXPECT_EQ(DVList.ListCount(), 0);

  // The control list's heading too.
  vars->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  Press(Qt::Key_Up);
  ctl->horizontalHeader()->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  Press(Qt::Key_Return);
  ASSERT_EQ(CtlVar.ListCount(), 1);
  EXPECT_EQ(CtlVar.Cell(0, 0), VarList.Cell(0, 0));
  EXPECT_EQ(QApplication::focusWidget(), ctl->horizontalHeader());
}

// In the data grid Tab and Shift+Tab go from cell to cell and keep what was typed;
// Ctrl+Tab leaves the grid for the variable's format, and Tab from there comes round.
TEST_F(KeyboardFocusQtTest, TabMovesBetweenDataCellsAndCtrlTabLeavesTheGrid) {
  MainWindowView w;
  const auto [page, panel] = ShowDataPage(w);
  ASSERT_TRUE(page && panel);
  DataGridView* grid = page->Grid();
  QWidget* tabs = w.findChild<QTabBar*>(QStringLiteral("TabPanel1"));

  // Tab from the page tabs reaches the grid.
  tabs->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  Widgets before;
  for (int i = 0; i < 20 && !grid->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != grid; ++i) {
    before.push_back(QApplication::focusWidget());
    Press(Qt::Key_Tab);
  }
  ASSERT_TRUE(QApplication::focusWidget() == grid || grid->isAncestorOf(QApplication::focusWidget())) << Names(before);

  grid->setCurrentIndex(grid->model()->index(2, 1));
  QApplication::processEvents();
  grid->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  // Return and F2 open the current cell with its text, Escape closes it as it was.
  const QString held = QString::fromStdString(std::string(Stats1::Array1.Cell(18, 1)));
  for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F2}) {
    ASSERT_FALSE(OpenCell(grid));
    Press(key);
    EXPECT_EQ(OpenCell(grid), held) << key;
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(2, 1));
    Press(Qt::Key_Escape);
  }
  Press(Qt::Key_F2);
  Type(QStringLiteral("71"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(Stats1::Array1.Cell(18, 1), "71");
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(2, 2));
  Type(QStringLiteral("5"));
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Stats1::Array1.Cell(18, 2), "5");
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(2, 1));
  EXPECT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == grid);

  // Ctrl+Tab: out of the grid, with the open cell kept.
  Type(QStringLiteral("8"));
  Press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Stats1::Array1.Cell(18, 1), "8");
  QWidget* out = QApplication::focusWidget();
  ASSERT_NE(out, nullptr);
  EXPECT_FALSE(out == grid || grid->isAncestorOf(out)) << out->metaObject()->className();
  // Tab from there reaches the format panel's fields and comes back to the page tabs.
  std::set<QWidget*> stops;
  for (int i = 0; i < 60 && QApplication::focusWidget() != tabs; ++i) {
    stops.insert(QApplication::focusWidget());
    Press(Qt::Key_Tab);
  }
  EXPECT_EQ(QApplication::focusWidget(), tabs);
  int inPanel = 0;
  for (QWidget* s : stops) inPanel += panel->isAncestorOf(s) ? 1 : 0;
  EXPECT_GE(inPanel, 3);  // at least the name, the label and Set
  // Ctrl+Shift+Tab from inside the grid goes back the other way.
  grid->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(QApplication::focusWidget() == grid || grid->isAncestorOf(QApplication::focusWidget()));
}

// A calculator filled by keys alone: Tab from the calculator list comes to the first input
// cell, typing opens it, Tab and Shift+Tab go from input cell to input cell keeping what was
// typed, the arrows move the current cell and F2 or Return open it, Tab past the last cell
// and Ctrl+Tab leave the grid, and Calculate reads what was typed.
TEST_F(KeyboardFocusQtTest, ACalculatorIsFilledByKeysAlone) {
  using namespace MainWindow;
  MainWindowView w;
  // Variables, not a structured binding: the lambdas below capture the grid, which clang 14
  // does not allow of a binding.
  const auto shown = ShowSumStats(w);
  ui::ListBoxWidget* const list = shown.first;
  ui::ListBoxWidget* const grid = shown.second;
  ASSERT_TRUE(list && grid);
  // The mean's confidence interval: its confidence slider shows where the focus is, light
  // and dark.
  ChooseCalculator(2);
  auto* slider = w.findChild<QSlider*>(QStringLiteral("Slider1"));
  ASSERT_TRUE(slider && slider->isVisible());
  for (bool dark : {false, true}) {
    ui::ForceDarkMode(dark);
    QApplication::setPalette(dark ? testsupport::DarkPalette() : QPalette());
    EXPECT_TRUE(ShowsFocusMark(slider, list)) << (dark ? "dark" : "light");
  }
  ui::ForceDarkMode(std::nullopt);
  QApplication::setPalette(QPalette());
  // The one-sample t-test: its mean, the sample's mean, deviation and size, rows 2 to 5.
  ChooseCalculator(8);
  const int selected = SumGrid.SelCount();
  list->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(TabTo(grid));
  auto at = [&](int r, int c) { return grid->model()->index(r, c); };
  EXPECT_EQ(grid->currentIndex(), at(2, 1));
  EXPECT_FALSE(OpenCell(grid));  // reached, not yet open
  EXPECT_TRUE(MarksCurrentCell(grid, list));

  Type(QStringLiteral("5"));
  EXPECT_EQ(OpenCell(grid), QStringLiteral("5"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(grid->currentIndex(), at(3, 1));
  Type(QStringLiteral("4.5"));
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(SumGrid.Cell(2, 1), "5");
  EXPECT_EQ(SumGrid.Cell(3, 1), "4.5");
  EXPECT_EQ(grid->currentIndex(), at(2, 1));
  EXPECT_EQ(OpenCell(grid), QStringLiteral("5"));

  // Closed again, the arrows move the current cell; F2 and Return open it with its text.
  Press(Qt::Key_Escape);
  EXPECT_FALSE(OpenCell(grid));
  Press(Qt::Key_Down);
  EXPECT_EQ(grid->currentIndex(), at(3, 1));
  EXPECT_FALSE(OpenCell(grid));
  Press(Qt::Key_F2);
  EXPECT_EQ(OpenCell(grid), QStringLiteral("4.5"));
  Press(Qt::Key_Escape);
  Press(Qt::Key_Down);
  Press(Qt::Key_Return);
  EXPECT_EQ(grid->currentIndex(), at(4, 1));
  ASSERT_TRUE(OpenCell(grid));
  Type(QStringLiteral("2"));
  Press(Qt::Key_Tab);
  Type(QStringLiteral("30"));
  // Past the last cell Tab keeps the text and moves on to the next control.
  Press(Qt::Key_Tab);
  EXPECT_EQ(SumGrid.Cell(4, 1), "2");
  EXPECT_EQ(SumGrid.Cell(5, 1), "30");
  EXPECT_FALSE(QApplication::focusWidget() == grid || grid->isAncestorOf(QApplication::focusWidget()));
  // Shift+Tab comes back to the last cell; Ctrl+Tab leaves at once.
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(grid->currentIndex(), at(5, 1));
  Press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_NE(QApplication::focusWidget(), grid);
  EXPECT_EQ(SumGrid.SelCount(), selected);  // moving by keys chose no row

  const double entries = Stats1::LogListCount;
  QAction* run = w.ToolItem(21);
  ASSERT_NE(run, nullptr);
  run->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Stats1::LogListCount, entries + 1);
  EXPECT_NE(Stats1::Out1.find("30"), std::string::npos) << Stats1::Out1;

  // A list calculator: its check boxes are stops too, and Space switches them.
  ChooseCalculator(0);
  list->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(TabTo(grid));
  EXPECT_EQ(grid->currentIndex(), at(1, 0));
  ASSERT_TRUE(SumGrid.CellCheck(1, 0));
  Press(Qt::Key_Space);
  EXPECT_FALSE(SumGrid.CellCheck(1, 0));
  Type(QStringLiteral("7"));  // a check box takes no typing
  EXPECT_FALSE(OpenCell(grid));
  Press(Qt::Key_Tab);
  EXPECT_EQ(grid->currentIndex(), at(1, 1));
  Type(QStringLiteral("7"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(SumGrid.Cell(1, 1), "7");
  EXPECT_EQ(grid->currentIndex(), at(1, 2));
}

// A calculator of a long list of values: Shift+Tab into it keeps its heading in view, and
// Home, End and the page keys go to input cells only.
TEST_F(KeyboardFocusQtTest, ALongListCalculatorIsEnteredAndWalkedByKeys) {
  using namespace MainWindow;
  MainWindowView w;
  // Variables, not a structured binding: the lambdas below capture the grid, which clang 14
  // does not allow of a binding.
  const auto shown = ShowSumStats(w);
  ui::ListBoxWidget* const list = shown.first;
  ui::ListBoxWidget* const grid = shown.second;
  ASSERT_TRUE(list && grid);
  ChooseCalculator(0);
  ASSERT_GT(grid->model()->rowCount(), 100);
  // A stop of the grid: a cell that takes typing, or a check box.
  const auto stop = [&](int r, int c) { return grid->takesInput(r, c) || SumGrid.CellIsCheckBox(r, c); };
  const auto inputAt = [&] {
    const QModelIndex c = grid->currentIndex();
    return c.isValid() && stop(c.row(), c.column());
  };
  // Back into the grid from the control after it.
  ASSERT_TRUE(TabTo(grid));
  Press(Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_NE(QApplication::focusWidget(), grid);
  Press(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), grid);
  EXPECT_TRUE(inputAt()) << grid->currentIndex().row() << "," << grid->currentIndex().column();
  EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex())));
  EXPECT_EQ(grid->verticalScrollBar()->value(), 0);  // the heading rows stay in view
  // End: the last input cell; Home: the first; the page keys: input cells.
  Press(Qt::Key_End);
  EXPECT_TRUE(inputAt());
  const int last = grid->currentIndex().row();
  EXPECT_GT(last, 100);
  for (int r = last + 1; r < grid->model()->rowCount(); ++r)
    for (int c = 0; c < grid->model()->columnCount(); ++c) EXPECT_FALSE(stop(r, c)) << r;
  Press(Qt::Key_Home);
  EXPECT_TRUE(inputAt());
  const int first = grid->currentIndex().row();
  Press(Qt::Key_PageDown);
  EXPECT_TRUE(inputAt());
  EXPECT_GT(grid->currentIndex().row(), first);
  Press(Qt::Key_PageUp);
  EXPECT_TRUE(inputAt());
  Press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(grid->currentIndex().row(), last);
}

// The variable panel of the Data page by keys alone: Tab reaches its name cell, typing opens
// it, Tab goes on to the label and the value labels, and Set stores them.
TEST_F(KeyboardFocusQtTest, AVariablesFormatIsSetByKeysAlone) {
  MainWindowView w;
  const auto [page, panel] = ShowDataPage(w);
  ASSERT_TRUE(page && panel);
  DataGridView* grid = page->Grid();
  ui::ListBoxWidget* format = panel->List();
  // The first variable's first case, by keys: Tab into the grid, the arrows there.
  grid->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  grid->setCurrentIndex(grid->model()->index(0, 1));
  QApplication::processEvents();
  Press(Qt::Key_Escape);
  Press(Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_TRUE(TabTo(format));
  auto at = [&](int r, int c) { return format->model()->index(r, c); };
  EXPECT_EQ(format->currentIndex(), at(0, 1));
  EXPECT_FALSE(OpenCell(format));
  EXPECT_TRUE(MarksCurrentCell(format, grid));
  Type(QStringLiteral("Age"));
  EXPECT_EQ(OpenCell(format), QStringLiteral("Age"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(format->currentIndex(), at(1, 1));
  Type(QStringLiteral("Years"));
  Press(Qt::Key_Tab);  // over the heading row to the first value label's code
  EXPECT_EQ(format->currentIndex(), at(3, 0));
  Type(QStringLiteral("1"));
  Press(Qt::Key_Right);
  EXPECT_EQ(format->currentIndex(), at(3, 1));
  Type(QStringLiteral("One"));
  Press(Qt::Key_Down);  // open: the next cell opens
  EXPECT_EQ(format->currentIndex(), at(4, 1));
  EXPECT_TRUE(OpenCell(format));
  Press(Qt::Key_Escape);
  Press(Qt::Key_Down);  // closed: the current cell moves, nothing opens
  EXPECT_EQ(format->currentIndex(), at(5, 1));
  EXPECT_FALSE(OpenCell(format));
  // Down to the missing-value rules: their cells show the mark too, light and dark.
  while (format->currentIndex().row() < 16) Press(Qt::Key_Down);
  EXPECT_EQ(format->currentIndex(), at(16, 1));
  for (bool dark : {false, true}) {
    ui::ForceDarkMode(dark);
    QApplication::setPalette(dark ? testsupport::DarkPalette() : QPalette());
    EXPECT_TRUE(MarksCurrentCell(format, grid)) << (dark ? "dark" : "light");
  }
  ui::ForceDarkMode(std::nullopt);
  QApplication::setPalette(QPalette());
  Press(Qt::Key_Up);
  // Ctrl+Tab out of the panel's cells, then Tab to Set and Space there.
  Press(Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_TRUE(TabTo(panel->SetButton()));
  Press(Qt::Key_Space);
  EXPECT_EQ(Stats1::NameOf(1), "Age");
  EXPECT_EQ(Stats1::LabelOf(1), "Years");
  EXPECT_EQ(Stats1::ValueLabelText(1, 1), "1=One");
}

// The Recode window's grids by keys alone. On the Recode tab the arrows choose a variable,
// Space on "+" opens the range grid, Tab reaches its first cell, typing opens it and Tab
// goes from cell to cell; Return and the arrows in an open cell move the edit, and F2
// opens a cell reached by the arrows; Space on Recode runs it. On the Strings tab Return
// on a variable lists its categories, and their codes and labels are typed the same way.
// A single-rule recode by keys alone: the name typed into New Var loses the prompt's grey,
// and the arrows among the "<", "=", ">" buttons choose the one they reach.
TEST_F(KeyboardFocusQtTest, ASingleRuleRecodeIsMadeByKeysAlone) {
  MainWindowView w;
  const char* const temps[] = {"60", "75", "85", "92"};
  const char* const days[] = {"1", "2", "3", "4"};
  Recode1View* r = ShowRecodeOn(w, "Temp", "Day", temps, days);
  ASSERT_TRUE(r);
  ui::FormWidget& f = r->Form();
  auto* list = f.As<ui::ListBoxWidget>(Recode1::RecodeList1);
  auto* name = f.As<QLineEdit>(Recode1::RNewVar);
  auto* lt = f.As<QRadioButton>(Recode1::OptionLT);
  auto* eq = f.As<QRadioButton>(Recode1::OptionEQ);
  auto* gt = f.As<QRadioButton>(Recode1::OptionGT);
  ASSERT_TRUE(list && name && lt && eq && gt);
  list->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  Press(Qt::Key_Down);
  Press(Qt::Key_Up);
  ASSERT_EQ(Stats1::DCY, 1);
  ASSERT_TRUE(TabTo(name));
  const QColor grey = name->palette().color(QPalette::Text);
  Type(QStringLiteral("hot"));
  EXPECT_EQ(name->text(), QStringLiteral("hot"));
  EXPECT_NE(name->palette().color(QPalette::Text), grey);
  EXPECT_EQ(name->palette().color(QPalette::Text), r->palette().color(QPalette::Text));
  // Into the operators and down from "<" to ">": the button reached is the one chosen.
  ASSERT_TRUE(TabTo(lt));
  for (QRadioButton* expected : {eq, gt}) {
    Press(Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), expected);
    EXPECT_TRUE(expected->isChecked());
  }
  ASSERT_TRUE(TabTo(f.WidgetOf(Recode1::RValue)));
  Type(QStringLiteral("80"));
  ASSERT_TRUE(TabTo(f.WidgetOf(Recode1::RNewVal)));
  Type(QStringLiteral("1"));
  ASSERT_TRUE(TabTo(f.WidgetOf(Recode1::PushButton3)));
  Press(Qt::Key_Space);
  QApplication::processEvents();
  auto* notices = dynamic_cast<ui::RecordingNotices*>(&ui::TheNotices());
  ASSERT_NE(notices, nullptr);
  for (const auto& shown : notices->shown) EXPECT_EQ(shown.text.find("operator"), std::string::npos) << shown.text;
  ASSERT_EQ(Stats1::Vars, 3);
  EXPECT_EQ(Stats1::NameOf(3), "hot");
  EXPECT_EQ(Stats1::Array1.Text(18, 3), "1");  // 85 > 80
}

TEST_F(KeyboardFocusQtTest, TheRecodeGridsAreFilledByKeysAlone) {
  MainWindowView w;
  const char* const ages[] = {"12", "18", "40", "70"};
  const char* const sexes[] = {"male", "female", "female", "male"};
  Recode1View* r = ShowRecodeOn(w, "age", "sex", ages, sexes);
  ASSERT_TRUE(r);
  ui::FormWidget& f = r->Form();
  auto* list = f.As<ui::ListBoxWidget>(Recode1::RecodeList1);
  auto* ranges = f.As<ui::ListBoxWidget>(Recode1::Codebox1);
  auto* codes = f.As<ui::ListBoxWidget>(Recode1::Codebox2);
  QWidget* run = f.WidgetOf(Recode1::PushButton3);
  ASSERT_TRUE(list && ranges && codes && run);
  auto at = [](QAbstractItemView* g, int row, int col) { return g->model()->index(row, col); };

  list->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  Press(Qt::Key_Down);
  Press(Qt::Key_Up);  // age
  EXPECT_EQ(Stats1::DCY, 1);
  ASSERT_TRUE(TabTo(f.WidgetOf(Recode1::RNewVar)));
  Type(QStringLiteral("agegrp"));
  ASSERT_TRUE(TabTo(f.WidgetOf(Recode1::PushButton7)));
  Press(Qt::Key_Space);
  ASSERT_TRUE(ranges->isVisible());
  ASSERT_TRUE(TabTo(ranges));
  EXPECT_EQ(ranges->currentIndex(), at(ranges, 0, 0));
  EXPECT_FALSE(OpenCell(ranges));
  EXPECT_TRUE(MarksCurrentCell(ranges, list));
  // 0 to 15 becomes 5, typed over the 1 the grid offers; 16 to 50 keeps its 2.
  Type(QStringLiteral("0"));
  Press(Qt::Key_Tab);
  Type(QStringLiteral("15"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(OpenCell(ranges), QStringLiteral("1"));
  Type(QStringLiteral("5"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(ranges->currentIndex(), at(ranges, 1, 0));
  Type(QStringLiteral("16"));
  Press(Qt::Key_Tab);
  Type(QStringLiteral("50"));
  // 51 to 100 keeps its 3: Return opens the cell below, Left the one before.
  Press(Qt::Key_Return);
  EXPECT_EQ(ranges->currentIndex(), at(ranges, 2, 1));
  Type(QStringLiteral("100"));
  Press(Qt::Key_Left);
  EXPECT_EQ(ranges->currentIndex(), at(ranges, 2, 0));
  Type(QStringLiteral("51"));
  Press(Qt::Key_Return);
  Press(Qt::Key_Escape);
  Press(Qt::Key_Up);  // closed: the current cell moves, nothing opens
  EXPECT_EQ(ranges->currentIndex(), at(ranges, 2, 0));
  EXPECT_FALSE(OpenCell(ranges));
  Press(Qt::Key_F2);
  EXPECT_EQ(OpenCell(ranges), QStringLiteral("51"));
  Press(Qt::Key_Escape);
  ASSERT_TRUE(TabTo(run));
  Press(Qt::Key_Space);
  ASSERT_EQ(Stats1::Vars, 3);
  EXPECT_EQ(Stats1::NameOf(3), "agegrp");
  const char* groups[] = {"5", "2", "2", "3"};
  for (int row = 0; row < 4; ++row) EXPECT_EQ(DataPage::CellText(row, 3), groups[row]) << row;

  // The Strings tab, by the arrows on the window's tabs.
  QWidget* tabs = r->findChild<QTabBar*>(QStringLiteral("TabPanel1"));
  ASSERT_TRUE(TabTo(tabs));
  for (int i = 0; i < 5; ++i) Press(Qt::Key_Right);
  ASSERT_EQ(Recode1::TabPanel1.Value(), 5);
  ASSERT_TRUE(TabTo(list));
  Press(Qt::Key_Up);
  Press(Qt::Key_Up);
  Press(Qt::Key_Down);  // sex: moving through the list lists no categories
  EXPECT_EQ(Stats1::DCY, 2);
  EXPECT_EQ(Recode1::Codebox2.ListCount(), 0);
  Press(Qt::Key_Return);
  ASSERT_EQ(Recode1::Codebox2.ListCount(), 2);
  ASSERT_TRUE(TabTo(codes));
  EXPECT_EQ(codes->currentIndex(), at(codes, 0, 2));  // the first code: category and count take no typing
  for (int row = 0; row < 2; ++row) {
    const bool female = Recode1::Codebox2.Cell(row, 0) == "female";
    Type(female ? QStringLiteral("1") : QStringLiteral("2"));
    Press(Qt::Key_Tab);
    Type(female ? QStringLiteral("Female") : QStringLiteral("Male"));
    Press(Qt::Key_Tab);
  }
  // Past the last label Tab leaves the grid with what was typed.
  EXPECT_FALSE(InputGrid(QApplication::focusWidget()));
  ASSERT_TRUE(TabTo(run));
  Press(Qt::Key_Space);
  ASSERT_EQ(Stats1::Vars, 4);
  EXPECT_EQ(Stats1::NameOf(4), "sex-2");
  const char* coded[] = {"2", "1", "1", "2"};
  for (int row = 0; row < 4; ++row) EXPECT_EQ(DataPage::CellText(row, 4), coded[row]) << row;
  const std::set<std::string> labels{Stats1::ValueLabelText(4, 1), Stats1::ValueLabelText(4, 2)};
  EXPECT_EQ(labels, (std::set<std::string>{"1=Female", "2=Male"}));
  r->close();
}

// The Tables page's sheet by keys alone: Tab reaches its first cell, the arrows move the
// current cell, typing opens one and Tab goes on to the next; F2 opens a cell with its
// text; Ctrl+Tab leaves, and the copy of the sheet carries what was typed.
TEST_F(KeyboardFocusQtTest, TheTableSheetIsTypedOverByKeysAlone) {
  using namespace MainWindow;
  auto clipboard = std::make_unique<ui::MemoryClipboard>();
  ui::MemoryClipboard* copied = clipboard.get();
  ui::InstallClipboard(std::move(clipboard));
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  TabPanel1.SetValue(TablesPage);
  Tables::ConfigTables();
  Tools1::ToolbarUpdate();
  w.RefreshToolbar();
  QApplication::processEvents();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  auto* sheet = w.Widgets().As<ui::ListBoxWidget>(TableSpreadsheet);
  auto* list = w.Widgets().As<ui::ListBoxWidget>(TableListVar);
  ASSERT_TRUE(sheet && list);
  sheet->Flush();
  ASSERT_GE(TableSpreadsheet.ListCount(), 2);
  ASSERT_GE(TableSpreadsheet.ColumnCount(), 3);
  auto at = [sheet](int row, int col) { return sheet->model()->index(row, col); };
  list->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(TabTo(sheet));
  EXPECT_EQ(sheet->currentIndex(), at(0, 0));
  EXPECT_TRUE(MarksCurrentCell(sheet, list));
  // The label of row 1 and its Total, typed over "Total".
  Press(Qt::Key_Right);
  Press(Qt::Key_Down);
  Press(Qt::Key_Left);
  EXPECT_EQ(sheet->currentIndex(), at(1, 0));
  EXPECT_FALSE(OpenCell(sheet));
  Type(QStringLiteral("Fleet"));
  EXPECT_EQ(OpenCell(sheet), QStringLiteral("Fleet"));
  Press(Qt::Key_Tab);
  EXPECT_EQ(sheet->currentIndex(), at(1, 1));
  EXPECT_EQ(OpenCell(sheet), QStringLiteral("Total"));
  Type(QStringLiteral("42"));
  Press(Qt::Key_Return);  // stored, and closed
  EXPECT_FALSE(OpenCell(sheet));
  EXPECT_EQ(TableSpreadsheet.Cell(1, 1), "42");
  Press(Qt::Key_Left);
  Press(Qt::Key_F2);
  EXPECT_EQ(OpenCell(sheet), QStringLiteral("Fleet"));
  Press(Qt::Key_End);
  Type(QStringLiteral("s"));
  Press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_FALSE(QApplication::focusWidget() == sheet || sheet->isAncestorOf(QApplication::focusWidget()));
  EXPECT_EQ(TableSpreadsheet.SelCount(), 0);  // moving by keys chose no row
  QAction* copy = w.ToolItem(Toolbar2::Copy);
  ASSERT_TRUE(copy && copy->isEnabled());
  copy->trigger();
  QApplication::processEvents();
  EXPECT_NE(copied->text.find("Fleets\t42"), std::string::npos) << copied->text;
}

// The dictionary import's grid by keys alone: Space on Open and on Prep File, Tab into the
// grid, the arrows to the variable's label, typing over it, Ctrl+Shift+Tab out to Format
// Data and Space there: the variable takes the label typed.
TEST_F(KeyboardFocusQtTest, TheDictionaryImportIsCorrectedByKeysAlone) {
  auto chooser = std::make_unique<ui::RecordingFileChooser>();
  chooser->answers = {std::string(QUILMET_FIXTURES) + "/dictionary/listing.txt"};
  ui::InstallFileChooser(std::move(chooser));
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(dictionarysetup::OpenOverHeightAndRegion());
  QApplication::processEvents();
  QDialog* d = OpenDataWindow(&w, "Window9");
  ASSERT_TRUE(d);
  d->activateWindow();
  QApplication::setActiveWindow(d);
  auto* open = d->findChild<QPushButton*>(QStringLiteral("PushButton1"));
  auto* format = d->findChild<QPushButton*>(QStringLiteral("PushButton5"));
  auto* grid = d->findChild<ui::ListBoxWidget*>(QStringLiteral("InfoGrid"));
  ASSERT_TRUE(open && format && grid);
  open->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  Press(Qt::Key_Space);
  ASSERT_TRUE(TabTo(d->findChild<QPushButton*>(QStringLiteral("PushButton2"))));
  Press(Qt::Key_Space);
  ASSERT_TRUE(grid->isVisible());
  // The cell that labels the second variable, "Sales region" in the listing.
  int row = -1, col = -1;
  for (int r = 0; r < grid->Model().ListCount(); ++r)
    for (int c = 0; c < grid->Model().ColumnCount(); ++c)
      if (grid->Model().Cell(r, c) == "Sales region") row = r, col = c;
  ASSERT_GE(row, 0);
  ASSERT_TRUE(TabTo(grid));
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 0));
  EXPECT_TRUE(MarksCurrentCell(grid, format));
  for (int i = 0; i < row; ++i) Press(Qt::Key_Down);
  for (int i = 0; i < col; ++i) Press(Qt::Key_Right);
  ASSERT_EQ(grid->currentIndex(), grid->model()->index(row, col));
  EXPECT_FALSE(OpenCell(grid));
  Type(QStringLiteral("Area"));
  Press(Qt::Key_Return);  // stored, and the window stays as it is
  EXPECT_FALSE(OpenCell(grid));
  EXPECT_EQ(grid->Model().Cell(row, col), "Area");
  EXPECT_TRUE(d->isVisible());
  Press(Qt::Key_F2);
  EXPECT_EQ(OpenCell(grid), QStringLiteral("Area"));
  Press(Qt::Key_End);
  Type(QStringLiteral("s"));
  Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), format);
  Press(Qt::Key_Space);
  EXPECT_EQ(Stats1::LabelOf(2), "Areas");
}

// An entry of the output log renamed by keys alone: Tab reaches the list of entries, the
// arrows choose one, F2 opens its title with the title on the status line, Return keeps
// what was typed, and the saved log carries the new title.
TEST_F(KeyboardFocusQtTest, AnOutputEntryIsRenamedByKeysAlone) {
  using namespace MainWindow;
  QTemporaryDir dir;
  const QString saved = dir.filePath(QStringLiteral("Out1.txt"));
  auto chooser = std::make_unique<ui::RecordingFileChooser>();
  chooser->answers = {saved.toStdString()};
  ui::InstallFileChooser(std::move(chooser));
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  for (const char* t : {"First", "Second"}) {
    Stats1::Out1 = std::string("report text of ") + t;
    Tools1::LogOutput2(t);
  }
  TabPanel1.SetValue(MainWindow::OutputLog);
  auto* page = w.findChild<OutputLogPageWidget*>();
  ASSERT_TRUE(page);
  page->refresh();
  QApplication::processEvents();
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  QTreeView* entries = page->entryList();
  ASSERT_EQ(entries->model()->rowCount(), 2);
  w.findChild<QTabBar*>(QStringLiteral("TabPanel1"))->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(TabTo(entries));
  Type(QStringLiteral("F"));  // typing in the list finds a title; it opens none
  EXPECT_EQ(entries->currentIndex().row(), 0);
  EXPECT_FALSE(OpenCell(entries));
  Press(Qt::Key_Down);
  ASSERT_EQ(entries->currentIndex().row(), 1);
  Press(Qt::Key_F2);
  EXPECT_EQ(OpenCell(entries), QStringLiteral("Second"));
  EXPECT_EQ(Status1.Text(), "Second");
  Type(QStringLiteral("Income"));
  Press(Qt::Key_Return);
  EXPECT_FALSE(OpenCell(entries));
  EXPECT_EQ(LogList.Cell(1, 0), "Income");
  ASSERT_TRUE(Tools1::SaveFile(false));
  QFile file(saved);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("Output Log: Income"));
}

// Return in the All/Selected Output choice goes on with the choice.
TEST_F(KeyboardFocusQtTest, ReturnContinuesTheOutputChoice) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ui::InstallFileChooser(std::make_unique<ui::RecordingFileChooser>());  // every save cancelled
  bool continued = false;
  Options1::Show("Save Options");
  auto* options = w.findChild<QDialog*>(QStringLiteral("Options1"));
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(options->isVisible());
  QObject::connect(options->findChild<QPushButton*>(QStringLiteral("Continue")), &QPushButton::clicked,
                   [&continued] { continued = true; });
  for (const char* at : {"All", "SelectedOutput"}) {
    continued = false;
    Options1::Show("Save Options");
    QApplication::processEvents();
    QWidget* radio = options->findChild<QWidget*>(QString::fromLatin1(at));
    options->activateWindow();
    QApplication::setActiveWindow(options);
    radio->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    Press(Qt::Key_Return);
    EXPECT_TRUE(continued) << at;
    EXPECT_FALSE(options->isVisible()) << at;
  }
}

// The small windows the pages and menus open: Tab goes round every control, and each stop
// shows the focus, in the light and the dark appearance.
TEST_F(KeyboardFocusQtTest, TabWalksTheOptionAndDataWindowsShowingTheFocusAtEachStop) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  QApplication::processEvents();
  const testsupport::WindowOpeners windows = testsupport::OptionAndDataWindows("VariableReplace");
  for (bool dark : {false, true}) {
    ui::ForceDarkMode(dark);
    QApplication::setPalette(dark ? testsupport::DarkPalette() : QPalette());
    for (const auto& [name, open] : windows) {
      const std::string what = name + (dark ? " dark" : " light");
      open();
      QApplication::processEvents();
      QWidget* window = nullptr;
      for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && t->objectName() == QString::fromStdString(name)) window = t;
      ASSERT_NE(window, nullptr) << what;
      window->activateWindow();
      QApplication::setActiveWindow(window);
      QWidget* first = window->nextInFocusChain();
      while (first != window && !Reachable(*window).count(first)) first = first->nextInFocusChain();
      ASSERT_NE(first, window) << what;
      const Widgets order = ExpectFullCircle(*window, first, what);
      EXPECT_GT(order.size(), 1u) << what;
      for (QWidget* stop : order) {
        QWidget* other = stop == order.front() ? order.back().data() : order.front().data();
        EXPECT_TRUE(ShowsFocusMark(stop, other)) << what << ": " << Names({stop});
      }
      window->close();
      QApplication::processEvents();
    }
  }
}
