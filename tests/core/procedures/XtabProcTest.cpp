#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "charts/builder/ChartsModule.h"
#include "charts/builder/XtabChartData.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "mainwindow/controller/WindowLinks.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/ExploreOptions.h"
#include "procedures/Dispatch.h"
#include "procedures/XtabProc.h"

namespace {

using MainWindow::ExploreListbox;

class XtabProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Stats1::ResetOutputProperties();
    Tools1::ResetProperties();
    ResetAllModules();
    MainWindow::ResetProperties();
    MainWindow::Routines = {};
    Stats1::RemoveProcedureRoutines();
    ChartsModule::ResetGroupedBarData();
    ChartsModule::GroupedBars = {};
    OutputLog::ResetLinks();
    MainWindow::InstallWindowLinks();
    Stats1::SetDecimalSep(".");
    InstallCrosstabProcedure();
  }
  void TearDown() override {
    MainWindow::Routines = {};
    Stats1::RemoveProcedureRoutines();
    ChartsModule::GroupedBars = {};
    OutputLog::ResetLinks();
    Stats1::SetDecimalSep(".");
  }

  // Variables by name with one text per case.
  static void Load(const std::vector<std::pair<std::string, std::vector<std::string>>>& vars) {
    Stats1::NewDataSet();
    for (std::size_t c = 0; c < vars.size(); ++c) {
      Stats1::SetName(c + 1.0, vars[c].first);
      for (std::size_t r = 0; r < vars[c].second.size(); ++r) Stats1::SetCell(16.0 + r, c + 1.0, vars[c].second[r]);
    }
  }
  // count[i][j] cases with row value rows[i] and column value cols[j]: "smoker" by "sex".
  static void LoadTable(const std::vector<std::string>& rows, const std::vector<std::string>& cols,
                        const std::vector<std::vector<int>>& count) {
    std::vector<std::string> r, c;
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = 0; j < cols.size(); ++j)
        for (int k = 0; k < count[i][j]; ++k) {
          r.push_back(rows[i]);
          c.push_back(cols[j]);
        }
    Load({{"smoker", r}, {"sex", c}});
  }
  // The table of the examples: No/Yes by 1=Male/2=Female, counts 12, 8 / 14, 16.
  static void LoadExample() {
    LoadTable({"No", "Yes"}, {"1", "2"}, {{12, 8}, {14, 16}});
    Stats1::SetValueLabelText(2, 1, "1=Male");
    Stats1::SetValueLabelText(2, 2, "2=Female");
  }
  static void Options(bool chiSquare, bool association, bool exploreAll = false) {
    MainWindow::CheckBox1.SetValue(chiSquare);
    MainWindow::CheckBox2.SetValue(association);
    Chart11::ExploreAll = exploreAll;
  }
  static void Run(double y = 1, double x = 2) {
    Stats1::DCY = y;
    Stats1::DCX = x;
    Stats1::StatProc = 3;
    Stats1::ProcXtab();
  }
  static std::string LastEntry() {
    const auto n = static_cast<std::size_t>(Stats1::LogListCount);
    return n == 0 ? std::string() : Stats1::LogArray[n - 1];
  }
  static std::string LastTitle() { return MainWindow::LogList.Cell(MainWindow::LogList.ListCount() - 1, 0); }
  static std::vector<std::string> GridRow(int row, int cols) {
    std::vector<std::string> out;
    for (int j = 0; j < cols; ++j) out.push_back(ExploreListbox.Cell(row, j));
    return out;
  }
  // The report's line that starts with this label, or "" when none.
  static std::string Line(const std::string& label) {
    for (const std::string& l : Text::Split(Stats1::Out1.str(), "\n"))
      if (l.rfind(label, 0) == 0) return l;
    return {};
  }
  static void ExpectLines(const std::vector<std::pair<std::string, std::string>>& lines) {
    for (const auto& [label, line] : lines) EXPECT_EQ(Line(label), line) << label;
  }
  // The table text: from the first legend line up to the blank lines before the tests.
  static std::string TableOf(const std::string& report) {
    const std::size_t start = report.find("Row Variable Label: ");
    const std::size_t from = report.find("\n\n", start) + 2;
    return report.substr(from, report.size() - from);
  }
};

// Expected figures, from R on this table x <- matrix(c(12, 14, 8, 16), 2):
//   Pearson 0.855, p 0.3552          chisq.test(x, correct = FALSE)
//   Likelihood ratio 0.859, p 0.3541 2 * sum(x * log(x / chisq.test(x)$expected)); pchisq(G2, 1, lower = FALSE)
//   Yates 0.404, p 0.5250            chisq.test(x)
//   Fisher 0.3991                    fisher.test(x)$p.value
//   McNemar 1.636, p 0.2008          mcnemar.test(x, correct = FALSE)
//   corrected 1.136, p 0.2864        mcnemar.test(x)
//   binomial 0.2863                  binom.test(8, 22)$p.value
//   odds ratio 1.714 (0.545, 5.396)  or <- 12*16/(8*14); se <- sqrt(1/12 + 1/8 + 1/14 + 1/16) = 0.585;
//                                    exp(log(or) + c(-1, 1) * 1.96 * se)
//   relative risk 1.385 (0.686, 2.793) rr <- (12/26)/(8/24); se <- sqrt(1/12 - 1/26 + 1/8 - 1/24) = 0.358
//   Cramer's V 0.131, C 0.130        X2 <- chisq.test(x, correct = FALSE)$statistic; sqrt(X2/50); sqrt(X2/(50 + X2))
//   kappa 0.127, SE 0.140, p 0.3654  po <- 28/50; pe <- sum(rowSums(x) * colSums(x))/50^2; (po - pe)/(1 - pe);
//                                    se <- sqrt(pe/(50 * (1 - pe))); 2 * pnorm(-kappa/se)
// (each computed here with 30-digit arithmetic, as R computes it).
TEST_F(XtabProcTest, TheWholeReportOfATwoByTwoTable) {
  LoadExample();
  Options(true, true);
  Run();
  const std::string expected = R"(Crosstabulation: smoker (Rows)  by  sex (Columns)

Column Variable Label: 
Row Variable Label: 

       Count |
       Row % |
       Col % |
     Total % |     Male|   Female|    Total 
--------------------------------------------
No           |       12|        8|       20
             |    60.00|    40.00|    40.00
             |    46.15|    33.33|
             |    24.00|    16.00|
--------------------------------------------
Yes          |       14|       16|       30
             |    46.67|    53.33|    60.00
             |    53.85|    66.67|
             |    28.00|    32.00|
--------------------------------------------
             |       26|       24|       50
       Total |    52.00|    48.00|   100.00



Chi-square                         Value         DF          p < 
-----------------------------------------------------------------
Pearson                            0.855          1        0.3552
Likelihood Ratio                   0.859          1        0.3541
Yate's Correction                  0.404          1        0.5250
Fisher's Exact (2-tailed)                                  0.3991


McNemar's Test                     Value         DF           p <
-----------------------------------------------------------------
Binomial Distribution                                      0.2863
Chi-Square                         1.636          1        0.2008
Continuity Correction              1.136          1        0.2864

Risk Measures        Value          SE       95%LL       95%UL
--------------------------------------------------------------
Odds Ratio           1.714       0.585       0.545       5.396
Relative Risk        1.385       0.358       0.686       2.793


Measures of Association
--------------------------------------
Cramer's V                       0.131
Pearson C                        0.130
Lambda Symmetric                 0.045
Lambda Dependent=Column          0.083
Lambda Dependent=Row             0.000


Agreement Statistics
--------------------------------------
Proportion Agree                 0.560
Kappa Coefficient                0.127
Kappa Standard Error             0.140
Kappa Significance (p <)         0.3654


Note:  0.00% of the cells have an expected frequency < 5 


)";
  EXPECT_EQ(Stats1::Out1, expected);
  EXPECT_EQ(LastEntry(), expected);
  EXPECT_EQ(LastTitle(), "Xtab-smoker by  sex");
  EXPECT_FALSE(Stats1::Error1);
  // The Explore grid block: title, header with its rule, column percentages, the tests.
  ASSERT_EQ(ExploreListbox.ListCount(), 9);
  EXPECT_EQ(GridRow(0, 1), std::vector<std::string>({"smoker by sex"}));
  EXPECT_EQ(GridRow(1, 4), std::vector<std::string>({"", "Male", "Female", "Total"}));
  for (int j = 0; j <= 3; ++j) EXPECT_EQ(ExploreListbox.CellBorderBottom(1, j), ui::Border::ThinSolid);
  EXPECT_EQ(GridRow(2, 4), std::vector<std::string>({"     No", "46%", "33%", "40%"}));
  EXPECT_EQ(GridRow(3, 4), std::vector<std::string>({"     Yes", "54%", "67%", "60%"}));
  EXPECT_EQ(GridRow(5, 4), std::vector<std::string>({"Chi-Square    p <  0.3552", "", "Cramer's V", "0.131"}));
  EXPECT_TRUE(ExploreListbox.Visible());
}

// Numeric categories of a hundred thousand and more are labelled in plain digits.
TEST_F(XtabProcTest, LargeNumericCategoriesKeepTheirDigits) {
  LoadTable({"100000", "2000000"}, {"1", "2"}, {{3, 1}, {1, 3}});
  Options(false, false);
  Run();
  for (const char* label : {"\n100000 ", "\n2000000 "})
    EXPECT_NE(Stats1::Out1.str().find(label), std::string::npos) << Stats1::Out1.str();
  EXPECT_EQ(Stats1::Out1.str().find("e+0"), std::string::npos) << Stats1::Out1.str();
}

TEST_F(XtabProcTest, CellOptionsChooseTheLinesOfTheTable) {
  struct Case {
    bool n, r, c, t;  // true = line left out
    std::string table;
  };
  const std::string rule(44, '-');
  const std::vector<Case> cases = {
      // Only the counts: the totals row has no "Total" label (it belongs to the row-percent line).
      {false, true, true, true,
       "       Count |     Male|   Female|    Total \n" + rule + "\n" +
           "No           |       12|        8|       20\n" + rule + "\n" +
           "Yes          |       14|       16|       30\n" + rule + "\n" +
           "             |       26|       24|       50\n"},
      // Without the counts every line of a category starts with its label.
      {true, false, true, false,
       "       Row % |\n     Total % |     Male|   Female|    Total \n" + rule + "\n" +
           "No           |    60.00|    40.00|    40.00\nNo           |    24.00|    16.00|\n" + rule + "\n" +
           "Yes          |    46.67|    53.33|    60.00\nYes          |    28.00|    32.00|\n" + rule + "\n" +
           "       Total |    52.00|    48.00|   100.00\n"},
      // Without row percents the rows' shares of N move to the column-percent line.
      {false, true, false, true,
       "       Count |\n       Col % |     Male|   Female|    Total \n" + rule + "\n" +
           "No           |       12|        8|       20\n             |    46.15|    33.33|    40.00\n" + rule +
           "\n" + "Yes          |       14|       16|       30\n             |    53.85|    66.67|    60.00\n" +
           rule + "\n" + "             |       26|       24|       50\n\n"},
      // Nothing but the rules.
      {true, true, true, true, "     Male|   Female|    Total \n" + rule + "\n" + rule + "\n" + rule + "\n"},
  };
  for (const Case& k : cases) {
    SetUp();
    LoadExample();
    Tools1::OpN = k.n;
    Tools1::OpR = k.r;
    Tools1::OpC = k.c;
    Tools1::OpT = k.t;
    Run();
    // The table, two line ends, the two of the closed risk block and the closing one.
    EXPECT_EQ(TableOf(Stats1::Out1), k.table + "\n\n\n\n\n") << k.n << k.r << k.c << k.t;
  }
}

TEST_F(XtabProcTest, OptionsOpenTheBlocksOfTheReport) {
  struct Case {
    bool chi, assoc, all;
    bool chiBlock, risk, association, agreement, note;
  };
  const std::vector<Case> cases = {
      {false, false, false, false, false, false, false, false},
      {true, false, false, true, true, false, false, true},
      {false, true, false, false, false, true, true, false},
      // The options panel hidden: tests, association and note, but no risk and no kappa.
      {false, false, true, true, false, true, false, true},
  };
  for (const Case& k : cases) {
    SetUp();
    LoadExample();
    Options(k.chi, k.assoc, k.all);
    Run();
    const std::string& out = Stats1::Out1;
    auto has = [&](const char* s) { return out.find(s) != std::string::npos; };
    EXPECT_EQ(has("Pearson      "), k.chiBlock) << k.chi << k.assoc << k.all;
    EXPECT_EQ(has("Risk Measures"), k.risk) << k.chi << k.assoc << k.all;
    EXPECT_EQ(has("Measures of Association"), k.association) << k.chi << k.assoc << k.all;
    EXPECT_EQ(has("Agreement Statistics"), k.agreement) << k.chi << k.assoc << k.all;
    EXPECT_EQ(has("Note: "), k.note) << k.chi << k.assoc << k.all;
    // The grid's summary row: the Pearson row when the tests ran, else the blank row.
    const int summary = ExploreListbox.ListCount() - 4;
    EXPECT_EQ(ExploreListbox.Cell(summary, 0).rfind("Chi-Square    p <  ", 0) == 0, k.chiBlock);
    EXPECT_EQ(ExploreListbox.Cell(summary, 2), k.association ? "Cramer's V" : "");
    // Neither block: the table (ending in its empty column-percent line) is followed by
    // four line ends and the closing one.
    if (!k.chiBlock && !k.association) {
      EXPECT_EQ(out.substr(out.size() - 13), "100.00\n\n\n\n\n\n\n");
    }
  }
}

TEST_F(XtabProcTest, InputChecksFileAnErrorAndNoReport) {
  struct Case {
    std::vector<std::string> rows, cols;
    double y, x;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"a", "b"}, {"1", "2"}, 0, 0, "You must select a row and column variable."},
      {{"a", "b"}, {"1", "2"}, 1, 1, "The column variable must be different than the row variable."},
      {{"a", ""}, {"1", "2"}, 1, 2,
       "Procedure Help - There must be at least\ntwo observations to run the procedure.\n\n"},
      {{"a", "a", "a"}, {"1", "2", "1"}, 1, 2, "Crosstabulations require a minimum of a 2x2 table.\n\n"},
      {{"a", "b", "c"}, {"1", "1", "1"}, 1, 2, "Crosstabulations require a minimum of a 2x2 table.\n\n"},
  };
  for (const Case& k : cases) {
    SetUp();
    Load({{"r", k.rows}, {"c", k.cols}});
    Stats1::Out1 = "before";
    Run(k.y, k.x);
    EXPECT_TRUE(Stats1::Error1);
    EXPECT_EQ(LastTitle(), "Crosstabulation - Error");
    EXPECT_NE(LastEntry().find(k.message), std::string::npos) << k.message;
    EXPECT_EQ(Stats1::Out1, "before");
    EXPECT_EQ(ExploreListbox.Cell(0, 0).rfind("Error", 0), 0u);
    for (int i = 0; i < ExploreListbox.ListCount(); ++i) EXPECT_NE(ExploreListbox.Cell(i, 0), "r by c");
  }
}

// Numbers sort as numbers and texts as texts, with a decimal point or a decimal comma.
TEST_F(XtabProcTest, CategoriesSortTheSameWayInBothDecimalConventions) {
  for (const char* sep : {".", ","}) {
    SetUp();
    Stats1::SetDecimalSep(sep);
    const bool comma = std::string(sep) == ",";
    // Rows: numbers, with 2.0 and 02 one category; columns: words in mixed letter case.
    Load({{"code", {"10", "2", "-5", "-1", comma ? "2,5" : "2.5", comma ? "2,0" : "2.0", "02", "10", "-1", "3"}},
          {"word", {"b", "a", "B", "A", "a", "b", "A", "b", "a", "B"}}});
    Run();
    std::vector<std::string> rows;
    for (int i = 2; i < ExploreListbox.ListCount() - 4; ++i) rows.push_back(Text::Trim(ExploreListbox.Cell(i, 0)));
    EXPECT_EQ(rows, std::vector<std::string>({"-5", "-1", "2", "2.5", "3", "10"})) << sep;
    EXPECT_EQ(GridRow(1, 4), std::vector<std::string>({"", "a", "b", "Total"})) << sep;
    EXPECT_NE(Stats1::Out1.find("2            |        2|        1|        3"), std::string::npos) << sep;
    EXPECT_NE(Stats1::Out1.find(comma ? "|   100,00\n" : "|   100.00\n"), std::string::npos) << sep;
  }
  // A variable of numbers and words: the numbers first, in numeric order, then the words.
  SetUp();
  Load({{"mixed", {"10", "x", "9", "Y", "10", "9"}}, {"g", {"1", "2", "1", "2", "2", "1"}}});
  Run();
  std::vector<std::string> rows;
  for (int i = 2; i < ExploreListbox.ListCount() - 4; ++i) rows.push_back(Text::Trim(ExploreListbox.Cell(i, 0)));
  EXPECT_EQ(rows, std::vector<std::string>({"9", "10", "x", "Y"}));
}

TEST_F(XtabProcTest, ValuesThatCannotBeComputedPrintNA) {
  // b = c = 0: no discordant pairs, no odds ratio, no relative risk.
  LoadTable({"1", "2"}, {"1", "2"}, {{40, 0}, {0, 40}});
  Options(true, true);
  Run();
  // p-values that round to 0 show as 0.0001 under "p <".
  // R: chisq.test(x, correct = FALSE)$p.value 3.7e-19; fisher.test(x)$p.value 9.3e-24
  ExpectLines({
      {"Pearson ", "Pearson                           80.000          1        0.0001"},
      {"Fisher's Exact", "Fisher's Exact (2-tailed)                                  0.0001"},
      {"Odds Ratio", "Odds Ratio              NA          NA          NA          NA"},
      {"Chi-Square   ", "Chi-Square                            NA          1            NA"},
      {"Continuity Correction", "Continuity Correction                 NA          1            NA"},
      {"Binomial Distribution", "Binomial Distribution                                      1.0000"},
  });
  // Perfect agreement: no standard error of kappa.
  ExpectLines({
      {"Kappa Standard Error", "Kappa Standard Error          NA"},
      {"Kappa Significance", "Kappa Significance (p <)       NA"},
  });
  // One empty cell: the odds ratio is 0 or not computable, its interval is not computable.
  SetUp();
  LoadTable({"1", "2"}, {"1", "2"}, {{0, 6}, {4, 7}});
  Options(true, true);
  Run();
  ExpectLines({
      {"Odds Ratio", "Odds Ratio           0.000          NA          NA          NA"},
      {"Relative Risk", "Relative Risk        0.000          NA          NA          NA"},
  });
  for (const char* bad : {"inf", "nan", "INF", "NAN"}) EXPECT_EQ(Stats1::Out1.find(bad), std::string::npos) << bad;
}

// The lambda that predicts the column variable is printed as "Dependent=Column".
TEST_F(XtabProcTest, LambdasAreLabelledByTheVariableTheyPredict) {
  // Kc = 45, Kr = 35, Mr = 30, Mc = 25, N = 60: rows dependent (45 - 30) / 30, columns (35 - 25) / 35.
  LoadTable({"1", "2"}, {"1", "2", "3"}, {{20, 5, 5}, {5, 10, 15}});
  Options(false, true);
  Run();
  ExpectLines({
      {"Lambda Symmetric", "Lambda Symmetric                 0.385"},
      {"Lambda Dependent=Row", "Lambda Dependent=Row             0.500"},
      {"Lambda Dependent=Column", "Lambda Dependent=Column          0.286"},
  });
  // Not square: the agreement block says why it is empty.
  EXPECT_NE(Stats1::Out1.find("Agreement Statistics\n" + std::string(38, '-') +
                              "\n\nAgreement statistics (Kappa) require an equal number of rows and columns.\n\n"),
            std::string::npos);
}

// x <- matrix(c(10, 4, 1, 3, 12, 6, 2, 5, 9), 3):
//   chisq.test(x): X-squared 19.195, df 4, p 0.00072; G2 18.550, p 0.00096 (pchisq(G2, 4, lower = FALSE));
//   sum(chisq.test(x)$expected < 5) / 9 = 44.44%; Cramer's V sqrt(X2 / (2 * 52)) 0.430; C 0.519;
//   kappa 0.387, SE 0.100, 2 * pnorm(-kappa / se) = 0.00010 (shown as 0.0001).
TEST_F(XtabProcTest, ALargerTableAgainstR) {
  LoadTable({"1", "2", "3"}, {"1", "2", "3"}, {{10, 3, 2}, {4, 12, 5}, {1, 6, 9}});
  Options(true, true);
  Run();
  ExpectLines({
      {"Pearson ", "Pearson                           19.195          4        0.0007"},
      {"Likelihood Ratio", "Likelihood Ratio                  18.550          4        0.0010"},
      {"Yate's", ""},
      {"Risk Measures", ""},
      {"Cramer's V", "Cramer's V                       0.430"},
      {"Pearson C", "Pearson C                        0.519"},
      {"Kappa Coefficient", "Kappa Coefficient                0.387"},
      {"Kappa Standard Error", "Kappa Standard Error             0.100"},
      {"Kappa Significance", "Kappa Significance (p <)         0.0001"},
      {"Note: ", "Note:  44.44% of the cells have an expected frequency < 5 "},
  });
}

TEST_F(XtabProcTest, TheTwoByTwoTestsFollowTheirLimits) {
  // b + c decides the place of the binomial test; N decides Fisher's test.
  struct Case {
    int a, b, c, d;
    std::vector<std::string> mcnemarRows;
    bool fisher;
  };
  const std::vector<Case> cases = {
      {40, 12, 12, 35, {"Binomial", "Chi-Square", "Continuity"}, true},   // b + c = 24, N = 99
      {40, 12, 13, 35, {"Chi-Square", "Continuity", "Binomial"}, false},  // b + c = 25, N = 100
      {10, 50, 50, 5, {"Chi-Square", "Continuity", "Binomial"}, false},   // b + c = 100
      {10, 50, 51, 5, {"Chi-Square", "Continuity"}, false},               // b + c = 101
  };
  for (const Case& k : cases) {
    SetUp();
    LoadTable({"1", "2"}, {"1", "2"}, {{k.a, k.b}, {k.c, k.d}});
    Options(true, false);
    Run();
    std::vector<std::string> rows;
    const auto lines = Text::Split(Stats1::Out1.str(), "\n");
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind("McNemar's Test", 0) == 0)
        for (std::size_t j = i + 2; j < lines.size() && !lines[j].empty(); ++j)
          rows.push_back(lines[j].substr(0, lines[j].find(' ')));
    EXPECT_EQ(rows, k.mcnemarRows) << k.b + k.c;
    EXPECT_EQ(!Line("Fisher's Exact").empty(), k.fisher) << k.b + k.c;
    // Two empty lines before McNemar's test either way.
    EXPECT_NE(Stats1::Out1.find("\n\n\nMcNemar's Test"), std::string::npos);
  }
}

TEST_F(XtabProcTest, CasesLeftOutByMissingValuesControlAndFilter) {
  Load({{"r", {"1", "2", "9", "1", "2", "1", "2", "", "1", "2"}},
        {"c", {"1", "1", "2", "2", "1", "2", "NA", "1", "1", "2"}},
        {"z", {"1", "1", "1", "1", "1", "2", "1", "1", "1", "1"}},
        {"f", {"1", "1", "1", "1", "1", "1", "1", "1", "0", "1"}}});
  Stats1::SetMissingRuleText(1, "9|||||");
  Stats1::SetMissingRuleText(2, "NA|||||");
  Stats1::SetName(3, " grp ");
  Stats1::SetValueLabelText(3, 1, "1=First");
  Stats1::DCZ = 3;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  Stats1::ControlValue = "1";
  Stats1::FilterData = true;
  Stats1::DCF = 4;
  Run();
  // Left: the 9, the NA, the blank, the z = 2 and the filtered case; 5 cases remain.
  EXPECT_NE(Stats1::Out1.find("\n             |        3|        2|        5\n"), std::string::npos);
  EXPECT_EQ(Stats1::Out1.rfind("Controlling for grp = First\n\nCrosstabulation: r (Rows)  by  c (Columns)\n", 0), 0u);
  EXPECT_EQ(ExploreListbox.Cell(0, 0), "Control: grp = First");
  EXPECT_EQ(ExploreListbox.Cell(1, 0), "r by c");
  EXPECT_EQ(LastTitle().rfind("Xtab-r by  c-Controlling for grp = First", 0), 0u);
}

TEST_F(XtabProcTest, TheGridShowsSixtyColumnCategoriesAtMost) {
  for (const int cols : {59, 60, 75}) {
    SetUp();
    std::vector<std::string> r, c;
    for (int j = 1; j <= cols; ++j)
      for (const char* row : {"a", "b"}) {
        r.push_back(row);
        c.push_back(std::to_string(j));
      }
    Load({{"r", r}, {"c", c}});
    Run();
    EXPECT_EQ(ExploreListbox.Cell(1, 60), cols == 59 ? "Total" : "60") << cols;
    EXPECT_EQ(ExploreListbox.Cell(1, 61), "") << cols;
    EXPECT_EQ(ExploreListbox.Cell(2, 60), "50%") << cols;
    // The report keeps every column.
    EXPECT_NE(Stats1::Out1.find(std::to_string(cols) + "|    Total "), std::string::npos) << cols;
  }
}

TEST_F(XtabProcTest, TheDispatcherRunsOneTablePerControlValue) {
  Load({{"r", {"a", "b", "a", "b", "a", "b", "a", "b"}},
        {"c", {"x", "x", "y", "y", "x", "y", "y", "x"}},
        {"z", {"1", "1", "1", "1", "2", "2", "2", "2"}}});
  MainWindow::DVList.AddRow({"r", "1"});
  MainWindow::IVList.AddRow({"c", "2"});
  Stats1::DCZ = 3;
  Stats1::DCZOp = Cases::ControlOp::All;
  Stats1::StatProc = 3;
  Stats1::RunProc();
  EXPECT_EQ(Stats1::LogListCount, 2);
  std::vector<std::string> controls;
  for (int i = 0; i < ExploreListbox.ListCount(); ++i)
    if (ExploreListbox.Cell(i, 0).rfind("Control: ", 0) == 0) controls.push_back(ExploreListbox.Cell(i, 0));
  EXPECT_EQ(controls, std::vector<std::string>({"Control: z = 1", "Control: z = 2"}));
  EXPECT_EQ(Stats1::DCZOp, Cases::ControlOp::All);
}

TEST_F(XtabProcTest, EachRunIsStoredForItsProcedureCode) {
  std::vector<double> stored;
  MainWindow::Routines.ExploreListSave = [&](double code) {
    stored.push_back(code);
    stored.push_back(ExploreListbox.ListCount());
  };
  LoadExample();
  Run();
  Run();
  EXPECT_EQ(stored, std::vector<double>({3, 8, 3, 16}));
  EXPECT_EQ(Stats1::LogListCount, 2);
}

TEST_F(XtabProcTest, AChartBuilderRunLeavesTheCountsForTheChart) {
  LoadExample();
  Stats1::SetLabel(1, "Smokes");
  int stacked = 0;
  ChartsModule::GroupedBars.SBar1 = [&] { ++stacked; };
  ChartsModule::CreateChart = true;
  ChartsModule::ChartProc = 2;
  ChartsModule::DCY1 = 1;
  ChartsModule::DCX1 = 2;
  Stats1::Out1 = "before";
  Run(0, 0);
  EXPECT_EQ(stacked, 1);
  EXPECT_EQ(Stats1::DCY, 1);
  EXPECT_EQ(Stats1::DCX, 2);
  EXPECT_EQ(ChartsModule::CMRows, 2);
  EXPECT_EQ(ChartsModule::CMCols, 2);
  const auto& m = ChartsModule::CMArray;
  EXPECT_EQ(m(0, 1), Stats1::Variant(std::string("Male")));
  EXPECT_EQ(m(2, 0), Stats1::Variant(std::string("Yes")));
  EXPECT_EQ(m(1, 2), Stats1::Variant(8.0));
  EXPECT_EQ(m(1, 3), Stats1::Variant(20.0));
  EXPECT_EQ(m(3, 1), Stats1::Variant(26.0));
  EXPECT_EQ(m(0, 0), Stats1::Variant());
  EXPECT_EQ(ChartsModule::CMTitle1, "Smokes");
  EXPECT_EQ(ChartsModule::CMTitle2, "sex");
  EXPECT_EQ(ChartsModule::CMTitle, "Smokes by sex");
  // No report, no log entry, no grid rows.
  EXPECT_EQ(Stats1::Out1, "before");
  EXPECT_EQ(Stats1::LogListCount, 0);
  EXPECT_EQ(ExploreListbox.ListCount(), 0);
  // The same variable twice is refused, and the chart's data stays.
  ChartsModule::DCX1 = 1;
  Run();
  EXPECT_EQ(stacked, 1);
  EXPECT_EQ(Stats1::DCX, 1);
  EXPECT_NE(LastEntry().find("The column variable must be different than the row variable."), std::string::npos);
  EXPECT_EQ(ChartsModule::CMCols, 2);
}

TEST_F(XtabProcTest, RatioRoutinesFillTheirTables) {
  // R: or <- (10*40)/(20*30); se <- sqrt(1/10 + 1/40 + 1/20 + 1/30); exp(log(or) + c(-1, 1) * 1.96 * se)
  Stats1::OddsRatio(10, 20, 30, 40);
  const std::vector<double> odds = {0.666667, 0.456435, 0.272510, 1.630927, 1};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(Stats1::OddsR[k], odds[k], 1e-6) << k;
  // R: rr <- (10/40)/(20/60); se <- sqrt(1/10 - 1/40 + 1/20 - 1/60); exp(log(rr) + c(-1, 1) * 1.96 * se)
  Stats1::RelativeRisk(10, 20, 30, 40);
  const std::vector<double> risk = {0.75, 0.329140, 0.393452, 1.429655, 1};
  for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(Stats1::RelRisk[k], risk[k], 1e-6) << k;
  // An empty cell under a division: not computable, never infinite.
  Stats1::OddsRatio(5, 0, 3, 4);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_FALSE(std::isinf(Stats1::OddsR[k])) << k;
  EXPECT_TRUE(std::isnan(Stats1::OddsR[0]));
  EXPECT_EQ(Stats1::OddsR[4], 1);
  EXPECT_EQ(Stats1::RelRisk[0], 0.75) << "untouched by the odds ratio";
}

TEST_F(XtabProcTest, FactorialOfWholeAndOtherNumbers) {
  const std::vector<std::pair<double, double>> cases = {{0, 1}, {1, 1}, {2, 2}, {5, 120}, {2.5, 3.75},
                                                        {3.5, 13.125}, {0.5, 0.5}, {-3, -3}};
  for (const auto& [n, f] : cases) EXPECT_DOUBLE_EQ(Stats1::Factorial(n), f) << n;
  EXPECT_TRUE(std::isfinite(Stats1::Factorial(170)));
  EXPECT_TRUE(std::isinf(Stats1::Factorial(171)));
}

TEST_F(XtabProcTest, WorkTableSortMovesColumnsZeroOneAndThree) {
  Stats1::Array2<Stats1::Variant> t(5, 4);
  const std::vector<std::string> keys = {"b", "10", "A", "9", "a"};
  for (int i = 1; i <= 5; ++i) {
    t(i, 0) = "label" + std::to_string(i);
    t(i, 1) = static_cast<double>(i);
    t(i, 2) = static_cast<double>(100 + i);
    t(i, 3) = keys[static_cast<std::size_t>(i - 1)];
  }
  t(4, 3) = 9.0;  // a number sorts before the texts
  Stats1::Quick_Sort2X(t, 1, 5);
  std::vector<Stats1::Variant> col3, col1, col2;
  for (int i = 1; i <= 5; ++i) {
    col3.push_back(t(i, 3));
    col1.push_back(t(i, 1));
    col2.push_back(t(i, 2));
  }
  using V = Stats1::Variant;
  EXPECT_EQ(col3, std::vector<V>({V(9.0), V("10"), V("A"), V("a"), V("b")}));
  EXPECT_EQ(col1, std::vector<V>({V(4.0), V(2.0), V(3.0), V(5.0), V(1.0)}));
  EXPECT_EQ(col2, std::vector<V>({V(101.0), V(102.0), V(103.0), V(104.0), V(105.0)}));
  Stats1::Quick_Sort2X(t, 3, 3);
  Stats1::Quick_Sort2X(t, 5, 1);
  EXPECT_EQ(t(1, 3), V(9.0));
}

}  // namespace
