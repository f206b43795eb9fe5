#pragma once
// The cases of a by-group run of the descriptives (means by group), gathered in one pass
// at its first category's call for every category and taken by each call, while the data
// set, the variables, the control condition and the filter are those they were gathered
// for. Kept between runs, so a run writes into memory it already has.
#include <span>
#include <string>

#include "stats/Descriptives.h"

namespace Stats1 {

// One call's cases, read where the run gathered them.
struct GroupCallCases {
  std::span<const double> x, w;  // the values and the weights (empty in an unweighted run)
  double missing = 0;            // the cases the call leaves out
  // The values are numbers (finite) with usable weights, as the run gathered them.
  bool kept = false;
  // Their figures, where the run found them with those of the other categories.
  const stats::Descriptives* described = nullptr;
};

// The cases of the call for this category (trimmed) of the grouping variable Stats1::DCX:
// the first category's call gathers afresh, so each run makes its one pass.
GroupCallCases CategoryCallCases(const std::string& category);

// The closing call's cases, every case with a grouping value in case order, where the
// categories' calls gathered them and they still stand; false where the call collects
// them itself.
bool TotalCallCases(GroupCallCases& out);

}  // namespace Stats1
