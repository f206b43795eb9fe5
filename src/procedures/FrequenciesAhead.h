#pragma once
// The frequencies' calls computed ahead on several threads (procedures/CallsAhead.h): each
// variable's kept cases counted into its value table.
#include <cstddef>
#include <span>

#include "stats/Frequencies.h"

namespace Stats1 {

// The value table of a call's kept cases and how many of the data set's cases it does not
// count: those the pass left out and those it kept but could not count (a blank, a weight
// of 0, negative or missing).
struct CountedCall {
  stats::FrequencyTable table;
  double missing = 0;
};

// Computes the calls of the frequencies (code 1) over these columns ahead on `threads`
// threads, for the run as its settings stand (DCW, the control condition, the filter);
// false when memory ran out, with nothing kept.
bool CountAhead(std::span<const double> columns, unsigned threads);
// The figures computed ahead for a call over this column, null when none were or the
// data set or the settings are no longer those they were computed for.
const CountedCall* CountedAhead(double column);
// Lets the figures computed ahead go.
void DropCountedAhead();

}  // namespace Stats1
