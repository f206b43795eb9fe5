#pragma once
// The chart builder's drawn charts. Each kind has one drawing routine that takes the
// form it is drawn in: the preview of the Explore page (canvas GraphCanvas3) or the
// chart options window (Window51's canvas). The two forms share every rule but the
// few offsets the form names, so the preview and the window never drift apart.
//
// The named routines (VBar1, VBar2, ...) make a new picture of their canvas's size,
// draw into it and keep it as that canvas's picture; the preview routines first load
// their built-in example when no variable has been chosen. Every routine draws only
// from the chart data kept in ChartsModule, so a redraw reads no case.
//
// Looks: at most 30 categories in the bar charts, at most 12 series by 30 clusters in
// the grouped charts; beyond, the largest keep their order and the rest are summed as
// "Other". The pie and donut draw every category, a category of no count as a wedge of
// no angle with its labels, up to kManyCategories, and the bar charts' cap past them; a
// wedge label that would cover another text moves out along the wedge's middle
// direction, or along the picture's edge where that direction meets it first, with a
// leader line to the wedge, and stays whole inside the picture (labels too many to set
// apart keep their places, over one another). A count axis steps by
// 1, 2, 2.5 or 5 times a power of ten. Category labels are elided to their room; every
// value label is drawn, however short or thin its bar, and a table with nothing to scale
// shows "No data to chart".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/Graphics.h"

namespace ui {
class Control;
}

namespace ChartsModule {

enum class Form { Preview, Window };

// The caps.
inline constexpr std::size_t kMaxBars = 30, kMaxSeries = 12, kMaxClusters = 30;
inline constexpr std::size_t kAllCategories = static_cast<std::size_t>(-1);  // no cap
// The category texts of one variable past which a run suggests the histogram, and says
// that the chart shows the largest categories and sums the rest as "Other".
inline constexpr std::size_t kManyCategories = 1000;

// One category as charted: its text (a number written by FDecimal2, a text longer
// than 15 characters cut to its first 12) and its count.
struct ChartCategory {
  std::string label;
  double count = 0;
};
// The categories of CMArray's one-variable layout, at most `cap`: when there are more,
// the cap - 1 largest (ties: the earlier) in table order, then "Other" with the sum of
// the rest.
std::vector<ChartCategory> ChartCategories(std::size_t cap);
// The cap of the pie and donut: every category up to kManyCategories, else kMaxBars.
std::size_t PieCap();
// A category text as the charts write it.
std::string CategoryText(const std::string& text);

// The drawing of each kind onto g, whose size is the picture's.
void DrawColumns(ui::Graphics& g, Form f);         // kind 1, one variable
void DrawBars(ui::Graphics& g, Form f);            // kind 3, one variable
void DrawPie(ui::Graphics& g, Form f, bool donut); // kinds 4 and 5
void DrawClusteredColumns(ui::Graphics& g, Form f);  // kind 1 with a By variable
void DrawClusteredBars(ui::Graphics& g, Form f);     // kind 3 with a By variable
void DrawStackedColumns(ui::Graphics& g, Form f);    // kind 2

void DrawLine(ui::Graphics& g, Form f);       // kind 7
void DrawScatter(ui::Graphics& g, Form f);    // kinds 9 and 10 (with the least-squares line)
void DrawHistogram(ui::Graphics& g, Form f);  // kind 6
// Kind 8: the forecast table (actual values, moving average, two smoothings) over the
// time labels. Both forms share one geometry: plot from x 90 and y 60, W - 110 by
// H - 120, the scale's bottom 20 above the frame's bottom and its top 20 below its top.
// A series is drawn where its cells hold a value, so the actual values end before the
// next interval and the average starts after its periods.
void DrawForecast(ui::Graphics& g, Form f);
struct ForecastGeometry {
  double left = 90, top = 60, plotWidth = 0, plotHeight = 0;
  double bottom = 0;  // the frame's bottom
  double zero = 0;    // y of the scale's bottom value
  double scale = 0;   // from the bottom value to the top value
  double grid = 0;    // whole pixels between grid lines
  double inset = 0;   // the first row's distance from the plot's left edge
  double step = 0;    // between rows: whole pixels, or the fraction that keeps every row
                      // in the plot when whole pixels cannot
};
ForecastGeometry ForecastLayout(double W, double H, std::int64_t rows);
// The value labels' mask for the scale's top value.
const char* ForecastValueMask(double top);

// The built-in examples the previews show before a variable is chosen.
void ColumnExample();
void BarExample();
void PieExample(bool donut);
void StackedExample();
void LineExample();
void ScatterExample();
void HistogramExample();
void ForecastExample();

// The label point of a pie wedge (left end of the text's baseline) into CMPieX/CMPieY:
// a value label (outer false) 10 beyond the edge, pulled 20 left on the left half and
// 10 down on the lower half; a category label of width w ending at that point on the
// left half, 15 higher on the upper half and 25 lower otherwise.
void Pie1(double radius, double angle, double cx, double cy, bool outer, double w);

// The named routines: new picture of the canvas, drawn, kept as its picture.
void VBar1();
void VBar2();
void HBar1();
void HBar2();
void Pie2();
void Pie3();
void Donut1();
void Donut2();
void VBar1b();
void VBar2b();
void HBar1b();
void HBar2b();
void SBar1();
void SBar2();
void Line1();
void Line2();
void XY1();
void XY2();
void Hist1();
void Hist2();
void Line3();  // the forecast preview (the example before a variable is chosen)
void Line4();  // the forecast in the chart options window
// Puts the line, scatter and histogram routines into the kind slots (ChartsRun.h).
void InstallLineScatterHistogram();
// Puts the forecast run and its two drawings into the kind slots.
void InstallForecast();

// The pictures kept: the preview (GraphCanvas3's) and the chart options window's.
extern ui::PicturePtr PreviewPicture;
extern ui::PicturePtr WindowPicture;
// The chart options window's canvas, whose size the window's charts take; the window's
// models set it when they are made (above the builder, which never includes them).
extern const ui::Control* WindowCanvas;
// A new picture of the preview canvas's size, or of the window canvas's (one pixel while
// there is no window canvas).
std::shared_ptr<ui::Picture> NewPreviewPicture();
std::shared_ptr<ui::Picture> NewWindowPicture();

}  // namespace ChartsModule
