#pragma once
// The two chart windows on screen: floating tool windows above the main window that
// show the core models of charts/ChartWindows.h. The procedure chart window (Window5)
// is fixed at 800 x 600 with its canvas in a scroll area (a tall bar chart scrolls);
// the chart builder's window (Window51) is resizable from 200 x 200 to 900 x 700.
class QWidget;

// Creates the windows' Qt side and installs the openers (MainWindow::Routines), the
// redraw of the open window and the Chart Preview command.
void InstallChartWindowsQt(QWidget* mainWindow);
// The windows, for tests (null before the first opening).
QWidget* Window5Qt();
QWidget* Window51Qt();
