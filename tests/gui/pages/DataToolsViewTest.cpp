// The filter window and the variable chooser from the Data menu, offscreen: a filter
// set and reset, a weight, a split read back, a merge and an append.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPalette>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/EsophColumns.h"
#include "datafile/NativeFile.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "pages/ExploreControls.h"
#include "procedures/Dispatch.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "transform/Filter1.h"
#include "transform/Filter1View.h"
#include "transform/SplitData.h"
#include "transform/SplitDataView.h"
#include "ui/Appearance.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/Services.h"

namespace fs = std::filesystem;

namespace {

class DataToolsViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllModules();
    Tools1::ResetProperties();
    Stats1::ResetProperties();
    MainWindow::Routines = {};
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
    auto c = std::make_unique<ui::RecordingFileChooser>();
    chooser = c.get();
    ui::InstallFileChooser(std::move(c));
    dir = fs::temp_directory_path() / ("quilmet-datatools-view-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    delete Filter1View::Instance();
    delete SplitDataView::Instance();
    MainWindow::Routines = {};
    ui::ForceDarkMode(std::nullopt);
    fs::remove_all(dir);
  }
  template <class W = QAbstractButton>
  static W* Widget(ui::FormWidget& f, ui::Control& c) {
    auto* w = f.As<W>(c);
    EXPECT_TRUE(w) << c.Name();
    return w;
  }
  static void Click(ui::FormWidget& f, ui::Control& c) {
    if (auto* b = Widget(f, c)) b->click();
    QApplication::processEvents();
  }
  // A click on a list row, as the mouse gives it: the row selected, then the handler.
  static void ClickRow(ui::FormWidget& f, ui::ListBox& l, int row) {
    auto* w = Widget<ui::ListBoxWidget>(f, l);
    l.UserSetSelection({row});
    if (w && w->onCellClick) w->onCellClick(row, 0, 2, 2);
    QApplication::processEvents();
  }
  static void Grab(QWidget* w, const char* name) {
    QApplication::processEvents();
    w->grab().save(QDir::tempPath() + QStringLiteral("/quilmet-datatools-%1.png").arg(name));
  }
  // A key pressed on the control with the focus in the window (the window itself when
  // none of its controls has it), as the keyboard gives it.
  static void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f && window->isAncestorOf(f) ? f : window, key, mods);
    QApplication::processEvents();
  }
  // Tab until the control has the focus.
  static void TabTo(QWidget* window, QWidget* target) {
    ASSERT_TRUE(target);
    for (int i = 0; i < 30 && QApplication::focusWidget() != target; ++i) Key(window, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), target) << target->objectName().toStdString();
  }
  static void Activate(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
  }
  // The counts column of the Frequencies grid of the first variable, one per category, from
  // the block this run added.
  static std::vector<std::string> WeightedCounts() {
    MainWindow::DVList.DeleteAllRows();
    MainWindow::DVList.AddRow({Stats1::NameOf(1), "1"});
    Stats1::DVListCount = 1;
    Stats1::StatProc = 1;
    Stats1::RunProc();
    std::vector<std::string> out;
    const ui::ListBox& g = MainWindow::ExploreListbox;
    int first = g.ListCount();
    while (first > 0 && g.Cell(first - 1, 0) != Stats1::NameOf(1)) --first;
    for (int r = first; r < g.ListCount() && Text::Trim(g.Cell(r, 0)) != "Total"; ++r) out.push_back(g.Cell(r, 1));
    return out;
  }
  ui::RecordingNotices* notices = nullptr;
  ui::RecordingFileChooser* chooser = nullptr;
  fs::path dir;
};

// A weight, a filter and a split made by keys alone: a row reached by the arrow keys is
// the row the arrow and select buttons take, reached by Tab and pressed by Space or Return.
TEST_F(DataToolsViewTest, WeightFilterAndSplitByKeysAlone) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  Stats1::NewDataSet();
  Stats1::SetName(1, "agegp");
  Stats1::SetName(2, "ncases");
  for (std::size_t r = 0; r < esoph::agegp.size(); ++r) {
    Stats1::SetCell(16.0 + r, 1, esoph::agegp[r]);
    Stats1::SetCell(16.0 + r, 2, esoph::ncases[r]);
  }
  Stats1::Vars = 2;
  DataPage::DataSetReplaced();
  using Strings = std::vector<std::string>;

  // Weight by ncases: Tab into the list, Down to its second row, Tab to ">", Space, Tab to
  // Set, Return.
  ASSERT_TRUE(MenuHandlers::Invoke("EditWgt"));
  auto* sw = SplitDataView::Instance();
  ASSERT_TRUE(sw);
  Activate(sw);
  TabTo(sw, Widget<QWidget>(sw->Form(), SplitData::List1));
  Key(sw, Qt::Key_Down);
  TabTo(sw, Widget(sw->Form(), SplitData::PushButton1));
  Key(sw, Qt::Key_Space);
  EXPECT_EQ(SplitData::List2.ListCount() ? SplitData::List2.Cell(0, 0) : "", "ncases");
  TabTo(sw, Widget(sw->Form(), SplitData::PushButton3));
  Key(sw, Qt::Key_Return);
  EXPECT_EQ(Stats1::DCW, 2);
  EXPECT_FALSE(SplitDataView::Instance());
  // R: with(datasets::esoph, tapply(ncases, agegp, sum))
  EXPECT_EQ(WeightedCounts(), (Strings{"1", "9", "46", "76", "55", "13"}));

  // Filter ncases > 2: Space on Use Filter, the list's second row by Down, Select
  // Variable by Space, ">" by Down in the operator box, the value typed, Return on the
  // main button.
  ASSERT_TRUE(MenuHandlers::Invoke("DataFilter"));
  auto* fw = Filter1View::Instance();
  ASSERT_TRUE(fw);
  Activate(fw);
  auto& ff = fw->Form();
  TabTo(fw, Widget(ff, Filter1::CheckBox1));
  Key(fw, Qt::Key_Space);
  TabTo(fw, Widget<QWidget>(ff, Filter1::List1));
  Key(fw, Qt::Key_Down);
  TabTo(fw, Widget(ff, Filter1::PushButton1));
  Key(fw, Qt::Key_Space);
  EXPECT_EQ(Filter1::StaticText1.Text(), "ncases");
  TabTo(fw, Widget<QComboBox>(ff, Filter1::ComboBox1));
  Key(fw, Qt::Key_Down);
  Key(fw, Qt::Key_Down);
  TabTo(fw, Widget<QLineEdit>(ff, Filter1::TextField1));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
  TabTo(fw, Widget(ff, Filter1::PushButton4));
  Key(fw, Qt::Key_Return);
  EXPECT_FALSE(Filter1View::Instance());
  EXPECT_EQ(MainWindow::Status1.Text(), "Data Filter:  Select if ncases > 2");
  // R: with(subset(datasets::esoph, ncases > 2), tapply(ncases, agegp, sum))
  EXPECT_EQ(WeightedCounts(), (Strings{"3", "40", "72", "47"}));

  // Split ncases and agegp: each reached by the arrows and carried over by ">"; agegp
  // taken back by Space on its row of the new file's list and "<", then over again.
  ASSERT_TRUE(MenuHandlers::Invoke("DataSplit"));
  sw = SplitDataView::Instance();
  ASSERT_TRUE(sw);
  Activate(sw);
  auto* list1 = Widget<QWidget>(sw->Form(), SplitData::List1);
  auto* arrow = Widget(sw->Form(), SplitData::PushButton1);
  TabTo(sw, list1);
  Key(sw, Qt::Key_Down);
  TabTo(sw, arrow);
  Key(sw, Qt::Key_Space);
  Key(sw, Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), list1);
  Key(sw, Qt::Key_Up);
  TabTo(sw, arrow);
  Key(sw, Qt::Key_Return);
  ASSERT_EQ(SplitData::List2.ListCount(), 2);
  TabTo(sw, Widget<QWidget>(sw->Form(), SplitData::List2));
  Key(sw, Qt::Key_Down);
  EXPECT_EQ(arrow->text(), QStringLiteral("<"));
  TabTo(sw, arrow);
  Key(sw, Qt::Key_Space);
  ASSERT_EQ(SplitData::List2.ListCount(), 1);
  EXPECT_EQ(SplitData::List1.Cell(0, 0), "agegp");
  TabTo(sw, list1);
  Key(sw, Qt::Key_Space);  // the current row, agegp, chosen
  EXPECT_EQ(arrow->text(), QStringLiteral(">"));
  TabTo(sw, arrow);
  Key(sw, Qt::Key_Space);
  ASSERT_EQ(SplitData::List2.ListCount(), 2);
  const fs::path split = dir / "esoph.dcs";
  chooser->answers = {split.string()};
  TabTo(sw, Widget(sw->Form(), SplitData::PushButton3));
  Key(sw, Qt::Key_Return);
  EXPECT_FALSE(SplitDataView::Instance());
  std::ifstream in(split, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  NativeFile::ReadResult rr;
  ASSERT_TRUE(NativeFile::Read(text, {}, rr));
  ASSERT_EQ(rr.vars, 2);
  EXPECT_EQ(rr.table.Text(15, 1), "ncases");
  EXPECT_EQ(rr.table.Text(15, 2), "agegp");
  EXPECT_EQ(rr.table.Text(16 + 66, 1), "17");
  EXPECT_EQ(rr.table.Text(16 + 87, 2), "75+");
}

TEST_F(DataToolsViewTest, FilterWeightSplitMergeAndAppendFromTheDataMenu) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  Stats1::NewDataSet();
  const std::vector<std::vector<std::string>> cols = {{"25", "40", "35", "18"}, {"1", "2", "1", "1"}, {"3", "7", "1", "9"}};
  const char* names[] = {"Age", "Sex", "ID"};
  for (int c = 0; c < 3; ++c) {
    Stats1::SetName(c + 1.0, names[c]);
    for (int r = 0; r < 4; ++r) Stats1::SetCell(16.0 + r, c + 1.0, cols[c][r]);
  }
  Stats1::Vars = 3;
  Tools1::FileName1 = "people.dcs";
  DataPage::DataSetReplaced();
  w.TabBar()->setCurrentIndex(1);
  auto* grid = w.findChild<DataGridWidget*>(QStringLiteral("DataGridPage"));
  ASSERT_TRUE(grid);
  auto label = [grid](int row) { return grid->RowLabels()->model()->index(row, 0).data().toString(); };

  // Filter: Age > 30 alone.
  ASSERT_TRUE(MenuHandlers::Invoke("DataFilter"));
  auto* fw = Filter1View::Instance();
  ASSERT_TRUE(fw);
  EXPECT_TRUE(fw->isVisible());
  EXPECT_EQ(fw->windowModality(), Qt::WindowModal);
  EXPECT_EQ(fw->windowTitle(), QStringLiteral("Filter Observations"));
  auto& ff = fw->Form();
  Grab(fw, "filter-new");
  Click(ff, Filter1::CheckBox1);
  EXPECT_TRUE(Widget<QWidget>(ff, Filter1::List1)->isEnabled());
  ClickRow(ff, Filter1::List1, 0);
  Click(ff, Filter1::PushButton1);
  EXPECT_EQ(Widget(ff, Filter1::PushButton1)->text(), QStringLiteral("Select"));
  Widget<QComboBox>(ff, Filter1::ComboBox1)->setCurrentIndex(2);
  Filter1::TextField1.SetText("30");
  QApplication::processEvents();
  EXPECT_EQ(Tools1::DCF1Op, ">");
  EXPECT_EQ(Widget<QLineEdit>(ff, Filter1::TextField1)->text(), QStringLiteral("30"));
  Grab(fw, "filter");
  Click(ff, Filter1::PushButton4);
  EXPECT_FALSE(Filter1View::Instance());
  ASSERT_EQ(Stats1::Vars, 4);
  EXPECT_EQ(MainWindow::Status1.Text(), "Data Filter:  Select if Age > 30");
  EXPECT_EQ(label(0), QStringLiteral("X"));
  EXPECT_EQ(label(1), QStringLiteral("2"));
  EXPECT_TRUE(grid->RowLabels()->model()->index(3, 0).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(MainWindow::VarList.Cell(3, 0), "Filter-4");
  // Reset from the reopened window.
  ASSERT_TRUE(MenuHandlers::Invoke("DataFilter"));
  fw = Filter1View::Instance();
  EXPECT_EQ(Widget(fw->Form(), Filter1::PushButton4)->text(), QStringLiteral("Reset"));
  Grab(fw, "filter-reset");
  Click(fw->Form(), Filter1::PushButton4);
  EXPECT_EQ(label(0), QStringLiteral("1"));
  EXPECT_EQ(MainWindow::Status1.Text(), "Ready");
  EXPECT_EQ(Stats1::Vars, 4);

  // Weight: Sex.
  ASSERT_TRUE(MenuHandlers::Invoke("EditWgt"));
  auto* sw = SplitDataView::Instance();
  ASSERT_TRUE(sw);
  EXPECT_EQ(sw->windowTitle(), QStringLiteral("Use Weight Variable"));
  EXPECT_EQ(sw->windowModality(), Qt::WindowModal);
  ClickRow(sw->Form(), SplitData::List1, 1);
  Click(sw->Form(), SplitData::PushButton1);
  EXPECT_EQ(SplitData::List2.Cell(0, 0), "Sex");
  Grab(sw, "weight");
  Click(sw->Form(), SplitData::PushButton3);
  EXPECT_EQ(Stats1::DCW, 2);
  EXPECT_FALSE(SplitDataView::Instance());

  // Split Age and ID into a temporary folder; read it back.
  ASSERT_TRUE(MenuHandlers::Invoke("DataSplit"));
  sw = SplitDataView::Instance();
  ClickRow(sw->Form(), SplitData::List1, 2);
  Click(sw->Form(), SplitData::PushButton1);
  ClickRow(sw->Form(), SplitData::List1, 0);
  Click(sw->Form(), SplitData::PushButton1);
  EXPECT_EQ(SplitData::List1.Cell(0, 0), "* Age");
  Grab(sw, "split");
  const fs::path split = dir / "split.dcs";
  chooser->answers = {split.string()};
  Click(sw->Form(), SplitData::PushButton3);
  EXPECT_FALSE(SplitDataView::Instance());
  {
    std::ifstream in(split, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    NativeFile::ReadResult rr;
    ASSERT_TRUE(NativeFile::Read(text, {}, rr));
    EXPECT_EQ(rr.vars, 2);
    EXPECT_EQ(rr.table.Text(15, 1), "ID");
    EXPECT_EQ(rr.table.Text(19, 2), "18");
  }

  // Merge the split file back by ID: Age arrives again as variable 6.
  ASSERT_TRUE(MenuHandlers::Invoke("DataMerge2"));
  sw = SplitDataView::Instance();
  EXPECT_EQ(sw->windowTitle(), QStringLiteral("Select Record ID Variable"));
  ClickRow(sw->Form(), SplitData::List1, 2);
  Click(sw->Form(), SplitData::PushButton1);
  chooser->answers = {split.string()};
  Click(sw->Form(), SplitData::PushButton3);
  ASSERT_EQ(Stats1::Vars, 6);
  EXPECT_EQ(Stats1::Array1.Text(17, 6), "40");
  EXPECT_EQ(Stats1::DCW, 0);
  EXPECT_EQ(MainWindow::Status3.Text(), "6 Variables");
  EXPECT_EQ(MainWindow::VarList.ListCount(), 6);

  // Append the split file's cases: ID and Age take its values.
  chooser->answers = {split.string()};
  ASSERT_TRUE(MenuHandlers::Invoke("DataMerge1"));
  EXPECT_EQ(Stats1::Count1, 8);
  EXPECT_EQ(Stats1::Array1.Text(23, 1), "18");
  EXPECT_EQ(Stats1::Array1.Text(23, 2), "");
  EXPECT_EQ(MainWindow::Status2.Text(), "8 Records");
  EXPECT_EQ(Tools1::FileName1, "people.dcs");
  EXPECT_EQ(label(7), QStringLiteral("8"));

  // Both windows in the dark appearance.
  ui::ForceDarkMode(true);
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(40, 40, 40));
  dark.setColor(QPalette::WindowText, Qt::white);
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::Button, QColor(55, 55, 55));
  dark.setColor(QPalette::ButtonText, Qt::white);
  const QPalette light = QApplication::palette();
  QApplication::setPalette(dark);
  ASSERT_TRUE(MenuHandlers::Invoke("DataSplit"));
  sw = SplitDataView::Instance();
  ClickRow(sw->Form(), SplitData::List1, 1);
  Click(sw->Form(), SplitData::PushButton1);
  Grab(sw, "split-dark");
  sw->close();
  ASSERT_TRUE(MenuHandlers::Invoke("DataFilter"));
  fw = Filter1View::Instance();
  Click(fw->Form(), Filter1::CheckBox1);
  ClickRow(fw->Form(), Filter1::List1, 1);
  Grab(fw, "filter-dark");
  fw->close();
  QApplication::setPalette(light);
}

}  // namespace

// The filter's join of its two conditions is chosen by the arrow keys, as a group of radio
// buttons is, from whichever button Tab reached: each button the arrows reach is checked,
// Up and Down going along the row as Left and Right do.
TEST_F(DataToolsViewTest, TheArrowKeysMoveBetweenAndOrAndNeither) {
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataFilter"));
  auto* fw = Filter1View::Instance();
  ASSERT_TRUE(fw);
  Activate(fw);
  auto& ff = fw->Form();
  TabTo(fw, Widget(ff, Filter1::CheckBox1));
  Key(fw, Qt::Key_Space);  // "Use Filter" opens the conditions
  ASSERT_TRUE(Filter1::Condition3.Value());
  TabTo(fw, Widget(ff, Filter1::Condition1));  // "And", not the checked one
  const struct {
    Qt::Key key;
    ui::RadioButton* reached;
  } steps[] = {{Qt::Key_Right, &Filter1::Condition2}, {Qt::Key_Right, &Filter1::Condition3},
               {Qt::Key_Up, &Filter1::Condition2},    {Qt::Key_Left, &Filter1::Condition1},
               {Qt::Key_Down, &Filter1::Condition2}};
  for (const auto& s : steps) {
    Key(fw, s.key);
    SCOPED_TRACE(s.reached->Name());
    EXPECT_EQ(QApplication::focusWidget(), Widget(ff, *s.reached));
    for (ui::RadioButton* r : {&Filter1::Condition1, &Filter1::Condition2, &Filter1::Condition3})
      EXPECT_EQ(r->Value(), r == s.reached) << r->Name();
  }
}
