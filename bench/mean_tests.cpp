// The mean comparison procedures on 500,000 cases, from the case pass to the report,
// the log entry and the grid rows: the t test of one typed pair and of every pair of
// ten groups, the one-way analysis of variance of ten groups with Levene's test, and
// the paired t test with and without its summary section.
#include <benchmark/benchmark.h>

#include "ProcBenchSupport.h"
#include "charts/procedure/Chart11.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "procedures/MeanTestProcedures.h"

namespace {

using bench::RunRoutine;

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
