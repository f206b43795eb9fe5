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
#include <cmath>
#include <string>
#include <string_view>

#include "model/Text.h"

namespace Cases {

// Text::TrimView and Text::EqualCI with a quick path for the plain ASCII texts
// that most cells hold; the same results for valid UTF-8.
inline std::string_view QuickTrim(std::string_view s) {
  if (s.empty()) return s;
  const unsigned char f = static_cast<unsigned char>(s.front()), b = static_cast<unsigned char>(s.back());
  if (f > ' ' && f < 0x80 && b > ' ' && b < 0x80) return s;
  return Text::TrimView(s);
}
inline bool QuickEqualCI(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    // The fold can change a letter's length (the Kelvin sign, U+212A, is k): past ASCII,
    // the rest goes by letters.
    if ((x | y) >= 0x80) return Text::EqualCI(a.substr(i), b.substr(i));
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  // All ASCII so far: what is left of the longer is at least one letter more.
  return a.size() == b.size();
}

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

// The text of header row 1 with the decimal point of each of its six fields that reads as
// a number with a point ("99.9") written as decimalSep instead, as a rule stored with
// points (a sample data set's) reads under another separator; a field that is text
// ("N.A.") and the rest of the text stay as they are.
std::string RuleWithDecimalSep(std::string_view rowText, char decimalSep);

// Whether a value text counts as missing under the rule (parses the value).
bool IsMissingText(const MissingRule& rule, std::string_view value, char decimalSep = '.');

// Whether a text value (not numeric) lies outside the bounds, by the number at its start.
bool OutsideBoundsText(const MissingRule& rule, std::string_view value, char decimalSep);

// The test of a value text known not to be numeric (no number is read from it
// unless a bound asks for one).
inline bool IsMissingNonNumeric(const MissingRule& rule, std::string_view value, char decimalSep = '.') {
  const std::string_view v = QuickTrim(value);
  if (v.empty()) return true;
  for (int k = 0; k < rule.textCodeCount; ++k)
    if (QuickEqualCI(v, rule.textCodes[static_cast<std::size_t>(k)])) return true;
  if (!rule.hasLower && !rule.hasUpper) return false;
  return OutsideBoundsText(rule, v, decimalSep);
}

// The numeric half of a rule in the form a pass over many numbers tests without
// branches: the codes not given are NaN (equal to nothing), the bounds not given infinite.
struct NumberRule {
  double code[4] = {NAN, NAN, NAN, NAN};
  double lower = -INFINITY, upper = INFINITY;
  bool any = false;  // some number is missing
  NumberRule() = default;
  explicit NumberRule(const MissingRule& r) : any(r.numCodeCount > 0 || r.hasLower || r.hasUpper) {
    for (int k = 0; k < 4; ++k) code[k] = k < r.numCodeCount ? r.numCodes[static_cast<std::size_t>(k)] : NAN;
    lower = r.hasLower ? r.lower : -INFINITY;
    upper = r.hasUpper ? r.upper : INFINITY;
  }
  // Whether a number (not NaN) is missing, as IsMissingCell decides.
  bool Missing(double x) const {
    return (x == code[0]) | (x == code[1]) | (x == code[2]) | (x == code[3]) | (x < lower) | (x > upper);
  }
};

// The same test for a cell of the data set whose number the table has cached
// (NaN when the cell is not numeric): a numeric cell is decided without reading
// its text, so a pass over a numeric column parses nothing.
inline bool IsMissingCell(const MissingRule& rule, std::string_view cellText, double cellNum, char decimalSep = '.') {
  if (cellNum == cellNum) {
    for (int k = 0; k < rule.numCodeCount; ++k)
      if (rule.numCodes[static_cast<std::size_t>(k)] == cellNum) return true;
    return (rule.hasLower && cellNum < rule.lower) || (rule.hasUpper && cellNum > rule.upper);
  }
  return IsMissingNonNumeric(rule, cellText, decimalSep);
}

}  // namespace Cases
