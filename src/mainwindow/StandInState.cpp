#include "mainwindow/StandInState.h"

namespace Chart11 {
bool ExploreAll = false;
double TitleType = 0;
std::string ChartTitle, ChartTitleY, ChartTitleX;
bool DataPoints = false;
}  // namespace Chart11
namespace ChartsModule {
bool CreateChart = false;
double ChartProc = 1;
bool CMChartPercent = false;
bool CMScaleY = false;
bool NestAll = false;
}  // namespace ChartsModule

namespace StatCalc1 {
double SumIndex = 0;
}
namespace Tables {
double TablesTotalCount = 0;
}

void StandInState::ResetProperties() {
  Chart11::ExploreAll = false;
  Chart11::TitleType = 0;
  Chart11::ChartTitle.clear();
  Chart11::ChartTitleY.clear();
  Chart11::ChartTitleX.clear();
  Chart11::DataPoints = false;
  ChartsModule::CreateChart = false;
  ChartsModule::ChartProc = 1;
  ChartsModule::CMChartPercent = ChartsModule::CMScaleY = ChartsModule::NestAll = false;
  StatCalc1::SumIndex = 0;
  Tables::TablesTotalCount = 0;
}
