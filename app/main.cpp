#include <QApplication>

#include <string>
#include <vector>

#include "base/MemoryReuse.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/window/MainWindowView.h"
#include "texts/TranslationsQt.h"
#include "ui/ServicesQt.h"
#include "ui/SingleInstanceQt.h"

int main(int argc, char** argv) {
  // First of all: a large data set's procedures then reuse memory instead of faulting in
  // fresh pages on every run.
  MemoryReuse::StartWithHugePages(argv);
  MemoryReuse::KeepFreedMemory();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quilmet"));
  // Documents handed over by the desktop arrive as arguments; they are only ever read as data
  // files. A program already running takes them, and this start ends.
  const std::vector<std::string> documents(argv + 1, argv + argc);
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
  return app.exec();
}
