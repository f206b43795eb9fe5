#include <QApplication>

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
  return app.exec();
}
