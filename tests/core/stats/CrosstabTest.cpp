#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "StatsTestCells.h"
#include "model/DataTable.h"
#include "stats/Crosstab.h"

using namespace stats;

namespace {
std::vector<std::string> Texts(const std::vector<Category>& cats) {
  std::vector<std::string> out;
  for (const Category& c : cats) out.push_back(c.text);
  return out;
}

// Cases that reproduce a count matrix whose categories are 1..R and 1..C.
struct Table {
  TestCells rows{{}}, cols{{}};
  explicit Table(const std::vector<std::vector<int>>& m) {
    std::vector<std::string> r, c;
    for (std::size_t i = 0; i < m.size(); ++i)
      for (std::size_t j = 0; j < m[i].size(); ++j)
        for (int k = 0; k < m[i][j]; ++k) {
          r.push_back(std::to_string(i + 1));
          c.push_back(std::to_string(j + 1));
        }
    rows = TestCells(r);
    cols = TestCells(c);
  }
  CrosstabStats Stats() const { return CrosstabStatistics(CrossCount(rows.values, cols.values)); }
};
}  // namespace

TEST(Crosstab, CategoriesSortNumbersAsNumbersAndTextIgnoringCase) {
  TestCells r({"10", "2", "9", "2.0", "-1", "-5", "10", "7", "3"});
  TestCells c({"Male", "male", "Female", "FEMALE", "Male", "female", "Other", "", "x"});
  CrosstabCounts t = CrossCount(r.values, c.values);
  EXPECT_TRUE(t.rowNumeric);
  EXPECT_FALSE(t.colNumeric);
  // 7 only occurs with a blank column value: no empty category for it.
  EXPECT_EQ(Texts(t.rows), (std::vector<std::string>{"-5", "-1", "2", "3", "9", "10"}));
  EXPECT_EQ(Texts(t.cols), (std::vector<std::string>{"Female", "Male", "Other", "x"}));
  EXPECT_EQ(t.total, 8);
  EXPECT_EQ(t.leftOut, 1u);
  EXPECT_EQ(t.rowTotals[2], 2);  // 2 and 2.0 are one category
  EXPECT_EQ(t.At(2, 0), 1);      // 2.0 with FEMALE
  EXPECT_EQ(t.At(2, 1), 1);      // 2 with male
  EXPECT_EQ(t.At(5, 1), 1);
  EXPECT_EQ(t.At(5, 2), 1);
  double sumRows = 0, sumCols = 0;
  for (double v : t.rowTotals) sumRows += v;
  for (double v : t.colTotals) sumCols += v;
  EXPECT_EQ(sumRows, 8);
  EXPECT_EQ(sumCols, 8);

  // The decimal comma reads the same numbers and gives the same categories and order.
  TestCells rc({"10", "2", "9", "2,0", "-1", "-5", "10", "7", "3"}, ',');
  CrosstabCounts tc = CrossCount(rc.values, c.values);
  EXPECT_EQ(Texts(tc.rows), Texts(t.rows));
  EXPECT_EQ(tc.counts, t.counts);

  // A text variable keeps 9 before 10 and numbers before words.
  TestCells rt({"10", "9", "b", "A"});
  TestCells ct({"u", "v", "u", "v"});
  EXPECT_EQ(Texts(CrossCount(rt.values, ct.values).rows), (std::vector<std::string>{"9", "10", "A", "b"}));
}

TEST(Crosstab, NumericCategoriesOfCodesAndOfOtherNumbers) {
  // Whole-number codes of a narrow range take their categories by direct index, any other
  // numbers by their values: each road gives the numbers that occur, ascending, -0 as 0,
  // and each case its category; a value left out (blank, by its weight, by the mask) has
  // none and plays no part in the range.
  const std::uint32_t none = kNoCategory;
  struct Case {
    const char* what;
    std::vector<std::string> cells;
    std::vector<double> weights;
    std::vector<std::uint8_t> keep;
    std::vector<double> categories;
    std::vector<std::uint32_t> ofCase;
  };
  const std::vector<Case> cases = {
      {"codes, -0 beside 0, a blank", {"3", "1", "-0", "", "2", "0", "3"}, {}, {}, {0, 1, 2, 3}, {3, 1, 0, none, 2, 0, 3}},
      {"a code missing from the range", {"5", "1", "5", "3"}, {}, {}, {1, 3, 5}, {2, 0, 2, 1}},
      {"a fraction among the codes", {"2", "1.5", "1", "2"}, {}, {}, {1, 1.5, 2}, {2, 1, 0, 2}},
      {"a tiny fraction beside negative codes", {"-5", "1e-300", "0", "-5"}, {}, {}, {-5, 0, 1e-300}, {0, 2, 1, 0}},
      {"codes wider than the index", {"0", "70000", "5"}, {}, {}, {0, 5, 70000}, {0, 2, 1}},
      {"large codes close together", {"1000000000001", "1e12"}, {}, {}, {1e12, 1e12 + 1}, {1, 0}},
      {"a fraction left out by its weight", {"1", "1.5", "2", "2"}, {1, 0, 2, -1}, {}, {1, 2}, {0, none, 1, none}},
      {"a far number left out by the mask", {"1", "99999", "2"}, {}, {1, 0, 1}, {1, 2}, {0, none, 1}},
  };
  for (const Case& c : cases) {
    const TestCells cells(c.cells);
    const Categorized k = Categorize(cells.values, ValueKind::Numeric, c.weights, c.keep);
    EXPECT_EQ(k.values, c.categories) << c.what;
    EXPECT_EQ(k.ofCase, c.ofCase) << c.what;
    std::size_t used = 0;
    for (const std::uint32_t g : c.ofCase) used += g != none;
    EXPECT_EQ(k.used, used) << c.what;
    for (const double v : k.values) EXPECT_FALSE(v == 0 && std::signbit(v)) << c.what;
  }
}

TEST(Crosstab, PercentagesAndMarginsOfTheSmallTable) {
  Table x({{12, 8}, {14, 16}});
  CrosstabStats s = x.Stats();
  EXPECT_EQ(s.N, 50);
  EXPECT_DOUBLE_EQ(s.rowPercent[0], 60);
  EXPECT_DOUBLE_EQ(s.rowPercent[1], 40);
  EXPECT_NEAR(s.colPercent[0], 46.153846153846154, 1e-12);
  EXPECT_NEAR(s.colPercent[3], 66.666666666666667, 1e-12);
  EXPECT_DOUBLE_EQ(s.totalPercent[2], 28);
  EXPECT_DOUBLE_EQ(s.rowTotalPercent[0], 40);
  EXPECT_DOUBLE_EQ(s.colTotalPercent[1], 48);
  EXPECT_DOUBLE_EQ(s.expected[0], 10.4);  // R: chisq.test(x)$expected
}

TEST(Crosstab, TwoByTwoAgainstR) {
  // x <- matrix(c(12, 14, 8, 16), 2)   (rows 12 8 / 14 16)
  CrosstabStats s = Table({{12, 8}, {14, 16}}).Stats();
  EXPECT_EQ(s.df, 1);
  EXPECT_NEAR(s.pearson, 0.8547008547008547, 1e-13);           // R: chisq.test(x, correct = FALSE)$statistic
  EXPECT_NEAR(s.yates, 0.40397970085470085, 1e-13);            // R: chisq.test(x)$statistic
  EXPECT_NEAR(s.likelihoodRatio, 0.8588314697968106, 1e-13);   // R: 2 * sum(x * log(x / chisq.test(x)$expected))
  EXPECT_NEAR(s.mcnemar, 1.6363636363636364, 1e-13);           // R: mcnemar.test(x, correct = FALSE)$statistic
  EXPECT_NEAR(s.mcnemarCorrected, 1.1363636363636364, 1e-13);  // R: mcnemar.test(x)$statistic
  EXPECT_NEAR(s.cramersV, 0.13074409009212269, 1e-13);         // R: sqrt(X2 / 50)
  EXPECT_NEAR(s.contingency, 0.12964074471043288, 1e-13);      // R: sqrt(X2 / (50 + X2))
  // R: or <- (12*16)/(8*14); se <- sqrt(1/12 + 1/8 + 1/14 + 1/16); exp(log(or) + c(-1, 1) * 1.96 * se)
  EXPECT_NEAR(s.oddsRatio.estimate, 1.7142857142857143, 1e-13);
  EXPECT_NEAR(s.oddsRatio.seLog, 0.58503154168121975, 1e-13);
  EXPECT_NEAR(s.oddsRatio.lower, 0.54462090094003718, 1e-13);
  EXPECT_NEAR(s.oddsRatio.upper, 5.3960020725088572, 1e-12);
  // R: rr <- (12/26)/(8/24); se <- sqrt(1/12 - 1/26 + 1/8 - 1/24); exp(log(rr) + c(-1, 1) * 1.96 * se)
  EXPECT_NEAR(s.relativeRisk.estimate, 1.3846153846153846, 1e-13);
  EXPECT_NEAR(s.relativeRisk.seLog, 0.35805743701971644, 1e-13);
  EXPECT_NEAR(s.relativeRisk.lower, 0.68634821628879415, 1e-13);
  EXPECT_NEAR(s.relativeRisk.upper, 2.7932756548564086, 1e-12);
  // R: po <- 28/50; pe <- sum(rowSums(x) * colSums(x)) / 50^2; (po - pe) / (1 - pe); sqrt(pe / (50 * (1 - pe)))
  EXPECT_NEAR(s.kappa, 0.12698412698412698, 1e-13);
  EXPECT_NEAR(s.kappaSE, 0.14029447488244034, 1e-13);
  EXPECT_NEAR(s.kappaZ, 0.90512564440284088, 1e-12);
  EXPECT_TRUE(s.fisherApplicable);
  EXPECT_TRUE(s.binomialApplicable);
  EXPECT_TRUE(s.fewDiscordant);
  for (double p : {s.pearsonP, s.yatesP, s.fisherP, s.mcnemarP, s.mcnemarBinomialP, s.kappaP})
    EXPECT_TRUE(std::isnan(p));  // filled by the caller
}

TEST(Crosstab, OddsRatioAndRelativeRiskWithEmptyCellsAreNotComputable) {
  // R: (10*40)/(20*30); sqrt(1/10 + 1/20 + 1/30 + 1/40); exp(log(or) + c(-1, 1) * 1.96 * se)
  RatioEstimate o = OddsRatio(10, 20, 30, 40);
  EXPECT_NEAR(o.estimate, 0.66666666666666667, 1e-14);
  EXPECT_NEAR(o.seLog, 0.45643546458763843, 1e-14);
  EXPECT_NEAR(o.lower, 0.27251036778097693, 1e-14);
  EXPECT_NEAR(o.upper, 1.6309267352413359, 1e-13);
  // R: (10/40)/(20/60); sqrt(1/10 - 1/40 + 1/20 - 1/60); exp(log(rr) + c(-1, 1) * 1.96 * se)
  RatioEstimate r = RelativeRisk(10, 20, 30, 40);
  EXPECT_NEAR(r.estimate, 0.75, 1e-15);
  EXPECT_NEAR(r.seLog, 0.32914029430219165, 1e-14);
  EXPECT_NEAR(r.lower, 0.39345166615295829, 1e-14);
  EXPECT_NEAR(r.upper, 1.4296546396662671, 1e-13);

  struct Case {
    RatioEstimate e;
    double estimate;  // NaN: not computable
  } cases[] = {
      {OddsRatio(5, 0, 5, 5), NAN},  // b = 0: infinite odds ratio
      {OddsRatio(0, 5, 5, 5), 0},    // a = 0: zero, but no interval
      {OddsRatio(0, 0, 5, 5), NAN},
      {RelativeRisk(5, 0, 5, 5), NAN},
      {RelativeRisk(0, 5, 5, 5), 0},
      {RelativeRisk(0, 0, 5, 5), NAN},
  };
  for (const Case& c : cases) {
    if (std::isnan(c.estimate)) EXPECT_TRUE(std::isnan(c.e.estimate));
    else EXPECT_EQ(c.e.estimate, c.estimate);
    for (double v : {c.e.seLog, c.e.lower, c.e.upper}) EXPECT_TRUE(std::isnan(v));  // never inf
  }
}

TEST(Crosstab, CorrectionsNeverOvershootAndNoDiscordantPairsIsNotComputable) {
  CrosstabStats even = Table({{10, 10}, {10, 10}}).Stats();
  EXPECT_EQ(even.pearson, 0);
  EXPECT_EQ(even.yates, 0);  // R: chisq.test(matrix(10, 2, 2))$statistic
  EXPECT_EQ(even.likelihoodRatio, 0);
  EXPECT_EQ(even.mcnemar, 0);
  EXPECT_EQ(even.mcnemarCorrected, 0);  // R: mcnemar.test(matrix(10, 2, 2))$statistic

  CrosstabStats diag = Table({{6, 0}, {0, 4}}).Stats();
  EXPECT_TRUE(std::isnan(diag.mcnemar));
  EXPECT_TRUE(std::isnan(diag.mcnemarCorrected));
  EXPECT_TRUE(std::isnan(diag.oddsRatio.estimate));
  EXPECT_EQ(diag.kappa, 1);
  EXPECT_EQ(diag.agreement, 1);
  EXPECT_TRUE(std::isnan(diag.kappaSE));  // every case on the diagonal
  EXPECT_TRUE(std::isnan(diag.kappaZ));

  CrosstabStats many = Table({{1, 60}, {41, 1}}).Stats();
  EXPECT_FALSE(many.binomialApplicable);
  EXPECT_TRUE(many.manyDiscordant);
  EXPECT_FALSE(many.fisherApplicable);  // N = 103
}

TEST(Crosstab, LambdasAreLabelledByTheVariableTheyPredict) {
  CrosstabStats s = Table({{20, 5, 5}, {5, 10, 15}}).Stats();
  // Predicting the row variable: (sum of column maxima - largest row total) / (N - largest row total).
  EXPECT_NEAR(s.lambdaRowDependent, 0.5, 1e-15);
  // Predicting the column variable: (35 - 25) / (60 - 25).
  EXPECT_NEAR(s.lambdaColumnDependent, 10.0 / 35.0, 1e-15);
  EXPECT_NEAR(s.lambdaSymmetric, 25.0 / 65.0, 1e-15);
  auto m = AssociationMeasures(s);
  EXPECT_STREQ(m[3].label, "Lambda Dependent=Column");
  EXPECT_EQ(m[3].value, s.lambdaColumnDependent);
  EXPECT_STREQ(m[4].label, "Lambda Dependent=Row");
  EXPECT_EQ(m[4].value, s.lambdaRowDependent);
  EXPECT_NEAR(m[0].value, 0.51099032389186306, 1e-13);  // R: sqrt(chisq.test(x)$statistic / 60)
  EXPECT_EQ(s.df, 2);
  EXPECT_FALSE(s.square);
  EXPECT_FALSE(s.twoByTwo);
  EXPECT_TRUE(std::isnan(s.kappa));
  EXPECT_TRUE(std::isnan(s.yates));
}

TEST(Crosstab, LargerTablesAgainstR) {
  // x <- matrix(c(8, 2, 1, 3, 9, 2, 1, 4, 7), 3)
  CrosstabStats k = Table({{8, 3, 1}, {2, 9, 4}, {1, 2, 7}}).Stats();
  EXPECT_NEAR(k.pearson, 18.137608225108225, 1e-12);  // R: chisq.test(x)$statistic
  EXPECT_NEAR(k.likelihoodRatio, 17.282952433261041, 1e-12);
  EXPECT_NEAR(k.agreement, 0.64864864864864865, 1e-14);
  EXPECT_NEAR(k.kappa, 0.46968026460859978, 1e-13);
  EXPECT_NEAR(k.kappaSE, 0.11733200233658101, 1e-13);
  EXPECT_EQ(k.df, 4);
  EXPECT_EQ(k.smallExpectedCells, 8u);  // R: sum(chisq.test(x)$expected < 5)
  EXPECT_NEAR(k.smallExpectedPercent, 800.0 / 9, 1e-12);

  // x <- matrix(c(5, 4, 2, 3, 6, 2, 2, 1, 8, 0, 3, 4), 3)
  CrosstabStats w = Table({{5, 3, 2, 0}, {4, 6, 1, 3}, {2, 2, 8, 4}}).Stats();
  EXPECT_NEAR(w.pearson, 13.335807050092764, 1e-12);  // R: chisq.test(x)$statistic
  EXPECT_NEAR(w.likelihoodRatio, 15.486760867476856, 1e-12);
  EXPECT_NEAR(w.cramersV, 0.4082861596064206, 1e-13);  // k = 3
  EXPECT_EQ(w.df, 6);

  // An expected count of exactly 5 is not small: 10 cases spread evenly over 2 x 2 cells of 20.
  CrosstabStats e = Table({{5, 5}, {5, 5}}).Stats();
  EXPECT_EQ(e.smallExpectedCells, 0u);
  EXPECT_EQ(e.smallExpectedPercent, 0);
}

TEST(Crosstab, ATableTooLargeToHoldIsRefusedNotAllocated) {
  // 4,000 x 4,000 distinct pairs would need 16 million cells.
  std::vector<std::string> r, c;
  for (int i = 0; i < 4000; ++i) {
    r.push_back(std::to_string(i));
    c.push_back(std::to_string(3999 - i));
  }
  TestCells rows(r), cols(c);
  CrosstabCounts t = CrossCount(rows.values, cols.values);
  EXPECT_TRUE(t.tooLarge);
  EXPECT_EQ(t.R(), 4000u);
  EXPECT_TRUE(t.counts.empty());
  CrosstabStats s = CrosstabStatistics(t);
  EXPECT_TRUE(s.expected.empty());
  EXPECT_TRUE(std::isnan(s.pearson));
}

TEST(Crosstab, ATableOfManyCellsReportsProgressWhileItsStatisticsAreWorkedOut) {
  // 600 x 500 cells, one case each: the callback comes between blocks of cells, as often
  // as the blocks allow and no more, and the figures are those of a run without it.
  constexpr std::size_t kRows = 600, kCols = 500;
  std::vector<double> r, c;
  for (std::size_t i = 0; i < kRows * kCols; ++i) {
    r.push_back(static_cast<double>(i / kCols));
    c.push_back(static_cast<double>(i % kCols));
  }
  const CrosstabCounts t = CrossCountNumbers(r, c);
  std::size_t calls = 0;
  const CrosstabStats s = CrosstabStatistics(t, [&calls] { ++calls; });
  EXPECT_GE(calls, kRows * kCols / Progress::kItems - 1);
  EXPECT_LE(calls, kRows * kCols / Progress::kItems);
  const CrosstabStats plain = CrosstabStatistics(t);
  EXPECT_EQ(s.pearson, plain.pearson);
  EXPECT_EQ(s.lambdaSymmetric, plain.lambdaSymmetric);
  EXPECT_EQ(s.colPercent, plain.colPercent);
}

TEST(Crosstab, NumbersAloneGiveTheCountsTheirCellValuesGive) {
  // Two numeric variables counted from their numbers (NaN for a blank or missing value)
  // give the very table their cell values give: categories, cells, totals and the cases
  // left out, with -0 beside 0 and a case missing on one side only.
  std::vector<std::string> r, c;
  for (int i = 0; i < 3000; ++i) {
    r.push_back(i % 97 == 0 ? "" : std::to_string((i * 31) % 7 - 2) + (i % 5 == 0 ? ".5" : ""));
    c.push_back(i % 89 == 0 ? " " : std::to_string((i * 17) % 4));
  }
  r.push_back("-0");
  c.push_back("0");
  TestCells rc(r), cc(c);
  std::vector<double> rn, cn;
  for (const CellValue& v : rc.values) rn.push_back(v.num);
  for (const CellValue& v : cc.values) cn.push_back(v.num);
  const CrosstabCounts a = CrossCount(rc.values, cc.values, ValueKind::Numeric, ValueKind::Numeric);
  const CrosstabCounts b = CrossCountNumbers(rn, cn);
  EXPECT_EQ(Texts(a.rows), Texts(b.rows));
  EXPECT_EQ(Texts(a.cols), Texts(b.cols));
  EXPECT_EQ(a.counts, b.counts);
  EXPECT_EQ(a.rowTotals, b.rowTotals);
  EXPECT_EQ(a.colTotals, b.colTotals);
  EXPECT_EQ(a.total, b.total);
  EXPECT_EQ(a.leftOut, b.leftOut);
  EXPECT_GT(a.leftOut, 0u);
  EXPECT_EQ(a.rows.size(), 14u);  // -2..4, each also with ".5" written after it

  // Too many cells to hold: the same categories and totals, no cells.
  std::vector<double> many(4000), other(4000);
  for (int i = 0; i < 4000; ++i) many[i] = i, other[i] = 3999 - i;
  other[7] = std::nan("");
  const CrosstabCounts big = CrossCountNumbers(many, other);
  EXPECT_TRUE(big.tooLarge);
  EXPECT_EQ(big.R(), 3999u);
  EXPECT_TRUE(big.counts.empty());
  EXPECT_EQ(big.total, 3999);
  EXPECT_EQ(big.leftOut, 1u);
}

TEST(Crosstab, CodesCountedByIndexGiveTheTableTheirCellValuesGive) {
  // Whole-number codes in a narrow range are counted by direct index; anything else (a
  // fraction however small, a code far from the others) by its value. Both give the table
  // the cell values give, categories in ascending order, -0 as 0.
  struct Case {
    const char* what;
    std::vector<std::string> rows, cols;
  };
  std::vector<Case> cases = {
      {"negative codes, -0, a blank", {"-3", "0", "-0", "2", "", "-3", "2", "1"}, {"4", "4", "5", "", "6", "5", "4", "4"}},
      {"one code each", {"7", "7", "7"}, {"1", "1", "1"}},
      {"a tiny fraction beside the codes", {"1", "2", "1e-300", "2"}, {"1", "1", "2", "2"}},
      {"codes far apart", {"1", "1099511627776", "1", "2"}, {"3", "3", "4", "4"}},
      {"codes wider than the index", {"0", "70000", "5", "5"}, {"0", "1", "0", "1"}},
  };
  for (const Case& k : cases) {
    TestCells rc(k.rows), cc(k.cols);
    std::vector<double> rn, cn;
    for (const CellValue& v : rc.values) rn.push_back(v.num);
    for (const CellValue& v : cc.values) cn.push_back(v.num);
    const CrosstabCounts a = CrossCount(rc.values, cc.values, ValueKind::Numeric, ValueKind::Numeric);
    const CrosstabCounts b = CrossCountNumbers(rn, cn);
    EXPECT_EQ(Texts(a.rows), Texts(b.rows)) << k.what;
    EXPECT_EQ(Texts(a.cols), Texts(b.cols)) << k.what;
    EXPECT_EQ(a.counts, b.counts) << k.what;
    EXPECT_EQ(a.rowTotals, b.rowTotals) << k.what;
    EXPECT_EQ(a.colTotals, b.colTotals) << k.what;
    EXPECT_EQ(a.total, b.total) << k.what;
    EXPECT_EQ(a.leftOut, b.leftOut) << k.what;

    // The same cases marked in two columns of a table, read where they lie, behind 70
    // cases left unmarked (a code of their own, across a word of marks).
    const std::size_t skip = 70, n = k.rows.size();
    Stats1::DataTable table(static_cast<std::int64_t>(15 + skip + n), 2);
    std::vector<std::uint64_t> marks((skip + n + 63) / 64, 0);
    for (std::size_t i = 0; i < skip + n; ++i) {
      const auto row = static_cast<std::int64_t>(16 + i);
      table.Set(row, 1, i < skip ? "99" : k.rows[i - skip]);
      table.Set(row, 2, i < skip ? "99" : k.cols[i - skip]);
      if (i >= skip) marks[i / 64] |= std::uint64_t{1} << (i % 64);
    }
    const CrosstabCounts c = CrossCountNumbers(table.View(1), table.View(2), marks);
    EXPECT_EQ(Texts(c.rows), Texts(b.rows)) << k.what;
    EXPECT_EQ(Texts(c.cols), Texts(b.cols)) << k.what;
    EXPECT_EQ(c.counts, b.counts) << k.what;
    EXPECT_EQ(c.rowTotals, b.rowTotals) << k.what;
    EXPECT_EQ(c.colTotals, b.colTotals) << k.what;
    EXPECT_EQ(c.total, b.total) << k.what;
    EXPECT_EQ(c.leftOut, b.leftOut) << k.what;
  }
}
