/*
 * Checks which data rows a run uses, given a control operator, a missing-value rule and a filter.
 * Cells go into Stats1 from row 16 on; DCZ, DCZOp and ControlValue hold the control column, the
 * operator and the value, and ApplyControl answers 1 for a row to use and 0 for one to skip, as
 * ApplyFilter does for the filter column. These settings outlive a call, so the fixture resets
 * them before each test. The last test holds CaseSelector against the row-by-row functions over
 * many combinations.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/CaseTests.h"
#include "model/Stats1.h"
#include "model/Tools1.h"

using Cases::ControlOp;

TEST(ControlOp, BoxTextsRoundTrip) {
  for (ControlOp op : {ControlOp::None, ControlOp::All, ControlOp::Equal, ControlOp::Greater, ControlOp::Less,
                       ControlOp::NotEqual, ControlOp::Missing})
    EXPECT_EQ(Cases::ParseControlOp(Cases::ControlOpText(op)), op);
  EXPECT_EQ(Cases::ControlOpText(ControlOp::None), "None");
  // Text outside the seven operators still parses: an empty box gives Empty and an unknown sign
  // gives Other, and neither throws.
  EXPECT_EQ(Cases::ParseControlOp(""), ControlOp::Empty);
  EXPECT_EQ(Cases::ParseControlOp(">="), ControlOp::Other);
}

// The control test over one column, with the field's text and the column's rule.
class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    Stats1::NewDataSet();
  }
  // Fills column 1 from row 16 and returns the rows the control test uses.
  std::vector<std::string> Used(ControlOp op, const std::string& value, const std::vector<std::string>& cells) {
    // Writes only as many rows as there are cells. What a longer call left further down stays in
    // the column, but the loop below does not look at it.
    for (std::size_t i = 0; i < cells.size(); ++i) Stats1::SetCell(16.0 + static_cast<double>(i), 1, cells[i]);
    // The settings stay in place after the return, and some tests go on to call ApplyControl with
    // them.
    Stats1::DCZ = 1;
    Stats1::DCZOp = op;
    Stats1::ControlValue = value;
    std::vector<std::string> used;
    for (std::size_t i = 0; i < cells.size(); ++i)
      if (Stats1::ApplyControl(16.0 + static_cast<double>(i)) == 1) used.push_back(cells[i]);
    return used;
  }
  using V = std::vector<std::string>;
};

TEST_F(ControlTest, EqualComparesNumbersAsNumbersAndTextsIgnoringCase) {
  // The value is trimmed and read as a number, so "5.0" equals " 5 ", while "50" does not match by
  // its first digit.
  EXPECT_EQ(Used(ControlOp::Equal, " 5 ", {"5", "5.0", " 5", "50", "", "five"}), (V{"5", "5.0", " 5"}));
  EXPECT_EQ(Used(ControlOp::Equal, "2.0", {"2", "02", "3"}), (V{"2", "02"}));
  EXPECT_EQ(Used(ControlOp::Equal, "male", {"Male", " MALE ", "female", "5"}), (V{"Male", " MALE "}));
}

// ">" and "<" order numbers only: a cell that is no number is never selected, and a value
// that is no number selects nothing (a run refuses it first). "<>" selects what "=" does not.
TEST_F(ControlTest, OrderOperatorsCompareNumbersOnly) {
  // "1e999" looks like a number but overflows, so it counts as text: neither "> 0" nor "< 3"
  // selects it.
  const V cells{"-1", "0", "3", "abc", "12kg", "1e999"};
  EXPECT_EQ(Used(ControlOp::Greater, "0", cells), (V{"3"}));
  EXPECT_EQ(Used(ControlOp::Less, " 3 ", cells), (V{"-1", "0"}));
  for (const char* value : {"abc", "1e999", "NaN", "inf", "0x10", "1,5", "", "12kg"}) {
    EXPECT_EQ(Used(ControlOp::Greater, value, cells), V{}) << value;
    EXPECT_EQ(Used(ControlOp::Less, value, cells), V{}) << value;
  }
  EXPECT_EQ(Used(ControlOp::NotEqual, "3", cells), (V{"-1", "0", "abc", "12kg", "1e999"}));
  EXPECT_EQ(Used(ControlOp::NotEqual, "ABC", cells), (V{"-1", "0", "3", "12kg", "1e999"}));
  // Missing keeps the cases that are not missing: the blank goes, "1" and "x" stay.
  EXPECT_EQ(Used(ControlOp::Missing, "", {"1", "", "x"}), (V{"1", "x"}));
}

TEST(ControlValues, OnlyNumbersAreComparedAsNumbers) {
  struct Case {
    ControlOp op;
    const char* value;
    char sep;
    bool notEqualComparesNumbers;
    bool refused;
  };
  // refused is true where the comparison needs a number and the value gives none. The separator
  // decides "1,5": refused with a point, accepted with a comma. NotEqual refuses "North" only when
  // the flag asks for numbers, and Equal accepts it even then.
  const Case cases[] = {
      {ControlOp::Greater, "1e999", '.', false, true}, {ControlOp::Less, "NaN", '.', false, true},
      {ControlOp::Greater, "inf", '.', false, true},   {ControlOp::Greater, "0x10", '.', false, true},
      {ControlOp::Less, "1,5", '.', false, true},      {ControlOp::Less, "1,5", ',', false, false},
      {ControlOp::Greater, "abc", '.', false, true},   {ControlOp::Greater, " 30 ", '.', false, false},
      {ControlOp::Less, "-2.5e3", '.', false, false},  {ControlOp::Greater, "  ", '.', false, true},
      {ControlOp::NotEqual, "North", '.', false, false}, {ControlOp::NotEqual, "North", '.', true, true},
      {ControlOp::NotEqual, "7", '.', true, false},    {ControlOp::Equal, "North", '.', true, false},
      {ControlOp::Missing, "x", '.', true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cases::ComparesNumbersWithNoNumber(c.op, c.value, c.sep, c.notEqualComparesNumbers), c.refused)
        << Cases::ControlOpText(c.op) << " " << c.value << " " << c.sep << " " << c.notEqualComparesNumbers;
  // A hundred thousand digits overflow as "1e999" does.
  EXPECT_TRUE(Cases::ComparesNumbersWithNoNumber(ControlOp::Greater, std::string(100000, '9'), '.', false));
}

TEST_F(ControlTest, NoneAllAndUnknownOperators) {
  EXPECT_EQ(Used(ControlOp::None, "", {"1", ""}), (V{"1", ""}));
  // With a control column set, All selects nothing by itself. Its values are run by putting each
  // into the field with Equal, as ValuesOfAnAllRunMatchTheirCases does.
  EXPECT_EQ(Used(ControlOp::All, "1", {"1", "2"}), V{});
  EXPECT_EQ(Used(ControlOp::Other, "1", {"1", "2"}), V{});
  EXPECT_EQ(Used(ControlOp::Empty, "1", {"1", "2"}), V{});
  // Without a control variable every case is used, whatever the operator.
  Stats1::DCZ = 0;
  Stats1::DCZOp = ControlOp::Other;
  EXPECT_EQ(Stats1::ApplyControl(16), 1);
}

TEST_F(ControlTest, ControlVariablesOwnRuleAppliesWithoutLoadingIt) {
  // The control set holds another column's rule (or none): the test still uses column 1's.
  Stats1::SetMissingRuleText(1, "9|NA||||");
  Stats1::SetMissingRuleText(2, "||||||");
  // Loads column 2's empty rule. If ApplyControl used it, 9 and NA would count as valid and pass
  // the NotEqual test below.
  Stats1::MissingDataZ(2);
  EXPECT_EQ(Used(ControlOp::NotEqual, "1", {"9", "NA", "2"}), (V{"2"}));
  EXPECT_EQ(Used(ControlOp::Missing, "", {"9", "NA", "2"}), (V{"2"}));
  // None does not consult the rule, so the missing codes 9 and NA are used as well.
  EXPECT_EQ(Used(ControlOp::None, "", {"9", "NA", "2"}), (V{"9", "NA", "2"}));
}

TEST_F(ControlTest, FieldChangesBetweenCallsTakeEffect) {
  Used(ControlOp::Equal, "1", {"1", "2"});
  EXPECT_EQ(Stats1::ApplyControl(16), 1);
  // Only the field changes, yet row 16, which holds "1", drops out and row 17 with "2" comes in;
  // an answer kept from the earlier value would be wrong.
  Stats1::ControlValue = "2";
  EXPECT_EQ(Stats1::ApplyControl(16), 0);
  EXPECT_EQ(Stats1::ApplyControl(17), 1);
}

TEST_F(ControlTest, ValuesOfAnAllRunMatchTheirCases) {
  // Each distinct value, put into the field, selects exactly the cases that carry it.
  const V cells{"2", "2.0", "10", "1e1", "Male", "male", " x ", "", "NA"};
  for (std::size_t i = 0; i < cells.size(); ++i) Stats1::SetCell(16.0 + static_cast<double>(i), 1, cells[i]);
  Stats1::SetMissingRuleText(1, "NA|||||");
  // CountZ gives the last index and not the count, hence 3 for four values. The values themselves
  // are read from FreqZ below.
  const double last = Stats1::CountZ(1);
  ASSERT_EQ(last, 3);  // a mixed column sorts numbers first: 2, 10, Male, x
  Stats1::DCZ = 1;
  Stats1::DCZOp = ControlOp::Equal;
  std::size_t total = 0;
  for (const std::string& v : Stats1::FreqZ) {
    Stats1::ControlValue = v;
    for (double r = 16; r <= Stats1::DEnd; ++r) total += Stats1::ApplyControl(r) == 1;
  }
  // 2 and 2.0, 10 and 1e1, Male and male bring two cases each and x one, which makes 7; the blank
  // and NA are missing. A case matched by two values would push the sum higher.
  EXPECT_EQ(total, 7u);  // every non-missing case once
}

TEST_F(ControlTest, FilterKeepsMarkedCases) {
  for (auto [row, cell] : std::vector<std::pair<double, const char*>>{
           {16, "1"}, {17, "0"}, {18, ""}, {19, "x"}, {20, "2"}, {21, "0.5"}, {22, "-1"}})
    Stats1::SetCell(row, 3, cell);
  Stats1::DCF = 3;
  EXPECT_EQ(Stats1::ApplyFilter(17), 1);  // no filter active
  Stats1::FilterData = true;
  std::vector<int> got;
  for (double r = 16; r <= 22; ++r) got.push_back(Stats1::ApplyFilter(r));
  // 1, 2 and -1 mark a case; 0, a blank and text do not, and neither does 0.5, so being other than
  // zero is not enough.
  EXPECT_EQ(got, (std::vector<int>{1, 0, 0, 0, 1, 0, 1}));
  // Row 21 now lies past the last case, so its 0.5, which dropped it a moment ago, no longer
  // matters.
  Stats1::DEnd = 20;
  EXPECT_EQ(Stats1::ApplyFilter(21), 1);  // above the last case
}

TEST_F(ControlTest, PreparedSelectorDecidesAsThePerCaseTests) {
  const char* pool[] = {"1", "2", "2.0", " 3 ", "9", "NA", "na", "", "  ", "abc", "Abc", "-1", "12kg", "0", "0.5", "1e1"};
  const std::size_t poolSize = sizeof pool / sizeof pool[0];
  // A fixed seed gives the same cells on each run, so a failure can be repeated.
  unsigned seed = 12345;
  // Unsigned overflow wraps by definition. The shift drops the low bits, which repeat soonest in
  // such a generator: the lowest four, which the remainder by 16 would pick, come round every 16
  // draws.
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (double r = 16; r <= Stats1::DEnd; ++r)
    for (double c = 1; c <= 3; ++c) Stats1::SetCell(r, c, pool[next() % poolSize]);
  Stats1::SetMissingRuleText(1, "9|NA||||");
  Stats1::SetMissingRuleText(2, "||||0|5|");
  Stats1::DCF = 3;
  const ControlOp ops[] = {ControlOp::None,  ControlOp::Equal, ControlOp::Greater, ControlOp::Less,
                           ControlOp::NotEqual, ControlOp::Missing, ControlOp::All, ControlOp::Empty};
  // Column 1 is the one analysed, 2 the control column when dcz is 2, and 3 the filter. 2 x 2 x 8
  // x 4 x 2 makes 256 combinations, each checked from row 16 to DEnd.
  for (bool filter : {false, true})
    for (double dcz : {0.0, 2.0})
      for (ControlOp op : ops)
        for (const char* value : {"2", "abc", " 3 ", ""})
          for (bool needNumber : {false, true}) {
            Stats1::FilterData = filter;
            Stats1::DCZ = dcz;
            Stats1::DCZOp = op;
            Stats1::ControlValue = value;
            Stats1::MissingData(1);
            // The settings and column 1's rule are in place before the selector is built, and they
            // stay unchanged while it is in use.
            const Stats1::CaseSelector sel(1, needNumber);
            for (double r = 16; r <= Stats1::DEnd; ++r) {
              const bool expected = !Stats1::MissCheck(r, 1) &&
                                    (!needNumber || Stats1::Array1.IsNum(static_cast<std::int64_t>(r), 1)) &&
                                    Stats1::ApplyControl(r) == 1 && Stats1::ApplyFilter(r) == 1;
              ASSERT_EQ(sel.Use(static_cast<std::int64_t>(r)), expected)
                  << "row " << r << " op " << Cases::ControlOpText(op) << " value '" << value << "'";
            }
          }
}
