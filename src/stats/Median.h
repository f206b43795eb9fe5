#pragma once
// Median of a list of numbers: the middle value of an odd count, the mean of the
// two middle values of an even count (R: quantile(x, 0.5, type = 2)). The median
// of one value is that value; of no value it is NaN (nothing to show).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/WidestVectors.h"

namespace stats {

// The middle value of a list, or its two middle values, of which the median is the
// midpoint. A statistic of deviations from the median takes them from these (y - low less
// half of high - low), where the median itself, rounded to a double, would move each
// deviation by its rounding: the two middle values of whole numbers near 2^53 are exact,
// their midpoint is not.
struct Middles {
  double low = NAN, high = NAN;  // equal for one middle value
  bool two = false;              // two middle values (of an even count)
  double Median() const { return two ? low + (high - low) / 2 : high; }
};

// The value of rank upper (from 0) in ascending order or, when twoMiddle, the values of
// ranks upper - 1 and upper; reorders the values.
inline Middles MiddlesOf(std::span<double> v, std::size_t upper, bool twoMiddle) {
  auto mid = v.begin() + static_cast<std::ptrdiff_t>(upper);
  std::nth_element(v.begin(), mid, v.end());
  const double high = *mid;
  if (!twoMiddle) return {high, high, false};
  return {*std::max_element(v.begin(), mid), high, true};
}

// The value of rank upper or, when twoMiddle, the midpoint of those of ranks upper - 1 and
// upper; reorders the values.
inline double MiddleOf(std::span<double> v, std::size_t upper, bool twoMiddle) {
  return MiddlesOf(v, upper, twoMiddle).Median();
}

// Reorders the values (partial selection, linear time); NaN values must not be passed.
inline double Median(std::span<double> v) {
  const std::size_t n = v.size();
  if (n == 0) return std::nan("");
  return MiddleOf(v, n / 2, n % 2 == 0);
}

namespace medianBuckets {

inline constexpr std::size_t kBuckets = 4096;

// A value's bucket of kBuckets equal-width ones over [lo, hi], scale = kBuckets / (hi - lo).
// A value's bucket never falls as the value rises. The product is held to the last bucket
// before it is cut to a 32-bit whole number, which a block of values does in vector
// registers.
[[gnu::always_inline]] inline std::uint32_t Of(double x, double lo, double scale) {
  constexpr double kLast = static_cast<double>(kBuckets - 1);
  const double at = (x - lo) * scale;
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(at < kLast ? at : kLast));
}

// The values of a pass are taken a block of this many at a time.
inline constexpr std::size_t kBlock = 64;

// Adds each value's bucket to count (kBuckets counters): a block's buckets are found
// together, in the widest instructions the processor has, then counted.
inline void Count(std::span<const double> v, double lo, double scale, std::uint32_t* count) {
  Cpu::OnWidestVectors([&]() __attribute__((always_inline)) {
    std::uint32_t at[kBlock];
    std::size_t i = 0;
    for (; i + kBlock <= v.size(); i += kBlock) {
      for (std::size_t k = 0; k < kBlock; ++k) at[k] = Of(v[i + k], lo, scale);
      for (std::size_t k = 0; k < kBlock; ++k) ++count[at[k]];
    }
    for (; i < v.size(); ++i) ++count[Of(v[i], lo, scale)];
  });
}

// The buckets first to first + span, and where the values found in them are put next.
struct Window {
  std::size_t first = 0, span = 0;
  double* out = nullptr;
};

// Puts each value whose bucket lies in a window at that window's out, in their order (a
// value may go to each window). A block is tested in vector registers, and only a block
// that holds such a value (of values spread over their range, about one block in ten) is
// walked value by value.
template <std::size_t N>
inline void CopyWindows(std::span<const double> v, double lo, double scale, std::array<Window, N>& windows) {
  Cpu::OnWidestVectors([&]() __attribute__((always_inline)) {
    std::uint32_t first[N], span[N];
    for (std::size_t j = 0; j < N; ++j) {
      first[j] = static_cast<std::uint32_t>(windows[j].first);
      span[j] = static_cast<std::uint32_t>(windows[j].span);
    }
    // One test a window (a bucket below its first wraps round to a large number).
    const auto in = [&](std::uint32_t b, std::size_t j) __attribute__((always_inline)) { return b - first[j] <= span[j]; };
    const auto walk = [&](std::size_t from, std::size_t to) __attribute__((always_inline)) {
      for (std::size_t k = from; k < to; ++k) {
        const std::uint32_t b = Of(v[k], lo, scale);
        for (std::size_t j = 0; j < N; ++j)
          if (in(b, j)) *windows[j].out++ = v[k];
      }
    };
    std::size_t i = 0;
    for (; i + kBlock <= v.size(); i += kBlock) {
      std::uint32_t any = 0;
      for (std::size_t k = 0; k < kBlock; ++k) {
        const std::uint32_t b = Of(v[i + k], lo, scale);
        for (std::size_t j = 0; j < N; ++j) any |= in(b, j);
      }
      if (any) walk(i, i + kBlock);
    }
    walk(i, v.size());
  });
}

// The buckets first to last that hold the middle rank(s) of n values, given each bucket's
// count (count(b)), and the number of values below them.
struct Middle {
  std::size_t first = 0, last = 0, below = 0, through = 0;  // through: the values up to last
};
template <class Count>
Middle Find(std::size_t n, Count count) {
  const std::size_t upperRank = n / 2, lowerRank = n % 2 == 1 ? upperRank : upperRank - 1;
  Middle m;
  while (m.below + count(m.first) <= lowerRank) m.below += count(m.first++);
  m.last = m.first;
  m.through = m.below + count(m.first);
  while (m.through <= upperRank) m.through += count(++m.last);
  return m;
}

// Most often one pass finds the middle values: a bracket [a, b] about the median of every
// stride-th value, wide enough to hold the middle of all of them, gives the values below a
// by their count and the values within it copied. Where the bracket misses the middle rank(s)
// (values laid out so the sample misleads), or would hold too many values, no median: the
// buckets' two passes find it instead. The values of the middle are the same either way.
class Bracket {
 public:
  // The bracket of n values in parts, from their sample.
  Bracket(std::span<const std::span<const double>> parts, std::size_t n) : n_(n) {
    constexpr std::size_t kSample = 8192;
    const std::size_t stride = std::max<std::size_t>(1, n / kSample);
    std::vector<double> sample;
    sample.reserve(n / stride + 1);
    std::size_t at = 0;  // the first index of the next part that the sample takes
    for (const auto& v : parts) {
      for (; at < v.size(); at += stride) sample.push_back(v[at]);
      at -= v.size();
    }
    const std::size_t m = sample.size();
    // The sample's rank of the median falls within about sqrt(m) / 2 of m / 2: four of
    // those on either side.
    const std::size_t reach = 2 * static_cast<std::size_t>(std::sqrt(static_cast<double>(m))) + 1;
    if (m < 4 * reach) {
      failed_ = true;
      return;
    }
    const auto rank = [&](std::size_t r) {
      std::nth_element(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(r), sample.end());
      return sample[r];
    };
    a_ = rank(m / 2 - reach);
    b_ = rank(m / 2 + reach);
    // Room for four times the values the bracket should hold; a stretch is taken only while
    // the room left holds all of it.
    room_ = 4 * (n / m + 1) * (2 * reach + 1) + kStretch;
    middle_.resize(room_);
  }

  // False where the sample is too small to trust: the bracket gives no median.
  bool Usable() const { return !failed_; }

  // Takes the values of the next part, in a pass that calls also(x) on each in turn; once
  // the bracket has no room for another stretch, it takes no more, and gives no median.
  template <class Also>
  [[gnu::always_inline]] void Take(std::span<const double> v, Also&& also) {
    std::size_t below = below_, kept = kept_;
    double* const middle = middle_.data();
    const double a = a_, b = b_;
    for (std::size_t from = 0; from < v.size(); from += kStretch) {
      const std::size_t to = std::min(v.size(), from + kStretch);
      if (failed_ || kept + kStretch > room_) {
        failed_ = true;
        for (std::size_t i = from; i < to; ++i) also(v[i]);
        continue;
      }
      for (std::size_t i = from; i < to; ++i) {
        const double x = v[i];
        also(x);
        below += x < a ? 1 : 0;
        middle[kept] = x;
        kept += ((x >= a) & (x <= b)) ? 1 : 0;
      }
    }
    below_ = below;
    kept_ = kept;
  }

  // The middle values of the values taken, where the bracket held their middle rank(s).
  bool MiddleValues(Middles& middles) {
    const std::size_t upper = n_ / 2, lower = n_ % 2 == 1 ? upper : upper - 1;
    if (failed_ || below_ > lower || below_ + kept_ <= upper) return false;
    middles = MiddlesOf(std::span<double>(middle_.data(), kept_), upper - below_, n_ % 2 == 0);
    return true;
  }
  bool Median(double& median) {
    Middles m;
    if (!MiddleValues(m)) return false;
    median = m.Median();
    return true;
  }

 private:
  static constexpr std::size_t kStretch = 1024;
  std::size_t n_, room_ = 0, below_ = 0, kept_ = 0;
  double a_ = 0, b_ = 0;
  bool failed_ = false;
  std::vector<double> middle_;
};

// Whether MedianInRange takes n values in [lo, hi] through a Bracket first.
inline bool TakesBracket(std::size_t n, double lo, double hi) {
  const double range = hi - lo;
  return range > 0 && std::isfinite(range) && n >= 4 * kBuckets;
}

// The middle values of n values in [lo, hi] (TakesBracket) by the buckets' two passes: one
// that counts the values of each bucket, one that copies those of the bucket(s) of the middle.
inline Middles CountedMiddles(std::span<const std::span<const double>> parts, std::size_t n, double lo, double hi) {
  const double scale = static_cast<double>(kBuckets) / (hi - lo);
  std::vector<std::uint32_t> count(kBuckets, 0);
  for (const auto& v : parts) Count(v, lo, scale, count.data());
  const Middle m = Find(n, [&](std::size_t b) { return std::size_t{count[b]}; });
  std::vector<double> middle(m.through - m.below);
  std::array<Window, 1> window{{{m.first, m.last - m.first, middle.data()}}};
  for (const auto& v : parts) CopyWindows(v, lo, scale, window);
  return MiddlesOf(middle, n / 2 - m.below, n % 2 == 0);
}
// Their median.
inline double Counted(std::span<const std::span<const double>> parts, std::size_t n, double lo, double hi) {
  return CountedMiddles(parts, n, lo, hi).Median();
}

inline bool FromSample(std::span<const std::span<const double>> parts, std::size_t n, Middles& middles) {
  Bracket bracket(parts, n);
  if (!bracket.Usable()) return false;
  for (const auto& v : parts) bracket.Take(v, [](double) {});
  return bracket.MiddleValues(middles);
}

}  // namespace medianBuckets

// The middle values of finite values that all lie in [lo, hi] (their minimum and maximum),
// leaving them as they are; the values may come in several parts, taken together. One
// counting pass over equal-width buckets of [lo, hi] finds the bucket(s) holding the middle
// rank(s); only their values are copied and selected. A value's bucket never falls as the
// value rises, so a bucket's values rank between those of its neighbours and the middle
// values are exactly those of the full order. None (NaN) of no value.
inline Middles MiddlesInRange(std::span<const std::span<const double>> parts, double lo, double hi) {
  std::size_t n = 0;
  for (const auto& v : parts) n += v.size();
  if (n == 0) return {};
  const double range = hi - lo;
  if (range == 0) return {lo, lo, false};
  if (!medianBuckets::TakesBracket(n, lo, hi)) {
    std::vector<double> copy;
    copy.reserve(n);
    for (const auto& v : parts) copy.insert(copy.end(), v.begin(), v.end());
    return MiddlesOf(copy, n / 2, n % 2 == 0);
  }
  if (Middles m; medianBuckets::FromSample(parts, n, m)) return m;
  return medianBuckets::CountedMiddles(parts, n, lo, hi);
}

// The same median: the midpoint of those middle values.
inline double MedianInRange(std::span<const std::span<const double>> parts, double lo, double hi) {
  return MiddlesInRange(parts, lo, hi).Median();
}

inline Middles MiddlesInRange(std::span<const double> v, double lo, double hi) {
  return MiddlesInRange(std::span<const std::span<const double>>(&v, 1), lo, hi);
}
inline double MedianInRange(std::span<const double> v, double lo, double hi) {
  return MiddlesInRange(v, lo, hi).Median();
}

// The medians of several parts of the values and, last, of all the parts' values taken
// together: parts.size() + 1 medians, each the one MedianInRange gives (NaN for a part
// with no value), the values left as they are. lo and hi: the least and the largest value
// of all the parts. One counting pass lays every part on one grid of equal-width buckets
// of [lo, hi], whose counts added up are those of all the values, and one more pass
// copies the values of the middle buckets of each part and of all: each value is read
// twice, where a median of each part and then one of all would read it four times. Where
// the grid's counts would outweigh the values (many small parts), or there are few values,
// each median is MedianInRange's own.
inline std::vector<double> MediansOfParts(std::span<const std::span<const double>> parts, double lo, double hi) {
  using medianBuckets::kBuckets;
  const std::size_t k = parts.size();
  std::vector<double> out(k + 1, std::nan(""));
  std::size_t n = 0;
  for (const auto& v : parts) n += v.size();
  const double range = hi - lo;
  if (n < 4 * kBuckets || k * kBuckets > n || !(range > 0) || !std::isfinite(range)) {
    for (std::size_t p = 0; p < k; ++p) out[p] = MedianInRange(parts[p], lo, hi);
    out[k] = MedianInRange(parts, lo, hi);
    return out;
  }
  const double scale = static_cast<double>(kBuckets) / range;
  // Each part's counts, then those of all in the last row.
  std::vector<std::uint32_t> count((k + 1) * kBuckets, 0);
  std::uint32_t* all = &count[k * kBuckets];
  for (std::size_t p = 0; p < k; ++p) {
    std::uint32_t* own = &count[p * kBuckets];
    medianBuckets::Count(parts[p], lo, scale, own);
    for (std::size_t b = 0; b < kBuckets; ++b) all[b] += own[b];
  }
  // The middle buckets of each part (none for an empty one) and of all, and where the
  // values of each one's middle buckets go.
  std::vector<medianBuckets::Middle> middle(k + 1);
  std::vector<std::size_t> at(k + 2, 0);
  for (std::size_t p = 0; p <= k; ++p) {
    const std::size_t size = p < k ? parts[p].size() : n;
    const std::uint32_t* c = &count[p * kBuckets];
    if (size > 0) middle[p] = medianBuckets::Find(size, [&](std::size_t b) { return std::size_t{c[b]}; });
    at[p + 1] = at[p] + (size > 0 ? middle[p].through - middle[p].below : 0);
  }
  std::vector<double> values(at[k + 1]);
  std::array<medianBuckets::Window, 2> windows{{{}, {middle[k].first, middle[k].last - middle[k].first, values.data() + at[k]}}};
  for (std::size_t p = 0; p < k; ++p) {
    if (parts[p].empty()) continue;
    windows[0] = {middle[p].first, middle[p].last - middle[p].first, values.data() + at[p]};
    medianBuckets::CopyWindows(parts[p], lo, scale, windows);
  }
  for (std::size_t p = 0; p <= k; ++p) {
    const std::size_t size = p < k ? parts[p].size() : n;
    if (size == 0) continue;
    const std::span<double> own(values.data() + at[p], at[p + 1] - at[p]);
    out[p] = MiddleOf(own, size / 2 - middle[p].below, size % 2 == 0);
  }
  return out;
}

// The medians of many pairs of groups, each pair's values taken together: each group's
// values are laid out once on one grid of equal-width buckets over [lo, hi] (reordered in
// place, bucket by bucket, each bucket's values in the order they came), so a pair's median
// adds the two groups' counts and selects among the values of its middle buckets alone, not
// among every value of the pair. The median is the one MedianInRange gives. Where there is
// one pair only, where the grid's counts would outweigh the values (many small groups), or
// where a pair has few values, the pair goes to MedianInRange itself, the groups as they came.
class PairMedians {
 public:
  // groups: finite values, all within [lo, hi]; they must outlive this, and may be
  // reordered by it.
  PairMedians(std::span<const std::span<double>> groups, double lo, double hi)
      : groups_(groups.begin(), groups.end()), lo_(lo), hi_(hi) {
    using medianBuckets::kBuckets;
    std::size_t n = 0, largest = 0;
    for (const auto& g : groups_) {
      n += g.size();
      largest = std::max(largest, g.size());
    }
    const double range = hi - lo;
    if (groups_.size() < 3 || !(range > 0) || !std::isfinite(range) || groups_.size() * kBuckets > n) return;
    scale_ = static_cast<double>(kBuckets) / range;
    start_.assign(groups_.size() * (kBuckets + 1), 0);
    // One group's values at a time, copied out and put back by bucket: room for the
    // largest group, not for every value.
    std::vector<double> copy(largest);
    std::vector<std::size_t> next(kBuckets);
    for (std::size_t g = 0; g < groups_.size(); ++g) {
      std::size_t* start = &start_[g * (kBuckets + 1)];
      for (const double x : groups_[g]) ++start[medianBuckets::Of(x, lo_, scale_) + 1];
      for (std::size_t b = 0; b < kBuckets; ++b) start[b + 1] += start[b];
      std::copy(start, start + kBuckets, next.begin());
      const auto from = copy.begin();
      const auto to = std::copy(groups_[g].begin(), groups_[g].end(), from);
      double* laid = groups_[g].data();
      for (auto x = from; x != to; ++x) laid[next[medianBuckets::Of(*x, lo_, scale_)]++] = *x;
    }
  }

  double Of(std::size_t a, std::size_t b) const { return MiddlesOf(a, b).Median(); }
  // The middle values of groups a and b taken together.
  Middles MiddlesOf(std::size_t a, std::size_t b) const {
    using medianBuckets::kBuckets;
    const std::span<const double> both[] = {groups_[a], groups_[b]};
    const std::size_t n = groups_[a].size() + groups_[b].size();
    if (start_.empty() || n < 4 * kBuckets) return MiddlesInRange(both, lo_, hi_);
    const std::size_t* sa = &start_[a * (kBuckets + 1)];
    const std::size_t* sb = &start_[b * (kBuckets + 1)];
    const medianBuckets::Middle m =
        medianBuckets::Find(n, [&](std::size_t k) { return (sa[k + 1] - sa[k]) + (sb[k + 1] - sb[k]); });
    std::vector<double> middle;
    middle.reserve(m.through - m.below);
    for (const std::size_t g : {a, b}) {
      const std::size_t* s = g == a ? sa : sb;
      middle.insert(middle.end(), groups_[g].begin() + static_cast<std::ptrdiff_t>(s[m.first]),
                    groups_[g].begin() + static_cast<std::ptrdiff_t>(s[m.last + 1]));
    }
    return stats::MiddlesOf(middle, n / 2 - m.below, n % 2 == 0);
  }

 private:
  std::vector<std::span<double>> groups_;
  double lo_ = 0, hi_ = 0, scale_ = 0;
  std::vector<std::size_t> start_;  // per group, kBuckets + 1: where each bucket's values start in the group
};

// Median of values already sorted ascending.
inline double MedianSorted(std::span<const double> v) {
  const std::size_t n = v.size();
  if (n == 0) return std::nan("");
  if (n % 2 == 1) return v[n / 2];
  return v[n / 2 - 1] + (v[n / 2] - v[n / 2 - 1]) / 2;
}

}  // namespace stats
