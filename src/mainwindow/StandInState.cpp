/*
 * Puts the state shared with the main window back to its start values, module by module.
 */
#include "mainwindow/StandInState.h"

#include "stats/AppraisalProcedures.h"

void StandInState::ResetProperties() {
  Chart11::ResetProperties();
  ChartsModule::ResetProperties();
  Charts::ResetProperties();
  StatCalc1::ResetProperties();
  MgtSciTools::ResetProperties();
  Appraisals::ResetProperties();
}
