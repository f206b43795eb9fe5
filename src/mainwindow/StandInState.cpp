#include "mainwindow/StandInState.h"

namespace ChartsModule {
bool CreateChart = false;
double ChartProc = 1;
bool CMChartPercent = false;
bool CMScaleY = false;
bool NestAll = false;
double DCY1 = 0;
std::string CXTitle, CMTitle, CMTitle1, CMTitleX;
Stats1::Array2<Stats1::Variant> CMArray;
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
  ChartsModule::DCY1 = 0;
  ChartsModule::CXTitle.clear();
  ChartsModule::CMTitle.clear();
  ChartsModule::CMTitle1.clear();
  ChartsModule::CMTitleX.clear();
  ChartsModule::CMArray = {};
  StatCalc1::SumIndex = 0;
  Tables::TablesTotalCount = 0;
}
