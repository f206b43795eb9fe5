#pragma once
// The data set's table: cells indexed (row, column) from 0, as the program
// addresses them. Rows 0 to 15 are header rows (file text, missing-value rule,
// label, value labels, name); rows 16 and on are the cases. Column 0 holds no
// variable.
//
// Storage is column by column. Header rows are plain strings. Case cells of a
// column live in one character arena with an 8-byte reference per cell, so a
// short cell costs no heap allocation, and beside them a cache of each cell's
// number (NaN when the cell is not numeric under the decimal separator in force),
// kept in step with every write. Reading a cell as text or number is O(1) and a
// pass over a column touches contiguous memory.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "model/MissingRule.h"

namespace Stats1 {

constexpr int kHeaderRows = 16;      // rows 0..15
constexpr int kFirstCaseRow = 16;
constexpr int kMissingRow = 1;
constexpr int kLabelRow = 2;
constexpr int kNameRow = 15;

class DataTable {
 public:
  DataTable() = default;
  // A table with the given upper bounds (rows 0..rowBound, columns 0..colBound), all empty.
  DataTable(std::int64_t rowBound, std::int64_t colBound, char decimalSep = '.');

  std::int64_t RowBound() const { return rowBound_; }
  std::int64_t ColBound() const { return static_cast<std::int64_t>(cols_.size()) - 1; }
  char DecimalSeparator() const { return sep_; }

  // Changes the bounds, keeping the cells that still fit (new cells are empty).
  void Redim(std::int64_t rowBound, std::int64_t colBound);

  // Text of a cell; empty outside the table.
  std::string_view Cell(std::int64_t row, std::int64_t col) const {
    if (row < kFirstCaseRow || row > rowBound_ || col < 0 || col >= static_cast<std::int64_t>(cols_.size()))
      return HeaderCell(row, col);
    const Column& c = cols_[static_cast<std::size_t>(col)];
    const std::uint64_t ref = c.refs[static_cast<std::size_t>(row - kFirstCaseRow)];
    const std::size_t len = ref & kLenMask;
    if (len == 0) return {};
    return std::string_view(c.arena.data() + (ref >> kLenBits), len);
  }
  std::string Text(std::int64_t row, std::int64_t col) const { return std::string(Cell(row, col)); }
  // Number of a cell under the numeric test; NaN when the cell does not read as a number.
  double Num(std::int64_t row, std::int64_t col) const {
    if (row < kFirstCaseRow || row > rowBound_ || col < 0 || col >= static_cast<std::int64_t>(cols_.size()))
      return HeaderNum(row, col);
    return cols_[static_cast<std::size_t>(col)].nums[static_cast<std::size_t>(row - kFirstCaseRow)];
  }

  // The column's missing-value rule (header row 1), parsed when that row is written
  // or the decimal separator changes; the empty rule outside the table.
  const Cases::MissingRule& Rule(std::int64_t col) const;
  bool IsNum(std::int64_t row, std::int64_t col) const { return Num(row, col) == Num(row, col); }

  // Writes a cell; rows and columns outside the bounds are ignored (callers grow the table first).
  void Set(std::int64_t row, std::int64_t col, std::string_view text);

  // Inserts n empty case rows before row `at` (>= 16); rows move down and the bound grows.
  void InsertRows(std::int64_t at, std::int64_t n);
  // Deletes n rows from `at` (>= 16); rows move up and the bound shrinks.
  void DeleteRows(std::int64_t at, std::int64_t n);
  // Inserts an empty column before `at` (1..ColBound()+1); the column bound grows.
  void InsertColumn(std::int64_t at);
  // Deletes column `at` (1..ColBound()); later columns move left; the bound shrinks.
  void DeleteColumn(std::int64_t at);
  // Moves a column's content out and in, for whole-column operations.
  void SwapColumns(std::int64_t a, std::int64_t b);

  // Re-reads every cached number under another decimal separator.
  void SetDecimalSeparator(char sep);

  // Appends a case cell to column col at the next case row while a loader fills a
  // table built with enough rows; faster than Set when filling in row order.
  // (Same effect as Set; kept for clarity at call sites.)
  void Fill(std::int64_t row, std::int64_t col, std::string_view text) { Set(row, col, text); }

  // Bytes the table holds (arena, references, caches, headers), for memory checks.
  std::size_t MemoryBytes() const;

 private:
  struct Column {
    std::string header[kHeaderRows];
    std::string arena;
    std::vector<std::uint64_t> refs;  // offset << 24 | length, per case row
    std::vector<double> nums;         // cached number per case row
    std::size_t garbage = 0;          // arena bytes no longer referenced
    Cases::MissingRule rule;          // parsed header row 1
  };
  static constexpr std::uint64_t kLenBits = 24;
  static constexpr std::uint64_t kLenMask = (std::uint64_t{1} << kLenBits) - 1;

  std::string_view HeaderCell(std::int64_t row, std::int64_t col) const;
  double HeaderNum(std::int64_t row, std::int64_t col) const;
  void ResizeCases(Column& c, std::size_t cases);
  void Compact(Column& c);
  std::size_t CaseCount() const { return rowBound_ >= kFirstCaseRow ? static_cast<std::size_t>(rowBound_ - kFirstCaseRow + 1) : 0; }

  std::vector<Column> cols_ = std::vector<Column>(1);
  std::int64_t rowBound_ = 0;
  char sep_ = '.';
};

}  // namespace Stats1
