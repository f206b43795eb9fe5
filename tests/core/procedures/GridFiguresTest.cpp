// The results grid shows fewer decimals than a report, but a figure on a half of the
// grid's last place (a rank sum's U, a median of two values, a weighted count, a percent
// of eight cases) shows there as the report shows it, not rounded to another figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ProcTestSupport.h"
#include "model/Tools1Format.h"
#include "output/ExploreStore.h"
#include "pages/ExploreFields.h"
#include "procedures/MeanTestProcedures.h"
#include "procedures/NonparametricProcedures.h"
#include "procedures/XtabProc.h"

using namespace MainWindow;

namespace {

class GridFiguresTest : public ProcFixture {
 protected:
  void SetUp() override {
    ProcFixture::SetUp();
    Stats1::InstallMeanTestProcedures();
    Stats1::InstallNonparametricProcedures();
    InstallCrosstabProcedure();
    InstallResultStoreRoutines();
    Explore::ResetStores();
    Stats1::SetDecimalSep(".");
  }
  // Every cell of the grid, row by row.
  static std::vector<std::string> Cells() {
    std::vector<std::string> out;
    for (int r = 0; r < ExploreListbox.ListCount(); ++r)
      for (const std::string& c : GridRow(r)) out.push_back(c);
    return out;
  }
  static bool Has(const std::vector<std::string>& cells, const std::string& c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
  }
};

TEST(MaskKeepingHalf, OneMoreDecimalOnlyForAHalfOfTheLastPlace) {
  const struct {
    double value;
    const char* mask;
    const char* kept;
  } cases[] = {
      {324.5, "#,###,###,###", "#,###,###,##0.0"},
      {324, "#,###,###,###", "#,###,###,###"},
      {324.25, "#,###,###,###", "#,###,###,###"},
      {-2.5, "0", "0.0"},
      {10000.5, "-###,###,###", "-###,###,##0.0"},
      {1234.55, "-###,###.0", "-###,###.00"},  // a median of 1234.5 and 1234.6
      {1234.56, "-###,###.0", "-###,###.0"},
      {12.0625, "-0.000", "-0.0000"},
      {0.125, "0%", "0.0%"},
      {0.12, "0%", "0%"},
      {0.5, "0.0000", "0.0000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Tools1::MaskKeepingHalf(c.value, c.mask), c.kept) << c.value << " " << c.mask;
}

TEST_F(GridFiguresTest, AHalfInTheReportIsAHalfInTheGrid) {
  // Mann-Whitney: 3 in both groups shares ranks 3 and 4. R: wilcox.test(c(1, 2, 3), c(3, 4, 5))$statistic 0.5
  LoadData({{"y", {"1", "2", "3", "3", "4", "5"}}, {"g", {"1", "1", "1", "2", "2", "2"}}});
  Choose(17);
  OpBox1.SetText("1");
  OpBox2.SetText("2");
  Run(17, {1}, {2});
  EXPECT_EQ(Line("Mann-Whitney U"), "Mann-Whitney U                        0.5");
  EXPECT_EQ(GridRow(ExploreListbox.LastIndex())[1], "0.5");

  // Descriptives: mean and median 10000.5, shown to the units in the grid.
  LoadData({{"x", {"10000", "10001"}}});
  ExploreListbox.DeleteAllRows();
  Run(2, {1});
  EXPECT_NE(Line("Mean").find("10000.5000"), std::string::npos) << Stats1::Out1.str();
  EXPECT_EQ(GridRow(ExploreListbox.LastIndex())[1], "10,000.5");
  EXPECT_EQ(GridRow(ExploreListbox.LastIndex())[2], "10,000.5");

  // The t test's group means, shown to the units.
  LoadData({{"y", {"10000", "10001", "20000", "20001", "20003"}}, {"g", {"1", "1", "2", "2", "2"}}});
  ExploreListbox.DeleteAllRows();
  Choose(4);
  OpBox1.SetText("1");
  OpBox2.SetText("2");
  Run(4, {1}, {2});
  EXPECT_TRUE(Has(Cells(), "10,000.5")) << Stats1::Out1.str();

  // Frequencies weighted to a count of 2.5; 2.25 still shows as a whole count.
  LoadData({{"x", {"1", "1", "2", "3"}}, {"w", {"1.25", "1.25", "1", "2.25"}}});
  ExploreListbox.DeleteAllRows();
  Stats1::DCW = 2;
  Run(1, {1});
  Stats1::DCW = 0;
  EXPECT_EQ(GridRow(1)[1], "2.5");
  EXPECT_EQ(GridRow(3)[1], "2");

  // Crosstab: one case in eight of a column is 12.5% of it.
  LoadData({{"r", {"1", "2", "2", "2", "2", "2", "2", "2", "1", "2"}},
            {"c", {"1", "1", "1", "1", "1", "1", "1", "1", "2", "2"}}});
  ExploreListbox.DeleteAllRows();
  Run(3, {1}, {2});
  const std::vector<std::string> cells = Cells();
  EXPECT_TRUE(Has(cells, "12.5%"));
  EXPECT_TRUE(Has(cells, "87.5%"));
  EXPECT_TRUE(Has(cells, "50%"));
}

// Tiny weights: the grid writes a nonzero count or percent as the report does, never as 0,
// under either decimal separator.
TEST_F(GridFiguresTest, TinyWeightsNeverReadAsZeroInTheGrid) {
  const auto local = [](std::string t, char sep) {
    std::replace(t.begin(), t.end(), '.', sep);
    return t;
  };
  for (const char sep : {'.', ','}) {
    SCOPED_TRACE(sep);
    // Descriptives: the count is the sum of the weights. exact: 3 * 1e-12, 4 * 1e-9
    const struct {
      std::vector<std::string> y, w;
      const char* count;
    } desc[] = {{{"1", "2", "3"}, {"1e-12", "1e-12", "1e-12"}, "3e-12"},
                {{"1", "2", "3", "5"}, {"1e-9", "1e-9", "1e-9", "1e-9"}, "4e-09"}};
    for (const auto& c : desc) {
      std::vector<std::string> w;
      for (const std::string& t : c.w) w.push_back(local(t, sep));
      LoadData({{"y", c.y}, {"w", w}});
      Stats1::SetDecimalSep(std::string(1, sep));
      ExploreListbox.DeleteAllRows();
      Stats1::DCW = 2;
      Run(2, {1});
      Stats1::DCW = 0;
      const std::string count = local(c.count, sep);
      EXPECT_NE(Line("Count").find(" " + count + " "), std::string::npos) << Stats1::Out1.str();
      EXPECT_EQ(GridRow(ExploreListbox.LastIndex())[4], count);
    }
    // Frequencies: one category holds a weight of 1e-9 beside seven of 1e9, listed first so
    // that its cumulative percent is as small. exact: 1e-9 / (7e9 + 1e-9) * 100 = 1.4286e-17
    LoadData({{"x", {"1", "2", "2", "2", "2", "2", "2", "2"}},
              {"w", {local("1e-9", sep), "1e9", "1e9", "1e9", "1e9", "1e9", "1e9", "1e9"}}});
    Stats1::SetDecimalSep(std::string(1, sep));
    ExploreListbox.DeleteAllRows();
    Stats1::DCW = 2;
    Run(1, {1});
    Stats1::DCW = 0;
    const std::string pct = local("1.429e-17", sep);
    EXPECT_NE(Line("1 ").find(" " + pct + " "), std::string::npos) << Stats1::Out1.str();
    EXPECT_EQ(GridRow(1), (std::vector<std::string>{"     1", local("1e-09", sep), pct, pct}));
    EXPECT_EQ(GridRow(2)[2], local("100.00", sep));
  }
  Stats1::SetDecimalSep(".");
}

}  // namespace
