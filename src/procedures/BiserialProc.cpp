// Point-biserial correlation (code 16): the dependent variable over two groups of the
// independent variable, either the pair of group values typed in the options panel or
// every pair of its values in the program's one order of values.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "charts/builder/ChartsModule.h"
#include "charts/builder/XtabChartData.h"
#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "model/ValueLabels.h"
#include "model/ValueOrder.h"
#include "output/ExploreStore.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "procedures/CorrelationProcedures.h"
#include "procedures/EveryPair.h"
#include "procedures/MeanTestProcedures.h"
#include "procedures/Multivariate.h"
#include "procedures/ProcedureResult.h"
#include "procedures/ProcedureText.h"
#include "stats/Correlation.h"
#include "stats/Median.h"

namespace Stats1 {

namespace {

using Tools1::FormatLabel;
using Tools1::FormatLabelB4;
using Tools1::FormatMasked;
using Tools1::FormatNumResult;
using Tools1::FormatNumResult1;
using Tools1::Space;
using Tools1::StringChr;

const std::string kEol(OutputLog::EOL);
const std::string kTitle = "Point-Biserial";

// One value of the independent variable with the dependent values of its usable cases.
struct Group {
  ValueOrder::Key key;
  std::string text;    // as the option fields and the labels show it
  std::size_t n = 0;   // its usable cases
  std::span<double> y;  // their dependent values in case order, where the run lays them out
};

// Whether a run lays out a group's values: those of the typed values (only), or every
// group's where none is typed.
bool Wanted(const Group& g, std::span<const ValueOrder::Key> only) {
  return only.empty() ||
         std::any_of(only.begin(), only.end(), [&](const auto& k) { return ValueOrder::Equivalent(g.key, k); });
}

// The values bucketed by group (a counting sort), kept between runs, so a large run
// reuses memory it already has.
std::vector<double>& Buckets() {
  static std::vector<double> buckets;
  return buckets;
}

// The groups of whole-number codes of at most a byte's slots, in ascending order: the case
// pass notes each row's slot in a byte, and the values of the groups wanted (Wanted) are
// bucketed from their column in one pass with it, so a typed pair writes two groups'
// values and no list of every case's. False where the grouping values are no such codes.
bool GroupsBySlots(std::vector<Group>& groups, double& reference, std::span<const ValueOrder::Key> only) {
  static CaseSlots rows;  // kept between runs: no fresh pages per run
  if (!SlotsOfCases(DCY, DCX, rows)) return false;
  const std::uint8_t* slots = rows.slots.data();
  const std::size_t n = rows.slots.size();
  const std::array<std::size_t, 256> count = SlotCounts(rows.slots);
  // Where each slot's next value goes and how far it then moves: the values of a group not
  // laid out all go to one place past those laid out, so the pass takes no branch on a
  // case's group.
  std::array<std::size_t, 256> next{}, step{};
  std::vector<std::size_t> slotOf;
  std::size_t laid = 0;
  for (std::size_t slot = 0; slot < rows.index->Size() && slot < stats::kSkipCase; ++slot) {
    if (!count[slot]) continue;
    const double v = rows.index->Value(slot);
    groups.push_back({ValueOrder::MakeKey(Text::NumStr(v), v), Text::NumStr(v), count[slot], {}});
    slotOf.push_back(slot);
    if (Wanted(groups.back(), only)) {
      next[slot] = laid;
      step[slot] = 1;
      laid += count[slot];
    }
  }
  std::vector<double>& buckets = Buckets();
  buckets.resize(laid + 1);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::size_t slot = slotOf[g];
    if (step[slot]) groups[g].y = std::span<double>(buckets.data() + next[slot], count[slot]);
    else next[slot] = laid;
  }
  std::size_t i = 0;
  while (i < n && slots[i] == stats::kSkipCase) ++i;
  reference = i < n ? rows.y[i] : 0;
  double* __restrict out = buckets.data();
  const double* __restrict y = rows.y;
  for (; i < n; ++i)
    if (const std::uint8_t slot = slots[i]; slot != stats::kSkipCase) {
      out[next[slot]] = y[i];
      next[slot] += step[slot];
    }
  return true;
}

// The usable cases (a numeric dependent value, neither value missing, within the control
// condition and the filter) by their independent value. Equal numbers are one group (2
// and 2.0), texts are one group whatever their letter case; the groups come back in the
// one order of values. reference: the first usable value, about which every group's sums
// are taken. The values of the groups wanted (Wanted) are laid out; others may be.
std::vector<Group> CollectGroups(double& reference, std::span<const ValueOrder::Key> only) {
  std::vector<Group> groups;
  if (GroupsBySlots(groups, reference, only)) return groups;
  const GroupedCases& cases = CollectGroupedCases(DCY, DCX);
  // Each case's group: whole-number codes found by direct index in the case pass, any
  // other value by its number or its folded text here.
  static std::vector<std::uint32_t> found;
  std::span<const std::uint32_t> groupOf;
  if (cases.coded) {
    for (const double v : cases.codes.values) groups.push_back({ValueOrder::MakeKey(Text::NumStr(v), v), Text::NumStr(v), 0, {}});
    groupOf = cases.codes.ofCase;
  } else {
    const DataTable::ColumnView xv = Array1.View(Text::TruncIndex(DCX));
    std::unordered_map<double, std::size_t> byNumber;
    std::unordered_map<std::string, std::size_t> byText;
    found.clear();
    found.reserve(cases.cases.size());
    double lastX = NAN;
    std::size_t lastGroup = 0;
    for (const std::uint32_t i : cases.cases) {
      const double x = xv.Num(i);
      std::size_t g;
      if (x == lastX) {
        g = lastGroup;  // runs of one value are common: no lookup
      } else if (x == x) {
        const double key = x == 0 ? 0.0 : x;  // -0 and 0 are one value
        auto [it, added] = byNumber.try_emplace(key, groups.size());
        if (added) groups.push_back({ValueOrder::MakeKey(Text::NumStr(key), key), Text::NumStr(key), 0, {}});
        g = it->second;
        lastX = x;
        lastGroup = g;
      } else {
        const std::string text = Text::Trim(xv.Cell(i));
        auto [it, added] = byText.try_emplace(Text::Fold(text), groups.size());
        if (added) groups.push_back({ValueOrder::MakeKey(text, NAN), text, 0, {}});
        g = it->second;
      }
      found.push_back(static_cast<std::uint32_t>(g));
    }
    groupOf = found;
  }
  const std::span<const double> values = cases.values;
  std::vector<std::size_t> start(groups.size() + 1, 0);
  for (std::uint32_t g : groupOf) ++start[g + 1];
  for (std::size_t g = 0; g < groups.size(); ++g) start[g + 1] += start[g];
  std::vector<double>& buckets = Buckets();
  buckets.resize(values.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    groups[g].n = start[g + 1] - start[g];
    groups[g].y = std::span<double>(buckets.data() + start[g], groups[g].n);
  }
  for (std::size_t k = 0; k < values.size(); ++k) buckets[start[groupOf[k]]++] = values[k];
  reference = values.empty() ? 0 : values[0];
  std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return ValueOrder::Less(a.key, b.key); });
  return groups;
}

std::string N10(double v, double decimals) { return FormatNumResult(v, 10, decimals); }

// The report and grid rows of one pair of groups.
void RunPair(const stats::BiserialResult& b, const std::string& text1, const std::string& text2) {
  Error1 = false;
  DecimalAdjust = 0;
  Tools1::LabelData(DCX);
  const std::string label1 = FormatLabelB4(Tools1::LabelRead(text1), 15);
  const std::string label2 = FormatLabelB4(Tools1::LabelRead(text2), 15);
  const std::string yName = NameOf(DCY), yLabel = LabelOf(DCY), xName = NameOf(DCX), xLabel = LabelOf(DCX);

  // Small means get more decimals, so proportions of 0/1 data keep their digits.
  if (b.mean1 < 1 || b.mean2 < 1) DecimalAdjust = 1;
  if (b.ss1 == 0 || b.ss2 == 0) {
    DecimalAdjust = 0;
    return Refuse(kTitle,
                  " There is no variance in one of the groups, so" + kEol + " this procedure cannot be completed." + kEol);
  }
  const double pT = std::isfinite(b.p) && b.p < 0.0001 ? 0.0001 : b.p;
  const std::string rText = N10(b.r, 4), pText = Tools1::FormatP(pT, 10, 4);
  const std::string fText = N10(b.f, 4), pFText = Tools1::PLessShown(Tools1::FormatP(b.pF, 10, 4));

  const bool exploreAll = Chart11::ExploreAll;
  const std::string header = ProcedureText::ControlLine();
  const bool distinct = !Text::EqualCI(yName, xName);
  std::string report;
  if (distinct) {
    const std::string dash60 = StringChr(60, "-");
    std::string r = "Point-Biserial Correlation" + kEol + dash60 + kEol + kEol;
    r += "Y Variable:  " + FormatLabel(yName, 12) + yLabel + kEol;
    r += "X Variable:  " + FormatLabel(xName, 12) + xLabel + kEol + kEol;
    if (MainWindow::CheckBox1.Value() || exploreAll) {
      // Each figure right-aligned in its column of 15, whole: one too wide for it is set
      // apart and the line grows.
      auto line = [&](const char* name, double all, double one, double two, double decimals) {
        return FormatLabel(name, 15) + FormatNumResult(all, 15, decimals) + FormatNumResult(one, 15, decimals) +
               FormatNumResult(two, 15, decimals) + kEol;
      };
      r += Space(34) + xName + kEol + Space(33) + StringChr(27, "-") + kEol;
      r += FormatLabel(yName, 15) + FormatLabelB4("Total", 15) + FormatLabelB4(label1, 15) + FormatLabelB4(label2, 15) + kEol;
      r += dash60 + kEol;
      r += line("Mean", b.meanAll, b.mean1, b.mean2, 4);
      r += line("Median", b.medianAll, b.median1, b.median2, 4);
      r += line("Std. Dev.", b.sdAll, b.sd1, b.sd2, 4);
      r += line("Sample Size", b.n, b.n1, b.n2, 0);
      r += dash60 + kEol + kEol + kEol;
    }
    r += FormatLabel("Correlation Coefficient", 25) + FormatNumResult1(b.r, 10, 4) + kEol;
    r += FormatLabel("t Test Statistic", 25) + FormatNumResult1(b.t, 10, 4) + kEol;
    r += FormatLabel("p <  (2-tailed)", 25) + FormatLabelB4(pText, 10) + kEol;
    if (MainWindow::CheckBox2.Value() || exploreAll) {
      r += kEol + kEol + "Brown-Forsythe Test of Equal Variance" + kEol + StringChr(38, "-") + kEol;
      r += FormatLabel("F-Ratio", 25) + FormatLabelB4(fText, 10) + kEol;
      r += FormatLabel("p < ", 25) + pFText + kEol;
      // Without an F (every deviation equal to its group's mean deviation) there is no decision.
      if (std::isfinite(b.pF))
        r += kEol + (b.pF <= 0.05 ? "Equal Variance Assumption Rejected" : "Equal Variance Assumption Not Rejected") + kEol;
    }
    if (!MainWindow::CheckBox1.Value() || exploreAll)
      r += kEol + StringChr(38, "-") + kEol + kEol + "Number of Cases: " + Text::NumStr(b.n);
    report = header + r + kEol;
  }
  // A variable by itself has no report: only its grid row.
  ProcedureResult result = OneRowResult(std::move(report), yName, xName,
                                        {Text::Trim(yName) + " by " + Text::Trim(xName) + ": " + Text::Trim(label1) +
                                             " & " + Text::Trim(label2),
                                         rText, pText, FormatMasked(b.n, "###,###")},
                                        4);
  if (!distinct) result.kind = ProcedureResult::Kind::Rows;
  FinishCall(result);
}

Group* Find(std::vector<Group>& groups, const ValueOrder::Key& key) {
  for (Group& g : groups)
    if (ValueOrder::Equivalent(g.key, key)) return &g;
  return nullptr;
}

}  // namespace

void ExplorePBiserial() {
  Error1 = false;
  DecimalAdjust = 0;
  if (ChartsModule::CreateChart) {
    DCY = ChartsModule::DCY1;
    DCX = ChartsModule::DCX1;
  }
  const std::string title = "Correlation-Biserial";
  if (DCX == 0 || DCY == 0) return Refuse(title, "You must select an independent and dependent variable.");
  if (DCX == DCY) return Refuse(title, "The categorical variable must be different than the mean variable.");

  const std::string typed1 = Text::Trim(MainWindow::OpBox1.Text()), typed2 = Text::Trim(MainWindow::OpBox2.Text());
  if (!typed1.empty() && !typed2.empty()) {
    const char sep = Array1.DecimalSeparator();
    const ValueOrder::Key typed[] = {ValueOrder::MakeKey(typed1, sep), ValueOrder::MakeKey(typed2, sep)};
    if (ValueOrder::Equivalent(typed[0], typed[1])) return Refuse(kTitle, "The two group values must be different." + kEol);
    double reference = 0;
    std::vector<Group> groups = CollectGroups(reference, typed);
    Group* g1 = Find(groups, typed[0]);
    Group* g2 = Find(groups, typed[1]);
    for (const auto& [g, text] : {std::pair{g1, typed1}, std::pair{g2, typed2}})
      if (!g || g->n < 2) return Refuse(kTitle, "The group value " + text + " has fewer than two usable cases." + kEol);
    // The typed texts name the groups, as the user wrote them.
    stats::BiserialGroup pair[] = {stats::SummariseGroup(g1->y, reference), stats::SummariseGroup(g2->y, reference)};
    stats::ReadGroupsAlike(pair);
    return RunPair(stats::PointBiserial(pair[0], pair[1]), typed1, typed2);
  }
  // Every pair of values, the value that comes first in order as group 1; a group with
  // fewer than two usable cases takes part in no pair. Each group is summarised once, and
  // its values then laid out in place for the medians of its pairs.
  double reference = 0;
  std::vector<Group> groups = CollectGroups(reference, {});
  std::vector<Group*> used;
  std::vector<stats::BiserialGroup> summaries;
  std::vector<std::span<double>> values;
  double lo = INFINITY, hi = -INFINITY;
  for (Group& g : groups)
    if (g.n >= 2) {
      used.push_back(&g);
      summaries.push_back(stats::SummariseGroup(g.y, reference));
      values.push_back(g.y);
      lo = std::min(lo, summaries.back().min);
      hi = std::max(hi, summaries.back().max);
    }
  if (used.size() < 2) {
    MainWindow::OpBox1.SetText("");
    MainWindow::OpBox2.SetText("");
    return Refuse(kTitle, "Fewer than two values of " + Text::Trim(NameOf(DCX)) +
                              " have two usable cases: no pair of groups can be compared." + kEol);
  }
  stats::ReadGroupsAlike(summaries);
  if (!RunEveryPair(kTitle, used.size(), "point-biserial correlations")) used.clear();  // a No runs no pair
  const stats::PairMedians medians(values, lo, hi);
  for (std::size_t i = 0; i + 1 < used.size(); ++i)
    for (std::size_t j = i + 1; j < used.size(); ++j) {
      MainWindow::OpBox1.SetText(used[i]->text);
      MainWindow::OpBox2.SetText(used[j]->text);
      RunPair(stats::PointBiserial(summaries[i], summaries[j], medians.MiddlesOf(i, j)), used[i]->text, used[j]->text);
    }
  MainWindow::OpBox1.SetText("");
  MainWindow::OpBox2.SetText("");
}

}  // namespace Stats1
