#pragma once
// The cases of correlation pairs as marks (one bit a case) read from the data set's
// columns where they lie, and the Pearson figures of every pair of a correlation matrix
// computed together from them, on several threads when the cases are many. A case of a
// pair counts when both cells read as numbers, neither value is missing by its
// variable's rule, and the case passes the control test and the filter of the settings.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/Stats1.h"
#include "procedures/CasePasses.h"
#include "stats/Correlation.h"

namespace Stats1 {

// The cases of the pair (yCol, xCol) under the settings.
CaseMarks PairMarks(double yCol, double xCol, const CaseSettings& settings);

// The figures of one pair of a matrix: its columns and its r with the cases it counts.
struct MatrixPair {
  double yCol = 0, xCol = 0;
  stats::CorrelationTest test;
};

// Every pair (columns[i], columns[j]) with j >= i, in that order, as stats::Pearson gives
// them over the pair's cases gathered.
std::vector<MatrixPair> PearsonPairs(std::span<const double> columns, const CaseSettings& settings);

}  // namespace Stats1
