#pragma once
// Keeping freed memory in the process, and filling it a large page at a time.
//
// A procedure on half a million cases allocates buffers of many megabytes (its cases, the
// report, the result grid's rows, the log entry), frees them, and the next procedure
// allocates again. By default the C library hands such memory straight back to the
// kernel, and takes it back a 4 KB page at a time, each page a fault the kernel answers by
// zero-filling it: on a first run that is half of the time. Two settings cure it:
// - the heap keeps its free memory (trim and mmap thresholds raised), so a freed buffer
//   serves the next run without a fault;
// - the allocator asks for transparent huge pages for the memory it takes from the
//   kernel, so fresh memory costs one fault per 2 MB. The C library reads that setting
//   (a tunable) only when the program starts, so the program starts itself again once
//   with it set.
#include <atomic>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace MemoryReuse {

// Called first in main, before any other work: when the allocator does not yet use huge
// pages, replaces this process by the same program with the tunable set (the same
// arguments). Returns when it already does, when the system has no such setting, or when
// the restart failed (the program then runs as it is).
void StartWithHugePages(char** argv);

// Called once at program start, before any large allocation (and before other threads
// allocate). Under an address-space limit it also gives every thread started later a
// stack of kLimitedStack instead of the system's 8 MB.
void KeepFreedMemory();
inline constexpr std::size_t kLimitedStack = std::size_t{1} << 20;

// Under an address-space limit the window keeps a little of it back (kReserveBytes of
// addresses, no memory), taken at start (HoldReserve): after memory ran out, the threads
// that paint a message and the message itself need room. It is given back just before a
// message shows (ReleaseReserve) and held again after. Without a limit both do nothing.
inline constexpr std::size_t kReserveBytes = std::size_t{8} << 20;
void HoldReserve() noexcept;
void ReleaseReserve() noexcept;
// Where the reserve was let go (memory ran out, a message is about to show), it stays so
// for the window that shows on it until EndReserveLoan: HoldReserve does nothing until
// then, so a command that starts before the window first paints (a repaint of the window
// beneath, a timer) does not take back the room the window's backing store and texts need.
// True where it lent it; false where it is held, or without a limit.
bool LendReserve() noexcept;
void EndReserveLoan() noexcept;

// Under an address-space limit the window keeps back, beside the reserve, the room a
// repaint of a window at its screen's size takes: Qt paints a window into a backing store
// of the window's size, made again when that size changes, and where none can be made its
// widgets paint without one and crash. The window sets the room (SetRoomToPaint), holds it
// as each command starts, as the event loop goes idle and once a refused command's memory
// went back (HoldRoomToPaint: in part where the whole does not fit, whole again once it
// does), so a command leaves it, and lets it go just before a window is laid out or
// painted (ReleaseRoomToPaint, true when it let go of some). Without a limit all three do
// nothing.
void SetRoomToPaint(std::size_t bytes) noexcept;
void HoldRoomToPaint() noexcept;
bool ReleaseRoomToPaint() noexcept;
// What of that room is held now, in bytes.
std::size_t RoomToPaintHeld() noexcept;
// Work that lets that room go for itself within a command (a page's first build) keeps it
// let go while it lives: a handler the work sets off as it goes (a list's signal as the
// list is made) runs under a guard of its own, whose start would otherwise hold the room
// again in the middle of the work. HoldRoomToPaint does nothing meanwhile; the room is held
// again as the next command starts or the event loop goes idle.
class RoomToPaintLent {
 public:
  RoomToPaintLent() noexcept;
  ~RoomToPaintLent();
  RoomToPaintLent(const RoomToPaintLent&) = delete;
  RoomToPaintLent& operator=(const RoomToPaintLent&) = delete;
};

// Under an address-space limit the window keeps back, from a command's end until it has
// laid them out, the room what the command added takes once the window lays it out (the
// output log's rows in its page's list): Qt ends the process where that room is gone by
// then, so a room checked and not held would be taken by the next command. HoldRoomToLayOut
// keeps back that much in place of what it kept before (false where it found no room for
// it), ReleaseRoomToLayOut lets it go just before the layout. Without a limit both do
// nothing.
bool HoldRoomToLayOut(std::size_t bytes) noexcept;
void ReleaseRoomToLayOut() noexcept;

// Under an address-space limit (ulimit -v, prlimit --as) every range of addresses a
// process maps counts what it spans, used or not: thread stacks (8 MB each), heaps
// and ranges taken ahead. Whether this process has such a limit, and what it may still
// take under it (the limit less what its mappings span now; infinity without one).
bool AddressSpaceLimited();
double AddressSpaceLeft();

// Gives back to the system what the process holds without using it: the heap's free top,
// the large blocks kept for reuse and the room taken ahead for large blocks. Under an
// address-space limit all of it counts; work that ran out of room and is tried again in
// another way calls this first.
void GiveBackFreedMemory() noexcept;

// Whether the threads beside the main one allocate from one heap they share
// (KeepFreedMemory did so under an address-space limit), so a new thread takes no heap
// range of its own.
bool ThreadsShareOneHeap();

// Whether a thread can start now. Under an address-space limit one is started and joined
// to learn it: a library's pool that cannot start its thread loses the work without a word,
// so a command that hands work to one asks first. The C library keeps the stack of the
// thread that ended, which then serves the next thread started. True without a limit.
bool ThreadStarts() noexcept;

// The environment value that adds the huge-page tunable to an existing one (empty when unset).
std::string TunablesWithHugePages(const std::string& existing);

// Fresh memory faulted in ahead, on other cores. A reader that has reserved large
// blocks it will fill later (a loaded table's columns) and has other work to do first
// hands the blocks over; helper threads have their pages faulted in, so the kernel
// zero-fills them there, while the reader works on. Release (or the destructor) stops
// the helpers: a block part-done stays so, and its other pages are faulted in as they
// are first written. Where the kernel faults pages in on request, the helpers never
// write to the blocks and may go on while the reader fills them
// (GoesOnWhileWritten); otherwise they write one byte a page, and nothing else may
// read or write the blocks until Release. With one core, or under an address-space
// limit (where the helpers' stacks would count against it), it does nothing.
class Prefault {
 public:
  // Never: the helpers may not write to the blocks (their owner fills them meanwhile), so
  // where the kernel cannot fault pages in on request no helper starts.
  enum class Writes { Allowed, Never };
  explicit Prefault(std::vector<std::span<std::byte>> blocks, Writes writes = Writes::Allowed);
  Prefault(const Prefault&) = delete;
  Prefault& operator=(const Prefault&) = delete;
  ~Prefault() { Release(); }
  void Release();
  // Faults in on this thread too what the helpers have not reached, then stops them: the
  // blocks are whole when it returns (unless the helpers may not write and none started).
  void Finish();
  // Whether a table of this many cells gains from having its memory faulted in ahead:
  // below a million the helpers cost more than they save.
  static bool Worthwhile(double cells) { return cells >= 1e6; }
  // Whether fresh blocks of this many bytes in all gain from helpers.
  static bool WorthwhileBytes(std::size_t bytes) { return bytes >= kWorthwhileBytes; }
  // Whether the reader may write the blocks while the helpers go on.
  bool GoesOnWhileWritten() const { return kernelFaults_ || helpers_.empty(); }
  // Bytes done so far.
  std::size_t Touched() const { return touched_.load(); }

 private:
  static constexpr std::size_t kWorthwhileBytes = std::size_t{8} << 20;
  void Work();
  std::vector<std::span<std::byte>> blocks_;
  std::vector<std::thread> helpers_;
  std::atomic<std::size_t> next_{0};  // the next 2 MB piece to touch, counted over all blocks
  std::atomic<std::size_t> touched_{0};
  std::atomic<bool> stop_{false};
  bool kernelFaults_ = false;  // pages faulted in by the kernel on request, never written
};

// Room of this thread's heap faulted in ahead, while a core is otherwise idle, for memory
// that will be taken in one go later and whose first taking a user waits for (the data
// grid's two lists hold an entry a row: half a million rows take 8 MB of fresh pages the
// first time, a fault a page). A block of `bytes` is taken from this thread's heap; a
// helper thread of the lowest priority writes one byte a page of it and frees it, and the
// heap, which keeps what is freed (KeepFreedMemory), then serves this thread's next
// allocations of up to that much from pages already in place. Nothing under an
// address-space limit, where the block would take room that work may need. A room that
// goes while its helper is still at work (at the program's exit, the helper waiting for an
// idle core on a busy machine) waits for nothing: the helper finishes on its own or ends
// with the process.
class WarmRoom {
 public:
  explicit WarmRoom(std::size_t bytes);
  WarmRoom(const WarmRoom&) = delete;
  WarmRoom& operator=(const WarmRoom&) = delete;
  ~WarmRoom();
  // Returns once the block has been written and freed.
  void Wait();

 private:
  std::thread helper_;
};

// The room a vector or a string has beyond its size, as bytes: what its next appends write.
template <class C>
std::span<std::byte> SpareRoom(C& c) {
  return {reinterpret_cast<std::byte*>(c.data() + c.size()), (c.capacity() - c.size()) * sizeof(*c.data())};
}

// The room of a fill, not yet written, takes small pages when it is first written, not
// huge ones. On a virtual machine a fresh huge page can cost several times as many small
// ones (the host backs it page by page, or the system first compacts memory for it), the
// more so the more fresh huge pages a fill takes and right after another process has
// freed its memory (its huge pages' worth handed back to the host), while small pages
// cost about the same each time. Room written already keeps its pages.
void FillOnSmallPages(const std::vector<std::span<std::byte>>& blocks) noexcept;

// The whole pages of fresh room that this thread is about to write, faulted in by one
// request to the kernel rather than one page fault at a time, where the kernel takes such
// requests (Linux 5.14 and later); elsewhere, and for the pages the room only partly
// covers, the writes fault them in.
void FaultInWhole(std::span<std::byte> room) noexcept;

// Large fresh room made ready for a fill that follows at once (a copy, a resize): its
// pages are faulted in by helpers and this thread together, so the kernel zero-fills
// them on several cores instead of one page fault at a time in the fill. Nothing is done
// for room below a few megabytes.
void FaultInNow(std::vector<std::span<std::byte>> blocks);

// Large fresh room faulted in by helpers while this thread fills it bit by bit (a long
// report or listing): null when the room is small or the helpers would have to write.
// The room must stay where it is until the result is released.
std::unique_ptr<Prefault> FaultInAhead(std::vector<std::span<std::byte>> blocks);

}  // namespace MemoryReuse
