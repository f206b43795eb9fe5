#pragma once
// The output log: every report, calculator result, forecast and procedure error
// of the run, filed as a titled entry.
//
// An entry is row i of MainWindow::LogList (its title and marker picture) and
// element i of Stats1::LogArray (its text). Stats1::LogListCount entries exist;
// LogArray always has at least one spare element beyond them. Filing never
// switches the page shown.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Progress.h"
#include "base/SharedText.h"

namespace Stats1 {

// Entry texts, oldest first; elements from LogListCount on are spare. The entry
// shown in the report text area shares its text with it.
extern std::vector<Text::Shared> LogArray;
// Number of entries.
extern double LogListCount;
// The current entry: the one the report text area shows and edits write back to.
extern double LogListIndex;
// The report text a procedure, calculator or forecast has just built. Filing it
// shares this very text with the log entry and the report text area (no copy);
// assigning a new report later leaves the filed entry as it was.
extern Text::Shared Out1;

// The output log properties back to their start values (an empty log).
void ResetOutputProperties();

}  // namespace Stats1

namespace OutputLog {

// Line end of report texts.
inline constexpr std::string_view EOL = "\n";
// Row pictures of reports and of error entries.
inline constexpr std::string_view ReportPicture = "Output109";
inline constexpr std::string_view ErrorPicture = "Output110";

// What the filing routines read from the rest of the program when they run.
struct RunState {
  double statProc = 0;              // current procedure code
  bool exploreCorrelation = false;  // correlation-matrix mode of codes 6 and 15
  bool filterData = false;          // a case filter is active
  std::string filterMsg;            // its description
  std::string controlListText;      // text of the control-variable list's selected row
  bool exploreAll = false;          // the Explore page's explore-all mode
  double chartProc = 0;             // chart kind of the chart builder
  bool error1 = false;              // the run stopped on an input check
  bool hasControl = false;          // a control variable is set
  std::string controlName;          // its name as stored (blanks are trimmed here)
  std::string controlOp;            // the control operator
  std::string controlValueLabel;    // the control value's label, or the value as typed
};

// A row added to the Explore results grid when an error is filed.
struct GridRow {
  std::vector<std::string> cells;  // first cell, second cell, ...
  std::string picture;             // row picture, empty for none
  bool operator==(const GridRow&) const = default;
};

// How the output log reaches the rest of the window. The main window installs
// these; unset ones read the start state and do nothing.
struct Links {
  std::function<RunState()> readRunState;
  // Text of the status line.
  std::function<void(const std::string&)> setStatus;
  // Appends rows to the Explore results grid and makes the grid visible.
  std::function<void(const std::vector<GridRow>&)> markExploreGrid;
  // Recomputes the main toolbar after the log was replaced.
  std::function<void()> toolbarUpdate;
};
Links& TheLinks();
void ResetLinks();

// Status texts used by the log.
inline constexpr std::string_view StatusReady = "Ready";
inline constexpr std::string_view StatusExploreAll = "Explore Summary  -  See Output Log for Additional Statistics";

// ---- Plain functions ----

// A title is one line: each run of line ends becomes one blank (none at either
// end, none beside an existing blank).
std::string OneLine(std::string_view title);
// " by " and the control list's text, or empty when that text is empty.
std::string ControlSuffix(std::string_view controlListText);
// The filter description and two line ends while a filter is active, else empty.
std::string FilterPrefix(bool filterData, std::string_view filterMsg);
// Title of a procedure report filed by Tools1::LogOutput, made as the code's registered
// result facts say (output/ResultFacts.h); empty for a code without a title.
std::string ProcedureTitle(double code, bool matrixMode, std::string_view first, std::string_view second,
                           std::string_view controlListText);
// Title of the forecast report filed by Tools1::LogOutput1.
std::string ForecastTitle(double chartProc, std::string_view first, std::string_view controlListText);
// "Controlling for <name> <op> <value label>".
std::string ControlLine(std::string_view controlName, std::string_view op, std::string_view valueLabel);
// The framed text of an error entry; controlLine empty when no control variable is set.
std::string ErrorText(std::string_view fullTitle, std::string_view message, std::string_view controlLine);
// Rows that mark the Explore results grid after an error of this procedure code, as its
// registered result facts say (one error line for a code without facts).
std::vector<GridRow> ErrorGridRows(double code);

// An entry as saved, read or printed.
struct Entry {
  std::string title;
  std::string text;
  bool operator==(const Entry&) const = default;
};
// The entries of the log in list order: all, or only those whose row is selected.
std::vector<Entry> CurrentEntries(bool selectedOnly);
// The log as it is now, for a command that may file entries: the function returned puts
// it back so (the entries filed since, or half filed, go; the entry shown, the current
// row and the unsaved flag return). It takes no memory of its own.
std::function<void()> Mark();

// Replaces the whole log with these entries (row picture per row, may be empty):
// first row selected, its text shown, entry 0 current, the log not marked as changed.
// The entries' texts are moved into the log. The progress callback is called between
// blocks of Progress::kItems entries.
void InstallEntries(std::vector<Entry> entries, std::string_view picture, const Progress::Callback& progress = {});

}  // namespace OutputLog

namespace Tools1 {

// Files Stats1::Out1 as the report of the current procedure.
void LogOutput(const std::string& first, const std::string& second);
// Files Stats1::Out1 as the chart builder's forecast report.
void LogOutput1(const std::string& first, const std::string& second);
// Files Stats1::Out1 as a calculator or decision-tool report under this title.
// The caller sets the report text area itself.
void LogOutput2(const std::string& title);
// Files an error entry while Stats1::Error1 (RunState::error1) is set.
void ErrorLog(const std::string& title, const std::string& message);
// Deletes the entries whose rows are selected in the entry list.
void LogItemDelete();

}  // namespace Tools1
