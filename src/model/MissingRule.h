#pragma once
// A variable's missing-value rule and the test of a value against it.
//
// The rule is kept as text in header row 1 of the variable's column: six fields,
// each followed by "|": four values that count as missing, then an exclusive lower
// and an exclusive upper bound. A text of fewer than six characters holds no rule.
// An empty value (empty after trimming) is always missing.
//
// A code that reads as a number makes the values with that number missing (9 makes
// 9, 9.0 and 09 missing); a code that is text (NA) makes only that text missing,
// letter case ignored, never a number. The bounds apply to every value: a number
// with its value, a text with the number at its start (0 when none).
#include <array>
#include <string>
#include <string_view>

#include "model/Text.h"

namespace Cases {

struct MissingRule {
  // Fields 1 to 6, trimmed; an empty field plays no part.
  std::array<std::string, 6> fields;
  // The non-empty codes among fields 1 to 4, split by kind.
  int numCodeCount = 0;
  std::array<double, 4> numCodes{};
  int textCodeCount = 0;
  std::array<std::string, 4> textCodes;
  bool hasLower = false, hasUpper = false;
  double lower = 0, upper = 0;

  bool Empty() const { return numCodeCount == 0 && textCodeCount == 0 && !hasLower && !hasUpper; }
};

// Reads the text of header row 1. The decimal separator decides which codes are numbers.
MissingRule ParseMissingRule(std::string_view rowText, char decimalSep = '.');

// Whether a value text counts as missing under the rule (parses the value).
bool IsMissingText(const MissingRule& rule, std::string_view value, char decimalSep = '.');

// The same test for a cell of the data set whose number the table has cached
// (NaN when the cell is not numeric): a numeric cell is decided without reading
// its text, so a pass over a numeric column parses nothing.
inline bool IsMissingCell(const MissingRule& rule, std::string_view cellText, double cellNum, char decimalSep = '.') {
  if (cellNum == cellNum) {
    for (int k = 0; k < rule.numCodeCount; ++k)
      if (rule.numCodes[static_cast<std::size_t>(k)] == cellNum) return true;
    return (rule.hasLower && cellNum < rule.lower) || (rule.hasUpper && cellNum > rule.upper);
  }
  return IsMissingText(rule, cellText, decimalSep);
}

}  // namespace Cases
