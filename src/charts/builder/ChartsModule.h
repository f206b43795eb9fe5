#pragma once
// The chart builder's settings and chart data. They live from program start until
// the program quits and are never saved; ResetProperties() restores the start values.
// The data builders (ChartBuilderData.h) fill the chart data; the drawing routines
// read it, so a redraw never reads a case.
#include <string>
#include <vector>

#include "model/Arrays.h"
#include "ui/Control.h"

namespace ChartsModule {

// Steering a run.
extern double ChartProc;    // chart kind 1..10; 0 = none chosen yet (a run takes 1)
extern bool CreateChart;    // chart mode: the procedures serve the chart builder
extern double DCY1;         // data column of the variable to chart (0 = none)
extern double DCX1;         // By, time or X-axis variable (0 = none)

// Chart data. CMArray's layout depends on the kind: the one-variable counts, the
// crosstab (CMRows by CMCols), the nine histogram classes or the line table.
extern Stats1::Array2<Stats1::Variant> CMArray;
extern double CMRows;
extern double CMCols;
extern double CMLinek;             // number of line series
extern double CMMinY, CMMaxY;      // the line series' value range
extern double CMOLSa, CMOLSb;      // least-squares line y = a + b x of the scatter with trend
extern std::vector<double> ForecastArray;  // forecast settings, indexes 0..8

// Titles.
extern std::string CMTitle;   // main title
extern std::string CMTitle1;  // first variable's caption
extern std::string CMTitle2;  // second variable's caption
extern std::string CMTitleX;  // X-axis title
extern std::string CMTitleY;  // Y-axis title
extern std::string CXTitle;   // category-axis caption of the column charts

// Display settings chosen by the user.
extern bool CMChartPercent;  // percent value axis instead of counts
extern double CMScale;       // the user's top of the percent axis as a fraction
extern bool CMScaleY;        // CMScale is in force
extern bool NestAll;         // percent base of the grouped charts: across X-axis categories
extern bool CMCustomBG;
extern ui::Color CMColorBG;
extern bool CMCustomBar;
extern ui::Color CMColorBar;
extern bool CMCustomHist;
extern ui::Color CMColorHist;
extern bool CMCustomXY;
extern ui::Color CMColorXY;

// Work values of the drawing routines.
extern std::vector<ui::Color> ColorArray;  // series colours, entries 1..n (entry 0 unused)
extern ui::Color CMColorLine;
extern double CMPieX, CMPieY;
extern double CMTitleLeft;  // plot's left edge in the chart window, set by each window form

// The start values of everything above (the program-start state).
void ResetProperties();
// What the main window's opening sets: the custom background and the forecast settings.
void MainWindowOpened();
// Choosing a kind in the chart-kind list (also the same kind again): counts, no user
// axis top, the "within" percent base.
void KindChosen(double kind);

}  // namespace ChartsModule
