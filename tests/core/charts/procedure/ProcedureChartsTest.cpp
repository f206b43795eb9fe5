// The procedure charts drawn onto a recording surface: the worked examples, the empty
// and degenerate tables, titles, the axis scale and the saving of a chart picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AxisLabelsSupport.h"
#include "charts/kit/ChartKit.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "ui/Appearance.h"
#include "ui/Graphics.h"
#include "ui/PictureExport.h"
#include "ui/Services.h"

namespace {

using Call = ui::RecordingGraphics::Call;
using ui::RecordingGraphics;

class ProcedureCharts : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    ResetAllModules();
    MainWindow::ResetProperties();
    Chart11::ResetProperties();
    ui::ForceDarkMode(false);
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
  }
  void TearDown() override {
    ui::ForceDarkMode(std::nullopt);
    Stats1::SetDecimalSep(".");
    ui::InstallPictureExport(nullptr);
  }
  // Fills of one colour, in order.
  static std::vector<Call> Fills(const RecordingGraphics& g, ui::Color c) {
    std::vector<Call> out;
    for (const auto& call : g.Of("fillrect"))
      if (call.color == c) out.push_back(call);
    return out;
  }
  static bool Has(const RecordingGraphics& g, const std::string& text) {
    for (const auto& t : g.Texts())
      if (t == text) return true;
    return false;
  }
  // Every coordinate of every call is a finite number.
  static void ExpectFinite(const RecordingGraphics& g) {
    for (const auto& c : g.calls) {
      for (double a : c.args) EXPECT_TRUE(std::isfinite(a)) << c.op;
      for (const auto& p : c.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.op;
      EXPECT_EQ(c.text.find("NA"), std::string::npos) << c.text;
      EXPECT_EQ(c.text.find("nan"), std::string::npos) << c.text;
    }
  }
  // The labels drawn ending at x = right (the value axis's right-aligned labels), from
  // the bottom up, with their baselines.
  static std::vector<std::pair<std::string, double>> RightAligned(const RecordingGraphics& g, double right) {
    std::vector<std::pair<std::string, double>> out;
    RecordingGraphics m(g.Width(), g.Height());
    for (const auto& c : g.Of("text")) {
      m.SetFont(c.font, c.fontSize);
      if (std::fabs(c.args[0] + m.TextWidth(c.text) - right) < 1e-6) out.push_back({c.text, c.args[1]});
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
  }
  // Checks a value axis: its labels bottom up, each on its level (the same offset from
  // its level for every label, whatever the font), and level grid lines in `grid` at the
  // inner levels.
  static void ExpectValueAxis(const RecordingGraphics& g, double right, const std::vector<std::string>& labels,
                              const std::vector<double>& levels, ui::Color grid) {
    const auto got = RightAligned(g, right);
    ASSERT_EQ(got.size(), labels.size());
    for (std::size_t k = 0; k < labels.size(); ++k) {
      EXPECT_EQ(got[k].first, labels[k]) << k;
      EXPECT_NEAR(got[k].second - levels[k], got[0].second - levels[0], 1e-6) << labels[k];
    }
    std::vector<double> lines;
    for (const auto& c : g.Of("line"))
      if (c.color == grid && c.args[1] == c.args[3]) lines.push_back(c.args[1]);
    ASSERT_GE(lines.size(), levels.size() - 2);
    for (std::size_t k = 1; k + 1 < levels.size(); ++k) EXPECT_NEAR(lines[k - 1], levels[k], 1e-6) << k;
  }
  // The first text call drawing `text`.
  static const Call* TextCall(const RecordingGraphics& g, const std::string& text) {
    for (const auto& c : g.calls)
      if (c.op == "text" && c.text == text) return &c;
    return nullptr;
  }
  ui::RecordingNotices* notices = nullptr;
};

// ---- The kit ----------------------------------------------------------------------

TEST(ChartKit, AxisScalesMasksAndDistinctLabels) {
  // Equal divisions from end to end, never rounded outward.
  const ChartKit::AxisScale s = ChartKit::EvenScale(0.31, 0.95, 2);
  EXPECT_EQ(s.min, 0.31);
  EXPECT_EQ(s.max, 0.95);
  EXPECT_NEAR(s.At(1), 0.63, 1e-12);
  const ChartKit::AxisScale bad = ChartKit::EvenScale(NAN, INFINITY, 0);
  EXPECT_TRUE(bad.min == 0 && bad.max == 0 && bad.divisions == 1);
  // The mask by magnitude, and the scattergram's wider Y bands.
  struct Case {
    double m;
    const char *mask, *scatterY;
  } cases[] = {{0.999, "-0.000", "-0.000"}, {-5, "-0.000", "-0.000"},  {1, "-0.0", "-0.0"},
               {9.99, "-0.0", "-0.0"},       {10, "-#", "-#"},           {999.5, "-#", "-#"},
               {1000, "-###,###", "-#,###"}, {10000, "-###,###", "-##,###"}, {100000, "-###,###", "-###,###"},
               {1000000, "-###,###", "-###,###,###"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ChartKit::MagnitudeMask(c.m), c.mask) << c.m;
    EXPECT_EQ(ChartKit::ScatterYMask(c.m), c.scatterY) << c.m;
  }
  // Labels that would repeat gain decimals; labels that differ keep the mask.
  using L = std::vector<std::string>;
  EXPECT_EQ(ChartKit::ScaleLabels(ChartKit::EvenScale(0, 13, 5), "###,###"), (L{"0", "3", "5", "8", "10", "13"}));
  EXPECT_EQ(ChartKit::ScaleLabels(ChartKit::EvenScale(0, 3, 5), "###,###"), (L{"0", "0.6", "1.2", "1.8", "2.4", "3.0"}));
  EXPECT_EQ(ChartKit::ScaleLabels(ChartKit::EvenScale(0, 70, 5), "#%", 1 / 370.0), (L{"0%", "4%", "8%", "11%", "15%", "19%"}));
  EXPECT_EQ(ChartKit::ScaleLabels(ChartKit::EvenScale(0, 2, 5), "#%", 1 / 400.0),
            (L{"0%", "0.1%", "0.2%", "0.3%", "0.4%", "0.5%"}));
  EXPECT_EQ(ChartKit::DistinctLabels({5, 5, 5}, "-0.0"), (L{"5.0", "5.0", "5.0"}));  // equal values read equal
  // A nonzero value never reads as 0: it gains decimals, or takes significant digits.
  EXPECT_EQ(ChartKit::DistinctLabels({-4e-5, 3.5}, "-0.0"), (L{"-0.00004", "3.5"}));
  EXPECT_EQ(ChartKit::DistinctLabels({-3.40059e-10, 0, 4e-10}, "-0.000"), (L{"-3.401e-10", "0.000", "4e-10"}));
  // From a magnitude of 1e15 in exponent form, with as many digits as keep them apart.
  EXPECT_EQ(ChartKit::DistinctLabels({-3.4005980244e300, 1.20001e300, 1.20002e300}, "-###,###"),
            (L{"-3.4006e+300", "1.20001e+300", "1.20002e+300"}));
  EXPECT_EQ(ChartKit::DistinctLabels({2.5e15, 5e15}, "-###,###"), (L{"2.5e+15", "5e+15"}));
  EXPECT_EQ(ChartKit::Masked(1234567.25, "-###,###"), "1,234,567");
  Stats1::SetDecimalSep(",");
  EXPECT_EQ(ChartKit::Masked(1234.5, "-###,##0.0"), "1.234,5");
  EXPECT_EQ(ChartKit::ScaleLabels(ChartKit::EvenScale(0, 3, 5), "###,###")[1], "0,6");
  Stats1::SetDecimalSep(".");
  EXPECT_EQ(ChartKit::AxisLabel(-2500, 0), "-2,500");
}

// A value axis's labels read their ticks: a tick that the magnitude's mask writes whole
// keeps it, one that the mask would round shows the decimals it needs.
TEST(ChartKit, ValueAxisLabelsReadTheirTicks) {
  using L = std::vector<std::string>;
  struct Case {
    const char* what;
    L labels, want;
  } cases[] = {
      // R: seq(21, 44, length.out = 7), infert's ages in six steps of 3.8333.
      {"ages", ChartKit::ValueScaleLabels(ChartKit::EvenScale(21, 44, 6), "-#"),
       {"21", "24.8", "28.7", "32.5", "36.3", "40.2", "44"}},
      // The histogram's quarters of 21 to 44: 26.75, 32.5, 38.25, exact.
      {"quarters", ChartKit::ValueLabels({21, 26.75, 32.5, 38.25, 44}, "-#"), {"21", "26.75", "32.5", "38.25", "44"}},
      // R: seq(1871, 1970, length.out = 7), the Nile's years.
      {"years", ChartKit::ValueScaleLabels(ChartKit::EvenScale(1871, 1970, 6), "-###,###"),
       {"1,871", "1,887.5", "1,904", "1,920.5", "1,937", "1,953.5", "1,970"}},
      {"whole tenths", ChartKit::ValueScaleLabels(ChartKit::EvenScale(0, 6, 6), "-0.0"),
       {"0.0", "1.0", "2.0", "3.0", "4.0", "5.0", "6.0"}},
      // exact: k / 24
      {"below one", ChartKit::ValueScaleLabels(ChartKit::EvenScale(0, 0.25, 6), "-0.000"),
       {"0.000", "0.042", "0.083", "0.125", "0.167", "0.208", "0.250"}},
      {"a trillion and halves", ChartKit::ValueScaleLabels(ChartKit::EvenScale(1e12, 1e12 + 3, 6), "-###,###"),
       {"1,000,000,000,000", "1,000,000,000,000.5", "1,000,000,000,001", "1,000,000,000,001.5",
        "1,000,000,000,002", "1,000,000,000,002.5", "1,000,000,000,003"}},
      {"equal values", ChartKit::ValueLabels({0.1, 0.1, 0.1}, "-0.000"), {"0.100", "0.100", "0.100"}},
      {"significant digits", ChartKit::ValueLabels({1e-300, 2.5e-300}, "-0.000"),
       ChartKit::DistinctLabels({1e-300, 2.5e-300}, "-0.000")},
  };
  for (const Case& c : cases) EXPECT_EQ(c.labels, c.want) << c.what;
  Stats1::SetDecimalSep(",");
  EXPECT_EQ(ChartKit::ValueScaleLabels(ChartKit::EvenScale(1871, 1970, 6), "-###,###")[1], "1.887,5");
  EXPECT_EQ(ChartKit::ValueScaleLabels(ChartKit::EvenScale(21, 44, 6), "-#")[2], "28,7");
  Stats1::SetDecimalSep(".");
}

TEST(ChartKit, CellsReadAsNumbers) {
  using V = Stats1::Variant;
  EXPECT_EQ(ChartKit::CellNumber(V(std::string("0.850"))), 0.85);
  EXPECT_EQ(ChartKit::CellNumber(V(std::string("-12.125"))), -12.125);
  EXPECT_EQ(ChartKit::CellNumber(V(std::string("123456789.012345"))), 123456789.012345);
  EXPECT_EQ(ChartKit::CellNumber(V(std::string(" 1e3 "))), 1000);
  EXPECT_EQ(ChartKit::CellNumber(V(std::string("abc"))), 0);
  EXPECT_EQ(ChartKit::CellNumber(V()), 0);
  EXPECT_EQ(ChartKit::CellNumber(V(2.5)), 2.5);
  Stats1::SetDecimalSep(",");
  EXPECT_EQ(ChartKit::CellNumber(V(std::string(",20"))), 0.2);
  EXPECT_EQ(ChartKit::CellNumber(V(std::string("-12,5"))), -12.5);
  EXPECT_EQ(ChartKit::CellNumber(V(std::string("0.5"))), 0.5);  // a point reads too
  Stats1::SetDecimalSep(".");
}

TEST(ChartKit, TransparencyClipsTo0To255) {
  EXPECT_EQ(ui::WithTransparency(ui::RGB(1, 2, 3), 0).a, 255);
  EXPECT_EQ(ui::WithTransparency(ui::RGB(1, 2, 3), 220).a, 35);
  EXPECT_EQ(ui::WithTransparency(ui::RGB(1, 2, 3), 282).a, 0);
  EXPECT_EQ(ui::WithTransparency(ui::RGB(1, 2, 3), -4).a, 255);
}

TEST(ChartKit, ThinnedPolylineKeepsFirstLowestHighestLastPerColumn) {
  std::vector<ui::Point> pts;
  for (int i = 0; i < 1000; ++i) pts.push_back({10 + i / 1000.0, std::sin(i) * 50});  // one column
  pts.push_back({11.5, 3});
  pts.push_back({12.5, 4});
  const auto thin = ChartKit::ThinPolyline(pts);
  ASSERT_EQ(thin.size(), 6u);
  EXPECT_EQ(thin.front(), pts.front());
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < 1000; ++i) lo = std::min(lo, pts[i].y), hi = std::max(hi, pts[i].y);
  EXPECT_EQ(std::min(thin[1].y, thin[2].y), lo);
  EXPECT_EQ(std::max(thin[1].y, thin[2].y), hi);
  EXPECT_EQ(thin[3], pts[999]);
  EXPECT_EQ(thin.back(), pts.back());
}

TEST(ChartKit, FitTextElidesWithDots) {
  RecordingGraphics g(100, 100);  // 7.2 pixels a character at the default size
  EXPECT_EQ(ui::FitText(g, "short", 100), "short");
  const std::string t = ui::FitText(g, "a title much too long for the room", 72);
  EXPECT_EQ(t, "a title...");
  EXPECT_LE(g.TextWidth(t), 72);
  EXPECT_EQ(ui::FitText(g, "abc", 5), "");
}

TEST(ChartKit, PictureReplaysItsCalls) {
  ui::Picture p(50, 40);
  p.SetColor(ui::RGB(1, 2, 3));
  p.FillDots({{1, 2}, {3, 4}}, 5);
  p.SetClip(0, 0, 10, 10);
  p.DrawText("x", 4, 5);
  RecordingGraphics again(50, 40);
  p.Replay(again);
  ASSERT_EQ(again.calls.size(), p.calls.size());
  for (std::size_t i = 0; i < p.calls.size(); ++i) {
    EXPECT_EQ(again.calls[i].op, p.calls[i].op);
    EXPECT_EQ(again.calls[i].args, p.calls[i].args);
    EXPECT_EQ(again.calls[i].points, p.calls[i].points);
    EXPECT_EQ(again.calls[i].color, p.calls[i].color);
  }
}

// ---- Frequency bars -------------------------------------------------------------

TEST_F(ProcedureCharts, FrequencyPageExampleBars) {
  RecordingGraphics g(601, 225);
  Chart11::ChartBar1(g);
  EXPECT_EQ(Chart11::CArray4.Bound1(), 4);
  EXPECT_EQ(Chart11::ChartTitle, "Top Five Categories");
  const auto bars = Fills(g, ui::RGB(255, 164, 0));
  ASSERT_EQ(bars.size(), 5u);
  const double lengths[] = {431, 359, 287, 215, 143};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(bars[r].args[0], 0);
    EXPECT_EQ(bars[r].args[1], 43 + 38 * r);
    EXPECT_EQ(bars[r].args[2], lengths[r]);
    EXPECT_EQ(bars[r].args[3], 29);
  }
  for (const char* t : {"A", "E", "30", "10", "30%", "10%", "Count", "Percent", "Top Five Categories"})
    EXPECT_TRUE(Has(g, t)) << t;
  // No rows in the results grid: no enlarge marker; one row: the marker.
  EXPECT_TRUE(g.Of("filloval").empty());
  MainWindow::ExploreListbox.AddRow(std::vector<std::string>{"x"});
  RecordingGraphics g2(601, 225);
  Chart11::ChartBar1(g2);
  // The marker stands on the band clear of the count caption, at any text size, and the
  // title ends before it.
  for (double scale : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(scale);
    RecordingGraphics g2(601, 225);
    g2.SetTextScale(scale, scale);
    Chart11::ChartBar1(g2);
    ASSERT_EQ(g2.Of("filloval").size(), 1u);
    const std::vector<double> oval = g2.Of("filloval")[0].args;
    EXPECT_LE(oval[0], 441);
    EXPECT_EQ(oval[1], 8);
    const Call* count = TextCall(g2, "Count");
    ASSERT_TRUE(count);
    EXPECT_LE(oval[0] + oval[2] + 8, count->args[0]);
    g2.SetFont("System", 15);
    for (const Call& t : g2.Of("text"))
      if (t.args[1] == 24 && t.args[0] == 10) {
        EXPECT_LE(t.args[0] + g2.TextWidth(t.text), oval[0]) << t.text;
      }
  }
}

TEST_F(ProcedureCharts, FrequencyEnlargedHeightsAndTitleComposedOnce) {
  auto fill = [](int n) {
    Chart11::CArray4.Redim(n - 1, 3);
    for (int r = 0; r < n; ++r) {
      Chart11::CArray4(r, 0) = "cat " + std::to_string(r);
      Chart11::CArray4(r, 1) = static_cast<double>(n - r);
      Chart11::CArray4(r, 2) = 0.01;
    }
  };
  fill(3);
  EXPECT_EQ(Chart11::ChartBar2(600)->Height(), 181);
  fill(12);
  EXPECT_EQ(Chart11::ChartBar2(600)->Height(), 523);
  fill(30);
  EXPECT_EQ(Chart11::ChartBar2(600)->Height(), 1207);
  fill(31);
  Chart11::ChartTitle = "Top Five Categories";
  ui::PicturePtr p;
  for (int i = 0; i < 3; ++i) p = Chart11::ChartBar2(800);
  EXPECT_EQ(p->Height(), 1207);
  EXPECT_TRUE(Has(*p, "Top Five Categories - Top 30 categories"));
  EXPECT_EQ(Chart11::ChartTitle, "Top Five Categories");
  EXPECT_EQ(Fills(*p, ui::RGB(255, 164, 0)).size(), 30u);
}

TEST_F(ProcedureCharts, FrequencyControlCaption) {
  Stats1::NewDataSet();
  Stats1::SetName(1, " Sex ");
  Stats1::DCZ = 1;
  MainWindow::CtlOp1.SetText("=");
  MainWindow::CtlVal.SetText("2");
  RecordingGraphics page(601, 225);
  Chart11::ChartBar1(page);
  auto p = Chart11::ChartBar2(800);
  EXPECT_TRUE(Has(*p, "Top Five Categories  Control: Sex =2"));
}

TEST_F(ProcedureCharts, FrequencyCountsAllZeroSaysNoData) {
  Chart11::CArray4.Redim(2, 3);
  for (int r = 0; r <= 2; ++r) Chart11::CArray4(r, 0) = std::string("x"), Chart11::CArray4(r, 1) = 0.0;
  RecordingGraphics g(601, 225);
  Chart11::ChartBar1(g);
  EXPECT_TRUE(Has(g, "No data to chart"));
  EXPECT_TRUE(Fills(g, ui::RGB(255, 164, 0)).empty());
  ExpectFinite(g);
  auto p = Chart11::ChartBar2(600);
  EXPECT_TRUE(Has(*p, "No data to chart"));
  ExpectFinite(*p);
}

TEST_F(ProcedureCharts, FrequencyOverlaysStayInsideTheBar) {
  Chart11::ChartCustomBar = Chart11::ChartCustomBar3D = true;
  Chart11::ChartColorBar = ui::RGB(10, 20, 30);
  RecordingGraphics g(601, 225);
  Chart11::ChartBar1(g);
  const auto clips = g.Of("clip");
  ASSERT_EQ(clips.size(), 5u);
  EXPECT_EQ(clips[0].args, (std::vector<double>{0, 43, 431, 29}));
  int translucent = 0;
  for (const auto& c : g.Of("fillrect")) translucent += c.color.a < 255;
  EXPECT_EQ(translucent, 5 * 25);
}

// ---- Histogram -----------------------------------------------------------------

TEST_F(ProcedureCharts, HistogramPageExample) {
  Stats1::StatProc = 2;
  RecordingGraphics g(601, 225);
  Chart11::ChartHist1(g);
  const auto bars = Fills(g, ui::RGB(85, 105, 225));
  ASSERT_EQ(bars.size(), 9u);
  const double heights[] = {29, 58, 87, 116, 145, 116, 87, 58, 29};
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(bars[k].args[0], 70 + 56 * k);
    EXPECT_EQ(bars[k].args[2], 55);
    EXPECT_EQ(bars[k].args[3], heights[k]);
    EXPECT_EQ(bars[k].args[1] + bars[k].args[3], 195);
  }
  for (const char* t : {"0", "10", "20", "30", "40", "50", "25", "75", "100", "Histogram", "Count"})
    EXPECT_TRUE(Has(g, t)) << t;
  EXPECT_EQ(Chart11::ChartTitle, "Histogram");
  EXPECT_EQ(Chart11::ChartTitleX, "X Axis");
  EXPECT_EQ(Chart11::ChartTitleY, "Count");
  // Percent of the total 250: the top reads 20%.
  Chart11::ChartPercent = true;
  RecordingGraphics p(601, 225);
  Chart11::ChartHist1(p);
  EXPECT_TRUE(Has(p, "0%"));
  EXPECT_TRUE(Has(p, "20%"));
  // The enlarged chart afterwards draws the same example.
  auto big = Chart11::ChartHist2(778, 572);
  EXPECT_EQ(Fills(*big, ui::RGB(85, 105, 225)).size(), 9u);
  EXPECT_TRUE(Has(*big, "Histogram"));
}

TEST_F(ProcedureCharts, HistogramOfEqualValuesShowsThatValue) {
  Chart11::CArray1.Redim(8, 3);
  for (int k = 0; k <= 8; ++k) Chart11::CArray1(k, 0) = std::string(" "), Chart11::CArray1(k, 1) = 0.0;
  Chart11::CArray1(0, 0) = 7.5;
  Chart11::CArray1(0, 1) = 12.0;
  RecordingGraphics g(601, 225);
  Chart11::ChartHist1(g);
  EXPECT_TRUE(Has(g, "7.5"));
  for (const auto& t : g.Texts()) EXPECT_NE(t, "0.0") << "a blank right end read as 0";
}

TEST_F(ProcedureCharts, EmptyAndDegenerateTablesNeverDivideByZero) {
  // Histogram with every count 0.
  Chart11::CArray1.Redim(8, 3);
  Chart11::CArray1(0, 0) = 1.0;
  Chart11::CArray1(8, 0) = 2.0;
  RecordingGraphics h(601, 225);
  Chart11::ChartHist1(h);
  EXPECT_TRUE(Has(h, "No data to chart"));
  ExpectFinite(h);
  Chart11::ChartPercent = true;
  auto hp = Chart11::ChartHist2(778, 572);
  EXPECT_TRUE(Has(*hp, "No data to chart"));
  ExpectFinite(*hp);
  // Scattergram with a zero range, and one without range cells.
  Chart11::CArray1.Redim(6, 2);
  for (int i = 0; i <= 3; ++i) Chart11::CArray1(i, 2) = 5.0;
  RecordingGraphics s(601, 225);
  Chart11::ChartXY1(s);
  EXPECT_TRUE(Has(s, "No data to chart"));
  ExpectFinite(s);
  Chart11::CArray1.Redim(1, 1);
  auto s2 = Chart11::ChartXY2(778, 572);
  EXPECT_TRUE(Has(*s2, "No data to chart"));
  // Epidemic counts all 0.
  Chart11::CArray5.Redim(3, 3);
  RecordingGraphics e(507, 358);
  Chart11::ChartEpi1(e);
  EXPECT_TRUE(Has(e, "No data to chart"));
  ExpectFinite(e);
  // A one-cell table opened enlarged shows the page's example.
  Chart11::CArray3.Redim(0, 0);
  auto roc = Chart11::ChartLine2(778, 572);
  EXPECT_EQ(Chart11::CArray3.Bound1(), 4);
  ASSERT_EQ(roc->Of("polyline").size(), 1u);
  EXPECT_EQ(roc->Of("polyline")[0].points.size(), 5u);
  Chart11::CArray5.Redim(0, 0);
  auto epi = Chart11::ChartEpi2(778, 572);
  EXPECT_EQ(Fills(*epi, ui::RGB(85, 105, 225)).size(), 10u);
}

// ---- Scattergram ------------------------------------------------------------------

TEST_F(ProcedureCharts, ScattergramPageExample) {
  RecordingGraphics g(601, 225);
  Chart11::ChartXY1(g);
  EXPECT_EQ(Chart11::CArray1.Bound1(), 26);
  EXPECT_EQ(Chart11::ChartTitle, "Scattergram");
  const auto dots = g.Of("dots");
  ASSERT_EQ(dots.size(), 1u);
  const auto& p = dots[0].points;
  ASSERT_EQ(p.size(), 27u);
  EXPECT_NEAR(p[0].x, 154.35, 0.01);
  EXPECT_NEAR(p[0].y, 181, 1e-9);
  EXPECT_NEAR(p[8].x, 457.31, 0.01);
  EXPECT_NEAR(p[8].y, 44, 1e-9);
  EXPECT_NEAR(p[2].x, 249.02, 0.01);  // Y 30, X 25
  EXPECT_NEAR(p[2].y, 129.625, 1e-9);
  EXPECT_EQ(dots[0].color, ui::RGB(255, 0, 0));
  for (const char* t : {"0", "40", "80", "Y Axis", "X Axis"}) EXPECT_TRUE(Has(g, t)) << t;
}

// The page scattergram's title is 12 beside labels of the interface font's size; with a
// larger interface font it grows in the same proportion, and a smaller one leaves it at 12.
TEST_F(ProcedureCharts, ScattergramTitleGrowsWithTheInterfaceFont) {
  struct Interface : RecordingGraphics {
    Interface(double size) : RecordingGraphics(601, 225), size_(size) {}
    double DefaultTextSize() override { return size_; }
    double size_;
  };
  for (const auto& [interface, title] : {std::pair{12.0, 12.0}, {20.0, 20.0}, {9.0, 12.0}}) {
    Interface g(interface);
    Chart11::ChartXY1(g);
    bool drawn = false;
    for (const auto& t : g.Of("text"))
      if (t.text == "Scattergram") {
        drawn = true;
        EXPECT_EQ(t.fontSize, title) << interface;
      }
    EXPECT_TRUE(drawn) << interface;
  }
}

TEST_F(ProcedureCharts, ScattergramPaddingRowsAreNotDots) {
  // Three pairs in a table of rows 0..6: rows 3..6 of columns 0 and 1 are empty.
  Chart11::CArray1.Redim(6, 2);
  const double pairs[3][2] = {{1, 10}, {3, 20}, {2, 30}};
  for (int i = 0; i < 3; ++i) Chart11::CArray1(i, 0) = pairs[i][0], Chart11::CArray1(i, 1) = pairs[i][1];
  Chart11::CArray1(0, 2) = 1.0;
  Chart11::CArray1(1, 2) = 3.0;
  Chart11::CArray1(2, 2) = 10.0;
  Chart11::CArray1(3, 2) = 30.0;
  Chart11::CArray1(4, 2) = std::string(" Weight ");
  Chart11::CArray1(5, 2) = std::string("Height");
  RecordingGraphics g(601, 225);
  Chart11::ChartXY1(g);
  EXPECT_EQ(g.Of("dots")[0].points.size(), 3u);
  EXPECT_EQ(Chart11::ChartTitle, "Weight by Height");
  Chart11::DataPoints = true;
  auto p = Chart11::ChartXY2(778, 572);
  EXPECT_EQ(p->Of("dots")[0].points.size(), 3u);
  // Both values under the X axis's mask ("-#" for a largest X of 30).
  EXPECT_TRUE(Has(*p, "(3)(20)"));
  EXPECT_TRUE(Has(*p, "Data Points (Y) (X)"));
}

TEST_F(ProcedureCharts, ScattergramDrawsThePointsTheProcedureKept) {
  // As the correlation procedure leaves it: the scale cells in the table, the pairs as
  // offsets from each variable's smallest value.
  Chart11::CArray1.Redim(6, 2);
  Chart11::CArray1(0, 2) = 20.0;
  Chart11::CArray1(1, 2) = 100.0;
  Chart11::CArray1(2, 2) = 0.0;
  Chart11::CArray1(3, 2) = 80.0;
  auto pts = std::make_shared<Chart11::ScatterPoints>();
  pts->yMin = 20;
  pts->xMin = 0;
  pts->offsets = {{0, 0}, {80, 80}, {40, 20}};
  Chart11::XYPoints = pts;
  RecordingGraphics g(601, 225);
  Chart11::ChartXY1(g);
  const auto d = g.Of("dots")[0].points;
  ASSERT_EQ(d.size(), 3u);
  EXPECT_NEAR(d[0].x, 154.35, 0.01);  // (X 0, Y 20): the scale's lower ends
  EXPECT_NEAR(d[0].y, 181, 1e-9);
  EXPECT_NEAR(d[1].x, 457.31, 0.01);  // (X 80, Y 100)
  EXPECT_NEAR(d[1].y, 44, 1e-9);
  Chart11::DataPoints = true;
  auto p = Chart11::ChartXY2(778, 572);
  EXPECT_TRUE(Has(*p, "(60)(20)"));
}

TEST_F(ProcedureCharts, ScattergramEnlargedGeometry) {
  RecordingGraphics page(601, 225);
  Chart11::ChartXY1(page);
  auto p = Chart11::ChartXY2(778, 572);
  const auto d = p->Of("dots")[0].points;
  EXPECT_NEAR(d[0].x, 100, 1e-9);  // (Xmin, Ymin)
  EXPECT_NEAR(d[0].y, 501, 1e-9);
  EXPECT_NEAR(d[8].x, 753, 1e-9);  // (Xmax, Ymax)
  EXPECT_NEAR(d[8].y, 49, 1e-9);
  EXPECT_EQ(p->Of("rect").back().args, (std::vector<double>{0, 0, 778, 572}));
}

// ---- ROC curve ------------------------------------------------------------------

TEST_F(ProcedureCharts, RocPointsJoinedInAscendingFalsePositiveRate) {
  // Rows in the order a sort on the sensitivity texts leaves them, with a tie.
  const char* rows[][2] = {{"0.200", "0.900"}, {"0.500", "0.600"}, {"0.500", "0.800"}, {"0.900", "0.300"}};
  Chart11::CArray3.Redim(5, 3);
  Chart11::CArray3(0, 0) = std::string("0.000");
  Chart11::CArray3(0, 1) = std::string("0.000");
  for (int i = 0; i < 4; ++i) {
    Chart11::CArray3(4 - i, 0) = std::string(rows[i][0]);  // reversed order
    Chart11::CArray3(4 - i, 1) = std::string(rows[i][1]);
  }
  Chart11::ChartAUC = "0.812";
  RecordingGraphics g(601, 225);
  Chart11::ChartLine1(g);
  EXPECT_EQ(Chart11::ChartTitle, "Area Under the Curve  0.812");
  const auto pts = g.Of("polyline")[0].points;
  ASSERT_EQ(pts.size(), 6u);
  for (std::size_t i = 1; i < pts.size(); ++i) {
    EXPECT_GE(pts[i].x, pts[i - 1].x);
    if (pts[i].x == pts[i - 1].x) {
      EXPECT_LE(pts[i].y, pts[i - 1].y);
    }
  }
  EXPECT_NEAR(pts.front().x, 154.35, 0.01);  // (0, 0)
  EXPECT_EQ(pts.front().y, 189);
  EXPECT_NEAR(pts.back().x, 461.31, 0.01);  // (1, 1)
  EXPECT_EQ(pts.back().y, 43);
}

TEST_F(ProcedureCharts, RocExampleIsTheSameUnderEverySeparator) {
  std::vector<std::vector<ui::Point>> curves;
  for (const char* sep : {".", ",", ";"}) {
    Stats1::SetDecimalSep(sep);
    Chart11::CArray3.Redim(0, 0);
    RecordingGraphics g(601, 225);
    Chart11::ChartLine1(g);
    EXPECT_TRUE(std::holds_alternative<double>(Chart11::CArray3(1, 0)));
    curves.push_back(g.Of("polyline")[0].points);
  }
  EXPECT_EQ(curves[0].size(), 5u);
  EXPECT_EQ(curves[0], curves[1]);
  EXPECT_EQ(curves[0], curves[2]);
  Stats1::SetDecimalSep(",");
  RecordingGraphics g(601, 225);
  Chart11::ChartLine1(g);
  EXPECT_TRUE(Has(g, "0,5"));
}

TEST_F(ProcedureCharts, RocEnlargedUsesItsOwnTenDivisionsAndLabelsPoints) {
  RecordingGraphics page(601, 225);
  Chart11::ChartLine1(page);
  Chart11::DataPoints = true;
  auto p = Chart11::ChartLine2(778, 572);
  for (const char* t : {"0.0", "0.1", "0.9", "1.0", "(0.20  0.08)", "(0.70  0.52)", "Data Points (Sn , 1-Sp)"})
    EXPECT_TRUE(Has(*p, t)) << t;
  const auto pts = p->Of("polyline")[0].points;
  EXPECT_EQ(pts.front(), (ui::Point{50, 507}));
  EXPECT_EQ(pts.back(), (ui::Point{757, 49}));
}

// ---- Epidemic curve ---------------------------------------------------------------

TEST_F(ProcedureCharts, EpidemicPageExample) {
  RecordingGraphics g(507, 358);
  Chart11::ChartEpi1(g);
  const auto bars = Fills(g, ui::RGB(85, 105, 225));
  ASSERT_EQ(bars.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(bars[i].args[0], 61 + 41 * i);
    EXPECT_EQ(bars[i].args[2], 40);
    EXPECT_EQ(bars[i].args[1] + bars[i].args[3], 310);
  }
  EXPECT_EQ(Chart11::ChartTitle, "Epi Curve");
  EXPECT_EQ(Chart11::ChartTitleX, "Day Patients Diagnosed");
  for (const char* t : {"1", "10", "Cases", "70"}) EXPECT_TRUE(Has(g, t)) << t;
  EXPECT_TRUE(g.Of("filloval").empty());
  MainWindow::CalcCounter.SetText("3");
  RecordingGraphics m(507, 358);
  Chart11::ChartEpi1(m);
  EXPECT_EQ(m.Of("filloval").size(), 1u);
}

TEST_F(ProcedureCharts, EpidemicTimeLabelsAreNumbersOnlyWhenAllAre) {
  Chart11::CArray5.Redim(4, 3);
  const char* labels[] = {"1", "2", "Wed", "4", "5"};
  for (int i = 0; i < 5; ++i) {
    Chart11::CArray5(i, 0) = std::string(labels[i]);
    Chart11::CArray5(i, 1) = std::string("30");
  }
  RecordingGraphics g(507, 358);
  Chart11::ChartEpi1(g);
  EXPECT_TRUE(Has(g, "1"));
  EXPECT_TRUE(Has(g, "5"));
  EXPECT_FALSE(Has(g, "2"));  // no quarter labels
  EXPECT_FALSE(Has(g, "3"));
  // All numbers: the quarter labels too, under the mask of the last label's magnitude.
  Chart11::CArray5(2, 0) = std::string("3");
  RecordingGraphics n(507, 358);
  Chart11::ChartEpi1(n);
  for (const char* t : {"1.0", "2.0", "3.0", "4.0", "5.0"}) EXPECT_TRUE(Has(n, t)) << t;
  // Enlarged with data points: a time and a value label per bar.
  Chart11::DataPoints = true;
  auto p = Chart11::ChartEpi2(778, 572);
  int thirties = 0;
  for (const auto& t : p->Texts()) thirties += t == "30";
  EXPECT_EQ(thirties, 5 + 1);  // five bar values and the top of the axis
  EXPECT_EQ(Chart11::ChartColorText, ui::RGB(255, 255, 255));
}

// ---- Value axes of the worked examples ----------------------------------------------

TEST_F(ProcedureCharts, ValueAxesOfTheWorkedExamples) {
  const ui::Color grid{179, 177, 177, 255};
  struct Case {
    const char* name;
    bool epidemic, percent;
    double W, H, left, y0, plotH;
    std::vector<std::string> labels;
    const char* caption;
  } cases[] = {
      // Histogram on 601 x 225: ChartLeft 45 + (601 - 601 / 1.07) / 2, baseline 195, plot 145.
      {"histogram", false, false, 601, 225, 45 + (601 - 601 / 1.07) / 2, 195, 145, {"0", "10", "20", "30", "40", "50"}, "Count"},
      // Percent of the total 250 on the same grid lines.
      {"histogram %", false, true, 601, 225, 45 + (601 - 601 / 1.07) / 2, 195, 145, {"0%", "4%", "8%", "12%", "16%", "20%"}, "Percent"},
      // Epidemic curve on 507 x 358: baseline 310, plot 260.
      {"epidemic", true, false, 507, 358, 55, 310, 260, {"0", "14", "28", "42", "56", "70"}, "Cases"},
      {"epidemic %", true, true, 507, 358, 55, 310, 260, {"0%", "4%", "8%", "11%", "15%", "19%"}, "Percent"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Chart11::CArray1.Redim(0, 0);
    Chart11::CArray5.Redim(0, 0);
    Chart11::ChartPercent = c.percent;
    RecordingGraphics g(c.W, c.H);
    if (c.epidemic) Chart11::ChartEpi1(g);
    else Chart11::ChartHist1(g);
    std::vector<double> levels;
    for (int k = 0; k <= 5; ++k) levels.push_back(c.y0 - k * c.plotH / 5);
    ExpectValueAxis(g, c.left - 8, c.labels, levels, grid);
    const Call* caption = TextCall(g, c.caption);
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->args[1], 32);  // 8 above the plot's top margin of 40
  }
  // The enlarged histogram keeps its grid too: 778 x 572 has the baseline 502, plot 452.
  Chart11::ChartPercent = false;
  auto big = Chart11::ChartHist2(778, 572);
  std::vector<double> levels;
  for (int k = 0; k <= 5; ++k) levels.push_back(502 - k * 452 / 5.0);
  ExpectValueAxis(*big, 62, {"0", "10", "20", "30", "40", "50"}, levels, grid);
  // The epidemic example's time labels: quarter step 2.25 under "-#", each quarter as it is.
  RecordingGraphics e(507, 358);
  Chart11::ChartEpi1(e);
  for (const char* t : {"1", "3.25", "5.5", "7.75", "10"}) EXPECT_TRUE(Has(e, t)) << t;
}

// Each level reads as the count it stands for: a level between whole counts shows its
// decimals (a largest count of 6 puts the lines at 1.2, 2.4, ..., not at "1, 2, 4").
TEST_F(ProcedureCharts, CountAxesEndOnTheLargestCountAndLabelEachLevelAsItIs) {
  using L = std::vector<std::string>;
  struct Case {
    double largest;
    const char* sep;
    L labels;
  } cases[] = {
      {13, ".", {"0", "2.6", "5.2", "7.8", "10.4", "13"}},
      {3, ".", {"0", "0.6", "1.2", "1.8", "2.4", "3"}},
      {6, ".", {"0", "1.2", "2.4", "3.6", "4.8", "6"}},
      {6, ",", {"0", "1,2", "2,4", "3,6", "4,8", "6"}},
      {10, ".", {"0", "2", "4", "6", "8", "10"}},
      {6000, ".", {"0", "1,200", "2,400", "3,600", "4,800", "6,000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.largest) + c.sep);
    Stats1::SetDecimalSep(c.sep);
    Chart11::CArray1.Redim(8, 3);
    Chart11::CArray1(0, 0) = 0.0;
    Chart11::CArray1(8, 0) = 0.9;
    for (int k = 0; k <= 8; ++k) Chart11::CArray1(k, 1) = k == 4 ? c.largest : std::ceil(c.largest / 3);
    RecordingGraphics g(601, 225);
    Chart11::ChartHist1(g);
    L labels;
    for (const auto& [t, y] : RightAligned(g, 45 + (601 - 601 / 1.07) / 2 - 8)) labels.push_back(t);
    EXPECT_EQ(labels, c.labels);
    // The largest class reaches the top label's level; the X axis ends at 0.9 under "-0.000".
    const auto bars = Fills(g, ui::RGB(85, 105, 225));
    ASSERT_EQ(bars.size(), 9u);
    EXPECT_EQ(bars[4].args[1], 50);
    Stats1::SetDecimalSep(".");
    EXPECT_TRUE(Has(g, c.sep[0] == ',' ? "0,450" : "0.450"));
  }
  // Shares of a total: exact ones with their decimals, the others as the mask rounds them.
  EXPECT_EQ(ChartKit::CountLabels(ChartKit::EvenScale(0, 6, 5), "#%", 1 / 32.0),
            (L{"0%", "3.75%", "7.5%", "11.25%", "15%", "18.75%"}));
  EXPECT_EQ(ChartKit::CountLabels(ChartKit::EvenScale(0, 70, 5), "#%", 1 / 370.0),
            (L{"0%", "4%", "8%", "11%", "15%", "19%"}));
  // Weighted counts too small or too large for the mask keep their significant digits.
  EXPECT_EQ(ChartKit::CountLabels(ChartKit::EvenScale(0, 3e-9, 5), "###,###"),
            ChartKit::ScaleLabels(ChartKit::EvenScale(0, 3e-9, 5), "###,###"));
  EXPECT_EQ(ChartKit::CountLabels(ChartKit::EvenScale(0, 3e15, 5), "###,###"),
            ChartKit::ScaleLabels(ChartKit::EvenScale(0, 3e15, 5), "###,###"));
}

// X values near a trillion under a decimal comma: labels of 17 characters that would run
// into one another leave the inner ones out, on the page and enlarged, and the ends stay.
TEST_F(ProcedureCharts, ScattergramLabelsOfLongValuesNeverRunTogether) {
  Stats1::SetDecimalSep(",");
  Chart11::CArray1.Redim(6, 2);
  const double pairs[3][2] = {{1, 1000000000000.034}, {3, 1000000000000.05}, {2, 1000000000000.064}};
  for (int i = 0; i < 3; ++i) Chart11::CArray1(i, 0) = pairs[i][0], Chart11::CArray1(i, 1) = pairs[i][1];
  Chart11::CArray1(0, 2) = 1.0;
  Chart11::CArray1(1, 2) = 3.0;
  Chart11::CArray1(2, 2) = 1000000000000.034;
  Chart11::CArray1(3, 2) = 1000000000000.064;
  Chart11::CArray1(6, 2) = 1000000000000.049;
  for (double W : {601.0, 800.0}) {
    SCOPED_TRACE(W);
    RecordingGraphics g(W, 225);
    Chart11::ChartXY1(g);
    axislabels::ExpectApart(g, 203, "1.000.000.000.000,03", "1.000.000.000.000,06");
  }
  // Where not even the two ends fit beside each other, the smallest value stands alone.
  RecordingGraphics narrow(400, 225);
  Chart11::ChartXY1(narrow);
  const auto alone = axislabels::OnBaseline(narrow, 203);
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone[0].text, "1.000.000.000.000,03");
  auto p = Chart11::ChartXY2(778, 572);
  axislabels::ExpectApart(*p, 526, "1.000.000.000.000,034", "1.000.000.000.000,064");
  Stats1::SetDecimalSep(".");
}

TEST_F(ProcedureCharts, ScattergramAxesRunFromTheSmallestToTheLargestValue) {
  // The page example on 601 x 225: L = 154.35, R = 462.31, B = 181, P = 137.
  RecordingGraphics g(601, 225);
  Chart11::ChartXY1(g);
  const double L = 85 + (601 - 601 / 1.3) / 2, R = 601 / 1.3, C = L + 2 + (R - L - 5) / 2;
  ExpectValueAxis(g, L - 8, {"0", "40", "80"}, {181, 112.5, 44}, ui::RGB(180, 180, 180));
  // X: the minimum at the frame's left, the stored midpoint under the centre line, the
  // maximum ending at the frame's right; all on baseline H - 22.
  std::vector<Call> xs;
  for (const auto& c : g.Of("text"))
    if (c.args[1] == 203) xs.push_back(c);
  ASSERT_EQ(xs.size(), 3u);
  RecordingGraphics m(601, 225);
  m.SetFont(xs[0].font, xs[0].fontSize);
  EXPECT_EQ(xs[0].text, "0");
  EXPECT_NEAR(xs[0].args[0], L, 1e-9);
  EXPECT_EQ(xs[1].text, "40");
  EXPECT_NEAR(xs[1].args[0] + m.TextWidth("40") / 2, C, 1e-9);
  EXPECT_EQ(xs[2].text, "80");
  EXPECT_NEAR(xs[2].args[0] + m.TextWidth("80"), R, 1e-9);
  bool centreLine = false;
  for (const auto& c : g.Of("line")) centreLine |= c.args[0] == C && c.args[2] == C && c.args[1] == 42 && c.args[3] == 189;
  EXPECT_TRUE(centreLine);

  // X from 0.31 to 0.95 with the midpoint stored as text: "0.310", "0.630", "0.950", the
  // extreme dots on the frame.
  Chart11::CArray1.Redim(6, 2);
  const double pairs[3][2] = {{1, 0.31}, {3, 0.5}, {2, 0.95}};
  for (int i = 0; i < 3; ++i) Chart11::CArray1(i, 0) = pairs[i][0], Chart11::CArray1(i, 1) = pairs[i][1];
  Chart11::CArray1(0, 2) = 1.0;
  Chart11::CArray1(1, 2) = 3.0;
  Chart11::CArray1(2, 2) = 0.31;
  Chart11::CArray1(3, 2) = 0.95;
  Chart11::CArray1(6, 2) = std::string("0.6");
  RecordingGraphics d(601, 225);
  Chart11::ChartXY1(d);
  for (const char* t : {"0.310", "0.600", "0.950", "1.0", "2.0", "3.0"}) EXPECT_TRUE(Has(d, t)) << t;
  const auto dots = d.Of("dots")[0].points;
  EXPECT_NEAR(dots[0].x, L, 1e-9);
  EXPECT_NEAR(dots[2].x, R - 5, 1e-9);

  // Enlarged at 778 x 572: six divisions; Y levels from 502 up by 452 / 6, X lines every
  // 109.67 from 209.67, labels 0, 13.3, 26.7, 40, 53.3, 66.7, 80.
  Chart11::CArray1.Redim(0, 0);
  RecordingGraphics page(601, 225);
  Chart11::ChartXY1(page);
  auto p = Chart11::ChartXY2(778, 572);
  std::vector<double> levels;
  for (int k = 0; k <= 6; ++k) levels.push_back(502 - k * 452 / 6.0);
  const std::vector<std::string> sixths{"0", "13.3", "26.7", "40", "53.3", "66.7", "80"};
  ExpectValueAxis(*p, 92, sixths, levels, ui::RGB(180, 180, 180));
  std::vector<double> verticals;
  for (const auto& c : p->Of("line"))
    if (c.args[0] == c.args[2] && c.args[1] == 48 && c.args[3] == 510) verticals.push_back(c.args[0]);
  ASSERT_EQ(verticals.size(), 5u);
  for (int k = 1; k <= 5; ++k) EXPECT_NEAR(verticals[static_cast<std::size_t>(k - 1)], 100 + k * 658 / 6.0, 1e-9);
  std::vector<std::string> xl;
  for (const auto& c : p->Of("text"))
    if (c.args[1] == 526) xl.push_back(c.text);
  std::sort(xl.begin(), xl.end());
  std::vector<std::string> sorted = sixths;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(xl, sorted);
}

// The value axes as drawn: the histogram's quarters of infert's ages and the enlarged
// scattergram's sixths of the Nile's years read their ticks (R: seq(21, 44, by = 5.75);
// seq(1871, 1970, length.out = 7)).
TEST_F(ProcedureCharts, ValueAxesDrawTheirTicksValues) {
  Chart11::CArray1.Redim(8, 3);
  for (int k = 0; k <= 8; ++k) Chart11::CArray1(k, 1) = 5.0;
  Chart11::CArray1(0, 0) = 21.0;
  Chart11::CArray1(8, 0) = 44.0;
  RecordingGraphics h(601, 225);
  Chart11::ChartHist1(h);
  std::vector<std::string> quarters;
  for (const auto& p : axislabels::OnBaseline(h, 219)) quarters.push_back(p.text);
  EXPECT_EQ(quarters, (std::vector<std::string>{"21", "26.75", "32.5", "38.25", "44"}));

  Chart11::CArray1.Redim(99, 3);
  for (int i = 0; i <= 99; ++i) Chart11::CArray1(i, 0) = 500.0 + i, Chart11::CArray1(i, 1) = 1871.0 + i;
  Chart11::CArray1(0, 2) = 500.0;
  Chart11::CArray1(1, 2) = 599.0;
  Chart11::CArray1(2, 2) = 1871.0;
  Chart11::CArray1(3, 2) = 1970.0;
  auto p = Chart11::ChartXY2(778, 572);
  std::vector<std::string> years;
  for (const auto& l : axislabels::OnBaseline(*p, 526)) years.push_back(l.text);
  EXPECT_EQ(years, (std::vector<std::string>{"1,871", "1,887.5", "1,904", "1,920.5", "1,937", "1,953.5", "1,970"}));
  axislabels::ExpectApart(*p, 526, "1,871", "1,970");
  // Its Y axis: 500 to 599 in sixths of 16.5.
  std::vector<std::string> ys;
  for (const auto& [t, y] : RightAligned(*p, 92)) ys.push_back(t);
  EXPECT_EQ(ys, (std::vector<std::string>{"500", "516.5", "533", "549.5", "566", "582.5", "599"}));
}

// ---- Titles and saving ------------------------------------------------------------

TEST_F(ProcedureCharts, LongTitlesAreElided) {
  Chart11::CArray1.Redim(0, 0);
  RecordingGraphics page(601, 225);
  Chart11::ChartHist1(page);
  Chart11::ChartTitle = std::string(300, 'W');
  auto p = Chart11::ChartHist2(500, 400);
  bool elided = false;
  for (const auto& t : p->Texts()) elided |= t.size() > 3 && t.substr(t.size() - 3) == "..." && t[0] == 'W';
  EXPECT_TRUE(elided);
  RecordingGraphics measure(500, 400);
  for (const auto& c : p->Of("text")) {
    measure.SetFont(c.font, c.fontSize);
    EXPECT_LE(c.args[0] + measure.TextWidth(c.text), 500 + 1e-9) << c.text;
  }
}

class RecordingExport : public ui::PictureExport {
 public:
  std::vector<std::string> written;
  std::string fail;
  std::string Write(const ui::Picture&, const std::string& path) override {
    written.push_back(path);
    return fail;
  }
  bool Print(const ui::Picture&) override { return true; }
  void Copy(const ui::Picture&) override {}
};

TEST_F(ProcedureCharts, SaveChartWritesOrNamesTheFileThatFailed) {
  auto e = std::make_unique<RecordingExport>();
  RecordingExport* ex = e.get();
  ui::InstallPictureExport(std::move(e));
  auto chooser = std::make_unique<ui::RecordingFileChooser>();
  ui::RecordingFileChooser* fc = chooser.get();
  fc->answers = {std::nullopt, std::string("/tmp/chart.png"), std::string("/nowhere/chart.pdf")};
  ui::InstallFileChooser(std::move(chooser));
  auto pic = Chart11::ChartHist2(400, 300);
  EXPECT_FALSE(Chart11::SaveChart(*pic));  // cancelled
  EXPECT_TRUE(ex->written.empty());
  EXPECT_TRUE(Chart11::SaveChart(*pic));
  EXPECT_TRUE(notices->shown.empty());
  ex->fail = "Could not write /nowhere/chart.pdf: the folder or file does not exist.";
  EXPECT_FALSE(Chart11::SaveChart(*pic));
  ASSERT_EQ(notices->shown.size(), 1u);
  EXPECT_EQ(notices->shown[0].text, "There was an error when saving the chart.\n\n" + ex->fail);
  ui::InstallFileChooser(std::make_unique<ui::RecordingFileChooser>());
}

}  // namespace
