// The chart builder's runs on 500,000 cases: counts of 10 categories and of 500,000
// distinct values, the histogram classes, the scatter pairs, a line over a time
// variable in order, and a redraw of the preview (which reads no case).
#include <benchmark/benchmark.h>

#include "ProcBenchSupport.h"
#include "charts/builder/BuilderCharts.h"
#include "charts/builder/ChartsModule.h"
#include "charts/builder/ChartsRun.h"
#include "pages/ExploreControls.h"
#include "procedures/DescriptiveProcedures.h"

namespace {

namespace CM = ChartsModule;

// The score (1), the ten groups (2) and the retest (3); the case number as the time (4).
void InstallWithTime() {
  static bool done = false;
  if (done) return;
  done = true;
  bench::InstallCases();
  Stats1::DataTable& t = Stats1::Array1;
  t.Redim(t.RowBound(), 4);
  t.Set(Stats1::kNameRow, 4, "day");
  for (std::int64_t i = 0; i < bench::kCases; ++i) t.Set(16 + i, 4, std::to_string(i + 1));
  Stats1::Vars = 4;
  CM::InstallRoutines();
  MainWindow::GraphCanvas3.SetBounds({0, 0, 509, 300});
}

void Roles(int y, int x) {
  MainWindow::DVList.DeleteAllRows();
  MainWindow::IVList.DeleteAllRows();
  MainWindow::DVList.AddRow({"y", std::to_string(y), ""});
  if (x > 0) MainWindow::IVList.AddRow({"x", std::to_string(x), ""});
  CM::DCY1 = y;
  CM::DCX1 = x;
  CM::CreateChart = true;
}

void Run(benchmark::State& state, double kind, int y, int x, void (*build)()) {
  InstallWithTime();
  Roles(y, x);
  CM::ChartProc = kind;
  for (auto _ : state) {
    build();
    benchmark::DoNotOptimize(CM::CMArray.Bound1());
  }
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
}

void BM_TenCategories(benchmark::State& s) { Run(s, 1, 2, 0, CM::ArrayUnivariate); }
BENCHMARK(BM_TenCategories)->Unit(benchmark::kMillisecond);

void BM_DistinctValues(benchmark::State& s) { Run(s, 1, 1, 0, CM::ArrayUnivariate); }
BENCHMARK(BM_DistinctValues)->Unit(benchmark::kMillisecond);

void BM_HistogramClasses(benchmark::State& s) { Run(s, 6, 1, 0, Stats1::ProcDescriptive); }
BENCHMARK(BM_HistogramClasses)->Unit(benchmark::kMillisecond);

void BM_ScatterPairs(benchmark::State& s) { Run(s, 9, 1, 3, CM::ArrayXY); }
BENCHMARK(BM_ScatterPairs)->Unit(benchmark::kMillisecond);

void BM_LineInTimeOrder(benchmark::State& s) { Run(s, 7, 1, 4, CM::ArrayBivariate); }
BENCHMARK(BM_LineInTimeOrder)->Unit(benchmark::kMillisecond);

// A redraw of the column preview from the kept counts.
void BM_RedrawPreview(benchmark::State& s) {
  InstallWithTime();
  Roles(2, 0);
  CM::ChartProc = 1;
  CM::ArrayUnivariate();
  for (auto _ : s) {
    CM::RunChart3();
    benchmark::DoNotOptimize(CM::PreviewPicture.get());
  }
}
BENCHMARK(BM_RedrawPreview)->Unit(benchmark::kMillisecond);

}  // namespace
