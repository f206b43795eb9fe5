// The summaries of a regression's columns (least, largest, median, mean, standard
// deviation) and the standardized coefficients taken from them.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "stats/CentredSums.h"
#include "stats/DesignCases.h"
#include "stats/Median.h"
#include "stats/Regression.h"

namespace stats {

using centred::UnitOf;
using designCases::CaseValues;
using designCases::MagnitudeOf;

namespace {

// What one pass over a column's values finds before their magnitude is known: the least
// and the largest value in four lanes (as MinMax finds them), and the sum of the values'
// differences from the first value in case order, in the values' own unit.
struct FirstScan {
  double lo = 0, hi = 0;
  double sum = 0;
  bool tiny = false;  // a value other than 0 below 2^-900 in magnitude
};

// The scan of n values, value i read(i).
template <class Read>
[[gnu::always_inline]] inline FirstScan Scan(std::size_t n, Read read) {
  const double v0 = read(0);
  double l[4] = {v0, v0, v0, v0}, h[4] = {v0, v0, v0, v0}, sum = 0;
  unsigned tiny = 0;
  auto take = [&](std::size_t k, double x) __attribute__((always_inline)) {
    l[k] = x < l[k] ? x : l[k];
    h[k] = x < h[k] ? h[k] : x;
    sum += x - v0;
    const double a = std::fabs(x);
    tiny |= (a < 0x1p-900) & (a != 0);
  };
  tiny |= (std::fabs(v0) < 0x1p-900) & (v0 != 0);
  std::size_t i = 1;
  for (; i + 4 <= n; i += 4)
    for (std::size_t k = 0; k < 4; ++k) take(k, read(i + k));
  for (; i < n; ++i) take(0, read(i));
  FirstScan s;
  s.lo = std::min({l[0], l[1], l[2], l[3]});
  s.hi = std::max({h[0], h[1], h[2], h[3]});
  s.sum = sum;
  s.tiny = tiny != 0;
  return s;
}

// Mean and standard deviation (divisor n - 1) by two passes in double about the first
// value (CentredSums.h): enough for figures shown to a few decimals, and several times
// faster than extended sums. The values are read in a unit of their magnitude, so that
// values near the double range keep a finite mean and deviation; the unit is a power of
// two whose inverse is a double, so a product by the inverse is the quotient itself,
// rounded the same. With a scan of the values, the first pass is the scan's sum times the
// inverse: the same to the bit where no value nor sum leaves the range of normal doubles
// for being scaled, as for values of at least 2^-900 (every sum then a multiple of 2^-952)
// in a unit of at most 2^122.
// A bracket, where one is given, takes the values in the second pass.
void MeanSd(std::span<const double> v, double magnitude, double& mean, double& sd, const FirstScan* scan = nullptr,
            medianBuckets::Bracket* bracket = nullptr) {
  const double m = UnitOf(magnitude), inverse = 1 / m;
  MeanAbout first(v.empty() ? 0 : v[0] * inverse);
  if (scan && !scan->tiny && m <= 0x1p122) {
    first = MeanAbout::Of(v[0] * inverse, v.size(), scan->sum * inverse);
  } else {
    for (double x : v) first.Add(x * inverse);
  }
  DeviationSums<2> second(first);
  if (bracket) bracket->Take(v, [&](double x) __attribute__((always_inline)) { second.Add(x * inverse); });
  else for (double x : v) second.Add(x * inverse);
  const Moments s = second.Result();
  mean = s.mean * m;
  sd = v.size() > 1 ? std::sqrt(s.ss / static_cast<double>(v.size() - 1)) * m : NAN;
}

}  // namespace

std::vector<double> BetaWeights(const RegressionDesign& d, const LinearFit& fit, std::span<const double> sds) {
  std::vector<double> out;
  const bool known = sds.size() == d.x.size() + 1;
  double mean = 0, sy = 0, sx = 0;
  std::vector<double> copy;
  if (known) {
    sy = sds[0];
  } else {
    const std::span<const double> y = CaseValues(d, 0, copy);
    MeanSd(y, MagnitudeOf(d, 0), mean, sy);
  }
  const std::size_t first = d.constant ? 1 : 0;
  for (std::size_t j = 0; j < d.x.size(); ++j) {
    if (known) {
      sx = sds[j + 1];
    } else {
      const std::span<const double> x = CaseValues(d, j + 1, copy);
      MeanSd(x, MagnitudeOf(d, j + 1), mean, sx);
    }
    // A y without variation beyond its own rounding has no deviation to standardise by.
    const double b = fit.coef.size() > first + j && !fit.yWithinRounding ? fit.coef[first + j] * sx / sy : NAN;
    out.push_back(std::isfinite(b) ? b : NAN);
  }
  return out;
}


namespace {

// The least and the largest value as std::minmax_element finds them (the first least and
// the last largest), from a scan's four lanes, which compare without a branch on each value.
// Lanes can only part from it on values that compare equal but differ, 0 and -0, so a 0 is
// found again.
void MinMax(std::span<const double> v, const FirstScan& scan, double& lo, double& hi) {
  lo = scan.lo;
  hi = scan.hi;
  if (lo == 0 || hi == 0) {
    const auto [a, b] = std::minmax_element(v.begin(), v.end());
    lo = *a;
    hi = *b;
  }
}

// The median of a column that holds its least value lo and its largest hi alone, bit for
// bit (a 0/1 outcome, a dummy variable), from the count of lo: the figure a selection gives,
// without copying the half of the values about the middle. False where the column holds
// another value; a stretch at a time, so such a column is left after its first stretch.
bool TwoValueMedian(std::span<const double> v, double lo, double hi, double& median) {
  const auto low = std::bit_cast<std::uint64_t>(lo), high = std::bit_cast<std::uint64_t>(hi);
  constexpr std::size_t kStretch = 4096;
  std::size_t atLow = 0;
  for (std::size_t from = 0; from < v.size(); from += kStretch) {
    std::size_t other = 0;
    for (std::size_t i = from; i < std::min(v.size(), from + kStretch); ++i) {
      const auto bits = std::bit_cast<std::uint64_t>(v[i]);
      atLow += bits == low ? 1 : 0;
      other += bits != low && bits != high ? 1 : 0;
    }
    if (other > 0) return false;
  }
  const std::size_t n = v.size();
  auto ranked = [&](std::size_t rank) { return rank < atLow ? lo : hi; };
  const double upper = ranked(n / 2);
  if (n % 2 == 1) {
    median = upper;
  } else {
    const double lower = ranked(n / 2 - 1);
    median = lower + (upper - lower) / 2;
  }
  return true;
}

}  // namespace

namespace {

// The median's bracket, where it takes one, takes the values in the deviation's pass.
ColumnSummary SummarizeScanned(std::span<const double> values, const FirstScan& scan) {
  ColumnSummary s;
  MinMax(values, scan, s.min, s.max);
  const bool twoValues = s.min < s.max && TwoValueMedian(values, s.min, s.max, s.median);
  std::optional<medianBuckets::Bracket> bracket;
  const std::span<const std::span<const double>> parts(&values, 1);
  if (!twoValues && medianBuckets::TakesBracket(values.size(), s.min, s.max)) bracket.emplace(parts, values.size());
  if (bracket && !bracket->Usable()) bracket.reset();
  MeanSd(values, s.Magnitude(), s.mean, s.sd, &scan, bracket ? &*bracket : nullptr);
  // Where the bracket missed the middle, the buckets find it, as MedianInRange would next.
  if (bracket && !bracket->Median(s.median)) s.median = medianBuckets::Counted(parts, values.size(), s.min, s.max);
  else if (!twoValues && !bracket) s.median = MedianInRange(values, s.min, s.max);
  return s;
}

}  // namespace

ColumnSummary SummarizeColumn(std::span<const double> values) {
  if (values.empty()) return {};
  return SummarizeScanned(values, Scan(values.size(), [&](std::size_t i) { return values[i]; }));
}

ColumnSummary SummarizeColumn(const double* column, std::span<const std::int64_t> rows, std::int64_t base,
                              double* copy) {
  if (rows.empty()) return {};
  const FirstScan scan = Scan(rows.size(), [&](std::size_t i) {
    const double x = column[rows[i] - base];
    copy[i] = x;
    return x;
  });
  return SummarizeScanned(std::span<const double>(copy, rows.size()), scan);
}

}  // namespace stats
