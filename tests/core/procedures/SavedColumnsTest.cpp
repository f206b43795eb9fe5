// Every column a procedure saves into the data set (z-scores, predicted values and
// residuals, appraisal ratios) follows one rule for its cell texts: the decimals box's
// number of decimals, or every digit while the box reads "Auto".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AllProceduresSupport.h"
#include "model/Text.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"

using namespace MainWindow;

namespace {

class SavedColumns : public AllProceduresFixture {
 protected:
  void SetUp() override {
    AllProceduresFixture::SetUp();
    for (ui::CheckBox* b : {&CheckBox1, &CheckBox2, &CheckBox3}) b->SetValue(false);
  }
  void TearDown() override {
    for (ui::CheckBox* b : {&CheckBox1, &CheckBox2, &CheckBox3}) b->SetValue(false);
    AllProceduresFixture::TearDown();
  }
};

// y = 1, 3, 2, 5, 4 and x = 1 to 5. R: scale(y) = -1.2649111, 0.0000000, -0.6324555, 1.2649111,
// 0.6324555; fitted(lm(y ~ x)) = 1.4, 2.2, 3.0, 3.8, 4.6; y / x = 1, 1.5, 0.6666667, 1.25, 0.8
TEST_F(SavedColumns, AutoKeepsEveryDigitOfEveryColumnAndDecimalsRoundIt) {
  struct Case {
    const char* name;
    double code;
    ui::CheckBox* box;
    double first;  // the first case's value
  } cases[] = {
      {"Z-y", 2, &CheckBox1, -1.2649111}, {"P-y", 7, &CheckBox2, 1.4}, {"R-y", 7, &CheckBox1, -0.4},
      {"Ratio-y", 14, &CheckBox1, 1},
  };
  for (const Case& c : cases)
    for (const char* decimals : {"Auto", "2"}) {
      SCOPED_TRACE(std::string(c.name) + " under " + decimals);
      LoadData({{"y", {"1", "3", "2", "5", "4"}}, {"x", {"1", "2", "3", "4", "5"}}});
      Choose(c.code);
      CheckBox1.SetValue(false);
      CheckBox2.SetValue(false);
      c.box->SetValue(true);
      ComboBox1.SetText(decimals);
      Run(c.code, {1}, c.code == 2 ? std::vector<int>{} : std::vector<int>{2});
      ASSERT_EQ(Stats1::Vars, 3);
      ASSERT_EQ(Stats1::NameOf(3), c.name);
      EXPECT_NEAR(Stats1::Array1.Num(16, 3), c.first, std::string(decimals) == "2" ? 0.005 : 1e-7);
      bool fraction = false;  // a cell that holds more digits than two decimals give
      for (std::int64_t r = 16; r <= 20; ++r) {
        const std::string t = Stats1::Array1.Text(r, 3);
        const std::size_t point = t.find('.');
        if (std::string(decimals) == "2") {
          ASSERT_NE(point, std::string::npos) << t;
          EXPECT_EQ(t.size() - point - 1, 2u) << t;
        } else {
          // Every digit: the shortest text that reads back as the value.
          EXPECT_EQ(t, Text::NumStr(Stats1::Array1.Num(r, 3)));
          fraction = fraction || (point != std::string::npos && t.size() - point - 1 > 2);
        }
      }
      if (std::string(decimals) == "Auto") {
        EXPECT_TRUE(fraction);
      }
    }
}

}  // namespace
