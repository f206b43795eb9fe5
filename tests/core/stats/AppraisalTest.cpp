// The appraisal ratio study alone and as the Explore procedure: the ratio statistics,
// the report and grid rows, the cases left out and the saved ratio column.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ExactFamilies.h"
#include "ProcTestSupport.h"
#include "output/ExploreStore.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"
#include "procedures/AppraisalProcedures.h"
#include "stats/Appraisal.h"

using namespace MainWindow;

namespace {

// By definition: ratios 0.95, 1.0909, 0.9, 0.96, 0.8611.
// R: r <- c(95,120,180,240,310)/c(100,110,200,250,360); mean(r) 0.9524; median(r) 0.95;
// 945/1020 = 0.9265; mean(r)/(945/1020) = 1.0280; 100*mean(abs(r-0.95))/0.95 = 6.1010;
// 100*sd(r)/mean(r) = 9.1426; diff(range(r)) = 0.2298
TEST(AppraisalStatTest, ByDefinition) {
  const stats::AppraisalResult r = stats::AppraisalStudy(std::vector<double>{95, 120, 180, 240, 310},
                                                         std::vector<double>{100, 110, 200, 250, 360});
  EXPECT_DOUBLE_EQ(r.n, 5);
  EXPECT_NEAR(r.meanRatio, 0.9524040404, 1e-9);
  EXPECT_NEAR(r.medianRatio, 0.95, 1e-12);
  EXPECT_NEAR(r.weightedRatio, 0.9264705882, 1e-9);
  EXPECT_NEAR(r.prd, 1.0279916627, 1e-9);
  EXPECT_NEAR(r.cod, 6.1010101010, 1e-8);
  EXPECT_NEAR(r.cv, 9.1425760234, 1e-8);
  EXPECT_NEAR(r.range, 0.2297979798, 1e-9);
  // Two ratios 0.8 and 1.2: the even count averages the middle two; COD 20%.
  const stats::AppraisalResult two = stats::AppraisalStudy(std::vector<double>{80, 120}, std::vector<double>{100, 100});
  EXPECT_NEAR(two.medianRatio, 1, 1e-12);
  EXPECT_NEAR(two.cod, 20, 1e-9);
  // Zero appraisals: a zero median gives no COD; the CV is 0.
  const stats::AppraisalResult zero = stats::AppraisalStudy(std::vector<double>{0, 0, 0}, std::vector<double>{1, 2, 3});
  EXPECT_TRUE(std::isnan(zero.cod));
  EXPECT_TRUE(std::isnan(zero.prd));
  EXPECT_DOUBLE_EQ(zero.cv, 0);
}

// The mean ratio and its spread are taken about the first ratio: ten sales appraised at a
// tenth of their price have a mean ratio of 0.1 and no spread (a sum about zero made the
// mean 0.09999999999999999 and the CV 1.5e-14%), and ratios of whole numbers on a common
// part of 1e15 the mean to its last place and the spread of the whole numbers alone.
// exact: every ratio k / (10 k) is the double nearest 0.1; scripts/exact_moments.py ("a"):
// mean less the common part: 41.966666666666669, cv% at 1e15 2.5007772802969066e-12
TEST(AppraisalStatTest, EqualRatiosHaveNoSpreadAndALargeCommonPartKeepsItsDigits) {
  std::vector<double> appraised, price;
  for (int k = 1; k <= 10; ++k) {
    appraised.push_back(k);
    price.push_back(10 * k);
  }
  const stats::AppraisalResult tenth = stats::AppraisalStudy(appraised, price);
  EXPECT_EQ(tenth.meanRatio, 0.1);
  EXPECT_EQ(tenth.weightedRatio, 0.1);
  EXPECT_EQ(tenth.prd, 1);
  EXPECT_EQ(tenth.cv, 0);
  EXPECT_EQ(tenth.cod, 0);
  EXPECT_EQ(tenth.range, 0);
  const stats::AppraisalResult large =
      stats::AppraisalStudy(exact::Column(1e15, exact::AInt), std::vector<double>(60, 1));
  EXPECT_TRUE(exact::ToTheLastPlace(large.meanRatio, 1e15 + 41.966666666666669));
  EXPECT_NEAR(large.cv / 2.5007772802969066e-12, 1, 1e-13);
}

class AppraisalProcTest : public ProcFixture {
 protected:
  void SetUp() override {
    ProcFixture::SetUp();
    Appraisals::InstallProcedures();
    Appraisals::ResetProperties();
    InstallResultStoreRoutines();
    Explore::ResetStores();
    Stats1::SetDecimalSep(".");
  }
};

TEST_F(AppraisalProcTest, ReportAndGridRows) {
  // A blank cell is missing, not 0; a price of 0 is left out with a note.
  LoadData({{"appr", {"95", "120", "180", "240", "310", "", "50", "70"}},
            {"price", {"100", "110", "200", "250", "360", "90", "", "0"}}});
  Choose(14);
  CheckBox1.SetValue(false);
  Run(14, {1}, {2});
  const std::string bar(65, '_');
  const std::string want = "Appraisal Ratio Statistics\n\n"
                           "Appraised Value:  appr\n"
                           "Market Price:     price\n" +
                           bar + "\n\n" +
                           "Number of Observations                                  5\n"
                           "Total Appraised Value                                $945\n"
                           "Total Sale Price                                   $1,020\n"
                           "Average Appraised Value                              $189\n"
                           "Average Sale Price                                   $204\n"
                           "Mean Ratio                                              0.952\n"
                           "Median Ratio                                            0.950\n"
                           "Weighted Mean Ratio                                     0.926\n"
                           "Price-Related Differential (PRD)                        1.028\n"
                           "Coefficient of Dispersion (COD)                         6.10%\n"
                           "Coefficient of Variation (CV)                           9.14%\n"
                           "Minimum Ratio                                           0.861\n"
                           "Maximum Ratio                                           1.091\n"
                           "Ratio Range                                             0.230\n" +
                           bar + "\n\n" + "Left out: 1 case with a sale price of 0 or below.\n\n";
  EXPECT_EQ(Stats1::Out1, want);
  EXPECT_EQ(LastTitle(), "Appraisal-appr by price");
  const auto g = Grid();
  ASSERT_EQ(g.size(), 19u);
  EXPECT_EQ(g[0], (std::vector<std::string>{"Appraisal Value: appr"}));
  EXPECT_EQ(g[1], (std::vector<std::string>{"Market Price: price"}));
  EXPECT_EQ(g[3], (std::vector<std::string>{"Number of Observations", "5"}));
  EXPECT_EQ(g[4], (std::vector<std::string>{"Total Appraised Value", "$945"}));
  EXPECT_EQ(g[12], (std::vector<std::string>{"Coefficient of Dispersion (COD)", "6.10%"}));
  EXPECT_EQ(g[16], (std::vector<std::string>{"Ratio Range", "0.230"}));
  EXPECT_EQ(ExploreListbox.CellBorderBottom(1, 1), ui::Border::ThinSolid);
  EXPECT_DOUBLE_EQ(Appraisals::SaleSum, 1020);
  EXPECT_EQ(Stats1::Vars, 2);  // no ratio column unless asked for
}

TEST_F(AppraisalProcTest, RatioColumnOnlyWhenTheStudyRuns) {
  LoadData({{"appr", {"90000", "120", "50"}}, {"price", {"100000", "100", "0"}}});
  Choose(14);
  CheckBox1.SetValue(true);
  ComboBox1.SetText("3");
  Tools1::DataChanged = false;
  Run(14, {1}, {2});
  ASSERT_EQ(Stats1::Vars, 3);
  EXPECT_EQ(Stats1::NameOf(3), "Ratio-appr");
  EXPECT_EQ(Stats1::Array1.Text(16, 3), "0.900");
  EXPECT_EQ(Stats1::Array1.Text(17, 3), "1.200");
  EXPECT_EQ(Stats1::Array1.Text(18, 3), "");  // left out: no ratio
  EXPECT_TRUE(Tools1::DataChanged);
  EXPECT_EQ(VarList.Cell(VarList.LastIndex(), 0), "Ratio-appr");
  // "Auto" keeps every digit: 0.9 is not saved as 1.
  ComboBox1.SetText("Auto");
  Run(14, {1}, {2});
  ASSERT_EQ(Stats1::Vars, 4);
  EXPECT_EQ(Stats1::Array1.Text(16, 4), "0.9");
  // The study fails its checks: no column.
  Run(14, {1}, {1});
  EXPECT_NE(LastEntry().find("The appraisal variable must be different than the market price variable."), std::string::npos);
  LoadData({{"appr", {"5", "6"}}, {"price", {"10", ""}}});
  Choose(14);
  CheckBox1.SetValue(true);
  Run(14, {1}, {2});
  EXPECT_EQ(LastTitle(), "Appraisal - Error");
  EXPECT_NE(LastEntry().find("two observations to run the procedure."), std::string::npos);
  EXPECT_EQ(Stats1::Vars, 2);
}

}  // namespace
