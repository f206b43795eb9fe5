#pragma once
// Choosing a procedure on the Explore page sets the options strip and the role lists from
// the procedure's option rows (ProcedureOptions.h), after the base state every choice starts
// from. The window's choice (mainwindow/controller/ProcedureSelect.cpp) and the tests and
// benchmarks that choose a procedure by its code apply them here alike.
#include "procedures/ProcedureOptions.h"

namespace MainWindow {

// Keys of ApplyOptions besides the procedure codes.
inline constexpr int kOptionBase = 0;     // the state made before the rows of any code
inline constexpr int kOptionNoCode = -1;  // a code that no procedure has

// Applies the settings of one key: the base state (kOptionBase), a procedure code's
// (its row of the procedure table's options) or those of a code no row holds.
void ApplyOptions(int key);

// The base state, then the code's settings (or those of a code no row holds), as choosing
// the procedure does.
void ChooseOptions(double code);

}  // namespace MainWindow
