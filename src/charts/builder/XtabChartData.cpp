/*
 * Keeps the table of installed drawing routines, runs the one a chart kind selects, and empties
 * the shared crosstab data.
 */
#include "charts/builder/XtabChartData.h"

namespace ChartsModule {

GroupedBarRoutines GroupedBars;

void DrawGroupedBars(double kind) {
  const std::function<void()>* routine = nullptr;
  if (kind == 1) routine = &GroupedBars.VBar1b;
  else if (kind == 2) routine = &GroupedBars.SBar1;
  else if (kind == 3) routine = &GroupedBars.HBar1b;
  // Calling an empty std::function would throw, so both tests come first.
  if (routine && *routine) (*routine)();
}

void ResetGroupedBarData() {
  DCY1 = DCX1 = 0;
  CMArray.Redim(0, 0);
  CMRows = CMCols = 0;
  CMTitle1.clear();
  CMTitle2.clear();
  CMTitle.clear();
}

}  // namespace ChartsModule
