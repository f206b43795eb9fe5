// The decision tools' routines on the calculator page: each reads its entry cells, checks
// them, and files the report, the short result and any pending example text. The
// figures and texts come from the plain functions of DecisionTools.
#include "calculators/MgtSciTools.h"

#include <array>
#include <string>

#include "calculators/CalcLayouts.h"
#include "calculators/DecisionTools.h"
#include "calculators/StatCalc1.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "pages/SumStatsControls.h"

namespace MgtSciTools {

namespace {

char Sep() { return Stats1::DecimalChar(); }
bool DecimalPoint() { return Stats1::DecimalChar() == '.'; }
std::string Cell(int row, int col) { return StatCalc1::Cell(row, col); }

// Files a report under its title with the example text that waits (after gap), then
// shows the short result.
void FileTool(const std::string& title, const std::string& report, const std::string& gap,
              const std::string& summary) {
  std::string text = report + gap + ToolsExampleOut;
  ToolsExampleOut.clear();
  StatCalc1::FileReport(title, std::move(text));
  StatCalc1::ShowResult(summary);
}

// Writes the default index of the year in row (6 base, 7 comparison) into its index cell.
void ApplyDefaultIndex(int row) { StatCalc1::SetCell(row, 3, DefaultIndexText(Cell(row, 2), Sep())); }

}  // namespace

// ---- Runs -------------------------------------------------------------------------

void ConstantDollars() {
  const auto c = CheckConstantDollars(Cell(5, 2), Cell(6, 2), Cell(7, 2), Cell(6, 3), Cell(7, 3), Sep());
  if (!c.entries) {
    StatCalc1::Refuse(c.message);
    return;
  }
  FileTool("Constant Dollars", ConstantDollarsReport(*c.entries), "", ConstantDollarsSummary(*c.entries));
}

void QueuingTools() {
  const auto c = CheckQueue(Cell(5, 2), Cell(6, 2), Cell(7, 2), Sep());
  if (!c.entries) {
    StatCalc1::Refuse(c.message);
    return;
  }
  const QueueResult q = Queue(*c.entries);
  FileTool("Queuing", QueuingReport(*c.entries, q), "\n\n", QueuingSummary(q));
  // The run is kept, but the status line tells that the queue has no steady state.
  if (q.explosive) StatCalc1::RunStatus = "Error-Explosive Queue.  See Output Log.";
}

void ElasticityTools() {
  std::array<std::string, 7> cells;
  for (int i = 0; i < 7; ++i) cells[static_cast<std::size_t>(i)] = Cell(3 + i, 2);
  const auto c = CheckElasticity(cells, Sep());
  if (!c.entries) {
    StatCalc1::Refuse(c.message);
    return;
  }
  const ElasticityResult r = Elasticity(*c.entries);
  FileTool("Price Elasticity", ElasticityReport(*c.entries, r), "\n\n", ElasticitySummary(r));
}

void DecisionTable() {
  DecisionCells cells;
  for (int r = 0; r < 8; ++r)
    for (int col = 0; col < 8; ++col) cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)] = Cell(3 + r, 1 + col);
  const auto c = CheckDecisionTable(cells, Sep());
  if (!c.entries) {
    StatCalc1::Refuse(c.message);
    return;
  }
  const DecisionResult r = ExpectedValues(*c.entries);
  // Expected values beside the alternatives taken; a row without payoffs keeps no old one.
  for (int i = 0; i < kTableSize; ++i) StatCalc1::SetCell(5 + i, 8, "");
  for (std::size_t k = 0; k < c.entries->alternatives.size(); ++k)
    StatCalc1::SetCell(5 + c.entries->alternatives[k], 8, ExpectedValueText(r.expected[k]));
  ToolOut = DecisionReport(cells, *c.entries, r);
  FileTool("Decision Table", ToolOut, "\n\n\n", DecisionSummary(r));
}

// ---- Worked examples --------------------------------------------------------------

void ConstantDollarsEX() {
  CPIBaseEdit = false;
  CPICompEdit = false;
  StatCalc1::SetCell(5, 2, "80000");
  StatCalc1::SetCell(6, 2, "2008");
  StatCalc1::SetCell(7, 2, "2018");
  ApplyDefaultIndex(6);
  ApplyDefaultIndex(7);
  ToolsExampleOut = ConstantDollarsExampleText(DecimalPoint());
}

void QueuingToolsEx() {
  StatCalc1::SetCell(5, 2, "10");
  StatCalc1::SetCell(6, 2, "12");
  StatCalc1::SetCell(7, 2, "1");
  ToolsExampleOut = QueuingExampleText();
}

void ElasticityToolsEX() {
  const bool point = DecimalPoint();
  const std::array<const char*, 7> entries = {point ? "0.35" : "0,35", point ? "0.50" : "0,50",
                                              point ? "0.75" : "0,75", "1262080",
                                              "1088000",                "816000",
                                              point ? "0.02" : "0,02"};
  for (int i = 0; i < 7; ++i) StatCalc1::SetCell(3 + i, 2, entries[static_cast<std::size_t>(i)]);
  ToolsExampleOut = ElasticityExampleText(point);
}

void DecisionTableEX() {
  const bool point = DecimalPoint();
  const std::array<const char*, 6> names = {"Bonds",         "Stocks",        "Alternative 3",
                                            "Alternative 4", "Alternative 5", "Alternative 6"};
  const std::array<const char*, 6> states = {"Growth", "Stagnation", "Inflation", "D", "E", "F"};
  for (int i = 0; i < 6; ++i) {
    StatCalc1::SetCell(5 + i, 1, names[static_cast<std::size_t>(i)]);
    StatCalc1::SetCell(3, 2 + i, states[static_cast<std::size_t>(i)]);
  }
  const std::array<const char*, 3> probability = {point ? "0.50" : "0,50", point ? "0.25" : "0,25",
                                                  point ? "0.25" : "0,25"};
  const std::array<const char*, 3> bonds = {"110340", "130530", "168609"};
  const std::array<const char*, 3> stocks = {"125600", "121404", "167208"};
  for (int j = 0; j < 3; ++j) {
    StatCalc1::SetCell(4, 2 + j, probability[static_cast<std::size_t>(j)]);
    StatCalc1::SetCell(5, 2 + j, bonds[static_cast<std::size_t>(j)]);
    StatCalc1::SetCell(6, 2 + j, stocks[static_cast<std::size_t>(j)]);
  }
  ToolsExampleOut = DecisionExampleText(point);
}

// ---- Price index cells ------------------------------------------------------------

void IndexCellEdited(int row, int col) {
  if (Text::TruncIndex(StatCalc1::SumIndex) != 21 || ToolIndex != 0 || !MainWindow::EpiButton1.Value()) return;
  // A typed year brings its own default index; the other year's index is left as it is.
  if (col == 2 && (row == 6 || row == 7)) ApplyDefaultIndex(row);
}

void InstallDecisionTools() {
  StatCalc1::InstallTool(0, ConstantDollars);
  StatCalc1::InstallTool(1, QueuingTools);
  StatCalc1::InstallTool(2, ElasticityTools);
  StatCalc1::InstallTool(3, DecisionTable);
  StatCalc1::ToolExamples = {ConstantDollarsEX, QueuingToolsEx, ElasticityToolsEX, DecisionTableEX};
  StatCalc1::CellEdited = IndexCellEdited;
}

}  // namespace MgtSciTools
