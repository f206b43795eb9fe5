#pragma once
// A cell's editor keeps what is typed into it until the editor closes: until then the
// cell's model still holds the old text. A command that reads the cells stores the typed
// text first, as leaving the cell would, so that it uses the figure the window shows.
class QAbstractItemView;

namespace ui {

// The text of the cell being edited in the view goes into the view's model and the editor
// closes; false when no cell was being edited.
bool StoreTypedCell(QAbstractItemView& view);
// The same for every list, grid and tree of every window of the program.
void StoreTypedCells();

}  // namespace ui
