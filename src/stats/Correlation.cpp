#include "stats/Correlation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "stats/CentredSums.h"
#include "stats/Distributions.h"
#include "stats/Median.h"

namespace stats {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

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

namespace {

// r from the centred sums; NaN for fewer than two cases or a variable without spread.
double CoefficientOf(const PairMoments& m) {
  const double den = std::sqrt(m.sxx) * std::sqrt(m.syy);
  return (m.weight >= 2 && den > 0) ? m.sxy / den : kNaN;
}

}  // namespace

CorrelationTest Pearson(std::span<const double> y, std::span<const double> x) {
  const std::size_t n = std::min(y.size(), x.size());
  return TestCorrelation(CoefficientOf(CentredPairMoments(y.first(n), x.first(n))), static_cast<double>(n));
}

CorrelationTest PearsonMarked(std::span<const double> y, std::span<const double> x,
                              std::span<const std::uint64_t> marks) {
  // The marked cases as pieces of consecutive cases, read where they lie: a word of 64
  // marked cases (most of them) is one piece.
  auto pieces = [&](auto&& piece) {
    for (std::size_t w = 0; w < marks.size(); ++w) {
      std::uint64_t m = marks[w];
      const std::size_t base = w * 64;
      if (m == ~std::uint64_t{0}) {
        piece(y.data() + base, x.data() + base, 64);
        continue;
      }
      while (m) {
        const int start = std::countr_zero(m);
        const int length = std::countr_one(m >> start);
        piece(y.data() + base + start, x.data() + base + start, static_cast<std::size_t>(length));
        m &= ~(((std::uint64_t{1} << length) - 1) << start);
      }
    }
  };
  std::size_t n = 0, firstCase = 0;
  for (const std::uint64_t m : marks) n += static_cast<std::size_t>(std::popcount(m));
  for (std::size_t w = 0; w < marks.size(); ++w)
    if (marks[w]) {
      firstCase = w * 64 + static_cast<std::size_t>(std::countr_zero(marks[w]));
      break;
    }
  const PairMoments m = CentredPairMomentsOf(n ? y[firstCase] : 0, n ? x[firstCase] : 0, pieces);
  return TestCorrelation(CoefficientOf(m), static_cast<double>(n));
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
  // A constant variable has no ranking to compare (every rank is the mid-rank, which the
  // plain formula would read as 0.5 or so): undefined, as the corrected coefficient is.
  const bool constant = ry.ties == nd - 1 || rx.ties == nd - 1;
  const double rho = n >= 2 && !constant ? 1 - 6 * d2 / (nd * nd * nd - nd) : kNaN;
  s.plain = TestCorrelation(rho, nd);
  s.corrected = Pearson(ry.rank, rx.rank);
  return s;
}

BiserialGroup SummariseGroup(std::span<double> values, double reference) {
  BiserialGroup g;
  std::sort(values.begin(), values.end());
  g.sorted = values;
  g.n = static_cast<double>(values.size());
  g.reference = reference;
  // The sums are taken about the group's own first value: about a reference far from the
  // group (the other group's values) the mean would keep only the reference's digits, and
  // equal values would not deviate from their mean by exactly 0.
  const Moments own = CentredMoments(g.sorted);
  g.mean = own.mean;
  g.ss = own.ss;
  g.centred = (own.reference - reference) + own.centred;
  g.median = MedianSorted(g.sorted);
  // The absolute deviations from the median, summed about the first in the same way.
  MeanAbout absFirst(g.sorted.empty() ? 0 : std::fabs(g.sorted[0] - g.median));
  for (double v : g.sorted) absFirst.Add(std::fabs(v - g.median));
  DeviationSums<2> absSecond(absFirst);
  for (double v : g.sorted) absSecond.Add(std::fabs(v - g.median));
  const Moments a = absSecond.Result();
  g.absDevMean = a.mean;
  g.absDevSS = a.ss;
  return g;
}

namespace {

// The value of rank k (from 0) among the values of two sorted lists together.
double KthOfBoth(std::span<const double> a, std::span<const double> b, std::size_t k) {
  const std::size_t take = k + 1, na = a.size(), nb = b.size();
  std::size_t lo = take > nb ? take - nb : 0, hi = std::min(take, na);
  while (true) {
    const std::size_t i = lo + (hi - lo) / 2, j = take - i;  // i from a, j from b
    if (i < hi && j > 0 && b[j - 1] > a[i]) {
      lo = i + 1;
    } else if (i > lo && j < nb && a[i - 1] > b[j]) {
      hi = i - 1;
    } else {
      if (i == 0) return b[j - 1];
      if (j == 0) return a[i - 1];
      return std::max(a[i - 1], b[j - 1]);
    }
  }
}

}  // namespace

BiserialResult PointBiserial(const BiserialGroup& g1, const BiserialGroup& g2) {
  BiserialResult b;
  b.n1 = g1.n;
  b.n2 = g2.n;
  b.n = b.n1 + b.n2;
  b.df = b.n - 2;
  b.mean1 = g1.mean;
  b.mean2 = g2.mean;
  // The means' difference from their parts about the shared reference keeps its digits
  // where the means share many leading ones.
  const double diff = g2.centred - g1.centred;
  b.meanAll = g1.reference + (b.n1 * g1.centred + b.n2 * g2.centred) / b.n;
  b.ss1 = g1.ss;
  b.ss2 = g2.ss;
  // Total sum of squares from the groups' own: within plus between.
  const double sst = g1.ss + g2.ss + b.n1 * b.n2 / b.n * diff * diff;
  b.sd1 = b.n1 > 1 ? std::sqrt(b.ss1 / (b.n1 - 1)) : kNaN;
  b.sd2 = b.n2 > 1 ? std::sqrt(b.ss2 / (b.n2 - 1)) : kNaN;
  b.sdAll = b.n > 1 ? std::sqrt(sst / (b.n - 1)) : kNaN;
  b.median1 = g1.median;
  b.median2 = g2.median;
  const auto total = g1.sorted.size() + g2.sorted.size();
  const double upper = KthOfBoth(g1.sorted, g2.sorted, total / 2);
  if (total % 2 == 1) {
    b.medianAll = upper;
  } else {
    const double lower = KthOfBoth(g1.sorted, g2.sorted, total / 2 - 1);
    b.medianAll = lower + (upper - lower) / 2;
  }

  // Brown-Forsythe: one-way F of the absolute deviations from the group medians.
  const double md1 = g1.absDevMean, md2 = g2.absDevMean;
  const double ssd = g1.absDevSS + g2.absDevSS;
  const double grand = (b.n1 * md1 + b.n2 * md2) / b.n;
  const double between = b.n1 * (md1 - grand) * (md1 - grand) + b.n2 * (md2 - grand) * (md2 - grand);
  if (ssd > 0 && b.df > 0) {
    b.f = between / (ssd / b.df);
    b.pF = Distributions::FDIST(1, b.df, b.f);
  } else {
    b.f = b.pF = kNaN;
  }

  // r as the correlation of y with a 0/1 indicator of group 2.
  const double q = b.n2 / b.n, p = 1 - q;
  b.r = (b.sdAll > 0 && std::isfinite(b.sdAll)) ? diff / b.sdAll * std::sqrt(b.n * p * q / (b.n - 1)) : kNaN;
  const CorrelationTest t = TestCorrelation(b.r, b.n);
  b.r = t.r;
  b.t = t.t;
  b.p = t.p;
  return b;
}

BiserialResult PointBiserial(std::span<const double> group1, std::span<const double> group2) {
  std::vector<double> a(group1.begin(), group1.end()), b(group2.begin(), group2.end());
  const double reference = group1.empty() ? 0 : group1[0];
  return PointBiserial(SummariseGroup(a, reference), SummariseGroup(b, reference));
}

}  // namespace stats
