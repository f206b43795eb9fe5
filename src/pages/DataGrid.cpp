/*
 * Runs the data sheet over the table Stats1::Array1: it supplies cell texts and headings, stores
 * what the user types, pages through the columns, deletes rows and columns, and edits one
 * variable's format in a side panel. The state is shared through Stats1 and Tools1, and changes
 * are told to subscribers through Emit. A grid column becomes a variable number by adding
 * ColStart. Stats1::FListIndex names the variable that the panel edits, so pending edits have to
 * be stored before it moves on or DataFormatReset zeroes it.
 */
#include "pages/DataGrid.h"

#include <algorithm>
#include <cmath>

#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "model/ValueLabels.h"
#include "pages/WindowFrame.h"
#include "texts/OptionTexts.h"
#include "texts/PageTexts.h"
#include "texts/StatusTexts.h"
#include "texts/TranslationStatTerms.h"
#include "ui/Services.h"

namespace DataPage {

bool ChartsItemEnabled = true;
std::vector<int> SelectedRows;

namespace {

const char* const kIdHelpSet = "Select any cell in the ID variable and click '+' button to set the ID column.";
const char* const kIdHelpReset = "Click '-' button to reset";

std::vector<std::pair<int, std::function<void(const Event&)>>> subscribers;
int nextSubscriber = 1;
std::vector<std::pair<int, ColumnSetting>> columnSettings;
int nextSetting = 1;

std::int64_t Idx(double v) { return Text::TruncIndex(v); }
// Whole numbers as digits (never in exponent form: case 500000 reads "500000").
std::string Num(std::int64_t v) { return std::to_string(v); }

// Subscribers run at once, inside the caller, and see the state as it stands at that line. a and b
// carry a column range, a cell or a status line number, and stay -1 where the event names none.
void Emit(What w, double a = -1, double b = -1, std::string text = {}) {
  const Event e{w, a, b, std::move(text)};
  const auto subs = subscribers;  // a subscriber may unsubscribe while told
  for (const auto& s : subs) s.second(e);
}
void ShowStatus(int which, std::string text) { Emit(What::Status, which, -1, std::move(text)); }
std::string Ready() { return TranslationMainWindow::MainLabelStatus11(""); }

// FormatCopy puts its last value at index 18, so a held copy has at least 19 rows.
bool CopyHeld() { return Tools1::FormatArray.size() >= 19; }

// Last variable named in the page status line: the page's last existing variable, or the
// page's last column when no variable stands on it yet (a page for typing new ones).
std::int64_t PageEnd() {
  // With W as the page width and ColStart at W, W + 4 variables give W + 4, while W variables or
  // fewer give 2W, the end of the page.
  const std::int64_t start = Idx(Tools1::ColStart), vars = Idx(Stats1::Vars);
  return vars > start ? std::min(start + kPageWidth, vars) : start + kPageWidth;
}

// The 26 rows of the empty panel.
std::vector<std::vector<std::string>> FormatTemplate() {
  using namespace TranslationMainWindow;
  const std::string none = MainLabelOptionsNone("");
  const std::string missing = MainDataMissing("");
  // The row numbers made here are used as plain numbers by the entry test, the key moves, copy,
  // paste, set and painting: 0 name, 1 label, 3 to 14 value labels, 16 to 21 missing rules, 23
  // decimals, 25 the hint. A row added or moved here has to be followed in all of them.
  std::vector<std::vector<std::string>> rows;
  rows.push_back({MainDataName(""), MainDataMsg("")});
  rows.push_back({MainDataLabel(""), none});
  rows.push_back({MainDataValue(""), MainDataLabel("")});
  for (int k = 1; k <= 12; ++k) rows.push_back({Num(k), none});
  rows.push_back({"", MainDataValue("")});
  for (int k = 0; k < 4; ++k) rows.push_back({missing + " =", none});
  rows.push_back({missing + " <", none});
  rows.push_back({missing + " >", none});
  rows.push_back({"", MainDataValue("")});
  rows.push_back({MainLabelOptionsDecimals(""), MainLabelOptionsNoChg("")});
  rows.push_back({"", ""});
  rows.push_back({"", "Click Set to save changes."});
  return rows;
}

void SetFormatButtons(bool copy, bool paste, bool set) {
  ButtonCopy.SetEnabled(copy);
  ButtonPaste.SetEnabled(paste);
  ButtonSet.SetEnabled(set);
}

// Pending edits of the panel belong to the variable it shows: store them before the
// panel shows another one, so that no typing is lost.
void StorePendingFormat() {
  // FormatSet writes the panel into the variable of FListIndex, so callers run this while
  // FListIndex still names the variable on show. An index of 0 in either place means that the
  // panel shows none, and nothing is stored.
  if (Tools1::FormatChng && Stats1::FListIndex >= 1 && Tools1::FormatIndex >= 1) FormatSet();
}

// The panel follows variable v: its format when it exists, disabled past the last one.
void FollowVariable(double v) {
  // Past the last variable the panel keeps its former text but takes no input, and its three
  // buttons go off.
  if (v >= 1 && v <= Stats1::Vars) {
    Tools1::DataColFormat(v);
    DataFormat.SetEnabled(true);
    SetFormatButtons(true, CopyHeld(), true);
  } else {
    DataFormat.SetEnabled(false);
    SetFormatButtons(false, false, false);
  }
}

// Shifts a column number past a deleted column; true when it named the deleted one
// (it is then 0).
bool ShiftColumn(double& col, std::int64_t deleted) {
  // With column 4 deleted, 4 becomes 0, 6 becomes 5 and 3 stays. A setting of 0 names no column
  // and stays 0, because DeleteColumn passes 1 or more.
  const std::int64_t k = Idx(col);
  if (k == deleted) {
    col = 0;
    return true;
  }
  if (k > deleted) col -= 1;
  return false;
}

}  // namespace

// The design values of the Data page's controls; applied again at every reset, so the
// panel is right whatever ran first.
void DesignControls() {
  // Each property is compared before it is set, so the repeated calls through DataFormatReset
  // touch only what differs.
  if (DataFormat.ColumnCount() != 2) DataFormat.SetColumnCount(2);
  if (DataFormat.ColumnWidths() != "70,224") DataFormat.SetColumnWidths("70,224");
  if (DataFormat.HasHeading()) DataFormat.SetHasHeading(false);
  if (IDControl.Segments().size() != 2) IDControl.SetSegments({"-", "+"});
}

void ResetProperties() {
  ChartsItemEnabled = true;
  SelectedRows.clear();
  DesignControls();
  ColumnBack.SetEnabled(false);
  ColumnForward.SetEnabled(false);
  IDControl.SetSegments({"-", "+"});
  IDControl.SetEnabled(false);
  IDControl.SetHelpTag(kIdHelpSet);
  Tools1::DataFormatReset();
}

// Ids count up and are not given out again, so an old id passed to Unsubscribe cannot remove a
// later subscriber.
int Subscribe(std::function<void(const Event&)> f) {
  subscribers.emplace_back(nextSubscriber, std::move(f));
  return nextSubscriber++;
}
void Unsubscribe(int id) {
  std::erase_if(subscribers, [id](const auto& s) { return s.first == id; });
}
int RegisterColumnSetting(ColumnSetting s) {
  columnSettings.emplace_back(nextSetting, std::move(s));
  return nextSetting++;
}
void UnregisterColumnSetting(int id) {
  std::erase_if(columnSettings, [id](const auto& s) { return s.first == id; });
}

// Corrects a list that holds column numbers in one of its cells after a column was deleted; true
// when a row was removed. With column 4 deleted, the row for 4 goes, 5 is rewritten as 4 and 3 is
// left alone. Rows whose cell does not read as a number are skipped.
bool ShiftListColumns(ui::ListBox& list, int numberCell, double deleted) {
  const std::int64_t d = Idx(deleted);
  bool removed = false;
  list.BeginUpdate();
  // Going from the last row up keeps the indexes of the rows still to visit right after a
  // RemoveRow.
  for (int r = list.ListCount() - 1; r >= 0; --r) {
    double col = 0;
    if (!Text::ParseNumber(list.Cell(r, numberCell), col)) continue;
    if (ShiftColumn(col, d)) {
      list.RemoveRow(r);
      removed = true;
    } else if (Idx(col) != Idx(Text::Val(list.Cell(r, numberCell)))) {
      list.SetCell(r, numberCell, Num(Idx(col)));
    }
  }
  list.EndUpdate();
  return removed;
}

// ---- Reading the grid -----------------------------------------------------------------

int GridRowLimit() {
  const double m = Tools1::GridRowMax;
  // Written as a negation so that a maximum that is not a number takes the default too.
  if (!(m > 16)) return 500000;
  // A fractional maximum still shows the row it reaches into (22222.22 shows 22223).
  return static_cast<int>(std::min<double>(std::ceil(m - 16), 2'000'000'000.0));
}

int GridRows() {
  // The cases follow table row 15, so a DEnd of 40 gives 25 grid rows. A DEnd below 15 gives none,
  // not a negative count.
  const std::int64_t rows = Idx(Stats1::DEnd) - 15;
  return static_cast<int>(std::clamp<std::int64_t>(rows, 0, GridRowLimit()));
}

// Grid columns count from 1 within the page: column 3 with ColStart 120 is variable 123. Column 0
// holds the row labels.
double VariableOf(int gridCol) { return Tools1::ColStart + gridCol; }

std::string_view CellText(int gridRow, int gridCol) {
  // A cell outside the variables reads as empty. The view returned does not own its text, so a
  // caller that keeps the text copies it, as CellClick does for DPriorVal.
  const std::int64_t v = Idx(VariableOf(gridCol));
  if (gridCol < 1 || v > Idx(Stats1::Vars) || gridRow < 0) return {};
  return Stats1::Array1.Cell(gridRow + Stats1::kFirstCaseRow, v);
}

std::string Heading(int gridCol) {
  if (gridCol < 1) return {};
  // With 5 variables, column 7 shows the name already in its name cell, or V7 when that is blank.
  // The blank name of an existing variable stays blank.
  const std::int64_t v = Idx(VariableOf(gridCol));
  std::string name(Stats1::Array1.Cell(Stats1::kNameRow, v));
  if (v <= Idx(Stats1::Vars)) return name;
  return Text::Trim(name).empty() ? "V" + Num(v) : name;
}

std::string RowLabel(int gridRow) {
  const std::int64_t id = Idx(Tools1::IDVar);
  // An ID column outside the existing variables is passed over, and the rows are labelled by case
  // number, counted from 1.
  if (id >= 1 && id <= Idx(Stats1::Vars)) return Stats1::Array1.Text(gridRow + Stats1::kFirstCaseRow, id);
  return Num(gridRow + 1);
}

std::string RowLabelHeading() {
  const std::int64_t id = Idx(Tools1::IDVar);
  if (id >= 1 && id <= Idx(Stats1::Vars)) return Stats1::NameOf(static_cast<double>(id));
  return TranslationStatTerms::StatObs("");
}

bool RowExcluded(int gridRow) {
  // Only cases are marked; the empty rows kept for typing are none.
  return Stats1::FilterData && gridRow < Stats1::Count1 && Stats1::ApplyFilter(static_cast<double>(gridRow + Stats1::kFirstCaseRow)) == 0;
}

void RowMarksChanged() { Emit(What::RowLabelsChanged); }

bool NoCurrentCell() { return Stats1::GridCol == 0; }
bool HasVariables() { return Stats1::Vars > 0; }

std::string RecordsText() {
  return Tools1::FormatMasked(Stats1::Count1, "#,###,###,###") + " " + TranslationMainWindow::MainLabelStatus21("");
}
std::string VariablesText() {
  return Num(Idx(Stats1::Vars)) + " " + TranslationMainWindow::MainLabelStatus31("");
}
std::string PageStatusText() {
  return TranslationMainWindow::MainLabelStatus14("") + " " + Num(Idx(Tools1::ColStart) + 1) + " " +
         TranslationMainWindow::MainLabelStatus15("") + " " + Num(PageEnd());
}

// ---- Growth and commits ---------------------------------------------------------------

void GrowVariablesTo(double v) {
  // The count only grows here. Going from 3 variables to 6 names columns 4, 5 and 6, sets Vars to
  // 6 and sends one event for 4 to 6.
  const std::int64_t target = Idx(v), old = Idx(Stats1::Vars);
  if (target <= old) return;
  // The table is widened before the names are written, with one spare column past the target, and
  // keeps at least the rows that DEnd needs.
  const std::int64_t cap = std::max<std::int64_t>(kPageWidth, target + 1);
  if (Stats1::Array1.ColBound() < cap)
    Stats1::Array1.Redim(std::max<std::int64_t>(Stats1::Array1.RowBound(), Idx(Stats1::DEnd)), cap);
  for (std::int64_t n = old + 1; n <= target; ++n) {
    std::string name(Stats1::Array1.Cell(Stats1::kNameRow, n));
    // A name already in the cell stays: VarUpdate puts its name there first and relies on this.
    if (Text::Trim(name).empty()) name = "V" + Num(n);
    Stats1::SetName(static_cast<double>(n), name);
  }
  Stats1::Vars = static_cast<double>(target);
  Emit(What::VariablesAdded, static_cast<double>(old + 1), static_cast<double>(target));
  ShowStatus(3, VariablesText());
}

void VariablesAppended(double first, double last) {
  // Vars has to count the new columns already: the spare column and the status text are worked out
  // from it, not from first and last.
  const std::int64_t cap = std::max<std::int64_t>(kPageWidth, Idx(Stats1::Vars) + 1);
  if (Stats1::Array1.ColBound() < cap)
    Stats1::Array1.Redim(std::max<std::int64_t>(Stats1::Array1.RowBound(), Idx(Stats1::DEnd)), cap);
  Emit(What::VariablesAdded, first, last);
  ShowStatus(3, VariablesText());
}

void AppendedTakenBack() {
  // The command guard calls this once the data set is back as it was, so everything here follows
  // from the restored counts. It also calls it when only cell texts were put back, and GridPutBack
  // then has the grid show them.
  if (Tools1::ColEnd > Stats1::Vars) Tools1::ColEnd = Stats1::Vars;
  ColumnForward.SetEnabled(Tools1::ColStart + kPageWidth < Stats1::Vars);
  ShowStatus(2, RecordsText());
  ShowStatus(3, VariablesText());
  Emit(What::VariablesChanged);
  Emit(What::GridPutBack);
}

bool CommitCell(int gridRow, int gridCol, const std::string& text) {
  if (gridCol == kGridColumns - 1) ColumnForward.SetEnabled(true);
  // An empty cell that was left empty is no edit.
  if (Tools1::DPriorVal.empty() && text.empty()) Tools1::DataEdit = false;
  // CellChanged sets DataEdit as the user types, so leaving an untouched cell stores nothing and
  // returns false. Both ways out clear the flag, so that the next cell starts without an edit.
  if (!Tools1::DataEdit || Tools1::NewFile || gridRow < 0 || gridCol < 1) {
    Tools1::DataEdit = false;
    return false;
  }
  const double v = VariableOf(gridCol);
  const double row = gridRow + Stats1::kFirstCaseRow;
  // Taken before the value is stored, as the store may raise the count; the test for more rows
  // asks whether the value went in past the cases there were.
  const double oldCount = Stats1::Count1;
  // Growing first gives the column its name and its room in the table before the value goes in.
  if (v > Stats1::Vars) GrowVariablesTo(v);
  Stats1::SetCell(row, v, text);
  Tools1::CancelDYes = false;
  if (!text.empty()) {
    // With 20 grid rows, a new case typed at row index 16 leaves 4 and brings a batch of empty
    // rows; at index 15 it leaves 5 and brings none.
    if (gridRow >= oldCount && GridRows() - gridRow < 5) AddRow();
    ShowStatus(2, RecordsText());
    ShowStatus(3, VariablesText());
    ChartsItemEnabled = false;
  }
  Emit(What::CellsChanged, v, v);
  // The counts or the unsaved flag may have changed (the first value of an empty grid
  // makes a data set to save, copy or clear): the toolbar follows at once.
  Emit(What::ToolbarUpdate);
  Tools1::DataEdit = false;
  return true;
}

// ---- Selection and keys ------------------------------------------------------------------

void CellClick(int gridRow, int gridCol) {
  if (gridCol != 0) {
    // Pending edits go to the old variable before FListIndex moves on. GridCol and GridRow are set
    // after this, because FormatSet may pass through DataRefresh, which zeroes both.
    StorePendingFormat();
    Stats1::FListIndex = VariableOf(gridCol);
    // The text before any typing; CommitCell needs it to tell a cell that was cleared from one
    // that was empty all along.
    Tools1::DPriorVal = std::string(CellText(gridRow, gridCol));
  }
  Stats1::GridCol = gridCol;
  Stats1::GridRow = gridRow;
  FollowVariable(Stats1::FListIndex);
  DataFormat.SetListIndex(-1);
  Tools1::FormatChng = false;
}

bool HeaderPressed(int gridCol) {
  Stats1::GridCol = gridCol;
  // Column 0 or a column past the last variable becomes current, but the panel does not follow it,
  // and false tells the caller so.
  if (gridCol < 1 || VariableOf(gridCol) > Stats1::Vars) return false;
  StorePendingFormat();
  Stats1::FListIndex = VariableOf(gridCol);
  FollowVariable(Stats1::FListIndex);
  return true;
}

std::optional<std::pair<int, int>> KeyTarget(int r, int c, int rows, Key key) {
  // Column 1 is the leftmost stop, since column 0 is no data cell. An empty result means that the
  // key leads nowhere: with 10 rows, Down from row 9 is refused.
  switch (key) {
    case Key::Left: return c <= 1 ? std::nullopt : std::optional(std::pair(r, c - 1));
    case Key::Right: return c >= kGridColumns - 1 ? std::nullopt : std::optional(std::pair(r, c + 1));
    case Key::Down: return r >= rows - 1 ? std::nullopt : std::optional(std::pair(r + 1, c));
    case Key::Up: return r <= 0 ? std::nullopt : std::optional(std::pair(r - 1, c));
    default: return std::nullopt;
  }
}

std::optional<std::pair<int, int>> KeyMove(int r, int c, int rows, Key key) {
  // Names the variable of the column being left, so that its pending edits are stored under it
  // before the move. This happens even when the move itself is then refused at the right edge.
  if (key == Key::Right) Stats1::FListIndex = VariableOf(c);
  const auto target = KeyTarget(r, c, rows, key);
  if (!target) return target;
  switch (key) {
    // A move makes no variable: only a value typed past the last one does (CommitCell).
    case Key::Left:
    case Key::Right: {
      StorePendingFormat();
      Stats1::FListIndex = VariableOf(target->second);
      FollowVariable(Stats1::FListIndex);
      break;
    }
    case Key::Down:
      if (r <= 1 && Stats1::FListIndex >= 1) {
        StorePendingFormat();
        FollowVariable(Stats1::FListIndex);
      }
      break;
    default: break;
  }
  Stats1::GridCol = target->second;
  return target;
}

void CellChanged() {
  Tools1::DataChanged = true;
  Tools1::CancelDYes = false;
  // Tells CommitCell that there is something to store; the data already counts as unsaved while
  // the user is still typing.
  Tools1::DataEdit = true;
  if (Stats1::Vars > 0) Emit(What::ToolbarUpdate);
}

// ---- Rows and columns -------------------------------------------------------------------

void AddRow() {
  // Rows appended while the grid shows only part of the cases would stand beside cases
  // that are not shown: no rows then.
  if (Idx(Stats1::DEnd) - 15 >= GridRowLimit()) return;
  // The new rows go in after the last table row, a whole batch at a time, so that typing down a
  // column does not rebuild the grid at every case.
  Stats1::AddRows(Stats1::DEnd + 1, kRowBatch);
  Tools1::RowSelected = false;
  ShowStatus(1, Ready());
  Emit(What::GridReset);
  Emit(What::RowLabelsChanged);
}

// The list is taken by value: DelRow passes SelectedRows, which is emptied further down.
void DeleteRows(std::vector<int> gridRows) {
  const int rows = GridRows();
  std::sort(gridRows.begin(), gridRows.end());
  gridRows.erase(std::unique(gridRows.begin(), gridRows.end()), gridRows.end());
  std::erase_if(gridRows, [rows](int r) { return r < 0 || r >= rows; });
  // Runs of adjacent rows, from the last, so the earlier indexes stay valid.
  for (std::size_t end = gridRows.size(); end > 0;) {
    // Rows 7, 2, 3, 3 become 2, 3, 7. The first pass deletes one row at 7; the second steps back
    // from 3 to 2 and deletes two rows at 2, which the first deletion did not move.
    std::size_t start = end - 1;
    while (start > 0 && gridRows[start - 1] == gridRows[start] - 1) --start;
    Stats1::DeleteRows(gridRows[start] + Stats1::kFirstCaseRow, static_cast<double>(end - start));
    end = start;
  }
  Tools1::RowSelected = false;
  SelectedRows.clear();
  Stats1::GridCol = Stats1::GridRow = 0;
  ShowStatus(1, Ready());
  ShowStatus(2, RecordsText());
  Emit(What::GridReset);
  Emit(What::RowLabelsChanged);
}

void DeleteColumn() {
  if (Stats1::GridCol < 1) return;
  const std::int64_t v = Idx(Stats1::GridCol) + Idx(Tools1::ColStart);
  // GridCol may stand on an empty column past the last variable, where there is nothing to delete.
  if (v < 1 || v > Idx(Stats1::Vars)) return;
  const std::string name = Stats1::NameOf(static_cast<double>(v));

  // Row 0 holds file-level text (the header text, the notes) by position, not per variable.
  std::vector<std::string> row0;
  // The texts are copied out before the deletion shifts the cells. Afterwards only cells that
  // differ are written back, up to the smaller of the old and the new width.
  for (std::int64_t c = 0; c <= Stats1::Array1.ColBound(); ++c) row0.emplace_back(Stats1::Array1.Cell(0, c));
  Stats1::DeleteColumn(static_cast<double>(v));
  for (std::int64_t c = 0; c <= Stats1::Array1.ColBound() && c < static_cast<std::int64_t>(row0.size()); ++c)
    if (Stats1::Array1.Cell(0, c) != row0[static_cast<std::size_t>(c)]) Stats1::Array1.Set(0, c, row0[static_cast<std::size_t>(c)]);

  // Every setting that names a column follows the columns that moved.
  std::vector<std::string> cleared;
  // These settings hold column numbers, so one left unshifted would name its neighbour. With
  // variable 4 deleted, a DCX of 6 becomes 5, while a DCW of 4 becomes 0 and is listed in the
  // message.
  ShiftColumn(Stats1::DCY, v);
  ShiftColumn(Stats1::DCX, v);
  ShiftColumn(Stats1::DCM, v);
  ShiftColumn(Stats1::VarListIndex, v);
  if (ShiftColumn(Stats1::DCZ, v)) {
    Stats1::ZListIndex = -1;
    Stats1::DCZOp = Cases::ControlOp::Empty;
    Stats1::ControlValue.clear();
    cleared.push_back("control variable");
  } else if (Stats1::ZListIndex >= 1) {
    Stats1::ZListIndex = Stats1::DCZ;
  }
  if (ShiftColumn(Stats1::DCW, v)) cleared.push_back("weight variable");
  // The three calls stand apart from the test that follows: joined by || inside it, the first hit
  // would skip the later shifts.
  const bool filterVar = ShiftColumn(Stats1::DCF, v);
  const bool filterCond1 = ShiftColumn(Tools1::DCF1, v);
  const bool filterCond2 = ShiftColumn(Tools1::DCF2, v);
  if (filterVar || filterCond1 || filterCond2) {
    // The filter and its text go in either case, but the user is told only when the filter was on.
    if (Stats1::FilterData) cleared.push_back("case filter");
    Stats1::FilterData = false;
    Stats1::FilterMsg.clear();
  }
  if (ShiftColumn(Tools1::IDVar, v)) cleared.push_back("ID variable");
  // The loop runs over a copy, so a setting may register or unregister while it is called. Each is
  // given the deleted column's number and returns the names that the message is to list.
  for (const auto& s : std::vector(columnSettings)) {
    auto more = s.second(static_cast<double>(v));
    cleared.insert(cleared.end(), more.begin(), more.end());
  }

  Tools1::DataFormatReset();
  Stats1::GridCol = Stats1::GridRow = 0;
  ShowStatus(1, Ready());
  ShowStatus(3, VariablesText());
  Emit(What::VariablesChanged);
  Emit(What::RowLabelsChanged);
  Tools1::DataRefresh();
  if (!cleared.empty()) {
    std::string list;
    for (std::size_t k = 0; k < cleared.size(); ++k) list += (k ? ", " : "") + cleared[k];
    ui::TheNotices().Message("Delete Column", "The deleted variable \"" + name + "\" was in use as: " + list +
                                                  ". That setting has been cleared.");
  }
}

// ---- Paging ------------------------------------------------------------------------------

namespace {
void ShowPage() {
  Tools1::ColEnd = static_cast<double>(PageEnd());
  // The current cell and the row selection belonged to the page shown before.
  Stats1::GridCol = Stats1::GridRow = 0;
  Tools1::RowSelected = false;
  ShowStatus(1, PageStatusText());
  Emit(What::GridReset);
}
}  // namespace

// CellClick sets the state and loads the panel, the event then moves the grid's own current cell,
// and the keyboard goes to the sheet only while the Data page is on show.
void StartAtFirstCell() {
  CellClick(0, 1);
  Emit(What::CurrentCell, 0, 1);
  SheetTakesKeyboard();
}

void LoadPressesHeader(int gridCol) {
  // HeaderPressed sets only the column, so the row is set here. A column without a variable or a
  // grid without rows gets no current cell; otherwise DPriorVal is filled as by a click, ready for
  // the first edit.
  Stats1::GridRow = 0;
  if (!HeaderPressed(gridCol) || GridRows() == 0) return;
  Tools1::DPriorVal = std::string(CellText(0, gridCol));
  Emit(What::CurrentCell, 0, gridCol);
}

void SheetTakesKeyboard() {
  if (MainWindow::TabPanel1.Value() == MainWindow::Data) Emit(What::FocusGrid);
}

void DataSetReplaced() {
  // Zeroes FListIndex, and FormatChng is cleared below: edits still pending belong to a variable
  // of the old data set and must not be stored in the new one. The held format copy goes too.
  Tools1::DataFormatReset();
  Tools1::FormatArray.clear();
  Tools1::FormatChng = false;
  Tools1::DataEdit = false;
  Tools1::ColStart = 0;
  Tools1::ColEnd = std::min(static_cast<double>(kPageWidth), Stats1::Vars);
  Tools1::RowSelected = false;
  SelectedRows.clear();
  Stats1::GridCol = Stats1::GridRow = 0;
  // The rows of a new data set are labelled by case number: a column number kept from
  // the old one would name an unrelated variable.
  Tools1::IDVar = 0;
  IDControl.SetHelpTag(kIdHelpSet);
  ColumnBack.SetEnabled(false);
  ColumnForward.SetEnabled(Stats1::Vars > kPageWidth);
  IDControl.SetEnabled(Stats1::Vars > 0);
  ShowStatus(1, Ready());
  ShowStatus(2, RecordsText());
  ShowStatus(3, VariablesText());
  // The grid takes the new rows first, as a count: what follows finds them in place.
  Emit(What::GridReplaced);
  Emit(What::VariablesChanged);
  Emit(What::RowLabelsChanged);
  // The new data set is shown from its first row and column, not where the old one stood.
  MainWindow::DataGrid.SetScrollPosition(0);
  MainWindow::DataGrid.SetScrollPositionX(0);
}

void DataSetExtended() {
  // Shows the first page again after the data set grew. Unlike DataSetReplaced, this leaves IDVar
  // and the held format copy as they are.
  Tools1::ColStart = 0;
  Tools1::ColEnd = Stats1::Vars;
  Tools1::RowSelected = false;
  SelectedRows.clear();
  ColumnBack.SetEnabled(false);
  ColumnForward.SetEnabled(Stats1::Vars > kPageWidth);
  IDControl.SetEnabled(Stats1::Vars > 0);
  ShowStatus(1, TranslationMainWindow::MainLabelStatus14("") + " 0 " + TranslationMainWindow::MainLabelStatus15("") +
                    " " + Num(Idx(Stats1::Vars)));
  ShowStatus(2, RecordsText());
  ShowStatus(3, VariablesText());
  // The lists are emptied and then filled by one event for variable 1 to the last; without
  // variables only the emptying is sent.
  Emit(What::ListsCleared);
  if (Stats1::Vars >= 1) Emit(What::VariablesAdded, 1, static_cast<double>(Idx(Stats1::Vars)));
  Emit(What::GridReset);
  Emit(What::RowLabelsChanged);
}

void PageForward() {
  // Edits are stored before the reset, which empties the panel and zeroes FListIndex; in the other
  // order they would be lost.
  StorePendingFormat();
  Tools1::DataFormatReset();
  ColumnBack.SetEnabled(true);
  Tools1::ColStart = static_cast<double>(Idx(Tools1::ColStart) + kPageWidth);
  ShowPage();
  if (Tools1::ColStart + kPageWidth > Stats1::Vars) ColumnForward.SetEnabled(false);
}

void PageBack() {
  StorePendingFormat();
  Tools1::DataFormatReset();
  ColumnForward.SetEnabled(true);
  // A start less than one page in goes to 0 instead of below it.
  Tools1::ColStart = static_cast<double>(std::max<std::int64_t>(0, Idx(Tools1::ColStart) - kPageWidth));
  ShowPage();
  if (Tools1::ColStart == 0) ColumnBack.SetEnabled(false);
}

// ---- Row labels --------------------------------------------------------------------------

void RowLabelClick(int gridRow) {
  Tools1::RowSelected = true;
  Stats1::GridRow = gridRow;
  // Column 0 means that no data cell is current, so '+' on IDControl is refused after a click on a
  // row label.
  Stats1::GridCol = 0;
  Emit(What::ToolbarUpdate);
}

void IDControlAction(int segment) {
  // Segment 1 is '+', the other is '-', which returns to case numbers. With ColStart 120 and grid
  // column 3 current, '+' labels the rows by variable 123.
  if (segment == 1) {
    const double v = Stats1::GridCol + Tools1::ColStart;
    // Only a current data cell of an existing variable names an ID variable.
    if (Stats1::GridCol < 1 || v < 1 || v > Stats1::Vars) return;
    Tools1::IDVar = static_cast<double>(Idx(v));
    IDControl.SetHelpTag(kIdHelpReset);
  } else {
    Tools1::IDVar = 0;
    IDControl.SetHelpTag(kIdHelpSet);
  }
  Emit(What::RowLabelsChanged);
}

// ---- Variable-format panel ------------------------------------------------------------------

bool IsFormatEntryCell(int row, int col) {
  // Column 0 takes input only in the value label rows, where it holds the value and column 1 the
  // label. Rows 2, 15, 22, 24 and 25 take none: they are headings, a blank row and the hint.
  if (col == 0) return row >= 3 && row <= 14;
  if (col != 1) return false;
  return row == 0 || row == 1 || (row >= 3 && row <= 14) || (row >= 16 && row <= 21) || row == 23;
}

std::optional<std::pair<int, int>> FormatKeyMove(int row, int col, Key key) {
  // Moves skip the rows that take no input: in column 1, Down goes from 1 to 3, from 14 to 16 and
  // from 21 to 23, and Up goes the same way back. Column 0 stops at rows 3 and 14.
  switch (key) {
    case Key::Left:
      if (col == 1 && row >= 3 && row <= 14) return std::pair(row, 0);
      return std::nullopt;
    case Key::Right:
      if (col == 0) return std::pair(row, 1);
      return std::nullopt;
    case Key::Down:
      if (row == 23 || (col == 0 && row == 14)) return std::nullopt;
      if (col == 1 && (row == 1 || row == 14 || row == 21)) return std::pair(row + 2, col);
      return std::pair(row + 1, col);
    case Key::Up:
      if (row == 0 || (col == 0 && row == 3)) return std::nullopt;
      if (col == 1 && (row == 3 || row == 16 || row == 23)) return std::pair(row - 2, col);
      return std::pair(row - 1, col);
    default: return std::nullopt;
  }
}

void FormatTextChanged(int, int, const std::string&) { Tools1::FormatChng = true; }

bool FormatCellClick(int row, int col) { return IsFormatEntryCell(row, col); }

void FormatCopy() {
  // Rows 3 to 14 go to indexes 1 to 12 with both columns, rows 16 to 21 to indexes 13 to 18 with
  // column 1 only. The variable's name and label are not copied, so a paste leaves those of its
  // target.
  Tools1::FormatArray.assign(20, std::vector<std::string>(2));
  ButtonPaste.SetEnabled(true);
  for (int r = 3; r <= 14; ++r) {
    Tools1::FormatArray[r - 2][0] = DataFormat.Cell(r, 0);
    Tools1::FormatArray[r - 2][1] = DataFormat.Cell(r, 1);
  }
  for (int r = 16; r <= 21; ++r) Tools1::FormatArray[r - 3][1] = DataFormat.Cell(r, 1);
}

void FormatPaste() {
  if (!CopyHeld()) return;
  Tools1::DataFormatPaste();
  // The pasted format stands only on the panel so far; with the flag set, it is stored even if the
  // user moves on without Set.
  Tools1::FormatChng = true;
}

void FormatSet() {
  if (Stats1::FListIndex < 1) return;
  const std::int64_t v = Idx(Stats1::FListIndex);
  const double col = static_cast<double>(v);
  const std::string name = DataFormat.Cell(0, 1);
  const std::string decimals = DataFormat.Cell(23, 1);
  // Acts only when FListIndex is past the last variable: the variable is made first, so that the
  // name, labels and rule stored below have a column to belong to.
  Tools1::VarUpdate(name);
  Stats1::SetName(col, name);
  Stats1::SetLabel(col, DataFormat.Cell(1, 1));
  for (int k = 1; k <= 12; ++k)
    Stats1::SetValueLabelText(col, k, DataFormat.Cell(k + 2, 0) + "=" + DataFormat.Cell(k + 2, 1));
  // Each of the six cells is closed by a bar, empty ones too, so every rule keeps its position: 9
  // in the first and 5 in the last give 9|||||5|.
  std::string rule;
  for (int r = 16; r <= 21; ++r) rule += DataFormat.Cell(r, 1) + "|";
  Stats1::SetMissingRuleText(col, rule);

  const char sep = Stats1::Array1.DecimalSeparator();
  double d = 0;
  // The panel's no-change wording does not read as a number, and the cells then stay as they are.
  if (Text::ParseNumber(decimals, d, sep)) {
    // Only values that read as numbers are rewritten, and only those the variable's own
    // rule (the one just stored) does not count as missing; text stays as typed. A
    // decimal comma typed under a decimal point is read as the number it means.
    const Cases::MissingRule& missing = Stats1::Array1.Rule(v);
    const std::int64_t last = Idx(Stats1::DEnd);
    for (std::int64_t r = Stats1::kFirstCaseRow; r <= last; ++r) {
      const std::string_view cell = Stats1::Array1.Cell(r, v);
      if (cell.empty()) continue;
      double x = Stats1::Array1.Num(r, v);
      // Only a value that is not a number differs from itself, which here marks a cell that did
      // not read as one. Under a decimal point, 3,5 is tried again as 3.5; text that still does
      // not read is passed over.
      if (x != x) {
        const std::size_t comma = cell.find(',');
        if (sep != '.' || comma == std::string_view::npos) continue;
        std::string pointed(cell);
        pointed[comma] = '.';
        if (!Text::ParseNumber(pointed, x, '.')) continue;
      }
      if (Cases::IsMissingCell(missing, cell, x, sep)) continue;
      const std::string out = Tools1::FDecimal1(x, d);
      if (out != cell) Stats1::SetCell(static_cast<double>(r), col, out);
    }
    Tools1::DataRefresh();
  }
  // The panel and the variable now agree, so a later StorePendingFormat has nothing to store.
  Tools1::FormatChng = false;
  Tools1::DataChanged = true;
  Tools1::CancelDYes = false;
  Emit(What::VariablesChanged, col, col);
  Emit(What::CellsChanged, col, col);
  Emit(What::FocusGrid);
  if (Stats1::Vars == 1) Emit(What::ToolbarUpdate);
}

// ---- Cell painting -----------------------------------------------------------------------

namespace {
const ui::Color kRuleGrey = ui::RGB(180, 180, 180);
const ui::Color kGold = ui::RGB(255, 215, 0);
const ui::Color kStone = ui::RGB(220, 220, 210);
void Fill(ui::Graphics& g, ui::Color c, double x, double y, double w, double h) {
  g.SetColor(c);
  g.FillRect(x, y, w, h);
}
}  // namespace

void PaintGridCell(ui::Graphics& g, int gridCol, bool pickedRow, bool dark) {
  if (dark) return;
  const double w = g.Width(), h = g.Height();
  // The whole cell is filled grey and then covered from one unit in, which leaves a rule at the
  // top and left. Column 1 is covered from its left edge and gets only the top rule. In the dark
  // look nothing is painted here.
  Fill(g, kRuleGrey, 0, 0, w, h);
  const ui::Color inside = ui::RowMark(pickedRow);
  if (gridCol == 1) Fill(g, inside, 0, 1, w, h - 1);
  else Fill(g, inside, 1, 1, w - 1, h - 1);
}

ui::Color GridTextColor(bool rowSelected, bool dark) {
  if (!dark) return ui::RGB(0, 0, 0);
  return ui::RowMark(rowSelected);
}

void PaintRowLabel(ui::Graphics& g, bool selected, bool dark) {
  const double w = g.Width(), h = g.Height();
  if (dark) {
    Fill(g, ui::RGB(70, 70, 70), 0, 0, w, h);
    return;
  }
  Fill(g, kStone, 0, 0, w, h);
  if (selected) {
    // Gold laid one unit in leaves grey at the top and left edges.
    Fill(g, kRuleGrey, 0, 0, w, h);
    Fill(g, kGold, 1, 1, w, h - 1);
  } else {
    Fill(g, kRuleGrey, 0, 0, w - 1, h);
    Fill(g, kStone, 1, 1, w, h - 1);
  }
}

std::optional<ui::Color> RowLabelTextColor(bool selected, bool dark) {
  if (!dark) return std::nullopt;
  return ui::RowMark(selected);
}

void PaintFormatCell(ui::Graphics& g, int row, int col, bool rowSelected, bool dark) {
  const double w = g.Width(), h = g.Height();
  Fill(g, kRuleGrey, 0, 0, w, h);
  // Later fills cover earlier ones: a plain entry cell keeps its grey top and left rule, while the
  // other rows and a selected entry cell are covered whole.
  Fill(g, dark ? ui::RGB(100, 100, 100) : ui::RGB(255, 255, 255), 1, 1, w - 1, h - 1);
  if (!IsFormatEntryCell(row, col)) {
    Fill(g, dark ? ui::RGB(30, 30, 30) : kStone, 0, 0, w, h);
    if (!dark && row == 25) Fill(g, ui::RGB(240, 230, 140), 0, 0, w, h);
  } else if (rowSelected && !dark) {
    Fill(g, kGold, 0, 0, w, h);
  }
}

std::optional<ui::Color> FormatTextColor(int row, int col, bool dark) {
  if (IsFormatEntryCell(row, col)) return std::nullopt;
  if (!dark) return ui::RGB(0, 0, 0);
  return row == 25 ? kGold : ui::RGB(255, 255, 255);
}

DropKind DropKindOf(std::string_view fileName) {
  // Only the last three characters decide: data.csv gives Comma, data.tsv gives Tab, and a name
  // with an ending not listed is ignored.
  const std::string end = Text::Fold(Text::Right(fileName, 3));
  if (end == "csv") return DropKind::Comma;
  if (end == "dcs") return DropKind::Native;
  if (end == "txt" || end == "tab" || end == "dat" || end == "tsv") return DropKind::Tab;
  return DropKind::Ignored;
}

bool ConfirmReplaceData(const std::function<bool()>& save) {
  if (!Tools1::DataChanged) return true;
  switch (ui::TheNotices().Ask("", "Do you want to save changes to the data?")) {
    // True lets the caller replace the data. A missing save routine or a save that returns false
    // gives false, so the unsaved data stays; so does an answer other than Yes or No.
    case ui::Answer::Yes: return save && save();
    case ui::Answer::No: return true;
    default: return false;
  }
}

}  // namespace DataPage

namespace Tools1 {

using namespace DataPage;

void GridConfig(double rows, double columns) {
  // Sizes are cut to whole numbers and held in range: -3 rows become 0, and named columns stop at
  // one page. The table itself is at least a page wide, so that a value typed past the named
  // columns finds room.
  const std::int64_t R = std::max<std::int64_t>(0, Text::TruncIndex(rows));
  const std::int64_t C = std::clamp<std::int64_t>(Text::TruncIndex(columns), 0, kPageWidth);
  Stats1::NewDataSet();
  Stats1::DEnd = static_cast<double>(15 + R);
  Stats1::Array1.Redim(15 + R, std::max<std::int64_t>(C, kPageWidth));
  for (std::int64_t c = 1; c <= C; ++c) Stats1::Array1.Set(Stats1::kNameRow, c, "V" + Num(c));
  // Indexes 1 to 6 hold the missing rules that DataColFormat shows; index 0 is not shown.
  Stats1::MissingArray.assign(7, std::string());
  Stats1::ControlValue.clear();
  Stats1::DCF = Stats1::DCM = 0;
  Stats1::FilterMsg.clear();
  Stats1::VarListIndex = 0;
  DCF1 = DCF2 = 0;

  DataFormatReset();
  ButtonPaste.SetEnabled(false);
  FormatArray.clear();
  IDControl.SetEnabled(false);
  ColumnBack.SetEnabled(false);
  ColumnForward.SetEnabled(false);
  // The row labels of the new data set are case numbers: an ID column of the old one
  // names nothing in it.
  IDVar = 0;
  IDControl.SetHelpTag(kIdHelpSet);
  ColStart = 0;
  ColEnd = static_cast<double>(C);
  colw = "0";
  // Two columns give 0,90,90.
  for (std::int64_t c = 1; c <= C; ++c) colw += ",90";
  FormatChng = false;
  DataEdit = false;
  DPriorVal.clear();
  SelectedRows.clear();
  ChartsItemEnabled = true;

  Emit(What::ListsCleared);
  ShowStatus(1, Ready());
  ShowStatus(2, RecordsText());
  ShowStatus(3, VariablesText());
  HeaderPressed(30);
  // While NewFile is set, CommitCell and VarUpdate store nothing; it is cleared only when the new
  // table and its settings stand.
  NewFile = false;
  RowSelected = false;
  ButtonCopy.SetEnabled(false);
  ButtonSet.SetEnabled(false);
  Emit(What::GridReset);
  Emit(What::RowLabelsChanged);
}

void DataRefresh() {
  // The last variable on a later page may have changed, so the page's end and its status text are
  // worked out again.
  if (ColStart > 59) {
    ColEnd = static_cast<double>(PageEnd());
    ShowStatus(1, PageStatusText());
  }
  Emit(What::GridReset);
  Stats1::GridCol = 0;
  Stats1::GridRow = 0;
}

// Rebuilds the panel and ties it to no variable: with both indexes at 0, StorePendingFormat stores
// nothing. FormatChng is left alone, so a caller first stores pending edits or clears the flag
// itself.
void DataFormatReset() {
  DesignControls();
  const auto rows = FormatTemplate();
  SetFormatButtons(false, false, false);
  DataFormat.BeginUpdate();
  DataFormat.DeleteAllRows();
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    DataFormat.AddRow(rows[static_cast<std::size_t>(r)]);
    for (int c = 0; c < 2; ++c)
      if (IsFormatEntryCell(r, c)) DataFormat.SetCellEditable(r, c, true);
  }
  DataFormat.EndUpdate();
  FormatIndex = 0;
  Stats1::FListIndex = 0;
}

void DataColFormat(double column) {
  // Turns away 0, negative numbers and a value that is not a number.
  if (!(column > 0)) return;
  FormatIndex = column;
  const std::int64_t c = Text::TruncIndex(column);
  const double col = static_cast<double>(c);
  DataFormat.BeginUpdate();
  DataFormat.SetCell(0, 1, Stats1::NameOf(col));
  DataFormat.SetCell(1, 1, Stats1::LabelOf(col));
  // Fills the shared label array that the loop reads, as MissingData does for the missing rules
  // further down; each has to run before its loop, or the panel would show another variable's
  // texts.
  LabelData(col);
  for (int k = 1; k <= 12; ++k) {
    DataFormat.SetCell(k + 2, 0, Stats1::LabelArray(k, 1));
    DataFormat.SetCell(k + 2, 1, Stats1::LabelArray(k, 2));
  }
  Stats1::MissingData(col);
  for (int k = 1; k <= 6; ++k) DataFormat.SetCell(15 + k, 1, Stats1::MissingArray[static_cast<std::size_t>(k)]);
  // No decimals are read from the variable. The row starts at no change, so that storing some
  // other edit does not rewrite the cells.
  DataFormat.SetCell(23, 1, TranslationMainWindow::MainLabelOptionsNoChg(""));
  DataFormat.EndUpdate();
  ButtonCopy.SetEnabled(true);
  ButtonSet.SetEnabled(true);
}

void DataFormatPaste() {
  if (FormatArray.size() < 19) return;
  DataFormat.BeginUpdate();
  // The reverse of FormatCopy: indexes 1 to 12 return to rows 3 to 14, and 13 to 18 to rows 16 to
  // 21.
  for (int k = 1; k <= 12; ++k) {
    DataFormat.SetCell(k + 2, 0, FormatArray[k][0]);
    DataFormat.SetCell(k + 2, 1, FormatArray[k][1]);
  }
  for (int k = 13; k <= 18; ++k) DataFormat.SetCell(k + 3, 1, FormatArray[k][1]);
  DataFormat.SetCell(23, 1, TranslationMainWindow::MainLabelOptionsNoChg(""));
  DataFormat.EndUpdate();
}

void AddRow() { DataPage::AddRow(); }

void AddCol() {
  // The grid always shows a whole page; a result variable only needs room in the table.
  if (Stats1::Vars > kPageWidth) return;
  // Leaves one spare column after the last variable, and at least a page in all.
  const std::int64_t need = std::max<std::int64_t>(kPageWidth, Text::TruncIndex(Stats1::Vars) + 1);
  if (Stats1::Array1.ColBound() < need) Stats1::Array1.Redim(Stats1::Array1.RowBound(), need);
  ShowStatus(1, TranslationMainWindow::MainLabelStatus11(""));
  Emit(What::GridReset);
}

void DelRow() {
  if (SelectedRows.empty()) return;
  DataPage::DeleteRows(SelectedRows);
}

void DelCol() { DataPage::DeleteColumn(); }

void VarUpdate(const std::string& name) {
  // An existing variable needs nothing here, as FormatSet stores its name itself.
  if (NewFile || Stats1::FListIndex <= Stats1::Vars) return;
  const double v = static_cast<double>(Text::TruncIndex(Stats1::FListIndex));
  // The variable being named takes the given name; those before it keep their own.
  if (Stats1::Array1.ColBound() < Text::TruncIndex(v)) Stats1::Array1.Redim(Stats1::Array1.RowBound(), Text::TruncIndex(v));
  // The name goes in before the growth, which keeps names it finds. With 3 variables and
  // FListIndex 5, column 4 becomes V4 and column 5 has the given name.
  Stats1::Array1.Set(Stats1::kNameRow, Text::TruncIndex(v), name);
  GrowVariablesTo(v);
}

std::string FDecimal1(double value, double decimals) {
  // A double carries about 17 significant digits; more places only pad.
  const double places = std::min(decimals, 17.0);
  // No decimals give a mask without a point. Two give -######.## and 20 are held to 17 places.
  if (decimals == 0) return FormatMasked(value, "-######");
  return FormatMasked(value, "-######." + StringChr(places, "#"));
}

}  // namespace Tools1
