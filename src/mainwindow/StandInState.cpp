#include "mainwindow/StandInState.h"

#include "stats/AppraisalProcedures.h"

namespace ChartsModule {
bool CreateChart = false;
double ChartProc = 1;
bool CMChartPercent = false;
bool CMScaleY = false;
bool NestAll = false;
std::string CXTitle, CMTitleX;
}  // namespace ChartsModule

namespace Chart11 {
bool ChartPercent = false;
bool ChartCustomBar3D = false, ChartCustomBarChisel = false;
}  // namespace Chart11

namespace StatCalc1 {
double SumIndex = 0;
}
namespace Tables {
double TablesTotalCount = 0;
}

void StandInState::ResetProperties() {
  Chart11::ResetProperties();
  Chart11::ChartPercent = Chart11::ChartCustomBar3D = Chart11::ChartCustomBarChisel = false;
  ChartsModule::CreateChart = false;
  ChartsModule::ChartProc = 1;
  ChartsModule::CMChartPercent = ChartsModule::CMScaleY = ChartsModule::NestAll = false;
  ChartsModule::ResetGroupedBarData();
  ChartsModule::CXTitle.clear();
  ChartsModule::CMTitleX.clear();
  StatCalc1::SumIndex = 0;
  Tables::TablesTotalCount = 0;
  Appraisals::ResetProperties();
}
