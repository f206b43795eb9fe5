/*
 * Composes a case filter from one or two conditions in control models kept at namespace scope, and
 * applies it to the data set or removes it. Open rebuilds the models, fills the list and, while a
 * filter is active, puts its stored conditions back. The select, operator and join handlers write
 * columns and operators into Tools1, while the comparison values stay in the text fields until
 * Request gathers everything. MainButton checks that request and runs Set, or runs Reset. Set
 * stores the filter as seven cells in Tools1::FilterArray, which Open reads back by the same
 * positions.
 */
#include "transform/Filter1.h"

#include <string>
#include <variant>

#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/CommandGuard.h"
#include "pages/DataGrid.h"
#include "pages/WindowFrame.h"
#include "texts/OptionTexts.h"
#include "texts/PageTexts.h"
#include "texts/StatusTexts.h"
#include "transform/CaseFilter.h"
#include "ui/NoticeRoutines.h"
#include "ui/PickList.h"

namespace Filter1 {

ui::Label FilterLab, StaticText1, StaticText2;
ui::CheckBox CheckBox1;
ui::PushButton PushButton1, PushButton2, PushButton3, PushButton4;
ui::GroupBox GroupBox1;
ui::TextField TextField1, TextField2;
ui::PopupMenu ComboBox1, ComboBox2;
ui::RadioButton Condition1, Condition2, Condition3;
ui::ListBox List1;
ui::Form Controls;

namespace {

constexpr const char* kSelectVariable = "Select Variable";
constexpr const char* kSetFilter = "Set Filter";
constexpr int kWideButton = 168, kNarrowButton = 63;

std::int64_t Idx(double v) { return Text::TruncIndex(v); }
std::string None() { return TranslationMainWindow::MainLabelOptionsNone(""); }

// The order of these calls in ResetProperties is the order in which Controls receives the
// controls. The rectangle is left, top, width and height.
template <class C>
C& D(C& c, const char* name, ui::Control* in, ui::Rect r, bool visible = true, bool enabled = true) {
  c.Design(name, in, 0, r, ui::AnchorLeft | ui::AnchorTop, visible, enabled);
  Controls.Add(c);
  return c;
}

// Holds references, so a write through it changes the controls and the Tools1 values themselves. A
// returned copy stays valid because nothing it refers to is local to a function.
struct Condition {
  ui::Label& name;
  ui::PopupMenu& op;
  ui::TextField& value;
  ui::PushButton& select;
  double& column;
  std::string& opText;
};
// A number other than 2 gives the first condition.
Condition Of(int which) {
  if (which == 2) return {StaticText2, ComboBox2, TextField2, PushButton2, Tools1::DCF2, Tools1::DCF2Op};
  return {StaticText1, ComboBox1, TextField1, PushButton1, Tools1::DCF1, Tools1::DCF1Op};
}

// The select button follows only when button is true. Turning the condition on leaves that button
// as it is, because ListCellClick enables it once a list row has been clicked.
void SecondConditionEnabled(bool on, bool button) {
  if (button) PushButton2.SetEnabled(on);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&StaticText2, &ComboBox2, &TextField2}) c->SetEnabled(on);
}

Transform::FilterJoin Join() {
  if (Condition1.Value()) return Transform::FilterJoin::And;
  if (Condition2.Value()) return Transform::FilterJoin::Or;
  return Transform::FilterJoin::Neither;
}

// The operator texts are only as fresh as the last OperatorChange, so code that moves an operator
// box has to call that handler before a request is built.
Transform::FilterRequest Request() {
  Transform::FilterRequest r;
  r.first = {Idx(Tools1::DCF1), Tools1::DCF1Op, TextField1.Text()};
  r.second = {Idx(Tools1::DCF2), Tools1::DCF2Op, TextField2.Text()};
  r.join = Join();
  return r;
}

// These codes match the numbers ConditionAction takes and the order of the radios array in Open,
// so the three must change together.
double JoinCode() { return Condition1.Value() ? 1 : Condition2.Value() ? 2 : 3; }

// Narrowing the button makes room for the name: at 168 wide it reaches from 165 to 333 and
// overlaps the label that starts at 243, at 63 it ends at 228.
void ShowChosen(const Condition& c, const std::string& name) {
  c.name.SetText(name);
  c.select.SetWidth(kNarrowButton);
  c.select.SetCaption("Select");
  c.name.SetVisible(true);
}

// Expects a request that CheckFilter has accepted, as MainButton sees to. The result's column
// serves both as the filter column and as the new variable count, because the filter variable is
// the last one: column 9 means Vars becomes 9.
void Set() {
  const Transform::FilterRequest request = Request();
  const Transform::FilterResult res =
      Transform::ApplyFilter(Stats1::Array1, Idx(Stats1::Vars), Idx(Stats1::Count1), request);
  const double column = static_cast<double>(res.column);
  Stats1::Vars = column;
  Stats1::FilterData = true;
  Stats1::DCF = column;
  Stats1::FilterMsg = res.description;
  // Cells 0 to 2 hold the first condition's column, operator row and value, cells 3 to 5 the
  // second's, and cell 6 the join code. When the second condition is not used its column is stored
  // as 0, while its operator row and text are stored as they stand.
  Tools1::FilterArray = {Tools1::DCF1,
                         static_cast<double>(ComboBox1.ListIndex()),
                         TextField1.Text(),
                         request.UsesSecond() ? Tools1::DCF2 : 0.0,
                         static_cast<double>(ComboBox2.ListIndex()),
                         TextField2.Text(),
                         JoinCode()};
  PushButton4.SetCaption(TranslationMainWindow::ButtonReset(""));
  Tools1::DataChanged = true;
  Tools1::DataRefresh();
  DataPage::VariablesAppended(column, column);
  // Adding the row at the end keeps the list in column order, which SelectButton relies on to turn
  // a row into a column.
  List1.AddRow({Stats1::NameOf(column), std::to_string(res.column)});
  List1.SetRowPicture(List1.ListCount() - 1, "Data16");
  DataPage::RowMarksChanged();
}

void Reset() {
  CheckBox1.SetValue(false);
  CheckBox1Action();
  Tools1::FilterArray.assign(7, Tools1::Cell{});
  for (int which : {1, 2}) {
    const Condition c = Of(which);
    c.name.SetText("");
    c.op.SetListIndex(0);
    // Copies the text of the box's first row into Tools1; without this call the operator of the
    // filter just removed would stay there.
    OperatorChange(which);
    c.value.SetText("");
    c.select.SetWidth(kWideButton);
    c.select.SetCaption(kSelectVariable);
  }
  PushButton4.SetCaption(kSetFilter);
  PushButton4.SetEnabled(false);
  // The radio has to be on before the handler runs, since ConditionAction(3) returns at once when
  // "Neither" is off.
  Condition3.SetValue(true);
  ConditionAction(3);
  SecondConditionEnabled(false, true);
  StaticText1.SetVisible(false);
  StaticText2.SetVisible(false);
  Stats1::FilterData = false;
  Stats1::FilterMsg = TranslationMainWindow::MainLabelStatus11("");
  Stats1::DCF = 0;
  Tools1::DCF1 = 0;
  Tools1::DCF2 = 0;
  // The row labels lose their marks and read again as case numbers (or the ID
  // variable's values); the filter variable stays an ordinary variable.
  DataPage::RowMarksChanged();
}

}  // namespace

void ResetProperties() {
  Controls.Clear();
  Controls.SetDesignSize(565, 345);
  D(FilterLab, "FilterLab", nullptr, {17, 10, 504, 70});
  FilterLab.SetText(
      "Use up to two variables to exclude observations from subsequent analyses. The rows excluded from the analysis "
      "are indicated by a bold X.  A filter variable will be added to the spreadsheet.  The control feature in the "
      "statistical procedure module can be used in addition to filtering.");
  D(CheckBox1, "CheckBox1", nullptr, {224, 87, 89, 19});
  CheckBox1.SetCaption("Use Filter");
  CheckBox1.SetValue(false);
  D(PushButton3, "PushButton3", nullptr, {461, 302, 90, 34});
  PushButton3.SetCaption("Cancel");
  D(PushButton4, "PushButton4", nullptr, {360, 302, 90, 34});
  PushButton4.SetCaption(kSetFilter);
  // The group starts disabled until CheckBox1Action opens it. Controls inside it are placed from
  // the window's corner, not the group's: TextField2 has its top at 245, within the group's span
  // from 124 to 291.
  D(GroupBox1, "GroupBox1", nullptr, {11, 124, 537, 167}, true, false);
  GroupBox1.SetCaption("Select Cases If . . .  ");
  D(StaticText1, "StaticText1", &GroupBox1, {243, 163, 99, 20}, false);
  StaticText1.SetText("Variable");
  D(TextField1, "TextField1", &GroupBox1, {446, 160, 90, 26});
  TextField1.SetText("");
  // A stored filter keeps the row number and not the text, so the order matters: row 2 is ">" when
  // Open restores it. "None" has to stay at row 0, which ResetProperties and Reset select.
  const std::vector<std::string> ops = {None(), "=", ">", "<", "<>"};
  D(ComboBox1, "ComboBox1", &GroupBox1, {357, 157, 67, 26});
  D(PushButton1, "PushButton1", &GroupBox1, {165, 157, kWideButton, 34}, true, false);
  PushButton1.SetCaption(kSelectVariable);
  D(TextField2, "TextField2", &GroupBox1, {446, 245, 90, 26}, true, false);
  TextField2.SetText("");
  D(ComboBox2, "ComboBox2", &GroupBox1, {357, 242, 67, 26}, true, false);
  D(StaticText2, "StaticText2", &GroupBox1, {243, 249, 99, 20}, false, false);
  StaticText2.SetText("Variable");
  D(PushButton2, "PushButton2", &GroupBox1, {165, 242, kWideButton, 34}, true, false);
  PushButton2.SetCaption(kSelectVariable);
  for (ui::PopupMenu* m : {&ComboBox1, &ComboBox2}) {
    m->SetEditable(true);
    m->SetRows(ops);
    m->SetListIndex(0);
  }
  D(Condition2, "Condition2", &GroupBox1, {234, 206, 54, 22});
  Condition2.SetCaption("Or");
  D(Condition1, "Condition1", &GroupBox1, {168, 206, 63, 22});
  Condition1.SetCaption("And");
  D(Condition3, "Condition3", &GroupBox1, {298, 206, 76, 22});
  Condition3.SetCaption("Neither");
  Condition3.SetValue(true);
  D(List1, "List1", &GroupBox1, {21, 155, 133, 121});
  List1.DeleteAllRows();
  ui::DressPickList(List1);
  List1.SetHasHeading(false);
  List1.SetSelectionType(ui::Selection::Multiple);
  List1.SetTextFont("System", 13);
  List1.SetDefaultRowHeight(static_cast<int>(Tools1::Win8ListHt) + 6);
}

void Open() {
  // Every way out of the window closes it, so the command builds a fresh one. Its
  // operator boxes show "None", and "Neither" is on: the rule of that radio runs, so a
  // second column left from an earlier use is not taken as a second condition.
  ResetProperties();
  OperatorChange(1);
  OperatorChange(2);
  ConditionAction(3);
  const std::int64_t vars = Idx(Stats1::Vars);
  List1.BeginUpdate();
  for (std::int64_t c = 1; c <= vars; ++c) {
    List1.AddRow({Stats1::NameOf(static_cast<double>(c)), std::to_string(c)});
    List1.SetRowPicture(List1.ListCount() - 1, "Data16");
  }
  List1.EndUpdate();
  // With no filter active the main button waits for SelectButton(1), so a first column has been
  // picked in this window before Set can run.
  if (!Stats1::FilterData) {
    PushButton4.SetCaption(kSetFilter);
    PushButton4.SetEnabled(false);
    return;
  }
  // A missing cell, or one that holds no number, reads as 0. The conditional yields a temporary,
  // which the const reference keeps alive until the lambda returns.
  auto num = [](int i) {
    const auto& cell = Tools1::FilterArray.size() > static_cast<std::size_t>(i) ? Tools1::FilterArray[i] : Tools1::Cell{};
    if (const double* d = std::get_if<double>(&cell)) return *d;
    return 0.0;
  };
  auto text = [](int i) {
    const auto& cell = Tools1::FilterArray.size() > static_cast<std::size_t>(i) ? Tools1::FilterArray[i] : Tools1::Cell{};
    if (const std::string* s = std::get_if<std::string>(&cell)) return *s;
    if (const double* d = std::get_if<double>(&cell)) return Text::NumStr(*d);
    return std::string();
  };
  StaticText1.SetVisible(true);
  CheckBox1.SetValue(true);
  CheckBox1Action();
  StaticText1.SetText(Stats1::NameOf(static_cast<double>(Idx(num(0)))));
  ComboBox1.SetListIndex(static_cast<int>(num(1)));
  OperatorChange(1);
  TextField1.SetText(text(2));
  PushButton1.SetWidth(kNarrowButton);
  PushButton1.SetCaption("Select");
  PushButton4.SetEnabled(true);
  PushButton4.SetCaption(TranslationMainWindow::ButtonReset(""));
  const int join = static_cast<int>(num(6));
  ui::RadioButton* radios[] = {&Condition1, &Condition2, &Condition3};
  // A code outside 1 to 3, such as the 0 read from a missing cell, leaves "Neither" on as
  // ResetProperties set it, and the next test then shows no second condition.
  if (join >= 1 && join <= 3) {
    radios[join - 1]->SetValue(true);
    ConditionAction(join);
  }
  if (join == 3 || join < 1 || join > 3) {
    SecondConditionEnabled(false, false);
    StaticText2.SetVisible(false);
    return;
  }
  StaticText2.SetText(Stats1::NameOf(static_cast<double>(Idx(num(3)))));
  ComboBox2.SetListIndex(static_cast<int>(num(4)));
  OperatorChange(2);
  TextField2.SetText(text(5));
  StaticText2.SetVisible(true);
  PushButton2.SetWidth(kNarrowButton);
  PushButton2.SetCaption("Select");
  SecondConditionEnabled(true, false);
}

void CheckBox1Action() { GroupBox1.SetEnabled(CheckBox1.Value()); }

void SelectButton(int which) {
  const int row = List1.ListIndex();
  if (row < 0) return;  // no row selected: nothing to take
  const Condition c = Of(which);
  // Rows count from 0 and columns from 1, so row 4 is column 5.
  c.column = row + 1.0;
  ShowChosen(c, List1.Cell(row, 0));
  // Only the first variable unlocks the main button; the second one is optional.
  if (which == 1) {
    PushButton4.SetCaption(kSetFilter);
    PushButton4.SetEnabled(true);
  }
}

void OperatorChange(int which) {
  const Condition c = Of(which);
  c.opText = c.op.Text();
}

// Going from "And" to "Or" does not close the second condition: a call for "And" that finds it off
// and "Or" on does nothing. "Neither" also clears DCF2, so a column picked earlier is not taken as
// a second condition.
void ConditionAction(int which) {
  if (which == 3) {
    if (!Condition3.Value()) return;
    SecondConditionEnabled(false, true);
    Tools1::DCF2 = 0;
    return;
  }
  const ui::RadioButton& radio = which == 1 ? Condition1 : Condition2;
  if (radio.Value()) SecondConditionEnabled(true, false);
  else if (!Condition1.Value() && !Condition2.Value()) SecondConditionEnabled(false, true);
}

void ListCellClick() {
  PushButton1.SetEnabled(true);
  if (!Condition3.Value()) PushButton2.SetEnabled(true);
}

void MainButton() {
  // A filter that runs out of memory takes back the column it appended (the data set's guard).
  MainWindow::GuardMemory("Out of Memory", [] {
    // Setting needs the box checked and no filter active. Otherwise Reset runs, for an active
    // filter even with the box checked.
    if (CheckBox1.Value() && !Stats1::FilterData) {
      const std::string refusal =
          Transform::CheckFilter(Request(), Idx(Stats1::Vars), Stats1::Array1.DecimalSeparator());
      if (!refusal.empty()) Tools1::MessageBox("Procedure Help", refusal);
      else Set();
    } else {
      Reset();
    }
  });
  // Written after the guarded part, so the status texts follow a set, a reset and a refusal alike;
  // a refusal leaves FilterMsg as it was.
  MainWindow::Status1.SetText(Stats1::FilterMsg);
  MainWindow::Status3.SetText(DataPage::VariablesText());
}

bool PaintListCell(ui::Graphics& g, int row, bool dark) { return ui::PaintPickRow(g, List1.Selected(row), dark); }
ui::Color ListTextColor(int row, bool dark) { return ui::PickRowTextColor(List1.Selected(row), dark); }

}  // namespace Filter1
