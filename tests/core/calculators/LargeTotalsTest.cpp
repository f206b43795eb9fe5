// Totals of a million and more in the calculators' reports, short results and grid cells:
// a whole number is written in plain digits, never in exponent form ("1e+06").
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>

#include "CalcTestSupport.h"
#include "calculators/ChiSquareCalcs.h"
#include "calculators/EpiCalcs.h"
#include "calculators/MeanCalcs.h"
#include "calculators/ProportionCalcs.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1Format.h"

namespace {

class LargeTotals : public calctest::Fixture {};

// Every text the outcome shows.
std::string Shown(const calc::Outcome& o) {
  std::string all = o.message + "\n" + o.report + "\n" + o.shortResult.value_or("");
  for (const calc::ResultCell& c : o.cells) all += "\n" + c.text;
  for (const std::string& t : o.confBar) all += "\n" + t;
  return all;
}

calc::RiskBlock Risk(const char* a, const char* b, const char* c, const char* d) {
  // Default-initialised, not "{}": clang 14's front end crashes on a value-initialised
  // nested std::array of strings. The strings start empty either way.
  calc::RiskBlock g;
  g[0] = {"Exposed", a, b, ""};
  g[1] = {"Non-Exposed", c, d, ""};
  return g;
}

calc::IndependenceBlock Independence(const char* a, const char* b, const char* c, const char* d) {
  calc::IndependenceBlock g;
  g[1][1] = a, g[1][2] = b, g[2][1] = c, g[2][2] = d;
  return g;
}

}  // namespace

TEST_F(LargeTotals, CalculatorsWriteWholeNumbersInPlainDigits) {
  const std::regex exponent("[0-9][eE][-+]?[0-9]");
  const struct {
    const char* what;
    std::function<calc::Outcome()> run;
    const char* expected;  // a text the outcome shows
  } cases[] = {
      {"risk table totals", [] { return calc::RiskMeasures(calc::RiskKind::Relative, Risk("500000", "100000", "100000", "400000"), '.'); },
       "1100000"},
      {"odds ratio totals", [] { return calc::RiskMeasures(calc::RiskKind::OddsRatio, Risk("500000", "100000", "100000", "300000"), '.'); },
       "600000"},
      {"proportion n", [] { return calc::ProportionCI(".5", "1000000", 95); }, "n = 1000000"},
      {"two-sample t df", [] { return calc::TwoSampleT({"", "1", "1", "200001"}, {"", "2", "3", "100001"}); },
       "DF= (100000, 200000)"},
      {"chi-square table", [] { return calc::ChiSquareIndependence(Independence("1000000", "2000000", "3000000", "500000"), '.'); },
       "6500000"},
      {"goodness of fit", [] { return calc::GoodnessOfFit({{true, "a", "1000000", "1500000"}, {true, "b", "2000000", "1500000"}}, '.'); },
       "3000000"},
  };
  for (const auto& c : cases) {
    const calc::Outcome o = c.run();
    ASSERT_FALSE(o.Refused()) << c.what << ": " << o.message;
    const std::string shown = Shown(o);
    EXPECT_NE(shown.find(c.expected), std::string::npos) << c.what << "\n" << shown;
    EXPECT_FALSE(std::regex_search(shown, exponent)) << c.what << "\n" << shown;
  }
}

// A count in a message for people is grouped with the grouping character in force.
TEST_F(LargeTotals, MessagesGroupThousandsWithTheGroupingCharacterInForce) {
  EXPECT_EQ(Tools1::Grouped(200000), "200,000");
  EXPECT_EQ(Tools1::Grouped(1275), "1,275");
  EXPECT_EQ(Tools1::Grouped(0), "0");
  Stats1::SetDecimalSep(",");
  EXPECT_EQ(Tools1::Grouped(200000), "200.000");
  Stats1::SetDecimalSep(".");
}
