#pragma once
// The routines of the SumStats calculators of means, proportions and distributions: each
// reads its cells of MainWindow::SumGrid, runs its plain function (MeanCalcs.h,
// ProportionCalcs.h, DistributionCalcs.h) and puts the outcome on the page: a refusal
// message, or the chart value, the report (Stats1::Out1, the Output Log text and a new log
// entry), the short result and any result cells.
namespace calc {
struct Outcome;
}

namespace StatCalc1 {

void WgtMeanProc();     // 0
void ZCalc();           // 1
void ConfCrunch();      // 2
void ProportionCalc();  // 3
void zProc1();          // 6
void zProc2();          // 7
void tProc1();          // 8
void tProc2();          // 9
void AnovaProc();       // 10
void pZdist();          // 11
void pTdist();          // 12
void pFdist();          // 13
void pXdist();          // 14

// Puts an outcome on the page, as every calculator routine does: a refusal as a message
// (or, when the outcome asks, an error entry of the output log) and nothing else; a run
// that completes with its notes, chart value, result cells, report and short result.
void ApplyOutcome(const calc::Outcome& outcome);

// Installs the thirteen routines in the calculator dispatcher under their indexes.
void InstallSummaryCalculators();

}  // namespace StatCalc1
