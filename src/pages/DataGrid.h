#pragma once
// The Data page: the spreadsheet of the data set, its row labels, the column
// pager and the variable-format panel, as rules on the data set.
//
// The grid is a window onto Stats1::Array1: grid cell (r, c) is data-set cell
// (r + 16, Tools1::ColStart + c), column 0 is hidden, columns 1 to 60 show one
// page of 60 variables, and the grid has one row per case row with room
// (16 .. DEnd), never more than Tools1::GridRowMax - 16. Nothing here copies the
// cells: the view reads them from the data set as it paints, so the routines
// below change the data set and tell the view what to read again.
//
// What the rest of the main window must follow (variable lists, status bar,
// toolbar, the lists that name columns) is told through DataPage::Subscribe.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pages/DataControls.h"
#include "ui/Control.h"
#include "ui/Graphics.h"
#include "ui/ListBox.h"

namespace DataPage {

constexpr int kPageWidth = 60;   // variables per grid page
constexpr int kGridColumns = 61; // the hidden column 0 and one page
constexpr int kRowBatch = 50;    // rows that Add Rows appends
constexpr int kFormatRows = 26;  // rows of the variable-format panel

// ---- Controls of the Data page whose state the rules keep ----------------------
// They are the main window's controls, named here for the page's rules.
inline ui::ListBox& DataFormat = MainWindow::DataFormat;  // the variable-format panel: 26 rows of 2 cells
inline ui::PushButton& ButtonPaste = MainWindow::ButtonPaste;
inline ui::PushButton& ButtonCopy = MainWindow::ButtonCopy;
inline ui::PushButton& ButtonSet = MainWindow::ButtonSet;
inline ui::PushButton& ColumnBack = MainWindow::ColumnBack;
inline ui::PushButton& ColumnForward = MainWindow::ColumnForward;
inline ui::SegmentedControl& IDControl = MainWindow::IDControl;  // "-" (0) and "+" (1)
extern bool ChartsItemEnabled;          // the toolbar's Charts item, as the grid leaves it
// Grid rows whose labels are selected, as the row-label column reports them.
extern std::vector<int> SelectedRows;
// Back to the start state (tests); subscribers stay.
void ResetProperties();
// Gives the page's control models their design values (two panel columns, the ID
// control's segments); the resets run it, so the window need not.
void DesignControls();

// ---- What the rest of the window follows ----------------------------------------
enum class What {
  GridReset,         // rows, columns and headings may all differ: read everything again
  GridPutBack,       // as GridReset, after a command that ran out of memory put the data set back:
                     // its rows are read again as a count, never inserted one by one
  GridReplaced,      // as GridReset, a data set put in place of another: its rows are read again
                     // as a count, no cell is current and the first row and column are shown
  CellsChanged,      // cells of the current page changed (a = first variable, b = last; -1 all)
  VariablesAdded,    // variables a..b were created: append them to the variable lists
  VariablesChanged,  // names or columns of variables changed: rebuild the variable lists
  ListsCleared,      // a new data set: empty every variable, role and Tables list
  Status,            // status bar label a (1, 2 or 3) reads text
  ToolbarUpdate,     // recompute the toolbar
  FocusGrid,         // give the grid the keyboard focus
  CurrentCell,       // grid cell (a, b) is the current one, opened afresh (an open editor's text dropped)
  RowLabelsChanged,  // row labels or their heading changed
};
struct Event {
  What what;
  double a = -1, b = -1;
  std::string text;
};
int Subscribe(std::function<void(const Event&)> f);
void Unsubscribe(int id);

// A setting outside this module that names a data-set column (a role list, the Tables
// lists, the chart builder): told that column `deleted` is gone, it shifts its column
// numbers above it down by one and drops the deleted one; it returns a description of
// each setting it cleared ("control variable"), for the message to the user.
using ColumnSetting = std::function<std::vector<std::string>(double deleted)>;
int RegisterColumnSetting(ColumnSetting s);
void UnregisterColumnSetting(int id);
// For list models that keep a column number as text in one cell of each row: rows naming
// the deleted column are removed, higher numbers lowered. True when a row was removed.
bool ShiftListColumns(ui::ListBox& list, int numberCell, double deleted);

// ---- Reading the grid ----------------------------------------------------------
// Case rows the grid shows: DEnd - 15, at most GridRowMax - 16.
int GridRows();
// Case rows the grid may show at most (GridRowMax - 16; 500000 while it is unset).
int GridRowLimit();
// The data-set column shown by grid column c of the current page.
double VariableOf(int gridCol);
// Text of grid cell (r, c): the data-set cell, empty past the last variable.
std::string_view CellText(int gridRow, int gridCol);
// Heading of grid column c: the variable's name (an empty name stays empty) or "V" and its number.
std::string Heading(int gridCol);
// Label of grid row r: the ID variable's value in the row, or the case number.
std::string RowLabel(int gridRow);
// Heading of the row-label column: the ID variable's name, or "Obs".
std::string RowLabelHeading();
// The case filter is active and leaves this row out (its label shows a bold X).
bool RowExcluded(int gridRow);
// The case filter was set or reset: the row labels show their marks again.
void RowMarksChanged();

// No data cell is current (as after a click on a row label).
bool NoCurrentCell();
// The data set has variables.
bool HasVariables();

// Status texts.
std::string RecordsText();    // "<count> Records"
std::string VariablesText();  // "<count> Variables"
std::string PageStatusText(); // "Displaying data for columns 61 thru 75"

// ---- Growth and commits -----------------------------------------------------------
// Makes variables Vars + 1 .. v exist: widens the table to max(60, v + 1) columns and
// gives each new variable its stored name, or "V" and its number when it has none.
void GrowVariablesTo(double v);
// Variables first..last were appended by a command (a transformation): the table gets
// room for a page, and the variable lists and status follow.
void VariablesAppended(double first, double last);
// Variables past Vars, or cases past Count1, that a command had appended were taken back
// (it ran out of memory): the variable lists, the grid and the counts follow.
void AppendedTakenBack();

// Ends the edit of grid cell (r, c) holding text: stores it when a change was reported
// (Tools1::DataEdit) and no rebuild is running (Tools1::NewFile). Typing past the last
// case or variable grows the data set; a value within 5 rows of the grid's end adds rows.
// True when something was stored.
bool CommitCell(int gridRow, int gridCol, const std::string& text);

// ---- Selection and keys (the grid's own handlers) ---------------------------------
enum class Key { Left, Right, Down, Up, Other };  // Down also stands for Return and Enter
// A click on grid cell (r, c): stores pending format edits, makes the cell current and
// shows its variable's format. Returns the cell to open for editing.
void CellClick(int gridRow, int gridCol);
// A click on (or a press by code of) the heading of grid column c; true when the column
// shows a variable, whose first case the grid then opens.
bool HeaderPressed(int gridCol);
// The cell a key moves the edit of cell (r, c) to, or nothing at the grid's edges (the
// key then goes to the cell editor). Changes nothing.
std::optional<std::pair<int, int>> KeyTarget(int gridRow, int gridCol, int gridRowCount, Key key);
// Makes that move: the caller commits the cell being left first, then calls this and
// opens the cell it returns.
std::optional<std::pair<int, int>> KeyMove(int gridRow, int gridCol, int gridRowCount, Key key);
// The grid reported a change of the edited cell.
void CellChanged();

// ---- Rows and columns ---------------------------------------------------------------
// Appends 50 empty case rows (not while the grid shows only part of the cases).
void AddRow();
// Deletes the case rows of the given grid rows.
void DeleteRows(std::vector<int> gridRows);
// Deletes the variable of the current grid cell; every setting naming a later column
// follows it, and a setting naming the deleted one is cleared (the user is told).
void DeleteColumn();

// A new, empty data set is typed into from its first cell: grid cell (0, 1), the first case
// of V1, is current and the grid has the keyboard (SheetTakesKeyboard).
void StartAtFirstCell();

// After every command that installs a data set (New, an open, an import of any kind, a
// sample, a paste, a sampling run): the keyboard is in the sheet, in the cell the load
// opened (LoadPressesHeader) or in no cell after a text import, whatever had it as the
// command began (a cell, the row of page tabs, a list, the row numbers, the menu bar), so the
// next value typed lands there or nowhere. On another page than the Data page the keyboard
// stays where the user has it.
void SheetTakesKeyboard();

// After a loader, import or paste installed a new data set: the first page, the
// panel's template, no copied format, no current cell, the pager's buttons set; the grid
// stands at its first row and column and keeps nothing of where the old data set stood.
void DataSetReplaced();

// The load that installed the data set presses the heading of grid column c, as a click on
// it would: column 1 (a native file, a sample, a paste) makes the first case of variable 1
// current and opens it for editing, where there is a variable and a first row; column 0
// (the text imports) leaves no cell current, so no key lands in a cell the user did not
// choose.
void LoadPressesHeader(int gridCol);

// After an append or a merge grew the data set in place: the first page rebuilt, both
// variable lists filled afresh without role marks, the status line "Displaying data
// for columns 0 thru <variables>", the case and variable counts. The current cell,
// the ID variable of the row labels and the format panel stay.
void DataSetExtended();

// ---- Paging ---------------------------------------------------------------------------
void PageForward();
void PageBack();

// ---- Row labels ---------------------------------------------------------------------
// A click on the label of grid row r.
void RowLabelClick(int gridRow);
// The ID control: 1 ("+") labels the rows by the current cell's variable, 0 ("-") by case numbers.
void IDControlAction(int segment);

// ---- Variable-format panel ------------------------------------------------------------
// Caption cells are read-only; entry cells are typed in.
bool IsFormatEntryCell(int row, int col);
// The panel's key moves between entry cells (jumping the heading rows): the cell to open,
// or nothing.
std::optional<std::pair<int, int>> FormatKeyMove(int row, int col, Key key);
// A text was typed into a panel cell.
void FormatTextChanged(int row, int col, const std::string& text);
// A click on panel cell (row, col): true when that cell is to be opened for typing.
bool FormatCellClick(int row, int col);
void FormatCopy();
void FormatPaste();
// Set: stores the panel into the header rows of variable Stats1::FListIndex; with a number
// of decimals, rewrites that variable's numeric values with that many decimals.
void FormatSet();

// ---- Cell painting ---------------------------------------------------------------------
// Backgrounds drawn over a cell of the graphics' size, and the text colour that goes with
// them; `dark` is the desktop's dark appearance.
// Grid cell: white under a grey rule at the top and (but in column 1) the left edge; gold
// for a row picked through its label; in the dark appearance nothing (the view's own
// background and grid lines show).
void PaintGridCell(ui::Graphics& g, int gridCol, bool pickedRow, bool dark);
ui::Color GridTextColor(bool rowSelected, bool dark);
// Row label: stone grey with a grey rule at the top and left, gold when selected; dark
// grey in the dark appearance.
void PaintRowLabel(ui::Graphics& g, bool selected, bool dark);
// The label's text colour; nothing in the light appearance (the list's own colour).
std::optional<ui::Color> RowLabelTextColor(bool selected, bool dark);
// Format panel cell: entry cells edged and white (dark grey), captions flat; the note row
// khaki; the selected row's entry cells gold in the light appearance.
void PaintFormatCell(ui::Graphics& g, int row, int col, bool rowSelected, bool dark);
// Caption text black (white in the dark appearance, the note gold); entry cells: nothing.
std::optional<ui::Color> FormatTextColor(int row, int col, bool dark);

// ---- Drops ------------------------------------------------------------------------------
// What a dropped file is: by the last three characters of its name, letter case ignored.
enum class DropKind { Native, Comma, Tab, Ignored };
DropKind DropKindOf(std::string_view fileName);
// Before a load (open, drop, sample, document) replaces a data set with unsaved changes:
// asks Yes (save first, through `save`, which returns false when it failed), No or Cancel.
// True when the load may go on.
bool ConfirmReplaceData(const std::function<bool()>& save);

}  // namespace DataPage

namespace Tools1 {
// A new, empty data set of `rows` case rows with room and `columns` named columns (<= 60).
void GridConfig(double rows, double columns);
// The grid forgets its current cell; a later page is read again from the data set.
void DataRefresh();
// The format panel back to its template, its buttons disabled.
void DataFormatReset();
// The format of the variable in column `column` shown in the panel.
void DataColFormat(double column);
// Writes the copied value labels and missing codes into the panel.
void DataFormatPaste();
void AddRow();
// Appends an empty grid column for a result variable (first page only).
void AddCol();
void DelRow();
void DelCol();
// Brings variables up to Stats1::FListIndex into being after the format commit named it.
void VarUpdate(const std::string& name);
// value with `decimals` places at most ("-######" / "-######.##"), separators in force.
std::string FDecimal1(double value, double decimals);
}  // namespace Tools1
