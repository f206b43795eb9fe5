/*
 * Times the tail functions of Distributions one by one, each over a fixed set of statistics. The
 * results are added to a running sum that is handed to DoNotOptimize after the loop, so the
 * compiler cannot drop the calls.
 */
#include <benchmark/benchmark.h>

#include "stats/Distributions.h"

// Each tail function at 1e9 degrees of freedom, over statistics from the centre to the far tail.
// The work must not grow with the degrees of freedom: each call should stay under a microsecond.

static void BM_TDIST_df1e9(benchmark::State& state) {
  const double ts[] = {0.001, 0.5, 1, 1.5, 2, 3, 10, 30};
  double sum = 0;
  for (auto _ : state)
    for (const double t : ts) sum += Distributions::TDIST(1e9, t);
  benchmark::DoNotOptimize(sum);
  // The 8 is the length of the array above and must follow it, or the rate is no longer calls per
  // second.
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_TDIST_df1e9);

// The values run from about 4.5 standard deviations below the centre (-200000 / 44721) to about
// 33.5 above it.
static void BM_XDIST_df1e9(benchmark::State& state) {
  // Centre 1e9, standard deviation about 44721.
  const double vs[] = {1e9 - 2e5, 1e9 - 5e4, 1e9, 1e9 + 1e4, 1e9 + 5e4, 1e9 + 1e5, 1e9 + 5e5, 1e9 + 1.5e6};
  double sum = 0;
  for (auto _ : state)
    for (const double v : vs) sum += Distributions::XDIST(1e9, v);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_XDIST_df1e9);

static void BM_FDIST_df2_1e9(benchmark::State& state) {
  const double fs[] = {0.01, 0.5, 1, 1.5, 2, 3, 5, 20};
  double sum = 0;
  for (auto _ : state)
    for (const double f : fs) sum += Distributions::FDIST(5, 1e9, f);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_FDIST_df2_1e9);

static void BM_FDIST_both1e9(benchmark::State& state) {
  // With both degrees of freedom at 1e9 the ratio's standard deviation is about sqrt(4e-9) =
  // 0.000063, so 1.0005 is already some 8 deviations out.
  const double fs[] = {0.999, 0.9999, 0.99999, 1, 1.00001, 1.0001, 1.0003, 1.0005};
  double sum = 0;
  for (auto _ : state)
    for (const double f : fs) sum += Distributions::FDIST(1e9, 1e9, f);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_FDIST_both1e9);

static void BM_zPDF(benchmark::State& state) {
  const double zs[] = {0.001, 0.5, 1.5, 2, 3, 5, 10, 30};
  double sum = 0;
  for (auto _ : state)
    for (const double z : zs) sum += Distributions::zPDF(z);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_zPDF);

static void BM_tcv95_df1e9(benchmark::State& state) {
  double sum = 0;
  // One call makes one pass here, so the reported time is the time per call.
  for (auto _ : state) sum += Distributions::tcv95(1e9);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_tcv95_df1e9);
