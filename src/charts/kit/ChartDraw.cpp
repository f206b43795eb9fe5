#include "charts/kit/ChartDraw.h"

#include <algorithm>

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
    const double y = yMin + (yMax - yMin) * k / s.divisions;
    if (k > 0 && k < s.divisions) {
      g.SetColor(grid);
      g.DrawLine(gridLeft - 3, y, gridRight, y);
    }
    g.SetColor(text);
    ui::DrawTextRight(g, label(k), labelRight, Centred(g, y));
  }
}

void LabelAt(ui::Graphics& g, const std::string& text, double x, double y, double left, double right) {
  const double w = g.TextWidth(text);
  double at = x - w / 2;
  at = std::min(at, right - w);
  at = std::max(at, left);
  g.DrawText(text, at, y);
}

double Digits(ui::Graphics& g, int n) { return g.TextWidth("0") * n; }

}  // namespace ChartDraw
