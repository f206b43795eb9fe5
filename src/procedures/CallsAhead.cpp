/*
 * Plans the batches of calls computed ahead and hands each to DescribeAhead or CountAhead, as the
 * row of the current StatProc says. Before(at) comes ahead of the call over each column: inside
 * the current batch it returns at once, past its end it drops the old figures and computes the
 * next batch. AheadFor records the state that figures were made under, so figures from another
 * state are not served.
 */
#include "procedures/CallsAhead.h"

#include <algorithm>
#include <mutex>
#include <numeric>
#include <string>

#include "base/MemoryReuse.h"
#include "charts/builder/ChartsModule.h"
#include "datafile/ReadThreads.h"
#include "procedures/DescriptivesAhead.h"
#include "procedures/FrequenciesAhead.h"
#include "procedures/Procedures.h"

namespace Stats1 {

unsigned CallsAheadThreads = 0;
std::size_t CallsAheadCases = std::size_t{1} << 20;

AheadFor AheadFor::Current(bool option) {
  return {.stamp = Array1.Stamp(),
          .code = StatProc,
          .weight = DCW,
          .settings = CaseSettings::Current(),
          .sep = DecimalChar(),
          .option = option};
}

// CreateChart is read now, not stored: while it is set, no figures serve, whatever they were made
// for.
bool AheadFor::Serves(const AheadFor& now) const {
  return stamp == now.stamp && code == now.code && weight == now.weight && sep == now.sep && option == now.option &&
         !ChartsModule::CreateChart && settings == now.settings;
}

void OnSlots(std::size_t n, unsigned threads, const std::function<void(std::size_t, std::size_t)>& job) {
  std::mutex lock;
  std::vector<std::size_t> free(threads);  // (never more than `threads`: a push follows a pop)
  std::iota(free.begin(), free.end(), std::size_t{0});
  ReadThreads::OnThreads(n, threads, [&](std::size_t k, std::string&) {
    std::size_t slot;
    {
      const std::lock_guard<std::mutex> hold(lock);
      slot = free.back();
      free.pop_back();
    }
    // Runs outside the lock, so jobs overlap and only the handing over of slots is serialized.
    job(k, slot);
    const std::lock_guard<std::mutex> hold(lock);
    free.push_back(slot);
    return true;
  });
}

void GiveBackAfterRunningOut() noexcept { MemoryReuse::GiveBackFreedMemory(); }

namespace {

void DropAll() {
  DropDescribedAhead();
  DropCountedAhead();
}

}  // namespace

CallsAhead::~CallsAhead() { DropAll(); }

void CallsAhead::Before(std::size_t at) {
  if (at < end_) return;
  // Every early return below leaves this end in place, so the remaining calls return at the first
  // test and no batch is tried again, even after memory ran out.
  end_ = columns_.size();  // unless a batch is computed below, each call computes its own
  DropAll();
  const ProcedureRow* row = ProcedureOf(StatProc);
  const ComputedAhead ahead = row ? row->ahead : ComputedAhead::None;
  const bool describes = ahead == ComputedAhead::Described, counts = ahead == ComputedAhead::Counted;
  if ((!describes && !counts) || ChartsModule::CreateChart || at >= columns_.size()) return;
  const std::span<const double> rest = std::span<const double>(columns_).subspan(at);
  const auto rows = static_cast<std::size_t>(std::max(0.0, Count1));
  const unsigned cores = ReadThreads::ThreadsFor(CallsAheadThreads);
  // A few cases are not worth starting threads for.
  constexpr std::size_t kWorthThreads = std::size_t{1} << 20;
  if (cores < 2 || rest.size() < 2 || (CallsAheadThreads == 0 && rows * rest.size() < kWorthThreads)) return;
  // With 250,000 rows a thread's share is 1048576 / 250000 = 4 columns, so 8 cores take up to 32;
  // above 1048576 rows the quotient is 0 and is raised to 1. The inner max keeps zero rows from
  // dividing by zero.
  const std::size_t each = std::max<std::size_t>(1, CallsAheadCases / std::max<std::size_t>(rows, 1));
  const std::size_t n = std::min(rest.size(), each * cores);
  const auto threads = static_cast<unsigned>(std::min<std::size_t>(cores, n));
  if (threads < 2) return;
  const std::span<const double> batch = rest.first(n);
  // Only a computed batch pulls the end back: from column 0 with n = 32, Before(32) computes the
  // next.
  if (describes ? DescribeAhead(batch, threads) : CountAhead(batch, threads)) end_ = at + n;
}

}  // namespace Stats1
