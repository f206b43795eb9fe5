/*
 * Times three ways of moving large results: the list-cases grid into its store and back, the data
 * set to the clipboard, and a report into tab-delimited text. Each benchmark fills its input
 * before the loop, so only the transfer is timed. The first two work on the global state of
 * MainWindow and Stats1, which they reset before filling it.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "mainwindow/controller/MainWindowCore.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/Copies.h"
#include "output/ExploreStore.h"
#include "output/ReportConvert.h"
#include "procedures/Procedures.h"
#include "ui/Services.h"

namespace {

constexpr int kCases = 500000;

// The list-cases grid of 500,000 cases by 10 variables, saved and restored.
void BM_ListCasesSaveLoad(benchmark::State& state) {
  MainWindow::ResetProperties();
  Explore::ResetProperties();
  Stats1::ResetProperties();
  // The listing keeps its results only under its procedure code's facts.
  Stats1::RegisterProcedureResults();
  constexpr double kListing = 11;
  for (int c = 1; c <= 10; ++c) MainWindow::DVList.AddRow({"v" + std::to_string(c), std::to_string(c)});
  // This count is kept apart from the list's rows, so it has to be set to the ten rows just added.
  Stats1::DVListCount = 10;
  ui::ListBox& g = MainWindow::ExploreListbox;
  // Column 0 takes the case number, which is why ten variables need eleven columns.
  g.SetColumnCount(11);
  for (int c = 1; c <= 10; ++c) g.SetHeading(c, "v" + std::to_string(c));
  for (int i = 0; i < kCases; ++i) {
    std::vector<std::string> cells{std::to_string(i + 1)};
    // Case i = 123 has 230 in column 10, from 1230 % 1000.
    for (int c = 1; c <= 10; ++c) cells.push_back(std::to_string((i * c) % 1000));
    g.AddRow(cells);
  }
  // This save comes before the timing because the restore-only run has no save of its own to load
  // from.
  Explore::ExploreListSave(kListing);
  if (!Explore::ExploreListList.HoldsResult() || Explore::ExploreListList.Bound1() != kCases + 2) {
    state.SkipWithError("the listing was not saved");
    return;
  }
  for (auto _ : state) {
    // Each test rules out one argument, so 2 passes both and the grid is saved and then restored
    // in the same pass.
    if (state.range(0) != 1) Explore::ExploreListSave(kListing);
    if (state.range(0) != 0) Explore::ExploreListLoad(kListing);
  }
  if (g.ListCount() != kCases) state.SkipWithError("the listing was not restored");
  state.SetItemsProcessed(state.iterations() * kCases);
}
// 0 save, 1 restore, 2 both.
BENCHMARK(BM_ListCasesSaveLoad)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The data set of 500,000 cases by 60 short values to the clipboard.
void BM_CopyGrid(benchmark::State& state) {
  Stats1::ResetProperties();
  Tools1::ResetProperties();
  MainWindow::ResetProperties();
  // The clipboard is held in memory and notices are recorded, so the copy needs no desktop and no
  // one to answer a message.
  ui::InstallClipboard(std::make_unique<ui::MemoryClipboard>());
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  Stats1::DataTable t(15 + kCases, 60);
  for (int c = 1; c <= 60; ++c) t.Set(15, c, "V" + std::to_string(c));
  for (int i = 0; i < kCases; ++i)
    for (int c = 1; c <= 60; ++c) t.Set(16 + i, c, std::to_string((i + c) % 1000));
  Stats1::InstallDataSet(std::move(t), kCases, 60);
  for (auto _ : state) MainWindow::CopyGrid();
  state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_CopyGrid)->Unit(benchmark::kMillisecond);

// A listing report of 500,000 lines converted to tab-delimited text.
void BM_ReportConvert(benchmark::State& state) {
  // For i = 95 the line reads 96, 5 and -4.5, so the columns include negative decimals and numbers
  // of changing width.
  std::string text = "  Obs      Age    Income\n  ---      ---    ------\n";
  for (int i = 0; i < kCases; ++i)
    text += "  " + std::to_string(i + 1) + "       " + std::to_string(i % 90) + "    -" + std::to_string(i % 7) + ".5\n";
  for (auto _ : state) benchmark::DoNotOptimize(ReportConvert::ToTabDelimited(text, {}));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReportConvert)->Unit(benchmark::kMillisecond);

}  // namespace
