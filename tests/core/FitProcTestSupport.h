#pragma once
// A fixture for the procedures that fit or correlate (least squares, Pearson, the
// point-biserial, the descriptives): their routines installed, the result stores empty and
// the options strip at its defaults (no saved columns, four decimals).
#include "ProcTestSupport.h"
#include "output/ExploreStore.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "procedures/CorrelationProcedures.h"
#include "procedures/MeanTestProcedures.h"
#include "procedures/Multivariate.h"

class FitProcFixture : public ProcFixture {
 protected:
  void SetUp() override {
    ProcFixture::SetUp();
    Multivariate::ResetProperties();
    Multivariate::InstallProcedures();
    Stats1::InstallCorrelationProcedures();
    Stats1::InstallMeanTestProcedures();
    InstallResultStoreRoutines();
    Explore::ResetStores();
    MainWindow::CheckBox1.SetValue(false);
    MainWindow::CheckBox2.SetValue(false);
    MainWindow::CheckBox3.SetValue(false);
    MainWindow::ComboBox1.SetText("4");
  }
  void TearDown() override {
    Multivariate::ResetProperties();
    ProcFixture::TearDown();
  }
};
