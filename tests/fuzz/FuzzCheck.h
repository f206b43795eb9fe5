#pragma once
// Shared by the fuzz targets: a property that must hold for every input, checked in
// every build (a fuzz target is built with NDEBUG like the program).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#define FUZZ_CHECK(cond)                                                                    \
  do {                                                                                      \
    if (!(cond)) {                                                                          \
      std::fprintf(stderr, "%s:%d: property does not hold: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                         \
    }                                                                                       \
  } while (0)

namespace fuzz {

// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The first byte chooses among `ways` (the road or the options); the rest is the input.
inline unsigned TakeChoice(std::string_view& text, unsigned ways) {
  if (text.empty()) return 0;
  const unsigned choice = static_cast<unsigned char>(text.front()) % ways;
  text.remove_prefix(1);
  return choice;
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
