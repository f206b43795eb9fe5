#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "StatsTestCells.h"
#include "stats/Descriptives.h"
#include "stats/Median.h"
#include "stats/Regression.h"

using namespace stats;

namespace {
const double NaN = std::nan("");

// The t quantiles these tests need, as the distributions module gives them.
double T975(double df) {
  if (df == 7) return 2.3646242515927853;    // R: qt(0.975, 7)
  if (df == 4) return 2.7764451051977944;    // R: qt(0.975, 4)
  if (df == 3) return 3.1824463052837096;    // R: qt(0.975, 3)
  if (df == 2.5) return 3.5746548420036832;  // R: qt(0.975, 2.5)
  return NaN;
}
}  // namespace

TEST(Median, OddEvenOneAndNone) {
  struct Case {
    std::vector<double> v;
    double median;
  } cases[] = {
      {{5, 1, 3}, 3},        // R: quantile(c(5, 1, 3), 0.5, type = 2)
      {{4, 1, 3, 2}, 2.5},   // R: quantile(c(4, 1, 3, 2), 0.5, type = 2)
      {{7, 7}, 7},           // R: quantile(c(7, 7), 0.5, type = 2)
      {{2, 9}, 5.5},         // R: quantile(c(2, 9), 0.5, type = 2)
      {{-5, -1, -3}, -3},    // R: quantile(c(-5, -1, -3), 0.5, type = 2)
      {{42}, 42},            // the median of one value is that value
      {{9, 1, 8, 2, 7, 3, 6, 4}, 5},
  };
  for (auto& c : cases) {
    std::vector<double> v = c.v;
    EXPECT_EQ(Median(v), c.median);
    std::sort(c.v.begin(), c.v.end());
    EXPECT_EQ(MedianSorted(c.v), c.median);
  }
  std::vector<double> none;
  EXPECT_TRUE(std::isnan(Median(none)));
}

// The bucketed median of many values must be the very value of the full order, whatever
// the spread: crowded ties, one far outlier that puts nearly all values in one bucket,
// values on bucket edges, odd and even counts.
TEST(Median, InRangeMatchesTheFullOrderOnLargeSets) {
  std::mt19937_64 rng(7);
  std::normal_distribution<double> normal(50, 10);
  std::uniform_int_distribution<int> small(0, 4);
  struct Set {
    const char* what;
    std::vector<double> v;
  };
  std::vector<Set> sets;
  for (std::size_t n : {100000u, 100001u}) {
    Set a{"normal", {}}, b{"ties", {}}, c{"outlier", {}}, d{"edges", {}}, e{"every 12th high", {}},
        f{"rising", {}};
    for (std::size_t i = 0; i < n; ++i) {
      a.v.push_back(normal(rng));
      b.v.push_back(small(rng));
      c.v.push_back(i == 0 ? 1e300 : normal(rng));
      d.v.push_back(static_cast<double>(i % 4096) / 4096.0);
      // Values whose regular sample is not like the rest: every 12th value far above.
      e.v.push_back(i % 12 == 0 ? 1000 + normal(rng) : normal(rng));
      f.v.push_back(static_cast<double>(i));
    }
    sets.insert(sets.end(), {a, b, c, d, e, f});
  }
  for (const Set& s : sets) {
    std::vector<double> sorted = s.v;
    std::sort(sorted.begin(), sorted.end());
    const auto [lo, hi] = std::minmax_element(s.v.begin(), s.v.end());
    EXPECT_EQ(MedianInRange(s.v, *lo, *hi), MedianSorted(sorted)) << s.what << " " << s.v.size();
    // The two middle values themselves, which a deviation from the median is taken from.
    const Middles m = MiddlesInRange(s.v, *lo, *hi);
    const std::size_t n = sorted.size();
    EXPECT_EQ(m.two, n % 2 == 0) << s.what;
    EXPECT_EQ(m.low, sorted[n % 2 ? n / 2 : n / 2 - 1]) << s.what << " " << n;
    EXPECT_EQ(m.high, sorted[n / 2]) << s.what << " " << n;
    // A regression's column summary takes the bracket in its own pass, and the buckets
    // where the bracket misses.
    EXPECT_EQ(stats::SummarizeColumn(s.v).median, MedianSorted(sorted)) << s.what << " " << s.v.size();
  }
  // One value repeated: the range is 0.
  EXPECT_EQ(MedianInRange(std::vector<double>(20000, 3.25), 3.25, 3.25), 3.25);
  // A few values, copied and selected: the middle values of whole numbers near 2^53, whose
  // midpoint no double holds.
  const std::vector<double> near = {9007199254740979, 9007199254740973, 9007199254740982, 9007199254740980};
  const Middles m = MiddlesInRange(near, 9007199254740973, 9007199254740982);
  EXPECT_TRUE(m.two);
  EXPECT_EQ(m.low, 9007199254740979);
  EXPECT_EQ(m.high, 9007199254740980);
}

// Every pair's median from the groups laid out once must be the very value of the pair's
// full order: groups of ties, of one value, with a far outlier, a small one, odd and even.
TEST(Median, PairsOfGroupsMatchTheFullOrder) {
  std::mt19937_64 rng(11);
  std::normal_distribution<double> normal(50, 10);
  std::uniform_int_distribution<int> small(0, 4);
  std::vector<std::vector<double>> groups(5);
  for (std::size_t i = 0; i < 20001; ++i) {
    groups[0].push_back(std::max(0.0, normal(rng)));
    groups[1].push_back(small(rng) * 25.0);
    if (i < 17000) groups[2].push_back(50);
    if (i < 18000) groups[3].push_back(i == 0 ? 400 : std::max(0.0, normal(rng)));
  }
  groups[4] = {49.5, 50, 50.5, 51, 120};
  std::vector<std::vector<double>> sorted = groups;
  for (std::vector<double>& s : sorted) std::sort(s.begin(), s.end());
  std::vector<std::span<double>> spans(groups.begin(), groups.end());
  PairMedians medians(spans, 0, 400);
  // The groups are laid out in place: reordered, every value kept.
  for (std::size_t g = 0; g < groups.size(); ++g) {
    std::vector<double> now = groups[g];
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now, sorted[g]) << g;
  }
  for (std::size_t a = 0; a < groups.size(); ++a)
    for (std::size_t b = a + 1; b < groups.size(); ++b) {
      std::vector<double> both = sorted[a];
      both.insert(both.end(), sorted[b].begin(), sorted[b].end());
      std::sort(both.begin(), both.end());
      EXPECT_EQ(medians.Of(a, b), MedianSorted(both)) << a << " with " << b;
    }
}

// The median of each part and of all the parts together, from one grid, must be the very
// value of each one's full order: parts of ties, of one value, none, a far outlier, 1e15
// whole numbers among small ones, odd and even; few values and many small parts take the
// road of one median at a time.
TEST(Median, PartsAndAllMatchTheFullOrder) {
  std::mt19937_64 rng(13);
  std::normal_distribution<double> normal(50, 10);
  std::uniform_int_distribution<int> small(0, 4);
  using Parts = std::vector<std::vector<double>>;
  std::vector<std::pair<const char*, Parts>> sets;
  Parts mixed(7);
  for (std::size_t i = 0; i < 30001; ++i) {
    mixed[0].push_back(normal(rng));
    mixed[1].push_back(small(rng));
    if (i < 20000) mixed[2].push_back(i == 0 ? 1e15 : 1e12 + small(rng));
    if (i < 9) mixed[4].push_back(normal(rng));
  }
  mixed[5] = {42};
  mixed[6] = std::vector<double>(4096, 50);
  sets.push_back({"mixed", mixed});
  Parts few = {{3, 1, 2}, {}, {7, 7, 9, 10}};
  sets.push_back({"few", few});
  Parts many(40);
  for (std::size_t i = 0; i < 20000; ++i) many[i % 40].push_back(normal(rng));
  sets.push_back({"many small", many});
  sets.push_back({"one value", Parts{std::vector<double>(20000, 0.1), std::vector<double>(1, 0.1)}});
  for (const auto& [what, parts] : sets) {
    std::vector<std::span<const double>> spans(parts.begin(), parts.end());
    std::vector<double> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    const auto [lo, hi] = std::minmax_element(all.begin(), all.end());
    const std::vector<double> medians = MediansOfParts(spans, *lo, *hi);
    ASSERT_EQ(medians.size(), parts.size() + 1);
    for (std::size_t p = 0; p <= parts.size(); ++p) {
      std::vector<double> sorted = p < parts.size() ? parts[p] : all;
      std::sort(sorted.begin(), sorted.end());
      if (sorted.empty()) EXPECT_TRUE(std::isnan(medians[p])) << what << " " << p;
      else EXPECT_EQ(medians[p], MedianSorted(sorted)) << what << " " << p;
    }
  }
}

// The figures of parts found together are those of each part and of all described alone,
// every one of them to the bit, weighted or not.
TEST(Descriptives, PartsFoundTogetherAreThoseOfEachAlone) {
  std::mt19937_64 rng(17);
  std::normal_distribution<double> normal(50, 10);
  std::uniform_int_distribution<int> pick(0, 2), weight(1, 300);
  std::vector<std::vector<double>> byPart(4), weightsBy(4);
  std::vector<double> inOrder, weightsInOrder;
  for (std::size_t i = 0; i < 40000; ++i) {
    const std::size_t p = i == 0 ? 3 : static_cast<std::size_t>(pick(rng));  // part 3: one case
    const double v = p == 1 ? 1e12 + pick(rng) : std::round(normal(rng) * 1000) / 1000;
    byPart[p].push_back(v);
    weightsBy[p].push_back(weight(rng) / 100.0);
    inOrder.push_back(v);
    weightsInOrder.push_back(weightsBy[p].back());
  }
  byPart.insert(byPart.begin() + 2, std::vector<double>{});  // a part with no case
  weightsBy.insert(weightsBy.begin() + 2, std::vector<double>{});
  std::vector<double> values, weights;
  std::vector<std::size_t> start{0};
  for (std::size_t p = 0; p < byPart.size(); ++p) {
    values.insert(values.end(), byPart[p].begin(), byPart[p].end());
    weights.insert(weights.end(), weightsBy[p].begin(), weightsBy[p].end());
    start.push_back(values.size());
  }
  const auto same = [](const Descriptives& a, const Descriptives& b) {
    const double Descriptives::*figures[] = {
        &Descriptives::n,        &Descriptives::sum,     &Descriptives::sumSq,      &Descriptives::mean,
        &Descriptives::reference, &Descriptives::centred, &Descriptives::sumSqDev,  &Descriptives::min,
        &Descriptives::max,      &Descriptives::range,   &Descriptives::rootMeanSq, &Descriptives::median,
        &Descriptives::popVar,   &Descriptives::popStd,  &Descriptives::samVar,     &Descriptives::samStd,
        &Descriptives::stdError, &Descriptives::cvPercent, &Descriptives::skewness, &Descriptives::kurtosis,
        &Descriptives::df,       &Descriptives::tValue,  &Descriptives::tCritical,  &Descriptives::ciHalfWidth};
    bool all = a.cases == b.cases && a.leftOut == b.leftOut;
    for (const auto f : figures) all = all && (a.*f == b.*f || (std::isnan(a.*f) && std::isnan(b.*f)));
    return all;
  };
  for (const bool weighted : {false, true}) {
    const std::span<const double> w = weighted ? std::span<const double>(weights) : std::span<const double>{};
    const std::span<const double> wAll = weighted ? std::span<const double>(weightsInOrder) : std::span<const double>{};
    const KeptParts together = DescribeKeptParts(values, w, start, inOrder, wAll, T975);
    ASSERT_EQ(together.parts.size(), byPart.size());
    for (std::size_t p = 0; p < byPart.size(); ++p)
      EXPECT_TRUE(same(together.parts[p], DescribeKept(byPart[p], weighted ? weightsBy[p] : std::vector<double>{}, T975)))
          << "part " << p << (weighted ? ", weighted" : "");
    EXPECT_TRUE(same(together.all, DescribeKept(inOrder, wAll, T975))) << (weighted ? "weighted" : "");
  }
}

TEST(Descriptives, UnweightedAgainstR) {
  std::vector<double> x{2, 4, 4, 4, 5, 5, 7, 9};
  Descriptives d = Describe(x, {}, T975);
  EXPECT_EQ(d.cases, 8u);
  EXPECT_EQ(d.n, 8);
  EXPECT_EQ(d.sum, 40);
  EXPECT_DOUBLE_EQ(d.mean, 5);                       // R: mean(x)
  EXPECT_DOUBLE_EQ(d.median, 4.5);                   // R: quantile(x, 0.5, type = 2)
  EXPECT_EQ(d.min, 2);
  EXPECT_EQ(d.max, 9);
  EXPECT_EQ(d.range, 7);
  EXPECT_DOUBLE_EQ(d.popVar, 4);                     // R: mean((x - mean(x))^2)
  EXPECT_DOUBLE_EQ(d.popStd, 2);
  EXPECT_NEAR(d.samVar, 4.5714285714285714, 1e-14);  // R: var(x)
  EXPECT_NEAR(d.samStd, 2.1380899352993951, 1e-14);  // R: sd(x)
  EXPECT_NEAR(d.stdError, 0.75592894601845445, 1e-14);  // R: sd(x) / sqrt(8)
  EXPECT_NEAR(d.cvPercent, 42.761798705987902, 1e-12);  // R: 100 * sd(x) / mean(x)
  // R: n <- 8; z <- (x - mean(x)) / sd(x); n / ((n-1)*(n-2)) * sum(z^3)
  EXPECT_NEAR(d.skewness, 0.81848755335679968, 1e-13);
  // R: n*(n+1) / ((n-1)*(n-2)*(n-3)) * sum(z^4) - 3*(n-1)^2 / ((n-2)*(n-3))
  EXPECT_NEAR(d.kurtosis, 0.940625, 1e-13);
  EXPECT_NEAR(d.rootMeanSq, 5.385164807134504, 1e-13);  // R: sqrt(mean(x^2))
  EXPECT_EQ(d.df, 7);
  EXPECT_NEAR(d.tValue, 5 / 0.75592894601845445, 1e-12);
  EXPECT_NEAR(d.ciHalfWidth, 1.7874879182362109, 1e-13);  // R: qt(0.975, 7) * sd(x) / sqrt(8)
  EXPECT_TRUE(std::isnan(d.tProb));                       // left for the caller

  Descriptives e = Describe(std::vector<double>{1, 2, 3, 4, 5}, {}, T975);
  EXPECT_DOUBLE_EQ(e.samVar, 2.5);                      // R: var(1:5)
  EXPECT_NEAR(e.skewness, 0, 1e-15);
  EXPECT_NEAR(e.kurtosis, -1.2, 1e-13);
  EXPECT_NEAR(e.ciHalfWidth, 1.9632431614775577, 1e-13);  // R: qt(0.975, 4) * sd(1:5) / sqrt(5)
}

TEST(Descriptives, FrequencyWeightsCountAsCases) {
  // Weights 1, 2, 1 on 3, 1, 2 describe the values 3, 1, 1, 2.
  Descriptives d = Describe(std::vector<double>{3, 1, 2}, std::vector<double>{1, 2, 1}, T975);
  EXPECT_EQ(d.cases, 3u);
  EXPECT_EQ(d.n, 4);
  EXPECT_DOUBLE_EQ(d.mean, 1.75);                        // R: mean(c(3, 1, 1, 2))
  EXPECT_DOUBLE_EQ(d.popVar, 0.6875);
  EXPECT_NEAR(d.samVar, 0.91666666666666667, 1e-14);     // R: var(c(3, 1, 1, 2))
  EXPECT_NEAR(d.stdError, 0.47871355387816905, 1e-14);
  EXPECT_NEAR(d.cvPercent, 54.710120443219321, 1e-12);
  EXPECT_NEAR(d.skewness, 0.85456303832797121, 1e-13);
  EXPECT_NEAR(d.kurtosis, -1.2892561983471074, 1e-13);
  EXPECT_NEAR(d.ciHalfWidth, 1.5234801808288132, 1e-13);  // R: qt(0.975, 3) * sd(c(3,1,1,2)) / 2
  EXPECT_NEAR(d.rootMeanSq, 1.9364916731037084, 1e-14);
  EXPECT_EQ(d.median, 2);  // the median of the kept values, weights not applied

  // A fractional sum of weights takes the t quantile at its own real df.
  Descriptives f = Describe(std::vector<double>{1, 2, 3, 4}, std::vector<double>{1, 0.5, 1, 1}, T975);
  EXPECT_EQ(f.df, 2.5);
  EXPECT_NEAR(f.ciHalfWidth, 2.6633026792868235, 1e-12);  // R: qt(0.975, 2.5) * se
}

TEST(Descriptives, UnusableWeightsAndNonNumbersLeaveTheCaseOut) {
  std::vector<double> x{1, 2, 3, 100, 200, 300, NaN};
  std::vector<double> w{1, 1, 1, 0, -1, NaN, 1};
  Descriptives d = Describe(x, w);
  Descriptives ref = Describe(std::vector<double>{1, 2, 3});
  EXPECT_EQ(d.cases, 3u);
  EXPECT_EQ(d.leftOut, 4u);
  EXPECT_EQ(d.n, 3);
  EXPECT_EQ(d.mean, ref.mean);
  EXPECT_EQ(d.samVar, ref.samVar);
  EXPECT_EQ(d.max, 3);
}

TEST(Descriptives, TooFewOrEqualValuesGiveNaNNeverInfinity) {
  Descriptives one = Describe(std::vector<double>{7}, {}, T975);
  EXPECT_EQ(one.median, 7);
  EXPECT_EQ(one.popVar, 0);
  for (double v : {one.samVar, one.samStd, one.stdError, one.cvPercent, one.skewness, one.kurtosis, one.tValue,
                   one.ciHalfWidth})
    EXPECT_TRUE(std::isnan(v));

  Descriptives two = Describe(std::vector<double>{1, 3});
  EXPECT_EQ(two.median, 2);
  EXPECT_TRUE(std::isnan(two.skewness));
  EXPECT_TRUE(std::isnan(two.kurtosis));
  Descriptives three = Describe(std::vector<double>{1, 2, 4});
  EXPECT_TRUE(std::isfinite(three.skewness));
  EXPECT_TRUE(std::isnan(three.kurtosis));

  Descriptives same = Describe(std::vector<double>{5, 5, 5}, {}, T975);
  EXPECT_EQ(same.samStd, 0);
  EXPECT_EQ(same.cvPercent, 0);
  EXPECT_TRUE(std::isnan(same.skewness));
  EXPECT_EQ(same.tValue, std::numeric_limits<double>::infinity());  // p-value 0
  EXPECT_TRUE(std::isnan(Describe(std::vector<double>{0, 0, 0}).tValue));

  Descriptives none = Describe(std::vector<double>{NaN});
  EXPECT_EQ(none.cases, 0u);
  EXPECT_TRUE(std::isnan(none.mean));
}

TEST(Descriptives, GroupSummariesAndTotalInOnePass) {
  TestCells g({"b", "a", "b", "A", "a", "", "c"});
  std::vector<double> x{2, 1, 4, 3, 5, 99, NaN};
  GroupSummaries s = DescribeByGroup(g.values, x);
  ASSERT_EQ(s.groups.size(), 3u);
  EXPECT_EQ(s.groups[0].text, "a");
  EXPECT_EQ(s.groups[0].stats.cases, 3u);  // a, A, a
  EXPECT_EQ(s.groups[0].stats.mean, 3);
  EXPECT_EQ(s.groups[0].stats.median, 3);
  EXPECT_EQ(s.groups[0].stats.samStd, 2);  // R: sd(c(1, 3, 5))
  EXPECT_EQ(s.groups[1].text, "b");
  EXPECT_EQ(s.groups[1].stats.mean, 3);
  EXPECT_EQ(s.groups[2].text, "c");
  EXPECT_EQ(s.groups[2].stats.cases, 0u);  // its only value is not a number
  EXPECT_EQ(s.all.cases, 5u);              // the blank group leaves 99 out
  EXPECT_EQ(s.all.sum, 15);
}

TEST(Descriptives, ZScores) {
  std::vector<double> z = ZScores(std::vector<double>{1, 3, NaN, 5}, 3, 2);
  EXPECT_EQ(z[0], -1);
  EXPECT_EQ(z[1], 0);
  EXPECT_TRUE(std::isnan(z[2]));
  EXPECT_EQ(z[3], 1);
  for (double sd : {0.0, NaN})
    for (double v : ZScores(std::vector<double>{1, 2}, 1.5, sd)) EXPECT_TRUE(std::isnan(v));
}
