// Bad input to every summary-statistics calculator: a refusal whose message names the field,
// and nothing else (no report, no short result, no chart value, no cells).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CalcTestSupport.h"
#include "calculators/CountEntry.h"
#include "calculators/DistributionCalcs.h"
#include "calculators/MeanCalcs.h"
#include "calculators/ProportionCalcs.h"
#include "model/Stats1.h"

namespace {

using calctest::kRule;
using calctest::LineOf;
using calctest::Near;

// Adds nothing to the shared fixture. It gives these tests their own suite name, while set-up and
// clean-up come from calctest::Fixture.
class CalcInputs : public calctest::Fixture {};

using calc::Outcome;

// Messages are compared whole, so a change of wording in the calculators must be repeated here.
// The same text answers a percentage (45, 23), the limit 1 and negative values (-.2, -.07), for
// one sample as for two.
const std::string kProportion =
    "Please enter a proportion value between .99 and .01. If you are using a percentage, divide by 100 to "
    "determine the proportion.";
// Expected from the mean and proportion intervals and the one-sample t when n is 1. The two-sample
// t and the analysis of variance word the same refusal in their own way.
const std::string kMoreThanOne = "You need more than one observation.";

// Passes the captions the refusals quote: with "Std. Dev." as the fourth, an empty entry in the
// second group must read "Please enter the Std. Dev. of group 2." The expected messages below
// therefore depend on these captions as well as on the calculator.
Outcome Anova(std::vector<calc::AnovaGroup> groups) {
  return calc::AnovaSummary({"", "Label", "Sample Mean", "Std. Dev.", "Cases (n)"}, groups);
}
// Takes the entries as the texts a user would type, so that an empty, non-numeric or out-of-range
// cell can be passed on unchanged. The two leading fields stay blank.
calc::AnovaGroup G(const char* mean, const char* sd, const char* n) { return {"", "", mean, sd, n}; }

}  // namespace

// Rows follow the calculators' index numbers. Several also fix the order of the checks. A
// proportion of 1 with n of 1 is refused for the proportion, not for the count. An ANOVA group
// with n of 1 is told "2 or more", not the minimum of 10, which a group of 9 meets. A wholly empty
// group between two others is passed over but still counted, so the bad mean after it belongs to
// group 3. Weighted counts of 0.4 and 0.5 add up to 0.9 and fall short of 1.
TEST_F(CalcInputs, EveryCalculatorRefusesBadInputNamingTheField) {
  // To cover a new refusal, add a row; the loop below needs no change. Each row should hold a
  // single fault, or else its message also depends on which check comes first.
  const struct {
    // Printed with a failed check, as the loop would otherwise not tell which row it was on.
    const char* what;
    // The call is wrapped so that it runs inside the loop, next to the checks on its result, and
    // not while the table is being built.
    std::function<Outcome()> run;
    // The full text, including the caption, the group or sample number and, for an entry that is
    // no number, the entry itself in quotes exactly as typed.
    std::string message;
  } cases[] = {
      // 0 weighted mean
      {"no group", [] { return calc::WeightedMean({{true, "1", "", ""}}); },
       "Please enter the mean and the count of at least one group; the counts must add up to 1 or more."},
      {"counts below 1", [] { return calc::WeightedMean({{true, "a", "5", "0.4"}, {true, "b", "6", "0.5"}}); },
       "Please enter the mean and the count of at least one group; the counts must add up to 1 or more."},
      {"negative count", [] { return calc::WeightedMean({{true, "a", "5", "10"}, {true, "b", "6", "-2"}}); },
       "The Count of group b cannot be negative."},
      // a mean past the double range is no number, as a text is: its row is left out
      {"mean past the double range", [] { return calc::WeightedMean({{true, "a", "1e309", "10"}}); },
       "Please enter the mean and the count of at least one group; the counts must add up to 1 or more."},
      // 1 z score
      {"z empty score", [] { return calc::ZScore("", "1", "1"); }, "Please enter the Individual Score."},
      {"z text mean", [] { return calc::ZScore("1", "abc", "1"); }, "The Mean Score \"abc\" is not a number."},
      // a number past the double range is no number, not the largest double
      {"z score 1e309", [] { return calc::ZScore("1e309", "1", "1"); },
       "The Individual Score \"1e309\" is not a number."},
      {"z mean -2e400", [] { return calc::ZScore("1", "-2e400", "1"); },
       "The Mean Score \"-2e400\" is not a number."},
      {"z sd 0", [] { return calc::ZScore("1", "2", "0"); }, "The Standard Deviation must be greater than 0."},
      {"z sd negative", [] { return calc::ZScore("1", "2", "-3"); }, "The Standard Deviation must be greater than 0."},
      // 2 mean CI
      {"ci empty n", [] { return calc::MeanCI("1", "2", "", 95); }, "Please enter the Sample Size (n)."},
      {"ci text n", [] { return calc::MeanCI("1", "2", "ten", 95); }, "The Sample Size (n) \"ten\" is not a number."},
      {"ci n 1", [] { return calc::MeanCI("1", "2", "1", 95); }, kMoreThanOne},
      {"ci n fraction", [] { return calc::MeanCI("1", "2", "10.5", 95); }, "The Sample Size (n) must be a whole number."},
      {"ci sd 0", [] { return calc::MeanCI("1", "0", "10", 95); }, "The Standard Deviation must be greater than 0."},
      // 3 proportion CI
      {"pci percentage", [] { return calc::ProportionCI("45", "10", 95); }, kProportion},
      {"pci 1", [] { return calc::ProportionCI("1", "1", 95); }, kProportion},
      {"pci negative", [] { return calc::ProportionCI("-.2", "10", 95); }, kProportion},
      {"pci n 1", [] { return calc::ProportionCI(".5", "1", 95); }, kMoreThanOne},
      {"pci blank p", [] { return calc::ProportionCI(" ", "10", 95); }, "The Proportion \" \" is not a number."},
      // 6 one-sample z of a proportion
      {"z1 p0 0", [] { return calc::OneSampleZProportion("0", ".2", "10"); },
       "The Population Proportion must be greater than 0."},
      {"z1 p 1", [] { return calc::OneSampleZProportion(".5", "1", "10"); }, kProportion},
      {"z1 n 0", [] { return calc::OneSampleZProportion(".5", ".4", "0"); }, "The Sample Size (n) must be 1 or more."},
      {"z1 n text", [] { return calc::OneSampleZProportion(".5", ".4", "n"); },
       "The Sample Size (n) \"n\" is not a number."},
      // 7 two-sample z of proportions
      {"z2 percentage", [] { return calc::TwoSampleZProportion({"", "23", "80"}, {"", ".07", "180"}); }, kProportion},
      {"z2 negative", [] { return calc::TwoSampleZProportion({"", ".2", "80"}, {"", "-.07", "180"}); }, kProportion},
      {"z2 n 0", [] { return calc::TwoSampleZProportion({"", ".2", "80"}, {"", ".07", "0"}); },
       "The Cases (n) of sample 2 must be 1 or more."},
      {"z2 n fraction", [] { return calc::TwoSampleZProportion({"", ".2", "8.5"}, {"", ".07", "10"}); },
       "The Cases (n) of sample 1 must be a whole number."},
      {"z2 empty", [] { return calc::TwoSampleZProportion({"", ".2", "8"}, {"", "", "10"}); },
       "Please enter the Proportion of sample 2."},
      // 8 one-sample t
      {"t1 empty mu", [] { return calc::OneSampleT("", "1", "1", "5"); }, "Please enter the Population Mean."},
      {"t1 n 1", [] { return calc::OneSampleT("0", "1", "1", "1"); }, kMoreThanOne},
      {"t1 sd 0", [] { return calc::OneSampleT("0", "1", "0", "5"); },
       "The Sample Standard Deviation must be greater than 0."},
      // 9 two-sample t
      {"t2 n 1", [] { return calc::TwoSampleT({"", "1", "1", "1"}, {"", "2", "1", "5"}); },
       "Each group must have a sample size greater than 1."},
      {"t2 n negative", [] { return calc::TwoSampleT({"", "1", "1", "5"}, {"", "2", "1", "-5"}); },
       "Each group must have a sample size greater than 1."},
      {"t2 sd negative", [] { return calc::TwoSampleT({"", "1", "-1", "5"}, {"", "2", "1", "5"}); },
       "The Sample Standard Deviation of group 1 cannot be negative."},
      {"t2 sd all 0", [] { return calc::TwoSampleT({"", "1", "0", "5"}, {"", "2", "0", "5"}); },
       "The Sample Standard Deviations of both groups are 0: there is no variation to test against."},
      {"t2 empty n2", [] { return calc::TwoSampleT({"", "1", "1", "5"}, {"", "2", "1", ""}); },
       "Please enter the Cases (n) of group 2."},
      // 10 ANOVA
      {"anova one group", [] { return Anova({G("1", "1", "30")}); },
       "You must have 10 or more observations for at least two groups."},
      {"anova too few", [] { return Anova({G("1", "1", "10"), G("2", "1", "9")}); },
       "A minimum of 10 cases is required for each group."},
      {"anova partial group", [] { return Anova({G("1", "1", "30"), G("2", "", "30")}); },
       "Please enter the Std. Dev. of group 2."},
      {"anova n 1", [] { return Anova({G("1", "1", "30"), G("2", "1", "1")}); },
       "The Cases (n) of group 2 must be 2 or more."},
      {"anova sd negative", [] { return Anova({G("1", "-1", "30"), G("2", "1", "30")}); },
       "The Std. Dev. of group 1 cannot be negative."},
      {"anova sd all 0", [] { return Anova({G("1", "0", "30"), G("2", "0", "30")}); },
       "The Std. Dev. of every group is 0: there is no variation within the groups."},
      {"anova text mean", [] { return Anova({G("1", "1", "30"), {}, G("x", "1", "30")}); },
       "The Sample Mean of group 3 \"x\" is not a number."},
      // 11 to 14 distributions
      {"pz empty", [] { return calc::ZProbability(""); }, "Please enter the Test Statistic."},
      {"pt df 0", [] { return calc::TProbability("2", "0"); }, "The Degrees Of Freedom must be greater than 0."},
      {"pt df text", [] { return calc::TProbability("2", "df"); }, "The Degrees Of Freedom \"df\" is not a number."},
      {"pt df 1e309", [] { return calc::TProbability("2", "1e309"); },
       "The Degrees Of Freedom \"1e309\" is not a number."},
      {"pf negative", [] { return calc::FProbability("-1", "2", "3"); }, "The Test Statistic cannot be negative."},
      {"pf df2 0", [] { return calc::FProbability("1", "2", "0"); },
       "The Within Degrees of Freedom must be greater than 0."},
      {"px negative", [] { return calc::ChiSquareProbability("-1", "2"); }, "The Test Statistic cannot be negative."},
      {"px df negative", [] { return calc::ChiSquareProbability("1", "-2"); },
       "The Degrees of Freedom must be greater than 0."},
  };
  // The checks are EXPECTs, so one wrong row does not hide the results of the rows after it.
  for (const auto& c : cases) {
    // Run once and kept, so that the message and the fields checked below come from the same call.
    const Outcome o = c.run();
    // An accepted input fails here too, as long as its outcome carries no message, because each
    // row expects a text.
    EXPECT_EQ(o.message, c.message) << c.what;
    // A refusal must leave all the other parts of the outcome unfilled. A calculator that sets its
    // title or cells before it has finished checking its entries fails here even when its message
    // is right.
    EXPECT_TRUE(o.report.empty() && o.title.empty() && !o.shortResult && !o.chartP && o.confBar.empty() &&
                o.cells.empty())
        << c.what;
  }
}

// The same text can be a number or not depending on the separator set in Stats1; the calculators
// take no separator argument.
TEST_F(CalcInputs, TheDecimalSeparatorInForceReadsTheCells) {
  // Set before the first call, because the calculators read the setting when they run.
  Stats1::SetDecimalSep(",");
  // Read as a mean of 0.5 and a deviation of 1.5 with 10 cases, which passes all the checks.
  EXPECT_FALSE(calc::MeanCI("0,5", "1,5", "10", 95).Refused());
  // The point is not accepted beside the comma: once the comma is in force, "0.5" is text, and the
  // message repeats it as typed.
  EXPECT_EQ(calc::MeanCI("0.5", "1", "10", 95).message, "The Mean \"0.5\" is not a number.");
  // The comma itself is fine here, as the accepted "0,5" shows. It is the size, 1.5e309, that
  // makes this no number.
  EXPECT_EQ(calc::ZScore("1,5e309", "1", "1").message, "The Individual Score \"1,5e309\" is not a number.");
}

// Pins the edge of the range: the largest finite double, about 1.7977e308, is kept exactly and
// with either sign, while anything larger is refused instead of being cut down to it.
TEST_F(CalcInputs, TheLargestDoubleIsANumberAndTextsPastItAreNot) {
  // The blanks on both sides must not matter, and the value must come back to the last bit, hence
  // the exact comparison.
  EXPECT_EQ(calc::UsableNumber(" 1.7976931348623157e308 ", '.'), 1.7976931348623157e308);
  // The separator is passed in here, so this check does not depend on the one set in Stats1.
  EXPECT_EQ(calc::UsableNumber("-1,7976931348623157e308", ','), -1.7976931348623157e308);
  EXPECT_EQ(calc::UsableNumber("1e-400", '.'), 0.0);  // an underflow reads as 0, as in the data
  // 1.8e308 lies just above the limit, 1e309 and -1e999 far beyond it. The leading signs show that
  // the refusal holds in both directions.
  for (const char* past : {"1e309", "+1.8e308", "-1e999"}) EXPECT_FALSE(calc::UsableNumber(past, '.')) << past;
}
