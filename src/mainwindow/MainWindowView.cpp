/*
 * Constructs the main window with its title and starting size.
 */
#include "mainwindow/MainWindowView.h"

MainWindowView::MainWindowView(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Quilmet"));
  resize(945, 600);
}
