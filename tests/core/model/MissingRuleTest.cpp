/*
 * Checks how a missing-value rule, a text of fields split by bars, decides whether a value counts
 * as missing. The table tests hand each case to Expect, which parses the rule and wants the same
 * answer from the text test and the cell test. The MissingSets tests work through the static state
 * of Stats1: a rule text is stored for a column, one of three loaders reads it into its own set,
 * and the matching check answers from that set. A check therefore has to follow the load of its
 * set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/MissingRule.h"
#include "model/Stats1.h"
#include "model/Tools1.h"

using Cases::IsMissingCell;
using Cases::IsMissingText;
using Cases::ParseMissingRule;

namespace {

struct Case {
  const char* rule;
  const char* value;
  bool missing;
};

// Also checks that the cached-number path agrees with the text path.
void Expect(const Case& c, char sep = '.') {
  const Cases::MissingRule rule = ParseMissingRule(c.rule, sep);
  EXPECT_EQ(IsMissingText(rule, c.value, sep), c.missing) << "rule '" << c.rule << "' value '" << c.value << "'";
  double num;
  // NaN stands for a value that does not parse as a number: "9.0" reaches the cell test with 9,
  // "NA" with NaN.
  const double cached = Text::ParseNumber(c.value, num, sep) ? num : std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(IsMissingCell(rule, c.value, cached, sep), c.missing) << "cell path, rule '" << c.rule << "' value '"
                                                                  << c.value << "'";
}

}  // namespace

TEST(MissingRule, ValuesBoundsAndShortTexts) {
  // Codes come first; the fifth and sixth fields are a lower and an upper bound. Under
  // "||||0|100|" the bounds 0 and 100 themselves are kept, while -0.5 and 100.5 are missing.
  // "9|99" has two fields and matches nothing, "9|99|1" has three and does.
  const Case cases[] = {
      {"||||||", "", true},          {"||||||", "   ", true},      {"||||||", "0", false},
      {"", " \t", true},             {"9|||||", "9", true},        {"9|||||", "9.0", true},
      {"9|||||", "09", true},        {"9|||||", " 9 ", true},      {"9|||||", "90", false},
      {"9|99|1", "99", true},        {"9|99|1", "1", true},        {"9|99|1", "2", false},
      {"9|99", "9", false},          {"9|99", "99", false},        {"||||0|100|", "0", false},
      {"||||0|100|", "100", false},  {"||||0|100|", "-0.5", true}, {"||||0|100|", "100.5", true},
      {"||||0|100|", "50", false},   {"||||1||", "abc", true},     {"||||1||", "2", false},
      {"9|9||||", "9", true},        {"-99|||||", "-99", true},    {"|||||5|", "5e1", true},
  };
  for (const Case& c : cases) Expect(c);
}

TEST(MissingRule, TextCodeMatchesOnlyThatText) {
  // A text code such as NA never makes the number 0 missing.
  const Case cases[] = {
      {"NA|||||", "NA", true}, {"NA|||||", "na", true},  {"NA|||||", " Na ", true},
      {"NA|||||", "0", false}, {"NA|||||", "5", false},  {"NA|||||", "NAN", false},
      {"NA|-9||||", "-9", true}, {"NA|-9||||", "0", false},
  };
  for (const Case& c : cases) Expect(c);
}

TEST(MissingRule, DecimalCommaReadsCodesAndValues) {
  Expect({"1,5|||||", "1,5", true}, ',');
  Expect({"1,5|||||", "1,50", true}, ',');
  // 0,25 reads as 0.25, which lies below the lower bound 0.5.
  Expect({"||||0,5||", "0,25", true}, ',');
  // Under "." the same code is a text and matches only itself.
  Expect({"1,5|||||", "1,5", true}, '.');
  Expect({"1,5|||||", "1.5", false}, '.');
}

class MissingSets : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    Stats1::NewDataSet();
  }
};

TEST_F(MissingSets, ThreeLoadersTrimAlike) {
  // As a dictionary import writes it: a blank before each value.
  Stats1::SetMissingRuleText(1, " 9| NA|");
  Stats1::MissingData(1);
  Stats1::MissingDataX(1);
  Stats1::MissingDataZ(1);
  for (const auto* arr : {&Stats1::MissingArray, &Stats1::MissingArrayX, &Stats1::MissingArrayZ}) {
    // Seven entries result although the text has three fields; the codes start at index 1.
    ASSERT_EQ(arr->size(), 7u);
    EXPECT_EQ((*arr)[1], "9");
    EXPECT_EQ((*arr)[2], "NA");
    EXPECT_EQ((*arr)[3], "");
  }
  // The unary plus turns each lambda into a plain function pointer, giving the braced list one
  // element type.
  for (auto check : {+[](std::string_view v) { return Stats1::MissCheck(v); },
                     +[](std::string_view v) { return Stats1::MissCheckX(v); },
                     +[](std::string_view v) { return Stats1::MissCheckZ(v); }}) {
    EXPECT_TRUE(check("NA"));
    EXPECT_TRUE(check("9"));
    EXPECT_FALSE(check("0"));
  }
}

TEST_F(MissingSets, EachSetKeepsItsOwnColumnsRule) {
  Stats1::SetMissingRuleText(1, "1|||||");
  Stats1::SetMissingRuleText(2, "2|||||");
  Stats1::SetCell(16, 1, "1");
  Stats1::SetCell(16, 2, "1");
  Stats1::MissingData(1);
  Stats1::MissingDataX(2);
  EXPECT_TRUE(Stats1::MissCheck(16, 1));
  // Both cells hold "1", but this set was loaded from column 2, whose only code is 2.
  EXPECT_FALSE(Stats1::MissCheckX(16, 2));
  EXPECT_TRUE(Stats1::MissCheckX("2"));
  // A rewritten rule takes effect at the next load, not before.
  Stats1::SetMissingRuleText(1, "||||||");
  EXPECT_TRUE(Stats1::MissCheck(16, 1));
  Stats1::MissingData(1);
  EXPECT_FALSE(Stats1::MissCheck(16, 1));
  // A short text is no rule; an empty cell is missing anyway.
  Stats1::SetMissingRuleText(1, "1|2");
  Stats1::MissingData(1);
  EXPECT_FALSE(Stats1::MissCheck(16, 1));
  EXPECT_TRUE(Stats1::MissCheck(17, 1));
}
