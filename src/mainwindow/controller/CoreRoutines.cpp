/*
 * Wires the program's routines together in one call, handing over to the installers of the window,
 * the statistical procedures and the result store. It keeps no state and makes no decisions of its
 * own.
 */
#include "mainwindow/controller/CoreRoutines.h"

#include "mainwindow/controller/WindowLinks.h"
#include "output/ExploreStore.h"
#include "pages/CommandGuard.h"
#include "procedures/AppraisalProcedures.h"
#include "procedures/CorrelationProcedures.h"
#include "procedures/DescriptiveProcedures.h"
#include "procedures/DiagnosticProcedures.h"
#include "procedures/MeanTestProcedures.h"
#include "procedures/Multivariate.h"
#include "procedures/NonparametricProcedures.h"
#include "procedures/Procedures.h"
#include "procedures/XtabProc.h"

// Runs straight through without checking results; an exception from one installer would leave
// those after it uncalled.
void InstallCoreRoutines() {
  MainWindow::InstallHandlerGuard();
  MainWindow::InstallWindowLinks();
  InstallCrosstabProcedure();
  Stats1::InstallCorrelationProcedures();
  Stats1::InstallDescriptiveProcedures();
  Stats1::InstallMeanTestProcedures();
  Stats1::InstallDiagnosticProcedures();
  Appraisals::InstallProcedures();
  Stats1::InstallNonparametricProcedures();
  Multivariate::InstallProcedures();
  Stats1::RegisterProcedureResults();
  InstallResultStoreRoutines();
}
