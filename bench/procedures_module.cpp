// The procedure routines on 500,000 cases, from the case pass to the report, the grid
// rows and the chart data; the means by group run as the Run command runs it, beside the
// plain loop that takes the same sums by group over the same values (CPU time of the
// whole process). With QUILMET_FIRST_RUN set, the means by group and the loop beside them
// run once, so that a fresh process gives each one's first run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "FirstRun.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/WindowLinks.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "procedures/DescriptiveProcedures.h"
#include "procedures/Dispatch.h"
#include "procedures/XtabProc.h"
#include "ui/Services.h"

namespace {

constexpr std::int64_t kCases = 500000;

// Column 1: normal values; column 2: ten categories; column 3: distinct values; column 4:
// five regions; column 5: case weights of two decimals from 0.5 to 2.5.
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
  std::mt19937_64 more(20261219);
  std::uniform_int_distribution<int> region(1, 5), weight(50, 250);
  Stats1::DataTable t(15 + kCases, 5);
  t.Set(Stats1::kNameRow, 1, "normal");
  t.Set(Stats1::kNameRow, 2, "category");
  t.Set(Stats1::kNameRow, 3, "distinct");
  t.Set(Stats1::kNameRow, 4, "region");
  t.Set(Stats1::kNameRow, 5, "weight");
  for (std::int64_t i = 0; i < kCases; ++i) {
    t.Set(16 + i, 1, Text::NumStr(std::round(normal(rng) * 1000) / 1000));
    t.Set(16 + i, 2, std::to_string(pick(rng)));
    t.Set(16 + i, 3, std::to_string(i * 7 + 3));
    t.Set(16 + i, 4, std::to_string(region(more)));
    t.Set(16 + i, 5, Text::NumStr(weight(more) / 100.0));
  }
  Stats1::InstallDataSet(std::move(t), kCases, 5);
  Chart11::ExploreAll = true;  // each run starts the grid afresh
}

void Prepare(double column, double code) {
  InstallCases();
  Stats1::DCY = column;
  Stats1::StatProc = code;
}

// Runs the procedure on the column (by the second column, weighted by the third, where
// given); the output log and the grid start empty each time.
void RunRoutine(benchmark::State& state, void (*routine)(), double column, double code, double by = 0,
                double weight = 0) {
  Prepare(column, code);
  Stats1::DCX = by;
  Stats1::DCW = weight;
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
BENCHMARK(BM_ProcFreqTenCategories)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_ProcFreqDistinctValues(benchmark::State& state) { RunRoutine(state, Stats1::ProcFreq, 3, 1); }
BENCHMARK(BM_ProcFreqDistinctValues)->Unit(benchmark::kMillisecond);

void BM_ProcFreqTenCategoriesWeighted(benchmark::State& state) { RunRoutine(state, Stats1::ProcFreq, 2, 1, 0, 5); }
BENCHMARK(BM_ProcFreqTenCategoriesWeighted)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The crosstab of the five regions by the ten categories.
void BM_ProcXtabFiveByTen(benchmark::State& state) { RunRoutine(state, Stats1::ProcXtab, 4, 3, 2); }
BENCHMARK(BM_ProcXtabFiveByTen)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The counts by a plain loop: each case's slot its code less one; by category, by
// category with the case's weight, and by region and category. A loop leaves out a case
// whose code is missing (a blank or a text, NaN among the numbers) or whose weight is not
// above 0, as the procedure's case pass does.
void LoopCount(benchmark::State& state, bool weighted, bool pairs) {
  InstallCases();
  const double* x = Stats1::Array1.View(2).Numbers();
  const double* r = Stats1::Array1.View(4).Numbers();
  const double* w = Stats1::Array1.View(5).Numbers();
  constexpr std::size_t n = kCases;
  for (auto _ : state) {
    std::array<double, 50> count{};
    if (pairs) {
      for (std::size_t i = 0; i < n; ++i)
        if (r[i] == r[i] && x[i] == x[i])
          count[(static_cast<std::size_t>(r[i]) - 1) * 10 + static_cast<std::size_t>(x[i]) - 1] += 1;
    } else if (weighted) {
      for (std::size_t i = 0; i < n; ++i)
        if (x[i] == x[i] && w[i] > 0) count[static_cast<std::size_t>(x[i]) - 1] += w[i];
    } else {
      for (std::size_t i = 0; i < n; ++i)
        if (x[i] == x[i]) count[static_cast<std::size_t>(x[i]) - 1] += 1;
    }
    benchmark::DoNotOptimize(count);
  }
}
void BM_LoopCountByCode(benchmark::State& state) { LoopCount(state, false, false); }
void BM_LoopCountByCodeWeighted(benchmark::State& state) { LoopCount(state, true, false); }
void BM_LoopCountByCodePair(benchmark::State& state) { LoopCount(state, false, true); }
BENCHMARK(BM_LoopCountByCode)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LoopCountByCodeWeighted)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LoopCountByCodePair)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Means of column 1 by the ten categories of column 2: a call per category and the
// closing call with the table, from the Run command.
void BM_MeansByGroupTenCategories(benchmark::State& state) {
  Prepare(1, 13);
  Stats1::InstallDescriptiveProcedures();
  for (auto _ : state) {
    state.PauseTiming();
    MainWindow::ExploreListbox.DeleteAllRows();
    Stats1::ResetOutputProperties();
    MainWindow::DVList.DeleteAllRows();
    MainWindow::IVList.DeleteAllRows();
    MainWindow::DVList.AddRow({"normal", "1"});
    MainWindow::IVList.AddRow({"category", "2"});
    Stats1::DVListCount = Stats1::IVListCount = 1;
    Stats1::StatProc = 13;
    state.ResumeTiming();
    Stats1::RunProc();
    benchmark::DoNotOptimize(Stats1::Out1.size());
  }
}
BENCHMARK(BM_MeansByGroupTenCategories)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Apply(bench::FirstRun);

// The sums of the means by group by a plain loop, for each category and for all cases:
// count, sum, sum of squares, least and greatest value, then the second, third and
// fourth powers of the deviations from the mean; a case whose value or category is
// missing (NaN among the numbers) left out, as the procedure's case pass does.
void BM_LoopMomentsByGroup(benchmark::State& state) {
  InstallCases();
  const double* y = Stats1::Array1.View(1).Numbers();
  const double* x = Stats1::Array1.View(2).Numbers();
  constexpr std::size_t n = kCases;
  for (auto _ : state) {
    // Slot 10 holds every case.
    std::array<double, 11> count{}, sum{}, sumSq{}, lo, hi, s2{}, s3{}, s4{};
    lo.fill(INFINITY);
    hi.fill(-INFINITY);
    auto add = [&](std::size_t g, double v) {
      count[g] += 1;
      sum[g] += v;
      sumSq[g] += v * v;
      lo[g] = std::min(lo[g], v);
      hi[g] = std::max(hi[g], v);
    };
    for (std::size_t i = 0; i < n; ++i) {
      if (y[i] != y[i] || x[i] != x[i]) continue;
      add(static_cast<std::size_t>(x[i]) - 1, y[i]);
      add(10, y[i]);
    }
    for (std::size_t g = 0; g <= 10; ++g) sum[g] /= count[g];
    auto powers = [&](std::size_t g, double v) {
      const double d = v - sum[g], d2 = d * d;
      s2[g] += d2;
      s3[g] += d2 * d;
      s4[g] += d2 * d2;
    };
    for (std::size_t i = 0; i < n; ++i) {
      if (y[i] != y[i] || x[i] != x[i]) continue;
      powers(static_cast<std::size_t>(x[i]) - 1, y[i]);
      powers(10, y[i]);
    }
    benchmark::DoNotOptimize(s4);
    benchmark::DoNotOptimize(lo);
    benchmark::DoNotOptimize(hi);
  }
}
BENCHMARK(BM_LoopMomentsByGroup)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Apply(bench::FirstRun);

}  // namespace

