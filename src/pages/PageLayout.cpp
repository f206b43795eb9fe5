// The design of every control of the main window: frame, anchors, page and start values,
// one function a page, each in its controls' creation order.
#include <string>
#include <vector>

#include "pages/DataControls.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/OutputLogControls.h"
#include "pages/SumStatsControls.h"
#include "pages/TablesControls.h"
#include "pages/WindowFrame.h"

namespace MainWindow {

using namespace ui;

namespace {

// Unsigned, so that anchors combine with |, as in L | T | B.
constexpr unsigned L = AnchorLeft, T = AnchorTop, R = AnchorRight, B = AnchorBottom, ALL = AnchorAll;

// Design values common to every control: name, container, page, frame, anchors, state.
template <class C>
C& D(C& c, const char* name, Control* in, int page, Rect r, unsigned anchors, bool visible = true,
     bool enabled = true) {
  // Frames are left, top, width and height in window coordinates, for nested controls too: Slider1
  // starts at 548, 151 because its container Canvas12 starts at 548, 111. A control directly on a
  // page passes nullptr and page 1 to 5, a nested one passes its container and page 0. Design a
  // container before what it holds, as all the functions below do.
  c.Design(name, in, page, r, anchors, visible, enabled);
  // The order of the D calls becomes the order in Controls, so moving a call changes more than the
  // source text.
  Controls.Add(c);
  return c;
}

// A line has no rectangle of its own: it is designed with an empty frame and no anchors, and its
// position comes from the two end points alone.
void DesignLine(Line& l, const char* name, Control* in, int page, int x1, int y1, int x2, int y2, Color c,
                bool visible) {
  D(l, name, in, page, {}, AnchorNone, visible);
  l.SetPoints(x1, y1, x2, y2);
  l.SetLineColor(c);
}

// Puts a list into one known state: no rows, plain columns, no grid lines. Callers that want
// something else, such as SetGridLines(1, 1) or a row height of 26, must set it after this call,
// because it would overwrite an earlier setting.
void DesignList(ListBox& lb, int columns, const std::string& widths, bool heading, const std::string& headings,
                Selection sel = Selection::Single, double size = 0) {
  lb.DeleteAllRows();
  lb.SetColumnCount(columns);
  // The string goes to the list as it is and need not match the column count: VarList has three
  // columns but passes only "170".
  lb.SetColumnWidths(widths);
  lb.SetHasHeading(heading);
  // With -1 the headings go in as one string for the whole row, tab-separated where there are
  // several, as in DataGrid.
  lb.SetHeading(-1, headings);
  // The count was set above, so columns 0 to columns - 1 exist by now. None starts editable; a
  // page that takes typing in its cells has to switch that on later.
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

// The defaults give black System text at alignment 0 and size 0, so a plain caption needs only its
// text.
void DesignLabel(Label& l, const std::string& text, int align = 0, Color color = RGB(0, 0, 0),
                 const std::string& font = "System", double size = 0) {
  l.SetText(text);
  l.SetAlignment(align);
  l.SetTextColor(color);
  l.SetTextFont(font, size);
}

// The corner defaults to 0, a square one; RoundRectangle1 is the one shape that passes another
// value, 16.
void DesignRect(RectangleShape& r, Color fill, Color border, int borderWidth, int corner = 0) {
  r.SetFillColor(fill);
  r.SetBorderColor(border);
  r.SetBorderWidth(borderWidth);
  r.SetCornerWidth(corner);
}

// Takes radio buttons as well, since a RadioButton binds to CheckBox& here; the Epi buttons rely
// on that.
void DesignCheck(CheckBox& c, const std::string& caption, bool value) {
  c.SetCaption(caption);
  c.SetValue(value);
}

// The rows go in before the index, which refers to them. With no rows, as for CtlOp1, index 0 has
// nothing to show, so the text is blanked explicitly.
void DesignPopup(PopupMenu& p, const std::vector<std::string>& rows, int index, bool editable = false) {
  p.SetRows(rows);
  p.SetListIndex(index);
  if (rows.empty()) p.SetText("");
  p.SetEditable(editable);
}

// The Explore page's options strip, with the two dividers of the options column.
void DesignExploreOptionsStrip() {
  // The container of the strip. Its children below give page 0 because the container already
  // places them on page 1.
  D(StatOptions, "StatOptions", nullptr, 1, {162, 36, 162, 178}, L | T);
  D(Rectangle3, "Rectangle3", &StatOptions, 0, {163, 35, 161, 18}, L | T);
  DesignRect(Rectangle3, RGB(255, 255, 255), RGB(179, 179, 179), 1);
  D(Label1, "Label1", &Rectangle3, 0, {169, 36, 100, 18}, L | T);
  DesignLabel(Label1, "Options");
  // From here to Preview every control starts hidden, and their design frames may overlap:
  // CheckBox2 covers y 149 to 170 and CheckBox1 y 163 to 184. Code that shows several at once has
  // to place them first.
  D(ComboBox1, "ComboBox1", &StatOptions, 0, {182, 65, 52, 22}, L | T, false);
  // "Auto" takes index 0, so a number's index is one higher than the number: "3" is at index 4.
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
  // One of the two radio options starts chosen, so the pair never begins without a selection.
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
  // The dividers sit on the page itself, not in StatOptions. They start hidden with slanting
  // points, 60 across and 60 down, so showing one without new points would draw a diagonal.
  DesignLine(Line2, "Line2", nullptr, 1, 264, 352, 324, 412, RGB(204, 204, 204), false);
  DesignLine(Line3, "Line3", nullptr, 1, 284, 372, 344, 432, RGB(204, 204, 204), false);
}

// The Explore page: its frame shapes, the role lists, the results area with its grid and
// chart canvases, the variable and procedure lists, the control filter and the options strip.
void DesignExplorePage() {
  // Created first on the page so that it stacks beneath the other shapes and lists.
  D(Rectangle4, "Rectangle4", nullptr, 1, {0, 22, 946, 547}, ALL, false);
  DesignRect(Rectangle4, RGB(255, 163, 44), RGB(0, 0, 0), 0);
  D(Rectangle2, "Rectangle2", nullptr, 1, {281, 48, 140, 148}, ALL);
  DesignRect(Rectangle2, RGB(255, 255, 255), RGB(206, 206, 206), 1);
  D(ExploreClick, "ExploreClick", nullptr, 1, {349, 25, 24, 51}, L | T);
  // Starts hidden and also disabled, so code that brings the list up has to change both states.
  D(IVList, "IVList", nullptr, 1, {162, 394, 162, 90}, L | B, false, false);
  DesignList(IVList, 2, "178", true, "   ", Selection::Single, 13);
  // The page's left part is two columns of lists whose borders share a pixel: VarList runs from x
  // 1 to 163 and this column starts at 162. The same holds downwards, where IVList ends at y 484
  // and CtlVar starts at 483. Keep the overlap when moving one of them, or the border doubles.
  D(DVList, "DVList", nullptr, 1, {162, 214, 162, 126}, L | T);
  DesignList(DVList, 2, "178", true, "", Selection::Single, 13);

  // Holds both the results grid and the start notice, Canvas9. The notice is visible at first and
  // the grid is not.
  D(Canvas6, "Canvas6", nullptr, 1, {200, 96, 724, 272}, ALL);
  D(ExploreListbox, "ExploreListbox", &Canvas6, 0, {436, 108, 147, 191}, ALL, false);
  // Eleven columns exist from the start, but the last six are 0 wide, so only the first five take
  // up space, 300 + 4 x 100 = 700 pixels.
  DesignList(ExploreListbox, 11, "300,100,100,100,100,0,0,0,0,0,0", true, "", Selection::Multiple, 14);
  // These three calls override what DesignList has just set and must stay after it.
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
  // Carries the two variable slots with the word "by" between them: ExploreDVList from x 382 to
  // 532, the word from 567, and ExploreIVList from 605 to 755.
  D(Canvas8, "Canvas8", nullptr, 1, {381, 36, 428, 30}, L | T | R);
  D(ExploreOp, "ExploreOp", &Canvas8, 0, {567, 39, 26, 20}, L | T);
  DesignLabel(ExploreOp, "by", 1);
  // Shared by both slots, so that their help reads the same.
  const std::string slotTip = "Drag and drop a variable from the variable listbox or select and click \"+\"";
  D(ExploreIVList, "ExploreIVList", &Canvas8, 0, {605, 36, 150, 28}, L | T);
  // The single column is 1500 wide in a slot of 150, so the column's width does not cut a long
  // variable name short.
  DesignList(ExploreIVList, 1, "1500", false, "");
  // A row of 26 in a frame 28 high makes the slot show one variable at a time.
  ExploreIVList.SetDefaultRowHeight(26);
  ExploreIVList.SetHelpTag(slotTip);
  D(ExploreDVList, "ExploreDVList", &Canvas8, 0, {382, 36, 150, 28}, L | T);
  DesignList(ExploreDVList, 1, "200,50,150", false, "");
  ExploreDVList.SetDefaultRowHeight(26);
  ExploreDVList.SetGridLines(0, 2);
  ExploreDVList.SetHelpTag(slotTip);
  const std::string plusTip = "Click to add a variable from the variable listbox ";
  // The two "+" buttons belong to the page and not to Canvas8, although they stand beside its
  // slots. They are created after it and so stack above it, and their visibility is set separately
  // from the canvas.
  D(ExploreClick1, "ExploreClick1", nullptr, 1, {535, 25, 21, 45}, L | T, false);
  ExploreClick1.SetCaption("+");
  ExploreClick1.SetHelpTag(plusTip);
  D(ExploreClick2, "ExploreClick2", nullptr, 1, {717, 29, 21, 45}, L | T, false);
  ExploreClick2.SetCaption("+");
  ExploreClick2.SetHelpTag(plusTip);
  // Despite its name this button closes the chart module, as its caption and help tag say.
  D(ResetStats, "ResetStats", nullptr, 1, {830, 40, 95, 34}, T | R, false);
  ResetStats.SetCaption("Close");
  ResetStats.SetHelpTag("Close Chart Module");
  D(StatList, "StatList", nullptr, 1, {1, 38, 162, 179}, L | T);
  DesignList(StatList, 1, "200", true, "Procedures", Selection::Single, 13);
  D(GraphCanvas, "GraphCanvas", nullptr, 1, {326, 322, 601, 225}, L | R | B);
  GraphCanvas.SetHelpTag("Click to view chart options");
  // Holds two labels that read as one table: ExploreOut2 has the names and ExploreOut3 the values.
  D(Canvas7, "Canvas7", &GraphCanvas, 0, {619, 353, 308, 185}, R | B);
  D(ExploreOut3, "ExploreOut3", &Canvas7, 0, {774, 365, 145, 171}, T | R | B);
  // Two line breaks come first so that the seven values start on the third line, level with
  // "Minimum" in ExploreOut2, whose first two lines are the title and a blank. Both labels need
  // the same top (365), font and size, and any row added to one must be added to the other.
  DesignLabel(ExploreOut3, "\r\r0.000\r0.000\r0.000\r0.000\r0.000\r0.000\r0.000", 2, RGB(0, 0, 0), "System", 13);
  D(ExploreOut2, "ExploreOut2", &Canvas7, 0, {622, 365, 170, 172}, L | T | B);
  DesignLabel(ExploreOut2,
              "Sample Statistics\r\rMinimum\rMaximum\rVariance\rStandard Deviation\rStandard Error\r95% CI- Lower "
              "Limit\r95% CI- Upper Limit",
              0, RGB(0, 0, 0), "System", 13);
  D(CtlVar, "CtlVar", nullptr, 1, {162, 483, 162, 84}, L | B);
  DesignList(CtlVar, 1, "178", true, "", Selection::Single, 13);
  // The lower part of the list, y 533 to 563, is covered by Canvas13 with the operator and value,
  // so scroll bars are switched off.
  CtlVar.SetScrollBars(0, 0);
  D(Canvas13, "Canvas13", &CtlVar, 0, {180, 533, 128, 30}, L | B);
  // Visible but disabled at the start, while the operator popup next to it still has no rows.
  D(CtlVal, "CtlVal", &Canvas13, 0, {252, 537, 48, 22}, L | B, true, false);
  CtlVal.SetText("");
  CtlVal.SetAlignment(1);
  D(CtlOp1, "CtlOp1", &Canvas13, 0, {187, 538, 58, 20}, L | B);
  DesignPopup(CtlOp1, {}, 0);
  D(VarList, "VarList", nullptr, 1, {1, 214, 162, 353}, L | T | B);
  DesignList(VarList, 3, "170", true, "Variable List", Selection::Multiple, 13);
  // Hidden, and slanting like Line2 and Line3 until it gets new points.
  DesignLine(Line1, "Line1", nullptr, 1, 235, 313, 295, 373, RGB(179, 179, 179), false);
  // Designed last, so the strip stacks over the page's other controls.
  DesignExploreOptionsStrip();
}

// The Data page: the chart separator, the data grid with its row numbers and paging, the
// variable-format panel.
void DesignDataPage() {
  D(ChartSeparator, "ChartSeparator", nullptr, 2, {297, 81, 1, 50}, AnchorNone);
  D(Canvas14, "Canvas14", nullptr, 2, {1, 32, 645, 535}, ALL);
  // The row numbers are a separate list left of DataGrid: it ends at x 61, where the grid begins.
  // Both use size 13 text and the default row height, so that their rows stay level; change these
  // in both or in neither.
  D(DataGrid2, "DataGrid2", &Canvas14, 0, {1, 35, 60, 487}, L | T | B);
  DesignList(DataGrid2, 1, "80", true, "Obs", Selection::Multiple, 13);
  DataGrid2.SetGridLines(1, 1);
  DataGrid2.SetScrollBars(2, 0);
  D(IDControl, "IDControl", &Canvas14, 0, {6, 532, 44, 26}, L | B, true, false);
  // The segments must exist before the selection is set. Selecting -1 leaves neither one pressed,
  // so the control starts as a pair of plain buttons.
  IDControl.SetSegments({"-", "+"});
  IDControl.SetSelected(-1);
  // This button and ColumnForward start disabled, and their help tags promise steps of 60 columns.
  // That number is plain text here, so a change of the step has to be made in both tags too.
  D(ColumnBack, "ColumnBack", &Canvas14, 0, {90, 528, 50, 34}, L | B, true, false);
  ColumnBack.SetCaption("<");
  ColumnBack.SetHelpTag("Display prior 60 data columns");
  D(ColumnForward, "ColumnForward", &Canvas14, 0, {543, 528, 50, 34}, R | B, true, false);
  ColumnForward.SetCaption(">");
  ColumnForward.SetHelpTag("Display next 60 data columns");
  // Ten columns of 80 need 800 pixels while the frame is 585 wide, so part of the grid lies
  // outside the view from the start.
  D(DataGrid, "DataGrid", &Canvas14, 0, {61, 36, 585, 487}, ALL);
  DesignList(DataGrid, 10, "80, 80, 80, 80, 80, 80, 80, 80, 80, 80", true, "Obs\tV1\tV2\tV3\tV4\tV5\tV6\tV7\tV8\tV9\tV10",
             Selection::Single, 13);
  DataGrid.SetGridLines(1, 1);
  DataGrid.SetScrollBars(1, 1);
  // Starts at x 646, exactly where Canvas14 ends (1 + 645). Anchored right without left, the panel
  // keeps its width while Canvas14 takes up the change when the window is resized.
  D(Canvas10, "Canvas10", nullptr, 2, {646, 32, 298, 535}, T | R | B);
  // Created in the order Copy, Paste, Set, though on screen Paste (x 663) stands left of Copy (x
  // 753). Tab therefore does not follow the visible order. All three start disabled.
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
    // Adding the rows between BeginUpdate and EndUpdate treats them as one change. The order fixes
    // each row's position. Counting from 0, the name is row 0, the value labels are rows 3 to 14,
    // the missing values rows 15 to 20 and Decimals row 22. A row inserted higher up shifts all
    // that follow.
    DataFormat.BeginUpdate();
    DataFormat.AddRow({"VarName", "Click column to view formatting"});
    DataFormat.AddRow({"VarLabel", "None"});
    DataFormat.AddRow({"Value", "Label"});
    // The value with number i lands on row i + 2, so "1" is row 3 and "12" is row 14.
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
}

// The Output Log page: the report text and its empty-log notice, the entry list.
void DesignOutputLogPage() {
  // Outermost of a chain: it holds Output, which holds the notice Canvas11, which holds HelpMsg2.
  // Of the four only this one is designed as hidden.
  D(Rectangle1, "Rectangle1", nullptr, 3, {1, 39, 945, 522}, ALL, false);
  DesignRect(Rectangle1, RGB(255, 255, 255), RGB(0, 0, 0), 0);
  D(Output, "Output", &Rectangle1, 0, {189, 52, 749, 496}, ALL);
  Output.SetText("");
  // Consolas has characters of equal width, so columns lined up with spaces in a report stay lined
  // up.
  Output.SetTextFont("Consolas", 0);
  Output.SetHasBorder(false);
  D(Canvas11, "Canvas11", &Output, 0, {269, 137, 375, 222}, L | T);
  Canvas11.SetBackdrop("QuilmetGray4");
  D(HelpMsg2, "HelpMsg2", &Canvas11, 0, {272, 273, 375, 79}, L | T);
  DesignLabel(HelpMsg2, "Output Log is Empty", 1, RGB(99, 97, 97), "System", 16);
  // Not inside Rectangle1 but created after it, and so stacked above it. The list ends at x 175
  // and Output starts at 189, which leaves 14 pixels of the rectangle uncovered between them.
  D(LogList, "LogList", nullptr, 3, {1, 38, 174, 530}, L | T | B);
  DesignList(LogList, 1, "", true, "Output List", Selection::Multiple, 13);
}

// The SumStats page: the calculators' grid with its result, slider, rate options and chart,
// the calculator list, the title, the Stat Guide icon and the Example Data button.
void DesignSumStatsPage() {
  // Most of the page lies inside this grid; only the calculator list, title, icon, Line4 and
  // example button are placed on the page itself.
  D(SumGrid, "SumGrid", nullptr, 4, {190, 93, 756, 477}, ALL);
  DesignList(SumGrid, 12, "", false, "", Selection::Single);
  // Replaces the System font that DesignList has just set. Courier's equal character widths keep
  // figures in line.
  SumGrid.SetTextFont("Courier", 0);
  SumGrid.SetGridLines(1, 1);
  D(TextArea1, "TextArea1", &SumGrid, 0, {269, 265, 81, 100}, L | T, false);
  TextArea1.SetText("");
  TextArea1.SetTextFont("Courier", 0);
  D(SumOut2, "SumOut2", &SumGrid, 0, {235, 223, 640, 347}, ALL);
  // Only a start text, as "Untitled" is elsewhere in this layout.
  DesignLabel(SumOut2, "Untitled", 0, RGB(0, 0, 0), "Courier");
  D(Canvas12, "Canvas12", &SumGrid, 0, {548, 111, 205, 100}, L | T);
  D(SliderLabel1, "SliderLabel1", &Canvas12, 0, {548, 131, 192, 20}, L | T);
  DesignLabel(SliderLabel1, "95% Confidence Level", 1);
  D(Slider1, "Slider1", &Canvas12, 0, {548, 151, 192, 33}, L | T);
  // The range comes before the value, so that 95 is set within limits that already hold it. The
  // caption of SliderLabel1 spells out 95 by hand and has to change together with this start
  // value.
  Slider1.SetRange(80, 99, 1, 1);
  Slider1.SetValue(95);
  D(Canvas15, "Canvas15", &SumGrid, 0, {218, 131, 221, 212}, L | T);
  D(RoundRectangle1, "RoundRectangle1", &Canvas15, 0, {218, 138, 212, 195}, L | T | R);
  DesignRect(RoundRectangle1, RGB(255, 255, 255), RGB(128, 128, 128), 1, 16);
  DesignLine(EpiLine1, "EpiLine1", &RoundRectangle1, 0, 218, 170, 426, 170, RGB(127, 127, 127), true);
  D(EpiLabel1, "EpiLabel1", &Canvas15, 0, {238, 142, 181, 24}, L | T | R);
  DesignLabel(EpiLabel1, "Epi Rate Options");
  // Three parallel arrays: position i gives the button, its name and its top edge. A further
  // button needs an entry in each and a higher loop bound.
  RadioButton* epi[] = {&EpiButton1, &EpiButton2, &EpiButton3, &EpiButton4, &EpiButton5};
  const char* epiNames[] = {"EpiButton1", "EpiButton2", "EpiButton3", "EpiButton4", "EpiButton5"};
  const int epiTops[] = {184, 213, 242, 271, 299};
  for (int i = 0; i < 5; ++i) {
    D(*epi[i], epiNames[i], &Canvas15, 0, {238, epiTops[i], 181, 20}, L | T | R);
    // Only the first button (i == 0) starts chosen, so exactly one option of the group is on.
    DesignCheck(*epi[i], "Untitled", i == 0);
  }
  // Its frame crosses that of SumOut2 (both cover x 433 to 875, y 223 to 550), and being created
  // later it lies on top.
  D(GraphCanvas2, "GraphCanvas2", &SumGrid, 0, {433, 192, 507, 358}, ALL);
  GraphCanvas2.SetHelpTag("Click chart to view options");
  D(ChartCanvas, "ChartCanvas", &SumGrid, 0, {228, 103, 380, 84}, L | T, false);
  ChartCanvas.SetHelpTag("Click chart to show options");
  D(SumStatList, "SumStatList", nullptr, 4, {1, 93, 188, 477}, L | T | B);
  DesignList(SumStatList, 1, "", true, "", Selection::Single, 13);
  SumStatList.SetScrollBars(0, 2);
  SumStatList.SetHasBorder(false);
  SumStatList.SetHelpTag("Select statistical procedure");
  D(SumTitle, "SumTitle", nullptr, 4, {201, 53, 508, 24}, L | T | R);
  DesignLabel(SumTitle, "Untitled", 0, RGB(76, 76, 76), "Helvetica Neue", 18);
  // Opens the way to the Stat Guide, going by its help tag; the example data belongs to
  // PushButton1, not to this canvas.
  D(ExampleCanvas, "ExampleCanvas", nullptr, 4, {74, 46, 38, 36}, L | T);
  ExampleCanvas.SetBackdrop("NotevaneIcon236");
  ExampleCanvas.SetHelpTag("View Stat Guide");
  // Hidden, and its points slant from 89, 18 to 149, 78; they need replacing before the line can
  // serve as a level rule.
  DesignLine(Line4, "Line4", nullptr, 4, 89, 18, 149, 78, RGB(0, 0, 0), false);
  D(PushButton1, "PushButton1", nullptr, 4, {806, 49, 118, 34}, T | R);
  PushButton1.SetCaption("Example Data");
  PushButton1.SetHelpTag("Load Example Data");
}

// The Tables page: the variable and role lists, the two control filters, the table options
// and the banner table sheet.
void DesignTablesPage() {
  // Stretches with the window's height, while the row list beside it holds to the top and the
  // column list to the bottom.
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
    // Shifting each frame by the same dx keeps a filter's parts together: with 150 the list moves
    // from x 19 to 169 and ends at 307, inside TableControls, which ends at 316. The names are
    // passed as text because D cannot read them from the objects.
    D(list, listName, &TableControls, 0, {19 + dx, 326, 138, 84}, L | B);
    DesignList(list, 1, "192", true, "", Selection::Single, 13);
    // The list is 84 high and its lower part is covered by the operator and value strip, so it
    // gets no scroll bars.
    list.SetScrollBars(0, 0);
    D(canvas, canvasName, &list, 0, {28 + dx, 375, 122, 30}, L | T);
    // Starts disabled, matching the operator, which starts at index 0, "None".
    D(value, valueName, &canvas, 0, {98 + dx, 379, 48, 22}, L | B, true, false);
    value.SetText("");
    value.SetAlignment(1);
    D(op, opName, &canvas, 0, {31 + dx, 380, 58, 20}, L | T);
    DesignPopup(op, ops, 0, true);
  };
  controlFilter(CtlVar1, "CtlVar1", Canvas17, "Canvas17", TableCtlVal1, "TableCtlVal1", TableCtlVar1, "TableCtlVar1", 0);
  controlFilter(CtlVar2, "CtlVar2", Canvas18, "Canvas18", TableCtlVal2, "TableCtlVal2", TableCtlVar2, "TableCtlVar2", 150);
  // This is the box's short form, which ends at y 563. TableHeaderText at y 588 lies below that
  // edge, and TableComboBox2 (549 to 569) crosses it.
  D(TableOptions, "TableOptions", nullptr, 5, {10, 413, 306, 150}, L | B);
  TableOptions.SetCaption("Table Options");
  D(TablePercent, "TablePercent", &TableOptions, 0, {20, 442, 199, 20}, L | T);
  DesignCheck(TablePercent, "Show Percent (%) Symbol", true);
  D(TableComboBox1, "TableComboBox1", &TableOptions, 0, {20, 512, 43, 20}, L | T);
  // The rows count up from "0", so here the index equals the number of decimals.
  DesignPopup(TableComboBox1, {"0", "1", "2", "3", "4"}, 0, true);
  D(Label2, "Label2", &TableOptions, 0, {70, 512, 100, 20}, L | T);
  DesignLabel(Label2, "Table Decimals");
  D(TableComboBox2, "TableComboBox2", &TableOptions, 0, {20, 549, 43, 20}, L | T);
  // The start value "2" is put in front of the run 0 to 4, so it appears at index 0 and again at
  // index 3. The index is therefore not the number of decimals; use the chosen text.
  DesignPopup(TableComboBox2, {"2", "0", "1", "2", "3", "4"}, 0, true);
  D(Label3, "Label3", &TableOptions, 0, {70, 549, 229, 20}, L | T);
  DesignLabel(Label3, "Margin of Error Decimals");
  D(TableVarName, "TableVarName", &TableOptions, 0, {20, 475, 276, 20}, L | T);
  DesignCheck(TableVarName, "Use Variable Name for Column Headings", true);
  D(Canvas19, "Canvas19", &TableOptions, 0, {279, 428, 35, 35}, L | T);
  D(TableHeaderText, "TableHeaderText", &TableOptions, 0, {20, 588, 286, 22}, L | T);
  // The limit of 50 is in place before the text, which at 14 characters fits.
  TableHeaderText.SetLimitText(50);
  // This is real text, greyed below to look like a hint, so reading the field before anyone types
  // returns "Default Header".
  TableHeaderText.SetText("Default Header");
  TableHeaderText.SetTextColor(RGB(127, 127, 127));
  // The columns add up to 300 + 10 x 100 = 1300 pixels in a frame of 598, hence both scroll bars
  // below.
  D(TableSpreadsheet, "TableSpreadsheet", nullptr, 5, {335, 38, 598, 525}, ALL);
  DesignList(TableSpreadsheet, 11, "300,100,100,100,100,100,100,100,100,100,100", true, "");
  TableSpreadsheet.SetGridLines(1, 1);
  TableSpreadsheet.SetScrollBars(1, 1);
}

// The window's own controls: separator, status strip.
void DesignWindowStrip() {
  // No container and page 0 mean that a control belongs to the window and not to one page.
  D(Separator1, "Separator1", nullptr, 0, {0, 569, 945, 2}, L | R | B);
  D(Canvas1, "Canvas1", nullptr, 0, {-1, 569, 946, 31}, L | R | B);
  // Status2 and Status3 keep to the right edge while Status1 stretches. Status3 ends at 937, which
  // leaves the same 8 pixels to the window's edge at 945 as Status1 has on the left.
  D(Status2, "Status2", &Canvas1, 0, {660, 575, 134, 20}, R | B);
  DesignLabel(Status2, "Untitled");
  D(Status3, "Status3", &Canvas1, 0, {803, 575, 134, 20}, R | B);
  DesignLabel(Status3, "Untitled");
  D(Status1, "Status1", &Canvas1, 0, {8, 575, 399, 20}, L | R | B);
  DesignLabel(Status1, "Untitled");
  // Hidden at the start together with its group, the counter and the two arrows, which are
  // themselves designed as visible.
  D(SumStatCtl, "SumStatCtl", &Canvas1, 0, {516, 572, 110, 26}, L | B, false);
  D(CalcCounter, "CalcCounter", &SumStatCtl, 0, {551, 574, 20, 20}, L | B);
  DesignLabel(CalcCounter, "0", 1, RGB(255, 254, 254));
  CalcCounter.SetMiddle(true);  // on the badge the saved-calculation group draws behind it
  CalcCounter.SetHelpTag("View saved procedures");
  D(ButtonR, "ButtonR", &SumStatCtl, 0, {572, 570, 34, 30}, L | B);
  ButtonR.SetCaption(">");
  D(ButtonL, "ButtonL", &SumStatCtl, 0, {516, 570, 35, 30}, L | B);
  ButtonL.SetCaption("<");
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation

void CreateControls() {
  // Every D call adds its control to Controls, so without this a second call would register each
  // one twice.
  Controls.Clear();
  // The size all frames here are measured against: the status strip, for instance, ends at 569 +
  // 31 = 600.
  Controls.SetDesignSize(945, 600);

  // The caption order is the page order. The panel's value counts from 0 while D counts pages from
  // 1, so value 0 is Explore, designed as page 1.
  D(TabPanel1, "TabPanel1", nullptr, 0, {1, 0, 945, 570}, ALL);
  TabPanel1.SetCaptions({"       Explore       ", "         Data         ", "    Output Log   ", "     SumStats    ",
                         "      Tables     "});
  TabPanel1.SetValue(0);

  // Each page keeps the order of its own controls (their stacking and Tab order); the page
  // tabs come first and the status strip last, over every page.
  DesignExplorePage();
  DesignDataPage();
  DesignOutputLogPage();
  DesignSumStatsPage();
  DesignTablesPage();
  DesignWindowStrip();
}

}  // namespace MainWindow
