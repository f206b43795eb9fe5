// The SumStats page: laying out a 201-row list calculator and showing it in the grid
// widget, and one history save plus restore of that page.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "calculators/CalcLayouts.h"
#include "calculators/StatCalc1.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "model/Tools1.h"
#include "ui/ListBoxWidget.h"

namespace {

void Prepare() {
  ResetAllModules();
  Tools1::ResetProperties();
  MainWindow::ResetProperties();
  for (int i = 0; i < 22; ++i) MainWindow::SumStatList.AddRow("calculator " + std::to_string(i));
  StatCalc1::GridMax = 202;
}

}  // namespace

// The weighted mean and goodness-of-fit pages (201 rows with check boxes) in turn, laid
// out and applied to a shown grid widget.
static void BM_ListLayoutShown(benchmark::State& state) {
  Prepare();
  ui::ListBoxWidget grid(MainWindow::SumGrid);
  grid.resize(756, 477);
  grid.show();
  int k = 0;
  for (auto _ : state) {
    StatCalc1::SumIndex = (k++ % 2) ? 4 : 0;
    MainWindow::StatSelect2();
    grid.Flush();
    grid.repaint();
  }
}
BENCHMARK(BM_ListLayoutShown)->Unit(benchmark::kMillisecond);

// A run stored in the history and the record put back, on the 201-row standardisation page.
static void BM_HistorySaveRestore(benchmark::State& state) {
  Prepare();
  StatCalc1::SumIndex = 18;
  MainWindow::StatSelect2();
  for (int r = 1; r <= 200; ++r)
    for (int c = 1; c <= 4; ++c) MainWindow::SumGrid.SetCell(r, c, std::to_string(r * 10 + c));
  for (auto _ : state) {
    StatCalc1::SumStatArray[18][3][0] = "1";
    StatCalc1::SumStatSave();
    StatCalc1::SumStatRecover();
  }
}
BENCHMARK(BM_HistorySaveRestore)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
