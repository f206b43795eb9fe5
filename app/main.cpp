#include <QApplication>

#include "mainwindow/MainWindowView.h"
#include "ui/ServicesQt.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quilmet"));
  ui::InstallQtServices();
  MainWindowView window;
  window.show();
  return app.exec();
}
