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
#include <utility>

#include "base/WidestVectors.h"
#include "stats/CentredSums.h"
#include "stats/DesignCases.h"
#include "stats/Distributions.h"
#include "stats/FitCentring.h"
#include "stats/Median.h"
#include "stats/StreamedQR.h"

namespace stats {

namespace {

using designCases::WithRows;
using designCases::EachValue;
using designCases::kPredictionBlock;
using designCases::MagnitudeOf;
using designCases::ValueOf;
using qr::kBlock;
using qr::SolveTriangle;
using qr::StreamedQR;
using fitCentring::CentreOf;
using fitCentring::CentredPredictions;
using fitCentring::ColumnScales;
using fitCentring::Columns;
using fitCentring::Inverses;
using fitCentring::KnownRanges;
using fitCentring::ModelCoefficients;
using fitCentring::Slopes;
using fitCentring::Spread;
using fitCentring::Unscale;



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
// value's rounding (RoundingMeet), as a column of equal texts read into doubles a unit apart
// does. tss is y's total sum of squares in units of ys squared; no such y has one above
// n (eps m)^2, m its largest magnitude, so the pass is made only below that.
bool WithinOwnRounding(const RegressionDesign& d, double ys, long double tss) {
  const long double reach = std::numeric_limits<double>::epsilon() * static_cast<long double>(LargestOf(d, 0)) / ys;
  if (!d.constant || tss > static_cast<long double>(d.Cases()) * reach * reach) return false;
  RoundingMeet meet;
  EachValue(d, 0, [&](double v) { meet.Take(v); });
  return meet.Meets();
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

// Each case's residual sum of squares, in units of ys squared, with the parts of `count`
// terms taken from its fitted values in turn: out[m] sums (e + part(0) + ... + part(m))^2,
// e the case's residual at the centred coefficients, part(m, row) in units of ys.
template <class Part>
std::vector<long double> SquaresWithout(const RegressionDesign& d, const FitCentre& centre,
                                        const std::vector<double>& centred, double ys, std::size_t count, Part part) {
  std::vector<long double> out(count, 0);
  const std::size_t k = d.x.size(), n = d.Cases();
  const std::span<const double> slopes = Slopes(d, centred);
  const double constant = d.constant ? centred[0] : 0;
  const long double inverse = 1 / static_cast<long double>(ys);
  const std::vector<const double*> col = Columns(d);
  long double pred[kPredictionBlock];
  WithRows(d, [&](auto at) {
    for (std::size_t from = 0; from < n; from += kPredictionBlock) {
      const std::span<long double> block(pred, std::min(kPredictionBlock, n - from));
      CentredPredictions(col.data(), k, centre.x, constant, slopes, from, block, at);
      for (std::size_t i = 0; i < block.size(); ++i) {
        const std::size_t row = at(from + i);
        long double e = (d.y[row] - centre.y) * inverse - block[i] * inverse;
        for (std::size_t m = 0; m < count; ++m) {
          e += part(m, row);
          out[m] += e * e;
        }
      }
    }
  });
  return out;
}

// In an exact fit, the coefficients that are 0 but for the rounding of the computation: the
// fit stays exact without them, its residuals, each moved by the term's part of the case's
// fitted value, within what the values' rounding can make (all, RoundingBounds::all). A
// slope's part is b (x - centre x), the constant taking up b times the centre; the slopes are
// taken together, the smallest parts first, as many as keep the fit exact, and then the
// constant, whose part is itself. A term whose part reaches past twice the root of the bound
// in some case cannot be left out, so a fit of none but such terms makes no pass. Zeroes the
// slopes in centred and refined; returns whether the model's constant is 0.
bool ExactZeros(const RegressionDesign& d, const FitCentre& centre, std::vector<double>& centred,
                std::vector<long double>& refined, double ys, long double all) {
  const std::size_t first = d.constant ? 1 : 0, k = d.x.size();
  const long double reach = 2 * std::sqrt(all) * ys;
  std::vector<std::pair<long double, std::size_t>> small;  // a slope's largest part, and its column
  for (std::size_t j = 0; j < k; ++j) {
    const long double most = std::fabs(refined[first + j]) * Spread(d, j + 1, centre.x[j]);
    if (most <= reach) small.push_back({most, j});
  }
  if (!small.empty()) {
    std::sort(small.begin(), small.end());
    const long double inverse = 1 / static_cast<long double>(ys);
    const std::vector<long double> squares =
        SquaresWithout(d, centre, centred, ys, small.size(), [&](std::size_t m, std::size_t row) {
          const std::size_t j = small[m].second;
          return static_cast<long double>(centred[first + j]) * (d.x[j][row] - centre.x[j]) * inverse;
        });
    for (std::size_t m = 0; m < small.size() && squares[m] <= all; ++m) {
      const std::size_t c = first + small[m].second;
      centred[c] = refined[c] = 0;
    }
  }
  if (!d.constant) return false;
  const long double b0 = ModelCoefficients(d, centre, refined)[0];
  if (std::fabs(b0) * std::sqrt(static_cast<long double>(d.Cases())) > reach) return false;
  const long double part = b0 / ys;
  return SquaresWithout(d, centre, centred, ys, 1, [&](std::size_t, std::size_t) { return part; })[0] <= all;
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
  const long double varies = total / (static_cast<long double>(ys) * ys);
  fit.yWithinRounding = WithinOwnRounding(d, ys, varies);
  // A y with no variation beyond its own rounding has none to explain and none to leave, as
  // a constant one: no standard error, t or p for any coefficient.
  const long double tss = fit.yWithinRounding ? 0 : varies;
  bool zeroConstant = false;
  if (fit.yWithinRounding) {
    sse = 0;
  } else if (ExactFit(bounds, sse, tss)) {
    sse = 0;
    if (bounds.all >= 0) zeroConstant = ExactZeros(d, fit.centre, centred, refined, ys, bounds.all);
  }
  fit.centre.constant = d.constant ? centred[0] : 0;
  fit.coef = ModelCoefficients(d, fit.centre, refined);
  if (zeroConstant) fit.coef[0] = 0;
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

}  // namespace stats
