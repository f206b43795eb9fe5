// The diagnostic accuracy procedure with 1,000 distinct test values and the appraisal
// ratio study, each on 500,000 cases, from the case pass to the report, the log entry,
// the grid rows and the ROC points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "ProcBenchSupport.h"
#include "mainwindow/MainWindowCore.h"
#include "mainwindow/WindowLinks.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "pages/ExploreOptions.h"
#include "procedures/AppraisalProcedures.h"
#include "procedures/DiagnosticProcedures.h"
#include "ui/Services.h"

namespace {

// Column 1: a test score of 1 to 1,000; column 2: the disease, more likely at high scores;
// column 3: the appraised value; column 4: the sale price.
void InstallStudy() {
  static bool done = false;
  if (done) return;
  done = true;
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  MainWindow::ResetProperties();
  MainWindow::InstallWindowLinks();
  std::mt19937_64 rng(20261217);
  std::uniform_int_distribution<int> score(1, 1000);
  std::uniform_real_distribution<double> unit(0, 1);
  std::lognormal_distribution<double> price(12, 0.5);
  std::normal_distribution<double> level(0.95, 0.1);
  Stats1::DataTable t(15 + bench::kCases, 4);
  t.Set(Stats1::kNameRow, 1, "score");
  t.Set(Stats1::kNameRow, 2, "disease");
  t.Set(Stats1::kNameRow, 3, "appraised");
  t.Set(Stats1::kNameRow, 4, "price");
  for (std::int64_t i = 0; i < bench::kCases; ++i) {
    const int s = score(rng);
    t.Set(16 + i, 1, std::to_string(s));
    t.Set(16 + i, 2, unit(rng) < s / 1000.0 ? "1" : "0");
    const double p = std::round(price(rng));
    t.Set(16 + i, 3, Text::NumStr(std::round(p * level(rng))));
    t.Set(16 + i, 4, Text::NumStr(p));
  }
  Stats1::InstallDataSet(std::move(t), bench::kCases, 4);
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
