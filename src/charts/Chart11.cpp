/*
 * Holds the shared state of the procedure chart as namespace globals. ResetProperties repeats
 * their start values, so a property added here needs its line there too.
 */
#include "charts/Chart11.h"

namespace Chart11 {
bool ExploreAll = false;
double TitleType = 0;
std::string ChartTitle, ChartTitleY, ChartTitleX;
bool DataPoints = false;
Stats1::Array2<Stats1::Variant> CArray1;
std::shared_ptr<const ScatterPoints> XYPoints;
Stats1::Array2<Stats1::Variant> CArray4;
Stats1::Array2<Stats1::Variant> CArray3;
bool ChartCustomBar = false, ChartCustomText = false;
std::string ChartAUC;

void ResetProperties() {
  ExploreAll = false;
  TitleType = 0;
  ChartTitle.clear();
  ChartTitleY.clear();
  ChartTitleX.clear();
  DataPoints = false;
  CArray1 = {};
  // Drops this reference only; result rows sharing the points keep them.
  XYPoints.reset();
  CArray4 = {};
  CArray3 = {};
  ChartCustomBar = ChartCustomText = false;
  ChartAUC.clear();
}
}  // namespace Chart11
