#pragma once
// Chi-square calculators from typed counts: the test of independence of a table of up
// to six rows by six columns (with the crosstabulation's own statistics: percentages,
// Pearson and likelihood-ratio tests, association, agreement and the 2 x 2 tests), and
// the goodness of fit of observed to expected counts.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calculators/CalcOutcome.h"
#include "calculators/CountEntry.h"
#include "stats/Crosstab.h"

namespace calc {

// Grid rows 2 to 8, columns 1 to 7 of the independence layout: [0][0] the corner,
// [0][1..6] the column labels, [1..6][0] the row labels, [1..6][1..6] the counts.
using IndependenceBlock = std::array<std::array<std::string, 7>, 7>;

// The typed table: the counts of the rows and columns that hold any, with their labels;
// or why it is refused (problem).
struct IndependenceTable {
  stats::CrosstabCounts counts;
  std::vector<std::string> rowLabels, colLabels;
  std::string problem;
};
IndependenceTable ReadIndependence(const IndependenceBlock& grid, char decimalSep);

// The table is made of the rows and columns whose counts add up to more than 0,
// wherever they stand. Refused: a count that is not a whole number of 0 or more, an
// empty cell inside the table, fewer than two rows or columns with counts.
// The outcome: the "Crosstabulation" report, the three-line short result and the
// Pearson p-value for the significance bar; log title "Chi-Square".
Outcome ChiSquareIndependence(const IndependenceBlock& grid, char decimalSep);

// One category row of the goodness-of-fit grid (grid row 1 is rows[0]).
struct FitRow {
  bool included = true;  // the row's check box
  std::string label, observed, expected;
};

// The statistics of the counted rows: Pearson's chi-square on k - 1 degrees of freedom
// and each row's standardized residual (O - E) / sqrt(E).
struct FitCount {
  std::size_t row;  // index into the rows
  double observed, expected, residual;
};
struct FitStats {
  std::vector<FitCount> counts;
  double n = 0, k = 0, chiSquare = 0, df = 0, p = NAN;
  std::string problem;  // refused: why
};
FitStats GoodnessOfFitStats(const std::vector<FitRow>& rows, char decimalSep);

// A row takes part when its box is ticked and it holds an observed or an expected
// count; a row whose box is cleared is listed as excluded. Refused: a participating
// row without both counts, an observed count that is not a whole number of 0 or more,
// an expected count that is not above 0, fewer than two categories, observed counts
// that add up to less than 1. The grid receives the standardized residuals in column 4
// (emptied first) and the results in columns 6 and 7; log title "Goodness of Fit".
Outcome GoodnessOfFit(const std::vector<FitRow>& rows, char decimalSep);

}  // namespace calc
