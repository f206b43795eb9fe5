#include "model/DistinctValues.h"

#include <algorithm>
#include <numeric>

#include "model/DataTable.h"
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

std::vector<std::string> Values(const Stats1::DataTable& table, std::int64_t col, std::int64_t firstRow,
                                std::int64_t lastRow, const Cases::MissingRule& rule) {
  const char sep = table.DecimalSeparator();
  std::vector<std::string> out;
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
  std::vector<ValueOrder::Key> keys;
  std::vector<std::string_view> texts;
  for (std::int64_t r = firstRow; r <= lastRow; ++r) {
    const std::string_view cell = table.Cell(r, col);
    if (Cases::IsMissingCell(rule, cell, table.Num(r, col), sep)) continue;
    texts.push_back(Text::TrimView(cell));
    keys.push_back(ValueOrder::MakeKey(texts.back(), sep));
  }
  std::vector<std::size_t> order(keys.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return ValueOrder::Less(keys[a], keys[b]); });
  for (std::size_t i = 0; i < order.size(); ++i)
    if (i == 0 || !ValueOrder::Equivalent(keys[order[i - 1]], keys[order[i]])) out.emplace_back(texts[order[i]]);
  return out;
}

}  // namespace Distinct
