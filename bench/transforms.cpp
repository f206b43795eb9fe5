// The Recode window's transformations on 500,000 cases, writing into the data set.
#include <benchmark/benchmark.h>

#include <string>

#include "DataToolTables.h"
#include "model/DataTable.h"
#include "model/Text.h"
#include "transform/Transforms.h"

namespace {

// Column 1: numbers 0 to 100 with two decimals; column 2: short texts of a few categories.
Stats1::DataTable& Table() {
  // Built on the first call and then shared by every benchmark here, so a change left in columns 1
  // or 2 would reach the ones that run later.
  static Stats1::DataTable t = bench::MakeRecodeTable();
  return t;
}

// Writes the result into column 3, as a run does.
void Store(Stats1::DataTable& t, Transform::Result&& r) { Transform::WriteResult(t, 3, std::move(r)); }
// Overload for results that are plain cells: their text and numbers go straight to WriteCases.
void Store(Stats1::DataTable& t, const Transform::Cells& c) { t.WriteCases(3, c.text, c.number); }

void BM_RecodeRule(benchmark::State& s) {
  auto& t = Table();
  // Reading the column and storing the result sit inside the loop, so both are part of the
  // measured time.
  for (auto _ : s) Store(t, Transform::RecodeByRuleResult(Transform::ColumnOf(t, 1), '<', 50, "1"));
}
BENCHMARK(BM_RecodeRule)->Unit(benchmark::kMillisecond);

void BM_RecodeHundredRanges(benchmark::State& s) {
  auto& t = Table();
  std::vector<std::vector<std::string>> grid;
  // Rows run from {"0", "1", "1"} to {"99", "100", "100"}; neighbours share a bound, as 1 ends the
  // first and starts the second.
  for (int k = 0; k < 100; ++k) grid.push_back({std::to_string(k), std::to_string(k + 1), std::to_string(k + 1)});
  for (auto _ : s) {
    // Parsed anew on each pass, so parsing is timed while building the grid is not.
    auto ranges = Transform::ParseRanges(grid);
    Store(t, Transform::RecodeByRangesResult(Transform::ColumnOf(t, 1), ranges));
  }
}
BENCHMARK(BM_RecodeHundredRanges)->Unit(benchmark::kMillisecond);

void BM_ComputeStandardize(benchmark::State& s) {
  auto& t = Table();
  for (auto _ : s)
    Store(t, Transform::ComputeResult(Transform::ColumnOf(t, 1), Transform::ComputeOp::Standardize, 0, 50, 28.9));
}
BENCHMARK(BM_ComputeStandardize)->Unit(benchmark::kMillisecond);

void BM_CombineDivide(benchmark::State& s) {
  auto& t = Table();
  // Column 1 is both operands, so a case holding 0 divides zero by zero.
  for (auto _ : s) Store(t, Transform::CombineResult(Transform::ColumnOf(t, 1), Transform::ColumnOf(t, 1), '/'));
}
BENCHMARK(BM_CombineDivide)->Unit(benchmark::kMillisecond);

void BM_ReplaceAndUndo(benchmark::State& s) {
  auto& t = Table();
  for (auto _ : s) {
    auto changes = Transform::ReplaceInColumn(t, 2, "male", "M");
    // Puts column 2 back; otherwise the next pass would search texts already replaced, and later
    // benchmarks would read them.
    Transform::UndoChanges(t, changes);
  }
}
BENCHMARK(BM_ReplaceAndUndo)->Unit(benchmark::kMillisecond);

void BM_TrimLeft(benchmark::State& s) {
  auto& t = Table();
  // Reads column 2 but writes column 3, so each pass trims the same texts.
  for (auto _ : s) Store(t, Transform::TrimColumn(Transform::ColumnOf(t, 2), Transform::TrimMode::Left, 3, 0, 0));
}
BENCHMARK(BM_TrimLeft)->Unit(benchmark::kMillisecond);

void BM_StringCategoriesAndCoding(benchmark::State& s) {
  auto& t = Table();
  for (auto _ : s) {
    auto src = Transform::ColumnOf(t, 2);
    auto cats = Transform::StringCategories(src);
    std::vector<std::pair<std::string, std::string>> codes;
    // Codes count from 1 in the order of cats: cats[0] gets "1", cats[1] gets "2".
    for (std::size_t k = 0; k < cats.size(); ++k) codes.emplace_back(cats[k].text, std::to_string(k + 1));
    Store(t, Transform::StringCodeResult(src, codes));
  }
}
BENCHMARK(BM_StringCategoriesAndCoding)->Unit(benchmark::kMillisecond);

}  // namespace
