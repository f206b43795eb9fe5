#pragma once
// The variable lists of the dialog windows paint their own rows: a selected row gold
// with black text, any other row white; in the dark appearance no fill at all, the
// text gold for a selected row and white otherwise.
#include "ui/Control.h"
#include "ui/ListBox.h"

namespace ui {

class Graphics;

// Paints the background of a cell of the graphics' size; true: nothing more to draw.
bool PaintPickRow(Graphics& g, bool selected, bool dark);
Color PickRowTextColor(bool selected, bool dark);

// A dialog list of one shown column (the name) whose rows keep a hidden cell with the
// variable's column number: one column filling the list, vertical scroll bar when
// needed, never a horizontal one.
void DressPickList(ListBox& list);

// Label text of a dialog: black, white in the dark appearance.
Color DialogTextColor(bool dark);

}  // namespace ui
