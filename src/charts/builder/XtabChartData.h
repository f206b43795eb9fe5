#pragma once
// The chart builder's data for its grouped bar charts (clustered columns, stacked
// columns, clustered horizontal bars), as a crosstabulation run of the chart
// builder leaves it: the count matrix with its labels and margins, its size and
// the chart's titles. The chart routines draw from these.
#include <functional>
#include <string>

#include "charts/builder/ChartsModule.h"

namespace ChartsModule {

// The drawing routines of the three grouped bar charts, installed by the charts
// module; a routine that is not installed draws nothing.
struct GroupedBarRoutines {
  std::function<void()> VBar1b;  // chart kind 1: clustered columns
  std::function<void()> SBar1;   // chart kind 2: stacked columns
  std::function<void()> HBar1b;  // chart kind 3: clustered horizontal bars
};
extern GroupedBarRoutines GroupedBars;

// Draws the preview of chart kind `kind` (1, 2 or 3) from the data above; any other
// kind draws nothing.
void DrawGroupedBars(double kind);

// The crosstab data (table, size, variables and titles) back to their start values;
// the drawing routines stay.
void ResetGroupedBarData();

}  // namespace ChartsModule
