// Letter case: the one fold by which texts are compared and keyed with case ignored, the
// case-blind find and replace built on it, and the lower and upper case of a text shown
// changed. The maps come from src/model/CaseTables.h, which scripts/case_tables.py writes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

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
inline std::uint32_t Decode(std::string_view s, std::size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) { ++i; return c; }
  const std::size_t len = CharBytes(s, i);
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

// Folds the ASCII start of a text in place (most texts are ASCII throughout), eight bytes
// at a time; where it stopped: the size, or the first byte past ASCII.
std::size_t FoldAsciiStart(std::string& t) {
  char* p = t.data();
  const std::size_t n = t.size();
  std::size_t i = 0;
  for (; n - i >= 8; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, sizeof w);
    if (w & kHighBits) break;
    w = FoldAscii8(w);
    std::memcpy(p + i, &w, sizeof w);
  }
  for (; i < n; ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    if (c >= 0x80) break;
    p[i] = static_cast<char>(FoldAscii(c));
  }
  return i;
}

// The text with each code point mapped by F; the ASCII start by FoldAsciiStart when F is
// the fold or the lower case, which agree on ASCII.
template <std::uint32_t (*F)(std::uint32_t), bool kAsciiFolds>
std::string MapCase(std::string_view s) {
  std::string out(s);
  const std::size_t start = kAsciiFolds ? FoldAsciiStart(out) : 0;
  if (start == s.size()) return out;
  out.resize(start);
  for (std::size_t i = start; i < s.size();) Encode(F(Decode(s, i)), out);
  return out;
}

// A text searched for, folded: its bytes stand where an ASCII text's own do once it is
// folded, and read back as its folded letters (a folded letter folds to itself, and a stray
// byte stays stray beside the letters it stood by).
struct Needle {
  std::string bytes;
  std::uint32_t first = 0;
  explicit Needle(std::string_view what) : bytes(Fold(what)) {
    std::size_t i = 0;
    if (!bytes.empty()) first = Decode(bytes, i);
  }
};

// Whether the needle's letters stand, folded, at byte i of s (a character's start); where
// they end goes to end.
bool LettersAt(std::string_view s, std::size_t i, const Needle& n, std::size_t& end) {
  for (std::size_t j = 0; j < n.bytes.size();)
    if (i >= s.size() || FoldCodePoint(Decode(s, i)) != Decode(n.bytes, j)) return false;
  end = i;
  return true;
}

// The first place from byte i (a character's start) on where the needle stands, letter by
// letter, so that no byte inside a letter starts or ends it; npos when none.
std::size_t FindLetters(std::string_view s, std::size_t i, const Needle& n, std::size_t& end) {
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (FoldAscii(c) == n.first && LettersAt(s, i, n, end)) return i;
      ++i;
      continue;
    }
    if (LettersAt(s, i, n, end)) return i;
    i += CharBytes(s, i);
  }
  return std::string_view::npos;
}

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

std::string Fold(std::string_view s) { return MapCase<FoldCodePoint, true>(s); }
std::string Lower(std::string_view s) { return MapCase<LowerCodePoint, true>(s); }
std::string Upper(std::string_view s) { return MapCase<UpperCodePoint, false>(s); }

std::size_t FindCI(std::string_view s, std::string_view what, std::size_t from, std::size_t* length) {
  const Needle needle(what);
  if (needle.bytes.empty() || from > s.size()) return std::string_view::npos;
  std::size_t end = 0;
  const std::size_t at = FindLetters(s, from, needle, end);
  if (at != std::string_view::npos && length) *length = end - at;
  return at;
}

std::optional<std::string> ReplaceAllCI(std::string_view s, std::string_view what, std::string_view repl) {
  const Needle needle(what);
  if (needle.bytes.empty()) return std::nullopt;
  // An ASCII text (most cells) is searched folded, whose bytes stand where its own do.
  std::string folded(s);
  const bool ascii = FoldAsciiStart(folded) == s.size();
  std::size_t end = 0;
  auto next = [&](std::size_t from) {
    if (!ascii) return FindLetters(s, from, needle, end);
    const std::size_t at = folded.find(needle.bytes, from);
    end = at + needle.bytes.size();
    return at;
  };
  std::size_t at = next(0);
  if (at == std::string::npos) return std::nullopt;
  std::string out;
  out.reserve(s.size());
  std::size_t copied = 0;  // the text's bytes taken so far
  while (at != std::string::npos) {
    out.append(s.substr(copied, at - copied));
    out.append(repl);
    copied = end;
    at = next(end);
  }
  out.append(s.substr(copied));
  return out;
}

}  // namespace Text
