/*
 * Moves variables from VarList into the role lists and the control list and back, and keeps role
 * marks, row pictures and headings in step. The mark in VarList column 2 is the shared record: 1
 * for the dependent side, 2 for the other and 3 for control. Picking a VarList row sets both role
 * indexes to -1, which makes the next heading press or drop add variables, while picking a role
 * row makes the heading press remove it. Handlers that add or remove a variable do nothing while
 * Busy. The painting routines turn the marks into coloured dots.
 */
#include "mainwindow/controller/RoleLists.h"

#include <cmath>

#include "charts/builder/ChartsModule.h"
#include "mainwindow/controller/ProcedureSelect.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/ExploreControls.h"
#include "pages/Toolbar2.h"
#include "pages/WindowFrame.h"
#include "texts/OptionTexts.h"
#include "ui/Appearance.h"
#include "ui/NoticeRoutines.h"

namespace MainWindow {

namespace {

using ui::ListBox;

// The prefix tells what a press of the heading will do next, add or remove.
const std::string kAdd = "[+] ", kRemove = "[-] ";

// The members are references to the live list, index and title, so writing s.index changes the
// value in Stats1 even through a const RoleSide.
struct RoleSide {
  ListBox& list;
  ListBox& other;
  double& index;
  std::string& title;
  const char* mark;  // role code written into VarList column 2
  const char* dot;   // row picture of the list's rows
  bool dependent;
};

RoleSide SideOf(Role r) {
  if (r == Role::Dependent)
    return {DVList, IVList, Stats1::DVListIndex, Tools1::DVListTitle, "1", "DotBlue16", true};
  return {IVList, DVList, Stats1::IVListIndex, Tools1::IVListTitle, "2", "DotGreen16", false};
}

void FocusProcedureList() {
  StatList.SetFocus();
  StatList.Refresh();
}

void DeselectAll(std::initializer_list<ListBox*> lists) {
  for (ListBox* l : lists) l->SetListIndex(-1);
}

// Clears the role mark of every VarList row of that column; every row shows the plain
// data picture until the list paints the marks that remain.
void ReleaseMark(const std::string& column) {
  // Column 1 is compared as text, so "3" does not touch "13". The pictures must be put back here
  // because the painting of VarList sets dots on marked rows but never restores the plain picture.
  for (int r = 0; r < VarList.ListCount(); ++r) {
    if (VarList.Cell(r, 1) == column) VarList.SetCell(r, 2, "");
    VarList.SetRowPicture(r, "Data16");
  }
}

// List cases takes at most ten variables.
bool AtListLimit(const RoleSide& s) { return s.dependent && Stats1::StatProc == 11 && s.list.ListCount() >= 10; }
void ShowListLimit() {
  Tools1::MessageBox("Procedure Help", "The List Variables procedure is limited to 10 variables.");
}

// In the charts view a list that holds one variable takes the new one in its place
// (the first list of a histogram takes any number).
void ReplaceInChartsView(const RoleSide& s) {
  if (!Tools1::ChartOn || s.list.ListCount() != 1) return;
  if (s.dependent && ChartsModule::ChartProc == 6) return;
  // The variable's number has to be read from the list before the list is emptied, or its mark
  // could not be found.
  ReleaseMark(s.list.Cell(0, 1));
  s.list.DeleteAllRows();
}

// Adds the VarList rows that are selected, in VarList order.
void AddSelection(const RoleSide& s, bool drop) {
  for (int i = 0; i < VarList.ListCount(); ++i) {
    // A drop tests the limit before every VarList row, selected or not, and once more after the
    // loop. Nine variables and one dropped therefore give ten and the notice, shown once.
    if (drop && AtListLimit(s)) return ShowListLimit();
    if (!VarList.Selected(i)) continue;
    // A heading press tests only when a selected row is about to go in, so the tenth variable is
    // added without a notice and an eleventh brings it.
    if (!drop && AtListLimit(s)) return ShowListLimit();
    Stats1::VarName2 = VarList.Cell(i, 0);
    s.list.AddRow({VarList.Cell(i, 0), VarList.Cell(i, 1)});
    VarList.SetCell(i, 2, s.mark);
  }
  if (drop && AtListLimit(s)) ShowListLimit();
}

void RemoveSelected(const RoleSide& s) {
  const int row = s.list.ListIndex();
  if (row < 0) return;
  // The mark is released first, while the row still holds the variable's number.
  ReleaseMark(s.list.Cell(row, 1));
  s.list.RemoveRow(row);
}

void RoleClosing(const RoleSide& s) {
  VarList.Refresh();
  // Only the dependent side can switch Run on, and emptying the list does not switch it off here.
  if (s.dependent && DVList.ListCount() > 0) Toolbar21().SetEnabled(Toolbar2::Run, true);
  FocusProcedureList();
}

// ---- Control variable ----

std::string NoneText() { return TranslationMainWindow::MainLabelOptionsNone(""); }

// "All" is left out in the charts view and for the five procedure codes tested here: code 6 gets
// the four comparisons and the None text, code 1 gets "All" before them. The None text comes last
// in every case.
std::vector<std::string> OperatorItems() {
  const double p = Stats1::StatProc;
  std::vector<std::string> items;
  if (!Tools1::ChartOn && !(p == 6 || p == 11 || p == 12 || p == 14 || p == 15)) items.push_back("All");
  for (const char* op : {"=", ">", "<", "<>"}) items.push_back(op);
  items.push_back(NoneText());
  return items;
}

// The variable last picked in VarList becomes the control variable; every selected
// VarList row takes the control mark.
void AddControl() {
  CtlVar.DeleteAllRows();  // the list holds one variable at most
  CtlVar.AddRow(Stats1::VarName2);
  // Keeps the variable's number, by which ReleaseControlMark later finds the row to unmark.
  Stats1::DCZ = Stats1::VarListIndex;
  Stats1::ZListIndex = Stats1::VarListIndex;
  CtlVal.SetText("");
  Stats1::DCZOp = Cases::ControlOp::None;
  CtlOp1.SetRows(OperatorItems());
  CtlOp1.SetText(NoneText());
  for (int r = 0; r < VarList.ListCount(); ++r) {
    VarList.SetRowPicture(r, "Data16");
    // Clears old control marks only, so marks 1 and 2 on rows that are not selected stay. Their
    // dots, lost with the plain picture set above, come back when the list is painted.
    if (VarList.Cell(r, 2) == "3") VarList.SetCell(r, 2, "");
    if (VarList.Selected(r)) VarList.SetCell(r, 2, "3");
  }
  VarList.Refresh();
  FocusProcedureList();
}

// Finds the variable through DCZ, as whole-number text to match column 1. It must run before
// ResetControl, which sets DCZ to 0.
void ReleaseControlMark() { ReleaseMark(Text::NumStr(std::trunc(Stats1::DCZ))); }

void ResetControl(Cases::ControlOp opAfter) {
  CtlVar.DeleteAllRows();
  Stats1::DCZ = 0;
  Stats1::ZListIndex = -1;
  CtlOp1.SetText(NoneText());
  CtlVal.SetText("");
  Stats1::DCZOp = opAfter;
}

// ---- Painting ----

// Row pictures set only where they differ, so that painting does not ask to paint again.
template <class F>
void SetPictures(ListBox& list, F pictureOf) {
  // An empty name means that the row's picture is left as it is.
  for (int i = 0; i < list.ListCount(); ++i) {
    const std::string p = pictureOf(i);
    if (!p.empty() && list.RowPicture(i) != p) list.SetRowPicture(i, p);
  }
}

}  // namespace

// ---- Variable list ----

void VarList_CellClick(int row) {
  // A click outside the rows changes nothing and leaves the focus where it was.
  if (row < 0 || row >= VarList.ListCount()) return;
  VarList_KeyRow(row);
  FocusProcedureList();
}

void VarList_KeyRow(int row) {
  if (row < 0 || row >= VarList.ListCount()) return;
  Stats1::VarListIndex = Text::Val(VarList.Cell(row, 1));
  Stats1::VarName2 = VarList.Cell(row, 0);
  // The -1 in both indexes is the signal to add that RoleList_DropObject and
  // RoleList_HeaderPressed look for.
  Stats1::DVListIndex = Stats1::IVListIndex = -1;
  DVList.SetHeading(0, kAdd + Tools1::DVListTitle);
  CtlVar.SetHeading(0, kAdd + Tools1::CtrlTitle);
  // A blank title gets no prefix, because the procedure offers no second role to add to.
  IVList.SetHeading(0, Tools1::IVListTitle == " " ? " " : kAdd + Tools1::IVListTitle);
  DeselectAll({&IVList, &DVList, &CtlVar, &ExploreListbox});
}

std::string VarList_DragRow(int row) {
  FocusProcedureList();
  return VarList.Cell(row, 0);
}

void VarList_HeaderPressed() { FocusProcedureList(); }

// ---- Role lists ----

void RoleList_DropObject(Role r) {
  if (Busy()) return;
  const RoleSide s = SideOf(r);
  // Procedure 9 leaves the lists as they are, but the closing steps below still run.
  if (Stats1::StatProc != 9) {
    ReplaceInChartsView(s);
    if (s.index == -1) AddSelection(s, true);
    else if (AtListLimit(s)) ShowListLimit();
  }
  if (s.dependent) RoleClosing(s);
  else FocusProcedureList();
}

bool RoleList_HeaderPressed(Role r) {
  if (Busy()) return true;
  const RoleSide s = SideOf(r);
  if (Stats1::StatProc != 9) {
    ReplaceInChartsView(s);
    if (s.index == -1) AddSelection(s, false);
    else RemoveSelected(s);
  }
  RoleClosing(s);
  return true;
}

void RoleList_DoubleClick(Role r) {
  if (Busy()) return;
  // Works on the list's selected row. With nothing selected no variable is removed.
  RemoveSelected(SideOf(r));
  FocusProcedureList();
}

void RoleList_DragExit(Role r, bool ownRowDragged) {
  // A row dragged in from another list and out again must not cost this list its selected
  // variable, hence the second test.
  if (Busy() || !ownRowDragged) return;
  RemoveSelected(SideOf(r));
}

bool RoleList_CellClick(Role r, int row) {
  RoleList_KeyRow(r, row);
  FocusProcedureList();
  return false;
}

void RoleList_KeyRow(Role r, int row) {
  const RoleSide s = SideOf(r);
  // A row number in place of -1 turns the next heading press from adding into removing. The index
  // of the other role list is not touched.
  s.index = row;
  s.list.SetHeading(0, kRemove + s.title);
  DeselectAll({&VarList, &s.other, &CtlVar, &ExploreListbox});
}

std::string RoleList_DragRow(Role r, int row) { return SideOf(r).list.Cell(row, 0); }

// ---- Control list ----

void CtlVar_CellClick(int row) {
  CtlVar_KeyRow(row);
  FocusProcedureList();
}

// The row is ignored because the list holds one variable at most.
void CtlVar_KeyRow(int) {
  CtlVar.SetHeading(0, kRemove + Tools1::CtrlTitle);
  DeselectAll({&VarList, &IVList, &DVList});
}

void CtlVar_DropObject() {
  if (Busy()) return;
  // Procedures 9 and 10 take no control variable, so a drop only hands the focus back.
  if (Stats1::StatProc == 9 || Stats1::StatProc == 10) return FocusProcedureList();
  Canvas13.SetEnabled(true);
  AddControl();
}

bool CtlVar_HeaderPressed() {
  if (Busy() || Stats1::StatProc == 9 || Stats1::StatProc == 10) return false;
  if (CtlVar.ListIndex() >= 0) {
    // The order matters here, since ResetControl clears the number that the release needs.
    ReleaseControlMark();
    ResetControl(Cases::ControlOp::Empty);
  } else {
    AddControl();
  }
  return false;
}

void CtlVar_DragExit(bool ownRowDragged) {
  if (Busy() || !ownRowDragged) return;
  if (CtlVar.ListIndex() >= 0) ReleaseControlMark();
  ResetControl(Cases::ControlOp::None);
  CtlVal.SetEnabled(false);
}

void CtlVar_DoubleClick() {
  if (Busy()) return;
  ReleaseControlMark();
  ResetControl(Cases::ControlOp::Empty);
  FocusProcedureList();
}

std::string CtlVar_DragRow(int row) { return CtlVar.Cell(row, 0); }

void CtlOp1_Change() {
  const Cases::ControlOp op = Cases::ParseControlOp(CtlOp1.Text());
  // Any operator but None opens the value box.
  CtlVal.SetEnabled(op != Cases::ControlOp::None);
  Stats1::DCZOp = op;
}

bool CtlVal_KeyDown(bool returnKey) { return returnKey; }

// ---- Procedure list ----

void StatList_CellClick(int row) {
  if (Busy()) return;
  StatSelect(row);
  StatList.Refresh();
}

bool StatList_KeyDown(ListKey key) {
  if (Busy()) return true;
  if (key == ListKey::Other) return false;
  const int n = StatList.ListCount();
  if (n == 0) return true;
  // With nothing selected the index is -1, so Down gives 0 and Up gives -2, raised to 0 below. In
  // a list of ten, Down from row 9 gives 10 and is brought back to 9.
  int target = key == ListKey::Home ? 0
               : key == ListKey::End ? n - 1
                                     : StatList.ListIndex() + (key == ListKey::Down ? 1 : -1);
  if (target >= n) target = n - 1;
  if (target < 0) target = 0;
  StatList.SetListIndex(target);
  StatSelect(target);
  return true;
}

void StatList_RowReached(int row) {
  // Skips a row that is already in force, so StatSelect does not run a second time for it.
  if (row != Tools1::StatProcRow) StatList_CellClick(row);
}

// ---- Painting ----

void ExploreLists_Open() {
  if (!ui::IsDarkMode()) return;
  for (ListBox* l : {&DVList, &IVList, &CtlVar}) l->SetLeft(163);
}

void Canvas13_Paint(ui::Graphics& g) {
  if (ui::IsDarkMode()) g.ClearRect(0, 0, g.Width(), g.Height());
}

// The colour is written in every case, and the result says whether it applies. In the light
// appearance the control and procedure lists get false with black in the variable.
bool ExploreList_CellTextColor(const ListBox& list, int row, ui::Color& color) {
  if (ui::IsDarkMode()) {
    color = ui::RowMark(list.Selected(row));
    return true;
  }
  // In the light appearance the variable and role lists write black; the control and
  // procedure lists keep the list's colour.
  color = ui::RGB(0, 0, 0);
  return &list == &VarList || &list == &DVList || &list == &IVList;
}

bool RoleList_CellBackgroundPaint(Role r, ui::Graphics& g, int row) {
  const RoleSide s = SideOf(r);
  // Runs for each painted cell but covers the whole list. After the first pass the pictures match
  // and nothing more is set.
  SetPictures(s.list, [&](int) { return std::string(s.dot); });
  return FillRoleRow(s.list, g, row, true);
}

bool VarList_CellBackgroundPaint(ui::Graphics& g, int row) {
  SetPictures(VarList, [](int i) -> std::string {
    const std::string& code = VarList.Cell(i, 2);
    if (code == "1") return "DotBlue16";
    if (code == "2") return "DotGreen16";
    if (code == "3") return "DotRed16";
    // An unmarked row yields no name, so SetPictures leaves its picture alone.
    return {};
  });
  return FillRoleRow(VarList, g, row, true);
}

bool CtlVar_CellBackgroundPaint(ui::Graphics& g, int row) {
  SetPictures(CtlVar, [](int) { return std::string("DotRed16"); });
  return FillRoleRow(CtlVar, g, row, false);
}

bool StatList_CellBackgroundPaint(ui::Graphics& g, int row) {
  g.SetColor(ui::RGB(220, 220, 210));
  g.FillRect(0, 0, g.Width(), g.Height());
  if (row == Tools1::StatProcRow) {
    // A vertical gradient: each band shorter and lighter, painted over the last.
    for (int k = 40; k >= 1; --k) {
      // Band 40 fills the whole height with 40, 90, 255, and band 1 covers the top fortieth with
      // 118, 168, 255. Counting upwards instead would bury the short bands under the tall ones.
      g.SetColor(ui::RGB(120 - 2 * k, 170 - 2 * k, 255));
      g.FillRect(0, 0, g.Width(), g.Height() * k / 40.0);
    }
  }
  // In the dark appearance this clears the whole cell again, the gradient included, so it has to
  // come after the fills.
  if (ui::IsDarkMode()) g.ClearRect(0, 0, g.Width(), g.Height());
  return true;
}

}  // namespace MainWindow
