#include "stats/Frequencies.h"

#include <algorithm>

#include "stats/Categories.h"

namespace stats {

FrequencyTable Frequencies(std::span<const CellValue> values, std::span<const double> weights, ValueKind kind) {
  FrequencyTable t;
  const bool weighted = !weights.empty() && weights.size() == values.size();
  Categorized cat = Categorize(values, kind, weighted ? weights : std::span<const double>{});
  t.numeric = cat.numeric;
  t.usedCases = cat.used;
  t.leftOut = values.size() - cat.used;

  std::vector<double> counts(cat.categories.size(), 0.0);
  for (std::size_t i = 0; i < cat.ofCase.size(); ++i) {
    std::uint32_t c = cat.ofCase[i];
    if (c != kNoCategory) counts[c] += weighted ? weights[i] : 1.0;
  }
  for (double c : counts) t.total += c;

  t.rows.reserve(counts.size());
  double cum = 0;
  for (std::size_t k = 0; k < counts.size(); ++k) {
    double pct = t.total > 0 ? counts[k] / t.total * 100.0 : std::nan("");
    cum += pct;
    t.rows.push_back({std::move(cat.categories[k].text), cat.categories[k].value, counts[k], pct, cum});
  }
  return t;
}

std::vector<ParetoRow> ParetoOrder(const FrequencyTable& table) {
  std::vector<ParetoRow> out(table.rows.size());
  for (std::size_t k = 0; k < out.size(); ++k) out[k].row = k;
  std::stable_sort(out.begin(), out.end(), [&](const ParetoRow& a, const ParetoRow& b) {
    return table.rows[a.row].count > table.rows[b.row].count;
  });
  double cum = 0;
  for (ParetoRow& p : out) {
    cum += table.rows[p.row].count;
    p.cumPercent = table.total > 0 ? cum / table.total * 100.0 : std::nan("");
  }
  return out;
}

GoodnessOfFit EqualShareChiSquare(const FrequencyTable& table) {
  GoodnessOfFit g;
  const std::size_t k = table.rows.size();
  if (k == 0 || !(table.total > 0)) return g;
  g.expected = table.total / static_cast<double>(k);
  double x = 0;
  for (const FrequencyRow& r : table.rows) {
    double d = r.count - g.expected;
    x += d * d / g.expected;
  }
  g.chiSquare = x;
  g.df = static_cast<double>(k - 1);
  return g;
}

}  // namespace stats
