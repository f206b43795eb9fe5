// The row maximum lowered from 153 cases to 50 and raised again in the main window, after a
// screen reader has read a row label (the label of a row that stays and of one that goes,
// through Qt's accessibility interfaces), and after it read every cell of the sheet too
// (sheet:1), each timed until the window has handled its events:
// one hold of the event loop, the longest gap the user meets there. Offscreen unless a
// platform is named; for the accessibility bridge on, run it on a display inside a D-Bus
// session with the accessibility bus, as the test RowLabelsOnTheBus does:
//
//   DISPLAY=:N QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 dbus-run-session -- sh -c
//     '/usr/libexec/at-spi-bus-launcher --launch-immediately & sleep 1; build/bench/bench_row_maximum_qt'
//
// The label of each benchmark says whether the bridge was on.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>

#include <string>

#include "base/MemoryReuse.h"
#include "dialogs/OptionDialogs.h"
#include "mainwindow/views/DataGridWidget.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "pages/WindowFrame.h"
#include "ui/ServicesQt.h"

namespace {

DataGridWidget* Page() {
  static MainWindowView* window = nullptr;
  if (!window) {
    ui::InstallQtServices();
    window = new MainWindowView;
    window->show();
    MainWindow::TabPanel1.SetValue(MainWindow::Data);
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    Stats1::DataTable t(15 + 153, 2);
    t.Set(15, 1, "a");
    t.Set(15, 2, "b");
    for (int r = 1; r <= 153; ++r) {
      t.Set(15 + r, 1, std::to_string(r));
      t.Set(15 + r, 2, std::to_string(r * 2));
    }
    Stats1::InstallDataSet(std::move(t), 153, 2);
    DataPage::DataSetReplaced();
    QApplication::processEvents();
  }
  return window->findChild<DataGridWidget*>(QStringLiteral("DataGridPage"));
}

void Settle() {
  QApplication::processEvents();
  QApplication::sendPostedEvents();
  QApplication::processEvents();
}

// Two row labels read, and with `sheet` every cell of the sheet, as a screen reader that
// takes in the sheet reads them (9,500 cells).
void ReadLabels(DataGridWidget* page, bool sheet) {
  QAccessibleInterface* labels = QAccessible::queryAccessibleInterface(page->RowLabels());
  if (!labels || !labels->tableInterface()) return;
  for (int row : {3, 120})
    if (QAccessibleInterface* cell = labels->tableInterface()->cellAt(row, 0))
      benchmark::DoNotOptimize(cell->text(QAccessible::Name));
  if (!sheet) return;
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(page->Grid());
  for (int i = 0, n = grid ? grid->childCount() : 0; i < n; ++i)
    if (QAccessibleInterface* cell = grid->child(i)) benchmark::DoNotOptimize(cell->text(QAccessible::Name));
}

void Limit(int slider) {
  Options3::Open();
  Options3::SliderMoved(slider);
  Options3::SetLimit();
}

void BM_RowMaximumLoweredAfterALabelRead(benchmark::State& state) {
  DataGridWidget* page = Page();
  for (auto _ : state) {
    state.PauseTiming();
    Options3::Reset();
    Settle();
    ReadLabels(page, state.range(0) != 0);
    state.ResumeTiming();
    Limit(50);
    Settle();
  }
  state.counters["rows"] = page->RowLabels()->model()->rowCount();
  state.SetLabel(QAccessible::isActive() ? "bridge on" : "bridge off");
}
BENCHMARK(BM_RowMaximumLoweredAfterALabelRead)->ArgName("sheet")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_RowMaximumRaisedAfterALabelRead(benchmark::State& state) {
  DataGridWidget* page = Page();
  for (auto _ : state) {
    state.PauseTiming();
    Limit(50);
    Settle();
    ReadLabels(page, state.range(0) != 0);
    state.ResumeTiming();
    Options3::Reset();
    Settle();
  }
  state.counters["rows"] = page->RowLabels()->model()->rowCount();
  state.SetLabel(QAccessible::isActive() ? "bridge on" : "bridge off");
}
BENCHMARK(BM_RowMaximumRaisedAfterALabelRead)->ArgName("sheet")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  MemoryReuse::KeepFreedMemory();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
