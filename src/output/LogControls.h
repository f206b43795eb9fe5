#pragma once
// The Output Log page's two controls that the output log writes, the entry list
// (MainWindow::LogList) and the report text area (MainWindow::Output), are models of
// the main window; the log routines write them and the Qt page shows them.
#include "mainwindow/MainWindowCore.h"

namespace MainWindow {

// Both controls back to their state when the window opens: no rows, no text.
void ResetOutputControls();

}  // namespace MainWindow
