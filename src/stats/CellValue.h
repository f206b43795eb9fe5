#pragma once
// Cell values as the statistics receive them. They are ordered and grouped by the
// program's one order of values (model/ValueOrder.h).
#include <string_view>

namespace stats {

// A cell value as the statistics receive it: its text as stored and its number
// under the numeric test in force (NaN when the text is not a number).
struct CellValue {
  std::string_view text;
  double num;
};

// How the values of a variable are taken: decided from the values (numeric when
// every non-blank value is a number), or forced.
enum class ValueKind { Auto, Numeric, Text };

}  // namespace stats
