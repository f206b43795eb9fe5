#pragma once
// The SumStats page laid out for the calculator on show: the common opening and closing
// steps, one layout per calculator and the sub-layouts of the calculators with options;
// the page's start-up, its instruction line and the worked examples.
#include <array>
#include <functional>
#include <string>

namespace MainWindow {

// The grid's entry area (first and last row and column, bounds included): the cells the
// grid paints as entry cells.
extern int SumRStart, SumREnd, SumCStart, SumCEnd;

// Lays the page out afresh for StatCalc1::SumIndex.
void StatSelect2();
// Sub-layouts of the calculators with options: rates (17), direct standardisation (18),
// measures of risk (19) and the decision tools (21).
void EpiRateFormat();
void EpiRateFormat2();
void EpiRiskFormat();
void DecToolsFormat();

}  // namespace MainWindow

namespace StatCalc1 {

// The page at start-up: t table, calculator 0 laid out and selected, flags cleared.
void OpenStatCalc();
// The entry instruction of a calculator ("" for 17, 18, 19 and 21).
std::string Instruction(double index);
// Writes the instruction of the calculator on show into the status line (when it has one).
void StatDisplay();
// Lays the page out again and writes the worked example of the calculator `index`.
void Example(double index);

// The decision tools' own example loaders (MgtSciTools::ConstantDollarsEX and the
// like), by tool index; an empty one writes nothing.
extern std::array<std::function<void()>, 4> ToolExamples;
// Called after the user changed a cell of the grid (row, column); the decision tools
// install their price index fill here.
extern std::function<void(int row, int col)> CellEdited;
// Opens the online statistics guide (the help window installs it).
extern std::function<void()> ShowStatGuide;
// Closes the chart options window when it is open (installed by the window).
extern std::function<void()> CloseBarWindow;

}  // namespace StatCalc1
