#include "model/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Text {

std::size_t CharBytes(std::string_view s, std::size_t i) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const unsigned char c = p[i];
  if (c < 0x80) return 1;
  std::size_t len = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) len = 2;
  else if (c == 0xE0) { len = 3; lo = 0xA0; }
  else if (c >= 0xE1 && c <= 0xEC) len = 3;
  else if (c == 0xED) { len = 3; hi = 0x9F; }
  else if (c >= 0xEE && c <= 0xEF) len = 3;
  else if (c == 0xF0) { len = 4; lo = 0x90; }
  else if (c >= 0xF1 && c <= 0xF3) len = 4;
  else if (c == 0xF4) { len = 4; hi = 0x8F; }
  if (len == 0 || i + len > s.size()) return 1;
  if (p[i + 1] < lo || p[i + 1] > hi) return 1;
  for (std::size_t k = 2; k < len; ++k)
    if ((p[i + k] & 0xC0) != 0x80) return 1;
  return len;
}

bool IsStrayByte(std::string_view s, std::size_t i) {
  return static_cast<unsigned char>(s[i]) >= 0x80 && CharBytes(s, i) == 1;
}

namespace {

// Byte offset of character index n (0-based), or s.size() when past the end.
std::size_t ByteOffset(std::string_view s, std::int64_t n) {
  std::size_t i = 0;
  while (n > 0 && i < s.size()) {
    i += CharBytes(s, i);
    --n;
  }
  return i;
}

bool IsSpaceAt(std::string_view s, std::size_t i, std::size_t& len) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
    len = 1;
    return true;
  }
  // U+00A0 no-break space
  if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) {
    len = 2;
    return true;
  }
  return false;
}

// Length of the longest number at the start of s (no leading white space), 0 if none.
// Accepts sign, digits, one decimal separator, exponent.
std::size_t NumberPrefix(std::string_view s, char dec) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') { ++i; ++digits; }
  if (i < s.size() && s[i] == dec) {
    std::size_t j = i + 1, frac = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') { ++j; ++frac; }
    if (digits + frac > 0) { i = j; digits += frac; }
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t ed = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') { ++j; ++ed; }
    if (ed > 0) i = j;
  }
  return i;
}

double Convert(std::string_view num, char dec) {
  char buf[128];
  std::string big;
  const char* first;
  std::size_t n = num.size();
  if (n < sizeof buf) {
    std::memcpy(buf, num.data(), n);
    first = buf;
  } else {
    big.assign(num);
    first = big.data();
  }
  char* p = const_cast<char*>(first);
  if (*p == '+') { ++p; --n; }
  if (dec != '.')
    for (std::size_t k = 0; k < n; ++k)
      if (p[k] == dec) p[k] = '.';
  double v = 0;
  auto res = std::from_chars(p, p + n, v);
  if (res.ec == std::errc::result_out_of_range) {
    // Underflow reads as 0; overflow as no number at all (NaN: the callers' numeric test
    // fails), never as the largest double.
    bool neg = *p == '-';
    std::string_view t(p, n);
    auto e = t.find_first_of("eE");
    bool negExp = e != std::string_view::npos && e + 1 < n && t[e + 1] == '-';
    if (negExp) return neg ? -0.0 : 0.0;
    return std::numeric_limits<double>::quiet_NaN();
  }
  return v;
}

// Whether a number text (a whole NumberPrefix) may lie beyond the largest double: only
// one with an exponent or with more than 300 digits can.
bool MayOverflow(std::string_view num) {
  return num.size() > 300 || num.find_first_of("eE") != std::string_view::npos;
}

}  // namespace

std::size_t Len(std::string_view s) {
  std::size_t n = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    // Eight ASCII bytes at a time (a long report is mostly ASCII): each is one character.
    if (s.size() - i >= 8) {
      std::uint64_t w;
      std::memcpy(&w, s.data() + i, sizeof w);
      if ((w & 0x8080808080808080ULL) == 0) {
        i += 8;
        n += 8;
        continue;
      }
    }
    i += static_cast<unsigned char>(s[i]) < 0x80 ? 1 : CharBytes(s, i);
    ++n;
  }
  return n;
}

std::string Left(std::string_view s, std::int64_t n) {
  if (n <= 0) return {};
  return std::string(s.substr(0, ByteOffset(s, n)));
}

std::string Right(std::string_view s, std::int64_t n) {
  if (n <= 0) return {};
  std::int64_t len = static_cast<std::int64_t>(Len(s));
  if (n >= len) return std::string(s);
  return std::string(s.substr(ByteOffset(s, len - n)));
}

std::string Mid(std::string_view s, std::int64_t start, std::int64_t len) {
  if (start < 1) start = 1;
  std::size_t b = ByteOffset(s, start - 1);
  if (b >= s.size()) return {};
  std::string_view rest = s.substr(b);
  if (len < 0) return std::string(rest);
  return std::string(rest.substr(0, ByteOffset(rest, len)));
}

std::int64_t InStr(std::string_view s, std::string_view what, std::int64_t start) {
  if (start < 1) start = 1;
  std::size_t b = ByteOffset(s, start - 1);
  if (b > s.size()) return 0;
  std::size_t pos = s.find(what, b);
  if (pos == std::string_view::npos) return 0;
  return static_cast<std::int64_t>(Len(s.substr(0, pos))) + 1;
}

std::string_view TrimView(std::string_view s) {
  std::size_t b = 0, e = s.size(), len = 0;
  while (b < e && IsSpaceAt(s, b, len)) b += len;
  while (e > b) {
    // The white space is one byte, or the no-break space (C2 A0), which is always
    // a whole character since C2 cannot continue another one.
    const unsigned char c = static_cast<unsigned char>(s[e - 1]);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') --e;
    else if (c == 0xA0 && e - 1 > b && static_cast<unsigned char>(s[e - 2]) == 0xC2) e -= 2;
    else break;
  }
  return s.substr(b, e - b);
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

namespace {
// Plain short numbers ("-12", "3.75"): up to 15 digits and no exponent read exactly as
// an integer over a power of ten, both exact doubles, so the one division rounds
// correctly. Anything else takes the general path.
bool FastPlainNumber(std::string_view t, double& out, char dec) {
  static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                      1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  std::size_t i = 0;
  const std::size_t n = t.size();
  bool neg = false;
  if (i < n && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
  std::uint64_t mant = 0;
  int digits = 0, frac = -1;
  for (; i < n; ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      if (++digits > 15) return false;
      mant = mant * 10 + static_cast<unsigned>(c - '0');
      if (frac >= 0) ++frac;
    } else if (c == dec && frac < 0) {
      frac = 0;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  double v = static_cast<double>(mant);
  if (frac > 0) v /= kPow10[frac];
  out = neg ? -v : v;
  if (out == 0) out = 0.0;  // no negative zero
  return true;
}
}  // namespace

bool ParseNumber(std::string_view s, double& out, char decimalSep) {
  std::string_view t = TrimView(s);
  if (!t.empty() && t.size() <= 17 && FastPlainNumber(t, out, decimalSep)) return true;
  if (t.empty()) return false;
  std::size_t n = NumberPrefix(t, decimalSep);
  if (n == 0 || n != t.size()) return false;
  const double v = Convert(t, decimalSep);
  if (v != v) return false;  // beyond the largest double: no number
  out = v;
  return true;
}

bool IsNumeric(std::string_view s, char decimalSep) {
  std::string_view t = TrimView(s);
  std::size_t n = t.empty() ? 0 : NumberPrefix(t, decimalSep);
  if (n == 0 || n != t.size()) return false;
  return !MayOverflow(t) || Convert(t, decimalSep) == Convert(t, decimalSep);
}

double Val(std::string_view s, char decimalSep) {
  std::size_t b = 0, len = 0;
  while (b < s.size() && IsSpaceAt(s, b, len)) b += len;
  std::string_view t = s.substr(b);
  std::size_t n = NumberPrefix(t, decimalSep);
  if (n == 0) return 0.0;
  const double v = Convert(t.substr(0, n), decimalSep);
  return v == v ? v : 0.0;  // a number beyond the largest double is none
}

namespace digits {
constinit const char kPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
constinit const std::uint64_t kTens[20] = {1,
                                           10,
                                           100,
                                           1000,
                                           10000,
                                           100000,
                                           1000000,
                                           10000000,
                                           100000000,
                                           1000000000,
                                           10000000000,
                                           100000000000,
                                           1000000000000,
                                           10000000000000,
                                           100000000000000,
                                           1000000000000000,
                                           10000000000000000,
                                           100000000000000000,
                                           1000000000000000000,
                                           10000000000000000000u};
}  // namespace digits

namespace {
// whole's digits, a point and the k digits of fraction (below 10^k, with its leading zeros).
std::size_t PutDecimals(std::uint64_t whole, std::uint64_t fraction, std::size_t k, char* out) {
  const std::size_t wholeDigits = digits::Count(whole);
  char* const point = out + wholeDigits;
  digits::Before(whole, point, wholeDigits);
  *point = '.';
  digits::Before(fraction, point + 1 + k, k);
  return wholeDigits + 1 + k;
}

// The digits of the scientific text from `from` to `e` (its 'e'), laid out in plain form
// for the decimal exponent (-5 to 14) at `out`; the end of the text.
char* PlainFromScientific(const char* from, const char* e, int exponent, char* out) {
  char digitsOf[24];
  std::size_t n = 0;
  for (const char* p = from; p < e; ++p)
    if (*p != '.') digitsOf[n++] = *p;
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    for (int z = -1; z > exponent; --z) *out++ = '0';
    std::memcpy(out, digitsOf, n);
    return out + n;
  }
  const auto before = static_cast<std::size_t>(exponent) + 1;
  if (n <= before) {
    std::memcpy(out, digitsOf, n);
    std::memset(out + n, '0', before - n);
    return out + before;
  }
  std::memcpy(out, digitsOf, before);
  out[before] = '.';
  std::memcpy(out + before + 1, digitsOf + before, n - before);
  return out + n + 1;
}
}  // namespace

std::size_t NumStrToAny(double v, char* out) {
  constexpr std::size_t kRoom = 32;
  if (!std::isfinite(v)) return std::memcpy(out, "NA", 2), 2;
  if (v == 0) return out[0] = '0', 1;
  const double size = std::fabs(v);
  // Below 1e15 a whole number is its integer's digits; any other number there of at most
  // 15 significant digits has the fewest decimals k for which v's digits to k decimals, as
  // an integer m over 10^k (both exact), read back as v. No other text of as few digits
  // reads as v, so these are the shortest digits.
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                      1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
  if (size < 1e15) {
    const std::size_t sign = v < 0 ? 1 : 0;
    if (sign) out[0] = '-';
    char* const at = out + sign;
    // The digits before the point: those of the whole number, or of m / 10^k, which is v's
    // whole part (m / 10^k lies at least 10^-k from a whole number, and v within far less
    // than that of it).
    const auto whole = static_cast<std::uint64_t>(size);
    if (static_cast<double>(whole) == size) {
      const std::size_t wholeDigits = digits::Count(whole);
      digits::Before(whole, at + wholeDigits, wholeDigits);
      return sign + wholeDigits;
    }
    constexpr std::size_t kFew = 4;
    for (std::size_t k = 1; size >= 1e-5 && k <= kFew && size * kPow10[k] < 1e15; ++k) {
      // m is the integer nearest x = |v| * 10^k. Where m / 10^k reads as v, x lies within
      // x * 2^-52 of m (|v| within half its unit of m / 10^k, and x within half its own
      // unit of |v| * 10^k), so a farther x is passed over without the division; any m
      // that close is the same whichever way a half is rounded.
      // (x is rounded to its integer by 2^52 added and taken away, exact below 2^51.)
      const double x = size * kPow10[k];
      const double dm = (x + 0x1p52) - 0x1p52;
      if (std::fabs(x - dm) > x * 0x1p-51 || dm / kPow10[k] != size) continue;
      return sign + PutDecimals(whole, static_cast<std::uint64_t>(dm) - whole * digits::kTens[k], k, at);
    }
    // More decimals, up to the most of 15 significant digits, from one product: where some
    // k of them reads back, v's digits to the most decimals are m followed by zeros (x lies
    // within x * 2^-52 of that), and m's last digit is no zero, k being the fewest.
    // (The guess of the most from v's size is put right by the products themselves.)
    if (size >= 1e-5) {
      const int exponent10 = (std::ilogb(size) * 1233) >> 12;  // about log10 |v|, below 1
      std::size_t most = size >= 1 ? 15 - digits::Count(whole)
                                   : std::min<std::size_t>(18, static_cast<std::size_t>(14 - exponent10));
      while (most + 1 < std::size(kPow10) && size * kPow10[most + 1] < 1e15) ++most;
      while (most > kFew && size * kPow10[most] >= 1e15) --most;
      const double x = size * kPow10[most];
      const double dm = (x + 0x1p52) - 0x1p52;
      if (most > kFew && std::fabs(x - dm) <= x * 0x1p-51 && dm / kPow10[most] == size) {
        std::uint64_t fraction = static_cast<std::uint64_t>(dm) - whole * digits::kTens[most];
        std::size_t k = most;
        while (fraction % 10 == 0) fraction /= 10, --k;
        return sign + PutDecimals(whole, fraction, k, at);
      }
    }
  }
  // The shortest digits that read back as v, and their decimal exponent; between 1e-5 and
  // 1e15 the same digits in plain form.
  const auto r = std::to_chars(out, out + kRoom, v, std::chars_format::scientific);
  const char* e = std::find(out, r.ptr, 'e');
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exponent);
  if (exponent < -5 || exponent >= 15) return static_cast<std::size_t>(r.ptr - out);
  const std::size_t sign = out[0] == '-' ? 1 : 0;
  return static_cast<std::size_t>(PlainFromScientific(out + sign, e, exponent, out + sign) - out);
}

std::string NumStr(double v) {
  char buf[32];
  return std::string(buf, NumStrTo(v, buf));
}

std::int64_t TruncIndex(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.2e18) return INT64_MAX;
  if (v <= -9.2e18) return INT64_MIN;
  return static_cast<std::int64_t>(std::trunc(v));
}

std::vector<std::string> Split(std::string_view s, std::string_view sep) {
  std::vector<std::string> out;
  if (sep.empty()) { out.emplace_back(s); return out; }
  std::size_t b = 0;
  while (true) {
    std::size_t p = s.find(sep, b);
    if (p == std::string_view::npos) { out.emplace_back(s.substr(b)); break; }
    out.emplace_back(s.substr(b, p - b));
    b = p + sep.size();
  }
  return out;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t b = 0;
  while (true) {
    std::size_t p = s.find(from, b);
    if (p == std::string_view::npos) { out.append(s.substr(b)); break; }
    out.append(s.substr(b, p - b));
    out.append(to);
    b = p + from.size();
  }
  return out;
}

}  // namespace Text
