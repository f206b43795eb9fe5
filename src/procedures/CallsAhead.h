#pragma once
// A run of one call per variable (the descriptives, the frequencies) computes its calls'
// figures ahead, on as many threads as the readers read on: each variable's kept cases
// gathered and described or counted on a thread of its own, from the data set as it stands
// and the run's settings read on the calling thread first. The calls then take them in
// order on the calling thread, which alone formats, files the reports and writes the grid
// rows, the charts and every module property, so the run leaves what a run of one call
// after another leaves. The figures are computed a batch of variables at a time, each
// thread's share of a batch about one call's work, and the batch's calls are filed, the
// window taking its turn between them, before the next batch is computed: the window waits
// for its turn no longer than in a run on one thread. A call whose data set or settings
// have changed since computes its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "base/OutOfMemory.h"
#include "model/Stats1.h"
#include "procedures/CasePasses.h"
#include "stats/CellValue.h"

namespace Stats1 {

// The most threads the calls are computed on: 0, one a core the readers read on (on
// enough cases to pay for them); 1, none (each call computes its own); more, that many
// however few the cases.
extern unsigned CallsAheadThreads;
// The cases a thread's share of a batch goes through: about one call over a variable of a
// million cases, so that between two turns of the window the run works about as long as
// one call on one thread would.
extern std::size_t CallsAheadCases;

// What figures computed ahead were computed for: the data set as it stood and the run's
// settings; `option`, a setting of the procedure's own that its figures depend on.
struct AheadFor {
  std::uint64_t stamp = 0;
  double code = 0, weight = 0;
  CaseSettings settings;
  char sep = '.';
  bool option = false;
  static AheadFor Current(bool option);
  // Whether figures made for `made` serve a call with these settings.
  bool Serves(const AheadFor& now) const;
};

// The figures of the calls over some columns and what they were computed for.
template <class Figures>
struct FiguresAhead {
  AheadFor made;
  std::vector<double> columns;
  std::vector<Figures> calls;

  // The figures computed for a call over this column, null when none were or the data set
  // or the settings are no longer those they were computed for.
  const Figures* For(double column, bool option = false) const {
    if (calls.empty() || !made.Serves(AheadFor::Current(option))) return nullptr;
    for (std::size_t k = 0; k < columns.size(); ++k)
      if (columns[k] == column) return &calls[k];
    return nullptr;
  }
  void Drop() {
    columns.clear();
    calls.clear();
    calls.shrink_to_fit();
  }
};

// Runs job(k, slot) for k from 0 to n - 1 on `threads` threads, slot (below `threads`) a
// room that no other job uses meanwhile. Memory running out on any thread is thrown here.
void OnSlots(std::size_t n, unsigned threads, const std::function<void(std::size_t, std::size_t)>& job);
// Gives back the memory freed after computing ahead ran out of it.
void GiveBackAfterRunningOut() noexcept;

// A thread's room for a variable's kept cases: their numbers and, in a weighted run, their
// weights, taken before the threads start; their cell values, gathered only for a
// variable that holds a text, on the thread.
struct CaseRoom {
  std::vector<double> numbers, weights;
  std::vector<stats::CellValue> values;
};

// Computes compute(column, pass, room, figures) for each column on `threads` threads into
// `ahead`, each column's pass made here first (the threads only read the data set through
// them) and each thread with a room of its own. False, with nothing kept, when memory ran
// out: memory that ran out on several threads, each holding a variable's cases, may do for
// one, and the calls then compute their own one after another, as the readers read again
// on one thread.
template <class Figures, class Compute>
bool ComputeOnThreads(FiguresAhead<Figures>& ahead, std::span<const double> columns, unsigned threads, bool option,
                      bool needNumber, UnusableWeight unusable, Compute&& compute) {
  ahead.Drop();
  ahead.made = AheadFor::Current(option);
  std::vector<Figures> calls;
  std::vector<CaseRoom> rooms;
  try {
    std::vector<OneColumnPass> passes;
    passes.reserve(columns.size());
    for (const double c : columns) passes.emplace_back(c, needNumber, ahead.made.weight, unusable, ahead.made.settings);
    const auto rows = static_cast<std::size_t>(std::max(0.0, Count1));
    rooms.resize(threads);
    for (CaseRoom& room : rooms) {
      room.numbers.reserve(rows);
      if (ahead.made.weight > 0) room.weights.reserve(rows);
    }
    calls.resize(columns.size());
    OnSlots(columns.size(), threads,
            [&](std::size_t k, std::size_t slot) { compute(columns[k], passes[k], rooms[slot], calls[k]); });
    ahead.columns.assign(columns.begin(), columns.end());
  } catch (...) {
    if (!Memory::RanOut()) throw;
    ahead.Drop();
    calls = {};
    rooms = {};
    GiveBackAfterRunningOut();
    return false;
  }
  ahead.calls = std::move(calls);
  return true;
}

// The calls of a run over these columns (the dependent list, in order), computed ahead a
// batch at a time for a procedure that computes them so; what is left of them goes with it.
class CallsAhead {
 public:
  explicit CallsAhead(std::vector<double> columns) : columns_(std::move(columns)) {}
  CallsAhead(const CallsAhead&) = delete;
  CallsAhead& operator=(const CallsAhead&) = delete;
  ~CallsAhead();
  // Before the call over columns[at]: the batch from it on computed, unless it is already.
  void Before(std::size_t at);

 private:
  std::vector<double> columns_;
  std::size_t end_ = 0;  // the batch computed last ends before this column
};

}  // namespace Stats1
