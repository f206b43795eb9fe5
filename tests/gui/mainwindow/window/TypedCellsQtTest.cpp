// A value typed into a cell and not yet stored (no Return, Tab or click elsewhere) is the
// value a command reads: in each kind of input grid of the program the value is typed, the
// command is run from its toolbar button, its key or its menu item (or the window's button),
// and the typed value is found in the result.
#include <gtest/gtest.h>

// Before the Qt headers: the data set's header uses a name that Qt keeps as a keyword.
#include "model/Stats1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <tuple>

#include "core/FileTestSupport.h"
#include "DictionaryImportSetup.h"
#include "ListInput.h"
#include "calculators/CalcPage.h"
#include "calculators/StatCalc1.h"
#include "dialogs/DataWindowsQt.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/controller/WindowLinks.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/views/MenuBarQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "pages/ExploreControls.h"
#include "pages/MenuBar1.h"
#include "pages/SumStatsControls.h"
#include "pages/TablesControls.h"
#include "pages/Toolbar2.h"
#include "pages/WindowFrame.h"
#include "tables/Tables.h"
#include "tables/TablesPage.h"
#include "transform/Recode1.h"
#include "transform/Recode1View.h"
#include "ui/TypedCellsQt.h"

using namespace MainWindow;

namespace {

// How a command is given: its toolbar button clicked, its key pressed in the open cell,
// its item chosen from its menu with the mouse.
enum class Road { Button, Key, Menu };
const char* Name(Road r) { return r == Road::Button ? "toolbar button" : r == Road::Key ? "key" : "menu item"; }

class TypedCellsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    ResetAllModules();
    Tools1::ResetProperties();
    Recode1::ResetProperties();
    Tables::ResetProperties();
    Routines = {};
    StatCalc1::UninstallAll();
    services.Install();
  }
  void TearDown() override {
    if (auto* r = Recode1View::Instance()) delete r;
    Routines = {};
    StatCalc1::UninstallAll();
  }

  // The window shown and active on a page.
  static void Show(MainWindowView& w, int page) {
    w.resize(1100, 720);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.TabBar()->setCurrentIndex(page);
    QApplication::processEvents();
  }

  // Types over the text of the cell whose editor is open in the view, key by key, and
  // leaves the editor open.
  static QLineEdit* Type(QAbstractItemView& view, const QString& text) {
    QApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(view.currentIndex()));
    if (!editor) return nullptr;
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, text);
    return editor;
  }
  // Opens a cell of a list of the window by its model and types into it.
  static QLineEdit* TypeInto(ui::ListBoxWidget* list, int row, int col, const QString& text) {
    list->Model().EditCell(row, col);
    list->Flush();
    return Type(*list, text);
  }

  // Gives the command by the road: toolbar item `tool`, the key (with Ctrl) pressed in the
  // editor, or `item` of `menu`.
  static void Give(MainWindowView& w, Road road, QWidget* editor, int tool, Qt::Key key, const char* menu,
                   const char* item) {
    if (road == Road::Button) {
      QAction* a = w.ToolItem(tool);
      ASSERT_TRUE(a && a->isEnabled());
      QWidget* button = w.findChild<QToolBar*>()->widgetForAction(a);
      ASSERT_TRUE(button);
      QTest::mouseClick(button, Qt::LeftButton);
    } else if (road == Road::Key) {
      QTest::keyClick(editor, key, Qt::ControlModifier);
    } else {
      QMenuBar* bar = w.menuBar();
      QMenu* m = MenuQt(w, menu);
      ASSERT_TRUE(m);
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(m->menuAction()).center());
      QApplication::processEvents();
      ASSERT_EQ(QApplication::activePopupWidget(), m);
      QAction* a = MenuActionQt(w, menu, item);
      ASSERT_TRUE(a && a->isEnabled()) << item;
      QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
    }
    QApplication::processEvents();
  }

  // A calculator of the SumStats page chosen in its list, with its worked example or not.
  static ui::ListBoxWidget* Calculator(MainWindowView& w, int index, bool example) {
    listinput::Click(listinput::List(w, SumStatList), index);
    QApplication::processEvents();
    EXPECT_EQ(StatCalc1::SumIndex, index);
    if (example) {
      EXPECT_TRUE(listinput::Press(w, PushButton1));
    }
    return w.Widgets().As<ui::ListBoxWidget>(SumGrid);
  }
  // Opens a calculator's entry cell as a click does and types into it.
  static QLineEdit* TypeIntoCalculator(ui::ListBoxWidget* grid, int row, int col, const QString& text) {
    if (!SumGrid_CellClick(row, col)) return nullptr;
    grid->Flush();
    return Type(*grid, text);
  }

  bool Told(const std::string& text) const {
    for (const auto& s : services.notices->shown)
      if (s.text == text) return true;
    return false;
  }

  testsupport::RecordingServices services;
};

}  // namespace

// The interval for a mean with its worked example (mean 140, standard deviation 20.2,
// n 120), the sample size typed over as 30 and the interval run at once.
TEST_F(TypedCellsQtTest, TheMeanIntervalUsesTheSampleSizeBeingTyped) {
  for (Road road : {Road::Button, Road::Key, Road::Menu}) {
    SCOPED_TRACE(Name(road));
    MainWindowView w;
    ASSERT_NO_FATAL_FAILURE(Show(w, SumStats));
    ui::ListBoxWidget* grid = Calculator(w, 2, true);
    ASSERT_EQ(SumGrid.Cell(4, 1), "120");
    QLineEdit* editor = TypeIntoCalculator(grid, 4, 1, QStringLiteral("30"));
    ASSERT_TRUE(editor);
    ASSERT_EQ(SumGrid.Cell(4, 1), "120");  // typed, not stored yet
    Give(w, road, editor, Toolbar2::Run, Qt::Key_R, "RunMenu", "RunMenuProc");
    EXPECT_EQ(SumGrid.Cell(4, 1), "30");
    // The margin for n 30 (3.6152 is the example's, for n 120).
    EXPECT_NE(SumOut2.Text().find("    95%            7.4681         132.5319         147.4681"), std::string::npos)
        << SumOut2.Text();
  }
}

// The t distribution with the statistic stored and the degrees of freedom still being
// typed, run by its key; then the statistic typed over and run by the toolbar button.
TEST_F(TypedCellsQtTest, TheTDistributionUsesTheFiguresBeingTyped) {
  MainWindowView w;
  ASSERT_NO_FATAL_FAILURE(Show(w, SumStats));
  ui::ListBoxWidget* grid = Calculator(w, 12, false);
  QLineEdit* editor = TypeIntoCalculator(grid, 2, 1, QStringLiteral("2.1"));
  ASSERT_TRUE(editor);
  QTest::keyClick(editor, Qt::Key_Return);  // stores the statistic, opens the degrees of freedom
  ASSERT_EQ(SumGrid.Cell(2, 1), "2.1");
  editor = Type(*grid, QStringLiteral("15"));
  ASSERT_TRUE(editor);
  ASSERT_EQ(grid->currentIndex(), grid->model()->index(3, 1));
  Give(w, Road::Key, editor, Toolbar2::Run, Qt::Key_R, "RunMenu", "RunMenuProc");
  EXPECT_FALSE(Told("Please enter the Degrees Of Freedom."));
  const std::string& first = SumOut2.Text();
  EXPECT_NE(first.find("t Test Statistic            2.1000"), std::string::npos) << first;
  EXPECT_NE(first.find("Degrees of Freedom         15"), std::string::npos) << first;
  EXPECT_NE(first.find("0.0530553"), std::string::npos) << first;  // R: 2*pt(-2.1, 15)

  editor = TypeIntoCalculator(grid, 2, 1, QStringLiteral("1.5"));
  ASSERT_TRUE(editor);
  Give(w, Road::Button, editor, Toolbar2::Run, Qt::Key_R, "RunMenu", "RunMenuProc");
  const std::string& second = SumOut2.Text();
  EXPECT_NE(second.find("t Test Statistic            1.5000"), std::string::npos) << second;
  EXPECT_NE(second.find("0.1543667"), std::string::npos) << second;  // R: 2*pt(-1.5, 15)
}

// The banner table's sheet: a cell typed over is copied as typed. (Ctrl+C in an open cell
// copies the cell's own selected text, so a copy has no key road here.)
TEST_F(TypedCellsQtTest, TheTableSheetIsCopiedAsTyped) {
  for (Road road : {Road::Button, Road::Menu}) {
    SCOPED_TRACE(Name(road));
    MainWindowView w;
    ASSERT_NO_FATAL_FAILURE(Show(w, TablesPage));
    Tables::ConfigTables();
    Tools1::ToolbarUpdate();
    w.RefreshToolbar();
    auto* sheet = listinput::List(w, TableSpreadsheet);
    ASSERT_TRUE(sheet);
    TableSpreadsheet_CellClick(0, 0);
    QLineEdit* editor = TypeInto(sheet, 0, 0, QStringLiteral("Fleet survey"));
    ASSERT_TRUE(editor);
    services.clipboard->text.clear();
    Give(w, road, editor, Toolbar2::Copy, Qt::Key_C, "EditMenu", "MenuCopy");
    const std::string& copied = services.clipboard->text;
    EXPECT_EQ(copied.substr(0, copied.find('\t')), "Fleet survey");
  }
}

// The Data page's grid: a case's value typed over is in the copy of the data set.
TEST_F(TypedCellsQtTest, TheDataGridIsCopiedAsTyped) {
  for (Road road : {Road::Button, Road::Menu}) {
    SCOPED_TRACE(Name(road));
    MainWindowView w;
    Tools1::GridConfig(50, 60);
    Stats1::SetName(1, "height");
    Stats1::SetCell(16, 1, "1.5");
    Stats1::SetCell(17, 1, "12");
    Tools1::DataRefresh();
    ASSERT_NO_FATAL_FAILURE(Show(w, Data));
    auto* grid = w.findChild<DataGridView*>();
    ASSERT_TRUE(grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    QLineEdit* editor = Type(*grid, QStringLiteral("42"));
    ASSERT_TRUE(editor);
    ASSERT_EQ(Stats1::Array1.Cell(16, 1), "1.5");
    services.clipboard->text.clear();
    Give(w, road, editor, Toolbar2::Copy, Qt::Key_C, "DataMenu1", "EditCopyData");
    EXPECT_EQ(services.clipboard->text, "height\n42\n12");
  }
}

// The first value of a new data set, still being typed when the Data menu opens: the
// entries that need a variable are on.
TEST_F(TypedCellsQtTest, TheDataMenuCountsTheFirstValueBeingTyped) {
  MainWindowView w;
  Stats1::NewDataSet();
  Tools1::DataRefresh();
  ASSERT_NO_FATAL_FAILURE(Show(w, Data));
  ASSERT_EQ(Stats1::Vars, 0);
  auto* grid = w.findChild<DataGridView*>();
  ASSERT_TRUE(grid);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
  QLineEdit* editor = Type(*grid, QStringLiteral("5"));
  ASSERT_TRUE(editor);
  QMenuBar* bar = w.menuBar();
  QMenu* m = MenuQt(w, "DataMenu1");
  ASSERT_TRUE(m);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(m->menuAction()).center());
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activePopupWidget(), m);
  for (const char* item : {"EditWgt", "DataFilter", "DataDictionary"}) {
    QAction* a = MenuActionQt(w, "DataMenu1", item);
    ASSERT_TRUE(a) << item;
    EXPECT_TRUE(a->isEnabled()) << item;
  }
  m->close();
  EXPECT_EQ(Stats1::Array1.Cell(16, 1), "5");
}

// The Recode window's grids: the range grid's end value and the string codes' value, each
// still being typed when the window's Recode button is pressed (as an assistive tool
// presses it, leaving the focus in the cell).
TEST_F(TypedCellsQtTest, TheRecodeGridsRecodeByTheFiguresBeingTyped) {
  MainWindowView w;
  ASSERT_NO_FATAL_FAILURE(Show(w, Data));
  Stats1::NewDataSet();
  const char* ages[] = {"12", "18", "40", "70"};
  const char* sexes[] = {"male", "female", "female", "male"};
  Stats1::SetName(1, "age");
  Stats1::SetName(2, "sex");
  for (int r = 0; r < 4; ++r) {
    Stats1::SetCell(16.0 + r, 1, ages[r]);
    Stats1::SetCell(16.0 + r, 2, sexes[r]);
  }
  Stats1::Vars = 2;
  DataPage::DataSetReplaced();
  VarList.DeleteAllRows();
  DataPage::VariablesAppended(1, 2);
  ASSERT_TRUE(MenuHandlers::Invoke("VariableRecode"));
  QApplication::processEvents();
  Recode1View* win = Recode1View::Instance();
  ASSERT_TRUE(win);
  QApplication::setActiveWindow(win);
  auto pressRecode = [win] {
    auto* b = win->Form().As<QAbstractButton>(Recode1::PushButton3);
    ASSERT_TRUE(b);
    b->click();
    QApplication::processEvents();
  };
  auto select = [](int row) {
    for (int r = 0; r < Recode1::RecodeList1.ListCount(); ++r) Recode1::RecodeList1.SetSelected(r, r == row);
    Recode1::ListClick(row);
  };

  // Ages 0 to 15 become 1 and 51 to 100 become 2; the first end value is typed over as 50.
  select(0);
  Recode1::RNewVar.SetText("agegrp");
  Recode1::RangePanelButton();
  QApplication::processEvents();
  for (auto [row, col, text] : {std::tuple{0, 0, "0"}, {0, 1, "15"}, {1, 0, "51"}, {1, 1, "100"}})
    Recode1::Codebox1.SetCell(row, col, text);
  ASSERT_TRUE(TypeInto(win->Form().As<ui::ListBoxWidget>(Recode1::Codebox1), 0, 1, QStringLiteral("50")));
  pressRecode();
  EXPECT_EQ(Recode1::Codebox1.Cell(0, 1), "50");
  ASSERT_EQ(Stats1::Vars, 3);
  EXPECT_EQ(DataPage::CellText(0, 3), "1");
  EXPECT_EQ(DataPage::CellText(1, 3), "1");
  EXPECT_EQ(DataPage::CellText(2, 3), "1");
  EXPECT_EQ(DataPage::CellText(3, 3), "2");

  // The strings: female 1, and male's value still being typed.
  win->findChild<QTabBar*>(QStringLiteral("TabPanel1"))->setCurrentIndex(5);
  QApplication::processEvents();
  select(1);
  ASSERT_EQ(Recode1::Codebox2.ListCount(), 2);
  const int female = Recode1::Codebox2.Cell(0, 0) == "female" ? 0 : 1;
  Recode1::Codebox2.SetCell(female, 2, "1");
  ASSERT_TRUE(TypeInto(win->Form().As<ui::ListBoxWidget>(Recode1::Codebox2), 1 - female, 2, QStringLiteral("2")));
  pressRecode();
  ASSERT_EQ(Stats1::Vars, 4);
  EXPECT_EQ(DataPage::CellText(0, 4), "2");
  EXPECT_EQ(DataPage::CellText(1, 4), "1");
  EXPECT_EQ(DataPage::CellText(3, 4), "2");
  win->close();
}

// The dictionary import's grid: a label still being typed when Format Data is pressed
// (as an assistive tool presses it) is the label the variable takes.
TEST_F(TypedCellsQtTest, TheDictionaryImportFormatsByTheLabelBeingTyped) {
  MainWindowView w;
  ASSERT_NO_FATAL_FAILURE(Show(w, Data));
  ASSERT_TRUE(dictionarysetup::OpenOverHeightAndRegion());
  QApplication::processEvents();
  QDialog* d = OpenDataWindow(&w, "Window9");
  ASSERT_TRUE(d);
  services.chooser->answers = {std::string(QUILMET_FIXTURES) + "/dictionary/listing.txt"};
  d->findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();
  d->findChild<QPushButton*>(QStringLiteral("PushButton2"))->click();
  auto* grid = d->findChild<ui::ListBoxWidget*>(QStringLiteral("InfoGrid"));
  ASSERT_TRUE(grid);
  // The row that labels the second variable, "Sales region" in the listing.
  int row = -1, col = -1;
  for (int r = 0; r < grid->Model().ListCount(); ++r)
    for (int c = 0; c < grid->Model().ColumnCount(); ++c)
      if (grid->Model().Cell(r, c) == "Sales region") row = r, col = c;
  ASSERT_GE(row, 0);
  ASSERT_TRUE(TypeInto(grid, row, col, QStringLiteral("Area")));
  d->findChild<QPushButton*>(QStringLiteral("PushButton5"))->click();
  QApplication::processEvents();
  EXPECT_EQ(Stats1::LabelOf(2), "Area");
}

// The mechanism itself, over the item views Qt gives (a tree of titles as the Output
// Log's, a plain table) in windows of their own: the cell being edited is stored and its
// editor closed; a view with no cell being edited is left as it is.
TEST_F(TypedCellsQtTest, EveryWindowsCellBeingEditedIsStored) {
  QTreeWidget titles;
  titles.setColumnCount(1);
  auto* entry = new QTreeWidgetItem(QStringList{QStringLiteral("Mean CI")});
  entry->setFlags(entry->flags() | Qt::ItemIsEditable);
  titles.addTopLevelItem(entry);
  QTableWidget table(2, 2);
  QTableWidget idle(2, 2);
  for (QTableWidget* t : {&table, &idle})
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 2; ++c) t->setItem(r, c, new QTableWidgetItem(QStringLiteral("old")));
  for (QWidget* win : std::initializer_list<QWidget*>{&titles, &table, &idle}) win->show();
  QApplication::processEvents();
  titles.setCurrentItem(entry);
  titles.editItem(entry);
  ASSERT_TRUE(Type(titles, QStringLiteral("Interval for the mean")));
  table.setCurrentCell(1, 1);
  table.editItem(table.item(1, 1));
  ASSERT_TRUE(Type(table, QStringLiteral("new")));
  idle.setCurrentCell(0, 0);
  ASSERT_EQ(entry->text(0), QStringLiteral("Mean CI"));

  ui::StoreTypedCells();
  QApplication::processEvents();
  EXPECT_EQ(entry->text(0), QStringLiteral("Interval for the mean"));
  EXPECT_EQ(table.item(1, 1)->text(), QStringLiteral("new"));
  EXPECT_EQ(titles.indexWidget(titles.currentIndex()), nullptr);
  EXPECT_EQ(table.indexWidget(table.currentIndex()), nullptr);
  EXPECT_EQ(idle.item(0, 0)->text(), QStringLiteral("old"));
  EXPECT_FALSE(ui::StoreTypedCell(idle));
}
