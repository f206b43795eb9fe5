#pragma once
// The procedure table: one row per procedure of the Explore page, in the order of the
// procedure list. Everything that tells one procedure from another for choosing and
// running it follows from its row: the list's rows, the routine a code calls, how the
// Run command walks the role lists for it, the status line's name, the settings of the
// options strip and role lists, and how its results are kept, titled and cleared. The
// result grid's layout and print layout of a code are its row of the output side
// (output/ExploreLayout.h, below this folder).
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "output/ResultFacts.h"
#include "procedures/ProcedureOptions.h"

namespace MainWindow {
struct RoutineTable;
}

namespace Stats1 {

// The routine of every procedure: a slot of its own, which its module fills
// (procedures/ProcedureRoutines.h).
struct ProcedureTable;
// Empties every slot, as before the modules' installers ran.
void RemoveProcedureRoutines();

// How the Run command calls a procedure's routine for the role lists.
enum class ProcedureShape {
  OneVariable,  // once per dependent variable (Stats1::DCY)
  Pair,         // once per dependent and independent variable (DCY, DCX)
  Matrix,       // each dependent variable with itself and every later one
  ByGroup,      // per distinct value of each grouping variable, then the combined
                // report; once per dependent variable when no grouping variable is chosen
  WholeList,    // once, for the whole list, before any variable is checked
  NoVariables,  // once, and only when no variable is chosen
};

// The figures a run's later calls can take from a pass computed ahead, on several threads,
// over the next variables of the list (procedures/CallsAhead.h).
enum class ComputedAhead {
  None,
  Described,  // each variable's summary, as the descriptives report it
  Counted,    // each variable's counts of values, as the frequencies report them
};

// One procedure.
struct ProcedureRow {
  // Its row of the procedure list; the English text is also its help topic.
  std::string (*text)(const std::string& language);
  double code;
  ProcedureShape shape;
  std::function<void()> ProcedureTable::*routine;
  // It runs once per control value when the control operator is "All".
  bool perControlValue = true;
  // The status line's name when it is not the list text.
  const char* statusName = nullptr;
  // What each finished call of its routine adds to the run counter Tools1::ExpCount:
  // 0 for a procedure that does not count its runs, 2 for a test counted as its result
  // row is made and again as its call ends.
  double runsCounted = 0;
  // The extra decimals its report asked for (Stats1::DecimalAdjust) stay after the call,
  // until the next run clears them.
  bool keepsDecimals = false;
  // The histogram its calls draw with each result row (the descriptives' of the values, the
  // least-squares fit's of the residuals): the save of the chart store that keeps it with
  // the row (a routine of MainWindow::Routines); null for a procedure that draws none.
  std::function<void()> MainWindow::RoutineTable::*histogram = nullptr;
  // The figures its calls take from a pass computed ahead, where they can.
  ComputedAhead ahead = ComputedAhead::None;
  // How its result grid is kept, its output log title, its grid rows after a failed run
  // and the chart data cleared with its result (registered below, output/ResultFacts.h).
  Explore::ResultFacts result;
  // The settings of the options strip and the role lists that choosing it makes, in
  // order, after the base state.
  std::vector<MainWindow::OptionRow> options;
};

// Every procedure, in the order of the procedure list.
std::span<const ProcedureRow> ProcedureRows();
// The row of a procedure code, null for a code that no row holds.
const ProcedureRow* ProcedureOf(double code);
// The list text of a procedure code (empty for a code of no row).
std::string ProcedureName(double code);
// Registers every row's result facts with the output side (output/ResultFacts.h), and
// those of no other code.
void RegisterProcedureResults();
// Codes that run once per pair of a dependent and an independent variable.
bool IsPairProcedure(double code);

}  // namespace Stats1
