// The logistic fit: Newton (IRLS) steps on the centred, scaled design, each step's system
// formed in the pass that takes the deviance.
#include "stats/Regression.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "base/WidestVectors.h"
#include "stats/DesignCases.h"
#include "stats/FitCentring.h"
#include "stats/StreamedQR.h"

namespace stats {

namespace {

using designCases::Gathered;
using fitCentring::CentreOf;
using fitCentring::CentredPredictions;
using fitCentring::ColumnScales;
using fitCentring::Columns;
using fitCentring::Inverses;
using fitCentring::ModelCoefficients;
using fitCentring::Slopes;
using fitCentring::Unscale;
using qr::SolveTriangle;
using qr::StreamedQR;

}  // namespace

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
