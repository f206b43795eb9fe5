#pragma once
// Counts typed into the calculator grid: what a cell holds (nothing, no number, a negative
// number, a fraction where a whole count is wanted, or a usable value), so a refusal can
// say which cell is at fault and why; and numbers right-aligned without ever being cut.
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// A number typed into a calculator: the whole trimmed text reads as a number under
// decimalSep, and its value lies in the double range. Nothing for any other text: one
// past the range ("1e309") is refused, not taken as the largest double.
std::optional<double> UsableNumber(std::string_view text, char decimalSep);

// The largest count any calculator takes: every count and total below it is a whole
// number held exactly, and no statistic of such counts overflows.
inline constexpr double kMostCount = 1e15;

// A number typed into a grid cell, read under the decimal separator in force.
struct Entry {
  enum State { Ok, Empty, NotNumber, Negative, Fraction, TooLarge } state = Empty;
  double value = 0;
};
// Empty: nothing but white space. wholeCount: a count of people or cases, a whole
// number from 0 to kMostCount; otherwise any number of 0 or more.
Entry ReadEntry(std::string_view text, char decimalSep, bool wholeCount);

// The reason an entry is refused, completing a sentence that names it: "is empty",
// "is not a number", "must be a whole number of 0 or more" / "must be 0 or more",
// "must be at most 1,000,000,000,000,000".
std::string EntryProblem(const Entry& e, bool wholeCount);

// A number's text right-aligned in width characters. Numbers are never cut, and never
// touch what stands before them: one that fills or overflows its field is written whole
// after one blank.
std::string RightNumber(std::string_view text, double width);

}  // namespace calc
