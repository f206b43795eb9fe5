// The epidemiology calculators from typed counts: diagnostic accuracy, disease rates,
// the epidemic curve's periods, the measures of risk, direct standardisation, counts
// into cases and the paste regrouping, against R and as the exact texts they show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CalcTestSupport.h"
#include "calculators/CountsToCases.h"
#include "calculators/EpiCalcs.h"
#include "calculators/GridPasteRegroup.h"
#include "calculators/StandardiseCalc.h"

using namespace calc;
using calctest::Lines;

namespace {

using EpiCalcs = calctest::Fixture;

}  // namespace

// ---- Diagnostic accuracy ------------------------------------------------------------------

TEST_F(EpiCalcs, DiagnosticAccuracyExample) {
  // The four texts are the table's cells in reading order: T-/D- 20, T-/D+ 5, T+/D- 3, T+/D+ 25.
  // The known status runs across the columns, so sensitivity is 25/30 and specificity 20/23, while
  // the predictive values divide along the rows: 25/28 and 20/25.
  const Outcome o = DiagnosticAccuracy({"20", "5", "3", "25"}, '.');
  // Stops the test on a refusal, because shortResult is dereferenced further down and has to hold
  // a value there.
  ASSERT_FALSE(o.Refused()) << o.message;
  // The ratios come from the unrounded proportions: (25/30) / (3/23) = 6.389 and (5/30) / (20/23)
  // = 0.192. Dividing the rounded 0.833 by 0.130 would give 6.408 instead.
  const std::vector<std::string> measures = {
      "Sensitivity                   0.833",          "Specificity                   0.870", "",
      "Positive Predictive Value     0.893",          "Negative Predictive Value     0.800", "",
      "Positive Likelihood Ratio     6.389",          "Negative Likelihood Ratio     0.192"};
  // The whole text is compared, so a change to a rule's length, a column's width or a blank line
  // fails here. The margins add up both ways: 25 + 28 and 23 + 30 both give 53.
  std::vector<std::string> report = {"Diagnostic Accuracy", std::string(81, '_'), "", "",
                                     "                      Known Status",
                                     "Test Result |       D-     |       D+     |        Total",
                                     "            +--------------+--------------+",
                                     "         T- |           20 |            5 |           25",
                                     "            +--------------+--------------+",
                                     "         T+ |            3 |           25 |           28",
                                     "            +--------------+--------------+--------------",
                                     "      Total |           23 |           30 |           53", "", ""};
  // The same block of measures closes the report and follows the heading of the short result, so
  // both texts are held to one layout.
  report.insert(report.end(), measures.begin(), measures.end());
  report.push_back("");
  EXPECT_EQ(o.report, Lines(report));
  EXPECT_EQ(*o.shortResult, "Diagnostic Accuracy\n\n" + Lines(measures));
  // A result cell is row, column, text in the input grid. Vector equality also compares the order,
  // so the totals must be written in this sequence, D-, T-, D+, T+ and grand total, with the two
  // "Total" captions last.
  EXPECT_EQ(o.cells, (std::vector<ResultCell>{{6, 1, "23"}, {4, 3, "25"}, {6, 2, "30"}, {5, 3, "28"},
                                             {6, 3, "53"}, {3, 3, "Total"}, {6, 0, "Total"}}));
  EXPECT_EQ(o.title, "Accuracy");
  EXPECT_TRUE(o.notes.empty());
  // The likelihood ratio ends in column 35 whatever its size below 1000.
  const std::string wide = DiagnosticAccuracy({"19", "1", "1", "19"}, '.').report;
  // 19/20 divided by 1/20 is 19. The label takes 25 columns, so the six characters of "19.000"
  // follow four blanks where the five of "6.389" follow five.
  EXPECT_NE(wide.find("Positive Likelihood Ratio    19.000\n"), std::string::npos) << wide;
}

// A ratio that cannot be computed costs only its own line: the rest of the report is still
// written, and a note gives the reason.
TEST_F(EpiCalcs, DiagnosticRatioThatCannotBeComputedReadsUnk) {
  // FP = 0: specificity 1, no positive ratio; the run still completes.
  const Outcome o = DiagnosticAccuracy({"20", "5", "0", "25"}, '.');
  ASSERT_FALSE(o.Refused());
  // With FP = 0 the negative ratio is still there: (1 - 25/30) / 1 = 0.167. The gap before "unk"
  // differs by line, three blanks after the positive label and five after the negative one, so the
  // two cannot share one padded format.
  EXPECT_NE(o.report.find("Positive Likelihood Ratio   unk\nNegative Likelihood Ratio     0.167\n"), std::string::npos)
      << o.report;
  EXPECT_NE(o.shortResult->find("Positive Likelihood Ratio   unk\n"), std::string::npos);
  // Comparing the whole vector also proves that the negative ratio adds no note of its own here.
  EXPECT_EQ(o.notes, (std::vector<std::string>{"Sensitivity must be greater than 0 and specificity must be less than "
                                               "1 to compute a positive likelihood ratio."}));
  // FN = 0: sensitivity 1, no negative ratio.
  const Outcome n = DiagnosticAccuracy({"20", "0", "3", "25"}, '.');
  EXPECT_NE(n.report.find("Negative Likelihood Ratio     unk\n"), std::string::npos) << n.report;
  // An assertion rather than an expectation, since indexing notes[0] on an empty vector would be
  // undefined.
  ASSERT_EQ(n.notes.size(), 1u);
  // Only the first 30 characters are compared, up to and including the blank after "than". That is
  // enough to tell this note from the positive ratio's, which begins "Sensitivity must be
  // greater".
  EXPECT_EQ(n.notes[0].substr(0, 30), "Sensitivity must be less than ");
}

// A total of 0 is not refused: the run completes, the totals are written, and every measure
// divided by that total (and each ratio built from it) reads "unk" instead of a value.
TEST_F(EpiCalcs, DiagnosticZeroTotalsReadUnk) {
  // The expected measures are kept as texts so that "unk" and a number can sit in the same field.
  // The inputs keep the order T-/D-, T-/D+, T+/D-, T+/D+.
  const struct {
    AccuracyCounts in;
    const char *sn, *sp, *ppv, *npv, *lrPlus, *lrMinus;
    // An empty notes list is an expectation too: a measure of 0/0 is NaN, which compares unequal
    // to 0 and to 1, so the conditions that add a ratio note do not fire for it.
    std::vector<std::string> notes, totals;  // totals: D-, T-, D+, T+, grand
  } cases[] = {
      // Nothing counted: every measure is 0 / 0, and no ratio message, since no measure
      // compares equal to 0 or 1.
      {{"0", "0", "0", "0"}, "unk", "unk", "unk", "unk", "unk", "unk", {}, {"0", "0", "0", "0", "0"}},
      // No one with the disease (D+ column 0): sensitivity and both ratios unknown;
      // specificity 20/23, PPV 0/3, NPV 20/20.
      {{"20", "0", "3", "0"}, "unk", "0.870", "0.000", "1.000", "unk", "unk", {}, {"23", "20", "0", "3", "23"}},
      // The same with FP = 0: specificity 1 still gives the positive ratio's message.
      {{"20", "0", "0", "0"},
       "unk",
       "1.000",
       "unk",
       "1.000",
       "unk",
       "unk",
       {"Sensitivity must be greater than 0 and specificity must be less than 1 to compute a positive likelihood "
        "ratio."},
       {"20", "20", "0", "0", "20"}},
  };
  for (const auto& c : cases) {
    const Outcome o = DiagnosticAccuracy(c.in, '.');
    ASSERT_FALSE(o.Refused()) << o.message;
    // Three blanks before the positive ratio fit only because that field is "unk" in all three
    // cases. A numeric value would have to be padded to end in column 35.
    const std::string measures = Lines({"Sensitivity                   " + std::string(c.sn),
                                        "Specificity                   " + std::string(c.sp), "",
                                        "Positive Predictive Value     " + std::string(c.ppv),
                                        "Negative Predictive Value     " + std::string(c.npv), "",
                                        "Positive Likelihood Ratio   " + std::string(c.lrPlus),
                                        "Negative Likelihood Ratio     " + std::string(c.lrMinus)});
    EXPECT_EQ(*o.shortResult, "Diagnostic Accuracy\n\n" + measures);
    EXPECT_NE(o.report.find(measures), std::string::npos) << o.report;
    // Both spellings are searched, since a NaN that reached the formatter could be printed either
    // way.
    EXPECT_EQ(o.report.find("NaN"), std::string::npos);
    EXPECT_EQ(o.report.find("nan"), std::string::npos);
    EXPECT_EQ(o.notes, c.notes);
    // Zero totals are written as "0" and not left blank, in the same cell order as for a completed
    // run with people in every cell.
    EXPECT_EQ(o.cells, (std::vector<ResultCell>{{6, 1, c.totals[0]}, {4, 3, c.totals[1]}, {6, 2, c.totals[2]},
                                               {5, 3, c.totals[3]}, {6, 3, c.totals[4]}, {3, 3, "Total"},
                                               {6, 0, "Total"}}));
  }
}

// The cells are named by their row and column captions, T- or T+ and D- or D+. With all four
// empty, the message names the first in reading order.
TEST_F(EpiCalcs, DiagnosticRefusalsAreErrorEntries) {
  const struct {
    AccuracyCounts in;
    const char* message;
  } cases[] = {
      {{"", "", "", ""}, "All cells must have a value entered. The cell T- / D- is empty."},
      {{"20", "5", "3", ""}, "All cells must have a value entered. The cell T+ / D+ is empty."},
      {{"20", "five", "3", "25"}, "The cell T- / D+ is not a number."},
      {{"20", "5", "-3", "25"}, "The cell T+ / D- must be a whole number of 0 or more."},
      {{"20", "5", "3", "2.5"}, "The cell T+ / D+ must be a whole number of 0 or more."},
  };
  for (const auto& c : cases) {
    const Outcome o = DiagnosticAccuracy(c.in, '.');
    EXPECT_TRUE(o.Refused());
    EXPECT_EQ(o.message, c.message);
    // A refusal here is marked as an error entry and keeps the title "Accuracy". The measures of
    // risk differ: their refusals are expected with errorEntry false.
    EXPECT_TRUE(o.errorEntry);
    EXPECT_EQ(o.title, "Accuracy");
    EXPECT_TRUE(o.cells.empty());
    EXPECT_TRUE(o.report.empty());
  }
  // A decimal comma shows the measures with a comma.
  Stats1::SetDecimalSep(",");
  EXPECT_NE(DiagnosticAccuracy({"20", "5", "3", "25"}, ',').report.find("Sensitivity                   0,833"),
            std::string::npos);
}

// ---- Disease rates ---------------------------------------------------------------------------

TEST_F(EpiCalcs, IncidenceReportAndShortResult) {
  // 25 / 10,000 is 0.25%, which is 250 per 100,000. The counts arrive as plain digits and are
  // shown with thousands separators.
  const Outcome o = DiseaseRate(RateKind::Incidence, "25", "10000", '.');
  ASSERT_FALSE(o.Refused()) << o.message;
  // Captions and counts fill 48 columns, the length of the dashed rule, and the two results end in
  // column 31.
  EXPECT_EQ(o.report, Lines({"Disease Incidence Rate", std::string(81, '_'), "", "",
                             "Number of new cases of the disease            25",
                             "Total number of people at risk            10,000", "", "", std::string(48, '-'), "", "",
                             "Disease Incidence         0.25%", "Rate Per 100,000            250", ""}));
  // The short result repeats the same two values but ends them in column 34, so its lines cannot
  // be cut out of the report. It also opens with a blank line.
  EXPECT_EQ(*o.shortResult, Lines({"", "Disease Incidence Rate", "", "Disease Incidence            0.25%",
                                   "Rate Per 100,000               250"}));
  EXPECT_EQ(o.title, "Epi-Incidence");
}

TEST_F(EpiCalcs, EveryRateKindItsLinesAndTitle) {
  // Results show up to four decimals with trailing zeros dropped: 1/3 reads 33.3333%, while
  // 30/1000 reads 3%. Case fatality and attack rate have no "Rate Per 100,000" line. A count above
  // its denominator is accepted: 6 of 4 gives 150%.
  const struct {
    RateKind kind;
    const char *count, *denominator;
    // The closing lines of the report and the complete short result. They are separate texts
    // because their column widths differ.
    std::string results, shortResult;
    // The expected outcome title, also printed when a comparison of the texts fails, to tell which
    // kind it was.
    const char* log;
  } cases[] = {
      {RateKind::Prevalence, "1", "3", Lines({" Disease Prevalence    33.3333%", "   Rate Per 100,000 33,333.3333"}),
       Lines({"", "Disease Prevalence Rate", "", "Disease Prevalence        33.3333%",
              "Rate Per 100,000         33,333.3333"}),
       "Epi-Prevalence"},
      {RateKind::Mortality, "30", "1000", Lines({"Disease Mortality            3%", "Rate Per 100,000          3,000"}),
       Lines({"", "Disease Mortality Rate", "", "Disease Mortality          3%", "Rate Per 100,000        3,000"}),
       "Epi-Mortality"},
      {RateKind::CaseFatality, "6", "4", Lines({"Case Fatality Rate (CFR)          150%"}),
       Lines({"", "Case Fatality Rate (CFR)          150%"}), "Epi-CFR"},
      {RateKind::Attack, "300", "1000", Lines({"Disease Attack Rate           30%"}),
       Lines({"", "Disease Attack Rate            30%"}), "Epi-Disease Attack Rate"},
  };
  for (const auto& c : cases) {
    const Outcome o = DiseaseRate(c.kind, c.count, c.denominator, '.');
    ASSERT_FALSE(o.Refused()) << o.message;
    // Compares only the tail of the report: the result lines plus the one line break that follows
    // them. If the report were shorter than that, the unsigned subtraction would wrap and substr
    // would throw, which fails the test as well.
    EXPECT_EQ(o.report.substr(o.report.size() - c.results.size() - 1), c.results + "\n") << c.log;
    EXPECT_EQ(*o.shortResult, c.shortResult) << c.log;
    EXPECT_EQ(o.title, c.log);
  }
  // The case fatality captions are 44 wide and their rule 56.
  const std::string cfr = DiseaseRate(RateKind::CaseFatality, "6", "4", '.').report;
  // The caption has 41 characters and is padded to 44. The value is right-aligned in the next 12
  // columns, so the line ends at 56, level with the rule checked next.
  EXPECT_NE(cfr.find("Number of people dying in disease episode              6\n"), std::string::npos) << cfr;
  // The line breaks on both sides pin the rule to exactly 56 dashes. Without them a longer rule
  // would match too.
  EXPECT_NE(cfr.find("\n" + std::string(56, '-') + "\n"), std::string::npos);
}

// The wording depends on the fault. Empty, zero and negative values share the "greater than zero"
// sentence with a different ending, while text that is no number and fractions have sentences of
// their own. The field is quoted by its caption.
TEST_F(EpiCalcs, RatesRefuseValuesThatAreNotCountsAboveZero) {
  const struct {
    const char *count, *denominator, *message;
  } cases[] = {
      {"", "100", "Values must be greater than zero. \"Number of new cases of the disease\" is empty."},
      {"25", "0", "Values must be greater than zero. \"Total number of people at risk\" is 0."},
      {"-2", "100", "Values must be greater than zero. \"Number of new cases of the disease\" is negative."},
      {"x", "100", "\"Number of new cases of the disease\" is not a number."},
      {"12.5", "100", "\"Number of new cases of the disease\" must be a whole number."},
  };
  for (const auto& c : cases) {
    const Outcome o = DiseaseRate(RateKind::Incidence, c.count, c.denominator, '.');
    EXPECT_TRUE(o.Refused());
    EXPECT_EQ(o.message, c.message);
    EXPECT_TRUE(o.report.empty());
    // A refusal leaves the optional unset, which is different from an empty short result.
    EXPECT_FALSE(o.shortResult.has_value());
  }
}

// ---- Epidemic curve ---------------------------------------------------------------------------

TEST_F(EpiCalcs, EpidemicCurvePeriodsInGridOrder) {
  // The calculator receives the whole grid, mostly blank rows. Rows 3 and 4 stay blank here to
  // show that a gap is skipped and does not end the list.
  std::vector<CurveRow> rows(200);
  rows[0] = {"1", "1"};
  // A label without a count still makes a period, and its count stays an empty text rather than
  // becoming 0.
  rows[1] = {"2", ""};
  rows[4] = {"5", "2"};
  rows[5] = {" ", "4"};  // a label of blanks is a period
  rows[7] = {"", "9"};   // a count without a time label is no period
  const EpiCurve c = EpidemicCurve(rows, "Day of Symptom Onset", "Timeline", '.');
  ASSERT_FALSE(c.outcome.Refused()) << c.outcome.message;
  // Labels and counts come back as typed, in grid order, so the blank label keeps its blank and
  // nothing is sorted.
  EXPECT_EQ(c.periods, (std::vector<std::array<std::string, 2>>{{"1", "1"}, {"2", ""}, {"5", "2"}, {" ", "4"}}));
  EXPECT_EQ(c.xTitle, "Day of Symptom Onset");
  EXPECT_EQ(c.title, "Timeline");
  // A completed curve hands its result over in periods and the two titles. The report stays empty,
  // so an empty report does not mean a refusal here.
  EXPECT_TRUE(c.outcome.report.empty());

  // The three refusals build on the same grid. One label fails the minimum of two periods. Adding
  // "Tue" meets the minimum, and the faulty count beside it then becomes the reason.
  std::vector<CurveRow> one(200);
  one[3] = {"Mon", "4"};
  EXPECT_EQ(EpidemicCurve(one, "", "", '.').outcome.message,
            "The epidemic curve needs at least two time periods: type a time label in each row.");
  one[4] = {"Tue", "2.5"};
  EXPECT_EQ(EpidemicCurve(one, "", "", '.').outcome.message,
            "The count of time \"Tue\" must be a whole number of 0 or more.");
  one[4] = {"Tue", "many"};
  const EpiCurve bad = EpidemicCurve(one, "", "", '.');
  EXPECT_EQ(bad.outcome.message, "The count of time \"Tue\" is not a number.");
  // A refused curve gives back no periods at all, not even the valid "Mon" row.
  EXPECT_TRUE(bad.periods.empty());
}

// ---- Measures of risk ---------------------------------------------------------------------------

namespace {

// Fills the two-by-two layout: counts in columns 1 and 2 of the first two rows, disease before no
// disease. So a is exposed D+, b exposed D-, c non-exposed D+ and d non-exposed D-. This column
// order is the reverse of the accuracy table, where D- comes first.
RiskBlock Table(const char* a, const char* b, const char* c, const char* d) {
  // Default-initialised, not "{}": clang 14's front end crashes on a value-initialised
  // nested std::array of strings. The strings start empty either way.
  RiskBlock g;
  g[0] = {"Exposed", a, b, ""};
  g[1] = {"Non-Exposed", c, d, ""};
  return g;
}

// Fills the layout of the kinds that take a list of values: one value per row, all in column 1.
// The third defaults to empty for absolute risk, which uses two rows. Column 0 stays empty, so the
// captions in reports and messages cannot come from this block.
RiskBlock Column(const char* first, const char* second, const char* third = "") {
  RiskBlock g;
  g[0][1] = first;
  g[1][1] = second;
  g[2][1] = third;
  return g;
}

}  // namespace

TEST_F(EpiCalcs, AbsoluteRiskExample) {
  // 50 / 200 is 25%, or 250 per 1,000. This measure is scaled to 1,000 where the disease rates use
  // 100,000.
  const Outcome o = RiskMeasures(RiskKind::Absolute, Column("50", "200"), '.');
  ASSERT_FALSE(o.Refused()) << o.message;
  EXPECT_EQ(o.report, Lines({"Absolute Risk", std::string(81, '_'), "", "",
                             "Number of people contracting disease          50",
                             "Total number of people at risk               200", "", "", std::string(48, '-'), "", "",
                             "Risk for Contracting Disease           25%", "Rate Per 1,000                         250",
                             ""}));
  EXPECT_EQ(*o.shortResult, Lines({"", "Absolute Risk", "", "Risk for Contracting Disease           25%",
                                   "Rate Per 1,000                         250"}));
  // The cells written back are the two captions, in column 1 of rows 5 and 6. There are no margins
  // to fill in for this kind.
  EXPECT_EQ(o.cells, (std::vector<ResultCell>{{5, 1, "Number of people contracting disease"},
                                             {6, 1, "Total number of people at risk"}}));
  EXPECT_EQ(o.title, "Epi-Absolute Risk");
  // 1/3 keeps four decimals in both results. The 20 blanks let "333.3333" end in column 42, the
  // same column as the "250" of the first example.
  EXPECT_NE(RiskMeasures(RiskKind::Absolute, Column("1", "3"), '.').report.find("33.3333%\nRate Per 1,000" +
                                                                                 std::string(20, ' ') + "333.3333\n"),
            std::string::npos);
}

// R: U <- 30/150; T <- 15/150; SE <- sqrt(1/15 + 1/30 - 1/150 - 1/150) = 0.2943920288776;
// exp(log(T/U) -/+ 1.96*SE) = 0.2807879398065, 0.8903516303881; z = log(T/U)/SE = -2.3545039014903,
// 2*pnorm(z) = 0.0185474489989. 50, 3252 / 73, 3220: RR 0.6830646432631 (0.4782058382385,
// 0.9756830000128), 1/(U - T) = 142.3305670453951.
TEST_F(EpiCalcs, RelativeRiskAgainstR) {
  // The arguments run exposed D+, exposed D-, non-exposed D+, non-exposed D-. The ratio is the
  // exposed risk over the non-exposed one, 0.1 / 0.2 = 0.5. Swapping the rows would give 2 and
  // turn the sign of z.
  const RelativeRiskStats r = RelativeRiskOf(15, 135, 30, 120);
  EXPECT_TRUE(calctest::Near(r.rr.ratio, 0.5));
  EXPECT_TRUE(calctest::Near(r.rr.lower, 0.2807879398065));
  EXPECT_TRUE(calctest::Near(r.rr.upper, 0.8903516303881));
  EXPECT_TRUE(calctest::Near(r.rr.z, -2.3545039014903));
  EXPECT_TRUE(calctest::Near(r.rr.p, 0.0185474489989));
  // The number needed to treat is the non-exposed risk minus the exposed one, inverted: 1 / (0.2 -
  // 0.1) = 10.
  EXPECT_TRUE(calctest::Near(r.nnt, 10));
  const RelativeRiskStats e = RelativeRiskOf(50, 3252, 73, 3220);
  EXPECT_TRUE(calctest::Near(e.rr.ratio, 0.6830646432631));
  EXPECT_TRUE(calctest::Near(e.rr.lower, 0.4782058382385));
  EXPECT_TRUE(calctest::Near(e.rr.upper, 0.9756830000128));
  EXPECT_TRUE(calctest::Near(e.nnt, 142.3305670453951));
  // Equal risks make the difference 0, and the result has to be NaN rather than an infinity. The
  // report shows "NA" for the same counts.
  EXPECT_TRUE(std::isnan(RelativeRiskOf(12, 88, 12, 88).nnt));
}

TEST_F(EpiCalcs, RelativeRiskReportShortResultAndTotals) {
  // The report calls the exposed group treated and the other untreated, so the "Treated Mortality
  // Rate" is 15/150 and the "Untreated" one 30/150.
  const Outcome o = RiskMeasures(RiskKind::Relative, Table("15", "135", "30", "120"), '.');
  ASSERT_FALSE(o.Refused()) << o.message;
  // This rule spans the two outcome columns. The last one in the table gets 13 more dashes to
  // close the column of totals as well.
  const std::string rule2 = "                +--------------+--------------+";
  EXPECT_EQ(o.report,
            Lines({"Relative Risk & Risk Reduction", std::string(81, '_'), "", "",
                   "                |       Disease Outcome       |", rule2,
                   "Treatment Group |      Disease |   No Disease |        Total", rule2,
                   "        Exposed |           15 |          135 |          150", rule2,
                   "    Non-Exposed |           30 |          120 |          150", rule2 + std::string(13, '-'),
                   "          Total |           45 |          255 |          300", "", "", "", "Statistics",
                   std::string(52, '-'), "", "Untreated Mortality Rate         0.200        20.00%",
                   "Treated Mortality Rate           0.100        10.00%", "", "",
                   "Relative Risk                    0.500        50.00%", "95% CI         Lower Limit       0.281",
                   "               Upper Limit       0.890", "", "               Z Statistic      -2.355",
                   "                      P <        0.019", "", "",
                   "Relative Risk Reduction          0.500        50.00%",
                   "Absolute Risk Reduction          0.100        10.00%", "",
                   "Number Needed to Treat              10", "", ""}));
  // The short result takes four of the report's lines unchanged and leaves out the mortality
  // rates, the limits, z and p.
  EXPECT_EQ(*o.shortResult, Lines({"Relative Risk                    0.500        50.00%",
                                   "Relative Risk Reduction          0.500        50.00%",
                                   "Absolute Risk Reduction          0.100        10.00%",
                                   "Number Needed to Treat              10"}));
  // Row totals come first, then column totals, the grand total and the two captions. The grid's
  // totals sit in column 4 here, one further right than in the accuracy table.
  EXPECT_EQ(o.cells, (std::vector<ResultCell>{{5, 4, "150"}, {6, 4, "150"}, {7, 2, "45"}, {7, 3, "255"},
                                             {7, 4, "300"}, {7, 1, "Total"}, {4, 4, "Total"}}));
  EXPECT_EQ(o.title, "Epi-Relative Risk");

  // The page's example, a rising risk, equal risks and a tiny p.
  EXPECT_NE(RiskMeasures(RiskKind::Relative, Table("50", "3252", "73", "3220"), '.')
                .report.find("Number Needed to Treat             142\n"),
            std::string::npos);
  // With risks of 0.2 against 0.1 the ratio is 2, so the relative reduction is 1 - 2 = -1 and the
  // number needed to treat is 1 / (0.1 - 0.2) = -10. Negative values are shown as such, not
  // clipped or made absolute.
  const std::string up = RiskMeasures(RiskKind::Relative, Table("20", "80", "10", "90"), '.').report;
  EXPECT_NE(up.find("Relative Risk Reduction         -1.000      -100.00%\n"), std::string::npos) << up;
  EXPECT_NE(up.find("Number Needed to Treat             -10\n"), std::string::npos);
  EXPECT_NE(up.find("               Z Statistic       1.922\n                      P <        0.055\n"),
            std::string::npos);
  // Besides "NA", equal risks show how a percentage below 1 is written: without its leading zero,
  // as ".00%", while the proportion beside it keeps one.
  const std::string equal = RiskMeasures(RiskKind::Relative, Table("12", "88", "12", "88"), '.').report;
  EXPECT_NE(equal.find("Number Needed to Treat              NA\n"), std::string::npos) << equal;
  EXPECT_NE(equal.find("Absolute Risk Reduction          0.000          .00%\n"), std::string::npos);
  const std::string tiny = RiskMeasures(RiskKind::Relative, Table("5", "995", "50", "950"), '.').report;
  EXPECT_NE(tiny.find("Treated Mortality Rate           0.005          .50%\n"), std::string::npos) << tiny;
  // The ratio is 0.1 and z about -4.9, so p is far below 0.001. The text stops at 0.001 and does
  // not round down to 0.000.
  EXPECT_NE(tiny.find("P <        0.001\n"), std::string::npos);
}

// R: OR <- 20*90/(80*10); SE <- sqrt(1/20+1/80+1/10+1/90) = 0.4166666666667; z = log(OR)/SE =
// 1.9462325189192, 2*pnorm(-z) = 0.0516268153473; limits 0.9942799715652, 5.0916242354059.
TEST_F(EpiCalcs, OddsRatioAgainstRAndItsTexts) {
  // The order is the same as for the relative risk. The cross product is 20 * 90 / (80 * 10) =
  // 2.25, and the lower limit just under 1 agrees with a p just above 0.05.
  const OddsRatioStats s = OddsRatioOf(20, 80, 10, 90);
  EXPECT_TRUE(calctest::Near(s.ratio, 2.25));
  EXPECT_TRUE(calctest::Near(s.lower, 0.9942799715652));
  EXPECT_TRUE(calctest::Near(s.upper, 5.0916242354059));
  EXPECT_TRUE(calctest::Near(s.z, 1.9462325189192));
  EXPECT_TRUE(calctest::Near(s.p, 0.0516268153473));

  const Outcome o = RiskMeasures(RiskKind::OddsRatio, Table("20", "80", "10", "90"), '.');
  ASSERT_FALSE(o.Refused());
  const std::string rule2 = "             +--------------+--------------+";
  // The group column is three characters narrower than in the relative risk table, and the rule
  // over the statistics is 39 wide instead of 52, so the two reports do not share one template.
  EXPECT_EQ(o.report, Lines({"Odds Ratio", std::string(81, '_'), "", "", "             |       Disease Outcome       |",
                             rule2, "Risk         |      Disease |   No Disease |        Total", rule2,
                             "     Exposed |           20 |           80 |          100", rule2,
                             " Non-Exposed |           10 |           90 |          100", rule2 + std::string(13, '-'),
                             "       Total |           30 |          170 |          200", "", "", "", "Statistics",
                             std::string(39, '-'), "", "Odds Ratio                        2.250",
                             "95% CI         Lower Limit        0.994", "               Upper Limit        5.092", "",
                             "Z Statistic                       1.946", "P <                               0.052", ""}));
  EXPECT_EQ(o.title, "Epi-Odds Ratio");
  // The ratio is written differently in the two texts: the report has three decimals (2.250,
  // 1.000, 25.000), the short result drops trailing zeros but keeps one decimal (2.25, 1.0, 25.0).
  // Below 1 both omit the leading zero. The second case swaps the groups of the first, so z
  // changes sign and p stays the same.
  const struct {
    const char *a, *b, *c, *d;
    const char *report, *shortText;
  } cases[] = {
      {"20", "80", "10", "90", "2.250", "      2.25\nZ Statistic       1.946\nP <               0.052\n"},
      {"10", "90", "20", "80", ".444", "      .444\nZ Statistic      -1.946\nP <               0.052\n"},
      {"50", "50", "50", "50", "1.000", "       1.0\nZ Statistic       0.000\nP <               1.000\n"},
      {"100", "20", "20", "100", "25.000", "      25.0\nZ Statistic       9.292\nP <               0.001\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = RiskMeasures(RiskKind::OddsRatio, Table(c.a, c.b, c.c, c.d), '.');
    // Pads the expected ratio to end in column 39: 20 columns of label and blanks, then 19 for the
    // number. An expected text longer than 19 characters would wrap the unsigned subtraction.
    EXPECT_NE(r.report.find("Odds Ratio          " + std::string(19 - std::string(c.report).size(), ' ') + c.report +
                            "\n"),
              std::string::npos)
        << r.report;
    // The ratio, z and p all end in column 23 of the short result. It is compared whole, which
    // shows that the confidence limits are left out.
    EXPECT_EQ(*r.shortResult, std::string("\nOdds Ratio   ") + c.shortText);
  }
}

// A limit as wide as its column ("1,563,...": 13 characters) keeps a blank between it and
// its label; a wider one too.
TEST_F(EpiCalcs, WideLimitsStayApartFromTheirLabels) {
  // The ratio is 25,000,000 and the standard error about 1.414, so the limits lie a factor of
  // about 16 to either side. The lower one fills its 13 columns exactly, and the upper one, near
  // 400 million, needs 15.
  const Outcome o = RiskMeasures(RiskKind::OddsRatio, Table("5000", "1", "1", "5000"), '.');
  ASSERT_FALSE(o.Refused()) << o.message;
  // Only the leading digits are searched for. The point is the single blank between label and
  // number, which padding alone would not leave once the number fills its field.
  EXPECT_NE(o.report.find("Lower Limit 1,563,"), std::string::npos) << o.report;
  EXPECT_NE(o.report.find("Upper Limit 399,"), std::string::npos) << o.report;
}

TEST_F(EpiCalcs, TreatmentCostNeverCutsTheTotal) {
  // The total is the plain product: 142 * 58 * 100 = 823,600. The amounts carry a dollar sign and
  // two decimals, the other two values neither.
  const Outcome o = RiskMeasures(RiskKind::TreatmentCost, Column("142", "58", "100"), '.');
  ASSERT_FALSE(o.Refused()) << o.message;
  EXPECT_EQ(o.report, Lines({"Number Needed to Treat - Cost Estimte", std::string(81, '_'), "", "",
                             "Number needed to treat                      142",
                             "Number of months treated                     58",
                             "Treatment cost per month                $100.00", std::string(47, '-'), "", "",
                             "Total cost to prevent one death:    $823,600.00", ""}));
  EXPECT_EQ(*o.shortResult, Lines({"", "Number Needed to Treat - Cost Estimate", "",
                                   "Total cost to prevent one death:    $823,600.00"}));
  EXPECT_EQ(o.title, "Epi-NNT Cost");
  // Doubling the monthly cost gives 13 characters instead of 11. The amount then runs two columns
  // past the 47-wide rule, and its digits are kept in full.
  const Outcome wide = RiskMeasures(RiskKind::TreatmentCost, Column("142", "58", "200"), '.');
  EXPECT_NE(wide.report.find("Total cost to prevent one death:    $1,647,200.00\n"), std::string::npos) << wide.report;
  // The number needed to treat may have a fraction here, 12.5 * 10 * 100 = 12,500, whereas the
  // counts of the other kinds must be whole.
  EXPECT_NE(RiskMeasures(RiskKind::TreatmentCost, Column("12.5", "10", "100"), '.').report.find("$12,500.00"),
            std::string::npos);
}

TEST_F(EpiCalcs, RiskKindsRefuseNamingTheCell) {
  // Table kinds name a cell by group and column, list kinds quote the caption. With several faulty
  // cells the first in reading order is reported: the table with 0 in both Exposed, D+ and
  // Non-Exposed, D- names the former. The limit is tested one above 10^15, a value a double still
  // holds exactly, and exponent notation such as 2e15 is read as a number.
  const struct {
    RiskKind kind;
    RiskBlock cells;
    const char* message;
  } cases[] = {
      {RiskKind::Absolute, Column("", "100"),
       "Values must be greater than zero. \"Number of people contracting disease\" is empty."},
      {RiskKind::Absolute, Column("5", "-1"),
       "Values must be greater than zero. \"Total number of people at risk\" is negative."},
      {RiskKind::Relative, Table("20", "80", "10", ""), "Cell values must be greater than zero. The cell Non-Exposed, D- is empty."},
      {RiskKind::Relative, Table("0", "80", "10", "0"), "Cell values must be greater than zero. The cell Exposed, D+ is 0."},
      {RiskKind::OddsRatio, Table("-5", "80", "10", "90"), "Cell values must be greater than zero. The cell Exposed, D+ is negative."},
      {RiskKind::OddsRatio, Table("20", "8.5", "10", "90"), "The cell Exposed, D- must be a whole number."},
      {RiskKind::OddsRatio, Table("20", "80", "ten", "90"), "The cell Non-Exposed, D+ is not a number."},
      // Counts past the one limit of every calculator, refused in the chi-square tables' words.
      {RiskKind::OddsRatio, Table("1e300", "1e300", "1e300", "1e300"),
       "The cell Exposed, D+ must be at most 1,000,000,000,000,000."},
      {RiskKind::Relative, Table("20", "80", "10", "1000000000000001"),
       "The cell Non-Exposed, D- must be at most 1,000,000,000,000,000."},
      {RiskKind::Absolute, Column("5", "2e15"), "\"Total number of people at risk\" must be at most 1,000,000,000,000,000."},
      {RiskKind::TreatmentCost, Column("142", "58", "0"), "Values must be greater than zero. \"Treatment cost per month\" is 0."},
      {RiskKind::TreatmentCost, Column("", "", ""), "Values must be greater than zero. \"Number needed to treat\" is empty."},
  };
  for (const auto& c : cases) {
    const Outcome o = RiskMeasures(c.kind, c.cells, '.');
    EXPECT_TRUE(o.Refused());
    EXPECT_EQ(o.message, c.message);
    // Unlike the accuracy table, a refused measure of risk is not marked as an error entry.
    EXPECT_FALSE(o.errorEntry);
    EXPECT_TRUE(o.cells.empty());
    EXPECT_TRUE(o.report.empty());
    EXPECT_FALSE(o.shortResult.has_value());
  }
}

// ---- Direct standardisation -----------------------------------------------------------------------

namespace {

// Puts the given groups at the top of a 200-row grid and leaves the rest as default rows, so the
// cases run against blank rows as well. The list must not exceed 200 groups, since the copy
// indexes without a check.
std::vector<StandardGroup> Groups(const std::vector<StandardGroup>& filled) {
  std::vector<StandardGroup> rows(200);
  for (std::size_t k = 0; k < filled.size(); ++k) rows[k] = filled[k];
  return rows;
}

}  // namespace

// R: rate <- d/p*1e5; adj <- sum(rate*std)/sum(std) = 657.364950191; adj -/+ 1.96*adj/sqrt(sum(d)) =
// 654.724259243, 660.005641139; sum(d)/sum(p)*1e5 = 882.361019022 (the page's 19 age groups).
TEST_F(EpiCalcs, DirectStandardisationExampleAgainstR) {
  // The columns are label, standard population, deaths and population. The standard populations
  // add up to 100,000.
  const char* const data[19][4] = {
      {"<1", "1600", "1856", "358077"},     {"1-4", "6400", "245", "1365532"},    {"5-9", "7000", "147", "1547075"},
      {"10-14", "7000", "195", "1636034"},  {"15-19", "7000", "778", "1804424"},  {"20-24", "7000", "1121", "1924978"},
      {"25-29", "7000", "1371", "1878849"}, {"30-34", "7000", "1603", "1724669"}, {"35-39", "7000", "2586", "1908443"},
      {"40-44", "7000", "3887", "2073527"}, {"45-49", "7000", "5116", "1941822"}, {"50-54", "7000", "6859", "1693684"},
      {"55-59", "6000", "10406", "1560711"}, {"60-64", "5000", "16201", "1617467"}, {"65-69", "4000", "19746", "1209237"},
      {"70-74", "3000", "27002", "1018781"}, {"75-79", "2000", "35310", "785993"},  {"80-84", "1000", "41758", "531633"},
      {"85+", "1000", "61875", "399177"}};
  std::vector<StandardGroup> rows(200);
  // The leading true includes the group in the analysis. The texts go in as plain digits and are
  // parsed by the calculator.
  for (std::size_t k = 0; k < 19; ++k) rows[k] = {true, data[k][0], data[k][1], data[k][2], data[k][3]};
  const StandardRates r = DirectStandardRates(rows, '.');
  // The numeric function reports a refusal through a text in problem, so an empty text means that
  // the rates can be used.
  ASSERT_TRUE(r.problem.empty()) << r.problem;
  EXPECT_TRUE(calctest::Near(r.rate, 657.364950191));
  EXPECT_TRUE(calctest::Near(r.lower, 654.724259243));
  EXPECT_TRUE(calctest::Near(r.upper, 660.005641139));
  EXPECT_TRUE(calctest::Near(r.crude, 882.361019022));
  const Outcome o = DirectStandardisation(rows, '.');
  // The text version writes the same three figures into column 7, rounded to two decimals: rate,
  // lower limit, upper limit. The crude rate appears in the report only.
  EXPECT_EQ(o.cells, (std::vector<ResultCell>{{5, 7, "657.36"}, {6, 7, "654.72"}, {7, 7, "660.01"}}));
  // One row traced: 1856 / 358,077 * 100,000 = 518.32, and times the standard population of 1,600
  // that is 829,318.83. The product uses the unrounded rate, as 518.32 * 1,600 would give 829,312.
  EXPECT_NE(o.report.find("<1                   1,600         1,856       358,077        518.32        829,318.83\n"),
            std::string::npos)
      << o.report;
  EXPECT_NE(o.report.find("Unstandardized Rate Per 100,000           882.36\n"), std::string::npos);
}

TEST_F(EpiCalcs, DirectStandardisationReportWithAnExcludedGroup) {
  // Group A has a rate of 10 / 50,000 * 100,000 = 20 and B one of 300. Weighted by 60,000 and
  // 40,000 they sum to 13,200,000, and dividing by 100,000 gives 132. The limits are 132 -/+ 1.96
  // * 132 / sqrt(100), so 106.13 and 157.87. "Old" is switched off and only listed as excluded.
  // The row without a label is dropped without a mention, although it is switched on.
  const Outcome o = DirectStandardisation(Groups({{true, "A", "60000", "10", "50000"},
                                                  {false, "Old", "5", "5", "5"},
                                                  {true, "", "1", "1", "1"},
                                                  {true, "B", "40000", "90", "30000"}}),
                                          '.');
  ASSERT_FALSE(o.Refused()) << o.message;
  const std::string rule(86, '-');
  // In the row of totals the 320.00 is the bare sum of the group rates, 20 + 300, and enters none
  // of the statistics. The unstandardized rate comes from the other totals: 100 / 80,000 * 100,000
  // = 125.
  EXPECT_EQ(o.report,
            Lines({"Adjusted Morbidity/Mortality Rate (Direct Standardization)", std::string(86, '_'), "", "",
                   "Group              Std Pop     D+/Deaths    Population    Group Rate        Group Std", rule,
                   "A                   60,000            10        50,000         20.00      1,200,000.00",
                   "B                   40,000            90        30,000        300.00     12,000,000.00", rule,
                   "Total              100,000           100        80,000        320.00     13,200,000.00", "", "",
                   "Groups Excluded From Analysis", std::string(29, '-'), "Old", "", "", "Statistics",
                   std::string(48, '-'), "Standardized Rate Per 100,000             132.00",
                   "95% CI            Lower Limit             106.13",
                   "                  Upper Limit             157.87", "",
                   "Unstandardized Rate Per 100,000           125.00", ""}));
  EXPECT_EQ(o.cells, (std::vector<ResultCell>{{5, 7, "132.00"}, {6, 7, "106.13"}, {7, 7, "157.87"}}));
  EXPECT_EQ(o.title, "Epi- Direct Std Rate");
  // This calculator offers no short result even when it succeeds, so a caller has to test the
  // optional before reading it.
  EXPECT_FALSE(o.shortResult.has_value());
  // Fewer than 4 deaths: a lower limit below 0 keeps its sign.
  EXPECT_EQ(DirectStandardisation(Groups({{true, "A", "100", "2", "1000"}}), '.').cells[1].text, "-77.19");
}

TEST_F(EpiCalcs, DirectStandardisationRefusesNamingTheGroup) {
  // Faults in a group's own values name the group, and faults in the sums do not. No rows and only
  // excluded rows both leave a standard population of 0, the divisor of the standardized rate.
  // Deaths adding up to 0 are refused too, as the limits divide by the square root of that sum.
  const struct {
    std::vector<StandardGroup> rows;
    const char* message;
  } cases[] = {
      {{{true, "A", "100", "2", "0"}}, "The population of group \"A\" is 0: a group needs people to have a rate."},
      {{{true, "A", "100", "2", ""}}, "The population of group \"A\" is empty."},
      {{{true, "A", "100", "2.5", "10"}}, "The deaths or cases of group \"A\" must be a whole number of 0 or more."},
      {{{true, "A", "x", "2", "10"}}, "The standard population of group \"A\" is not a number."},
      {{{true, "A", "-100", "2", "10"}}, "The standard population of group \"A\" must be 0 or more."},
      {{}, "The standard population must be greater than zero."},
      {{{false, "A", "100", "2", "10"}}, "The standard population must be greater than zero."},
      {{{true, "A", "100", "0", "10"}}, "The number of deaths/disease must be greater than zero."},
      // The one limit of every calculator's counts, in the words of the chi-square tables.
      {{{true, "A", "100", "1e300", "1e300"}}, "The deaths or cases of group \"A\" must be at most 1,000,000,000,000,000."},
      {{{true, "A", "100", "2", "1000000000000001"}}, "The population of group \"A\" must be at most 1,000,000,000,000,000."},
      {{{true, "A", "2e15", "2", "10"}}, "The standard population of group \"A\" must be at most 1,000,000,000,000,000."},
  };
  for (const auto& c : cases) {
    const Outcome o = DirectStandardisation(Groups(c.rows), '.');
    EXPECT_TRUE(o.Refused());
    EXPECT_EQ(o.message, c.message);
    EXPECT_TRUE(o.cells.empty());
    EXPECT_TRUE(o.report.empty());
  }
}

// ---- Counts into cases --------------------------------------------------------------------------

TEST_F(EpiCalcs, CountsIntoCasesBuildsTheDataSetAsTyped) {
  // Row 3 is left blank in the middle of the list, and "Never" has a count of 0. Neither adds a
  // case, so the total is 7 + 21 + 22 = 50.
  std::vector<CategoryCount> rows(200);
  rows[0] = {"<12 yrs", "7"};
  rows[1] = {"HS Grad", "21"};
  rows[3] = {"College", "22"};
  rows[4] = {"Never", "0"};
  const CasesFromCounts r = CountsIntoCases(rows, "Educ", "Education Level", '.', 500016);
  ASSERT_FALSE(r.outcome.Refused()) << r.outcome.message;
  const DataLoader::Result& d = r.data;
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(d.count, 50);
  EXPECT_EQ(d.vars, 1);
  // Cases start in row 16, so the last of 50 is in row 16 + 50 - 1 = 65.
  EXPECT_EQ(d.dend, 65);
  EXPECT_EQ(d.table.Text(Stats1::kNameRow, 1), "Educ");
  EXPECT_EQ(d.table.Text(Stats1::kLabelRow, 1), "Education Level");
  // The categories follow each other in typed order, one row per case: "<12 yrs" in rows 16 to 22,
  // "HS Grad" in 23 to 43, "College" in 44 to 65. The checks sit on the edges of these runs, where
  // a count off by one would show.
  EXPECT_EQ(d.table.Text(16, 1), "<12 yrs");
  EXPECT_EQ(d.table.Text(22, 1), "<12 yrs");
  EXPECT_EQ(d.table.Text(23, 1), "HS Grad");
  EXPECT_EQ(d.table.Text(44, 1), "College");
  EXPECT_EQ(d.table.Text(65, 1), "College");
  // The table ends with the last case, with no spare rows after it.
  EXPECT_EQ(d.table.RowBound(), 65);
  EXPECT_TRUE(d.fileName.empty());
  // The new data set marks the data as changed and does not clear that mark. It has no file name
  // either.
  EXPECT_TRUE(d.marksDataChanged);
  EXPECT_FALSE(d.clearsDataChanged);
}

TEST_F(EpiCalcs, CountsIntoCasesRefusals) {
  // Counts are checked one by one before they are summed: -4 and 4 would add up to 0, yet the
  // message is about the negative count. 2.9 is refused, not cut to 2. An empty count beside a
  // category adds nothing, so it only fails when the total stays at 0. A row without a category is
  // named by its number, counted from 1.
  const struct {
    std::vector<CategoryCount> rows;
    const char *name, *message;
  } cases[] = {
      {{{"A", "3"}}, "", "A variable name is needed to run the procedure."},
      {{{"A", "2.9"}}, "V", "The count of \"A\" must be a whole number of 0 or more."},
      {{{"A", "-4"}, {"B", "4"}}, "V", "The count of \"A\" must be a whole number of 0 or more."},
      {{{"A", "many"}}, "V", "The count of \"A\" is not a number."},
      {{{"", "3"}}, "V", "The count in row 1 has no category: type the category beside it."},
      {{{"A", ""}, {"B", "0"}}, "V", "The counts must add up to at least 1 case."},
      {{{"A", "250000"}, {"B", "250001"}}, "V", "The counts add up to more than 500,000 cases, the most this calculator makes."},
  };
  for (const auto& c : cases) {
    const CasesFromCounts r = CountsIntoCases(c.rows, c.name, "", '.', 500016);
    EXPECT_TRUE(r.outcome.Refused());
    EXPECT_EQ(r.outcome.message, c.message);
    EXPECT_FALSE(r.data.ok);
  }
  // Exactly 500,000 cases are still accepted. The refused case above is one more.
  EXPECT_FALSE(CountsIntoCases({{"A", "250000"}, {"B", "250000"}}, "V", "", '.', 500016).outcome.Refused());
}

// ---- Paste regrouping -------------------------------------------------------------------------------

TEST_F(EpiCalcs, PasteRegroupsWholeRowsOfValues) {
  // Lines are dealt into rows of n values, and an incomplete last row is dropped: five values in
  // twos lose the "e". A final line break adds an empty value, which can complete a row, as in
  // "c\t". One leading break is ignored, a second makes an empty cell. LF, CR and CRLF all
  // separate values. Outer blanks, quotes, "$" and "%" are removed, while the comma in 1,234.50
  // stays.
  const struct {
    const char* text;
    // A double, so that a width of 2.5 can be passed at all. Like 0, it gives an empty result.
    double n;
    const char* rows;
  } cases[] = {
      {"a\nb\nc\nd\ne", 2, "a\tb\nc\td\n"},
      {"a\nb\nc\n", 2, "a\tb\nc\t\n"},
      {"x\ny\nz", 3, "x\ty\tz\n"},
      {"x\ny\nz\n", 3, "x\ty\tz\n"},
      {"x\ny", 3, ""},
      {"a\r\nb\rc\nd", 2, "a\tb\nc\td\n"},
      {"\na\nb", 2, "a\tb\n"},
      {"\n\na\nb", 2, "\ta\n"},
      {"1\n\n3\n4", 2, "1\t\n3\t4\n"},
      {"Std Pop\n\"$1,234.50\"\n 45% \n   ", 2, "Std Pop\t1,234.50\n45\t\n"},
      {"Group\nStd Pop\nDeaths\nPop\nA\n1600\n1856\n358077\n", 4, "Group\tStd Pop\tDeaths\tPop\nA\t1600\t1856\t358077\n"},
      {"", 2, ""},
      {"a\nb", 0, ""},
      {"a\nb", 2.5, ""},
  };
  // The pasted text is printed on a failure, as the cases have no other name.
  for (const auto& c : cases) EXPECT_EQ(RegroupPaste(c.text, c.n), c.rows) << c.text;
}
