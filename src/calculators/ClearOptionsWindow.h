#pragma once
// The SumStats page's clear dialog: "Clear Data", "Clear Data and History" or "Cancel".
#include <QDialog>

class ClearOptionsWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ClearOptionsWindow(QWidget* parent);
};

// Shows the dialog as a sheet of the window (one at a time).
void ShowClearOptions(QWidget* parent);
