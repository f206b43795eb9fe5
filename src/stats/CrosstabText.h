#pragma once
// The statistics of a two-way table as report text, shared by the crosstabulation
// procedure and the chi-square calculator from typed counts: the chi-square lines
// (Pearson, likelihood ratio, and for a 2 x 2 table Yates, Fisher and McNemar), the
// risk measures, the measures of association and the agreement lines.
//
// The two reports differ only in how they show a few p-values: the procedure shows a
// p-value whose text reads 0 as 0.0001 and the kappa significance with 4 decimals; the
// calculator shows every p-value as computed and the kappa significance with 3
// decimals (0.001 when it reads 0), and leaves one empty line after the McNemar lines.
#include <array>
#include <string>
#include <utility>

#include "stats/Crosstab.h"

namespace stats {

enum class CrosstabTextKind { Procedure, Calculator };

struct CrosstabTexts {
  CrosstabTextKind kind = CrosstabTextKind::Procedure;
  std::string df;  // plain number text
  std::string pearson, pearsonP, lr, lrP, smallPercent;
  double pearsonPValue = NAN;  // the Pearson p-value itself (1 for a statistic of 0)
  // Label and value of each measure of association, in report order.
  std::array<std::pair<std::string, std::string>, 5> association;
  std::string agreement, kappa, kappaSE, kappaP;
  std::string mcnemar, mcnemarP, mcnemarC, mcnemarCP, binomialP, yates, yatesP, fisherP;
  bool fewDiscordant = false, manyDiscordant = false;
  std::array<std::string, 4> odds, risk;
};

// Upper chi-square tail; a statistic of 0 is the p-value 1 itself, NaN stays NaN.
double ChiSquareP(double df, double stat);

// Every text of the table's statistics (it only formats: every figure, p-values included,
// comes from the statistics or their distributions). A value that cannot be computed reads "NA".
CrosstabTexts FormatCrosstabStatistics(const CrosstabStats& s, CrosstabTextKind kind);

// Pearson and likelihood-ratio lines, and for a 2 x 2 table the Yates, Fisher and
// McNemar lines: value, DF and p columns end in columns 40, 51 and 65.
std::string ChiSquareLines(const CrosstabTexts& x, const CrosstabStats& s, const std::string& eol);
// One empty line, the "Risk Measures" heading and rule, the odds ratio and relative
// risk lines, two empty lines.
std::string RiskBlock(const CrosstabTexts& x, const std::string& eol);
// The five association lines (23-character label, 5 blanks, value).
std::string AssociationLines(const CrosstabTexts& x, const std::string& eol);
// Two empty lines, the "Agreement Statistics" heading and rule.
std::string AgreementHeading(const std::string& eol);
// The four kappa lines under that heading.
std::string KappaLines(const CrosstabTexts& x, const std::string& eol);

}  // namespace stats
