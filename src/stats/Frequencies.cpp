/*
 * Counts how often each distinct value occurs and derives the Pareto rows and the equal-share
 * chi-square from those counts. Numbers go through CountNumbers, which tries a hash index and
 * falls back to sorting, while texts are grouped by Categorize. Both entry points drop a weight
 * span of the wrong length before counting, then set leftOut and total from the finished counts.
 * ParetoOrder and EqualShareChiSquare only read a table, so its total must already be set.
 */
#include "stats/Frequencies.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "model/HashIndex.h"
#include "model/Text.h"
#include "stats/Categories.h"

namespace stats {
namespace {

// Beyond this many distinct numbers one sort of the values costs less than a
// growing hash index (and touches far less memory).
constexpr std::size_t kIndexLimit = std::size_t{1} << 16;

// Numeric counts through the hash index; false when the values turn out too varied.
// `values` is a span of numbers or of cell values; NumOf reads either.
double NumOf(double v) { return v; }
double NumOf(const CellValue& v) { return v.num; }

template <class Values>
bool CountByIndex(Values values, std::span<const double> weights, FrequencyTable& t) {
  const bool weighted = !weights.empty();
  Hashing::NumberIndex index;
  std::vector<double> counts;
  std::size_t used = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double v = NumOf(values[i]);
    // NaN and infinities must go before the lookup: they count as left out, not as values of their
    // own.
    if (!std::isfinite(v) || (weighted && !UsableWeight(weights[i]))) continue;
    std::uint32_t id = index.FindOrAdd(v);
    // Ids number the keys in order of first appearance, so an id equal to counts.size() is a value
    // just added. The 65,537th distinct one gives up here, while t is still untouched.
    if (id == counts.size()) {
      if (counts.size() == kIndexLimit) return false;
      counts.push_back(0);
    }
    counts[id] += weighted ? weights[i] : 1.0;
    ++used;
  }
  // Sorts the ids, not the keys, so each count stays with its value: 5, 2, 5 gives keys {5, 2} and
  // counts {2, 1}, order {1, 0}, and rows 2 (once) and 5 (twice).
  std::vector<std::uint32_t> order(counts.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return index.keys[a] < index.keys[b]; });
  t.values.reserve(order.size());
  t.counts.reserve(order.size());
  for (std::uint32_t id : order) {
    t.values.push_back(index.keys[id]);
    t.counts.push_back(counts[id]);
  }
  t.usedCases = used;
  return true;
}

// Numeric counts by sorting the usable values (with their weights) and counting runs.
template <class Values>
void CountBySort(Values values, std::span<const double> weights, FrequencyTable& t) {
  const bool weighted = !weights.empty();
  if (!weighted) {
    std::vector<double> xs;
    xs.reserve(values.size());
    for (const auto& value : values) {
      const double v = NumOf(value);
      // NaN would break the ordering std::sort relies on. The two zeros compare equal and form one
      // run, so -0.0 is stored as 0.0 lest the run show whichever sorted first.
      if (std::isfinite(v)) xs.push_back(v == 0 ? 0.0 : v);
    }
    std::sort(xs.begin(), xs.end());
    t.usedCases = xs.size();
    // Sized once: 500,000 distinct values would otherwise be copied as the rows double.
    std::size_t distinct = xs.empty() ? 0 : 1;
    // Each change between neighbours starts a new value: 1, 1, 2, 5, 5 gives 1 + 2 = 3.
    for (std::size_t i = 1; i < xs.size(); ++i) distinct += xs[i] != xs[i - 1];
    t.values.reserve(distinct);
    t.counts.reserve(distinct);
    for (std::size_t i = 0; i < xs.size();) {
      std::size_t j = i + 1;
      while (j < xs.size() && xs[j] == xs[i]) ++j;
      t.values.push_back(xs[i]);
      t.counts.push_back(static_cast<double>(j - i));
      i = j;
    }
    return;
  }
  std::vector<std::pair<double, double>> xw;
  xw.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i)
    if (const double v = NumOf(values[i]); std::isfinite(v) && UsableWeight(weights[i]))
      xw.emplace_back(v == 0 ? 0.0 : v, weights[i]);
  std::sort(xw.begin(), xw.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  t.usedCases = xw.size();
  std::size_t distinct = xw.empty() ? 0 : 1;
  for (std::size_t i = 1; i < xw.size(); ++i) distinct += xw[i].first != xw[i - 1].first;
  t.values.reserve(distinct);
  t.counts.reserve(distinct);
  for (std::size_t i = 0; i < xw.size();) {
    double c = 0;
    std::size_t j = i;
    // Starts at i itself, unlike the unweighted loop, so the first weight of the run is added too.
    for (; j < xw.size() && xw[j].first == xw[i].first; ++j) c += xw[j].second;
    t.values.push_back(xw[i].first);
    t.counts.push_back(c);
    i = j;
  }
}

template <class Values>
void CountNumbers(Values numbers, std::span<const double> weights, FrequencyTable& t) {
  if (!CountByIndex(numbers, weights, t)) {
    t.values.clear();
    t.counts.clear();
    CountBySort(numbers, weights, t);
  }
}

}  // namespace

FrequencyTable NumberFrequencies(std::span<const double> numbers, std::span<const double> weights) {
  FrequencyTable t;
  // The counting functions read weights[i] for each value whenever the span is not empty, so one
  // of another length must be emptied first.
  if (weights.size() != numbers.size()) weights = {};
  t.numeric = true;
  CountNumbers(numbers, weights, t);
  t.leftOut = numbers.size() - t.usedCases;
  // Differs from usedCases under weights: weights 2 and 0.5 make 2 used cases but a total of 2.5.
  for (double c : t.counts) t.total += c;
  return t;
}

std::string FrequencyTable::Text(std::size_t k) const { return numeric ? Text::NumStr(values[k]) : texts[k]; }

FrequencyTable Frequencies(std::span<const CellValue> values, std::span<const double> weights, ValueKind kind) {
  FrequencyTable t;
  const bool weighted = !weights.empty() && weights.size() == values.size();
  if (!weighted) weights = {};
  t.numeric = kind == ValueKind::Numeric || (kind == ValueKind::Auto && AllNumeric(values));

  if (t.numeric) {
    CountNumbers(values, weights, t);
  } else {
    Categorized cat = Categorize(values, ValueKind::Text, weights);
    t.counts.assign(cat.Size(), 0.0);
    // ofCase holds each case's category number; cases marked kNoCategory add to no count.
    for (std::size_t i = 0; i < cat.ofCase.size(); ++i)
      if (cat.ofCase[i] != kNoCategory) t.counts[cat.ofCase[i]] += weighted ? weights[i] : 1.0;
    t.texts.reserve(cat.Size());
    for (std::size_t k = 0; k < cat.Size(); ++k) t.texts.push_back(CategoryText(cat, values, k));
    t.usedCases = cat.used;
  }
  t.leftOut = values.size() - t.usedCases;
  for (double c : t.counts) t.total += c;
  return t;
}

std::vector<ParetoRow> ParetoOrder(const FrequencyTable& table) {
  std::vector<ParetoRow> out(table.Size());
  for (std::size_t k = 0; k < out.size(); ++k) out[k].row = k;
  // Stability keeps ties in table order: counts 3, 5, 5 give rows 1, 2, 0.
  std::stable_sort(out.begin(), out.end(), [&](const ParetoRow& a, const ParetoRow& b) {
    return table.counts[a.row] > table.counts[b.row];
  });
  double cum = 0;
  for (ParetoRow& p : out) {
    cum += table.counts[p.row];
    p.cumPercent = table.total > 0 ? cum / table.total * 100.0 : std::nan("");
  }
  return out;
}

std::vector<ParetoRow> ParetoOrder(const FrequencyTable& table, std::size_t first) {
  const std::size_t n = table.Size();
  if (first >= n) return ParetoOrder(table);
  const std::vector<double>& counts = table.counts;
  std::vector<ParetoRow> out;
  // One place more than kept, since a row is inserted before the last is dropped.
  out.reserve(first + 1);
  for (std::size_t k = 0; k < n && first > 0; ++k) {
    // Every row kept so far comes earlier in the table, so it stays ahead on a tie.
    if (out.size() == first && !(counts[k] > counts[out.back().row])) continue;
    // Finds the first kept row with a smaller count, so a tie goes behind its equals. Counts 4, 7,
    // 7, 9 with first = 2 keep rows {0}, {1, 0}, {1, 2}, then {3, 1}.
    const auto at = std::upper_bound(out.begin(), out.end(), counts[k],
                                     [&](double c, const ParetoRow& p) { return c > counts[p.row]; });
    out.insert(at, ParetoRow{k, 0});
    if (out.size() > first) out.pop_back();
  }
  double cum = 0;
  for (ParetoRow& p : out) {
    cum += counts[p.row];
    // Divides by the whole table's total, not that of the kept rows.
    p.cumPercent = table.total > 0 ? cum / table.total * 100.0 : std::nan("");
  }
  return out;
}

GoodnessOfFit EqualShareChiSquare(const FrequencyTable& table) {
  GoodnessOfFit g;
  const std::size_t k = table.Size();
  // An empty table or a zero total leaves every field NaN and avoids dividing by zero below.
  if (k == 0 || !(table.total > 0)) return g;
  // Counts 10, 20, 30 expect 20 each, so chiSquare is 5 + 0 + 5 = 10 with df 2. A single category
  // gives 0 with df 0.
  g.expected = table.total / static_cast<double>(k);
  double x = 0;
  for (double c : table.counts) {
    double d = c - g.expected;
    x += d * d / g.expected;
  }
  g.chiSquare = x;
  g.df = static_cast<double>(k - 1);
  return g;
}

}  // namespace stats
