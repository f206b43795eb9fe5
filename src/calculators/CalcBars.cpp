/*
 * Draws the confidence and significance bars of the calculator page, as a small strip and as an
 * enlarged picture. The calculator's index picks the bar: 2 and 3 take the confidence bar,
 * labelled from ChartArray1, and the significance bar serves the others, with a fill that BandOf
 * derives from ChartP. Both are built in layers: frame, track, gradient, then texts and ticks. The
 * shared values are read at draw time, so they must be set before a redraw. A click goes through
 * ChartCanvas_MouseDown, which shows the window and then has its picture rebuilt through a
 * callback.
 */
#include "calculators/CalcBars.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "calculators/StatCalc1.h"
#include "charts/kit/Charts.h"
#include "model/Text.h"
#include "model/Tools1Format.h"
#include "pages/SumStatsControls.h"
#include "ui/Appearance.h"
#include "ui/PictureExport.h"
#include "ui/Services.h"

namespace Charts {

// Both stay empty until InstallBarWindow sets them, so callers test them first.
std::function<void()> ShowBarWindow;
std::function<void()> RedrawBarWindow;

namespace {

using ui::Color;
using ui::RGB;

const Color kFrame = RGB(170, 170, 170);
const Color kBlue = RGB(65, 105, 255);
const Color kBackground = RGB(220, 220, 210);
const Color kDarkBackground = RGB(100, 100, 100);
const Color kWhite = RGB(255, 255, 255);
const Color kBlack = RGB(0, 0, 0);

int Index() { return static_cast<int>(Text::TruncIndex(StatCalc1::SumIndex)); }

// Covers the whole canvas, so it has to come before the other layers. The background is filled one
// pixel inside the grey, which leaves a thin border.
void Frame(ui::Graphics& g, Color background, const std::string& title) {
  const double W = g.Width(), H = g.Height();
  g.SetColor(kFrame);
  g.FillRect(0, 0, W, H);
  g.SetColor(background);
  g.FillRect(1, 1, W - 2, H - 2);
  g.SetFont("System", 12);
  // A font that draws the title wider than the tab's 110 pixels widens the tab, so the
  // title keeps its 10-pixel margin on the right as on the left.
  const double tab = std::max(110.0, g.TextWidth(title) + 20);
  g.SetColor(kBlue);
  g.FillRect(0, 0, tab, 20);
  g.FillRect(0, 0, W, 2);
  g.SetColor(kWhite);
  g.DrawText(title, 10, 15);
}

// The border lies within the same 200 by 22 pixels, so the layout is equal either way; a bordered
// track is white whatever the colour passed.
void Track(ui::Graphics& g, double x, double y, Color color, bool bordered) {
  if (bordered) {
    g.SetColor(RGB(100, 100, 100));
    g.FillRect(x, y, 200, 22);
    g.SetColor(kWhite);
    g.FillRect(x + 1, y + 1, 198, 20);
  } else {
    g.SetColor(color);
    g.FillRect(x, y, 200, 22);
  }
}

// 40 bands, each from the fill's top edge, shorter and lighter than the one before.
void Bands(ui::Graphics& g, double x, double y, double w, Color (*colorOf)(int n)) {
  // The tallest band goes first (n = 40, 20 pixels) and the last is half a pixel, so each shorter
  // one covers only the top of those before it. Counting upwards would leave just the last colour
  // in sight.
  for (int n = 40; n >= 1; --n) {
    g.SetColor(colorOf(n));
    g.FillRect(x, y, w, 20.0 * n / 40);
  }
}

// The factor 2 fits the 40 bands: at n = 40 the last component is 80 - 80 = 0, so a larger n would
// take it below zero.
Color ConfColor(int n) { return RGB(255, 215 - 2 * n, 80 - 2 * n); }
Color RedColor(int n) { return RGB(255, 90 - 2 * n, 90 - 2 * n); }
Color OrangeColor(int n) { return RGB(255, 184 - 2 * n, 0); }
Color GreenColor(int n) { return RGB(100 - 2 * n, 205, 100 - 2 * n); }

// Drawn after the bar, whose frame would paint over it. Only the strip's two routines call it, so
// the enlarged picture has no marker.
void Marker(ui::Graphics& g) {
  if (StatCalc1::CounterNumber() <= 0) return;
  const double W = g.Width();
  g.SetColor(kBlue);
  g.FillOval(W - 25, 5, 20, 20);
  g.SetColor(kWhite);
  g.DrawLine(W - 15, 13, W - 18, 17);
  g.DrawLine(W - 15, 13, W - 12, 17);
}

struct ConfLabels {
  std::string estimate, level, lower, upper;
  BarExtent extent;
};

// ChartArray1 holds estimate, level, lower and upper limit in that order. With fewer than two
// entries the labels are placeholders and the extent keeps its default; with two or three, the
// missing limits come out as empty texts.
ConfLabels Labels() {
  ConfLabels l;
  const auto& a = ChartArray1;
  const bool values = a.size() > 1;
  auto at = [&](std::size_t i) { return i < a.size() ? a[i] : std::string(); };
  if (values) {
    l.estimate = at(0);
    l.level = at(1) + "% CL";
    l.lower = at(2);
    l.upper = at(3);
    l.extent = ConfExtent(true, Text::Val(at(1)));
  } else {
    l.estimate = Index() == 2 ? "Mean" : "Prop";
    l.level = "  % CL";
    l.lower = "Lower Limit";
    l.upper = "Upper Limit";
  }
  return l;
}

std::string Percent(const std::string& s) {
  double v = 0;
  // The number is tried in the default reading, then with a comma; text that fails both counts as
  // 0, as does a value that is not finite.
  if (!Text::ParseNumber(Text::Trim(s), v) && !Text::ParseNumber(Text::Trim(s), v, ',')) v = 0;
  if (!std::isfinite(v)) v = 0;
  return Tools1::FormatMasked(v, "0.00%");
}

// The confidence bar with its track at (T, top); `dark` for the strip's dark appearance.
void ConfBar(ui::Graphics& g, double T, double top, bool large) {
  const bool dark = !large && ui::IsDarkMode();
  ConfLabels l = Labels();
  const Color bg = large ? (BarCustomBG ? BarColorBG : kBackground) : (dark ? kDarkBackground : kBackground);
  Frame(g, bg, "Confidence Bar");
  Track(g, T, top, dark ? kFrame : kWhite, large && BarCustomBG);
  Bands(g, T + l.extent.x, top + 1, l.extent.w, ConfColor);
  const Color label = dark ? kWhite : kBlack;
  g.SetColor(label);
  g.SetFont("System", 12);
  g.DrawText(l.level, T + 80, top + 39);
  if (PercentY && Index() == 3) {
    l.estimate = Percent(l.estimate);
    l.lower = Percent(l.lower);
    l.upper = Percent(l.upper);
  }
  g.SetColor(label);
  g.DrawText(l.estimate, (200 - g.TextWidth(l.estimate)) / 2 + T, top - 10);
  // The offset grows by 4 pixels a character to keep longer limits off the track: "Lower Limit"
  // has 11, so it starts 50 + 44 = 94 pixels to the left.
  g.DrawText(l.lower, T - (50 + 4.0 * static_cast<double>(Text::Len(l.lower))), top + 15);
  g.DrawText(l.upper, T + 220, top + 15);
  g.SetColor(RGB(88, 88, 88));
  // Marks the track's middle, 99 to 101 of 200, and comes last so that the gradient does not hide
  // it.
  g.FillRect(T + 99, top - 4, 2, 24);
}

void SignBar(ui::Graphics& g, double p, double L, double T, bool large) {
  const bool dark = !large && ui::IsDarkMode();
  const SignBand band = BandOf(p);
  const Color bg = large ? (BarCustomBG ? BarColorBG : kBackground) : (dark ? kDarkBackground : kBackground);
  Frame(g, bg, "Significance Bar");
  Track(g, L, T, dark ? kFrame : kWhite, large && BarCustomBG);
  if (band.gradient != Gradient::None) {
    Color (*colorOf)(int) = band.gradient == Gradient::Red      ? RedColor
                            : band.gradient == Gradient::Orange ? OrangeColor
                                                                : GreenColor;
    Bands(g, L + 2, T + 1, band.length, colorOf);
  }
  const Color ink = dark ? kWhite : kBlack;
  g.SetColor(ink);
  g.SetFont("System", 12);
  g.DrawText("p <", L + (200 - g.TextWidth("p <")) / 2, T - 8);
  g.DrawText(".10", L + 10, T + 48);
  g.DrawText(".05", L + 90, T + 48);
  g.DrawText(".01", L + 170, T + 48);
  g.DrawLine(L, T + 28, L + 200, T + 28);
  for (double x : {L + 20, L + 100, L + 180}) g.DrawLine(x, T + 26, x, T + 32);
  g.SetColor(ink);
  if (band.sign == "<") {
    g.DrawText("<", L + 6, T + 14);
  } else if (band.sign == ">") {
    g.SetColor(kWhite);
    g.DrawText(">", L + 188, T + 14);
  }
}

std::string GoodnessSummary() {
  auto cell = [](int r, int c) { return MainWindow::SumGrid.Cell(r, c); };
  auto line = [&](int r) { return Tools1::FormatLabel(cell(r, 6), 16) + Tools1::FormatLabelB4(cell(r, 7), 12); };
  return cell(2, 6) + "\n\n" + line(4) + "\n" + line(5) + "\n" + line(7) + "\n" + line(8);
}

}  // namespace

SignBand BandOf(double p) {
  // 0 is "no result" (a page just laid out, or a test without a p): an empty track, since
  // a red stub would read as "not significant".
  if (std::isnan(p) || p == 0) return {};
  if (p > 0.10) return {18, Gradient::Red, "<"};
  // The constants make the fill end near the ticks at 20, 100 and 180. With p = 0.05 the green
  // formula gives 190 - 89.1 = 100.9, and the fill starts 2 pixels in, so it ends at about 103.
  // The tests run from large p to small, so each needs only its lower bound.
  if (p > 0.09) return {197 - 196 * p / 0.109, Gradient::Orange, ""};
  if (p > 0.05) return {188 - 196 * p / 0.109, Gradient::Orange, ""};
  if (p > 0.01) return {190 - 196 * p / 0.11, Gradient::Green, ""};
  if (p > 0.005) return {200 - 196 * p / 0.1, Gradient::Green, ""};
  return {196, Gradient::Green, p < 0.005 ? ">" : ""};
}

BarExtent ConfExtent(bool hasValues, double level) {
  if (!hasValues || !std::isfinite(level)) return {};
  // 6 pixels per percent of confidence, 3 to each side, kept on the track.
  double w = level / 100 * 200 - (100 - level) * 4;
  if (w < 0) w = 0;
  if (w > 200) w = 200;
  return {(200 - w) / 2, w};
}

void ConfBar1(ui::Graphics& g) {
  ConfBar(g, 100, 45, false);
  Marker(g);
}

void ConfBarLarge(ui::Graphics& g) {
  const double T = (g.Width() - 200) / 2;
  ConfBar(g, T, 55, true);
  g.SetColor(kBlack);
  g.SetFont("Courier", 12);
  g.DrawText(MainWindow::SumOut2.Text(), 53, 150, g.Width() - 100);
}

void SignBar1(ui::Graphics& g, double p) {
  SignBar(g, p, Index() == 4 ? 50 : 100, 39, false);
  Marker(g);
}

void SignBarLarge(ui::Graphics& g, double p) {
  const double L = (g.Width() - 200) / 2;
  SignBar(g, p, L, 45, true);
  g.SetColor(kBlack);
  g.SetFont("Courier", 12);
  static const int kX[] = {0, 0, 0, 0, -1, 97, 145, 140, 145, 65, 40, 140, 140, 150, 145};
  const int i = Index();
  // The range test keeps the lookup inside the 15 entries; an index beyond them starts the text at
  // the left edge.
  const int x = (i >= 4 && i <= 14) ? kX[i] : 0;
  if (i == 4)
    g.DrawText(GoodnessSummary(), std::trunc(L), 145, g.Width() - 40);
  else
    g.DrawText(MainWindow::SumOut2.Text(), x, 145, g.Width() - 40);
}

void DrawEnlargedBar(ui::Graphics& g) {
  const int i = Index();
  if (i == 2 || i == 3) ConfBarLarge(g);
  else SignBarLarge(g, ChartP);
}

void ChartCanvas_Paint(ui::Graphics& g) {
  const double i = StatCalc1::SumIndex;
  if (i == 2 || i == 3) ConfBar1(g);
  else if (i > 3 && i < 15) SignBar1(g, ChartP);
}

std::string ChartCanvasHelpTag() {
  if (StatCalc1::SumIndex == 3) return PercentY ? "Click chart to show proportions" : "Click chart to show percentages";
  return "Click to view chart options";
}

void ConfBar2() {
  if (RedrawBarWindow) RedrawBarWindow();
}
// The argument is not used: the redraw reads ChartP itself, so that must hold the new p before
// this call.
void SignBar2(double) {
  if (RedrawBarWindow) RedrawBarWindow();
}

ui::PicturePtr EnlargedBarPicture(double w, double h) {
  auto pic = std::make_shared<ui::Picture>(w, h);
  DrawEnlargedBar(*pic);
  return pic;
}

std::string BackgroundCommand(const std::string& caption,
                              const std::function<std::optional<ui::Color>(ui::Color start)>& choose) {
  if (caption == "Reset") {
    BarCustomBG = false;
    return "BackGround";
  }
  // A cancelled choice also ends the custom background, but BarColorBG keeps the last colour, so
  // the next chooser starts from it.
  const std::optional<ui::Color> chosen = choose ? choose(BarColorBG) : std::nullopt;
  if (!chosen) {
    BarCustomBG = false;
    return "BackGround";
  }
  BarCustomBG = true;
  BarColorBG = *chosen;
  return "Reset";
}

bool SaveBarPicture(const ui::Picture& picture) {
  auto path = ui::TheFileChooser().SaveFile("Save Chart", "Chart.png", ui::PictureFileFilters());
  // Cancelling returns false without a notice; a failed write returns false after showing one.
  if (!path || path->empty()) return false;
  const std::string error = ui::ThePictureExport().Write(picture, *path);
  if (error.empty()) return true;
  ui::TheNotices().Message("File Error", "There was an error when saving the chart.\n\n" + error);
  return false;
}

void ChartCanvas_MouseDown() {
  if (StatCalc1::SumIndex == 3) {
    PercentY = !PercentY;
    MainWindow::ChartCanvas.Refresh();
  }
  // Showing comes first because the redraw callback does nothing while no window exists, and a
  // newly made window has no picture until that redraw.
  if (ShowBarWindow) ShowBarWindow();
  if (StatCalc1::SumIndex == 2 || StatCalc1::SumIndex == 3) ConfBar2();
  else SignBar2(ChartP);
}

}  // namespace Charts
