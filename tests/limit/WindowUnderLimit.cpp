// Starts the main window as the program does, in a process whose address space is limited
// from its start (the parent starts it under prlimit --as), paints it, and prints
// "painted". With "refuse", memory is then taken until none is left, a command that
// needs more runs and is refused, and the message and the window are painted again:
// "refused: <message>" and "painted again". A window that hangs prints nothing more.
// Where the limit leaves the window no room, the program refuses to start in words (on
// stderr) and, with room for a message, shows it: "refused at start: <title>|<message>",
// and the exit status 1. With "span", it prints the address space it spans where it
// decides that ("span <bytes>"), and ends.
//
//   window_under_limit [refuse | span]
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/MemoryReuse.h"
#include "mainwindow/window/MainWindowView.h"
#include "mainwindow/window/StartRoomQt.h"
#include "pages/CommandGuard.h"
#include "texts/TranslationsQt.h"
#include "ui/MessageWindow.h"
#include "ui/ServicesQt.h"

namespace {

// Holds blocks of address space until no more is to be had, then gives back a little.
std::vector<std::unique_ptr<char[]>> TakeAll() {
  std::vector<std::unique_ptr<char[]>> held;
  held.reserve(1 << 16);
  for (std::size_t bytes = std::size_t{1} << 20; bytes >= 4096;) {
    try {
      held.emplace_back(new char[bytes]);
    } catch (const std::bad_alloc&) {
      bytes /= 2;
    }
  }
  return held;
}

}  // namespace

int main(int argc, char** argv) {
  const bool refuse = argc > 1 && std::string(argv[1]) == "refuse";
  // As the program starts.
  MemoryReuse::KeepFreedMemory();
  if (argc > 1 && std::string(argv[1]) == "span") {
    unsigned long long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
      std::fclose(f);
    }
    std::printf("span %llu\n", pages * static_cast<unsigned long long>(::sysconf(_SC_PAGE_SIZE)));
    return 0;
  }
  const int refused = RefuseStartWithoutRoom(argv, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) {
        (void)w->grab();
        const ui::MessageWindow* m = ui::MessageWindow::Current();
        if (m)
          std::printf("refused at start: %s|%s\n", m->titleLabel()->text().toStdString().c_str(),
                      m->messageLabel()->text().toStdString().c_str());
        std::fflush(stdout);
        w->close();
      }
  });
  if (refused >= 0) return refused;
  MemoryReuse::HoldReserve();
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  ui::InstallQtServices();
  InstallTranslationsQt();
  MainWindowView window;
  window.show();
  QTimer::singleShot(0, &window, [&] {
    (void)window.grab();
    std::printf("painted\n");
    std::fflush(stdout);
    if (!refuse) {
      app.quit();
      return;
    }
    auto held = std::make_shared<std::vector<std::unique_ptr<char[]>>>(TakeAll());
    MainWindow::GuardMemory("Out of Memory", [] { std::vector<char> more(std::size_t{64} << 20, 1); });
    QTimer::singleShot(0, &window, [&app, &window, held] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible()) {
          (void)w->grab();
          std::printf("refused: %s\n", w->windowTitle().toStdString().c_str());
          w->close();
        }
      (void)window.grab();
      std::printf("painted again\n");
      std::fflush(stdout);
      app.quit();
    });
  });
  return app.exec();
}
