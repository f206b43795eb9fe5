// Sums taken about a reference: data with a large common part keep every digit, values
// that are all equal have no spread at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "ExactFamilies.h"
#include "StatsTestCells.h"
#include "stats/CentredSums.h"
#include "stats/Correlation.h"
#include "stats/Descriptives.h"
#include "stats/MeanTests.h"
#include "stats/Nonparametric.h"
#include "stats/Regression.h"
#include "stats/Sampling.h"

using namespace stats;
using exact::AInt;
using exact::BInt;
using exact::Close;
using exact::Column;
using exact::ToTheLastPlace;
using exact::Weights;

namespace {

// NIST StRD univariate NumAcc1 to NumAcc4, from their definitions: a middle value, then
// (for 2 to 4) 500 pairs of the values a tenth below and above it.
std::vector<double> NumAcc(int which) {
  if (which == 1) return {10000001, 10000003, 10000002};
  const std::string b = which == 2 ? "1" : which == 3 ? "1000000" : "10000000";
  std::vector<double> v{std::stod(b + ".2")};
  for (int k = 0; k < 500; ++k) {
    v.push_back(std::stod(b + ".1"));
    v.push_back(std::stod(b + ".3"));
  }
  return v;
}

// 95 cases at 1e8; y one case above it at case 3, x at case 7.
std::vector<double> NearConstant(int at) {
  std::vector<double> v(95, 100000000);
  v[static_cast<std::size_t>(at)] = 100000000.000001;
  return v;
}

}  // namespace

// Ten values of 0.1, with and without weights: the mean is 0.1 itself and every sum of
// powers of deviations is exactly 0 (a running sum over ten would make 0.09999999999999999
// of the mean and 1e-33 of the squares).
TEST(CentredSums, EqualValuesHaveNoSpreadAtAll) {
  const std::vector<double> x(10, 0.1), w{1, 2, 0.5, 3, 1, 1, 0.25, 4, 1, 1};
  for (const Moments& m : {CentredMoments<4>(x), CentredMoments<4>(x, w)}) {
    EXPECT_EQ(m.mean, 0.1);
    EXPECT_EQ(m.centred, 0);
    EXPECT_EQ(m.ss, 0);
    EXPECT_EQ(m.s3, 0);
    EXPECT_EQ(m.s4, 0);
  }
  EXPECT_EQ(CentredMoments(x, w).weight, 14.75);
  const PairMoments p = CentredPairMoments(x, std::vector<double>(10, 1e12 + 0.5));
  EXPECT_EQ(p.meanX, 1e12 + 0.5);
  EXPECT_EQ(p.syy, 0);
  EXPECT_EQ(p.sxx, 0);
  EXPECT_EQ(p.sxy, 0);
}

// Whole numbers on a common part of 1e9, 1e12 or 1e15 (every value exact in binary): the
// sums are those of the whole numbers alone, to the last bit, and the mean is the nearest
// double to the exact one. A first mean that is not a value of the data is corrected by
// the second pass.
TEST(CentredSums, ACommonPartCostsNoDigits) {
  const std::vector<double> a0 = Column(0, AInt), b0 = Column(0, BInt);
  const Moments alone = CentredMoments<4>(a0);
  const PairMoments pairAlone = CentredPairMoments(a0, b0);
  // exact: scripts/exact_moments.py, "a": mean 41.966666666666669, sd 25.007772802970116
  EXPECT_NEAR(alone.mean, 41.966666666666669, 1e-14);
  EXPECT_NEAR(alone.ss, 59 * 25.007772802970116 * 25.007772802970116, 1e-10);
  for (const double offset : {1e9, 1e12, 1e15}) {
    const std::vector<double> a = Column(offset, AInt), b = Column(offset, BInt);
    const Moments m = CentredMoments<4>(a);
    EXPECT_EQ(m.ss, alone.ss) << offset;
    EXPECT_EQ(m.s3, alone.s3) << offset;
    EXPECT_EQ(m.s4, alone.s4) << offset;
    EXPECT_EQ(m.mean, offset + 41.966666666666669) << offset;
    const PairMoments p = CentredPairMoments(a, b);
    EXPECT_EQ(p.sxy, pairAlone.sxy) << offset;
    EXPECT_EQ(p.syy, pairAlone.syy) << offset;
    EXPECT_EQ(p.sxx, pairAlone.sxx) << offset;
  }
}

// 999,999 values running through 0.1, 0.7 and 0.4: the running sum of their deviations
// from the first drifts in its last digits, which the second pass's own sum of deviations
// corrects, so the mean is the exact one to its last bit or two.
TEST(CentredSums, TheSecondPassCorrectsTheFirstMean) {
  const double cycle[] = {0.1, 0.7, 0.4};
  std::vector<double> x(999999);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = cycle[i % 3];
  // exact: the three doubles add without rounding in extended precision
  const long double a = 0.1, b = 0.7, c = 0.4, mean = (a + b + c) / 3;
  const double exact = static_cast<double>(mean);
  const Moments m = CentredMoments(x);
  EXPECT_NEAR(m.mean, exact, 2 * (std::nextafter(exact, 1.0) - exact));
  const double ss =
      static_cast<double>(333333 * ((a - mean) * (a - mean) + (b - mean) * (b - mean) + (c - mean) * (c - mean)));
  EXPECT_NEAR(m.ss, ss, 1e-10 * ss);  // a million squares summed: n eps
}

// The families of data whose figures a sum about zero gets wrong, against their exact
// figures (exact: scripts/exact_moments.py, rational arithmetic on the decimal texts):
// whole numbers on a common part of 1e9, 1e12 and 1e15, weighted and not; constant
// decimals, weighted and not; and NIST's NumAcc1 to NumAcc4, whose certified means and
// standard deviations they keep and whose skewness is exactly 0.
TEST(ExactFigures, DescriptivesOfEachFamily) {
  struct Row {
    std::string name;
    std::vector<double> x, w;
    double mean, sd, skewness, kurtosis;
  };
  std::vector<Row> rows;
  for (const double offset : {0.0, 1e9, 1e12, 1e15}) {
    const std::string at = " at " + std::to_string(offset);
    // exact: "a" and "a weighted"
    rows.push_back({"a" + at, Column(offset, AInt), {}, offset + 41.966666666666669, 25.007772802970116,
                    -0.3279188896241037, -1.2000785130981015});
    rows.push_back({"a weighted" + at, Column(offset, AInt), Weights(), offset + 39.906666666666666,
                    25.471061127384445, -0.20348869441398559, -1.2789816045942644});
  }
  const std::vector<double> tenths(10, 0.1), weights{1, 2, 0.5, 3, 1, 1, 0.25, 4, 1, 1};
  rows.push_back({"ten 0.1", tenths, {}, 0.1, 0, NAN, NAN});
  rows.push_back({"ten 0.1 weighted", tenths, weights, 0.1, 0, NAN, NAN});
  // NIST StRD NumAcc1: certified mean 10000002, sd 1; NumAcc2 to NumAcc4: means 1.2,
  // 1000000.2 and 10000000.2, sd 0.1. exact: skewness 0, kurtosis -2.0030030030030028.
  rows.push_back({"NumAcc1", NumAcc(1), {}, 10000002, 1, 0, NAN});
  rows.push_back({"NumAcc2", NumAcc(2), {}, 1.2, 0.1, 0, -2.0030030030030028});
  rows.push_back({"NumAcc3", NumAcc(3), {}, 1000000.2, 0.1, 0, -2.0030030030030028});
  rows.push_back({"NumAcc4", NumAcc(4), {}, 10000000.2, 0.1, 0, -2.0030030030030028});
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const Descriptives d = Describe(r.x, r.w);
    EXPECT_TRUE(ToTheLastPlace(d.mean, r.mean));
    // A decimal's rounding to binary (1000000.1 is 1000000.099999999976...) is all that
    // parts the standard deviation of NumAcc3 and NumAcc4 from 0.1.
    EXPECT_TRUE(Close(d.samStd, r.sd, r.name.rfind("NumAcc", 0) == 0 ? 1e-8 : 1e-13)) << d.samStd;
    EXPECT_TRUE(Close(d.skewness, r.skewness, 1e-12));
    EXPECT_TRUE(Close(d.kurtosis, r.kurtosis, 1e-8));
    if (r.sd == 0) {
      EXPECT_EQ(d.samStd, 0);
      EXPECT_EQ(d.popVar, 0);
      EXPECT_EQ(d.stdError, 0);
      EXPECT_EQ(d.range, 0);
    }
  }
  // The sum and the root mean square of ten 0.1: 1 and 0.1 to their last bit.
  const Descriptives tenth = Describe(tenths);
  EXPECT_EQ(tenth.sum, 1);
  EXPECT_EQ(tenth.rootMeanSq, 0.1);
}

// Pearson's r of the same pairs at each common part, and of near-constant pairs (y and x
// at 1e8 but for one case each): exactly -1/94, where sums about zero give 0.
TEST(ExactFigures, CorrelationsOfEachFamily) {
  struct Row {
    std::string name;
    std::vector<double> y, x;
    double r;
  };
  std::vector<Row> rows;
  for (const double offset : {0.0, 1e9, 1e12, 1e15})  // exact: r(a, b) = -0.994562517736715
    rows.push_back(
        {"a, b at " + std::to_string(offset), Column(offset, AInt), Column(offset, BInt), -0.994562517736715});
  rows.push_back({"near-constant", NearConstant(3), NearConstant(7), -1.0 / 94});  // exact: -1/94
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(Close(Pearson(r.y, r.x).r, r.r, 1e-14));
    // Read where they lie over every case but the first: the r of those cases gathered.
    std::vector<std::uint64_t> marks((r.y.size() + 63) / 64, 0);
    for (std::size_t k = 1; k < r.y.size(); ++k) marks[k / 64] |= std::uint64_t{1} << (k % 64);
    const std::vector<double> y(r.y.begin() + 1, r.y.end()), x(r.x.begin() + 1, r.x.end());
    EXPECT_EQ(PearsonMarked(r.y, r.x, marks).r, Pearson(y, x).r);
  }
  const std::vector<std::uint64_t> both = {~0ull, (1ull << 31) - 1};  // 64 cases, then 31: an odd piece
  EXPECT_TRUE(Close(PearsonMarked(NearConstant(3), NearConstant(7), both).r, -1.0 / 94, 1e-14));
  // x a straight line of y on a common part of 1e15: a perfect correlation (r 1, t
  // infinite, p not computed) and a rho of exactly 1, where sums about zero left r short
  // of 1 by 1e-5.
  std::vector<double> y, x;
  for (int k = 0; k < 60; ++k) {
    y.push_back(1e15 + k);
    x.push_back(1e15 + 3 * k);
  }
  const CorrelationTest line = Pearson(y, x);
  EXPECT_TRUE(line.perfect);
  EXPECT_EQ(line.r, 1);
  EXPECT_EQ(Spearman(y, x).Chosen().r, 1);
}

// The group tables (t test, analysis of variance, Kruskal-Wallis), the group summaries, the
// least-squares summary table, the Wilcoxon summary and repeated samples, at a common part
// of 1e15: the figures of the whole numbers alone.
TEST(ExactFigures, GroupTablesAndSummariesOfEachFamily) {
  const std::vector<double> a = Column(1e15, AInt), b = Column(1e15, BInt);
  std::vector<std::string> texts;
  for (int k = 0; k < 60; ++k) texts.push_back(std::to_string(k % 3));
  const TestCells groups(texts);
  // exact: "a, k % 3 = 0", "a, k % 3 = 1", "a, k % 3 = 2"
  const double means[] = {41.399999999999999, 41.350000000000001, 43.149999999999999};
  const double sds[] = {29.548176540052438, 23.18637303971542, 23.00177338701015};
  const GroupTable table = CollectGroups(groups.values, a);
  const GroupSummaries summaries = DescribeByGroup(groups.values, a);
  ASSERT_EQ(table.groups.size(), 3u);
  ASSERT_EQ(summaries.groups.size(), 3u);
  for (std::size_t g = 0; g < 3; ++g) {
    SCOPED_TRACE(g);
    const GroupRow& row = table.groups[g];
    EXPECT_TRUE(ToTheLastPlace(row.mean, 1e15 + means[g]));
    EXPECT_TRUE(Close(row.centred, means[g] - AInt(0), 1e-14));
    EXPECT_TRUE(Close(std::sqrt(row.ss / (static_cast<double>(row.n) - 1)), sds[g]));
    EXPECT_TRUE(ToTheLastPlace(summaries.groups[g].stats.mean, 1e15 + means[g]));
    EXPECT_TRUE(Close(summaries.groups[g].stats.samStd, sds[g]));
  }
  // exact: "a": sd 25.007772802970116; min 0, max 76, median 47.5
  const ColumnSummary s = SummarizeColumn(Column(1e12, AInt));
  EXPECT_EQ(s.min, 1e12);
  EXPECT_EQ(s.max, 1e12 + 76);
  EXPECT_EQ(s.median, 1e12 + 47.5);
  EXPECT_TRUE(ToTheLastPlace(s.mean, 1e12 + 41.966666666666669));
  EXPECT_TRUE(Close(s.sd, 25.007772802970116));
  // exact: "a", "b" and "a - b"
  const WilcoxonResult w = WilcoxonSignedRank(a, b, true);
  EXPECT_TRUE(Close(w.a.sd, 25.007772802970116));
  EXPECT_TRUE(Close(w.b.sd, 25.18606466098554));
  EXPECT_TRUE(Close(w.d.sd, 50.125559861336505));
  EXPECT_TRUE(ToTheLastPlace(w.b.mean, 1e15 + 42.033333333333331));
  EXPECT_TRUE(Close(w.d.mean, -0.066666666666666666, 1e-14));
  // Repeated samples of the same cases on two common parts: the same spreads to the bit;
  // of equal values: none at all.
  std::mt19937_64 one(5), two(5), three(5);
  const std::vector<SampleMean> small = SampleMeans(Column(0, AInt), 7, 20, one);
  const std::vector<SampleMean> large = SampleMeans(a, 7, 20, two);
  ASSERT_EQ(small.size(), 20u);
  for (std::size_t i = 0; i < small.size(); ++i) {
    EXPECT_EQ(large[i].sd, small[i].sd) << i;
    EXPECT_TRUE(ToTheLastPlace(large[i].mean, 1e15 + small[i].mean)) << i;
  }
  for (const SampleMean& m : SampleMeans(std::vector<double>(10, 0.1), 4, 5, three)) {
    EXPECT_EQ(m.mean, 0.1);
    EXPECT_EQ(m.sd, 0);
  }
}

// Groups without spread inside them: no variance within the groups at all, however far
// apart their levels are (0.1 three times and 0.7 ten times; 0.1 and 0.3 five times each),
// so the analysis of variance has no F to give.
TEST(ExactFigures, GroupsWithoutSpreadHaveNoVarianceWithin) {
  struct Row {
    std::vector<std::string> groups;
    std::vector<double> y;
  };
  const Row rows[] = {
      {{"1", "1", "1", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2"},
       {0.1, 0.1, 0.1, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7}},
      {{"1", "2", "1", "2", "1", "2", "1", "2", "1", "2"}, {0.1, 0.3, 0.1, 0.3, 0.1, 0.3, 0.1, 0.3, 0.1, 0.3}},
  };
  for (const Row& r : rows) {
    const TestCells g(r.groups);
    const GroupTable table = CollectGroups(g.values, r.y);
    for (const GroupRow& row : table.groups) EXPECT_EQ(row.ss, 0);
    const OneWayAnova a = Anova(table);
    EXPECT_EQ(a.ssw, 0);
    EXPECT_TRUE(std::isnan(a.f));
    EXPECT_TRUE(std::isnan(a.p));
  }
}

// Levene's absolute deviations all equal within each group (0.1 and 0.7 five times each,
// 0.2 and 0.4 five times each: every value the same distance from its group's mean) have
// no spread about their mean, so Levene's statistic has no variance within to divide by,
// where a mean of the deviations taken about zero left 3e-32 of it and a W of 1e32.
TEST(ExactFigures, EqualAbsoluteDeviationsHaveNoSpreadWithin) {
  std::vector<std::string> groups;
  std::vector<double> y;
  for (int k = 0; k < 10; ++k) {
    groups.push_back("1");
    y.push_back(k % 2 ? 0.7 : 0.1);
    groups.push_back("2");
    y.push_back(k % 2 ? 0.4 : 0.2);
  }
  const TestCells g(groups);
  const GroupTable table = CollectGroups(g.values, y);
  ASSERT_EQ(table.groups.size(), 2u);
  for (const GroupRow& row : table.groups) {
    EXPECT_GT(row.absDevMean, 0);
    EXPECT_EQ(row.absDevSS, 0);
  }
  EXPECT_TRUE(std::isnan(table.leveneW));
}

// A value carries no rounding where its double is its text exactly: whole numbers below
// 2^53, halves and quarters at any level their doubles hold, and other short binary
// fractions whose shortest text is them; otherwise half a unit in its last place, as for
// 0.1, 1e15 + 0.1 (which reads as 1e15 + 0.125, shortest text 1000000000000000.1) and
// whole numbers beyond 2^53. Scales of a few decimals, or else of a few binary places,
// hold values as whole numbers of units: halves near 4e15 are 8e15 halves.
TEST(CentredSums, EachValueCarriesItsOwnRounding) {
  const struct {
    double v, rounding;
  } cases[] = {{0, 0},
               {-7, 0},
               {0.5, 0},
               {0.75, 0},
               {0.125, 0},
               {4000000000000004.5, 0},
               {1700000000000000.25, 0},
               {-1700000000000001.75, 0},
               {1e15 + 0.5, 0},
               {0.1, std::ldexp(1.0, -57)},
               {1e15 + 0.125, 0.0625},
               {100000000.1, std::ldexp(1.0, -27)},
               {std::ldexp(1.0, 53) + 2, 1},
               {5.000000000000002, std::ldexp(1.0, -51)}};
  for (const auto& c : cases) EXPECT_EQ(stats::OwnRounding(c.v), c.rounding) << c.v;
  EXPECT_TRUE(std::isnan(stats::OwnRounding(NAN)));

  const struct {
    std::vector<double> values;
    int places;
  } scales[] = {{{1, 2, 3}, 0},
                {{0.5, 1.25, 2}, 2},
                {{1e15 + 0.5, 1e15 + 1}, stats::kMostDecimals + 1},
                {{4e15 + 0.5, 4e15 + 1.5}, stats::kMostDecimals + 1},
                {{1e14 + 0.25, 1e14}, stats::kMostDecimals + 2},
                {{4e15 + 0.5, 0.1}, -1},
                {{0.1, 0.01}, 2}};
  for (const auto& s : scales) {
    stats::DecimalPlaces places;
    for (const double v : s.values) places.Take(v);
    EXPECT_EQ(places.Places(), s.places) << s.values[0];
    if (s.places < 0) continue;
    for (const double v : s.values) EXPECT_EQ(stats::UnitsOf(v, s.places) / stats::ScaleOf(s.places), v);
  }
}

// Values are taken for one number only where some number lies within the rounding of each:
// the ends compared exactly, where each lies halfway between two doubles (1e15 + 0.125,
// whose rounding reaches 1e15 + 0.0625 and not 1e15; 1 + 2^-52), touching where two that
// carry theirs lie side by side (0.3 and the double after it, 2^53 and 2^53 + 2), and at a
// power of two only half a unit toward 0 (2^53 - 1 lies outside 2^53's), up to the largest
// double, whose end lies past the range.
// exact: the ends v +- r of each value, r its own rounding above, r / 2 toward 0 at 2^53.
TEST(CentredSums, ValuesShareANumberOnlyWhereOneLiesWithinTheRoundingOfEach) {
  const double top = std::ldexp(1.0, 53), most = std::numeric_limits<double>::max();
  auto next = [](double v, double to) { return std::nextafter(v, to); };
  const struct {
    std::vector<double> values;
    bool meet;
  } cases[] = {{{}, true},
               {{0.3}, true},
               {{0.0, -0.0}, true},
               {{1e15, 1e15}, true},
               {{1e15, next(1e15, 2e15)}, false},
               {{1e15, next(1e15, 0)}, false},
               {{-1e15, next(-1e15, 0)}, false},
               {{-1e15, next(-1e15, -2e15)}, false},
               {{1, next(1, 2)}, false},
               {{1, next(1, 0)}, false},
               {{0.3, next(0.3, 1)}, true},
               {{0.3, next(0.3, 1), next(next(0.3, 1), 1)}, false},
               {{next(0.3, 0), 0.3, next(0.3, 1)}, false},
               {{top - 1, top}, false},
               {{-(top - 1), -top}, false},
               {{top, top + 2}, true},
               {{-top, -top - 2}, true},
               {{top, top + 4}, false},
               {{most, next(most, 0)}, true},
               {{-most, next(-most, 0)}, true},
               {{most, next(next(most, 0), 0)}, false}};
  for (const auto& c : cases) {
    stats::RoundingMeet meet;
    for (const double v : c.values) meet.Take(v);
    EXPECT_EQ(meet.Meets(), c.meet) << (c.values.empty() ? 0 : c.values[0]) << " .. "
                                    << (c.values.empty() ? 0 : c.values.back());
  }
}

// A quotient of sums in units is the double nearest the exact one, rounded once: at a tie
// of the first 53 bits the rest decides (a bit left over past the tie goes up, none goes to
// the even one), whatever the quotient's size and sign.
// exact: Python, float(Fraction(num, den)), which rounds the exact quotient once.
TEST(CentredSums, AQuotientOfUnitsIsTheNearestDouble) {
  struct Case {
    stats::WholeProduct num, den;
    double nearest;
  };
  const stats::WholeProduct two47 = stats::WholeProduct{1} << 47, two100 = stats::WholeProduct{1} << 100;
  const Case cases[] = {
      {18014398509481987LL, 2, 9007199254740994.0},         // 2^53 + 1.5
      {27021597764222980LL, 6, 4503599627370497.0},         // 2^52 + 0.5 + 1/6
      {-27021597764222980LL, 6, -4503599627370497.0},
      {27021597764222978LL, 6, 4503599627370496.0},         // 2^52 + 0.5 - 1/6
      {-7, 3, -2.3333333333333335},
      {1, 3000000000LL, 3.333333333333333e-10},
      {25000000000000000LL, 50, 500000000000000.0},
      {stats::WholeProduct{1000000000000000LL} * 1000000000000000LL + 7, 37000000000LL, 2.7027027027027026e+19},
      {two100 + 1, two47, 9007199254740992.0},              // 2^53 + 2^-47
      {two100 + two47 + 1, two47, 9007199254740994.0},      // 2^53 + 1 + 2^-47
      {0, 5, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nearest);
    EXPECT_EQ(stats::NearestQuotient(c.num, c.den), c.nearest);
  }
}
