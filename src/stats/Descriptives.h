#pragma once
// Descriptive statistics of one numeric variable, optionally with frequency
// weights, and what is built from them: group summaries and z-scores.
//
// NaN marks a statistic that cannot be computed (too few observations, a zero
// spread); reports show it as "NA".
//
// The sums are taken about the first kept value (CentredSums.h): a large common part
// costs no digits, and values whose minimum equals their maximum have a spread of
// exactly 0 (skewness and kurtosis NaN), weighted or not.
#include <cmath>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "stats/CellValue.h"

namespace stats {

// Two-tailed 95% critical value of Student's t (the 0.975 quantile) for real df.
using TQuantile = std::function<double(double df)>;

struct Descriptives {
  std::size_t cases = 0;    // values kept
  std::size_t leftOut = 0;  // values not kept: NaN value, weight 0, negative or missing
  double n = 0;             // observations: cases, or the sum of the weights
  double sum = 0;           // sum of w x
  double sumSq = 0;         // sum of w x^2
  double mean = NAN;
  double reference = NAN;   // the value the sums were taken about (the first kept)
  double centred = NAN;     // mean - reference, with all its digits
  double sumSqDev = NAN;    // sum of w (x - mean)^2
  double min = NAN, max = NAN, range = NAN;
  double rootMeanSq = NAN;  // sqrt(sum of w x^2 / n)
  double median = NAN;      // of the kept values, weights not applied
  double popVar = NAN, popStd = NAN;  // divisor n
  double samVar = NAN, samStd = NAN;  // divisor n - 1
  double stdError = NAN;    // samStd / sqrt(n)
  double cvPercent = NAN;   // 100 samStd / mean; 0 when the mean or samStd is 0
  double skewness = NAN;    // n / ((n-1)(n-2)) sum w z^3, z = (x - mean) / samStd; 0 where the
                            // third moment is within what the values' rounding to binary makes
  double kurtosis = NAN;    // n(n+1) / ((n-1)(n-2)(n-3)) sum w z^4 - 3 (n-1)^2 / ((n-2)(n-3))
  double df = NAN;          // n - 1, real in a weighted run
  double tValue = NAN;      // mean / stdError against 0; +-infinity when stdError is 0 and
                            // the mean is not (its p-value is then 0)
  double tCritical = NAN;   // the supplied quantile at df
  double ciHalfWidth = NAN; // tCritical x stdError
  double tProb = NAN;       // two-tailed p of tValue on df: filled by the caller
};

// values: the variable's values of the selected cases (NaN = not a number, left out).
// weights: empty, or one per value. t975: the t quantile for the confidence interval;
// without it tCritical and ciHalfWidth stay NaN.
Descriptives Describe(std::span<const double> values, std::span<const double> weights = {},
                      const TQuantile& t975 = {});
// The same of values that a pass kept as it gathered them: every value finite and every
// weight usable, so none is tested again.
Descriptives DescribeKept(std::span<const double> values, std::span<const double> weights = {},
                          const TQuantile& t975 = {});

// The descriptives of several parts of values that a pass kept (as DescribeKept gives
// each), part k values[start[k]] to values[start[k + 1] - 1] and its weights alike (or
// none), and of all of them: `all` and `allWeights` hold the same values and weights as
// the parts, in the order their sums are to be taken in (the parts' own order, or case
// order). Each figure is the one DescribeKept gives the part or all; the medians are found
// together (MediansOfParts), each value read twice for all of them.
struct KeptParts {
  std::vector<Descriptives> parts;
  Descriptives all;
};
KeptParts DescribeKeptParts(std::span<const double> values, std::span<const double> weights,
                            std::span<const std::size_t> start, std::span<const double> all,
                            std::span<const double> allWeights, const TQuantile& t975 = {});

// Summary per category of a grouping variable, and over all categories.
struct GroupSummary {
  std::string text;  // the category as shown (plain number text, or first text met)
  double value;      // its number; NaN for a text category
  Descriptives stats;
};
struct GroupSummaries {
  bool numeric = false;              // the grouping variable is numeric
  std::vector<GroupSummary> groups;  // ascending category order (ValueOrder.h)
  Descriptives all;                  // every case that has a category
};
// groups, values and weights (empty or one per case) run in parallel. A case whose
// grouping value is blank (or not numeric in a numeric grouping variable) is left
// out of every group and of the total. A category whose cases have no usable
// value keeps cases == 0.
GroupSummaries DescribeByGroup(std::span<const CellValue> groups, std::span<const double> values,
                               std::span<const double> weights = {}, ValueKind groupKind = ValueKind::Auto,
                               const TQuantile& t975 = {});

// (x - mean) / sd per value; NaN where the value is NaN or sd is not a positive number.
std::vector<double> ZScores(std::span<const double> values, double mean, double sd);

}  // namespace stats
