#pragma once
// The Filter Observations window as core models: its controls, the handlers that
// compose up to two conditions, and the main button that sets or resets the case
// filter. Filter1View shows these models.
//
// The conditions being composed live in Tools1::DCF1, DCF1Op, DCF2, DCF2Op; the filter
// as last set in Tools1::FilterArray; the active filter in Stats1::FilterData, DCF and
// FilterMsg. The excluded rows' bold X marks are the data page's own
// (DataPage::RowExcluded), so setting or resetting the filter only tells the page.
#include "ui/Control.h"
#include "ui/ListBox.h"

namespace ui {
class Graphics;
}

namespace Filter1 {

// ---- Controls ------------------------------------------------------------------------
extern ui::Label FilterLab, StaticText1, StaticText2;
extern ui::CheckBox CheckBox1;                                    // "Use Filter"
extern ui::PushButton PushButton1, PushButton2;                   // the select buttons
extern ui::PushButton PushButton3, PushButton4;                   // "Cancel", the main button
extern ui::GroupBox GroupBox1;                                    // "Select Cases If . . .  "
extern ui::TextField TextField1, TextField2;                      // the comparison values
extern ui::PopupMenu ComboBox1, ComboBox2;                        // the operators
extern ui::RadioButton Condition1, Condition2, Condition3;        // "And", "Or", "Neither"
extern ui::ListBox List1;                                         // cells: name, column
extern ui::Form Controls;                                         // creation order

// The controls in their design state (a new window).
void ResetProperties();

// ---- The Filter Data command -------------------------------------------------------------
// Fills the list from the data set and, while a filter is active, shows its stored
// conditions with the main button "Reset". The window is then shown.
void Open();

// ---- Handlers ------------------------------------------------------------------------------
void CheckBox1Action();
// A select button (1 or 2): takes the list's current row; nothing without one.
void SelectButton(int which);
// The text of an operator box (1 or 2) changed.
void OperatorChange(int which);
// A join radio (1 "And", 2 "Or", 3 "Neither") changed.
void ConditionAction(int which);
// A click on a list cell (after the list took the selection).
void ListCellClick();
// The main button: sets or resets the filter. The window closes afterwards, whatever
// happened (a refused set has shown its message).
void MainButton();

// The list's painting.
bool PaintListCell(ui::Graphics& g, int row, bool dark);
ui::Color ListTextColor(int row, bool dark);

}  // namespace Filter1
