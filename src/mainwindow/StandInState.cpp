#include "mainwindow/StandInState.h"

namespace Chart11 {
bool ExploreAll = false;
}
namespace ChartsModule {
bool CreateChart = false;
double ChartProc = 1;
}  // namespace ChartsModule
namespace StatCalc1 {
double SumIndex = 0;
}
namespace Tables {
double TablesTotalCount = 0;
}

void StandInState::ResetProperties() {
  Chart11::ExploreAll = false;
  ChartsModule::CreateChart = false;
  ChartsModule::ChartProc = 1;
  StatCalc1::SumIndex = 0;
  Tables::TablesTotalCount = 0;
}
