/*
 * Turns a row of StatList into the procedure in force and brings the role lists, the options, the
 * toolbar and the status line into line with it. StatSelect keeps the old code, sets the new one,
 * calls ResetOnChange if they differ or a reset is pending, then goes through ChartBranch or
 * ChooseOptions and ends in CommonTail. InstallExploreRoutines puts the page's routines into the
 * Routines table and ties the role counts to the lists by subscription. The two Tools1 routines
 * refill the list and empty the panel, and all of them share the variables of Tools1, Stats1 and
 * Chart11.
 */
#include "mainwindow/controller/ProcedureSelect.h"

#include <cmath>

#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/ExploreHandlers.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/ExploreFields.h"
#include "pages/Toolbar2.h"
#include "procedures/ApplyOptions.h"
#include "procedures/Dispatch.h"
#include "texts/OptionTexts.h"
#include "texts/RoleTexts.h"
#include "texts/StatListTexts.h"
#include "texts/StatusTexts.h"
#include "ui/NoticeRoutines.h"

namespace MainWindow {

// Kinds count from 1 and the array from 0, so kind 4 gives "Pie Chart" from place 3. The
// comparison is exact, so 4.5 gives the empty string, which CommonTail takes as a sign to leave
// the status line alone.
std::string ChartStatus(double kind) {
  static const char* status[] = {"Column Chart",     "Stacked Column Chart", "Horizontal Bar Chart",
                                 "Pie Chart",        "Donut Chart",          "Histogram Chart",
                                 "Trend Line Chart", "Trend Forecast Chart", "Scattergram Chart",
                                 "Scattergram Chart with Regression Line"};
  for (int k = 1; k <= 10; ++k)
    if (kind == k) return status[k - 1];
  return {};
}

namespace {

using ui::Control;

// A routine that is not installed counts as nothing pending, so selection also works before the
// table is filled.
bool ResetYesPending() { return Routines.ExploreResetYes && Routines.ExploreResetYes(); }
bool ResetVarsPending() { return Routines.ExploreResetVars && Routines.ExploreResetVars(); }

// The arrow marks the chosen row of the list's first rows.
void MarkChosenRow(double row, int rows) {
  // The loop stops at the shorter of rows and the list. A row outside that range marks nothing and
  // clears the arrow from the rows it covers.
  for (int i = 0; i < rows && i < StatList.ListCount(); ++i) StatList.SetRowPicture(i, i == row ? "ListArrow4" : "Space4");
}

// The titles are stored as well as shown because the role list handlers rebuild the headings from
// the stored text with a prefix. A title of one space means that no second role is offered, and
// VarList_KeyRow tests for exactly that text.
void SetTitles(const std::string& dv, const std::string& iv) {
  Tools1::DVListTitle = dv;
  Tools1::IVListTitle = iv;
  DVList.SetHeading(0, dv);
  IVList.SetHeading(0, iv);
}

// A change of procedure empties the role lists, the control filter and the role marks.
void ResetOnChange() {
  Chart11::TitleType = 0;
  Chart11::ChartTitle.clear();
  Chart11::ChartTitleY.clear();
  Chart11::ChartTitleX.clear();
  Toolbar21().SetEnabled(Toolbar2::Print, false);
  Tools1::ExpCount = 0;
  ExploreDVList.DeleteAllRows();
  ExploreIVList.DeleteAllRows();
  RoleReset();
  CtlOp1.SetText(TranslationMainWindow::MainLabelOptionsNone(""));
  OpBox1.SetText("");
  OpBox2.SetText("");
  HelpMsg.SetVisible(true);
  ClearRoleMarks();
}

// The charts view: the row is the chart kind.
void ChartBranch(double row) {
  namespace T = TranslationMainWindow;
  Preview.SetLeft(StatOptions.Left() + 25);
  MarkChosenRow(row, 10);
  Chart11::DataPoints = false;
  // The kind is one more than the row, so row 7, Trend Forecast, becomes kind 8.
  const double kind = std::trunc(row + 1);
  ChartsModule::KindChosen(kind);
  // All four are hidden first. Only kind 8 shows RunRandom again further down, so a button left
  // from an earlier kind does not remain.
  for (Control* c : std::initializer_list<Control*>{&RunRandom, &ExploreClick1, &ExploreClick2, &GraphCanvas})
    c->SetVisible(false);
  // Pie, donut and histogram use one role only, so the second list loses its title and is hidden.
  if (kind >= 4 && kind <= 6) {
    SetTitles(T::ListDVAnalyze(""), " ");
    IVList.SetVisible(false);
    // The count is tested first so that no row is removed from an empty list.
    if (IVList.ListCount() > 0) IVList.RemoveRow(0);
  } else {
    if (kind < 4) SetTitles(T::ListDVAnalyze(""), T::MainLabelOptionsBy(""));
    else if (kind == 7) SetTitles("Trend Variables", "Time Variable");
    else if (kind == 8) SetTitles("Forecast Variable", "Time Variable");
    else SetTitles(T::MainLabelOptionsYVar(""), T::MainLabelOptionsXVar(""));
    IVList.SetEnabled(true);
    IVList.SetVisible(true);
    if (kind == 8) {
      // The top follows from the button's own height: at 34 high it sits 80 - 34 - 6 = 40 down and
      // ends at 74, six above the Chart Options button.
      RunRandom.SetLeft(StatOptions.Left() + 25);
      // Above the Chart Options button (80 down) with a gap: at 50 down the two buttons,
      // 34 high each, would overlap by 4.
      RunRandom.SetTop(StatOptions.Top() + 80 - RunRandom.Height() - 6);
      RunRandom.SetCaption("Options");
      RunRandom.SetVisible(true);
    }
  }
  DVList.SetEnabled(true);
  PairedLabel.SetVisible(false);
  if (Routines.RunChart3) Routines.RunChart3();
}

// Shared end of both views. It runs last because it reads the procedure or chart kind chosen
// before it and refreshes lists that have their titles by then.
void CommonTail(double row) {
  StatOptions.Refresh();
  DVList.Refresh();
  IVList.Refresh();
  SplitRoleLists();
  // Run is switched on only with variables present and page 0 or 1 in view. Nothing here switches
  // it off.
  if (Stats1::Vars > 0 && TabPanel1.Value() < 2) Toolbar21().SetEnabled(Toolbar2::Run, true);
  // A pending reset of the variables is used up here: this call clears it and skips ExploreFormat,
  // and the next call without one formats again.
  if (ResetVarsPending()) {
    if (Routines.SetExploreResetVars) Routines.SetExploreResetVars(false);
  } else if (Routines.ExploreFormat) Routines.ExploreFormat(Stats1::StatProc);
  if (Tools1::ChartOn) {
    if (std::string s = ChartStatus(ChartsModule::ChartProc); !s.empty()) Status1.SetText(s);
  } else if (const Stats1::ProcedureRow* p = Stats1::ProcedureOf(Stats1::StatProc); p && p->statusName) {
    Status1.SetText(std::string(p->statusName) + " Procedure");
  } else {
    // A row the list does not have (or a fraction of one) names the procedure in force.
    const bool listRow = row == std::trunc(row) && row >= 0 && row < StatList.ListCount();
    // The cast is reached only when the row is whole and inside the list. A row of 2.5, or one
    // past the end, takes the name from the procedure code instead.
    const std::string name = listRow ? StatList.Cell(static_cast<int>(row), 0) : Stats1::ProcedureName(Stats1::StatProc);
    Status1.SetText(name + " Procedure");
  }
}

}  // namespace

void StatSelect(double row) {
  // Must be taken before the loop below changes StatProc, since the comparison that decides on the
  // reset needs both codes.
  Tools1::StatProcOld = Stats1::StatProc;
  Tools1::SuppressOut = false;
  // StatList_RowReached compares against this row, and the painting of the list highlights it.
  Tools1::StatProcRow = row;
  Line1.SetVisible(false);
  const auto rows = Stats1::ProcedureRows();
  // A row that matches no entry leaves StatProc unchanged. The search also runs in the charts
  // view, where the row gives a procedure code as well as the chart kind.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (row == static_cast<double>(i)) {
      Stats1::StatProc = rows[i].code;
      break;
    }
  // A pending flag forces the reset even when the same procedure is chosen again. The test has to
  // come before CommonTail, which clears the flag for the variables.
  if (Stats1::StatProc != Tools1::StatProcOld || ResetYesPending() || ResetVarsPending()) ResetOnChange();
  if (Tools1::ChartOn) {
    ChartBranch(row);
  } else {
    MarkChosenRow(row, static_cast<int>(Stats1::ProcedureRows().size()));
    SetTitles(TranslationMainWindow::ListDVAnalyze(""), " ");
    ChooseOptions(Stats1::StatProc);
  }
  CommonTail(row);
}

namespace {
// Handles of the two list subscriptions, with 0 for none. InstallExploreRoutines removes before it
// subscribes, so installing twice does not leave two subscriptions on a list.
int dvSub = 0, ivSub = 0;
}  // namespace

void RemoveExploreRoutines() {
  DVList.Unsubscribe(dvSub);
  IVList.Unsubscribe(ivSub);
  dvSub = ivSub = 0;
}

void InstallExploreRoutines() {
  Routines.StatSelect = StatSelect;
  Routines.ListBoxSet = [] { Tools1::ListBoxSet(Tools1::ChartOn); };
  Routines.ResetStatProc = Tools1::ResetStatProc;
  Routines.RunProc = Stats1::RunProc;
  Routines.Preview_Action = Preview_Action;
  Routines.GraphCanvas_MouseDown = GraphCanvas_MouseDown;
  Tools1::SetStatusLine([](const std::string& s) { Status1.SetText(s); });
  // The role counts are the lists' rows: every change of a list's rows sets them.
  RemoveExploreRoutines();
  // The arguments of the change are ignored and the rows counted afresh, so the count is right
  // whatever kind of change it was.
  dvSub = DVList.Subscribe([](ui::Change, int, int) { Stats1::DVListCount = DVList.ListCount(); });
  ivSub = IVList.Subscribe([](ui::Change, int, int) { Stats1::IVListCount = IVList.ListCount(); });
  // A subscription reports later changes only, so rows already in the lists are counted once by
  // hand.
  Stats1::DVListCount = DVList.ListCount();
  Stats1::IVListCount = IVList.ListCount();
}

}  // namespace MainWindow

namespace Tools1 {

// The order of the rows carries meaning: StatSelect uses the row as a place in ProcedureRows, and
// ChartBranch takes the row plus one as the chart kind. A row moved here must move there too.
void ListBoxSet(bool charts) {
  using namespace MainWindow;
  namespace T = TranslationMainWindow;
  StatList.BeginUpdate();
  StatList.DeleteAllRows();
  if (!charts) {
    StatList.SetHeading(0, "Procedures");
    for (const Stats1::ProcedureRow& r : Stats1::ProcedureRows()) StatList.AddRow(r.text(""));
  } else {
    StatList.SetHeading(0, "Charts");
    for (const std::string& t : {T::ChartListBarV(""), std::string("Stacked Column"), T::ChartListBarH(""),
                                 T::ChartListPie(""), T::ChartListDonut(""), T::ChartListHist(""),
                                 T::ChartListLine(""), std::string("Trend Forecast"), T::ChartListXY(""),
                                 T::ChartListXYline("")})
      StatList.AddRow(t);
  }
  // Only the arrow goes to the first row. Neither StatProc nor StatProcRow is changed here.
  for (int i = 0; i < StatList.ListCount(); ++i) StatList.SetRowPicture(i, i == 0 ? "ListArrow4" : "Space4");
  StatList.EndUpdate();
}

void ResetStatProc() {
  using namespace MainWindow;
  namespace T = TranslationMainWindow;
  // Once the subscriptions are installed, emptying these two lists also brings the role counts to
  // 0.
  IVList.DeleteAllRows();
  DVList.DeleteAllRows();
  CtlVar.DeleteAllRows();
  CtlOp1.SetText(T::MainLabelOptionsNone(""));
  CtlVal.SetText("");
  Stats1::ZListIndex = -1;
  Stats1::DCY = Stats1::DCX = Stats1::DCZ = 0;
  Stats1::DCZOp = Cases::ControlOp::Empty;
  Tools1::ExpCount = 0;
  Canvas7.SetVisible(false);
  if (Chart11::ExploreAll) {
    Canvas9.SetVisible(true);
    if (Routines.ExploreFormat) Routines.ExploreFormat(1);
    GraphCanvas.Refresh();
  }
  Stats1::ExploreCorrelation = false;
  // In the charts view only the button is disabled, and the titles and the option controls stay as
  // they are.
  if (ChartOn) {
    RunRandom.SetEnabled(false);
  } else {
    IVList.SetEnabled(false);
    for (ui::RadioButton* r : {&RadioOp1, &RadioOp2}) r->SetVisible(false);
    for (ui::RadioButton* r : {&RadioOp1, &RadioOp2}) r->SetValue(false);
    StaticText3.SetVisible(false);
    StaticText4.SetVisible(false);
    OpBox1.SetVisible(false);
    OpBox2.SetVisible(false);
    RunRandom.SetVisible(false);
    // The crosstab's two boxes as the window opens, the third hidden.
    ClearOptionChecks();
    OpeningOptions();
    DVListTitle = "Analyze";
    IVListTitle = " ";
    CtrlTitle = "Control";
    DVList.SetHeading(0, DVListTitle);
    IVList.SetHeading(0, IVListTitle);
    CtlVar.SetHeading(0, CtrlTitle);
    // With the second list hidden, the first stretches down to the control list: tops at 100 and
    // 340 give a height of 240.
    DVList.SetHeight(CtlVar.Top() - DVList.Top());
    IVList.SetVisible(false);
  }
  DVList.SetEnabled(true);
  CtlVal.SetEnabled(false);
}

}  // namespace Tools1
