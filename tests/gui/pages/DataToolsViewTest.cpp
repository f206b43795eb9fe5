// The filter window and the variable chooser from the Data menu, offscreen: a filter
// set and reset, a weight, a split read back, a merge and an append.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QTableView>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "datafile/NativeFile.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "pages/ExploreControls.h"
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
    w->grab().save(QStringLiteral("/tmp/quilmet-datatools-%1.png").arg(name));
  }
  ui::RecordingNotices* notices = nullptr;
  ui::RecordingFileChooser* chooser = nullptr;
  fs::path dir;
};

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
