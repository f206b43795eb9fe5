/*
 * Gives a number its dense id, hashing its bits but comparing by value.
 */
#include "model/HashIndex.h"

#include <bit>

namespace Hashing {
namespace {

inline std::uint64_t HashNumber(double v) { return Mix(std::bit_cast<std::uint64_t>(v)); }

}  // namespace

std::uint32_t NumberIndex::FindOrAdd(double v) {
  // -0 and 0 compare equal but differ in bits, so they would hash apart.
  if (v == 0) v = 0.0;
  const std::uint64_t h = HashNumber(v);
  std::uint32_t& slot = slots_.Find(h, [&](std::uint32_t id) { return keys[id] == v; });
  if (slot != kNoId) return slot;
  const auto id = static_cast<std::uint32_t>(keys.size());
  // Set before Added, which may reallocate the slots under this reference.
  slot = id;
  keys.push_back(v);
  slots_.Added(keys.size(), [this](std::uint32_t k) { return HashNumber(keys[k]); });
  return id;
}

}  // namespace Hashing
