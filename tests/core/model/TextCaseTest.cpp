// Letter case: the fold that every case-blind comparison and key takes, and the lower and
// upper case of a text shown changed, held against Python's own case data.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CaseListing.h"
#include "model/MissingRule.h"
#include "model/Text.h"
#include "model/ValueOrder.h"

namespace {

// The UTF-8 of a code point: a lead byte of n - 1 high bits set (0xC0, 0xE0, 0xF0) and
// n - 1 bytes of six bits each.
std::string Utf8(std::uint32_t cp) {
  if (cp < 0x80) return std::string(1, static_cast<char>(cp));
  const int n = cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
  std::string out(static_cast<std::size_t>(n), '\0');
  for (int k = n - 1; k > 0; --k, cp >>= 6) out[static_cast<std::size_t>(k)] = static_cast<char>(0x80 | (cp & 0x3F));
  out[0] = static_cast<char>(((0xF00 >> n) & 0xFF) | cp);
  return out;
}

std::uint32_t CodePoint(std::string_view c) {
  if (c.size() == 1) return static_cast<unsigned char>(c[0]);
  std::uint32_t cp = static_cast<unsigned char>(c[0]) & (0x7F >> c.size());
  for (std::size_t k = 1; k < c.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(c[k]) & 0x3F);
  return cp;
}

std::vector<std::string> Letters(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = Text::CharBytes(s, i);
    out.emplace_back(s.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

// exact: scripts/case_tables.py --listing (Python's str.casefold, str.lower and str.upper
// where they give one letter, and the simple mappings the script names where they give
// more). Every letter listed maps as listed, one by one and as a whole piece, and every
// other code point (all 1,112,064 of them but the surrogates) maps to itself, so the runs
// of the tables neither lose nor add a letter.
TEST(TextCase, EveryCodePointMapsAsTheScriptLists) {
  using Map = std::string (*)(std::string_view);
  const struct {
    const char* name;
    Map map;
    const CaseListing::Piece* pieces;
    std::size_t count, letters;
  } maps[] = {
      {"fold", Text::Fold, CaseListing::kFold, std::size(CaseListing::kFold), 1454},
      {"lower", Text::Lower, CaseListing::kLower, std::size(CaseListing::kLower), 1433},
      {"upper", Text::Upper, CaseListing::kUpper, std::size(CaseListing::kUpper), 1450},
  };
  for (const auto& m : maps) {
    SCOPED_TRACE(m.name);
    std::vector<bool> listed(0x110000, false);
    std::size_t letters = 0;
    for (std::size_t p = 0; p < m.count; ++p) {
      const auto& piece = m.pieces[p];
      EXPECT_EQ(m.map(piece.from), piece.to);
      const auto from = Letters(piece.from), to = Letters(piece.to);
      ASSERT_EQ(from.size(), to.size()) << piece.from;
      for (std::size_t k = 0; k < from.size(); ++k) {
        EXPECT_EQ(m.map(from[k]), to[k]) << "U+" << std::hex << CodePoint(from[k]);
        listed[CodePoint(from[k])] = true;
        ++letters;
      }
    }
    EXPECT_EQ(letters, m.letters);
    std::size_t unlisted = 0, moved = 0;
    for (std::uint32_t cp = 0; cp < 0x110000; ++cp) {
      if ((cp >= 0xD800 && cp <= 0xDFFF) || listed[cp]) continue;
      ++unlisted;
      const std::string c = Utf8(cp);
      if (m.map(c) != c && ++moved <= 5) ADD_FAILURE() << "U+" << std::hex << cp << " moved";
    }
    EXPECT_EQ(moved, 0u);
    EXPECT_EQ(unlisted + letters, 1112064u);
  }
  // Each listed letter and its fold are one letter to the comparison, in both orders.
  for (const auto& piece : CaseListing::kFold) {
    EXPECT_TRUE(Text::EqualCI(piece.from, piece.to)) << piece.from;
    EXPECT_TRUE(Text::EqualCI(piece.to, piece.from)) << piece.from;
  }
}

// Pairs of texts that are one text with case ignored and pairs that are not, as the
// comparison, the key, the quick comparison of the missing-value and control tests and the
// value order find them: Latin Extended-A, where capitals and small letters alternate at
// odd and at even code points; Greek with its final sigma; Cyrillic; Armenian; the
// fullwidth forms; letters whose fold is another length or ASCII. ß is no "ss": each letter
// folds to one letter.
TEST(TextCase, LettersPairAsUnicodeFoldsThem) {
  const struct {
    const char *a, *b;
    bool equal;
  } pairs[] = {
      {"Ł", "ł", true},   {"Ž", "ž", true},       {"Ń", "ń", true},       {"Ľ", "ľ", true},
      {"Σ", "σ", true},   {"σ", "ς", true},       {"Σ", "ς", true},       {"Д", "д", true},
      {"Ա", "ա", true},   {"Ａ", "ａ", true},     {"ẞ", "ß", true},       {"\u212A", "k", true},
      {"\u212A", "K", true}, {"ſ", "S", true},     {"\u2126", "ω", true}, {"\u212B", "å", true},
      {"Ⱥ", "ⱥ", true},   {"µ", "μ", true},       {"µ", "Μ", true},       {"ǅ", "Ǆ", true},
      {"ł", "Ń", false},  {"ž", "ſ", false},      {"Ł", "Ń", false},      {"ß", "ss", false},
      {"ẞ", "SS", false}, {"İ", "i", false},      {"ı", "i", false},      {"ǅ", "Dž", false},
      {"ŁÓDŹ", "łódź", true},  {"Łódź", "łÓDŹ", true},  {"straße", "STRAẞE", true},
      {"łąka", "Ńąka", false}, {"Žena", "žena", true},  {"ΣΟΦΟΣ", "σοφος", true},
      {"\u212AELVIN", "kelvin", true}, {"\u212Aab", "kab", true}, {"\u212Aab", "kabc", false},
      {"ẞa", "ßb", false}, {"\xFF" "A", "\xFF" "a", true}, {"\xFF", "\xC3\xBF", false},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(std::string(p.a) + " / " + p.b);
    EXPECT_EQ(Text::EqualCI(p.a, p.b), p.equal);
    EXPECT_EQ(Text::EqualCI(p.b, p.a), p.equal);
    EXPECT_EQ(Text::Fold(p.a) == Text::Fold(p.b), p.equal);
    EXPECT_EQ(Cases::QuickEqualCI(p.a, p.b), p.equal);
    EXPECT_EQ(Cases::QuickEqualCI(p.b, p.a), p.equal);
    EXPECT_EQ(ValueOrder::Equivalent(ValueOrder::MakeKey(p.a), ValueOrder::MakeKey(p.b)), p.equal);
  }
  // µ folds to the Greek μ, so it sorts after every Latin-1 letter, as μ does.
  EXPECT_TRUE(ValueOrder::Less("ÿ", "µ"));
  EXPECT_FALSE(ValueOrder::Less("µ", "Ÿ"));
}

// A text shown in another case takes the simple mappings: one letter for one letter.
TEST(TextCase, ShownCaseMapsEachLetterToOne) {
  const struct {
    const char *text, *lower, *upper;
  } cases[] = {
      {"łódź", "łódź", "ŁÓDŹ"},
      {"ŁÓDŹ Žena", "łódź žena", "ŁÓDŹ ŽENA"},
      {"straße é", "straße é", "STRAßE É"},  // ß has no one-letter capital
      {"ẞ", "ß", "ẞ"},
      {"ΣΟΦΟΣ σοφος", "σοφοσ σοφος", "ΣΟΦΟΣ ΣΟΦΟΣ"},
      {"µ", "µ", "Μ"},
      {"İı", "iı", "İI"},
      {"ǅ", "ǆ", "Ǆ"},
      {"\u212A \u2126 \u212B", "k ω å", "\u212A \u2126 \u212B"},  // the Kelvin, ohm and angstrom signs
      {"ᾳ ᾼ", "ᾳ ᾳ", "ᾼ ᾼ"},
      {"Ａｂ Ա ա", "ａｂ ա ա", "ＡＢ Ա Ա"},
      {"a\xFF" "b", "a\xFF" "b", "A\xFF" "B"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text::Lower(c.text), c.lower) << c.text;
    EXPECT_EQ(Text::Upper(c.text), c.upper) << c.text;
  }
}

// The case-blind find gives offsets and lengths in the text itself, where the fold changes
// letters' lengths before and inside what it finds; a stray byte of the text searched for
// finds no byte inside a letter.
TEST(TextCase, FindAndReplaceKeepTheTextsOwnPositions) {
  const struct {
    const char *text, *what;
    std::size_t from, at, length;
  } finds[] = {
      {"ẞab", "AB", 0, 3, 2},
      {"x\u212Aab", "KAB", 0, 1, 5},
      {"Maße", "SS", 0, std::string_view::npos, 0},
      {"xẞẞ", "ßß", 0, 1, 6},
      {"ſtraße ſt", "ST", 0, 0, 3},
      {"ſtraße ſt", "ST", 2, 9, 3},
      {"é", "\xA9", 0, std::string_view::npos, 0},
      {"a\xA9", "\xA9", 0, 1, 1},
      {"abc", "", 0, std::string_view::npos, 0},
  };
  for (const auto& f : finds) {
    std::size_t length = 0;
    EXPECT_EQ(Text::FindCI(f.text, f.what, f.from, &length), f.at) << f.text;
    if (f.at != std::string_view::npos) {
      EXPECT_EQ(length, f.length) << f.text;
    }
  }
  EXPECT_EQ(Text::ReplaceAllCI("\u212Aelvin, KELVIN und ẞ", "kelvin", "K"), "K, K und ẞ");
  EXPECT_EQ(Text::ReplaceAllCI("\u2126Ωω", "\u2126", "o"), "ooo");
  EXPECT_EQ(Text::ReplaceAllCI("łąka", "Ń", "n"), std::nullopt);
  EXPECT_EQ(Text::ReplaceAllCI("łąka", "", "n"), std::nullopt);
}
