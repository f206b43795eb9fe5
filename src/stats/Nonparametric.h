#pragma once
// Rank tests: the Mann-Whitney U test of two groups, the Kruskal-Wallis H test of any
// number of groups and the Wilcoxon matched-pairs signed-rank test. The values are sorted
// once; every test is then a linear walk that gives tied values their mean rank, over
// every case or over the runs of equal values of its two groups.
// A statistic that cannot be computed (every value equal) is NaN; reports show "NA".
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace stats {

// One usable case: its value and the index of its group.
struct RankedCase {
  double value = 0;
  std::uint32_t group = 0;
};

// Sorts the cases on their values (the one sort every rank test needs). Cases of equal
// values keep no particular order among themselves; -0 sorts just before +0.
void SortCases(std::vector<RankedCase>& cases);

struct RankGroup {
  double rankSum = 0;
  double n = 0;
};

// Mid-ranks of the sorted cases, summed per group; ties = the sum over the runs of tied
// values of t^3 - t; tieSizes the run lengths in ascending value order (Mann-Whitney's).
struct RankSums {
  std::vector<RankGroup> groups;  // indexed by group
  double n = 0;
  double ties = 0;
  std::vector<int> tieSizes;
};
RankSums SumRanks(std::span<const RankedCase> sorted, std::size_t groupCount);

// The values of the sorted cases by group, each group's as runs of equal values in
// ascending order: a test of two groups then walks their runs alone, not every case.
struct GroupRuns {
  std::span<const double> values;  // the group's distinct values, ascending
  std::span<const double> counts;  // how many of its cases hold each
  double cases = 0;                // their sum
};
struct SortedGroups {
  std::vector<double> values;      // group by group
  std::vector<double> counts;      // beside values
  std::vector<double> cases;       // per group
  std::vector<std::size_t> start;  // group g's runs are values[start[g]] to values[start[g + 1] - 1]
  GroupRuns Of(std::uint32_t g) const {
    const std::size_t from = start[g], size = start[g + 1] - start[g];
    return {std::span<const double>(values).subspan(from, size), std::span<const double>(counts).subspan(from, size),
            cases[g]};
  }
};
// Cases of a group from groupCount on take no part.
void SplitByGroup(std::span<const RankedCase> sorted, std::size_t groupCount, SortedGroups& out);

// Mann-Whitney U of groups A and B, each given as its runs of values in ascending order
// (Of of SortedGroups). U_g = nA nB + n_g (n_g + 1) / 2 - R_g;
// U is the smaller; z = (U - nA nB / 2) / sqrt(var), var tie-corrected, no continuity
// correction; p two-tailed normal. exact: the permutation p with the ties as they are,
// when the larger group has at most 8 cases, else NaN.
struct MannWhitneyResult {
  double n = 0, nA = 0, nB = 0, rA = 0, rB = 0, uA = 0, uB = 0;
  double u = 0, nLarge = 0, nSmall = 0, ties = 0;
  double variance = NAN, z = NAN, p = NAN, exact = NAN;
};
MannWhitneyResult MannWhitney(const GroupRuns& a, const GroupRuns& b);
// The largest size of the larger group for which the exact p is given.
constexpr double kMannWhitExactMax = 8;

// Kruskal-Wallis H over every group of the sorted cases (groups without a case take no
// part). H = (12 / (N (N + 1)) sum R^2/n - 3 (N + 1)) / C, C = 1 - T / (N^3 - N);
// NaN when C is 0; a value below 0 by rounding is 0.
struct KruskalWallisResult {
  RankSums sums;
  double k = 0, tieFactor = 1, h = NAN, df = 0, p = NAN;
  bool smallGroup = false;  // some group with fewer than 6 cases
};
KruskalWallisResult KruskalWallis(std::span<const RankedCase> sorted, std::size_t groupCount);

// Wilcoxon signed-rank test of a - b over complete pairs (a and b in parallel). Zero
// differences are left out of the ranks. W is the smaller rank sum; z = (W - E) / sd,
// sd = sqrt(N (N + 1) (2N + 1) / 24) without tie correction, given the sign of the
// direction: positive when the positive differences carry the larger sum.
struct WilcoxonColumn {
  double mean = NAN, median = NAN, min = NAN, max = NAN, sd = NAN;
};
struct WilcoxonResult {
  double n = 0;          // complete pairs
  double nonZero = 0;    // N
  double zeros = 0, negatives = 0, positives = 0;
  double negSum = 0, posSum = 0;  // negSum as a negative number
  double w = 0, direction = 1, sdW = NAN, z = NAN, p = NAN;
  double exact = NAN;  // two-sided sign test, N at most 30
  WilcoxonColumn a, b, d;
};
// Working memory of WilcoxonSignedRank; a caller that runs it often keeps one, so a run
// over many cases writes into memory it already has.
struct WilcoxonWork {
  std::vector<double> nonZero, column;
};
// withSummary: also the columns' descriptive statistics (the median by selection).
WilcoxonResult WilcoxonSignedRank(std::span<const double> a, std::span<const double> b, bool withSummary,
                                  WilcoxonWork* work = nullptr);

}  // namespace stats
