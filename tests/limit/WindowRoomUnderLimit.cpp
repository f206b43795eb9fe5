// Runs a road of the main window (offscreen, with Qt's own key and mouse handling) where
// what Qt needs to show the window comes after the program's own memory ran out or ran
// short, in a process under an address-space limit, and prints what came of it:
//   "message: <text>"   a message shown (a refusal says so in words),
//   "resized <w> x <h>", "tabs clicked"   the window's size after a resize, every tab clicked,
//   "entries <n>"       the output log's entries once the road's command ended,
//   "notice down" / "notice up"   the progress notice then,
//   "painted", "answered"          the window painted itself, and took one more key and painted,
// then quits and prints "ended". A process that Qt ends prints no more. The window stands
// on a desktop's screen of 1920 x 1200.
//
//   window_room_under_limit ROAD MB
//
// ROAD "spent": opens a file of 200,000 cases (x, g of 300 codes, y of 200,000 distinct
// values) and chooses Mann-Whitney of x by g; under the limit it lets go of the room the
// window keeps back for a refusal and fills the address space but MB megabytes (mappings
// that take no memory), so that room is spent when the run starts, and runs it with Ctrl+R,
// Yes to every pair (44,850 tests); the room is given back once the message has shown.
// ROAD "pairs": opens the 2018 social survey sample, runs Mann-Whitney of educ by id, Yes to
// every pair (2,741,311 tests), and clicks the Output Log tab. ROAD "resize": opens the file
// of 200,000 cases and clicks the Tables tab; under the limit it resizes the window to 908 x
// 1002 and then to the screen's size, and clicks every tab. ROAD "child": opens the carotid
// sample data set and puts a table on the clipboard; under the limit it opens Help, the
// Clipboard Contents window, a message and the chart builder's window in turn, asks each of
// them for 3000 x 2500 and then for 32000 x 32000, as another program asks a window, and
// prints the size each took ("<window> <w> x <h>") and that it painted, or that it did not
// show.
//
// ROAD "hidden" and "unseen": open the file of 200,000 cases ("hidden" shows the Output Log
// once), run Mann-Whitney of x by g with Yes to every pair while the Explore page is shown,
// and write a file of 1,000,000 cases; under the limit they open that file by File > Open
// ("opened" once it was refused or opened) and click the Output Log tab ("log shown <rows
// the log's list lays out>"). ROAD "refused": opens the file of 200,000 cases, shows the
// Tables page and writes the file of 1,000,000 cases; under the limit File > Open of that
// file is refused again and again (a message each time), the address space is taken but 2
// MB, then the window is resized to 908 x 1002 and to 908 x 900 and every tab clicked, as
// in "resize".
//
// ROAD "shrink" and "first": open the file of 200,000 cases, show the Tables page ("shrink"
// at 908 x 1002, painted) and write the file of 1,000,000 cases; under the limit File > Open
// of that file is refused again and again, then the address space is taken but 0.5 MB, the
// room kept back for painting held again in what is left, and "shrink" resizes the window
// to 908 x 900 ("resized <w> x <h>"), "first" opens Data File Information for the first
// time ("info shown" or "info not shown"); then every tab is clicked.
//
// ROAD "dialog": as "first", but File > Open once more in place of Data File Information,
// with the window's own file dialog, Qt's, shown with no count of the program's: it is
// up a while ("dialog shown", and "dialog waits for room" where it paints nothing yet), the
// rest of the program then gives back what it held, and a while later ("dialog paints"
// where it does) the dialog is answered by Escape; it may not paint without a backing store.
//
// ROAD "notice": under the limit, File > Open of the file of 200,000 cases twice ("opened"
// after each, refused or opened), the progress notice shown for the first time by the
// first, with the address space taken but MB megabytes, the room kept back for painting
// among it, the second with the room back.
//
// ROAD "grow": opens the carotid sample data set at the window's least size ("least <w> x
// <h>"), painted; under the limit it resizes the window to 1358 x 730 and back to the least
// ("resized <w> x <h>" once each size painted), each from outside, as a window manager
// resizes it, then clicks every tab.
//
// On the xcb platform (QT_QPA_PLATFORM=xcb, a display server's) the window stands on the
// server's screen, and paints into the server's shared memory.
//
// MB: the limit, in megabytes beyond the address space this process spans once the window
// is up, the file written and the road's first steps taken, the event loop gone idle.
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "AddressSpaceLimit.h"
#include "WindowDriving.h"
#include "base/MemoryReuse.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/views/MenuBarQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/MenuBar1.h"
#include "pages/WindowFrame.h"
#include "ui/ServicesQt.h"

namespace fs = std::filesystem;

namespace {

using limit::Choose;
using limit::ClickTab;
using limit::ReportMessage;
using limit::RunByKey;

// Answers Yes to running every pair of groups, No to every other question (not to save).
class EveryPairNotices : public limit::AnsweringNotices {
 public:
  ui::Answer Ask(const std::string& title, const std::string& text, bool cancel) override {
    if (text.find("Run them all?") != std::string::npos) return ui::Answer::Yes;
    return limit::AnsweringNotices::Ask(title, text, cancel);
  }
};

// The variable of this name, 0 when there is none.
double Column(const std::string& name) {
  for (double c = 1; c <= Stats1::Vars; ++c)
    if (Stats1::NameOf(c) == name) return c;
  return 0;
}

// Turns the event loop until it goes idle, as it does between two of the user's steps: the
// work one turn posts (a paint's, what follows a paint) is done by the next.
void UntilIdle() {
  for (int turn = 0; turn < 2; ++turn) {
    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     &QEventLoop::quit);
    loop.exec();
  }
}

void Print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// The child windows that take the size they are asked for, each asked for sizes beyond its
// screen as another program asks it, then painted and closed.
void AskChildWindowsBeyondTheScreen(MainWindowView& w) {
  for (const auto& [name, open] : limit::ChildWindowsOfAnySize(w)) {
    open();
    QApplication::processEvents();
    QWidget* window = limit::ShownWindow(name);
    if (!window || !window->windowHandle()) {
      ReportMessage();
      Print(std::string(name) + " not shown");
      continue;
    }
    for (const QSize asked : {QSize(3000, 2500), QSize(32000, 32000)}) {
      window->windowHandle()->resize(asked);
      QApplication::processEvents();
      Print(std::string(name) + " " + std::to_string(window->width()) + " x " + std::to_string(window->height()));
    }
    window->repaint();
    Print(std::string(name) + " painted");
    window->close();
    QApplication::processEvents();
    ReportMessage();
  }
}

// The window resized as a window manager resizes it: on a display server, the server told
// to (the window takes the size as the server reports it), elsewhere its platform window;
// a while to take it.
void ResizeFromOutside(MainWindowView& w, QSize size) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 && x11->connection() && QGuiApplication::platformName() == QLatin1String("xcb")) {
    const uint32_t values[] = {static_cast<uint32_t>(size.width()), static_cast<uint32_t>(size.height())};
    xcb_configure_window(x11->connection(), static_cast<xcb_window_t>(w.winId()),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(x11->connection());
  } else {
    w.windowHandle()->resize(size);
  }
  for (int k = 0; k < 20 && w.size() != size; ++k) QTest::qWait(10);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string road = argc == 3 ? argv[1] : "";
  const bool hidden = road == "hidden" || road == "unseen";
  if (road != "spent" && road != "pairs" && road != "resize" && road != "child" && road != "refused" &&
      road != "notice" && road != "shrink" && road != "first" && road != "dialog" && road != "grow" && !hidden) {
    std::fprintf(stderr,
                 "usage: window_room_under_limit "
                 "spent|pairs|resize|child|hidden|unseen|refused|notice|shrink|first|dialog|grow MB\n");
    return 2;
  }
  const double mb = std::atof(argv[2]);
  const fs::path dir = limit::FolderOfItsOwn();
  if (dir.empty()) return 2;
  // A desktop's screen, which holds the window at the size the road gives it.
  std::ofstream(dir / "screens.json") << R"({"screens":[{"name":"Desktop","x":0,"y":0,"width":1920,"height":1200}]})";
  if (qgetenv("QT_QPA_PLATFORM") != "xcb")
    ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + (dir / "screens.json").string()).c_str(), 1);
  limit::StartedAsTheProgram started(argv);
  QApplication& app = started.app;
  limit::InstallServices(std::make_unique<EveryPairNotices>(), QUILMET_RESOURCES);
  MainWindowView w;
  if (!limit::ShownActive(w)) {
    fs::remove_all(dir);
    return 2;
  }
  const fs::path cases = dir / "cases.dcs";
  const bool refusals = road == "refused" || road == "shrink" || road == "first" || road == "dialog";
  if (road == "spent" || road == "resize" || refusals || hidden) {
    limit::WriteCases(cases);
    Lifecycle::OpenDocument(cases.string());
    ReportMessage();
  }
  if (road == "spent") Choose(w, 17, Column("x"), Column("g"));  // Mann-Whitney of x by g
  if (road == "resize" || refusals) ClickTab(w, MainWindow::TablesPage);
  if (road == "shrink") w.resize(908, 1002);
  if (hidden) {
    if (road == "hidden") ClickTab(w, MainWindow::OutputLog);
    Choose(w, 17, Column("x"), Column("g"));  // Mann-Whitney of x by g
    RunByKey(w);
  }
  if (hidden || refusals) {
    const fs::path wide = dir / "wide.dcs";
    limit::WriteWide(wide);
    ui::InstallFileChooser(std::make_unique<limit::AnsweringChooser>(wide.string()));
  }
  if (road == "notice") {
    limit::WriteCases(cases);
    ui::InstallFileChooser(std::make_unique<limit::AnsweringChooser>(cases.string()));
  }
  if (road == "grow") {
    MenuHandlers::Invoke("DataMenuCarotid");
    w.resize(1, 1);  // its least
    QApplication::processEvents();
    Print("least " + std::to_string(w.width()) + " x " + std::to_string(w.height()));
  }
  if (road == "child") {
    MenuHandlers::Invoke("DataMenuCarotid");
    QApplication::clipboard()->setText(QStringLiteral("a\tb\n1\t2\n3\t4\n"));
  }
  // The user's answer to a dialog of Qt's: Escape once it has been up a while, from a timer
  // started before the limit (one started under it takes room of its own).
  QTimer answer;
  QPointer<QWidget> asking;
  int upFor = 0;
  bool answering = false;
  limit::Hog* hog = nullptr;  // what the rest of the program holds while the dialog is up
  if (road == "dialog") {
    QObject::connect(&answer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!answering || !modal || !modal->isVisible()) return;
      if (modal != asking) {
        asking = modal;
        upFor = 0;
        Print("dialog shown");
      }
      if (++upFor == 10) {
        if (!modal->updatesEnabled()) Print("dialog waits for room");
        // The rest of the program gives back what it held: the dialog paints.
        if (hog) hog->Free();
      } else if (upFor == 20) {
        if (modal->updatesEnabled()) Print("dialog paints");
        QTest::keyClick(modal, Qt::Key_Escape);
      }
    });
    answer.start(20);
  }
  w.repaint();
  UntilIdle();

  if (!limit::LimitTo(mb)) {
    fs::remove_all(dir);
    return 2;
  }

  QTimer::singleShot(0, &w, [&] {
    if (road == "spent") {
      MemoryReuse::ReleaseReserve();
      const limit::Hog hog(mb * (1 << 20));
      RunByKey(w);
    } else if (road == "pairs") {
      Lifecycle::OpenDocument((fs::path(QUILMET_RESOURCES) / "samples" / "GSS2018.dcs").string());
      ReportMessage();
      Choose(w, 17, Column("educ"), Column("id"));  // Mann-Whitney of educ by id
      RunByKey(w);
      ClickTab(w, MainWindow::OutputLog);
      ReportMessage();
    } else if (hidden) {
      if (QAction* open = MenuActionQt(w, "FileMenu", "FileSystemOpen")) open->trigger();
      ReportMessage();
      Print("opened");
      ClickTab(w, MainWindow::OutputLog);
      ReportMessage();
      const auto* list = w.findChild<QTreeView*>();
      Print("log shown " + std::to_string(list && list->isVisible() ? list->model()->rowCount() : -1));
    } else if (road == "child") {
      AskChildWindowsBeyondTheScreen(w);
    } else if (road == "grow") {
      const QSize least = w.size();
      for (const QSize size : {QSize(1358, 730), least}) {
        ResizeFromOutside(w, size);
        UntilIdle();
        ReportMessage();
        Print("resized " + std::to_string(w.width()) + " x " + std::to_string(w.height()));
      }
      for (int page : {MainWindow::Data, MainWindow::OutputLog, MainWindow::SumStats, MainWindow::Explore,
                       MainWindow::TablesPage})
        ClickTab(w, page);
      ReportMessage();
      Print("tabs clicked");
    } else if (road == "notice") {
      // The first with the address space full but MB, the room kept back for painting
      // taken with it (a refusal's message keeps its own).
      MemoryReuse::ReleaseRoomToPaint();
      limit::Hog full(mb * (1 << 20));
      for (int k = 0; k < 2; ++k) {
        if (QAction* open = MenuActionQt(w, "FileMenu", "FileSystemOpen")) open->trigger();
        ReportMessage();
        Print("opened");
        full.Free();
      }
    } else if (road == "shrink" || road == "first" || road == "dialog") {
      for (int k = 0; k < 24; ++k) {
        if (QAction* open = MenuActionQt(w, "FileMenu", "FileSystemOpen")) open->trigger();
        ReportMessage();
      }
      // What the rest of the program holds takes the room left but 0.5 MB, the room kept
      // back for painting and the heap's free blocks among it, and the room kept back for
      // painting then holds what it finds.
      UntilIdle();
      MemoryReuse::ReleaseRoomToPaint();
      MemoryReuse::GiveBackFreedMemory();
      limit::Hog rest(0.5 * (1 << 20));
      MemoryReuse::HoldRoomToPaint();
      if (road == "dialog") {
        ui::InstallFileChooser(std::make_unique<ui::FileChooserQt>());
        hog = &rest;
        answering = true;
        if (QAction* open = MenuActionQt(w, "FileMenu", "FileSystemOpen")) open->trigger();
        answering = false;
        hog = nullptr;
        ReportMessage();
        Print("open ended");
      } else if (road == "shrink") {
        w.resize(908, 900);
        QApplication::processEvents();
        ReportMessage();
        Print("resized " + std::to_string(w.width()) + " x " + std::to_string(w.height()));
      } else {
        MenuHandlers::Invoke("FileInfo");
        QApplication::processEvents();
        const bool shown = limit::ShownWindow("ProjectNotes") != nullptr;
        ReportMessage();
        Print(shown ? "info shown" : "info not shown");
        if (QWidget* info = limit::ShownWindow("ProjectNotes")) info->close();
        QApplication::processEvents();
      }
      for (int page : {MainWindow::Data, MainWindow::OutputLog, MainWindow::SumStats, MainWindow::Explore,
                       MainWindow::TablesPage})
        ClickTab(w, page);
      ReportMessage();
      Print("tabs clicked");
    } else {
      for (int k = 0; road == "refused" && k < 24; ++k) {
        if (QAction* open = MenuActionQt(w, "FileMenu", "FileSystemOpen")) open->trigger();
        ReportMessage();
      }
      // After the refusals, what the rest of the program holds takes the room left but 2 MB.
      limit::Hog rest;
      if (road == "refused") {
        UntilIdle();
        rest.Keep(2 << 20);
      }
      // The size a window manager gave, then the screen's whole size (or a lower one).
      for (const QSize size : {QSize(908, 1002), road == "resize" ? QSize(1920, 1200) : QSize(908, 900)}) {
        w.resize(size);
        QApplication::processEvents();
        ReportMessage();
        Print("resized " + std::to_string(w.width()) + " x " + std::to_string(w.height()));
      }
      // Every page at that size.
      for (int page : {MainWindow::Data, MainWindow::OutputLog, MainWindow::SumStats, MainWindow::Explore,
                       MainWindow::TablesPage})
        ClickTab(w, page);
      ReportMessage();
      Print("tabs clicked");
    }
    Print("entries " + std::to_string(static_cast<long long>(Stats1::LogListCount)));
    Print(Tools1::Load1Active ? "notice up" : "notice down");
    // The window paints itself whole, into its backing store, as it does on the screen (a
    // picture of it, as QWidget::grab makes, is no road of the program's).
    w.repaint();
    Print("painted");
    // One more key: the next page by the keyboard, painted.
    QApplication::setActiveWindow(&w);
    QTest::keyClick(w.TabBar(), Qt::Key_Right);
    QApplication::processEvents();
    ReportMessage();
    w.repaint();
    Print("answered");
    QApplication::quit();
  });
  const int status = app.exec();
  // Under the limit still: a folder that finds no room to be walked stays, the run goes on.
  std::error_code kept;
  fs::remove_all(dir, kept);
  Print("ended");
  ui::EndSoonAfterQuit(status);
  return status;
}
