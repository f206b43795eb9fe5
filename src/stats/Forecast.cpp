#include "stats/Forecast.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "model/NumberMask.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1Format.h"
#include "model/ValueOrder.h"
#include "stats/CentredSums.h"

namespace Forecast {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
}  // namespace

Parameters FromArray(std::span<const double> e) {
  Parameters p;
  auto at = [&e](std::size_t i) { return i < e.size() && std::isfinite(e[i]) ? e[i] : 0.0; };
  p.length = std::clamp(static_cast<int>(at(0)) + 2, 2, 6);
  for (std::size_t k = 0; k < 6; ++k) p.weights[k] = at(k + 1);
  p.exponent1 = at(7);
  p.exponent2 = at(8);
  return p;
}

std::vector<double> MovingAverage(std::span<const double> actual, int length, std::span<const double> weights) {
  const std::size_t n = actual.size();
  const auto L = static_cast<std::size_t>(std::max(length, 1));
  std::vector<double> f(n + 1, kNaN);
  // The weights are used as stored (the options window asks for a sum of 1): the
  // forecast is the weighted sum of the last L values, not divided again.
  for (std::size_t i = L; i <= n; ++i) {
    double s = 0;
    for (std::size_t k = 0; k < L; ++k) s += (k < weights.size() && std::isfinite(weights[k]) ? weights[k] : 0) * actual[i - 1 - k];
    f[i] = s;
  }
  return f;
}

std::vector<double> Smoothing(std::span<const double> actual, double a) {
  const std::size_t n = actual.size();
  std::vector<double> f(n + 1, kNaN);
  if (n == 0) return f;
  f[0] = actual[0];
  for (std::size_t i = 1; i <= n; ++i) f[i] = a * actual[i - 1] + (1 - a) * f[i - 1];
  return f;
}

Bias Measure(std::span<const double> actual, std::span<const double> forecast, std::size_t first) {
  double abs = 0, pct = 0, dev = 0;
  std::size_t rows = 0, pctRows = 0;
  for (std::size_t i = first; i < actual.size() && i < forecast.size(); ++i) {
    const double a = actual[i], f = forecast[i];
    if (std::isnan(a) || std::isnan(f)) continue;
    const double d = f - a;
    abs += std::fabs(d);
    dev += d;
    ++rows;
    if (a != 0) {
      pct += std::fabs(d) / std::fabs(a);
      ++pctRows;
    }
  }
  Bias b;
  b.mad = rows ? abs / static_cast<double>(rows) : kNaN;
  b.meanDeviation = rows ? dev / static_cast<double>(rows) : kNaN;
  b.madPercent = pctRows ? pct / static_cast<double>(pctRows) : kNaN;
  return b;
}

SeriesStats Summarise(std::span<const double> values, std::size_t first) {
  SeriesStats s;
  const std::span<const double> from = values.subspan(std::min(first, values.size()));
  // About the first value taken, with a correction pass (CentredSums.h), so that series far
  // from 0 keep their digits and a flat one has no spread.
  const auto taken = std::find_if(from.begin(), from.end(), [](double v) { return !std::isnan(v); });
  if (taken == from.end()) {
    s.mean = s.popSd = kNaN;
    return s;
  }
  stats::MeanAbout firstPass(*taken);
  for (double v : from)
    if (!std::isnan(v)) {
      firstPass.Add(v);
      ++s.points;
    }
  stats::DeviationSums<2> second(firstPass);
  for (double v : from)
    if (!std::isnan(v)) second.Add(v);
  const stats::Moments m = second.Result();
  s.mean = m.mean;
  s.popSd = std::sqrt(m.ss / m.weight);
  return s;
}

namespace {
int DecimalsOf(std::string_view text, char sep) {
  const std::string t = Text::Trim(text);
  const auto p = t.find(sep);
  if (p == std::string::npos || t.find_first_of("eE") != std::string::npos) return 0;
  return static_cast<int>(t.size() - p - 1);
}
}  // namespace

std::string NextTimeLabel(std::string_view prior, std::string_view last, char sep) {
  double a = 0, b = 0;
  if (!Text::ParseNumber(prior, a, sep) || !Text::ParseNumber(last, b, sep) || !std::isfinite(a) || !std::isfinite(b))
    return "*";
  const int d = std::min(std::max(DecimalsOf(prior, sep), DecimalsOf(last, sep)), 10);
  const double next = b + (b - a);
  if (!std::isfinite(next)) return "*";
  const std::string mask = d == 0 ? std::string("-0") : "-0." + std::string(static_cast<std::size_t>(d), '0');
  return NumberMask::Format(next, mask, sep, sep == ',' ? '.' : ',');
}

namespace {
// Whether time b comes before time a in the one order of values. Numbers that differ
// decide at once; equal numbers and texts fall back to the full sort keys.
bool Before(std::string_view b, std::string_view a, char sep) {
  double x = 0, y = 0;
  const bool aNum = Text::ParseNumber(a, x, sep), bNum = Text::ParseNumber(b, y, sep);
  if (aNum != bNum) return bNum;
  if (aNum && x != y) return y < x;
  return ValueOrder::Less(ValueOrder::MakeKey(b, sep), ValueOrder::MakeKey(a, sep));
}
}  // namespace

TimeLabels::TimeLabels(std::initializer_list<std::string_view> labels) {
  for (std::string_view l : labels) push_back(l);
}

TimeLabels::TimeLabels(const std::vector<std::string>& labels) {
  std::size_t chars = 0;
  for (const std::string& l : labels) chars += l.size();
  reserve(labels.size(), chars);
  for (const std::string& l : labels) push_back(l);
}

void TimeLabels::reserve(std::size_t count, std::size_t chars) {
  ends_.reserve(count);
  chars_.reserve(chars);
}

void TimeLabels::push_back(std::string_view label) {
  if (chars_.size() + label.size() > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("time labels longer than 4 GB");
  chars_ += label;
  ends_.push_back(static_cast<std::uint32_t>(chars_.size()));
}

void TimeLabels::resize(std::size_t count) {
  if (count < ends_.size()) {
    chars_.resize(count == 0 ? 0 : ends_[count - 1]);
    ends_.resize(count);
  }
  while (ends_.size() < count) push_back({});
}

namespace {
// One order for either kind of label list.
template <class Labels>
void OrderLabelled(std::vector<double>& values, Labels& times, char sep) {
  const std::size_t n = std::min(values.size(), times.size());
  // Times in order are the common case: one pass with no key kept.
  bool ordered = true;
  for (std::size_t i = 1; i < n && ordered; ++i) ordered = !Before(times[i], times[i - 1], sep);
  if (ordered) return;
  std::vector<ValueOrder::Key> keys;
  keys.reserve(n);
  for (std::size_t i = 0; i < n; ++i) keys.push_back(ValueOrder::MakeKey(times[i], sep));
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return ValueOrder::Less(keys[a], keys[b]); });
  std::vector<double> v(n);
  Labels t;
  if constexpr (std::is_same_v<Labels, TimeLabels>) t.reserve(n, n * 8);
  else t.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    v[i] = values[order[i]];
    if constexpr (std::is_same_v<Labels, TimeLabels>) t.push_back(times[order[i]]);
    else t[i] = std::move(times[order[i]]);
  }
  values = std::move(v);
  times = std::move(t);
}
}  // namespace

void OrderByTime(std::vector<double>& values, std::vector<std::string>& times, char sep) {
  OrderLabelled(values, times, sep);
}

void OrderByTime(std::vector<double>& values, TimeLabels& times, char sep) { OrderLabelled(values, times, sep); }

Result Run(std::span<const double> actual, TimeLabels times, const Parameters& p, const std::string& variableName,
           char sep) {
  return Run(std::vector<double>(actual.begin(), actual.end()), std::move(times), p, variableName, sep);
}

Result Run(std::vector<double>&& values, TimeLabels times, const Parameters& p, const std::string& variableName,
           char sep) {
  Result r;
  r.actual = std::move(values);
  const std::span<const double> actual(r.actual);
  const std::size_t n = actual.size();
  r.times = std::move(times);
  r.times.resize(n);
  r.times.push_back(n >= 2 ? NextTimeLabel(r.times[n - 2], r.times[n - 1], sep) : std::string("*"));
  r.forecasts[0] = MovingAverage(actual, p.length, p.weights);
  r.forecasts[1] = Smoothing(actual, p.exponent1);
  r.forecasts[2] = Smoothing(actual, p.exponent2);
  r.names = {variableName, "Moving Avg (" + std::to_string(p.length) + ")",
             "Exponent " + Tools1::FormatMasked(p.exponent1, ".00"),
             "Exponent " + Tools1::FormatMasked(p.exponent2, ".00")};
  r.stats[0] = Summarise(actual, 0);
  r.stats[1] = Summarise(r.forecasts[0], 0);
  // The average's "Data Points" count the forecasts of periods that have an actual value
  // (N - L, never below 0); its mean and deviation cover the next period's forecast too.
  if (r.stats[1].points > 0) --r.stats[1].points;
  r.stats[2] = Summarise(r.forecasts[1], 1);
  r.stats[3] = Summarise(r.forecasts[2], 1);
  r.bias[0] = Measure(actual, r.forecasts[0], 0);
  r.bias[1] = Measure(actual, r.forecasts[1], 1);
  r.bias[2] = Measure(actual, r.forecasts[2], 1);
  if (n > 0) {
    const auto [lo, hi] = std::minmax_element(actual.begin(), actual.end());
    r.minY = *lo;
    r.maxY = *hi;
  }
  return r;
}

// ---- Report -----------------------------------------------------------------------

namespace {
using Tools1::FormatLabel;
using Tools1::FormatLabelB4;

using Tools1::AppendLabel;
using Tools1::AppendLabelB4;

constexpr const char* kEol = "\n";  // the output log's line end, as every report's

void Line(std::string& t, const std::string& s) {
  t += s;
  t += kEol;
}

std::string Thousandths(double v) { return Tools1::FormatMasked(v, ".000"); }

// The heading and the box of the weights and exponents.
void AppendParameters(std::string& t, const ReportHeading& h, const Parameters& p) {
  const std::string eol = kEol;
  t += "Forecast Model: " + h.variableLabel + " by " + h.timeLabel;
  if (!h.controlClause.empty()) t += h.controlClause + eol + eol;
  Line(t, "");
  Line(t, Tools1::StringChr(86, "_"));
  Line(t, "");
  Line(t, "");

  const std::string frame = "|                                  |";
  const std::string defs = "     ";
  Line(t, ":----------- Parameters -----------:");
  Line(t, frame);
  Line(t, "| Weighted Mean      Exponents     |" + defs + "Definitions of Weighted Mean Time intervals");
  Line(t, frame + defs + Tools1::StringChr(43, "-"));
  const char* meaning[6] = {"Last known data point",      "Prior known data point",     "Next prior known data point",
                            "Next prior known data point", "Next prior known data point", "Next prior known data point"};
  for (int k = 0; k < 6; ++k) {
    std::string s = "| Time-" + std::to_string(k) + " = " + Thousandths(p.weights[static_cast<std::size_t>(k)]);
    if (k < 2)
      s += "      Exp " + std::to_string(k + 1) + " = " + Thousandths(k == 0 ? p.exponent1 : p.exponent2) + "  |";
    else s += Tools1::Space(20) + "|";
    Line(t, s + defs + "Time-" + std::to_string(k) + " = " + meaning[k]);
  }
  Line(t, frame);
  Line(t, ":----------------------------------:");
  Line(t, "");
  Line(t, "");
}

// A value of the data table right-aligned in `width` characters at q, its thousandths
// written straight from the number ("--" where there is none); false where only the mask
// formatter can tell it or it does not fit, q then left anywhere.
bool PutThousandths(char*& q, double v, std::size_t width, char point) {
  char digits[24];
  char* const end = digits + sizeof digits;
  char* p = end;
  std::int64_t units = 0;
  if (std::isnan(v)) {
    *--p = '-';
    *--p = '-';
  } else if (!ShownUnits(v, 3, units)) {
    return false;
  } else {
    std::int64_t frac = units % 1000, whole = units / 1000;
    for (int k = 0; k < 3; ++k, frac /= 10) *--p = static_cast<char>('0' + frac % 10);
    *--p = point;
    do {
      *--p = static_cast<char>('0' + whole % 10);
      whole /= 10;
    } while (whole > 0);
    if (v < 0 && units > 0) *--p = '-';
  }
  const auto len = static_cast<std::size_t>(end - p);
  if (len > width) return false;
  std::memset(q, ' ', width - len);
  q += width - len;
  std::memcpy(q, p, len);
  q += len;
  return true;
}

// The data table: the periods' actual values and forecasts, the last kTableRows of them.
void AppendDataTable(std::string& t, const ReportHeading& h, const Result& r, std::size_t first) {
  const std::size_t n = r.actual.size();
  Line(t, "Data Table");
  Line(t, "");
  if (first > 0)
    Line(t, "The first " + Tools1::FormatMasked(static_cast<double>(first), "#,###,###,###") + " of " +
                Tools1::FormatMasked(static_cast<double>(n + 1), "#,###,###,###") +
                " periods are left out: the table lists the last " +
                Tools1::FormatMasked(static_cast<double>(kTableRows), "#,###") + ".");
  Line(t, FormatLabel(h.timeName, 12) + FormatLabelB4(r.names[0], 15) + FormatLabelB4(r.names[1], 20) +
              FormatLabelB4(r.names[2], 20) + FormatLabelB4(r.names[3], 20));
  Line(t, Tools1::StringChr(87, "-"));
  // The rows are written straight into the report: a value of the data table shows "--"
  // only where there is no value.
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  std::string number;
  auto cell = [&t, &number](double v, double width) {
    number.clear();
    if (std::isnan(v)) number = "--";
    else Tools1::AppendMasked(number, v, "-0.000");
    AppendLabelB4(t, number, width);
  };
  // Half a million rows: a row is composed in a small buffer and added at once, its
  // values' thousandths written straight from the numbers. A row whose label is not
  // plain characters or too long, or with a value only the mask formatter can tell,
  // goes through the label and mask routines instead.
  const char point = Stats1::DecimalChar();
  char row[128];  // 87 characters
  for (std::size_t i = first; i <= n; ++i) {
    const std::string_view label = i < r.times.size() ? r.times[i] : std::string_view();
    const double actual = i < n ? r.actual[i] : kNone;
    // The smoothings start from the first actual value: that row holds no forecast.
    double f[3];
    for (std::size_t c = 0; c < 3; ++c) f[c] = i == 0 ? kNone : r.forecasts[c][i];
    bool plain = label.size() <= 12;
    for (char ch : label) plain = plain && static_cast<unsigned char>(ch) < 0x80;
    char* q = row;
    if (plain) {
      std::memcpy(q, label.data(), label.size());
      std::memset(q + label.size(), ' ', 12 - label.size());
      q += 12;
    }
    if (plain && PutThousandths(q, actual, 15, point) && PutThousandths(q, f[0], 20, point) &&
        PutThousandths(q, f[1], 20, point) && PutThousandths(q, f[2], 20, point)) {
      t.append(row, static_cast<std::size_t>(q - row));
    } else {
      AppendLabel(t, label, 12);
      cell(actual, 15);
      for (double v : f) cell(v, 20);
    }
    t += kEol;
  }
  Line(t, Tools1::StringChr(87, "-"));
  Line(t, "[*] Forecast for next (unknown) time interval");
  Line(t, "");
  Line(t, "");
}

// The series' counts, means and standard deviations, then the forecasts' bias measures.
void AppendMeasures(std::string& t, const Result& r) {
  Line(t, FormatLabel("Statistics", 15) + FormatLabelB4(r.names[0], 12) + FormatLabelB4(r.names[1], 20) +
              FormatLabelB4(r.names[2], 20) + FormatLabelB4(r.names[3], 20));
  Line(t, Tools1::StringChr(87, "-"));
  auto statRow = [&t](const char* label, auto value) {
    std::string s = FormatLabel(label, 12);
    for (int c = 0; c < 4; ++c) s += FormatLabelB4(value(c), c == 0 ? 15 : 20);
    Line(t, s);
  };
  statRow("Data Points", [&r](int c) {
    return Tools1::FormatMasked(static_cast<double>(r.stats[static_cast<std::size_t>(c)].points), "#,###,###");
  });
  statRow("Mean", [&r](int c) { return Tools1::FormatMasked(r.stats[static_cast<std::size_t>(c)].mean, "-0.000"); });
  statRow("Pop Std Dev",
          [&r](int c) { return Tools1::FormatMasked(r.stats[static_cast<std::size_t>(c)].popSd, "-0.000"); });
  Line(t, "");
  Line(t, "");

  Line(t, FormatLabel("Forecast Bias Measures", 27) + FormatLabelB4(r.names[1], 20) + FormatLabelB4(r.names[2], 20) +
              FormatLabelB4(r.names[3], 20));
  Line(t, Tools1::StringChr(87, "-"));
  auto biasRow = [&t](const char* label, auto value) {
    std::string s = FormatLabel(label, 32);
    for (int c = 0; c < 3; ++c) s += FormatLabelB4(value(c), c == 0 ? 15 : 20);
    Line(t, s);
  };
  biasRow("Mean Absolute Deviation",
          [&r](int c) { return Tools1::FormatMasked(r.bias[static_cast<std::size_t>(c)].mad, "-0.000"); });
  biasRow("Mean Absolute Deviation%",
          [&r](int c) { return Tools1::FormatMasked(r.bias[static_cast<std::size_t>(c)].madPercent, "-0.0%"); });
  biasRow("Mean Deviation",
          [&r](int c) { return Tools1::FormatMasked(r.bias[static_cast<std::size_t>(c)].meanDeviation, "-0.000"); });
}
}  // namespace

std::string Report(const ReportHeading& h, const Parameters& p, const Result& r) {
  std::string t;
  AppendReport(t, h, p, r);
  return t;
}

void AppendReport(std::string& t, const ReportHeading& h, const Parameters& p, const Result& r) {
  // The data table's periods (the next interval's included): the last kTableRows of them.
  const std::size_t n = r.actual.size(), first = n + 1 > kTableRows ? n + 1 - kTableRows : 0;
  // One allocation for the whole text: a data table line is 87 characters.
  t.reserve(t.size() + (n + 1 - first + 64) * (88 + std::strlen(kEol)));
  AppendParameters(t, h, p);
  AppendDataTable(t, h, r, first);
  AppendMeasures(t, r);
}

}  // namespace Forecast
