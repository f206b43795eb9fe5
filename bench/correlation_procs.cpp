// The correlation procedures on 500,000 cases: a Pearson pair with its report and
// chart data, the coefficients of a 10-variable matrix alone and the whole matrix run
// (every pair's grid row; a row gathers its points again when chosen), Spearman of one pair, and the
// point-biserial correlation of one typed pair of groups and over every pair of 10. Beside
// the point-biserial runs, the plain loops that do their work over the same values: each
// case's value bucketed by its group's code, and each group compared sorted (its median,
// and its sums taken in that order); what the procedure is measured against (CPU time of
// the whole process). With QUILMET_FIRST_RUN set, the point-biserial runs and their
// loops run once, so that a fresh process gives each one's first run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "FirstRun.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/WindowLinks.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/ExploreStore.h"
#include "output/OutputLog.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "procedures/CorrelationProcedures.h"
#include "procedures/Dispatch.h"
#include "stats/Correlation.h"

namespace {

constexpr std::int64_t kCases = 500000;
constexpr int kVars = 10;

// Ten correlated measurements with two decimals (columns 1-10) and a group code 1-10
// (column 11).
void InstallData() {
  static bool installed = false;
  Stats1::ResetOutputProperties();
  Tools1::ResetProperties();
  MainWindow::ResetProperties();
  MainWindow::InstallWindowLinks();
  Stats1::InstallCorrelationProcedures();
  if (installed) return;
  installed = true;
  std::mt19937_64 rng(20261216);
  std::normal_distribution<double> z(0, 1);
  std::uniform_int_distribution<int> g(1, 10);
  Stats1::DataTable t(15 + kCases, kVars + 1);
  for (int c = 1; c <= kVars + 1; ++c) t.Set(Stats1::kNameRow, c, c <= kVars ? "v" + std::to_string(c) : "group");
  char buf[32];
  for (std::int64_t i = 0; i < kCases; ++i) {
    const double common = z(rng);
    for (int c = 1; c <= kVars; ++c) {
      std::snprintf(buf, sizeof buf, "%.2f", 50 + 10 * (0.5 * common + z(rng)));
      t.AppendCase(c, buf);
    }
    t.AppendCase(kVars + 1, std::to_string(g(rng)));
  }
  t.FinishAppend();
  Stats1::InstallDataSet(std::move(t), kCases, kVars + 1);
}

void ClearOutputs() {
  Stats1::ResetOutputProperties();
  MainWindow::LogList.DeleteAllRows();
  MainWindow::ExploreListbox.DeleteAllRows();
  MainWindow::ExploreListbox.AddRow("Variables");
  Explore::ExploreXY.Clear();
  Chart11::XYPoints.reset();
}

// One pair with its report, grid row and chart data.
void Pair(benchmark::State& state, void (*routine)()) {
  InstallData();
  for (auto _ : state) {
    state.PauseTiming();
    ClearOutputs();
    state.ResumeTiming();
    Stats1::DCY = 1;
    Stats1::DCX = 2;
    routine();
    benchmark::DoNotOptimize(Stats1::Out1.size());
  }
}
void BM_PearsonPair(benchmark::State& state) { Pair(state, Stats1::ProcCorrelationMatrix); }
void BM_SpearmanPair(benchmark::State& state) { Pair(state, Stats1::ProcSpearman); }
BENCHMARK(BM_PearsonPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpearmanPair)->Unit(benchmark::kMillisecond);

// The coefficient, count and p of each of the 45 pairs, from the usable values.
void BM_MatrixCoefficients(benchmark::State& state) {
  InstallData();
  std::vector<std::vector<double>> cols(kVars);
  for (int c = 0; c < kVars; ++c) {
    const auto v = Stats1::Array1.View(c + 1);
    for (std::int64_t i = 0; i < kCases; ++i) cols[static_cast<std::size_t>(c)].push_back(v.Num(static_cast<std::size_t>(i)));
  }
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kVars; ++i)
      for (int j = i + 1; j < kVars; ++j) {
        const stats::CorrelationTest t = stats::Pearson(cols[static_cast<std::size_t>(i)], cols[static_cast<std::size_t>(j)]);
        sum += t.r + t.n + t.p;
      }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_MatrixCoefficients)->Unit(benchmark::kMillisecond);

// The whole matrix run from the dispatcher: 55 calls (45 pairs and 10 diagonal cells),
// each pair's grid row (no copy of its points), and the matrix report.
void BM_MatrixRun(benchmark::State& state) {
  InstallData();
  for (auto _ : state) {
    state.PauseTiming();
    ClearOutputs();
    MainWindow::DVList.DeleteAllRows();
    for (int c = 1; c <= kVars; ++c) MainWindow::DVList.AddRow({"v" + std::to_string(c), std::to_string(c)});
    Stats1::DVListCount = kVars;
    Stats1::StatProc = 6;
    Stats1::ExploreCorrelation = true;
    state.ResumeTiming();
    Stats1::RunProc();
    benchmark::DoNotOptimize(Stats1::Out1.size());
  }
  state.counters["rows"] = MainWindow::ExploreListbox.ListCount();
}
BENCHMARK(BM_MatrixRun)->Unit(benchmark::kMillisecond);

void Biserial(benchmark::State& state, const std::string& g1, const std::string& g2) {
  InstallData();
  MainWindow::CheckBox1.SetValue(true);
  MainWindow::CheckBox2.SetValue(true);
  for (auto _ : state) {
    state.PauseTiming();
    ClearOutputs();
    MainWindow::OpBox1.SetText(g1);
    MainWindow::OpBox2.SetText(g2);
    state.ResumeTiming();
    Stats1::DCY = 1;
    Stats1::DCX = kVars + 1;
    Stats1::ExplorePBiserial();
    benchmark::DoNotOptimize(Stats1::Out1.size());
  }
  state.counters["rows"] = MainWindow::ExploreListbox.ListCount();
}
void BM_BiserialPair(benchmark::State& state) { Biserial(state, "3", "7"); }
void BM_BiserialAllPairsOf10(benchmark::State& state) { Biserial(state, "", ""); }
BENCHMARK(BM_BiserialPair)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Apply(bench::FirstRun);
BENCHMARK(BM_BiserialAllPairsOf10)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Apply(bench::FirstRun);

// The values of column 1 bucketed by the code of column 11 (1 to 10), then each group of
// `compared` summed as a point-biserial group is: its mean about the first value and about
// its own (a pass and a correction pass each), its squared deviations, its median by a
// selection and the deviations from it.
void LoopSelectAndSumGroups(benchmark::State& state, std::vector<int> compared) {
  InstallData();
  const double* y = Stats1::Array1.View(1).Numbers();
  const double* x = Stats1::Array1.View(kVars + 1).Numbers();
  constexpr std::size_t n = kCases;
  std::vector<double> buckets(n);
  auto meanAbout = [](std::span<const double> v, double ref) {
    double sum = 0, rest = 0;
    for (const double a : v) sum += a - ref;
    const double first = sum / static_cast<double>(v.size());
    for (const double a : v) rest += (a - ref) - first;
    return first + rest / static_cast<double>(v.size());
  };
  for (auto _ : state) {
    std::array<std::size_t, 11> start{};
    for (std::size_t i = 0; i < n; ++i) ++start[static_cast<std::size_t>(x[i])];
    for (std::size_t g = 1; g <= 10; ++g) start[g] += start[g - 1];
    std::array<std::size_t, 11> next = start;
    for (std::size_t i = 0; i < n; ++i) buckets[next[static_cast<std::size_t>(x[i]) - 1]++] = y[i];
    const double ref = y[0];
    double figures = 0;
    for (const int code : compared) {
      const std::span<double> v(buckets.data() + start[code - 1], start[code] - start[code - 1]);
      const double centred = meanAbout(v, ref), mean = v[0] + meanAbout(v, v[0]);
      double ss = 0, abs = 0, absSS = 0;
      for (const double a : v) ss += ((a - ref) - centred) * ((a - ref) - centred);
      const auto m = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
      std::nth_element(v.begin(), m, v.end());
      const double high = *m, low = v.size() % 2 ? high : *std::max_element(v.begin(), m);
      const double median = low + (high - low) / 2;
      for (const double a : v) abs += std::fabs(a - median);
      const double md = abs / static_cast<double>(v.size());
      for (const double a : v) absSS += (std::fabs(a - median) - md) * (std::fabs(a - median) - md);
      figures += mean + ss + absSS;
    }
    benchmark::DoNotOptimize(figures);
  }
}
void BM_LoopSelectAndSumPair(benchmark::State& state) { LoopSelectAndSumGroups(state, {3, 7}); }
void BM_LoopSelectAndSumAllOf10(benchmark::State& state) { LoopSelectAndSumGroups(state, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}); }
BENCHMARK(BM_LoopSelectAndSumPair)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Apply(bench::FirstRun);
BENCHMARK(BM_LoopSelectAndSumAllOf10)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Apply(bench::FirstRun);

}  // namespace
