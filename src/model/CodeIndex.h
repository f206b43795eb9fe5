#pragma once
// A direct index over whole-number codes of a narrow range (1 to 5, 0 and 1, 1990 to
// 2030): a code's slot is its distance from the least code, so a case finds its group,
// its cell or its category in one subtraction, without a hash and without the cell's
// text. It is the fast road only: a value that is no such code (1.5, 1e12, a range
// wider than the index may be) tells its caller so, and the caller takes its general road.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace Codes {

// At most this many slots: a table of counts over them stays within a few pages.
inline constexpr std::size_t kMaxSlots = 65536;
inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

// The least and the greatest of the values seen (finite values only).
struct Range {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  // NaN fails both tests and leaves the range as it is.
  void Add(double v) {
    lo = v < lo ? v : lo;
    hi = v > hi ? v : hi;
  }
  // The values v[0..n), NaN among them passed over, four at a time: one minimum and one
  // maximum waiting on the last would take four times as long.
  void AddAll(const double* v, std::size_t n) {
    // The lanes' least and greatest in arrays of their own, which the compiler keeps in
    // vector registers.
    double lo4[4], hi4[4];
    for (std::size_t k = 0; k < 4; ++k) {
      lo4[k] = std::numeric_limits<double>::infinity();
      hi4[k] = -std::numeric_limits<double>::infinity();
    }
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4)
      for (std::size_t k = 0; k < 4; ++k) {
        lo4[k] = v[i + k] < lo4[k] ? v[i + k] : lo4[k];
        hi4[k] = v[i + k] > hi4[k] ? v[i + k] : hi4[k];
      }
    for (; i < n; ++i) Add(v[i]);
    for (std::size_t k = 0; k < 4; ++k)
      if (lo4[k] <= hi4[k]) {
        Add(lo4[k]);
        Add(hi4[k]);
      }
  }
  bool Empty() const { return !(lo <= hi); }
};

class Index {
 public:
  // The index over the whole numbers of the range, when it spans at most maxSlots of them
  // and lies within the 32-bit codes; none for an empty or a wider range.
  static std::optional<Index> Over(const Range& r, std::size_t maxSlots = kMaxSlots) {
    constexpr double kLimit = 2147483647.0;
    if (r.Empty() || r.lo < -kLimit || r.hi > kLimit) return std::nullopt;
    const double lo = std::ceil(r.lo), hi = std::floor(r.hi);
    if (hi < lo || hi - lo + 1 > static_cast<double>(maxSlots)) return std::nullopt;
    return Index(static_cast<std::int64_t>(lo), static_cast<std::size_t>(hi - lo + 1));
  }
  std::size_t Size() const { return size_; }
  // The slot of v when it is a whole number of the range (-0 is 0), else kNoSlot; NaN
  // and infinities are no code.
  std::uint32_t Slot(double v) const {
    // Within the range the conversion is defined; a value with a fraction fails the test
    // on the value itself (its distance from the first code may round to a whole number).
    if (!(v >= lo_ && v <= hi_)) return kNoSlot;
    const auto i = static_cast<std::int64_t>(v);
    return static_cast<double>(i) == v ? static_cast<std::uint32_t>(i - first_) : kNoSlot;
  }
  // The code of a slot.
  double Value(std::size_t slot) const { return static_cast<double>(first_ + static_cast<std::int64_t>(slot)); }

 private:
  Index(std::int64_t first, std::size_t size)
      : first_(first),
        size_(size),
        lo_(static_cast<double>(first)),
        hi_(static_cast<double>(first + static_cast<std::int64_t>(size) - 1)) {}
  std::int64_t first_ = 0;
  std::size_t size_ = 0;
  double lo_ = 0, hi_ = -1;  // the first and the last code
};

}  // namespace Codes
