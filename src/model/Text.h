#pragma once
// Text and number rules shared by the whole program.
//
// Text is UTF-8. Lengths, cuts and widths count characters (code points), never
// bytes. There is one numeric test and one text-to-number reading; every caller
// uses these, so "numeric" means the same thing in files, procedures and grids.
#include <cstdint>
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
std::size_t NumStrTo(double v, char* out);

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

}  // namespace Text
