#pragma once
// The Forecast Options window on screen, over ChartsModule::ForecastArray through the
// plain functions of ForecastOptions.h. One at a time; shown without holding up the
// main window.
class QWidget;

// Installs its opener as MainWindow::Routines.ShowForecastOptions (the Explore page's
// options button while the chart builder shows).
void InstallForecastOptionsWindow(QWidget* mainWindow);
// The open window, for tests (null when none is open).
QWidget* ForecastOptionsWindowQt();
