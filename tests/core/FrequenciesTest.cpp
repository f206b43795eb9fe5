/*
 * Checks the frequency table and the two results derived from it, the Pareto order and the
 * equal-share chi-square. TestCells turns cell texts into values, Frequencies groups them into
 * sorted rows, and the derived functions take that finished table. Expected figures are small
 * enough to work out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StatsTestCells.h"
#include "stats/Frequencies.h"

using namespace stats;

namespace {
std::vector<std::string> RowTexts(const FrequencyTable& t) {
  std::vector<std::string> out;
  for (const auto& r : t.rows) out.push_back(r.text);
  return out;
}
std::vector<double> RowCounts(const FrequencyTable& t) {
  std::vector<double> out;
  for (const auto& r : t.rows) out.push_back(r.count);
  return out;
}
}  // namespace

TEST(Frequencies, NumericVariableGroupsByNumberAndSortsByValue) {
  // R: table(c(10, 9, 2, 2, 2, -1, 0, 0)) -> -1:1 0:2 2:3 9:1 10:1
  TestCells c({"10", "9", "2", "2.0", "02", "-1", "0", "-0", ""});
  // "2", "2.0" and "02" fall into one row of 3, and "0" and "-0" into one row of 2. The percent of
  // the row for 2 is taken over the 8 used cases, not the 9 cells: 3 / 8 = 37.5.
  FrequencyTable t = Frequencies(c.values);
  EXPECT_TRUE(t.numeric);
  EXPECT_EQ(RowTexts(t), (std::vector<std::string>{"-1", "0", "2", "9", "10"}));
  EXPECT_EQ(RowCounts(t), (std::vector<double>{1, 2, 3, 1, 1}));
  EXPECT_EQ(t.total, 8);
  EXPECT_EQ(t.usedCases, 8u);
  EXPECT_EQ(t.leftOut, 1u);  // the blank cell
  EXPECT_DOUBLE_EQ(t.rows[2].percent, 37.5);
  EXPECT_DOUBLE_EQ(t.rows.back().cumPercent, 100.0);
}

TEST(Frequencies, TextVariableSortsNumbersFirstThenTextIgnoringCase) {
  // One word makes the variable text: numeric texts still sort as numbers, before the
  // words; 2 and 2.0 are different texts; Yes and yes are one value, shown as met first.
  TestCells c({"yes", "10", "9", "Yes", "apple", "2.0", "2", "Banana", "banana", "YES"});
  FrequencyTable t = Frequencies(c.values);
  EXPECT_FALSE(t.numeric);
  // "2.0" is met before "2" yet listed after it, so texts of equal number do not simply keep the
  // order in which they were met.
  EXPECT_EQ(RowTexts(t), (std::vector<std::string>{"2", "2.0", "9", "10", "apple", "Banana", "yes"}));
  EXPECT_EQ(RowCounts(t), (std::vector<double>{1, 1, 1, 1, 1, 2, 3}));
}

TEST(Frequencies, NonNumericCellOfNumericVariableIsMissingNotZero) {
  TestCells c({"1", "abc", "1", "3"});
  // The kind is forced here; left to itself, the one word would make the variable text and "abc" a
  // category.
  FrequencyTable t = Frequencies(c.values, {}, ValueKind::Numeric);
  EXPECT_EQ(RowTexts(t), (std::vector<std::string>{"1", "3"}));  // no category 0
  EXPECT_EQ(t.usedCases, 3u);
  EXPECT_EQ(t.leftOut, 1u);
}

TEST(Frequencies, WeightsCountAndUnusableWeightsLeaveTheCaseOut) {
  // R: xtabs(c(2, 0.5, 1.5) ~ c(1, 1, 2)) -> 1: 2.5, 2: 1.5
  TestCells c({"1", "1", "2", "1", "2", "7"});
  // Weights pair with cells by position. Value 1 gets 2 + 0.5 and value 2 gets 1.5; the cases
  // weighted 0, -2 and NaN drop out.
  std::vector<double> w{2, 0.5, 1.5, 0, -2, std::nan("")};
  FrequencyTable t = Frequencies(c.values, w);
  EXPECT_EQ(RowTexts(t), (std::vector<std::string>{"1", "2"}));  // 7 had only a missing weight
  EXPECT_EQ(RowCounts(t), (std::vector<double>{2.5, 1.5}));
  EXPECT_DOUBLE_EQ(t.rows[0].percent, 62.5);
  EXPECT_DOUBLE_EQ(t.rows[1].percent, 37.5);
  // The total sums the weights (2.5 + 1.5), while usedCases counts the cases behind them, so the
  // two differ once weights are given.
  EXPECT_EQ(t.total, 4);
  EXPECT_EQ(t.usedCases, 3u);
  EXPECT_EQ(t.leftOut, 3u);
}

TEST(Frequencies, ParetoOrderMostFrequentFirstTiesInValueOrder) {
  TestCells c({"a", "b", "b", "c", "c", "c", "d", "d"});
  FrequencyTable t = Frequencies(c.values);
  std::vector<ParetoRow> p = ParetoOrder(t);
  ASSERT_EQ(p.size(), 4u);
  // A Pareto row holds an index into t.rows, not a copy of the row, so it is read together with
  // the table it came from. b and d tie at 2 and keep their table order; the cumulative shares run
  // 3/8, 5/8, 7/8, 8/8.
  EXPECT_EQ(t.rows[p[0].row].text, "c");
  EXPECT_EQ(t.rows[p[1].row].text, "b");
  EXPECT_EQ(t.rows[p[2].row].text, "d");
  EXPECT_EQ(t.rows[p[3].row].text, "a");
  EXPECT_DOUBLE_EQ(p[0].cumPercent, 37.5);
  EXPECT_DOUBLE_EQ(p[1].cumPercent, 62.5);
  EXPECT_DOUBLE_EQ(p[3].cumPercent, 100.0);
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
         // Builds 100 cells with counts 10, 20, 30 and 40, so 25 are expected in each category and
         // chi-square is (225 + 25 + 25 + 225) / 25 = 20.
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
  // A cell of spaces alone counts as blank, like an empty one. With no rows chi-square is NaN,
  // unlike the single category above, which gives 0 on 0 df.
  TestCells c({"", "  "});
  FrequencyTable t = Frequencies(c.values);
  EXPECT_TRUE(t.rows.empty());
  EXPECT_EQ(t.total, 0);
  EXPECT_TRUE(std::isnan(EqualShareChiSquare(t).chiSquare));
}
