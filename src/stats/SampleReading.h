#pragma once
// One reading of a sample: its values' decimal texts where every value is the double of a
// text of at most kMostDecimals decimals (DecimalPlaces: whole numbers of a power of ten
// below 2^53), its doubles otherwise, as whole numbers of their finest binary place where
// they are such (the same ladder's second rung). Every figure of a table comes from the one
// reading, so a skewness is never that of the texts beside a spread of the doubles: at 1e12
// the doubles of thousandths lie a tenth of a unit from their texts, which the spread of a
// few units would show.
//
// The units of the reading are summed exactly in 128 bits; the sums of the powers of their
// deviations from a whole number of units near the mean are taken in doubles of exact whole
// numbers, the sum of squares also in integers (128 bits where the deviations lie below 2^30
// units, 256 beyond) where the weights are whole numbers of units of their own, so a variance
// is the double nearest its exact figure, and a third moment whose doubles' sum lies within its own
// rounding of 0 is taken again in integers, so a skewness of exactly 0 is 0 in every case order.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "stats/CentredSums.h"

namespace stats {

namespace text_reading {

// A signed whole number of 256 bits (two's complement, the lowest of four limbs first):
// enough for n^2 times the sums of cubes of deviations below 2^50 over weights below 2^32.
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
  // The double nearest this / den (den > 0), rounded once: the quotient's bits by long
  // division, the remainder below den (below 2^127) so that twice it stays in 128 bits,
  // until 55 are known and a last bit set where anything is left.
  double Over(WholeProduct den) const {
    using Bits = unsigned __int128;
    const Wide m = Negative() ? Negated() : *this;
    const auto b = static_cast<Bits>(den);
    Bits q = 0, left = 0;
    int bits = 0, scale = 0;  // the quotient's bits kept, and the power of two of its last
    bool sticky = false;
    auto step = [&](unsigned bit) {
      left = (left << 1) | bit;
      const bool one = left >= b;
      if (one) left -= b;
      if (bits < 55) {
        q = (q << 1) | one;
        if (q) ++bits;
      } else {
        sticky = sticky || one;
        ++scale;
      }
    };
    for (int k = 255; k >= 0; --k) step(static_cast<unsigned>((m.limb_[k / 64] >> (k % 64)) & 1));
    // A quotient of fewer bits goes on below its units' place while anything is left.
    while (bits < 55 && left != 0) {
      step(0);
      --scale;
    }
    const double r = std::ldexp(static_cast<double>(q | (sticky || left != 0)), scale);
    return Negative() ? -r : r;
  }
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

 private:
  Wide Negated() const {
    Wide w;
    for (int k = 0; k < 4; ++k) w.limb_[k] = ~limb_[k];
    return w += Of(1);
  }
  std::uint64_t limb_[4] = {0, 0, 0, 0};
};

}  // namespace text_reading

// A sum of squared deviations from the mean in integers: moment / (weight weightScale) is
// the sum of w d^2 in units of the values' places (w the weights, d the deviations), and
// moment / (weight scale)^2 the population variance in the values' own terms.
struct ReadingSquares {
  bool known = false;
  text_reading::Wide moment;     // W P2 - P1^2 of the sums P_j of q e^j (UnitMomentsOf), W the sum of the q
  WholeProduct weight = 0;       // W: the sum of the weights' units q
  WholeProduct weightScale = 1;  // the units of one weight (1 for whole weights)
  WholeProduct scale = 1;        // the units of one value
};

// The doubles nearest the exact sum of squared deviations and the exact variances, in the
// values' squared terms: over the weight (population), over the weight less one (sample;
// NaN where the weight is 1 or less). NaN where the squares are unknown.
inline double ExactSumOfSquares(const ReadingSquares& s) {
  return s.known ? s.moment.Over(s.weight * s.weightScale * s.scale * s.scale) : NAN;
}
inline double ExactVariance(const ReadingSquares& s, bool sample) {
  if (!s.known) return NAN;
  const WholeProduct divisor = sample ? s.weight - s.weightScale : s.weight;
  return divisor > 0 ? s.moment.Over(s.weight * divisor * s.scale * s.scale) : NAN;
}

// The moments of one sample in its reading, in units of the reading's places.
struct ReadingMoments {
  bool read = false;  // the values are whole numbers of units of one reading; nothing else holds otherwise
  int places = -1;    // of the units (DecimalPlaces: decimals, or binary places beyond kMostDecimals)
  double unit = 1;    // the value of one unit, 10^-decimals or 2^-binary places
  double weight = 0;  // the sum of the weights, or the count
  double mean = NAN;      // the double nearest the reading's mean
  double centred = NAN;   // that mean less the reference, nearest
  double ss = 0, s3 = 0, s4 = 0;  // sums of w d^p of the deviations d from the mean, in the unit
  double range = NAN;             // the largest value less the least, nearest
  bool wholeWeights = true;       // every weight a whole number of units of its own places, their sum below 2^32
  UnitSum sum;                    // the sum of the weights' units times the units less the reference's (exact weights)
  double total = NAN;             // the sum of w x, nearest (exact weights)
  ReadingSquares squares;         // ss exactly, where it fits in 128 bits (UnitMomentsOf)
};


// The order of two variances (divisor n - 1) of samples of n1 and n2 values (2 or more
// each, below 2^31) whose squares (UnitSquares) are taken at the same places: 1 where the
// first is the larger, -1 where the second is, 0 where they are exactly equal; 2 where
// either is unknown. Compared as (n1 Q1 - P1^2) n2 (n2 - 1) and (n2 Q2 - P2^2) n1 (n1 - 1)
// in integers, which no rounding of the two quotients can tell apart.
inline constexpr int kOrderUnknown = 2;
inline int CompareUnitVariances(const UnitSquares& a, std::size_t n1, const UnitSquares& b, std::size_t n2) {
  using text_reading::Wide;
  constexpr std::size_t kMost = std::size_t{1} << 31;
  if (a.places < 0 || a.places != b.places || n1 < 2 || n2 < 2 || n1 >= kMost || n2 >= kMost) return kOrderUnknown;
  const auto m1 = static_cast<std::int64_t>(n1), m2 = static_cast<std::int64_t>(n2);
  auto scaled = [](const UnitSquares& s, std::int64_t n) {
    Wide w = Wide::Of(s.second).Times(n);
    w += Wide::Of(-s.first * s.first);
    return w;
  };
  Wide difference = scaled(a, m1).Times(m2).Times(m2 - 1);
  difference += scaled(b, m2).Times(m1).Times(m1 - 1).Times(-1);
  return difference.Zero() ? 0 : difference.Negative() ? -1 : 1;
}

// Whether the third central moment of whole numbers of units with whole weights is exactly
// 0: units(f) calls f(e, w) for each value, e its units less a whole number near the mean
// (below 2^50 in magnitude, the weighted sum of them below the weight), w below 2^32 and
// summing to weight below 2^32. n^2 times the third moment's sum is
// W^2 P3 - 3 W P1 P2 + 2 P1^3, P_j the sums of w e^j.
// Where every |e| is below reach and reach is below 2^30, the sums P2 and P3 stay below
// 2^122 and are taken in 128 bits, each value's powers in two products; otherwise in 256.
template <class Units>
bool ThirdMomentIsZero(const Units& units, std::int64_t weight, std::int64_t reach = std::int64_t{1} << 50) {
  using text_reading::Wide;
  WholeProduct p1 = 0;
  Wide p2, p3;
  if (reach < (std::int64_t{1} << 30)) {
    WholeProduct q2 = 0, q3 = 0;
    units([&](std::int64_t e, std::int64_t w) {
      const std::int64_t square = e * e, we = w * e;  // below 2^60 and 2^62
      p1 += we;
      q2 += static_cast<WholeProduct>(w) * square;
      q3 += static_cast<WholeProduct>(we) * square;
    });
    p2 = Wide::Of(q2), p3 = Wide::Of(q3);
  } else {
    units([&](std::int64_t e, std::int64_t w) {
      const Wide square = Wide::Of(static_cast<WholeProduct>(e) * e);
      p1 += static_cast<WholeProduct>(w) * e;
      p2 += square.Times(w);
      p3 += square.Times(e).Times(w);
    });
  }
  if (p1 >= weight || -p1 >= weight) return false;
  const auto q = static_cast<std::int64_t>(p1);
  Wide third = p3.Times(weight).Times(weight);
  third += p2.Times(q).Times(-3 * weight);
  third += Wide::Of(2 * static_cast<WholeProduct>(q) * q * q);
  return third.Zero();
}

// Whether the texts of count values of magnitude up to level may lie far enough from their
// doubles to show beside a spread (the root of the mean square deviation) or in a mean: a
// text lies within half a unit in the last place of the level of its double, which moves
// the spread by as much, and the mean too, which a report shows to a few decimals. Where
// the doubles' sums may round the mean (MeanMayRound), it is taken from the same units
// anyway.
inline bool ReadingMayShow(double level, double spread, std::size_t count) {
  const double rounding = level * std::numeric_limits<double>::epsilon() / 2;
  return rounding > spread * 0x1p-40 || (rounding > 0x1p-24 && !MeanMayRound(count, level));
}

// The places of the reading of the values each(f) gives (f(v) for each): the decimals of
// their texts, or binary places, or -1 where they are whole numbers of neither (DecimalPlaces).
template <class Each>
int ReadingPlacesOf(const Each& each) {
  DecimalPlaces ladder;
  each([&](double v) { ladder.Take(v); });
  return ladder.Places();
}

// The moments of whole numbers of units of the places k (ScaleOf) that units(f) gives
// (f(u, w) for each, w 1 unweighted), in the order of the values. Where every weight is a
// whole number of units of the places weightPlaces (their own reading, DecimalPlaces; 0 for
// whole weights, -1 where they have none), the sums of the weights and of the weighted units
// are exact, and the weight, the mean and the sum of w x are the doubles nearest their exact
// figures; otherwise the mean is taken to 2^-20 of a unit from the doubles' sums. The third
// moment is taken again in integers where its sum lies within its rounding of 0 and the
// weights are whole numbers of units summing below 2^32 (a scale of all weights moves no
// third moment off 0). The first unit is the reference. Not read where there are none, or
// they lie 2^50 units or more from each other.
template <class Units>
ReadingMoments UnitMomentsOf(const Units& units, int k, int weightPlaces = 0) {
  ReadingMoments t;
  if (k < 0) return t;
  t.places = k;
  t.unit = 1 / ScaleOf(k);
  constexpr std::int64_t kReach = std::int64_t{1} << 50;
  constexpr WholeProduct kMostWeight = WholeProduct{1} << 62;
  // The units less the reference's, summed exactly where the weights are units of their own.
  bool first = true, near = true, exact = weightPlaces >= 0;
  std::int64_t ref = 0, lo = 0, hi = 0;
  WholeProduct whole = 0, wholeWeight = 0;
  double weight = 0, sum = 0;
  units([&](std::int64_t u, double w) {
    if (first) ref = lo = hi = u, first = false;
    const std::int64_t e = u - ref;
    near = near && e < kReach && -e < kReach;
    lo = std::min(lo, u);
    hi = std::max(hi, u);
    weight += w;
    sum += w * static_cast<double>(e);
    if (exact) {
      const double wu = weightPlaces == 0 ? w : UnitsOf(w, weightPlaces);
      if (wu == std::trunc(wu) && wu < 0x1p53 && wholeWeight < kMostWeight) {
        const auto q = static_cast<std::int64_t>(wu);
        wholeWeight += q;
        whole += static_cast<WholeProduct>(q) * e;
      } else {
        exact = false;
      }
    }
  });
  if (first || !near || !(weight > 0) || hi - lo >= kReach) return t;
  t.weight = weight;
  const WholeProduct scale = UnitsOfScale(k);
  t.range = NearestQuotient(hi - lo, scale);
  // The centre: a whole number of units near the mean, and the mean's offset from it.
  std::int64_t centre = ref;
  double offset = 0;
  if (exact && wholeWeight > 0) {
    const WholeProduct n = wholeWeight, weightScale = UnitsOfScale(weightPlaces);
    centre = ref + static_cast<std::int64_t>(whole / n);
    offset = NearestQuotient(whole - static_cast<WholeProduct>(centre - ref) * n, n);
    t.weight = NearestQuotient(n, weightScale);
    t.mean = NearestQuotient(static_cast<WholeProduct>(ref) * n + whole, n * scale);
    t.centred = NearestQuotient(whole, n * scale);
    t.total = NearestQuotient(static_cast<WholeProduct>(ref) * n + whole, weightScale * scale);
    t.sum = {whole, true};
    t.wholeWeights = wholeWeight < (WholeProduct{1} << 32);
  } else {
    t.wholeWeights = false;
    const double q = sum / weight, shift = std::nearbyint(q);
    centre = ref + static_cast<std::int64_t>(shift);
    offset = q - shift;
    // The mean to 2^-20 of a unit: beyond the rounding of the weights' own sums.
    constexpr std::int64_t kFine = std::int64_t{1} << 20;
    const auto fine = static_cast<std::int64_t>(std::nearbyint(offset * static_cast<double>(kFine)));
    t.mean = NearestQuotient(static_cast<WholeProduct>(centre) * kFine + fine, scale * kFine);
    t.centred = NearestQuotient(static_cast<WholeProduct>(centre - ref) * kFine + fine, scale * kFine);
  }
  // The sum of squares exactly where the weights are whole numbers of units q of their own
  // summing to W below 2^32: with the values' deviations e from the centre below 2^30,
  // P2 = sum q e^2 stays below 2^92 and W P2 below 2^124, summed in 128 bits; further out
  // (below 2^50) in 256. |P1| lies below W, and the divisors of the variances, W^2 times the
  // values' scale squared (below 2^60), below 2^124.
  const std::int64_t reach = std::max(hi - centre, centre - lo);
  const bool narrow = reach < (std::int64_t{1} << 30);
  double ss = 0, s3 = 0, s4 = 0, cubes = 0;
  WholeProduct p2 = 0;
  text_reading::Wide wideP2;
  auto powers = [&](std::int64_t e, double w) {
    const double d = static_cast<double>(e) - offset, wd2 = w * d * d;
    ss += wd2;
    s3 += wd2 * d;
    s4 += wd2 * d * d;
    cubes += wd2 * std::fabs(d);
  };
  auto weightUnits = [&](double w) { return static_cast<std::int64_t>(weightPlaces == 0 ? w : UnitsOf(w, weightPlaces)); };
  if (!t.wholeWeights) {
    units([&](std::int64_t u, double w) { powers(u - centre, w); });
  } else if (narrow && weightPlaces == 0) {
    units([&](std::int64_t u, double w) {
      const std::int64_t e = u - centre;
      powers(e, w);
      p2 += static_cast<WholeProduct>(static_cast<std::int64_t>(w)) * (e * e);
    });
  } else if (narrow) {
    units([&](std::int64_t u, double w) {
      const std::int64_t e = u - centre;
      powers(e, w);
      p2 += static_cast<WholeProduct>(weightUnits(w)) * (e * e);
    });
  } else {
    units([&](std::int64_t u, double w) {
      const std::int64_t e = u - centre;
      powers(e, w);
      wideP2 += text_reading::Wide::Of(static_cast<WholeProduct>(e) * e).Times(weightUnits(w));
    });
  }
  if (t.wholeWeights) {
    // P1, the weighted sum of the deviations from the centre, from the exact sums.
    const WholeProduct n = wholeWeight, p1 = whole - static_cast<WholeProduct>(centre - ref) * n;
    text_reading::Wide moment = (narrow ? text_reading::Wide::Of(p2) : wideP2).Times(static_cast<std::int64_t>(n));
    moment += text_reading::Wide::Of(-p1 * p1);
    t.squares = {true, moment, n, UnitsOfScale(weightPlaces), scale};
    // The sum of squares in the unit, the double nearest its exact figure, for the figures
    // taken from it (the skewness, the kurtosis).
    ss = moment.Over(n * t.squares.weightScale);
  }
  // The doubles' sum of cubes of exact deviations rounds by a few units in the last place of
  // the sum of their magnitudes: within that, the third moment is taken exactly.
  if (std::fabs(s3) <= 0x1p-40 * cubes) {
    if (t.wholeWeights) {
      const bool zero = ThirdMomentIsZero(
          [&](const auto& f) {
            units([&](std::int64_t u, double w) {
              const double wu = weightPlaces == 0 ? w : UnitsOf(w, weightPlaces);
              f(u - centre, static_cast<std::int64_t>(wu));
            });
          },
          static_cast<std::int64_t>(wholeWeight), std::max(hi - centre, centre - lo) + 1);
      if (zero) s3 = 0;
    } else {
      s3 = 0;  // weights of their own rounding: no skewness can be told from none
    }
  }
  t.ss = ss, t.s3 = s3, t.s4 = s4;
  t.read = true;
  return t;
}

// The moments of the values each(f) gives (f(v, w), w 1 unweighted) in their reading
// (UnitMomentsOf), about the first; weighted, the weights in their own reading.
template <class Each>
ReadingMoments ReadingMomentsOf(const Each& each, bool weighted = false) {
  int k = -1, kw = 0;
  if (weighted) {
    DecimalPlaces values, weights;
    each([&](double v, double w) {
      values.Take(v);
      weights.Take(w);
    });
    k = values.Places(), kw = weights.Places();
  } else {
    k = ReadingPlacesOf([&](const auto& f) { each([&](double v, double) { f(v); }); });
  }
  // Every value is a whole number of units at the places k: its units are its scaled double
  // rounded, with no test.
  const double scale = k >= 0 ? ScaleOf(k) : 1;
  return UnitMomentsOf(
      [&](const auto& f) { each([&](double v, double w) { f(static_cast<std::int64_t>(NearestWhole(v * scale)), w); }); },
      k, kw);
}

}  // namespace stats
