#pragma once
// The descriptives' calls computed ahead on several threads (procedures/CallsAhead.h): each
// variable's kept cases gathered and described, its text histogram and chart classes made.
#include <cstddef>
#include <span>
#include <string>

#include "stats/Descriptives.h"
#include "stats/Histogram.h"

namespace Stats1 {

// What one call of the descriptives computes from its variable's kept cases.
struct DescribedCall {
  double missing = 0;      // the cases it leaves out
  bool any = false;        // a case is kept
  stats::Descriptives d;   // (when any)
  std::string histogram;   // the report's text histogram, when the run shows it
  stats::ClassHistogram classes;  // the Explore histogram's classes
};

// Computes the calls of the descriptives (code 2) over these columns ahead on `threads`
// threads, for the run as its settings stand (DCW, the control condition, the filter, the
// report's histogram box); false when memory ran out, with nothing kept.
bool DescribeAhead(std::span<const double> columns, unsigned threads);
// The figures computed ahead for a call over this column, null when none were or the
// data set or the settings are no longer those they were computed for.
const DescribedCall* DescribedAhead(double column);
// Lets the figures computed ahead go.
void DropDescribedAhead();

}  // namespace Stats1
