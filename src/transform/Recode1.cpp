#include "transform/Recode1.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/CommandGuard.h"
#include "pages/DataGrid.h"
#include "pages/WindowFrame.h"
#include "texts/OptionTexts.h"
#include "ui/NoticeRoutines.h"

namespace Recode1 {

ui::TabPanel TabPanel1;
ui::ListBox RecodeList1;
ui::PushButton PushButton3, PushButton6, PushButton7;
ui::Label Label2, Label1, StaticText7, StaticText13, StaticText14, StaticText15;
ui::TextField RValue, RNewVal, RNewVar;
ui::RadioButton OptionGT, OptionEQ, OptionLT;
ui::ListBox Codebox1;
ui::TextField TextField1, TextField2;
ui::RadioButton OpMinus, OpPlus, OpMult, OpDiv, OpExp;
ui::CheckBox CheckBox1, CheckBox2, CheckBox3, CheckBox4;
ui::TextField TextField3, TextField4, TextField5;
ui::RadioButton OpDiv1, OpMult1, OpPlus1, OpMinus1;
ui::TextField TextField6, TextField7;
ui::RadioButton Trim1, Trim2, Trim3;
ui::TextField TrimText1, TrimText2, TrimText3, TrimText4, TrimVarText;
ui::ListBox Codebox2;
ui::TextField StringName, StringLabel;

bool DCNewVar = false;
std::string MathOp;
std::string TabOp[3];
double Var1 = 0, Var2 = 0;
double TmpDCY = 0;
double NewVarCount = 0;
double RecodeIter = 0;
double ct = 0;
bool ReplaceUndo = false;
double StringVar = 0;

namespace {

using Transform::Cells;

// A variable this window made: its column and the name it was given, so that a later
// run can tell whether it is still there.
struct Made {
  double col = 0;
  std::string name;
  bool Valid() const { return col >= 1 && col <= Stats1::Vars && Stats1::NameOf(col) == name; }
};
// The Recode series: per source column, the variables its runs made, the latest last.
std::map<double, std::vector<Made>> series;
// The variable the last Combine made, written over by a repeated press.
Made combineTarget;
// The cells the last Replace run changed, for Undo.
std::vector<Transform::CellChange> lastChanges;

const std::string kSelect = "Please select a variable from the list.";
const std::string kOperator = "Please select an operator button.";

std::int64_t Idx(double v) { return Text::TruncIndex(v); }
std::string Whole(double v) { return std::to_string(Idx(v)); }

void Refuse(const std::string& message) { Tools1::MessageBox(kTitle, message); }

bool NoSelection() { return RecodeList1.ListIndex() < 0 || RecodeList1.SelCount() == 0; }

void Progress(const std::string& text) {
  Label2.SetText(text);
  Label2.SetVisible(true);
}

// The source column with the cases of the data set (rows 16 to DEnd).
Transform::SourceColumn Source(double col) {
  auto s = Transform::ColumnOf(Stats1::Array1, Idx(col));
  const std::int64_t cases = std::max<std::int64_t>(0, Idx(Stats1::DEnd) - 15);
  s.cases = std::min<std::size_t>(s.cases, static_cast<std::size_t>(cases));
  return s;
}

// Appends a variable named name: the data set, the main window's lists and grid, and
// this window's list; the run then writes into it.
Made Append(const std::string& name) {
  const double c = Stats1::AppendVariable(name);
  DCNewVar = true;
  DataPage::VariablesAppended(c, c);
  RecodeList1.AddRow({name, Whole(c)});
  RecodeList1.SetRowPicture(RecodeList1.LastIndex(), "Data16");
  return {c, name};
}

// A write over a variable's cells first keeps them, for the run's guard to put back should
// memory run out before the run ends.
void Write(double col, const Cells& cells) {
  MainWindow::KeepVariable(col);
  Stats1::Array1.WriteCases(Idx(col), cells.text, cells.number);
}
void Write(double col, Transform::Result&& r) {
  MainWindow::KeepVariable(col);
  Transform::WriteResult(Stats1::Array1, Idx(col), std::move(r));
}

// The completed text, with the number of cases left empty because a value was no
// number or a result was not finite.
std::string Completed(const std::string& text, std::int64_t unusable) {
  if (unusable == 0) return text;
  return text + ", " + Whole(static_cast<double>(unusable)) + " empty";
}

void Finish() {
  Tools1::DataChanged = true;
  Tools1::DataRefresh();
}

bool IsPrompt(const std::string& name) { return name.empty() || name == kPrompt; }

bool Number(const std::string& text, double& out) {
  return Text::ParseNumber(text, out, Stats1::Array1.DecimalSeparator());
}

std::vector<std::vector<std::string>> RangeGrid() {
  std::vector<std::vector<std::string>> grid;
  for (int r = 0; r < Codebox1.ListCount() && r < 100; ++r)
    grid.push_back({Codebox1.Cell(r, 0), Codebox1.Cell(r, 1), Codebox1.Cell(r, 2)});
  return grid;
}

// Runs f for each selected row of the list, in list order, with DCY its variable.
template <class F>
void ForSelected(F f) {
  const int n = RecodeList1.ListCount();
  for (int r = 0; r < n && r < RecodeList1.ListCount(); ++r) {
    if (!RecodeList1.Selected(r)) continue;
    Stats1::DCY = Text::Val(RecodeList1.Cell(r, 1));
    DCNewVar = false;
    f(r);
  }
}

std::string AutoName(int row) { return Text::Trim(RecodeList1.Cell(row, 0)) + "-2"; }

void StringRun(const std::string& noCodeMessage) {
  const std::string name = StringName.Text();
  if (NoSelection()) return Refuse(kSelect);
  bool any = false;
  for (int r = 0; r < Codebox2.ListCount(); ++r) {
    const std::string& code = Codebox2.Cell(r, 2);
    if (Transform::ValidCode(code)) {
      any = true;
    } else if (!code.empty()) {
      return Refuse("The value \"" + code + "\" of the category \"" + Codebox2.Cell(r, 0) +
                    "\" is not a valid category value (0-12). The value 0 is reserved for representing missing "
                    "observations.");
    }
  }
  if (!any) return Refuse(noCodeMessage);
  const double from = StringVar >= 1 && StringVar <= Stats1::Vars ? StringVar : Stats1::DCY;
  Progress("Recoding..");
  const Made m = Append(name);
  NewVarCount += 1;
  std::vector<std::pair<std::string, std::string>> codes, labels;
  for (int r = 0; r < Codebox2.ListCount(); ++r) {
    codes.emplace_back(Codebox2.Cell(r, 0), Codebox2.Cell(r, 2));
    labels.emplace_back(Codebox2.Cell(r, 2), Codebox2.Cell(r, 3));
  }
  Write(m.col, Transform::StringCodeResult(Source(from), codes));
  Stats1::SetLabel(m.col, StringLabel.Text());
  const auto rows = Transform::CodeHeaders(labels);
  for (int k = 1; k <= 14; ++k)
    if (!rows[static_cast<std::size_t>(k)].empty())
      Stats1::Array1.Set(k, Idx(m.col), rows[static_cast<std::size_t>(k)]);
  Finish();
  Label2.SetText("Recode Completed");
}

void ClearComputeOperators() {
  for (ui::RadioButton* b : {&OpMinus, &OpPlus, &OpMult, &OpDiv, &OpExp}) b->SetValue(false);
  TabOp[1].clear();
}

}  // namespace

void ResetProperties() {
  DCNewVar = false;
  MathOp.clear();
  for (auto& s : TabOp) s.clear();
  Var1 = Var2 = 0;
  TmpDCY = 0;
  NewVarCount = 0;
  RecodeIter = 0;
  ct = 0;
  ReplaceUndo = false;
  StringVar = 0;
  series.clear();
  combineTarget = {};
  lastChanges.clear();
  TabPanel1.SetValue(0);
  RecodeList1.DeleteAllRows();
  RecodeList1.SetColumnCount(2);
  RecodeList1.SetSelectionType(ui::Selection::Multiple);
  Codebox1.DeleteAllRows();
  Codebox1.SetColumnCount(3);
  Codebox1.SetVisible(false);
  Codebox2.DeleteAllRows();
  Codebox2.SetColumnCount(4);
  Codebox2.SetColumnWidths("180,60,40,160");
  PushButton3.SetCaption("Recode");
  PushButton6.SetVisible(false);
  PushButton6.SetEnabled(false);
  PushButton7.SetCaption("+");
  Label1.SetText("Set Multiple Category Ranges");
  Label2.SetText("Recoding..");
  Label2.SetVisible(false);
  StaticText7.SetText("Variable");
  StaticText13.SetText("No Match Found");
  StaticText14.SetText("Select Variable");
  StaticText15.SetText(" If Variable");
  for (ui::TextField* f : {&RValue, &RNewVal, &TextField2, &TextField3, &TextField4, &TextField6, &TextField7})
    f->SetText("");
  for (ui::TextField* f : {&RNewVar, &TextField1, &TextField5, &TrimVarText, &StringName}) f->SetText(kPrompt);
  StringLabel.SetText("Variable Label");
  TrimText1.SetText("Left");
  TrimText2.SetText("Right");
  TrimText3.SetText("Start");
  TrimText4.SetText("End");
  for (ui::RadioButton* b : {&OptionGT, &OptionEQ, &OptionLT, &OpMinus, &OpPlus, &OpMult, &OpDiv, &OpExp, &OpDiv1,
                             &OpMult1, &OpPlus1, &OpMinus1, &Trim2, &Trim3})
    b->SetValue(false);
  Trim1.SetValue(true);
  for (ui::CheckBox* b : {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4}) b->SetValue(false);
}

void FillVariableList() {
  RecodeList1.DeleteAllRows();
  for (std::int64_t c = 1; c <= Idx(Stats1::Vars); ++c) {
    RecodeList1.AddRow({Stats1::NameOf(static_cast<double>(c)), std::to_string(c)});
    RecodeList1.SetRowPicture(RecodeList1.LastIndex(), "Data16");
  }
}

// ---- Operations --------------------------------------------------------------------------

void Recode() {
  const std::string name = Text::Trim(RNewVar.Text());
  const std::string newValue = Text::Trim(RNewVal.Text());
  const bool ranges = Codebox1.Visible();
  if (NoSelection()) return Refuse(kSelect);
  std::vector<Transform::RangeRow> rows;
  double w = 0, nv = 0;
  if (ranges) {
    if (IsPrompt(name)) return Refuse("Please assign a new variable name for the recode.");
    rows = Transform::ParseRanges(RangeGrid(), Stats1::Array1.DecimalSeparator());
    if (rows.empty())
      return Refuse("Please enter a start value, an end value and a new value in at least one row of the ranges.");
  } else {
    const std::string& op = TabOp[0];
    if (op != "<" && op != "=" && op != ">") return Refuse(kOperator);
    if (!Number(RValue.Text(), w) || !Number(newValue, nv) || IsPrompt(name))
      return Refuse("Please enter values in all boxes.");
  }
  Progress("Recoding..");
  const double src = Stats1::DCY;
  std::vector<Made>& made = series[src];
  std::erase_if(made, [](const Made& m) { return !m.Valid(); });
  // With one variable selected the name on screen decides: a run writes into the
  // variable of the series that has that name, and a name none of them has makes a new
  // variable rather than writing over one the user made a moment ago. With several
  // selected the window names the variables, and each one's runs write into its latest.
  const Made* target = nullptr;
  if (RecodeIter == 0) {
    for (const Made& m : made)
      if (Text::EqualCI(m.name, name)) target = &m;
  } else if (!made.empty()) {
    target = &made.back();
  }
  if (!target) {
    made.push_back(Append(name));
    NewVarCount += 1;
    target = &made.back();
  }
  Transform::Result cells = ranges ? Transform::RecodeByRangesResult(Source(src), rows)
                                   : Transform::RecodeByRuleResult(Source(src), TabOp[0][0], w, newValue);
  const std::int64_t unusable = cells.unusable;
  Write(target->col, std::move(cells));
  Finish();
  Label2.SetText(Completed("Recode Completed", unusable));
}

void Compute() {
  const std::string name = Text::Trim(TextField1.Text());
  double c = 0;
  if (!Number(TextField2.Text(), c)) c = 0;
  const bool option = CheckBox1.Value() || CheckBox2.Value() || CheckBox3.Value() || CheckBox4.Value();
  const std::string& op = TabOp[1];
  if (NoSelection()) return Refuse(kSelect);
  if (!option && op != "+" && op != "-" && op != "*" && op != "/" && op != "^") return Refuse(kOperator);
  if (RecodeList1.SelCount() == 1 && name.empty()) return Refuse("Please select a variable name.");
  if (!option && c == 0) return Refuse("Please enter a value.");
  const double src = Stats1::DCY;
  // The mean as a value of the data and the rest, so that each value less it keeps its
  // digits on a large common part.
  double reference = 0, centred = 0, sd = 1;
  Transform::DecimalMean exactMean;
  Transform::ComputeOp kind = Transform::ComputeOp::Add;
  if (CheckBox1.Value()) {
    kind = Transform::ComputeOp::MeanCenter;
    const auto m = Stats1::ProcMean(src);
    if (!m) return Refuse("Mean Center needs at least one numeric value.");
    reference = m->reference;
    centred = m->centred;
    // The same mean of the values' decimals, exactly, so that a value less it is written
    // as its exact decimal.
    std::vector<double> xs, ws;
    Stats1::UsableValues(src, xs, ws);
    exactMean = Transform::ExactDecimalMean(xs, ws);
  } else if (CheckBox2.Value()) {
    kind = Transform::ComputeOp::Duplicate;
  } else if (CheckBox3.Value()) {
    kind = Transform::ComputeOp::Log;
  } else if (CheckBox4.Value()) {
    kind = Transform::ComputeOp::Standardize;
    const auto m = Stats1::ProcZscore(src);
    if (!m) return Refuse("Standardize needs at least two numeric values that are not all equal.");
    reference = m->reference;
    centred = m->centred;
    sd = m->sd;
  } else {
    kind = op == "+" ? Transform::ComputeOp::Add
           : op == "-" ? Transform::ComputeOp::Subtract
           : op == "*" ? Transform::ComputeOp::Multiply
           : op == "/" ? Transform::ComputeOp::Divide
                       : Transform::ComputeOp::Power;
  }
  Progress("Calculating..");
  const Made m = Append(name);
  Transform::Result cells = Transform::ComputeResult(Source(src), kind, c, reference, sd, centred, &exactMean);
  const std::int64_t unusable = cells.unusable;
  Write(m.col, std::move(cells));
  Label2.SetText(Completed("Compute Completed", unusable));
  Finish();
}

void Combine() {
  const std::string name = Text::Trim(TextField5.Text());
  const std::string& op = TabOp[2];
  if (NoSelection()) return Refuse(kSelect);
  if (op != "+" && op != "-" && op != "*" && op != "/") return Refuse(kOperator);
  const auto chosen = [](double v) { return v >= 1 && v <= Stats1::Vars; };
  if (TextField3.Text().empty() || TextField4.Text().empty() || name.empty() || !chosen(Var1) || !chosen(Var2))
    return Refuse("Please select variables and enter values in all boxes.");
  Progress("Calculating..");
  if (!DCNewVar || !combineTarget.Valid()) combineTarget = Append(name);
  Transform::Result cells = Transform::CombineResult(Source(Var1), Source(Var2), op[0]);
  const std::int64_t unusable = cells.unusable;
  Write(combineTarget.col, std::move(cells));
  Label2.SetText(Completed("Combine Completed", unusable));
  Finish();
}

void Replace() {
  const std::string find = Text::Trim(ReplaceUndo ? TextField7.Text() : TextField6.Text());
  const std::string repl = Text::Trim(ReplaceUndo ? TextField6.Text() : TextField7.Text());
  if (NoSelection()) return Refuse(kSelect);
  if (find.empty()) return Refuse("Please complete all boxes.");
  StaticText13.SetText(" Working . . .");
  MainWindow::KeepVariable(Stats1::DCY);
  auto changes = Transform::ReplaceInColumn(Stats1::Array1, Idx(Stats1::DCY), find, repl);
  ct += static_cast<double>(changes.size());
  for (auto& c : changes) lastChanges.push_back(std::move(c));
  StaticText13.SetText(ct == 0 ? std::string(" No Match Found") : Whole(ct) + " replacements");
  TmpDCY = Stats1::DCY;
  Finish();
}

void Trim() {
  const std::string name = Text::Trim(TrimVarText.Text());
  if (NoSelection()) return Refuse(kSelect);
  if (name.empty() || Text::EqualCI(name, kPrompt)) return Refuse("Please enter a variable name.");
  Transform::TrimMode mode = Trim2.Value() ? Transform::TrimMode::Right
                             : Trim3.Value() ? Transform::TrimMode::Range
                                             : Transform::TrimMode::Left;
  std::int64_t n = 0, start = 1, len = 0;
  double v = 0;
  if (mode != Transform::TrimMode::Range) {
    const std::string& t = mode == Transform::TrimMode::Left ? TrimText1.Text() : TrimText2.Text();
    if (!Number(t, v) || v < 0) return Refuse("Please enter the number of characters to include in the trim.");
    n = Text::TruncIndex(v);
  } else {
    if (!Number(TrimText3.Text(), v) || Text::TruncIndex(v) < 1)
      return Refuse("Please enter the start position for the trim range.");
    start = Text::TruncIndex(v);
    if (!Number(TrimText4.Text(), v) || Text::TruncIndex(v) < start)
      return Refuse("Please enter the end position for the trim range.");
    len = Text::TruncIndex(v) + 1 - start;
  }
  Progress("Trimming..");
  const Made m = Append(name);
  Write(m.col, Transform::TrimColumn(Source(Stats1::DCY), mode, n, start, len));
  Label2.SetText("Trim Completed");
  Finish();
}

void StringConfig() {
  Stats1::Error1 = false;
  Codebox2.DeleteAllRows();
  StringVar = 0;
  const auto cats = Transform::StringCategories(Source(Stats1::DCY));
  if (cats.empty()) {
    Stats1::Error1 = true;
    Refuse("There are no non-missing categories to recode.");
    return;
  }
  StringVar = Stats1::DCY;
  for (const auto& c : cats) {
    Codebox2.AddRow({c.text, std::to_string(c.count), "", ""});
    const int r = Codebox2.LastIndex();
    Codebox2.SetCellAlignment(r, 1, ui::Align::Right);
    Codebox2.SetCellAlignment(r, 2, ui::Align::Right);
    Codebox2.SetCellEditable(r, 2, true);
    Codebox2.SetCellEditable(r, 3, true);
  }
  Codebox2.SetColumnWidths(cats.size() >= 11 ? "180,60,40,140" : "180,60,40,160");
}

void StringSet() {
  StringRun("Please enter valid category values (0-12). The value 0 is reserved for representing missing observations.");
}

void DuplicateVar() { StringRun("Please enter category values and value labels."); }

// ---- Handlers ------------------------------------------------------------------------------

namespace {

// The run of the tab shown.
void RunTab() {
  switch (TabPanel1.Value()) {
    case 0:
      if (RecodeList1.SelCount() < 2) {
        RecodeIter = 0;
        Recode();
      } else {
        RecodeIter = 1;
        ForSelected([](int row) {
          if (IsPrompt(RNewVar.Text())) RNewVar.SetText(AutoName(row));
          Recode();
          RNewVar.SetText("");
          RecodeIter += 1;
        });
        RecodeIter = 0;
      }
      break;
    case 1:
      if (NoSelection()) {
        RecodeIter = 0;
        Compute();
      } else {
        ForSelected([](int row) {
          if (IsPrompt(TextField1.Text())) TextField1.SetText(AutoName(row));
          Compute();
          TextField1.SetText("");
        });
        RecodeIter = 0;
      }
      break;
    case 2:
      Combine();
      break;
    case 3:
      ct = 0;
      lastChanges.clear();
      if (NoSelection()) Replace();
      else ForSelected([](int) { Replace(); });
      // Undo is offered only when something was changed.
      PushButton6.SetVisible(true);
      PushButton6.SetEnabled(!lastChanges.empty());
      break;
    case 4:
      DCNewVar = false;
      Trim();
      break;
    case 5:
      DCNewVar = false;
      StringSet();
      break;
    default:
      break;
  }
}

}  // namespace

void RunButton() {
  // A replacement that runs out of memory leaves the one before it to undo, as it was.
  const bool replacing = TabPanel1.Value() == 3;
  std::vector<Transform::CellChange> undoBefore;
  const double countBefore = ct;
  const std::string shownBefore = StaticText13.Text();
  if (replacing) undoBefore.swap(lastChanges);
  const double varsBefore = Stats1::Vars;
  // A run that runs out of memory takes back the variable it appended and the cells it
  // wrote over (the data set's guard), and the list here follows.
  const auto undo = [&] {
    if (replacing) {
      lastChanges.swap(undoBefore);
      ct = countBefore;
      StaticText13.SetText(shownBefore);
    }
    DCNewVar = false;
    Label2.SetText("");
    for (int r = RecodeList1.ListCount() - 1; r >= 0; --r)
      if (Text::Val(RecodeList1.Cell(r, 1)) > varsBefore) RecodeList1.RemoveRow(r);
  };
  MainWindow::GuardMemory("Out of Memory", RunTab, [&undo] { undo(); });  // (held in place: nothing to allocate)
  MainWindow::Status3.SetText(DataPage::VariablesText());
}

void UndoButton() {
  if (TmpDCY == 0 || lastChanges.empty()) {
    ReplaceUndo = false;
    return;
  }
  ct = static_cast<double>(Transform::UndoChanges(Stats1::Array1, lastChanges));
  lastChanges.clear();
  StaticText13.SetText(Whole(ct) + " undone");
  DCNewVar = false;
  PushButton6.SetEnabled(false);
  TmpDCY = 0;
  ReplaceUndo = false;
  Finish();
}

void ResetButton() {
  if (Codebox1.Visible()) RangePanelButton();
  RValue.SetText("");
  RNewVar.SetText(kPrompt);
  RNewVal.SetText("");
  DCNewVar = false;
  StaticText7.SetText("variable");
  TextField1.SetText(kPrompt);
  TextField5.SetText(kPrompt);
  TextField2.SetText("");
  for (ui::CheckBox* b : {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4}) b->SetValue(false);
  for (ui::RadioButton* b : {&OpMinus, &OpPlus, &OpDiv, &OpMult, &OpExp, &OpMinus1, &OpPlus1, &OpDiv1, &OpMult1})
    b->SetValue(false);
  // The operators go with their buttons; the Recode tab's comparison buttons stay.
  TabOp[1].clear();
  TabOp[2].clear();
  TextField3.SetText("");
  TextField4.SetText("");
  StaticText13.SetText("No Match Found");
  StaticText14.SetText("Select Variable");
  TextField6.SetText("");
  TextField7.SetText("");
  Trim1.SetValue(true);
  Trim2.SetValue(false);
  Trim3.SetValue(false);
  TrimText1.SetText("Left");
  TrimText2.SetText("Right");
  TrimText3.SetText("Start");
  TrimText4.SetText("End");
  TrimVarText.SetText(kPrompt);
  StringName.SetText(kPrompt);
  StringLabel.SetText("Variable Label");
  TmpDCY = 0;
  lastChanges.clear();
  PushButton6.SetEnabled(false);
  NewVarCount = 0;
  series.clear();
  ct = 0;
  Codebox1.DeleteAllRows();
  Codebox2.DeleteAllRows();
  Codebox2.SetColumnWidths("180,60,40,160");
  StringVar = 0;
  Label2.SetVisible(false);
}

void Closed() {
  DCNewVar = false;
  TmpDCY = 0;
  lastChanges.clear();
  NewVarCount = 0;
  RecodeIter = 0;
  series.clear();
}

void TabChanged() {
  DCNewVar = false;
  TmpDCY = 0;
  lastChanges.clear();
  PushButton6.SetEnabled(false);
  Label2.SetVisible(false);
  // Every tab is entered clean: the names, values, operators and find and replace texts
  // typed or chosen on the tab just left are cleared, the range grid is closed (its rows
  // kept). The Recode rule's comparison, Mean Center and Standardize, the Trim and Strings
  // fields and the list's selection stay; a field keeps its enabled state.
  RValue.SetText("");
  RNewVar.SetText(kPrompt);
  RNewVal.SetText("");
  TextField1.SetText(kPrompt);
  TextField2.SetText("");
  CheckBox2.SetValue(false);
  CheckBox3.SetValue(false);
  ClearComputeOperators();
  for (ui::RadioButton* b : {&OpMinus1, &OpPlus1, &OpDiv1, &OpMult1}) b->SetValue(false);
  TabOp[2].clear();
  TextField3.SetText("");
  TextField4.SetText("");
  TextField5.SetText(kPrompt);
  StaticText13.SetText("No Match Found");
  StaticText14.SetText("Select Variable");
  TextField6.SetText("");
  TextField7.SetText("");
  if (Codebox1.Visible()) RangePanelButton();
  PushButton7.SetCaption("+");
  Label1.SetText("Set Multiple Category Ranges");
  static const char* captions[] = {"Recode", "Compute", "Combine", "Replace", "Trim", "Recode"};
  const int t = TabPanel1.Value();
  if (t >= 0 && t <= 5) PushButton3.SetCaption(captions[t]);
  PushButton6.SetVisible(t == 3);
  // The category grid follows the current variable.
  if (t == 5 && StringVar != Stats1::DCY && Stats1::DCY >= 1 && Stats1::DCY <= Stats1::Vars) {
    Codebox2.DeleteAllRows();
    StringVar = 0;
  }
}

namespace {
void MakeCurrent(int row) {
  const double v = Text::Val(RecodeList1.Cell(row, 1));
  if (v != Stats1::DCY) {
    Stats1::DCY = v;
    DCNewVar = false;
  }
}
}  // namespace

void ListClick(int row) {
  if (row < 0 || row >= RecodeList1.ListCount()) return;
  MakeCurrent(row);
  const std::string name = RecodeList1.Cell(row, 0);
  switch (TabPanel1.Value()) {
    case 0:
      StaticText15.SetText(Codebox1.Visible() ? "Recode " + name + " into" : "If " + name);
      break;
    case 1:
      StaticText7.SetText(name);
      break;
    case 3:
      StaticText14.SetText(name);
      StaticText13.SetText("No Match Found");
      TextField6.SetText("");
      TextField7.SetText("");
      PushButton6.SetEnabled(false);
      lastChanges.clear();
      TmpDCY = 0;
      ct = 0;
      break;
    case 5:
      StringName.SetText(Text::Trim(Stats1::NameOf(Stats1::DCY)) + "-2");
      StringLabel.SetText(Text::Trim(Stats1::LabelOf(Stats1::DCY)));
      StringConfig();
      break;
    default:
      break;
  }
}

void ListKeyUp() {
  const int row = RecodeList1.ListIndex();
  if (row < 0 || RecodeList1.SelCount() == 0) return;
  MakeCurrent(row);
  const std::string name = RecodeList1.Cell(row, 0);
  StaticText7.SetText(name);
  StaticText14.SetText(name);
  StaticText15.SetText(Codebox1.Visible() ? "Recode " + name + " into" : "If " + name);
}

void OperatorButton(int tab, const std::string& sign) {
  MathOp = sign;
  if (tab >= 0 && tab <= 2) TabOp[tab] = sign;
  if (tab == 1) {
    // An operator takes a constant: the options go, and the field is open and empty for it,
    // also when the user only moves from one operator to another.
    CheckBox1.SetValue(false);
    TextField2.SetEnabled(true);
    TextField2.SetText("");
    for (ui::CheckBox* b : {&CheckBox2, &CheckBox3, &CheckBox4}) b->SetValue(false);
    if (sign == "^") DCNewVar = false;
  }
}

void ComputeOption(int k) {
  ui::CheckBox* boxes[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4};
  // An option is a transformation of its own, with neither operator nor constant: the
  // other options and the operators go, and the constant field reads "None", closed. An
  // option unchecked leaves them so until an operator is chosen.
  if (k >= 1 && k <= 4 && boxes[k - 1]->Value()) {
    for (int j = 0; j < 4; ++j)
      if (j != k - 1) boxes[j]->SetValue(false);
    ClearComputeOperators();
    TextField2.SetText(TranslationMainWindow::MainLabelOptionsNone(""));
    TextField2.SetEnabled(false);
  }
  DCNewVar = false;
}

void VarButton(int field) {
  const int row = RecodeList1.ListIndex();
  if (row < 0 || RecodeList1.SelCount() == 0) return;
  const double col = Text::Val(RecodeList1.Cell(row, 1));
  (field == 1 ? Var1 : Var2) = col;
  (field == 1 ? TextField3 : TextField4).SetText(RecodeList1.Cell(row, 0));
}

void DropVariable(int field, const std::string& name) {
  for (int r = 0; r < RecodeList1.ListCount(); ++r) {
    if (RecodeList1.Cell(r, 0) != name) continue;
    (field == 1 ? Var1 : Var2) = Text::Val(RecodeList1.Cell(r, 1));
    (field == 1 ? TextField3 : TextField4).SetText(name);
    return;
  }
}

void RangePanelButton() {
  if (Codebox1.Visible()) {
    PushButton7.SetCaption("+");
    Codebox1.SetVisible(false);
    StaticText15.SetText("If Variable");
    Label1.SetText("Set Multiple Category Ranges");
    Label2.SetVisible(false);
    return;
  }
  Codebox1.SetVisible(true);
  PushButton7.SetCaption("-");
  Label1.SetText("Close Category Module");
  std::string t = StaticText15.Text();
  if (!t.empty()) {
    const auto p = t.find("If");
    if (p != std::string::npos) t.erase(p, 2);
    StaticText15.SetText("Recode " + t + " into");
  }
  // Rows are added only to an empty grid, and only empty value cells are preset.
  if (Codebox1.ListCount() == 0)
    for (int n = 1; n <= 100; ++n) Codebox1.AddRow({"", "", ""});
  for (int n = 1; n <= 100 && n <= Codebox1.ListCount(); ++n) {
    if (Codebox1.Cell(n - 1, 2).empty()) Codebox1.SetCell(n - 1, 2, std::to_string(n));
    Codebox1.SetCellAlignment(n - 1, 2, ui::Align::Center);
  }
}

}  // namespace Recode1
