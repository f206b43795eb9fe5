#pragma once
// A descriptives run over many variables computes its calls' figures ahead, on as many
// threads as the readers read on: each variable's kept cases gathered and described on a
// thread of its own, from the data set as it stands and the run's settings read on the
// calling thread first. The calls then take them in order on the calling thread, which
// alone formats, files the reports and writes the grid rows, the charts and every module
// property, so the run leaves what a run of one call after another leaves. A call whose
// data set or settings have changed since computes its own.
#include <cstdint>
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

// The most threads the calls are computed on: 0, one a core the readers read on (on
// enough cases to pay for them); 1, none (each call computes its own); more, that many
// however few the cases.
extern unsigned DescribeAheadThreads;

// Computes the calls of the descriptives (code 2) over these columns ahead, for the run
// as its settings stand (DCW, the control condition, the filter, the report's histogram
// box), when several threads would serve them.
void DescribeAhead(std::span<const double> columns);
// The figures computed ahead for a call over this column, null when none were or the
// data set or the settings are no longer those they were computed for.
const DescribedCall* DescribedAhead(double column);
// Lets the figures computed ahead go.
void DropDescribedAhead();

}  // namespace Stats1
