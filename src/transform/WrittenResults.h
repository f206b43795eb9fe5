#pragma once
// The number a computed result is written as: a result below 0.001, where seven decimals
// would keep a digit or two of it, or none, is written as the shortest decimal that the
// rounding its operation carries cannot tell from it, judged on the decimal's exact value.
#include <cmath>
#include <cstdint>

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

// The number a result v of a op b (op '+', '-', '*', '/' or '^'; no other) is written as: a
// nonzero result below 0.001 as the shortest decimal of at most 12 significant digits that
// lies within the rounding the operation carries (half a unit in the last place of each
// operand and of the result of a sum or a difference, two units in the last place of a
// product or a quotient, 2 + |b| / 2 of a power), so 0.0003 / 3 reads .0001 and 0.0001 +
// 0.0002 .0003; v itself where no such decimal lies so near (0.0001 / 3), and any other
// result as it is.
double WrittenResult(char op, double a, double b, double v);

}  // namespace Transform
