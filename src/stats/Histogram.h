#pragma once
// Nine-class histograms of a list of values: the class data of the Explore chart
// and the text bar chart of the descriptive statistics report.
//
// Classes are of equal width w = (max - min) / 9. A value goes to the highest
// class whose lower bound it exceeds strictly, so a value on a bound belongs to
// the lower class and the minimum to the first. With weights, a case of weight 0,
// negative or missing is left out, as in every weighted count.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace stats {

struct HistogramClass {
  double lower = 0;   // exclusive bound (the first class also holds the minimum)
  double upper = 0;   // inclusive bound
  double count = 0;   // cases, or sum of weights
  bool filled = false;
  std::string label;  // see ExploreHistogram / TextHistogram
};

struct ClassHistogram {
  double min = 0, max = 0, width = 0;
  int decimals = 2;  // decimals of the range labels
  std::array<HistogramClass, 9> classes;
};

// Class data of the Explore chart. Labels: the first class the minimum and the last
// the maximum (plain number text); a middle class "lo-hi" with lo shown just above
// its exclusive bound. The offset and the decimals follow the scale of the class
// width (one tenth of its leading decade, at most 0.1, with at least 2 decimals),
// so data between 0 and 0.9 get distinct labels such as 0.31-0.40. A class that no
// value falls into keeps the label " ".
ClassHistogram ExploreHistogram(std::span<const double> values, std::span<const double> weights, double min,
                                double max, char decimalSep = '.');

// The report's horizontal bar chart of nine classes: interval, count and a bar of
// "X" scaled so the fullest class has 30. Labels "lo to hi": the first class from
// the lowest value, the last up to the highest; a middle class starts just above
// its exclusive bound (one hundredth of the width's leading decade, at most 0.01).
// minDecimals: 2, or 5 when the report asks for extra decimals.
std::string TextHistogram(std::span<const double> values, std::span<const double> weights, double lowest,
                          double highest, int minDecimals = 2, char decimalSep = '.', std::string_view eol = "\n");

// The class (0..8) of x; exposed for tests and for callers that place values themselves.
int HistogramClassOf(double x, double min, double width);

}  // namespace stats
