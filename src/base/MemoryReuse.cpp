#include "base/MemoryReuse.h"

#include "base/BigAlloc.h"
#include "base/OutOfMemory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>
#include <utility>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <limits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#if defined(MADV_POPULATE_WRITE)
#define QUILMET_HAVE_POPULATE 1
#endif
#endif

namespace MemoryReuse {
namespace {
std::atomic<bool> oneHeap{false};
constexpr const char* kTunable = "glibc.malloc.hugetlb";
constexpr const char* kTunableOn = "glibc.malloc.hugetlb=1";
}  // namespace

std::string TunablesWithHugePages(const std::string& existing) {
  if (existing.find(kTunable) != std::string::npos) return existing;  // the user's choice stands
  return existing.empty() ? std::string(kTunableOn) : existing + ":" + kTunableOn;
}

void StartWithHugePages(char** argv) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 35))
  // Only when huge pages are offered on request; never over and over (the tunable is in the
  // environment after the first restart, whatever the kernel made of it).
  const char* existing = std::getenv("GLIBC_TUNABLES");
  const bool wasSet = existing != nullptr;
  const std::string current = wasSet ? existing : "";  // a copy: setenv may replace the text
  const std::string wanted = TunablesWithHugePages(current);
  if (wanted == current) return;
  if (::access("/sys/kernel/mm/transparent_hugepage/enabled", R_OK) != 0) return;
  if (::setenv("GLIBC_TUNABLES", wanted.c_str(), 1) != 0) return;
  ::execv("/proc/self/exe", argv);
  // The restart failed: carry on as we are, and let no child inherit the setting.
  if (wasSet) ::setenv("GLIBC_TUNABLES", current.c_str(), 1);
  else ::unsetenv("GLIBC_TUNABLES");
#else
  (void)argv;
#endif
}

bool AddressSpaceLimited() {
  struct rlimit rl {};
  return ::getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY;
}

double AddressSpaceLeft() {
  struct rlimit rl {};
  if (::getrlimit(RLIMIT_AS, &rl) != 0 || rl.rlim_cur == RLIM_INFINITY) return std::numeric_limits<double>::infinity();
  // The first figure of statm: the pages of every mapping, as the limit counts them.
  double held = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    unsigned long long pages = 0;
    if (std::fscanf(f, "%llu", &pages) == 1)
      held = static_cast<double>(pages) * static_cast<double>(::sysconf(_SC_PAGE_SIZE));
    std::fclose(f);
  }
  return std::max(0.0, static_cast<double>(rl.rlim_cur) - held);
}

void KeepFreedMemory() {
#if defined(__GLIBC__)
  const bool limited = AddressSpaceLimited();
  // Blocks up to the allocator's largest threshold (32 MB) come from the heap, and the
  // heap's free top is not handed back below 1 GB: a procedure's freed buffers are there,
  // already faulted in, for the next one. The heap grows in steps of 64 MB, but under a
  // limit by what it needs: a step taken ahead could leave a block that fits no room.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  if (!limited) mallopt(M_TOP_PAD, 64 * 1024 * 1024);
  // Every thread that allocates would take a heap of its own, 64 MB of a limit, mostly
  // unused, for each reading thread: under one the other threads share one heap beside
  // the main thread's (they allocate little and seldom), which the main thread still
  // turns to when its own cannot grow.
  if (limited && mallopt(M_ARENA_MAX, 1) == 1) oneHeap = true;
#endif
  // A thread's stack (8 MB as a rule) counts whole against a limit, used or not: under
  // one, every thread started later (the window's painting helpers, the readers') takes
  // a stack of kLimitedStack, so the window still starts the threads it paints with
  // when the data has taken nearly all the rest.
  if (AddressSpaceLimited()) {
    pthread_attr_t attr;
    if (::pthread_attr_init(&attr) == 0) {
      if (::pthread_attr_setstacksize(&attr, kLimitedStack) == 0) ::pthread_setattr_default_np(&attr);
      ::pthread_attr_destroy(&attr);
    }
  }
}

namespace {

// A range of addresses kept back under a limit (no memory: it is never touched). Where
// the whole does not fit, a room that may be partial holds what is left of it but a
// little, which the window's small needs between two paints take; held in part, it is
// held in full again as soon as the whole fits (memory a refusal freed, say).
struct KeptRoom {
  static constexpr double kLeftBeside = 1 << 20;
  void* at = nullptr;
  std::size_t held = 0;
  std::size_t bytes = 0;
  bool partial = false;
  void Hold() noexcept {
    if ((at && held >= bytes) || bytes == 0 || !AddressSpaceLimited()) return;
    Release();
    std::size_t want = bytes;
    void* range = ::mmap(nullptr, want, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (range == MAP_FAILED && partial) {
      const auto page = static_cast<double>(::sysconf(_SC_PAGE_SIZE));
      const double left = std::floor((AddressSpaceLeft() - kLeftBeside) / page) * page;
      want = left > 0 ? std::min(bytes, static_cast<std::size_t>(left)) : 0;
      if (want > 0) range = ::mmap(nullptr, want, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    }
    if (range == MAP_FAILED || want == 0) return;
    at = range;
    held = want;
  }
  bool Release() noexcept {
    if (!at) return false;
    ::munmap(at, held);
    at = nullptr;
    return true;
  }
};
KeptRoom reserve{.bytes = kReserveBytes};
KeptRoom roomToPaint{.partial = true};
KeptRoom roomToLayOut;
bool reserveLent = false;  // let go for a window's first paint, which has yet to come

}  // namespace

void HoldReserve() noexcept {
  if (!reserveLent) reserve.Hold();
}
void ReleaseReserve() noexcept { reserve.Release(); }
bool LendReserve() noexcept {
  if (reserve.at || !AddressSpaceLimited()) return false;
  reserveLent = true;
  return true;
}
void EndReserveLoan() noexcept { reserveLent = false; }

void SetRoomToPaint(std::size_t bytes) noexcept {
  if (bytes == roomToPaint.bytes) return;
  const bool held = roomToPaint.at != nullptr;
  roomToPaint.Release();
  roomToPaint.bytes = bytes;
  if (held) roomToPaint.Hold();
}
namespace {
int roomToPaintLoans = 0;  // work alive that let the room go for itself
}  // namespace

void HoldRoomToPaint() noexcept {
  if (roomToPaintLoans == 0) roomToPaint.Hold();
}
RoomToPaintLent::RoomToPaintLent() noexcept { ++roomToPaintLoans; }
RoomToPaintLent::~RoomToPaintLent() { --roomToPaintLoans; }
bool ReleaseRoomToPaint() noexcept { return roomToPaint.Release(); }
std::size_t RoomToPaintHeld() noexcept { return roomToPaint.at ? roomToPaint.held : 0; }

bool HoldRoomToLayOut(std::size_t bytes) noexcept {
  roomToLayOut.Release();
  roomToLayOut.bytes = bytes;
  roomToLayOut.Hold();
  return bytes == 0 || roomToLayOut.at || !AddressSpaceLimited();
}
void ReleaseRoomToLayOut() noexcept {
  roomToLayOut.Release();
  roomToLayOut.bytes = 0;
}

void GiveBackFreedMemory() noexcept {
  Stats1::BigReleaseKept();
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

bool ThreadStarts() noexcept {
  if (!AddressSpaceLimited()) return true;
  try {
    std::thread([] {}).join();
    return true;
  } catch (...) {
    return false;
  }
}

bool ThreadsShareOneHeap() { return oneHeap.load(std::memory_order_relaxed); }

namespace {
constexpr std::size_t kPiece = std::size_t{2} << 20;  // one huge page
constexpr std::size_t kPage = 4096;
constexpr unsigned kMostHelpers = 4;

// The whole pages inside [from, to).
std::pair<std::byte*, std::size_t> WholePages(std::byte* from, std::byte* to) {
  const auto a = (reinterpret_cast<std::uintptr_t>(from) + kPage - 1) / kPage * kPage;
  const auto b = reinterpret_cast<std::uintptr_t>(to) / kPage * kPage;
  return {reinterpret_cast<std::byte*>(a), b > a ? b - a : 0};
}

// Has the kernel fault in the pages as if they were written, without writing them.
bool KernelFaultsIn(std::byte* at, std::size_t bytes) {
#if defined(QUILMET_HAVE_POPULATE)
  return bytes == 0 || ::madvise(at, bytes, MADV_POPULATE_WRITE) == 0;
#else
  (void)at, (void)bytes;
  return false;
#endif
}

// One write a page of [from, to) of the block: the kernel zero-fills the page (or the huge
// page) it lands in.
void WritePages(std::byte* block, std::size_t from, std::size_t to) {
  auto* const at = reinterpret_cast<volatile unsigned char*>(block);
  for (std::size_t off = from; off < to; off += kPage) at[off] = 0;
}

}  // namespace

Prefault::Prefault(std::vector<std::span<std::byte>> blocks, Writes writes) : blocks_(std::move(blocks)) {
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores < 2 || blocks_.empty() || AddressSpaceLimited()) return;
  // Where the kernel can fault pages in on request (Linux 5.14 and later), the helpers
  // never write to the blocks, and may go on while the reader fills them.
  for (const auto& b : blocks_) {
    const auto [at, bytes] = WholePages(b.data(), b.data() + b.size());
    if (bytes == 0) continue;
    kernelFaults_ = KernelFaultsIn(at, kPage);
    break;
  }
  if (writes == Writes::Never && !kernelFaults_) return;
  const unsigned helpers = std::min(cores - 1, kMostHelpers);
  try {
    helpers_.reserve(helpers);
  } catch (...) {
    if (!Memory::RanOut()) throw;
    return;  // the reader goes on without
  }
  try {
    for (unsigned i = 0; i < helpers; ++i) helpers_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // No more threads: the reader goes on with those there are.
  }
}

void Prefault::Work() {
  // The pieces are taken across the blocks in turn (the first piece of every block, then
  // the second ...), as a reader that fills all the columns of a row at once reaches them.
  std::size_t most = 0;
  for (const auto& b : blocks_) most = std::max(most, (b.size() + kPiece - 1) / kPiece);
  const std::size_t pieces = most * blocks_.size();
  for (std::size_t k; !stop_.load(std::memory_order_relaxed) && (k = next_.fetch_add(1)) < pieces;) {
    const std::span<std::byte> block = blocks_[k % blocks_.size()];
    const std::size_t from = k / blocks_.size() * kPiece;
    if (from >= block.size()) continue;
    const std::size_t to = std::min(block.size(), from + kPiece);
    if (kernelFaults_) {
      // The pages partly outside the piece are faulted in by whoever writes them first.
      const auto [at, bytes] = WholePages(block.data() + from, block.data() + to);
      KernelFaultsIn(at, bytes);
    } else {
      WritePages(block.data(), from, to);
    }
    touched_.fetch_add(to - from, std::memory_order_relaxed);
  }
}

void Prefault::Release() {
  stop_ = true;
  for (std::thread& t : helpers_) t.join();
  helpers_.clear();
}

void Prefault::Finish() {
  if (!helpers_.empty()) Work();
  Release();
}

namespace {
std::size_t TotalBytes(const std::vector<std::span<std::byte>>& blocks) {
  std::size_t bytes = 0;
  for (const auto& b : blocks) bytes += b.size();
  return bytes;
}
}  // namespace

WarmRoom::WarmRoom(std::size_t bytes) {
  if (bytes == 0 || AddressSpaceLimited()) return;
  void* const block = std::malloc(bytes);
  if (!block) return;
  try {
    helper_ = std::thread([block, bytes] {
      // Only on a core nothing else wants: the window and the work it starts come first.
      const sched_param lowest{};
      ::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &lowest);
      WritePages(static_cast<std::byte*>(block), 0, bytes);
      // Back to the heap it came from, the thread's that took it.
      std::free(block);
    });
  } catch (const std::system_error&) {
    std::free(block);
  }
}

WarmRoom::~WarmRoom() {
  if (helper_.joinable()) helper_.detach();
}

void WarmRoom::Wait() {
  if (helper_.joinable()) helper_.join();
}

void FillOnSmallPages(const std::vector<std::span<std::byte>>& blocks) noexcept {
#if defined(MADV_NOHUGEPAGE)
  for (const auto& b : blocks) {
    const auto [at, bytes] = WholePages(b.data(), b.data() + b.size());
    if (bytes > 0) ::madvise(at, bytes, MADV_NOHUGEPAGE);
  }
#else
  (void)blocks;
#endif
}

void FaultInWhole(std::span<std::byte> room) noexcept {
  const auto [at, bytes] = WholePages(room.data(), room.data() + room.size());
  KernelFaultsIn(at, bytes);
}

void FaultInNow(std::vector<std::span<std::byte>> blocks) {
  if (!Prefault::WorthwhileBytes(TotalBytes(blocks))) return;
  Prefault(std::move(blocks)).Finish();
}

std::unique_ptr<Prefault> FaultInAhead(std::vector<std::span<std::byte>> blocks) {
  if (!Prefault::WorthwhileBytes(TotalBytes(blocks))) return nullptr;
  try {
    return std::make_unique<Prefault>(std::move(blocks), Prefault::Writes::Never);
  } catch (...) {
    if (!Memory::RanOut()) throw;
    return nullptr;  // the fill faults its pages in itself
  }
}

}  // namespace MemoryReuse
