/*
 * Runs the four decision tools (constant dollars, queuing, price elasticity, decision table)
 * through the dispatcher and checks what reaches the grid, the short result, the log and the
 * messages. A test lays out the grid for one tool, fills it by hand or from that tool's example,
 * and then calculates. Loading an example also leaves its problem text in a global, which the next
 * successful run appends to its log entry and clears. Grid, log and slot counts are shared
 * globals, so the page must be laid out before an example is loaded, and counts accumulate within
 * a test.
 */
#include <gtest/gtest.h>

#include "CalcTestSupport.h"
#include "pages/OutputLogControls.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Resources.h"
#include "calculators/CalcLayouts.h"
#include "calculators/DecisionTools.h"
#include "calculators/MgtSciTools.h"
#include "calculators/StatCalc1.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

class DecisionToolRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    calctest::ResetCalculatorPage();
    Resources::ResetProperties();
    // The constant dollars example looks up its index values in a resource table, so the resource
    // folder has to be in place before an example is loaded.
    Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
    MgtSciTools::InstallDecisionTools();
  }
  void TearDown() override {
    StatCalc1::UninstallAll();
    // One test switches to a decimal comma; restoring the point keeps that from altering the
    // number texts of later tests.
    Stats1::SetDecimalSep(".");
    Resources::ResetProperties();
  }
  // The decision tools' page with one tool chosen and an empty 13 by 13 grid.
  static void Page(int tool) {
    // The tool is recorded both in ToolIndex and in the option buttons, and the two must agree.
    // Exactly one button ends up on, for tools 0 to 3.
    StatCalc1::SumIndex = 21;
    MgtSciTools::ToolIndex = tool;
    ui::RadioButton* buttons[] = {&EpiButton1, &EpiButton2, &EpiButton3, &EpiButton4};
    for (int i = 0; i < 4; ++i) buttons[i]->SetValue(i == tool);
    SumGrid.DeleteAllRows();
    SumGrid.SetColumnCount(13);
    for (int r = 0; r < 13; ++r) SumGrid.AddRow(std::vector<std::string>(13));
  }
  static void Calculate() { StatCalc1::SumCalc(21); }
  static int Entries() { return static_cast<int>(Stats1::LogListCount); }
  // The log array is read from 0, so the newest entry is at the count less one. An empty log
  // yields an empty string instead of an index of -1.
  static std::string LastEntry() { return Entries() ? Stats1::LogArray[static_cast<std::size_t>(Entries() - 1)].str() : ""; }
  static std::string LastTitle() { return LogList.ListCount() ? LogList.Cell(LogList.LastIndex(), 0) : ""; }
  // The length is tested first because the subtraction is unsigned: for a text shorter than the
  // ending it would wrap round and compare would throw.
  static bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
  }
  // Keeps only notices of kind "message", in the order shown, so other kinds do not count as
  // refusals.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& s : notices->shown)
      if (s.kind == "message") out.push_back(s.text);
    return out;
  }
  ui::RecordingNotices* notices = nullptr;
};

const char* const kReady = "Ready- Results are available in the Output Log.";

}  // namespace

// Each tool runs twice on the same cells, giving 4 x 2 = 8 entries and a count of 2 in its own
// slot, 31 for tool 0 up to 34 for tool 3. The constant dollars figure is 80,000 x 215.303 /
// 251.104 = 68,594.05, the 2008 index over the 2018 one.
TEST_F(DecisionToolRuns, EachExampleRunsAndFilesItsProblemOnce) {
  struct Case {
    int tool;
    std::function<void()> example;
    std::string title, shortResultEnd, exampleText;
  } cases[] = {
      {0, MgtSciTools::ConstantDollarsEX, "Constant Dollars",
       "Value of $80,000.00 from 2018 dollars to 2008 dollars = $68,594.05",
       MgtSciTools::ConstantDollarsExampleText(true)},
      {1, MgtSciTools::QueuingToolsEx, "Queuing",
       "Average waiting time per customer before service (Wq)    25 Minutes", MgtSciTools::QueuingExampleText()},
      {2, MgtSciTools::ElasticityToolsEX, "Price Elasticity", "Breakeven Price Given Elasticity   1.140",
       MgtSciTools::ElasticityExampleText(true)},
      {3, MgtSciTools::DecisionTableEX, "Decision Table", "The minimum expected value is 129,955\n",
       MgtSciTools::DecisionExampleText(true)},
  };
  for (const Case& c : cases) {
    // Laying out the page empties the grid, so it has to come before the example writes its cells.
    Page(c.tool);
    c.example();
    EXPECT_EQ(MgtSciTools::ToolsExampleOut, c.exampleText);
    Calculate();
    EXPECT_EQ(Status1.Text(), kReady) << c.title;
    EXPECT_TRUE(EndsWith(SumOut2.Text(), c.shortResultEnd)) << SumOut2.Text();
    EXPECT_EQ(LastTitle(), c.title);
    EXPECT_TRUE(EndsWith(LastEntry(), c.exampleText)) << c.title;
    // The successful run has consumed the pending text; that is what keeps the second report from
    // repeating it.
    EXPECT_TRUE(MgtSciTools::ToolsExampleOut.empty());
    Calculate();  // the problem goes with the first report only
    EXPECT_FALSE(EndsWith(LastEntry(), c.exampleText)) << c.title;
    EXPECT_EQ(StatCalc1::SlotCount(31 + c.tool), 2) << c.title;
  }
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Entries(), 8);
}

// A refusal must leave no entry and no slot count, and must keep the problem text so that the
// corrected run can still report it.
TEST_F(DecisionToolRuns, RefusedEntriesNameTheCellAndKeepTheExamplePending) {
  Page(1);
  MgtSciTools::QueuingToolsEx();
  SumGrid.SetCell(7, 2, "0.5");
  Calculate();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"\"Number of Servers\" needs a number from 1 to 1,000."}));
  EXPECT_EQ(Status1.Text(), "Procedure aborted due to lack of complete data.");
  EXPECT_EQ(Entries(), 0);
  EXPECT_EQ(StatCalc1::SlotCount(32), 0);
  EXPECT_EQ(MgtSciTools::ToolsExampleOut, MgtSciTools::QueuingExampleText());

  Page(3);
  MgtSciTools::DecisionTableEX();
  // Changing one probability breaks the sum of 1. The check comes before any output, so the
  // expected value cell in column 8 stays blank.
  SumGrid.SetCell(4, 4, "0.2");
  Calculate();
  // Messages accumulate over the test and the queuing refusal is still in the list, hence the last
  // one is read.
  EXPECT_EQ(Messages().back(), "The probabilities must sum to 1.");
  EXPECT_EQ(SumGrid.Cell(5, 8), "");
  EXPECT_EQ(Entries(), 0);
}

// At 30 arrivals and 12 services per server, two servers handle only 24, so the queue grows
// without limit. Unlike a refusal this is a result: it is filed and counted, but the status line
// keeps the error text. A third server raises the capacity to 36 and the run ends normally.
TEST_F(DecisionToolRuns, AnExplosiveQueueIsFiledAndKeepsItsStatus) {
  Page(1);
  SumGrid.SetCell(5, 2, "30");
  SumGrid.SetCell(6, 2, "12");
  SumGrid.SetCell(7, 2, "2");
  Calculate();
  EXPECT_EQ(Status1.Text(), "Error-Explosive Queue.  See Output Log.");
  EXPECT_EQ(LastTitle(), "Queuing");
  EXPECT_EQ(StatCalc1::SlotCount(32), 1);
  SumGrid.SetCell(7, 2, "3");
  Calculate();
  EXPECT_EQ(Status1.Text(), kReady);
}

// Rounding and thousands separators belong to the output: the payoff typed as 110340.4 stays so in
// the grid while the log shows 110,340. Column 8 is the run's own, so an old value in a row
// without an alternative is erased.
TEST_F(DecisionToolRuns, DecisionTableWritesExpectedValuesAndLeavesPayoffsAsTyped) {
  Page(3);
  MgtSciTools::DecisionTableEX();
  SumGrid.SetCell(5, 2, "110340.4");
  SumGrid.SetCell(9, 8, "stale");
  Calculate();
  EXPECT_EQ(SumGrid.Cell(5, 2), "110340.4");
  EXPECT_EQ(SumGrid.Cell(5, 8), "129,955");
  EXPECT_EQ(SumGrid.Cell(6, 8), "134,953");
  EXPECT_EQ(SumGrid.Cell(9, 8), "");
  // A search limited to position 0 is a prefix test: the text must begin with the title.
  EXPECT_EQ(MgtSciTools::ToolOut.rfind("Decision Table\n", 0), 0u);
  EXPECT_NE(LastEntry().find("\n           Bonds     110,340     130,530     168,609           129,955\n"),
            std::string::npos);
}

// Column 2 holds the years and column 3 their index values, with the base year in row 6 and the
// comparison year in row 7. Editing a year refills the index of its own row only; editing an index
// refills nothing.
TEST_F(DecisionToolRuns, IndexCellsFollowTypedYearsOnly) {
  Page(0);
  MgtSciTools::ConstantDollarsEX();
  EXPECT_EQ(SumGrid.Cell(6, 3), "215.303");
  EXPECT_EQ(SumGrid.Cell(7, 3), "251.104");

  SumGrid.SetCell(6, 3, "200");  // a typed index stays
  MgtSciTools::IndexCellEdited(6, 3);
  SumGrid.SetCell(7, 2, "2009");
  MgtSciTools::IndexCellEdited(7, 2);
  EXPECT_EQ(SumGrid.Cell(6, 3), "200");
  EXPECT_EQ(SumGrid.Cell(7, 3), "214.537");
  // The old index 214.537 must be blanked, or the run would quietly use the 2009 value for 2030.
  SumGrid.SetCell(7, 2, "2030");  // no index for a year the table lacks: the run asks for one
  MgtSciTools::IndexCellEdited(7, 2);
  EXPECT_EQ(SumGrid.Cell(7, 3), "");
  Calculate();
  EXPECT_EQ(Messages().back(),
            "The built-in \"CPI-U\" holds the years 1913 to 2018: type the \"CPI-U\" of the \"Comparison Year\" 2030.");

  Stats1::SetDecimalSep(",");
  // Entering the year again replaces the typed 200, so a typed index lasts only until its year is
  // edited. The new text follows the decimal separator in force.
  SumGrid.SetCell(6, 2, "2008");
  MgtSciTools::IndexCellEdited(6, 2);
  EXPECT_EQ(SumGrid.Cell(6, 3), "215,303");

  Page(1);  // another tool's cells are left alone
  SumGrid.SetCell(6, 2, "2008");
  MgtSciTools::IndexCellEdited(6, 2);
  EXPECT_EQ(SumGrid.Cell(6, 3), "");
}

// The page's "Example Data" (StatCalc1::Example) lays the page out for the tool whose
// option is on and loads that tool's example through the installed hook; the run then
// reads the cells the example wrote.
TEST_F(DecisionToolRuns, ThePagesExampleLoadsTheChosenTool) {
  struct Case {
    ui::RadioButton* option;
    const char* title;
    std::string exampleText;
  } cases[] = {{&EpiButton1, "Constant Dollars", MgtSciTools::ConstantDollarsExampleText(true)},
               {&EpiButton2, "Queuing", MgtSciTools::QueuingExampleText()},
               {&EpiButton3, "Price Elasticity", MgtSciTools::ElasticityExampleText(true)},
               {&EpiButton4, "Decision Table", MgtSciTools::DecisionExampleText(true)}};
  // Page is not called here, since Example has to prepare the grid and pick the tool from the
  // option buttons by itself.
  StatCalc1::SumIndex = 21;
  for (const Case& c : cases) {
    for (ui::RadioButton* b : {&EpiButton1, &EpiButton2, &EpiButton3, &EpiButton4}) b->SetValue(b == c.option);
    StatCalc1::Example(21);
    EXPECT_EQ(MgtSciTools::ToolsExampleOut, c.exampleText) << c.title;
    Calculate();
    EXPECT_EQ(Status1.Text(), kReady) << c.title;
    EXPECT_EQ(LastTitle(), c.title);
    EXPECT_TRUE(EndsWith(LastEntry(), c.exampleText)) << c.title;
  }
  EXPECT_TRUE(Messages().empty());

  // Without the price index table the example's years get no index, and the run asks
  // for one instead of filing anything.
  Resources::ResetProperties();
  // This folder does not supply the price index table. The example still writes its years but
  // leaves the index cells blank, and the run stops at the base year, the first of the two it
  // needs.
  Resources::SetFolder(std::string(QUILMET_FIXTURES));
  for (ui::RadioButton* b : {&EpiButton1, &EpiButton2, &EpiButton3, &EpiButton4}) b->SetValue(b == &EpiButton1);
  StatCalc1::Example(21);
  EXPECT_EQ(SumGrid.Cell(6, 2), "2008");
  EXPECT_EQ(SumGrid.Cell(6, 3), "");
  Calculate();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"The \"CPI-U\" of the \"Base Year\" needs a number above 0."}));
  // The four entries are those of the loop above; the refused run added none.
  EXPECT_EQ(Entries(), 4);
}
