// The chart builder's run, redraws, charts view and drawn kinds, on recorded pictures:
// the role checks, a refused build keeping the previous chart, the progress notice,
// the worked geometry of each kind, the category caps and degenerate tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AxisLabelsSupport.h"
#include "ExploreTestSupport.h"
#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartBuilderData.h"
#include "charts/builder/ChartsModule.h"
#include "charts/builder/ChartsRun.h"
#include "charts/kit/ChartKit.h"
#include "charts/windows/ChartWindows.h"
#include "charts/procedure/Chart11.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreOptions.h"
#include "procedures/ChartBuilderRuns.h"
#include "ui/PictureExport.h"

namespace {

using Call = ui::RecordingGraphics::Call;
namespace CM = ChartsModule;

class ChartBuilderRun : public ExplorePageFixture {
 protected:
  void SetUp() override {
    ExplorePageFixture::SetUp();
    Chart11::ResetProperties();
    CM::ResetProperties();
    CM::PreviewPicture = CM::WindowPicture = nullptr;
    CM::InstallRoutines();
    CM::InstallProcedureRuns();
    Window51::CreateControls();
  }
  void TearDown() override {
    CM::Slots = {};
    ui::InstallPictureExport(nullptr);
    ExplorePageFixture::TearDown();
  }
  static void Role(ui::ListBox& l, const std::string& name, int column) {
    l.AddRow({name, std::to_string(column), ""});
  }
  static std::vector<Call> Fills(const ui::Picture& p, ui::Color c) {
    std::vector<Call> out;
    for (const auto& call : p.Of("fillrect"))
      if (call.color == c) out.push_back(call);
    return out;
  }
  static bool Has(const ui::Picture& p, const std::string& text) {
    for (const auto& t : p.Texts())
      if (t == text) return true;
    return false;
  }
  // A picture of W x H drawn by a kind's routine.
  template <class F>
  static std::shared_ptr<ui::Picture> Draw(double W, double H, F draw, CM::Form f = CM::Form::Preview) {
    auto p = std::make_shared<ui::Picture>(W, H);
    draw(*p, f);
    return p;
  }
  // Texts that end at x = right, from the bottom up: (text, baseline).
  static std::vector<std::pair<std::string, double>> RightAligned(const ui::Picture& p, double right) {
    std::vector<std::pair<std::string, double>> out;
    ui::RecordingGraphics m(p.Width(), p.Height());
    for (const auto& c : p.Of("text")) {
      m.SetFont(c.font, c.fontSize);
      if (std::fabs(c.args[0] + m.TextWidth(c.text) - right) < 1e-6) out.push_back({c.text, c.args[1]});
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
  }
  // Texts on one baseline, from left to right.
  static std::vector<std::string> OnBaseline(const ui::Picture& p, double y) {
    std::vector<std::pair<double, std::string>> at;
    for (const auto& c : p.Of("text"))
      if (c.args[1] == y) at.push_back({c.args[0], c.text});
    std::sort(at.begin(), at.end());
    std::vector<std::string> out;
    for (const auto& [x, t] : at) out.push_back(t);
    return out;
  }
  static std::vector<double> Lefts(const std::vector<Call>& calls) {
    std::vector<double> out;
    for (const auto& c : calls) out.push_back(c.args[0]);
    return out;
  }
};

TEST_F(ChartBuilderRun, RoleChecksSayWhatIsMissingAndChangeNothing) {
  LoadData({{"a", {"1", "2", "2"}}, {"b", {"x", "y", "y"}}});
  struct Case {
    double kind;
    bool dv, iv;
    const char* message;  // nullptr: the run goes on
  } cases[] = {
      {1, false, false, "Please enter a variable"},  {2, false, true, "Please enter a variable"},
      {2, true, false, "Please enter a By variable."}, {7, true, false, "Please enter a Time variable."},
      {8, true, false, "Please enter a Time variable."}, {9, true, false, "Please enter a X axis variable."},
      {10, true, false, "Please enter a X axis variable."}, {1, true, false, nullptr},
      {4, true, false, nullptr},  {6, true, false, nullptr},
  };
  for (const auto& c : cases) {
    MainWindow::DVList.DeleteAllRows();
    MainWindow::IVList.DeleteAllRows();
    if (c.dv) Role(MainWindow::DVList, "a", 1);
    if (c.iv) Role(MainWindow::IVList, "b", 2);
    CM::ChartProc = c.kind;
    CM::CreateChart = false;
    CM::CMTitle = "kept";
    notices->shown.clear();
    CM::RunChart();
    if (c.message) {
      EXPECT_EQ(Messages(), std::vector<std::string>{std::string("|") + c.message}) << c.kind;
      EXPECT_FALSE(CM::CreateChart) << c.kind;
      EXPECT_EQ(CM::CMTitle, "kept") << c.kind;
    } else {
      EXPECT_TRUE(CM::CreateChart) << c.kind;
      EXPECT_EQ(CM::DCY1, 1) << c.kind;
    }
  }
}

TEST_F(ChartBuilderRun, ARunBuildsAndDrawsTheKindAndARefusalKeepsThePreviousChart) {
  LoadData({{"colour", {"red", "blue", "red", "green", "red"}}, {"one", {"5", "", "", "", ""}}});
  MainWindow::GraphCanvas3.SetBounds({0, 0, 509, 300});
  Role(MainWindow::DVList, "colour", 1);
  CM::ChartProc = 0;
  Toolbar21().SetEnabled(Toolbar2::Cut, true);
  CM::RunChart();
  EXPECT_EQ(CM::ChartProc, 1);  // no kind chosen: a column chart
  ASSERT_EQ(CM::CMArray.Bound1(), 3);
  EXPECT_EQ(ChartKit::CellText(CM::CMArray(3, 0)), "red");
  EXPECT_EQ(CM::CMTitle, "colour");
  ASSERT_TRUE(CM::PreviewPicture);
  EXPECT_EQ(CM::PreviewPicture->Width(), 509);
  EXPECT_EQ(Fills(*CM::PreviewPicture, CM::CMColorBar).size(), 3u);
  EXPECT_TRUE(MainWindow::GraphCanvas3.Visible());
  EXPECT_FALSE(Toolbar21().Item(Toolbar2::Cut).Enabled);
  EXPECT_TRUE(Messages().empty());

  // A variable with one case: the message, and the chart and title stay.
  MainWindow::DVList.DeleteAllRows();
  Role(MainWindow::DVList, "one", 2);
  CM::RunChart();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("two observations"), std::string::npos);
  EXPECT_EQ(CM::CMArray.Bound1(), 3);
  EXPECT_EQ(CM::CMTitle, "colour");
  EXPECT_EQ(Fills(*CM::PreviewPicture, CM::CMColorBar).size(), 3u);

  // A pie run turns value labels and percents on; they stay for the redraws.
  MainWindow::DVList.DeleteAllRows();
  Role(MainWindow::DVList, "colour", 1);
  CM::ChartProc = 4;
  CM::RunChart();
  EXPECT_TRUE(Chart11::DataPoints);
  EXPECT_TRUE(CM::CMChartPercent);
  EXPECT_TRUE(Has(*CM::PreviewPicture, "60%"));
  CM::RunChart3();
  EXPECT_TRUE(Has(*CM::PreviewPicture, "60%"));
}

// Value labels of fractional values are found under either separator, as the
// procedures find them: the bar's category and the line's time points.
TEST_F(ChartBuilderRun, ValueLabelsOfFractionalValuesUnderEitherSeparator) {
  for (const char sep : {'.', ','}) {
    Stats1::SetDecimalSep(std::string(1, sep));
    auto in = [sep](const std::string& t) { return InSeparator({t}, sep)[0]; };
    LoadData({{"dose", InSeparator({"0.5", "0.5", "1", "2"}, sep)}, {"y", {"3", "4", "5", "6"}},
              {"time", InSeparator({"0.5", "1", "2.5", "3"}, sep)}});
    Stats1::SetValueLabelText(1, 1, in("0.5=half dose"));
    Stats1::SetValueLabelText(3, 1, in("0.5=start"));
    Stats1::SetValueLabelText(3, 2, in("2.5=noon"));
    MainWindow::DVList.DeleteAllRows();
    MainWindow::IVList.DeleteAllRows();
    Role(MainWindow::DVList, "dose", 1);
    CM::ChartProc = 1;
    CM::RunChart();
    ASSERT_EQ(CM::CMArray.Bound1(), 3) << sep;
    EXPECT_EQ(ChartKit::CellText(CM::CMArray(1, 0)), "half dose") << sep;
    MainWindow::DVList.DeleteAllRows();
    Role(MainWindow::DVList, "y", 2);
    Role(MainWindow::IVList, "time", 3);
    CM::ChartProc = 7;
    CM::RunChart();
    EXPECT_EQ(CM::LineTable.Label(0), "start") << sep;
    EXPECT_EQ(CM::LineTable.Label(2), "noon") << sep;
  }
  Stats1::SetDecimalSep(".");
}

TEST_F(ChartBuilderRun, TheProgressNoticeShowsAbove50000Cases) {
  for (int n : {50000, 50001}) {
    Stats1::NewDataSet();
    Stats1::SetName(1, "v");
    for (int r = 0; r < n; ++r) Stats1::SetCell(16.0 + r, 1, r % 3 ? "1" : "2");
    Stats1::Vars = 1;
    ASSERT_EQ(Stats1::Count1, n);
    MainWindow::DVList.DeleteAllRows();
    Role(MainWindow::DVList, "v", 1);
    CM::ChartProc = 1;
    notices->shown.clear();
    CM::RunChart();
    std::vector<std::string> progress;
    for (const auto& s : notices->shown)
      if (s.kind == "progress") progress.push_back(s.text);
    if (n == 50000) EXPECT_TRUE(progress.empty());
    else EXPECT_EQ(progress.front(), "Running . . .");
    EXPECT_FALSE(Tools1::Load1Active);
  }
}

TEST_F(ChartBuilderRun, GroupedRedrawsNeedACalculatedCrosstab) {
  Role(MainWindow::DVList, "a", 1);
  Role(MainWindow::IVList, "b", 2);
  for (double kind : {1.0, 3.0}) {
    CM::ChartProc = kind;
    notices->shown.clear();
    CM::RunChart3();
    CM::RunChart2();
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "|No data available. Please calculate the chart before viewing chart options.");
  }
  CM::ChartProc = 2;  // the stacked chart draws without the message
  notices->shown.clear();
  CM::RunChart3();
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(CM::PreviewPicture);
}

TEST_F(ChartBuilderRun, ColumnAndBarGeometryOfTheExamples) {
  CM::ColumnExample();
  auto p = Draw(509, 300, CM::DrawColumns);
  const auto cols = Fills(*p, CM::CMColorBar);
  EXPECT_EQ(Lefts(cols), (std::vector<double>{76, 159, 242, 325, 408}));
  EXPECT_EQ(cols[0].args[2], 78);
  for (const auto& c : cols) EXPECT_EQ(c.args[1] + c.args[3], 245);  // B = CH - 55
  EXPECT_LT(cols[2].args[1], cols[3].args[1]);  // 60 rises above 50
  EXPECT_TRUE(Has(*p, "Count") && Has(*p, "Column Chart") && Has(*p, "Categories"));

  // Window form: 10 categories at 700 wide give 56-wide columns 61 apart.
  CM::CMArray.Redim(10, 2);
  for (int i = 1; i <= 10; ++i) {
    CM::CMArray(i, 0) = std::string(1, static_cast<char>('a' + i));
    CM::CMArray(i, 1) = static_cast<double>(i);
  }
  auto w = Draw(700, 500, CM::DrawColumns, CM::Form::Window);
  const auto wide = Fills(*w, CM::CMColorBar);
  ASSERT_EQ(wide.size(), 10u);
  EXPECT_EQ(Lefts(wide)[2], 198);
  EXPECT_EQ(wide[0].args[2], 56);
  EXPECT_EQ(CM::CMTitleLeft, 70);

  CM::BarExample();
  auto b = Draw(509, 300, CM::DrawBars);
  const auto bars = Fills(*b, CM::CMColorBar);
  std::vector<double> tops;
  for (const auto& c : bars) tops.push_back(c.args[1]);
  EXPECT_EQ(tops, (std::vector<double>{62, 98, 134, 170, 206}));
  EXPECT_EQ(bars[0].args[3], 28);
  EXPECT_TRUE(Has(*b, "Horizontal Bar Chart"));
}

TEST_F(ChartBuilderRun, GroupedGeometryOfTheWorkedExamples) {
  // Clustered columns, 3 series by 4 clusters on 600 x 300.
  CM::CMRows = 3;
  CM::CMCols = 4;
  CM::CMArray.Redim(4, 5);
  for (int r = 1; r <= 3; ++r) {
    CM::CMArray(r, 0) = "s" + std::to_string(r);
    for (int c = 1; c <= 4; ++c) CM::CMArray(r, c) = static_cast<double>(r * c);
  }
  for (int c = 1; c <= 4; ++c) CM::CMArray(0, c) = "c" + std::to_string(c);
  CM::CMChartPercent = false;
  auto p = Draw(600, 300, CM::DrawClusteredColumns);
  std::vector<double> firsts;
  for (int r = 1; r <= 3; ++r) firsts.push_back(Fills(*p, CM::ColorArray[static_cast<std::size_t>(r)])[0].args[0]);
  EXPECT_EQ(firsts, (std::vector<double>{80, 119, 158}));
  std::vector<double> lasts;
  for (int r = 1; r <= 3; ++r) lasts.push_back(Fills(*p, CM::ColorArray[static_cast<std::size_t>(r)])[3].args[0]);
  EXPECT_EQ(lasts, (std::vector<double>{461, 500, 539}));

  // Stacked columns: the example in percent.
  CM::StackedExample();
  Chart11::DataPoints = true;
  auto s = Draw(600, 300, CM::DrawStackedColumns);
  std::vector<double> heights, xs;
  for (int r = 1; r <= 5; ++r) heights.push_back(Fills(*s, CM::ColorArray[static_cast<std::size_t>(r)])[0].args[3]);
  EXPECT_EQ(heights, (std::vector<double>{61, 28, 10, 54, 6}));
  for (const auto& c : Fills(*s, CM::ColorArray[1]))
    if (c.args[2] > 5) xs.push_back(c.args[0]);  // not the legend's swatch
  EXPECT_EQ(xs, (std::vector<double>{75, 181, 287, 393, 499}));
  EXPECT_TRUE(Has(*s, "38%") && Has(*s, "Stacked Column Chart") && Has(*s, "Education Level"));

  // Counts stack by the largest column total also with the "across" base.
  CM::CMChartPercent = false;
  CM::NestAll = true;
  auto n = Draw(600, 300, CM::DrawStackedColumns);
  std::map<double, double> stacks;  // column left edge -> stack height
  for (int r = 1; r <= 5; ++r)
    for (const auto& c : Fills(*n, CM::ColorArray[static_cast<std::size_t>(r)]))
      if (c.args[2] > 5) stacks[c.args[0]] += c.args[3];
  double tallest = 0;
  for (const auto& [x, h] : stacks) tallest = std::max(tallest, h);
  EXPECT_LE(tallest, 160 - 20);
  EXPECT_GE(tallest, 160 - 20 - 5 - 20);  // the nice top lies at or above the largest total
}

TEST_F(ChartBuilderRun, ValueAxesOfTheWorkedExamples) {
  using L = std::vector<std::string>;
  auto grouped = [](std::vector<std::vector<double>> cells) {
    CM::CMRows = static_cast<int>(cells.size());
    CM::CMCols = static_cast<int>(cells[0].size());
    CM::CMArray.Redim(CM::CMRows + 1, CM::CMCols + 1);
    for (int r = 1; r <= CM::CMRows; ++r) {
      CM::CMArray(r, 0) = "r" + std::to_string(r);
      for (int c = 1; c <= CM::CMCols; ++c) CM::CMArray(r, c) = cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
    }
    for (int c = 1; c <= CM::CMCols; ++c) CM::CMArray(0, c) = "c" + std::to_string(c);
    CM::CMChartPercent = false;
  };
  // Vertical value axes: labels right-aligned at x 62, baseline 3 below each level.
  struct Case {
    const char* name;
    std::function<void()> load;
    void (*draw)(ui::Graphics&, CM::Form);
    CM::Form form;
    double W, H, base, step;  // the level of label k is base - k * step
    L labels;
  } cases[] = {
      // The column example on 509 x 300: B = 245, five steps of (195 - 20) / 5.
      {"columns", [] { CM::ColumnExample(); }, CM::DrawColumns, CM::Form::Preview, 509, 300, 245, 35, {"0", "12", "24", "36", "48", "60"}},
      // Percent up to the user's 50%: steps of 195 / 5.
      {"columns, 50%", [] { CM::ColumnExample(); CM::CMChartPercent = true; CM::CMScaleY = true; CM::CMScale = 0.5; },
       CM::DrawColumns, CM::Form::Preview, 509, 300, 245, 39, {"0%", "10%", "20%", "30%", "40%", "50%"}},
      // Clustered columns, largest count 7 on 600 x 300: B = 245, steps of 31.
      {"clustered, 7", [&] { grouped({{7, 2}, {3, 1}}); }, CM::DrawClusteredColumns, CM::Form::Preview, 600, 300, 245, 31,
       {"0", "1.4", "2.8", "4.2", "5.6", "7"}},
      // Stacked counts of 10, 20 / 30, 40: the largest column total 60; A = 230, steps of 28.
      {"stacked", [&] { grouped({{10, 20}, {30, 40}}); }, CM::DrawStackedColumns, CM::Form::Preview, 600, 300, 230, 28,
       {"0", "12", "24", "36", "48", "60"}},
      // The histogram example in the window at 778 x 572: baseline 502, steps of 90.4.
      {"histogram", [] { CM::HistogramExample(); CM::CMChartPercent = false; }, CM::DrawHistogram, CM::Form::Window, 778, 572, 502,
       90.4, {"0", "10", "20", "30", "40", "50"}},
      {"histogram %", [] { CM::HistogramExample(); CM::CMChartPercent = true; }, CM::DrawHistogram, CM::Form::Window, 778, 572, 502,
       90.4, {"0%", "4%", "8%", "12%", "16%", "20%"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CM::ResetProperties();
    c.load();
    auto p = Draw(c.W, c.H, c.draw, c.form);
    const auto got = RightAligned(*p, 62);
    ASSERT_EQ(got.size(), c.labels.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].first, c.labels[k]);
      EXPECT_NEAR(got[k].second, c.base - static_cast<double>(k) * c.step + 3, 1e-9) << k;
    }
  }
  // The histogram's titles: the X-axis title on H - 20, the value-axis title on 32.
  CM::HistogramExample();
  auto h = Draw(778, 572, CM::DrawHistogram, CM::Form::Window);
  EXPECT_EQ(OnBaseline(*h, 552), (L{"X Axis"}));
  EXPECT_EQ(OnBaseline(*h, 524), (L{"0", "25", "50", "75", "100"}));

  // Horizontal bars: four divisions to the largest count under "#" (the example: 30), each
  // level read as the count it is.
  CM::ResetProperties();
  CM::BarExample();
  auto b = Draw(509, 300, CM::DrawBars);
  EXPECT_EQ(OnBaseline(*b, 264), (L{"0", "7.5", "15", "22.5", "30"}));  // Y0 = 220
  // Clustered bars scale by the largest total: 10, 20 / 30, 40 by columns reads 15 ... 60,
  // and the bar of 40 is two thirds of the scale width.
  CM::ResetProperties();
  grouped({{10, 20}, {30, 40}});
  auto cb = Draw(600, 300, CM::DrawClusteredBars);
  EXPECT_EQ(OnBaseline(*cb, 264), (L{"0", "15", "30", "45", "60"}));  // A = 60 + 160
  const auto forty = Fills(*cb, CM::ColorArray[2]);
  double x0 = 0, longest = 0;
  for (const auto& f : forty)
    if (f.args[3] > 10) x0 = f.args[0], longest = std::max(longest, f.args[2]);
  const double U = 600 - 10 - x0;
  EXPECT_EQ(longest, std::trunc(40.0 / 60 * U));

  // The line example in the window at 778 x 572: ten steps from 5 to 10 under "-0.0",
  // the lines 39 whole pixels apart from the base line 482.
  CM::ResetProperties();
  CM::LineExample();
  auto line = Draw(778, 572, CM::DrawLine, CM::Form::Window);
  const auto ll = RightAligned(*line, 80);
  ASSERT_EQ(ll.size(), 11u);
  for (int k = 0; k <= 10; ++k) {
    EXPECT_EQ(ll[static_cast<std::size_t>(k)].first, ChartKit::Masked(5 + k * 0.5, "-0.0"));
    EXPECT_EQ(ll[static_cast<std::size_t>(k)].second, 482 - 39 * k + 3);
  }
}

TEST_F(ChartBuilderRun, ScatterExampleOfTwentySevenPairs) {
  CM::ScatterExample();
  EXPECT_EQ(CM::CMTitle, "Plot Y by X");
  EXPECT_EQ(CM::CMTitleY, "Y Axis");
  EXPECT_EQ(CM::CMTitleX, "X Axis");
  EXPECT_EQ(CM::CMOLSa, 4.676);
  EXPECT_EQ(CM::CMOLSb, 0.789);
  CM::ChartProc = 10;
  Chart11::DataPoints = true;
  auto p = Draw(778, 572, CM::DrawScatter, CM::Form::Window);
  EXPECT_EQ(CM::CMTitleLeft, 100);
  const auto dots = p->Of("dots")[0].points;
  ASSERT_EQ(dots.size(), 27u);
  // (0, 0) at (100, H - 71); (80, 80) at (W - 25, 71 - ... ) = (753, 69).
  EXPECT_EQ(dots[0], (ui::Point{100, 501}));
  EXPECT_EQ(dots[8], (ui::Point{753, 69}));
  // Six equal steps of 80 / 6 on both axes under "-#": a step that is no whole number
  // reads to a tenth, the whole ones as they are.
  const std::vector<std::string> sixths{"0", "13.3", "26.7", "40", "53.3", "66.7", "80"};
  std::vector<std::string> ys;
  for (const auto& [t, y] : RightAligned(*p, 92)) ys.push_back(t);
  EXPECT_EQ(ys, sixths);
  EXPECT_EQ(OnBaseline(*p, 526), sixths);
  EXPECT_EQ(OnBaseline(*p, 52), (std::vector<std::string>{"Y Axis"}));
  EXPECT_EQ(OnBaseline(*p, 30), (std::vector<std::string>{"Plot Y by X"}));
  EXPECT_TRUE(Has(*p, "(30)(25)"));
  // The least-squares line from 4.676 at X 0 to 67.796 at X 80.
  const auto lines = p->Of("line");
  bool trend = false;
  for (const auto& l : lines)
    if (l.color == ui::RGB(0, 0, 255))
      trend = std::fabs(l.args[1] - (501 - 4.676 / 80 * 432)) < 1e-9 && std::fabs(l.args[3] - (501 - 67.796 / 80 * 432)) < 1e-9 &&
              l.args[0] == 100 && l.args[2] == 755;
  EXPECT_TRUE(trend);
}

// The builder's scatter of values near a trillion under a decimal comma: its X labels
// leave out those that would run together.
TEST_F(ChartBuilderRun, ScatterLabelsOfLongValuesNeverRunTogether) {
  Stats1::SetDecimalSep(",");
  CM::ScatterData d;
  for (int i = 0; i <= 30; ++i) {
    d.x.push_back(1000000000000.034 + i * 0.001);
    d.y.push_back(i);
  }
  d.minX = d.x.front();
  d.maxX = d.x.back();
  d.minY = 0;
  d.maxY = 30;
  CM::InstallScatterData(d);
  CM::ChartProc = 9;
  auto p = Draw(778, 572, CM::DrawScatter, CM::Form::Window);
  axislabels::ExpectApart(*p, 526, "1.000.000.000.000,034", "1.000.000.000.000,064");
  Stats1::SetDecimalSep(".");
}

// PlotXY with its trend line over infert's parity by age, and the histogram's class
// ticks of the ages: every label reads its tick (R: seq(21, 44, length.out = 7);
// seq(1, 6, length.out = 7); coef(lm(parity ~ age, infert)) = 1.47114, 0.01973).
TEST_F(ChartBuilderRun, ValueAxesReadTheirTicks) {
  CM::ScatterData d;
  for (int i = 0; i <= 23; ++i) {
    d.x.push_back(21 + i);
    d.y.push_back(1 + i % 6);
  }
  d.minX = 21, d.maxX = 44, d.minY = 1, d.maxY = 6;
  CM::InstallScatterData(d);
  CM::CMOLSa = 1.47114;
  CM::CMOLSb = 0.01973;
  CM::ChartProc = 10;
  auto p = Draw(778, 572, CM::DrawScatter, CM::Form::Window);
  EXPECT_EQ(OnBaseline(*p, 526), (std::vector<std::string>{"21", "24.8", "28.7", "32.5", "36.3", "40.2", "44"}));
  std::vector<std::string> ys;
  for (const auto& [t, y] : RightAligned(*p, 92)) ys.push_back(t);
  EXPECT_EQ(ys, (std::vector<std::string>{"1.0", "1.83", "2.67", "3.5", "4.33", "5.17", "6.0"}));

  CM::CMArray.Redim(8, 3);
  for (int k = 0; k <= 8; ++k) CM::CMArray(k, 1) = 10.0;
  CM::CMArray(0, 0) = 21.0;
  CM::CMArray(8, 0) = 44.0;
  auto h = Draw(778, 572, CM::DrawHistogram, CM::Form::Window);
  EXPECT_EQ(OnBaseline(*h, 572 - 48), (std::vector<std::string>{"21", "26.75", "32.5", "38.25", "44"}));
}

TEST_F(ChartBuilderRun, CapsKeepTheLargestAndSumTheRestAsOther) {
  CM::CMArray.Redim(40, 2);
  double rest = 0;
  for (int i = 1; i <= 40; ++i) {
    CM::CMArray(i, 0) = "k" + std::to_string(i);
    const double count = i == 7 ? 1000 : i;  // the 29 largest: 1000 and 40 down to 13
    CM::CMArray(i, 1) = count;
  }
  const auto cats = CM::ChartCategories(CM::kMaxBars);
  ASSERT_EQ(cats.size(), 30u);
  EXPECT_EQ(cats.front().label, "k7");
  EXPECT_EQ(cats[1].label, "k13");  // table order kept
  for (int i = 1; i <= 12; ++i) rest += i == 7 ? 0 : i;
  EXPECT_EQ(cats.back().label, "Other");
  EXPECT_EQ(cats.back().count, rest);
  auto p = Draw(800, 400, CM::DrawColumns);
  EXPECT_EQ(Fills(*p, CM::CMColorBar).size(), 30u);

}

// The pie and donut chart every category as long as a run says nothing of a cap, and past
// the categories where it says that the chart shows the largest and sums the rest as
// "Other" they keep the bar charts' 29 largest and "Other": among equal counts the earlier
// (as the bar charts keep them), in table order. A category count of 200,000 (an id) draws
// as few wedges and texts as one of 1,001.
TEST_F(ChartBuilderRun, PieAndDonutTakeTheBarChartsCapPastTheCategoriesARunChartsWhole) {
  struct Case {
    const char* name;
    int categories;
    double (*count)(int i);  // of category i, 1 to categories
    std::size_t wedges;      // drawn, "Other" included
    std::vector<std::string> kept;  // the first and last category texts kept before "Other"
    double other;            // "Other"'s count, -1 for no "Other"
  } cases[] = {
      {"as many as a run charts whole", static_cast<int>(CM::kManyCategories), [](int) { return 1.0; },
       CM::kManyCategories, {"c1", "c1000"}, -1},
      {"one more, all equal", static_cast<int>(CM::kManyCategories) + 1, [](int) { return 1.0; }, CM::kMaxBars,
       {"c1", "c29"}, 1001 - 29},  // exact: the 972 categories after the first 29, one case each
      {"an id of 200,000, the largest at its end", 200000, [](int i) { return i > 199990 ? 5.0 : 1.0; },
       CM::kMaxBars, {"c1", "c200000"}, 200000 - 10 - 19},  // exact: the ones past the first 19
  };
  Chart11::DataPoints = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CM::CMArray.Redim(c.categories, 2);
    for (int i = 1; i <= c.categories; ++i) {
      CM::CMArray(i, 0) = "c" + std::to_string(i);
      CM::CMArray(i, 1) = c.count(i);
    }
    for (const bool donut : {false, true}) {
      auto pie = Draw(600, 400, [donut](ui::Graphics& g, CM::Form f) { CM::DrawPie(g, f, donut); });
      ASSERT_EQ(pie->Of("pie").size(), c.wedges) << (donut ? "donut" : "pie");
      // Each wedge's category and value, and the title.
      EXPECT_EQ(pie->Texts().size(), 2 * c.wedges + 1);
      EXPECT_EQ(Has(*pie, "Other"), c.other >= 0);
    }
    const auto cats = CM::ChartCategories(CM::PieCap());
    ASSERT_EQ(cats.size(), c.wedges);
    EXPECT_EQ(cats.front().label, c.kept.front());
    EXPECT_EQ(cats[c.other >= 0 ? cats.size() - 2 : cats.size() - 1].label, c.kept.back());
    if (c.other >= 0) {
      EXPECT_EQ(cats.back().count, c.other);
    }
  }
  Chart11::DataPoints = false;
}

// Short of the categories past which they are capped, the pie and donut draw them all: 40
// categories are 40 wedges, each labelled once; a category of no count is a wedge of no
// angle that keeps its category and value labels (0%, or its count), and the wedges of the
// others close the circle.
TEST_F(ChartBuilderRun, PieDrawsEveryCategoryAndLabelsAZeroWedge) {
  CM::CMArray.Redim(40, 2);
  for (int i = 1; i <= 40; ++i) {
    CM::CMArray(i, 0) = "k" + std::to_string(i);
    CM::CMArray(i, 1) = i == 3 || i == 30 ? 0.0 : i == 4 ? -2.0 : 1000.0 + i;
  }
  CM::CMColorBar = ui::RGB(1, 2, 3);
  Chart11::DataPoints = true;
  for (const bool percent : {true, false})
    for (const bool donut : {false, true}) {
      SCOPED_TRACE(std::string(percent ? "percent " : "count ") + (donut ? "donut" : "pie"));
      CM::CMChartPercent = percent;
      auto pie = Draw(600, 400, [donut](ui::Graphics& g, CM::Form f) { CM::DrawPie(g, f, donut); });
      const std::vector<std::string> texts = pie->Texts();
      for (int i = 1; i <= 40; ++i) EXPECT_EQ(std::count(texts.begin(), texts.end(), "k" + std::to_string(i)), 1) << i;
      EXPECT_FALSE(Has(*pie, "Other"));
      // 37 wedges of a count, each of 1001 to 1040 of 37,783 reading 3%
      // (R: x <- setdiff(1:40, c(3, 4, 30)); round(100 * range(1000 + x) / sum(1000 + x)))
      const auto wedges = pie->Of("pie");
      ASSERT_EQ(wedges.size(), 37u);
      double sweep = 0;
      for (const auto& w : wedges) sweep += w.args[5];
      EXPECT_NEAR(sweep, -360, 1e-9);
      if (percent) {
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "0%"), 3);  // the two zeros and the -2
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "3%"), 37);
      } else {
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "0"), 2);
        EXPECT_TRUE(Has(*pie, "1040") && Has(*pie, "1001"));
      }
    }
  Chart11::DataPoints = false;
  EXPECT_EQ(CM::CMColorBar, ui::RGB(1, 2, 3));
}

// Every column, bar and segment carries its value, however short, thin or narrow it is:
// on a small canvas crowded with categories, turning the value labels on adds exactly one
// label per point. The one-variable charts have a bar of 1 among counts of 101 to 127 (a
// column shorter and narrower than its text, a bar lower than it); the grouped charts a
// cell of 1 and one of 0; the histogram an empty class.
TEST_F(ChartBuilderRun, EveryColumnBarAndSegmentCarriesItsValue) {
  using Texts = std::multiset<std::string>;
  auto oneVariable = [](Texts& want) {
    CM::CMArray.Redim(28, 2);
    for (int i = 1; i <= 28; ++i) {
      const int count = i == 5 ? 1 : 100 + i;
      CM::CMArray(i, 0) = "c" + std::to_string(i);
      CM::CMArray(i, 1) = static_cast<double>(count);
      want.insert(std::to_string(count));
    }
  };
  auto grouped = [](Texts& want) {
    CM::CMRows = 3;
    CM::CMCols = 10;
    CM::CMArray.Redim(4, 11);
    for (int c = 1; c <= 10; ++c) CM::CMArray(0, c) = "g" + std::to_string(c);
    for (int r = 1; r <= 3; ++r) {
      CM::CMArray(r, 0) = "s" + std::to_string(r);
      for (int c = 1; c <= 10; ++c) {
        const int count = r == 2 && c == 4 ? 1 : r == 3 && c == 7 ? 0 : 100 * r + c;
        CM::CMArray(r, c) = static_cast<double>(count);
        want.insert(std::to_string(count));
      }
    }
  };
  auto histogram = [](Texts& want) {
    CM::HistogramExample();
    const int counts[] = {105, 0, 230, 340, 450, 560, 670, 780, 890};
    for (int i = 0; i <= 8; ++i) {
      CM::CMArray(i, 1) = static_cast<double>(counts[i]);
      want.insert(std::to_string(counts[i]));
    }
  };
  struct Case {
    const char* name;
    std::function<void(Texts&)> load;
    void (*draw)(ui::Graphics&, CM::Form);
    double W, H;
  } cases[] = {
      {"columns", oneVariable, CM::DrawColumns, 600, 300},
      {"bars", oneVariable, CM::DrawBars, 600, 300},
      {"clustered columns", grouped, CM::DrawClusteredColumns, 600, 300},
      {"clustered bars", grouped, CM::DrawClusteredBars, 600, 300},
      {"stacked columns", grouped, CM::DrawStackedColumns, 600, 300},
      {"histogram", histogram, CM::DrawHistogram, 200, 300},
  };
  for (const auto& c : cases)
    for (const CM::Form f : {CM::Form::Preview, CM::Form::Window}) {
      SCOPED_TRACE(std::string(c.name) + (f == CM::Form::Window ? " in the window" : ""));
      CM::ResetProperties();
      Texts want;
      c.load(want);
      CM::CMChartPercent = false;
      Chart11::DataPoints = false;
      const std::vector<std::string> off = Draw(c.W, c.H, c.draw, f)->Texts();
      Chart11::DataPoints = true;
      const std::vector<std::string> on = Draw(c.W, c.H, c.draw, f)->Texts();
      Chart11::DataPoints = false;
      Texts added(on.begin(), on.end());
      for (const std::string& t : off) {
        const auto it = added.find(t);
        ASSERT_NE(it, added.end()) << t;
        added.erase(it);
      }
      EXPECT_EQ(added, want);
    }
}

// Thin wedges side by side keep their labels: the pie and the donut write the category and
// the value of every wedge, in both forms.
TEST_F(ChartBuilderRun, EveryWedgeIsLabelledHoweverThin) {
  const std::vector<std::pair<std::string, double>> table = {
      {"big", 1000}, {"t1", 1}, {"t2", 1}, {"t3", 1}, {"t4", 1}, {"t5", 1}};
  CM::CMArray.Redim(static_cast<std::int64_t>(table.size()), 2);
  for (std::size_t i = 0; i < table.size(); ++i) {
    CM::CMArray(static_cast<std::int64_t>(i + 1), 0) = table[i].first;
    CM::CMArray(static_cast<std::int64_t>(i + 1), 1) = table[i].second;
  }
  Chart11::DataPoints = true;
  for (const bool percent : {true, false})
    for (const bool donut : {false, true})
      for (const CM::Form f : {CM::Form::Preview, CM::Form::Window}) {
        CM::CMChartPercent = percent;
        auto p = Draw(600, 400, [donut](ui::Graphics& g, CM::Form form) { CM::DrawPie(g, form, donut); }, f);
        std::vector<std::string> texts = p->Texts();
        for (const auto& [label, count] : table) EXPECT_EQ(std::count(texts.begin(), texts.end(), label), 1) << label;
        // 1 / 1005 of the whole reads 0%; 1000 / 1005 reads 100% (R: round(100 * c(1, 1000) / 1005))
        const std::string thin = percent ? "0%" : "1", large = percent ? "100%" : "1000";
        EXPECT_EQ(std::count(texts.begin(), texts.end(), thin), 5) << percent << donut;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), large), 1) << percent << donut;
      }
  Chart11::DataPoints = false;
}

TEST_F(ChartBuilderRun, DegenerateTablesShowANoteNeverACrash) {
  struct Case {
    const char* name;
    std::function<void()> set;
    std::function<void(ui::Graphics&, CM::Form)> draw;
  } cases[] = {
      {"counts all 0",
       [] {
         CM::CMArray.Redim(2, 2);
         CM::CMArray(1, 1) = 0.0;
         CM::CMArray(2, 1) = 0.0;
         CM::CMChartPercent = false;
       },
       CM::DrawColumns},
      {"percent of nothing", [] { CM::CMChartPercent = true; }, CM::DrawBars},
      {"grouped zero base",
       [] {
         CM::CMRows = CM::CMCols = 2;
         CM::CMArray.Redim(3, 3);
         for (int r = 1; r <= 2; ++r)
           for (int c = 1; c <= 2; ++c) CM::CMArray(r, c) = 0.0;
         CM::CMChartPercent = true;
       },
       CM::DrawClusteredColumns},
      {"table smaller than its size",
       [] {
         CM::CMRows = 5;
         CM::CMCols = 5;
         CM::CMArray.Redim(2, 2);
       },
       CM::DrawStackedColumns},
      {"bars of a table smaller than its size", [] {}, CM::DrawClusteredBars},
      {"user scale 0",
       [] {
         CM::StackedExample();
         CM::CMScaleY = true;
         CM::CMScale = 0;
       },
       CM::DrawStackedColumns},
  };
  for (const auto& c : cases) {
    c.set();
    for (CM::Form f : {CM::Form::Preview, CM::Form::Window}) {
      auto p = Draw(500, 320, c.draw, f);
      for (const auto& call : p->calls)
        for (double a : call.args) EXPECT_TRUE(std::isfinite(a)) << c.name << " " << call.op;
      for (const auto& t : p->Texts()) EXPECT_EQ(t.find("nan"), std::string::npos) << c.name;
      if (std::string(c.name) != "user scale 0") { EXPECT_TRUE(Has(*p, "No data to chart")) << c.name; }
    }
  }
}

TEST_F(ChartBuilderRun, ClusteredBarsLeaveTheTableLabelsAsTheyAre) {
  CM::CMRows = CM::CMCols = 2;
  CM::CMArray.Redim(3, 3);
  CM::CMArray(0, 1) = std::string("07");
  CM::CMArray(0, 2) = std::string(" 2.50");
  for (int r = 1; r <= 2; ++r) {
    CM::CMArray(r, 0) = "r" + std::to_string(r);
    for (int c = 1; c <= 2; ++c) CM::CMArray(r, c) = static_cast<double>(r + c);
  }
  CM::CMChartPercent = false;
  auto p = Draw(600, 400, CM::DrawClusteredBars, CM::Form::Window);
  EXPECT_EQ(ChartKit::CellText(CM::CMArray(0, 1)), "07");
  EXPECT_EQ(ChartKit::CellText(CM::CMArray(0, 2)), " 2.50");
  int bars = 0;
  for (const auto& c : Fills(*p, CM::ColorArray[1])) bars += c.args[2] > 5;
  EXPECT_EQ(bars, 2);
  EXPECT_EQ(CM::CMTitleY, "Count");
}

TEST_F(ChartBuilderRun, WindowFormsRecordThePlotsLeftEdge) {
  CM::ColumnExample();
  struct Case {
    std::function<void(ui::Graphics&, CM::Form)> draw;
    double left;
  } cases[] = {{CM::DrawColumns, 70},
               {[](ui::Graphics& g, CM::Form f) { CM::DrawPie(g, f, true); }, 20},
               {CM::DrawClusteredColumns, 70}};
  for (const auto& c : cases) {
    CM::CMTitleLeft = -1;
    Draw(700, 500, c.draw, CM::Form::Window);
    EXPECT_EQ(CM::CMTitleLeft, c.left);
    CM::CMTitleLeft = -1;
    Draw(700, 500, c.draw, CM::Form::Preview);
    EXPECT_EQ(CM::CMTitleLeft, -1);  // the preview leaves it
  }
  Draw(700, 500, CM::DrawBars, CM::Form::Window);
  EXPECT_GT(CM::CMTitleLeft, 30);  // the widest label plus 30
}

TEST_F(ChartBuilderRun, TheChartsViewFitsThePreviewAndTheRoleLists) {
  MainWindow::Rectangle2.SetBounds({281, 48, 140, 148});
  CM::ChartProc = 1;
  CM::CenterChart();
  EXPECT_EQ(MainWindow::GraphCanvas3.Bounds(), (ui::Rect{291, 58, 120, 128}));
  ASSERT_TRUE(CM::PreviewPicture);
  EXPECT_EQ(CM::PreviewPicture->Width(), 120);

  MainWindow::DVList.SetTop(214);
  MainWindow::CtlVar.SetTop(483);
  Tools1::ChartOn = true;
  Chart11::DataPoints = true;
  MainWindow::CheckBox1.SetValue(true);
  CM::ChartSet();
  EXPECT_EQ(MainWindow::DVList.Height(), 136);
  EXPECT_EQ(MainWindow::IVList.Height(), 136);
  EXPECT_FALSE(Chart11::DataPoints);
  EXPECT_FALSE(MainWindow::CheckBox1.Value() || MainWindow::CheckBox1.Visible());
  EXPECT_TRUE(MainWindow::Preview.Visible() && MainWindow::GraphCanvas3.Visible());
  EXPECT_EQ(MainWindow::Preview.Top(), MainWindow::StatOptions.Top() + 80);
  EXPECT_EQ(MainWindow::StatList.ListCount(), 10);
  EXPECT_EQ(CM::ChartProc, 1);

  Tools1::ChartOn = false;
  CM::ChartSet();
  EXPECT_FALSE(MainWindow::GraphCanvas3.Visible() || MainWindow::Preview.Visible());
  EXPECT_TRUE(MainWindow::Canvas6.Visible());
  EXPECT_EQ(MainWindow::ExploreClick.HelpTag(), "Hide Options Panel");
}

TEST_F(ChartBuilderRun, SaveWritesTheWindowsPictureOrNothing) {
  struct Export : ui::PictureExport {
    std::vector<double> widths;
    std::string Write(const ui::Picture& p, const std::string&) override {
      widths.push_back(p.Width());
      return {};
    }
    bool Print(const ui::Picture&) override { return true; }
    void Copy(const ui::Picture&) override {}
  };
  auto e = std::make_unique<Export>();
  Export* ex = e.get();
  ui::InstallPictureExport(std::move(e));
  auto chooser = std::make_unique<ui::RecordingFileChooser>();
  chooser->answers = {std::string("/tmp/chart.png")};
  ui::InstallFileChooser(std::move(chooser));
  CM::SaveChart1();  // no picture yet
  EXPECT_TRUE(ex->widths.empty());
  CM::ColumnExample();
  CM::ChartProc = 1;
  Window51::ExploreCanvas.SetBounds({11, 20, 640, 480});
  CM::RunChart2();
  CM::SaveChart1();
  EXPECT_EQ(ex->widths, std::vector<double>{640});
  ui::InstallFileChooser(std::make_unique<ui::RecordingFileChooser>());
}

}  // namespace
