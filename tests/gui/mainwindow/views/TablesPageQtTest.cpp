// The Tables page as a user works it, offscreen: variables dragged into the row and
// column lists or added by a heading press, a control filter, the run from the
// toolbar, the copy and a print to PDF read back with pdftotext.
#include <gtest/gtest.h>

#include "DarkPalette.h"
#include "ListInput.h"
#include "mainwindow/controller/ResetAllModules.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QPalette>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/views/TablesPageQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/MenuBar1.h"
#include "pages/Toolbar2.h"
#include "procedures/Dispatch.h"
#include "tables/Tables.h"
#include "tables/TablesPage.h"
#include "ui/Appearance.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

class TablesPageQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    ResetAllModules();
    Tools1::ResetProperties();
    Tables::ResetProperties();
    Routines = {};
    MenuHandlers::Clear();
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
    auto c = std::make_unique<ui::MemoryClipboard>();
    clipboard = c.get();
    ui::InstallClipboard(std::move(c));
  }
  void TearDown() override {
    Routines = {};
    MenuHandlers::Clear();
  }

  // R: mtcars$cyl, $am, $hp for the first 12 cars.
  static void InstallData() {
    const std::vector<std::pair<std::string, std::vector<std::string>>> vars = {
        {"cyl", {"6", "6", "4", "6", "8", "6", "8", "4", "4", "6", "6", "8"}},
        {"am", {"1", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {"hp", {"110", "110", "93", "110", "175", "105", "245", "62", "95", "123", "123", "180"}}};
    Stats1::DataTable t(15 + 12, static_cast<std::int64_t>(vars.size()));
    for (std::size_t c = 0; c < vars.size(); ++c) {
      t.Set(15, c + 1, vars[c].first);
      for (std::size_t r = 0; r < vars[c].second.size(); ++r) t.Set(16 + r, c + 1, vars[c].second[r]);
    }
    Stats1::InstallDataSet(std::move(t), 12, 3);
    TableListVar.DeleteAllRows();
    for (std::size_t c = 0; c < vars.size(); ++c) TableListVar.AddRow({vars[c].first, Text::NumStr(c + 1.0), ""});
  }

  static ui::ListBoxWidget* List(MainWindowView& w, ui::ListBox& m) { return listinput::List(w, m); }

  ui::RecordingNotices* notices = nullptr;
  ui::MemoryClipboard* clipboard = nullptr;
};

QStringList PdfPages(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  EXPECT_TRUE(p.waitForFinished(30000));
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\f'));
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

}  // namespace

TEST_F(TablesPageQtTest, RolesRunCopyAndPrint) {
  MainWindowView w;
  w.show();
  w.TabBar()->setCurrentIndex(TablesPage);
  QApplication::processEvents();
  InstallData();
  Tables::ConfigTables();

  // cyl into the rows by a drag, am into the columns by a click and a heading press.
  listinput::Click(List(w, TableListVar), 0);
  listinput::Drop(List(w, TableListRow), QStringLiteral("cyl"));
  ASSERT_EQ(TableListRow.ListCount(), 1);
  listinput::Click(List(w, TableListVar), 1);
  EXPECT_EQ(TableListCol.Heading(0), "[+] Column Variables");
  emit List(w, TableListCol)->horizontalHeader()->sectionClicked(0);
  ASSERT_EQ(TableListCol.ListCount(), 1);
  EXPECT_EQ(TableListCol.Cell(0, 1), "2");
  EXPECT_EQ(TableListVar.Cell(0, 2), "1");
  EXPECT_EQ(TableListVar.Cell(1, 2), "2");
  EXPECT_EQ(TableListVar.RowPicture(1), "DotGreen16");

  // The control filter hp > 100 on list 1, by a drop.
  listinput::Drop(List(w, CtlVar1), QStringLiteral("hp"));
  EXPECT_EQ(Tables::TablesZ1, 3);
  EXPECT_FALSE(TableCtlVal1.Enabled());
  TableCtlVar1.SetText(">");
  TableCtlVar_Change(1);
  EXPECT_TRUE(TableCtlVal1.Enabled());
  TableCtlVal1.SetText("100");

  // The run from the toolbar, offered now that both lists hold a variable.
  ASSERT_TRUE(Toolbar21().Item(Toolbar2::Run).Enabled);
  Toolbar21_Action("RunButton");
  QApplication::processEvents();
  EXPECT_EQ(TableSpreadsheet.Cell(0, 0), "Control 1:  hp > 100");
  EXPECT_EQ(TableSpreadsheet.Cell(0, 2), "am");
  EXPECT_EQ(TableSpreadsheet.Cell(2, 1), "9");  // hp above 100 in 9 of the 12 cars
  EXPECT_EQ(TableSpreadsheet.Cell(5, 0), "cyl (n)");
  EXPECT_EQ(Tables::TablesColStart, 4);
  EXPECT_EQ(TableSpreadsheet.Heading(24), "Z");

  // Copy: every row, four columns, a line feed after each.
  Toolbar21_Action("CopyButton");
  const std::string copied = clipboard->text;
  EXPECT_EQ(copied.substr(0, copied.find('\n')), "Control 1:  hp > 100\t\tam\t");
  EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), TableSpreadsheet.ListCount());

  // How the page looks, light and dark.
  const QPalette light = QApplication::palette();
  const QPalette dark = testsupport::DarkPalette();
  for (bool isDark : {false, true}) {
    QApplication::setPalette(isDark ? dark : light);
    ui::ForceDarkMode(isDark);
    QApplication::processEvents();
    w.grab().save(QDir::tempPath() + QStringLiteral("/quilmet-tables-%1.png").arg(isDark ? "dark" : "light"));
  }
  QApplication::setPalette(light);
  ui::ForceDarkMode(std::nullopt);

  // Removing the row variable by a click on it and a heading press; the column mark stays.
  listinput::Click(List(w, TableListRow), 0);
  EXPECT_EQ(TableListRow.Heading(0), "[-] Row Variables");
  emit List(w, TableListRow)->horizontalHeader()->sectionClicked(0);
  EXPECT_EQ(TableListRow.ListCount(), 0);
  EXPECT_EQ(TableListVar.Cell(0, 2), "");
  EXPECT_EQ(TableListVar.Cell(1, 2), "2");

  // Print to PDF: the header, the heading rows and the body come back.
  const QString pdf = QString::fromStdString((std::filesystem::temp_directory_path() / "quilmet-tables.pdf").string());
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  TableHeaderText.SetText("Fleet survey");
  ASSERT_TRUE(Tables::PrintSheet(printer));
  const QStringList pages = PdfPages(pdf);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Fleet survey")));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Page 1")));
  EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("Control 1:\\s+hp > 100"))));
  EXPECT_TRUE(pages[0].contains(QStringLiteral("cyl (n)")));
  std::filesystem::remove(pdf.toStdString());

  // The options panel grows over the controls and gives them back.
  const int top = TableOptions.Top();
  Canvas19_MouseDown();
  EXPECT_FALSE(TableControls.Visible());
  EXPECT_EQ(TableOptions.Top(), TableControls.Top());
  Canvas19_MouseDown();
  EXPECT_TRUE(TableControls.Visible());
  EXPECT_NE(TableOptions.Top(), top - 1000);

}

// A click on a count cell opens it for typing and chooses no row, so Copy still takes the
// whole table with the typed count; Ctrl+Space or a Ctrl+click chooses a row, and Copy then
// takes that row alone.
TEST_F(TablesPageQtTest, AClickOpensACellForTypingWithoutChoosingItsRow) {
  MainWindowView w;
  w.show();
  w.TabBar()->setCurrentIndex(TablesPage);
  w.activateWindow();
  QApplication::setActiveWindow(&w);
  QApplication::processEvents();
  InstallData();
  Tables::ConfigTables();
  listinput::Click(List(w, TableListVar), 0);
  listinput::Drop(List(w, TableListRow), QStringLiteral("cyl"));
  listinput::Click(List(w, TableListVar), 1);
  emit List(w, TableListCol)->horizontalHeader()->sectionClicked(0);
  Toolbar21_Action("RunButton");
  QApplication::processEvents();
  auto* sheet = List(w, TableSpreadsheet);
  const int rows = TableSpreadsheet.ListCount();
  ASSERT_GT(rows, 6);
  auto at = [sheet](int row, int col) { return sheet->visualRect(sheet->model()->index(row, col)).center(); };
  auto lines = [this] { return static_cast<int>(std::count(clipboard->text.begin(), clipboard->text.end(), '\n')); };

  // Overtype the count of row 2 and copy.
  QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, at(2, 1));
  QApplication::processEvents();
  EXPECT_EQ(TableSpreadsheet.SelCount(), 0);
  QWidget* editor = sheet->indexWidget(sheet->model()->index(2, 1));
  ASSERT_TRUE(editor);  // open for typing
  QTest::keyClicks(editor, QStringLiteral("999"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(TableSpreadsheet.Cell(2, 1), "999");
  EXPECT_EQ(TableSpreadsheet.SelCount(), 0);
  Toolbar21_Action("CopyButton");
  EXPECT_EQ(lines(), rows);
  EXPECT_NE(clipboard->text.find("\t999\t"), std::string::npos) << clipboard->text;

  // Ctrl+Space on the current cell's row: that row alone is copied.
  sheet->setFocus();
  QTest::keyClick(sheet, Qt::Key_Space, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_EQ(TableSpreadsheet.SelCount(), 1);
  EXPECT_TRUE(TableSpreadsheet.Selected(sheet->currentIndex().row()));
  Toolbar21_Action("CopyButton");
  EXPECT_EQ(lines(), 1);
  EXPECT_NE(clipboard->text.find("999"), std::string::npos) << clipboard->text;

  // Ctrl+click on another row chooses it instead.
  QTest::mouseClick(sheet->viewport(), Qt::LeftButton, Qt::ControlModifier, at(5, 0));
  QApplication::processEvents();
  EXPECT_FALSE(sheet->indexWidget(sheet->model()->index(5, 0)));
  ASSERT_EQ(TableSpreadsheet.SelCount(), 1);
  EXPECT_TRUE(TableSpreadsheet.Selected(5));
  Toolbar21_Action("CopyButton");
  EXPECT_EQ(clipboard->text.substr(0, clipboard->text.find('\t')), "cyl (n)");
}

TEST_F(TablesPageQtTest, PrintingAnEmptySheetSaysSo) {
  MainWindowView w;
  Tables::ConfigTables();
  Tables::PrintTablesWithDialogs(&w);
  ASSERT_FALSE(notices->shown.empty());
  EXPECT_EQ(notices->shown.back().text, "There is nothing to print.");
}
