// The descriptive statistics procedure: report, group summary, z-scores, Explore output.
#include <algorithm>
#include <cmath>

#include "ProcTestSupport.h"
#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"

using namespace MainWindow;


// x = c(2, 4, 4, 4, 5, 5, 7, 9)
// R: mean(x) = 5; var(x) = 4.571429; sd(x) = 2.138090; sd(x) / sqrt(8) = 0.7559289
// R: 100 * sd(x) / mean(x) = 42.76180; qt(0.975, 7) * sd(x) / sqrt(8) = 1.787485
// R: 2 * pt(-mean(x) / (sd(x) / sqrt(8)), 7) = 0.0003003; median(x) = 4.5; sqrt(mean(x^2)) = 5.385165
// R: z <- (x - mean(x)) / sd(x); n <- 8; n / ((n - 1) * (n - 2)) * sum(z^3) = 0.8184875
// R: n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * sum(z^4) - 3 * (n - 1)^2 / ((n - 2) * (n - 3)) = 0.9406
TEST_F(ProcFixture, DescriptivesReportAndExploreOutput) {
  LoadData({{"x", {"2", "4", "4", "4", "5", "5", "7", "9", ""}}});
  CheckBox3.SetValue(true);
  Run(2, {1});
  const std::string rule(79, '-');
  const std::string want =
      "Descriptive Statistics\n\nVariable: x     \n" + rule + "\n" +
      "Count                          8          Pop Var                        4.0000\n"
      "Sum                           40.0000     Sam Var                        4.5714\n"
      "Mean                           5.0000     Pop Std                        2.0000\n"
      "Median                         4.5000     Sam Std                        2.1381\n"
      "Min                            2.0000     Std Error                      0.7559\n"
      "Max                            9.0000     CV%                           42.7618\n"
      "Range                          7.0000     95% CI (+/-)                   1.7875\n"
      "Skewness                        .8185     t-test(mu=0)  |p<|             0.0003\n"
      "Kurtosis                        .9406     Root Mean Sq                   5.3852\n" + rule + "\n\n" +
      "Missing Cases          0\n\n\n\n";
  EXPECT_EQ(Stats1::Out1, want);
  EXPECT_EQ(LastTitle(), "Desc-x");
  EXPECT_EQ(GridRow(0), (std::vector<std::string>{"x", "5.0", "4.5", "2.1", "8", "1.787"}));
  EXPECT_EQ(ExploreOut3.Text(), "\n\n2.0\n9.0\n4.6\n2.1\n0.8\n3.2\n6.8");
  EXPECT_EQ(Chart11::ChartTitleX, "Mean  5.0        Median  4.5");
  // Histogram of width 7/9: 2 | 4 4 4 (above 3.556) | 5 5 | 7 | 9.
  EXPECT_EQ(Num(Chart11::CArray1(0, 0)), 2);
  EXPECT_EQ(Num(Chart11::CArray1(2, 1)), 3);
  EXPECT_EQ(Txt(Chart11::CArray1(1, 0)), " ");
  EXPECT_EQ(Num(Chart11::CArray1(8, 0)), 9);
  EXPECT_EQ(Num(Chart11::CArray1(0, 3)), 8);
  EXPECT_EQ(Txt(Chart11::CArray1(1, 3)), "x");
  EXPECT_EQ(Stats1::DecimalAdjust, 0);
  EXPECT_EQ(Tools1::ExpCount, 1);
}

// Weights of 0, below 0 or missing leave the case out; a fractional sum of weights takes
// the t quantile of its real degrees of freedom.
TEST_F(ProcFixture, DescriptivesWeighted) {
  LoadData({{"x", {"3", "1", "2", "8", "8", "8"}}, {"w", {"1.5", "2", "1", "0", "-1", ""}}});
  Stats1::DCW = 2;
  Run(2, {1});
  const std::string& out = Stats1::Out1;
  EXPECT_EQ(out.substr(0, 38), "Descriptive Statistics - Weighted by w");
  EXPECT_NE(out.find("Count                          5 "), std::string::npos) << out;  // 4.5, no decimals
  // x <- c(3, 1, 2); w <- c(1.5, 2, 1); m <- sum(w * x) / 4.5 = 1.888889
  // R: se <- sqrt(sum(w * (x - m)^2) / 3.5) / sqrt(4.5) = 0.4676482; qt(0.975, 3.5) * se = 1.374927
  EXPECT_NE(out.find("95% CI (+/-)                   1.3749\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Missing Cases          3\n"), std::string::npos);
}

TEST_F(ProcFixture, DescriptivesEdgeCases) {
  // A text cell of a numeric variable is left out, not read as 0.
  LoadData({{"x", {"1", "abc", "3"}}});
  Run(2, {1});
  EXPECT_NE(Stats1::Out1.find("Count                          2 "), std::string::npos) << Stats1::Out1;
  EXPECT_NE(Stats1::Out1.find("Min                            1.0000"), std::string::npos);
  EXPECT_NE(Stats1::Out1.find("Missing Cases          1\n"), std::string::npos);

  // One value: its median is that value; the spread has nothing to show.
  LoadData({{"x", {"7"}}});
  ExploreListbox.DeleteAllRows();
  Run(2, {1});
  EXPECT_NE(Stats1::Out1.find("Median                         7.0000     Sam Std                            NA\n"),
            std::string::npos)
      << Stats1::Out1;
  EXPECT_EQ(GridRow(0), (std::vector<std::string>{"x", "7.0", "7.0", "--", "1", "--"}));

  // The t test against 0 needs a degree of freedom and a t: one value, or values all 0,
  // have none ("NA"); equal values other than 0 give an infinite t and the floor p.
  const struct {
    std::vector<std::string> values;
    const char* p;
  } tCases[] = {{{"7"}, "NA"},
                {{"0", "0", "0"}, "NA"},
                {{"5", "5", "5"}, "0.0001"},
                {{"-2", "-2"}, "0.0001"},
                // A spread whose squares pass the double range, taken in its unit.
                // R: t.test(c(1, -2, 3))$p.value = 0.6913933
                {{"1e300", "-2e300", "3e300"}, "0.6914"}};
  for (const auto& c : tCases) {
    LoadData({{"x", c.values}});
    ExploreListbox.DeleteAllRows();
    Run(2, {1});
    const std::string& out = Stats1::Out1;
    const std::size_t at = out.find("|p<|");
    ASSERT_NE(at, std::string::npos) << out;
    std::string p = out.substr(at + 4, out.find('\n', at) - at - 4);
    p.erase(0, p.find_first_not_of(' '));
    EXPECT_EQ(p.rfind(c.p, 0), 0u) << out;  // 0.0001, or 0.00010 with the extra decimal
  }

  // No usable case: the error entry only.
  LoadData({{"x", {"a", ""}}});
  Run(2, {1});
  EXPECT_EQ(LastTitle(), "Descriptives - Error");
}

// Save Z-scores: one new variable per analysed variable, also in a run by group, and the
// data set counts as changed.
TEST_F(ProcFixture, DescriptivesZScoreColumn) {
  LoadData({{"x", {"2", "4", "", "6"}}, {"g", {"1", "2", "1", "2"}}});
  Tools1::DataChanged = false;
  CheckBox1.SetValue(true);
  ComboBox1.SetText("2");
  Run(2, {1});
  ASSERT_EQ(Stats1::Vars, 3);
  EXPECT_EQ(Stats1::NameOf(3), "Z-x");
  // R: (c(2, 4, 6) - 4) / sd(c(2, 4, 6)) = -1, 0, 1
  EXPECT_EQ(Stats1::Array1.Text(16, 3), "-1.00");
  EXPECT_EQ(Stats1::Array1.Text(17, 3), "0.00");
  EXPECT_EQ(Stats1::Array1.Text(18, 3), "");
  EXPECT_EQ(Stats1::Array1.Text(19, 3), "1.00");
  EXPECT_TRUE(Tools1::DataChanged);
  EXPECT_EQ(VarList.Cell(VarList.LastIndex(), 0), "Z-x");

  Run(13, {1}, {2});
  EXPECT_EQ(Stats1::Vars, 4);
}

// Limited output of means by group: one table of all categories, filed by the closing call.
TEST_F(ProcFixture, GroupSummaryTable) {
  LoadData({{"y", {"3", "4", "5", "7", "1"}}, {"g", {"1", "1", "1", "2", ""}}});
  Stats1::SetValueLabelText(2, 1, "1=Aaaa");
  Stats1::SetValueLabelText(2, 2, "2=Bbbb");
  Tools1::SuppressOut = true;
  ComboBox1.SetText("Auto");
  Run(13, {1}, {2});
  const std::string rule(96, '-');
  // R: sd(c(3, 4, 5)) = 1; mean(c(3, 4, 5, 7)) = 4.75; median = 4.5; sd(c(3, 4, 5, 7)) = 1.707825
  const std::string want = "Mean y by g\n\ng" + S(12) + S(8) + "Count" + S(16) + "Sum" + S(13) + "Mean" + S(11) +
                           "Median" + S(8) + "Std. Dev.\n" + rule + "\n" +
                           "Aaaa" + S(9) + S(12) + "3" + S(12) + "12.0000" + S(11) + "4.0000" + S(11) + "4.0000" +
                           S(11) + "1.0000\n" +
                           "Bbbb" + S(9) + S(12) + "1" + S(13) + "7.0000" + S(11) + "7.0000" + S(11) + "7.0000" +
                           S(15) + "--\n" + rule + "\n" +
                           "All" + S(10) + S(12) + "4" + S(12) + "19.0000" + S(11) + "4.7500" + S(11) + "4.5000" +
                           S(11) + "1.7078";
  EXPECT_EQ(Stats1::Out1, want);
  EXPECT_EQ(LastTitle(), "Exp-y by g");
  EXPECT_EQ(Stats1::LogListCount, 1);
  ASSERT_EQ(ExploreListbox.ListCount(), 4);
  EXPECT_EQ(GridRow(0), (std::vector<std::string>{"y by g = Aaaa", "4.0", "4.0", "1.0", "3", "12"}));
  EXPECT_EQ(GridRow(1)[3], "--");
  EXPECT_EQ(GridRow(2)[0], "y by g = All");
  EXPECT_EQ(ExploreListbox.CellBorderTop(2, 5), ui::Border::ThinSolid);
  EXPECT_TRUE(GridRow(3).empty());

  // Without a grouping variable there is no table to close: the full report is filed.
  Run(13, {1});
  EXPECT_EQ(Stats1::Out1.substr(0, 22), "Descriptive Statistics");
  EXPECT_EQ(LastTitle(), "Exp-y by ");
}

// Each category's report of a by-group run counts as missing every case it leaves out:
// those without a number, without a grouping value or of another category; the closing
// report over all categories those without a number or a grouping value. Whole-number
// codes and texts take different roads through the cases.
TEST_F(ProcFixture, ByGroupReportsCountTheCasesEachCallLeavesOut) {
  const std::vector<std::string> y = {"1", "2", "NA", "4", "5", "6", "7", "x"};
  for (const std::vector<std::string>& g : {std::vector<std::string>{"1", "1", "2", "2", "", "3", "3", "1"},
                                            std::vector<std::string>{"a", "a", "b", "b", "", "c", "c", "a"}}) {
    SCOPED_TRACE(g[0]);
    LoadData({{"y", y}, {"g", g}});
    const double entries = Stats1::LogListCount;
    Run(13, {1}, {2});
    ASSERT_EQ(Stats1::LogListCount, entries + 4);
    std::vector<std::string> missing;
    for (std::size_t k = static_cast<std::size_t>(entries); k < Stats1::LogArray.size() && k < entries + 4; ++k) {
      const std::string entry = Stats1::LogArray[k].str();
      const std::size_t at = entry.find("Missing Cases");
      missing.push_back(at == std::string::npos ? std::string() : entry.substr(at, entry.find('\n', at) - at));
    }
    // 8 cases: the first category keeps 2 (the eighth has no number), the second 1 (the
    // third has none), the third 2, all of them 5 (the fifth has no grouping value).
    EXPECT_EQ(missing, (std::vector<std::string>{"Missing Cases          6", "Missing Cases          7",
                                                 "Missing Cases          6", "Missing Cases          3"}));
  }
}

// R: median(c(5, 1, 3)) = 3; median(c(4, 1, 3, 2)) = 2.5; median(c(2, 9)) = 5.5; median(42) = 42
TEST_F(ProcFixture, ProcMedianSortsAndTakesTheMiddle) {
  struct Case {
    std::vector<double> values;
    double median;
  } cases[] = {{{5, 1, 3}, 3}, {{4, 1, 3, 2}, 2.5}, {{7, 7}, 7}, {{2, 9}, 5.5}, {{42}, 42}, {{-5, -1, -3}, -3}};
  for (Case& c : cases) {
    EXPECT_EQ(Stats1::ProcMedian(c.values), c.median);
    EXPECT_TRUE(std::is_sorted(c.values.begin(), c.values.end()));
  }
  std::vector<double> none;
  EXPECT_TRUE(std::isnan(Stats1::ProcMedian(none)));
}

// For the chart builder: the histogram data and titles, the preview drawn, no report.
TEST_F(ProcFixture, ChartBuilderHistogram) {
  LoadData({{"x", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}}, {"g", {"1", "1", "1", "1", "1", "2", "2", "2", "2", "2"}}});
  Stats1::SetLabel(1, "Score");
  Stats1::SetValueLabelText(2, 1, "1=North");
  Stats1::DCZ = 2;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  CtlOp1.SetText("=");
  CtlVal.SetText("1");
  Stats1::ControlValue = "1";  // as the window writes it before a run
  int previews = 0;
  Routines.Hist1 = [&] { ++previews; };
  ChartsModule::CreateChart = true;
  ChartsModule::DCY1 = 1;
  Tools1::SuppressTotal = true;  // left over from a means-by-group run: no matter here
  Stats1::StatProc = 2;
  Stats1::ProcDescriptive();
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(Stats1::LogListCount, 0);
  EXPECT_EQ(ExploreListbox.ListCount(), 0);
  EXPECT_EQ(ChartsModule::CMTitle, "Score by g = North");
  EXPECT_EQ(ChartsModule::CMTitleX, "x");
  // Values 0..4, width 4/9: 0 | 1 (above 0.444) | 2 ... classes by the same rule as the Explore chart.
  EXPECT_EQ(Num(ChartsModule::CMArray(0, 0)), 0);
  EXPECT_EQ(Num(ChartsModule::CMArray(8, 0)), 4);
  EXPECT_EQ(Num(ChartsModule::CMArray(0, 3)), 5);
  double total = 0;
  for (int k = 0; k < 9; ++k) total += Num(ChartsModule::CMArray(k, 1));
  EXPECT_EQ(total, 5);

  Stats1::StatProc = 1;
  Stats1::ProcFreq();
  EXPECT_EQ(ChartsModule::CXTitle, "x");
  EXPECT_EQ(Stats1::LogListCount, 0);

  ChartsModule::DCY1 = 0;
  Stats1::ProcDescriptive();
  EXPECT_EQ(previews, 2);
  ChartsModule::CreateChart = false;
}

// Whole numbers on a common part of 1e15 (every value exact in binary): the report, its
// log entry, the grid row, the chart title and the saved z-scores show the figures of the
// whole numbers alone, under either decimal separator. Sums about zero made Sam Std
// 25.0094, Skewness -.3630 and z-scores off in their third decimal.
// exact: scripts/exact_moments.py ("a"): pop var 614.96555555555551, sam var
// 625.38870056497171, pop sd 24.798499058522786, sam sd 25.007772802970116, std error
// 3.2284895863880676, cv% 2.5007772802969066e-12, skewness -0.3279188896241037, kurtosis
// -1.2000785130981015, z-scores of cases 0 and 1 -1.6781449110767026, -1.2782692372697044
// R: a <- (7 * (0:59)^2 + 3 * (0:59)) %% 81; qt(0.975, 59) * sd(a) / sqrt(60) = 6.460193
TEST_F(ProcFixture, DescriptivesOfACommonPartOf1e15KeepEveryDigit) {
  std::vector<std::string> a;
  for (int k = 0; k < 60; ++k) a.push_back(std::to_string(1000000000000000LL + (7 * k * k + 3 * k) % 81));
  UnderEitherSeparator([&] {
    LoadData({{"x", a}});
    ExploreListbox.DeleteAllRows();
    CheckBox1.SetValue(true);
    ComboBox1.SetText("4");
    Run(2, {1});
    const std::string& out = Stats1::Out1;
    for (const char* tail :
         {"Pop Var                      614.9656", "Sam Var                      625.3887",
          "Pop Std                       24.7985", "Sam Std                       25.0078",
          "Std Error                      3.2285", "CV%                         2.501e-12"})
      EXPECT_NE(out.find(Sep(tail) + "\n"), std::string::npos) << tail << "\n" << out;
    EXPECT_EQ(Line("Range"), Sep("Range                         76.0000     95% CI (+/-)                   6.4602"));
    EXPECT_EQ(Line("Skewness"), Sep("Skewness                       -.3279     t-test(mu=0)  |p<|             0.0001"));
    EXPECT_EQ(Line("Kurtosis"), Sep("Kurtosis                      -1.2001     "));
    EXPECT_EQ(LastEntry(), out);
    EXPECT_EQ(GridRow(0), (std::vector<std::string>{"x", Sep("1.000000000000042e+15"), Sep("1.0000000000000475e+15"),
                                                    "25", "60", Sep("6.460")}));
    EXPECT_EQ(Chart11::ChartTitleX, Sep("Mean  1.000000000000042e+15        Median  1.0000000000000475e+15"));
    EXPECT_EQ(Stats1::Array1.Text(16, 2), Sep("-1.6781"));
    EXPECT_EQ(Stats1::Array1.Text(17, 2), Sep("-1.2783"));
  });
}

// Ten cases of 0.1, weighted and not: no spread (0, not 1.463e-17), no skewness and no
// kurtosis (NA, not 1.1858541 and -2.5714286), in the report and in the group summary, as
// equal whole numbers give them.
TEST_F(ProcFixture, EqualDecimalsHaveNoSpread) {
  UnderEitherSeparator([&] {
    LoadData({{"x", std::vector<std::string>(10, Sep("0.1"))},
              {"w", {"1", "2", Sep("0.5"), "3", "1", "1", Sep("0.25"), "4", "1", "1"}},
              {"g", {"1", "1", "1", "1", "1", "2", "2", "2", "2", "2"}}});
    for (const double weight : {0.0, 2.0}) {
      Stats1::DCW = weight;
      Run(2, {1});
      EXPECT_EQ(Line("Mean"), Sep("Mean                         .1000000     Pop Std                       0.00000"));
      EXPECT_EQ(Line("Median"), Sep("Median                       .1000000     Sam Std                       0.00000"));
      EXPECT_EQ(Line("Skewness").substr(0, 37), "Skewness                           NA");
      EXPECT_EQ(Line("Kurtosis"), "Kurtosis                           NA     ");
    }
    EXPECT_EQ(Line("Sum"), Sep("Sum                         1.4750000     Sam Var                       0.00000"));
    Stats1::DCW = 0;
    Tools1::SuppressOut = true;
    ComboBox1.SetText("Auto");
    Run(13, {1}, {3});
    EXPECT_EQ(Line("All"),
              Sep("All                     10            1.00000          0.10000          0.10000          0.00000"));
    Tools1::SuppressOut = false;
  });
}
