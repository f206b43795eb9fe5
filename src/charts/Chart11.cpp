#include "charts/Chart11.h"

namespace Chart11 {
bool ExploreAll = false;
double TitleType = 0;
std::string ChartTitle, ChartTitleY, ChartTitleX;
bool DataPoints = false;
Stats1::Array2<Stats1::Variant> CArray1;
Stats1::Array2<Stats1::Variant> CArray4;

void ResetProperties() {
  ExploreAll = false;
  TitleType = 0;
  ChartTitle.clear();
  ChartTitleY.clear();
  ChartTitleX.clear();
  DataPoints = false;
  CArray1 = {};
  CArray4 = {};
}
}  // namespace Chart11
