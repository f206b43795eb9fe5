/*
 * Drives the Recode window over a real main window and checks the columns, names and notes it
 * produces. A test builds a data set in the global Stats1 table, tells the data page about it,
 * opens the window by toolbar, menu or routine, and then sets fields and presses buttons; results
 * are read back from the table and the lists. Some tests act on the control models directly,
 * others send mouse and key events to the widgets. Since the window and its Recode1 state are
 * shared, the fixture resets that state first and deletes any window left over.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/controller/WindowLinks.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "pages/ExploreControls.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "transform/Recode1.h"
#include "transform/Recode1Design.h"
#include "transform/Recode1View.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/Services.h"

namespace {

class Recode1ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllModules();
    Tools1::ResetProperties();
    Stats1::ResetProperties();
    Recode1::ResetProperties();
    MainWindow::Routines = {};
    auto n = std::make_unique<ui::RecordingNotices>();
    // Ownership passes to the ui layer on the next line; this plain pointer only looks at the
    // recorder.
    notices = n.get();
    ui::InstallNotices(std::move(n));
  }
  void TearDown() override {
    // A test that stops early on a failed assertion can leave its window open, and the next one
    // must start without it.
    if (auto* r = Recode1View::Instance()) delete r;
    MainWindow::Routines = {};
  }
  // Needs an open window, since it goes through Instance(). QAbstractButton's click runs the
  // connected handlers before it returns, so results can be checked straight after.
  static void Click(ui::Control& c) {
    auto* b = Recode1View::Instance()->Form().As<QAbstractButton>(c);
    ASSERT_TRUE(b) << c.Name();
    b->click();
    QApplication::processEvents();
  }
  // Setting the selection on the model is not a click, so ListClick is called by hand with the
  // last row given. The rows must not be empty, as back() is taken from them.
  static void Select(std::vector<int> rows) {
    for (int r = 0; r < Recode1::RecodeList1.ListCount(); ++r) Recode1::RecodeList1.SetSelected(r, false);
    for (int r : rows) Recode1::RecodeList1.SetSelected(r, true);
    Recode1::ListClick(rows.back());
  }
  static void Type(ui::TextField& f, const std::string& t) { f.SetText(t); }
  static void Grab(const char* name) {
    auto* w = Recode1View::Instance();
    QApplication::processEvents();
    w->grab().save(QDir::tempPath() + QStringLiteral("/quilmet-recode-%1.png").arg(name));
  }
  ui::RecordingNotices* notices = nullptr;
};

}  // namespace

TEST_F(Recode1ViewTest, FromTheToolbarRecodesComputesReplacesAndCodesStrings) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  // A small data set: age, income and sex.
  Stats1::NewDataSet();
  const std::vector<std::vector<std::string>> cols = {{"12", "18", "40", "70"},
                                                      {"$1,200", "$900", "$50", "$2,000"},
                                                      {"male", "Female", "MALE", "female"}};
  const char* names[] = {"age", "income", "sex"};
  for (int c = 0; c < 3; ++c) {
    Stats1::SetName(c + 1.0, names[c]);
    // Cases start at row 16 and columns at 1, so the fourth age, 70, lies in row 19 of column 1.
    for (int r = 0; r < 4; ++r) Stats1::SetCell(16.0 + r, c + 1.0, cols[c][r]);
  }
  // The count is set before the page is told of the new data set, because SetName and SetCell are
  // followed by code that works from Vars.
  Stats1::Vars = 3;
  DataPage::DataSetReplaced();
  MainWindow::VarList.DeleteAllRows();
  // The list must end up with exactly these three rows, since agegrp is later looked for in row 3.
  DataPage::VariablesAppended(1, 3);
  // The toolbar's Recode item serves the Data page.
  w.TabBar()->setCurrentIndex(1);
  // The order matters: the page is chosen first, then the tool states are worked out for it, then
  // the window's actions are refreshed from them.
  Tools1::ToolbarUpdate();
  w.RefreshToolbar();
  QAction* recode = w.ToolItem(10);
  ASSERT_TRUE(recode);
  EXPECT_EQ(recode->text(), QStringLiteral("Recode"));
  EXPECT_TRUE(recode->isEnabled());
  EXPECT_TRUE(static_cast<bool>(MainWindow::Routines.ShowRecode));
  recode->trigger();
  QApplication::processEvents();
  auto* win = Recode1View::Instance();
  ASSERT_TRUE(win);
  EXPECT_TRUE(win->isVisible());
  EXPECT_EQ(win->windowTitle(), QStringLiteral("Recode Variable"));
  ASSERT_EQ(Recode1::RecodeList1.ListCount(), 3);
  Grab("recode");

  // Recode: age below 18 becomes 1, then 18 and more becomes 2, into one variable.
  Select({0});
  Type(Recode1::RNewVar, "agegrp");
  Type(Recode1::RValue, "18");
  Type(Recode1::RNewVal, "1");
  Click(Recode1::OptionLT);
  Click(Recode1::PushButton3);
  // For whole ages, greater than 17 is the same as 18 and more. The name field still holds agegrp,
  // so this run fills the same column: 12 keeps its 1, while 18, 40 and 70 get 2, and the count
  // stays at 4.
  Type(Recode1::RValue, "17");
  Type(Recode1::RNewVal, "2");
  Click(Recode1::OptionGT);
  Click(Recode1::PushButton3);
  ASSERT_EQ(Stats1::Vars, 4);
  // CellText counts cases from 0 but variables from 1, unlike Array1.Text, where the first case is
  // row 16.
  EXPECT_EQ(DataPage::CellText(0, 4), "1");
  EXPECT_EQ(DataPage::CellText(3, 4), "2");
  EXPECT_EQ(MainWindow::VarList.Cell(3, 0), "agegrp");
  EXPECT_EQ(MainWindow::Status3.Text(), "4 Variables");
  // The range panel.
  Click(Recode1::PushButton7);
  EXPECT_EQ(Recode1::Codebox1.ListCount(), 100);
  Grab("ranges");
  // The same button closes the panel again, so the range grid is not left open for the steps that
  // follow.
  Click(Recode1::PushButton7);

  // Compute: age and agegrp times 10, each into its own variable.
  win->findChild<QTabBar*>(QStringLiteral("TabPanel1"))->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_EQ(win->windowTitle(), QStringLiteral("Compute Variable"));
  // Two selected rows make two variables in one run, taking the count from 4 to 6.
  Select({0, 3});
  Click(Recode1::OpMult);
  Type(Recode1::TextField2, "10");
  Click(Recode1::PushButton3);
  ASSERT_EQ(Stats1::Vars, 6);
  // No name is typed for the results, so each takes its source's name with -2 added.
  EXPECT_EQ(Stats1::NameOf(5), "age-2");
  EXPECT_EQ(Stats1::NameOf(6), "agegrp-2");
  // The third age is 40, times 10 gives 400; the fourth agegrp is 2, which gives 20.
  EXPECT_EQ(DataPage::CellText(2, 5), "400");
  EXPECT_EQ(DataPage::CellText(3, 6), "20");
  EXPECT_EQ(Recode1::RecodeList1.ListCount(), 6);
  Grab("compute");

  // Combine.
  win->findChild<QTabBar*>(QStringLiteral("TabPanel1"))->setCurrentIndex(2);
  Select({0});
  Click(Recode1::PushButton4);
  // Row 4 is age-2 from the Compute run. The combination is only set up and pictured, not run, so
  // there are still 6 variables when the strings are coded.
  Select({4});
  Click(Recode1::PushButton5);
  Click(Recode1::OpPlus1);
  Type(Recode1::TextField5, "sum");
  Grab("combine");

  // Replace and undo.
  win->findChild<QTabBar*>(QStringLiteral("TabPanel1"))->setCurrentIndex(3);
  QApplication::processEvents();
  Select({1});
  Type(Recode1::TextField6, "$");
  Type(Recode1::TextField7, "");
  Click(Recode1::PushButton3);
  // Each of the four incomes has one dollar sign, hence four replacements; they are made in the
  // source column itself, not in a new variable.
  EXPECT_EQ(Stats1::Array1.Text(16, 2), "1,200");
  EXPECT_EQ(Recode1::StaticText13.Text(), "4 replacements");
  Grab("replace");
  Click(Recode1::PushButton6);
  // Undo has to bring back the stored text exactly and report the same number of cells.
  EXPECT_EQ(Stats1::Array1.Text(16, 2), "$1,200");
  EXPECT_EQ(Recode1::StaticText13.Text(), "4 undone");

  // Trim.
  win->findChild<QTabBar*>(QStringLiteral("TabPanel1"))->setCurrentIndex(4);
  QApplication::processEvents();
  EXPECT_EQ(win->windowTitle(), QStringLiteral("Trim Values"));
  Grab("trim");

  // Strings: the grid lists the categories; codes make a labelled variable.
  win->findChild<QTabBar*>(QStringLiteral("TabPanel1"))->setCurrentIndex(5);
  QApplication::processEvents();
  Select({2});
  // Male, Female, MALE and female fall into two categories, so case is ignored, and column 1 of
  // the grid shows two cases for the first.
  ASSERT_EQ(Recode1::Codebox2.ListCount(), 2);
  EXPECT_EQ(Recode1::Codebox2.Cell(0, 1), "2");
  // Columns 2 and 3 take the code and its label. Row 0 is the female category, so Female, the
  // second case, must come out as 1 and MALE, the third, as 2.
  Recode1::Codebox2.SetCell(0, 2, "1");
  Recode1::Codebox2.SetCell(0, 3, "female");
  Recode1::Codebox2.SetCell(1, 2, "2");
  Recode1::Codebox2.SetCell(1, 3, "male");
  Grab("strings");
  Click(Recode1::PushButton3);
  ASSERT_EQ(Stats1::Vars, 7);
  EXPECT_EQ(Stats1::NameOf(7), "sex-2");
  EXPECT_EQ(DataPage::CellText(1, 7), "1");
  EXPECT_EQ(DataPage::CellText(2, 7), "2");
  EXPECT_EQ(MainWindow::VarList.ListCount(), 7);

  // Dark palette.
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(40, 40, 40));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, QColor(55, 55, 55));
  dark.setColor(QPalette::ButtonText, Qt::white);
  // Set on this window alone, so the application's palette needs no restoring.
  win->setPalette(dark);
  win->findChild<QTabBar*>(QStringLiteral("TabPanel1"))->setCurrentIndex(1);
  Grab("compute-dark");
  win->close();
}

// A second recode under a name typed over the first one's makes a new variable and leaves
// the first as it was; a run under the same name again writes into its column. By the
// mouse and keys on the window's own controls.
TEST_F(Recode1ViewTest, ASecondRecodeUnderANewNameKeepsTheFirst) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  Stats1::NewDataSet();
  const std::vector<std::string> temp = {"67", "81", "72", "90", "55"};
  Stats1::SetName(1, "Temp");
  for (int r = 0; r < 5; ++r) Stats1::SetCell(16.0 + r, 1, temp[static_cast<std::size_t>(r)]);
  Stats1::Vars = 1;
  DataPage::DataSetReplaced();
  ASSERT_TRUE(MainWindow::Routines.ShowRecode);
  MainWindow::Routines.ShowRecode();
  QApplication::processEvents();
  auto* win = Recode1View::Instance();
  ASSERT_TRUE(win);
  win->activateWindow();
  // Key events further down go to the application's focus widget, which needs this window to be
  // the active one.
  QApplication::setActiveWindow(win);
  auto& form = win->Form();
  auto click = [&form](ui::Control& c) {
    QWidget* b = form.WidgetOf(c);
    ASSERT_TRUE(b) << c.Name();
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    QApplication::processEvents();
  };
  // Types over what a field holds.
  auto type = [&click, &form](ui::TextField& f, const QString& text) {
    click(f);
    QWidget* e = form.WidgetOf(f);
    // Selecting everything first makes the typed text replace the old; otherwise tband would be
    // added to hot.
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(e, text);
    QApplication::processEvents();
  };
  auto* list = form.As<ui::ListBoxWidget>(Recode1::RecodeList1);
  ASSERT_TRUE(list);
  list->Flush();
  // The point comes from the row's own rectangle, and the click goes to the viewport because that
  // is where an item view receives the mouse.
  const QPoint row0 = list->visualRect(list->model()->index(0, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row0);
  QApplication::processEvents();
  // Confirms that the click chose variable 1 as the source before any recode relies on it.
  ASSERT_EQ(Stats1::DCY, 1);

  // Temp > 80 gives hot = 1.
  type(Recode1::RNewVar, QStringLiteral("hot"));
  click(Recode1::OptionGT);
  type(Recode1::RValue, QStringLiteral("80"));
  type(Recode1::RNewVal, QStringLiteral("1"));
  click(Recode1::PushButton3);
  ASSERT_EQ(Stats1::Vars, 2);
  EXPECT_EQ(Stats1::NameOf(2), "hot");

  // "+", tband typed over the name, ranges 50-70 = 1 and 71-100 = 2.
  click(Recode1::PushButton7);
  ASSERT_TRUE(Recode1::Codebox1.Visible());
  type(Recode1::RNewVar, QStringLiteral("tband"));
  auto* grid = form.As<ui::ListBoxWidget>(Recode1::Codebox1);
  ASSERT_TRUE(grid);
  grid->Flush();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
  QApplication::processEvents();
  // The keys fill 50 and 70 in the first row, pass over its third column and go on to 71 and 100
  // in the second. The codes 1 and 2 are never typed, yet the run uses them.
  for (const char* k : {"50", "\t", "70", "\t", "\t", "71", "\t", "100"}) {
    // Looked up anew for each key, because Tab moves the focus to another cell's editor.
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f);
    if (std::string(k) == "\t") QTest::keyClick(f, Qt::Key_Tab);
    else QTest::keyClicks(f, QString::fromLatin1(k));
    QApplication::processEvents();
  }
  // The 100 is still in its editor at this point, so the button press has to store it before the
  // run; otherwise the second range would lack its upper end.
  click(Recode1::PushButton3);
  ASSERT_EQ(Stats1::Vars, 3);
  EXPECT_EQ(Stats1::NameOf(3), "tband");
  std::vector<std::string> hot, band;
  for (int r = 0; r < 5; ++r) {
    hot.push_back(Stats1::Array1.Text(16 + r, 2));
    band.push_back(Stats1::Array1.Text(16 + r, 3));
  }
  // Only 81 and 90 exceed 80, and the other cases stay empty. In the bands, 67 and 55 fall in
  // 50-70, while 81, 72 and 90 fall in 71-100.
  EXPECT_EQ(hot, (std::vector<std::string>{"", "1", "", "1", ""}));
  EXPECT_EQ(band, (std::vector<std::string>{"1", "2", "2", "2", "1"}));

  // The same name again, a range 0-60 = 0: into tband.
  Recode1::Codebox1.SetCell(0, 0, "0");
  Recode1::Codebox1.SetCell(0, 1, "60");
  Recode1::Codebox1.SetCell(0, 2, "0");
  Recode1::Codebox1.SetCell(1, 2, "");
  click(Recode1::PushButton3);
  EXPECT_EQ(Stats1::Vars, 3);
  // Of the five values only 55, the fifth case in row 20, lies in 0-60. Its band changes from 1 to
  // 0 while the first recode's column keeps its empty cell.
  EXPECT_EQ(Stats1::Array1.Text(20, 3), "0");
  EXPECT_EQ(Stats1::Array1.Text(20, 2), "");
  win->close();
}

// Each Recode menu item opens the window on its own tab; the tabs follow the window's
// order, not the menu's (Trim Strings is tab 4).
TEST_F(Recode1ViewTest, EachRecodeMenuItemOpensItsTab) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  const struct {
    const char* item;
    int tab;
    const char* title;
  } items[] = {{"VariableRecode", 0, "Recode Variable"}, {"VariableString", 5, "Recode Strings"},
               {"VariableCompute", 1, "Compute Variable"}, {"VariableCombine", 2, "Combine Variables"},
               {"VariableTrim", 4, "Trim Values"}};
  for (const auto& i : items) {
    // The window is not closed between items, so from the second one on, the item must also bring
    // the right tab forward when a window is already open.
    ASSERT_TRUE(MenuHandlers::Invoke(i.item)) << i.item;
    QApplication::processEvents();
    EXPECT_EQ(Recode1::TabPanel1.Value(), i.tab) << i.item;
    ASSERT_TRUE(Recode1View::Instance());
    EXPECT_EQ(Recode1View::Instance()->windowTitle(), QString::fromUtf8(i.title)) << i.item;
  }
}

// Covers what the list and the range grid allow on different tabs: sideways scrolling, dragging of
// rows, and moving between cells by key.
TEST_F(Recode1ViewTest, FindAndReplaceItemRangeGridKeysAndListPainting) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  Stats1::NewDataSet();
  // Long on purpose for the painting: the list never shows a horizontal scroll bar, so a long name
  // has to fit the row some other way.
  Stats1::SetName(1, "a variable with a long name");
  Stats1::SetCell(16, 1, "12");
  Stats1::Vars = 1;
  DataPage::DataSetReplaced();
  // Find and Replace opens the window on its Replace tab.
  ASSERT_TRUE(MenuHandlers::Invoke("VariableReplace"));
  auto* win = Recode1View::Instance();
  ASSERT_TRUE(win);
  EXPECT_EQ(win->windowTitle(), QStringLiteral("Find and Replace"));
  auto* list = win->Form().As<ui::ListBoxWidget>(Recode1::RecodeList1);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_FALSE(list->dragEnabled());  // rows are dragged on the Combine tab only
  win->findChild<QTabBar*>(QStringLiteral("TabPanel1"))->setCurrentIndex(2);
  QApplication::processEvents();
  EXPECT_TRUE(list->dragEnabled());
  EXPECT_TRUE(list->rowsReorderable);

  // The range grid: Return stores the cell and opens the one below; Right the next column.
  win->findChild<QTabBar*>(QStringLiteral("TabPanel1"))->setCurrentIndex(0);
  Click(Recode1::PushButton7);
  auto* grid = win->Form().As<ui::ListBoxWidget>(Recode1::Codebox1);
  ASSERT_TRUE(grid);
  // Finds the open editor afresh for each key, since storing a cell and moving on can replace it.
  // The event is sent straight to the editor, so the result does not depend on which widget has
  // the focus.
  auto press = [grid](int key, const QString& text) {
    auto* editor = grid->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->setText(text);
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(editor, &e);
    QApplication::processEvents();
  };
  Recode1::Codebox1.EditCell(0, 0);
  QApplication::processEvents();
  press(Qt::Key_Return, QStringLiteral("5"));
  EXPECT_EQ(Recode1::Codebox1.Cell(0, 0), "5");
  // Return in row 0 has moved to row 1 of the same column, which is why the 7 typed next lands in
  // cell (1, 0) before Right moves on to column 1.
  EXPECT_EQ(grid->currentIndex().row(), 1);
  press(Qt::Key_Right, QStringLiteral("7"));
  EXPECT_EQ(Recode1::Codebox1.Cell(1, 0), "7");
  EXPECT_EQ(grid->currentIndex().column(), 1);
  Select({0});
  Grab("range-keys");
  win->close();
}

// A window closed and opened again is a new window: what the closed one showed (a ticked
// option, its last run's note, a variable of a data set since replaced) is gone, and the
// toolbar opens it on its first tab. By the mouse and keys on the real windows.
TEST_F(Recode1ViewTest, AWindowClosedAndOpenedAgainIsBuiltAfresh) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  // Builds a one-variable data set holding 1, 2 and 3 under the given name. Called a second time,
  // it must replace the first set in the table, the data page and the variable list alike.
  auto dataSet = [](const char* name) {
    Stats1::NewDataSet();
    Stats1::SetName(1, name);
    for (int r = 0; r < 3; ++r) Stats1::SetCell(16.0 + r, 1, std::to_string(r + 1));
    Stats1::Vars = 1;
    DataPage::DataSetReplaced();
    MainWindow::VarList.DeleteAllRows();
    DataPage::VariablesAppended(1, 1);
  };
  dataSet("id");
  ASSERT_TRUE(MenuHandlers::Invoke("VariableCompute"));
  QApplication::processEvents();
  auto* win = Recode1View::Instance();
  ASSERT_TRUE(win);
  auto* list = win->Form().As<ui::ListBoxWidget>(Recode1::RecodeList1);
  ASSERT_TRUE(list);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
  QApplication::processEvents();
  auto* duplicate = win->Form().As<QAbstractButton>(Recode1::CheckBox2);
  ASSERT_TRUE(duplicate);
  QTest::mouseClick(duplicate, Qt::LeftButton);
  QTest::mouseClick(win->Form().As<QAbstractButton>(Recode1::PushButton3), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(Stats1::Vars, 2);  // the duplicate of id
  // These three checks make sure there is something to lose: a ticked box, a visible note and the
  // name id. Without them the checks on the reopened window could pass even if nothing had been
  // cleared.
  ASSERT_TRUE(duplicate->isChecked());
  ASSERT_TRUE(Recode1::Label2.Visible());
  ASSERT_EQ(Recode1::StaticText7.Text(), "id");
  // Sent to the focused control, or to the window when none has the focus, as a user's key press
  // would arrive.
  QTest::keyClick(win->focusWidget() ? win->focusWidget() : win, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(Recode1View::Instance(), nullptr);
  // Qt's processEvents does not carry out deferred deletions, so they are forced here. The widget
  // pointers taken from the closed window must not be used afterwards.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  dataSet("score");
  // The toolbar's item 10 is used on the Data page, so that tab is chosen before the tools are
  // updated.
  w.TabBar()->setCurrentIndex(1);
  Tools1::ToolbarUpdate();
  w.RefreshToolbar();
  ASSERT_TRUE(w.ToolItem(10));
  w.ToolItem(10)->trigger();
  QApplication::processEvents();
  win = Recode1View::Instance();
  ASSERT_TRUE(win);
  EXPECT_EQ(Recode1::TabPanel1.Value(), 0);
  EXPECT_EQ(win->windowTitle(), QStringLiteral("Recode Variable"));
  ASSERT_EQ(Recode1::RecodeList1.ListCount(), 1);
  EXPECT_EQ(Recode1::RecodeList1.Cell(0, 0), "score");
  // The old window had a row selected; the new list shows the new variable with nothing chosen.
  EXPECT_EQ(Recode1::RecodeList1.SelCount(), 0);
  EXPECT_FALSE(Recode1::Label2.Visible());
  EXPECT_EQ(Recode1::StaticText15.Text(), "If Variable");
  EXPECT_EQ(Recode1::PushButton7.Caption(), "+");
  EXPECT_FALSE(Recode1::Codebox1.Visible());
  EXPECT_FALSE(Recode1::DCNewVar);
  // The flag and the counter belong to the global Recode1 state, not to the window object, so a
  // new window alone would not clear them.
  EXPECT_EQ(Recode1::NewVarCount, 0);
  // The Compute tab, reached by the mouse, shows the design's texts and no ticked option.
  auto* tabs = win->findChild<QTabBar*>(QStringLiteral("TabPanel1"));
  ASSERT_TRUE(tabs);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  QApplication::processEvents();
  EXPECT_EQ(win->windowTitle(), QStringLiteral("Compute Variable"));
  EXPECT_EQ(Recode1::StaticText7.Text(), "Variable");
  for (ui::CheckBox* b : {&Recode1::CheckBox1, &Recode1::CheckBox2, &Recode1::CheckBox3, &Recode1::CheckBox4}) {
    EXPECT_FALSE(b->Value()) << b->Name();
    // The control's stored value and the real widget are checked separately, since either could
    // keep the old tick without the other.
    EXPECT_FALSE(win->Form().As<QAbstractButton>(*b)->isChecked()) << b->Name();
  }
  win->close();
}
