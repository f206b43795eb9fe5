#include "model/BigAlloc.h"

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

}  // namespace Stats1
