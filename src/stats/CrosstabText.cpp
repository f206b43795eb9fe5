/*
 * Turns the figures of a two-way table into fixed-width report text in two stages.
 * FormatCrosstabStatistics first writes the figures into a CrosstabTexts; the line builders then
 * join those texts with labels and padding, so a width chosen in the first stage must match the
 * column counts in the second. Texts that don't apply to the table stay empty, and it is up to the
 * caller to pick the blocks that fit it. ChiSquareLines also branches on the CrosstabStats, which
 * must be the one the texts came from.
 */
#include "stats/CrosstabText.h"

#include <cmath>

#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1Format.h"
#include "stats/Distributions.h"
#include "texts/OptionTexts.h"
#include "texts/TranslationStatTerms.h"

namespace stats {
namespace {

std::string Num(double v, double width, double decimals) { return Tools1::FormatNumResult(v, width, decimals); }

// A p-value in width characters with 4 decimals, under "p <": one whose text reads 0 is
// shown as 0.0001.
std::string PText(double p, double width) { return Tools1::PLessShown(Tools1::FormatP(p, width, 4)); }

// The kappa significance: the procedure's 4 decimals as any p-value; the calculator's
// 3 decimals, with 0.001 for a text that reads 0.
std::string KappaPText(double p, CrosstabTextKind kind) {
  return Tools1::PLessShown(Tools1::FormatP(p, 10, kind == CrosstabTextKind::Procedure ? 4 : 3));
}

}  // namespace

double ChiSquareP(double df, double stat) {
  // An infinite statistic gives NaN as well, not a p-value of 0.
  if (!std::isfinite(stat)) return NAN;
  return stat == 0 ? 1.0 : Distributions::XDIST(df, stat);
}

CrosstabTexts FormatCrosstabStatistics(const CrosstabStats& s, CrosstabTextKind kind) {
  CrosstabTexts x;
  x.kind = kind;
  // For a table that is not square the four agreement texts stay empty, and KappaLines would print
  // its labels with nothing after them.
  if (s.square) {
    x.agreement = Num(s.agreement, 10, 3);
    x.kappa = Num(s.kappa, 10, 3);
    if (s.agreement == 1) {
      // Every case on the diagonal: the standard error under chance agreement is 0.
      x.kappaSE = x.kappaP = "  NA";
    } else {
      x.kappaSE = Num(s.kappaSE, 10, 3);
      // A kappaZ that is not finite goes on as a NaN p-value and never reaches the distribution.
      x.kappaP = KappaPText(std::isfinite(s.kappaZ) ? Distributions::zPDF(s.kappaZ) : NAN, kind);
    }
  }
  x.smallPercent = Num(s.smallExpectedPercent, 5, 2);
  x.df = Text::NumStr(s.df);
  x.pearson = Num(s.pearson, 14, 3);
  // The number is kept beside its text because the text is rounded to 4 decimals.
  x.pearsonPValue = ChiSquareP(s.df, s.pearson);
  x.pearsonP = PText(x.pearsonPValue, 14);
  if (s.likelihoodRatio > 0) {
    x.lr = Num(s.likelihoodRatio, 14, 3);
    x.lrP = PText(ChiSquareP(s.df, s.likelihoodRatio), 14);
  }
  const auto measures = AssociationMeasures(s);
  // The array holds five pairs, so AssociationMeasures must not return more than five.
  for (std::size_t k = 0; k < measures.size(); ++k) x.association[k] = {measures[k].label, Num(measures[k].value, 10, 3)};

  if (s.df == 1 && s.twoByTwo) {
    x.mcnemar = Num(s.mcnemar, 10, 3);
    x.mcnemarP = PText(ChiSquareP(1, s.mcnemar), 10);
    x.mcnemarC = Num(s.mcnemarCorrected, 10, 3);
    x.mcnemarCP = PText(ChiSquareP(1, s.mcnemarCorrected), 10);
    // At most one of the two discordant flags ends up true, and manyDiscordant goes with an empty
    // binomialP.
    if (s.binomialApplicable) {
      x.binomialP = Tools1::PLessShown(Tools1::FormatP(Distributions::Binomial(s.a, s.b, s.c, s.d), 10, 4));
      x.fewDiscordant = s.fewDiscordant;
    } else {
      x.manyDiscordant = true;
    }
    x.yates = Num(s.yates, 10, 3);
    x.yatesP = PText(ChiSquareP(1, s.yates), 10);
    if (s.fisherApplicable) x.fisherP = PText(Distributions::FisherP2(s.a, s.b, s.c, s.d), 10);
    // The order estimate, standard error, lower, upper is the column order RiskBlock prints.
    const auto texts = [](const RatioEstimate& r, std::array<std::string, 4>& out) {
      const double v[4] = {r.estimate, r.seLog, r.lower, r.upper};
      for (std::size_t k = 0; k < 4; ++k) out[k] = Num(v[k], 10, 3);
    };
    texts(s.oddsRatio, x.odds);
    texts(s.relativeRisk, x.risk);
  }
  return x;
}

std::string ChiSquareLines(const CrosstabTexts& x, const CrosstabStats& s, const std::string& eol) {
  // The pads come from the Pearson texts and serve the other lines too. With 14-character texts
  // and a one-digit df they are -5, 10 and -2; where a negative count adds no blanks, 26 + 14,
  // then 10 + 1, then 14 end in columns 40, 51 and 65.
  const double valuePad = 9 - static_cast<double>(Text::Len(x.pearson));
  const double dfPad = 11 - static_cast<double>(Text::Len(x.df));
  const double pPad = 12 - static_cast<double>(Text::Len(x.pearsonP));
  using Tools1::Space;
  auto line = [&](const std::string& label, const std::string& v, const std::string& p, double extraP) {
    return label + Space(valuePad) + v + Space(dfPad) + x.df + Space(pPad + extraP) + p + eol;
  };
  std::string out = line("Pearson                   ", x.pearson, x.pearsonP, 0);
  out += line("Likelihood Ratio          ", x.lr, x.lrP, 0);
  if (s.df != 1) return out;
  // The Yates texts are 4 characters narrower than Pearson's: the label is 4 longer to make up for
  // the value, and the extra 6 turns a p pad of -2 into 4 blanks, so p still ends in column 65.
  out += line("Yate's Correction             ", x.yates, x.yatesP, 6);
  // Label 26, blanks 29 and a 10-character p make 65. With or without this line, two empty lines
  // precede the McNemar heading.
  if (s.fisherApplicable) out += "Fisher's Exact (2-tailed) " + Space(29) + x.fisherP + eol + eol;
  else out += eol;
  out += eol;

  using Tools1::FormatLabel;
  using Tools1::FormatLabelB4;
  out += FormatLabel("McNemar's Test", 25) + FormatLabelB4("Value", 15) + FormatLabelB4("DF", 11) +
         FormatLabelB4(TranslationStatTerms::StatPLessThan(""), 14) + eol;
  out += std::string(65, '-') + eol;
  // A statistic never loses digits to its column: one as wide as the column or wider is
  // written whole after a blank.
  auto value = [](const std::string& text, double width) {
    return static_cast<double>(Text::Len(text)) < width ? FormatLabelB4(text, width) : " " + text;
  };
  const std::string chi = FormatLabel(TranslationMainWindow::MainLabelOptionsChiSq(""), 25) + value(x.mcnemar, 15) +
                          FormatLabelB4(x.df, 11) + value(x.mcnemarP, 14) + eol;
  const std::string corrected = FormatLabel("Continuity Correction", 25) + value(x.mcnemarC, 15) +
                                FormatLabelB4(x.df, 11) + value(x.mcnemarCP, 14) + eol;
  const std::string binomial = FormatLabel("Binomial Distribution", 25) + FormatLabelB4(x.binomialP, 40) + eol;
  const std::string gap = x.kind == CrosstabTextKind::Calculator ? eol : std::string();
  // With few discordant cases the binomial line leads; otherwise it comes last, or is dropped when
  // manyDiscordant is set.
  if (x.fewDiscordant) out += binomial + chi + corrected + gap;
  else out += chi + corrected + (x.manyDiscordant ? "" : binomial + gap);
  return out;
}

std::string RiskBlock(const CrosstabTexts& x, const std::string& eol) {
  auto line = [&](const char* label, const std::array<std::string, 4>& v) {
    return label + v[0] + "  " + v[1] + "  " + v[2] + "  " + v[3] + eol;
  };
  // The rule's 62 characters are a 16-character label, four 10-character values and three 2-blank
  // gaps.
  return eol + "Risk Measures        Value          SE       95%LL       95%UL" + eol + std::string(62, '-') + eol +
         line("Odds Ratio      ", x.odds) + line("Relative Risk   ", x.risk) + eol + eol;
}

std::string AssociationLines(const CrosstabTexts& x, const std::string& eol) {
  std::string out;
  // 23 + 5 + a 10-character value gives 38, the length of the rule in AgreementHeading.
  for (const auto& [label, value] : x.association) out += Tools1::FormatLabel(label, 23) + Tools1::Space(5) + value + eol;
  return out;
}

std::string AgreementHeading(const std::string& eol) {
  return eol + eol + "Agreement Statistics" + eol + std::string(38, '-') + eol;
}

std::string KappaLines(const CrosstabTexts& x, const std::string& eol) {
  const std::string gap = Tools1::Space(5);
  const char* significance =
      x.kind == CrosstabTextKind::Calculator ? "Kappa Significance (p<)" : "Kappa Significance (p <)";
  return "Proportion Agree       " + gap + x.agreement + eol + "Kappa Coefficient      " + gap + x.kappa + eol +
         "Kappa Standard Error   " + gap + x.kappaSE + eol + significance + gap + x.kappaP + eol;
}

}  // namespace stats
