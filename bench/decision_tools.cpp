#include <benchmark/benchmark.h>

#include "calculators/DecisionTools.h"

// The breakeven search at its worst: no price covers the costs, so all 10,000,000 steps run.
static void BM_BreakevenSearchWorstCase(benchmark::State& state) {
  const MgtSciTools::ElasticityEntries in{1, 2, 3, 100, 60, 1000, 0.1};
  for (auto _ : state) {
    const MgtSciTools::ElasticityResult r = MgtSciTools::Elasticity(in);
    benchmark::DoNotOptimize(r.breakevenPrice);
  }
}
BENCHMARK(BM_BreakevenSearchWorstCase)->Unit(benchmark::kMillisecond);

// A queue with the largest number of servers, with its report.
static void BM_QueueThousandServers(benchmark::State& state) {
  const MgtSciTools::QueueEntries in{900, 1, 1000};
  for (auto _ : state) {
    const MgtSciTools::QueueResult q = MgtSciTools::Queue(in);
    benchmark::DoNotOptimize(MgtSciTools::QueuingReport(in, q));
  }
}
BENCHMARK(BM_QueueThousandServers)->Unit(benchmark::kMicrosecond);
