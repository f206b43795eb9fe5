// The Data menu's paste on a clipboard of 1,000,000 columns on two lines (12.8 MB, as
// another program hands it over), in the main window, offscreen unless a platform is
// named: the menu command until the preview ("Clipboard Contents") stands painted, its
// events handled; Continue until the reader's refusal is shown and the window painted
// again; and beside them the paste reader alone on the same text. Each is one hold of the
// event loop, so its time is the longest gap the user meets there.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>

#include <memory>
#include <string>

#include "base/MemoryReuse.h"
#include "datafile/TextImport.h"
#include "mainwindow/controller/DataView1.h"
#include "mainwindow/views/DataView1Window.h"
#include "mainwindow/views/MenuBarQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/WindowFrame.h"
#include "ui/FormWidget.h"
#include "ui/Services.h"
#include "ui/ServicesQt.h"

namespace {

const std::string& MillionColumns() {
  static const std::string text = [] {
    std::string names, values;
    for (int c = 0; c < 1000000; ++c) {
      if (c) names += '\t', values += '\t';
      names += "v" + std::to_string(c);
      values += std::to_string(c % 997);
    }
    return names + "\n" + values + "\n";
  }();
  return text;
}

// The window on its Data page with the program's services, but for a clipboard that holds
// the text and notices that record the refusal instead of waiting for a click.
MainWindowView& Window(ui::RecordingNotices*& notices) {
  static MainWindowView* window = nullptr;
  static ui::RecordingNotices* recording = nullptr;
  if (!window) {
    ui::InstallQtServices();
    auto clip = std::make_unique<ui::MemoryClipboard>();
    clip->text = MillionColumns();
    ui::InstallClipboard(std::move(clip));
    auto n = std::make_unique<ui::RecordingNotices>();
    recording = n.get();
    ui::InstallNotices(std::move(n));
    window = new MainWindowView;
    window->show();
    MainWindow::TabPanel1.SetValue(MainWindow::Data);
    QApplication::processEvents();
  }
  notices = recording;
  return *window;
}

void Settle(QWidget* painted) {
  QApplication::processEvents();
  QApplication::sendPostedEvents();
  if (painted) painted->repaint();
  QApplication::processEvents();
}

void BM_ReaderRefusesAlone(benchmark::State& state) {
  TextImport::Options o;
  o.delimiter = "\t";
  o.useNotices = false;
  for (auto _ : state) {
    DataLoader::Result r = TextImport::FromText(MillionColumns(), o);
    benchmark::DoNotOptimize(r.ok);
  }
}
BENCHMARK(BM_ReaderRefusesAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_PreviewOpens(benchmark::State& state) {
  ui::RecordingNotices* notices = nullptr;
  MainWindowView& w = Window(notices);
  QAction* paste = MenuActionQt(w, "DataMenu1", "EditPasteData");
  if (!paste) {
    state.SkipWithError("no paste in the Data menu");
    return;
  }
  for (auto _ : state) {
    paste->trigger();
    Settle(DataView1Window::Instance());
    state.PauseTiming();
    DataView1::Cancel();
    Settle(nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PreviewOpens)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ContinueRefused(benchmark::State& state) {
  ui::RecordingNotices* notices = nullptr;
  MainWindowView& w = Window(notices);
  QAction* paste = MenuActionQt(w, "DataMenu1", "EditPasteData");
  if (!paste) {
    state.SkipWithError("no paste in the Data menu");
    return;
  }
  paste->trigger();
  Settle(nullptr);
  DataView1Window* win = DataView1Window::Instance();
  auto* button = win ? win->Form().As<QAbstractButton>(DataView1::PushButton2) : nullptr;
  if (!button) {
    state.SkipWithError("no preview");
    return;
  }
  for (auto _ : state) {
    button->click();
    Settle(win);
  }
  if (notices && !notices->shown.empty()) state.SetLabel(notices->shown.back().text);
  DataView1::Cancel();
  Settle(nullptr);
}
BENCHMARK(BM_ContinueRefused)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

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
