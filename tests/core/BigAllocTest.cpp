#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "model/BigAlloc.h"

using Stats1::BigArray;

namespace {
// Bytes of this process in memory, or -1 where the system does not tell.
long long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = -1;
  if (!(statm >> size >> resident)) return -1;
  return resident * 4096;
}
}  // namespace

// Arrays that grow side by side, each past 2 MB (from the heap into blocks of their
// own), some grown where they lie and some moved behind the others, keep every value;
// a copy and a moved-from array behave as values.
TEST(BigAlloc, ArraysGrowingSideBySideKeepTheirValues) {
  const std::size_t n = 700000;  // 5.6 MB of values each
  std::vector<BigArray<std::uint64_t>> arrays(4);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t a = 0; a < arrays.size(); ++a)
      if (a != 3 || i % 2 == 0) arrays[a].push_back(i * 8 + a);
  // One grown in a single step after the others were laid.
  arrays[0].reserve(3 * n);
  BigArray<std::uint64_t> copy = arrays[1];
  BigArray<std::uint64_t> moved = std::move(arrays[2]);
  EXPECT_TRUE(arrays[2].empty());
  for (std::size_t i = 0; i < n; i += 997) {
    ASSERT_EQ(arrays[0][i], i * 8) << i;
    ASSERT_EQ(copy[i], i * 8 + 1) << i;
    ASSERT_EQ(moved[i], i * 8 + 2) << i;
  }
  for (std::size_t i = 0; i < n / 2; i += 991) ASSERT_EQ(arrays[3][i], 2 * i * 8 + 3) << i;
  EXPECT_EQ(arrays[0][n - 1], (n - 1) * 8);
  EXPECT_EQ(arrays[3].size(), n / 2);
  // Writing the whole grown capacity touches only the array's own block.
  arrays[0].resize(3 * n, 7);
  EXPECT_EQ(arrays[0][3 * n - 1], 7u);
  EXPECT_EQ(copy[n - 1], (n - 1) * 8 + 1);
  EXPECT_EQ(moved[n - 1], (n - 1) * 8 + 2);
}

// Many columns, written in full, take about their own bytes in memory: the huge page
// that ends one block also starts the next, instead of a huge page per block that is
// partly unused (a block of 2 MB + 4 KB would take twice its bytes; the columns of half
// a million cases a text import fills, 5 % more: over the budget of a large import).
TEST(BigAlloc, BlocksShareTheHugePagesAtTheirEnds) {
  if (ResidentBytes() < 0) GTEST_SKIP() << "the system does not tell the memory in use";
  struct Case {
    std::size_t columns, values;
  } cases[] = {{24, (std::size_t{2} << 20) / 8 + 512}, {24, 500000}};
  for (const Case& c : cases) {
    const long long before = ResidentBytes();
    std::vector<BigArray<std::uint64_t>> cols(c.columns);
    for (auto& col : cols) col.reserve(c.values);
    for (std::size_t i = 0; i < c.values; ++i)
      for (std::size_t k = 0; k < c.columns; ++k) cols[k].push_back(i ^ k);
    const long long used = ResidentBytes() - before;
    const long long own = static_cast<long long>(c.columns * c.values * 8);
    EXPECT_LT(used, own + (3ll << 20)) << "resident " << used << " for " << own << " bytes of values";
    for (std::size_t k = 0; k < c.columns; ++k) EXPECT_EQ(cols[k][c.values - 1], (c.values - 1) ^ k);
  }
}
