// Runs a user's commands through the main window (offscreen, with Qt's own key and mouse
// handling) in a process under an address-space limit, as ulimit -v or prlimit --as set
// it, and prints what came of each: the messages shown ("message: <text>") and, once all
// ran, that the window still paints ("painted"). A process that Qt ends prints no more.
//
//   window_commands_under_limit ROAD MB
//
// ROAD "restore": opens a native file of 200,000 cases (x normal, g of 300 codes, y of
// 200,000 distinct values) as the desktop hands one over, runs Kruskal-Wallis of x by y
// with Ctrl+R, clicks the Output Log tab and chooses Data > Data Examples > Line Chart
// Data. ROAD "log": opens a native file of 1,000,000 cases of four variables, one of them
// a text of 50,000 words, then the file of 200,000 cases (No to saving), runs the
// frequencies of y with Ctrl+R and clicks the Output Log tab.
//
// MB: the limit, in megabytes beyond the address space this process spans once the
// window is up and the files are written, so the figure does not depend on how large the
// program itself is. Before that the process runs under a wide limit, so that it starts
// as the program does under any limit.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AddressSpaceLimit.h"
#include "base/MemoryReuse.h"
#include "base/Resources.h"
#include "datafile/NativeFile.h"
#include "mainwindow/controller/Lifecycle.h"
#include "mainwindow/controller/ProcedureSelect.h"
#include "mainwindow/views/MenuBarQt.h"
#include "mainwindow/window/MainWindowView.h"
#include "model/DataTable.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "output/OutputLog.h"
#include "output/OutputLogPageWidget.h"
#include "pages/ExploreControls.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"
#include "procedures/Procedures.h"
#include "texts/TranslationsQt.h"
#include "ui/FormWidget.h"
#include "ui/MessageWindow.h"
#include "ui/ServicesQt.h"

namespace fs = std::filesystem;

namespace {

// The window's notices, answering No where they ask (not to save the data set).
class AnsweringNotices : public ui::NoticesQt {
 public:
  ui::Answer Ask(const std::string&, const std::string&, bool) override { return ui::Answer::No; }
};

void WriteFile(const fs::path& path, const Stats1::DataTable& t, std::int64_t cases, std::int64_t vars) {
  std::ofstream(path, std::ios::binary) << NativeFile::Write(t, cases, vars);
}

// x: normal (Box-Muller of a fixed sequence), g: 300 codes, y: 200,000 distinct values.
void WriteCases(const fs::path& path) {
  constexpr std::int64_t kCases = 200000;
  Stats1::DataTable t(15 + kCases, 3);
  const char* names[] = {"x", "g", "y"};
  for (int c = 1; c <= 3; ++c) t.Set(Stats1::kNameRow, c, names[c - 1]);
  for (std::int64_t i = 0; i < kCases; ++i) {
    const double u = (static_cast<double>(i % 997) + 0.5) / 997, v = (static_cast<double>(i % 991) + 0.5) / 991;
    const double x = 50 + 10 * std::sqrt(-2 * std::log(u)) * std::cos(6.283185307179586 * v);
    t.AppendCase(1, std::to_string(std::round(x * 1000) / 1000));
    t.AppendCase(2, std::to_string(i % 300));
    t.AppendCase(3, std::to_string((i * 7919) % kCases) + ".5");
  }
  t.FinishAppend();
  WriteFile(path, t, kCases, 3);
}

// Four variables of 1,000,000 cases: three of numbers and a text of 50,000 words.
void WriteWide(const fs::path& path) {
  constexpr std::int64_t kCases = 1000000;
  Stats1::DataTable t(15 + kCases, 4);
  const char* names[] = {"a", "b", "c", "word"};
  for (int c = 1; c <= 4; ++c) t.Set(Stats1::kNameRow, c, names[c - 1]);
  for (std::int64_t i = 0; i < kCases; ++i) {
    t.AppendCase(1, std::to_string(i));
    t.AppendCase(2, std::to_string(i % 17));
    t.AppendCase(3, std::to_string(i % 1000) + ".25");
    std::string word;
    for (std::int64_t k = (i * 31) % 50000 + 1; k > 0; k /= 26) word += static_cast<char>('a' + k % 26);
    t.AppendCase(4, word);
  }
  t.FinishAppend();
  WriteFile(path, t, kCases, 4);
}

// The message on show, if any, printed and closed.
void ReportMessage() {
  QApplication::processEvents();
  if (ui::MessageWindow* m = ui::MessageWindow::Current(); m && m->isVisible()) {
    std::printf("message: %s\n", m->messageLabel()->text().toStdString().c_str());
    std::fflush(stdout);
    m->close();
    QApplication::processEvents();
  }
}

void ClickTab(MainWindowView& w, int page) {
  // The user's click activates the window again (a notice that closed took it along).
  QApplication::setActiveWindow(&w);
  QTabBar* bar = w.TabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
  QApplication::processEvents();
}

// Chooses the procedure of this code with its variables in the role lists, as a click
// on the list and the role lists would.
void Choose(MainWindowView& w, double code, double dv, double iv) {
  ClickTab(w, MainWindow::Explore);
  const auto rows = Stats1::ProcedureRows();
  int row = 0;
  while (rows[static_cast<std::size_t>(row)].code != code) ++row;
  MainWindow::StatList.SetListIndex(row);
  MainWindow::StatSelect(row);
  // The list the user clicked holds the focus.
  if (QWidget* list = w.Widgets().WidgetOf(MainWindow::StatList)) list->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  MainWindow::DVList.DeleteAllRows();
  MainWindow::IVList.DeleteAllRows();
  MainWindow::DVList.AddRow({Stats1::NameOf(dv), std::to_string(static_cast<int>(dv))});
  if (iv > 0) MainWindow::IVList.AddRow({Stats1::NameOf(iv), std::to_string(static_cast<int>(iv))});
}

void Run(MainWindowView& w) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus ? focus : &w, Qt::Key_R, Qt::ControlModifier);
  QApplication::processEvents();
  ReportMessage();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string road = argc == 3 ? argv[1] : "";
  if (road != "restore" && road != "log") {
    std::fprintf(stderr, "usage: window_commands_under_limit restore|log MB\n");
    return 2;
  }
  const double mb = std::atof(argv[2]);
  // As the program starts under a limit: a wide one now, so the start takes the settings
  // it takes under any limit (small thread stacks, one shared heap), and the tight one
  // once the window is up.
  limit::AddressSpaceLimit startLimit(1 << 20);
  MemoryReuse::KeepFreedMemory();
  MemoryReuse::HoldReserve();
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  ui::InstallQtServices();
  ui::InstallNotices(std::make_unique<AnsweringNotices>());
  InstallTranslationsQt();
  Resources::SetFolder(QUILMET_RESOURCES);
  MainWindowView w;
  w.show();
  QApplication::setActiveWindow(&w);
  if (!QTest::qWaitForWindowActive(&w)) {
    std::fprintf(stderr, "the window did not become active\n");
    return 2;
  }

  std::string pattern = (fs::temp_directory_path() / "quilmet-limit-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    std::fprintf(stderr, "no folder for the files\n");
    return 2;
  }
  const fs::path dir(pattern);
  const fs::path cases = dir / "cases.dcs", wide = dir / "wide.dcs";
  WriteCases(cases);
  if (road == "log") WriteWide(wide);

  // What the heap holds unused would serve the commands beyond the limit.
  MemoryReuse::GiveBackFreedMemory();
  limit::AddressSpaceLimit room(mb);
  if (!room.Set()) {
    std::fprintf(stderr, "could not set the limit\n");
    fs::remove_all(dir);
    return 2;
  }

  QTimer::singleShot(0, &w, [&] {
    if (road == "restore") {
      Lifecycle::OpenDocument(cases.string());
      ReportMessage();
      std::printf("cases %.0f\n", Stats1::Count1);
      Choose(w, 18, 1, 3);  // Kruskal-Wallis of x by y
      Run(w);
      ClickTab(w, MainWindow::OutputLog);
      QAction* lineChart = MenuActionQt(w, "DataMenu", "DataLineChart");
      if (lineChart) lineChart->trigger();
      ReportMessage();
    } else {
      Lifecycle::OpenDocument(wide.string());
      ReportMessage();
      Lifecycle::OpenDocument(cases.string());
      ReportMessage();
      std::printf("cases %.0f\n", Stats1::Count1);
      Choose(w, 1, 3, 0);  // the frequencies of y
      Run(w);
      ClickTab(w, MainWindow::OutputLog);
    }
    std::printf("cases %.0f, entries %.0f\n", Stats1::Count1, Stats1::LogListCount);
    // The log's characters, and what a place in its text area adds to be a place in it
    // (0 while the area shows all of it).
    if (const auto* page = w.findChild<OutputLogPageWidget*>(QStringLiteral("OutputLogPage")))
      std::printf("log %zu, offset %d\n", ::Text::Len(MainWindow::Output.SharedText().str()), page->logOffset());
    (void)w.grab();
    std::printf("painted\n");
    std::fflush(stdout);
    app.quit();
  });
  const int status = app.exec();
  fs::remove_all(dir);
  return status;
}
