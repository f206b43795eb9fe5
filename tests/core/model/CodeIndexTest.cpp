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

// A slot is found from the bits of the value plus 1.5 * 2^52: values whose sum lands near
// a code's, or whose bits do (large values, those a power of two away from a code, the
// shift itself, subnormals), take no slot, at either end of the 32-bit codes too.
TEST(CodeIndex, ValuesFarFromTheRangeTakeNoSlot) {
  const double shift = 6755399441055744.0, p51 = 2251799813685248.0, p52 = 4503599627370496.0;
  for (const double lo : {-5.0, 2147483640.0, -2147483647.0, 0.0}) {
    Codes::Range r;
    r.Add(lo);
    r.Add(lo + 7);
    const Codes::Index index = *Codes::Index::Over(r);
    for (double code = lo; code <= lo + 7; ++code) {
      EXPECT_EQ(index.Value(index.Slot(code)), code);
      for (const double far : {code + p51, code - p51, code + p52, code - p52, code + shift, code - shift,
                               code + 2 * shift, code * 4096, code + 0.5, code - 0.5, std::nextafter(code, kInf),
                               std::nextafter(code, -kInf), code + 8, code - 8, code + 1e300, -code - 1e-300})
        if (far < lo || far > lo + 7 || far != std::trunc(far)) {
          EXPECT_EQ(index.Slot(far), Codes::kNoSlot) << far;
        }
    }
    for (const double odd : {shift, -shift, p52, 4.9e-324, -4.9e-324, 1e300, -1e300, kInf, -kInf, std::nan("")})
      if (!(odd >= lo && odd <= lo + 7)) {
        EXPECT_EQ(index.Slot(odd), Codes::kNoSlot) << odd;
      }
  }
}

// The window about a first value: half its codes below it, the value's own code among
// them, and none past the 32-bit codes; whether a value lies within its ends.
TEST(CodeIndex, AWindowAboutAValue) {
  const std::optional<Codes::Index> w = Codes::Index::Around(3, 64);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Size(), 64u);
  EXPECT_EQ(w->Value(0), -29);
  EXPECT_EQ(w->Value(63), 34);
  EXPECT_TRUE(w->Covers(-29) && w->Covers(34) && w->Covers(2.5) && w->Covers(-0.0));
  EXPECT_FALSE(w->Covers(-29.5) || w->Covers(34.5) || w->Covers(std::nan("")));
  EXPECT_EQ(Codes::Index::Around(2.5, 64)->Value(0), -30);
  EXPECT_FALSE(Codes::Index::Around(2147483640, 64));
  EXPECT_FALSE(Codes::Index::Around(1e12, 64));
  EXPECT_FALSE(Codes::Index::Around(std::nan(""), 64));
  EXPECT_FALSE(Codes::Index::Around(kInf, 64));
}

}  // namespace
