// Products, quotients, powers and values less their mean are written as the exact result of
// their operands' decimal texts where that has at most 15 significant digits, at seven
// decimals, below 0.001 with all its digits, never in exponent form from 1e-15 up. Every
// expected text is worked out here in exact integers from the operands' texts; the issue's
// cases are checked against python3's decimal module besides (noted at each).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/ColumnStats.h"
#include "model/DataTable.h"
#include "model/Text.h"
#include "transform/Transforms.h"

using namespace Transform;

namespace {

using Whole = __int128;

// An exact decimal as digits x 10^last, the digits signed and without trailing zeros.
struct Decimal {
  Whole digits = 0;
  int last = 0;
};
Decimal Normal(Whole digits, int last) {
  if (digits == 0) return {};
  for (; digits % 10 == 0; digits /= 10) ++last;
  return {digits, last};
}
Whole PowerOfTen(int k) {
  Whole p = 1;
  while (k-- > 0) p *= 10;
  return p;
}
Whole Abs(Whole v) { return v < 0 ? -v : v; }
int DigitsIn(Whole v) {
  int n = 0;
  for (v = Abs(v); v != 0; v /= 10) ++n;
  return n;
}
Decimal DecimalOf(const std::string& text) {
  Whole digits = 0;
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
// As a user types it: "-0.00012", "1500".
std::string Typed(const Decimal& d) {
  std::string digits;
  for (Whole v = Abs(d.digits); v != 0; v /= 10) digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
  if (digits.empty()) return "0";
  if (d.last >= 0) digits.append(static_cast<std::size_t>(d.last), '0');
  else if (static_cast<int>(digits.size()) <= -d.last) {
    digits = "0." + std::string(static_cast<std::size_t>(-d.last) - digits.size(), '0') + digits;
  } else {
    digits.insert(digits.size() - static_cast<std::size_t>(-d.last), ".");
  }
  return (d.digits < 0 ? "-" : "") + digits;
}

// num / den x 10^last (den > 0) where it is a decimal of at most 15 significant digits: the
// reduced den divides 10^k for the least such k (none beyond 10^38, where the digits would
// be too many), and the digits are num times 10^k / den.
std::optional<Decimal> Quotient(Whole num, Whole den, int last) {
  Whole a = Abs(num), b = den;
  while (b != 0) {
    const Whole r = a % b;
    a = b;
    b = r;
  }
  if (a == 0) return Decimal{};
  num /= a;
  den /= a;
  int k = 0;
  while (k <= 38 && PowerOfTen(k) % den != 0) ++k;
  if (k > 38) return std::nullopt;
  const Whole times = PowerOfTen(k) / den;
  if (Abs(num) > PowerOfTen(15) / times + 1) return std::nullopt;
  const Decimal d = Normal(num * times, last - k);
  if (DigitsIn(d.digits) > 15) return std::nullopt;
  return d;
}

// The text a result of the exact value d is written as: from 0.001 on rounded half away from
// zero at the seventh decimal, without a 0 before the point; below 0.001 every digit.
std::string Written(const Decimal& exact, char sep) {
  Decimal d = exact;
  const Whole magnitude = Abs(d.digits);
  const bool small = d.last < 0 && magnitude * 1000 < PowerOfTen(-d.last);
  if (d.last < -7 && !small) {
    const Whole unit = PowerOfTen(-7 - d.last);
    const Whole units = magnitude / unit + (magnitude % unit * 2 >= unit ? 1 : 0);
    d = Normal(d.digits < 0 ? -units : units, -7);
  }
  std::string t;
  if (small && DigitsIn(d.digits) + d.last <= -15) {
    // Below 1e-15 in exponent form: "-1.577e-22".
    const std::string digits = Typed(Normal(Abs(d.digits), 0));
    const int exponent = d.last + static_cast<int>(digits.size()) - 1;
    t = (d.digits < 0 ? "-" : "") + digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "e-" +
        std::to_string(-exponent);
    std::replace(t.begin(), t.end(), '.', sep);
    return t;
  }
  t = Typed(d);
  const std::size_t at = t[0] == '-' ? 1 : 0;
  if (t.compare(at, 2, "0.") == 0) t.erase(at, 1);
  std::replace(t.begin(), t.end(), '.', sep);
  return t;
}

// A decimal of `count` digits whose first stands for 10^lead.
std::string Operand(std::mt19937_64& rng, int count, int lead, bool negative) {
  Whole d = 1 + static_cast<Whole>(rng() % 9);
  for (int k = 1; k < count; ++k) d = d * 10 + static_cast<Whole>(rng() % 10);
  return Typed(Normal(negative ? -d : d, lead - (count - 1)));
}

ComputeOp OpOf(char op) {
  return op == '*' ? ComputeOp::Multiply : op == '/' ? ComputeOp::Divide : ComputeOp::Power;
}

// Each case of a column of 69 copies of x, so that two whole blocks may go by the quick road
// and the last five go case by case; Combine takes y from a second column.
constexpr std::size_t kCases = 69;

}  // namespace

// The issue's cases: exact by python3's decimal (Decimal('225664676168') * Decimal('0.3') and
// so on), against the doubles' 67699402850.399994, 198000000000000.03, -1022179219.3000001
// and 8016498318.009999; then a table of operands of 1 to 15 digits at scales 1e-12 to 1e14,
// their products, quotients and whole powers (exact in integers above), under both decimal
// separators, through Compute and Combine.
TEST(ExactResults, ProductsQuotientsAndPowersAreTheirExactDecimals) {
  struct Row {
    std::string x;
    char op;
    std::string y;
  };
  std::vector<Row> rows = {
      {"225664676168", '*', "0.3"},   {"180000000000000", '*', "1.1"}, {"-3066537657.9", '/', "3"},
      {"89534.9", '^', "2"},          {"0.1", '*', "3"},               {"0.000003", '*', "0.0002"},
      {"1.23456785", '*', "1"},       {"0.0000123", '/', "0.4"},       {"2.5", '^', "-2"},
      {"0.00001", '^', "3"},          {"-1.5", '^', "3"},              {"99999.9999999", '*', "1.00000001"},
  };
  const char* issueTexts[] = {"67699402850.4", "198000000000000", "-1022179219.3", "8016498318.01"};
  std::mt19937_64 rng(122);
  auto lead = [&] { return -12 + static_cast<int>(rng() % 27); };  // 1e-12 to 1e14
  for (int k = 0; k < 500; ++k) {
    const int count = 1 + static_cast<int>(rng() % 15);
    const int count2 = 1 + static_cast<int>(rng() % std::max(1, 16 - count));  // a product of at most 15 digits, mostly
    const std::string a = Operand(rng, count, lead(), rng() % 4 == 0), b = Operand(rng, count2, lead(), rng() % 4 == 0);
    if (k % 3 == 0) {
      rows.push_back({a, '*', b});
    } else if (k % 3 == 1) {
      // A quotient that ends: the product of the two divided by one of them.
      const Decimal da = DecimalOf(a), db = DecimalOf(b);
      const Decimal p = Normal(da.digits * db.digits, da.last + db.last);
      if (DigitsIn(p.digits) > 15) continue;
      rows.push_back({Typed(p), '/', b});
    } else {
      const int e = 2 + static_cast<int>(rng() % 2);
      rows.push_back({Operand(rng, 1 + static_cast<int>(rng() % (15 / e)), -4 + static_cast<int>(rng() % 9), rng() % 4 == 0), '^',
                      std::to_string(e)});
    }
  }
  // Inverse powers of bases that are 2^i 5^j, whose powers end.
  for (const char* base : {"0.5", "1.6", "-2.5", "0.125", "4", "0.04", "3.2"})
    for (const char* e : {"-1", "-2", "-3"}) rows.push_back({base, '^', e});
  int checked = 0;
  for (const char sep : {'.', ','}) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const Row& row = rows[r];
      const Decimal a = DecimalOf(row.x), b = DecimalOf(row.y);
      std::optional<Decimal> exact;
      if (row.op == '*') exact = Normal(a.digits * b.digits, a.last + b.last);
      if (row.op == '/') exact = Quotient(b.digits < 0 ? -a.digits : a.digits, Abs(b.digits), a.last - b.last);
      if (row.op == '^') {
        const int e = static_cast<int>(b.digits * PowerOfTen(b.last));
        Whole p = 1;
        for (int m = 0; m < std::abs(e); ++m) p *= a.digits;
        exact = e > 0 ? Normal(p, a.last * e) : Quotient(p < 0 ? -1 : 1, Abs(p), -a.last * -e);
      }
      ASSERT_TRUE(exact) << row.x << " " << row.op << " " << row.y;
      // Beyond 15 digits no exact promise; from 1e15 on in exponent form (another test's).
      if (DigitsIn(exact->digits) > 15 || DigitsIn(exact->digits) + exact->last > 15) continue;
      const std::string want = Written(*exact, sep);
      if (r < 4) {
        EXPECT_EQ(want, Written(DecimalOf(issueTexts[r]), sep));
      }
      std::string x = row.x, y = row.y;
      std::replace(x.begin(), x.end(), '.', sep);
      std::replace(y.begin(), y.end(), '.', sep);
      Stats1::DataTable t(15 + static_cast<std::int64_t>(kCases), 2, sep);
      for (std::size_t i = 0; i < kCases; ++i) {
        t.Set(16 + static_cast<std::int64_t>(i), 1, x);
        t.Set(16 + static_cast<std::int64_t>(i), 2, y);
      }
      double c = 0;
      ASSERT_TRUE(Text::ParseNumber(y, c, sep));
      const Cells computed = Compute(ColumnOf(t, 1), OpOf(row.op), c);
      const Cells combined = row.op == '^' ? computed : Combine(ColumnOf(t, 1), ColumnOf(t, 2), row.op);
      double back = 0;
      ASSERT_TRUE(Text::ParseNumber(want, back, sep)) << want;
      for (std::size_t i = 0; i < kCases; ++i) {
        if (computed.text[i] != want || combined.text[i] != want || computed.number[i] != back ||
            combined.number[i] != back) {
          ADD_FAILURE() << row.x << " " << row.op << " " << row.y << " (" << sep << "), case " << i << ": "
                        << computed.text[i] << ", combined " << combined.text[i] << "; exact " << want;
          break;
        }
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 400) << checked;
}

// A value less its column's mean: the exact decimal of the texts' mean where the difference
// has at most 15 digits. 40 values near 6e-6 of 15 digits (the issue's: the doubles give
// 1.881981240675418e-08 where the exact difference is 1.88198124067545e-08), values near 1e13
// with one decimal, 80 values of 1 to 15 digits at one scale from 1e-12 to 1e14; the
// columns' lengths, 40 and 80 cases, make every mean end (n = 2^3 5 and 2^4 5). Expected in
// exact integers: x - S / n = (n X - S) / n on the finest place.
TEST(ExactResults, ValuesLessTheirMeanAreTheirExactDecimals) {
  std::mt19937_64 rng(6);
  std::vector<std::vector<std::string>> columns;
  {
    std::vector<std::string> near6e6;
    for (int k = 0; k < 40; ++k) near6e6.push_back(Operand(rng, 15, -6, false));
    columns.push_back(near6e6);
    std::vector<std::string> near1e13;
    for (int k = 0; k < 80; ++k) near1e13.push_back(Typed(Normal(100000000000000 + static_cast<Whole>(rng() % 2000) - 1000, -1)));
    columns.push_back(near1e13);
  }
  for (int scale = -12; scale <= 14; scale += 2) {
    std::vector<std::string> c;
    const int count = 1 + static_cast<int>(rng() % 15);
    for (int k = 0; k < 80; ++k) c.push_back(Operand(rng, count, scale, rng() % 3 == 0));
    columns.push_back(c);
  }
  int checked = 0;
  for (const auto& column : columns) {
    Stats1::DataTable t(15 + static_cast<std::int64_t>(column.size()), 1);
    std::vector<double> xs;
    Whole sum = 0;
    int last = 0;
    for (const std::string& v : column) last = std::min(last, DecimalOf(v).last);
    for (std::size_t i = 0; i < column.size(); ++i) {
      t.Set(16 + static_cast<std::int64_t>(i), 1, column[i]);
      double x = 0;
      ASSERT_TRUE(Text::ParseNumber(column[i], x, '.'));
      xs.push_back(x);
      const Decimal d = DecimalOf(column[i]);
      sum += d.digits * PowerOfTen(d.last - last);
    }
    const ColumnStats::MeanSd m = ColumnStats::WeightedMeanSd(xs);
    const DecimalMean exactMean = ExactDecimalMean(xs);
    ASSERT_TRUE(exactMean.known);
    const Cells got = Compute(ColumnOf(t, 1), ComputeOp::MeanCenter, 0, m.reference, 1, m.centred, &exactMean);
    const auto n = static_cast<Whole>(column.size());
    for (std::size_t i = 0; i < column.size(); ++i) {
      const Decimal d = DecimalOf(column[i]);
      const std::optional<Decimal> exact = Quotient(n * d.digits * PowerOfTen(d.last - last) - sum, n, last);
      if (!exact) continue;  // beyond 15 digits: no exact promise
      const std::string want = Written(*exact, '.');
      ASSERT_EQ(got.text[i], want) << column[i] << " of " << column.size() << " values";
      ++checked;
    }
  }
  EXPECT_GT(checked, 400) << checked;
}

// Weighted, the mean is sum(w x) / sum(w) of the texts; a difference that never ends (a mean
// of eighteenths) has no exact decimal and keeps the doubles' road.
// exact: python3 fractions, sum(w * x) / sum(w) less each x.
TEST(ExactResults, WeightedMeansAreTheTextsOwn) {
  const std::vector<double> x = {0.1, 0.2, 0.4}, w = {1, 2, 1};
  const DecimalMean m = ExactDecimalMean(x, w);  // 9/40
  ASSERT_TRUE(m.known);
  EXPECT_EQ(ExactLessMean(0.1, m), -0.125);
  EXPECT_EQ(ExactLessMean(0.2, m), -0.025);
  EXPECT_EQ(ExactLessMean(0.4, m), 0.175);
  const std::vector<double> y = {1, 2, 1000000000000.5}, halves = {0.5, 1.5, 0.5};
  const DecimalMean n = ExactDecimalMean(y, halves);  // 200000000001.5
  ASSERT_TRUE(n.known);
  EXPECT_EQ(ExactLessMean(2, n), -199999999999.5);
  EXPECT_EQ(ExactLessMean(1000000000000.5, n), 799999999999);
  const DecimalMean eighteenths = ExactDecimalMean(y, std::vector<double>{0.5, 1.5, 0.25});
  ASSERT_TRUE(eighteenths.known);
  EXPECT_FALSE(ExactLessMean(1, eighteenths));
  // Beyond 15 digits a value leaves the mean unknown.
  EXPECT_FALSE(ExactDecimalMean(std::vector<double>{1e15 + 1, 1}).known);
}
