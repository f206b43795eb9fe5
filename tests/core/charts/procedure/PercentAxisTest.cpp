// The percent axis of the histogram and the epidemic curve, on the page and enlarged: a
// level that is an exact short decimal keeps its decimals, a share that is none (however
// near one) reads as the mask "#%" writes it, and every label stands between the chart's
// left edge and the plot frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "ui/Appearance.h"
#include "ui/Graphics.h"
#include "ui/Services.h"

namespace {

using ui::RecordingGraphics;
using Texts = std::vector<std::string>;

class PercentAxis : public ::testing::Test {
 protected:
  void SetUp() override {
    Stats1::ResetProperties();
    Tools1::ResetProperties();
    ResetAllModules();
    MainWindow::ResetProperties();
    Chart11::ResetProperties();
    ui::ForceDarkMode(false);
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  }
  void TearDown() override {
    Stats1::SetDecimalSep(".");
    Chart11::ResetProperties();
  }
};

// Nine classes (or days) with `largest` in the middle one and `total` cases in all, the
// rest spread evenly below the largest.
void Fill(Stats1::Array2<Stats1::Variant>& t, double largest, int total) {
  t.Redim(8, 3);
  const int rest = total - static_cast<int>(largest);
  for (int k = 0; k <= 8; ++k) {
    const int j = k < 4 ? k : k - 1;
    t(k, 0) = static_cast<double>(k + 1);
    t(k, 1) = k == 4 ? largest : static_cast<double>(rest / 8 + (j < rest % 8 ? 1 : 0));
  }
}

struct Placed {
  std::string text;
  double left, right, baseline;
};

// The value axis's labels from the bottom up, where they are drawn, and the plot frame's
// left edge (the frame's top lies 8 below the top margin of 40).
std::vector<Placed> AxisLabels(const RecordingGraphics& g, double& frameLeft) {
  frameLeft = -1;
  for (const auto& c : g.Of("rect"))
    if (c.args[1] == 48) frameLeft = c.args[0];
  std::vector<Placed> out;
  RecordingGraphics m(g.Width(), g.Height());
  for (const auto& c : g.Of("text")) {
    if (c.text.find('%') == std::string::npos || c.args[0] >= frameLeft) continue;
    m.SetFont(c.font, c.fontSize);
    out.push_back({c.text, c.args[0], c.args[0] + m.TextWidth(c.text), c.args[1]});
  }
  std::sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) { return a.baseline > b.baseline; });
  return out;
}

}  // namespace

TEST_F(PercentAxis, SharesReadAsTheyAreOrAsTheMaskRoundsThemAndStayOnTheChart) {
  struct Case {
    double largest;
    int total;
    Texts page, enlarged;  // enlarged empty: as on the page
  } cases[] = {
      // R's airquality, Temp in nine classes: 35 of the 153 days in the largest.
      // exact: 7/153 = 4.575...%, 14/153 = 9.150...%, 35/153 = 22.87581699...%, which
      // lies 6.5e-9 from 22.875817: no short decimal.
      {35, 153, {"0%", "5%", "9%", "14%", "18%", "23%"}, {}},
      // exact: 3.2/51 = 6.27...%, 16/51 = 31.372549019...%.
      {16, 51, {"0%", "6%", "13%", "19%", "25%", "31%"}, {}},
      // exact: 4.4/62 = 7.096...%, 22/62 = 35.483870967...%.
      {22, 62, {"0%", "7%", "14%", "21%", "28%", "35%"}, {}},
      // exact: 2.4/50 = 4.8%, and each level a short decimal.
      {12, 50, {"0%", "4.8%", "9.6%", "14.4%", "19.2%", "24%"}, {}},
      // exact: 1.2/32 = 3.75%, 6/32 = 18.75%.
      {6, 32, {"0%", "3.75%", "7.5%", "11.25%", "15%", "18.75%"}, {}},
      // exact: 0.2/3 = 6.66...%, 0.6/3 = 20% exactly, 1/3 = 33.33...%.
      {1, 3, {"0%", "7%", "13%", "20%", "27%", "33%"}, {}},
      // exact: 1.8/64 = 2.8125%, 9/64 = 14.0625%: exact, but seven characters find no room
      // beside the page's axis, so the page reads the mask's whole percents.
      {9, 64, {"0%", "3%", "6%", "8%", "11%", "14%"}, {"0%", "2.8125%", "5.625%", "8.4375%", "11.25%", "14.0625%"}},
  };
  for (const char* sep : {".", ","}) {
    for (const Case& c : cases) {
      for (bool epidemic : {false, true}) {
        for (bool enlarged : {false, true}) {
          SCOPED_TRACE(std::to_string(c.largest) + " of " + std::to_string(c.total) + (epidemic ? " epidemic" : " histogram") +
                       (enlarged ? " enlarged" : " page") + " sep " + sep);
          Stats1::SetDecimalSep(sep);
          Chart11::ResetProperties();
          Chart11::ChartPercent = true;
          Fill(epidemic ? Chart11::CArray5 : Chart11::CArray1, c.largest, c.total);
          ui::PicturePtr big;
          RecordingGraphics page(800, 225);
          if (enlarged) big = epidemic ? Chart11::ChartEpi2(778, 572) : Chart11::ChartHist2(778, 572);
          else if (epidemic) Chart11::ChartEpi1(page);
          else Chart11::ChartHist1(page);
          const RecordingGraphics& g = enlarged ? static_cast<const RecordingGraphics&>(*big) : page;
          double frameLeft = 0;
          const std::vector<Placed> placed = AxisLabels(g, frameLeft);
          Texts want = enlarged && !c.enlarged.empty() ? c.enlarged : c.page;
          for (std::string& t : want) std::replace(t.begin(), t.end(), '.', sep[0]);
          Texts got;
          for (const Placed& p : placed) got.push_back(p.text);
          EXPECT_EQ(got, want);
          // Every label lies whole on the chart, left of its frame, right-aligned where the
          // axis's labels end.
          EXPECT_EQ(frameLeft, enlarged ? 70 : 55);
          for (const Placed& p : placed) {
            EXPECT_GE(p.left, 0) << p.text;
            EXPECT_LE(p.right, frameLeft) << p.text;
            EXPECT_DOUBLE_EQ(p.right, frameLeft - 8) << p.text;
          }
        }
      }
    }
  }
}
