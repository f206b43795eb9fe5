#pragma once
// The Tables page's handlers: the variable list, the row and column lists, the two
// control lists with their operator and value, the options panel toggle, the header
// text and the sheet. The Qt side calls them with the event; they work on the
// control models and the Tables module.
//
// A role list's heading doubles as a button: "[+] " and its title add the variable
// selected in the variable list (after a click there), "[-] " and its title remove the
// list's selected row (after a click on it). A drop adds the dragged variable; a drag
// of a list's own row out of it removes that row. The variable list marks each
// variable by the first role it holds (row, column, control 1, control 2), so removing
// a variable from one list keeps the mark of another.
#include <string>
#include <vector>

#include "ui/Graphics.h"
#include "ui/ListBox.h"

namespace MainWindow {

enum class TableRole { Row, Column };

// ---- Variable list ----
void TableListVar_CellClick(int row);
std::string TableListVar_DragRow(int row);
bool TableListVar_CellBackgroundPaint(ui::Graphics& g, int row);

// ---- Row and column lists ----
// Adds the variable whose name the drop carries (the variable list's selected one
// when several share the name).
void TableRoleList_DropObject(TableRole r, const std::string& dropped);
// Always true: a heading press never sorts a role list.
bool TableRoleList_HeaderPressed(TableRole r);
// False: the list then selects the clicked row as usual.
bool TableRoleList_CellClick(TableRole r, int row);
void TableRoleList_DragExit(TableRole r, bool ownRowDragged);
std::string TableRoleList_DragRow(TableRole r, int row);
bool TableRoleList_CellBackgroundPaint(TableRole r, ui::Graphics& g, int row);

// ---- Control lists (which: 1 or 2) ----
void TableControl_DropObject(int which, const std::string& dropped);
// Removes the control variable when its row is selected, else assigns the variable
// selected in the Tables variable list. True: no sort.
bool TableControl_HeaderPressed(int which);
bool TableControl_CellClick(int which, int row);
void TableControl_DoubleClick(int which);
void TableControl_DragExit(int which, bool ownRowDragged);
std::string TableControl_DragRow(int which, int row);
bool TableControl_CellBackgroundPaint(int which, ui::Graphics& g, int row);
// The operator box's text changed: the value field is open unless it reads "None".
void TableCtlVar_Change(int which);
// True consumes the key: Return does nothing in a value field.
bool TableCtlVal_KeyDown(bool returnKey);

// ---- Options panel, header text, sheet ----
// The toggle: a blue disc with a chevron pointing to where the panel goes.
void Canvas19_Paint(ui::Graphics& g);
// Grows the options panel over the controls panel, or gives the controls their room back.
bool Canvas19_MouseDown();
// The header field: all of its text selected, so typing replaces it.
bool TableHeaderText_MouseDown();
// Whether the sheet's cell takes typing: every cell of the sheet does, so the user can
// overtype any of them before the sheet is copied or printed.
bool TableSpreadsheet_TakesInput(int row, int col);
// A click makes the sheet's cell editable in place and chooses no row, so that a copy
// still takes the whole table: true, the view opens the cell for typing and the list does
// not go on with the click. A click with Ctrl held (choosesRow) chooses the row as the list
// does: false lets the list go on.
bool TableSpreadsheet_CellClick(int row, int col, bool choosesRow = false);
// Text colours of the page's lists in the dark appearance; false keeps the list's own.
bool TablesList_CellTextColor(const ui::ListBox& list, int row, ui::Color& color);
// Role marks of the variable list from the role and control lists.
void TablesMarkRoles();
// Both control filters off (another data set came in).
void TablesForgetControls();
// A variable was deleted: the lists and control filters follow the columns that moved;
// returns what named the deleted variable (and is cleared now).
std::vector<std::string> TablesColumnDeleted(double deleted);

}  // namespace MainWindow
