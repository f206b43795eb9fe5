#pragma once
// The "Chart Options" window: the calculator bar of the SumStats page enlarged, with
// Save, Copy, Background and Print. One window; the page's layout closes it.
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/Graphics.h"

class QToolBar;
class QAction;

class BarWindow : public QWidget {
  Q_OBJECT
 public:
  explicit BarWindow(QWidget* parent);
  // Draws the enlarged bar of the calculator on show.
  void Redraw();
  // The item of the Background command (its caption is its state).
  QAction* BackgroundItem() const { return background_; }
  // Chooses the background colour; tests replace it.
  std::function<std::optional<ui::Color>(ui::Color)> chooseColor;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void Background();
  QToolBar* bar_ = nullptr;
  QAction* background_ = nullptr;
  ui::PicturePtr picture_;
  int top_ = 0;
};

// Installs the window's routines (show, redraw, close) for the page.
void InstallBarWindow(QWidget* parent);
// The open window, or null.
BarWindow* TheBarWindow();
