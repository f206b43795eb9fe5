#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "charts/Forecast.h"

// The forecasts, their bias and the series statistics of 500,000 time points.
static void BM_ForecastEngine(benchmark::State& state) {
  const std::size_t n = 500000;
  std::vector<double> values(n);
  for (std::size_t i = 0; i < n; ++i) values[i] = 1000 + 100 * std::sin(static_cast<double>(i) / 50) + (i % 17);
  std::vector<std::string> times;
  times.reserve(n);
  for (std::size_t i = 0; i < n; ++i) times.push_back(std::to_string(i + 1));
  for (auto _ : state) {
    state.PauseTiming();  // the labels come from the data set's cells; only the run is timed
    std::vector<std::string> labels = times;
    state.ResumeTiming();
    Forecast::Result r = Forecast::Run(values, std::move(labels), Forecast::Parameters{}, "y", '.');
    benchmark::DoNotOptimize(r.bias[2].mad);
  }
}
BENCHMARK(BM_ForecastEngine)->Unit(benchmark::kMillisecond);

// One exponential smoothing of 500,000 points.
static void BM_Smoothing(benchmark::State& state) {
  std::vector<double> values(500000);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i % 101);
  for (auto _ : state) benchmark::DoNotOptimize(Forecast::Smoothing(values, .3).back());
}
BENCHMARK(BM_Smoothing)->Unit(benchmark::kMillisecond);
