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

// Open addressing over dense ids: the slots hold ids only, the keys live once in the index
// that owns them.
class Slots {
 public:
  Slots() : ids_(64, kNoId), mask_(63) {}
  // The slot of a key of hash h: the one whose id `holds` finds to be the key's, else the
  // empty one where the key goes.
  template <class Holds>
  std::uint32_t& Find(std::uint64_t h, Holds holds) {
    std::size_t i = h & mask_;
    while (ids_[i] != kNoId && !holds(ids_[i])) i = (i + 1) & mask_;
    return ids_[i];
  }
  // After an id was added, of `ids` in all: twice as many slots once they fill half of
  // them, each id placed again by its hash, hashOf(id).
  template <class HashOf>
  void Added(std::size_t ids, HashOf hashOf) {
    if (ids * 2 <= ids_.size()) return;
    ids_.assign(ids_.size() * 2, kNoId);
    mask_ = ids_.size() - 1;
    for (std::uint32_t id = 0; id < ids; ++id) Find(hashOf(id), [](std::uint32_t) { return false; }) = id;
  }

 private:
  std::vector<std::uint32_t> ids_;
  std::size_t mask_;
};

class NumberIndex {
 public:
  // The id of v (-0 is 0), a new one when v is new.
  std::uint32_t FindOrAdd(double v);
  std::vector<double> keys;  // per id

 private:
  Slots slots_;
};

// The views must outlive the index (they point into the caller's cells).
class TextIndex {
 public:
  // The id of t, a new one (the number of texts met before it) when t is new.
  std::uint32_t FindOrAdd(std::string_view t) {
    const std::uint64_t h = Mix(std::hash<std::string_view>{}(t));
    std::uint32_t& slot = slots_.Find(h, [&](std::uint32_t id) { return hashes_[id] == h && keys[id] == t; });
    if (slot != kNoId) return slot;
    const auto id = static_cast<std::uint32_t>(keys.size());
    slot = id;
    keys.push_back(t);
    hashes_.push_back(h);
    slots_.Added(keys.size(), [this](std::uint32_t k) { return hashes_[k]; });
    return id;
  }
  std::vector<std::string_view> keys;  // per id

 private:
  Slots slots_;
  std::vector<std::uint64_t> hashes_;  // per id
};

}  // namespace Hashing
