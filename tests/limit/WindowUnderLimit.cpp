// Starts the main window as the program does, in a process whose address space is limited
// from its start (the parent starts it under prlimit --as), paints it, and prints
// "painted". With "refuse", memory is then taken until none is left, a command that
// needs more runs and is refused, and the message and the window are painted again:
// "refused: <message>" and "painted again". A window that hangs prints nothing more.
//
//   window_under_limit [refuse]
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/MemoryReuse.h"
#include "mainwindow/window/MainWindowView.h"
#include "pages/CommandGuard.h"
#include "texts/TranslationsQt.h"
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
