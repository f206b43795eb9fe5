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
#include "stats/Regression.h"
#include "stats/SampleReading.h"

namespace stats {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

CorrelationTest TestCorrelation(double r, double n) { return TestCorrelation(r, n, 1 - r * r); }

CorrelationTest TestCorrelation(double r, double n, double lack) {
  CorrelationTest c;
  c.n = n;
  c.df = n - 2;
  if (!std::isfinite(r)) {
    c.r = c.t = c.p = kNaN;
    return c;
  }
  // A coefficient that rounding carried past 1 in magnitude is 1; it is perfect only when
  // nothing is left of 1 - r^2 (r itself may round to 1 where 1 - r^2 does not).
  if (std::fabs(r) > 1 || !(lack > 0)) r = std::copysign(1.0, r);
  if (!(lack > 0)) lack = 0;
  c.r = r;
  if (c.df <= 0) {
    c.t = c.p = kNaN;
    c.perfect = lack == 0;
    return c;
  }
  if (lack == 0) {
    c.perfect = true;
    c.t = std::copysign(std::numeric_limits<double>::infinity(), r);
    c.p = 0;
    return c;
  }
  c.t = r * std::sqrt(c.df / lack);
  c.p = std::fabs(Distributions::TDIST(c.df, c.t));
  return c;
}

namespace {

// r from the centred sums, and 1 - r^2, judged as an exact fit is (Regression.cpp,
// ExactFit) in both directions, so that r(y, x) = r(x, y): each value carries only its own
// rounding (OwnRounding). r is 1 only where the residuals of the line of y on x, and those
// of x on y, lie within what those roundings and the computation on the deviations can make
// and the explained sum of squares stands well above it; it is undefined where either
// variable has no variation beyond its own rounding, as for a constant one; an exact 0 of
// whole numbers or of decimals is 0. NaN for fewer than two cases or a variable without
// spread.
struct Coefficient {
  double r = kNaN, lack = kNaN;
};

// Whether the cross-products vanish exactly for values that are whole numbers of units
// (whole numbers, or values of a few decimals on the scale of each variable's decimals):
// n Sxy - Sx Sy of their units about the first case's, in integers. False where any value
// is no such number or lies 2^31 units or more from the first case's (where the integer
// sums could overflow).
template <class Pieces>
bool ExactlyUncorrelated(Pieces&& pieces) {
  DecimalPlaces placesY, placesX;
  pieces([&](const double* y, const double* x, std::size_t count) {
    for (std::size_t i = 0; i < count && placesY.Places() >= 0 && placesX.Places() >= 0; ++i) {
      placesY.Take(y[i]);
      placesX.Take(x[i]);
    }
  });
  const int ky = placesY.Places(), kx = placesX.Places();
  if (ky < 0 || kx < 0) return false;
  bool whole = true, started = false;
  double refY = 0, refX = 0;
  WholeProduct n = 0, sy = 0, sx = 0, sxy = 0;
  pieces([&](const double* y, const double* x, std::size_t count) {
    for (std::size_t i = 0; i < count && whole; ++i) {
      const double uy = UnitsOf(y[i], ky), ux = UnitsOf(x[i], kx);
      if (!started) refY = uy, refX = ux, started = true;
      const double dy = uy - refY, dx = ux - refX;
      whole = std::fabs(dy) < 0x1p31 && std::fabs(dx) < 0x1p31;
      const auto iy = static_cast<std::int64_t>(whole ? dy : 0), ix = static_cast<std::int64_t>(whole ? dx : 0);
      ++n;
      sy += iy;
      sx += ix;
      sxy += static_cast<WholeProduct>(iy) * ix;
    }
  });
  return whole && n < (WholeProduct{1} << 32) && n * sxy == sx * sy;
}

// Whether y or x has no variation beyond its own rounding: some one value lies within
// every value's rounding (RoundingMeet), as texts of more digits than a double holds may.
template <class Pieces>
bool EitherWithinOwnRounding(Pieces&& pieces) {
  RoundingMeet y, x;
  pieces([&](const double* ys, const double* xs, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      y.Take(ys[i]);
      x.Take(xs[i]);
    }
  });
  return y.Meets() || x.Meets();
}

template <class Pieces>
Coefficient CoefficientOf(const PairMoments& m, Pieces&& pieces) {
  const double den = std::sqrt(m.sxx) * std::sqrt(m.syy);
  if (!(m.weight >= 2 && den > 0)) return {};
  const double r = m.sxy / den;
  Coefficient c{r, 1 - r * r};
  if (!std::isfinite(r)) return c;
  constexpr double eps = std::numeric_limits<double>::epsilon();
  // The slopes of y on x and of x on y; the sums of squares of y and its residuals are in
  // the unit of y, those of x in the unit of x (PairMoments).
  const double uy = m.unitY, ux = m.unitX, n = m.weight;
  const double b = m.sxy / m.sxx * (uy / ux), bx = m.sxy / m.syy * (ux / uy);
  // No deviation passes the root of its sum of squares, which bounds the largest values
  // and so the largest case of each bound; beyond it (and the rounding of 1 - r^2 itself)
  // r is as computed. No variable without variation beyond its rounding has a sum of
  // squares above n (eps m)^2, m its largest magnitude.
  const double devY = std::sqrt(m.syy) * uy, devX = std::sqrt(m.sxx) * ux;
  const double mostY = std::fabs(m.meanY) + devY, mostX = std::fabs(m.meanX) + devX;
  auto largest = [&](double mostA, double devA, double mostB, double devB, double slope, double unit) {
    const double e = eps * (0.5 * (mostA + std::fabs(slope) * mostB) + 2 * (devA + std::fabs(slope) * devB)) / unit;
    return n * e * e;
  };
  const bool maybeExact = c.lack * m.syy <= largest(mostY, devY, mostX, devX, b, uy) + 16 * eps * m.syy &&
                          c.lack * m.sxx <= largest(mostX, devX, mostY, devY, bx, ux) + 16 * eps * m.sxx;
  auto flat = [&](double most, double unit, double ss) { return ss <= n * (eps * most / unit) * (eps * most / unit); };
  if ((flat(mostY, uy, m.syy) || flat(mostX, ux, m.sxx)) && EitherWithinOwnRounding(pieces)) return {};
  // An r at the rounding of its sums may be an exact 0 of whole numbers or of decimals,
  // which shows as 0.
  if (std::fabs(r) <= 16 * m.weight * eps && ExactlyUncorrelated(pieces)) return {0, 1};
  if (!maybeExact) return c;
  // The residuals about their own mean: the means of the variables are rounded (to a
  // half near 4e15), which moves every residual by the same amount. Residuals of exactly
  // 0 (a variable against itself) are an exact fit at once.
  double sumY = 0, sumX = 0, squares = 0;
  pieces([&](const double* y, const double* x, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const double dy = y[i] - m.meanY, dx = x[i] - m.meanX, ey = (dy - b * dx) / uy, ex = (dx - bx * dy) / ux;
      sumY += ey;
      sumX += ex;
      squares += ey * ey + ex * ex;
    }
  });
  if (squares == 0) return {std::copysign(1.0, r), 0};
  const double shiftY = sumY / n, shiftX = sumX / n;
  double rssY = 0, rssX = 0, boundY = 0, boundX = 0;
  pieces([&](const double* y, const double* x, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const double dy = y[i] - m.meanY, dx = x[i] - m.meanX, ry = OwnRounding(y[i]), rx = OwnRounding(x[i]);
      const double ey = (dy - b * dx) / uy - shiftY, ex = (dx - bx * dy) / ux - shiftX;
      rssY += ey * ey;
      rssX += ex * ex;
      const double cy = (ry + std::fabs(b) * rx + 2 * eps * (std::fabs(dy) + std::fabs(b * dx))) / uy;
      const double cx = (rx + std::fabs(bx) * ry + 2 * eps * (std::fabs(dx) + std::fabs(bx * dy))) / ux;
      boundY += cy * cy;
      boundX += cx * cx;
    }
  });
  auto exact = [](double rss, double ss, double bound) { return rss <= bound && ss - rss > kExactFitAbove * bound; };
  if (exact(rssY, m.syy, boundY) && exact(rssX, m.sxx, boundX)) return {std::copysign(1.0, r), 0};
  c.lack = std::min(1.0, (rssY / m.syy + rssX / m.sxx) / 2);
  return c;
}

}  // namespace

CorrelationTest Pearson(std::span<const double> y, std::span<const double> x) {
  const std::size_t n = std::min(y.size(), x.size());
  auto pieces = [&](auto&& piece) { piece(y.data(), x.data(), n); };
  const PairMoments m = CentredPairMomentsOf(n ? y[0] : 0, n ? x[0] : 0, pieces);
  const Coefficient c = CoefficientOf(m, pieces);
  return TestCorrelation(c.r, static_cast<double>(n), c.lack);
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
  const Coefficient c = CoefficientOf(m, pieces);
  return TestCorrelation(c.r, static_cast<double>(n), c.lack);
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
  g.values = values;
  g.n = static_cast<double>(values.size());
  g.reference = reference;
  // The sums are taken about the group's own first value: about a reference far from the
  // group (the other group's values) the mean would keep only the reference's digits, and
  // equal values would not deviate from their mean by exactly 0.
  // In the unit of the group's spread, so that values from 1e-300 to 1e300 keep it.
  const Moments own = CentredMoments(g.values, {}, true);
  g.min = own.min;
  g.max = own.max;
  g.mean = own.mean;
  g.unit = own.unit;
  g.unitSs = own.ss;
  g.ss = centred::InSquaredUnits(own.ss, own.unit);
  g.centred = (own.reference - reference) + own.centred;
  // Where the doubles' sums may round the mean, it is taken from the values' units, as
  // every other procedure takes it.
  if (MeanMayRound(values.size(), std::max(std::fabs(g.min), std::fabs(g.max)))) {
    const UnitMean exact = UnitMeanOf(
        [&](const auto& f) {
          for (const double v : g.values) f(v);
        },
        values.size(), reference);
    if (!std::isnan(exact.mean)) g.mean = exact.mean, g.centred = exact.centred;
  }
  const Middles middles = MiddlesInRange(g.values, g.min, g.max);
  g.median = middles.Median();
  g.medianLow = middles.low;
  g.medianHigh = middles.high;
  // The absolute deviations from the median, summed about the first in the same way. Each
  // is taken from the middle values, |y - (a + b) / 2| as |(y - a) - (b - a) / 2|, not from
  // the median rounded to a double (...979.5 near 2^53 is no double): for values near each
  // other both parts and their difference are exact.
  const double low = middles.low, half = middles.two ? (middles.high - middles.low) / 2 : 0;
  auto deviation = [low, half](double v) { return std::fabs((v - low) - half); };
  MeanAbout absFirst(values.empty() ? 0 : deviation(g.values[0]));
  for (double v : g.values) absFirst.Add(deviation(v));
  DeviationSums<2> absSecond(absFirst, g.unit);
  for (double v : g.values) absSecond.Add(deviation(v));
  const Moments a = absSecond.Result();
  g.absDevMean = a.mean;
  g.absDevSS = a.ss;
  return g;
}

namespace {

// The decimals at which every value of both groups is a whole number of units
// (DecimalPlaces), -1 where none.
int SharedPlaces(const BiserialGroup& g1, const BiserialGroup& g2) {
  DecimalPlaces places;
  for (const BiserialGroup* g : {&g1, &g2})
    for (const double v : g->values) {
      places.Take(v);
      if (places.Places() < 0) return -1;
    }
  return places.Places();
}

// The sum of the units of the places of a group's values less its reference's, in 128 bits
// (exact); unknown where places is -1.
UnitSum WholeSum(const BiserialGroup& g, int places) {
  UnitSum sum;
  if (places < 0 || std::isnan(UnitsOf(g.reference, places))) return sum;
  const auto ref = static_cast<std::int64_t>(UnitsOf(g.reference, places));
  for (const double v : g.values) sum.units += static_cast<std::int64_t>(UnitsOf(v, places)) - ref;
  sum.known = true;
  return sum;
}

// Whether the two groups' mean absolute deviations from their medians are equal, judged on
// the values' whole numbers of units at places (SharedPlaces), where the rounding of the
// doubles of decimals cannot tell: a deviation in units is |2u - (a + b)| / 2, a and b the
// middle values' units, so the means are equal where the sums of |2u - (a + b)| stand as
// the groups' counts, in integers. False where places is -1 or a value is no such number.
bool EqualMedianDeviations(const BiserialGroup& g1, const BiserialGroup& g2, int places) {
  if (places < 0) return false;
  WholeProduct sums[2] = {0, 0};
  const BiserialGroup* groups[2] = {&g1, &g2};
  for (int k = 0; k < 2; ++k) {
    const BiserialGroup& g = *groups[k];
    const double a = UnitsOf(g.medianLow, places), b = UnitsOf(g.medianHigh, places);
    if (std::isnan(a) || std::isnan(b)) return false;
    const WholeProduct middle = static_cast<WholeProduct>(a) + static_cast<WholeProduct>(b);
    for (const double v : g.values) {
      const double u = UnitsOf(v, places);
      if (std::isnan(u)) return false;
      const WholeProduct d = 2 * static_cast<WholeProduct>(u) - middle;
      sums[k] += d < 0 ? -d : d;
    }
  }
  return sums[0] * static_cast<WholeProduct>(g2.n) == sums[1] * static_cast<WholeProduct>(g1.n);
}

}  // namespace

void ReadGroupsAlike(std::span<BiserialGroup> groups) {
  if (groups.empty()) return;
  double level = 0, least = INFINITY, low = INFINITY, high = -INFINITY;
  for (const BiserialGroup& g : groups) {
    if (g.values.empty()) return;
    level = std::max({level, std::fabs(g.min), std::fabs(g.max)});
    if (g.unitSs > 0) least = std::min(least, std::sqrt(g.unitSs / g.n) * g.unit);
    low = std::min(low, g.centred);
    high = std::max(high, g.centred);
  }
  std::size_t count = 0;
  for (const BiserialGroup& g : groups) count += g.values.size();
  if (!ReadingMayShow(level, least, count) && !(groups.size() > 1 && ReadingMayShow(level, high - low, count))) return;
  const double reference = groups[0].reference;
  const int k = ReadingPlacesOf([&](const auto& f) {
    f(reference);
    for (const BiserialGroup& g : groups)
      for (const double v : g.values) f(v);
  });
  if (k < 0) return;
  const auto units = [k](double v) { return static_cast<std::int64_t>(UnitsOf(v, k)); };
  std::vector<ReadingMoments> read;
  read.reserve(groups.size());
  for (const BiserialGroup& g : groups) {
    read.push_back(UnitMomentsOf([&](const auto& f) { for (const double v : g.values) f(units(v), 1.0); }, k));
    if (!read.back().read) return;
  }
  const WholeProduct scale = UnitsOfScale(k);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    BiserialGroup& g = groups[i];
    const ReadingMoments& m = read[i];
    const auto n = static_cast<WholeProduct>(g.values.size());
    g.places = k;
    g.mean = m.mean;
    g.centred = NearestQuotient(m.sum.units + static_cast<WholeProduct>(units(g.values[0]) - units(reference)) * n, n * scale);
    g.unitSs = m.ss * (m.unit / g.unit) * (m.unit / g.unit);
    g.ss = centred::InSquaredUnits(g.unitSs, g.unit);
    // The median and the absolute deviations from it in half units, |2u - (a + b)| for the
    // middle values' units a and b: whole numbers, summed exactly, their squares about a
    // whole number near their mean.
    const std::int64_t middle = units(g.medianLow) + units(g.medianHigh);
    g.median = NearestQuotient(middle, 2 * scale);
    auto deviation = [&](double v) {
      const std::int64_t d = 2 * units(v) - middle;
      return d < 0 ? -d : d;
    };
    WholeProduct total = 0;
    for (const double v : g.values) total += deviation(v);
    const std::int64_t centre = static_cast<std::int64_t>(total / n);
    const double offset = NearestQuotient(total - static_cast<WholeProduct>(centre) * n, n);
    double ss = 0;
    for (const double v : g.values) {
      const double d = static_cast<double>(deviation(v) - centre) - offset;
      ss += d * d;
    }
    const double half = 1 / (2 * ScaleOf(k)) / g.unit;  // one half unit in the group's unit
    g.absDevMean = NearestQuotient(total, 2 * n * scale);
    g.absDevSS = ss * half * half;
  }
}

BiserialResult PointBiserial(const BiserialGroup& g1, const BiserialGroup& g2) {
  const std::span<const double> both[] = {g1.values, g2.values};
  return PointBiserial(g1, g2, MiddlesInRange(both, std::min(g1.min, g2.min), std::max(g1.max, g2.max)));
}

BiserialResult PointBiserial(const BiserialGroup& g1, const BiserialGroup& g2, const Middles& middlesAll) {
  // Groups taken in their texts' units give the median of both in them too.
  double medianAll = middlesAll.Median();
  if (g1.places >= 0 && g1.places == g2.places)
    medianAll = NearestQuotient(static_cast<WholeProduct>(UnitsOf(middlesAll.low, g1.places)) +
                                    static_cast<WholeProduct>(UnitsOf(middlesAll.high, g1.places)),
                                2 * UnitsOfScale(g1.places));
  BiserialResult b;
  b.n1 = g1.n;
  b.n2 = g2.n;
  b.n = b.n1 + b.n2;
  b.df = b.n - 2;
  b.mean1 = g1.mean;
  b.mean2 = g2.mean;
  // The means' difference from their parts about the shared reference keeps its digits
  // where the means share many leading ones.
  double diff = g2.centred - g1.centred;
  // Means within the rounding of their parts may be equal means of whole numbers or of
  // decimals, which differ by exactly 0.
  if (diff != 0 && std::fabs(diff) <= 16 * std::numeric_limits<double>::epsilon() * (std::fabs(g1.centred) + std::fabs(g2.centred))) {
    const int places = SharedPlaces(g1, g2);
    if (EqualWholeMeans(WholeSum(g1, places), g1.values.size(), WholeSum(g2, places), g2.values.size())) diff = 0;
  }
  b.meanAll = g1.reference + (b.n1 * g1.centred + b.n2 * g2.centred) / b.n;
  if (g1.places >= 0 && g1.places == g2.places) {
    // Of the groups' units, exactly, as their own means are.
    const int k = g1.places;
    const auto ref = static_cast<std::int64_t>(UnitsOf(g1.reference, k));
    WholeProduct sum = 0;
    for (const BiserialGroup* g : {&g1, &g2})
      for (const double v : g->values) sum += static_cast<std::int64_t>(UnitsOf(v, k)) - ref;
    const auto n = static_cast<WholeProduct>(g1.values.size() + g2.values.size());
    b.meanAll = NearestQuotient(static_cast<WholeProduct>(ref) * n + sum, n * UnitsOfScale(k));
  } else if (MeanMayRound(g1.values.size() + g2.values.size(),
                   std::max({std::fabs(g1.min), std::fabs(g1.max), std::fabs(g2.min), std::fabs(g2.max)}))) {
    const UnitMean exact = UnitMeanOf(
        [&](const auto& f) {
          for (const BiserialGroup* g : {&g1, &g2})
            for (const double v : g->values) f(v);
        },
        g1.values.size() + g2.values.size(), g1.reference);
    if (!std::isnan(exact.mean)) b.meanAll = exact.mean;
  }
  b.ss1 = g1.ss;
  b.ss2 = g2.ss;
  // The sums in the larger of the groups' units (a power of two: every move to it exact).
  const double unit = std::max(g1.unit, g2.unit), to1 = g1.unit / unit, to2 = g2.unit / unit;
  const double diffU = diff / unit;
  // Total sum of squares from the groups' own: within plus between.
  const double sst = g1.unitSs * to1 * to1 + g2.unitSs * to2 * to2 + b.n1 * b.n2 / b.n * diffU * diffU;
  b.sd1 = b.n1 > 1 ? std::sqrt(g1.unitSs / (b.n1 - 1)) * g1.unit : kNaN;
  b.sd2 = b.n2 > 1 ? std::sqrt(g2.unitSs / (b.n2 - 1)) * g2.unit : kNaN;
  const double sdAll = b.n > 1 ? std::sqrt(sst / (b.n - 1)) : kNaN;
  b.sdAll = sdAll * unit;
  b.median1 = g1.median;
  b.median2 = g2.median;
  b.medianAll = medianAll;

  // Brown-Forsythe: one-way F of the absolute deviations from the group medians.
  const double md1 = g1.absDevMean / unit, md2 = g2.absDevMean / unit;
  const double ssd = g1.absDevSS * to1 * to1 + g2.absDevSS * to2 * to2;
  const double grand = (b.n1 * md1 + b.n2 * md2) / b.n;
  // Mean deviations within the rounding of their own size are no difference: a between
  // sum of their noise would read as an F of 1e-32 where it is 0. Within the values' own
  // rounding (eps level at most) they may be equal ones of decimals, judged in their units.
  constexpr double eps = std::numeric_limits<double>::epsilon();
  const double level = std::max({std::fabs(g1.min), std::fabs(g1.max), std::fabs(g2.min), std::fabs(g2.max)}) / unit;
  const double apart = std::fabs(md1 - md2);
  const bool same = apart <= 4 * eps * std::max(std::fabs(md1), std::fabs(md2)) ||
                    (apart <= 16 * eps * (std::fabs(md1) + std::fabs(md2)) + 4 * eps * level &&
                     EqualMedianDeviations(g1, g2, SharedPlaces(g1, g2)));
  const double between = same ? 0 : b.n1 * (md1 - grand) * (md1 - grand) + b.n2 * (md2 - grand) * (md2 - grand);
  if (ssd > 0 && b.df > 0) {
    b.f = between / (ssd / b.df);
    b.pF = Distributions::FDIST(1, b.df, b.f);
  } else {
    b.f = b.pF = kNaN;
  }

  // r as the correlation of y with a 0/1 indicator of group 2.
  const double q = b.n2 / b.n, p = 1 - q;
  b.r = (sdAll > 0 && std::isfinite(sdAll)) ? diffU / sdAll * std::sqrt(b.n * p * q / (b.n - 1)) : kNaN;
  // Groups without spread of their own fall on the line of their means exactly.
  const CorrelationTest t = TestCorrelation(b.r, b.n, g1.unitSs + g2.unitSs == 0 ? 0 : 1 - b.r * b.r);
  b.r = t.r;
  b.t = t.t;
  b.p = t.p;
  return b;
}

BiserialResult PointBiserial(std::span<const double> group1, std::span<const double> group2) {
  std::vector<double> a(group1.begin(), group1.end()), b(group2.begin(), group2.end());
  const double reference = group1.empty() ? 0 : group1[0];
  BiserialGroup groups[] = {SummariseGroup(a, reference), SummariseGroup(b, reference)};
  ReadGroupsAlike(groups);
  return PointBiserial(groups[0], groups[1]);
}

}  // namespace stats
