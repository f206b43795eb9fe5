/*
 * Keeps the state that the regression procedures share and solves their linear systems, by
 * conjugate gradients in conjug and by Jacobi rotations in eigen1, which also builds the inverse
 * in UTU. The rotation helpers talk through module variables: maxoffdiag leaves the pivot in p and
 * q, schur turns it into cos2 and sin2, and eigen1 applies these to eigCDbl and eigvec. That order
 * must hold within a rotation, and two decompositions cannot overlap. The range solved starts at
 * Origin1, while the arrays are still indexed from 1.
 */
#include "procedures/Multivariate.h"

#include <algorithm>
#include <cmath>

#include "charts/builder/ChartsModule.h"
#include "model/Text.h"
#include "model/Tools1Format.h"

namespace Multivariate {

bool LogisticOption = false;
double Origin1 = 1;
double OLSrow = 0, OLSNrow = 0, OLSCol = 0, OLSNcol = 0;
std::vector<double> IVListArray(1, 0.0);
double TSS2 = 0;
std::string SumOut;
std::vector<std::string> SumOutArray(1);
std::vector<double> AdjBase(1, 0.0);
double nrow = 0, ncol = 0;
std::vector<std::string> varname(1);
std::vector<double> coef(1, 0.0), se2(1, 0.0), coefBeta(1, 0.0), ResidCoef(1, 0.0), U(1, 0.0);
Stats1::Array2<double> UTU;
double SSE = 0, MSE = 0, RSS = 0;
bool BetaRun = false;
std::string ExploreOls;
double Pi0 = 0, Pi1 = 0, Log0 = 0, Log1 = 0, LogIter = 0, CutPoint = 0, OtherY = 0;
Stats1::Array2<double> eigvec, eigCDbl;
double p = 0, q = 0, cos2 = 0, sin2 = 0;

// Puts the variables defined above back to their starting values, along with two of the charts
// module; a variable added above needs its line here as well.
void ResetProperties() {
  LogisticOption = false;
  Origin1 = 1;
  OLSrow = OLSNrow = OLSCol = OLSNcol = 0;
  IVListArray.assign(1, 0.0);
  TSS2 = 0;
  SumOut.clear();
  SumOutArray.assign(1, std::string());
  AdjBase.assign(1, 0.0);
  nrow = ncol = 0;
  varname.assign(1, std::string());
  for (auto* v : {&coef, &se2, &coefBeta, &ResidCoef, &U}) v->assign(1, 0.0);
  UTU.Redim(0, 0);
  SSE = MSE = RSS = 0;
  BetaRun = false;
  ExploreOls.clear();
  Pi0 = Pi1 = Log0 = Log1 = LogIter = CutPoint = OtherY = 0;
  eigvec.Redim(0, 0);
  eigCDbl.Redim(0, 0);
  p = q = cos2 = sin2 = 0;
  ChartsModule::CMOLSa = ChartsModule::CMOLSb = 0;
}

namespace {
// First index of the solved range, at least 1 so that element 0 stays out of it: Origin1 = 2 gives
// 2, Origin1 = 0 gives 1.
std::int64_t First() { return std::max<std::int64_t>(1, Text::TruncIndex(Origin1)); }
}  // namespace

void MATMUL(const Stats1::Array2<double>& matrix, const std::vector<double>& vector, std::vector<double>& out,
            double rows, double cols, double) {
  // The sums start at column 1 even when Origin1 is 2, so for conjug the skipped column must
  // contribute 0. out is written while vector is still being read, so the two must be different
  // vectors.
  const std::int64_t r = Text::TruncIndex(rows), c = Text::TruncIndex(cols);
  for (std::int64_t i = 1; i <= r; ++i) {
    double s = 0;
    for (std::int64_t j = 1; j <= c; ++j) s += matrix(i, j) * vector[static_cast<std::size_t>(j)];
    out[static_cast<std::size_t>(i)] = s;
  }
}

// The residual test is relative to the right-hand side: an absolute threshold stops at
// once on small-magnitude systems and never on large ones.
void conjug(const Stats1::Array2<double>& matrix, std::vector<double>& residual, std::vector<double>& direction,
            std::vector<double>& solution, double rho, double n) {
  // On entry residual holds the right-hand side and rho its squared length over the range. With
  // one unknown, matrix 4, residual 8 and rho 64, the first pass gets c = 256 and alpha = 0.25,
  // hence solution 2 and residual 0; the second pass returns.
  const std::int64_t last = Text::TruncIndex(n), first = First();
  if (first > last) return;
  std::vector<double> qv(static_cast<std::size_t>(last) + 1, 0.0);
  auto at = [](std::vector<double>& v, std::int64_t i) -> double& { return v[static_cast<std::size_t>(i)]; };
  for (std::int64_t i = first; i <= last; ++i) at(solution, i) = 0;
  const double target = std::sqrt(rho) * 1e-15;
  // Bounds the passes where rounding keeps the residual above the target: 3 unknowns allow 40.
  const std::int64_t cap = 10 * (last - first + 1) + 10;
  double beta = 0;
  for (std::int64_t k = 1; k <= cap; ++k) {
    double s = 0;
    for (std::int64_t i = first; i <= last; ++i) s += at(residual, i) * at(residual, i);
    // Written as a negation so that a NaN residual stops too; a zero right-hand side returns here
    // with the zero solution.
    if (!(std::sqrt(s) > target)) return;
    if (k > 1) {
      beta = s / rho;
      rho = s;
    }
    for (std::int64_t i = first; i <= last; ++i) at(direction, i) = beta * at(direction, i) + at(residual, i);
    MATMUL(matrix, direction, qv, n, n, 1);
    double c = 0;
    for (std::int64_t i = first; i <= last; ++i) c += at(direction, i) * qv[static_cast<std::size_t>(i)];
    if (!(c > 0)) return;  // a singular direction: no further progress
    const double alpha = rho / c;
    for (std::int64_t i = first; i <= last; ++i) {
      at(solution, i) += alpha * at(direction, i);
      at(residual, i) -= alpha * qv[static_cast<std::size_t>(i)];
    }
  }
}

double Sgn(double x) { return x < 0 ? -1 : x > 0 ? 1 : 0; }

void maxoffdiag(double n, double, double) {
  // Only the upper triangle is searched, which is enough because eigen1 writes both halves. For a
  // size below 2 the pair (1, 2) does not exist, so eigen1 does not call this then.
  const std::int64_t last = Text::TruncIndex(n);
  p = 1;
  q = 2;
  double best = last >= 2 ? std::fabs(eigCDbl(1, 2)) : 0;
  for (std::int64_t i = 1; i <= last; ++i)
    for (std::int64_t j = i + 1; j <= last; ++j)
      if (std::fabs(eigCDbl(i, j)) > best) {
        best = std::fabs(eigCDbl(i, j));
        p = static_cast<double>(i);
        q = static_cast<double>(j);
      }
}

void schur(double pp, double qq, double, double) {
  // Finds the rotation that brings element (pp, qq) to 0. Diagonals 3 and 1 with off-diagonal 1
  // give beta = 1, h = -0.7071, sin2 = -0.3827 and cos2 = 0.9239. Equal diagonals take h = 1, a
  // turn of 45 degrees; a NaN beta leaves h = 0, which is no turn.
  const auto a = eigCDbl(Text::TruncIndex(pp), Text::TruncIndex(qq));
  const double beta = (eigCDbl(Text::TruncIndex(pp), Text::TruncIndex(pp)) -
                       eigCDbl(Text::TruncIndex(qq), Text::TruncIndex(qq))) * 0.5;
  double h = 0;
  if (beta != 0) h = Sgn(beta) * (-a) / std::sqrt(a * a + beta * beta);
  else if (beta == beta) h = 1;
  sin2 = h / std::sqrt(2 * (1 + std::sqrt(1 - h * h)));
  cos2 = std::sqrt(1 - sin2 * sin2);
}

// Rotations stop when the largest off-diagonal element is negligible next to the diagonal
// (relative, not the absolute 1e-4 that leaves small-magnitude matrices undecomposed).
void eigen1(double n, const Stats1::Array2<double>& matrix) {
  const std::int64_t last = Text::TruncIndex(n), first = First();
  eigvec.Redim(0, 0);
  eigCDbl.Redim(0, 0);
  eigvec.Redim(last, last);
  eigCDbl.Redim(last, last);
  // UTU only grows here, so elements outside first..last keep what they held.
  if (UTU.Bound1() < last || UTU.Bound2() < last) UTU.RedimPreserve(last, last);
  double scale = 0;
  // After this loop matrix is not read again. Only the diagonal of eigvec is set, so the rest must
  // come as zeros from Redim.
  for (std::int64_t r = first; r <= last; ++r) {
    for (std::int64_t c = first; c <= last; ++c) eigCDbl(r, c) = matrix(r, c);
    eigvec(r, r) = 1;
    scale = std::max(scale, std::fabs(matrix(r, r)));
  }
  for (int step = 1; step <= 1000 && last >= 2; ++step) {
    maxoffdiag(n, 0, 0);
    const auto P = Text::TruncIndex(p), Q = Text::TruncIndex(q);
    const double apq = eigCDbl(P, Q);
    if (!(std::fabs(apq) > 1e-15 * scale)) break;
    schur(p, q, 0, 0);
    const double c = cos2, s = sin2;
    const double app = eigCDbl(P, P), aqq = eigCDbl(Q, Q);
    for (std::int64_t i = first; i <= last; ++i) {
      // The pivot block is left to the lines after the loops, which work from the saved app, aqq
      // and apq.
      if (i == P || i == Q) continue;
      const double a = eigCDbl(i, P), b = eigCDbl(i, Q);
      eigCDbl(i, P) = eigCDbl(P, i) = a * c - b * s;
      eigCDbl(i, Q) = eigCDbl(Q, i) = a * s + b * c;
    }
    for (std::int64_t i = first; i <= last; ++i) {
      const double a = eigvec(i, P), b = eigvec(i, Q);
      eigvec(i, P) = a * c - b * s;
      eigvec(i, Q) = a * s + b * c;
    }
    eigCDbl(P, P) = c * c * app + s * s * aqq - 2 * apq * s * c;
    eigCDbl(Q, Q) = s * s * app + c * c * aqq + 2 * apq * s * c;
    // Algebraically 0; the rounding left over is what the relative threshold above lets pass.
    eigCDbl(P, Q) = eigCDbl(Q, P) = (app - aqq) * s * c + (c * c - s * s) * apq;
  }
  for (std::int64_t i = first; i <= last; ++i)
    for (std::int64_t j = first; j <= last; ++j) UTU(i, j) = 0;
  for (std::int64_t f = first; f <= last; ++f) {
    const double lambda = eigCDbl(f, f);
    // A NaN eigenvalue is skipped like a zero one, so its term does not spread over the whole
    // inverse.
    if (lambda == 0 || lambda != lambda) continue;
    for (std::int64_t i = first; i <= last; ++i)
      for (std::int64_t j = first; j <= last; ++j) UTU(i, j) += eigvec(j, f) * (1 / lambda) * eigvec(i, f);
  }
}

}  // namespace Multivariate

namespace Tools1 {
std::string FormatNumResult1(double value, double width, double decimals) {
  return FormatNumResultWide(value, width, decimals, Multivariate::LogisticOption);
}
}  // namespace Tools1
