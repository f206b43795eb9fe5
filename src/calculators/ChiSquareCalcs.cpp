/*
 * Takes two chi-square calculators from cell texts to an Outcome: independence for a table of up
 * to six by six counts, and goodness of fit for a list of groups. Each has a reading stage that
 * gives back a problem text or the counts, and a report stage that turns a problem into a refusal
 * before any text is built. Independence passes its counts to the stats crosstab code and joins
 * the texts that come back, while goodness of fit sums its statistic as it reads. The grid is not
 * touched here: result cells travel in the Outcome for the caller to write.
 */
#include "calculators/ChiSquareCalcs.h"

#include <string>
#include <vector>

#include "model/Text.h"
#include "model/Tools1Format.h"
#include "stats/Crosstab.h"
#include "stats/CrosstabText.h"
#include "stats/Distributions.h"
#include "texts/OptionTexts.h"
#include "texts/TranslationStatTerms.h"

namespace calc {
namespace {

using Tools1::FormatLabel;
using Tools1::FormatLabelB4;
using Tools1::Space;

std::string Num(double v, double width, double decimals) { return Tools1::FormatNumResult(v, width, decimals); }

// A row or column named by its label, or by its place when the label is empty.
std::string Named(const std::string& label, const char* place, int k) {
  // A label of blanks counts as empty, so a third row without a name is called: row 3. A real
  // label appears in quotes.
  const std::string t = Text::Trim(label);
  return t.empty() ? std::string(place) + " " + std::to_string(k) : "\"" + t + "\"";
}

// The four-line cell blocks of the table with its totals row.
std::string TableText(const stats::CrosstabCounts& t, const stats::CrosstabStats& s,
                      const std::vector<std::string>& rowLabels, const std::vector<std::string>& colLabels,
                      const std::string& eol) {
  const std::size_t R = t.R(), C = t.C();
  // The width follows the columns: 13 for the label and its bar make 14, and each count column and
  // the total take 10. Three columns give 14 + 10 * 4 = 54.
  const std::string rule(14 + 10 * (C + 1), '-');
  const std::string lead = Space(13) + "|";
  std::string out = "        Count|" + eol + "       Row % |" + eol + "       Col % |" + eol + "     Total % |";
  for (const std::string& label : colLabels) out += FormatLabel(label, 9) + "|";
  out += "    Total " + eol + rule + eol;
  for (std::size_t i = 0; i < R; ++i) {
    // The four lines of a block grow side by side, one cell at a time, and are joined only when
    // the row is complete.
    std::string n = FormatLabel(rowLabels[i], 13) + "|", r = lead, c = lead, p = lead;
    for (std::size_t j = 0; j < C; ++j) {
      // Counts and percentages are stored row after row, the order in which ReadIndependence packs
      // them: with three columns, the cell at i = 1, j = 2 is number 5.
      const std::size_t k = i * C + j;
      n += Num(t.counts[k], 9, 0) + "|";
      r += Num(s.rowPercent[k], 9, 2) + "|";
      c += Num(s.colPercent[k], 9, 2) + "|";
      p += Num(s.totalPercent[k], 9, 2) + "|";
    }
    // The row's total closes the count line and its percentage closes the third line; the other
    // two lines end at their last bar.
    n += Num(t.rowTotals[i], 9, 0);
    c += Num(s.rowTotalPercent[i], 9, 2);
    out += n + eol + r + eol + c + eol + p + eol + rule + eol;
  }
  std::string n = lead, p = "       Total |";
  for (std::size_t j = 0; j < C; ++j) {
    n += Num(t.colTotals[j], 9, 0) + "|";
    p += Num(s.colTotalPercent[j], 9, 2) + "|";
  }
  return out + n + Num(t.total, 9, 0) + eol + p + Num(100, 9, 2) + eol + eol + eol + eol;
}

std::string AtMost() { return " must be at most " + Tools1::Grouped(kMostCount) + "."; }

}  // namespace

// Reads all 36 cells, picks the rows and columns that hold counts, refuses gaps inside that
// selection and packs the rest into a dense table. Row 0 and column 0 of the block are the labels,
// which is why the arrays have seven places and the loops start at 1. The first bad cell, going
// row by row, ends the reading.
IndependenceTable ReadIndependence(const IndependenceBlock& g, char decimalSep) {
  IndependenceTable out;
  double count[7][7] = {};
  bool empty[7][7] = {};
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      const Entry e = ReadEntry(g[i][j], decimalSep, true);
      // An empty cell counts as 0 for now and is only remembered, because whether it matters
      // depends on which rows and columns are kept.
      if (e.state == Entry::Empty) empty[i][j] = true;
      else if (e.state != Entry::Ok) {
        out.problem = "The count of " + Named(g[i][0], "row", i) + " by " + Named(g[0][j], "column", j) + " " +
                      EntryProblem(e, true) + ".";
        return out;
      }
      count[i][j] = e.value;
    }
  // The table: the rows and columns with counts, wherever they stand.
  std::vector<int> rows, cols;
  // Counts in rows 1 and 3 and columns 2 and 5 make a two by two table. A row of typed zeros is
  // left out like a blank one: its expected counts would be 0, and the Pearson sum divides by
  // them.
  for (int i = 1; i <= 6; ++i) {
    double sum = 0;
    for (int j = 1; j <= 6; ++j) sum += count[i][j];
    if (sum > 0) rows.push_back(i);
  }
  for (int j = 1; j <= 6; ++j) {
    double sum = 0;
    for (int i = 1; i <= 6; ++i) sum += count[i][j];
    if (sum > 0) cols.push_back(j);
  }
  // With a single row or column the degrees of freedom, (rows - 1) * (columns - 1), would be 0.
  if (rows.size() < 2 || cols.size() < 2) {
    out.problem = "The table needs counts in at least two rows and two columns.";
    return out;
  }
  // Blanks are refused only where a kept row meets a kept column. With 10 and a blank above 5 and
  // 8, both rows and both columns are kept, so the blank has to be typed as 0.
  for (int i : rows)
    for (int j : cols)
      if (empty[i][j]) {
        out.problem = "The count of " + Named(g[i][0], "row", i) + " by " + Named(g[0][j], "column", j) +
                      " is empty: type 0 for a cell without cases.";
        return out;
      }

  stats::CrosstabCounts& t = out.counts;
  const std::size_t R = rows.size(), C = cols.size();
  // The table's own row and column entries carry no label or value; the labels travel beside it in
  // rowLabels and colLabels, in the same order as the kept rows and columns.
  t.rows.assign(R, {std::string(), NAN});
  t.cols.assign(C, {std::string(), NAN});
  t.counts.assign(R * C, 0.0);
  t.rowTotals.assign(R, 0.0);
  t.colTotals.assign(C, 0.0);
  for (int i : rows) out.rowLabels.push_back(g[i][0]);
  for (int j : cols) out.colLabels.push_back(g[0][j]);
  for (std::size_t i = 0; i < R; ++i)
    for (std::size_t j = 0; j < C; ++j) {
      const double v = count[rows[i]][cols[j]];
      t.counts[i * C + j] = v;
      t.rowTotals[i] += v;
      t.colTotals[j] += v;
      t.total += v;
    }
  return out;
}

Outcome ChiSquareIndependence(const IndependenceBlock& g, char decimalSep) {
  const std::string eol(kEol);
  const IndependenceTable table = ReadIndependence(g, decimalSep);
  if (!table.problem.empty()) return Refusal(table.problem);
  const stats::CrosstabCounts& t = table.counts;
  const stats::CrosstabStats s = stats::CrosstabStatistics(t);
  const stats::CrosstabTexts x = stats::FormatCrosstabStatistics(s, stats::CrosstabTextKind::Calculator);

  Outcome o;
  std::string& r = o.report;
  r = "Crosstabulation" + eol + std::string(81, '_') + eol + eol + eol;
  r += TableText(t, s, table.rowLabels, table.colLabels, eol);
  r += "Chi-square" + Space(25) + "Value" + Space(9) + "DF" + Space(10) + "p < " + eol + std::string(65, '-') + eol;
  r += stats::ChiSquareLines(x, s, eol);
  // The risk figures belong to two by two tables; other tables get two line ends in their place.
  r += s.twoByTwo ? stats::RiskBlock(x, eol) : eol + eol;
  r += "Measures of Association" + eol + std::string(38, '-') + eol + stats::AssociationLines(x, eol);
  // Kappa needs as many rows as columns. The packed table decides, so three by three entries with
  // one row left blank become two by three and lose this block.
  if (s.square) r += stats::AgreementHeading(eol) + stats::KappaLines(x, eol);
  r += eol + eol + "Note: " + x.smallPercent + "% of the cells have an expected frequency < 5 " + eol + eol + eol;
  r += eol;

  o.shortResult = "Chi-square" + Space(12) + "Value" + Space(6) + "DF" + Space(8) + "p < " + eol +
                  std::string(47, '-') + eol + FormatLabel("Pearson", 17) + Num(s.pearson, 10, 3) +
                  Num(s.df, 8, 0) + Tools1::PLessShown(Tools1::FormatP(x.pearsonPValue, 11, 3)) + eol;
  o.chartP = ChartFloor(x.pearsonPValue);
  o.title = TranslationMainWindow::MainLabelOptionsChiSq("");
  return o;
}

// Stops at the first group with a problem, so the counts and sums are complete only when problem
// is empty.
FitStats GoodnessOfFitStats(const std::vector<FitRow>& rows, char decimalSep) {
  FitStats f;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const FitRow& row = rows[k];
    // An excluded row is skipped before its texts are read, so a bad entry there does not stop the
    // run.
    if (!row.included) continue;
    const Entry o = ReadEntry(row.observed, decimalSep, true);
    const Entry e = ReadEntry(row.expected, decimalSep, false);
    // A row with neither count is passed over; one with only one of the two is refused below.
    if (o.state == Entry::Empty && e.state == Entry::Empty) continue;
    const std::string group = Named(row.label, "row", static_cast<int>(k + 1));
    if (o.state != Entry::Ok) {
      f.problem = "The observed count of " + group + " " + EntryProblem(o, true) + ".";
      return f;
    }
    if (e.state == Entry::Empty || e.state == Entry::NotNumber) {
      f.problem = "The expected count of " + group + " " + EntryProblem(e, false) + ".";
      return f;
    }
    // The expected count is a divisor, here and under the square root, so 0 is refused. Written as
    // a negation, the test catches NaN as well.
    if (!(e.value > 0)) {
      f.problem = "The expected count of " + group + " must be greater than 0.";
      return f;
    }
    if (o.value > kMostCount || e.value > kMostCount) {
      f.problem = (o.value > kMostCount ? "The observed count of " : "The expected count of ") + group + AtMost();
      return f;
    }
    // The index k is kept so that the residual finds its way back to its own row even when rows
    // before it were skipped. Observed 30 against expected 25 gives a residual of 5 / 5 = 1 and
    // adds 25 / 25 = 1 to chi-square.
    f.counts.push_back({k, o.value, e.value, (o.value - e.value) / std::sqrt(e.value)});
    f.n += o.value;
    f.chiSquare += (o.value - e.value) * (o.value - e.value) / e.value;
  }
  if (f.counts.size() < 2) f.problem = "Enter observed and expected counts for at least two groups.";
  else if (f.n < 1) f.problem = "The observed counts must add up to at least 1.";
  else if (!std::isfinite(f.chiSquare)) f.problem = std::string(kMsgTooLarge);
  // Only the groups used are counted: four rows with one excluded give k = 3 and df = 2.
  f.k = static_cast<double>(f.counts.size());
  f.df = f.k - 1;
  // Left out after a problem, since with fewer than two groups df would be 0 or -1.
  if (f.problem.empty()) f.p = stats::ChiSquareP(f.df, f.chiSquare);
  return f;
}

Outcome GoodnessOfFit(const std::vector<FitRow>& rows, char decimalSep) {
  const std::string eol(kEol);
  const FitStats f = GoodnessOfFitStats(rows, decimalSep);
  if (!f.problem.empty()) return Refusal(f.problem);
  std::string excluded;
  // Excluded groups take no part in the figures but are named at the end of the report.
  for (const FitRow& row : rows)
    if (!row.included) excluded += row.label + eol;

  Outcome out;
  // The residual column is emptied first, so no residual of an earlier run stays.
  for (std::size_t k = 0; k < rows.size(); ++k) out.cells.push_back({static_cast<int>(k + 1), 4, ""});
  auto valueCol = [](const std::string& caption) { return FormatLabelB4(caption, 17); };
  auto numCol = [](double v, double d) { return Num(v, 17, d); };
  std::string& r = out.report;
  const std::string rule(69, '-');
  r = "Chi-Square Goodness of Fit Test" + eol + std::string(81, '_') + eol + eol + eol + "Data Table" + eol + eol;
  r += FormatLabel("Group", 18) + valueCol("Freq Observed") + valueCol("Freq Expected") + valueCol("Std. Residual") + eol;
  r += rule + eol;
  for (const FitCount& c : f.counts) {
    r += FormatLabel(rows[c.row].label, 18) + numCol(c.observed, 0) + numCol(c.expected, 2) + numCol(c.residual, 2) + eol;
    // Follows the blank already queued for the same cell, so the cells must be written in their
    // order for the residual to stay. The third group of the list goes to row 3.
    out.cells.push_back({static_cast<int>(c.row + 1), 4, Tools1::FormatMasked(c.residual, "-#0.00")});
  }
  const double n = f.n, k = f.k, df = f.df, chi = f.chiSquare, p = f.p;
  r += rule + eol + eol;
  r += FormatLabel("Count (n)", 18) + numCol(n, 0) + eol + FormatLabel("Categories (k)", 18) + numCol(k, 0) + eol + eol +
       eol;
  r += FormatLabel("Chi-square", 18) + valueCol("Value") + valueCol("DF") + valueCol("p <") + eol + rule + eol;
  r += FormatLabel("Test Statistic", 18) + valueCol(Num(chi, 14, 3)) + valueCol(Text::NumStr(df)) +
       valueCol(Tools1::PLessShown(Tools1::FormatP(p, 14, 4))) + eol + eol + eol;
  if (!excluded.empty()) r += "Groups Excluded From Analysis" + eol + std::string(29, '-') + eol + excluded + eol + eol + eol;
  r += eol + eol;

  const std::string chiCaption = TranslationMainWindow::MainLabelOptionsChiSq("");
  const std::string pCaption = TranslationStatTerms::StatPLessThan("");
  // Captions go to column 6 and their values to column 7 of the same row: n in row 4, k in row 5,
  // the statistic in row 7 and p in row 8. This p is formatted as computed, while the report sends
  // it through PLessShown and the chart value through ChartFloor.
  out.cells.push_back({2, 6, "Goodness of Fit"});
  out.cells.push_back({4, 6, "Count (n)"});
  out.cells.push_back({5, 6, "Categories (k)"});
  out.cells.push_back({7, 6, chiCaption});
  out.cells.push_back({8, 6, pCaption});
  out.cells.push_back({4, 7, Tools1::FormatMasked(n, "0")});
  out.cells.push_back({5, 7, Tools1::FormatMasked(k, "0")});
  out.cells.push_back({7, 7, Tools1::FormatMasked(chi, "-#.0000")});
  out.cells.push_back({8, 7, Tools1::FormatMasked(p, "-#.0000")});
  out.chartP = ChartFloor(p);
  out.title = "Goodness of Fit";
  return out;
}

}  // namespace calc
