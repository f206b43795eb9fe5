// The forecast chart on recorded pictures: the built-in example in the preview, the
// chart options window's geometry at its design size, the layout rules (insets, row
// step, value mask), data labels, degenerate tables, and the chart builder's run of
// kind 8 from a data set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "ProcTestSupport.h"
#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartBuilderData.h"
#include "charts/builder/ChartsModule.h"
#include "charts/builder/ChartsRun.h"
#include "charts/kit/ChartKit.h"
#include "charts/windows/ChartWindows.h"
#include "charts/procedure/Chart11.h"
#include "pages/ExploreControls.h"
#include "procedures/ChartBuilderRuns.h"
#include "procedures/ForecastProcedure.h"
#include "stats/Forecast.h"

namespace {

using Call = ui::RecordingGraphics::Call;
namespace CM = ChartsModule;

class ForecastChart : public ProcFixture {
 protected:
  void SetUp() override {
    ProcFixture::SetUp();
    Chart11::ResetProperties();
    CM::ResetProperties();
    CM::MainWindowOpened();
    CM::PreviewPicture = CM::WindowPicture = nullptr;
    CM::InstallRoutines();
    CM::InstallProcedureRuns();
    Window51::CreateControls();
    CM::ChartProc = 8;
  }
  void TearDown() override {
    CM::Slots = {};
    CM::ResetProperties();
    ProcFixture::TearDown();
  }
  // R: as.numeric(window(Nile, end = 1882))
  void LoadNile() {
    LoadData({{"year", {"1871", "1872", "1873", "1874", "1875", "1876", "1877", "1878", "1879", "1880", "1881",
                        "1882"}},
              {"flow", {"1120", "1160", "963", "1210", "1160", "1160", "813", "1230", "1370", "1140", "995", "935"}}});
    Stats1::SetLabel(2, "Annual flow");
  }
  static void Roles(int dv, int iv) {
    MainWindow::DVList.DeleteAllRows();
    MainWindow::IVList.DeleteAllRows();
    if (dv) MainWindow::DVList.AddRow({Stats1::NameOf(dv), std::to_string(dv)});
    if (iv) MainWindow::IVList.AddRow({Stats1::NameOf(iv), std::to_string(iv)});
  }
  // The texts drawn at x = 21 in the default size below the title: the value labels.
  static std::vector<std::string> ScaleLabels(const ui::Picture& p) {
    std::vector<std::string> out;
    for (const Call& c : p.Of("text"))
      if (c.args[0] == 21 && c.fontSize == 0 && c.args[1] > 60) out.push_back(Text::Trim(c.text));
    return out;
  }
  static std::vector<Call> Polylines(const ui::Picture& p, ui::Color c) {
    std::vector<Call> out;
    for (const Call& call : p.Of("polyline"))
      if (call.color == c) out.push_back(call);
    return out;
  }
  static std::optional<Call> TextCall(const ui::Picture& p, const std::string& text) {
    for (const Call& c : p.Of("text"))
      if (c.text == text) return c;
    return std::nullopt;
  }
  static std::vector<std::string> TextsOfSize(const ui::Picture& p, double size) {
    std::vector<std::string> out;
    for (const Call& c : p.Of("text"))
      if (c.fontSize == size) out.push_back(c.text);
    return out;
  }
};

TEST_F(ForecastChart, PreviewDrawsTheExampleBeforeAVariableIsChosen) {
  MainWindow::GraphCanvas3.SetBounds({0, 0, 600, 400});
  CM::ColorArray.assign(1, ui::RGB(0, 0, 0));
  CM::Line3();
  ASSERT_TRUE(CM::PreviewPicture);
  const ui::Picture& p = *CM::PreviewPicture;
  // 600 x 400: plot 90..580 by 60..340, scale from y 320 up to 80, grid every 24.
  EXPECT_EQ(ScaleLabels(p), (std::vector<std::string>{"5.0", "5.5", "6.0", "6.5", "7.0", "7.5", "8.0", "8.5", "9.0",
                                                       "9.5", "10.0"}));
  EXPECT_EQ(TextCall(p, "          5.0")->args[1], 323);  // two blanks per character short of 8
  std::vector<double> grid;
  for (const Call& c : p.Of("line"))
    if (c.args[0] == 85) grid.push_back(c.args[1]);
  EXPECT_EQ(grid, (std::vector<double>{320, 296, 272, 248, 224, 200, 176, 152, 128, 104, 80}));
  EXPECT_EQ(p.Of("line")[0].args[2], 87 + 490);
  EXPECT_EQ(TextCall(p, "Actual")->args, (std::vector<double>{21, 52, 0}));
  const std::optional<Call> title = TextCall(p, "Forecast");
  EXPECT_EQ(title->fontSize, 14);
  EXPECT_EQ(title->args[1], 20);
  EXPECT_EQ(TextsOfSize(p, 13), (std::vector<std::string>{"Y Var", "Moving Avg", "Exponent .01", "Exponent .03",
                                                          "Year/Quarter"}));
  EXPECT_EQ(TextsOfSize(p, 11), (std::vector<std::string>{"Y1Q1", "Y1Q2", "Y1Q3", "Y1Q4", "Y2Q1", "Y2Q2", "Y2Q3",
                                                          "Y2Q4", "Y3Q1"}));
  // Nine rows: the first 30 right of the plot's edge, a step of trunc(490 / 9) = 54.
  const auto& palette = CM::ColorArray;
  ASSERT_EQ(palette.size(), 5u);
  EXPECT_EQ(palette[1], ui::RGB(110, 118, 255));
  EXPECT_EQ(palette[4], ui::RGB(119, 136, 153));
  const std::vector<Call> actual = Polylines(p, palette[1]), average = Polylines(p, palette[2]);
  ASSERT_EQ(actual.size(), 1u);
  ASSERT_EQ(average.size(), 1u);
  // The actual values end at Y2Q4; 8 lies at 320 - 3/5 of 240.
  ASSERT_EQ(actual[0].points.size(), 8u);
  EXPECT_EQ(actual[0].points.front(), (ui::Point{120, 176}));
  EXPECT_EQ(actual[0].points.back().x, 120 + 7 * 54);
  EXPECT_EQ(actual[0].pen, 2);
  // The average (4 periods) runs from Y2Q1 to Y3Q1.
  ASSERT_EQ(average[0].points.size(), 5u);
  EXPECT_EQ(average[0].points.front().x, 120 + 4 * 54);
  EXPECT_EQ(Polylines(p, palette[4])[0].points.size(), 9u);
  EXPECT_EQ(CM::CMColorLine, palette[4]);
  // The plot area's background lies under the grid; the border closes the picture.
  std::size_t bg = p.calls.size(), firstLine = p.calls.size();
  for (std::size_t i = 0; i < p.calls.size(); ++i) {
    if (p.calls[i].op == "fillrect" && p.calls[i].color == CM::CMColorBG && bg == p.calls.size()) bg = i;
    if (p.calls[i].op == "line" && firstLine == p.calls.size()) firstLine = i;
  }
  ASSERT_LT(bg, firstLine);
  EXPECT_EQ(p.calls[bg].args, (std::vector<double>{90, 60, 490, 280}));
  EXPECT_EQ(p.calls.back().op, "rect");
  EXPECT_EQ(p.calls.back().args, (std::vector<double>{0, 0, 600, 400}));
}

TEST_F(ForecastChart, WindowGeometryAtTheDesignSize) {
  LoadNile();
  Roles(2, 1);
  CM::ArrayForecast();
  CM::CMCustomBG = false;
  CM::Line4();
  ASSERT_TRUE(CM::WindowPicture);
  const ui::Picture& p = *CM::WindowPicture;
  ASSERT_EQ(p.Width(), 778);
  ASSERT_EQ(p.Height(), 572);
  ASSERT_EQ(p.Of("rect").size(), 2u);
  EXPECT_EQ(p.Of("rect")[0].args, (std::vector<double>{90, 60, 668, 452}));  // x 90-758, y 60-512
  // Base 492, grid step 41: the top grid line at 82, the largest value plotted at 80.
  std::vector<double> grid;
  for (const Call& c : p.Of("line"))
    if (c.args[0] == 85) {
      grid.push_back(c.args[1]);
      EXPECT_EQ(c.args[2], 755);
    }
  ASSERT_EQ(grid.size(), 11u);
  EXPECT_EQ(grid.front(), 492);
  EXPECT_EQ(grid.back(), 82);
  // Tenths of 813 to 1,370, each level as it is (R: seq(813, 1370, length.out = 11)).
  EXPECT_EQ(ScaleLabels(p), (std::vector<std::string>{"813", "868.7", "924.4", "980.1", "1,035.8", "1,091.5",
                                                       "1,147.2", "1,202.9", "1,258.6", "1,314.3", "1,370"}));
  EXPECT_EQ(TextCall(p, "          813")->args[1], 495);
  const std::vector<Call> actual = Polylines(p, CM::ColorArray[1]);
  ASSERT_EQ(actual.size(), 1u);
  ASSERT_EQ(actual[0].points.size(), 12u);
  // 13 rows (the next year's included): inset 30, step trunc(668 / 13) = 51.
  EXPECT_EQ(actual[0].points[0].x, 120);
  EXPECT_EQ(actual[0].points[6], (ui::Point{120 + 6 * 51, 492}));  // 813, the smallest
  EXPECT_EQ(actual[0].points[8], (ui::Point{120 + 8 * 51, 80}));   // 1370, the largest
  // The average of 4 years starts in 1875; every row has its tick and label.
  EXPECT_EQ(Polylines(p, CM::ColorArray[2])[0].points.front().x, 120 + 4 * 51);
  EXPECT_EQ(TextsOfSize(p, 11).size(), 13u);
  EXPECT_EQ(TextsOfSize(p, 11).back(), "1883");
  EXPECT_EQ(CM::CMLinek, 4);
  EXPECT_EQ(CM::CMTitleLeft, 90);
}

TEST_F(ForecastChart, LayoutRules) {
  struct Row {
    std::int64_t rows;
    double inset, step;
  };
  // W = 778: a plot 668 wide.
  for (const Row& r : {Row{6, 40, 111}, Row{7, 30, 95}, Row{14, 30, 47}, Row{15, 20, 44}, Row{400, 20, 1}}) {
    const CM::ForecastGeometry q = CM::ForecastLayout(778, 572, r.rows);
    EXPECT_EQ(q.inset, r.inset) << r.rows;
    EXPECT_EQ(q.step, r.step) << r.rows;
  }
  // More rows than pixels: a fractional step that keeps the last row on the frame.
  const CM::ForecastGeometry many = CM::ForecastLayout(778, 572, 5000);
  EXPECT_GT(many.step, 0);
  EXPECT_DOUBLE_EQ(many.inset + 4999 * many.step, 668);
  // 670 rows would give a whole step of 0 and 600 rows a last row past the frame.
  for (std::int64_t rows : {600, 670}) {
    const CM::ForecastGeometry q = CM::ForecastLayout(778, 572, rows);
    EXPECT_LE(q.inset + (rows - 1) * q.step, 668 + 1e-9);
    EXPECT_GT(q.step, 0.9);
  }
  struct Mask {
    double top;
    const char* mask;
  };
  for (const Mask& m : {Mask{19.99, "-0.0"}, Mask{20, "-0"}, Mask{999.5, "-0"}, Mask{1000, "-###,###"}})
    EXPECT_STREQ(CM::ForecastValueMask(m.top), m.mask) << m.top;
}

TEST_F(ForecastChart, DataLabelsTitlesAndLegend) {
  MainWindow::GraphCanvas3.SetBounds({0, 0, 600, 400});
  Chart11::DataPoints = true;
  CM::Line3();  // the example
  const ui::Picture& p = *CM::PreviewPicture;
  const ui::Color blue = CM::ColorArray[1], green = CM::ColorArray[2];
  std::vector<Call> dots;
  for (const Call& c : p.Of("fillroundrect")) dots.push_back(c);
  // 8 actual values, 5 averages, 9 and 9 smoothings; each series' first dot is black.
  ASSERT_EQ(dots.size(), 31u);
  EXPECT_EQ(dots[0].color, ui::RGB(0, 0, 0));
  EXPECT_EQ(dots[0].args, (std::vector<double>{118, 175, 5, 5, 5, 5}));
  EXPECT_EQ(dots[1].color, blue);
  EXPECT_EQ(dots[8].color, ui::RGB(0, 0, 0));  // the average's first, in Y2Q1
  EXPECT_EQ(dots[8].args[0], 120 + 4 * 54 - 2);
  EXPECT_EQ(dots[9].color, green);
  // The first label below right of its point, a later one ending at its point.
  const std::optional<Call> first = TextCall(p, "(8)(Y1Q1)");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->args[0], 122);
  EXPECT_EQ(first->args[1], 176 + 15);
  EXPECT_EQ(first->fontSize, 9);
  const std::optional<Call> later = TextCall(p, "(6)(Y1Q2)");
  ASSERT_TRUE(later);
  EXPECT_EQ(later->args[0] + 9 * 0.6 * 9, 174);
  EXPECT_FALSE(TextCall(p, "()(Y3Q1)"));  // no actual value in the next interval

  // An empty value title becomes "Count" and stays; long legend names are cut.
  MainWindow::DVList.AddRow({"v", "1"});
  CM::CMTitleY.clear();
  CM::CMArray(0, 1) = std::string("fifteen letters");
  CM::CMArray(0, 2) = std::string("sixteen letters!");
  CM::Line3();
  EXPECT_EQ(CM::CMTitleY, "Count");
  EXPECT_TRUE(TextCall(*CM::PreviewPicture, "Count"));
  EXPECT_TRUE(TextCall(*CM::PreviewPicture, "fifteen letters"));
  EXPECT_TRUE(TextCall(*CM::PreviewPicture, "sixteen lett"));

  // Legend and time-axis title: size 13 up to 6 series, 10 beyond.
  for (int series : {6, 7}) {
    CM::CMArray.Redim(3, series);
    for (int c = 1; c <= series; ++c) CM::CMArray(0, c) = "s" + std::to_string(c);
    CM::CMLinek = series;
    CM::Line3();
    EXPECT_EQ(TextCall(*CM::PreviewPicture, "s1")->fontSize, series > 6 ? 10 : 13);
    EXPECT_EQ(TextCall(*CM::PreviewPicture, CM::CMTitleX)->fontSize, series > 6 ? 10 : 13);
  }
}

TEST_F(ForecastChart, FlatAndDegenerateTables) {
  MainWindow::GraphCanvas3.SetBounds({0, 0, 600, 400});
  MainWindow::DVList.AddRow({"v", "1"});
  // One value throughout: the series lies mid-plot and the labels differ.
  CM::CMArray.Redim(3, 4);
  for (int r = 1; r <= 3; ++r)
    for (int c = 1; c <= 4; ++c) CM::CMArray(r, c) = std::string("7");
  CM::CMMinY = CM::CMMaxY = 7;
  CM::CMLinek = 4;
  CM::Line3();
  const std::vector<Call> line = Polylines(*CM::PreviewPicture, CM::ColorArray[1]);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(line[0].points[0].y, 320 - 120);
  EXPECT_EQ(ScaleLabels(*CM::PreviewPicture).front(), "6.0");

  // Tables left by another chart: too few columns or rows, a short palette.
  struct Case {
    std::int64_t rows, cols;
    double linek;
  };
  for (const Case& c : {Case{0, 0, 4}, Case{-1, -1, 4}, Case{5, 1, 4}, Case{1, 4, 9}}) {
    CM::CMArray.Redim(c.rows, c.cols);
    CM::CMLinek = c.linek;
    CM::ColorArray.assign(1, ui::RGB(0, 0, 0));
    CM::Line3();
    ASSERT_TRUE(CM::PreviewPicture);
    CM::Line4();
    ASSERT_TRUE(CM::WindowPicture);
  }
  CM::CMArray.Redim(0, 0);
  CM::Line4();
  EXPECT_TRUE(TextCall(*CM::WindowPicture, "No data to chart"));
}

// A long run keeps its rows as numbers, a short one as the texts shown: drawn from
// either, the chart is the same, call for call. Values near a half at the shown
// decimals read as their texts round them (1.005 shows 1.01), in the lines' points
// and in the data labels.
TEST_F(ForecastChart, RowsKeptAsNumbersDrawAsTheirTexts) {
  MainWindow::GraphCanvas3.SetBounds({0, 0, 600, 400});
  MainWindow::DVList.AddRow({"v", "1"});
  Chart11::DataPoints = true;
  struct Case {
    const char* name;
    std::vector<double> values;
    std::vector<double> settings;  // ForecastArray
  };
  std::vector<double> wave;
  for (int i = 0; i < 2500; ++i) wave.push_back(std::round(1000 * std::sin(i / 40.0)) / 200 + (i % 7) * 0.0025);
  const std::vector<Case> cases = {
      {"near halves", {1.005, 2.675, 1.125, -0.004, -1.005, 0.000005, 1.000015, 1, 1.01, 1, 1.01, -0.125, 0.005, -2.5e-6,
                       12345.678905, 3},
       {0, .5, .5, 0, 0, 0, 0, .5, .25}},
      {"huge and tiny", {1e16, -3e15, 2.5e-6, 0, -0.0000049, 7e15, 1e-300}, {2, .25, .25, .25, .25, 0, 0, .1, .3}},
      {"long", wave, {3, .3, .25, .2, .15, .1, 0, .5, .3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CM::ForecastArray = c.settings;
    CM::ForecastInput in;
    in.values = c.values;
    for (std::size_t i = 0; i < c.values.size(); ++i) in.times.push_back("T" + std::to_string(i + 1));
    in.parameters = Forecast::FromArray(CM::ForecastArray);
    in.variableName = "v";
    in.heading = {"v", "t", "t", ""};
    CM::ForecastInput copy = in;
    const Forecast::Result r = CM::RunForecast(copy);
    std::vector<ui::PicturePtr> drawn[2];
    for (int asTexts = 0; asTexts < 2; ++asTexts) {
      CM::InstallForecastTable(in, r, asTexts ? CM::kForecastTextRows + 10000 : 0);
      ASSERT_EQ(CM::CMArray.Bound1(), asTexts ? static_cast<std::int64_t>(c.values.size()) + 1 : 0);
      ASSERT_EQ(CM::ForecastSeries.times.size(), asTexts ? 0u : c.values.size() + 1);
      CM::Line3();
      CM::Line4();
      drawn[asTexts] = {CM::PreviewPicture, CM::WindowPicture};
    }
    for (std::size_t f = 0; f < 2; ++f) {
      const ui::Picture &a = *drawn[0][f], &b = *drawn[1][f];
      ASSERT_EQ(a.calls.size(), b.calls.size());
      for (std::size_t i = 0; i < a.calls.size(); ++i) {
        const Call &x = a.calls[i], &y = b.calls[i];
        ASSERT_EQ(x.op, y.op) << i;
        EXPECT_EQ(x.args, y.args) << i << " " << x.op;
        EXPECT_EQ(x.points, y.points) << i << " " << x.op;
        EXPECT_EQ(x.text, y.text) << i;
        EXPECT_EQ(x.color, y.color) << i;
        EXPECT_EQ(x.pen, y.pen) << i;
        EXPECT_EQ(x.fontSize, y.fontSize) << i;
      }
    }
    if (c.values.size() == 16) { EXPECT_TRUE(TextCall(*drawn[0][0], "(12345.67891)(T15)")); }  // a half rounded up
  }

  // A table that another chart writes into CMArray is drawn from it, not from the
  // numbers kept before.
  CM::ForecastInput in;
  in.values = wave;
  for (std::size_t i = 0; i < wave.size(); ++i) in.times.push_back("t");
  CM::InstallForecastTable(in, CM::RunForecast(in));
  ASSERT_EQ(CM::ForecastRows().Count(), 2501);
  CM::CMArray.Redim(0, 4);  // an empty table with other names
  CM::CMArray(0, 1) = std::string("count");
  EXPECT_EQ(CM::ForecastRows().Count(), 0);
  CM::ForecastExample();
  EXPECT_EQ(CM::ForecastRows().Count(), 9);
  EXPECT_EQ(CM::ForecastRows().Time(1), "Y1Q1");
}

TEST_F(ForecastChart, TheChartBuilderRunsTheForecastAndRedrawsThePreview) {
  LoadNile();
  MainWindow::GraphCanvas3.SetBounds({0, 0, 600, 400});
  Roles(2, 1);
  CM::RunChart();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(LastTitle(), "Forecast-flow");
  ASSERT_TRUE(CM::PreviewPicture);
  EXPECT_TRUE(TextCall(*CM::PreviewPicture, "Forecast Model for Annual flow"));
  EXPECT_TRUE(TextCall(*CM::PreviewPicture, "Moving Avg (4)"));

  // Other settings take effect at the next run: three periods, an exponent of 1.5 that
  // only Close stores, whose forecasts leave the actual values' range.
  CM::ForecastArray = {1, .5, .3, .2, 0, 0, 0, .1, 1.5};
  CM::RunChart();
  EXPECT_EQ(Titles().size(), 2u);
  EXPECT_TRUE(TextCall(*CM::PreviewPicture, "Moving Avg (3)"));
  EXPECT_GT(CM::CMMaxY, 1370);
  double top = 1e9;
  for (const Call& c : Polylines(*CM::PreviewPicture, CM::ColorArray[4]))
    for (const ui::Point& pt : c.points) top = std::min(top, pt.y);
  EXPECT_NEAR(top, 80, 0.01);  // the highest forecast at the scale's top, inside the plot

  // A refused run keeps the table and draws it again.
  Roles(2, 2);
  CM::RunChart();
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(TextCall(*CM::PreviewPicture, "Moving Avg (3)"));
  EXPECT_EQ(Titles().size(), 2u);
}

}  // namespace
