// The File menu's comma import in the main window, offscreen, on the 500,000 x 20 comma
// file of bench_text_import: the menu command from the file chosen (the chooser answers
// at once) to the window showing the new data set on its Data page, its events handled,
// in a fresh session and in one whose output log holds a report of 32 MB; the window's
// share alone (the file read beforehand, untimed); and beside them the import's own
// work, the file read into a new data set. Wall time and CPU time of the whole process
// (the import reads on several threads). With QUILMET_FIRST_RUN set, each benchmark runs
// once, so a fresh process gives a first run: bench/run sets the window's first import
// beside the first import alone of another fresh process. The program itself on a real
// display, from Return in its file dialog, is timed from outside it by
// bench_import_window_watched.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ImportFile.h"
#include "base/MemoryReuse.h"
#include "datafile/TextImport.h"
#include "mainwindow/controller/DataInstall.h"
#include "mainwindow/views/MenuBarQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/WindowFrame.h"
#include "ui/ServicesQt.h"

namespace {

// The options the window's comma import reads with.
TextImport::Options ImportOptions() {
  TextImport::Options o;
  o.delimiter = ",";
  o.decimalSep = Stats1::DecimalChar();
  o.gridRowMax = Tools1::GridRowMax;
  return o;
}

// The window as the program opens it, on its Data page, its services those of the
// program but for the file chooser, which answers with the file.
MainWindowView& Window(ui::RecordingFileChooser*& chooser) {
  static MainWindowView* window = nullptr;
  if (!window) {
    ui::InstallQtServices();
    window = new MainWindowView;
    window->show();
    MainWindow::TabPanel1.SetValue(MainWindow::Data);
    QApplication::processEvents();
  }
  chooser = dynamic_cast<ui::RecordingFileChooser*>(&ui::TheFileChooser());
  if (!chooser) {
    auto c = std::make_unique<ui::RecordingFileChooser>();
    chooser = c.get();
    ui::InstallFileChooser(std::move(c));
  }
  return *window;
}

// Five iterations a run, or one where a fresh process is to give a first run.
int Runs() { return std::getenv("QUILMET_FIRST_RUN") ? 1 : 5; }

void Settle() {
  QApplication::processEvents();
  QApplication::sendPostedEvents();
  QApplication::processEvents();
}

void BM_ImportAlone(benchmark::State& state) {
  const std::string path = bench::MakeImportFile();
  TextImport::Options o = ImportOptions();
  o.useNotices = false;
  for (auto _ : state) {
    DataLoader::Result r = TextImport::FromFile(path, o);
    benchmark::DoNotOptimize(r.count);
  }
}
BENCHMARK(BM_ImportAlone)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(Runs());

// The comma import chosen from the File menu once an iteration, the file chosen at once.
void ImportCommands(benchmark::State& state, MainWindowView& w, ui::RecordingFileChooser& chooser,
                    const std::string& path) {
  QAction* command = MenuActionQt(w, "FileMenu", "FileImport2");
  if (!command) {
    state.SkipWithError("no comma import in the File menu");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    chooser.answers = {path};
    Tools1::DataChanged = false;
    Tools1::OutputChanged = false;
    state.ResumeTiming();
    command->trigger();
    Settle();
  }
  state.counters["cases"] = Stats1::Count1;
}

void BM_WindowImportCommand(benchmark::State& state) {
  ui::RecordingFileChooser* chooser = nullptr;
  MainWindowView& w = Window(chooser);
  ImportCommands(state, w, *chooser, bench::MakeImportFile());
}
BENCHMARK(BM_WindowImportCommand)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(Runs());

// The same command in a session whose output log holds reports, each run from the Run
// menu as the user runs it: descriptives of the 18 numeric variables after the id, and
// the frequencies of the 500,000 distinct ids (32 MB of report), shown last.
void BM_WindowImportCommandAfterReports(benchmark::State& state) {
  const std::string path = bench::MakeImportFile();
  ui::RecordingFileChooser* chooser = nullptr;
  MainWindowView& w = Window(chooser);
  chooser->answers = {path};
  Tools1::DataChanged = false;
  if (QAction* command = MenuActionQt(w, "FileMenu", "FileImport2")) command->trigger();
  Settle();
  QAction* run = MenuActionQt(w, "RunMenu", "RunMenuProc");
  MainWindow::TabPanel1.SetValue(MainWindow::Explore);
  Settle();
  for (auto [code, columns] : {std::pair{2.0, std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
                               std::pair{1.0, std::vector<int>{1}}}) {
    MainWindow::DVList.DeleteAllRows();
    for (int c : columns) MainWindow::DVList.AddRow({Stats1::NameOf(c), std::to_string(c)});
    Stats1::DVListCount = static_cast<double>(columns.size());
    Stats1::StatProc = code;
    if (run) run->trigger();
    Settle();
  }
  MainWindow::TabPanel1.SetValue(MainWindow::Data);
  Settle();
  state.counters["log"] = Stats1::LogListCount;
  ImportCommands(state, w, *chooser, path);
}
BENCHMARK(BM_WindowImportCommandAfterReports)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(Runs());

// What the window adds: the imported data set installed and shown, the file read untimed.
void BM_WindowShowsImported(benchmark::State& state) {
  const std::string path = bench::MakeImportFile();
  ui::RecordingFileChooser* chooser = nullptr;
  Window(chooser);
  TextImport::Options o = ImportOptions();
  o.useNotices = false;
  for (auto _ : state) {
    state.PauseTiming();
    DataLoader::Result r = TextImport::FromFile(path, o);
    Tools1::DataChanged = false;
    state.ResumeTiming();
    DataInstall::Install(r);
    Settle();
  }
}
BENCHMARK(BM_WindowShowsImported)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(Runs());

}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless a platform is named.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  MemoryReuse::KeepFreedMemory();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
