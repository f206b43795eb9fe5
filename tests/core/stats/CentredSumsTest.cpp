// Sums taken about a reference: data with a large common part keep every digit, values
// that are all equal have no spread at all.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stats/CentredSums.h"

using namespace stats;

namespace {

// Case k (0..59) of the first variable of scripts/exact_moments.py: a small whole number.
double AInt(int k) { return static_cast<double>((7 * k * k + 3 * k) % 81); }
// The second variable: falls as the first rises, with a little noise.
double BInt(int k) { return 80 - AInt(k) + static_cast<double>((13 * k) % 9); }

std::vector<double> Column(double offset, double (*part)(int)) {
  std::vector<double> v;
  for (int k = 0; k < 60; ++k) v.push_back(offset + part(k));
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

// A million values alternating 0.1 and 0.7: the running sum of their deviations from the
// first drifts in its last digits, which the second pass's own sum of deviations corrects,
// so the mean is the exact one to its last bit or two.
TEST(CentredSums, TheSecondPassCorrectsTheFirstMean) {
  std::vector<double> x(1000000);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = i % 2 ? 0.7 : 0.1;
  // exact: the doubles 0.1 and 0.7 add without rounding in extended precision
  const long double a = 0.1, b = 0.7;
  const double exact = static_cast<double>((a + b) / 2);
  const Moments m = CentredMoments(x);
  EXPECT_NEAR(m.mean, exact, 2 * (std::nextafter(exact, 1.0) - exact));
  const double half = static_cast<double>((b - a) / 2);
  EXPECT_NEAR(m.ss, 1e6 * half * half, 1e-5);  // a million squares summed: n eps
}
