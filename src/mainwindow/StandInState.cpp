#include "mainwindow/StandInState.h"

#include "stats/AppraisalProcedures.h"

namespace StatCalc1 {
double SumIndex = 0;
}

void StandInState::ResetProperties() {
  Chart11::ResetProperties();
  ChartsModule::ResetProperties();
  StatCalc1::SumIndex = 0;
  Appraisals::ResetProperties();
}
