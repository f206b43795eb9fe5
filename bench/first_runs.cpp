// First runs against warm runs of the procedures on the 500,000 x 20 survey file of
// bench_workflow: each procedure runs in a fresh process of its own, which loads the
// file, runs the procedure once (its first run, paying for every page it touches
// fresh), then again (warm). The peak memory counted for a procedure is the process's
// peak from the end of the load on, beside the data set's own memory.
//
//   bench_first_runs                 every procedure, each in its own process
//   bench_first_runs NAME [FILE]     one of them: matrix, ols, ols10, ttest, crosstab,
//                                    crosstab54 (its own two columns of codes, not the file)
//
// The file is /tmp/quilmet-workflow.dcs unless FILE is given (bench_workflow makes it).
// Columns: 1 id, 2 region (5 codes), 3 sex (2 codes), 4 rating (10 codes), 5 weight,
// 6 to 20 measures m1 to m15.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "RunCounters.h"
#include "base/MemoryReuse.h"
#include "charts/procedure/Chart11.h"
#include "datafile/DataLoader.h"
#include "mainwindow/CoreRoutines.h"
#include "mainwindow/DataInstall.h"
#include "mainwindow/MainWindowCore.h"
#include "model/Stats1.h"
#include "output/ExploreStore.h"
#include "output/OutputLog.h"
#include "procedures/CorrelationProcedures.h"
#include "procedures/Dispatch.h"
#include "procedures/MeanTestProcedures.h"
#include "procedures/Multivariate.h"
#include "procedures/XtabProc.h"
#include "ui/Services.h"

namespace {

struct Procedure {
  const char* name;
  const char* what;
  double code;
  std::vector<int> dv, iv;
  // Runs on two columns of codes 1 to rows and 1 to cols made in the process instead of
  // the file (rows 0: the file).
  int rows = 0, cols = 0;
};

const std::vector<Procedure>& Procedures() {
  static const std::vector<Procedure> all = {
      {"matrix", "correlation matrix, 20 variables", 6,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {}},
      {"ols", "least squares, 3 predictors", 7, {6}, {7, 8, 9}},
      {"ols10", "least squares, 10 predictors", 7, {6}, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {"ttest", "t test of m1 by sex", 4, {6}, {3}},
      {"crosstab", "crosstab region by rating, 5 x 10", 3, {2}, {4}},
      {"crosstab54", "crosstab of codes 1 to 5 by codes 1 to 4", 3, {1}, {2}, 5, 4},
  };
  return all;
}

template <class F>
void Timed(const char* label, F&& f) {
  const bench::Usage u = bench::Measure(f);
  std::printf("  %-10s %9.1f ms %9.1f ms cpu %9ld faults\n", label, u.ms, u.cpuMs, u.minorFaults);
}

void Run(const Procedure& p) {
  MainWindow::DVList.DeleteAllRows();
  MainWindow::IVList.DeleteAllRows();
  for (int c : p.dv) MainWindow::DVList.AddRow({Stats1::NameOf(c), std::to_string(c)});
  for (int c : p.iv) MainWindow::IVList.AddRow({Stats1::NameOf(c), std::to_string(c)});
  Stats1::DVListCount = static_cast<double>(p.dv.size());
  Stats1::IVListCount = static_cast<double>(p.iv.size());
  Stats1::StatProc = p.code;
  Stats1::ExploreCorrelation = p.code == 6;
  Stats1::RunProc();
}

// With QUILMET_REPORT_DIR set, the log's entries and the results grid after both runs go
// to DIR/NAME.txt, so a change of the program can be checked to leave them as they were.
void WriteReports(const Procedure& p) {
  const char* dir = std::getenv("QUILMET_REPORT_DIR");
  if (!dir) return;
  std::ofstream out(std::string(dir) + "/" + p.name + ".txt", std::ios::binary);
  for (std::size_t k = 0; k < static_cast<std::size_t>(Stats1::LogListCount) && k < Stats1::LogArray.size(); ++k)
    out << Stats1::LogArray[k].str() << "\n----\n";
  const ui::ListBox& g = MainWindow::ExploreListbox;
  for (int r = 0; r < g.ListCount(); ++r) {
    for (int c = 0; c < g.ColumnCount(); ++c) out << g.Cell(r, c) << '\t';
    out << '\n';
  }
}

// 500,000 cases of two coded variables, codes drawn evenly.
void InstallCodes(int rows, int cols) {
  constexpr std::int64_t kCases = 500000;
  std::mt19937_64 rng(20261216);
  std::uniform_int_distribution<int> r(1, rows), c(1, cols);
  Stats1::DataTable t(15 + kCases, 2);
  t.Set(Stats1::kNameRow, 1, "rowvar");
  t.Set(Stats1::kNameRow, 2, "colvar");
  for (std::int64_t i = 0; i < kCases; ++i) {
    t.AppendCase(1, std::to_string(r(rng)));
    t.AppendCase(2, std::to_string(c(rng)));
  }
  t.FinishAppend();
  Stats1::InstallDataSet(std::move(t), kCases, 2);
}

int RunOne(const Procedure& p, const std::string& path) {
  MainWindow::ResetProperties();
  InstallCoreRoutines();
  if (p.rows > 0) {
    InstallCodes(p.rows, p.cols);
  } else {
    DataLoader::Options o;
    o.road = DataLoader::Road::Desktop;
    o.path = path;
    o.useNotices = false;
    DataLoader::Result r = DataLoader::Load(o);
    if (!r.ok) {
      std::fprintf(stderr, "load failed: %s\n", r.messageText.c_str());
      return 1;
    }
    DataInstall::Install(r);
  }
  const double data = static_cast<double>(Stats1::Array1.MemoryBytes()) / (1024.0 * 1024.0);
  const double loaded = bench::StatusMB("VmRSS");
  // The peak from here on: writing 5 to clear_refs sets the peak to the present size.
  std::ofstream("/proc/self/clear_refs") << "5";
  std::printf("%s\n", p.what);
  Timed("first run", [&] { Run(p); });
  const double firstPeak = bench::StatusMB("VmHWM");
  Timed("warm run", [&] { Run(p); });
  WriteReports(p);
  std::printf("  data set %.0f MB, memory after the load %.0f MB, peak of the first run %.0f MB (+%.0f), of both %.0f MB\n",
              data, loaded, firstPeak, firstPeak - loaded, bench::StatusMB("VmHWM"));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // As the program does at start.
  MemoryReuse::StartWithHugePages(argv);
  MemoryReuse::KeepFreedMemory();
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  const std::string path = argc >= 3 ? argv[2] : "/tmp/quilmet-workflow.dcs";
  if (!std::filesystem::exists(path)) {
    std::fprintf(stderr, "%s does not exist: bench_workflow makes it (bench_workflow --make %s)\n", path.c_str(),
                 path.c_str());
    return 1;
  }
  if (argc >= 2) {
    for (const Procedure& p : Procedures())
      if (p.name == std::string(argv[1])) return RunOne(p, path);
    std::fprintf(stderr, "unknown procedure %s\n", argv[1]);
    return 1;
  }
  for (const Procedure& p : Procedures()) {
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
      // A fresh process: the program started again with this procedure's name.
      execl("/proc/self/exe", argv[0], p.name, path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
  }
  return 0;
}
