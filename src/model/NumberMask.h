#pragma once
// The number mask formatter: every masked number the program writes goes through here.
//
// Mask characters:
//   "0"  a digit place that always shows a digit (a zero where the value has none);
//   "#"  a digit place that shows a digit only where the value has a significant one;
//        after the decimal point this drops trailing zeros;
//   "."  the place of the decimal separator; the value is rounded (half away from zero)
//        to as many places as the mask has digit places after it. The separator is left
//        out when no decimal digit is written;
//   ","  thousands grouping: the integer part is written in groups of three digits;
//   "%"  the value is shown multiplied by 100, and a "%" is written here;
//   "-"  a minus sign when the value is negative (only the first "-" writes anything);
//   "\x" the character x, literally;
//   anything else (such as "$") is written as it stands.
//
// The integer part is always written in full, however few digit places stand before the
// point (1234567 under "-0" is "1234567"). When the integer places are all "#", a value below
// 1 has no digit before the point (0.5 under "######.000" is ".500", 0.005 under "###.00%" is
// ".50%"); a text that would show no digit at all shows one zero (0 under "#" is "0").
// A negative value whose written digits are all zero gets no minus sign. A negative value
// under a mask without "-" gets its minus sign in front of the whole text, so a sign is
// never lost. Rounding works on the shortest decimal form of the value, the digits a
// reader sees, so 1.005 under "0.00" is 1.01.
//
// A value of magnitude 1e15 or more (as shown, after any "%") has its number written in
// exponent form, as the plain number text writes it ("2.5e+17" under "#,###,##0.00",
// "$1e+15" under "$###,##0"): in full digits it would run off its column.
//
// A mask without any digit place shows only its own characters (the mask " " gives " ").
// The empty mask stands for no mask at all and writes the plain number text of the value,
// with the decimal separator given. Values that are not finite are written "NA".
#include <string>
#include <string_view>

namespace NumberMask {

std::string Format(double value, std::string_view mask, char decimalSep = '.', char groupSep = ',');
// The same text written at the end of `out`: long columns are written into one buffer,
// with no text made per value.
void Append(std::string& out, double value, std::string_view mask, char decimalSep = '.', char groupSep = ',');

}  // namespace NumberMask
