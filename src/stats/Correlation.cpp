#include "stats/Correlation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "stats/Distributions.h"
#include "stats/Median.h"

namespace stats {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Mean with one correction pass, so a large common offset costs no digits.
double Mean(std::span<const double> v) {
  if (v.empty()) return kNaN;
  double s = 0;
  for (double a : v) s += a;
  const double m = s / static_cast<double>(v.size());
  double c = 0;
  for (double a : v) c += a - m;
  return m + c / static_cast<double>(v.size());
}

// Sum of squares about the mean.
double SumSquares(std::span<const double> v, double mean) {
  double s = 0;
  for (double a : v) s += (a - mean) * (a - mean);
  return s;
}

}  // namespace

CorrelationTest TestCorrelation(double r, double n) {
  CorrelationTest c;
  c.n = n;
  c.df = n - 2;
  if (!std::isfinite(r)) {
    c.r = c.t = c.p = kNaN;
    return c;
  }
  // A coefficient within rounding of 1 is 1: the t statistic would only be noise.
  if (1 - std::fabs(r) < 1e-14) r = std::copysign(1.0, r);
  c.r = r;
  if (c.df <= 0) {
    c.t = c.p = kNaN;
    c.perfect = std::fabs(r) == 1;
    return c;
  }
  if (std::fabs(r) == 1) {
    c.perfect = true;
    c.t = std::copysign(std::numeric_limits<double>::infinity(), r);
    c.p = 0;
    return c;
  }
  c.t = r * std::sqrt(c.df / (1 - r * r));
  c.p = std::fabs(Distributions::TDIST(c.df, c.t));
  return c;
}

CorrelationTest Pearson(std::span<const double> y, std::span<const double> x) {
  const std::size_t n = std::min(y.size(), x.size());
  y = y.first(n);
  x = x.first(n);
  // Means first (one pass for both), then the sums of centred products.
  double sy = 0, sx = 0;
  for (std::size_t k = 0; k < n; ++k) {
    sy += y[k];
    sx += x[k];
  }
  const double my = sy / static_cast<double>(n), mx = sx / static_cast<double>(n);
  double sxy = 0, sxx = 0, syy = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const double dy = y[k] - my, dx = x[k] - mx;
    sxy += dx * dy;
    sxx += dx * dx;
    syy += dy * dy;
  }
  const double den = std::sqrt(sxx) * std::sqrt(syy);
  const double r = (n >= 2 && den > 0) ? sxy / den : kNaN;
  return TestCorrelation(r, static_cast<double>(n));
}

Ranks AverageRanks(std::span<const double> values) {
  const std::size_t n = values.size();
  // Kept between calls: a large sort then works in memory it already has.
  thread_local std::vector<std::pair<double, std::uint32_t>> order;
  order.resize(n);
  for (std::size_t k = 0; k < n; ++k) order[k] = {values[k], static_cast<std::uint32_t>(k)};
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  Ranks out;
  out.rank.resize(n);
  for (std::size_t start = 0; start < n;) {
    std::size_t end = start + 1;
    while (end < n && order[end].first == order[start].first) ++end;
    // Positions start + 1 .. end share their mean.
    const double rank = (static_cast<double>(start + 1) + static_cast<double>(end)) / 2;
    for (std::size_t k = start; k < end; ++k) out.rank[order[k].second] = rank;
    out.ties += static_cast<double>(end - start - 1);
    start = end;
  }
  return out;
}

SpearmanResult Spearman(std::span<const double> y, std::span<const double> x) {
  SpearmanResult s;
  const std::size_t n = std::min(y.size(), x.size());
  s.n = static_cast<double>(n);
  Ranks ry = AverageRanks(y.first(n));
  Ranks rx = AverageRanks(x.first(n));
  s.tiesY = ry.ties;
  s.tiesX = rx.ties;
  double d2 = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const double d = rx.rank[k] - ry.rank[k];
    d2 += d * d;
  }
  const double nd = s.n;
  const double rho = n >= 2 ? 1 - 6 * d2 / (nd * nd * nd - nd) : kNaN;
  s.plain = TestCorrelation(rho, nd);
  s.corrected = Pearson(ry.rank, rx.rank);
  return s;
}

BiserialResult PointBiserial(std::span<const double> group1, std::span<const double> group2) {
  BiserialResult b;
  b.n1 = static_cast<double>(group1.size());
  b.n2 = static_cast<double>(group2.size());
  b.n = b.n1 + b.n2;
  b.df = b.n - 2;
  std::vector<double> all(group1.begin(), group1.end());
  all.insert(all.end(), group2.begin(), group2.end());
  b.mean1 = Mean(group1);
  b.mean2 = Mean(group2);
  b.meanAll = Mean(all);
  b.ss1 = SumSquares(group1, b.mean1);
  b.ss2 = SumSquares(group2, b.mean2);
  const double sst = SumSquares(all, b.meanAll);
  b.sd1 = b.n1 > 1 ? std::sqrt(b.ss1 / (b.n1 - 1)) : kNaN;
  b.sd2 = b.n2 > 1 ? std::sqrt(b.ss2 / (b.n2 - 1)) : kNaN;
  b.sdAll = b.n > 1 ? std::sqrt(sst / (b.n - 1)) : kNaN;

  std::vector<double> d1(group1.begin(), group1.end()), d2(group2.begin(), group2.end());
  b.medianAll = Median(all);
  b.median1 = Median(d1);
  b.median2 = Median(d2);

  // Brown-Forsythe: one-way F of the absolute deviations from the group medians.
  double sumD1 = 0, sumD2 = 0;
  for (double& v : d1) sumD1 += (v = std::fabs(v - b.median1));
  for (double& v : d2) sumD2 += (v = std::fabs(v - b.median2));
  const double md1 = sumD1 / b.n1, md2 = sumD2 / b.n2;
  const double ssd = SumSquares(d1, md1) + SumSquares(d2, md2);
  const double grand = (sumD1 + sumD2) / b.n;
  const double between = b.n1 * (md1 - grand) * (md1 - grand) + b.n2 * (md2 - grand) * (md2 - grand);
  if (ssd > 0 && b.df > 0) {
    b.f = between / (ssd / b.df);
    b.pF = Distributions::FDIST(1, b.df, b.f);
  } else {
    b.f = b.pF = kNaN;
  }

  // r as the correlation of y with a 0/1 indicator of group 2.
  const double q = b.n2 / b.n, p = 1 - q;
  b.r = (b.sdAll > 0) ? (b.mean2 - b.mean1) / b.sdAll * std::sqrt(b.n * p * q / (b.n - 1)) : kNaN;
  const CorrelationTest t = TestCorrelation(b.r, b.n);
  b.r = t.r;
  b.t = t.t;
  b.p = t.p;
  return b;
}

}  // namespace stats
