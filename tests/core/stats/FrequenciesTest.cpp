#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "StatsTestCells.h"
#include "stats/Frequencies.h"

using namespace stats;

namespace {
std::vector<std::string> RowTexts(const FrequencyTable& t) {
  std::vector<std::string> out;
  for (std::size_t k = 0; k < t.Size(); ++k) out.push_back(t.Text(k));
  return out;
}
std::vector<double> RowCounts(const FrequencyTable& t) { return t.counts; }
}  // namespace

TEST(Frequencies, NumericVariableGroupsByNumberAndSortsByValue) {
  // R: table(c(10, 9, 2, 2, 2, -1, 0, 0)) -> -1:1 0:2 2:3 9:1 10:1
  TestCells c({"10", "9", "2", "2.0", "02", "-1", "0", "-0", ""});
  FrequencyTable t = Frequencies(c.values);
  EXPECT_TRUE(t.numeric);
  EXPECT_EQ(RowTexts(t), (std::vector<std::string>{"-1", "0", "2", "9", "10"}));
  EXPECT_EQ(RowCounts(t), (std::vector<double>{1, 2, 3, 1, 1}));
  EXPECT_EQ(t.total, 8);
  EXPECT_EQ(t.usedCases, 8u);
  EXPECT_EQ(t.leftOut, 1u);  // the blank cell
  EXPECT_DOUBLE_EQ(t.Percent(2), 37.5);
  EXPECT_EQ(t.values[0], -1);
}

TEST(Frequencies, TextVariableSortsNumbersFirstThenTextIgnoringCase) {
  // One word makes the variable text: numeric texts still sort as numbers, before the
  // words; 2 and 2.0 are different texts; Yes and yes are one value, shown as met first.
  TestCells c({"yes", "10", "9", "Yes", "apple", "2.0", "2", "Banana", "banana", "YES"});
  FrequencyTable t = Frequencies(c.values);
  EXPECT_FALSE(t.numeric);
  EXPECT_EQ(RowTexts(t), (std::vector<std::string>{"2", "2.0", "9", "10", "apple", "Banana", "yes"}));
  EXPECT_EQ(RowCounts(t), (std::vector<double>{1, 1, 1, 1, 1, 2, 3}));
}

TEST(Frequencies, NonNumericCellOfNumericVariableIsMissingNotZero) {
  TestCells c({"1", "abc", "1", "3"});
  FrequencyTable t = Frequencies(c.values, {}, ValueKind::Numeric);
  EXPECT_EQ(RowTexts(t), (std::vector<std::string>{"1", "3"}));  // no category 0
  EXPECT_EQ(t.usedCases, 3u);
  EXPECT_EQ(t.leftOut, 1u);
}

TEST(Frequencies, WeightsCountAndUnusableWeightsLeaveTheCaseOut) {
  // R: xtabs(c(2, 0.5, 1.5) ~ c(1, 1, 2)) -> 1: 2.5, 2: 1.5
  TestCells c({"1", "1", "2", "1", "2", "7"});
  std::vector<double> w{2, 0.5, 1.5, 0, -2, std::nan("")};
  FrequencyTable t = Frequencies(c.values, w);
  EXPECT_EQ(RowTexts(t), (std::vector<std::string>{"1", "2"}));  // 7 had only a missing weight
  EXPECT_EQ(RowCounts(t), (std::vector<double>{2.5, 1.5}));
  EXPECT_DOUBLE_EQ(t.Percent(0), 62.5);
  EXPECT_DOUBLE_EQ(t.Percent(1), 37.5);
  EXPECT_EQ(t.total, 4);
  EXPECT_EQ(t.usedCases, 3u);
  EXPECT_EQ(t.leftOut, 3u);
}

TEST(Frequencies, ParetoOrderMostFrequentFirstTiesInValueOrder) {
  TestCells c({"a", "b", "b", "c", "c", "c", "d", "d"});
  FrequencyTable t = Frequencies(c.values);
  std::vector<ParetoRow> p = ParetoOrder(t);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(t.Text(p[0].row), "c");
  EXPECT_EQ(t.Text(p[1].row), "b");
  EXPECT_EQ(t.Text(p[2].row), "d");
  EXPECT_EQ(t.Text(p[3].row), "a");
  EXPECT_DOUBLE_EQ(p[0].cumPercent, 37.5);
  EXPECT_DOUBLE_EQ(p[1].cumPercent, 62.5);
  EXPECT_DOUBLE_EQ(p[3].cumPercent, 100.0);
}

// The first rows of the order found in one pass are the full order's first rows, with the
// same running percents: counts that tie (kept in table order), rise and fall.
TEST(Frequencies, ParetoFirstRowsAreThePrefixOfTheFullOrder) {
  FrequencyTable t;
  t.counts = {1, 5, 2, 5, 1, 7, 2, 2, 5, 1, 9, 0.5, 7};
  for (double c : t.counts) t.total += c;
  const std::vector<ParetoRow> all = ParetoOrder(t);
  for (std::size_t first : {0u, 1u, 2u, 4u, 7u, 12u, 13u, 40u}) {
    const std::vector<ParetoRow> some = ParetoOrder(t, first);
    ASSERT_EQ(some.size(), std::min<std::size_t>(first, all.size())) << first;
    for (std::size_t m = 0; m < some.size(); ++m) {
      EXPECT_EQ(some[m].row, all[m].row) << first << " " << m;
      EXPECT_EQ(some[m].cumPercent, all[m].cumPercent) << first << " " << m;
    }
  }
}

TEST(Frequencies, EqualShareChiSquare) {
  struct Case {
    std::vector<std::string> cells;
    double expected, chi, df;
  } cases[] = {
      // R: chisq.test(c(3, 1)) -> X-squared = 1, df = 1
      {{"x", "x", "x", "y"}, 2.0, 1.0, 1},
      // R: chisq.test(c(10, 20, 30, 40)) -> X-squared = 20, df = 3
      {[] {
         std::vector<std::string> v;
         for (int k = 1; k <= 4; ++k)
           for (int i = 0; i < 10 * k; ++i) v.push_back(std::to_string(k));
         return v;
       }(),
       25.0, 20.0, 3},
      // One category: nothing to test, chi-square 0 on 0 df.
      {{"z", "z"}, 2.0, 0.0, 0},
  };
  for (const Case& k : cases) {
    TestCells c(k.cells);
    GoodnessOfFit g = EqualShareChiSquare(Frequencies(c.values));
    EXPECT_DOUBLE_EQ(g.expected, k.expected);
    EXPECT_NEAR(g.chiSquare, k.chi, 1e-12);
    EXPECT_EQ(g.df, k.df);
    EXPECT_TRUE(std::isnan(g.pValue));  // left for the caller
  }
}

TEST(Frequencies, NothingUsableGivesAnEmptyTableWithoutNaNPercents) {
  TestCells c({"", "  "});
  FrequencyTable t = Frequencies(c.values);
  EXPECT_EQ(t.Size(), 0u);
  EXPECT_EQ(t.total, 0);
  EXPECT_TRUE(std::isnan(EqualShareChiSquare(t).chiSquare));
}

TEST(Frequencies, ManyDistinctValuesCountAsFewDo) {
  // Past a few tens of thousands of distinct numbers the table is built by sorting;
  // it must agree with the hashed count: every value twice, -0 with 0, weights applied.
  std::vector<std::string> cells;
  const int distinct = 66000;
  for (int rep = 0; rep < 2; ++rep)
    for (int i = distinct - 1; i >= 0; --i) cells.push_back(std::to_string(i - 5) + ".5");
  cells.push_back("-0");
  cells.push_back("0");
  TestCells c(cells);
  FrequencyTable t = Frequencies(c.values);
  ASSERT_EQ(t.Size(), static_cast<std::size_t>(distinct) + 1);
  EXPECT_EQ(t.Text(0), "-5.5");
  EXPECT_EQ(t.Text(4), "-1.5");
  EXPECT_EQ(t.Text(5), "0");  // -0 and 0
  EXPECT_EQ(t.counts[5], 2);
  EXPECT_EQ(t.Text(6), "0.5");
  EXPECT_TRUE(std::is_sorted(t.values.begin(), t.values.end()));
  EXPECT_EQ(t.total, 2.0 * distinct + 2);

  std::vector<double> w(cells.size(), 0.5);
  w[0] = 0;  // one of the two largest values leaves out
  FrequencyTable tw = Frequencies(c.values, w);
  EXPECT_EQ(tw.Size(), static_cast<std::size_t>(distinct) + 1);
  EXPECT_EQ(tw.counts.back(), 0.5);
  EXPECT_EQ(tw.counts[0], 1);
  EXPECT_EQ(tw.leftOut, 1u);
}

TEST(Frequencies, NumbersAloneGiveTheTableTheirCellValuesGive) {
  // A numeric variable counted from its numbers (NaN for a blank) gives the very table
  // its cell values give: few values (hashed) and many (sorted), weighted or not, with
  // blanks, -0 beside 0, and weights that leave cases out.
  for (const int distinct : {7, 70000}) {
    std::vector<std::string> cells;
    for (int i = 0; i < 3 * distinct; ++i) cells.push_back(std::to_string((i * 7919) % distinct - 3) + ".25");
    cells.insert(cells.begin() + 5, "");
    cells.push_back("  ");
    cells.push_back("-0");
    cells.push_back("0");
    TestCells c(cells);
    std::vector<double> numbers;
    for (const CellValue& v : c.values) numbers.push_back(v.num);
    std::vector<double> w(cells.size());
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = i % 11 == 0 ? 0.0 : 0.5 + static_cast<double>(i % 3);
    for (const bool weighted : {false, true}) {
      const std::vector<double> none;
      const FrequencyTable a = Frequencies(c.values, weighted ? w : none);
      const FrequencyTable b = NumberFrequencies(numbers, weighted ? w : none);
      ASSERT_TRUE(a.numeric && b.numeric);
      EXPECT_EQ(a.values, b.values) << distinct << weighted;
      EXPECT_EQ(a.counts, b.counts) << distinct << weighted;
      EXPECT_EQ(a.total, b.total);
      EXPECT_EQ(a.usedCases, b.usedCases);
      EXPECT_EQ(a.leftOut, b.leftOut);
    }
  }
}
