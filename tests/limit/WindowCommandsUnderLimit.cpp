// Runs a user's commands through the main window (offscreen, with Qt's own key and mouse
// handling) in a process under an address-space limit, as ulimit -v or prlimit --as set
// it, and prints what came of each: the messages shown ("message: <text>") and, once all
// ran, that the window still paints ("painted"). A process that Qt ends prints no more.
//
//   window_commands_under_limit ROAD MB [ROWS]
//
// ROAD "restore": opens a native file of 200,000 cases (x normal, g of 300 codes, y of
// 200,000 distinct values) as the desktop hands one over, runs Kruskal-Wallis of x by y
// with Ctrl+R, clicks the Output Log tab and chooses Data > Data Examples > Line Chart
// Data. ROAD "log": opens a native file of 1,000,000 cases of four variables, one of them
// a text of 50,000 words, then the file of 200,000 cases (No to saving), runs the
// frequencies of y with Ctrl+R and clicks the Output Log tab.
//
// ROAD "clipboard" ROWS: with a clipboard of ROWS rows of three values, opens the file of
// 200,000 cases, clicks every tab and chooses the frequencies, then takes one more key.
// ROAD "paste" ROWS: the same clipboard, the file open, the Data tab and Ctrl+V on the grid
// (the Clipboard Contents window), then Escape. Both print the data set's cells ("data
// <cases> <sum>") after the open and at the end. ROAD "copy": the file open, the
// frequencies of y (a report of 200,000 lines), the Output Log tab, Ctrl+A and Ctrl+C in
// its text area ("copied <characters on the clipboard>, <lines walked>"). ROAD "thread":
// the file open, Help > Stat Guide and a task for Qt's thread pool while the room left
// takes no thread's stack, then one more key with the room back; the process then ends
// although the pool waits for a thread that never started. ROAD "typed" ROWS: the same
// clipboard, the file open, the Output Log tab and Ctrl+V typed into its text area, then
// one more key ("typed <characters in the area>"). ROAD "menu" ROWS: the same, with the
// Paste entry of the text area's context menu instead of the key.
//
// MB: the limit, in megabytes beyond the address space this process spans once the
// window is up and the files are written, so the figure does not depend on how large the
// program itself is. Before that the process runs under a wide limit, so that it starts
// as the program does under any limit.
#include <unistd.h>

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QThreadPool>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSemaphore>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AddressSpaceLimit.h"
#include "WindowDriving.h"
#include "base/MemoryReuse.h"
#include "mainwindow/controller/DataView1.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/views/MenuBarQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "output/OutputLog.h"
#include "output/OutputLogPageWidget.h"
#include "pages/DataControls.h"
#include "pages/ExploreControls.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"
#include "procedures/Procedures.h"
#include "ui/FormWidget.h"
#include "ui/MessageWindow.h"
#include "ui/ServicesQt.h"

namespace fs = std::filesystem;

namespace {

using limit::AnsweringNotices;
using limit::Choose;
using limit::ClickTab;
using limit::Hog;
using limit::ReportMessage;
using limit::RunByKey;
using limit::WriteCases;
using limit::WriteWide;

// The data set's cases and the sum of its numbers, which a refused command leaves as it was.
void PrintData() {
  double sum = 0;
  for (std::int64_t c = 1; c <= ::Text::TruncIndex(Stats1::Vars); ++c)
    for (std::int64_t r = 16; r < 16 + ::Text::TruncIndex(Stats1::Count1); ++r) {
      const double v = Stats1::Array1.Num(r, c);
      if (v == v) sum += v;
    }
  std::printf("data %.0f %.17g\n", Stats1::Count1, sum);
}

// A key to whichever control holds the focus, as the user's next key.
void OneMoreKey(MainWindowView& w, Qt::Key key) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus ? focus : &w, key);
  QApplication::processEvents();
  ReportMessage();
}

// Rows of three values under a line of names, as a spreadsheet copies them.
QString ClipboardRows(long rows) {
  std::string text = "a\tb\tc\n";
  text.reserve(static_cast<std::size_t>(rows) * 19);
  for (long i = 0; i < rows; ++i) text += std::to_string(i) + '\t' + std::to_string(i % 997) + ".25\tabc\n";
  return QString::fromStdString(text);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string road = argc >= 3 ? argv[1] : "";
  if (road != "restore" && road != "log" && road != "clipboard" && road != "paste" && road != "copy" &&
      road != "thread" && road != "typed" && road != "menu") {
    std::fprintf(stderr, "usage: window_commands_under_limit restore|log|clipboard|paste|copy|thread|typed|menu MB [ROWS]\n");
    return 2;
  }
  // Each line as it is printed, so that a process that ends shows how far it came.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const double mb = std::atof(argv[2]);
  const long rows = argc >= 4 ? std::atol(argv[3]) : 0;
  limit::StartedAsTheProgram started(argv);
  QApplication& app = started.app;
  limit::InstallServices(std::make_unique<AnsweringNotices>(), QUILMET_RESOURCES);
  MainWindowView w;
  if (!limit::ShownActive(w)) return 2;

  const fs::path dir = limit::FolderOfItsOwn();
  if (dir.empty()) return 2;
  const fs::path cases = dir / "cases.dcs", wide = dir / "wide.dcs";
  WriteCases(cases);
  if (road == "log") WriteWide(wide);

  if (rows > 0) QApplication::clipboard()->setText(ClipboardRows(rows));

  if (!limit::LimitTo(mb)) {
    fs::remove_all(dir);
    return 2;
  }

  QSemaphore held;
  QTimer::singleShot(0, &w, [&] {
    if (road == "clipboard" || road == "paste" || road == "copy" || road == "thread" || road == "typed" ||
        road == "menu") {
      Lifecycle::OpenDocument(cases.string());
      ReportMessage();
      PrintData();
      if (road == "clipboard") {
        for (int page : {MainWindow::Data, MainWindow::OutputLog, MainWindow::SumStats, MainWindow::TablesPage,
                         MainWindow::Explore})
          ClickTab(w, page);
        Choose(w, 1, 3, 0);  // the frequencies of y
        ReportMessage();
        std::printf("tabs clicked\n");
        OneMoreKey(w, Qt::Key_Down);
      } else if (road == "paste") {
        ClickTab(w, MainWindow::Data);
        if (QWidget* grid = w.Widgets().WidgetOf(MainWindow::DataGrid)) grid->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        ReportMessage();
        if (DataView1::IsOpen()) std::printf("preview shown\n");
        OneMoreKey(w, Qt::Key_Escape);
      } else if (road == "typed") {
        ClickTab(w, MainWindow::OutputLog);
        if (auto* page = w.findChild<OutputLogPageWidget*>(QStringLiteral("OutputLogPage"))) {
          QApplication::setActiveWindow(&w);
          page->textArea()->setFocus(Qt::MouseFocusReason);
          QTest::keyClick(page->textArea(), Qt::Key_V, Qt::ControlModifier);
          ReportMessage();
          std::printf("typed %lld\n", static_cast<long long>(page->textArea()->document()->characterCount()));
        }
        OneMoreKey(w, Qt::Key_Up);
      } else if (road == "menu") {
        ClickTab(w, MainWindow::OutputLog);
        if (auto* page = w.findChild<OutputLogPageWidget*>(QStringLiteral("OutputLogPage"))) {
          QApplication::setActiveWindow(&w);
          QWidget* area = page->textArea()->viewport();
          // The menu's Paste is chosen by the keys once the menu shows, in its own loop.
          QTimer::singleShot(0, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* paste = nullptr;
            for (QAction* a : menu ? menu->actions() : QList<QAction*>{})
              if (a->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Paste"))) paste = a;
            if (!paste) std::printf("no Paste in the menu\n");
            if (!menu) return;
            if (paste) menu->setActiveAction(paste);
            QTest::keyClick(menu, paste ? Qt::Key_Return : Qt::Key_Escape);
          });
          const QPoint at(area->width() / 2, area->height() / 2);
          QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
          QApplication::sendEvent(area, &menuEvent);
          QApplication::processEvents();
          ReportMessage();
          std::printf("typed %lld\n", static_cast<long long>(page->textArea()->document()->characterCount()));
        }
        OneMoreKey(w, Qt::Key_Up);
      } else if (road == "copy") {
        Choose(w, 1, 3, 0);  // the frequencies of y
        RunByKey(w);
        ClickTab(w, MainWindow::OutputLog);
        auto* page = w.findChild<OutputLogPageWidget*>(QStringLiteral("OutputLogPage"));
        QApplication::clipboard()->clear();
        if (page) {
          // The user clicks into the text (the notice that showed it took the window's
          // activation along) and types the keys there.
          QApplication::processEvents();
          QApplication::setActiveWindow(&w);
          QWidget* area = page->textArea()->viewport();
          QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(area->width() / 2, area->height() / 2));
          QWidget* typed = QApplication::focusWidget() ? QApplication::focusWidget() : page->textArea();
          QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClick(typed, Qt::Key_C, Qt::ControlModifier);
          ReportMessage();
          std::printf("copied %lld, %d lines\n", static_cast<long long>(QApplication::clipboard()->text().size()),
                      page->copiedLines());
        }
        OneMoreKey(w, Qt::Key_Up);
      } else {
        // The menu opens as the user's click opens it (its entries then take their states),
        // and the window is drawn, before the hog takes the room: a paint of the window hands
        // parts of its fills to Qt's own thread pool, whose threads find no room to start
        // while the hog holds it, and Qt waits for them for ever.
        QAction* guide = MenuActionQt(w, "HelpMenu", "HelpStatGuide");
        auto* menu = guide ? qobject_cast<QMenu*>(guide->parent()) : nullptr;
        if (menu) menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        w.repaint();
        QApplication::processEvents();
        {
          Hog hog(256 * 1024);
          // Tasks that hold their threads meanwhile, more than the C library keeps stacks
          // for: a thread of the pool's without one never starts, and its task is lost.
          QThreadPool* pool = QThreadPool::globalInstance();
          pool->setMaxThreadCount(64);
          for (int k = 0; k < 64; ++k) pool->start([&held] { held.acquire(); });
          if (guide) guide->trigger();
          held.release(64);
        }
        // (Said once the room is back: the window the message turns the loop for paints.)
        ReportMessage();
        if (menu) menu->close();
        OneMoreKey(w, Qt::Key_Down);
      }
      PrintData();
    } else if (road == "restore") {
      Lifecycle::OpenDocument(cases.string());
      ReportMessage();
      std::printf("cases %.0f\n", Stats1::Count1);
      Choose(w, 18, 1, 3);  // Kruskal-Wallis of x by y
      RunByKey(w);
      ClickTab(w, MainWindow::OutputLog);
      QAction* lineChart = MenuActionQt(w, "DataMenu", "DataLineChart");
      if (lineChart) lineChart->trigger();
      ReportMessage();
    } else {
      Lifecycle::OpenDocument(wide.string());
      ReportMessage();
      Lifecycle::OpenDocument(cases.string());
      ReportMessage();
      std::printf("cases %.0f\n", Stats1::Count1);
      Choose(w, 1, 3, 0);  // the frequencies of y
      RunByKey(w);
      ClickTab(w, MainWindow::OutputLog);
    }
    std::printf("cases %.0f, entries %.0f\n", Stats1::Count1, Stats1::LogListCount);
    // The log's characters, and what a place in its text area adds to be a place in it
    // (0 while the area shows all of it).
    if (const auto* page = w.findChild<OutputLogPageWidget*>(QStringLiteral("OutputLogPage")))
      std::printf("log %zu, offset %d\n", ::Text::Len(MainWindow::Output.SharedText().str()), page->logOffset());
    (void)w.grab();
    std::printf("painted\n");
    std::fflush(stdout);
    app.quit();
  });
  const int status = app.exec();
  fs::remove_all(dir);
  std::printf("ended\n");
  ui::EndSoonAfterQuit(status);
  return status;
}
