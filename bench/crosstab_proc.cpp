// The crosstabulation procedure end to end: case selection, counting, statistics,
// report text, output-log entry and Explore grid block, on 500,000 cases.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/controller/WindowLinks.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/ExploreOptions.h"
#include "procedures/XtabProc.h"

namespace {

constexpr std::int64_t kCases = 500000;

// Two coded variables with rows and cols categories.
void InstallCodes(int rows, int cols) {
  // The state is global and the library may call a benchmark function more than once while it
  // settles the iteration count, so each call rebuilds everything from a reset.
  Stats1::ResetProperties();
  Stats1::ResetOutputProperties();
  Tools1::ResetProperties();
  ResetAllModules();
  MainWindow::ResetProperties();
  MainWindow::InstallWindowLinks();
  // The fixed seed gives each call with the same category counts the same codes; the row code is
  // drawn before the column code, so swapping the two draws changes the data.
  std::mt19937_64 rng(20261216);
  std::uniform_int_distribution<int> r(1, rows), c(1, cols);
  // The 15 rows ahead of the cases put case 1 in row 16 and the last in row 500,015.
  Stats1::DataTable t(15 + kCases, 2);
  t.Set(Stats1::kNameRow, 1, "rowvar");
  t.Set(Stats1::kNameRow, 2, "colvar");
  for (std::int64_t i = 0; i < kCases; ++i) {
    t.AppendCase(1, std::to_string(r(rng)));
    t.AppendCase(2, std::to_string(c(rng)));
  }
  t.FinishAppend();
  Stats1::InstallDataSet(std::move(t), kCases, 2);
  MainWindow::CheckBox1.SetValue(true);
  MainWindow::CheckBox2.SetValue(true);
  Stats1::StatProc = 3;
}

void Crosstab(benchmark::State& state, int rows, int cols) {
  InstallCodes(rows, cols);
  for (auto _ : state) {
    Stats1::DCY = 1;
    Stats1::DCX = 2;
    Stats1::ProcXtab();
    benchmark::DoNotOptimize(Stats1::Out1.size());
    // Clearing is untimed and follows each run; otherwise output from earlier iterations could
    // pile up and weigh on later ones.
    state.PauseTiming();
    Stats1::ResetOutputProperties();
    MainWindow::LogList.DeleteAllRows();
    MainWindow::ExploreListbox.DeleteAllRows();
    state.ResumeTiming();
  }
}

void BM_CrosstabProc5x4(benchmark::State& state) { Crosstab(state, 5, 4); }
// 40,000 cells average 12.5 cases each, against 25,000 in each of the 20 cells of the 5 by 4
// table.
void BM_CrosstabProc200x200(benchmark::State& state) { Crosstab(state, 200, 200); }
BENCHMARK(BM_CrosstabProc5x4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrosstabProc200x200)->Unit(benchmark::kMillisecond);

}  // namespace
