#pragma once
// The forecast chart's rows (chart kind 8): what a forecast run leaves for its chart,
// read the same whether the run kept its rows as texts in CMArray or, for a long run,
// as numbers in ForecastSeries.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "stats/Forecast.h"

namespace ChartsModule {

// The chart shows the actual values (series 1) with five decimals at most, the
// forecasts with two (ForecastRows::Value reads them so).
inline const char* ForecastMaskOf(int series) { return series == 1 ? "-0.#####" : "-0.##"; }

// A long run's rows as numbers, moved from its result; in force while CMArray holds
// only its heading row, the series names, and empty after a short run.
extern Forecast::Result ForecastSeries;

// The forecast chart's rows 1 to Count(): CMArray's cells, or ForecastSeries read as
// the texts CMArray would hold (a value rounded as its text reads).
class ForecastRows {
 public:
  ForecastRows();
  std::int64_t Count() const { return count_; }
  std::string Time(std::int64_t row) const;
  // The value of series k (1 to 4) at a row as a number; false where it has none. A
  // redraw reads every row of every series: the numbers are read inline.
  bool Value(std::int64_t row, int k, double& y) const {
    if (!numbers_) return CellValue(row, k, y);
    const double v = Number(row, k);
    if (v != v) return false;  // NaN: no value
    return ReadsAs(v, k == 1 ? 5 : 2, y) || TextValue(row, k, y);
  }
  // The value as the text shown ("" where there is none).
  std::string Text(std::int64_t row, int k) const;

 private:
  double Number(std::int64_t row, int k) const {
    if (row < 1 || k < 1 || k > 4) return kNone;
    const auto i = static_cast<std::size_t>(row - 1);
    return i < sizes_[k] ? columns_[k][i] : kNone;
  }
  // v as its text with `decimals` decimals reads: its shown units over 10^d read back
  // as the same double as the text. False for zero ("0" or "-0": the text keeps the
  // sign) and where only the text can tell.
  static bool ReadsAs(double v, int decimals, double& y) {
    std::int64_t k = 0;
    if (!Forecast::ShownUnits(v, decimals, k) || k == 0) return false;
    y = static_cast<double>(k) / (decimals == 5 ? 1e5 : 1e2);
    if (v < 0) y = -y;
    return true;
  }
  bool CellValue(std::int64_t row, int k, double& y) const;
  bool TextValue(std::int64_t row, int k, double& y) const;
  static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  bool numbers_;
  std::int64_t count_;
  const double* columns_[5] = {};  // series 1 to 4 of ForecastSeries
  std::size_t sizes_[5] = {};
};

}  // namespace ChartsModule
