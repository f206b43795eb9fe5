// The scattergram (code 6) and the ROC curve (code 12), on the Explore page and
// enlarged; the choice of chart by procedure code.
#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "charts/kit/ChartDraw.h"
#include "charts/kit/ChartKit.h"
#include "charts/procedure/Chart11.h"
#include "model/NumberMask.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "pages/ExploreControls.h"
#include "ui/Appearance.h"

namespace Chart11 {

using ChartDraw::kBlack;
using ChartDraw::kWhite;
using ChartKit::Cell;
using ChartKit::CellNumber;
using ChartKit::CellText;

namespace {

const ui::Color kGrid180{180, 180, 180, 255};

// ---- Scattergram ----------------------------------------------------------------

void ScatterExample() {
  static const double pairs[27][2] = {{0, 0},   {10, 10}, {30, 25}, {30, 30}, {40, 40}, {50, 50}, {60, 60},
                                      {70, 70}, {80, 80}, {20, 15}, {55, 35}, {45, 25}, {35, 65}, {20, 40},
                                      {70, 55}, {25, 35}, {60, 45}, {15, 20}, {15, 27}, {25, 35}, {35, 45},
                                      {45, 55}, {55, 65}, {55, 75}, {25, 50}, {30, 55}, {35, 45}};
  CArray1.Redim(26, 3);
  for (int i = 0; i <= 26; ++i) {
    CArray1(i, 0) = pairs[i][0];
    CArray1(i, 1) = pairs[i][1];
  }
  CArray1(0, 2) = 0.0;
  CArray1(1, 2) = 80.0;
  CArray1(2, 2) = 0.0;
  CArray1(3, 2) = 80.0;
  CArray1(4, 2) = std::string("Y Axis");
  CArray1(5, 2) = std::string("X Axis");
  CArray1(6, 2) = 40.0;
  CArray1(1, 3) = std::string("Scattergram");
  XYPoints.reset();
}

struct Scatter {
  bool ok = false;  // range cells present and both ranges above zero
  double ymin = 0, ymax = 0, xmin = 0, xmax = 0;
  // Each axis runs from the smallest to the largest value in equal divisions, so the
  // extreme dots lie on the frame.
  ChartKit::AxisScale ys, xs;
  std::string yMask, xMask;  // chosen by the magnitude of each axis's largest value
};

Scatter ReadScatter(int divisions) {
  Scatter s;
  const auto& t = CArray1;
  if (t.Bound1() < 3 || t.Bound2() < 2) return s;
  s.ymin = CellNumber(t(0, 2));
  s.ymax = CellNumber(t(1, 2));
  s.xmin = CellNumber(t(2, 2));
  s.xmax = CellNumber(t(3, 2));
  s.ok = s.ymax > s.ymin && s.xmax > s.xmin;
  s.ys = ChartKit::EvenScale(s.ymin, s.ymax, divisions);
  s.xs = ChartKit::EvenScale(s.xmin, s.xmax, divisions);
  s.yMask = ChartKit::ScatterYMask(s.ymax);
  s.xMask = ChartKit::MagnitudeMask(s.xmax);
  return s;
}

// Dot corners of every pair, handed out a piece at a time (no list of them all): from
// XYPoints when the procedure left them there, else from every row of the table that
// holds a pair (rows past the last pair are empty and left out).
// x = left + f(X) * spanX, y = bottom - f(Y) * spanY.
ui::Graphics::DotSource ScatterCorners(const Scatter& s, double left, double spanX, double bottom, double spanY) {
  const double fx = spanX / (s.xs.max - s.xs.min), fy = spanY / (s.ys.max - s.ys.min);
  if (XYPoints) {
    // Offsets from each variable's smallest value: one shift per axis.
    const double ox = left + (XYPoints->xMin - s.xs.min) * fx, oy = bottom - (XYPoints->yMin - s.ys.min) * fy;
    return [p = XYPoints.Get(), ox, oy, fx, fy, k = std::size_t{0}](std::span<ui::Point> out) mutable {
      const std::size_t n = std::min(out.size(), p->size() - k);
      for (std::size_t i = 0; i < n; ++i) {
        const auto& o = p->offsets[k + i];
        out[i] = {ox + o[1] * fx, oy - o[0] * fy};
      }
      k += n;
      return n;
    };
  }
  const std::int64_t last = CArray1.Bound2() < 1 ? -1 : CArray1.Bound1();
  return [left, bottom, fx, fy, xmin = s.xs.min, ymin = s.ys.min, last,
          i = std::int64_t{0}](std::span<ui::Point> out) mutable {
    const auto& t = CArray1;
    std::size_t n = 0;
    for (; n < out.size() && i <= last; ++i) {
      const auto& cy = t(i, 0);
      const auto& cx = t(i, 1);
      double y, x;
      const double* dy = std::get_if<double>(&cy);
      const double* dx = std::get_if<double>(&cx);
      if (dy && dx) {
        y = *dy;
        x = *dx;
        if (!std::isfinite(x) || !std::isfinite(y)) continue;
      } else {
        if (ChartKit::CellEmpty(cy) || ChartKit::CellEmpty(cx)) continue;
        y = CellNumber(cy);
        x = CellNumber(cx);
      }
      out[n++] = {left + (x - xmin) * fx, bottom - (y - ymin) * fy};
    }
    return n;
  };
}

// Every corner of a source in one list (for the dots' labels, one a dot anyway).
std::vector<ui::Point> AllCorners(const ui::Graphics::DotSource& next) {
  std::vector<ui::Point> out, piece(ui::Graphics::kDotPiece);
  for (std::size_t n; (n = next(piece)) > 0;)
    out.insert(out.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(n));
  return out;
}

// The pairs as numbers (Y, X), in the order of ScatterCorners.
std::vector<std::pair<double, double>> ScatterPairs() {
  std::vector<std::pair<double, double>> out;
  if (XYPoints) {
    for (std::size_t k = 0; k < XYPoints->size(); ++k) out.push_back({XYPoints->Y(k), XYPoints->X(k)});
    return out;
  }
  const auto& t = CArray1;
  if (t.Bound2() < 1) return out;
  for (std::int64_t i = 0; i <= t.Bound1(); ++i) {
    if (ChartKit::CellEmpty(t(i, 0)) || ChartKit::CellEmpty(t(i, 1))) continue;
    out.push_back({CellNumber(t(i, 0)), CellNumber(t(i, 1))});
  }
  return out;
}

// The Y axis of both scattergrams: the levels from Ymin at y = bottom up to Ymax at
// bottom - height, a grid line at each inner level, the labels right-aligned left of the
// frame.
void DrawYAxis(ui::Graphics& g, const Scatter& s, double L, double R, double bottom, double height, ui::Color text) {
  const std::vector<std::string> labels = ChartKit::ValueScaleLabels(s.ys, s.yMask);
  ChartDraw::ValueAxis(g, s.ys, bottom, bottom - height, L, R, L - 8, text, kGrid180,
                       [&](int k) { return labels[static_cast<std::size_t>(k)]; });
}

}  // namespace

void ChartXY1(ui::Graphics& g) {
  const double W = g.Width(), H = g.Height();
  const bool dark = ui::IsDarkMode();
  if (!ChartCustomXY) ChartColorXY = ui::RGB(255, 0, 0);
  if (CArray1.Bound1() < 1) ScatterExample();
  ChartTitleY = Text::Trim(CellText(Cell(CArray1, 4, 2)));
  ChartTitleX = CellText(Cell(CArray1, 5, 2));
  const double T = 34, P = H - 88, B = std::ceil(P + T + 10);
  const double R = W < 665 ? W / 1.3 : W / 2;
  const double L = W < 665 ? 85 + (W - R) / 2 : 85;
  const double S = R - L - 5;
  g.SetColor(ChartCustomBG ? ChartColorBG : (dark ? ChartDraw::kDarkPlot : kWhite));
  g.FillRect(L, T + 8, R - L, P + 8);
  g.SetColor(kBlack);
  g.DrawRect(L, T + 8, R - L, P + 8);
  g.SetFont("System", 0);
  const ui::Color text = dark ? kWhite : kBlack;
  const Scatter s = ReadScatter(2);
  if (s.ok) {
    DrawYAxis(g, s, L, R, B, P, text);
    // One vertical line at the middle of the dots' span; under it the stored midpoint,
    // with the X minimum at the frame's left and the maximum ending at its right.
    const double C = L + 2 + S / 2;
    g.SetColor(ChartDraw::kGrid);
    g.DrawLine(C, T + 8, C, B + 8);
    const std::vector<std::string> xl =
        ChartKit::ValueLabels({s.xmin, CellNumber(Cell(CArray1, 6, 2)), s.xmax}, s.xMask);
    g.SetColor(text);
    ChartDraw::LabelsApart(g,
                           {{xl[0], L, ChartDraw::AxisText::Start},
                            {xl[1], C, ChartDraw::AxisText::Centre},
                            {xl[2], R, ChartDraw::AxisText::End}},
                           H - 22, L, R);
    g.SetColor(ChartColorXY);
    g.FillDotsFrom(ScatterCorners(s, L, S, B, P), 5);
  } else {
    g.SetColor(text);
    ChartDraw::NoData(g, L, T + 8, R - L, P + 8);
  }
  if (!ChartTitleEnabled)
    ChartTitle = ChartTitleY == "Y Axis" || (ChartTitleY.empty() && ChartTitleX.empty())
                     ? std::string("Scattergram")
                     : ChartTitleY + " by " + ChartTitleX;
  g.SetColor(text);
  // The title's 12 stands beside labels of the interface font's size: it grows with a
  // larger interface font as they do, never below 12.
  g.SetFont("System", 12 * std::max(1.0, g.DefaultTextSize() / 12));
  const std::string title = ui::FitText(g, ChartTitle, std::max(R - L, W - 2 * (L - 60)));
  const double tx = std::trunc(L + (R - L - g.TextWidth(title)) / 2);
  g.DrawText(title, tx, T - 8);
  g.SetFont("System", 0);
  g.DrawText(ui::FitText(g, ChartTitleY, std::max(20.0, tx - (L - 76) - 8)), L - 76, T - 8);
  ui::DrawTextRight(g, ui::FitText(g, ChartTitleX, R - L), R, H - 4);
  if (MainWindow::ExploreListbox.ListCount() > 1) ChartDraw::Marker(g, W - 25, 5, ui::RGB(65, 105, 255), false);
}

ui::PicturePtr ChartXY2(double W, double H) {
  if (!ChartCustomXY) ChartColorXY = ui::RGB(255, 0, 0);
  if (CArray1.Bound1() < 1) {
    ScatterExample();
    ChartTitleY = "Y Axis";
    ChartTitleX = "X Axis";
    if (ChartTitle.empty()) ChartTitle = "Scattergram";
  }
  auto pic = ChartDraw::NewPicture(W, H);
  ui::Graphics& g = *pic;
  const double L = 100, R = W - 20, T = 40, P = H - 120, B2 = std::ceil(T + P + 18);
  const double S = R - (L + 5);
  g.SetColor(ChartCustomBG ? ChartColorBG : kWhite);
  g.FillRect(L, T + 8, R - L, P + 8);
  g.SetColor(kBlack);
  g.DrawRect(L, T + 8, R - L, P + 8);
  g.SetFont("System", 0);
  // Its own six divisions, whatever another chart left.
  const Scatter s = ReadScatter(6);
  const double G = H - 50, B1 = std::ceil(P + T + 10);
  std::vector<ui::Point> dots;
  if (s.ok) {
    DrawYAxis(g, s, L, R, B1, P, kBlack);
    // Vertical grid lines at the six divisions of the frame's width; the X minimum's
    // label under the frame's left edge, the maximum's ending at its right edge.
    const std::vector<std::string> xl = ChartKit::ValueScaleLabels(s.xs, s.xMask);
    std::vector<ChartDraw::AxisText> labels{{xl[0], L, ChartDraw::AxisText::Centre}};
    for (int k = 1; k <= 5; ++k) {
      const double x = L + k * (R - L) / 6;
      g.SetColor(kGrid180);
      g.DrawLine(x, T + 8, x, B2);
      labels.push_back({xl[static_cast<std::size_t>(k)], x, ChartDraw::AxisText::Centre});
    }
    labels.push_back({xl[6], R, ChartDraw::AxisText::End});
    g.SetColor(kBlack);
    ChartDraw::LabelsApart(g, labels, G + 4, 2, W - 4);
    g.SetColor(ChartColorXY);
    g.FillDotsFrom(ScatterCorners(s, L, S, B2 - 9, P), 5);
    if (DataPoints) dots = AllCorners(ScatterCorners(s, L, S, B2 - 9, P));
  } else {
    g.SetColor(kBlack);
    ChartDraw::NoData(g, L, T + 8, R - L, P + 8);
  }
  g.SetColor(kBlack);
  g.SetFont("System", 16);
  const std::string title = ui::FitText(g, ChartTitle, R - L);
  const double tx = L + (R - L - g.TextWidth(title)) / 2;
  g.DrawText(title, tx, T - 8);
  g.SetFont("System", 0);
  g.DrawText(ui::FitText(g, ChartTitleY, std::max(20.0, tx - 18)), 10, T - 8);
  ui::DrawTextRight(g, ui::FitText(g, ChartTitleX, (R - L) / 2), R, G + 30);
  if (DataPoints && s.ok) {
    // Each dot's label: both values under the X axis's mask.
    g.SetColor(ChartColorXY);
    const auto pairs = ScatterPairs();
    for (std::size_t d = 0; d < dots.size() && d < pairs.size(); ++d) {
      const std::string label = "(" + ChartKit::Masked(pairs[d].first, s.xMask) + ")(" +
                                ChartKit::Masked(pairs[d].second, s.xMask) + ")";
      g.DrawText(label, dots[d].x - g.TextWidth(label), dots[d].y - 2);
    }
    g.DrawText("Data Points (Y) (X)", L, G + 30);
  }
  g.SetColor(kBlack);
  g.DrawRect(0, 0, W, H);
  return pic;
}

// ---- ROC curve ------------------------------------------------------------------

namespace {

// The example curve, stored as numbers whatever the decimal separator.
void RocExample() {
  CArray3.Redim(4, 3);
  CArray3(0, 0) = 0.0;
  CArray3(0, 1) = 0.0;
  const double rows[3][2] = {{0.2, 0.92}, {0.4, 0.82}, {0.7, 0.48}};
  for (int i = 0; i < 3; ++i) {
    CArray3(i + 1, 0) = rows[i][0];
    CArray3(i + 1, 1) = rows[i][1];
  }
  CArray3(4, 0) = 1.0;
  CArray3(4, 1) = 1.0;
  ChartAUC.clear();
}

struct RocPoint {
  double fpr, sn;
};

// Rows 1 to last - 1 as (1 - specificity, sensitivity), in ascending 1 - specificity,
// then sensitivity (the table's own order may be any).
std::vector<RocPoint> RocPoints() {
  std::vector<RocPoint> pts;
  const auto& t = CArray3;
  const std::int64_t k = t.Bound1();
  if (k < 2 || t.Bound2() < 1) return pts;
  pts.reserve(static_cast<std::size_t>(k - 1));
  for (std::int64_t i = 1; i < k; ++i) {
    const double sn = std::clamp(CellNumber(t(i, 0)), 0.0, 1.0);
    const double sp = std::clamp(CellNumber(t(i, 1)), 0.0, 1.0);
    pts.push_back({1 - sp, sn});
  }
  auto less = [](const RocPoint& a, const RocPoint& b) { return a.fpr < b.fpr || (a.fpr == b.fpr && a.sn < b.sn); };
  if (!std::is_sorted(pts.begin(), pts.end(), less)) std::stable_sort(pts.begin(), pts.end(), less);
  return pts;
}

struct RocFrame {
  double x0, x1, y0, y1;  // where (0, 0) and (1, 1) lie
  double X(double f) const { return x0 + f * (x1 - x0); }
  double Y(double s) const { return y0 + s * (y1 - y0); }
};

// The curve from (0, 0) through the points to (1, 1), thinned to the pixels it covers.
std::vector<ui::Point> RocLine(const RocFrame& f, const std::vector<RocPoint>& pts) {
  std::vector<ui::Point> line;
  line.reserve(pts.size() + 2);
  line.push_back({f.X(0), f.Y(0)});
  for (const auto& p : pts) line.push_back({f.X(p.fpr), f.Y(p.sn)});
  line.push_back({f.X(1), f.Y(1)});
  return ChartKit::ThinPolyline(line);
}

void DrawRocGrid(ui::Graphics& g, const RocFrame& f, double L, double R, double top, double bottom,
                 double labelRight, double xBaseline, ui::Color text) {
  const ChartKit::AxisScale s = ChartKit::EvenScale(0, 1, 10);
  ChartDraw::ValueAxis(g, s, f.Y(0), f.Y(1), L, R, labelRight, text, ChartDraw::kGrid,
                       [&](int k) { return ChartKit::AxisLabel(s.At(k), s); });
  for (int k = 0; k <= s.divisions; ++k) {
    const double x = f.X(s.At(k));
    if (k > 0 && k < s.divisions) {
      g.SetColor(ChartDraw::kGrid);
      g.DrawLine(x, top, x, bottom + 2);
    }
    g.SetColor(text);
    ChartDraw::LabelAt(g, ChartKit::AxisLabel(s.At(k), s), x, xBaseline, L - 20, g.Width() - 4);
  }
}

}  // namespace

void ChartLine1(ui::Graphics& g) {
  const double W = g.Width(), H = g.Height();
  const bool dark = ui::IsDarkMode();
  if (!ChartCustomLine) ChartColorLine = dark ? ChartDraw::kGold : ui::RGB(0, 0, 255);
  if (CArray3.Bound1() < 1) RocExample();
  ChartTitleY = "Sensitivity";
  ChartTitleX = "1-Specificity";
  const double T = 34, R = W < 665 ? W / 1.3 : W / 2, L = W < 665 ? (W - R) / 2 + 85 : 85;
  const double D = R - (L + 5), P = H - 84, B = std::ceil(P + T + 10);
  const ui::Color text = dark ? kWhite : kBlack;
  g.SetColor(ChartCustomBG ? ChartColorBG : (dark ? ChartDraw::kDarkPlot : kWhite));
  g.FillRect(L, T + 8, R - L, P + 8);
  g.SetFont("System", 10);
  const RocFrame f{L, L + D + 4, B + 4, T + 9};
  DrawRocGrid(g, f, L, R, T + 8, T + P + 16, L - 8, H - 22, text);
  g.SetColor(text);
  g.DrawRect(L, T + 8, R - L, P + 8);
  if (!ChartTitleEnabled) ChartTitle = "Area Under the Curve  " + ChartAUC;
  const std::string title = ui::FitText(g, ChartTitle, R - L);
  const double tx = L + (R - L - g.TextWidth(title)) / 2;
  g.DrawText(title, tx, T - 2);
  g.DrawText(ui::FitText(g, ChartTitleY, std::max(20.0, tx - (L - 60) - 8)), L - 60, T - 2);
  ui::DrawTextRight(g, ChartTitleX, R, H - 4);
  g.SetColor(ui::RGB(128, 255, 0));
  g.DrawLine(f.X(0), f.Y(0), f.X(1), f.Y(1));
  g.SetColor(ChartColorLine);
  g.DrawPolyline(RocLine(f, RocPoints()));
  if (MainWindow::ExploreListbox.ListCount() > 1) ChartDraw::Marker(g, W - 25, 5, ui::RGB(65, 105, 255), false);
}

ui::PicturePtr ChartLine2(double W, double H) {
  if (!ChartCustomLine) ChartColorLine = ui::RGB(0, 0, 255);
  if (CArray3.Bound1() < 1) {
    RocExample();
    ChartTitleY = "Sensitivity";
    ChartTitleX = "1-Specificity";
    if (ChartTitle.empty()) ChartTitle = "Area Under the Curve  ";
  }
  auto pic = ChartDraw::NewPicture(W, H);
  ui::Graphics& g = *pic;
  const double T = 40, L = 50, R = W - 20, P = H - 120, D = R - (L + 5);
  if (ChartCustomBG) {
    g.SetColor(ChartColorBG);
    g.FillRect(L, T + 8, R - L, P + 8);
  }
  g.SetFont("System", 0);
  // Its own ten divisions, whatever another chart left.
  const RocFrame f{L, L + D + 4, H - 65, T + 9};
  DrawRocGrid(g, f, L, R, T + 8, T + P + 16, L - 6, H - 46, kBlack);
  g.SetColor(kBlack);
  g.DrawRect(L, T + 8, R - L, P + 8);
  g.DrawText(ui::FitText(g, ChartTitleY, 200), L - 30, T - 10);
  g.SetFont("System", 16);
  const std::string title = ui::FitText(g, ChartTitle, R - L - 120);
  g.DrawText(title, L + (R - L - g.TextWidth(title)) / 2, T - 10);
  g.SetFont("System", 12);
  ui::DrawTextRight(g, ui::FitText(g, ChartTitleX, (R - L) / 2), R, H - 22);
  g.SetColor(ui::RGB(128, 255, 0));
  g.DrawLine(f.X(0), f.Y(0), f.X(1), f.Y(1));
  const std::vector<RocPoint> pts = RocPoints();
  g.SetColor(ChartColorLine);
  g.DrawPolyline(RocLine(f, pts));
  if (DataPoints) {
    std::vector<ui::Point> marks;
    marks.reserve(pts.size());
    for (const auto& p : pts) marks.push_back({f.X(p.fpr), f.Y(p.sn)});
    g.FillDots(marks, 5);
    const char dec = Stats1::DecimalChar(), group = dec == ',' ? '.' : ',';
    for (std::size_t i = 0; i < pts.size(); ++i)
      g.DrawText("(" + NumberMask::Format(pts[i].sn, "0.00", dec, group) + "  " +
                     NumberMask::Format(pts[i].fpr, "0.00", dec, group) + ")",
                 marks[i].x - 1, marks[i].y + 20);
    g.DrawText("Data Points (Sn , 1-Sp)", L, H - 22);
  }
  g.SetColor(kBlack);
  g.DrawRect(0, 0, W, H);
  return pic;
}

// ---- Choice by procedure code ------------------------------------------------------

void ClearRunChart(double code) {
  const int c = static_cast<int>(code);
  if (c == 2 || c == 7 || c == 10) {
    CArray1.Redim(0, 0);
    CArray1.Redim(8, 3);  // nine classes without counts or range
  } else if (c == 6) {
    XYPoints.reset();
    CArray1.Redim(0, 0);
    CArray1.Redim(6, 2);  // no range cells
  } else if (c == 12) {
    CArray3.Redim(0, 0);  // the example curve, titled without an area
    ChartAUC.clear();
  }
}

void GraphCanvas_Paint(ui::Graphics& g) {
  switch (static_cast<int>(Stats1::StatProc)) {
    case 1: ChartBar1(g); break;
    case 2:
    case 7:
    case 10: ChartHist1(g); break;
    case 6: ChartXY1(g); break;
    case 12: ChartLine1(g); break;
    default: break;
  }
}

void GraphCanvas2_Paint(ui::Graphics& g) { ChartEpi1(g); }

ui::PicturePtr EnlargedChart(double W, double H, bool explorePage) {
  if (!explorePage) return ChartEpi2(W, H);
  switch (static_cast<int>(Stats1::StatProc)) {
    case 1: return ChartBar2(W);
    case 2:
    case 7:
    case 10: return ChartHist2(W, H);
    case 6: return ChartXY2(W, H);
    case 12: return ChartLine2(W, H);
    default: return nullptr;
  }
}

}  // namespace Chart11
