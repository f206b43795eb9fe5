#pragma once
#include <QMainWindow>

// The program's main window.
class MainWindowView : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindowView(QWidget* parent = nullptr);
};
