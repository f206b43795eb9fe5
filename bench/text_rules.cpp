#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "model/Text.h"

// The numeric test over short cells, as a load does for every cell.
static void BM_NumericTest(benchmark::State& state) {
  std::vector<std::string> cells;
  for (int i = 0; i < 1000; ++i) cells.push_back(std::to_string(i * 37 % 1000) + "." + std::to_string(i % 10));
  for (auto _ : state) {
    double sum = 0, v = 0;
    for (const auto& c : cells)
      if (Text::ParseNumber(c, v)) sum += v;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * cells.size());
}
BENCHMARK(BM_NumericTest);
