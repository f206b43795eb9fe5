#pragma once
// Crosstabulation, procedure code 3: the row variable Stats1::DCY by the column
// variable Stats1::DCX over the cases that pass the missing-value, control and
// filter tests. A run files its report (the table with the chosen cell lines, the
// chi-square and exact tests, risk, association and agreement) in the output log
// and appends its block to the Explore results grid; a run of the chart builder
// (ChartsModule::CreateChart) leaves the count matrix as the chart's data instead.
//
// Categories are counted in one pass over the cases. A variable whose non-missing
// values are all numbers has numeric categories in numeric order; any other has text
// categories (numbers first, then texts, letter case ignored), under either decimal
// separator.
#include "model/Arrays.h"

namespace Stats1 {

// One crosstabulation run (no arguments, no result); hands itself to ProcXtab1 when
// the decimal separator in force is not a point.
void ProcXtab();
// The same run under a decimal separator other than a point.
void ProcXtab1();

// Odds ratio a d / (b c) of the 2 x 2 table (a, b / c, d) into OddsR: (0) the ratio,
// (1) the standard error of its logarithm, (2) and (3) the 95% limits, (4) 1. A value
// that cannot be computed (an empty cell under a division or a logarithm) is NaN,
// which reports show as "NA".
void OddsRatio(double a, double b, double c, double d);
// Relative risk (a / (a + c)) / (b / (b + d)) into RelRisk, laid out as OddsR.
void RelativeRisk(double a, double b, double c, double d);
// n! for a whole n from 0 up (infinite from 171 on). Any other n is multiplied down by
// n - 1, n - 2, ... while the factor stays above 1 (2.5 gives 3.75; 0.5 and -3 are
// returned as they are). The exact tests work in log space and do not call it.
double Factorial(double n);

// Sorts rows lo to hi (truncated) of a work table into ascending order of column 3
// by the program's one order of values (numbers by value before texts, texts with
// letter case ignored). Only columns 0, 1 and 3 move with their rows; a table with
// fewer than four columns, or lo not below hi, is left as it is.
void Quick_Sort2X(Array2<Variant>& table, double lo, double hi);

}  // namespace Stats1

// Installs Stats1::ProcXtab as the routine of procedure code 3.
void InstallCrosstabProcedure();
