#pragma once
// Open-addressing indexes from numbers and from exact texts (their bytes) to dense ids, in
// the order each is first met, by which a pass over many cases finds the few values they
// hold (a category's, a group's) with one hash a case, and sorts (and folds) only those.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Hashing {

inline constexpr std::uint32_t kNoId = 0xFFFFFFFFu;

// The bits of a hash spread over the whole word (the finish of splitmix64), so that the
// low bits an index takes hang on all of them.
inline std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

// The slots hold ids only; the keys live once in `keys`.
class NumberIndex {
 public:
  NumberIndex();
  // The id of v (-0 is 0), a new one when v is new.
  std::uint32_t FindOrAdd(double v);
  std::vector<double> keys;  // per id

 private:
  void Grow();
  std::vector<std::uint32_t> slots_;
  std::size_t mask_ = 0;
};

// The views must outlive the index (they point into the caller's cells).
class TextIndex {
 public:
  TextIndex() : slots_(64, kNoId), mask_(63) {}
  // The id of t, a new one (the number of texts met before it) when t is new.
  std::uint32_t FindOrAdd(std::string_view t) {
    const std::uint64_t h = Mix(std::hash<std::string_view>{}(t));
    std::size_t i = h & mask_;
    while (true) {
      std::uint32_t id = slots_[i];
      if (id == kNoId) {
        id = static_cast<std::uint32_t>(keys.size());
        slots_[i] = id;
        keys.push_back(t);
        hashes_.push_back(h);
        if (keys.size() * 2 > slots_.size()) Grow();
        return id;
      }
      if (hashes_[id] == h && keys[id] == t) return id;
      i = (i + 1) & mask_;
    }
  }
  std::vector<std::string_view> keys;  // per id

 private:
  void Grow() {
    slots_.assign(slots_.size() * 2, kNoId);
    mask_ = slots_.size() - 1;
    for (std::uint32_t id = 0; id < keys.size(); ++id) {
      std::size_t i = hashes_[id] & mask_;
      while (slots_[i] != kNoId) i = (i + 1) & mask_;
      slots_[i] = id;
    }
  }
  std::vector<std::uint32_t> slots_;
  std::vector<std::uint64_t> hashes_;
  std::size_t mask_;
};

}  // namespace Hashing
