#pragma once
// Properties of other modules (Stats1, Tools1, Chart11, ChartsModule, StatCalc1,
// Tables) that the main window reads and writes. They are declared here, in their
// modules' namespaces and with their start values, until each module defines them in
// its own files; then the definition here is removed and nothing else changes.
#include <string>

#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"

namespace Chart11 {
extern bool ExploreAll;  // explore-all mode: the options panel is put away
extern double TitleType;  // the chart titles the user typed (0: the automatic ones)
extern std::string ChartTitle, ChartTitleY;
extern bool DataPoints;  // value labels on the chart
// Chart data of the Explore page: histogram or scattergram (CArray1), ROC curve points
// (CArray3), categories of the frequency chart (CArray4); each starts as one empty cell.
extern Stats1::Array2<Stats1::Variant> CArray1, CArray3, CArray4;
extern bool ChartCustomBar, ChartCustomText;  // the frequency chart uses the user's colours
extern std::string ChartTitleX;               // X-axis title of the procedure charts
extern std::string ChartAUC;                  // area under the ROC curve, formatted
}
namespace ChartsModule {
extern bool CreateChart;
extern double ChartProc;
extern bool CMChartPercent;  // percent value axis instead of counts
extern bool CMScaleY;        // the user's value-axis maximum applies
extern bool NestAll;         // percent base of the grouped bar charts
}  // namespace ChartsModule

namespace StatCalc1 {
extern double SumIndex;
}
namespace Tables {
extern double TablesTotalCount;
}

namespace StandInState {
// Restores the start values of everything above.
void ResetProperties();
}
