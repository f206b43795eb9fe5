// The direct index over whole-number codes: which ranges it takes, and the slot of each
// value, a value that is no code of it (a fraction however small, one outside the range,
// NaN) never taking a code's slot.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "model/CodeIndex.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

Codes::Range Of(const std::vector<double>& values) {
  Codes::Range r;
  r.AddAll(values.data(), values.size());
  return r;
}

TEST(CodeIndex, TheRangeOfTheNumbersSeen) {
  struct Case {
    const char* what;
    std::vector<double> values;
    double lo, hi;
  };
  const double nan = std::nan("");
  const std::vector<Case> cases = {
      {"one value", {4}, 4, 4},
      {"fewer than four", {3, -1, 2}, -1, 3},
      {"NaN passed over, in and past the blocks of four", {nan, 7, nan, 2, 9, nan, -4, nan, nan}, -4, 9},
      {"the ends in different lanes", {5, 5, 5, 5, 5, 1, 5, 5, 5, 5, 5, 5, 12}, 1, 12},
  };
  for (const Case& c : cases) {
    const Codes::Range r = Of(c.values);
    EXPECT_EQ(r.lo, c.lo) << c.what;
    EXPECT_EQ(r.hi, c.hi) << c.what;
  }
  EXPECT_TRUE(Of({}).Empty());
  EXPECT_TRUE(Of({nan, nan, nan, nan, nan}).Empty());
}

TEST(CodeIndex, TakesNarrowRangesOfWholeNumbersWithin32Bits) {
  struct Case {
    const char* what;
    double lo, hi;
    std::size_t size;  // 0: no index
  };
  const std::vector<Case> cases = {
      {"codes 1 to 5", 1, 5, 5},
      {"a single code", -7, -7, 1},
      {"ends with fractions: the whole numbers between", 0.5, 3.2, 3},
      {"no whole number between", 0.2, 0.8, 0},
      {"as wide as the index may be", -10, 65525, 65536},
      {"one wider", -10, 65526, 0},
      {"near the 32-bit limit", 2147483640, 2147483647, 8},
      {"past it", 2147483640, 2147483648.0, 0},
      {"large numbers close together", 1e12, 1e12 + 1, 0},
      {"an infinite end", 1, kInf, 0},
  };
  for (const Case& c : cases) {
    Codes::Range r;
    r.Add(c.lo);
    r.Add(c.hi);
    const std::optional<Codes::Index> index = Codes::Index::Over(r);
    EXPECT_EQ(index ? index->Size() : 0, c.size) << c.what;
  }
  EXPECT_FALSE(Codes::Index::Over(Codes::Range{}));
  Codes::Range r;
  r.Add(1);
  r.Add(10);
  EXPECT_FALSE(Codes::Index::Over(r, 9));
  EXPECT_TRUE(Codes::Index::Over(r, 10));
}

TEST(CodeIndex, AValueTakesItsCodesSlotOrNone) {
  Codes::Range r;
  r.Add(-5);
  r.Add(5);
  const Codes::Index index = *Codes::Index::Over(r);
  struct Case {
    double value;
    std::uint32_t slot;
  };
  const std::uint32_t none = Codes::kNoSlot;
  const std::vector<Case> cases = {
      {-5, 0},     {5, 10},   {0, 5},      {-0.0, 5},  {3, 8},
      {1e-300, none},  // its distance from -5 rounds to a whole 5
      {-4.999999999999999, none}, {2.5, none}, {6, none}, {-6, none}, {std::nan(""), none}, {kInf, none}, {-kInf, none},
  };
  for (const Case& c : cases) EXPECT_EQ(index.Slot(c.value), c.slot) << c.value;
  for (std::uint32_t s = 0; s < index.Size(); ++s) EXPECT_EQ(index.Slot(index.Value(s)), s);
  EXPECT_EQ(index.Value(0), -5);
}

}  // namespace
