#include "model/NumberMask.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "model/Text.h"

namespace NumberMask {
namespace {

// A non-negative value as decimal digits: value = 0.d[0..n) x 10^point, no trailing zeros.
// Zero has no digits. The shortest form of a double has at most 17 digits, one more after
// a carry.
struct Decimal {
  char d[24];
  int n = 0;
  int point = 0;
};

Decimal Decompose(double a) {
  Decimal x;
  if (a == 0) return x;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  const char* p = buf;
  const char* end = res.ptr;
  x.d[x.n++] = *p++;
  if (p < end && *p == '.') {
    ++p;
    while (p < end && *p != 'e' && x.n < 20) x.d[x.n++] = *p++;
    while (p < end && *p != 'e') ++p;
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
  while (x.n > 0 && x.d[x.n - 1] == '0') --x.n;
  return x;
}

// Rounds to frac decimal places, half away from zero (the value is a magnitude).
void Round(Decimal& x, int frac) {
  if (x.n == 0) return;
  long keep = static_cast<long>(x.point) + frac;
  if (keep >= x.n) return;
  if (keep < 0) {
    x.n = 0;
    x.point = 0;
    return;
  }
  bool up = x.d[keep] >= '5';
  x.n = static_cast<int>(keep);
  if (up) {
    int i = x.n - 1;
    while (i >= 0 && x.d[i] == '9') x.d[i--] = '0';
    if (i < 0) {
      std::memmove(x.d + 1, x.d, static_cast<std::size_t>(x.n));
      x.d[0] = '1';
      ++x.n;
      ++x.point;
    } else {
      ++x.d[i];
    }
  }
  while (x.n > 0 && x.d[x.n - 1] == '0') --x.n;
  if (x.n == 0) x.point = 0;
}

enum class Kind { Zero, Hash, Point, Group, Percent, Minus, Literal };

struct Token {
  Kind kind;
  std::size_t at = 0, len = 0;  // a literal's bytes in the mask
};

// A mask read once: its tokens and what the number part needs to know.
struct ParsedMask {
  std::string mask;
  std::vector<Token> tokens;
  bool seenPoint = false, grouping = false, hasMinus = false;
  int intPlaces = 0, fracPlaces = 0, percents = 0;
  int firstIntZero = -1;  // index among the integer places of the first "0"
  int lastFracZero = 0;   // 1-based index among the decimal places of the last "0"
};


std::string PlainText(double value, char decimalSep) {
  std::string t = Text::NumStr(value);
  if (decimalSep != '.') std::replace(t.begin(), t.end(), '.', decimalSep);
  return t;
}

void Parse(std::string_view mask, ParsedMask& pm) {
  pm = ParsedMask();
  pm.mask.assign(mask);
  auto& tokens = pm.tokens;
  tokens.reserve(mask.size());
  bool& seenPoint = pm.seenPoint;
  int& intPlaces = pm.intPlaces;
  int& fracPlaces = pm.fracPlaces;
  for (std::size_t i = 0; i < mask.size();) {
    char c = mask[i];
    std::size_t n = Text::CharBytes(mask, i);
    switch (c) {
      case '0':
      case '#':
        tokens.push_back({c == '0' ? Kind::Zero : Kind::Hash});
        if (seenPoint) {
          ++fracPlaces;
          if (c == '0') pm.lastFracZero = fracPlaces;
        } else {
          if (c == '0' && pm.firstIntZero < 0) pm.firstIntZero = intPlaces;
          ++intPlaces;
        }
        break;
      case '.':
        if (seenPoint) {
          tokens.push_back({Kind::Literal, i, 1});
        } else {
          seenPoint = true;
          tokens.push_back({Kind::Point});
        }
        break;
      case ',':
        pm.grouping = true;
        tokens.push_back({Kind::Group});
        break;
      case '%':
        ++pm.percents;
        tokens.push_back({Kind::Percent});
        break;
      case '-':
        pm.hasMinus = true;
        tokens.push_back({Kind::Minus});
        break;
      case '\\':
        if (i + 1 < mask.size()) {
          std::size_t m = Text::CharBytes(mask, i + 1);
          tokens.push_back({Kind::Literal, i + 1, m});
          n = 1 + m;
        }
        break;
      default:
        tokens.push_back({Kind::Literal, i, n});
        break;
    }
    i += n;
  }
}

// The parsed masks of the latest calls: reports and tables alternate between a few masks
// (a value column and a percent column, say), each read once rather than per value.
const ParsedMask& Parsed(std::string_view mask) {
  constexpr std::size_t kSlots = 4;
  thread_local ParsedMask slots[kSlots];
  thread_local bool used[kSlots] = {};
  thread_local std::size_t next = 0;
  for (std::size_t k = 0; k < kSlots; ++k)
    if (used[k] && slots[k].mask == mask) return slots[k];
  const std::size_t k = next;
  next = (next + 1) % kSlots;
  Parse(mask, slots[k]);
  used[k] = true;
  return slots[k];
}

}  // namespace

void Append(std::string& out, double value, std::string_view mask, char decimalSep, char groupSep) {
  if (!std::isfinite(value)) {
    out += "NA";
    return;
  }

  const ParsedMask& pm = Parsed(mask);
  const auto& tokens = pm.tokens;
  const bool grouping = pm.grouping, hasMinus = pm.hasMinus;
  const int intPlaces = pm.intPlaces, fracPlaces = pm.fracPlaces, percents = pm.percents;
  const int firstIntZero = pm.firstIntZero, lastFracZero = pm.lastFracZero;

  if (intPlaces == 0 && fracPlaces == 0) {
    // No digit position: the empty mask means no mask at all (the plain number text); any
    // other mask shows only its own characters.
    if (mask.empty()) {
      out += PlainText(value, decimalSep);
      return;
    }
    for (const Token& t : tokens) {
      switch (t.kind) {
        case Kind::Point: out.push_back(decimalSep); break;
        case Kind::Group: out.push_back(groupSep); break;
        case Kind::Percent: out.push_back('%'); break;
        case Kind::Literal: out.append(pm.mask, t.at, t.len); break;
        default: break;
      }
    }
    return;
  }

  Decimal x = Decompose(std::fabs(value));
  if (x.n > 0) x.point += 2 * percents;
  Round(x, fracPlaces);
  const bool negative = value < 0 && x.n > 0;

  // Integer digits, padded to the places from the first "0" on. Under "#" places alone a
  // value below 1 has no integer digit (0.5 under "######.000" is ".500"). The scratch
  // text keeps its room from call to call.
  thread_local std::string intDigits;
  intDigits.clear();
  if (x.point > 0) {
    std::size_t take = std::min<std::size_t>(x.point, x.n);
    intDigits.append(x.d, take);
    intDigits.append(static_cast<std::size_t>(x.point) - take, '0');
  }
  std::size_t minDigits = firstIntZero < 0 ? 0 : static_cast<std::size_t>(intPlaces - firstIntZero);
  if (intDigits.size() < minDigits) intDigits.insert(0, minDigits - intDigits.size(), '0');

  // Decimal digits: the significant ones, at least up to the last "0" place.
  int significant = std::max(0, x.n - x.point);
  int fracShown = std::max(lastFracZero, std::min(significant, fracPlaces));
  // A number always shows at least one digit: zero under "######" is "0", not nothing.
  if (intDigits.empty() && fracShown == 0) intDigits = "0";
  auto fracDigit = [&](int j) {  // j from 1
    long idx = static_cast<long>(x.point) + j - 1;
    return (idx < 0 || idx >= x.n) ? '0' : x.d[idx];
  };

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
        out.append(pm.mask, t.at, t.len);
        break;
    }
  }
}

std::string Format(double value, std::string_view mask, char decimalSep, char groupSep) {
  std::string out;
  Append(out, value, mask, decimalSep, groupSep);
  return out;
}

}  // namespace NumberMask
