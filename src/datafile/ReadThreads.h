#pragma once
// The threads a large file is read on: the native load and the text import cut their
// text into runs of whole lines or records and hand the runs out to these threads; the
// correlation matrix shares its pairs out over as many.
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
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

// Where the runs of a text from `from` to `end` begin: `from`, then the first line start at
// or after each multiple of `target`. range(at, n, bytes) reads n bytes at `at` into bytes;
// false when it could not, and then so is this.
template <class Range>
bool LineStarts(std::size_t from, std::size_t end, std::size_t target, Range&& range,
                std::vector<std::size_t>& starts) {
  starts.assign(1, from);
  for (std::size_t b = from + target; b < end; b += target) {
    if (b <= starts.back()) continue;
    std::size_t at = b - 1, start = end;
    while (at < end) {
      const std::size_t n = std::min<std::size_t>(end - at, 4096);
      std::string_view bytes;
      if (!range(at, n, bytes)) return false;
      if (const void* nl = std::memchr(bytes.data(), '\n', n)) {
        start = at + static_cast<std::size_t>(static_cast<const char*>(nl) - bytes.data()) + 1;
        break;
      }
      at += n;
    }
    if (start >= end) break;
    if (start > starts.back()) starts.push_back(start);
  }
  return true;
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
