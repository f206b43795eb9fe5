// The procedure routines on 500,000 cases, from the case pass to the report, the grid
// rows and the chart data.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/WindowLinks.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "procedures/DescriptiveProcedures.h"
#include "ui/Services.h"

namespace {

constexpr std::int64_t kCases = 500000;

// Column 1: normal values; column 2: ten categories; column 3: distinct values.
void InstallCases() {
  static bool done = false;
  if (done) return;
  done = true;
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  MainWindow::ResetProperties();
  MainWindow::InstallWindowLinks();
  std::mt19937_64 rng(20261216);
  std::normal_distribution<double> normal(50, 10);
  std::uniform_int_distribution<int> pick(1, 10);
  Stats1::DataTable t(15 + kCases, 3);
  t.Set(Stats1::kNameRow, 1, "normal");
  t.Set(Stats1::kNameRow, 2, "category");
  t.Set(Stats1::kNameRow, 3, "distinct");
  for (std::int64_t i = 0; i < kCases; ++i) {
    t.Set(16 + i, 1, Text::NumStr(std::round(normal(rng) * 1000) / 1000));
    t.Set(16 + i, 2, std::to_string(pick(rng)));
    t.Set(16 + i, 3, std::to_string(i * 7 + 3));
  }
  Stats1::InstallDataSet(std::move(t), kCases, 3);
  Chart11::ExploreAll = true;  // each run starts the grid afresh
}

void Prepare(double column, double code) {
  InstallCases();
  Stats1::DCY = column;
  Stats1::StatProc = code;
}

// Runs the procedure on the column; the output log and the grid start empty each time.
void RunRoutine(benchmark::State& state, void (*routine)(), double column, double code) {
  Prepare(column, code);
  for (auto _ : state) {
    routine();
    benchmark::DoNotOptimize(Stats1::Out1.size());
    state.PauseTiming();
    MainWindow::ExploreListbox.DeleteAllRows();
    Stats1::ResetOutputProperties();
    state.ResumeTiming();
  }
}

void BM_ProcDescriptiveOneVariable(benchmark::State& state) { RunRoutine(state, Stats1::ProcDescriptive, 1, 2); }
BENCHMARK(BM_ProcDescriptiveOneVariable)->Unit(benchmark::kMillisecond);

void BM_ProcFreqTenCategories(benchmark::State& state) { RunRoutine(state, Stats1::ProcFreq, 2, 1); }
BENCHMARK(BM_ProcFreqTenCategories)->Unit(benchmark::kMillisecond);

void BM_ProcFreqDistinctValues(benchmark::State& state) { RunRoutine(state, Stats1::ProcFreq, 3, 1); }
BENCHMARK(BM_ProcFreqDistinctValues)->Unit(benchmark::kMillisecond);

}  // namespace

