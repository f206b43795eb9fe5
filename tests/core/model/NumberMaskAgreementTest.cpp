// The mask formatter against the earlier, plainer formatter it replaced: the faster one
// must write the same bytes for every value and mask. The earlier formatter is kept here
// word for word (only its namespace renamed) as the reference; it rounds the shortest
// decimal digits of the value, the digits a reader sees, half away from zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "model/NumberMask.h"
#include "model/Text.h"

namespace EarlierMaskFormatter {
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

}  // namespace EarlierMaskFormatter

namespace {

// A value with exactly the decimal digits of `text`: its shortest form is that text.
double FromText(const std::string& text) {
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// Values where a mask formatter goes wrong: halves and near-halves at every place, values
// that round up across a power of ten, whole numbers up to and past 2^53, tiny and huge
// values, signed zeros, and random doubles of every magnitude.
std::vector<double> AgreementValues() {
  std::vector<double> v;
  std::mt19937_64 rng(20261217);
  const double inf = std::numeric_limits<double>::infinity();
  const double specials[] = {0.0, -0.0, 0.5, -0.5, 0.125, 2.675, 1.005, 0.145, 9.995, 99.995, 0.0005, 0.95,
                             9.5, 999.5, 9999.96, 1e-7, 1.5e-7, 5e-8, 1e15, 1e16, 1e17, 1e19, 1e20, 1e21, 1e22,
                             123456789012.4, 9007199254740991.0, 9007199254740992.0, 9007199254740994.0,
                             4503599627370496.5, 4503599627370497.0, 18446744073709551616.0, 1e300, 1e-300,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::lowest(),
                             inf, -inf, std::numeric_limits<double>::quiet_NaN()};
  for (double s : specials) v.push_back(s);
  // Whole numbers, small and large.
  for (int k = 0; k <= 3000; ++k) v.push_back(k);
  std::uniform_int_distribution<std::int64_t> wide(-(std::int64_t{1} << 62), std::int64_t{1} << 62);
  for (int k = 0; k < 4000; ++k) {
    const std::int64_t w = wide(rng);
    v.push_back(static_cast<double>(w >> (k % 62)));
  }
  // Halves and near-halves: d.ddd5 at 0 to 14 places, and the doubles on either side.
  std::uniform_int_distribution<std::int64_t> whole(0, 99999999);
  for (int places = 0; places <= 14; ++places) {
    for (int k = 0; k < 1000; ++k) {
      std::string frac;
      for (int j = 0; j < places; ++j) frac.push_back(static_cast<char>('0' + rng() % 10));
      const std::int64_t ip = whole(rng) >> (rng() % 27);
      const double x = FromText(std::to_string(ip) + "." + frac + "5");
      for (double y : {x, std::nextafter(x, inf), std::nextafter(x, -inf)}) v.push_back(k % 2 ? -y : y);
    }
  }
  // Nines that round up across a power of ten: 9.995, 99.9995, 0.0995 and their neighbours.
  for (int intNines = 0; intNines <= 12; ++intNines) {
    for (int fracNines = 0; fracNines <= 12; ++fracNines) {
      for (int lead = 0; lead <= 3; ++lead) {
        std::string t = intNines == 0 ? "0" : std::string(intNines, '9');
        t += "." + std::string(intNines == 0 ? lead : 0, '0') + std::string(fracNines, '9') + "5";
        const double x = FromText(t);
        for (double y : {x, std::nextafter(x, inf), std::nextafter(x, -inf), FromText(t.substr(0, t.size() - 1))})
          v.push_back(y);
      }
    }
  }
  // Short decimals at random scales, as data files hold them.
  std::uniform_int_distribution<int> scale(-12, 16);
  for (int k = 0; k < 15000; ++k) {
    const std::string digits = std::to_string(whole(rng) >> (rng() % 24));
    const double x = FromText(digits + "e" + std::to_string(scale(rng)));
    v.push_back(k % 3 ? x : -x);
  }
  // Random doubles of every magnitude: random bit patterns, and random mantissas scaled.
  for (int k = 0; k < 12000; ++k) {
    std::uint64_t bits = rng();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    v.push_back(x);
  }
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_int_distribution<int> magnitude(-30, 30);
  for (int k = 0; k < 25000; ++k) v.push_back(unit(rng) * std::pow(10.0, magnitude(rng)));
  return v;
}

struct Seps {
  char dec, grp;
};

}  // namespace

// Every mask shape, in each separator setting, over values picked to hit the rounding,
// carry, sign and range edges: the same bytes as the earlier formatter, for every value
// shown below 1e15 (from there on the number is written in exponent form, which the earlier
// formatter did not do: NumberMaskTest pins it).
TEST(NumberMaskAgreement, SameTextAsEarlierFormatterForEveryMaskAndValue) {
  const char* masks[] = {
      "0", "0.00", "0.000", "0.0000", "-######", "-######.#######", "-###,###,##0.00", "###,##0", "-0", "-0.0",
      "-0.00000", "-0.00000000", "-############", "-############.0000", "-############.00000000", "\\$###,##0",
      "\\$###,##0.00", "$###,##0.00", "-###,###.0", "-###,###,###", "#,###,###,###", "######.000", "#,##0.000",
      "#,###.000", "###,###,###.0##", "-0000000000.##########", "0%", "0.0%", "###.00%", "-0.00%", "%0.0",
      "0.00\\%", "0%%", "#", "##", ".00", ".##", "-######.#", "-###,###-0.00", "0 kg", "\\#0", "(#,##0)",
      "0.0.0", "#0#0.0#0#", "0-0", "0,0", "\xE2\x82\xAC #,##0.00", "0\\", "0.0000000000000000",
      "0.00000000000000000000", "-#.###################", "%%%%%%%%%%0.0", " ", "", "n/a", ",.,"};
  const Seps seps[] = {{'.', ','}, {',', '.'}, {'.', '\''}};
  const std::vector<double> values = AgreementValues();
  long mismatches = 0;
  std::string got, want;
  for (std::size_t m = 0; m < std::size(masks); ++m) {
    const double shownFactor = std::pow(100.0, static_cast<double>(std::string_view(masks[m]).find('%') ==
                                                                           std::string_view::npos
                                                                       ? 0
                                                                       : std::count(masks[m], masks[m] + std::strlen(masks[m]), '%')));
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (std::fabs(values[i]) * shownFactor >= 1e15) continue;
      const Seps s = seps[(i + m) % std::size(seps)];
      // Appended after text already in the buffer, which must stay as it was.
      got.assign(i % 2 ? "x" : "");
      NumberMask::Append(got, values[i], masks[m], s.dec, s.grp);
      want.assign(i % 2 ? "x" : "");
      EarlierMaskFormatter::Append(want, values[i], masks[m], s.dec, s.grp);
      if (got != want && ++mismatches <= 20) {
        char shortest[64];
        *std::to_chars(shortest, shortest + 63, values[i]).ptr = '\0';
        ADD_FAILURE() << "mask '" << masks[m] << "' value " << shortest << " sep '" << s.dec << "': got '" << got
                      << "', earlier formatter '" << want << "'";
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// The masks a frequency table and the reports use most, over a million random values each:
// these take the quick route, and must not part from the digit-by-digit one anywhere.
TEST(NumberMaskAgreement, SameTextOnTheCommonMasksOverManyValues) {
  const char* masks[] = {"0.00", "-######.#######", "-###,###,##0.00", "0.0000"};
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_int_distribution<int> magnitude(-9, 12);
  long mismatches = 0;
  std::string got, want;
  for (const char* mask : masks) {
    for (int k = 0; k < 300000; ++k) {
      const double x = (k % 2 ? -1 : 1) * unit(rng) * std::pow(10.0, magnitude(rng));
      got.clear();
      want.clear();
      NumberMask::Append(got, x, mask);
      EarlierMaskFormatter::Append(want, x, mask, '.', ',');
      if (got != want && ++mismatches <= 20)
        ADD_FAILURE() << "mask '" << mask << "' value " << x << ": got '" << got << "', earlier '" << want << "'";
    }
  }
  EXPECT_EQ(mismatches, 0);
}
