#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/Stats1.h"
#include "model/Tools1.h"
#include "model/ValueOrder.h"

using V = std::vector<std::string>;

TEST(ValueOrder, NumbersFirstThenTextsIgnoringCase) {
  V values{"b", "10", "A", "9", "-1.5", "", "a", "2.0", "2", "1e1"};
  std::stable_sort(values.begin(), values.end(),
                   [](const std::string& a, const std::string& b) { return ValueOrder::Less(a, b); });
  EXPECT_EQ(values, (V{"-1.5", "2", "2.0", "9", "10", "1e1", "", "A", "a", "b"}));
  EXPECT_TRUE(ValueOrder::Equivalent(ValueOrder::MakeKey(" 2 "), ValueOrder::MakeKey("2.00")));
  EXPECT_TRUE(ValueOrder::Equivalent(ValueOrder::MakeKey("Male"), ValueOrder::MakeKey("mALE")));
  EXPECT_FALSE(ValueOrder::Less("1,5", "1,5", ','));
  EXPECT_TRUE(ValueOrder::Less("1,5", "2", ','));
}

class DistinctTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    Stats1::NewDataSet();
  }
  void Fill(double col, const V& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) Stats1::SetCell(16.0 + static_cast<double>(i), col, cells[i]);
  }
};

TEST_F(DistinctTest, SortedDistinctValues) {
  struct Case {
    V cells;
    V expected;
  };
  const Case cases[] = {
      {{"3", "1", "2", "1", "3"}, {"1", "2", "3"}},
      {{"2", "2.0", " 2 "}, {"2"}},
      {{"Male", "male", "female"}, {"female", "Male"}},
      {{"x", "x ", " X"}, {"x"}},
      // Whether the variable is numeric is decided from all its values, not the first case.
      {{"", "10", "9", "100"}, {"9", "10", "100"}},
      {{"5", "abc", "0"}, {"0", "5", "abc"}},
      {{"1.50", "0.1", "1.5"}, {"0.1", "1.5"}},
      {{"7"}, {"7"}},
  };
  for (const Case& c : cases) {
    Stats1::NewDataSet();
    Fill(1, c.cells);
    EXPECT_EQ(Stats1::CountE(1), static_cast<double>(c.expected.size()) - 1);
    EXPECT_EQ(Stats1::FreqE, c.expected) << "first cell " << c.cells[0];
  }
  // Under a decimal comma the values read back as the same numbers: the runs per value
  // (control "All", means by group) read them with the separator in force.
  Stats1::SetDecimalSep(",");
  Stats1::NewDataSet();
  Fill(1, {"1,50", "0,1", "1,5", "2"});
  Stats1::CountE(1);
  EXPECT_EQ(Stats1::FreqE, (V{"0,1", "1,5", "2"}));
  Stats1::SetDecimalSep(".");
}

// A data set whose rows are all cases, as a loaded file's are: codes within a window about
// the first case's are listed in one pass, the others by their range or one by one.
TEST_F(DistinctTest, CodesOfEveryCaseAboutTheFirst) {
  struct Case {
    V cells;
    V expected;
    const char* rule = "";
  };
  const Case cases[] = {
      {{"3", "1", "2", "1", "3"}, {"1", "2", "3"}},
      {{"-0", "0", "1"}, {"0", "1"}},
      {{"-5", "26", "-37"}, {"-37", "-5", "26"}},  // the window's first and last code
      {{"-5", "27", "-37"}, {"-37", "-5", "27"}},  // one past its last
      {{"-5", "-38", "26"}, {"-38", "-5", "26"}},  // one before its first
      {{"5", "200"}, {"5", "200"}},
      {{"2", "2.5"}, {"2", "2.5"}},
      {{"1", "", "2"}, {"1", "2"}},
      {{"1", "x", "2"}, {"1", "2", "x"}},
      {{"1", "9", "2"}, {"1", "2"}, "9|||||"},
  };
  for (const Case& c : cases) {
    Stats1::DataTable t(15 + static_cast<std::int64_t>(c.cells.size()), 1);
    for (std::size_t i = 0; i < c.cells.size(); ++i) t.Set(16 + static_cast<std::int64_t>(i), 1, c.cells[i]);
    Stats1::InstallDataSet(std::move(t), static_cast<double>(c.cells.size()), 1);
    if (*c.rule) Stats1::SetMissingRuleText(1, c.rule);
    Stats1::CountE(1);
    EXPECT_EQ(Stats1::FreqE, c.expected) << "first cell " << c.cells[0] << ", second " << c.cells[1];
  }
}

TEST_F(DistinctTest, MissingValuesNeverAppearAndEmptyListGivesMinusOne) {
  Fill(2, {"1", "9", "NA", "", "2", "na", "abc"});
  Stats1::SetMissingRuleText(2, "9|NA|abc|||");
  // The filter and the control condition play no part.
  Stats1::FilterData = true;
  Stats1::DCF = 3;
  EXPECT_EQ(Stats1::CountZ(2), 1);
  EXPECT_EQ(Stats1::FreqZ, (V{"1", "2"}));  // numeric once the text codes are missing
  EXPECT_EQ(Stats1::MissingArrayZ[2], "NA");  // the control set keeps the column's rule
  EXPECT_EQ(Stats1::CountE(5), -1);
  EXPECT_TRUE(Stats1::FreqE.empty());
}
