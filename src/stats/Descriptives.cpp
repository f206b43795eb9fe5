#include "stats/Descriptives.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "base/WidestVectors.h"
#include "stats/Categories.h"
#include "stats/CentredSums.h"
#include "stats/Median.h"
#include "stats/SampleReading.h"

namespace stats {
namespace {

// The binary places of a finite value: the power of two of its significand's lowest set
// bit below 1 (0 for a whole number).
int BinaryPlaces(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v) & ~(std::uint64_t{1} << 63);
  if (bits == 0) return 0;
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | (biased ? std::uint64_t{1} << 52 : 0);
  const int lowest = (biased ? biased : 1) - 1023 - 52 + std::countr_zero(significand);
  return lowest < 0 ? -lowest : 0;
}

// Whether the third moment of the doubles themselves is exactly 0, taken as whole numbers of
// their finest binary place (ThirdMomentIsZero): 1 where it is, 0 where it is not, -1 where
// the values lie 2^50 of those units apart or more, the weights are no whole numbers of
// units of a few places (their own reading), or the scaled values leave 2^126.
int DoublesThirdIsZero(std::span<const double> x, std::span<const double> w) {
  // Weights of a few decimals count as whole numbers of their units: a scale of every
  // weight moves no third moment off 0.
  DecimalPlaces weightPlaces;
  for (const double wi : w) weightPlaces.Take(wi);
  const int kw = w.empty() ? 0 : weightPlaces.Places();
  if (kw < 0) return -1;
  auto weightUnits = [&](std::size_t i) { return w.empty() ? 1.0 : kw == 0 ? w[i] : UnitsOf(w[i], kw); };
  int binary = 0;
  double weight = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    binary = std::max(binary, BinaryPlaces(x[i]));
    const double wi = weightUnits(i);
    if (wi != std::trunc(wi) || !(wi < 0x1p32)) return -1;
    weight += wi;
  }
  if (x.empty() || !(weight < 0x1p32)) return -1;
  auto units = [&](double v, WholeProduct& u) {
    const double scaled = std::ldexp(v, binary);
    if (!(std::fabs(scaled) < 0x1p126)) return false;
    u = static_cast<WholeProduct>(scaled);
    return true;
  };
  constexpr WholeProduct kReach = WholeProduct{1} << 50;
  WholeProduct first = 0, sum = 0;
  if (!units(x[0], first)) return -1;
  WholeProduct lo = first, hi = first;
  for (std::size_t i = 0; i < x.size(); ++i) {
    WholeProduct u = 0;
    if (!units(x[i], u) || u - first >= kReach || first - u >= kReach) return -1;
    sum += static_cast<std::int64_t>(weightUnits(i)) * (u - first);
    lo = std::min(lo, u), hi = std::max(hi, u);
  }
  const auto n = static_cast<std::int64_t>(weight);
  const WholeProduct centre = first + sum / n;
  const auto reach = static_cast<std::int64_t>(std::max(hi - centre, centre - lo)) + 1;
  return ThirdMomentIsZero(
      [&](const auto& f) {
        for (std::size_t i = 0; i < x.size(); ++i) {
          WholeProduct u = 0;
          units(x[i], u);
          f(static_cast<std::int64_t>(u - centre), static_cast<std::int64_t>(weightUnits(i)));
        }
      },
      n, reach) ? 1 : 0;
}

// Whether the third moment of the doubles lies within what their own roundings make of it:
// each value's rounding r (OwnRounding: none for whole numbers and short binary fractions,
// half a unit in the last place otherwise) moves it by up to 3 w |d^2 - ssd / n| r, and the
// sum of the cubes carries a few units in its last place. The road of values whose texts
// leave the units, where no skewness beyond that can be told.
bool ThirdWithinRoundings(std::span<const double> x, std::span<const double> w, const Moments& m, double mean) {
  const double eps = std::numeric_limits<double>::epsilon(), unit = m.unit, ssd = m.ss, n = m.weight;
  double moved = 0, cubes = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double wi = w.empty() ? 1 : w[i], di = (x[i] - mean) / unit;
    moved += wi * std::fabs(di * di - ssd / n) * (OwnRounding(x[i]) / unit);
    cubes += wi * std::fabs(di) * di * di;
  }
  return std::isfinite(moved + cubes) && std::fabs(m.s3) <= 3 * moved + 4 * eps * cubes;
}

// The statistics of kept values (finite) with kept weights (usable), or unit weights when w
// is empty; the median left NaN where the caller finds it (findMedian false).
Descriptives FromKept(std::span<const double> x, std::span<const double> w, std::size_t leftOut, const TQuantile& t975,
                      bool findMedian = true) {
  Descriptives d;
  d.cases = x.size();
  d.leftOut = leftOut;
  if (x.empty()) return d;
  // The sums about the first value (CentredSums.h), with the extremes.
  // The powers of the deviations in their unit (CentredMoments.h), each spread figure moved
  // back from it: values from 1e-300 to 1e300 keep their standard deviation.
  const Moments m = CentredMoments<4>(x, w, true);
  const double lo = m.min, hi = m.max;
  double n = m.weight;  // > 0: at least one kept value of positive weight
  double ssd = m.ss, s3 = m.s3, s4 = m.s4, unit = m.unit, range = hi - lo;
  d.n = n;
  d.reference = m.reference;
  d.centred = m.centred;
  d.mean = m.mean;
  // Where the doubles' sums may round the mean, it is taken from the values' units, as
  // every other procedure takes it (weighted means keep the sums of the doubles); a reading
  // taken below gives it from its own units.
  auto unitMean = [&] {
    if (!w.empty() || !MeanMayRound(x.size(), std::max(std::fabs(lo), std::fabs(hi)))) return;
    const UnitMean exact = UnitMeanOf(
        [&](const auto& f) {
          for (const double v : x) f(v);
        },
        x.size(), m.reference);
    if (!std::isnan(exact.mean)) d.mean = exact.mean, d.centred = exact.centred;
  };
  // One reading for every figure (SampleReading.h): where the values' texts may lie far
  // enough from their doubles to show in the mean or the spread, or the third moment lies
  // within what the values' roundings make of it, every figure is taken from the reading's
  // units, the texts' or the doubles', and a third moment of exactly 0 there reads 0; where
  // the values are no whole numbers of either, from the doubles, whose own third moment is
  // taken exactly where it can be.
  int exactThird = -1;  // 1: the third moment is exactly 0; 0: it is not; -1: not known
  double total = NAN;   // the reading's own sum of w x, where it has one
  ReadingSquares squares;  // the reading's sum of squares in integers, where it has one
  if (lo == hi && !w.empty()) {
    // Equal values by weights: their sum and count of the weights' own reading.
    const ReadingMoments t = ReadingMomentsOf(
        [&](const auto& f) {
          for (std::size_t i = 0; i < x.size(); ++i) f(x[i], w[i]);
        },
        true);
    if (t.read && !std::isnan(t.total)) n = d.n = t.weight, total = t.total;
  } else if (!(lo != hi && std::isfinite(ssd) && ssd > 0)) {
    unitMean();
  } else {
    const double eps = std::numeric_limits<double>::epsilon();
    const double level = std::max(std::fabs(lo), std::fabs(hi)), rounding = level * eps / 2;
    const double spread = std::sqrt(ssd / n) * unit, reach = std::max(hi - m.mean, m.mean - lo);
    const bool shows = ReadingMayShow(level, spread, x.size());
    const bool symmetric = std::fabs(s3) <= ssd * (6 * rounding + 0x1p-40 * reach) / unit;
    // Whether the doubles' sums may show in the variance: by count units in its last place
    // where that reaches 2^-17 (a tenth of the last of four decimals), or in any digit of a
    // variance of ten whole digits or more, which the reports print in full. The reading's
    // squares are exact integers.
    const double variance = spread * spread;
    const bool varianceMayRound = static_cast<double>(x.size()) * eps * variance >= 0x1p-17 || variance >= 1e9;
    if (shows || symmetric || varianceMayRound) {
      const ReadingMoments t = ReadingMomentsOf(
          [&](const auto& f) {
            for (std::size_t i = 0; i < x.size(); ++i) f(x[i], w.empty() ? 1.0 : w[i]);
          },
          !w.empty());
      if (t.read) {
        n = d.n = t.weight;
        total = t.total;
        d.mean = t.mean, d.centred = t.centred;
        ssd = t.ss, s3 = t.s3, s4 = t.s4, unit = t.unit, range = t.range;
        squares = t.squares;
        exactThird = s3 == 0;
      } else {
        unitMean();
        if (symmetric) {
          exactThird = DoublesThirdIsZero(x, w);
          if (exactThird < 0 && ThirdWithinRoundings(x, w, m, d.mean)) exactThird = 1;
        }
      }
    } else {
      unitMean();
    }
  }
  // The sum of w x: the reading's own, exact where its weights are units of their own places;
  // otherwise from its parts, n times the reference and the centred sum.
  d.sum = std::isnan(total) ? n * m.reference + n * d.centred : total;
  // The sum of squares about 0 in the unit of the values' magnitude.
  const double level = centred::UnitOf(std::max(std::fabs(lo), std::fabs(hi)));
  const double sumSq = n * ((d.mean / level) * (d.mean / level)) + ssd * ((unit / level) * (unit / level));
  d.sumSq = centred::InSquaredUnits(sumSq, level);
  d.min = lo;
  d.max = hi;
  d.range = range;
  d.rootMeanSq = std::sqrt(sumSq / n) * level;

  d.sumSqDev = centred::InSquaredUnits(ssd, unit);
  d.popVar = centred::InSquaredUnits(ssd / n, unit);
  d.popStd = std::sqrt(ssd / n) * unit;
  d.df = n - 1;
  if (n > 1) {
    d.samVar = centred::InSquaredUnits(ssd / (n - 1), unit);
    d.samStd = std::sqrt(ssd / (n - 1)) * unit;
    d.stdError = d.samStd / std::sqrt(n);
  }
  // Where the reading's squares are exact, the sum of squares and the variances are the
  // doubles nearest their exact figures (1..500,000 has a variance of exactly
  // 20833333333.25, which the doubles' sums print as 20833333333.021503), and the standard
  // deviations their square roots.
  if (squares.known) {
    d.sumSqDev = ExactSumOfSquares(squares);
    d.popVar = ExactVariance(squares, false);
    d.popStd = std::sqrt(d.popVar);
    if (n > 1) {
      d.samVar = ExactVariance(squares, true);
      d.samStd = std::sqrt(d.samVar);
      d.stdError = d.samStd / std::sqrt(n);
    }
  }

  if (d.mean == 0 || d.samStd == 0) d.cvPercent = 0;
  else if (std::isfinite(d.samStd)) d.cvPercent = d.samStd / d.mean * 100.0;

  if (d.samStd > 0) {
    const double v2 = ssd / (n - 1), sd = std::sqrt(v2);  // in the unit
    const double m3 = exactThird == 1 ? 0.0 : s3 / (v2 * sd), m4 = s4 / (v2 * v2);
    if (n > 2) d.skewness = n / ((n - 1) * (n - 2)) * m3;
    if (n > 3)
      d.kurtosis = n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * m4 - 3 * (n - 1) * (n - 1) / ((n - 2) * (n - 3));
  }

  // An undefined spread (a sum of squares beyond the double range) leaves t undefined, and
  // so its p: never a t of 0 from dividing by an infinite error.
  if (!std::isfinite(d.stdError) || !std::isfinite(d.mean)) d.tValue = std::numeric_limits<double>::quiet_NaN();
  else if (d.stdError > 0) d.tValue = d.mean / d.stdError;
  else if (d.stdError == 0 && d.mean != 0)
    d.tValue = d.mean > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();

  if (t975 && d.df > 0) {
    d.tCritical = t975(d.df);
    if (std::isfinite(d.tCritical) && std::isfinite(d.stdError)) d.ciHalfWidth = d.tCritical * d.stdError;
  }

  if (findMedian) d.median = MedianInRange(x, lo, hi);
  return d;
}

// Whether every value is finite and, with weights, every weight usable: a block of values
// at a time, without a branch on each (a value is finite when its magnitude is at most
// the greatest double, which NaN is not), in the widest instructions the processor has.
template <bool kWeighted>
[[gnu::always_inline]] inline bool AllKeptIn(const double* values, const double* weights, std::size_t n) {
  constexpr std::size_t kBlock = 64;
  auto bad = [&](std::size_t i) __attribute__((always_inline)) {
    bool out = !(std::fabs(values[i]) <= std::numeric_limits<double>::max());
    if constexpr (kWeighted) out |= !UsableWeight(weights[i]);
    return out;
  };
  std::size_t i = 0;
  for (; i + kBlock <= n; i += kBlock) {
    std::uint64_t any = 0;
    for (std::size_t k = 0; k < kBlock; ++k) any |= bad(i + k);
    if (any) return false;
  }
  for (; i < n; ++i)
    if (bad(i)) return false;
  return true;
}

bool AllKept(std::span<const double> values, std::span<const double> weights) {
  bool kept = false;
  Cpu::OnWidestVectors([&]() __attribute__((always_inline)) {
    kept = weights.empty() ? AllKeptIn<false>(values.data(), nullptr, values.size())
                           : AllKeptIn<true>(values.data(), weights.data(), values.size());
  });
  return kept;
}

}  // namespace

Descriptives Describe(std::span<const double> values, std::span<const double> weights, const TQuantile& t975) {
  const bool weighted = !weights.empty() && weights.size() == values.size();
  // Usually every value is kept: then they are read where they are, without a copy.
  if (AllKept(values, weighted ? weights : std::span<const double>{}))
    return FromKept(values, weighted ? weights : std::span<const double>{}, 0, t975);
  std::vector<double> x, w;
  x.reserve(values.size());
  if (weighted) w.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!std::isfinite(values[i])) continue;
    if (weighted) {
      if (!UsableWeight(weights[i])) continue;
      w.push_back(weights[i]);
    }
    x.push_back(values[i]);
  }
  return FromKept(x, w, values.size() - x.size(), t975);
}

Descriptives DescribeKept(std::span<const double> values, std::span<const double> weights, const TQuantile& t975) {
  const bool weighted = !weights.empty() && weights.size() == values.size();
  return FromKept(values, weighted ? weights : std::span<const double>{}, 0, t975);
}

KeptParts DescribeKeptParts(std::span<const double> values, std::span<const double> weights,
                            std::span<const std::size_t> start, std::span<const double> all,
                            std::span<const double> allWeights, const TQuantile& t975) {
  KeptParts out;
  const std::size_t k = start.empty() ? 0 : start.size() - 1;
  const bool weighted = !weights.empty() && weights.size() == values.size();
  out.parts.reserve(k);
  std::vector<std::span<const double>> parts(k);
  double lo = INFINITY, hi = -INFINITY;
  for (std::size_t p = 0; p < k; ++p) {
    parts[p] = values.subspan(start[p], start[p + 1] - start[p]);
    const std::span<const double> w = weighted ? weights.subspan(start[p], parts[p].size()) : std::span<const double>{};
    out.parts.push_back(FromKept(parts[p], w, 0, t975, false));
    if (!parts[p].empty()) {
      lo = std::min(lo, out.parts.back().min);
      hi = std::max(hi, out.parts.back().max);
    }
  }
  const bool allWeighted = !allWeights.empty() && allWeights.size() == all.size();
  out.all = FromKept(all, allWeighted ? allWeights : std::span<const double>{}, 0, t975, false);
  const std::vector<double> medians = MediansOfParts(parts, lo, hi);
  for (std::size_t p = 0; p < k; ++p) out.parts[p].median = medians[p];
  if (!all.empty()) out.all.median = medians[k];
  return out;
}

GroupSummaries DescribeByGroup(std::span<const CellValue> groups, std::span<const double> values,
                               std::span<const double> weights, ValueKind groupKind, const TQuantile& t975) {
  GroupSummaries out;
  const std::size_t n = std::min(groups.size(), values.size());
  const bool weighted = !weights.empty() && weights.size() >= n;
  Categorized cat = Categorize(groups.first(n), groupKind, weighted ? weights.first(n) : std::span<const double>{});
  out.numeric = cat.numeric;
  const std::size_t k = cat.Size();
  std::vector<Category> names = CategoryList(cat, groups.first(n));

  // Bucket the kept cases by category (counting sort), keeping case order within a group.
  std::vector<std::size_t> start(k + 1, 0);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t c = cat.ofCase[i];
    if (c == kNoCategory) continue;
    if (std::isfinite(values[i])) ++start[c + 1];
  }
  for (std::size_t c = 0; c < k; ++c) start[c + 1] += start[c];
  std::vector<double> xs(start[k]), ws(weighted ? start[k] : 0);
  std::vector<std::size_t> pos(start.begin(), start.end() - 1);
  std::vector<std::size_t> missingIn(k, 0);
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t c = cat.ofCase[i];
    if (c == kNoCategory) continue;
    if (!std::isfinite(values[i])) {
      ++missingIn[c];
      continue;
    }
    std::size_t p = pos[c]++;
    xs[p] = values[i];
    if (weighted) ws[p] = weights[i];
  }

  KeptParts described = DescribeKeptParts(xs, ws, start, xs, ws, t975);
  out.groups.reserve(k);
  for (std::size_t c = 0; c < k; ++c) {
    described.parts[c].leftOut = missingIn[c];
    out.groups.push_back({std::move(names[c].text), names[c].value, described.parts[c]});
  }
  out.all = described.all;
  out.all.leftOut = groups.size() - xs.size();
  return out;
}

std::vector<double> ZScores(std::span<const double> values, double mean, double sd) {
  std::vector<double> z(values.size(), std::nan(""));
  if (!(sd > 0) || !std::isfinite(sd) || !std::isfinite(mean)) return z;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (std::isfinite(values[i])) z[i] = (values[i] - mean) / sd;
  return z;
}

}  // namespace stats
