// A whole analysis as a user runs it once: open a 500,000 by 20 survey file, describe
// every variable, weighted frequencies, a weighted crosstab, frequencies of a variable
// whose 500,000 values all differ, and a save. Each step runs once, in one fresh process,
// so it pays the page faults of fresh memory that a benchmark loop repeating one run hides.
//
//   bench_workflow            makes /tmp/quilmet-workflow.dcs (once), then runs the steps
//   bench_workflow FILE       runs the steps on FILE (made first when it does not exist)
//   bench_workflow --make FILE   only makes the file
//
// The file is made in a process of its own, so the timed process starts cold. It prints
// each step's time, the process's peak memory and its minor page faults.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "RunCounters.h"
#include "charts/Chart11.h"
#include "datafile/DataLoader.h"
#include "datafile/DataSaver.h"
#include "mainwindow/DataInstall.h"
#include "mainwindow/MainWindowCore.h"
#include "mainwindow/WindowLinks.h"
#include "model/MemoryReuse.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "output/ExploreStore.h"
#include "output/OutputLog.h"
#include "procedures/DescriptiveProcedures.h"
#include "procedures/XtabProc.h"
#include "ui/Services.h"

namespace {

constexpr std::int64_t kCases = 500000;
constexpr int kVars = 20;

// Columns: 1 id, 2 region (5 codes), 3 sex (2 codes), 4 rating (10 codes), 5 weight,
// 6 to 20 continuous measures with a few empty cells.
bool MakeFile(const std::string& path) {
  std::mt19937_64 rng(20261217);
  std::uniform_int_distribution<int> five(1, 5), two(1, 2), ten(1, 10), gap(0, 199);
  std::uniform_real_distribution<double> weight(0.5, 2.5);
  std::normal_distribution<double> normal(50, 10);
  Stats1::DataTable t(15 + kCases, kVars);
  const char* names[] = {"id", "region", "sex", "rating", "weight"};
  for (int c = 1; c <= kVars; ++c)
    t.Set(Stats1::kNameRow, c, c <= 5 ? std::string(names[c - 1]) : "m" + std::to_string(c - 5));
  for (std::int64_t i = 0; i < kCases; ++i) {
    const std::int64_t r = 16 + i;
    t.Set(r, 1, std::to_string(i + 1));
    t.Set(r, 2, std::to_string(five(rng)));
    t.Set(r, 3, std::to_string(two(rng)));
    t.Set(r, 4, std::to_string(ten(rng)));
    t.Set(r, 5, Text::NumStr(std::round(weight(rng) * 100) / 100));
    for (int c = 6; c <= kVars; ++c) {
      if (gap(rng) == 0) continue;  // about one cell in 200 is missing
      t.Set(r, c, Text::NumStr(std::round(normal(rng) * 100) / 100));
    }
  }
  std::string error;
  if (!DataSaver::SaveToPath(t, kCases, kVars, path, &error)) {
    std::fprintf(stderr, "could not write %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

// Makes the file in a child process, so none of its memory is warm in this one.
bool MakeFileApart(const std::string& path) {
  std::fprintf(stderr, "making %s ...\n", path.c_str());
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) _exit(MakeFile(path) ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

using bench::Usage;

template <class F>
Usage Step(const char* name, F&& f) {
  const Usage u = bench::Measure(f);
  std::printf("%-34s %9.1f ms %9.1f ms cpu %9ld faults\n", name, u.ms, u.cpuMs, u.minorFaults);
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

}  // namespace

int main(int argc, char** argv) {
  // As the program does at start (QUILMET_NO_MEMORY_REUSE=1 measures without it).
  const bool reuse = !std::getenv("QUILMET_NO_MEMORY_REUSE");
  if (reuse) MemoryReuse::StartWithHugePages(argv);
  std::string path = "/tmp/quilmet-workflow.dcs";
  if (argc == 3 && std::string(argv[1]) == "--make") return MakeFile(argv[2]) ? 0 : 1;
  if (argc == 2) path = argv[1];
  if (!std::filesystem::exists(path) && !MakeFileApart(path)) return 1;

  if (reuse) MemoryReuse::KeepFreedMemory();
  std::printf("%-34s %12s %12s %15s\n", "step", "wall", "", "minor");
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  MainWindow::ResetProperties();
  MainWindow::InstallWindowLinks();
  InstallResultStoreRoutines();  // each run's grid rows are kept for the page, as in the window
  Chart11::ExploreAll = true;

  double total = 0;
  auto count = [&](Usage u) { total += u.ms; };
  count(Step("load 500,000 x 20", [&] {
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
  }));
  count(Step("describe 20 variables", [] {
    for (int c = 1; c <= kVars; ++c) Run(Stats1::ProcDescriptive, 2, c, 0, 0);
  }));
  Step("  describe one more variable", [] { Run(Stats1::ProcDescriptive, 2, 7, 0, 0); });
  count(Step("weighted frequencies, 10 codes", [] { Run(Stats1::ProcFreq, 1, 4, 0, 5); }));
  count(Step("weighted crosstab 5 x 2", [] {
    MainWindow::CheckBox1.SetValue(true);
    MainWindow::CheckBox2.SetValue(true);
    Run(Stats1::ProcXtab, 3, 2, 3, 5);
  }));
  std::printf("%-34s %9.1f ms\n", "workflow without distinct values", total);
  // Frequencies' own options (fit test, Pareto listing) start off, as the window sets them.
  MainWindow::CheckBox1.SetValue(false);
  MainWindow::CheckBox2.SetValue(false);
  Step("frequencies, 500,000 distinct", [] { Run(Stats1::ProcFreq, 1, 1, 0, 0); });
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
