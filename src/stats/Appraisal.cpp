#include "stats/Appraisal.h"

#include <algorithm>
#include <bit>

#include "stats/CentredSums.h"
#include "stats/Median.h"

namespace stats {

namespace {

// The study of the pairs each(f) gives, f(appraised, price) in case order.
template <class Pairs>
AppraisalResult Study(std::size_t n, const Pairs& each, std::vector<double>* ratios) {
  std::vector<double> local;
  std::vector<double>& r = ratios ? *ratios : local;
  AppraisalResult a;
  // Each ratio is written once: no zeros first.
  r.clear();
  r.reserve(n);
  each([&](double appraised, double price) {
    r.push_back(appraised / price);
    a.appraisedSum += appraised;
    a.priceSum += price;
  });
  n = r.size();
  a.n = static_cast<double>(n);
  if (n == 0) return a;
  // The mean and spread of the ratios about the first (CentredSums.h), so that equal
  // ratios have a mean of their own value and no spread at all.
  const Moments m = CentredMoments(r);
  a.meanRatio = m.mean;
  a.minRatio = m.min;
  a.maxRatio = m.max;
  a.range = a.maxRatio - a.minRatio;
  if (a.priceSum != 0) a.weightedRatio = a.appraisedSum / a.priceSum;
  if (a.weightedRatio != 0) a.prd = a.meanRatio / a.weightedRatio;  // NaN stays NaN
  double absDev = 0;
  a.medianRatio = Median(r);
  for (double x : r) absDev += std::fabs(x - a.medianRatio);
  if (a.medianRatio != 0) a.cod = 100 * (absDev / a.n) / a.medianRatio;
  const double s = n > 1 ? std::sqrt(m.ss / (a.n - 1)) : 0;
  a.cv = a.meanRatio == 0 || s == 0 ? 0 : 100 * s / a.meanRatio;
  return a;
}

}  // namespace

AppraisalResult AppraisalStudy(std::span<const double> appraised, std::span<const double> price,
                               std::vector<double>* ratios) {
  const std::size_t n = std::min(appraised.size(), price.size());
  return Study(
      n,
      [&](auto&& f) {
        for (std::size_t i = 0; i < n; ++i) f(appraised[i], price[i]);
      },
      ratios);
}

AppraisalResult AppraisalStudy(const Stats1::DataTable::ColumnView& appraised, const Stats1::DataTable::ColumnView& price,
                               std::span<const std::uint64_t> marks, std::size_t marked, std::vector<double>* ratios) {
  return Study(
      marked,
      [&](auto&& f) {
        for (std::size_t w = 0; w < marks.size(); ++w)
          for (std::uint64_t m = marks[w]; m != 0; m &= m - 1) {
            const std::size_t i = w * 64 + static_cast<std::size_t>(std::countr_zero(m));
            f(appraised.Num(i), price.Num(i));
          }
      },
      ratios);
}

}  // namespace stats
