/*
 * Gives the charts their common groundwork: axis scales with round steps, number labels, tolerant
 * reading of table cells and thinning of long lines. NiceScale picks a step and StepDecimals tells
 * how many decimals its labels need. The cell readers turn empty, missing or unreadable cells into
 * neutral values, so drawing code can read a table without checking first.
 */
#include "charts/ChartKit.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "model/NumberMask.h"
#include "model/Stats1.h"
#include "model/Text.h"

namespace ChartKit {

// Finds the fewest decimals that show the step exactly: 2.5 is not whole, but 25 is, so the answer
// is 1. The tolerance absorbs binary rounding, and the search stops at 10.
int StepDecimals(double step) {
  step = std::fabs(step);
  if (!std::isfinite(step) || step == 0) return 0;
  for (int d = 0; d < 10; ++d) {
    double scaled = step * std::pow(10.0, d);
    if (std::fabs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, scaled)) return d;
  }
  return 10;
}

AxisScale NiceScale(double lo, double hi, int divisions, bool whole) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) lo = hi = 0;
  if (lo > hi) std::swap(lo, hi);
  if (divisions < 1) divisions = 1;
  if (!(hi > lo)) {
    // No width: a scale around the value (counts stay at or above 0).
    double half = lo == 0 ? 1 : std::fabs(lo) / 2;
    if (whole) half = std::max(1.0, std::ceil(half));
    hi = lo + half;
    lo = (whole && lo >= 0 && lo - half < 0) ? 0 : lo - half;
  }
  const double span = hi - lo;
  const double raw = span / divisions;
  const int k0 = static_cast<int>(std::floor(std::log10(raw)));
  static const double mantissas[] = {1, 2, 2.5, 5};
  AxisScale best;
  double bestCost = 1e300;
  for (int k = k0 - 1; k <= k0 + 1; ++k) {
    for (double m : mantissas) {
      double step = m * std::pow(10.0, k);
      if (whole && (step < 1 || std::fabs(step - std::round(step)) > 1e-9)) continue;
      // The small slack keeps a limit that lies on a step from moving one step out: 0.3 / 0.1
      // comes to just under 3, and a bare floor would give 2.
      double nmin = std::floor(lo / step + 1e-9), nmax = std::ceil(hi / step - 1e-9);
      int d = static_cast<int>(nmax - nmin);
      if (d < 1 || d > 4 * divisions + 4) continue;
      double waste = (d * step - span) / span;
      // One division too many or too few costs as much as empty scale worth a tenth of the range.
      double cost = std::fabs(d - divisions) + 10 * waste;
      // Ties go to the finer scale of at least the asked divisions.
      bool better = cost < bestCost - 1e-9 ||
                    (std::fabs(cost - bestCost) <= 1e-9 && d >= divisions && best.divisions < divisions);
      if (better) {
        bestCost = cost;
        best.step = step;
        best.min = nmin * step;
        best.max = nmax * step;
        best.divisions = d;
      }
    }
  }
  if (bestCost == 1e300) {  // only when whole steps cannot fit: one step over the range
    best.step = std::max(1.0, std::ceil(span));
    best.min = std::floor(lo);
    best.max = best.min + best.step;
    best.divisions = 1;
  }
  best.decimals = StepDecimals(best.step);
  return best;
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
  // Room for a sign, 15 digits and one separator; longer texts go to the full parser.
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

// Text that is no number reads as 0, as an empty cell does; CellIsNumber tells them apart from a
// real 0.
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
  // Callers may ask for cells outside the table and get a shared empty one, so the returned
  // reference is valid either way.
  if (i < 0 || j < 0 || i > t.Bound1() || j > t.Bound2()) return empty;
  return t(i, j);
}

std::vector<ui::Point> ThinPolyline(const std::vector<ui::Point>& pts) {
  PolylineThinner t;
  for (const ui::Point& p : pts) t.Add(p);
  return t.Finish();
}

// Folds consecutive points of one pixel column into at most four, so a line's size depends on the
// chart's width and not on its data. Points must arrive in x order for this to work.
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
  // Keeping the order of arrival preserves the shape: heights 5, 9, 2, 6 in one column stay four
  // points, while 5, 9 give two, as the positions of the extremes coincide with first and last.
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

// Closes the last column, which no later point would flush, and moves the points out, so it is
// called once, after the last Add.
std::vector<ui::Point> PolylineThinner::Finish() {
  Flush();
  return std::move(out_);
}

}  // namespace ChartKit
