// Diagnostic accuracy alone and as the Explore procedure: cut points in the order of
// values, the two-by-two figures, kappa, the ROC area and points, the report and grid.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ProcTestSupport.h"
#include "mainwindow/controller/DataView1.h"
#include "output/ExploreStore.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"
#include "procedures/DiagnosticProcedures.h"
#include "stats/Diagnostic.h"

using namespace MainWindow;

namespace {

// R: mtcars$mpg and mtcars$am
const std::vector<double> kMpg = {21,   21,   22.8, 21.4, 18.7, 18.1, 14.3, 24.4, 22.8, 19.2, 17.8,
                                  16.4, 17.3, 15.2, 10.4, 10.4, 14.7, 32.4, 30.4, 33.9, 21.5, 15.5,
                                  15.2, 13.3, 19.2, 27.3, 26,   30.4, 15.8, 19.7, 15,   21.4};
const std::vector<std::uint8_t> kAm = {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1};

// R: x <- mtcars$mpg; y <- mtcars$am; mean(outer(x[y==1], x[y==0], ">") + 0.5 * outer(x[y==1], x[y==0], "=="))
// = 0.8299595142. Cut 21.0: A 8, B 5, C 4, D 15 -> Sn 8/13, Sp 15/19, kappa 0.410;
// SE sqrt(Pe / (N (1 - Pe))): R: pe <- (19/32)*(20/32) + (13/32)*(12/32); k <- (23/32 - pe)/(1 - pe);
// 2*pnorm(-k/sqrt(pe/(32*(1-pe)))) = 0.02704
TEST(DiagnosticStatTest, MtcarsMpgByTransmission) {
  const stats::DiagnosticResult r = stats::Diagnostic(kMpg, kAm);
  EXPECT_NEAR(r.area, 0.8299595142, 1e-10);
  EXPECT_DOUBLE_EQ(r.totalAbsent, 19);
  EXPECT_DOUBLE_EQ(r.totalPresent, 13);
  ASSERT_EQ(r.cuts.size(), r.values.size() - 1);
  const stats::DiagnosticCut* c = nullptr;
  for (const auto& cut : r.cuts)
    if (cut.cut == 21) c = &cut;
  ASSERT_NE(c, nullptr);
  EXPECT_NEAR(c->sn, 0.615, 5e-4);
  EXPECT_NEAR(c->sp, 0.789, 5e-4);
  EXPECT_NEAR(c->ppv, 0.667, 5e-4);
  EXPECT_NEAR(c->npv, 0.750, 5e-4);
  EXPECT_NEAR(c->lrPlus, 2.923, 5e-4);
  EXPECT_NEAR(c->lrMinus, 0.487, 5e-4);
  EXPECT_NEAR(c->kappa, 0.410, 5e-4);
  EXPECT_NEAR(c->p, 0.0270, 5e-5);
}

TEST(DiagnosticStatTest, GuardsAndSingleValue) {
  // Test values 1 to 4, reference 0, 0, 1, 1: cut 1, cut 2 (perfect) and cut 3.
  const stats::DiagnosticResult r = stats::Diagnostic(std::vector<double>{1, 2, 3, 4}, std::vector<std::uint8_t>{0, 0, 1, 1});
  ASSERT_EQ(r.cuts.size(), 3u);
  EXPECT_TRUE(std::isnan(r.cuts[0].lrMinus));  // Sn = 1
  EXPECT_NEAR(r.cuts[0].p, 0.3173, 5e-5);
  EXPECT_TRUE(std::isnan(r.cuts[1].p));  // perfect agreement
  EXPECT_TRUE(std::isnan(r.cuts[2].lrPlus));  // Sp = 1
  EXPECT_DOUBLE_EQ(r.area, 1);
  // One test value: no cut point, area 0.5.
  const stats::DiagnosticResult one = stats::Diagnostic(std::vector<double>{5, 5, 5}, std::vector<std::uint8_t>{0, 1, 1});
  EXPECT_TRUE(one.cuts.empty());
  EXPECT_DOUBLE_EQ(one.area, 0.5);
  // A cut point with no true positive: PPV 0.
  const stats::DiagnosticResult none = stats::Diagnostic(std::vector<double>{1, 2, 3}, std::vector<std::uint8_t>{1, 0, 0});
  EXPECT_DOUBLE_EQ(none.cuts[0].ppv, 0);
  EXPECT_DOUBLE_EQ(none.cuts[0].npv, 0);
}

class DiagnosticProcTest : public ProcFixture {
 protected:
  void SetUp() override {
    ProcFixture::SetUp();
    Stats1::InstallDiagnosticProcedures();
    InstallResultStoreRoutines();
    Explore::ResetStores();
    Stats1::SetDecimalSep(".");
  }
};

// Test values 9 and 10 order as numbers: cut 9 comes before cut 10.
TEST_F(DiagnosticProcTest, ReportGridAndRocPointsInTheOrderOfValues) {
  LoadData({{"t", {"9", "10", "11", "12"}}, {"ref", {"0", "0", "1", "1"}}});
  Stats1::SetValueLabelText(2, 1, "0=Healthy");
  Choose(12);
  CheckBox1.SetValue(false);
  Run(12, {1}, {2});
  const std::string rule(60, '-');
  const std::string want =
      "Diagnostic Accuracy: t (Test)  by  ref (Reference)\n\n"
      "Reference Variable Label: \n"
      "Test Variable Label: \n\n"
      "                     [D-]         [D+]  \n\n"
      "               |      Healthy |            1 |        Total\n" +
      rule + "\n" +
      "             9 |            1 |            0 |            1\n" + rule + "\n" +
      "            10 |            1 |            0 |            1\n" + rule + "\n" +
      "            11 |            0 |            1 |            1\n" + rule + "\n" +
      "            12 |            0 |            1 |            1\n" + rule + "\n" +
      "         Total |            2 |            2 |            4\n\n\n\n"
      "Cut Point (T+ >)         Sn      Sp     PPV     NPV     LR+     LR-   Kappa     K p<\n" +
      std::string(84, '-') + "\n" +
      "9                     1.000   0.500   0.667   1.000   2.000      NA   0.500   0.3173\n"
      "10                    1.000   1.000   1.000   1.000      NA      NA   1.000      NA\n"
      "11                    0.500   1.000   1.000   0.667      NA   0.500   0.500   0.3173\n\n\n"
      "Area Under ROC Curve: 1.000\n";
  EXPECT_EQ(Stats1::Out1, want);
  EXPECT_EQ(LastTitle(), "Diagnostic-t");
  EXPECT_EQ(Grid(), (std::vector<std::vector<std::string>>{
                        {"t by ref"},
                        {"Cut Point (T+ >)", "Sn", "Sp", "PPV", "NPV", "LR+", "LR-", "Kappa", "K p<"},
                        {"9", "1.000", "0.500", "0.667", "1.000", "2.000", "   NA", "0.500", "0.3173"},
                        {"10", "1.000", "1.000", "1.000", "1.000", "   NA", "   NA", "1.000", "   NA"},
                        {"11", "0.500", "1.000", "1.000", "0.667", "   NA", "0.500", "0.500", "0.3173"},
                        {},
                        {"Area Under the Curve", "1.000"}}));
  EXPECT_EQ(ExploreListbox.CellBorderBottom(1, 8), ui::Border::ThinSolid);
  EXPECT_EQ(Chart11::ChartAUC, "1.000");
  // Curve order, ascending 1 - Sp: (Sn, Sp) = (0.5, 1), (1, 1), (1, 0.5).
  const auto& roc = Chart11::CArray3;
  ASSERT_EQ(roc.Bound1(), 4);
  EXPECT_EQ(Num(roc(1, 0)), 0.5);
  EXPECT_EQ(Num(roc(1, 1)), 1.0);
  EXPECT_EQ(Num(roc(2, 0)), 1.0);
  EXPECT_EQ(Num(roc(2, 1)), 1.0);
  EXPECT_EQ(Num(roc(3, 0)), 1.0);
  EXPECT_EQ(Num(roc(3, 1)), 0.5);
  // The definitions section on request.
  CheckBox1.SetValue(true);
  Run(12, {1}, {2});
  EXPECT_NE(Stats1::Out1.find("Definitions\n" + std::string(83, '-') + "\nSn   Sensitivity:"), std::string::npos);
}

// Two reference variables: the grid and the stored result hold both pairs' rows, each
// pair's headings ruled.
TEST_F(DiagnosticProcTest, EveryPairKeepsItsRows) {
  LoadData({{"t", {"9", "10", "11", "12"}}, {"ref", {"0", "0", "1", "1"}}, {"alt", {"0", "1", "0", "1"}}});
  Choose(12);
  CheckBox1.SetValue(false);
  Run(12, {1}, {2, 3});
  auto rowsAndRules = [] {
    std::vector<std::string> out;
    for (int r = 0; r < ExploreListbox.ListCount(); ++r) {
      const bool ruled = ExploreListbox.CellBorderBottom(r, 8) == ui::Border::ThinSolid;
      out.push_back(ExploreListbox.Cell(r, 0) + (ruled ? " _" : ""));
    }
    return out;
  };
  const std::vector<std::string> want = {"t by ref", "Cut Point (T+ >) _", "9", "10", "11", "", "Area Under the Curve",
                                         "",         "t by alt",           "Cut Point (T+ >) _", "9", "10", "11", "",
                                         "Area Under the Curve"};
  EXPECT_EQ(rowsAndRules(), want);
  // alt: positives 10 and 12 rank above 3 of the 4 (positive, negative) pairs.
  EXPECT_EQ(GridRow(14), (std::vector<std::string>{"Area Under the Curve", "0.750"}));
  ExploreListbox.DeleteAllRows();
  Explore::ExploreListLoad(12);
  EXPECT_EQ(rowsAndRules(), want);
}

// A new data set takes the old one's results off the Explore page, and the status line
// no longer names the procedure that ran before it.
TEST_F(DiagnosticProcTest, APastedDataSetLeavesNoOldResultsOrStatus) {
  LoadData({{"t", {"9", "10", "11", "12"}}, {"ref", {"0", "0", "1", "1"}}});
  Choose(12);
  Run(12, {1}, {2});
  ASSERT_GT(ExploreListbox.ListCount(), 3);
  Status1.SetText("Diagnostic Accuracy Procedure");
  Tools1::DataChanged = false;
  ASSERT_TRUE(Tools1::GridPaste3("a\tb\n1\t2\n3\t4\n"));
  EXPECT_EQ(Stats1::Count1, 2);
  for (int r = 0; r < ExploreListbox.ListCount(); ++r)
    EXPECT_NE(ExploreListbox.Cell(r, 0), "t by ref") << r;
  EXPECT_LE(ExploreListbox.ListCount(), 1);
  EXPECT_EQ(Status1.Text().find("Procedure"), std::string::npos) << Status1.Text();
  EXPECT_EQ(Chart11::ChartAUC, "");  // the example curve's title names no old area
}

TEST_F(DiagnosticProcTest, RefusesBadInput) {
  LoadData({{"t", {"1", "2", "3", "4", "x", ""}}, {"ref", {"0", "1", "2", "2", "1", "0"}}, {"one", {"1", "1", "1", "1", "1", "1"}}});
  Choose(12);
  Run(12, {1}, {1});
  EXPECT_NE(LastEntry().find("The Gold Standard variable must be different than the Test variable."), std::string::npos);
  // Three values of the reference among the cases used, named.
  Run(12, {1}, {2});
  EXPECT_EQ(LastTitle(), "Diagnostic - Error");
  EXPECT_NE(LastEntry().find("it has 3: 0, 1, 2."), std::string::npos);
  // One value: refused too, never read as the diseased cases.
  Run(12, {1}, {3});
  EXPECT_NE(LastEntry().find("it has 1: 1."), std::string::npos);
  // Fewer than two cases: non-numeric test cells are missing.
  LoadData({{"t", {"1", "x", ""}}, {"ref", {"0", "1", "1"}}});
  Choose(12);
  Run(12, {1}, {2});
  EXPECT_NE(LastEntry().find("two observations to run the procedure."), std::string::npos);
  EXPECT_EQ(Chart11::ChartAUC, "");
}

}  // namespace
