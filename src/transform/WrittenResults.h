#pragma once
// The number a computed result is written as: a sum or a difference of decimals as the exact
// decimal of its operands; any other result below 0.001, where seven decimals would keep a
// digit or two of it, or none, as the shortest decimal that the rounding its operation
// carries cannot tell from it, judged on the decimal's exact value.
#include <cmath>
#include <cstdint>
#include <optional>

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

// The number a result v of a op b (op '+', '-', '*', '/' or '^'; no other) is written as: a
// sum or a difference whose operands and result are decimals of at most 15 significant
// digits as its exact decimal (ExactDecimalSum); any other nonzero result below 0.001 as
// the shortest decimal of at most 12 significant digits that
// lies within the rounding the operation carries (half a unit in the last place of each
// operand and of the result of a sum or a difference, two units in the last place of a
// product or a quotient, 2 + |b| / 2 of a power), so 0.0003 / 3 reads .0001 and 0.0001 +
// 0.0002 .0003; v itself where no such decimal lies so near (0.0001 / 3), and any other
// result as it is.
double WrittenResult(char op, double a, double b, double v);

}  // namespace Transform
