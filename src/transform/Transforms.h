#pragma once
// The transformations of the Recode window as plain functions: a source column
// (its case cells and missing-value rule) in, the case cells of the result out.
// They read no module property and no control; Recode1 picks the columns, checks
// the entries and writes the result into the data set.
//
// A result cell that is empty is a case the transformation does not write: a
// missing source value, a text that is not a number where a number is needed, or
// a result that is not finite (never stored as "inf", "nan" or "NA").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/DataTable.h"
#include "model/MissingRule.h"
#include "transform/WrittenResults.h"

namespace Transform {

// One column of the data set as a transformation reads it.
struct SourceColumn {
  Stats1::DataTable::ColumnView cells;
  Cases::MissingRule rule;
  std::size_t cases = 0;
  char sep = '.';

  bool Missing(std::size_t i) const {
    // A number is decided without its text, which a column of numbers would make.
    const double x = cells.Num(i);
    return Cases::IsMissingCell(rule, x == x ? std::string_view() : cells.Cell(i), x, sep);
  }
};
SourceColumn ColumnOf(const Stats1::DataTable& table, std::int64_t col);

// The case cells of a result: text per case (case i is row 16 + i), empty where
// nothing is written; unusable counts the non-missing cases left empty because the
// value was not a number or the result was not finite.
struct Cells {
  std::vector<std::string> text;
  // Per case, the number its text reads as under the source's decimal separator (NaN
  // for a text that is no number and for an empty cell), so the result is written
  // without its texts being read again.
  std::vector<double> number;
  std::int64_t written = 0;
  std::int64_t unusable = 0;
};

// The case cells of a result as they are written into the data set: per case its
// number (NaN for a text that is no number and for a case not written), and apart
// only the texts that are not their number's own text in the result's form: the
// plain form, or the bare one (Stats1::NumberTexts) of computed numbers, whose
// NumberText is their bare own text but for rare long ones (123456789012.1234567). So a
// computed column is written as its numbers alone, with no text made.
struct Result {
  Stats1::BigArray<double> number;
  std::vector<Stats1::DataTable::CaseText> texts;  // in case order
  bool bare = false;
  char sep = '.';
  std::int64_t written = 0;
  std::int64_t unusable = 0;
};
// The result's cells as texts.
Cells CellsOf(const Result& r);
// Writes the result into column col of the table, as WriteCases writes its cells; a
// column without cells takes its numbers as they are.
void WriteResult(Stats1::DataTable& table, std::int64_t col, Result&& r);

// A result number as text with at most seven decimals and no trailing zeros (the
// text Tools1::FDecimal(v, 7) gives under that decimal separator), "0" for a result
// of 0; all the digits of the shortest text that reads back as v from 1e15 on, in the
// plain number text's exponent form ("5e+299"), and for a nonzero result below 0.001,
// which seven decimals would show with a digit or two or as 0, in plain digits
// (".00003", ".000000123"), or below kPlainSmallFrom in exponent form ("5e-301"); empty
// for a value that is not finite. Results are written with the data set's separator, so
// that they read back as numbers.
inline constexpr double kPlainSmallFrom = 1e-15;
std::string NumberText(double v, char decimalSep = '.');
// The same, with the number the text reads as (v rounded at the seventh decimal, or v
// itself where all its digits are written) in *value; NaN there when the text is empty.
std::string NumberText(double v, char decimalSep, double* value);

// ---- Recode ------------------------------------------------------------------
// Rule: values x with x op w ('<', '=', '>') get newValue.
Cells RecodeByRule(const SourceColumn& src, char op, double w, std::string_view newValue);
Result RecodeByRuleResult(const SourceColumn& src, char op, double w, std::string_view newValue);

struct RangeRow {
  double start = 0, end = 0;
  std::string value;  // as typed
};
// The complete rows of the range grid (start, end, new value): a row with an empty
// cell is passed over; a start or end that is not a number counts as 0.
std::vector<RangeRow> ParseRanges(const std::vector<std::vector<std::string>>& grid, char sep = '.');
// Ranges include both ends; where several rows hold a value, the last row decides.
Cells RecodeByRanges(const SourceColumn& src, const std::vector<RangeRow>& ranges);
Result RecodeByRangesResult(const SourceColumn& src, const std::vector<RangeRow>& ranges);

// ---- Compute -----------------------------------------------------------------
enum class ComputeOp { Add, Subtract, Multiply, Divide, Power, MeanCenter, Duplicate, Log, Standardize };
// c is the constant of the operators; Mean Center and Standardize take each value less
// the mean, and Standardize divides that by sd. The mean is mean + centred, a value of
// the data and the rest with all its digits (ColumnStats::MeanSd), taken away as
// (x - mean) - centred so that a large common part costs no digits. Where exactMean is the
// same mean known exactly (ExactDecimalMean), Mean Center writes a value less it as its exact
// decimal where that has at most 15 significant digits, as an operator's result is written.
Cells Compute(const SourceColumn& src, ComputeOp op, double c, double mean = 0, double sd = 1, double centred = 0,
              const DecimalMean* exactMean = nullptr);
Result ComputeResult(const SourceColumn& src, ComputeOp op, double c, double mean = 0, double sd = 1,
                     double centred = 0, const DecimalMean* exactMean = nullptr);

// ---- Combine -----------------------------------------------------------------
// x op y case by case ('+', '-', '*', '/'); a case missing in either is not written.
Cells Combine(const SourceColumn& x, const SourceColumn& y, char op);
Result CombineResult(const SourceColumn& x, const SourceColumn& y, char op);

// ---- Find and replace --------------------------------------------------------
// Every occurrence of find in text, letter case ignored, left to right, replaced by
// repl; nothing when find does not occur (or is empty).
std::optional<std::string> ReplaceText(std::string_view text, std::string_view find, std::string_view repl);

// The cells one replacement changed, with their texts before, so that an undo
// restores exactly them.
struct CellChange {
  std::int64_t row = 0, col = 0;
  std::string before;
};
// Replaces in the case cells of column col of the table; returns the changes.
std::vector<CellChange> ReplaceInColumn(Stats1::DataTable& table, std::int64_t col, std::string_view find,
                                        std::string_view repl);
// Puts the texts before back, last change first; returns the number of cells restored.
std::int64_t UndoChanges(Stats1::DataTable& table, const std::vector<CellChange>& changes);

// ---- Trim --------------------------------------------------------------------
enum class TrimMode { Left, Right, Range };
// The cut of one text: the first or last n characters, or len characters from
// position start (1-based). n and len are at least 0, start at least 1.
std::string TrimCut(std::string_view text, TrimMode mode, std::int64_t n, std::int64_t start, std::int64_t len);
Cells TrimColumn(const SourceColumn& src, TrimMode mode, std::int64_t n, std::int64_t start, std::int64_t len);

// ---- String coding -------------------------------------------------------------
struct Category {
  std::string text;  // trimmed, as its first member in sorted order reads
  std::int64_t count = 0;
};
// The distinct non-missing values by trimmed text, letter case ignored, sorted.
std::vector<Category> StringCategories(const SourceColumn& src);
// Whether a code text is one of "0" to "12" exactly.
bool ValidCode(std::string_view code);
// Each case whose trimmed value matches a category (letter case ignored) gets that
// category's code as typed; a later category with the same text wins.
// codes: (category text, code).
Cells StringCode(const SourceColumn& src, const std::vector<std::pair<std::string, std::string>>& codes);
Result StringCodeResult(const SourceColumn& src, const std::vector<std::pair<std::string, std::string>>& codes);
// Header rows 1 to 14 of the coded variable from (code, label) rows: row 1 the
// missing-value rule of code 0, rows 4 to 14 the labels of codes 1 to 11, row 3 of
// code 12; index 0 unused, an empty text where nothing is written.
std::vector<std::string> CodeHeaders(const std::vector<std::pair<std::string, std::string>>& codeLabels);

}  // namespace Transform
