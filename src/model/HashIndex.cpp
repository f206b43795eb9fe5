#include "model/HashIndex.h"

#include <bit>

namespace Hashing {
namespace {

inline std::uint64_t HashNumber(double v) { return Mix(std::bit_cast<std::uint64_t>(v)); }

}  // namespace

NumberIndex::NumberIndex() : slots_(64, kNoId), mask_(63) {}

std::uint32_t NumberIndex::FindOrAdd(double v) {
  if (v == 0) v = 0.0;
  std::size_t i = HashNumber(v) & mask_;
  while (true) {
    std::uint32_t id = slots_[i];
    if (id == kNoId) {
      id = static_cast<std::uint32_t>(keys.size());
      slots_[i] = id;
      keys.push_back(v);
      if (keys.size() * 2 > slots_.size()) Grow();
      return id;
    }
    if (keys[id] == v) return id;
    i = (i + 1) & mask_;
  }
}

void NumberIndex::Grow() {
  slots_.assign(slots_.size() * 2, kNoId);
  mask_ = slots_.size() - 1;
  for (std::uint32_t id = 0; id < keys.size(); ++id) {
    std::size_t i = HashNumber(keys[id]) & mask_;
    while (slots_[i] != kNoId) i = (i + 1) & mask_;
    slots_[i] = id;
  }
}

}  // namespace Hashing
