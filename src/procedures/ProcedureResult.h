#pragma once
// What one call of a procedure routine leaves to be finished: a report with the names
// its log entry is titled by, its grid rows with the control rows ahead of them, the
// chart data kept with its result row and whether it left chart data; or a refusal with
// its message; or nothing at all. A routine fills it and hands it to FinishCall, the one
// ending every call shares: it appends the rows, files the report or the refusal, saves
// the grid under the code of the procedure's row and the chart data with the row,
// repaints the chart, counts the run and resets the extra decimals. A routine that
// writes its results through it writes no log entry, grid or chart save, repaint or
// run count itself.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ui {
class ListBox;
}

namespace Stats1 {

struct ProcedureResult {
  enum class Kind {
    Nothing,  // the call shows nothing and files nothing
    Report,   // a report, its log entry and its grid rows
    Rows,     // grid rows alone: the report and the output log stay as they were
    Refusal,  // an error entry: the call could not run
  };
  Kind kind = Kind::Nothing;

  // A report: its text (Stats1::Out1) and the two names its output log title is made
  // of (Tools1::LogOutput).
  std::string report;
  std::string logFirst, logSecond;
  // The grid: the rows that go ahead of the call's rows (the control condition), and
  // the writer of the call's rows. The writer runs before the report is filed, so a
  // routine that makes a long table's report lines and grid rows in one pass may append
  // the lines to `report` there.
  std::vector<std::string> controlRows;
  std::function<void(ui::ListBox&)> rows;
  // The grid's rows are emptied before these (explore-all mode shows one call's rows).
  bool replacesRows = false;
  // The call left chart data: the chart canvas repaints.
  bool chart = false;
  // The chart data kept with the call's result row (a histogram, a scatter): written once
  // the rows are appended, the report filed and the grid saved, since its store keeps it
  // with the grid's last row, and before the chart canvas repaints, which it makes the
  // call do. What the call writes between its filed report and that chart (the columns a
  // fit saves) goes first in it.
  std::function<void()> rowChart;

  // A refusal: the title its error entry is filed under (" - Error" follows) and the
  // message.
  std::string title, message;

  static ProcedureResult Report(std::string report, std::string logFirst, std::string logSecond) {
    ProcedureResult r;
    r.kind = Kind::Report;
    r.report = std::move(report);
    r.logFirst = std::move(logFirst);
    r.logSecond = std::move(logSecond);
    return r;
  }
  static ProcedureResult Refusal(std::string title, std::string message) {
    ProcedureResult r;
    r.kind = Kind::Refusal;
    r.title = std::move(title);
    r.message = std::move(message);
    return r;
  }
};

// Finishes one call of the routine of the procedure code Stats1::StatProc (a code below
// 1 is the descriptives'), in this order: a refusal sets Stats1::Error1 and files its
// error entry; a report's control rows (an empty text is an empty row) and rows are
// appended to the Explore grid, the report becomes Stats1::Out1 and is filed in the
// output log, the grid is shown and saved under the row's code, the chart data kept
// with the row are written, the chart canvas repaints when the call left chart data,
// the run is counted in Tools1::ExpCount as the row says, and Stats1::DecimalAdjust
// returns to 0 unless the row keeps it; then the window may take a turn of its event loop
// (MainWindow::RunProgress). Defined with the Run dispatch (Dispatch.cpp).
void FinishCall(ProcedureResult& result);
void FinishCall(ProcedureResult&& result);
// Finishes a run whose report is made once its calls are done (the correlation matrix's,
// from the cells its calls left): the report becomes Stats1::Out1 and is filed in the
// output log as FinishCall files it, then the chart data of the run (`rowChart`) are
// written and the chart canvas repaints when the run left chart data. It adds no grid
// row, saves no grid and counts no run: its calls' endings did those.
void FinishRun(ProcedureResult& result);
// Finishes a call that could not run: FinishCall of ProcedureResult::Refusal.
void Refuse(const std::string& title, const std::string& message);

// A test's report whose grid rows are one result row (its cells from column 0) under the
// rule of the grid's row 0 across ruleColumns columns, with an empty row and the row
// "Control: <condition>" ahead of it when a control variable is set.
ProcedureResult OneRowResult(std::string report, const std::string& logFirst, const std::string& logSecond,
                             std::vector<std::string> cells, int ruleColumns);

// A test of two paired variables a and b: its report, titled by a and b (b followed by
// "-" and the control line under a control variable), and its grid row "<a> (A) - <b> (B)"
// with its cells from column 1, with an empty row and the control condition ahead of it
// when a control variable is set.
ProcedureResult PairedRowResult(std::string report, const std::string& nameA, const std::string& nameB,
                                std::vector<std::string> cells);

}  // namespace Stats1
