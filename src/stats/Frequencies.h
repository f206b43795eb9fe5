#pragma once
// Frequency table of one variable: each distinct value with its (weighted) count
// and percent, the Pareto order and the chi-square statistic of equal expected
// counts.
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "stats/CellValue.h"

namespace stats {

// Rows are the distinct values in ascending value order (ValueOrder.h). Kept as
// columns so a table of 500,000 distinct values stays small.
struct FrequencyTable {
  bool numeric = false;
  std::vector<double> values;      // numeric variable: the distinct numbers
  std::vector<std::string> texts;  // text variable: the distinct texts (each the first met)
  std::vector<double> counts;      // cases, or sum of their weights
  double total = 0;                // sum of the counts: the base of every percent
  std::size_t usedCases = 0;       // cases counted
  std::size_t leftOut = 0;         // values given but not counted (blank, non-numeric in a
                                   // numeric variable, weight 0, negative or missing)

  std::size_t Size() const { return counts.size(); }
  // Row k as shown: the plain number text of a numeric value, else the text.
  std::string Text(std::size_t k) const;
  // counts[k] / total x 100; NaN when nothing was counted. The cumulative percent
  // is the running sum of these in row order.
  double Percent(std::size_t k) const { return total > 0 ? counts[k] / total * 100.0 : std::nan(""); }
};

// Counts the values of the selected cases. weights: empty for an unweighted run,
// else one per value (frequency weights: a weight of w counts as w cases). A
// variable is numeric when all its non-blank values are numbers (or as forced).
FrequencyTable Frequencies(std::span<const CellValue> values, std::span<const double> weights = {},
                           ValueKind kind = ValueKind::Auto);

// The same for a numeric variable given as its numbers alone (NaN for a blank), which
// takes a third of the memory of its cell values.
FrequencyTable NumberFrequencies(std::span<const double> numbers, std::span<const double> weights = {});

// Rows by count, most frequent first; equal counts keep the table order.
struct ParetoRow {
  std::size_t row;    // row of the FrequencyTable
  double cumPercent;  // running sum of the counts in this order / total x 100
};
std::vector<ParetoRow> ParetoOrder(const FrequencyTable& table);
// The first rows of that order, at most `first` of them, found in one pass without
// ordering the rest: the same rows and running percents as the full order's first ones.
std::vector<ParetoRow> ParetoOrder(const FrequencyTable& table, std::size_t first);

// One-sample chi-square against equal expected counts (total spread evenly over the
// categories). pValue is not computed here: the caller fills it from the upper tail
// of the chi-square distribution with df degrees of freedom (1 when chiSquare is 0).
struct GoodnessOfFit {
  double expected = std::nan("");
  double chiSquare = std::nan("");
  double df = std::nan("");
  double pValue = std::nan("");  // filled by the caller
};
GoodnessOfFit EqualShareChiSquare(const FrequencyTable& table);

}  // namespace stats
