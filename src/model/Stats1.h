#pragma once
// Stats1: the data set and every analysis setting, kept for the whole run.
#include <string>

#include "model/DataTable.h"

namespace Stats1 {

// The data set (see DataTable) and its counts. Counts are doubles, as every count
// and index the program keeps; code that indexes with one truncates toward zero.
extern DataTable Array1;
extern double Count1;  // number of cases
extern double Vars;    // number of variables (columns 1..Vars)
extern double DEnd;    // row of the last case: 15 + Count1 after a load

// Decimal separator in force: "." or ",", taken from the locale when the main window opens
// (empty until then, which reads as ".").
extern std::string DecimalSep;
// 1 asks the report number formatting for extra decimals; 0 otherwise.
extern double DecimalAdjust;

// The separator as a character for the numeric test.
inline char DecimalChar() { return (!DecimalSep.empty() && DecimalSep[0] == ',') ? ',' : '.'; }

void ResetProperties();

}  // namespace Stats1
