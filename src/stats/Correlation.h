#pragma once
// Correlation statistics as plain functions: Pearson's r of paired values, Spearman's
// rho from average ranks (plain and corrected for ties), and the point-biserial
// correlation of two groups with the Brown-Forsythe test of equal variance.
//
// A value that cannot be computed (a constant variable, no degrees of freedom) is NaN;
// the reports show it as "NA". A coefficient that rounding carries past 1 in magnitude
// is taken as 1 with its sign.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "stats/Median.h"

namespace stats {

// r with its t test (df = n - 2). For a perfect correlation (|r| = 1) t is infinite and
// p is not computed (NaN, perfect set); a constant variable, or one whose variation is no
// more than its values' own rounding, gives r, t and p NaN.
struct CorrelationTest {
  double n = 0;
  double r = 0;
  double t = 0;
  double df = 0;
  double p = 0;  // two-tailed
  bool perfect = false;
};

// The t test of a coefficient over n cases: r outside [-1, 1] by rounding is clamped.
// lack is 1 - r^2 where it is known better than r itself holds it (from residuals, when r
// rounds to 1 while the data are no exact line); 0 is a perfect correlation.
CorrelationTest TestCorrelation(double r, double n);
CorrelationTest TestCorrelation(double r, double n, double lack);

// Pearson's r from centred sums (means first, then the deviations), so values that share
// a large offset keep their digits. y and x have the same length.
CorrelationTest Pearson(std::span<const double> y, std::span<const double> x);

// The same r over the cases k whose mark is set (bit k % 64 of marks[k / 64]), read where
// they lie: the sums run over those cases in their order, as Pearson's over them gathered
// would, so the figures are the same to the last bit. y and x hold every marked case.
CorrelationTest PearsonMarked(std::span<const double> y, std::span<const double> x,
                              std::span<const std::uint64_t> marks);

// Average ranks (1-based) of the values in their own order, ties sharing the mean of
// their positions, from one sort; ties counts every value equal to the one before it in
// sorted order (k equal values add k - 1).
struct Ranks {
  std::vector<double> rank;
  double ties = 0;
};
Ranks AverageRanks(std::span<const double> values);

// Spearman's rho of paired values: plain = 1 - 6 sum d^2 / (n^3 - n); corrected = the
// Pearson correlation of the ranks. Each with its t test (p from the t approximation);
// both are NaN when either variable is constant.
struct SpearmanResult {
  double n = 0;
  double tiesY = 0, tiesX = 0;
  CorrelationTest plain, corrected;
  // The coefficient the grid and the matrix show: corrected when either variable has
  // more than 2 ties, else plain.
  const CorrelationTest& Chosen() const { return (tiesY > 2 || tiesX > 2) ? corrected : plain; }
};
SpearmanResult Spearman(std::span<const double> y, std::span<const double> x);

// What the point-biserial correlation needs of one group, computed once per group, so a run
// over every pair of many groups takes only the median of both groups from their values.
struct BiserialGroup {
  std::span<const double> values;  // in the order given
  double n = 0, mean = 0;
  double min = 0, max = 0;
  double reference = 0;  // subtracted from every value before summing
  double centred = 0;    // mean - reference, with all its digits
  double ss = 0;  // sum of squares about the mean; 0: no variance (NaN beyond the double range)
  double unit = 1, unitSs = 0;  // a power of two near the group's spread, and ss / unit^2
  double median = 0;
  double medianLow = 0, medianHigh = 0;  // the middle values (the same one of an odd count)
  double absDevMean = 0, absDevSS = 0;  // |value - median|: their mean, and their squares about it / unit^2
  int places = -1;  // of the values' reading where the group was taken in its texts' units (ReadGroupsAlike)
};
// Summarises the values, each median found by a selection that leaves them in place; the
// summary refers to them, so they must outlive it. Sums are taken about the reference value, so data with many constant leading
// digits keep the digits of their means' difference; groups compared with each other share
// one reference.
BiserialGroup SummariseGroup(std::span<double> values, double reference);
// Takes the summaries of the groups of one analysis (about one reference) in one reading:
// where the values' texts may lie far enough from their doubles to show beside a group's
// spread or the means' differences, and every value of every group is the double of a text
// of a few decimals or a whole number of binary places, each group's mean, sum of squares,
// median and absolute deviations from it are taken from those units (stats/SampleReading.h),
// so that no figure of a comparison is of the doubles beside another of the texts.
void ReadGroupsAlike(std::span<BiserialGroup> groups);

// Point-biserial correlation of y with the split into group 1 and group 2 (r > 0 when
// group 2 has the higher mean), and the Brown-Forsythe test: a one-way F of the absolute
// deviations from each group's median, df (1, N - 2).
struct BiserialResult {
  double n1 = 0, n2 = 0, n = 0;
  double mean1 = 0, mean2 = 0, meanAll = 0;
  double median1 = 0, median2 = 0, medianAll = 0;
  double sd1 = 0, sd2 = 0, sdAll = 0;
  double ss1 = 0, ss2 = 0;  // sums of squares about each group mean; 0: no variance
  double r = 0, t = 0, df = 0, p = 0;
  double f = 0, pF = 0;  // NaN when every deviation equals its group's mean deviation
};
// Needs at least one value in each group, and summaries about the same reference.
BiserialResult PointBiserial(const BiserialGroup& group1, const BiserialGroup& group2);
// The same with the middle values of both groups' values taken together given (as
// PairMedians finds them over many pairs).
BiserialResult PointBiserial(const BiserialGroup& group1, const BiserialGroup& group2, const Middles& middlesAll);
// The groups summarised about the first value of group 1.
BiserialResult PointBiserial(std::span<const double> group1, std::span<const double> group2);

}  // namespace stats
