#pragma once
// Drawing pieces shared by the chart builder's charts (internal to the charts): the
// value scale of counts or percents, the vertical value axis, labels kept apart.
#include <functional>
#include <string>
#include <vector>

#include "charts/builder/BuilderCharts.h"
#include "charts/kit/ChartKit.h"
#include "ui/Graphics.h"

namespace ChartsModule::Draw {

inline const ui::Color kBlack{0, 0, 0, 255};
inline const ui::Color kWhite{255, 255, 255, 255};
inline const ui::Color kGridGrey{180, 180, 180, 255};

// The value scale of a bar chart: equal divisions from 0 up to the largest count
// (labels under `mask`), or from 0% up to the user's top (CMScale while CMScaleY is on
// and above 0) or 100%. top is the value (count, or fraction) at the last division.
struct ValueScale {
  ChartKit::AxisScale s;
  bool percent = false;
  double top = 1;
  std::vector<std::string> labels;  // of the levels 0..divisions
  const std::string& Label(int k) const { return labels[static_cast<std::size_t>(k)]; }
};
ValueScale CountScale(double largest, int divisions, const std::string& mask = "###,###");
ValueScale PercentScale(int divisions);

// A vertical value axis: the zero label at `base`, then for divisions 1.. a grid line
// from gridLeft to gridRight at base - span * k / divisions with its label right-aligned
// at labelRight; the top division of a percent axis has a tick (tickLeft to gridLeft + 5)
// instead of a grid line.
void VerticalAxis(ui::Graphics& g, const ValueScale& v, double base, double span, double gridLeft, double gridRight,
                  double labelRight);

// A legend in lines from x0 to xMax: swatch and text per entry; entries that do not
// fit start a new line `lineStep` lower. Returns the number of lines.
struct LegendEntry {
  std::string text;
  ui::Color color;
};
int LegendLines(ui::Graphics& g, const std::vector<LegendEntry>& entries, double x0, double xMax);
void DrawLegend(ui::Graphics& g, const std::vector<LegendEntry>& entries, double x0, double xMax, double baseline,
                double lineStep);

// The label of the data set's variable in a column (its name when it has none).
std::string VariableCaption(double column);

// Draws a chart of form f into a new picture of its canvas and keeps it as that
// canvas's picture.
template <class F>
void ToPicture(Form f, F draw) {
  auto p = f == Form::Preview ? NewPreviewPicture() : NewWindowPicture();
  draw(*p, f);
  (f == Form::Preview ? PreviewPicture : WindowPicture) = p;
}

// Loads an example chart (its data and titles) unless the chart still holds that example
// as it was loaded: the preview is drawn again on every settled resize of the main window,
// and titles the user typed over the example in the chart window must stay. A run of the
// chart builder forgets the example.
void ShowExample(const std::string& name, const std::function<void()>& load);
void ForgetExample();

// The 3D look of a column: 25 white layers of falling transparency from its left edge.
void Column3D(ui::Graphics& g, double x, double top, double w, double h);

}  // namespace ChartsModule::Draw
