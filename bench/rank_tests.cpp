// The rank test procedures on 500,000 cases, from the case pass to the report, the log
// entry and the grid rows: Mann-Whitney of one typed pair and of every pair of ten
// groups (one sort, then a linear walk per pair), Kruskal-Wallis of ten groups and the
// Wilcoxon signed-rank test. Beside them in the same run, the plain loop that sorts the
// same 500,000 values: what a rank test is measured against (CPU time of the whole
// process).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "ProcBenchSupport.h"
#include "charts/procedure/Chart11.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "procedures/NonparametricProcedures.h"

namespace {

using bench::RunRoutine;

void BM_MannWhitneyOnePair(benchmark::State& state) {
  bench::InstallCases();  // before the fields are typed: installing resets the window
  MainWindow::OpBox1.SetText("3");
  MainWindow::OpBox2.SetText("7");
  RunRoutine(state, Stats1::ExploreMWhitney, 1, 2, 17);
}
BENCHMARK(BM_MannWhitneyOnePair)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// 45 tests over one sort of the cases.
void BM_MannWhitneyAllPairsTenGroups(benchmark::State& state) {
  MainWindow::OpBox1.SetText("");
  MainWindow::OpBox2.SetText("");
  RunRoutine(state, Stats1::ExploreMWhitney, 1, 2, 17);
}
BENCHMARK(BM_MannWhitneyAllPairsTenGroups)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_KruskalWallisTenGroups(benchmark::State& state) {
  MainWindow::CheckBox1.SetValue(false);
  RunRoutine(state, Stats1::ProcKruskalWallis, 1, 2, 18);
}
BENCHMARK(BM_KruskalWallisTenGroups)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The values copied and sorted, as a rank test's one sort takes them.
void BM_LoopSortValues(benchmark::State& state) {
  bench::InstallCases();
  const double* y = Stats1::Array1.View(1).Numbers();
  std::vector<double> v;
  for (auto _ : state) {
    v.assign(y, y + bench::kCases);
    std::sort(v.begin(), v.end());
    benchmark::DoNotOptimize(v.data());
  }
}
BENCHMARK(BM_LoopSortValues)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_WilcoxonWithSummary(benchmark::State& state) {
  MainWindow::CheckBox1.SetValue(true);
  RunRoutine(state, Stats1::ProcWilcoxonSignedR, 1, 3, 20);
}
BENCHMARK(BM_WilcoxonWithSummary)->Unit(benchmark::kMillisecond);

}  // namespace
