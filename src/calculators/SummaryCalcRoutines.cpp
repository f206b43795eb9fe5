/*
 * Links the summary grid to the plain calculators: each routine passes the texts of fixed cells to
 * a calc function, unparsed, and hands the outcome straight to ApplyOutcome. ApplyOutcome is the
 * one place here that writes to the page, the chart and the log, so a new calculator needs only
 * its cell reads and an Install line. The routines take no arguments and keep no state of their
 * own.
 */
#include "calculators/SummaryCalcRoutines.h"

#include <string>
#include <vector>

#include "calculators/CalcOutcome.h"
#include "calculators/DistributionCalcs.h"
#include "calculators/MeanCalcs.h"
#include "calculators/ProportionCalcs.h"
#include "calculators/StatCalc1.h"
#include "charts/kit/Charts.h"
#include "model/Stats1.h"
#include "output/OutputLog.h"
#include "pages/OutputLogControls.h"
#include "pages/SumStatsControls.h"
#include "ui/Services.h"

namespace StatCalc1 {

void ApplyOutcome(const calc::Outcome& o) {
  if (o.Refused()) {
    if (o.errorEntry) {
      // The reason goes to the output log as an error entry under the title.
      Stats1::Error1 = true;
      // The log entry already carries the reason, so the refusal itself has no text.
      Tools1::ErrorLog(o.title, o.message);
      Refuse("");
    } else {
      Refuse(o.message);
    }
    return;
  }
  for (const std::string& note : o.notes) ui::TheNotices().Message("SumStats", note);
  if (o.chartP) {
    // 0 is no result (a test without its p-value): the bar shows nothing rather than 0.0001.
    if (*o.chartP == 0) {
      Charts::ChartP = 0;
      MainWindow::ChartCanvas.Refresh();
    } else {
      SetChartP(*o.chartP);
    }
  }
  // Needs exactly four numbers; with any other count the bar is left alone.
  if (o.confBar.size() == 4) SetConfidenceBar(o.confBar[0], o.confBar[1], o.confBar[2], o.confBar[3]);
  for (const calc::ResultCell& c : o.cells) SetCell(c.row, c.column, c.text);
  if (!o.report.empty()) {
    // The text area, Out1 and the entry filed below hold one text.
    Stats1::Out1 = o.report;
    MainWindow::Output.ShareText(Stats1::Out1);
  }
  if (o.shortResult) ShowResult(*o.shortResult);
  // Filed last: the call passes just the title, so Out1 must already hold the report.
  if (!o.report.empty()) Tools1::LogOutput2(o.title);
}

void WgtMeanProc() {
  std::vector<calc::GroupRow> rows;
  // With a GridMax of 12 this reads rows 1 to 10. Excluded rows are passed too, with their flag,
  // so the calculation decides what to skip.
  const int last = static_cast<int>(GridMax) - 2;
  for (int r = 1; r <= last; ++r) rows.push_back({RowIncluded(r), Cell(r, 1), Cell(r, 2), Cell(r, 3)});
  ApplyOutcome(calc::WeightedMean(rows));
}

void ZCalc() { ApplyOutcome(calc::ZScore(Cell(2, 1), Cell(3, 1), Cell(4, 1))); }

void ConfCrunch() { ApplyOutcome(calc::MeanCI(Cell(2, 1), Cell(3, 1), Cell(4, 1), ConfidenceLevel())); }

void ProportionCalc() { ApplyOutcome(calc::ProportionCI(Cell(2, 1), Cell(3, 1), ConfidenceLevel())); }

void zProc1() { ApplyOutcome(calc::OneSampleZProportion(Cell(2, 1), Cell(3, 1), Cell(4, 1))); }

void zProc2() {
  ApplyOutcome(calc::TwoSampleZProportion({Cell(2, 1), Cell(3, 1), Cell(4, 1)}, {Cell(2, 2), Cell(3, 2), Cell(4, 2)}));
}

void tProc1() { ApplyOutcome(calc::OneSampleT(Cell(2, 1), Cell(3, 1), Cell(4, 1), Cell(5, 1))); }

void tProc2() {
  ApplyOutcome(calc::TwoSampleT({Cell(2, 1), Cell(3, 1), Cell(4, 1), Cell(5, 1)},
                                {Cell(2, 2), Cell(3, 2), Cell(4, 2), Cell(5, 2)}));
}

void AnovaProc() {
  std::vector<std::string> captions;
  // Captions and group fields both come from rows 1 to 5 in the same order, so a caption lines up
  // with its field. All six columns are passed, filled or not.
  for (int r = 1; r <= 5; ++r) captions.push_back(Cell(r, 0));
  std::vector<calc::AnovaGroup> groups;
  for (int c = 1; c <= 6; ++c) groups.push_back({Cell(1, c), Cell(2, c), Cell(3, c), Cell(4, c), Cell(5, c)});
  ApplyOutcome(calc::AnovaSummary(captions, groups));
}

void pZdist() { ApplyOutcome(calc::ZProbability(Cell(2, 1))); }
void pTdist() { ApplyOutcome(calc::TProbability(Cell(2, 1), Cell(3, 1))); }
void pFdist() { ApplyOutcome(calc::FProbability(Cell(2, 1), Cell(3, 1), Cell(4, 1))); }
void pXdist() { ApplyOutcome(calc::ChiSquareProbability(Cell(2, 1), Cell(3, 1))); }

void InstallSummaryCalculators() {
  // Indexes 4 and 5 are not set here.
  Install(0, WgtMeanProc);
  Install(1, ZCalc);
  Install(2, ConfCrunch);
  Install(3, ProportionCalc);
  Install(6, zProc1);
  Install(7, zProc2);
  Install(8, tProc1);
  Install(9, tProc2);
  Install(10, AnovaProc);
  Install(11, pZdist);
  Install(12, pTdist);
  Install(13, pFdist);
  Install(14, pXdist);
}

}  // namespace StatCalc1
