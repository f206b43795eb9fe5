#pragma once
// Text and number rules shared by the whole program.
//
// Text is UTF-8. Lengths, cuts and widths count characters (code points), never
// bytes. There is one numeric test and one text-to-number reading; every caller
// uses these, so "numeric" means the same thing in files, procedures and grids.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Text {

// Bytes that are not valid UTF-8 count as one character each, in every routine:
// a character is a well-formed UTF-8 sequence (no overlong form, surrogate or code
// point past U+10FFFF) or a single stray byte.
//
// Bytes of the character that starts at byte i (i < s.size()): 1 to 4.
std::size_t CharBytes(std::string_view s, std::size_t i);
// The byte at i is a stray byte, not part of a well-formed sequence.
bool IsStrayByte(std::string_view s, std::size_t i);

// Number of characters (code points) in s.
std::size_t Len(std::string_view s);
// The first n characters (all of s when shorter; n <= 0 gives "").
std::string Left(std::string_view s, std::int64_t n);
// The last n characters.
std::string Right(std::string_view s, std::int64_t n);
// Characters from position start (1-based) on, at most len of them (len < 0: to the end).
std::string Mid(std::string_view s, std::int64_t start, std::int64_t len = -1);
// Character position (1-based) of the first occurrence of what in s from start on, 0 if absent.
std::int64_t InStr(std::string_view s, std::string_view what, std::int64_t start = 1);

// White space (blank, tab, line breaks, form feed, vertical tab, no-break space) removed at both ends.
std::string Trim(std::string_view s);
std::string_view TrimView(std::string_view s);

// True when the whole trimmed text reads as a number: optional sign, digits with at most
// one decimal separator (decimalSep, "." or ","), at least one digit, optional exponent.
// A number beyond the largest double ("1e999") is no number; one below the smallest reads 0.
bool IsNumeric(std::string_view s, char decimalSep = '.');
// Parses a numeric text into out; false when IsNumeric would be false.
bool ParseNumber(std::string_view s, double& out, char decimalSep = '.');
// The number at the start of the text (after leading white space), 0 when there is none
// (or when it lies beyond the largest double).
double Val(std::string_view s, char decimalSep = '.');

// Plain number text: the shortest digits that read back to the same double, "." always,
// no grouping; -0 is "0". A whole number below 1e15 is written in plain digits
// ("1000000"), any other number in plain digits when its decimal exponent lies from -5
// to 14 ("0.00001", "123456.5"), else in exponent form ("1e+15", "1.5e-06").
// Non-finite values give "NA" (they are never shown or stored).
std::string NumStr(double v);
// The same written into `out` (room for 32 characters); its length.
inline std::size_t NumStrTo(double v, char* out);
// NumStrTo's own road for every number, the one its quick road below leaves the rest to.
std::size_t NumStrToAny(double v, char* out);

// Letter case, for every cased letter of Unicode (Latin, Greek, Cyrillic, Armenian, the
// fullwidth forms, ...; the maps of TextCase.cpp).
//
// Every comparison and every key that ignores case takes one fold, Unicode's simple case
// folding: each letter is one letter, so Ł and ł, Σ, σ and ς, ẞ and ß, the Kelvin sign
// (U+212A), K and k are alike, while ß and "ss" differ. µ (the micro sign) folds to the Greek
// μ. A fold can change a letter's byte length (ẞ, the Kelvin, ohm and angstrom signs, ſ, Ⱥ),
// so a case-blind find gives positions in the text itself. Stray bytes are compared and kept
// as themselves.
//
// Whether a and b are the same text with case ignored: Fold(a) == Fold(b).
bool EqualCI(std::string_view a, std::string_view b);
// The case-blind key of a text: every letter folded. Keys are equal exactly when EqualCI is
// true, and their byte order is the order of the folded code points.
std::string Fold(std::string_view s);
// Byte offset of the first text in s, from byte `from` (a character's start) on, that EqualCI
// finds equal to what; npos when none, or when what is empty. Its length in s goes to *length.
std::size_t FindCI(std::string_view s, std::string_view what, std::size_t from = 0, std::size_t* length = nullptr);
// Every text FindCI finds replaced by repl, from left to right without overlaps (what a
// replacement puts in is not searched again); nothing when there is none.
std::optional<std::string> ReplaceAllCI(std::string_view s, std::string_view what, std::string_view repl);
// A text shown in lower or upper case: Unicode's simple lower and upper case of each letter
// (ß, whose upper case is two letters, stays ß). Never a key: keys take Fold.
std::string Lower(std::string_view s);
std::string Upper(std::string_view s);

// A count or index kept as a double, truncated toward zero (NaN gives 0).
std::int64_t TruncIndex(double v);

// Split at a separator; always at least one piece.
std::vector<std::string> Split(std::string_view s, std::string_view sep);
// Every occurrence of from replaced by to.
std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to);

// The decimal digits of whole numbers, for the number texts.
namespace digits {
// The two digits of each number below 100, for writing digits two at a time.
extern const char kPairs[201];
// 10^k for k from 0 to 19.
extern const std::uint64_t kTens[20];
// How many decimal digits u has (1 for 0): the count its bit length gives, or one more.
inline std::size_t Count(std::uint64_t u) {
  const int bits = 64 - __builtin_clzll(u | 1);
  const auto guess = static_cast<std::size_t>((bits * 1233) >> 12);
  return guess + (u >= kTens[guess] ? 1 : 0) + (u == 0 ? 1 : 0);
}
// The last `count` decimal digits of u, with leading zeros, ending just before `end`.
inline void Before(std::uint64_t u, char* end, std::size_t count) {
  for (; count >= 2; count -= 2) {
    const std::uint64_t pair = u % 100;
    u /= 100;
    end -= 2;
    std::memcpy(end, kPairs + 2 * pair, 2);
  }
  if (count) end[-1] = static_cast<char>('0' + u % 10);
}
}  // namespace digits

// The quick road, inlined where many numbers are written (a save, a copy of many cells):
// a whole number below 1e10, or one whose digits to two decimals read back as it. Any
// other number takes NumStrToAny, which gives these the same texts.
inline std::size_t NumStrTo(double v, char* out) {
  const double size = std::fabs(v);
  if (size < 1e10) {  // (not NaN)
    out[0] = '-';
    const std::size_t sign = v < 0 ? 1 : 0;
    char* const at = out + sign;
    const auto whole = static_cast<std::uint64_t>(size);
    const std::size_t wholeDigits = digits::Count(whole);
    if (static_cast<double>(whole) == size) {  // -0 too: "0"
      digits::Before(whole, at + wholeDigits, wholeDigits);
      return sign + wholeDigits;
    }
    // x's nearest integer m is v's digits to two decimals; where m / 100 reads back as v,
    // so does m / 10 when m ends in 0, and no shorter text does (NumStrToAny's rule).
    const double x = size * 100;
    const double dm = (x + 0x1p52) - 0x1p52;
    if (std::fabs(x - dm) <= x * 0x1p-51 && dm / 100 == size) {
      const std::uint64_t fraction = static_cast<std::uint64_t>(dm) - whole * 100;
      digits::Before(whole, at + wholeDigits, wholeDigits);
      at[wholeDigits] = '.';
      if (fraction % 10 == 0) {
        at[wholeDigits + 1] = static_cast<char>('0' + fraction / 10);
        return sign + wholeDigits + 2;
      }
      std::memcpy(at + wholeDigits + 1, digits::kPairs + 2 * fraction, 2);
      return sign + wholeDigits + 3;
    }
  }
  return NumStrToAny(v, out);
}

}  // namespace Text
