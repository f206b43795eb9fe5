#pragma once
// Mean and sample standard deviation of a list of values, optionally weighted.
#include <span>

namespace ColumnStats {

enum class Failure {
  None,
  NoCases,      // no value (or weights that sum to 0): no mean
  TooFewCases,  // fewer than two values, or weights that sum to 1 or less: no standard deviation
  ZeroSd,       // every value the same: the standard deviation is 0
  NotFinite     // values so large that the sums overflow
};

struct MeanSd {
  double n = 0;     // number of values used (not weighted)
  double sumW = 0;  // sum of the weights (n when unweighted)
  double mean = 0;  // valid when meanOk
  // The mean as a value of the data and the rest, with all its digits: mean is
  // reference + centred, and x less the mean (x - reference) - centred.
  double reference = 0, centred = 0;  // valid when meanOk
  double sd = 0;                      // valid when failure == None
  bool meanOk = false;
  Failure failure = Failure::NoCases;
};

// Weights are frequency weights: the mean is sum(w*x) / sum(w) and the standard
// deviation sqrt(sum(w*(x-mean)^2) / (sum(w) - 1)), both taken about the first value
// (CentredMoments.h). An empty weight list means every weight is 1. The caller passes
// only usable cases: weights above 0. Non-finite results never come out: they are
// reported as failures.
MeanSd WeightedMeanSd(std::span<const double> x, std::span<const double> w = {});

}  // namespace ColumnStats
