#pragma once
// Means and sums of powers of the deviations from the mean of one variable, taken about a
// reference value instead of about zero: data with a large common part (timestamps, IDs,
// 1e12 plus small amounts) keep every digit, and values that are all equal have a spread
// of exactly 0. It sits with the data set so that the data set's own column statistics
// take it too; the statistics layer builds its pair forms on it (stats/CentredSums.h).
//
// Two passes over the same values. The first (MeanAbout) sums each value less the
// reference, a value of the data (the first kept one), and gives a first mean. The second
// (DeviationSums) sums the powers of each value's deviation from that first mean and the
// deviations themselves: their sum corrects the first mean for what its sum and its
// division rounded, and the power sums are carried over to the corrected mean. A first
// pass that keeps the rounding of each addition beside its sum (a compensated sum, the
// spans' functions below) gives the mean itself instead, from the sum's quotient and the
// remainder of that division: the double nearest the exact mean even where one value of
// 1e15 stands among small ones, whose deviations from a first mean round too much for the
// correction. Values all
// equal to the reference deviate from it by exactly 0, weighted or not, so their mean is
// that value and every power sum 0.
//
// The accumulators take one value at a time (T = double, or long double for sums in
// extended precision), or two at once (T = DoublePair, two lanes side by side): the
// functions over spans read value j into lane j % 2, so that no sum waits on the one
// before it, and add the lanes up at the end.
//
// Weights are frequency weights; a caller passes only usable ones (above 0).
#include <cmath>
#include <cstddef>
#include <span>

namespace stats {

// Two doubles side by side, each operation on them one instruction for both where the
// processor has one (a GCC and Clang vector). Every lane rounds as a double alone.
using DoublePair = double __attribute__((vector_size(2 * sizeof(double))));

namespace centred {

// The power of two at or above a magnitude (1 for 0 or one not finite; at most 2^1023): a
// unit to divide values by without rounding, so that sums of their squares stay in range.
inline double UnitOf(double magnitude) {
  if (!(magnitude > 0) || !std::isfinite(magnitude)) return 1;
  int e = 0;
  std::frexp(magnitude, &e);
  return std::ldexp(1.0, e < 1023 ? e : 1023);
}

// v, a figure in units, times the square of its unit: NaN where that leaves the double
// range (a nonzero figure that would read 0 or an infinite one).
inline double InSquaredUnits(double v, double unit) {
  const double r = v * unit * unit;
  return (r == 0 && v != 0) || (std::isinf(r) && std::isfinite(v)) ? NAN : r;
}

// a + b as the rounded sum s and its rounding, a + b - s, exactly (Knuth's two-sum).
template <class T>
inline void TwoSum(T a, T b, T& s, T& rounding) {
  s = a + b;
  const T bp = s - a;
  rounding = (a - (s - bp)) + (b - bp);
}

inline double Lane(double v, int) { return v; }
inline long double Lane(long double v, int) { return v; }
inline double Lane(DoublePair v, int k) { return v[k]; }

// The number type of one lane of T: the type the sums are read out in.
template <class T>
using Real = decltype(Lane(T{}, 0));

// A sum of powers about the first mean, moved to the corrected mean by `correction`: an
// overflowed sum stays as it is (its correction would read inf - inf), and a sum of even
// powers that rounding took below 0 is 0.
template <class R>
R Corrected(R sum, R correction) {
  return std::isfinite(sum) ? sum - correction : sum;
}
template <class R>
R CorrectedSquares(R sum, R correction) {
  const R v = Corrected(sum, correction);
  return v < 0 ? R(0) : v;
}

}  // namespace centred

// The mean of one variable and the sums of powers of the deviations from it.
template <class R>
struct BasicMoments {
  R weight = 0;           // the sum of the weights: the count of values when unweighted
  double reference = 0;   // the value the sums were taken about
  R centred = NAN;        // mean - reference, with all its digits; NaN without weight
  R mean = NAN;           // reference + centred
  R ss = 0;               // sum of w ((x - mean) / unit)^2
  R s3 = 0, s4 = 0;       // sums of w ((x - mean) / unit)^3 and ^4 (order 4 only)
  double unit = 1;        // a power of two that the deviations were divided by
  double min = NAN, max = NAN;  // the least and the largest value (the span functions only)
  // x - mean with the digits of both kept.
  R Deviation(double x) const { return (x - reference) - centred; }
};
using Moments = BasicMoments<double>;

// The first pass: the weight and the sum of the values less the reference, compensated or
// plain.
template <class T, bool Compensated = false>
class BasicMeanAbout {
  using Real = centred::Real<T>;

 public:
  explicit BasicMeanAbout(double reference = 0) : reference_(reference) {}
  // The plain first pass of `count` values whose differences from the reference, added in
  // turn from 0, summed to `sum`: as Add would have left it, for a pass that keeps its sums
  // apart.
  static BasicMeanAbout Of(double reference, std::size_t count, T sum) {
    static_assert(!Compensated);
    BasicMeanAbout m(reference);
    m.count_ = count;
    m.sum_ = sum;
    return m;
  }
  void Add(T x) {
    ++count_;
    Take(x - reference_);
  }
  void Add(T x, T w) {
    weight_ += w;
    Take(w * (x - reference_));
  }
  // Takes in the sums of another first pass over other values about the same reference.
  void Merge(const BasicMeanAbout& other) {
    count_ += other.count_;
    weight_ += other.weight_;
    Take(other.sum_);
    rounding_ += other.rounding_;
  }
  // The sums of lane k alone.
  BasicMeanAbout<Real, Compensated> Lane(int k) const {
    BasicMeanAbout<Real, Compensated> one(reference_);
    one.count_ = count_;
    one.weight_ = centred::Lane(weight_, k);
    one.sum_ = centred::Lane(sum_, k);
    one.rounding_ = centred::Lane(rounding_, k);
    return one;
  }
  double Reference() const { return reference_; }
  // The weights of the weighted values and the count of the others.
  T Weight() const { return weight_ + static_cast<Real>(count_); }
  // The first mean less the reference (NaN without weight), and the sum it divides.
  T Centred() const { return sum_ / Weight(); }
  T Sum() const { return sum_ + rounding_; }
  // The mean less the reference less Centred(): the remainder of the division of the
  // compensated sum, divided in turn (a compensated pass only).
  T Remainder() const {
    const T w = Weight(), q = sum_ / w;
    const T r = std::fma(-q, w, sum_) + rounding_;
    return std::isfinite(r) ? r / w : T(0);
  }

 private:
  template <class, bool>
  friend class BasicMeanAbout;
  void Take(T v) {
    if constexpr (Compensated) {
      T rounding;
      centred::TwoSum(sum_, v, sum_, rounding);
      rounding_ += rounding;
    } else {
      sum_ += v;
    }
  }
  double reference_;
  std::size_t count_ = 0;  // values added without a weight (in each lane)
  T weight_{}, sum_{}, rounding_{};
};
using MeanAbout = BasicMeanAbout<double>;

// The second pass over the values of a first pass: Order 2 sums the squares of the
// deviations, Order 4 also their cubes and fourth powers.
template <int Order, class T = double>
class BasicDeviationSums {
  static_assert(Order == 2 || Order == 4);
  using Real = centred::Real<T>;

 public:
  // unit: a power of two each deviation is divided by (exactly), so that the powers of
  // deviations near either end of the double range stay in it.
  template <bool Compensated>
  explicit BasicDeviationSums(const BasicMeanAbout<Real, Compensated>& first, double unit = 1)
      : reference_(first.Reference()), weight_(first.Weight()), first_(first.Centred()),
        remainder_(Compensated ? first.Remainder() : Real(0)), unit_(unit), inverse_(1 / unit),
        compensated_(Compensated) {}
  void Add(T x) {
    const T d = Deviation(x), d2 = d * d;
    s1_ += d;
    s2_ += d2;
    if constexpr (Order == 4) {
      s3_ += d2 * d;
      s4_ += d2 * d2;
    }
  }
  void Add(T x, T w) {
    const T d = Deviation(x), wd = w * d, wd2 = wd * d;
    s1_ += wd;
    s2_ += wd2;
    if constexpr (Order == 4) {
      s3_ += wd2 * d;
      s4_ += wd2 * d * d;
    }
  }
  // Takes in the sums of another second pass over other values of the same first pass.
  void Merge(const BasicDeviationSums& other) {
    s1_ += other.s1_;
    s2_ += other.s2_;
    s3_ += other.s3_;
    s4_ += other.s4_;
  }
  BasicDeviationSums<Order, Real> Lane(int k) const {
    BasicDeviationSums<Order, Real> one(*this, k);
    return one;
  }
  // x less the first mean, in the unit: other sums of the same pass can be taken of it.
  T Deviation(T x) const { return ((x - reference_) - first_) * inverse_; }
  BasicMoments<Real> Result() const {
    BasicMoments<Real> m;
    m.weight = weight_;
    m.reference = reference_;
    // e: the mean of the deviations from the first mean; the sums about it, moved by e.
    const Real e = s1_ / weight_;
    if (compensated_) {
      // The mean from the reference, the first mean and the remainder, rounded once.
      Real level, rounding;
      centred::TwoSum(static_cast<Real>(reference_), first_, level, rounding);
      m.centred = first_ + remainder_;
      m.mean = level + (rounding + remainder_);
    } else {
      m.centred = first_ + e * unit_;
      m.mean = reference_ + m.centred;
    }
    m.unit = unit_;
    m.ss = centred::CorrectedSquares(s2_, e * s1_);
    if constexpr (Order == 4) {
      m.s3 = centred::Corrected(s3_, 3 * e * s2_ - 2 * e * e * s1_);
      m.s4 = centred::CorrectedSquares(s4_, 4 * e * s3_ - 6 * e * e * s2_ + 3 * e * e * e * s1_);
    }
    return m;
  }

 private:
  template <int, class>
  friend class BasicDeviationSums;
  // Lane k of a pass over pairs.
  template <class U>
  BasicDeviationSums(const BasicDeviationSums<Order, U>& pairs, int k)
      : reference_(pairs.reference_), weight_(pairs.weight_), first_(pairs.first_), remainder_(pairs.remainder_), unit_(pairs.unit_),
        inverse_(pairs.inverse_), compensated_(pairs.compensated_), s1_(centred::Lane(pairs.s1_, k)), s2_(centred::Lane(pairs.s2_, k)), s3_(centred::Lane(pairs.s3_, k)),
        s4_(centred::Lane(pairs.s4_, k)) {}
  double reference_;
  Real weight_, first_, remainder_, unit_, inverse_;
  bool compensated_;
  T s1_{}, s2_{}, s3_{}, s4_{};
};
template <int Order>
using DeviationSums = BasicDeviationSums<Order>;

// The moments of the values about a reference, with their least and largest value;
// weights empty or one per value. scaled: the powers of the deviations are taken in the
// unit of the values' reach from the reference (Moments::unit), so that they stay in the
// double range from values of 1e-300 to 1e300.
template <int Order = 2>
Moments CentredMomentsAbout(double reference, std::span<const double> x, std::span<const double> w = {},
                            bool scaled = false) {
  const std::size_t n = x.size(), pairs = n / 2;
  const bool weighted = !w.empty();
  auto at = [](std::span<const double> v, std::size_t p) { return DoublePair{v[2 * p], v[2 * p + 1]}; };
  // First pass, with the extremes: compensated, so that the mean is the nearest double.
  BasicMeanAbout<DoublePair, true> first(reference);
  double lo[2] = {n ? x[0] : NAN, n ? x[0] : NAN}, hi[2] = {lo[0], lo[0]};
  for (std::size_t p = 0; p < pairs; ++p) {
    if (weighted) first.Add(at(x, p), at(w, p));
    else first.Add(at(x, p));
    for (int k = 0; k < 2; ++k) {
      const double v = x[2 * p + static_cast<std::size_t>(k)];
      lo[k] = v < lo[k] ? v : lo[k];
      hi[k] = v > hi[k] ? v : hi[k];
    }
  }
  // The lanes added up, an odd last value in lane 0.
  BasicMeanAbout<double, true> total = first.Lane(0);
  if (n % 2 == 1) {
    if (weighted) total.Add(x[n - 1], w[n - 1]);
    else total.Add(x[n - 1]);
    lo[0] = x[n - 1] < lo[0] ? x[n - 1] : lo[0];
    hi[0] = x[n - 1] > hi[0] ? x[n - 1] : hi[0];
  }
  total.Merge(first.Lane(1));
  // Second pass.
  const double reach = std::fmax(std::fmax(hi[0], hi[1]) - reference, reference - std::fmin(lo[0], lo[1]));
  BasicDeviationSums<Order, DoublePair> second(total, scaled ? centred::UnitOf(reach) : 1);
  for (std::size_t p = 0; p < pairs; ++p) {
    if (weighted) second.Add(at(x, p), at(w, p));
    else second.Add(at(x, p));
  }
  DeviationSums<Order> sums = second.Lane(0);
  if (n % 2 == 1) {
    if (weighted) sums.Add(x[n - 1], w[n - 1]);
    else sums.Add(x[n - 1]);
  }
  sums.Merge(second.Lane(1));
  Moments m = sums.Result();
  m.min = lo[1] < lo[0] ? lo[1] : lo[0];
  m.max = hi[1] > hi[0] ? hi[1] : hi[0];
  return m;
}

// The same about the first value.
template <int Order = 2>
Moments CentredMoments(std::span<const double> x, std::span<const double> w = {}, bool scaled = false) {
  return CentredMomentsAbout<Order>(x.empty() ? 0 : x[0], x, w, scaled);
}

}  // namespace stats
