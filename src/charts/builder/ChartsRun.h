#pragma once
// Running the chart builder: the run of a chart request (the role checks, the data
// built once from the data set, the preview drawn), the redraws of the preview and of
// the chart options window from the kept data, the charts view's layout, and the
// export of the enlarged chart.
#include <functional>
#include <string>

namespace ChartsModule {

// Run: checks the role lists ("Please enter a variable" and the rest change nothing
// else), shows the progress notice above 50,000 cases, builds the data of the chart
// kind, draws the preview, shows the preview canvas and gives the kind list the focus.
// A refused build says why and keeps the previous chart and titles.
void RunChart();
// The preview (RunChart3) and the chart options window's chart (RunChart2) of the
// current kind, redrawn from the kept data: no case is read.
void RunChart3();
void RunChart2();

// The data builders of the data set's variables (DCY1, DCX1 and the role lists), each
// ending with the preview of its kind.
void ArrayUnivariate();  // kinds 1, 3, 4 and 5 without a By variable
void ArrayBivariate();   // kind 7: the lines of the first role list over the time variable
void ArrayXY();          // kinds 9 and 10

// The Explore page laid out for the view Tools1::ChartOn names (charts or procedures),
// and the preview canvas fitted 10 points inside its frame and redrawn.
void ChartSet();
void CenterChart();

// The chart options window's picture to a file the user chooses.
void SaveChart1();

// The drawing routines of the kinds whose charts live elsewhere; an empty slot draws
// nothing. Line3/Line4 and ArrayForecast are the forecast line (kind 8).
// The procedures a chart runs (the procedures sit above the charts and install these,
// ChartsModule::InstallProcedureRuns): ArrayForecast, the crosstab (kinds 1 to 3), the
// descriptives (kind 6), the least-squares line (kind 10) and the text of the control
// condition for a chart's title (empty without a control variable).
struct KindSlots {
  std::function<void()> Hist1, Hist2, Line1, Line2, Line3, Line4, XY1, XY2;
  std::function<void()> ArrayForecast, Crosstab, Descriptives, LeastSquares;
  std::function<std::string()> ControlCondition;
};
extern KindSlots Slots;

// The preview routine of the current kind, as a builder ends (kinds 1 and 3 by whether
// the By list has a row).
void DrawPreview();

// Puts RunChart, RunChart2, RunChart3, ChartSet, CenterChart, the histogram preview and
// the grouped routines into the main window's routine table and the menu handlers.
void InstallRoutines();

}  // namespace ChartsModule
