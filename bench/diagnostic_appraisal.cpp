// The diagnostic accuracy procedure with 1,000 distinct test values and the appraisal
// ratio study, each on 500,000 cases, from the case pass to the report, the log entry,
// the grid rows and the ROC points.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ProcBenchSupport.h"
#include "StudyData.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/WindowLinks.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "pages/ExploreOptions.h"
#include "procedures/AppraisalProcedures.h"
#include "procedures/DiagnosticProcedures.h"
#include "ui/Services.h"

namespace {

void InstallStudy() {
  static bool done = false;
  if (done) return;
  done = true;
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  MainWindow::ResetProperties();
  MainWindow::InstallWindowLinks();
  Stats1::InstallDataSet(bench::MakeStudyTable(bench::kCases), bench::kCases, 4);
}

void BM_DiagnosticThousandCutPoints(benchmark::State& state) {
  MainWindow::CheckBox1.SetValue(false);
  bench::RunRoutine(state, Stats1::ProcDiagnostic, 1, 2, 12, InstallStudy);
}
BENCHMARK(BM_DiagnosticThousandCutPoints)->Unit(benchmark::kMillisecond);

void BM_AppraisalStudy(benchmark::State& state) {
  MainWindow::CheckBox1.SetValue(false);
  bench::RunRoutine(state, Appraisals::RunAppraisal, 3, 4, 14, InstallStudy);
}
BENCHMARK(BM_AppraisalStudy)->Unit(benchmark::kMillisecond);

}  // namespace
