// Letter case: the one fold by which texts are compared and keyed with case ignored, the
// case-blind find and replace built on it, and the lower and upper case of a text shown
// changed. The maps come from src/model/CaseTables.h, which scripts/case_tables.py writes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "model/CaseTables.h"
#include "model/Text.h"

namespace Text {

namespace {

// A stray byte decodes to itself with this bit set, which no table maps.
constexpr std::uint32_t kStray = 0x80000000u;

template <std::size_t N>
std::uint32_t MapBy(const CaseTables::Run (&runs)[N], std::uint32_t cp) {
  // The last run that starts at or before cp.
  const auto* r = std::upper_bound(std::begin(runs), std::end(runs), cp,
                                   [](std::uint32_t c, const CaseTables::Run& run) { return c < run.first; });
  if (r == std::begin(runs)) return cp;
  --r;
  if (cp > r->last || ((cp - r->first) & (r->step - 1)) != 0) return cp;
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(cp) + r->delta);
}

inline std::uint32_t FoldAscii(std::uint32_t c) { return c - 'A' < 26u ? c + 32 : c; }

std::uint32_t FoldCodePoint(std::uint32_t cp) { return cp < 0x80 ? FoldAscii(cp) : MapBy(CaseTables::kFold, cp); }
std::uint32_t LowerCodePoint(std::uint32_t cp) { return cp < 0x80 ? FoldAscii(cp) : MapBy(CaseTables::kLower, cp); }
std::uint32_t UpperCodePoint(std::uint32_t cp) {
  if (cp < 0x80) return cp - 'a' < 26u ? cp - 32 : cp;
  return MapBy(CaseTables::kUpper, cp);
}

// Decodes one code point at i, advancing i; a stray byte passes through as itself.
std::uint32_t Decode(std::string_view s, std::size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  const std::size_t len = CharBytes(s, i);
  if (c < 0x80) { ++i; return c; }
  if (len == 1) { ++i; return kStray | c; }
  std::uint32_t cp = c & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += len;
  return cp;
}

void Encode(std::uint32_t cp, std::string& out) {
  if (cp & kStray) { out.push_back(static_cast<char>(cp & 0xFF)); return; }
  if (cp < 0x80) out.push_back(static_cast<char>(cp));
  else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Eight ASCII bytes with their capitals made small: a byte of 'A' or above gains its high
// bit from + 0x3F, one above 'Z' from + 0x25 (no carry: every byte is below 0x80).
inline std::uint64_t FoldAscii8(std::uint64_t w) {
  const std::uint64_t upper = (w + 0x3F3F3F3F3F3F3F3FULL) & ~(w + 0x2525252525252525ULL) & kHighBits;
  return w | (upper >> 2);
}

// The text with each code point mapped by f; runs of ASCII bytes (most texts) eight at a
// time when f is the fold or the lower case, which agree on ASCII.
template <class F>
std::string MapCase(std::string_view s, F f, bool asciiFolds) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    if (asciiFolds && s.size() - i >= 8) {
      std::uint64_t w;
      std::memcpy(&w, s.data() + i, sizeof w);
      if ((w & kHighBits) == 0) {
        w = FoldAscii8(w);
        char bytes[8];
        std::memcpy(bytes, &w, sizeof w);
        out.append(bytes, 8);
        i += 8;
        continue;
      }
    }
    Encode(f(Decode(s, i)), out);
  }
  return out;
}

constexpr std::size_t kNoChar = std::numeric_limits<std::size_t>::max();

// A text folded, with the way back: for each byte of the folded text that starts a
// character, the offset in the text of that character (kNoChar for the other bytes), and
// the text's length at the end. An ASCII text keeps every offset and needs no table.
struct FoldedText {
  std::string text;
  std::vector<std::size_t> origin;  // empty: every offset is its own

  explicit FoldedText(std::string_view s) {
    bool ascii = true;
    for (std::size_t i = 0; i < s.size() && ascii; ++i) ascii = static_cast<unsigned char>(s[i]) < 0x80;
    if (ascii) {
      text = MapCase(s, FoldCodePoint, true);
      return;
    }
    text.reserve(s.size());
    origin.reserve(s.size() + 1);
    for (std::size_t i = 0; i < s.size();) {
      const std::size_t at = i;
      Encode(FoldCodePoint(Decode(s, i)), text);
      origin.push_back(at);
      origin.resize(text.size(), kNoChar);
    }
    origin.push_back(s.size());
  }
  std::size_t Origin(std::size_t k) const { return origin.empty() ? k : origin[k]; }

  // The next match of a folded needle from folded offset k on that starts and ends on a
  // character of the text (a stray byte in the needle may meet a byte inside one), npos when none.
  std::size_t Find(std::string_view needle, std::size_t k) const {
    for (k = text.find(needle, k); k != std::string::npos; k = text.find(needle, k + 1))
      if (Origin(k) != kNoChar && Origin(k + needle.size()) != kNoChar) return k;
    return std::string::npos;
  }
};

}  // namespace

bool EqualCI(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const std::uint32_t ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
    if ((ca | cb) < 0x80) {
      if (FoldAscii(ca) != FoldAscii(cb)) return false;
      ++i, ++j;
      continue;
    }
    if (FoldCodePoint(Decode(a, i)) != FoldCodePoint(Decode(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}

std::string Fold(std::string_view s) { return MapCase(s, FoldCodePoint, true); }
std::string Lower(std::string_view s) { return MapCase(s, LowerCodePoint, true); }
std::string Upper(std::string_view s) { return MapCase(s, UpperCodePoint, false); }

std::size_t FindCI(std::string_view s, std::string_view what, std::size_t from, std::size_t* length) {
  const std::string needle = Fold(what);
  if (needle.empty() || from > s.size()) return std::string_view::npos;
  const FoldedText folded(s.substr(from));
  const std::size_t k = folded.Find(needle, 0);
  if (k == std::string::npos) return std::string_view::npos;
  if (length) *length = folded.Origin(k + needle.size()) - folded.Origin(k);
  return from + folded.Origin(k);
}

std::string ReplaceAllCI(std::string_view s, std::string_view what, std::string_view repl, std::size_t* count) {
  if (count) *count = 0;
  const std::string needle = Fold(what);
  if (needle.empty()) return std::string(s);
  const FoldedText folded(s);
  std::size_t k = folded.Find(needle, 0);
  if (k == std::string::npos) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t copied = 0;  // the text's bytes taken so far
  while (k != std::string::npos) {
    const std::size_t at = folded.Origin(k);
    out.append(s.substr(copied, at - copied));
    out.append(repl);
    k += needle.size();
    copied = folded.Origin(k);
    if (count) ++*count;
    k = folded.Find(needle, k);
  }
  out.append(s.substr(copied));
  return out;
}

}  // namespace Text
