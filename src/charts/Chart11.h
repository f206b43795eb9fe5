#pragma once
// Chart11: the data and titles of the Explore page's procedure chart. The
// procedures fill the arrays; the chart draws from them on its next paint.
#include <string>

#include "model/Arrays.h"

namespace Chart11 {
extern bool ExploreAll;   // explore-all mode: the options panel is put away
extern double TitleType;  // the chart titles the user typed (0: the automatic ones)
extern std::string ChartTitle, ChartTitleY, ChartTitleX;
extern bool DataPoints;  // value labels on the chart
// Histogram of nine classes: rows 0..8 hold the class label (column 0) and count
// (column 1); (0, 3) the number of observations, (1, 3) the chart title.
extern Stats1::Array2<Stats1::Variant> CArray1;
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
