#pragma once
// A Google Benchmark that a fresh process can time on its first run: with QUILMET_FIRST_RUN
// set it runs one iteration, so the process's one run is its first (bench/run sets such a
// run beside another fresh process's first run of its baseline).
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace bench {

inline void FirstRun(benchmark::internal::Benchmark* b) {
  if (std::getenv("QUILMET_FIRST_RUN")) b->Iterations(1);
}

}  // namespace bench
