// The regression procedures from the Explore page: reports, Explore rows, saved columns,
// classification table, residual histogram and the checks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "ProcTestSupport.h"
#include "RegressionData.h"
#include "charts/builder/ChartsModule.h"
#include "model/Tools1Format.h"
#include "output/ExploreStore.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"
#include "procedures/ApplyOptions.h"
#include "procedures/Multivariate.h"
#include "stats/Regression.h"

using namespace MainWindow;

namespace {

class RegressionFixture : public ProcFixture {
 protected:
  void SetUp() override {
    ProcFixture::SetUp();
    Multivariate::ResetProperties();
    Multivariate::InstallProcedures();
    InstallResultStoreRoutines();
    Explore::ResetStores();
    CheckBox1.SetValue(false);
    CheckBox2.SetValue(false);
    CheckBox3.SetValue(false);
    ComboBox1.SetText("4");
    OpBox1.SetText(".50");
  }
  void TearDown() override {
    ChartsModule::CreateChart = false;
    Multivariate::ResetProperties();
    ProcFixture::TearDown();
  }
  template <std::size_t N>
  static std::vector<std::string> Texts(const std::array<double, N>& v) {
    std::vector<std::string> out;
    for (double x : v) out.push_back(Text::NumStr(x));
    return out;
  }
  void LoadMtcars() {
    LoadData({{"mpg", Texts(testdata::kMpg)}, {"wt", Texts(testdata::kWt)}, {"hp", Texts(testdata::kHp)},
              {"am", Texts(testdata::kAm)}});
  }
  static std::size_t Count(const std::string& s, const std::string& part) {
    std::size_t n = 0;
    for (auto at = s.find(part); at != std::string::npos; at = s.find(part, at + 1)) ++n;
    return n;
  }
  static bool Has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }
};

}  // namespace

// R: m <- lm(mpg ~ wt + hp, mtcars); summary(m); anova(m); summary(m$residuals)
// R: coef(lm(scale(mpg) ~ scale(wt) + scale(hp), mtcars)) = -0.6295545, -0.3614507
TEST_F(RegressionFixture, LeastSquaresReportAndExploreOutput) {
  LoadMtcars();
  Tools1::DataChanged = false;
  ExploreListbox.AddRow(std::string("heading"));
  Run(7, {1}, {2, 3});
  const std::string rule(82, '-');
  const std::string want =
      std::string(28, '-') + " Multiple OLS Regression " + std::string(29, '-') + "\n\n\n" +
      "Explanatory Model\n\nmpg = Constant + wt + hp + e\n\n\n"
      "Summary Statistics\n\n"
      "Variable             Min           Max        Median          Mean      Std. Dev.    \n" + rule + "\n" +
      "       mpg        10.400        33.900        19.200        20.091         6.027\n"
      "        wt         1.513         5.424         3.325         3.217         0.978\n"
      "        hp        52.000       335.000       123.000       146.688        68.563\n\n\n"
      "Model Fit Statistics\n\n"
      "     Cases(n)          R Square           Adj Rsq            SE Est.\n" + rule + "\n" +
      "           32             0.827             0.815              2.593\n\n\n"
      "ANOVA Statistics\n\n"
      "                      Sum of Sqs      df             Mean Sq          F       p < \n" + rule + "\n" +
      "  Regression             930.999       2             465.500     69.211    0.0001\n"
      "    Residual             195.048      29               6.726\n"
      "       Total            1126.047      31\n\n\n"
      "Coefficients\n\n"
      "Variable             b Coeff.     std. error        BetaWgt          t        p <\n" + rule + "\n" +
      "    Constant         37.22727        1.59879                    23.285     0.0001\n"
      "          wt         -3.87783        0.63273       -0.62955     -6.129     0.0001\n"
      "          hp         -0.03177        0.00903       -0.36145     -3.519     0.0015\n\n\n"
      "Estimated Model\n\nmpg = 37.227 + -3.878(wt) + -.032(hp)\n\n";
  EXPECT_EQ(Stats1::Out1, want);
  EXPECT_EQ(LastTitle(), "OLS-mpg");
  EXPECT_EQ(GridRow(1), (std::vector<std::string>{"0.815", "mpg = 37.227(Constant)* + -3.878(wt)* + -.032(hp)*"}));
  EXPECT_EQ(ExploreListbox.ListCount(), 2);  // one row for the run, below the rows before it
  // R: range(residuals(m)) = -3.941 5.854; pf(69.21, 2, 29, lower = F) < 0.0001
  EXPECT_EQ(ExploreOut3.Text(), "\n\n0.815\n0.827\n0.000\n69.211\n-3.941\n5.854\n32");
  EXPECT_EQ(Chart11::ChartTitleX, "mpg = Constant + wt + hp");
  EXPECT_EQ(Num(Chart11::CArray1(0, 3)), 32);
  EXPECT_EQ(Txt(Chart11::CArray1(1, 3)), "Residuals");
  double total = 0;
  for (int k = 0; k < 9; ++k) total += Num(Chart11::CArray1(k, 1));
  EXPECT_EQ(total, 32);
  EXPECT_TRUE(Explore::ExploreOLS2.HoldsResult());
  EXPECT_EQ(Multivariate::ResidCoef.size(), 1u);
  EXPECT_FALSE(Tools1::DataChanged);
}

// R: summary(lm(mpg ~ 0 + wt + hp, mtcars)): R2 0.7264 (uncentred), adjusted 0.7082 = 1 - (1 - R2) 32 / 30
TEST_F(RegressionFixture, LeastSquaresThroughTheOrigin) {
  LoadMtcars();
  CheckBox3.SetValue(true);
  Run(7, {1}, {2, 3});
  const std::string& out = Stats1::Out1;
  EXPECT_TRUE(Has(out, "Explanatory Model  [No Constant in Equation]\n\nmpg = wt + hp + e\n")) << out;
  EXPECT_TRUE(Has(out, "           32             0.726             0.708")) << out;
  EXPECT_TRUE(Has(out, "    Residual            3841.612      30")) << out;  // residual df n - k
  EXPECT_TRUE(Has(out, "Variable             b Coeff.     std. error          t        p <\n" +
                           std::string(67, '-') + "\n          wt"))
      << out;
  EXPECT_FALSE(Has(out, "Constant +"));
  EXPECT_FALSE(Has(out, "    Constant "));
  EXPECT_TRUE(Has(out, "Estimated Model  [No Constant in Equation]\n\nmpg = ")) << out;
  EXPECT_EQ(Multivariate::Origin1, 2);
}

// Checks: too few cases, n not above k + 1, no explanatory variable, collinear variables.
// An exact fit or a constant dependent variable prints NA where a ratio has no value.
TEST_F(RegressionFixture, LeastSquaresChecksAndRatiosWithoutValue) {
  struct Case {
    std::vector<std::string> y, x1, x2;
    std::vector<int> iv;
    const char* message;
  };
  const Case cases[] = {
      {{"1", "", "3"}, {"1", "2", ""}, {}, {2}, "There must be at least\ntwo observations"},
      {{"1", "2", "4"}, {"1", "2", "3"}, {"5", "1", "2"}, {2, 3}, "observations be greater than the number"},
      {{"1", "2", "4"}, {"1", "2", "3"}, {}, {}, "Place at least one variable in the"},
      {{"1", "2", "4", "3", "5"}, {"1", "2", "3", "4", "5"}, {"2", "4", "6", "8", "10"}, {2, 3},
       "The explanatory variables are collinear"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    LoadData({{"y", c.y}, {"x1", c.x1}, {"x2", c.x2}});
    Run(7, {1}, c.iv);
    EXPECT_EQ(LastTitle(), "Regression - Error");
    EXPECT_TRUE(Has(LastEntry(), "Regression Comparison for Y = y\n")) << LastEntry();
    EXPECT_TRUE(Has(LastEntry(), c.message)) << LastEntry();
  }
  // y = 1 + x + x^2 exactly (the first certified Wampler data set): no residual, F has no value.
  std::vector<std::string> y, x, x2;
  for (int i = 0; i <= 6; ++i) {
    y.push_back(Text::NumStr(1 + i + i * i));
    x.push_back(Text::NumStr(i));
    x2.push_back(Text::NumStr(i * i));
  }
  LoadData({{"y", y}, {"x", x}, {"x2", x2}});
  Run(7, {1}, {2, 3});
  EXPECT_EQ(LastTitle(), "OLS-y");
  // R square and adjusted R square; F and its p have no value.
  EXPECT_TRUE(Has(Stats1::Out1, "            1.0000            1.0000             0.0000\n")) << Stats1::Out1;
  EXPECT_TRUE(Has(Stats1::Out1, "         NA        NA\n")) << Stats1::Out1;
  // Standard errors of 0: no t, and no p without it.
  EXPECT_TRUE(Has(Stats1::Out1, "    Constant         1.000000       0.000000                        NA         NA\n"))
      << Stats1::Out1;
  EXPECT_TRUE(Has(Stats1::Out1, "          x2         1.000000       0.000000       0.866025         NA         NA\n"));
  EXPECT_FALSE(Has(Stats1::Out1, "inf"));
  EXPECT_FALSE(Has(Stats1::Out1, "nan"));
  // A constant dependent variable: R square has no value.
  LoadData({{"y", {"4", "4", "4", "4"}}, {"x", {"1", "2", "3", "5"}}});
  Run(7, {1}, {2});
  EXPECT_EQ(LastTitle(), "OLS-y");
  EXPECT_TRUE(Has(Stats1::Out1, "              NA")) << Stats1::Out1;
  EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 1)[0], "NA");
  EXPECT_FALSE(Has(Stats1::Out1, "nan"));
}

// A run that fails shows none of the last run's figures beside the chart, and its chart
// says there is no data rather than showing the last histogram or the example's bars.
TEST_F(RegressionFixture, AFailedRunLeavesNoFiguresOfAnotherRun) {
  LoadMtcars();
  Choose(7);
  EXPECT_EQ(ExploreOut3.Text(), "");  // no run yet: captions without values
  Run(7, {1}, {2, 3});
  ASSERT_NE(ExploreOut3.Text(), "");
  LoadData({{"y", {"1", "2", "4", "3"}}, {"name", {"a", "b", "c", "d"}}});
  Run(7, {1}, {2});
  EXPECT_EQ(LastTitle(), "Regression - Error");
  EXPECT_EQ(ExploreOut3.Text(), "");
  ui::RecordingGraphics g(601, 225);
  Chart11::ChartHist1(g);
  bool noData = false;
  for (const std::string& t : g.Texts()) {
    noData = noData || t == "No data to chart";
    // The count axis keeps its 0; no class bound, count or title of a run.
    EXPECT_TRUE(t == "0" || t.find_first_of("0123456789") == std::string::npos) << t;
    EXPECT_NE(t, "Residuals");
  }
  EXPECT_TRUE(noData);
}

// A text cell of a numeric variable leaves its case out (it is not read as 0).
TEST_F(RegressionFixture, NonNumericCellLeavesTheCaseOut) {
  LoadData({{"y", {"1", "3", "2", "5", "4"}}, {"x", {"1", "2", "abc", "4", "5"}}});
  Run(7, {1}, {2});
  EXPECT_TRUE(Has(Stats1::Out1, "            4 ")) << Stats1::Out1;  // Cases(n)
  // R: coef(lm(c(1, 3, 5, 4) ~ c(1, 2, 4, 5))) = 0.85, 0.8
  EXPECT_TRUE(Has(Stats1::Out1, "y = .850 + .800(x)")) << Stats1::Out1;
}

// A missing-value code or bound of any variable, or a text cell, leaves its case out of
// the model as if it were not in the data set.
TEST_F(RegressionFixture, MissingValueRulesLeaveCasesOut) {
  LoadData({{"y", {"1", "3", "2", "5", "4", "7", "-9", "9", "8", "6"}},
            {"x", {"1", "-9", "2", "4", "abc", "5", "6", "60", "7", "3"}},
            {"z", {"2", "1", "4", "3", "6", "5", "8", "7", "0.5", "9"}}});
  Stats1::SetMissingRuleText(1, "-9|||||");
  Stats1::SetMissingRuleText(2, "-9||||0|50");
  Stats1::SetMissingRuleText(3, "||||1|");
  Run(7, {1}, {2, 3});
  const std::string withRules = Stats1::Out1;
  EXPECT_TRUE(Has(withRules, "            5 ")) << withRules;  // Cases(n)

  LoadData({{"y", {"1", "2", "5", "7", "6"}}, {"x", {"1", "2", "4", "5", "3"}}, {"z", {"2", "4", "3", "5", "9"}}});
  Run(7, {1}, {2, 3});
  EXPECT_EQ(withRules, Stats1::Out1);
}

// On many cases each column is gathered and summarised on a thread of its own: mtcars
// 4,096 times over, each copy followed by a case left out (a text cell), gives the 32
// cases' coefficients and each variable's minimum, maximum, median and mean in its row.
TEST_F(RegressionFixture, ManyCasesGiveTheFiguresOfTheirCopies) {
  std::vector<std::string> mpg, wt, hp;
  for (int copy = 0; copy < 4096; ++copy) {
    for (std::size_t i = 0; i < testdata::kMpg.size(); ++i) {
      mpg.push_back(Text::NumStr(testdata::kMpg[i]));
      wt.push_back(Text::NumStr(testdata::kWt[i]));
      hp.push_back(Text::NumStr(testdata::kHp[i]));
    }
    mpg.push_back("1000"), wt.push_back("abc"), hp.push_back("-1000");
  }
  LoadData({{"mpg", mpg}, {"wt", wt}, {"hp", hp}});
  Run(7, {1}, {2, 3});
  const std::string& out = Stats1::Out1;
  for (const char* part : {"       mpg        10.400        33.900        19.200        20.091",
                           "        wt         1.513         5.424         3.325         3.217",
                           "        hp        52.000       335.000       123.000       146.688",
                           "       131072 ", "    Constant         37.22727", "          wt         -3.87783",
                           "          hp         -0.03177"})
    EXPECT_TRUE(Has(out, part)) << part << "\n" << out;
}

// Saved columns: predicted first, then residuals; decimals from the box, full precision for
// "Auto"; cases outside the model stay empty; the unsaved-data flag is set.
TEST_F(RegressionFixture, SavedPredictedAndResidualColumns) {
  LoadData({{"y", {"1", "3", "2", "5", "4", ""}}, {"x", {"1", "2", "3", "4", "5", "6"}}});
  CheckBox1.SetValue(true);
  CheckBox2.SetValue(true);
  ComboBox1.SetText("3");
  Run(7, {1}, {2});
  // R: fitted(lm(c(1, 3, 2, 5, 4) ~ c(1:5))) = 1.4, 2.2, 3.0, 3.8, 4.6
  EXPECT_EQ(Stats1::Vars, 4);
  EXPECT_EQ(Stats1::NameOf(3), "P-y");
  EXPECT_EQ(Stats1::NameOf(4), "R-y");
  EXPECT_EQ(Stats1::Array1.Text(16, 3), "1.400");
  EXPECT_EQ(Stats1::Array1.Text(18, 4), "-1.000");
  EXPECT_EQ(Stats1::Array1.Text(21, 3), "");
  EXPECT_TRUE(Tools1::DataChanged);
  EXPECT_EQ(VarList.Cell(VarList.LastIndex(), 0), "R-y");
  EXPECT_EQ(Status3.Text(), "4 Variables");

  ComboBox1.SetText("Auto");
  CheckBox2.SetValue(false);
  Run(7, {1}, {2});
  EXPECT_EQ(Stats1::NameOf(5), "R-y");
  EXPECT_NEAR(Stats1::Array1.Num(16, 5), -0.4, 1e-15);  // full precision, not a whole number
  // The shortest text that reads back as the residual: no fixed decimals ("-0.400").
  EXPECT_EQ(Stats1::Array1.Text(16, 5), Text::NumStr(Stats1::Array1.Num(16, 5)));
}

// R: f <- glm(am ~ wt + hp, binomial, mtcars); 1 - exp((f$deviance - f$null.deviance) / 32) = 0.6453;
// table(mtcars$am, fitted(f) >= 0.5) = 18 1 / 1 12
TEST_F(RegressionFixture, LogisticReportAndClassificationTable) {
  LoadMtcars();
  Tools1::DataChanged = false;
  Run(8, {4}, {2, 3});
  const std::string& out = Stats1::Out1;
  EXPECT_EQ(LastTitle(), "Logistic-am");
  EXPECT_EQ(out.rfind(std::string(30, '-') + " Logistic Regression " + std::string(31, '-') + "\n\n\nDependent Y: am\n\n", 0),
            0u)
      << out;
  EXPECT_TRUE(Has(out, "Cases with Y=0:    19    59.375%\nCases with Y=1:    13    40.625%\nTotal Cases:       32\n"));
  EXPECT_TRUE(Has(out, "Initial -2 Log Likelihood     43.22973\n")) << out;
  EXPECT_TRUE(Has(out, "Model -2 Log Likelihood       10.05911    Iteration (")) << out;
  EXPECT_TRUE(Has(out, "Cox + Snell Rsq                 .64534\nMcFadden Rsq                    .76731\n")) << out;
  EXPECT_TRUE(Has(out, "Model Chi-Square              33.17062    df 2    p< 0.0001\n")) << out;
  // R: summary(f)$coefficients; z^2 is the Wald statistic
  EXPECT_TRUE(Has(out, "    Constant      18.866299    7.443558      6.42410     0.01126\n")) << out;
  EXPECT_TRUE(Has(out, "          wt      -8.083475    3.068675      6.93896     0.00843    .000309\n")) << out;
  EXPECT_TRUE(Has(out, "          hp        .036256     .017734      4.17955     0.04091   1.036921\n")) << out;
  EXPECT_TRUE(Has(out, "Estimated Model\n\nam = 18.866299 + -8.083475(wt) + .036256(hp)\n\n"
                       "Classification Table (0.50 cutpoint)\n\n\n"
                       "                    Predicted Y\n"
                       "Observed Y          0          1       % Correct\n"
                       "             +-----------+-----------+\n"
                       "         0   |        18 |         1 |     94.74\n"
                       "             +-----------+-----------+\n"
                       "         1   |         1 |        12 |     92.31\n"
                       "             +-----------+-----------+----------\n"
                       "                                Total      93.75\n\n\n\n\n\n\n"))
      << out;
  EXPECT_EQ(out.substr(out.size() - 12), "93.75\n\n\n\n\n\n\n");
  EXPECT_EQ(GridRow(0), (std::vector<std::string>{"0.6453", "am = 18.866299(Constant)* + -8.083475(wt)* + .036256(hp)*"}));
  EXPECT_EQ(Multivariate::CutPoint, 0.5);
  EXPECT_EQ(Multivariate::ResidCoef.size(), 4u);
  EXPECT_FALSE(Tools1::DataChanged);
}

// The cut point field is filled with the separator in force, so a run under either
// separator classifies at 0.5.
TEST_F(RegressionFixture, TheCutPointFieldReadsAsFilledUnderEitherSeparator) {
  for (const std::string sep : {".", ","}) {
    Stats1::SetDecimalSep(sep);
    auto texts = [&](const auto& v) { return InSeparator(Texts(v), sep[0]); };
    LoadData({{"wt", texts(testdata::kWt)}, {"hp", texts(testdata::kHp)}, {"am", texts(testdata::kAm)}});
    ChooseOptions(8);
    EXPECT_EQ(OpBox1.Text(), sep + "50");
    Run(8, {3}, {1, 2});
    EXPECT_EQ(Multivariate::CutPoint, 0.5) << sep;
    EXPECT_TRUE(Has(Stats1::Out1, "         0   |        18 |         1 |     94" + sep + "74\n")) << Stats1::Out1;
  }
  Stats1::SetDecimalSep(".");
}

// Dependent values other than 0 and 1 leave their cases out and the report counts them;
// the probability column is P = 1 / (1 + e^-z) under the box's decimals.
TEST_F(RegressionFixture, LogisticOtherValuesAndProbabilityColumn) {
  LoadMtcars();
  Stats1::SetCell(16, 4, "9");
  Stats1::SetCell(17, 4, "2");
  CheckBox1.SetValue(true);
  Run(8, {4}, {2, 3});
  EXPECT_TRUE(Has(Stats1::Out1, "Total Cases:       30\nLeft out (Y not 0 or 1): 2\n")) << Stats1::Out1;
  EXPECT_EQ(Stats1::NameOf(5), "P-am");
  EXPECT_EQ(Stats1::Array1.Text(16, 5), "");
  EXPECT_TRUE(Tools1::DataChanged);
  const double z = Multivariate::ResidCoef[1] + Multivariate::ResidCoef[2] * 2.32 + Multivariate::ResidCoef[3] * 93;
  EXPECT_EQ(Stats1::Array1.Text(18, 5), Tools1::FormatMasked(1 / (1 + std::exp(-z)), "-0.0000"));
}

TEST_F(RegressionFixture, LogisticChecks) {
  // Four cases; a dependent variable coded 1 and 2; a separated one.
  LoadData({{"y", {"0", "1", "0", "1"}}, {"x", {"1", "2", "3", "4"}}});
  Run(8, {1}, {2});
  EXPECT_EQ(LastTitle(), "Logistic - Error");
  EXPECT_TRUE(Has(LastEntry(), "five observations to run the procedure.")) << LastEntry();

  LoadData({{"y", {"1", "2", "1", "2", "1", "2", "1", "1", "1"}}, {"x", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}}});
  Run(8, {1}, {2});
  EXPECT_TRUE(Has(LastEntry(), "Y = 1:      6  Obs\nY = 0:      0  Obs\nOther:      3  Obs (left out)\n"))
      << LastEntry();

  std::vector<std::string> low, bwt;
  for (char ch : std::string(testdata::kLowBirthWeight)) low.push_back(std::string(1, ch));
  for (double w : testdata::kBirthWeight) bwt.push_back(Text::NumStr(w));
  LoadData({{"low", low}, {"bwt", bwt}});
  Run(8, {1}, {2});
  EXPECT_EQ(LastTitle(), "Logistic - Error");
  EXPECT_TRUE(Has(LastEntry(), "separate the cases with Y = 0")) << LastEntry();
  EXPECT_FALSE(Stats1::Error1);
}

// A fit of many cases, whose cases are marked in parts, over a dependent variable of texts
// alone (a column without numbers) or an independent one whose numbers stop after the first
// 40 cases (the rest empty, as after appending the records of a file without it): the parts
// past a column's numbers hold no case of the model.
TEST_F(RegressionFixture, ManyCasesBeyondAColumnsNumbersAreNoCasesOfTheModel) {
  // (Filled as a loader fills a table of its size: one cell at a time into the window's data
  // set would grow each column at every cell under the sanitizers' allocator.)
  constexpr std::int64_t kCases = 200040;
  Stats1::DataTable t(15 + kCases, 4);
  const char* names[] = {"t", "y", "x", "z"};
  for (std::int64_t c = 0; c < 4; ++c) t.Set(Stats1::kNameRow, c + 1, names[c]);
  for (std::int64_t i = 0; i < kCases; ++i) {
    t.Set(16 + i, 1, i % 2 ? "yes" : "no");
    t.Set(16 + i, 2, i % 3 ? "1" : "0");
    if (i < 40) t.Set(16 + i, 3, std::to_string(i % 7));
    t.Set(16 + i, 4, std::to_string(i % 11));
  }
  Stats1::InstallDataSet(std::move(t), static_cast<double>(kCases), 4);
  for (const double code : {7.0, 8.0}) {
    SCOPED_TRACE(code);
    Run(code, {1}, {3, 4});
    EXPECT_NE(LastTitle().find("Error"), std::string::npos) << LastEntry();
    Run(code, {2}, {3, 4});
    // The 40 cases that hold x: the logistic fit's total, the least-squares fit's n.
    EXPECT_TRUE(Has(Stats1::Out1, code == 8 ? "Total Cases:       40\n" : "-\n           40 ")) << Stats1::Out1;
  }
}

// The chart builder's fit gives only the line: no log entry, rows, columns or histogram.
TEST_F(RegressionFixture, ChartBuilderFitGivesOnlyTheLine) {
  LoadMtcars();
  CheckBox1.SetValue(true);
  CheckBox2.SetValue(true);
  ChartsModule::CreateChart = true;
  ChartsModule::DCY1 = 1;
  ChartsModule::DCX1 = 2;
  Stats1::DCY = 1;
  Run(7, {1}, {2});
  // R: coef(lm(mpg ~ wt, mtcars)) = 37.285126, -5.344472
  EXPECT_NEAR(ChartsModule::CMOLSa, 37.285126, 1e-6);
  EXPECT_NEAR(ChartsModule::CMOLSb, -5.344472, 1e-6);
  EXPECT_EQ(Stats1::Vars, 4);
  EXPECT_EQ(Stats1::LogListCount, 0);
  EXPECT_EQ(ExploreListbox.ListCount(), 0);
  EXPECT_FALSE(Explore::ExploreOLS2.HoldsResult());
}

// The Jacobi decomposition's inverse and the conjugate-gradient solve on their examples.
TEST(RegressionAlgebra, JacobiInverseAndConjugateGradient) {
  Multivariate::ResetProperties();
  Stats1::Array2<double> a(2, 2);
  a(1, 1) = 3, a(1, 2) = 1, a(2, 1) = 1, a(2, 2) = 3;
  Multivariate::eigen1(2, a);
  EXPECT_NEAR(Multivariate::UTU(1, 1), 0.375, 1e-15);
  EXPECT_NEAR(Multivariate::UTU(1, 2), -0.125, 1e-15);
  a(1, 1) = 2, a(2, 2) = 1;
  Multivariate::eigen1(2, a);
  EXPECT_NEAR(Multivariate::UTU(1, 1), 1, 1e-14);
  EXPECT_NEAR(Multivariate::UTU(1, 2), -1, 1e-14);
  EXPECT_NEAR(Multivariate::UTU(2, 2), 2, 1e-14);
  // Small magnitudes are decomposed too: the inverse of 1e-6 I.
  a(1, 1) = 1e-6, a(1, 2) = a(2, 1) = 2e-7, a(2, 2) = 1e-6;
  Multivariate::eigen1(2, a);
  EXPECT_NEAR(Multivariate::UTU(1, 1) * 1e-6 + Multivariate::UTU(1, 2) * 2e-7, 1, 1e-12);
  // A diagonal matrix: the reciprocals.
  Stats1::Array2<double> d(3, 3);
  d(1, 1) = 2, d(2, 2) = 4, d(3, 3) = 8;
  Multivariate::eigen1(3, d);
  EXPECT_EQ(Multivariate::UTU(3, 3), 0.125);
  // Through the origin only index 2 takes part.
  Multivariate::Origin1 = 2;
  Multivariate::eigen1(2, a);
  EXPECT_NEAR(Multivariate::UTU(2, 2), 1e6, 1e-6);
  Multivariate::Origin1 = 1;

  a(1, 1) = 2e-8, a(1, 2) = a(2, 1) = 1e-8, a(2, 2) = 1e-8;
  std::vector<double> r = {0, 3e-8, 2e-8}, dir(3, 0.0), sol(3, 0.0);
  Multivariate::conjug(a, r, dir, sol, 13e-16, 2);
  EXPECT_NEAR(sol[1], 1, 1e-12);  // (2 1; 1 1) x = (3 2): x = (1, 1)
  EXPECT_NEAR(sol[2], 1, 1e-12);
}

// R: m <- lm(mpg ~ wt, subset(mtcars, am == 1)); coef(m) = 46.294478, -9.084268; adjusted R2 0.8103
TEST_F(RegressionFixture, ControlVariableLineAndRow) {
  LoadMtcars();
  Stats1::DCZ = 4;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  CtlOp1.SetText("=");
  CtlVal.SetText("1");
  Stats1::ControlValue = "1";
  ExploreListbox.AddRow(std::string("heading"));
  Run(7, {1}, {2});
  const std::string& out = Stats1::Out1;
  EXPECT_EQ(out.rfind(std::string(29, '-') + " Simple OLS Regression " + std::string(30, '-') +
                          "\nControlling for am = 1\n\n\n\nExplanatory Model\n",
                      0),
            0u)
      << out;
  EXPECT_TRUE(Has(out, "mpg = 46.294 + -9.084(wt)\n")) << out;
  EXPECT_EQ(GridRow(1), (std::vector<std::string>{"Control", "am = 1"}));
  EXPECT_EQ(GridRow(2), (std::vector<std::string>{"0.810", "mpg = 46.294(Constant)* + -9.084(wt)*"}));
  EXPECT_EQ(Explore::ExploreOLS2.Text(10, 1), "Control");
  EXPECT_EQ(Explore::ExploreOLS2.Text(10, 3), "0.810");
}

// An equation longer than 65 characters wraps after the term that passes it; the next line
// starts with the indent (the name's length + 11) and " + ". The chart title loses only the
// first line end.
TEST_F(RegressionFixture, LongEquationsWrap) {
  LoadData({{"response", Texts(testdata::kMpg)},
            {"first_explanatory_variable", Texts(testdata::kWt)},
            {"second_explanatory_variable", Texts(testdata::kHp)},
            {"third_explanatory_variable", Texts(testdata::kAm)}});
  Run(7, {1}, {2, 3, 4});
  const std::string first = "response = Constant + first_explanatory_variable + second_explanatory_variable";
  EXPECT_TRUE(Has(Stats1::Out1, first + "\n" + std::string(19, ' ') + " + third_explanatory_variable + e\n"))
      << Stats1::Out1;
  EXPECT_EQ(Chart11::ChartTitleX, first + std::string(19, ' ') + " + third_explanatory_variable");
  EXPECT_EQ(Count(Stats1::Out1, "\n" + std::string(21, ' ') + " + "), 1u) << Stats1::Out1;  // estimated model
}

// A name longer than its column keeps the columns of its rows: its first characters and a
// blank fill the column, as wide as a shorter name's (figures as in the report on mtcars
// above; a logistic row names its variable in the same column).
TEST_F(RegressionFixture, LongNamesKeepTheirColumns) {
  LoadData({{"mpg", Texts(testdata::kMpg)},
            {"spontaneous", Texts(testdata::kWt)},
            {"horsepower_gross", Texts(testdata::kHp)}});
  Run(7, {1}, {2, 3});
  const std::string& out = Stats1::Out1;
  EXPECT_TRUE(Has(out, "\n       mpg        10.400        33.900        19.200        20.091         6.027\n"
                       "spontaneo          1.513         5.424         3.325         3.217         0.978\n"
                       "horsepowe         52.000       335.000       123.000       146.688        68.563\n"))
      << out;
  EXPECT_TRUE(Has(out, "\n    Constant         37.22727        1.59879                    23.285     0.0001\n"
                       " spontaneous         -3.87783        0.63273       -0.62955     -6.129     0.0001\n"
                       "horsepower_          -0.03177        0.00903       -0.36145     -3.519     0.0015\n"))
      << out;
}

// Under a decimal comma the cells are read and the saved values written with a comma.
TEST_F(RegressionFixture, DecimalCommaCellsAndSavedValues) {
  Stats1::SetDecimalSep(",");
  LoadData({{"y", {"1,5", "3", "2", "5", "4"}}, {"x", {"1", "2", "3", "4", "5"}}});
  CheckBox1.SetValue(true);
  ComboBox1.SetText("Auto");
  Run(7, {1}, {2});
  // R: m <- lm(c(1.5, 3, 2, 5, 4) ~ c(1:5)); coef(m) = 1, 0.7; resid(m)[1] = -0.2
  EXPECT_TRUE(Has(Stats1::Out1, "y = 1,000 + ,700(x)\n")) << Stats1::Out1;
  const std::string cell = Stats1::Array1.Text(16, 3);
  EXPECT_EQ(cell.rfind("-0,", 0), 0u) << cell;
  EXPECT_NEAR(Stats1::Array1.Num(16, 3), -0.2, 1e-14);
  Stats1::SetDecimalSep(".");
}


// y = 1e12 or 1e12 + 1 on x = 1..20 is no exact fit: the report, the Output Log, the
// results grid, the figures beside the chart and the saved residuals give each exact figure
// at its rounding, under either decimal separator.
// exact: scripts/regression_exact_figures.py, "1e12 or 1e12 + 1 on 1..20" (R square
// 0.180451, adjusted 0.134921, SE est. 0.467489, regression SS 0.866165, residual SS
// 3.933835, mean square 0.218546, F 3.963303, p 0.061905; b 1000000000000.778947 and
// -0.0360902, SE 0.217164 and 0.0181285, t 4604824442368.2338 and -1.990805; residuals
// 0.257143 0.293233 ... -0.634586 (least) ... 0.798496 (largest) ... -0.057143).
// The beta weight is Pearson's r, -sqrt(0.180451) = -0.424795.
TEST_F(RegressionFixture, LeastSquaresOnValuesNearATrillionIsNoExactFit) {
  for (const std::string sep : {".", ","}) {
    SCOPED_TRACE(sep);
    Stats1::SetDecimalSep(sep);
    std::vector<std::string> y, x;
    for (int i = 1; i <= 20; ++i) {
      const bool one = i == 1 || i == 2 || i == 3 || i == 5 || i == 8 || i == 12 || i == 13 || i == 16;
      y.push_back(one ? "1000000000001" : "1000000000000");
      x.push_back(Text::NumStr(i));
    }
    LoadData({{"y", y}, {"x", x}});
    CheckBox1.SetValue(true);
    ComboBox1.SetText("6");
    Run(7, {1}, {2});
    auto local = [&](std::string t) {
      std::replace(t.begin(), t.end(), '.', sep[0]);
      std::replace(t.begin(), t.end(), '#', '.');
      return t;
    };
    const std::string lines[] = {
        "           20             0.180             0.135              0.467\n",
        "  Regression                .866       1                .866      3.963    0.0619\n",
        "    Residual               3.934      18                .219\n",
        "       Total               4.800      19\n",
        // Figures of more than 15 characters in plain number text, which keeps its ".".
        "    Constant  1000000000000#7789        0.21716                 4604824442368#233     0.0001\n",
        "           x         -0.03609        0.01813       -0.42480     -1.991     0.0619\n",
        "y = 1000000000000.779 + -.036(x)\n",
    };
    ASSERT_EQ(LastTitle(), "OLS-y");
    for (const std::string& text : {Stats1::Out1.str(), LastEntry()})
      for (const std::string& line : lines) EXPECT_TRUE(Has(text, local(line))) << local(line) << text;
    EXPECT_EQ(GridRow(ExploreListbox.LastIndex()),
              (std::vector<std::string>{local("0.135"), local("y = 1000000000000.779(Constant)* + -.036(x)")}));
    EXPECT_EQ(ExploreOut3.Text(), local("\n\n0.135\n0.180\n0.062\n3.963\n-0.635\n0.798\n20"));
    const char* residuals[] = {"0.257143", "0.293233", "0.329323", "-0.634586", "0.401504"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Stats1::Array1.Text(16 + i, 3), local(residuals[i])) << i;
    EXPECT_EQ(Stats1::Array1.Text(35, 3), local("-0.057143"));
  }
  Stats1::SetDecimalSep(".");
}

// Logistic regression on x = 1e12 plus small integers reports what it reports on the small
// integers, under either decimal separator: the fit statistics, the slope's row (b, SE,
// Wald, p, odds ratio), the classification table and the saved probabilities; only the
// constant, the summary of x and the equations show the offset.
TEST_F(RegressionFixture, LogisticOnValuesNearATrillionReportsTheFiguresOfTheSmallPart) {
  auto run = [&](double off, char sep) {
    std::vector<std::string> y, x, w;
    for (int i = 1; i <= 24; ++i) {
      y.push_back((i * 5) % 7 < 3 + i / 6 ? "1" : "0");
      x.push_back(Text::NumStr(off + i));
      w.push_back(Text::NumStr((7 * i) % 24 * 0.25));
    }
    LoadData({{"y", y}, {"x", x}, {"w", InSeparator(w, sep)}});
    CheckBox1.SetValue(true);
    ComboBox1.SetText("6");
    Run(8, {1}, {2, 3});
    std::string kept;
    for (const char* label : {"Initial -2", "Model -2", "Cox", "McFadden", "Model Chi", "           x ",
                              "           w ", "         0   |", "         1   |"})
      kept += Line(label) + "\n";
    const std::string& out = Stats1::Out1.str();
    kept += out.substr(out.find("Classification Table"));
    for (int r = 16; r < 40; ++r) kept += Stats1::Array1.Text(r, 4) + " ";
    return kept;
  };
  for (const std::string sep : {".", ","}) {
    Stats1::SetDecimalSep(sep);
    const std::string small = run(0, sep[0]);
    ASSERT_EQ(LastTitle(), "Logistic-y");
    EXPECT_TRUE(Has(small, "Model -2 Log Likelihood ")) << small;
    EXPECT_TRUE(Has(small, "           w        " + sep)) << small;  // the w column read under the separator
    EXPECT_EQ(run(1e12, sep[0]), small) << sep;
  }
  Stats1::SetDecimalSep(".");
}
