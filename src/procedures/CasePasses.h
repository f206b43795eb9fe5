#pragma once
// The passes over the cases that the procedures share: the cases of one variable, or of a
// first and a second, that their missing-value rules keep, within the control condition
// and the filter of the case settings, with their weights. A pass reads the case rows from
// 16 to the last case (row 15 + Count1), never the empty rows that DEnd takes in below it
// for typing: a case left out is one of the data set's cases, and a routine that counts
// them counts no more than Count1.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/Stats1.h"
#include "stats/Categories.h"

namespace Stats1 {

// Cases marked one bit a case, for a procedure that reads the cases' values where they lie:
// case k (from 0; data row 16 + k) is bit k % 64 of word k / 64.
using CaseMarks = std::vector<std::uint64_t>;
inline void Mark(CaseMarks& marks, std::size_t k) { marks[k / 64] |= std::uint64_t{1} << (k % 64); }
// Calls f(k) for every marked case k, in ascending order.
template <class F>
void ForEachMarked(std::span<const std::uint64_t> marks, F&& f) {
  for (std::size_t w = 0; w < marks.size(); ++w) {
    const std::size_t base = w * 64;
    for (std::uint64_t m = marks[w]; m; m &= m - 1) f(base + static_cast<std::size_t>(std::countr_zero(m)));
  }
}

// How a weighted pass takes a case whose weight is 0, negative or missing.
enum class UnusableWeight {
  LeftOut,  // it is not kept
  Kept,     // it is kept with its weight, for a statistic that leaves it out of its counts itself
};

// The kept cases of one variable: its cell not missing by its rule (and a number, when
// one is needed), the control test and the filter passed, and in a weighted pass a usable
// weight (unless such cases are kept). A column below 1 tests only control and filter.
// Valid while the data set does not change.
class OneColumnPass {
 public:
  OneColumnPass(double column, bool needNumber, double weight = 0, UnusableWeight unusable = UnusableWeight::LeftOut,
                const CaseSettings& settings = CaseSettings::Current());

  // The case rows of the pass, from 0 at the first case row.
  std::size_t Rows() const { return rows_; }
  // Calls f(i) for each kept case i, in case order, and returns the number of cases it
  // left out; an f that returns bool ends the pass when it returns false, and the number
  // is then of the cases the pass went through.
  template <class F>
  double ForEachKept(F&& f) const {
    // Read once: f's writes may alias them.
    const std::size_t rows = rows_;
    const bool testCase = !use_.PassesAll(), testWeight = testWeight_;
    double leftOut = 0;
    for (std::size_t i = 0; i < rows; ++i) {
      if (!Keeps(i, testCase, testWeight)) {
        leftOut += 1;
        continue;
      }
      if constexpr (std::is_same_v<std::invoke_result_t<F&, std::size_t>, bool>) {
        if (!f(i)) return leftOut;
      } else {
        f(i);
      }
    }
    return leftOut;
  }
  // Calls number(i, x) for each kept case whose cell holds a number x and other(i) for each
  // other kept case, in case order, and returns the number of cases it left out; either
  // ends the pass when it returns false, the number then of the cases the pass went
  // through. Where the column's missing-value rule is the only test, a cell that holds a
  // number is decided from the column's numbers as they lie, without a branch on its text.
  template <class OnNumber, class OnOther>
  double ForEachKeptNumber(OnNumber&& number, OnOther&& other) const {
    DataTable::ColumnView view;
    Cases::NumberRule rule;
    if (testWeight_ || !use_.OnlyValueRule(view, rule))
      return ForEachKept([&](std::size_t i) {
        const double x = Number(i);
        return x == x ? number(i, x) : other(i);
      });
    const std::size_t rows = rows_, numbers = std::min(rows, view.NumberCount());
    const double* xs = view.Numbers();
    double leftOut = 0;
    auto none = [&](std::size_t i) {  // a cell that holds no number
      if (Keeps(i, true, false)) return other(i);
      leftOut += 1;
      return true;
    };
    auto walk = [&](auto ruled) {
      for (std::size_t i = 0; i < numbers; ++i) {
        const double x = xs[i];
        if (x != x) {
          if (!none(i)) return false;
        } else if (ruled && rule.Missing(x)) {
          leftOut += 1;
        } else if (!number(i, x)) {
          return false;
        }
      }
      return true;
    };
    // Without a rule that makes a number missing, the numbers take no test.
    if (!(rule.any ? walk(std::true_type()) : walk(std::false_type()))) return leftOut;
    for (std::size_t i = numbers; i < rows; ++i)
      if (!none(i)) return leftOut;
    return leftOut;
  }
  // True when the column's missing-value rule is the only test of a case (no control test,
  // filter or weight test): a pass over many cases may then read the column's numbers from
  // `view` itself, a number x kept when !rule.Missing(x) and a cell that holds none when
  // KeepsNonNumber(i).
  bool OnlyValueRule(DataTable::ColumnView& view, Cases::NumberRule& rule) const {
    return !testWeight_ && use_.OnlyValueRule(view, rule);
  }
  // Whether case i, whose cell holds no number, is kept, where the rule is the only test.
  bool KeepsNonNumber(std::size_t i) const { return Keeps(i, true, false); }
  // Clears keep[i] for each case from + i the pass does not keep (and each entry beyond its
  // rows): keep holds the cases from `from` on. A pass that only needs a number its rule
  // keeps tests the column's numbers alone.
  void LeaveOut(std::span<unsigned char> keep, std::size_t from = 0) const;
  // Whether LeaveOut reads nothing but the column's numbers, so that passes over parts of
  // the cases may run side by side.
  bool LeavesOutByNumbers() const {
    DataTable::ColumnView view;
    Cases::NumberRule rule;
    return ByNumbers(view, rule);
  }

  // Appends each kept case's number and, in a weighted pass, its weight, in case order;
  // returns the number of cases it left out.
  double Gather(std::vector<double>& values, std::vector<double>& weights) const {
    return ForEachKept([&](std::size_t i) {
      if (weighted_) weights.push_back(Weight(i));
      values.push_back(Number(i));
    });
  }

  double Number(std::size_t i) const { return values_.Num(i); }
  std::string_view Cell(std::size_t i) const { return values_.Cell(i); }
  bool Weighted() const { return weighted_; }
  double Weight(std::size_t i) const { return weights_.Num(i); }
  // The weights' column, for a pass that reads their numbers where they lie (Weight(i) is
  // NaN past its NumberCount()).
  const DataTable::ColumnView& WeightColumn() const { return weights_; }

 private:
  // Whether a case is kept when its cell holds a number its rule keeps, and only then: the
  // column's numbers in `view`, its rule in `rule`.
  bool ByNumbers(DataTable::ColumnView& view, Cases::NumberRule& rule) const {
    return !testWeight_ && use_.OnlyNumbers(view, rule);
  }
  // Whether case i is kept, by the tests a pass needs.
  bool Keeps(std::size_t i, bool testCase, bool testWeight) const {
    return (!testCase || use_.Use(kFirstCaseRow + static_cast<std::int64_t>(i))) &&
           (!testWeight || stats::UsableWeight(Weight(i)));
  }
  CaseSelector use_;
  DataTable::ColumnView values_, weights_;
  std::size_t rows_ = 0;
  bool weighted_ = false, testWeight_ = false;
};

// What a pass over the cases of a first (y) and a second (x) variable reads: their
// columns and missing-value rules, the control and filter tests, the last case row.
struct TwoColumnPass {
  explicit TwoColumnPass(double y, double x, const CaseSettings& settings = CaseSettings::Current());
  // The case rows of the pass, from 0 at the first case row.
  std::size_t Rows() const { return rows; }
  // The first rows, from 0, where both columns hold numbers in a row (yv.Numbers(),
  // xv.Numbers()); the cells after them read one at a time.
  std::size_t NumberRows() const { return std::min({rows, yv.NumberCount(), xv.NumberCount()}); }
  // Case i's cell of the first or the second variable is missing by its rule; a number's
  // text is never read.
  bool YMissing(std::size_t i, double num) const { return Missing(yv, *yRule, i, num); }
  bool XMissing(std::size_t i, double num) const { return Missing(xv, *xRule, i, num); }

  // Calls pair(i, y, x) for each case whose two cells are numbers that their rules keep,
  // within the control condition and the filter, in case order; returns the number of
  // those left out. A case without two numbers is no pair and counts nowhere.
  template <class Pair>
  double ForEachPair(Pair&& pair) const {
    double missing = 0;
    const std::size_t n = rows;  // read once: pair's writes may alias it
    const bool everyCase = controlAndFilter.PassesAll();
    for (std::size_t i = 0; i < n; ++i) {
      const double y = yv.Num(i), x = xv.Num(i);
      if (y != y || x != x) continue;
      if (YMissing(i, y) || XMissing(i, x) || !(everyCase || controlAndFilter.Use(Row(i)))) {
        missing += 1;
        continue;
      }
      pair(i, y, x);
    }
    return missing;
  }

  // Which variables hold a kept value that is no number on some case row, whatever the
  // other cell, the control test or the filter: a variable is numeric when all its kept
  // values are numbers, judged on every case.
  struct Texts {
    bool y = false, x = false;
  };
  // Calls f(i, y, x) with the cells' numbers (NaN for a text) for each case whose two cells
  // their rules keep (the first a number, when yNumber), within the control condition and
  // the filter, in case order; with texts, notes the variables that hold a text.
  template <class F>
  void ForEachKept(bool yNumber, F&& f) const {
    Kept<false>(yNumber, f, nullptr);
  }
  template <class F>
  void ForEachKept(bool yNumber, F&& f, Texts& texts) const {
    Kept<true>(yNumber, f, &texts);
  }

  // Calls pair(i, y, x) for each case whose two cells hold numbers that their rules keep,
  // within the control condition and the filter, and other(i, y, x) (NaN for a cell that
  // holds no number) for each other case whose two cells their rules keep there, in case
  // order; notes the variables that hold a text as ForEachKept does. Without a control
  // test or filter, two numbers are decided from the columns' numbers as they lie, without
  // a branch on their texts.
  template <class Pair, class Other>
  void ForEachKeptNumbers(Pair&& pair, Other&& other, Texts& texts) const {
    auto either = [&](std::size_t i, double y, double x) {
      if (y == y && x == x) pair(i, y, x);
      else other(i, y, x);
    };
    if (!controlAndFilter.PassesAll()) return Kept<true>(false, either, &texts);
    const std::size_t n = rows, numbers = NumberRows();
    const double* ys = yv.Numbers();
    const double* xs = xv.Numbers();
    const Cases::NumberRule yr(*yRule), xr(*xRule);
    auto walk = [&](auto ruled) {
      for (std::size_t i = 0; i < numbers; ++i) {
        const double y = ys[i], x = xs[i];
        if (y == y && x == x) {
          if (!ruled || !(yr.Missing(y) || xr.Missing(x))) pair(i, y, x);
        } else {
          OneKept(i, y, x, other, texts);
        }
      }
    };
    // Without a rule that makes a number missing, the numbers take no test.
    if (yr.any || xr.any) walk(std::true_type());
    else walk(std::false_type());
    for (std::size_t i = numbers; i < n; ++i) OneKept(i, yv.Num(i), xv.Num(i), other, texts);
  }

  static std::int64_t Row(std::size_t i) { return kFirstCaseRow + static_cast<std::int64_t>(i); }

  DataTable::ColumnView yv, xv;
  const Cases::MissingRule* yRule;
  const Cases::MissingRule* xRule;
  char sep;
  CaseSelector controlAndFilter;
  std::size_t rows;

 private:
  // Case i, one of whose cells may hold no number, by the tests of Kept with texts noted,
  // where there is no control test or filter.
  template <class F>
  void OneKept(std::size_t i, double y, double x, F& f, Texts& texts) const {
    const bool yOut = YMissing(i, y), xOut = XMissing(i, x);
    texts.y = texts.y || (!yOut && y != y);
    texts.x = texts.x || (!xOut && x != x);
    if (!yOut && !xOut) f(i, y, x);
  }
  template <bool kNoteTexts, class F>
  void Kept(bool yNumber, F& f, [[maybe_unused]] Texts* texts) const {
    const std::size_t n = rows;  // read once: f's writes may alias it
    const bool everyCase = controlAndFilter.PassesAll();
    bool yText = false, xText = false;
    for (std::size_t i = 0; i < n; ++i) {
      const double y = yv.Num(i), x = xv.Num(i);
      bool out;
      if constexpr (kNoteTexts) {
        const bool yOut = YMissing(i, y), xOut = XMissing(i, x);
        yText |= !yOut && y != y;
        xText |= !xOut && x != x;
        out = yOut || xOut || (yNumber && y != y);
      } else {
        out = (yNumber && y != y) || YMissing(i, y) || XMissing(i, x);
      }
      if (!out && (everyCase || controlAndFilter.Use(Row(i)))) f(i, y, x);
    }
    if constexpr (kNoteTexts) {
      texts->y = texts->y || yText;
      texts->x = texts->x || xText;
    }
  }
  bool Missing(const DataTable::ColumnView& v, const Cases::MissingRule& rule, std::size_t i, double num) const {
    return Cases::IsMissingCell(rule, num == num ? std::string_view() : v.Cell(i), num, sep);
  }
};

}  // namespace Stats1
