/*
 * Converts between the nine stored forecast numbers and the texts of the window's fields. Load and
 * Preset both write weights through WriteWeights, so periods beyond the chosen count show kUnused
 * in weight and label alike. Check and Store both read texts through FieldValue, so the sum that
 * is tested is the sum that is stored.
 */
#include "charts/kit/ForecastOptions.h"

#include <algorithm>
#include <cmath>

#include "model/Text.h"
#include "model/Tools1Format.h"

namespace ForecastOptions {

namespace {

// Text that fails to parse, or parses to an infinity or NaN, becomes 0, so callers that must tell
// it from a real 0 test the text first.
double FieldValue(const std::string& text, char sep) {
  double v = 0;
  return Text::ParseNumber(text, v, sep) && std::isfinite(v) ? v : 0;
}

void WriteWeights(Fields& f, int periods, const double* weights) {
  for (int k = 0; k < 6; ++k) {
    const bool used = k < periods;
    f.weights[static_cast<std::size_t>(k)] = used ? Tools1::FormatMasked(weights[k], ".000") : kUnused;
    f.labels[static_cast<std::size_t>(k)] = used ? "Time - " + std::to_string(k) : kUnused;
  }
}

}  // namespace

std::array<double, 9> StartValues() { return {2, .25, .25, .25, .25, 0, 0, .1, .3}; }

Fields Load(std::span<const double> s) {
  auto at = [&s](std::size_t i) { return i < s.size() && std::isfinite(s[i]) ? s[i] : 0.0; };
  Fields f;
  // The number stored is the index, not the period count: 2 means 4 periods. Clamping to 0..4
  // keeps the count within the six weight fields.
  f.periodIndex = std::clamp(static_cast<int>(std::trunc(at(0))), 0, 4);
  f.equal = true;
  double w[6];
  for (std::size_t k = 0; k < 6; ++k) w[k] = at(k + 1);
  WriteWeights(f, f.periodIndex + 2, w);
  f.exponent1 = Tools1::FormatMasked(at(7), ".00");
  f.exponent2 = Tools1::FormatMasked(at(8), ".00");
  return f;
}

bool Enabled(const std::string& text) { return text != kUnused; }

void Preset(Fields& f) {
  const int periods = f.periodIndex + 2;
  // Keeps the row index periods - 2 inside the five rows of the table below.
  if (periods < 2 || periods > 6) return;
  // Emphasis on recent periods falls by equal steps and adds up to 1 for every length.
  static const double recent[5][6] = {
      {.6, .4, 0, 0, 0, 0},
      {.5, .3, .2, 0, 0, 0},
      {.4, .3, .2, .1, 0, 0},
      {5.0 / 15, 4.0 / 15, 3.0 / 15, 2.0 / 15, 1.0 / 15, 0},
      {6.0 / 21, 5.0 / 21, 4.0 / 21, 3.0 / 21, 2.0 / 21, 1.0 / 21},
  };
  double equal[6];
  std::fill(equal, equal + 6, 1.0 / periods);
  WriteWeights(f, periods, f.equal ? equal : recent[periods - 2]);
}

std::string Check(const Fields& f, char sep) {
  // A weight typed as no number ("NaN", "1e999") would count as 0 beside the others.
  for (const std::string& w : f.weights)
    if (Enabled(w) && !Text::TrimView(w).empty() && !Text::IsNumeric(w, sep))
      return "Each moving average weight must be a number.";
  double sum = 0;
  for (const std::string& w : f.weights) sum += FieldValue(w, sep);
  // The margin absorbs three-decimal rounding: three equal weights are written as .333 and add up
  // to .999.
  if (sum < .99 || sum > 1.01) return "Moving average weights must sum to 1.";
  // An exponent that is blank or not a number reads as 0 here and so fails the lower limit.
  for (const std::string* e : {&f.exponent1, &f.exponent2}) {
    const double v = FieldValue(*e, sep);
    if (v < .01 || v > .99) return "Exponents must be between .01 and .99.";
  }
  return {};
}

std::array<double, 9> Store(const Fields& f, char sep) {
  std::array<double, 9> s{};
  s[0] = f.periodIndex;
  for (std::size_t k = 0; k < 6; ++k) s[k + 1] = FieldValue(f.weights[k], sep);
  s[7] = FieldValue(f.exponent1, sep);
  s[8] = FieldValue(f.exponent2, sep);
  return s;
}

}  // namespace ForecastOptions
