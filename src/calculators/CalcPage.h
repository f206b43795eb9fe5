#pragma once
// The SumStats page's handlers as plain routines over the control models: the
// calculator list, the option buttons, the slider, the grid's click, key and text-change
// rules, the grid clipboard, the clear dialog's choices and File > New on the page.
// The Qt page (SumStatsPageQt) calls them from its widgets.
#include <optional>
#include <string>
#include <utility>

namespace MainWindow {

// Installs the page's routines for the window's commands (Calculate, New, Copy, Paste,
// start-up).
void InstallSumStatsPage();

void SumStatList_CellClick(int row);
// A key on the list: `down` for the down arrow, any other key moves up.
void SumStatList_KeyDown(bool down);
// The list's own handling of a key or of the pointer moved its highlight to `row`: that row's
// calculator, unless it is the current one already (an arrow chose it before the list moved).
void SumStatList_RowReached(int row);
void EpiButton_Action();
void Slider1_ValueChanged();
void PushButton1_Action();

// Whether the cell takes typing: the cells a click opens, which Tab goes through and typing,
// Return or F2 open, as in the data grid.
bool SumGrid_TakesInput(int row, int col);
// Whether a click on the cell opens it for typing (and opens it).
bool SumGrid_CellClick(int row, int col);
// Keys held while a cell is edited.
struct GridKeys {
  bool left = false, right = false, down = false, up = false, enter = false;
};
// The neighbouring cell the keys move the edit to, made editable, its column recorded; none
// when the keys are left to the cell's editor. While no cell is open the arrows move the
// current cell by the same rule.
std::optional<std::pair<int, int>> SumGrid_CellKeyDown(int row, int col, GridKeys keys);
// A cell's text changed by typing.
void SumGrid_CellTextChange(int row, int col);
// The click rule's entry cells of the calculator on show (`keyboard`: the keys' own
// target test, which differs for calculators 16 and 21).
bool IsEntryCell(int row, int col, bool keyboard);

// Grid clipboard of the list calculators (0, 4, 16, 18 and 20).
void EpiDataCopy();
void EpiDataPaste();
// The column set (first is always 1) and key column of a list calculator; false for others.
bool GridColumns(double index, int& lastCol, int& keyCol);

// The clear dialog's choices and File > New on the page.
void ClearOp1_Action();
void ClearOp2_Action();
void ClearCalculator();

}  // namespace MainWindow

namespace StatCalc1 {
// A text without tabs regrouped into lines of `columns` tab-separated values (one value
// a line); empty when it holds fewer values than one line.
std::string GridPasteSC(const std::string& text, int columns);
}  // namespace StatCalc1
