#pragma once
// Two-way tables: categories of a row and a column variable, the count matrix
// with its margins from one pass over the cases, and the table's statistics
// (percentages, chi-square tests, association, agreement, and for a 2 x 2 table
// McNemar, Yates, odds ratio and relative risk).
//
// NaN marks a value that cannot be computed (an empty cell under a ratio or a
// logarithm, no discordant pairs, a table that is not square); reports show "NA".
// p-values are not computed here: their fields are filled by the caller from the
// distributions (chi-square upper tail, two-tailed normal, Fisher's exact test,
// the binomial test of McNemar).
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Progress.h"
#include "model/CodeIndex.h"
#include "stats/Categories.h"
#include "stats/CellValue.h"

namespace stats {

struct CrosstabCounts {
  bool rowNumeric = false, colNumeric = false;
  std::vector<Category> rows, cols;  // ascending in the value order (ValueOrder.h)
  std::vector<double> counts;        // rows x cols, row by row
  std::vector<double> rowTotals, colTotals;
  double total = 0;                  // N: the cases counted
  std::size_t leftOut = 0;           // cases whose row or column value is blank (or not a
                                     // number in a numeric variable)
  bool tooLarge = false;             // more than kMaxCrosstabCells cells: categories only,
                                     // no counts (the table could not be held or shown)

  std::size_t R() const { return rows.size(); }
  std::size_t C() const { return cols.size(); }
  double At(std::size_t i, std::size_t j) const { return counts[i * cols.size() + j]; }
};

// The largest table counted: 10 million cells (80 MB of counts).
inline constexpr double kMaxCrosstabCells = 1e7;

// Counts the selected cases (row and column values in parallel). A variable is numeric
// when all its non-blank values are numbers (or as forced by the kind): its categories
// are numbers in numeric order; a text variable's categories are texts compared without
// regard to case.
CrosstabCounts CrossCount(std::span<const CellValue> rowValues, std::span<const CellValue> colValues,
                          ValueKind rowKind = ValueKind::Auto, ValueKind colKind = ValueKind::Auto);
// The same for two numeric variables given as their numbers alone (NaN: left out).
CrosstabCounts CrossCountNumbers(std::span<const double> rowNumbers, std::span<const double> colNumbers);
// The same for the cases marked (bit i % 64 of marks[i / 64]) of two columns of numbers,
// read where they lie.
CrosstabCounts CrossCountNumbers(const Stats1::DataTable::ColumnView& rows, const Stats1::DataTable::ColumnView& cols,
                                 std::span<const std::uint64_t> marks);

// The same from cells counted by direct index over whole-number codes: cells[a * C + b] the
// cases of the a-th code of rows and the b-th of cols (C = cols.Size()), of which `used`
// were counted out of n selected; the categories are the codes that occur, ascending.
CrosstabCounts CodeCellCounts(const Codes::Index& rows, const Codes::Index& cols, std::span<const std::uint64_t> cells,
                              std::size_t used, std::size_t n);

// Estimate with its 95% interval on the log scale: exp(ln estimate -/+ 1.96 seLog).
struct RatioEstimate {
  double estimate = NAN;
  double seLog = NAN;  // standard error of the logarithm
  double lower = NAN;
  double upper = NAN;
};
// Cells of a 2 x 2 table: a = row 1 col 1, b = row 1 col 2, c = row 2 col 1, d = row 2 col 2.
// Odds ratio ad / bc with Woolf's interval, se = sqrt(1/a + 1/b + 1/c + 1/d).
RatioEstimate OddsRatio(double a, double b, double c, double d);
// Relative risk (a / (a + c)) / (b / (b + d)): the first row's share of column 1 over its
// share of column 2; se = sqrt(1/a - 1/(a + c) + 1/b - 1/(b + d)).
RatioEstimate RelativeRisk(double a, double b, double c, double d);

struct CrosstabStats {
  std::size_t R = 0, C = 0;
  double N = 0;
  // rows x cols, row by row.
  std::vector<double> expected;      // row total x column total / N
  std::vector<double> rowPercent;    // count / row total x 100
  std::vector<double> colPercent;    // count / column total x 100
  std::vector<double> totalPercent;  // count / N x 100
  std::vector<double> rowTotalPercent;  // per row: row total / N x 100
  std::vector<double> colTotalPercent;  // per column: column total / N x 100
  std::size_t smallExpectedCells = 0;   // cells with an expected count below 5
  double smallExpectedPercent = 0;      // their share of the cells, x 100

  double df = 0;                 // (R - 1)(C - 1)
  double pearson = NAN;          // sum (O - E)^2 / E
  double pearsonP = NAN;         // caller: chi-square upper tail on df (1 when pearson is 0)
  double likelihoodRatio = NAN;  // 2 sum O ln(O / E), empty cells adding nothing
  double likelihoodRatioP = NAN; // caller

  double cramersV = NAN;         // sqrt(pearson / ((min(R, C) - 1) N))
  double contingency = NAN;      // sqrt(pearson / (N + pearson))
  double lambdaSymmetric = NAN;
  double lambdaRowDependent = NAN;     // predicts the row variable ("Lambda Dependent=Row")
  double lambdaColumnDependent = NAN;  // predicts the column variable ("Lambda Dependent=Column")

  // Agreement, square tables only (the diagonal pairs row category i with column category i).
  bool square = false;
  double agreement = NAN;        // Po: diagonal / N
  double chanceAgreement = NAN;  // Pe: sum of row share x column share on the diagonal
  double kappa = NAN;            // (Po - Pe) / (1 - Pe)
  double kappaSE = NAN;          // sqrt(Pe / (N (1 - Pe))), the standard error under no agreement
                                 // beyond chance; NaN when Po is 1 (every case on the diagonal)
  double kappaZ = NAN;           // kappa / kappaSE
  double kappaP = NAN;           // caller: two-tailed normal p of kappaZ

  // 2 x 2 tables only.
  bool twoByTwo = false;
  double a = NAN, b = NAN, c = NAN, d = NAN;
  double yates = NAN;            // N max(0, |ad - bc| - N/2)^2 / (row and column totals' product)
  double yatesP = NAN;           // caller
  bool fisherApplicable = false; // N below 100
  double fisherP = NAN;          // caller: Fisher's exact test, two-tailed
  double mcnemar = NAN;          // (b - c)^2 / (b + c); NaN when b + c is 0
  double mcnemarP = NAN;         // caller
  double mcnemarCorrected = NAN; // max(0, |b - c| - 1)^2 / (b + c)
  double mcnemarCorrectedP = NAN;  // caller
  bool binomialApplicable = false;  // b + c at most 100
  bool fewDiscordant = false;       // b + c below 25 (the binomial line comes first)
  bool manyDiscordant = false;      // b + c above 100 (no binomial line)
  double mcnemarBinomialP = NAN;    // caller: exact binomial test of b against b + c
  RatioEstimate oddsRatio, relativeRisk;
};

// Statistics of a counted table; empty (only R, C and N) for a table too large to count.
// A table of millions of cells calls `progress` between blocks of its cells.
CrosstabStats CrosstabStatistics(const CrosstabCounts& t, const Progress::Callback& progress = {});

// The association measures in report order, each with the label of its line.
struct LabelledStat {
  const char* label;
  double value;
};
std::array<LabelledStat, 5> AssociationMeasures(const CrosstabStats& s);

}  // namespace stats
