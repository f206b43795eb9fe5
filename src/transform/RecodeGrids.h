#pragma once
// The Recode window's two editable grids (the range grid Codebox1 and the string code
// grid Codebox2) and its variable list: which cell a click, a heading click or a key
// opens for editing, and how their cells are painted.
#include <optional>
#include <utility>

#include "ui/Control.h"

namespace ui {
class Graphics;
}

namespace Recode1 {

using GridCell = std::optional<std::pair<int, int>>;  // row and column to open, or nothing

enum class GridKey { Left, Right, Down, Up, Other };  // Down stands for Return and Enter too

// Range grid: every column can be edited.
GridCell RangeGridClick(int row, int col);
GridCell RangeGridHeading(int col);
GridCell RangeGridKey(int row, int col, GridKey key);
// Code grid: only the code ("Value") and label columns can be edited; the right arrow
// walks code, label, next row's code.
GridCell CodeGridClick(int row, int col);
GridCell CodeGridHeading(int col);
GridCell CodeGridKey(int row, int col, GridKey key);

// Cell backgrounds of grid 1 (ranges) or 2 (codes): white under grey rules at the top
// and left, the code grid's category and count columns shaded; an even dark grey in
// the dark appearance. The text colour, where the grid's own is not kept.
void PaintGridCell(ui::Graphics& g, int grid, int col, bool dark);
std::optional<ui::Color> GridTextColor(bool selected, bool dark);

}  // namespace Recode1
