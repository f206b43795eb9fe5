#include "stats/Descriptives.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "base/WidestVectors.h"
#include "stats/Categories.h"
#include "stats/CentredSums.h"
#include "stats/Median.h"

namespace stats {
namespace {

// A signed whole number of 256 bits (two's complement, the lowest of four limbs first):
// enough for the sums of cubes of deviations below 2^51 over fewer than 2^32 cases, times
// the square of their count.
class Wide {
 public:
  static Wide Of(WholeProduct v) {
    Wide w;
    const auto bits = static_cast<unsigned __int128>(v);
    w.limb_[0] = static_cast<std::uint64_t>(bits);
    w.limb_[1] = static_cast<std::uint64_t>(bits >> 64);
    w.limb_[2] = w.limb_[3] = v < 0 ? ~std::uint64_t{0} : 0;
    return w;
  }
  Wide& operator+=(const Wide& other) {
    unsigned __int128 carry = 0;
    for (int k = 0; k < 4; ++k) {
      carry += static_cast<unsigned __int128>(limb_[k]) + other.limb_[k];
      limb_[k] = static_cast<std::uint64_t>(carry);
      carry >>= 64;
    }
    return *this;
  }
  bool Negative() const { return limb_[3] >> 63; }
  bool Zero() const { return (limb_[0] | limb_[1] | limb_[2] | limb_[3]) == 0; }
  // This times k, where the product stays within 255 bits.
  Wide Times(std::int64_t k) const {
    const Wide m = Negative() ? Negated() : *this;
    const std::uint64_t a = k < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(k);
    Wide r;
    unsigned __int128 carry = 0;
    for (int i = 0; i < 4; ++i) {
      carry += static_cast<unsigned __int128>(m.limb_[i]) * a;
      r.limb_[i] = static_cast<std::uint64_t>(carry);
      carry >>= 64;
    }
    return Negative() != (k < 0) ? r.Negated() : r;
  }
  // The nearest double, to a few units in its last place.
  double Value() const {
    const Wide m = Negative() ? Negated() : *this;
    double r = 0;
    for (int i = 3; i >= 0; --i) r = r * 0x1p64 + static_cast<double>(m.limb_[i]);
    return Negative() ? -r : r;
  }

 private:
  Wide Negated() const {
    Wide w;
    for (int k = 0; k < 4; ++k) w.limb_[k] = ~limb_[k];
    return w += Of(1);
  }
  std::uint64_t limb_[4] = {0, 0, 0, 0};
};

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

// The skewness of the values (unweighted) taken exactly: of the decimal texts they stand
// for (OwnDecimal) as whole numbers of the finest unit among them, or, where those leave
// 128 bits, of the doubles as whole numbers of their finest binary place. The sums of the
// powers of the deviations are whole numbers, so a third moment of exactly 0 is 0, and any
// other is its own figure however small beside the values' rounding. NaN where the values
// lie 2^50 units apart or more, or are 2^32 or more.
double ExactSkewness(std::span<const double> x) {
  const std::size_t n = x.size();
  if (n < 3 || n >= (std::size_t{1} << 32)) return NAN;
  int decimals = 0, binary = 0;
  bool texts = true;
  for (const double v : x) {
    WholeProduct digits = 0;
    int k = 0;
    texts = texts && OwnDecimal(v, digits, k) && k <= 38;
    decimals = std::max(decimals, k);
    binary = std::max(binary, BinaryPlaces(v));
  }
  WholeProduct tens[39] = {1};
  for (int k = 1; k <= 38; ++k) tens[k] = tens[k - 1] * 10;
  constexpr WholeProduct kMost = ~(WholeProduct{1} << 127);
  // Value v in the unit, or false where 128 bits do not hold it.
  auto units = [&](double v, WholeProduct& u) {
    if (texts) {
      WholeProduct digits = 0;
      int k = 0;
      OwnDecimal(v, digits, k);
      const WholeProduct scale = tens[decimals - k];
      if ((digits < 0 ? -digits : digits) > kMost / scale) return false;
      u = digits * scale;
      return true;
    }
    const double scaled = std::ldexp(v, binary);
    if (!(std::fabs(scaled) < 0x1p126)) return false;
    u = static_cast<WholeProduct>(scaled);
    return true;
  };
  constexpr WholeProduct kReach = WholeProduct{1} << 50;
  WholeProduct first = 0, sum = 0;
  if (!units(x[0], first)) return NAN;
  for (const double v : x) {
    WholeProduct u = 0;
    if (!units(v, u) || u - first >= kReach || first - u >= kReach) return NAN;
    sum += u - first;
  }
  // The deviations from a whole number near the mean, e, and their sums: p1 below n.
  const WholeProduct centre = first + sum / static_cast<WholeProduct>(n);
  WholeProduct p1 = 0;
  Wide p2, p3;
  for (const double v : x) {
    WholeProduct u = 0;
    units(v, u);
    const auto e = static_cast<std::int64_t>(u - centre);
    const WholeProduct square = static_cast<WholeProduct>(e) * e;
    p1 += e;
    p2 += Wide::Of(square);
    p3 += Wide::Of(square).Times(e);
  }
  // n^2 times the third central moment's sum, n^2 p3 - 3 n p1 p2 + 2 p1^3, and n times the
  // sum of squares, n p2 - p1^2.
  const auto count = static_cast<std::int64_t>(n), q = static_cast<std::int64_t>(p1);
  Wide third = p3.Times(count).Times(count);
  third += p2.Times(q).Times(-3 * count);
  third += Wide::Of(2 * static_cast<WholeProduct>(q) * q * q);
  Wide squares = p2.Times(count);
  squares += Wide::Of(-static_cast<WholeProduct>(q) * q);
  if (third.Zero()) return 0;
  if (squares.Zero() || squares.Negative()) return NAN;
  const double nd = static_cast<double>(n), v2 = squares.Value() / (nd * (nd - 1));
  return nd / ((nd - 1) * (nd - 2)) * (third.Value() / (nd * nd)) / (v2 * std::sqrt(v2));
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
  const double n = m.weight;  // > 0: at least one kept value of positive weight
  const double ssd = m.ss, s3 = m.s3, s4 = m.s4, unit = m.unit;
  d.n = n;
  d.reference = m.reference;
  d.centred = m.centred;
  d.mean = m.mean;
  // Where the doubles' sums may round the mean, it is taken from the values' units, as
  // every other procedure takes it (weighted means keep the sums of the doubles).
  if (w.empty() && MeanMayRound(x.size(), std::max(std::fabs(lo), std::fabs(hi)))) {
    const UnitMean exact = UnitMeanOf(
        [&](const auto& f) {
          for (const double v : x) f(v);
        },
        x.size(), m.reference);
    if (!std::isnan(exact.mean)) d.mean = exact.mean, d.centred = exact.centred;
  }
  // The sum of w x from its parts: n times the reference, and the centred sum.
  d.sum = n * m.reference + n * m.centred;
  // The sum of squares about 0 in the unit of the values' magnitude.
  const double level = centred::UnitOf(std::max(std::fabs(lo), std::fabs(hi)));
  const double sumSq = n * ((m.mean / level) * (m.mean / level)) + ssd * ((unit / level) * (unit / level));
  d.sumSq = centred::InSquaredUnits(sumSq, level);
  d.min = lo;
  d.max = hi;
  d.range = hi - lo;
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

  if (d.mean == 0 || d.samStd == 0) d.cvPercent = 0;
  else if (std::isfinite(d.samStd)) d.cvPercent = d.samStd / d.mean * 100.0;

  if (d.samStd > 0) {
    const double v2 = ssd / (n - 1), sd = std::sqrt(v2);  // in the unit
    // Each value carries only its own rounding r (OwnRounding: none for whole numbers and
    // short binary fractions, half a unit in the last place otherwise), by which it moves
    // the third moment by up to 3 w |d^2 - ssd / n| r, and the sum of the cubes carries a few
    // units in its last place: a third moment within that reach is no skewness, so decimals
    // placed symmetrically (1000000.1, .2, .3) show none, while values whose rounding is
    // far below their skewness (whole numbers near 1e15, tenths at 1e14) keep it.
    // The pass is made only within the reach of an aligned rounding of the level's last
    // place, 6 ssd u, which no bound of the values' own passes.
    const double eps = std::numeric_limits<double>::epsilon();
    const double u = std::max(std::fabs(lo), std::fabs(hi)) * eps / 2 / unit;
    const double reach = std::max(hi - d.mean, d.mean - lo) / unit;
    bool noSkew = false;
    if (std::isfinite(ssd) && std::fabs(s3) <= 6 * ssd * u + 4 * eps * ssd * reach) {
      double moved = 0, cubes = 0;
      for (std::size_t i = 0; i < x.size(); ++i) {
        const double wi = w.empty() ? 1 : w[i], di = (x[i] - d.mean) / unit;
        moved += wi * std::fabs(di * di - ssd / n) * (OwnRounding(x[i]) / unit);
        cubes += wi * std::fabs(di) * di * di;
      }
      noSkew = std::isfinite(moved + cubes) && std::fabs(s3) <= 3 * moved + 4 * eps * cubes;
    }
    // That bound lets every value move by its rounding at once, which the values' own texts
    // may not: where it holds, the skewness is taken exactly on them, and is 0 only where
    // theirs is (ten values of 1e15 and two of 1e15 + 0.125 keep their 2.0552).
    const double exact = noSkew && w.empty() ? ExactSkewness(x) : NAN;
    const double m3 = noSkew ? 0.0 : s3 / (v2 * sd), m4 = s4 / (v2 * v2);
    if (n > 2) d.skewness = std::isnan(exact) ? n / ((n - 1) * (n - 2)) * m3 : exact;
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
