// A whole analysis as a user runs it once: open a 500,000 by 20 survey file, describe
// every variable, weighted frequencies, a weighted crosstab, frequencies of a variable
// whose 500,000 values all differ, and a save. Each step runs once, in one fresh process,
// so it pays the page faults of fresh memory that a benchmark loop repeating one run hides.
//
//   bench_workflow            makes /tmp/quilmet-workflow.dcs (once), then runs the steps
//   bench_workflow FILE       runs the steps on FILE (made first when it does not exist)
//   bench_workflow --make FILE [CASES]   only makes the file (500,000 cases unless given)
//
// The file is made in a process of its own, so the timed process starts cold. It prints
// each step's time, its minor page faults and the process's peak memory so far.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "RunCounters.h"
#include "SurveyFile.h"
#include "base/MemoryReuse.h"
#include "charts/procedure/Chart11.h"
#include "datafile/DataLoader.h"
#include "datafile/DataSaver.h"
#include "mainwindow/controller/CoreRoutines.h"
#include "mainwindow/controller/DataInstall.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "output/ExploreStore.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreOptions.h"
#include "procedures/DescriptiveProcedures.h"
#include "procedures/Dispatch.h"
#include "procedures/XtabProc.h"
#include "ui/Services.h"

namespace {

using bench::Usage;

template <class F>
Usage Step(const char* name, F&& f) {
  const Usage u = bench::Measure(f);
  std::printf("%-34s %9.1f ms %9.1f ms cpu %9ld faults %7.0f MB\n", name, u.ms, u.cpuMs, u.minorFaults,
              bench::StatusMB("VmHWM"));
  return u;
}

// One procedure run as the window runs it: the result grid afresh, the log kept.
void Run(void (*routine)(), double code, double y, double x, double w) {
  Stats1::StatProc = code;
  Stats1::DCY = y;
  Stats1::DCX = x;
  Stats1::DCW = w;
  routine();
}

// One Run of a procedure over the variables from `first` to `last` in the dependent list,
// as the window runs them.
void RunList(double code, int first, int last) {
  MainWindow::DVList.DeleteAllRows();
  for (int c = first; c <= last; ++c) MainWindow::DVList.AddRow({Stats1::NameOf(c), std::to_string(c)});
  Stats1::DVListCount = last - first + 1;
  Stats1::StatProc = code;
  Stats1::DCW = 0;
  Stats1::RunProc();
  MainWindow::DVList.DeleteAllRows();
}

// With QUILMET_REPORT_DIR set, the results grid after a step goes to DIR/workflow-NAME.txt,
// and the output log's entries after the last to DIR/workflow-log.txt, so a change of the
// program can be checked to leave them as they were.
void WriteGrid(const char* name) {
  const char* dir = std::getenv("QUILMET_REPORT_DIR");
  if (!dir) return;
  std::ofstream out(std::string(dir) + "/workflow-" + name + ".txt", std::ios::binary);
  const ui::ListBox& g = MainWindow::ExploreListbox;
  for (int r = 0; r < g.ListCount(); ++r) {
    for (int c = 0; c < g.ColumnCount(); ++c) out << g.CellView(r, c) << '\t';
    out << '\n';
  }
}
void WriteLog() {
  const char* dir = std::getenv("QUILMET_REPORT_DIR");
  if (!dir) return;
  std::ofstream out(std::string(dir) + "/workflow-log.txt", std::ios::binary);
  for (std::size_t k = 0; k < static_cast<std::size_t>(Stats1::LogListCount) && k < Stats1::LogArray.size(); ++k)
    out << Stats1::LogArray[k].str() << "\n----\n";
}

}  // namespace

int main(int argc, char** argv) {
  // As the program does at start (QUILMET_NO_MEMORY_REUSE=1 measures without it).
  const bool reuse = !std::getenv("QUILMET_NO_MEMORY_REUSE");
  if (reuse) MemoryReuse::StartWithHugePages(argv);
  std::string path = "/tmp/quilmet-workflow.dcs";
  if (argc >= 3 && std::string(argv[1]) == "--make")
    return bench::MakeSurveyFile(argv[2], argc >= 4 ? std::atoll(argv[3]) : 500000) ? 0 : 1;
  if (argc == 2) path = argv[1];
  if (!std::filesystem::exists(path) && !bench::MakeSurveyFileApart(path, 500000)) return 1;

  if (reuse) MemoryReuse::KeepFreedMemory();
  std::printf("%-34s %12s %12s %15s %10s\n", "step", "wall", "", "minor", "peak");
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  MainWindow::ResetProperties();
  InstallCoreRoutines();  // as the window wires the core: each run's grid rows are kept for the page
  Chart11::ExploreAll = true;

  double total = 0;
  auto count = [&](Usage u) { total += u.ms; };
  std::string cases = "?";
  count(Step("load the file", [&] {
    DataLoader::Options o;
    o.road = DataLoader::Road::Desktop;
    o.path = path;
    o.useNotices = false;
    DataLoader::Result r = DataLoader::Load(o);
    if (!r.ok) {
      std::fprintf(stderr, "load failed: %s\n", r.messageText.c_str());
      std::exit(1);
    }
    cases = bench::Thousands(static_cast<std::int64_t>(r.count));
    DataInstall::Install(r);
  }));
  std::printf("%-34s %s x 20, data set %.0f MB\n", "  cases", cases.c_str(),
              static_cast<double>(Stats1::Array1.MemoryBytes()) / (1024.0 * 1024.0));
  count(Step("describe 20 variables", [] { RunList(2, 1, bench::kSurveyVars); }));
  Step("  describe one more variable", [] { Run(Stats1::ProcDescriptive, 2, 7, 0, 0); });
  count(Step("weighted frequencies, 10 codes", [] { Run(Stats1::ProcFreq, 1, 4, 0, 5); }));
  WriteGrid("weighted");
  count(Step("weighted crosstab 5 x 2", [] {
    MainWindow::CheckBox1.SetValue(true);
    MainWindow::CheckBox2.SetValue(true);
    Run(Stats1::ProcXtab, 3, 2, 3, 5);
  }));
  std::printf("%-34s %9.1f ms\n", "workflow without distinct values", total);
  // Frequencies' own options (fit test, Pareto listing) start off, as the window sets them.
  MainWindow::CheckBox1.SetValue(false);
  MainWindow::CheckBox2.SetValue(false);
  // Every variable but the id: codes, the weights and the measures (thousands of values each).
  Step("frequencies of 19 variables", [] { RunList(1, 2, bench::kSurveyVars); });
  WriteGrid("list");
  Step("frequencies, every id distinct", [] { Run(Stats1::ProcFreq, 1, 1, 0, 0); });
  WriteGrid("distinct");
  WriteLog();
  const std::string out = path + ".saved.dcs";
  Step("save", [&] {
    std::string error;
    if (!DataSaver::SaveToPath(Stats1::Array1, Stats1::Count1, Stats1::Vars, out, &error))
      std::fprintf(stderr, "save failed: %s\n", error.c_str());
  });
  std::filesystem::remove(out);

  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  std::printf("peak memory %.0f MB, minor faults %ld, user %.2f s, system %.2f s\n", u.ru_maxrss / 1024.0,
              u.ru_minflt, u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6, u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6);
  return 0;
}
