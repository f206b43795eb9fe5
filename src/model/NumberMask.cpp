#include "model/NumberMask.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "model/Text.h"

namespace NumberMask {
namespace {

// A non-negative value as decimal digits: value = 0.digits x 10^point, no trailing zeros.
// Zero has no digits.
struct Decimal {
  std::string digits;
  int point = 0;
};

Decimal Decompose(double a) {
  Decimal x;
  if (a == 0) return x;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  const char* p = buf;
  const char* end = res.ptr;
  x.digits.push_back(*p++);
  if (p < end && *p == '.') {
    ++p;
    while (p < end && *p != 'e') x.digits.push_back(*p++);
  }
  int exp = 0;
  if (p < end && *p == 'e') {
    ++p;
    bool negExp = false;
    if (p < end && (*p == '+' || *p == '-')) negExp = *p++ == '-';
    std::from_chars(p, end, exp);
    if (negExp) exp = -exp;
  }
  x.point = exp + 1;
  while (!x.digits.empty() && x.digits.back() == '0') x.digits.pop_back();
  return x;
}

// Rounds to frac decimal places, half away from zero (the value is a magnitude).
void Round(Decimal& x, int frac) {
  if (x.digits.empty()) return;
  long keep = static_cast<long>(x.point) + frac;
  if (keep >= static_cast<long>(x.digits.size())) return;
  if (keep < 0) {
    x.digits.clear();
    x.point = 0;
    return;
  }
  bool up = x.digits[keep] >= '5';
  x.digits.resize(keep);
  if (up) {
    long i = keep - 1;
    while (i >= 0 && x.digits[i] == '9') x.digits[i--] = '0';
    if (i < 0) {
      x.digits.insert(x.digits.begin(), '1');
      ++x.point;
    } else {
      ++x.digits[i];
    }
  }
  while (!x.digits.empty() && x.digits.back() == '0') x.digits.pop_back();
  if (x.digits.empty()) x.point = 0;
}

enum class Kind { Zero, Hash, Point, Group, Percent, Minus, Literal };

struct Token {
  Kind kind;
  std::string_view text;  // for literals
};

// Bytes of the UTF-8 character starting at i.
std::size_t CharLen(std::string_view s, std::size_t i) {
  std::size_t n = 1;
  while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
  return n;
}

std::string PlainText(double value, char decimalSep) {
  std::string t = Text::NumStr(value);
  if (decimalSep != '.') std::replace(t.begin(), t.end(), '.', decimalSep);
  return t;
}

}  // namespace

std::string Format(double value, std::string_view mask, char decimalSep, char groupSep) {
  if (!std::isfinite(value)) return "NA";

  std::vector<Token> tokens;
  tokens.reserve(mask.size());
  bool seenPoint = false, grouping = false, hasMinus = false;
  int intPlaces = 0, fracPlaces = 0, percents = 0;
  int firstIntZero = -1;   // index among the integer places of the first "0"
  int lastFracZero = 0;    // 1-based index among the decimal places of the last "0"
  for (std::size_t i = 0; i < mask.size();) {
    char c = mask[i];
    std::size_t n = CharLen(mask, i);
    switch (c) {
      case '0':
      case '#':
        tokens.push_back({c == '0' ? Kind::Zero : Kind::Hash, {}});
        if (seenPoint) {
          ++fracPlaces;
          if (c == '0') lastFracZero = fracPlaces;
        } else {
          if (c == '0' && firstIntZero < 0) firstIntZero = intPlaces;
          ++intPlaces;
        }
        break;
      case '.':
        if (seenPoint) {
          tokens.push_back({Kind::Literal, mask.substr(i, 1)});
        } else {
          seenPoint = true;
          tokens.push_back({Kind::Point, {}});
        }
        break;
      case ',':
        grouping = true;
        tokens.push_back({Kind::Group, {}});
        break;
      case '%':
        ++percents;
        tokens.push_back({Kind::Percent, {}});
        break;
      case '-':
        hasMinus = true;
        tokens.push_back({Kind::Minus, {}});
        break;
      case '\\':
        if (i + 1 < mask.size()) {
          std::size_t m = CharLen(mask, i + 1);
          tokens.push_back({Kind::Literal, mask.substr(i + 1, m)});
          n = 1 + m;
        }
        break;
      default:
        tokens.push_back({Kind::Literal, mask.substr(i, n)});
        break;
    }
    i += n;
  }

  if (intPlaces == 0 && !seenPoint) return PlainText(value, decimalSep);

  Decimal x = Decompose(std::fabs(value));
  if (!x.digits.empty()) x.point += 2 * percents;
  Round(x, fracPlaces);
  const bool negative = value < 0 && !x.digits.empty();

  // Integer digits, padded to the places from the first "0" on, at least one digit.
  std::string intDigits;
  if (x.point > 0) {
    std::size_t take = std::min<std::size_t>(x.point, x.digits.size());
    intDigits.assign(x.digits, 0, take);
    intDigits.append(static_cast<std::size_t>(x.point) - take, '0');
  }
  std::size_t minDigits = firstIntZero < 0 ? 1 : static_cast<std::size_t>(intPlaces - firstIntZero);
  minDigits = std::max<std::size_t>(minDigits, 1);
  if (intDigits.size() < minDigits) intDigits.insert(0, minDigits - intDigits.size(), '0');

  // Decimal digits: the significant ones, at least up to the last "0" place.
  int significant = std::max(0, static_cast<int>(x.digits.size()) - x.point);
  int fracShown = std::max(lastFracZero, std::min(significant, fracPlaces));
  auto fracDigit = [&](int j) {  // j from 1
    long idx = static_cast<long>(x.point) + j - 1;
    return (idx < 0 || idx >= static_cast<long>(x.digits.size())) ? '0' : x.digits[idx];
  };

  std::string out;
  out.reserve(mask.size() + intDigits.size() + intDigits.size() / 3 + 4);
  const long L = static_cast<long>(intDigits.size());
  auto emitInt = [&](long from, long to) {
    for (long i = std::max(from, 0L); i < to; ++i) {
      if (grouping && i > 0 && (L - i) % 3 == 0) out.push_back(groupSep);
      out.push_back(intDigits[i]);
    }
  };

  if (negative && !hasMinus) out.push_back('-');
  bool minusDone = false;
  int intIndex = 0, fracIndex = 0;
  bool pointDone = false;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Kind::Zero:
      case Kind::Hash:
        if (!pointDone) {
          // Digits fill the integer places from the right; the first place takes any surplus.
          long last = L - intPlaces + intIndex + 1;
          long first = intIndex == 0 ? 0 : last - 1;
          emitInt(first, last);
          ++intIndex;
        } else {
          ++fracIndex;
          if (fracIndex <= fracShown) out.push_back(fracDigit(fracIndex));
        }
        break;
      case Kind::Point:
        if (intPlaces == 0) emitInt(0, L);
        pointDone = true;
        if (fracShown > 0) out.push_back(decimalSep);
        break;
      case Kind::Group:
        break;
      case Kind::Percent:
        out.push_back('%');
        break;
      case Kind::Minus:
        if (negative && !minusDone) out.push_back('-');
        minusDone = true;
        break;
      case Kind::Literal:
        out.append(t.text);
        break;
    }
  }
  return out;
}

}  // namespace NumberMask
