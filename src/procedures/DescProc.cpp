// Descriptive statistics (procedures 2, 10 and 13): the usable cases of one variable,
// overall or in one category of a grouping variable; the report or the group summary
// table; the z-score column; the Explore row, sample statistics and histogram.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/BigAlloc.h"
#include "base/MemoryReuse.h"
#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "output/OutputLog.h"
#include "pages/DataGrid.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"
#include "procedures/CasePasses.h"
#include "procedures/CaseScratch.h"
#include "procedures/DescriptiveProcedures.h"
#include "procedures/DescriptivesAhead.h"
#include "procedures/MeanTestProcedures.h"
#include "procedures/Multivariate.h"
#include "procedures/ProcedureResult.h"
#include "procedures/ProcedureText.h"
#include "procedures/Procedures.h"
#include "stats/Categories.h"
#include "stats/Descriptives.h"
#include "stats/Distributions.h"
#include "stats/Histogram.h"
#include "stats/Median.h"
#include "texts/TranslationStatTerms.h"

namespace Stats1 {

namespace {

using Tools1::FormatLabel;
using Tools1::FormatLabelB4;
using Tools1::FormatMasked;
using Tools1::FormatNumResult;
using Tools1::FormatNumResult1;
using Tools1::Space;
using Tools1::StringChr;

// The usable cases of one call and what is computed from them.
struct Call {
  // Scratch shared with the other procedures (weights: empty in an unweighted run).
  std::vector<double>& values = CaseNumbers(1);
  std::vector<double>& weights = CaseNumbers(0);
  // The values (and weights) the call is computed from: the lists above, or the cases a
  // by-group run gathered for the call, read where they lie.
  std::span<const double> x, w;
  stats::Descriptives d;
  std::string groupCaption;  // "<group> = <category>" in a per-category call
  bool perCategory = false;
  bool single = false;  // one case kept: no spread to show
  double missing = 0;   // the cases the call leaves out, as its passes count them
  // The values are those a by-group run gathered: numbers (finite) with usable weights.
  bool kept = false;
  // Their figures, where the run found them with those of the other categories.
  const stats::Descriptives* described = nullptr;
};

// The t quantile of the confidence interval.
double T975(double df) { return Distributions::tcv95(df); }

// A call for one category of a grouping variable.
bool PerCategoryCall() { return Ek > 0 && DCX > 0; }

// What a by-group run's cases were gathered for: while the data set, the variables, the
// control condition and the filter are those, the cases stand.
struct GatheredFor {
  std::uint64_t stamp = 0;
  double y = 0, x = 0, w = 0;
  CaseSettings settings;

  bool Same(const CaseSettings& now) const {
    return stamp == Array1.Stamp() && y == DCY && x == DCX && w == DCW && settings == now;
  }
  void Take(const CaseSettings& now) {
    stamp = Array1.Stamp();
    y = DCY, x = DCX, w = DCW;
    settings = now;
  }
};

// Puts each row's value y[i] at out[next[its slot]], that place moving on: a counting
// sort's last pass, case order kept within a slot. Four rows at a time, their places read
// before any is written, a row's place moved past those of the rows before it in the four
// with its slot: a place read just after it was written would make each row wait on the
// one before it.
void PutBySlot(std::span<const std::uint8_t> slots, const double* __restrict y, double* __restrict out,
               std::array<std::size_t, 256>& next) {
  std::size_t i = 0;
  for (; i + 4 <= slots.size(); i += 4) {
    const std::uint8_t a = slots[i], b = slots[i + 1], c = slots[i + 2], d = slots[i + 3];
    const std::size_t pa = next[a], pb = next[b] + (a == b), pc = next[c] + (a == c) + (b == c),
                      pd = next[d] + (a == d) + (b == d) + (c == d);
    next[a] = pa + 1;
    next[b] = pb + 1;
    next[c] = pc + 1;
    next[d] = pd + 1;
    out[pa] = y[i];
    out[pb] = y[i + 1];
    out[pc] = y[i + 2];
    out[pd] = y[i + 3];
  }
  for (; i < slots.size(); ++i) out[next[slots[i]]++] = y[i];
}

// The usable cases of every category of a by-group run, bucketed by category from one
// pass over the cases at its first category's call and taken by each category's call,
// while the data set, the variables, the control condition and the filter are those they
// were gathered for. The categories are whole-number codes of the grouping variable,
// found by direct index in the pass; where a used grouping value is no such code there
// are none, and the categories are matched as texts and numbers (MatchedCases). Kept
// between runs, so a run writes into memory it has.
struct CategoryCases {
  GatheredFor gatheredFor;
  bool coded = false;
  std::vector<double> codes;        // each category's code, ascending
  std::vector<std::size_t> start;   // category k's cases: values[start[k]] to values[start[k + 1] - 1]
  // The values in large blocks written once, not set first, their fresh pages faulted in
  // by one request (a first run meets a few huge pages, not a thousand fresh ones).
  BigArray<double> values;
  std::vector<double> weights;
  double missing = 0;  // the cases the pass left out
  // Every case with a grouping value, in case order, for the closing call: the cases
  // collected, read where they lie while no other pass has collected cases since, or
  // (where whole is none) those of byCase: the column's numbers where every case is
  // used, else those laid out in inOrder.
  const GroupedCases* whole = nullptr;
  std::uint64_t collection = 0;
  BigArray<double> inOrder;
  std::span<const double> byCase;
  // The figures of each category and of every case with a grouping value (coded only),
  // found together once the cases are gathered: the medians of all take two passes over
  // the values, where one median at a time would take two each.
  stats::KeptParts described;

  bool For(const CaseSettings& now) const { return gatheredFor.Same(now); }
  void Gather(const CaseSettings& now) {
    gatheredFor.Take(now);
    described = {};
    if (DCW <= 0 && GatherBySlots()) {
      described = stats::DescribeKeptParts(values, {}, start, byCase, {}, T975);
      return;
    }
    inOrder.clear();
    byCase = {};
    const GroupedCases& cases = CollectGroupedCases(DCY, DCX, DCW);
    coded = cases.coded;
    missing = cases.missing;
    whole = &cases;
    collection = cases.collection;
    if (!coded) return;
    codes = cases.codes.values;
    const std::size_t k = codes.size();
    start.assign(k + 1, 0);
    for (const std::uint32_t g : cases.codes.ofCase) ++start[g + 1];
    for (std::size_t g = 0; g < k; ++g) start[g + 1] += start[g];
    values.GrowUninitialised(cases.values.size());
    weights.resize(cases.weights.size());
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < cases.values.size(); ++i) {
      const std::size_t at = next[cases.codes.ofCase[i]]++;
      values[at] = cases.values[i];
      if (!weights.empty()) weights[at] = cases.weights[i];
    }
    described = stats::DescribeKeptParts(values, weights, start, cases.values, cases.weights, T975);
  }

 private:
  // Codes of at most a byte's slots, unweighted: the case pass notes each row's slot in a
  // byte, and the values are laid out by category and in case order from their column in
  // one pass with it. False where the grouping values are no such codes.
  bool GatherBySlots() {
    static CaseSlots rows;  // kept between runs: no fresh pages per run
    if (!SlotsOfCases(DCY, DCX, rows)) return false;
    coded = true;
    missing = rows.missing;
    whole = nullptr;
    weights.clear();
    const std::array<std::size_t, 256> count = SlotCounts(rows.slots);
    codes.clear();
    start.assign(1, 0);
    std::array<std::size_t, 256> next{};
    for (std::size_t slot = 0; slot < rows.index->Size(); ++slot) {
      if (!count[slot]) continue;
      codes.push_back(rows.index->Value(slot));
      next[slot] = start.back();
      start.push_back(start.back() + count[slot]);
    }
    const std::size_t used = start.back(), leftOut = count[stats::kSkipCase];
    // The rows past the column's last number hold no case; the others are read without a
    // test, the cases left out put past the used ones, then let go.
    const std::size_t read = std::min(rows.slots.size(), Array1.View(Text::TruncIndex(DCY)).NumberCount());
    const std::span<const std::uint8_t> slots = std::span<const std::uint8_t>(rows.slots).first(read);
    values.GrowUninitialised(used + leftOut);
    MemoryReuse::FaultInWhole(std::as_writable_bytes(std::span<double>(values.data(), values.size())));
    next[stats::kSkipCase] = used;
    PutBySlot(slots, rows.y, values.data(), next);
    values.GrowUninitialised(used);
    // Where every case is used, the column's numbers are the cases in case order.
    if (leftOut == 0) {
      inOrder.clear();
      byCase = std::span<const double>(rows.y, used);
      return true;
    }
    inOrder.GrowUninitialised(used + 1);  // each row written, the next row's place moved on past a case
    MemoryReuse::FaultInWhole(std::as_writable_bytes(std::span<double>(inOrder.data(), inOrder.size())));
    double* __restrict inCaseOrder = inOrder.data();
    const double* __restrict y = rows.y;
    std::size_t k = 0;
    for (std::size_t i = 0; i < read; ++i) {
      inCaseOrder[k] = y[i];
      k += slots[i] != stats::kSkipCase;
    }
    inOrder.GrowUninitialised(used);
    byCase = std::span<const double>(inOrder.data(), used);
    return true;
  }
};

// The usable cases of every category of a by-group run whose grouping values are no
// codes, bucketed from one pass over the cases at its first category's call: a case goes
// to each category it matches (a number by its value where the category reads as a
// number, else its text by the category's, ignoring case), in case order. The categories
// are those the run calls for and the call's own. Kept between runs, as CategoryCases.
struct MatchedCases {
  GatheredFor gatheredFor;
  char sep = '.';
  std::unordered_map<std::string, std::uint32_t> ofCategory;  // the trimmed category -> its bucket
  std::vector<std::size_t> start;  // bucket k's cases: values[start[k]] to values[start[k + 1] - 1]
  std::vector<double> values, weights;
  double kept = 0;     // the cases the pass kept, with a grouping value or none
  double missing = 0;  // the cases the pass left out

  bool For(const CaseSettings& now) const { return gatheredFor.Same(now) && sep == DecimalChar(); }
  void Gather(const CaseSettings& now, const std::string& category);
};

void MatchedCases::Gather(const CaseSettings& now, const std::string& category) {
  gatheredFor.Take(now);
  sep = DecimalChar();
  ofCategory.clear();
  // The categories the run calls for, each text once (equal texts match alike): those
  // that read as numbers by value, all of them by their folded text.
  struct Number {
    double value;
    std::uint32_t k;
  };
  const auto byValue = [](const Number& a, const Number& b) { return a.value < b.value; };
  std::vector<Number> numbers;
  std::vector<std::string> texts;
  std::vector<bool> numeric;
  std::unordered_multimap<std::string, std::uint32_t> byText;
  const std::size_t calls = std::min(FreqE.size(), static_cast<std::size_t>(std::max(Ek, 0.0)) + 1);
  for (std::size_t m = 0; m <= calls; ++m) {
    std::string text = m < calls ? Text::Trim(FreqE[m]) : category;
    const auto k = static_cast<std::uint32_t>(texts.size());
    if (!ofCategory.emplace(text, k).second) continue;
    double number = 0;
    const bool isNumber = Text::ParseNumber(text, number, sep);
    if (isNumber && number == number) numbers.push_back({number, k});
    numeric.push_back(isNumber);
    byText.emplace(Text::Lower(text), k);
    texts.push_back(std::move(text));
  }
  std::sort(numbers.begin(), numbers.end(), byValue);
  const bool textCategories = std::find(numeric.begin(), numeric.end(), false) != numeric.end();

  // One pass: each kept case with a grouping value, and the buckets it falls in.
  struct Match {
    std::uint32_t k;
    double value, weight;
  };
  std::vector<Match> matches;
  std::vector<std::size_t> counts(texts.size() + 1, 0);
  const bool weighted = DCW > 0;
  const DataTable::ColumnView gcol = Array1.View(Text::TruncIndex(DCX));
  const OneColumnPass pass(DCY, true, DCW);
  matches.reserve(pass.Rows());
  kept = 0;
  missing = pass.ForEachKept([&](std::size_t i) {
    kept += 1;
    if (MissCheckX(static_cast<double>(kFirstCaseRow + static_cast<std::int64_t>(i)), DCX)) return;
    auto add = [&](std::uint32_t k) {
      matches.push_back({k, pass.Number(i), weighted ? pass.Weight(i) : 0.0});
      ++counts[k + 1];
    };
    const double g = gcol.Num(i);
    if (g == g) {
      const auto [from, to] = std::equal_range(numbers.begin(), numbers.end(), Number{g, 0}, byValue);
      for (auto it = from; it != to; ++it) add(it->k);
      if (!textCategories) return;
    }
    const std::string_view cell = Text::TrimView(gcol.Cell(i));
    const auto [from, to] = byText.equal_range(Text::Lower(cell));
    for (auto it = from; it != to; ++it)
      if (!(g == g && numeric[it->second]) && Text::EqualCI(cell, texts[it->second])) add(it->second);
  });
  start.assign(texts.size() + 1, 0);
  for (std::size_t k = 0; k < texts.size(); ++k) start[k + 1] = start[k] + counts[k + 1];
  values.resize(matches.size());
  weights.resize(weighted ? matches.size() : 0);
  std::vector<std::size_t> next(start.begin(), start.end() - 1);
  for (const Match& m : matches) {
    const std::size_t at = next[m.k]++;
    values[at] = m.value;
    if (weighted) weights[at] = m.weight;
  }
}

CategoryCases& Gathered() {
  static CategoryCases gathered;
  return gathered;
}

MatchedCases& Matched() {
  static MatchedCases matched;
  return matched;
}

// The first category's call of a by-group run gathers afresh, so each run makes its one pass.
bool FirstCategory(const std::string& category) { return !FreqE.empty() && category == Text::Trim(FreqE.front()); }

// A by-group call's cases from the cases gathered for every category, and as left out
// the cases the gathering left out and those of the other categories: false when they
// are no codes, and the call passes over the cases itself.
bool TakeGathered(Call& c, const std::string& category, double number) {
  CategoryCases& gathered = Gathered();
  const CaseSettings now = CaseSettings::Current();
  if (FirstCategory(category) || !gathered.For(now)) gathered.Gather(now);
  if (!gathered.coded) return false;
  const auto at = std::lower_bound(gathered.codes.begin(), gathered.codes.end(), number);
  const double others = static_cast<double>(gathered.values.size());
  if (at == gathered.codes.end() || *at != number) {  // no case holds the number
    c.missing = gathered.missing + others;
    return true;
  }
  const auto k = static_cast<std::size_t>(at - gathered.codes.begin());
  const std::size_t from = gathered.start[k], to = gathered.start[k + 1];
  c.missing = gathered.missing + (others - static_cast<double>(to - from));
  c.x = std::span<const double>(gathered.values).subspan(from, to - from);
  if (DCW > 0) c.w = std::span<const double>(gathered.weights).subspan(from, to - from);
  c.kept = true;
  c.described = &gathered.described.parts[k];
  return true;
}

// A by-group call's cases from the cases matched to every category, and as left out the
// cases the pass left out and those of no category or another.
void TakeMatched(Call& c, const std::string& category) {
  MatchedCases& matched = Matched();
  const CaseSettings now = CaseSettings::Current();
  auto at = matched.ofCategory.find(category);
  if (FirstCategory(category) || !matched.For(now) || at == matched.ofCategory.end()) {
    matched.Gather(now, category);
    at = matched.ofCategory.find(category);
  }
  const std::size_t from = matched.start[at->second], to = matched.start[at->second + 1];
  c.missing = matched.missing + (matched.kept - static_cast<double>(to - from));
  c.x = std::span<const double>(matched.values).subspan(from, to - from);
  if (DCW > 0) c.w = std::span<const double>(matched.weights).subspan(from, to - from);
}

// The usable cases of DCY: not missing and numeric, within the control condition and the
// filter, with a usable weight in a weighted run; in a by-group run with a grouping value
// that is not missing (and is the call's category). Counts the cases it leaves out.
void CollectCases(Call& c) {
  const bool weighted = DCW > 0;
  const bool totalCall = Tools1::SuppressTotal && DCX > 0 && !ChartsModule::CreateChart;
  if (totalCall) {
    // Every case with a grouping value, in case order: the cases the categories shared,
    // read where their calls gathered them.
    const CategoryCases& gathered = Gathered();
    if (!gathered.whole && gathered.coded && gathered.For(CaseSettings::Current())) {
      c.x = gathered.byCase;
      c.w = {};
      c.missing = gathered.missing;
      c.kept = true;
      c.described = &gathered.described.all;
      return;
    }
    if (gathered.whole && gathered.whole->collection == gathered.collection &&
        gathered.For(CaseSettings::Current())) {
      c.x = gathered.whole->values;
      c.w = gathered.whole->weights;
      c.missing = gathered.whole->missing;
      if (gathered.coded) c.described = &gathered.described.all;
      return;
    }
    const GroupedCases& cases = CollectGroupedCases(DCY, DCX, DCW);
    c.values.assign(cases.values.begin(), cases.values.end());
    c.weights.assign(cases.weights.begin(), cases.weights.end());
    c.missing = cases.missing;
    c.x = c.values;
    c.w = c.weights;
    return;
  }
  if (c.perCategory) {
    const std::string category = Text::Trim(EXPL);
    double categoryNum = 0;
    if (Text::ParseNumber(category, categoryNum, DecimalChar()) && TakeGathered(c, category, categoryNum)) return;
    TakeMatched(c, category);
    return;
  }
  const OneColumnPass pass(DCY, true, DCW);
  c.values.reserve(pass.Rows());
  if (weighted) c.weights.reserve(c.values.capacity());
  c.missing = pass.Gather(c.values, c.weights);
  c.x = c.values;
  c.w = c.weights;
}

std::string SamplingBox(const std::string& eol) {
  const std::string rule = " " + StringChr(53, "-");
  const std::string empty = "|" + Space(53) + "|";
  std::string s = rule + eol;
  s += "| Results of Random Sampling                          |" + eol;
  s += empty + eol;
  s += "| Variable Randomized:" + FormatLabelB4(SimText, 15) + Space(17) + "|" + eol;
  s += "| Size of Each Sample:" + FormatNumResult(SampleSize, 15, 0) + Space(17) + "|" + eol;
  s += "| Number of Random Samples:" + FormatNumResult(N, 10, 0) + Space(17) + "|" + eol;
  s += empty + eol;
  s += "| This is the mean of means produced from repeated    |" + eol;
  s += "| random samples of the same sample size. The         |" + eol;
  s += "| horizontal bar chart represents the distribution of |" + eol;
  s += "| means. Click the Data tab to view the data for each |" + eol;
  s += "| sample.                                             |" + eol;
  s += rule + eol + eol + eol;
  return s;
}

std::string Report(const Call& c, const std::string& ctlHeading, const std::string& histText,
                   const std::string& eol) {
  const stats::Descriptives& d = c.d;
  std::string s;
  if (StatProc == 10) s += SamplingBox(eol);
  s += ctlHeading;
  s += (DCW > 0 ? "Descriptive Statistics - Weighted by " + NameOf(DCW) : std::string("Descriptive Statistics")) +
       eol + eol;
  s += "Variable: " + VarName2 + Space(5) + VarLabel + eol;
  s += StringChr(79, "-") + eol;
  auto left = [](const char* label, double v) { return std::string(label) + FormatNumResult1(v, 16, 4) + Space(5); };
  auto right = [](const char* label, double v) { return std::string(label) + FormatNumResult(v, 19, 4); };
  s += "Count                " + FormatNumResult(N, 11, 0) + Space(10) + right("Pop Var           ", d.popVar) + eol;
  s += left("Sum                  ", d.sum) + right("Sam Var           ", d.samVar) + eol;
  s += left("Mean                 ", d.mean) + right("Pop Std           ", d.popStd) + eol;
  s += left("Median               ", d.median) + right("Sam Std           ", d.samStd) + eol;
  s += left("Min                  ", d.min) + right("Std Error         ", d.stdError) + eol;
  s += left("Max                  ", d.max) + right("CV%               ", d.cvPercent) + eol;
  s += left("Range                ", d.range) + right("95% CI (+/-)      ", d.ciHalfWidth) + eol;
  // No t test without a spread to divide by or with no degree of freedom (one value, or
  // values all equal to 0); an infinite t (equal values other than 0) has its floor p.
  const bool tTest = d.df > 0 && !std::isnan(d.tValue);
  s += left("Skewness             ", d.skewness) +
       (tTest ? "t-test(mu=0)  |p<|" + Tools1::FormatP(Tprob, 19, 4) : "t-test(mu=0)  |p<|" + FormatLabelB4("NA", 19)) + eol;
  s += left("Kurtosis             ", d.kurtosis);
  if (MainWindow::CheckBox3.Value()) s += "Root Mean Sq         " + FormatNumResult1(d.rootMeanSq, 16, 4);
  s += eol + StringChr(79, "-") + eol + eol;
  s += "Missing Cases  " + FormatNumResult(c.missing, 9, 0) + eol;
  if (c.perCategory) {
    Tools1::LabelData(DCX);
    s = "Controlling for " + NameOf(DCX) + " = " + Tools1::LabelRead(EXPL) + eol + s;
  }
  return s + eol + eol + histText + eol;
}

// One line of the group summary table; the table is the report of the closing call.
void GroupSummaryLine(const Call& c, const std::string& ctlHeading, const std::string& decimalsChoice,
                      const std::string& eol, ProcedureResult& result) {
  const stats::Descriptives& d = c.d;
  const double dec = decimalsChoice == "Auto" ? 4 : Text::Val(decimalsChoice, DecimalChar());
  if (!Tools1::SuppressTotal) {
    Tools1::LabelData(DCX);
    Tools1::SuppressTxt += FormatLabel(Tools1::LabelRead(EXPL), 13);
  } else {
    Tools1::SuppressTxtAll = FormatLabel("All", 13);
  }
  const std::string dash = FormatLabelB4("--", 17);
  if (!Tools1::OpCount) {
    // The count keeps no decimals, whatever the extra-decimals request.
    const double adjust = DecimalAdjust;
    DecimalAdjust = 0;
    Tools1::SuppressTxt += FormatNumResult(N, 13, 0);
    DecimalAdjust = adjust;
  }
  if (!Tools1::OpSum) Tools1::SuppressTxt += FormatNumResult(d.sum, 19, dec);
  if (!Tools1::OpMean) Tools1::SuppressTxt += FormatNumResult(d.mean, 17, dec);
  if (!Tools1::OpMedian) Tools1::SuppressTxt += FormatNumResult(d.median, 17, dec);
  if (!Tools1::OpStd) Tools1::SuppressTxt += c.single ? dash : FormatNumResult(d.samStd, 17, dec);
  if (!Tools1::SuppressTotal) {
    Tools1::SuppressTxtTmp += Tools1::SuppressTxt + eol;
    Tools1::SuppressTxt.clear();
  } else {
    Tools1::SuppressTxtAll += Tools1::SuppressTxt;
    Tools1::SuppressTxt.clear();
  }
  if (!Tools1::SuppressEnd) return;

  const std::string groupName = NameOf(DCX);
  std::string heading = FormatLabel(groupName, 13);
  double w = 13;
  auto column = [&](bool left_out, const std::string& title, double width) {
    if (left_out) return;
    heading += FormatLabelB4(title, width);
    w += width;
  };
  column(Tools1::OpCount, TranslationStatTerms::StatCount(""), 13);
  column(Tools1::OpSum, "Sum", 19);
  column(Tools1::OpMean, "Mean", 17);
  column(Tools1::OpMedian, "Median", 17);
  column(Tools1::OpStd, "Std. Dev.", 17);
  const std::string rule = StringChr(w, "-");
  result = ProcedureResult::Report(ctlHeading + "Mean " + VarName2 + " by " + groupName + eol + eol + heading + eol +
                                       rule + eol + Tools1::SuppressTxtTmp + rule + eol + Tools1::SuppressTxtAll,
                                   VarName2, groupName);
  Tools1::SuppressTxt.clear();
  Tools1::SuppressTxtAll.clear();
  Tools1::SuppressTxtTmp.clear();
}

// The z-scores are saved once per variable: in a by-group run by the closing call of
// the first grouping variable, over all its cases.
bool SavesZScores() {
  if (!MainWindow::CheckBox1.Value()) return false;
  if (StatProc != 13 || MainWindow::IVList.ListCount() < 1) return true;
  return Tools1::SuppressTotal && DCX == Text::Val(MainWindow::IVList.Cell(0, 1));
}

// The call's Explore row (and the control row ahead of it), the figures beside the chart
// and the chart's title; returns the row's caption.
std::string ExploreOutput(Call& c, const std::string& ctlCaption, const std::string& decimalsChoice, bool fullRun,
                          const std::string& eol, ProcedureResult& result) {
  const stats::Descriptives& d = c.d;
  if (fullRun) {
    const std::string m = Tools1::DecimalSet(d.mean);
    MainWindow::ExploreOut3.SetText(eol + eol + Tools1::FigureMasked(d.min, m) + eol + Tools1::FigureMasked(d.max, m) + eol +
                                    Tools1::FigureMasked(d.samVar, m) + eol + Tools1::FigureMasked(d.samStd, m) + eol +
                                    Tools1::FigureMasked(d.stdError, m) + eol + Tools1::FigureMasked(d.mean - d.ciHalfWidth, m) +
                                    eol + Tools1::FigureMasked(d.mean + d.ciHalfWidth, m));
  }
  std::string caption = VarName2;
  if (c.perCategory) {
    Tools1::LabelData(DCX);
    caption = VarName2 + " by " + Text::Trim(NameOf(DCX)) + " = " + Tools1::LabelRead(EXPL);
  }
  std::string valueMask = Tools1::DecimalSet(d.mean), halfMask = Tools1::DecimalSet(d.ciHalfWidth);
  if (StatProc == 13 && decimalsChoice != "Auto") {
    valueMask = Tools1::DecimalSet2(decimalsChoice, d.mean);
    halfMask = Tools1::DecimalSet2(decimalsChoice, d.ciHalfWidth);
  }
  if (StatProc != 13) {
    if (DCZ > 0) result.controlRows.push_back(ctlCaption);
  } else if (Tools1::SuppressStart) {
    if (DCZ > 0) result.controlRows.push_back(ctlCaption);
    Tools1::SuppressStart = false;
  }
  const bool totalCall = StatProc == 13 && Tools1::SuppressTotal && DCX > 0;
  // The row's cells from column 1. The grid shows fewer decimals than the report: a figure
  // on a half of its last place keeps the half the report shows.
  const auto figure = [](double v, const std::string& mask) { return Tools1::FigureMasked(v, Tools1::MaskKeepingHalf(v, mask)); };
  std::vector<std::string> cells;
  if (!Tools1::OpMean) cells.push_back(figure(d.mean, valueMask));
  if (!Tools1::OpMedian) cells.push_back(figure(d.median, valueMask));
  if (!Tools1::OpStd) cells.push_back(c.single ? "--" : figure(d.samStd, valueMask));
  if (!Tools1::OpCount) cells.push_back(FormatMasked(N, "###,###"));
  if (!Tools1::SuppressOut) cells.push_back(c.single ? "--" : figure(d.ciHalfWidth, halfMask));
  if (Tools1::SuppressOut && !Tools1::OpSum) cells.push_back(figure(d.sum, "###,###"));
  const int ruled = totalCall ? (Tools1::SuppressOut ? static_cast<int>(cells.size()) : 5) : -1;
  result.rows = [first = totalCall ? VarName2 + " by " + Text::Trim(NameOf(DCX)) + " = All" : caption,
                 cells = std::move(cells), ruled](ui::ListBox& grid) {
    grid.AddRow(first);
    const int r = grid.LastIndex();
    for (std::size_t k = 0; k < cells.size(); ++k) grid.SetCell(r, static_cast<int>(k + 1), cells[k]);
    for (int k = 0; k <= ruled; ++k) grid.SetCellBorderTop(r, k, ui::Border::ThinSolid);
    if (ruled >= 0) grid.AddRow(std::string());
  };
  Chart11::ChartTitleX = "Mean  " + Tools1::FigureMasked(d.mean, valueMask) + "        Median  " +
                         Tools1::FigureMasked(d.median, valueMask);
  return caption;
}

}  // namespace

void ProcDescriptive() {
  const std::string eol(OutputLog::EOL);
  Error1 = false;
  DecimalAdjust = 0;
  N = 0;
  const bool chart = ChartsModule::CreateChart;
  auto drawPreview = [] {
    if (MainWindow::Routines.Hist1) MainWindow::Routines.Hist1();
  };
  if (chart) {
    DCY = ChartsModule::DCY1;
    if (DCY == 0) return drawPreview();
  }

  // The arrays keep their memory between runs (and serve the other procedures too): a
  // pass over 500,000 cases then touches no fresh pages.
  static Call scratch;
  Call& c = scratch;
  c.values.clear();
  c.weights.clear();
  c.x = c.w = {};
  c.d = {};
  c.groupCaption.clear();
  c.perCategory = c.single = c.kept = false;
  c.described = nullptr;
  c.missing = 0;
  VarName2 = Text::Trim(NameOf(DCY));
  VarLabel = LabelOf(DCY);
  c.perCategory = PerCategoryCall();
  if (c.perCategory) c.groupCaption = Text::Trim(NameOf(DCX)) + " = " + EXPL;
  if (DCZ > 0) MissingDataZ(DCZ);
  if (DCX > 0) MissingDataX(DCX);
  MissingData(DCY);
  // A run over many variables may have computed this call's figures ahead.
  const DescribedCall* ahead = DescribedAhead(DCY);
  if (ahead) c.missing = ahead->missing;
  else CollectCases(c);

  if (ahead ? !ahead->any : c.x.empty()) {
    if (Tools1::ChartOn) Error1 = true;
    else Refuse("Descriptives",
                "Procedure Help - There must be at least" + eol + "one observation to run the procedure." + eol + eol);
    if (chart) drawPreview();
    return;
  }
  c.d = ahead         ? ahead->d
        : c.described ? *c.described
        : c.kept      ? stats::DescribeKept(c.x, c.w, T975)
                      : stats::Describe(c.x, c.w, T975);
  const stats::Descriptives& d = c.d;
  c.single = d.cases == 1;
  N = d.n;
  if (d.mean < 1) DecimalAdjust = 1;
  if (chart) {
    // The chart builder's histogram, titled by the variable and the control condition.
    std::string suffix;
    if (DCZ > 0) {
      Tools1::LabelData(DCZ);
      suffix = " by " + NameOf(DCZ) + " " + MainWindow::CtlOp1.Text() + " " +
               Tools1::LabelRead(MainWindow::CtlVal.Text());
    }
    ChartsModule::CMTitle1 = VarLabel.empty() ? VarName2 : VarLabel;
    ChartsModule::CMTitle = ChartsModule::CMTitle1 + suffix;
    ChartsModule::CMTitleX = VarName2;
    ChartsModule::ArrayHistogram(c.x, c.w, d.min, d.max, N, ChartsModule::CMTitle);
    return drawPreview();
  }
  const std::string histText =
      !MainWindow::CheckBox2.Value() ? std::string()
      : ahead                        ? ahead->histogram
                                     : stats::TextHistogram(c.x, c.w, d.min, d.max, DecimalAdjust == 1 ? 5 : 2, DecimalChar(), eol);

  const std::string ctlCaption = ProcedureText::ControlCondition(true);
  const std::string ctlHeading = DCZ > 0 ? "Controlling for " + ctlCaption + eol + eol : std::string();
  const std::string decimalsChoice = MainWindow::ComboBox1.Text();

  // The group summary needs a grouping variable to close its table; without one the run
  // writes the full report.
  const bool fullRun = !Tools1::SuppressOut || !(StatProc == 13 && MainWindow::IVList.ListCount() > 0);
  ProcedureResult result;
  result.kind = ProcedureResult::Kind::Rows;  // a line of the group summary adds its row alone
  if (!fullRun) {
    GroupSummaryLine(c, ctlHeading, decimalsChoice, eol, result);
  } else {
    double p = Distributions::TDIST(d.df, d.tValue);
    if (p < 0.0001) p = 0.0001;
    Tprob = p;
    result = ProcedureResult::Report(Report(c, ctlHeading, histText, eol), VarName2,
                                     Tools1::SuppressTotal ? std::string("All") : c.groupCaption);
    if (SavesZScores()) ZOut(DCY, VarName2, d.reference, d.centred, d.samStd);
  }
  const std::string caption = ExploreOutput(c, ctlCaption, decimalsChoice, fullRun, eol, result);
  // The histogram, where the procedure's row draws one, is kept with the row it belongs to.
  if (const ProcedureRow* row = ProcedureOf(StatProc); row && row->histogram) {
    if (ahead)
      result.rowChart = [&classes = ahead->classes, lo = d.min, hi = d.max, caption] {
        ExploreHistogramOf(classes, lo, hi, N, caption);
      };
    else
      result.rowChart = [x = c.x, w = c.w, lo = d.min, hi = d.max, caption] {
        ExploreHistogram(x, w, lo, hi, N, caption);
      };
  }
  FinishCall(result);
}

double ProcMedian(std::vector<double>& values) {
  std::sort(values.begin(), values.end());
  return stats::MedianSorted(values);
}

void ExploreHistogram(std::span<const double> values, std::span<const double> weights, double minimum,
                      double maximum, double count, const std::string& title) {
  ExploreHistogramOf(stats::ExploreHistogram(values, weights, minimum, maximum, DecimalChar()), minimum, maximum,
                     count, title);
}

void ExploreHistogramOf(const stats::ClassHistogram& h, double minimum, double maximum, double count,
                        const std::string& title) {
  Chart11::CArray1.Redim(8, 3);
  Chart11::CArray1(0, 3) = count;
  Chart11::CArray1(1, 3) = title;
  for (int k = 0; k < 9; ++k) {
    const stats::HistogramClass& cl = h.classes[static_cast<std::size_t>(k)];
    if (!cl.filled) Chart11::CArray1(k, 0) = std::string(" ");
    else if (k == 0) Chart11::CArray1(k, 0) = minimum;
    else if (k == 8) Chart11::CArray1(k, 0) = maximum;
    else Chart11::CArray1(k, 0) = cl.label;
    Chart11::CArray1(k, 1) = cl.count;
  }
  // Kept by the chart store the procedure's row names.
  if (const ProcedureRow* row = ProcedureOf(StatProc); row && row->histogram) {
    if (const std::function<void()>& save = MainWindow::Routines.*(row->histogram)) save();
  }
}

void ZOut(double column, const std::string& name, double mean, double sd) { ZOut(column, name, mean, 0, sd); }

void ZOut(double column, const std::string& name, double reference, double centred, double sd) {
  const ProcedureText::SavedValueFormat format(MainWindow::ComboBox1.Text());
  ProcedureText::AppendColumn("Z-" + name, [&](std::int64_t c) {
    // Made once the new column is in place: the pass reads the table as it is now.
    const OneColumnPass pass(column, true);
    pass.ForEachKept([&](std::size_t i) {
      const double z = ((pass.Number(i) - reference) - centred) / sd;
      if (std::isfinite(z)) Array1.Set(kFirstCaseRow + static_cast<std::int64_t>(i), c, format(z));
    });
  });
  Tools1::DataRefresh();
}

}  // namespace Stats1

namespace ChartsModule {

void ArrayHistogram(std::span<const double> values, std::span<const double> weights, double minimum,
                    double maximum, double count, const std::string& title) {
  const stats::ClassHistogram h = stats::ExploreHistogram(values, weights, minimum, maximum, Stats1::DecimalChar());
  CMArray.Redim(8, 3);
  CMArray(0, 3) = count;
  CMArray(1, 3) = title;
  for (int k = 0; k < 9; ++k) {
    const stats::HistogramClass& cl = h.classes[static_cast<std::size_t>(k)];
    CMArray(k, 1) = cl.count;
    if (!cl.filled) CMArray(k, 0) = std::string(" ");
    else CMArray(k, 0) = k == 0 ? minimum : k == 8 ? maximum : minimum + k * h.width;
  }
  // The axis reads its right end from (8, 0): it holds the maximum also when every
  // value is equal and all of them fall into the first class.
  if (!values.empty()) CMArray(8, 0) = maximum;
}

}  // namespace ChartsModule
