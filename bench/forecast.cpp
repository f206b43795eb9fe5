// The forecasts of 500,000 time points: the engine alone, one smoothing, the run from a
// data set, the report, and a redraw of the preview.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProcBenchSupport.h"
#include "charts/BuilderCharts.h"
#include "charts/ChartsModule.h"
#include "charts/Forecast.h"
#include "charts/ForecastProcedure.h"
#include "model/MemoryReuse.h"

// The forecasts, their bias and the series statistics of 500,000 time points.
static void BM_ForecastEngine(benchmark::State& state) {
  const std::size_t n = 500000;
  std::vector<double> values(n);
  for (std::size_t i = 0; i < n; ++i) values[i] = 1000 + 100 * std::sin(static_cast<double>(i) / 50) + (i % 17);
  std::vector<std::string> times;
  times.reserve(n);
  for (std::size_t i = 0; i < n; ++i) times.push_back(std::to_string(i + 1));
  for (auto _ : state) {
    state.PauseTiming();  // the labels come from the data set's cells; only the run is timed
    std::vector<std::string> labels = times;
    state.ResumeTiming();
    Forecast::Result r = Forecast::Run(values, std::move(labels), Forecast::Parameters{}, "y", '.');
    benchmark::DoNotOptimize(r.bias[2].mad);
  }
}
BENCHMARK(BM_ForecastEngine)->Unit(benchmark::kMillisecond);

// One exponential smoothing of 500,000 points.
static void BM_Smoothing(benchmark::State& state) {
  std::vector<double> values(500000);
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<double>(i % 101);
  for (auto _ : state) benchmark::DoNotOptimize(Forecast::Smoothing(values, .3).back());
}
BENCHMARK(BM_Smoothing)->Unit(benchmark::kMillisecond);

// ---- From the data set --------------------------------------------------------------------

namespace {

namespace CM = ChartsModule;

// 500,000 cases: the month number in time order (1) and the value to forecast (2).
void InstallSeries() {
  static bool done = false;
  if (done) return;
  done = true;
  // As the program does at start (QUILMET_NO_MEMORY_REUSE=1 measures without it).
  if (!std::getenv("QUILMET_NO_MEMORY_REUSE")) MemoryReuse::KeepFreedMemory();
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  MainWindow::ResetProperties();
  MainWindow::InstallWindowLinks();
  const std::int64_t n = bench::kCases;
  Stats1::DataTable t(15 + n, 2);
  t.Set(Stats1::kNameRow, 1, "month");
  t.Set(Stats1::kNameRow, 2, "patients");
  for (std::int64_t i = 0; i < n; ++i) {
    t.Set(16 + i, 1, std::to_string(i + 1));
    t.Set(16 + i, 2, Text::NumStr(std::round((1000 + 100 * std::sin(static_cast<double>(i) / 50) + i % 17) * 10) / 10));
  }
  Stats1::InstallDataSet(std::move(t), n, 2);
  CM::ResetProperties();
  CM::MainWindowOpened();
  CM::ChartProc = 8;
  MainWindow::DVList.DeleteAllRows();
  MainWindow::IVList.DeleteAllRows();
  MainWindow::DVList.AddRow({"patients", "2", ""});
  MainWindow::IVList.AddRow({"month", "1", ""});
  MainWindow::GraphCanvas3.SetBounds({0, 0, 509, 300});
}

// Minor page faults of the process so far: fresh memory is costly on some machines, so the
// run reports how many pages it first touches.
long MinorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

}  // namespace

// Runs the forecast from the data set once per iteration; "faults" counts the page faults
// of a run. The output properties are reset between runs, outside the timing.
static void TimeForecastRuns(benchmark::State& state) {
  long faults = 0;
  for (auto _ : state) {
    const long before = MinorFaults();
    CM::ArrayForecast();
    benchmark::DoNotOptimize(CM::CMArray.Bound1());
    faults += MinorFaults() - before;
    state.PauseTiming();
    Stats1::ResetOutputProperties();
    state.ResumeTiming();
  }
  state.counters["faults"] = benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}

// The whole run from the data set: cases, time order, forecasts, report, output log entry
// and chart table.
static void BM_ForecastRunFromDataSet(benchmark::State& state) {
  InstallSeries();
  TimeForecastRuns(state);
}
BENCHMARK(BM_ForecastRunFromDataSet)->Unit(benchmark::kMillisecond);

// A rerun, as after a change of the forecast options: the chart table and the report
// text are written into the memory of the run before.
static void BM_ForecastRerun(benchmark::State& state) {
  InstallSeries();
  CM::ArrayForecast();
  Stats1::ResetOutputProperties();
  TimeForecastRuns(state);
}
BENCHMARK(BM_ForecastRerun)->Unit(benchmark::kMillisecond);

// The report of 500,000 time points alone.
static void BM_ForecastReport(benchmark::State& state) {
  const std::size_t n = 500000;
  std::vector<double> values(n);
  std::vector<std::string> times;
  times.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    values[i] = 1000 + 100 * std::sin(static_cast<double>(i) / 50) + static_cast<double>(i % 17);
    times.push_back(std::to_string(i + 1));
  }
  const Forecast::Result r = Forecast::Run(values, std::move(times), Forecast::Parameters{}, "y", '.');
  for (auto _ : state) benchmark::DoNotOptimize(Forecast::Report({"y", "t", "t", ""}, Forecast::Parameters{}, r).size());
}
BENCHMARK(BM_ForecastReport)->Unit(benchmark::kMillisecond);

// A redraw of the preview from the kept table of 500,001 rows.
static void BM_ForecastPreviewRedraw(benchmark::State& state) {
  InstallSeries();
  CM::ArrayForecast();
  for (auto _ : state) {
    CM::Line3();
    benchmark::DoNotOptimize(CM::PreviewPicture.get());
  }
}
BENCHMARK(BM_ForecastPreviewRedraw)->Unit(benchmark::kMillisecond);
