// The readers' plain word bodies, which no x86-64 build takes, find what the SSE2 ones
// find: the same marks in 64 bytes, the same fields read as their numbers' own texts.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <random>
#include <string>

#include "WordBodies.h"

namespace {

// Bytes the readers look for, and a few they pass over, past ASCII among them.
char RandomByte(std::mt19937_64& rng) {
  static const char kBytes[] = "0123456789012345.,;-+\t\n\r\"\x01 eE$%a";
  switch (rng() % 8) {
    case 0: return static_cast<char>(rng() % 256);
    case 1: return '\0';
    default: return kBytes[rng() % (sizeof kBytes - 1)];
  }
}

std::string Shown(const char* p, std::size_t n) {
  std::string s;
  for (std::size_t k = 0; k < n; ++k) {
    const auto c = static_cast<unsigned char>(p[k]);
    s += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c)) : "\\x" + std::to_string(c);
  }
  return s;
}

}  // namespace

TEST(WordBodies, PlainBytes64FindsWhatSse2Finds) {
  std::mt19937_64 rng(17);
  char bytes[64];
  for (int round = 0; round < 200000; ++round) {
    for (char& c : bytes) c = RandomByte(rng);
    const char a = RandomByte(rng), b = RandomByte(rng);
    const char* stop = bytes + (rng() % 3 == 0 ? rng() % 65 : 64);
    const Found64 x = plain::Find(bytes, stop, a, b), y = sse2::Find(bytes, stop, a, b);
    const bool same = x.equal == y.equal && x.either == y.either && x.nulOrPastAscii == y.nulOrPastAscii &&
                      x.any == y.any && x.eitherIn64 == y.eitherIn64;
    ASSERT_TRUE(same) << Shown(bytes, 64) << " a " << int{a} << " b " << int{b} << " stop " << (stop - bytes);
  }
}

TEST(WordBodies, PlainOwnSignedReadsWhatSse2Reads) {
  std::mt19937_64 rng(29);
  char field[32];
  int own = 0;
  for (int round = 0; round < 400000; ++round) {
    // Mostly digits with a separator and a sign, so that many fields are their numbers' own.
    for (char& c : field) c = rng() % 4 ? static_cast<char>('0' + rng() % 10) : RandomByte(rng);
    if (rng() % 3 == 0) field[0] = '-';
    const std::size_t len = rng() % 12;
    if (len > 2 && rng() % 2) field[1 + rng() % (len - 1)] = rng() % 2 ? '.' : ',';
    const char sep = rng() % 4 ? '.' : ',';
    const OwnField x = plain::Signed(field, len, sep), y = sse2::Signed(field, len, sep);
    ASSERT_EQ(x.own, y.own) << Shown(field, len) << " sep " << sep;
    if (x.own) {
      ++own;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(x.value), std::bit_cast<std::uint64_t>(y.value)) << Shown(field, len);
    }
  }
  EXPECT_GT(own, 40000);  // the yes answers were tried too
}
