#pragma once
// The decision tools of calculator 21 on the calculator page (the module's properties are
// declared with the page's state in StatCalc1.h). Each run reads the tool's entry cells of
// MainWindow::SumGrid and refuses, with a message naming the cell, entries it cannot use.
namespace MgtSciTools {

// Runs, by MgtSciTools::ToolIndex: 0 to 3.
void ConstantDollars();
void QueuingTools();
void ElasticityTools();
void DecisionTable();

// Worked examples: the entries into the grid and the problem text into ToolsExampleOut.
void ConstantDollarsEX();
void QueuingToolsEx();
void ElasticityToolsEX();
void DecisionTableEX();

// A cell of the grid was typed into: with the constant-dollars tool, a typed year brings
// its default price index into the cell beside it. Nothing else writes the index cells,
// so a typed or restored index stays until its year is typed again.
void IndexCellEdited(int row, int col);

// Puts the runs into the page's table of decision tools.
void InstallDecisionTools();

}  // namespace MgtSciTools
