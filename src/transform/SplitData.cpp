/*
 * Runs one two-list window for three jobs: writing selected variables to a new file, setting the
 * weight variable and setting the record ID variable. Open rebuilds the controls for a mode and
 * fills List1; the arrow or a drop then moves variables to and from List2, and ActionButton acts
 * on what List2 holds. Each row of both lists carries its variable's column number in its second
 * cell, which ties the two lists together and to the data. Tools1::SplitNewIndex holds the arrow's
 * direction, and the caption of PushButton3 tells ActionButton whether to set or to reset.
 */
#include "transform/SplitData.h"

#include <vector>

#include "datafile/FileTypes1.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "texts/PageTexts.h"
#include "transform/SplitWriter.h"
#include "ui/NoticeRoutines.h"
#include "ui/PickList.h"
#include "ui/Services.h"

namespace SplitData {

ui::ListBox List1, List2;
ui::Label SplitLab;
ui::PushButton PushButton1, PushButton2, PushButton3;
ui::Form Controls;

namespace {

Mode mode = Mode::Split;

// Put before a name in List1 once the variable is chosen. List2 keeps the name as it was before
// marking, so Backward can restore it from there.
constexpr const char* kMark = "* ";

std::int64_t Idx(double v) { return Text::TruncIndex(v); }
std::string SetText() { return TranslationMainWindow::ButtonSetLabel(""); }
std::string ResetText() { return TranslationMainWindow::ButtonReset(""); }

// Adds the control to Controls as well as placing it, so Controls has to be cleared before the
// window is laid out again.
template <class C>
C& D(C& c, const char* name, ui::Rect r) {
  c.Design(name, nullptr, 0, r, ui::AnchorLeft | ui::AnchorTop);
  Controls.Add(c);
  return c;
}

void DressList(ui::ListBox& l, const char* heading, ui::Selection selection) {
  l.DeleteAllRows();
  ui::DressPickList(l);
  l.SetHasHeading(true);
  l.SetHeading(0, heading);
  l.SetSelectionType(selection);
  l.SetTextFont("System", 13);
  l.SetDefaultRowHeight(static_cast<int>(Tools1::Win8ListHt) + 6);
}

// The new row goes to the end of List2, which is why the picture is set on the last row.
void AddChosen(const std::string& name, const std::string& column) {
  List2.AddRow({name, column});
  List2.SetRowPicture(List2.ListCount() - 1, "DotRed16");
}

// Reads the column number back from the row's second cell: a row holding "7" there gives 7.
double ColumnOfRow(int row) { return static_cast<double>(Idx(Text::Val(List2.Cell(row, 1)))); }

enum class Asker { Arrow, Drop };

// Copies the selected rows of List1 to List2 and marks them. Weight mode holds one variable: a
// second is refused while the count is 1 or more, with a message that depends on whether the arrow
// or a drop asked, and the loop stops after the first selected row. The refusal returns before
// BeginUpdate, so each BeginUpdate meets its EndUpdate.
void Forward(Asker asker) {
  if (mode == Mode::Weight && Tools1::SplitNewCount >= 1) {
    if (asker == Asker::Arrow)
      Tools1::MessageBox("Weight Variable Help", "Only one variable is allowed for the Weight procedure.");
    else
      ui::TheNotices().Message("", "You can only set one Weight variable.");
    return;
  }
  List1.BeginUpdate();
  List2.BeginUpdate();
  for (int r = 0; r < List1.ListCount(); ++r) {
    if (!List1.Selected(r)) continue;
    const std::string name = List1.Cell(r, 0);
    List1.SetCell(r, 0, kMark + name);
    AddChosen(name, List1.Cell(r, 1));
    ++Tools1::SplitNewCount;
    if (mode == Mode::Weight) break;
  }
  List2.EndUpdate();
  List1.EndUpdate();
}

// Takes the current List2 row out and removes the mark from its variable in List1. Name and column
// are read before RemoveRow, because the row index no longer stands for them afterwards. The match
// goes by column number, since the name in List1 carries the mark.
void Backward() {
  const int row = List2.ListIndex();
  if (row < 0) return;
  const std::string name = List2.Cell(row, 0);
  const std::string column = List2.Cell(row, 1);
  List2.RemoveRow(row);
  if (mode == Mode::Weight) {
    // The weight itself changes only through Set and Reset.
    Tools1::SplitNewCount = 0;
    // With the caption back at Set and the list empty, the next press of the button clears the
    // stored weight.
    PushButton3.SetCaption(SetText());
  }
  for (int r = 0; r < List1.ListCount(); ++r)
    if (List1.Cell(r, 1) == column) List1.SetCell(r, 0, name);
}

// The setting comes by reference, so one routine clears either the weight or the record ID column
// along with the list, count and caption.
void ResetChoice(double& setting) {
  PushButton3.SetCaption(SetText());
  List2.DeleteAllRows();
  setting = 0;
  Tools1::SplitNewCount = 0;
}

bool Split() {
  Stats1::DEnd = 15 + Stats1::Count1;
  // The file type is created on first need and must exist before the chooser's filter dereferences
  // it.
  if (!FileTypes1::dcs()) FileTypes1::Initialize();
  const auto path =
      ui::TheFileChooser().SaveFile("Save split data file", "SplitFilename.dcs", {FileTypes1::Filter(*FileTypes1::dcs())});
  // A cancelled chooser ends the run without a message.
  if (!path || path->empty()) return false;
  Tools1::SplitNewCount = List2.ListCount();
  std::vector<std::int64_t> columns;
  // Columns go to the writer in List2's order, not the file's: rows for columns 5 and 2 give 5, 2.
  for (int r = 0; r < List2.ListCount(); ++r) columns.push_back(Idx(ColumnOfRow(r)));
  std::string error;
  if (!Transform::WriteSplitFile(*path, Stats1::Array1, Idx(Stats1::Count1), columns, &error)) {
    ui::TheNotices().Message("Export Error", "Could not create the file. " + error);
    return false;
  }
  ui::TheNotices().Message("", "The new file has been saved.  Please open the new file to begin using it.");
  return true;
}

}  // namespace

Mode CurrentMode() { return mode; }

std::string Title() {
  switch (mode) {
    case Mode::Weight: return "Use Weight Variable";
    case Mode::RecordId: return "Select Record ID Variable";
    case Mode::Split: break;
  }
  return "Split Data";
}

// Lays the window out afresh in Split mode. Clearing Controls first keeps the controls from being
// listed twice, and DressList empties both lists.
void ResetProperties() {
  mode = Mode::Split;
  Controls.Clear();
  Controls.SetDesignSize(366, 348);
  D(List1, "List1", {16, 123, 133, 167});
  DressList(List1, "Current File", ui::Selection::Multiple);
  D(SplitLab, "SplitLab", {17, 21, 328, 91});
  SplitLab.SetText(
      "The Split Data module creates a new data file that includes only selected variables.  Use the arrow button to "
      "copy variables from the current file list to the new file list.  Click run to create a new data file.");
  D(PushButton1, "PushButton1", {158, 123, 44, 36});
  PushButton1.SetCaption(">");
  D(PushButton2, "PushButton2", {256, 304, 90, 34});
  PushButton2.SetCaption("Cancel");
  D(PushButton3, "PushButton3", {156, 304, 90, 34});
  PushButton3.SetCaption("Run");
  D(List2, "List2", {212, 123, 133, 167});
  DressList(List2, "New File", ui::Selection::Single);
}

void Open(Mode m) {
  // The reset has to come first, as it sets the mode back to Split.
  ResetProperties();
  mode = m;
  List1.BeginUpdate();
  // Columns count from 1 and rows from 0, so three variables fill rows 0 to 2 with the numbers 1
  // to 3.
  for (std::int64_t c = 1; c <= Idx(Stats1::Vars); ++c) {
    List1.AddRow({Stats1::NameOf(static_cast<double>(c)), std::to_string(c)});
    List1.SetRowPicture(List1.ListCount() - 1, "Data16");
  }
  List1.EndUpdate();
  Tools1::SplitNewCount = 0;
  // The arrow shows ">": it works from the variable list until the other list is chosen.
  Tools1::SplitNewIndex = -1;
  struct Texts {
    const char* label;
    const char* head1;
    const char* head2;
  };
  static const Texts kWeight{
      "Select the variable that contains the weights for analysis. The weights are only used in the Frequencies and "
      "Descriptives procedures. Click Set to establish the weight variable.",
      "Variable List", "Weight"};
  static const Texts kSplit{
      "Create a new data file that includes only the selected variables.  Use the arrow button or drag and drop "
      "variables from the current file list to the new file list.  Click run to create and save a new data file.",
      "Current File", "New File"};
  static const Texts kRecord{
      "Select one variable that contains a record identifier to match observations in both files. Both files must use "
      "the same variable name (common names are ID or IDNUM). Click Set to select the identifying variable.",
      "Variable List", "ID Variable"};
  const Texts& t = m == Mode::Weight ? kWeight : m == Mode::Split ? kSplit : kRecord;
  SplitLab.SetText(t.label);
  List1.SetHeading(0, t.head1);
  List2.SetHeading(0, t.head2);
  PushButton2.SetCaption(TranslationMainWindow::ButtonClose(""));
  PushButton3.SetCaption(m == Mode::Split ? "Run" : SetText());
  // A weight already in force is shown as chosen, and the button offers Reset. This must follow
  // the general caption above, which would otherwise replace it.
  if (m == Mode::Weight && Stats1::DCW > 0) {
    Tools1::SplitNewCount = 1;
    AddChosen(Stats1::NameOf(static_cast<double>(Idx(Stats1::DCW))), std::to_string(Idx(Stats1::DCW)));
    PushButton3.SetCaption(ResetText());
  }
}

void List1Click() {
  Tools1::SplitNewIndex = -1;
  PushButton1.SetCaption(">");
  List2.SetListIndex(-1);
}

// A row of 0 or more turns the arrow round to Backward, which takes its row from List2's own index
// and not from the number kept here.
void List2Click(int row) {
  Tools1::SplitNewIndex = row;
  PushButton1.SetCaption("<");
  List1.SetListIndex(-1);
}

void ArrowButton() {
  if (Tools1::SplitNewIndex == -1) Forward(Asker::Arrow);
  else Backward();
}

// Drops go straight to their direction, whichever way the arrow points.
void DropOnList2() { Forward(Asker::Drop); }
void DropOnList1() { Backward(); }

// Returns true when a setting was changed as asked or the file was written, and false after a help
// message, a reset, a cancelled chooser or a failed write. The count is taken again from List2, so
// earlier moves need not have kept it exact.
bool ActionButton() {
  Tools1::SplitNewCount = List2.ListCount();
  const bool set = PushButton3.Caption() == SetText();
  if (Tools1::SplitNewCount == 0) {
    // An emptied weight list with a weight still set: Set makes the data set
    // unweighted, as the list shows.
    if (mode == Mode::Weight && set && Stats1::DCW > 0) {
      Stats1::DCW = 0;
      return true;
    }
    const char* message = mode == Mode::Weight     ? "Please select a weight variable to proceed."
                          : mode == Mode::RecordId ? "Please select a record ID variable to proceed."
                                                   : "There must be at least one variable in the new data file list "
                                                     "to run the procedure.";
    Tools1::MessageBox("Procedure Help", message);
    return false;
  }
  switch (mode) {
    case Mode::Weight:
      // Under the Reset caption, the press only clears the choice.
      if (!set) {
        ResetChoice(Stats1::DCW);
        return false;
      }
      Stats1::DCW = ColumnOfRow(0);
      PushButton3.SetCaption(ResetText());
      // The note informs and does not refuse: the weight is already stored and stays set.
      if (const std::string note = WeightNote(Stats1::DCW); !note.empty())
        Tools1::MessageBox("Weight Variable Help", note);
      return true;
    case Mode::RecordId:
      if (!set) {
        ResetChoice(Stats1::DCM);
        return false;
      }
      Stats1::DCM = ColumnOfRow(0);
      PushButton3.SetCaption(ResetText());
      Tools1::OpenSys4();
      return true;
    case Mode::Split:
      break;
  }
  return Split();
}

// List number 1 means List1; any other number means List2.
bool PaintListCell(int list, ui::Graphics& g, int row, bool dark) {
  return ui::PaintPickRow(g, (list == 1 ? List1 : List2).Selected(row), dark);
}
ui::Color ListTextColor(int list, int row, bool dark) {
  return ui::PickRowTextColor((list == 1 ? List1 : List2).Selected(row), dark);
}

// Counts the cases the weight leaves out and words the notice, or returns an empty string if there
// are none. Weights of 2, 0, -1, "abc" and a blank give one zero, one negative and one text, so
// the notice speaks of 3 cases.
std::string WeightNote(double column) {
  const std::int64_t c = Idx(column);
  const auto view = Stats1::Array1.View(c);
  std::int64_t text = 0, zero = 0, negative = 0;
  const std::int64_t cases = Idx(Stats1::Count1);
  for (std::int64_t i = 0; i < cases; ++i) {
    const double v = view.Num(static_cast<std::size_t>(i));
    // Only NaN differs from itself, so this picks out cells without a number. Blank ones among
    // them are not counted.
    if (v != v) {
      if (!Text::TrimView(view.Cell(static_cast<std::size_t>(i))).empty()) ++text;
    } else if (v == 0) {
      ++zero;
    } else if (v < 0) {
      ++negative;
    }
  }
  const std::int64_t out = text + zero + negative;
  if (out == 0) return {};
  // Chooses the wording by number: "1 case is", but "3 cases are".
  auto n = [](std::int64_t k, const char* one, const char* many) {
    return std::to_string(k) + " " + (k == 1 ? one : many);
  };
  return "The weight variable " + Stats1::NameOf(static_cast<double>(c)) + " is set. " +
         n(out, "case is", "cases are") + " left out of weighted counts and sums: " + std::to_string(text) +
         " with text, " + std::to_string(zero) + " with 0 and " + std::to_string(negative) + " with a negative weight.";
}

}  // namespace SplitData
