// Every toolbar of the program is worked by keys alone: Tab comes to it as one stop, the
// arrows, Home and End go from button to button among those that can be pressed, Return
// presses one, and Tab goes on past it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "ListInput.h"
#include "MainWindowFixture.h"
#include "calculators/BarWindow.h"
#include "calculators/CalcBars.h"
#include "charts/procedure/Chart11.h"
#include "charts/windows/ChartWindowsQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "pages/MenuBar1.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"
#include "ui/FormWidget.h"

namespace {

using ToolbarKeysQtTest = testsupport::MainWindowFixture;

void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* to = QApplication::focusWidget();
  ASSERT_NE(to, nullptr);
  QKeyEvent press(QEvent::KeyPress, key, mods), release(QEvent::KeyRelease, key, mods);
  QApplication::sendEvent(to, &press);
  QApplication::sendEvent(QApplication::focusWidget(), &release);
  QApplication::processEvents();
}

// The toolbar's button that has the focus, or null.
QToolButton* FocusedIn(QToolBar* bar) {
  auto* b = qobject_cast<QToolButton*>(QApplication::focusWidget());
  return b && b->parentWidget() == bar ? b : nullptr;
}

// Tab from the focused control until the focus lands on the toolbar; false when it never does.
bool TabInto(QToolBar* bar) {
  for (int i = 0; i < 60 && !FocusedIn(bar); ++i) Key(Qt::Key_Tab);
  return FocusedIn(bar) != nullptr;
}

std::string Caption(const QToolButton* b) { return b ? b->text().toStdString() : "(none)"; }

// The captions of the buttons the toolbar shows that can be pressed, in their order.
std::vector<std::string> Pressable(QToolBar* bar) {
  std::vector<std::string> out;
  for (QAction* a : bar->actions())
    if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a)); b && b->isVisible() && b->isEnabled())
      out.push_back(Caption(b));
  return out;
}

// The captions the focus goes through from the toolbar's first button by the right arrow.
std::vector<std::string> WalkRight(QToolBar* bar) {
  Key(Qt::Key_Home);
  std::vector<std::string> out{Caption(FocusedIn(bar))};
  for (int i = 0; i < 30; ++i) {
    Key(Qt::Key_Right);
    const std::string now = Caption(FocusedIn(bar));
    if (now == out.back()) break;
    out.push_back(now);
  }
  return out;
}

// The window on its SumStats page with the epidemic curve's example, and the curve's chart
// window opened by a click on it.
QWidget* OpenEpidemicCurveWindow(MainWindowView& w) {
  MainWindow::TabPanel1.SetValue(MainWindow::SumStats);
  QApplication::processEvents();
  listinput::Click(listinput::List(w, MainWindow::SumStatList), 16);
  listinput::Press(w, MainWindow::PushButton1);
  QWidget* curve = w.Widgets().WidgetOf(MainWindow::GraphCanvas2);
  if (!curve || !curve->isVisible()) return nullptr;
  const QPoint at(curve->width() / 2, curve->height() / 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, curve->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(curve, &press);
  QApplication::processEvents();
  return Window5Qt();
}

void Activate(QWidget* window) {
  window->activateWindow();
  QApplication::setActiveWindow(window);
  QApplication::processEvents();
}

}  // namespace

// The epidemic curve's chart window by keys alone: Tab from the chart comes to Save, the
// right arrow goes on through the buttons that apply to the curve (not 3D Bars nor Chisel
// Point) and stays on the last, Return on Percent shows the curve in percent, Tab leaves the
// toolbar and Shift+Tab comes back to the button it left. The button with the focus shows it.
TEST_F(ToolbarKeysQtTest, TheChartWindowsToolbarIsWalkedByKeys) {
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  QApplication::processEvents();
  QWidget* chart = OpenEpidemicCurveWindow(w);
  ASSERT_NE(chart, nullptr);
  ASSERT_TRUE(chart->isVisible());
  auto* bar = chart->findChild<QToolBar*>();
  ASSERT_NE(bar, nullptr);
  Activate(chart);
  auto* area = chart->findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  area->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();

  ASSERT_TRUE(TabInto(bar)) << "Tab never reached the toolbar";
  EXPECT_EQ(Caption(FocusedIn(bar)), "Save");
  const std::vector<std::string> buttons = {"Save", "Copy", "Print", "Data Points", "Data", "Area", "Percent"};
  EXPECT_EQ(Pressable(bar), buttons);
  EXPECT_EQ(WalkRight(bar), buttons);
  Key(Qt::Key_Left);
  EXPECT_EQ(Caption(FocusedIn(bar)), "Area");
  Key(Qt::Key_End);
  QToolButton* percent = FocusedIn(bar);
  ASSERT_EQ(Caption(percent), "Percent");

  // The mark of the focus: the button looks different with it than without it.
  const QImage focused = percent->grab().toImage();
  area->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  EXPECT_NE(percent->grab().toImage(), focused);
  percent->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();

  ASSERT_FALSE(Chart11::ChartPercent);
  Key(Qt::Key_Return);
  EXPECT_TRUE(Chart11::ChartPercent);
  EXPECT_EQ(Caption(FocusedIn(bar)), "Count");

  Key(Qt::Key_Tab);
  EXPECT_EQ(FocusedIn(bar), nullptr) << "Tab stayed in the toolbar";
  EXPECT_EQ(QApplication::focusWidget()->window(), chart);
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Caption(FocusedIn(bar)), "Count");
  chart->close();
  QApplication::processEvents();
}

// Each toolbar the program shows, in the main window and in each window that has one, is one
// stop of Tab whose arrows reach every button that can be pressed, in order.
TEST_F(ToolbarKeysQtTest, EveryToolbarIsOneStopWhoseArrowsReachEachButton) {
  MainWindowView w;
  w.resize(1100, 720);
  w.show();
  QApplication::processEvents();
  const struct {
    const char* window;
    std::function<QWidget*()> open;
  } windows[] = {
      {"main window", [&w] { return &w; }},
      {"procedure chart window", [&w] { return OpenEpidemicCurveWindow(w); }},
      {"chart builder's window", [] {
         MainWindow::TabPanel1.SetValue(MainWindow::Explore);
         MenuHandlers::Invoke("ViewCharts");
         MenuHandlers::Invoke("MenuChartPreview");
         QApplication::processEvents();
         return Window51Qt();
       }},
      {"bar window", [] {
         Charts::ShowBarWindow();
         QApplication::processEvents();
         return static_cast<QWidget*>(TheBarWindow());
       }},
  };
  for (const auto& c : windows) {
    SCOPED_TRACE(c.window);
    QWidget* window = c.open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    auto* bar = window->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    Activate(window);
    int stops = 0;
    for (QToolButton* b : bar->findChildren<QToolButton*>())
      stops += b->isVisible() && (b->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    EXPECT_EQ(stops, 1);
    window->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(TabInto(bar)) << "Tab never reached the toolbar";
    EXPECT_EQ(WalkRight(bar), Pressable(bar));
    EXPECT_GE(Pressable(bar).size(), 3u);
    // Tab goes on to the window's other controls, where it has any (the bar window's chart
    // takes no focus: its toolbar is all there is to reach).
    bool others = false;
    for (QWidget* x : window->findChildren<QWidget*>())
      others |= x->window() == window && x->isVisible() && x->isEnabled() && !bar->isAncestorOf(x) &&
                (x->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    Key(Qt::Key_Tab);
    EXPECT_EQ(FocusedIn(bar) == nullptr, others) << "Tab stayed in the toolbar";
    if (window != &w) window->close();
    QApplication::processEvents();
  }
}
