// The rank tests alone: mid-ranks and tie sums, Mann-Whitney U with its exact p under
// ties, Kruskal-Wallis H and the Wilcoxon signed-rank test, against R.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "stats/Nonparametric.h"

namespace {

using stats::RankedCase;

std::vector<RankedCase> Sorted(const std::vector<std::vector<double>>& groups) {
  std::vector<RankedCase> cases;
  for (std::size_t g = 0; g < groups.size(); ++g)
    for (double v : groups[g]) cases.push_back({v, static_cast<std::uint32_t>(g)});
  stats::SortCases(cases);
  return cases;
}

// Mann-Whitney of groups a and b of the sorted cases, walked as the procedure walks them.
stats::MannWhitneyResult MannWhitneyOf(const std::vector<RankedCase>& sorted, std::uint32_t a, std::uint32_t b) {
  std::uint32_t groups = 0;
  for (const RankedCase& c : sorted) groups = std::max(groups, c.group + 1);
  stats::SortedGroups byGroup;
  stats::SplitByGroup(sorted, groups, byGroup);
  return stats::MannWhitney(byGroup.Of(a), byGroup.Of(b));
}

// R: airquality Ozone (complete), Month 5 to 9 as groups 0 to 4.
const std::vector<std::pair<int, double>> kOzone = {
    {5, 41},  {5, 36}, {5, 12}, {5, 18},  {5, 28},  {5, 23},  {5, 19}, {5, 8},   {5, 7},  {5, 16}, {5, 11}, {5, 14},
    {5, 18},  {5, 14}, {5, 34}, {5, 6},   {5, 30},  {5, 11},  {5, 1},  {5, 11},  {5, 4},  {5, 32}, {5, 23}, {5, 45},
    {5, 115}, {5, 37}, {6, 29}, {6, 71},  {6, 39},  {6, 23},  {6, 21}, {6, 37},  {6, 20}, {6, 12}, {6, 13}, {7, 135},
    {7, 49},  {7, 32}, {7, 64}, {7, 40},  {7, 77},  {7, 97},  {7, 97}, {7, 85},  {7, 10}, {7, 27}, {7, 7},  {7, 48},
    {7, 35},  {7, 61}, {7, 79}, {7, 63},  {7, 16},  {7, 80},  {7, 108}, {7, 20}, {7, 52}, {7, 82}, {7, 50}, {7, 64},
    {7, 59},  {8, 39}, {8, 9},  {8, 16},  {8, 78},  {8, 35},  {8, 66}, {8, 122}, {8, 89}, {8, 110}, {8, 44}, {8, 28},
    {8, 65},  {8, 22}, {8, 59}, {8, 23},  {8, 31},  {8, 44},  {8, 21}, {8, 9},   {8, 45}, {8, 168}, {8, 73}, {8, 76},
    {8, 118}, {8, 84}, {8, 85}, {9, 96},  {9, 78},  {9, 73},  {9, 91}, {9, 47},  {9, 32}, {9, 20}, {9, 23}, {9, 21},
    {9, 24},  {9, 44}, {9, 21}, {9, 28},  {9, 9},   {9, 13},  {9, 46}, {9, 18},  {9, 13}, {9, 24}, {9, 16}, {9, 13},
    {9, 23},  {9, 36}, {9, 7},  {9, 14},  {9, 30},  {9, 14},  {9, 18}, {9, 20}};

std::vector<RankedCase> OzoneCases() {
  std::vector<RankedCase> cases;
  for (const auto& [month, ozone] : kOzone) cases.push_back({ozone, static_cast<std::uint32_t>(month - 5)});
  stats::SortCases(cases);
  return cases;
}

TEST(MannWhitneyTest, AgreesWithR) {
  struct Case {
    const char* what;
    std::vector<double> a, b;
    double rA, rB, u, z, p, exact;  // exact NaN: no exact value (larger group above 8)
  };
  const double na = NAN;
  const std::vector<Case> cases = {
      // R: wilcox.test(1:3, 4:6, exact=FALSE, correct=FALSE); wilcox.test(1:3, 4:6)$p.value = 0.1
      {"no ties", {1, 2, 3}, {4, 5, 6}, 6, 15, 0, -1.963961, 0.04953461, 0.1},
      // R: wilcox.test(c(1,2,2,5), c(2,3,4,6), exact=FALSE, correct=FALSE): p 0.2367; the exact p
      // by enumerating all 70 splits of the mid-ranks: 22/70 = 0.3142857
      {"ties", {1, 2, 2, 5}, {2, 3, 4, 6}, 14, 22, 4, -1.183216, 0.2367236, 22.0 / 70},
      // R: wilcox.test(c(1,4,5,8), c(2,3,6,7)): p 1
      {"equal U", {1, 4, 5, 8}, {2, 3, 6, 7}, 18, 18, 8, 0, 1, 1},
      // R: wilcox.test(1:9, 10:12, exact=FALSE, correct=FALSE)$p.value = 0.0125549186
      {"larger group of nine", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12}, 45, 33, 0, -2.496151, 0.0125549186, na},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto sorted = Sorted({c.a, c.b});
    const stats::MannWhitneyResult m = MannWhitneyOf(sorted, 0, 1);
    EXPECT_DOUBLE_EQ(m.rA, c.rA);
    EXPECT_DOUBLE_EQ(m.rB, c.rB);
    EXPECT_DOUBLE_EQ(m.u, c.u);
    EXPECT_NEAR(m.z, c.z, 1e-6);
    EXPECT_NEAR(m.p, c.p, 1e-7);
    if (std::isnan(c.exact)) EXPECT_TRUE(std::isnan(m.exact));
    else EXPECT_NEAR(m.exact, c.exact, 1e-9);
  }
}

// The two-sided permutation p of a's rank sum over every split of the pooled mid-ranks into
// groups of a's and b's sizes: 2 min(P(R <= rA), P(R >= rA)), at most 1.
double EnumeratedExactP(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> all = a;
  all.insert(all.end(), b.begin(), b.end());
  const int n = static_cast<int>(all.size());
  std::vector<double> rank(all.size());
  for (int i = 0; i < n; ++i) {
    double below = 0, equal = 0;
    for (int j = 0; j < n; ++j) {
      below += all[j] < all[i];
      equal += all[j] == all[i];
    }
    rank[i] = below + (equal + 1) / 2;
  }
  double rA = 0;
  for (std::size_t i = 0; i < a.size(); ++i) rA += rank[i];
  double splits = 0, atMost = 0, atLeast = 0;
  for (std::uint32_t mask = 0; mask < (1u << n); ++mask) {
    if (std::popcount(mask) != static_cast<int>(a.size())) continue;
    double r = 0;
    for (int i = 0; i < n; ++i)
      if (mask & (1u << i)) r += rank[i];
    splits += 1;
    atMost += r <= rA;
    atLeast += r >= rA;
  }
  return std::min(1.0, 2 * std::min(atMost, atLeast) / splits);
}

TEST(MannWhitneyTest, ExactPIsThePermutationPInBothGroupOrders) {
  struct Case {
    const char* what;
    std::vector<double> a, b;
    double want;  // NaN: only against the enumeration
  };
  const double na = NAN;
  const std::vector<Case> cases = {
      // By hand: the 101 falls in the group of two in 2 of 8 equally likely places, so 2 x 1/4.
      {"smaller group holds the top tie", {100, 101}, {100, 100, 100, 100, 100, 100}, 0.5},
      // By hand: 5 of the 36 splits give the group of two a rank sum of 14.5 or more: 2 x 5/36.
      {"smaller group high, tied with the other", {8, 8.5, 9.5, 10.5, 11, 11.5, 15}, {11.5, 12.5}, 10.0 / 36},
      {"no ties, unequal sizes", {1, 2, 3}, {4, 5, 6, 7}, na},
      {"no ties, interleaved", {1, 4, 6, 9, 10}, {2, 3, 5, 7, 8, 11, 12}, na},
      {"ties, smaller group low", {1, 1, 2}, {2, 3, 3, 3, 4}, na},
      {"ties, smaller group high", {3, 3, 4}, {1, 2, 3, 3, 3}, na},
      {"ties, equal sizes", {1, 2, 2, 5}, {2, 3, 4, 6}, na},
      {"heavy ties, largest exact group", {1, 1, 2, 2, 2}, {2, 2, 3, 3, 3, 3, 3, 3}, na},
      {"one case against seven", {5}, {1, 2, 5, 5, 7, 8, 9}, na},
      {"every value equal", {3, 3, 3}, {3, 3, 3}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double enumerated = EnumeratedExactP(c.a, c.b);
    if (!std::isnan(c.want)) {
      EXPECT_NEAR(enumerated, c.want, 1e-12);
    }
    for (const bool swap : {false, true}) {
      const auto sorted = Sorted({swap ? c.b : c.a, swap ? c.a : c.b});
      for (const auto& [first, second] : {std::pair{0u, 1u}, std::pair{1u, 0u}}) {
        SCOPED_TRACE(swap ? "groups given b, a" : "groups given a, b");
        SCOPED_TRACE(first == 0 ? "first group as A" : "second group as A");
        EXPECT_NEAR(MannWhitneyOf(sorted, first, second).exact, enumerated, 1e-12);
      }
    }
  }
}

// R: wilcox.test(Ozone[Month==5], Ozone[Month==8], exact=FALSE, correct=FALSE): W 127.5, p 0.0001163773
TEST(MannWhitneyTest, OzoneMayAgainstAugustAmongAllMonths) {
  const auto sorted = OzoneCases();
  const stats::MannWhitneyResult m = MannWhitneyOf(sorted, 0, 3);
  EXPECT_DOUBLE_EQ(m.rA, 478.5);
  EXPECT_DOUBLE_EQ(m.rB, 899.5);
  EXPECT_DOUBLE_EQ(m.u, 127.5);
  EXPECT_NEAR(m.z, -3.8536, 5e-5);
  EXPECT_NEAR(m.p, 0.0001163773, 1e-9);
  EXPECT_TRUE(std::isnan(m.exact));
}

TEST(MannWhitneyTest, AllValuesEqualGiveNoZ) {
  const auto sorted = Sorted({{3, 3, 3}, {3, 3, 3}});
  const stats::MannWhitneyResult m = MannWhitneyOf(sorted, 0, 1);
  EXPECT_DOUBLE_EQ(m.u, 4.5);
  EXPECT_TRUE(std::isnan(m.z));
  EXPECT_TRUE(std::isnan(m.p));
  EXPECT_NEAR(m.exact, 1, 1e-12);
}

// Values of every sign and scale, most of them tied, over enough cases that the sort's
// every byte varies: the cases come out in the order of their values, each with its own
// group, and each pair of groups gets the rank sums of mid-ranks counted case by case.
TEST(MannWhitneyTest, OddValuesSortAndRankAsCountedOneByOne) {
  const std::vector<double> pool = {-1e300, -2.5, -1e-300, -0.0, 0.0, 4.9e-324, 1e-9, 0.1, 1e15, 1e15 + 1, 1e300};
  std::vector<RankedCase> cases;
  std::uint64_t state = 7;
  for (std::uint32_t i = 0; i < 3000; ++i) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    const double v = i % 3 ? pool[(state >> 33) % pool.size()] : static_cast<double>(state >> 11) * -0x1p-40;
    cases.push_back({v, static_cast<std::uint32_t>((state >> 20) % 4)});
  }
  const std::vector<RankedCase> given = cases;
  stats::SortCases(cases);
  EXPECT_TRUE(std::is_sorted(cases.begin(), cases.end(), [](const RankedCase& x, const RankedCase& y) { return x.value < y.value; }));
  const auto asPairs = [](const std::vector<RankedCase>& v) {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> p;
    for (const RankedCase& c : v) p.emplace_back(std::bit_cast<std::uint64_t>(c.value), c.group);
    std::sort(p.begin(), p.end());
    return p;
  };
  EXPECT_EQ(asPairs(cases), asPairs(given));
  for (const auto& [a, b] : {std::pair{0u, 1u}, std::pair{2u, 3u}, std::pair{3u, 0u}}) {
    std::vector<double> all;
    for (const RankedCase& c : given)
      if (c.group == a || c.group == b) all.push_back(c.value);
    double rA = 0, rB = 0;
    for (const RankedCase& c : given) {
      if (c.group != a && c.group != b) continue;
      double below = 0, equal = 0;
      for (const double v : all) {
        below += v < c.value;
        equal += v == c.value;
      }
      (c.group == a ? rA : rB) += below + (equal + 1) / 2;
    }
    const stats::MannWhitneyResult m = MannWhitneyOf(cases, a, b);
    EXPECT_EQ(m.rA, rA);
    EXPECT_EQ(m.rB, rB);
    EXPECT_EQ(m.n, static_cast<double>(all.size()));
  }
}

TEST(KruskalWallisTest, AgreesWithR) {
  struct Case {
    const char* what;
    std::vector<std::vector<double>> groups;
    double h, df, p;
    bool small;
  };
  const std::vector<Case> cases = {
      // R: kruskal.test(list(1:3, 4:6, 7:9))
      {"no ties", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 7.2, 2, 0.02732372, true},
      // R: kruskal.test(list(c(1,2,2,3), c(2,4,5,5), c(6,7,7,8))): p 0.01134961532
      {"ties", {{1, 2, 2, 3}, {2, 4, 5, 5}, {6, 7, 7, 8}}, 8.957143, 2, 0.01135, true},
      // R: kruskal.test(list(1:6, 7:12))
      {"two groups of six", {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}, 8.307692, 1, 0.003949, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const stats::KruskalWallisResult r = stats::KruskalWallis(Sorted(c.groups), c.groups.size());
    EXPECT_NEAR(r.h, c.h, 1e-5);
    EXPECT_DOUBLE_EQ(r.df, c.df);
    EXPECT_NEAR(r.p, c.p, 1e-5);
    EXPECT_EQ(r.smallGroup, c.small);
  }
}

// R: kruskal.test(Ozone ~ Month, airquality): 29.26657631, df 4, p 6.900714119e-06
TEST(KruskalWallisTest, OzoneByMonth) {
  const stats::KruskalWallisResult r = stats::KruskalWallis(OzoneCases(), 5);
  EXPECT_NEAR(r.h, 29.26657631, 1e-7);
  EXPECT_DOUBLE_EQ(r.df, 4);
  EXPECT_NEAR(r.p, 6.900714119e-06, 1e-12);
}

TEST(KruskalWallisTest, EqualValuesAndEqualRankMeans) {
  // Every value the same: no H at all, never inf or NaN shown as a number.
  const stats::KruskalWallisResult same = stats::KruskalWallis(Sorted({{2, 2, 2}, {2, 2, 2}}), 2);
  EXPECT_TRUE(std::isnan(same.h));
  EXPECT_TRUE(std::isnan(same.p));
  // Rank means equal: H is 0 (never a rounding negative) and p is 1.
  const stats::KruskalWallisResult even = stats::KruskalWallis(Sorted({{1, 4, 5, 8}, {2, 3, 6, 7}}), 2);
  EXPECT_GE(even.h, 0);
  EXPECT_NEAR(even.h, 0, 1e-12);
  EXPECT_NEAR(even.p, 1, 1e-12);
}

TEST(WilcoxonTest, AgreesWithR) {
  struct Case {
    const char* what;
    std::vector<double> a, b;
    double w, negSum, posSum, z, p, exact, nonZero, zeros;
  };
  const std::vector<Case> cases = {
      // ?wilcox.test depression: x, y. W (smaller sum) 5, z 2.0732, p by the normal formula
      // R: 2*pnorm(-(40 - 22.5)/sqrt(9*10*19/24)) = 0.03815; binom.test(2, 9)$p.value = 0.1796875
      {"depression",
       {1.83, 0.50, 1.62, 2.48, 1.68, 1.88, 1.55, 3.06, 1.30},
       {0.878, 0.647, 0.598, 2.05, 1.06, 1.29, 1.06, 3.14, 1.29},
       5, -5, 40, 2.073221, 0.03815, 0.1796875, 9, 0},
      // sleep, group 1 against group 2 paired: one zero difference, all others negative.
      // R: 2*pnorm(-22.5/sqrt(9*10*19/24)) = 0.007685; binom.test(0, 9)$p.value = 0.00390625
      {"sleep",
       {0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0},
       {1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4},
       0, -45, 0, -2.665570, 0.007685, 0.00390625, 9, 1},
      // Worked example: differences 2, 0, 4, -1, 7, 5. R: binom.test(1, 5)$p.value = 0.375
      {"worked", {10, 12, 15, 9, 20, 14}, {8, 12, 11, 10, 13, 9}, 1, -1, 14, 1.753, 0.0796, 0.375, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const stats::WilcoxonResult r = stats::WilcoxonSignedRank(c.a, c.b, false);
    EXPECT_DOUBLE_EQ(r.w, c.w);
    EXPECT_NEAR(r.negSum, c.negSum, 1e-12);
    EXPECT_NEAR(r.posSum, c.posSum, 1e-12);
    EXPECT_NEAR(r.z, c.z, 1e-3);
    EXPECT_NEAR(r.p, c.p, 1e-4);
    EXPECT_NEAR(r.exact, c.exact, 1e-7);
    EXPECT_DOUBLE_EQ(r.nonZero, c.nonZero);
    EXPECT_DOUBLE_EQ(r.zeros, c.zeros);
  }
}

TEST(WilcoxonTest, TiedAbsoluteDifferencesShareTheirMeanRank) {
  // |d| 1, 2, 2, 3, 3, 3 rank 1, 2.5, 2.5, 5, 5, 5; +2 and -2 tie with each other.
  const stats::WilcoxonResult r = stats::WilcoxonSignedRank(std::vector<double>{1, 2, -2, 3, 3, -3},
                                                            std::vector<double>{0, 0, 0, 0, 0, 0}, false);
  EXPECT_DOUBLE_EQ(r.negSum, -7.5);
  EXPECT_DOUBLE_EQ(r.posSum, 13.5);
  EXPECT_DOUBLE_EQ(r.w, 7.5);
}

TEST(WilcoxonTest, SummaryAndTheExactLimit) {
  const stats::WilcoxonResult r = stats::WilcoxonSignedRank(std::vector<double>{10, 12, 15, 9, 20, 14},
                                                            std::vector<double>{8, 12, 11, 10, 13, 9}, true);
  EXPECT_NEAR(r.a.mean, 13.3333, 1e-4);
  EXPECT_NEAR(r.d.median, 3, 1e-12);
  EXPECT_NEAR(r.b.median, 10.5, 1e-12);
  EXPECT_NEAR(r.a.sd, 3.9833, 1e-4);
  EXPECT_NEAR(r.b.sd, 1.8708, 1e-4);
  EXPECT_NEAR(r.d.sd, 3.0605, 1e-4);
  EXPECT_DOUBLE_EQ(r.d.min, -1);
  EXPECT_DOUBLE_EQ(r.a.max, 20);
  // 31 non-zero differences: no exact value.
  std::vector<double> a, b(31, 0);
  for (int i = 1; i <= 31; ++i) a.push_back(i);
  EXPECT_TRUE(std::isnan(stats::WilcoxonSignedRank(a, b, false).exact));
  a.pop_back();
  b.pop_back();
  // R: 2 * 0.5^30 = 1.862645e-09
  EXPECT_NEAR(stats::WilcoxonSignedRank(a, b, false).exact, 1.862645e-09, 1e-14);
}

}  // namespace
