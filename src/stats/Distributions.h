#pragma once
// Distributions: the probability functions and exact tests from which the procedures and the
// calculators take their p-values and critical values.
//
// Every function is a pure function of doubles. Degrees of freedom come first. Nothing is
// reported: an argument outside a function's range gives the fixed value its comment names, and
// the caller applies its own display rule. Tail probabilities are accurate to about 1e-12
// relative wherever the value is above 1e-300, for any real degrees of freedom, in a time that
// does not grow with them.
#include <vector>

namespace Distributions {

// ln Γ(x) for x > 0; 0 for x <= 0 or a value that is not finite.
double GAMMALN(double x);

// The continued fraction of the incomplete beta function at (a, b, x), evaluated by the modified
// Lentz method: I_x(a, b) = x^a (1-x)^b / (a B(a, b)) * BETACF(a, b, x), for
// x < (a + 1) / (a + b + 2). BetaI itself uses forms of it that keep their digits for x close to
// 1 and for very large or very unequal a and b.
double BETACF(double a, double b, double x);

// Regularized incomplete beta I_x(a, b) for a, b > 0. x below 0 gives 0 and above 1 gives 1;
// a or b not positive gives 0.
double BetaI(double a, double b, double x);

// P(F >= f) for F with (df1, df2) degrees of freedom. f <= 0 gives 1. A df that is not positive
// gives 0 (the caller reports the error).
double FDIST(double df1, double df2, double f);

// P(X >= v) for chi-square with df degrees of freedom. v <= 0 gives 1. A df that is not
// positive gives 0 (the caller reports the error).
double XDIST(double df, double v);

// Two-tailed probability of the standard normal, 2 P(Z >= |z|) (a tail area, not a density).
double zPDF(double z);

// Two-tailed probability of Student's t, 2 P(T >= |t|), for any real df > 0. t = 0 gives 1.
// A df that is not positive gives 0; an infinite df is the normal limit.
double TDIST(double df, double t);

// The two-tailed critical value of the standard normal: z with 2 P(Z > z) = alpha, for
// 0 < alpha < 2 (negative above 1); 0 outside that range.
double zCritical(double alpha);

// The two-tailed critical value of t: c with P(|T| > c) = alpha, for 0 < alpha < 1 and any real
// df > 0. 0 outside those ranges; +infinity when c is beyond the double range.
double tCritical(double alpha, double df);

// The two-tailed 95% critical value of t: c with P(|T| > c) = 0.05, for any real df > 0.
// 0 for a df that is not positive; +infinity when c is beyond the double range (df below about
// 0.004), which the caller shows as not available.
double tcv95(double df);


// Yates-corrected chi-square of the 2x2 table (a, b / c, d): N (max(0, |ad - bc| - N/2))^2
// divided by the product of the margins. 0 when a margin is empty.
double Yates(double a, double b, double c, double d);

// Probability of exactly this 2x2 table among all tables with its margins (hypergeometric).
double FisherPStep2(double a, double b, double c, double d);

// Two-sided Fisher exact test of the 2x2 table: the probability of the tables with the same
// margins whose difference of row proportions in column 1 is at least the observed one, judged
// on exact integers. A table with an empty row or column gives 1. Cells are rounded to whole
// counts; a negative or non-finite cell gives 1.
double FisherP2(double a, double b, double c, double d);

// Exact two-sided Mann-Whitney p-value, 2 min(P(U <= u), P(U >= u)) capped at 1, from the
// permutation distribution of U for groups of n1 <= n2 cases, without ties. U is either group's
// statistic (the distribution is symmetric). Sizes outside 1 <= n1 <= n2 <= MannWhitMaxSize, or a
// U that is not a whole number from 0 to n1 n2, give 0.0005.
double MannWhitExact(double U, double n2, double n1);

// The same with ties: tieSizes holds, for each distinct value of the pooled sample in ascending
// order, how many cases (of both groups) have it. U is the statistic of the group of n1 cases:
// the pairs in which its value is the larger, plus half the tied pairs. The permutation
// distribution is that of the rank sums with the ties as they are. tieSizes must add up to
// n1 + n2 and U must be a multiple of 1/2 within 0..n1 n2; otherwise 0.0005.
double MannWhitExact(double U, double n2, double n1, const std::vector<int>& tieSizes);

// Largest group size for which MannWhitExact computes the exact distribution.
constexpr int MannWhitMaxSize = 50;

// Exact two-sided sign test of the counts x and y against equal chances (binomial, p = 1/2);
// w and z are not read. x = y gives 1; a negative count gives 0.0001. Counts are rounded to
// whole numbers.
double Binomial(double w, double x, double y, double z);

// The module keeps no properties; present for the common test fixture.
void ResetProperties();

}  // namespace Distributions
