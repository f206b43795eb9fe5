#pragma once
// The Run command of the Explore page: runs the chosen procedure over the variables
// of the role lists MainWindow::DVList and MainWindow::IVList (column 1 of each row
// holds the variable's column), once per dependent row, per pair, per group or per
// control value as the procedure's row of the procedure table asks.
//
// A code whose routine is not installed is not run: the status line says the
// procedure is not available. A code that no row holds is refused as a failed run.
#include "procedures/Procedures.h"

namespace Stats1 {

// Runs the procedure Stats1::StatProc over the role lists (no arguments, no result).
// A run that throws passes the exception on with the run flags as they were. RunProcActive
// is true meanwhile, and RunProc called inside the run runs nothing.
void RunProc();

}  // namespace Stats1
