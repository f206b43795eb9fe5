/*
 * Builds the axis levels of counts or percents, draws them, and sets legends in lines. A caller
 * makes a ValueScale, hands it to VerticalAxis and divides its own values by the same top, so bars
 * and grid lines agree. LegendLines and DrawLegend break lines by one rule, so the lines counted
 * are the lines drawn. The example last loaded stays in a function-local static until
 * ForgetExample clears it.
 */
#include "charts/builder/BuilderDraw.h"

#include <algorithm>
#include <cmath>

#include "charts/builder/ChartsModule.h"
#include "model/DataTable.h"
#include "model/Stats1.h"
#include "model/Text.h"

namespace ChartsModule::Draw {

ValueScale CountScale(double largest, int divisions, const std::string& mask) {
  ValueScale v;
  // A top of 0 means nothing to scale, so a caller must test for that before dividing by top.
  v.top = largest > 0 && std::isfinite(largest) ? largest : 0;
  v.s = ChartKit::EvenScale(0, v.top, divisions);
  v.labels = ChartKit::CountLabels(v.s, mask);
  return v;
}

ValueScale PercentScale(int divisions) {
  ValueScale v;
  v.percent = true;
  v.top = CMScaleY && CMScale > 0 && std::isfinite(CMScale) ? CMScale : 1.0;
  v.s = ChartKit::EvenScale(0, v.top, divisions);
  v.labels = ChartKit::ScaleLabels(v.s, "#%");
  return v;
}

void VerticalAxis(ui::Graphics& g, const ValueScale& v, double base, double span, double gridLeft, double gridRight,
                  double labelRight) {
  const int n = std::max(1, v.s.divisions);
  // A label wider than the room left of labelRight starts at the chart's left edge.
  const auto label = [&](const std::string& t, double y) { g.DrawText(t, std::max(0.0, labelRight - g.TextWidth(t)), y); };
  g.SetColor(kBlack);
  label(v.Label(0), base + 3);
  for (int k = 1; k <= n; ++k) {
    const double y = base - span * k / n;
    if (!(v.percent && k == n)) {
      g.SetColor(kGridGrey);
      g.DrawLine(gridLeft, y, gridRight, y);
    }
    g.SetColor(kBlack);
    label(v.Label(k), y + 3);
  }
}

namespace {
double EntryWidth(ui::Graphics& g, const LegendEntry& e) { return std::trunc(g.TextWidth(e.text)) + 22; }
}  // namespace

int LegendLines(ui::Graphics& g, const std::vector<LegendEntry>& entries, double x0, double xMax) {
  int lines = entries.empty() ? 0 : 1;
  double x = x0;
  for (const LegendEntry& e : entries) {
    const double w = EntryWidth(g, e);
    // The 12 is the gap after a text, which may pass xMax. The x > x0 test keeps an entry wider
    // than the line from leaving an empty line before it.
    if (x > x0 && x + w - 12 > xMax) {
      ++lines;
      x = x0;
    }
    x += w;
  }
  return lines;
}

void DrawLegend(ui::Graphics& g, const std::vector<LegendEntry>& entries, double x0, double xMax, double baseline,
                double lineStep) {
  double x = x0, y = baseline;
  for (const LegendEntry& e : entries) {
    const double w = EntryWidth(g, e);
    if (x > x0 && x + w - 12 > xMax) {
      x = x0;
      y += lineStep;
    }
    g.SetColor(e.color);
    g.FillRect(x, y - 10, 5, 10);
    g.SetColor(kBlack);
    g.DrawText(ui::FitText(g, e.text, xMax - (x + 10)), x + 10, y);
    x += w;
  }
}

std::string VariableCaption(double column) {
  const std::int64_t c = Text::TruncIndex(column);
  if (c < 1 || c > Stats1::Array1.ColBound()) return {};
  const std::string label = Text::Trim(Stats1::Array1.Text(Stats1::kLabelRow, c));
  return label.empty() ? Text::Trim(Stats1::Array1.Text(Stats1::kNameRow, c)) : label;
}

namespace {
struct ShownExample {
  std::string name;
  Stats1::Array2<Stats1::Variant> data;
};
ShownExample& Shown() {
  static ShownExample s;
  return s;
}
}  // namespace

void ShowExample(const std::string& name, const std::function<void()>& load) {
  ShownExample& s = Shown();
  // The matrix is compared but not the titles, so a title typed over the example survives a
  // redraw.
  if (s.name == name && CMArray == s.data) return;
  load();
  s.name = name;
  s.data = CMArray;
}

void ForgetExample() { Shown() = {}; }

void Column3D(ui::Graphics& g, double x, double top, double w, double h) {
  if (w <= 2 || h <= 0) return;
  // The layers share their left edge, so white builds up there and ends at mid-column: at w = 22
  // they run from 10 pixels wide down to 0.4.
  for (int k = 25; k >= 1; --k) {
    g.SetColor(ui::WithTransparency(kWhite, 230 + k));
    g.FillRect(x + 1, top, (w - 2) * k / 50, h);
  }
}

}  // namespace ChartsModule::Draw
