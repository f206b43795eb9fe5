/*
 * Computes epidemiology measures from counts typed as text and lays them out as fixed-width
 * reports. Each calculator classifies its texts with ReadEntry, directly or through Positive, and
 * returns a refusal at the first bad one, so the arithmetic sees only checked values. The risk
 * calculators are reached through RiskMeasures; the two table kinds share ReadRiskTable for
 * counts, totals and the printed table, then take their statistics from RelativeRiskOf and
 * OddsRatioOf, which also accept plain numbers from other callers. EpidemicCurve differs in that
 * it passes the checked rows on as text and writes no report. No state is kept between calls.
 */
#include "calculators/EpiCalcs.h"

#include <cmath>
#include <string>
#include <vector>

#include "charts/builder/ChartBuilderData.h"
#include "model/Text.h"
#include "model/Tools1Format.h"
#include "stats/Crosstab.h"
#include "stats/Distributions.h"
#include "texts/TranslationStatTerms.h"

namespace calc {
namespace {

using Tools1::FormatLabel;
using Tools1::FormatLabelB4;
using Tools1::FormatMasked;
using Tools1::Space;

const std::string kEnd(kEol);  // every line's end, as text to join

// The grouping character is the one the decimal separator leaves free: with ',' as decimal
// separator the groups are split by '.', otherwise by ','. The two can then never be the same in
// one number.
char GroupFor(char decimalSep) { return decimalSep == ',' ? '.' : ','; }

// Every line followed by a line end.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += l + kEnd;
  return out;
}

// Takes a double because the layout widths are doubles. The width must be 0 or more, since
// converting a negative double to size_t is undefined; a fraction is cut off.
std::string Rule(double n, char c) { return std::string(static_cast<std::size_t>(n), c); }

// A value typed into a labelled cell, read for a check that wants it above 0. The
// refusal keeps the calculator's own sentence and names the cell.
struct Checked {
  double value = 0;
  std::string problem;  // empty: the value passed
};
// Builds the refusal from the general sentence and the cell's name, for example "Cell values must
// be greater than zero. The cell Exposed, D+ is 0." The sentence is left out where the value's
// size above zero is not the problem: text that is no number, a fraction, or a value that is too
// large. Callers must test problem before they use value.
Checked Positive(const std::string& text, const std::string& name, const char* sentence, bool wholeCount,
                 char decimalSep) {
  const Entry e = ReadEntry(text, decimalSep, wholeCount);
  Checked c;
  c.value = e.value;
  const std::string lead = std::string(sentence) + " " + name;
  switch (e.state) {
    case Entry::Ok:
      // ReadEntry accepts 0 as a valid entry, so the demand for a value above 0 has to be made
      // here.
      if (e.value == 0) c.problem = lead + " is 0.";
      break;
    case Entry::Empty: c.problem = lead + " is empty."; break;
    case Entry::Negative: c.problem = lead + " is negative."; break;
    case Entry::NotNumber: c.problem = name + " is not a number."; break;
    case Entry::Fraction: c.problem = name + " must be a whole number."; break;
    case Entry::TooLarge: c.problem = name + " " + EntryProblem(e, true) + "."; break;
  }
  return c;
}

// ---- Diagnostic accuracy ----------------------------------------------------------------

// A measure whose total is 0 (0 / 0) has no value: it reads "unk", as a ratio that cannot be
// computed does.
std::string Measure(double v) { return std::isfinite(v) ? FormatMasked(v, "0.000") : "unk"; }

}  // namespace

// The index k ties a text, its cell name and its value together, so the three arrays must keep one
// order: tn, fn, fp, tp. Example: 90, 5, 10 and 45 give 100 people without the disease and 50 with
// it, specificity 0.9, sensitivity 0.9, a positive likelihood ratio of 0.9 / 0.1 = 9 and a
// negative one of 0.1 / 0.9 = 0.111.
Outcome DiagnosticAccuracy(const AccuracyCounts& in, char decimalSep) {
  const std::string* texts[4] = {&in.tn, &in.fn, &in.fp, &in.tp};
  static const char* const kNames[4] = {"T- / D-", "T- / D+", "T+ / D-", "T+ / D+"};
  // Each refusal of this calculator goes through here, so that it carries the error flag and the
  // title as well as the message.
  auto refuse = [](const std::string& message) {
    Outcome o = Refusal(message);
    o.errorEntry = true;
    o.title = "Accuracy";
    return o;
  };
  double v[4] = {};
  for (int k = 0; k < 4; ++k) {
    const Entry e = ReadEntry(*texts[k], decimalSep, true);
    // An empty cell is refused and not read as 0; a typed 0 is accepted, unlike in the calculators
    // that use Positive.
    if (e.state == Entry::Empty)
      return refuse(std::string("All cells must have a value entered. The cell ") + kNames[k] + " is empty.");
    if (e.state != Entry::Ok) return refuse(std::string("The cell ") + kNames[k] + " " + EntryProblem(e, true) + ".");
    v[k] = e.value;
  }
  const double tn = v[0], fn = v[1], fp = v[2], tp = v[3];
  const double tMinus = tn + fn, tPlus = fp + tp, dMinus = tn + fp, dPlus = fn + tp;
  const double grand = tPlus + tMinus;

  Outcome o;
  o.title = "Accuracy";
  const auto whole = [](double x) { return FormatMasked(x, "0"); };
  // Each entry is grid row, grid column and text. Column 3 holds the totals of the T- and T+ rows,
  // row 6 the totals of the D- and D+ columns, and (6, 3) the grand total.
  o.cells = {{6, 1, whole(dMinus)}, {4, 3, whole(tMinus)}, {6, 2, whole(dPlus)}, {5, 3, whole(tPlus)},
             {6, 3, whole(grand)},  {3, 3, "Total"},       {6, 0, "Total"}};

  // Each numerator is part of its own denominator, so a total of 0 means 0 / 0. In floating point
  // that is NaN and no trap, and Measure later shows it as "unk".
  const double sp = tn / dMinus, sn = tp / dPlus, npv = tn / tMinus, ppv = tp / tPlus;
  std::string lrPlus = "unk", lrMinus = "unk";
  // This test keeps out the division by 1 - sp = 0 and a ratio of 0. A NaN from an empty row or
  // column compares equal to nothing, so it takes the else branch, where Measure turns it into
  // "unk" without a note.
  if (sp == 1 || sn == 0)
    o.notes.push_back("Sensitivity must be greater than 0 and specificity must be less than 1 to compute a positive "
                      "likelihood ratio.");
  else
    lrPlus = Measure(sn / (1 - sp));
  if (sn == 1 || sp == 0)
    o.notes.push_back("Sensitivity must be less than 1 and specificity must be greater than 0 to compute a negative "
                      "likelihood ratio.");
  else
    lrMinus = Measure((1 - sn) / sp);
  // The label of this line is padded to 28 where the others use 30, which leaves room for larger
  // ratios. Padding to seven characters makes up the difference: "9.000" gets two spaces and
  // "12.500" one, so their last digits line up.
  if (Text::Len(lrPlus) == 5) lrPlus = "  " + lrPlus;
  else if (Text::Len(lrPlus) == 6) lrPlus = " " + lrPlus;

  const auto n = [](double x) { return Tools1::FormatNumResult(x, 10, 0); };
  const std::string bar = " |" + Space(3);
  const std::string rule = Space(12) + "+" + Rule(14, '-') + "+" + Rule(14, '-') + "+";
  // Built once because the same lines close the full report and form the body of the short result.
  const std::string measures =
      Lines({FormatLabel("Sensitivity", 30) + Measure(sn), FormatLabel("Specificity", 30) + Measure(sp), "",
             FormatLabel("Positive Predictive Value", 30) + Measure(ppv),
             FormatLabel("Negative Predictive Value", 30) + Measure(npv), "",
             FormatLabel("Positive Likelihood Ratio", 28) + lrPlus,
             FormatLabel("Negative Likelihood Ratio", 30) + lrMinus});
  o.report = Lines({"Diagnostic Accuracy", Rule(81, '_'), "", "", Space(22) + "Known Status",
                    "Test Result |" + Space(3) + "    D-    " + bar + "    D+    " + bar + "     Total", rule,
                    Space(9) + "T-" + bar + n(tn) + bar + n(fn) + bar + n(tMinus), rule,
                    Space(9) + "T+" + bar + n(fp) + bar + n(tp) + bar + n(tPlus), rule + Rule(14, '-'),
                    Space(6) + "Total" + bar + n(dMinus) + bar + n(dPlus) + bar + n(grand), "", ""}) +
             measures + kEnd;
  o.shortResult = "Diagnostic Accuracy" + kEnd + kEnd + measures;
  return o;
}

// ---- Disease rates -----------------------------------------------------------------------

namespace {

// How one disease rate is worded and spaced. The captions are functions, not stored texts, so they
// are fetched anew on each run. The caption width also sets the length of the ruled line, and the
// short result has a label width of its own.
struct RateLayout {
  const char* title;
  std::string (*numerator)(const std::string&);
  std::string (*denominator)(const std::string&);
  double captionWidth;
  const char* label;
  double labelWidth;
  bool rightAligned;  // the report's result labels
  bool per100k;
  double shortWidth;
  const char* logTitle;
};

// The rows must stand in the order of RateKind, whose values start at 1: Attack is 5 and picks row
// 4. A value outside the enum falls back to the first row, so the index never leaves the array.
// The table is static, which makes the returned reference valid after the call.
const RateLayout& LayoutOf(RateKind kind) {
  using namespace TranslationStatTerms;
  static const RateLayout kLayouts[5] = {
      {"Disease Incidence Rate", EpiIncidenceNum, EpiTotalatRisk, 36, "Disease Incidence", 19, false, true, 24,
       "Epi-Incidence"},
      {"Disease Prevalence Rate", EpiPrevalenceNum, EpiTotalatRisk, 35, "Disease Prevalence", 19, true, true, 24,
       "Epi-Prevalence"},
      {"Disease Mortality Rate", EpiMortalityNum, EpiTotalatRisk, 30, "Disease Mortality", 19, false, true, 19,
       "Epi-Mortality"},
      {"Case Fatality Rate (CFR)", EpiCFRNum, EpiCFRDen, 44, "Case Fatality Rate (CFR)", 26, false, false, 28,
       "Epi-CFR"},
      {"Disease Attack Rate", EpiAttackNum, EpiTotalatRisk, 40, "Disease Attack Rate", 21, false, false, 24,
       "Epi-Disease Attack Rate"}};
  int k = static_cast<int>(kind) - 1;
  if (k < 0 || k > 4) k = 0;
  return kLayouts[k];
}

}  // namespace

Outcome DiseaseRate(RateKind kind, const std::string& countText, const std::string& denominatorText, char decimalSep) {
  const RateLayout& l = LayoutOf(kind);
  const std::string numCaption = l.numerator(""), denCaption = l.denominator("");
  const char* sentence = "Values must be greater than zero.";
  // The caption is quoted into the cell name, so a refusal points to the field by the same words
  // the report uses. The count is checked before the denominator, and only the first problem is
  // returned.
  const Checked count = Positive(countText, "\"" + numCaption + "\"", sentence, true, decimalSep);
  if (!count.problem.empty()) return Refusal(count.problem);
  const Checked den = Positive(denominatorText, "\"" + denCaption + "\"", sentence, true, decimalSep);
  if (!den.problem.empty()) return Refusal(den.problem);

  // Both values are above 0 here, so the division is defined. For 25 cases among 50,000 people the
  // rate is 0.0005, shown as 0.05 percent and as 50 per 100,000.
  const double rate = count.value / den.value;
  const char group = GroupFor(decimalSep);
  const std::string percent = ChartsModule::FDecimalPercent(rate, 4, decimalSep);
  const std::string per100k = ChartsModule::FDecimal2(rate * 100000, 4, decimalSep, group);
  auto label = [&](const char* text, double width) {
    return l.rightAligned ? FormatLabelB4(text, width) : FormatLabel(text, width);
  };
  std::string results = label(l.label, l.labelWidth) + RightNumber(percent, 12) + kEnd;
  // Case fatality and attack rates have this flag off and are given as a percent only.
  if (l.per100k) results += label("Rate Per 100,000", l.labelWidth) + RightNumber(per100k, 12) + kEnd;

  Outcome o;
  o.title = l.logTitle;
  o.report = Lines({l.title, Rule(81, '_'), "", "",
                    FormatLabel(numCaption, l.captionWidth) + RightNumber(FormatMasked(count.value, "###,###,###"), 12),
                    FormatLabel(denCaption, l.captionWidth) + RightNumber(FormatMasked(den.value, "###,###,###"), 12),
                    "", "", Rule(l.captionWidth + 12, '-'), "", ""}) +
             results + kEnd;
  // The short result has its own widths, and it carries the title only for the kinds that also
  // have a rate per 100,000.
  std::string s = kEnd;
  if (l.per100k) s += l.title + kEnd + kEnd;
  s += FormatLabel(l.label, l.shortWidth) + RightNumber(percent, 10) + kEnd;
  if (l.per100k) s += FormatLabel("Rate Per 100,000", l.shortWidth) + RightNumber(per100k, 10) + kEnd;
  o.shortResult = s;
  return o;
}

// ---- Epidemic curve ------------------------------------------------------------------------

EpiCurve EpidemicCurve(const std::vector<CurveRow>& rows, const std::string& xTitle, const std::string& title,
                       char decimalSep) {
  EpiCurve c;
  for (const CurveRow& row : rows) {
    // A row without a label is passed over before its count is read, so a bad count there refuses
    // nothing. The label is tested untrimmed: one made of spaces still counts as a period.
    if (row.time.empty()) continue;
    const Entry e = ReadEntry(row.cases, decimalSep, true);
    if (e.state != Entry::Ok && e.state != Entry::Empty) {
      // The periods gathered so far are dropped, so a refused curve never carries part of its
      // data.
      c.outcome = Refusal("The count of time \"" + Text::Trim(row.time) + "\" " + EntryProblem(e, true) + ".");
      c.periods.clear();
      return c;
    }
    // The count is stored as typed, not as the parsed number; an empty text stays empty.
    c.periods.push_back({row.time, row.cases});
  }
  // Tested after the loop because only labelled rows count: five rows with one label between them
  // are still refused.
  if (c.periods.size() < 2) {
    c.periods.clear();
    c.outcome = Refusal("The epidemic curve needs at least two time periods: type a time label in each row.");
    return c;
  }
  c.xTitle = xTitle;
  c.title = title;
  return c;
}

// ---- Measures of risk -------------------------------------------------------------------------

namespace {

const char* const kValuesAboveZero = "Values must be greater than zero.";

// Row 0, column 1 of the block is grid cell (5, 2) and row 1, column 1 is cell (6, 2). Both must
// be whole numbers above 0. For 12 cases among 400 people the risk is 0.03, reported as 3 percent
// and 30 per 1,000.
Outcome AbsoluteRisk(const RiskBlock& g, char decimalSep) {
  const std::string casesCaption = TranslationStatTerms::EpiAttackNum(""),
                    totalCaption = TranslationStatTerms::EpiTotalatRisk("");
  const Checked cases = Positive(g[0][1], "\"" + casesCaption + "\"", kValuesAboveZero, true, decimalSep);
  if (!cases.problem.empty()) return Refusal(cases.problem);
  const Checked total = Positive(g[1][1], "\"" + totalCaption + "\"", kValuesAboveZero, true, decimalSep);
  if (!total.problem.empty()) return Refusal(total.problem);

  const double risk = cases.value / total.value, per1000 = risk * 1000;
  const std::string percent = ChartsModule::FDecimalPercent(risk, 4, decimalSep);
  const std::string rate = ChartsModule::FDecimal2(per1000, 4, decimalSep, GroupFor(decimalSep));
  Outcome o;
  o.title = "Epi-Absolute Risk";
  o.report = Lines({"Absolute Risk", Rule(81, '_'), "", "",
                    FormatLabel(casesCaption, 36) + RightNumber(FormatMasked(cases.value, "#,###,###"), 12),
                    FormatLabel(totalCaption, 36) + RightNumber(FormatMasked(total.value, "#,###,###"), 12), "", "",
                    Rule(48, '-'), "", "", FormatLabel("Risk for Contracting Disease", 30) + RightNumber(percent, 12),
                    FormatLabel("Rate Per 1,000", 30) + RightNumber(rate, 12)}) +
             kEnd;
  o.shortResult = kEnd + Lines({"Absolute Risk", "", FormatLabel("Risk for Contracting Disease", 32) + RightNumber(percent, 10),
                                FormatLabel("Rate Per 1,000", 32) + RightNumber(rate, 10)});
  // Besides the report, the two captions are written back into column 1 of the grid, next to the
  // typed counts.
  o.cells = {{5, 1, casesCaption}, {6, 1, totalCaption}};
  return o;
}

// The two table kinds: the counts checked, the totals written, the title and the table.
struct RiskTable {
  // a and b are the exposed row with and without the disease, c and d the same for the non-exposed
  // row.
  double a = 0, b = 0, c = 0, d = 0;
  // When this is not empty, cells and text were never filled and the caller must return the
  // refusal.
  std::string problem;
  std::vector<ResultCell> cells;
  std::string text;
};

// Reads the four counts, adds up the margins and draws the table for both table kinds; relative
// changes only wording and widths. For 10, 90, 20 and 80 as a, b, c and d, the row totals are 100
// and 100, the column totals 30 and 170, and the grand total 200.
RiskTable ReadRiskTable(const RiskBlock& g, bool relative, char decimalSep) {
  RiskTable t;
  const char* sentence = "Cell values must be greater than zero.";
  struct Place {
    const std::string& text;
    const char* name;
    double* value;
  };
  // Each place ties a text to its name and to the member that receives the value. The order runs
  // down the D+ column first, so with several bad cells the one reported is a, then c, then b,
  // then d.
  const Place places[4] = {{g[0][1], "The cell Exposed, D+", &t.a},
                           {g[1][1], "The cell Non-Exposed, D+", &t.c},
                           {g[0][2], "The cell Exposed, D-", &t.b},
                           {g[1][2], "The cell Non-Exposed, D-", &t.d}};
  for (const Place& p : places) {
    const Checked c = Positive(p.text, p.name, sentence, true, decimalSep);
    if (!c.problem.empty()) {
      t.problem = c.problem;
      return t;
    }
    *p.value = c.value;
  }
  const std::string rowTotal1 = Text::NumStr(t.a + t.b), rowTotal2 = Text::NumStr(t.c + t.d),
                    colTotal1 = Text::NumStr(t.a + t.c), colTotal2 = Text::NumStr(t.b + t.d),
                    grand = Text::NumStr(t.a + t.c + t.b + t.d);
  t.cells = {{5, 4, rowTotal1}, {6, 4, rowTotal2}, {7, 2, colTotal1}, {7, 3, colTotal2},
             {7, 4, grand},     {7, 1, "Total"},   {4, 4, "Total"}};

  const double labelWidth = relative ? 15 : 12;
  // One more than the label width, so the "+" of each rule falls under the "|" that follows a
  // label and its space. The 14 dashes match a 12-wide number with a space on each side.
  const std::string margin = Space(relative ? 16 : 13);
  const std::string rule2 = margin + "+" + Rule(14, '-') + "+" + Rule(14, '-') + "+";
  // The counts and row names are printed as typed, while the totals are the computed ones.
  const std::string rows[3][4] = {{g[0][0], g[0][1], g[0][2], rowTotal1},
                                  {g[1][0], g[1][1], g[1][2], rowTotal2},
                                  {"Total", colTotal1, colTotal2, grand}};
  auto row = [&](const std::string(&cells)[4]) {
    return FormatLabelB4(cells[0], labelWidth) + " | " + RightNumber(cells[1], 12) + " | " + RightNumber(cells[2], 12) +
           " | " + RightNumber(cells[3], 12);
  };
  t.text = Lines({relative ? "Relative Risk & Risk Reduction" : "Odds Ratio", Rule(81, '_'), "", "",
                  margin + "|       Disease Outcome       |", rule2,
                  (relative ? "Treatment Group " : "Risk         ") + std::string("|      Disease |   No Disease |        Total"),
                  rule2, row(rows[0]), rule2, row(rows[1]), rule2 + Rule(13, '-'), row(rows[2])});
  return t;
}

// A p-value as the risk reports show it: below 0.001 shown as 0.001.
double ShownP(double p) { return p < 0.001 ? 0.001 : p; }

Outcome RelativeRisk(const RiskBlock& g, char decimalSep) {
  RiskTable t = ReadRiskTable(g, true, decimalSep);
  if (!t.problem.empty()) return Refusal(t.problem);
  const RelativeRiskStats r = RelativeRiskOf(t.a, t.b, t.c, t.d);
  const double u = r.untreated, tr = r.treated, z = r.rr.z, p = ShownP(r.rr.p), arr = r.arr, nnt = r.nnt;
  // Only the estimate and its two limits are read below, so the second member is filled with NAN.
  const stats::RatioEstimate rr{r.rr.ratio, NAN, r.rr.lower, r.rr.upper};
  const auto m = [](double v, const char* mask, double width) { return RightNumber(FormatMasked(v, mask), width); };
  const char* const kProportion = "###,###,##0.000";
  const char* const kPercent = "###.00%";
  const std::string rrLine = FormatLabel("Relative Risk", 26);
  const std::string rrrLine = FormatLabel("Relative Risk Reduction", 26);
  const std::string arrLine = FormatLabel("Absolute Risk Reduction", 26) + m(arr, "#,##0.000", 12) + m(arr, kPercent, 14);
  const std::string nntLine = FormatLabel("Number Needed to Treat", 26) + m(nnt, "###,###,###", 12);
  Outcome o;
  o.title = "Epi-Relative Risk";
  // Moves only the cells out of t; its text is untouched and still needed for the report below.
  o.cells = std::move(t.cells);
  o.report = t.text + kEnd + kEnd + kEnd +
             Lines({"Statistics", Rule(52, '-'), "",
                    FormatLabel("Untreated Mortality Rate", 26) + m(u, kProportion, 12) + m(u, kPercent, 14),
                    FormatLabel("Treated Mortality Rate", 26) + m(tr, kProportion, 12) + m(tr, kPercent, 14), "", "",
                    rrLine + m(rr.estimate, kProportion, 12) + m(rr.estimate, kPercent, 14),
                    "95% CI" + Space(9) + FormatLabel("Lower Limit", 11) + m(rr.lower, "#,##0.000", 12),
                    Space(15) + FormatLabel("Upper Limit", 11) + m(rr.upper, "#,##0.000", 12), "",
                    FormatLabelB4("Z Statistic", 26) + m(z, "#,##0.000", 12),
                    FormatLabelB4("P < ", 26) + m(p, "0.000", 12), "", "",
                    rrrLine + m(1 - rr.estimate, kProportion, 12) + m(1 - rr.estimate, kPercent, 14), arrLine, "",
                    nntLine, ""}) +
             kEnd;
  o.shortResult = Lines({rrLine + m(rr.estimate, "#,##0.000", 12) + m(rr.estimate, kPercent, 14),
                         rrrLine + m(1 - rr.estimate, "#,##0.000", 12) + m(1 - rr.estimate, kPercent, 14), arrLine,
                         nntLine});
  return o;
}

// Works as RelativeRisk does but on the narrower table, and without the risk reduction lines. With
// a = 10, b = 90, c = 20 and d = 80 the odds ratio is 800 / 1800, about 0.444.
Outcome OddsRatioKind(const RiskBlock& g, char decimalSep) {
  RiskTable t = ReadRiskTable(g, false, decimalSep);
  if (!t.problem.empty()) return Refusal(t.problem);
  const OddsRatioStats s = OddsRatioOf(t.a, t.b, t.c, t.d);
  const stats::RatioEstimate r{s.ratio, NAN, s.lower, s.upper};
  // Only the displayed p is raised to 0.001; the value from OddsRatioOf keeps its precision for
  // other callers.
  const double z = s.z, p = ShownP(s.p);
  const auto m = [](double v, const char* mask, double width) { return RightNumber(FormatMasked(v, mask), width); };
  Outcome o;
  o.title = "Epi-Odds Ratio";
  o.cells = std::move(t.cells);
  o.report = t.text + kEnd + kEnd + kEnd +
             Lines({"Statistics", Rule(39, '-'), "", FormatLabel("Odds Ratio", 20) + m(r.estimate, "#,###.000", 19),
                    "95% CI" + Space(9) + FormatLabel("Lower Limit", 11) + m(r.lower, "#,##0.000", 13),
                    Space(15) + FormatLabel("Upper Limit", 11) + m(r.upper, "#,##0.000", 13), "",
                    FormatLabel("Z Statistic", 20) + m(z, "#,###.000", 19), FormatLabel("P < ", 20) + m(p, "0.000", 19)}) +
             kEnd;
  o.shortResult = kEnd + Lines({FormatLabel("Odds Ratio", 13) + m(r.estimate, "###,###,###.0##", 10),
                                FormatLabel("Z Statistic", 13) + m(z, "#,##0.000", 10),
                                FormatLabel("P < ", 13) + m(p, "0.000", 10)});
  return o;
}

Outcome TreatmentCost(const RiskBlock& g, char decimalSep) {
  const std::string c1 = TranslationStatTerms::EpiCost1(""), c2 = TranslationStatTerms::EpiCost2(""),
                    c3 = TranslationStatTerms::EpiCost3("");
  double v[3] = {};
  const std::string* captions[3] = {&c1, &c2, &c3};
  for (int k = 0; k < 3; ++k) {
    // Reads column 2 of grid rows 5, 6 and 7. The whole-number demand is off here, so a cost such
    // as 5.50 is accepted, though 0 is still refused.
    const Checked c = Positive(g[static_cast<std::size_t>(k)][1], "\"" + *captions[k] + "\"", kValuesAboveZero, false,
                               decimalSep);
    if (!c.problem.empty()) return Refusal(c.problem);
    v[k] = c.value;
  }
  // The total is the plain product of the three entries: 20, 12 and 5.50 give 1,320.
  const double total = (v[0] * v[1]) * v[2];
  const char* const kDollars = "\\$###,###,###.00";
  const std::string totalLine =
      FormatLabel("Total cost to prevent one death: ", 35) + RightNumber(FormatMasked(total, kDollars), 12);
  Outcome o;
  o.title = "Epi-NNT Cost";
  o.report = Lines({"Number Needed to Treat - Cost Estimte", Rule(81, '_'), "", "",
                    FormatLabel(c1, 35) + RightNumber(FormatMasked(v[0], "###,###,###"), 12),
                    FormatLabel(c2, 35) + RightNumber(FormatMasked(v[1], "###,###,###"), 12),
                    FormatLabel(c3, 35) + RightNumber(FormatMasked(v[2], kDollars), 12), Rule(47, '-'), "", "",
                    totalLine}) +
             kEnd;
  o.shortResult = kEnd + Lines({"Number Needed to Treat - Cost Estimate", "", totalLine});
  return o;
}

}  // namespace

namespace {

// Tests a ratio on the log scale, where no effect is 0: an estimate of 2 with a standard error of
// 0.35 gives z = 0.693 / 0.35 = 1.98 and p of about 0.048.
RatioTest TestOf(const stats::RatioEstimate& e) {
  RatioTest t;
  t.ratio = e.estimate;
  t.lower = e.lower;
  t.upper = e.upper;
  t.z = std::log(e.estimate) / e.seLog;
  // A standard error of 0 or an undefined ratio makes z infinite or NaN; p then stays NaN and the
  // distribution function is not called.
  t.p = std::isfinite(t.z) ? Distributions::zPDF(t.z) : NAN;
  return t;
}

}  // namespace

// The counts are not checked here, so a row that sums to 0 yields NaN risks. For a = 10, b = 90, c
// = 20, d = 80 the treated risk is 0.1 and the untreated 0.2: ratio 0.5, absolute reduction 0.1,
// and 10 people to treat.
RelativeRiskStats RelativeRiskOf(double a, double b, double c, double d) {
  RelativeRiskStats r;
  r.untreated = c / (c + d);
  r.treated = a / (a + b);
  // The crosstab's relative risk of the first column's share, taken by rows.
  r.rr = TestOf(stats::RelativeRisk(a, c, b, d));
  // Untreated minus treated, so a treatment that raises the risk gives a negative reduction and a
  // negative number needed to treat.
  r.arr = r.untreated - r.treated;
  if (r.arr != 0) r.nnt = 1 / r.arr;  // equal risks: no number needed to treat
  return r;
}

OddsRatioStats OddsRatioOf(double a, double b, double c, double d) { return TestOf(stats::OddsRatio(a, b, c, d)); }

Outcome RiskMeasures(RiskKind kind, const RiskBlock& cells, char decimalSep) {
  switch (kind) {
    case RiskKind::Relative: return RelativeRisk(cells, decimalSep);
    case RiskKind::OddsRatio: return OddsRatioKind(cells, decimalSep);
    case RiskKind::TreatmentCost: return TreatmentCost(cells, decimalSep);
    // Leaves the switch for the return below, which also serves a value outside the enum, so each
    // path returns an Outcome.
    case RiskKind::Absolute: break;
  }
  return AbsoluteRisk(cells, decimalSep);
}

}  // namespace calc
