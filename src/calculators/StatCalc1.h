#pragma once
// StatCalc1: the calculator page's state, the one dispatcher that runs a calculator,
// the grid helpers calculators read and write the page with, the history of
// calculations, the entry rules of the grid and the z and t critical values.
//
// A calculator is a routine without arguments or result. It reads its inputs from
// MainWindow::SumGrid (through the helpers below), refuses incomplete entries with
// Refuse(), and otherwise files its report (FileReport), shows its short result
// (ShowResult) and sets its chart value (SetChartP / SetConfidenceBar). Each calculator
// module installs its routines by index with Install (or InstallTool for the decision
// tools); only SumCalc runs them.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace StatCalc1 {

// ---- Properties -------------------------------------------------------------------

// The calculator shown on the page, 0 to 21 (the selected row of MainWindow::SumStatList).
extern double SumIndex;
// List layouts build grid rows 0 to GridMax - 2; groups are rows 1 to GridMax - 2.
// 0 until the main window opens, then 202.
extern double GridMax;
// Grid values handed to a calculator, [row][column]. Empty texts where nothing was read.
extern std::vector<std::vector<std::string>> SumArray;
// Set by a calculator whose entries are incomplete or invalid; cleared before every run.
extern bool SumStatError;
// A status text a run leaves for the status line in place of the ready text (a run that
// is kept but whose result is an error, such as an explosive queue); cleared before
// every run.
extern std::string RunStatus;
// The calculator on show takes a column of data (row 0 is then left to its entry rule).
extern bool DEnable;
// A number was typed into the grid (or an example loaded) since start-up.
extern bool SumDatachanged;
// The history slot of the calculation on show, 0 to 34.
extern int SumProc;
// The history: [slot 0-34][field 0-3][record 0-10]; see SumStatSave.
using HistoryStore = std::array<std::array<std::array<std::string, 11>, 4>, 35>;
extern HistoryStore SumStatArray;
// Two-tailed critical values of t, [df 1-200][column 1-20], alpha = (21 - column) / 100.
using TTable = std::array<std::array<double, 21>, 201>;
extern TTable TCVArray;
// Scratch text of the diagnostic accuracy calculator.
extern std::string TOut;

// Every property back to its start value (empty history, empty dispatch table kept).
void ResetProperties();

// Gives SumArray the bounds (rows, cols) (upper bounds, counting from 0), all empty.
void RedimSumArray(int rows, int cols);
// The SumArray text at (row, col), empty outside its bounds.
const std::string& SumArrayText(int row, int col);

// ---- Dispatch ---------------------------------------------------------------------

using Routine = std::function<void()>;
// Number of calculators on the page and of decision tools (calculator 21).
inline constexpr int CalculatorCount = 22;
inline constexpr int ToolCount = 4;

// Puts a calculator's routine in the table under its index (0 to 21; 21 is run
// through the tools). Installing again replaces; an empty routine removes.
void Install(int index, Routine routine);
// The decision tool routine of MgtSciTools::ToolIndex (0 to 3).
void InstallTool(int toolIndex, Routine routine);
// Whether the index has a routine (for 21: whether any tool is installed).
bool Installed(int index);
// Empties the whole table (tests).
void UninstallAll();

// Runs the calculator of SumIndex (the argument is not used): ProcEnd is set for the
// run (and restored if the routine throws), SumStatError cleared, the routine run, the
// page stored in the history unless the routine refused, and the status line written.
void SumCalc(double number);

// Status texts of a run.
std::string StatusAborted();  // "Procedure aborted due to lack of complete data."
std::string StatusFor(int index);

// ---- Grid helpers for calculator routines -----------------------------------------

// Text of a SumGrid cell, trimmed; empty outside the grid.
std::string Cell(int row, int col);
// The cell read as a number with the decimal separator in force; false (out untouched)
// when the cell is empty or not a number.
bool CellNumber(int row, int col, double& out);
// The cell's number, 0 when it is empty or not a number.
double CellValue(int row, int col);
// Writes a cell (nothing outside the grid).
void SetCell(int row, int col, const std::string& text);
// The check box of the row's column 0 is on (rows built without a box count as on).
bool RowIncluded(int row);
// Copies grid cells rows r0..r1, columns c0..c1 into SumArray (grown as needed).
void ReadSumArray(int r0, int r1, int c0, int c1);

// The calculator refuses its entries: a message (none when empty) with this title,
// then SumStatError and Stats1::Error1 set.
void Refuse(const std::string& message, const std::string& title = "SumStats");
// Shows the short result in MainWindow::SumOut2.
void ShowResult(const std::string& text);
// Files a report in the output log under this title (Stats1::Out1 = text; move a
// long text in).
void FileReport(const std::string& title, std::string text);
// The p value of a test calculator for the significance bar (0.0001 when smaller; a p
// that is not a finite number leaves the bar empty), and the chart strip repainted.
void SetChartP(double p);
// The confidence bar's four values (texts as shown), and the chart strip repainted.
void SetConfidenceBar(const std::string& estimate, const std::string& level, const std::string& lower,
                      const std::string& upper);
// The confidence level of the slider (80 to 99).
int ConfidenceLevel();
// The first of EpiButton1..EpiButton5 (among the first `count`) that is on, 0-based;
// -1 when none is.
int ChosenOption(int count = 5);
// A layout or example text with "." turned into the decimal separator in force.
std::string Localize(const std::string& text);

// ---- History ----------------------------------------------------------------------

// The history slot of a calculator index and the option buttons (first on decides);
// `current` when the calculator has options and none is on.
int HistorySlot(double index, int current);
// The record count of a slot (its count element read as a whole number).
int SlotCount(int slot);
// The number MainWindow::CalcCounter shows.
int CounterNumber();
// Stores the page as a new record of its slot unless SumStatError is set.
void SumStatSave();
// Puts the record CalcCounter shows back onto the page.
void SumStatRecover();
// Sets the slot of the calculator on show and shows its record count.
void SumStatCounterReset();
// Empties the record count of the slot on show (the records cannot be reached).
void ClearSlotCount();
// The status bar's ">" and "<" buttons.
void ButtonR_Action();
void ButtonL_Action();
// The grid text of a record and its inverse (plain functions of the history).
std::string GridText();
void PutGridText(const std::string& text);

// ---- Entry rules and row borders --------------------------------------------------

// True when the cell (column first) does not take typing for the calculator on show.
bool SelectCell(double col, double row);
// A thin line under the cells (row, 0..lastCol) / (row, firstCol..lastCol).
void CellBorder1(double row, double lastCol);
void CellBorder2(double row, double firstCol, double lastCol);

// ---- Critical values --------------------------------------------------------------

// Two-tailed z critical value for alpha (the true quantile; sets nothing).
double ZCV(double alpha);
// Loads TCVArray from the t table text (TcvTable.txt); false when the table is missing or
// damaged: TCVStatCalc then computes its values and says so once, at its first lookup.
bool TCVConfig();
// Reads a t table text into `table`; false when it is short or damaged (rows past the
// damage are left as they were). Plain function of TCVConfig.
bool ParseTTable(const std::string& text, char decimalSep, TTable& table);
// The text of a full t table (df 1-200, 6 decimals) computed from the t quantile.
std::string MakeTTableText();
// Two-tailed t critical value for alpha (.01 to .20) and df: the table up to 200 df, the
// quantile beyond (and for any level or df the table lacks).
double TCVStatCalc(double alpha, double df);

}  // namespace StatCalc1

namespace MgtSciTools {
// The decision tool of calculator 21: 0 Constant Dollars, 1 Queuing, 2 Price
// Elasticity, 3 Decision Table (set by the decision tools' layout).
extern int ToolIndex;
// The decision table's report text (emptied before every tool run).
extern std::string ToolOut;
// The user typed a base-year / comparison-year price index into the constant-dollars grid.
extern bool CPIBaseEdit, CPICompEdit;
// The problem text of the last loaded decision-tool example.
extern std::string ToolsExampleOut;
void ResetProperties();
}  // namespace MgtSciTools
