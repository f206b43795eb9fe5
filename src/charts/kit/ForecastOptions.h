#pragma once
// The Forecast Options window's content as plain values: what its fields show for the
// stored forecast settings, the weight presets, the checks before anything is stored,
// and the settings read back from the fields. The window shows these and calls them.
#include <array>
#include <span>
#include <string>

namespace ForecastOptions {

inline constexpr const char* kUnused = "--";  // a period beyond the chosen number

struct Fields {
  int periodIndex = 2;  // pop-up item: periods = index + 2
  bool equal = true;    // "Equal" rather than "Emphasize Recent"
  std::array<std::string, 6> weights;  // Time - 0 to Time - 5
  std::array<std::string, 6> labels;   // "Time - k" or "--"
  std::string exponent1, exponent2;
};

// The settings of a new session: 4 periods of .25, exponents .1 and .3.
std::array<double, 9> StartValues();
// The fields for stored settings (weights ".000", exponents ".00", "Equal" chosen).
Fields Load(std::span<const double> settings);
// Whether a weight field or label is in use (members 0 and 1 always are).
bool Enabled(const std::string& text);
// The preset weights of the chosen periods and weighting, with their labels. The
// exponents typed so far stay as they are.
void Preset(Fields& f);
// The message that keeps the window open, or empty when the fields may be stored: a weight
// in use typed as no number, weights that do not sum to 1, an exponent out of range.
std::string Check(const Fields& f, char decimalSep);
// The settings the fields hold (an empty or unused field counts 0).
std::array<double, 9> Store(const Fields& f, char decimalSep);

}  // namespace ForecastOptions
