#pragma once
// Least-squares and binary logistic regression as plain functions.
//
// Both fits run a Householder QR of the design streamed over the cases in blocks, so memory
// stays at a block whatever the number of cases. With a constant every column (y too, in
// least squares) is first centred on its first case's value, which is exact for data with a
// large common part (1e12 plus small integers), so every sum of squares and products the
// fits take is about that reference, never about 0; the model's own constant comes back from
// the constant in the centred columns. Each centred column is then scaled by a power of two
// to a largest magnitude in (1/2, 1]. The triangular factor R gives the coefficients by back
// substitution and the coefficient variances through R^-1 R^-T; its condition estimate
// decides whether the fit is repeated in extended precision (long double) and whether the
// design is singular. Logistic regression takes Newton (IRLS) steps until the change of -2 log
// likelihood stops, each from one pass over the cases that takes the deviance at the present
// coefficients and the weighted cross-products of the step from there (a Cholesky factor in
// place of R), or, for a design whose condition is beyond what the products keep, the
// streamed QR in extended precision; a step is halved only where the deviance rises.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace stats {

// The design of one fit: n cases, the dependent values and the explanatory columns
// (each n values, or the rows the cases are picked from); constant adds the intercept as
// the first model column.
struct RegressionDesign {
  std::span<const double> y;
  std::vector<std::span<const double>> x;
  bool constant = true;
  // The least and the largest value of y and of each column of x, y first, when the caller
  // has them (a ColumnSummary's min and max): a fit then makes no pass over the columns to
  // find their spread about the centre. Empty: found from the columns.
  struct Range {
    double min = 0, max = 0;
  };
  std::vector<Range> ranges;
  // Runs job(0) to job(count - 1), each of which works on a share of the cases of its own
  // and writes only its share's results, side by side where the caller has threads for
  // them; empty: one after another. The shares are cut by the number of cases alone, so
  // every figure is the same however the jobs are run.
  std::function<void(std::size_t count, const std::function<void(std::size_t)>& job)> spread;
  // Where not empty, the cases are these rows of y and of the columns of x, in this order:
  // case i is row picks[i] - pickBase of each. The columns then hold every row, and the
  // cases are read where they lie, with no copy of their values. Empty: case i is row i.
  std::span<const std::int64_t> picks;
  std::int64_t pickBase = 0;
  std::size_t Cases() const { return picks.empty() ? y.size() : picks.size(); }
  std::size_t Terms() const { return x.size() + (constant ? 1 : 0); }
};

enum class FitStatus {
  Ok,
  Singular,       // the scaled condition estimate is above kSingularCondition
  NotConverged,   // logistic: the likelihood did not settle within the pass cap
  Separated,      // logistic: the groups are separated, the estimates run off to infinity
};

// A design whose scaled condition estimate passes this is reported singular.
inline constexpr double kSingularCondition = 1e13;
// Above this sensitivity (the condition estimate, raised for a fit that explains little
// of y) the fit is repeated in extended precision.
inline constexpr double kExtendedCondition = 1e5;

// The point a fit is taken about: with a constant, the first case's value of each column of
// x and, in least squares, of y; without one, 0. constant is the fitted y - centre y where
// every x is at its centre (the linear predictor there, in logistic regression).
struct FitCentre {
  double y = 0;
  std::vector<double> x;  // one per column of x
  double constant = 0;
};

struct LinearFit {
  FitStatus status = FitStatus::Ok;
  std::vector<double> coef;  // one per model term (the constant first when present)
  std::vector<double> se;    // standard errors (0 where the variance is not positive)
  std::vector<double> cov;   // (X'X)^-1, Terms() x Terms(), row-major
  FitCentre centre;
  double sse = 0;            // residual sum of squares (not finite beyond the double range)
  double tss = 0;            // total sum of squares: about the mean with a constant, about 0 without
  double yScale = 1;         // a power of two at or above the largest |y - centre y|: the unit of the two sums below
  double unitSse = 0;        // sse / yScale^2, finite for any data
  double unitTss = 0;        // tss / yScale^2
  double mse = 0;            // sse / residual df
  double residualDf = 0;     // n - terms
  double condition = 0;      // condition estimate of the scaled design
  bool extended = false;     // the extended-precision pass was used
  // y varies by no more than its own rounding (stats/CentredSums.h, RoundingMeet): its sums
  // of squares are then 0, as a constant y's.
  bool yWithinRounding = false;
};

// A fit is exact (Regression.cpp, ExactFit) where its residual sum of squares is within
// what the values' own rounding and the computation on the centred values can make, and
// its regression sum of squares stands this many times above that bound: then it has no
// residual variance to show (and F and t have no value), and a coefficient that the fit
// can do without, staying as exact, is 0. The level of the sums plays no part: a real
// residual, however small beside the spread of y, stays.
inline constexpr double kExactFitAbove = 64;

// Least squares of y on the design. Too few cases (n not above the number of terms) is
// the caller's check; a singular design returns FitStatus::Singular and no coefficients.
// forceExtended runs the extended-precision pass whatever the condition estimate.
LinearFit FitLeastSquares(const RegressionDesign& d, bool forceExtended = false);

// The fitted values and the residuals of the cases of a least-squares fit (either may be
// null), taken from the centred columns, so that a residual keeps its digits however large
// the common part of y.
void FittedValues(const RegressionDesign& d, const LinearFit& fit, std::vector<double>* fitted,
                  std::vector<double>* residuals);

// The usual summaries of a least-squares fit. R square is 1 - sse/tss (uncentred through
// the origin); adjusted R square 1 - (1 - R2)(n - c)/df, c = 1 with a constant, 0 without,
// as R's summary.lm gives it. NaN where a ratio has no value (tss or mse 0).
struct LinearSummary {
  double rsq = 0, adjRsq = 0, regressionSS = 0, regressionDf = 0, totalDf = 0, f = 0, pF = 0;
};
LinearSummary Summarize(const RegressionDesign& d, const LinearFit& fit);

// Standardised coefficients (beta weights) of a fit with a constant: b_j sd(x_j) / sd(y),
// the slopes of the same model fitted to the standardised variables. One per explanatory
// variable; NaN where sd(y) is 0 or y has no variation beyond its own rounding.
// sds: the standard deviations of y and of each column of x, y first, when the caller has
// them (a ColumnSummary's sd, the same figures); empty: taken from the columns.
std::vector<double> BetaWeights(const RegressionDesign& d, const LinearFit& fit, std::span<const double> sds = {});

struct LogisticFit {
  FitStatus status = FitStatus::Ok;
  std::vector<double> coef;  // the constant first
  std::vector<double> se;
  std::vector<double> cov;   // inverse information matrix, row-major
  FitCentre centre;          // the x centres and the linear predictor there
  double log0 = 0;           // -2 log likelihood of the constant-only model (null deviance)
  double log1 = 0;           // -2 log likelihood of the fitted model (deviance)
  double n0 = 0, n1 = 0;     // cases with y = 0 and y = 1
  int iterations = 0;        // Newton steps taken
  double condition = 0;
  bool extended = false;
  // Each case's fitted probability at the estimates, as LogisticP of its linear predictor
  // gives it (taken by the fit's last pass over the cases).
  std::vector<double> fitted;
};

// Binary logistic regression of y (every value 0 or 1) on the design, with a constant.
LogisticFit FitLogistic(const RegressionDesign& d);

// The linear predictors of the cases of a logistic fit, from the centred columns.
std::vector<double> LinearPredictors(const RegressionDesign& d, const LogisticFit& fit);

// The logistic function 1 / (1 + e^-z), never NaN for a number z.
double LogisticP(double z);

// Minimum, maximum, median, mean and standard deviation (divisor n - 1) of a column of
// finite values, left as they are: the median is selected from the values of its range's
// middle bucket(s), copied alone, or, in a column of two values, found from their counts.
struct ColumnSummary {
  double min = 0, max = 0, median = 0, mean = 0, sd = 0;
  double Magnitude() const { return std::max(std::fabs(min), std::fabs(max)); }
};
ColumnSummary SummarizeColumn(std::span<const double> values);
// The summary of the values column[r - base] of the rows r, copied in turn to `copy` (room
// for one a row): the one the copy has, taken with one pass fewer.
ColumnSummary SummarizeColumn(const double* column, std::span<const std::int64_t> rows, std::int64_t base,
                              double* copy);

}  // namespace stats
