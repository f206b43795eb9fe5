#include "charts/kit/ChartKit.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <string_view>

#include "model/NumberMask.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1Format.h"

namespace ChartKit {

int StepDecimals(double step) {
  step = std::fabs(step);
  if (!std::isfinite(step) || step == 0) return 0;
  for (int d = 0; d < 10; ++d) {
    double scaled = step * std::pow(10.0, d);
    if (std::fabs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, scaled)) return d;
  }
  return 10;
}

AxisScale EvenScale(double lo, double hi, int divisions) {
  if (!std::isfinite(lo)) lo = 0;
  if (!std::isfinite(hi)) hi = 0;
  AxisScale s;
  s.divisions = std::max(1, divisions);
  s.min = lo;
  s.max = hi;
  s.step = (hi - lo) / s.divisions;
  s.decimals = StepDecimals(s.step);
  return s;
}

double AxisScale::At(int k) const {
  const double v = min + step * k;
  // The ends' own rounding and the step's carry over to every line: a few units in the last
  // place of the larger end.
  return std::fabs(v) <= 8 * DBL_EPSILON * std::max(std::fabs(min), std::fabs(max)) ? 0.0 : v;
}

std::string MagnitudeMask(double m) {
  if (m < 1) return "-0.000";
  if (m < 10) return "-0.0";
  if (m < 1000) return "-#";
  return "-###,###";
}

std::string ScatterYMask(double m) {
  if (m < 1000 || !std::isfinite(m)) return MagnitudeMask(m);
  if (m < 10000) return "-#,###";
  if (m < 100000) return "-##,###";
  if (m < 1000000) return "-###,###";
  return "-###,###,###";
}

std::string Masked(double v, std::string_view mask) {
  const char dec = Stats1::DecimalChar();
  return NumberMask::Format(v, mask, dec, dec == ',' ? '.' : ',');
}

namespace {
// One more decimal place: after the last digit place, which becomes "0" when the mask
// had no point yet (so 0.6 reads "0.6", not ".6").
std::string MoreDecimals(std::string mask) {
  const std::size_t last = mask.find_last_of("0#");
  if (last == std::string::npos) return mask;
  if (mask.find('.') != std::string::npos) return mask.insert(last + 1, "0");
  mask[last] = '0';
  return mask.insert(last + 1, ".0");
}
}  // namespace

namespace {
// Whether two neighbouring values that differ read the same.
bool Clash(const std::vector<double>& values, const std::vector<std::string>& labels) {
  for (std::size_t i = 1; i < values.size(); ++i)
    if (values[i] != values[i - 1] && labels[i] == labels[i - 1]) return true;
  return false;
}
}  // namespace

namespace {
// DistinctLabels, telling whether the labels went over to significant digits.
std::vector<std::string> Distinct(const std::vector<double>& values, std::string mask, bool& digits) {
  std::vector<std::string> out;
  // A value of magnitude 1e15 or more, or a nonzero one that the mask shows as 0, puts
  // every label in significant digits (exponent form), a percent mask's as percentages.
  digits = false;
  for (double v : values) {
    out.push_back(Masked(v, mask));
    digits = digits || std::fabs(v) >= 1e15 || (v != 0 && out.back().find_first_of("123456789") == std::string::npos);
  }
  if (digits) {
    const bool percent = mask.find('%') != std::string::npos;
    for (int n = 4; n <= 17; ++n) {
      for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] != 0)
          out[i] = percent ? Tools1::SignificantText(values[i] * 100, n) + "%" : Tools1::SignificantText(values[i], n);
      if (!Clash(values, out)) break;
    }
    return out;
  }
  for (int extra = 1; extra <= 6 && Clash(values, out); ++extra) {
    mask = MoreDecimals(mask);
    for (std::size_t i = 0; i < values.size(); ++i) out[i] = Masked(values[i], mask);
  }
  return out;
}

int MaskDecimals(const std::string& mask) {
  const std::size_t point = mask.find('.');
  int n = 0;
  if (point != std::string::npos)
    for (std::size_t i = point + 1; i < mask.size() && (mask[i] == '0' || mask[i] == '#'); ++i) ++n;
  return n;
}

// v under the mask with the fewest more decimal places (none to six) at which `shown`, the
// value as the mask writes it (a share times 100 under a percent mask), is rounded by no
// more than tolerance; nothing where six are not enough, or where the places would pass
// the digits a double carries (there every text would seem exact).
std::optional<std::string> WithinDecimals(double v, double shown, std::string mask, double tolerance) {
  double p = std::pow(10.0, MaskDecimals(mask));
  for (int extra = 0; extra <= 6 && std::fabs(shown) * p < 1e15; ++extra, p *= 10, mask = MoreDecimals(mask))
    if (std::fabs(std::round(shown * p) / p - shown) <= tolerance) return Masked(v, mask);
  return std::nullopt;
}
}  // namespace

std::vector<std::string> DistinctLabels(const std::vector<double>& values, std::string mask) {
  bool digits = false;
  return Distinct(values, std::move(mask), digits);
}

std::vector<std::string> ValueLabels(const std::vector<double>& values, const std::string& mask) {
  bool digits = false;
  std::vector<std::string> out = Distinct(values, mask, digits);
  if (digits) return out;
  // Every tick carries the rounding of the axis's ends, a few units in the last place of the
  // largest: a tolerance met in exact arithmetic (two decimals of a third stand a hundredth
  // of the step off) is met whatever that rounding, so a label's decimals never depend on
  // its sign or its side of the axis.
  double largest = 0;
  for (double v : values)
    if (std::isfinite(v)) largest = std::max(largest, std::fabs(v));
  const double rounding = 8 * DBL_EPSILON * largest;
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The distance to the nearer neighbour that differs: a tick's label reads true when it
    // stands much nearer its own tick than the next one.
    double gap = INFINITY;
    if (i > 0 && values[i - 1] != values[i]) gap = std::fabs(values[i] - values[i - 1]);
    if (i + 1 < values.size() && values[i + 1] != values[i]) gap = std::min(gap, std::fabs(values[i + 1] - values[i]));
    if (!std::isfinite(gap) || !std::isfinite(values[i])) continue;
    std::optional<std::string> t = WithinDecimals(values[i], values[i], mask, 1e-9 * gap + rounding);
    if (!t) t = WithinDecimals(values[i], values[i], mask, gap / 100 + rounding);
    if (t) out[i] = *t;
  }
  return out;
}

std::vector<std::string> ValueScaleLabels(const AxisScale& s, const std::string& mask) {
  std::vector<double> v;
  for (int k = 0; k <= s.divisions; ++k) v.push_back(k == s.divisions ? s.max : s.At(k));
  return ValueLabels(v, mask);
}

std::vector<std::string> QuarterLabels(double lo, double hi) {
  return ValueScaleLabels(EvenScale(lo, hi, 4), MagnitudeMask(hi));
}

std::vector<std::string> ScaleLabels(const AxisScale& s, const std::string& mask, double factor) {
  std::vector<double> v;
  for (int k = 0; k <= s.divisions; ++k) v.push_back((k == s.divisions ? s.max : s.At(k)) * factor);
  std::vector<std::string> out = DistinctLabels(v, mask);
  if (v[0] == 0) out[0] = Masked(0, mask);  // the origin reads "0" (or "0%") whatever the steps need
  return out;
}

std::vector<std::string> CountLabels(const AxisScale& s, const std::string& mask, double factor) {
  std::vector<std::string> out = ScaleLabels(s, mask, factor);
  const bool percent = mask.find('%') != std::string::npos;
  const double scale = percent ? 100 : 1;
  const double top = std::fabs(s.max * factor) * scale;
  for (int k = 1; k <= s.divisions; ++k) {
    const double v = (k == s.divisions ? s.max : s.At(k)) * factor;
    const double shown = v * scale;
    // Exponent-form labels (tiny or huge levels) already carry their significant digits.
    if (!std::isfinite(shown) || shown == 0 || !(top > 0) || top >= 1e15 ||
        out[static_cast<std::size_t>(k)].find('e') != std::string::npos)
      continue;
    // Exact means exact but for the rounding of the level's few operations, some units in the
    // last place of the top: a share of a few hundred cases that is no short decimal still
    // lies a millionth of a unit from the nearest six places (35 of 153 is 22.87581699...%),
    // which a looser tolerance would take for one.
    if (std::optional<std::string> t = WithinDecimals(v, shown, mask, 32 * DBL_EPSILON * top))
      out[static_cast<std::size_t>(k)] = *t;
  }
  return out;
}

std::string AxisLabel(double v, int decimals) {
  const char dec = Stats1::DecimalChar();
  const char group = dec == ',' ? '.' : ',';
  std::string mask = "-#,##0";
  if (decimals > 0) mask += "." + std::string(static_cast<std::size_t>(decimals), '0');
  return NumberMask::Format(v, mask, dec, group);
}

namespace {
// Plain decimal texts ("0.850", "-12,5"): at most 15 digits, so the value is the whole
// number of the digits divided by a power of ten, both exact, which rounds as the full
// reading does. Charts of 500,000 points read a million of these.
bool PlainDecimal(std::string_view s, char dec, double& out) {
  if (s.empty() || s.size() > 17) return false;
  std::size_t i = 0;
  const bool neg = s[0] == '-';
  if (neg) i = 1;
  std::int64_t digits = 0;
  int count = 0, decimals = -1;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      digits = digits * 10 + (c - '0');
      ++count;
      if (decimals >= 0) ++decimals;
    } else if ((c == dec || c == '.') && decimals < 0) {
      decimals = 0;
    } else {
      return false;
    }
  }
  if (count == 0 || count > 15) return false;
  static const double pow10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  out = static_cast<double>(digits) / pow10[decimals < 0 ? 0 : decimals];
  if (neg) out = -out;
  return true;
}
}  // namespace

double CellNumber(const Stats1::Variant& v) {
  if (const double* d = std::get_if<double>(&v)) return std::isfinite(*d) ? *d : 0;
  if (const std::string* s = std::get_if<std::string>(&v)) {
    double out = 0;
    if (PlainDecimal(*s, Stats1::DecimalChar(), out)) return out;
    if (Text::ParseNumber(*s, out, Stats1::DecimalChar()) || Text::ParseNumber(*s, out, '.'))
      return std::isfinite(out) ? out : 0;
  }
  return 0;
}

bool CellIsNumber(const Stats1::Variant& v) {
  if (const double* d = std::get_if<double>(&v)) return std::isfinite(*d);
  if (const std::string* s = std::get_if<std::string>(&v))
    return Text::IsNumeric(*s, Stats1::DecimalChar()) || Text::IsNumeric(*s, '.');
  return false;
}

bool CellEmpty(const Stats1::Variant& v) {
  if (std::holds_alternative<std::monostate>(v)) return true;
  if (const std::string* s = std::get_if<std::string>(&v)) return Text::TrimView(*s).empty();
  return false;
}

std::string CellText(const Stats1::Variant& v) {
  if (const double* d = std::get_if<double>(&v)) return Text::NumStr(*d);
  if (const std::string* s = std::get_if<std::string>(&v)) return *s;
  return {};
}

const Stats1::Variant& Cell(const Stats1::Array2<Stats1::Variant>& t, std::int64_t i, std::int64_t j) {
  static const Stats1::Variant empty;
  if (i < 0 || j < 0 || i > t.Bound1() || j > t.Bound2()) return empty;
  return t(i, j);
}

std::vector<ui::Point> ThinPolyline(const std::vector<ui::Point>& pts) {
  PolylineThinner t;
  for (const ui::Point& p : pts) t.Add(p);
  return t.Finish();
}

void PolylineThinner::Add(ui::Point p) {
  const double col = std::floor(p.x);
  if (open_ && col == col_) {
    ++lastAt_;
    last_ = p;
    if (p.y < low_.y) low_ = p, lowAt_ = lastAt_;
    if (p.y > high_.y) high_ = p, highAt_ = lastAt_;
    return;
  }
  Flush();
  open_ = true;
  col_ = col;
  first_ = low_ = high_ = last_ = p;
  lowAt_ = highAt_ = lastAt_ = 0;
}

void PolylineThinner::Flush() {
  if (!open_) return;
  if (out_.capacity() == 0) out_.reserve(4096);
  // First, the lowest and highest in their order, last; each once.
  struct Kept {
    std::size_t at;
    ui::Point p;
  };
  const Kept lo{lowAt_, low_}, hi{highAt_, high_};
  const bool lowFirst = lowAt_ <= highAt_;
  const Kept keep[4] = {{0, first_}, lowFirst ? lo : hi, lowFirst ? hi : lo, {lastAt_, last_}};
  out_.push_back(keep[0].p);
  std::size_t prev = 0;
  for (int i = 1; i < 4; ++i)
    if (keep[i].at > prev) {
      out_.push_back(keep[i].p);
      prev = keep[i].at;
    }
  open_ = false;
}

std::vector<ui::Point> PolylineThinner::Finish() {
  Flush();
  return std::move(out_);
}

}  // namespace ChartKit
