#pragma once
// The chart builder's data for its grouped bar charts (clustered columns, stacked
// columns, clustered horizontal bars), as a crosstabulation run of the chart
// builder leaves it: the count matrix with its labels and margins, its size and
// the chart's titles. The chart routines draw from these.
#include <functional>
#include <string>

#include "model/Arrays.h"

namespace ChartsModule {

// The chart builder's first variable and its By variable (columns; 0 = none).
extern double DCY1;
extern double DCX1;

// The count matrix: column 0 of rows 1..CMRows the row categories' labels, row 0 of
// columns 1..CMCols the column categories' labels, counts inside, row totals in
// column CMCols + 1 and column totals in row CMRows + 1 (the corner cells empty).
extern Stats1::Array2<Stats1::Variant> CMArray;
extern double CMRows;
extern double CMCols;
// Captions of the first and the second variable, and the chart's main title.
extern std::string CMTitle1;
extern std::string CMTitle2;
extern std::string CMTitle;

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

// The data above back to its start values (the drawing routines stay).
void ResetGroupedBarData();

}  // namespace ChartsModule
