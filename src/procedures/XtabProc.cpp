#include "pages/ExploreOptions.h"
#include "procedures/XtabProc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "charts/builder/ChartsModule.h"
#include "charts/builder/XtabChartData.h"
#include "charts/procedure/Chart11.h"
#include "model/CodeIndex.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "model/ValueLabels.h"
#include "model/ValueOrder.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/WindowFrame.h"
#include "procedures/CasePasses.h"
#include "procedures/CaseScratch.h"
#include "procedures/Dispatch.h"
#include "procedures/ProcedureResult.h"
#include "procedures/ProcedureRoutines.h"
#include "stats/Crosstab.h"
#include "stats/CrosstabText.h"
#include "stats/RowSort.h"

namespace Stats1 {
namespace {

using stats::CellValue;
using stats::ValueKind;

const std::string kTitle = "Crosstabulation";
constexpr int kGridLastColumn = 60;  // the Explore grid has columns 0 to 60

void ErrorExit(const std::string& text) { Refuse(kTitle, text); }

// ---- Case selection ---------------------------------------------------------

struct Selection {
  // Two numeric variables: the selected cases marked, one bit a case, and counted from
  // their columns where they lie; else the selected cases' cell values.
  bool numbers = false;
  CaseMarks marks;
  std::size_t marked = 0;
  std::vector<CellValue>& rows;  // the selected cases' values, in case order
  std::vector<CellValue>& cols;
  ValueKind rowKind = ValueKind::Text, colKind = ValueKind::Text;
  std::size_t Size() const { return numbers ? marked : rows.size(); }
};

// One pass over the cases: a case is selected when neither of its values is missing
// and it passes the control test and the case filter. Each variable is numeric when
// all its non-missing values are numbers, judged on every case, so a run under one
// control value orders the categories as any other run does. The selected cases are
// marked in that pass (a few pages where their numbers would take megabytes, which a
// first run would meet as fresh memory); a text variable takes a second pass for the
// cell values.
const Selection& SelectCases(std::int64_t y, std::int64_t x) {
  // Kept between runs (emptied, not released) and shared with the other procedures: a
  // run over many cases then writes into memory it already has instead of fresh pages.
  static Selection s{false, {}, 0, CaseValues(0), CaseValues(1)};
  s.rows.clear();
  s.cols.clear();
  const TwoColumnPass pass(static_cast<double>(y), static_cast<double>(x));
  s.marks.assign((pass.Rows() + 63) / 64, 0);
  s.marked = 0;
  TwoColumnPass::Texts texts;
  pass.ForEachKept(
      false,
      [&](std::size_t i, double, double) {
        Mark(s.marks, i);
        ++s.marked;
      },
      texts);
  s.rowKind = texts.y ? ValueKind::Text : ValueKind::Numeric;
  s.colKind = texts.x ? ValueKind::Text : ValueKind::Numeric;
  s.numbers = !texts.y && !texts.x;
  if (s.numbers) return s;
  s.rows.reserve(pass.Rows());
  s.cols.reserve(pass.Rows());
  pass.ForEachKept(false, [&](std::size_t i, double yn, double xn) {
    s.rows.push_back({pass.yv.Cell(i), yn});
    s.cols.push_back({pass.xv.Cell(i), xn});
  });
  return s;
}

// The cells of the pass's pairs of codes (the last, past the table, for pairs that are no
// codes), the other cases selected, and the texts; a function of its own, whose loop keeps
// its figures in registers.
[[gnu::noinline]] void CountCells(const TwoColumnPass& pass, const Codes::Index rows, const Codes::Index cols,
                                  std::uint32_t* cells, std::size_t& others, TwoColumnPass::Texts& texts) {
  const std::size_t width = cols.Size(), noCode = rows.Size() * width;
  std::size_t notPairs = 0;
  pass.ForEachKeptNumbers(
      [&](std::size_t, double yn, double xn) __attribute__((always_inline)) {
        const std::uint32_t a = rows.Slot(yn), b = cols.Slot(xn);
        ++cells[a != Codes::kNoSlot && b != Codes::kNoSlot ? a * width + b : noCode];
      },
      [&](std::size_t, double, double) { ++notPairs; }, texts);
  others = notPairs;
}

// How a count over windows of codes ended.
enum class WindowEnd {
  Counted,  // every number lies in its variable's window, and every selected pair is of codes
  General,  // a selected value is a fraction, or a kept value a text: the general road counts
  Wider,    // a number lies beyond its window: the codes' ranges are to be found first
};

// The windows of codes the first pass over two variables counts in, about each one's first
// number: a table of 64 x 64 cells, in which 1 to 5 by 1 to 10, 0 and 1 by 1990 to 2030 lie.
constexpr std::size_t kWindowSlots = 64;

// What a run of selected pairs of codes reads and writes.
struct PairRun {
  const double* ys;
  const double* xs;
  Codes::Index rows, cols;  // windows of kWindowSlots codes each
  Cases::NumberRule yr, xr;
  std::uint32_t* cells;

  // Counts the run of pairs of codes from case i on, up to `end`, and returns where it
  // stops: at the first case that holds no pair of codes of the windows (or at end). A
  // function of its own, whose loop keeps its figures in registers.
  template <bool kRuled>
  [[gnu::noinline]] std::size_t Count(std::size_t i, const std::size_t end) const {
    const PairRun r = *this;
    for (; i < end; ++i) {
      const double y = r.ys[i], x = r.xs[i];
      std::uint32_t a, b;
      if (!(static_cast<int>(r.rows.Find(y, a)) & static_cast<int>(r.cols.Find(x, b)))) break;
      if (!kRuled || !(r.yr.Missing(y) || r.xr.Missing(x))) ++r.cells[a * kWindowSlots + b];
    }
    return i;
  }
};

// Without a control test or filter, the one pass over the two columns' numbers both counts
// the pairs of codes in a window about each variable's first number and tells whether all
// the numbers of each lie in its window, which is what the indexes over their ranges would
// decide: every number is read once, and no pass for their least and greatest comes first.
template <bool kRuled>
WindowEnd CountInWindows(const TwoColumnPass& pass, const Codes::Index rows, const Codes::Index cols,
                         std::uint32_t* cells) {
  const std::size_t n = pass.Rows(), numbers = pass.NumberRows();
  const PairRun run{pass.yv.Numbers(), pass.xv.Numbers(), rows, cols, Cases::NumberRule(*pass.yRule),
                    Cases::NumberRule(*pass.xRule), cells};
  // A case that is not a selected pair of codes: a cell that holds no number, a number its
  // rule makes missing, a fraction, a number beyond its window.
  auto other = [&](std::size_t i, double y, double x) {
    if ((y == y && !rows.Covers(y)) || (x == x && !cols.Covers(x))) return WindowEnd::Wider;
    const bool yOut = pass.YMissing(i, y), xOut = pass.XMissing(i, x);
    if ((!yOut && y != y) || (!xOut && x != x)) return WindowEnd::General;  // a text kept
    // Two numbers that their rules keep, one a fraction.
    return yOut || xOut ? WindowEnd::Counted : WindowEnd::General;
  };
  for (std::size_t i = 0;; ++i) {
    i = run.Count<kRuled>(i, numbers);
    if (i == numbers) break;
    if (const WindowEnd end = other(i, run.ys[i], run.xs[i]); end != WindowEnd::Counted) return end;
  }
  for (std::size_t i = numbers; i < n; ++i)
    if (const WindowEnd end = other(i, pass.yv.Num(i), pass.xv.Num(i)); end != WindowEnd::Counted) return end;
  return WindowEnd::Counted;
}

// The counts over windows about the variables' first numbers where there is no control
// test or filter; Wider where that does not hold.
WindowEnd CountFirstInWindows(const TwoColumnPass& pass, std::optional<Codes::Index>& rows,
                              std::optional<Codes::Index>& cols, std::vector<std::uint32_t>& cells) {
  if (!pass.controlAndFilter.PassesAll()) return WindowEnd::Wider;
  auto around = [&](const DataTable::ColumnView& v) -> std::optional<Codes::Index> {
    const std::size_t numbers = std::min(pass.Rows(), v.NumberCount());
    const double* xs = v.Numbers();
    std::size_t first = 0;
    while (first < numbers && xs[first] != xs[first]) ++first;
    if (first == numbers) return std::nullopt;
    return Codes::Index::Around(xs[first], kWindowSlots);
  };
  rows = around(pass.yv);
  cols = around(pass.xv);
  if (!rows || !cols) return WindowEnd::Wider;
  cells.assign(rows->Size() * cols->Size(), 0);
  return Cases::NumberRule(*pass.yRule).any || Cases::NumberRule(*pass.xRule).any
             ? CountInWindows<true>(pass, *rows, *cols, cells.data())
             : CountInWindows<false>(pass, *rows, *cols, cells.data());
}

// Two variables of whole-number codes of narrow ranges (1 to 5 by 1 to 10, 0 and 1) are
// counted by direct index in the one pass that selects the cases, which then are neither
// marked nor copied: the counts the general road gives them. None where a selected value
// is a text or no such code (1.5, 1e12, codes spread wider than the index), which the
// general road then counts; `selected` is the number of cases selected.
std::optional<stats::CrosstabCounts> CountCodedCases(std::int64_t y, std::int64_t x, std::size_t& selected) {
  const TwoColumnPass pass(static_cast<double>(y), static_cast<double>(x));
  // Counts of 32 bits, which no pass over fewer than 2^32 cases overflows, and which the
  // index's own figures cannot alias.
  if (pass.Rows() >= (std::size_t{1} << 32)) return std::nullopt;
  std::optional<Codes::Index> rowIndex, colIndex;
  std::vector<std::uint32_t> cells;
  std::size_t others = 0;  // cases selected that are no pair of numbers: a blank kept
  switch (CountFirstInWindows(pass, rowIndex, colIndex, cells)) {
    case WindowEnd::Counted: break;
    case WindowEnd::General: return std::nullopt;
    case WindowEnd::Wider: {
      Codes::Range yRange, xRange;
      yRange.AddAll(pass.yv.Numbers(), std::min(pass.Rows(), pass.yv.NumberCount()));
      xRange.AddAll(pass.xv.Numbers(), std::min(pass.Rows(), pass.xv.NumberCount()));
      rowIndex = Codes::Index::Over(yRange);
      colIndex = Codes::Index::Over(xRange);
      if (!rowIndex || !colIndex || rowIndex->Size() * colIndex->Size() > Codes::kMaxSlots) return std::nullopt;
      const std::size_t noCode = rowIndex->Size() * colIndex->Size();
      // One cell more, past the table, counts the pairs that are no codes, without a branch.
      cells.assign(noCode + 1, 0);
      TwoColumnPass::Texts texts;
      CountCells(pass, *rowIndex, *colIndex, cells.data(), others, texts);
      if (cells[noCode] != 0 || texts.y || texts.x) return std::nullopt;
      cells.pop_back();
    }
  }
  const std::vector<std::uint64_t> counts(cells.begin(), cells.end());
  std::uint64_t used = 0;
  for (const std::uint64_t c : counts) used += c;
  if (used == 0) return std::nullopt;
  selected = used + others;
  return stats::CodeCellCounts(*rowIndex, *colIndex, counts, used, selected);
}

// ---- Category labels ------------------------------------------------------------

// A label as the count matrix holds it: one that reads as a number is written with
// at most six decimals and the decimal separator in force, any other as it is.
std::string DisplayLabel(const std::string& label) {
  double v = 0;
  if (Text::ParseNumber(label, v, Array1.DecimalSeparator())) return Tools1::FormatMasked(v, "-#.######");
  return label;
}

// The labels of a variable's categories: its value label where it has one, else the
// value itself.
std::vector<std::string> CategoryLabels(const std::vector<stats::Category>& cats, double column) {
  const Labels::ValueLabels labels = ValueLabelsOf(column);
  const char sep = Array1.DecimalSeparator();
  std::vector<std::string> out;
  out.reserve(cats.size());
  for (const stats::Category& c : cats) {
    if (std::isfinite(c.value)) {
      // A numeric category's text is its plain number text, read with a point.
      std::string label = Labels::LabelFor(labels, c.text, '.');
      out.push_back(label == c.text ? Tools1::FormatMasked(c.value, "-#.######") : DisplayLabel(label));
    } else {
      out.push_back(DisplayLabel(Labels::LabelFor(labels, c.text, sep)));
    }
  }
  return out;
}

// ---- Control captions -----------------------------------------------------------

bool ControlSet() {
  return Text::TruncIndex(DCZ) >= 1 && DCZOp != Cases::ControlOp::Empty && DCZOp != Cases::ControlOp::None;
}

// "<name> <operator> <value label>" of the control condition.
std::string ControlCondition(const std::string& opText, const std::string& value, bool trimName) {
  Tools1::LabelData(DCZ);
  const std::string name = Array1.Text(kNameRow, Text::TruncIndex(DCZ));
  return (trimName ? Text::Trim(name) : name) + " " + opText + " " + Tools1::LabelRead(value);
}

// ---- Statistics as report texts ---------------------------------------------------

std::string Num(double v, double width, double decimals) { return Tools1::FormatNumResult(v, width, decimals); }

using StatTexts = stats::CrosstabTexts;

// ---- The table text -----------------------------------------------------------------

struct Table {
  const stats::CrosstabCounts& t;
  const stats::CrosstabStats& s;
  const std::vector<std::string>& rowLabels;
  const std::vector<std::string>& colLabels;
};

// The legend, the column titles and the rule, then one block of cell lines per row
// category and the totals row, with the lines the cell options keep, appended to the
// report, with room for `after` bytes to follow. A table of thousands of columns takes a
// while: the window takes its turns meanwhile.
void TableText(const Table& tb, const std::string& eol, const Progress::Callback& progress, std::size_t after,
               std::string& out) {
  const bool showN = !Tools1::OpN, showR = !Tools1::OpR, showC = !Tools1::OpC, showT = !Tools1::OpT;
  const std::size_t R = tb.t.R(), C = tb.t.C();
  const std::string rule(10 * C + 24, '-');
  const std::string blank13(13, ' ');

  std::string header;
  if (showN) header += std::string("       Count |") + ((showR || showC || showT) ? eol : "");
  if (showR) header += std::string("       Row % |") + ((showC || showT) ? eol : "");
  if (showC) header += std::string("       Col % |") + (showT ? eol : "");
  if (showT) header += "     Total % |";
  for (std::size_t j = 0; j < C; ++j)
    header += Tools1::FormatLabelB4(Tools1::FormatLabel1(tb.colLabels[j], 0), 9) + "|";
  header += "    Total " + eol + rule + eol;
  out += header;

  out.reserve(out.size() + (R + 1) * (4 * (10 * C + 26) + rule.size() + 2) + after);
  // Without the total-percent line a block's last line already ends with a line end.
  const std::string blockEnd = showT ? eol + rule + eol : rule + eol;
  Progress::Meter meter(progress);
  std::string n, r, c, t;
  for (std::size_t i = 0; i <= R; ++i) {
    meter.Add(C);
    n.clear();
    r.clear();
    c.clear();
    t.clear();
    if (i < R) {
      const std::string label = Tools1::FormatLabel1(tb.rowLabels[i], 13);
      n += label + "|";
      const std::string& lead = showN ? blank13 : label;
      r += lead + "|";
      c += lead + "|";
      t += lead + "|";
      for (std::size_t j = 0; j < C; ++j) {
        const std::size_t k = i * C + j;
        if (showN) n += Num(tb.t.counts[k], 9, 0) + "|";
        if (showR) r += Num(tb.s.rowPercent[k], 9, 2) + "|";
        if (showC) c += Num(tb.s.colPercent[k], 9, 2) + "|";
        if (showT) t += Num(tb.s.totalPercent[k], 9, 2) + "|";
      }
      n += Num(tb.t.rowTotals[i], 9, 0);
      const std::string share = Num(tb.s.rowTotalPercent[i], 9, 2);
      r += share;
      if (!showR) c += share;
    } else {
      n += blank13 + "|";
      r += "       Total |";
      for (std::size_t j = 0; j < C; ++j) {
        if (showN) n += Num(tb.t.colTotals[j], 9, 0) + "|";
        if (showR) r += Num(tb.s.colTotalPercent[j], 9, 2) + "|";
      }
      n += Num(tb.t.total, 9, 0);
      r += Num(100, 9, 2);
      c.clear();
      t.clear();
    }
    if (showN) (out += n) += eol;
    if (showR) (out += r) += eol;
    if (showC) (out += c) += eol;
    if (showT) out += t;
    if (i < R) out += blockEnd;
  }
}

// ---- Report pieces ------------------------------------------------------------------

struct Gates {
  bool chiSquare = false;    // the chi-square block and the expected-frequency note
  bool risk = false;         // odds ratio and relative risk of a 2 x 2 table
  bool association = false;  // the measures of association
  bool agreement = false;    // kappa
};

std::string AgreementText(const StatTexts& x, bool square, const std::string& eol) {
  const std::string head = stats::AgreementHeading(eol);
  if (!square)
    return head + eol + "Agreement statistics (Kappa) require an equal number of rows and columns." + eol + eol;
  return head + stats::KappaLines(x, eol);
}

// ---- The run --------------------------------------------------------------------------

struct Names {
  std::string rowName, colName;    // trimmed
  std::string rowLabel, colLabel;  // as stored
};

void ChartData(const stats::CrosstabCounts& t, const std::vector<std::string>& rowLabels,
               const std::vector<std::string>& colLabels, const Names& names) {
  const std::int64_t R = static_cast<std::int64_t>(t.R()), C = static_cast<std::int64_t>(t.C());
  using ChartsModule::CMArray;
  CMArray.Redim(R + 1, C + 1);
  for (std::int64_t i = 1; i <= R; ++i) {
    CMArray(i, 0) = rowLabels[static_cast<std::size_t>(i - 1)];
    for (std::int64_t j = 1; j <= C; ++j) CMArray(i, j) = t.At(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(j - 1));
    CMArray(i, C + 1) = t.rowTotals[static_cast<std::size_t>(i - 1)];
  }
  for (std::int64_t j = 1; j <= C; ++j) {
    CMArray(0, j) = colLabels[static_cast<std::size_t>(j - 1)];
    CMArray(R + 1, j) = t.colTotals[static_cast<std::size_t>(j - 1)];
  }
  ChartsModule::CMRows = static_cast<double>(R);
  ChartsModule::CMCols = static_cast<double>(C);
  ChartsModule::CMTitle1 = names.rowLabel.empty() ? names.rowName : names.rowLabel;
  ChartsModule::CMTitle2 = names.colLabel.empty() ? names.colName : names.colLabel;
  std::string suffix;
  if (ControlSet()) suffix = " by " + ControlCondition(MainWindow::CtlOp1.Text(), MainWindow::CtlVal.Text(), false);
  ChartsModule::CMTitle = ChartsModule::CMTitle1 + " by " + ChartsModule::CMTitle2 + suffix;
  ChartsModule::DrawGroupedBars(ChartsModule::ChartProc);
}

// The run's block of the Explore results grid: title, header with the column
// categories, the column percentages of each row category, the summary of the tests.
void GridBlock(const stats::CrosstabCounts& t, const stats::CrosstabStats& s,
               const std::vector<std::string>& rowLabels, const std::vector<std::string>& colLabels,
               const Names& names, const std::array<std::string, 3>& slots, ui::ListBox& g) {
  const std::size_t R = t.R(), C = t.C();
  const std::size_t shown = std::min<std::size_t>(C, kGridLastColumn);
  g.BeginUpdate();
  g.AddRow(names.rowName + " by " + names.colName);
  std::vector<std::string> cells(1 + shown + (C < kGridLastColumn ? 1 : 0));
  cells[0] = names.rowLabel;
  for (std::size_t j = 0; j < shown; ++j) cells[j + 1] = Tools1::FormatLabel1(colLabels[j], 0);
  if (C < kGridLastColumn) cells[C + 1] = "Total";
  g.AddRow(cells);
  const int header = g.ListCount() - 1;
  for (std::size_t j = 0; j < cells.size(); ++j) g.SetCellBorderBottom(header, static_cast<int>(j), ui::Border::ThinSolid);
  for (std::size_t i = 0; i < R; ++i) {
    cells[0] = Tools1::Space(5) + Tools1::FormatLabel1(rowLabels[i], 0);
    // A percent on a half keeps it, as the report's percents do.
    const auto percent = [](double v) { return Tools1::FormatMasked(v / 100, Tools1::MaskKeepingHalf(v / 100, "0%")); };
    for (std::size_t j = 0; j < shown; ++j) cells[j + 1] = percent(s.colPercent[i * C + j]);
    if (C < kGridLastColumn) cells[C + 1] = percent(s.rowTotalPercent[i]);
    g.AddRow(cells);
  }
  g.AddRow(std::vector<std::string>{});
  if (!slots[0].empty()) g.AddRow(slots[0]);
  if (!slots[1].empty()) {
    const int r = g.ListCount() - 1;
    g.SetCell(r, 2, slots[1]);
    g.SetCell(r, 3, slots[2]);
  }
  for (int k = 0; k < 3; ++k) g.AddRow(std::vector<std::string>{});
  g.EndUpdate();
}

void RunCrosstab() {
  if (ChartsModule::CreateChart) {
    DCY = ChartsModule::DCY1;
    DCX = ChartsModule::DCX1;
  }
  const std::int64_t y = Text::TruncIndex(DCY), x = Text::TruncIndex(DCX);
  if (y < 1 || x < 1) return ErrorExit("You must select a row and column variable.");
  if (x == y) return ErrorExit("The column variable must be different than the row variable.");
  const std::string eol(OutputLog::EOL);
  Error1 = false;

  Names names;
  names.rowName = Text::Trim(Array1.Cell(kNameRow, y));
  names.rowLabel = Array1.Text(kLabelRow, y);
  names.colName = Text::Trim(Array1.Cell(kNameRow, x));
  names.colLabel = Array1.Text(kLabelRow, x);
  MissingData(DCY);
  MissingDataX(DCX);

  std::size_t selected = 0;
  std::optional<stats::CrosstabCounts> coded = CountCodedCases(y, x, selected);
  const Selection* sel = coded ? nullptr : &SelectCases(y, x);
  if ((sel ? sel->Size() : selected) < 2)
    return ErrorExit("Procedure Help - There must be at least" + eol + "two observations to run the procedure." + eol +
                     eol);
  const stats::CrosstabCounts t = coded ? std::move(*coded)
                                  : sel->numbers
                                      ? stats::CrossCountNumbers(Array1.View(y), Array1.View(x), sel->marks)
                                      : stats::CrossCount(sel->rows, sel->cols, sel->rowKind, sel->colKind);
  if (t.tooLarge)
    return ErrorExit("The table has " + Tools1::Grouped(static_cast<double>(t.R())) + " rows and " +
                     Tools1::Grouped(static_cast<double>(t.C())) + " columns, more cells than a crosstabulation can hold." +
                     eol + eol);
  if (t.R() < 2 || t.C() < 2) return ErrorExit("Crosstabulations require a minimum of a 2x2 table." + eol + eol);
  const std::vector<std::string> rowLabels = CategoryLabels(t.rows, DCY);
  const std::vector<std::string> colLabels = CategoryLabels(t.cols, DCX);

  if (ChartsModule::CreateChart) return ChartData(t, rowLabels, colLabels, names);

  // Control captions.
  std::string controlHeading, controlCaption;
  if (ControlSet()) {
    const std::string condition = ControlCondition(Cases::ControlOpText(DCZOp), ControlValue, true);
    controlHeading = "Controlling for " + condition + eol + eol;
    controlCaption = "Control: " + condition;
  }

  // A table of millions of cells lets the window take its turns while it is worked through.
  const Progress::Callback turns = [] { MainWindow::RunProgress(); };
  const stats::CrosstabStats s = stats::CrosstabStatistics(t, turns);
  const StatTexts x2 = stats::FormatCrosstabStatistics(s, stats::CrosstabTextKind::Procedure);
  // The module's risk properties hold this run's 2 x 2 estimates.
  if (s.df == 1 && s.twoByTwo) {
    OddsRatio(s.a, s.b, s.c, s.d);
    RelativeRisk(s.a, s.b, s.c, s.d);
  }
  Gates gates;
  gates.chiSquare = MainWindow::CheckBox1.Value() || Chart11::ExploreAll;
  gates.risk = s.df == 1 && MainWindow::CheckBox1.Value();
  gates.association = MainWindow::CheckBox2.Value() || Chart11::ExploreAll;
  gates.agreement = MainWindow::CheckBox2.Value();

  std::array<std::string, 3> slots;
  std::string chiHeader, chiRule, chiLines, assocHeading, assocRule, assocText, note;
  if (gates.chiSquare) {
    chiHeader = "Chi-square                         Value" + Tools1::Space(9) + "DF" + Tools1::Space(10) + "p < " + eol;
    chiRule = std::string(65, '-') + eol;
    chiLines = stats::ChiSquareLines(x2, s, eol);
    slots[0] = "Chi-Square    p <  " + Text::Trim(x2.pearsonP);
  }
  chiLines += gates.risk ? stats::RiskBlock(x2, eol) : eol + eol;
  if (gates.association) {
    assocHeading = "Measures of Association" + eol;
    assocRule = std::string(38, '-') + eol;
    assocText = stats::AssociationLines(x2, eol);
    slots[1] = "Cramer's V";
    slots[2] = Text::Trim(x2.association[0].second);  // Cramer's V
    if (gates.agreement) assocText += AgreementText(x2, s.square, eol);
  }
  if (gates.chiSquare)
    note = eol + eol + "Note: " + x2.smallPercent + "% of the cells have an expected frequency < 5 " + eol + eol;

  const std::string heading = controlHeading + "Crosstabulation: " + Array1.Text(kNameRow, y) + " (Rows)" + "  by  " +
                              Array1.Text(kNameRow, x) + " (Columns)" + eol + eol +
                              "Column Variable Label: " + names.colLabel + eol + "Row Variable Label: " +
                              names.rowLabel + eol + eol;
  // The table's text is made in the report itself: a copy of a text of hundreds of
  // megabytes would hold the window.
  const std::string tail =
      eol + eol + chiHeader + chiRule + chiLines + assocHeading + assocRule + assocText + note + eol;
  std::string out = heading;
  TableText({t, s, rowLabels, colLabels}, eol, turns, tail.size(), out);
  out += tail;

  ProcedureResult result;
  result.kind = ProcedureResult::Kind::Report;
  result.report = std::move(out);
  result.logFirst = names.rowName;
  result.logSecond = names.colName + (controlHeading.empty() ? "" : "-" + controlHeading);
  if (!controlCaption.empty()) result.controlRows.push_back(controlCaption);
  result.rows = [&](ui::ListBox& g) { GridBlock(t, s, rowLabels, colLabels, names, slots, g); };
  FinishCall(result);
}

}  // namespace

void ProcXtab() {
  if (!DecimalSep.empty() && DecimalSep != ".") return ProcXtab1();
  RunCrosstab();
}

void ProcXtab1() { RunCrosstab(); }

void OddsRatio(double a, double b, double c, double d) {
  const stats::RatioEstimate r = stats::OddsRatio(a, b, c, d);
  OddsR.assign({r.estimate, r.seLog, r.lower, r.upper, 1.0});
}

void RelativeRisk(double a, double b, double c, double d) {
  const stats::RatioEstimate r = stats::RelativeRisk(a, b, c, d);
  RelRisk.assign({r.estimate, r.seLog, r.lower, r.upper, 1.0});
}

double Factorial(double n) {
  if (n == 0 || n == 1) return 1;
  if (n > 171) return INFINITY;  // beyond the range of a double; saves a long loop
  double result = n;
  for (double k = 1; n - 1 > k; ++k) result *= n - k;
  return result;
}

void Quick_Sort2X(Array2<Variant>& table, double lo, double hi) {
  if (table.Bound2() >= 3) stats::SortRowsBy(table, lo, hi, 3, {0, 1, 3});
}

}  // namespace Stats1

void InstallCrosstabProcedure() { Stats1::Procedures.ProcXtab = Stats1::ProcXtab; }
