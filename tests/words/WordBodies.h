#pragma once
// The word readers' bodies as one build of them gives them: the plain one (`plain`, built
// without SSE2, as on a processor that lacks it) and the one every x86-64 build takes
// (`sse2`), each from its own object, so that one program holds both.
#include <cstddef>
#include <cstdint>

// What ByteWords finds in 64 bytes, each mark one bit a byte.
struct Found64 {
  std::uint64_t equal = 0, either = 0, nulOrPastAscii = 0, eitherIn64 = 0;
  bool any = false;
};

// Whether a field is its number's own text of one word after its sign, and its number.
struct OwnField {
  bool own = false;
  double value = 0;
};

#define QUILMET_WORD_BODIES(ns)                                                                   \
  namespace ns {                                                                                   \
  /* The 64 bytes at p, tested for a and b; eitherIn64 as if the bytes stopped at `stop`. */       \
  Found64 Find(const char* p, const char* stop, char a, char b);                                   \
  /* NumberTexts::OwnSigned of the len bytes at p, with 17 readable. */                           \
  OwnField Signed(const char* p, std::size_t len, char sep);                                       \
  }
QUILMET_WORD_BODIES(plain)
QUILMET_WORD_BODIES(sse2)
#undef QUILMET_WORD_BODIES
