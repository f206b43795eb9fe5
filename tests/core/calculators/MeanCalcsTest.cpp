/*
 * Checks the calculators that work from typed summary figures: weighted mean, z score, confidence
 * interval of a mean, one- and two-sample t tests and analysis of variance. Each takes its input
 * as text and returns an Outcome, whose report, short result, grid cells and chart values are
 * compared character by character. Functions such as OneSampleTOf and AnovaOf return the unrounded
 * figures, which are held against values from R within a tolerance. The decimal adjustment and the
 * decimal separator in Stats1 are global and shape the texts, so the point at which a test sets
 * them matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CalcTestSupport.h"
#include "calculators/MeanCalcs.h"
#include "model/Stats1.h"
#include "stats/MeanTests.h"

namespace {

using calctest::kRule;
using calctest::LineOf;
using calctest::Near;

// Holds the example inputs that several checks share. They are returned by value, so a test can
// untick, rename or swap rows in its own copy without touching the others.
class MeanCalcs : public calctest::Fixture {
 protected:
  // Ten rows of tick, name, mean and count, all as text. The last two are ticked but have no
  // figures, so they must stay out of the table and the sums.
  static std::vector<calc::GroupRow> AgeGroups() {
    return {{true, "18-24", "18000", "390"},  {true, "25-31", "28000", "840"},  {true, "32-38", "32000", "2010"},
            {true, "39-45", "43000", "3000"}, {true, "46-52", "54000", "4000"}, {true, "53-59", "55000", "3500"},
            {true, "60-65", "60000", "2145"}, {true, "66+", "29000", "1000"},   {true, "9", "", ""},
            {true, "10", "", ""}};
  }
  static std::vector<std::string> AnovaCaptions() { return {"", "Label", "Sample Mean", "Std. Dev.", "Cases (n)"}; }
  // Six slots, three of them filled with label, mean, spread and number of cases; the empty ones
  // must not count as groups.
  static std::vector<calc::AnovaGroup> Schooling() {
    return {{"", "12yrs", "35000", "18000", "30"},
            {"", "College", "45000", "16000", "30"},
            {"", "Grad Sch", "55000", "20000", "30"},
            {},
            {},
            {}};
  }
};

}  // namespace

// The means are weighted by their counts: the products add up to 790,060,000, which over 16,885
// cases gives 46,790.6426. The unweighted mean is 319,000 / 8 = 39,875.
TEST_F(MeanCalcs, WeightedMeanOfTheAgeGroups) {
  calc::Outcome o = calc::WeightedMean(AgeGroups());
  ASSERT_FALSE(o.Refused()) << o.message;
  EXPECT_EQ(o.title, "Weighted Mean");
  // Stops short of the "66+" line, so the same text serves for the second report, where that group
  // is left out.
  const std::string table =
      "Group                      Mean         Count\n"
      "---------------------------------------------\n"
      "18-24                 18,000.00           390\n"
      "25-31                 28,000.00           840\n"
      "32-38                 32,000.00         2,010\n"
      "39-45                 43,000.00         3,000\n"
      "46-52                 54,000.00         4,000\n"
      "53-59                 55,000.00         3,500\n"
      "60-65                 60,000.00         2,145\n";
  EXPECT_EQ(o.report, "Weighted Mean\n" + kRule + "\n\n\nData Table\n\n" + table +
                          "66+                   29,000.00         1,000\n"
                          "---------------------------------------------\n"
                          "\n"
                          "\n"
                          "Mean Results Weighted by Group\n"
                          "---------------------------------\n"
                          "Number of Means            8\n"
                          "Weighted Mean          46790.6426\n"
                          "Count (n)              16885\n"
                          "\n"
                          "Unweighted Mean        39875.0000\n"
                          "\n"
                          "\n"
                          "\n");
  // R: weighted.mean(c(18000, ..., 29000), c(390, ..., 1000)) = 46790.6425821735
  EXPECT_EQ(o.cells, (std::vector<calc::ResultCell>{
                         {4, 6, "8"}, {5, 6, "46790.6426"}, {6, 6, "16885"}, {8, 6, "39875.0000"}}));
  // This calculator gives neither a short result nor a p for the chart, and both are absent rather
  // than empty or zero.
  EXPECT_FALSE(o.shortResult.has_value());
  EXPECT_FALSE(o.chartP.has_value());

  // Unticking "66+" leaves it out of the table and the sums and lists it as excluded.
  auto rows = AgeGroups();
  // Row 7 is "66+". Row 9 is unticked and loses its name as well, and the report below shows that
  // such a row is not listed among the excluded groups.
  rows[7].ticked = false;
  rows[9].ticked = false;
  rows[9].name = "";
  o = calc::WeightedMean(rows);
  // Without "66+" the products add up to 761,060,000 over 15,885 cases, which gives 47,910.6075;
  // the unweighted mean is 290,000 / 7. The closing rule of the table follows directly on the
  // "60-65" line.
  EXPECT_EQ(o.report, "Weighted Mean\n" + kRule + "\n\n\nData Table\n\n" + table +
                          "---------------------------------------------\n"
                          "\n"
                          "\n"
                          "Groups Excluded From Analysis\n"
                          "---------------------------------\n"
                          "66+\n"
                          "\n"
                          "\n"
                          "\n"
                          "\n"
                          "Mean Results Weighted by Group\n"
                          "---------------------------------\n"
                          "Number of Means            7\n"
                          "Weighted Mean          47910.6075\n"
                          "Count (n)              15885\n"
                          "\n"
                          "Unweighted Mean        41428.5714\n"
                          "\n"
                          "\n"
                          "\n");
  // R: weighted.mean(m[-8], c[-8]) = 47910.607491344; mean(m[-8]) = 41428.5714285714
  EXPECT_EQ(o.cells[1].text, "47910.6075");
}

TEST_F(MeanCalcs, WeightedMeanPassesOverIncompleteRowsAndCutsLongNames) {
  // A row counts when both its mean and its count are numbers. An empty count and the word "many"
  // drop the two middle rows without the calculation being refused.
  std::vector<calc::GroupRow> rows = {{true, "a group with a long name", "2.5", "4"},
                                      {true, "mean only", "7", ""},
                                      {true, "text count", "7", "many"},
                                      {true, "one", "0.5", "1"}};
  const calc::Outcome o = calc::WeightedMean(rows);
  ASSERT_FALSE(o.Refused()) << o.message;
  // A value below 1 is written without its leading zero, as ".50".
  EXPECT_NE(o.report.find("a group with                2.50             4\n"
                          "one                         .50             1\n---"),
            std::string::npos)
      << o.report;
  // Two rows remain: (2.5 * 4 + 0.5 * 1) / 5 = 2.1, against an unweighted (2.5 + 0.5) / 2 = 1.5.
  EXPECT_EQ(o.cells, (std::vector<calc::ResultCell>{{4, 6, "2"}, {5, 6, "2.1000"}, {6, 6, "5"}, {8, 6, "1.5000"}}));
}

// A score equal to the mean gives z = (100 - 100) / 10 = 0, so the mark falls in the middle of the
// axis under the curve, and zero is written as ".000".
TEST_F(MeanCalcs, ZScoreReportAndPicture) {
  const calc::Outcome o = calc::ZScore("100", "100", "10");
  ASSERT_FALSE(o.Refused()) << o.message;
  EXPECT_EQ(o.title, "Standardized Score");
  EXPECT_EQ(o.report, "Standardized Score\n" + kRule +
                          "\n\n\n"
                          "Individual Score                100.000\n"
                          "Mean                            100.000\n"
                          "Standard Deviation               10.000\n"
                          "Standardized Z-Score               .000\n"
                          "\n"
                          "\n"
                          "                      * *                    \n"
                          "                    *     *                  \n"
                          "                   *       *                 \n"
                          "                  *         *                \n"
                          "                *             *              \n"
                          "              *                 *            \n"
                          "            *                     *          \n"
                          "        *                             *      \n"
                          "   *                                       * \n"
                          "   --------------------|--------------------\n"
                          "                      .000                      \n"
                          "\n"
                          "\n"
                          "\n");
  EXPECT_EQ(*o.shortResult,
            "Z Score Results\n"
            "\n"
            "Individual Score            100.000\n"
            "Mean                        100.000\n"
            "Standard Deviation           10.000\n"
            "Standardized Z-Score           .000");
  EXPECT_FALSE(o.chartP.has_value());
  EXPECT_TRUE(o.confBar.empty());
}

// The mark moves with z up to the ends of the axis. 7.5, 8 and -20 are all drawn at an end, while
// the label below still gives the score itself.
TEST_F(MeanCalcs, ZPictureMarksTheScoreOnTheAxis) {
  const struct {
    double z;
    const char* axis;
    const char* label;
  } cases[] = {
      {1, "   ---------------------------|------------", "                             1.000              "},
      {-1, "   ------------|---------------------------", "              -1.000                             "},
      {7.5, "   ----------------------------------------|", "                                          7.500 "},
      {-7.5, "   |----------------------------------------", " -7.500                                          "},
      {8, "   ----------------------------------------|", "                                          8.000  "},
      {-20, "   |----------------------------------------", "  -20.000                                          "},
      {0.25, "   -----------------------|----------------", "                         .250                  "},
  };
  for (const auto& c : cases) {
    const std::string pic = calc::ZPicture(c.z);
    // Lines are counted from 1: nine lines of curve come first, then the axis and its label.
    EXPECT_EQ(LineOf(pic, 10), c.axis) << c.z;
    EXPECT_EQ(LineOf(pic, 11), c.label) << c.z;
  }
}

// The margin is the standard error times the t value for n - 1 degrees of freedom: 20 / sqrt(120)
// * 1.9801 = 3.6152, which puts the limits at 136.3848 and 143.6152.
TEST_F(MeanCalcs, MeanConfidenceInterval) {
  calc::Outcome o = calc::MeanCI("140", "20", "120", 95);
  ASSERT_FALSE(o.Refused()) << o.message;
  EXPECT_EQ(o.title, "Mean CI");
  // The report and the short result carry the same table, so it is written once and expected in
  // both.
  const std::string table =
      "                                         Margin Limits\n"
      "Confidence      Error +/-            Lower            Upper\n"
      "------------------------------------------------------------\n"
      "    95%            3.6152         136.3848         143.6152\n";
  EXPECT_EQ(o.report, "Margin of Error for Means\n" + kRule +
                          "\n\n\n"
                          "n =  120     Mean =  140.0000     Standard Deviation =  20.0000\n\n\n" +
                          table + "\n\n");
  EXPECT_EQ(*o.shortResult, "Margin of Error for Means\n" + table + "\n");
  // The bar's texts are the mean, the confidence level, the lower limit and the upper limit.
  EXPECT_EQ(o.confBar, (std::vector<std::string>{"140.00", "95", "136.38", "143.62"}));
  // R: 20/sqrt(120)*qt(.975, 119)
  EXPECT_TRUE(Near(calc::MeanIntervalOf(140, 20, 120, 95).margin, 3.61515122816216));
  // R: 1.5/sqrt(2)*qt(.995, 1)
  EXPECT_TRUE(Near(calc::MeanIntervalOf(0, 1.5, 2, 99).margin, 67.5181700167549, 1e-8));

  // The bar's mask follows the mean; a negative value keeps its sign. One extra decimal in
  // the report while DecimalAdjust is set; a one-digit n has no blank in front.
  const struct {
    // The larger the mean, the fewer decimals the bar shows: four for 0.5, three for 25, one for
    // 1,500 and none for 25,000. The limits take the mean's decimals, whatever their own size.
    const char* mean;
    std::vector<std::string> bar;
  } masks[] = {
      {"0.5", {"0.5000", "95", "-2.5747", "3.5747"}},  // R: 4/3*qt(.975, 8) = 3.07467218027222
      {"25", {"25.000", "95", "21.925", "28.075"}},
      {"1500", {"1,500.0", "95", "1,496.9", "1,503.1"}},
      {"25000", {"25,000", "95", "24,997", "25,003"}},
  };
  // Spread and n are the same in all four cases, so the margin stays at 3.0747 and the mean alone
  // changes the format.
  for (const auto& c : masks) EXPECT_EQ(calc::MeanCI(c.mean, "4", "9", 95).confBar, c.bar) << c.mean;
  // Set after the loop above, whose texts are those of the usual decimals.
  Stats1::DecimalAdjust = 1;
  // Here the margin is 4 / 3 * 1.8595 = 2.4794, so the limits lie on both sides of zero and show
  // the sign handling.
  o = calc::MeanCI("-1", "4", "9", 90);
  EXPECT_EQ(LineOf(o.report, 5), "n = 9     Mean =  -1.00000     Standard Deviation =  4.00000");
  EXPECT_EQ(LineOf(o.report, 11), "    90%           2.47940         -3.47940          1.47940");
}

// t is the sample mean minus the population mean over the standard error: -3,000 / (6,000 /
// sqrt(30)) = -2.7386. A sample below the population therefore gives a negative t, and p covers
// both tails.
TEST_F(MeanCalcs, OneSampleTTest) {
  calc::Outcome o = calc::OneSampleT("38000", "35000", "6000", "30");
  ASSERT_FALSE(o.Refused()) << o.message;
  EXPECT_EQ(o.title, "t-test 1-Sample");
  EXPECT_EQ(o.report, "One-Sample Difference of Means\n" + kRule +
                          "\n\n\n"
                          "Population Mean         38000.0000\n"
                          "Sample Mean             35000.0000\n"
                          "Std Deviation            6000.0000\n"
                          "Sample Size (n)            30\n"
                          "Test statistic             -2.7386\n"
                          "            p <             0.0104  (2-tailed)\n"
                          "\n\n\n");
  EXPECT_EQ(*o.shortResult,
            "One-Sample Difference of Means\n"
            "\n"
            "Test statistic             -2.7386\n"
            "           p <              0.0104\n");
  // R: 2*pt(-2.738613, 29)
  const calc::TTest t = calc::OneSampleTOf(38000, 35000, 6000, 30);
  EXPECT_TRUE(Near(t.t, -2.73861278752583));
  EXPECT_TRUE(Near(t.p, 0.0104373894988673, 1e-8));
  // The chart gets the unrounded p, not the 0.0104 of the report.
  EXPECT_TRUE(Near(*o.chartP, t.p, 1e-15));

  // Equal means: t 0 and p 1. A p that rounds to zero reads 0.0001 under "p <"; the bar floors it too.
  EXPECT_EQ(LineOf(*calc::OneSampleT("5", "5", "2", "10").shortResult, 4), "           p <              1.0000");
  // A difference of 100 with a standard error of 1 / sqrt(1,000,000,000) gives a t above three
  // million, whose p is far below four decimals.
  o = calc::OneSampleT("0", "100", "1", "1000000000");
  EXPECT_EQ(LineOf(o.report, 10), "            p <             0.0001  (2-tailed)");
  EXPECT_EQ(*o.chartP, 0.0001);
}

// Covers both forms of the test. The pooled one has 55 + 35 - 2 = 88 degrees of freedom and t =
// 2,270 / 905.59 = 2.5067; with separate variances the standard error is 991.34 and t = 2.2898.
TEST_F(MeanCalcs, TwoSampleTTest) {
  const calc::SampleSummary male{"Male", "43500", "3400", "55"}, female{"Female", "41230", "5200", "35"};
  const calc::Outcome o = calc::TwoSampleT(male, female);
  ASSERT_FALSE(o.Refused()) << o.message;
  EXPECT_EQ(o.title, "t-test 2-Sample");
  EXPECT_EQ(o.report, "Two-Sample Difference of Means\n" + kRule +
                          "\n\n\n"
                          "                           Male         Female\n"
                          "Sample Mean          43500.0000     41230.0000\n"
                          "Std Deviation         3400.0000      5200.0000\n"
                          "Sample Size (n)         55             35\n"
                          "\n"
                          "\n"
                          "Two-Sample Difference of Means (2-tailed)\n"
                          "\n"
                          "            Homogeneity of Variance\n"
                          "    F= 2.34    DF= (34, 54)     p < 0.0025\n"
                          "\n"
                          "             T-statistic      DF          p < \n"
                          "-----------------------------------------------------\n"
                          "Equal            2.5067       88          0.0140\n"
                          "Unequal          2.2898       53.61       0.0260\n");
  EXPECT_EQ(*o.shortResult,
            "Two-Sample t-test Results\n"
            "\n"
            "       T-statistic       DF        p <\n"
            "--------------------------------------  |  Equal Variance\n"
            "Equal       2.5067       88     0.0140  |  F = 2.34 (34,54)\n"
            "Unequal     2.2898    53.61     0.0260  |  p < 0.0025");
  const calc::TwoSampleTTest t = calc::TwoSampleTOf(43500, 3400, 55, 41230, 5200, 35);
  EXPECT_TRUE(Near(t.equal.t, 2.50665128280636));        // R: (by the pooled formula)
  EXPECT_TRUE(Near(t.equal.p, 0.0140254833406334, 1e-8));  // R: 2*pt(-2.506651, 88)
  EXPECT_TRUE(Near(t.unequal.t, 2.28983196458807));
  // The squared standard errors are 210,182 and 772,571. The square of their sum, divided by
  // 210,182^2 / 56 + 772,571^2 / 36, gives 55.607, and taking 2 off leaves 53.607.
  EXPECT_TRUE(Near(t.unequal.df, 53.6066654976264));       // n + 1 terms, minus 2 (not t.test's 52.57)
  EXPECT_TRUE(Near(t.unequal.p, 0.0259941397508739, 1e-8));  // R: 2*pt(-2.289832, 53.60667)
  // The larger variance goes on top: 5,200^2 / 3,400^2 = 2.3391.
  EXPECT_TRUE(Near(t.f, 2.33910034602076));
  EXPECT_TRUE(Near(t.pF, 0.00254974583475651, 1e-8));  // R: pf(2.3391, 34, 54, lower.tail=FALSE)
  // The numerator's degrees of freedom belong to the group with the larger variance, here the
  // second: 35 - 1 = 34.
  EXPECT_EQ(t.dfNumerator, 34);
  EXPECT_EQ(t.dfDenominator, 54);
  // The variances differ at .05, so the bar shows the unequal-variance p.
  EXPECT_TRUE(Near(*o.chartP, t.unequal.p, 1e-15));
}

// The calculator's F test is the t test procedure's: the upper tail of the larger variance
// over the smaller, never doubled. y = 1..10 against 2, 5, 8: variances 55/6 and 9.
TEST_F(MeanCalcs, TwoSampleTVarianceTestIsTheProcedures) {
  // TwoSampleTOf takes standard deviations and VarianceRatioTest takes variances, hence the square
  // root here and the plain 55 / 6 below.
  const calc::TwoSampleTTest t = calc::TwoSampleTOf(5.5, std::sqrt(55.0 / 6), 10, 5, 3, 3);
  const stats::VarianceRatio v = stats::VarianceRatioTest(55.0 / 6, 10, 9, 3);
  EXPECT_TRUE(Near(t.f, 1.018518518518518));  // R: var(1:10) / var(c(2, 5, 8))
  EXPECT_TRUE(Near(t.pF, 0.588570440650331, 1e-12));  // R: pf(1.018518518518518, 9, 2, lower.tail=FALSE)
  EXPECT_TRUE(Near(t.pF, v.p, 1e-15));
  // The first group has the larger variance this time, so the degrees of freedom are 9 and 2, in
  // the order of the groups; in the test above they were the other way round.
  EXPECT_EQ(t.dfNumerator, v.df1);
  EXPECT_EQ(t.dfDenominator, v.df2);
}

// Walks through the choice of p for the bar: the equal-variance p when the F test gives .05 or
// more, otherwise the unequal-variance p, with 0 standing for a p that does not exist.
TEST_F(MeanCalcs, TwoSampleTWithoutAnUnequalVarianceP) {
  // Two cases a group: df_u = 4, no unequal-variance p. Equal spread picks the equal-variance p.
  calc::Outcome o = calc::TwoSampleT({"", "10", "2", "2"}, {"", "12", "2", "2"});
  // Both names are empty, but the heading line keeps its full width of 46 blanks.
  EXPECT_EQ(LineOf(o.report, 5), std::string(22 + 9 + 6 + 9, ' '));
  EXPECT_EQ(LineOf(o.report, 14), "    F= 1.00    DF= (1, 1)     p < 0.5000");
  // The squared standard errors are 2 and 2, so the degrees of freedom are 16 / (4 / 3 + 4 / 3) -
  // 2 = 4. "Err" takes the place of the p, while t and its degrees of freedom are still printed.
  EXPECT_EQ(LineOf(o.report, 19), "Unequal         -1.0000        4.00Err");
  EXPECT_EQ(LineOf(*o.shortResult, 6), "Unequal    -1.0000     4.00Err  |  p < 0.5000");
  EXPECT_TRUE(Near(*o.chartP, 0.422649730810374, 1e-8));  // R: 2*pt(-1, 2)
  // Spreads that differ at .05 pick the unequal-variance p, and there is none: no value on the bar.
  o = calc::TwoSampleT({"", "10", "1", "2"}, {"", "12", "100", "2"});
  // F is 10,000 with 1 and 1 degrees of freedom and p is about 0.006, which rules out the
  // equal-variance p. The value is present and 0, not absent.
  EXPECT_EQ(*o.chartP, 0);
  // One spread of 0: the F ratio has no value, nor has its p; the bar shows the unequal-variance p.
  o = calc::TwoSampleT({"", "10", "0", "30"}, {"", "12", "3", "30"});
  // Dividing by a variance of 0 gives no ratio, so NA is printed for F and its p, but the degrees
  // of freedom are still shown.
  EXPECT_EQ(LineOf(o.report, 14), "    F= NA    DF= (29, 29)     p < NA");
  EXPECT_TRUE(Near(*o.chartP, calc::TwoSampleTOf(10, 0, 30, 12, 3, 30).unequal.p, 1e-15));
}

// The grand mean is 45,000, so the sum of squares between groups is 30 * (10,000^2 + 0 + 10,000^2)
// = 6,000,000,000. Within groups it is 29 * (18,000^2 + 16,000^2 + 20,000^2) = 28,420,000,000. F =
// 3,000,000,000 / 326,666,667 = 9.184.
TEST_F(MeanCalcs, AnovaFromGroupSummaries) {
  calc::Outcome o = calc::AnovaSummary(AnovaCaptions(), Schooling());
  ASSERT_FALSE(o.Refused()) << o.message;
  EXPECT_EQ(o.title, "ANOVA");
  // Kept in a variable because the input with a gap, further down, must produce the very same
  // report.
  const std::string report =
      "Analysis of Variance (ANOVA)\n" + kRule +
      "\n\n"
      "                                                \n"
      "      Label       12yrs     College    Grad Sch \n"
      "Sample Mean       35000       45000       55000 \n"
      "  Std. Dev.       18000       16000       20000 \n"
      "  Cases (n)          30          30          30 \n"
      "\n"
      "                     Sum of Squares      df       Mean Squares            F       p<\n"
      "------------------------------------------------------------------------------------\n"
      "Between Groups       6000000000.000       2     3000000000.000        9.184   0.0002\n"
      " Within Groups      28420000000.000      87      326666666.667\n"
      "         Total      34420000000.000      89\n"
      "\n"
      "\n"
      "\n"
      "Measures of Association \n"
      "----------------------------\n"
      "Eta                    0.418\n"
      "Eta Squared            0.174\n"
      "\n"
      "\n";
  EXPECT_EQ(o.report, report);
  EXPECT_EQ(*o.shortResult,
            "ANOVA Results\n"
            "             Sum Of Sqrs   df        Mean Sqr         F      p <\n"
            "----------------------------------------------------------------\n"
            "Between       6000000000    2    3000000000.00    9.184   0.0002\n"
            " Within      28420000000   87     326666666.67\n"
            "  Total      34420000000   89 \n"
            "\n");
  const calc::AnovaTable a = calc::AnovaOf({{35000, 18000, 30}, {45000, 16000, 30}, {55000, 20000, 30}});
  EXPECT_TRUE(Near(a.f, 9.18367346938775));               // R: aov() on data with these summaries
  EXPECT_TRUE(Near(a.p, 0.000240643718933372, 1e-8));     // R: pf(9.183673, 2, 87, lower.tail=FALSE)
  // The root of the share of the total that lies between groups: 6,000 / 34,420 = 0.1743, and its
  // root is 0.4175.
  EXPECT_TRUE(Near(a.eta, 0.417513182317018));
  EXPECT_TRUE(Near(*o.chartP, a.p, 1e-15));

  // Groups 1, 2 and 4 filled: all three count (k 3, dfB 2), and the table shows them.
  auto gap = Schooling();
  // Moves the empty third slot between filled ones. A count that stopped at the first empty slot
  // would find two groups and lose "Grad Sch".
  std::swap(gap[2], gap[3]);
  EXPECT_EQ(calc::AnovaSummary(AnovaCaptions(), gap).report, report);
  // A long label is cut to 11 characters.
  gap[0].label = "Twelve years";
  // "Twelve years" has 12 characters and loses its last one, so the columns to its right stay in
  // line.
  EXPECT_EQ(LineOf(calc::AnovaSummary(AnovaCaptions(), gap).report, 5),
            "      Label Twelve year     College    Grad Sch ");
}

// The calculator picks its decimals from its own figures and must leave the global flag as it
// found it. Both starting values are tried, since a call that simply reset the flag to 0 would
// pass with the first.
TEST_F(MeanCalcs, AnovaDecimalsAreItsOwn) {
  const std::vector<calc::AnovaGroup> small = {
      {"", "a", "1.1", ".5", "30"}, {"", "b", "1.3", ".6", "30"}, {"", "c", "1.6", ".7", "30"}};
  for (double before : {0.0, 1.0}) {
    Stats1::DecimalAdjust = before;
    // MSW below 1: more decimals in this report (R: F 5.18181818181818, p 0.00747872066082011).
    calc::Outcome o = calc::AnovaSummary(AnovaCaptions(), small);
    // The mean square within groups is 29 * (0.25 + 0.36 + 0.49) / 87 = 0.36667, below 1, so sums
    // of squares get six decimals, F four and p five.
    EXPECT_EQ(LineOf(o.report, 12),
              "Between Groups             3.800000       2           1.900000       5.1818  0.00748");
    // The short result rounds the sum of squares, here 31.9, to a whole number, but gives the mean
    // square five decimals.
    EXPECT_EQ(LineOf(*o.shortResult, 5), " Within               32   87           .36667");
    EXPECT_EQ(Stats1::DecimalAdjust, before);
    // A large one: the usual decimals, whatever the flag says outside.
    o = calc::AnovaSummary(AnovaCaptions(), Schooling());
    // Three decimals for eta even when the flag was 1 before the call.
    EXPECT_EQ(LineOf(o.report, 20), "Eta                    0.418");
    EXPECT_EQ(Stats1::DecimalAdjust, before);
  }
  // A p that rounds to zero reads 0.0001, with the decimal separator in force.
  Stats1::DecimalAdjust = 0;
  // Comes after the loop, whose expected texts use the decimal point.
  Stats1::SetDecimalSep(",");
  // Means 10 apart with a spread of 1: F = 1,000 / 1 = 1,000, and p is far too small for four
  // decimals.
  const std::vector<calc::AnovaGroup> apart = {
      {"", "a", "10", "1", "10"}, {"", "b", "20", "1", "10"}, {"", "c", "30", "1", "10"}};
  const calc::Outcome o = calc::AnovaSummary(AnovaCaptions(), apart);
  // Cuts the line down to its last column, so the check concerns p alone.
  EXPECT_EQ(LineOf(o.report, 12).substr(75), "   0,0001");
  EXPECT_EQ(LineOf(*o.shortResult, 4).substr(55), "  0,0001");
  // The chart's value is a number and takes the same floor as the text, whatever the separator.
  EXPECT_EQ(*o.chartP, 0.0001);  // R: pf(1000, 2, 27, lower.tail=FALSE) = 4.8e-26
}
