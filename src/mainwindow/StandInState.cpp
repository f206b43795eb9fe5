#include "mainwindow/StandInState.h"

namespace Chart11 {
bool ExploreAll = false;
double TitleType = 0;
std::string ChartTitle, ChartTitleY;
bool DataPoints = false;
Stats1::Array2<Stats1::Variant> CArray1, CArray3, CArray4;
bool ChartCustomBar = false, ChartCustomText = false;
std::string ChartTitleX, ChartAUC;
}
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
  Chart11::DataPoints = false;
  Chart11::CArray1.Redim(0, 0);
  Chart11::CArray3.Redim(0, 0);
  Chart11::CArray4.Redim(0, 0);
  Chart11::ChartCustomBar = Chart11::ChartCustomText = false;
  Chart11::ChartTitleX.clear();
  Chart11::ChartAUC.clear();
  ChartsModule::CreateChart = false;
  ChartsModule::ChartProc = 1;
  ChartsModule::CMChartPercent = ChartsModule::CMScaleY = ChartsModule::NestAll = false;
  StatCalc1::SumIndex = 0;
  Tables::TablesTotalCount = 0;
}
