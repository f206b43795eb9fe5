#pragma once
// A direct index over whole-number codes of a narrow range (1 to 5, 0 and 1, 1990 to
// 2030): a code's slot is its distance from the least code, so a case finds its group,
// its cell or its category in one subtraction, without a hash and without the cell's
// text. It is the fast road only: a value that is no such code (1.5, 1e12, a range
// wider than the index may be) tells its caller so, and the caller takes its general road.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
  // maximum waiting on the last would take four times as long. The four lanes are two
  // pairs of doubles side by side (GCC and Clang vectors), each test one instruction for
  // both, as it rounds nothing: lane k takes the values v[i] with i % 4 == k, as one at a
  // time would.
  void AddAll(const double* v, std::size_t n) {
    using Pair = double __attribute__((vector_size(2 * sizeof(double))));
    constexpr double inf = std::numeric_limits<double>::infinity();
    Pair loA = {inf, inf}, loB = loA, hiA = {-inf, -inf}, hiB = hiA;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
      Pair a, b;
      std::memcpy(&a, v + i, sizeof a);
      std::memcpy(&b, v + i + 2, sizeof b);
      loA = a < loA ? a : loA;
      loB = b < loB ? b : loB;
      hiA = a > hiA ? a : hiA;
      hiB = b > hiB ? b : hiB;
    }
    for (; i < n; ++i) Add(v[i]);
    const double lo4[4] = {loA[0], loA[1], loB[0], loB[1]}, hi4[4] = {hiA[0], hiA[1], hiB[0], hiB[1]};
    for (std::size_t k = 0; k < 4; ++k)
      if (lo4[k] <= hi4[k]) {
        Add(lo4[k]);
        Add(hi4[k]);
      }
  }
  bool Empty() const { return !(lo <= hi); }
};

class Index {
  static constexpr double kLimit = 2147483647.0;

 public:
  // The index over the whole numbers of the range, when it spans at most maxSlots of them
  // and lies within the 32-bit codes; none for an empty or a wider range.
  static std::optional<Index> Over(const Range& r, std::size_t maxSlots = kMaxSlots) {
    if (r.Empty() || r.lo < -kLimit || r.hi > kLimit) return std::nullopt;
    const double lo = std::ceil(r.lo), hi = std::floor(r.hi);
    if (hi < lo || hi - lo + 1 > static_cast<double>(maxSlots)) return std::nullopt;
    return Index(static_cast<std::int64_t>(lo), static_cast<std::size_t>(hi - lo + 1));
  }
  // The index of `slots` whole numbers (at most kMaxSlots) about v, half of them below it,
  // for a pass that counts codes before it knows their range; none where v is no finite
  // number or the window would leave the 32-bit codes.
  static std::optional<Index> Around(double v, std::size_t slots) {
    if (!(std::fabs(v) <= kLimit)) return std::nullopt;
    Range r;
    r.lo = std::floor(v) - static_cast<double>(slots / 2);
    r.hi = r.lo + static_cast<double>(slots - 1);
    return Over(r, slots);
  }
  std::size_t Size() const { return size_; }
  // Whether v lies between the first and the last code: the range of values that all do
  // is within the index.
  bool Covers(double v) const { return v >= lo_ && v <= hi_; }
  // The slot of v when it is a whole number of the range (-0 is 0), else kNoSlot; NaN
  // and infinities are no code.
  std::uint32_t Slot(double v) const {
    std::uint32_t slot;
    return Find(v, slot) ? slot : kNoSlot;
  }
  // Whether v is a whole number of the range, and then its slot.
  bool Find(double v, std::uint32_t& slot) const { return FindAs<false>(v, slot); }
  // The same with both its tests always taken, without a branch: the form a pass over many
  // values takes in vectors.
  bool FindEach(double v, std::uint32_t& slot) const { return FindAs<true>(v, slot); }
  // The code of a slot.
  double Value(std::size_t slot) const { return static_cast<double>(first_ + static_cast<std::int64_t>(slot)); }

 private:
  template <bool kBoth>
  bool FindAs(double v, std::uint32_t& slot) const {
#if FLT_EVAL_METHOD == 0
    // Adding 1.5 * 2^52 leaves a whole number of magnitude below 2^51 in the low bits of
    // the sum, where consecutive codes have consecutive bit patterns: the sum's distance
    // from the first code's, in bits, is the slot, and the sum less the shift gives v back
    // exactly when v is that code (a fraction is rounded away; NaN, infinities and values
    // far from the range give bits far from the first code's). No conversion, one test of
    // the range.
    const double shifted = v + kShift;
    const std::uint64_t s = std::bit_cast<std::uint64_t>(shifted) - shiftedFirst_;
    slot = static_cast<std::uint32_t>(s);
    if constexpr (kBoth) return (s < size_) & (shifted - kShift == v);
    return s < size_ && shifted - kShift == v;
#else
    // Within the range the conversion is defined; a value with a fraction fails the test
    // on the value itself (its distance from the first code may round to a whole number).
    if (!(v >= lo_ && v <= hi_)) return false;
    const auto i = static_cast<std::int64_t>(v);
    slot = static_cast<std::uint32_t>(i - first_);
    return static_cast<double>(i) == v;
#endif
  }
  static constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52
  Index(std::int64_t first, std::size_t size)
      : first_(first),
        size_(size),
        lo_(static_cast<double>(first)),
        hi_(static_cast<double>(first + static_cast<std::int64_t>(size) - 1)),
        shiftedFirst_(std::bit_cast<std::uint64_t>(static_cast<double>(first) + kShift)) {}
  std::int64_t first_ = 0;
  std::size_t size_ = 0;
  double lo_ = 0, hi_ = -1;  // the first and the last code
  std::uint64_t shiftedFirst_ = 0;  // the bits of the first code plus the shift
};

}  // namespace Codes
