/*
 * Builds the ProcedureResult of a one-row test: the report and control rows are made at once from
 * the DCZ in force, while the result row waits in a closure that owns its cells and runs when the
 * call is finished.
 */
#include "procedures/ProcedureResult.h"

#include "model/Stats1.h"
#include "procedures/ProcedureText.h"
#include "ui/ListBox.h"

namespace Stats1 {

ProcedureResult OneRowResult(std::string report, const std::string& logFirst, const std::string& logSecond,
                             std::vector<std::string> cells, int ruleColumns) {
  ProcedureResult result = ProcedureResult::Report(std::move(report), logFirst, logSecond);
  if (DCZ > 0) result.controlRows = {"", "Control: " + ProcedureText::ControlCondition(true)};
  result.rows = [cells = std::move(cells), ruleColumns](ui::ListBox& grid) {
    // Column 0 is written by adding the row and the loop below fills the rest from 1, so cells
    // must hold at least one text.
    grid.AddRow(cells[0]);
    const int row = grid.LastIndex();
    for (int c = 0; c < ruleColumns; ++c) grid.SetCellBorderBottom(0, c, ui::Border::ThinSolid);
    for (std::size_t c = 1; c < cells.size(); ++c) grid.SetCell(row, static_cast<int>(c), cells[c]);
  };
  return result;
}

ProcedureResult PairedRowResult(std::string report, const std::string& nameA, const std::string& nameB,
                                std::vector<std::string> cells) {
  ProcedureResult result = ProcedureResult::Report(std::move(report), nameA,
                                                   DCZ > 0 ? nameB + "-" + ProcedureText::ControlLine() : nameB);
  if (DCZ > 0) result.controlRows = {"", ProcedureText::ControlCondition(true)};
  // The insertion shifts the caller's cells to start at column 1, and must come before they are
  // moved into the writer.
  cells.insert(cells.begin(), nameA + " (A) - " + nameB + " (B)");
  result.rows = [cells = std::move(cells)](ui::ListBox& grid) { grid.AddRow(cells); };
  return result;
}

}  // namespace Stats1
