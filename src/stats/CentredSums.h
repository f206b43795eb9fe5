#pragma once
// Means, sums of powers of the deviations from the mean and sums of cross-products, taken
// about a reference value instead of about zero: data with a large common part
// (timestamps, IDs, 1e12 plus small amounts) keep every digit, and values that are all
// equal have a spread of exactly 0.
//
// Two passes over the same values. The first (MeanAbout) sums each value less the
// reference, a value of the data (the first kept one), and gives a first mean. The second
// (DeviationSums) sums the powers of each value's deviation from that first mean and the
// deviations themselves: their sum corrects the first mean for what its sum and its
// division rounded, and the power sums are carried over to the corrected mean. Values all
// equal to the reference deviate from it by exactly 0, weighted or not, so their mean is
// that value and every power sum 0.
//
// The accumulators take one value at a time (T = double), or two at once (T =
// DoublePair, two lanes side by side): the functions over spans read value j into lane
// j % 2, so that no sum waits on the one before it, and add the lanes up at the end.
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

inline double Lane(double v, int) { return v; }
inline double Lane(DoublePair v, int k) { return v[k]; }

// A sum of powers about the first mean, moved to the corrected mean by `correction`: an
// overflowed sum stays as it is (its correction would read inf - inf), and a sum of even
// powers that rounding took below 0 is 0.
inline double Corrected(double sum, double correction) { return std::isfinite(sum) ? sum - correction : sum; }
inline double CorrectedSquares(double sum, double correction) {
  const double v = Corrected(sum, correction);
  return v < 0 ? 0.0 : v;
}

}  // namespace centred

// The mean of one variable and the sums of powers of the deviations from it.
struct Moments {
  double weight = 0;      // the sum of the weights: the count of values when unweighted
  double reference = 0;   // the value the sums were taken about
  double centred = NAN;   // mean - reference, with all its digits; NaN without weight
  double mean = NAN;      // reference + centred
  double ss = 0;          // sum of w (x - mean)^2
  double s3 = 0, s4 = 0;  // sums of w (x - mean)^3 and w (x - mean)^4 (order 4 only)
  double min = NAN, max = NAN;  // the least and the largest value (the span functions only)
  // x - mean with the digits of both kept.
  double Deviation(double x) const { return (x - reference) - centred; }
};

// The first pass: the weight and the sum of the values less the reference.
template <class T>
class BasicMeanAbout {
 public:
  explicit BasicMeanAbout(double reference = 0) : reference_(reference) {}
  void Add(T x) {
    ++count_;
    sum_ += x - reference_;
  }
  void Add(T x, T w) {
    weight_ += w;
    sum_ += w * (x - reference_);
  }
  // Takes in the sums of another first pass over other values about the same reference.
  void Merge(const BasicMeanAbout& other) {
    count_ += other.count_;
    weight_ += other.weight_;
    sum_ += other.sum_;
  }
  // The sums of lane k alone.
  BasicMeanAbout<double> Lane(int k) const {
    BasicMeanAbout<double> one(reference_);
    one.count_ = count_;
    one.weight_ = centred::Lane(weight_, k);
    one.sum_ = centred::Lane(sum_, k);
    return one;
  }
  double Reference() const { return reference_; }
  // The weights of the weighted values and the count of the others.
  T Weight() const { return weight_ + static_cast<double>(count_); }
  // The first mean less the reference (NaN without weight).
  T Centred() const { return sum_ / Weight(); }

 private:
  template <class>
  friend class BasicMeanAbout;
  double reference_;
  std::size_t count_ = 0;  // values added without a weight (in each lane)
  T weight_{}, sum_{};
};
using MeanAbout = BasicMeanAbout<double>;

// The second pass over the values of a first pass: Order 2 sums the squares of the
// deviations, Order 4 also their cubes and fourth powers.
template <int Order, class T = double>
class BasicDeviationSums {
  static_assert(Order == 2 || Order == 4);

 public:
  explicit BasicDeviationSums(const MeanAbout& first)
      : reference_(first.Reference()), weight_(first.Weight()), first_(first.Centred()) {}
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
  BasicDeviationSums<Order> Lane(int k) const {
    BasicDeviationSums<Order> one(*this, k);
    return one;
  }
  // x less the first mean: other sums of the same pass can be taken of it.
  T Deviation(T x) const { return (x - reference_) - first_; }
  Moments Result() const {
    Moments m;
    m.weight = weight_;
    m.reference = reference_;
    // e: the corrected mean less the first; the sums about the first mean, moved by e.
    const double e = s1_ / weight_;
    m.centred = first_ + e;
    m.mean = reference_ + m.centred;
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
      : reference_(pairs.reference_), weight_(pairs.weight_), first_(pairs.first_),
        s1_(centred::Lane(pairs.s1_, k)), s2_(centred::Lane(pairs.s2_, k)), s3_(centred::Lane(pairs.s3_, k)),
        s4_(centred::Lane(pairs.s4_, k)) {}
  double reference_, weight_, first_;
  T s1_{}, s2_{}, s3_{}, s4_{};
};
template <int Order>
using DeviationSums = BasicDeviationSums<Order>;

// The moments of the values about a reference, with their least and largest value;
// weights empty or one per value.
template <int Order = 2>
Moments CentredMomentsAbout(double reference, std::span<const double> x, std::span<const double> w = {}) {
  const std::size_t n = x.size(), pairs = n / 2;
  const bool weighted = !w.empty();
  auto at = [](std::span<const double> v, std::size_t p) { return DoublePair{v[2 * p], v[2 * p + 1]}; };
  // First pass, with the extremes.
  BasicMeanAbout<DoublePair> first(reference);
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
  MeanAbout total = first.Lane(0);
  if (n % 2 == 1) {
    if (weighted) total.Add(x[n - 1], w[n - 1]);
    else total.Add(x[n - 1]);
    lo[0] = x[n - 1] < lo[0] ? x[n - 1] : lo[0];
    hi[0] = x[n - 1] > hi[0] ? x[n - 1] : hi[0];
  }
  total.Merge(first.Lane(1));
  // Second pass.
  BasicDeviationSums<Order, DoublePair> second(total);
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
Moments CentredMoments(std::span<const double> x, std::span<const double> w = {}) {
  return CentredMomentsAbout<Order>(x.empty() ? 0 : x[0], x, w);
}

// Two variables of the same cases: their means, sums of squares and the sum of the
// products of their deviations.
struct PairMoments {
  double weight = 0;
  double meanY = NAN, meanX = NAN;
  double syy = 0, sxx = 0, sxy = 0;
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
PairMoments CentredPairMomentsOf(double referenceY, double referenceX, Pieces&& pieces) {
  PairLanes<BasicPairMeanAbout> first{BasicPairMeanAbout<DoublePair>(referenceY, referenceX)};
  pieces([&first](const double* y, const double* x, std::size_t count) { first.Piece(y, x, count); });
  PairLanes<BasicPairDeviationSums> second{BasicPairDeviationSums<DoublePair>(first.Total())};
  pieces([&second](const double* y, const double* x, std::size_t count) { second.Piece(y, x, count); });
  return second.Total().Result();
}

// The pair moments of y and x (the same length) about their first values.
inline PairMoments CentredPairMoments(std::span<const double> y, std::span<const double> x) {
  const std::size_t n = y.size() < x.size() ? y.size() : x.size();
  return CentredPairMomentsOf(n ? y[0] : 0, n ? x[0] : 0, [&](auto&& piece) { piece(y.data(), x.data(), n); });
}

}  // namespace stats
