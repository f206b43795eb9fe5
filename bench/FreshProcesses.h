#pragma once
// First runs against warm runs, each step in fresh processes of its own: the program is
// started again with the step's name, and the child prints one line of figures that the
// parent gathers. The table gives the median of the processes (not the best of them)
// for each figure, and whether the first run stays within the bound: three times the warm
// run or the warm run plus 5 ms, whichever is larger.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "RunCounters.h"

namespace bench {

// What one process measured of its step: first and warm run (wall and CPU ms), and the
// memory the process holds at rest before the first run and after the runs (VmRSS, MB).
struct StepFigures {
  double first = 0, warm = 0, firstCpu = 0, warmCpu = 0, restBefore = 0, restAfter = 0;
};

constexpr const char* kFiguresTag = "@figures";

// The line a child prints for its parent.
inline void PrintFigures(const Usage& first, const Usage& warm, double restBefore, double restAfter) {
  std::printf("%s %.3f %.3f %.3f %.3f %.2f %.2f\n", kFiguresTag, first.ms, warm.ms, first.cpuMs, warm.cpuMs,
              restBefore, restAfter);
  std::fflush(stdout);
}

// Runs the program again with args in a fresh process; its figures, or false when it
// printed none. Any other line it prints goes to stderr.
inline bool RunApart(const std::vector<std::string>& args, StepFigures& out) {
  int fd[2];
  if (pipe(fd) != 0) return false;
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    dup2(fd[1], STDOUT_FILENO);
    close(fd[0]);
    close(fd[1]);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  close(fd[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  close(fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  bool found = false;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.rfind(kFiguresTag, 0) == 0) {
      found = std::sscanf(line.c_str() + std::string(kFiguresTag).size(), "%lf %lf %lf %lf %lf %lf", &out.first,
                          &out.warm, &out.firstCpu, &out.warmCpu, &out.restBefore, &out.restAfter) == 6;
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  }
  return found && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The bound a first run is held to, from its warm run (ms).
inline double FirstRunBound(double warm) { return std::max(3 * warm, warm + 5); }

inline void PrintTableHeading(int processes) {
  std::printf("median of %d fresh processes; wall ms (CPU ms), memory at rest VmRSS MB\n", processes);
  std::printf("%-14s %18s %18s %9s %5s %6s %6s %8s %8s\n", "step", "first", "warm", "bound", "held", "cpu",
              "", "rest", "after");
}

// Runs each step in `processes` fresh processes (the program started as argv0 NAME extra...)
// and prints a row of medians for each. Returns the number of steps over the bound.
inline int MedianTable(const char* argv0, const std::vector<std::string>& names,
                       const std::vector<std::string>& extra, int processes) {
  PrintTableHeading(processes);
  int over = 0;
  for (const std::string& name : names) {
    std::vector<double> first, warm, firstCpu, warmCpu, before, after;
    for (int k = 0; k < processes; ++k) {
      std::vector<std::string> args = {argv0, name};
      args.insert(args.end(), extra.begin(), extra.end());
      StepFigures f;
      if (!RunApart(args, f)) {
        std::fprintf(stderr, "%s: no figures\n", name.c_str());
        continue;
      }
      first.push_back(f.first);
      warm.push_back(f.warm);
      firstCpu.push_back(f.firstCpu);
      warmCpu.push_back(f.warmCpu);
      before.push_back(f.restBefore);
      after.push_back(f.restAfter);
    }
    const double mf = Median(first), mw = Median(warm), bound = FirstRunBound(mw);
    const bool held = mf <= bound;
    const bool heldCpu = Median(firstCpu) <= FirstRunBound(Median(warmCpu));
    if (!held) ++over;
    std::printf("%-14s %8.1f (%7.1f) %8.1f (%7.1f) %9.1f %5s %6s %8.1f %8.1f\n", name.c_str(), mf, Median(firstCpu),
                mw, Median(warmCpu), bound, held ? "yes" : "NO", heldCpu ? "yes" : "NO", Median(before),
                Median(after));
    std::fflush(stdout);
  }
  return over;
}

}  // namespace bench
