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
// build.

namespace Cpu {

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
inline int VectorWidth() {
  static const int width = __builtin_cpu_supports("avx512f") ? 512 : __builtin_cpu_supports("avx2") ? 256 : 128;
  return width;
}
inline bool HasBitInstructions() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                          __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
  return has;
}
#endif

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
