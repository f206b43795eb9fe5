#pragma once
// The one order of mixed cell values: numbers before texts, numbers by value,
// texts case-insensitively (Text::Lower folding, then code-point order). Equal
// keys are broken by the folded text so the order is total and repeatable.
#include <cmath>
#include <string>
#include <string_view>

#include "model/Text.h"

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

// Sort key of one value. Build it once per distinct value, not per comparison.
struct ValueKey {
  bool isText = false;
  double num = 0;
  std::string folded;
};

inline ValueKey MakeValueKey(std::string_view text, double num) {
  ValueKey k;
  k.isText = !std::isfinite(num);
  k.num = k.isText ? 0.0 : (num == 0 ? 0.0 : num);
  k.folded = Text::Lower(text);
  return k;
}

// Strict weak order: numbers first (by value), then texts (case-insensitive).
inline bool ValueLess(const ValueKey& a, const ValueKey& b) {
  if (a.isText != b.isText) return !a.isText;
  if (!a.isText && a.num != b.num) return a.num < b.num;
  return a.folded < b.folded;
}

// Convenience for occasional comparisons of two values (allocates the keys).
inline bool ValueLess(const CellValue& a, const CellValue& b) {
  return ValueLess(MakeValueKey(a.text, a.num), MakeValueKey(b.text, b.num));
}

}  // namespace stats
