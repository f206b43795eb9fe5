#pragma once
// Trend forecasts of a series over time: a weighted moving average and two exponential
// smoothings, their bias against the actual values, the statistics of each series and
// the fixed-width report. Plain functions at full precision: the chart data keeps only
// the texts shown, never the numbers the forecasts are computed from.
//
// A series holds one value per row: rows 0 to N - 1 are the observations in time order,
// row N the next (unknown) time interval. NaN marks a row without a value.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Forecast {

struct Parameters {
  int length = 4;                                      // moving-average periods, 2 to 6
  std::array<double, 6> weights{.25, .25, .25, .25, 0, 0};  // Time-0 (last known) to Time-5
  double exponent1 = 0.1, exponent2 = 0.3;
};

// The whole number of 10^-d units that |v| shows under a number mask with d decimals
// (0 to 5), found without writing the text. The mask rounds the shortest decimal form of
// |v| half away from zero. Away from a half, |v| x 10^d (within 2 ulps of that form's)
// falls on the same side of it. Near a half h, the shortest form is h itself exactly
// when |v| is the double nearest to h, and otherwise lies on v's side of h. False for
// NaN and for 10^15 units or more: only the formatter can tell.
inline bool ShownUnits(double v, int decimals, std::int64_t& units) {
  static constexpr double kPow10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5};
  const double pow10 = kPow10[decimals];
  const double a = v < 0 ? -v : v, scaled = a * pow10;
  if (!(scaled < 1e15)) return false;
  const auto whole = static_cast<std::int64_t>(scaled);
  const double part = scaled - static_cast<double>(whole), off = part - 0.5;
  bool up = part > 0.5;
  if ((off < 0 ? -off : off) <= 1e-12 + scaled * 1e-15) up = a >= static_cast<double>(2 * whole + 1) / (2 * pow10);
  units = up ? whole + 1 : whole;
  return true;
}

// The parameters as the chart builder keeps them: entry 0 the period index (periods =
// entry + 2), entries 1 to 6 the weights, 7 and 8 the exponents.
Parameters FromArray(std::span<const double> entries);

// Weighted moving average: row i (i >= L) gets sum_k w_k A(i - k) / sum_k w_k over
// k = 1 to L (w_1 weighs the row just before); rows before L, and every row when the
// weights add up to 0, get NaN.
std::vector<double> MovingAverage(std::span<const double> actual, int length, std::span<const double> weights);
// Exponential smoothing: row 0 starts at the first actual value; row i is
// a A(i - 1) + (1 - a) F(i - 1), carried at full precision.
std::vector<double> Smoothing(std::span<const double> actual, double exponent);

struct Bias {
  double mad = 0;            // mean |F - A|
  double madPercent = 0;     // mean |F - A| / |A| over the rows whose A is not 0
  double meanDeviation = 0;  // mean F - A
};
// Bias of a forecast over the observed rows from `first` on where it has a value; NaN
// for a measure with no row.
Bias Measure(std::span<const double> actual, std::span<const double> forecast, std::size_t first);

struct SeriesStats {
  std::size_t points = 0;  // values taken
  double mean = 0, popSd = 0;
};
// Count, mean and population standard deviation of the values from `first` on that are
// not NaN (NaN statistics when none is).
SeriesStats Summarise(std::span<const double> values, std::size_t first);

// The label of the next time interval: the last label plus the last step when the last
// two labels are numbers (written with as many decimals as they have), else "*".
std::string NextTimeLabel(std::string_view prior, std::string_view last, char decimalSep);

// Time labels one after another in one text: half a million labels cost their
// characters and 4 bytes each, not a 32-byte string each.
class TimeLabels {
 public:
  TimeLabels() = default;
  TimeLabels(std::initializer_list<std::string_view> labels);
  TimeLabels(const std::vector<std::string>& labels);  // NOLINT: strings convert as they are
  // Room for `count` labels of about `chars` characters in all.
  void reserve(std::size_t count, std::size_t chars);
  void push_back(std::string_view label);
  // Keeps the first `count` labels, or adds empty ones up to `count`.
  void resize(std::size_t count);
  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t i) const {
    const std::uint32_t from = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(chars_).substr(from, ends_[i] - from);
  }

 private:
  std::string chars_;
  std::vector<std::uint32_t> ends_;  // where each label ends in chars_
};

// Puts the observations in time order: the data set's one order of values (numbers by
// value before texts), rows with equal times kept in their order. Times already in order
// are left as they are, without a sort.
void OrderByTime(std::vector<double>& values, std::vector<std::string>& times, char decimalSep);
void OrderByTime(std::vector<double>& values, TimeLabels& times, char decimalSep);

// One forecast run on a series in time order.
struct Result {
  TimeLabels times;                // N + 1 labels, the next interval's last
  std::vector<double> actual;      // N values
  std::array<std::vector<double>, 3> forecasts;  // moving average, exponent 1, exponent 2
  std::array<std::string, 4> names;              // series names: the variable's, then the forecasts'
  std::array<SeriesStats, 4> stats;              // actual values, then the forecasts
  std::array<Bias, 3> bias;
  double minY = 0, maxY = 0;  // range of the actual values
};
Result Run(std::span<const double> actual, TimeLabels times, const Parameters& p, const std::string& variableName,
           char decimalSep);
// The same run keeping the given values as its actual values, without a copy.
Result Run(std::vector<double>&& actual, TimeLabels times, const Parameters& p, const std::string& variableName,
           char decimalSep);

// The report's heading texts; controlClause is empty or "  Controlling for <name> <op> <value>".
struct ReportHeading {
  std::string variableLabel, timeLabel, timeName, controlClause;
};
// The most periods the report's data table and the chart's table of texts list. A longer
// run lists its last periods (the summary and bias figures still cover every period) and
// says how many it left out, so a run of millions of points files a report of a few
// hundred kilobytes.
inline constexpr std::size_t kTableRows = 2000;
std::string Report(const ReportHeading& h, const Parameters& p, const Result& r);
// The same report written at the end of out; a text emptied for it keeps its room, so a
// rerun writes into memory it already has.
void AppendReport(std::string& out, const ReportHeading& h, const Parameters& p, const Result& r);

}  // namespace Forecast
