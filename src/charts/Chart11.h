#pragma once
// Chart11: the data and titles of the Explore page's procedure chart. The
// procedures fill the arrays; the chart draws from them on its next paint.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/Arrays.h"
#include "model/BigAlloc.h"

namespace Chart11 {
extern bool ExploreAll;   // explore-all mode: the options panel is put away
extern double TitleType;  // the chart titles the user typed (0: the automatic ones)
extern std::string ChartTitle, ChartTitleY, ChartTitleX;
extern bool DataPoints;  // value labels on the chart
// Histogram of nine classes: rows 0..8 hold the class label (column 0) and count
// (column 1); (0, 3) the number of observations, (1, 3) the chart title.
// Scatter chart: column 2, rows 0..6: smallest and largest Y, smallest and largest X,
// the Y name, the X name and the X-axis middle label; the points are in XYPoints.
extern Stats1::Array2<Stats1::Variant> CArray1;

// The points of a scatter chart as plain numbers: each value kept as a single-precision
// offset from its variable's smallest value (8 bytes a point, exact to about 1e-7 of the
// range, finer than any chart draws), in case order: a scatter chart needs no order.
// Shared, not copied, by the result rows that keep a scatter chart.
struct ScatterPoints {
  double yMin = 0, xMin = 0;
  std::vector<std::array<float, 2>, Stats1::BigAllocator<std::array<float, 2>>> offsets;  // (y, x)
  std::size_t size() const { return offsets.size(); }
  double Y(std::size_t k) const { return yMin + static_cast<double>(offsets[k][0]); }
  double X(std::size_t k) const { return xMin + static_cast<double>(offsets[k][1]); }
};
extern std::shared_ptr<const ScatterPoints> XYPoints;  // null: no scatter chart
// Frequency chart: per category in Pareto order its caption, count and share of the
// total (columns 0..2); (0, 3) the total, (1, 3) the chart title.
extern Stats1::Array2<Stats1::Variant> CArray4;
// ROC curve points of the diagnostic accuracy chart.
extern Stats1::Array2<Stats1::Variant> CArray3;
extern bool ChartCustomBar, ChartCustomText;  // the frequency chart uses the user's colours
extern std::string ChartAUC;                  // area under the ROC curve, formatted

// Every property above back to its start value.
void ResetProperties();
}  // namespace Chart11
