// The mean comparison procedures: independent t test (4), one-way analysis of variance
// (5) and paired t test (19), from the case pass to the report, the output log entry and
// the Explore grid rows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "charts/procedure/Chart11.h"
#include "base/WidestVectors.h"
#include "model/CodeIndex.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "model/ValueLabels.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"
#include "procedures/CasePasses.h"
#include "procedures/Dispatch.h"
#include "procedures/EveryPair.h"
#include "procedures/MeanTestProcedures.h"
#include "procedures/ProcedureResult.h"
#include "procedures/Multivariate.h"
#include "procedures/ProcedureRoutines.h"
#include "procedures/ProcedureText.h"
#include "stats/Distributions.h"
#include "texts/OptionTexts.h"
#include "texts/TranslationStatTerms.h"
#include "ui/Services.h"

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

std::string Num(double v, double width, double decimals) { return FormatNumResult(v, width, decimals); }
// A mean or spread in the grid, which shows fewer decimals than the report: a value on a
// half of the mask's last place keeps the half the report shows.
std::string GridFigure(double v, const std::string& mask) { return Tools1::FigureMasked(v, Tools1::MaskKeepingHalf(v, mask)); }

// A probability shown under "p <": values below 0.0001 read 0.0001.
double Floored(double p) { return p < 0.0001 ? 0.0001 : p; }

// A p cell of the analysis of variance and its comparisons: a p that reads as zero at
// the decimals in use is shown as the smallest value those decimals can show.
std::string PCell(double p) { return Tools1::PLessShown(Tools1::FormatP(p, 10, 4)); }

// The label of a group: the value label of its value in the grouping variable.
std::string GroupLabel(const Labels::ValueLabels& labels, const stats::GroupRow& g) {
  return Labels::LabelFor(labels, g.text, std::isfinite(g.value) ? '.' : DecimalChar());
}

// ---- Independent t test ---------------------------------------------------------

const char* const kNoVariance[] = {" There is no variance in one of the groups, so",
                                   " this procedure cannot be completed. Verify you have",
                                   " properly indicated the values (e.g.; 1 for male",
                                   " 2 for female) for the independent variable and ",
                                   " that they match the data."};

std::string NoVarianceText() {
  std::string s;
  for (const char* line : kNoVariance) s += (s.empty() ? "" : kEol) + line;
  return s;
}

struct TTestTexts {
  std::string value1, value2, label1, label2;  // labels right-aligned in 15
  std::string yName, yLabel, xName, xLabel;
};

std::string TTestReport(const TTestTexts& x, const stats::TwoSampleT& r, double missing, const std::string& ctl) {
  const std::string rule = StringChr(75, "-");
  std::string s = ctl;
  s += "Two-Sample Difference of Means" + kEol + kEol + kEol;
  s += "Independent Variable: " + x.xName + Space(5) + x.xLabel + kEol;
  s += "Dependent Variable: " + x.yName + Space(5) + x.yLabel + kEol + kEol;
  s += "Sample One: " + x.value1 + x.label1 + kEol;
  s += "Sample Two: " + x.value2 + x.label2 + kEol + kEol;
  s += "                               Sample 1                Sample 2" + kEol;
  s += Space(24) + x.label1 + Space(9) + x.label2 + kEol;
  s += rule + kEol;
  s += "Sample Mean          " + Num(r.mean1, 18, 4) + Num(r.mean2, 24, 4) + kEol;
  s += "Std Deviation        " + Num(r.sd1, 18, 4) + Num(r.sd2, 24, 4) + kEol;
  s += "Sample Size (n)           " + Num(r.n1, 8, 0) + Space(11) + Num(r.n2, 13, 0) + kEol + kEol + kEol;
  s += Space(28) + "    F-ratio             DF                 p < " + kEol;
  s += rule + kEol;
  const std::string fdf = "(" + Text::NumStr(r.fdf1) + ", " + Text::NumStr(r.fdf2) + ")";
  s += "Homogeneity of Variance      " + Num(r.f, 10, 4) + FormatLabelB4(fdf, 18) + Space(7) +
       Tools1::FormatP(Floored(r.pF), 10, 4) + kEol + kEol + kEol;
  s += "                            T-statistic              DF      p < (2-tailed)" + kEol;
  s += rule + kEol;
  s += "Equal Variance          " + Num(r.t, 15, 4) + Space(6) + Num(r.df, 7, 0) + Tools1::FormatP(Floored(r.p), 22, 4) + kEol;
  const std::string pw = std::isnan(r.pw) ? FormatLabelB4("Err", 19) : Tools1::FormatP(Floored(r.pw), 19, 4);
  s += "Unequal Variance        " + Num(r.tw, 15, 4) + Space(6) + Num(r.dfw, 10, 2) + pw + kEol + kEol + kEol;
  s += "Missing: " + Text::NumStr(missing) + kEol;
  return s;
}

// A group a t test can compare: two usable cases at least, for its spread.
bool Comparable(const stats::GroupRow& g) { return g.n >= 2; }

// One t test of groups i and j of the table (-1: no group holds the value), named by the
// values value1 and value2: a group without two usable cases, or one group named twice, is
// refused in words.
void RunTTestPair(const stats::GroupTable& table, const Labels::ValueLabels& labels, double missing,
                  const std::string& value1, const std::string& value2, int i, int j) {
  Error1 = false;
  DecimalAdjust = 0;
  const auto usable = [&](int g) { return g >= 0 && Comparable(table.groups[static_cast<std::size_t>(g)]); };
  if (!usable(i) || !usable(j) || i == j) {
    std::string msg;
    if (i == j && usable(i)) {
      msg = "The two group values " + value1 + " and " + value2 + " name the same group.";
    } else {
      const std::string& v = usable(i) ? value2 : value1;
      msg = "The group value " + v + " has fewer than two usable cases of " + Text::Trim(NameOf(DCY)) + ".";
    }
    return Refuse("T-Test", msg + kEol + kEol);
  }
  const stats::GroupRow& g1 = table.groups[static_cast<std::size_t>(i)];
  const stats::GroupRow& g2 = table.groups[static_cast<std::size_t>(j)];
  if (g1.mean < 1 || g2.mean < 1) DecimalAdjust = 1;
  if (g1.unitSs == 0 || g2.unitSs == 0) return Refuse("T-Test", NoVarianceText());
  const stats::TwoSampleT r = stats::IndependentT(g1, g2);

  TTestTexts x;
  x.value1 = value1, x.value2 = value2;
  x.label1 = FormatLabelB4(GroupLabel(labels, g1), 15);
  x.label2 = FormatLabelB4(GroupLabel(labels, g2), 15);
  x.yName = NameOf(DCY), x.yLabel = LabelOf(DCY);
  x.xName = NameOf(DCX), x.xLabel = LabelOf(DCX);
  const std::string ctlHeader = ProcedureText::ControlLine();
  ProcedureResult result = ProcedureResult::Report(TTestReport(x, r, missing, ctlHeader), x.yName,
                                                   DCZ > 0 ? x.xName + "-" + ctlHeader : x.xName);
  if (DCZ > 0) result.controlRows = {"", ProcedureText::ControlCondition(true)};
  const std::string mask = Tools1::DecimalSet(r.mean1);
  const double gridP = Floored(r.pF) > 0.05 ? r.p : r.pw;
  const std::string gridPText = std::isnan(gridP) ? "Err" : Tools1::FormatP(Floored(gridP), 19, 4);
  result.rows = [&](ui::ListBox& grid) {
    grid.AddRow(x.yName + " by " + x.xName);
    int row = grid.LastIndex();
    for (int c = 0; c <= 3; ++c) grid.SetCellBorderBottom(row, c, ui::Border::ThinSolid);
    grid.SetCell(row, 1, Text::Trim(x.label1));
    grid.SetCell(row, 2, Text::Trim(x.label2));
    grid.SetCell(row, 3, "p < (2-tailed)");
    grid.AddRow(std::vector<std::string>{"Sample Mean", GridFigure(r.mean1, mask), GridFigure(r.mean2, mask),
                                         Text::Trim(gridPText)});
    grid.AddRow(std::vector<std::string>{"Std Deviation", GridFigure(r.sd1, mask), GridFigure(r.sd2, mask)});
    grid.AddRow(std::vector<std::string>{TranslationMainWindow::MainLabelOptionsSampleN(""),
                                         FormatMasked(r.n1, "###,###"), FormatMasked(r.n2, "###,###")});
    grid.AddRow(std::vector<std::string>{});
  };
  FinishCall(result);
}

// ---- Group statistics -------------------------------------------------------------

stats::GroupTable& GroupTableStore() {
  static stats::GroupTable table;
  return table;
}

const std::string kFewCases = "Procedure Help - There are not enough observations";

}  // namespace

namespace {

// How a grouping cell that is not a number takes part: missing by its rule, or a text.
enum class TextCell { Missing, Text };

// Kept out of line: the pass meets it rarely, and inlined it would crowd the pass's
// registers.
[[gnu::noinline]] TextCell ReadTextCell(const TwoColumnPass& pass, std::size_t i) {
  return Cases::IsMissingNonNumeric(*pass.xRule, pass.xv.Cell(i), pass.sep) ? TextCell::Missing : TextCell::Text;
}

// The tests of a case of CollectGroupedCases's pass, one case at a time in case order.
// With kCoded a used case's grouping number is found in the index, and the pass gives up
// at the first used grouping value that is no code of it (a text among them).
template <bool kCoded, bool kWeighted>
class GroupedCaseTest {
 public:
  static constexpr std::uint32_t kGiveUp = Codes::kNoSlot, kLeftOut = Codes::kNoSlot - 1;
  GroupedCaseTest(const TwoColumnPass& pass, const DataTable::ColumnView& wv, const Codes::Index* index)
      : pass_(pass), wv_(wv), yRule_(*pass.yRule), xRule_(*pass.xRule), testY_(yRule_.any), testX_(xRule_.any),
        everyRow_(pass.controlAndFilter.PassesAll()) {
    if constexpr (kCoded) codes_ = *index;
  }
  // Case i of numbers yn and xn (NaN where the cell holds none): a used case's slot in the
  // index (0 without kCoded) and its weight w, kLeftOut for a case left out (counted in
  // missing) or kGiveUp.
  [[gnu::always_inline]] std::uint32_t Test(std::size_t i, double yn, double xn, double& w) {
    // A number's missing test reads no text, which a column of numbers would make; a rule
    // without numbers to test, or a pass without a control test or filter, tests nothing.
    bool drop = yn != yn || (testY_ && yRule_.Missing(yn));
    if (xn == xn) {
      drop = drop || (testX_ && xRule_.Missing(xn));
    } else if (ReadTextCell(pass_, i) == TextCell::Text) {
      text = true;
      if constexpr (kCoded) return kGiveUp;
    } else {
      drop = true;
    }
    w = 1;
    if constexpr (kWeighted) {
      w = wv_.Num(i);
      drop = drop || !stats::UsableWeight(w);
    }
    if (drop || (!everyRow_ && !pass_.controlAndFilter.Use(kFirstCaseRow + static_cast<std::int64_t>(i)))) {
      missing += 1;
      return kLeftOut;
    }
    if constexpr (kCoded) return codes_->Slot(xn);  // kNoSlot, kGiveUp, for no code
    return 0;
  }
  // Counted in members, which a pass that keeps its test in a local holds in registers.
  double missing = 0;
  bool text = false;  // a grouping value used is a text

 private:
  const TwoColumnPass& pass_;
  const DataTable::ColumnView& wv_;
  const Cases::NumberRule yRule_, xRule_;
  const bool testY_, testX_, everyRow_;
  std::optional<Codes::Index> codes_;  // a copy: the pass's writes cannot change it
};

// Calls f(i, yn, xn) for each row of the pass in order, with its two numbers (NaN where a
// cell holds none), until f returns false; returns false then.
template <class F>
[[gnu::always_inline]] inline bool ForEachRow(const TwoColumnPass& pass, F&& f) {
  // The rows where both columns hold numbers read them in a row; the rows after them
  // (cells never written, which read as NaN) one by one.
  const double* ys = pass.yv.Numbers();
  const double* xs = pass.xv.Numbers();
  const std::size_t rows = pass.Rows(), both = pass.NumberRows();
  for (std::size_t i = 0; i < both; ++i)
    if (!f(i, ys[i], xs[i])) return false;
  for (std::size_t i = both; i < rows; ++i)
    if (!f(i, pass.yv.Num(i), pass.xv.Num(i))) return false;
  return true;
}

// The used cases of the pass, in case order: take(i, slot, y, w) of each, the slot with
// kCoded (GroupedCaseTest); false where the pass gives up. The cases left out are counted
// in missing; xText tells of a grouping value that is a text.
template <bool kCoded, bool kWeighted, class Take>
[[gnu::always_inline]] inline bool ForEachGroupedCase(const TwoColumnPass& pass, const DataTable::ColumnView& wv,
                                                      const Codes::Index* index, Take&& take, double& missing,
                                                      bool& xText) {
  using Test = GroupedCaseTest<kCoded, kWeighted>;
  Test test(pass, wv, index);
  const bool done = ForEachRow(pass, [&](std::size_t i, double yn, double xn) __attribute__((always_inline)) {
    double w;
    const std::uint32_t slot = test.Test(i, yn, xn, w);
    if (slot == Test::kGiveUp) return false;
    if (slot != Test::kLeftOut) take(i, slot, yn, w);
    return true;
  });
  if (!done) return false;
  missing = test.missing;
  xText = test.text;
  return true;
}

// The pass of CollectGroupedCases into s, its lists sized for every row. With kCoded each
// case's grouping number is found in the index in place of its case number.
template <bool kCoded, bool kWeighted>
bool SelectGroupedCases(const TwoColumnPass& pass, const DataTable::ColumnView& wv, const Codes::Index* index,
                        GroupedCases& s, std::size_t& used, bool& xText) {
  std::uint32_t* caseOut = s.cases.data();
  double* valueOut = s.values.data();
  double* weightOut = s.weights.data();
  std::uint32_t* codeOut = s.codes.ofCase.data();
  std::size_t n = 0;
  const bool done = ForEachGroupedCase<kCoded, kWeighted>(
      pass, wv, index,
      [&](std::size_t i, std::uint32_t slot, double y, double w) {
        if constexpr (kCoded) codeOut[n] = slot;
        else caseOut[n] = static_cast<std::uint32_t>(i);
        valueOut[n] = y;
        if constexpr (kWeighted) weightOut[n] = w;
        ++n;
      },
      s.missing, xText);
  used = n;
  return done;
}

// The pass with its options as template arguments: each test it needs, and none it does not.
bool SelectGroupedCases(bool coded, bool weighted, const TwoColumnPass& pass, const DataTable::ColumnView& wv,
                        const Codes::Index* index, GroupedCases& s, std::size_t& used, bool& xText) {
  if (coded)
    return weighted ? SelectGroupedCases<true, true>(pass, wv, index, s, used, xText)
                    : SelectGroupedCases<true, false>(pass, wv, index, s, used, xText);
  return weighted ? SelectGroupedCases<false, true>(pass, wv, index, s, used, xText)
                  : SelectGroupedCases<false, false>(pass, wv, index, s, used, xText);
}

// The grouping codes of the pass's cases in a narrow range: the direct index over all of
// the grouping variable's numbers, none where they are no such codes.
std::optional<Codes::Index> CodesOf(const TwoColumnPass& pass, std::size_t maxSlots = Codes::kMaxSlots) {
  Codes::Range range;
  range.AddAll(pass.xv.Numbers(), std::min(pass.xv.NumberCount(), pass.Rows()));
  return Codes::Index::Over(range, maxSlots);
}

}  // namespace

namespace {

// The rows of a pass over the cases are tested a block of this many at a time.
constexpr std::size_t kCaseBlock = 64;

// The slots of the rows of the first `blocks` blocks, one byte a row (stats::kSkipCase for
// a case left out), where both columns hold numbers and only their missing-value rules
// test a case (testY, testX: a rule that makes some number missing): no branch on a case.
// A block where a grouping cell holds no number (whose text must be read) is listed in
// slow, its bytes then undecided; false where a used grouping number is no code of the
// index (the pass gives up). The cases left out of the other blocks are added to leftOut.
template <bool kTestY, bool kTestX>
[[gnu::always_inline]] inline bool SlotBlocks(const double* __restrict ys, const double* __restrict xs,
                                              const Cases::NumberRule& yRule, const Cases::NumberRule& xRule,
                                              const Codes::Index& codes, std::size_t blocks,
                                              std::uint8_t* __restrict out, std::vector<std::size_t>& slow,
                                              std::size_t& leftOut) {
  for (std::size_t blk = 0; blk < blocks; ++blk) {
    const std::size_t at = blk * kCaseBlock;
    // Counted as whole numbers, which the compiler adds up in vector registers.
    std::uint64_t noNumber = 0, noCode = 0, used = 0;
    for (std::size_t k = 0; k < kCaseBlock; ++k) {
      const double y = ys[at + k], x = xs[at + k];
      // A rule without numbers to test tests none: its codes are NaN and its bounds infinite.
      bool use = (y == y) & (x == x);
      if constexpr (kTestY) use &= !yRule.Missing(y);
      if constexpr (kTestX) use &= !xRule.Missing(x);
      std::uint32_t slot = 0;
      const bool code = codes.FindEach(x, slot);
      out[at + k] = (use & code) ? static_cast<std::uint8_t>(slot) : stats::kSkipCase;
      noCode |= use & !code;
      noNumber |= x != x;
      used += use;
    }
    if (noCode) return false;
    if (noNumber) slow.push_back(blk);
    else leftOut += kCaseBlock - used;
  }
  return true;
}

bool SlotBlocksOn(const double* ys, const double* xs, const Cases::NumberRule& yRule, const Cases::NumberRule& xRule,
                  const Codes::Index& codes, std::size_t blocks, std::uint8_t* out, std::vector<std::size_t>& slow,
                  std::size_t& leftOut) {
  bool done = false;
  auto on = [&](auto testY, auto testX) {
    Cpu::OnWidestVectors([&]() __attribute__((always_inline)) {
      done = SlotBlocks<decltype(testY)::value, decltype(testX)::value>(ys, xs, yRule, xRule, codes, blocks, out, slow,
                                                                         leftOut);
    });
  };
  using Yes = std::true_type;
  using No = std::false_type;
  if (yRule.any) xRule.any ? on(Yes(), Yes()) : on(Yes(), No());
  else xRule.any ? on(No(), Yes()) : on(No(), No());
  return done;
}

// The slots of the cases of the pass in the index (of at most a byte's slots), one byte a
// row (stats::kSkipCase for a case left out): false where the pass gives up
// (GroupedCaseTest). Without a control test or filter the blocks whose rows hold two numbers
// are tested whole (SlotBlocks), the others case by case.
// text: the pass gave up at a grouping value that is a text (not at a number that is no code).
bool SlotsOfCases(const TwoColumnPass& pass, const Codes::Index& index, std::uint8_t* slots, double& missing,
                  bool& text) {
  using Test = GroupedCaseTest<true, false>;
  Test test(pass, DataTable::ColumnView(), &index);
  const std::size_t rows = pass.Rows(), both = pass.NumberRows();
  const std::size_t blocks = pass.controlAndFilter.PassesAll() ? both / kCaseBlock : 0;
  static std::vector<std::size_t> slow;
  slow.clear();
  std::size_t leftOut = 0;
  if (blocks && !SlotBlocksOn(pass.yv.Numbers(), pass.xv.Numbers(), Cases::NumberRule(*pass.yRule),
                              Cases::NumberRule(*pass.xRule), index, blocks, slots, slow, leftOut))
    return false;
  const auto oneByOne = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      double w;
      const std::uint32_t slot = test.Test(i, pass.yv.Num(i), pass.xv.Num(i), w);
      if (slot == Test::kGiveUp) return false;
      slots[i] = slot == Test::kLeftOut ? stats::kSkipCase : static_cast<std::uint8_t>(slot);
    }
    return true;
  };
  bool done = true;
  for (std::size_t k = 0; k < slow.size() && done; ++k) done = oneByOne(slow[k] * kCaseBlock, (slow[k] + 1) * kCaseBlock);
  done = done && oneByOne(blocks * kCaseBlock, rows);
  text = test.text;
  missing = test.missing + static_cast<double>(leftOut);
  return done;
}

}  // namespace

bool SlotsOfCases(double y, double x, CaseSlots& out) {
  const TwoColumnPass pass(y, x);
  out.slots.resize(pass.Rows());
  out.y = pass.yv.Numbers();
  // The codes are first taken in a window about the first number of the grouping variable,
  // which needs no pass to find their range; where a number used lies beyond it, within
  // their range.
  const double* xs = pass.xv.Numbers();
  const std::size_t numbers = std::min(pass.xv.NumberCount(), pass.Rows());
  std::size_t at = 0;
  while (at < numbers && xs[at] != xs[at]) ++at;
  bool text = false;
  out.index = at < numbers ? Codes::Index::Around(xs[at], stats::kSkipCase) : std::nullopt;
  if (out.index && SlotsOfCases(pass, *out.index, out.slots.data(), out.missing, text)) return true;
  if (text) return false;
  out.index = CodesOf(pass, stats::kSkipCase);
  return out.index && SlotsOfCases(pass, *out.index, out.slots.data(), out.missing, text);
}

// How many rows hold each slot. Four tables, a row to each in turn: a count that waits on
// the one just written would make each row wait on the one before it.
std::array<std::size_t, 256> SlotCounts(std::span<const std::uint8_t> slots) {
  std::array<std::uint32_t, 4 * 256> four{};
  std::size_t i = 0;
  for (; i + 4 <= slots.size(); i += 4)
    for (std::size_t t = 0; t < 4; ++t) ++four[t * 256 + slots[i + t]];
  for (; i < slots.size(); ++i) ++four[slots[i]];
  std::array<std::size_t, 256> count{};
  for (std::size_t t = 0; t < 4; ++t)
    for (std::size_t slot = 0; slot < 256; ++slot) count[slot] += four[t * 256 + slot];
  return count;
}

GroupedTable GroupTableOfCases(double y, double x, bool levene) {
  // Codes of at most a byte's slots: the case pass notes each row's slot in a byte, and
  // the sums read the values where they lie with it, so no list of the cases' values is
  // written.
  static CaseSlots slots;  // kept between runs: no fresh pages per run
  if (SlotsOfCases(y, x, slots))
    return {stats::CollectGroups(*slots.index, slots.y, slots.slots, levene), slots.missing};
  const GroupedCases& cases = CollectGroupedCases(y, x);
  return {GroupTableOf(cases, levene), cases.missing};
}

const GroupedCases& CollectGroupedCases(double y, double x, double w) {
  // Kept between runs (emptied, not released), so a run writes into memory it has.
  static GroupedCases s;
  const TwoColumnPass pass(y, x);
  const std::size_t rows = pass.Rows();
  const bool weighted = w > 0;
  const DataTable::ColumnView wv = weighted ? Array1.View(Text::TruncIndex(w)) : DataTable::ColumnView();
  // Whole-number codes of the grouping variable in a narrow range find their group by
  // direct index as the cases are met.
  const std::optional<Codes::Index> index = CodesOf(pass);
  // Sized for every row and cut to the cases used: only the rows left out in the last run
  // are written twice, and the pass writes each case without a test of room.
  s.values.resize(rows);
  s.weights.resize(weighted ? rows : 0);
  s.codes.ofCase.resize(index ? rows : 0);
  std::size_t used = 0;
  bool xText = false;
  s.coded = index && SelectGroupedCases(true, weighted, pass, wv, &*index, s, used, xText);
  if (!s.coded) {
    s.cases.resize(rows);
    SelectGroupedCases(false, weighted, pass, wv, nullptr, s, used, xText);
  }
  s.cases.resize(s.coded ? 0 : used);
  s.values.resize(used);
  s.weights.resize(weighted ? used : 0);
  s.codes.ofCase.resize(s.coded ? used : 0);
  s.codes.used = used;
  if (s.coded) stats::RankCodes(*index, s.codes);
  s.groups = stats::CaseCells(pass.xv, s.cases);
  s.kind = xText ? stats::ValueKind::Text : stats::ValueKind::Numeric;
  ++s.collection;
  return s;
}

const stats::GroupTable& LastGroupTable() { return GroupTableStore(); }

stats::GroupTable GroupTableOf(const GroupedCases& cases, bool levene) {
  return cases.coded ? stats::CollectGroups(cases.codes, cases.values, levene)
                     : stats::CollectGroups(cases.groups, cases.values, cases.kind, levene);
}

namespace {

// The complete pairs of y and x (pair(i, a, b) with its case number) and the number left
// out (TwoColumnPass::ForEachPair); none without both variables.
template <class Pair>
double ForEachPair(double y, double x, const Pair& pair) {
  return y > 0 && x > 0 ? TwoColumnPass(y, x).ForEachPair(pair) : 0;
}

std::size_t PassRows(double y, double x) { return y > 0 && x > 0 ? TwoColumnPass(y, x).Rows() : 0; }

// The complete pairs marked, one bit a case, for a test that reads the values where they
// lie: a few pages where a list of the values would take megabytes, which a first run
// would meet as fresh memory. Kept between runs.
struct PairedMarks {
  CaseMarks words;
  std::size_t count = 0;
  double missing = 0;
};

const PairedMarks& CollectPairedMarks(double y, double x) {
  static PairedMarks s;
  s.words.assign((PassRows(y, x) + 63) / 64, 0);
  s.count = 0;
  s.missing = ForEachPair(y, x, [](std::size_t i, double, double) {
    Mark(s.words, i);
    ++s.count;
  });
  return s;
}

}  // namespace

const PairedCases& CollectPairedCases(double y, double x) {
  static PairedCases s;  // kept between runs: no fresh pages per run
  s.a.clear();
  s.b.clear();
  s.a.reserve(PassRows(y, x));
  s.b.reserve(PassRows(y, x));
  s.missing = ForEachPair(y, x, [](std::size_t, double va, double vb) {
    s.a.push_back(va);
    s.b.push_back(vb);
  });
  return s;
}

void ProcTTest() {
  const GroupedTable grouped = GroupTableOfCases(DCY, DCX, false);
  const stats::GroupTable& table = grouped.table;
  const Labels::ValueLabels labels = ValueLabelsOf(DCX);
  const std::string v1 = MainWindow::OpBox1.Text(), v2 = MainWindow::OpBox2.Text();
  const char sep = DecimalChar();
  RunTTestPair(table, labels, grouped.missing, v1, v2, stats::FindGroup(table, v1, sep),
               stats::FindGroup(table, v2, sep));
}

void ExploreTTest() {
  Error1 = false;
  DecimalAdjust = 0;
  std::string message;
  if (DCX == 0 || DCY == 0) {
    message = "You must select an independent and dependent variable.";
  } else if (DCX == DCY) {
    message = "The categorical variable must be different than the mean variable.";
  }
  if (!message.empty()) return Refuse("T-Test", message);
  if (!MainWindow::OpBox1.Text().empty() && !MainWindow::OpBox2.Text().empty()) {
    ProcTTest();
    return;
  }
  // Every pair of groups: the groups are summed in one pass, each test reads two rows. A
  // group of fewer than two usable cases takes part in no pair: its pairs would report
  // nothing, so they are neither counted in the question nor run.
  const GroupedTable grouped = GroupTableOfCases(DCY, DCX, false);
  const stats::GroupTable& table = grouped.table;
  std::vector<int> used;
  for (std::size_t g = 0; g < table.groups.size(); ++g)
    if (Comparable(table.groups[g])) used.push_back(static_cast<int>(g));
  MainWindow::OpBox1.SetText("");
  MainWindow::OpBox2.SetText("");
  if (used.size() < 2)
    return Refuse("T-Test", "Fewer than two values of " + Text::Trim(NameOf(DCX)) + " have two usable cases of " +
                                Text::Trim(NameOf(DCY)) + ": no pair of groups can be compared." + kEol + kEol);
  if (!RunEveryPair("T-Test", used.size(), "t tests")) return;
  const Labels::ValueLabels labels = ValueLabelsOf(DCX);
  for (std::size_t a = 0; a + 1 < used.size(); ++a) {
    for (std::size_t b = a + 1; b < used.size(); ++b) {
      const std::string& v1 = table.groups[static_cast<std::size_t>(used[a])].text;
      const std::string& v2 = table.groups[static_cast<std::size_t>(used[b])].text;
      MainWindow::OpBox1.SetText(v1);
      MainWindow::OpBox2.SetText(v2);
      RunTTestPair(table, labels, grouped.missing, v1, v2, used[a], used[b]);
    }
  }
  MainWindow::OpBox1.SetText("");
  MainWindow::OpBox2.SetText("");
}

// ---- Group statistics collector ------------------------------------------------------

void ProcMeans() {
  ANOVAarray.Redim(0, 0);
  Error1 = false;
  MissingData(DCY);
  MissingDataX(DCX);
  GroupedTable grouped = GroupTableOfCases(DCY, DCX, true);
  stats::GroupTable& table = GroupTableStore();
  table = {};
  if (grouped.table.cases < 2)
    return Refuse("ANOVA", kFewCases + kEol + "in each category to run the procedure." + kEol + kEol);
  table = std::move(grouped.table);
  Tools1::LabelData(DCX);
  const Labels::ValueLabels labels = ValueLabelsOf(DCX);
  const auto k = static_cast<std::int64_t>(table.groups.size());
  ANOVAarray.Redim(4, k);
  bool fewInGroup = false;
  for (std::int64_t g = 1; g <= k; ++g) {
    const stats::GroupRow& row = table.groups[static_cast<std::size_t>(g - 1)];
    ANOVAarray(1, g) = GroupLabel(labels, row);
    ANOVAarray(2, g) = static_cast<double>(row.n);
    ANOVAarray(3, g) = row.mean;
    ANOVAarray(4, g) = row.ss;
    if (row.n < 2) fewInGroup = true;
  }
  arow = static_cast<double>(k);
  LeveneW = table.leveneW;
  if (fewInGroup) Refuse("ANOVA", kFewCases + " " + kEol + "in each category to run the procedure." + kEol + kEol);
}

// ---- One-way analysis of variance ----------------------------------------------------

std::string ProcBonferroni() {
  const stats::GroupTable& table = GroupTableStore();
  std::string s = kEol + kEol;
  s += "Bonferroni Post Hoc Comparison of Means (Assume homogeneity of variance)" + kEol + kEol;
  s += FormatLabelB4("Group 1", 20) + FormatLabelB4("Group 2", 20) + FormatLabelB4("G1-G2", 13) +
       FormatLabelB4("SE", 13) + FormatLabelB4(TranslationStatTerms::StatPLessThan(""), 10) + kEol;
  s += StringChr(76, "-") + kEol;
  const auto label = [](std::size_t g) {
    const auto r = static_cast<std::int64_t>(g + 1);
    const Variant& v = ANOVAarray(1, r);
    return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
  };
  if (ANOVAarray.Bound1() < 4 || ANOVAarray.Bound2() < static_cast<std::int64_t>(table.groups.size())) return s;
  for (const stats::PairComparison& c : stats::Bonferroni(table)) {
    s += FormatLabelB4(label(c.i), 20) + FormatLabelB4(label(c.j), 20) + Num(c.diff, 13, 3) + Num(c.se, 13, 3) +
         PCell(c.p) + kEol;
  }
  return s;
}

void ProcANOVA() {
  const std::string yName = NameOf(DCY), xName = NameOf(DCX);
  Error1 = false;
  DecimalAdjust = 0;
  std::string message;
  if (DCY == 0 || DCX == 0) message = "You must select a dependent and independent variable.";
  else if (DCY == DCX) message = "The categorical variable must be different than the mean variable.";
  if (!message.empty()) return Refuse("ANOVA", message + kEol + kEol);
  ProcMeans();
  if (Error1) return;
  const stats::GroupTable& table = GroupTableStore();
  const stats::OneWayAnova a = stats::Anova(table);
  // One group, or no spread within the groups, leaves nothing to test.
  if (table.groups.size() < 2 || !(a.unitSsw > 0)) {
    message = table.groups.size() < 2
                  ? "There is only one group of " + Text::Trim(xName) + ": the analysis of variance needs at least two."
                  : "There is no variance within the groups of " + Text::Trim(xName) + ", so the F ratio" + kEol +
                        "cannot be computed.";
    return Refuse("ANOVA", message + kEol + kEol);
  }
  const std::string ctlHeader = ProcedureText::ControlLine(true);
  DecimalAdjust = a.msw < 1 ? 1 : 0;

  const std::string fText = Num(a.f, 10, 3), pText = PCell(a.p);
  const std::string etaText = Num(a.eta, 11, 3), eta2Text = Num(a.etaSq, 11, 3);
  auto wide = [](double v) { return FormatNumResult1(v, 18, 3); };
  auto df = [](double v) { return " " + Num(v, 6, 0); };

  std::string s = ctlHeader;
  s += "Analysis of Variance (ANOVA) --- " + yName + " (Means)" + "  by  " + xName + " (Groups)" + kEol + kEol;
  s += "Independent Variable Label: " + LabelOf(DCX) + kEol;
  s += "Dependent Variable Label: " + LabelOf(DCY) + kEol;
  const bool postHoc = MainWindow::CheckBox2.Value();
  if (postHoc) s += kEol + kEol;
  if (MainWindow::CheckBox1.Value()) {
    s += kEol + "Group Summary Statistics" + kEol + kEol;
    s += FormatLabel("Group", 20) + FormatLabelB4("N", 10) + FormatLabelB4("Mean", 15) + FormatLabelB4("Std. Dev.", 18) +
         kEol;
    s += StringChr(63, "-") + kEol;
    for (std::int64_t g = 1; g <= static_cast<std::int64_t>(table.groups.size()); ++g) {
      const stats::GroupRow& row = table.groups[static_cast<std::size_t>(g - 1)];
      const double sd = std::sqrt(row.unitSs / (static_cast<double>(row.n) - 1)) * row.unit;
      s += FormatLabel(std::get<std::string>(ANOVAarray(1, g)), 20) + Num(static_cast<double>(row.n), 10, 0) +
           Num(row.mean, 16, 4) + Num(sd, 17, 4) + kEol;
    }
  }
  s += kEol + kEol + "Analysis of Variance" + kEol + kEol;
  s += "                       Sum of Squares      df       Mean Squares         F       p <" + kEol;
  s += StringChr(85, "-") + kEol;
  s += "Between Groups     " + wide(a.ssb) + " " + df(a.dfb) + " " + wide(a.msb) + fText + pText + kEol;
  s += " Within Groups     " + wide(a.ssw) + " " + df(a.dfw) + " " + wide(a.msw) + kEol;
  s += "         Total     " + wide(a.sst) + " " + df(a.dft) + kEol + kEol + kEol + kEol;
  s += "Measures of Association " + kEol + StringChr(29, "-") + kEol;
  s += "Eta              " + etaText + kEol;
  s += "Eta Squared      " + eta2Text + kEol + kEol + kEol;
  s += "Test of Variance Homogeneity" + kEol + StringChr(29, "-") + kEol;
  s += "Levene F Statistic" + Num(a.leveneW, 10, 3) + kEol;
  s += "Significance   p <" + PCell(a.leveneP) + kEol;
  if (postHoc) s += ProcBonferroni();
  s += kEol;

  ProcedureResult result = ProcedureResult::Report(std::move(s), yName, DCZ > 0 ? xName + "-" + ctlHeader : xName);
  if (DCZ > 0) result.controlRows = {"Control:  " + ProcedureText::ControlCondition(true)};
  result.rows = [&](ui::ListBox& grid) {
    grid.AddRow(std::vector<std::string>{Text::Trim(yName) + " by " + Text::Trim(xName), fText, pText, etaText,
                                         eta2Text});
  };
  FinishCall(result);
}

// ---- Paired t test ---------------------------------------------------------------------

void ProcTTestPaired() {
  Error1 = false;
  const std::string nameA = Text::Trim(NameOf(DCY)), labelA = LabelOf(DCY);
  const std::string nameB = Text::Trim(NameOf(DCX)), labelB = LabelOf(DCX);
  MissingData(DCY);
  MissingDataX(DCX);

  // The pairs' values are read in their columns: only which cases they are is gathered.
  const PairedMarks& pairs = CollectPairedMarks(DCY, DCX);
  const double missing = pairs.missing;
  if (pairs.count < 2)
    return Refuse("PairedT-Test", kFewCases + kEol + "in each category to run the procedure." + kEol + kEol);
  const bool summary = MainWindow::CheckBox1.Value() || Chart11::ExploreAll;
  static stats::PairedWork work;
  const stats::PairedT r =
      stats::Paired(Array1.View(Text::TruncIndex(DCY)).Numbers(), Array1.View(Text::TruncIndex(DCX)).Numbers(),
                    pairs.words, summary, [](double df) { return Distributions::tcv95(df); }, &work);
  const double p = std::isnan(r.p) ? r.p : Floored(r.p);
  const std::string mask = Tools1::DecimalSet(r.d.mean);
  const std::string samA = TranslationMainWindow::MainLabelOptionsSamA("");
  const std::string samB = TranslationMainWindow::MainLabelOptionsSamB("");
  const std::string pLess = TranslationStatTerms::StatPLessThan("");
  const std::string ctlHeader = ProcedureText::ControlLine();

  std::string s = ctlHeader;
  s += "Two-Sample Paired T-Test" + kEol + kEol + kEol;
  s += FormatLabel(samA, 9) + FormatLabel(nameA, 12) + Space(3) + labelA + kEol;
  s += FormatLabel(samB, 9) + FormatLabel(nameB, 12) + Space(3) + labelB + kEol + kEol;
  if (summary) {
    const std::string rule = StringChr(75, "-");
    s += FormatLabelB4(samA, 35) + FormatLabelB4(samB, 20) + FormatLabelB4("A-B", 20) + kEol;
    s += FormatLabel("Summary Statistics", 22) + FormatLabelB4(nameA, 13) + FormatLabelB4(nameB, 20) +
         FormatLabelB4("Mean Diff", 20) + kEol;
    s += rule + kEol;
    auto line = [&](const char* label, double va, double vb, double vd) {
      s += FormatLabel(label, 15) + Num(va, 20, 4) + Num(vb, 20, 4) + Num(vd, 20, 4) + kEol;
    };
    const double c = r.tCritical;
    line("Sample Mean", r.a.mean, r.b.mean, r.d.mean);
    line("Median", r.a.median, r.b.median, r.d.median);
    line("Min", r.a.min, r.b.min, r.d.min);
    line("Max", r.a.max, r.b.max, r.d.max);
    line("Std. Deviation", r.a.sd, r.b.sd, r.d.sd);
    line("Std. Error", r.a.se, r.b.se, r.d.se);
    line("95% Lower Limit", r.a.mean - c * r.a.se, r.b.mean - c * r.b.se, r.d.mean - c * r.d.se);
    line("95% Upper Limit", r.a.mean + c * r.a.se, r.b.mean + c * r.b.se, r.d.mean + c * r.d.se);
    s += rule + kEol + kEol;
  }
  s += kEol;
  s += FormatLabel("Mean Diff (A-B)", 20) + FormatLabelB4("Std. Error", 15) + FormatLabelB4("t", 12) +
       FormatLabelB4("DF", 10) + FormatLabelB4(pLess, 11) + kEol;
  s += StringChr(68, "-") + kEol;
  s += FormatLabel(Tools1::FigureMasked(r.d.mean, "-###,###,###.0000"), 20) + Num(r.d.se, 15, 4) + Num(r.t, 12, 4) +
       Num(r.df, 10, 0) + Tools1::FormatP(p, 11, 4) + kEol + kEol + kEol;
  s += "Missing: " + Text::NumStr(missing) + kEol;

  FinishCall(PairedRowResult(std::move(s), nameA, nameB,
                             {GridFigure(r.a.mean, mask), GridFigure(r.b.mean, mask), GridFigure(r.d.mean, mask),
                              FormatMasked(p, "0.0000"), FormatMasked(static_cast<double>(r.n), "###,###")}));
}

void InstallMeanTestProcedures() {
  Procedures.ExploreTTest = ExploreTTest;
  Procedures.ProcANOVA = ProcANOVA;
  Procedures.ProcTTestPaired = ProcTTestPaired;
}

}  // namespace Stats1
