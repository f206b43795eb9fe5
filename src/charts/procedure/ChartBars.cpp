// The bar charts of the procedures: frequency bars (code 1), the nine-class histogram
// (codes 2, 7 and 10) and the epidemic curve of the SumStats page.
#include <algorithm>
#include <cmath>

#include "charts/kit/ChartDraw.h"
#include "charts/kit/ChartKit.h"
#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/ValueLabels.h"
#include "pages/ExploreControls.h"
#include "pages/WindowFrame.h"
#include "texts/TranslationStatTerms.h"
#include "ui/Appearance.h"

namespace Chart11 {

using ChartDraw::kBlack;
using ChartDraw::kGrid;
using ChartDraw::kWhite;
using ChartKit::Cell;
using ChartKit::CellNumber;
using ChartKit::CellText;

namespace {

std::string Count() { return TranslationStatTerms::StatCount(""); }
std::string Whole(double v) { return ChartKit::AxisLabel(v, 0); }
std::string Percent(double fraction) { return ChartKit::AxisLabel(fraction * 100, 0) + "%"; }

// ---- Frequency bars ----------------------------------------------------------------

void FrequencyExample() {
  CArray4.Redim(4, 3);
  const char* names[] = {"A", "B", "C", "D", "E"};
  const double counts[] = {30, 25, 20, 15, 10};
  for (int r = 0; r < 5; ++r) {
    CArray4(r, 0) = std::string(names[r]);
    CArray4(r, 1) = counts[r];
    CArray4(r, 2) = counts[r] / 100;
  }
  CArray4(0, 3) = 100.0;
  CArray4(1, 3) = std::string("Top Five Categories");
}

struct BarRows {
  double left, wd, c0;   // bar left edge, longest bar, top of row 0
  double countRight;     // right ends of the count and percent columns
  double percentRight;
  double labelRight;     // room of the category label
  ui::Color label, number;
};

// The rows of the frequency chart: rows 0..k, or row 0 alone when it holds every case.
void DrawBarRows(ui::Graphics& g, std::int64_t k, const BarRows& b) {
  double largest = 0;
  for (std::int64_t r = 0; r <= k; ++r) largest = std::max(largest, CellNumber(Cell(CArray4, r, 1)));
  if (!(largest > 0)) {
    g.SetColor(b.number);
    ChartDraw::NoData(g, b.left, b.c0, b.wd, 38);
    return;
  }
  const std::int64_t last = CellNumber(Cell(CArray4, 0, 2)) == 1 ? 0 : k;
  for (std::int64_t r = 0; r <= last; ++r) {
    const double c = b.c0 + 38.0 * static_cast<double>(r);
    const double count = CellNumber(Cell(CArray4, r, 1));
    const double len = std::trunc(std::max(0.0, count) / largest * b.wd);
    const double t = c + 2;
    g.SetColor(ChartColorBar);
    g.FillRect(b.left, t, len, 29);
    if ((ChartCustomBarChisel || ChartCustomBar3D) && len > 0) {
      // The overlays are white of falling transparency; they stay within the bar.
      g.SetClip(b.left, t, len, 29);
      if (ChartCustomBarChisel)
        for (int i = 50; i >= 1; --i) {
          const double s = i / 50.0;
          if (220 + i < 255) {
            g.SetColor(ui::WithTransparency(kWhite, 220 + i));
            g.FillRect(b.left, t + 1, len * s, 29 * s);
          }
          if (232 + i < 255) {
            g.SetColor(ui::WithTransparency(kWhite, 232 + i));
            g.FillRect(b.left, t + 29 - i / 4.0 - 1, len * s, 29 * s);
          }
        }
      if (ChartCustomBar3D)
        for (int i = 25; i >= 1; --i) {
          g.SetColor(ui::WithTransparency(kWhite, 230 + i));
          g.FillRect(b.left, t + 1, len, 29.0 * i / 50);
        }
      g.ResetClip();
    }
    g.SetColor(b.label);
    const double room = b.labelRight - (b.left + 10);
    g.DrawText(ui::FitText(g, CellText(Cell(CArray4, r, 0)), room), b.left + 10, c + 21);
    g.SetColor(b.number);
    ui::DrawTextRight(g, Whole(count), b.countRight, c + 21);
    ui::DrawTextRight(g, Percent(CellNumber(Cell(CArray4, r, 2))), b.percentRight, c + 21);
  }
}

}  // namespace

void ChartBar1(ui::Graphics& g) {
  const double W = g.Width(), H = g.Height();
  const bool dark = ui::IsDarkMode();
  if (!ChartCustomBar) {
    ChartColorBar = ui::RGB(255, 164, 0);
    ChartCustomBarChisel = ChartCustomBar3D = false;
  }
  if (CArray4.Bound1() < 1) FrequencyExample();
  ChartTitle = "Top Five Categories";
  const std::int64_t k = std::min<std::int64_t>(CArray4.Bound1(), 4);
  if (ChartCustomBG) {
    g.SetColor(ChartColorBG);
    g.FillRect(0, 0, W, H);
  } else if (dark) {
    g.SetColor(ChartDraw::kDarkPlot);
    g.FillRect(0, 0, W, H);
  }
  g.SetFont("System", 0);
  BarRows b;
  b.left = 0;
  b.wd = W - 170;
  b.c0 = 41;
  b.countRight = W - 95;
  b.percentRight = W - 14;
  b.labelRight = W - 150;
  b.label = ChartCustomText ? ChartColorText : (dark ? kWhite : kBlack);
  b.number = dark ? kWhite : ui::RGB(30, 30, 30);
  DrawBarRows(g, k, b);
  if (dark) {
    g.SetColor(ChartDraw::kDarkPlot);
    g.FillRect(0, 0, W, 3.1);
  } else {
    g.SetColor(ui::RGB(128, 128, 128));
    g.FillRect(0, 0, W, 35);
    g.SetColor(ui::RGB(235, 235, 235));
    g.FillRect(0, 0, W, 3.1);
  }
  g.SetColor(kWhite);
  g.SetFont("System", 15);
  // The enlarge marker stands on the band left of the count caption, clear of it however
  // wide the caption is in the font in force; the title ends before the marker.
  const bool marker = MainWindow::ExploreListbox.ListCount() >= 1;
  const double markerLeft = std::min(W - 160, b.countRight - g.TextWidth(Count()) - 8 - 20);
  g.DrawText(ui::FitText(g, ChartTitle, std::min(W - 185, marker ? markerLeft - 8 : W) - 10), 10, 24);
  ui::DrawTextRight(g, Count(), b.countRight, 24);
  ui::DrawTextRight(g, "Percent", b.percentRight, 24);
  g.SetFont("System", 0);
  if (marker) ChartDraw::Marker(g, markerLeft, 8, ui::RGB(70, 120, 255), true);
}

ui::PicturePtr ChartBar2(double W) {
  if (!ChartCustomBar) ChartColorBar = ui::RGB(255, 164, 0);
  if (CArray4.Bound1() < 1) FrequencyExample();
  const std::int64_t rows = CArray4.Bound1();
  const std::int64_t k = std::min<std::int64_t>(rows, 29);
  const std::string suffix = rows > 29 ? " - Top 30 categories" : "";
  std::string caption;
  if (Stats1::DCZ > 0) {
    Tools1::LabelData(Stats1::DCZ);
    caption = "  Control: " + Text::Trim(Stats1::Array1.Text(15, Text::TruncIndex(Stats1::DCZ))) + " " +
              MainWindow::CtlOp1.Text() + Tools1::LabelRead(MainWindow::CtlVal.Text());
  }
  const double H = std::trunc(105 + 38.0 * static_cast<double>(k));
  auto pic = ChartDraw::NewPicture(W, H);
  ui::Graphics& g = *pic;
  g.SetFont("System", 0);
  if (ChartCustomBG) {
    g.SetColor(ChartColorBG);
    g.FillRect(15, 39, W - 30, H - 46);
  }
  BarRows b;
  b.left = 15;
  b.wd = W - 170;
  b.c0 = 61;
  b.countRight = W - 100;
  b.percentRight = W - 25;
  b.labelRight = W - 155;
  b.label = ChartCustomText ? ChartColorText : kBlack;
  b.number = ui::RGB(30, 30, 30);
  DrawBarRows(g, k, b);
  g.SetColor(ui::RGB(30, 30, 30));
  g.DrawRect(0, 0, W, H);
  g.SetColor(ui::RGB(128, 128, 128));
  g.FillRect(15, 15, W - 30, 39);
  g.SetColor(ui::RGB(235, 235, 235));
  g.FillRect(15, 15, W - 30, 3.1);
  g.SetColor(ui::RGB(88, 88, 88));
  g.FillRect(15, 18, W - 30, 3.1);
  // The title is composed at each drawing and never stored, so the suffix and the
  // control caption appear once however often the chart is drawn.
  const std::string title = ChartTitle + suffix + caption;
  g.SetColor(kWhite);
  g.SetFont("System", 15);
  g.DrawText(ui::FitText(g, title, W - 200 - 20), 20, 41);
  ui::DrawTextRight(g, Count(), b.countRight, 41);
  ui::DrawTextRight(g, "Percent", b.percentRight, 41);
  return pic;
}

// ---- Value axis of the histogram and the epidemic curve ------------------------------

namespace {

// Five equal divisions from 0 to the largest count; in percent the same levels are
// written as shares of the total, so the grid stays where it is when the axis switches.
struct BarAxis {
  ChartKit::AxisScale scale;       // in counts
  std::vector<std::string> labels;  // of the levels 0..divisions
  std::vector<std::string> masked;  // the same as the mask alone writes them, for an axis short of room
  double top = 0;                   // the largest count, at the top of the axis
  bool empty = false;               // nothing to scale: all counts 0
};

BarAxis CountAxis(double max, double total, bool percent) {
  BarAxis a;
  if (!(max > 0) || !(total > 0)) {
    a.empty = true;
    a.scale = ChartKit::EvenScale(0, 1, 1);
    a.top = 1;
    a.labels = {percent ? "0%" : "0", ""};
    a.masked = a.labels;
    return a;
  }
  a.scale = ChartKit::EvenScale(0, max, 5);
  a.top = max;
  const std::string mask = percent ? "#%" : "###,###";
  const double factor = percent ? 1 / total : 1;
  a.labels = ChartKit::CountLabels(a.scale, mask, factor);
  a.masked = ChartKit::ScaleLabels(a.scale, mask, factor);
  return a;
}

// The value axis: labels right-aligned a little left of the frame, the caption above it
// on the title's baseline, 8 above the plot's top margin. Where the levels' exact decimals
// do not all fit between the chart's left edge and the axis, the axis reads as its mask
// writes it (six decimals of a share of 256 cases, "0.390625%", would run off the chart).
void DrawBarAxis(ui::Graphics& g, const BarAxis& a, double y0, double yTop, double left, double gridRight,
                 ui::Color text, const std::string& caption) {
  const double labelRight = left - 8;
  bool fit = true;
  for (const std::string& l : a.labels) fit = fit && g.TextWidth(l) <= labelRight;
  const std::vector<std::string>& labels = fit ? a.labels : a.masked;
  ChartDraw::ValueAxis(g, a.scale, y0, yTop, left, gridRight, labelRight, text, kGrid,
                       [&](int k) { return labels[static_cast<std::size_t>(k)]; });
  g.SetColor(text);
  ui::DrawTextRight(g, caption, left - 4, yTop - 18);
}

// The axis under the bars: value v at x0 + (v - lo) / (hi - lo) * span; both ends and
// the three quarter points, under the mask that the right end's magnitude chooses.
void QuarterAxis(ui::Graphics& g, double lo, double hi, double x0, double span, double y0, double baseline,
                 ui::Color text, double left, double right) {
  g.SetColor(text);
  g.DrawLine(x0, y0, x0, y0 + 5);
  g.DrawLine(x0 + span, y0, x0 + span, y0 + 5);
  const std::vector<std::string> labels = ChartKit::QuarterLabels(lo, hi);
  if (hi == lo) {  // every value the same: that value, once, in the middle
    ChartDraw::LabelAt(g, labels[0], x0 + span / 2, baseline, left, right);
    return;
  }
  std::vector<ChartDraw::AxisText> placed{{labels[0], x0}};
  for (int j = 1; j <= 3; ++j) {
    const double x = x0 + span * j / 4;
    g.SetColor(kGrid);
    g.DrawLine(x, y0, x, y0 + 5);
    placed.push_back({labels[static_cast<std::size_t>(j)], x});
  }
  placed.push_back({labels[4], x0 + span});
  g.SetColor(text);
  ChartDraw::LabelsApart(g, placed, baseline, left, right);
}

// The frame of a bar chart: the totals of the table's count column (column 1), the
// plot fill, the value axis with its caption, and the frame.
struct BarPlot {
  BarAxis axis;
  double total = 0;
};
BarPlot DrawBarPlot(ui::Graphics& g, const Stats1::Array2<Stats1::Variant>& t, double left, double top, double frameW,
                    double plotH, double y0, bool page, bool dark, const std::string& caption) {
  BarPlot out;
  double max = 0;
  for (std::int64_t r = 0; r <= t.Bound1(); ++r) {
    const double v = std::max(0.0, CellNumber(Cell(t, r, 1)));
    out.total += v;
    max = std::max(max, v);
  }
  const ui::Color text = page && dark ? kWhite : kBlack;
  if (ChartCustomBG || (page && dark)) {
    g.SetColor(ChartCustomBG ? ChartColorBG : ChartDraw::kDarkPlot);
    g.FillRect(left, top + 8, frameW, plotH + 4);
  }
  g.SetFont("System", 0);
  out.axis = CountAxis(max, out.total, ChartPercent);
  DrawBarAxis(g, out.axis, y0, top + 10, left, left + frameW, text, caption);
  g.SetColor(text);
  g.DrawRect(left, top + 8, frameW, plotH + 4);
  return out;
}

// ---- Histogram ------------------------------------------------------------------

void HistogramExample() {
  CArray1.Redim(8, 3);
  CArray1(0, 0) = 0.0;
  CArray1(8, 0) = 100.0;
  const double counts[] = {10, 20, 30, 40, 50, 40, 30, 20, 10};
  for (int k = 0; k <= 8; ++k) CArray1(k, 1) = counts[k];
  CArray1(1, 3) = std::string("Histogram");
}

struct HistLayout {
  double left, wd, top, plotH, barWd, frameW, y0;
  double xBaseline;  // baseline of the x labels
};

void DrawHistogram(ui::Graphics& g, const HistLayout& L, bool page, bool dark) {
  const std::int64_t k = CArray1.Bound1();
  const ui::Color text = page && dark ? kWhite : kBlack;
  const double lo = CellNumber(Cell(CArray1, 0, 0));
  // A right end that no value reached (all values equal) is the left end's value.
  const double hi = ChartKit::CellIsNumber(Cell(CArray1, k, 0)) ? CellNumber(Cell(CArray1, k, 0)) : lo;
  const double y0 = L.y0;
  const double yTop = L.top + 10;
  const double frameTop = L.top + 8;
  const std::string caption = ChartPercent ? "Percent" : Count();
  const BarAxis axis = DrawBarPlot(g, CArray1, L.left, L.top, L.frameW, L.plotH, y0, page, dark, caption).axis;
  if (page) {
    if (ChartTitleY.empty()) ChartTitleY = caption;
  } else if (!ChartTitleEnabled) {
    ChartTitleY = caption;
  }

  const double bw = std::max(1.0, std::trunc(L.barWd));
  const double x0 = std::trunc(L.left + 6);
  const double span = static_cast<double>(k + 1) * (bw + 1) - 1;
  if (ChartTitleX.empty()) ChartTitleX = Stats1::StatProc == 7 ? "Model Residuals" : "X Axis";
  if (axis.empty) {
    g.SetColor(text);
    ChartDraw::NoData(g, L.left, frameTop, L.frameW, L.plotH + 4);
  } else {
    g.SetColor(ChartColorHist);
    double x = x0;
    for (std::int64_t r = 0; r <= k; ++r) {
      const double v = std::max(0.0, CellNumber(Cell(CArray1, r, 1)));
      const double h = std::trunc(std::min(v / axis.top, 1.0) * (y0 - yTop));
      if (h > 0) g.FillRect(x, y0 - h, bw, h);
      x += bw + 1;
    }
  }
  // Without data the range is no figure of the user's either.
  if (!axis.empty) QuarterAxis(g, lo, hi, x0, span, y0, L.xBaseline, text, 2, page ? g.Width() - 2 : g.Width() - 4);
}

}  // namespace

void ChartHist1(ui::Graphics& g) {
  const double W = g.Width(), H = g.Height();
  const bool dark = ui::IsDarkMode();
  if (!ChartCustomHist) ChartColorHist = ui::RGB(85, 105, 225);
  if (CArray1.Bound1() < 1) HistogramExample();
  const double n = static_cast<double>(CArray1.Bound1() + 1);
  HistLayout L;
  L.top = 40;
  L.wd = W < 665 ? W / 1.07 : W / 2;
  L.left = W < 665 ? 45 + (W - L.wd) / 2 : 55;
  L.plotH = H - 80;
  L.barWd = (L.wd - (n + 3)) / n - 6;
  L.frameW = L.wd - 53;
  L.y0 = std::ceil(L.plotH + L.top + 10);
  L.xBaseline = H - 6;
  DrawHistogram(g, L, true, dark);
  // The table's title, on every paint.
  ChartTitle = Text::Left(CellText(Cell(CArray1, 1, 3)), 34);
  g.SetColor(dark ? kWhite : kBlack);
  g.SetFont("System", 0);
  const std::string t = ui::FitText(g, ChartTitle, L.frameW);
  g.DrawText(t, L.left + (L.frameW - g.TextWidth(t)) / 2, L.top - 8);
  if (MainWindow::ExploreListbox.ListCount() > 1) ChartDraw::Marker(g, W - 25, 5, ui::RGB(65, 105, 255), false);
}

ui::PicturePtr ChartHist2(double W, double H) {
  if (!ChartCustomHist) ChartColorHist = ui::RGB(85, 105, 225);
  if (CArray1.Bound1() < 1) {
    HistogramExample();
    if (ChartTitle.empty()) ChartTitle = "Histogram";
  }
  auto pic = ChartDraw::NewPicture(W, H);
  ui::Graphics& g = *pic;
  const double n = static_cast<double>(CArray1.Bound1() + 1);
  HistLayout L;
  L.top = 40;
  L.wd = W - 20;
  L.left = 70;
  L.plotH = H - 120;
  L.barWd = (L.wd - (n + 3)) / n - 8.45;
  L.frameW = L.wd - L.left;
  L.y0 = std::ceil(L.plotH + L.top + 10);
  L.xBaseline = H - 48;
  DrawHistogram(g, L, false, false);
  g.SetColor(kBlack);
  g.SetFont("System", 16);
  std::string t = ui::FitText(g, ChartTitle, L.frameW);
  g.DrawText(t, L.left + (L.frameW - g.TextWidth(t)) / 2, L.top - 8);
  g.SetFont("System", 0);
  t = ui::FitText(g, ChartTitleX, L.frameW);
  g.DrawText(t, L.left + (L.frameW - g.TextWidth(t)) / 2, H - 20);
  g.DrawRect(0, 0, W, H);
  return pic;
}

// ---- Epidemic curve -------------------------------------------------------------

namespace {

void EpiExample() {
  ChartTitle = "Epi Curve";
  ChartTitleX = "Day Patients Diagnosed";
  CArray5.Redim(9, 3);
  const double counts[] = {10, 20, 30, 40, 50, 60, 70, 50, 30, 10};
  for (int i = 0; i <= 9; ++i) {
    CArray5(i, 0) = static_cast<double>(i + 1);
    CArray5(i, 1) = counts[i];
  }
  CArray5(1, 3) = ChartTitle;
  CArray5(0, 3) = ChartTitleX;
}

struct EpiLayout {
  double left, wd, top, plotH, barWd, frameW, y0, labelBaseline;
};

// Bars and axes of the epidemic curve.
void DrawEpi(ui::Graphics& g, const EpiLayout& L, bool page, bool dark) {
  const std::int64_t k = CArray5.Bound1();
  const ui::Color text = page && dark ? kWhite : kBlack;
  const double frameTop = L.top + 8;
  const double y0 = L.y0, yTop = L.top + 10;
  const BarPlot plot =
      DrawBarPlot(g, CArray5, L.left, L.top, L.frameW, L.plotH, y0, page, dark, ChartPercent ? "Percent" : "Cases");
  const BarAxis& axis = plot.axis;
  const double total = plot.total;
  if (ChartTitleY.empty()) ChartTitleY = ChartPercent ? "Percent" : Count();

  const double bw = std::max(1.0, std::trunc(L.barWd));
  const double x0 = std::trunc(L.left + 6);
  if (!page && ChartTitleX.empty()) ChartTitleX = "X Axis";
  if (axis.empty) {
    g.SetColor(text);
    ChartDraw::NoData(g, L.left, frameTop, L.frameW, L.plotH + 4);
  }
  double x = x0;
  for (std::int64_t i = 0; i <= k && !axis.empty; ++i) {
    const double v = std::max(0.0, CellNumber(Cell(CArray5, i, 1)));
    const double h = std::trunc(std::min(v / axis.top, 1.0) * (y0 - yTop));
    g.SetColor(ChartColorHist);
    if (h > 0) g.FillRect(x, y0 - h, bw, h);
    if (!page && DataPoints) {
      g.SetFont("System", 11);
      g.SetColor(kBlack);
      g.DrawText(ui::FitText(g, CellText(Cell(CArray5, i, 0)), std::max(bw, 30.0)), x + 2, L.labelBaseline);
      if (!ChartCustomText) ChartColorText = kWhite;
      g.SetColor(ChartColorText);
      const std::string value = ChartPercent ? Percent(v / total) : CellText(Cell(CArray5, i, 1));
      g.DrawText(value, x + 2, y0 - h + 12);
      g.SetFont("System", 0);
    }
    x += bw + 1;
  }
  const double span = static_cast<double>(k + 1) * (bw + 1) - 1;
  // Ticks at the centres of the first and last bars; time labels are numbers only
  // when every one of them is.
  const double first = x0 + bw / 2, last = x0 + span - bw / 2;
  g.SetColor(text);
  g.DrawLine(first, y0, first, y0 + 5);
  g.DrawLine(last, y0, last, y0 + 5);
  if (!page && DataPoints) return;
  bool numbers = true;
  for (std::int64_t i = 0; i <= k && numbers; ++i) numbers = ChartKit::CellIsNumber(Cell(CArray5, i, 0));
  const double right = g.Width() - 4;
  if (numbers) {
    const double lo = CellNumber(Cell(CArray5, 0, 0)), hi = CellNumber(Cell(CArray5, k, 0));
    QuarterAxis(g, lo, hi, first, last - first, y0, L.labelBaseline, text, 2, right);
  } else {
    const double room = std::max(30.0, (last - first) / 2 - 4);
    ChartDraw::LabelAt(g, ui::FitText(g, CellText(Cell(CArray5, 0, 0)), room), first, L.labelBaseline, 2, right);
    ChartDraw::LabelAt(g, ui::FitText(g, CellText(Cell(CArray5, k, 0)), room), last, L.labelBaseline, 2, right);
  }
}

}  // namespace

void ChartEpi1(ui::Graphics& g) {
  const double W = g.Width(), H = g.Height();
  const bool dark = ui::IsDarkMode();
  if (!ChartCustomHist) ChartColorHist = ui::RGB(85, 105, 225);
  if (CArray5.Bound1() < 1) EpiExample();
  const double n = static_cast<double>(CArray5.Bound1() + 1);
  EpiLayout L;
  L.top = 40;
  L.left = 55;
  L.wd = W / 1.07;
  L.plotH = H - 98;
  L.barWd = (L.wd - 55 - n) / n;
  L.frameW = L.wd - 46;
  L.y0 = std::ceil(L.plotH + L.top + 10);
  L.labelBaseline = H - 26;
  DrawEpi(g, L, true, dark);
  ChartTitle = Text::Left(CellText(Cell(CArray5, 1, 3)), 34);
  ChartTitleX = CellText(Cell(CArray5, 0, 3));
  g.SetColor(dark ? kWhite : kBlack);
  g.SetFont("System", 0);
  std::string t = ui::FitText(g, ChartTitle, L.frameW);
  g.DrawText(t, L.left + (L.frameW - g.TextWidth(t)) / 2, L.top - 8);
  g.DrawText(ui::FitText(g, ChartTitleX, W - L.left - 10), L.left, H - 4);
  if (Text::Val(MainWindow::CalcCounter.Text()) > 0) ChartDraw::Marker(g, W - 45, 5, ui::RGB(65, 105, 255), false);
}

ui::PicturePtr ChartEpi2(double W, double H) {
  if (!ChartCustomHist) ChartColorHist = ui::RGB(85, 105, 225);
  if (CArray5.Bound1() < 1) EpiExample();
  auto pic = ChartDraw::NewPicture(W, H);
  ui::Graphics& g = *pic;
  const double n = static_cast<double>(CArray5.Bound1() + 1);
  EpiLayout L;
  L.top = 40;
  L.left = 70;
  L.wd = W - 60;
  L.plotH = H - 120;
  L.barWd = (L.wd - (L.left + n)) / n;
  L.frameW = L.wd - 60;
  L.y0 = std::ceil(L.plotH + L.top + 10);
  L.labelBaseline = H - 46;
  DrawEpi(g, L, false, false);
  g.SetColor(kBlack);
  g.SetFont("System", 16);
  std::string t = ui::FitText(g, ChartTitle, L.frameW);
  g.DrawText(t, L.left + (L.frameW - g.TextWidth(t)) / 2, L.top - 8);
  g.SetFont("System", 0);
  g.DrawText(ui::FitText(g, ChartTitleX, W - L.left - 10), L.left, H - 24);
  g.DrawRect(0, 0, W, H);
  return pic;
}

}  // namespace Chart11
