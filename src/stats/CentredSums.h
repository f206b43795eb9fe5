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
// Weights are frequency weights; a caller passes only usable ones (above 0).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

namespace stats {

// A sum of squares that rounding took below 0 is 0; NaN (an overflowed sum) stays NaN.
inline double NotBelowZero(double v) { return v < 0 ? 0.0 : v; }

// The mean of one variable and the sums of powers of the deviations from it.
struct Moments {
  double weight = 0;      // the sum of the weights: the count of values when unweighted
  double reference = 0;   // the value the sums were taken about
  double centred = NAN;   // mean - reference, with all its digits; NaN without weight
  double mean = NAN;      // reference + centred
  double ss = 0;          // sum of w (x - mean)^2
  double s3 = 0, s4 = 0;  // sums of w (x - mean)^3 and w (x - mean)^4 (DeviationSums<4> only)
  // x - mean with the digits of both kept.
  double Deviation(double x) const { return (x - reference) - centred; }
};

// The first pass: the weight and the sum of the values less the reference.
class MeanAbout {
 public:
  explicit MeanAbout(double reference = 0) : reference_(reference) {}
  void Add(double x) {
    weight_ += 1;
    sum_ += x - reference_;
  }
  void Add(double x, double w) {
    weight_ += w;
    sum_ += w * (x - reference_);
  }
  double Reference() const { return reference_; }
  double Weight() const { return weight_; }
  // The first mean less the reference (NaN without weight).
  double Centred() const { return sum_ / weight_; }

 private:
  double reference_;
  double weight_ = 0, sum_ = 0;
};

// The second pass over the values of a first pass: Order 2 sums the squares of the
// deviations, Order 4 also their cubes and fourth powers.
template <int Order>
class DeviationSums {
  static_assert(Order == 2 || Order == 4);

 public:
  explicit DeviationSums(const MeanAbout& first)
      : reference_(first.Reference()), weight_(first.Weight()), first_(first.Centred()) {}
  void Add(double x) { Add(x, 1.0); }
  void Add(double x, double w) {
    const double d = (x - reference_) - first_, wd = w * d, wd2 = wd * d;
    s1_ += wd;
    s2_ += wd2;
    if constexpr (Order == 4) {
      s3_ += wd2 * d;
      s4_ += wd2 * d * d;
    }
  }
  Moments Result() const {
    Moments m;
    m.weight = weight_;
    m.reference = reference_;
    // e: the corrected mean less the first; the sums about the first mean, moved by e.
    const double e = s1_ / weight_;
    m.centred = first_ + e;
    m.mean = reference_ + m.centred;
    m.ss = NotBelowZero(s2_ - e * s1_);
    if constexpr (Order == 4) {
      m.s3 = s3_ - 3 * e * s2_ + 2 * e * e * s1_;
      m.s4 = NotBelowZero(s4_ - 4 * e * s3_ + 6 * e * e * s2_ - 3 * e * e * e * s1_);
    }
    return m;
  }

 private:
  double reference_, weight_, first_;
  double s1_ = 0, s2_ = 0, s3_ = 0, s4_ = 0;
};

// The moments of the values about a reference; weights empty or one per value.
template <int Order = 2>
Moments CentredMomentsAbout(double reference, std::span<const double> x, std::span<const double> w = {}) {
  MeanAbout first(reference);
  if (w.empty()) {
    for (const double v : x) first.Add(v);
  } else {
    for (std::size_t i = 0; i < x.size(); ++i) first.Add(x[i], w[i]);
  }
  DeviationSums<Order> second(first);
  if (w.empty()) {
    for (const double v : x) second.Add(v);
  } else {
    for (std::size_t i = 0; i < x.size(); ++i) second.Add(x[i], w[i]);
  }
  return second.Result();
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
class PairMeanAbout {
 public:
  PairMeanAbout(double referenceY, double referenceX) : y_(referenceY), x_(referenceX) {}
  void Add(double y, double x) {
    y_.Add(y);
    x_.Add(x);
  }
  const MeanAbout& Y() const { return y_; }
  const MeanAbout& X() const { return x_; }

 private:
  MeanAbout y_, x_;
};

// The second pass of a pair.
class PairDeviationSums {
 public:
  explicit PairDeviationSums(const PairMeanAbout& first)
      : refY_(first.Y().Reference()), refX_(first.X().Reference()), weight_(first.Y().Weight()),
        firstY_(first.Y().Centred()), firstX_(first.X().Centred()) {}
  void Add(double y, double x) {
    const double dy = (y - refY_) - firstY_, dx = (x - refX_) - firstX_;
    s1y_ += dy;
    s1x_ += dx;
    syy_ += dy * dy;
    sxx_ += dx * dx;
    sxy_ += dx * dy;
  }
  PairMoments Result() const {
    PairMoments m;
    m.weight = weight_;
    const double ey = s1y_ / weight_, ex = s1x_ / weight_;
    m.meanY = refY_ + (firstY_ + ey);
    m.meanX = refX_ + (firstX_ + ex);
    m.syy = NotBelowZero(syy_ - ey * s1y_);
    m.sxx = NotBelowZero(sxx_ - ex * s1x_);
    m.sxy = sxy_ - ey * s1x_;
    return m;
  }

 private:
  double refY_, refX_, weight_, firstY_, firstX_;
  double s1y_ = 0, s1x_ = 0, syy_ = 0, sxx_ = 0, sxy_ = 0;
};

// The pair moments of y and x (the same length) about their first values.
inline PairMoments CentredPairMoments(std::span<const double> y, std::span<const double> x) {
  const std::size_t n = std::min(y.size(), x.size());
  PairMeanAbout first(n ? y[0] : 0, n ? x[0] : 0);
  for (std::size_t k = 0; k < n; ++k) first.Add(y[k], x[k]);
  PairDeviationSums second(first);
  for (std::size_t k = 0; k < n; ++k) second.Add(y[k], x[k]);
  return second.Result();
}

}  // namespace stats
