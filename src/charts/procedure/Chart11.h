#pragma once
// Chart11: the procedure charts. The procedures and the epidemic-curve calculation fill
// four chart tables; the chart routines draw them, small on the Explore and SumStats
// pages (the routines ending in 1, drawing onto the canvas's ui::Graphics at every
// paint) and enlarged for the chart window (the routines ending in 2, which draw a new
// ui::Picture of the size asked and return it; drawing never opens a window). The
// chart window's toolbar and title field change the settings below; both forms obey
// them.
//
// Tables are two-dimensional tables of variant cells indexed (row, column). A table
// whose first upper bound is 0 counts as empty: a chart of an empty table writes its
// built-in example into it and draws that. Cells read as numbers take a number as it
// is and a text through the numeric test with the decimal separator in force; anything
// else reads as 0. Cells outside a table's bounds read as empty, never out of bounds.
//
// Every chart reads its table only as far as its bounds go and shows "No data to chart"
// inside its frame and axes when there is nothing to scale (all counts 0, a zero range,
// no range cells).
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/BigAlloc.h"
#include "model/Arrays.h"
#include "ui/Control.h"
#include "ui/Graphics.h"
#include "ui/PictureExport.h"

namespace Chart11 {

// --- Tables -------------------------------------------------------------------
// Frequency categories (code 1), most frequent first: (k, 0) the category text, (k, 1)
// its count, (k, 2) its share of the total (a fraction); (0, 3) the total (text
// values), (1, 3) the variable label or "Most Frequent Categories".
extern Stats1::Array2<Stats1::Variant> CArray4;
// Histogram (codes 2, 7, 10): rows 0..8, (k, 0) the class label ((0, 0) the minimum
// and (8, 0) the maximum as numbers, " " for a class that no value fell into), (k, 1)
// the count; (0, 3) the number of cases, (1, 3) the title.
// Scattergram (code 6): column 2: (0) Y minimum, (1) Y maximum, (2) X minimum, (3) X
// maximum, (4) Y title, (5) X title, (6) the middle of the X range. The pairs are in
// XYPoints; without them (null), (i, 0) Y and (i, 1) X of pair i, rows past the last
// pair (a table has at least rows 0..6) empty and not drawn (the built-in example).
// The diagnostic procedure also keeps its cut-point texts here (no chart reads them).
extern Stats1::Array2<Stats1::Variant> CArray1;

// The points of a scatter chart as plain numbers: each value kept as a single-precision
// offset from its variable's smallest value (8 bytes a point, exact to about 1e-7 of the
// range, finer than any chart draws), in case order: a scatter chart needs no order.
// Shared, not copied, by the result rows that keep a scatter chart.
struct ScatterPoints {
  double yMin = 0, xMin = 0;
  std::vector<std::array<float, 2>, Stats1::BigAllocator<std::array<float, 2>>> offsets;  // (y, x)
  std::size_t size() const { return offsets.size(); }
  double Y(std::size_t k) const { return yMin + static_cast<double>(offsets[k][0]); }
  double X(std::size_t k) const { return xMin + static_cast<double>(offsets[k][1]); }
};
// The points of the scatter chart shown: held, or gathered on their first use by a
// gather a result left (so a chart that is never drawn or read holds no copy of its
// points). Reads as the shared points it holds; null when there are none, or when the
// gather found nothing to gather (the data set changed before the first use).
class ShownPoints {
 public:
  using Points = std::shared_ptr<const ScatterPoints>;
  ShownPoints& operator=(Points points) {
    points_ = std::move(points);
    later_ = nullptr;
    return *this;
  }
  void reset() { *this = nullptr; }
  // No points until their first use, which gathers them once.
  void Later(std::function<Points()> gather) {
    points_.reset();
    later_ = std::move(gather);
  }
  const Points& Get() const {
    if (later_) {
      const std::function<Points()> gather = std::move(later_);
      later_ = nullptr;
      points_ = gather();
    }
    return points_;
  }
  operator const Points&() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  const ScatterPoints* operator->() const { return Get().get(); }
  const ScatterPoints& operator*() const { return *Get(); }
  friend bool operator==(const ShownPoints& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const ShownPoints& a, const Points& b) { return a.Get() == b; }

 private:
  mutable Points points_;
  mutable std::function<Points()> later_;
};
extern ShownPoints XYPoints;  // null: no scatter chart
// A result that keeps no copy of its chart gathers it again from the data set with
// this, as the run chose its cases: the points and column 2 of CArray1 (scale and
// captions); nothing when the data set has changed since.
struct GatheredScatter {
  std::shared_ptr<const ScatterPoints> points;
  std::array<Stats1::Variant, 7> scale;
};
using ScatterGather = std::function<std::optional<GatheredScatter>()>;
// ROC points (code 12): row 0 stands for (0, 0) and the last row for (1, 1), neither
// read; rows between: (k, 0) sensitivity, (k, 1) specificity. The points are joined in
// ascending 1 - specificity, then sensitivity, whatever the rows' order.
extern Stats1::Array2<Stats1::Variant> CArray3;
// Epidemic curve: (i, 0) the time label (text or number), (i, 1) the case count;
// (0, 3) the time-axis title, (1, 3) the main title.
extern Stats1::Array2<Stats1::Variant> CArray5;
extern std::string ChartAUC;  // area under the ROC curve as the results grid shows it

// --- Titles and the chart window's title field -----------------------------------
extern std::string ChartTitle, ChartTitleX, ChartTitleY;
extern double TitleType;         // title being edited: 0 none, 1 main, 2 vertical, 3 horizontal
extern bool ChartTitleEnabled;   // the title field is open over the chart: defaults stay out

// --- Settings of the chart window's toolbar --------------------------------------
extern bool ChartPercent;  // histogram and epidemic value axis in percent of all counts
extern bool DataPoints;    // label the points or bars (enlarged charts)
extern bool ChartCustomBG;
extern ui::Color ChartColorBG;  // plot background
extern bool ChartCustomText;
extern ui::Color ChartColorText;  // frequency labels, enlarged epidemic value labels
extern bool ChartCustomBar;
extern ui::Color ChartColorBar;  // frequency bars (default RGB(255, 164, 0))
extern bool ChartCustomBar3D, ChartCustomBarChisel;  // frequency bar overlays
extern bool ChartCustomHist;
extern ui::Color ChartColorHist;  // histogram and epidemic bars (default RGB(85, 105, 225))
extern bool ChartCustomXY;
extern ui::Color ChartColorXY;  // scattergram dots (default red)
extern bool ChartCustomLine;
extern ui::Color ChartColorLine;  // ROC curve (default blue; gold on a dark page)

// The Explore page's options panel is put away (a window layout flag kept here).
extern bool ExploreAll;

// Every property above back to its start value.
void ResetProperties();

// --- Label texts ----------------------------------------------------------------
// The text padded on the left with two blanks for each character it is shorter than
// `width` (unchanged when it is as long or longer), for labels set in a column of
// text whose digits are two blanks wide. Labels drawn on a chart are right-aligned by
// measuring them instead, which holds for any font.
std::string FormatRight(const std::string& text, double width);

// --- Chart routines -------------------------------------------------------------
// Page charts draw onto g (its Width and Height are the canvas size) in the page's
// appearance (ui::IsDarkMode); enlarged charts return a new picture of W x H on white.
void ChartBar1(ui::Graphics& g);
// The enlarged frequency chart is as tall as its rows need (105 + 38 x the last row
// drawn); the picture's Height says how tall. Up to 30 categories.
ui::PicturePtr ChartBar2(double W);
void ChartHist1(ui::Graphics& g);
ui::PicturePtr ChartHist2(double W, double H);
void ChartXY1(ui::Graphics& g);
ui::PicturePtr ChartXY2(double W, double H);
void ChartLine1(ui::Graphics& g);
ui::PicturePtr ChartLine2(double W, double H);
void ChartEpi1(ui::Graphics& g);
ui::PicturePtr ChartEpi2(double W, double H);

// A run of this procedure code starts: the chart tables of the code's last run are
// emptied, the histogram's and the scattergram's to a table that is no example (the
// chart shows "No data to chart" until the run writes its own), so a run that fails
// shows neither the last run's chart nor an example as if it were its result. The ROC
// curve goes back to its example, titled without an area.
void ClearRunChart(double code);

// The Explore page's chart canvas: the page chart of the current procedure code
// (1 bars; 2, 7, 10 histogram; 6 scattergram; 12 ROC curve; nothing for other codes).
void GraphCanvas_Paint(ui::Graphics& g);
// The SumStats page's chart canvas: the epidemic curve.
void GraphCanvas2_Paint(ui::Graphics& g);
// The enlarged chart for the chart window: of the current code while the Explore page
// is shown, else the epidemic curve. Null for a code without a chart.
ui::PicturePtr EnlargedChart(double W, double H, bool explorePage);
// Saves a chart picture to a file the user chooses (PNG and the other image formats,
// or PDF). A cancelled choice does nothing; a failed write names the file in a
// message. True when a file was written.
bool SaveChart(const ui::Picture& picture);

// Puts the chart routines into MainWindow::Routines (the page canvases' paints, the
// enlarged chart and the saving of its picture).
void InstallRoutines();

}  // namespace Chart11
