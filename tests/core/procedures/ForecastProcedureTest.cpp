/*
 * Runs the forecast procedure end to end and checks the report, the chart array and the refusal
 * messages it leaves behind. Each test loads a table, puts variable numbers in the dependent and
 * independent lists, then calls ArrayForecast, which takes no arguments and finds its input in
 * that shared state. Because charts, lists and settings are static, the fixture resets the chart
 * module on both sides of a test. Expected figures come from R or from short hand-checkable
 * series.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProcTestSupport.h"
#include "base/Resources.h"
#include "charts/builder/ChartsModule.h"
#include "datafile/DataLoader.h"
#include "model/CaseTests.h"
#include "pages/ExploreControls.h"
#include "procedures/ForecastProcedure.h"

namespace {

class ForecastProcedure : public ProcFixture {
 protected:
  void SetUp() override {
    ProcFixture::SetUp();
    ChartsModule::ResetProperties();
    ChartsModule::MainWindowOpened();
    // Set after the reset and the window opening, so that neither can overwrite it.
    ChartsModule::ChartProc = 8;
  }
  void TearDown() override {
    ChartsModule::ResetProperties();
    ProcFixture::TearDown();
  }
  // R: as.numeric(window(Nile, end = 1882)), listed with its years out of order.
  void LoadNile() {
    LoadData({{"year", {"1875", "1871", "1872", "1873", "1874", "1876", "1877", "1878", "1879", "1880", "1881",
                        "1882"}},
              {"flow", {"1160", "1120", "1160", "963", "1210", "1160", "813", "1230", "1370", "1140", "995", "935"}}});
    Stats1::SetLabel(2, "Annual flow");
    Stats1::SetLabel(1, "Year");
  }
  // Takes variable numbers counted from 1, with 0 leaving that list empty. Both lists are cleared
  // first, so a second call within a test replaces the roles instead of adding to them.
  static void Roles(int dv, int iv) {
    MainWindow::DVList.DeleteAllRows();
    MainWindow::IVList.DeleteAllRows();
    if (dv) MainWindow::DVList.AddRow({Stats1::NameOf(dv), std::to_string(dv)});
    if (iv) MainWindow::IVList.AddRow({Stats1::NameOf(iv), std::to_string(iv)});
  }
  static std::string Cell(std::int64_t r, std::int64_t c) { return Txt(ChartsModule::CMArray(r, c)); }
};

TEST_F(ForecastProcedure, NileFilesItsReportAndChartData) {
  LoadNile();
  Roles(2, 1);
  ChartsModule::ArrayForecast();
  EXPECT_TRUE(Messages().empty());
  // The log title uses the variable's name, while the model line below uses the labels set in
  // LoadNile.
  EXPECT_EQ(LastTitle(), "Forecast-flow");
  // R: stats::filter(x, rep(.25, 4), sides = 1); HoltWinters(x, alpha = .1 / .3, beta = FALSE, gamma = FALSE)
  EXPECT_EQ(Line("Forecast Model:"), "Forecast Model: Annual flow by Year");
  // The cases were loaded with 1875 first, so finding 1871 in chart row 1 further down shows that
  // they are sorted by time.
  EXPECT_EQ(Line("1871"), "1871               1120.000                  --                  --                  --");
  // The year after the last case has no observation, only forecasts: the moving average is (1370 +
  // 1140 + 995 + 935) / 4 = 1110.
  EXPECT_EQ(Line("1883"), "1883                     --            1110.000            1102.409            1061.754");
  // The moving average needs four earlier years, so it covers 12 - 4 = 8 of the cases.
  EXPECT_EQ(Line("Data Points"),
            "Data Points              12                   8                  12                  12");
  EXPECT_EQ(Line("Mean Absolute Deviation%"),
            "Mean Absolute Deviation%                  14.8%               12.6%               13.9%");
  EXPECT_EQ(LastEntry(), Stats1::Out1);

  EXPECT_EQ(Cell(0, 1), "flow");
  EXPECT_EQ(Cell(0, 2), "Moving Avg (4)");
  EXPECT_EQ(Cell(0, 3), "Exponent .10");
  EXPECT_EQ(Cell(1, 0), "1871");
  EXPECT_EQ(Cell(1, 1), "1120");
  EXPECT_EQ(Cell(4, 2), "");  // no average before four earlier years
  // Row 5 is 1875, averaged over the four years before it: (1120 + 1160 + 963 + 1210) / 4 =
  // 1113.25.
  EXPECT_EQ(Cell(5, 2), "1113.25");
  EXPECT_EQ(Cell(1, 4), "1120");  // the smoothing's start
  EXPECT_EQ(Cell(13, 0), "1883");
  EXPECT_EQ(Cell(13, 4), "1061.75");
  EXPECT_EQ(ChartsModule::CMMinY, 813);
  EXPECT_EQ(ChartsModule::CMMaxY, 1370);
  EXPECT_EQ(ChartsModule::CMLinek, 4);
  EXPECT_EQ(ChartsModule::CMTitle, "Forecast Model for Annual flow");
  EXPECT_EQ(ChartsModule::CMTitleX, "year");
}

TEST_F(ForecastProcedure, CasesTakenAtFullPrecision) {
  LoadData({{"t", {"1.2", "1.4", "", "1.6", "1.8", "2.0"}},
            {"v", {"9.000001", "9", "5", "n/a", "10", "12"}}});
  Stats1::SetMissingRuleText(2, "9|||||");
  Roles(2, 1);
  ChartsModule::ArrayForecast();
  // 9 is missing, 9.000001 is not; an empty time and a text value leave their cases out.
  EXPECT_EQ(Cell(1, 0), "1.2");
  EXPECT_EQ(Line("Data Points"), "Data Points               3                   0                   3                   3");
  // Smoothing by .1 from 9.000001 gives about 9, 9.1 and 9.39, with mean 9.163; by .3 it gives 9,
  // 9.3 and 10.11, with mean 9.470. Three cases are too few for a moving average, hence NA. The
  // blank after "Mean" keeps the deviation lines from matching.
  EXPECT_EQ(Line("Mean "), "Mean                 10.333                  NA               9.163               9.470");
  EXPECT_EQ(Cell(2, 0), "1.8");
  // The step is the gap between the last two cases kept, 1.8 and 2.0, not the 0.6 between the
  // first two.
  EXPECT_EQ(Cell(4, 0), "2.2");  // 2.0 + 0.2, with the labels' decimals
  EXPECT_EQ(Line("1.2 "), "1.2                   9.000                  --                  --                  --");
}

TEST_F(ForecastProcedure, RefusedRunsFileNothing) {
  LoadNile();
  Roles(2, 2);
  ChartsModule::ArrayForecast();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"|The column variable must be different than the row variable."}));
  EXPECT_TRUE(Stats1::Error1);

  // The text value leaves one usable case, below the minimum of two.
  LoadData({{"t", {"1", "2"}}, {"v", {"5", "x"}}});
  Roles(2, 1);
  ChartsModule::ArrayForecast();
  EXPECT_FALSE(Stats1::Error1);
  EXPECT_EQ(Messages().back(), "|Procedure Help - There must be at least\ntwo observations to run the procedure.\n\n");

  LoadNile();
  Roles(2, 1);
  Stats1::DCZ = 1;
  Stats1::DCZOp = Cases::ControlOp::All;
  ChartsModule::ArrayForecast();
  EXPECT_EQ(Messages().back(),
            "|The forecast runs on one group of cases at a time: choose a control operator other than All.");
  EXPECT_TRUE(Titles().empty());

  Roles(0, 1);
  ChartsModule::ArrayForecast();
  // Messages pile up over the test: three refusals so far, and a run without a dependent variable
  // adds none.
  EXPECT_EQ(Messages().size(), 3u);
  EXPECT_TRUE(Titles().empty());
}

TEST_F(ForecastProcedure, PatientSample) {
  Resources::ResetProperties();
  Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
  DataLoader::Options o;
  o.road = DataLoader::Road::Sample;
  o.sampleText = Resources::PatientForecast();
  o.sampleName = "Patient Forecast.dcs";
  o.useNotices = false;
  DataLoader::Result loaded = DataLoader::Load(o);
  // Reset before the assertion, which leaves the test at once on failure and would otherwise keep
  // the folder set for later tests.
  Resources::ResetProperties();
  ASSERT_TRUE(loaded.ok) << loaded.messageText;
  // The table is moved out of the result here, so loaded.table must not be read afterwards.
  Stats1::InstallDataSet(std::move(loaded.table), loaded.count, loaded.vars);
  Roles(4, 1);  // patients over the month number
  ChartsModule::ArrayForecast();
  EXPECT_EQ(LastTitle(), "Forecast-patients");
  EXPECT_EQ(Line("Data Points"), "Data Points              60                  56                  60                  60");
  // Sixty months fill rows 1 to 60, so row 61 is the forecast month.
  EXPECT_EQ(Cell(61, 0), "61");
}

}  // namespace
