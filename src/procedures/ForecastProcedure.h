#pragma once
// The chart builder's forecast run (chart kind 8): the variable of the first role list
// forecast over the time variable of the second, with the forecast settings of
// ChartsModule::ForecastArray. It files the report "Forecast-<name>" and leaves the
// chart data: the series names in CMArray's heading row, the rows (time labels and the
// values shown), the titles, CMMinY, CMMaxY and CMLinek.
#include <cstdint>
#include <string>
#include <vector>

#include "charts/builder/ForecastRows.h"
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

}  // namespace ChartsModule
