/*
 * Checks that Tools1's static state returns to its start values after a reset, and how a font name
 * is looked up in a list. The state test overwrites fields first, so a reset that did nothing
 * would fail. The font test passes its own lists and so does not depend on the machine's fonts.
 */
#include <gtest/gtest.h>

#include "model/Tools1.h"

TEST(Tools1State, ResetRestoresDeclaredStartValues) {
  Tools1::FontType1 = "Courier";
  Tools1::CtrlTitle = "Time Variable";
  Tools1::OutputChanged = true;
  Tools1::GridRowMax = 500016;
  Tools1::FilterArray = {Tools1::Cell{2.0}, Tools1::Cell{std::string("x")}};
  Tools1::FormatArray.assign(20, std::vector<std::string>(2, "v"));
  Tools1::FileItem1 = "/tmp/a.dcs";
  Tools1::AppArray = {"1", "2"};
  Tools1::ResetProperties();

  for (const auto* font : {&Tools1::FontTypeDefault, &Tools1::FontType0, &Tools1::FontType1, &Tools1::FontType2,
                           &Tools1::FontType3}) {
    EXPECT_EQ(*font, "Consolas");
  }
  EXPECT_EQ(Tools1::CtrlTitle, "Control");
  EXPECT_EQ(Tools1::DVListTitle, "");
  EXPECT_FALSE(Tools1::OutputChanged);
  EXPECT_EQ(Tools1::GridRowMax, 0);
  // Seven empty cells before any filter is set.
  ASSERT_EQ(Tools1::FilterArray.size(), 7u);
  for (const auto& c : Tools1::FilterArray) EXPECT_TRUE(std::holds_alternative<std::monostate>(c));
  // One empty cell.
  ASSERT_EQ(Tools1::FormatArray.size(), 1u);
  ASSERT_EQ(Tools1::FormatArray[0].size(), 1u);
  EXPECT_EQ(Tools1::FormatArray[0][0], "");
  EXPECT_FALSE(Tools1::FileItem1.has_value());
  EXPECT_TRUE(Tools1::AppArray.empty());
}

TEST(Tools1State, FontCheckIgnoresLetterCase) {
  const std::vector<std::string> fonts{"DejaVu Sans Mono", "Courier New", "Liberation Mono"};
  EXPECT_TRUE(Tools1::FontCheck("courier new", fonts));
  EXPECT_TRUE(Tools1::FontCheck("LIBERATION MONO", fonts));
  // The whole name has to match: "Courier" is just the start of "Courier New". An empty name is
  // found when the list itself holds an empty entry, as the last case shows.
  EXPECT_FALSE(Tools1::FontCheck("Courier", fonts));
  EXPECT_FALSE(Tools1::FontCheck("", fonts));
  EXPECT_FALSE(Tools1::FontCheck("Courier New", {}));
  EXPECT_TRUE(Tools1::FontCheck("", {"Mono", ""}));
}
