// The chart builder's forecast chart (kind 8): the actual values and the three
// forecasts over the time labels, drawn from the forecast table (ForecastRows), in the
// preview and in the chart options window with one geometry.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "charts/builder/BuilderCharts.h"
#include "charts/builder/BuilderDraw.h"
#include "charts/builder/ChartBuilderData.h"
#include "charts/builder/ChartsModule.h"
#include "charts/builder/ChartsRun.h"
#include "charts/builder/ForecastRows.h"
#include "charts/kit/ChartDraw.h"
#include "charts/kit/ChartKit.h"
#include "charts/procedure/Chart11.h"
#include "model/Text.h"
#include "model/Tools1Format.h"
#include "pages/ExploreControls.h"
#include "texts/TranslationStatTerms.h"

namespace ChartsModule {

using ChartKit::Cell;
using ChartKit::CellText;
using Draw::kBlack;

namespace {

// Blanks before a scale label, two for every character it is short of `width`, so
// that labels of the value axis end roughly flush.
std::string FormatRight(const std::string& text, int width) {
  const int short_ = width - static_cast<int>(Text::Len(text));
  return short_ > 0 ? std::string(static_cast<std::size_t>(2 * short_), ' ') + text : text;
}

}  // namespace

const char* ForecastValueMask(double top) {
  if (top < 20) return "-0.0";
  if (top < 1000) return "-0";
  return "-###,###";
}

ForecastGeometry ForecastLayout(double W, double H, std::int64_t rows) {
  ForecastGeometry q;
  q.plotWidth = W - 110;
  q.plotHeight = H - 120;
  q.bottom = q.top + q.plotHeight;
  q.zero = q.bottom - 20;
  q.scale = q.plotHeight - 40;
  q.grid = std::trunc((q.scale + 5) / 10);
  const double r = static_cast<double>(std::max<std::int64_t>(1, rows));
  q.inset = r < 7 ? 40 : r < 15 ? 30 : 20;
  q.step = std::trunc(q.plotWidth / r);
  // More rows than whole pixels, or a last row past the frame: the rows share the room
  // left after the inset at a fractional step, so no two rows ever share one x.
  if (r > 1 && (q.step < 1 || q.inset + (r - 1) * q.step > q.plotWidth))
    q.step = std::max(0.0, q.plotWidth - q.inset) / (r - 1);
  return q;
}

void ForecastExample() {
  CMArray.Redim(9, 4);
  const char* times[] = {"Y1Q1", "Y1Q2", "Y1Q3", "Y1Q4", "Y2Q1", "Y2Q2", "Y2Q3", "Y2Q4", "Y3Q1"};
  const double actual[] = {8, 6, 7, 5, 8, 6, 7, 8};
  const double average[] = {8.5, 8, 8.25, 8.5, 7.25};  // rows 5 to 9: 4 periods before each
  const double e1[] = {8, 8, 7.8, 7.72, 7.45, 7.5, 7.35, 7.32, 7.39};
  const double e2[] = {8, 8, 7.4, 7.28, 6.6, 7.02, 6.71, 6.8, 7.16};
  const char* names[] = {"Y Var", "Moving Avg", "Exponent .01", "Exponent .03"};
  for (int c = 1; c <= 4; ++c) CMArray(0, c) = std::string(names[c - 1]);
  for (int r = 1; r <= 9; ++r) {
    CMArray(r, 0) = std::string(times[r - 1]);
    if (r <= 8) CMArray(r, 1) = actual[r - 1];
    if (r >= 5) CMArray(r, 2) = average[r - 5];
    CMArray(r, 3) = e1[r - 1];
    CMArray(r, 4) = e2[r - 1];
  }
  CMTitle = "Forecast";
  CMTitleX = "Year/Quarter";
  CMTitleY = "Actual";
  CMMinY = 5;
  CMMaxY = 10;
  CMLinek = 4;
  ColorPallet(225, 0, 125, 4);
}

void DrawForecast(ui::Graphics& g, Form f) {
  const double W = std::trunc(g.Width()), H = std::trunc(g.Height());
  if (f == Form::Window) CMTitleLeft = 90;
  const ForecastRows rows;
  const std::int64_t R = rows.Count();
  const int s = static_cast<int>(
      std::clamp(std::trunc(CMLinek), 0.0, static_cast<double>(std::max<std::int64_t>(0, CMArray.Bound2()))));
  if (static_cast<int>(ColorArray.size()) <= s) ColorPallet(225, 0, 125, s);
  const ForecastGeometry q = ForecastLayout(W, H, R);
  const double L = q.left, T = q.top, PW = q.plotWidth, PH = q.plotHeight, B = q.bottom, Z = q.zero, S = q.scale;

  // The scale: CMMinY to CMMaxY; a flat range gets room on both sides, so its one value
  // lies mid-plot and the labels differ.
  double lo = std::isfinite(CMMinY) ? CMMinY : 0, hi = std::isfinite(CMMaxY) ? CMMaxY : lo;
  if (hi < lo) std::swap(lo, hi);
  if (hi == lo) {
    const double room = std::max(1.0, std::abs(lo) / 10);
    lo -= room;
    hi += room;
  }
  const char* mask = ForecastValueMask(hi);
  auto yOf = [&](double v) {
    if (v == lo) return Z;
    if (v == hi) return Z - S;
    return Z - (v - lo) / (hi - lo) * S;
  };

  if (CMCustomBG) {
    g.SetColor(CMColorBG);
    g.FillRect(L, T, PW, PH);
  }
  g.SetFont("System", 0);
  const ChartKit::AxisScale scale = ChartKit::EvenScale(lo, hi, 10);
  std::vector<double> levels;
  for (int i = 0; i <= 10; ++i) levels.push_back(scale.At(i));
  const std::vector<std::string> labels = ChartKit::ValueLabels(levels, mask);
  for (int i = 0; i <= 10; ++i) {
    const double y = Z - i * q.grid;
    g.SetColor(Draw::kGridGrey);
    g.DrawLine(85, y, 87 + PW, y);
    g.SetColor(kBlack);
    g.DrawText(FormatRight(labels[static_cast<std::size_t>(i)], 8), 21, y + 3);
  }
  if (CMTitleY.empty()) CMTitleY = TranslationStatTerms::StatCount("");
  g.DrawText(ui::FitText(g, CMTitleY, W - 40), 21, 52);
  g.DrawRect(L, T, PW, PH);
  g.SetFont("System", 14);
  const std::string title = ui::FitText(g, CMTitle, PW);
  g.DrawText(title, L + (PW - g.TextWidth(title)) / 2, 20);
  g.SetFont("System", 0);

  if (R < 1 || s < 1) {
    ChartDraw::NoData(g, L, T, PW, PH);
  } else {
    auto xOf = [&](std::int64_t r) { return L + q.inset + static_cast<double>(r - 1) * q.step; };
    for (int k = 1; k <= s; ++k) {
      CMColorLine = ColorArray[static_cast<std::size_t>(k)];
      g.SetColor(CMColorLine);
      g.SetPenSize(2);
      // The points where the series has a value: the actual values end before the next
      // interval, the average starts after its periods; a run of values is one line,
      // thinned as it comes.
      std::size_t run = 0;
      ChartKit::PolylineThinner line;
      auto endRun = [&] {
        if (run >= 2) g.DrawPolyline(line.Finish());
        line = {};
        run = 0;
      };
      for (std::int64_t j = 1; j <= R; ++j) {
        double v = 0;
        if (!rows.Value(j, k, v)) {
          endRun();
          continue;
        }
        const ui::Point p{xOf(j), yOf(v)};
        line.Add(p);
        ++run;
      }
      endRun();
      g.SetPenSize(1);
      if (Chart11::DataPoints) {
        // Every point of the series is labelled, however many and however close.
        g.SetFont("System", 9);
        bool first = true;
        for (std::int64_t j = 1; j <= R; ++j) {
          double v = 0;
          if (!rows.Value(j, k, v)) continue;
          const ui::Point p{xOf(j), yOf(v)};
          // The first point: a black dot, its label below right; every later point a dot
          // in the series colour, its label ending at the point.
          g.SetColor(first ? kBlack : CMColorLine);
          g.FillRoundRect(p.x - 2, p.y - 1, 5, 5, 5, 5);
          g.SetColor(kBlack);
          const std::string t = "(" + rows.Text(j, k) + ")(" + rows.Time(j) + ")";
          g.DrawText(t, first ? p.x + 2 : p.x - g.TextWidth(t), first ? p.y + 15 : p.y);
          first = false;
        }
        g.SetFont("System", 0);
      }
    }
    // The time axis: a tick per row while rows stand 3 pixels apart, labels centred on
    // their ticks and thinned so that they never overlap.
    g.SetFont("System", 11);
    double widest = 0;
    const std::int64_t probe = std::max<std::int64_t>(1, R / 200);
    for (std::int64_t i = 1; i <= R; i += probe) widest = std::max(widest, g.TextWidth(rows.Time(i)));
    const double need = std::ceil((std::min(widest, 120.0) + 6) / std::max(1e-9, q.step));
    const auto every = static_cast<std::int64_t>(std::clamp(need, 1.0, static_cast<double>(R)));
    // tickEvery is 1 or every, so its rows hold every labelled row.
    const std::int64_t tickEvery = q.step >= 3 ? 1 : every;
    for (std::int64_t i = 1; i <= R; i += tickEvery) {
      const bool label = (i - 1) % every == 0;
      const double x = xOf(i);
      g.SetColor(Draw::kGridGrey);
      g.DrawLine(x, B, x, B + 4);
      if (!label) continue;
      g.SetColor(kBlack);
      const std::string t = ui::FitText(g, rows.Time(i), q.step * static_cast<double>(every) - 6);
      g.DrawText(t, std::trunc(x - g.TextWidth(t) / 2), B + 25);
    }
  }

  // The legend on one line from x = 110, names past 15 characters cut to 12.
  const double legendSize = s > 6 ? 10 : 13;
  g.SetFont("System", legendSize);
  double x = 110;
  for (int m = 1; m <= s; ++m) {
    std::string name = CellText(Cell(CMArray, 0, m));
    if (Text::Len(name) > 15) name = Text::Left(name, 12);
    if (x + 10 >= W - 20) break;
    g.SetColor(ColorArray[static_cast<std::size_t>(m)]);
    g.FillRect(x, 40, 5, 10);
    g.SetColor(kBlack);
    name = ui::FitText(g, name, W - 20 - (x + 10));
    g.DrawText(name, x + 10, 50);
    x += std::trunc(g.TextWidth(name)) + 32;
  }
  g.SetColor(kBlack);
  const std::string xt = ui::FitText(g, CMTitleX, PW);
  g.DrawText(xt, L + PW - g.TextWidth(xt), B + 50);
  g.SetFont("System", 0);
  g.DrawRect(0, 0, W, H);
}

void Line3() {
  if (MainWindow::DVList.ListCount() == 0) Draw::ShowExample("Forecast", ForecastExample);
  Draw::ToPicture(Form::Preview, DrawForecast);
}

void Line4() {
  CMLinek = 4;
  Draw::ToPicture(Form::Window, DrawForecast);
}

void InstallForecast() {
  Slots.Line3 = Line3;
  Slots.Line4 = Line4;
}

}  // namespace ChartsModule
