#pragma once
// Runs a pass built for the widest instructions the processor has. The pass is a callable
// whose call operator is always inlined (`[&]() __attribute__((always_inline)) { ... }`), so
// that it is built again for each width, with every function it always inlines.
// - OnWidestVectors: a pass over many numbers, on AVX-512 or AVX2 on x86-64 where the
//   processor has them, else as the plain build.
// - OnBitInstructions: a pass that finds bits in words (the fields' ends in a text, the digits
//   of a number), on AVX2 with the bit instructions that came with it (BMI1, BMI2, POPCNT)
//   where the processor has them: a lowest bit found and cleared, a shift by a variable
//   count, each in one instruction.
// None of these widths takes a fused multiply-add, so every operation rounds as in the plain
// build: the whole tree is built with -ffp-contract=off (the top CMakeLists.txt), since GCC
// and clang would otherwise join `a * b + c` into one instruction in the AVX-512 copy, which
// rounds once where the plain build rounds twice.
//
// WidthLimit holds every pass to a width while it lives, so that a test can run a pass at
// each width the processor has (Widths()) and set the results beside the plain build's.

#include <atomic>
#include <vector>

namespace Cpu {

// The widest a pass may take (0: the plain build); the processor's unless a WidthLimit lives.
inline std::atomic<int>& WidestAllowed() {
  static std::atomic<int> widest{512};
  return widest;
}

class WidthLimit {
 public:
  explicit WidthLimit(int widest) : before_(WidestAllowed().exchange(widest)) {}
  ~WidthLimit() { WidestAllowed().store(before_); }
  WidthLimit(const WidthLimit&) = delete;
  WidthLimit& operator=(const WidthLimit&) = delete;

 private:
  int before_;
};

#if defined(__x86_64__) && defined(__GNUC__)
template <class Pass>
[[gnu::target("avx512f")]] void OnVectors512(const Pass& pass) {
  pass();
}
template <class Pass>
[[gnu::target("avx2")]] void OnVectors256(const Pass& pass) {
  pass();
}
template <class Pass>
[[gnu::target("avx2,bmi,bmi2,popcnt")]] void OnBits256(const Pass& pass) {
  pass();
}
inline int ProcessorWidth() {
  static const int width = __builtin_cpu_supports("avx512f") ? 512 : __builtin_cpu_supports("avx2") ? 256 : 128;
  return width;
}
inline bool ProcessorHasBits() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                          __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
  return has;
}
inline int VectorWidth() {
  const int widest = WidestAllowed().load(std::memory_order_relaxed);
  return ProcessorWidth() <= widest ? ProcessorWidth() : widest >= 256 ? 256 : 128;
}
inline bool HasBitInstructions() { return ProcessorHasBits() && WidestAllowed().load(std::memory_order_relaxed) >= 256; }
#endif

// The widths a pass can take here, widest first: 512 and 256 where the processor has them
// (AVX-512, AVX2), then 0, the plain build.
inline std::vector<int> Widths() {
  std::vector<int> widths;
#if defined(__x86_64__) && defined(__GNUC__)
  if (ProcessorWidth() >= 512) widths.push_back(512);
  if (ProcessorWidth() >= 256 || ProcessorHasBits()) widths.push_back(256);
#endif
  widths.push_back(0);
  return widths;
}

template <class Pass>
void OnWidestVectors(const Pass& pass) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (VectorWidth() == 512) return OnVectors512(pass);
  if (VectorWidth() == 256) return OnVectors256(pass);
#endif
  pass();
}

template <class Pass>
void OnBitInstructions(const Pass& pass) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (HasBitInstructions()) return OnBits256(pass);
#endif
  pass();
}

}  // namespace Cpu
