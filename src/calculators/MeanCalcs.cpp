/*
 * Turns the texts typed into the cells of the mean calculators into finished reports, or into a
 * refusal message. Apart from the weighted mean, which parses its grid rows itself, each
 * calculator reads its fields through a FieldReader, applies its range checks, computes, and
 * refuses results that are not finite before it formats anything. The t-test, interval and
 * variance figures come from plain functions on doubles that check none of their preconditions, so
 * the calculators must do so first. The number formatting depends on settings in Stats1: the
 * decimal separator is read there, and the analysis of variance changes DecimalAdjust while it
 * builds its report.
 */
#include "calculators/MeanCalcs.h"

#include <cmath>

#include "calculators/CountEntry.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1Format.h"
#include "procedures/Multivariate.h"
#include "stats/Distributions.h"
#include "stats/MeanTests.h"
#include "texts/PageTexts.h"

namespace calc {
namespace {

using Tools1::FormatLabel;
using Tools1::FormatLabelB4;
using Tools1::FormatMasked;
using Tools1::FormatNumResult;
using Tools1::FormatNumResult1;
using Tools1::Space;
using Tools1::StringChr;

// Held as a std::string so that chains starting with a literal, such as "Data Table" + eol + eol,
// concatenate; two bare literals could not be added.
const std::string eol(kEol);

// Stats1::DecimalAdjust set for the length of one report, then put back.
class DecimalAdjustFor {
 public:
  // The initialiser list runs before the body, so the old value is saved before it is overwritten.
  explicit DecimalAdjustFor(double value) : saved_(Stats1::DecimalAdjust) { Stats1::DecimalAdjust = value; }
  // Runs on every way out of the scope, exceptions included. Nested objects unwind in reverse
  // order, so the outer setting comes back.
  ~DecimalAdjustFor() { Stats1::DecimalAdjust = saved_; }
  // A copy would write the saved value back a second time, at the end of its own life.
  DecimalAdjustFor(const DecimalAdjustFor&) = delete;
  DecimalAdjustFor& operator=(const DecimalAdjustFor&) = delete;

 private:
  double saved_;
};

}  // namespace

// One pass over the rows builds both the sums and the table text; a refusal halfway simply drops
// what was gathered.
Outcome WeightedMean(const std::vector<GroupRow>& rows) {
  const char sep = Stats1::DecimalChar();
  const std::string title = TranslationMainWindow::SumStatListWgtMean("");
  std::string table, excluded;
  double k = 0, total = 0, sum = 0, sumMeans = 0;
  for (const GroupRow& row : rows) {
    // Tested before the cells are parsed, so an unticked row may hold a text or a negative count
    // without causing a refusal.
    if (!row.ticked) {
      excluded += row.name + eol;
      continue;
    }
    double m = 0, c = 0;
    // A text, or a number past the double range, leaves its row out.
    if (!Text::ParseNumber(row.mean, m, sep) || !Text::ParseNumber(row.count, c, sep)) continue;
    // Reached only when both cells are numbers. One negative count refuses the whole calculation
    // rather than skipping its row, since it could cancel other weights in total.
    if (c < 0) return Refusal("The Count of group " + row.name + " cannot be negative.");
    // A row with count 0 is still counted here and in sumMeans, so it moves the unweighted mean
    // but not the weighted one.
    k += 1;
    sum += m * c;
    total += c;
    sumMeans += m;
    table += FormatLabel(row.name, 12) + FormatLabelB4(FormatMasked(m, "#,###,###,###.00"), 19) +
             FormatLabelB4(FormatMasked(c, "#,###,###,###"), 14) + eol;
  }
  // Written as a negation so that a NaN total is refused too. Passing it also means that at least
  // one row was taken, so neither total nor k is zero in the divisions below.
  if (!(total >= 1))
    return Refusal("Please enter the mean and the count of at least one group; the counts must add up to 1 or more.");
  // Means 10 and 20 with counts 1 and 3 give sum 70 and total 4, so 17.5 weighted against 30 / 2 =
  // 15 unweighted.
  const double weighted = sum / total, unweighted = sumMeans / k;
  // The cells are finite one by one, but m * c or a running sum can still overflow.
  if (!AllFinite({weighted, unweighted, total})) return Refusal(std::string(kMsgTooLarge));

  Outcome o;
  o.title = title;
  std::string& r = o.report;
  r = ReportHead(title) + "Data Table" + eol + eol + FormatLabel("Group", 12) + FormatLabelB4("Mean", 19) +
      FormatLabelB4("Count", 14) + eol + StringChr(45, "-") + eol + table + StringChr(45, "-") + eol + eol + eol;
  // Lists the unticked rows only; ticked rows passed over for unreadable cells are not mentioned.
  if (!excluded.empty())
    r += "Groups Excluded From Analysis" + eol + StringChr(33, "-") + eol + excluded + eol + eol + eol;
  r += "Mean Results Weighted by Group" + eol + StringChr(33, "-") + eol;
  r += FormatLabel("Number of Means", 17) + FormatNumResult1(k, 11, 0) + eol;
  r += FormatLabel("Weighted Mean", 17) + FormatNumResult1(weighted, 16, 4) + eol;
  r += FormatLabel("Count (n)", 17) + FormatNumResult1(total, 11, 0) + eol + eol;
  r += FormatLabel("Unweighted Mean", 17) + FormatNumResult1(unweighted, 16, 4) + eol + eol + eol + eol;
  o.cells = {{4, 6, FormatMasked(k, "0")},
             {5, 6, FormatMasked(weighted, "-#.0000")},
             {6, 6, FormatMasked(total, "0")},
             {8, 6, FormatMasked(unweighted, "-#.0000")}};
  return o;
}

// Builds the curve from fixed rows of blanks and stars, then sets an axis below it whose mark
// moves with z. The caller must pass a finite z, because the position is converted to a whole
// number.
std::string ZPicture(double z) {
  // Each row gives the blanks before, between and after two stars. Every row adds up to 45
  // columns, with its middle at offset 23, where the axis mark stands for z = 0; a changed row
  // must keep both.
  static constexpr int kCurve[9][3] = {{22, 1, 20}, {20, 5, 18}, {19, 7, 17}, {18, 9, 16}, {16, 13, 14},
                                       {14, 17, 12}, {12, 21, 10}, {8, 29, 6},  {3, 39, 1}};
  std::string pic;
  for (const auto& line : kCurve) pic += Space(line[0]) + "*" + Space(line[1]) + "*" + Space(line[2]) + eol;
  // Sign and size are split because the square root needs a value that is not negative; the sign
  // is put back in pos and in the label.
  const double s = z < 0 ? -1 : 1, size = std::fabs(z);
  // The mark moves with the square root of |z|, so that the usual range of z spreads over the axis.
  const double pos = size < 8 ? 700 * std::sqrt(size) * s : 1900 * s;
  // The axis has 20 dashes on each side of the centre. For z = 1.96, pos is 700 * 1.4 = 980 and
  // 980 / 1900 * 20 is about 10.3, which gives 10, so a = 30 and b = 10. From |z| = 8 on the shift
  // is a full 20, which puts the mark at the end of the axis.
  const double a = 20 + Tools1::CInt(pos / 1900 * 40 / 2), b = 40 - a;
  const std::string zs = (z < 0 ? "-" : "") + FormatMasked(size, "######.000");
  pic += Space(3) + StringChr(a, "-") + "|" + StringChr(b, "-") + eol;
  // The label starts at offset 2 + a, one column left of the mark at 3 + a, so the two must be
  // changed together.
  pic += Space(2 + a) + zs + Space(2 + b) + eol + eol + eol;
  return pic;
}

Outcome ZScore(const std::string& score, const std::string& mean, const std::string& sd) {
  FieldReader in(Stats1::DecimalChar());
  const double x = in.Number(score, "Individual Score");
  const double m = in.Number(mean, "Mean Score");
  const double s = in.Number(sd, "Standard Deviation");
  // The Failed() test comes first so that a field that could not be read keeps its own message.
  // !(s > 0) refuses zero as well as negative values, which protects the division below.
  if (!in.Failed() && !(s > 0)) in.Fail(MustBePositive("Standard Deviation"));
  if (in.Failed()) return Refusal(in.Message());
  // A score of 85 with mean 70 and standard deviation 10 gives 15 / 10 = 1.5.
  const double z = (x - m) / s;
  // A very small standard deviation can overflow the quotient; this must stay ahead of ZPicture,
  // which needs a finite z.
  if (!std::isfinite(z)) return Refusal(std::string(kMsgTooLarge));
  // The same mask as in ZPicture, so the figure in the table and the label under the curve read
  // alike.
  const std::string zs = (z < 0 ? "-" : "") + FormatMasked(std::fabs(z), "######.000");

  Outcome o;
  o.title = "Standardized Score";
  o.report = ReportHead(o.title) + "Individual Score     " + FormatNumResult1(x, 18, 3) + eol +
             "Mean                 " + FormatNumResult1(m, 18, 3) + eol + "Standard Deviation   " +
             FormatNumResult1(s, 18, 3) + eol + "Standardized Z-Score " + FormatLabelB4(zs, 18) + eol + eol + eol +
             ZPicture(z) + eol;
  o.shortResult = TranslationMainWindow::SumStatListZScore("") + " Results" + eol + eol + "Individual Score     " +
                  FormatNumResult1(x, 14, 3) + eol + "Mean                 " + FormatNumResult1(m, 14, 3) + eol +
                  "Standard Deviation   " + FormatNumResult1(s, 14, 3) + eol + "Standardized Z-Score " +
                  FormatLabelB4(zs, 14);
  return o;
}

// The margin is the standard error times the critical t at n - 1 degrees of freedom. With sd 10
// and n 25 the standard error is 10 / 5 = 2. n must be at least 2, or no degrees of freedom are
// left.
MeanInterval MeanIntervalOf(double mean, double sd, double n, int level) {
  // The 100.0 matters: level is an int, and whole-number division would turn (100 - 95) / 100 into
  // 0 instead of 0.05.
  const double alpha = (100.0 - level) / 100.0;
  const double margin = sd / std::pow(n, 0.5) * Distributions::tCritical(alpha, n - 1);
  return {margin, mean - margin, mean + margin};
}

// Only the three texts are checked here; level is used as the caller gives it.
Outcome MeanCI(const std::string& mean, const std::string& sd, const std::string& n, int level) {
  FieldReader in(Stats1::DecimalChar());
  const double m = in.Number(mean, "Mean");
  const double s = in.Number(sd, "Standard Deviation");
  const double count = in.Whole(n, "Sample Size (n)");
  if (!in.Failed() && count < 2) in.Fail(std::string(kMsgMoreThanOne));
  if (!in.Failed() && !(s > 0)) in.Fail(MustBePositive("Standard Deviation"));
  if (in.Failed()) return Refusal(in.Message());
  // The names bind by position to the fields of MeanInterval. All three are doubles, so a changed
  // field order would compile and swap the figures unnoticed.
  const auto [margin, lower, upper] = MeanIntervalOf(m, s, count, level);
  if (!AllFinite({margin, lower, upper})) return Refusal(std::string(kMsgTooLarge));

  const std::string heading1 = Space(41) + "Margin Limits";
  const std::string heading2 = "Confidence      Error +/-            Lower            Upper";
  // Built once and used in both the report and the short result, so the two cannot differ.
  const std::string row = FormatNumResult(level, 6, 0) + "%    " + FormatNumResult(margin, 14, 4) + "   " +
                          FormatNumResult(lower, 14, 4) + "   " + FormatNumResult(upper, 14, 4);
  Outcome o;
  o.title = "Mean CI";
  o.report = ReportHead("Margin of Error for Means") + "n =" + FormatNumResult(count, 1, 0) + "     Mean =" +
             FormatNumResult(m, 1, 4) + "     Standard Deviation =" + FormatNumResult(s, 1, 4) + eol + eol + eol +
             heading1 + eol + heading2 + eol + StringChr(60, "-") + eol + row + eol + eol + eol;
  o.shortResult = "Margin of Error for Means" + eol + heading1 + eol + heading2 + eol + StringChr(60, "-") + eol +
                  row + eol + eol;
  // The bar's texts take a mask chosen by the size of the mean, the limits included.
  const char* mask = m < 10 ? "0.0000" : m < 100 ? "##.000" : m < 1000 ? "###.00" : m < 10000 ? "#,###.0" : "#,###,###";
  // One mask serves all three figures, so they show the same number of decimals: with mean 98 and
  // upper limit 104, both take three.
  o.confBar = {FormatMasked(m, mask), Text::NumStr(level), FormatMasked(lower, mask), FormatMasked(upper, mask)};
  return o;
}

// t is positive when the sample mean lies above the population mean. Means 100 and 104 with sd 10
// and n 25 give 4 / 2 = 2 at 24 degrees of freedom.
TTest OneSampleTOf(double populationMean, double sampleMean, double sd, double n) {
  const double t = (sampleMean - populationMean) / (sd / std::pow(n, 0.5));
  // For a t that is not finite, p is only a filler 0 and would read as highly significant, so the
  // caller must test t before it uses p.
  return {t, n - 1, std::isfinite(t) ? Distributions::TDIST(n - 1, t) : 0};
}

Outcome OneSampleT(const std::string& populationMean, const std::string& sampleMean, const std::string& sd,
                   const std::string& n) {
  FieldReader in(Stats1::DecimalChar());
  const double mu = in.Number(populationMean, "Population Mean");
  const double x = in.Number(sampleMean, "Sample Mean");
  const double s = in.Number(sd, "Sample Standard Deviation");
  const double count = in.Whole(n, "Sample Size (n)");
  if (!in.Failed() && count < 2) in.Fail(std::string(kMsgMoreThanOne));
  if (!in.Failed() && !(s > 0)) in.Fail(MustBePositive("Sample Standard Deviation"));
  if (in.Failed()) return Refusal(in.Message());
  const auto [t, df, p] = OneSampleTOf(mu, x, s, count);
  // Must come before p is used, because OneSampleTOf gives p = 0 for a t that is not finite.
  if (!std::isfinite(t)) return Refusal(std::string(kMsgTooLarge));

  Outcome o;
  o.title = "t-test 1-Sample";
  o.chartP = ChartFloor(p);
  const std::string title = "One-Sample Difference of Means";
  o.report = ReportHead(title) + "Population Mean " + FormatNumResult(mu, 18, 4) + eol + "Sample Mean     " +
             FormatNumResult(x, 18, 4) + eol + "Std Deviation   " + FormatNumResult(s, 18, 4) + eol +
             "Sample Size (n) " + FormatNumResult(count, 13, 0) + eol + "Test statistic  " +
             FormatNumResult(t, 18, 4) + eol + "            p < " + PLessText(p, 18, 4) + "  (2-tailed)" + eol + eol +
             eol + eol;
  o.shortResult = title + eol + eol + "Test statistic  " + FormatNumResult(t, 18, 4) + eol + "           p <  " +
                  PLessText(p, 18, 4) + eol;
  return o;
}

// Works out both t statistics and the variance test from the same six figures. Each n must be at
// least 2 and the two deviations must not both be 0, or the denominators vanish.
TwoSampleTTest TwoSampleTOf(double m1, double s1, double n1, double m2, double s2, double n2) {
  const double v1 = s1 * s1, v2 = s2 * s2;
  const double df = n1 + n2 - 2;
  // The pooled deviation weights each variance by its degrees of freedom: s 3 and 5 with 10 cases
  // each give (81 + 225) / 18 = 17, whose root is about 4.12.
  const double sp = std::pow(((n1 - 1) * v1 + (n2 - 1) * v2) / df, 0.5);
  // (n1 + n2) / (n1 * n2) is 1 / n1 + 1 / n2 in one fraction, 20 / 100 = 0.2 for two groups of 10.
  const double t = (m1 - m2) / (sp * std::pow((n1 + n2) / (n1 * n2), 0.5));
  // Squared standard errors of the two means. With s 3 and 5 and n 10 they are 0.9 and 2.5; the
  // sum 3.4 equals 17 * 0.2, so with equal sizes both t values agree and only the degrees of
  // freedom differ.
  const double a1 = v1 / n1, a2 = v2 / n2;
  const double tu = (m1 - m2) / std::pow(a1 + a2, 0.5);
  // Welch's approximation in the form with n + 1 in the denominators and 2 subtracted.
  const double dfu = (a1 + a2) * (a1 + a2) / (a1 * a1 / (n1 + 1) + a2 * a2 / (n2 + 1)) - 2;
  TwoSampleTTest r{};
  r.equal = {t, df, std::isfinite(t) ? Distributions::TDIST(df, t) : 0};
  // Small groups can fall short of 5: two groups of 2 with equal variances give 6 - 2 = 4, so no p
  // is worked out. A NaN dfu fails the comparison as well.
  r.hasUnequalP = std::isfinite(tu) && dfu >= 5;
  r.unequal = {tu, dfu, r.hasUnequalP ? Distributions::TDIST(dfu, tu) : 0};
  // The same F test as the procedure's: the larger variance over the smaller, upper tail.
  const stats::VarianceRatio f = stats::VarianceRatioTest(v1, n1, v2, n2);
  r.f = f.f;
  // Which group supplies the numerator depends on the data, since the larger variance goes on top;
  // take both degrees of freedom from the test rather than from n1 and n2 in order.
  r.dfNumerator = f.df1;
  r.dfDenominator = f.df2;
  r.pF = f.p;
  return r;
}

Outcome TwoSampleT(const SampleSummary& first, const SampleSummary& second) {
  FieldReader in(Stats1::DecimalChar());
  const double m1 = in.Number(first.mean, "Sample Mean of group 1");
  const double m2 = in.Number(second.mean, "Sample Mean of group 2");
  const double s1 = in.Number(first.sd, "Sample Standard Deviation of group 1");
  const double s2 = in.Number(second.sd, "Sample Standard Deviation of group 2");
  const double n1 = in.Whole(first.n, "Cases (n) of group 1");
  const double n2 = in.Whole(second.n, "Cases (n) of group 2");
  if (!in.Failed() && (n1 < 2 || n2 < 2)) in.Fail("Each group must have a sample size greater than 1.");
  if (!in.Failed() && s1 < 0) in.Fail(CannotBeNegative("Sample Standard Deviation of group 1"));
  if (!in.Failed() && s2 < 0) in.Fail(CannotBeNegative("Sample Standard Deviation of group 2"));
  // One deviation of 0 is accepted, as the other still gives both t statistics a denominator above
  // zero; two would divide by zero.
  if (!in.Failed() && s1 == 0 && s2 == 0)
    in.Fail("The Sample Standard Deviations of both groups are 0: there is no variation to test against.");
  if (in.Failed()) return Refusal(in.Message());

  const TwoSampleTTest test = TwoSampleTOf(m1, s1, n1, m2, s2, n2);
  // Tests the t values themselves, because their p-values are set to 0 when t is not finite and
  // would not show the failure.
  if (!AllFinite({test.equal.t, test.unequal.t, test.unequal.df})) return Refusal(std::string(kMsgTooLarge));
  const double t = test.equal.t, df = test.equal.df, p = test.equal.p, tu = test.unequal.t, dfu = test.unequal.df,
               pu = test.unequal.p;
  const bool hasPu = test.hasUnequalP;
  const double f = test.f, dfNum = test.dfNumerator, dfDen = test.dfDenominator, pF = test.pF;

  Outcome o;
  o.title = "t-test 2-Sample";
  // The F test chooses the p of the bar: equal variances unless they differ at .05. Without an
  // unequal-variance p there is no value to show.
  if (pF >= 0.05) o.chartP = ChartFloor(p);
  else o.chartP = hasPu ? ChartFloor(pu) : 0.0;

  // The label is cut to 9 characters before it is set in a field of 9, so a long one cannot push
  // the second column out of line.
  auto caption = [](const std::string& label) { return FormatLabelB4(Text::Left(label, 9), 9); };
  auto fixedP = [](double v) { return Tools1::PLessShown(FormatMasked(v, "0.0000")); };
  const std::string fText = FormatMasked(f, "0.00");
  const std::string pFText = fixedP(pF);
  // Without this choice the filler 0 in unequal.p would be printed as a very small p-value.
  const std::string puReport = hasPu ? PLessText(pu, 13, 4) : "Err";
  const std::string puShort = hasPu ? PLessText(pu, 11, 4) : "Err";
  const std::string title = "Two-Sample Difference of Means";

  std::string& r = o.report;
  r = ReportHead(title) + Space(22) + caption(first.label) + Space(6) + caption(second.label) + eol;
  r += FormatLabel("Sample Mean", 16) + FormatNumResult(m1, 15, 4) + FormatNumResult(m2, 15, 4) + eol;
  r += FormatLabel("Std Deviation", 16) + FormatNumResult(s1, 15, 4) + FormatNumResult(s2, 15, 4) + eol;
  // Width 10 plus five blanks fills the same 15 columns as the figures with four decimals above.
  r += FormatLabel("Sample Size (n)", 16) + FormatNumResult(n1, 10, 0) + Space(5) + FormatNumResult(n2, 10, 0) + eol;
  r += eol + eol + title + " (2-tailed)" + eol + eol + Space(12) + "Homogeneity of Variance" + eol;
  r += Space(4) + "F= " + fText + Space(4) + "DF= (" + Text::NumStr(dfNum) + ", " + Text::NumStr(dfDen) + ")" +
       Space(5) + "p < " + pFText + eol + eol;
  r += Space(13) + "T-statistic" + Space(6) + "DF" + Space(10) + "p < " + eol + StringChr(53, "-") + eol;
  r += FormatLabel("Equal", 8) + FormatNumResult(t, 15, 4) + " " + FormatNumResult(df, 8, 0) + PLessText(p, 16, 4) + eol;
  // These degrees of freedom are fractional and get 11 places with two decimals, against 8 with
  // none in the row above. The p field shrinks from 16 to 13, so both rows still take 24.
  r += FormatLabel("Unequal", 8) + FormatNumResult(tu, 15, 4) + " " + FormatNumResult(dfu, 11, 2) + puReport + eol;

  o.shortResult = "Two-Sample t-test Results" + eol + eol + Space(7) + "T-statistic" + Space(7) + "DF" + Space(8) +
                  "p <" + eol + StringChr(38, "-") + "  |  Equal Variance" + eol + FormatLabel("Equal", 8) +
                  FormatNumResult(t, 10, 4) + FormatNumResult(df, 9, 0) + PLessText(p, 11, 4) + "  |  F = " + fText +
                  " (" + Text::NumStr(dfNum) + "," + Text::NumStr(dfDen) + ")" + eol + FormatLabel("Unequal", 8) +
                  FormatNumResult(tu, 10, 4) + FormatNumResult(dfu, 9, 2) + puShort + "  |  p < " + pFText;
  return o;
}

// Needs at least two groups, more cases than groups and some spread within them, or a mean square
// or F divides by zero. The grand mean must be known before the between-groups sum can be formed,
// hence two passes.
AnovaTable AnovaOf(const std::vector<std::array<double, 3>>& groups) {
  double total = 0, sum = 0, ssw = 0;
  for (const auto& [m, s, n] : groups) {
    total += n;
    sum += n * m;
    // Multiplying the variance by n - 1 gives back the group's own sum of squared deviations.
    ssw += s * s * (n - 1);
  }
  // Between-groups sum of squares from the deviations of the group means, which keeps its
  // digits where the sum of n m^2 minus T^2 / N would cancel.
  const double grand = sum / total;
  double ssb = 0;
  for (const auto& [m, s, n] : groups) ssb += n * (m - grand) * (m - grand);
  const double k = static_cast<double>(groups.size());
  // Two groups with means 10 and 14, sd 2 and n 10 give a grand mean of 12, ssb 80 and ssw 72. The
  // mean squares are 80 / 1 and 72 / 18 = 4, so F is 20.
  AnovaTable a{};
  a.ssb = ssb;
  a.ssw = ssw;
  a.dfB = k - 1;
  a.dfW = total - k;
  a.msb = ssb / a.dfB;
  a.msw = ssw / a.dfW;
  a.f = a.msb / a.msw;
  a.p = std::isfinite(a.f) ? Distributions::FDIST(a.dfB, a.dfW, a.f) : 0;
  // The square root of the between-groups share of the total: 80 / 152 gives about 0.725. The
  // report squares it again for Eta Squared.
  a.eta = std::pow(ssb / (ssb + ssw), 0.5);
  return a;
}

// Works in stages: read and check the groups in use, test them together, compute, then print the
// typed cells above the results.
Outcome AnovaSummary(const std::vector<std::string>& captions, const std::vector<AnovaGroup>& groups) {
  FieldReader in(Stats1::DecimalChar());
  // Keeps the parsed numbers beside a pointer to the typed cells, which the report prints as
  // entered. The pointer leads into the caller's groups and must not outlive this call.
  struct Used {
    const AnovaGroup* cells;
    double m, s, n;
  };
  std::vector<Used> used;
  for (std::size_t j = 0; j < groups.size(); ++j) {
    const AnovaGroup& g = groups[j];
    if (g.mean.empty() && g.sd.empty() && g.n.empty()) continue;  // a group left empty
    // Numbered by grid column, not by groups used: if group 2 is empty, an error in the next
    // column still names group 3.
    const std::string of = " of group " + std::to_string(j + 1);
    // Items in braces are evaluated left to right, so the mean is read first, then the deviation,
    // then the size.
    Used u{&g, in.Number(g.mean, "Sample Mean" + of), in.Number(g.sd, "Std. Dev." + of),
           in.Whole(g.n, "Cases (n)" + of)};
    if (!in.Failed() && u.n < 2) in.Fail("The Cases (n)" + of + " must be 2 or more.");
    if (!in.Failed() && u.s < 0) in.Fail(CannotBeNegative("Std. Dev." + of));
    if (in.Failed()) return Refusal(in.Message());
    used.push_back(u);
  }
  if (used.size() < 2) return Refusal("You must have 10 or more observations for at least two groups.");
  double total = 0;
  bool spread = false;
  std::vector<std::array<double, 3>> values;
  for (const Used& u : used) {
    total += u.n;
    // A single group with a deviation above 0 is enough to keep ssw, the base of F, above zero.
    spread = spread || u.s > 0;
    values.push_back({u.m, u.s, u.n});
  }
  // The left side is the within-groups degrees of freedom: two groups of 10 give 20 - 2 = 18 and
  // just pass. It also keeps dfW positive for AnovaOf.
  if (total - static_cast<double>(used.size()) < 18) return Refusal("A minimum of 10 cases is required for each group.");
  if (!spread) return Refusal("The Std. Dev. of every group is 0: there is no variation within the groups.");
  // Nine doubles bound by position, so this list must follow the field order of AnovaTable
  // exactly; the compiler would not notice a swap.
  const auto [ssb, ssw, dfB, dfW, msb, msw, f, p, eta] = AnovaOf(values);
  const double sst = ssb + ssw, dfT = dfW + dfB;
  if (!AllFinite({ssb, ssw, msb, msw, f, eta})) return Refusal(std::string(kMsgTooLarge));

  Outcome o;
  o.title = "ANOVA";
  o.chartP = ChartFloor(p);
  // A small within-groups mean square asks for more decimals, in this report only.
  DecimalAdjustFor adjust(msw < 1 ? 1 : 0);
  std::string pReport = Tools1::FormatP(p, 9, 4), pCompact = pReport;
  // A p that rounds to zero is shown as 0.0001 under the "p<" heading. The text is put together by
  // hand with the separator in force, and three blanks plus six characters fill the usual 9
  // places.
  if (ReadsAsZero(pReport)) {
    const std::string floor = std::string("0") + Stats1::DecimalChar() + "0001";
    pReport = Space(3) + floor;
    pCompact = Space(2) + floor;
  }

  std::string& r = o.report;
  r = "Analysis of Variance (ANOVA)" + eol + StringChr(81, "_") + eol + eol;
  auto cell = [](const std::string& text) { return FormatLabelB4(text, 11) + " "; };
  // A captions list shorter than five rows gives blank cells instead of a read past its end.
  auto caption = [&](std::size_t row) { return cell(row < captions.size() ? captions[row] : std::string()); };
  // Pointers to the members let one loop print the groups sideways, one grid row at a time; their
  // order must match the rows of captions.
  const std::string AnovaGroup::*rows[5] = {&AnovaGroup::top, &AnovaGroup::label, &AnovaGroup::mean, &AnovaGroup::sd,
                                            &AnovaGroup::n};
  for (std::size_t row = 0; row < 5; ++row) {
    r += caption(row);
    for (const Used& u : used) {
      const std::string& text = u.cells->*rows[row];
      // Only the label row is cut to the column width; the other rows print their text whole, so a
      // typed figure never loses digits.
      r += cell(row == 1 ? Text::Left(text, 11) : text);
    }
    r += eol;
  }
  r += eol + "                     Sum of Squares      df       Mean Squares            F       p<" + eol +
       StringChr(84, "-") + eol;
  r += "Between Groups " + FormatNumResult1(ssb, 20, 3) + "  " + FormatNumResult(dfB, 6, 0) + " " +
       FormatNumResult1(msb, 18, 3) + FormatNumResult(f, 13, 3) + pReport + eol;
  r += " Within Groups " + FormatNumResult1(ssw, 20, 3) + "  " + FormatNumResult(dfW, 6, 0) + " " +
       FormatNumResult1(msw, 18, 3) + eol;
  r += "         Total " + FormatNumResult1(sst, 20, 3) + "  " + FormatNumResult(dfT, 6, 0) + eol + eol + eol + eol;
  r += "Measures of Association " + eol + StringChr(28, "-") + eol;
  r += "Eta              " + FormatNumResult(eta, 11, 3) + eol;
  r += "Eta Squared      " + FormatNumResult(eta * eta, 11, 3) + eol + eol + eol;

  // The empty string is assigned first so that shortResult holds a value for c to refer to; the
  // text then grows in place.
  std::string& c = *(o.shortResult = std::string());
  c = "ANOVA Results" + eol + "             Sum Of Sqrs   df        Mean Sqr         F      p <" + eol +
      StringChr(64, "-") + eol;
  c += "Between " + FormatNumResult1(ssb, 16, 0) + " " + FormatNumResult(dfB, 4, 0) + " " +
       FormatNumResult1(msb, 16, 2) + FormatNumResult(f, 9, 3) + pCompact + eol;
  c += " Within " + FormatNumResult1(ssw, 16, 0) + " " + FormatNumResult(dfW, 4, 0) + " " +
       FormatNumResult1(msw, 16, 2) + eol;
  c += "  Total " + FormatNumResult1(sst, 16, 0) + " " + FormatNumResult(dfT, 4, 0) + " " + eol + eol;
  return o;
}

}  // namespace calc
