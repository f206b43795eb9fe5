// The regression procedures on 500,000 cases: least squares with 9 predictors and its
// report, the extended-precision pass, logistic regression with 5 predictors, and a saved
// column of 500,000 values. With QUILMET_FIRST_RUN set, logistic regression and the plain
// loop beside it run once, so that a fresh process gives each one's first run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FirstRun.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/WindowLinks.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "procedures/Multivariate.h"
#include "stats/Regression.h"
#include "ui/Services.h"

namespace {

constexpr std::int64_t kCases = 500000;
constexpr int kPredictors = 9;

// Column 1: y = a linear model of columns 3..11 plus noise; column 2: a 0/1 outcome of a
// logistic model of columns 3..7; columns 3..11: predictors with three decimals.
void InstallCases() {
  static bool done = false;
  if (done) return;
  done = true;
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  MainWindow::ResetProperties();
  MainWindow::InstallWindowLinks();
  std::mt19937_64 rng(20261216);
  std::normal_distribution<double> normal(0, 1);
  std::uniform_real_distribution<double> unit(0, 1);
  Stats1::DataTable t(15 + kCases, 2 + kPredictors);
  t.Set(Stats1::kNameRow, 1, "y");
  t.Set(Stats1::kNameRow, 2, "event");
  for (int j = 0; j < kPredictors; ++j) t.Set(Stats1::kNameRow, 3 + j, "x" + std::to_string(j + 1));
  for (std::int64_t i = 0; i < kCases; ++i) {
    double y = 5, z = -0.5;
    for (int j = 0; j < kPredictors; ++j) {
      const double x = std::round((10 + 3 * normal(rng)) * 1000) / 1000;
      t.Set(16 + i, 3 + j, Text::NumStr(x));
      y += (j + 1) * 0.5 * x;
      if (j < 5) z += 0.1 * (x - 10);
    }
    t.Set(16 + i, 1, Text::NumStr(std::round((y + 2 * normal(rng)) * 1000) / 1000));
    t.Set(16 + i, 2, unit(rng) < 1 / (1 + std::exp(-z)) ? "1" : "0");
  }
  Stats1::InstallDataSet(std::move(t), kCases, 2 + kPredictors);
}

void SetPredictors(int count) {
  MainWindow::IVList.DeleteAllRows();
  for (int j = 0; j < count; ++j)
    MainWindow::IVList.AddRow({"x" + std::to_string(j + 1), std::to_string(3 + j)});
  Stats1::IVListCount = count;
}

void Reset() {
  MainWindow::ExploreListbox.DeleteAllRows();
  Stats1::ResetOutputProperties();
}

void Run(benchmark::State& state, void (*routine)(), double dependent, double code, int predictors) {
  InstallCases();
  SetPredictors(predictors);
  Stats1::DCY = dependent;
  Stats1::StatProc = code;
  MainWindow::CheckBox1.SetValue(false);
  MainWindow::CheckBox2.SetValue(false);
  MainWindow::OpBox1.SetText(".50");
  for (auto _ : state) {
    routine();
    benchmark::DoNotOptimize(Stats1::Out1.size());
    state.PauseTiming();
    Reset();
    state.ResumeTiming();
  }
}

// Least squares with 9 predictors: case pass, summary table, fit, report, histogram.
void BM_LeastSquaresNinePredictors(benchmark::State& state) { Run(state, Multivariate::OLS, 1, 7, kPredictors); }
BENCHMARK(BM_LeastSquaresNinePredictors)->Unit(benchmark::kMillisecond);

// Logistic regression with 5 predictors; its CPU time is that of every thread, as the case
// matrix is gathered on several.
void BM_LogisticFivePredictors(benchmark::State& state) { Run(state, Multivariate::Logistic, 2, 8, 5); }
BENCHMARK(BM_LogisticFivePredictors)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Apply(bench::FirstRun);

// A plain Newton-Raphson loop over the same cases beside it: the outcome and the five
// predictors read once into columns, untimed; each of six steps one pass forming the
// weighted cross-products and the score with one exp a case, solved by Cholesky.
void BM_LoopNewtonFivePredictors(benchmark::State& state) {
  InstallCases();
  constexpr int p = 6;
  const std::size_t n = kCases;
  std::vector<double> y(n), x(n * (p - 1));
  for (std::size_t i = 0; i < n; ++i) {
    y[i] = Stats1::Array1.Num(16 + i, 2);
    for (int j = 1; j < p; ++j) x[i * (p - 1) + j - 1] = Stats1::Array1.Num(16 + i, 2 + j);
  }
  for (auto _ : state) {
    double b[p] = {};
    for (int it = 0; it < 6; ++it) {
      double a[p][p] = {}, g[p] = {}, row[p];
      for (std::size_t i = 0; i < n; ++i) {
        row[0] = 1;
        double z = b[0];
        for (int j = 1; j < p; ++j) z += b[j] * (row[j] = x[i * (p - 1) + j - 1]);
        const double e = std::exp(-z), pr = 1 / (1 + e), w = pr * (1 - pr), r = y[i] - pr;
        for (int j = 0; j < p; ++j) {
          g[j] += r * row[j];
          for (int l = j; l < p; ++l) a[j][l] += w * row[j] * row[l];
        }
      }
      for (int j = 0; j < p; ++j) {  // Cholesky a = R'R in the upper triangle, then R'R s = g
        for (int k = 0; k < j; ++k)
          for (int l = j; l < p; ++l) a[j][l] -= a[k][j] * a[k][l];
        const double d = std::sqrt(a[j][j]);
        for (int l = j; l < p; ++l) a[j][l] /= d;
      }
      for (int j = 0; j < p; ++j) {
        for (int k = 0; k < j; ++k) g[j] -= a[k][j] * g[k];
        g[j] /= a[j][j];
      }
      for (int j = p; j-- > 0;) {
        for (int k = j + 1; k < p; ++k) g[j] -= a[j][k] * g[k];
        g[j] /= a[j][j];
        b[j] += g[j];
      }
    }
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_LoopNewtonFivePredictors)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Apply(bench::FirstRun);

// The fit alone, in double and in the extended-precision pass.
void Fit(benchmark::State& state, bool extended) {
  InstallCases();
  std::vector<std::vector<double>> cols(kPredictors + 1);
  for (int j = 0; j <= kPredictors; ++j)
    for (std::int64_t i = 0; i < kCases; ++i) cols[j].push_back(Stats1::Array1.Num(16 + i, j == 0 ? 1 : 2 + j));
  stats::RegressionDesign d;
  d.y = cols[0];
  for (int j = 1; j <= kPredictors; ++j) d.x.emplace_back(cols[j]);
  for (auto _ : state) benchmark::DoNotOptimize(stats::FitLeastSquares(d, extended).coef.data());
}
void BM_FitNinePredictorsDouble(benchmark::State& state) { Fit(state, false); }
BENCHMARK(BM_FitNinePredictorsDouble)->Unit(benchmark::kMillisecond);
void BM_FitNinePredictorsExtended(benchmark::State& state) { Fit(state, true); }
BENCHMARK(BM_FitNinePredictorsExtended)->Unit(benchmark::kMillisecond);

// A saved predicted column of 500,000 values (one predictor), against the run without it.
void SavedColumn(benchmark::State& state, bool save) {
  InstallCases();
  SetPredictors(1);
  Stats1::DCY = 1;
  Stats1::StatProc = 7;
  MainWindow::CheckBox1.SetValue(false);
  MainWindow::CheckBox2.SetValue(save);
  MainWindow::ComboBox1.SetText("3");
  for (auto _ : state) {
    Multivariate::OLS();
    state.PauseTiming();
    Reset();
    while (Stats1::Vars > 2 + kPredictors) Stats1::DeleteColumn(Stats1::Vars);
    state.ResumeTiming();
  }
}
void BM_OneVariableNoSavedColumn(benchmark::State& state) { SavedColumn(state, false); }
BENCHMARK(BM_OneVariableNoSavedColumn)->Unit(benchmark::kMillisecond);
void BM_OneVariableSavedColumn(benchmark::State& state) { SavedColumn(state, true); }
BENCHMARK(BM_OneVariableSavedColumn)->Unit(benchmark::kMillisecond);

}  // namespace
