#pragma once
// The keys of a grid of input cells, alike in every grid of the program (the data grid, a
// calculator's cells, the variable format panel, the Recode window's grids, the Tables
// sheet, the dictionary import's grid), as in a spreadsheet: while no cell is
// open, typing on the current cell opens it with the typed character as its new text, and
// Return, Enter or F2 open it with its text; Ctrl+Tab and Ctrl+Shift+Tab take the focus out
// of the grid at once, where Tab goes from cell to cell.
#include <optional>

class QAbstractItemView;
class QKeyEvent;
class QModelIndex;

namespace ui {

// Whether the key opens the current cell for typing while none is open.
bool KeyOpensCell(const QKeyEvent& e);

// Opens the cell of the view for typing as the key asks: a typed character goes in in place
// of the cell's text, Return, Enter and F2 keep the text. False when the view opened no
// editor there (the cell takes no typing).
bool OpenCellByKey(QAbstractItemView& view, const QModelIndex& cell, QKeyEvent* e);

// Ctrl+Tab (true: forward) and Ctrl+Shift+Tab (false: back) leave a grid; nothing for any
// other key.
std::optional<bool> LeavesGrid(const QKeyEvent& e);

}  // namespace ui
