#include "procedures/CorrelationPairs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "datafile/ReadThreads.h"
#include "model/Text.h"
#include "procedures/CasePasses.h"

namespace Stats1 {

namespace {

// The cases that pass the control test and the filter.
CaseMarks KeptCases(const CaseSettings& settings) {
  const OneColumnPass controlAndFilter(0, false, 0, UnusableWeight::LeftOut, settings);
  CaseMarks out((controlAndFilter.Rows() + 63) / 64, 0);
  controlAndFilter.ForEachKept([&](std::size_t k) { Mark(out, k); });
  return out;
}

// The kept cases whose cell in the column is a number its missing-value rule does not
// exclude (reading numbers only: a text cell is no number, whatever it says).
CaseMarks ColumnMarks(double column, const CaseMarks& kept) {
  const auto c = Text::TruncIndex(column);
  const DataTable::ColumnView view = Array1.View(c);
  const Cases::MissingRule& rule = Array1.Rule(c);
  const char sep = Array1.DecimalSeparator();
  const double* nums = view.Numbers();
  const std::size_t count = std::min(view.NumberCount(), kept.size() * 64);
  CaseMarks out(kept.size(), 0);
  for (std::size_t w = 0; w * 64 < count; ++w) {
    std::uint64_t word = 0;
    const std::size_t end = std::min(count, w * 64 + 64);
    for (std::size_t k = w * 64; k < end; ++k) {
      const double v = nums[k];
      const bool usable = v == v && !Cases::IsMissingCell(rule, {}, v, sep);
      word |= static_cast<std::uint64_t>(usable) << (k % 64);
    }
    out[w] = word & kept[w];
  }
  return out;
}

std::span<const double> NumbersOf(double column) {
  const DataTable::ColumnView view = Array1.View(Text::TruncIndex(column));
  return {view.Numbers(), view.NumberCount()};
}

}  // namespace

CaseMarks PairMarks(double yCol, double xCol, const CaseSettings& settings) {
  const CaseMarks kept = KeptCases(settings);
  CaseMarks marks = ColumnMarks(yCol, kept);
  const CaseMarks x = ColumnMarks(xCol, kept);
  for (std::size_t w = 0; w < marks.size(); ++w) marks[w] &= x[w];
  return marks;
}

std::vector<MatrixPair> PearsonPairs(std::span<const double> columns, const CaseSettings& settings) {
  const CaseMarks kept = KeptCases(settings);
  std::vector<CaseMarks> marks;
  marks.reserve(columns.size());
  for (const double c : columns) marks.push_back(ColumnMarks(c, kept));
  std::vector<MatrixPair> pairs;
  std::vector<std::pair<std::size_t, std::size_t>> at;
  for (std::size_t i = 0; i < columns.size(); ++i)
    for (std::size_t j = i; j < columns.size(); ++j) {
      pairs.push_back({columns[i], columns[j], {}});
      at.emplace_back(i, j);
    }

  // Each pair is one thread's from start to end, so its sums run in case order as on
  // one thread; a few cases are not worth starting threads for.
  std::atomic<std::size_t> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    try {
      CaseMarks both(kept.size());
      for (std::size_t p; (p = next.fetch_add(1)) < pairs.size();) {
        const auto [i, j] = at[p];
        for (std::size_t w = 0; w < both.size(); ++w) both[w] = marks[i][w] & marks[j][w];
        pairs[p].test = stats::PearsonMarked(NumbersOf(columns[i]), NumbersOf(columns[j]), both);
      }
    } catch (...) {
      const std::lock_guard<std::mutex> hold(failureLock);
      if (!failure) failure = std::current_exception();
      next = pairs.size();
    }
  };
  const std::size_t cases = kept.size() * 64;
  const unsigned threads = cases * pairs.size() < (std::size_t{1} << 22)
                               ? 1u
                               : static_cast<unsigned>(std::min<std::size_t>(ReadThreads::ThreadsFor(0), pairs.size()));
  std::vector<std::thread> helpers;
  try {
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // Fewer threads do the same work.
  }
  work();
  for (std::thread& t : helpers) t.join();
  if (failure) std::rethrow_exception(failure);
  return pairs;
}

}  // namespace Stats1
