#pragma once
// The banner table of the Tables page as a plain function of its inputs.
//
// The sheet: rows 0 to 4 are the head (the two control captions, "Total", the
// table's count and its 95% margin of error); then one frequency block per row
// variable (a title row with the variable's label or name and its n, a row per
// category with its percent, a blank row) in column 0 (labels) and column 1
// (the Total column); then, from column 2, one block of columns per column
// variable: the variable's heading in row 0, per category its label (row 1),
// count (row 2) and margin of error (row 3), and in each row variable's
// category rows the share of the column's cases that fall in that row category.
//
// Cases: a case takes part when it passes both control filters (each with its
// control variable's own missing-value rule), the case filter and, in a weighted
// table, has a usable weight (0, negative or missing weights leave it out). A row
// variable's block counts the cases whose value is not missing; a crosstab block
// counts the cases where neither value is missing. Each variable is categorized
// once, in the program's one order of values: numeric when every non-missing value
// is a number, text otherwise. Frequency percents are weighted; crosstab shares
// are counts of cases.
//
// A block's column categories are those met with any row variable. The count row
// gives per column its smallest total over the row variables (as the Total column
// gives the smallest valid count of the row variables), and the margin of error is
// the one of that count. A row variable with fewer than two cases gets no block and
// is named in `skipped`.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Progress.h"
#include "model/CaseTests.h"

namespace Stats1 {
class DataTable;
}

namespace tables {

struct ControlFilter {
  std::int64_t column = 0;  // the control variable's column; below 1: no filter
  Cases::ControlOp op = Cases::ControlOp::None;
  std::string opText;  // the operator as the caption shows it
  std::string value;   // the comparison value as typed
};

struct BannerOptions {
  int decimals = 0;        // decimals of the percents and shares
  int marginDecimals = 2;  // decimals of the margins of error
  bool percentSign = true;
  bool useVariableNames = true;  // column block headings by name (else by label when there is one)
  char decimalSep = '.';
  char groupSep = ',';
};

struct BannerInput {
  const Stats1::DataTable* data = nullptr;
  std::int64_t lastRow = 15;  // the last case row (Stats1::DEnd)
  std::vector<std::int64_t> rowVariables, columnVariables;
  std::int64_t weightColumn = 0;  // below 1: unweighted
  std::int64_t filterColumn = 0;  // below 1: no case filter
  ControlFilter controls[2];
  BannerOptions options;
  // Called between blocks of Progress::kItems cases or cells, so that a table of many
  // cases or columns lets the window take its turns while it is built.
  Progress::Callback progress;
};

struct BannerTable {
  std::vector<std::vector<std::string>> rows;  // the sheet, row 0 first, cells from column 0
  int columns = 2;                             // columns in use: 0 to columns - 1
  double totalCount = 0;                       // smallest valid count of the row variables (0: none)
  std::string percentMask, marginMask;         // the masks of the percents and of the margins
  std::vector<std::string> skipped;            // row variables with fewer than two cases
};

BannerTable BuildBanner(const BannerInput& in);

// The 95% margin of error of a proportion of one half among n cases, as a
// proportion (n = 400 gives 0.049); NaN when n is not above 0.
double MarginOfError(double n);

// The sheet's column headings: "A" to "Z" without "W", then "AA", "AB", ... on the
// same 25 letters.
std::string ColumnHeading(int column);

// The mask of the percents or margins: "0" or "0." and the decimals' zeros, with
// "%" after it when the percent sign is on.
std::string PercentMask(int decimals, bool percentSign);

// A decimals box's text as a count of decimals: the number it reads as, cut to a
// whole number, 0 for a text that is no number, at most 9.
int DecimalsFromText(std::string_view text, char decimalSep = '.');

}  // namespace tables
