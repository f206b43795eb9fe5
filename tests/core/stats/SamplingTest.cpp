/*
 * Checks sample sizes, index samples and sample means against fixed seeds. Exact properties such
 * as order and distinctness are asserted directly, while fairness is judged by counting many draws
 * against their expected share. Drawing advances the engine, so reordering calls on one engine
 * changes later samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "stats/Sampling.h"

using namespace stats;

TEST(Sampling, SizeChecks) {
  struct Case {
    double size, lo, hi;
    SizeCheck expected;
  } cases[] = {
      {3, 3, 9, SizeCheck::Ok},          {9, 3, 9, SizeCheck::Ok},
      {2, 3, 9, SizeCheck::TooSmall},    {10, 3, 9, SizeCheck::TooLarge},
      {2.5, 1, 9, SizeCheck::NotWhole},  {std::nan(""), 1, 9, SizeCheck::NotWhole},
      {0, 1, 9, SizeCheck::TooSmall},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckSize(c.size, c.lo, c.hi), c.expected) << c.size;
}

TEST(Sampling, SimpleRandomSampleIsSortedDistinctAndRepeatableBySeed) {
  std::mt19937_64 a(42), b(42);
  std::vector<std::size_t> s = SimpleRandomSample(1000, 100, a);
  ASSERT_EQ(s.size(), 100u);
  EXPECT_TRUE(std::is_sorted(s.begin(), s.end()));
  EXPECT_EQ(std::set<std::size_t>(s.begin(), s.end()).size(), 100u);
  EXPECT_LT(s.back(), 1000u);
  EXPECT_EQ(SimpleRandomSample(1000, 100, b), s);
  std::mt19937_64 c(1);
  // A size above the population gives the whole population, 5 here and not 9.
  EXPECT_EQ(SimpleRandomSample(5, 9, c).size(), 5u);
}

TEST(Sampling, EverySubsetOfTheSizeIsEquallyLikely) {
  // 2 of 5: ten subsets, each expected 10% of 100,000 draws (sd about 95 draws).
  std::mt19937_64 rng(7);
  std::map<std::vector<std::size_t>, int> seen;
  const int draws = 100000;
  for (int i = 0; i < draws; ++i) ++seen[SimpleRandomSample(5, 2, rng)];
  // A subset never drawn has no entry for the loop below to visit, so the number of subsets is
  // checked first.
  ASSERT_EQ(seen.size(), 10u);
  for (const auto& [subset, n] : seen) EXPECT_NEAR(n, draws / 10, 500);
}

TEST(Sampling, SampleMeansDrawOnlyUsableValues) {
  const double NaN = std::nan("");
  std::vector<double> v{1, NaN, 2, NaN, 3};
  std::mt19937_64 rng(3);
  // Three values from three usable ones leave one possible sample: mean 6 / 3 = 2, sd sqrt((1 + 0
  // + 1) / 2) = 1.
  std::vector<SampleMean> m = SampleMeans(v, 3, 50, rng);
  ASSERT_EQ(m.size(), 50u);
  for (const SampleMean& s : m) {
    EXPECT_EQ(s.mean, 2);  // all three usable values, never a missing one
    EXPECT_EQ(s.sd, 1);
    EXPECT_EQ(s.count, 3u);
  }
  EXPECT_TRUE(SampleMeans(v, 4, 5, rng).empty());  // more than the usable values
  EXPECT_TRUE(SampleMeans(v, 0, 5, rng).empty());

  // Samples of one: each usable value as often as the others.
  std::vector<double> w{1, 2, NaN, 3, 4};
  std::map<double, int> hits;
  for (const SampleMean& s : SampleMeans(w, 1, 40000, rng)) {
    ++hits[s.mean];
    EXPECT_TRUE(std::isnan(s.sd));
  }
  ASSERT_EQ(hits.size(), 4u);
  // 40,000 / 4 gives 10,000 expected, with an sd of about 87, so 400 allows over four.
  for (const auto& [value, n] : hits) EXPECT_NEAR(n, 10000, 400);
}
