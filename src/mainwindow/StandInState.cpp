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

namespace StatCalc1 {
double SumIndex = 0;
}
namespace Tables {
double TablesTotalCount = 0;
}

void StandInState::ResetProperties() {
  Chart11::ResetProperties();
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
