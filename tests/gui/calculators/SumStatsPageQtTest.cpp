// The SumStats page offscreen: every calculator chosen from the list, examples loaded,
// a stand-in calculator run through Calculate, the history stepped with < and >, a
// paste into a list calculator and the chart options window opened from the strip.
#include <gtest/gtest.h>

#include "DarkPalette.h"
#include "ListInput.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QLabel>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include <functional>

#include "calculators/BarWindow.h"
#include "calculators/StatCalc1.h"
#include "charts/windows/ChartWindows.h"
#include "charts/windows/ChartWindowsQt.h"
#include "charts/kit/Charts.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/ExploreHandlers.h"
#include "mainwindow/controller/WindowLinks.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "ui/Appearance.h"
#include "ui/FormWidget.h"
#include "ui/GraphicsQt.h"
#include "ui/ListBoxWidget.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

class SumStatsPageQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    ResetAllModules();
    Tools1::ResetProperties();
    Routines = {};
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
    auto c = std::make_unique<ui::MemoryClipboard>();
    clip = c.get();
    ui::InstallClipboard(std::move(c));
  }
  void TearDown() override {
    Routines = {};
    StatCalc1::UninstallAll();
    ui::ForceDarkMode(std::nullopt);
  }
  static void Press(MainWindowView& w, ui::Control& c) {
    auto* b = w.Widgets().As<QAbstractButton>(c);
    ASSERT_NE(b, nullptr);
    b->click();
    QApplication::processEvents();
  }
  // The epidemic curve's calculator on the page with its example: the curve's canvas.
  static ui::CanvasWidget* EpidemicCurve(MainWindowView& w) {
    TabPanel1.SetValue(SumStats);
    QApplication::processEvents();
    listinput::Click(listinput::List(w, SumStatList), 16);
    Press(w, PushButton1);
    return w.Widgets().As<ui::CanvasWidget>(GraphCanvas2);
  }
  // A press in the middle of the canvas, as a click opens its chart window.
  static void PressMiddle(QWidget* c) {
    const QPoint at(c->width() / 2, c->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, c->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &press);
    QApplication::processEvents();
  }
  static void Shot(MainWindowView& w, const char* name) {
    testsupport::GrabLightAndDark(w, QDir::tempPath() + QStringLiteral("/quilmet-sumstats-%1").arg(QLatin1String(name)));
  }
  ui::MemoryClipboard* clip = nullptr;
};

}  // namespace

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
    ASSERT_EQ(StatCalc1::SumIndex, row);
    EXPECT_EQ(Status1.Text(), SumTitle.Text() + " Procedure");
    Press(w, PushButton1);
    EXPECT_TRUE(StatCalc1::SumDatachanged) << row;
    if (row == 2 || row == 5 || row == 18) Shot(w, ("calc" + std::to_string(row)).c_str());
  }

  // A stand-in t test: the dispatcher runs it from Calculate and stores each run.
  StatCalc1::Install(8, [] {
    StatCalc1::ShowResult("One-Sample Difference of Means\n\nTest statistic  " + StatCalc1::Cell(3, 1) + "\n");
    StatCalc1::SetChartP(0.03);
  });
  listinput::Click(list, 8);
  Press(w, PushButton1);
  QAction* run = w.ToolItem(21);
  ASSERT_NE(run, nullptr);
  run->trigger();
  QApplication::processEvents();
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
  bars->grab().save(QDir::tempPath() + QStringLiteral("/quilmet-sumstats-chartoptions-light.png"));
  bars->chooseColor = [](ui::Color) -> std::optional<ui::Color> { return std::nullopt; };
  bars->BackgroundItem()->trigger();
  EXPECT_EQ(bars->BackgroundItem()->text(), QStringLiteral("BackGround"));
  listinput::Click(list, 4);
  QApplication::processEvents();
  EXPECT_TRUE(TheBarWindow() == nullptr || !TheBarWindow()->isVisible());

  // A paste into the goodness-of-fit list, with a heading line.
  clip->text = "Day\tObserved\tExpected\r\nMon\t50\t47\r\nTue\t38\t47\r\n";
  QAction* paste = w.ToolItem(7);
  ASSERT_NE(paste, nullptr);
  Tools1::ToolbarUpdate();
  paste->trigger();
  QApplication::processEvents();
  EXPECT_EQ(SumGrid.Cell(1, 1), "Mon");
  EXPECT_EQ(SumGrid.Cell(2, 2), "38");
  Shot(w, "goodness");
}

// Whatever moves the calculator list's highlight chooses the calculator it lands on: the
// arrows (at the ends the same one again), Home and End with or without Ctrl, the page keys, a
// letter that finds a row, and a press dragged over the rows; the wheel only scrolls. The
// page shows the calculator the list marks after each.
TEST_F(SumStatsPageQtTest, EveryMoveOfTheListsHighlightChoosesThatCalculator) {
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  TabPanel1.SetValue(SumStats);
  QApplication::processEvents();
  auto* list = listinput::List(w, SumStatList);
  ASSERT_EQ(SumStatList.ListCount(), 22);
  ASSERT_EQ(SumStatList.Cell(2, 0), "CI-Means");  // the first row from the top that starts with C
  QApplication::setActiveWindow(&w);
  list->setFocus(Qt::TabFocusReason);
  const int kBelow = -1;  // wherever the list's page goes, below the row before
  const int kAbove = -2;  // wherever it goes, above the row before
  const struct {
    const char* step;
    std::function<void()> act;
    int row;
  } steps[] = {
      {"Down", [&] { QTest::keyClick(list, Qt::Key_Down); }, 1},
      {"End", [&] { QTest::keyClick(list, Qt::Key_End); }, 21},
      {"Down at the end", [&] { QTest::keyClick(list, Qt::Key_Down); }, 21},
      {"Home", [&] { QTest::keyClick(list, Qt::Key_Home); }, 0},
      {"Up at the top", [&] { QTest::keyClick(list, Qt::Key_Up); }, 0},
      {"Page Down", [&] { QTest::keyClick(list, Qt::Key_PageDown); }, kBelow},
      {"Page Up", [&] { QTest::keyClick(list, Qt::Key_PageUp); }, kAbove},
      {"Ctrl+End", [&] { QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier); }, 21},
      {"Ctrl+Home", [&] { QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier); }, 0},
      {"C", [&] { QTest::keyClick(list, Qt::Key_C, Qt::NoModifier); }, 2},
      {"drag from 4 to 9", [&] { listinput::Drag(list, 4, 9); }, 9},
      {"wheel", [&] {
         const QPoint at = list->viewport()->rect().center();
         QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
         QApplication::sendEvent(list->viewport(), &wheel);
       }, 9},
  };
  int before = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    s.act();
    QApplication::processEvents();
    const int shown = list->currentIndex().row();
    if (s.row == kBelow) EXPECT_GT(shown, before);
    else if (s.row == kAbove) EXPECT_LT(shown, before);
    else EXPECT_EQ(shown, s.row);
    EXPECT_EQ(SumStatList.ListIndex(), shown);
    EXPECT_EQ(StatCalc1::SumIndex, shown);
    EXPECT_EQ(SumStatList.RowPicture(shown), "ListArrow4");
    EXPECT_EQ(Status1.Text(), SumTitle.Text() + " Procedure");
    before = shown;
  }
}

// A click on the epidemic curve opens the procedure chart window with the enlarged curve,
// its bar looks off and its percent item captioned from the chart's axis.
TEST_F(SumStatsPageQtTest, EpidemicCurveClickOpensTheChartWindow) {
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  auto* curve = EpidemicCurve(w);
  ASSERT_NE(curve, nullptr);
  ASSERT_TRUE(curve->isVisible());
  Chart11::ChartPercent = true;
  PressMiddle(curve);
  QWidget* w5 = Window5Qt();
  ASSERT_NE(w5, nullptr);
  EXPECT_TRUE(w5->isVisible());
  namespace CT = MainWindow::ChartTool;
  EXPECT_FALSE(Window5::Toolbar11[CT::Chart3D].enabled);
  EXPECT_FALSE(Window5::Toolbar11[CT::ChartChisel].enabled);
  EXPECT_TRUE(Window5::Toolbar11[CT::ChartCount].enabled);
  EXPECT_EQ(Window5::Toolbar11[CT::ChartCount].caption, "Count");
  EXPECT_EQ(Window5::Toolbar11[CT::ChartCount].helpTag, "Change Y Axis to counts");
  ASSERT_TRUE(Window5::Picture);
  EXPECT_EQ(Window5::Picture->Width(), Window5::ExploreCanvas.Width());
  EXPECT_EQ(Window5::Picture->Height(), Window5::ExploreCanvas.Height());
  // The curve's own commands draw the curve again: to counts.
  Window5::Toolbar11_Action(CT::ChartCount);
  EXPECT_FALSE(Chart11::ChartPercent);
  EXPECT_EQ(Window5::Toolbar11[CT::ChartCount].caption, "Percent");
  w5->close();
  QApplication::processEvents();
}

// The epidemic curve of the page is drawn again from its settings when its chart window
// closes: after Percent (and Count) there, its picture is the one a fresh drawing makes,
// whichever page the Explore page's chart last showed on.
TEST_F(SumStatsPageQtTest, TheEpidemicCurveFollowsItsChartWindowsPercent) {
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  auto* curve = EpidemicCurve(w);
  ASSERT_NE(curve, nullptr);
  ASSERT_TRUE(curve->isVisible());
  const auto picture = [curve] { return curve->grab().toImage(); };
  const auto fresh = [curve, &picture] {
    curve->Invalidate();
    return picture();
  };
  namespace CT = MainWindow::ChartTool;
  for (bool exploreChartShown : {false, true}) {
    SCOPED_TRACE(exploreChartShown ? "the Explore page's chart flagged shown" : "the Explore page's chart hidden");
    GraphCanvas.SetVisible(exploreChartShown);
    for (bool percent : {true, false}) {
      const QImage before = fresh();
      PressMiddle(curve);
      QWidget* w5 = Window5Qt();
      ASSERT_NE(w5, nullptr);
      ASSERT_TRUE(w5->isVisible());
      Window5::Toolbar11_Action(CT::ChartCount);
      ASSERT_EQ(Chart11::ChartPercent, percent);
      EXPECT_EQ(picture(), before);  // the page's curve waits for the window to close
      w5->close();
      QApplication::processEvents();
      const QImage after = picture();
      EXPECT_NE(after, before) << (percent ? "to percentages" : "to counts");
      EXPECT_EQ(after, fresh()) << (percent ? "to percentages" : "to counts");
    }
  }
  GraphCanvas.SetVisible(false);
}

// The page title and the option group's backing follow a switch of appearance both ways.
TEST_F(SumStatsPageQtTest, TitleAndOptionBackingFollowTheAppearance) {
  ui::ForceDarkMode(false);
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  TabPanel1.SetValue(SumStats);
  listinput::Click(listinput::List(w, SumStatList), 19);
  QApplication::processEvents();
  auto* title = w.Widgets().As<QLabel>(SumTitle);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(SumTitle.TextColor(), ui::RGB(76, 76, 76));
  EXPECT_EQ(RoundRectangle1.FillColor(), ui::RGB(255, 255, 255));
  const QPalette light = QApplication::palette();
  ui::ForceDarkMode(true);
  QApplication::setPalette(testsupport::DarkPalette());
  QApplication::processEvents();
  EXPECT_EQ(SumTitle.TextColor(), ui::RGB(255, 255, 255));
  EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  EXPECT_EQ(RoundRectangle1.FillColor(), ui::RGB(50, 50, 50));
  // The option group's canvas lets the grid's dark background show through above the
  // rounded rectangle.
  auto* group = w.Widgets().As<ui::CanvasWidget>(Canvas15);
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(group->isVisible());
  const QImage page = w.grab().toImage();
  const QPoint inGroup = group->mapTo(&w, QPoint(2, 2));
  const QPoint inGrid = group->mapTo(&w, QPoint(-8, 2));
  EXPECT_EQ(page.pixelColor(inGroup), page.pixelColor(inGrid));
  ui::ForceDarkMode(false);
  QApplication::setPalette(light);
  QApplication::processEvents();
  EXPECT_EQ(SumTitle.TextColor(), ui::RGB(76, 76, 76));
  EXPECT_EQ(RoundRectangle1.FillColor(), ui::RGB(255, 255, 255));
  Shot(w, "calc19");
}

// The guide icon beside the title is the page's guide picture, whole and alone: every
// opaque pixel of the picture shows in the canvas, light and dark.
TEST_F(SumStatsPageQtTest, TheGuideIconShowsItsOwnPicture) {
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  TabPanel1.SetValue(SumStats);
  QApplication::processEvents();
  auto* icon = w.Widgets().As<ui::CanvasWidget>(ExampleCanvas);
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(icon->isVisible());
  const QImage picture = ui::PictureFor(ExampleCanvas.Backdrop()).toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(picture.isNull());
  // At the default font the canvas has its design size, the picture's own.
  ASSERT_EQ(icon->size(), picture.size());
  testsupport::InLightAndDark([&](bool dark) {
    const QImage shown = icon->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int differ = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (picture.pixelColor(x, y).alpha() == 255 && shown.pixelColor(x, y) != picture.pixelColor(x, y)) ++differ;
    EXPECT_EQ(differ, 0) << dark;
  });
}

// The count of saved calculations sits in the middle of its badge in the status strip,
// whatever the font's ascent: the digits' ink is centred on the badge within a pixel.
TEST_F(SumStatsPageQtTest, TheSavedCountSitsInTheMiddleOfItsBadge) {
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  TabPanel1.SetValue(SumStats);
  QApplication::processEvents();
  QWidget* group = w.Widgets().WidgetOf(SumStatCtl);
  ASSERT_NE(group, nullptr);
  ASSERT_TRUE(group->isVisible());
  for (const char* count : {"0", "10"}) {
    CalcCounter.SetText(count);
    QApplication::processEvents();
    const QImage shot = group->grab().toImage();
    int badgeTop = -1, badgeBottom = -1, badgeLeft = shot.width(), badgeRight = -1;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (shot.pixelColor(x, y) == QColor(70, 120, 255)) {
          if (badgeTop < 0) badgeTop = y;
          badgeBottom = y;
          badgeLeft = std::min(badgeLeft, x);
          badgeRight = std::max(badgeRight, x);
        }
    // The digits' ink: light pixels inside the badge, clear of its rounded corners.
    const int corner = (badgeRight - badgeLeft) / 5;
    int inkTop = -1, inkBottom = -1;
    for (int y = std::max(0, badgeTop); y <= badgeBottom; ++y)
      for (int x = badgeLeft + corner; x <= badgeRight - corner; ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (c.red() > 200 && c.green() > 200) {
          if (inkTop < 0) inkTop = y;
          inkBottom = y;
        }
      }
    ASSERT_GE(badgeTop, 0);
    ASSERT_GE(inkTop, 0) << count;
    EXPECT_LE(std::abs((inkTop + inkBottom) - (badgeTop + badgeBottom)), 3)
        << count << ": ink " << inkTop << "-" << inkBottom << ", badge " << badgeTop << "-" << badgeBottom;
  }
}

// The grid's first row is khaki where the calculator labels its columns there (the weighted
// mean's "Group", "Mean", "Count"), and white like the rest where it leaves the row empty
// (the z score's inputs stand lower): no bare band stands above the inputs.
TEST_F(SumStatsPageQtTest, TheLabelRowIsKhakiOnlyWhereItHoldsLabels) {
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  TabPanel1.SetValue(SumStats);
  QApplication::processEvents();
  auto* list = listinput::List(w, SumStatList);
  auto* grid = listinput::List(w, SumGrid);
  ASSERT_NE(grid, nullptr);
  const QColor khaki(240, 230, 140);
  for (const auto& [row, labelled] : {std::pair{0, true}, std::pair{1, false}}) {
    SCOPED_TRACE("calculator " + std::to_string(row));
    listinput::Click(list, row);
    QApplication::processEvents();
    grid->Flush();
    const QImage shot = grid->viewport()->grab().toImage();
    // The first row's cells: khaki over the labelled columns, ending with the last label;
    // the shown cells past it, under the report, stay white.
    int lastLabel = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
      if (!SumGrid.Cell(0, c).empty() && SumGrid.Cell(0, c).find_first_not_of(' ') != std::string::npos) lastLabel = c;
    EXPECT_EQ(lastLabel >= 0, labelled);
    int past = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
      const QRect r = grid->visualRect(grid->model()->index(0, c));
      if (r.width() <= 4 || !grid->viewport()->rect().contains(r.center())) continue;
      const QColor at = shot.pixelColor(r.left() + 2, r.top() + 2);  // clear of the label's text
      EXPECT_EQ(at == khaki, c <= lastLabel) << "column " << c << " " << at.name().toStdString();
      past += c > lastLabel;
    }
    EXPECT_GT(past, 0);  // some cell lies past the labels
  }
}
