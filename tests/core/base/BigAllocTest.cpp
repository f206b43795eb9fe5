#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/BigAlloc.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <sys/resource.h>
#endif

using Stats1::BigArray;

// Under AddressSanitizer large blocks are the C library's (each in the sanitizer's red
// zones, a freed one held in its quarantine), so what this allocator does with its own
// blocks (lays them end to end, keeps freed ones for reuse, moves their pages) is not
// there to be measured, and resident bytes and page faults tell the sanitizer's costs.
namespace {
#if defined(QUILMET_ASAN)
constexpr bool kOwnBlocks = false;
#else
constexpr bool kOwnBlocks = true;
#endif
constexpr const char* kNotOwn = "under AddressSanitizer large blocks are the C library's";

// Bytes of this process in memory, or -1 where the system does not tell.
long long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long size = 0, resident = -1;
  if (!(statm >> size >> resident)) return -1;
  return resident * 4096;
}

// Mappings of this process (lines of its memory map).
int Mappings() {
  std::ifstream maps("/proc/self/maps");
  int n = 0;
  for (std::string line; std::getline(maps, line);) ++n;
  return n;
}

// Page faults this process has taken so far.
long MinorFaults() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

// n values that tell where they came from: array `tag`, index i.
BigArray<std::uint64_t> Tagged(std::uint64_t tag, std::size_t n) {
  BigArray<std::uint64_t> a;
  a.GrowUninitialised(n);
  for (std::size_t i = 0; i < n; ++i) a[i] = tag << 40 | i;
  return a;
}

void ExpectJoined(const BigArray<std::uint64_t>& a, const std::vector<std::pair<std::uint64_t, std::size_t>>& parts) {
  std::size_t at = 0;
  for (const auto& [tag, n] : parts) {
    for (std::size_t i = 0; i < n; ++i, ++at) {
      ASSERT_LT(at, a.size());
      ASSERT_EQ(a[at], tag << 40 | i) << "part " << tag << " value " << i;
    }
  }
  EXPECT_EQ(a.size(), at);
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
  if (!kOwnBlocks) GTEST_SKIP() << kNotOwn;
  if (ResidentBytes() < 0) GTEST_SKIP() << "the system does not tell the memory in use";
  Stats1::BigReleaseKept();  // the columns are laid in fresh memory, not in blocks freed earlier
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

// Taking another array's values, whether both blocks come from the heap, are mapped on
// their own (2 MB and more: 262,144 values), or one of each; sizes on and off page and
// huge-page edges. Appending a third array and growing the result again goes over a
// block made of several mappings.
TEST(BigAlloc, TakingAnotherArrayKeepsEveryValueInOrder) {
  const std::size_t sizes[] = {1, 511, 512, 100000, 262144, 262145, 500000, 524288 + 3};
  for (std::size_t n : sizes) {
    for (std::size_t m : sizes) {
      BigArray<std::uint64_t> a = Tagged(1, n), b = Tagged(2, m), c = Tagged(3, m / 2 + 1);
      a.AppendTaking(std::move(b));
      EXPECT_TRUE(b.empty());
      EXPECT_EQ(b.data(), nullptr);
      ExpectJoined(a, {{1, n}, {2, m}});
      a.AppendTaking(std::move(c));
      a.push_back(4ull << 40);
      a.reserve(a.size() * 3);
      ExpectJoined(a, {{1, n}, {2, m}, {3, m / 2 + 1}, {4, 1}});
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  // An empty array takes the other's block; an empty other leaves the array as it was.
  BigArray<std::uint64_t> empty, a = Tagged(5, 300000);
  empty.AppendTaking(std::move(a));
  ExpectJoined(empty, {{5, 300000}});
  BigArray<std::uint64_t> none;
  empty.AppendTaking(std::move(none));
  ExpectJoined(empty, {{5, 300000}});
}

#if defined(__linux__)
// A block whose mapping was split (advice on a part of it) and which cannot grow where it
// lies still moves to a larger place whole: the kernel refuses to move such a range in
// one call, so it goes piece by piece.
TEST(BigAlloc, ASplitMappingGrowsWithItsValues) {
  if (!kOwnBlocks) GTEST_SKIP() << kNotOwn;
  const std::size_t n = (std::size_t{8} << 20) / sizeof(std::uint64_t);  // exactly 8 MB
  BigArray<std::uint64_t> a = Tagged(7, n);
  const BigArray<std::uint64_t> after = Tagged(8, n / 2);  // laid behind it, so it has to move
  char* const at = reinterpret_cast<char*>(a.data());
  ASSERT_EQ(::madvise(at + (std::size_t{2} << 20), std::size_t{2} << 20, MADV_NOHUGEPAGE), 0);
  a.reserve(3 * n);
  EXPECT_NE(reinterpret_cast<char*>(a.data()), at);
  ExpectJoined(a, {{7, n}});
  ExpectJoined(after, {{8, n / 2}});
}

// Taking a large array moves its pages: no fresh memory is touched (a copy would fault
// in 32 MB), and the values read back in order.
TEST(BigAlloc, TakingALargeArrayTouchesNoFreshMemory) {
  if (!kOwnBlocks) GTEST_SKIP() << kNotOwn;
  const std::size_t n = (std::size_t{32} << 20) / sizeof(std::uint64_t) - 1000;
  BigArray<std::uint64_t> a = Tagged(1, n), b = Tagged(2, n);
  const BigArray<std::uint64_t> between = Tagged(3, 1000);
  a.ReserveToTake(b);
  const long before = MinorFaults();
  a.AppendTaking(std::move(b));
  EXPECT_LT(MinorFaults() - before, 8);
  ExpectJoined(a, {{1, n}, {2, n}});
}
// A block freed lately serves the next block of about its size with its pages already in
// memory (a fresh one of 16 MB takes at least eight page faults, or thousands without
// huge pages); one much larger or smaller is laid in fresh memory.
TEST(BigAlloc, AFreedBlockServesTheNextOfItsSizeFromMemory) {
  if (!kOwnBlocks) GTEST_SKIP() << kNotOwn;
  const std::size_t mb = std::size_t{1} << 20;
  for (const std::size_t bytes : {16 * mb, 15 * mb + 4096}) {  // on huge pages of its own, and not
    Stats1::BigReleaseKept();
    void* p = Stats1::BigAllocate(bytes);
    std::memset(p, 1, bytes);
    Stats1::BigFree(p);
    const long before = MinorFaults();
    void* q = Stats1::BigAllocate(bytes - 8192);
    std::memset(q, 2, bytes - 8192);
    EXPECT_LT(MinorFaults() - before, 4) << bytes;
    Stats1::BigFree(q);
    for (const std::size_t other : {bytes * 2, bytes / 2}) {
      const long fresh = MinorFaults();
      void* r = Stats1::BigAllocate(other);
      std::memset(r, 3, other);
      EXPECT_GE(MinorFaults() - fresh, 4) << bytes << " then " << other;
      Stats1::BigFree(r);
    }
  }
}

// What is kept is bounded (a few blocks, some tens of MB, however many are freed) and
// goes back to the system on request and before any fresh memory is laid, so keeping it
// never raises the memory the blocks hold above what they would hold without it.
TEST(BigAlloc, KeptBlocksAreBoundedAndGivenBackBeforeFreshMemory) {
  if (!kOwnBlocks) GTEST_SKIP() << kNotOwn;
  if (ResidentBytes() < 0) GTEST_SKIP() << "the system does not tell the memory in use";
  const long long mb = 1 << 20;
  Stats1::BigReleaseKept();
  const long long base = ResidentBytes();
  {
    std::vector<BigArray<std::uint64_t>> cols(12);
    for (std::size_t k = 0; k < cols.size(); ++k) cols[k] = Tagged(k, 500000);  // 4 MB each
    EXPECT_GT(ResidentBytes() - base, 40 * mb);
  }
  const long long kept = ResidentBytes() - base;
  EXPECT_LE(kept, 35 * mb) << "kept after freeing 48 MB";
  Stats1::BigReleaseKept();
  EXPECT_LT(ResidentBytes() - base, 3 * mb);

  for (int k = 0; k < 4; ++k) Stats1::BigFree(Stats1::BigAllocate(4000000));  // kept: one block
  const BigArray<std::uint64_t> fresh = Tagged(1, 3000000);  // 24 MB, no kept block fits
  EXPECT_LT(ResidentBytes() - base, 27 * mb) << "the kept block goes back before fresh memory is laid";
  ExpectJoined(fresh, {{1, 3000000}});
}

// Blocks laid and freed leave no mappings behind: a block that starts on a huge page's
// edge after one that does not has unused pages before it, and they go back with it.
// (Left mapped, each would stay a mapping of its own once its neighbours were freed,
// and a program kept open for long would run into the system's limit on mappings.)
TEST(BigAlloc, FreedBlocksLeaveNoMappingsBehind) {
  if (!kOwnBlocks) GTEST_SKIP() << kNotOwn;
  const std::size_t huge = std::size_t{2} << 20;
  auto round = [&](int i) {
    void* packed = Stats1::BigAllocate(huge + 40960);  // ends off a huge page's edge
    void* own = Stats1::BigAllocate(huge);             // so this one starts after a gap
    void* grown = Stats1::BigAllocate(huge + 8192);
    grown = Stats1::BigReallocate(grown, 2 * huge);    // moves behind the others
    Stats1::BigFree(i % 2 ? packed : own);
    Stats1::BigFree(i % 2 ? own : packed);
    Stats1::BigFree(grown);
  };
  round(0);
  const int before = Mappings();
  for (int i = 1; i <= 300; ++i) round(i);
  EXPECT_LE(Mappings() - before, 8);
}

// Room is told held before while a kept block or the pages of blocks given back would
// serve it, and new to the process once fresh room has taken those pages: a fill told
// wrongly goes on small pages every time it runs again, or meets huge pages the system
// must first set up.
TEST(BigAlloc, RoomHeldBeforeIsToldFromRoomNewToTheProcess) {
  if (!kOwnBlocks) GTEST_SKIP() << kNotOwn;
  const std::size_t column = 4000000, large = std::size_t{64} << 20;
  Stats1::BigReleaseKept();
  // Blocks laid and never written take up what earlier blocks gave back (no memory).
  std::vector<void*> unwritten;
  while (Stats1::BigRoomHeldBefore(column) && unwritten.size() < 4096) unwritten.push_back(Stats1::BigAllocate(large));
  EXPECT_FALSE(Stats1::BigRoomHeldBefore(column));
  EXPECT_TRUE(Stats1::BigRoomHeldBefore((std::size_t{2} << 20) - 1)) << "a small block is the heap's";
  void* p = Stats1::BigAllocate(column);
  std::memset(p, 1, column);
  Stats1::BigFree(p);
  EXPECT_TRUE(Stats1::BigRoomHeldBefore(column)) << "kept";
  EXPECT_FALSE(Stats1::BigRoomHeldBefore(2 * column)) << "kept, but too small";
  Stats1::BigReleaseKept();
  EXPECT_TRUE(Stats1::BigRoomHeldBefore(column)) << "given back";
  void* q = Stats1::BigAllocate(column);
  EXPECT_FALSE(Stats1::BigRoomHeldBefore(column)) << "taken up again";
  Stats1::BigFree(q);
  for (void* u : unwritten) Stats1::BigFree(u);
}

namespace {
// The advice of the mapping that holds address p, from its flags in /proc/self/smaps:
// "nh" for small pages, "hg" for huge ones, "" for neither.
std::string PageAdvice(const void* p) {
  std::ifstream smaps("/proc/self/smaps");
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    unsigned long long from = 0, to = 0;
    if (std::sscanf(line.c_str(), "%llx-%llx ", &from, &to) == 2) inside = from <= at && at < to;  // a mapping's first line
    if (inside && line.rfind("VmFlags:", 0) == 0)
      return line.find(" nh") != std::string::npos ? "nh" : line.find(" hg") != std::string::npos ? "hg" : "";
  }
  return "?";
}

// Pages of [p, p + bytes) in memory (whole pages within it).
std::size_t ResidentPages(void* p, std::size_t bytes) {
  const std::size_t page = 4096;
  std::vector<unsigned char> in(bytes / page);
  if (::mincore(p, in.size() * page, in.data()) != 0) return 0;
  std::size_t n = 0;
  for (unsigned char c : in) n += c & 1;
  return n;
}
}  // namespace

// A block to be written at once lies on small pages, all in memory before it is written,
// where its room is new to the process, and on the huge pages of room given back lately
// otherwise; a block kept for reuse serves it as it is.
TEST(BigAlloc, ABlockToFillTakesSmallPagesOnlyWhereItsRoomIsNewToTheProcess) {
  if (!kOwnBlocks) GTEST_SKIP() << kNotOwn;
  const std::size_t column = 4000000, large = std::size_t{64} << 20;
  Stats1::BigReleaseKept();
  std::vector<void*> unwritten;
  while (Stats1::BigRoomHeldBefore(column) && unwritten.size() < 4096) unwritten.push_back(Stats1::BigAllocate(large));
  void* fresh = Stats1::BigAllocateToFill(column);
  EXPECT_EQ(PageAdvice(fresh), "nh");
  EXPECT_EQ(ResidentPages(fresh, column), column / 4096) << "faulted in by one request";
  std::memset(fresh, 1, column);
  Stats1::BigFree(fresh);
  void* kept = Stats1::BigAllocateToFill(column);
  EXPECT_EQ(kept, fresh) << "the block kept serves the next";
  Stats1::BigFree(kept);
  Stats1::BigReleaseKept();
  void* givenBack = Stats1::BigAllocateToFill(column);
  EXPECT_EQ(PageAdvice(givenBack), "hg");
  void* plain = Stats1::BigAllocate(column);
  EXPECT_EQ(PageAdvice(plain), "hg") << "a block not filled at once stays on huge pages";
  Stats1::BigFree(plain);
  Stats1::BigFree(givenBack);
  for (void* u : unwritten) Stats1::BigFree(u);
}
#endif

// Under AddressSanitizer a read through a pointer kept into a freed large array is
// reported, as for a small one, even once another array of its size has been made and
// written (were the freed block kept for it, the read would meet that array's values).
TEST(BigAllocDeathTest, AReadOfAFreedLargeBlockIsReported) {
#if !defined(QUILMET_ASAN)
  GTEST_SKIP() << "only AddressSanitizer sees a read of freed memory";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::size_t n = 1000000;  // 8 MB of numbers
  EXPECT_DEATH(
      {
        auto freed = std::make_unique<BigArray<double>>();
        freed->assign(n, 1.5);
        const volatile double* stale = freed->data();
        freed.reset();
        BigArray<double> next;
        next.assign(n, 2.5);
        std::printf("%g %g\n", stale[n / 2], next[n / 2]);
      },
      "heap-use-after-free");
#endif
}

// Under AddressSanitizer a read one past the end of a large array is reported, as for a
// small one: a column of 1,000,000 cases holds its numbers in a block of exactly their
// size (laid end to end with the next block, the read would meet its first value).
TEST(BigAllocDeathTest, AReadPastTheEndOfALargeArrayIsReported) {
#if !defined(QUILMET_ASAN)
  GTEST_SKIP() << "only AddressSanitizer sees a read past a block's end";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::size_t n = 1000000;
  EXPECT_DEATH(
      {
        BigArray<double> column;
        column.assign(n, 1.5);
        BigArray<double> next;
        next.assign(n, 2.5);
        const volatile double* values = column.data();
        std::printf("%g %g\n", values[n], next[0]);
      },
      "heap-buffer-overflow");
#endif
}
