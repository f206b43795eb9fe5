#pragma once
// Cell values as the statistics receive them. They are ordered and grouped by the
// program's one order of values (model/ValueOrder.h).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/DataTable.h"

namespace stats {

// A cell value as the statistics receive it: its text as stored and its number
// under the numeric test in force (NaN when the text is not a number).
struct CellValue {
  std::string_view text;
  double num;
};

// The cells of chosen cases of one column of the data set, each read when it is asked
// for: a procedure keeps the case numbers (4 bytes a case) in place of a copy of every
// cell's text and number.
class CaseCells {
 public:
  CaseCells() = default;
  CaseCells(Stats1::DataTable::ColumnView column, std::span<const std::uint32_t> cases)
      : column_(column), cases_(cases) {}
  std::size_t size() const { return cases_.size(); }
  CellValue operator[](std::size_t i) const {
    const std::size_t c = cases_[i];
    return {column_.Cell(c), column_.Num(c)};
  }
  // The number alone: a column of numbers makes no text for it.
  double Num(std::size_t i) const { return column_.Num(cases_[i]); }
  CaseCells first(std::size_t n) const { return {column_, cases_.first(n)}; }

 private:
  Stats1::DataTable::ColumnView column_;
  std::span<const std::uint32_t> cases_;
};

// How the values of a variable are taken: decided from the values (numeric when
// every non-blank value is a number), or forced.
enum class ValueKind { Auto, Numeric, Text };

}  // namespace stats
