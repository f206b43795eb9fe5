#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ExactFamilies.h"
#include "model/ColumnStats.h"
#include "model/Stats1.h"
#include "model/Tools1.h"

using ColumnStats::Failure;
using ColumnStats::WeightedMeanSd;

TEST(ColumnStats, MeanAndSd) {
  const std::vector<double> x{2, 4, 9};
  auto r = WeightedMeanSd(x);
  EXPECT_EQ(r.failure, Failure::None);
  EXPECT_DOUBLE_EQ(r.mean, 5);
  EXPECT_DOUBLE_EQ(r.sd, std::sqrt(13.0));  // (9 + 1 + 16) / 2
  // Frequency weights: the same as repeating each value w times.
  const std::vector<double> x2{2, 4}, w2{1, 3};
  r = WeightedMeanSd(x2, w2);
  EXPECT_DOUBLE_EQ(r.mean, 3.5);
  EXPECT_DOUBLE_EQ(r.sd, std::sqrt(3.0 / 3.0));  // (2.25 + 3 * 0.25) / (4 - 1)
  auto rep = WeightedMeanSd(std::vector<double>{2, 4, 4, 4});
  EXPECT_DOUBLE_EQ(r.sd, rep.sd);
}

TEST(ColumnStats, FailuresInsteadOfInfOrNaN) {
  struct Case {
    std::vector<double> x, w;
    bool meanOk;
    Failure failure;
  };
  const Case cases[] = {
      {{}, {}, false, Failure::NoCases},
      {{5}, {}, true, Failure::TooFewCases},
      {{3, 3, 3}, {}, true, Failure::ZeroSd},
      {{1, 2}, {0.25, 0.5}, true, Failure::TooFewCases},  // weights sum to 0.75
      // Taken about the first value, equal values near the double range have their own
      // mean and no spread; values of both signs near it deviate beyond it.
      {{1e308, 1e308}, {}, true, Failure::ZeroSd},
      {{1e308, -1e308, 1e308}, {}, false, Failure::NotFinite},
      {{-1e200, 1e200}, {}, true, Failure::NotFinite},
  };
  for (const Case& c : cases) {
    auto r = WeightedMeanSd(c.x, c.w);
    EXPECT_EQ(r.meanOk, c.meanOk) << c.x.size();
    EXPECT_EQ(r.failure, c.failure) << c.x.size();
    EXPECT_TRUE(std::isfinite(r.mean) && std::isfinite(r.sd));
  }
}

// Taken about the first value: whole numbers on a common part of 1e12 or 1e15 give the
// mean to its last place and the standard deviation of the whole numbers alone, weighted
// or not (sums about zero lost the mean's last digits at 1e15 and with them the spread);
// ten values of 0.1 have the mean 0.1 and no spread at all (not 1.5e-17), so they have
// no z-scores. exact: scripts/exact_moments.py, "a" and "a weighted"
TEST(ColumnStats, ALargeCommonPartOrEqualDecimalsKeepTheirFigures) {
  for (const double offset : {0.0, 1e12, 1e15}) {
    SCOPED_TRACE(offset);
    const std::vector<double> a = exact::Column(offset, exact::AInt), w = exact::Weights();
    const auto plain = WeightedMeanSd(a), weighted = WeightedMeanSd(a, w);
    EXPECT_TRUE(exact::ToTheLastPlace(plain.mean, offset + 41.966666666666669));
    EXPECT_TRUE(exact::Close(plain.sd, 25.007772802970116));
    EXPECT_TRUE(exact::ToTheLastPlace(weighted.mean, offset + 39.906666666666666));
    EXPECT_TRUE(exact::Close(weighted.sd, 25.471061127384445));
  }
  const std::vector<double> tenths(10, 0.1), w{1, 2, 0.5, 3, 1, 1, 0.25, 4, 1, 1};
  for (const auto& r : {WeightedMeanSd(tenths), WeightedMeanSd(tenths, w)}) {
    EXPECT_EQ(r.mean, 0.1);
    EXPECT_EQ(r.failure, Failure::ZeroSd);
  }
}

class ColumnMeanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    Stats1::NewDataSet();
  }
  void Fill(double col, const std::vector<const char*>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) Stats1::SetCell(16.0 + static_cast<double>(i), col, cells[i]);
  }
};

TEST_F(ColumnMeanTest, UsesOnlyUsableCases) {
  // Rows:        16   17   18     19   20   21   22
  Fill(1, {"2", "4", "abc", "", "99", "9", "100"});
  Fill(2, {"a", "a", "a", "a", "a", "a", "b"});  // control
  Fill(3, {"1", "1", "1", "1", "1", "1", "1"});  // filter
  Stats1::SetMissingRuleText(1, "99|||||");
  Stats1::DCZ = 2;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  Stats1::ControlValue = "A";
  Stats1::DCF = 3;
  Stats1::FilterData = true;
  Stats1::SamMean = -7;
  auto mean = Stats1::ProcMean(1);
  ASSERT_TRUE(mean);
  EXPECT_DOUBLE_EQ(mean->mean, 5);
  EXPECT_EQ(Stats1::N, 3);
  EXPECT_EQ(Stats1::SamMean, -7);  // ProcMean leaves it alone
  auto sd = Stats1::ProcZscore(1);
  ASSERT_TRUE(sd);
  EXPECT_DOUBLE_EQ(sd->sd, std::sqrt(13.0));
  EXPECT_DOUBLE_EQ(Stats1::SamMean, 5);
  Stats1::SetCell(21, 3, "0");  // the filter now leaves out the 9
  EXPECT_DOUBLE_EQ(Stats1::ProcMean(1)->mean, 3);
}

TEST_F(ColumnMeanTest, WeightsOfZeroNegativeOrMissingLeaveTheCaseOut) {
  Fill(1, {"2", "4", "100", "100", "100", "100"});
  Fill(2, {"1", "3", "0", "-2", "", "x"});
  Stats1::DCW = 2;
  EXPECT_DOUBLE_EQ(Stats1::ProcMean(1)->mean, 3.5);
  EXPECT_EQ(Stats1::N, 2);
  EXPECT_DOUBLE_EQ(Stats1::ProcZscore(1)->sd, 1.0);
  // A weight named missing in the weight variable's rule leaves the case out too.
  Stats1::SetMissingRuleText(2, "3|||||");
  EXPECT_DOUBLE_EQ(Stats1::ProcMean(1)->mean, 2);
}

TEST_F(ColumnMeanTest, DegenerateColumnsAreFailures) {
  Fill(1, {"5"});
  EXPECT_TRUE(Stats1::ProcMean(1));
  EXPECT_FALSE(Stats1::ProcZscore(1));
  EXPECT_EQ(Stats1::N, 1);
  EXPECT_EQ(Stats1::SamMean, 5);
  Fill(1, {"5", "5"});
  EXPECT_FALSE(Stats1::ProcZscore(1));
  EXPECT_FALSE(Stats1::ProcMean(4));
  EXPECT_EQ(Stats1::N, 0);
}
