// The rank test procedures from the dispatcher: Mann-Whitney (a typed pair and every
// pair), Kruskal-Wallis and Wilcoxon signed-rank; reports, log entries, grid rows, errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProcTestSupport.h"
#include "output/ExploreStore.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"
#include "procedures/MeanTestProcedures.h"
#include "procedures/NonparametricProcedures.h"

using namespace MainWindow;

namespace {

class RankProcTest : public ProcFixture {
 protected:
  void SetUp() override {
    ProcFixture::SetUp();
    Stats1::InstallMeanTestProcedures();
    Stats1::InstallNonparametricProcedures();
    InstallResultStoreRoutines();
    Explore::ResetStores();
    Stats1::SetDecimalSep(".");
  }
};

const std::string kRule77(77, '-');
const std::string kRule75(75, '-');
const std::string kRule60(60, '-');

// Under a "p <" heading a p that rounds to zero reads as the smallest value shown, in the
// Mann-Whitney report and the Mann-Whitney and Kruskal-Wallis grids alike.
TEST_F(RankProcTest, TinyPValuesUnderPLessReadTheFloor) {
  std::vector<std::string> y, g;
  for (int i = 0; i < 400; ++i) {
    y.push_back(std::to_string(i));
    g.push_back(i < 200 ? "1" : "2");
  }
  LoadData({{"y", y}, {"g", g}});
  // R: wilcox.test(0:199, 200:399, exact=FALSE, correct=FALSE)$p.value 4.79e-67
  Run(17, {1}, {2});
  EXPECT_NE(LastEntry().find("Z Dist.  p < (2-tailed)            0.0001\n"), std::string::npos) << LastEntry();
  EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 1)[2], "0.0001");
  ExploreListbox.DeleteAllRows();
  // R: kruskal.test(0:399, rep(1:2, each = 200))$p.value 4.79e-67
  Run(18, {1}, {2});
  EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 1)[2], "0.0001");
}

// R: wilcox.test(1:3, 4:6, exact=FALSE, correct=FALSE): p 0.04953; exact p 0.1.
// The fields typed in the other order still list the groups in the order of values.
TEST_F(RankProcTest, MannWhitneyReportAndGridRow) {
  LoadData({{"y", {"1", "2", "3", "4", "5", "6"}}, {"g", {"1", "1", "1", "2", "2", "2"}}});
  Stats1::SetLabel(1, "Score");
  Stats1::SetValueLabelText(2, 1, "1=Low");
  Choose(17);
  OpBox1.SetText("2");
  OpBox2.SetText("1");
  Run(17, {1}, {2});
  const std::string want = "Mann Whitney U\n" + kRule77 + "\n\n" +
                           "Ordinal Variable:   y           Score\n"
                           "Group Variable:     g           \n\n\n"
                           "Group                             U       Rank Sum      Rank Mean     Count\n" +
                           kRule75 + "\n" +
                           "Low                             9.0            6.0         2.0000         3\n"
                           "2                               0.0           15.0         5.0000         3\n" +
                           kRule75 + "\n\n" +
                           "Mann-Whitney U                        0.0\n"
                           "Z Statistic                       -1.9640\n"
                           "Z Dist.  p < (2-tailed)            0.0495\n"
                           "Exact Sig. (2-tailed)              0.1000\n\n";
  EXPECT_EQ(Stats1::Out1, want);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Mann Whitney-y by g"}));
  EXPECT_EQ(Grid(), (std::vector<std::vector<std::string>>{{"Variables", "U", "p <", "Count"},
                                                            {"y by g: Low & 2", "0", "0.1000", "6"}}));
  EXPECT_EQ(ExploreListbox.CellBorderBottom(0, 3), ui::Border::ThinSolid);
  EXPECT_EQ(OpBox1.Text(), "2");  // a typed pair stays in the fields
  EXPECT_EQ(Tools1::ExpCount, 2);
  EXPECT_EQ(Explore::ExploreMannWhitney.Text(1, 2), "0.1000");
}

// The exact p comes from the permutation distribution with the ties as they are:
// 1,2,2,5 against 2,3,4,6 gives 22/70 = 0.3143 (U 4). With nine in the larger group there
// is no exact line and the grid shows the normal p (R: 0.0125549186).
TEST_F(RankProcTest, MannWhitneyExactWithTiesAndLargeGroups) {
  LoadData({{"y", {"1", "2", "2", "5", "2", "3", "4", "6"}}, {"g", {"9", "9", "9", "9", "10", "10", "10", "10"}}});
  Choose(17);
  OpBox1.SetText("10");
  OpBox2.SetText("9");
  Run(17, {1}, {2});
  EXPECT_EQ(Line("Exact Sig."), "Exact Sig. (2-tailed)              0.3143");
  EXPECT_EQ(Line("Mann-Whitney U"), "Mann-Whitney U                        4.0");
  // 9 before 10: the order of values, not of texts.
  EXPECT_EQ(GridRow(1), (std::vector<std::string>{"y by g: 9 & 10", "4", "0.3143", "8"}));

  std::vector<std::string> y, g;
  for (int i = 1; i <= 12; ++i) {
    y.push_back(std::to_string(i));
    g.push_back(i <= 9 ? "1" : "2");
  }
  LoadData({{"y", y}, {"g", g}});
  Choose(17);
  OpBox1.SetText("1");
  OpBox2.SetText("2");
  Run(17, {1}, {2});
  EXPECT_EQ(Line("Exact Sig."), "");
  EXPECT_EQ(Line("Z Statistic"), "Z Statistic                       -2.4962");
  EXPECT_EQ(GridRow(ExploreListbox.LastIndex()), (std::vector<std::string>{"y by g: 1 & 2", "0", "0.0126", "12"}));
}

TEST_F(RankProcTest, MannWhitneyEveryPairInTheOrderOfValues) {
  LoadData({{"y", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "", "x"}},
            {"g", {"10", "10", "10", "2", "2", "2", "1", "1", "1", "3", "3"}}});
  Choose(17);
  OpBox1.SetText("1");
  OpBox2.SetText("");
  Run(17, {1}, {2});
  // Group 3 has no usable value: its pairs are silent.
  EXPECT_EQ(Grid(), (std::vector<std::vector<std::string>>{{"Variables", "U", "p <", "Count"},
                                                            {"y by g: 1 & 2", "0", "0.1000", "6"},
                                                            {"y by g: 1 & 10", "0", "0.1000", "6"},
                                                            {"y by g: 2 & 10", "0", "0.1000", "6"}}));
  EXPECT_EQ(OpBox1.Text(), "");
  EXPECT_EQ(OpBox2.Text(), "");
  EXPECT_EQ(Titles().size(), 3u);
}

TEST_F(RankProcTest, MannWhitneyChecks) {
  LoadData({{"y", {"1", "2", "3", "4", "5", "6", "7"}}, {"g", {"1", "1", "1", "2", "2", "3", "3"}}});
  Choose(17);
  OpBox1.SetText("1");
  OpBox2.SetText("2");
  Run(17, {1}, {1});
  EXPECT_NE(LastEntry().find("The categorical variable must be different than the mean variable."), std::string::npos);
  Stats1::StatProc = 17;
  Stats1::DCY = 1;
  Stats1::DCX = 0;
  Stats1::ExploreMWhitney();
  EXPECT_NE(LastEntry().find("You must select an independent and dependent variable."), std::string::npos);
  // Five usable cases.
  Run(17, {1}, {2});
  EXPECT_NE(LastEntry().find("six observation to run the procedure."), std::string::npos);
  EXPECT_EQ(LastTitle(), "Mann Whitney - Error");
  OpBox2.SetText("7");
  Run(17, {1}, {2});
  EXPECT_NE(LastEntry().find("The group value 7 matches no usable case of g."), std::string::npos);
  EXPECT_EQ(Tools1::ExpCount, 0);

  // Every pair: the small pairs fail, and a failed pair does not silence the ones after it.
  LoadData({{"y", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}}, {"g", {"1", "2", "3", "3", "3", "3", "3", "3", "3"}}});
  Choose(17);
  OpBox1.SetText("");
  OpBox2.SetText("");
  const std::size_t before = Titles().size();
  Run(17, {1}, {2});
  const std::vector<std::string> all = Titles();
  ASSERT_EQ(all.size(), before + 3);
  const std::vector<std::string> titles(all.begin() + static_cast<long>(before), all.end());
  EXPECT_EQ(titles[0], "Mann Whitney - Error");  // 1 & 2: two cases
  EXPECT_EQ(titles[1], "Mann Whitney-y by g");   // 1 & 3
  EXPECT_EQ(titles[2], "Mann Whitney-y by g");   // 2 & 3
}

// R: kruskal.test(list(c(1,2,2,3), c(2,4,5,5), c(6,7,7,8))): H 8.9571, df 2, p 0.011349
TEST_F(RankProcTest, KruskalWallisReportAndGridRow) {
  LoadData({{"y", {"1", "2", "2", "3", "2", "4", "5", "5", "6", "7", "7", "8"}},
            {"g", {"10", "10", "10", "10", "2", "2", "2", "2", "1", "1", "1", "1"}}});
  Stats1::SetValueLabelText(2, 1, "1=One");
  Choose(18);
  Run(18, {1}, {2});
  const std::string want = "Kruskal-Wallis H\n" + kRule77 + "\n\n" +
                           "Ordinal Variable:   y           \n"
                           "Group Variable:     g           \n\n\n"
                           "Kruskal-Wallis Group Statistics\n\n"
                           "Group                      Rank Sum      Rank Mean     Count\n" +
                           kRule60 + "\n" +
                           "One                         42.0000        10.5000         4\n"
                           "2                           24.0000         6.0000         4\n"
                           "10                          12.0000         3.0000         4\n" +
                           kRule60 + "\n\n" +
                           "Kruskall Wallis H            8.9571\n"
                           "Chi-Square Dist.   p <       0.0113        DF  2\n\n\n"
                           "Warning:  At least one group does not have a sample size > 5.\n"
                           "          Please use caution in interpreting the chi-square p-value.\n\n";
  EXPECT_EQ(Stats1::Out1, want);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Kruskal Wallis-y by g"}));
  EXPECT_EQ(Grid(), (std::vector<std::vector<std::string>>{{"Variables", " H-Statistic", "p <", "Count"},
                                                            {"y by g", "8.9571", "0.0113", "12"}}));
  EXPECT_EQ(Tools1::ExpCount, 2);

  // The descriptive option: the group statistics of the mean comparisons, in the same order.
  CheckBox1.SetValue(true);
  Run(18, {1}, {2});
  EXPECT_NE(Stats1::Out1.find("Group Descriptive Statistics\n\n"), std::string::npos);
  EXPECT_EQ(Line("One "), "One                          7.0000         0.8165        28.0000         4");
  EXPECT_EQ(Line("10 "), "10                           2.0000         0.8165         8.0000         4");
}

// A group variable with one value among the cases used leaves nothing to compare: the
// run files an error entry that says so.
TEST_F(RankProcTest, OneGroupIsRefusedWithAMessage) {
  LoadData({{"y", {"1", "2", "3", "4", "5", "6", "7"}}, {"g", {"1", "1", "1", "1", "1", "1", "1"}}});
  struct Case {
    double code;
    std::string title, message;
  } cases[] = {{17, "Mann-Whitney - Error", "There is only one group of g: the Mann-Whitney test needs at least two."},
               {18, "Kruskal-Wallis - Error",
                "There is only one group of g: the Kruskal-Wallis test needs at least two."}};
  for (const Case& c : cases) {
    Choose(c.code);
    const std::size_t before = Titles().size();
    Run(c.code, {1}, {2});
    EXPECT_EQ(Titles().size(), before + 1) << c.title;
    EXPECT_EQ(LastTitle(), c.title);
    EXPECT_NE(LastEntry().find(c.message), std::string::npos) << LastEntry();
  }
}

TEST_F(RankProcTest, KruskalWallisChecksAndEqualValues) {
  LoadData({{"y", {"1", "2", "3", "4", "5", "6"}}, {"g", {"1", "1", "1", "1", "1", "2"}}, {"c", {"5", "5", "5", "5", "5", "5"}}});
  Choose(18);
  Run(18, {1}, {1});
  EXPECT_NE(LastEntry().find("The categorical variable must be different than the ordinal variable."), std::string::npos);
  Stats1::StatProc = 18;
  Stats1::DCY = 1;
  Stats1::DCX = 0;
  Stats1::ProcKruskalWallis();
  EXPECT_NE(LastEntry().find("You must select a dependent and independent variable."), std::string::npos);
  Stats1::SetCell(21, 1, "");  // five usable cases
  Run(18, {1}, {2});
  EXPECT_NE(LastEntry().find("six observation to run the procedure."), std::string::npos);
  EXPECT_EQ(LastTitle(), "Kruskal-Wallis - Error");
  // One group only: one error entry.
  const std::size_t entries = Titles().size();
  Stats1::SetCell(21, 1, "6");
  Run(18, {1}, {3});
  EXPECT_EQ(Titles().size(), entries + 1);
  // Every value equal: H and p read NA, never inf or nan.
  Run(18, {3}, {2});
  EXPECT_EQ(Line("Kruskall Wallis H"), "Kruskall Wallis H                NA");
  EXPECT_EQ(GridRow(ExploreListbox.LastIndex()), (std::vector<std::string>{"c by g", "NA", "NA", "6"}));
  // A group of equal decimals apart from the first value: no spread in the group table
  // (0, not the 1e-16 of sums about that first value).
  std::vector<std::string> y(11, "0.7"), g(11, "1");
  y[0] = "0.1";
  g[0] = "2";
  LoadData({{"y", y}, {"g", g}});
  CheckBox1.SetValue(true);
  Run(18, {1}, {2});
  EXPECT_EQ(Line("1 "), "1                            0.7000         0.0000         7.0000        10");
}

// Worked example: differences 2, 0, 4, -1, 7, 5. R: binom.test(1, 5)$p.value = 0.375
TEST_F(RankProcTest, WilcoxonReportAndGridRow) {
  LoadData({{"a", {"10", "12", "15", "9", "20", "14", "x"}}, {"b", {"8", "12", "11", "10", "13", "9", "1"}}});
  Choose(20);
  CheckBox1.SetValue(true);
  Run(20, {1}, {2});
  const std::string want =
      "Wilcoxon Matched-Pairs Signed-Rank Test\n\n"
      "Group A  a              \n"
      "Group B  b              \n\n"
      "                            Group A             Group B                 A-B\n"
      "Summary Statistics*               a                   b           Mean Diff\n" +
      kRule75 + "\n" +
      "Mean                        13.3333             10.5000              2.8333\n"
      "Median                      13.0000             10.5000              3.0000\n"
      "Min                          9.0000              8.0000             -1.0000\n"
      "Max                         20.0000             13.0000              7.0000\n"
      "Std. Deviation               3.9833              1.8708              3.0605\n"
      "Count (N)                         6                   6                   6\n" +
      kRule75 + "\n" +
      "* Listwise distribution statistics before removal of ties.\n\n\n\n"
      "Wilcoxon W      W Std. Dev.         z*           p <       Exact**          N\n" +
      kRule77 + "\n" +
      "1                     3.708      1.753        0.0796        0.3750          5\n" + kRule77 + "\n" +
      "*  Converted Z shows direction of difference. Positive Z denotes Group A > B.\n"
      "** Binomial distribution (2-tailed).\n\n\n\n"
      "Ranks                      N            Sum\n" +
      std::string(43, '-') + "\n" +
      "Negative Ranks             1              1\n"
      "Positive Ranks             4             14\n"
      "Excluded (A-B=0)           1\n"
      "Missing Cases              0\n" +
      std::string(43, '-') + "\n\n";
  EXPECT_EQ(Stats1::Out1, want);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Wilcoxon S-Rank-a by b"}));
  EXPECT_EQ(GridRow(1), (std::vector<std::string>{"a (A) - b (B)", "1.753", "0.0796", "0.3750", "5"}));
  // Without the option: no summary section.
  CheckBox1.SetValue(false);
  Run(20, {1}, {2});
  EXPECT_EQ(Stats1::Out1.find("Summary Statistics"), std::string::npos);
}

TEST_F(RankProcTest, WilcoxonNeedsFiveNonZeroDifferences) {
  LoadData({{"a", {"1", "2", "3", "4", "5", "6"}}, {"b", {"0", "0", "0", "0", "5", "6"}}});
  Choose(20);
  Run(20, {1}, {2});
  EXPECT_EQ(LastTitle(), "Wilcoxon - Error");
  EXPECT_NE(LastEntry().find("Procedure Help - N must be greater than 4 to run the procedure."), std::string::npos);
  Run(20, {1}, {1});  // the same variable twice: every difference is zero
  EXPECT_EQ(LastTitle(), "Wilcoxon - Error");
  EXPECT_EQ(Tools1::ExpCount, 0);
  Stats1::SetCell(20, 2, "1");  // a fifth non-zero difference
  Run(20, {1}, {2});
  EXPECT_EQ(LastTitle(), "Wilcoxon S-Rank-a by b");
}

}  // namespace
