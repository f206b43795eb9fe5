#pragma once
// The texts a recorded chart drew on one baseline, in order from left to right, with the
// room each takes in the font it was drawn with: an axis's labels stand apart when each ends
// before the next begins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ui/Graphics.h"

namespace axislabels {

struct Placed {
  std::string text;
  double left, right;
};

inline std::vector<Placed> OnBaseline(const ui::RecordingGraphics& g, double baseline) {
  std::vector<Placed> out;
  ui::RecordingGraphics m(g.Width(), g.Height());
  for (const auto& c : g.Of("text")) {
    if (c.args[1] != baseline) continue;
    m.SetFont(c.font, c.fontSize);
    out.push_back({c.text, c.args[0], c.args[0] + m.TextWidth(c.text)});
  }
  std::sort(out.begin(), out.end(), [](const Placed& a, const Placed& b) { return a.left < b.left; });
  return out;
}

// The texts drawn ending at x = right (a value axis's right-aligned labels), from the bottom
// up.
inline std::vector<std::string> RightAligned(const ui::RecordingGraphics& g, double right) {
  std::vector<std::pair<double, std::string>> at;
  ui::RecordingGraphics m(g.Width(), g.Height());
  for (const auto& c : g.Of("text")) {
    m.SetFont(c.font, c.fontSize);
    if (std::fabs(c.args[0] + m.TextWidth(c.text) - right) < 1e-6) at.push_back({-c.args[1], c.text});
  }
  std::stable_sort(at.begin(), at.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (const auto& [y, t] : at) out.push_back(t);
  return out;
}

// Every label on the baseline ends before the next begins, and the first and last of them
// read `first` and `last`.
inline void ExpectApart(const ui::RecordingGraphics& g, double baseline, const std::string& first,
                        const std::string& last) {
  const std::vector<Placed> p = OnBaseline(g, baseline);
  ASSERT_GE(p.size(), 2u);
  EXPECT_EQ(p.front().text, first);
  EXPECT_EQ(p.back().text, last);
  for (std::size_t i = 1; i < p.size(); ++i)
    EXPECT_LT(p[i - 1].right, p[i].left) << "\"" << p[i - 1].text << "\" runs into \"" << p[i].text << "\"";
}

}  // namespace axislabels
