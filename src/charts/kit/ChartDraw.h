#pragma once
// Drawing pieces shared by the procedure charts (value axes, the enlarge marker, the
// "No data to chart" notice, new pictures on white). Internal to the charts.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "charts/kit/ChartKit.h"
#include "ui/Graphics.h"

namespace ChartDraw {

inline const ui::Color kBlack{0, 0, 0, 255};
inline const ui::Color kWhite{255, 255, 255, 255};
inline const ui::Color kDarkPlot{50, 50, 50, 255};
inline const ui::Color kGrid{179, 177, 177, 255};
inline const ui::Color kGold{255, 215, 0, 255};

// Text colour of a page chart: white on a dark page, black otherwise.
ui::Color PageText();
// A new picture of W x H, painted white, shown scaled up with its canvas (the procedure
// chart window's, a page's) unless told otherwise.
std::shared_ptr<ui::Picture> NewPicture(double W, double H, ui::PictureView view = ui::PictureView::Scaled);
// The enlarge marker: a disc in the box (left, top, 20, 20) and an upward caret, with
// the disc outlined when `outline`; caret gold on a dark page, else white.
void Marker(ui::Graphics& g, double left, double top, ui::Color disc, bool outline);
// "No data to chart" centred in the box, in the current colour.
void NoData(ui::Graphics& g, double x, double y, double w, double h);
// The baseline that centres a label of the current font on level y.
double Centred(ui::Graphics& g, double y);
// A value axis: for every division k of the scale, the label label(k) right-aligned at
// labelRight on the level of value k (mapped from yMin, the minimum, up to yMax), and
// for the inner divisions a level grid line from gridLeft - 3 (a tick left of the
// frame) to gridRight in `grid`. A label wider than the room left of labelRight starts at
// the surface's left edge instead, so none is cut off there.
void ValueAxis(ui::Graphics& g, const ChartKit::AxisScale& s, double yMin, double yMax, double gridLeft,
               double gridRight, double labelRight, ui::Color text, ui::Color grid,
               const std::function<std::string(int k)>& label);
// Horizontal labels: text centred on x, kept within [left, right].
void LabelAt(ui::Graphics& g, const std::string& text, double x, double y, double left, double right);
// A label of a horizontal axis: its text and the x it marks, the text centred on x or
// starting or ending there.
struct AxisText {
  enum Anchor { Centre, Start, End };
  std::string text;
  double x = 0;
  Anchor anchor = Centre;
};
// Draws labels of one axis on baseline y within [left, right] so that no two come closer
// than a few pixels: all of them where they fit (an inner label may slide while it still
// covers its x); otherwise the two ends with every second inner label, then every third,
// and so on; where even the two ends meet, the first alone. Returns the indexes drawn.
std::vector<std::size_t> LabelsApart(ui::Graphics& g, const std::vector<AxisText>& labels, double y, double left,
                                     double right);
// The width of n digits in the current font (where labels of n digits end).
double Digits(ui::Graphics& g, int n);

}  // namespace ChartDraw
