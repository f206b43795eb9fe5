// The value axes that cross zero, as drawn on a recording surface: the builder's line
// chart, scatter and histogram, the Explore scattergram and histogram enlarged, over data
// that span a range of tenths. A tick on zero reads as zero, never as the rounding noise of
// the tenths' doubles; no label takes the exponent form; ticks of one size and opposite
// signs read alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "AxisLabelsSupport.h"
#include "ExploreTestSupport.h"
#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartBuilderData.h"
#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"

namespace {

namespace CM = ChartsModule;
using L = std::vector<std::string>;

class AxisZeroTicks : public ExplorePageFixture {
 protected:
  void SetUp() override {
    ExplorePageFixture::SetUp();
    Chart11::ResetProperties();
    CM::ResetProperties();
  }
};

// A range lo / 10 to hi / 10, the tenths' doubles as the data hold them.
struct Range {
  int lo, hi;
};

// The axis of each chart over the range, with its divisions: its labels from the smallest
// value up.
struct Axis {
  const char* chart;
  int divisions;
  L labels;
};

// The texts on one baseline, from left to right.
L Baseline(const ui::RecordingGraphics& g, double y) {
  L out;
  for (const auto& t : axislabels::OnBaseline(g, y)) out.push_back(t.text);
  return out;
}

// A histogram's table of nine classes from lo to hi.
void Classes(Stats1::Array2<Stats1::Variant>& t, double lo, double hi) {
  t.Redim(8, 3);
  for (int k = 0; k <= 8; ++k) t(k, 1) = 10.0;
  t(0, 0) = lo;
  t(8, 0) = hi;
}

std::vector<Axis> AxesOver(Range r) {
  const double lo = r.lo / 10.0, hi = r.hi / 10.0;
  std::vector<double> values;
  for (int t = r.lo; t <= r.hi; ++t) values.push_back(t / 10.0);
  std::vector<Axis> out;

  CM::ResetProperties();
  CM::LineData line;
  line.names = {"y"};
  line.points = values.size();
  line.values = values;
  line.times.assign(values.size(), NAN);
  for (std::size_t i = 0; i < values.size(); ++i) line.labels.push_back(std::to_string(i + 1));
  line.minY = lo;
  line.maxY = hi;
  CM::InstallLineData(line);
  auto p = std::make_shared<ui::Picture>(778, 572);
  CM::DrawLine(*p, CM::Form::Window);
  out.push_back({"line chart", 10, axislabels::RightAligned(*p, 80)});

  CM::ResetProperties();
  CM::ScatterData xy;
  xy.x = xy.y = values;
  xy.minX = xy.minY = lo;
  xy.maxX = xy.maxY = hi;
  CM::InstallScatterData(xy);
  CM::ChartProc = 9;
  p = std::make_shared<ui::Picture>(778, 572);
  CM::DrawScatter(*p, CM::Form::Window);
  out.push_back({"builder's scatter, Y", 6, axislabels::RightAligned(*p, 92)});
  out.push_back({"builder's scatter, X", 6, Baseline(*p, 526)});

  Classes(CM::CMArray, lo, hi);
  p = std::make_shared<ui::Picture>(778, 572);
  CM::DrawHistogram(*p, CM::Form::Window);
  out.push_back({"builder's histogram", 4, Baseline(*p, 524)});

  Chart11::ResetProperties();
  // Column 2 holds the ranges in rows 0 to 3, beside the pairs (rows past them empty).
  Chart11::CArray1.Redim(std::max<std::int64_t>(static_cast<std::int64_t>(values.size()) - 1, 6), 2);
  for (std::size_t i = 0; i < values.size(); ++i) {
    Chart11::CArray1(static_cast<std::int64_t>(i), 0) = values[i];
    Chart11::CArray1(static_cast<std::int64_t>(i), 1) = values[i];
  }
  Chart11::CArray1(0, 2) = lo;
  Chart11::CArray1(1, 2) = hi;
  Chart11::CArray1(2, 2) = lo;
  Chart11::CArray1(3, 2) = hi;
  auto s = Chart11::ChartXY2(778, 572);
  out.push_back({"Explore scattergram, Y", 6, axislabels::RightAligned(*s, 92)});
  out.push_back({"Explore scattergram, X", 6, Baseline(*s, 526)});

  Classes(Chart11::CArray1, lo, hi);
  out.push_back({"Explore histogram", 4, Baseline(*Chart11::ChartHist2(778, 572), 524)});
  return out;
}

// Tick k of n over the range lies at (lo n + (hi - lo) k) / (10 n): exact in whole numbers.
int Tick(Range r, int n, int k) { return r.lo * n + (r.hi - r.lo) * k; }

TEST_F(AxisZeroTicks, ATickOnZeroReadsZeroAndOppositeTicksReadAlike) {
  // The tenths' ranges whose zero falls on a division line, and ranges that are not.
  const Range ranges[] = {{-3, 7}, {-2, 4}, {-4, 8}, {-6, 4}, {-9, 3}, {-10, 10}, {-1, 5},
                          {-7, 2}, {-5, 5}, {-3, 3}, {-1, 1}, {-12, 6}, {-15, 9}, {-6, 6}, {-8, 4}};
  for (const char* sep : {".", ","}) {
    Stats1::SetDecimalSep(sep);
    for (const Range& r : ranges) {
      for (const Axis& a : AxesOver(r)) {
        SCOPED_TRACE(std::string(a.chart) + " over " + std::to_string(r.lo) + ".." + std::to_string(r.hi) + " " + sep);
        ASSERT_EQ(a.labels.size(), static_cast<std::size_t>(a.divisions) + 1);
        for (int k = 0; k <= a.divisions; ++k) {
          const std::string& t = a.labels[static_cast<std::size_t>(k)];
          EXPECT_EQ(t.find('e'), std::string::npos) << t;
          if (Tick(r, a.divisions, k) == 0) {
            EXPECT_EQ(t.find_first_of("-123456789"), std::string::npos) << t;
          }
          for (int j = 0; j < k; ++j) {
            if (Tick(r, a.divisions, j) == -Tick(r, a.divisions, k)) {
              EXPECT_EQ(a.labels[static_cast<std::size_t>(j)], "-" + t);
            }
          }
        }
      }
    }
  }
  Stats1::SetDecimalSep(".");
}

// The axes as they read, on the ranges where the noise showed.
TEST_F(AxisZeroTicks, TheAxesOfRangesAcrossZeroReadTheirTicks) {
  const struct {
    Range r;
    const char* chart;
    L labels;
  } cases[] = {
      {{-3, 7}, "line chart", {"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}},
      {{-2, 4}, "Explore scattergram, Y", {"-0.200", "-0.100", "0.000", "0.100", "0.200", "0.300", "0.400"}},
      {{-2, 4}, "builder's scatter, X", {"-0.200", "-0.100", "0.000", "0.100", "0.200", "0.300", "0.400"}},
      {{-9, 3}, "Explore histogram", {"-0.900", "-0.600", "-0.300", "0.000", "0.300"}},
      {{-9, 3}, "builder's histogram", {"-0.900", "-0.600", "-0.300", "0.000", "0.300"}},
      // Thirds: two decimals stand a hundredth of the step off, on either side of zero.
      // exact: -1 + k / 3, -0.1 + k / 30
      {{-10, 10}, "builder's scatter, Y", {"-1.0", "-0.67", "-0.33", "0.0", "0.33", "0.67", "1.0"}},
      {{-10, 10}, "Explore scattergram, X", {"-1.0", "-0.67", "-0.33", "0.0", "0.33", "0.67", "1.0"}},
      {{-1, 1}, "Explore scattergram, Y", {"-0.100", "-0.067", "-0.033", "0.000", "0.033", "0.067", "0.100"}},
  };
  for (const auto& c : cases) {
    bool found = false;
    for (const Axis& a : AxesOver(c.r))
      if (a.chart == std::string(c.chart)) {
        found = true;
        EXPECT_EQ(a.labels, c.labels) << c.chart << " over " << c.r.lo << ".." << c.r.hi;
      }
    EXPECT_TRUE(found) << c.chart;
  }
}

}  // namespace
