#include "stats/Appraisal.h"

#include <algorithm>

#include "stats/Median.h"

namespace stats {

AppraisalResult AppraisalStudy(std::span<const double> appraised, std::span<const double> price,
                               std::vector<double>* ratios) {
  std::vector<double> local;
  std::vector<double>& r = ratios ? *ratios : local;
  AppraisalResult a;
  const std::size_t n = std::min(appraised.size(), price.size());
  r.resize(n);
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    r[i] = appraised[i] / price[i];
    sum += r[i];
    a.appraisedSum += appraised[i];
    a.priceSum += price[i];
  }
  a.n = static_cast<double>(n);
  if (n == 0) return a;
  a.meanRatio = sum / a.n;
  const auto [lo, hi] = std::minmax_element(r.begin(), r.end());
  a.minRatio = *lo;
  a.maxRatio = *hi;
  a.range = a.maxRatio - a.minRatio;
  if (a.priceSum != 0) a.weightedRatio = a.appraisedSum / a.priceSum;
  if (a.weightedRatio != 0) a.prd = a.meanRatio / a.weightedRatio;  // NaN stays NaN
  double absDev = 0, sq = 0;
  a.medianRatio = Median(r);
  for (double x : r) {
    absDev += std::fabs(x - a.medianRatio);
    sq += (x - a.meanRatio) * (x - a.meanRatio);
  }
  if (a.medianRatio != 0) a.cod = 100 * (absDev / a.n) / a.medianRatio;
  const double s = n > 1 ? std::sqrt(sq / (a.n - 1)) : 0;
  a.cv = a.meanRatio == 0 || s == 0 ? 0 : 100 * s / a.meanRatio;
  return a;
}

}  // namespace stats
