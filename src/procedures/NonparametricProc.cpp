// The rank test procedures: Mann-Whitney U (17), Kruskal-Wallis H (18) and Wilcoxon
// signed-rank (20), from the case pass to the report, the output log entry and the
// Explore grid rows. The cases are sorted once per run; each test is a linear walk.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "model/ValueLabels.h"
#include "model/ValueOrder.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"
#include "procedures/Dispatch.h"
#include "procedures/EveryPair.h"
#include "procedures/MeanTestProcedures.h"
#include "procedures/NonparametricProcedures.h"
#include "procedures/ProcedureRoutines.h"
#include "procedures/ProcedureResult.h"
#include "procedures/ProcedureText.h"
#include "stats/Categories.h"
#include "stats/Nonparametric.h"
#include "texts/OptionTexts.h"
#include "texts/TranslationStatTerms.h"

namespace Stats1 {
namespace {

using Tools1::FormatLabel;
using Tools1::FormatLabelB4;
using Tools1::FormatMasked;
using Tools1::FormatNumResult;
using Tools1::Space;
using Tools1::StringChr;

const std::string kEol(OutputLog::EOL);
const std::string kSixCases =
    "   Procedure Help - There must be at least" + kEol + "   six observation to run the procedure.";

std::string Num(double v, double width, double decimals) { return FormatNumResult(v, width, decimals); }

// The usable cases of DCY by DCX, grouped in the program's one order of values.
struct GroupedRanks {
  // A group has one index k throughout: in values, byGroup and texts, and as the category number
  // stored with the cases in sorted.
  bool numeric = false;        // the groups are numbers
  std::vector<double> values;  // numeric: each group's number, ascending
  std::vector<stats::RankedCase> sorted;  // usable cases, sorted on the value
  stats::SortedGroups byGroup;            // their values by group, for a test of two groups
  std::vector<std::string> texts;         // per group, as shown
};

// Refills g from the current DCY and DCX. What the tests need is copied out of the collected
// cases, so g stays usable when another procedure collects cases again.
void Group(GroupedRanks& g) {
  MissingData(DCY);
  MissingDataX(DCX);
  const GroupedCases& cases = CollectGroupedCases(DCY, DCX);
  // cats refers either to the codes inside cases or to this local, so general has to live until
  // the end of the function.
  stats::Categorized general;
  const stats::Categorized& cats = cases.Categories(general);
  g.sorted.clear();
  g.sorted.reserve(cases.values.size());
  for (std::size_t i = 0; i < cases.values.size(); ++i) {
    const std::uint32_t c = cats.ofCase[i];
    // Cases without a category are dropped here, so the size of sorted is the number of cases the
    // tests can use.
    if (c != stats::kNoCategory) g.sorted.push_back({cases.values[i], c});
  }
  // The sort comes before the split: the tests walk the cases in value order and do not sort
  // again.
  stats::SortCases(g.sorted);
  stats::SplitByGroup(g.sorted, cats.Size(), g.byGroup);
  g.texts.clear();
  for (std::size_t k = 0; k < cats.Size(); ++k) g.texts.push_back(stats::CategoryText(cats, cases.groups, k));
  g.numeric = cats.numeric;
  g.values = cats.values;
}

// The group a typed value names, or -1.
int FindCategory(const GroupedRanks& g, std::string_view typed) {
  // An empty or blank field matches no group, so it gives -1 like a value that is not found.
  const std::string_view t = Text::TrimView(typed);
  if (t.empty()) return -1;
  if (g.numeric) {
    // Compares numbers, not spelling: "2.0" finds the group 2 where the point is the decimal sign.
    // The binary search relies on values being ascending.
    double v = 0;
    if (!Text::ParseNumber(t, v, DecimalChar())) return -1;
    const auto it = std::lower_bound(g.values.begin(), g.values.end(), v);
    return it != g.values.end() && *it == v ? static_cast<int>(it - g.values.begin()) : -1;
  }
  // Text groups are compared by the folded key of the value order, so typed text matches under the
  // same folding as the groups' texts; the first match wins.
  const std::string folded = ValueOrder::MakeKey(t, std::nan("")).folded;
  for (std::size_t k = 0; k < g.texts.size(); ++k)
    if (ValueOrder::MakeKey(g.texts[k], std::nan("")).folded == folded) return static_cast<int>(k);
  return -1;
}

std::string GroupLabel(const GroupedRanks& g, std::size_t k) {
  return Labels::LabelFor(ValueLabelsOf(DCX), g.texts[k], g.numeric ? '.' : DecimalChar());
}

// The Mann-Whitney and Kruskal-Wallis procedures share this one object, and the next Group call
// overwrites what an earlier reference to it showed.
GroupedRanks& Store() {
  static GroupedRanks g;  // kept between runs: a run writes into memory it has
  return g;
}

// ---- Mann-Whitney --------------------------------------------------------------------

// One test of groups a and b (a before b in the order of values).
void RunMannWhitney(const GroupedRanks& g, std::uint32_t a, std::uint32_t b) {
  // Cleared for the pair at hand, so an error raised for one pair of a longer run does not carry
  // over to the next.
  Error1 = false;
  const stats::MannWhitneyResult m = stats::MannWhitney(g.byGroup.Of(a), g.byGroup.Of(b));
  // The limit is on both groups together: 4 and 2 cases pass, 3 and 2 are refused. In a run over
  // the pairs a refusal ends only this test, and the loop goes on.
  if (m.n < 6) return Refuse("Mann Whitney", kSixCases);
  // Leaves without a report. It also keeps the rank means below from dividing by 0.
  if (m.nA == 0 || m.nB == 0) return;  // one group only: nothing to compare
  const std::string yName = NameOf(DCY), xName = NameOf(DCX);
  const std::string labelA = GroupLabel(g, a), labelB = GroupLabel(g, b);
  // Decided by the larger group alone. When it holds, the report gains the exact line and the grid
  // row shows the exact p in place of the one from the Z distribution.
  const bool exact = m.nLarge <= stats::kMannWhitExactMax;

  std::string s = ProcedureText::ControlLine();
  s += "Mann Whitney U" + kEol + StringChr(77, "-") + kEol + kEol;
  s += FormatLabel("Ordinal Variable:", 20) + FormatLabel(yName, 12) + LabelOf(DCY) + kEol;
  s += FormatLabel("Group Variable:", 20) + FormatLabel(xName, 12) + LabelOf(DCX) + kEol + kEol + kEol;
  s += FormatLabel("Group", 20) + FormatLabelB4(TranslationStatTerms::StatU(""), 15) + FormatLabelB4("Rank Sum", 15) +
       FormatLabelB4("Rank Mean", 15) + FormatLabelB4(TranslationStatTerms::StatCount(""), 10) + kEol;
  s += StringChr(75, "-") + kEol;
  // Columns of 20, three times 15 and 10 add up to the 75 characters of the rules around them; a
  // changed width needs the heading and the rules changed too.
  const auto groupLine = [&](const std::string& label, double u, double r, double n) {
    s += FormatLabel(label, 20) + Num(u, 15, 1) + Num(r, 15, 1) + Num(r / n, 15, 4) + Num(n, 10, 0) + kEol;
  };
  groupLine(labelA, m.uA, m.rA, m.nA);
  groupLine(labelB, m.uB, m.rB, m.nB);
  s += StringChr(75, "-") + kEol + kEol;
  s += FormatLabel("Mann-Whitney U", 25) + Num(m.u, 16, 1) + kEol;
  s += FormatLabel(TranslationStatTerms::StatZStat(""), 25) + Num(m.z, 16, 4) + kEol;
  s += FormatLabel("Z Dist.  p < (2-tailed)", 25) + Tools1::PLessShown(Tools1::FormatP(m.p, 16, 4)) + kEol;
  if (exact) s += FormatLabel("Exact Sig. (2-tailed)", 25) + Tools1::FormatP(m.exact, 16, 4) + kEol;
  s += kEol;
  // s is moved into the result, so it must not be read after this. Ties can make U end in a half,
  // such as 12.5, which is why the grid mask is chosen from the value instead of being fixed.
  FinishCall(OneRowResult(std::move(s), yName, xName,
                           {Text::Trim(yName) + " by " + Text::Trim(xName) + ": " + labelA + " & " + labelB,
                            FormatMasked(m.u, Tools1::MaskKeepingHalf(m.u, "#,###,###,###")),
                            Tools1::PLessShown(FormatMasked(exact ? m.exact : m.p, "0.0000")),
                            FormatMasked(m.n, "###,###")},
                           4));
}

}  // namespace

void ProcMannWhitney() {
  // Error1 is tested, not cleared: a caller that wants a fresh run clears it first, as
  // ExploreMWhitney does.
  if (Error1) return;
  if (DCY == 0) return Refuse("Mann Whitney", "You must select two Variables.");
  GroupedRanks& g = Store();
  // The groups have to be built before the typed values are looked up, since a value is matched
  // against the groups of the usable cases only.
  Group(g);
  const std::string va = MainWindow::OpBox1.Text(), vb = MainWindow::OpBox2.Text();
  const int a = FindCategory(g, va), b = FindCategory(g, vb);
  // When neither field matches, the message names the first one.
  if (a < 0 || b < 0)
    return Refuse("Mann Whitney", "The group value " + Text::Trim(a < 0 ? va : vb) + " matches no usable case of " +
                                      Text::Trim(NameOf(DCX)) + "." + kEol + kEol);
  // The comparison is between group indexes, so two spellings of one number, such as 2 and 2.0,
  // also count as the same group.
  if (a == b) {  // the same group twice: one group only, nothing to compare
    if (g.byGroup.Of(static_cast<std::uint32_t>(a)).cases < 6) Refuse("Mann Whitney", kSixCases);
    return;
  }
  // Puts the pair in the order of values: typing 3 and then 1 gives the same report as 1 and then
  // 3.
  RunMannWhitney(g, static_cast<std::uint32_t>(std::min(a, b)), static_cast<std::uint32_t>(std::max(a, b)));
}

// With both fields filled it tests the typed pair; with one or both empty it builds the groups
// once and tests the pairs from them.
void ExploreMWhitney() {
  Error1 = false;
  DecimalAdjust = 0;
  std::string message;
  if (DCX == 0 || DCY == 0) message = "You must select an independent and dependent variable.";
  else if (DCX == DCY) message = "The categorical variable must be different than the mean variable.";
  if (!message.empty()) return Refuse("Mann-Whitney", message);
  if (!MainWindow::OpBox1.Text().empty() && !MainWindow::OpBox2.Text().empty()) {
    ProcMannWhitney();
    return;
  }
  GroupedRanks& g = Store();
  Group(g);
  // Only a first check on all groups together; the limit of six cases is applied to each pair in
  // RunMannWhitney.
  if (g.sorted.size() < 2) return Refuse("Mann-Whitney", "There are not enough observations to run the procedure.");
  std::size_t k = g.texts.size();
  if (k < 2)
    return Refuse("Mann-Whitney", "There is only one group of " + Text::Trim(NameOf(DCX)) +
                                      ": the Mann-Whitney test needs at least two.");
  // Setting k to 0 skips the loops but still reaches the emptying of the fields at the end.
  if (!RunEveryPair("Mann-Whitney", k, "Mann-Whitney tests")) k = 0;  // a No runs no pair
  // Written as i + 1 < k because k is unsigned: k - 1 would wrap around when k is 0. Four groups
  // give the 6 pairs 0-1, 0-2, 0-3, 1-2, 1-3 and 2-3.
  for (std::size_t i = 0; i + 1 < k; ++i) {
    for (std::size_t j = i + 1; j < k; ++j) {
      // The fields name the pair being run, but the test takes the indexes, so the texts are not
      // parsed back into groups.
      MainWindow::OpBox1.SetText(g.texts[i]);
      MainWindow::OpBox2.SetText(g.texts[j]);
      RunMannWhitney(g, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j));
    }
  }
  // Needed for the next run: with the last pair left in the fields, it would be taken as typed and
  // would be the only pair tested.
  MainWindow::OpBox1.SetText("");
  MainWindow::OpBox2.SetText("");
}

// ---- Kruskal-Wallis --------------------------------------------------------------------

void ProcKruskalWallis() {
  Error1 = false;
  std::string message;
  if (DCY == 0 || DCX == 0) message = "You must select a dependent and independent variable.";
  else if (DCY == DCX) message = "The categorical variable must be different than the ordinal variable.";
  if (!message.empty()) return Refuse("Kruskal-Wallis", message + kEol + kEol);
  const std::string yName = NameOf(DCY), xName = NameOf(DCX);
  GroupedRanks& g = Store();
  Group(g);
  // Counts usable cases over all groups, so a single group may still be very small; the warning
  // near the end of the report covers that.
  if (g.sorted.size() < 6) return Refuse("Kruskal-Wallis", kSixCases);
  if (g.texts.size() < 2)
    return Refuse("Kruskal-Wallis", "There is only one group of " + Text::Trim(xName) +
                                        ": the Kruskal-Wallis test needs at least two." + kEol + kEol);
  // Stays empty when the box is not ticked, so it can be added to the report without a second
  // test.
  std::string descriptive;
  if (MainWindow::CheckBox1.Value()) {
    // Collects the cases again for its own table. g holds copies, so the ranking below still works
    // on the groups built above.
    ProcMeans();  // the group statistics of the mean comparisons, in the same group order
    const std::string rule = StringChr(75, "-");
    descriptive = kEol + kEol + "Group Descriptive Statistics" + kEol + kEol;
    descriptive += FormatLabel("Group", 20) + FormatLabelB4("Mean", 15) + FormatLabelB4("Std Dev", 15) +
                   FormatLabelB4("Sum", 15) + FormatLabelB4(TranslationStatTerms::StatCount(""), 10) + kEol + rule + kEol;
    const stats::GroupTable& table = LastGroupTable();
    // Row k of the table is labelled with group k of g, which is right only while both use the
    // same order of groups.
    for (std::size_t k = 0; k < table.groups.size(); ++k) {
      const stats::GroupRow& row = table.groups[k];
      const double n = static_cast<double>(row.n);
      // Sample standard deviation from the sum of squared deviations: ss = 8 with n = 3 gives 2. A
      // group of one case has none, and NaN avoids dividing by 0.
      const double sd = n > 1 ? std::sqrt(row.ss / (n - 1)) : std::nan("");
      descriptive += FormatLabel(GroupLabel(g, k), 20) + Num(row.mean, 15, 4) + Num(sd, 15, 4) +
                     Num(row.mean * n, 15, 4) + Num(n, 10, 0) + kEol;
    }
    descriptive += rule + kEol;
  }
  const stats::KruskalWallisResult r = stats::KruskalWallis(g.sorted, g.texts.size());

  std::string s = ProcedureText::ControlLine();
  s += "Kruskal-Wallis H" + kEol + StringChr(77, "-") + kEol + kEol;
  s += FormatLabel("Ordinal Variable:", 20) + FormatLabel(yName, 12) + LabelOf(DCY) + kEol;
  s += FormatLabel("Group Variable:", 20) + FormatLabel(xName, 12) + LabelOf(DCX) + kEol;
  s += descriptive;
  s += kEol + kEol + "Kruskal-Wallis Group Statistics" + kEol + kEol;
  s += FormatLabel("Group", 20) + FormatLabelB4("Rank Sum", 15) + FormatLabelB4("Rank Mean", 15) +
       FormatLabelB4(TranslationStatTerms::StatCount(""), 10) + kEol;
  s += StringChr(60, "-") + kEol;
  // Reads the rank sums by the same index k as the labels, so the test is given the group count of
  // g.texts. The columns add up to the 60 characters of the rules.
  for (std::size_t k = 0; k < g.texts.size(); ++k) {
    const stats::RankGroup& rg = r.sums.groups[k];
    s += FormatLabel(GroupLabel(g, k), 20) + Num(rg.rankSum, 15, 4) + Num(rg.rankSum / rg.n, 15, 4) +
         Num(rg.n, 10, 0) + kEol;
  }
  s += StringChr(60, "-") + kEol + kEol;
  s += FormatLabel("Kruskall Wallis H", 25) + Num(r.h, 10, 4) + kEol;
  s += FormatLabel("Chi-Square Dist.   p < ", 25) + Tools1::PLessShown(Tools1::FormatP(r.p, 10, 4)) + FormatLabelB4("DF  ", 12) + Text::NumStr(r.df) +
       kEol;
  // The p value rests on the chi-square approximation, which is poor for small groups, so the
  // report says so instead of refusing the run.
  if (r.smallGroup) {
    s += kEol + kEol + "Warning:  At least one group does not have a sample size > 5." + kEol;
    s += Space(10) + "Please use caution in interpreting the chi-square p-value." + kEol;
  }
  s += kEol;
  FinishCall(OneRowResult(std::move(s), yName, xName,
                           {Text::Trim(yName) + " by " + Text::Trim(xName), FormatMasked(r.h, "0.0000"),
                            Tools1::PLessShown(FormatMasked(r.p, "0.0000")), FormatMasked(r.sums.n, "###,###")},
                           4));
}

// ---- Wilcoxon signed-rank --------------------------------------------------------------

void ProcWilcoxonSignedR() {
  Error1 = false;
  const std::string nameA = Text::Trim(NameOf(DCY)), labelA = LabelOf(DCY);
  const std::string nameB = Text::Trim(NameOf(DCX)), labelB = LabelOf(DCX);
  MissingData(DCY);
  MissingDataX(DCX);
  // pairs refers to lists that are kept between runs and refilled by the next collection, so it is
  // good for this run only.
  const PairedCases& pairs = CollectPairedCases(DCY, DCX);
  static stats::WilcoxonWork work;  // kept between runs
  const double missing = pairs.missing;
  // Also handed to the test, which is thereby told whether the summary statistics printed below
  // are wanted.
  const bool summary = MainWindow::CheckBox1.Value() || Chart11::ExploreAll;
  const stats::WilcoxonResult r = stats::WilcoxonSignedRank(pairs.a, pairs.b, summary, &work);
  // Pairs with a difference of 0 do not count: 10 pairs of which 6 are ties leave 4, and the run
  // is refused.
  if (r.nonZero < 5) return Refuse("Wilcoxon", "Procedure Help - N must be greater than 4 to run the procedure.");
  // Floor for display, so that four decimals do not show 0.0000: 0.00002 becomes 0.0001. A NaN
  // passes through unchanged.
  const double p = r.p < 0.0001 ? 0.0001 : r.p;
  // The limit of 30 appears again in the footnote under the table, and the two must change
  // together. The text is padded to its report column here and trimmed again for the grid row.
  const std::string exact = r.nonZero <= 30 ? FormatLabelB4(FormatMasked(r.exact, "0.0000"), 14) : FormatLabelB4("N.A.", 14);
  const std::string grpA = TranslationMainWindow::MainLabelOptionsGrpA("");
  const std::string grpB = TranslationMainWindow::MainLabelOptionsGrpB("");
  const std::string ctl = ProcedureText::ControlLine();

  std::string s = ctl;
  s += "Wilcoxon Matched-Pairs Signed-Rank Test" + kEol + kEol;
  s += FormatLabel(grpA, 9) + FormatLabel(nameA, 12) + Space(3) + labelA + kEol;
  s += FormatLabel(grpB, 9) + FormatLabel(nameB, 12) + Space(3) + labelB + kEol + kEol;
  if (summary) {
    const std::string rule = StringChr(75, "-");
    s += FormatLabelB4(grpA, 35) + FormatLabelB4(grpB, 20) + FormatLabelB4("A-B", 20) + kEol;
    s += FormatLabel("Summary Statistics*", 22) + FormatLabelB4(nameA, 13) + FormatLabelB4(nameB, 20) +
         FormatLabelB4("Mean Diff", 20) + kEol + rule + kEol;
    // One label of 15 and three numbers of 20 fill the 75 characters of the rule; the two heading
    // lines reach 75 with other splits.
    const auto line = [&](const char* label, double va, double vb, double vd) {
      s += FormatLabel(label, 15) + Num(va, 20, 4) + Num(vb, 20, 4) + Num(vd, 20, 4) + kEol;
    };
    line("Mean", r.a.mean, r.b.mean, r.d.mean);
    line("Median", r.a.median, r.b.median, r.d.median);
    line("Min", r.a.min, r.b.min, r.d.min);
    line("Max", r.a.max, r.b.max, r.d.max);
    line("Std. Deviation", r.a.sd, r.b.sd, r.d.sd);
    // This count still includes the pairs with no difference, so it can be larger than the N
    // printed beside W, which is nonZero.
    s += FormatLabel("Count (N)", 15) + Num(r.n, 20, 0) + Num(r.n, 20, 0) + Num(r.n, 20, 0) + kEol + rule + kEol;
    s += "* Listwise distribution statistics before removal of ties." + kEol + kEol + kEol;
  }
  s += kEol;
  s += FormatLabel("Wilcoxon W", 15) + FormatLabelB4("W Std. Dev.", 12) + FormatLabelB4("z*", 11) +
       FormatLabelB4(TranslationStatTerms::StatPLessThan(""), 14) + FormatLabelB4("Exact**", 14) +
       FormatLabelB4("N", 11) + kEol;
  s += StringChr(77, "-") + kEol;
  // Shows the floored p, not r.p. The six columns, 15, 12, 11, 14, 14 and 11, add up to the 77
  // characters of the rules.
  s += FormatLabel(FormatMasked(r.w, "-###,###,###"), 15) + Num(r.sdW, 12, 3) + Num(r.z, 11, 3) + Tools1::FormatP(p, 14, 4) +
       exact + Num(r.nonZero, 11, 0) + kEol;
  s += StringChr(77, "-") + kEol;
  s += std::string(r.direction < 0 ? "*  Converted Z shows direction of difference. Positive Z denotes Group A > B."
                                   : "*  Converted Z shows direction of difference. Negative Z denotes Group A < B.") +
       kEol;
  s += std::string(r.nonZero <= 30 ? "** Binomial distribution (2-tailed)." : "** Not estimated when N > 30.") + kEol +
       kEol + kEol;
  s += kEol;
  s += FormatLabel("Ranks", 18) + FormatLabelB4("N", 10) + FormatLabelB4("Sum", 15) + kEol;
  s += StringChr(43, "-") + kEol;
  // The sign of the sum is dropped because the row's label already tells the direction.
  s += FormatLabel("Negative Ranks", 18) + Num(r.negatives, 10, 0) +
       FormatLabelB4(FormatMasked(std::fabs(r.negSum), "-###,###,###"), 15) + kEol;
  s += FormatLabel("Positive Ranks", 18) + Num(r.positives, 10, 0) +
       FormatLabelB4(FormatMasked(r.posSum, "-###,###,###"), 15) + kEol;
  // Ties and missing pairs are reported apart: a tie is a complete pair that the ranking leaves
  // out, a missing pair did not reach the test.
  s += FormatLabel("Excluded (A-B=0)", 18) + Num(r.zeros, 10, 0) + kEol;
  s += FormatLabel("Missing Cases", 18) + Num(missing, 10, 0) + kEol;
  s += StringChr(43, "-") + kEol;

  // s is moved from, so this has to stay the last use of it. The grid row repeats the floored p
  // and the same exact text as the report, "N.A." included.
  FinishCall(PairedRowResult(std::move(s) + kEol, nameA, nameB,
                             {FormatMasked(r.z, "-###,###,###.000"), FormatMasked(p, "0.0000"), Text::Trim(exact),
                              FormatMasked(r.nonZero, "###,###")}));
}

// The Mann-Whitney slot gets ExploreMWhitney, not ProcMannWhitney, because it makes the checks,
// clears Error1 and chooses between the typed pair and the run over the pairs.
void InstallNonparametricProcedures() {
  Procedures.ExploreMWhitney = ExploreMWhitney;
  Procedures.ProcKruskalWallis = ProcKruskalWallis;
  Procedures.ProcWilcoxonSignedR = ProcWilcoxonSignedR;
}

}  // namespace Stats1
