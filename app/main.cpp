#include <QApplication>

#include "mainwindow/MainWindowView.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quilmet"));
  MainWindowView window;
  window.show();
  return app.exec();
}
