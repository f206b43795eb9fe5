#pragma once
// A failing allocation, for the tests of what running out of memory part way through a
// command leaves: the core tests replace operator new with one that counts this
// thread's allocations and can make one of them throw std::bad_alloc, as a process
// that has run out of memory would at that point. Memory taken otherwise (the large
// blocks' own ranges) is not counted. Under a sanitizer, whose own operator new checks
// every delete, the replacement is left out and the tests that need it skip.
#include <cstdint>

namespace testsupport {

// Whether this test binary carries the replacement.
bool AllocationFailuresAvailable();
// The allocation this thread makes nth from now (1: the next) throws std::bad_alloc,
// once; the ones after it succeed. 0 takes back a failure not yet reached.
void FailAllocation(std::int64_t nth);
// The allocation made nth from now by any thread, this one or the helpers of a command
// that works on several, throws std::bad_alloc, once; 0 takes it back.
void FailAllocationOnAnyThread(std::int64_t nth);
// Whether the failure set last was reached (and thrown), until another is set.
bool AllocationFailed();
// Whether the failure FailAllocationOnAnyThread set last was thrown on another thread than
// the one that set it: on a helper.
bool AllocationFailedOnAnotherThread();

}  // namespace testsupport
