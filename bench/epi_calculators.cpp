// The calculators from typed counts: 500,000 counts into cases built and installed as
// the current data set, and one run of each of the other calculators on full grids.
#include <benchmark/benchmark.h>

#include <string>
#include <tuple>
#include <vector>

#include "calculators/ChiSquareCalcs.h"
#include "calculators/CountsToCases.h"
#include "calculators/EpiCalcs.h"
#include "calculators/GridPasteRegroup.h"
#include "calculators/StandardiseCalc.h"
#include "mainwindow/controller/DataInstall.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"

namespace {

// Puts the shared modules back to their starting state, so that a benchmark does not depend on
// which ones ran before it. The separator is set last, after the resets, and matches the '.' that
// the benchmarks pass to the calculators.
void Fresh() {
  Stats1::ResetProperties();
  Tools1::ResetProperties();
  ResetAllModules();
  MainWindow::ResetProperties();
  MainWindow::Routines = {};
  DataPage::ResetProperties();
  Stats1::SetDecimalSep(".");
}

// 200 categories whose counts add up to 500,000, built and installed.
void BM_CountsIntoCases500000(benchmark::State& state) {
  Fresh();
  std::vector<calc::CategoryCount> rows(200);
  // The counts are text, as if typed: 200 rows of "2500" make the 500,000 cases.
  for (int k = 0; k < 200; ++k) rows[static_cast<std::size_t>(k)] = {"Category " + std::to_string(k + 1), "2500"};
  for (auto _ : state) {
    // Building and installing are timed together, and each pass installs its own freshly built
    // cases.
    calc::CasesFromCounts r = calc::CountsIntoCases(rows, "Group", "Groups by category", '.', Tools1::GridRowMax);
    DataInstall::Install(r.data);
    benchmark::DoNotOptimize(Stats1::Count1);
  }
}
// The fixed five iterations replace the library's own choice of how many passes to run.
BENCHMARK(BM_CountsIntoCases500000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IndependenceSixBySix(benchmark::State& state) {
  Fresh();
  // Default-initialised, not "{}": clang 14's front end crashes on a value-initialised
  // nested std::array of strings. The strings start empty either way.
  calc::IndependenceBlock g;
  // Index 0 is filled as well, so all 49 cells hold different numbers from 10 to 58; row 2, column
  // 3 gets 10 + 14 + 3 = 27.
  for (int i = 0; i <= 6; ++i)
    for (int j = 0; j <= 6; ++j) g[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = std::to_string(10 + i * 7 + j);
  for (auto _ : state) benchmark::DoNotOptimize(calc::ChiSquareIndependence(g, '.').report.size());
}
BENCHMARK(BM_IndependenceSixBySix)->Unit(benchmark::kMicrosecond);

void BM_TwoByTwoWithExactTests(benchmark::State& state) {
  Fresh();
  // The strings start empty, and only the four cells at indices 1 and 2 are filled, so the rest of
  // the block reaches the calculator blank.
  calc::IndependenceBlock g;
  // The first entry must spell out std::tuple: the list's element type is deduced from it alone,
  // and the bare braces after it are then converted to that type.
  for (const auto& [i, j, count] : {std::tuple{1, 1, "30"}, {1, 2, "20"}, {2, 1, "15"}, {2, 2, "25"}})
    g[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = count;
  for (auto _ : state) benchmark::DoNotOptimize(calc::ChiSquareIndependence(g, '.').report.size());
}
BENCHMARK(BM_TwoByTwoWithExactTests)->Unit(benchmark::kMicrosecond);

void BM_GoodnessOfFit200Rows(benchmark::State& state) {
  Fresh();
  // The third field cycles from 40 to 56 as k % 17 runs from 0 to 16, against a constant "47" in
  // the fourth.
  std::vector<calc::FitRow> rows(200);
  for (int k = 0; k < 200; ++k)
    rows[static_cast<std::size_t>(k)] = {true, std::to_string(k + 1), std::to_string(40 + k % 17), "47"};
  for (auto _ : state) benchmark::DoNotOptimize(calc::GoodnessOfFit(rows, '.').report.size());
}
BENCHMARK(BM_GoodnessOfFit200Rows)->Unit(benchmark::kMicrosecond);

void BM_DirectStandardisation200Groups(benchmark::State& state) {
  Fresh();
  // Only the name and the fourth field differ between groups; the latter climbs from 100 to 299.
  std::vector<calc::StandardGroup> rows(200);
  for (int k = 0; k < 200; ++k)
    rows[static_cast<std::size_t>(k)] = {true, "G" + std::to_string(k), "7000", std::to_string(100 + k), "1500000"};
  for (auto _ : state) benchmark::DoNotOptimize(calc::DirectStandardisation(rows, '.').report.size());
}
BENCHMARK(BM_DirectStandardisation200Groups)->Unit(benchmark::kMicrosecond);

void BM_RiskRateAndAccuracy(benchmark::State& state) {
  Fresh();
  calc::RiskBlock table;
  table[0] = {"Exposed", "50", "3252", ""};
  table[1] = {"Non-Exposed", "73", "3220", ""};
  // One pass runs four calculations, so the reported time is their sum, and a slowdown in one
  // shows only as a part of it.
  for (auto _ : state) {
    benchmark::DoNotOptimize(calc::RiskMeasures(calc::RiskKind::Relative, table, '.').report.size());
    benchmark::DoNotOptimize(calc::RiskMeasures(calc::RiskKind::OddsRatio, table, '.').report.size());
    benchmark::DoNotOptimize(calc::DiseaseRate(calc::RateKind::Incidence, "2000", "100000", '.').report.size());
    benchmark::DoNotOptimize(calc::DiagnosticAccuracy({"20", "5", "3", "25"}, '.').report.size());
  }
}
BENCHMARK(BM_RiskRateAndAccuracy)->Unit(benchmark::kMicrosecond);

// Fresh is not called here: the work takes just the text and the number 4. The text is one amount
// a line with a dollar sign and a CR LF ending, from "$0" to "$29563" (799 * 37).
void BM_RegroupPasteOf800Values(benchmark::State& state) {
  std::string text;
  for (int k = 0; k < 800; ++k) text += "$" + std::to_string(k * 37) + "\r\n";
  for (auto _ : state) benchmark::DoNotOptimize(calc::RegroupPaste(text, 4).size());
}
BENCHMARK(BM_RegroupPasteOf800Values)->Unit(benchmark::kMicrosecond);

}  // namespace
