/*
 * Exercises the forecast options as a round trip between nine stored numbers and the texts a user
 * edits. Load turns the array into Fields, Preset rewrites the weights for a chosen number of
 * periods, Check returns an empty string or the message to show, and Store turns the texts back
 * into numbers. Slot 0 of the array holds the periods less 2, slots 1 to 6 the weights, and slots
 * 7 and 8 the exponents. The decimal separator is shared state in Stats1, so the fixture sets it
 * around each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "charts/kit/ForecastOptions.h"
#include "model/Stats1.h"

using namespace ForecastOptions;

namespace {
using Six = std::array<std::string, 6>;

class ForecastOptionsFields : public ::testing::Test {
 protected:
  void SetUp() override { Stats1::SetDecimalSep("."); }
  // Needed because the last test ends with a comma as separator, which would otherwise carry over
  // into later tests in the same process.
  void TearDown() override { Stats1::SetDecimalSep("."); }
};
}  // namespace

TEST_F(ForecastOptionsFields, StoredSettingsAreShown) {
  const auto start = StartValues();
  Fields f = Load(start);
  EXPECT_EQ(f.periodIndex, 2);
  EXPECT_TRUE(f.equal);
  EXPECT_EQ(f.weights, (Six{".250", ".250", ".250", ".250", "--", "--"}));
  EXPECT_EQ(f.labels, (Six{"Time - 0", "Time - 1", "Time - 2", "Time - 3", "--", "--"}));
  EXPECT_EQ(f.exponent1, ".10");
  EXPECT_EQ(f.exponent2, ".30");
  // The text "--" marks a slot beyond the periods in use, and Enabled tells the two apart by the
  // text alone.
  EXPECT_TRUE(Enabled(f.weights[3]));
  EXPECT_FALSE(Enabled(f.labels[4]));

  // Weights beyond the periods stay stored but are not shown.
  f = Load(std::array<double, 9>{0, .6, .4, .7, .7, .7, .7, 1.0 / 3, .3});
  EXPECT_EQ(f.weights, (Six{".600", ".400", "--", "--", "--", "--"}));
  EXPECT_EQ(f.exponent1, ".33");
  f = Load(std::array<double, 9>{4, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, .1, .3});
  EXPECT_EQ(f.weights[5], ".167");
  EXPECT_EQ(f.labels[5], "Time - 5");
}

TEST_F(ForecastOptionsFields, PresetsByPeriodsAndWeighting) {
  struct Case {
    int periods;
    bool equal;
    // From 4 periods the unequal weights fall in equal steps, n/(1+...+n) first: for 5 periods
    // 5/15 = .333, 4/15 = .267, down to 1/15 = .067. The sets for 2 and 3 periods do not follow
    // this.
    Six weights;
  } cases[] = {
      {2, true, {".500", ".500", "--", "--", "--", "--"}},
      {3, true, {".333", ".333", ".333", "--", "--", "--"}},
      {6, true, {".167", ".167", ".167", ".167", ".167", ".167"}},
      {2, false, {".600", ".400", "--", "--", "--", "--"}},
      {3, false, {".500", ".300", ".200", "--", "--", "--"}},
      {4, false, {".400", ".300", ".200", ".100", "--", "--"}},
      {5, false, {".333", ".267", ".200", ".133", ".067", "--"}},
      {6, false, {".286", ".238", ".190", ".143", ".095", ".048"}},
  };
  for (const Case& c : cases) {
    Fields f = Load(StartValues());
    f.exponent1 = ".45";  // typed, not yet stored
    f.periodIndex = c.periods - 2;
    f.equal = c.equal;
    Preset(f);
    EXPECT_EQ(f.weights, c.weights) << c.periods << c.equal;
    EXPECT_EQ(f.labels[static_cast<std::size_t>(c.periods - 1)], "Time - " + std::to_string(c.periods - 1));
    EXPECT_EQ(f.exponent1, ".45");  // a preset keeps typed exponents
    EXPECT_EQ(Check(f, '.'), "") << "every preset passes the check: " << c.periods << c.equal;
  }
}

TEST_F(ForecastOptionsFields, ChecksBeforeStoring) {
  const std::string weights = "Moving average weights must sum to 1.";
  const std::string exponents = "Exponents must be between .01 and .99.";
  const std::string numbers = "Each moving average weight must be a number.";
  struct Case {
    const char *w0, *w1, *e1, *e2;
    // The sum has a tolerance: .99 and 1.01 pass, .98 and 1.02 do not. Rounded presets need it,
    // since six times .167 makes 1.002. Non-numbers are reported before a wrong sum, and that
    // before the exponents; a blank weight counts as 0.
    std::string message;
  } cases[] = {
      {".5", ".49", ".10", ".30", ""},        {".5", ".51", ".01", ".99", ""},
      {".5", ".48", ".10", ".30", weights},   {".5", ".52", ".10", ".30", weights},
      {".5", ".5", "0", ".30", exponents},    {".5", ".5", ".10", "1", exponents},
      {".5", ".5", ".005", ".30", exponents}, {".5", ".5", "", ".30", exponents},
      {".5", ".5", ".10", "--", exponents},   {"", ".5", "5", ".30", weights},  // the weights first
      // A weight typed as no number is refused, not counted as 0 beside a 1.
      {"NaN", "1", ".10", ".30", numbers},    {"1", "1e999", ".10", ".30", numbers},
      {"inf", "1", ".10", ".30", numbers},    {"abc", "1", "0", ".30", numbers},
      {"1", "0,0", ".10", ".30", numbers},    {" ", "1", ".10", ".30", ""},
  };
  for (const Case& c : cases) {
    Fields f = Load(std::array<double, 9>{0, .5, .5, 0, 0, 0, 0, .1, .3});
    f.weights[0] = c.w0;
    f.weights[1] = c.w1;
    f.exponent1 = c.e1;
    f.exponent2 = c.e2;
    EXPECT_EQ(Check(f, '.'), c.message) << c.w0 << " " << c.w1 << " " << c.e1 << " " << c.e2;
  }

  Fields three = Load(StartValues());
  three.periodIndex = 1;
  Preset(three);
  // Store keeps the typed .333, not 1/3, and writes 0 for the slots showing "--".
  EXPECT_EQ(Store(three, '.'), (std::array<double, 9>{1, .333, .333, .333, 0, 0, 0, .1, .3}));

  Stats1::SetDecimalSep(",");
  Fields comma = Load(StartValues());
  EXPECT_EQ(comma.weights[0], ",250");
  EXPECT_EQ(Check(comma, ','), "");
  EXPECT_EQ(Store(comma, ','), StartValues());
}
