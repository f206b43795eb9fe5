#include "model/ColumnStats.h"

#include <cmath>

namespace ColumnStats {

MeanSd WeightedMeanSd(std::span<const double> x, std::span<const double> w) {
  MeanSd r;
  const bool weighted = !w.empty();
  r.n = static_cast<double>(x.size());
  double s = 0, sw = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double wi = weighted ? w[i] : 1.0;
    s += wi * x[i];
    sw += wi;
  }
  r.sumW = sw;
  if (x.empty() || !(sw > 0)) return r;
  const double m = s / sw;
  if (!std::isfinite(m)) {
    r.failure = Failure::NotFinite;
    return r;
  }
  r.mean = m;
  r.meanOk = true;
  if (x.size() < 2 || !(sw > 1)) {
    r.failure = Failure::TooFewCases;
    return r;
  }
  double q = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double d = x[i] - m;
    q += (weighted ? w[i] : 1.0) * d * d;
  }
  const double sd = std::sqrt(q / (sw - 1));
  if (!std::isfinite(sd)) {
    r.failure = Failure::NotFinite;
    return r;
  }
  if (sd == 0) {
    r.failure = Failure::ZeroSd;
    return r;
  }
  r.sd = sd;
  r.failure = Failure::None;
  return r;
}

}  // namespace ColumnStats
