#pragma once
// The threads a large file is read on: the native load and the text import cut their
// text into runs of whole lines or records and hand the runs out to these threads; the
// correlation matrix shares its pairs out over as many.
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace ReadThreads {

// The threads to read on: `asked` when not 0, else one for each core this process may
// run on, up to 8.
inline unsigned ThreadsFor(unsigned asked) {
  if (asked > 0) return asked;
  unsigned cores = std::thread::hardware_concurrency();
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) cores = static_cast<unsigned>(CPU_COUNT(&set));
  return std::clamp(cores, 1u, 8u);
}

// Calls job(k, buffer) for k from 0 to n - 1 on up to `threads` threads (this one among
// them), each with a buffer of its own; a job that returns false stops those not yet
// begun. False when one did. Memory running out on any thread is thrown here.
template <class Job>
bool OnThreads(std::size_t n, unsigned threads, Job&& job) {
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false}, outOfMemory{false};
  auto work = [&] {
    std::string buffer;
    try {
      for (std::size_t k; !stop.load(std::memory_order_relaxed) && (k = next.fetch_add(1)) < n;)
        if (!job(k, buffer)) stop = true;
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
      stop = true;
    }
  };
  std::vector<std::thread> helpers;
  const std::size_t wanted = std::min<std::size_t>(threads, n);
  helpers.reserve(wanted);
  try {
    while (helpers.size() + 1 < wanted) helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // No more threads to be had: those started and this one do every job.
  }
  work();
  for (auto& h : helpers) h.join();
  if (outOfMemory) throw std::bad_alloc();
  return !stop;
}

}  // namespace ReadThreads
