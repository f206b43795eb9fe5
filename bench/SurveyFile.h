#pragma once
// The survey file of bench_workflow, bench_first_runs and bench_loads: `cases` cases of
// 20 variables. Columns: 1 id, 2 region (5 codes), 3 sex (2 codes), 4 rating (10 codes),
// 5 weight, 6 to 20 continuous measures m1 to m15 with a few empty cells.
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "datafile/DataSaver.h"
#include "model/DataTable.h"
#include "model/Text.h"

namespace bench {

constexpr int kSurveyVars = 20;

inline bool MakeSurveyFile(const std::string& path, std::int64_t cases) {
  std::mt19937_64 rng(20261217);
  std::uniform_int_distribution<int> five(1, 5), two(1, 2), ten(1, 10), gap(0, 199);
  std::uniform_real_distribution<double> weight(0.5, 2.5);
  std::normal_distribution<double> normal(50, 10);
  Stats1::DataTable t(15 + cases, kSurveyVars);
  const char* names[] = {"id", "region", "sex", "rating", "weight"};
  for (int c = 1; c <= kSurveyVars; ++c)
    t.Set(Stats1::kNameRow, c, c <= 5 ? std::string(names[c - 1]) : "m" + std::to_string(c - 5));
  for (std::int64_t i = 0; i < cases; ++i) {
    const std::int64_t r = 16 + i;
    t.Set(r, 1, std::to_string(i + 1));
    t.Set(r, 2, std::to_string(five(rng)));
    t.Set(r, 3, std::to_string(two(rng)));
    t.Set(r, 4, std::to_string(ten(rng)));
    t.Set(r, 5, Text::NumStr(std::round(weight(rng) * 100) / 100));
    for (int c = 6; c <= kSurveyVars; ++c) {
      if (gap(rng) == 0) continue;  // about one cell in 200 is missing
      t.Set(r, c, Text::NumStr(std::round(normal(rng) * 100) / 100));
    }
  }
  std::string error;
  if (!DataSaver::SaveToPath(t, cases, kSurveyVars, path, &error)) {
    std::fprintf(stderr, "could not write %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

// Makes the file in a child process, so none of its memory is warm in this one.
inline bool MakeSurveyFileApart(const std::string& path, std::int64_t cases) {
  std::fprintf(stderr, "making %s ...\n", path.c_str());
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) _exit(MakeSurveyFile(path, cases) ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A count with thousands separators, for the steps' names.
inline std::string Thousands(std::int64_t n) {
  std::string s = std::to_string(n);
  for (int at = static_cast<int>(s.size()) - 3; at > 0; at -= 3) s.insert(static_cast<std::size_t>(at), ",");
  return s;
}

}  // namespace bench
