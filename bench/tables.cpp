// The banner table of the Tables page on 500,000 cases: five row variables by three
// column variables, computed alone and as the page's run into the sheet.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "tables/BannerTable.h"
#include "tables/Tables.h"

namespace {

constexpr std::int64_t kCases = 500000;
constexpr int kVars = 8;  // 5 row variables (2 to 12 categories), 3 column variables

// Runs anew for each benchmark function call; the fixed seed gives the same cases each time, so
// both benchmarks count identical data.
void InstallSurvey() {
  Stats1::ResetProperties();
  Tools1::ResetProperties();
  ResetAllModules();
  Tables::ResetProperties();
  MainWindow::ResetProperties();
  std::mt19937_64 rng(20261216);
  const int categories[kVars] = {2, 5, 7, 10, 12, 2, 4, 6};
  // Cases start at row 16, under the 15 heading rows, so the last of them is row 500015.
  Stats1::DataTable t(15 + kCases, kVars);
  for (int v = 0; v < kVars; ++v) t.Set(Stats1::kNameRow, v + 1, "v" + std::to_string(v + 1));
  // Codes run from 1 to the variable's category count: for v3, rng() % 7 gives 0 to 6, stored as
  // "1" to "7". Swapping the two loops would hand the draws out differently and change the data.
  for (std::int64_t i = 0; i < kCases; ++i)
    for (int v = 0; v < kVars; ++v) t.AppendCase(v + 1, std::to_string(1 + rng() % categories[v]));
  t.FinishAppend();
  Stats1::InstallDataSet(std::move(t), kCases, kVars);
  MainWindow::TableListRow.DeleteAllRows();
  MainWindow::TableListCol.DeleteAllRows();
  // Name and column number as text; the numbers must match the lists in BM_BannerTable5x3 for the
  // two timings to compare.
  for (int v = 1; v <= 5; ++v) MainWindow::TableListRow.AddRow({"v" + std::to_string(v), std::to_string(v)});
  for (int v = 6; v <= 8; ++v) MainWindow::TableListCol.AddRow({"v" + std::to_string(v), std::to_string(v)});
}

void BM_BannerTable5x3(benchmark::State& state) {
  InstallSurvey();
  tables::BannerInput in;
  in.data = &Stats1::Array1;
  // A sheet row, not a case count.
  in.lastRow = 15 + kCases;
  in.rowVariables = {1, 2, 3, 4, 5};
  in.columnVariables = {6, 7, 8};
  for (auto _ : state) benchmark::DoNotOptimize(tables::BuildBanner(in).rows.size());
}

void BM_TablesRun5x3(benchmark::State& state) {
  InstallSurvey();
  // Nothing is reset between iterations, so later runs start from the state the previous one left.
  for (auto _ : state) {
    Tables::ProcTablesRun();
    benchmark::DoNotOptimize(MainWindow::TableSpreadsheet.ListCount());
  }
}

}  // namespace

BENCHMARK(BM_BannerTable5x3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablesRun5x3)->Unit(benchmark::kMillisecond);
