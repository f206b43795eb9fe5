#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "MtcarsColumns.h"
#include "model/ColumnStats.h"
#include "model/DataTable.h"
#include "model/Text.h"
#include "model/Tools1Format.h"
#include "transform/Transforms.h"

using namespace Transform;

namespace {

// A table whose column 1 holds the given case texts, with an optional missing-value rule.
Stats1::DataTable TableOf(const std::vector<std::string>& cells, const std::string& rule = {},
                          const std::vector<std::string>& col2 = {}) {
  const auto n = static_cast<std::int64_t>(std::max(cells.size(), col2.size()));
  Stats1::DataTable t(15 + n, 2);
  if (!rule.empty()) t.Set(Stats1::kMissingRow, 1, rule);
  for (std::size_t i = 0; i < cells.size(); ++i) t.Set(16 + static_cast<std::int64_t>(i), 1, cells[i]);
  for (std::size_t i = 0; i < col2.size(); ++i) t.Set(16 + static_cast<std::int64_t>(i), 2, col2[i]);
  return t;
}

std::vector<std::string> Texts(const std::vector<double>& v) {
  std::vector<std::string> out;
  for (double x : v) out.push_back(Text::NumStr(x));
  return out;
}

// A small number's digits as computed results are written from 1e-15 up: every digit of its
// shortest text, in plain digits with no 0 before the decimal point (".00003", "-.000015",
// ".00000001" for 1e-08).
std::string Bare(double v) {
  const std::string t = Text::NumStr(std::fabs(v));  // "1e-08", "2.5e-07", "0.00003"
  std::string digits;
  int exponent = 0;
  const std::size_t e = t.find('e');
  if (e == std::string::npos) return (v < 0 ? "-" : "") + (t.starts_with("0.") ? t.substr(1) : t);
  for (std::size_t i = 0; i < e; ++i)
    if (t[i] != '.') digits += t[i];
  exponent = std::stoi(t.substr(e + 1));
  return (v < 0 ? "-." : ".") + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

}  // namespace

TEST(TransformNumberText, MatchesFDecimalWithSevenDecimals) {
  const double values[] = {0,       3,         -3,         0.5,        -0.5,        3.0445224377234230,
                           1234567, 0.1508848, -0.2307345, 1e-8,       -1e-8,       12345678.123456789,
                           2.5e-7,  99.99999999, 1.0 / 3,  -2.0 / 3,   1e14 + 0.25, 0.00000005};
  for (double v : values) {
    const std::string fd = Tools1::FDecimal(v, 7);
    const std::string mine = NumberText(v);
    if (v != 0 && std::fabs(v) < 0.001) {
      // Below 0.001 a nonzero result is written with all its digits, in plain digits (which
      // seven decimals would show as 0 or with a digit or two).
      EXPECT_EQ(mine, Bare(v)) << v;
      continue;
    }
    // A result of 0 reads "0", never an empty (missing) cell.
    if (fd.empty() || fd == "-" || fd == "." || fd == "-.")
      EXPECT_EQ(mine, "0") << v;
    else
      EXPECT_EQ(mine, fd) << v;
  }
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-1e6, 1e6);
  for (int k = 0; k < 2000; ++k) {
    const double v = u(rng) / (k % 7 + 1);
    EXPECT_EQ(NumberText(v), Tools1::FDecimal(v, 7)) << v;
  }
  std::uniform_real_distribution<double> small(-200, 200);
  for (int k = 0; k < 20000; ++k) {
    const double v = small(rng) / (k % 13 + 1);
    ASSERT_EQ(NumberText(v), Tools1::FDecimal(v, 7)) << v;
  }
  for (int k = -300; k <= 300; ++k) {  // no tie at the eighth decimal is rounded: every digit is kept
    const double v = k * 0.00000005;
    double back = 0;
    ASSERT_EQ(NumberText(v, '.', &back), Bare(v)) << v;
    ASSERT_EQ(back, v) << v;
  }
  EXPECT_EQ(NumberText(INFINITY), "");
  EXPECT_EQ(NumberText(NAN), "");
  // From 1e15 on a result is written in exponent form, as the plain number text and the
  // masks write it, and reads back as itself; below, in plain digits.
  struct Large {
    double v;
    const char* text;
  };
  const Large large[] = {{1e300 / 2, "5e+299"},         {-1e300 / 2, "-5e+299"},     {1e15, "1e+15"},
                         {1e15 + 0.5, "1.0000000000000005e+15"}, {999999999999999.0, "999999999999999"},
                         {std::pow(1e-300, -0.5), "1e+150"},   {2.5e20, "2.5e+20"}};
  for (const Large& c : large) {
    double back = 0;
    EXPECT_EQ(NumberText(c.v, '.', &back), c.text) << c.v;
    EXPECT_EQ(back, c.v) << c.v;
    EXPECT_EQ(NumberText(c.v), Tools1::FDecimal(c.v, 7)) << c.v;
  }
  EXPECT_EQ(NumberText(2.5e20, ','), "2,5e+20");
}

// Compute writes a large result in exponent form, as a number with no text of its own.
TEST(TransformCompute, LargeResultsAreWrittenInExponentForm) {
  const Stats1::DataTable t = TableOf({"1e300", "1e-300", "4"});
  const Cells halves = Compute(ColumnOf(t, 1), ComputeOp::Divide, 2);
  EXPECT_EQ(halves.text, (std::vector<std::string>{"5e+299", "5e-301", "2"}));
  const Cells powers = Compute(ColumnOf(t, 1), ComputeOp::Power, -0.5);
  EXPECT_EQ(powers.text, (std::vector<std::string>{"1e-150", "1e+150", ".5"}));
  EXPECT_EQ(powers.number[1], 1e150);
}

// A nonzero result below 0.001 is written as the shortest decimal within the rounding its
// operation carries, and stored as the number that text reads as, never as 0; from 0.001 on
// a result keeps seven decimals. The column repeated to 64 cases, so whole blocks of it take
// the quick road as well.
TEST(TransformCompute, SmallResultsAreTheShortestDecimalWithinTheirRounding) {
  const char* column[] = {"0.00003", "0.0000123", "0.00000012", "0.00000015", "5", "0.1234567", "1"};
  struct Case {
    ComputeOp op;
    double c;
    std::vector<std::string> want;
  };
  // exact: scripts/exact_small_figures.py (each operation on the decimal texts)
  const Case cases[] = {
      {ComputeOp::Divide, 1000, {".00000003", ".0000000123", ".00000000012", ".00000000015", ".005", ".0001234567", ".001"}},
      {ComputeOp::Power, 2, {".0000000009", ".00000000015129", ".0000000000000144", ".0000000000000225", "25", ".0152416", "1"}},
      {ComputeOp::Multiply, 0.01, {".0000003", ".000000123", ".0000000012", ".0000000015", ".05", ".0012346", ".01"}},
  };
  for (const char sep : {'.', ','}) {
    constexpr std::size_t kCases = 64;
    Stats1::DataTable t(15 + static_cast<std::int64_t>(kCases), 1, sep);
    for (std::size_t i = 0; i < kCases; ++i) {
      std::string x = column[i % 7];
      std::replace(x.begin(), x.end(), '.', sep);
      t.Set(16 + static_cast<std::int64_t>(i), 1, x);
    }
    const SourceColumn src = ColumnOf(t, 1);
    for (const Case& c : cases) {
      const Cells got = Compute(src, c.op, c.c);
      for (std::size_t i = 0; i < kCases; ++i) {
        std::string want = c.want[i % 7];
        EXPECT_EQ(got.number[i], std::stod(want)) << sep << " case " << i;
        std::replace(want.begin(), want.end(), '.', sep);
        EXPECT_EQ(got.text[i], want) << sep << " case " << i;
      }
    }
  }
}

// A decimal is judged by its exact value against the result and its rounding, not by its
// double: 0.0003 lies 2.8e-20 from the sum of the doubles of 0.0001 and 0.0002 (within a
// rounding of 4e-20), its double 5.4e-20; a decimal on a bound is within it; decimals of
// every scale of the double range, a tolerance of 0 and the least double.
// exact: python3 fractions (Fraction(0.0001) + Fraction(0.0002) rounded to a double, less 3/10000).
TEST(TransformCompute, DecimalsAreJudgedByTheirExactValue) {
  const double sum = 0.0001 + 0.0002;
  struct Case {
    std::uint64_t digits;
    int exponent;
    double v, tolerance;
    bool within;
  };
  const Case cases[] = {
      {3, -4, sum, 4e-20, true},      {3, -4, sum, 2.7e-20, false},     {3, -4, -sum, 4e-20, true},
      {75, -2, 0.5, 0.25, true},      {76, -2, 0.5, 0.25, false},       {25, -2, 0.5, 0.25, true},
      {24, -2, 0.5, 0.25, false},     {1, 3, 1000, 0.5, true},          {10005, -1, 1000, 0.5, true},
      {10006, -1, 1000, 0.5, false},  {2, 3, 1000, 0.5, false},         {1, -300, 1e-300, 0, false},
      {1, -300, 1e-300, 1e-316, true}, {5, -324, 5e-324, 0, false},     {5, -324, 5e-324, 5e-324, true},
      {1, 0, 0.25, 1, true},          {123456789012, -15, 1.23456789012e-4, 1e-20, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecimalWithin(c.digits, c.exponent, c.v, c.tolerance), c.within)
        << c.digits << "e" << c.exponent << " " << c.v << " " << c.tolerance;
}

// The rounding each operator carries: a few units in the last place of a product, a
// quotient or a power; half a unit in the last place of each operand and of the result of a
// sum or a difference. A result near no short decimal keeps all its digits; a tiny one its value.
TEST(TransformCompute, SmallResultsTakeOffOnlyTheirOperationsRounding) {
  struct Case {
    const char* x;
    char op;
    const char* c;
    const char* want;
  };
  // exact: scripts/exact_small_figures.py (each operation on the decimal texts; 0.0001 / 3
  // and 0.0003 / 2.0002 are no short decimals, and keep their doubles' shortest texts)
  const Case cases[] = {
      {"0.0003", '/', "3", ".0001"},        {"1.0001", '-', "1", ".0001"},
      {"0.00003", '/', "1000", ".00000003"}, {"0.00000012", '^', "2", ".0000000000000144"},
      {"1.0000001", '-', "1", ".0000001"},   {"-1.0001", '+', "1", "-.0001"},
      {"0.5", '-', "0.4999", ".0001"},       {"0.00002", '*', "0.00003", ".0000000006"},
      {"0.0003", '+', "0.0001", ".0004"},    {"0.00003", '-', "0.0001", "-.00007"},
      {"0.0001", '/', "3", ".000033333333333333335"},
      {"0.0003", '/', "2.0002", ".00014998500149985002"},
      {"1e-300", '/', "2", "5e-301"},        {"1.0011", '-', "1", ".0011"},
  };
  for (const char sep : {'.', ','}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.x) + " " + c.op + " " + c.c + " " + sep);
      std::string x = c.x, k = c.c, want = c.want;
      std::replace(x.begin(), x.end(), '.', sep);
      std::replace(k.begin(), k.end(), '.', sep);
      std::replace(want.begin(), want.end(), '.', sep);
      double constant = 0;
      ASSERT_TRUE(Text::ParseNumber(k, constant, sep));
      const ComputeOp op = c.op == '+' ? ComputeOp::Add : c.op == '-' ? ComputeOp::Subtract
                           : c.op == '*' ? ComputeOp::Multiply : c.op == '/' ? ComputeOp::Divide : ComputeOp::Power;
      Stats1::DataTable local(16, 2, sep);
      local.Set(16, 1, x);
      local.Set(16, 2, k);
      const Cells computed = Compute(ColumnOf(local, 1), op, constant);
      EXPECT_EQ(computed.text[0], want);
      double back = 0;
      ASSERT_TRUE(Text::ParseNumber(want, back, sep));
      EXPECT_EQ(computed.number[0], back);
      // Combine takes the same rounding off a result of two columns.
      if (c.op != '^') {
        EXPECT_EQ(Combine(ColumnOf(local, 1), ColumnOf(local, 2), c.op).text[0], want);
      }
    }
  }
}

namespace {

// An exact decimal as digits x 10^last, the digits signed and without trailing zeros.
struct Decimal {
  __int128 digits = 0;
  int last = 0;
  bool operator==(const Decimal&) const = default;
};
Decimal Normal(__int128 digits, int last) {
  if (digits == 0) return {};
  for (; digits % 10 == 0; digits /= 10) ++last;
  return {digits, last};
}
// A text of plain digits with an optional point, sign and exponent ("-.0003", "1.5e-07").
Decimal DecimalOf(const std::string& text) {
  __int128 digits = 0;
  int last = 0;
  std::size_t i = text[0] == '-' ? 1 : 0;
  bool point = false;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] == '.') {
      point = true;
      continue;
    }
    digits = digits * 10 + (text[i] - '0');
    if (point) --last;
  }
  if (i < text.size()) last += std::stoi(text.substr(i + 1));
  return Normal(text[0] == '-' ? -digits : digits, last);
}
__int128 PowerOfTen(int k) {
  __int128 p = 1;
  while (k-- > 0) p *= 10;
  return p;
}
// a op b exactly, and how Compute writes it: from 0.001 on rounded half away from zero at the
// seventh decimal, below that in full.
Decimal Written(const Decimal& a, char op, const Decimal& b) {
  const int last = std::min(a.last, b.last);
  const __int128 y = b.digits * PowerOfTen(b.last - last);
  const Decimal exact = Normal(a.digits * PowerOfTen(a.last - last) + (op == '+' ? y : -y), last);
  const __int128 magnitude = exact.digits < 0 ? -exact.digits : exact.digits;
  if (exact.last >= -7 || magnitude * 1000 < PowerOfTen(-exact.last)) return exact;
  const __int128 unit = PowerOfTen(-7 - exact.last);
  const __int128 units = magnitude / unit + (magnitude % unit * 2 >= unit ? 1 : 0);
  return Normal(exact.digits < 0 ? -units : units, -7);
}
int DigitsIn(__int128 v) {
  int n = 0;
  for (v = v < 0 ? -v : v; v != 0; v /= 10) ++n;
  return n;
}
// As a user types it: "-0.00012", "1500".
std::string TextOf(const Decimal& d) {
  std::string digits;
  for (__int128 v = d.digits < 0 ? -d.digits : d.digits; v != 0; v /= 10) digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
  if (digits.empty()) return "0";
  if (d.last >= 0) digits.append(static_cast<std::size_t>(d.last), '0');
  else if (static_cast<int>(digits.size()) <= -d.last)
    digits = "0." + std::string(static_cast<std::size_t>(-d.last) - digits.size(), '0') + digits;
  else digits.insert(digits.size() - static_cast<std::size_t>(-d.last), ".");
  return (d.digits < 0 ? "-" : "") + digits;
}

}  // namespace

// A sum or a difference of decimals of at most 15 significant digits whose result has at
// most 15 is written as its exact decimal, not as the doubles' sum: 10000000000.1 -
// 10000000000 is .1 (the doubles give .1000003814697265625). The cases, ties at the
// seventh decimal, and a generated table checked in exact integers: decimals of 1e10 to 1e12
// with one to four decimals beside whole numbers near them, and texts of 1 to 15 digits at
// every scale from 1e-17 to 1e14 beside texts of nearby scales. Each operation fills a
// column of 69 cases, so two whole blocks may go by the quick road and the rest case by case;
// Combine writes the same from two columns.
TEST(TransformCompute, SumsAndDifferencesOfDecimalsAreTheirExactDecimals) {
  struct Row {
    std::string x;
    char op;
    std::string c;
  };
  std::vector<Row> rows = {
      {"10000000000.1", '-', "10000000000"},        {"10000000000.1", '+', "0.2"},
      {"0.00037543705800099", '-', "0.00000728"},   {"0.3", '-', "10000000000.4"},
      {"100000.00000005", '+', "0"},                {"99999.99999995", '-', "0.00000001"},
      {"123456789012.34", '-', "123456789011"},     {"1", '-', "0.999999999999999"},
      {"0.00000015", '+', "0.0000001"},             {"-5000000000.00015", '+', "5000000000.0001"},
  };
  std::mt19937_64 rng(116);
  auto digitsOf = [&](int count) {
    std::uint64_t d = 1 + rng() % 9;
    for (int k = 1; k < count; ++k) d = d * 10 + rng() % 10;
    return d;
  };
  auto textOf = [](std::uint64_t digits, int last, bool negative) {
    return (negative ? "-" : "") + TextOf(Normal(static_cast<__int128>(digits), last));
  };
  for (int k = 0; k < 150; ++k) {
    // Near 1e10 to 1e12, one to four decimals, less or plus a whole number near it.
    const int decimals = 1 + static_cast<int>(rng() % 4), whole = 11 + static_cast<int>(rng() % 3);
    const std::uint64_t w = digitsOf(std::min(whole, 15 - decimals));
    const std::uint64_t x = w * 10000 + rng() % 10000 / static_cast<std::uint64_t>(PowerOfTen(4 - decimals)) *
                                            static_cast<std::uint64_t>(PowerOfTen(4 - decimals));
    rows.push_back({textOf(x, -4, false), rng() % 2 ? '+' : '-', textOf(w + rng() % 2000 - 1000, 0, rng() % 8 == 0)});
  }
  for (int k = 0; k < 600; ++k) {
    const int count = 1 + static_cast<int>(rng() % 15), last = -17 + static_cast<int>(rng() % 18);
    const int count2 = 1 + static_cast<int>(rng() % 15), last2 = last - 3 + static_cast<int>(rng() % 7);
    if (count + last > 15 || count2 + last2 > 15) continue;
    rows.push_back({textOf(digitsOf(count), last, rng() % 4 == 0), rng() % 2 ? '+' : '-',
                    textOf(digitsOf(count2), last2, rng() % 4 == 0)});
  }
  int checked = 0;
  for (const Row& row : rows) {
    const Decimal a = DecimalOf(row.x), b = DecimalOf(row.c);
    const int last = std::min(a.last, b.last);
    const __int128 y = b.digits * PowerOfTen(b.last - last);
    const __int128 exact = a.digits * PowerOfTen(a.last - last) + (row.op == '+' ? y : -y);
    if (DigitsIn(Normal(exact, last).digits) > 15) continue;  // beyond 15 digits: no exact promise
    const Decimal want = Written(a, row.op, b);
    double constant = 0;
    ASSERT_TRUE(Text::ParseNumber(row.c, constant, '.')) << row.c;
    const Stats1::DataTable t = TableOf(std::vector<std::string>(69, row.x), {}, std::vector<std::string>(69, row.c));
    const Cells computed = Compute(ColumnOf(t, 1), row.op == '+' ? ComputeOp::Add : ComputeOp::Subtract, constant);
    const Cells combined = Combine(ColumnOf(t, 1), ColumnOf(t, 2), row.op);
    // One failure a row: each case of the column is the same operation.
    for (std::size_t i = 0; i < 69; ++i) {
      const std::string what = row.x + " " + row.op + " " + row.c + ", case " + std::to_string(i) + ": ";
      if (DecimalOf(computed.text[i]) != want || computed.text[i] != combined.text[i] ||
          computed.number[i] != std::stod(computed.text[i])) {
        ADD_FAILURE() << what << computed.text[i] << " (combined " << combined.text[i] << "), exact "
                      << TextOf(want);
        break;
      }
    }
    ++checked;
  }
  EXPECT_GT(checked, 500);
}

// Less their mean, whole numbers keep a result below 0.001 that their level's rounding
// would pass for noise; values of decimals lose the noise their doubles carry. The
// columns repeated to 64 cases and more, so whole blocks take the quick road as well.
// exact: 1999 values 1e15 and one 1e15 + 1 have the mean 1e15 + 1/2000; 0.1, 0.2, 0.3
// have the mean 0.2.
TEST(TransformCompute, MeanCenterTellsAResultFromTheRoundingItsValuesCarry) {
  std::vector<std::string> whole(2000, "1000000000000000");
  whole[1] = "1000000000000001";
  const Cells c = Compute(ColumnOf(TableOf(whole), 1), ComputeOp::MeanCenter, 0, 1e15, 1, 0.0005);
  EXPECT_EQ(c.text[0], "-.0005");
  EXPECT_EQ(c.number[0], -0.0005);
  EXPECT_EQ(c.text[1], ".9995");
  EXPECT_EQ(c.text[1999], "-.0005");
  std::vector<std::string> tenths;
  std::vector<double> x;
  for (int k = 0; k < 66; ++k) {
    tenths.push_back(k % 3 == 0 ? "0.1" : k % 3 == 1 ? "0.2" : "0.3");
    x.push_back(k % 3 == 0 ? 0.1 : k % 3 == 1 ? 0.2 : 0.3);
  }
  const ColumnStats::MeanSd m = ColumnStats::WeightedMeanSd(x);
  const Cells d = Compute(ColumnOf(TableOf(tenths), 1), ComputeOp::MeanCenter, 0, m.reference, 1, m.centred);
  EXPECT_EQ(d.text[1], "0") << "0.2 less the mean of 0.1, 0.2 and 0.3";
}

TEST(TransformRecode, RuleComparesNumbersAndSkipsMissingAndText) {
  // 99 is a declared missing code; abc is text, not a number.
  auto t = TableOf({"3", "-2", "5", " 5.0 ", "5.01", "", "99", "abc"}, "99||||||");
  auto src = ColumnOf(t, 1);
  struct Case {
    char op;
    std::vector<std::string> want;
  } cases[] = {
      {'<', {"1", "1", "", "", "", "", "", ""}},
      {'=', {"", "", "1", "1", "", "", "", ""}},
      {'>', {"", "", "", "", "1", "", "", ""}},
  };
  for (const auto& c : cases) {
    Cells r = RecodeByRule(src, c.op, 5, "1");
    EXPECT_EQ(r.text, c.want) << c.op;
    EXPECT_EQ(r.unusable, 1) << "abc is counted, never read as 0";
  }
}

TEST(TransformRecode, RangesLastRowWinsAndIncompleteRowsArePassedOver) {
  auto t = TableOf({"7", "10", "12", "0.5", "20", "-0.5"});
  auto src = ColumnOf(t, 1);
  auto ranges = ParseRanges({{"x", "0.6", "8"},     // a start that is no number counts as 0
                             {"1", "10", "1"},
                             {"5", "15", "2"},
                             {"16", "30", ""},      // no new value: passed over
                             {"16", "", "9"},       // no end: passed over
                             {"", "", ""}});
  ASSERT_EQ(ranges.size(), 3u);
  Cells r = RecodeByRanges(src, ranges);
  EXPECT_EQ(r.text, (std::vector<std::string>{"2", "2", "2", "8", "", ""}));

  // Both ends included: 10 falls in both rows and the later one decides.
  auto both = ParseRanges({{"0", "10", "1"}, {"10", "20", "2"}, {"-1", "1", " 3"}});
  Cells b = RecodeByRanges(ColumnOf(TableOf({"10", "0.5"}), 1), both);
  EXPECT_EQ(b.text, (std::vector<std::string>{"2", " 3"})) << "a range's value is kept as typed";
}

TEST(TransformCompute, OperatorsOptionsAndRReferences) {
  auto t = TableOf(Texts(mtcars::mpg));
  auto src = ColumnOf(t, 1);
  // R: scale(mtcars$mpg)[1:3]; mean(mtcars$mpg) = 20.090625, sd(mtcars$mpg) = 6.0269480520891
  Cells z = Compute(src, ComputeOp::Standardize, 0, 20.090625, 6.0269480520891);
  EXPECT_EQ(z.text[0], ".1508848");
  EXPECT_EQ(z.text[1], ".1508848");
  EXPECT_EQ(z.text[2], ".4495434");
  EXPECT_EQ(z.text[4], "-.2307345");  // R: scale(mtcars$mpg)[5] = -0.2307345257
  // R: log(21) = 3.044522438
  EXPECT_EQ(Compute(src, ComputeOp::Log, 0).text[0], "3.0445224");
  // R: weighted.mean(mpg, carb) = 18.24333333; weighted sd 5.17387669; first z 0.5328049
  EXPECT_EQ(Compute(src, ComputeOp::Standardize, 0, 18.24333333333, 5.17387668968).text[0], ".5328049");
  EXPECT_EQ(Compute(src, ComputeOp::MeanCenter, 0, 21).text[0], "0") << "a zero result is a value";

  auto u = TableOf({"4", "-8", "0", "x", "", "2.5"});
  auto s = ColumnOf(u, 1);
  struct Case {
    ComputeOp op;
    double c;
    std::vector<std::string> want;
    std::int64_t unusable;
  } cases[] = {
      {ComputeOp::Add, 5, {"9", "-3", "5", "", "", "7.5"}, 1},
      {ComputeOp::Subtract, 1, {"3", "-9", "-1", "", "", "1.5"}, 1},
      {ComputeOp::Multiply, 2, {"8", "-16", "0", "", "", "5"}, 1},
      {ComputeOp::Divide, 3, {"1.3333333", "-2.6666667", "0", "", "", ".8333333"}, 1},
      // A negative value to a fractional power is not a number: left empty and counted.
      {ComputeOp::Power, 0.5, {"2", "", "0", "", "", "1.5811388"}, 2},
      {ComputeOp::Power, -1, {".25", "-.125", "", "", "", ".4"}, 2},  // 0^-1 is infinite
      {ComputeOp::Log, 0, {"1.3862944", "", "", "", "", ".9162907"}, 3},
      {ComputeOp::Duplicate, 0, {"4", "-8", "0", "x", "", "2.5"}, 0},
  };
  for (const auto& c : cases) {
    Cells r = Compute(s, c.op, c.c);
    EXPECT_EQ(r.text, c.want) << static_cast<int>(c.op) << " " << c.c;
    EXPECT_EQ(r.unusable, c.unusable) << static_cast<int>(c.op) << " " << c.c;
  }
  // Standardizing without a standard deviation gives no value at all.
  EXPECT_EQ(Compute(s, ComputeOp::Standardize, 0, 1, 0).written, 0);
}

TEST(TransformCombine, FourOperatorsMissingEitherSideAndDivisionByZero) {
  auto t = TableOf({"3", "0", "6", "", "word", "9"}, "9||||||", {"2", "0", "0", "1", "1", "1"});
  auto x = ColumnOf(t, 1), y = ColumnOf(t, 2);
  struct Case {
    char op;
    std::vector<std::string> want;
    std::int64_t unusable;
  } cases[] = {
      {'+', {"5", "0", "6", "", "", ""}, 1},
      {'-', {"1", "0", "6", "", "", ""}, 1},
      {'*', {"6", "0", "0", "", "", ""}, 1},
      {'/', {"1.5", "", "", "", "", ""}, 3},  // 0/0 and 6/0 are left empty
  };
  for (const auto& c : cases) {
    Cells r = Combine(x, y, c.op);
    EXPECT_EQ(r.text, c.want) << c.op;
    EXPECT_EQ(r.unusable, c.unusable) << c.op;
  }
  EXPECT_EQ(Combine(x, x, '-').text, (std::vector<std::string>{"0", "0", "0", "", "", ""}));
}

// In a data set with a decimal comma, computed and combined values are written with the
// comma, so that they read back as numbers there.
TEST(TransformCompute, ResultsCarryTheDataSetsDecimalComma) {
  Stats1::DataTable t(15 + 3, 2);
  t.SetDecimalSeparator(',');
  const char* x[] = {"1,5", "2", "-0,25"};
  const char* y[] = {"2,25", "0,5", "4"};
  for (std::int64_t i = 0; i < 3; ++i) {
    t.Set(16 + i, 1, x[i]);
    t.Set(16 + i, 2, y[i]);
  }
  const SourceColumn a = ColumnOf(t, 1), b = ColumnOf(t, 2);
  const struct {
    Cells cells;
    std::vector<std::string> want;
  } cases[] = {
      {Compute(a, ComputeOp::Multiply, 2.5), {"3,75", "5", "-,625"}},
      {Compute(a, ComputeOp::Add, 1e6), {"1000001,5", "1000002", "999999,75"}},
      {Compute(a, ComputeOp::Divide, 3), {",5", ",6666667", "-,0833333"}},
      {Combine(a, b, '+'), {"3,75", "2,5", "3,75"}},
      {Combine(a, b, '/'), {",6666667", "4", "-,0625"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.cells.text, c.want);
    for (const std::string& text : c.cells.text) EXPECT_TRUE(Text::IsNumeric(text, ',')) << text;
  }
}

// A result is written with the numbers it carries in place of reading its texts again,
// so each number must be, bit for bit, the one the numeric test reads from its text, or
// the data set's cache would disagree with its cells. Values on both roads of the number
// text (small ones rounded as numbers, large ones and ties through their digits), under
// a point and a comma.
TEST(TransformCells, EachNumberIsTheOneItsTextReadsAs) {
  for (const char sep : {'.', ','}) {
    Stats1::DataTable t(15 + 9, 2, sep);
    const double x[] = {1.0 / 3, -2.0 / 3, 123456.789012345, -0.00000004, 1e14 + 0.25, 0.00000005, 50, -7.25, 3};
    for (std::int64_t i = 0; i < 9; ++i) {
      std::string text = Text::NumStr(x[i]);
      std::replace(text.begin(), text.end(), '.', sep);
      t.Set(16 + i, 1, text);
    }
    t.Set(16 + 8, 2, " 3 ");
    const SourceColumn a = ColumnOf(t, 1), b = ColumnOf(t, 2);
    std::vector<std::vector<std::string>> codes = {{"-10", "0", " 3"}, {"0", "1e9", "abc"}};
    const Cells results[] = {
        Compute(a, ComputeOp::Divide, 7),
        Compute(a, ComputeOp::Multiply, -1e9),
        Compute(a, ComputeOp::Log, 0),
        Compute(a, ComputeOp::Standardize, 0, 0.1, 3.3),
        Compute(a, ComputeOp::Duplicate, 0),
        Combine(a, a, '/'),
        Combine(a, b, '*'),
        RecodeByRule(a, '<', 1, " 3"),
        RecodeByRule(a, '>', 1, "abc"),
        RecodeByRanges(a, ParseRanges(codes, sep)),
        TrimColumn(a, TrimMode::Left, 3, 0, 0),
        StringCode(b, {{"3", "12"}}),
    };
    for (const Cells& r : results) {
      ASSERT_EQ(r.number.size(), r.text.size());
      for (std::size_t i = 0; i < r.text.size(); ++i) {
        double want = NAN;
        if (!Text::ParseNumber(r.text[i], want, sep)) want = NAN;
        if (std::isnan(want)) {
          EXPECT_TRUE(std::isnan(r.number[i])) << "'" << r.text[i] << "' " << sep;
        } else {
          EXPECT_EQ(std::bit_cast<std::uint64_t>(r.number[i]), std::bit_cast<std::uint64_t>(want))
              << "'" << r.text[i] << "' " << r.number[i] << " " << sep;
        }
      }
    }
  }
}

// Long columns are computed a block of cases at a time where every case's result is
// decided from its number alone, and case by case elsewhere. Each case must come out as
// the case-by-case road writes it: the text NumberText gives its result and, bit for bit,
// the number that text reads as. Values at the edges of the quick road (ties at the
// eighth decimal, results near 2^40 units of 1e-7 and below 100 units, results that round
// to zero from below, negative zero, huge, tiny, infinite results), missing values, texts
// and empty cells are scattered among ordinary values, so blocks of either kind and a
// tail of cases after the last whole block meet, under a point and a comma.
TEST(TransformCompute, LongColumnsGiveEachCaseTheCaseByCaseResult) {
  const double edges[] = {0.12345675, -0.12345675, 0.12345665, 2.00000005, 109951.16277755, -109951.1627776,
                          109951.1627777, 109951.16277745, 1e-5, 9.9e-6, -1.04e-5, 5e-8, -5e-8, -4.9e-8,
                          -0.0, 0.0, 1e300, -1e300, 5e-324, 1e15 + 0.5, 0.1 + 0.2, 99.99999995, -7.5, 9};
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> u(-100, 100);
  const std::size_t n = 32 * 24 + 7;
  std::vector<std::string> xs(n), ys(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Mostly ordinary values with two decimals; now and then an edge, a text or an empty cell.
    const std::uint64_t pick = rng() % 40;
    const double x = pick < 24 && rng() % 15 == 0 ? edges[pick] : std::round(u(rng) * 100) / 100;
    const double y = rng() % 25 == 0 ? edges[rng() % 24] : std::round(u(rng) * 100) / 100;
    xs[i] = rng() % 150 == 0 ? "word" : rng() % 150 == 0 ? "" : Text::NumStr(x);
    ys[i] = rng() % 150 == 0 ? "" : Text::NumStr(y);
  }
  // The first blocks all ordinary, so some blocks take the quick road whole.
  for (std::size_t i = 0; i < 64; ++i) xs[i] = ys[i] = Text::NumStr(static_cast<double>(i % 9) + 0.25);
  for (const char sep : {'.', ','}) {
    for (const std::string rule : {"", "9|-7,5||||||", "||||-50|50|"}) {
      Stats1::DataTable t(15 + static_cast<std::int64_t>(n), 2, sep);
      t.Set(Stats1::kMissingRow, 1, rule);
      t.Set(Stats1::kMissingRow, 2, rule == "" ? "" : "9||||||");
      for (std::size_t i = 0; i < n; ++i) {
        std::string x = xs[i], y = ys[i];
        std::replace(x.begin(), x.end(), '.', sep);
        std::replace(y.begin(), y.end(), '.', sep);
        t.Set(16 + static_cast<std::int64_t>(i), 1, x);
        t.Set(16 + static_cast<std::int64_t>(i), 2, y);
      }
      const SourceColumn a = ColumnOf(t, 1), b = ColumnOf(t, 2);
      // The case-by-case road: each case's result from its own cells.
      auto check = [&](const Cells& got, auto value, bool two, const std::string& what) {
        std::int64_t written = 0, unusable = 0;
        for (std::size_t i = 0; i < n; ++i) {
          std::string want;
          double wantNum = NAN;
          if (!a.Missing(i) && !(two && b.Missing(i))) {
            const double x = a.cells.Num(i), y = b.cells.Num(i);
            const double v = x != x || (two && y != y) ? NAN : value(x, y);
            want = NumberText(v, sep, &wantNum);
            ++(want.empty() ? unusable : written);
          }
          ASSERT_EQ(got.text[i], want) << what << " case " << i << " rule " << rule << " " << sep;
          EXPECT_EQ(std::bit_cast<std::uint64_t>(got.number[i]), std::bit_cast<std::uint64_t>(wantNum))
              << what << " case " << i << " " << got.number[i] << " " << wantNum;
        }
        EXPECT_EQ(got.written, written) << what;
        EXPECT_EQ(got.unusable, unusable) << what;
      };
      const double mean = 0.3, sd = 3.3;
      // A small result of an operator as its case is written (the options' as they are).
      const struct {
        ComputeOp op;
        char sign;
        double c;
        const char* what;
        double (*value)(double, double, double);
      } ops[] = {
          {ComputeOp::Add, '+', 0.05, "add", [](double x, double, double c) { return x + c; }},
          {ComputeOp::Subtract, '-', 2, "subtract", [](double x, double, double c) { return x - c; }},
          {ComputeOp::Multiply, '*', 1, "multiply by 1", [](double x, double, double c) { return x * c; }},
          {ComputeOp::Multiply, '*', -1e-3, "multiply", [](double x, double, double c) { return x * c; }},
          {ComputeOp::Divide, '/', 3, "divide", [](double x, double, double c) { return x / c; }},
          {ComputeOp::MeanCenter, ' ', 0, "center", [](double x, double, double) { return x - 0.3; }},
          {ComputeOp::Standardize, ' ', 0, "standardize", [](double x, double, double) { return (x - 0.3) / 3.3; }},
      };
      for (const auto& o : ops)
        check(Compute(a, o.op, o.c, mean, sd),
              [&](double x, double) { return WrittenResult(o.sign, x, o.c, o.value(x, 0, o.c)); }, false, o.what);
      // A mean given as a value of the data and the rest is taken away in two steps.
      check(Compute(a, ComputeOp::Standardize, 0, mean, sd, 1e-3),
            [&](double x, double) { return ((x - mean) - 1e-3) / sd; }, false, "standardize about a reference");
      check(Combine(a, b, '+'), [](double x, double y) { return WrittenResult('+', x, y, x + y); }, true, "+");
      check(Combine(a, b, '-'), [](double x, double y) { return WrittenResult('-', x, y, x - y); }, true, "-");
      check(Combine(a, b, '*'), [](double x, double y) { return WrittenResult('*', x, y, x * y); }, true, "*");
      check(Combine(a, b, '/'), [](double x, double y) { return y == 0 ? NAN : WrittenResult('/', x, y, x / y); }, true,
            "/");
    }
  }
}

// Recode by rule decides a block of cases at a time where every cell of the block is a
// number, and goes case by case elsewhere. Each case must come out as the rule reads its
// own cell: ties with the rule's value, missing codes and bounds, texts and empty cells
// scattered among ordinary numbers, whole blocks of numbers, and a tail after the last
// whole block; a given value whose text is its own (written as its number) and one kept
// as typed.
TEST(TransformRecode, LongColumnsGiveEachCaseTheRulesAnswer) {
  std::mt19937_64 rng(5);
  const std::size_t n = 32 * 20 + 13;
  std::vector<std::string> xs(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t pick = rng() % 200;
    xs[i] = pick == 0   ? "word"
            : pick == 1 ? ""
            : pick < 12 ? "5"  // the rule's value itself
            : pick < 16 ? "9"  // a missing code below
                        : Text::NumStr(static_cast<double>(rng() % 2001) / 100 - 5);
  }
  for (std::size_t i = 0; i < 64; ++i) xs[i] = Text::NumStr(static_cast<double>(i % 11));  // whole blocks of numbers
  for (const std::string rule : {"", "9||||||", "||||0|12|"}) {
    const Stats1::DataTable t = TableOf(xs, rule);
    const SourceColumn a = ColumnOf(t, 1);
    for (const char op : {'<', '=', '>'}) {
      for (const std::string given : {"1", " 3"}) {
        const Cells got = RecodeByRule(a, op, 5, given);
        std::int64_t written = 0, unusable = 0;
        for (std::size_t i = 0; i < n; ++i) {
          std::string want;
          if (!a.Missing(i)) {
            const double x = a.cells.Num(i);
            if (x != x) ++unusable;
            else if (op == '<' ? x < 5 : op == '=' ? x == 5 : x > 5) want = given, ++written;
          }
          ASSERT_EQ(got.text[i], want) << op << " case " << i << " '" << xs[i] << "' rule " << rule;
          EXPECT_EQ(got.number[i] == 1 || got.number[i] == 3, !want.empty()) << op << " case " << i;
        }
        EXPECT_EQ(got.written, written) << op << " rule " << rule;
        EXPECT_EQ(got.unusable, unusable) << op << " rule " << rule;
      }
    }
  }
}

// Recode by ranges finds each number's deciding row by a search over the ranges' sorted
// ends, a block of cases at a time where the block's cells are all numbers. Each case must
// come out as trying every row in order and keeping the last match gives: overlapping and
// nested ranges, shared ends, a range of one point, a start above its end, -0 against 0,
// values on the ends and between them, missing codes and bounds, texts and empty cells
// among the numbers, and values kept as typed.
TEST(TransformRecode, LongColumnsGiveEachCaseTheLastMatchingRange) {
  std::mt19937_64 rng(11);
  const std::size_t n = 32 * 20 + 13;
  auto point = [&] { return static_cast<double>(static_cast<int>(rng() % 41) - 20) / 4; };
  std::vector<std::string> xs(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t pick = rng() % 200;
    xs[i] = pick == 0 ? "word" : pick == 1 ? "" : pick == 2 ? "-0" : pick < 12 ? "9" : Text::NumStr(point() + (rng() % 3) * 0.1);
  }
  for (std::size_t i = 0; i < 64; ++i) xs[i] = Text::NumStr(point());  // whole blocks of numbers
  for (int round = 0; round < 40; ++round) {
    std::vector<RangeRow> ranges;
    const std::size_t count = 1 + rng() % 12;
    for (std::size_t k = 0; k < count; ++k) {
      RangeRow r;
      r.start = point();
      r.end = rng() % 4 == 0 ? r.start : r.start + static_cast<double>(rng() % 30) / 4 - 1;  // some run backwards
      if (rng() % 9 == 0) r.start = -0.0;
      r.value = round % 3 == 0 && k == 1 ? " " + std::to_string(k) : std::to_string(k + 1);
      ranges.push_back(r);
    }
    for (const std::string rule : {"", "9||||||", "||||-3|4|"}) {
      const Stats1::DataTable t = TableOf(xs, rule);
      const SourceColumn a = ColumnOf(t, 1);
      const Cells got = RecodeByRanges(a, ranges);
      std::int64_t written = 0, unusable = 0;
      for (std::size_t i = 0; i < n; ++i) {
        std::string want;
        if (!a.Missing(i)) {
          const double x = a.cells.Num(i);
          if (x != x) ++unusable;
          for (const RangeRow& r : ranges)
            if (r.start <= x && x <= r.end) want = r.value;
          written += !want.empty();
        }
        ASSERT_EQ(got.text[i], want) << "round " << round << " case " << i << " '" << xs[i] << "' rule " << rule;
      }
      EXPECT_EQ(got.written, written) << "round " << round << " rule " << rule;
      EXPECT_EQ(got.unusable, unusable) << "round " << round << " rule " << rule;
    }
  }
}

TEST(TransformReplace, CaseIgnoredWithinTextAndUndoRestoresExactly) {
  struct Case {
    std::string text, find, repl;
    std::optional<std::string> want;
  } cases[] = {
      {"$1,200", "$", "", "1,200"},
      {"10", "1", "2", "20"},
      {"11", "1", "2", "22"},
      {"5 USD and usd", "usd", "EUR", "5 EUR and EUR"},
      {"aaa", "aa", "a", "aa"},  // left to right, no rescan of what was inserted
      {"Zürich", "ÜR", "ur", "Zurich"},
      // Letters whose fold is shorter or longer, before and inside the text found: the
      // cell keeps its own bytes around each replacement.
      {"ẞab", "AB", "x", "ẞx"},
      {"\u212Am und km", "KM", "km", "km und km"},  // the Kelvin sign
      {"Maße ẞ", "ẞ", "ss", "Masse ss"},
      {"ȺȺ Ⱥ", "ⱥⱥ", "-", "- Ⱥ"},
      {"Łódź", "ł", "L", "Lódź"},
      {"Ńąka", "ł", "L", std::nullopt},
      {"abc", "x", "y", std::nullopt},
      {"", "x", "y", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReplaceText(c.text, c.find, c.repl), c.want) << c.text;

  auto t = TableOf({"a", "b", "ab", "c"});
  t.Set(Stats1::kNameRow, 1, "a");
  auto changes = ReplaceInColumn(t, 1, "a", "b");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(t.Text(16, 1), "b");
  EXPECT_EQ(t.Text(18, 1), "bb");
  EXPECT_EQ(t.Text(Stats1::kNameRow, 1), "a") << "header rows are never changed";
  // Undo restores the changed cells only: the b that was there before stays b.
  EXPECT_EQ(UndoChanges(t, changes), 2);
  EXPECT_EQ(t.Text(16, 1), "a");
  EXPECT_EQ(t.Text(17, 1), "b");
  EXPECT_EQ(t.Text(18, 1), "ab");
  // A deletion is undone too.
  auto del = ReplaceInColumn(t, 1, "b", "");
  EXPECT_EQ(t.Text(17, 1), "");
  UndoChanges(t, del);
  EXPECT_EQ(t.Text(17, 1), "b");
  EXPECT_EQ(t.Text(18, 1), "ab");
  EXPECT_EQ(t.Num(16, 1) != t.Num(16, 1), true);
}

TEST(TransformTrim, CutsByCharactersAndSkipsMissing) {
  struct Case {
    std::string text;
    TrimMode mode;
    std::int64_t n, start, len;
    std::string want;
  } cases[] = {
      {"abcdef", TrimMode::Left, 3, 0, 0, "abc"},
      {"abcdef", TrimMode::Right, 2, 0, 0, "ef"},
      {"abcdef", TrimMode::Range, 0, 2, 3, "bcd"},
      {"abcdef", TrimMode::Range, 0, 3, 1, "c"},
      {"abcdef", TrimMode::Range, 0, 5, 5, "ef"},
      {"abcdef", TrimMode::Range, 0, 8, 2, ""},
      {"abcdef", TrimMode::Left, 10, 0, 0, "abcdef"},
      {"abcdef", TrimMode::Left, 0, 0, 0, ""},
      {"Zürich", TrimMode::Left, 2, 0, 0, "Zü"},
      {"Zürich", TrimMode::Right, 5, 0, 0, "ürich"},
      {"12345", TrimMode::Left, 2, 0, 0, "12"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimCut(c.text, c.mode, c.n, c.start, c.len), c.want) << c.text;

  auto t = TableOf({"abcdef", "", "99", "99.0", "xy"}, "99||||||");
  Cells r = TrimColumn(ColumnOf(t, 1), TrimMode::Left, 1, 0, 0);
  EXPECT_EQ(r.text, (std::vector<std::string>{"a", "", "", "", "x"}));
}

TEST(TransformStrings, CategoriesByTrimmedTextCaseIgnoredAndCodes) {
  auto t = TableOf({"male", "Female", " Male", "MALE", "", "NA", "female ", "other"}, "NA||||||");
  auto src = ColumnOf(t, 1);
  auto cats = StringCategories(src);
  ASSERT_EQ(cats.size(), 3u);
  EXPECT_EQ(cats[0].text, "Female");
  EXPECT_EQ(cats[0].count, 2);
  EXPECT_TRUE(Text::EqualCI(cats[1].text, "male"));
  EXPECT_EQ(cats[1].count, 3);
  EXPECT_EQ(cats[2].text, "other");
  EXPECT_EQ(cats[2].count, 1);

  // Two rows for one category: the later row's code stands.
  Cells r = StringCode(src, {{"female", "1"}, {"MALE", "2"}, {"male", "3"}});
  EXPECT_EQ(r.text, (std::vector<std::string>{"3", "1", "3", "3", "", "", "1", ""}));
  EXPECT_EQ(r.written, 5);

  // A variable with no non-missing value has no category.
  EXPECT_TRUE(StringCategories(ColumnOf(TableOf({"", "NA"}, "NA||||||"), 1)).empty());

  for (std::string ok : {"0", "1", "9", "12"}) EXPECT_TRUE(ValidCode(ok)) << ok;
  for (std::string bad : {"13", "01", "1.0", " 1", "x", "", "-1"}) EXPECT_FALSE(ValidCode(bad)) << bad;

  auto rows = CodeHeaders({{"1", "male"}, {"2", ""}, {"13", "x"}, {"0", "none"}, {"12", "other"}, {"1", "b"}});
  EXPECT_EQ(rows[1], "0||||||");
  EXPECT_EQ(rows[3], "12=other");
  EXPECT_EQ(rows[4], "1=b");
  EXPECT_EQ(rows[5], "2=");
  for (int k = 6; k <= 14; ++k) EXPECT_EQ(rows[static_cast<std::size_t>(k)], "") << k;
}
