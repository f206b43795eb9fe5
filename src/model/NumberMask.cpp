#include "model/NumberMask.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "model/Text.h"

namespace NumberMask {
namespace {

// A non-negative value as decimal digits: value = 0.d[0..n) x 10^point, no trailing zeros
// (but see FromScaled). Zero has no digits. The shortest form of a double has at most 17
// digits, one more after a carry; a whole number from the quick route at most 20. The
// places of d past n hold '0' once the digits are final (Pad), so that the digits can be
// moved as one fixed-size block.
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

void Pad(Decimal& x) { std::memset(x.d + x.n, '0', sizeof x.d - static_cast<std::size_t>(x.n)); }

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

// Powers of ten that fit in 64 bits.
constexpr std::uint64_t kPow10[20] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL,
                                      100000000000000000ULL,
                                      1000000000000000000ULL,
                                      10000000000000000000ULL};

// The decimal digits of r into x, with the point `places` digits from the right, padded.
// Trailing zeros are dropped only when `trim` asks for it: the caller that shows every
// decimal place never looks at how many digits are significant.
void FromScaled(std::uint64_t r, int places, bool trim, Decimal& x) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  std::memset(x.d, '0', sizeof x.d);
  x.n = 0;
  x.point = 0;
  if (r == 0) return;
  if (trim) {
    while (r % 10 == 0) {
      r /= 10;
      --places;
    }
  }
  int n = (std::bit_width(r) * 1233) >> 12;  // digits, or one fewer
  n += n < 20 && r >= kPow10[n];
  char* p = x.d + n;
  while (r >= 100) {
    const std::size_t k = static_cast<std::size_t>(r % 100) * 2;
    r /= 100;
    p -= 2;
    p[0] = kPairs[k];
    p[1] = kPairs[k + 1];
  }
  if (r >= 10) {
    p[-2] = kPairs[r * 2];
    p[-1] = kPairs[r * 2 + 1];
  } else {
    p[-1] = static_cast<char>('0' + r);
  }
  x.n = n;
  x.point = n - places;
}

// The shortest decimal digits of a (positive, finite) rounded half away from zero to
// `places` decimal places after scaling by 10^shift: the same digits Decompose and Round
// give, found with integer arithmetic on the binary value. The shortest form lies within
// half a unit in the last place of the binary value, so the two round alike unless a
// rounding half lies that close; those values, and values outside the range handled here,
// return false and take the decimal route.
bool RoundedFast(double a, int places, int shift, bool trim, Decimal& x) {
  const int f = places + shift;
  if (f > 19 || !(a < 9007199254740992.0)) return false;  // 2^53: every digit of a whole number is its own
  std::uint64_t bits;
  std::memcpy(&bits, &a, sizeof bits);
  const int biased = static_cast<int>(bits >> 52) & 0x7ff;
  if (biased == 0) return false;  // subnormal
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int k = 1075 - biased;  // a = m / 2^k, and 2^-k is the step to the next double up
  if (k > 120) return false;
  using U128 = unsigned __int128;
  const U128 scaled = static_cast<U128>(m) * kPow10[f];
  U128 q = scaled;
  if (k > 0) {
    q = scaled >> k;
    const U128 rest = scaled & ((U128{1} << k) - 1);
    const U128 half = U128{1} << (k - 1);
    const U128 gap = rest >= half ? rest - half : half - rest;
    // The shortest form sits within 10^f / 2 of the scaled value in these units: keep a
    // margin of twice that from the rounding half.
    if (gap <= kPow10[f]) return false;
    if (rest > half) ++q;
  }
  if (q >> 64) return false;
  FromScaled(static_cast<std::uint64_t>(q), places, trim, x);
  return true;
}

enum class Kind { Zero, Hash, Point, Group, Percent, Minus, Literal };

struct Token {
  Kind kind;
  std::size_t at = 0, len = 0;  // a literal's bytes in the mask
};

// What the digit path writes, in order: runs of fixed text (literals and "%" joined), the
// minus sign, runs of integer or decimal places (grouping marks write nothing there), and
// the decimal separator. Made once per mask.
enum class Op : unsigned char { Text, Minus, Int, Point, Frac };

struct Step {
  Op op;
  std::uint32_t at = 0, len = 0;  // Text: bytes in `text`; Int and Frac: places in the run
};

// A mask read once: its tokens and what the number part needs to know.
struct ParsedMask {
  std::string mask;
  std::vector<Token> tokens;
  std::vector<Step> steps;
  std::string text;  // the fixed text of the Text steps, then kTextPad spare bytes
  std::size_t textLen = 0;
  bool seenPoint = false, grouping = false, hasMinus = false;
  int intPlaces = 0, fracPlaces = 0, percents = 0;
  int firstIntZero = -1;  // index among the integer places of the first "0"
  int lastFracZero = 0;   // 1-based index among the decimal places of the last "0"
};

// A number of this magnitude or more is written in exponent form under any mask: its
// digits in full would run off a column and read as a much smaller number.
constexpr double kExponentFrom = 1e15;

std::string PlainText(double value, char decimalSep) {
  std::string t = Text::NumStr(value);
  if (decimalSep != '.') std::replace(t.begin(), t.end(), '.', decimalSep);
  return t;
}

// Joins the tokens into the steps of the digit path: neighbouring literals (and "%") into
// one text, neighbouring places into one run. A grouping mark writes nothing there, so
// places on both sides of it form one run.
constexpr std::size_t kTextPad = 16;

void Compile(ParsedMask& pm) {
  bool pointDone = false, minusSeen = false;
  auto add = [&pm](Op op, std::size_t at, std::size_t len) {
    if (!pm.steps.empty() && pm.steps.back().op == op && op != Op::Point && op != Op::Minus) {
      pm.steps.back().len += static_cast<std::uint32_t>(len);
      return;
    }
    pm.steps.push_back({op, static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(len)});
  };
  for (const Token& t : pm.tokens) {
    switch (t.kind) {
      case Kind::Zero:
      case Kind::Hash:
        add(pointDone ? Op::Frac : Op::Int, 0, 1);
        break;
      case Kind::Point:
        pointDone = true;
        add(Op::Point, 0, 0);
        break;
      case Kind::Group:
        break;
      case Kind::Percent:
        add(Op::Text, pm.text.size(), 1);
        pm.text.push_back('%');
        break;
      case Kind::Minus:
        if (!minusSeen) add(Op::Minus, 0, 0);  // only the first "-" writes anything
        minusSeen = true;
        break;
      case Kind::Literal:
        add(Op::Text, pm.text.size(), t.len);
        pm.text.append(pm.mask, t.at, t.len);
        break;
    }
  }
  // A short text is then copied in one fixed-size move, which may read past its end.
  pm.textLen = pm.text.size();
  pm.text.append(kTextPad, '\0');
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
  Compile(pm);
}

std::uint64_t Load8(const char* p) {
  std::uint64_t u;
  std::memcpy(&u, p, sizeof u);
  return u;
}

// Equal texts, compared eight bytes at a time: masks are short, and a call to the library's
// compare costs more than the compare.
bool SameText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  if (n < 8) {
    for (std::size_t i = 0; i < n; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  for (std::size_t i = 0; i + 8 <= n; i += 8)
    if (Load8(a.data() + i) != Load8(b.data() + i)) return false;
  return Load8(a.data() + n - 8) == Load8(b.data() + n - 8);
}

// The parsed masks of the latest calls: reports and tables alternate between a few masks
// (a value column and a percent column, say), each read once rather than per value.
const ParsedMask& Parsed(std::string_view mask) {
  constexpr std::size_t kSlots = 4;
  thread_local ParsedMask slots[kSlots];
  thread_local bool used[kSlots] = {};
  thread_local std::size_t next = 0, latest = 0;
  if (used[latest] && SameText(slots[latest].mask, mask)) return slots[latest];
  for (std::size_t k = 0; k < kSlots; ++k)
    if (used[k] && SameText(slots[k].mask, mask)) return slots[latest = k];
  const std::size_t k = next;
  next = (next + 1) % kSlots;
  // (A parse that runs out of memory part way leaves the slot holding no mask.)
  used[k] = false;
  Parse(mask, slots[k]);
  used[k] = true;
  latest = k;
  return slots[k];
}

// value under the mask with its number part in exponent form (the plain number text,
// "2.5e+17"): the mask's own text and minus sign stand where they stand, the number where
// its first digit place or decimal point stands.
void AppendExponent(std::string& out, double value, const ParsedMask& pm, char decimalSep) {
  const bool negative = value < 0;
  if (negative && !pm.hasMinus) out += '-';
  bool written = false;
  for (const Step& s : pm.steps) {
    switch (s.op) {
      case Op::Text: out.append(pm.text, s.at, s.len); break;
      case Op::Minus:
        if (negative) out += '-';
        break;
      default:
        if (!written) out += PlainText(std::fabs(value) * std::pow(100.0, pm.percents), decimalSep);
        written = true;
        break;
    }
  }
}

// A mask without a digit place: the empty mask stands for no mask at all (the plain number
// text); any other shows only its own characters.
void AppendMaskAlone(std::string& out, double value, const ParsedMask& pm, char decimalSep, char groupSep) {
  if (pm.mask.empty()) {
    out += PlainText(value, decimalSep);
    return;
  }
  for (const Token& t : pm.tokens) {
    switch (t.kind) {
      case Kind::Point: out.push_back(decimalSep); break;
      case Kind::Group: out.push_back(groupSep); break;
      case Kind::Percent: out.push_back('%'); break;
      case Kind::Literal: out.append(pm.mask, t.at, t.len); break;
      default: break;
    }
  }
}

// The digits of a magnitude below the exponent form's, times 100 for each "%", rounded to
// the mask's decimal places. Only a mask with optional decimal places after its last "0"
// place asks how many decimals are significant; under any other a digit form may keep its
// trailing zeros.
Decimal MaskDigits(double magnitude, const ParsedMask& pm) {
  const bool optionalDecimals = pm.lastFracZero < pm.fracPlaces;
  Decimal x;
  if (magnitude == 0) {
    Pad(x);
  } else if (!RoundedFast(magnitude, pm.fracPlaces, 2 * pm.percents, optionalDecimals, x)) {
    x = Decompose(magnitude);
    if (x.n > 0) x.point += 2 * pm.percents;
    Round(x, pm.fracPlaces);
    Pad(x);
  }
  return x;
}

// Short runs are moved in fixed-size blocks (the compiler writes them as a few plain
// moves), so every buffer they touch has kBlock bytes to spare.
constexpr std::size_t kBlock = 32;

// The number in fixed point: `whole` integer digits, then `shown` decimal digits. A digit
// of x stands at whole - point + its index; every other place is a zero. Made where it
// stands (it points into itself), once per value.
class FixedPoint {
 public:
  FixedPoint(const Decimal& x, const ParsedMask& pm) {
    // Integer digits, padded to the places from the first "0" on. Under "#" places alone a
    // value below 1 has no integer digit (0.5 under "######.000" is ".500").
    const long natural = std::max(x.point, 0);
    const long minDigits = pm.firstIntZero < 0 ? 0 : pm.intPlaces - pm.firstIntZero;
    whole = std::max(natural, minDigits);
    // Decimal digits: the significant ones, at least up to the last "0" place.
    const int significant = std::max(0, x.n - x.point);
    shown = std::max(pm.lastFracZero, std::min(significant, pm.fracPlaces));
    // A number always shows at least one digit: zero under "######" is "0", not nothing.
    if (whole == 0 && shown == 0) whole = 1;
    const long at = whole - x.point;  // where x's digits go; 0 or more
    const std::size_t fixedLen = Length();
    thread_local std::string large;  // keeps its room from call to call
    if (fixedLen + kBlock <= sizeof small_ && static_cast<std::size_t>(at) + sizeof x.d <= sizeof small_) {
      std::memset(small_, '0', sizeof small_);
      std::memcpy(small_ + at, x.d, sizeof x.d);
    } else {
      large.assign(std::max(fixedLen, static_cast<std::size_t>(at) + sizeof x.d) + kBlock, '0');
      digits = large.data();
      std::memcpy(digits + at, x.d, sizeof x.d);
    }
  }
  FixedPoint(const FixedPoint&) = delete;
  FixedPoint& operator=(const FixedPoint&) = delete;
  std::size_t Length() const { return static_cast<std::size_t>(whole + shown); }

  long whole = 0;
  int shown = 0;
  char* digits = small_;

 private:
  char small_[128];
};

// Digits from..to of the integer part, grouped when the mask groups. (Always inlined: a
// call per run of places costs as much as a short run's writing.)
[[gnu::always_inline]] inline char* WriteInt(char* p, const FixedPoint& f, long from, long to, bool grouping, char groupSep) {
  const char* digits = f.digits;
  const long L = f.whole;
  from = std::max(from, 0L);
  if (from >= to) return p;
  const std::size_t count = static_cast<std::size_t>(to - from);
  if (!grouping) {
    if (count <= kBlock) std::memcpy(p, digits + from, kBlock);
    else std::memcpy(p, digits + from, count);
    return p + count;
  }
  if (from == 0 && to == L) {  // the whole part: a group of 1 to 3 digits, then groups of 3
    long i = L % 3 == 0 ? 3 : L % 3;
    std::memcpy(p, digits, 4);
    p += i;
    for (; i < L; i += 3) {
      *p = groupSep;
      std::memcpy(p + 1, digits + i, 3);
      p += 4;
    }
    return p;
  }
  long toMark = (L - from) % 3;  // digits left before the next grouping mark
  for (long i = from; i < to; ++i) {
    if (toMark == 0) {
      if (i > 0) *p++ = groupSep;
      toMark = 3;
    }
    *p++ = digits[i];
    --toMark;
  }
  return p;
}

// Decimal places j0 to j1, counted from 1.
[[gnu::always_inline]] inline char* WriteFrac(char* p, const FixedPoint& f, int j0, int j1) {
  if (j1 < j0) return p;
  const std::size_t count = static_cast<std::size_t>(j1 - j0 + 1);
  const char* from = f.digits + f.whole + j0 - 1;
  if (count <= kBlock) std::memcpy(p, from, kBlock);
  else std::memcpy(p, from, count);
  return p + count;
}

// The mask's steps with the number's digits in its places, written from p on.
char* WriteSteps(char* p, const ParsedMask& pm, const FixedPoint& f, bool negative, char decimalSep,
                 char groupSep) {
  if (negative && !pm.hasMinus) *p++ = '-';
  int intIndex = 0, fracIndex = 0;
  for (const Step& s : pm.steps) {
    switch (s.op) {
      case Op::Text:
        if (s.len <= kTextPad) std::memcpy(p, pm.text.data() + s.at, kTextPad);
        else std::memcpy(p, pm.text.data() + s.at, s.len);
        p += s.len;
        break;
      case Op::Minus:
        if (negative) *p++ = '-';
        break;
      case Op::Int: {
        // Digits fill the integer places from the right; the first place takes any surplus.
        const long last = f.whole - pm.intPlaces + intIndex + static_cast<long>(s.len);
        const long first = intIndex == 0 ? 0 : last - static_cast<long>(s.len);
        p = WriteInt(p, f, first, last, pm.grouping, groupSep);
        intIndex += static_cast<int>(s.len);
        break;
      }
      case Op::Point:
        if (pm.intPlaces == 0) p = WriteInt(p, f, 0, f.whole, pm.grouping, groupSep);
        if (f.shown > 0) *p++ = decimalSep;
        break;
      case Op::Frac:
        p = WriteFrac(p, f, fracIndex + 1, std::min(fracIndex + static_cast<int>(s.len), f.shown));
        fracIndex += static_cast<int>(s.len);
        break;
    }
  }
  return p;
}

}  // namespace

void Append(std::string& out, double value, std::string_view mask, char decimalSep, char groupSep) {
  if (!std::isfinite(value)) {
    out += "NA";
    return;
  }
  const ParsedMask& pm = Parsed(mask);
  if (pm.intPlaces == 0 && pm.fracPlaces == 0) return AppendMaskAlone(out, value, pm, decimalSep, groupSep);
  const double magnitude = std::fabs(value);
  if (magnitude >= (pm.percents == 0 ? kExponentFrom : kExponentFrom / std::pow(100.0, pm.percents)))
    return AppendExponent(out, value, pm, decimalSep);
  const Decimal x = MaskDigits(magnitude, pm);
  const FixedPoint f(x, pm);

  // The text is put together in a local buffer when it is short, as it nearly always is,
  // else in `out` itself; either way with room for the longest text this can write.
  const std::size_t room = 3 + pm.textLen + f.Length() + static_cast<std::size_t>(f.whole / 3) + kBlock;
  char local[192];
  const std::size_t start = out.size();
  char* begin = local;
  if (room > sizeof local) {
    out.resize(start + room);
    begin = out.data() + start;
  }
  char* p = WriteSteps(begin, pm, f, value < 0 && x.n > 0, decimalSep, groupSep);
  if (begin == local) out.append(local, static_cast<std::size_t>(p - local));
  else out.resize(start + static_cast<std::size_t>(p - begin));
}

std::string Format(double value, std::string_view mask, char decimalSep, char groupSep) {
  std::string out;
  Append(out, value, mask, decimalSep, groupSep);
  return out;
}

}  // namespace NumberMask
