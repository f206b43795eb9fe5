#include "calculators/CountEntry.h"

#include <cmath>

#include "model/Text.h"
#include "model/Tools1Format.h"

namespace calc {

Entry ReadEntry(std::string_view text, char decimalSep, bool wholeCount) {
  Entry e;
  if (Text::TrimView(text).empty()) return e;
  double v = 0;
  if (!Text::ParseNumber(text, v, decimalSep) || !std::isfinite(v)) {
    e.state = Entry::NotNumber;
    return e;
  }
  e.value = v;
  if (v < 0) e.state = Entry::Negative;
  else if (wholeCount && v != std::floor(v)) e.state = Entry::Fraction;
  else e.state = Entry::Ok;
  return e;
}

std::string EntryProblem(const Entry& e, bool wholeCount) {
  switch (e.state) {
    case Entry::Empty: return "is empty";
    case Entry::NotNumber: return "is not a number";
    case Entry::Negative:
    case Entry::Fraction: return wholeCount ? "must be a whole number of 0 or more" : "must be 0 or more";
    case Entry::Ok: break;
  }
  return {};
}

std::string RightNumber(std::string_view text, double width) {
  const double len = static_cast<double>(Text::Len(text));
  if (len > width) return " " + std::string(text);
  return Tools1::Space(width - len) + std::string(text);
}

}  // namespace calc
