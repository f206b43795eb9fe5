#include "model/Tools1Format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "model/NumberMask.h"
#include "model/Stats1.h"
#include "model/Text.h"

namespace Tools1 {
namespace {

// Whole part of a count; 0 below 1 and for a count that is not a finite number.
std::size_t WholeCount(double count) {
  if (!(count >= 1) || !std::isfinite(count)) return 0;
  return static_cast<std::size_t>(std::min(std::floor(count), 1e18));
}

// A width as the routines use it: a negative width (or one that is not a number) counts as 0.
double Width(double w) { return w > 0 ? w : 0; }

// True when d is exactly the whole number n for some n in [lo, hi]; n is set.
bool WholeIn(double d, int lo, int hi, int& n) {
  if (!(d >= lo && d <= hi) || d != std::floor(d)) return false;
  n = static_cast<int>(d);
  return true;
}

// The blanks that keep a figure of len characters apart from the column before it, in a
// column of width w: the fill up to the width, or one blank when the figure fills the
// column exactly and two when it is wider (the figure is never cut).
std::size_t FigureLead(double w, double len) {
  if (w - len >= 1) return WholeCount(w - len);
  return w - len > -1 ? 1 : 2;
}

// A number text right-aligned in width, apart from the column before it.
std::string AlignNumber(const std::string& text, double width) {
  std::string out(FigureLead(Width(width), static_cast<double>(Text::Len(text))), ' ');
  return out + text;
}

// Whether a text is a figure (a number as a report writes it: digits with signs, points,
// grouping, a percent or currency sign, an exponent, or "NA") rather than a label.
bool IsFigure(std::string_view text) {
  const std::string_view t = Text::TrimView(text);
  if (t == "NA") return true;
  bool digit = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') digit = true;
    else if ((c == 'e' || c == 'E') && digit && i + 1 < t.size()) continue;
    else if (std::string_view("+-.,$%()").find(c) == std::string_view::npos) return false;
  }
  return digit;
}

// "." followed by n zeros, or nothing for n = 0: the decimal places of a fixed mask.
std::string FixedPlaces(int n) {
  std::string s;
  if (n > 0) {
    s.reserve(n + 1);
    s.push_back('.');
    s.append(static_cast<std::size_t>(n), '0');
  }
  return s;
}

// Whether a text shows no digit other than 0.
bool ReadsZero(std::string_view t) { return t.find_first_of("123456789") == std::string_view::npos; }

// A nonzero value that fixed decimals show as all zeros: four significant digits (or all
// its digits when full) in plain number text ("1.735e-09", "0.00002"), with the decimal
// separator in force.
std::string NonzeroText(double value, bool full = false) {
  return full ? SignificantText(value, 17) : SignificantText(value, 4);
}

// A masked text that keeps a nonzero value from reading as 0 (a percent mask's value as a
// percentage).
std::string NeverZero(double value, std::string t) {
  if (value == 0 || !std::isfinite(value) || !ReadsZero(t)) return t;
  if (t.find('%') != std::string::npos) return NonzeroText(value * 100) + "%";
  return NonzeroText(value);
}

// Masked text, or the plain number text when the masked one is longer than maxLen.
std::string MaskedOrPlain(double value, const std::string& mask, std::size_t maxLen) {
  std::string t = FormatMasked(value, mask);
  if (Text::Len(t) > maxLen) t = Text::NumStr(value);
  return t;
}

std::string FixedMask(double decimals) {
  double d = decimals;
  if (Stats1::DecimalAdjust == 1 && d > 0) d += 1;
  int n = 0;
  return WholeIn(d, 0, 9, n) ? "-0" + FixedPlaces(n) : std::string();
}

}  // namespace

char GroupChar() { return Stats1::DecimalChar() == ',' ? '.' : ','; }

std::string SignificantText(double value, int digits) {
  double rounded = value;
  if (digits >= 1 && digits < 17 && std::isfinite(value)) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    std::from_chars(buf, r.ptr, rounded);
  }
  std::string t = Text::NumStr(rounded);
  if (Stats1::DecimalChar() != '.') std::replace(t.begin(), t.end(), '.', Stats1::DecimalChar());
  return t;
}

std::string Grouped(double value) {
  if (!std::isfinite(value)) return "NA";
  const double whole = std::trunc(value);
  if (std::fabs(whole) < 1e15 || std::fabs(whole) >= 9e18) return FormatMasked(whole, "-###,###,##0");
  // A message's limit is read in full digits (the mask writes these magnitudes in
  // exponent form): the groups of a whole number beyond the mask's plain range.
  const std::string digits = std::to_string(static_cast<std::int64_t>(std::fabs(whole)));
  std::string out = whole < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += GroupChar();
    out += digits[i];
  }
  return out;
}

std::string FormatMasked(double value, std::string_view mask) {
  return NumberMask::Format(value, mask, Stats1::DecimalChar(), GroupChar());
}

std::string FigureMasked(double value, std::string_view mask) { return NeverZero(value, FormatMasked(value, mask)); }

std::string StoredFigureMasked(double value, std::string_view mask) {
  std::string t = FormatMasked(value, mask);
  if (value != 0 && std::isfinite(value) && ReadsZero(t)) return NonzeroText(value, true);
  return t;
}

namespace {
// Whether the digit after the last of `places` decimals is a 5 with nothing after it, to
// the rounding of a double (a half of the last place, as 324.5 is of the units).
bool HalfOfPlace(double value, int places) {
  const double scaled = std::fabs(value) * std::pow(10.0, places + 1);
  if (!std::isfinite(scaled) || scaled >= 1e15 || scaled < 1) return false;
  const double whole = std::nearbyint(scaled);
  return std::fabs(scaled - whole) <= 1e-12 * scaled && std::fmod(whole, 10) == 5;
}
}  // namespace

std::string MaskKeepingHalf(double value, std::string_view mask) {
  const auto isDigit = [](char c) { return c == '0' || c == '#'; };
  const std::size_t point = mask.find('.');
  std::size_t end = 0;  // where a further decimal goes: after the mask's last digit
  int places = 0;
  if (point != std::string_view::npos) {
    end = point + 1;
    while (end < mask.size() && isDigit(mask[end])) ++end, ++places;
  } else {
    for (std::size_t i = 0; i < mask.size(); ++i)
      if (isDigit(mask[i]) || mask[i] == ',') end = i + 1;
  }
  const double judged = mask.find('%') != std::string_view::npos ? value * 100 : value;
  if (end == 0 || !HalfOfPlace(judged, places)) return std::string(mask);
  std::string out(mask);
  if (point != std::string_view::npos) return out.insert(end, "0");
  // A whole-number mask gains a units digit too, so that a half reads "0.5", not ".5".
  if (out[end - 1] == '#') out[end - 1] = '0';
  return out.insert(end, ".0");
}

void AppendMasked(std::string& out, double value, std::string_view mask) {
  NumberMask::Append(out, value, mask, Stats1::DecimalChar(), GroupChar());
}

std::string Space(double count) { return std::string(WholeCount(count), ' '); }
void AppendSpace(std::string& out, double count) { out.append(WholeCount(count), ' '); }

std::string StringChr(double count, std::string_view text) {
  std::size_t n = WholeCount(count);
  std::string out;
  if (n == 0 || text.empty()) return out;
  out.reserve(n * text.size());
  for (std::size_t k = 0; k < n; ++k) out.append(text);
  return out;
}

void AppendLabel(std::string& out, std::string_view text, double width) {
  const double w = Width(width), len = static_cast<double>(Text::Len(text));
  if (w - len < 1 && len > 0 && IsFigure(text)) {
    // A figure is never cut, and a blank after it keeps it apart from the next column.
    out += text;
    out += ' ';
    return;
  }
  if (w < len) {
    out += Text::Left(text, Text::TruncIndex(w));
    out += ' ';
    return;
  }
  out += text;
  out.append(WholeCount(w - len), ' ');
}

void AppendLabelB4(std::string& out, std::string_view text, double width) {
  const double w = Width(width), len = static_cast<double>(Text::Len(text));
  if (w - len < 1 && len > 0 && IsFigure(text)) {
    // A figure is never cut, and stays apart from the column before it.
    if (text.front() != ' ') out.append(FigureLead(w, len), ' ');
    out += text;
    return;
  }
  if (w < len) {
    out += Text::Left(text, Text::TruncIndex(w));
    out += ' ';
    return;
  }
  out.append(WholeCount(w - len), ' ');
  out += text;
}

std::string FormatLabel(std::string_view text, double width) {
  std::string out;
  AppendLabel(out, text, width);
  return out;
}

std::string FormatLabelB4(std::string_view text, double width) {
  std::string out;
  AppendLabelB4(out, text, width);
  return out;
}

std::string FormatLabel1(std::string_view text, double width) {
  std::string label(text);
  double v = 0;
  if (Text::ParseNumber(text, v, Stats1::DecimalChar())) label = Text::NumStr(v);
  if (width > 0) return FormatLabel(label, width);
  return label;
}

std::string FormatNumResult(double value, double width, double decimals) {
  return AlignNumber(NeverZero(value, MaskedOrPlain(value, FixedMask(decimals), 15)), width);
}

std::string FormatNumResultIn(double value, double width, double decimals) {
  std::string t = FormatNumResult(value, width, decimals);
  for (int digits = 3; digits >= 1 && static_cast<double>(Text::Len(t)) > width; --digits)
    t = AlignNumber(SignificantText(value, digits), width);
  return t;
}

std::string FormatP(double p, double width, double decimals) {
  return AlignNumber(MaskedOrPlain(p, FixedMask(decimals), 15), width);
}

std::string FormatNumResultWide(double value, double width, double decimals, bool logistic) {
  double d = decimals;
  if (Stats1::DecimalAdjust == 1 && d > 0) d += logistic ? 2 : 3;
  std::string mask;
  int n = 0;
  if (WholeIn(d, 0, 8, n)) mask = "-############" + FixedPlaces(n);
  return AlignNumber(NeverZero(value, MaskedOrPlain(value, mask, 19)), width);
}

std::string FormatNumCurrency(double value, double width, double decimals) {
  std::string mask;
  if (decimals == 0) mask = "\\$###,##0";
  else if (decimals == 1) mask = "\\$###,##0.0";
  else if (decimals > 1) mask = "\\$###,##0.00";
  std::string t = MaskedOrPlain(value, mask, 15);
  // A nonzero amount too small for the cents keeps its dollar sign before its digits.
  if (value != 0 && std::isfinite(value) && ReadsZero(t)) t = (value < 0 ? "-$" : "$") + NonzeroText(std::fabs(value));
  return AlignNumber(t, width);
}

std::string PLessShown(std::string text) {
  if (text.find_first_of("123456789") != std::string::npos) return text;
  const std::size_t point = text.find_first_of(".,");
  const std::size_t last = text.find_last_of('0');
  if (point == std::string::npos || last == std::string::npos || last < point) return text;
  text[last] = '1';
  return text;
}

std::string FDecimal(double value, double decimals) {
  if (!std::isfinite(value)) return "NA";
  // A whole number below 1e15 reads as its plain number text, which that mask writes.
  if (std::fabs(value - std::trunc(value)) == 0)
    return std::fabs(value) < 1e15 ? Text::NumStr(value) : FormatMasked(value, "-######");
  // A column of labels asks for the same places on every row: those masks are made once.
  static const std::array<std::string, 16> kMasks = [] {
    std::array<std::string, 16> masks;
    for (std::size_t n = 0; n < masks.size(); ++n) masks[n] = "-######." + std::string(n, '#');
    return masks;
  }();
  const std::size_t places = WholeCount(decimals);
  if (places < kMasks.size()) return FormatMasked(value, kMasks[places]);
  return FormatMasked(value, "-######." + StringChr(decimals, "#"));
}

std::string DecimalSet(double value) {
  if (!std::isfinite(value)) return "";
  if (Text::Len(Text::NumStr(value)) == 1) return "-0.0";
  if (value < 1) return "-0.0000";
  if (value < 100) return "-0.000";
  if (value < 1000) return "-0.00";
  if (value < 10000) return "-###,###.0";
  return "-###,###,###";
}

std::string DecimalSet2(std::string_view decimals, double value) {
  std::string t = Text::Trim(decimals);
  int n = -1;
  for (int k = 0; k <= 10; ++k)
    if (t == std::to_string(k)) n = k;
  if (n < 0) return "";
  if (value > 999) return "-###,###,##0" + FixedPlaces(n);
  return "-0" + FixedPlaces(n);
}

std::string Out2() { return "\n\nNotes\n" + std::string(30, '_') + "\n\n"; }

double CInt(double value) { return value; }

}  // namespace Tools1
