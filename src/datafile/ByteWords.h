#pragma once
// Bytes found eight at a time: the readers of the native file and of delimited text find
// their separators, line ends and NUL bytes a word of eight bytes at a time.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ByteWords {

static_assert(std::endian::native == std::endian::little, "a word's first byte in memory is its lowest");

// The bytes of an 8-byte word equal to c: the top bit of each such byte set, no other.
inline std::uint64_t BytesEqual(std::uint64_t word, char c) {
  constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t x = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
  return ~(((x & kLow) + kLow) | x | kLow);
}
// How many bytes such a mark sets.
inline std::size_t Marked(std::uint64_t marks) {
  return static_cast<std::size_t>(((marks >> 7) * 0x0101010101010101ULL) >> 56);
}
// Where in its word the first byte such a mark sets lies (marks not 0).
inline std::size_t FirstMarked(std::uint64_t marks) { return static_cast<std::size_t>(std::countr_zero(marks) >> 3); }

// How many bits of a mask are set (without the processor's own count, which the plain
// x86-64 build does not have).
inline std::size_t BitCount(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555ULL;
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<std::size_t>((x * 0x0101010101010101ULL) >> 56);
}

// 64 bytes looked at together: the bytes equal to a given one, or NUL or past ASCII,
// as one bit a byte (the first byte's the lowest), sixteen bytes at a time where the
// processor has SSE2 (every x86-64), else eight. Always inlined, so that a pass built
// for wider instructions (Cpu::OnBitInstructions) makes its tests with them, with no call.
class Bytes64 {
 public:
  [[gnu::always_inline]] explicit Bytes64(const char* p) {
#if defined(__SSE2__)
    for (int k = 0; k < 4; ++k) v_[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
#else
    std::memcpy(w_, p, sizeof w_);
#endif
  }
  [[gnu::always_inline]] std::uint64_t Equal(char c) const {
#if defined(__SSE2__)
    const __m128i cs = _mm_set1_epi8(c);
    return Join([&](const __m128i& v) __attribute__((always_inline)) { return _mm_cmpeq_epi8(v, cs); });
#else
    std::uint64_t m = 0;
    for (int k = 0; k < 8; ++k) m |= Packed(BytesEqual(w_[k], c)) << (8 * k);
    return m;
#endif
  }
  // The bytes equal to a or b.
  [[gnu::always_inline]] std::uint64_t EqualEither(char a, char b) const {
#if defined(__SSE2__)
    const __m128i as = _mm_set1_epi8(a), bs = _mm_set1_epi8(b);
    return Join([&](const __m128i& v) __attribute__((always_inline)) { return _mm_or_si128(_mm_cmpeq_epi8(v, as), _mm_cmpeq_epi8(v, bs)); });
#else
    return Equal(a) | Equal(b);
#endif
  }
  // Whether any byte is NUL, past ASCII, a or b.
  [[gnu::always_inline]] bool AnyNulPastAsciiOr(char a, char b) const {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), as = _mm_set1_epi8(a), bs = _mm_set1_epi8(b);
    __m128i any = zero;
    for (int k = 0; k < 4; ++k)
      any = _mm_or_si128(any, _mm_or_si128(_mm_or_si128(v_[k], _mm_cmpeq_epi8(v_[k], zero)),
                                           _mm_or_si128(_mm_cmpeq_epi8(v_[k], as), _mm_cmpeq_epi8(v_[k], bs))));
    return _mm_movemask_epi8(any) != 0;
#else
    return (NulOrPastAscii() | Equal(a) | Equal(b)) != 0;
#endif
  }
  [[gnu::always_inline]] std::uint64_t NulOrPastAscii() const {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    return Join([&](const __m128i& v) __attribute__((always_inline)) { return _mm_or_si128(v, _mm_cmpeq_epi8(v, zero)); });
#else
    std::uint64_t m = 0;
    for (int k = 0; k < 8; ++k) m |= Packed((w_[k] & 0x8080808080808080ULL) | BytesEqual(w_[k], '\0')) << (8 * k);
    return m;
#endif
  }

 private:
#if defined(__SSE2__)
  // The top bits of what f makes of each sixteen bytes.
  template <class F>
  [[gnu::always_inline]] std::uint64_t Join(F f) const {
    std::uint64_t m = 0;
    for (int k = 0; k < 4; ++k)
      m |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(f(v_[k])))) << (16 * k);
    return m;
  }
  __m128i v_[4];
#else
  // A word's top bits, byte k's as bit k.
  [[gnu::always_inline]] static std::uint64_t Packed(std::uint64_t marks) {
    std::uint64_t x = marks >> 7;
    x |= x >> 7;
    x |= x >> 14;
    x |= x >> 28;
    return x & 0xFF;
  }
  std::uint64_t w_[8];
#endif
};

// Each bit of x made the parity of the bits of x at and below it. With the double quotes
// of 64 bytes as x, the bytes from each opening quote up to (not with) its closing one are
// set but for the first byte of each doubled quote inside.
[[gnu::always_inline]] inline std::uint64_t PrefixParity(std::uint64_t x) {
  x ^= x << 1;
  x ^= x << 2;
  x ^= x << 4;
  x ^= x << 8;
  x ^= x << 16;
  x ^= x << 32;
  return x;
}

// The 64 bytes at p, fewer where stop comes first, as if NULs followed.
[[gnu::always_inline]] inline Bytes64 Bytes64Before(const char* p, const char* stop) {
  if (stop - p >= 64) [[likely]]
    return Bytes64(p);
  char last[64] = {};
  if (p < stop) std::memcpy(last, p, static_cast<std::size_t>(stop - p));
  return Bytes64(last);
}

// The bytes equal to a or b among the 64 at p, fewer where stop comes first (as if NULs
// followed, so neither a nor b is a NUL), one bit a byte: the field ends of a run of
// delimited lines.
inline std::uint64_t EitherIn64(const char* p, const char* stop, char a, char b) {
  return Bytes64Before(p, stop).EqualEither(a, b);
}

}  // namespace ByteWords
