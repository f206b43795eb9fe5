#include "calculators/ProportionCalcs.h"

#include <cmath>

#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1Format.h"
#include "stats/Distributions.h"

namespace calc {
namespace {

using Tools1::FormatLabel;
using Tools1::FormatLabelB4;
using Tools1::FormatMasked;
using Tools1::FormatNumResult;
using Tools1::Space;
using Tools1::StringChr;

const std::string eol(kEol);

// A proportion must lie from 0 up to, not including, 1 (a percentage typed by mistake is refused).
void CheckProportion(FieldReader& in, double p) {
  if (!in.Failed() && (p < 0 || p >= 1)) in.Fail(std::string(kMsgProportion));
}

}  // namespace

double ProportionMarginOf(double p, double n, int level) {
  return std::pow(p * (1 - p) / n, 0.5) * Distributions::zCritical((100.0 - level) / 100.0);
}

ZTest OneSampleZOf(double p0, double p, double n) {
  const double z = (p - p0) / std::pow(p0 * (1 - p0) / n, 0.5);
  return {z, z == 0 ? 1 : Distributions::zPDF(z)};
}

ZTest TwoSampleZOf(double p1, double n1, double p2, double n2) {
  const double total = n1 + n2;
  double pooled = (n1 * p1 + n2 * p2) / total;
  if (pooled == 0) pooled = 0.0001;  // both proportions 0: no difference, and no zero standard error
  const double se = std::pow(pooled * (1 - pooled), 0.5) * std::pow(total / (n1 * n2), 0.5);
  const double z = (p1 - p2) / se;
  return {z, z == 0 ? 1 : Distributions::zPDF(z)};
}

Outcome ProportionCI(const std::string& proportion, const std::string& n, int level) {
  FieldReader in(Stats1::DecimalChar());
  const double p = in.Number(proportion, "Proportion");
  const double count = in.Whole(n, "Sample Size (n)");
  CheckProportion(in, p);
  if (!in.Failed() && count < 2) in.Fail(std::string(kMsgMoreThanOne));
  if (in.Failed()) return Refusal(in.Message());
  const double margin = ProportionMarginOf(p, count, level);
  const double lower = p - margin, upper = p + margin;

  const std::string heading1 = Space(41) + "Margin Limits";
  const std::string heading2 = "Confidence      Error +/-            Lower            Upper";
  const std::string row = Text::NumStr(level) + "%    " + FormatNumResult(margin, 18, 4) + "   " +
                          FormatNumResult(lower, 14, 4) + "   " + FormatNumResult(upper, 14, 4);
  const std::string percents = StringChr(14, " ") + FormatNumResult(margin * 100, 10, 2) + "%   " +
                               FormatNumResult(lower * 100, 13, 2) + "%   " + FormatNumResult(upper * 100, 13, 2) + "%";
  Outcome o;
  o.title = "Proportion CI";
  o.report = ReportHead("Margin of Error for Proportions") + "n = " + Text::NumStr(count) + "   Proportion = " +
             Text::NumStr(p) + "   Percentage =" + FormatNumResult(p * 100, 2, 2) + "%" + eol + eol + heading1 + eol +
             heading2 + eol + StringChr(60, "-") + eol + row + eol + percents + eol + eol + eol;
  o.shortResult = "Margin of Error for Proportions" + eol + heading1 + eol + heading2 + eol + StringChr(60, "-") +
                  eol + row + eol + percents + eol + eol;
  // The estimate in plain digits, with the separator in force as the limits beside it have.
  o.confBar = {Tools1::SignificantText(p, 17), Text::NumStr(level), FormatMasked(lower, "0.0000"),
               FormatMasked(upper, "0.0000")};
  return o;
}

Outcome OneSampleZProportion(const std::string& populationProportion, const std::string& sampleProportion,
                             const std::string& n) {
  FieldReader in(Stats1::DecimalChar());
  const double p0 = in.Number(populationProportion, "Population Proportion");
  const double p = in.Number(sampleProportion, "Sample Proportion");
  const double count = in.Whole(n, "Sample Size (n)");
  CheckProportion(in, p0);
  CheckProportion(in, p);
  // The standard error comes from p0: at 0 there is none.
  if (!in.Failed() && p0 == 0) in.Fail(MustBePositive("Population Proportion"));
  if (!in.Failed() && count < 1) in.Fail("The Sample Size (n) must be 1 or more.");
  if (in.Failed()) return Refusal(in.Message());
  const auto [z, pv] = OneSampleZOf(p0, p, count);

  Outcome o;
  o.title = "z-test 1-Sample";
  o.chartP = ChartFloor(pv);
  o.report = ReportHead("One-Sample Difference of Proportions") + FormatLabel("Population Proportion", 22) +
             FormatNumResult(p0, 18, 4) + eol + FormatLabel("Sample Proportion", 22) + FormatNumResult(p, 18, 4) + eol +
             FormatLabel("Sample Size (n)", 22) + FormatNumResult(count, 13, 0) + eol + FormatLabel("Test statistic", 22) +
             FormatNumResult(z, 18, 4) + eol + Space(18) + "p < " + PLessText(pv, 18, 4) + "  (2-tailed)" + eol + eol +
             eol + eol;
  o.shortResult = "One-Sample z-test Results" + eol + eol + FormatLabel("Test statistic", 16) +
                  FormatNumResult(z, 18, 4) + eol + Space(11) + "p <  " + PLessText(pv, 18, 4) + eol;
  return o;
}

Outcome TwoSampleZProportion(const ProportionSample& first, const ProportionSample& second) {
  FieldReader in(Stats1::DecimalChar());
  const double p1 = in.Number(first.proportion, "Proportion of sample 1");
  const double p2 = in.Number(second.proportion, "Proportion of sample 2");
  const double n1 = in.Whole(first.n, "Cases (n) of sample 1");
  const double n2 = in.Whole(second.n, "Cases (n) of sample 2");
  CheckProportion(in, p1);
  CheckProportion(in, p2);
  if (!in.Failed() && n1 < 1) in.Fail("The Cases (n) of sample 1 must be 1 or more.");
  if (!in.Failed() && n2 < 1) in.Fail("The Cases (n) of sample 2 must be 1 or more.");
  if (in.Failed()) return Refusal(in.Message());
  const auto [z, pv] = TwoSampleZOf(p1, n1, p2, n2);

  Outcome o;
  o.title = "z-test 2-Sample";
  o.chartP = ChartFloor(pv);
  auto caption = [](const std::string& label) { return FormatLabelB4(Text::Left(label, 9), 9); };
  o.report = ReportHead("Two-Sample Difference of Proportions (2-tailed)") + Space(20) + caption(first.label) + Space(5) +
             caption(second.label) + eol + "Sample Proportion    " + FormatNumResult(p1, 8, 4) +
             FormatNumResult(p2, 14, 4) + eol + "Cases (n)      " + FormatNumResult(n1, 9, 0) + Space(5) +
             FormatNumResult(n2, 9, 0) + eol + eol + "                   Z-statistic          p < " + eol +
             "Significance   " + FormatNumResult(z, 14, 4) + "  " + PLessText(pv, 14, 4) + eol + eol + eol + eol;
  o.shortResult = "Two-Sample Difference of Proportions" + eol + eol + "Test statistic         " +
                  FormatNumResult(z, 11, 4) + eol + "           p <         " + PLessText(pv, 11, 4) + eol;
  return o;
}

}  // namespace calc
