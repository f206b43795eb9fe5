/*
 * Global operator new runs on malloc and passes two countdowns on the way, one private to the
 * thread and one shared by all threads. A countdown that reaches 0 throws and is thereby off
 * again, so the allocations after it succeed.
 */
#include "FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "../common/UnderLimit.h"

namespace {

thread_local std::int64_t untilFailure = 0;  // 0: none set
thread_local bool failed = false;
std::atomic<std::int64_t> untilAnyFailure{0};  // counted over every thread; 0: none set
std::atomic<bool> failedOnAny{false};
std::atomic<bool> failedOnAnother{false};  // thrown on a thread other than the one that set it
thread_local bool setsFailures = false;

}  // namespace

namespace testsupport {

#if defined(QUILMET_SANITIZED)
bool AllocationFailuresAvailable() { return false; }
#else
bool AllocationFailuresAvailable() { return true; }
#endif

void FailAllocation(std::int64_t nth) {
  untilFailure = nth > 0 ? nth : 0;
  // Taking a failure back with 0 keeps the flags, so a test can still ask afterwards whether it
  // was reached.
  if (nth > 0) failed = failedOnAny = false;
}

void FailAllocationOnAnyThread(std::int64_t nth) {
  setsFailures = true;
  untilAnyFailure = nth > 0 ? nth : 0;
  if (nth > 0) failed = failedOnAny = failedOnAnother = false;
}

bool AllocationFailed() { return failed || failedOnAny; }

bool AllocationFailedOnAnotherThread() { return failedOnAnother; }

}  // namespace testsupport

#if !defined(QUILMET_SANITIZED)
// The C++ library's array and nothrow forms call these.
void* operator new(std::size_t bytes) {
  if (untilFailure > 0 && --untilFailure == 0) {
    failed = true;
    throw std::bad_alloc();
  }
  // Several threads may pass the first check together; only the one whose fetch_sub returns 1
  // throws. The others push the count below 0, which also reads as off.
  if (untilAnyFailure.load(std::memory_order_relaxed) > 0 && untilAnyFailure.fetch_sub(1) == 1) {
    failedOnAny = true;
    failedOnAnother = !setsFailures;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which operator new must not, so one byte is requested.
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif
