#pragma once
// The calculators of proportions on the SumStats page: the confidence interval of a
// proportion and the one- and two-sample z-tests of proportions. Proportions are fractions
// from 0 up to (not including) 1. Texts in, calc::Outcome out, as in MeanCalcs.h.
#include <string>

#include "calculators/CalcOutcome.h"

namespace calc {

// The statistics behind the texts, for values already checked.
double ProportionMarginOf(double p, double n, int level);
struct ZTest {
  double z, p;
};
ZTest OneSampleZOf(double p0, double p, double n);
ZTest TwoSampleZOf(double p1, double n1, double p2, double n2);

// Calculator 3: the normal-approximation (Wald) interval p +- z sqrt(p (1 - p) / n) at level
// percent, as proportions and as percentages; the limits are not clamped to 0 and 1.
Outcome ProportionCI(const std::string& proportion, const std::string& n, int level);

// Calculator 6: z-test of a sample proportion against a population proportion p0, with the
// standard error from p0.
Outcome OneSampleZProportion(const std::string& populationProportion, const std::string& sampleProportion,
                             const std::string& n);

// Calculator 7: pooled z-test of two sample proportions.
struct ProportionSample {
  std::string label, proportion, n;
};
Outcome TwoSampleZProportion(const ProportionSample& first, const ProportionSample& second);

}  // namespace calc
