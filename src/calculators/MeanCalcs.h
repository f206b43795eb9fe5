#pragma once
// The calculators of means on the SumStats page: the weighted mean of group means, the
// standardised score, the confidence interval of a mean, the one- and two-sample t-tests and
// the one-way analysis of variance from group summaries.
//
// Each takes the texts typed into its cells (read with the decimal separator in force) and
// gives a calc::Outcome: a refusal naming the field at fault, or the report, the short
// result and the chart value, formatted with the report number formatting of Tools1.
#include <array>
#include <string>
#include <vector>

#include "calculators/CalcOutcome.h"

namespace calc {

// Calculator 0. One row per group of the grid: the check box, the name, the mean and the
// count. A ticked row whose mean and count are both numbers takes part; another ticked row
// is passed over; an unticked row is listed as excluded. Result cells (4, 6), (5, 6), (6, 6)
// and (8, 6): the number of means, the weighted mean, the total count, the unweighted mean.
struct GroupRow {
  bool ticked = true;
  std::string name, mean, count;
};
Outcome WeightedMean(const std::vector<GroupRow>& rows);

// Calculator 1: z = (score - mean) / sd, with its place on a text picture of the normal curve.
Outcome ZScore(const std::string& score, const std::string& mean, const std::string& sd);
// The picture of the normal curve with the mark and label of z: eleven lines and two empty ones.
std::string ZPicture(double z);

// The statistics behind the texts, for values already checked.
struct MeanInterval {
  double margin, lower, upper;
};
MeanInterval MeanIntervalOf(double mean, double sd, double n, int level);
struct TTest {
  double t, df, p;
};
TTest OneSampleTOf(double populationMean, double sampleMean, double sd, double n);
struct TwoSampleTTest {
  TTest equal, unequal;   // unequal.p is 0 when there is none (df below 5)
  bool hasUnequalP;
  double f, dfNumerator, dfDenominator, pF;
};
TwoSampleTTest TwoSampleTOf(double m1, double s1, double n1, double m2, double s2, double n2);
struct AnovaTable {
  double ssb, ssw, dfB, dfW, msb, msw, f, p, eta;
};
// Groups as (mean, sd, n).
AnovaTable AnovaOf(const std::vector<std::array<double, 3>>& groups);

// Calculator 2: margin of error and limits of a mean with Student's t at level percent.
Outcome MeanCI(const std::string& mean, const std::string& sd, const std::string& n, int level);

// Calculator 8: t-test of a sample mean against a population mean.
Outcome OneSampleT(const std::string& populationMean, const std::string& sampleMean, const std::string& sd,
                   const std::string& n);

// Calculator 9: the two-sample t-test with equal and with unequal variances, and the F test of
// the variances that chooses which p-value the significance bar shows.
struct SampleSummary {
  std::string label, mean, sd, n;
};
Outcome TwoSampleT(const SampleSummary& first, const SampleSummary& second);

// Calculator 10: one-way analysis of variance from up to six group summaries. captions are
// the texts of grid column 0 in rows 1 to 5 and groups[j] the texts of column j + 1 in rows 1 to
// 5 (row 1, label, mean, sd, size). A group takes part when any of its mean, sd and size is
// typed. The extra decimals of a small within-groups mean square apply to this report only.
struct AnovaGroup {
  std::string top, label, mean, sd, n;
};
Outcome AnovaSummary(const std::vector<std::string>& captions, const std::vector<AnovaGroup>& groups);

}  // namespace calc
