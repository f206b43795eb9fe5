#include "base/MemoryReuse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include <malloc.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../../common/UnderLimit.h"

// The program restarts itself once with the huge-page setting added to the tunables it was
// given; a setting already there (the user's own, or the one added by the first start) is
// kept as it is, so there is never a second restart.
TEST(MemoryReuse, TheHugePageSettingIsAddedOnceAndAUsersChoiceStands) {
  const struct {
    const char* given;
    const char* wanted;
  } cases[] = {
      {"", "glibc.malloc.hugetlb=1"},
      {"glibc.malloc.arena_max=2", "glibc.malloc.arena_max=2:glibc.malloc.hugetlb=1"},
      {"glibc.malloc.hugetlb=0", "glibc.malloc.hugetlb=0"},
      {"glibc.malloc.hugetlb=1", "glibc.malloc.hugetlb=1"},
  };
  for (const auto& c : cases) {
    const std::string once = MemoryReuse::TunablesWithHugePages(c.given);
    EXPECT_EQ(once, c.wanted) << c.given;
    EXPECT_EQ(MemoryReuse::TunablesWithHugePages(once), once) << c.given;
  }
}

// Helpers fault in the pages of the blocks handed over, whatever their starts and
// lengths: where the kernel does it on request they write nothing at all, otherwise one
// byte a page inside each block and nothing outside them; Release stops them at once,
// however much is left.
TEST(MemoryReuse, PrefaultTouchesEveryPageOfTheBlocksAndNothingElse) {
  std::vector<unsigned char> buffer((6 << 20) + 100, 0xAB);
  std::byte* const base = reinterpret_cast<std::byte*>(buffer.data());
  const struct {
    std::size_t at, bytes;
  } blocks[] = {{100, (3 << 20) + 7}, {(3 << 20) + 200, 10}, {(4 << 20) + 1, (2 << 20) - 1}};
  std::vector<std::span<std::byte>> spans;
  std::size_t total = 0;
  for (const auto& b : blocks) spans.emplace_back(base + b.at, b.bytes), total += b.bytes;
  MemoryReuse::Prefault prefault(spans);
  const bool helped = std::thread::hardware_concurrency() > 1;
  for (int i = 0; helped && prefault.Touched() < total && i < 10000; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const bool writesNothing = prefault.GoesOnWhileWritten();
  prefault.Release();
  EXPECT_EQ(prefault.Touched(), helped ? total : 0);
  if (!helped) return;
  std::vector<unsigned char> expected(buffer.size(), 0xAB);
  for (const auto& b : blocks)
    for (std::size_t off = 0; off < b.bytes && !writesNothing; off += 4096) expected[b.at + off] = 0;
  EXPECT_TRUE(buffer == expected);

  // Released at once: once Release returns no helper writes any more, so the reader
  // may fill the blocks.
  std::vector<unsigned char> big(16 << 20, 1);
  MemoryReuse::Prefault stopped({std::span<std::byte>(reinterpret_cast<std::byte*>(big.data()), big.size())});
  stopped.Release();
  const std::size_t atRelease = stopped.Touched();
  std::fill(big.begin(), big.end(), 2);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(stopped.Touched(), atRelease);
  EXPECT_EQ(std::count(big.begin(), big.end(), 2), static_cast<std::ptrdiff_t>(big.size()));
  stopped.Release();  // a second time: nothing to do

  // Where the helpers write nothing, the reader fills fresh blocks while they go on, and
  // every byte it writes stays.
  const std::size_t size = 32 << 20;
  std::unique_ptr<unsigned char[]> fresh(new unsigned char[size]);
  MemoryReuse::Prefault meanwhile({std::span<std::byte>(reinterpret_cast<std::byte*>(fresh.get()), size)});
  if (!meanwhile.GoesOnWhileWritten()) meanwhile.Release();
  for (std::size_t i = 0; i < size; ++i) fresh[i] = static_cast<unsigned char>(i * 7 + 3);
  meanwhile.Release();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < size; ++i) kept += fresh[i] == static_cast<unsigned char>(i * 7 + 3);
  EXPECT_EQ(kept, size);
}

// Room made ready now is resident when the call returns (so a copy into it faults in
// nothing); room faulted in ahead keeps every byte its owner writes meanwhile; small room
// is left to the fill.
TEST(MemoryReuse, RoomFaultedInNowOrAheadOfItsFill) {
  const std::size_t size = 24 << 20, page = 4096;
  void* const mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  auto* const room = static_cast<std::byte*>(mapped);
  MemoryReuse::FaultInNow({std::span<std::byte>(room, size)});
  std::vector<unsigned char> resident(size / page);
  ASSERT_EQ(::mincore(mapped, size, resident.data()), 0);
  if (std::thread::hardware_concurrency() > 1) {
    EXPECT_EQ(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }),
              static_cast<std::ptrdiff_t>(resident.size()));
  }
  ::munmap(mapped, size);

  std::vector<unsigned char> fill;
  fill.reserve(size);
  auto ahead = MemoryReuse::FaultInAhead({MemoryReuse::SpareRoom(fill)});
  for (std::size_t i = 0; i < size; ++i) fill.push_back(static_cast<unsigned char>(i * 13 + 5));
  ahead.reset();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < size; ++i) kept += fill[i] == static_cast<unsigned char>(i * 13 + 5);
  EXPECT_EQ(kept, size);

  std::string small;
  small.reserve(64 << 10);
  EXPECT_EQ(MemoryReuse::FaultInAhead({MemoryReuse::SpareRoom(small)}), nullptr);
}

// Page faults this thread has taken in writing a new block of `bytes`, one byte a page;
// the block is kept, so that the next one comes from elsewhere in the heap.
long FaultsWritingNewBlock(std::size_t bytes) {
  rusage before{}, after{};
  ::getrusage(RUSAGE_THREAD, &before);
  auto* const block = static_cast<volatile unsigned char*>(std::malloc(bytes));
  if (!block) return -1;
  for (std::size_t at = 0; at < bytes; at += 4096) block[at] = 1;
  ::getrusage(RUSAGE_THREAD, &after);
  return after.ru_minflt - before.ru_minflt;
}

// Warm room serves this thread's next allocation from pages already in place: a block of
// 4 MB written after it takes a fraction of the faults that one from fresh pages takes (a
// fault a page). In a process of its own, whose heap keeps what is freed as the program's.
TEST(MemoryReuse, WarmRoomServesTheNextAllocationWithoutFreshPages) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers' allocator takes the place of the C library's heap";
#endif
  if (MemoryReuse::AddressSpaceLimited()) GTEST_SKIP() << "no warm room under an address-space limit";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    MemoryReuse::KeepFreedMemory();
    const long fresh = FaultsWritingNewBlock(4 << 20);
    MemoryReuse::WarmRoom room(8 << 20);
    room.Wait();
    const long warm = FaultsWritingNewBlock(4 << 20);
    // (Where fresh memory comes a huge page at a time, both take a handful: no telling.)
    std::_Exit(fresh < 256 ? 2 : warm >= 0 && warm * 8 < fresh ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "fresh memory comes in huge pages here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a block written after the warm room took fresh pages";
}

// A warm room still at work as it goes (at the program's exit, its helper waiting for an
// idle core on a busy machine, which can take seconds) holds nothing up: its helper is left
// to finish or to end with the process. In a process of its own, on one core, where the
// helper of the lowest priority cannot run while this thread can: the block is still taken
// once the room is gone.
TEST(MemoryReuse, AWarmRoomGoesWithoutWaitingForItsHelper) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers' allocator keeps no count of the C library's heap";
#endif
  if (MemoryReuse::AddressSpaceLimited()) GTEST_SKIP() << "no warm room under an address-space limit";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(::sched_getcpu(), &one);
    if (::sched_setaffinity(0, sizeof one, &one) != 0) std::_Exit(2);
    const auto taken = [] {
      const struct mallinfo2 m = ::mallinfo2();
      return m.uordblks + m.hblkhd;
    };
    constexpr std::size_t kBytes = std::size_t{64} << 20;
    const std::size_t before = taken();
    { MemoryReuse::WarmRoom room(kBytes); }
    std::_Exit(taken() >= before + kBytes ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "this process may not keep to one core";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the room waited for its helper to finish";
}

// The room kept back for a repaint, in a process of its own under an address-space limit
// 64 MB beyond what it maps: held whole where it fits and let go again; where it does not,
// held as far as the limit leaves but about a megabyte; let go once, and then nothing is
// held; held in part while other mappings take the room and whole again once they are gone.
// The room kept back for a layout takes the place of the one held before, is refused beyond
// the limit, and is let go. Without a limit nothing is held.
TEST(MemoryReuse, TheRoomToPaintIsHeldAsFarAsTheLimitLeaves) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  constexpr double kMb = 1 << 20;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct rlimit rl {};
    ::getrlimit(RLIMIT_AS, &rl);
    unsigned long long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
      std::fclose(f);
    }
    rl.rlim_cur = static_cast<rlim_t>(pages * static_cast<unsigned long long>(::sysconf(_SC_PAGE_SIZE)) + 64 * kMb);
    if (pages == 0 || ::setrlimit(RLIMIT_AS, &rl) != 0) std::_Exit(2);
    const double left = MemoryReuse::AddressSpaceLeft();
    MemoryReuse::SetRoomToPaint(static_cast<std::size_t>(32 * kMb));
    MemoryReuse::HoldRoomToPaint();
    if (MemoryReuse::AddressSpaceLeft() > left - 31 * kMb) std::_Exit(3);
    if (!MemoryReuse::ReleaseRoomToPaint() || MemoryReuse::AddressSpaceLeft() < left - kMb) std::_Exit(4);
    MemoryReuse::SetRoomToPaint(static_cast<std::size_t>(1024 * kMb));
    MemoryReuse::HoldRoomToPaint();
    const double beside = MemoryReuse::AddressSpaceLeft();
    if (beside < 0.5 * kMb || beside > 2 * kMb) std::_Exit(5);
    if (!MemoryReuse::ReleaseRoomToPaint() || MemoryReuse::ReleaseRoomToPaint()) std::_Exit(6);
    MemoryReuse::SetRoomToPaint(static_cast<std::size_t>(32 * kMb));
    const auto page = static_cast<double>(::sysconf(_SC_PAGE_SIZE));
    const auto otherBytes = static_cast<std::size_t>(std::floor((MemoryReuse::AddressSpaceLeft() - 8 * kMb) / page) * page);
    void* other = ::mmap(nullptr, otherBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (other == MAP_FAILED) std::_Exit(2);
    MemoryReuse::HoldRoomToPaint();
    const std::size_t inPart = MemoryReuse::RoomToPaintHeld();
    ::munmap(other, otherBytes);
    MemoryReuse::HoldRoomToPaint();
    if (inPart == 0 || inPart > 8 * kMb || MemoryReuse::RoomToPaintHeld() != 32 * kMb) std::_Exit(7);
    MemoryReuse::ReleaseRoomToPaint();
    const double free = MemoryReuse::AddressSpaceLeft();
    if (!MemoryReuse::HoldRoomToLayOut(static_cast<std::size_t>(16 * kMb)) ||
        MemoryReuse::AddressSpaceLeft() > free - 15 * kMb)
      std::_Exit(8);
    if (!MemoryReuse::HoldRoomToLayOut(static_cast<std::size_t>(8 * kMb)) ||
        MemoryReuse::AddressSpaceLeft() < free - 9 * kMb)
      std::_Exit(9);
    if (MemoryReuse::HoldRoomToLayOut(static_cast<std::size_t>(1024 * kMb))) std::_Exit(10);
    MemoryReuse::ReleaseRoomToLayOut();
    if (MemoryReuse::AddressSpaceLeft() < free - kMb) std::_Exit(11);
    std::_Exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "no limit could be set";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the check that failed (3 whole, 4 let go, 5 partial, 6 let go once, "
                                        "7 whole again, 8 to 11 the room to lay out)";
  if (!MemoryReuse::AddressSpaceLimited()) {
    MemoryReuse::SetRoomToPaint(static_cast<std::size_t>(32 * kMb));
    MemoryReuse::HoldRoomToPaint();
    EXPECT_FALSE(MemoryReuse::ReleaseRoomToPaint());
    MemoryReuse::SetRoomToPaint(0);
    EXPECT_TRUE(MemoryReuse::HoldRoomToLayOut(static_cast<std::size_t>(32 * kMb)));
    MemoryReuse::ReleaseRoomToLayOut();
  }
#endif
}
