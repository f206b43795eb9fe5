#include "stats/Regression.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>

#include "base/WidestVectors.h"
#include "stats/CentredSums.h"
#include "stats/DesignCases.h"
#include "stats/Distributions.h"
#include "stats/Median.h"
#include "stats/StreamedQR.h"

namespace stats {

namespace {

using centred::UnitOf;
using designCases::WithRows;
using designCases::EachValue;
using designCases::Gathered;
using designCases::kPredictionBlock;
using designCases::MagnitudeOf;
using designCases::ValueOf;
using qr::kBlock;
using qr::SolveTriangle;
using qr::StreamedQR;



// Cases a share of a pass over many cases takes (whole blocks of the streamed factor and of
// the prediction sums): each share is summed on its own, and the shares' sums are joined in
// order, so a design of up to this many cases is one share.
constexpr std::size_t kShareCases = 32768;

// Fits of up to this many cases judge a step of refinement by passes over their cases
// again, which cost nothing beside the fit's own.
constexpr std::size_t kSmallFitCases = 4096;

std::size_t SharesOf(std::size_t n) { return std::max<std::size_t>(1, (n + kShareCases - 1) / kShareCases); }

// job(s) for each share s of `count`, through the design's spread where it has one.
void RunShares(const RegressionDesign& d, std::size_t count, const std::function<void(std::size_t)>& job) {
  if (d.spread && count > 1) {
    d.spread(count, job);
    return;
  }
  for (std::size_t s = 0; s < count; ++s) job(s);
}

// Where each explanatory column's values begin.
std::vector<const double*> Columns(const RegressionDesign& d) {
  std::vector<const double*> col(d.x.size());
  for (std::size_t j = 0; j < col.size(); ++j) col[j] = d.x[j].data();
  return col;
}

bool KnownRanges(const RegressionDesign& d) { return d.ranges.size() == d.x.size() + 1; }

// The largest |v - centre| of a column (column 0 is y): from its known range (the same
// figure, as rounding keeps the order of the differences), or from a pass over it.
double Spread(const RegressionDesign& d, std::size_t column, double centre) {
  if (KnownRanges(d)) {
    const RegressionDesign::Range& r = d.ranges[column];
    return std::max(std::fabs(r.min - centre), std::fabs(r.max - centre));
  }
  double m = 0;
  EachValue(d, column, [&](double v) { m = std::max(m, std::fabs(v - centre)); });
  return m;
}

// The centre of a fit, and the unit of each column's spread about it, column 0 for y (left
// at 1 and its centre at 0 unless withY): with a constant, each column's first case's value;
// without one, 0. A column whose spread about its first value passes the double range
// (values of both signs near it) keeps 0 as its centre.
FitCentre CentreOf(const RegressionDesign& d, bool withY, std::vector<double>& units) {
  FitCentre c;
  c.x.assign(d.x.size(), 0);
  units.assign(d.x.size() + 1, 1);
  const bool centred = d.constant && d.Cases() > 0;
  for (std::size_t column = withY ? 0 : 1; column <= d.x.size(); ++column) {
    double centre = 0;
    if (centred) centre = ValueOf(d, column, 0);
    double spread = Spread(d, column, centre);
    if (!std::isfinite(spread) && centre != 0) spread = Spread(d, column, centre = 0);
    (column == 0 ? c.y : c.x[column - 1]) = centre;
    units[column] = UnitOf(spread);
  }
  return c;
}

// The scale of each model column: 1 for the constant, else the unit of the column's spread
// about its centre (1 for a column that has none, which stays all 0).
std::vector<double> ColumnScales(const RegressionDesign& d, const std::vector<double>& units) {
  std::vector<double> scale;
  if (d.constant) scale.push_back(1);
  scale.insert(scale.end(), units.begin() + 1, units.end());
  return scale;
}

template <class T>
std::vector<T> Inverses(const std::vector<double>& scale) {
  std::vector<T> inv(scale.size());
  for (std::size_t c = 0; c < scale.size(); ++c) inv[c] = T(1) / static_cast<T>(scale[c]);
  return inv;
}

// From a solved factor: the coefficients of the centred columns (unscaled), and the
// covariance of the model's coefficients with the square roots of its diagonal. The model's
// constant is the centred one less each slope times its column's centre, so its row of
// R^-1 is moved the same way before the products: (M R^-1)(M R^-1)', M the map from the
// scaled centred coefficients to the model's. Taken in extended precision, whose range holds
// the variances of columns of magnitude 1e300 (1e-600), so each root is in range where the
// covariance is not.
template <class T>
void Unscale(const RegressionDesign& d, const FitCentre& centre, const std::vector<T>& s, const std::vector<T>& rinv,
             const std::vector<double>& scale, std::vector<double>& coef, std::vector<double>& cov,
             std::vector<double>& root) {
  const std::size_t p = s.size();
  std::vector<long double> w(p * p);
  coef.resize(p);
  for (std::size_t j = 0; j < p; ++j) {
    coef[j] = static_cast<double>(s[j] / static_cast<T>(scale[j]));
    for (std::size_t c = 0; c < p; ++c) w[j * p + c] = static_cast<long double>(rinv[j * p + c]) / scale[j];
  }
  if (d.constant)
    for (std::size_t j = 1; j < p; ++j)
      if (const long double shift = centre.x[j - 1]; shift != 0)
        for (std::size_t c = j; c < p; ++c) w[c] -= shift * w[j * p + c];
  cov.assign(p * p, 0);
  root.assign(p, 0);
  for (std::size_t a = 0; a < p; ++a)
    for (std::size_t b = a; b < p; ++b) {
      long double acc = 0;
      for (std::size_t c = std::max(a, b); c < p; ++c) acc += w[a * p + c] * w[b * p + c];
      cov[a * p + b] = cov[b * p + a] = static_cast<double>(acc);
      if (a == b) root[a] = static_cast<double>(std::sqrt(acc));
    }
}

// The model's coefficients from those of the centred columns: the constant moved back by
// each slope times its column's centre (and by the centre of y).
template <class R>
std::vector<double> ModelCoefficients(const RegressionDesign& d, const FitCentre& centre, const std::vector<R>& centred) {
  std::vector<double> coef(centred.begin(), centred.end());
  if (d.constant) {
    long double b0 = static_cast<long double>(centre.y) + centred[0];
    for (std::size_t j = 1; j < coef.size(); ++j) b0 -= static_cast<long double>(centre.x[j - 1]) * centred[j];
    coef[0] = static_cast<double>(b0);
  }
  return coef;
}

// The fitted values less the centre of y for the cases [from, from + out.size()): the
// centred constant plus each slope times its column's distance from its centre, summed case
// by case in the precision of T.
// col: where each of the k explanatory columns begins (Columns); at: where a case lies in
// them (DesignCases.h).
template <class T, class At>
void CentredPredictions(const double* const* col, std::size_t k, const std::vector<double>& xCentre, double constant,
                        std::span<const double> slopes, std::size_t from, std::span<T> out, At at) {
  const double* b = slopes.data();
  const double* r = xCentre.data();
  // Two cases at a time, so that the sum of one does not wait on its own last addition.
  std::size_t i = 0;
  for (; i + 2 <= out.size(); i += 2) {
    const std::size_t row0 = at(from + i), row1 = at(from + i + 1);
    T z0 = static_cast<T>(constant), z1 = z0;
    for (std::size_t j = 0; j < k; ++j) {
      const T bj = static_cast<T>(b[j]), rj = static_cast<T>(r[j]);
      z0 += bj * (static_cast<T>(col[j][row0]) - rj);
      z1 += bj * (static_cast<T>(col[j][row1]) - rj);
    }
    out[i] = z0;
    out[i + 1] = z1;
  }
  for (; i < out.size(); ++i) {
    const std::size_t row = at(from + i);
    T z = static_cast<T>(constant);
    for (std::size_t j = 0; j < k; ++j)
      z += static_cast<T>(b[j]) * (static_cast<T>(col[j][row]) - static_cast<T>(r[j]));
    out[i] = z;
  }
}

std::span<const double> Slopes(const RegressionDesign& d, const std::vector<double>& coef) {
  return std::span<const double>(coef).subspan(d.constant ? 1 : 0);
}

// The centred coefficients of a least-squares pass (constant first when present) and the
// model's covariance, with the roots of its diagonal; inverse: R^-1 of the centred columns
// (row j divided by column j's scale, row-major p x p), whose product with its transpose is
// the inverse of their cross-products.
template <class T>
bool LeastSquaresPass(const RegressionDesign& d, const std::vector<double>& scale, LinearFit& fit,
                      std::vector<double>& centred, std::vector<double>& root, std::vector<long double>& inverse) {
  // The pass in extended precision, for a design near singular, takes every case in one
  // factor: the order of its reflections then is that of the cases, as the fit's figures were
  // first found, where the factors of shares joined would move them by a part of their
  // standard errors.
  const std::size_t p = d.Terms(), n = d.Cases(), shares = std::is_same_v<T, double> ? SharesOf(n) : 1;
  const std::size_t share = std::is_same_v<T, double> ? kShareCases : std::max<std::size_t>(n, 1);
  const std::vector<T> inv = Inverses<T>(scale);
  std::vector<StreamedQR<T>> qr;
  qr.reserve(shares);
  for (std::size_t s = 0; s < shares; ++s) qr.emplace_back(p);
  const T yCentre = static_cast<T>(fit.centre.y);
  const std::vector<const double*> columns = Columns(d);
  const double* const* x = columns.data();
  const double* y = d.y.data();
  const std::size_t k = d.x.size();
  // Each share's cases go into a factor of their own, and the factors are folded into the
  // first in order. In double every step of a case is the same for each case, so the pass
  // is built for the widest instructions (the figures the same to the bit).
  RunShares(d, shares, [&](std::size_t s) {
    StreamedQR<T>& q = qr[s];
    const std::size_t from = s * share, to = std::min(n, from + share);
    WithRows(d, [&](auto at) {
      // A block of cases is written into the factor column by column, so that each column
      // is read straight on: each case's row of the design centred and scaled, with the
      // constant's 1 first where the model has one, and its y less y's centre.
      auto pass = [&]() __attribute__((always_inline)) {
        const std::size_t w = q.Width();
        for (std::size_t i0 = from; i0 < to;) {
          const std::size_t b = std::min(kBlock - q.Pending(), to - i0);
          T* const room = q.Room();
          std::size_t c = 0;
          if (d.constant) {
            for (std::size_t i = 0; i < b; ++i) room[i * w] = 1;
            c = 1;
          }
          for (std::size_t j = 0; j < k; ++j, ++c) {
            const double* xj = x[j];
            const T centre = static_cast<T>(fit.centre.x[j]), scale = inv[c];
            for (std::size_t i = 0; i < b; ++i) room[i * w + c] = (static_cast<T>(xj[at(i0 + i)]) - centre) * scale;
          }
          for (std::size_t i = 0; i < b; ++i) room[i * w + p] = static_cast<T>(y[at(i0 + i)]) - yCentre;
          q.Took(b);
          i0 += b;
        }
        q.Flush();
      };
      if constexpr (std::is_same_v<T, double>) Cpu::OnWidestVectors(pass);
      else pass();
    });
  });
  for (std::size_t s = 1; s < shares; ++s) qr[0].Fold(qr[s]);
  std::vector<T> s, rinv;
  if (!qr[0].Solve(s, rinv, fit.condition)) return false;
  Unscale(d, fit.centre, s, rinv, scale, centred, fit.cov, root);
  inverse.assign(p * p, 0);
  for (std::size_t j = 0; j < p; ++j)
    for (std::size_t c = j; c < p; ++c) inverse[j * p + c] = static_cast<long double>(rinv[j * p + c]) / scale[j];
  return true;
}

// The total sum of squares of y: about its mean (CentredSums.h, in extended precision),
// or about 0 for a model without a constant.
long double TotalSquares(const RegressionDesign& d, bool aboutMean) {
  if (d.Cases() == 0) return 0;
  if (!aboutMean) {
    long double ss = 0;
    EachValue(d, 0, [&](double v) { ss += static_cast<long double>(v) * v; });
    return ss;
  }
  BasicMeanAbout<long double> first(ValueOf(d, 0, 0));
  EachValue(d, 0, [&](double v) { first.Add(v); });
  BasicDeviationSums<2, long double> second(first);
  EachValue(d, 0, [&](double v) { second.Add(v); });
  return second.Result().ss;
}

// Residual sum of squares and the sum of squares of y - centre y, in units of ys squared,
// from the coefficients of the centred columns, with each centred column's sum of products
// with the residuals (in units of ys); the sums of squares in extended precision. With
// total, y's total sum of squares (TotalSquares) too, taken beside the shares.
void ResidualSums(const RegressionDesign& d, const LinearFit& fit, const std::vector<double>& centred, double ys,
                  long double& sse, long double& yy, std::vector<long double>& products, long double* total) {
  const std::size_t first = d.constant ? 1 : 0, k = d.x.size(), p = d.Terms(), n = d.Cases(), shares = SharesOf(n);
  const std::span<const double> slopes = Slopes(d, centred);
  const double constant = d.constant ? centred[0] : 0;
  // ys is a power of two, so a product by its inverse is the quotient itself.
  const long double yCentre = fit.centre.y, inverse = 1 / static_cast<long double>(ys);
  const std::vector<const double*> col = Columns(d);
  // Each share's sums, a cache line apart from the next share's: the residuals' squares,
  // y's, then the products.
  const std::size_t stride = p + 2 + 64 / sizeof(long double);
  std::vector<long double> sums(shares * stride, 0);
  // The total, where it is taken beside the shares, is the first job, so that it does not
  // come last.
  const bool beside = total && shares > 1;
  RunShares(d, shares + (beside ? 1 : 0), [&](std::size_t job) {
    if (beside && job == 0) {
      *total = TotalSquares(d, d.constant);
      return;
    }
    const std::size_t share = beside ? job - 1 : job;
    long double* const part = &sums[share * stride];
    long double* const sum = part + 2;
    long double squares = 0, yy = 0;
    long double pred[kPredictionBlock];
    double residual[kPredictionBlock];
    const std::size_t end = std::min(n, (share + 1) * kShareCases);
    WithRows(d, [&](auto at) {
    for (std::size_t from = share * kShareCases; from < end; from += kPredictionBlock) {
      const std::span<long double> out(pred, std::min(kPredictionBlock, end - from));
      CentredPredictions(col.data(), k, fit.centre.x, constant, slopes, from, out, at);
      for (std::size_t i = 0; i < out.size(); ++i) {
        const long double y = (d.y[at(from + i)] - yCentre) * inverse, e = y - out[i] * inverse;
        squares += e * e;
        yy += y * y;
        residual[i] = static_cast<double>(e);
      }
      // The products in double: each residual is already taken with all its digits, and
      // the rounding of their sums is that of the residuals' size, far below the part of
      // the products that the pass's rounding left.
      const double* e = residual;
      if (d.constant) {
        double lanes[4] = {};
        std::size_t i = 0;
        for (; i + 4 <= out.size(); i += 4)
          for (std::size_t l = 0; l < 4; ++l) lanes[l] += e[i + l];
        for (; i < out.size(); ++i) lanes[0] += e[i];
        sum[0] += (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
      }
      // Four sums side by side, so that no addition waits on the one before it.
      for (std::size_t j = 0; j < k; ++j) {
        const double* x = col[j];
        const double centre = fit.centre.x[j];
        double acc[4] = {};
        std::size_t i = 0;
        for (; i + 4 <= out.size(); i += 4)
          for (std::size_t l = 0; l < 4; ++l) acc[l] += (x[at(from + i + l)] - centre) * e[i + l];
        for (; i < out.size(); ++i) acc[0] += (x[at(from + i)] - centre) * e[i];
        sum[first + j] += (acc[0] + acc[1]) + (acc[2] + acc[3]);
      }
    }
    });
    part[0] = squares;
    part[1] = yy;
  });
  sse = yy = 0;
  products.assign(p, 0);
  for (std::size_t share = 0; share < shares; ++share) {
    const long double* part = &sums[share * stride];
    sse += part[0];
    yy += part[1];
    for (std::size_t j = 0; j < p; ++j) products[j] += part[2 + j];
  }
  if (total && !beside) *total = TotalSquares(d, d.constant);
}

// One step of refinement: the correction (X'X)^-1 X'e of the centred coefficients, from
// the residuals' products with the columns in extended precision, which takes from them
// what the rounding of the pass's sums over many cases left (the constant of 100,000
// amounts keeps its last digit). The residual sum of squares falls by e'X (X'X)^-1 X'e.
// Returns the coefficients in extended precision.
std::vector<long double> Refined(const std::vector<long double>& inverse, const std::vector<long double>& products,
                                 double ys, std::vector<double>& centred, long double& sse) {
  const std::size_t p = centred.size();
  std::vector<long double> t(p, 0), refined(p);
  for (std::size_t c = 0; c < p; ++c)
    for (std::size_t j = 0; j <= c; ++j) t[c] += inverse[j * p + c] * products[j];
  long double drop = 0;
  for (std::size_t j = 0; j < p; ++j) {
    long double step = 0;
    for (std::size_t c = j; c < p; ++c) step += inverse[j * p + c] * t[c];
    step *= ys;
    refined[j] = centred[j] + step;
    drop += step * products[j];
  }
  if (!std::isfinite(drop)) {
    for (std::size_t j = 0; j < p; ++j) refined[j] = centred[j];
    return refined;
  }
  for (std::size_t j = 0; j < p; ++j) centred[j] = static_cast<double>(refined[j]);
  sse = std::max<long double>(0, sse - drop / ys);
  return refined;
}

// The largest |v| of column `column` (0 for y): from its known range, or from a pass.
double LargestOf(const RegressionDesign& d, std::size_t column) {
  if (KnownRanges(d)) return std::max(std::fabs(d.ranges[column].min), std::fabs(d.ranges[column].max));
  return MagnitudeOf(d, column);
}

// Whether y has no variation beyond its own rounding: some one value lies within every
// value's rounding (OwnRounding), as a column of equal texts read into doubles a unit apart
// does. tss is y's total sum of squares in units of ys squared; no such y has one above
// n (eps m)^2, m its largest magnitude, so the pass is made only below that.
bool WithinOwnRounding(const RegressionDesign& d, double ys, long double tss) {
  const long double reach = std::numeric_limits<double>::epsilon() * static_cast<long double>(LargestOf(d, 0)) / ys;
  if (!d.constant || tss > static_cast<long double>(d.Cases()) * reach * reach) return false;
  double lo = -INFINITY, hi = INFINITY;
  EachValue(d, 0, [&](double v) {
    const double r = OwnRounding(v);
    lo = std::max(lo, v - r);
    hi = std::min(hi, v + r);
  });
  return lo <= hi;
}

// What the rounding of a fit's values can make of its residual sum of squares (in units of
// ys squared). Each value carries only its own rounding (OwnRounding): a case's residual at
// the exact fit of the values' texts is at most c = r(y) + sum |b_j| r(x_j), and the
// computation on the centred values adds up to 2 eps s, s = |y - centre y| + |centred
// constant| + sum |b_j (x_j - centre x_j)|. own is the sum of c^2 over the cases, all that
// of (c + 2 eps s)^2. (The pass over the cases is made only for an sse below the largest
// case of all times n; beyond it both are left at -1, which no sum of squares is below.)
struct RoundingBounds {
  long double own = -1, all = -1;
};

// The sums of RoundingBounds, from a pass over the cases whatever the fit's sse.
RoundingBounds RoundingSums(const RegressionDesign& d, const LinearFit& fit, const std::vector<double>& centred,
                            double ys) {
  RoundingBounds out{0, 0};
  const std::size_t first = d.constant ? 1 : 0, k = d.x.size();
  const long double eps = std::numeric_limits<double>::epsilon(), inverse = 1 / static_cast<long double>(ys);
  const double c0 = d.constant ? std::fabs(centred[0]) : 0;
  const std::vector<const double*> col = Columns(d);
  WithRows(d, [&](auto at) {
    for (std::size_t i = 0; i < d.Cases(); ++i) {
      const std::size_t row = at(i);
      const double y = d.y[row];
      long double own = OwnRounding(y), s = std::fabs(y - fit.centre.y) + c0;
      for (std::size_t j = 0; j < k; ++j) {
        const long double b = std::fabs(centred[first + j]);
        const double x = col[j][row];
        own += b * OwnRounding(x);
        s += b * std::fabs(x - fit.centre.x[j]);
      }
      const long double c = own * inverse, e = (own + 2 * eps * s) * inverse;
      out.own += c * c;
      out.all += e * e;
    }
  });
  return out;
}

RoundingBounds BoundsOf(const RegressionDesign& d, const LinearFit& fit, const std::vector<double>& centred, double ys,
                        long double sse) {
  const std::size_t first = d.constant ? 1 : 0, k = d.x.size();
  const long double eps = std::numeric_limits<double>::epsilon(), inverse = 1 / static_cast<long double>(ys);
  const double c0 = d.constant ? std::fabs(centred[0]) : 0;
  const long double n = static_cast<long double>(d.Cases());
  // No value lies farther from its centre than twice the largest magnitude, so the spreads
  // are sought only for a sum within that first reach.
  long double most = 0.5L * LargestOf(d, 0);
  for (std::size_t j = 0; j < k; ++j) most += 0.5L * std::fabs(centred[first + j]) * LargestOf(d, j + 1);
  const long double outer = eps * (most + 2 * (4 * most + c0)) * inverse;
  if (sse > n * outer * outer) return {};
  long double reach = Spread(d, 0, fit.centre.y) + c0;
  for (std::size_t j = 0; j < k; ++j) reach += std::fabs(centred[first + j]) * Spread(d, j + 1, fit.centre.x[j]);
  const long double largest = eps * (most + 2 * reach) * inverse;
  if (sse > n * largest * largest) return {};
  return RoundingSums(d, fit, centred, ys);
}

// Whether a fit whose residual sum of squares is sse (tss its total sum of squares, both in
// units of ys squared) is exact: sse within what the rounding of its values can make
// (RoundingBounds::all), and its regression sum of squares kExactFitAbove times above that.
// Whole numbers and short binary fractions near 1e15 keep residuals of one unit, and
// decimals against them keep theirs, where a bound of the level's last place took them for
// rounding.
bool ExactFit(const RoundingBounds& bounds, long double sse, long double tss) {
  if (sse == 0) return tss > 0;
  return sse <= bounds.all && tss - sse > kExactFitAbove * bounds.all;
}

// Whether a step of refinement moves no centred coefficient beyond what the values' own
// rounding can move it: residuals e change b by (X'X)^-1 X'e, at most sqrt(own (X'X)^-1_jj)
// in b_j for residuals whose squares sum to own (RoundingBounds::own, units of ys squared).
// A step within that reach goes to the least squares of the values' doubles, which their
// rounding may have moved from that of their texts by as much: it is no nearer the texts'.
bool WithinOwnReach(const std::vector<long double>& inverse, const std::vector<long double>& refined,
                    const std::vector<double>& unrefined, long double own, double ys) {
  const std::size_t p = unrefined.size();
  for (std::size_t j = 0; j < p; ++j) {
    long double diagonal = 0;
    for (std::size_t c = j; c < p; ++c) diagonal += inverse[j * p + c] * inverse[j * p + c];
    if (std::fabs(refined[j] - unrefined[j]) > std::sqrt(own * diagonal) * ys) return false;
  }
  return true;
}

}  // namespace

LinearFit FitLeastSquares(const RegressionDesign& d, bool forceExtended) {
  LinearFit fit;
  const std::size_t p = d.Terms(), n = d.Cases();
  std::vector<double> units;
  fit.centre = CentreOf(d, true, units);
  const std::vector<double> scale = ColumnScales(d, units);
  // The sums of squares are taken in the unit of y's spread about its centre, finite however
  // near the double range y is.
  const double ys = units[0];
  std::vector<double> centred, root;
  std::vector<long double> inverse, products;
  long double sse = 0, yy = 0, total = -1;  // total: y's total sum of squares, once taken
  bool ok = !forceExtended && LeastSquaresPass<double>(d, scale, fit, centred, root, inverse);
  bool again = forceExtended || !ok;
  if (ok && !again) {
    // The coefficients' sensitivity to rounding: cond (1 + cond tan t), t the angle between
    // the centred y and its fitted values, so a fit that explains little of y is redone too.
    ResidualSums(d, fit, centred, ys, sse, yy, products, total < 0 ? &total : nullptr);
    const long double fitted = yy - sse;
    const double tangent = fitted > 0 ? static_cast<double>(std::sqrt(sse / fitted)) : 1e300;
    again = fit.condition * (1 + fit.condition * tangent) > kExtendedCondition;
  }
  if (again) {
    fit.extended = true;
    ok = LeastSquaresPass<long double>(d, scale, fit, centred, root, inverse);
    if (ok) ResidualSums(d, fit, centred, ys, sse, yy, products, total < 0 ? &total : nullptr);
  }
  if (!ok || fit.condition > kSingularCondition) {
    fit.status = FitStatus::Singular;
    fit.coef.clear();
    fit.cov.clear();
    return fit;
  }
  // The step of refinement takes what the rounding of the pass's sums left, not what the
  // values' own rounding put in y: residuals no more than that rounding are left as they
  // are, and in a small fit taken in double so is a step that moves no coefficient beyond
  // the values' own reach (Pontius and Wampler2 lost a fifth of a digit to such steps; in
  // extended precision, the step of a near-singular design lies within that worst case and
  // still takes from it what the pass left, Filip a third of a digit in its estimates). In
  // a design the fit took again in extended precision for its condition, and in any fit of
  // up to kSmallFitCases, where the pass costs nothing, the step stands only where the
  // residual sum of squares at its coefficients, taken again in extended precision, is
  // below that at the pass's own: the products in double it starts from may keep too few
  // digits beside large residuals, and its step would move the coefficients away from the
  // least squares (Wampler4 lost four digits to it, Longley a fifth of one).
  RoundingBounds bounds = BoundsOf(d, fit, centred, ys, sse);
  std::vector<long double> refined(centred.begin(), centred.end());
  if (sse > bounds.own) {
    const std::vector<double> unrefined = centred;
    const long double unrefinedSse = sse;
    refined = Refined(inverse, products, ys, centred, sse);
    const bool small = n <= kSmallFitCases;
    bool stands = true;
    if (small && !fit.extended) {
      const long double own = bounds.own >= 0 ? bounds.own : RoundingSums(d, fit, unrefined, ys).own;
      stands = !WithinOwnReach(inverse, refined, unrefined, own, ys);
    }
    if (stands && (fit.extended || small) && centred != unrefined) {
      long double again = 0, yyAgain = 0;
      ResidualSums(d, fit, centred, ys, again, yyAgain, products, nullptr);
      stands = again < unrefinedSse;
      if (stands) {
        sse = again;
        // A sum the step brought within the bounds' reach is judged by them.
        if (bounds.all < 0) bounds = BoundsOf(d, fit, centred, ys, sse);
      }
    }
    if (!stands) {
      centred = unrefined;
      refined.assign(unrefined.begin(), unrefined.end());
      sse = unrefinedSse;
    }
  }
  fit.centre.constant = d.constant ? centred[0] : 0;
  fit.coef = ModelCoefficients(d, fit.centre, refined);
  const long double tss = total / (static_cast<long double>(ys) * ys);
  if (ExactFit(bounds, sse, tss)) sse = 0;
  fit.yWithinRounding = WithinOwnRounding(d, ys, tss);
  fit.yScale = ys;
  fit.unitSse = static_cast<double>(sse);
  fit.unitTss = static_cast<double>(tss);
  // Sums beyond the double range are not finite: shown as NA, never as a largest double.
  fit.sse = static_cast<double>(sse * ys * ys);
  fit.tss = static_cast<double>(tss * ys * ys);
  fit.residualDf = static_cast<double>(n) - static_cast<double>(p);
  fit.mse = fit.residualDf > 0 ? fit.sse / fit.residualDf : NAN;
  // Each standard error from its parts in range: sqrt(cov_jj) ys sqrt(sse / ys^2 / df).
  const double unitSd = fit.residualDf > 0 ? std::sqrt(fit.unitSse / fit.residualDf) : NAN;
  fit.se.assign(p, 0);
  for (std::size_t j = 0; j < p; ++j) {
    const double v = root[j] * ys * unitSd;
    if (v > 0 && std::isfinite(v)) fit.se[j] = v;
  }
  return fit;
}

void FittedValues(const RegressionDesign& d, const LinearFit& fit, std::vector<double>* fitted,
                  std::vector<double>* residuals) {
  const std::size_t n = d.Cases();
  std::vector<double> scratch;
  std::vector<double>& pred = fitted ? *fitted : residuals ? *residuals : scratch;
  pred.assign(n, NAN);
  if (residuals && residuals != &pred) residuals->assign(n, NAN);
  if (fit.coef.size() != d.Terms()) return;
  const std::span<const double> slopes = Slopes(d, fit.coef);
  const double yCentre = fit.centre.y;
  const std::vector<const double*> col = Columns(d);
  RunShares(d, SharesOf(n), [&](std::size_t share) {
    const std::size_t from = share * kShareCases, to = std::min(n, from + kShareCases);
    WithRows(d, [&](auto at) {
      CentredPredictions(col.data(), d.x.size(), fit.centre.x, fit.centre.constant, slopes, from,
                         std::span<double>(pred.data() + from, to - from), at);
      if (residuals)
        for (std::size_t i = from; i < to; ++i) (*residuals)[i] = (d.y[at(i)] - yCentre) - pred[i];
    });
    if (fitted)
      for (std::size_t i = from; i < to; ++i) (*fitted)[i] += yCentre;
  });
}

LinearSummary Summarize(const RegressionDesign& d, const LinearFit& fit) {
  LinearSummary s;
  const double n = static_cast<double>(d.Cases());
  const double k = static_cast<double>(d.x.size());
  const double c = d.constant ? 1 : 0;
  s.regressionDf = k;
  s.totalDf = n - c;
  s.regressionSS = fit.tss - fit.sse;
  auto ratio = [](double a, double b) {
    const double r = a / b;
    return std::isfinite(r) ? r : NAN;
  };
  // The ratios from the sums in units of the largest |y| squared, finite for any data.
  // A y whose variation is no more than its own rounding has none to explain: as a
  // constant column, no R square and no F.
  s.rsq = fit.unitTss > 0 && !fit.yWithinRounding ? 1 - fit.unitSse / fit.unitTss : NAN;
  s.adjRsq = 1 - ratio((1 - s.rsq) * (n - c), fit.residualDf);
  const double unitMse = fit.residualDf > 0 ? fit.unitSse / fit.residualDf : NAN;
  s.f = unitMse > 0 && k > 0 && !fit.yWithinRounding ? ratio((fit.unitTss - fit.unitSse) / k, unitMse) : NAN;
  s.pF = std::isfinite(s.f) ? Distributions::FDIST(k, fit.residualDf, std::max(s.f, 0.0)) : NAN;
  return s;
}

double LogisticP(double z) {
  if (std::isnan(z)) return NAN;
  const double e = std::exp(-std::fabs(z));
  return z >= 0 ? 1 / (1 + e) : e / (1 + e);
}

namespace {

// Where the condition estimate of the scaled design passes this, the weighted cross-products
// of a Newton step keep too few digits (their rounding grows with its square), and the
// steps are taken by the streamed QR in extended precision instead.
constexpr double kCrossProductCondition = 1e3;

// Cases a logistic pass takes at a time, so that its scratch stays in the nearest cache.
constexpr std::size_t kPassBlock = 128;

// Lanes of the sums over a block of cases: each lane sums every kLanes-th case, so the
// lanes run side by side.
constexpr std::size_t kLanes = 4;

// Below this e^-|z|, log(1 + e) is taken by its series, whose few terms reach double
// precision there; above it, 1 + e goes into the block's product of factors.
constexpr double kSeriesBelow = 0x1p-10;

// The sums over the first m of a block's cases (m a multiple of kLanes) of a[i] b_t[i] for
// each of kCount columns b_t, added to out[t * stride]: each sum in kLanes lanes, every
// column's lanes side by side, a[i] read once for them all.
template <std::size_t kCount>
[[gnu::always_inline]] inline void LaneDots(const double* a, const double* const* b, std::size_t m, double* out,
                                            std::size_t stride) {
  double s[kCount][kLanes] = {};
  for (std::size_t i = 0; i < m; i += kLanes)
    for (std::size_t t = 0; t < kCount; ++t)
      for (std::size_t u = 0; u < kLanes; ++u) s[t][u] += a[i + u] * b[t][i + u];
  for (std::size_t t = 0; t < kCount; ++t) out[t * stride] += (s[t][0] + s[t][1]) + (s[t][2] + s[t][3]);
}

// The same for any number of columns, four at a time.
[[gnu::always_inline]] inline void LaneDots(const double* a, const double* const* b, std::size_t count, std::size_t m,
                                            double* out, std::size_t stride) {
  for (; count >= 4; count -= 4, b += 4, out += 4 * stride) LaneDots<4>(a, b, m, out, stride);
  if (count == 3) LaneDots<3>(a, b, m, out, stride);
  if (count == 2) LaneDots<2>(a, b, m, out, stride);
  if (count == 1) LaneDots<1>(a, b, m, out, stride);
}

// The system of one Newton step, formed block by block in the pass that takes the deviance:
// in double, the weighted cross-products of the centred, scaled design X_s and its score
// (X_s' W X_s and X_s' (y - p)), whose Cholesky factor is the triangular factor of
// sqrt(W) X_s; in extended precision, that factor by the streamed QR of sqrt(W) X_s with the
// right-hand side (y - p) / sqrt(w), as in least squares.
class NewtonSystem {
 public:
  NewtonSystem(std::size_t p, bool extended) : p_(p), extended_(extended) {
    if (extended) qr_.emplace(p);
    else products_.assign((p + 1) * (p + 1), 0);
  }
  bool Extended() const { return extended_; }

  void AddRow(const long double* row, long double rhs) { qr_->Add(row, rhs); }
  // A block of m cases (m a multiple of kLanes): their scaled design, column c at
  // c * kPassBlock, their weights and residuals; wx is scratch of kPassBlock values.
  [[gnu::always_inline]] void AddBlock(const double* rows, const double* w, const double* residual, double* wx,
                                       std::size_t m) {
    std::vector<const double*>& column = columns_;
    column.resize(p_);
    for (std::size_t j = 0; j < p_; ++j) column[j] = rows + j * kPassBlock;
    const std::size_t stride = p_ + 1;
    double* a = products_.data();
    for (std::size_t j = 0; j < p_; ++j) {
      for (std::size_t i = 0; i < m; ++i) wx[i] = w[i] * column[j][i];
      LaneDots(wx, column.data() + j, p_ - j, m, a + j * stride + j, 1);
    }
    LaneDots(residual, column.data(), p_, m, a + p_, stride);
  }

  // The step in the centred columns' coefficients, the model's covariance with the roots of
  // its diagonal, and the condition estimate; false when the factor has no inverse.
  bool Step(const RegressionDesign& d, const FitCentre& centre, const std::vector<double>& scale,
            std::vector<double>& step, std::vector<double>& cov, std::vector<double>& root, double& condition) {
    if (extended_) {
      std::vector<long double> s, rinv;
      if (!qr_->Solve(s, rinv, condition)) return false;
      Unscale(d, centre, s, rinv, scale, step, cov, root);
      return true;
    }
    // Cholesky of the products with the score beside them: [R | R^-T g], the factor and the
    // right-hand side the QR would give (up to the signs of its rows).
    const std::size_t w = p_ + 1;
    std::vector<double>& r = products_;
    for (std::size_t j = 0; j < p_; ++j) {
      for (std::size_t k = 0; k < j; ++k)
        for (std::size_t l = j; l <= p_; ++l) r[j * w + l] -= r[k * w + j] * r[k * w + l];
      if (!(r[j * w + j] > 0)) return false;
      const double pivot = std::sqrt(r[j * w + j]);
      for (std::size_t l = j; l <= p_; ++l) r[j * w + l] /= pivot;
    }
    std::vector<double> s, rinv;
    if (!SolveTriangle(p_, r, s, rinv, condition)) return false;
    Unscale(d, centre, s, rinv, scale, step, cov, root);
    return true;
  }

 private:
  std::size_t p_;
  bool extended_;
  std::vector<double> products_;  // upper triangle, row-major (p + 1) x (p + 1), the score in column p
  std::vector<const double*> columns_;  // scratch of AddBlock
  std::optional<StreamedQR<long double>> qr_;
};

struct LogisticPassResult {
  double deviance = 0;        // -2 log likelihood
  std::size_t saturated = 0;  // cases whose |linear predictor| is above 36: a fitted p of 0 or 1 in double
};

// The scratch of one pass: a block of cases at a time, column by column.
struct PassBlock {
  explicit PassBlock(std::size_t p) : rows(p * kPassBlock, 0) {}
  // Each case's linear predictor, e^-|z|, p and 1 - p, weight and residual (0 where the
  // weight is), factor of the product, share of the deviance and log by the series.
  double z[kPassBlock], e[kPassBlock], pr[kPassBlock], q[kPassBlock], w[kPassBlock], r[kPassBlock];
  double factor[kPassBlock], share[kPassBlock], series[kPassBlock];
  double wx[kPassBlock];     // scratch of the products
  std::vector<double> rows;  // the centred, scaled design of the block, column c at c * kPassBlock
};

// One pass over the cases at the centred coefficients coef: the deviance, the system of the
// Newton step there and each case's probability (to fitted), a block of cases at a time. A
// case's linear predictor z is summed as the fitted values are; e = e^-|z| gives its
// probability as LogisticP does, and its share of the deviance is the part of z toward the
// other outcome plus log(1 + e). Those logs are one log a block: of the product of its
// factors 1 + e (each at most 2, so the product of a block stays in range), each factor's
// rounding added back as its error over the factor; a case whose e is so small that the
// product's rounding would swamp its log takes the series instead.
template <bool kExtended>
[[gnu::always_inline]] inline LogisticPassResult LogisticPassIn(const RegressionDesign& d, const FitCentre& centre,
                                  const std::vector<double>& scale, const std::vector<double>& coef,
                                  NewtonSystem& system, double* fitted) {
  using T = std::conditional_t<kExtended, long double, double>;
  const std::size_t k = d.x.size(), p = d.Terms(), first = d.constant ? 1 : 0, n = d.Cases();
  const std::vector<T> inv = Inverses<T>(scale);
  const double constant = d.constant ? coef[0] : 0;
  const double* b = coef.data() + first;
  const double* c = centre.x.data();
  // Where every slope is 0 (the pass that starts the fit), every case's z is the constant.
  const bool level = std::all_of(b, b + k, [](double v) { return v == 0; });
  const double atConstant = std::exp(-std::fabs(constant));
  auto block = std::make_unique<PassBlock>(p);
  double* rows = block->rows.data();
  if (d.constant) std::fill(rows, rows + kPassBlock, 1.0);
  std::vector<T> row(p);
  if (d.constant) row[0] = 1;
  long double dev = 0;
  LogisticPassResult out;
  const std::vector<const double*> col = Columns(d);
  for (std::size_t from = 0; from < n; from += kPassBlock) {
    const std::size_t m = std::min(kPassBlock, n - from), padded = (m + kLanes - 1) / kLanes * kLanes;
    const double* y = d.y.data() + from;
    double* z = block->z;
    double* e = block->e;
    double* pr = block->pr;
    // Each column's distances from its centre give the linear predictors and, scaled, the
    // block's design.
    for (std::size_t i = 0; i < m; ++i) z[i] = constant;
    for (std::size_t j = 0; j < k; ++j) {
      const double* x = col[j] + from;
      const double bj = b[j], cj = c[j], ij = static_cast<double>(inv[first + j]);
      double* to = rows + (first + j) * kPassBlock;
      for (std::size_t i = 0; i < m; ++i) {
        const double v = x[i] - cj;
        to[i] = v * ij;
        z[i] += bj * v;
      }
      for (std::size_t i = m; i < padded; ++i) to[i] = 0;
    }
    if (level) {
      for (std::size_t i = 0; i < m; ++i) e[i] = z[i] == constant ? atConstant : std::exp(-std::fabs(z[i]));
    } else {
      for (std::size_t i = 0; i < m; ++i) e[i] = std::exp(-std::fabs(z[i]));
    }
    double* q = block->q;
    double* w = block->w;
    double* r = block->r;
    double* factor = block->factor;
    double* share = block->share;
    double* series = block->series;
    // Each figure of every case is taken whichever of its picks the case takes, and each
    // pick is between figures at hand, so that the cases run side by side.
    for (std::size_t i = 0; i < m; ++i) {
      const double zi = z[i], ei = e[i], s = 1 + ei;
      const double pi = (zi >= 0 ? 1 : ei) / s, qi = 1 - pi, wi = pi * qi;
      factor[i] = s;
      pr[i] = pi;
      q[i] = qi;
      r[i] = y[i] - pi;
      w[i] = wi > 0 ? wi : 0;
    }
    std::copy(pr, pr + m, fitted + from);
    for (std::size_t i = 0; i < m; ++i) {
      // log(1 + e) = log s + log(1 + err / s), err = 1 + e - s exactly, 1 / s = p or 1 - p;
      // or, for a small e, its series.
      const double zi = z[i], ei = e[i], s = factor[i], pi = pr[i], qi = q[i], wi = w[i], ri = r[i];
      r[i] = wi > 0 ? ri : 0;
      factor[i] = ei < kSeriesBelow ? 1 : s;
      share[i] = ((1 - s) + ei) * (zi >= 0 ? pi : qi);
      series[i] = ei * (1 - ei * (0.5 - ei * (1.0 / 3 - ei * (0.25 - ei * (0.2 - ei * (1.0 / 6))))));
    }
    double saturated = 0;  // a count, exact in a double
    for (std::size_t i = 0; i < m; ++i) {
      const double zi = z[i], ei = e[i], corrected = share[i], small = series[i];
      // The part of z toward the other outcome: |z| where its sign is not the outcome's.
      const double beyond = (y[i] == 1) != (zi >= 0) ? std::fabs(zi) : 0;
      share[i] = beyond + (ei < kSeriesBelow ? small : corrected);
      saturated += std::fabs(zi) > 36 ? 1 : 0;
    }
    out.saturated += static_cast<std::size_t>(saturated);
    for (std::size_t i = m; i < padded; ++i) factor[i] = 1, share[i] = 0, w[i] = 0, r[i] = 0;
    double product[kLanes] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < padded; i += kLanes)
      for (std::size_t u = 0; u < kLanes; ++u) product[u] *= factor[i + u];
    long double shares[kLanes] = {};
    for (std::size_t i = 0; i < padded; i += kLanes)
      for (std::size_t u = 0; u < kLanes; ++u) shares[u] += share[i + u];
    dev += (shares[0] + shares[1]) + (shares[2] + shares[3]) +
           std::log((product[0] * product[1]) * (product[2] * product[3]));
    if constexpr (kExtended) {
      for (std::size_t i = 0; i < m; ++i) {
        const T wi = static_cast<T>(pr[i]) * static_cast<T>(1 - pr[i]);
        if (!(wi > 0)) continue;
        const std::size_t at = from + i;
        for (std::size_t j = 0; j < k; ++j)
          row[first + j] = (static_cast<T>(col[j][at]) - static_cast<T>(c[j])) * inv[first + j];
        const T sw = std::sqrt(wi);
        for (T& v : row) v *= sw;
        system.AddRow(row.data(), (static_cast<T>(y[i]) - static_cast<T>(pr[i])) / sw);
        if (d.constant) row[0] = 1;
      }
    } else {
      system.AddBlock(rows, w, r, block->wx, padded);
    }
  }
  out.deviance = static_cast<double>(2 * dev);
  return out;
}

LogisticPassResult LogisticPass(const RegressionDesign& d, const FitCentre& centre, const std::vector<double>& scale,
                                const std::vector<double>& coef, NewtonSystem& system, std::vector<double>& fitted) {
  fitted.resize(d.Cases());
  if (system.Extended()) return LogisticPassIn<true>(d, centre, scale, coef, system, fitted.data());
  // In double every step of a case is the same for each case, so the pass is built for the
  // widest instructions (the figures the same to the bit).
  LogisticPassResult out;
  Cpu::OnWidestVectors(
      [&]() __attribute__((always_inline)) { out = LogisticPassIn<false>(d, centre, scale, coef, system, fitted.data()); });
  return out;
}

}  // namespace

LogisticFit FitLogistic(const RegressionDesign& d) {
  // Its steps pass over the cases many times, each reading them in blocks of columns.
  if (!d.picks.empty()) return FitLogistic(Gathered(d).design);
  LogisticFit fit;
  const std::size_t p = d.Terms(), n = d.Cases();
  for (double v : d.y) fit.n1 += v == 1 ? 1 : 0;
  fit.n0 = static_cast<double>(n) - fit.n1;
  const double nn = static_cast<double>(n);
  fit.log0 = -2 * ((fit.n0 > 0 ? fit.n0 * std::log(fit.n0 / nn) : 0) + (fit.n1 > 0 ? fit.n1 * std::log(fit.n1 / nn) : 0));
  // The iteration works on the coefficients of the centred columns, so the linear predictors
  // keep their digits whatever the common part of x; the model's constant comes at the end.
  std::vector<double> units;
  fit.centre = CentreOf(d, false, units);
  const std::vector<double> scale = ColumnScales(d, units);

  // Start from the constant-only model. Each pass takes the deviance at its coefficients
  // and the system of the next step from there, so a step costs one pass over the cases
  // unless its deviance rises and it is halved.
  std::vector<double> coef(p, 0);
  if (d.constant && fit.n0 > 0 && fit.n1 > 0) coef[0] = std::log(fit.n1 / fit.n0);
  std::vector<double> step, cov, root, trial(p);
  bool extended = false, converged = false;
  NewtonSystem system(p, extended);
  LogisticPassResult at = LogisticPass(d, fit.centre, scale, coef, system, fit.fitted);
  double dev = at.deviance;
  constexpr int kMaxSteps = 100;
  // The step at coef from its pass's system; where the products keep too few digits, that
  // pass again in extended precision, which every later pass keeps.
  auto stepAt = [&](double& condition) {
    bool ok = system.Step(d, fit.centre, scale, step, cov, root, condition);
    if (!extended && (!ok || condition > kCrossProductCondition)) {
      extended = true;
      system = NewtonSystem(p, extended);
      LogisticPass(d, fit.centre, scale, coef, system, fit.fitted);
      ok = system.Step(d, fit.centre, scale, step, cov, root, condition);
    }
    return ok;
  };
  for (int it = 1; it <= kMaxSteps && !converged; ++it) {
    double condition = 0;
    const bool ok = stepAt(condition);
    fit.condition = condition;
    if (!ok || condition > kSingularCondition) {
      fit.status = FitStatus::Singular;
      break;
    }
    // Halve the step while the likelihood falls.
    double factor = 1;
    for (int h = 0; h < 40; ++h, factor /= 2) {
      for (std::size_t j = 0; j < p; ++j) trial[j] = coef[j] + factor * step[j];
      system = NewtonSystem(p, extended);
      at = LogisticPass(d, fit.centre, scale, trial, system, fit.fitted);
      if (at.deviance <= dev * (1 + 1e-15) + 1e-300) break;
    }
    fit.iterations = it;
    const double change = std::fabs(dev - at.deviance);
    coef = trial;
    converged = change <= 1e-12 * (std::fabs(at.deviance) + 0.1);
    dev = at.deviance;
  }
  fit.extended = extended;
  if (fit.status == FitStatus::Singular) return fit;
  fit.log1 = dev;

  // Separation: the fitted probabilities of some cases reach exactly 0 or 1 (the weight
  // p (1 - p) vanishes in double), which only diverging estimates produce.
  if (dev < 1e-6 * std::max(1.0, fit.log0) || at.saturated > 0) {
    fit.status = FitStatus::Separated;
    return fit;
  }
  if (!converged) {
    fit.status = FitStatus::NotConverged;
    return fit;
  }
  // Variances at the final estimates, from the system their pass formed.
  double condition = 0;
  const bool ok = stepAt(condition);
  fit.extended = extended;
  if (!ok || condition > kSingularCondition) {
    fit.status = FitStatus::Singular;
    return fit;
  }
  fit.centre.constant = d.constant ? coef[0] : 0;
  fit.coef = ModelCoefficients(d, fit.centre, coef);
  fit.cov = cov;
  fit.se.assign(p, 0);
  for (std::size_t j = 0; j < p; ++j)
    if (root[j] > 0 && std::isfinite(root[j])) fit.se[j] = root[j];
  return fit;
}

std::vector<double> LinearPredictors(const RegressionDesign& d, const LogisticFit& fit) {
  if (!d.picks.empty()) return LinearPredictors(Gathered(d).design, fit);
  std::vector<double> eta(d.Cases(), NAN);
  if (fit.coef.size() == d.Terms())
    CentredPredictions(Columns(d).data(), d.x.size(), fit.centre.x, fit.centre.constant, Slopes(d, fit.coef), 0,
                       std::span<double>(eta), designCases::EveryRow{});
  return eta;
}

}  // namespace stats
