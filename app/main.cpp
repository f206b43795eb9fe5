#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "base/MemoryReuse.h"
#include "mainwindow/controller/CommandLine.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/window/MainWindowView.h"
#include "mainwindow/window/StartRoomQt.h"
#include "texts/TranslationsQt.h"
#include "ui/ServicesQt.h"
#include "ui/SingleInstanceQt.h"

int main(int argc, char** argv) {
  // "--help", "--version" and a mistyped option answer on the terminal before anything
  // starts, so they need no display.
  const CommandLine::Start start = CommandLine::Read(std::vector<std::string>(argv + 1, argv + argc));
  if (start.action != CommandLine::Start::Action::Run) {
    std::fputs(start.text.c_str(), start.action == CommandLine::Start::Action::Refuse ? stderr : stdout);
    return start.exitCode;
  }
  // First of all: a large data set's procedures then reuse memory instead of faulting in
  // fresh pages on every run.
  MemoryReuse::StartWithHugePages(argv);
  MemoryReuse::KeepFreedMemory();
  // Under an address-space limit too tight for the window, it says so instead.
  if (const int refused = RefuseStartWithoutRoom(argv); refused >= 0) return refused;
  MemoryReuse::HoldReserve();
  // Qt sees only the program's name: the documents are ours, and a file named like one of
  // Qt's own options ("-style") is still a file. Qt's settings come from its environment.
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QApplication::setApplicationName(QStringLiteral("Quilmet"));
  // Documents handed over by the desktop arrive as arguments; they are only ever read as data
  // files. A program already running takes them, and this start ends.
  const std::vector<std::string>& documents = start.documents;
  QStringList documentList;
  for (const std::string& d : documents) documentList << QString::fromLocal8Bit(d.c_str());
  ui::SingleInstance instance;
  if (instance.HandOver(documentList)) return 0;

  ui::InstallQtServices();
  InstallTranslationsQt();
  MainWindowView window;
  window.show();
  instance.Listen([&window](const QString& document) {
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.raise();
    window.activateWindow();
    Lifecycle::OpenDocument(document.toLocal8Bit().toStdString());
  });
  Lifecycle::OpenDocuments(documents);
  const int status = app.exec();
  ui::EndSoonAfterQuit(status);
  return status;
}
