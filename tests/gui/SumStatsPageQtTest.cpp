// The SumStats page offscreen: every calculator chosen from the list, examples loaded,
// a stand-in calculator run through Calculate, the history stepped with < and >, a
// paste into a list calculator and the chart options window opened from the strip.
#include <gtest/gtest.h>

#include "ListInput.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPalette>
#include <QToolBar>

#include "calculators/BarWindow.h"
#include "calculators/StatCalc1.h"
#include "charts/Charts.h"
#include "mainwindow/MainWindowCore.h"
#include "mainwindow/MainWindowView.h"
#include "mainwindow/StandInState.h"
#include "mainwindow/WindowLinks.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "ui/Appearance.h"
#include "ui/FormWidget.h"
#include "ui/ListBoxWidget.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

// Resets the state the page's controls and calculators use, and installs a recording notices
// service and an in-memory clipboard, so the test neither needs nor changes the desktop's
// clipboard.
class SumStatsPageQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    StandInState::ResetProperties();
    Tools1::ResetProperties();
    Routines = {};
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
    auto c = std::make_unique<ui::MemoryClipboard>();
    // The pointer is taken before the move, which leaves c null. The installed service owns the
    // clipboard, so clip is only borrowed.
    clip = c.get();
    ui::InstallClipboard(std::move(c));
  }
  void TearDown() override {
    Routines = {};
    // Calculators are installed globally and would outlast the test. The dark mode override also
    // needs dropping, since Shot leaves it forced to light rather than unset.
    StatCalc1::UninstallAll();
    ui::ForceDarkMode(std::nullopt);
  }
  static void Press(MainWindowView& w, ui::Control& c) {
    auto* b = w.Widgets().As<QAbstractButton>(c);
    // A failed ASSERT leaves this helper only; the calling test carries on with its next step.
    ASSERT_NE(b, nullptr);
    b->click();
    QApplication::processEvents();
  }
  static void Shot(MainWindowView& w, const char* name) {
    w.grab().save(QStringLiteral("/tmp/quilmet-sumstats-%1-light.png").arg(QLatin1String(name)));
    // Kept as a copy, because the application palette is replaced below and has to be put back for
    // the steps that follow.
    const QPalette light = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    QApplication::setPalette(dark);
    ui::ForceDarkMode(true);
    QApplication::processEvents();
    w.grab().save(QStringLiteral("/tmp/quilmet-sumstats-%1-dark.png").arg(QLatin1String(name)));
    QApplication::setPalette(light);
    ui::ForceDarkMode(false);
    QApplication::processEvents();
  }
  ui::MemoryClipboard* clip = nullptr;
};

}  // namespace

// One window is carried through all the steps, so their order matters: the calculator run leaves
// the chart that the strip opens, and the next choice from the list closes it.
TEST_F(SumStatsPageQtTest, WalkTheCalculatorsRunStepAndOpenChartOptions) {
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  TabPanel1.SetValue(SumStats);
  QApplication::processEvents();
  auto* list = listinput::List(w, SumStatList);
  ASSERT_EQ(SumStatList.ListCount(), 22);

  // Every calculator from the list, with its example.
  for (int row = 0; row < 22; ++row) {
    listinput::Click(list, row);
    QApplication::processEvents();
    // The row number doubles as the calculator's index. A mismatch stops the test, since the
    // checks after it would be about the wrong calculator.
    ASSERT_EQ(StatCalc1::SumIndex, row);
    EXPECT_EQ(Status1.Text(), SumTitle.Text() + " Procedure");
    Press(w, PushButton1);
    EXPECT_TRUE(StatCalc1::SumDatachanged) << row;
    if (row == 2 || row == 5 || row == 18) Shot(w, ("calc" + std::to_string(row)).c_str());
  }

  // A stand-in t test: the dispatcher runs it from Calculate and stores each run.
  StatCalc1::Install(8, [] {
    // Cell(3, 1) goes into the result, so the stored text depends on the grid as it was when the
    // calculator ran.
    StatCalc1::ShowResult("One-Sample Difference of Means\n\nTest statistic  " + StatCalc1::Cell(3, 1) + "\n");
    StatCalc1::SetChartP(0.03);
  });
  listinput::Click(list, 8);
  Press(w, PushButton1);
  QAction* run = w.ToolItem(21);
  ASSERT_NE(run, nullptr);
  run->trigger();
  QApplication::processEvents();
  // The example leaves 35000 in this cell. Changing it between the runs makes the two stored
  // entries differ, so stepping back to entry 1 must show 35000 and stepping forward 36000.
  SumGrid.SetCell(3, 1, "36000");
  run->trigger();
  QApplication::processEvents();
  EXPECT_EQ(Status1.Text(), "Ready- Results are available in the Output Log.");
  EXPECT_EQ(CalcCounter.Text(), "2");
  Press(w, ButtonL);
  EXPECT_EQ(CalcCounter.Text(), "1");
  EXPECT_EQ(SumGrid.Cell(3, 1), "35000");
  Press(w, ButtonR);
  EXPECT_EQ(SumGrid.Cell(3, 1), "36000");
  EXPECT_DOUBLE_EQ(Charts::ChartP, 0.03);
  Shot(w, "ttest");

  // The chart strip opens the enlarged bar; choosing a calculator closes it.
  auto* strip = w.Widgets().As<ui::CanvasWidget>(ChartCanvas);
  ASSERT_NE(strip, nullptr);
  ASSERT_TRUE(strip->onMouseDown);
  strip->onMouseDown(10, 10);
  QApplication::processEvents();
  BarWindow* bars = TheBarWindow();
  ASSERT_NE(bars, nullptr);
  EXPECT_TRUE(bars->isVisible());
  EXPECT_EQ(bars->windowTitle(), QStringLiteral("Chart Options"));
  bars->grab().save(QStringLiteral("/tmp/quilmet-sumstats-chartoptions-light.png"));
  // Answers as a cancelled colour choice would, with no colour, so triggering the item must leave
  // its text as it was.
  bars->chooseColor = [](ui::Color) -> std::optional<ui::Color> { return std::nullopt; };
  bars->BackgroundItem()->trigger();
  EXPECT_EQ(bars->BackgroundItem()->text(), QStringLiteral("BackGround"));
  listinput::Click(list, 4);
  QApplication::processEvents();
  // Asks for the window again instead of using bars, which would dangle if closing had deleted it.
  // Either a deleted or a hidden window passes.
  EXPECT_TRUE(TheBarWindow() == nullptr || !TheBarWindow()->isVisible());

  // A paste into the goodness-of-fit list, with a heading line.
  clip->text = "Day\tObserved\tExpected\r\nMon\t50\t47\r\nTue\t38\t47\r\n";
  QAction* paste = w.ToolItem(7);
  ASSERT_NE(paste, nullptr);
  // A disabled QAction ignores trigger(), so the toolbar is brought up to date after the clipboard
  // is filled and before the paste.
  Tools1::ToolbarUpdate();
  paste->trigger();
  QApplication::processEvents();
  // The heading line must not take up a row: Mon lands in row 1, and Tue's observed 38 in row 2,
  // column 2.
  EXPECT_EQ(SumGrid.Cell(1, 1), "Mon");
  EXPECT_EQ(SumGrid.Cell(2, 2), "38");
  Shot(w, "goodness");
}
