#include "model/ColumnStats.h"

#include <cmath>

#include "model/CentredMoments.h"

namespace ColumnStats {

MeanSd WeightedMeanSd(std::span<const double> x, std::span<const double> w) {
  MeanSd r;
  r.n = static_cast<double>(x.size());
  if (x.empty()) return r;
  // About the first value, so that a large common part costs no digits and equal values
  // have no spread at all.
  const stats::Moments m = stats::CentredMoments(x, w);
  const double sw = m.weight;
  r.sumW = sw;
  if (!(sw > 0)) return r;
  if (!std::isfinite(m.mean)) {
    r.failure = Failure::NotFinite;
    return r;
  }
  r.mean = m.mean;
  r.reference = m.reference;
  r.centred = m.centred;
  r.meanOk = true;
  if (x.size() < 2 || !(sw > 1)) {
    r.failure = Failure::TooFewCases;
    return r;
  }
  const double sd = std::sqrt(m.ss / (sw - 1));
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
