#include <benchmark/benchmark.h>

#include <string>

#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"

namespace {

// A data set of `cases` cases by 60 variables of short numbers.
void MakeDataSet(std::int64_t cases) {
  Stats1::ResetProperties();
  Tools1::ResetProperties();
  DataPage::ResetProperties();
  Tools1::GridRowMax = 500016;
  Stats1::DataTable t(15 + cases, 60);
  for (int c = 1; c <= 60; ++c) {
    t.Set(15, c, "V" + std::to_string(c));
    for (std::int64_t r = 0; r < cases; ++r) t.Set(16 + r, c, std::to_string((r * 7 + c) % 1000));
  }
  Stats1::InstallDataSet(std::move(t), static_cast<double>(cases), 60);
  DataPage::DataSetReplaced();
}

}  // namespace

// Typing a value into a cell and leaving it, over data sets of growing size: the cost
// per commit does not depend on the number of cases.
static void BM_CommitCell(benchmark::State& state) {
  MakeDataSet(state.range(0));
  const int rows = DataPage::GridRows();
  int r = 0;
  for (auto _ : state) {
    const int row = (r * 7919) % rows, col = 1 + r % 60;
    DataPage::CellClick(row, col);
    DataPage::CellChanged();
    benchmark::DoNotOptimize(DataPage::CommitCell(row, col, std::to_string(r % 997)));
    ++r;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommitCell)->Arg(10'000)->Arg(100'000)->Arg(500'000);

// Deleting the 30th of 60 variables: at most linear in the number of cases (the
// columns move as wholes, so the cases are not copied one by one).
static void BM_DeleteMiddleColumn(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    MakeDataSet(state.range(0));
    DataPage::CellClick(0, 30);
    state.ResumeTiming();
    DataPage::DeleteColumn();
    benchmark::DoNotOptimize(Stats1::Vars);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DeleteMiddleColumn)->Arg(10000)->Arg(100000)->Arg(500000)->Iterations(3)->Unit(benchmark::kMillisecond);
