#pragma once
// An allocator for the data set's large per-row arrays. Blocks of 2 MB and more lie in
// huge pages where the system has them (a column of half a million cases filled in a few
// page faults, not thousands), on Linux one after another, sharing the pages at their ends,
// or on huge pages of their own where those are nearly full. Such a block's pages can move
// instead of being copied: a column grows, or takes another column's values, without
// touching fresh memory. Under AddressSanitizer every block is the C library's, of exactly
// its size, and none is kept after it is freed, so the sanitizer sees a read past a block's
// end or through a pointer kept into a freed one.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

// Defined where AddressSanitizer checks the build: the large blocks are then the C
// library's (see BigAlloc.cpp).
#if defined(__SANITIZE_ADDRESS__)
#define QUILMET_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILMET_ASAN 1
#endif
#endif

namespace Stats1 {

void* BigAllocate(std::size_t bytes);
// A block its caller writes whole at once, right after taking it (a column a command
// makes in one pass). Where its room would be new to the process (BigRoomHeldBefore is
// false) it lies on small pages, faulted in by one request: on a virtual machine a huge
// page the system has not used lately may first have to be set up, several milliseconds
// each, where small pages cost about the same every time. Elsewhere (a freed block kept,
// pages given back lately) it is BigAllocate's block, on the huge pages the process had.
void* BigAllocateToFill(std::size_t bytes);
// Frees a block; on Linux a few blocks freed lately stay in memory for the next blocks
// of about their size (bounded, and given back before any fresh memory is laid).
void BigFree(void* p) noexcept;
// Gives the freed blocks still kept in memory back to the system, and the room taken
// ahead for the blocks to come.
void BigReleaseKept() noexcept;
// Whether a block of `bytes` taken now lies on memory the process held before: a freed
// block kept for reuse, or the pages of blocks it gave back to the system since it last
// laid as many (which the kernel hands out again at once). False where its pages would be
// new to the process. Always true where blocks are the C library's.
bool BigRoomHeldBefore(std::size_t bytes);
// Resizes a block from BigAllocate (or null) to `bytes`, keeping its content: in place
// where the block can grow, else by moving its pages where the system can, so a column
// that grows is neither copied nor held twice. Throws bad_alloc, the block intact.
void* BigReallocate(void* p, std::size_t bytes);
// Puts the first tailBytes of block `tail` right after the first `bytes` of block p
// (whose size holds both) and frees `tail`. Where both lie on whole huge pages of their
// own, tail's pages are moved behind p's rather than copied, so no fresh memory is touched.
void BigAppendBlock(void* p, std::size_t bytes, void* tail, std::size_t tailBytes) noexcept;
// The size p needs for BigAppendBlock: where the tail's pages can move, room for them to
// start on a huge page's edge (the room past the values is never touched).
std::size_t BigAppendRoom(std::size_t bytes, const void* tail, std::size_t tailBytes);

template <class T>
struct BigAllocator {
  using value_type = T;
  BigAllocator() = default;
  template <class U>
  BigAllocator(const BigAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(BigAllocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t) noexcept { BigFree(p); }
  template <class U>
  bool operator==(const BigAllocator<U>&) const noexcept { return true; }
};

// A growable array of plain values (numbers, references) in such blocks. Unlike a
// vector it grows its block in place where it can (BigReallocate), and its uninitialised
// growth (GrowUninitialised) lets a caller write the new values once.
template <class T>
class BigArray {
  static_assert(std::is_trivially_copyable_v<T>, "a BigArray holds plain values");

 public:
  BigArray() = default;
  BigArray(const BigArray& o) { *this = o; }
  BigArray(BigArray&& o) noexcept : p_(o.p_), n_(o.n_), cap_(o.cap_) { o.p_ = nullptr, o.n_ = o.cap_ = 0; }
  BigArray& operator=(const BigArray& o) {
    if (this == &o) return *this;
    if (o.n_ > cap_) {
      T* fresh = static_cast<T*>(BigAllocate(o.n_ * sizeof(T)));
      BigFree(p_);
      p_ = fresh;
      cap_ = o.n_;
    }
    if (o.n_) std::memcpy(p_, o.p_, o.n_ * sizeof(T));
    n_ = o.n_;
    return *this;
  }
  BigArray& operator=(BigArray&& o) noexcept {
    if (this != &o) {
      BigFree(p_);
      p_ = o.p_, n_ = o.n_, cap_ = o.cap_;
      o.p_ = nullptr, o.n_ = o.cap_ = 0;
    }
    return *this;
  }
  ~BigArray() { BigFree(p_); }

  std::size_t size() const { return n_; }
  std::size_t capacity() const { return cap_; }
  bool empty() const { return n_ == 0; }
  T* data() { return p_; }
  const T* data() const { return p_; }
  T& operator[](std::size_t i) { return p_[i]; }
  const T& operator[](std::size_t i) const { return p_[i]; }
  T* begin() { return p_; }
  T* end() { return p_ + n_; }
  const T* begin() const { return p_; }
  const T* end() const { return p_ + n_; }

  void reserve(std::size_t n) {
    if (n <= cap_) return;
    p_ = static_cast<T*>(BigReallocate(p_, n * sizeof(T)));
    cap_ = n;
  }
  // Grows to n values (the new ones unset, for the caller to write) or shrinks.
  void GrowUninitialised(std::size_t n) {
    reserve(n);
    n_ = n;
  }
  // The same, for values the caller writes all at once: an empty array takes a block of
  // BigAllocateToFill.
  void GrowToFill(std::size_t n) {
    if (p_ == nullptr && n > 0) {
      p_ = static_cast<T*>(BigAllocateToFill(n * sizeof(T)));
      cap_ = n;
    }
    GrowUninitialised(n);
  }
  void resize(std::size_t n, T v) {
    const std::size_t old = n_;
    GrowUninitialised(n);
    if (n > old) std::fill(p_ + old, p_ + n, v);
  }
  void assign(std::size_t n, T v) {
    n_ = 0;
    resize(n, v);
  }
  void push_back(T v) {
    if (n_ == cap_) reserve(std::max<std::size_t>(16, cap_ * 2));
    p_[n_++] = v;
  }
  // n copies of v before index i.
  void InsertFill(std::size_t i, std::size_t n, T v) {
    const std::size_t old = n_;
    GrowUninitialised(old + n);
    std::memmove(p_ + i + n, p_ + i, (old - i) * sizeof(T));
    std::fill(p_ + i, p_ + i + n, v);
  }
  // Removes n values from index i.
  void Erase(std::size_t i, std::size_t n) {
    std::memmove(p_ + i, p_ + i + n, (n_ - i - n) * sizeof(T));
    n_ -= n;
  }
  void clear() { n_ = 0; }
  // Room for AppendTaking of array o (throws bad_alloc, the array intact).
  void ReserveToTake(const BigArray& o) {
    const std::size_t room = BigAppendRoom(n_ * sizeof(T), o.p_, o.n_ * sizeof(T));
    reserve((room + sizeof(T) - 1) / sizeof(T));
  }
  // Appends another array's values and takes its block, leaving it empty: where both
  // blocks lie on huge pages of their own, the other's pages move behind these values (see
  // BigAppendBlock). Throws bad_alloc with both arrays as they were.
  void AppendTaking(BigArray&& o) {
    if (this == &o || o.n_ == 0) return;
    if (p_ == nullptr) {
      *this = std::move(o);
      return;
    }
    ReserveToTake(o);
    BigAppendBlock(p_, n_ * sizeof(T), o.p_, o.n_ * sizeof(T));
    n_ += o.n_;
    o.p_ = nullptr, o.n_ = o.cap_ = 0;
  }

 private:
  T* p_ = nullptr;
  std::size_t n_ = 0;
  std::size_t cap_ = 0;
};

}  // namespace Stats1
