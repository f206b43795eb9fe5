#include "base/BigAlloc.h"

#include "base/MemoryReuse.h"
#include "base/OutOfMemory.h"

#include <cstdint>

// Under AddressSanitizer every block is the C library's, of exactly its size: the
// sanitizer then guards the bytes after each block and holds a freed block in quarantine
// before it serves another, so a read past the end of a column or through a pointer kept
// into a freed array is reported. (Blocks laid end to end would let such a read meet the
// next block's values, and a freed block kept for the next of its size would serve it at
// once.)
#if defined(QUILMET_ASAN)
#elif defined(__linux__) && __has_include(<sys/mman.h>) && __has_include(<malloc.h>)
#include <malloc.h>
#include <sys/mman.h>

#include <array>
#include <cerrno>
#include <mutex>
#include <unordered_map>
#define QUILMET_PACKED_BLOCKS 1
#elif __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define QUILMET_HAVE_MADVISE 1
#endif

namespace Stats1 {
namespace {
constexpr std::size_t kHuge = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t n, std::size_t step) { return (n + step - 1) / step * step; }

// A block under 2 MB comes from the C library's heap, on every system.
void* HeapBlock(std::size_t bytes) {
  void* p = std::malloc(bytes);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

#ifdef QUILMET_PACKED_BLOCKS
// Blocks of 2 MB and more are laid one after another, each on whole 4 KB pages, in
// a large range of address space taken once and made usable 64 MB at a time, advised
// as huge pages. A huge page at the end of one block then holds the start of the next:
// a table of many columns wastes at most part of one huge page, where a mapping per
// block would waste part of one per column (up to 2 MB each). A freed block's pages go
// back to the system; a block that grows moves its pages to the end of the blocks laid
// so far (or grows in place when it is the last one).
//
// A block whose size is close to whole huge pages (all but a 64th or less) is laid
// on huge pages of its own instead, from a huge page's edge: its pages can then be moved
// as whole huge pages, which stay huge pages. (Moving part of a huge page splits it into
// small pages, each of which costs a fault of its own when next touched, and on a
// virtual machine that costs nearly as much as fresh memory.) Such blocks grow, and take
// another block's pages behind theirs, without touching any fresh memory.
//
// A few blocks freed lately (at most kKeptBlocks, kKeptBytes in all) stay in memory for
// the next blocks of about their size: a tool run again, or a result made after its
// inputs were freed, writes pages already faulted in rather than fresh ones, which the
// system must clear (on a virtual machine, first fetch). They go back to the system as
// soon as a block must be laid in fresh memory (so what the blocks hold in memory never
// exceeds what they would hold without them), when more are freed than may be kept, or
// on request (BigReleaseKept).
//
// Where no fresh range can be mapped (under an address-space limit, most often), a block
// comes from the C library's heap instead: memory freed there (vectors, texts, blocks of
// the heap) may have left room that the limit counts still and a mapping cannot use.
namespace {
constexpr std::size_t kPage = 4096;
constexpr std::size_t kStep = std::size_t{64} << 20;     // made usable at a time
constexpr std::size_t kReserve = std::size_t{64} << 30;  // address space taken at a time (no memory)
constexpr std::size_t kKeptBlocks = 8;
constexpr std::size_t kKeptBytes = std::size_t{32} << 20;

struct Blocks {
  std::mutex lock;
  char* next = nullptr;    // where the next block goes
  char* usable = nullptr;  // the end of the usable part of the range
  char* end = nullptr;     // the end of the range
  // A laid block: the bytes it spans, and the unused pages laid before it to start it on
  // a huge page's edge, which go back to the system with it (kept, they would stay
  // mapped after both neighbours were freed, one more mapping each time).
  struct Laid {
    std::size_t len;
    std::size_t pad;
  };
  std::unordered_map<void*, Laid> live;
  // Blocks freed lately and kept in memory, the oldest first.
  struct Kept {
    char* at;
    Laid laid;
  };
  std::array<Kept, kKeptBlocks> kept{};
  std::size_t keptCount = 0;
  std::size_t keptBytes = 0;
  // Bytes of blocks given back to the system and not yet laid again: the kernel hands
  // such pages out again at once, where pages the process never had may first have to
  // be set up.
  std::size_t givenBack = 0;
};
// Never destroyed: blocks are freed from static destructors too.
Blocks& State() {
  static Blocks* b = new Blocks;
  return *b;
}

// The lock is held. Takes a fresh range of address space for at least len bytes (2 MB
// aligned, not yet usable, so it costs no memory), the largest the system allows up to
// kReserve. What the old range has not used is given back, but for the huge page the
// last block ends in. Under an address-space limit (ulimit -v), where a range costs what
// it spans, no more than the block needs or kStep: a large range taken ahead would leave
// no room for threads' stacks and heaps.
bool ReserveLocked(Blocks& b, std::size_t len) {
  const std::size_t least = RoundUp(len, kHuge);
  const std::size_t most = MemoryReuse::AddressSpaceLimited() ? std::max(least, kStep) : std::max(kReserve, least);
  for (std::size_t size = most;; size = std::max(size / 4, least)) {
    void* raw = ::mmap(nullptr, size + kHuge, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (raw == MAP_FAILED) {
      if (size == least) return false;
      continue;
    }
    char* const at = static_cast<char*>(raw);
    char* const p = reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(at), kHuge));
    if (p > at) ::munmap(at, static_cast<std::size_t>(p - at));
    ::munmap(p + size, static_cast<std::size_t>(at + kHuge - p));
    char* const unused = reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(b.next), kHuge));
    if (b.end > unused) ::munmap(unused, static_cast<std::size_t>(b.end - unused));
    b.next = b.usable = p;
    b.end = p + size;
    return true;
  }
}

// The lock is held. Makes room for len more bytes after the last block: the range is
// made usable further (or a fresh range taken), so blocks go on across the steps.
bool MapMoreLocked(Blocks& b, std::size_t len) {
  const std::size_t have = static_cast<std::size_t>(b.usable - b.next);
  if (have >= len) return true;
  if (static_cast<std::size_t>(b.end - b.next) < len) {
    if (!ReserveLocked(b, len)) return false;
  }
  const std::size_t more = std::min(RoundUp(std::max(len - static_cast<std::size_t>(b.usable - b.next), kStep), kHuge),
                                    static_cast<std::size_t>(b.end - b.usable));
  if (::mprotect(b.usable, more, PROT_READ | PROT_WRITE) != 0) return false;
  ::madvise(b.usable, more, MADV_HUGEPAGE);
  b.usable += more;
  return true;
}

// The lock is held. Fresh room of len bytes was laid: it takes the pages given back first.
void LaidFreshLocked(Blocks& b, std::size_t len) { b.givenBack -= std::min(b.givenBack, len); }

// Whether a block of len bytes goes on huge pages of its own: the last one is mostly used.
bool OnOwnHugePages(std::size_t len) { return len >= kHuge && (RoundUp(len, kHuge) - len) * 64 <= len; }

// The lock is held. Lays a block of len bytes (whole pages) after the last one, or on
// huge pages of its own, and records it; throws bad_alloc.
char* LayLocked(Blocks& b, std::size_t len, bool ownHugePages) {
  if (ownHugePages) {
    len = RoundUp(len, kHuge);
    auto skip = [&b] { return RoundUp(reinterpret_cast<std::uintptr_t>(b.next), kHuge) - reinterpret_cast<std::uintptr_t>(b.next); };
    if (!MapMoreLocked(b, skip() + len)) throw std::bad_alloc();
    const std::size_t pad = skip();  // (a fresh range starts on a huge page's edge)
    char* const p = b.next + pad;
    b.live.emplace(p, Blocks::Laid{len, pad});  // may throw: nothing laid yet
    b.next = p + len;
    LaidFreshLocked(b, len);
    return p;
  }
  if (!MapMoreLocked(b, len)) throw std::bad_alloc();
  char* const p = b.next;
  b.live.emplace(p, Blocks::Laid{len, 0});  // may throw: nothing laid yet
  b.next += len;
  LaidFreshLocked(b, len);
  return p;
}

bool OnHugePageEdge(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % kHuge == 0; }

// The lock is held. Gives a laid block's pages (and the unused ones before it) back.
void UnmapLocked(Blocks& b, char* at, const Blocks::Laid& laid) {
  ::munmap(at - laid.pad, laid.pad + laid.len);
  b.givenBack += laid.len;
}

// The lock is held. Gives the oldest kept block back to the system.
void DropOldestKeptLocked(Blocks& b) {
  UnmapLocked(b, b.kept[0].at, b.kept[0].laid);
  b.keptBytes -= b.kept[0].laid.len;
  std::move(b.kept.begin() + 1, b.kept.begin() + static_cast<std::ptrdiff_t>(b.keptCount), b.kept.begin());
  --b.keptCount;
}

void ReleaseKeptLocked(Blocks& b) {
  while (b.keptCount > 0) DropOldestKeptLocked(b);
}

// The lock is held. Keeps a freed block in memory for a later one, or gives it back
// when it is larger than all that may be kept.
void KeepLocked(Blocks& b, char* at, const Blocks::Laid& laid) {
  if (laid.len > kKeptBytes) return UnmapLocked(b, at, laid);
  while (b.keptCount == kKeptBlocks || b.keptBytes + laid.len > kKeptBytes) DropOldestKeptLocked(b);
  b.kept[b.keptCount++] = {at, laid};
  b.keptBytes += laid.len;
}

// The lock is held. A kept block for a block of len bytes (whole pages), the latest
// freed that fits, recorded as laid again; null when none fits. It fits when it holds
// len with at most an eighth of it to spare, and, for a block to lie on huge pages of
// its own, lies so itself.
char* TakeKeptLocked(Blocks& b, std::size_t len, bool ownHugePages) {
  if (ownHugePages) len = RoundUp(len, kHuge);
  for (std::size_t k = b.keptCount; k-- > 0;) {
    const Blocks::Kept& kept = b.kept[k];
    if (kept.laid.len < len || kept.laid.len - len > kept.laid.len / 8) continue;
    if (ownHugePages && !(OnHugePageEdge(kept.at) && kept.laid.len % kHuge == 0)) continue;
    b.live.emplace(kept.at, kept.laid);  // may throw: the block stays kept
    char* const at = kept.at;
    const std::size_t keptLen = kept.laid.len;
    b.keptBytes -= keptLen;
    std::move(b.kept.begin() + static_cast<std::ptrdiff_t>(k) + 1,
              b.kept.begin() + static_cast<std::ptrdiff_t>(b.keptCount), b.kept.begin() + static_cast<std::ptrdiff_t>(k));
    --b.keptCount;
    return at;
  }
  return nullptr;
}

// Moves len bytes of pages (len a multiple of the page size) from src to dst, a range
// usable already, without copying them. A range the kernel refuses to move in one call
// (it spans mappings of different kinds, as advice on a part of one makes) goes in
// pieces split on huge page edges; a piece that cannot be moved is copied and let go.
void MovePages(char* src, std::size_t len, char* dst) noexcept {
  if (::mremap(src, len, len, MREMAP_MAYMOVE | MREMAP_FIXED, dst) != MAP_FAILED) return;
  if (errno == EFAULT && len > kPage) {
    const std::size_t half = RoundUp(len / 2, len > kHuge ? kHuge : kPage);
    MovePages(src, half, dst);
    MovePages(src + half, len - half, dst + half);
    return;
  }
  std::memcpy(dst, src, len);
  ::munmap(src, len);
}

// The bytes a laid block spans, or 0 for a block from the heap.
std::size_t LaidBytes(void* p) {
  Blocks& b = State();
  std::lock_guard<std::mutex> g(b.lock);
  const auto it = b.live.find(p);
  return it == b.live.end() ? 0 : it->second.len;
}
}  // namespace

namespace {
// The lock is held. Whether a block of len bytes (whole pages) that no kept block serves
// lies on pages the process held before: fresh room is laid once the kept blocks went back.
bool HeldBeforeLocked(const Blocks& b, std::size_t len) { return b.givenBack + b.keptBytes >= len; }

// A block of BigAllocate, or of BigAllocateToFill where `toFill`.
void* Allocate(std::size_t bytes, bool toFill) {
  if (bytes == 0) bytes = 1;
  if (bytes < kHuge) return HeapBlock(bytes);
  Blocks& b = State();
  const std::size_t len = RoundUp(bytes, kPage);
  const bool own = OnOwnHugePages(len);
  char* p = nullptr;
  bool small = false;
  {
    std::lock_guard<std::mutex> g(b.lock);
    if (char* kept = TakeKeptLocked(b, len, own)) return kept;
    // A block on small pages gains nothing from starting on a huge page's edge.
    small = toFill && !HeldBeforeLocked(b, len);
    ReleaseKeptLocked(b);
    try {
      p = LayLocked(b, len, own && !small);
    } catch (...) {
      if (!Memory::RanOut()) throw;
      // No fresh range to be had: the heap may still hold room.
    }
  }
  if (!p) return HeapBlock(bytes);
  if (small) {
    const std::span<std::byte> room(reinterpret_cast<std::byte*>(p), len);
    MemoryReuse::FillOnSmallPages({room});
    MemoryReuse::FaultInWhole(room);
  }
  return p;
}
}  // namespace

void* BigAllocate(std::size_t bytes) { return Allocate(bytes, false); }

void* BigAllocateToFill(std::size_t bytes) { return Allocate(bytes, true); }

void BigFree(void* p) noexcept {
  if (!p) return;
  Blocks& b = State();
  {
    std::lock_guard<std::mutex> g(b.lock);
    const auto it = b.live.find(p);
    if (it != b.live.end()) {
      const Blocks::Laid laid = it->second;
      b.live.erase(it);
      KeepLocked(b, static_cast<char*>(p), laid);
      return;
    }
  }
  std::free(p);
}

void* BigReallocate(void* p, std::size_t bytes) {
  if (!p) return BigAllocate(bytes);
  if (bytes == 0) bytes = 1;
  const std::size_t len = LaidBytes(p);
  if (len == 0) {
    if (bytes < kHuge) {
      void* q = std::realloc(p, bytes);
      if (!q) throw std::bad_alloc();
      return q;
    }
    // A heap block that reaches 2 MB is laid out as a block, once.
    void* q = BigAllocate(bytes);
    std::memcpy(q, p, std::min(::malloc_usable_size(p), bytes));
    std::free(p);
    return q;
  }
  char* const at = static_cast<char*>(p);
  // A block on huge pages of its own stays so, and its huge pages move whole.
  const bool own = OnHugePageEdge(at) && len % kHuge == 0;
  const std::size_t want = RoundUp(bytes, own ? kHuge : kPage);
  if (want <= len) return p;  // a block never shrinks
  Blocks& b = State();
  char* q;
  std::size_t pad = 0;
  {
    std::lock_guard<std::mutex> g(b.lock);
    ReleaseKeptLocked(b);  // fresh memory follows
    // The last block laid grows where it lies, into a fresh mapping behind it if need be.
    if (at + len == b.next && MapMoreLocked(b, want - len) && at + len == b.next) {
      b.next += want - len;
      b.live[p].len = want;
      LaidFreshLocked(b, want - len);
      return p;
    }
    try {
      q = LayLocked(b, want, own || OnOwnHugePages(want));
    } catch (...) {
      if (!Memory::RanOut()) throw;
      q = nullptr;
    }
    if (q) {
      pad = b.live[p].pad;
      b.live.erase(p);
    }
  }
  if (!q) {
    // No fresh range to be had: the values move into the heap (throws, the block intact).
    void* h = HeapBlock(bytes);
    std::memcpy(h, p, std::min(len, bytes));
    BigFree(p);
    return h;
  }
  MovePages(at, len, q);
  if (pad) ::munmap(at - pad, pad);
  return q;
}

std::size_t BigAppendRoom(std::size_t bytes, const void* tail, std::size_t tailBytes) {
  const std::size_t tailLen = tail ? LaidBytes(const_cast<void*>(tail)) : 0;
  const bool moves = tailBytes >= kHuge && OnHugePageEdge(tail) && tailLen % kHuge == 0 && tailLen > 0;
  return moves ? RoundUp(bytes, kHuge) + RoundUp(tailBytes, kHuge) : bytes + tailBytes;
}

void BigAppendBlock(void* p, std::size_t bytes, void* tail, std::size_t tailBytes) noexcept {
  char* const at = static_cast<char*>(p);
  char* const from = static_cast<char*>(tail);
  const std::size_t room = LaidBytes(p), tailLen = LaidBytes(tail);
  const std::size_t start = RoundUp(bytes, kHuge), moved = RoundUp(tailBytes, kHuge);
  // Whole huge pages move, from one huge page's edge to another's, where both blocks lie
  // on huge pages of their own; otherwise the values are copied.
  if (tailBytes < kHuge || !OnHugePageEdge(at) || !OnHugePageEdge(from) || room % kHuge != 0 ||
      tailLen % kHuge != 0 || moved > tailLen || start + moved > room) {
    if (tailBytes) std::memcpy(at + bytes, from, tailBytes);
    BigFree(tail);
    return;
  }
  std::size_t pad;
  {
    Blocks& b = State();
    std::lock_guard<std::mutex> g(b.lock);
    pad = b.live[tail].pad;
    b.live.erase(tail);
  }
  if (pad) ::munmap(from - pad, pad);
  if (tailLen > moved) ::munmap(from + moved, tailLen - moved);
  MovePages(from, moved, at + start);
  // The moved values start on a huge page's edge: they move down onto the end of p's
  // own values, over pages already in memory.
  if (start != bytes) std::memmove(at + bytes, at + start, tailBytes);
}

bool BigRoomHeldBefore(std::size_t bytes) {
  if (bytes < kHuge) return true;
  Blocks& b = State();
  std::lock_guard<std::mutex> g(b.lock);
  return HeldBeforeLocked(b, RoundUp(bytes, kPage));
}

void BigReleaseKept() noexcept {
  Blocks& b = State();
  std::lock_guard<std::mutex> g(b.lock);
  ReleaseKeptLocked(b);
  // The range made usable and taken ahead for the blocks to come, but for the huge page
  // the last block ends in: the next block takes a range of its own.
  char* const unused = reinterpret_cast<char*>(RoundUp(reinterpret_cast<std::uintptr_t>(b.next), kHuge));
  if (b.end > unused) {
    ::munmap(unused, static_cast<std::size_t>(b.end - unused));
    b.usable = b.end = unused;
  }
}

#else  // elsewhere, and under AddressSanitizer: the C library's blocks (elsewhere 2 MB
       // aligned and advised as huge pages)

bool BigRoomHeldBefore(std::size_t) { return true; }

void BigReleaseKept() noexcept {}

std::size_t BigAppendRoom(std::size_t bytes, const void*, std::size_t tailBytes) { return bytes + tailBytes; }

void BigAppendBlock(void* p, std::size_t bytes, void* tail, std::size_t tailBytes) noexcept {
  if (tailBytes) std::memcpy(static_cast<char*>(p) + bytes, tail, tailBytes);
  BigFree(tail);
}

void* BigAllocateToFill(std::size_t bytes) { return BigAllocate(bytes); }

void* BigAllocate(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
#ifdef QUILMET_ASAN
  constexpr bool exact = true;
#else
  constexpr bool exact = false;
#endif
  if (bytes < kHuge || exact) return HeapBlock(bytes);
  const std::size_t rounded = RoundUp(bytes, kHuge);
  void* p = std::aligned_alloc(kHuge, rounded);
  if (!p) throw std::bad_alloc();
#ifdef QUILMET_HAVE_MADVISE
  ::madvise(p, rounded, MADV_HUGEPAGE);
#endif
  return p;
}

void BigFree(void* p) noexcept { std::free(p); }

void* BigReallocate(void* p, std::size_t bytes) {
  if (!p) return BigAllocate(bytes);
  if (bytes == 0) bytes = 1;
  // The C library grows a block into free space after it, or moves a block mapped on
  // its own by remapping its pages; only otherwise does it copy.
  void* q = std::realloc(p, bytes);
  if (!q) throw std::bad_alloc();
#ifdef QUILMET_HAVE_MADVISE
  if (bytes >= 2 * kHuge) {
    // The whole huge pages inside the block.
    const auto at = reinterpret_cast<std::uintptr_t>(q);
    const std::uintptr_t from = (at + kHuge - 1) / kHuge * kHuge, to = (at + bytes) / kHuge * kHuge;
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
  }
#endif
  return q;
}

#endif

}  // namespace Stats1
