#pragma once
// The chart builder's forecast run (chart kind 8): the variable of the first role list
// forecast over the time variable of the second, with the forecast settings of
// ChartsModule::ForecastArray. It files the report "Forecast-<name>" and leaves the
// chart data: CMArray (time labels and the texts shown, an empty cell where a series has
// no value), the titles, CMMinY, CMMaxY and CMLinek.
namespace ChartsModule {

void ArrayForecast();

}  // namespace ChartsModule
