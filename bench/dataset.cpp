#include <benchmark/benchmark.h>

#include <string>

#include "model/Stats1.h"
#include "model/Tools1.h"

namespace {

constexpr int kCases = 500000;

// Column 1: values 0..99 with some text codes; column 2: control groups a..e as
// text, column 4 the same groups as codes 1..5; column 3: a 0/1 filter.
void BuildColumns() {
  Stats1::ResetProperties();
  Tools1::ResetProperties();
  Stats1::DataTable t(15 + kCases, 4);
  for (int i = 0; i < kCases; ++i) {
    const int r = 16 + i;
    t.Set(r, 1, i % 97 == 0 ? "NA" : std::to_string(i % 100));
    t.Set(r, 2, std::string(1, static_cast<char>('a' + i % 5)));
    t.Set(r, 3, i % 3 == 0 ? "0" : "1");
    t.Set(r, 4, std::to_string(1 + i % 5));
  }
  t.Set(1, 1, "99|NA||||");
  t.Set(1, 2, "e|||||");
  t.Set(1, 4, "5|||||");
  Stats1::InstallDataSet(std::move(t), kCases, 4);
}

// Arg 0: a numeric control variable with "<>"; arg 1: a text control variable with "=".
void SetControl(const benchmark::State& state) {
  Stats1::DCZ = state.range(0) == 0 ? 4 : 2;
  Stats1::DCZOp = state.range(0) == 0 ? Cases::ControlOp::NotEqual : Cases::ControlOp::Equal;
  Stats1::ControlValue = state.range(0) == 0 ? "3" : "B";
  Stats1::DCF = 3;
  Stats1::FilterData = true;
}

// One pass over the cases with the missing, control and filter tests, as a
// procedure runs it with a prepared selector.
void BM_CaseSelectorPass(benchmark::State& state) {
  BuildColumns();
  SetControl(state);
  const std::int64_t last = static_cast<std::int64_t>(Stats1::DEnd);
  for (auto _ : state) {
    const Stats1::CaseSelector sel(1, true);
    long used = 0;
    for (std::int64_t r = 16; r <= last; ++r) used += sel.Use(r);
    benchmark::DoNotOptimize(used);
  }
  state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_CaseSelectorPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same pass through the per-case tests, each reading the properties at every call.
void BM_CaseTestsPass(benchmark::State& state) {
  BuildColumns();
  SetControl(state);
  Stats1::MissingData(1);
  Stats1::MissingDataZ(2);
  const double last = Stats1::DEnd;
  for (auto _ : state) {
    long used = 0;
    for (double r = 16; r <= last; ++r)
      if (!Stats1::MissCheck(r, 1) && Stats1::ApplyControl(r) == 1 && Stats1::ApplyFilter(r) == 1) ++used;
    benchmark::DoNotOptimize(used);
  }
  state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_CaseTestsPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The memory a data set of 500,000 cases by 60 variables of short values holds
// (numbers of up to three digits and one-letter codes), counter "MB".
void BM_Memory500kBy60(benchmark::State& state) {
  for (auto _ : state) {
    Stats1::ResetProperties();
    Stats1::DataTable t(15 + kCases, 60);
    for (int c = 1; c <= 60; ++c) {
      t.Set(15, c, "var" + std::to_string(c));
      for (int i = 0; i < kCases; ++i)
        t.Set(16 + i, c, c % 3 == 0 ? std::string(1, static_cast<char>('A' + (i + c) % 26))
                                    : std::to_string((i * 7 + c) % 1000));
    }
    Stats1::InstallDataSet(std::move(t), kCases, 60);
    state.counters["MB"] = static_cast<double>(Stats1::Array1.MemoryBytes()) / (1024.0 * 1024.0);
  }
}
BENCHMARK(BM_Memory500kBy60)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
