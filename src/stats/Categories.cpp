#include "stats/Categories.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "model/CodeIndex.h"
#include "model/HashIndex.h"
#include "model/Text.h"
#include "model/ValueOrder.h"

namespace stats {
namespace {

// rank[id] = position of id when the ids are sorted by `less`; order lists the ids in that order.
template <class Less>
std::vector<std::uint32_t> Ranks(std::size_t n, Less less, std::vector<std::uint32_t>& order) {
  order.resize(n);
  std::iota(order.begin(), order.end(), 0u);
  // Equal keys keep their order of first sight.
  std::stable_sort(order.begin(), order.end(), less);
  std::vector<std::uint32_t> rank(n);
  for (std::size_t r = 0; r < n; ++r) rank[order[r]] = static_cast<std::uint32_t>(r);
  return rank;
}

}  // namespace

bool Blank(std::string_view t) { return Text::TrimView(t).empty(); }

bool UsableValue(const CellValue& v, bool numeric) { return numeric ? std::isfinite(v.num) : !Blank(v.text); }

namespace {

// The number of value i, read without its text where the values are cells of a column.
double NumAt(std::span<const CellValue> values, std::size_t i) { return values[i].num; }
double NumAt(const CaseCells& values, std::size_t i) { return values.Num(i); }

// Values: a list of cells with size() and operator[] giving a CellValue (the cells
// themselves, or case numbers into a column).
template <class Values>
bool AllNumericOf(const Values& values) {
  bool any = false;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (std::isfinite(NumAt(values, i))) any = true;
    else if (!Blank(values[i].text)) return false;
  }
  return any;
}

// Whole-number codes of a narrow range get their categories by direct index: one pass
// finds the range, a second each value's slot. False, with out.ofCase as it came, when a
// kept value is no such code.
template <class Values, class Skip>
bool CategorizeCodes(const Values& values, const Skip& skip, Categorized& out) {
  const std::size_t n = values.size();
  Codes::Range range;
  for (std::size_t i = 0; i < n; ++i) {
    const double v = NumAt(values, i);
    if (std::isfinite(v) && !skip(i)) range.Add(v);
  }
  const std::optional<Codes::Index> index = Codes::Index::Over(range);
  if (!index) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const double v = NumAt(values, i);
    if (!std::isfinite(v) || skip(i)) continue;
    const std::uint32_t s = index->Slot(v);
    if (s == Codes::kNoSlot) {
      std::fill(out.ofCase.begin(), out.ofCase.begin() + static_cast<std::ptrdiff_t>(i), kNoCategory);
      out.used = 0;
      return false;
    }
    out.ofCase[i] = s;
    ++out.used;
  }
  RankCodes(*index, out);
  return true;
}

template <class Values>
Categorized CategorizeOf(const Values& values, ValueKind kind, std::span<const double> weights,
                         std::span<const std::uint8_t> keep) {
  Categorized out;
  out.numeric = kind == ValueKind::Numeric || (kind == ValueKind::Auto && AllNumericOf(values));
  const std::size_t n = values.size();
  const bool weighted = !weights.empty();
  const bool masked = !keep.empty();
  auto skip = [&](std::size_t i) { return (weighted && !UsableWeight(weights[i])) || (masked && !keep[i]); };
  out.ofCase.assign(n, kNoCategory);
  std::vector<std::uint32_t> order;

  if (out.numeric) {
    if (CategorizeCodes(values, skip, out)) return out;
    Hashing::NumberIndex index;
    for (std::size_t i = 0; i < n; ++i) {
      const double v = NumAt(values, i);
      if (!std::isfinite(v) || skip(i)) continue;
      out.ofCase[i] = index.FindOrAdd(v);
      ++out.used;
    }
    const std::vector<double>& keys = index.keys;
    std::vector<std::uint32_t> rank =
        Ranks(keys.size(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; }, order);
    out.values.reserve(keys.size());
    for (std::uint32_t id : order) out.values.push_back(keys[id]);
    for (std::uint32_t& c : out.ofCase)
      if (c != kNoCategory) c = rank[c];
    return out;
  }

  // Text: exact texts first (cheap per case), then exact texts merged by their
  // case-folded form, in order of first sight so the first text represents.
  Hashing::TextIndex exact;
  std::vector<std::uint32_t> firstOfExact;
  for (std::size_t i = 0; i < n; ++i) {
    if (skip(i)) continue;
    std::uint32_t id = exact.FindOrAdd(values[i].text);
    if (id == firstOfExact.size()) firstOfExact.push_back(static_cast<std::uint32_t>(i));
    out.ofCase[i] = id;
  }
  std::vector<std::uint32_t> catOfExact(firstOfExact.size(), kNoCategory);
  std::vector<ValueOrder::Key> keys;
  std::vector<std::uint32_t> repCase;
  std::unordered_map<std::string, std::uint32_t> byFolded;
  for (std::size_t e = 0; e < firstOfExact.size(); ++e) {
    const CellValue v = values[firstOfExact[e]];
    if (Blank(v.text)) continue;
    ValueOrder::Key key = ValueOrder::MakeKey(v.text, v.num);
    auto [it, isNew] = byFolded.try_emplace(key.folded, static_cast<std::uint32_t>(keys.size()));
    if (isNew) {
      keys.push_back(std::move(key));
      repCase.push_back(firstOfExact[e]);
    }
    catOfExact[e] = it->second;
  }
  std::vector<std::uint32_t> rank =
      Ranks(keys.size(), [&](std::uint32_t a, std::uint32_t b) { return ValueOrder::Less(keys[a], keys[b]); }, order);
  out.firstCase.reserve(keys.size());
  for (std::uint32_t id : order) out.firstCase.push_back(repCase[id]);
  for (std::uint32_t& c : out.ofCase) {
    if (c == kNoCategory) continue;
    std::uint32_t cat = catOfExact[c];
    c = cat == kNoCategory ? kNoCategory : rank[cat];
    if (c != kNoCategory) ++out.used;
  }
  return out;
}

template <class Values>
std::string CategoryTextOf(const Categorized& c, const Values& values, std::size_t k) {
  return c.numeric ? Text::NumStr(c.values[k]) : std::string(values[c.firstCase[k]].text);
}

template <class Values>
std::vector<Category> CategoryListOf(const Categorized& c, const Values& values) {
  std::vector<Category> out;
  out.reserve(c.Size());
  for (std::size_t k = 0; k < c.Size(); ++k)
    out.push_back({CategoryTextOf(c, values, k), c.numeric ? c.values[k] : std::nan("")});
  return out;
}

}  // namespace

void RankCodes(const Codes::Index& index, Categorized& c) {
  // Which slots occur: the scan stops once every slot has been met, as in codes 1 to k.
  std::vector<std::uint32_t> rank(index.Size(), 0);
  std::size_t met = 0;
  for (const std::uint32_t s : c.ofCase) {
    if (s == kNoCategory || rank[s]) continue;
    rank[s] = 1;
    if (++met == rank.size()) break;
  }
  c.numeric = true;
  c.values.clear();
  c.firstCase.clear();
  std::uint32_t next = 0;
  for (std::size_t s = 0; s < rank.size(); ++s) {
    if (!rank[s]) continue;
    rank[s] = next++;
    c.values.push_back(index.Value(s));
  }
  // With every slot met, each slot is its own rank.
  if (met == rank.size()) return;
  for (std::uint32_t& s : c.ofCase)
    if (s != kNoCategory) s = rank[s];
}

bool AllNumeric(std::span<const CellValue> values) { return AllNumericOf(values); }
bool AllNumeric(const CaseCells& values) { return AllNumericOf(values); }

Categorized Categorize(std::span<const CellValue> values, ValueKind kind, std::span<const double> weights,
                       std::span<const std::uint8_t> keep) {
  return CategorizeOf(values, kind, weights, keep);
}
Categorized Categorize(const CaseCells& values, ValueKind kind, std::span<const double> weights,
                       std::span<const std::uint8_t> keep) {
  return CategorizeOf(values, kind, weights, keep);
}

std::string CategoryText(const Categorized& c, std::span<const CellValue> values, std::size_t k) {
  return CategoryTextOf(c, values, k);
}
std::string CategoryText(const Categorized& c, const CaseCells& values, std::size_t k) {
  return CategoryTextOf(c, values, k);
}

std::vector<Category> CategoryList(const Categorized& c, std::span<const CellValue> values) {
  return CategoryListOf(c, values);
}
std::vector<Category> CategoryList(const Categorized& c, const CaseCells& values) {
  return CategoryListOf(c, values);
}

}  // namespace stats
