// Every window the menus open, on the small screens, at the interface fonts of 1.0, 1.5
// and 2.0 and under a device scale of 1.5 and 2.0, with a frame of a window manager's size
// that becomes known only after the window is shown: its minimum within the screen, its
// whole frame on the screen, title bar first, and its content within reach. And after each
// question, progress notice and child window closes, the main window is active again with
// its focus where it was.
#include <gtest/gtest.h>

// Before the Qt headers: the data set's header uses a name that Qt keeps as a keyword.
#include "model/Stats1.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DarkPalette.h"
#include "TestScreens.h"
#include "base/Resources.h"
#include "calculators/CalcBars.h"
#include "charts/windows/ChartWindowsQt.h"
#include "core/FileTestSupport.h"
#include "mainwindow/controller/ExploreHandlers.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Tools1.h"
#include "output/Options1.h"
#include "pages/ExploreControls.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "ui/Appearance.h"
#include "ui/FormWidget.h"
#include "ui/MessageWindow.h"
#include "ui/NoticeRoutines.h"
#include "ui/ScreenFitQt.h"
#include "ui/ServicesQt.h"

namespace fs = std::filesystem;

namespace {

// A window manager's frame: twm's title bar at its default font with its border is 21
// pixels, a themed desktop's some 30; the borders a few pixels. Its lettering follows the
// desktop's font, and its pixels are the screen's, fewer in the window's units under a
// device scale.
QMargins kFrame(2, 30, 2, 2);
void SetFrameFor(double fontScale) {
  const double dpr = qApp->devicePixelRatio();
  kFrame = QMargins(std::max(1, int(std::lround(2 / dpr))), int(std::lround(30 * fontScale / dpr)),
                    std::max(1, int(std::lround(2 / dpr))), std::max(1, int(std::lround(2 / dpr))));
}

// The windows a window manager has framed; a window not yet framed has no known frame.
std::set<const QWidget*>& Framed() {
  static std::set<const QWidget*> framed;
  return framed;
}

// The window manager frames the shown window, which then paints in its frame.
void Frame(QWidget& w) {
  Framed().insert(&w);
  w.update();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

class EveryWindowOnTheScreenQtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAllModules();
    Tools1::ResetProperties();
    services.Install();
    Resources::ResetProperties();
    Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
    dir = fs::temp_directory_path() / ("quilmet-every-window-" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(dir);
    Framed().clear();
    ui::SetFrameSource([](const QWidget& w) { return Framed().count(&w) ? kFrame : QMargins(); });
  }
  void TearDown() override {
    ui::SetFrameSource({});
    Framed().clear();
    QApplication::setFont(desktop_);
    ui::ForceDarkMode(std::nullopt);
    QApplication::setPalette(QPalette());
    MenuHandlers::Clear();
    MainWindow::Routines = {};
    Resources::ResetProperties();
    fs::remove_all(dir);
  }
  testsupport::RecordingServices services;
  fs::path dir;
  const QFont desktop_ = QApplication::font();
};

// The shown window of that name, other than the main one.
QWidget* Shown(const QString& name) {
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->objectName() == name) return t;
  return nullptr;
}

using Openers = std::vector<std::pair<const char*, std::function<void()>>>;

Openers EveryWindow(MainWindowView& w, testsupport::RecordingServices& services, const std::string& text) {
  auto menu = [](const char* item) { return [item] { MenuHandlers::Invoke(item); }; };
  return {
      {"AboutWindow", menu("AppleAboutQuilmet")},
      {"Update", menu("HelpUpdate")},
      {"Help2", menu("HelpHelp")},
      {"Options1", [] { Options1::Show("Print Options"); }},
      {"Options2", [] { MainWindow::Routines.ShowOptions2(*MainWindow::Options2PresetFor(13)); }},
      {"ClearOptions", [] { MainWindow::Routines.ShowClearOptions(); }},
      {"Options3", menu("RowDefaultNum")},
      {"Fonts", menu("EditFonts")},
      {"Window7", menu("DataDecimal")},
      {"Window8", menu("DataDictionaryView")},
      {"Window9", menu("DataImportDictionary")},
      {"ProjectNotes", menu("FileInfo")},
      {"Recode1", menu("VariableRecode")},
      {"Filter1", menu("DataFilter")},
      {"SplitData", menu("EditWgt")},
      {"SplitData", menu("DataSplit")},
      {"Forecast", [] { MainWindow::Routines.ShowForecastOptions(); }},
      {"BarWindow", [] { Charts::ShowBarWindow(); }},
      {"DataView1", menu("EditPasteData")},
      {"DataImport", [&services, text] {
         services.chooser->answers = {text};
         MenuHandlers::Invoke("FileImport3");
       }},
      {"Message", [&w] { ui::MessageWindow::ShowMessage(&w, QStringLiteral("Note"), QStringLiteral("Done.")); }},
      {"Window51", [] {
         MenuHandlers::Invoke("ViewCharts");
         MenuHandlers::Invoke("MenuChartPreview");
       }},
      {"Window5", [] {
         MenuHandlers::Invoke("ViewCharts");
         MainWindow::TabPanel1.SetValue(MainWindow::SumStats);
         MenuHandlers::Invoke("MenuChartPreview");
       }},
  };
}

// Its whole frame on the screen, its minimum within it, and every part of its content
// within reach: shown whole, or in a scroll area that reaches all of it.
void ExpectOnTheScreen(const QWidget& win, const QRect& avail, const std::string& what) {
  const QRect frame = win.geometry().marginsAdded(kFrame);
  EXPECT_TRUE(avail.contains(frame)) << what << ": frame " << frame.x() << "," << frame.y() << " " << frame.width()
                                     << "x" << frame.height();
  EXPECT_LE(win.minimumWidth() + kFrame.left() + kFrame.right(), avail.width()) << what;
  EXPECT_LE(win.minimumHeight() + kFrame.top() + kFrame.bottom(), avail.height()) << what;
  if (const auto* area = win.findChild<QScrollArea*>(QStringLiteral("windowScroller"))) {
    const QWidget* content = area->widget();
    EXPECT_GE(content->width(), content->minimumWidth()) << what;
    EXPECT_GE(content->height(), content->minimumHeight()) << what;
    EXPECT_EQ(area->horizontalScrollBar()->maximum(), std::max(0, content->width() - area->viewport()->width()))
        << what;
    EXPECT_EQ(area->verticalScrollBar()->maximum(), std::max(0, content->height() - area->viewport()->height()))
        << what;
  }
}

struct Variant {
  const char* name;
  int pixels;  // the interface font: 12 is the design's 1.0
  bool dark;
};
constexpr Variant kVariants[] = {
    {"1.0-light", 12, false}, {"1.0-dark", 12, true}, {"1.5-light", 18, false}, {"1.5-dark", 18, true}, {"2.0-light", 24, false}};

}  // namespace

TEST_F(EveryWindowOnTheScreenQtTest, EveryWindowFitsTheSmallScreensAtEveryFont) {
  const std::string text = (dir / "plain.txt").string();
  std::ofstream(text) << "1;2\n3;4\n";
  const QString shots = qEnvironmentVariable("QUILMET_WINDOW_SHOTS");
  const QString device = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
  for (const char* screenName : {"Screen1600x1000", "Screen1366x768"}) {
    QScreen* screen = testsupport::TestScreenNamed(screenName);
    ASSERT_NE(screen, nullptr) << "the gui tests' offscreen platform has no screen " << screenName;
    const QRect avail = screen->availableGeometry();
    for (const Variant& v : kVariants) {
      const std::string at = std::string(screenName) + " " + v.name + " device " + device.toStdString();
      SCOPED_TRACE(at);
      ResetAllModules();
      Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
      Framed().clear();
      QFont font = desktop_;
      font.setPixelSize(v.pixels);
      QApplication::setFont(font);
      SetFrameFor(ui::DesignScale());
      ui::ForceDarkMode(v.dark);
      QApplication::setPalette(v.dark ? testsupport::DarkPalette() : QPalette());
      MainWindowView w;
      w.setScreen(screen);
      w.move(avail.topLeft());
      w.show();
      QApplication::processEvents();
      // Its first place leaves the frame room before the frame is known, and it keeps
      // its frame on the screen once it is.
      EXPECT_TRUE(avail.contains(w.geometry().marginsAdded(kFrame))) << "main window first";
      Frame(w);
      ExpectOnTheScreen(w, avail, "main window");
      ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
      QApplication::processEvents();
      for (const auto& [name, open] : EveryWindow(w, services, text)) {
        const std::string what = std::string(name) + " " + at;
        open();
        QApplication::processEvents();
        QPointer<QWidget> win = Shown(QLatin1String(name));
        if (!win && std::string(name) == "Message") win = ui::MessageWindow::Current();
        ASSERT_NE(win, nullptr) << what;
        ASSERT_EQ(win->screen(), screen) << what;
        // Shown, with the frame not yet known.
        ExpectOnTheScreen(*win, avail, what + " first");
        Frame(*win);
        ExpectOnTheScreen(*win, avail, what);
        // Where the screen has the room, the window is as its design made it.
        if (v.pixels == 12 && device == QLatin1String("1") && avail.height() >= 1000) {
          EXPECT_EQ(win->findChild<QScrollArea*>(QStringLiteral("windowScroller")), nullptr) << what;
        }
        if (!shots.isEmpty() && v.pixels != 24 && std::string(screenName) == "Screen1366x768")
          win->grab().save(shots + QStringLiteral("/%1-%2-%3.png").arg(QLatin1String(name), QLatin1String(v.name), device));
        win->close();
        QApplication::processEvents();
      }
      MainWindow::TabPanel1.SetValue(MainWindow::Explore);
      if (!shots.isEmpty() && std::string(screenName) == "Screen1366x768")
        w.grab().save(shots + QStringLiteral("/main-%1-%2.png").arg(QLatin1String(v.name), device));
    }
  }
}

// The same walk under a device scale, which makes the screens smaller in the window's own
// units: each in a process of its own, as the scale is fixed when the program starts.
TEST_F(EveryWindowOnTheScreenQtTest, EveryWindowFitsTheSmallScreensUnderADeviceScale) {
  for (const char* scale : {"1.5", "2"}) {
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QLatin1String(scale));
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=EveryWindowOnTheScreenQtTest.EveryWindowFitsTheSmallScreensAtEveryFont")});
    ASSERT_TRUE(run.waitForFinished(-1)) << scale;
    const QByteArray out = run.readAll();
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << scale;
    EXPECT_EQ(run.exitCode(), 0) << scale << "\n" << out.right(6000).toStdString();
  }
}

// The window manager's size request within the screen is kept, however the toolbar's
// showing or hiding moves room between it and the pages: the height that decides stays.
TEST_F(EveryWindowOnTheScreenQtTest, ASizeAskedForWithinTheScreenIsKeptAcrossTheToolbarsHeight) {
  QScreen* screen = testsupport::TestScreenNamed("Screen1366x768");
  ASSERT_NE(screen, nullptr);
  const QRect avail = screen->availableGeometry();
  SetFrameFor(1);
  MainWindowView w;
  w.setScreen(screen);
  w.move(avail.topLeft());
  w.show();
  QApplication::processEvents();
  Frame(w);
  const int menu = w.menuWidget()->height();
  const int bar = w.Toolbar()->sizeHint().height();
  // Heights about the one that decides, each asked for twice in turn and once more.
  for (const int pages : {470, 479, 480, 481, 540, 600, 479, 631, 700}) {
    const int height = pages + menu;  // the pages' and the toolbar's height together
    for (int again = 0; again < 2; ++again) {
      const std::string what = std::to_string(height) + " #" + std::to_string(again);
      w.resize(w.width(), height);
      QApplication::processEvents();
      // The resize handling's final pass decides on the toolbar.
      (void)QTest::qWaitFor([&w, pages] { return w.Toolbar()->isHidden() == (pages < 480); });
      QApplication::processEvents();
      EXPECT_EQ(w.height(), height) << what;
      EXPECT_EQ(w.Toolbar()->isHidden(), pages < 480) << what;
      EXPECT_EQ(w.Content()->height(), pages - (pages < 480 ? 0 : bar)) << what;
      EXPECT_EQ(MainWindow::Controls.Height(), w.Content()->height()) << what;
      const QRect frame = w.geometry().marginsAdded(kFrame);
      EXPECT_TRUE(avail.contains(frame)) << what << ": " << frame.y() << " " << frame.height();
    }
  }
  // The least the window can be made is the same with the toolbar as without it.
  const QSize least = w.minimumSize();
  w.resize(w.width(), 600);
  (void)QTest::qWaitFor([&w] { return !w.Toolbar()->isHidden(); });
  EXPECT_EQ(w.minimumSize(), least);
}

// After each question, progress notice and child window closes, the main window is the
// active one again and its focus is on the control that had it.
TEST_F(EveryWindowOnTheScreenQtTest, TheMainWindowHasTheKeyboardBackAfterEachWindowCloses) {
  ui::SetFrameSource({});
  ui::InstallNotices(std::make_unique<ui::NoticesQt>());
  MainWindowView w;
  w.show();
  QApplication::processEvents();
  ASSERT_TRUE(MenuHandlers::Invoke("DataMenuCarotid"));
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }));
  // The tab bar, which every page shows.
  QWidget* focus = w.TabBar();
  focus->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), focus);
  auto expectBack = [&w, focus](const std::string& what) {
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &w) << what;
    EXPECT_EQ(QApplication::focusWidget(), focus) << what;
    focus->setFocus(Qt::TabFocusReason);
  };

  // Child windows, closed by their keys.
  auto menu = [](const char* item) { return [item] { MenuHandlers::Invoke(item); }; };
  const Openers windows = {{"Recode1", menu("VariableRecode")}, {"Filter1", menu("DataFilter")},
                           {"SplitData", menu("DataSplit")},    {"AboutWindow", menu("AppleAboutQuilmet")},
                           {"ProjectNotes", menu("FileInfo")},  {"Window8", menu("DataDictionaryView")},
                           {"Help2", menu("HelpHelp")}};
  for (const auto& [name, open] : windows) {
    open();
    QApplication::processEvents();
    QPointer<QWidget> win = Shown(QLatin1String(name));
    ASSERT_NE(win, nullptr) << name;
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&win] { return QApplication::activeWindow() == win; })) << name;
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : win.data(), Qt::Key_Escape);
    ASSERT_TRUE(!win || !win->isVisible()) << name;
    expectBack(name);
  }

  // A message, ended by Return.
  Tools1::MessageBox("Note", "Done.");
  QApplication::processEvents();
  QPointer<QWidget> message = ui::MessageWindow::Current();
  ASSERT_NE(message, nullptr);
  message->activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&message] { return QApplication::activeWindow() == message; }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  expectBack("message");

  // A question: File > New over unsaved data asks whether to save them; Escape cancels.
  MainWindow::TabPanel1.SetValue(MainWindow::Data);
  Tools1::DataChanged = true;
  bool asked = false;
  QTimer::singleShot(0, [&asked] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    asked = true;
    QTest::keyClick(box, Qt::Key_Escape);
  });
  MenuHandlers::Invoke("FileNew");
  EXPECT_TRUE(asked);
  expectBack("question");

  // The progress notice of a long run, up over the window and then gone.
  Tools1::Load1(true, "Loading . . .");
  QApplication::processEvents();
  Tools1::Load1(false, "");
  expectBack("progress notice");
}
