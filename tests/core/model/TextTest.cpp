#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>

#include <cmath>

#include "model/Text.h"

TEST(Text, CharacterCountedCuts) {
  const std::string s = "Zürich–Ost";  // ü and the dash are multi-byte
  EXPECT_EQ(Text::Len(s), 10u);
  EXPECT_EQ(Text::Left(s, 2), "Zü");
  EXPECT_EQ(Text::Right(s, 4), "–Ost");
  EXPECT_EQ(Text::Mid(s, 2, 5), "ürich");
  EXPECT_EQ(Text::Mid(s, 7), "–Ost");
  EXPECT_EQ(Text::Mid(s, 20), "");
  EXPECT_EQ(Text::Left(s, -3), "");
  EXPECT_EQ(Text::Right(s, 50), s);
  EXPECT_EQ(Text::InStr(s, "Ost"), 8);
  EXPECT_EQ(Text::InStr(s, "x"), 0);
}

// Bytes that are not valid UTF-8 count one character each in every routine, so
// lengths and cuts agree: Left(s, Len(s)) is s, and the pieces add up to s.
TEST(Text, StrayBytesAreOneCharacterEach) {
  const struct {
    const char* text;
    std::size_t len;
    const char* left2;
  } cases[] = {
      {"\xA0" "abc", 4, "\xA0" "a"},         // a continuation byte without its lead
      {"ab\xC3", 3, "ab"},                   // a lead byte at the end
      {"\xE2\x82" "x", 3, "\xE2\x82"},      // a three-byte character cut short
      {"\xC0\x80" "z", 3, "\xC0\x80"},      // an overlong form of NUL
      {"\xED\xA0\x80" "q", 4, "\xED\xA0"},  // a surrogate
      {"\xF4\x90\x80\x80", 4, "\xF4\x90"},  // past U+10FFFF
      {"\xFF\xFE" "\xC3\xA9", 3, "\xFF\xFE"}, // stray bytes, then a valid é
      {"\xF0\x9F\x98\x80" "\x80", 2, "\xF0\x9F\x98\x80" "\x80"},  // an emoji and a stray byte
  };
  for (const auto& c : cases) {
    const std::string s = c.text;
    const auto n = static_cast<std::int64_t>(Text::Len(s));
    EXPECT_EQ(Text::Len(s), c.len) << s;
    EXPECT_EQ(Text::Left(s, 2), c.left2) << s;
    EXPECT_EQ(Text::Left(s, n), s);
    EXPECT_EQ(Text::Left(s, n - 1), Text::Mid(s, 1, n - 1));
    for (std::int64_t k = 0; k <= n; ++k) {
      EXPECT_EQ(Text::Left(s, k) + Text::Right(s, n - k), s) << s << " at " << k;
      EXPECT_EQ(Text::Left(s, k) + Text::Mid(s, k + 1), s) << s << " at " << k;
    }
    EXPECT_EQ(Text::Upper(s).size(), s.size()) << s;  // stray bytes pass through case mapping
  }
  EXPECT_EQ(Text::InStr("\xA0" "abc", "c"), 4);
  EXPECT_EQ(Text::Trim("x\xA0"), "x\xA0");  // a stray A0 is not a no-break space
  EXPECT_EQ(Text::Trim("x\xC2\xA0"), "x");
}

// Long texts are counted eight ASCII bytes at a time: a character of any width (or a
// stray byte) at any place among the ASCII ones still counts once.
TEST(Text, LengthOfLongTextsWithOneWideCharacterAnywhere) {
  const char* wide[] = {"\xC3\xA9", "\xE2\x80\x93", "\xF0\x9F\x98\x80", "\xA0", "\xE2\x82"};
  const std::size_t counts[] = {1, 1, 1, 1, 2};  // a three-byte character cut short is two stray bytes
  for (std::size_t w = 0; w < std::size(wide); ++w)
    for (std::size_t at = 0; at <= 24; ++at) {
      const std::string s = std::string(at, 'a') + wide[w] + std::string(24 - at, 'b');
      EXPECT_EQ(Text::Len(s), 24 + counts[w]) << w << " at " << at;
    }
  EXPECT_EQ(Text::Len(std::string(1000003, 'x')), 1000003u);
}

TEST(Text, Trim) {
  EXPECT_EQ(Text::Trim("  a b \t\r\n"), "a b");
  EXPECT_EQ(Text::Trim("\xC2\xA0" "x" "\xC2\xA0"), "x");
  EXPECT_EQ(Text::Trim("   "), "");
}

struct NumCase {
  const char* text;
  char sep;
  bool numeric;
  double value;  // Val of the text
};

TEST(Text, NumericTestAndValue) {
  const NumCase cases[] = {
      {"12", '.', true, 12},        {" -3.5 ", '.', true, -3.5},   {"+4", '.', true, 4},
      {".5", '.', true, 0.5},       {"5.", '.', true, 5},          {"1e3", '.', true, 1000},
      {"2.5E-2", '.', true, 0.025}, {"3,5", '.', false, 3},        {"3,5", ',', true, 3.5},
      {"3.5", ',', false, 3},       {"", '.', false, 0},           {"  ", '.', false, 0},
      {"abc", '.', false, 0},       {"12abc", '.', false, 12},     {"NA", '.', false, 0},
      {"-", '.', false, 0},         {".", '.', false, 0},          {"1e", '.', false, 1},
      {"1,000", '.', false, 1},     {"inf", '.', false, 0},        {"nan", '.', false, 0},
      {"0x10", '.', false, 0},      {"  7 8", '.', false, 7},      {"-0", '.', true, 0},
      // Beyond the largest double: no number, as a text is (never read as 1.797e308);
      // below the smallest: 0.
      {"1e400", '.', false, 0},     {"-1e999", '.', false, 0},     {"1e999x", '.', false, 0},
      {"1.7976931348623157e308", '.', true, 1.7976931348623157e308},
      {"1e-999", '.', true, 0},     {"1,5e-400", ',', true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("text '") + c.text + "' sep " + c.sep);
    EXPECT_EQ(Text::IsNumeric(c.text, c.sep), c.numeric);
    EXPECT_DOUBLE_EQ(Text::Val(c.text, c.sep), c.value);
    double v = -99;
    EXPECT_EQ(Text::ParseNumber(c.text, v, c.sep), c.numeric);
    if (c.numeric) {
      EXPECT_DOUBLE_EQ(v, c.value);
    }
  }
}

TEST(Text, PlainNumberTextRoundTrips) {
  EXPECT_EQ(Text::NumStr(3), "3");
  EXPECT_EQ(Text::NumStr(-0.0), "0");
  EXPECT_EQ(Text::NumStr(0.1), "0.1");
  EXPECT_EQ(Text::NumStr(-2.5), "-2.5");
  EXPECT_EQ(Text::NumStr(std::nan("")), "NA");
  EXPECT_EQ(Text::NumStr(INFINITY), "NA");
  // Whole numbers below 1e15 in plain digits; other numbers in plain digits from an
  // exponent of -5 to 14, else in exponent form.
  const struct {
    double v;
    const char* text;
  } cases[] = {
      {1e5, "100000"},
      {-6e5, "-600000"},
      {1e6, "1000000"},
      {2e5, "200000"},
      {999999999999999, "999999999999999"},
      {1e15, "1e+15"},
      {-1234567890123456, "-1.234567890123456e+15"},
      {1e300, "1e+300"},
      {123456.5, "123456.5"},
      {123456789012345.6, "123456789012345.6"},
      {0.0001, "0.0001"},
      {0.00001, "0.00001"},
      {-1.25e-5, "-0.0000125"},
      {0.000001, "1e-06"},
      {9.5e-6, "9.5e-06"},
      {4.9e-324, "5e-324"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text::NumStr(c.v), c.text) << c.v;
  for (double v : {1.0 / 3, 123456789.125, 1e-300, 6.02214076e23, -7.5e-7}) {
    double back = 0;
    ASSERT_TRUE(Text::ParseNumber(Text::NumStr(v), back));
    EXPECT_EQ(back, v);
    EXPECT_EQ(Text::NumStr(v).find(','), std::string::npos);
  }
}

TEST(Text, CaseInsensitiveEqualityAndTruncation) {
  EXPECT_TRUE(Text::EqualCI("Male", "mALE"));
  EXPECT_TRUE(Text::EqualCI("ÄRGER", "ärger"));
  EXPECT_FALSE(Text::EqualCI("a", "ab"));
  EXPECT_EQ(Text::Upper("straße é"), "STRAßE É");
  EXPECT_EQ(Text::TruncIndex(2.9), 2);
  EXPECT_EQ(Text::TruncIndex(-2.9), -2);
  EXPECT_EQ(Text::TruncIndex(std::nan("")), 0);
}

// Plain number text is the shortest text that reads back exactly: checked against the
// standard library's shortest digits for numbers of every size and number of decimals,
// on both of NumStrTo's roads (the quick one for whole numbers and two decimals below
// 1e10, and the one for every number).
TEST(Text, NumStrIsTheShortestTextThatReadsBack) {
  auto shortest = [](double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    const char* e = std::find(buf, r.ptr, 'e');
    int exponent = 0;
    std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exponent);
    if (exponent >= -5 && exponent < 15) r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, r.ptr);
  };
  std::uint64_t x = 88172645463325252ull;
  for (int i = 0; i < 200000; ++i) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    const int decimals = static_cast<int>(x % 19);
    const double scale = std::pow(10.0, static_cast<double>(decimals));
    const auto digits = static_cast<std::int64_t>(std::pow(10.0, static_cast<double>(1 + (x >> 5) % 17)));
    double v = static_cast<double>(static_cast<std::int64_t>(x >> 12) % digits) / scale;
    if (x % 7 == 0) v = std::bit_cast<double>(x >> 2);  // any bits
    if ((x >> 8) % 2) v = -v;
    if (!std::isfinite(v) || v == 0 || (v == std::trunc(v) && std::fabs(v) >= 1e15)) continue;  // (-0 is "0")
    ASSERT_EQ(Text::NumStr(v), shortest(v)) << std::bit_cast<std::uint64_t>(v);
    char any[32];
    ASSERT_EQ(std::string(any, Text::NumStrToAny(v, any)), shortest(v)) << std::bit_cast<std::uint64_t>(v);
  }
  // Where the roads and their rules part: two decimals and their last zero, 1e10, four and
  // five decimals, 15 and 16 significant digits, exponents -5 and 15.
  for (double v : {1e-5, 0.00001234, 0.1 + 0.2, 999999999999999.9, 123456789012345.6, 1.5e-6, 0.3, 2.675, 0.01,
                   -0.05, 50.1, 50.27, 9999999999.99, 9999999999.5, 10000000000.01, 1e10 + 0.5, 12.3456, 12.34567,
                   0.00012, 1.00001, 0.1234567890123, 12345678901.2345, 0.99999999999999, 0.000099999,
                   0.1 + 0.7, 1e14 + 0.5, 4503599627370495.5, 9007199254740993.0, 1e15 - 1, 1e-300, 1e22}) {
    char any[32];
    EXPECT_EQ(Text::NumStr(v), shortest(v)) << v;
    EXPECT_EQ(std::string(any, Text::NumStrToAny(v, any)), shortest(v)) << v;
  }
}
