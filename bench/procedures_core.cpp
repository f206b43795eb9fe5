// The statistics under the procedures on 500,000 generated cases.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "model/Text.h"
#include "stats/Crosstab.h"
#include "stats/Descriptives.h"
#include "stats/Frequencies.h"

namespace {

constexpr std::size_t kCases = 500000;

// A column of cells as the data set hands them over: texts and their numbers.
struct Column {
  // Filled completely before values is built, so the strings no longer move while cells are made
  // from them.
  std::vector<std::string> texts;
  std::vector<stats::CellValue> values;
  template <class Gen>
  explicit Column(Gen gen) {
    texts.reserve(kCases);
    for (std::size_t i = 0; i < kCases; ++i) texts.push_back(gen(i));
    values.reserve(kCases);
    for (const std::string& t : texts) {
      double v = 0;
      // A text that does not parse as a number keeps its text and gets NaN as its number.
      values.push_back({t, Text::ParseNumber(t, v) ? v : std::nan("")});
    }
  }
};

// One fixed-seed sequence shared by the benchmarks that draw from it, so a column's data depends
// on what was drawn before it; running a subset can change the values.
std::mt19937_64& Rng() {
  static std::mt19937_64 rng(20261216);
  return rng;
}

std::string Category(int k) { return std::to_string(k); }

void BM_DescriptivesOneVariable(benchmark::State& state) {
  std::normal_distribution<double> normal(50, 10);
  std::vector<double> x(kCases);
  for (double& v : x) v = normal(Rng());
  for (auto _ : state) {
    stats::Descriptives d = stats::Describe(x);
    benchmark::DoNotOptimize(d.median);
  }
}
BENCHMARK(BM_DescriptivesOneVariable)->Unit(benchmark::kMillisecond);

void BM_FrequenciesTenCategories(benchmark::State& state) {
  std::uniform_int_distribution<int> pick(1, 10);
  // Static because the library may call this function several times to settle the iteration count.
  // The generator runs only inside the constructor, so its reference to pick is not used after
  // pick is gone.
  static Column col([&](std::size_t) { return Category(pick(Rng())); });
  for (auto _ : state) {
    stats::FrequencyTable t = stats::Frequencies(col.values);
    benchmark::DoNotOptimize(t.total);
  }
}
BENCHMARK(BM_FrequenciesTenCategories)->Unit(benchmark::kMillisecond);

void BM_FrequenciesAllDistinct(benchmark::State& state) {
  // 7919 shares no factor with 500,000, so the remainders are a shuffle without repeats: i = 64
  // gives 506,816, remainder 6,816, value 6816.25.
  static Column col([](std::size_t i) { return Text::NumStr(static_cast<double>((i * 7919) % kCases) + 0.25); });
  for (auto _ : state) {
    stats::FrequencyTable t = stats::Frequencies(col.values);
    benchmark::DoNotOptimize(t.Size());
  }
}
BENCHMARK(BM_FrequenciesAllDistinct)->Unit(benchmark::kMillisecond);

// Both columns are redrawn on each call, outside the timing, since they depend on rows and cols.
// 200 by 200 leaves about 12.5 cases a cell, 5 by 4 about 25,000.
void Crosstab(benchmark::State& state, int rows, int cols) {
  std::uniform_int_distribution<int> r(1, rows), c(1, cols);
  Column rc([&](std::size_t) { return Category(r(Rng())); });
  Column cc([&](std::size_t) { return Category(c(Rng())); });
  for (auto _ : state) {
    stats::CrosstabCounts t = stats::CrossCount(rc.values, cc.values);
    stats::CrosstabStats s = stats::CrosstabStatistics(t);
    benchmark::DoNotOptimize(s.pearson);
  }
}
void BM_Crosstab5x4(benchmark::State& state) { Crosstab(state, 5, 4); }
void BM_Crosstab200x200(benchmark::State& state) { Crosstab(state, 200, 200); }
BENCHMARK(BM_Crosstab5x4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crosstab200x200)->Unit(benchmark::kMillisecond);

}  // namespace
