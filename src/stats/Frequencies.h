#pragma once
// Frequency table of one variable: each distinct value with its (weighted) count,
// percent and cumulative percent, the Pareto order and the chi-square statistic
// of equal expected counts.
#include <cmath>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "stats/ValueOrder.h"

namespace stats {

struct FrequencyRow {
  std::string text;   // plain number text of a numeric value, else the first text met
  double value;       // the number of a numeric value; NaN for a text value
  double count;       // number of cases, or sum of their weights
  double percent;     // count / total x 100
  double cumPercent;  // running sum of percent in table order
};

struct FrequencyTable {
  bool numeric = false;
  std::vector<FrequencyRow> rows;  // ascending in the value order (ValueOrder.h)
  double total = 0;                // sum of the counts: cases, or sum of weights
  std::size_t usedCases = 0;       // cases counted
  std::size_t leftOut = 0;         // values given but not counted (blank, non-numeric in a
                                   // numeric variable, weight 0, negative or missing)
};

// Counts the values of the selected cases. weights: empty for an unweighted run,
// else one per value (frequency weights: a weight of w counts as w cases).
FrequencyTable Frequencies(std::span<const CellValue> values, std::span<const double> weights = {},
                           ValueKind kind = ValueKind::Auto);

// Rows by count, most frequent first; equal counts keep the table order.
struct ParetoRow {
  std::size_t row;    // index into FrequencyTable::rows
  double cumPercent;  // running sum of the counts in this order / total x 100
};
std::vector<ParetoRow> ParetoOrder(const FrequencyTable& table);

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
