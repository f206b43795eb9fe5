#include "procedures/ByGroupCases.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/BigAlloc.h"
#include "base/MemoryReuse.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "procedures/CasePasses.h"
#include "procedures/MeanTestProcedures.h"
#include "stats/Descriptives.h"
#include "stats/Distributions.h"

namespace Stats1 {

namespace {

// The t quantile of the confidence interval.
double T975(double df) { return Distributions::tcv95(df); }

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
    byText.emplace(Text::Fold(text), k);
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
    const auto [from, to] = byText.equal_range(Text::Fold(cell));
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
// are no codes, and the call's cases are matched instead.
bool TakeGathered(GroupCallCases& c, const std::string& category, double number) {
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
void TakeMatched(GroupCallCases& c, const std::string& category) {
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

}  // namespace

GroupCallCases CategoryCallCases(const std::string& category) {
  GroupCallCases c;
  double number = 0;
  if (Text::ParseNumber(category, number, DecimalChar()) && TakeGathered(c, category, number)) return c;
  TakeMatched(c, category);
  return c;
}

bool TotalCallCases(GroupCallCases& c) {
  const CategoryCases& gathered = Gathered();
  if (!gathered.whole && gathered.coded && gathered.For(CaseSettings::Current())) {
    c.x = gathered.byCase;
    c.w = {};
    c.missing = gathered.missing;
    c.kept = true;
    c.described = &gathered.described.all;
    return true;
  }
  if (gathered.whole && gathered.whole->collection == gathered.collection && gathered.For(CaseSettings::Current())) {
    c.x = gathered.whole->values;
    c.w = gathered.whole->weights;
    c.missing = gathered.whole->missing;
    if (gathered.coded) c.described = &gathered.described.all;
    return true;
  }
  return false;
}

}  // namespace Stats1
