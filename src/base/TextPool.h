#pragma once
// Many short texts held one after another in one buffer, each named by an 8-byte handle
// (where it lies and how long it is). A text then costs its bytes and 8 more, where a
// std::string costs 32 bytes and, past 15 characters, a heap block of its own: a results
// grid or a result store of 500,000 rows holds millions of cells.
//
// A dropped or replaced text leaves its bytes behind until the owner compacts the pool,
// which it does once those are the most (WantsCompacting).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Text {

class Pool {
 public:
  using Handle = std::uint64_t;
  static constexpr Handle kEmpty = 0;  // the empty text; it takes no bytes

  // Adds a text and names it.
  Handle Add(std::string_view text);
  // The text of a handle, valid until the pool next changes.
  std::string_view At(Handle h) const;
  // Replaces a handle's text: in place when the new text is no longer, else added anew.
  void Replace(Handle& h, std::string_view text);
  // Forgets a handle's text.
  void Drop(Handle h);
  void Reserve(std::size_t bytes) { bytes_.reserve(bytes_.size() + bytes); }
  void Clear();  // keeps the buffer's room
  void ShrinkToFit();
  std::size_t Bytes() const { return bytes_.size(); }
  // Room the next added texts take without the buffer growing (for faulting it in ahead).
  std::string& Buffer() { return bytes_; }

  bool WantsCompacting() const { return dead_ > (std::size_t{1} << 16) && dead_ > bytes_.size() / 2; }
  // Rewrites the buffer with the texts of the live handles only. `each` calls its argument
  // with every live handle (a std::uint64_t&), in the order the texts are to lie; each
  // handle is rewritten in place.
  template <class ForEachHandle>
  void Compact(ForEachHandle each) {
    std::string kept;
    kept.reserve(bytes_.size() - std::min(dead_, bytes_.size()));
    each([&](Handle& h) {
      if (IsLong(h) || Length(h) == 0) return;
      const std::string_view t = At(h);
      h = Make(kept.size(), t.size());
      kept.append(t);
    });
    bytes_.swap(kept);
    dead_ = 0;
  }

 private:
  // Offset in the high 40 bits, length in the low 24; the largest length marks a text too
  // long for that (or past a terabyte of buffer), whose offset field is its index in long_.
  static constexpr int kLengthBits = 24;
  static constexpr std::uint64_t kLong = (std::uint64_t{1} << kLengthBits) - 1;
  static constexpr std::uint64_t kMaxOffset = (std::uint64_t{1} << (64 - kLengthBits)) - 1;
  static Handle Make(std::size_t offset, std::size_t length) {
    return (static_cast<std::uint64_t>(offset) << kLengthBits) | length;
  }
  static bool IsLong(Handle h) { return (h & kLong) == kLong; }
  static std::size_t Length(Handle h) { return static_cast<std::size_t>(h & kLong); }
  static std::size_t Offset(Handle h) { return static_cast<std::size_t>(h >> kLengthBits); }

  std::string bytes_;
  std::vector<std::string> long_;  // texts of 16 MB and more (never in practice)
  std::size_t dead_ = 0;           // bytes of bytes_ no handle names any more
};

}  // namespace Text
