/*
 * Times the paging of a long frequencies grid. The grid is built once and passed to
 * ExplorePrintPages in every pass; the page count of the last pass is reported as a counter beside
 * the time.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "output/ExplorePrint.h"
#include "ui/ListBox.h"

namespace {

constexpr int kCases = 500000;

// The pages of a frequencies grid of 500,000 distinct values (one section), portrait.
void BM_FrequenciesPages(benchmark::State& state) {
  ui::ListBox g;
  g.SetColumnCount(4);
  // The three extra rows are the heading, the total and the closing blank row.
  g.ReserveRows(kCases + 3);
  g.AddRow({"value", "Count", "Percent", "Cumulative"});
  for (int i = 0; i < kCases; ++i)
    g.AddRow({"     " + std::to_string(100000 + i), "1", "0.00", std::to_string(i * 100.0 / kCases)});
  g.AddRow({"     Total", std::to_string(kCases)});
  g.AddRow(std::string());
  std::size_t pages = 0;
  for (auto _ : state) {
    auto p = Explore::ExplorePrintPages(g, 1, "Wednesday, December 16, 2026", false, 0);
    pages = p.size();
    benchmark::DoNotOptimize(p);
  }
  state.counters["pages"] = static_cast<double>(pages);
  state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_FrequenciesPages)->Unit(benchmark::kMillisecond);

}  // namespace
