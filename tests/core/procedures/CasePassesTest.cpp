#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model/Stats1.h"
#include "model/Tools1.h"
#include "procedures/CallsAhead.h"
#include "procedures/CasePasses.h"

namespace {

using Cases::ControlOp;
using Stats1::CaseSettings;
using Stats1::UnusableWeight;
using Idx = std::vector<std::size_t>;

// Eight cases typed into a new data set, which keeps 50 empty rows (DEnd 65) below them.
class CasePasses : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    Stats1::NewDataSet();
    const std::vector<std::vector<const char*>> cols = {
        {"1", "9", "", "abc", "2.5", " 3 ", "NA", "4"},  // 1 v: 9 and NA missing by its rule
        {"1", "2", "3", "4", "5", "", "x", "8"},         // 2 x
        {"a", "b", "a", "a", "a", "a", "b", "a"},        // 3 control variable
        {"1", "1", "1", "1", "0", "1", "1", "1"},        // 4 filter
        {"1", "0", "2", "-1", "", "3", "1", "2"},        // 5 weights
    };
    for (std::size_t c = 0; c < cols.size(); ++c)
      for (std::size_t i = 0; i < cols[c].size(); ++i) Stats1::SetCell(16.0 + i, c + 1.0, cols[c][i]);
    Stats1::SetMissingRuleText(1, "9|NA||||");
    ASSERT_EQ(Stats1::DEnd, 65);
    ASSERT_EQ(Stats1::Count1, 8);
  }
  static CaseSettings Settings(bool controlAndFilter) {
    if (!controlAndFilter) return {0, ControlOp::None, "", false, 0, Stats1::DEnd};
    return {3, ControlOp::Equal, "a", true, 4, Stats1::DEnd};  // cases 1 and 6 are b, case 4 filtered out
  }
};

TEST_F(CasePasses, OneColumnKeepsTheCasesOfItsTestsAndNoRowBelowTheLastCase) {
  const struct {
    double column;
    bool needNumber;
    double weight;
    UnusableWeight unusable;
    bool controlAndFilter;
    Idx kept;
  } rows[] = {
      {1, false, 0, UnusableWeight::LeftOut, false, {0, 3, 4, 5, 7}},
      {1, true, 0, UnusableWeight::LeftOut, false, {0, 4, 5, 7}},
      {1, false, 5, UnusableWeight::LeftOut, false, {0, 5, 7}},  // weights 0, -1 and blank left out
      {1, false, 5, UnusableWeight::Kept, false, {0, 3, 4, 5, 7}},
      {1, true, 0, UnusableWeight::LeftOut, true, {0, 5, 7}},
      {0, false, 0, UnusableWeight::LeftOut, true, {0, 2, 3, 5, 7}},
      {0, false, 0, UnusableWeight::LeftOut, false, {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  for (const auto& r : rows) {
    const Stats1::OneColumnPass pass(r.column, r.needNumber, r.weight, r.unusable, Settings(r.controlAndFilter));
    const std::string where = "column " + std::to_string(r.column) + (r.needNumber ? " numbers" : "") +
                              (r.weight > 0 ? " weighted" : "") + (r.controlAndFilter ? " controlled" : "");
    EXPECT_EQ(pass.Rows(), 8u) << where;
    Idx got;
    // The cases left out are the case rows that are not kept.
    EXPECT_EQ(pass.ForEachKept([&](std::size_t i) { got.push_back(i); }), 8.0 - static_cast<double>(r.kept.size()))
        << where;
    EXPECT_EQ(got, r.kept) << where;
    // The same cases marked, whichever road the marking takes; the empty rows are no cases.
    std::vector<unsigned char> keep(static_cast<std::size_t>(Stats1::DEnd - 15), 1);
    pass.LeaveOut(keep);
    Idx marked;
    for (std::size_t i = 0; i < keep.size(); ++i)
      if (keep[i]) marked.push_back(i);
    EXPECT_EQ(marked, r.kept) << where;
    // Marked in parts of three cases, each part told its first case, the same; only a pass
    // that reads its column's numbers alone says its parts may run side by side.
    std::vector<unsigned char> parts(keep.size(), 1);
    for (std::size_t from = 0; from < parts.size(); from += 3)
      pass.LeaveOut(std::span<unsigned char>(parts).subspan(from, std::min<std::size_t>(3, parts.size() - from)), from);
    EXPECT_EQ(parts, keep) << where;
    EXPECT_EQ(pass.LeavesOutByNumbers(), r.column >= 1 && r.needNumber && r.weight == 0 && !r.controlAndFilter)
        << where;
  }
  // A pass that returns false ends there, and counts the cases it left out on the way.
  Idx first;
  const double leftOut = Stats1::OneColumnPass(1, false).ForEachKept([&](std::size_t i) {
    first.push_back(i);
    return first.size() < 2;
  });
  EXPECT_EQ(first, (Idx{0, 3}));
  EXPECT_EQ(leftOut, 2);
}

TEST_F(CasePasses, TwoColumnsKeepPairsAndCasesAndFindTextsOnEveryCase) {
  for (bool controlAndFilter : {false, true}) {
    const Stats1::TwoColumnPass pass(1, 2, Settings(controlAndFilter));
    const std::string where = controlAndFilter ? "controlled" : "all cases";
    EXPECT_EQ(pass.Rows(), 8u) << where;
    Idx pairs;
    const double missing = pass.ForEachPair([&](std::size_t i, double, double) { pairs.push_back(i); });
    // Cases 0, 1, 4 and 7 hold two numbers; 1 is missing by its rule, 4 is filtered out.
    EXPECT_EQ(pairs, controlAndFilter ? (Idx{0, 7}) : (Idx{0, 4, 7})) << where;
    EXPECT_EQ(missing, controlAndFilter ? 2 : 1) << where;

    Idx both, numbers;
    Stats1::TwoColumnPass::Texts texts;
    pass.ForEachKept(false, [&](std::size_t i, double, double) { both.push_back(i); }, texts);
    pass.ForEachKept(true, [&](std::size_t i, double, double) { numbers.push_back(i); });
    EXPECT_EQ(both, controlAndFilter ? (Idx{0, 3, 7}) : (Idx{0, 3, 4, 7})) << where;
    EXPECT_EQ(numbers, controlAndFilter ? (Idx{0, 7}) : (Idx{0, 4, 7})) << where;
    // The text of x stands in case 6, which the control test leaves out.
    EXPECT_TRUE(texts.y && texts.x) << where;
  }
}

// Cases far beyond the first of a column that holds no numbers (texts alone: no block of
// numbers at all) or holds them in its first cases only: a pass marks them in parts, as the
// model's cases are marked, and a part without numbers reads as cells that hold none, with
// nothing taken from where a block of them would lie.
TEST(CasePassesOfManyCases, APartBeyondAColumnsNumbersKeepsNoCaseThatNeedsOne) {
  Stats1::ResetProperties();
  Tools1::ResetProperties();
  constexpr std::size_t kCases = 200040, kPart = 65536, kFirst = 40;  // four parts, the last short
  // (Filled as a loader fills a table of its size: one cell at a time into the window's data
  // set would grow each column at every cell under the sanitizers' allocator.)
  Stats1::DataTable t(15 + static_cast<std::int64_t>(kCases), 3);
  for (std::size_t i = 0; i < kCases; ++i) {
    const auto row = 16 + static_cast<std::int64_t>(i);
    t.Set(row, 1, i % 2 ? "yes" : "no");
    if (i < kFirst) t.Set(row, 2, std::to_string(i % 7));
    t.Set(row, 3, std::to_string(i % 5));
  }
  Stats1::InstallDataSet(std::move(t), static_cast<double>(kCases), 3);
  ASSERT_EQ(Stats1::Count1, static_cast<double>(kCases));
  ASSERT_EQ(Stats1::Array1.View(1).NumberCount(), 0u);
  ASSERT_EQ(Stats1::Array1.View(1).NumbersIn(kPart, 2 * kPart).size(), 0u);
  ASSERT_EQ(Stats1::Array1.View(3).NumbersIn(kCases - 30, kCases + kPart).size(), 30u);
  const struct {
    double column;
    std::size_t kept;  // the first cases kept
  } columns[] = {{1, 0}, {2, kFirst}, {3, kCases}};
  for (const auto& c : columns) {
    const Stats1::OneColumnPass pass(c.column, true);
    ASSERT_TRUE(pass.LeavesOutByNumbers()) << "column " << c.column;
    std::vector<unsigned char> keep(kCases, 1);
    for (std::size_t from = 0; from < kCases; from += kPart)
      pass.LeaveOut(std::span<unsigned char>(keep).subspan(from, std::min(kPart, kCases - from)), from);
    EXPECT_EQ(std::count(keep.begin(), keep.end(), 1), static_cast<std::ptrdiff_t>(c.kept)) << "column " << c.column;
    EXPECT_EQ(std::find(keep.begin(), keep.end(), 0) - keep.begin(), static_cast<std::ptrdiff_t>(c.kept))
        << "column " << c.column;
  }
}

}  // namespace

namespace {

// Each setting of the cases, changed alone, makes the settings differ, so nothing that
// reuses an earlier pass's cases (the figures computed ahead, a by-group run's gathered
// cases, a correlation matrix's pairs, which all ask operator==) reuses them after it.
TEST(CaseSettingsCompared, EverySettingAloneMakesThemDiffer) {
  const CaseSettings base{.controlColumn = 2,
                          .controlOp = ControlOp::Equal,
                          .controlValue = "a",
                          .filter = true,
                          .filterColumn = 3,
                          .lastRow = 10};
  // A setting added to the struct stops this binding from compiling until it has its row
  // in the table below.
  [[maybe_unused]] const auto& [column, op, value, filter, filterColumn, lastRow] = base;
  const std::vector<void (*)(CaseSettings&)> changes = {
      [](CaseSettings& s) { s.controlColumn = 4; },  [](CaseSettings& s) { s.controlOp = ControlOp::NotEqual; },
      [](CaseSettings& s) { s.controlValue = "b"; }, [](CaseSettings& s) { s.filter = false; },
      [](CaseSettings& s) { s.filterColumn = 5; },   [](CaseSettings& s) { s.lastRow = 11; },
  };
  CaseSettings same = base;
  EXPECT_EQ(same, base);
  Stats1::AheadFor made{.stamp = 1, .code = 2, .settings = base};
  EXPECT_TRUE(made.Serves(made));
  for (std::size_t k = 0; k < changes.size(); ++k) {
    CaseSettings changed = base;
    changes[k](changed);
    EXPECT_NE(changed, base) << "setting " << k;
    Stats1::AheadFor now = made;
    now.settings = changed;
    EXPECT_FALSE(made.Serves(now)) << "setting " << k;
  }
}

}  // namespace
