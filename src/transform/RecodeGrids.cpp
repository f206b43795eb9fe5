/*
 * Turns a click, a heading click or a key in the window's two grids into the cell to open for
 * editing, and supplies their cell colours. The click functions hold the rule of which columns can
 * be edited, and a heading click is answered as a click on row 0 of that column. Every cell handed
 * out has passed the row check in Open, so an empty grid opens nothing.
 */
#include "transform/RecodeGrids.h"

#include "transform/Recode1.h"
#include "ui/Graphics.h"

namespace Recode1 {

namespace {

// Checks the row only; callers must have settled the column before they get here.
GridCell Open(const ui::ListBox& grid, int row, int col) {
  if (row < 0 || row >= grid.ListCount()) return std::nullopt;
  return std::pair(row, col);
}

GridCell Vertical(const ui::ListBox& grid, int row, int col, GridKey key) {
  if (key == GridKey::Down) return Open(grid, row + 1, col);
  if (key == GridKey::Up) return Open(grid, row - 1, col);
  return std::nullopt;
}

}  // namespace

GridCell RangeGridClick(int row, int col) { return col >= 0 && col <= 2 ? Open(Codebox1, row, col) : std::nullopt; }
GridCell RangeGridHeading(int col) { return RangeGridClick(0, col); }

GridCell RangeGridKey(int row, int col, GridKey key) {
  switch (key) {
    case GridKey::Left: return col > 0 ? Open(Codebox1, row, col - 1) : std::nullopt;
    // The last column has no cell to its right: the key stays with the cell.
    case GridKey::Right: return col < 2 ? Open(Codebox1, row, col + 1) : std::nullopt;
    default: return Vertical(Codebox1, row, col, key);
  }
}

GridCell CodeGridClick(int row, int col) { return col == 2 || col == 3 ? Open(Codebox2, row, col) : std::nullopt; }
GridCell CodeGridHeading(int col) { return CodeGridClick(0, col); }

// From the label in row 4, Right opens column 2 of row 5; on the last row Open finds no next row
// and nothing opens.
GridCell CodeGridKey(int row, int col, GridKey key) {
  if (col != 2 && col != 3) return std::nullopt;
  switch (key) {
    case GridKey::Left: return col == 3 ? Open(Codebox2, row, 2) : std::nullopt;
    case GridKey::Right: return col == 2 ? Open(Codebox2, row, 3) : Open(Codebox2, row + 1, 2);
    default: return Vertical(Codebox2, row, col, key);
  }
}

void PaintGridCell(ui::Graphics& g, int grid, int col, bool dark) {
  const double w = g.Width(), h = g.Height();
  if (dark) {
    g.SetColor(ui::RGB(100, 100, 100));
    g.FillRect(0, 0, w, h);
    return;
  }
  // The grey covers the whole cell and the second fill starts one unit in, so the grey left
  // showing forms the rules.
  g.SetColor(ui::RGB(0xB4, 0xB4, 0xB4));
  g.FillRect(0, 0, w, h);
  const bool shaded = grid == 2 && (col == 0 || col == 1);
  g.SetColor(shaded ? ui::RGB(0xDC, 0xDC, 0xD2) : ui::RGB(255, 255, 255));
  g.FillRect(1, 1, w - 1, h - 1);
}

std::optional<ui::Color> GridTextColor(bool selected, bool dark) {
  // An empty result tells the grid to keep its own text colour.
  if (!dark) return std::nullopt;
  return ui::RowMark(selected);
}

}  // namespace Recode1
