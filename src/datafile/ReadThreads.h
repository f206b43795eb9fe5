#pragma once
// The threads a large file is read on: the native load and the text import cut their
// text into runs of whole lines or records and hand the runs out to these threads; the
// correlation matrix shares its pairs out over as many.
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/MemoryReuse.h"
#include "base/OutOfMemory.h"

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

// The address space of the C library's heap for a thread (64 MB).
inline constexpr double kThreadHeapBytes = static_cast<double>(std::size_t{64} << 20);

// The stack of a helper thread, as large as the system gives a new thread (8 MB as a
// rule), with a guard page below it.
inline std::size_t StackBytes() {
  std::size_t stack = std::size_t{8} << 20;
  pthread_attr_t attr;
  if (::pthread_getattr_default_np(&attr) == 0) {
    ::pthread_attr_getstacksize(&attr, &stack);
    ::pthread_attr_destroy(&attr);
  }
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return (stack + page - 1) / page * page + page;
}

// The address space a helper thread takes: its stack, twice its buffer's `bufferBytes`
// (as a buffer regrows), and a heap range of its own, unless the threads share one.
inline double HelperBytes(std::size_t bufferBytes) {
  const double heap = MemoryReuse::ThreadsShareOneHeap() ? 0.0 : kThreadHeapBytes;
  return static_cast<double>(StackBytes()) + 2.0 * static_cast<double>(bufferBytes) + heap;
}

// A helper thread on a stack mapped for it, given back to the system once the thread is
// joined. (The C library keeps the stacks of threads that ended for the next ones, up to
// 40 MB, each with a block of the heap beside it: under an address-space limit they would
// stay counted after the work, and hold the heap's freed room, which a read tried again
// on one thread then could not have.) The stack is mapped apart from starting the thread,
// so that OnThreads maps every helper's before any starts.
class Helper {
 public:
  Helper() = default;
  Helper(const Helper&) = delete;
  Helper& operator=(const Helper&) = delete;
  ~Helper() {
    Join();
    Unmap();
  }
  // Maps the thread's stack; false when there was no room for it.
  bool Map() {
    const std::size_t bytes = StackBytes(), guard = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* const at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (at == MAP_FAILED) return false;
    if (::mprotect(at, guard, PROT_NONE) != 0) {
      ::munmap(at, bytes);
      return false;
    }
    stack_ = at;
    bytes_ = bytes;
    return true;
  }
  // Runs work() on the thread, on the stack Map gave; false when no thread was to be had.
  // With `startOn`, the thread starts on one of those cores (work() widens its cores
  // again), or where the system puts it when it cannot start there.
  template <class Work>
  bool Start(Work& work, const cpu_set_t* startOn = nullptr) {
    if (!stack_) return false;
    const std::size_t guard = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    for (const cpu_set_t* cores : {startOn, static_cast<const cpu_set_t*>(nullptr)}) {
      pthread_attr_t attr;
      if (::pthread_attr_init(&attr) != 0) return false;
      started_ = ::pthread_attr_setstack(&attr, static_cast<char*>(stack_) + guard, bytes_ - guard) == 0 &&
                 (!cores || ::pthread_attr_setaffinity_np(&attr, sizeof *cores, cores) == 0) &&
                 ::pthread_create(&thread_, &attr, &Run<Work>, &work) == 0;
      ::pthread_attr_destroy(&attr);
      if (started_ || !cores) break;
    }
    return started_;
  }
  // Waits for the thread to end.
  void Join() {
    if (!started_) return;
    ::pthread_join(thread_, nullptr);
    started_ = false;
  }
  // Gives the stack back (after Join).
  void Unmap() {
    if (!stack_) return;
    ::munmap(stack_, bytes_);
    stack_ = nullptr;
  }

 private:
  template <class Work>
  static void* Run(void* work) noexcept {
    (*static_cast<Work*>(work))();
    return nullptr;
  }
  pthread_t thread_{};
  bool started_ = false;
  void* stack_ = nullptr;
  std::size_t bytes_ = 0;
};

// The cores a helper thread starts on: those this process may run on but the one this
// thread runs on, so that the system starts no helper on that core, to take turns with
// this thread while another core stands idle (a new thread is put on a core by the load
// the system last saw there, and the threads of a read are then too busy for the system
// to move one for tens of milliseconds). The helper widens its cores again to all of the
// process's as it starts (Widen), so no core the user set is kept from it.
class StartCores {
 public:
  StartCores() {
    CPU_ZERO(&all_);
    if (::sched_getaffinity(0, sizeof all_, &all_) != 0 || CPU_COUNT(&all_) < 2) return;
    const int here = ::sched_getcpu();
    if (here < 0 || here >= CPU_SETSIZE || !CPU_ISSET(here, &all_)) return;
    start_ = all_;
    CPU_CLR(here, &start_);
    set_ = true;
  }
  // The cores a helper starts on (none: where the system puts it).
  const cpu_set_t* Start() const { return set_ ? &start_ : nullptr; }
  // On a helper: its cores made all of the process's again.
  void Widen() const {
    if (set_) ::sched_setaffinity(0, sizeof all_, &all_);
  }

 private:
  cpu_set_t all_, start_;
  bool set_ = false;
};

// How many of `wanted` threads (this one among them) to work on when the process may
// still take `left` bytes of address space, `later` of which what follows the threads'
// work will take, and each helper takes `perHelper`: as many as leave that room, down to
// this thread alone, so work that fits on one thread never runs out on several.
inline unsigned ThreadsWithin(unsigned wanted, double left, double later, double perHelper) {
  if (wanted <= 1) return 1;
  if (!(left < std::numeric_limits<double>::infinity())) return wanted;
  const double room = left - later;
  if (!(perHelper > 0) || !(room >= perHelper)) return 1;
  return static_cast<unsigned>(std::min<double>(wanted, 1 + std::floor(room / perHelper)));
}

// How many threads (this one among them) OnThreads would work on for n jobs now, each
// helper with a buffer of up to `bufferBytes`, leaving `later` bytes of the address space
// for what follows. A reader for which that is this thread alone takes the road one thread
// takes from the start: its parts held apart until they are joined would only cost room.
inline unsigned ThreadsToStart(std::size_t n, unsigned threads, double later, std::size_t bufferBytes) {
  const std::size_t wanted = std::min<std::size_t>(threads, n);
  if (wanted <= 1) return 1;
  // A heap the helpers share is counted once, beside what follows.
  const double shared = MemoryReuse::ThreadsShareOneHeap() ? kThreadHeapBytes : 0.0;
  return ThreadsWithin(static_cast<unsigned>(wanted), MemoryReuse::AddressSpaceLeft(), later + shared,
                       HelperBytes(bufferBytes));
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

// The longest of the runs that begin at `starts` (in order) and end at the next one, the
// last at `end`: the most a thread's buffer holds of them.
inline std::size_t LongestRun(const std::vector<std::size_t>& starts, std::size_t end) {
  std::size_t most = 0;
  for (std::size_t k = 0; k < starts.size(); ++k)
    most = std::max(most, (k + 1 < starts.size() ? starts[k + 1] : end) - starts[k]);
  return most;
}

// For a test that needs the helpers' own work (memory running out on a helper, say): while
// true, OnThreads's calling thread takes no job until each helper it started has done its
// first job or found none left. Without it a helper may take no job at all where the system
// gives the helpers no core of their own (one busy core): the calling thread does them all
// before they first run. False in the program.
inline bool HelpersFirst = false;

// Calls job(k, buffer) for k from 0 to n - 1 on up to `threads` threads (this one among
// them), each with a buffer of its own; a job that returns false stops those not yet
// begun. False when one did. Memory running out on any thread is thrown here. Under an
// address-space limit only as many threads start as leave `later` bytes of it for what
// follows, each taking its stack and a buffer of up to `bufferBytes` (ThreadsWithin).
//
// Nothing is mapped or unmapped while the threads work: every helper's stack is mapped
// before the first starts and given back after the last has ended, and each thread's
// buffer is allocated here, before them, with room for `bufferBytes`. (A thread that maps
// memory waits for every fault in the process's pages that has begun to end, and every
// fault begun after it waits for it; on a virtual machine whose host takes tens of
// milliseconds to give a guest page back, one slow fault then holds up every thread. A job
// that allocates nothing on a helper's heap also keeps the C library from mapping a heap
// of the helper's own.)
template <class Job>
bool OnThreads(std::size_t n, unsigned threads, Job&& job, double later = 0, std::size_t bufferBytes = 0) {
  const std::size_t wanted = ThreadsToStart(n, threads, later, bufferBytes);
  std::vector<std::string> buffers(wanted);  // (wanted is 1 at least)
  if (bufferBytes > 0)
    for (std::string& b : buffers) b.reserve(bufferBytes);
  std::atomic<std::size_t> next{0}, slot{0};
  std::atomic<bool> stop{false}, outOfMemory{false};
  const StartCores cores;
  const pthread_t self = ::pthread_self();
  const bool helpersFirst = HelpersFirst;
  std::atomic<std::size_t> firstJobsDone{0};  // of the helpers, where helpersFirst
  // A helper's first job done (or none found), told to the calling thread once.
  struct FirstJob {
    std::atomic<std::size_t>* done;
    void Done() {
      if (!done) return;
      done->fetch_add(1);
      done->notify_all();
      done = nullptr;
    }
    ~FirstJob() { Done(); }
  };
  auto work = [&] {
    const bool helper = !::pthread_equal(::pthread_self(), self);
    if (helper) cores.Widen();
    std::string& buffer = buffers[slot.fetch_add(1)];
    FirstJob first{helper && helpersFirst ? &firstJobsDone : nullptr};
    try {
      for (std::size_t k; !stop.load(std::memory_order_relaxed) && (k = next.fetch_add(1)) < n;) {
        if (!job(k, buffer)) stop = true;
        first.Done();
      }
    } catch (...) {
      if (!Memory::RanOut()) throw;
      outOfMemory = true;
      stop = true;
    }
  };
  {
    std::vector<Helper> helpers(wanted > 1 ? wanted - 1 : 0);
    // Where no more stacks or threads are to be had, those started and this one do every job.
    std::size_t mapped = 0, started = 0;
    while (mapped < helpers.size() && helpers[mapped].Map()) ++mapped;
    while (started < mapped && helpers[started].Start(work, cores.Start())) ++started;
    if (helpersFirst)
      for (std::size_t done; (done = firstJobsDone.load()) < started;) firstJobsDone.wait(done);
    work();
    for (Helper& h : helpers) h.Join();
  }  // the stacks given back
  if (outOfMemory) throw std::bad_alloc();
  return !stop;
}

// Runs read(threads, spread), which sets `spread` once it reads on more than one thread,
// and gives what it gives. Memory that runs out on several threads, each holding its
// stack, its buffer and its part of the data apart until the parts are joined, may do for
// one: their work is freed as the read unwinds, the memory the process still holds freed is
// given back, and read runs again on this thread alone before memory running out is thrown.
template <class Read>
auto OnThreadsOrAlone(unsigned threads, Read&& read) {
  bool spread = false;
  try {
    return read(threads, spread);
  } catch (...) {
    if (!Memory::RanOut() || !spread) throw;
  }
  MemoryReuse::GiveBackFreedMemory();
  return read(1u, spread);
}

}  // namespace ReadThreads
