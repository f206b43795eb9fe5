#include <gtest/gtest.h>

#include "model/Stats1.h"
#include "model/Tools1.h"
#include "model/ValueLabels.h"

class ValueLabelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    Stats1::NewDataSet();
  }
};

TEST_F(ValueLabelsTest, LabelReadFindsEachSlotsLabel) {
  Stats1::SetValueLabelText(1, 1, "1=Male");
  Stats1::SetValueLabelText(1, 2, "2=Female");
  Stats1::SetValueLabelText(1, 3, "M=Man");
  Stats1::SetValueLabelText(1, 4, "x=a=b");
  Stats1::SetValueLabelText(1, 5, "2=Second");  // the same value again: slot 2 wins
  Stats1::SetValueLabelText(1, 6, "7=");       // fewer than three characters: no entry
  Stats1::SetValueLabelText(1, 7, "abc");      // no "=": a value with an empty label
  Stats1::SetValueLabelText(1, 8, "1.5 = half");
  Stats1::SetValueLabelText(1, 12, "12=Other");
  EXPECT_EQ(Stats1::Array1.Cell(3, 1), "12=Other");  // slot 12 lives in row 3
  EXPECT_EQ(Stats1::Array1.Cell(4, 1), "1=Male");
  Tools1::LabelData(1);
  ASSERT_EQ(Stats1::LabelArray.Bound1(), 12);
  ASSERT_EQ(Stats1::LabelArray.Bound2(), 2);
  EXPECT_EQ(Stats1::LabelArray(4, 2), "a");
  EXPECT_EQ(Stats1::LabelArray(12, 1), "12");
  const std::pair<const char*, const char*> cases[] = {
      {"1", "Male"},  {"1.0", "Male"}, {"01", "Male"}, {"2", "Female"}, {"3", "3"},     {"12", "Other"},
      {"M", "Man"},   {"m", "Man"},    {"x", "a"},     {"7", "7"},      {"abc", ""},    {"1.5", " half"},
      {" M", " M"},   {"", ""},
  };
  for (auto [value, label] : cases) EXPECT_EQ(Tools1::LabelRead(value), label) << value;
}

TEST_F(ValueLabelsTest, NumericEntryIsFoundByItsNumber) {
  Stats1::SetValueLabelText(2, 1, "1.0=Male");
  Tools1::LabelData(2);
  EXPECT_EQ(Tools1::LabelRead("1"), "Male");
  EXPECT_EQ(Tools1::LabelRead("1.0"), "Male");
  // Loading another column replaces the labels; a column without labels reads values as themselves.
  Tools1::LabelData(3);
  EXPECT_EQ(Tools1::LabelRead("1"), "1");
  EXPECT_EQ(Stats1::LabelArray(1, 1), "");
}
