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

#include "model/Text.h"
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  // The same written at `out`, which has room for a Buffer's bytes; its length. (A
  // writer of many numbers puts each straight where it goes, no copy made.)
  static std::size_t WriteAt(double v, char sep, char* out, bool bare = false) {
    std::size_t n = Text::NumStrTo(v, out);
    if (bare) {
      // "0.5" is ".5" and "-0.5" is "-.5".
      const std::size_t sign = out[0] == '-' ? 1 : 0;
      if (n > sign + 1 && out[sign] == '0' && out[sign + 1] == '.') {
        std::memmove(out + sign, out + sign + 1, n - sign - 1);
        --n;
      }
    }
    if (sep != '.')
      if (char* dot = static_cast<char*>(std::memchr(out, '.', n))) *dot = sep;
    return n;
  }

  // Whether the field of len bytes at p (with `room` bytes readable from p, at least 17
  // for it to be looked at here) is, as a whole, a number's own text of one word after its
  // sign: then `out` is its number, as OwnRun reads it. False leaves the field to OwnRun,
  // which judges every form; this says yes to none that it says no to. (After a minus sign, a field is its number's own text where
  // what follows is and reads as no 0: "-0" is 0's text "0".) A caller that always has
  // that room passes it as a constant, and no test of it is left. (Always inlined, so a
  // reader built for wider instructions reads with them: Cpu::OnBitInstructions.)
  [[gnu::always_inline]] static bool OwnSigned(const char* p, std::size_t len, std::size_t room, char sep,
                                               double& out) {
    // (With the room, even an empty field's first byte may be looked at.)
    if (room < 17) return false;
    if (p[0] != '-') return OwnInWord(p, len, sep, out);
    return OwnInWord(p + 1, len - 1, sep, out) && (out = -out) != 0;
  }

  // The common texts of numbers, read where they stand: the longest run at p (of n bytes)
  // of the form -?digits(sep digits)?, when its form alone makes it its number's own
  // plain text (a whole number of up to 15 digits without a leading zero, or one with a
  // fraction of up to 15 significant digits in all, no trailing zero and a value from
  // 1e-5 on, 17 bytes at most). Then `out` is its number, read as the numeric test reads
  // it (up to 15 significant digits over a power of ten, both exact, so the one division
  // rounds correctly), and the run's length is given; else 0. A text that is that run
  // alone is its number's own text.
  static std::size_t OwnRun(const char* p, std::size_t n, char sep, double& out) {
    // A run that ends within the eight bytes after its sign (most fields: "47.54",
    // "-3", "120"): its digits and separator found in one word, its value read from its
    // digits joined in one (no leading-zero count is needed: a fraction of at most five
    // digits ending in one that is not 0 is at least 1e-5). Any other run is read apart.
    if (n < 9) [[unlikely]]
      return OwnRunLonger(p, n, sep, out);
    const std::size_t i = p[0] == '-' ? 1 : 0;
    const std::uint64_t w = Word(p + i);
    const std::uint64_t other = NotDigits(w);
    if (other == 0) [[unlikely]]
      return OwnRunLonger(p, n, sep, out);
    const auto digits = static_cast<std::size_t>(std::countr_zero(other)) / 8;
    const std::uint64_t rest = other & (other - 1);
    const bool fraction = p[i + digits] == sep;
    if (fraction && rest == 0) [[unlikely]]
      return OwnRunLonger(p, n, sep, out);  // a fraction that goes on past the word
    if (digits == 0) return 0;
    const bool zero = p[i] == '0';
    if (zero && digits > 1) return 0;  // "05"
    const auto end = static_cast<std::size_t>(std::countr_zero(rest)) / 8;
    if (fraction && end > digits + 1) {
      if (p[i + end - 1] == '0') return 0;  // "1.50"
      // The digits before the separator, then those after it moved down over it.
      const std::uint64_t low = (std::uint64_t{1} << (8 * digits)) - 1;
      const std::uint64_t joined = (w & low) | ((w >> 8) & ~low);
      const double v = static_cast<double>(DigitsValue(joined, end - 1)) / kPow10[end - 1 - digits];
      out = i ? -v : v;
      return i + end;
    }
    if (zero && i == 1) return 0;  // "-0" is 0's text "0"
    const auto v = static_cast<double>(DigitsValue(w, digits));
    out = i ? -v : v;
    return i + digits;
  }

 private:
  // OwnSigned's test of the field after its sign, with 16 bytes readable from p.
  [[gnu::always_inline]] static bool OwnInWord(const char* p, std::size_t len, char sep, double& out) {
    if (len - 1 >= 8) return false;  // none, or more than a word
    const std::uint64_t w = Word(p);
#if defined(__SSE2__)
    // Each byte's '0' made the least of the signed bytes, so the digits are the ten least.
    const __m128i x = _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8(0x50));
    const auto digits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpgt_epi8(_mm_set1_epi8(-0x76), x)));
    const unsigned other = ~(digits | (~0u << len));
    const auto at = static_cast<std::size_t>(std::countr_zero(other));
#else
    const std::uint64_t other = NotDigits(w) & (~std::uint64_t{0} >> (64 - 8 * len));
    const auto at = static_cast<std::size_t>(std::countr_zero(other)) / 8;
#endif
    if (other == 0) {
      if (p[0] == '0' && len > 1) return false;  // "05"
      out = static_cast<double>(DigitsValue(w, len));
      return true;
    }
    // One separator, with digits on both sides, the last not 0; after a first 0 it comes
    // second, and at most five digits follow it (a value from 1e-5 on).
    if (other & (other - 1)) return false;
    if (at - 1 >= len - 2 || p[at] != sep || p[len - 1] == '0') return false;
    if (p[0] == '0' && (at > 1 || len == 8)) return false;
    const std::uint64_t low = (std::uint64_t{1} << (8 * at)) - 1;
    const std::uint64_t joined = (w & low) | ((w >> 8) & ~low);
    out = static_cast<double>(DigitsValue(joined, len - 1)) / kPow10[len - 1 - at];
    return true;
  }
  [[gnu::always_inline]] static std::uint64_t Word(const char* p) {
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
  // The top bit of each byte of a word that is no digit.
  static std::uint64_t NotDigits(std::uint64_t w) {
    constexpr std::uint64_t kTop = 0x8080808080808080ULL;
    // Below '0' (a byte's low seven bits, each byte's top bit set first so that no byte
    // borrows from the next), past '9', or past ASCII.
    const std::uint64_t below = ~((w | kTop) - 0x3030303030303030ULL);
    const std::uint64_t above = (w & ~kTop) + 0x4646464646464646ULL;
    return (below | above | w) & kTop;
  }
  // The value of a word's first `digits` bytes (1 to 8), all digits: up to four (most
  // codes and measures) in half a word, each pair joined and then the two pairs.
  [[gnu::always_inline]] static std::uint64_t DigitsValue(std::uint64_t w, std::size_t digits) {
    if (digits <= 4) {
      std::uint32_t h = (static_cast<std::uint32_t>(w) - 0x30303030u) << (8 * (4 - digits));
      h = h * 10 + (h >> 8);
      return ((h & 0x00FF00FFu) * 0x00640001u) >> 16;
    }
    std::uint64_t v = (w - 0x3030303030303030ULL) << (8 * (8 - digits));
    v = v * 10 + (v >> 8);
    constexpr std::uint64_t kMask = 0x000000FF000000FFULL;
    return (((v & kMask) * 0x000F424000000064ULL) + (((v >> 16) & kMask) * 0x0000271000000001ULL)) >> 32;
  }
  static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                     1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
  // OwnRun for a run that does not end within a word after its sign, or a text of
  // fewer than nine bytes.
  static std::size_t OwnRunLonger(const char* p, std::size_t n, char sep, double& out);
  static std::size_t OwnRunByByte(const char* p, std::size_t n, char sep, double& out);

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
