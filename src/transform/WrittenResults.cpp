#include "transform/WrittenResults.h"

#include <algorithm>
#include <charconv>
#include <bit>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "stats/CentredSums.h"

namespace Transform {
namespace {

// An unsigned whole number of up to 2,560 bits, enough for a decimal of 17 digits of any
// double's exponent against a double's bits: the few operations an exact comparison needs.
// An operation whose result would not fit sets the overflow flag instead.
class WideNumber {
 public:
  explicit WideNumber(std::uint64_t v) {
    for (; v; v >>= 32) limbs_[size_++] = static_cast<std::uint32_t>(v);
  }
  bool Overflow() const { return overflow_; }

  void Times(std::uint32_t m) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t p = static_cast<std::uint64_t>(limbs_[i]) * m + carry;
      limbs_[i] = static_cast<std::uint32_t>(p);
      carry = p >> 32;
    }
    if (carry) Push(static_cast<std::uint32_t>(carry));
  }
  // Times 5^n.
  void TimesPowerOfFive(int n) {
    constexpr std::uint32_t kFive13 = 1220703125;  // 5^13, the largest power below 2^32
    for (; n >= 13; n -= 13) Times(kFive13);
    std::uint32_t rest = 1;
    for (; n > 0; --n) rest *= 5;
    Times(rest);
  }
  // Times 2^bits.
  void Shift(int bits) {
    if (size_ == 0 || bits <= 0) return;
    const int whole = bits / 32, part = bits % 32;
    if (size_ + whole + 1 > kLimbs) {
      overflow_ = true;
      return;
    }
    if (part) {
      std::uint32_t carry = 0;
      for (int i = 0; i < size_; ++i) {
        const std::uint32_t next = limbs_[i] >> (32 - part);
        limbs_[i] = (limbs_[i] << part) | carry;
        carry = next;
      }
      if (carry) limbs_[size_++] = carry;
    }
    if (whole) {
      std::copy_backward(limbs_, limbs_ + size_, limbs_ + size_ + whole);
      std::fill(limbs_, limbs_ + whole, 0u);
      size_ += whole;
    }
  }
  void Add(const WideNumber& b) {
    std::uint64_t carry = 0;
    const int n = std::max(size_, b.size_);
    for (int i = 0; i < n; ++i) {
      const std::uint64_t s = static_cast<std::uint64_t>(i < size_ ? limbs_[i] : 0) + (i < b.size_ ? b.limbs_[i] : 0) + carry;
      if (i < size_) limbs_[i] = static_cast<std::uint32_t>(s);
      else Push(static_cast<std::uint32_t>(s));
      carry = s >> 32;
    }
    if (carry) Push(static_cast<std::uint32_t>(carry));
    overflow_ = overflow_ || b.overflow_;
  }
  // Less b, which is no larger.
  void Subtract(const WideNumber& b) {
    std::int64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
      std::int64_t d = static_cast<std::int64_t>(limbs_[i]) - (i < b.size_ ? b.limbs_[i] : 0) - borrow;
      borrow = d < 0;
      if (borrow) d += std::int64_t{1} << 32;
      limbs_[i] = static_cast<std::uint32_t>(d);
    }
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
    overflow_ = overflow_ || b.overflow_;
  }
  // -1, 0 or 1 as a is below, equal to or above b.
  friend int Compare(const WideNumber& a, const WideNumber& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i)
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
  }

 private:
  static constexpr int kLimbs = 80;
  void Push(std::uint32_t limb) {
    if (size_ == kLimbs) overflow_ = true;
    else limbs_[size_++] = limb;
  }
  std::uint32_t limbs_[kLimbs];  // those below size_ hold the number, lowest first
  int size_ = 0;
  bool overflow_ = false;
};

// The same operations on a whole number of up to 127 bits, which most comparisons need
// (results from 1e-20 to 0.001, decimals of up to 12 digits): in registers, without the
// wide number's loops.
class NarrowNumber {
 public:
  using Bits = unsigned __int128;
  explicit NarrowNumber(std::uint64_t v) : v_(v) {}
  bool Overflow() const { return overflow_; }
  void TimesPowerOfFive(int n) {
    for (; n > 0 && !overflow_; --n) overflow_ = __builtin_mul_overflow(v_, Bits{5}, &v_) || (v_ >> 127);
  }
  void Shift(int bits) {
    if (v_ == 0 || bits <= 0) return;
    if (bits >= 127 || (v_ >> (127 - bits)) != 0) overflow_ = true;
    else v_ <<= bits;
  }
  void Add(const NarrowNumber& b) {
    v_ += b.v_;
    overflow_ = overflow_ || b.overflow_ || (v_ >> 127);
  }
  void Subtract(const NarrowNumber& b) {
    v_ -= b.v_;
    overflow_ = overflow_ || b.overflow_;
  }
  friend int Compare(const NarrowNumber& a, const NarrowNumber& b) { return a.v_ < b.v_ ? -1 : a.v_ > b.v_ ? 1 : 0; }

 private:
  Bits v_;
  bool overflow_ = false;
};

// A finite double that is at least 0 as a whole number of 2^exponent: its 53 bits (or
// fewer, below the normal range) and the exponent of its last place.
std::uint64_t BitsOf(double v, int& exponent) {
  int e = 0;
  const double m = std::frexp(v, &e);  // v = m 2^e, 0.5 <= m < 1
  exponent = e - 53;
  return static_cast<std::uint64_t>(std::ldexp(m, 53));
}

// Whether the decimal digits x 10^exponent lies within tolerance of magnitude, in whole
// numbers of the type Number; none where they would not hold the numbers.
// |v| = A 2^L and tolerance = T 2^L for the lower of their last places L, and the decimal
// D 10^exponent: |v| - tolerance <= D 10^exponent <= |v| + tolerance is compared with every
// side times 10^-exponent 2^-L (or the other powers where exponent is not negative) as
// whole numbers.
template <class Number>
std::optional<bool> ComparedIn(std::uint64_t digits, int exponent, double magnitude, double tolerance) {
  int ev = 0, et = 0;
  const std::uint64_t bitsV = BitsOf(magnitude, ev), bitsT = tolerance > 0 ? BitsOf(tolerance, et) : 0;
  if (bitsT == 0) et = ev;
  const int low = std::min(ev, et);
  Number upper(bitsV), lower(bitsV), t(bitsT), decimal(digits);
  upper.Shift(ev - low);
  lower.Shift(ev - low);
  t.Shift(et - low);
  upper.Add(t);
  const bool unbounded = Compare(lower, t) <= 0;  // |v| - tolerance <= 0: no lower bound
  if (!unbounded) lower.Subtract(t);
  // The bounds' scale 2^L against the decimal's 10^exponent = 5^exponent 2^exponent.
  int twoBounds = low, twoDecimal = 0;
  if (exponent < 0) {
    upper.TimesPowerOfFive(-exponent);
    if (!unbounded) lower.TimesPowerOfFive(-exponent);
    twoBounds -= exponent;
  } else {
    decimal.TimesPowerOfFive(exponent);
    twoDecimal = exponent;
  }
  const int common = std::min(twoBounds, twoDecimal);
  upper.Shift(twoBounds - common);
  if (!unbounded) lower.Shift(twoBounds - common);
  decimal.Shift(twoDecimal - common);
  if (upper.Overflow() || lower.Overflow() || decimal.Overflow() || t.Overflow()) return std::nullopt;
  return Compare(decimal, upper) <= 0 && (unbounded || Compare(lower, decimal) <= 0);
}

// A unit in the last place of |v|.
double Ulp(double v) {
  const double a = std::fabs(v);
  return std::nextafter(a, INFINITY) - a;
}

// The double of the shortest decimal of at most 12 significant digits that lies within
// tolerance of v, or v itself where none does: a result below 0.001 is written as the
// decimal its operation's rounding cannot tell from it (0.0003 / 3 as .0001, not
// .00009999999999999999), never as 0. It is the decimal itself that is judged, not its
// double: 0.0003 lies 2.8e-20 from the sum of the doubles of 0.0001 and 0.0002, within that
// sum's rounding of 4.7e-20, while its double lies 5.4e-20 from it. Decimals of 13 digits
// and more are passed over: one of them lies within a few units in the last place of a
// double by chance alone, far more often than once in a thousand, and would stand for a
// result near no short decimal.
double ShortestWithin(double v, double tolerance) {
  if (!(tolerance > 0) || !std::isfinite(tolerance) || v == 0 || !std::isfinite(v)) return v;
  // Whether the decimal of `digits` significant digits nearest v lies within the tolerance,
  // and its double.
  auto within = [&](int digits, double& d) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
    d = v;
    std::from_chars(buf, r.ptr, d);
    if (d == 0) return false;
    // A decimal lies within half a unit in the last place of its double (at most eps |d|,
    // or half the least double): one whose double lies beyond the tolerance by more than
    // that, and the rounding of d - v, is no nearer.
    constexpr double eps = std::numeric_limits<double>::epsilon();
    const double apart = std::fabs(d - v);  // exact where d and v lie within a factor of 2
    if (apart > 2 * tolerance + 2 * eps * std::fabs(d) + std::numeric_limits<double>::denorm_min()) return false;
    // One whose double lies that much within it is within it.
    if (apart + Ulp(d) / 2 <= tolerance * (1 - 4 * eps)) return true;
    // The digits as a whole number and the power of ten of the last: "3.0e-04" is 30 x 10^-5.
    std::uint64_t whole = 0;
    const char* c = buf;
    for (; c < r.ptr && *c != 'e'; ++c)
      if (*c >= '0' && *c <= '9') whole = whole * 10 + static_cast<std::uint64_t>(*c - '0');
    const char* e = c + 1;  // past the 'e', which to_chars writes with a sign
    if (e < r.ptr && *e == '+') ++e;
    int exponent = 0;
    std::from_chars(e, r.ptr, exponent);
    exponent -= digits - 1;
    return DecimalWithin(whole, exponent, v, tolerance);
  };
  // Every decimal of fewer digits near v is one of 12 digits too, on the same steps (1.5e-4
  // is 1.50000000000e-4), so where the nearest of 12 lies beyond the tolerance, none lies
  // within it: most results are near no short decimal, and are settled by that one.
  double d = v;
  if (!within(12, d)) return v;
  for (int digits = 1; digits < 12; ++digits)
    if (double shorter = v; within(digits, shorter)) return shorter;
  return d;
}

// The rounding a result of a op b carries, which its text may take away: for a sum or a
// difference half a unit in the last place of each operand and of the result (1.0001 - 1 is
// exact on the doubles, and 1.0001's own rounding is all it carries; 0.0003 + 0.0001 is
// rounded once more); for a product or a quotient the halves of both operands' and the
// operation's own, two units in the last place of the result; for a power that of the base
// times the exponent, and the operation's.
double Carried(char op, double a, double b, double v) {
  switch (op) {
    case '+':
    case '-': return (Ulp(a) + Ulp(b) + Ulp(v)) / 2;
    case '*':
    case '/': return 2 * Ulp(v);
    case '^': return (2 + std::fabs(b) / 2) * Ulp(v);
    default: return 0;
  }
}

// The decimal a finite value stands for where its shortest text has at most 15 significant
// digits: digits x 10^last, digits signed and without trailing zeros (0 as 0 x 10^0).
struct FifteenDigits {
  std::int64_t digits;
  int last;
};
std::optional<FifteenDigits> FifteenDigitsOf(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  if (v == 0) return FifteenDigits{0, 0};
  const stats::ShortestDigits text = stats::ShortestDigitsOf(v);
  if (text.count > 15) return std::nullopt;
  return FifteenDigits{v < 0 ? -text.digits : text.digits, text.exponent - (text.count - 1)};
}

// Whether the doubles' sum or difference v of a and b is written as its exact decimal would
// be, so that the decimal need not be worked out: a whole number below 2^53 is exact; from
// 0.001 on, v written at seven decimals (its own digits, or its shortest text's where they
// run past 2^40 units) rounds as the decimal does where the tie nearest |v| 10^7, measured
// exactly by the product's error, lies beyond the reach of both roundings.
bool SumSettled(double a, double b, double v) {
  if (stats::WholeNumber(a) && stats::WholeNumber(b) && std::fabs(v) < 0x1p53) return true;
  const double magnitude = std::fabs(v), m = magnitude * 1e7;
  if (SmallResult(v) || !(m < 0x1p53)) return false;
  const double rest = (m - std::nearbyint(m)) + std::fma(magnitude, 1e7, -m);
  return SumRoundsAsItsDecimal(a, b, v, std::fabs(std::fabs(rest) - 0.5));
}

// The double nearest the decimal digits x 10^place (|digits| below 10^15): below 2^53 the
// digits are a double, and times or over a power of ten that a double holds (10^22 at
// most) it is rounded once. Any other place goes through the decimal's text.
double DoubleOfDecimal(std::int64_t digits, int place) {
  const auto d = static_cast<double>(digits);
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (place >= 0 && place <= 22) return d * kPowers[place];
  if (place < 0 && place >= -22) return d / kPowers[-place];
  char buf[48];
  auto r = std::to_chars(buf, buf + 30, digits);
  *r.ptr++ = 'e';
  r = std::to_chars(r.ptr, buf + sizeof buf, place);
  double v = 0;
  std::from_chars(buf, r.ptr, v);
  return v;
}

using Unsigned = unsigned __int128;
constexpr std::int64_t kFifteenDigits = 1'000'000'000'000'000;

// The double of the decimal (negative ? -1 : 1) x digits x 10^place once its trailing zeros
// are taken off, where it has at most 15 significant digits; nothing otherwise.
std::optional<double> FifteenDigitDecimal(bool negative, Unsigned digits, int place) {
  if (digits == 0) return 0.0;
  // In 64 bits where the digits fit them: a division of 128 bits is a call, and slow.
  for (; (digits >> 64) != 0 && digits % 10 == 0; digits /= 10) ++place;
  if ((digits >> 64) == 0) {
    auto d = static_cast<std::uint64_t>(digits);
    for (; d % 10 == 0; d /= 10) ++place;
    digits = d;
  }
  if (digits >= static_cast<Unsigned>(kFifteenDigits)) return std::nullopt;
  const auto d = static_cast<std::int64_t>(digits);
  return DoubleOfDecimal(negative ? -d : d, place);
}

Unsigned Gcd(Unsigned a, Unsigned b) {
  // In 64 bits once the smaller fits them (a mean's count, a divisor of 15 digits): one
  // division of 128 bits, then none.
  if (a < b) std::swap(a, b);
  if (b != 0 && (b >> 64) == 0) {
    if ((a >> 64) != 0) a %= b;
    return std::gcd(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b));
  }
  while (b != 0) {
    const Unsigned r = a % b;
    a = b;
    b = r;
  }
  return a;
}

// The decimal (negative ? -1 : 1) x num / den x 10^place (den > 0) where the quotient ends,
// within 15 significant digits: den, with the factors it shares with num taken away, holds
// no prime but 2 and 5 (2^i 5^j), and num / den is then num 2^(k-i) 5^(k-j) / 10^k for k
// the greater of i and j. Nothing where the quotient never ends or has more digits.
std::optional<double> FifteenDigitQuotient(bool negative, Unsigned num, Unsigned den, int place) {
  if (num == 0) return 0.0;
  const Unsigned g = Gcd(num, den);
  num /= g;
  den /= g;
  int twos = 0, fives = 0;
  for (; (den >> 64) != 0 && den % 2 == 0; den /= 2) ++twos;
  for (; (den >> 64) != 0 && den % 5 == 0; den /= 5) ++fives;
  if ((den >> 64) != 0) return std::nullopt;
  // The rest in 64 bits: a division of 128 bits is a call, and slow.
  auto rest = static_cast<std::uint64_t>(den);
  const int low = std::countr_zero(rest);
  twos += low;
  rest >>= low;
  for (; rest % 5 == 0; rest /= 5) ++fives;
  if (rest != 1) return std::nullopt;
  // num no longer shares a 2 with a den that had one, nor a 5: the product's digits have no
  // trailing zero but num's own, so it passes 10^15 times its trailing zeros' power at most.
  const int k = std::max(twos, fives);
  const Unsigned limit = static_cast<Unsigned>(kFifteenDigits) * static_cast<Unsigned>(kFifteenDigits);
  for (int m = 0; m < k - twos; ++m, num *= 2)
    if (num >= limit) return std::nullopt;
  for (int m = 0; m < k - fives; ++m, num *= 5)
    if (num >= limit) return std::nullopt;
  return FifteenDigitDecimal(negative, num, place - k);
}

// |digits| as an unsigned number.
Unsigned Magnitude(std::int64_t digits) {
  return digits < 0 ? Unsigned{0} - static_cast<Unsigned>(static_cast<__int128>(digits)) : static_cast<Unsigned>(digits);
}

// The decimal base^e for a whole exponent e, where it has at most 15 significant digits.
std::optional<double> FifteenDigitPower(const FifteenDigits& base, std::int64_t e) {
  if (e == 0) return 1.0;
  if (e > 1000 || e < -1000) return std::nullopt;  // no short decimal but of a power of ten
  const bool negative = base.digits < 0 && e % 2 != 0;
  const Unsigned b = Magnitude(base.digits);
  if (b == 0) return e > 0 ? std::optional<double>(0.0) : std::nullopt;
  // A power of ten keeps its one digit at any exponent the double range has room for.
  const std::int64_t place = static_cast<std::int64_t>(base.last) * e;
  if (place < -400 || place > 400) return std::nullopt;
  const std::int64_t n = e < 0 ? -e : e;
  // Of a base of two digits or more, a 50th power has more than 15 (2^50 > 10^15); its
  // inverse ends only for a base 2^i 5^j, whose inverse's digits 5^i or 2^j run past 15 by
  // the 49th power of 5. Below 2^110 the powers stay within 128 bits.
  if (b != 1 && n > 50) return std::nullopt;
  Unsigned p = 1;
  const Unsigned limit = Unsigned{1} << 110;
  for (std::int64_t m = 0; m < n && b != 1; ++m)
    if ((p *= b) >= limit) return std::nullopt;
  if (e > 0) return FifteenDigitDecimal(negative, p, static_cast<int>(place));
  return FifteenDigitQuotient(negative, 1, p, static_cast<int>(place));
}

// Whether a product or a quotient v of two decimals rounds at the seventh decimal as their
// exact result does, so that the result need not be worked out: from 0.001 on and below 2^40
// units of 1e-7, where the tie nearest |v| 10^7 lies further than m 2^-50 from its m units
// (the operands' roundings and the operation's own move it by m 2^-51 at most).
bool ProductSettled(double v) {
  const double magnitude = std::fabs(v), m = magnitude * 1e7;
  if (SmallResult(v) || !(m < 0x1p40)) return false;
  const double rest = (m - std::nearbyint(m)) + std::fma(magnitude, 1e7, -m);
  return std::fabs(std::fabs(rest) - 0.5) > m * 0x1p-50;
}

}  // namespace

std::optional<double> ExactDecimalResult(char op, double a, double b) {
  if (op == '+' || op == '-') return ExactDecimalSum(op, a, b);
  if (op != '*' && op != '/' && op != '^') return std::nullopt;
  const std::optional<FifteenDigits> x = FifteenDigitsOf(a), y = FifteenDigitsOf(b);
  if (!x || !y) return std::nullopt;
  const bool negative = (x->digits < 0) != (y->digits < 0);
  switch (op) {
    case '*':
      if (x->digits == 0 || y->digits == 0) return 0.0;
      return FifteenDigitDecimal(negative, Magnitude(x->digits) * Magnitude(y->digits), x->last + y->last);
    case '/':
      if (y->digits == 0) return std::nullopt;
      return FifteenDigitQuotient(negative, Magnitude(x->digits), Magnitude(y->digits), x->last - y->last);
    default:
      // A whole exponent; a fractional one gives a power that is a short decimal only by
      // chance of the base, and keeps its double.
      if (y->last < 0 || y->last > 2) return std::nullopt;
      {
        std::int64_t e = y->digits;
        for (int k = 0; k < y->last; ++k) e *= 10;
        return FifteenDigitPower(*x, e);
      }
  }
}

namespace {
using Signed = __int128;
Unsigned MagnitudeOf(Signed v) { return v < 0 ? Unsigned{0} - static_cast<Unsigned>(v) : static_cast<Unsigned>(v); }
// a x b and a + b, false where the result would pass 2^126 in magnitude.
bool TimesWithin(Signed a, Signed b, Signed& out) {
  Unsigned p = 0;
  if (__builtin_mul_overflow(MagnitudeOf(a), MagnitudeOf(b), &p) || (p >> 126) != 0) return false;
  out = (a < 0) != (b < 0) ? -static_cast<Signed>(p) : static_cast<Signed>(p);
  return true;
}
bool PlusWithin(Signed a, Signed b, Signed& out) {
  return !__builtin_add_overflow(a, b, &out) && (MagnitudeOf(out) >> 126) == 0;
}
// 10^k for k from 0 to 37.
Signed PowerOfTen(int k) {
  Signed p = 1;
  for (int i = 0; i < k; ++i) p *= 10;
  return p;
}
}  // namespace

DecimalMean ExactDecimalMean(std::span<const double> x, std::span<const double> w) {
  DecimalMean m;
  const bool weighted = !w.empty();
  if (x.empty() || (weighted && w.size() != x.size())) return m;
  if (!weighted) {
    // Values of at most nine decimals, the usual ones, as whole numbers of their finest
    // place, found from their doubles without a text (stats::DecimalPlaces).
    stats::DecimalPlaces places;
    double level = 0;
    for (const double v : x) {
      places.Take(v);
      level = std::max(level, std::fabs(v));
    }
    const int k = places.Places();
    // (Each value of at most 15 digits, as the texts' road below asks.)
    if (k >= 0 && k <= stats::kMostDecimals && level * stats::ScaleOf(k) < 1e15) {
      Signed sum = 0;
      for (const double v : x) sum += static_cast<std::int64_t>(stats::UnitsOf(v, k));
      m.sum = sum;
      m.weight = static_cast<Signed>(x.size());
      m.last = -k;
      m.known = true;
      m.level = level;
      return m;
    }
  }
  // Each value's digits and their places, then the sums on the finest place.
  std::vector<FifteenDigits> xs, ws;
  xs.reserve(x.size());
  int last = 0, lastW = 0;
  bool first = true;
  double level = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const std::optional<FifteenDigits> d = FifteenDigitsOf(x[i]);
    if (!d) return m;
    std::optional<FifteenDigits> e = FifteenDigits{1, 0};
    if (weighted && !(e = FifteenDigitsOf(w[i]))) return m;
    const int place = d->digits == 0 ? 0 : d->last;
    const int placeW = e->digits == 0 ? 0 : e->last;
    if (first || place + placeW < last) last = place + placeW;
    if (first || placeW < lastW) lastW = placeW;
    first = false;
    xs.push_back({d->digits, place});
    if (weighted) ws.push_back({e->digits, placeW});
    level = std::max(level, std::fabs(x[i]));
  }
  Signed sum = 0, weight = 0;
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const FifteenDigits one = weighted ? ws[i] : FifteenDigits{1, 0};
    const int up = xs[i].last + one.last - last, upW = one.last - lastW;
    if (up > 37 || upW > 37) return m;
    Signed term = 0, termW = 0;
    if (!TimesWithin(static_cast<Signed>(xs[i].digits) * one.digits, PowerOfTen(up), term) ||
        !TimesWithin(one.digits, PowerOfTen(upW), termW) || !PlusWithin(sum, term, sum) ||
        !PlusWithin(weight, termW, weight))
      return m;
  }
  if (!(weight > 0)) return m;
  m.sum = sum;
  m.weight = weight;
  m.last = last - lastW;
  m.known = true;
  m.level = level;
  return m;
}

std::optional<double> ExactLessMean(double x, const DecimalMean& mean) {
  const std::optional<FifteenDigits> d = FifteenDigitsOf(x);
  if (!mean.known || !d) return std::nullopt;
  // x - sum / weight 10^last on the finer place P of the two:
  // (X 10^(x's place - P) weight - sum 10^(last - P)) / weight.
  const int place = d->digits == 0 ? mean.last : std::min(d->last, mean.last);
  const int upX = d->digits == 0 ? 0 : d->last - place, upMean = mean.last - place;
  if (upX > 37 || upMean > 37) return std::nullopt;
  Signed a = 0, b = 0, num = 0;
  if (!TimesWithin(d->digits, PowerOfTen(upX), a) || !TimesWithin(a, mean.weight, a) ||
      !TimesWithin(mean.sum, PowerOfTen(upMean), b) || !PlusWithin(a, -b, num))
    return std::nullopt;
  return FifteenDigitQuotient(num < 0, MagnitudeOf(num), static_cast<Unsigned>(mean.weight), place);
}

std::optional<double> ExactDecimalSum(char op, double a, double b) {
  if (op != '+' && op != '-') return std::nullopt;
  const std::optional<FifteenDigits> x = FifteenDigitsOf(a), y = FifteenDigitsOf(b);
  if (!x || !y) return std::nullopt;
  // On the finer of the two last places. An operand of 15 digits moved up by more than 23
  // places passes 128 bits, and its sum with a decimal below 10^15 then has more than 15
  // digits anyway; a zero takes the other operand's place.
  const int last = x->digits == 0 ? y->last : y->digits == 0 ? x->last : std::min(x->last, y->last);
  const int upX = x->digits == 0 ? 0 : x->last - last, upY = y->digits == 0 ? 0 : y->last - last;
  if (upX > 23 || upY > 23) return std::nullopt;
  auto moved = [](std::int64_t digits, int up) {
    stats::WholeProduct n = digits;
    for (int k = 0; k < up; ++k) n *= 10;
    return n;
  };
  stats::WholeProduct sum = moved(x->digits, upX);
  sum += op == '+' ? moved(y->digits, upY) : -moved(y->digits, upY);
  if (sum == 0) return 0.0;
  return FifteenDigitDecimal(sum < 0, sum < 0 ? Unsigned{0} - static_cast<Unsigned>(sum) : static_cast<Unsigned>(sum), last);
}

bool DecimalWithin(std::uint64_t digits, int exponent, double v, double tolerance) {
  const double magnitude = std::fabs(v);
  // Beyond the reach of the wide numbers (a decimal far outside the double range, or a
  // tolerance whose last place lies far below v's), the decimal's double serves.
  auto approximately = [&] {
    char buf[48];
    auto r = std::to_chars(buf, buf + 40, digits);
    *r.ptr++ = 'e';
    r = std::to_chars(r.ptr, buf + sizeof buf, exponent);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return std::fabs(d - magnitude) <= tolerance;
  };
  if (exponent < -400 || exponent > 400) return approximately();
  if (const std::optional<bool> narrow = ComparedIn<NarrowNumber>(digits, exponent, magnitude, tolerance)) return *narrow;
  if (const std::optional<bool> wide = ComparedIn<WideNumber>(digits, exponent, magnitude, tolerance)) return *wide;
  return approximately();
}

double WrittenResult(char op, double a, double b, double v) {
  if (!std::isfinite(v) || (op != '+' && op != '-' && op != '*' && op != '/' && op != '^')) return v;
  const bool settled = op == '+' || op == '-' ? SumSettled(a, b, v) : op == '^' ? false : ProductSettled(v);
  if (!settled)
    if (const std::optional<double> exact = ExactDecimalResult(op, a, b)) return *exact;
  return SmallResult(v) ? ShortestWithin(v, Carried(op, a, b, v)) : v;
}

}  // namespace Transform
