#pragma once
// Epidemiology calculators from typed counts: diagnostic test accuracy, disease rates,
// the epidemic curve's data and the measures of risk (absolute risk, relative risk and
// risk reduction, odds ratio, treatment cost per prevented death).
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calculators/CalcOutcome.h"
#include "calculators/CountEntry.h"

namespace calc {

// ---- Diagnostic test accuracy -------------------------------------------------------
// The four counts as typed: true negatives (T-, D-), false negatives (T-, D+), false
// positives (T+, D-), true positives (T+, D+). Refused with an error entry titled
// "Accuracy" (errorEntry): an empty cell, a count that is not a whole number of 0 or more.
// A likelihood ratio that cannot be computed reads "unk" and the run completes with a note
// saying why; a measure over a row or column total of 0 (every one of them when all four
// counts are 0), and a ratio built from it, reads "unk" with no note.
struct AccuracyCounts {
  std::string tn, fn, fp, tp;
};
Outcome DiagnosticAccuracy(const AccuracyCounts& in, char decimalSep);

// ---- Disease rates ---------------------------------------------------------------------
enum class RateKind { Incidence = 1, Prevalence, Mortality, CaseFatality, Attack };
// The count (grid cell (5, 2)) over its denominator (cell (6, 2)), both whole numbers
// above 0: a percent and, for the first three kinds, a rate per 100,000.
Outcome DiseaseRate(RateKind kind, const std::string& count, const std::string& denominator, char decimalSep);

// ---- Epidemic curve -----------------------------------------------------------------------
struct CurveRow {
  std::string time, cases;  // grid columns 1 and 2
};
// The periods of the curve: every row with a time label, in grid order, with its count
// as typed (an empty count is a period without cases). Refused: fewer than two periods,
// a count that is not a whole number of 0 or more.
struct EpiCurve {
  Outcome outcome;  // empty, or the refusal (no report, no log entry)
  std::vector<std::array<std::string, 2>> periods;
  std::string xTitle, title;
};
EpiCurve EpidemicCurve(const std::vector<CurveRow>& rows, const std::string& xTitle, const std::string& title,
                       char decimalSep);

// ---- Measures of risk ---------------------------------------------------------------------
enum class RiskKind { Absolute = 1, Relative, OddsRatio, TreatmentCost };
// Grid rows 5 to 7, columns 1 to 4, as typed (rows[0] is grid row 5). The absolute risk
// reads cells (5, 2) and (6, 2), the treatment cost (5, 2), (6, 2) and (7, 2); the two
// table kinds the counts a (5, 2), b (5, 3), c (6, 2), d (6, 3), writing their totals
// into row 7 and column 4. Refused with a message box: a value that is not above 0 (or,
// for counts of people, not a whole number).
using RiskBlock = std::array<std::array<std::string, 4>, 3>;

// A ratio (odds ratio or relative risk) with its 95% limits, z = ln ratio / se of the
// logarithm and its two-tailed p.
struct RatioTest {
  double ratio = NAN, lower = NAN, upper = NAN, z = NAN, p = NAN;
};
// The treated (first) row's risk a / (a + b) against the untreated row's c / (c + d):
// the crosstab's relative risk, the absolute risk reduction and the number needed to
// treat (NaN for equal risks).
struct RelativeRiskStats {
  RatioTest rr;
  double untreated = NAN, treated = NAN, arr = NAN, nnt = NAN;
};
RelativeRiskStats RelativeRiskOf(double a, double b, double c, double d);
// The crosstab's odds ratio ad / bc.
using OddsRatioStats = RatioTest;
OddsRatioStats OddsRatioOf(double a, double b, double c, double d);

Outcome RiskMeasures(RiskKind kind, const RiskBlock& cells, char decimalSep);

}  // namespace calc
