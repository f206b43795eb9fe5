#pragma once
// MainWindow: the Explore page: the variable and role lists, the procedure list, the control
// filter, the options strip and the result grid with its chart canvases.
// Control models and the two role resets that procedures call; the window routines that
// work on them live in mainwindow/. The option values that procedures read are declared
// in ExploreOptions.h.
#include "ui/Control.h"
#include "ui/ListBox.h"

namespace MainWindow {

extern ui::RectangleShape Rectangle4;  // an orange rectangle over the whole page; stays hidden
extern ui::RectangleShape Rectangle2;  // the frame at the top of the results area that holds GraphCanvas3
extern ui::RectangleShape Rectangle3;  // the options panel's title bar, holding Label1
extern ui::Canvas ExploreClick, GraphCanvas, StatOptions;
extern ui::Canvas Canvas6;       // the results area: the result grid, and the chart below it
extern ui::Canvas Canvas9;       // the drop zone and help area over the result grid (HelpMsg, Canvas16)
extern ui::Canvas Canvas16;      // the program's logo picture in the drop zone
extern ui::Canvas GraphCanvas3;  // the chart builder's preview inside Rectangle2
extern ui::Canvas Canvas8;       // the slot bar of explore-all mode: the Y and X slots, "+" buttons, "by"
extern ui::Canvas Canvas7;       // the sample-statistics box in the chart's right part (ExploreOut2, ExploreOut3)
extern ui::Canvas Canvas13;      // the strip in the control list's lower part holding CtlOp1 and CtlVal
extern ui::ListBox IVList, DVList, ExploreListbox, ExploreIVList, ExploreDVList, StatList, CtlVar, VarList;
extern ui::Label HelpMsg, ExploreOp, PairedLabel;
extern ui::Label ExploreOut3;  // the sample-statistics box's values of the charted variable
extern ui::Label ExploreOut2;  // the sample-statistics box's captions ("Sample Statistics", "Minimum", ...)
extern ui::Label Label1;       // the options panel's title, "Options"
extern ui::Label StaticText3;  // caption of the decimals box or the first option field ("Decimals", "Group A", ...)
extern ui::Label StaticText4;  // caption of the second option field ("Group B", "Iterations", "Cut Point")
extern ui::PushButton ResetStats, RunRandom, Preview;
extern ui::PushButton ExploreClick1;  // "+" at the Y slot's right end: adds the chosen variable to it
extern ui::PushButton ExploreClick2;  // "+" at the X slot's right end: adds the chosen variable to it
extern ui::TextField CtlVal;
extern ui::PopupMenu CtlOp1;  // the control filter's operator: "None", "=", ">", "<", "<>", "All"
extern ui::RadioButton RadioOp1;  // the correlations' first choice, "Matrix"
extern ui::RadioButton RadioOp2;  // the correlations' second choice, "Scatterplot" or "No Matrix"
extern ui::Line Line1;  // a thin grey rule just above the procedure chart, shown by procedure
extern ui::Line Line2;  // the options column's left divider, shown in the dark appearance only
extern ui::Line Line3;  // the options column's right divider, shown in the dark appearance only

// The role lists and the control filter emptied, with the role counts and variables.
void RoleReset();
// Every role mark of the variable list cleared (column 2 empty, picture Data16).
void ClearRoleMarks();

// The options strip as the window opens: the crosstab's two check boxes captioned, placed
// and shown. These four name the strip's controls here, so that the window's reset, the
// choice of a procedure and the chart builder need not include them (a new option rebuilds
// only their readers).
void OpeningOptions();
// The strip's check boxes (OptionChecks() in ExploreOptions.h) cleared and hidden: every
// choice of a procedure, the panel's reset and the chart builder start from them so.
void ClearOptionChecks();
// The options strip under the chart builder: its fields and check boxes hidden, the boxes
// cleared.
void HideOptionsForCharts();
// The crosstab's two check boxes captioned and shown again when the chart builder closes.
void ShowOptionsAfterCharts();

}  // namespace MainWindow
