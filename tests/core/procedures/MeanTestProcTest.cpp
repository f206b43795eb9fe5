// The mean comparison procedures from the dispatcher: the t test (typed pair and every
// pair), the one-way analysis of variance with its group table, Levene's test and
// Bonferroni section, and the paired t test; reports, log entries, grid rows, errors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "ProcTestSupport.h"
#include "output/ExploreStore.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"
#include "procedures/MeanTestProcedures.h"

using namespace MainWindow;

namespace {

class MeanProcTest : public ProcFixture {
 protected:
  void SetUp() override {
    ProcFixture::SetUp();
    Stats1::InstallMeanTestProcedures();
    InstallResultStoreRoutines();
    Explore::ResetStores();
    Stats1::SetDecimalSep(".");
  }
};

// R: sleep$extra, groups 1 (cases 1-10) and 2 (cases 11-20)
const std::vector<std::string> kExtra = {"0.7", "-1.6", "-0.2", "-1.2", "-0.1", "3.4", "3.7", "0.8", "0.0", "2.0",
                                         "1.9", "0.8",  "1.1",  "0.1",  "-0.1", "4.4", "5.5", "1.6", "4.6", "3.4"};

std::vector<std::string> SleepGroups() {
  std::vector<std::string> g;
  for (int k = 0; k < 20; ++k) g.push_back(k < 10 ? "1" : "2");
  return g;
}

// R: PlantGrowth
const std::vector<std::string> kWeight = {"4.17", "5.58", "5.18", "6.11", "4.50", "4.61", "5.17", "4.53", "5.33", "5.14",
                                          "4.81", "4.17", "4.41", "3.59", "5.87", "3.83", "6.03", "4.89", "4.32", "4.69",
                                          "6.31", "5.12", "5.54", "5.50", "5.37", "5.29", "4.92", "6.15", "5.80", "5.26"};
std::vector<std::string> PlantGroups() {
  std::vector<std::string> g;
  for (const char* name : {"1", "2", "3"})
    for (int k = 0; k < 10; ++k) g.push_back(name);
  return g;
}

// R: t.test(extra ~ group, sleep, var.equal = TRUE): t -1.8608, df 18, p 0.0792
// R: var.test(extra[11:20], extra[1:10])$statistic: F 1.2526 (9, 9);
// pf(1.25259503558, 9, 9, lower.tail=FALSE) = 0.37136
// Welch 1947 df 19.7268, R: 2*pt(-1.86081, 19.7268) = 0.0777. Means below 1: five decimals.
TEST_F(MeanProcTest, TTestReportAndGridRows) {
  LoadData({{"extra", kExtra}, {"group", SleepGroups()}});
  Stats1::SetLabel(1, "Extra sleep");
  Stats1::SetValueLabelText(2, 1, "1=Drug A");
  Choose(4);
  OpBox1.SetText("1");
  OpBox2.SetText("2");
  Run(4, {1}, {2});
  const std::string rule(75, '-');
  const std::string want =
      "Two-Sample Difference of Means\n\n\n"
      "Independent Variable: group     \n"
      "Dependent Variable: extra     Extra sleep\n\n"
      "Sample One: 1         Drug A\n"
      "Sample Two: 2              2\n\n"
      "                               Sample 1                Sample 2\n"
      "                                 Drug A                       2\n" +
      rule + "\n" +
      "Sample Mean                     0.75000                 2.33000\n"
      "Std Deviation                   1.78901                 2.00225\n"
      "Sample Size (n)                 10                      10\n\n\n"
      "                                F-ratio             DF                 p < \n" +
      rule + "\n" +
      "Homogeneity of Variance         1.25260            (9, 9)          0.37136\n\n\n"
      "                            T-statistic              DF      p < (2-tailed)\n" +
      rule + "\n" +
      "Equal Variance                 -1.86081           18               0.07919\n"
      "Unequal Variance               -1.86081          19.727            0.07774\n\n\n"
      "Missing: 0\n";
  EXPECT_EQ(Stats1::Out1, want);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"t Test-extra by group"}));
  // The variance test's p is above 0.05: the grid shows the equal-variance p.
  EXPECT_EQ(Grid(), (std::vector<std::vector<std::string>>{{"extra by group", "Drug A", "2", "p < (2-tailed)"},
                                                            {"Sample Mean", "0.7500", "2.3300", "0.07919"},
                                                            {"Std Deviation", "1.7890", "2.0022"},
                                                            {"Sample Size (n)", "10", "10"},
                                                            {}}));
  EXPECT_EQ(ExploreListbox.CellBorderBottom(0, 3), ui::Border::ThinSolid);
  EXPECT_EQ(OpBox1.Text(), "1");  // a typed pair keeps its values
  EXPECT_EQ(OpBox2.Text(), "2");
  EXPECT_EQ(Stats1::DecimalAdjust, 0);
  EXPECT_EQ(Tools1::ExpCount, 1);
  EXPECT_EQ(Explore::ExploreT.Text(1, 1), "0.7500");

  // A typed value names its group by value: 2.0 is the group 2.
  OpBox2.SetText("2.0");
  Run(4, {1}, {2});
  EXPECT_EQ(Titles().size(), 2u);
  EXPECT_EQ(Line("Sample Two: "), "Sample Two: 2.0              2");
}

// {2,4,6,8} against {1,3}: R: var.test(c(2,4,6,8), c(1,3))$statistic F 3.3333 (3, 1);
// pf(10/3, 3, 1, lower.tail=FALSE) = 0.3780.
// R: t.test(c(2,4,6,8), c(1,3), var.equal = TRUE) t 1.4771, df 4, p 0.2137.
// {1,3} against {4,8}: R: t.test(c(1,3), c(4,8), var.equal = TRUE) t -1.7889, p 0.2155;
// Welch df 2.41, below 5: "Err".
TEST_F(MeanProcTest, TTestVarianceTestAndErr) {
  LoadData({{"y", {"2", "4", "6", "8", "1", "3", "4", "8"}}, {"g", {"1", "1", "1", "1", "2", "2", "3", "3"}}});
  Choose(4);
  OpBox1.SetText("1");
  OpBox2.SetText("2");
  Run(4, {1}, {2});
  EXPECT_EQ(Line("Homogeneity"), "Homogeneity of Variance          3.3333            (3, 1)           0.3780");
  EXPECT_EQ(Line("Equal"), "Equal Variance                   1.4771            4                0.2137");
  EXPECT_EQ(Line("Missing"), "Missing: 0");
  OpBox1.SetText("2");
  OpBox2.SetText("3");
  Run(4, {1}, {2});
  EXPECT_EQ(Line("Unequal"), "Unequal Variance                -1.7889            2.41" + std::string(16, ' ') + "Err");
  EXPECT_EQ(Line("Equal"), "Equal Variance                  -1.7889            2                0.2155");
  // R: pf(8, 1, 1, lower.tail=FALSE) = 0.2163, above 0.05: the grid shows the equal-variance p.
  EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 4)[3], "0.2155");
}

// The variance test's p is its upper tail, and it alone chooses the grid's p: the
// equal-variance p above 0.05, the unequal-variance p at or below it.
TEST_F(MeanProcTest, TTestVarianceTestChoosesTheGridP) {
  const auto lastWord = [](const std::string& line) { return line.substr(line.find_last_of(' ') + 1); };
  struct Case {
    const char* what;
    std::vector<std::string> y, g;
    std::string pF, gridP;
  };
  const Case cases[] = {
      // R: pf(var(1:10)/var(c(2,5,8)), 9, 2, lower.tail=FALSE) = 0.5886;
      // t.test(1:10, c(2,5,8), var.equal=TRUE)$p.value = 0.8062
      {"nearly equal variances",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "2", "5", "8"},
       {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "2", "2", "2"},
       "0.5886",
       "0.8062"},
      // R: pf(9, 4, 4, lower.tail=FALSE) = 0.028 (doubled 0.056);
      // Welch 1947 df 5.3171, 2*pt(-1.341641, 5.317073) = 0.2342
      {"variances that differ at 0.05",
       {"1", "2", "3", "4", "5", "0", "3", "6", "9", "12"},
       {"1", "1", "1", "1", "1", "2", "2", "2", "2", "2"},
       "0.0280",
       "0.2342"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadData({{"y", c.y}, {"g", c.g}});
    Choose(4);
    OpBox1.SetText("1");
    OpBox2.SetText("2");
    Run(4, {1}, {2});
    EXPECT_EQ(lastWord(Line("Homogeneity")), c.pF);
    EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 4)[3], c.gridP);
  }
}

// Every pair: groups in the one order of values (1, 2, 10; 2.0 joins 2), one run per
// pair with two usable cases each; a group of one case is passed over silently.
TEST_F(MeanProcTest, TTestAllPairs) {
  LoadData({{"y", {"1", "2", "5", "7", "3", "9", "4", "11", "6", "8"}},
            {"g", {"10", "10", "2", "2.0", "1", "1", "7", "", "2", "x"}}});
  Stats1::SetMissingRuleText(2, "x|||||");
  Choose(4);
  OpBox1.SetText("1");  // one empty field: every pair
  Run(4, {1}, {2});
  ASSERT_EQ(Titles().size(), 3u);
  std::vector<std::string> pairs;
  for (const auto& row : Grid())
    if (row.size() == 4 && row[3] == "p < (2-tailed)") pairs.push_back(row[1] + "-" + row[2]);
  EXPECT_EQ(pairs, (std::vector<std::string>{"1-2", "1-10", "2-10"}));
  EXPECT_EQ(OpBox1.Text(), "");
  EXPECT_EQ(OpBox2.Text(), "");
  EXPECT_EQ(Tools1::ExpCount, 3);
  // Blank and missing-code grouping values are missing; 7 is used but has one case.
  EXPECT_EQ(Line("Missing"), "Missing: 2");
  EXPECT_EQ(Line("Sample Size"), "Sample Size (n)                  3                       2");  // 2 and 2.0 against 10
}

TEST_F(MeanProcTest, TTestChecksAndMessages) {
  LoadData({{"y", {"1", "2", "3", "5", "5", "6", "7"}}, {"g", {"1", "1", "1", "2", "2", "3", "3"}}});
  Choose(4);
  struct Case {
    std::vector<int> dv, iv;
    std::string box1, box2, message;
  };
  const Case cases[] = {
      {{1}, {1}, "", "", "The categorical variable must be different than the mean variable."},
      {{1}, {2}, "1", "4", "The group value 4 has fewer than two usable cases of y."},
      {{1}, {2}, "1", "1.0", "The two group values 1 and 1.0 name the same group."},
      {{1}, {2}, "1", "2", " There is no variance in one of the groups, so\n this procedure cannot be completed."},
  };
  for (const Case& c : cases) {
    const std::size_t before = Titles().size();
    OpBox1.SetText(c.box1);
    OpBox2.SetText(c.box2);
    Run(4, c.dv, c.iv);
    ASSERT_EQ(Titles().size(), before + 1) << c.message;
    EXPECT_EQ(Titles().back(), "T-Test - Error");
    EXPECT_NE(LastEntry().find(c.message), std::string::npos) << LastEntry();
  }
  Stats1::DCY = 0;
  Stats1::DCX = 2;
  Stats1::ExploreTTest();
  EXPECT_NE(LastEntry().find("You must select an independent and dependent variable."), std::string::npos);

  // Every pair, the last ending on "no variance": one error entry, no second empty one.
  const std::size_t before = Titles().size();
  OpBox1.SetText("");
  OpBox2.SetText("");
  Run(4, {1}, {2});
  // (1, 2): report; (1, 3): report; (2, 3): group 2 has no spread.
  EXPECT_EQ(Titles().size(), before + 3);
  EXPECT_EQ(Titles().back(), "T-Test - Error");
  EXPECT_EQ(Titles()[before + 1], "t Test-y by g");
}

// More than 50 groups: every pair is run only when the user says so.
TEST_F(MeanProcTest, TTestAsksBeforeManyPairs) {
  std::vector<std::string> y, g;
  for (int k = 0; k < 51; ++k)
    for (int r = 0; r < 2; ++r) {
      y.push_back(std::to_string(k + r));
      g.push_back(std::to_string(k));
    }
  LoadData({{"y", y}, {"g", g}});
  Choose(4);
  notices->answers = {ui::Answer::No};
  Run(4, {1}, {2});
  ASSERT_EQ(notices->shown.size(), 1u);
  EXPECT_EQ(notices->shown[0].kind, "ask");
  EXPECT_NE(notices->shown[0].text.find("1,275 t tests"), std::string::npos) << notices->shown[0].text;
  EXPECT_TRUE(Titles().empty());
}

// With a control variable: the report's header, the grid's empty and control rows, the
// log's second name; cases outside the condition count as missing.
TEST_F(MeanProcTest, TTestWithControlVariable) {
  LoadData({{"y", {"1", "2", "4", "5", "7", "9", "9"}},
            {"g", {"1", "1", "2", "2", "1", "2", "2"}},
            {"sex", {"1", "1", "1", "1", "1", "1", "2"}}});
  Stats1::SetValueLabelText(3, 1, "1=Male");
  Stats1::DCZ = 3;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  CtlVal.SetText("1");
  Stats1::ControlValue = "1";
  Choose(4);
  OpBox1.SetText("1");
  OpBox2.SetText("2");
  Run(4, {1}, {2});
  EXPECT_EQ(Stats1::Out1.rfind("Controlling for sex = Male\n\nTwo-Sample Difference of Means\n", 0), 0u);
  EXPECT_EQ(Line("Missing"), "Missing: 1");
  EXPECT_EQ(GridRow(0), std::vector<std::string>{});
  EXPECT_EQ(GridRow(1), (std::vector<std::string>{"sex = Male"}));
  EXPECT_EQ(GridRow(2)[0], "y by g");
  EXPECT_EQ(LastTitle(), "t Test-y by g-Controlling for sex = Male");
}

// R: summary(aov(weight ~ group, PlantGrowth)); anova(lm(abs(weight - ave(weight, group)) ~ group));
// pairwise.t.test(weight, group, p.adjust.method = "bonferroni", pool.sd = FALSE, var.equal = TRUE).
// The within mean square is below 1: every field with decimals gets the extra ones.
TEST_F(MeanProcTest, AnovaReportAndGridRow) {
  LoadData({{"weight", kWeight}, {"group", PlantGroups()}});
  Stats1::SetLabel(2, "Treatment");
  Stats1::SetValueLabelText(2, 1, "1=ctrl");
  Stats1::SetValueLabelText(2, 2, "2=trt1");
  Stats1::SetValueLabelText(2, 3, "3=trt2");
  Choose(5);
  CheckBox1.SetValue(true);
  CheckBox2.SetValue(true);
  Run(5, {1}, {2});
  const std::string want =
      "Analysis of Variance (ANOVA) --- weight (Means)  by  group (Groups)\n\n"
      "Independent Variable Label: Treatment\n"
      "Dependent Variable Label: \n\n\n\n"
      "Group Summary Statistics\n\n"
      "Group                        N           Mean         Std. Dev.\n" +
      std::string(63, '-') + "\n" +
      "ctrl                        10         5.03200          0.58309\n"
      "trt1                        10         4.66100          0.79368\n"
      "trt2                        10         5.52600          0.44257\n\n\n"
      "Analysis of Variance\n\n"
      "                       Sum of Squares      df       Mean Squares         F       p <\n" +
      std::string(85, '-') + "\n" +
      "Between Groups               3.766340       2           1.883170    4.8461   0.01591\n"
      " Within Groups              10.492090      27            .388596\n"
      "         Total              14.258430      29\n\n\n\n"
      "Measures of Association \n" +
      std::string(29, '-') + "\n" +
      "Eta                   0.5140\n"
      "Eta Squared           0.2641\n\n\n"
      "Test of Variance Homogeneity\n" +
      std::string(29, '-') + "\n" +
      "Levene F Statistic    1.2370\n"
      "Significance   p <   0.30619\n\n\n"
      "Bonferroni Post Hoc Comparison of Means (Assume homogeneity of variance)\n\n"
      "             Group 1             Group 2        G1-G2           SE       p <\n" +
      std::string(76, '-') + "\n" +
      "                ctrl                trt1       0.3710       0.3114   0.74707\n"
      "                ctrl                trt2      -0.4940       0.2315   0.14055\n"
      "                trt1                ctrl      -0.3710       0.3114   0.74707\n"
      "                trt1                trt2      -0.8650       0.2874   0.02256\n"
      "                trt2                ctrl       0.4940       0.2315   0.14055\n"
      "                trt2                trt1       0.8650       0.2874   0.02256\n\n";
  EXPECT_EQ(Stats1::Out1, want);
  EXPECT_EQ(LastTitle(), "ANOVA-weight by group");
  EXPECT_EQ(GridRow(1),
            (std::vector<std::string>{"weight by group", "    4.8461", "   0.01591", "     0.5140", "     0.2641"}));
  EXPECT_EQ(Stats1::DecimalAdjust, 1);
  EXPECT_EQ(Tools1::ExpCount, 1);
  // The group table: labels, counts, means and sums of squares, rows 1 to arow.
  EXPECT_EQ(Stats1::arow, 3);
  EXPECT_EQ(std::get<std::string>(Stats1::ANOVAarray(1, 2)), "trt1");
  EXPECT_EQ(std::get<double>(Stats1::ANOVAarray(2, 2)), 10);
  EXPECT_NEAR(std::get<double>(Stats1::ANOVAarray(3, 3)), 5.526, 1e-12);
  EXPECT_NEAR(std::get<double>(Stats1::ANOVAarray(4, 1)), 9 * 0.583091378392 * 0.583091378392, 1e-9);
  EXPECT_NEAR(Stats1::LeveneW, 1.23696, 1e-5);

  // Without the options: from the label line straight to the table.
  CheckBox1.SetValue(false);
  CheckBox2.SetValue(false);
  Run(5, {1}, {2});
  EXPECT_NE(Stats1::Out1.find("Dependent Variable Label: \n\n\nAnalysis of Variance\n"), std::string::npos);
  EXPECT_EQ(Stats1::Out1.substr(Stats1::Out1.size() - 30), "Significance   p <   0.30619\n\n");
}

TEST_F(MeanProcTest, AnovaChecksAndUndefinedValues) {
  LoadData({{"y", {"1", "3", "5", "7", "4", "4", "9"}}, {"g", {"1", "1", "2", "2", "3", "3", "4"}},
            {"one", {"1", "1", "1", "1", "1", "1", "1"}}});
  Choose(5);
  struct Case {
    std::vector<int> dv, iv;
    std::string message;
  };
  const Case cases[] = {
      {{1}, {1}, "The categorical variable must be different than the mean variable.\n\n"},
      {{1}, {3}, "There is only one group of one: the analysis of variance needs at least two.\n\n"},
      // Groups 1, 2 and 3 have two cases, 4 has one.
      {{1}, {2}, "Procedure Help - There are not enough observations \nin each category to run the procedure.\n\n"},
  };
  for (const Case& c : cases) {
    Run(5, c.dv, c.iv);
    EXPECT_EQ(LastTitle(), "ANOVA - Error");
    EXPECT_NE(LastEntry().find(c.message), std::string::npos) << LastEntry();
  }
  EXPECT_EQ(Stats1::arow, 4);  // the rows are written even so
  Stats1::DCY = 1;
  Stats1::DCX = 0;
  Stats1::ProcANOVA();
  EXPECT_NE(LastEntry().find("You must select a dependent and independent variable.\n\n"), std::string::npos);

  // No spread within the groups is refused, also for groups of equal decimals at levels
  // whose difference is no double (0.7 - 0.1), where sums about one reference left 1e-31.
  const std::vector<std::vector<std::string>> noSpread[] = {
      {{"4", "4", "6", "6"}, {"1", "1", "2", "2"}},
      {{"0.1", "0.1", "0.1", "0.7", "0.7", "0.7", "0.7", "0.7", "0.7", "0.7", "0.7", "0.7", "0.7"},
       {"1", "1", "1", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2"}}};
  for (const auto& data : noSpread) {
    LoadData({{"y", data[0]}, {"g", data[1]}});
    Run(5, {1}, {2});
    EXPECT_NE(LastEntry().find("There is no variance within the groups of g"), std::string::npos) << LastEntry();
  }

  // Two groups of two whole numbers: every absolute deviation the same, W is NA.
  LoadData({{"y", {"1", "3", "5", "7"}}, {"g", {"1", "1", "2", "2"}}});
  Run(5, {1}, {2});
  EXPECT_EQ(Line("Levene F Statistic"), "Levene F Statistic        NA");
  EXPECT_EQ(Line("Significance"), "Significance   p <        NA");
  EXPECT_EQ(LastTitle(), "ANOVA-y by g");

  // Fewer than two usable cases.
  LoadData({{"y", {"1", "x"}}, {"g", {"1", "2"}}});
  Run(5, {1}, {2});
  EXPECT_NE(LastEntry().find("Procedure Help - There are not enough observations\nin each"), std::string::npos);
}

// The group table follows the one order of values: 1, 2, 10; 2 and 2.0 one group; the
// label of a group is the value label of its value.
TEST_F(MeanProcTest, GroupTableOrderAndLabels) {
  LoadData({{"y", {"1", "2", "3", "4", "5", "6", "8"}}, {"g", {"10", "2", "1", "2.0", "10", "1", "2"}}});
  Stats1::SetValueLabelText(2, 1, "2=Two");
  Stats1::DCY = 1;
  Stats1::DCX = 2;
  Stats1::ProcMeans();
  ASSERT_FALSE(Stats1::Error1);
  ASSERT_EQ(Stats1::arow, 3);
  const std::vector<std::string> labels = {std::get<std::string>(Stats1::ANOVAarray(1, 1)),
                                           std::get<std::string>(Stats1::ANOVAarray(1, 2)),
                                           std::get<std::string>(Stats1::ANOVAarray(1, 3))};
  EXPECT_EQ(labels, (std::vector<std::string>{"1", "Two", "10"}));
  EXPECT_EQ(std::get<double>(Stats1::ANOVAarray(2, 2)), 3);
  EXPECT_NEAR(std::get<double>(Stats1::ANOVAarray(3, 2)), 14.0 / 3, 1e-14);

  // Whether the groups are numbers is judged on every non-missing grouping value, also of
  // cases left out: a word makes the variable a text one, where 2 and 2.0 differ.
  LoadData({{"y", {"1", "2", "3", "4", "5", "6", ""}}, {"g", {"1", "1", "2", "2", "2.0", "2.0", "x"}}});
  Stats1::ProcMeans();
  EXPECT_EQ(Stats1::arow, 3);
}

// R: t.test(extra[1:10], extra[11:20], paired = TRUE): mean difference -1.58, SE 0.38896,
// t -4.0621, df 9, p 0.00283, 95% limits -2.4599 and -0.7001; medians 0.35, 1.75, -1.3.
TEST_F(MeanProcTest, PairedReportAndGridRow) {
  std::vector<std::string> a(kExtra.begin(), kExtra.begin() + 10), b(kExtra.begin() + 10, kExtra.end());
  a.push_back("");    // no pair: counted nowhere
  b.push_back("1");
  a.push_back("99");  // a missing-value code: counted
  b.push_back("1");
  LoadData({{"before", a}, {"after", b}});
  Stats1::SetMissingRuleText(1, "99|||||");
  Choose(19);
  CheckBox1.SetValue(true);
  Run(19, {1}, {2});
  const std::string rule(75, '-');
  const std::string want =
      "Two-Sample Paired T-Test\n\n\n"
      "Sample A before         \n"
      "Sample B after          \n\n"
      "                           Sample A            Sample B                 A-B\n"
      "Summary Statistics           before               after           Mean Diff\n" +
      rule + "\n" +
      "Sample Mean                  0.7500              2.3300             -1.5800\n"
      "Median                       0.3500              1.7500             -1.3000\n"
      "Min                         -1.6000             -0.1000             -4.6000\n"
      "Max                          3.7000              5.5000              0.0000\n"
      "Std. Deviation               1.7890              2.0022              1.2300\n"
      "Std. Error                   0.5657              0.6332              0.3890\n"
      "95% Lower Limit             -0.5298              0.8977             -2.4599\n"
      "95% Upper Limit              2.0298              3.7623             -0.7001\n" +
      rule + "\n\n\n" +
      "Mean Diff (A-B)          Std. Error           t        DF        p <\n" + std::string(68, '-') + "\n" +
      "-1.5800                      0.3890     -4.0621         9     0.0028\n\n\n"
      "Missing: 1\n";
  EXPECT_EQ(Stats1::Out1, want);
  EXPECT_EQ(LastTitle(), "Paired t test-before by after");
  EXPECT_EQ(GridRow(1), (std::vector<std::string>{"before (A) - after (B)", "0.7500", "2.3300", "-1.5800", "0.0028",
                                                  "10"}));
  EXPECT_EQ(Tools1::ExpCount, 1);

  // Without the summary section; a mean difference between -1 and 1 has no leading 0.
  CheckBox1.SetValue(false);
  LoadData({{"a", {"1", "2", "3.5"}}, {"b", {"1.5", "2", "3.5"}}});
  Run(19, {1}, {2});
  EXPECT_NE(Stats1::Out1.find("Sample B b              \n\n\nMean Diff (A-B)"), std::string::npos) << Stats1::Out1;
  EXPECT_EQ(Line("-.1667"), "-.1667                       0.1667     -1.0000         2     0.4226");
}

TEST_F(MeanProcTest, PairedTooFewPairsAndConstantDifferences) {
  LoadData({{"a", {"1", "x", ""}}, {"b", {"2", "3", "4"}}});
  Choose(19);
  Run(19, {1}, {2});
  EXPECT_EQ(LastTitle(), "PairedT-Test - Error");
  EXPECT_NE(LastEntry().find("Procedure Help - There are not enough observations\nin each category to run the "
                             "procedure.\n\n"),
            std::string::npos);
  EXPECT_EQ(Tools1::ExpCount, 0);
  // Every difference the same: t and p are NA.
  LoadData({{"a", {"3", "4", "5"}}, {"b", {"1", "2", "3"}}});
  Run(19, {1}, {2});
  EXPECT_EQ(Line("2.0000"), "2.0000                       0.0000          NA         2         NA");
  EXPECT_EQ(GridRow(ExploreListbox.LastIndex())[4], "NA");
}

// With a control variable the analysis of variance starts with the trimmed control
// header, puts the control row before its result row, and names it in the log; a p that
// reads as zero shows the floor text of the decimal separator in force.
TEST_F(MeanProcTest, AnovaWithControlAndDecimalComma) {
  Stats1::SetDecimalSep(",");
  LoadData({{"y", {"1", "2", "3", "4", "5", "100", "101", "102", "103", "104", "7"}},
            {"g", {"1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2"}},
            {"sex", {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "2"}}});
  Stats1::SetValueLabelText(3, 1, "1=Male");
  Stats1::DCZ = 3;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  CtlVal.SetText("1");
  Stats1::ControlValue = "1";
  Choose(5);
  CheckBox2.SetValue(true);
  Run(5, {1}, {2});
  EXPECT_EQ(Stats1::Out1.rfind("Controlling for sex = Male\n\nAnalysis of Variance (ANOVA) --- y (Means)", 0), 0u);
  // R: summary(aov(y ~ g)) for 1:5 and 100:104: F 9801, p 1.21e-13
  EXPECT_EQ(Line("Between Groups"),
            "Between Groups              24502,500       1          24502,500  9801,000    0,0001");
  EXPECT_EQ(Line("                   1                   2"),
            "                   1                   2      -99,000        1,000    0,0001");
  EXPECT_EQ(LastTitle(), "ANOVA-y by g-Controlling for sex = Male");
  const int last = ExploreListbox.LastIndex();
  EXPECT_EQ(GridRow(last - 1), (std::vector<std::string>{"Control:  sex = Male"}));
  EXPECT_EQ(GridRow(last)[2], "    0,0001");
}

// The paired t test under a control condition: empty row, control row, result row.
TEST_F(MeanProcTest, PairedWithControlVariable) {
  LoadData({{"a", {"1", "2", "4", "9"}}, {"b", {"0", "2", "1", "1"}}, {"sex", {"1", "1", "1", "2"}}});
  Stats1::DCZ = 3;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  CtlVal.SetText("1");
  Stats1::ControlValue = "1";
  Choose(19);
  Run(19, {1}, {2});
  EXPECT_EQ(Stats1::Out1.rfind("Controlling for sex = 1\n\nTwo-Sample Paired T-Test\n", 0), 0u);
  EXPECT_EQ(Line("Missing"), "Missing: 1");
  const int last = ExploreListbox.LastIndex();
  EXPECT_EQ(GridRow(last - 2), std::vector<std::string>{});
  EXPECT_EQ(GridRow(last - 1), (std::vector<std::string>{"sex = 1"}));
  EXPECT_EQ(GridRow(last)[0], "a (A) - b (B)");
  EXPECT_EQ(LastTitle(), "Paired t test-a by b-Controlling for sex = 1");
}

// Control operator "All" with both group fields empty: every pair is run within each
// control value; a pair whose groups are empty within one value reports nothing.
TEST_F(MeanProcTest, TTestAllPairsPerControlValue) {
  LoadData({{"y", {"1", "2", "4", "6", "3", "5", "8", "9"}},
            {"g", {"1", "1", "2", "2", "1", "1", "3", "3"}},
            {"site", {"a", "a", "a", "a", "b", "b", "b", "b"}}});
  Stats1::DCZ = 3;
  Stats1::DCZOp = Cases::ControlOp::All;
  Choose(4);
  Run(4, {1}, {2});
  // Site a: groups 1 and 2; site b: groups 1 and 3.
  std::vector<std::string> pairs;
  for (const auto& row : Grid())
    if (row.size() == 4 && row[3] == "p < (2-tailed)") pairs.push_back(row[1] + "-" + row[2]);
  EXPECT_EQ(pairs, (std::vector<std::string>{"1-2", "1-3"}));
  EXPECT_EQ(Titles().size(), 2u);
  EXPECT_EQ(Stats1::DCZOp, Cases::ControlOp::All);
}

}  // namespace
