#pragma once
// Median of a list of numbers: the middle value of an odd count, the mean of the
// two middle values of an even count (R: quantile(x, 0.5, type = 2)). The median
// of one value is that value; of no value it is NaN (nothing to show).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace stats {

// The value of rank upper (from 0) in ascending order or, when twoMiddle, the midpoint of
// the values of ranks upper - 1 and upper; reorders the values.
inline double MiddleOf(std::span<double> v, std::size_t upper, bool twoMiddle) {
  auto mid = v.begin() + static_cast<std::ptrdiff_t>(upper);
  std::nth_element(v.begin(), mid, v.end());
  const double high = *mid;
  if (!twoMiddle) return high;
  const double low = *std::max_element(v.begin(), mid);
  return low + (high - low) / 2;
}

// Reorders the values (partial selection, linear time); NaN values must not be passed.
inline double Median(std::span<double> v) {
  const std::size_t n = v.size();
  if (n == 0) return std::nan("");
  return MiddleOf(v, n / 2, n % 2 == 0);
}

// The same median of finite values that all lie in [lo, hi] (their minimum and maximum),
// leaving them as they are; the values may come in several parts, taken together. One
// counting pass over equal-width buckets of [lo, hi] finds the bucket(s) holding the middle
// rank(s); only their values are copied and selected. A value's bucket never falls as the
// value rises, so a bucket's values rank between those of its neighbours and the middle
// values are exactly those of the full order.
inline double MedianInRange(std::span<const std::span<const double>> parts, double lo, double hi) {
  std::size_t n = 0;
  for (const auto& v : parts) n += v.size();
  if (n == 0) return std::nan("");
  const double range = hi - lo;
  if (range == 0) return lo;
  constexpr std::size_t kBuckets = 4096;
  if (!(range > 0) || !std::isfinite(range) || n < 4 * kBuckets) {
    std::vector<double> copy;
    copy.reserve(n);
    for (const auto& v : parts) copy.insert(copy.end(), v.begin(), v.end());
    return Median(copy);
  }
  const double scale = static_cast<double>(kBuckets) / range;
  constexpr std::int64_t kLast = static_cast<std::int64_t>(kBuckets) - 1;
  std::vector<std::uint32_t> count(kBuckets, 0);
  for (const auto& v : parts)
    for (const double x : v) ++count[static_cast<std::size_t>(std::min(static_cast<std::int64_t>((x - lo) * scale), kLast))];
  const std::size_t upperRank = n / 2, lowerRank = n % 2 == 1 ? upperRank : upperRank - 1;
  std::size_t below = 0, first = 0;
  while (below + count[first] <= lowerRank) below += count[first++];
  std::size_t last = first, through = below + count[first];
  while (through <= upperRank) through += count[++last];
  std::vector<double> middle(through - below);
  // One test per value (a bucket below the first wraps round to a large number): the
  // half of the values on either side would make two tests mispredict.
  const std::uint64_t span = last - first;
  std::size_t m = 0;
  for (const auto& v : parts)
    for (const double x : v) {
      const auto b = static_cast<std::uint64_t>(std::min(static_cast<std::int64_t>((x - lo) * scale), kLast));
      if (b - first <= span) middle[m++] = x;
    }
  return MiddleOf(middle, upperRank - below, n % 2 == 0);
}

inline double MedianInRange(std::span<const double> v, double lo, double hi) {
  return MedianInRange(std::span<const std::span<const double>>(&v, 1), lo, hi);
}

// Median of values already sorted ascending.
inline double MedianSorted(std::span<const double> v) {
  const std::size_t n = v.size();
  if (n == 0) return std::nan("");
  if (n % 2 == 1) return v[n / 2];
  return v[n / 2 - 1] + (v[n / 2] - v[n / 2 - 1]) / 2;
}

}  // namespace stats
