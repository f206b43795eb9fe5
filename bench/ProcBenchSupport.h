#pragma once
// The data set of the procedure benchmarks: 500,000 cases of a normal score (column 1),
// ten groups (column 2) and a retest, the score plus noise (column 3); and a runner that
// times one routine with the output log and the grid emptied between runs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/WindowLinks.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "output/OutputLog.h"
#include "ui/Services.h"

namespace bench {

constexpr std::int64_t kCases = 500000;

inline void InstallCases() {
  static bool done = false;
  if (done) return;
  done = true;
  ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
  MainWindow::ResetProperties();
  MainWindow::InstallWindowLinks();
  std::mt19937_64 rng(20261217);
  std::normal_distribution<double> normal(50, 10), noise(1, 2);
  std::uniform_int_distribution<int> pick(1, 10);
  Stats1::DataTable t(15 + kCases, 3);
  t.Set(Stats1::kNameRow, 1, "score");
  t.Set(Stats1::kNameRow, 2, "group");
  t.Set(Stats1::kNameRow, 3, "retest");
  for (std::int64_t i = 0; i < kCases; ++i) {
    const double x = std::round(normal(rng) * 1000) / 1000;
    t.Set(16 + i, 1, Text::NumStr(x));
    t.Set(16 + i, 2, std::to_string(pick(rng)));
    t.Set(16 + i, 3, Text::NumStr(std::round((x + noise(rng)) * 1000) / 1000));
  }
  Stats1::InstallDataSet(std::move(t), kCases, 3);
}

// Runs the routine on (y, x); the output log and the grid start empty each time.
// install: the data set to run on (the one above unless told).
inline void RunRoutine(benchmark::State& state, void (*routine)(), double y, double x, double code,
                       void (*install)() = InstallCases) {
  install();
  Stats1::DCY = y;
  Stats1::DCX = x;
  Stats1::StatProc = code;
  for (auto _ : state) {
    routine();
    benchmark::DoNotOptimize(Stats1::Out1.size());
    state.PauseTiming();
    MainWindow::ExploreListbox.DeleteAllRows();
    Stats1::ResetOutputProperties();
    state.ResumeTiming();
  }
}

}  // namespace bench
