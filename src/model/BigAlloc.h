#pragma once
// An allocator for the data set's large per-row arrays. Blocks of 2 MB and more are
// aligned to 2 MB and offered to the kernel as huge pages where the system has them,
// so filling a column of half a million cases takes a few page faults, not thousands.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace Stats1 {

void* BigAllocate(std::size_t bytes);
void BigFree(void* p) noexcept;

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

}  // namespace Stats1
