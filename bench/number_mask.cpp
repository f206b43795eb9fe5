#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/NumberMask.h"
#include "model/Tools1Format.h"

namespace {

// Values with many decimals around zero, as computed results have them.
std::vector<double> ComputedValues() {
  std::vector<double> values;
  values.reserve(500000);
  for (long long i = 0; i < 500000; ++i) values.push_back(static_cast<double>(i * 7919 % 1000003) / 7.0 - 20000);
  return values;
}

// The cumulative percents of a frequency table of 500,000 distinct values.
std::vector<double> CumulativePercents() {
  std::vector<double> values;
  values.reserve(500000);
  for (long long i = 1; i <= 500000; ++i) values.push_back(100.0 * static_cast<double>(i) / 500000.0);
  return values;
}

// A column of 500,000 values under one mask, each value a text of its own, as a report or
// a grid writes it.
void MaskColumn(benchmark::State& state, const std::vector<double>& values, const char* mask) {
  for (auto _ : state) {
    std::size_t total = 0;
    for (double v : values) total += NumberMask::Format(v, mask, '.', ',').size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * values.size());
}

}  // namespace

static void BM_MaskColumn(benchmark::State& state) { MaskColumn(state, ComputedValues(), "-###,###,##0.00"); }
BENCHMARK(BM_MaskColumn)->Unit(benchmark::kMillisecond);

static void BM_MaskColumnPercents(benchmark::State& state) { MaskColumn(state, CumulativePercents(), "0.00"); }
BENCHMARK(BM_MaskColumnPercents)->Unit(benchmark::kMillisecond);

static void BM_MaskColumnOptionalDecimals(benchmark::State& state) {
  MaskColumn(state, ComputedValues(), "-######.#######");
}
BENCHMARK(BM_MaskColumnOptionalDecimals)->Unit(benchmark::kMillisecond);

static void BM_MaskColumnWhole(benchmark::State& state) {
  std::vector<double> values;
  for (long long i = 1; i <= 500000; ++i) values.push_back(static_cast<double>(i));
  MaskColumn(state, values, "-######");
}
BENCHMARK(BM_MaskColumnWhole)->Unit(benchmark::kMillisecond);

// The value labels of a frequency table: up to seven decimals, the mask made per call.
static void BM_DecimalLabels(benchmark::State& state) {
  const std::vector<double> values = ComputedValues();
  for (auto _ : state) {
    std::size_t total = 0;
    for (double v : values) total += Tools1::FDecimal(v, 7).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_DecimalLabels)->Unit(benchmark::kMillisecond);

// A whole column appended into one buffer, with no text made per value.
static void BM_MaskAppendColumn(benchmark::State& state) {
  const std::vector<double> values = ComputedValues();
  std::string out;
  for (auto _ : state) {
    out.clear();
    for (double v : values) {
      NumberMask::Append(out, v, "-###,###,##0.00", '.', ',');
      out.push_back('\n');
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_MaskAppendColumn)->Unit(benchmark::kMillisecond);
