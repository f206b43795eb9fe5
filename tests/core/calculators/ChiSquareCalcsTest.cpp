// The chi-square calculators from typed counts: the test of independence (the
// crosstab's statistics over the rows and columns that hold counts) and the goodness
// of fit, against R and as the exact texts of their reports, short results and cells.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CalcTestSupport.h"
#include "calculators/ChiSquareCalcs.h"
#include "model/Text.h"
#include "stats/CrosstabText.h"
#include "stats/Distributions.h"

using namespace calc;
using calctest::Lines;

namespace {

using ChiSquareCalcs = calctest::Fixture;

// Counts placed at (row, column) of the 6 x 6 block, labels as the layout leaves them.
IndependenceBlock Block(const std::vector<std::vector<std::string>>& counts, int firstRow = 1, int firstCol = 1) {
  // Default-initialised, not "{}": clang 14's front end crashes on a value-initialised
  // nested std::array of strings. The strings start empty either way.
  IndependenceBlock g;
  // Row 0 and column 0 of the block hold labels, so counts live at indexes 1 to 6. That is why the
  // offsets default to 1 and not 0.
  g[0][0] = "Labels";
  // Row k and column k get the same text. A refusal message that names "Group 1" by "Group 2"
  // therefore gives the row first and the column second.
  for (int k = 1; k <= 6; ++k) g[0][k] = g[k][0] = "Group " + std::to_string(k);
  // The rows may differ in length, and cells not covered stay empty strings, which is not the same
  // as "0". Nothing checks the range here: the offset plus the size of the counts must stay within
  // index 6.
  for (std::size_t i = 0; i < counts.size(); ++i)
    for (std::size_t j = 0; j < counts[i].size(); ++j)
      g[static_cast<std::size_t>(firstRow) + i][static_cast<std::size_t>(firstCol) + j] = counts[i][j];
  return g;
}

// The page's worked example: children by country, three by three.
IndependenceBlock Example() {
  // The row totals are 34, 51 and 22, the column totals 27, 56 and 24, and N is 107. The expected
  // figures in the next two tests follow from these.
  IndependenceBlock g = Block({{"6", "20", "8"}, {"15", "30", "6"}, {"6", "6", "10"}});
  // This replaces the whole label row, corner included, and blanks the default names of columns 4
  // to 6.
  g[0] = {"Children", "Canada", "USA", "France", "", "", ""};
  g[1][0] = "1 child";
  g[2][0] = "2 child";
  g[3][0] = "3+";
  for (int k = 4; k <= 6; ++k) g[static_cast<std::size_t>(k)][0] = "";
  return g;
}

}  // namespace

// R: m <- matrix(c(6,20,8, 15,30,6, 6,6,10), 3, byrow=TRUE); chisq.test(m) 12.2930566165860,
// df 4, p 0.0153000126958; E <- chisq.test(m)$expected; 2*sum(m*log(m/E)) = 12.2494693567;
// sqrt(X2/(N*2)) 0.239675175596; sqrt(X2/(N+X2)) 0.321012805844; kappa (po-pe)/(1-pe)
// 0.0867496851826, sqrt(pe/(N(1-pe))) 0.0750034815447; lambdas from S = sum of row maxima,
// T = sum of column maxima: (T+S-h-g)/(2N-h-g) 0.0747663551402, column dependent
// (S-g)/(N-g) 0.0784313725490, row dependent (T-h)/(N-h) 0.0714285714286.
TEST_F(ChiSquareCalcs, IndependenceExampleAgainstR) {
  // The second argument is the decimal separator used to read the typed counts.
  const IndependenceTable t = ReadIndependence(Example(), '.');
  // A fatal check, since the statistics below mean nothing when the reader reported a problem and
  // filled no proper table.
  ASSERT_TRUE(t.problem.empty());
  EXPECT_EQ(t.rowLabels, (std::vector<std::string>{"1 child", "2 child", "3+"}));
  // The statistics are taken straight from the counts because the report rounds them to three
  // decimals, too coarse to compare with R.
  const stats::CrosstabStats s = stats::CrosstabStatistics(t.counts);
  EXPECT_TRUE(calctest::Near(s.pearson, 12.2930566165860));
  EXPECT_EQ(s.df, 4);
  EXPECT_TRUE(calctest::Near(s.likelihoodRatio, 12.2494693567));
  EXPECT_TRUE(calctest::Near(s.cramersV, 0.239675175596));
  EXPECT_TRUE(calctest::Near(s.contingency, 0.321012805844));
  // The diagonal holds 6 + 30 + 10 = 46 cases, so po = 46/107 = 0.4299. The margins give pe =
  // (34*27 + 51*56 + 22*24) / 107^2 = 0.3758, and (po - pe) / (1 - pe) = 0.0867.
  EXPECT_TRUE(calctest::Near(s.kappa, 0.0867496851826));
  EXPECT_TRUE(calctest::Near(s.kappaSE, 0.0750034815447));
  // Here S = 20 + 30 + 10 = 60 and T = 15 + 30 + 10 = 55, with g = 56 the largest column total and
  // h = 51 the largest row total. That gives (115 - 107) / (214 - 107) = 8/107 symmetric, 4/51
  // with the column dependent and 4/56 with the row dependent.
  EXPECT_TRUE(calctest::Near(s.lambdaSymmetric, 0.0747663551402));
  EXPECT_TRUE(calctest::Near(s.lambdaColumnDependent, 0.0784313725490));
  EXPECT_TRUE(calctest::Near(s.lambdaRowDependent, 0.0714285714286));
  const Outcome o = ChiSquareIndependence(Example(), '.');
  // chartP carries the unrounded p-value here, as it lies above the 0.0001 at which small values
  // are cut off for the chart.
  EXPECT_TRUE(calctest::Near(*o.chartP, 0.0153000126958));
}

TEST_F(ChiSquareCalcs, IndependenceExampleReportAndShortResult) {
  const Outcome o = ChiSquareIndependence(Example(), '.');
  // Must be fatal: the short result is dereferenced further down, and a refused outcome need not
  // have one.
  ASSERT_FALSE(o.Refused()) << o.message;
  // The width follows the table: 13 for the label and its bar, three columns of 9 with a bar each,
  // and 10 for the total, so 14 + 30 + 10 = 54.
  const std::string rule(54, '-');
  // Each cell stacks its count, row, column and total percentage: the first 6 is 6/34 = 17.65,
  // 6/27 = 22.22 and 6/107 = 5.61. The row margin 34/107 = 31.78 stands on the column percentage
  // line. The closing note counts one cell of nine, as 22*24/107 = 4.93 is the one expected count
  // below 5. A table larger than 2 x 2 gets no Yates, McNemar or risk lines.
  const std::string body = Lines({
      "Crosstabulation", std::string(81, '_'), "", "",
      "        Count|",
      "       Row % |",
      "       Col % |",
      "     Total % |Canada   |USA      |France   |    Total ",
      rule,
      "1 child      |        6|       20|        8|       34",
      "             |    17.65|    58.82|    23.53|",
      "             |    22.22|    35.71|    33.33|    31.78",
      "             |     5.61|    18.69|     7.48|",
      rule,
      "2 child      |       15|       30|        6|       51",
      "             |    29.41|    58.82|    11.76|",
      "             |    55.56|    53.57|    25.00|    47.66",
      "             |    14.02|    28.04|     5.61|",
      rule,
      "3+           |        6|        6|       10|       22",
      "             |    27.27|    27.27|    45.45|",
      "             |    22.22|    10.71|    41.67|    20.56",
      "             |     5.61|     5.61|     9.35|",
      rule,
      "             |       27|       56|       24|      107",
      "       Total |    25.23|    52.34|    22.43|   100.00", "", "", "",
      "Chi-square                         Value         DF          p < ",
      std::string(65, '-'),
      "Pearson                           12.293          4        0.0153",
      "Likelihood Ratio                  12.249          4        0.0156", "", "",
      "Measures of Association", std::string(38, '-'),
      "Cramer's V                       0.240",
      "Pearson C                        0.321",
      "Lambda Symmetric                 0.075",
      "Lambda Dependent=Column          0.078",
      "Lambda Dependent=Row             0.071", "", "",
      "Agreement Statistics", std::string(38, '-'),
      "Proportion Agree                 0.430",
      "Kappa Coefficient                0.087",
      "Kappa Standard Error             0.075",
      "Kappa Significance (p<)          0.247", "", "",
      "Note:  11.11% of the cells have an expected frequency < 5 ", "", ""});
  // The whole text is compared, so a change to any space, blank line or rounding in the report
  // fails here.
  EXPECT_EQ(o.report, body + "\n");
  // The short result has its own narrower layout and shows p with three decimals, 0.015, where the
  // report shows 0.0153.
  EXPECT_EQ(*o.shortResult, Lines({"Chi-square            Value      DF        p < ", std::string(47, '-'),
                                   "Pearson              12.293       4      0.015"}));
  EXPECT_EQ(o.title, "Chi-Square");
  // This calculator writes nothing back to the grid, unlike the goodness of fit, which returns its
  // results as cells.
  EXPECT_TRUE(o.cells.empty());
}

// R: m <- matrix(c(20,80,10,90), 2, byrow=TRUE); chisq.test(m) 3.1764705882353, p 0.0747059333121;
// fisher.test(m)$p.value 0.0734275897214; mcnemar.test(m, correct=FALSE) 54.4444444444, p
// 1.59905124240e-13; correct=TRUE 52.9, p 3.50969550511e-13; binom.test(80, 90) 1.05215986906e-14.
TEST_F(ChiSquareCalcs, TwoByTwoTestsAgainstRAndTheirBlock) {
  // In reading order a = 20, b = 80, c = 10 and d = 90. The discordant pair for McNemar is b and
  // c.
  const IndependenceBlock g = Block({{"20", "80"}, {"10", "90"}});
  const stats::CrosstabStats s = stats::CrosstabStatistics(ReadIndependence(g, '.').counts);
  // Yates takes N/2 off |ad - bc|: 200 * (1000 - 100)^2 / (100*100*30*170) = 3.1765.
  EXPECT_TRUE(calctest::Near(s.yates, 3.1764705882353));
  EXPECT_TRUE(calctest::Near(stats::ChiSquareP(1, s.yates), 0.0747059333121));
  // Fisher's p is computed directly because the report for N = 200 leaves its line out, so the
  // text below cannot check it.
  EXPECT_TRUE(calctest::Near(Distributions::FisherP2(s.a, s.b, s.c, s.d), 0.0734275897214));
  // (80 - 10)^2 / 90 = 54.444; the corrected form further down takes 1 off the difference first,
  // 69^2 / 90 = 52.9.
  EXPECT_TRUE(calctest::Near(s.mcnemar, 54.4444444444444));
  EXPECT_TRUE(calctest::Near(stats::ChiSquareP(1, s.mcnemar), 1.59905124240e-13));
  EXPECT_TRUE(calctest::Near(s.mcnemarCorrected, 52.9));
  EXPECT_TRUE(calctest::Near(stats::ChiSquareP(1, s.mcnemarCorrected), 3.50969550511e-13));
  // All four counts are passed, yet the expected value is R's binomial test of b among b + c, 80
  // of 90.
  EXPECT_TRUE(calctest::Near(Distributions::Binomial(s.a, s.b, s.c, s.d), 1.05215986906e-14));

  // N = 200: no Fisher line; b + c = 90: the binomial line after the McNemar lines.
  const Outcome o = ChiSquareIndependence(g, '.');
  // The excerpt runs without a gap from the Yates line to the next heading, so it also proves that
  // no Fisher line stands between them. The odds ratio is 20*90 / (80*10) = 2.25, and its SE is on
  // the log scale: sqrt(1/20 + 1/80 + 1/10 + 1/90) = 0.417. The relative risk compares the
  // columns, (20/30) / (80/170) = 1.417, not the rows, which would give 2.
  const std::string block = Lines({
      "Yate's Correction                  3.176          1        0.0747", "", "",
      "McNemar's Test                     Value         DF           p <",
      std::string(65, '-'),
      "Chi-Square                        54.444          1        0.0001",
      "Continuity Correction             52.900          1        0.0001",
      "Binomial Distribution                                      0.0001", "", "",
      "Risk Measures        Value          SE       95%LL       95%UL", std::string(62, '-'),
      "Odds Ratio           2.250       0.417       0.994       5.092",
      "Relative Risk        1.417       0.153       1.050       1.911", "", "",
      "Measures of Association"});
  EXPECT_NE(o.report.find(block), std::string::npos) << o.report;
  // Kappa is (0.55 - 0.5) / 0.5 = 0.1 with standard error 0.0707, so z = 1.414 and the two-sided p
  // is 0.157.
  EXPECT_NE(o.report.find("Kappa Significance (p<)          0.157\n"), std::string::npos);
}

// Which McNemar lines a 2 x 2 table lists, and in which order, by b + c and N.
TEST_F(ChiSquareCalcs, TwoByTwoLinesFollowTheDiscordantCountAndN) {
  // The cases sit on both sides of each limit for b + c. At 24 the binomial line comes first, at
  // 25 the chi-square line does, at 100 the binomial line is still listed and at 101 it is gone.
  // Fisher's line depends on N instead: present at 34 and 35, absent at 110 and 111.
  const struct {
    std::vector<std::vector<std::string>> counts;
    const char* first;  // the first line after the McNemar rule
    bool binomial, fisher;
  } cases[] = {
      {{{"5", "12"}, {"12", "5"}}, "Binomial", true, true},      // b + c = 24, N 34
      {{{"5", "12"}, {"13", "5"}}, "Chi-Square", true, true},    // 25
      {{{"5", "50"}, {"50", "5"}}, "Chi-Square", true, false},   // 100, N 110
      {{{"5", "50"}, {"51", "5"}}, "Chi-Square", false, false},  // 101
  };
  for (const auto& c : cases) {
    const std::string r = ChiSquareIndependence(Block(c.counts), '.').report;
    // The search starts at the McNemar heading because the chi-square table above has a rule of
    // the same 65 dashes. Should the heading be absent, the inner npos makes the outer search fail
    // too, and the check below stops the test.
    const std::size_t rule = r.find(std::string(65, '-') + "\n", r.find("McNemar's Test"));
    ASSERT_NE(rule, std::string::npos);
    // 66 skips the 65 dashes and the line end. The cell c is printed on failure because 12, 13, 50
    // and 51 tell the cases apart.
    EXPECT_EQ(r.substr(rule + 66, std::string(c.first).size()), c.first) << c.counts[1][0];
    EXPECT_EQ(r.find("Binomial Distribution") != std::string::npos, c.binomial) << c.counts[1][0];
    EXPECT_EQ(r.find("Fisher's Exact (2-tailed)") != std::string::npos, c.fisher) << c.counts[1][0];
  }
  // With no binomial line the risk block follows the continuity line after one empty line.
  const std::string r = ChiSquareIndependence(Block({{"5", "50"}, {"51", "5"}}), '.').report;
  // With b = 50 and c = 51 the correction leaves (1 - 1)^2 / 101 = 0, hence p = 1.
  EXPECT_NE(r.find("Continuity Correction              0.000          1        1.0000\n\nRisk Measures"), std::string::npos) << r;
  // b = c: McNemar 0 with p 1, and the correction never overshoots (R: mcnemar.test gives 0).
  const std::string e = ChiSquareIndependence(Block({{"5", "12"}, {"12", "5"}}), '.').report;
  // b + c is 24, so the binomial line leads this block, but the two chi-square lines are still
  // listed after it.
  EXPECT_NE(e.find("Chi-Square                         0.000          1        1.0000"), std::string::npos) << e;
  // Taking 1 off a difference of 0 without a floor would give (-1)^2 / 24 = 0.042 instead of 0.
  EXPECT_NE(e.find("Continuity Correction              0.000          1        1.0000"), std::string::npos) << e;
}

// The table takes the rows and columns with counts wherever they stand in the grid.
TEST_F(ChiSquareCalcs, RowsAndColumnsWithCountsAnywhere) {
  // Starts with labels and no counts, then fills the four crossings of rows 2 and 5 with columns 2
  // and 5. All four are needed, since an empty cell inside a used row and column is refused.
  IndependenceBlock g = Block({});
  g[2][2] = "20";
  g[2][5] = "80";
  g[5][2] = "10";
  g[5][5] = "90";
  const IndependenceTable t = ReadIndependence(g, '.');
  ASSERT_TRUE(t.problem.empty()) << t.problem;
  // Labels must be dropped together with their empty rows and columns; otherwise the counts would
  // appear under "Group 1" and "Group 2".
  EXPECT_EQ(t.rowLabels, (std::vector<std::string>{"Group 2", "Group 5"}));
  EXPECT_EQ(t.colLabels, (std::vector<std::string>{"Group 2", "Group 5"}));
  const Outcome moved = ChiSquareIndependence(g, '.');
  IndependenceBlock packed = Block({{"20", "80"}, {"10", "90"}});
  // The packed table takes over the labels of the scattered one, so that the two reports can be
  // compared as whole texts.
  packed[0][1] = packed[1][0] = "Group 2";
  packed[0][2] = packed[2][0] = "Group 5";
  EXPECT_EQ(moved.report, ChiSquareIndependence(packed, '.').report);
  // Exact equality is right here: both tables reduce to the same counts and go through the same
  // arithmetic.
  EXPECT_EQ(moved.chartP, ChiSquareIndependence(packed, '.').chartP);
}

// Statistics without a value print "NA"; a p-value below 0.0001 keeps its digits in the
// texts while the significance bar gets 0.0001.
TEST_F(ChiSquareCalcs, ValuesThatCannotBeComputedPrintNA) {
  // A zero cell: no odds ratio limits; b + c = 0: no McNemar statistic.
  const std::string zero = ChiSquareIndependence(Block({{"10", "0"}, {"0", "10"}}), '.').report;
  // The odds ratio would be 10*10 / (0*0), so the ratio, its SE and both limits all show NA.
  EXPECT_NE(zero.find("Odds Ratio              NA          NA          NA          NA"), std::string::npos) << zero;
  // McNemar would be 0/0. The degrees of freedom are still printed, while the statistic and its p
  // are NA.
  EXPECT_NE(zero.find("Chi-Square                            NA          1            NA"), std::string::npos) << zero;
  // Every case on the diagonal: no kappa standard error or significance.
  EXPECT_NE(zero.find("Kappa Standard Error" + std::string(10, ' ') + "NA\n"), std::string::npos);
  // By the formula quoted above the standard error would be sqrt(0.5 / (20 * 0.5)) = 0.224, so NA
  // follows from the full agreement and not from a zero divisor.
  EXPECT_NE(zero.find("Kappa Significance (p<)" + std::string(7, ' ') + "NA\n"), std::string::npos);
  // Together with the next check this catches a non-finite number that reached the text without
  // being turned into NA.
  EXPECT_EQ(zero.find("nan"), std::string::npos);
  EXPECT_EQ(zero.find("inf"), std::string::npos);

  const Outcome small = ChiSquareIndependence(Block({{"40", "2"}, {"3", "40"}}), '.');
  // The p-value for a chi-square of 66.2 with 1 df is far below the limit, so the chart gets
  // exactly 0.0001 and plain equality holds.
  EXPECT_EQ(*small.chartP, 0.0001);
  // Under "p <" a p that reads as zero shows the smallest value its decimals show.
  EXPECT_NE(small.report.find("Pearson                           66.216          1        0.0001"),
            std::string::npos) << small.report;
  // The short result has three decimals, so its smallest shown p is 0.001, not the 0.0001 of the
  // report.
  EXPECT_NE(small.shortResult->find("      0.001\n"), std::string::npos);
}

TEST_F(ChiSquareCalcs, IndependenceRefusesBadCountsNamingTheCell) {
  // Every message names the row label before the column label. A table of zeros is refused like an
  // empty one, and so is a single row or a single column. Exponent notation is read as a number,
  // which is how 1e16 gets as far as the upper limit; doubles hold whole numbers exactly up to
  // about 9e15, so that limit leaves room.
  const struct {
    std::vector<std::vector<std::string>> counts;
    const char* message;
  } cases[] = {
      {{{"6", "x"}, {"1", "2"}}, "The count of \"Group 1\" by \"Group 2\" is not a number."},
      {{{"6", "2"}, {"-1", "2"}}, "The count of \"Group 2\" by \"Group 1\" must be a whole number of 0 or more."},
      {{{"6", "2.5"}, {"1", "2"}}, "The count of \"Group 1\" by \"Group 2\" must be a whole number of 0 or more."},
      {{{"6", ""}, {"1", "2"}}, "The count of \"Group 1\" by \"Group 2\" is empty: type 0 for a cell without cases."},
      {{{"6", "2", "4"}}, "The table needs counts in at least two rows and two columns."},
      {{{"6"}, {"3"}}, "The table needs counts in at least two rows and two columns."},
      {{{"0", "0"}, {"0", "0"}}, "The table needs counts in at least two rows and two columns."},
      {{}, "The table needs counts in at least two rows and two columns."},
      // past the counts held exactly (where 1e80 gave NA and 1e300 a Yates line of 0 with p = 1)
      {{{"1", "1e16"}, {"1", "2"}}, "The count of \"Group 1\" by \"Group 2\" must be at most 1,000,000,000,000,000."},
      {{{"1e300", "1"}, {"1", "2"}}, "The count of \"Group 1\" by \"Group 1\" must be at most 1,000,000,000,000,000."},
  };
  for (const auto& c : cases) {
    const Outcome o = ChiSquareIndependence(Block(c.counts), '.');
    EXPECT_TRUE(o.Refused());
    EXPECT_EQ(o.message, c.message);
    // A refusal carries its message alone: no partial report and no p-value for the chart.
    EXPECT_TRUE(o.report.empty());
    EXPECT_FALSE(o.chartP.has_value());
  }
  // An empty label is named by its place; a decimal comma reads "2,5" as a fraction.
  IndependenceBlock g = Block({{"6", "2,5"}, {"1", "2"}});
  // Blanking the label makes the message fall back on the position, counted from 1 within the
  // counts.
  g[0][2] = "";
  EXPECT_EQ(ChiSquareIndependence(g, ',').message, "The count of \"Group 1\" by column 2 must be a whole number of 0 or more.");
}

// The McNemar statistic of a huge discordant count keeps every digit, however wide it is:
// b = 123456789012345, c = 3 gives (b - c)^2 / (b + c) = 123456789012336.02 (in doubles).
TEST_F(ChiSquareCalcs, HugeCountsKeepEveryDigitOfTheirStatistics) {
  // Algebraically the result is b - 3c + 4c^2 / (b + c), which is 123456789012336 plus almost
  // nothing. Doubles of this size are 1/64 apart, so the .02 is one such step, 0.015625, rounded
  // to two decimals.
  const Outcome o = ChiSquareIndependence(Block({{"1", "123456789012345"}, {"3", "1"}}), '.');
  ASSERT_FALSE(o.Refused()) << o.message;
  EXPECT_NE(o.report.find(" 123456789012336.02 "), std::string::npos) << o.report;
  // 1e15 itself is accepted, so the limit is inclusive. Products of the margins reach about 1e60
  // here, beyond any 64-bit integer, and every statistic must still come out as a number.
  const Outcome most = ChiSquareIndependence(Block({{"1e15", "1"}, {"1", "1e15"}}), '.');
  ASSERT_FALSE(most.Refused()) << most.message;
  EXPECT_EQ(most.report.find("NA"), std::string::npos) << most.report;
}

// ---- Goodness of fit -----------------------------------------------------------------

namespace {

// Builds a grid of the given height with the filled rows on top. There must be no more filled rows
// than the total, as the copy does not check.
std::vector<FitRow> Rows(const std::vector<FitRow>& filled, std::size_t total = 200) {
  std::vector<FitRow> rows(total);
  for (std::size_t k = 0; k < total; ++k) rows[k].label = std::to_string(k + 1);
  // The whole row is replaced, label included, so a filled row with an empty label stays unnamed
  // instead of getting its number back.
  for (std::size_t k = 0; k < filled.size(); ++k) rows[k] = filled[k];
  return rows;
}

std::vector<FitRow> FitExample() {
  // Each row gives whether it is included, its label, the observed count and the expected count.
  // The observed counts add up to 235, so five equal shares are 47 each.
  return Rows({{true, "Mon Errors", "50", "47"},
               {true, "Tue Errors", "38", "47"},
               {true, "Wed Errors", "38", "47"},
               {true, "Thu Errors", "42", "47"},
               {true, "Fri Errors", "67", "47"}});
}

}  // namespace

// R: x <- c(50,38,38,42,67); chisq.test(x, p = rep(.2, 5)): 12.6808510638298, p 0.0129452194091,
// residuals 0.437594974494 -1.312784923481 -1.312784923481 -0.729324957489 2.917299829958.
TEST_F(ChiSquareCalcs, GoodnessOfFitExampleAgainstRAndAsText) {
  const FitStats f = GoodnessOfFitStats(FitExample(), '.');
  ASSERT_TRUE(f.problem.empty());
  // The squared differences 9, 81, 81, 25 and 400 add up to 596, and 596/47 = 12.681.
  EXPECT_TRUE(calctest::Near(f.chiSquare, 12.6808510638298));
  EXPECT_TRUE(calctest::Near(f.p, 0.0129452194091));
  const double residuals[] = {0.437594974494, -1.312784923481, -1.312784923481, -0.729324957489, 2.917299829958};
  // Fatal, because the loop below indexes five entries. A residual is (observed - expected) /
  // sqrt(expected), for Friday 20 / 6.856 = 2.917.
  ASSERT_EQ(f.counts.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) EXPECT_TRUE(calctest::Near(f.counts[k].residual, residuals[k]));

  const Outcome o = GoodnessOfFit(FitExample(), '.');
  ASSERT_FALSE(o.Refused());
  const std::string rule(69, '-');
  // The other 195 rows have a number as label but no counts. They add no group, and the report
  // does not list them as excluded either.
  EXPECT_EQ(o.report, Lines({"Chi-Square Goodness of Fit Test", std::string(81, '_'), "", "", "Data Table", "",
                             "Group                 Freq Observed    Freq Expected    Std. Residual", rule,
                             "Mon Errors                       50            47.00             0.44",
                             "Tue Errors                       38            47.00            -1.31",
                             "Wed Errors                       38            47.00            -1.31",
                             "Thu Errors                       42            47.00            -0.73",
                             "Fri Errors                       67            47.00             2.92", rule, "",
                             "Count (n)                       235",
                             "Categories (k)                    5", "", "",
                             "Chi-square                    Value               DF              p <", rule,
                             "Test Statistic               12.681                4           0.0129", "", "", "", ""}));
  // The residual column is emptied first; then the residuals and the results.
  ASSERT_EQ(o.cells.size(), 200u + 5 + 9);
  // Rows count from 1 and column 4 holds the residuals. The clearing cells must come before the
  // values, or they would wipe the new residuals when written in list order; they remove what a
  // longer earlier table left behind.
  for (std::size_t k = 0; k < 200; ++k) EXPECT_EQ(o.cells[k], (ResultCell{static_cast<int>(k + 1), 4, ""}));
  const std::vector<ResultCell> rest(o.cells.begin() + 200, o.cells.end());
  // After the residuals come the captions in column 6 and their values in column 7. The formats
  // differ from the report: 12.6809 against 12.681, and .0129 without its leading zero.
  EXPECT_EQ(rest, (std::vector<ResultCell>{{1, 4, "0.44"},
                                          {2, 4, "-1.31"},
                                          {3, 4, "-1.31"},
                                          {4, 4, "-0.73"},
                                          {5, 4, "2.92"},
                                          {2, 6, "Goodness of Fit"},
                                          {4, 6, "Count (n)"},
                                          {5, 6, "Categories (k)"},
                                          {7, 6, "Chi-Square"},
                                          {8, 6, "p <"},
                                          {4, 7, "235"},
                                          {5, 7, "5"},
                                          {7, 7, "12.6809"},
                                          {8, 7, ".0129"}}));
  EXPECT_TRUE(calctest::Near(*o.chartP, 0.0129452194091));
  EXPECT_EQ(o.title, "Goodness of Fit");
  // No short result is offered here, so callers must test for it before dereferencing.
  EXPECT_FALSE(o.shortResult.has_value());
}

// R: chisq.test(c(10, 20, 30)): 10, p 0.00673794699909; residuals -2.24, 0, 2.24.
TEST_F(ChiSquareCalcs, GoodnessOfFitExcludedRowsAndEmptyRows) {
  // Row 2 has counts but is switched off, row 4 is switched on but empty, and row 6 is both
  // switched off and empty. That leaves A, C and D.
  std::vector<FitRow> rows = Rows({{true, "A", "10", "20"}, {false, "B", "99", "1"}, {true, "C", "20", "20"},
                                   {true, "", "", ""}, {true, "D", "30", "20"}, {false, "", "", ""}},
                                  8);
  const Outcome o = GoodnessOfFit(rows, '.');
  ASSERT_FALSE(o.Refused()) << o.message;
  // Three groups give 100/20 + 0 + 100/20 = 10 with 2 df, where p is exp(-5) = 0.0067. Had B been
  // counted, its 99 against 1 would swamp this.
  EXPECT_TRUE(calctest::Near(*o.chartP, 0.00673794699909));
  EXPECT_NE(o.report.find("Test Statistic               10.000                2           0.0067\n"),
            std::string::npos) << o.report;
  // B alone is listed: the empty row 6 is switched off as well, but has nothing to exclude.
  EXPECT_NE(o.report.find(Lines({"", "", "Groups Excluded From Analysis", std::string(29, '-'), "B", "", "", "", "",
                                 "", ""})),
            std::string::npos)
      << o.report;
  EXPECT_EQ(o.report.substr(o.report.size() - 5), "\n\n\n\n\n");
  // The offset 8 skips one clearing cell for each of the eight rows. The residuals keep the grid
  // rows 1, 3 and 5 of their groups and are not packed together.
  const std::vector<ResultCell> residuals(o.cells.begin() + 8, o.cells.begin() + 11);
  EXPECT_EQ(residuals, (std::vector<ResultCell>{{1, 4, "-2.24"}, {3, 4, "0.00"}, {5, 4, "2.24"}}));
}

TEST_F(ChiSquareCalcs, GoodnessOfFitRefusesBadCountsNamingTheGroup) {
  // Each bad value stands beside a valid group, so the message can be traced to one cause. An
  // unnamed group is called by its row number, switched-off groups do not count towards the two
  // required, and observed zeros are refused when all of them are zero.
  const struct {
    std::vector<FitRow> rows;
    const char* message;
  } cases[] = {
      {{{true, "A", "10", ""}, {true, "B", "5", "5"}}, "The expected count of \"A\" is empty."},
      {{{true, "A", "", "4"}, {true, "B", "5", "5"}}, "The observed count of \"A\" is empty."},
      {{{true, "A", "ten", "4"}, {true, "B", "5", "5"}}, "The observed count of \"A\" is not a number."},
      {{{true, "A", "10", "4"}, {true, "B", "-5", "5"}}, "The observed count of \"B\" must be a whole number of 0 or more."},
      {{{true, "A", "10.5", "4"}, {true, "B", "5", "5"}}, "The observed count of \"A\" must be a whole number of 0 or more."},
      {{{true, "A", "10", "0"}, {true, "B", "5", "5"}}, "The expected count of \"A\" must be greater than 0."},
      {{{true, "A", "10", "-2"}, {true, "B", "5", "5"}}, "The expected count of \"A\" must be greater than 0."},
      {{{true, "", "10", "x"}, {true, "B", "5", "5"}}, "The expected count of row 1 is not a number."},
      {{{true, "A", "10", "4"}}, "Enter observed and expected counts for at least two groups."},
      {{{false, "A", "10", "4"}, {false, "B", "5", "5"}}, "Enter observed and expected counts for at least two groups."},
      {{{true, "A", "0", "4"}, {true, "B", "0", "5"}}, "The observed counts must add up to at least 1."},
  };
  for (const auto& c : cases) {
    // Padding to four rows puts empty rows below the groups, which must not change the message.
    const Outcome o = GoodnessOfFit(Rows(c.rows, 4), '.');
    EXPECT_TRUE(o.Refused());
    EXPECT_EQ(o.message, c.message);
    EXPECT_TRUE(o.report.empty());
    // Not even the clearing cells are returned, so a refusal asks for no change to the residual
    // column.
    EXPECT_TRUE(o.cells.empty());
  }
  // Expected counts need not be whole.
  EXPECT_FALSE(GoodnessOfFit(Rows({{true, "A", "10", "7.5"}, {true, "B", "5", "7.5"}}, 2), '.').Refused());
}
