#include "stats/Correlation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MtcarsColumns.h"

namespace {

using stats::CorrelationTest;

void ExpectNear(double actual, double expected, double tol) {
  EXPECT_NEAR(actual, expected, tol * std::max(1.0, std::fabs(expected)));
}

TEST(CorrelationStats, PearsonAgreesWithR) {
  const CorrelationTest c = stats::Pearson(mtcars::mpg, mtcars::wt);
  // R: cor.test(mtcars$mpg, mtcars$wt)
  ExpectNear(c.r, -0.867659376517, 1e-11);
  ExpectNear(c.t, -9.55904414697, 1e-10);
  EXPECT_EQ(c.df, 30);
  EXPECT_NEAR(c.p, 1.29395870135e-10, 1e-20);
  EXPECT_FALSE(c.perfect);
}

// Values that share a large offset keep every digit of r.
TEST(CorrelationStats, PearsonKeepsItsDigitsUnderALargeOffset) {
  std::vector<double> y, x;
  for (std::size_t k = 0; k < mtcars::mpg.size(); ++k) {
    y.push_back(1e9 + mtcars::mpg[k]);
    x.push_back(1e9 + mtcars::wt[k]);
  }
  // R: cor(1e9 + mtcars$mpg, 1e9 + mtcars$wt) (the raw-sum formula gives NaN here)
  ExpectNear(stats::Pearson(y, x).r, -0.867659370931465, 1e-13);
}

// Read in place over the marked cases, r, t and p are those of the cases gathered, to
// the last bit: full words of marks, scattered ones, a large offset, ties, one case.
TEST(CorrelationStats, PearsonOverMarkedCasesIsPearsonOfThemGathered) {
  std::vector<double> y, x;
  for (int k = 0; k < 300; ++k) {
    y.push_back(1e13 + (k * 37) % 101 + (k % 7) * 1e-3);
    x.push_back((k * 53) % 89 * 0.25 - 11);
  }
  struct Marks {
    const char* what;
    std::vector<std::uint64_t> words;
  };
  const std::vector<Marks> all = {
      {"every case", {~0ull, ~0ull, ~0ull, ~0ull, (1ull << 44) - 1}},
      {"scattered", {0x8000000000000001ull, 0xF0F0F0F0F0F0F0F0ull, ~0ull, 0, 0x00000FFF00000000ull}},
      {"one case", {0, 1ull << 9, 0, 0, 0}},
  };
  for (const Marks& m : all) {
    std::vector<double> ys, xs;
    for (std::size_t k = 0; k < y.size(); ++k)
      if (m.words[k / 64] >> (k % 64) & 1) {
        ys.push_back(y[k]);
        xs.push_back(x[k]);
      }
    const CorrelationTest a = stats::Pearson(ys, xs), b = stats::PearsonMarked(y, x, m.words);
    EXPECT_EQ(a.n, b.n) << m.what;
    for (auto [u, v] : {std::pair{a.r, b.r}, {a.t, b.t}, {a.p, b.p}})
      EXPECT_TRUE(u == v || (std::isnan(u) && std::isnan(v))) << m.what << ": " << u << " " << v;
  }
}

TEST(CorrelationStats, UndefinedAndPerfectCoefficients) {
  const std::vector<double> a = {1, 2, 3, 4}, constant = {5, 5, 5, 5}, twice = {3, 5, 7, 9}, down = {4, 3, 2, 1};
  const CorrelationTest flat = stats::Pearson(a, constant);
  EXPECT_TRUE(std::isnan(flat.r) && std::isnan(flat.t) && std::isnan(flat.p));
  const CorrelationTest up = stats::Pearson(twice, a);
  EXPECT_TRUE(up.perfect);
  EXPECT_EQ(up.r, 1);
  EXPECT_EQ(up.p, 0);
  EXPECT_EQ(stats::Pearson(down, a).r, -1);
  // Two cases leave no degrees of freedom: no t and no p.
  const CorrelationTest two = stats::Pearson(std::vector<double>{1, 2}, std::vector<double>{3, 1});
  EXPECT_EQ(two.r, -1);
  EXPECT_TRUE(std::isnan(two.t) && std::isnan(two.p));
  // A coefficient carried past 1 by rounding is 1 with its sign, never 0.
  const CorrelationTest over = stats::TestCorrelation(-std::nextafter(1.0, 2.0), 10);
  EXPECT_EQ(over.r, -1);
  EXPECT_TRUE(over.perfect);
}

TEST(CorrelationStats, AverageRanksAndTies) {
  struct Case {
    std::vector<double> values, ranks;
    double ties;
  };
  const Case cases[] = {
      {{4, 4, 4, 7, 7}, {2, 2, 2, 4.5, 4.5}, 3},
      {{10, 20, 20, 30, 40, 40, 40, 50}, {1, 2.5, 2.5, 4, 6, 6, 6, 8}, 3},
      {{30, 10, 20}, {3, 1, 2}, 0},
      {{7}, {1}, 0},
  };
  for (const Case& c : cases) {
    const stats::Ranks r = stats::AverageRanks(c.values);
    EXPECT_EQ(r.rank, c.ranks);
    EXPECT_EQ(r.ties, c.ties);
  }
}

TEST(CorrelationStats, SpearmanAgreesWithRAndTheWorkedExample) {
  struct Case {
    const std::vector<double>&y, &x;
    double plain, plainT, corrected, correctedT, tiesY, tiesX;
  };
  const std::vector<double> ey = {10, 20, 20, 30, 40, 40, 40, 50}, ex = {3, 1, 2, 5, 4, 6, 8, 7};
  // R: plain 1 - 6*sum((rank(x)-rank(y))^2)/(n^3-n) and r*sqrt((n-2)/(1-r^2));
  //    corrected cor.test(y, x, method="spearman", exact=FALSE)$estimate
  const Case cases[] = {
      {mtcars::mpg, mtcars::cyl, -0.779417155425, -6.81405814093, -0.910801310862, -12.0836259469, 7, 29},
      {mtcars::mpg, mtcars::hp, -0.890670821114, NAN, -0.89466464575, NAN, -1, -1},
      // The worked example: rho = 1 - 99/504.
      {ey, ex, 1 - 99.0 / 504, 3.3070, 0.7979, 3.2426, 3, 0},
  };
  for (const Case& c : cases) {
    const stats::SpearmanResult s = stats::Spearman(c.y, c.x);
    const double tol = c.tiesX == 0 ? 5e-5 : 1e-10;
    ExpectNear(s.plain.r, c.plain, 1e-10);
    ExpectNear(s.corrected.r, c.corrected, tol);
    if (!std::isnan(c.plainT)) {
      ExpectNear(s.plain.t, c.plainT, tol);
      ExpectNear(s.corrected.t, c.correctedT, tol);
    }
    if (c.tiesY >= 0) {
      EXPECT_EQ(s.tiesY, c.tiesY);
      EXPECT_EQ(s.tiesX, c.tiesX);
      EXPECT_EQ(s.Chosen().r, s.corrected.r);  // more than 2 ties: the corrected coefficient
    }
  }
  // R: 2*pt(-12.0836259469, 30)
  EXPECT_NEAR(stats::Spearman(mtcars::mpg, mtcars::cyl).corrected.p, 4.69028703736e-13, 1e-22);
  const stats::SpearmanResult ex8 = stats::Spearman(ey, ex);
  EXPECT_NEAR(ex8.plain.p, 0.0163, 5e-5);
  EXPECT_NEAR(ex8.corrected.p, 0.0176, 5e-5);
}

TEST(CorrelationStats, SpearmanChoosesThePlainCoefficientWithFewTies) {
  // Three equal values are 2 ties: the plain coefficient.
  const stats::SpearmanResult s = stats::Spearman(std::vector<double>{1, 1, 1, 2, 3, 4}, std::vector<double>{1, 3, 2, 4, 6, 5});
  EXPECT_EQ(s.tiesY, 2);
  EXPECT_EQ(s.Chosen().r, s.plain.r);
  // Two cases: no degrees of freedom, t and p not available.
  const stats::SpearmanResult two = stats::Spearman(std::vector<double>{1, 2}, std::vector<double>{2, 1});
  EXPECT_TRUE(std::isnan(two.plain.t) && std::isnan(two.plain.p) && std::isnan(two.corrected.p));
}

TEST(CorrelationStats, PointBiserialAgreesWithR) {
  std::vector<double> g0, g1;
  for (std::size_t k = 0; k < mtcars::mpg.size(); ++k) (mtcars::am[k] == 0 ? g0 : g1).push_back(mtcars::mpg[k]);
  const stats::BiserialResult b = stats::PointBiserial(g0, g1);
  // R: cor.test(mtcars$mpg, mtcars$am)
  ExpectNear(b.r, 0.599832429454648, 1e-12);
  ExpectNear(b.t, 4.106126983100692, 1e-12);
  EXPECT_EQ(b.df, 30);
  ExpectNear(b.p, 0.000285020743935, 1e-10);
  // R: tapply(mtcars$mpg, mtcars$am, mean / median / sd) and over all cases
  ExpectNear(b.mean1, 17.1473684211, 1e-10);
  ExpectNear(b.mean2, 24.3923076923, 1e-10);
  ExpectNear(b.meanAll, 20.090625, 1e-12);
  EXPECT_EQ(b.median1, 17.3);
  EXPECT_EQ(b.median2, 22.8);
  EXPECT_EQ(b.medianAll, 19.2);
  ExpectNear(b.sd1, 3.83396638556, 1e-10);
  ExpectNear(b.sd2, 6.16650380935, 1e-10);
  ExpectNear(b.sdAll, 6.02694805209, 1e-10);
  // R: anova(lm(abs(y - ave(y, g, FUN=median)) ~ factor(g)))
  ExpectNear(b.f, 4.18763, 1e-5);
  EXPECT_NEAR(b.pF, 0.049571, 1e-6);
}

// Values of 1e8 plus a fraction: the groups' means share eight leading digits, and their
// difference keeps its digits only when the sums are taken about a reference value.
TEST(CorrelationStats, PointBiserialOnDataWithALargeOffsetKeepsItsDigits) {
  const std::vector<double> a = {100000000.1, 100000000.35, 100000000.72, 100000000.05, 100000000.9, 100000000.44};
  const std::vector<double> b = {100000000.6,  100000000.81, 100000000.23, 100000001.1,
                                 100000000.97, 100000000.58, 100000000.76};
  const auto relative = [](double got, double want) { return std::fabs(got / want - 1); };
  for (const bool swap : {false, true}) {
    const stats::BiserialResult r = swap ? stats::PointBiserial(b, a) : stats::PointBiserial(a, b);
    const double sign = swap ? -1 : 1;
    // The figures of the values' texts, which every value has, as of the same texts less
    // their common 1e8 (their doubles lie up to 7e-9 from them, which moves r by 2e-9 of
    // itself). R: ct <- cor.test(c(.1, .35, .72, .05, .9, .44, .6, .81, .23, 1.1, .97,
    // .58, .76), rep(0:1, c(6, 7)))
    EXPECT_LT(relative(r.r, sign * 0.45835406869932321), 1e-9);  // R: ct$estimate
    EXPECT_LT(relative(r.t, sign * 1.7104414087636186), 1e-9);   // R: ct$statistic
    EXPECT_LT(relative(r.p, 0.11520273956348935), 1e-9);         // R: ct$p.value
    // R: 1e8 + mean(c(a, b) - 1e8); sd of the texts as above, 0.33368186906631553
    EXPECT_LT(relative(r.meanAll, 100000000.585384614), 1e-15);
    EXPECT_LT(relative(r.sdAll, 0.33368186906631553), 1e-9);
  }
  // Spreads of 1e297, whose sums of squares pass the double range, are summed in their unit:
  // the figures of the same values less their common 1e300.
  // R: ct <- cor.test(c(1, 1.002, 1.004, 1.003, 1.005, 1.008), rep(0:1, each = 3))
  const stats::BiserialResult huge =
      stats::PointBiserial(std::vector<double>{1e300, 1.002e300, 1.004e300}, std::vector<double>{1.003e300, 1.005e300, 1.008e300});
  EXPECT_LT(std::fabs(huge.r / 0.66815310478104761 - 1), 1e-9);
  EXPECT_LT(std::fabs(huge.t / 1.79605302026768432 - 1), 1e-9);
  EXPECT_LT(std::fabs(huge.p / 0.14691166085990631 - 1), 1e-9);
}

TEST(CorrelationStats, PointBiserialWorkedExampleAndConstantDeviations) {
  const stats::BiserialResult b = stats::PointBiserial(std::vector<double>{2, 4, 6}, std::vector<double>{5, 7, 9, 12});
  EXPECT_NEAR(b.r, 0.6864, 5e-5);
  EXPECT_NEAR(b.t, 2.1108, 5e-5);
  EXPECT_NEAR(b.p, 0.0885, 5e-5);
  EXPECT_NEAR(b.f, 1.4405 / 1.8833, 5e-5);
  EXPECT_NEAR(b.pF, 0.4218, 5e-5);
  // Two cases a group: each deviation is half its group's range, so F has no error term.
  const stats::BiserialResult flat = stats::PointBiserial(std::vector<double>{1, 3}, std::vector<double>{2, 8});
  EXPECT_TRUE(std::isnan(flat.f) && std::isnan(flat.pF));
  EXPECT_TRUE(std::isfinite(flat.r));
}

}  // namespace
