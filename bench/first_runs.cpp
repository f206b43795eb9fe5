// First runs against warm runs of every procedure of the Explore page and of the data
// set's load and save on 500,000 cases: each runs in a fresh process of its own, which
// loads the survey file of bench_workflow (or makes its own data), runs the step once
// (its first run, paying for every page it touches fresh), then again (warm). The peak
// memory counted for a step is the process's peak from the end of the load on, beside
// the data set's own memory; the memory at rest is the process's resident memory after
// the load and after both runs.
//
//   bench_first_runs                 every step in five fresh processes: a table of the
//                                    medians (first, warm, the bound, memory at rest)
//   bench_first_runs --processes N   the same with N processes a step
//   bench_first_runs NAME [FILE]     one step in this process, with its figures
//   bench_first_runs [--processes N] FILE   the table for another file
//   bench_first_runs --list          the steps' names
//
// The file is /tmp/quilmet-workflow.dcs unless FILE is given (bench_workflow makes it).
// Columns: 1 id, 2 region (5 codes), 3 sex (2 codes), 4 rating (10 codes), 5 weight,
// 6 to 20 measures m1 to m15. crosstab54 makes two columns of codes instead; logistic,
// diagnostic and appraisal make the study data set of bench_diagnostic_appraisal.
// With QUILMET_REPORT_DIR set, each step writes its reports and grid (and the data set
// it leaves, where it changes it) to that folder, to check that a change of the program
// leaves them as they were.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FreshProcesses.h"
#include "RunCounters.h"
#include "StudyData.h"
#include "base/MemoryReuse.h"
#include "datafile/DataLoader.h"
#include "datafile/DataSaver.h"
#include "datafile/NativeFile.h"
#include "mainwindow/controller/CoreRoutines.h"
#include "mainwindow/controller/DataInstall.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/ExploreStore.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "procedures/DescriptiveProcedures.h"
#include "procedures/Dispatch.h"
#include "procedures/Multivariate.h"
#include "ui/Services.h"

namespace {

// Where a step's data come from.
enum class Data {
  File,   // the survey file
  Codes,  // two columns of codes 1 to rows and 1 to cols, made in the process
  Study,  // the study data set: score, disease (0 or 1), appraised value, price
};

// Steps that are not a procedure's run (code 0).
enum class Tool { None, Load, Save };

struct Procedure {
  const char* name;
  const char* what;
  double code;
  std::vector<int> dv, iv;
  Data data = Data::File;
  int rows = 0, cols = 0;
  // The options a run reads from the option panel.
  void (*options)() = nullptr;
  // The run replaces the data set: the warm run starts from the data set loaded again.
  bool replacesData = false;
  Tool tool = Tool::None;
};

void ListAllCases() { MainWindow::OpBox1.SetText(""); }
void SampleOptions() { MainWindow::OpBox1.SetText("100000"); }
void SimulationOptions() {
  MainWindow::OpBox1.SetText("100");
  MainWindow::OpBox2.SetText("10000");
}

const std::vector<Procedure>& Procedures() {
  const std::vector<int> measures20 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  static const std::vector<Procedure> all = {
      {"load", "load the file, 500,000 x 20", 0, {}, {}, Data::File, 0, 0, nullptr, false, Tool::Load},
      {"save", "save the data set", 0, {}, {}, Data::File, 0, 0, nullptr, false, Tool::Save},
      {"freq", "frequencies of rating, 10 codes", 1, {4}, {}},
      {"list", "list id, region and m1, every case", 11, {1, 2, 6}, {}, Data::File, 0, 0, ListAllCases},
      {"desc", "descriptives of m1", 2, {6}, {}},
      {"desc20", "descriptives of 20 variables", 2, measures20, {}},
      {"explore", "descriptives of m1 by region", 13, {6}, {2}},
      {"crosstab", "crosstab region by rating, 5 x 10", 3, {2}, {4}},
      {"crosstab54", "crosstab of codes 1 to 5 by codes 1 to 4", 3, {1}, {2}, Data::Codes, 5, 4},
      {"ttest", "t test of m1 by sex", 4, {6}, {3}},
      {"paired", "paired t test of m1 and m2", 19, {6}, {7}},
      {"wilcoxon", "Wilcoxon signed rank of m1 and m2", 20, {6}, {7}},
      {"mannwhitney", "Mann-Whitney of m1 by sex", 17, {6}, {3}},
      {"anova", "analysis of variance of m1 by region", 5, {6}, {2}},
      {"kruskal", "Kruskal-Wallis of m1 by region", 18, {6}, {2}},
      {"matrix", "correlation matrix, 20 variables", 6, measures20, {}},
      {"spearman", "Spearman matrix of m1 to m5", 15, {6, 7, 8, 9, 10}, {}},
      {"biserial", "point-biserial of m1 by sex", 16, {6}, {3}},
      {"ols", "least squares, 3 predictors", 7, {6}, {7, 8, 9}},
      {"ols10", "least squares, 10 predictors", 7, {6}, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
      {"logistic", "logistic regression of disease on score", 8, {2}, {1}, Data::Study},
      {"diagnostic", "diagnostic accuracy of score for disease", 12, {1}, {2}, Data::Study},
      {"sample", "random sample of 100,000 cases", 9, {}, {}, Data::File, 0, 0, SampleOptions, true},
      {"simulation", "10,000 samples of 100 of m1", 10, {6}, {}, Data::File, 0, 0, SimulationOptions, true},
      {"appraisal", "appraisal ratio study", 14, {3}, {4}, Data::Study},
  };
  return all;
}

ui::RecordingNotices* notices = nullptr;

template <class F>
bench::Usage Timed(const char* label, F&& f) {
  const bench::Usage u = bench::Measure(f);
  std::printf("  %-10s %9.1f ms %9.1f ms cpu %9ld faults\n", label, u.ms, u.cpuMs, u.minorFaults);
  return u;
}

std::string SavedPath() { return "/tmp/quilmet-first-runs-" + std::to_string(::getpid()) + ".dcs"; }

void Run(const Procedure& p) {
  MainWindow::DVList.DeleteAllRows();
  MainWindow::IVList.DeleteAllRows();
  for (int c : p.dv) MainWindow::DVList.AddRow({Stats1::NameOf(c), std::to_string(c)});
  for (int c : p.iv) MainWindow::IVList.AddRow({Stats1::NameOf(c), std::to_string(c)});
  Stats1::DVListCount = static_cast<double>(p.dv.size());
  Stats1::IVListCount = static_cast<double>(p.iv.size());
  if (p.options) p.options();
  // A run that replaces the data set asks first: its data are not changed, and the
  // simulation's question is answered Yes.
  Tools1::DataChanged = false;
  notices->answers = {ui::Answer::Yes};
  Stats1::StatProc = p.code;
  Stats1::ExploreCorrelation = p.code == 6;
  Stats1::RunProc();
}

// With QUILMET_REPORT_DIR set, the log's entries and the results grid after both runs go
// to DIR/NAME.txt (and the data set a step leaves, where it changes it or saves it, to
// DIR/NAME.dcs), so a change of the program can be checked to leave them as they were.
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
  const std::string data = std::string(dir) + "/" + p.name + ".dcs";
  if (p.replacesData)
    std::ofstream(data, std::ios::binary) << NativeFile::Write(Stats1::Array1, Stats1::Count1, Stats1::Vars);
  if (p.tool == Tool::Save) {
    std::string error;
    DataSaver::SaveToPath(Stats1::Array1, Stats1::Count1, Stats1::Vars, data, &error);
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

void LoadFile(const std::string& path) {
  DataLoader::Options o;
  o.road = DataLoader::Road::Desktop;
  o.path = path;
  o.useNotices = false;
  DataLoader::Result r = DataLoader::Load(o);
  if (!r.ok) {
    std::fprintf(stderr, "load failed: %s\n", r.messageText.c_str());
    std::exit(1);
  }
  DataInstall::Install(r);
}

void InstallData(const Procedure& p, const std::string& path) {
  switch (p.data) {
    case Data::File: LoadFile(path); break;
    case Data::Codes: InstallCodes(p.rows, p.cols); break;
    case Data::Study: Stats1::InstallDataSet(bench::MakeStudyTable(500000), 500000, 4); break;
  }
}

// The step once: a procedure's run, or the load or the save.
void RunStep(const Procedure& p, const std::string& path) {
  switch (p.tool) {
    case Tool::None: Run(p); return;
    case Tool::Load: LoadFile(path); return;
    case Tool::Save: {
      std::string error;
      if (!DataSaver::SaveToPath(Stats1::Array1, Stats1::Count1, Stats1::Vars, SavedPath(), &error))
        std::fprintf(stderr, "save failed: %s\n", error.c_str());
      return;
    }
  }
}

int RunOne(const Procedure& p, const std::string& path) {
  MainWindow::ResetProperties();
  InstallCoreRoutines();
  Stats1::RandomSeed = 20261218;  // the sample and the simulation draw the same cases each time
  // The load's first run is the process's load itself.
  if (p.tool != Tool::Load) InstallData(p, path);
  const double data = static_cast<double>(Stats1::Array1.MemoryBytes()) / (1024.0 * 1024.0);
  const double loaded = bench::StatusMB("VmRSS");
  // The peak from here on: writing 5 to clear_refs sets the peak to the present size.
  std::ofstream("/proc/self/clear_refs") << "5";
  std::printf("%s\n", p.what);
  const bench::Usage first = Timed("first run", [&] { RunStep(p, path); });
  const double firstPeak = bench::StatusMB("VmHWM");
  // A run that replaced the data set leaves the next one the data set it started from.
  if (p.replacesData) InstallData(p, path);
  const bench::Usage warm = Timed("warm run", [&] { RunStep(p, path); });
  std::filesystem::remove(SavedPath());
  const double rest = bench::StatusMB("VmRSS");
  WriteReports(p);
  std::printf("  data set %.0f MB, memory after the load %.0f MB, peak of the first run %.0f MB (+%.0f), of both %.0f MB\n",
              data, loaded, firstPeak, firstPeak - loaded, bench::StatusMB("VmHWM"));
  std::printf("  at rest: %.1f MB before the runs, %.1f MB after them\n", loaded, rest);
  bench::PrintFigures(first, warm, loaded, rest);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // As the program does at start.
  MemoryReuse::StartWithHugePages(argv);
  MemoryReuse::KeepFreedMemory();
  auto recording = std::make_unique<ui::RecordingNotices>();
  notices = recording.get();
  ui::InstallNotices(std::move(recording));
  std::vector<std::string> names;
  for (const Procedure& p : Procedures()) names.push_back(p.name);
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const std::string& n : names) std::printf("%s\n", n.c_str());
    return 0;
  }
  int processes = 5;
  int at = 1;
  if (argc >= 3 && std::string(argv[1]) == "--processes") {
    processes = std::max(1, std::atoi(argv[2]));
    at = 3;
  }
  const Procedure* one = nullptr;
  for (const Procedure& p : Procedures())
    if (argc > at && p.name == std::string(argv[at])) one = &p;
  if (one) ++at;
  const std::string path = argc > at ? argv[at] : "/tmp/quilmet-workflow.dcs";
  if (!std::filesystem::exists(path)) {
    std::fprintf(stderr, "%s does not exist: bench_workflow makes it (bench_workflow --make %s)\n", path.c_str(),
                 path.c_str());
    return 1;
  }
  if (one) return RunOne(*one, path);
  bench::MedianTable(argv[0], names, {path}, processes);
  return 0;
}
