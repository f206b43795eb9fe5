// Frequencies (procedure 1): the value table of one variable, its report with the
// goodness-of-fit test and the Pareto listing, the Explore grid rows and the data of
// the frequency chart.
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "base/MemoryReuse.h"
#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"
#include "datafile/ReadThreads.h"
#include "model/CodeIndex.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "model/ValueLabels.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"
#include "procedures/CasePasses.h"
#include "procedures/CallsAhead.h"
#include "procedures/CaseScratch.h"
#include "procedures/DescriptiveProcedures.h"
#include "procedures/FrequenciesAhead.h"
#include "procedures/ProcedureResult.h"
#include "procedures/ProcedureText.h"
#include "stats/Categories.h"
#include "stats/Distributions.h"
#include "stats/Frequencies.h"
#include "texts/TranslationStatTerms.h"

namespace Stats1 {

namespace {

using Tools1::FormatLabel;
using Tools1::FormatLabelB4;
using Tools1::FormatNumResult;
using Tools1::Space;
using Tools1::StringChr;

// The p-value text of the goodness-of-fit line: never below 0.0001, 1 when the
// chi-square shows as 0.
std::string FitPText(double chiSquare, double p, const std::string& chiText) {
  const bool comma = DecimalChar() == ',';
  std::string pText = Tools1::PLessShown(Tools1::FormatMasked(p, "0.0000"));
  if (Text::Trim(pText).empty() || pText == "NA") pText = comma ? "0,0001" : "0.0001";
  if (chiSquare == 0 || Text::Val(chiText, DecimalChar()) == 0) pText = comma ? "1,0000" : "1.0000";
  return pText;
}

std::string FitReport(const stats::FrequencyTable& t, const std::string& eol) {
  const stats::GoodnessOfFit g = stats::EqualShareChiSquare(t);
  const double df = static_cast<double>(t.Size()) - 1;
  const std::string chiText = Tools1::FigureMasked(g.chiSquare, "0.000");
  const std::string pText = FitPText(g.chiSquare, Distributions::XDIST(df, g.chiSquare), chiText);
  const std::string dfText = Text::NumStr(df);
  std::string s = eol;
  s += "Goodness-of-Fit               Value" + Space(9) + "DF" + Space(12) + "p < " + eol;
  s += StringChr(65, "-") + eol;
  s += "One-Sample Chi-square     " + Space(9.0 - Text::Len(chiText)) + chiText + Space(11.0 - Text::Len(dfText)) +
       dfText + Space(15.0 - Text::Len(pText)) + pText + eol;
  s += eol;
  s += "Note: Frequency Expected = " + Tools1::FigureMasked(g.expected, "0.00") + eol;
  s += eol;
  return s;
}

// A count as the grid shows it: whole (a half kept), and a nonzero count of tiny weights
// never as 0.
std::string CountText(double count) { return Tools1::FigureMasked(count, Tools1::MaskKeepingHalf(count, "0")); }
// A percent as the grid shows it: two decimals, and a nonzero share of tiny weights never
// as 0, as the report writes it.
std::string PercentText(double pct) { return Tools1::FigureMasked(pct, "0.00"); }

// ---- Steps of a run ---------------------------------------------------------------

// The counts of one pass over the codes of the variable: cases[slot] the cases of each code
// (unweighted runs), sums[slot] the usable weights of each code in case order (weighted
// runs: a code's sum is above 0 exactly when one of its cases has a usable weight, so no
// count of its cases is kept beside it); counted the kept cases that found a code.
struct CodeCounts {
  std::vector<std::uint32_t> cases;  // unweighted runs alone
  std::vector<double> sums;          // weighted runs alone
  std::size_t counted = 0;
  std::size_t blanks = 0, unusable = 0;  // kept cases counted nowhere: blanks, numbers of an unusable weight
  double leftOut = 0;                    // cases the pass left out
  void Reset(std::size_t slots, bool weighted) {
    cases.assign(weighted ? 0 : slots, 0);
    sums.assign(weighted ? slots : 0, 0.0);
    counted = blanks = unusable = 0;
    leftOut = 0;
  }
};

// Counts a case of code slot and weight w (in a weighted run).
template <bool kWeighted>
[[gnu::always_inline]] inline void CountCase(double w, std::uint32_t slot, std::uint32_t* cases, double* sums,
                                             std::size_t& unusable) {
  if constexpr (kWeighted) {
    // Without a branch on the weight: a sum that adds 0 stays as it was, as no sum of
    // positive weights is -0.
    sums[slot] += stats::UsableOrZero(w);
    unusable += !stats::UsableWeight(w);
  } else {
    ++cases[slot];
  }
}

// One pass of the general kind over the codes of the variable; false at a kept value that
// is no code or a text. A function of its own, whose loop keeps its figures in registers.
template <bool kWeighted>
[[gnu::noinline]] bool CountByCode(const OneColumnPass& pass, const Codes::Index slots, CodeCounts& out) {
  bool codes = true;
  std::uint32_t* cases = out.cases.data();
  double* sums = out.sums.data();
  std::size_t blanks = 0, unusable = 0, counted = 0;
  out.leftOut = pass.ForEachKeptNumber(
      [&](std::size_t i, double x) __attribute__((always_inline)) {
        const std::uint32_t slot = slots.Slot(x);
        if (slot == Codes::kNoSlot) return codes = false;
        CountCase<kWeighted>(kWeighted ? pass.Weight(i) : 0, slot, cases, sums, unusable);
        ++counted;
        return true;
      },
      [&](std::size_t i) {  // a text takes the general road
        ++blanks;
        return codes = stats::Blank(pass.Cell(i));
      });
  out.blanks = blanks;
  out.unusable = unusable;
  out.counted = counted;
  return codes;
}

// How a count over a window of codes ended.
enum class WindowEnd {
  Counted,  // every number lies in the window, and every kept one is a code
  General,  // a kept value is a fraction or a text: the general road counts the variable
  Wider,    // a number lies beyond the window: its codes' range is to be found first
};

// The window of codes the first pass over a variable counts in, about its first number:
// codes 1 to 10, 0 and 1, 1990 to 2030 lie in it.
constexpr std::size_t kWindowSlots = 4096;

// The figures of runs of kept codes: the cases left out by the rule and, in a weighted run,
// the cases counted and those of an unusable weight (an unweighted run's are its counts).
struct RunTally {
  std::size_t unusable = 0, counted = 0;
  double leftOut = 0;
};

// What a run of kept codes reads and writes.
struct CodeRun {
  const double* xs;  // the numbers of the variable
  const double* ws;  // and of the weights
  Codes::Index window;
  const Cases::NumberRule* rule;
  std::uint32_t* cases;
  double* sums;

  // Counts the run of kept codes from case i on, up to `end`, and returns where it stops:
  // at the first case that holds no code of the window (or at end). A function of its
  // own, whose loop keeps its figures in registers.
  template <bool kRuled, bool kWeighted>
  [[gnu::noinline]] std::size_t Count(std::size_t i, const std::size_t end, RunTally& tally) const {
    const CodeRun r = *this;
    const std::size_t first = i;
    RunTally t = tally;
    double ruledOut = 0;
    for (; i < end; ++i) {
      const double x = r.xs[i];
      std::uint32_t slot;
      if (!r.window.Find(x, slot)) break;
      if (kRuled && r.rule->Missing(x)) {
        ruledOut += 1;
        continue;
      }
      CountCase<kWeighted>(kWeighted ? r.ws[i] : 0, slot, r.cases, r.sums, t.unusable);
    }
    t.leftOut += ruledOut;
    if (kWeighted) t.counted += i - first - static_cast<std::size_t>(ruledOut);
    tally = t;
    return i;
  }
};

// Where the missing-value rule is the only test of a case, the one pass over the column's
// numbers both counts the codes in a window about the first number and tells whether all
// the numbers lie in it, which is what the index over their range would decide: every
// number is read once, and no pass for their least and greatest comes first.
template <bool kRuled, bool kWeighted>
WindowEnd CountInWindow(const OneColumnPass& pass, const DataTable::ColumnView& view, const Cases::NumberRule& rule,
                        const Codes::Index window, CodeCounts& out) {
  const std::size_t rows = pass.Rows(), numbers = std::min(rows, view.NumberCount());
  const double* xs = view.Numbers();
  const double* ws = pass.WeightColumn().Numbers();
  // The cases whose weight the weights' numbers hold; past them a weight is missing.
  const std::size_t weighed = kWeighted ? std::min(numbers, pass.WeightColumn().NumberCount()) : numbers;
  RunTally tally;
  std::size_t blanks = 0;
  // A case that is not a kept code: a cell that holds no number, a number the rule makes
  // missing, a fraction, a number beyond the window.
  auto other = [&](std::size_t i, double x) {
    if (x != x) {
      if (!pass.KeepsNonNumber(i)) {
        tally.leftOut += 1;
      } else {
        ++blanks;
        if (!stats::Blank(pass.Cell(i))) return WindowEnd::General;
      }
      return WindowEnd::Counted;
    }
    if (!window.Covers(x)) return WindowEnd::Wider;
    if (kRuled && rule.Missing(x)) {
      tally.leftOut += 1;
      return WindowEnd::Counted;
    }
    return WindowEnd::General;  // a fraction kept
  };
  const CodeRun run{xs, ws, window, &rule, out.cases.data(), out.sums.data()};
  for (std::size_t i = 0;; ++i) {
    i = run.Count<kRuled, kWeighted>(i, weighed, tally);
    if (i == weighed) break;
    if (const WindowEnd end = other(i, xs[i]); end != WindowEnd::Counted) return end;
  }
  for (std::size_t i = weighed; i < numbers; ++i) {
    if (window.Slot(xs[i]) == Codes::kNoSlot) {
      if (const WindowEnd end = other(i, xs[i]); end != WindowEnd::Counted) return end;
    } else if (kRuled && rule.Missing(xs[i])) {
      tally.leftOut += 1;
    } else {
      ++tally.unusable;
      ++tally.counted;
    }
  }
  for (std::size_t i = numbers; i < rows; ++i)
    if (const WindowEnd end = other(i, NAN); end != WindowEnd::Counted) return end;
  if constexpr (!kWeighted)
    for (const std::uint32_t n : out.cases) tally.counted += n;
  out.blanks = blanks;
  out.unusable = tally.unusable;
  out.counted = tally.counted;
  out.leftOut = tally.leftOut;
  return WindowEnd::Counted;
}

// The count over a window where the missing-value rule is the only test of a case; Wider
// where that does not hold.
WindowEnd CountFirstInWindow(const OneColumnPass& pass, std::optional<Codes::Index>& index, CodeCounts& counts) {
  DataTable::ColumnView view;
  Cases::NumberRule rule;
  if (!pass.OnlyValueRule(view, rule)) return WindowEnd::Wider;
  const std::size_t numbers = std::min(pass.Rows(), view.NumberCount());
  const double* xs = view.Numbers();
  std::size_t first = 0;
  while (first < numbers && xs[first] != xs[first]) ++first;
  if (first == numbers) return WindowEnd::Wider;
  index = Codes::Index::Around(xs[first], kWindowSlots);
  if (!index) return WindowEnd::Wider;
  const bool weighted = pass.Weighted();
  counts.Reset(index->Size(), weighted);
  if (rule.any)
    return weighted ? CountInWindow<true, true>(pass, view, rule, *index, counts)
                    : CountInWindow<true, false>(pass, view, rule, *index, counts);
  return weighted ? CountInWindow<false, true>(pass, view, rule, *index, counts)
                  : CountInWindow<false, false>(pass, view, rule, *index, counts);
}

// A variable of whole-number codes of a narrow range (1 to 10, 0 and 1, 1990 to 2030) is
// counted by direct index in the pass that selects its cases: a code finds its count by a
// subtraction, with no copy of the numbers and no hash, and the rows are the codes that
// occur, in ascending order, each count summed in case order as the general road sums it.
// False where a kept value is no such code (1.5, 1e12, codes spread wider than the index)
// or a text, which the general road then counts.
bool CountCodes(const OneColumnPass& pass, double column, CountedCall& c) {
  // Counts of 32 bits, which no pass over fewer than 2^32 cases overflows.
  if (pass.Rows() >= (std::size_t{1} << 32)) return false;
  const bool weighted = pass.Weighted();
  std::optional<Codes::Index> index;
  CodeCounts counts;
  switch (CountFirstInWindow(pass, index, counts)) {
    case WindowEnd::Counted: break;
    case WindowEnd::General: return false;
    case WindowEnd::Wider: {
      const DataTable::ColumnView view = Array1.View(Text::TruncIndex(column));
      Codes::Range range;
      range.AddAll(view.Numbers(), std::min(pass.Rows(), view.NumberCount()));
      index = Codes::Index::Over(range);
      if (!index) return false;
      counts.Reset(index->Size(), weighted);
      if (!(weighted ? CountByCode<true>(pass, *index, counts) : CountByCode<false>(pass, *index, counts))) return false;
    }
  }
  stats::FrequencyTable& t = c.table;
  t.numeric = true;
  for (std::size_t slot = 0; slot < index->Size(); ++slot) {
    if (weighted ? !(counts.sums[slot] > 0) : counts.cases[slot] == 0) continue;
    t.values.push_back(index->Value(slot));
    t.counts.push_back(weighted ? counts.sums[slot] : static_cast<double>(counts.cases[slot]));
  }
  t.usedCases = counts.counted - counts.unusable;
  if (t.usedCases + counts.unusable == 0) return false;  // blanks alone: the general road decides what they are
  t.leftOut = counts.blanks + counts.unusable;
  for (const double n : t.counts) t.total += n;
  c.missing = counts.leftOut;
  return true;
}

// The room a count of the general kind fills: the kept cases' numbers and weights, or their
// cell values; on the calling thread the scratch kept between runs and shared with the
// other procedures (a pass over 500,000 cases then touches no fresh memory), on a thread
// computing ahead its own.
struct CountScratch {
  std::vector<double>& numbers;
  std::vector<double>& weights;
  std::vector<stats::CellValue>& values;
  bool faultInAhead;  // the values' room faulted in by helpers while it is filled
};

// The value table of the pass's cases over the column: its usable cases, not missing,
// within the control condition and the filter, a pass that keeps a case whose weight is 0,
// negative or missing (left out of the counts, its value still decides whether the
// variable is numeric).
CountedCall CountValues(const OneColumnPass& pass, double column, const CountScratch& room) {
  const bool weighted = pass.Weighted();
  if (CountedCall coded; CountCodes(pass, column, coded)) {
    coded.missing += static_cast<double>(coded.table.leftOut);
    return coded;
  }
  // A variable of numbers (blanks aside) is counted from its numbers alone, a third of the
  // memory of its cell values; at its first text it is counted from the cell values instead.
  std::vector<double>& numbers = room.numbers;
  std::vector<double>& weights = room.weights;
  numbers.clear();
  weights.clear();
  const std::size_t cases = pass.Rows();
  numbers.reserve(cases);
  if (weighted) weights.reserve(cases);
  bool numeric = true, anyNumber = false;
  CountedCall c;
  c.missing = pass.ForEachKept([&](std::size_t i) {
    const double v = pass.Number(i);
    if (std::isfinite(v)) anyNumber = true;
    else if (!stats::Blank(pass.Cell(i))) numeric = false;
    numbers.push_back(v);
    if (weighted) weights.push_back(pass.Weight(i));
    return numeric;
  });
  if (numeric && anyNumber) {
    c.table = stats::NumberFrequencies(numbers, weights);
  } else {
    std::vector<stats::CellValue>& values = room.values;
    values.clear();
    weights.clear();
    values.reserve(cases);
    auto valuesAhead =
        room.faultInAhead ? MemoryReuse::FaultInAhead({MemoryReuse::SpareRoom(values)}) : nullptr;
    c.missing = pass.ForEachKept([&](std::size_t i) {
      values.push_back({pass.Cell(i), pass.Number(i)});
      if (weighted) weights.push_back(pass.Weight(i));
    });
    valuesAhead.reset();
    c.table = stats::Frequencies(values, weights);
    values.clear();
  }
  c.missing += static_cast<double>(c.table.leftOut);
  return c;
}

// The label of each row's display text (the value itself when it has none), read from
// the run's own copy of the labels: the control line reloads the shared ones. With the
// Pareto listing, which shows every row in count order, they are made once; without it
// only the chart's first rows are taken in that order.
class RowLabels {
 public:
  RowLabels(const stats::FrequencyTable& t, bool everyRow)
      : t_(t), labels_(Labels::ReadLabels(Array1, Text::TruncIndex(DCY))), sep_(Array1.DecimalSeparator()) {
    if (!everyRow) return;
    made_.reserve(t.Size());
    for (std::size_t k = 0; k < t.Size(); ++k) made_.push_back(Make(k));
  }
  std::string operator()(std::size_t k) const { return made_.empty() ? Make(k) : made_[k]; }

 private:
  std::string Make(std::size_t k) const {
    std::string value = t_.numeric ? Tools1::FDecimal(t_.values[k], 7) : t_.texts[k];
    return any_ ? Labels::LabelFor(labels_, value, sep_) : value;
  }
  const stats::FrequencyTable& t_;
  const Labels::ValueLabels labels_;
  // Whether the variable has a value label at all (most have none).
  const bool any_ = std::any_of(labels_.entries.begin(), labels_.entries.end(),
                                [](const Labels::Entry& e) { return e.present; });
  const char sep_;
  std::vector<std::string> made_;
};

// The frequency chart's rows in Pareto order, and the Pareto listing when it is asked
// for. The chart draws at most its first 30 rows and tells whether there are more, so it
// keeps one row beyond them.
std::string ParetoAndChart(const stats::FrequencyTable& t, const RowLabels& labelOf, bool listing,
                           const std::string& eol) {
  constexpr std::size_t kChartRows = 31;
  const std::size_t chartRows = std::min(t.Size(), kChartRows);
  const double total = t.total;
  const std::vector<stats::ParetoRow> pareto = listing ? stats::ParetoOrder(t) : stats::ParetoOrder(t, chartRows);
  Chart11::CArray4.Redim(chartRows < 2 ? 1 : static_cast<std::int64_t>(chartRows) - 1, 3);
  const double topBar = std::trunc(t.counts[pareto[0].row] / total * 50);
  std::string paretoText;
  if (listing) {
    paretoText = "Pareto Sort                 Count " + Space(topBar + 4) + "Cumulative" + eol;
    paretoText += StringChr(39 + topBar + 10, "-") + eol;
  }
  for (std::size_t m = 0; m < pareto.size(); ++m) {
    const std::size_t k = pareto[m].row;
    const double count = t.counts[k];
    const std::string label = labelOf(k);
    if (m < chartRows) {
      const auto row = static_cast<std::int64_t>(m);
      if (t.numeric) Chart11::CArray4(row, 0) = label;
      else Chart11::CArray4(row, 0) = m == 0 ? t.texts[k] : FormatLabel(label, 20);
      Chart11::CArray4(row, 1) = count;
      Chart11::CArray4(row, 2) = count / total;
    }
    if (!listing) continue;
    double bar = topBar;
    std::string barText = StringChr(topBar, "]");
    if (m > 0) {
      bar = std::trunc(count / total * 50);
      if (bar < 1) {
        bar = 1;
        barText = "-";
      } else {
        barText = StringChr(bar, "]");
      }
    }
    paretoText += FormatLabel(label, 20) + FormatNumResult(count, 13, 0) + Space(5) + barText +
                  FormatNumResult(pareto[m].cumPercent, topBar + 10 - bar, 2) + eol;
  }
  Chart11::CArray4(0, 3) = total;
  Chart11::CArray4(1, 3) = VarLabel.empty() ? std::string("Most Frequent Categories") : VarLabel;
  return paretoText;
}

// A figure right-aligned in its column, as Tools1::AppendLabelB4 writes it: a number's
// text is one byte a character, so one narrower than the column takes its blanks and
// itself in one write.
void AppendFigure(std::string& out, std::string_view figure, std::size_t width) {
  char line[32];
  if (figure.size() >= width || width > sizeof line)
    return Tools1::AppendLabelB4(out, figure, static_cast<double>(width));
  std::memset(line, ' ', width - figure.size());
  std::memcpy(line + width - figure.size(), figure.data(), figure.size());
  out.append(line, width);
}

// One row of the value table: its label (5 spaces before it in the grid), a count, a
// percent and a cumulative one. Counts and percents are never negative, so the report's
// numbers are the grid's texts right-aligned (unless extra decimals are asked for).
struct TableLine {
  const stats::FrequencyTable& t;
  bool weighted;
  bool plainNumbers;
  std::string eol;

  void Append(std::string& out, const std::string& label, std::size_t k, double pct, double cum,
              const std::string& countText, const std::string& pctText, const std::string& cumText) const {
    Tools1::AppendLabel(out, label, 20);
    if (plainNumbers) {
      AppendFigure(out, countText, 13);
      AppendFigure(out, pctText, 15);
      AppendFigure(out, cumText, 16);
    } else {
      out += FormatNumResult(t.counts[k], 13, weighted ? 2 : 0) + FormatNumResult(pct, 15, 2) +
             FormatNumResult(cum, 16, 2);
    }
    out += eol;
  }
};

// The room the table's report lines and grid cells take, from the rows themselves: every
// row of a sample written as it will be (the cumulative percent at its widest). Room made
// ahead is faulted in at once, so it is measured rather than guessed high; a guess too low
// would regrow the texts, holding them twice meanwhile.
struct Room {
  std::size_t lineBytes = 0, cellBytes = 0;
};
Room TableRoom(const TableLine& line, const RowLabels& labelOf) {
  const stats::FrequencyTable& t = line.t;
  const std::size_t rows = t.Size();
  const std::size_t samples = std::min<std::size_t>(rows, 256);
  Room room;
  std::string text;
  for (std::size_t m = 0; m < samples; ++m) {
    const std::size_t k = samples < 2 ? 0 : m * (rows - 1) / (samples - 1);
    const std::string label = labelOf(k);
    const std::string countText = CountText(t.counts[k]);
    const std::string pctText = PercentText(t.Percent(k));
    const std::string cumText = PercentText(100);
    text.clear();
    line.Append(text, label, k, t.Percent(k), 100, countText, pctText, cumText);
    room.lineBytes += text.size();
    room.cellBytes += 5 + label.size() + countText.size() + pctText.size() + cumText.size();
  }
  const auto scale = [&](std::size_t bytes) {
    return samples == 0 ? 0 : bytes / samples * rows + bytes % samples * rows / samples + rows / 64 + 256;
  };
  return {scale(room.lineBytes), scale(room.cellBytes)};
}

// A part of the value table's rows: their report lines and grid rows, laid out apart from
// the other parts (on cache lines of its own, as each part's thread writes its sizes row
// by row).
struct alignas(64) TablePart {
  std::string report;
  ui::ListBox::RowsPart rows;
};

// Rows `from` to `to` of the value table into `part`, cum the cumulative percent before
// `from` (summed row by row, as one pass over every row sums it). Each row's figures are
// formatted once and written into its line and its grid row.
void WritePart(const TableLine& line, const RowLabels& labelOf, std::size_t from, std::size_t to, double cum,
               TablePart& part) {
  const stats::FrequencyTable& t = line.t;
  std::string countText, pctText, cumText, cell;
  for (std::size_t k = from; k < to; ++k) {
    const double pct = t.Percent(k);
    cum += pct;
    const std::string label = labelOf(k);
    // Many categories share a count (all of them when every value is distinct): each
    // count's texts are formatted once.
    if (k == from || t.counts[k] != t.counts[k - 1]) {
      countText = CountText(t.counts[k]);
      pctText = PercentText(pct);
    }
    cumText.clear();
    // (A share that two decimals would show as 0 keeps its figure, as the report does.)
    if (cum != 0 && std::fabs(cum) < 0.01) cumText = PercentText(cum);
    else Tools1::AppendMasked(cumText, cum, "0.00");
    line.Append(part.report, label, k, pct, cum, countText, pctText, cumText);
    cell.assign(5, ' ');
    cell += label;
    part.rows.Put({cell, countText, pctText, cumText});
  }
}

// The value table's report lines and grid rows, and the grid's total row. A long table is
// laid out in parts on as many threads as the readers read on, a batch of parts at a time,
// and the parts are joined in row order on the calling thread, the window taking its turn
// as often as in one pass over the rows.
void WriteTable(const TableLine& line, const RowLabels& labelOf, const Room& room, std::string& report,
                ui::ListBox& grid) {
  const stats::FrequencyTable& t = line.t;
  const std::size_t rows = t.Size();
  grid.ReserveRows(grid.ListCount() + static_cast<int>(rows) + 5, 4, room.cellBytes);
  grid.AddRow(std::vector<std::string>{VarLabel.empty() ? VarName2 : VarLabel, TranslationStatTerms::StatCount(""),
                                       "Percent", "Cumulative"});
  constexpr std::size_t kPartRows = 4096;
  const std::size_t parts = (rows + kPartRows - 1) / kPartRows;
  const unsigned threads =
      parts < 2 ? 1u : static_cast<unsigned>(std::min<std::size_t>(ReadThreads::ThreadsFor(CallsAheadThreads), parts));
  // Each thread's share of a batch is 4 parts; the parts' room is made here, before the
  // threads start, and kept from batch to batch.
  const std::size_t batch = std::min<std::size_t>(parts, std::size_t{4} * threads);
  const auto share = [rows](std::size_t bytes) { return bytes / std::max<std::size_t>(rows, 1) * kPartRows * 9 / 8 + 1024; };
  std::vector<TablePart> made(batch);
  for (TablePart& p : made) {
    p.report.reserve(share(room.lineBytes));
    p.rows.Reserve(kPartRows, share(room.cellBytes + 5 * rows));
  }
  // The cumulative percent before each part.
  std::vector<double> cumAt(parts + 1, 0.0);
  double cum = 0;
  for (std::size_t k = 0; k < rows; ++k) {
    if (k % kPartRows == 0) cumAt[k / kPartRows] = cum;
    cum += t.Percent(k);
  }
  for (std::size_t first = 0; first < parts; first += batch) {
    const std::size_t n = std::min(batch, parts - first);
    ReadThreads::OnThreads(n, threads, [&](std::size_t j, std::string&) {
      const std::size_t p = first + j;
      WritePart(line, labelOf, p * kPartRows, std::min(rows, (p + 1) * kPartRows), cumAt[p], made[j]);
      return true;
    });
    for (std::size_t j = 0; j < n; ++j) {
      report += made[j].report;
      grid.AddRows(made[j].rows);
      made[j].report.clear();
      made[j].rows.Clear();
      const std::size_t end = std::min(rows, (first + j + 1) * kPartRows), begin = (first + j) * kPartRows;
      for (std::size_t turns = end / MainWindow::kProgressItems - begin / MainWindow::kProgressItems; turns > 0; --turns)
        MainWindow::RunProgress();  // the window's turn
    }
  }
  for (int c = 0; c <= 3; ++c) grid.SetCellBorderBottom(grid.LastIndex(), c, ui::Border::ThinSolid);
  grid.AddRow(std::vector<std::string>{Space(5) + "Total", CountText(t.total)});
  grid.AddRow(std::string());
}

// The cases' scratch, kept between runs so that the next pass writes into memory already
// faulted in, lets its room go where the value table is long, and so does what the heap
// keeps freed for reuse: the table's report lines and grid rows take several times the
// scratch's room (about 110 bytes a row against 8 a case), in blocks of their own laid out
// right after, so holding the kept room beside them would only add it to the run's peak.
void MakeRoomForLongTable(std::size_t rows) {
  constexpr std::size_t kRowBytes = 64;  // at least what a row's report line takes
  std::vector<double>& numbers = CaseNumbers(1);
  std::vector<double>& weights = CaseNumbers(0);
  std::vector<stats::CellValue>& values = CaseValues(0);
  const std::size_t held = numbers.capacity() * sizeof(double) + weights.capacity() * sizeof(double) +
                           values.capacity() * sizeof(stats::CellValue);
  if (rows * kRowBytes < held || held < (std::size_t{8} << 20)) return;
  std::vector<double>().swap(numbers);
  std::vector<double>().swap(weights);
  std::vector<stats::CellValue>().swap(values);
  MemoryReuse::GiveBackFreedMemory();
}

FiguresAhead<CountedCall>& Computed() {
  static FiguresAhead<CountedCall> ahead;
  return ahead;
}

}  // namespace

bool CountAhead(std::span<const double> columns, unsigned threads) {
  return ComputeOnThreads(
      Computed(), columns, threads, false, false, UnusableWeight::Kept,
      [](double column, const OneColumnPass& pass, CaseRoom& room, CountedCall& call) {
        call = CountValues(pass, column, {room.numbers, room.weights, room.values, false});
      });
}

const CountedCall* CountedAhead(double column) { return Computed().For(column); }

void DropCountedAhead() { Computed().Drop(); }

void ProcFreq() {
  const std::string eol(OutputLog::EOL);
  Error1 = false;
  NumTest = false;
  if (ChartsModule::CreateChart) DCY = ChartsModule::DCY1;

  VarName2 = Text::Trim(NameOf(DCY));
  VarLabel = Text::Trim(LabelOf(DCY));
  MissingData(DCY);

  // A run over many variables may have counted this call's cases ahead.
  const CountedCall* ahead = CountedAhead(DCY);
  CountedCall own;
  if (!ahead)
    own = CountValues(OneColumnPass(DCY, false, DCW, UnusableWeight::Kept), DCY,
                      {CaseNumbers(1), CaseNumbers(0), CaseValues(0), true});
  const CountedCall& counted = ahead ? *ahead : own;
  const stats::FrequencyTable& t = counted.table;
  if (!ahead) MakeRoomForLongTable(t.Size());
  NumTest = t.numeric;
  if (t.usedCases < 2 || t.Size() < 1)
    return Refuse("Frequencies",
                  "Procedure Help - There must be at least" + eol + "two observations to run the procedure." + eol + eol);
  if (ChartsModule::CreateChart) {
    ChartsModule::CXTitle = VarName2;  // the chart builder takes it from here
    return;
  }
  const bool paretoListing = MainWindow::CheckBox2.Value();
  Tools1::LabelData(DCY);
  const RowLabels labelOf(t, paretoListing);
  const std::string paretoText = ParetoAndChart(t, labelOf, paretoListing, eol);
  const std::string fitText = MainWindow::CheckBox1.Value() ? FitReport(t, eol) : std::string();
  const std::string controlLine = ProcedureText::ControlLine();
  const bool weighted = DCW > 0;
  const TableLine line{.t = t, .weighted = weighted, .plainNumbers = !(DecimalAdjust == 1 || weighted), .eol = eol};
  const Room room = TableRoom(line, labelOf);

  ProcedureResult result;
  std::string& report = result.report;
  report.reserve(512 + room.lineBytes);
  MemoryReuse::FillOnSmallPages({MemoryReuse::SpareRoom(report)});
  auto reportAhead = MemoryReuse::FaultInAhead({MemoryReuse::SpareRoom(report)});
  report += controlLine;
  report += (weighted ? "Frequencies - Weighted by " + NameOf(DCW) : std::string("Frequencies")) + eol + eol;
  report += "Variable: " + VarName2 + Space(5) + VarLabel + eol + eol;
  report += "Value                       Count        Percent      Cumulative" + eol;
  report += StringChr(65, "-") + eol;
  result.kind = ProcedureResult::Kind::Report;
  result.replacesRows = Chart11::ExploreAll;
  if (DCZ > 0) result.controlRows.push_back(controlLine);
  const double total = t.total, valueCount = static_cast<double>(t.Size());
  result.rows = [&](ui::ListBox& grid) {
    WriteTable(line, labelOf, room, report, grid);
    // Its rows written, the call's own table goes before the results store takes its index
    // of the grid's rows, so the two are never held together.
    if (!ahead) own.table = stats::FrequencyTable();
    report += StringChr(65, "-") + eol;
    report += "           Total        " + FormatNumResult(total, 9, 0) + eol;
    report += "           Missing      " + FormatNumResult(counted.missing, 9, 0) + eol;
    report += "           Value Count  " + FormatNumResult(valueCount, 9, 0) + eol;
    report += eol + eol + fitText;
    if (paretoListing) report += eol + paretoText;
    reportAhead.reset();
  };
  result.logFirst = VarName2;
  result.logSecond = "NA";
  if (DCZ > 0) result.logFirst = VarName2 + "-" + controlLine;
  result.chart = true;
  FinishCall(result);
}

}  // namespace Stats1
