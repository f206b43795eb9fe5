// The summary-statistics calculators at sample sizes and degrees of freedom of 1e9: each
// run, from the cell texts to the report, should stay well under a millisecond.
#include <benchmark/benchmark.h>

#include "calculators/DistributionCalcs.h"
#include "calculators/MeanCalcs.h"
#include "calculators/ProportionCalcs.h"

namespace {

// Passed as text, since the calculators take their figures as cell texts, so each timed run
// includes parsing it.
const char* kBig = "1000000000";

void BM_MeanCI(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(calc::MeanCI("140", "20", kBig, 99));
}
BENCHMARK(BM_MeanCI);

void BM_ProportionCI(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(calc::ProportionCI(".45", kBig, 99));
}
BENCHMARK(BM_ProportionCI);

// The means differ by only 0.5, yet with a standard error of 6000 / sqrt(1e9), about 0.19, t comes
// to about 2.6 in size, not an extreme tail.
void BM_OneSampleT(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(calc::OneSampleT("38000", "38000.5", "6000", kBig));
}
BENCHMARK(BM_OneSampleT);

void BM_TwoSampleT(benchmark::State& state) {
  // Built before the loop so that only the test is timed; a gap of 0.1 against a standard error
  // near 0.196 gives t of about 0.5.
  const calc::SampleSummary a{"A", "43500", "3400", kBig}, b{"B", "43499.9", "5200", kBig};
  for (auto _ : state) benchmark::DoNotOptimize(calc::TwoSampleT(a, b));
}
BENCHMARK(BM_TwoSampleT);

// Three groups of 1e9 cases leave 2,999,999,997 degrees of freedom within groups, more than a
// signed 32-bit integer holds. Means one apart give F of about 3.06.
void BM_Anova(benchmark::State& state) {
  const std::vector<calc::AnovaGroup> groups = {{"", "a", "35000", "18000", kBig},
                                                {"", "b", "35001", "16000", kBig},
                                                {"", "c", "35002", "20000", kBig}};
  for (auto _ : state)
    benchmark::DoNotOptimize(calc::AnovaSummary({"", "Label", "Sample Mean", "Std. Dev.", "Cases (n)"}, groups));
}
BENCHMARK(BM_Anova);

void BM_ZTests(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(calc::OneSampleZProportion(".5", ".50001", kBig));
    // The gap of 0.00002 is about 0.9 standard errors (2.24e-5) at these sizes.
    benchmark::DoNotOptimize(calc::TwoSampleZProportion({"", ".5", kBig}, {"", ".50002", kBig}));
  }
}
BENCHMARK(BM_ZTests);

void BM_Distributions(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(calc::TProbability("1.5", kBig));
    benchmark::DoNotOptimize(calc::FProbability("1.01", kBig, kBig));
    // Chi-square has mean 1e9 and standard deviation of about 44,721 here, so this value lies just
    // 1,000 above the centre.
    benchmark::DoNotOptimize(calc::ChiSquareProbability("1000001000", kBig));
  }
}
BENCHMARK(BM_Distributions);

void BM_WeightedMean200Rows(benchmark::State& state) {
  std::vector<calc::GroupRow> rows;
  // The rows are made once outside the timing; their last fields add up to 2e11, which a 32-bit
  // total could not hold.
  for (int i = 1; i <= 200; ++i) rows.push_back({true, std::to_string(i), std::to_string(i * 10), kBig});
  for (auto _ : state) benchmark::DoNotOptimize(calc::WeightedMean(rows));
}
BENCHMARK(BM_WeightedMean200Rows);

}  // namespace
