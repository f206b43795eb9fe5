#include "stats/Categories.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "model/Text.h"

namespace stats {
namespace {

inline std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  x ^= x >> 31;
  return x;
}

// Open-addressing index from a number to a dense id (ids in order of first sight).
class NumberIndex {
 public:
  explicit NumberIndex(std::size_t expected = 16) { Rehash(std::bit_ceil(std::max<std::size_t>(16, expected))); }
  // Id of v, adding it with the next id when new.
  std::uint32_t FindOrAdd(double v, bool& added) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(v == 0 ? 0.0 : v);
    std::size_t i = Mix(bits) & mask_;
    while (true) {
      if (ids_[i] == kNoCategory) {
        added = true;
        keys_[i] = bits;
        ids_[i] = static_cast<std::uint32_t>(size_++);
        if (size_ * 2 > ids_.size()) Rehash(ids_.size() * 2);
        return static_cast<std::uint32_t>(size_ - 1);
      }
      if (keys_[i] == bits) {
        added = false;
        return ids_[i];
      }
      i = (i + 1) & mask_;
    }
  }

 private:
  void Rehash(std::size_t cap) {
    std::vector<std::uint64_t> oldKeys = std::move(keys_);
    std::vector<std::uint32_t> oldIds = std::move(ids_);
    keys_.assign(cap, 0);
    ids_.assign(cap, kNoCategory);
    mask_ = cap - 1;
    for (std::size_t j = 0; j < oldIds.size(); ++j) {
      if (oldIds[j] == kNoCategory) continue;
      std::size_t i = Mix(oldKeys[j]) & mask_;
      while (ids_[i] != kNoCategory) i = (i + 1) & mask_;
      keys_[i] = oldKeys[j];
      ids_[i] = oldIds[j];
    }
  }
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint32_t> ids_;
  std::size_t mask_ = 0, size_ = 0;
};

// Open-addressing index from exact text (bytes) to a dense id. The views must
// outlive the index (they point into the caller's cells).
class TextIndex {
 public:
  TextIndex() { Rehash(64); }
  std::uint32_t FindOrAdd(std::string_view t, bool& added) {
    std::uint64_t h = Mix(std::hash<std::string_view>{}(t));
    std::size_t i = h & mask_;
    while (true) {
      if (ids_[i] == kNoCategory) {
        added = true;
        slots_[i] = {t, h};
        ids_[i] = static_cast<std::uint32_t>(size_++);
        if (size_ * 2 > ids_.size()) Rehash(ids_.size() * 2);
        return static_cast<std::uint32_t>(size_ - 1);
      }
      if (slots_[i].hash == h && slots_[i].text == t) {
        added = false;
        return ids_[i];
      }
      i = (i + 1) & mask_;
    }
  }

 private:
  struct Slot {
    std::string_view text;
    std::uint64_t hash = 0;
  };
  void Rehash(std::size_t cap) {
    std::vector<Slot> oldSlots = std::move(slots_);
    std::vector<std::uint32_t> oldIds = std::move(ids_);
    slots_.assign(cap, Slot{});
    ids_.assign(cap, kNoCategory);
    mask_ = cap - 1;
    for (std::size_t j = 0; j < oldIds.size(); ++j) {
      if (oldIds[j] == kNoCategory) continue;
      std::size_t i = oldSlots[j].hash & mask_;
      while (ids_[i] != kNoCategory) i = (i + 1) & mask_;
      slots_[i] = oldSlots[j];
      ids_[i] = oldIds[j];
    }
  }
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> ids_;
  std::size_t mask_ = 0, size_ = 0;
};

bool Blank(std::string_view t) { return Text::TrimView(t).empty(); }

// Ranks of ids sorted by `less`: rank[id] = position in ascending order.
template <class Less>
std::vector<std::uint32_t> Ranks(std::size_t n, Less less, std::vector<std::uint32_t>& order) {
  order.resize(n);
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), less);
  std::vector<std::uint32_t> rank(n);
  for (std::size_t r = 0; r < n; ++r) rank[order[r]] = static_cast<std::uint32_t>(r);
  return rank;
}

}  // namespace

bool AllNumeric(std::span<const CellValue> values) {
  bool any = false;
  for (const CellValue& v : values) {
    if (std::isfinite(v.num)) any = true;
    else if (!Blank(v.text)) return false;
  }
  return any;
}

bool UsableValue(const CellValue& v, bool numeric) { return numeric ? std::isfinite(v.num) : !Blank(v.text); }

Categorized Categorize(std::span<const CellValue> values, ValueKind kind, std::span<const double> weights,
                       std::span<const std::uint8_t> keep) {
  Categorized out;
  out.numeric = kind == ValueKind::Numeric || (kind == ValueKind::Auto && AllNumeric(values));
  const std::size_t n = values.size();
  const bool weighted = !weights.empty();
  const bool masked = !keep.empty();
  out.ofCase.assign(n, kNoCategory);
  std::vector<std::uint32_t> order;

  if (out.numeric) {
    NumberIndex index;
    std::vector<double> distinct;
    for (std::size_t i = 0; i < n; ++i) {
      double v = values[i].num;
      if (!std::isfinite(v) || (weighted && !UsableWeight(weights[i])) || (masked && !keep[i])) continue;
      bool added;
      std::uint32_t id = index.FindOrAdd(v, added);
      if (added) distinct.push_back(v == 0 ? 0.0 : v);
      out.ofCase[i] = id;
      ++out.used;
    }
    std::vector<std::uint32_t> rank =
        Ranks(distinct.size(), [&](std::uint32_t a, std::uint32_t b) { return distinct[a] < distinct[b]; }, order);
    out.categories.reserve(distinct.size());
    for (std::uint32_t id : order) out.categories.push_back({Text::NumStr(distinct[id]), distinct[id]});
    for (std::uint32_t& c : out.ofCase)
      if (c != kNoCategory) c = rank[c];
    return out;
  }

  // Text: exact texts first (cheap per case), then exact texts merged by their
  // case-folded form, in order of first sight so the first text represents.
  TextIndex exact;
  std::vector<std::uint32_t> firstCase;  // per exact id
  for (std::size_t i = 0; i < n; ++i) {
    if ((weighted && !UsableWeight(weights[i])) || (masked && !keep[i])) continue;
    bool added;
    std::uint32_t id = exact.FindOrAdd(values[i].text, added);
    if (added) firstCase.push_back(static_cast<std::uint32_t>(i));
    out.ofCase[i] = id;
  }
  std::vector<std::uint32_t> catOfExact(firstCase.size(), kNoCategory);
  std::vector<ValueKey> keys;
  std::vector<std::uint32_t> repCase;
  std::unordered_map<std::string, std::uint32_t> byFolded;
  for (std::size_t e = 0; e < firstCase.size(); ++e) {
    const CellValue& v = values[firstCase[e]];
    if (Blank(v.text)) continue;
    ValueKey key = MakeValueKey(v.text, v.num);
    auto [it, isNew] = byFolded.try_emplace(key.folded, static_cast<std::uint32_t>(keys.size()));
    if (isNew) {
      keys.push_back(std::move(key));
      repCase.push_back(firstCase[e]);
    }
    catOfExact[e] = it->second;
  }
  std::vector<std::uint32_t> rank =
      Ranks(keys.size(), [&](std::uint32_t a, std::uint32_t b) { return ValueLess(keys[a], keys[b]); }, order);
  out.categories.reserve(keys.size());
  for (std::uint32_t id : order) out.categories.push_back({std::string(values[repCase[id]].text), std::nan("")});
  for (std::uint32_t& c : out.ofCase) {
    if (c == kNoCategory) continue;
    std::uint32_t cat = catOfExact[c];
    c = cat == kNoCategory ? kNoCategory : rank[cat];
    if (c != kNoCategory) ++out.used;
  }
  return out;
}

}  // namespace stats
