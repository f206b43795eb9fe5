/*
 * Holds the Explore page's control models as shared globals and puts groups of them back to a
 * known state. A role lives both in a list on the page and in the counts and variables of Stats1
 * and Tools1, so RoleReset empties both sides together. The options strip is hidden and cleared
 * for the chart builder and partly brought back when that closes.
 */
#include "pages/ExploreControls.h"

#include "model/CaseTests.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"
#include "texts/OptionTexts.h"

namespace MainWindow {

using namespace ui;

RectangleShape Rectangle4, Rectangle2, Rectangle3;
Canvas ExploreClick, Canvas6, Canvas9, Canvas16, GraphCanvas3, Canvas8, GraphCanvas, Canvas7, Canvas13, StatOptions;
ListBox IVList, DVList, ExploreListbox, ExploreIVList, ExploreDVList, StatList, CtlVar, VarList;
Label HelpMsg, ExploreOp, ExploreOut3, ExploreOut2, Label1, StaticText3, StaticText4, PairedLabel;
PushButton ExploreClick1, ExploreClick2, ResetStats, RunRandom, Preview;
TextField CtlVal, OpBox1, OpBox2;
PopupMenu CtlOp1, ComboBox1;
CheckBox CheckBox1, CheckBox2, CheckBox3;
RadioButton RadioOp1, RadioOp2;
Line Line1, Line2, Line3;

void RoleReset() {
  IVList.DeleteAllRows();
  DVList.DeleteAllRows();
  CtlVar.DeleteAllRows();
  CtlOp1.SetText(Text("MainLabelOptionsNone", "None"));
  CtlVal.SetText("");
  CtlVar.SetEnabled(true);
  CtlVal.SetEnabled(true);
  CtlOp1.SetEnabled(true);
  Stats1::DVListCount = 0;
  Stats1::IVListCount = 0;
  Stats1::ZListIndex = -1;
  Stats1::DCY = Stats1::DCX = Stats1::DCZ = 0;
  Stats1::DCZOp = Cases::ControlOp::Empty;
  Tools1::ExpDCY = Tools1::ExpDCX = 0;  // the correlation pair of the slots goes with the roles
}

void ClearRoleMarks() {
  // The rows stay and only their marks go. The role lists are not touched here; RoleReset empties
  // those.
  for (int r = 0; r <= VarList.ListCount() - 1; ++r) {
    VarList.SetCell(r, 2, "");
    VarList.SetRowPicture(r, "Data16");
  }
}

void OpeningOptions() {
  CheckBox1.SetCaption(Text("MainLabelOptionsChiSq", "Chi-Square"));
  // Places are worked out from StatOptions when this runs: with its top at 100, the boxes stand at
  // 140 and 160.
  CheckBox1.SetTop(StatOptions.Top() + 40);
  CheckBox1.SetLeft(StatOptions.Left() + 10);
  CheckBox2.SetCaption(Text("MainLabelOptionsPareto", "Pareto Chart"));
  CheckBox2.SetTop(StatOptions.Top() + 60);
  CheckBox2.SetLeft(StatOptions.Left() + 10);
  CheckBox1.SetVisible(true);
  CheckBox2.SetVisible(true);
}

std::span<ui::CheckBox* const> OptionChecks() {
  // Static, because the returned span only points at this array and must stay valid after the
  // call.
  static ui::CheckBox* const boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3};
  return boxes;
}

void ClearOptionChecks() {
  for (ui::CheckBox* b : OptionChecks()) {
    // Unticked as well as hidden, so that code reading a box that is out of sight finds false.
    b->SetValue(false);
    b->SetVisible(false);
  }
}

void HideOptionsForCharts() {
  OpBox1.SetVisible(false);
  OpBox2.SetVisible(false);
  ClearOptionChecks();
  ComboBox1.SetVisible(false);
}

void ShowOptionsAfterCharts() {
  CheckBox1.SetCaption(TranslationMainWindow::MainLabelOptionsChiSq(""));
  CheckBox2.SetCaption(TranslationMainWindow::MainLabelOptionsPareto(""));
  // The boxes come back unticked after HideOptionsForCharts; the third box, the option fields and
  // the decimals box are left as they are.
  CheckBox1.SetVisible(true);
  CheckBox2.SetVisible(true);
}

}  // namespace MainWindow
