#pragma once
// The number a computed result is written as: a result of decimals as the exact decimal of
// its operands where that has at most 15 significant digits; any other result below 0.001,
// where seven decimals would keep a digit or two of it, or none, as the shortest decimal
// that the rounding its operation carries cannot tell from it, judged on the decimal's
// exact value.
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

namespace Transform {

// Below this magnitude seven decimals would keep at most four significant digits of a
// result, or none: a nonzero result there is written with all its digits instead.
inline constexpr double kSmallResult = 0.001;

// Whether a nonzero result is too small for seven decimals.
inline bool SmallResult(double v) { return v != 0 && std::fabs(v) < kSmallResult; }

// Whether the decimal digits x 10^exponent lies within tolerance of |v| (v finite and
// nonzero, tolerance finite and at least 0), in exact arithmetic: neither the decimal nor
// the bounds |v| -+ tolerance need be doubles.
bool DecimalWithin(std::uint64_t digits, int exponent, double v, double tolerance);

// (|a| + |b| + 2 |v|) times this bounds, in units of the seventh decimal, how far the exact
// decimal sum or difference of the operands a and b may lie from the doubles' v, together
// with one more rounding of v's size (its product by 10^7, or its shortest text): half a
// unit in the last place of each operand and of v is at most 2^-53 of each, and the margin
// covers the rounding of the bound itself.
inline constexpr double kSumReachPerUnit = 1.0001e7 * 0x1p-53;

// Whether v, a sum or difference of a and b that lies fromTie units of the seventh decimal
// from the nearest tie of its rounding there (fromTie measured on |v| 10^7), rounds at the
// seventh decimal as the exact decimal sum does: the decimal cannot lie beyond the tie.
inline bool SumRoundsAsItsDecimal(double a, double b, double v, double fromTie) {
  return (std::fabs(a) + std::fabs(b) + 2 * std::fabs(v)) * kSumReachPerUnit < fromTie;
}

// The exact sum (op '+') or difference (op '-') of the decimals a and b stand for, as the
// double nearest it, where each operand's shortest text has at most 15 significant digits
// (so it is the text of at most 15 digits the operand was read from) and so has the exact
// result: 10000000000.1 - 10000000000 is .1, not the doubles' .1000003814697265625. Nothing
// where an operand or the result has more digits, or an operand is not finite.
std::optional<double> ExactDecimalSum(char op, double a, double b);

// The exact result of a op b (op '+', '-', '*', '/' or '^', b the exponent of a power) of
// the decimals a and b stand for, as the double nearest it, where each operand's shortest
// text has at most 15 significant digits and so has the exact result: 225664676168 * 0.3 is
// 67699402850.4, not the doubles' 67699402850.399994, -3066537657.9 / 3 is
// -1022179219.3. Nothing where an operand or the result has more digits, where a quotient
// never ends (1 / 3), for a power of a fractional exponent, or an operand that is not finite.
std::optional<double> ExactDecimalResult(char op, double a, double b);

// The mean of decimals as an exact fraction: sum / weight x 10^last, known where every value
// (and weight) has a shortest text of at most 15 significant digits and the sums fit 126
// bits; level bounds how far the mean of the values' doubles may lie from it by their
// rounding (the largest magnitude among them), 0 where it is not known.
struct DecimalMean {
  __extension__ __int128 sum = 0, weight = 0;
  int last = 0;
  bool known = false;
  double level = 0;
};
// Of values x weighted by w (every weight 1 where w is empty), as the column's mean is taken.
DecimalMean ExactDecimalMean(std::span<const double> x, std::span<const double> w = {});
// x less the mean exactly, as the double nearest it, where x has a shortest text of at most
// 15 significant digits, the mean is known, and the difference has at most 15: 40 values
// near 6e-6 of 15 digits less their mean give the 15 digits 1.88198124067545e-08.
std::optional<double> ExactLessMean(double x, const DecimalMean& mean);

// The number a result v of a op b (op '+', '-', '*', '/' or '^'; no other) is written as: a
// result whose operands and exact result are decimals of at most 15 significant digits as
// that exact decimal (ExactDecimalResult); any other nonzero result below 0.001 as
// the shortest decimal of at most 12 significant digits that
// lies within the rounding the operation carries (half a unit in the last place of each
// operand and of the result of a sum or a difference, two units in the last place of a
// product or a quotient, 2 + |b| / 2 of a power), so 0.0003 / 3 reads .0001 and 0.0001 +
// 0.0002 .0003; v itself where no such decimal lies so near (0.0001 / 3), and any other
// result as it is.
double WrittenResult(char op, double a, double b, double v);

}  // namespace Transform
