/*
 * Lays out the controls of the Recode Variables window in code and sets the texts that depend on
 * the chosen tab. DesignControls builds the layout through small helpers, which place a control,
 * register it in the form and give it its starting content. The form doubles as the built flag:
 * while it holds controls, DesignControls does nothing, so OpenFresh clears it first to get a new
 * window. ShowOnTab brings the window up on a given tab, refills the variable list and ends with
 * Dress, which matches the run button, note and Undo button to that tab. The controls are
 * namespace-level objects shared with the operations and handlers, so what the user entered stays
 * until a redesign overwrites it.
 */
#include "transform/Recode1Design.h"

#include "model/Stats1.h"

namespace Recode1 {

ui::Label RecodeNote, StaticText1, StaticText2, StaticText3, StaticText4, StaticText5, StaticText6, StaticText8,
    StaticText9, StaticText10, StaticText11, StaticText12, StaticText16, Label3, TrimVarLabel;
ui::PushButton PushButton1, PushButton2, PushButton4, PushButton5;
ui::GroupBox GroupBox1;
ui::Separator Separator1, Separator3;
// Registration order follows the calls in DesignControls. An empty form is what allows the layout
// to be built again.
ui::Form Controls;

namespace {

const ui::Color kDarkGrey = ui::RGB(84, 84, 84);

// Returns the control under its own type, so callers can go on with list or label setters. A Rect
// is left, top, width, height in window coordinates, also for a control inside a parent: RNewVal
// ends at 557 + 51 = 608, within GroupBox1, which ends at 193 + 433 = 626.
template <class C>
C& D(C& c, const char* name, ui::Control* in, int page, ui::Rect r, bool visible = true, bool enabled = true) {
  c.Design(name, in, page, r, ui::AnchorLeft | ui::AnchorTop, visible, enabled);
  Controls.Add(c);
  return c;
}
// The align argument counts from 1 while SetAlignment counts from 0: 1 becomes 0 (left), 2 becomes
// 1 (centred), and anything else becomes 2 (right). Code that calls SetAlignment directly must use
// the 0-based scale.
ui::Label& L(ui::Label& l, const char* name, ui::Control* in, int page, ui::Rect r, const std::string& text,
             int align = 1, bool enabled = true) {
  D(l, name, in, page, r, true, enabled);
  l.SetText(text);
  l.SetAlignment(align == 1 ? 0 : align == 2 ? 1 : 2);  // left, centred, right
  return l;
}
ui::PushButton& P(ui::PushButton& b, const char* name, int page, ui::Rect r, const std::string& caption) {
  D(b, name, nullptr, page, r);
  b.SetCaption(caption);
  return b;
}
// Switches the button off, so a group's default choice has to be set after this call. An empty tag
// leaves the help tag untouched.
ui::RadioButton& O(ui::RadioButton& b, const char* name, ui::Control* in, int page, ui::Rect r, const std::string& caption,
                   const std::string& tag) {
  D(b, name, in, page, r);
  b.SetValue(false);
  b.SetCaption(caption);
  if (!tag.empty()) b.SetHelpTag(tag);
  return b;
}
ui::CheckBox& C(ui::CheckBox& b, const char* name, int page, ui::Rect r, const std::string& caption, const std::string& tag) {
  D(b, name, nullptr, page, r);
  b.SetValue(false);
  b.SetCaption(caption);
  b.SetHelpTag(tag);
  return b;
}
// The text passed here is also what a redesign puts back over anything typed.
ui::TextField& F(ui::TextField& f, const char* name, ui::Control* in, int page, ui::Rect r, const std::string& text,
                 bool enabled = true) {
  D(f, name, in, page, r, true, enabled);
  f.SetText(text);
  return f;
}

// One note per tab, in tab order, indexed by Dress. Adjacent literals join into one string and
// only the comma ends a note: losing one would merge two notes, shift those after it and make
// index 5 read past the end.
const char* kNotes[] = {
    "Use Recode to create a new variable from an existing numerical variable. This feature combines a series of "
    "values into meaningful categories. Begin by selecting one or more variables in the listbox.  New variable names "
    "are automated if selecting more than one variable.  Use the Strings tab to recode a variable with non-numerical "
    "values.",
    "Use Compute to mathematically manipulate a numerical variable's values.  Begin by selecting one or more "
    "variables in the listbox.  New variable names are automated if selecting more than one variable.  All options, "
    "other than Duplicate, require numerical data.",
    "Use Combine to create a variable that is a mathematical combination of two other numerical variables. This "
    "feature creates a new variable that contains the result of the computation.  Repeat the operation to "
    "systematically combine several numerical variables into one.",
    "Use Find and Replace to change cell contents of variables selected in the list box. This feature replaces the "
    "contents of the selected variable instead of creating a new variable.  It is useful for correcting data entry "
    "errors or unusual entries such as dollar notation ($).  Leave the Replace box blank to delete the Find criteria "
    "when there is a match.",
    "Use Trim to create a variable that contains a truncated version of the original values.  As an example, banking "
    "data may present activity with common leading text followed by unique date or transaction numbers.  For this "
    "example, trimming the left most characters will condense data into common values so aggregate measures can be "
    "calculated by type of transaction.",
    "Create a new variable that recodes strings into 1 to 12 numerical categories.  Recoding strings into values "
    "greatly simplifies analysis, control, and recode operations.  Use the same recode value to combine multiple "
    "string categories into one meaningful category.  Category values must be between 1 and 12.  Use 0 to represent "
    "'Missing' categories.  Enter a value label for each category.",
};
// Indexed by TabPanel1's value, like kNotes and kRunCaptions; a new or moved tab needs the same
// change in all three and in the range checks against 5.
const char* kTitles[] = {"Recode Variable", "Compute Variable", "Combine Variables",
                         "Find and Replace", "Trim Values",      "Recode Strings"};
const char* kRunCaptions[] = {"Recode", "Compute", "Combine", "Replace", "Trim", "Recode"};

}  // namespace

void DesignControls() {
  // ShowOnTab calls this on every showing. Without the early return, each showing would register
  // the controls again and reset the fields to their starting texts.
  if (!Controls.Controls().empty()) return;
  Controls.SetDesignSize(670, 419);
  // Pages: 0 the window, 1 to 6 the tabs Recode to Strings.
  auto& list = D(RecodeList1, "RecodeList1", nullptr, 0, {20, 118, 133, 245});
  // Each row holds the variable's name and its data set column. The first column's 170 is wider
  // than the list's 133, so the column number begins beyond the right edge.
  list.SetColumnCount(2);
  list.SetColumnWidths("170,*");
  list.SetScrollBars(0, 1);
  list.SetHasHeading(true);
  list.SetHeading(0, "Variable List");
  list.SetSelectionType(ui::Selection::Multiple);
  P(PushButton1, "PushButton1", 0, {560, 376, 90, 34}, "Close");
  P(PushButton2, "PushButton2", 0, {454, 376, 90, 34}, "Reset");
  P(PushButton3, "PushButton3", 0, {348, 376, 90, 34}, "Recode");
  // The text is a placeholder until Dress puts in the note of the current tab.
  L(RecodeNote, "RecodeNote", nullptr, 0, {20, 14, 627, 83}, "RecodeNote", 1);
  D(TabPanel1, "TabPanel1", nullptr, 0, {173, 99, 474, 266});
  // The order of captions fixes the panel values 0 to 5 used throughout. A control's page is that
  // value plus 1, as page 0 is the window itself: Trim is value 4 and page 5.
  TabPanel1.SetCaptions({"Recode", "Compute", "Combine", "Replace", "Trim", "Strings"});
  // Compute.
  L(StaticText1, "StaticText1", nullptr, 2, {483, 161, 72, 24}, "New Var", 2, false);
  L(StaticText7, "StaticText7", nullptr, 2, {191, 190, 90, 24}, "Variable", 3);
  L(StaticText8, "StaticText8", nullptr, 2, {357, 162, 62, 24}, "Value", 2);
  O(OpMinus, "OpMinus", nullptr, 2, {306, 150, 36, 19}, "-", "Subtract value");
  O(OpPlus, "OpPlus", nullptr, 2, {306, 172, 36, 19}, "+", "Add value");
  O(OpMult, "OpMult", nullptr, 2, {306, 194, 36, 19}, "*", "Multiply by value");
  O(OpDiv, "OpDiv", nullptr, 2, {306, 216, 36, 18}, "/", "Divide by value");
  O(OpExp, "OpExp", nullptr, 2, {306, 238, 36, 18}, "^", "Use exponent such as 2 to square or .5 for square root");
  C(CheckBox2, "CheckBox2", 2, {306, 309, 110, 16}, "Duplicate", "Duplicate variable");
  C(CheckBox3, "CheckBox3", 2, {306, 330, 110, 16}, "Log", "Log variable");
  F(TextField1, "TextField1", nullptr, 2, {469, 191, 100, 26}, kPrompt, false);
  F(TextField2, "TextField2", nullptr, 2, {359, 191, 57, 26}, "");
  // Combine.
  O(OpDiv1, "OpDiv1", nullptr, 3, {322, 267, 36, 19}, "/", "Divide");
  O(OpMult1, "OpMult1", nullptr, 3, {322, 243, 36, 19}, "*", "Multiply");
  O(OpPlus1, "OpPlus1", nullptr, 3, {322, 218, 36, 19}, "+", "Plus");
  O(OpMinus1, "OpMinus1", nullptr, 3, {322, 193, 36, 19}, "-", "Minus");
  F(TextField3, "TextField3", nullptr, 3, {213, 226, 90, 26}, "");
  F(TextField4, "TextField4", nullptr, 3, {368, 226, 90, 26}, "");
  F(TextField5, "TextField5", nullptr, 3, {504, 226, 100, 26}, kPrompt);
  P(PushButton4, "PushButton4", 3, {213, 184, 90, 34}, "Var1");
  P(PushButton5, "PushButton5", 3, {368, 184, 90, 34}, "Var2");
  L(StaticText9, "StaticText9", nullptr, 3, {467, 227, 24, 21}, "=", 2);
  L(StaticText10, "StaticText10", nullptr, 3, {516, 197, 75, 21}, "New Var", 2);
  // Replace.
  F(TextField6, "TextField6", nullptr, 4, {384, 194, 195, 26}, "");
  F(TextField7, "TextField7", nullptr, 4, {384, 227, 195, 26}, "");
  L(StaticText11, "StaticText11", nullptr, 4, {211, 195, 161, 22}, "Find this value", 3);
  L(StaticText12, "StaticText12", nullptr, 4, {206, 228, 168, 22}, "Replace with this value", 3);
  L(StaticText13, "StaticText13", nullptr, 4, {386, 265, 196, 20}, "No Match Found", 2).SetTextColor(kDarkGrey);
  L(StaticText14, "StaticText14", nullptr, 4, {387, 169, 192, 20}, "Select Variable", 2);
  // The page argument decides the tab, not the place in this sequence: this label, the check
  // boxes, Label3 and Separator1 below belong to Compute, PushButton7 and Label1 to Recode.
  L(StaticText16, "StaticText16", nullptr, 2, {434, 194, 19, 17}, "=", 2);
  P(PushButton7, "PushButton7", 1, {292, 325, 43, 34}, "+");
  L(Label1, "Label1", nullptr, 1, {342, 331, 195, 20}, "Set Multiple Category Ranges", 1);
  C(CheckBox1, "CheckBox1", 2, {435, 309, 110, 16}, "Mean Center", "Create mean centered variable");
  C(CheckBox4, "CheckBox4", 2, {435, 330, 110, 16}, "Standardize", "Convert to standardized (z) scores");
  L(Label3, "Label3", nullptr, 2, {194, 271, 178, 25}, "Transformation Options", 1).SetTextColor(ui::RGB(255, 125, 10));
  D(Separator1, "Separator1", nullptr, 2, {377, 285, 246, 3});
  // Trim.
  O(Trim1, "Trim1", nullptr, 5, {201, 156, 144, 26}, "Trim from the left", "");
  O(Trim2, "Trim2", nullptr, 5, {201, 212, 144, 26}, "Trim from the right", "");
  O(Trim3, "Trim3", nullptr, 5, {201, 266, 144, 26}, "Trim a range", "");
  F(TrimText1, "TrimText1", nullptr, 5, {371, 157, 80, 26}, "Left");
  F(TrimText2, "TrimText2", nullptr, 5, {371, 212, 80, 26}, "Right");
  F(TrimText3, "TrimText3", nullptr, 5, {371, 267, 80, 26}, "Start");
  F(TrimText4, "TrimText4", nullptr, 5, {371, 305, 80, 26}, "End");
  L(TrimVarLabel, "TrimVarLabel", nullptr, 5, {512, 182, 100, 20}, "New Var", 2);
  F(TrimVarText, "TrimVarText", nullptr, 5, {512, 212, 100, 26}, kPrompt);
  D(Separator3, "Separator3", nullptr, 5, {469, 145, 27, 199});
  // Strings.
  auto& codes = D(Codebox2, "Codebox2", nullptr, 6, {193, 183, 434, 169});
  codes.SetScrollBars(0, 1);
  codes.SetColumnCount(4);
  codes.SetColumnWidths("180,60,40,160");
  codes.SetHasHeading(true);
  codes.SetHeading(0, "String Categories");
  codes.SetHeading(1, "     Count");
  codes.SetHeading(2, "Value");
  codes.SetHeading(3, "Value Label");
  // The category and its count are not opened for editing here; only the value and its label are.
  codes.SetColumnEditable(2, true);
  codes.SetColumnEditable(3, true);
  F(StringName, "StringName", nullptr, 6, {193, 145, 109, 26}, kPrompt);
  F(StringLabel, "StringLabel", nullptr, 6, {314, 145, 313, 26}, "Variable Label");
  // Recode: the group box of the single rule and the range grid.
  D(GroupBox1, "GroupBox1", nullptr, 1, {193, 145, 433, 168});
  L(StaticText15, "StaticText15", &GroupBox1, 1, {209, 190, 80, 21}, "If Variable", 1);
  F(RNewVal, "RNewVal", &GroupBox1, 1, {557, 190, 51, 26}, "");
  L(StaticText4, "StaticText4", &GroupBox1, 1, {545, 162, 73, 20}, "New Value", 2);
  L(StaticText6, "StaticText6", &GroupBox1, 1, {532, 191, 20, 20}, "=", 2);
  F(RNewVar, "RNewVar", &GroupBox1, 1, {430, 190, 97, 26}, kPrompt, false);
  L(StaticText3, "StaticText3", &GroupBox1, 1, {447, 162, 61, 20}, "New Var", 2, false);
  L(StaticText5, "StaticText5", &GroupBox1, 1, {382, 192, 45, 20}, "Then", 2);
  F(RValue, "RValue", &GroupBox1, 1, {328, 190, 51, 26}, "");
  L(StaticText2, "StaticText2", &GroupBox1, 1, {323, 162, 61, 20}, "Value", 2);
  O(OptionGT, "OptionGT", &GroupBox1, 1, {286, 219, 36, 24}, ">", "Greater than");
  O(OptionEQ, "OptionEQ", &GroupBox1, 1, {286, 190, 36, 24}, "=", "Equal to");
  O(OptionLT, "OptionLT", &GroupBox1, 1, {286, 162, 36, 24}, "<", "Less than");
  // Starts hidden, since it overlaps the single rule's controls: OptionGT covers 219 to 243 from
  // the top and the grid begins at 231.
  auto& ranges = D(Codebox1, "Codebox1", &GroupBox1, 1, {264, 231, 286, 66}, false);
  ranges.SetScrollBars(0, 1);
  ranges.SetColumnCount(3);
  ranges.SetColumnWidths("90,90,100");
  ranges.SetHasHeading(true);
  ranges.SetHeading(0, "Start Value");
  ranges.SetHeading(1, "End Value");
  ranges.SetHeading(2, "= New Value");
  for (int c = 0; c < 3; ++c) ranges.SetColumnEditable(c, true);
  P(PushButton6, "PushButton6", 0, {242, 376, 90, 34}, "Undo");
  // P always designs a button visible and enabled, so both are turned off afterwards. The button
  // sits on page 0, so changing tabs does not hide it by itself; Dress does that.
  PushButton6.SetVisible(false);
  PushButton6.SetEnabled(false);
  L(Label2, "Label2", nullptr, 0, {183, 382, 144, 20}, "Recoding..", 3).SetTextColor(kDarkGrey);
  Label2.SetVisible(false);
  // This is SetAlignment's own scale, where 1 means centred.
  for (ui::TextField* f : {&TrimText1, &TrimText2, &TrimText3, &TrimText4, &TrimVarText}) f->SetAlignment(1);
  // Must follow the O calls, which switch off all three Trim buttons.
  Trim1.SetValue(true);
}

// The order matters: without Clear, DesignControls would return at once and keep the old contents.
// ResetProperties follows the layout, and the range panel's closed state is set last, so it holds
// whatever ran before.
void OpenFresh() {
  Controls.Clear();
  DesignControls();
  ResetProperties();
  // The Recode tab in its single-rule state: the range grid closed.
  PushButton7.SetCaption("+");
  Codebox1.SetVisible(false);
  StaticText15.SetText("If Variable");
  StaticText15.SetAlignment(0);
  Label1.SetText("Set Multiple Category Ranges");
  Label2.SetVisible(false);
}

// Falls back to a general title when the panel's value is outside 0 to 5, which also keeps the
// array index in range.
std::string WindowTitle() {
  const int t = TabPanel1.Value();
  return t >= 0 && t <= 5 ? kTitles[t] : "Recode Variables";
}

// For a tab value outside 0 to 5 everything stays as it was.
void Dress() {
  const int tab = TabPanel1.Value();
  if (tab < 0 || tab > 5) return;
  PushButton3.SetCaption(kRunCaptions[tab]);
  RecodeNote.SetText(kNotes[tab]);
  // Undo shows on the Replace tab only. Just its visibility changes here; whether it is enabled is
  // left alone.
  PushButton6.SetVisible(tab == 3);
}

// A tab outside 0 to 5 opens Recode, so 9 becomes 0. The controls must be laid out before the
// panel's value is read.
void ShowOnTab(int tab) {
  DesignControls();
  if (tab < 0 || tab > 5) tab = 0;
  // Showing the window on the tab it already has skips TabChanged, so that tab's state is kept.
  if (TabPanel1.Value() != tab) {
    TabPanel1.SetValue(tab);
    TabChanged();
  }
  FillVariableList();
  // An open range grid is closed when the window comes up on Recode, and the label returns to its
  // single-rule text. On other tabs the grid keeps its state.
  if (tab == 0 && Codebox1.Visible()) {
    Codebox1.SetVisible(false);
    StaticText15.SetText("If Variable");
  }
  // Runs even when the tab did not change, as after a fresh layout, where the note is still the
  // placeholder.
  Dress();
}

}  // namespace Recode1
