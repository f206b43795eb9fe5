// The pie and the donut on recorded pictures: the circle, the ring, the background and the
// title of each form, and where the labels stand: at the label point of their wedge while
// they cover no other text, moved out along the wedge's middle direction, or along the
// picture's edge where that direction meets it, with a leader line to the wedge's edge
// where thin wedges side by side would write their labels over one another; whole inside
// the picture always.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PieLabelsSupport.h"
#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"
#include "ui/Graphics.h"

namespace {

namespace CM = ChartsModule;
using namespace pielabels;

class PieCharts : public ::testing::Test {
 protected:
  void SetUp() override {
    Chart11::ResetProperties();
    CM::ResetProperties();
    Chart11::DataPoints = true;
  }
  void TearDown() override {
    Chart11::ResetProperties();
    CM::ResetProperties();
  }
  static void Table(const std::vector<std::pair<std::string, double>>& rows) {
    CM::CMArray.Redim(static_cast<std::int64_t>(rows.size()), 2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      CM::CMArray(static_cast<std::int64_t>(i + 1), 0) = rows[i].first;
      CM::CMArray(static_cast<std::int64_t>(i + 1), 1) = rows[i].second;
    }
  }
  static ui::Picture Draw(double W, double H, bool donut, CM::Form f) {
    ui::Picture p(W, H);
    CM::DrawPie(p, f, donut);
    return p;
  }
};

// Each form's geometry, for an even and an odd height: the pie's window form lies 20
// pixels lower and 20 smaller than its preview (its top edge at 125); the donut's ring is
// the same in both forms, from y = 105 to H - 45; the background starts at 45 in the
// previews, 50 under the pie's window form and 46 under the donut's; the hole is 0.6 of
// the ring, on its centre.
TEST_F(PieCharts, EachFormsCircleBackgroundAndTitle) {
  struct Case {
    bool donut;
    CM::Form form;
    double shrink, drop, background, title;  // D = H - shrink, cy = H / 2 + drop
  } cases[] = {
      {false, CM::Form::Preview, 150, 30, 45, 27},
      {false, CM::Form::Window, 170, 40, 50, 30},
      {true, CM::Form::Preview, 150, 30, 45, 27},
      {true, CM::Form::Window, 150, 30, 46, 30},
  };
  CM::PieExample(true);
  CM::CMCustomBG = true;
  CM::CMColorBG = ui::RGB(9, 8, 7);
  for (const Case& c : cases)
    for (const double H : {400.0, 457.0}) {
      SCOPED_TRACE(std::string(c.donut ? "donut" : "pie") + (c.form == CM::Form::Window ? " window " : " preview ") +
                   std::to_string(H));
      const double W = 600, D = std::trunc(H - c.shrink), r = D / 2, cx = W / 2, cy = H / 2 + c.drop;
      const ui::Picture p = Draw(W, H, c.donut, c.form);
      const std::vector<Call> wedges = p.Of("pie");
      ASSERT_EQ(wedges.size(), 5u);
      for (const Call& w : wedges) EXPECT_EQ(std::vector<double>(w.args.begin(), w.args.begin() + 4),
                                             (std::vector<double>{cx - r, cy - r, D, D}));
      EXPECT_EQ(cy - r, c.form == CM::Form::Window && !c.donut ? 125 : 105);
      EXPECT_EQ(cy + r, H - 45);
      const std::vector<Call> fills = p.Of("fillrect");
      ASSERT_FALSE(fills.empty());
      EXPECT_EQ(fills[0].color, CM::CMColorBG);
      EXPECT_EQ(fills[0].args, (std::vector<double>{0, c.background, W, H - c.background}));
      EXPECT_EQ(p.Of("text").at(0).args[1], c.title);
      const std::vector<Call> holes = p.Of("filloval");
      if (c.donut) {
        ASSERT_EQ(holes.size(), 1u);
        const double h = 0.6 * r;
        EXPECT_EQ(holes[0].args, (std::vector<double>{cx - h, cy - h, 2 * h, 2 * h}));
        EXPECT_EQ(holes[0].color, CM::CMColorBG);
      } else {
        EXPECT_TRUE(holes.empty());
      }
    }
}

// The worked example and a single category: no label covers another, so every value
// and category label stands at its wedge's label point and no leader line is drawn, in
// both forms of both charts.
TEST_F(PieCharts, LabelsThatCoverNoneKeepTheirLabelPoints) {
  const std::vector<std::vector<std::pair<std::string, double>>> tables = {
      {{"A", 20}, {"B", 40}, {"C", 60}, {"D", 50}, {"E", 30}},
      {{"only", 7}},
  };
  ui::RecordingGraphics m(1, 1);
  for (const auto& table : tables)
    for (const bool donut : {false, true})
      for (const CM::Form f : {CM::Form::Preview, CM::Form::Window}) {
        SCOPED_TRACE(table[0].first + (donut ? " donut" : " pie") + (f == CM::Form::Window ? " window" : ""));
        Table(table);
        const ui::Picture p = Draw(600, 400, donut, f);
        const std::vector<Wedge> wedges = Wedges(p);
        ASSERT_EQ(wedges.size(), table.size());
        const std::vector<Label> labels = Labels(p, m, true);
        ASSERT_EQ(labels.size(), 2 * table.size());  // the value and the category of each
        for (const Label& l : labels) {
          const auto [x, y] = LabelPoint(m, l.call, wedges[l.wedge], wedges[l.wedge].r, l.outer);
          EXPECT_EQ(l.call.args[0], x) << l.call.text;
          EXPECT_EQ(l.call.args[1], y) << l.call.text;
        }
        EXPECT_TRUE(p.Of("line").empty());
      }
}

// A large category and 30 of about 1 % each, the thin wedges up and to the right: no two
// texts cover each other. A label either keeps its label point or stands further out along
// its wedge's middle direction, unless that meets the picture's edge first, joined to the
// wedge's edge by a leader line that ends on it; the first thin wedge's labels and the
// large one's keep theirs.
TEST_F(PieCharts, ThinWedgesLabelsMoveOutOfOneAnothersWay) {
  std::vector<std::pair<std::string, double>> table = {{"Large", 70}};
  for (int i = 1; i <= 30; ++i) table.push_back({"Cat " + std::to_string(i), 1});
  Table(table);
  ui::RecordingGraphics m(1, 1);
  for (const bool percent : {true, false})
    for (const bool donut : {false, true})
      for (const CM::Form f : {CM::Form::Preview, CM::Form::Window}) {
        SCOPED_TRACE(std::string(percent ? "percent" : "count") + (donut ? " donut" : " pie") +
                     (f == CM::Form::Window ? " window" : ""));
        CM::CMChartPercent = percent;
        const ui::Picture p = Draw(700, 500, donut, f);
        ASSERT_EQ(Wedges(p).size(), table.size());
        const std::vector<Label> labels = Labels(p, m, true);
        ASSERT_EQ(labels.size(), 2 * table.size());
        ExpectInsideAndApart(p, m, labels);
        for (std::size_t w = 0; w < table.size(); ++w) ExpectOnItsRayWhereRoom(p, m, labels, w);
        // The large wedge's labels and the first thin one's stay.
        for (const Label& l : labels)
          if (!l.atHome) {
            EXPECT_GE(l.wedge, 2u) << l.call.text;
          }
        EXPECT_GT(ExpectClearLabelsStayAndMovedOnesLed(p, m, labels), 10u);
      }
}

// 30 wedges of 1 % each between two large ones, turned so that their middle directions
// point down, up, to the left and to the right, where the picture's edge stops their labels
// before they clear one another: every label still lies whole inside the picture and over
// no other text. A label whose own place is clear keeps it, a moved one keeps to its
// wedge's middle direction while that has room, and leaves it, with its leader line, only
// where that direction meets the edge first; in each turn some do.
TEST_F(PieCharts, ThinWedgesLabelsStayWholeInsideThePicture) {
  struct Case {
    const char* name;
    double before, after;  // the shares of the large wedges before and after the thin ones
    int split;             // thin wedges before the first large one
    double W, H;
  } cases[] = {
      {"down", 10, 60, 0, 700, 500},
      {"up", 60, 10, 0, 700, 360},
      {"left", 35, 35, 0, 520, 500},
      {"right", 70, 0, 15, 520, 500},
  };
  ui::RecordingGraphics m(1, 1);
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, double>> table;
    for (int i = 1; i <= c.split; ++i) table.push_back({"Cat " + std::to_string(i), 1});
    table.push_back({"Before", c.before});
    for (int i = c.split + 1; i <= 30; ++i) table.push_back({"Cat " + std::to_string(i), 1});
    if (c.after > 0) table.push_back({"After", c.after});
    Table(table);
    for (const bool donut : {false, true})
      for (const CM::Form f : {CM::Form::Preview, CM::Form::Window}) {
        SCOPED_TRACE(std::string(c.name) + (donut ? " donut" : " pie") + (f == CM::Form::Window ? " window" : ""));
        const ui::Picture p = Draw(c.W, c.H, donut, f);
        ASSERT_EQ(Wedges(p).size(), table.size());
        const std::vector<Label> labels = Labels(p, m, true);
        ASSERT_EQ(labels.size(), 2 * table.size());
        ExpectInsideAndApart(p, m, labels);
        ExpectClearLabelsStayAndMovedOnesLed(p, m, labels);
        std::size_t off = 0;
        for (std::size_t w = 0; w < table.size(); ++w) off += !ExpectOnItsRayWhereRoom(p, m, labels, w);
        EXPECT_GT(off, 0u);
      }
  }
}

// 30 thin wedges pointing down in a picture with room beside the pie: the labels that must
// move take that room, each wedge's two together, rather than crowd the band below the pie.
TEST_F(PieCharts, LabelsPointingDownTakeTheRoomBesideThePieFirst) {
  std::vector<std::pair<std::string, double>> table = {{"Before", 10}};
  for (int i = 1; i <= 30; ++i) table.push_back({"Cat " + std::to_string(i), 1});
  table.push_back({"After", 60});
  Table(table);
  ui::RecordingGraphics m(1, 1);
  for (const bool donut : {false, true})
    for (const CM::Form f : {CM::Form::Preview, CM::Form::Window}) {
      SCOPED_TRACE(std::string(donut ? "donut" : "pie") + (f == CM::Form::Window ? " window" : ""));
      const ui::Picture p = Draw(900, 500, donut, f);
      const std::vector<Wedge> wedges = Wedges(p);
      ASSERT_EQ(wedges.size(), table.size());
      const std::vector<Label> labels = Labels(p, m, true);
      ExpectInsideAndApart(p, m, labels);
      EXPECT_GT(ExpectClearLabelsStayAndMovedOnesLed(p, m, labels), 5u);
      const double lowest = wedges[0].cy + wedges[0].r;
      for (const Label& l : labels)
        if (!l.atHome) {
          EXPECT_LE(l.box.bottom, lowest + 1e-6) << l.call.text << " moved into the band below the pie";
        }
    }
}

// Far more wedges than the picture has room for the labels of, set apart: every wedge still
// has both its labels, each at its label point, over one another, a wedge's two moved
// together only as far as puts them whole inside the picture (with a leader line then).
TEST_F(PieCharts, LabelsOfMoreWedgesThanFitStayInsideThePicture) {
  std::vector<std::pair<std::string, double>> table = {{"Large", 200}};
  for (int i = 1; i <= 600; ++i) table.push_back({"Category " + std::to_string(i), 1});
  Table(table);
  ui::RecordingGraphics m(1, 1);
  for (const bool donut : {false, true})
    for (const CM::Form f : {CM::Form::Preview, CM::Form::Window}) {
      SCOPED_TRACE(std::string(donut ? "donut" : "pie") + (f == CM::Form::Window ? " window" : ""));
      const ui::Picture p = Draw(400, 400, donut, f);
      ASSERT_EQ(Wedges(p).size(), table.size());
      const std::vector<Label> labels = Labels(p, m, true);
      ASSERT_EQ(labels.size(), 2 * table.size());
      ExpectInsideAndApart(p, m, labels, false);
      EXPECT_GT(ExpectClearLabelsStayAndMovedOnesLed(p, m, labels), 0u);
      // Each wedge's labels move together, as far as puts the two of them inside.
      for (const std::vector<std::size_t>& block : Blocks(labels)) {
        Box u = labels[block[0]].home;
        for (std::size_t a : block)
          u = {std::min(u.left, labels[a].home.left), std::min(u.top, labels[a].home.top),
               std::max(u.right, labels[a].home.right), std::max(u.bottom, labels[a].home.bottom)};
        const double dx = std::clamp(u.left, 0.0, p.Width() - (u.right - u.left)) - u.left;
        const double dy = std::clamp(u.top, 0.0, p.Height() - (u.bottom - u.top)) - u.top;
        for (std::size_t a : block) {
          EXPECT_NEAR(Moved(labels[a]).first, dx, 1e-6) << labels[a].call.text;
          EXPECT_NEAR(Moved(labels[a]).second, dy, 1e-6) << labels[a].call.text;
        }
      }
    }
}

}  // namespace
