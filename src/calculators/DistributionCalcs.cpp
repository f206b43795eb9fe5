/*
 * Turns the typed text of a test statistic, and of its degrees of freedom where it has them, into
 * a probability and a printable report. The four public functions follow one path: a FieldReader
 * parses the texts, range checks add their own failures, and a failed reader ends the run with a
 * Refusal before any distribution function is called. Otherwise p is computed, the result lines
 * are joined into a section, and Assemble wraps that section into the Outcome. The section is used
 * twice, inside the full report and alone as the short result.
 */
#include "calculators/DistributionCalcs.h"

#include "model/Stats1.h"
#include "model/Tools1Format.h"
#include "stats/Distributions.h"

namespace calc {
namespace {

using Tools1::FormatLabel;
using Tools1::FormatNumResult;
using Tools1::Space;
using Tools1::StringChr;

// A std::string rather than the bare constant, so that a string literal can be joined to it with
// +.
const std::string eol(kEol);

// One line of the result section: the caption padded to the member's width, then the value.
std::string Line(const char* caption, double width, const std::string& value) {
  return FormatLabel(caption, width) + value + eol;
}

// The report of a member: title, rule, two empty lines, the result section, then the notes
// section (when there is one) after three empty lines, and the member's closing line ends.
Outcome Assemble(const char* title, const char* logTitle, double p, const std::string& section,
                 const std::string& notes, const std::string& close) {
  Outcome o;
  o.title = logTitle;
  o.chartP = ChartFloor(p);
  o.report = ReportHead(title) + section;
  // Without notes the three empty lines are left out too, so the z report goes straight from its
  // section to the closing line end.
  if (!notes.empty()) o.report += eol + eol + eol + notes;
  o.report += close;
  o.shortResult = section;
  return o;
}

// Must stay below eol: objects at namespace scope in one source file are initialised in the order
// they are defined, and this one is built from eol.
const std::string kSectionHead = "Level of Significance" + eol + eol;

}  // namespace

Outcome ZProbability(const std::string& zText) {
  FieldReader in(Stats1::DecimalChar());
  const double z = in.Number(zText, "Test Statistic");
  if (in.Failed()) return Refusal(in.Message());
  // At z = 0 the two tails together cover the whole curve, so p is set to 1 without a call.
  // Otherwise zPDF supplies the two-tailed p, which is why the one-tailed area is p / 2: z = 1.96
  // gives about 0.05 and 0.025.
  const double p = z == 0 ? 1 : Distributions::zPDF(z);
  const std::string section = kSectionHead + Line("Z Test Statistic", 21, FormatNumResult(z, 10, 4)) +
                              Line("P (2-tailed)", 21, Tools1::FormatP(p, 13, 7)) +
                              Line("Area Beyond (1-tail)", 21, Tools1::FormatP(p / 2, 13, 7));
  return Assemble("Standard Normal (Z) Distribution", "z-Distribution", p, section, "", eol);
}

Outcome TProbability(const std::string& tText, const std::string& dfText) {
  FieldReader in(Stats1::DecimalChar());
  const double t = in.Number(tText, "Test Statistic");
  const double df = in.Number(dfText, "Degrees Of Freedom");
  // The range check runs only while nothing has failed, so an unreadable text keeps its own
  // message. Written as !(df > 0), it turns away NaN as well as 0 and negatives; a fractional df
  // passes.
  if (!in.Failed() && !(df > 0)) in.Fail(MustBePositive("Degrees Of Freedom"));
  if (in.Failed()) return Refusal(in.Message());
  // The sign of t is not checked, since both tails are counted. TDIST takes the degrees of freedom
  // first and the statistic second.
  const double p = t == 0 ? 1 : Distributions::TDIST(df, t);
  const std::string section = kSectionHead + Line("t Test Statistic", 23, FormatNumResult(t, 11, 4)) +
                              Line("Degrees of Freedom", 23, FormatNumResult(df, 6, 0)) +
                              Line("P (2-tailed)", 23, Tools1::FormatP(p, 14, 7)) +
                              Line("Area Beyond (1-tail)", 23, Tools1::FormatP(p / 2, 14, 7));
  const std::string notes = "Calculating degrees of freedom for the t Distribution" + eol + StringChr(66, "-") + eol +
                            eol + "Degrees of freedom (df) = n1-1 or (n1+n2)-2 for two sample tests" + eol + eol +
                            "Note:  Degrees of freedom calculations vary depending the type of equation used." + eol +
                            "Consult a statistics source for unequal variance t-tests." + eol;
  // The notes already end with a line end, so nothing is added to close the report; FProbability
  // passes one more.
  return Assemble("T Distribution", "t-Distribution", p, section, notes, "");
}

Outcome FProbability(const std::string& fText, const std::string& dfNumerator, const std::string& dfDenominator) {
  FieldReader in(Stats1::DecimalChar());
  const double f = in.Number(fText, "Test Statistic");
  const double df1 = in.Number(dfNumerator, "Between Degrees of Freedom");
  const double df2 = in.Number(dfDenominator, "Within Degrees of Freedom");
  // The checks go in field order and each is skipped after a failure, so a negative F is reported
  // ahead of a bad df.
  if (!in.Failed() && f < 0) in.Fail(CannotBeNegative("Test Statistic"));
  if (!in.Failed() && !(df1 > 0)) in.Fail(MustBePositive("Between Degrees of Freedom"));
  if (!in.Failed() && !(df2 > 0)) in.Fail(MustBePositive("Within Degrees of Freedom"));
  if (in.Failed()) return Refusal(in.Message());
  // F has a single upper tail, so p is printed as it is and never halved. At F = 0 the whole
  // distribution lies above the statistic, hence 1. The numerator df must come before the
  // denominator df, because swapping them gives another distribution.
  const double p = f == 0 ? 1 : Distributions::FDIST(df1, df2, f);
  const std::string section = kSectionHead + Line("F Test Statistic", 18, FormatNumResult(f, 11, 4)) +
                              Line("Numerator DF", 18, FormatNumResult(df1, 6, 0)) +
                              Line("Denominator DF", 18, FormatNumResult(df2, 6, 0)) +
                              Line("Probablity (P)", 18, Tools1::FormatP(p, 14, 7));
  const std::string notes =
      "Calculating degrees of freedom for the F Distribution" + eol + StringChr(66, "-") + eol + eol +
      "Numerator Degrees of Freedom (Between Groups for ANOVA calculations)" + eol + Space(5) +
      "df=k-1 where k equals the number of independent samples (groups)" + eol + eol +
      "Denominator Degrees of Freedom (Within Groups for ANOVA calculations)" + eol + Space(5) +
      "df=n-k where n equals the sum of all observations across all groups" + eol;
  return Assemble("F Distribution", "F-Distribution", p, section, notes, eol);
}

Outcome ChiSquareProbability(const std::string& chiSquare, const std::string& dfText) {
  FieldReader in(Stats1::DecimalChar());
  const double x = in.Number(chiSquare, "Test Statistic");
  const double df = in.Number(dfText, "Degrees of Freedom");
  // Zero is allowed here and gets p = 1 below, while a df of 0 is refused.
  if (!in.Failed() && x < 0) in.Fail(CannotBeNegative("Test Statistic"));
  if (!in.Failed() && !(df > 0)) in.Fail(MustBePositive("Degrees of Freedom"));
  if (in.Failed()) return Refusal(in.Message());
  const double p = x == 0 ? 1 : Distributions::XDIST(df, x);
  const std::string section = kSectionHead + Line("Test Statistic", 21, FormatNumResult(x, 11, 4)) +
                              Line("Degrees of Freedom", 21, FormatNumResult(df, 6, 0)) +
                              Line("Probability (P)", 21, Tools1::FormatP(p, 14, 7));
  const std::string notes = "Calculating degrees of freedom for the chi square Distribution" + eol +
                            StringChr(66, "-") + eol + eol + "Degrees of freedom (df) for a contingency table equals" +
                            eol + "(number of rows - 1)(number of columns - 1)" + eol + eol +
                            "Note:  Degrees of freedom calculations vary depending on the type of " + eol +
                            "equation used. Consult a statistics reference for more information." + eol;
  return Assemble("Chi-Square Distribution", "Chi-Square Distribution", p, section, notes, "");
}

}  // namespace calc
