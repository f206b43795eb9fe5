#pragma once
// The centring and scaling that least squares and the logistic fit share: each column is
// taken about its first case's value and scaled by the unit of its spread, the coefficients
// found for those columns are moved back to the model's, and the fitted values are summed
// about the centres, so a large common part of x or y keeps its digits in both fits.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "stats/CentredSums.h"
#include "stats/DesignCases.h"
#include "stats/Regression.h"

namespace stats::fitCentring {

using centred::UnitOf;
using designCases::EachValue;
using designCases::ValueOf;

// Where each explanatory column's values begin.
inline std::vector<const double*> Columns(const RegressionDesign& d) {
  std::vector<const double*> col(d.x.size());
  for (std::size_t j = 0; j < col.size(); ++j) col[j] = d.x[j].data();
  return col;
}

inline bool KnownRanges(const RegressionDesign& d) { return d.ranges.size() == d.x.size() + 1; }

// The largest |v - centre| of a column (column 0 is y): from its known range (the same
// figure, as rounding keeps the order of the differences), or from a pass over it.
inline double Spread(const RegressionDesign& d, std::size_t column, double centre) {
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
inline FitCentre CentreOf(const RegressionDesign& d, bool withY, std::vector<double>& units) {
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
inline std::vector<double> ColumnScales(const RegressionDesign& d, const std::vector<double>& units) {
  std::vector<double> scale(d.constant ? 1 : 0, 1.0);
  scale.reserve(scale.size() + units.size() - 1);
  for (std::size_t c = 1; c < units.size(); ++c) scale.push_back(units[c]);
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
inline std::vector<double> ModelCoefficients(const RegressionDesign& d, const FitCentre& centre, const std::vector<R>& centred) {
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

inline std::span<const double> Slopes(const RegressionDesign& d, const std::vector<double>& coef) {
  return std::span<const double>(coef).subspan(d.constant ? 1 : 0);
}

}  // namespace stats::fitCentring
