#pragma once
// The texts of numbers as a table's cells of numbers read: a cell whose text is its
// number's own plain text keeps no text, so reading it makes one. Whole numbers from
// -1024 to 65535 (most codes) read from one table made once; any other number's text is
// made at its first reading and kept, once per number, until the table changes (its
// mark), so a view of it stays good as long as a view of a stored text does.
//
// A number's own text comes in two forms: the plain text (Text::NumStr), and the bare
// one that computed results are written in, the same without the zero before the
// decimal point (".5", "-.25").
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace Stats1 {

class NumberTexts {
 public:
  // Room for one number's text.
  struct Buffer {
    char bytes[32];
  };
  // v's plain text (Text::NumStr), or its bare one, with `sep` for its decimal point,
  // written in buffer.
  static std::string_view Write(double v, char sep, Buffer& buffer, bool bare = false);

  // The common texts of numbers, read where they stand: the longest run at p (of n bytes)
  // of the form -?digits(sep digits)?, when its form alone makes it its number's own
  // plain text (a whole number of up to 15 digits without a leading zero, or one with a
  // fraction of up to 15 significant digits in all, no trailing zero and a value from
  // 1e-5 on, 17 bytes at most). Then `out` is its number, read as the numeric test reads
  // it (up to 15 significant digits over a power of ten, both exact, so the one division
  // rounds correctly), and the run's length is given; else 0. A text that is that run
  // alone is its number's own text.
  static std::size_t OwnRun(const char* p, std::size_t n, char sep, double& out) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                        1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
    constexpr std::size_t kMost = 17;
    // Up to seven digits before and after the separator, eight bytes at a time.
    if (n >= kMost + 1) {
      const std::size_t i = p[0] == '-' ? 1 : 0;
      const std::uint64_t whole = Word(p + i);
      const std::size_t digits = DigitsAtStart(whole);
      if (digits > 0 && digits < 8) {
        const bool zero = p[i] == '0';
        if (zero && digits > 1) return 0;  // "05"
        std::uint64_t mant = DigitsValue(whole, digits);
        std::size_t at = i + digits, frac = 0;
        const std::uint64_t part = p[at] == sep ? Word(p + at + 1) : 0;
        const std::size_t fracDigits = part ? DigitsAtStart(part) : 0;
        if (fracDigits == 8) return OwnRunByByte(p, n, sep, out);
        if (fracDigits > 0) {
          if (p[at + fracDigits] == '0') return 0;  // "1.50"
          // The zeros after "0.": at most four (a value from 1e-5 on).
          const std::uint64_t notZero = (part ^ 0x3030303030303030ULL) & ((std::uint64_t{1} << (8 * fracDigits)) - 1);
          if (zero && std::countr_zero(notZero) / 8 > 4) return 0;
          static constexpr std::uint64_t kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
          mant = mant * kScale[fracDigits] + DigitsValue(part, fracDigits);
          frac = fracDigits;
          at += 1 + fracDigits;
        } else if (zero && i == 1) {
          return 0;  // "-0" is 0's text "0"
        }
        const double v = frac ? static_cast<double>(mant) / kPow10[frac] : static_cast<double>(mant);
        out = i ? -v : v;
        return at;
      }
      if (digits == 0) return 0;
    }
    return OwnRunByByte(p, n, sep, out);
  }

 private:
  static std::uint64_t Word(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
  }
  // How many of a word's bytes, from its first in memory, are digits. (A carry out of a
  // byte of 0xFA and more changes only the bytes after it, which no digit precedes.)
  static std::size_t DigitsAtStart(std::uint64_t w) {
    static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL, kThree = 0x3030303030303030ULL;
    const std::uint64_t other = ((w & kHigh) ^ kThree) | (((w + 0x0606060606060606ULL) & kHigh) ^ kThree);
    return other ? static_cast<std::size_t>(std::countr_zero(other)) / 8 : 8;
  }
  // The value of a word's first `digits` bytes (1 to 8), all digits.
  static std::uint64_t DigitsValue(std::uint64_t w, std::size_t digits) {
    std::uint64_t v = (w - 0x3030303030303030ULL) << (8 * (8 - digits));
    v = v * 10 + (v >> 8);
    constexpr std::uint64_t kMask = 0x000000FF000000FFULL;
    return (((v & kMask) * 0x000F424000000064ULL) + (((v >> 16) & kMask) * 0x0000271000000001ULL)) >> 32;
  }
  static std::size_t OwnRunByByte(const char* p, std::size_t n, char sep, double& out) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                        1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
    constexpr std::size_t kMost = 17;
    const auto digit = [](char c) { return static_cast<unsigned char>(c - '0') < 10; };
    std::size_t i = n > 0 && p[0] == '-' ? 1 : 0;
    const std::size_t intStart = i;
    std::uint64_t mant = 0;
    while (i < n && i <= kMost && digit(p[i])) mant = mant * 10 + static_cast<unsigned>(p[i++] - '0');
    const std::size_t intDigits = i - intStart;
    if (intDigits == 0 || intDigits > 15) return 0;
    const bool zero = p[intStart] == '0';
    if (zero && intDigits > 1) return 0;  // "05"
    std::size_t frac = 0;
    if (i + 1 < n && p[i] == sep && digit(p[i + 1])) {
      const std::size_t fracStart = ++i;
      while (i < n && i <= kMost && digit(p[i])) mant = mant * 10 + static_cast<unsigned>(p[i++] - '0');
      frac = i - fracStart;
      if (i > kMost || p[i - 1] == '0') return 0;  // "1.50"
      std::size_t leading = 0;
      if (zero)
        while (p[fracStart + leading] == '0') ++leading;
      if (leading > 4 || (zero ? frac - leading : intDigits + frac) > 15) return 0;
    } else if (zero && intStart == 1) {
      return 0;  // "-0" is 0's text "0"
    }
    if (i > kMost) return 0;
    const double v = frac ? static_cast<double>(mant) / kPow10[frac] : static_cast<double>(mant);
    out = intStart ? -v : v;
    return i;
  }

 public:

  NumberTexts();
  // A copy starts with none (the texts of a number are the same in any table).
  NumberTexts(const NumberTexts&);
  NumberTexts& operator=(const NumberTexts&);
  NumberTexts(NumberTexts&& o) noexcept;
  NumberTexts& operator=(NumberTexts&& o) noexcept;
  ~NumberTexts();

  // The text of finite v as Write makes it, kept; the texts kept under another mark
  // are let go first.
  std::string_view Of(double v, char sep, std::uint64_t mark, bool bare = false) const;

 private:
  struct Store;
  mutable std::mutex lock_;
  mutable std::unique_ptr<Store> store_;
};

}  // namespace Stats1
