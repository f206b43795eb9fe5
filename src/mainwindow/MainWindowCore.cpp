/*
 * Owns the main window's controls as global objects and holds the rules that place them.
 * CreateControls lays them out at a design size; Event_Open then sets fonts, headings and
 * positions and opens the options panel. After that, control comes in through tab changes, resize
 * events and Toolbar21_Action, which finds the command for the page in view in a table and runs
 * it. Other modules are reached through Routines and the window frame through Hooks, whose entries
 * can be empty and are tested first. Chart mode, procedure number and panel state are shared flags
 * that the layout code reads.
 */
#include "mainwindow/MainWindowCore.h"

#include <algorithm>
#include <cmath>

#include "calculators/StatCalc1.h"
#include "charts/Chart11.h"
#include "charts/ChartsModule.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "output/OutputLog.h"
#include "tables/Tables.h"
#include "texts/Localization.h"
#include "ui/Appearance.h"
#include "ui/Services.h"

namespace MainWindow {

using namespace ui;

// Adds the "TranslationMainWindow." prefix, so callers pass the short key with the English text
// beside it. The function shares its name with the Text namespace; Text::NumStr still works here
// because a name before :: is looked up among namespaces and types only.
std::string Text(std::string_view key, std::string_view english) {
  return texts::GetLocalizedString("TranslationMainWindow." + std::string(key), english, "");
}

// Holds the controls that D adds and gives the layout code the window size. The controls are
// globals, so Clear in CreateControls does not end their lives.
Form Controls;

TabPanel TabPanel1;
Separator Separator1;
Canvas Canvas1, SumStatCtl;
Label Status1, Status2, Status3, CalcCounter;
PushButton ButtonR, ButtonL;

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

Separator ChartSeparator;
Canvas Canvas14, Canvas10;
ListBox DataGrid2, DataGrid, DataFormat;
SegmentedControl IDControl;
PushButton ColumnBack, ColumnForward, ButtonCopy, ButtonPaste, ButtonSet;

RectangleShape Rectangle1;
TextArea Output;
Canvas Canvas11;
Label HelpMsg2;
ListBox LogList;

ListBox SumGrid, SumStatList;
TextArea TextArea1;
Label SumOut2, SliderLabel1, EpiLabel1, SumTitle;
Canvas Canvas12, Canvas15, GraphCanvas2, ChartCanvas, ExampleCanvas;
Slider Slider1;
RectangleShape RoundRectangle1;
Line EpiLine1, Line4;
RadioButton EpiButton1, EpiButton2, EpiButton3, EpiButton4, EpiButton5;
PushButton PushButton1;

ListBox TableListVar, TableListRow, TableListCol, CtlVar1, CtlVar2, TableSpreadsheet;
GroupBox TableControls, TableOptions;
Canvas Canvas17, Canvas18, Canvas19;
TextField TableCtlVal1, TableCtlVal2;
PopupMenu TableCtlVar1, TableCtlVar2, TableComboBox1, TableComboBox2;
CheckBox TablePercent, TableVarName;
Label Label2, Label3;
TextArea TableHeaderText;

double RightAlign2 = 0;
// Left edge of ExploreClick while the options panel is hidden. ExploreControl compares the
// button's position with this value to tell which way to toggle, so code that moves the button
// sideways changes the outcome of the next toggle.
double ExploreClickLeft = 0;
// True while RunGuarded is running a function. It blocks a second run and makes the Run command
// unavailable.
bool RunActive = false;
std::string Title = "Quilmet";

WindowHooks Hooks;
// An entry can still be empty, so a call needs a test first, either on the spot or through the
// ready column of the command table.
RoutineTable Routines;

namespace {

constexpr unsigned L = AnchorLeft, T = AnchorTop, R = AnchorRight, B = AnchorBottom, ALL = AnchorAll;

// Design values common to every control: name, container, page, frame, anchors, state.
template <class C>
C& D(C& c, const char* name, Control* in, int page, Rect r, unsigned anchors, bool visible = true,
     bool enabled = true) {
  // Frames are in window coordinates even for a control inside another: Rectangle3 starts at 163,
  // 35 and its child Label1 at 169, 36. Children pass page 0 with their container; a control
  // without one passes its page from 1 to 5, or 0 if it belongs to the whole window.
  // CreateControls designs each container before what it contains.
  c.Design(name, in, page, r, anchors, visible, enabled);
  Controls.Add(c);
  return c;
}

void DesignLine(Line& l, const char* name, Control* in, int page, int x1, int y1, int x2, int y2, Color c,
                bool visible) {
  D(l, name, in, page, {}, AnchorNone, visible);
  l.SetPoints(x1, y1, x2, y2);
  l.SetLineColor(c);
}

void DesignList(ListBox& lb, int columns, const std::string& widths, bool heading, const std::string& headings,
                Selection sel = Selection::Single, double size = 0) {
  // Puts the list back to a base state, so this can run again on a list already in use. What a
  // list has of its own, such as grid lines or a different font, must be set after this call or it
  // is overwritten.
  lb.DeleteAllRows();
  lb.SetColumnCount(columns);
  lb.SetColumnWidths(widths);
  lb.SetHasHeading(heading);
  // Column -1 takes the whole heading line, with tabs between the columns, as DataGrid's heading
  // shows.
  lb.SetHeading(-1, headings);
  for (int c = 0; c < columns; ++c) {
    lb.SetColumnAlignment(c, Align::Default);
    lb.SetColumnEditable(c, false);
  }
  lb.SetSelectionType(sel);
  lb.SetTextFont("System", size);
  lb.SetDefaultRowHeight(0);
  lb.SetGridLines(0, 0);
  lb.SetScrollPosition(0);
  lb.SetScrollBars(0, 1);
}

void DesignLabel(Label& l, const std::string& text, int align = 0, Color color = RGB(0, 0, 0),
                 const std::string& font = "System", double size = 0) {
  l.SetText(text);
  l.SetAlignment(align);
  l.SetTextColor(color);
  l.SetTextFont(font, size);
}

void DesignRect(RectangleShape& r, Color fill, Color border, int borderWidth, int corner = 0) {
  r.SetFillColor(fill);
  r.SetBorderColor(border);
  r.SetBorderWidth(borderWidth);
  r.SetCornerWidth(corner);
}

void DesignCheck(CheckBox& c, const std::string& caption, bool value) {
  c.SetCaption(caption);
  c.SetValue(value);
}

void DesignPopup(PopupMenu& p, const std::vector<std::string>& rows, int index, bool editable = false) {
  p.SetRows(rows);
  p.SetListIndex(index);
  // With no rows there is none to select, so the text is cleared; otherwise text from an earlier
  // layout could stay.
  if (rows.empty()) p.SetText("");
  p.SetEditable(editable);
}

// Cuts toward zero, so 136.5 becomes 136 and -2.7 becomes -2. The layout code uses it to turn
// halves into whole positions.
int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

std::string Num(double v) { return Text::NumStr(std::trunc(v)); }

void ToolbarChanged() {
  if (Hooks.toolbarChanged) Hooks.toolbarChanged();
}
void SetToolItemEnabled(int i, bool e) {
  if (Hooks.setToolItemEnabled) Hooks.setToolItemEnabled(i, e);
}
void ToolbarUpdate() {
  // The routine runs before the hook, so the hook is told only after the toolbar state was
  // updated.
  if (Routines.ToolbarUpdate) Routines.ToolbarUpdate();
  ToolbarChanged();
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation

void CreateControls() {
  // D adds to this list, so without Clear a second call, as from ResetProperties, would add each
  // control again.
  Controls.Clear();
  Controls.SetDesignSize(945, 600);
  // Taken off while the controls are built, because SetValue(0) below could otherwise run
  // TabPanel1_Change on controls that are not designed yet. The last line of this function puts it
  // back.
  TabPanel1.OnChange = nullptr;

  // Pages count from 1 in the order of the captions below: 1 Explore, 2 Data, 3 Output Log, 4
  // SumStats, 5 Tables.
  D(TabPanel1, "TabPanel1", nullptr, 0, {1, 0, 945, 570}, ALL);
  TabPanel1.SetCaptions({"       Explore       ", "         Data         ", "    Output Log   ", "     SumStats    ",
                         "      Tables     "});
  TabPanel1.SetValue(0);

  // Explore page frame shapes and the options strip.
  D(Rectangle4, "Rectangle4", nullptr, 1, {0, 22, 946, 547}, ALL, false);
  DesignRect(Rectangle4, RGB(255, 163, 44), RGB(0, 0, 0), 0);
  D(Rectangle2, "Rectangle2", nullptr, 1, {281, 48, 140, 148}, ALL);
  DesignRect(Rectangle2, RGB(255, 255, 255), RGB(206, 206, 206), 1);
  D(ExploreClick, "ExploreClick", nullptr, 1, {349, 25, 24, 51}, L | T);

  // SumStats page.
  D(SumGrid, "SumGrid", nullptr, 4, {190, 93, 756, 477}, ALL);
  DesignList(SumGrid, 12, "", false, "", Selection::Single);
  SumGrid.SetTextFont("Courier", 0);
  SumGrid.SetGridLines(1, 1);
  D(TextArea1, "TextArea1", &SumGrid, 0, {269, 265, 81, 100}, L | T, false);
  TextArea1.SetText("");
  TextArea1.SetTextFont("Courier", 0);
  D(SumOut2, "SumOut2", &SumGrid, 0, {235, 223, 640, 347}, ALL);
  DesignLabel(SumOut2, "Untitled", 0, RGB(0, 0, 0), "Courier");
  D(Canvas12, "Canvas12", &SumGrid, 0, {548, 111, 205, 100}, L | T);
  D(SliderLabel1, "SliderLabel1", &Canvas12, 0, {548, 131, 192, 20}, L | T);
  DesignLabel(SliderLabel1, "95% Confidence Level", 1);
  D(Slider1, "Slider1", &Canvas12, 0, {548, 151, 192, 33}, L | T);
  Slider1.SetRange(80, 99, 1, 1);
  Slider1.SetValue(95);
  D(Canvas15, "Canvas15", &SumGrid, 0, {218, 131, 221, 212}, L | T);
  D(RoundRectangle1, "RoundRectangle1", &Canvas15, 0, {218, 138, 212, 195}, L | T | R);
  DesignRect(RoundRectangle1, RGB(255, 255, 255), RGB(128, 128, 128), 1, 16);
  DesignLine(EpiLine1, "EpiLine1", &RoundRectangle1, 0, 218, 170, 426, 170, RGB(127, 127, 127), true);
  D(EpiLabel1, "EpiLabel1", &Canvas15, 0, {238, 142, 181, 24}, L | T | R);
  DesignLabel(EpiLabel1, "Epi Rate Options");
  RadioButton* epi[] = {&EpiButton1, &EpiButton2, &EpiButton3, &EpiButton4, &EpiButton5};
  const char* epiNames[] = {"EpiButton1", "EpiButton2", "EpiButton3", "EpiButton4", "EpiButton5"};
  const int epiTops[] = {184, 213, 242, 271, 299};
  for (int i = 0; i < 5; ++i) {
    D(*epi[i], epiNames[i], &Canvas15, 0, {238, epiTops[i], 181, 20}, L | T | R);
    // The radio buttons go through the check box function; i == 0 switches on the first of the
    // five and leaves the others off.
    DesignCheck(*epi[i], "Untitled", i == 0);
  }
  D(GraphCanvas2, "GraphCanvas2", &SumGrid, 0, {433, 192, 507, 358}, ALL);
  GraphCanvas2.SetHelpTag("Click chart to view options");
  D(ChartCanvas, "ChartCanvas", &SumGrid, 0, {228, 103, 380, 84}, L | T, false);
  ChartCanvas.SetHelpTag("Click chart to show options");
  D(SumStatList, "SumStatList", nullptr, 4, {1, 93, 188, 477}, L | T | B);
  DesignList(SumStatList, 1, "", true, "", Selection::Single, 13);
  SumStatList.SetScrollBars(0, 2);
  SumStatList.SetHasBorder(false);
  SumStatList.SetHelpTag("Select statistical procedure");

  // Output Log page.
  D(Rectangle1, "Rectangle1", nullptr, 3, {1, 39, 945, 522}, ALL, false);
  DesignRect(Rectangle1, RGB(255, 255, 255), RGB(0, 0, 0), 0);
  D(Output, "Output", &Rectangle1, 0, {189, 52, 749, 496}, ALL);
  Output.SetText("");
  Output.SetTextFont("Consolas", 0);
  Output.SetHasBorder(false);
  D(Canvas11, "Canvas11", &Output, 0, {269, 137, 375, 222}, L | T);
  Canvas11.SetBackdrop("QuilmetGray4");
  D(HelpMsg2, "HelpMsg2", &Canvas11, 0, {272, 273, 375, 79}, L | T);
  DesignLabel(HelpMsg2, "Output Log is Empty", 1, RGB(99, 97, 97), "System", 16);
  D(LogList, "LogList", nullptr, 3, {1, 38, 174, 530}, L | T | B);
  DesignList(LogList, 1, "", true, "Output List", Selection::Multiple, 13);

  // Data page separator and Explore role lists.
  D(ChartSeparator, "ChartSeparator", nullptr, 2, {297, 81, 1, 50}, AnchorNone);
  D(IVList, "IVList", nullptr, 1, {162, 394, 162, 90}, L | B, false, false);
  DesignList(IVList, 2, "178", true, "   ", Selection::Single, 13);
  D(DVList, "DVList", nullptr, 1, {162, 214, 162, 126}, L | T);
  DesignList(DVList, 2, "178", true, "", Selection::Single, 13);

  // Explore results area.
  D(Canvas6, "Canvas6", nullptr, 1, {200, 96, 724, 272}, ALL);
  D(ExploreListbox, "ExploreListbox", &Canvas6, 0, {436, 108, 147, 191}, ALL, false);
  DesignList(ExploreListbox, 11, "300,100,100,100,100,0,0,0,0,0,0", true, "", Selection::Multiple, 14);
  ExploreListbox.SetGridLines(1, 1);
  ExploreListbox.SetScrollBars(1, 1);
  ExploreListbox.SetHasBorder(false);
  D(Canvas9, "Canvas9", &Canvas6, 0, {313, 108, 396, 184}, L | T);
  D(HelpMsg, "HelpMsg", &Canvas9, 0, {312, 231, 386, 43}, L | T);
  DesignLabel(HelpMsg, "Click to show Options Panel.", 1, RGB(76, 76, 76), "Helvetica Neue", 14);
  D(Canvas16, "Canvas16", &Canvas9, 0, {456, 115, 114, 107}, L | T);
  Canvas16.SetBackdrop("QuilmetLogo97");
  D(GraphCanvas3, "GraphCanvas3", nullptr, 1, {397, 80, 509, 73}, ALL, false);
  GraphCanvas3.SetHelpTag("Click to view chart options");
  D(Canvas8, "Canvas8", nullptr, 1, {381, 36, 428, 30}, L | T | R);
  D(ExploreOp, "ExploreOp", &Canvas8, 0, {567, 39, 26, 20}, L | T);
  DesignLabel(ExploreOp, "by", 1);
  const std::string slotTip = "Drag and drop a variable from the variable listbox or select and click \"+\"";
  D(ExploreIVList, "ExploreIVList", &Canvas8, 0, {605, 36, 150, 28}, L | T);
  DesignList(ExploreIVList, 1, "1500", false, "");
  ExploreIVList.SetDefaultRowHeight(26);
  ExploreIVList.SetHelpTag(slotTip);
  D(ExploreDVList, "ExploreDVList", &Canvas8, 0, {382, 36, 150, 28}, L | T);
  DesignList(ExploreDVList, 1, "200,50,150", false, "");
  ExploreDVList.SetDefaultRowHeight(26);
  ExploreDVList.SetGridLines(0, 2);
  ExploreDVList.SetHelpTag(slotTip);
  const std::string plusTip = "Click to add a variable from the variable listbox ";
  D(ExploreClick1, "ExploreClick1", nullptr, 1, {535, 25, 21, 45}, L | T, false);
  ExploreClick1.SetCaption("+");
  ExploreClick1.SetHelpTag(plusTip);
  D(ExploreClick2, "ExploreClick2", nullptr, 1, {717, 29, 21, 45}, L | T, false);
  ExploreClick2.SetCaption("+");
  ExploreClick2.SetHelpTag(plusTip);
  D(ResetStats, "ResetStats", nullptr, 1, {830, 40, 95, 34}, T | R, false);
  ResetStats.SetCaption("Close");
  ResetStats.SetHelpTag("Close Chart Module");
  D(StatList, "StatList", nullptr, 1, {1, 38, 162, 179}, L | T);
  DesignList(StatList, 1, "200", true, "Procedures", Selection::Single, 13);
  D(SumTitle, "SumTitle", nullptr, 4, {201, 53, 508, 24}, L | T | R);
  DesignLabel(SumTitle, "Untitled", 0, RGB(76, 76, 76), "Helvetica Neue", 18);
  D(ExampleCanvas, "ExampleCanvas", nullptr, 4, {74, 46, 38, 36}, L | T);
  ExampleCanvas.SetBackdrop("NotevaneIcon236");
  ExampleCanvas.SetHelpTag("View Stat Guide");
  D(GraphCanvas, "GraphCanvas", nullptr, 1, {326, 322, 601, 225}, L | R | B);
  GraphCanvas.SetHelpTag("Click to view chart options");
  D(Canvas7, "Canvas7", &GraphCanvas, 0, {619, 353, 308, 185}, R | B);
  D(ExploreOut3, "ExploreOut3", &Canvas7, 0, {774, 365, 145, 171}, T | R | B);
  // The two leading breaks pass over the title and the blank line of ExploreOut2, so the seven
  // zeros stand beside its seven statistics. A line added to one label has to be added to the
  // other.
  DesignLabel(ExploreOut3, "\r\r0.000\r0.000\r0.000\r0.000\r0.000\r0.000\r0.000", 2, RGB(0, 0, 0), "System", 13);
  D(ExploreOut2, "ExploreOut2", &Canvas7, 0, {622, 365, 170, 172}, L | T | B);
  DesignLabel(ExploreOut2,
              "Sample Statistics\r\rMinimum\rMaximum\rVariance\rStandard Deviation\rStandard Error\r95% CI- Lower "
              "Limit\r95% CI- Upper Limit",
              0, RGB(0, 0, 0), "System", 13);
  D(CtlVar, "CtlVar", nullptr, 1, {162, 483, 162, 84}, L | B);
  DesignList(CtlVar, 1, "178", true, "", Selection::Single, 13);
  CtlVar.SetScrollBars(0, 0);
  D(Canvas13, "Canvas13", &CtlVar, 0, {180, 533, 128, 30}, L | B);
  D(CtlVal, "CtlVal", &Canvas13, 0, {252, 537, 48, 22}, L | B, true, false);
  CtlVal.SetText("");
  CtlVal.SetAlignment(1);
  D(CtlOp1, "CtlOp1", &Canvas13, 0, {187, 538, 58, 20}, L | B);
  DesignPopup(CtlOp1, {}, 0);
  D(VarList, "VarList", nullptr, 1, {1, 214, 162, 353}, L | T | B);
  DesignList(VarList, 3, "170", true, "Variable List", Selection::Multiple, 13);
  DesignLine(Line1, "Line1", nullptr, 1, 235, 313, 295, 373, RGB(179, 179, 179), false);

  // Data page.
  D(Canvas14, "Canvas14", nullptr, 2, {1, 32, 645, 535}, ALL);
  D(DataGrid2, "DataGrid2", &Canvas14, 0, {1, 35, 60, 487}, L | T | B);
  DesignList(DataGrid2, 1, "80", true, "Obs", Selection::Multiple, 13);
  DataGrid2.SetGridLines(1, 1);
  DataGrid2.SetScrollBars(2, 0);
  D(IDControl, "IDControl", &Canvas14, 0, {6, 532, 44, 26}, L | B, true, false);
  IDControl.SetSegments({"-", "+"});
  IDControl.SetSelected(-1);
  D(ColumnBack, "ColumnBack", &Canvas14, 0, {90, 528, 50, 34}, L | B, true, false);
  ColumnBack.SetCaption("<");
  ColumnBack.SetHelpTag("Display prior 60 data columns");
  D(ColumnForward, "ColumnForward", &Canvas14, 0, {543, 528, 50, 34}, R | B, true, false);
  ColumnForward.SetCaption(">");
  ColumnForward.SetHelpTag("Display next 60 data columns");
  D(DataGrid, "DataGrid", &Canvas14, 0, {61, 36, 585, 487}, ALL);
  DesignList(DataGrid, 10, "80, 80, 80, 80, 80, 80, 80, 80, 80, 80", true, "Obs\tV1\tV2\tV3\tV4\tV5\tV6\tV7\tV8\tV9\tV10",
             Selection::Single, 13);
  DataGrid.SetGridLines(1, 1);
  DataGrid.SetScrollBars(1, 1);
  D(Canvas10, "Canvas10", nullptr, 2, {646, 32, 298, 535}, T | R | B);
  D(ButtonCopy, "ButtonCopy", &Canvas10, 0, {753, 528, 80, 34}, L | B, true, false);
  ButtonCopy.SetCaption("Copy");
  ButtonCopy.SetHelpTag("Copy formatting");
  D(ButtonPaste, "ButtonPaste", &Canvas10, 0, {663, 528, 80, 34}, L | B, true, false);
  ButtonPaste.SetCaption("Paste");
  ButtonPaste.SetHelpTag("Paste variable formatting");
  D(ButtonSet, "ButtonSet", &Canvas10, 0, {845, 528, 80, 34}, L | B, true, false);
  ButtonSet.SetCaption("Set");
  ButtonSet.SetHelpTag("Save formatting");
  D(DataFormat, "DataFormat", &Canvas10, 0, {646, 36, 297, 487}, L | T | B);
  DesignList(DataFormat, 2, "70,224,20", false, "", Selection::Single, 13);
  DataFormat.SetGridLines(1, 1);
  DataFormat.SetHelpTag("Variable Format");
  {
    // Fills 25 rows at fixed places: 0 to 2 the name, the label and the value heading, 3 to 14
    // twelve values, 15 to 18 four single missing values, 19 and 20 the missing bounds, 22 the
    // decimals and 24 the hint. BeginUpdate and EndUpdate bracket the additions and have to stay
    // paired.
    DataFormat.BeginUpdate();
    DataFormat.AddRow({"VarName", "Click column to view formatting"});
    DataFormat.AddRow({"VarLabel", "None"});
    DataFormat.AddRow({"Value", "Label"});
    for (int i = 1; i <= 12; ++i) DataFormat.AddRow({std::to_string(i), "None"});
    for (int i = 0; i < 4; ++i) DataFormat.AddRow({"Missing =", "None"});
    DataFormat.AddRow({"Missing <", "None"});
    DataFormat.AddRow({"Missing >", "None"});
    DataFormat.AddRow({" ", " "});
    DataFormat.AddRow({"Decimals", "No Change"});
    DataFormat.AddRow({""});
    DataFormat.AddRow({"", "Click 'Set' to save changes."});
    DataFormat.EndUpdate();
  }

  // Explore options panel.
  D(StatOptions, "StatOptions", nullptr, 1, {162, 36, 162, 178}, L | T);
  D(Rectangle3, "Rectangle3", &StatOptions, 0, {163, 35, 161, 18}, L | T);
  DesignRect(Rectangle3, RGB(255, 255, 255), RGB(179, 179, 179), 1);
  D(Label1, "Label1", &Rectangle3, 0, {169, 36, 100, 18}, L | T);
  DesignLabel(Label1, "Options");
  D(ComboBox1, "ComboBox1", &StatOptions, 0, {182, 65, 52, 22}, L | T, false);
  DesignPopup(ComboBox1, {"Auto", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 0);
  D(CheckBox1, "CheckBox1", &StatOptions, 0, {182, 163, 121, 21}, L | T, false);
  DesignCheck(CheckBox1, "Untitled", false);
  D(CheckBox3, "CheckBox3", &StatOptions, 0, {185, 186, 121, 21}, L | T, false);
  DesignCheck(CheckBox3, "Untitled", false);
  D(RunRandom, "RunRandom", &StatOptions, 0, {192, 137, 110, 34}, L | T, false);
  RunRandom.SetCaption("Create Sample");
  D(CheckBox2, "CheckBox2", &StatOptions, 0, {185, 149, 121, 21}, L | T, false);
  DesignCheck(CheckBox2, "Untitled", false);
  D(OpBox1, "OpBox1", &StatOptions, 0, {229, 114, 32, 22}, L | T, false);
  OpBox1.SetText("");
  OpBox1.SetAlignment(1);
  D(OpBox2, "OpBox2", &StatOptions, 0, {185, 114, 32, 22}, L | T, false);
  OpBox2.SetText("");
  OpBox2.SetAlignment(1);
  D(RadioOp1, "RadioOp1", &StatOptions, 0, {187, 99, 121, 21}, L | T, false);
  DesignCheck(RadioOp1, "Untitled", true);
  D(RadioOp2, "RadioOp2", &StatOptions, 0, {182, 86, 121, 23}, L | T, false);
  DesignCheck(RadioOp2, "Untitled", false);
  D(StaticText3, "StaticText3", &StatOptions, 0, {246, 40, 67, 20}, L | T, false);
  DesignLabel(StaticText3, "Group A");
  D(StaticText4, "StaticText4", &StatOptions, 0, {246, 66, 60, 21}, L | T, false);
  DesignLabel(StaticText4, "Group B");
  D(PairedLabel, "PairedLabel", &StatOptions, 0, {167, 190, 150, 20}, L | T, false);
  DesignLabel(PairedLabel, "Sample A - B", 1, RGB(46, 46, 46));
  D(Preview, "Preview", &StatOptions, 0, {187, 171, 110, 34}, L | B, false);
  Preview.SetCaption("Chart Options");
  Preview.SetHelpTag("Click to view chart options");
  DesignLine(Line2, "Line2", nullptr, 1, 264, 352, 324, 412, RGB(204, 204, 204), false);
  DesignLine(Line3, "Line3", nullptr, 1, 284, 372, 344, 432, RGB(204, 204, 204), false);
  DesignLine(Line4, "Line4", nullptr, 4, 89, 18, 149, 78, RGB(0, 0, 0), false);
  D(PushButton1, "PushButton1", nullptr, 4, {806, 49, 118, 34}, T | R);
  PushButton1.SetCaption("Example Data");
  PushButton1.SetHelpTag("Load Example Data");

  // Tables page.
  D(TableListVar, "TableListVar", nullptr, 5, {1, 39, 162, 249}, L | T | B);
  DesignList(TableListVar, 2, "178", true, "Variable List");
  D(TableListRow, "TableListRow", nullptr, 5, {161, 39, 162, 125}, L | T);
  DesignList(TableListRow, 2, "178", true, "Row Variables");
  D(TableListCol, "TableListCol", nullptr, 5, {161, 162, 162, 125}, L | B);
  DesignList(TableListCol, 2, "178", true, "Column Variables");
  D(TableControls, "TableControls", nullptr, 5, {10, 301, 306, 120}, L | B);
  TableControls.SetCaption("Table Controls");
  const std::vector<std::string> ops = {"None", "=", ">", "<", "<>"};
  // The two control filters are alike: a list, and on it the operator and the value,
  // the second 150 pixels right of the first.
  auto controlFilter = [&](ListBox& list, const char* listName, Canvas& canvas, const char* canvasName,
                           TextField& value, const char* valueName, PopupMenu& op, const char* opName, int dx) {
    D(list, listName, &TableControls, 0, {19 + dx, 326, 138, 84}, L | B);
    DesignList(list, 1, "192", true, "", Selection::Single, 13);
    list.SetScrollBars(0, 0);
    D(canvas, canvasName, &list, 0, {28 + dx, 375, 122, 30}, L | T);
    D(value, valueName, &canvas, 0, {98 + dx, 379, 48, 22}, L | B, true, false);
    value.SetText("");
    value.SetAlignment(1);
    D(op, opName, &canvas, 0, {31 + dx, 380, 58, 20}, L | T);
    DesignPopup(op, ops, 0, true);
  };
  controlFilter(CtlVar1, "CtlVar1", Canvas17, "Canvas17", TableCtlVal1, "TableCtlVal1", TableCtlVar1, "TableCtlVar1", 0);
  controlFilter(CtlVar2, "CtlVar2", Canvas18, "Canvas18", TableCtlVal2, "TableCtlVal2", TableCtlVar2, "TableCtlVar2", 150);
  D(TableOptions, "TableOptions", nullptr, 5, {10, 413, 306, 150}, L | B);
  TableOptions.SetCaption("Table Options");
  D(TablePercent, "TablePercent", &TableOptions, 0, {20, 442, 199, 20}, L | T);
  DesignCheck(TablePercent, "Show Percent (%) Symbol", true);
  D(TableComboBox1, "TableComboBox1", &TableOptions, 0, {20, 512, 43, 20}, L | T);
  DesignPopup(TableComboBox1, {"0", "1", "2", "3", "4"}, 0, true);
  D(Label2, "Label2", &TableOptions, 0, {70, 512, 100, 20}, L | T);
  DesignLabel(Label2, "Table Decimals");
  D(TableComboBox2, "TableComboBox2", &TableOptions, 0, {20, 549, 43, 20}, L | T);
  // The first row repeats "2" so that index 0 starts the margin of error at two decimals;
  // TableComboBox1 starts at none.
  DesignPopup(TableComboBox2, {"2", "0", "1", "2", "3", "4"}, 0, true);
  D(Label3, "Label3", &TableOptions, 0, {70, 549, 229, 20}, L | T);
  DesignLabel(Label3, "Margin of Error Decimals");
  D(TableVarName, "TableVarName", &TableOptions, 0, {20, 475, 276, 20}, L | T);
  DesignCheck(TableVarName, "Use Variable Name for Column Headings", true);
  D(Canvas19, "Canvas19", &TableOptions, 0, {279, 428, 35, 35}, L | T);
  D(TableHeaderText, "TableHeaderText", &TableOptions, 0, {20, 588, 286, 22}, L | T);
  TableHeaderText.SetLimitText(50);
  TableHeaderText.SetText("Default Header");
  TableHeaderText.SetTextColor(RGB(127, 127, 127));
  D(TableSpreadsheet, "TableSpreadsheet", nullptr, 5, {335, 38, 598, 525}, ALL);
  DesignList(TableSpreadsheet, 11, "300,100,100,100,100,100,100,100,100,100,100", true, "");
  TableSpreadsheet.SetGridLines(1, 1);
  TableSpreadsheet.SetScrollBars(1, 1);

  // The window's own controls: separator, status strip.
  D(Separator1, "Separator1", nullptr, 0, {0, 569, 945, 2}, L | R | B);
  D(Canvas1, "Canvas1", nullptr, 0, {-1, 569, 946, 31}, L | R | B);
  D(Status2, "Status2", &Canvas1, 0, {660, 575, 134, 20}, R | B);
  DesignLabel(Status2, "Untitled");
  D(Status3, "Status3", &Canvas1, 0, {803, 575, 134, 20}, R | B);
  DesignLabel(Status3, "Untitled");
  D(Status1, "Status1", &Canvas1, 0, {8, 575, 399, 20}, L | R | B);
  DesignLabel(Status1, "Untitled");
  // Hidden at the start; TabPanel1_Change shows it on the SumStats page and hides it on the
  // others.
  D(SumStatCtl, "SumStatCtl", &Canvas1, 0, {516, 572, 110, 26}, L | B, false);
  D(CalcCounter, "CalcCounter", &SumStatCtl, 0, {551, 574, 20, 20}, L | B);
  DesignLabel(CalcCounter, "0", 1, RGB(255, 254, 254));
  CalcCounter.SetHelpTag("View saved procedures");
  D(ButtonR, "ButtonR", &SumStatCtl, 0, {572, 570, 34, 30}, L | B);
  ButtonR.SetCaption(">");
  D(ButtonL, "ButtonL", &SumStatCtl, 0, {516, 570, 35, 30}, L | B);
  ButtonL.SetCaption("<");

  TabPanel1.OnChange = &TabPanel1_Change;
}

void ResetProperties() {
  // Only this window's own values and controls are reset. Hooks and Routines keep their entries,
  // so the connections to the frame and the other modules survive.
  RightAlign2 = 0;
  ExploreClickLeft = 0;
  RunActive = false;
  Title = "Quilmet";
  CreateControls();
}

// ---------------------------------------------------------------------------
// Status line and page switching

std::string PageStatus(int page) {
  const std::string ready = Text("MainLabelStatus11", "Ready");
  switch (page) {
    case Explore:
    case OutputLog: return Stats1::FilterData ? Stats1::FilterMsg : ready;
    case Data: {
      // ColStart is the number of columns before the page in view, 0 on the first page. With
      // ColStart 60 and 75 variables the text names columns 61 thru 75.
      const double start = std::trunc(Tools1::ColStart);
      if (start != 0) {
        // A later page names the columns that exist, not a full page of 60.
        double last = std::min(start + 60, std::trunc(Stats1::Vars));
        // With fewer variables than ColStart the end would fall before the start, so it is raised
        // to the first column: ColStart 60 and 40 variables give 61 thru 61.
        if (last < start + 1) last = start + 1;
        return "Displaying data for columns " + Num(start + 1) + " thru " + Num(last);
      }
      if (Stats1::Vars > 0)
        return Text("MainLabelStatus14", "Displaying data for columns") + " 1 " + Text("MainLabelStatus15", "thru") +
               " 60";
      return ready;
    }
    case SumStats: return SumTitle.Text() + " " + "Procedure";
    case TablesPage: return "Build a summary table.";
    // An unknown page gets the text already shown, so setting the result changes nothing.
    default: return Status1.Text();
  }
}

void TabPanel1_Change() {
  const int v = TabPanel1.Value();
  switch (v) {
    case Explore:
      SumStatCtl.SetVisible(false);
      Rectangle1.SetVisible(false);
      Status1.SetText(PageStatus(v));
      StatList.SetFocus();
      break;
    case Data:
      SumStatCtl.SetVisible(false);
      Status1.SetText(PageStatus(v));
      break;
    case OutputLog:
      SumStatCtl.SetVisible(false);
      Status1.SetText(PageStatus(v));
      Rectangle1.SetVisible(true);
      break;
    case SumStats:
      SumStatCtl.SetVisible(true);
      // The list follows SumIndex, so coming back to the page marks the procedure that the
      // calculator still holds.
      SumStatList.SetListIndex(static_cast<int>(Text::TruncIndex(StatCalc1::SumIndex)));
      SumStatList.SetFocus();
      Status1.SetText(PageStatus(v));
      break;
    case TablesPage:
      SumStatCtl.SetVisible(false);
      Status1.SetText(PageStatus(v));
      break;
    default: break;
  }
  // The row and column selection is dropped on every switch, so it does not carry over to the next
  // page. The toolbar update comes last and therefore reads the cleared values.
  Tools1::RowSelected = false;
  Stats1::GridCol = 0;
  ToolbarUpdate();
}

void ShowCounts() {
  Status2.SetText(Tools1::Grouped(Stats1::Count1) + " " + Text("MainLabelStatus21", "Records"));
  Status3.SetText(Num(Stats1::Vars) + " " + Text("MainLabelStatus31", "Variables"));
}

// ---------------------------------------------------------------------------
// Status strip painting

void Canvas1_Paint(Graphics& g) {
  if (IsDarkMode()) g.ClearRect(0, 0, g.Width(), g.Height());
}

void SumStatCtl_Paint(Graphics& g) {
  const double w = g.Width(), h = g.Height();
  g.SetColor(RGB(70, 120, 255));
  // The shape is as wide as the canvas is high and is centred: at 110 by 26 it starts at 55 - 13 =
  // 42 and measures 26 by 23.
  g.FillRoundRect(std::trunc(w / 2 - h / 2), 1, h, h - 3, 10, 10);
}

// ---------------------------------------------------------------------------
// Toolbar commands

const std::vector<std::string>& ToolItemNames() {
  // The position in this list is the item number passed to the hooks: CopyButton is 6, ChartButton
  // 11, RowButton 13 and HelpButton 17. Inserting or moving a name means changing those numbers
  // wherever they are used.
  static const std::vector<std::string> names = {
      "NewButton",    "CopyDataButton", "PasteDataButton", "PrintButton",   "ToolItem10",     "CutButton",
      "CopyButton",   "PasteButton",    "ToolItem11",      "FormatButton",  "RecodeButton",   "ChartButton",
      "ToolItem3",    "RowButton",      "StatCalcButton",  "ToolItem15",    "GlossaryButton", "HelpButton",
      "DictionaryButton", "ToolItem2",  "ToolItem1",       "RunButton"};
  return names;
}

namespace {

constexpr int kCopyItem = 6;

// Before New replaces unsaved data or output, the user may save it first. Returns
// whether to go on: No goes on, Cancel stops, Yes saves and goes on once the save
// cleared the unsaved flag.
bool SaveBeforeDiscard(bool& changed, const std::function<void()>& save, const std::string& question) {
  if (!changed) return true;
  Answer a = TheNotices().Ask("", question, true);
  if (a == Answer::Cancel) return false;
  if (a == Answer::Yes) {
    if (save) save();
    // changed refers to the caller's flag, so a save that fails or is cancelled leaves it set and
    // the caller stops. With an empty save function Yes stops as well.
    return !changed;
  }
  return true;
}

}  // namespace

// Empties the roles on screen together with the counters and indices that describe them; if only
// one side changed, a later run could work from variables no longer listed. New on the Explore
// page and ViewChart in both directions rely on it.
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
  for (int r = 0; r <= VarList.ListCount() - 1; ++r) {
    // Column 2 and the row picture are the marks. An empty list ends the loop at once, because the
    // upper bound is then -1.
    VarList.SetCell(r, 2, "");
    VarList.SetRowPicture(r, "Data16");
  }
}

void PasteOnData() {
  // A table copied as rich text has no tab in its plain form: its rows are read from
  // the rich text instead. The user's clipboard is never written.
  const std::string clip = TheClipboard().Text();
  std::string text = clip;
  if (clip.find('\t') == std::string::npos && Routines.GridPasteRTF) {
    std::string rich = Routines.GridPasteRTF();
    // The rich text is taken only if it brings a tab; otherwise the plain text goes to the preview
    // as it was, even when it is a single value.
    if (rich.find('\t') != std::string::npos) text = std::move(rich);
  }
  if (Routines.ShowPastePreview) Routines.ShowPastePreview(text);
}

namespace {

void NewExplore() {
  HelpMsg.SetVisible(true);
  Tools1::ExpCount = 0;
  ExploreDVList.DeleteAllRows();
  ExploreIVList.DeleteAllRows();
  RoleReset();
  ExploreOut3.SetText("");
  // ExploreReset is called without a test because the command table offers New here only with
  // charts on or with that routine present.
  if (Tools1::ChartOn) ClearRoleMarks();  // one pass, no per-row yield
  else Routines.ExploreReset();
}

void NewData() {
  // The question comes before anything is cleared, so Cancel or an unfinished save ends the
  // command with the grid untouched. The routines called without a test below were tested by the
  // command table.
  if (!SaveBeforeDiscard(Tools1::DataChanged, Routines.SaveSys, "Do you want to save changes to the data?")) return;
  Tools1::NewFile = true;
  Routines.GridConfig(50, 60);
  Tools1::DataFileNotes.clear();
  Tools1::DataFileInfo.clear();
  Title = "Quilmet";
  if (Hooks.setTitle) Hooks.setTitle(Title);
  Tools1::FileName1.clear();
  Routines.ResetStatProc();
  DataGrid.SetScrollPosition(0);
  DataGrid.SetScrollPositionX(0);
  ColumnForward.SetEnabled(false);
  ColumnBack.SetEnabled(false);
  // Cleared at the end, so a change flag raised by the steps above does not survive; an empty data
  // set is not unsaved work.
  Tools1::DataChanged = false;
}

void NewOutputLog() {
  if (!SaveBeforeDiscard(Tools1::OutputChanged, Routines.SaveFile, "Do you want to save the output?")) return;
  Routines.ClearLog();
  Stats1::LogListCount = 0;
  LogList.DeleteAllRows();
  Output.SetText("");
  // Brings back the "Output Log is Empty" notice, which lies on the text area.
  Canvas11.SetVisible(true);
  Tools1::OutputChanged = false;
}

void NewTables() {
  TableListCol.DeleteAllRows();
  TableListRow.DeleteAllRows();
  TableSpreadsheet.DeleteAllRows();
  CtlVar1.DeleteAllRows();
  TableCtlVar1.SetText(Text("MainLabelOptionsNone", "None"));
  TableCtlVal1.SetText("");
  // With the operator back at None there is no value to compare with, so the field is disabled.
  TableCtlVal1.SetEnabled(false);
  CtlVar2.DeleteAllRows();
  TableCtlVar2.SetText(Text("MainLabelOptionsNone", "None"));
  TableCtlVal2.SetText("");
  TableCtlVal2.SetEnabled(false);
  Tables::TablesTotalCount = 0;
  Routines.ConfigTables();
}

void CopyOutputSelection() {
  TheClipboard().SetText(Output.SelText());
}

void PasteOnOutput() {
  Output.ReplaceSelection(TheClipboard().Text());
  // With an empty log list nothing is stored; otherwise the whole text, read after the paste, is
  // handed on.
  if (Stats1::LogListCount > 0 && Routines.StoreLogEntry) Routines.StoreLogEntry(Output.Text());
}

void Calculate(int page) {
  // The chart run leaves before CreateChart is cleared, so the flag set by ViewChart stays as it
  // is. The Data and Output Log pages run nothing and only clear the flag.
  if (Tools1::ChartOn && page == Explore) {
    RunGuarded(Routines.RunChart);
    return;
  }
  ChartsModule::CreateChart = false;
  if (page == Explore) RunGuarded(Routines.RunProc);
  else if (page == SumStats) RunGuarded([] { Routines.SumCalc(StatCalc1::SumIndex); });
  else if (page == TablesPage) RunGuarded(Routines.ProcTablesRun);
}

// One row of the command table: the item, the pages it acts on (and any other
// condition), whether what it calls is there, and what it does.
struct Branch {
  const char* item;
  std::function<bool(int page)> when;
  std::function<bool()> ready;
  std::function<void(int page)> run;
};

bool Any(int) { return true; }
std::function<bool(int)> On(std::initializer_list<int> pages) {
  // Copied into a vector because the array behind an initializer_list ends with the call, while
  // the returned function lives as long as the table.
  std::vector<int> p(pages);
  return [p](int page) { return std::find(p.begin(), p.end(), page) != p.end(); };
}
template <class F>
std::function<bool()> Has(const F& f) {
  // Holds a reference and tests it when asked, so a routine installed after the table was built is
  // still found. The argument has to be a lasting object such as a member of Routines; a temporary
  // would be gone by then.
  return [&f] { return static_cast<bool>(f); };
}
std::function<bool()> Always() {
  return [] { return true; };
}

const std::vector<Branch>& Branches() {
  // Built at the first call and kept. Order counts where two rows fit the same item and page,
  // because FindBranch takes the first: the Output Log row of CutButton must stand before the row
  // for any page, and RunButton's chart row before its general Explore row.
  static const std::vector<Branch> table = {
      // New
      {"NewButton", On({Data}),
       [] { return Routines.GridConfig && Routines.ResetStatProc && Routines.SaveSys; }, [](int) { NewData(); }},
      {"NewButton", On({OutputLog}), [] { return Routines.ClearLog && Routines.SaveFile; },
       [](int) { NewOutputLog(); }},
      {"NewButton", On({SumStats}), Has(Routines.ShowClearOptions), [](int) { Routines.ShowClearOptions(); }},
      {"NewButton", On({TablesPage}), Has(Routines.ConfigTables), [](int) { NewTables(); }},
      {"NewButton", On({Explore}), [] { return Tools1::ChartOn || static_cast<bool>(Routines.ExploreReset); },
       [](int) { NewExplore(); }},
      // Open
      {"CopyDataButton", On({Explore, Data}), Has(Routines.OpenSys), [](int) { Routines.OpenSys(); }},
      {"CopyDataButton", On({OutputLog}), Has(Routines.OpenFile), [](int) { Routines.OpenFile(); }},
      {"CopyDataButton", On({TablesPage}), Has(Routines.OpenSys), [](int) { Routines.OpenSys(); }},
      // Save
      {"PasteDataButton", On({Data}), Has(Routines.SaveSys), [](int) { Routines.SaveSys(); }},
      {"PasteDataButton", On({OutputLog}), Has(Routines.ShowOptions1),
       [](int) {
         // Set before the window opens, because ShowOptions1 serves both purposes: saving with
         // false here and printing with true in the PrintButton row.
         Tools1::PrintOp = false;
         Routines.ShowOptions1("Save Options");
       }},
      // Copy
      {"CopyButton", On({Explore}), Has(Routines.ExploreCopySel), [](int) { Routines.ExploreCopySel(); }},
      {"CopyButton", On({Data}), Has(Routines.CopyGrid),
       [](int) {
         Routines.CopyGrid();
         SetToolItemEnabled(kCopyItem, true);
       }},
      {"CopyButton", On({OutputLog}), Always(),
       [](int) {
         CopyOutputSelection();
         SetToolItemEnabled(kCopyItem, true);
       }},
      {"CopyButton", On({SumStats}), Has(Routines.EpiDataCopy),
       [](int) {
         Routines.EpiDataCopy();
         SetToolItemEnabled(kCopyItem, true);
       }},
      {"CopyButton", On({TablesPage}), Has(Routines.CopyTables), [](int) { Routines.CopyTables(); }},
      // Cut
      {"CutButton", On({OutputLog}), Always(),
       [](int) {
         // The copy comes first, because the next step removes the selected text.
         CopyOutputSelection();
         Output.ReplaceSelection("");
         SetToolItemEnabled(kCopyItem, true);
       }},
      {"CutButton", Any, Always(), [](int) { SetToolItemEnabled(kCopyItem, true); }},
      // Paste
      {"PasteButton", On({Data}), [] { return Routines.GridPasteRTF && Routines.ShowPastePreview; },
       [](int) { PasteOnData(); }},
      {"PasteButton", On({OutputLog}), Always(), [](int) { PasteOnOutput(); }},
      {"PasteButton", On({SumStats}), Has(Routines.EpiDataPaste), [](int) { Routines.EpiDataPaste(); }},
      // Items that act alike on every page
      {"RecodeButton", Any, Has(Routines.ShowRecode), [](int) { Routines.ShowRecode(); }},
      {"GlossaryButton", Any, Has(Routines.ShowHelp), [](int) { Routines.ShowHelp(); }},
      {"RowButton", Any, Has(Routines.AddRow), [](int) { Routines.AddRow(); }},
      // Print
      {"PrintButton", On({OutputLog}), Has(Routines.ShowOptions1),
       [](int) {
         Tools1::PrintOp = true;
         Tools1::PrintAll = true;
         Routines.ShowOptions1("Print Options");
       }},
      {"PrintButton", On({TablesPage}), Has(Routines.PrintTables), [](int) { Routines.PrintTables(); }},
      {"PrintButton", [](int p) { return p == Explore && Tools1::ChartOn; }, Has(Routines.ShowChartOptions),
       [](int) { Routines.ShowChartOptions(); }},
      {"PrintButton", [](int p) { return p == Explore && !Tools1::ChartOn; }, Has(Routines.ExplorePrintReport),
       [](int) { Routines.ExplorePrintReport(Stats1::StatProc); }},
      {"HelpButton", Any, Always(), [](int) { ShowDataFormat(); }},
      {"ChartButton", Any, Always(), [](int) { ViewChart(); }},
      {"DictionaryButton", Any, Has(Routines.ShowDataDictionary), [](int) { Routines.ShowDataDictionary(); }},
      // Calculate
      {"RunButton", [](int p) { return p == Explore && Tools1::ChartOn; }, Has(Routines.RunChart), Calculate},
      {"RunButton", On({Explore}), Has(Routines.RunProc), Calculate},
      {"RunButton", On({SumStats}), Has(Routines.SumCalc), Calculate},
      {"RunButton", On({TablesPage}), Has(Routines.ProcTablesRun), Calculate},
      {"RunButton", On({Data, OutputLog}), Always(), Calculate},
  };
  return table;
}

const Branch* FindBranch(const std::string& item, int page) {
  for (const Branch& b : Branches())
    if (item == b.item && b.when(page)) return &b;
  // Not every item has a row for each page; CopyDataButton on the SumStats page, for example, ends
  // here. A pointer returned above stays valid, as the table is never changed.
  return nullptr;
}

}  // namespace

bool ToolbarCommandAvailable(const std::string& itemName, int page) {
  // Only Run is refused during a run; the other items go by their rows in the table.
  if (itemName == "RunButton" && RunActive) return false;
  const Branch* b = FindBranch(itemName, page);
  return b && b->ready();
}

void Toolbar21_Action(const std::string& itemName) {
  const int page = TabPanel1.Value();
  if (!ToolbarCommandAvailable(itemName, page)) {
    // A New on a page without its command still refreshes the toolbar.
    if (itemName == "NewButton") ToolbarUpdate();
    return;
  }
  // The check above has already found a row for this item and page, so the second lookup needs no
  // null test.
  FindBranch(itemName, page)->run(page);
  if (itemName == "NewButton") ToolbarUpdate();
}

void RunGuarded(const std::function<void()>& f) {
  // A call made while another run is active is dropped, not queued.
  if (RunActive || !f) return;
  // The destructor also runs when f throws, so RunActive cannot stay set. The flag changes before
  // each ToolbarChanged call, so a hook that asks ToolbarCommandAvailable gets the new answer.
  struct Guard {
    bool before;
    Guard() : before(RunActive) {
      RunActive = true;
      ToolbarChanged();
    }
    ~Guard() {
      RunActive = before;
      ToolbarChanged();
    }
  } guard;
  f();
}

// ---------------------------------------------------------------------------
// Opening

void AppOpen() {
  Stats1::StatProc = 1;
  Tools1::OutputChanged = false;
  Tools1::DataChanged = false;
}

namespace {
void ConfigWin81() {
  // Without the frame's hook the layout resizes itself with final set, so Event_Resized runs
  // before the row heights below are given.
  if (Hooks.resizeContent) Hooks.resizeContent(Controls.Width(), 564);
  else Resize(Controls.Width(), 564, true);
  const double base = Tools1::Win8ListHt;
  // k is what a list adds to the base height. Event_Open sets Win8ListHt to 19 before this call,
  // which gives StatList rows of 32 and DataGrid rows of 21.
  auto rh = [base](ListBox& lb, double k) { lb.SetDefaultRowHeight(Trunc(base + k)); };
  rh(StatList, 13);
  rh(SumStatList, 12);
  rh(VarList, 6);
  rh(TableListVar, 6);
  rh(TableListRow, 6);
  rh(TableListCol, 6);
  rh(TableSpreadsheet, 2);
  rh(DataGrid, 2);
  rh(SumGrid, 2);
  rh(DataGrid2, 2);
  rh(DataFormat, 4);
  rh(DVList, 6);
  rh(IVList, 6);
  rh(CtlVar, 6);
  rh(CtlVar1, 6);
  rh(CtlVar2, 6);
  rh(LogList, 6);
  rh(ExploreListbox, 8);
  ExploreClick.SetTop(Trunc(TabPanel1.Height() / 2.0));
  ChartCanvas.SetWidth(400);
  ChartCanvas.SetHeight(95);
  DataFormat.SetWidth(297);
  // Comes after the resize, because Event_Resized also sets these column widths, from the row
  // height it finds at that time.
  DataFormat.SetColumnWidths("70,206,20");
}
}  // namespace

void Event_Open() {
  ChartsModule::MainWindowOpened();
  // Page geometry.
  Rectangle1.SetLeft(0);
  Rectangle1.SetTop(37);
  Rectangle1.SetHeight(TabPanel1.Height() - 33);
  DataGrid.SetTop(36);
  DataGrid2.SetTop(36);
  CtlVar.SetHeight(86);
  StatOptions.SetTop(36);
  StatList.SetTop(36);
  LogList.SetTop(36);
  LogList.SetHeight(534);
  // The Explore page takes its vertical positions from StatOptions, which must therefore be placed
  // first: with its top at 36, Canvas6 goes to 81, Canvas8 to 36 and the two + buttons to 23.
  Canvas6.SetTop(StatOptions.Top() + 45);
  Canvas8.SetTop(StatOptions.Top());
  ExploreClick1.SetTop(Canvas8.Top() - 13);
  ExploreClick2.SetTop(Canvas8.Top() - 13);
  Canvas9.SetLeft(Canvas6.Left());
  Canvas9.SetTop(Canvas6.Top());
  // The Tables options group in its short form.
  TableOptions.SetTop(TableControls.Top() + 131);
  TableOptions.SetHeight(131);
  // Fixed-width fonts (the font helper falls back where Courier is missing).
  Tools1::FontTypeDefault = "Courier";
  // The Fonts window reads these names: FontType1 is the output font, FontType3 the Explore font,
  // where "System" stands for the default, and FontType0 the sample shown after a reset on the
  // Explore page. The order matters, since FontType1 copies the default and FontType0 copies
  // FontType1.
  Tools1::FontType1 = Tools1::FontTypeDefault;
  Tools1::FontType0 = Tools1::FontType1;
  Tools1::FontType3 = "System";
  Output.SetTextFont(Tools1::FontTypeDefault, 14);
  SumOut2.SetTextFont(Tools1::FontTypeDefault, 14);
  SumGrid.SetTextFont(Tools1::FontTypeDefault, 14);
  // Centred groups.
  Canvas11.SetTop(Trunc(Output.Top() + (Output.Height() - 200) / 2.0));
  Canvas11.SetLeft(Trunc(LogList.Width() + (Output.Width() - 375) / 2.0));
  SumStatCtl.SetLeft(Trunc((Controls.Width() - 45) / 2.0));
  // The SumStats page's start geometry.
  Canvas12.SetTop(124);
  SliderLabel1.SetTop(125);
  SumStatList.SetHasBorder(true);
  SumStatList.SetLeft(2);
  SumGrid.SetWidth(753);
  SumGrid.SetHeight(478);
  PushButton1.SetTop(53);
  PushButton1.SetHeight(26);
  // The options panel and role lists stay hidden until the panel toggle shows them.
  Tools1::Win8ListHt = 19;
  StatOptions.SetVisible(false);
  CtlVar.SetVisible(false);
  DVList.SetVisible(false);
  IVList.SetVisible(false);
  CtlVal.SetVisible(false);
  CtlOp1.SetVisible(false);
  // An empty data set and no unsaved work.
  if (Routines.GridConfig) Routines.GridConfig(50, 60);
  ToolbarUpdate();
  // The flags are cleared after the grid has been set up, so anything that step marks as changed
  // does not count as unsaved work.
  Tools1::DataChanged = false;
  Tools1::OutputChanged = false;
  Output.SetText("");
  // The Data page's separator runs from the tabs to the status strip.
  ChartSeparator.SetLeft(DataGrid2.Left() - 1);
  ChartSeparator.SetTop(23);
  ChartSeparator.SetHeight(Canvas1.Top() - 23);
  Stats1::StatProc = 1;
  // The first two option check boxes.
  CheckBox1.SetCaption(Text("MainLabelOptionsChiSq", "Chi-Square"));
  CheckBox1.SetTop(StatOptions.Top() + 40);
  CheckBox1.SetLeft(StatOptions.Left() + 10);
  CheckBox2.SetCaption(Text("MainLabelOptionsPareto", "Pareto Chart"));
  CheckBox2.SetTop(StatOptions.Top() + 60);
  CheckBox2.SetLeft(StatOptions.Left() + 10);
  CheckBox1.SetVisible(true);
  CheckBox2.SetVisible(true);
  // Role lists.
  Tools1::DVListTitle = Text("ListDVAnalyze", "Analyze");
  Tools1::IVListTitle = " ";
  Tools1::CtrlTitle = "Control";
  IVList.SetEnabled(false);
  IDControl.SetHelpTag("Select any cell in the ID variable and click '+' button to set the ID column.");
  DVList.SetHeading(0, Tools1::DVListTitle);
  IVList.SetHeading(0, Tools1::IVListTitle);
  CtlVar.SetHeading(0, Tools1::CtrlTitle);
  CtlVar1.SetHeading(0, "Control 1");
  CtlVar2.SetHeading(0, "Control 2");
  Tools1::ChartOn = false;
  // Add Rows waits for a data set.
  SetToolItemEnabled(13, false);
  // Small screens lose the toolbar.
  if (Hooks.availableScreenHeight) {
    int avail = Hooks.availableScreenHeight();
    if (avail < 530) {
      if (Hooks.setToolbarVisible) Hooks.setToolbarVisible(false);
      if (Hooks.resizeContent) Hooks.resizeContent(Controls.Width(), avail);
    }
  }
  // Output Log splitter and the Explore left column.
  RightAlign2 = LogList.Width() + 2;
  // DVList reaches 3 below the top of CtlVar. VarList then takes the height of both lists
  // together, so DVList has to get its height first.
  DVList.SetHeight(CtlVar.Top() - DVList.Top() + 3);
  VarList.SetHeight(CtlVar.Height() + DVList.Height());
  // At the design width of 162 this is 157. A button placed there means "panel hidden" to
  // ExploreControl, which is why the call further down opens the panel.
  ExploreClickLeft = VarList.Width() - 5;
  ExploreClick.SetLeft(Trunc(ExploreClickLeft));
  ConfigWin81();
  if (Routines.ListBoxSet) Routines.ListBoxSet();
  // 500000 cases plus the 16 extra rows, the same sum that Options3::SetLimit writes.
  Tools1::GridRowMax = 500016;
  // Numbers are read with the locale's decimal separator.
  if (Hooks.decimalSeparator) Stats1::SetDecimalSep(Hooks.decimalSeparator());
  // The Tables page.
  if (Routines.ConfigTables) Routines.ConfigTables();
  // The options panel comes up shown.
  Chart11::ExploreAll = false;
  ExploreControl();
  if (Routines.OpenStatCalc) Routines.OpenStatCalc();
  if (Routines.StatSelect) Routines.StatSelect(0);
  // Ready, then the first procedure's title.
  Status1.SetText(Text("MainLabelStatus11", "Ready"));
  StatList.SetListIndex(0);
  StatList.SetFocus();
  // Has to come after the calls above that can write to the status line themselves.
  Status1.SetText("Frequencies Procedure");
  ShowCounts();
}

// ---------------------------------------------------------------------------
// Layout

void Resize(int w, int h, bool final) {
  // The form is resized first, and the handlers then correct single controls from the new sizes.
  // final is true for the end of a resize and false while it is still going on.
  Controls.Resize(w, h);
  if (final) Event_Resized();
  else Event_Resizing();
}

void SplitRoleLists() {
  if (!IVList.Visible()) {
    // With IVList hidden, DVList takes the whole gap down to CtlVar, so the visibility has to be
    // right before this function is called.
    DVList.SetHeight(CtlVar.Top() - DVList.Top() + 2);
  } else {
    // Both lists get half the gap plus 2, and IVList starts 2 above the end of DVList, so their
    // edges overlap. For a gap of 270 each is 137 high; IVList starts 135 below DVList's top and
    // ends 2 below the top of CtlVar.
    DVList.SetHeight(Trunc((CtlVar.Top() - DVList.Top()) / 2.0 + 2));
    IVList.SetHeight(DVList.Height());
    IVList.SetTop(DVList.Top() + DVList.Height() - 2);
  }
}
namespace {
bool ProcShowsSampleBox() {
  // Canvas7 in Event_Resized and Line1 in AdjustBackground both follow this list, so a procedure
  // added here gets the sample statistics and the line together.
  const double p = Stats1::StatProc;
  return p == 2 || p == 6 || p == 7 || p == 10 || p == 12;
}
}  // namespace

void Event_Resized() {
  const int W = Controls.Width(), H = Controls.Height(), Tp = TabPanel1.Height();
  // Hidden here and shown again by AdjustBackground if no results are on screen.
  Canvas9.SetVisible(false);
  if (Hooks.setToolbarVisible) Hooks.setToolbarVisible(H >= 480);
  // A first split from the tab height. SplitRoleLists below replaces DVList's height, and IVList's
  // place too if that list is visible; a hidden IVList keeps the values given here.
  const double half = (Tp - 285) * 0.5;
  DVList.SetHeight(Trunc(half));
  IVList.SetTop(Trunc(DVList.Top() + half));
  IVList.SetHeight(Trunc(half));
  RightAlign2 = LogList.Width() + 2;
  ChartSeparator.SetHeight(Canvas1.Top() - 23);
  SplitRoleLists();
  // Canvas7 needs both a width of at least 665 and a procedure that has sample statistics.
  Canvas7.SetVisible(GraphCanvas.Width() >= 665 && ProcShowsSampleBox());
  TableListRow.SetHeight(Trunc(TableListVar.Height() / 2.0));
  // The extra 1 makes up for an odd height: 249 gives 124 for the row list and 125 for the column
  // list, which together fill it.
  TableListCol.SetHeight(TableListRow.Height() + 1);
  TableListCol.SetTop(TableListRow.Top() + TableListRow.Height());
  AdjustBackground();
  // SumStatCtl is 110 wide, so half of that is taken off the middle: a width of 945 gives 417. Its
  // three children are then set from its left edge.
  SumStatCtl.SetLeft(Trunc(W / 2.0 - 55));
  ButtonL.SetLeft(SumStatCtl.Left());
  CalcCounter.SetLeft(SumStatCtl.Left() + 45);
  ButtonR.SetLeft(SumStatCtl.Left() + 76);
  // DesignList leaves the default row height at 0, so 19 stands in for it until ConfigWin81 has
  // set a real one.
  const int rowH = DataFormat.DefaultRowHeight() > 0 ? DataFormat.DefaultRowHeight() : 19;
  // The 25 rows of the design at height 23 need 575; in a list lower than that the second column
  // is 206 wide instead of 220.
  DataFormat.SetColumnWidths(DataFormat.ListCount() * rowH > DataFormat.Height() ? "70,206,20" : "70,220,20");
  DataFormat.SetWidth(297);
  DataFormat.Refresh();
  ExploreListbox.Refresh();
  if (Tools1::ChartOn && Routines.CenterChart) Routines.CenterChart();
}

void Event_Resizing() {
  const int W = Controls.Width(), Tp = TabPanel1.Height();
  Canvas9.SetVisible(false);
  SplitRoleLists();
  ExploreClick.SetTop(Trunc(Tp / 2.0));
  // The left edge stays and 20 is left free at the right: at a width of 945 and a left edge of 365
  // the canvas gets 560.
  Canvas6.SetWidth(W - (Canvas6.Left() + 20));
  GraphCanvas.SetWidth(W - (Canvas6.Left() + 20));
  // While the size is changing Canvas7 can only disappear; Event_Resized decides on showing it
  // again.
  if (GraphCanvas.Width() < 665) Canvas7.SetVisible(false);
  Canvas8.SetWidth(W - (Canvas6.Left() + 120));
  Canvas11.SetTop(Trunc(Output.Top() + (Output.Height() - 200) / 2.0));
  Canvas11.SetLeft(Trunc(LogList.Width() + (Output.Width() - 375) / 2.0));
  // For procedures 7 and 8 the independent slot grows with Canvas8, and its + button stays 5 to
  // the right of it. The slot is widened first because the button's place is read from it.
  if (Stats1::StatProc == 7 || Stats1::StatProc == 8) {
    ExploreIVList.SetWidth(Canvas8.Width() - 240);
    ExploreClick2.SetLeft(ExploreIVList.Left() + ExploreIVList.Width() + 5);
  }
  AdjustBackground();
  SumStatCtl.SetLeft(Trunc((W - 45) / 2.0));
}

void AdjustBackground() {
  const int H = Controls.Height();
  HelpMsg.SetVisible(H >= 530);
  const Rect C = Canvas6.Bounds();
  Rect r;
  // The position comes from Canvas6 but the height from the window. With the panel hidden, Canvas6
  // lies 35 lower (45 below StatOptions instead of 10), and the height is 35 less (110 off instead
  // of 75), so the lower edge stays in the same place. Changing one of these offsets means
  // changing its partner in ExploreControl.
  if (Tools1::ChartOn) r = {C.left - 30, C.top - 10, C.width + 35, H - 75};
  else if (!Chart11::ExploreAll) r = {C.left - 10, C.top - 10, C.width + 20, H - 75};
  else r = {C.left - 10, C.top - 10, C.width + 20, H - 110};
  Rectangle2.SetBounds(r);
  GraphCanvas3.SetBounds({r.left + 10, r.top + 10, r.width - 20, r.height - 20});
  // The two buttons together are 110 wide, 50 each with a step of 60, and are centred on DataGrid.
  ColumnBack.SetLeft(Trunc(DataGrid.Left() + (DataGrid.Width() - 110) / 2.0));
  ColumnForward.SetLeft(ColumnBack.Left() + 60);
  const int y = Stats1::StatProc == 1 ? GraphCanvas.Top() - 14 : GraphCanvas.Top() - 4;
  Line1.SetPoints(r.left, y, r.left + r.width - 2, y);
  bool line1 = false;
  if (!Tools1::ChartOn && Stats1::StatProc != 1) line1 = ProcShowsSampleBox();
  Line1.SetVisible(line1);
  Line1.Refresh();
  // Line2 and Line3 are touched in dark mode only; both are designed hidden.
  if (IsDarkMode()) {
    Line2.SetY2(TabPanel1.Height());
    Line3.SetY2(TabPanel1.Height());
    Line2.SetVisible(!Chart11::ExploreAll);
  }
  if (!Tools1::ChartOn) {
    Canvas9.SetLeft(Trunc(Canvas6.Left() + (Canvas6.Width() - 380) / 2.0));
    // d is the height left over around the notice. With Canvas6 272 high it is 110 and the notice
    // starts 50 below the top; with nothing left over it starts at the top itself.
    const int d = Canvas6.Height() - 162;
    Canvas9.SetTop(d > 0 ? Trunc(Canvas6.Top() + d / 2.0 - 5) : Canvas6.Top());
  }
  // This function only ever shows the notice. Event_Resized, Event_Resizing and ExploreControl
  // hide it before they call here, so it stays off while results are visible.
  if (!ExploreListbox.Visible()) Canvas9.SetVisible(true);
}

void ExploreControl() {
  const int W = Controls.Width();
  const int x = ExploreClick.Left();
  Canvas9.SetVisible(false);
  // The button's own position is the toggle state: at ExploreClickLeft the panel is hidden and
  // gets shown, at any other place it gets hidden. With charts on the panel is shown in either
  // case.
  if (x == Trunc(ExploreClickLeft) || Tools1::ChartOn) {
    ExploreClick.SetHelpTag("Hide Options Panel");
    ExploreClick1.SetVisible(false);
    ExploreClick2.SetVisible(false);
    Canvas8.SetVisible(false);
    StatOptions.SetVisible(true);
    // From 157 this gives 317, which the next call reads as "panel shown".
    ExploreClick.SetLeft(Trunc(ExploreClickLeft + 160));
    Canvas6.SetLeft(365);
    Canvas6.SetWidth(W - 381);
    Chart11::ExploreAll = false;
    // The tail below sets the procedure layout and selects a procedure again, so chart mode
    // returns before it. CenterChart follows AdjustBackground, which gives GraphCanvas3 its new
    // bounds.
    if (Tools1::ChartOn) {
      ExploreClick.SetVisible(false);
      Canvas6.SetTop(StatOptions.Top() + 10);
      AdjustBackground();
      ChartsModule::ChartProc = 1;
      if (Routines.CenterChart) Routines.CenterChart();
      GraphCanvas3.SetVisible(true);
      return;
    }
    ExploreClick.SetVisible(true);
  } else {
    ExploreClick.SetHelpTag("Show Options Panel");
    CtlVar.SetVisible(false);
    DVList.SetVisible(false);
    IVList.SetVisible(false);
    CtlVal.SetVisible(false);
    CtlOp1.SetVisible(false);
    StatOptions.SetVisible(false);
    ExploreClick.SetLeft(Trunc(ExploreClickLeft));
    Canvas6.SetLeft(ExploreClick.Left() + 45);
    Canvas6.SetVisible(true);
    Chart11::ExploreAll = true;
    ExploreClick.SetVisible(true);
    Canvas8.SetVisible(true);
    Status1.SetText(Text("MainLabelStatus11", "Ready"));
  }
  // Common tail.
  Canvas6.SetWidth(W - (Canvas6.Left() + 20));
  // The width is capped for wide windows: with a left edge of 365, a window of 1300 would give 915
  // and gets 750, while one of 945 gives 560.
  GraphCanvas.SetWidth(std::min(W - (Canvas6.Left() + 20), 750));
  Canvas8.SetWidth(W - (Canvas6.Left() + 120));
  if (Stats1::StatProc == 1) {
    ExploreListbox.DeleteAllRows();
    Line1.SetVisible(false);
  }
  Canvas6.SetTop(Chart11::ExploreAll ? StatOptions.Top() + 45 : StatOptions.Top() + 10);
  ExploreClick.Refresh();
  if (!Chart11::ExploreAll) {
    // The role lists come back with the options panel; procedure selection decides IVList.
    DVList.SetVisible(true);
    CtlVar.SetVisible(true);
    CtlOp1.SetVisible(true);
    CtlVal.SetVisible(true);
  }
  // AdjustBackground follows this call because it reads the final bounds of Canvas6 and whether
  // ExploreListbox is visible.
  if (Routines.StatSelect) Routines.StatSelect(StatList.ListIndex());
  AdjustBackground();
}

void ViewChart() {
  // The page is switched before ChartOn changes, so a tab handler run by this still works in the
  // old mode.
  TabPanel1.SetValue(Explore);
  ClearRoleMarks();
  if (!Tools1::ChartOn) {
    if (Hooks.setViewChartsCaption) Hooks.setViewChartsCaption("Close Charts");
    ResetStats.SetCaption("Close");
    if (Hooks.setToolItemCaption) Hooks.setToolItemCaption(11, "Close");
    Chart11::ExploreAll = false;
    RoleReset();
    ChartsModule::ChartProc = 1;
    // Must be set before ExploreControl, which takes its chart branch by this flag.
    Tools1::ChartOn = true;
    IVList.SetEnabled(true);
    // The same split as in SplitRoleLists. IVList may still be hidden at this point, and that
    // function would then give DVList the whole gap.
    DVList.SetHeight(Trunc((CtlVar.Top() - DVList.Top()) / 2.0 + 2));
    IVList.SetHeight(DVList.Height());
    IVList.SetTop(DVList.Top() + DVList.Height() - 2);
    IVList.SetVisible(true);
    ChartsModule::CreateChart = true;
    GraphCanvas.SetVisible(false);
    ExploreControl();
    if (Routines.ChartSet) Routines.ChartSet();
  } else {
    if (Hooks.setViewChartsCaption) Hooks.setViewChartsCaption("View Charts");
    if (Hooks.setToolItemCaption) Hooks.setToolItemCaption(11, "Charts");
    ResetStats.SetCaption("Reset");
    Canvas6.SetVisible(true);
    RoleReset();
    // Cleared before ChartSet or AdjustBackground is called, so both find the procedure mode.
    Tools1::ChartOn = false;
    ChartsModule::CreateChart = false;
    if (Routines.ChartSet) {
      Routines.ChartSet();
    } else {
      // Without the chart builder, return the page to the procedures layout here.
      Chart11::ExploreAll = false;
      GraphCanvas.SetVisible(true);
      GraphCanvas3.SetVisible(false);
      ExploreClick.SetVisible(true);
      ExploreClick.SetHelpTag("Hide Options Panel");
      // IVList is hidden before SplitRoleLists is called, so that DVList gets the whole height
      // down to CtlVar.
      IVList.SetVisible(false);
      IVList.SetEnabled(false);
      SplitRoleLists();
      AdjustBackground();
    }
  }
  ToolbarChanged();
}

void ShowDataFormat() {
  const int W = Controls.Width();
  if (Canvas10.Visible()) {
    Canvas10.SetVisible(false);
    Canvas14.SetWidth(W - 1);
    if (Hooks.setToolItemHelpTag) Hooks.setToolItemHelpTag(17, Text("MenuDataViewFormat", "View Data Format Panel"));
  } else {
    Canvas10.SetVisible(true);
    // Leaves 298 for Canvas10: at a window width of 945 the grid side gets 647 with the panel and
    // 944 without it.
    Canvas14.SetWidth(W - 298);
    if (Hooks.setToolItemHelpTag) Hooks.setToolItemHelpTag(17, Text("MenuDataHideFormat", "Hide Data Format Panel"));
  }
  // DataGrid is anchored to all sides inside Canvas14, so its width is read only after Canvas14
  // has changed; otherwise the buttons would be centred for the old width.
  ColumnBack.SetLeft(Trunc((DataGrid.Width() - 110) / 2.0 + DataGrid.Left()));
  ColumnForward.SetLeft(ColumnBack.Left() + 60);
}

}  // namespace MainWindow
