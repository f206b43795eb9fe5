#include "procedures/DescriptivesAhead.h"

#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "base/MemoryReuse.h"
#include "charts/builder/ChartsModule.h"
#include "datafile/ReadThreads.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/ExploreOptions.h"
#include "procedures/CasePasses.h"
#include "stats/Distributions.h"

namespace Stats1 {

unsigned DescribeAheadThreads = 0;

namespace {

// The figures of a run's calls and what they were computed for.
struct Ahead {
  std::uint64_t stamp = 0;
  double weight = 0;
  CaseSettings settings;
  bool histogram = false;
  char sep = '.';
  std::vector<double> columns;
  std::vector<DescribedCall> calls;
};

Ahead& Computed() {
  static Ahead ahead;
  return ahead;
}

bool SameCases(const CaseSettings& a, const CaseSettings& b) {
  return a.controlColumn == b.controlColumn && a.controlOp == b.controlOp && a.controlValue == b.controlValue &&
         a.filter == b.filter && a.filterColumn == b.filterColumn && a.lastRow == b.lastRow;
}

// One variable's kept cases (and their weights), as the call gathers them, described.
void Describe(const OneColumnPass& pass, bool histogram, char sep, std::vector<double>& values,
              std::vector<double>& weights, DescribedCall& call) {
  values.clear();
  weights.clear();
  call.missing = pass.Gather(values, weights);
  call.any = !values.empty();
  if (!call.any) return;
  call.d = stats::Describe(values, weights, [](double df) { return Distributions::tcv95(df); });
  const stats::Descriptives& d = call.d;
  // (The report's extra decimals: a mean below 1.)
  if (histogram)
    call.histogram = stats::TextHistogram(values, weights, d.min, d.max, d.mean < 1 ? 5 : 2, sep,
                                          std::string(OutputLog::EOL));
  call.classes = stats::ExploreHistogram(values, weights, d.min, d.max, sep);
}

}  // namespace

void DescribeAhead(std::span<const double> columns) {
  DropDescribedAhead();
  if (StatProc != 2 || ChartsModule::CreateChart || columns.size() < 2) return;
  const auto rows = static_cast<std::size_t>(std::max(0.0, Count1));
  const unsigned cores = ReadThreads::ThreadsFor(DescribeAheadThreads);
  // A few cases are not worth starting threads for.
  if (cores < 2 || (DescribeAheadThreads == 0 && rows * columns.size() < (std::size_t{1} << 20))) return;
  Ahead& ahead = Computed();
  ahead.stamp = Array1.Stamp();
  ahead.weight = DCW;
  ahead.settings = CaseSettings::Current();
  ahead.histogram = MainWindow::CheckBox2.Value();
  ahead.sep = DecimalChar();
  ahead.columns.assign(columns.begin(), columns.end());
  // Each call's pass is made here, where the settings are read; the threads only read
  // the data set through them.
  std::vector<OneColumnPass> passes;
  passes.reserve(columns.size());
  for (const double c : columns) passes.emplace_back(c, true, DCW, UnusableWeight::LeftOut, ahead.settings);
  const unsigned threads = static_cast<unsigned>(std::min<std::size_t>(cores, columns.size()));
  // Every thread's room for a variable's cases, taken before they start.
  std::vector<std::pair<std::vector<double>, std::vector<double>>> room;
  std::mutex lock;
  std::vector<std::size_t> free(threads);
  for (unsigned t = 0; t < threads; ++t) free[t] = t;
  std::vector<DescribedCall> calls;
  try {
    room.resize(threads);
    for (auto& [values, weights] : room) {
      values.reserve(rows);
      if (DCW > 0) weights.reserve(rows);
    }
    calls.resize(columns.size());
    ReadThreads::OnThreads(columns.size(), threads, [&](std::size_t k, std::string&) {
      std::size_t slot;
      {
        const std::lock_guard<std::mutex> hold(lock);
        slot = free.back();
        free.pop_back();
      }
      Describe(passes[k], ahead.histogram, ahead.sep, room[slot].first, room[slot].second, calls[k]);
      const std::lock_guard<std::mutex> hold(lock);
      free.push_back(slot);
      return true;
    });
  } catch (const std::bad_alloc&) {
    // Memory that ran out on several threads, each holding a variable's cases, may do for
    // one: the calls then gather their own, one after another, as the readers read again
    // on one thread.
    DropDescribedAhead();
    calls = {};
    room = {};
    MemoryReuse::GiveBackFreedMemory();
    return;
  }
  ahead.calls = std::move(calls);
}

const DescribedCall* DescribedAhead(double column) {
  const Ahead& ahead = Computed();
  if (ahead.calls.empty() || ahead.stamp != Array1.Stamp() || ahead.weight != DCW ||
      !SameCases(ahead.settings, CaseSettings::Current()) || ahead.histogram != MainWindow::CheckBox2.Value() ||
      ahead.sep != DecimalChar() || StatProc != 2 || ChartsModule::CreateChart)
    return nullptr;
  for (std::size_t k = 0; k < ahead.columns.size(); ++k)
    if (ahead.columns[k] == column) return &ahead.calls[k];
  return nullptr;
}

void DropDescribedAhead() {
  Ahead& ahead = Computed();
  ahead.columns.clear();
  ahead.calls.clear();
  ahead.calls.shrink_to_fit();
}

}  // namespace Stats1
