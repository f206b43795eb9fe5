#pragma once
// The SumStats page's calculators from typed counts as routines of the dispatcher: each
// reads its cells from MainWindow::SumGrid, runs its plain function (ChiSquareCalcs,
// EpiCalcs, StandardiseCalc, CountsToCases) and shows the outcome: report, short result,
// grid cells, chart value and log entry, or the refusal's message with nothing else
// changed.

namespace StatCalc1 {

void XFitProc1();     // 4, chi-square goodness of fit
void XProc();         // 5, chi-square test of independence
void AccCalc();       // 15, diagnostic test accuracy
void EpiCurveProc();  // 16, epidemic curve
void EpiRateProc();   // 17, disease rates
void EpiRateProc2();  // 18, direct standardisation
void EpiRiskProc();   // 19, measures of risk
void DisaggCounts();  // 20, counts into cases

// Installs the routines above under their calculator indexes.
void InstallCountCalculators();

}  // namespace StatCalc1
