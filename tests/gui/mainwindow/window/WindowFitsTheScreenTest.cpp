// The main window on screens smaller than its design at the interface font in force: its
// minimum size and its first frame stay within the screen's available geometry, the menu
// bar on it, and the pages scroll where the screen has no room for the content's minimum.
// A size asked for from outside the program beyond the screen (a window manager's restore,
// a tiling or session tool) is capped to the screen's room; one within it is kept as asked.
// So is one asked of a child window that takes the size it is given, and a child window of
// fixed size keeps its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QWindow>

#include <functional>
#include <string>
#include <vector>

#include "DarkPalette.h"
#include "TestScreens.h"
#include "base/Resources.h"
#include "core/FileTestSupport.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "limit/WindowDriving.h"
#include "pages/MenuBar1.h"
#include "mainwindow/window/MainWindowView.h"
#include "pages/ExploreControls.h"
#include "pages/WindowFrame.h"
#include "ui/Appearance.h"
#include "ui/FormWidget.h"
#include "ui/ScreenFitQt.h"

namespace {

class WindowFitsTheScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetAllModules(); }
  void TearDown() override {
    QApplication::setFont(desktop_);
    ui::ForceDarkMode(std::nullopt);
    QApplication::setPalette(QPalette());
    MainWindow::Routines = {};
  }
  const QFont desktop_ = QApplication::font();
};

// The interface fonts of the desktops the window meets: the design's 12 pixels, and a
// theme's 12-point font (16 pixels), each at 96 and at 144 dots per inch.
struct Variant {
  const char* name;
  int pixels;
  bool dark;
};
constexpr Variant kVariants[] = {
    {"light", 12, false}, {"light-1.5", 18, false}, {"large-dark", 16, true}, {"large-dark-1.5", 24, true}};

}  // namespace

TEST_F(WindowFitsTheScreenTest, TheWindowAndItsMinimumStayOnSmallScreensAtEveryFont) {
  for (const char* screenName : {"Screen1600x1000", "Screen1366x768"}) {
    QScreen* screen = testsupport::TestScreenNamed(screenName);
    ASSERT_NE(screen, nullptr) << "the gui tests' offscreen platform has no screen " << screenName;
    const QRect avail = screen->availableGeometry();
    for (const Variant& v : kVariants) {
      SCOPED_TRACE(std::string(screenName) + " " + v.name);
      ResetAllModules();
      QFont font = desktop_;
      font.setPixelSize(v.pixels);
      QApplication::setFont(font);
      ui::ForceDarkMode(v.dark);
      QApplication::setPalette(v.dark ? testsupport::DarkPalette() : QPalette());
      MainWindowView w;
      w.setScreen(screen);
      w.move(avail.topLeft());
      w.show();
      QApplication::processEvents();
      ASSERT_EQ(w.screen(), screen);
      const QMargins frame = w.windowHandle()->frameMargins();
      // Its first place: the whole frame on the screen, the menu bar shown at its top.
      EXPECT_TRUE(avail.contains(w.frameGeometry())) << "frame at (" << w.frameGeometry().x() << ", "
                                                      << w.frameGeometry().y() << ") " << w.frameGeometry().width()
                                                      << " x " << w.frameGeometry().height();
      ASSERT_TRUE(w.menuBar()->isVisible());
      EXPECT_TRUE(avail.contains(QRect(w.menuBar()->mapToGlobal(QPoint(0, 0)), w.menuBar()->size())));
      // The design's content keeps its size wherever the screen has room for it.
      const double k = ui::DesignScale();
      if (ui::Scaled(564, k) + 120 < avail.height() && ui::Scaled(945, k) + 4 < avail.width()) {
        EXPECT_EQ(w.Content()->size(), QSize(ui::Scaled(945, k), ui::Scaled(564, k)));
      }
      // The smallest the window can be made fits the screen too.
      const QSize least = w.windowHandle()->minimumSize().expandedTo(w.minimumSize());
      EXPECT_LE(least.width() + frame.left() + frame.right(), avail.width()) << least.width();
      EXPECT_LE(least.height() + frame.top() + frame.bottom(), avail.height()) << least.height();
      // Made that small, the content keeps its own minimum and scrolls to every part of it.
      w.resize(1, 1);
      QApplication::processEvents();
      // The resize handling's final pass hides the toolbar, whose room the pages take.
      (void)QTest::qWaitFor([&w] { return w.Toolbar()->isHidden(); });
      QApplication::processEvents();
      EXPECT_TRUE(avail.contains(w.frameGeometry()));
      EXPECT_GE(w.Content()->width(), ui::Scaled(880, k));
      EXPECT_GE(w.Content()->height(), ui::Scaled(440, k));
      EXPECT_GE(MainWindow::Controls.Width(), 880);
      EXPECT_GE(MainWindow::Controls.Height(), 440);
      auto* scroller = qobject_cast<QScrollArea*>(w.centralWidget());
      ASSERT_NE(scroller, nullptr);
      EXPECT_EQ(scroller->horizontalScrollBar()->maximum(), std::max(0, w.Content()->width() - scroller->viewport()->width()));
      EXPECT_EQ(scroller->verticalScrollBar()->maximum(), std::max(0, w.Content()->height() - scroller->viewport()->height()));
      // A control reached by the keys comes into view: the control filter's value field, at
      // the page's bottom left.
      QWidget* value = w.Widgets().WidgetOf(MainWindow::CtlVal);
      ASSERT_NE(value, nullptr);
      QApplication::setActiveWindow(&w);
      value->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      const QRect shown(value->mapTo(scroller->viewport(), QPoint(0, 0)), value->size());
      EXPECT_TRUE(scroller->viewport()->rect().contains(shown))
          << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height() << " in "
          << scroller->viewport()->width() << "x" << scroller->viewport()->height() << " bar "
          << scroller->verticalScrollBar()->value() << "/" << scroller->verticalScrollBar()->maximum() << " content "
          << w.Content()->height() << " at " << value->mapTo(w.Content(), QPoint(0, 0)).y() << " focus "
          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
      w.resize(w.minimumSize());
      QApplication::processEvents();
      w.grab().save(QDir::tempPath() + QStringLiteral("/quilmet-fit-%1-%2.png").arg(screenName, v.name));
    }
  }
}

TEST_F(WindowFitsTheScreenTest, ASizeAskedForBeyondTheScreenIsCappedToItsRoom) {
  QScreen* screen = testsupport::TestScreenNamed("Screen1366x768");
  ASSERT_NE(screen, nullptr) << "the gui tests' offscreen platform has no screen Screen1366x768";
  const QRect avail = screen->availableGeometry();
  MainWindowView w;
  w.setScreen(screen);
  w.move(avail.topLeft());
  w.show();
  QApplication::processEvents();
  const QSize room = ui::ScreenRoom(w).size();
  ASSERT_LT(room.width(), 1500);
  ASSERT_LT(room.height(), 1000);
  // Asked of the window itself, as another program asks it, not through the program's own
  // resizing: each size in turn, then the events it leads to.
  struct Asked {
    int width, height;
  };
  const Asked sizes[] = {{1500, 1000}, {1000, 700}, {1000, 650}, {1000, 760}, {1366, 768}, {1000, 700}, {2400, 650}};
  for (const Asked& a : sizes) {
    const std::string what = std::to_string(a.width) + " x " + std::to_string(a.height);
    w.windowHandle()->resize(a.width, a.height);
    QApplication::processEvents();
    (void)QTest::qWaitFor([&w] { return !w.Toolbar()->isHidden(); }, 300);
    QApplication::processEvents();
    EXPECT_EQ(w.size(), QSize(a.width, a.height).boundedTo(room)) << what;
    EXPECT_TRUE(avail.contains(w.frameGeometry())) << what << ": frame " << w.frameGeometry().x() << ","
                                                   << w.frameGeometry().y() << " " << w.frameGeometry().width() << " x "
                                                   << w.frameGeometry().height();
    // The status strip along the window's bottom is on the screen.
    EXPECT_EQ(MainWindow::Controls.Height(), ui::Scaled(w.Content()->height(), 1.0 / ui::DesignScale())) << what;
  }
}

TEST_F(WindowFitsTheScreenTest, AChildWindowAskedForASizeBeyondTheScreenIsCappedToItsRoom) {
  QScreen* screen = testsupport::TestScreenNamed("Screen1366x768");
  ASSERT_NE(screen, nullptr) << "the gui tests' offscreen platform has no screen Screen1366x768";
  const QRect avail = screen->availableGeometry();
  MenuHandlers::Clear();
  testsupport::RecordingServices services;
  services.Install();
  Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
  MainWindowView w;
  w.setScreen(screen);
  w.move(avail.topLeft());
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  QApplication::processEvents();
  auto menu = [](const char* item) { return [item] { MenuHandlers::Invoke(item); }; };
  struct Child {
    limit::ChildWindowOpening window;
    bool fixed;
  };
  std::vector<Child> windows;
  for (const limit::ChildWindowOpening& c : limit::ChildWindowsOfAnySize(w)) windows.push_back({c, false});
  for (const limit::ChildWindowOpening& c : std::vector<limit::ChildWindowOpening>{
           {"AboutWindow", menu("AppleAboutQuilmet")},
           {"ProjectNotes", menu("FileInfo")},
           {"Window8", menu("DataDictionaryView")},
           {"Recode1", menu("VariableRecode")},
           {"Filter1", menu("DataFilter")}})
    windows.push_back({c, true});
  for (const Child& c : windows) {
    const char* name = c.window.name;
    c.window.open();
    QApplication::processEvents();
    QWidget* window = limit::ShownWindow(name);
    ASSERT_TRUE(window && window->windowHandle()) << name;
    ASSERT_EQ(window->screen(), screen) << name;
    const QSize before = window->size();
    const QSize room = ui::ScreenRoom(*window).size();
    for (const QSize asked : {QSize(3000, 2500), QSize(32000, 32000)}) {
      const std::string what = std::string(name) + " asked " + std::to_string(asked.width()) + " x " +
                               std::to_string(asked.height());
      // Asked of the window itself, as another program asks it.
      window->windowHandle()->resize(asked);
      QApplication::processEvents();
      if (c.fixed) EXPECT_EQ(window->size(), before) << what;
      else EXPECT_EQ(window->size(), asked.boundedTo(room).boundedTo(window->maximumSize())) << what;
      const QRect frame = window->geometry().marginsAdded(ui::WindowFrame(*window));
      EXPECT_TRUE(avail.contains(frame)) << what << ": frame " << frame.x() << "," << frame.y() << " "
                                         << frame.width() << " x " << frame.height();
    }
    window->close();
    QApplication::processEvents();
  }
  MenuHandlers::Clear();
  Resources::ResetProperties();
}
