/*
 * Handles the user's actions on the Tables page: giving variables a row, column or control role,
 * taking the role away, and working the options panel, header text and sheet cells. SideOf and
 * ControlOf turn the role or control number into a set of references, so one group of helpers
 * serves both sides and writes straight into the Tables variables the next run reads. Role lists
 * carry a variable's name in cell 0 and its column number as text in cell 1. After a role changes,
 * TablesMarkRoles works out the variable list's codes and pictures afresh from those lists and the
 * control columns. Drops, header presses and drags out change nothing while Busy() holds.
 */
#include "tables/TablesPage.h"

#include "model/Stats1.h"
#include "model/Text.h"
#include "pages/DataGrid.h"
#include "pages/TablesControls.h"
#include "pages/WindowFrame.h"
#include "tables/Tables.h"
#include "ui/Appearance.h"

namespace MainWindow {
namespace {

using ui::ListBox;

const ui::Color kGold = ui::RGB(255, 215, 0), kWhite = ui::RGB(255, 255, 255), kBlack = ui::RGB(0, 0, 0);

std::string NoneText() { return Text("MainLabelOptionsNone", "None"); }

struct RoleSide {
  ListBox& list;
  int& index;  // the row last clicked; -1 after a click on the variable list
  const char* title;
  const char* dot;
};

RoleSide SideOf(TableRole r) {
  if (r == TableRole::Row) return {TableListRow, Tables::TablesListboxRowIndex, "Row Variables", "DotBlue16"};
  return {TableListCol, Tables::TablesListboxColIndex, "Column Variables", "DotGreen16"};
}

struct ControlSide {
  ListBox& list;
  ui::PopupMenu& op;
  ui::TextField& value;
  int& column;
  std::string& opText;
  const char* title;
};

// Any number other than 2 means control 1.
ControlSide ControlOf(int which) {
  if (which == 2) return {CtlVar2, TableCtlVar2, TableCtlVal2, Tables::TablesZ2, Tables::TablesZ2Op, "Control 2"};
  return {CtlVar1, TableCtlVar1, TableCtlVal1, Tables::TablesZ1, Tables::TablesZ1Op, "Control 1"};
}

// An index of -1 clears a list's selection. The header handlers choose between adding and removing
// by what is selected, so a click in one list has to clear the others.
void DeselectAll(std::initializer_list<ListBox*> lists) {
  for (ListBox* l : lists) l->SetListIndex(-1);
}

// The variable-list row of a dragged variable: the selected row when it carries that
// name (names may repeat), else the first row that does; -1 when none does.
int VariableRow(const std::string& name) {
  const int sel = TableListVar.ListIndex();
  // With two variables of the same name in rows 2 and 5 and row 5 selected, this gives 5; the
  // search below would give 2.
  if (sel >= 0 && TableListVar.Cell(sel, 0) == name) return sel;
  for (int r = 0; r < TableListVar.ListCount(); ++r)
    if (TableListVar.Cell(r, 0) == name) return r;
  return -1;
}

// The calculate item follows the two lists.
void RoleListsChanged() {
  TablesMarkRoles();
  if (MainWindow::Routines.ToolbarUpdate) MainWindow::Routines.ToolbarUpdate();
}

// Leaves the marks and the toolbar to the caller, so that adding several variables updates them
// once. A negative row, VariableRow's "not found", adds nothing.
void AddVariable(const RoleSide& s, int varRow) {
  if (varRow < 0) return;
  s.list.AddRow({TableListVar.Cell(varRow, 0), TableListVar.Cell(varRow, 1)});
  s.list.SetRowPicture(s.list.LastIndex(), s.dot);
}

void RemoveSelected(const RoleSide& s) {
  const int row = s.list.ListIndex();
  if (row < 0) return;
  s.list.RemoveRow(row);
  RoleListsChanged();
}

// A control holds one variable, so the list is emptied first and the new row is row 0. The
// operator goes back to None with the value empty and disabled: a new variable filters no cases
// until an operator is chosen.
void AssignControl(const ControlSide& c, int varRow) {
  if (varRow < 0) return;
  c.list.DeleteAllRows();
  c.list.AddRow({TableListVar.Cell(varRow, 0), TableListVar.Cell(varRow, 1)});
  c.list.SetRowPicture(0, "DotRed16");
  c.column = static_cast<int>(Text::TruncIndex(Text::Val(TableListVar.Cell(varRow, 1))));
  c.op.SetText(NoneText());
  c.opText = NoneText();
  c.value.SetText("");
  c.value.SetEnabled(false);
  TablesMarkRoles();
}

void RemoveControl(const ControlSide& c) {
  c.list.DeleteAllRows();
  // Column 0 is what switches the filter off for the next run.
  c.column = 0;
  c.opText.clear();
  c.op.SetText(NoneText());
  c.value.SetText("");
  c.value.SetEnabled(false);
  TablesMarkRoles();
}

// Compares the numbers as text. This works because AddVariable copies the cell from the variable
// list unchanged, so both sides are written alike.
bool HasColumn(const ListBox& list, const std::string& column) {
  for (int r = 0; r < list.ListCount(); ++r)
    if (list.Cell(r, 1) == column) return true;
  return false;
}

}  // namespace

void TablesMarkRoles() {
  for (int r = 0; r < TableListVar.ListCount(); ++r) {
    const std::string& column = TableListVar.Cell(r, 1);
    const double c = Text::Val(column);
    // The first match wins, so a variable that is both a row and a column variable shows the row
    // mark. Codes 3 and 4 tell the controls apart, though both have the red dot.
    const char* code = HasColumn(TableListRow, column)   ? "1"
                       : HasColumn(TableListCol, column) ? "2"
                       : Tables::TablesZ1 >= 1 && c == Tables::TablesZ1 ? "3"
                       : Tables::TablesZ2 >= 1 && c == Tables::TablesZ2 ? "4"
                                                                        : "";
    // Writes only what differs, so a call after which nothing has changed leaves the list
    // untouched.
    if (TableListVar.Cell(r, 2) != code) TableListVar.SetCell(r, 2, code);
    const char* picture = *code == '1' ? "DotBlue16" : *code == '2' ? "DotGreen16" : *code ? "DotRed16" : "Data16";
    if (TableListVar.RowPicture(r) != picture) TableListVar.SetRowPicture(r, picture);
  }
}

void TablesForgetControls() {
  RemoveControl(ControlOf(1));
  RemoveControl(ControlOf(2));
}

// Keeps the roles on the right variables once a data column is gone, and returns the names of the
// roles that lost one. With column 5 deleted, a control on 5 is removed, one on 8 moves to 7 and
// one on 3 stays.
std::vector<std::string> TablesColumnDeleted(double deleted) {
  std::vector<std::string> cleared;
  if (DataPage::ShiftListColumns(TableListRow, 1, deleted)) cleared.push_back("Tables row variable");
  if (DataPage::ShiftListColumns(TableListCol, 1, deleted)) cleared.push_back("Tables column variable");
  const int d = static_cast<int>(Text::TruncIndex(deleted));
  for (int which : {1, 2}) {
    const ControlSide c = ControlOf(which);
    if (c.column < 1) continue;
    if (c.column == d) {
      RemoveControl(c);
      cleared.push_back("Tables control variable");
    } else if (c.column > d) {
      // The number is kept twice, in the Tables variable and in the list's cell 1, and both have
      // to move together.
      --c.column;
      if (c.list.ListCount() > 0) c.list.SetCell(0, 1, std::to_string(c.column));
    }
  }
  // RemoveControl may already have marked the roles while the second control still had its old
  // number, so the marks are made again once all numbers are final.
  TablesMarkRoles();
  if (MainWindow::Routines.ToolbarUpdate) MainWindow::Routines.ToolbarUpdate();
  return cleared;
}

// ---- Variable list ----

void TableListVar_CellClick(int row) {
  if (row < 0 || row >= TableListVar.ListCount()) return;
  Stats1::VarName2 = TableListVar.Cell(row, 0);
  // The value -1 puts both headers into adding mode, which the "[+]" headings show; a click in a
  // role list replaces it with that row.
  Tables::TablesListboxRowIndex = Tables::TablesListboxColIndex = -1;
  TableListRow.SetHeading(0, "[+] Row Variables");
  TableListCol.SetHeading(0, "[+] Column Variables");
  CtlVar1.SetHeading(0, "[+] Control 1");
  CtlVar2.SetHeading(0, "[+] Control 2");
  DeselectAll({&TableListRow, &TableListCol, &CtlVar1, &CtlVar2});
}

std::string TableListVar_DragRow(int row) { return TableListVar.Cell(row, 0); }

bool TableListVar_CellBackgroundPaint(ui::Graphics& g, int row) { return FillRoleRow(TableListVar, g, row, true); }

// ---- Row and column lists ----

void TableRoleList_DropObject(TableRole r, const std::string& dropped) {
  if (Busy()) return;
  // A name no longer in the variable list gives row -1, and nothing is added.
  AddVariable(SideOf(r), VariableRow(dropped));
  RoleListsChanged();
}

bool TableRoleList_HeaderPressed(TableRole r) {
  if (Busy()) return true;
  const RoleSide s = SideOf(r);
  // In adding mode every selected variable joins the list, in the variable list's order. Otherwise
  // the press removes the list's selected row, if there is one.
  if (s.index == -1) {
    for (int v = 0; v < TableListVar.ListCount(); ++v)
      if (TableListVar.Selected(v)) AddVariable(s, v);
    RoleListsChanged();
  } else if (s.list.ListIndex() >= 0) {
    RemoveSelected(s);
    --s.index;
  }
  return true;
}

bool TableRoleList_CellClick(TableRole r, int row) {
  const RoleSide s = SideOf(r);
  s.index = row;
  s.list.SetHeading(0, std::string("[-] ") + s.title);
  ListBox& other = r == TableRole::Row ? TableListCol : TableListRow;
  // The clicked list is not among those cleared: its selected row is the one a header press or a
  // drag out removes.
  DeselectAll({&TableListVar, &other, &CtlVar1, &CtlVar2});
  return false;
}

void TableRoleList_DragExit(TableRole r, bool ownRowDragged) {
  // Only a row that came from this list is removed; a variable from elsewhere dragged across it
  // leaves it as it is.
  if (Busy() || !ownRowDragged) return;
  RemoveSelected(SideOf(r));
}

std::string TableRoleList_DragRow(TableRole r, int row) { return SideOf(r).list.Cell(row, 0); }

bool TableRoleList_CellBackgroundPaint(TableRole r, ui::Graphics& g, int row) {
  return FillRoleRow(SideOf(r).list, g, row, true);
}

// ---- Control lists ----

void TableControl_DropObject(int which, const std::string& dropped) {
  if (Busy()) return;
  AssignControl(ControlOf(which), VariableRow(dropped));
}

bool TableControl_HeaderPressed(int which) {
  if (Busy()) return true;
  const ControlSide c = ControlOf(which);
  // A selected control variable is removed; with none selected, the variable list's current one is
  // assigned. If that list has no selection either, its index is negative and AssignControl
  // returns at once.
  if (c.list.ListIndex() >= 0) RemoveControl(c);
  else AssignControl(c, TableListVar.ListIndex());
  return true;
}

bool TableControl_CellClick(int which, int row) {
  const ControlSide c = ControlOf(which);
  c.list.SetHeading(0, std::string("[-] ") + c.title);
  DeselectAll({&TableListVar, &TableListCol, &TableListRow});
  return false;
}

void TableControl_DoubleClick(int which) {
  if (Busy()) return;
  RemoveControl(ControlOf(which));
}

void TableControl_DragExit(int which, bool ownRowDragged) {
  if (Busy() || !ownRowDragged) return;
  RemoveControl(ControlOf(which));
}

std::string TableControl_DragRow(int which, int row) { return ControlOf(which).list.Cell(row, 0); }

bool TableControl_CellBackgroundPaint(int which, ui::Graphics& g, int row) {
  return FillRoleRow(ControlOf(which).list, g, row, false);
}

void TableCtlVar_Change(int which) {
  const ControlSide c = ControlOf(which);
  // The value field is open only while an operator is chosen, since None compares with nothing.
  c.value.SetEnabled(Cases::ParseControlOp(c.op.Text()) != Cases::ControlOp::None);
}

bool TableCtlVal_KeyDown(bool returnKey) { return returnKey; }

// ---- Options panel, header text, sheet ----

void Canvas19_Paint(ui::Graphics& g) {
  // The disc is 20 wide and centred on x + 5, y + 5. The arrow points up while the control lists
  // are visible and down while they are hidden.
  const double x = g.Width() - 20, y = 10;
  g.SetColor(ui::RGB(65, 105, 255));
  g.FillOval(x - 5, y - 5, 20, 20);
  g.SetColor(kWhite);
  if (TableControls.Visible()) {
    g.DrawLine(x + 5, y + 3, x + 2, y + 7);
    g.DrawLine(x + 5, y + 3, x + 8, y + 7);
  } else {
    g.DrawLine(x + 2, y + 3, x + 5, y + 7);
    g.DrawLine(x + 8, y + 3, x + 5, y + 7);
  }
}

bool Canvas19_MouseDown() {
  // The panel's height is the only record of its state: 131 is folded and 264 unfolded, with 200
  // between them. A new height for either state must stay on its side of 200.
  if (TableOptions.Height() < 200) {
    TableOptions.SetHeight(264);
    TableOptions.SetTop(TableControls.Top());
    TableControls.SetVisible(false);
  } else {
    // TableControls keeps its place even when hidden, so its top serves as the anchor for both
    // positions of the panel.
    TableOptions.SetTop(TableControls.Top() + 131);
    TableOptions.SetHeight(131);
    TableControls.SetVisible(true);
  }
  // The arrow depends on whether TableControls is visible, so it is drawn again after the change.
  Canvas19.Refresh();
  TableHeaderText.SetEnabled(true);
  TableHeaderText.Refresh();
  return true;
}

bool TableHeaderText_MouseDown() {
  // The whole text is selected, so typing replaces it.
  TableHeaderText.SetSelection(0, static_cast<int>(Text::Len(TableHeaderText.Text())));
  TableHeaderText.SetTextColor(ui::IsDarkMode() ? kGold : kBlack);
  TableHeaderText.SetFocus();
  return true;
}

bool TableSpreadsheet_TakesInput(int row, int col) {
  return row >= 0 && col >= 0 && row < TableSpreadsheet.ListCount() && col < TableSpreadsheet.ColumnCount();
}

bool TableSpreadsheet_CellClick(int row, int col, bool choosesRow) {
  // The bounds test comes before the cell is made editable. It admits all the sheet's columns,
  // while copy and print take only those below TablesColStart.
  if (choosesRow || !TableSpreadsheet_TakesInput(row, col)) return false;
  TableSpreadsheet.SetCellEditable(row, col, true);
  return true;
}

bool TablesList_CellTextColor(const ListBox& list, int row, ui::Color& color) {
  if (ui::IsDarkMode()) {
    color = ui::RowMark(list.Selected(row));
    return true;
  }
  // In light mode the color is black for whichever list asks, but the result is true only for the
  // variable list and the sheet, told apart by address.
  color = kBlack;
  return &list == &TableListVar || &list == &TableSpreadsheet;
}

}  // namespace MainWindow
