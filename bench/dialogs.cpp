// The data windows on 500,000 cases: the decimal conversion of 20 variables, a new row
// maximum, and a variable listing of 5,000 variables read and applied.
#include <benchmark/benchmark.h>

#include <string>

#include "dialogs/DataDialogs.h"
#include "dialogs/DictionaryImport.h"
#include "dialogs/OptionDialogs.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"

namespace {

// The case count is shared by the builder and by the items rate below, so both change together.
constexpr int kCases = 500000;

// 20 variables; every second cell a decimal written with a full stop.
void BuildDecimals(int vars) {
  Stats1::ResetProperties();
  Tools1::ResetProperties();
  // Row 15 holds the names and the cases start at row 16, so the last case, i = 499999, lands in
  // row 500015, which is 15 + kCases.
  Stats1::DataTable t(15 + kCases, vars);
  for (int v = 1; v <= vars; ++v) {
    t.Set(15, v, "v" + std::to_string(v));
    // Odd cases get a decimal and even ones a whole number: i = 1003 gives "3.5", i = 78 gives
    // "1".
    for (int i = 0; i < kCases; ++i) t.Set(16 + i, v, i % 2 ? std::to_string(i % 1000) + ".5" : std::to_string(i % 77));
  }
  Stats1::InstallDataSet(std::move(t), kCases, vars);
}

void BM_ConvertDecimals(benchmark::State& state) {
  for (auto _ : state) {
    // The table is rebuilt with the clock stopped, so each pass meets full stops again and only
    // the conversion is timed.
    state.PauseTiming();
    BuildDecimals(20);
    state.ResumeTiming();
    benchmark::DoNotOptimize(DataDialogs::ConvertDecimals(","));
  }
  state.SetItemsProcessed(state.iterations() * kCases * 20);
}
BENCHMARK(BM_ConvertDecimals)->Unit(benchmark::kMillisecond);

void BM_RowMaximum(benchmark::State& state) {
  BuildDecimals(1);
  Options3::Open();
  // The slider position swaps between two values after each pass, so no pass sets the limit that
  // the previous one left.
  int p = 45000;
  for (auto _ : state) {
    Options3::SliderMoved(p);
    Options3::SetLimit();
    benchmark::DoNotOptimize(DataPage::GridRows());
    p = p == 45000 ? 500000 : 45000;
  }
}
BENCHMARK(BM_RowMaximum)->Unit(benchmark::kMicrosecond);

// A listing of 5,000 variables, each with a missing value and three value labels.
std::string Listing(int vars) {
  std::string s = "List of variables on the working file\nName  Position\n";
  for (int v = 1; v <= vars; ++v) {
    s += "v" + std::to_string(v) + "  Label of variable " + std::to_string(v) + "  " + std::to_string(v) + "\n";
    s += "  Level: nominal\n  Width: 8\n  Print: F2\n  Write: F2\n  Missing Values: 9\n  Value  Label\n";
    // The value marked M is the 9 already named on the Missing Values line.
    s += "  1  One\n  2  Two\n  9 M  No answer\n";
  }
  return s;
}

void BM_ApplyListing(benchmark::State& state) {
  const int vars = 5000;
  Stats1::ResetProperties();
  Tools1::ResetProperties();
  Stats1::DataTable t(15 + 10, vars);
  // The names v1 to v5000 are the ones Listing writes, so its entries have variables to meet; the
  // ten cases stay without values.
  for (int v = 1; v <= vars; ++v) t.Set(15, v, "v" + std::to_string(v));
  Stats1::InstallDataSet(std::move(t), 10, vars);
  const std::string text = Listing(vars);
  for (auto _ : state) {
    const DictionaryImport::Listing l = DictionaryImport::KeepListing(text);
    const DictionaryImport::Prepared p = DictionaryImport::Prep(l.text);
    const DictionaryImport::Applied a = DictionaryImport::Apply(p.rows);
    benchmark::DoNotOptimize(a.variables);
  }
}
BENCHMARK(BM_ApplyListing)->Unit(benchmark::kMillisecond);

}  // namespace

