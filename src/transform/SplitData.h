#pragma once
// The two-list variable chooser as core models: one window that sets or clears the
// weight variable, picks the record ID by which another file's variables are merged,
// or writes chosen variables with every case to a new native data file. SplitDataView
// shows these models.
//
// List1 holds the data set's variables, List2 the chosen ones; each row keeps the
// variable's name in cell 0 and its column number in cell 1. Tools1::SplitNewCount
// counts List2's rows, Tools1::SplitNewIndex tells which list was clicked last (-1:
// List1). Stats1::DCW changes only through the action button's Set and Reset.
#include <string>

#include "ui/Control.h"
#include "ui/ListBox.h"

namespace ui {
class Graphics;
}

namespace SplitData {

enum class Mode { Weight, Split, RecordId };

// ---- Controls ------------------------------------------------------------------------
extern ui::ListBox List1, List2;
extern ui::Label SplitLab;
extern ui::PushButton PushButton1;  // the arrow, ">" or "<"
extern ui::PushButton PushButton2;  // "Close"
extern ui::PushButton PushButton3;  // the action: "Set", "Reset" or "Run"
extern ui::Form Controls;

// The mode the window was opened in, and its title ("Use Weight Variable", "Split
// Data", "Select Record ID Variable").
Mode CurrentMode();
std::string Title();

// The controls in their design state (a new window).
void ResetProperties();

// ---- Opening ------------------------------------------------------------------------------
// What the Use Weight Variable, Split Data and record-ID commands do before the window
// shows: both lists filled afresh, the texts and captions of the mode; the weight mode
// lists the current weight variable.
void Open(Mode mode);

// ---- Handlers --------------------------------------------------------------------------------
// A click on a row of List1, or on row `row` of List2.
void List1Click();
void List2Click(int row);
// The arrow: away from the list clicked last.
void ArrowButton();
// Drops (what is dropped is not read): onto List2 moves List1's selected rows forward,
// onto List1 moves List2's selected row back.
void DropOnList2();
void DropOnList1();
// The action button. True when the window is to close.
bool ActionButton();

// The lists' painting (list 1 or 2).
bool PaintListCell(int list, ui::Graphics& g, int row, bool dark);
ui::Color ListTextColor(int list, int row, bool dark);

// The message of a weight Set about the cases the weight leaves out (text, 0 or a
// negative weight), or empty when every case has a usable weight. Missing cells are
// the variable's own rule's business and are not counted.
std::string WeightNote(double column);

}  // namespace SplitData

namespace Tools1 {
// Appends the cases of another native data file chosen by the user, variable by
// variable by name; the current variables, their header rows and the file name stay.
void OpenSys2();
// Merges the variables of another native data file into the current cases by the
// record ID in column Stats1::DCM; DCM is 0 afterwards.
void OpenSys4();
}  // namespace Tools1
