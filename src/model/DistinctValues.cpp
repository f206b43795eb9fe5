#include "model/DistinctValues.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>

#include "base/WidestVectors.h"
#include "model/CodeIndex.h"
#include "model/DataTable.h"
#include "model/HashIndex.h"
#include "model/NumberMask.h"
#include "model/Text.h"
#include "model/ValueOrder.h"

namespace Distinct {

bool IsNumericColumn(const Stats1::DataTable& table, std::int64_t col, std::int64_t firstRow, std::int64_t lastRow,
                     const Cases::MissingRule& rule) {
  const char sep = table.DecimalSeparator();
  for (std::int64_t r = firstRow; r <= lastRow; ++r) {
    const double x = table.Num(r, col);
    if (x == x) continue;
    if (!Cases::IsMissingCell(rule, table.Cell(r, col), x, sep)) return false;
  }
  return true;
}

namespace {

// Kept out of line: a pass over numbers meets it rarely, and inlined it would crowd the
// pass's registers.
[[gnu::noinline]] bool MissingText(const Cases::MissingRule& rule, const Stats1::DataTable::ColumnView& view,
                                   std::size_t i, char sep) {
  return Cases::IsMissingNonNumeric(rule, view.Cell(i), sep);
}

// The codes of n numbers that all lie in a window of 64 whole numbers about the first,
// marked as the bits of one word in one pass without a branch, which the compiler keeps in
// vector registers; none where a value is no code of the window (NaN for a blank or a text
// among them, a fraction, a code beyond it).
std::optional<std::vector<std::string>> WindowCodes(const double* xs, std::size_t n, char sep) {
  constexpr std::size_t kWindow = 64;
  const std::optional<Codes::Index> around = n ? Codes::Index::Around(xs[0], kWindow) : std::nullopt;
  if (!around) return std::nullopt;
  const Codes::Index window = *around;
  std::uint64_t marks = 0, other = 0;
  Cpu::OnWidestVectors([&]() __attribute__((always_inline)) {
    std::uint64_t m = 0, o = 0;
    for (std::size_t i = 0; i < n; ++i) {
      std::uint32_t slot = 0;
      const std::uint64_t code = window.FindEach(xs[i], slot);
      m |= code << (slot & (kWindow - 1));
      o |= code ^ 1;
    }
    marks = m;
    other = o;
  });
  if (other) return std::nullopt;
  std::vector<std::string> out;
  for (std::size_t slot = 0; slot < kWindow; ++slot)
    if (marks >> slot & 1) out.push_back(NumberMask::Format(window.Value(slot), "", sep));
  return out;
}

// The values of a numeric variable whose values are whole-number codes of a narrow range,
// listed by direct index in one pass over the cases, which also finds the variable
// numeric; none for any other variable.
std::optional<std::vector<std::string>> CodeValues(const Stats1::DataTable& table, std::int64_t col, std::int64_t firstRow,
                                                   std::int64_t lastRow, const Cases::MissingRule& rule) {
  if (firstRow < Stats1::kFirstCaseRow || lastRow < firstRow) return std::nullopt;
  const Stats1::DataTable::ColumnView view = table.View(col);
  const auto from = static_cast<std::size_t>(firstRow - Stats1::kFirstCaseRow);
  const auto to = static_cast<std::size_t>(lastRow - Stats1::kFirstCaseRow) + 1;
  const char sep = table.DecimalSeparator();
  const Cases::NumberRule numbers(rule);
  // Where every case holds a number and the rule tests none, codes in a window about the
  // first need no pass for their range.
  if (!numbers.any && view.NumberCount() >= to)
    if (std::optional<std::vector<std::string>> codes = WindowCodes(view.Numbers() + from, to - from, sep)) return codes;
  // The range of every number, missing or not: a missing code only widens it.
  Codes::Range range;
  const std::span<const double> part = view.NumbersIn(from, to);
  range.AddAll(part.data(), part.size());
  const std::optional<Codes::Index> index = Codes::Index::Over(range);
  if (!index) return std::nullopt;
  std::vector<std::uint8_t> seen(index->Size(), 0);
  auto listed = [&] {
    std::vector<std::string> out;
    for (std::size_t slot = 0; slot < seen.size(); ++slot)
      if (seen[slot]) out.push_back(NumberMask::Format(index->Value(slot), "", sep));
    return out;
  };
  const double* xs = view.Numbers();
  const std::size_t numbered = std::max(from, std::min(view.NumberCount(), to));
  // Where the rule tests no number, one pass without a branch a case marks the slot of
  // each case that holds a number; a value that is no code of the index (NaN for a text
  // or a blank among them) sets a flag, and the pass below decides instead.
  std::size_t decided = from;
  if (!numbers.any) {
    const double lo = index->Value(0), hi = index->Value(index->Size() - 1);
    const auto first = static_cast<std::int64_t>(lo);
    bool other = false;
    for (std::size_t i = from; i < numbered; ++i) {
      const double x = xs[i];
      double c = x > lo ? x : lo;  // NaN takes lo
      c = c < hi ? c : hi;
      const auto code = static_cast<std::int64_t>(c);
      other |= static_cast<double>(code) != x;
      seen[static_cast<std::size_t>(code - first)] = 1;
    }
    if (other) std::fill(seen.begin(), seen.end(), 0);
    else decided = numbered;
  }
  // One case: false when its value is a text, or a number that is no code.
  auto take = [&](std::size_t i, double x) {
    // A text that is not missing makes the variable a text variable.
    if (x != x) return MissingText(rule, view, i, sep);
    if (numbers.any && numbers.Missing(x)) return true;
    const std::uint32_t slot = index->Slot(x);
    if (slot == Codes::kNoSlot) return false;
    seen[slot] = 1;
    return true;
  };
  // The cases that hold numbers read them in a row; the cells after them one by one.
  for (std::size_t i = decided; i < numbered; ++i)
    if (!take(i, xs[i])) return std::nullopt;
  for (std::size_t i = numbered; i < to; ++i)
    if (!take(i, view.Num(i))) return std::nullopt;
  return listed();
}

// The values of a variable that holds texts, its numbers among them: each case's cell is
// found among the cells met before it by a hash of its bytes, and only the distinct cells
// are tested for missing, trimmed, folded and grouped into values, in the order of their
// first case. A text value is shown by its first text in data order; a number by the least
// of its texts in the value order ("2" before "2.0"), the first in data order among equal
// ones, as a sort of every case by the value order keeps them. Only the values are sorted.
std::vector<std::string> TextValues(const Stats1::DataTable& table, std::int64_t col, std::int64_t firstRow,
                                    std::int64_t lastRow, const Cases::MissingRule& rule) {
  const char sep = table.DecimalSeparator();
  Hashing::TextIndex cells;
  std::vector<double> numOfCell;
  for (std::int64_t r = firstRow; r <= lastRow; ++r)
    if (cells.FindOrAdd(table.Cell(r, col)) == numOfCell.size()) numOfCell.push_back(table.Num(r, col));
  // The key of each distinct cell (a missing cell's stays empty) and, per value, the
  // cell that shows it.
  std::vector<ValueOrder::Key> keyOfCell(cells.keys.size());
  std::vector<std::uint32_t> shownBy, valueOfText, valueOfNumber;
  Hashing::TextIndex texts;
  Hashing::NumberIndex numbers;
  for (std::uint32_t e = 0; e < cells.keys.size(); ++e) {
    const std::string_view cell = cells.keys[e];
    if (Cases::IsMissingCell(rule, cell, numOfCell[e], sep)) continue;
    ValueOrder::Key& key = keyOfCell[e];
    key = ValueOrder::MakeKey(Text::TrimView(cell), sep);
    const auto next = static_cast<std::uint32_t>(shownBy.size());
    std::vector<std::uint32_t>& valueOf = key.isNum ? valueOfNumber : valueOfText;
    const std::uint32_t id = key.isNum ? numbers.FindOrAdd(key.num) : texts.FindOrAdd(key.folded);
    if (id == valueOf.size()) valueOf.push_back(next);
    const std::uint32_t v = valueOf[id];
    if (v == next) shownBy.push_back(e);
    else if (key.isNum && key.folded < keyOfCell[shownBy[v]].folded) shownBy[v] = e;
  }
  std::vector<std::uint32_t> order(shownBy.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return ValueOrder::Less(keyOfCell[shownBy[a]], keyOfCell[shownBy[b]]);
  });
  std::vector<std::string> out;
  out.reserve(order.size());
  for (const std::uint32_t v : order) out.emplace_back(Text::TrimView(cells.keys[shownBy[v]]));
  return out;
}

}  // namespace

std::vector<std::string> Values(const Stats1::DataTable& table, std::int64_t col, std::int64_t firstRow,
                                std::int64_t lastRow, const Cases::MissingRule& rule) {
  const char sep = table.DecimalSeparator();
  std::vector<std::string> out;
  if (std::optional<std::vector<std::string>> codes = CodeValues(table, col, firstRow, lastRow, rule)) return *codes;
  if (IsNumericColumn(table, col, firstRow, lastRow, rule)) {
    std::vector<double> nums;
    for (std::int64_t r = firstRow; r <= lastRow; ++r) {
      const double x = table.Num(r, col);
      if (x == x && !Cases::IsMissingCell(rule, {}, x, sep)) nums.push_back(x);
    }
    std::sort(nums.begin(), nums.end());
    for (std::size_t i = 0; i < nums.size(); ++i)
      if (i == 0 || nums[i] != nums[i - 1]) out.push_back(NumberMask::Format(nums[i], "", sep));
    return out;
  }
  return TextValues(table, col, firstRow, lastRow, rule);
}

}  // namespace Distinct
