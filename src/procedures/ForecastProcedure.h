#pragma once
// The chart builder's forecast run (chart kind 8): the variable of the first role list
// forecast over the time variable of the second, with the forecast settings of
// ChartsModule::ForecastArray. It files the report "Forecast-<name>" and leaves the
// chart data: the series names in CMArray's heading row, the rows (time labels and the
// values shown), the titles, CMMinY, CMMaxY and CMLinek.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "stats/Forecast.h"

namespace ChartsModule {

void ArrayForecast();

// New forecast settings were stored: a forecast the chart builder shows is run again
// with them at once (its chart, report and log entry), so the chart never shows a
// forecast of settings other than those in force.
void ForecastSettingsChanged();

// ---- The steps of a run, in order (ArrayForecast is the four of them) ----

// The cases of a run in time order, with its settings and headings.
struct ForecastInput {
  std::vector<double> values;
  Forecast::TimeLabels times;
  Forecast::Parameters parameters;
  std::string variableName;        // the forecast variable's name, trimmed
  Forecast::ReportHeading heading;
  std::string caption;             // the chart title's control clause
};
// Reads the roles and the usable cases and puts them in time order; a refusal gives the
// user its message and returns false (the chart data and the log stay as they were).
bool ReadForecastInput(ForecastInput& in);
// The forecasts, bias measures and series statistics.
Forecast::Result RunForecast(ForecastInput& in);
// The report into Stats1::Out1, filed in the output log as "Forecast-<name>".
void FileForecastReport(const ForecastInput& in, const Forecast::Result& r);
// The chart data of the run. Up to textRows rows, CMArray holds every row as the texts
// shown; a longer run keeps its rows as numbers in ForecastSeries (8 bytes a value, not
// a 40-byte cell) and CMArray only its heading row.
constexpr auto kForecastTextRows = static_cast<std::int64_t>(Forecast::kTableRows);
void InstallForecastTable(const ForecastInput& in, Forecast::Result r, std::int64_t textRows = kForecastTextRows);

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
