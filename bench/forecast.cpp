// The forecasts of 500,000 time points: the engine alone, one smoothing, the run from a
// data set (also of 5,000,000 points), the report, and a redraw of the preview; then the
// first run of the chart builder's forecast command, cold, each step and the whole
// command in a fresh process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ProcBenchSupport.h"
#include "base/MemoryReuse.h"
#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartsModule.h"
#include "charts/builder/ChartsRun.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "procedures/ForecastProcedure.h"
#include "stats/Forecast.h"

// The forecasts, their bias and the series statistics of 500,000 time points.
static void BM_ForecastEngine(benchmark::State& state) {
  const std::size_t n = 500000;
  std::vector<double> values(n);
  for (std::size_t i = 0; i < n; ++i) values[i] = 1000 + 100 * std::sin(static_cast<double>(i) / 50) + (i % 17);
  Forecast::TimeLabels times;
  for (std::size_t i = 0; i < n; ++i) times.push_back(std::to_string(i + 1));
  for (auto _ : state) {
    state.PauseTiming();  // the labels come from the data set's cells; only the run is timed
    Forecast::TimeLabels labels = times;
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

// n cases (500,000 unless told): the month number in time order (1) and the value to
// forecast (2).
void InstallSeries(std::int64_t n = bench::kCases) {
  static std::int64_t installed = 0;
  if (installed == n) return;
  installed = n;
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  MainWindow::ResetProperties();
  MainWindow::InstallWindowLinks();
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

// The whole run of 5,000,000 time points from the data set; "report_kB" is the size of the
// report it files in the output log (its data table lists the last Forecast::kTableRows
// periods).
static void BM_ForecastRunFiveMillion(benchmark::State& state) {
  InstallSeries(5000000);
  TimeForecastRuns(state);
  CM::ArrayForecast();
  const std::size_t entries = static_cast<std::size_t>(Stats1::LogListCount);
  state.counters["report_kB"] = entries ? static_cast<double>(Stats1::LogArray[entries - 1].size()) / 1e3 : 0;
  Stats1::ResetOutputProperties();
}
BENCHMARK(BM_ForecastRunFiveMillion)->Unit(benchmark::kMillisecond);

// The report of 500,000 time points alone.
static void BM_ForecastReport(benchmark::State& state) {
  const std::size_t n = 500000;
  std::vector<double> values(n);
  Forecast::TimeLabels times;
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

// ---- The first run, cold ------------------------------------------------------------------
//
// "bench_forecast --first-run steps" installs the data set, then runs the command once
// step by step: the cases read from the data set in time order with the forecasts; the
// report and its log entry; the chart table and the preview drawn from it.
// "--first-run command" runs the whole command (the chart builder's Run) instead. Each
// step prints "<step> <wall ms> <cpu ms> <minor faults>". The process starts as the
// program does (huge pages, freed memory kept; QUILMET_NO_MEMORY_REUSE=1 measures
// without), so its fresh memory costs as a user's first run does.

namespace {

struct Usage {
  double wallMs = 0, cpuMs = 0;
  long faults = 0;
};

Usage Now() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto t = std::chrono::steady_clock::now().time_since_epoch();
  return {std::chrono::duration<double, std::milli>(t).count(),
          (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3,
          u.ru_minflt};
}

void Step(const char* name, const std::function<void()>& f) {
  const Usage a = Now();
  f();
  const Usage b = Now();
  std::printf("%s %.2f %.2f %ld\n", name, b.wallMs - a.wallMs, b.cpuMs - a.cpuMs, b.faults - a.faults);
}

int FirstRun(const std::string& what) {
  InstallSeries();
  CM::InstallRoutines();
  if (what == "command") {
    Step("command", [] { CM::RunChart(); });
  } else {
    CM::ForecastInput in;
    Forecast::Result r;
    Step("cases", [&] {
      if (!CM::ReadForecastInput(in)) std::exit(1);
      r = CM::RunForecast(in);
    });
    Step("report", [&] { CM::FileForecastReport(in, r); });
    Step("chart", [&] {
      CM::InstallForecastTable(in, std::move(r));
      CM::DrawPreview();
    });
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

// Runs "--first-run <what>" in a new process and reads the figures of its step `step`.
bool RunApart(const std::string& what, const std::string& step, Usage& out) {
  int fd[2];
  if (pipe(fd) != 0) return false;
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    dup2(fd[1], STDOUT_FILENO);
    close(fd[0]);
    close(fd[1]);
    const char* args[] = {"bench_forecast", "--first-run", what.c_str(), nullptr};
    execv("/proc/self/exe", const_cast<char**>(args));
    _exit(127);
  }
  close(fd[1]);
  std::string text;
  char buf[512];
  for (ssize_t k; (k = read(fd[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(k));
  close(fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  char name[32];
  for (const char* line = text.c_str(); *line;) {
    if (std::sscanf(line, "%31s %lf %lf %ld", name, &out.wallMs, &out.cpuMs, &out.faults) == 4 && step == name)
      return true;
    const char* next = std::strchr(line, '\n');
    if (!next) break;
    line = next + 1;
  }
  return false;
}

// Each iteration a fresh process; the time is its step's wall time, the counters the
// best of the iterations (wall, CPU = user + system, minor page faults).
void TimeFirstRun(benchmark::State& state, const std::string& what, const std::string& step) {
  Usage best{1e300, 1e300, 0};
  bool first = true;
  for (auto _ : state) {
    Usage u;
    if (!RunApart(what, step, u)) {
      state.SkipWithError("the first run failed");
      return;
    }
    state.SetIterationTime(u.wallMs / 1e3);
    best.wallMs = std::min(best.wallMs, u.wallMs);
    best.cpuMs = std::min(best.cpuMs, u.cpuMs);
    best.faults = first ? u.faults : std::min(best.faults, u.faults);
    first = false;
  }
  state.counters["best_ms"] = best.wallMs;
  state.counters["best_cpu_ms"] = best.cpuMs;
  state.counters["faults"] = static_cast<double>(best.faults);
}

}  // namespace

// The cases read from the data set, put in time order, and the forecasts.
static void BM_FirstRunCases(benchmark::State& state) { TimeFirstRun(state, "steps", "cases"); }
// The report text and its entry in the output log.
static void BM_FirstRunReport(benchmark::State& state) { TimeFirstRun(state, "steps", "report"); }
// The chart table and the preview drawn from it.
static void BM_FirstRunChart(benchmark::State& state) { TimeFirstRun(state, "steps", "chart"); }
// The whole command.
static void BM_FirstRunCommand(benchmark::State& state) { TimeFirstRun(state, "command", "command"); }
BENCHMARK(BM_FirstRunCases)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_FirstRunReport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_FirstRunChart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_FirstRunCommand)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv) {
  // As the program starts (QUILMET_NO_MEMORY_REUSE=1 measures without it): a first run
  // with huge pages; every benchmark with the heap keeping its freed memory.
  const bool reuse = !std::getenv("QUILMET_NO_MEMORY_REUSE");
  if (argc == 3 && std::string(argv[1]) == "--first-run") {
    if (reuse) MemoryReuse::StartWithHugePages(argv);
    if (reuse) MemoryReuse::KeepFreedMemory();
    return FirstRun(argv[2]);
  }
  if (reuse) MemoryReuse::KeepFreedMemory();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
