/*
 * Turns two columns of the data into a time-ordered series, forecasts it, files the report and
 * leaves the chart its data. ArrayForecast drives the four steps, and a ForecastInput and then a
 * Forecast::Result carry the work between them. The chart side is shared state: reading the input
 * sets the titles, and installing the table extends them and fills the scale and the rows. The
 * order matters, because the later steps move the data out of what the earlier ones made.
 */
#include "procedures/ForecastProcedure.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "charts/builder/ChartBuilderData.h"
#include "charts/builder/ChartsModule.h"
#include "charts/kit/ChartKit.h"
#include "model/CaseTests.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "model/ValueLabels.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/WindowFrame.h"
#include "procedures/CasePasses.h"
#include "stats/Forecast.h"
#include "ui/Services.h"

namespace ChartsModule {

namespace {

void Message(const std::string& text) { ui::TheNotices().Message("", text); }

}  // namespace

bool ReadForecastInput(ForecastInput& in) {
  CMLinek = 4;
  ColorPallet(225, 0, 125, 4);
  if (MainWindow::DVList.ListCount() == 0 || MainWindow::IVList.ListCount() == 0) return false;
  const char sep = Stats1::DecimalChar();
  Stats1::DCY = Text::Val(MainWindow::DVList.Cell(0, 1), sep);
  Stats1::DCX = Text::Val(MainWindow::IVList.Cell(0, 1), sep);
  const auto y = Text::TruncIndex(Stats1::DCY), x = Text::TruncIndex(Stats1::DCX);
  // Column numbers run from 1 to Vars; anything else ends the run without a message.
  if (y < 1 || x < 1 || y > Text::TruncIndex(Stats1::Vars) || x > Text::TruncIndex(Stats1::Vars)) return false;
  if (x == y) {
    Message("The column variable must be different than the row variable.");
    Stats1::Error1 = true;
    return false;
  }
  const bool control = Stats1::DCZ >= 1;
  if (control && Stats1::DCZOp == Cases::ControlOp::All) {
    // One forecast runs over one series of time points; "All" would mix the groups.
    Message("The forecast runs on one group of cases at a time: choose a control operator other than All.");
    return false;
  }
  Stats1::Error1 = false;

  in.variableName = Text::Trim(Stats1::NameOf(y));
  const std::string yLabel = Stats1::LabelOf(y);
  const std::string timeName = Text::Trim(Stats1::NameOf(x)), timeLabel = Stats1::LabelOf(x);
  CMTitleY = Stats1::NameOf(y);
  // The control clause is not in the title yet: InstallForecastTable appends in.caption once there
  // is a forecast to show.
  CMTitle = "Forecast Model for " + yLabel;

  // Cases whose value is a number and whose time is not missing, in row order; a time
  // shows its value label, or its text as typed.
  const Stats1::TwoColumnPass pass(static_cast<double>(y), static_cast<double>(x));
  const Labels::ValueLabels timeLabels = Labels::ReadLabels(Stats1::Array1, x);
  bool labelled = false;  // without labels a time is its text, with no lookup per case
  for (const auto& e : timeLabels.entries) labelled = labelled || e.present;
  std::vector<double>& actual = in.values;
  Forecast::TimeLabels& when = in.times;
  actual.clear();
  when = {};
  const std::size_t rows = pass.Rows();
  actual.reserve(rows);
  // The next interval's label joins them; room for dates ("2020-01-15") is only reserved,
  // never touched unless used.
  when.reserve(rows + 1, rows * 12);
  // Each kept case adds one value and one time, so the two lists stay matched by index. The time's
  // numeric value goes unused because the time is kept as text.
  pass.ForEachKept(true, [&](std::size_t i, double value, double) {
    actual.push_back(value);
    const std::string_view t = Text::TrimView(pass.xv.Cell(i));
    if (labelled) when.push_back(Labels::LabelFor(timeLabels, t, sep));
    else when.push_back(t);
  });
  if (actual.size() < 2) {
    Message(TwoObservationsMessage());
    return false;
  }
  // Values and times are reordered together, and before the forecast runs, since a smoothing
  // depends on the order of its values.
  Forecast::OrderByTime(actual, when, sep);
  in.parameters = Forecast::FromArray(ForecastArray);

  std::string clause;
  in.caption.clear();
  if (control) {
    const auto z = Text::TruncIndex(Stats1::DCZ);
    const Labels::ValueLabels zl = Labels::ReadLabels(Stats1::Array1, z);
    const std::string value = Labels::LabelFor(zl, MainWindow::CtlVal.Text(), sep);
    clause = "  Controlling for " + Stats1::NameOf(z) + " " + Cases::ControlOpText(Stats1::DCZOp) + " " + value;
    in.caption = " by " + Stats1::NameOf(z) + " " + MainWindow::CtlOp1.Text() + " " + value;
  }
  in.heading = {yLabel, timeLabel, timeName, clause};
  return true;
}

Forecast::Result RunForecast(ForecastInput& in) {
  // The values and times are moved out, so in no longer holds the series afterwards; later steps
  // take it from r.actual and r.times. The parameters, name, heading and caption stay usable for
  // the report and the chart.
  return Forecast::Run(std::move(in.values), std::move(in.times), in.parameters, in.variableName,
                       Stats1::DecimalChar());
}

void FileForecastReport(const ForecastInput& in, const Forecast::Result& r) {
  std::string report;
  Forecast::AppendReport(report, in.heading, in.parameters, r);
  Stats1::Out1 = std::move(report);
  Tools1::LogOutput1(in.variableName, "NA");
}

void InstallForecastTable(const ForecastInput& in, Forecast::Result r, std::int64_t textRows) {
  CMTitle += in.caption;
  CMTitleX = in.heading.timeName;
  // The chart's scale spans every series, so a forecast beyond the actual values stays
  // in the plot.
  CMMinY = r.minY;
  CMMaxY = r.maxY;
  for (const std::vector<double>& f : r.forecasts)
    for (double v : f)
      if (std::isfinite(v)) {
        CMMinY = std::min(CMMinY, v);
        CMMaxY = std::max(CMMaxY, v);
      }
  CMLinek = 4;

  const std::int64_t n = static_cast<std::int64_t>(r.actual.size());
  // Emptied first, so that the rows of an earlier long run do not remain beside a table of texts.
  ForecastSeries = {};
  // The count includes the row of the next interval: with textRows at 10, nine actual values still
  // become texts and ten stay numbers.
  if (n + 1 > textRows) {
    CMArray.Redim(0, 4);
    for (int c = 1; c <= 4; ++c) CMArray(0, c) = r.names[static_cast<std::size_t>(c - 1)];
    // The move comes last, after the scale and the heading names have been read from r.
    ForecastSeries = std::move(r);
    return;
  }
  // A value is written once, straight into its cell.
  CMArray.Redim(n + 1, 4);
  for (int c = 1; c <= 4; ++c) CMArray(0, c) = r.names[static_cast<std::size_t>(c - 1)];
  std::string text;
  auto chartCell = [&text](Stats1::Variant& cell, double v, int series) {
    text.clear();
    // NaN gives an empty cell. The text buffer is shared by all the calls, hence the clear before
    // each value.
    if (!std::isnan(v)) Tools1::AppendMasked(text, v, ForecastMaskOf(series));
    cell.emplace<std::string>(text);
  };
  // Runs one step past the actual values: with n = 3, row 4 holds the next interval's time and
  // forecasts and no actual value. So r.times and each forecast need n + 1 entries.
  for (std::int64_t i = 0; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    CMArray(i + 1, 0) = std::string(r.times[k]);
    if (i < n) chartCell(CMArray(i + 1, 1), r.actual[k], 1);
    // The smoothings start from the first actual value; the average has no value there.
    for (int c = 0; c < 3; ++c) chartCell(CMArray(i + 1, c + 2), r.forecasts[static_cast<std::size_t>(c)][k], c + 2);
  }
}

void ArrayForecast() {
  ForecastInput in;
  if (!ReadForecastInput(in)) return;
  Forecast::Result r = RunForecast(in);
  // The report reads r, so it has to be filed before the next line moves r away.
  FileForecastReport(in, r);
  InstallForecastTable(in, std::move(r));
}

void ForecastSettingsChanged() {
  // New settings cause a run only when a forecast with rows is on display; otherwise they wait in
  // ForecastArray, which the next run reads.
  const bool shown = Tools1::ChartOn && ChartProc == 8 && MainWindow::DVList.ListCount() > 0 &&
                     MainWindow::IVList.ListCount() > 0 && ForecastRows().Count() > 0;
  if (shown && MainWindow::Routines.RunChart) MainWindow::RunGuarded(MainWindow::Routines.RunChart);
}

// ---- The chart's rows ---------------------------------------------------------------------

}  // namespace ChartsModule
