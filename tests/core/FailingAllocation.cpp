#include "FailingAllocation.h"

#include <cstdlib>
#include <new>

#include "../common/UnderLimit.h"

namespace {

thread_local std::int64_t untilFailure = 0;  // 0: none set
thread_local bool failed = false;

}  // namespace

namespace testsupport {

#if defined(QUILMET_SANITIZED)
bool AllocationFailuresAvailable() { return false; }
#else
bool AllocationFailuresAvailable() { return true; }
#endif

void FailAllocation(std::int64_t nth) {
  untilFailure = nth > 0 ? nth : 0;
  if (nth > 0) failed = false;
}

bool AllocationFailed() { return failed; }

}  // namespace testsupport

#if !defined(QUILMET_SANITIZED)
// The C++ library's array and nothrow forms call these.
void* operator new(std::size_t bytes) {
  if (untilFailure > 0 && --untilFailure == 0) {
    failed = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
