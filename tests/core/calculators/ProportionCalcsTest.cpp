/*
 * Runs the proportion calculators on fixed inputs and compares their reports, short results and
 * chart values with expected texts and with figures from R. The calls that take strings return an
 * Outcome with the finished texts, while the ones ending in Of take numbers and return the bare
 * statistic, so a rounding or layout change shows apart from a change in the arithmetic. The
 * decimal separator and DecimalAdjust are program-wide settings, so within a test their order
 * relative to the calls decides which text is expected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CalcTestSupport.h"
#include "calculators/ProportionCalcs.h"
#include "model/Stats1.h"

namespace {

using calctest::kRule;
using calctest::LineOf;
using calctest::Near;

class ProportionCalcs : public calctest::Fixture {};

}  // namespace

TEST_F(ProportionCalcs, ConfidenceIntervalAsProportionsAndPercentages) {
  calc::Outcome o = calc::ProportionCI(".5", "1000", 95);
  // A refused outcome ends the test here, before shortResult is dereferenced further down.
  ASSERT_FALSE(o.Refused()) << o.message;
  EXPECT_EQ(o.title, "Proportion CI");
  // Shared by the report and the short result. The margin 0.03099 rounds to 0.0310, which gives .5
  // - .0310 = .4690 and .5 + .0310 = .5310; the second row is the same three figures times 100.
  const std::string table =
      "                                         Margin Limits\n"
      "Confidence      Error +/-            Lower            Upper\n"
      "------------------------------------------------------------\n"
      "95%                0.0310           0.4690           0.5310\n"
      "                    3.10%           46.90%           53.10%\n";
  EXPECT_EQ(o.report, "Margin of Error for Proportions\n" + kRule +
                          "\n\n\n"
                          "n = 1000   Proportion = 0.5   Percentage =  50.00%\n\n" +
                          table + "\n\n");
  EXPECT_EQ(*o.shortResult, "Margin of Error for Proportions\n" + table + "\n");
  // The order is centre, confidence level, lower limit, upper limit, all as text. The centre is
  // written "0.5" although ".5" was typed.
  EXPECT_EQ(o.confBar, (std::vector<std::string>{"0.5", "95", "0.4690", "0.5310"}));
  // The Wald interval, not prop.test's Wilson interval. R: qnorm(.975)*sqrt(.25/1000)
  EXPECT_TRUE(Near(calc::ProportionMarginOf(.5, 1000, 95), 0.0309897516152281));
  // R: qnorm(.95)*sqrt(.45*.55/200)
  EXPECT_TRUE(Near(calc::ProportionMarginOf(.45, 200, 90), 0.0578628553084193));

  // Limits are not clamped: a negative lower limit keeps its sign, in the report and on the bar.
  o = calc::ProportionCI(".05", "10", 95);
  // The margin is 1.96 * sqrt(.05 * .95 / 10) = .1351, larger than the proportion itself, so the
  // lower limit is .05 - .1351 = -.0851.
  EXPECT_NE(o.report.find("95%                0.1351          -0.0851           0.1851\n"
                          "                   13.51%           -8.51%           18.51%\n"),
            std::string::npos)
      << o.report;
  EXPECT_EQ(o.confBar[2], "-0.0851");
  // Under a decimal comma the bar's centre reads as its ends do.
  Stats1::SetDecimalSep(",");
  EXPECT_EQ(calc::ProportionCI("0,5", "1000", 95).confBar, (std::vector<std::string>{"0,5", "95", "0,4690", "0,5310"}));
  // The point has to be back before the next run, whose expected texts are written with it.
  Stats1::SetDecimalSep(".");
  // A proportion of 0 has no margin; with DecimalAdjust the figures get a decimal more.
  Stats1::DecimalAdjust = 1;
  // With p = 0 the product p(1 - p) is 0, so the margin is 0 whatever the n and the level.
  // Proportions go from four decimals to five and percentages from two to three.
  o = calc::ProportionCI("0", "50", 99);
  EXPECT_NE(o.report.find("Percentage =  0.000%\n"), std::string::npos) << o.report;
  EXPECT_NE(o.report.find("99%               0.00000          0.00000          0.00000\n"
                          "                   0.000%           0.000%           0.000%\n"),
            std::string::npos)
      << o.report;
}

TEST_F(ProportionCalcs, TwoSampleZTest) {
  // The standard error uses the pooled proportion: (.23 * 80 + .07 * 180) / 260 = .1192, error
  // .04354, and z = .16 / .04354 = 3.6744.
  const calc::Outcome o = calc::TwoSampleZProportion({"School A", ".23", "80"}, {"School B", ".07", "180"});
  ASSERT_FALSE(o.Refused()) << o.message;
  EXPECT_EQ(o.title, "z-test 2-Sample");
  EXPECT_EQ(o.report, "Two-Sample Difference of Proportions (2-tailed)\n" + kRule +
                          "\n\n\n"
                          "                     School A      School B\n"
                          "Sample Proportion      0.2300        0.0700\n"
                          "Cases (n)             80           180\n"
                          "\n"
                          "                   Z-statistic          p < \n"
                          "Significance           3.6744          0.0002\n"
                          "\n\n\n");
  EXPECT_EQ(*o.shortResult,
            "Two-Sample Difference of Proportions\n"
            "\n"
            "Test statistic              3.6744\n"
            "           p <              0.0002\n");
  // Pooled proportion 31/260. R: 2*pnorm(-3.674424)
  const calc::ZTest t = calc::TwoSampleZOf(.23, 80, .07, 180);
  EXPECT_TRUE(Near(t.z, 3.67442438520844));
  EXPECT_TRUE(Near(t.p, 0.000238386226643821, 1e-8));
  // The chart gets the unrounded p, not the 0.0002 of the report. This p lies above 0.0001, the
  // floor that the one-sample cases below show.
  EXPECT_TRUE(Near(*o.chartP, t.p, 1e-15));

  // Equal proportions, 0 included: z 0 and p 1. Long labels are cut to 9 characters.
  for (const char* p : {"0", ".4"}) {
    // Two proportions of 0 pool to 0 and give a standard error of 0, so the plain formula would
    // divide 0 by 0. The .4 pair reaches the same result with an ordinary error.
    const calc::ZTest same = calc::TwoSampleZOf(std::stod(p), 10, std::stod(p), 20);
    EXPECT_EQ(same.z, 0) << p;
    EXPECT_EQ(same.p, 1) << p;
  }
  // The empty second label still fills its column with blanks, so the heading line keeps its
  // width.
  EXPECT_NE(calc::TwoSampleZProportion({"Longer label", ".5", "10"}, {"", ".5", "10"})
                .report.find("\n                    Longer la              \n"),
            std::string::npos);
}

TEST_F(ProportionCalcs, OneSampleZTest) {
  // The standard error comes from the population proportion, not the sample's: sqrt(.10 * .90 /
  // 110) = .0286, and .05 / .0286 = 1.7480.
  const calc::Outcome o = calc::OneSampleZProportion(".10", ".15", "110");
  ASSERT_FALSE(o.Refused()) << o.message;
  EXPECT_EQ(o.title, "z-test 1-Sample");
  EXPECT_EQ(o.report, "One-Sample Difference of Proportions\n" + kRule +
                          "\n\n\n"
                          "Population Proportion             0.1000\n"
                          "Sample Proportion                 0.1500\n"
                          "Sample Size (n)                 110\n"
                          "Test statistic                    1.7480\n"
                          "                  p <             0.0805  (2-tailed)\n"
                          "\n\n\n");
  EXPECT_EQ(*o.shortResult,
            "One-Sample z-test Results\n"
            "\n"
            "Test statistic              1.7480\n"
            "           p <              0.0805\n");
  EXPECT_TRUE(Near(*o.chartP, 0.0804614738801763, 1e-8));  // R: 2*pnorm(-1.748015)

  // Each row holds the typed inputs, the exact z and p, and their printed forms. The last row
  // separates the two: its p of 1.5e-08 prints as 0.0001, the smallest p a report shows.
  const struct {
    const char *p0, *p, *n;
    double z, pv;
    const char *zText, *pText;
  } cases[] = {
      {".5", ".6", "100", 2, 0.0455002638963585, "2.0000", "0.0455"},                 // R: 2*pnorm(-2)
      {".5", ".5", "50", 0, 1, "0.0000", "1.0000"},
      {".3", ".1", "20", -1.95180014589707, 0.0509619369677629, "-1.9518", "0.0510"},  // R: 2*pnorm(-1.951800)
      {".5", ".7", "200", 5.65685424949238, 1.54172579002801e-08, "5.6569", "0.0001"},  // R: 2*pnorm(-5.656854)
  };
  for (const auto& c : cases) {
    const calc::ZTest t = calc::OneSampleZOf(std::stod(c.p0), std::stod(c.p), std::stod(c.n));
    EXPECT_TRUE(Near(t.z, c.z)) << c.p;
    EXPECT_TRUE(Near(t.p, c.pv, 1e-8)) << c.p;
    const calc::Outcome r = calc::OneSampleZProportion(c.p0, c.p, c.n);
    EXPECT_NE(r.shortResult->find(std::string(c.zText) + "\n           p <  "), std::string::npos) << *r.shortResult;
    EXPECT_NE(r.report.find(std::string(c.pText) + "  (2-tailed)\n"), std::string::npos) << r.report;
    // The chart value has the same floor as the printed p, while OneSampleZOf above returns the p
    // without it.
    EXPECT_TRUE(Near(*r.chartP, std::max(c.pv, 0.0001), 1e-8)) << c.p;
  }
}
