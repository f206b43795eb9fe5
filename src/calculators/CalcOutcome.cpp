/*
 * Gives the calculators their common tools: a reader of typed numbers that keeps its first
 * failure, the wording of refusals, and the formatting of report heads and p-values. An empty
 * message is the reader's one sign of success, so after a failure Number returns 0 without looking
 * at its text. A caller must therefore ask Failed before it uses the values, because a 0 may be
 * typed or failed.
 */
#include "calculators/CalcOutcome.h"

#include <algorithm>
#include <cmath>

#include "calculators/CountEntry.h"
#include "model/Text.h"
#include "model/Tools1Format.h"

namespace calc {

Outcome Refusal(std::string message) {
  Outcome o;
  o.message = std::move(message);
  return o;
}

FieldReader::FieldReader(char decimalSep) : sep_(decimalSep) {}

double FieldReader::Number(std::string_view text, std::string_view field) {
  if (Failed()) return 0;
  if (text.empty()) {
    Fail("Please enter the " + std::string(field) + ".");
    return 0;
  }
  const std::optional<double> v = UsableNumber(text, sep_);
  if (!v) {
    Fail("The " + std::string(field) + " \"" + std::string(text) + "\" is not a number.");
    return 0;
  }
  return *v;
}

double FieldReader::Whole(std::string_view text, std::string_view field) {
  const double v = Number(text, field);
  // The sign is not tested: -3 equals its floor and passes, 2.5 does not.
  if (!Failed() && v != std::floor(v)) Fail("The " + std::string(field) + " must be a whole number.");
  return Failed() ? 0 : v;
}

void FieldReader::Fail(std::string message) {
  if (message_.empty()) message_ = std::move(message);
}

std::string MustBePositive(std::string_view field) {
  return "The " + std::string(field) + " must be greater than 0.";
}

std::string CannotBeNegative(std::string_view field) {
  return "The " + std::string(field) + " cannot be negative.";
}

std::string ReportHead(std::string_view title) {
  const std::string eol(kEol);
  return std::string(title) + eol + Tools1::StringChr(81, "_") + eol + eol + eol;
}

bool AllFinite(std::initializer_list<double> values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Works on the shown text, since 0.00004 printed with four decimals is "0.0000" although its value
// is not zero. An empty text counts as zero too.
bool ReadsAsZero(std::string_view text) { return text.find_first_of("123456789") == std::string_view::npos; }

std::string PLessText(double p, double width, double decimals) {
  return Tools1::PLessShown(Tools1::FormatP(p, width, decimals));
}

// A NaN fails the comparison and comes back unchanged.
double ChartFloor(double p) { return p < 0.0001 ? 0.0001 : p; }

}  // namespace calc
