/*
 * Builds one comparison key per row, stably sorts row offsets by those keys, then applies that
 * order to each listed column in turn.
 */
#include "stats/RowSort.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "model/Text.h"
#include "model/ValueOrder.h"

namespace stats {

void SortRowsBy(Stats1::Array2<Stats1::Variant>& table, double lo, double hi, std::int64_t key,
                std::initializer_list<std::int64_t> moved) {
  using Stats1::Variant;
  if (key < 0 || table.Bound2() < key) return;
  const std::int64_t first = std::max<std::int64_t>(Text::TruncIndex(lo), 0);
  const std::int64_t last = std::min<std::int64_t>(Text::TruncIndex(hi), table.Bound1());
  if (first >= last) return;
  // Both ends are included: rows 2 to 5 give n = 4.
  const std::size_t n = static_cast<std::size_t>(last - first + 1);
  std::vector<ValueOrder::Key> keys(n);
  for (std::size_t k = 0; k < n; ++k) {
    const Variant& v = table(first + static_cast<std::int64_t>(k), key);
    if (const double* d = std::get_if<double>(&v)) keys[k] = ValueOrder::MakeKey(Text::NumStr(*d), *d);
    else if (const std::string* s = std::get_if<std::string>(&v)) keys[k] = ValueOrder::MakeKey(*s, NAN);
    else keys[k] = ValueOrder::MakeKey("", NAN);
  }
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return ValueOrder::Less(keys[a], keys[b]); });
  // The order is settled before any cell moves, so the key column may itself be listed; a column
  // listed twice would be permuted twice.
  for (const std::int64_t col : moved) {
    if (col < 0 || col > table.Bound2()) continue;
    // order[k] is the old offset of the row that lands at k: keys 30, 10, 20 give 1, 2, 0. Writing
    // in place would overwrite cells still to be read.
    std::vector<Variant> cells(n);
    for (std::size_t k = 0; k < n; ++k) cells[k] = std::move(table(first + static_cast<std::int64_t>(order[k]), col));
    for (std::size_t k = 0; k < n; ++k) table(first + static_cast<std::int64_t>(k), col) = std::move(cells[k]);
  }
}

}  // namespace stats
