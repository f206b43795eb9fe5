#pragma once
// Stats1: the data set and every analysis setting, kept for the whole run.
#include <string>

namespace Stats1 {

// Decimal separator in force: "." or ",", taken from the locale when the main window opens
// (empty until then, which reads as ".").
extern std::string DecimalSep;
// 1 asks the report number formatting for extra decimals; 0 otherwise.
extern double DecimalAdjust;

// The separator as a character for the numeric test.
inline char DecimalChar() { return (!DecimalSep.empty() && DecimalSep[0] == ',') ? ',' : '.'; }

void ResetProperties();

}  // namespace Stats1
