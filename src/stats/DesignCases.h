#pragma once
// Reading the cases of a regression design: in its columns where it reads every row, or
// through the rows it picks.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "stats/Regression.h"

namespace stats::designCases {

// Cases the extended-precision sums take at a time.
inline constexpr std::size_t kPredictionBlock = 4096;

// Where case i lies in the columns: row i, where the design reads every row.
struct EveryRow {
  [[gnu::always_inline]] std::size_t operator()(std::size_t i) const { return i; }
};
// Row picks[i] - pickBase, where the design picks its cases.
struct PickedRows {
  const std::int64_t* rows;
  std::int64_t base;
  [[gnu::always_inline]] std::size_t operator()(std::size_t i) const { return static_cast<std::size_t>(rows[i] - base); }
};

// f(at) with the design's map from cases to rows (EveryRow or PickedRows): a pass is built
// for each, so one over every row reads its columns straight on.
template <class F>
decltype(auto) WithRows(const RegressionDesign& d, F&& f) {
  if (d.picks.empty()) return f(EveryRow{});
  return f(PickedRows{d.picks.data(), d.pickBase});
}

// Calls f(v) with column c's value (0: y) of each case, in case order.
template <class F>
void EachValue(const RegressionDesign& d, std::size_t c, F&& f) {
  const double* v = (c == 0 ? d.y : d.x[c - 1]).data();
  const std::size_t n = d.Cases();
  WithRows(d, [&](auto at) {
    for (std::size_t i = 0; i < n; ++i) f(v[at(i)]);
  });
}

// Column c's value (0: y) of case i.
inline double ValueOf(const RegressionDesign& d, std::size_t c, std::size_t i) {
  const std::span<const double> v = c == 0 ? d.y : d.x[c - 1];
  return WithRows(d, [&](auto at) { return v[at(i)]; });
}

// Column c's values of the cases (0: y), in case order: the column itself, or a copy of the
// picked rows in `copy`.
inline std::span<const double> CaseValues(const RegressionDesign& d, std::size_t c, std::vector<double>& copy) {
  if (d.picks.empty()) return c == 0 ? d.y : d.x[c - 1];
  copy.clear();
  copy.reserve(d.picks.size());
  EachValue(d, c, [&](double v) { copy.push_back(v); });
  return copy;
}

inline double MagnitudeOf(const RegressionDesign& d, std::size_t c) {
  double m = 0;
  EachValue(d, c, [&](double v) { m = std::max(m, std::fabs(v)); });
  return m;
}

// A copy of a design whose cases are laid out column by column, case i at row i, for the
// passes that take every row straight on.
struct Gathered {
  explicit Gathered(const RegressionDesign& d) : design(d), columns(d.x.size() + 1) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const std::span<const double> v = CaseValues(d, c, columns[c]);
      (c == 0 ? design.y : design.x[c - 1]) = v;
    }
    design.picks = {};
  }
  RegressionDesign design;
  std::vector<std::vector<double>> columns;
};

}  // namespace stats::designCases
