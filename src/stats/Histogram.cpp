#include "stats/Histogram.h"

#include <algorithm>
#include <cmath>

#include "model/NumberMask.h"
#include "model/Text.h"
#include "stats/Categories.h"

namespace stats {
namespace {

// Fixed-decimal text of v through the one mask formatter (no grouping, no "-0").
std::string Fixed(double v, int decimals, char sep) {
  std::string mask = "-0";
  if (decimals > 0) mask += "." + std::string(static_cast<std::size_t>(decimals), '0');
  return NumberMask::Format(v, mask, sep, sep == ',' ? '.' : ',');
}

// Leading decade of the class width: floor(log10(w)), 0 when w is 0 or not finite.
int Decade(double w) { return (w > 0 && std::isfinite(w)) ? static_cast<int>(std::floor(std::log10(w))) : 0; }

// The class of a value: the number of the bounds min + j width (j = 1 to 8) it lies
// above. The bounds never fall as j rises, so those bounds are the first ones: the
// quotient gives the count but for rounding, and a step either way against the bounds
// themselves makes it exact.
struct ClassFinder {
  double min, width, perWidth;
  bool usable;
  ClassFinder(double m, double w) : min(m), width(w), perWidth(1 / w), usable(w > 0 && std::isfinite(1 / w)) {}
  int operator()(double x) const {
    if (!usable) {  // no usable width: count them one by one
      int k = 0;
      for (int j = 1; j <= 8; ++j) k += x > min + j * width;
      return k;
    }
    const double q = (x - min) * perWidth;
    int k = !(q > 0) ? 0 : q >= 8 ? 8 : static_cast<int>(q);
    while (k < 8 && x > min + (k + 1) * width) ++k;
    while (k > 0 && !(x > min + k * width)) --k;
    return k;
  }
};

// Adds the weighted count of every usable case to its class. Without weights each class
// takes its count once, a whole number as the ones added in turn would sum to: the values
// are counted in four sets of counters, so that a run of values of one class does not wait
// on its own last count.
template <class F>
void Place(std::span<const double> values, std::span<const double> weights, double min, double width, F add) {
  const bool weighted = !weights.empty() && weights.size() == values.size();
  const ClassFinder classOf(min, width);
  if (!weighted) {
    std::size_t counts[4][9] = {};
    for (std::size_t i = 0; i < values.size(); ++i)
      if (std::isfinite(values[i])) ++counts[i % 4][classOf(values[i])];
    for (int k = 0; k < 9; ++k)
      if (const std::size_t c = counts[0][k] + counts[1][k] + counts[2][k] + counts[3][k]; c > 0)
        add(k, static_cast<double>(c));
    return;
  }
  for (std::size_t i = 0; i < values.size(); ++i)
    if (std::isfinite(values[i]) && UsableWeight(weights[i])) add(classOf(values[i]), weights[i]);
}

std::string PadLeft(std::string_view s, std::size_t width) {
  std::size_t len = Text::Len(s);
  return len >= width ? std::string(s) : std::string(width - len, ' ') + std::string(s);
}

}  // namespace

int HistogramClassOf(double x, double min, double width) { return ClassFinder(min, width)(x); }

ClassHistogram ExploreHistogram(std::span<const double> values, std::span<const double> weights, double min,
                                double max, char decimalSep) {
  ClassHistogram h;
  h.min = min;
  h.max = max;
  h.width = (max - min) / 9;
  const int e = Decade(h.width);
  const double offset = std::min(0.1, std::pow(10.0, e - 1));
  h.decimals = std::max(2, 1 - e);
  for (int k = 0; k < 9; ++k) {
    HistogramClass& c = h.classes[k];
    c.lower = min + k * h.width;
    c.upper = k == 8 ? max : min + (k + 1) * h.width;
    c.label = " ";
  }
  Place(values, weights, min, h.width, [&](int k, double w) {
    h.classes[k].count += w;
    h.classes[k].filled = true;
  });
  for (int k = 0; k < 9; ++k) {
    HistogramClass& c = h.classes[k];
    if (!c.filled) continue;
    if (k == 0) c.label = Text::NumStr(min);
    else if (k == 8) c.label = Text::NumStr(max);
    else c.label = Fixed(c.lower + offset, h.decimals, decimalSep) + "-" + Fixed(c.upper, h.decimals, decimalSep);
  }
  return h;
}

std::string TextHistogram(std::span<const double> values, std::span<const double> weights, double lowest,
                          double highest, int minDecimals, char decimalSep, std::string_view eol) {
  const double w = (highest - lowest) / 9;
  const int e = Decade(w);
  const double offset = std::min(0.01, std::pow(10.0, e - 2));
  const int decimals = std::max(minDecimals, 2 - e);

  std::array<double, 9> counts{};
  Place(values, weights, lowest, w, [&](int k, double cw) { counts[k] += cw; });
  // Bars follow the printed (whole) counts, scaled on the largest printed count, so
  // the fullest class has exactly 30 characters and a class printed as 0 has none.
  std::array<double, 9> shown{};
  double largest = 0;
  for (int k = 0; k < 9; ++k) {
    shown[k] = Text::Val(Fixed(counts[k], 0, '.'));  // the number the count text shows
    if (shown[k] > largest) largest = shown[k];
  }

  std::string out;
  auto line = [&](std::string_view s) {
    out += s;
    out += eol;
  };
  const std::string rule(75, '-');
  line("");
  line(std::string(23, ' ') + "Horizontal Bar Chart");
  line(rule);
  line("");
  line(std::string(18, ' ') + "Bar Interval" + " " + "   Count");
  line(std::string(8, ' ') + std::string(22, '-') + " " + "  ------");
  for (int k = 0; k < 9; ++k) {
    double lo = k == 0 ? lowest : k == 8 ? highest - w : lowest + k * w + offset;
    double hi = k == 8 ? highest : lowest + (k + 1) * w;
    std::string label = Fixed(lo, decimals, decimalSep) + " to " + Fixed(hi, decimals, decimalSep);
    // The interval right-aligned in 30 characters and a blank; a longer one is written
    // whole, since a cut bound would read as another number.
    std::string row = Text::Len(label) > 30 ? label : PadLeft(label, 30);
    row += ' ';
    std::string count = Fixed(counts[k], 0, decimalSep);
    row += Text::Len(count) > 8 ? "  " + count : PadLeft(count, 8);
    row += "  ";
    if (largest > 0 && shown[k] >= 1) {
      double len = shown[k] / largest * 30;
      if (len < 1) {
        row += '|';
      } else {
        row += std::string(static_cast<std::size_t>(std::floor(len)), 'X');
      }
    }
    line(row);
  }
  line("");
  line(rule);
  out += eol;
  return out;
}

}  // namespace stats
