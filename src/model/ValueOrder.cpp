/*
 * Builds the sort keys that Less and Equivalent compare, either by parsing the text or from a
 * number already known.
 */
#include "model/ValueOrder.h"

#include "model/Text.h"

namespace ValueOrder {

Key MakeKey(std::string_view text, char decimalSep) {
  Key k;
  std::string_view t = Text::TrimView(text);
  k.folded = Text::Fold(t);
  if (Text::ParseNumber(t, k.num, decimalSep)) {
    k.isNum = true;
  } else {
    k.num = 0;
  }
  return k;
}

Key MakeKey(std::string_view text, double num) {
  Key k;
  k.folded = Text::Fold(text);
  // Only NaN differs from itself, so this test leaves NaN as a text.
  if (num == num) {
    k.isNum = true;
    // Turns a negative zero into plain 0.0.
    k.num = num == 0 ? 0.0 : num;
  }
  return k;
}

bool Less(std::string_view a, std::string_view b, char decimalSep) {
  return Less(MakeKey(a, decimalSep), MakeKey(b, decimalSep));
}

}  // namespace ValueOrder
