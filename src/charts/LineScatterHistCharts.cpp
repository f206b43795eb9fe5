// The chart builder's line chart over a time variable, scatter plot (with its
// least-squares line for kind 10) and histogram, in the preview and in the chart
// options window.
#include <algorithm>
#include <cmath>

#include "charts/BuilderCharts.h"
#include "charts/BuilderDraw.h"
#include "charts/Chart11.h"
#include "charts/ChartBuilderData.h"
#include "charts/ChartDraw.h"
#include "charts/ChartKit.h"
#include "charts/ChartsModule.h"
#include "charts/ChartsRun.h"
#include "mainwindow/MainWindowCore.h"
#include "model/Text.h"
#include "texts/TranslationStatTerms.h"

namespace ChartsModule {

using ChartKit::Cell;
using ChartKit::CellNumber;
using ChartKit::CellText;
using Draw::kBlack;

namespace {
const ui::Color kLineGrey{179, 177, 177, 255};
// With no variable to choose from, the previews show a made-up example.
bool NoVariable() { return MainWindow::DVList.ListCount() == 0; }
void Centred(ui::Graphics& g, const std::string& text, double left, double width, double y) {
  const std::string t = ui::FitText(g, text, width);
  g.DrawText(t, left + (width - g.TextWidth(t)) / 2, y);
}
}  // namespace

// ---- Line chart ----------------------------------------------------------------------------

void LineExample() {
  // One line of five points. The days have no numeric time, so the times are NaN and the labels
  // name the points; the limits are the smallest and largest of the values.
  LineData d;
  d.names = {"Y Var"};
  d.labels = {"Mon", "Tue", "Wed", "Thur", "Fri"};
  d.values = {8, 6, 7, 5, 10};
  d.times.assign(5, std::nan(""));
  d.points = 5;
  d.minY = 5;
  d.maxY = 10;
  d.title = "Trend Line";
  d.titleX = "Day of Week";
  d.titleY = "Y Axis";
  InstallLineData(std::move(d));
}

// Draws axis, lines, point labels, category labels and legend, in that order. The plot frame runs
// from top to c, and the values use the part between b and b - v, 20 pixels inside it at both
// ends: a preview 400 high has its frame from 60 to 340 and its values from 320 up to 80.
void DrawLine(ui::Graphics& g, Form f) {
  const double W = std::trunc(g.Width()), H = std::trunc(g.Height());
  const bool window = f == Form::Window;
  const double top = window ? 70 : 60, pw = W - 110, ph = window ? H - 140 : H - 120;
  const double c = top + ph, b = c - 20, v = ph - 40;
  if (window) CMTitleLeft = 90;
  const LineData& data = LineTable;
  const auto n = static_cast<int>(data.points);
  // Never more lines than there are names, since names and values are indexed by line below.
  const int s = static_cast<int>(std::clamp(std::trunc(CMLinek), 0.0, static_cast<double>(data.names.size())));
  // Line k takes entry k, counted from 1, so the array must hold more than s colours.
  if (static_cast<int>(ColorArray.size()) <= s) ColorPallet(225, 0, 125, s);
  if (CMCustomBG) {
    g.SetColor(CMColorBG);
    g.FillRect(90, top, pw, ph);
  }
  // The value axis: nice steps over the range of all lines (a range of no width gets
  // a scale around its value).
  const ChartKit::AxisScale sc = ChartKit::NiceScale(CMMinY, CMMaxY, 10, false);
  const double span = sc.max - sc.min;
  // Pixels count downwards, so larger values get smaller y. The middle of the scale lands halfway
  // up, as does everything on a scale without width.
  auto yOf = [&](double u) { return span > 0 ? b - (u - sc.min) / span * v : b - v / 2; };
  g.SetFont("System", 0);
  for (int k = 0; k <= sc.divisions; ++k) {
    const double y = b - v * k / std::max(1, sc.divisions);
    g.SetColor(kLineGrey);
    g.DrawLine(85, y, 87 + pw, y);
    g.SetColor(kBlack);
    ui::DrawTextRight(g, ChartKit::AxisLabel(sc.At(k), sc), 80, y + 3);
  }
  // The default is stored in the global and not merely drawn, so it stays after the preview is
  // done.
  if (!window && CMTitleY.empty()) CMTitleY = TranslationStatTerms::StatCount("");
  g.DrawText(ui::FitText(g, CMTitleY, 200), 21, top - 8);
  g.DrawRect(90, top, pw, ph);
  g.SetFont("System", 14);
  Centred(g, CMTitle, 90, pw, window ? 30 : 20);
  g.SetFont("System", 0);
  if (n >= 1 && s >= 1) {
    // d is the whole number of pixels per point and e the margin at both ends. In a plot 490 wide,
    // 5 points get d = 98, within the 102.5 that the margins allow. With 1000 points d is 0, so
    // the spacing becomes 450 / 999, about 0.45 pixels.
    const double d = std::trunc(pw / n), e = n < 7 ? 40 : n < 15 ? 30 : 20;
    // The last point stays in the plot; more points than pixels share the width.
    const double dd = n > 1 ? std::min(d >= 1 ? d : pw, (pw - 2 * e) / (n - 1)) : d;
    // One room for all lines, so the labels of a later line also give way to those of earlier
    // ones.
    Draw::LabelRoom room;
    for (int k = 1; k <= s; ++k) {
      CMColorLine = ColorArray[static_cast<std::size_t>(k)];
      // The line is thinned as its points arrive; only the first 201 are kept, for the
      // point labels drawn up to 200 points.
      ChartKit::PolylineThinner line;
      std::vector<ui::Point> pts;
      std::vector<int> rows;
      std::size_t count = 0;
      for (int j = 1; j <= n; ++j) {
        // A missing value adds no point, and the line runs straight on from the value before it to
        // the one after.
        const std::optional<double> value = data.Value(static_cast<std::size_t>(j - 1), static_cast<std::size_t>(k - 1));
        if (!value) continue;  // a time this line has no value at
        const ui::Point pt{90 + e + (j - 1) * dd, yOf(*value)};
        line.Add(pt);
        if (++count <= 201) {
          pts.push_back(pt);
          rows.push_back(j);
        }
      }
      g.SetColor(CMColorLine);
      g.SetPenSize(2);
      // A single point makes no line; it shows only as a dot, when point labels are on.
      if (count > 1) g.DrawPolyline(line.Finish());
      g.SetPenSize(1);
      if (Chart11::DataPoints && count <= 200) {
        g.SetFont("System", 9);
        for (std::size_t i = 0; i < pts.size(); ++i) {
          g.SetColor(CMColorLine);
          // The dot is drawn even when its label finds no room.
          g.FillRoundRect(pts[i].x - 2, pts[i].y - 1, 5, 5, 5, 5);
          g.SetColor(kBlack);
          // rows holds only times at which this line has a value, so the value read here is
          // present.
          const auto row = static_cast<std::size_t>(rows[i] - 1);
          const std::string t = "(" + Text::NumStr(*data.Value(row, static_cast<std::size_t>(k - 1))) + ")(" + data.Label(row) + ")";
          const double x = i == 0 ? pts[i].x + 2 : pts[i].x - g.TextWidth(t);
          const double y = i == 0 ? pts[i].y + 15 : pts[i].y;
          if (room.Take(g, t, x, y)) g.DrawText(t, x, y);
        }
      }
    }
    // Category labels, thinned so that they never overlap.
    g.SetFont("System", 11);
    // The widest label of at most 200 spread over the points sets the step; only the
    // labelled points get a tick, so a long line costs no more than a short one.
    double widest = 0;
    const int probe = std::max(1, n / 200);
    for (int i = 1; i <= n; i += probe) widest = std::max(widest, g.TextWidth(data.Label(static_cast<std::size_t>(i - 1))));
    // A widest label of 44 pixels at 10 pixels a point needs (44 + 6) / 10 = 5, so every fifth
    // point is labelled. Widths count up to 120; longer labels are fitted to the room of their
    // step.
    const double need = std::ceil((std::min(widest, 120.0) + 6) / std::max(1e-9, dd));
    const int step = static_cast<int>(std::clamp(need, 1.0, static_cast<double>(n)));
    for (int i = 1; i <= n; i += step) {
      const double x = 90 + e + (i - 1) * dd;
      g.SetColor(kLineGrey);
      g.DrawLine(x, c, x, c + 4);
      g.SetColor(kBlack);
      const std::string t = ui::FitText(g, data.Label(static_cast<std::size_t>(i - 1)), dd * step - 6);
      g.DrawText(t, std::trunc(x - g.TextWidth(t) / 2), c + 25);
    }
  } else {
    g.SetColor(kBlack);
    ChartDraw::NoData(g, 90, top, pw, ph);
  }
  const double legendSize = s > 6 ? 10 : 13;
  g.SetFont("System", legendSize);
  std::vector<Draw::LegendEntry> legend;
  for (int k = 1; k <= s; ++k) {
    std::string t = data.names[static_cast<std::size_t>(k - 1)];
    // A name of 15 characters stays whole, while one of 16 is cut to 12.
    if (Text::Len(t) > 15) t = Text::Left(t, 12);
    legend.push_back({t, ColorArray[static_cast<std::size_t>(k)]});
  }
  Draw::DrawLegend(g, legend, 90, W - 20, window ? 60 : 50, legendSize + 3);
  g.SetColor(kBlack);
  const std::string xt = ui::FitText(g, CMTitleX, pw);
  g.DrawText(xt, 90 + pw - g.TextWidth(xt), c + 50);
  g.DrawRect(0, 0, W, H);
}

void Line1() {
  // The example has to be in place before the picture is drawn, as DrawLine reads the shared chart
  // data.
  if (NoVariable()) Draw::ShowExample("Line", LineExample);
  Draw::ToPicture(Form::Preview, DrawLine);
}
// The window form brings no example of its own and draws whatever data is installed.
void Line2() { Draw::ToPicture(Form::Window, DrawLine); }

// ---- Scatter plot ----------------------------------------------------------------------------

void ScatterExample() {
  ScatterData d;
  const double ys[] = {10, 30, 30, 35, 40, 45, 50, 52, 55, 60, 62, 65, 70, 72, 75, 78, 80, 85, 88, 90,
                       20, 42, 58, 66, 82, 95};
  const double xs[] = {10, 25, 30, 28, 35, 42, 45, 50, 48, 55, 60, 58, 65, 70, 68, 75, 78, 80, 85, 88,
                       22, 38, 52, 62, 76, 92};
  // The two arrays are paired by position, and the loop runs to the length of ys, so a point added
  // to one needs its partner in the other.
  for (std::size_t i = 0; i < std::size(ys); ++i) {
    d.y.push_back(ys[i]);
    d.x.push_back(xs[i]);
  }
  d.minY = 10;
  d.maxY = 95;
  d.minX = 10;
  d.maxX = 92;
  d.title = "Scatter Chart";
  d.titleX = "X Axis";
  d.titleY = "Y Axis";
  d.title1 = "Y Axis";
  d.title2 = "X Axis";
  InstallScatterData(d);
  // The points live in XYData; emptying the table leaves no cells of another chart behind.
  CMArray.Redim(-1, -1);
}

// Draws the grid first, then dots and trend line clipped to the plot, then labels and titles. Both
// scales are fixed before anything is drawn, because the grid and the points must share them.
void DrawScatter(ui::Graphics& g, Form f) {
  const double W = std::trunc(g.Width()), H = std::trunc(g.Height());
  const bool window = f == Form::Window;
  if (window) CMTitleLeft = 100;
  // Without the custom flag the colour returns to red at every drawing, so setting CMColorXY alone
  // has no effect. The histogram colour works the same way.
  if (!CMCustomXY) CMColorXY = ui::RGB(255, 0, 0);
  const double L = 100, T = 68, pw = W - 120, ph = H - 132;
  const ScatterData& d = XYData;
  // Only kind 10 has the line, and only when both coefficients are finite; otherwise the points
  // are drawn alone.
  const bool trend = ChartProc == 10 && std::isfinite(CMOLSa) && std::isfinite(CMOLSb) && !d.x.empty();
  double yLo = d.minY, yHi = d.maxY;
  if (trend) {  // the line's ends stay within the scale
    // A straight line is highest and lowest at its ends, so two checks are enough. With intercept
    // 5, slope 2 and x from 0 to 10 the ends are 5 and 25, and a largest Y of 20 is raised to 25.
    for (double x : {d.minX, d.maxX}) {
      yLo = std::min(yLo, CMOLSa + CMOLSb * x);
      yHi = std::max(yHi, CMOLSa + CMOLSb * x);
    }
  }
  const ChartKit::AxisScale ys = ChartKit::NiceScale(yLo, yHi, 6, false), xs = ChartKit::NiceScale(d.minX, d.maxX, 5, false);
  auto px = [&](double x) { return L + xs.Fraction(x) * pw; };
  auto py = [&](double y) { return T + ph - ys.Fraction(y) * ph; };
  g.SetColor(CMCustomBG ? CMColorBG : Draw::kWhite);
  g.FillRect(L, T, pw, ph);
  g.SetFont("System", 0);
  for (int k = 0; k <= ys.divisions; ++k) {
    const double y = T + ph - ph * k / std::max(1, ys.divisions);
    // The outer divisions get no grid line, since the plot frame is drawn there.
    if (k > 0 && k < ys.divisions) {
      g.SetColor(ui::RGB(139, 137, 137));
      g.DrawLine(L - 3, y, L + pw, y);
    }
    g.SetColor(kBlack);
    ui::DrawTextRight(g, ChartKit::AxisLabel(ys.At(k), ys), L - 8, y + 4);
  }
  for (int k = 0; k <= xs.divisions; ++k) {
    const double x = L + pw * k / std::max(1, xs.divisions);
    if (k > 0 && k < xs.divisions) {
      g.SetColor(kLineGrey);
      g.DrawLine(x, T, x, T + ph + 2);
    }
    g.SetColor(kBlack);
    ChartDraw::LabelAt(g, ChartKit::AxisLabel(xs.At(k), xs), x, H - 46, 2, W - 2);
  }
  g.SetColor(kBlack);
  g.DrawRect(L, T, pw, ph);
  if (d.x.empty()) {
    ChartDraw::NoData(g, L, T, pw, ph);
  } else {
    std::vector<ui::Point> corners;
    corners.reserve(d.x.size());
    // FillDots takes corners, so half the dot size of 5 is taken off to centre each dot on its
    // point.
    for (std::size_t i = 0; i < d.x.size(); ++i) corners.push_back({px(d.x[i]) - 2.5, py(d.y[i]) - 2.5});
    // Dots on the plot's edge would reach over the frame without the clip. It must be lifted again
    // before the labels and titles, which lie partly outside the plot.
    g.SetClip(L, T, pw, ph);
    g.SetColor(CMColorXY);
    g.FillDots(corners, 5);
    if (trend) {
      g.SetColor(ui::RGB(0, 0, 255));
      g.SetPenSize(2);
      g.DrawLine(px(d.minX), py(CMOLSa + CMOLSb * d.minX), px(d.maxX), py(CMOLSa + CMOLSb * d.maxX));
      g.SetPenSize(1);
    }
    g.ResetClip();
    if (Chart11::DataPoints) {
      g.SetFont("System", 9);
      g.SetColor(kBlack);
      if (d.x.size() <= 200) {
        Draw::LabelRoom room;
        for (std::size_t i = 0; i < d.x.size(); ++i) {
          // One decimal more than the axis shows, so that points between two divisions can be told
          // apart.
          const std::string t = "(" + ChartKit::AxisLabel(d.x[i], xs.decimals + 1) + ", " +
                                ChartKit::AxisLabel(d.y[i], ys.decimals + 1) + ")";
          const double x = px(d.x[i]) + 4, y = py(d.y[i]) - 3;
          // The width is tested first, so a label that would cross the right edge does not take up
          // room from others.
          if (x + g.TextWidth(t) < L + pw && room.Take(g, t, x, y)) g.DrawText(t, x, y);
        }
      } else {
        g.DrawText("Point labels are shown for up to 200 points.", L + 6, T + 14);
      }
    }
  }
  g.SetColor(kBlack);
  g.SetFont("System", 14);
  Centred(g, CMTitle, L, pw, window ? 40 : 35);
  g.SetFont("System", 11);
  g.DrawText(ui::FitText(g, CMTitleY, 200), 20, T - 10);
  const std::string xt = ui::FitText(g, CMTitleX, pw);
  g.DrawText(xt, L + pw - g.TextWidth(xt), H - 20);
  g.DrawRect(0, 0, W, H);
}

void XY1() {
  if (NoVariable()) Draw::ShowExample("Scatter", ScatterExample);
  Draw::ToPicture(Form::Preview, DrawScatter);
}
void XY2() { Draw::ToPicture(Form::Window, DrawScatter); }

// ---- Histogram --------------------------------------------------------------------------------

void HistogramExample() {
  // Nine classes in rows 0 to 8, with the counts in column 1. Of column 0 the drawing reads just
  // the first and last row, as the ends of the X axis.
  CMArray.Redim(8, 3);
  const double counts[] = {10, 20, 30, 40, 50, 40, 30, 20, 10};
  for (int i = 0; i <= 8; ++i) CMArray(i, 1) = counts[i];
  CMArray(0, 0) = 0.0;
  CMArray(8, 0) = 100.0;
  CMArray(1, 3) = std::string("Histogram");
  CMTitle = "Histogram";
  CMTitleX = "X Axis";
}

// Takes the bar heights from column 1 of CMArray and scales them to the largest. In percent mode
// only the axis and the labels change: the bars are still measured in counts, against the axis top
// turned back into a count.
void DrawHistogram(ui::Graphics& g, Form f) {
  const double W = std::trunc(g.Width()), H = std::trunc(g.Height());
  const bool window = f == Form::Window;
  if (window) CMTitleLeft = 70;
  if (!CMCustomHist) CMColorHist = ui::RGB(85, 105, 225);
  // An empty table counts as one class whose count reads as 0, which leads to the no-data text
  // below.
  const std::int64_t U = std::max<std::int64_t>(0, CMArray.Bound1());
  const double n = static_cast<double>(U + 1);
  const double left = 70, top = 40, right = W - 20, ht = H - 120;
  const double Y0 = std::ceil(ht + top + 10);
  double total = 0, M = 0;
  for (std::int64_t i = 0; i <= U; ++i) {
    const double v = CellNumber(Cell(CMArray, i, 1));
    total += v;
    M = std::max(M, v);
  }
  if (CMCustomBG) {
    g.SetColor(CMColorBG);
    g.FillRect(left, top + 8, right - left, ht + 4);
  }
  const bool percent = CMChartPercent;
  // The example's counts add up to 250 with a largest of 50, so its percent scale has to reach 20.
  const Draw::ValueScale v = percent ? Draw::CountScale(total > 0 ? M / total * 100 : 0, 5) : Draw::CountScale(M, 5);
  Draw::ValueScale shown = v;
  shown.percent = percent;
  const double span = ht - 10 - 0;  // the top division lies 2 above the frame
  g.SetFont("System", 0);
  Draw::VerticalAxis(g, shown, Y0, Y0 - (top + 10), left - 3, right - 1, left - 8);
  // Set anew at each drawing, so that the title follows the percent switch.
  CMTitleY = percent ? "Percent" : TranslationStatTerms::StatCount("");
  g.SetColor(kBlack);
  g.DrawText(CMTitleY, 8, top - 8 + (window ? 0 : 0));
  g.DrawRect(left, top + 8, right - left, ht + 4);
  g.SetFont("System", 14);
  Centred(g, CMTitle, left + 60, right - left - 120, top - 8);
  g.SetFont("System", 0);
  // An axis top of 20 percent over 250 observations is 50 in counts, the unit of the bars.
  const double top0 = percent ? v.top / 100 * total : v.top;
  if (!(M > 0) || !(top0 > 0)) {
    ChartDraw::NoData(g, left, top + 8, right - left, ht + 4);
  } else {
    // For a chart 600 wide with nine classes: (580 - 12) / 9 - 8.45 is 54.66, so the bars are 54
    // wide. With 1 pixel between them they run from 76 to 570, inside the right edge at 580. Many
    // classes still get bars of 1 pixel.
    const double bw = std::max(1.0, std::trunc((right - (n + 3)) / n - 8.45));
    double x = 76;
    for (std::int64_t i = 0; i <= U; ++i) {
      const double c = CellNumber(Cell(CMArray, i, 1));
      // A count at the axis top fills the whole height, and one of 10 under a top of 50 a fifth of
      // it.
      const double h = std::max(0.0, std::trunc(c / top0 * (Y0 - (top + 10))));
      g.SetColor(CMColorHist);
      g.FillRect(x, Y0 - h, bw, h);
      if (Chart11::DataPoints && c > 0) {
        g.SetColor(kBlack);
        const std::string t = percent ? FDecimalPercent(c / total, 1) : FDecimal2(c, 2, '.', ',');
        const double tw = g.TextWidth(t);
        // Labels wider than their bar are left out, so neighbours do not run into each other.
        if (tw <= bw + 1) g.DrawText(t, x + (bw - tw) / 2, Y0 - h - 4);
      }
      x += bw + 1;
    }
  }
  (void)span;
  // The X axis from the smallest to the largest value, in four steps; equal values show
  // their one value.
  const double lo = CellNumber(Cell(CMArray, 0, 0)), hi = CellNumber(Cell(CMArray, U, 0));
  const double d = std::trunc((right - left) / 4);
  g.SetColor(kBlack);
  const int decimals = hi < 1 ? 3 : hi < 10 ? 1 : 0;
  for (int k = 0; k <= 4; ++k) {
    // The last tick is set from the right edge, because the truncated step falls short of it: a
    // width of 510 gives steps of 127, and four of them end at 508.
    const double x = k == 4 ? right - 1 : left + k * d;
    g.DrawLine(x, Y0 + 2, x, Y0 + 6);
    // Skips only the text; the tick is already drawn.
    if (hi == lo && k > 0) continue;
    const std::string t = ChartKit::AxisLabel(lo + (hi - lo) * k / 4, decimals);
    ChartDraw::LabelAt(g, t, x, Y0 + 22, 2, W - 2);
  }
  g.SetFont("System", 11);
  Centred(g, CMTitleX, left, right - left, Y0 + 44);
  g.DrawRect(0, 0, W, H);
}

void Hist1() {
  if (NoVariable()) Draw::ShowExample("Histogram", HistogramExample);
  Draw::ToPicture(Form::Preview, DrawHistogram);
}
void Hist2() { Draw::ToPicture(Form::Window, DrawHistogram); }

// Fills a preview slot (1) and a window slot (2) for each of the three charts; the other slots are
// not touched.
void InstallLineScatterHistogram() {
  Slots.Line1 = Line1;
  Slots.Line2 = Line2;
  Slots.XY1 = XY1;
  Slots.XY2 = XY2;
  Slots.Hist1 = Hist1;
  Slots.Hist2 = Hist2;
}

}  // namespace ChartsModule
