#pragma once
// Means, sums of squares and sums of cross-products of two variables of the same cases,
// taken about a reference value instead of about zero, in two passes as the one-variable
// sums of model/CentredMoments.h (MeanAbout, DeviationSums, CentredMoments), which this
// header brings in: data with a large common part keep every digit, and values that are
// all equal have a spread of exactly 0.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/CentredMoments.h"

namespace stats {

// A whole number that a double holds exactly (below 2^53 in magnitude).
inline bool WholeNumber(double v) {
  return std::fabs(v) < 0x1p53 && v == static_cast<double>(static_cast<std::int64_t>(v));
}

// Values of a few decimals are whole numbers of a power of ten: 0.5 is 5 tenths, 0.25 is
// 25 hundredths. On that scale their sums and differences are exact, so an exact 0 of
// theirs stays 0 where the same sums of the doubles leave rounding. Where no power of ten
// keeps the scaled values below 2^53, a power of two may: halves near 4e15 are 8e15 halves.
// A scale is named by its places: 0..kMostDecimals decimals, then kMostDecimals + j for
// 2^-j (j = 1..kMostBinaryPlaces).
inline constexpr int kMostDecimals = 9;
inline constexpr int kMostBinaryPlaces = 20;

// The scale of the places k: 10^k, or 2^(k - kMostDecimals) beyond kMostDecimals.
inline double ScaleOf(int k) {
  static constexpr double kPowers[kMostDecimals + 1] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  // 2^j from its exponent's bits, without ldexp's library call.
  return k <= kMostDecimals ? kPowers[k]
                            : std::bit_cast<double>(static_cast<std::uint64_t>(1023 + k - kMostDecimals) << 52);
}

// The whole number nearest x, ties to even, as std::nearbyint gives it in the default
// rounding mode, without its library call: below 2^52 in magnitude, adding 2^52 of x's sign
// and taking it away again rounds x at its units' place. Larger magnitudes are whole already.
inline double NearestWhole(double x) {
  constexpr double kShift = 0x1p52;
  if (!(std::fabs(x) < kShift)) return x;
  const double shift = std::copysign(kShift, x);
  return (x + shift) - shift;
}

// The number of units of the scale of the places k that v stands for, where v is the double
// nearest such a whole number below 2^53 (as the text of a value of at most k decimals
// reads, or a value of at most k - kMostDecimals binary places is); NaN otherwise.
inline double UnitsOf(double v, int k) {
  const double scale = ScaleOf(k), units = NearestWhole(v * scale);
  return std::fabs(units) < 0x1p53 && units / scale == v ? units : NAN;
}

// The fewest places at which every value taken is a whole number of units (each value's
// units at more places are its units at fewer times a power of the same base): decimals
// where every value has at most kMostDecimals of them, binary places otherwise, -1 where
// neither holds. Both ladders are climbed side by side, so a value that fits only one of
// them leaves the other to the values that fit it.
class DecimalPlaces {
 public:
  void Take(double v) {
    // A whole number within the bound is a whole number of units at both rungs as they
    // stand: the usual value of a column of codes or counts, taken without a division.
    if (std::fabs(v) < wholeBelow_ && v == static_cast<double>(static_cast<std::int64_t>(v))) return;
    Climb(v);
  }
  int Places() const { return decimals_ >= 0 ? decimals_ : binary_; }

 private:
  [[gnu::noinline]] void Climb(double v) {
    while (decimals_ >= 0 && std::isnan(UnitsOf(v, decimals_))) decimals_ = decimals_ < kMostDecimals ? decimals_ + 1 : -1;
    while (binary_ >= 0 && std::isnan(UnitsOf(v, binary_)))
      binary_ = binary_ < kMostDecimals + kMostBinaryPlaces && std::fabs(v * ScaleOf(binary_)) < 0x1p52 ? binary_ + 1 : -1;
    const double scale = std::max(decimals_ >= 0 ? ScaleOf(decimals_) : 0.0, binary_ >= 0 ? ScaleOf(binary_) : 0.0);
    // Where neither rung holds any more, nothing a value brings changes the places, but the
    // bound stays one a whole number's cast to 64 bits can take.
    wholeBelow_ = scale > 0 ? 0x1p52 / scale : 0x1p52;
  }
  int decimals_ = 0;
  int binary_ = kMostDecimals + 1;
  double wholeBelow_ = 0x1p51;  // 2^52 over the larger scale of the two rungs
};

// The shortest text of |v| that reads back as v: its digits as one whole number, how many
// there are, and the power of ten of the first.
struct ShortestDigits {
  std::int64_t digits;
  int count, exponent;
};
inline ShortestDigits ShortestDigitsOf(double v) {
  char text[40];
  const auto out = std::to_chars(text, text + sizeof text - 1, std::fabs(v), std::chars_format::scientific);
  *out.ptr = 0;
  const char* mark = std::find(text, out.ptr, 'e');
  ShortestDigits s{0, 0, std::atoi(mark + 1)};
  for (const char* c = text; c < mark; ++c)
    if (*c >= '0' && *c <= '9') s.digits = s.digits * 10 + (*c - '0'), ++s.count;
  return s;
}

// The rounding a value carries from its decimal text: none where its double is exactly its
// text, as whole numbers, halves, quarters and other short binary fractions below 2^53 are;
// half a unit in its last place otherwise. A finer binary fraction counts as its text only
// where its shortest text is it: one that is so only by its rounding (1e15 + 0.1 reads as
// 1e15 + 0.125, whose shortest text is 1000000000000000.1) carries that half unit.
inline double OwnRounding(double v) {
  // From the double's fields: its biased exponent and the lowest set bit of its
  // significand give half its last place and its binary places without a library call.
  const auto bits = std::bit_cast<std::uint64_t>(v) & ~(std::uint64_t{1} << 63);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0x7ff) return NAN;
  if (bits == 0) return 0;
  const double half = biased > 53 ? std::bit_cast<double>(static_cast<std::uint64_t>(biased - 53) << 52)
                                  : std::numeric_limits<double>::denorm_min();
  if (biased >= 1023 + 53) return half;  // 2^53 and beyond
  const std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | (biased ? std::uint64_t{1} << 52 : 0);
  const int lowest = (biased ? biased : 1) - 1023 - 52 + std::countr_zero(significand);
  if (lowest >= 0) return 0;  // a whole number
  const int places = -lowest;
  // Halves and quarters are their texts even where the double's last place is theirs and
  // a shorter text reads as them (1.7e15 + 0.25, whose shortest text is ...0.2). A finer
  // fraction is its text only where its shortest text, of as many decimals as it has
  // binary places, is it.
  if (places <= 2) return 0;
  if (places > kMostBinaryPlaces) return half;
  const ShortestDigits text = ShortestDigitsOf(v);
  return text.count - 1 - text.exponent == places ? 0 : half;
}

__extension__ typedef __int128 WholeProduct;

// Whether some one number lies within the rounding of every value taken: whether the texts
// the values were read from may all have been one number. A value's texts lie within its own
// rounding r (OwnRounding) of it, and at a power of two within r / 2 on the side toward 0,
// where the doubles lie twice as close. The ends are compared exactly, each as the double
// nearest it and what that double leaves of it: v + r lies halfway between two doubles, and
// rounded onto one of them it would meet the end of a value there, which it does not reach
// (1e15 and 1e15 + 0.1, read as 1e15 + 0.125, would seem to share 1e15).
class RoundingMeet {
 public:
  void Take(double v) {
    const double r = OwnRounding(v);
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const bool power = (bits & ((std::uint64_t{1} << 52) - 1)) == 0 && ((bits >> 52) & 0x7ff) > 53;
    const double inward = power ? r / 2 : r;
    const End low = EndOf(v, v > 0 ? -inward : -r), high = EndOf(v, v > 0 ? r : inward);
    if (Below(low_, low)) low_ = low;
    if (Below(high, high_)) high_ = high;
  }
  bool Meets() const { return !Below(high_, low_); }

 private:
  // nearest + rest, exactly.
  struct End {
    double nearest, rest;
  };
  // v + d for |d| <= |v|: the sum's rounding and what it left (exact where the sum is
  // finite; past the largest double, the end lies beyond every other).
  static End EndOf(double v, double d) {
    const double sum = v + d;
    return {sum, std::isfinite(sum) ? d - (sum - v) : 0};
  }
  static bool Below(End a, End b) { return a.nearest < b.nearest || (a.nearest == b.nearest && a.rest < b.rest); }
  End low_{-INFINITY, 0}, high_{INFINITY, 0};
};

// A sum of values in units of their places (DecimalPlaces), in 128 bits: exact for any
// number of values below 2^53 units each. Unknown where a value is no whole number of units.
struct UnitSum {
  WholeProduct units = 0;
  bool known = false;
};

// The sums of the deviations d of a sample's whole numbers of units (at the places of the
// reading every sample compared shares) from a whole number of them near its mean, and of
// d^2, exactly: n times the sum of squares about the mean, in units, is n second - first^2.
// Unknown where places is -1.
struct UnitSquares {
  WholeProduct first = 0, second = 0;
  int places = -1;
};

// Whether two means of whole numbers of units, sum1 / n1 and sum2 / n2, are equal: their
// sums (of the values less one reference) exact, compared as n2 sum1 = n1 sum2 in
// integers, which the rounding of the two quotients cannot tell. False where either sum is
// unknown.
inline bool EqualWholeMeans(const UnitSum& sum1, std::size_t n1, const UnitSum& sum2, std::size_t n2) {
  return sum1.known && sum2.known &&
         sum1.units * static_cast<WholeProduct>(n2) == sum2.units * static_cast<WholeProduct>(n1);
}

// The double nearest num / den (den > 0), rounded once: the quotient is taken to 55 bits
// or more, with a last bit set where anything is left over, so that its conversion to a
// double rounds as the exact quotient does.
inline double NearestQuotient(WholeProduct num, WholeProduct den) {
  __extension__ typedef unsigned __int128 Bits;
  if (num == 0 || den <= 0) return den > 0 ? 0.0 : NAN;
  const bool negative = num < 0;
  Bits a = negative ? Bits{0} - static_cast<Bits>(num) : static_cast<Bits>(num);
  const Bits b = static_cast<Bits>(den);
  auto width = [](Bits v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    return high ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(v));
  };
  const int shift = 55 - (width(a) - width(b));
  double r = 0;
  if (shift > 0 && width(a) + shift > 127) {
    // A small quotient of wide operands: the whole part, then one bit at a time of what is
    // left (below b, below 2^127, so twice it stays within 128 bits) until 55 bits are known.
    Bits q = a / b, left = a % b;
    int places = 0;
    while (width(q) < 55) {
      left <<= 1;
      q = (q << 1) | (left >= b);
      if (left >= b) left -= b;
      ++places;
    }
    r = std::ldexp(static_cast<double>(q | (left != 0)), -places);
  } else {
    if (shift > 0) a <<= shift;
    const Bits q = a / b, left = a % b;
    r = std::ldexp(static_cast<double>(q | (left != 0)), shift > 0 ? -shift : 0);
  }
  return negative ? -r : r;
}

// The units of the scale of the places k (ScaleOf) as an integer: 10^k, or 2^(k - kMostDecimals).
inline WholeProduct UnitsOfScale(int k) {
  return static_cast<WholeProduct>(static_cast<std::int64_t>(ScaleOf(k)));
}

// The double nearest the mean of count values whose units at the places k sum to sum.
inline double MeanOfUnits(const UnitSum& sum, std::size_t count, int k) {
  return sum.known && count ? NearestQuotient(sum.units, static_cast<WholeProduct>(count) * UnitsOfScale(k)) : NAN;
}

// Whether the doubles' sums of count values of magnitude up to level may round their mean
// by as much as 2^-17 (below a tenth of the last of four decimals): by count units in the
// last place of the level, which bounds what sums about a reference and their correction
// leave. The reports print a mean to four decimals or fewer digits; below this its rounding
// never shows, above it the mean is taken from the values' units (MeanOfUnits) where they
// are whole numbers of them.
inline bool MeanMayRound(std::size_t count, double level) {
  return static_cast<double>(count) * std::numeric_limits<double>::epsilon() * level >= 0x1p-17;
}

// The places at which every value that each(f) gives (f(v) for each) is a whole number of
// units, the reference among them (DecimalPlaces; -1 where none), and their sums less the
// reference's units, one sum for each part: part(f) as each, f(p, v) for part p < sums.size().
template <class Parts>
int UnitSumsOf(const Parts& parts, double reference, std::span<UnitSum> sums) {
  // Whole numbers, the usual values of such sums, in one pass; other values by their places.
  bool whole = WholeNumber(reference);
  if (whole) {
    const auto ref = static_cast<std::int64_t>(reference);
    for (UnitSum& s : sums) s = UnitSum{};
    parts([&](std::size_t p, double v) {
      if (!WholeNumber(v)) {
        whole = false;
        return;
      }
      sums[p].units += static_cast<std::int64_t>(v) - ref;
      sums[p].known = true;
    });
    if (whole) return 0;
  }
  DecimalPlaces places;
  places.Take(reference);
  parts([&](std::size_t, double v) { places.Take(v); });
  const int k = places.Places();
  for (UnitSum& s : sums) s = UnitSum{};
  if (k < 0) return k;
  const auto ref = static_cast<std::int64_t>(UnitsOf(reference, k));
  parts([&](std::size_t p, double v) {
    sums[p].units += static_cast<std::int64_t>(UnitsOf(v, k)) - ref;
    sums[p].known = true;
  });
  return k;
}

// The mean of the values each(f) gives (count of them) from their units (UnitSumsOf), and
// that mean less the reference, each the double nearest its exact figure; NaN where the
// values are no whole numbers of units.
struct UnitMean {
  double mean = NAN, centred = NAN;
};
// The same of count values at the places k whose units less the reference's sum to sum.
inline UnitMean UnitMeanFrom(const UnitSum& sum, std::size_t count, int k, double reference) {
  if (k < 0 || !sum.known) return {};
  UnitSum all = sum;
  all.units += static_cast<WholeProduct>(count) * static_cast<std::int64_t>(UnitsOf(reference, k));
  return {MeanOfUnits(all, count, k), MeanOfUnits(sum, count, k)};
}
template <class Each>
UnitMean UnitMeanOf(const Each& each, std::size_t count, double reference) {
  UnitSum sum;
  const int k = UnitSumsOf([&](auto&& f) { each([&](double v) { f(0, v); }); }, reference, std::span<UnitSum>(&sum, 1));
  return UnitMeanFrom(sum, count, k, reference);
}

// Two variables of the same cases: their means, sums of squares and the sum of the
// products of their deviations.
struct PairMoments {
  double weight = 0;
  double meanY = NAN, meanX = NAN;
  double syy = 0, sxx = 0, sxy = 0;  // of the deviations divided by their units
  double unitY = 1, unitX = 1;       // powers of two (1 unless the sums would leave the double range)
};

// The first pass of a pair, about the reference of each variable.
template <class T>
class BasicPairMeanAbout {
 public:
  BasicPairMeanAbout(double referenceY, double referenceX) : refY_(referenceY), refX_(referenceX) {}
  void Add(T y, T x) {
    ++count_;
    sumY_ += y - refY_;
    sumX_ += x - refX_;
  }
  void Merge(const BasicPairMeanAbout& other) {
    count_ += other.count_;
    sumY_ += other.sumY_;
    sumX_ += other.sumX_;
  }
  BasicPairMeanAbout<double> Lane(int k) const {
    BasicPairMeanAbout<double> one(refY_, refX_);
    one.count_ = count_;
    one.sumY_ = centred::Lane(sumY_, k);
    one.sumX_ = centred::Lane(sumX_, k);
    return one;
  }
  double ReferenceY() const { return refY_; }
  double ReferenceX() const { return refX_; }
  double Weight() const { return static_cast<double>(count_); }
  // The first means less the references.
  T CentredY() const { return sumY_ / Weight(); }
  T CentredX() const { return sumX_ / Weight(); }

 private:
  template <class>
  friend class BasicPairMeanAbout;
  double refY_, refX_;
  std::size_t count_ = 0;  // cases added (in each lane)
  T sumY_{}, sumX_{};
};

// The second pass of a pair.
template <class T>
class BasicPairDeviationSums {
 public:
  explicit BasicPairDeviationSums(const BasicPairMeanAbout<double>& first)
      : refY_(first.ReferenceY()), refX_(first.ReferenceX()), weight_(first.Weight()),
        firstY_(first.CentredY()), firstX_(first.CentredX()) {}
  void Add(T y, T x) {
    const T dy = (y - refY_) - firstY_, dx = (x - refX_) - firstX_;
    s1y_ += dy;
    s1x_ += dx;
    syy_ += dy * dy;
    sxx_ += dx * dx;
    sxy_ += dx * dy;
  }
  void Merge(const BasicPairDeviationSums& other) {
    s1y_ += other.s1y_;
    s1x_ += other.s1x_;
    syy_ += other.syy_;
    sxx_ += other.sxx_;
    sxy_ += other.sxy_;
  }
  BasicPairDeviationSums<double> Lane(int k) const {
    BasicPairDeviationSums<double> one(*this, k);
    return one;
  }
  PairMoments Result() const {
    PairMoments m;
    m.weight = weight_;
    const double ey = s1y_ / weight_, ex = s1x_ / weight_;
    m.meanY = refY_ + (firstY_ + ey);
    m.meanX = refX_ + (firstX_ + ex);
    m.syy = centred::CorrectedSquares(syy_, ey * s1y_);
    m.sxx = centred::CorrectedSquares(sxx_, ex * s1x_);
    m.sxy = centred::Corrected(sxy_, ey * s1x_);
    return m;
  }

 private:
  template <class>
  friend class BasicPairDeviationSums;
  template <class U>
  BasicPairDeviationSums(const BasicPairDeviationSums<U>& pairs, int k)
      : refY_(pairs.refY_), refX_(pairs.refX_), weight_(pairs.weight_), firstY_(pairs.firstY_),
        firstX_(pairs.firstX_), s1y_(centred::Lane(pairs.s1y_, k)), s1x_(centred::Lane(pairs.s1x_, k)),
        syy_(centred::Lane(pairs.syy_, k)), sxx_(centred::Lane(pairs.sxx_, k)), sxy_(centred::Lane(pairs.sxy_, k)) {}
  double refY_, refX_, weight_, firstY_, firstX_;
  T s1y_{}, s1x_{}, syy_{}, sxx_{}, sxy_{};
};

// One pass of a pair over cases that come in pieces, two at a time: case j of the whole
// stream goes into lane j % 2 however the stream is cut, so the same cases give the same
// sums to the bit read at once or piece by piece. Acc is BasicPairMeanAbout or
// BasicPairDeviationSums.
template <template <class> class Acc>
class PairLanes {
 public:
  explicit PairLanes(const Acc<DoublePair>& start) : lanes_(start) {}
  // The next count cases, y[i] and x[i].
  void Piece(const double* y, const double* x, std::size_t count) {
    if (count == 0) return;
    Acc<DoublePair> lanes = lanes_;  // a local, so that its sums stay in registers
    std::size_t i = 0;
    if (pending_) {
      lanes.Add(DoublePair{pendingY_, y[0]}, DoublePair{pendingX_, x[0]});
      pending_ = false;
      i = 1;
    }
    for (; i + 2 <= count; i += 2) lanes.Add(DoublePair{y[i], y[i + 1]}, DoublePair{x[i], x[i + 1]});
    if (i < count) {
      pending_ = true;
      pendingY_ = y[i];
      pendingX_ = x[i];
    }
    lanes_ = lanes;
  }
  // The lanes added up, an odd last case in lane 0.
  Acc<double> Total() const {
    Acc<double> total = lanes_.Lane(0);
    if (pending_) total.Add(pendingY_, pendingX_);
    total.Merge(lanes_.Lane(1));
    return total;
  }

 private:
  Acc<DoublePair> lanes_;
  bool pending_ = false;
  double pendingY_ = 0, pendingX_ = 0;
};

// The pair moments of cases read in pieces, in two passes: pieces(f) calls f(y, x, count)
// for each piece of count cases (y and x pointing at its first), in the same order each
// time. The references are the first case's values.
template <class Pieces>
PairMoments PlainPairMomentsOf(double referenceY, double referenceX, Pieces&& pieces) {
  PairLanes<BasicPairMeanAbout> first{BasicPairMeanAbout<DoublePair>(referenceY, referenceX)};
  pieces([&first](const double* y, const double* x, std::size_t count) { first.Piece(y, x, count); });
  PairLanes<BasicPairDeviationSums> second{BasicPairDeviationSums<DoublePair>(first.Total())};
  pieces([&second](const double* y, const double* x, std::size_t count) { second.Piece(y, x, count); });
  return second.Total().Result();
}

// The same, but where a sum of squares would lose its digits at either end of the double
// range (values of 1e-300 or 1e300): then the sums are taken again of the values divided by
// the units of their reach from the references (powers of two, so exactly), a few at a time.
template <class Pieces>
PairMoments CentredPairMomentsOf(double referenceY, double referenceX, Pieces&& pieces) {
  const PairMoments m = PlainPairMomentsOf(referenceY, referenceX, pieces);
  auto held = [](double s) { return s > 0x1p-900 && s < 0x1p900; };
  if (held(m.syy) && held(m.sxx)) return m;
  double reachY = 0, reachX = 0;
  pieces([&](const double* y, const double* x, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      reachY = std::fmax(reachY, std::fabs(y[i] - referenceY));
      reachX = std::fmax(reachX, std::fabs(x[i] - referenceX));
    }
  });
  const double unitY = centred::UnitOf(reachY), unitX = centred::UnitOf(reachX);
  if (unitY == 1 && unitX == 1) return m;
  const double inverseY = 1 / unitY, inverseX = 1 / unitX;
  auto scaled = [&](auto&& piece) {
    double ys[64], xs[64];
    pieces([&](const double* y, const double* x, std::size_t count) {
      for (std::size_t at = 0; at < count; at += 64) {
        const std::size_t c = count - at < 64 ? count - at : 64;
        for (std::size_t i = 0; i < c; ++i) ys[i] = y[at + i] * inverseY, xs[i] = x[at + i] * inverseX;
        piece(ys, xs, c);
      }
    });
  };
  PairMoments s = PlainPairMomentsOf(referenceY * inverseY, referenceX * inverseX, scaled);
  s.meanY *= unitY;
  s.meanX *= unitX;
  s.unitY = unitY;
  s.unitX = unitX;
  return s;
}

// The pair moments of y and x (the same length) about their first values.
inline PairMoments CentredPairMoments(std::span<const double> y, std::span<const double> x) {
  const std::size_t n = y.size() < x.size() ? y.size() : x.size();
  return CentredPairMomentsOf(n ? y[0] : 0, n ? x[0] : 0, [&](auto&& piece) { piece(y.data(), x.data(), n); });
}

}  // namespace stats
