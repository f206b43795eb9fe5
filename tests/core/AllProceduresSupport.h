#pragma once
// A clean Explore page with every procedure code installed, the result store and the
// chart builder's routines, for the tests that run all procedures and charts in turn.
#include "ProcTestSupport.h"
#include "calculators/StatCalc1.h"
#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartsModule.h"
#include "charts/builder/ChartsRun.h"
#include "mainwindow/controller/CoreRoutines.h"
#include "output/ExploreLayout.h"
#include "output/ExploreStore.h"
#include "procedures/AppraisalProcedures.h"
#include "procedures/ChartBuilderRuns.h"
#include "procedures/CorrelationProcedures.h"
#include "procedures/DiagnosticProcedures.h"
#include "procedures/MeanTestProcedures.h"
#include "procedures/Multivariate.h"
#include "procedures/NonparametricProcedures.h"
#include "procedures/XtabProc.h"

class AllProceduresFixture : public ProcFixture {
 protected:
  void SetUp() override {
    ProcFixture::SetUp();
    InstallCoreRoutines();
    Explore::ResetStores();
    ChartsModule::ResetProperties();
    ChartsModule::PreviewPicture = ChartsModule::WindowPicture = nullptr;
    ChartsModule::InstallRoutines();
    ChartsModule::InstallProcedureRuns();
    MainWindow::GraphCanvas3.SetBounds({0, 0, 509, 300});
  }
  void TearDown() override {
    ChartsModule::CreateChart = false;
    ChartsModule::Slots = {};
    StatCalc1::UninstallAll();
    Multivariate::ResetProperties();
    Stats1::SetDecimalSep(".");
    ProcFixture::TearDown();
  }
};
