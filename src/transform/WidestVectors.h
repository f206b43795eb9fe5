#pragma once
// Runs a pass over many numbers built for the widest vectors the processor has: AVX-512
// or AVX2 on x86-64 where it has them, else as the plain build. The pass is a callable
// whose call operator is always inlined (`[&]() __attribute__((always_inline)) { ... }`),
// so that it is built again for each width. None of these widths takes a fused
// multiply-add, so every operation rounds as in the plain build.

namespace Transform {

#if defined(__x86_64__) && defined(__GNUC__)
template <class Pass>
[[gnu::target("avx512f")]] void OnVectors512(const Pass& pass) {
  pass();
}
template <class Pass>
[[gnu::target("avx2")]] void OnVectors256(const Pass& pass) {
  pass();
}
inline int VectorWidth() {
  static const int width = __builtin_cpu_supports("avx512f") ? 512 : __builtin_cpu_supports("avx2") ? 256 : 128;
  return width;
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

}  // namespace Transform
