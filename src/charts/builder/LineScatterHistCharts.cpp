// The chart builder's line chart over a time variable, scatter plot (with its
// least-squares line for kind 10) and histogram, in the preview and in the chart
// options window.
#include <algorithm>
#include <cmath>
#include <span>

#include "charts/builder/BuilderCharts.h"
#include "charts/builder/BuilderDraw.h"
#include "charts/builder/ChartBuilderData.h"
#include "charts/builder/ChartsModule.h"
#include "charts/builder/ChartsRun.h"
#include "charts/kit/ChartDraw.h"
#include "charts/kit/ChartKit.h"
#include "charts/procedure/Chart11.h"
#include "model/NumberMask.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "pages/ExploreControls.h"
#include "texts/TranslationStatTerms.h"

namespace ChartsModule {

using ChartKit::Cell;
using ChartKit::CellNumber;
using ChartKit::CellText;
using Draw::kBlack;

namespace {
const ui::Color kLineGrey{179, 177, 177, 255};
bool NoVariable() { return MainWindow::DVList.ListCount() == 0; }
void Centred(ui::Graphics& g, const std::string& text, double left, double width, double y) {
  const std::string t = ui::FitText(g, text, width);
  g.DrawText(t, left + (width - g.TextWidth(t)) / 2, y);
}
}  // namespace

// ---- Line chart ----------------------------------------------------------------------------

void LineExample() {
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

void DrawLine(ui::Graphics& g, Form f) {
  const double W = std::trunc(g.Width()), H = std::trunc(g.Height());
  const bool window = f == Form::Window;
  const double top = window ? 70 : 60, pw = W - 110, ph = window ? H - 140 : H - 120;
  const double c = top + ph, b = c - 20, v = ph - 40;
  if (window) CMTitleLeft = 90;
  const LineData& data = LineTable;
  const auto n = static_cast<int>(data.points);
  const int s = static_cast<int>(std::clamp(std::trunc(CMLinek), 0.0, static_cast<double>(data.names.size())));
  if (static_cast<int>(ColorArray.size()) <= s) ColorPallet(225, 0, 125, s);
  if (CMCustomBG) {
    g.SetColor(CMColorBG);
    g.FillRect(90, top, pw, ph);
  }
  // The value axis: ten equal steps from the smallest to the largest value. The grid
  // lines stand a whole number of pixels apart (the step rounded), while the points lie
  // on the exact span, so the top line can sit a few pixels off the maximum.
  const double lo = CMMinY, hi = CMMaxY;
  const ChartKit::AxisScale sc = ChartKit::EvenScale(lo, hi, 10);
  const std::string mask = hi < 20 ? "-0.0" : hi < 1000 ? "-0" : "-###,###";
  const std::vector<std::string> labels = ChartKit::ValueScaleLabels(sc, mask);
  auto yOf = [&](double u) {
    if (u == lo || !(hi > lo)) return b;
    if (u == hi) return b - v;
    return b - (u - lo) / (hi - lo) * v;
  };
  const double gs = std::trunc((v + 5) / 10);
  g.SetFont("System", 0);
  for (int k = 0; k <= 10; ++k) {
    const double y = b - k * gs;
    g.SetColor(Draw::kGridGrey);
    g.DrawLine(85, y, 87 + pw, y);
    g.SetColor(kBlack);
    ui::DrawTextRight(g, labels[static_cast<std::size_t>(k)], 80, y + 3);
  }
  if (!window && CMTitleY.empty()) CMTitleY = TranslationStatTerms::StatCount("");
  g.DrawText(ui::FitText(g, CMTitleY, 200), 21, top - 8);
  g.DrawRect(90, top, pw, ph);
  g.SetFont("System", 14);
  Centred(g, CMTitle, 90, pw, window ? 30 : 20);
  g.SetFont("System", 0);
  if (n >= 1 && s >= 1) {
    const double d = std::trunc(pw / n), e = n < 7 ? 40 : n < 15 ? 30 : 20;
    // The last point stays in the plot; more points than pixels share the width.
    const double dd = n > 1 ? std::min(d >= 1 ? d : pw, (pw - 2 * e) / (n - 1)) : d;
    for (int k = 1; k <= s; ++k) {
      CMColorLine = ColorArray[static_cast<std::size_t>(k)];
      // The line is thinned as its points arrive.
      ChartKit::PolylineThinner line;
      std::size_t count = 0;
      for (int j = 1; j <= n; ++j) {
        const std::optional<double> value = data.Value(static_cast<std::size_t>(j - 1), static_cast<std::size_t>(k - 1));
        if (!value) continue;  // a time this line has no value at
        const ui::Point pt{90 + e + (j - 1) * dd, yOf(*value)};
        line.Add(pt);
        ++count;
      }
      g.SetColor(CMColorLine);
      g.SetPenSize(2);
      if (count > 1) g.DrawPolyline(line.Finish());
      g.SetPenSize(1);
      if (Chart11::DataPoints) {
        // A dot and a label at every point, however many and however close.
        g.SetFont("System", 9);
        bool first = true;
        for (int j = 1; j <= n; ++j) {
          const auto row = static_cast<std::size_t>(j - 1);
          const std::optional<double> value = data.Value(row, static_cast<std::size_t>(k - 1));
          if (!value) continue;
          const ui::Point pt{90 + e + (j - 1) * dd, yOf(*value)};
          g.SetColor(CMColorLine);
          g.FillRoundRect(pt.x - 2, pt.y - 1, 5, 5, 5, 5);
          g.SetColor(kBlack);
          const std::string t = "(" + NumberMask::Format(*value, "", Stats1::DecimalChar()) + ")(" + data.Label(row) + ")";
          g.DrawText(t, first ? pt.x + 2 : pt.x - g.TextWidth(t), first ? pt.y + 15 : pt.y);
          first = false;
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
    const double need = std::ceil((std::min(widest, 120.0) + 6) / std::max(1e-9, dd));
    const int step = static_cast<int>(std::clamp(need, 1.0, static_cast<double>(n)));
    for (int i = 1; i <= n; i += step) {
      const double x = 90 + e + (i - 1) * dd;
      g.SetColor(Draw::kGridGrey);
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
  if (NoVariable()) Draw::ShowExample("Line", LineExample);
  Draw::ToPicture(Form::Preview, DrawLine);
}
void Line2() { Draw::ToPicture(Form::Window, DrawLine); }

// ---- Scatter plot ----------------------------------------------------------------------------

void ScatterExample() {
  static const double pairs[27][2] = {{0, 0},   {10, 10}, {30, 25}, {30, 30}, {40, 40}, {50, 50}, {60, 60},
                                      {70, 70}, {80, 80}, {20, 15}, {55, 35}, {45, 25}, {35, 65}, {20, 40},
                                      {70, 55}, {25, 35}, {60, 45}, {15, 20}, {15, 27}, {25, 35}, {35, 45},
                                      {45, 55}, {55, 65}, {55, 75}, {25, 50}, {30, 55}, {35, 45}};
  ScatterData d;
  for (const auto& p : pairs) {
    d.y.push_back(p[0]);
    d.x.push_back(p[1]);
  }
  d.minY = 0;
  d.maxY = 80;
  d.minX = 0;
  d.maxX = 80;
  d.title = "Plot Y by X";
  d.titleX = "X Axis";
  d.titleY = "Y Axis";
  d.title1 = "Y Axis";
  d.title2 = "X Axis";
  InstallScatterData(d);
  CMArray.Redim(-1, -1);
  CMOLSa = 4.676;
  CMOLSb = 0.789;
}

void DrawScatter(ui::Graphics& g, Form f) {
  const double W = std::trunc(g.Width()), H = std::trunc(g.Height());
  const bool window = f == Form::Window;
  if (!CMCustomXY) CMColorXY = ui::RGB(255, 0, 0);
  const ScatterData& d = XYData;
  const bool trend = ChartProc == 10 && std::isfinite(CMOLSa) && std::isfinite(CMOLSb) && !d.x.empty();
  // The Y scale reaches down to the least-squares line at the X minimum when that lies
  // below the data; nothing else widens the ranges.
  double ymin = d.minY;
  if (trend) ymin = std::min(ymin, CMOLSa + CMOLSb * d.minX);
  const double ymax = d.maxY, xmin = d.minX, xmax = d.maxX;
  const double yspan = ymax - ymin, xspan = xmax - xmin;
  g.SetFont("System", 0);
  // Six equal divisions of each axis from its smallest to its largest value.
  const ChartKit::AxisScale ys = ChartKit::EvenScale(ymin, ymax, 6), xs = ChartKit::EvenScale(xmin, xmax, 6);
  const std::vector<std::string> yl = ChartKit::ValueScaleLabels(ys, ChartKit::ScatterYMask(ymax));
  // The preview's plot starts right of the Y maximum's text (and of the widest Y label,
  // so that none is cut at the picture's edge); the window's at 100.
  double widest = 0;
  for (const std::string& t : yl) widest = std::max(widest, g.TextWidth(t));
  const double L = window ? 100 : std::max(std::trunc(g.TextWidth(Text::NumStr(ymax))) + 30, std::ceil(widest) + 14);
  if (window) CMTitleLeft = 100;
  const double T = 60, Wd = W - 20, plotH = H - 140;
  const double yBase = std::ceil(plotH + T + 10), plotBottom = std::ceil(T + plotH + 18);
  const double xWidth = Wd - (L + 5), labelLine = H - 50;
  const bool ok = !d.x.empty() && yspan > 0 && xspan > 0;
  g.SetColor(CMCustomBG ? CMColorBG : Draw::kWhite);
  g.FillRect(L, T + 8, Wd - L, plotH + 8);
  g.SetColor(kBlack);
  g.DrawRect(L, T + 8, Wd - L, plotH + 8);
  if (ok) {
    const std::string xMask = ChartKit::MagnitudeMask(xmax);
    ChartDraw::ValueAxis(g, ys, yBase, yBase - plotH, L, Wd, L - 8, kBlack, ui::RGB(139, 137, 137),
                         [&](int k) { return yl[static_cast<std::size_t>(k)]; });
    const std::vector<std::string> xl = ChartKit::ValueScaleLabels(xs, xMask);
    std::vector<ChartDraw::AxisText> labels{{xl[0], L, ChartDraw::AxisText::Centre}};
    for (int j = 1; j <= 5; ++j) {
      const double x = L + j * (Wd - L) / 6;
      g.SetColor(kLineGrey);
      g.DrawLine(x, T + 8, x, plotBottom);
      labels.push_back({xl[static_cast<std::size_t>(j)], x, ChartDraw::AxisText::Centre});
    }
    labels.push_back({xl[6], Wd, ChartDraw::AxisText::End});
    g.SetColor(kBlack);
    ChartDraw::LabelsApart(g, labels, labelLine + 4, 2, W - 2);
    auto px = [&](double x) { return L + (x - xmin) / xspan * xWidth; };
    auto py = [&](double y) { return plotBottom - (y - ymin) / yspan * plotH - 9; };
    g.SetClip(L, T + 8, Wd - L, plotH + 8);
    g.SetColor(CMColorXY);
    // The corners a piece at a time, so that drawing holds no list of them all.
    std::size_t next = 0;
    g.FillDotsFrom(
        [&](std::span<ui::Point> out) {
          const std::size_t n = std::min(out.size(), d.x.size() - next);
          for (std::size_t i = 0; i < n; ++i) out[i] = {px(d.x[next + i]), py(d.y[next + i])};
          next += n;
          return n;
        },
        5);
    if (Chart11::DataPoints) {
      g.SetFont("System", 11);
      // Each dot's label ends at its left edge; both values under the X axis's mask.
      for (std::size_t i = 0; i < d.x.size(); ++i) {
        const std::string t = "(" + ChartKit::Masked(d.y[i], xMask) + ")(" + ChartKit::Masked(d.x[i], xMask) + ")";
        g.DrawText(t, px(d.x[i]) - g.TextWidth(t), py(d.y[i]) - 2);
      }
      g.SetFont("System", 0);
    }
    if (trend) {
      g.SetColor(ui::RGB(0, 0, 255));
      g.SetPenSize(2);
      g.DrawLine(L, py(CMOLSa + CMOLSb * xmin), L + 2 + xWidth, py(CMOLSa + CMOLSb * xmax));
      g.SetPenSize(1);
    }
    g.ResetClip();
    if (Chart11::DataPoints) {
      g.SetColor(CMColorXY);
      g.DrawText("Data Points (Y) (X)", L, labelLine + 30);
    }
  } else {
    ChartDraw::NoData(g, L, T + 8, Wd - L, plotH + 8);
  }
  g.SetColor(kBlack);
  const std::string xt = ui::FitText(g, CMTitleX, (Wd - L) / 2);
  g.DrawText(xt, Wd - g.TextWidth(xt), labelLine + 30);
  g.DrawText(ui::FitText(g, CMTitleY, 200), 20, T - 8);
  g.SetFont("System", 14);
  Centred(g, CMTitle, L, Wd - L, T - 30);
  g.SetFont("System", 0);
  g.DrawRect(0, 0, W, H);
}

void XY1() {
  if (NoVariable()) Draw::ShowExample("Scatter", ScatterExample);
  Draw::ToPicture(Form::Preview, DrawScatter);
}
// The window draws the example when no pairs were built, under the titles as they stand.
void XY2() {
  if (XYData.x.empty()) {
    const std::string title = CMTitle, titleX = CMTitleX, titleY = CMTitleY, t1 = CMTitle1, t2 = CMTitle2;
    ScatterExample();
    CMTitle = title, CMTitleX = titleX, CMTitleY = titleY, CMTitle1 = t1, CMTitle2 = t2;
  }
  Draw::ToPicture(Form::Window, DrawScatter);
}

// ---- Histogram --------------------------------------------------------------------------------

void HistogramExample() {
  CMArray.Redim(8, 3);
  const double counts[] = {10, 20, 30, 40, 50, 40, 30, 20, 10};
  for (int i = 0; i <= 8; ++i) CMArray(i, 1) = counts[i];
  CMArray(0, 0) = 0.0;
  CMArray(8, 0) = 100.0;
  CMArray(1, 3) = std::string("Histogram");
  CMTitle = "Histogram";
  CMTitleX = "X Axis";
}

void DrawHistogram(ui::Graphics& g, Form f) {
  const double W = std::trunc(g.Width()), H = std::trunc(g.Height());
  const bool window = f == Form::Window;
  if (window) CMTitleLeft = 70;
  if (!CMCustomHist) CMColorHist = ui::RGB(85, 105, 225);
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
  // Five equal divisions from 0 to the largest count; in percent the same levels are
  // written as shares of the total, so the bars and grid stay where they are.
  Draw::ValueScale v = Draw::CountScale(M, 5);
  if (percent && total > 0) {
    v.percent = true;
    v.labels = ChartKit::CountLabels(v.s, "#%", 1 / total);
  } else if (percent) {
    v.labels.assign(v.labels.size(), "0%");
  }
  g.SetFont("System", 0);
  Draw::VerticalAxis(g, v, Y0, Y0 - (top + 10), left - 3, right - 1, left - 8);
  CMTitleY = percent ? "Percent" : TranslationStatTerms::StatCount("");
  g.SetColor(kBlack);
  g.DrawText(CMTitleY, 8, top - 8);
  g.DrawRect(left, top + 8, right - left, ht + 4);
  g.SetFont("System", 14);
  Centred(g, CMTitle, left + 60, right - left - 120, top - 8);
  g.SetFont("System", 0);
  if (!(M > 0)) {
    ChartDraw::NoData(g, left, top + 8, right - left, ht + 4);
  } else {
    const double bw = std::max(1.0, std::trunc((right - (n + 3)) / n - 8.45));
    double x = 76;
    for (std::int64_t i = 0; i <= U; ++i) {
      const double c = CellNumber(Cell(CMArray, i, 1));
      const double h = std::max(0.0, std::trunc(c / M * (Y0 - (top + 10))));
      g.SetColor(CMColorHist);
      g.FillRect(x, Y0 - h, bw, h);
      if (Chart11::DataPoints) {
        // Every class's value, an empty one's too: above the bar, or inside its top when
        // it reaches (percent) or nears (count) the largest class.
        g.SetColor(kBlack);
        const std::string t = percent ? ChartKit::Masked(c / total, "#%") : ChartKit::Masked(c, "-#");
        const bool inside = percent ? c == M : c / M > 0.9;
        g.DrawText(t, x + bw / 2 - std::ceil(g.TextWidth(t) / 2), percent ? (inside ? Y0 - h + 15 : Y0 - h - 5)
                                                                           : (inside ? Y0 - h + 20 : Y0 - h - 5));
      }
      x += bw + 1;
    }
  }
  if (Chart11::ChartTitleX.empty()) Chart11::ChartTitleX = "X Axis";
  // The X axis from the smallest to the largest value in quarters, under the mask that
  // the largest value's magnitude chooses; equal values show their one value.
  const double lo = CellNumber(Cell(CMArray, 0, 0)), hi = CellNumber(Cell(CMArray, U, 0));
  const double d = std::trunc((right - left) / 4), Ylab = H - 48;
  const std::vector<std::string> xl = ChartKit::QuarterLabels(lo, hi);
  for (int k = 1; k <= 3; ++k) {
    const double x = left + d * k;
    g.SetColor(kLineGrey);
    g.DrawLine(x, Y0, x, Y0 + 5);
    g.SetColor(kBlack);
    if (hi != lo) g.DrawText(xl[static_cast<std::size_t>(k)], std::trunc(x - g.TextWidth(xl[static_cast<std::size_t>(k)]) / 2), Ylab);
  }
  g.SetColor(kBlack);
  g.DrawLine(left, Y0, left, Y0 + 5);
  g.DrawLine(right - 1, Y0, right - 1, Y0 + 5);
  g.DrawText(xl[0], left, Ylab);
  if (hi != lo) g.DrawText(xl[4], std::trunc(right - g.TextWidth(xl[4])), Ylab);
  Centred(g, CMTitleX, left, right - left, H - 20);
  g.DrawRect(0, 0, W, H);
}

void Hist1() {
  if (NoVariable()) Draw::ShowExample("Histogram", HistogramExample);
  Draw::ToPicture(Form::Preview, DrawHistogram);
}
void Hist2() { Draw::ToPicture(Form::Window, DrawHistogram); }

void InstallLineScatterHistogram() {
  Slots.Line1 = Line1;
  Slots.Line2 = Line2;
  Slots.XY1 = XY1;
  Slots.XY2 = XY2;
  Slots.Hist1 = Hist1;
  Slots.Hist2 = Hist2;
}

}  // namespace ChartsModule
