// Frequencies (procedure 1): the value table of one variable, its report with the
// goodness-of-fit test and the Pareto listing, the Explore grid rows and the data of
// the frequency chart.
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/MemoryReuse.h"
#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"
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
#include "procedures/CaseScratch.h"
#include "procedures/DescriptiveProcedures.h"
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
  const std::string chiText = Tools1::FormatMasked(g.chiSquare, "0.000");
  const std::string pText = FitPText(g.chiSquare, Distributions::XDIST(df, g.chiSquare), chiText);
  const std::string dfText = Text::NumStr(df);
  std::string s = eol;
  s += "Goodness-of-Fit               Value" + Space(9) + "DF" + Space(12) + "p < " + eol;
  s += StringChr(65, "-") + eol;
  s += "One-Sample Chi-square     " + Space(9.0 - Text::Len(chiText)) + chiText + Space(11.0 - Text::Len(dfText)) +
       dfText + Space(15.0 - Text::Len(pText)) + pText + eol;
  s += eol;
  s += "Note: Frequency Expected = " + Tools1::FormatMasked(g.expected, "0.00") + eol;
  s += eol;
  return s;
}

}  // namespace

void ProcFreq() {
  const std::string eol(OutputLog::EOL);
  Error1 = false;
  NumTest = false;
  if (ChartsModule::CreateChart) DCY = ChartsModule::DCY1;

  VarName2 = Text::Trim(NameOf(DCY));
  VarLabel = Text::Trim(LabelOf(DCY));
  MissingData(DCY);

  // The usable cases: not missing, within the control condition and the filter. A case
  // whose weight is 0, negative or missing is left out of the counts, yet its value still
  // decides whether the variable is numeric.
  const OneColumnPass pass(DCY, false, DCW, UnusableWeight::Kept);
  const bool weighted = pass.Weighted();
  // Scratch kept between runs and shared with the other procedures: a pass over 500,000
  // cases then touches no fresh memory. A variable of numbers (blanks aside) is counted
  // from its numbers alone, a third of the memory of its cell values; at its first text
  // it is counted from the cell values instead.
  std::vector<double>& numbers = CaseNumbers(1);
  std::vector<double>& weights = CaseNumbers(0);
  numbers.clear();
  weights.clear();
  const std::size_t cases = pass.Rows();
  numbers.reserve(cases);
  if (weighted) weights.reserve(cases);
  bool numeric = true, anyNumber = false;
  pass.ForEachKept([&](std::size_t i) {
    const double v = pass.Number(i);
    if (std::isfinite(v)) anyNumber = true;
    else if (!stats::Blank(pass.Cell(i))) numeric = false;
    numbers.push_back(v);
    if (weighted) weights.push_back(pass.Weight(i));
    return numeric;
  });
  stats::FrequencyTable t;
  if (numeric && anyNumber) {
    t = stats::NumberFrequencies(numbers, weights);
  } else {
    std::vector<stats::CellValue>& values = CaseValues(0);
    values.clear();
    weights.clear();
    values.reserve(cases);
    auto valuesAhead = MemoryReuse::FaultInAhead({MemoryReuse::SpareRoom(values)});
    pass.ForEachKept([&](std::size_t i) {
      values.push_back({pass.Cell(i), pass.Number(i)});
      if (weighted) weights.push_back(pass.Weight(i));
    });
    valuesAhead.reset();
    t = stats::Frequencies(values, weights);
    values.clear();
  }
  NumTest = t.numeric;

  if (t.usedCases < 2 || t.Size() < 1) {
    Error1 = true;
    Tools1::ErrorLog("Frequencies", "Procedure Help - There must be at least" + eol +
                                        "two observations to run the procedure." + eol + eol);
    return;
  }
  if (ChartsModule::CreateChart) {
    ChartsModule::CXTitle = VarName2;  // the chart builder takes it from here
    return;
  }
  const std::size_t rows = t.Size();
  const double total = t.total;
  const double missing = Count1 - static_cast<double>(t.usedCases);
  // The label of each row's display text (the value itself when it has none).
  // Read from the run's own copy of the labels: the control line reloads the shared ones.
  Tools1::LabelData(DCY);
  const Labels::ValueLabels valueLabels = Labels::ReadLabels(Array1, Text::TruncIndex(DCY));
  const char sep = Array1.DecimalSeparator();
  auto labelOf = [&](std::size_t k) {
    return Labels::LabelFor(valueLabels, t.numeric ? Tools1::FDecimal(t.values[k], 7) : t.texts[k], sep);
  };
  // The Pareto listing shows every row in count order, so their labels are made once;
  // without it only the chart's first rows are taken in that order.
  const bool paretoListing = MainWindow::CheckBox2.Value();
  std::vector<std::string> labels;
  if (paretoListing) {
    labels.reserve(rows);
    for (std::size_t k = 0; k < rows; ++k) labels.push_back(labelOf(k));
  }

  // Pareto order, its listing and the frequency chart. The chart draws at most its first
  // 30 rows and tells whether there are more, so it keeps one row beyond them.
  constexpr std::size_t kChartRows = 31;
  const std::size_t chartRows = std::min(rows, kChartRows);
  const std::vector<stats::ParetoRow> pareto = paretoListing ? stats::ParetoOrder(t) : stats::ParetoOrder(t, chartRows);
  Chart11::CArray4.Redim(chartRows < 2 ? 1 : static_cast<std::int64_t>(chartRows) - 1, 3);
  const double topBar = std::trunc(t.counts[pareto[0].row] / total * 50);
  std::string paretoText;
  if (paretoListing) {
    paretoText = "Pareto Sort                 Count " + Space(topBar + 4) + "Cumulative" + eol;
    paretoText += StringChr(39 + topBar + 10, "-") + eol;
  }
  for (std::size_t m = 0; m < pareto.size(); ++m) {
    const std::size_t k = pareto[m].row;
    const double count = t.counts[k];
    const std::string label = paretoListing ? labels[k] : labelOf(k);
    if (m < chartRows) {
      const auto row = static_cast<std::int64_t>(m);
      if (t.numeric) Chart11::CArray4(row, 0) = label;
      else Chart11::CArray4(row, 0) = m == 0 ? t.texts[k] : FormatLabel(label, 20);
      Chart11::CArray4(row, 1) = count;
      Chart11::CArray4(row, 2) = count / total;
    }
    if (!paretoListing) continue;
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

  const std::string fitText = MainWindow::CheckBox1.Value() ? FitReport(t, eol) : std::string();
  const std::string controlLine = ProcedureText::ControlLine();

  // A row's texts: its label (5 spaces before it in the grid), a count, a percent and a
  // cumulative one. Counts and percents are never negative, so the report's numbers are
  // the grid's texts right-aligned (unless extra decimals are asked for).
  const bool plainNumbers = !(DecimalAdjust == 1 || weighted);
  auto appendLine = [&](std::string& out, const std::string& label, std::size_t k, double pct, double cum,
                        const std::string& countText, const std::string& pctText, const std::string& cumText) {
    Tools1::AppendLabel(out, label, 20);
    if (plainNumbers) {
      Tools1::AppendLabelB4(out, countText, 13);
      Tools1::AppendLabelB4(out, pctText, 15);
      Tools1::AppendLabelB4(out, cumText, 16);
    } else {
      out += FormatNumResult(t.counts[k], 13, weighted ? 2 : 0) + FormatNumResult(pct, 15, 2) +
             FormatNumResult(cum, 16, 2);
    }
    out += eol;
  };
  // The room the report and the grid take, from the rows themselves: every row of a
  // sample written as it will be (the cumulative percent at its widest). Room made ahead
  // is faulted in at once, so it is measured rather than guessed high; a guess too low
  // would regrow the texts, holding them twice meanwhile.
  std::size_t lineBytes = 0, cellBytes = 0;
  {
    const std::size_t samples = std::min<std::size_t>(rows, 256);
    std::string line;
    for (std::size_t m = 0; m < samples; ++m) {
      const std::size_t k = samples < 2 ? 0 : m * (rows - 1) / (samples - 1);
      const std::string label = paretoListing ? labels[k] : labelOf(k);
      const std::string countText = Tools1::FormatMasked(t.counts[k], "0");
      const std::string pctText = Tools1::FormatMasked(t.Percent(k), "0.00");
      const std::string cumText = Tools1::FormatMasked(100, "0.00");
      line.clear();
      appendLine(line, label, k, t.Percent(k), 100, countText, pctText, cumText);
      lineBytes += line.size();
      cellBytes += 5 + label.size() + countText.size() + pctText.size() + cumText.size();
    }
    const auto scale = [&](std::size_t bytes) {
      return samples == 0 ? 0 : bytes / samples * rows + bytes % samples * rows / samples + rows / 64 + 256;
    };
    lineBytes = scale(lineBytes);
    cellBytes = scale(cellBytes);
  }

  std::string report;
  report.reserve(512 + lineBytes);
  auto reportAhead = MemoryReuse::FaultInAhead({MemoryReuse::SpareRoom(report)});
  report += controlLine;
  report += (weighted ? "Frequencies - Weighted by " + NameOf(DCW) : std::string("Frequencies")) + eol + eol;
  report += "Variable: " + VarName2 + Space(5) + VarLabel + eol + eol;
  report += "Value                       Count        Percent      Cumulative" + eol;
  report += StringChr(65, "-") + eol;

  ui::ListBox& grid = MainWindow::ExploreListbox;
  grid.BeginUpdate();  // one change notice for all the rows
  if (Chart11::ExploreAll) grid.DeleteAllRows();
  grid.ReserveRows(grid.ListCount() + static_cast<int>(rows) + 5, 4, cellBytes);
  if (DCZ > 0) grid.AddRow(controlLine);
  grid.AddRow(std::vector<std::string>{VarLabel.empty() ? VarName2 : VarLabel, TranslationStatTerms::StatCount(""),
                                       "Percent", "Cumulative"});
  double cum = 0;
  std::string lastCountText, lastPctText;
  for (std::size_t k = 0; k < rows; ++k) {
    const double pct = t.Percent(k);
    cum += pct;
    const std::string label = paretoListing ? labels[k] : labelOf(k);
    // Many categories share a count (all of them when every value is distinct): each
    // count's texts are formatted once.
    if (k == 0 || t.counts[k] != t.counts[k - 1]) {
      lastCountText = Tools1::FormatMasked(t.counts[k], "0");
      lastPctText = Tools1::FormatMasked(pct, "0.00");
    }
    const std::string& countText = lastCountText;
    const std::string& pctText = lastPctText;
    const std::string cumText = Tools1::FormatMasked(cum, "0.00");
    appendLine(report, label, k, pct, cum, countText, pctText, cumText);
    grid.AddRow({Space(5) + label, countText, pctText, cumText});
  }
  for (int c = 0; c <= 3; ++c) grid.SetCellBorderBottom(grid.LastIndex(), c, ui::Border::ThinSolid);
  grid.AddRow(std::vector<std::string>{Space(5) + "Total", Tools1::FormatMasked(total, "0")});
  grid.AddRow(std::string());
  grid.EndUpdate();

  report += StringChr(65, "-") + eol;
  report += "           Total        " + FormatNumResult(total, 9, 0) + eol;
  report += "           Missing      " + FormatNumResult(missing, 9, 0) + eol;
  report += "           Value Count  " + FormatNumResult(static_cast<double>(rows), 9, 0) + eol;

  report += eol + eol + fitText;
  if (paretoListing) report += eol + paretoText;
  reportAhead.reset();
  Out1 = std::move(report);

  if (MainWindow::Routines.ExploreListSave) MainWindow::Routines.ExploreListSave(StatProc);
  MainWindow::GraphCanvas.Refresh();
  grid.SetVisible(true);
  Tools1::LogOutput(DCZ > 0 ? VarName2 + "-" + controlLine : VarName2, "NA");
}

}  // namespace Stats1
