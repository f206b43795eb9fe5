#pragma once
// Diagnostic accuracy of a numeric test against a two-valued reference: at every
// observed test value but the highest as a cut point (test positive above it), the
// two-by-two table, sensitivity, specificity, predictive values, likelihood ratios and
// Cohen's kappa; and the area under the ROC curve by trapezoids through the cut points.
// A figure that cannot be computed is NaN; reports show "NA".
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

namespace stats {

struct DiagnosticCut {
  double cut = 0;                // test positive: a value above this
  double a = 0, b = 0, c = 0, d = 0;  // true positives, false negatives, false positives, true negatives
  double sn = 0, sp = 0, ppv = 0, npv = 0;
  double lrPlus = NAN, lrMinus = NAN;  // NaN when Sp = 1 or Sn = 0, when Sn = 1 or Sp = 0
  double kappa = NAN, p = NAN;         // p NaN when the agreement is perfect
};

struct DiagnosticResult {
  std::vector<double> values;               // the distinct test values, ascending
  std::vector<double> absent, present;      // cases of each test value without and with the disease
  double totalAbsent = 0, totalPresent = 0, n = 0;
  std::vector<DiagnosticCut> cuts;          // one per test value but the highest
  double area = 0.5;                        // 0.5 with a single test value
};

// test and present in parallel: each case's test value and whether it has the disease.
// One sort of the cases, then one pass over the distinct values.
DiagnosticResult Diagnostic(std::span<const double> test, std::span<const std::uint8_t> present);

}  // namespace stats
