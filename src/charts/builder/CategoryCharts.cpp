// The chart builder's charts of one variable's categories: columns, horizontal bars,
// pie and donut, in the preview and in the chart options window.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

#include "charts/builder/BuilderCharts.h"
#include "charts/builder/BuilderDraw.h"
#include "charts/builder/ChartBuilderData.h"
#include "charts/builder/ChartsModule.h"
#include "charts/builder/PieLabels.h"
#include "charts/kit/ChartDraw.h"
#include "charts/kit/ChartKit.h"
#include "charts/procedure/Chart11.h"
#include "model/DataTable.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "pages/ExploreControls.h"

namespace ChartsModule {

using ChartKit::Cell;
using ChartKit::CellNumber;
using ChartKit::CellText;
using Draw::kBlack;
using Draw::kWhite;

// Draw::ToPicture assigns these two after the drawing is done, so the earlier picture stays in
// place until the new one is complete.
ui::PicturePtr PreviewPicture;
ui::PicturePtr WindowPicture;
const ui::Control* WindowCanvas = nullptr;

namespace {
constexpr double kPi = 3.14159265358979323846;

std::shared_ptr<ui::Picture> PictureOf(const ui::Control& c, ui::PictureView view) {
  return ChartDraw::NewPicture(std::max(1, c.Width()), std::max(1, c.Height()), view);
}

bool NoVariable() { return MainWindow::DVList.ListCount() == 0; }

// Fills CMArray in the one-variable layout that ChartCategories reads: labels in column 0, counts
// in column 1, shares of the total in column 2, from row 1 down. With header set, row 0 also takes
// a caption, the title and the total. The rows must add up to more than 0, as each share is
// divided by the total.
void OneVariableExample(const char* title, const std::vector<std::pair<const char*, double>>& rows, bool header) {
  CMArray.Redim(static_cast<std::int64_t>(rows.size()), 2);
  double total = 0;
  for (const auto& r : rows) total += r.second;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto at = static_cast<std::int64_t>(i + 1);
    CMArray(at, 0) = std::string(rows[i].first);
    CMArray(at, 1) = rows[i].second;
    CMArray(at, 2) = rows[i].second / total;
  }
  if (header) {
    CMArray(0, 0) = std::string("Example");
    CMArray(0, 1) = std::string(title);
    CMArray(0, 2) = total;
  }
  CMTitle = title;
}

// The category-axis caption, elided to the plot's width.
void CentredText(ui::Graphics& g, const std::string& text, double left, double width, double y) {
  const std::string t = ui::FitText(g, text, width);
  g.DrawText(t, left + (width - g.TextWidth(t)) / 2, y);
}

// How many labels to skip so that labels of about `need` pixels fit slots of `slot`.
int LabelStep(double slot, double need) {
  // With no slot width the step is so large that only the label at index 0 is drawn. Otherwise a
  // need of 27 in slots of 20 gives ceil(1.35) = 2, so every second label.
  if (slot <= 0) return 1 << 20;
  return std::max(1, static_cast<int>(std::ceil(need / slot)));
}

}  // namespace

std::shared_ptr<ui::Picture> NewPreviewPicture() { return PictureOf(MainWindow::GraphCanvas3, ui::PictureView::Scaled); }
std::shared_ptr<ui::Picture> NewWindowPicture() {
  return WindowCanvas ? PictureOf(*WindowCanvas, ui::PictureView::Window) : ChartDraw::NewPicture(1, 1, ui::PictureView::Window);
}

// ---- Categories ------------------------------------------------------------------

std::string CategoryText(const std::string& text) {
  std::string t = text;
  // Numbers are rewritten before the length test, so a long number is cut only if its formatted
  // text still exceeds 15 characters. Text of 13 to 15 characters stays whole.
  if (Text::IsNumeric(Text::Trim(t))) t = FDecimal2(Text::Val(Text::Trim(t)), 4);
  if (Text::Len(t) > 15) t = Text::Left(t, 12);
  return t;
}

std::vector<ChartCategory> ChartCategories(std::size_t cap) {
  const auto n = static_cast<std::size_t>(std::max<std::int64_t>(0, CMArray.Bound1()));
  std::vector<double> counts(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double v = CellNumber(Cell(CMArray, static_cast<std::int64_t>(i) + 1, 1));
    // A count that is not finite becomes 0. This also keeps the comparison below a strict order,
    // which nth_element needs and a NaN would break.
    counts[i] = std::isfinite(v) ? v : 0;
  }
  // Only the categories kept are written as the chart writes them.
  auto category = [&](std::size_t i) {
    return ChartCategory{CategoryText(CellText(Cell(CMArray, static_cast<std::int64_t>(i) + 1, 0))), counts[i]};
  };
  std::vector<ChartCategory> out;
  // A cap below 2 leaves no room for one category beside "Other", and cap - 2 would wrap round in
  // unsigned arithmetic, so such a cap returns the whole table.
  if (n <= cap || cap < 2) {
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) out.push_back(category(i));
    return out;
  }
  // The cap - 1 largest, the earlier first among equal counts.
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), 0);
  // nth_element only splits the indexes; it does not sort them. With cap 30 the pivot is index 28,
  // so order[0] to order[28] hold the 29 largest in no set order, and "Other" becomes the 30th
  // entry. The tie on the index makes the choice the same on every redraw.
  std::nth_element(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(cap - 2), order.end(),
                   [&](std::size_t a, std::size_t b) { return counts[a] != counts[b] ? counts[a] > counts[b] : a < b; });
  std::vector<char> keep(n, 0);
  for (std::size_t k = 0; k + 1 < cap; ++k) keep[order[k]] = 1;
  ChartCategory other{"Other", 0};
  // Walking the table again, not the split order, puts the kept categories back in table order
  // while the rest are summed.
  for (std::size_t i = 0; i < n; ++i) {
    if (keep[i]) out.push_back(category(i));
    else other.count += counts[i];
  }
  out.push_back(other);
  return out;
}

std::size_t PieCap() {
  return static_cast<std::size_t>(std::max<std::int64_t>(0, CMArray.Bound1())) > kManyCategories ? kMaxBars
                                                                                                   : kAllCategories;
}

// ---- Column chart -----------------------------------------------------------------

void ColumnExample() {
  OneVariableExample("Column Chart", {{"A", 20}, {"B", 40}, {"C", 60}, {"D", 50}, {"E", 30}}, false);
  CMChartPercent = false;
  CXTitle = "Categories";
}

void DrawColumns(ui::Graphics& g, Form f) {
  const double CW = std::trunc(g.Width()), CH = std::trunc(g.Height());
  const double T = f == Form::Preview ? 40 : 50;
  // P is the plot height and B the baseline on which the columns stand. A preview 300 high has T =
  // 40, P = 195 and B = 245; its frame runs from 48 to 247, so the columns end 2 pixels above the
  // frame's bottom.
  const double W = CW - 20, P = CH - 65 - T, B = std::ceil(P + T + 10);
  const std::vector<ChartCategory> cats = ChartCategories(kMaxBars);
  const auto n = static_cast<int>(cats.size());
  // Without a custom bar colour the palette is rebuilt and its entry 1 colours all columns. With
  // no category, entry 1 is not read and CMColorBar keeps its value.
  if (!CMCustomBar) {
    ColorPallet(225, 0, 125, n);
    if (n >= 1) CMColorBar = ColorArray[1];
  }
  if (f == Form::Window) CMTitleLeft = 70;
  if (CMCustomBG) {
    g.SetColor(CMColorBG);
    g.FillRect(70, T + 8, CW - 80, P + 4);
  }
  double total = 0, largest = 0;
  for (const auto& c : cats) {
    total += c.count;
    largest = std::max(largest, c.count);
  }
  const bool percent = CMChartPercent;
  g.SetColor(kBlack);
  g.SetFont("System", 0);
  if (!percent) g.DrawText("Count", 57 - std::trunc(g.TextWidth("Count")), T + 10);
  const Draw::ValueScale v = percent ? Draw::PercentScale(5) : Draw::CountScale(largest, 5);
  // Counts leave 20 pixels free above the largest column. Percents use the full height, which puts
  // their top level 2 pixels below the frame's top. VerticalAxis must get the same span as the
  // columns below, or the heights would not match the grid.
  const double span = percent ? P : P - 20;
  Draw::VerticalAxis(g, v, B, span, 65, CW - 12, 62);
  g.SetColor(kBlack);
  g.DrawLine(65, T + 8, 70, T + 8);
  g.DrawLine(65, CH - 54, CW - 10, CH - 54);
  g.SetFont("System", 14);
  CentredText(g, CMTitle, 70, CW - 80, 30);
  g.SetFont("System", 11);
  // This test guards the divisions below: by total in percent mode, and by v.top, which is 0 when
  // no count is positive.
  const bool empty = percent ? !(total > 0) : !(largest > 0);
  if (empty) {
    ChartDraw::NoData(g, 70, T + 8, CW - 80, P + 4);
  } else if (n > 0) {
    // The width is what remains of the plot after a gap of 5 per column. A picture 400 wide with 5
    // categories gives W = 380 and w = (380 - 70 - 25) / 5 = 57, so the columns start 62 apart.
    // The floor of 1 pixel keeps crowded columns visible.
    const double w = std::max(1.0, std::trunc((W - 70 - 5.0 * n) / n));
    const double slot = w + 5;
    const int step = LabelStep(slot, g.TextWidth("000"));
    double x = 76;
    for (int i = 0; i < n; ++i) {
      const double count = cats[static_cast<std::size_t>(i)].count;
      // In percent mode the share is divided by the axis top, which the user may have set. A count
      // of 60 out of 200 is 0.3 of the span when the top is 100%, and 0.6 of it when the top is
      // 50%.
      const double ratio = percent ? count / total / v.top : count / v.top;
      const double h = std::max(0.0, std::trunc(span * ratio));
      g.SetColor(CMColorBar);
      g.FillRect(x, B - h, w, h);
      if (Chart11::ChartCustomBar3D) Draw::Column3D(g, x, B - h, w, h);
      g.SetColor(kBlack);
      g.DrawLine(x + w / 2, B, x + w / 2, B + 5);
      if (Chart11::DataPoints) {
        // Every column's value, centred 5 pixels over its top, however short or narrow it is.
        const std::string t = percent ? FDecimalPercent(count / total, 0) : FDecimal2(count, 4, Stats1::DecimalChar(), 0);
        g.DrawText(t, x + w / 2 - std::ceil(g.TextWidth(t) / 2), B - h - 5);
      }
      if (i % step == 0) {
        // A drawn label may spread over the slots of the labels skipped after it, less 3 pixels to
        // keep it off the next one.
        const double room = slot * step - 3;
        const std::string t = ui::FitText(g, cats[static_cast<std::size_t>(i)].label, room);
        g.DrawText(t, x + (w - g.TextWidth(t)) / 2, B + 22);
      }
      x += w + 5;
    }
  }
  g.SetColor(kBlack);
  // The frame comes after the columns and grid lines, so that its edge lies over them.
  g.DrawRect(70, T + 8, CW - 80, P + 4);
  g.DrawRect(0, 0, CW, CH);
  CentredText(g, CXTitle, 70, CW - 80, B + 40);
}

void VBar1() {
  if (NoVariable()) Draw::ShowExample("Column", ColumnExample);
  else CXTitle = Draw::VariableCaption(DCY1);
  Draw::ToPicture(Form::Preview, [](ui::Graphics& g, Form f) { DrawColumns(g, f); });
}

void VBar2() {
  Draw::ToPicture(Form::Window, [](ui::Graphics& g, Form f) { DrawColumns(g, f); });
}

// ---- Horizontal bar chart -----------------------------------------------------------

void BarExample() {
  OneVariableExample("Horizontal Bar Chart", {{"A", 30}, {"B", 25}, {"C", 20}, {"D", 15}, {"E", 10}}, true);
  CMChartPercent = false;
}

void DrawBars(ui::Graphics& g, Form f) {
  const double W = std::trunc(g.Width()), H = std::trunc(g.Height());
  const bool percent = CMChartPercent;
  // A percent chart draws no "Count" caption under its axis, so its bottom margin is 20 smaller
  // and the plot 20 taller.
  const double T = 40, Bm = percent ? 40 : 60, P = H - (T + Bm + 20);
  const std::vector<ChartCategory> cats = ChartCategories(kMaxBars);
  const auto n = static_cast<int>(cats.size());
  if (!CMCustomBar) {
    ColorPallet(225, 0, 125, n);
    if (n >= 1) CMColorBar = ColorArray[1];
  }
  double total = 0, largest = 0, Lw = 0;
  // The labels are measured in the font they are later drawn in, because the widest one sets the
  // plot's left edge L.
  g.SetFont("System", 0);
  for (const auto& c : cats) {
    total += c.count;
    largest = std::max(largest, c.count);
    Lw = std::max(Lw, std::trunc(g.TextWidth(Text::Trim(c.label))));
  }
  // On a picture 400 wide, a widest label of 200 is held to 133, so L = 163. Labels start at x 10
  // and are fitted to L - 14 = 149 pixels.
  Lw = std::min(Lw, std::trunc(W / 3));  // longer labels are elided
  const double L = Lw + 30;
  if (f == Form::Window) CMTitleLeft = L;
  if (CMCustomBG) {
    g.SetColor(CMColorBG);
    g.FillRect(L, 50, (W - 20) - L, P + 10);
  }
  g.SetColor(kBlack);
  g.DrawRect(L, 50, (W - 20) - L, P + 10);
  // The scale runs from x0, just inside the frame's left edge, to x0 + F = W - 22, just inside its
  // right edge at W - 20. Grid lines and bar lengths both use F, so change them together.
  const double x0 = L + 2, F = W - L - 24, Y0 = std::trunc(P + 40);
  const Draw::ValueScale v = percent ? Draw::PercentScale(4) : Draw::CountScale(largest, 4, "#");
  const int div = std::max(1, v.s.divisions);
  const double D = F / div;
  for (int k = 1; k <= div; ++k) {
    const double x = x0 + k * D;
    g.SetColor(Draw::kGridGrey);
    g.DrawLine(x, 50, x, Y0 + 24);
    g.SetColor(kBlack);
    const std::string t = v.Label(k);
    // The last label is centred on a line close to the picture's right edge, so it is moved 10 to
    // the left.
    g.DrawText(t, std::trunc(x - g.TextWidth(t) / 2) - (k == div ? 10 : 0), Y0 + 44);
  }
  g.SetColor(kBlack);
  g.DrawLine(x0 - 2, Y0 + 20, x0 - 2, Y0 + 24);
  g.DrawText(v.Label(0), x0 - 6, Y0 + 44);
  g.DrawLine(W - 21, Y0 + 20, W - 21, Y0 + 24);
  const bool empty = percent ? !(total > 0) : !(largest > 0);
  if (empty) {
    ChartDraw::NoData(g, L, 50, (W - 20) - L, P + 10);
  } else if (n > 0) {
    double gap = 6, h = std::trunc((P - 6.0 * n) / n);
    // With P = 180 and 30 bars the first formula gives a height of 0. Here each bar has 6 pixels:
    // the gap becomes trunc(1.5) = 1 and the height 6 - 1 = 5, so the bars still fit the plot.
    if (h < 4) {  // many bars on a low canvas: thinner gaps, never a bar of no height
      gap = std::max(1.0, std::trunc(P / n * 0.25));
      h = std::max(2.0, std::trunc(P / n) - gap);
    }
    const int step = LabelStep(h + gap, g.TextHeight());
    double y = 60;
    for (int i = 0; i < n; ++i) {
      const ChartCategory& c = cats[static_cast<std::size_t>(i)];
      const double frac = percent ? c.count / total / v.top : c.count / v.top;
      const double len = std::max(0.0, std::trunc(F * frac));
      g.SetColor(CMColorBar);
      g.FillRect(x0, y + 2, len, h - 2);
      if ((Chart11::ChartCustomBarChisel || Chart11::ChartCustomBar3D) && len > 0 && h > 2) {
        // The chisel's lower layers start near the bar's bottom edge and can reach below it, so
        // the clip holds them to the bar. The fill is h - 2 high, which is why bars with h of 2 or
        // less are left plain.
        g.SetClip(x0, y + 2, len, h - 2);
        if (Chart11::ChartCustomBarChisel)
          for (int j = 50; j >= 1; --j) {
            // Layers whose transparency would reach 255 are skipped, so the upper highlight starts
            // at j = 34 and the lower one at j = 22.
            if (220 + j < 255) {
              g.SetColor(ui::WithTransparency(kWhite, 220 + j));
              g.FillRect(x0, y + 3, len * j / 50, (h - 2) * j / 50);
            }
            if (232 + j < 255) {
              g.SetColor(ui::WithTransparency(kWhite, 232 + j));
              g.FillRect(x0, (y + h) - j / 4.0 - 1, len * j / 50, (h - 2) * j / 50);
            }
          }
        if (Chart11::ChartCustomBar3D)
          for (int j = 25; j >= 1; --j) {
            g.SetColor(ui::WithTransparency(kWhite, 230 + j));
            g.FillRect(x0, y + 3, len, (h - 2) * j / 50);
          }
        // The clip must end before the texts and the tick are drawn, as they lie outside the bar.
        g.ResetClip();
      }
      g.SetColor(kBlack);
      g.SetFont("System", 0);
      // y moves on to the next bar before the texts are placed, so yl is counted back from there.
      // With y = 60, h = 30 and gap = 6, the bar fills 62 to 90, y becomes 96 and the baseline is
      // 81, a little below the bar's middle.
      y = std::trunc(y + h + gap);
      const double yl = std::trunc(y - h / 2);
      if (i % step == 0) g.DrawText(ui::FitText(g, c.label, L - 14), 10, yl);
      // Every bar's value, however thin the bar: on a crowded chart they stand close.
      if (Chart11::DataPoints) {
        const std::string t = percent ? FDecimalPercent(c.count / total, 0) : FDecimal2(c.count, 4, Stats1::DecimalChar(), 0);
        double x = len + x0 + 4;
        // A bar that nearly fills the scale has no room to its right, so its value moves back over
        // the bar's end by its own width plus 10.
        if (frac > 0.95) x -= std::trunc(g.TextWidth(t) + 10);
        g.DrawText(t, x, yl);
      }
      g.DrawLine(x0 - 5, yl - 4, x0 - 2, yl - 4);
    }
  }
  g.SetColor(kBlack);
  g.SetFont("System", 0);
  if (!percent) g.DrawText("Count", std::trunc(F / 2 - std::trunc(g.TextWidth("Count")) / 2 + x0), Y0 + 65);
  g.SetFont("System", 14);
  const std::string title = ui::FitText(g, CMTitle, W - 20);
  g.DrawText(title, std::trunc((W - std::trunc(g.TextWidth(title))) / 2), f == Form::Preview ? 25 : 30);
  g.DrawRect(0, 0, W, H);
}

void HBar1() {
  if (NoVariable()) Draw::ShowExample("Bar", BarExample);
  Draw::ToPicture(Form::Preview, [](ui::Graphics& g, Form f) { DrawBars(g, f); });
}

void HBar2() {
  Draw::ToPicture(Form::Window, [](ui::Graphics& g, Form f) { DrawBars(g, f); });
}

// ---- Pie and donut --------------------------------------------------------------------

void PieExample(bool donut) {
  OneVariableExample(donut ? "Donut Chart" : "Pie Chart", {{"A", 20}, {"B", 40}, {"C", 60}, {"D", 50}, {"E", 30}},
                     false);
}

// The result goes into the shared CMPieX and CMPieY, so read it before the next call. With r =
// 100, centre (200, 150) and angle 0, the value label lands at (310, 150) and the category label
// at (310, 175), one under the other. Angles grow clockwise, since y grows downwards.
void Pie1(double r, double angle, double cx, double cy, bool outer, double w) {
  CMPieX = r * std::cos(angle) + cx;
  CMPieY = r * std::sin(angle) + cy;
  const double ex = (r + 10) * std::cos(angle) + cx, ey = (r + 10) * std::sin(angle) + cy;
  if (!outer) {
    const double dx = CMPieX < cx ? -20 : 0, dy = CMPieY > cy ? 10 : 0;
    CMPieX = ex + dx;
    CMPieY = ey + dy;
    return;
  }
  const double dx = ex < cx ? -w : 0, dy = ey < cy ? -15 : 25;
  CMPieX = ex + dx;
  CMPieY = ey + dy;
}

void DrawPie(ui::Graphics& g, Form f, bool donut) {
  const double W = std::trunc(g.Width()), H = std::trunc(g.Height());
  const bool window = f == Form::Window;
  // Every category is a wedge; one of no count has no angle but keeps its labels, drawn
  // in the direction where the turn stands. Past the categories a run charts whole, the
  // largest and "Other", as the column charts show them.
  const std::vector<ChartCategory> cats = ChartCategories(PieCap());
  const auto n = static_cast<int>(cats.size());
  // Wedge i takes entry i + 1 of the palette, so entry 0 is not used for a wedge. ColorArray gets
  // a copy so that the shared palette matches the wedges drawn.
  const std::vector<ui::Color> colours = Palette(225, 0, 125, n);
  ColorArray = colours;
  if (window) CMTitleLeft = 20;
  // The pie's window form draws a smaller circle, lower, under a background that starts
  // lower; the donut's keeps the preview's ring and moves its background down a pixel.
  const bool smaller = window && !donut;
  const double bgTop = !window ? 45 : donut ? 46 : 50;
  if (CMCustomBG) {
    g.SetColor(CMColorBG);
    g.FillRect(0, bgTop, W, H - bgTop);
  }
  // The subtracted height leaves room for the title and the labels around the circle. A picture no
  // higher than that gives D of 0 or less, and then neither wedges nor the "No data" text are
  // drawn.
  const double D = std::trunc(H - (smaller ? 170 : 150)), r = D / 2;
  const double cx = W / 2, cy = H / 2 + (smaller ? 40 : 30);
  // A negative count (no count the chart builder makes) takes no angle.
  auto sweep = [](const ChartCategory& c) { return std::max(0.0, c.count); };
  double total = 0;
  for (const auto& c : cats) total += sweep(c);
  g.SetColor(kBlack);
  g.SetFont("System", 14);
  const std::string title = ui::FitText(g, CMTitle, W - 20);
  const double titleX = W / 2 - g.TextWidth(title) / 2, titleY = window ? 30 : 27;
  g.DrawText(title, titleX, titleY);
  WedgeLabels labels(g, r, cx, cy);
  // The title is registered before any wedge label, so that the placing of labels takes it into
  // account, and while its own larger font is still set.
  labels.Keep(BoxAt(g, title, titleX, titleY));
  g.SetFont("System", 11);
  if (D > 0 && total > 0) {
    // Every wedge gets its labels, however thin it is and however close its neighbours;
    // they are placed together, so a label over no other keeps its place.
    std::vector<std::pair<double, double>> wedges;  // start and angle
    double turn = 0;
    // Each wedge starts where the one before ended, and its labels point along its middle. A first
    // count of 20 out of 200 has p = 0.1 and an angle of 0.628, so its labels point to 0.314 and
    // the next wedge starts at 0.628.
    for (const ChartCategory& c : cats) {
      const double p = sweep(c) / total, a = p * 2 * kPi, m = turn + a / 2;
      labels.Wedge(m);
      if (Chart11::DataPoints)
        labels.Add(CMChartPercent ? FDecimalPercent(p, 0) : FDecimal2(c.count, 4, Stats1::DecimalChar(), 0), false);
      labels.Add(Text::Trim(c.label), true);
      wedges.push_back({turn, a});
      turn += a;
    }
    // All wedges are filled before any label is drawn, otherwise a later wedge could cover a label
    // or leader line of an earlier one.
    for (int i = 0; i < n; ++i) {
      const auto [s, a] = wedges[static_cast<std::size_t>(i)];
      g.SetColor(colours[static_cast<std::size_t>(i + 1)]);
      // Angles grow clockwise on the picture; the surface counts them anticlockwise.
      if (a > 0) g.FillPie(cx - r, cy - r, D, D, -s * 180 / kPi, -a * 180 / kPi);
    }
    g.SetColor(kBlack);
    labels.Place();
    labels.Draw();
  } else if (D > 0) {
    ChartDraw::NoData(g, 0, bgTop, W, H - bgTop);
  }
  // The hole is an oval painted over the full wedges, so it has to come after them. At 0.6 of the
  // radius it leaves a ring 0.4 of the radius wide.
  if (donut && D > 0) {
    const double h = 0.6 * r;
    g.SetColor(CMColorBG);
    g.FillOval(cx - h, cy - h, 2 * h, 2 * h);
  }
  g.SetColor(kBlack);
  g.DrawRect(0, 0, W, H);
}

void Pie2() {
  if (NoVariable()) Draw::ShowExample("Pie", [] { PieExample(false); });
  Draw::ToPicture(Form::Preview, [](ui::Graphics& g, Form f) { DrawPie(g, f, false); });
}

void Pie3() {
  Draw::ToPicture(Form::Window, [](ui::Graphics& g, Form f) { DrawPie(g, f, false); });
}

void Donut1() {
  // The donut's example has a name of its own, so going from the pie to the donut loads it again
  // and changes the title, though the counts are the same.
  if (NoVariable()) Draw::ShowExample("Donut", [] { PieExample(true); });
  Draw::ToPicture(Form::Preview, [](ui::Graphics& g, Form f) { DrawPie(g, f, true); });
}

void Donut2() {
  Draw::ToPicture(Form::Window, [](ui::Graphics& g, Form f) { DrawPie(g, f, true); });
}

}  // namespace ChartsModule
