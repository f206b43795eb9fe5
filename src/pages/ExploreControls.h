#pragma once
// MainWindow: the Explore page: the variable and role lists, the procedure list, the control
// filter, the options strip and the result grid with its chart canvases.
// Control models and the two role resets that procedures call; the window routines that
// work on them live in mainwindow/. The option values that procedures read are declared
// in ExploreOptions.h.
#include "ui/Control.h"
#include "ui/ListBox.h"

namespace MainWindow {

extern ui::RectangleShape Rectangle4, Rectangle2, Rectangle3;
extern ui::Canvas ExploreClick, Canvas6, Canvas9, Canvas16, GraphCanvas3, Canvas8, GraphCanvas, Canvas7, Canvas13,
    StatOptions;
extern ui::ListBox IVList, DVList, ExploreListbox, ExploreIVList, ExploreDVList, StatList, CtlVar, VarList;
extern ui::Label HelpMsg, ExploreOp, ExploreOut3, ExploreOut2, Label1, StaticText3, StaticText4, PairedLabel;
extern ui::PushButton ExploreClick1, ExploreClick2, ResetStats, RunRandom, Preview;
extern ui::TextField CtlVal;
extern ui::PopupMenu CtlOp1;
extern ui::RadioButton RadioOp1, RadioOp2;
extern ui::Line Line1, Line2, Line3;

// The role lists and the control filter emptied, with the role counts and variables.
void RoleReset();
// Every role mark of the variable list cleared (column 2 empty, picture Data16).
void ClearRoleMarks();

// The options strip as the window opens: the crosstab's two check boxes captioned, placed
// and shown. These three name the strip's controls here, so that the window's reset and
// the chart builder need not include them (a new option rebuilds only their readers).
void OpeningOptions();
// The options strip under the chart builder: its fields and check boxes hidden, the boxes
// cleared.
void HideOptionsForCharts();
// The crosstab's two check boxes captioned and shown again when the chart builder closes.
void ShowOptionsAfterCharts();

}  // namespace MainWindow
