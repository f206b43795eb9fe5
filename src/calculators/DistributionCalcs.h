#pragma once
// The distribution calculators of the SumStats page: the probability of a test statistic
// under the standard normal, Student's t, F and chi-square distributions. Texts in,
// calc::Outcome out, as in MeanCalcs.h.
#include <string>

#include "calculators/CalcOutcome.h"

namespace calc {

// Calculator 11: two-tailed p and the one-tailed area of z.
Outcome ZProbability(const std::string& z);
// Calculator 12: two-tailed p and the one-tailed area of t on df (any real df above 0).
Outcome TProbability(const std::string& t, const std::string& df);
// Calculator 13: upper-tail p of F (0 or more) on the numerator and denominator df.
Outcome FProbability(const std::string& f, const std::string& dfNumerator, const std::string& dfDenominator);
// Calculator 14: upper-tail p of a chi-square value (0 or more) on df.
Outcome ChiSquareProbability(const std::string& chiSquare, const std::string& df);

}  // namespace calc
