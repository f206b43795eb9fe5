// The mean comparison procedures on 500,000 cases, from the case pass to the report,
// the log entry and the grid rows: the t test of one typed pair and of every pair of
// ten groups, the one-way analysis of variance of ten groups with Levene's test, and
// the paired t test with and without its summary section.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "charts/Chart11.h"
#include "mainwindow/MainWindowCore.h"
#include "mainwindow/WindowLinks.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "output/OutputLog.h"
#include "stats/MeanTestProcedures.h"
#include "ui/Services.h"

namespace {

constexpr std::int64_t kCases = 500000;

// Column 1: normal values; column 2: ten groups; column 3: the first column plus noise.
void InstallCases() {
  static bool done = false;
  if (done) return;
  done = true;
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  MainWindow::ResetProperties();
  MainWindow::InstallWindowLinks();
  std::mt19937_64 rng(20261217);
  std::normal_distribution<double> normal(50, 10), noise(1, 2);
  std::uniform_int_distribution<int> pick(1, 10);
  Stats1::DataTable t(15 + kCases, 3);
  t.Set(Stats1::kNameRow, 1, "score");
  t.Set(Stats1::kNameRow, 2, "group");
  t.Set(Stats1::kNameRow, 3, "retest");
  for (std::int64_t i = 0; i < kCases; ++i) {
    const double x = std::round(normal(rng) * 1000) / 1000;
    t.Set(16 + i, 1, Text::NumStr(x));
    t.Set(16 + i, 2, std::to_string(pick(rng)));
    t.Set(16 + i, 3, Text::NumStr(std::round((x + noise(rng)) * 1000) / 1000));
  }
  Stats1::InstallDataSet(std::move(t), kCases, 3);
}

// Runs the routine on (y, x); the output log and the grid start empty each time.
void RunRoutine(benchmark::State& state, void (*routine)(), double y, double x, double code) {
  InstallCases();
  Stats1::DCY = y;
  Stats1::DCX = x;
  Stats1::StatProc = code;
  for (auto _ : state) {
    routine();
    benchmark::DoNotOptimize(Stats1::Out1.size());
    state.PauseTiming();
    MainWindow::ExploreListbox.DeleteAllRows();
    Stats1::ResetOutputProperties();
    state.ResumeTiming();
  }
}

void BM_TTestOnePair(benchmark::State& state) {
  MainWindow::OpBox1.SetText("3");
  MainWindow::OpBox2.SetText("7");
  RunRoutine(state, Stats1::ExploreTTest, 1, 2, 4);
}
BENCHMARK(BM_TTestOnePair)->Unit(benchmark::kMillisecond);

// 45 tests: the groups are summed in one pass.
void BM_TTestAllPairsTenGroups(benchmark::State& state) {
  MainWindow::OpBox1.SetText("");
  MainWindow::OpBox2.SetText("");
  RunRoutine(state, Stats1::ExploreTTest, 1, 2, 4);
}
BENCHMARK(BM_TTestAllPairsTenGroups)->Unit(benchmark::kMillisecond);

void BM_AnovaTenGroupsWithLevene(benchmark::State& state) {
  MainWindow::CheckBox1.SetValue(true);
  MainWindow::CheckBox2.SetValue(true);
  RunRoutine(state, Stats1::ProcANOVA, 1, 2, 5);
}
BENCHMARK(BM_AnovaTenGroupsWithLevene)->Unit(benchmark::kMillisecond);

void BM_PairedT(benchmark::State& state) {
  MainWindow::CheckBox1.SetValue(false);
  Chart11::ExploreAll = false;
  RunRoutine(state, Stats1::ProcTTestPaired, 1, 3, 19);
}
BENCHMARK(BM_PairedT)->Unit(benchmark::kMillisecond);

// With the summary section: minimum, maximum and median of each column by selection.
void BM_PairedTWithSummary(benchmark::State& state) {
  MainWindow::CheckBox1.SetValue(true);
  RunRoutine(state, Stats1::ProcTTestPaired, 1, 3, 19);
}
BENCHMARK(BM_PairedTWithSummary)->Unit(benchmark::kMillisecond);

}  // namespace
