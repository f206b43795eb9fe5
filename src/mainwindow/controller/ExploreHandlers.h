#pragma once
// The Explore page's own handlers: the results grid (painting, a click or key on a
// result row, its context menu), the options-panel toggle and the drop zone, the Y and
// X slots with their "+" buttons and the reset button, the two chart canvases and the
// options panel (painting, No Constant, the radio pair, the text boxes' Return, the
// action button). The Qt side calls them with the event; they work on the control
// models and reach other windows through MainWindow::Routines.
#include <optional>
#include <string>
#include <vector>

#include "pages/WindowFrame.h"
#include "ui/Graphics.h"

namespace MainWindow {

// ---- What the clicks decide, as plain data ----------------------------------------

// The chart of a procedure's result.
enum class ProcChart { None, Bars, Histogram, Scatter, Roc };
ProcChart ProcChartOf(double code);

// The procedure chart window for a code, with the value axis in percent or counts and
// the bar looks; countCaption is the localised "Count".
ChartWindowSetup Window5Setup(double code, bool percent, bool bar3D, bool chisel, const std::string& countCaption);
// The chart builder's window for a chart kind (1 to 10); byVariable: IVList has a row.
// The preview canvas's press (canvasPress) also sets ChartScale and may maximise; the
// Chart Options button does neither.
ChartWindowSetup Window51Setup(double kind, bool percent, bool bar3D, bool chisel, bool byVariable,
                               bool canvasPress);

// The output options window as the action button opens it for crosstabulation (3) or
// means by group (13): the radio pair, the help sentence, the captions and which boxes
// are ticked (index 0 is box 1); boxes beyond the captions are hidden.
// Nothing for another code. Reads Tools1::SuppressOut and the Op flags.
std::optional<Options2Preset> Options2PresetFor(double code);

// ---- Results grid ------------------------------------------------------------------

void Canvas6_Paint(ui::Graphics& g);
// Paints a cell's background (selected rows gold); in the dark appearance switches the
// grid's border on. Always true.
bool ExploreListbox_CellBackgroundPaint(ui::Graphics& g, int row);
// The text colour of a row.
ui::Color ExploreListbox_TextColor(int row);
// Redraws a result row's chart and clears the variable lists' selections. False: the
// grid goes on selecting.
bool ExploreListbox_CellClick(int row);
// A key released over the grid: the current row's chart, as a click.
void ExploreListbox_KeyUp();
// The context menu's items ("-" a separator), and whether an item can be chosen now.
std::vector<std::string> ExploreListbox_ContextItems();
bool ExploreListbox_ContextItemEnabled(const std::string& item);
bool ExploreListbox_ContextualMenuAction(const std::string& item);

// ---- Options-panel toggle and drop zone ----------------------------------------------

void ExploreClick_Paint(ui::Graphics& g);
void Canvas9_Paint(ui::Graphics& g);
// A drop of variables on the zone (zone true) or on its help label.
void ExploreZone_DropObject(bool zone);

// ---- Y and X slots, their "+" buttons and Reset ---------------------------------------

void ExploreDVList_DropObject();
void ExploreIVList_DropObject();
void ExploreClick1_Action();
void ExploreClick2_Action();
void ResetStats_Action();
// The slots' cells: background painted (dark appearance only; false: the slot draws the rest).
bool Slot_CellBackgroundPaint(ui::Graphics& g);
ui::Color Slot_TextColor();

// ---- Chart canvases --------------------------------------------------------------------

// A click on the page chart opens the procedure chart window (when it exists).
void GraphCanvas_MouseDown();
// A press on the chart builder's preview, and the Chart Options button.
void GraphCanvas3_MouseDown();
void Preview_Action();
void Canvas8_Paint(ui::Graphics& g);

// ---- Options panel --------------------------------------------------------------------

void StatOptions_Paint(ui::Graphics& g);
void CheckBox3_Action();
// The radio pair: RadioOp1 is selected exactly when Stats1::ExploreCorrelation is true.
void RadioOp1_Action();
void RadioOp2_Action();
// True swallows the key: Return does nothing in the first box and starts the sampling
// procedures (codes 9 and 10) in the second.
bool OpBox1_KeyDown(bool returnKey);
bool OpBox2_KeyDown(bool returnKey);
void RunRandom_Action();

// The dark looks the page's controls take when the window opens.
void ExplorePage_Open();
// Whether a routine behind a control is there (the control is offered only then).
bool GraphCanvasOffered();
bool PreviewOffered();

}  // namespace MainWindow
