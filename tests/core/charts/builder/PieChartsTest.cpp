// The pie and the donut on recorded pictures: the circle, the ring, the background and the
// title of each form, and where the labels stand: at the label point of their wedge while
// they cover no other text, moved out along the wedge's middle direction with a leader
// line to its edge where thin wedges side by side would write their labels over one
// another.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"
#include "ui/Graphics.h"

namespace {

namespace CM = ChartsModule;
using Call = ui::RecordingGraphics::Call;
constexpr double kPi = 3.14159265358979323846;

struct Box {
  double left, top, right, bottom;
};

// A wedge as drawn: its centre, radius and middle direction (radians, growing clockwise
// on the picture as the label point takes them).
struct Wedge {
  double cx, cy, r, middle;
};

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
  static std::vector<Wedge> Wedges(const ui::Picture& p) {
    std::vector<Wedge> out;
    for (const Call& c : p.Of("pie")) {
      const double r = c.args[2] / 2;
      out.push_back({c.args[0] + r, c.args[1] + r, r, -(c.args[4] + c.args[5] / 2) * kPi / 180});
    }
    return out;
  }
  // The box a text call covers, in the font it was drawn with.
  static Box BoxOf(const Call& c) {
    ui::RecordingGraphics m(1, 1);
    m.SetFont(c.font, c.fontSize, c.bold);
    const double ascent = m.TextAscent();
    return {c.args[0], c.args[1] - ascent, c.args[0] + m.TextWidth(c.text), c.args[1] + m.TextHeight() - ascent};
  }
  static bool Meet(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  }
  // The label point of a wedge for a text of the call's font, at the radius given.
  static std::pair<double, double> LabelPoint(const Call& c, const Wedge& w, double radius, bool outer) {
    ui::RecordingGraphics m(1, 1);
    m.SetFont(c.font, c.fontSize, c.bold);
    CM::Pie1(radius, w.middle, w.cx, w.cy, outer, outer ? std::ceil(m.TextWidth(c.text)) : 0);
    return {CM::CMPieX, CM::CMPieY};
  }
  // The radius along the wedge's middle direction at which the label point is the call's
  // place, if there is one.
  static std::optional<double> RadiusOf(const Call& c, const Wedge& w, bool outer) {
    const auto [x0, y0] = LabelPoint(c, w, w.r, outer);
    // Along the direction the point moves by (cos, sin) per pixel of radius.
    const double cs = std::cos(w.middle), sn = std::sin(w.middle);
    const double d = std::fabs(cs) > std::fabs(sn) ? (c.args[0] - x0) / cs : (c.args[1] - y0) / sn;
    const auto [x, y] = LabelPoint(c, w, w.r + d, outer);
    if (std::fabs(x - c.args[0]) > 1e-6 || std::fabs(y - c.args[1]) > 1e-6) return std::nullopt;
    return w.r + d;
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
  for (const auto& table : tables)
    for (const bool donut : {false, true})
      for (const CM::Form f : {CM::Form::Preview, CM::Form::Window}) {
        SCOPED_TRACE(table[0].first + (donut ? " donut" : " pie") + (f == CM::Form::Window ? " window" : ""));
        Table(table);
        const ui::Picture p = Draw(600, 400, donut, f);
        const std::vector<Wedge> wedges = Wedges(p);
        const std::vector<Call> texts = p.Of("text");
        ASSERT_EQ(wedges.size(), table.size());
        ASSERT_EQ(texts.size(), 1 + 2 * table.size());  // the title, then value and category of each
        for (std::size_t i = 0; i < table.size(); ++i)
          for (const bool outer : {false, true}) {
            const Call& t = texts[1 + 2 * i + (outer ? 1 : 0)];
            const auto [x, y] = LabelPoint(t, wedges[i], wedges[i].r, outer);
            EXPECT_EQ(t.args[0], x) << t.text;
            EXPECT_EQ(t.args[1], y) << t.text;
          }
        EXPECT_TRUE(p.Of("line").empty());
      }
}

// A large category and 30 of about 1 % each: no two texts cover each other. A label
// either keeps its label point or stands further out along its wedge's middle direction,
// joined to the wedge's edge by a leader line that ends on it; the first thin wedge's
// labels and the large one's keep theirs.
TEST_F(PieCharts, ThinWedgesLabelsMoveOutOfOneAnothersWay) {
  std::vector<std::pair<std::string, double>> table = {{"Large", 70}};
  for (int i = 1; i <= 30; ++i) table.push_back({"Cat " + std::to_string(i), 1});
  Table(table);
  for (const bool percent : {true, false})
    for (const bool donut : {false, true})
      for (const CM::Form f : {CM::Form::Preview, CM::Form::Window}) {
        SCOPED_TRACE(std::string(percent ? "percent" : "count") + (donut ? " donut" : " pie") +
                     (f == CM::Form::Window ? " window" : ""));
        CM::CMChartPercent = percent;
        const ui::Picture p = Draw(700, 500, donut, f);
        const std::vector<Wedge> wedges = Wedges(p);
        const std::vector<Call> texts = p.Of("text"), lines = p.Of("line");
        ASSERT_EQ(wedges.size(), table.size());
        ASSERT_EQ(texts.size(), 1 + 2 * table.size());
        std::vector<Box> boxes;
        for (const Call& t : texts) boxes.push_back(BoxOf(t));
        for (std::size_t a = 0; a < boxes.size(); ++a)
          for (std::size_t b = a + 1; b < boxes.size(); ++b)
            EXPECT_FALSE(Meet(boxes[a], boxes[b])) << texts[a].text << " and " << texts[b].text;

        std::size_t moved = 0;
        for (std::size_t i = 0; i < table.size(); ++i)
          for (const bool outer : {false, true}) {
            const std::size_t k = 1 + 2 * i + (outer ? 1 : 0);
            const Call& t = texts[k];
            const Wedge& w = wedges[i];
            const std::optional<double> radius = RadiusOf(t, w, outer);
            ASSERT_TRUE(radius) << t.text << " off its wedge's direction";
            if (std::fabs(*radius - w.r) < 1e-6) continue;
            EXPECT_GT(*radius, w.r) << t.text;
            EXPECT_GE(i, 2u) << t.text;  // the large wedge's and the first thin one's stay
            ++moved;
            const double ex = w.r * std::cos(w.middle) + w.cx, ey = w.r * std::sin(w.middle) + w.cy;
            const Box& b = boxes[k];
            bool led = false;
            for (const Call& l : lines)
              led = led || (std::fabs(l.args[0] - ex) < 1e-9 && std::fabs(l.args[1] - ey) < 1e-9 &&
                            l.args[2] >= b.left && l.args[2] <= b.right && l.args[3] >= b.top && l.args[3] <= b.bottom);
            EXPECT_TRUE(led) << t.text << " has no leader line";
          }
        EXPECT_GT(moved, 20u);
        EXPECT_EQ(lines.size(), moved);
      }
}

}  // namespace
