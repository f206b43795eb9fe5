#include <QApplication>

#include <string>
#include <vector>

#include "mainwindow/Lifecycle.h"
#include "mainwindow/MainWindowView.h"
#include "texts/TranslationsQt.h"
#include "ui/ServicesQt.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quilmet"));
  ui::InstallQtServices();
  InstallTranslationsQt();
  MainWindowView window;
  window.show();
  // Documents handed over by the desktop arrive as arguments; they are only ever read as data files.
  const std::vector<std::string> documents(argv + 1, argv + argc);
  Lifecycle::OpenDocuments(documents);
  return app.exec();
}
