// The word helpers the readers find their bytes with, against a byte-by-byte look.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "datafile/ByteWords.h"

namespace {

TEST(ByteWords, SixtyFourBytesMarkEachByteEqualOrOddAndCountTheirMarks) {
  // Every byte value at every place of the 64, among bytes of every kind.
  std::mt19937 random(64);
  const std::string common = std::string(",;\n\r\t\"0.-a ") + '\0' + "\x80\xFF\x7F";
  for (int k = 0; k < 20000; ++k) {
    std::string bytes(64, ' ');
    for (char& b : bytes)
      b = random() % 2 ? common[random() % common.size()] : static_cast<char>(random() % 256);
    const char c = k < 256 ? static_cast<char>(k) : common[random() % common.size()];
    std::uint64_t equal = 0, odd = 0;
    for (int i = 0; i < 64; ++i) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (bytes[i] == c) equal |= std::uint64_t{1} << i;
      if (b == 0 || b >= 0x80) odd |= std::uint64_t{1} << i;
    }
    const ByteWords::Bytes64 words(bytes.data());
    ASSERT_EQ(words.Equal(c), equal) << k;
    ASSERT_EQ(words.NulOrPastAscii(), odd) << k;
    std::size_t count = 0;
    for (std::uint64_t m = equal; m; m &= m - 1) ++count;
    ASSERT_EQ(ByteWords::BitCount(equal), count) << k;
  }
}

}  // namespace
