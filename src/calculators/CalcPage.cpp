/*
 * Turns clicks, keys, list moves and clipboard commands on the calculator page into changes of the
 * grid and of the shared StatCalc1 state. StatCalc1::SumIndex says which calculator is on show,
 * and the list handlers set it before they call StatSelect2 to lay the page out. IsEntryCell is
 * the one table of entry cells, asked by both the click and the key rules. Copy and paste take
 * their columns from GridColumns and do nothing for a calculator it does not know.
 * InstallSumStatsPage hooks the routines up to the window's commands, so it has to run before
 * those commands are used.
 */
#include "calculators/CalcPage.h"

#include <algorithm>
#include <vector>

#include "calculators/CalcLayouts.h"
#include "calculators/GridPasteRegroup.h"
#include "calculators/StatCalc1.h"
#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"
#include "ui/Services.h"

namespace MainWindow {

namespace {

// The current calculator as a switch value. Anything outside 0 to 21 gives -1, which lands in the
// default branches; for IsEntryCell that means every cell is an entry cell.
int Index() {
  const double i = StatCalc1::SumIndex;
  return (i >= 0 && i <= 21) ? static_cast<int>(i) : -1;
}

void Open(int row, int col) {
  SumGrid.SetCellEditable(row, col, true);
  SumGrid.EditCell(row, col);
}

bool In(int row, int col, int r0, int r1, int c0, int c1) { return row >= r0 && row <= r1 && col >= c0 && col <= c1; }

// Stands for "no upper bound" in a range. The grid's real size is checked apart from it, in
// SumGrid_TakesInput and in the edge tests of SumGrid_CellKeyDown.
constexpr int kAny = 1 << 30;

}  // namespace

// The ranges are first row, last row, first column, last column, bounds included. A second range
// with row 0 opens a heading cell as well: calculator 1 takes rows 2 to 4 of column 1 and the
// heading above them. Calculators 19 and 21 read the option buttons at the moment of the call, so
// the answer follows the buttons.
bool IsEntryCell(int row, int col, bool keyboard) {
  switch (Index()) {
    case 0:
    case 4: return In(row, col, 1, kAny, 1, 3);
    case 1:
    case 2:
    case 13: return In(row, col, 2, 4, 1, 1) || In(row, col, 0, 0, 1, 1);
    case 3:
    case 12:
    case 14: return In(row, col, 2, 3, 1, 1) || In(row, col, 0, 0, 1, 1);
    case 5: return In(row, col, 2, 8, 1, 7);
    case 6: return In(row, col, 2, 4, 1, 1);
    case 7: return In(row, col, 2, 4, 1, 2);
    case 8: return In(row, col, 2, 5, 1, 1);
    case 9: return In(row, col, 2, 5, 1, 2);
    case 10: return In(row, col, 2, 5, 1, 6);
    case 11: return In(row, col, 2, 2, 1, 1) || In(row, col, 0, 0, 1, 1);
    case 15: return In(row, col, 4, 5, 1, 2);
    // A click may open the headings in row 0 of columns 1 and 2, but the keys stop at row 1. Rows
    // 2 and 3 from column 3 on are open to both.
    case 16: return In(row, col, keyboard ? 1 : 0, kAny, 1, 2) || In(row, col, 2, 3, 3, kAny);
    case 17: return In(row, col, 5, 6, 2, 2);
    case 18: return In(row, col, 1, kAny, 1, 4);
    case 19:
      if (EpiButton2.Value() || EpiButton3.Value()) return In(row, col, 5, 6, 2, 3);
      if (EpiButton4.Value()) return In(row, col, 5, 7, 2, 2);
      return In(row, col, 5, 6, 1, 2);
    case 20: return In(row, col, 1, kAny, 1, 2) || In(row, col, 1, 3, 3, kAny);
    case 21:
      if (keyboard) return true;
      if (EpiButton1.Value()) return In(row, col, 5, 7, 2, 3);
      if (EpiButton2.Value()) return In(row, col, 5, 7, 2, 2);
      if (EpiButton3.Value()) return In(row, col, 3, 9, 2, 2);
      if (EpiButton4.Value()) return In(row, col, 3, 10, 1, 7);
      return true;
    default: return true;
  }
}

bool SumGrid_TakesInput(int row, int col) {
  if (col <= 0) return false;
  // Headings open only while DEnable is set, whatever the table of entry cells says.
  if (row == 0 && !StatCalc1::DEnable) return false;
  // These bounds are needed because open-ended ranges and the branches that return true would
  // accept cells beyond the grid.
  if (row < 0 || row >= SumGrid.ListCount() || col >= SumGrid.ColumnCount()) return false;
  return IsEntryCell(row, col, false);
}

bool SumGrid_CellClick(int row, int col) {
  if (!SumGrid_TakesInput(row, col)) return false;
  Open(row, col);
  return true;
}

// First works out the target cell and asks the keyboard rule about it, then moves one step for the
// first key that applies, in the order left, right, down or Return, up. Return does not change the
// target, so for it the rule is asked about the current cell, and the row below is left to the
// last-row test and SelectCell.
std::optional<std::pair<int, int>> SumGrid_CellKeyDown(int row, int col, GridKeys k) {
  int tr = row, tc = col;
  if (k.left) --tc;
  if (k.right) ++tc;
  if (k.down) ++tr;
  if (k.up) --tr;
  if (!IsEntryCell(tr, tc, true)) return std::nullopt;
  auto move = [](int r, int c) -> std::optional<std::pair<int, int>> {
    // SelectCell takes the column first, unlike the grid's own methods. A true result cancels the
    // move before the cell is made editable or its column recorded.
    if (StatCalc1::SelectCell(c, r)) return std::nullopt;
    SumGrid.SetCellEditable(r, c, true);
    Stats1::GridCol = c;
    return std::pair(r, c);
  };
  if (k.left) return col != 1 ? move(row, col - 1) : std::nullopt;
  if (k.right) return col != SumGrid.ColumnCount() - 1 ? move(row, col + 1) : std::nullopt;
  if (k.down || k.enter) return row != SumGrid.ListCount() - 1 ? move(row + 1, col) : std::nullopt;
  if (k.up) {
    const int i = Index();
    // The topmost row from which Up still moves. With 2, row 2 goes to row 1 and row 1 stays put;
    // with 3, row 3 goes to row 2 and row 2 stays put.
    const int top = (i == 0 || i == 4 || i == 18 || i == 20) ? 2 : i == 16 ? 1 : 3;
    return row >= top ? move(row - 1, col) : std::nullopt;
  }
  return std::nullopt;
}

void SumGrid_CellTextChange(int row, int col) {
  // Only a number below the headings marks the data as changed; other text leaves the flag as it
  // was, and nothing here lowers it.
  if (row >= 1 && col >= 1 && Text::IsNumeric(SumGrid.Cell(row, col), Stats1::DecimalChar()))
    StatCalc1::SumDatachanged = true;
  // The constant-dollars tool: a typed price index stops the built-in fill of its cell; a
  // typed year lets the fill run again.
  if (Index() == 21 && MgtSciTools::ToolIndex == 0) {
    // A year typed in either row lowers both flags, so the fill may run again for both price
    // indexes.
    if (row == 6 && col == 3) MgtSciTools::CPIBaseEdit = true;
    else if (row == 7 && col == 3) MgtSciTools::CPICompEdit = true;
    else if ((row == 6 || row == 7) && col == 2) MgtSciTools::CPIBaseEdit = MgtSciTools::CPICompEdit = false;
  }
  // Runs after the flags above are settled, because the price index fill installed here depends on
  // them.
  if (StatCalc1::CellEdited) StatCalc1::CellEdited(row, col);
  if (MainWindow::Routines.ToolbarUpdate) MainWindow::Routines.ToolbarUpdate();
}

void SumStatList_CellClick(int row) {
  // A row outside the list leaves the current calculator and its page untouched.
  if (row < 0 || row >= SumStatList.ListCount()) return;
  StatCalc1::SumIndex = row;
  StatSelect2();
}

void SumStatList_KeyDown(bool down) {
  const int n = SumStatList.ListIndex();
  int target = down ? n + 1 : n - 1;
  // The inner max keeps the upper limit at 0 for an empty list, since std::clamp needs a lower
  // limit that is not above the upper one. At either end of the list the target is the current
  // row, and the page is still laid out again.
  target = std::clamp(target, 0, std::max(0, SumStatList.ListCount() - 1));
  StatCalc1::SumIndex = target;
  StatSelect2();
}

void SumStatList_RowReached(int row) {
  if (row != Index()) SumStatList_CellClick(row);
}

void EpiButton_Action() { StatSelect2(); }

void Slider1_ValueChanged() { SliderLabel1.SetText(std::to_string(Slider1.Value()) + "% Confidence Level"); }

void PushButton1_Action() { StatCalc1::Example(StatCalc1::SumIndex); }

// ---- Clipboard --------------------------------------------------------------------

bool GridColumns(double index, int& lastCol, int& keyCol) {
  const int i = (index >= 0 && index <= 21) ? static_cast<int>(index) : -1;
  switch (i) {
    case 0:
    // With key column 2, a row whose column 1 is empty is still copied, while one with an empty
    // column 2 is skipped.
    case 4: lastCol = 3, keyCol = 2; return true;
    case 16:
    case 20: lastCol = 2, keyCol = 1; return true;
    case 18: lastCol = 4, keyCol = 1; return true;
    default: return false;
  }
}

void EpiDataCopy() {
  int last = 0, key = 0;
  if (!GridColumns(StatCalc1::SumIndex, last, key)) return;
  std::string out;
  // Row GridMax - 2 is the last one copied: 200 for the 202 set at start-up, or less when the grid
  // is shorter. The loop starts at 0, so the headings go along when the key column has one.
  const int lastRow = std::min(SumGrid.ListCount() - 1, static_cast<int>(StatCalc1::GridMax) - 2);
  for (int r = 0; r <= lastRow; ++r) {
    if (SumGrid.Cell(r, key).empty()) continue;
    for (int c = 1; c <= last; ++c) {
      if (c > 1) out += '\t';
      out += SumGrid.Cell(r, c);
    }
    out += '\n';
  }
  ui::TheClipboard().SetText(out);
}

namespace {

// The columns of a list calculator that hold numbers (a line with a number there is data).
std::vector<int> NumberColumns(int index) {
  switch (index) {
    case 0:
    case 4: return {2, 3};
    case 18: return {2, 3, 4};
    default: return {2};
  }
}

// Brings all line ends to "\n" before splitting, so "a\r\nb\rc\n" gives a, b and c. Just one empty
// piece is dropped at the end; empty lines in between stay and become blank rows.
std::vector<std::string> Lines(const std::string& text) {
  std::string t;
  t.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      t += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      t += text[i];
    }
  }
  auto lines = Text::Split(t, "\n");
  // The empty piece after a final line end is no line.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

// Reads and checks the whole clipboard before it writes a cell, so an early return leaves the grid
// as it was.
void EpiDataPaste() {
  int last = 0, key = 0;
  if (!GridColumns(StatCalc1::SumIndex, last, key)) return;
  const std::string clip = ui::TheClipboard().Text();
  if (clip.empty()) return;
  std::string text = clip;
  // Fewer values than a row holds regroup to no line at all.
  if (clip.find('\t') == std::string::npos) text = StatCalc1::GridPasteSC(clip, last);
  // Parse first: rows of cells for columns 1..last.
  std::vector<std::vector<std::string>> rows;
  for (const auto& line : Lines(text)) {
    auto fields = Text::Split(line, "\t");
    // Short lines are filled up with empty cells and surplus fields are cut off, so later code may
    // index columns 1 to last in each row.
    fields.resize(static_cast<std::size_t>(last));
    for (auto& f : fields) f = Text::Trim(f);
    rows.push_back(std::move(fields));
  }
  if (!rows.empty()) {
    // Only the first line can be a heading. For calculator 16, "Site, Cases" in two fields has no
    // number in column 2 and is dropped, while "A, 12" is kept as data.
    bool numbers = false;
    for (int c : NumberColumns(static_cast<int>(StatCalc1::SumIndex)))
      if (Text::IsNumeric(rows[0][static_cast<std::size_t>(c - 1)], Stats1::DecimalChar())) numbers = true;
    if (!numbers) rows.erase(rows.begin());  // a heading line
  }
  // Headings alone (or lines of nothing but tabs) would empty the grid and fill nothing:
  // the entries stay as they are.
  const bool anyData = std::any_of(rows.begin(), rows.end(), [](const std::vector<std::string>& row) {
    return std::any_of(row.begin(), row.end(), [](const std::string& cell) { return !cell.empty(); });
  });
  if (!anyData) {
    ui::TheNotices().Message("SumStats", "Nothing was pasted: the first line is taken as the headings, and no data "
                                         "line was found after it.");
    return;
  }
  // Row 0 is not pasted into, so a grid with room for rows 1 to 200 takes 200 lines; of 205 pasted
  // lines the last 5 are left out and reported.
  const int maxRows = std::min(SumGrid.ListCount() - 1, static_cast<int>(StatCalc1::GridMax) - 2);
  if (maxRows < 1) return;
  const int dropped = static_cast<int>(rows.size()) - maxRows;
  if (dropped > 0) rows.resize(static_cast<std::size_t>(maxRows));
  // Then replace the column set of rows 1 and below.
  SumGrid.BeginUpdate();
  // Goes through all rows, not just the pasted ones, so that old entries below a shorter paste are
  // blanked. Columns after the last one of the set are not touched.
  for (int r = 1; r <= maxRows; ++r)
    for (int c = 1; c <= last; ++c)
      SumGrid.SetCell(r, c, r - 1 < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]
                                                                  : std::string());
  SumGrid.EndUpdate();
  if (!rows.empty()) StatCalc1::SumDatachanged = true;
  if (dropped > 0)
    ui::TheNotices().Message("SumStats", "The grid holds " + std::to_string(maxRows) + " rows: " +
                                             std::to_string(dropped) + " pasted line" + (dropped == 1 ? " was" : "s were") +
                                             " left out.");
  if (MainWindow::Routines.ToolbarUpdate) MainWindow::Routines.ToolbarUpdate();
}

// ---- Clear ------------------------------------------------------------------------

namespace {
void ClearPage() {
  StatCalc1::StatDisplay();
  StatSelect2();
  if (StatCalc1::SumIndex == 16) {
    // Calculator 16 has a chart too; its array is emptied before the refresh so that the redraw
    // finds no old values.
    Chart11::CArray5.Redim(0, 0);
    GraphCanvas2.Refresh();
  }
}
}  // namespace

void ClearOp1_Action() {
  ClearPage();
  Tools1::ClearAll = false;
}

// Unlike the first choice, this also resets the slot counts, and does so before the page is laid
// out again. Tools1::ClearAll records which choice was made.
void ClearOp2_Action() {
  StatCalc1::ClearSlotCount();
  ClearPage();
  Tools1::ClearAll = true;
}

// Does the same clearing as the second choice but leaves Tools1::ClearAll as it stands.
void ClearCalculator() {
  StatCalc1::ClearSlotCount();
  StatCalc1::StatDisplay();
  StatSelect2();
  if (StatCalc1::SumIndex == 16) {
    Chart11::CArray5.Redim(0, 0);
    GraphCanvas2.Refresh();
  }
}

void InstallSumStatsPage() {
  Routines.SumCalc = StatCalc1::SumCalc;
  Routines.OpenStatCalc = [] {
    StatCalc1::SumProc = 0;
    // Set before the page opens; copy and paste take their last row from it.
    StatCalc1::GridMax = 202;
    StatCalc1::OpenStatCalc();
  };
  Routines.EpiDataCopy = EpiDataCopy;
  Routines.EpiDataPaste = EpiDataPaste;
  Routines.ClearCalculator = ClearCalculator;
}

}  // namespace MainWindow

namespace StatCalc1 {

std::string GridPasteSC(const std::string& text, int columns) { return calc::RegroupPaste(text, columns); }

}  // namespace StatCalc1
