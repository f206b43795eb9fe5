#pragma once
// What the output side does with one procedure's results: how its result grid is kept
// between runs, the title of its output log entries, the grid rows that stand for a
// failed run and the chart data cleared with its result. These are facts of the
// procedure's row of the procedure table (procedures/Procedures.h); the table sits above
// this folder, so it registers them here when the core is wired, as it does its routines.
#include <map>

namespace Explore {

class Store;

// How a result grid is kept between runs.
enum class Keep {
  Nothing,     // no store
  NewRows,     // the rows each run appends, with their rule lines
  Means,       // the whole grid of means by group, with its rule extents
  Listing,     // the whole listing and the listed variables
  Diagnostic,  // the whole grid and the ROC points
  ChartRows,   // a grid row per result, with its chart and sample statistics
};
// What a NewRows save records beside the cell texts, and how a restore draws the rules.
enum class SaveFlag { None, Rule, RunStart };
enum class Rules {
  FlagRule,  // bottom rule on columns 0 to the last text column where the flag is 1
  Xtab,      // bottom rule on column 0 and on each filled column where the flag is 1
  HeadRule,  // picture and bottom rule on row 0 only
  Picture0,  // picture of row 0 after the rows, no rule
};
// The grid rows that stand for a failed run.
enum class ErrorRows {
  Line,            // "Error: See Output Log"
  TwoCells,        // "Error    " and "See Output Log" in two cells
  BlankThenLine,   // an empty row, then the line
  LineThenBlanks,  // the line, then two empty rows
};
// The chart data that goes with a stored result and is emptied with it.
enum class ChartData {
  None,
  Counts,   // Chart11::CArray4 and the custom bar and text flags
  Classes,  // Chart11::CArray1
  Scatter,  // Chart11::CArray1 and the points
  Roc,      // Chart11::CArray3 and the area under the curve
};
// How an output log entry's title is made from its name, the first and second
// variable and the control suffix ("Freq-Age", "t Test-Age by Sex").
enum class LogTitle {
  None,      // no title
  One,       // name-first
  Pair,      // name-first by second
  PairWide,  // name-first by  second (two blanks)
  Times,     // name-first * second
  Joined,    // name and first run together, no control suffix
};

struct ResultFacts {
  // The store; nullptr with a Keep other than Nothing gives the code a store of its own.
  Store* store = nullptr;
  Keep keep = Keep::Nothing;
  int lastText = 0;  // NewRows: cell texts in columns 0 to lastText; a flag column follows
  SaveFlag flag = SaveFlag::None;
  Rules rules = Rules::FlagRule;
  bool counted = true;  // NewRows: a restore reads up to the count kept, else every stored row
  ErrorRows error = ErrorRows::Line;
  ChartData chart = ChartData::None;
  const char* logName = nullptr;
  LogTitle title = LogTitle::None;
  const char* matrixTitle = nullptr;  // the title of a run in matrix mode (name and control suffix)

  int FlagCol() const { return lastText + 1; }
  int Bound2() const { return flag == SaveFlag::None ? lastText : lastText + 1; }
};

// Forgets every code's facts (a store of a code's own is kept for its next registration).
void ForgetResults();
// Registers the facts of a procedure code, replacing any registered for it before; a
// store of its own is kept across registrations.
void RegisterResult(double code, const ResultFacts& facts);
// The facts of a code, nullptr for a code that none were registered for.
const ResultFacts* ResultOf(double code);
// Every registered code and its facts, in code order.
const std::map<double, ResultFacts>& Results();

}  // namespace Explore
