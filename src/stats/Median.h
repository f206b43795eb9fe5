#pragma once
// Median of a list of numbers: the middle value of an odd count, the mean of the
// two middle values of an even count (R: quantile(x, 0.5, type = 2)). The median
// of one value is that value; of no value it is NaN (nothing to show).
#include <algorithm>
#include <cmath>
#include <span>

namespace stats {

// Reorders the values (partial selection, linear time); NaN values must not be passed.
inline double Median(std::span<double> v) {
  const std::size_t n = v.size();
  if (n == 0) return std::nan("");
  auto mid = v.begin() + static_cast<std::ptrdiff_t>(n / 2);
  std::nth_element(v.begin(), mid, v.end());
  double upper = *mid;
  if (n % 2 == 1) return upper;
  double lower = *std::max_element(v.begin(), mid);
  return lower + (upper - lower) / 2;
}

// Median of values already sorted ascending.
inline double MedianSorted(std::span<const double> v) {
  const std::size_t n = v.size();
  if (n == 0) return std::nan("");
  if (n % 2 == 1) return v[n / 2];
  return v[n / 2 - 1] + (v[n / 2] - v[n / 2 - 1]) / 2;
}

}  // namespace stats
