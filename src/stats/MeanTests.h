#pragma once
// Comparisons of means: the group table of a grouping variable (counts, means, sums of
// squares and Levene's statistic), Student's and Welch's two-sample t tests with the
// F test of equal variances, the one-way analysis of variance, Bonferroni comparisons
// of every pair of groups and the paired t test.
//
// Sums keep their digits: they are taken about a reference value (CentredSums.h), each
// group's about its own first value, so data with many constant leading digits lose
// nothing to cancellation and a group of equal values has a sum of squares of exactly 0.
// A statistic that cannot be computed is NaN; reports show it as "NA".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "stats/Categories.h"
#include "stats/CellValue.h"
#include "stats/CentredSums.h"

namespace stats {

// One category of the grouping variable.
struct GroupRow {
  std::string text;   // the category as shown: plain number text, or the first text met
  double value = NAN; // its number; NaN for a text category
  std::size_t n = 0;
  double mean = NAN;
  double centred = NAN;  // mean - the table's reference value, with all its digits
  double ss = NAN;       // sum of squared deviations from the mean (NaN beyond the double range)
  // A power of two at or above the table's range, and the sums in it: ss / unit^2 holds
  // for values from 1e-300 to 1e300, and the tests are taken from it.
  double unit = 1;
  double unitSs = NAN;
  double absDevMean = NAN;  // mean of |y - mean| / unit (Levene)
  double absDevSS = NAN;    // sum of squared deviations of |y - mean| / unit from their mean
  // The sum of y - the table's reference in units of the values' decimals or binary places
  // (stats/CentredSums.h, DecimalPlaces), in 128 bits, where every value of the table is a
  // whole number of them and the sum is asked for: where whole numbers' sums are exact in
  // the doubles anyway, where two means lie within rounding of each other, or where the
  // doubles' sums may round a mean (MeanMayRound), which is then taken from it. Unknown
  // otherwise. Equal means of whole numbers and of decimals are told apart from rounding by it.
  UnitSum wholeSum;
  // The group's squares in the units of the values' reading (UnitSquares), where its
  // variance lies within rounding of another group's: two variances are then ordered, and
  // told equal, in integers. Unknown otherwise.
  UnitSquares squares;
};

struct GroupTable {
  bool numeric = false;          // the categories are numbers
  std::vector<GroupRow> groups;  // in the program's one order of values
  std::size_t cases = 0;         // N, the cases in every group
  double reference = 0;          // the first kept value: each group's centred mean is its mean less this
  double leveneW = NAN;          // Levene's F on absolute deviations from the group means
};

// groups and values run in parallel, one entry per case: one pass groups the cases (2
// and 2.0 one group in a numeric variable, texts with letter case ignored), further
// passes over the collected values give the sums. A case with a blank group or a value
// that is NaN is left out. Levene's W is ((N - k) B) / ((k - 1) T) with B the between
// and T the within sum of squares of the absolute deviations; NaN for one group or T = 0.
// Without levene, the absolute deviations and W are not computed (they stay NaN).
GroupTable CollectGroups(std::span<const CellValue> groups, std::span<const double> values,
                         ValueKind kind = ValueKind::Auto, bool levene = true);
GroupTable CollectGroups(const CaseCells& groups, std::span<const double> values, ValueKind kind = ValueKind::Auto,
                         bool levene = true);
// The same of groups already found: the numeric categories of a pass that met whole-number
// codes (RankCodes, stats/Categories.h), one category a case in parallel to values.
GroupTable CollectGroups(const Categorized& numbers, std::span<const double> values, bool levene = true);

// The group table of cases whose groups are the slots of a direct index over whole-number
// codes (of at most kSkipCase slots), read where they lie: case i's value is y[i] and its
// slot slotOf[i], kSkipCase for a case left out. The categories are the slots that hold a
// case, ascending.
inline constexpr std::uint8_t kSkipCase = 0xFF;
GroupTable CollectGroups(const Codes::Index& index, const double* y, std::span<const std::uint8_t> slotOf,
                         bool levene = true);

// The index of the group that a typed value names (the same value as the category), or
// -1 when none does.
int FindGroup(const GroupTable& table, std::string_view typed, char decimalSep = '.');

// The F test of the equality of two variances: F is the larger sample variance (divisor
// n - 1) over the smaller, df1 and df2 the degrees of freedom of the numerator and the
// denominator (on a tie the second group is on top; a t test of two groups decides the tie
// on the groups' squares, GroupRow::squares), and p the upper tail P(F >= f), not
// doubled. Divisor n - 1 rather than n: only the ratio of unbiased variances follows the
// F distribution. F and p are NaN when a variance is 0 or not a number.
struct VarianceRatio {
  double f = NAN, df1 = NAN, df2 = NAN, p = NAN;
};
VarianceRatio VarianceRatioTest(double var1, double n1, double var2, double n2);
// The same where the order of the variances is decided by the caller, exactly: order 1 where
// the first is the larger, -1 where the second is, 0 where they are equal (F 1, the second
// group's df first).
VarianceRatio VarianceRatioTest(double var1, double n1, double var2, double n2, int order);

// Student's (pooled) and Welch's t tests of two groups, and the F test of their variances.
struct TwoSampleT {
  double n1 = 0, n2 = 0, mean1 = NAN, mean2 = NAN, sd1 = NAN, sd2 = NAN;
  double f = NAN, fdf1 = NAN, fdf2 = NAN, pF = NAN;  // VarianceRatioTest of the two groups
  double t = NAN, df = NAN, p = NAN;                 // pooled variance
  double tw = NAN, dfw = NAN, pw = NAN;              // separate variances; pw NaN when dfw < 5
};
// Both groups need n >= 2 and ss > 0 (the caller checks). Welch's df is his 1947 formula
// (a1 + a2)^2 / (a1^2 / (n1 + 1) + a2^2 / (n2 + 1)) - 2, a = s^2 / n.
TwoSampleT IndependentT(const GroupRow& g1, const GroupRow& g2);

struct OneWayAnova {
  double k = 0, n = 0;
  double ssb = NAN, ssw = NAN, sst = NAN, dfb = NAN, dfw = NAN, dft = NAN;
  double msb = NAN, msw = NAN, f = NAN, p = NAN, eta = NAN, etaSq = NAN;
  double unitSsw = NAN;  // ssw in the unit of the groups' sums (GroupRow::unit), which F is taken from
  double leveneW = NAN, leveneP = NAN;
};
// SSB = sum of n_g (mean_g - grand mean)^2 on the centred means; exactly 0 (F 0, p 1)
// where the groups' exact sums (GroupRow::wholeSum) say every mean is the same.
OneWayAnova Anova(const GroupTable& table);

// Group i against group j by the variance pooled from the two groups, the two-tailed p
// times the number of distinct pairs, capped at 1; NaN when the SE is 0 and the means equal.
struct PairComparison {
  std::size_t i = 0, j = 0;
  double diff = NAN, se = NAN, p = NAN;
};
// Every ordered pair (i, j), i != j, in the order i outer, j inner.
std::vector<PairComparison> Bonferroni(const GroupTable& table);

// Paired t test of a - b over complete pairs.
struct PairedColumn {
  double mean = NAN, ss = NAN, sd = NAN, se = NAN, min = NAN, max = NAN, median = NAN;
};
struct PairedT {
  std::size_t n = 0;
  PairedColumn a, b, d;  // d = a - b
  double df = NAN, t = NAN, p = NAN;  // t and p NaN when every difference is the same
  double tCritical = NAN;             // two-tailed 95% value on df
};
// Working memory of Paired (the medians' selection); a caller that runs it often keeps
// one, so a run over many cases writes into memory it already has.
struct PairedWork {
  std::vector<double> scratch;
  std::vector<std::int64_t> units;  // of the values' reading, where it is taken
};
// a and b in parallel, complete pairs only. withOrder: also the minimum, maximum and median
// of each column (found by selection, not a sort). t975: the 95% t quantile.
PairedT Paired(std::span<const double> a, std::span<const double> b, bool withOrder,
               const std::function<double(double)>& t975 = {}, PairedWork* work = nullptr);
// The same of the pairs (a[i], b[i]) of the cases i marked, read where they lie, in case
// order: bit i % 64 of marks[i / 64] is set.
PairedT Paired(const double* a, const double* b, std::span<const std::uint64_t> marks, bool withOrder,
               const std::function<double(double)>& t975 = {}, PairedWork* work = nullptr);

}  // namespace stats
