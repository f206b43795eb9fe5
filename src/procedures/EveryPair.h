#pragma once
// A run of every pair of a grouping variable's values (the t test, Mann-Whitney and the
// point-biserial correlation with a group field empty) asks first when the pairs are
// many, and then shows the progress notice while they run.
#include <cstddef>
#include <string>

namespace Stats1 {

// Values of the grouping variable above which a run of every pair asks first.
inline constexpr std::size_t kAskAbovePairsOf = 50;

// Whether to run every pair of the `groups` values of the grouping variable DCX, one of
// `tests` each ("t tests"): up to kAskAbovePairsOf values, yes; above, the user is asked
// under `title`, a No runs nothing, and a Yes shows the progress notice, which the end of
// the run closes.
bool RunEveryPair(const std::string& title, std::size_t groups, const std::string& tests);

}  // namespace Stats1
