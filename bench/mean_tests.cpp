// The mean comparison procedures on 500,000 cases, from the case pass to the report,
// the log entry and the grid rows: the t test of one typed pair and of every pair of
// ten groups, the one-way analysis of variance of ten groups with Levene's test, and
// the paired t test with and without its summary section. Beside them in the same run,
// the plain loops that take the same sums by group over the same values, each case's
// group its code less one: what a grouped procedure is measured against (CPU time of the
// whole process). A loop leaves out a case whose value or code is missing (a blank or a
// text, NaN among the numbers), as the procedure's case pass does.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "ProcBenchSupport.h"
#include "charts/procedure/Chart11.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "procedures/MeanTestProcedures.h"

namespace {

using bench::RunRoutine;

void BM_TTestOnePair(benchmark::State& state) {
  bench::InstallCases();  // before the fields are typed: installing resets the window
  MainWindow::OpBox1.SetText("3");
  MainWindow::OpBox2.SetText("7");
  RunRoutine(state, Stats1::ExploreTTest, 1, 2, 4);
}
BENCHMARK(BM_TTestOnePair)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// 45 tests: the groups are summed in one pass.
void BM_TTestAllPairsTenGroups(benchmark::State& state) {
  MainWindow::OpBox1.SetText("");
  MainWindow::OpBox2.SetText("");
  RunRoutine(state, Stats1::ExploreTTest, 1, 2, 4);
}
BENCHMARK(BM_TTestAllPairsTenGroups)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_AnovaTenGroupsWithLevene(benchmark::State& state) {
  MainWindow::CheckBox1.SetValue(true);
  MainWindow::CheckBox2.SetValue(true);
  RunRoutine(state, Stats1::ProcANOVA, 1, 2, 5);
}
BENCHMARK(BM_AnovaTenGroupsWithLevene)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The sums of the t test's and the analysis of variance's group table: count and sum
// about the first value, then the squared and absolute deviations from the group means;
// with levene, the squared deviations of the absolute deviations from their means.
void SumsByGroup(benchmark::State& state, bool levene) {
  bench::InstallCases();
  const double* y = Stats1::Array1.View(1).Numbers();
  const double* x = Stats1::Array1.View(2).Numbers();
  constexpr std::size_t n = bench::kCases;
  for (auto _ : state) {
    std::array<double, 10> count{}, sum{}, ss{}, abs{}, absSS{};
    const double ref = y[0];
    for (std::size_t i = 0; i < n; ++i) {
      if (y[i] != y[i] || x[i] != x[i]) continue;
      const auto g = static_cast<std::size_t>(x[i]) - 1;
      count[g] += 1;
      sum[g] += y[i] - ref;
    }
    for (std::size_t g = 0; g < 10; ++g) sum[g] /= count[g];
    for (std::size_t i = 0; i < n; ++i) {
      if (y[i] != y[i] || x[i] != x[i]) continue;
      const auto g = static_cast<std::size_t>(x[i]) - 1;
      const double dev = (y[i] - ref) - sum[g];
      ss[g] += dev * dev;
      abs[g] += std::fabs(dev);
    }
    if (levene) {
      for (std::size_t g = 0; g < 10; ++g) abs[g] /= count[g];
      for (std::size_t i = 0; i < n; ++i) {
        if (y[i] != y[i] || x[i] != x[i]) continue;
        const auto g = static_cast<std::size_t>(x[i]) - 1;
        const double e = std::fabs((y[i] - ref) - sum[g]) - abs[g];
        absSS[g] += e * e;
      }
    }
    benchmark::DoNotOptimize(ss);
    benchmark::DoNotOptimize(absSS);
  }
}
void BM_LoopSumsByGroup(benchmark::State& state) { SumsByGroup(state, false); }
BENCHMARK(BM_LoopSumsByGroup)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
void BM_LoopSumsByGroupWithLevene(benchmark::State& state) { SumsByGroup(state, true); }
BENCHMARK(BM_LoopSumsByGroupWithLevene)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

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
