// The data set tools on 500,000 cases by 20 variables: setting a two-condition case
// filter, appending another 500,000 cases (the other data set read already, and read
// by the loader too), merging 20 variables by a record ID and writing all 20 variables
// to a new data file. The heap is set up as the program sets
// it up at start (QUILMET_NO_MEMORY_REUSE=1 measures without).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include <cstdint>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "DataToolTables.h"
#include "base/MemoryReuse.h"
#include "datafile/DataLoader.h"
#include "model/DataTable.h"
#include "transform/CaseFilter.h"
#include "transform/CombineData.h"
#include "transform/SplitWriter.h"

namespace {
constexpr std::int64_t kCases = bench::kToolCases;
constexpr std::int64_t kVars = bench::kToolVars;

const Stats1::DataTable& Current() {
  static const Stats1::DataTable t = bench::MakeToolTable(false);
  return t;
}
const Stats1::DataTable& Other() {
  static const Stats1::DataTable t = bench::MakeToolTable(true);
  return t;
}

void BM_SetFilter(benchmark::State& state) {
  Transform::FilterRequest r;
  r.first = {2, ">", "300"};
  r.second = {3, "<>", "5"};
  r.join = Transform::FilterJoin::And;
  for (auto _ : state) {
    state.PauseTiming();
    Stats1::DataTable t = Current();
    state.ResumeTiming();
    benchmark::DoNotOptimize(Transform::ApplyFilter(t, kVars, kCases, r));
    state.PauseTiming();
    t = {};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SetFilter)->Unit(benchmark::kMillisecond);

// The command's road: the other table is not needed afterwards, so its cells are
// moved over. (Its copy is made outside the timing.)
void BM_AppendCases(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Stats1::DataTable t = Current();
    Stats1::DataTable o = Other();
    state.ResumeTiming();
    auto res = Transform::AppendCases(std::move(t), kVars, kCases, std::move(o), kVars, kCases);
    benchmark::DoNotOptimize(res.cases);
    state.PauseTiming();
    res = {};
    o = {};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AppendCases)->Unit(benchmark::kMillisecond);

// Appending from a table kept afterwards: every cell copied.
void BM_AppendCasesCopied(benchmark::State& state) {
  const Stats1::DataTable& other = Other();  // made before the timing
  for (auto _ : state) {
    state.PauseTiming();
    Stats1::DataTable t = Current();
    state.ResumeTiming();
    auto res = Transform::AppendCases(std::move(t), kVars, kCases, {&other, kVars, kCases});
    benchmark::DoNotOptimize(res.cases);
    state.PauseTiming();
    res = {};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AppendCasesCopied)->Unit(benchmark::kMillisecond);

// The whole command: the other data file read by the one loader, then appended.
void BM_AppendCasesWithRead(benchmark::State& state) {
  const auto path = (std::filesystem::temp_directory_path() / "quilmet_bench_append.dcs").string();
  std::vector<std::int64_t> cols(kVars);
  std::iota(cols.begin(), cols.end(), 1);
  if (!Transform::WriteSplitFile(path, Other(), kCases, cols)) {
    state.SkipWithError("the other file could not be written");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    Stats1::DataTable t = Current();
    state.ResumeTiming();
    DataLoader::Options opts;
    opts.road = DataLoader::Road::Desktop;
    opts.path = path;
    opts.useNotices = false;
    DataLoader::Result other = DataLoader::Load(opts);
    if (!other.ok) {
      state.SkipWithError(other.messageText.c_str());
      break;
    }
    auto res = Transform::AppendCases(std::move(t), kVars, kCases, std::move(other.table),
                                      static_cast<std::int64_t>(other.vars), static_cast<std::int64_t>(other.count));
    benchmark::DoNotOptimize(res.cases);
    state.PauseTiming();
    res = {};
    other = {};
    state.ResumeTiming();
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_AppendCasesWithRead)->Unit(benchmark::kMillisecond);

void BM_MergeByRecordId(benchmark::State& state) {
  const Stats1::DataTable& other = Other();  // made before the timing
  for (auto _ : state) {
    state.PauseTiming();
    Stats1::DataTable t = Current();
    state.ResumeTiming();
    auto res = Transform::MergeByRecordId(std::move(t), kVars, kCases, 1, {&other, kVars, kCases});
    benchmark::DoNotOptimize(res.vars);
    state.PauseTiming();
    res = {};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MergeByRecordId)->Unit(benchmark::kMillisecond);

void BM_SplitAllVariables(benchmark::State& state) {
  const auto path = (std::filesystem::temp_directory_path() / "quilmet_bench_split.dcs").string();
  std::vector<std::int64_t> cols(kVars);
  std::iota(cols.begin(), cols.end(), 1);
  const Stats1::DataTable& current = Current();  // made before the timing
  for (auto _ : state) benchmark::DoNotOptimize(Transform::WriteSplitFile(path, current, kCases, cols));
  std::filesystem::remove(path);
}
BENCHMARK(BM_SplitAllVariables)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  const bool reuse = !std::getenv("QUILMET_NO_MEMORY_REUSE");
  if (reuse) {
    MemoryReuse::StartWithHugePages(argv);
    MemoryReuse::KeepFreedMemory();
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
