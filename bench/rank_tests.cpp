// The rank test procedures on 500,000 cases, from the case pass to the report, the log
// entry and the grid rows: Mann-Whitney of one typed pair and of every pair of ten
// groups (one sort, then a linear walk per pair), Kruskal-Wallis of ten groups and the
// Wilcoxon signed-rank test.
#include <benchmark/benchmark.h>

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
BENCHMARK(BM_MannWhitneyOnePair)->Unit(benchmark::kMillisecond);

// 45 tests over one sort of the cases.
void BM_MannWhitneyAllPairsTenGroups(benchmark::State& state) {
  MainWindow::OpBox1.SetText("");
  MainWindow::OpBox2.SetText("");
  RunRoutine(state, Stats1::ExploreMWhitney, 1, 2, 17);
}
BENCHMARK(BM_MannWhitneyAllPairsTenGroups)->Unit(benchmark::kMillisecond);

void BM_KruskalWallisTenGroups(benchmark::State& state) {
  MainWindow::CheckBox1.SetValue(false);
  RunRoutine(state, Stats1::ProcKruskalWallis, 1, 2, 18);
}
BENCHMARK(BM_KruskalWallisTenGroups)->Unit(benchmark::kMillisecond);

void BM_WilcoxonWithSummary(benchmark::State& state) {
  MainWindow::CheckBox1.SetValue(true);
  RunRoutine(state, Stats1::ProcWilcoxonSignedR, 1, 3, 20);
}
BENCHMARK(BM_WilcoxonWithSummary)->Unit(benchmark::kMillisecond);

}  // namespace
