#pragma once
// Bytes found eight at a time: the readers of the native file and of delimited text find
// their separators, line ends and NUL bytes a word of eight bytes at a time.
#include <bit>
#include <cstddef>
#include <cstdint>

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

}  // namespace ByteWords
