// Built twice, as `plain` without SSE2 and as `sse2` with it (WORD_BODIES names which):
// the readers' headers are taken into that namespace, so the two builds of their inline
// bodies never meet at the link. The standard headers they include come first, outside it.
#include "WordBodies.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace WORD_BODIES {

#include "datafile/ByteWords.h"
#include "model/NumberTexts.h"

Found64 Find(const char* p, const char* stop, char a, char b) {
  const ByteWords::Bytes64 bytes(p);
  Found64 f;
  f.equal = bytes.Equal(a);
  f.either = bytes.EqualEither(a, b);
  f.nulOrPastAscii = bytes.NulOrPastAscii();
  f.any = bytes.AnyNulPastAsciiOr(a, b);
  f.eitherIn64 = ByteWords::EitherIn64(p, stop, a, b);
  return f;
}

OwnField Signed(const char* p, std::size_t len, char sep) {
  OwnField f;
  f.own = Stats1::NumberTexts::OwnSigned(p, len, 17, sep, f.value);
  return f;
}

}  // namespace WORD_BODIES
