#include "procedures/CasePasses.h"

#include <algorithm>

#include "base/WorkCount.h"
#include "model/Text.h"

namespace Stats1 {

namespace {

std::int64_t LastCaseRow(const CaseSettings& settings) {
  return std::min(Text::TruncIndex(settings.lastRow), kFirstCaseRow - 1 + Text::TruncIndex(Count1));
}

std::size_t CaseRowsOf(const CaseSettings& settings) {
  const std::int64_t last = LastCaseRow(settings);
  return last >= kFirstCaseRow ? static_cast<std::size_t>(last - kFirstCaseRow + 1) : 0;
}

}  // namespace

OneColumnPass::OneColumnPass(double column, bool needNumber, double weight, UnusableWeight unusable,
                             const CaseSettings& settings)
    : use_(column, needNumber, settings),
      values_(column >= 1 ? Array1.View(Text::TruncIndex(column)) : DataTable::ColumnView()),
      weights_(weight > 0 ? Array1.View(Text::TruncIndex(weight)) : DataTable::ColumnView()),
      rows_(CaseRowsOf(settings)),
      weighted_(weight > 0),
      testWeight_(weight > 0 && unusable == UnusableWeight::LeftOut) {
  WorkCount::AddRows(rows_);
}

void OneColumnPass::LeaveOut(std::span<unsigned char> keep, std::size_t from) const {
  // The entries of keep within the pass's rows.
  const std::size_t rows = rows_ > from ? std::min(rows_ - from, keep.size()) : 0;
  std::fill(keep.begin() + static_cast<std::ptrdiff_t>(rows), keep.end(), 0);
  DataTable::ColumnView view;
  Cases::NumberRule rule;
  // The tests have no side effects, so a pass that only needs a number runs over the
  // column's contiguous numbers without a branch a case.
  if (ByNumbers(view, rule)) {
    const std::span<const double> part = view.NumbersIn(from, from + rows);
    const std::size_t numbers = part.size();
    const double* x = part.data();
    // The marks are bytes, which could alias the numbers as far as the compiler knows: said
    // apart, and each kept or cleared by a pick, the pass is taken in vectors.
    unsigned char* __restrict marks = keep.data();
    if (rule.any) {
      for (std::size_t i = 0; i < numbers; ++i) marks[i] = ((x[i] == x[i]) & !rule.Missing(x[i])) ? marks[i] : 0;
    } else {
      for (std::size_t i = 0; i < numbers; ++i) marks[i] = x[i] == x[i] ? marks[i] : 0;
    }
    std::fill(keep.begin() + static_cast<std::ptrdiff_t>(numbers), keep.begin() + static_cast<std::ptrdiff_t>(rows), 0);
    return;
  }
  const bool testCase = !use_.PassesAll();
  for (std::size_t i = 0; i < rows; ++i)
    if (keep[i]) keep[i] = Keeps(from + i, testCase, testWeight_);
}

TwoColumnPass::TwoColumnPass(double y, double x, const CaseSettings& settings)
    : yv(Array1.View(Text::TruncIndex(y))),
      xv(Array1.View(Text::TruncIndex(x))),
      yRule(&Array1.Rule(Text::TruncIndex(y))),
      xRule(&Array1.Rule(Text::TruncIndex(x))),
      sep(Array1.DecimalSeparator()),
      controlAndFilter(0, false, settings),
      rows(CaseRowsOf(settings)) {
  WorkCount::AddRows(rows);
}

}  // namespace Stats1
