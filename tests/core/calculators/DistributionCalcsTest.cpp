/*
 * Checks the probability calculators for the Z, t, F and chi-square distributions, which take
 * their entries as typed text and return an outcome with a title, a full report, a short result
 * and a p value for the chart. Report texts are compared with literals, while the chart value is
 * compared with figures from R, because the printed p is rounded to a few decimals. The first test
 * covers one ordinary case for each distribution and the second covers zero, very small p values,
 * fractional degrees of freedom and extra decimals. Number formatting depends on the shared
 * DecimalAdjust setting in Stats1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CalcTestSupport.h"
#include "calculators/DistributionCalcs.h"
#include "model/Stats1.h"

namespace {

using calctest::kRule;
using calctest::LineOf;
using calctest::Near;

// Adds nothing to the shared fixture; it exists to give these tests their own suite name.
class DistributionCalcs : public calctest::Fixture {};

// The t report ends with this text but the short result does not, so it is kept apart from the
// section that both contain.
const std::string kTNotes =
    "Calculating degrees of freedom for the t Distribution\n" + std::string(66, '-') +
    "\n"
    "\n"
    "Degrees of freedom (df) = n1-1 or (n1+n2)-2 for two sample tests\n"
    "\n"
    "Note:  Degrees of freedom calculations vary depending the type of equation used.\n"
    "Consult a statistics source for unequal variance t-tests.\n";

}  // namespace

TEST_F(DistributionCalcs, EachMemberReportsItsProbability) {
  // Used twice below: as the body of the report and, unchanged, as the short result. A change to
  // the layout therefore has to reach both.
  const std::string zSection =
      "Level of Significance\n"
      "\n"
      "Z Test Statistic         1.9600\n"
      "P (2-tailed)             0.0499958\n"
      "Area Beyond (1-tail)     0.0249979\n";
  calc::Outcome o = calc::ZProbability("1.96");
  EXPECT_EQ(o.title, "z-Distribution");
  EXPECT_EQ(o.report, "Standard Normal (Z) Distribution\n" + kRule + "\n\n\n" + zSection + "\n");
  EXPECT_EQ(*o.shortResult, zSection);
  // The chart value is the two-tailed p, not the one-tail area, and it keeps the digits that the
  // printed 0.0499958 has lost.
  EXPECT_TRUE(Near(*o.chartP, 0.0499957902964409, 1e-8));  // R: 2*pnorm(-1.96)

  const std::string tSection =
      "Level of Significance\n"
      "\n"
      "t Test Statistic            2.0420\n"
      "Degrees of Freedom         30\n"
      "P (2-tailed)                0.0500287\n"
      "Area Beyond (1-tail)        0.0250143\n";
  // The statistic comes first, then the degrees of freedom. The order matters, since both are
  // plain texts.
  o = calc::TProbability("2.042", "30");
  EXPECT_EQ(o.title, "t-Distribution");
  EXPECT_EQ(o.report, "T Distribution\n" + kRule + "\n\n\n" + tSection + "\n\n\n" + kTNotes);
  EXPECT_EQ(*o.shortResult, tSection);
  EXPECT_TRUE(Near(*o.chartP, 0.0500286706561979, 1e-8));  // R: 2*pt(-2.042, 30)

  // Numerator degrees of freedom come before denominator ones, and exchanging them would give
  // another p.
  o = calc::FProbability("2.68", "3", "120");
  EXPECT_EQ(o.title, "F-Distribution");
  EXPECT_EQ(o.report, "F Distribution\n" + kRule +
                          "\n\n\n"
                          "Level of Significance\n"
                          "\n"
                          "F Test Statistic       2.6800\n"
                          "Numerator DF           3\n"
                          "Denominator DF       120\n"
                          "Probablity (P)         0.0500106\n"
                          "\n\n\n"
                          "Calculating degrees of freedom for the F Distribution\n" +
                          std::string(66, '-') +
                          "\n"
                          "\n"
                          "Numerator Degrees of Freedom (Between Groups for ANOVA calculations)\n"
                          "     df=k-1 where k equals the number of independent samples (groups)\n"
                          "\n"
                          "Denominator Degrees of Freedom (Within Groups for ANOVA calculations)\n"
                          "     df=n-k where n equals the sum of all observations across all groups\n"
                          "\n");
  // F uses the upper tail alone, so there is one probability and no halved second figure as in the
  // Z and t sections.
  EXPECT_TRUE(Near(*o.chartP, 0.050010602228093, 1e-8));  // R: pf(2.68, 3, 120, lower.tail=FALSE)

  o = calc::ChiSquareProbability("3.92", "3");
  EXPECT_EQ(o.title, "Chi-Square Distribution");
  EXPECT_EQ(o.report, "Chi-Square Distribution\n" + kRule +
                          "\n\n\n"
                          "Level of Significance\n"
                          "\n"
                          "Test Statistic            3.9200\n"
                          "Degrees of Freedom        3\n"
                          "Probability (P)           0.2702333\n"
                          "\n\n\n"
                          "Calculating degrees of freedom for the chi square Distribution\n" +
                          std::string(66, '-') +
                          "\n"
                          "\n"
                          "Degrees of freedom (df) for a contingency table equals\n"
                          "(number of rows - 1)(number of columns - 1)\n"
                          "\n"
                          "Note:  Degrees of freedom calculations vary depending on the type of \n"
                          "equation used. Consult a statistics reference for more information.\n");
  // Also an upper tail: a larger statistic means a smaller p.
  EXPECT_TRUE(Near(*o.chartP, 0.27023327098554, 1e-8));  // R: pchisq(3.92, 3, lower.tail=FALSE)
}

TEST_F(DistributionCalcs, SmallLargeAndZeroStatistics) {
  // A statistic of 0 has p 1 in every member.
  EXPECT_NE(calc::ZProbability("0").shortResult->find("P (2-tailed)             1.0000000\n"
                                                      "Area Beyond (1-tail)     0.5000000\n"),
            std::string::npos);
  // Exactly 1, with no tolerance: at 0 the tail covers the whole distribution, and the result must
  // not come out a rounding error away from it.
  EXPECT_EQ(*calc::TProbability("0", "5").chartP, 1);
  EXPECT_EQ(*calc::FProbability("0", "2", "5").chartP, 1);
  EXPECT_EQ(*calc::ChiSquareProbability("0", "2").chartP, 1);
  // A small p shows unfloored; the bar floors it at 0.0001. R: 2*pnorm(-5) = 5.733e-07
  calc::Outcome o = calc::ZProbability("-5");
  // The sign is kept in the printed statistic but does not affect the two-tailed p. 5.733e-07
  // rounds to 0.0000006 and its half, 2.867e-07, to 0.0000003, so the second line is not half of
  // the printed first.
  EXPECT_NE(o.report.find("Z Test Statistic        -5.0000\n"
                          "P (2-tailed)             0.0000006\n"
                          "Area Beyond (1-tail)     0.0000003\n"),
            std::string::npos)
      << o.report;
  EXPECT_EQ(*o.chartP, 0.0001);
  // Real degrees of freedom pass unrounded (shown whole). R: 2*pt(-2, 2.5)
  o = calc::TProbability("2", "2.5");
  // The 3 is display rounding only. Had the calculation used 3 degrees of freedom, p would be
  // about 0.139 and not the 0.157 checked next.
  EXPECT_NE(o.report.find("Degrees of Freedom          3\n"), std::string::npos) << o.report;
  EXPECT_TRUE(Near(*o.chartP, 0.157391495757966, 1e-8));
  // With DecimalAdjust, one decimal more in the same widths; df stays whole.
  Stats1::DecimalAdjust = 1;
  // The extra digit takes the place of a leading space, so the right edge of the column stays put:
  // 2.0420 becomes 2.04200 and p goes from seven decimals to eight.
  EXPECT_NE(calc::TProbability("2.042", "30").report.find("t Test Statistic           2.04200\n"
                                                          "Degrees of Freedom         30\n"
                                                          "P (2-tailed)               0.05002867\n"),
            std::string::npos);
}
