// A calculator of the SumStats page run from the window: chosen in the page's list, its
// worked example loaded with "Example Data", Calculate on the toolbar; the log entry, the
// short result beside the grid, the confidence bar's texts and the calculation kept in
// the history.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

#include "DarkPalette.h"
#include "ListInput.h"
#include "calculators/CalcPage.h"
#include "calculators/StatCalc1.h"
#include "charts/kit/Charts.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/OutputLogControls.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"
#include "ui/Appearance.h"
#include "ui/ListBoxWidget.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

class SummaryCalcsQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    ResetAllModules();
    Tools1::ResetProperties();
    Routines = {};
    StatCalc1::UninstallAll();
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  }
  void TearDown() override {
    Routines = {};
    StatCalc1::UninstallAll();
    ui::ForceDarkMode(std::nullopt);
  }
  // Shows the window at the SumStats page with calculator `index` chosen in its list and
  // its worked example loaded ("Example Data").
  static void OpenWithExample(MainWindowView& w, int index) {
    w.resize(1100, 720);
    w.show();
    QApplication::processEvents();
    TabPanel1.SetValue(SumStats);
    QApplication::processEvents();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    listinput::Click(listinput::List(w, SumStatList), index);
    QApplication::processEvents();
    ASSERT_EQ(StatCalc1::SumIndex, index);
    ASSERT_TRUE(listinput::Press(w, PushButton1));
  }
};

// Opens the editor of a cell of the calculator's list, its text selected.
QLineEdit* EditCell(ui::ListBoxWidget& grid, int row, int col) {
  if (!SumGrid_CellClick(row, col)) return nullptr;
  grid.Flush();
  QApplication::processEvents();
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  if (editor) editor->selectAll();
  return editor;
}

// Sends one key as the keyboard would: a digit, or Tab with no text.
void Key(QWidget& w, QChar digit) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit.digitValue(), Qt::NoModifier, QString(digit));
  QApplication::sendEvent(&w, &press);
}
void Tab(QWidget& w) {
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(&w, &tab);
  QApplication::processEvents();
}

}  // namespace

TEST_F(SummaryCalcsQtTest, MeanConfidenceIntervalFromTheWindow) {
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  QApplication::processEvents();
  TabPanel1.SetValue(SumStats);
  QApplication::processEvents();
  // Calculator 2 chosen in the page's list, its worked example loaded by "Example Data".
  listinput::Click(listinput::List(w, SumStatList), 2);
  QApplication::processEvents();
  ASSERT_EQ(StatCalc1::SumIndex, 2);
  ASSERT_TRUE(listinput::Press(w, PushButton1));
  EXPECT_EQ(SumGrid.Cell(2, 1), "140");
  EXPECT_EQ(SumGrid.Cell(4, 1), "120");

  QAction* run = w.ToolItem(21);
  ASSERT_NE(run, nullptr);
  const double entries = Stats1::LogListCount;
  run->trigger();
  QApplication::processEvents();
  ASSERT_EQ(Stats1::LogListCount, entries + 1);
  EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), "Mean CI");
  EXPECT_EQ(SumOut2.Text(),
            "Margin of Error for Means\n"
            "                                         Margin Limits\n"
            "Confidence      Error +/-            Lower            Upper\n"
            "------------------------------------------------------------\n"
            "    95%            3.6152         136.3848         143.6152\n"
            "\n");
  EXPECT_EQ(Charts::ChartArray1, (std::vector<std::string>{"140.00", "95", "136.38", "143.62"}));
  EXPECT_EQ(StatCalc1::SlotCount(2), 1);
  EXPECT_EQ(CalcCounter.Text(), "1");
  EXPECT_EQ(Status1.Text(), "Ready- Results are available in the Output Log.");
  w.grab().save(QDir::tempPath() + QStringLiteral("/quilmet-meanci-light.png"));

  // A sample size of 1 is refused: the page keeps the result, the history its one record.
  SumGrid.SetCell(4, 1, "1");
  run->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Stats1::LogListCount, entries + 1);
  EXPECT_EQ(StatCalc1::SlotCount(2), 1);
  EXPECT_NE(SumOut2.Text().find("136.3848"), std::string::npos);
  EXPECT_EQ(Status1.Text(), "Procedure aborted due to lack of complete data.");

  const QPalette light = QApplication::palette();
  const QPalette dark = testsupport::DarkPalette();
  ui::ForceDarkMode(true);
  QApplication::setPalette(dark);
  QApplication::processEvents();
  w.grab().save(QDir::tempPath() + QStringLiteral("/quilmet-meanci-dark.png"));
  ui::ForceDarkMode(std::nullopt);
  QApplication::setPalette(light);
}

// A sample size of ten digits typed into its cell shows whole: while it is typed, and in
// the cell once Tab has moved on, light and dark.
TEST_F(SummaryCalcsQtTest, ATenDigitSampleSizeShowsWhole) {
  MainWindowView w;
  ASSERT_NO_FATAL_FAILURE(OpenWithExample(w, 2));
  auto* grid = w.Widgets().As<ui::ListBoxWidget>(SumGrid);
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(SumGrid.Cell(4, 1), "120");  // the worked example's sample size
  const QString digits = QStringLiteral("1234567890");
  QLineEdit* editor = EditCell(*grid, 4, 1);
  ASSERT_NE(editor, nullptr);
  for (QChar c : digits) Key(*editor, c);
  QApplication::processEvents();
  const char* shots = std::getenv("QUILMET_SHOTS");
  if (shots) testsupport::GrabLightAndDark(w, QString(shots) + "/sumstats_ten_digits_editing");
  // The editor keeps the width it takes for every digit after the view's next layout.
  EXPECT_EQ(editor->text(), digits);
  EXPECT_GE(editor->width(), editor->fontMetrics().horizontalAdvance(digits) + editor->minimumWidth());
  Tab(*editor);
  EXPECT_EQ(SumGrid.Cell(4, 1), digits.toStdString());
  if (shots) testsupport::GrabLightAndDark(w, QString(shots) + "/sumstats_ten_digits");
  // The cell is as wide as its text with its margins.
  const QRect cell = grid->visualRect(grid->model()->index(4, 1));
  EXPECT_GE(cell.width(), grid->fontMetrics().horizontalAdvance(digits) + 6);
}

// The confidence box beside the entry column keeps clear of a number that widens the
// column (the largest sample size a calculator takes has 16 digits), light and dark, and
// goes back to its place when the next calculator lays the column out again.
TEST_F(SummaryCalcsQtTest, TheConfidenceBoxKeepsClearOfAWideNumber) {
  MainWindowView w;
  ASSERT_NO_FATAL_FAILURE(OpenWithExample(w, 3));
  auto* grid = w.Widgets().As<ui::ListBoxWidget>(SumGrid);
  QWidget* box = w.Widgets().WidgetOf(Canvas12);
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isVisible());
  const QRect design = box->geometry();
  auto cellInGrid = [&](int row, int col) {
    const QRect r = grid->visualRect(grid->model()->index(row, col));
    return r.translated(grid->viewport()->pos());
  };
  ASSERT_LT(cellInGrid(3, 1).right(), design.left());  // the example's numbers leave it in place

  const QString digits = QStringLiteral("1000000000000000");
  QLineEdit* editor = EditCell(*grid, 3, 1);
  ASSERT_NE(editor, nullptr);
  for (QChar c : digits) {
    Key(*editor, c);
    QApplication::processEvents();
    // While it is typed, the editor (as wide as its text) stays clear of the box.
    ASSERT_LT(editor->geometry().translated(editor->parentWidget()->mapTo(grid, QPoint(0, 0))).right(),
              box->geometry().left())
        << editor->text().toStdString();
  }
  Tab(*editor);
  ASSERT_EQ(SumGrid.Cell(3, 1), digits.toStdString());
  testsupport::InLightAndDark([&](bool dark) {
    EXPECT_LT(cellInGrid(3, 1).right(), box->geometry().left()) << dark;
    EXPECT_EQ(box->geometry().top(), design.top());
  });
  if (const char* shots = std::getenv("QUILMET_SHOTS")) testsupport::GrabLightAndDark(w, QString(shots) + "/sumstats_wide_proportion_n");

  // The mean's interval lays the column out at its design width: the box is back.
  listinput::Click(listinput::List(w, SumStatList), 2);
  QApplication::processEvents();
  ASSERT_EQ(StatCalc1::SumIndex, 2);
  EXPECT_EQ(box->geometry(), design);
}
