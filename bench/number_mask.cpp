#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/NumberMask.h"

// Writing a column of 500,000 values under a grouped mask, as a report or a grid does.
static void BM_MaskColumn(benchmark::State& state) {
  std::vector<double> values;
  values.reserve(500000);
  for (long long i = 0; i < 500000; ++i) values.push_back(static_cast<double>(i * 7919 % 1000003) / 7.0 - 20000);
  for (auto _ : state) {
    std::size_t total = 0;
    for (double v : values) total += NumberMask::Format(v, "-###,###,##0.00", '.', ',').size();
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(BM_MaskColumn)->Unit(benchmark::kMillisecond);
