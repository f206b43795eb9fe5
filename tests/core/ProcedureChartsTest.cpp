// The procedure charts drawn onto a recording surface: the worked examples, the empty
// and degenerate tables, titles, the axis scale and the saving of a chart picture.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "charts/Chart11.h"
#include "charts/ChartKit.h"
#include "mainwindow/MainWindowCore.h"
#include "mainwindow/ResetAllModules.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "ui/Appearance.h"
#include "ui/Graphics.h"
#include "ui/PictureExport.h"
#include "ui/Services.h"

namespace {

using Call = ui::RecordingGraphics::Call;
using ui::RecordingGraphics;

// Draws the procedure charts onto surfaces that record every call, then reads the calls back as
// bars, dots, curve points and texts and compares them with worked pixel positions. The input is
// global state: a test fills a table such as CArray1 or sets a flag such as DataPoints, and a
// chart routine reads it. A page chart drawn over a reset or one-cell table first puts its worked
// example and title there, and an enlarged chart drawn afterwards uses what the page chart left.
// Because tables, titles and flags outlive a test, the fixture resets them before each one. The
// ChartKit tests run without the fixture and have to restore what they change themselves.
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
    // The raw pointer has to be taken before the move below; from then on the ui layer owns the
    // recorder and the tests only read through this pointer.
    notices = n.get();
    ui::InstallNotices(std::move(n));
  }
  void TearDown() override {
    ui::ForceDarkMode(std::nullopt);
    // Restored here as well as in the tests, so a test that stops early at a failed ASSERT does
    // not leave a decimal comma for the next one.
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
  // Compares whole texts, not parts of them: a drawn "10" does not count as "1", which lets the
  // tests also check that a label is absent.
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
      // The drawn words are checked too, since a missing or undefined value can reach the picture
      // as text while all the coordinates stay finite. Calls without a text pass.
      EXPECT_EQ(c.text.find("NA"), std::string::npos) << c.text;
      EXPECT_EQ(c.text.find("nan"), std::string::npos) << c.text;
    }
  }
  // Not owned: it points at the recorder SetUp installed and is valid only while that one stays
  // installed.
  ui::RecordingNotices* notices = nullptr;
};

// ---- The kit ----------------------------------------------------------------------

TEST(ChartKit, AxisScaleStepsEndsAndLabels) {
  // The first four fields are the arguments of NiceScale, the last four the scale expected back.
  // The divisions are only a request: 0 to 80 asked for 2 comes back with steps of 20, which makes
  // 4.
  struct Case {
    double lo, hi;
    int divisions;
    bool whole;
    double min, max, step;
    int decimals;
  } cases[] = {
      {0, 50, 5, true, 0, 50, 10, 0},       // the histogram example
      {0, 13, 5, true, 0, 14, 2, 0},        // counts: whole steps, ends on a step
      {0, 70, 5, true, 0, 70, 10, 0},       // the epidemic example
      {0, 80, 2, false, 0, 80, 20, 0},      // the scattergram example keeps its ends
      {0, 1, 10, false, 0, 1, 0.1, 1},      // ROC axes
      {0.31, 0.95, 5, false, 0.3, 1, 0.1, 1},
      {-5000, 0.5, 5, false, -5000, 1000, 1000, 0},
      {0, 1.3, 5, false, 0, 1.5, 0.25, 2},  // 2.5 x 10^-1
      {0, 3, 5, true, 0, 3, 1, 0},          // never 0.5 for counts
  };
  for (const auto& c : cases) {
    const ChartKit::AxisScale s = ChartKit::NiceScale(c.lo, c.hi, c.divisions, c.whole);
    EXPECT_NEAR(s.min, c.min, 1e-9) << c.lo << ".." << c.hi;
    EXPECT_NEAR(s.max, c.max, 1e-9) << c.lo << ".." << c.hi;
    EXPECT_NEAR(s.step, c.step, 1e-12) << c.lo << ".." << c.hi;
    // Ties the returned division count to the ends, so that an axis drawn by counting steps stops
    // exactly at its maximum: 0 to 14 in steps of 2 has to report 7.
    EXPECT_NEAR(s.min + s.step * s.divisions, s.max, 1e-9);
    EXPECT_EQ(s.decimals, c.decimals) << c.lo << ".." << c.hi;
  }
  // No width, not finite: a finite scale of positive width.
  for (auto [lo, hi] : std::vector<std::pair<double, double>>{{5, 5}, {0, 0}, {-2, -2}, {NAN, 3}, {1, INFINITY}}) {
    // Only the properties a drawing needs are checked here, since max > min is what keeps a later
    // division by the width from being a division by zero.
    const ChartKit::AxisScale s = ChartKit::NiceScale(lo, hi, 5, false);
    EXPECT_TRUE(std::isfinite(s.min) && std::isfinite(s.max) && s.max > s.min && s.divisions >= 1);
  }
  EXPECT_EQ(ChartKit::AxisLabel(1234567.25, 2), "1,234,567.25");
  EXPECT_EQ(ChartKit::AxisLabel(-2500, 0), "-2,500");
  Stats1::SetDecimalSep(",");
  // With a decimal comma the grouping mark changes to a point, so the two marks are never the same
  // character.
  EXPECT_EQ(ChartKit::AxisLabel(1234.5, 1), "1.234,5");
  // There is no fixture behind this test, so the decimal point has to be put back by hand.
  Stats1::SetDecimalSep(".");
}

TEST(ChartKit, CellsReadAsNumbers) {
  using V = Stats1::Variant;
  EXPECT_EQ(ChartKit::CellNumber(V(std::string("0.850"))), 0.85);
  EXPECT_EQ(ChartKit::CellNumber(V(std::string("-12.125"))), -12.125);
  EXPECT_EQ(ChartKit::CellNumber(V(std::string("123456789.012345"))), 123456789.012345);
  EXPECT_EQ(ChartKit::CellNumber(V(std::string(" 1e3 "))), 1000);
  // Text that is no number, like an empty cell, reads as 0 and raises no error. Charts that must
  // tell a blank from a real 0 therefore cannot rely on this value alone.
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
  // The argument is a transparency, so the alpha is 255 less it: 220 gives 35. Outside the range
  // the result is held at the ends: 282 would give -27 and becomes 0, -4 would give 259 and
  // becomes 255.
  EXPECT_EQ(ui::WithTransparency(ui::RGB(1, 2, 3), 0).a, 255);
  EXPECT_EQ(ui::WithTransparency(ui::RGB(1, 2, 3), 220).a, 35);
  EXPECT_EQ(ui::WithTransparency(ui::RGB(1, 2, 3), 282).a, 0);
  EXPECT_EQ(ui::WithTransparency(ui::RGB(1, 2, 3), -4).a, 255);
}

TEST(ChartKit, ThinnedPolylineKeepsFirstLowestHighestLastPerColumn) {
  std::vector<ui::Point> pts;
  // x runs from 10 to 10.999, so all thousand points share pixel column 10 and thinning can leave
  // at most four of them.
  for (int i = 0; i < 1000; ++i) pts.push_back({10 + i / 1000.0, std::sin(i) * 50});  // one column
  pts.push_back({11.5, 3});
  pts.push_back({12.5, 4});
  const auto thin = ChartKit::ThinPolyline(pts);
  // Four points from column 10 and one each from columns 11 and 12.
  ASSERT_EQ(thin.size(), 6u);
  EXPECT_EQ(thin.front(), pts.front());
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < 1000; ++i) lo = std::min(lo, pts[i].y), hi = std::max(hi, pts[i].y);
  // Either extreme may come first within the column, so the two middle points are compared as a
  // pair and not by position.
  EXPECT_EQ(std::min(thin[1].y, thin[2].y), lo);
  EXPECT_EQ(std::max(thin[1].y, thin[2].y), hi);
  EXPECT_EQ(thin[3], pts[999]);
  EXPECT_EQ(thin.back(), pts.back());
}

TEST(ChartKit, FitTextElidesWithDots) {
  RecordingGraphics g(100, 100);  // 7.2 pixels a character at the default size
  EXPECT_EQ(ui::FitText(g, "short", 100), "short");
  const std::string t = ui::FitText(g, "a title much too long for the room", 72);
  // 72 pixels hold ten characters of 7.2 pixels, and the three dots take their share of them:
  // seven characters of the title remain.
  EXPECT_EQ(t, "a title...");
  EXPECT_LE(g.TextWidth(t), 72);
  // Three characters need 21.6 pixels and so do the three dots alone, so with 5 pixels there is
  // nothing that fits and the text is empty.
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
  // Has to stop the test on a mismatch, because the loop below indexes both lists by the same
  // position.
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
  // Bound1 gives the last row index, not the number of rows, so 4 means five categories.
  EXPECT_EQ(Chart11::CArray4.Bound1(), 4);
  EXPECT_EQ(Chart11::ChartTitle, "Top Five Categories");
  const auto bars = Fills(g, ui::RGB(255, 164, 0));
  ASSERT_EQ(bars.size(), 5u);
  // The lengths fall by a sixth of the longest and are cut to whole pixels, not rounded: 431 * 5/6
  // = 359.17 gives 359 and 431 * 2/6 = 143.67 gives 143.
  const double lengths[] = {431, 359, 287, 215, 143};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(bars[r].args[0], 0);
    // Bars of 29 pixels at a pitch of 38 leave gaps of 9. The fifth runs from 195 to 224, just
    // inside the page's height of 225.
    EXPECT_EQ(bars[r].args[1], 43 + 38 * r);
    EXPECT_EQ(bars[r].args[2], lengths[r]);
    EXPECT_EQ(bars[r].args[3], 29);
  }
  for (const char* t : {"A", "E", "30", "10", "30%", "10%", "Count", "Percent", "Top Five Categories"})
    EXPECT_TRUE(Has(g, t)) << t;
  // No rows in the results grid: no enlarge marker; one row: the marker.
  EXPECT_TRUE(g.Of("filloval").empty());
  MainWindow::ExploreListbox.AddRow(std::vector<std::string>{"x"});
  // A second surface is needed because a recorder keeps its earlier calls; drawing again on g
  // would mix both charts.
  RecordingGraphics g2(601, 225);
  Chart11::ChartBar1(g2);
  ASSERT_EQ(g2.Of("filloval").size(), 1u);
  EXPECT_EQ(g2.Of("filloval")[0].args, (std::vector<double>{441, 8, 20, 20}));
}

TEST_F(ProcedureCharts, FrequencyEnlargedHeightsAndTitleComposedOnce) {
  auto fill = [](int n) {
    // Redim takes the last index of each dimension, so n rows are asked for as n - 1.
    Chart11::CArray4.Redim(n - 1, 3);
    for (int r = 0; r < n; ++r) {
      Chart11::CArray4(r, 0) = "cat " + std::to_string(r);
      Chart11::CArray4(r, 1) = static_cast<double>(n - r);
      Chart11::CArray4(r, 2) = 0.01;
    }
  };
  fill(3);
  // The height is 67 pixels plus 38 for each bar, the page chart's pitch: 67 + 3 * 38 = 181, 67 +
  // 12 * 38 = 523 and 67 + 30 * 38 = 1207. The 31st category adds no height, as the chart stops at
  // 30.
  EXPECT_EQ(Chart11::ChartBar2(600)->Height(), 181);
  fill(12);
  EXPECT_EQ(Chart11::ChartBar2(600)->Height(), 523);
  fill(30);
  EXPECT_EQ(Chart11::ChartBar2(600)->Height(), 1207);
  fill(31);
  Chart11::ChartTitle = "Top Five Categories";
  ui::PicturePtr p;
  // Drawn three times on purpose: if the suffix were written back into ChartTitle, each drawing
  // would add another one.
  for (int i = 0; i < 3; ++i) p = Chart11::ChartBar2(800);
  EXPECT_EQ(p->Height(), 1207);
  EXPECT_TRUE(Has(*p, "Top Five Categories - Top 30 categories"));
  EXPECT_EQ(Chart11::ChartTitle, "Top Five Categories");
  EXPECT_EQ(Fills(*p, ui::RGB(255, 164, 0)).size(), 30u);
}

TEST_F(ProcedureCharts, FrequencyControlCaption) {
  Stats1::NewDataSet();
  // The blanks around the name must be gone in the caption, where the name is followed by one
  // space, the operator and the value.
  Stats1::SetName(1, " Sex ");
  Stats1::DCZ = 1;
  MainWindow::CtlOp1.SetText("=");
  MainWindow::CtlVal.SetText("2");
  RecordingGraphics page(601, 225);
  // The page chart goes first because it sets the example and the title to which the enlarged
  // chart adds the control caption.
  Chart11::ChartBar1(page);
  auto p = Chart11::ChartBar2(800);
  EXPECT_TRUE(Has(*p, "Top Five Categories  Control: Sex =2"));
}

TEST_F(ProcedureCharts, FrequencyCountsAllZeroSaysNoData) {
  Chart11::CArray4.Redim(2, 3);
  // The rows and their labels exist but the largest count is 0, so a bar length taken as a share
  // of it would be 0 / 0.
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
  // The clip is exactly the first bar's rectangle, which is what keeps the overlay strips from
  // spilling past its end or into the gap below.
  EXPECT_EQ(clips[0].args, (std::vector<double>{0, 43, 431, 29}));
  int translucent = 0;
  for (const auto& c : g.Of("fillrect")) translucent += c.color.a < 255;
  // Each of the five bars gets 25 strips with an alpha below 255; the bars' own fills are opaque
  // and are not counted.
  EXPECT_EQ(translucent, 5 * 25);
}

// ---- Histogram -----------------------------------------------------------------

TEST_F(ProcedureCharts, HistogramPageExample) {
  Stats1::StatProc = 2;
  RecordingGraphics g(601, 225);
  Chart11::ChartHist1(g);
  const auto bars = Fills(g, ui::RGB(85, 105, 225));
  ASSERT_EQ(bars.size(), 9u);
  // An axis of 0 to 50 over 145 pixels gives 2.9 pixels a count, so these heights are counts of
  // 10, 20, 30, 40, 50 and down again. Their sum is 250, and as a percentage the top is 50 / 250 =
  // 20%.
  const double heights[] = {29, 58, 87, 116, 145, 116, 87, 58, 29};
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(bars[k].args[0], 70 + 56 * k);
    EXPECT_EQ(bars[k].args[2], 55);
    EXPECT_EQ(bars[k].args[3], heights[k]);
    // Top plus height is the same for all bars, so they stand on one baseline whatever way their
    // heights were rounded.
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
  // The unused bins hold a blank text and not a number. Since CellNumber turns text that is no
  // number into 0, the chart has to notice the blank before it labels the right end.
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
  // Both ends are valid and differ, so the only thing missing is the counts, which Redim leaves
  // empty.
  Chart11::CArray1(0, 0) = 1.0;
  Chart11::CArray1(8, 0) = 2.0;
  RecordingGraphics h(601, 225);
  Chart11::ChartHist1(h);
  EXPECT_TRUE(Has(h, "No data to chart"));
  ExpectFinite(h);
  // Percentages divide by the total as well as by the largest count, and both are 0 here.
  Chart11::ChartPercent = true;
  auto hp = Chart11::ChartHist2(778, 572);
  EXPECT_TRUE(Has(*hp, "No data to chart"));
  ExpectFinite(*hp);
  // Scattergram with a zero range, and one without range cells.
  Chart11::CArray1.Redim(6, 2);
  // Column 2 holds the smallest and largest Y in rows 0 and 1 and the smallest and largest X in
  // rows 2 and 3; with all four at 5 both axes have no width.
  for (int i = 0; i <= 3; ++i) Chart11::CArray1(i, 2) = 5.0;
  RecordingGraphics s(601, 225);
  Chart11::ChartXY1(s);
  EXPECT_TRUE(Has(s, "No data to chart"));
  ExpectFinite(s);
  // This table ends at column 1, so the range cells do not exist and the chart must check the
  // bounds before it reads them.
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
  // All the dots go out in one call, so the points are counted inside that call and not by the
  // number of calls.
  ASSERT_EQ(dots.size(), 1u);
  const auto& p = dots[0].points;
  ASSERT_EQ(p.size(), 27u);
  EXPECT_NEAR(p[0].x, 154.35, 0.01);
  EXPECT_NEAR(p[0].y, 181, 1e-9);
  EXPECT_NEAR(p[8].x, 457.31, 0.01);
  EXPECT_NEAR(p[8].y, 44, 1e-9);
  // One unit of X is (457.31 - 154.35) / 80 = 3.787 pixels, so 25 lies at 154.35 + 94.68. One unit
  // of Y is 137 / 80 = 1.7125 pixels upward, so 30 lies at 181 - 51.375 = 129.625.
  EXPECT_NEAR(p[2].x, 249.02, 0.01);  // Y 30, X 25
  EXPECT_NEAR(p[2].y, 129.625, 1e-9);
  EXPECT_EQ(dots[0].color, ui::RGB(255, 0, 0));
  for (const char* t : {"0", "40", "80", "Y Axis", "X Axis"}) EXPECT_TRUE(Has(g, t)) << t;
}

TEST_F(ProcedureCharts, ScattergramPaddingRowsAreNotDots) {
  // Three pairs in a table of rows 0..6: rows 3..6 of columns 0 and 1 are empty.
  Chart11::CArray1.Redim(6, 2);
  const double pairs[3][2] = {{1, 10}, {3, 20}, {2, 30}};
  // Column 0 is Y and column 1 is X. The table is longer than the pairs because column 2 needs its
  // own rows for the ranges and names, and the empty rows read as 0 would add false dots.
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
  // Y is written with the Y axis's decimals, X with the X axis's.
  EXPECT_TRUE(Has(*p, "(3.00)(20.0)"));  // steps of 0.25 and 2.5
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
  // Each offset is Y first, then X, and is added to the smallest values above: {40, 20} stands for
  // Y 20 + 40 = 60 and X 0 + 20 = 20, the "(60)(20)" looked for below. Columns 0 and 1 of the
  // table stay empty, so the dots can come only from here.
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
  // The last rectangle is the frame around the whole picture; drawn after the others, it is not
  // covered by them.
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
    // Fills rows 4 down to 1, so the chart has to order the points itself. Row 0 is the origin and
    // row 5 stays empty.
    Chart11::CArray3(4 - i, 0) = std::string(rows[i][0]);  // reversed order
    Chart11::CArray3(4 - i, 1) = std::string(rows[i][1]);
  }
  Chart11::ChartAUC = "0.812";
  RecordingGraphics g(601, 225);
  Chart11::ChartLine1(g);
  EXPECT_EQ(Chart11::ChartTitle, "Area Under the Curve  0.812");
  const auto pts = g.Of("polyline")[0].points;
  // The four given points between the corners (0, 0) and (1, 1).
  ASSERT_EQ(pts.size(), 6u);
  for (std::size_t i = 1; i < pts.size(); ++i) {
    EXPECT_GE(pts[i].x, pts[i - 1].x);
    if (pts[i].x == pts[i - 1].x) {
      // Pixel rows grow downward, so a y that does not increase means that the curve climbs, never
      // drops, where several points share one false positive rate.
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
    // A one-cell table makes the chart write its example again, this time under the separator now
    // in force.
    Chart11::CArray3.Redim(0, 0);
    RecordingGraphics g(601, 225);
    Chart11::ChartLine1(g);
    // The example is stored as numbers and not as texts, so no separator can change how it is
    // read; only the axis labels follow the separator.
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
  // The unit square covers 707 by 458 pixels, from (50, 507) at the lower left to (757, 49) at the
  // upper right, so each of the ten divisions is 70.7 pixels wide.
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
    // A pitch of 41 with bars of 40 leaves one pixel between neighbours, and all bars end at the
    // baseline at 310.
    EXPECT_EQ(bars[i].args[0], 61 + 41 * i);
    EXPECT_EQ(bars[i].args[2], 40);
    EXPECT_EQ(bars[i].args[1] + bars[i].args[3], 310);
  }
  EXPECT_EQ(Chart11::ChartTitle, "Epi Curve");
  EXPECT_EQ(Chart11::ChartTitleX, "Day Patients Diagnosed");
  for (const char* t : {"1", "10", "Cases", "70"}) EXPECT_TRUE(Has(g, t)) << t;
  EXPECT_TRUE(g.Of("filloval").empty());
  // On this chart the marker appears once CalcCounter holds a count such as 3; no row is added to
  // the results grid here.
  MainWindow::CalcCounter.SetText("3");
  RecordingGraphics m(507, 358);
  Chart11::ChartEpi1(m);
  EXPECT_EQ(m.Of("filloval").size(), 1u);
}

TEST_F(ProcedureCharts, EpidemicTimeLabelsAreNumbersOnlyWhenAllAre) {
  Chart11::CArray5.Redim(4, 3);
  // One word among the numbers is enough to make the whole axis text: only the first and last
  // labels are then shown, as a value between "1" and "5" could not be worked out.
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
  // All numbers: the quarter labels too.
  Chart11::CArray5(2, 0) = std::string("3");
  RecordingGraphics n(507, 358);
  Chart11::ChartEpi1(n);
  // The quarter labels are computed between the ends: 1 + (5 - 1) / 4 = 2, then 3 and 4.
  EXPECT_TRUE(Has(n, "2"));
  EXPECT_TRUE(Has(n, "4"));
  // Enlarged with data points: a time and a value label per bar.
  Chart11::DataPoints = true;
  auto p = Chart11::ChartEpi2(778, 572);
  int thirties = 0;
  for (const auto& t : p->Texts()) thirties += t == "30";
  EXPECT_EQ(thirties, 5 + 1);  // five bar values and the top of the axis
  EXPECT_EQ(Chart11::ChartColorText, ui::RGB(255, 255, 255));
}

// ---- Titles and saving ------------------------------------------------------------

TEST_F(ProcedureCharts, LongTitlesAreElided) {
  Chart11::CArray1.Redim(0, 0);
  RecordingGraphics page(601, 225);
  Chart11::ChartHist1(page);
  // Has to come after the page chart, which sets its own title along with the example and would
  // overwrite this one.
  Chart11::ChartTitle = std::string(300, 'W');
  auto p = Chart11::ChartHist2(500, 400);
  bool elided = false;
  // The leading W picks out the shortened title, so another label that ends in dots cannot satisfy
  // the check.
  for (const auto& t : p->Texts()) elided |= t.size() > 3 && t.substr(t.size() - 3) == "..." && t[0] == 'W';
  EXPECT_TRUE(elided);
  RecordingGraphics measure(500, 400);
  for (const auto& c : p->Of("text")) {
    // Each text is measured in the font it was drawn with, since the title and the labels may
    // differ in size.
    measure.SetFont(c.font, c.fontSize);
    EXPECT_LE(c.args[0] + measure.TextWidth(c.text), 500 + 1e-9) << c.text;
  }
}

class RecordingExport : public ui::PictureExport {
 public:
  std::vector<std::string> written;
  // What Write answers: an empty text reports success, anything else is the reason for the
  // failure.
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
  // The answers are used up in order, one for each SaveChart: a cancelled dialog, a path that is
  // written, and a path for which the exporter reports an error.
  fc->answers = {std::nullopt, std::string("/tmp/chart.png"), std::string("/nowhere/chart.pdf")};
  ui::InstallFileChooser(std::move(chooser));
  auto pic = Chart11::ChartHist2(400, 300);
  EXPECT_FALSE(Chart11::SaveChart(*pic));  // cancelled
  // A cancelled dialog must end the save before the exporter is reached, and it is not an error,
  // so no notice is shown either.
  EXPECT_TRUE(ex->written.empty());
  EXPECT_TRUE(Chart11::SaveChart(*pic));
  EXPECT_TRUE(notices->shown.empty());
  ex->fail = "No such file or directory";
  EXPECT_FALSE(Chart11::SaveChart(*pic));
  // Stops the test if there is no notice, because the next line reads the first one.
  ASSERT_EQ(notices->shown.size(), 1u);
  EXPECT_NE(notices->shown[0].text.find("/nowhere/chart.pdf"), std::string::npos);
  // TearDown removes the picture export but not the file chooser, so a fresh one replaces it here.
  // The pointer fc must not be used after this line.
  ui::InstallFileChooser(std::make_unique<ui::RecordingFileChooser>());
}

}  // namespace
