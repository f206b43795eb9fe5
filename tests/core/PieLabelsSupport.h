#pragma once
// Where a recorded pie's or donut's labels stand, read back from its calls: the wedges'
// geometry, each text's box in the font it was drawn with, each label's own label point,
// and the checks every chart of thin wedges keeps: each label whole inside the picture and
// over no other text; a wedge's labels stay or move together; a wedge whose labels' own
// places are clear keeps them; a moved block is joined to its wedge by one leader line, and
// leaves its wedge's middle direction only where that direction has no room beside or above
// the pie. The measure is a surface of the kind the chart was drawn on, so
// texts measure as they did there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartsModule.h"
#include "ui/Graphics.h"

namespace pielabels {

using Call = ui::RecordingGraphics::Call;
constexpr double kPi = 3.14159265358979323846;

struct Box {
  double left, top, right, bottom;
  // The box grown by d on every side.
  Box Grown(double d) const { return {left - d, top - d, right + d, bottom + d}; }
};

inline bool Meet(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline bool Within(const Box& b, double W, double H) {
  return b.left >= 0 && b.top >= 0 && b.right <= W && b.bottom <= H;
}

// A wedge as drawn: its centre, radius and middle direction (radians, growing clockwise
// on the picture as the label point takes them).
struct Wedge {
  double cx, cy, r, middle;
};

inline std::vector<Wedge> Wedges(const ui::RecordingGraphics& p) {
  std::vector<Wedge> out;
  for (const Call& c : p.Of("pie")) {
    const double r = c.args[2] / 2;
    out.push_back({c.args[0] + r, c.args[1] + r, r, -(c.args[4] + c.args[5] / 2) * kPi / 180});
  }
  return out;
}

// The box of text c's font with the left end of its baseline at (x, y).
inline Box BoxAt(ui::Graphics& m, const Call& c, double x, double y) {
  m.SetFont(c.font, c.fontSize, c.bold);
  const double ascent = m.TextAscent();
  return {x, y - ascent, x + m.TextWidth(c.text), y + m.TextHeight() - ascent};
}

// The box a text call covers.
inline Box BoxOf(ui::Graphics& m, const Call& c) { return BoxAt(m, c, c.args[0], c.args[1]); }

// The label point of a wedge for the call's text and font, at the radius given.
inline std::pair<double, double> LabelPoint(ui::Graphics& m, const Call& c, const Wedge& w, double radius, bool outer) {
  m.SetFont(c.font, c.fontSize, c.bold);
  ChartsModule::Pie1(radius, w.middle, w.cx, w.cy, outer, outer ? std::ceil(m.TextWidth(c.text)) : 0);
  return {ChartsModule::CMPieX, ChartsModule::CMPieY};
}

// The radius along the wedge's middle direction at which the label point is the call's
// place, if there is one.
inline std::optional<double> RadiusOf(ui::Graphics& m, const Call& c, const Wedge& w, bool outer) {
  const auto [x0, y0] = LabelPoint(m, c, w, w.r, outer);
  // Along the direction the point moves by (cos, sin) per pixel of radius.
  const double cs = std::cos(w.middle), sn = std::sin(w.middle);
  const double d = std::fabs(cs) > std::fabs(sn) ? (c.args[0] - x0) / cs : (c.args[1] - y0) / sn;
  const auto [x, y] = LabelPoint(m, c, w, w.r + d, outer);
  if (std::fabs(x - c.args[0]) > 1e-6 || std::fabs(y - c.args[1]) > 1e-6) return std::nullopt;
  return w.r + d;
}

// The labels of a chart drawn with its title first, then for each wedge its value label
// (when values are shown) and its category label.
struct Label {
  Call call;
  std::size_t wedge;
  bool outer;
  Box box, home;  // where it stands, and where its own label point would put it
  bool atHome;
};

inline std::vector<Label> Labels(const ui::RecordingGraphics& p, ui::Graphics& m, bool values) {
  const std::vector<Wedge> wedges = Wedges(p);
  const std::vector<Call> texts = p.Of("text");
  const std::size_t per = values ? 2 : 1;
  EXPECT_EQ(texts.size(), 1 + per * wedges.size());
  std::vector<Label> out;
  for (std::size_t k = 1; k < texts.size() && (k - 1) / per < wedges.size(); ++k) {
    const Call& c = texts[k];
    const std::size_t i = (k - 1) / per;
    const bool outer = !values || (k - 1) % per == 1;
    auto [x, y] = LabelPoint(m, c, wedges[i], wedges[i].r, outer);
    // A category whose point would put it over (or within a pixel of) its wedge's value
    // stands a line from the value, on the side of its point.
    Box home = BoxAt(m, c, x, y);
    if (outer && values && !out.empty() && out.back().wedge == i && Meet(home.Grown(1), out.back().home)) {
      const Box& v = out.back().home;
      const double dy = home.top < v.top ? v.top - 1 - home.bottom : v.bottom + 1 - home.top;
      y += dy;
      home = BoxAt(m, c, x, y);
    }
    // The wedge's direction comes back from the recorded degrees to within rounding.
    const bool atHome = std::fabs(c.args[0] - x) < 1e-6 && std::fabs(c.args[1] - y) < 1e-6;
    out.push_back({c, i, outer, BoxOf(m, c), home, atHome});
  }
  return out;
}

// Every label lies whole inside the picture and over no other text (the title included),
// as long as the picture has room for them all (apart false: where it has not).
inline void ExpectInsideAndApart(const ui::RecordingGraphics& p, ui::Graphics& m, const std::vector<Label>& labels,
                                 bool apart = true) {
  const Box title = BoxOf(m, p.Of("text").at(0));
  for (std::size_t a = 0; a < labels.size(); ++a) {
    EXPECT_TRUE(Within(labels[a].box, p.Width(), p.Height())) << labels[a].call.text << " cut by the picture's edge";
    if (!apart) continue;
    EXPECT_FALSE(Meet(labels[a].box, title)) << labels[a].call.text << " over the title";
    for (std::size_t b = a + 1; b < labels.size(); ++b)
      EXPECT_FALSE(Meet(labels[a].box, labels[b].box)) << labels[a].call.text << " and " << labels[b].call.text;
  }
}

// The labels of each wedge, by the order of the wedges: a wedge's value and category
// labels form one block, which stays or moves as a whole.
inline std::vector<std::vector<std::size_t>> Blocks(const std::vector<Label>& labels) {
  std::vector<std::vector<std::size_t>> out;
  for (std::size_t a = 0; a < labels.size(); ++a) {
    if (out.size() <= labels[a].wedge) out.resize(labels[a].wedge + 1);
    out[labels[a].wedge].push_back(a);
  }
  return out;
}

// How far a label stands from its own place.
inline std::pair<double, double> Moved(const Label& l) { return {l.box.left - l.home.left, l.box.top - l.home.top}; }

// A wedge whose labels' own places lie inside the picture, clear of the title and of every
// other wedge's labels' own places by a few pixels, keeps them there; the labels of a
// wedge anywhere else have moved together, by one offset, and the block is joined to its
// wedge's edge by one leader line that ends on one of its labels; only moved blocks have
// one. Gives how many blocks moved.
inline std::size_t ExpectClearLabelsStayAndMovedOnesLed(const ui::RecordingGraphics& p, ui::Graphics& m,
                                                        const std::vector<Label>& labels) {
  const std::vector<Wedge> wedges = Wedges(p);
  const std::vector<Call> lines = p.Of("line");
  const Box title = BoxOf(m, p.Of("text").at(0));
  std::size_t moved = 0;
  for (const std::vector<std::size_t>& block : Blocks(labels)) {
    if (block.empty()) continue;
    bool clear = true, home = true;
    for (std::size_t a : block) {
      const Label& l = labels[a];
      const Box near = l.home.Grown(2);
      clear = clear && Within(near, p.Width(), p.Height()) && !Meet(near, title);
      for (std::size_t b = 0; b < labels.size() && clear; ++b)
        clear = labels[b].wedge == l.wedge || !Meet(near, labels[b].home);
      home = home && l.atHome;
    }
    const Label& first = labels[block[0]];
    if (clear) {
      EXPECT_TRUE(home) << first.call.text << " left a clear place";
    }
    if (home) continue;
    ++moved;
    for (std::size_t a : block) {
      EXPECT_NEAR(Moved(labels[a]).first, Moved(first).first, 1e-6) << labels[a].call.text << " moved apart from its wedge's other label";
      EXPECT_NEAR(Moved(labels[a]).second, Moved(first).second, 1e-6) << labels[a].call.text << " moved apart from its wedge's other label";
    }
    const Wedge& w = wedges[first.wedge];
    const double ex = w.r * std::cos(w.middle) + w.cx, ey = w.r * std::sin(w.middle) + w.cy;
    const bool led = std::any_of(lines.begin(), lines.end(), [&](const Call& c) {
      if (std::fabs(c.args[0] - ex) > 1e-6 || std::fabs(c.args[1] - ey) > 1e-6) return false;
      return std::any_of(block.begin(), block.end(), [&](std::size_t a) {
        const Box end = labels[a].box.Grown(1e-6);
        return c.args[2] >= end.left && c.args[2] <= end.right && c.args[3] >= end.top && c.args[3] <= end.bottom;
      });
    });
    EXPECT_TRUE(led) << first.call.text << " has no leader line to its wedge";
  }
  EXPECT_EQ(lines.size(), moved);
  return moved;
}

// Whether the block of wedge `wedge` stands out along its wedge's middle direction; one that
// does not found no room there beside or above the pie: every place out along that
// direction, pixel by pixel, comes within 3 pixels of another text or of the picture's edge,
// or reaches into the band below the pie, which a block takes only where nothing else is
// left.
inline bool ExpectOnItsRayWhereRoom(const ui::RecordingGraphics& p, ui::Graphics& m, const std::vector<Label>& labels,
                                    std::size_t wedge) {
  const std::vector<std::size_t> block = Blocks(labels).at(wedge);
  if (block.empty()) return true;
  const Wedge w = Wedges(p)[wedge];
  const Label& first = labels[block[0]];
  const auto [dx, dy] = Moved(first);
  const double cs = std::cos(w.middle), sn = std::sin(w.middle);
  const double t = dx * cs + dy * sn;
  if (std::fabs(dx - t * cs) < 1e-6 && std::fabs(dy - t * sn) < 1e-6) {
    EXPECT_GT(t, -1e-6) << first.call.text;
    return true;
  }
  std::vector<Box> others = {BoxOf(m, p.Of("text").at(0))};
  for (const Label& l : labels)
    if (l.wedge != wedge) others.push_back(l.box);
  const Box edge{3, 3, p.Width() - 3, p.Height() - 3};
  for (double out = 1; out < p.Width() + p.Height(); ++out) {
    bool inside = true, near = false;
    double bottom = 0;
    for (std::size_t a : block) {
      const Box b{labels[a].home.left + out * cs, labels[a].home.top + out * sn, labels[a].home.right + out * cs,
                  labels[a].home.bottom + out * sn};
      inside = inside && b.left >= edge.left && b.top >= edge.top && b.right <= edge.right && b.bottom <= edge.bottom;
      near = near || std::any_of(others.begin(), others.end(), [&](const Box& o) { return Meet(b.Grown(3), o); });
      bottom = std::max(bottom, b.bottom);
    }
    if (!inside) break;
    if (bottom > w.cy + w.r) continue;
    EXPECT_TRUE(near) << first.call.text << " left its direction where it had room at " << out;
  }
  return false;
}

}  // namespace pielabels
