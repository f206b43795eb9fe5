#include "model/BigAlloc.h"

#include <cstdint>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#define QUILMET_HAVE_MADVISE 1
#endif

namespace Stats1 {
namespace {
constexpr std::size_t kHuge = std::size_t{2} << 20;
}

void* BigAllocate(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (bytes < kHuge) {
    void* p = std::malloc(bytes);
    if (!p) throw std::bad_alloc();
    return p;
  }
  const std::size_t rounded = (bytes + kHuge - 1) / kHuge * kHuge;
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

}  // namespace Stats1
