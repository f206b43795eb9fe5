/*
 * Turns typed text into a number or a named reason for refusing it, and pads numbers for reports.
 * ReadEntry classifies a cell with the help of UsableNumber, and EntryProblem words the resulting
 * state for a message.
 */
#include "calculators/CountEntry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "model/Text.h"
#include "model/Tools1Format.h"

namespace calc {

std::optional<double> UsableNumber(std::string_view text, char decimalSep) {
  double v = 0;
  if (!Text::ParseNumber(text, v, decimalSep) || !std::isfinite(v)) return std::nullopt;
  if (std::fabs(v) < std::numeric_limits<double>::max()) return v;
  // The largest double itself, or a text past the range that the numeric test reads as it.
  std::string t(Text::TrimView(text));
  if (t.front() == '+') t.erase(0, 1);
  // std::from_chars takes neither a leading plus nor a decimal comma, so both are adapted before
  // the second reading.
  std::replace(t.begin(), t.end(), decimalSep, '.');
  double exact = 0;
  if (std::from_chars(t.data(), t.data() + t.size(), exact).ec == std::errc::result_out_of_range) return std::nullopt;
  return v;
}

Entry ReadEntry(std::string_view text, char decimalSep, bool wholeCount) {
  Entry e;
  if (Text::TrimView(text).empty()) return e;
  const std::optional<double> read = UsableNumber(text, decimalSep);
  if (!read) {
    e.state = Entry::NotNumber;
    return e;
  }
  const double v = *read;
  e.value = v;
  // The order decides the reason given: -1.5 as a whole count is Negative, not Fraction. The value
  // is stored in these refused states too.
  if (v < 0) e.state = Entry::Negative;
  else if (wholeCount && v != std::floor(v)) e.state = Entry::Fraction;
  else if (wholeCount && v > kMostCount) e.state = Entry::TooLarge;
  else e.state = Entry::Ok;
  return e;
}

std::string EntryProblem(const Entry& e, bool wholeCount) {
  switch (e.state) {
    case Entry::Empty: return "is empty";
    case Entry::NotNumber: return "is not a number";
    case Entry::Negative:
    case Entry::Fraction: return wholeCount ? "must be a whole number of 0 or more" : "must be 0 or more";
    case Entry::TooLarge: return "must be at most " + Tools1::Grouped(kMostCount);
    case Entry::Ok: break;
  }
  return {};
}

std::string RightNumber(std::string_view text, double width) {
  const double len = static_cast<double>(Text::Len(text));
  // A text that exactly fills the field also gets the blank: "12345" in width 5 comes out six
  // characters long.
  if (len >= width) return " " + std::string(text);
  return Tools1::Space(width - len) + std::string(text);
}

}  // namespace calc
