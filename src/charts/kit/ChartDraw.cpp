/*
 * Draws the pieces charts share onto a surface: white pictures, markers, notices, value axes and
 * rows of labels. No state is kept between calls. The marker and the value axis leave the surface
 * in the last colour they set, while the notice and the horizontal labels draw in whatever colour
 * is current. A row of labels is measured and placed as a whole before any is drawn.
 */
#include "charts/kit/ChartDraw.h"

#include <algorithm>
#include <optional>

#include "ui/Appearance.h"

namespace ChartDraw {

ui::Color PageText() { return ui::IsDarkMode() ? kWhite : kBlack; }

std::shared_ptr<ui::Picture> NewPicture(double W, double H, ui::PictureView view) {
  auto p = std::make_shared<ui::Picture>(W, H, view);
  p->SetColor(kWhite);
  p->FillRect(0, 0, W, H);
  return p;
}

void Marker(ui::Graphics& g, double left, double top, ui::Color disc, bool outline) {
  const ui::Color caret = ui::IsDarkMode() ? kGold : kWhite;
  g.SetColor(disc);
  g.FillOval(left, top, 20, 20);
  g.SetColor(caret);
  if (outline) g.DrawOval(left, top, 20, 20);
  g.DrawLine(left + 10, top + 8, left + 7, top + 12);
  g.DrawLine(left + 10, top + 8, left + 13, top + 12);
}

void NoData(ui::Graphics& g, double x, double y, double w, double h) {
  const std::string t = ui::FitText(g, "No data to chart", w - 4);
  g.DrawText(t, x + (w - g.TextWidth(t)) / 2, Centred(g, y + h / 2));
}

double Centred(ui::Graphics& g, double y) { return y + g.TextAscent() * 0.4; }

void ValueAxis(ui::Graphics& g, const ChartKit::AxisScale& s, double yMin, double yMax, double gridLeft,
               double gridRight, double labelRight, ui::Color text, ui::Color grid,
               const std::function<std::string(int k)>& label) {
  for (int k = 0; k <= s.divisions; ++k) {
    // Works in either direction: yMin 200, yMax 0 and 4 divisions put k = 1 at 150. The scale
    // needs at least one division, or this divides by zero.
    const double y = yMin + (yMax - yMin) * k / s.divisions;
    if (k > 0 && k < s.divisions) {
      g.SetColor(grid);
      g.DrawLine(gridLeft - 3, y, gridRight, y);
    }
    g.SetColor(text);
    const std::string t = label(k);
    g.DrawText(t, std::max(0.0, labelRight - g.TextWidth(t)), Centred(g, y));
  }
}

void LabelAt(ui::Graphics& g, const std::string& text, double x, double y, double left, double right) {
  const double w = g.TextWidth(text);
  double at = x - w / 2;
  at = std::min(at, right - w);
  // Applied last so that left wins: a text wider than the room starts at left and runs past right.
  at = std::max(at, left);
  g.DrawText(text, at, y);
}

namespace {
constexpr double kLabelGap = 4;

// Where each chosen label starts, or nothing where two of them would meet.
std::optional<std::vector<double>> Placed(const std::vector<AxisText>& labels, const std::vector<double>& widths,
                                          const std::vector<std::size_t>& chosen, double left, double right) {
  std::vector<double> at;
  for (std::size_t i : chosen) {
    const AxisText& l = labels[i];
    const double w = widths[i];
    double a = l.anchor == AxisText::Start ? l.x : l.anchor == AxisText::End ? l.x - w : l.x - w / 2;
    at.push_back(std::max(std::min(a, right - w), left));
  }
  // An inner label slides off a neighbour it would touch, as long as it still covers its x.
  for (std::size_t j = 1; j + 1 < chosen.size(); ++j) {
    const double w = widths[chosen[j]], x = labels[chosen[j]].x;
    // With the left neighbour ending at 30, a 20 wide label for x 40 moves from 30 to lo = 34 and
    // still covers 40. The right neighbour has not slid yet.
    const double lo = at[j - 1] + widths[chosen[j - 1]] + kLabelGap, hi = at[j + 1] - kLabelGap - w;
    if (at[j] < lo && lo <= x) at[j] = lo;
    if (at[j] > hi && hi + w >= x) at[j] = hi;
  }
  // Catches labels that could not slide far enough, and a slide left that undid one to the right.
  for (std::size_t j = 1; j < chosen.size(); ++j)
    if (at[j - 1] + widths[chosen[j - 1]] + kLabelGap > at[j]) return std::nullopt;
  return at;
}
}  // namespace

std::vector<std::size_t> LabelsApart(ui::Graphics& g, const std::vector<AxisText>& labels, double y, double left,
                                     double right) {
  const std::size_t n = labels.size();
  if (n == 0) return {};
  std::vector<double> widths;
  for (const AxisText& l : labels) widths.push_back(g.TextWidth(l.text));
  std::vector<std::size_t> chosen{0};
  std::optional<std::vector<double>> at;
  // Six labels at stride 2 give 0, 2, 4, 5; the last stride, n - 1, leaves just the two ends.
  for (std::size_t stride = 1; n > 1 && stride < n && !at; ++stride) {
    chosen = {0};
    for (std::size_t k = stride; k + 1 < n; k += stride) chosen.push_back(k);
    chosen.push_back(n - 1);
    at = Placed(labels, widths, chosen, left, right);
  }
  if (!at) {
    // Also reached with a single label. One label has no neighbour to meet, so a place always
    // comes back for the loop below.
    chosen = {0};
    at = Placed(labels, widths, chosen, left, right);
  }
  for (std::size_t j = 0; j < chosen.size(); ++j) g.DrawText(labels[chosen[j]].text, (*at)[j], y);
  return chosen;
}

double Digits(ui::Graphics& g, int n) { return g.TextWidth("0") * n; }

}  // namespace ChartDraw
