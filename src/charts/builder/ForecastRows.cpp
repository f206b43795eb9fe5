/*
 * Reads the forecast table from one of two sources, chosen once when a ForecastRows is built: the
 * number vectors of ForecastSeries or the cells of CMArray. On the number path the inline Value
 * works from the vectors and falls back to TextValue; on the cell path it goes straight to
 * CellValue. The column pointers are borrowed, so ForecastSeries must stay unchanged while a
 * reader is in use.
 */
#include "charts/builder/ForecastRows.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "charts/builder/ChartsModule.h"
#include "charts/kit/ChartKit.h"
#include "model/Stats1.h"
#include "model/Tools1Format.h"

namespace ChartsModule {

Forecast::Result ForecastSeries;

namespace {
// Whether CMArray is still the heading row a long run left with ForecastSeries: another
// chart's table, even an empty one, is drawn from CMArray.
bool HeadsTheSeries() {
  if (ForecastSeries.times.empty() || CMArray.Bound1() != 0 || CMArray.Bound2() != 4) return false;
  for (int c = 1; c <= 4; ++c)
    if (ChartKit::CellText(CMArray(0, c)) != ForecastSeries.names[static_cast<std::size_t>(c - 1)]) return false;
  return true;
}
}  // namespace

ForecastRows::ForecastRows()
    : numbers_(HeadsTheSeries()),
      count_(numbers_ ? static_cast<std::int64_t>(ForecastSeries.times.size())
                      : std::max<std::int64_t>(0, CMArray.Bound1())) {
  if (!numbers_) return;
  for (int k = 1; k <= 4; ++k) {
    // Series 1 is the actual values and series 2 to 4 are forecasts[0] to forecasts[2]; slot 0
    // stays null with size 0.
    const std::vector<double>& v =
        k == 1 ? ForecastSeries.actual : ForecastSeries.forecasts[static_cast<std::size_t>(k - 2)];
    columns_[k] = v.data();
    sizes_[k] = v.size();
  }
}

std::string ForecastRows::Time(std::int64_t row) const {
  if (!numbers_) return ChartKit::CellText(ChartKit::Cell(CMArray, row, 0));
  return row >= 1 && row <= count_ ? std::string(ForecastSeries.times[static_cast<std::size_t>(row - 1)])
                                   : std::string();
}

std::string ForecastRows::Text(std::int64_t row, int k) const {
  if (!numbers_) return ChartKit::CellText(ChartKit::Cell(CMArray, row, k));
  const double v = Number(row, k);
  return std::isnan(v) ? std::string() : Tools1::FormatMasked(v, ForecastMaskOf(k));
}

bool ForecastRows::CellValue(std::int64_t row, int k, double& y) const {
  const Stats1::Variant& cell = ChartKit::Cell(CMArray, row, k);
  if (ChartKit::CellEmpty(cell)) return false;
  y = ChartKit::CellNumber(cell);
  return true;
}

bool ForecastRows::TextValue(std::int64_t row, int k, double& y) const {
  // Formats the number and parses that text back, so the plotted value agrees with the label.
  const Stats1::Variant cell = Text(row, k);
  if (ChartKit::CellEmpty(cell)) return false;
  y = ChartKit::CellNumber(cell);
  return true;
}

}  // namespace ChartsModule
