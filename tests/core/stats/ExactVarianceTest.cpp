// The sum of squared deviations and the variances of a sample read as whole numbers of units
// (its decimal texts: whole numbers, tenths, millionths; weighted by whole weights and by
// weights of two decimals) are the doubles nearest their exact figures in either case order,
// and the standard deviations their square roots: case numbers 1..500,000 have a variance
// of exactly 20833333333.25, which sums of the doubles gave as 20833333333.021503.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ExactVarianceSamples.h"
#include "stats/Descriptives.h"

// exact: scripts/exact_variance_figures.py (fractions on each sample's decimals).
TEST(ExactVariance, TheSquaresOfTheReadingAreTheDoublesNearestTheExactFigures) {
  ASSERT_GE(kExactVarianceCases.size(), 17u);
  for (const ExactVarianceCase& c : kExactVarianceCases) {
    SCOPED_TRACE(c.name);
    std::vector<double> x(c.n), w(c.q ? c.n : 0);
    for (std::uint64_t i = 1; i <= c.n; ++i) {
      x[i - 1] = UnitsValue(ValueUnits(c, i), c.places);
      if (c.q) w[i - 1] = UnitsValue(WeightUnits(c, i), c.wplaces);
    }
    for (const bool reversed : {false, true}) {
      SCOPED_TRACE(reversed ? "last case first" : "in case order");
      if (reversed) {
        std::reverse(x.begin(), x.end());
        std::reverse(w.begin(), w.end());
      }
      const stats::Descriptives d = stats::Describe(x, w);
      EXPECT_EQ(d.mean, c.mean);
      EXPECT_EQ(d.sumSqDev, c.ss);
      EXPECT_EQ(d.popVar, c.popVar);
      EXPECT_EQ(d.samVar, c.samVar);
      EXPECT_EQ(d.popStd, std::sqrt(c.popVar));
      EXPECT_EQ(d.samStd, std::sqrt(c.samVar));
    }
  }
}
