#pragma once
// The Explore page's lists: the variable list VarList, the role lists DVList and
// IVList, the control list CtlVar with its operator CtlOp1 and value CtlVal, and the
// procedure list StatList. The Qt side calls these handlers with the event; they
// work on the control models only.
//
// Headings double as buttons: "[+] " and the title when a press adds the variables
// selected in VarList, "[-] " and the title when it removes the list's selected row.
// While a run is in progress no handler changes a list.
#include <string>

#include "ui/Graphics.h"
#include "ui/ListBox.h"

namespace MainWindow {

// The two role lists have twin handlers.
enum class Role { Dependent, Independent };

// ---- Variable list ----
void VarList_CellClick(int row);
// The row reached by the arrow keys: as a click on it, but the focus stays in the list.
void VarList_KeyRow(int row);
// The text a drag of this row carries (the variable's name).
std::string VarList_DragRow(int row);
void VarList_HeaderPressed();

// ---- Role lists ----
// A drop adds the rows selected in VarList (the dropped text is not read).
void RoleList_DropObject(Role r);
// Adds (after a VarList click) or removes the selected row (after a click on a row
// of this list). Always true: a heading press never sorts a role list.
bool RoleList_HeaderPressed(Role r);
void RoleList_DoubleClick(Role r);
// A drag left the list without dropping; only a drag of this list's own row removes it.
void RoleList_DragExit(Role r, bool ownRowDragged);
// False: the list then selects the clicked row as usual.
bool RoleList_CellClick(Role r, int row);
void RoleList_KeyRow(Role r, int row);
std::string RoleList_DragRow(Role r, int row);

// ---- Control list, operator and value ----
void CtlVar_CellClick(int row);
void CtlVar_KeyRow(int row);
void CtlVar_DropObject();
bool CtlVar_HeaderPressed();
// A drag left the control list without dropping: only a drag of the control row itself
// removes the select-if condition.
void CtlVar_DragExit(bool ownRowDragged);
void CtlVar_DoubleClick();
std::string CtlVar_DragRow(int row);
// The operator box's text changed (chosen or typed).
void CtlOp1_Change();
// True consumes the key: Return does nothing in the value field.
bool CtlVal_KeyDown(bool returnKey);

// ---- Procedure list ----
void StatList_CellClick(int row);
enum class ListKey { Up, Down, Home, End, Other };
// Up and Down select the neighbouring procedure, Home and End the first and the last.
// True: the key is handled (the list does nothing more with it); any other key goes on to the
// list, whose own moves (the page keys, a typed letter) choose by StatList_RowReached, and
// while a run is at work every key is taken and nothing moves.
bool StatList_KeyDown(ListKey key);
// The list's own handling of a key or of the pointer moved its highlight to `row`: that
// procedure, unless it is the one in force.
void StatList_RowReached(int row);

// ---- Set-up and painting ----
// The role lists and the control list open one point further right in the dark appearance.
void ExploreLists_Open();
// The control-filter panel shows the list's own background in the dark appearance.
void Canvas13_Paint(ui::Graphics& g);
// The text colour of a row of VarList, DVList, IVList, CtlVar or StatList; false keeps
// the list's own colour.
bool ExploreList_CellTextColor(const ui::ListBox& list, int row, ui::Color& color);
// True when the handler painted the cell's background.
bool RoleList_CellBackgroundPaint(Role r, ui::Graphics& g, int row);
bool VarList_CellBackgroundPaint(ui::Graphics& g, int row);
bool CtlVar_CellBackgroundPaint(ui::Graphics& g, int row);
bool StatList_CellBackgroundPaint(ui::Graphics& g, int row);

}  // namespace MainWindow
