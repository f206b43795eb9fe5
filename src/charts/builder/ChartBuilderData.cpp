/*
 * Turns the cases of a run into chart data: counts per category, line series merged on a time
 * variable, and scatter pairs, together with their titles, number texts and series colours. A
 * builder returns a struct whose refusal text is empty on success; the matching Install function
 * does nothing with a refused struct and otherwise copies it into the module's globals, where the
 * drawing code finds it. Build and install are separate steps so that a refused run leaves the
 * globals alone. PlainNumber() is the shared formatter behind category texts, stored counts and
 * the label formats.
 */
#include "charts/builder/ChartBuilderData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numeric>

#include "charts/builder/ChartsModule.h"
#include "model/NumberMask.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/ValueOrder.h"
#include "stats/Categories.h"
#include "stats/Frequencies.h"

namespace ChartsModule {

namespace {

// v rounded to at most `decimals` decimals, trailing zeros and a bare separator
// dropped, thousands grouped with groupSep (0: none). "-0" is written "0".
std::string PlainNumber(double v, int decimals, char decimalSep, char groupSep) {
  if (!std::isfinite(v)) return "";
  // The upper limit also bounds the text: the largest double has 309 digits before the point, so
  // with sign, point and 15 decimals it still fits the 400 characters of buf.
  decimals = std::clamp(decimals, 0, 15);
  // to_chars writes "." whatever the C library's locale (printf would write "," under a
  // German one).
  char buf[400];
  const auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  std::string s(buf, written.ptr);
  // Zeros may be stripped only behind a decimal point; without this test "100" would shrink to
  // "1". With a point, "2.5000" becomes "2.5" and "3.0000" becomes "3".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  // The sign is set aside so that the grouping below counts digits only. It is dropped when
  // rounding leaves nothing: -0.00001 at 4 decimals is written "-0.0000", stripped to "-0" and
  // returned as "0".
  bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  if (s == "0") negative = false;
  const std::size_t dot = s.find('.');
  std::string whole = s.substr(0, dot);
  const std::string frac = dot == std::string::npos ? std::string() : s.substr(dot + 1);
  if (groupSep != 0) {
    std::string g;
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i) {
      // A separator goes in front of a digit when the number of digits still to come, this one
      // included, is a multiple of three. For 1234567 (n = 7) that is at i = 1 and i = 4, giving
      // 1,234,567.
      if (i > 0 && (n - i) % 3 == 0) g += groupSep;
      g += whole[i];
    }
    whole = std::move(g);
  }
  std::string out = negative ? "-" + whole : whole;
  if (!frac.empty()) out += decimalSep + frac;
  return out;
}

std::string TitleBase(const std::string& label, const std::string& name) { return label.empty() ? name : label; }

}  // namespace

std::string TwoObservationsMessage() {
  return "Procedure Help - There must be at least\ntwo observations to run the procedure.\n\n";
}

// ---- Category counts ----

CategoryCounts CountCategories(std::span<const stats::CellValue> values, std::span<const double> weights,
                               const std::string& name, const std::string& label, const ValueLabelFn& valueLabel,
                               const std::string& controlClause) {
  CategoryCounts c;
  const stats::FrequencyTable t = stats::Frequencies(values, weights);
  // Set ahead of the refusal test, so the caller learns the variable's type from a refused result
  // too.
  c.numeric = t.numeric;
  if (t.usedCases < 2 || t.Size() < 1) {
    c.refusal = TwoObservationsMessage();
    return c;
  }
  c.name = Text::Trim(name);
  c.label = Text::Trim(label);
  c.counts = t.counts;
  c.texts.resize(t.Size());
  for (std::size_t k = 0; k < t.Size(); ++k) {
    if (!t.numeric) {
      c.texts[k] = t.texts[k];
      continue;
    }
    // The callback may be null, which means the variable has no labels; calling it then would
    // throw. An empty answer means that this one value has no label, and its number is written
    // instead.
    const std::string shown = valueLabel ? valueLabel(stats::CellValue{t.Text(k), t.values[k]}) : std::string();
    if (shown.empty()) c.texts[k] = PlainNumber(t.values[k], 4, Stats1::DecimalChar(), 0);
    else if (Text::IsNumeric(shown)) c.texts[k] = PlainNumber(Text::Val(shown), 4, '.', 0);
    else c.texts[k] = shown;
  }
  c.title = TitleBase(c.label, c.name) + controlClause;
  return c;
}

// Row 0 of CMArray holds the variable's name and label and the categories follow from row 1, so
// texts[0] lands in row 1. Counts are stored as texts with a "." separator, whatever separator the
// category texts use.
void InstallCategoryCounts(const CategoryCounts& c) {
  if (!c.Ok()) return;
  const auto k = static_cast<std::int64_t>(c.texts.size());
  CMArray.Redim(k, 3);
  CMArray(0, 0) = c.name;
  CMArray(0, 1) = c.label;
  for (std::int64_t i = 1; i <= k; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    CMArray(i, 0) = c.texts[at];
    CMArray(i, 1) = PlainNumber(c.counts[at], 15, '.', 0);
  }
  CMTitle = c.title;
}

// ---- Palette ----

std::vector<ui::Color> Palette(int a, int b, int c, int n) {
  // A negative n would wrap to a huge size in the allocation below, so it gives a vector without
  // even the unused entry 0.
  if (n < 0) return {};
  struct Rgb { int r, g, b; };
  const int c2 = c + 20, a2 = a - 20, b2 = b + 20;
  // The first eight entries are fixed colours; a, b and c come into play only from the ninth on.
  // ColorPallet(225, 0, 125, 1) therefore yields {110, 118, 255}, whatever the three numbers are.
  // Offsets can leave the byte range, as b - 10 = -10 does for b = 0, and are clamped when the
  // entry is copied.
  const Rgb table[67] = {
      {110, 118, 255}, {154, 225, 50}, {220, 20, 60}, {119, 136, 153}, {186, 85, 211}, {255, 165, 0},
      {107, 142, 35},  {205, 133, 63}, {a, b, c},     {b, c, a},       {c, a, b},      {a, a, b},
      {a, a, c},       {a, a, a},      {c, c, a},     {c, c, b},       {c, c, c},      {b, b, c},
      {b, b, a},       {b, b, b},      {a, c, b},     {b, a, c},       {c, b, a},      {164, 225, 50},
      {230, 20, 60},   {129, 136, 153}, {196, 85, 211}, {245, 165, 0},  {117, 142, 35}, {215, 133, 63},
      {a - 10, b, c},  {b - 10, c, a}, {c - 10, a, b}, {a - 10, a, b},  {a - 10, a, c}, {a - 10, a, a},
      {c - 10, c, a},  {c - 10, c, b}, {c - 10, c, c}, {b - 10, b, c},  {b - 10, b, a}, {b - 10, b, b},
      {a - 10, c, b},  {b - 10, a, c}, {c + 10, b, a}, {144, 225, 50},  {220, 20, 60},  {109, 136, 153},
      {176, 85, 211},  {225, 165, 0},  {97, 142, 35},  {25, 133, 63},   {a, b, c},      {b, c2, a},
      {c2, a, b},      {a, c2, b},     {a, a, c2},     {a2, a, a},      {c2, c2, a},    {c2, c2, b},
      {c2, c2, c2},    {b, b, c2},     {b2, b, a},     {b2, b, b},      {a, c2, b},     {b2, a, c2},
      {c2, b, a}};
  auto byte = [](int v) { return std::clamp(v, 0, 255); };
  std::vector<ui::Color> out(static_cast<std::size_t>(n) + 1, ui::RGB(0, 0, 0));
  for (int i = 1; i <= n && i <= 67; ++i) {
    const Rgb& e = table[i - 1];
    out[static_cast<std::size_t>(i)] = ui::RGB(byte(e.r), byte(e.g), byte(e.b));
  }
  return out;
}

void ColorPallet(int a, int b, int c, int n) { ColorArray = Palette(a, b, c, n); }

// ---- Label formats ----

std::string FDecimal2(double value, double decimals, char decimalSep, char groupSep) {
  // The cast cuts a fractional number of decimals towards zero, so 2.9 counts as 2. With the
  // default separators, 1234.5 at 2 decimals gives "1,234.5".
  return PlainNumber(value, static_cast<int>(decimals), decimalSep, groupSep);
}

std::string FDecimalPercent(double value, double decimals, char decimalSep) {
  const std::string p = PlainNumber(value * 100, static_cast<int>(decimals), decimalSep, 0);
  // The empty text of a value that is not finite stays empty instead of becoming a lone "%".
  return p.empty() ? p : p + "%";
}

// ---- Line data ----

std::optional<double> LineData::Value(std::size_t i, std::size_t j) const {
  const std::size_t k = names.size();
  if (j >= k || i >= points) return std::nullopt;
  const double v = values[i * k + j];
  if (std::isnan(v)) return std::nullopt;
  return v;
}

std::string LineData::Label(std::size_t i) const {
  if (i < labels.size() && !labels[i].empty()) return labels[i];
  return i < times.size() && std::isfinite(times[i]) ? NumberMask::Format(times[i], "", Stats1::DecimalChar())
                                                      : std::string();
}

// Works in three steps: collect and sort the usable rows of each line, merge the lines into rows
// of one time each, then make the titles. The result owns its numbers and texts, so the spans
// passed in are needed only during the call.
LineData BuildLineData(std::span<const stats::CellValue> time, const std::vector<LineInput>& lines,
                       const std::string& timeName, const ValueLabelFn& timeLabel,
                       const std::string& controlClause) {
  LineData d;
  if (lines.empty()) {
    d.refusal = "Please enter a variable";
    return d;
  }
  for (const LineInput& l : lines)
    if (l.isTimeVariable) {
      d.refusal = "The column variable must be different than the row variable.";
      return d;
    }
  // Decided once over all time cells, not per line, because the merge compares rows of different
  // lines and needs one common order.
  const bool numericTime = stats::AllNumeric(time);
  // Time order of two cases: numbers as numbers, texts by the one order of values.
  std::vector<ValueOrder::Key> keys;
  if (!numericTime) {
    keys.resize(time.size());
    for (std::size_t i = 0; i < time.size(); ++i) keys[i] = ValueOrder::MakeKey(time[i].text, std::nan(""));
  }
  auto less = [&](std::uint32_t a, std::uint32_t b) {
    return numericTime ? time[a].num < time[b].num : ValueOrder::Less(keys[a], keys[b]);
  };
  auto equal = [&](std::uint32_t a, std::uint32_t b) {
    return numericTime ? time[a].num == time[b].num : ValueOrder::Equivalent(keys[a], keys[b]);
  };

  // Each line's cases (their indexes, 4 bytes a point) in time order: one stable
  // sort, none when the cases already are in time order.
  const std::size_t k = lines.size();
  std::vector<std::vector<std::uint32_t>> points(k);
  bool any = false;
  for (std::size_t j = 0; j < k; ++j) {
    const LineInput& l = lines[j];
    std::vector<std::uint32_t>& p = points[j];
    const std::size_t n = std::min(time.size(), l.y.size());
    p.reserve(n);
    bool inOrder = true;
    for (std::size_t i = 0; i < n; ++i) {
      // A use mask shorter than the data leaves out the cases past its end; an empty one lets them
      // all through.
      if (!l.use.empty() && (i >= l.use.size() || !l.use[i])) continue;
      const double y = l.y[i];
      if (!std::isfinite(y) || !stats::UsableValue(time[i], numericTime)) continue;
      const auto row = static_cast<std::uint32_t>(i);
      if (inOrder && !p.empty() && less(row, p.back())) inOrder = false;
      p.push_back(row);
      // The flag lets the first value set both limits. Comparing with the initial 0 instead would
      // stretch the range of values 5 to 9 down to 0.
      if (!any || y < d.minY) d.minY = y;
      if (!any || y > d.maxY) d.maxY = y;
      any = true;
    }
    // One line with fewer than two usable cases refuses the whole chart, not just that line.
    if (p.size() < 2) {
      d.refusal = TwoObservationsMessage();
      return d;
    }
    // Stability matters for the result: cases with equal times keep their case order, and that
    // order decides which case of one line is paired with which of another.
    if (!inOrder) std::stable_sort(p.begin(), p.end(), less);
  }

  // Merge the lines on (time value, occurrence within that value) into flat rows.
  std::size_t most = 0;
  // Only a size to reserve. The merge can produce more rows than the longest line has, when the
  // lines' times differ.
  for (const auto& p : points) most = std::max(most, p.size());
  d.values.reserve(most * k);
  d.times.reserve(most);
  const bool labelled = !numericTime || timeLabel;
  if (labelled) d.labels.reserve(most);
  bool anyLabel = false;
  auto addTime = [&](std::uint32_t row) {
    d.times.push_back(time[row].num);
    if (!labelled) return;
    std::string label = timeLabel ? timeLabel(time[row]) : std::string();
    if (label.empty() && !numericTime) label = std::string(time[row].text);
    anyLabel = anyLabel || !label.empty();
    d.labels.push_back(std::move(label));
  };
  if (k == 1) {
    const std::span<const double> y = lines[0].y;
    for (std::uint32_t row : points[0]) {
      d.values.push_back(y[row]);
      addTime(row);
    }
  } else {
    const double none = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::size_t> at(k, 0);
    // Line A with times 1, 1, 2 and line B with times 1, 2 give three rows: time 1 with both, time
    // 1 with A only and NaN for B, time 2 with both. The line that supplied next always matches it
    // and moves on, so each pass uses up at least one case and the loop ends.
    while (true) {
      // The smallest time value still ahead in any line.
      bool found = false;
      std::uint32_t next = 0;
      for (std::size_t j = 0; j < k; ++j)
        if (at[j] < points[j].size() && (!found || less(points[j][at[j]], next))) {
          next = points[j][at[j]];
          found = true;
        }
      if (!found) break;
      // Every line contributes its next case of this time value to the same row.
      for (std::size_t j = 0; j < k; ++j) {
        const bool here = at[j] < points[j].size() && equal(points[j][at[j]], next);
        d.values.push_back(here ? lines[j].y[points[j][at[j]++]] : none);
      }
      addTime(next);
    }
  }
  d.points = d.times.size();
  // With no label at all the vector is emptied, and LineData::Label() falls back to the formatted
  // time.
  if (!anyLabel) d.labels.clear();

  for (const LineInput& l : lines) {
    d.names.push_back(Text::Trim(l.name));
    if (!d.title.empty()) d.title += ", ";
    d.title += d.names.back();
  }
  d.title += " by " + Text::Trim(timeName) + controlClause;
  d.titleX = Text::Trim(timeName);
  // The value axis is titled by the lines it carries: the variable's name, or the names
  // of several in the legend's order.
  for (const std::string& name : d.names) d.titleY += (d.titleY.empty() ? "" : ", ") + name;
  return d;
}

LineData LineTable;

void InstallLineData(LineData d) {
  if (!d.Ok()) return;
  const auto k = static_cast<int>(d.names.size());
  CMLinek = k;
  CMMinY = d.minY;
  CMMaxY = d.maxY;
  CMTitle = d.title;
  CMTitleX = d.titleX;
  CMTitleY = d.titleY;
  // The move comes after the copies of the titles and limits, because it leaves d's strings
  // unspecified.
  LineTable = std::move(d);
  CMArray.Redim(-1, -1);
  ColorPallet(225, 0, 125, k);
}

// ---- Scatter data ----

ScatterData XYData;

ScatterData BuildScatterData(std::span<const double> y, std::span<const double> x,
                             std::span<const std::uint8_t> use, const std::string& yName,
                             const std::string& yLabel, const std::string& xName, const std::string& xLabel,
                             const std::string& controlClause) {
  ScatterData d;
  const std::size_t n = std::min(y.size(), x.size());
  d.y.reserve(n);
  d.x.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (!use.empty() && (i >= use.size() || !use[i])) continue;
    const double yv = y[i], xv = x[i];
    if (!std::isfinite(yv) || !std::isfinite(xv)) continue;
    // The first accepted pair sets all four limits, so the initial zeros never enter the ranges.
    if (d.y.empty()) {
      d.minY = d.maxY = yv;
      d.minX = d.maxX = xv;
    } else {
      d.minY = std::min(d.minY, yv);
      d.maxY = std::max(d.maxY, yv);
      d.minX = std::min(d.minX, xv);
      d.maxX = std::max(d.maxX, xv);
    }
    d.y.push_back(yv);
    d.x.push_back(xv);
  }
  const std::string yn = Text::Trim(yName), xn = Text::Trim(xName);
  // The count is tested first: a single pair also has equal limits and would otherwise be refused
  // with the message about equal values. Equal limits are refused because the axis would have no
  // extent.
  if (d.y.size() < 2) d.refusal = TwoObservationsMessage();
  else if (d.minY == d.maxY) d.refusal = "All values of " + yn + " are equal: there is no scatter to plot.";
  else if (d.minX == d.maxX) d.refusal = "All values of " + xn + " are equal: there is no scatter to plot.";
  if (!d.Ok()) {
    d.y.clear();
    d.x.clear();
    return d;
  }
  // The main title prefers the variables' labels, while the axis titles use their names.
  d.title1 = TitleBase(Text::Trim(yLabel), yn);
  d.title2 = TitleBase(Text::Trim(xLabel), xn);
  d.titleX = xn;
  d.titleY = yn;
  d.title = d.title1 + " by " + d.title2 + controlClause;
  return d;
}

void InstallScatterData(ScatterData d) {
  if (!d.Ok()) return;
  CMTitle1 = d.title1;
  CMTitle2 = d.title2;
  CMTitleX = d.titleX;
  CMTitleY = d.titleY;
  CMTitle = d.title;
  XYData = std::move(d);
}

}  // namespace ChartsModule
