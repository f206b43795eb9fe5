#include <gtest/gtest.h>

#include "CalcTestSupport.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"

#include <algorithm>
#include <cmath>

#include "base/Resources.h"
#include "calculators/CalcBars.h"
#include "calculators/CalcLayouts.h"
#include "calculators/CalcOutcome.h"
#include "calculators/CalcPage.h"
#include "calculators/StatCalc1.h"
#include "calculators/SummaryCalcRoutines.h"
#include "charts/kit/Charts.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/WindowTexts.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "ui/Appearance.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

// The page lives in global objects, not in the fixture, so the fixture's work is to bring those to
// a known state before each test and to undo what a test may have changed.
class CalcPageTest : public ::testing::Test {
 protected:
  // Order matters: the page is reset first, then the message and clipboard services, the list rows
  // and the resource folder are put in place, and only then is the page opened, so that opening it
  // finds all of them ready.
  void SetUp() override {
    calctest::ResetCalculatorPage();
    auto n = std::make_unique<ui::RecordingNotices>();
    // The plain pointer is taken before the object is moved into the service, which owns it from
    // then on. The tests use it to read what was shown.
    notices = n.get();
    ui::InstallNotices(std::move(n));
    auto c = std::make_unique<ui::MemoryClipboard>();
    // As with the notices, ownership passes on in the next line and this pointer only looks at the
    // object.
    clip = c.get();
    ui::InstallClipboard(std::move(c));
    // Fixes the light appearance, so that recorded colours do not depend on the system's setting.
    ui::ForceDarkMode(false);
    // One row for each calculator, 0 to 21. The page marks the row of the current calculator, and
    // the list's key handling stops at the last one.
    for (int i = 0; i < 22; ++i) SumStatList.AddRow("calculator " + std::to_string(i));
    Resources::ResetProperties();
    // Found relative to the fixtures folder given at build time, so the tests do not depend on the
    // directory they are started from.
    Resources::SetFolder(std::string(QUILMET_FIXTURES) + "/../../resources");
    // Opening lays out calculator 0, so each test starts from that page even if it never calls
    // Show.
    StatCalc1::OpenStatCalc();
  }
  // Undoes the global settings a test may leave behind: installed routines, a decimal comma, a
  // forced appearance and the resource properties. A comma left in force would change the
  // templates and number reading of the tests that follow.
  void TearDown() override {
    StatCalc1::UninstallAll();
    Stats1::SetDecimalSep(".");
    ui::ForceDarkMode(std::nullopt);
    Resources::ResetProperties();
  }
  // Selects by setting the index and running the layout directly, without going through the list.
  // It can be called with an index outside the list, which one test does on purpose.
  static void Show(double index) {
    StatCalc1::SumIndex = index;
    StatSelect2();
  }
  // Counts buttons from 0, so Option(4) turns on EpiButton5. The number must be 0 to 4, as it
  // indexes the array unchecked. Tests call it before Show when the layout depends on the option,
  // because pressing a button here does not lay the page out.
  static void Option(int button) {
    ui::RadioButton* b[] = {&EpiButton1, &EpiButton2, &EpiButton3, &EpiButton4, &EpiButton5};
    b[button]->SetValue(true);
  }
  // Not owned: it points into the installed service and is set anew for each test.
  ui::RecordingNotices* notices = nullptr;
  // Not owned either. Tests write its text to prepare a paste and read it after a copy.
  ui::MemoryClipboard* clip = nullptr;
};

}  // namespace

// Checks what opening alone leaves, before any Show.
TEST_F(CalcPageTest, StartUpShowsTheWeightedMeanPage) {
  EXPECT_EQ(StatCalc1::SumIndex, 0);
  EXPECT_EQ(SumStatList.ListIndex(), 0);
  EXPECT_EQ(SumTitle.Text(), "Weighted Mean");
  EXPECT_TRUE(SumOut2.Text().empty());
  // True on the pages with a long entry list, of which the weighted mean is one; the fixed forms
  // set it to false.
  EXPECT_TRUE(StatCalc1::DEnable);
  // Laying out the page writes many cells, but that must not count as data changed by the user.
  EXPECT_FALSE(StatCalc1::SumDatachanged);
  EXPECT_FALSE(Tools1::OutputChanged);
  // The first index is the degrees of freedom. This is the two-sided 95% critical value, and it
  // shows that the table has been filled by the time the page is open.
  EXPECT_NEAR(StatCalc1::TCVArray[10][16], 2.228139, 1e-6);  // R: qt(.975, 10)
}

// Pages are shown one after another without a reset between them, so a property that one layout
// sets and the next forgets to put back shows up as a failure of the next.
TEST_F(CalcPageTest, EveryLayoutHasItsShape) {
  // A list page has 201 rows: one of headings and 200 of entries, which is why its entry area runs
  // from row 1 to row 200.
  struct Case {
    double index;
    const char* title;
    int rows, cols;
    int r0, r1, c0, c1;  // entry area
    // The third flag is the strip on which the bar for the result is drawn.
    bool out2Visible, dEnable, strip;
    int out2Top, out2Left;  // -1: not checked
  } cases[] = {
      {0, "Weighted Mean", 201, 8, 1, 200, 1, 3, false, true, false, -1, -1},
      {1, "Standardized (Z) Score", 17, 12, 2, 4, 1, 1, true, false, false, 280, 250},
      {2, "Mean Confidence Interval", 17, 12, 2, 4, 1, 1, true, false, true, 264, 220},
      {3, "Proportion Confidence Interval", 16, 12, 2, 3, 1, 1, true, false, true, 264, 220},
      {4, "Chi-Square Goodness of Fit", 201, 12, 1, 200, 1, 3, false, true, true, -1, -1},
      {5, "Chi-Square Test of Independence", 17, 12, 3, 8, 2, 7, true, false, true, 340, 260},
      {6, "One-Sample Z-Test of Proportions", 13, 12, 2, 4, 1, 1, true, false, true, 280, 240},
      {7, "Two-Sample Z-Test of Proportions", 13, 12, 3, 4, 1, 2, true, false, true, 280, 240},
      {8, "One-Sample T-Test of Means", 14, 12, 2, 5, 1, 1, true, false, true, 300, 240},
      {9, "Two-Sample T-Test of Means", 14, 12, 3, 5, 1, 2, true, false, true, 280, 220},
      {10, "One-Way Analysis of Variance", 14, 12, 3, 5, 1, 6, true, false, true, 280, 210},
      {11, "Z Normal Distribution", 15, 12, 2, 2, 1, 1, true, false, true, 280, 250},
      {12, "T Distribution", 16, 12, 2, 3, 1, 1, true, false, true, 280, 250},
      {13, "F Distribution", 17, 12, 2, 4, 1, 1, true, false, true, 280, 250},
      {14, "Chi Square Distribution", 16, 12, 2, 3, 1, 1, true, false, true, 280, 250},
      {15, "Diagnostic Test Accuracy", 14, 12, 4, 5, 1, 2, true, false, false, 295, 240},
      {16, "Epidemic Curve", 201, 8, 1, 200, 1, 2, false, true, false, -1, -1},
      {17, "Epidemiology - Rate Statistics", 13, 13, 5, 6, 2, 2, true, false, false, 382, 220},
      {18, "Morbidity/Mortality Direct Standardization", 201, 13, 1, 200, 1, 4, false, true, false, -1, -1},
      {19, "Epidemiology - Measures of Risk", 13, 13, 5, 6, 1, 2, true, false, false, 382, 220},
      {20, "Disaggregate Counts", 201, 8, 1, 200, 1, 2, false, true, false, -1, -1},
      {21, "Decision Tools", 13, 13, 5, 7, 2, 2, true, false, false, 382, 220},
  };
  for (const auto& c : cases) {
    Show(c.index);
    SCOPED_TRACE(c.title);
    EXPECT_EQ(SumTitle.Text(), c.title);
    EXPECT_EQ(SumGrid.ListCount(), c.rows);
    EXPECT_EQ(SumGrid.ColumnCount(), c.cols);
    // The entry area of calculator 19 depends on its option, so it does not fit the table. The
    // template test checks the wider area, columns 2 to 3, that another option gives.
    if (c.index != 19) {  // 19 with the first option: entry area rows 5-6, column 2
      // Compared as one list, so a failure prints all four bounds together.
      EXPECT_EQ((std::vector<int>{SumRStart, SumREnd, SumCStart, SumCEnd}), (std::vector<int>{c.r0, c.r1, c.c0, c.c1}));
    }
    EXPECT_EQ(SumOut2.Visible(), c.out2Visible);
    EXPECT_EQ(StatCalc1::DEnable, c.dEnable);
    EXPECT_EQ(ChartCanvas.Visible(), c.strip);
    // Where the result text is hidden its position means nothing, and the table gives -1.
    if (c.out2Top >= 0) {
      EXPECT_EQ(SumOut2.Top(), c.out2Top);
    }
    if (c.out2Left >= 0) {
      EXPECT_EQ(SumOut2.Left(), c.out2Left);
    }
    EXPECT_EQ(Status1.Text(), std::string(c.title) + " Procedure");
    // Shown just for the two confidence-interval calculators.
    EXPECT_EQ(Canvas12.Visible(), c.index == 2 || c.index == 3);
    // Shown for the three calculators whose layout follows the option buttons.
    EXPECT_EQ(Canvas15.Visible(), c.index == 17 || c.index == 19 || c.index == 21);
    EXPECT_EQ(GraphCanvas2.Visible(), c.index == 16);
    // Goes over all the rows, so an arrow left on the previously chosen calculator is caught as
    // well as a missing one.
    for (int r = 0; r < 22; ++r)
      EXPECT_EQ(SumStatList.RowPicture(r), r == c.index ? "ListArrow4" : "Space4");
  }
  // Laid out twice: the same page, not twice the rows.
  Show(13);
  // The grid is shared and rows are added to it, so a layout that did not empty it first would
  // give 34 rows here instead of 17.
  Show(13);
  EXPECT_EQ(SumGrid.ListCount(), 17);
  // An index outside the list: an empty 12-column grid, the title kept, SumOut2 shown empty.
  Show(30);
  EXPECT_EQ(SumGrid.ListCount(), 0);
  EXPECT_EQ(SumGrid.ColumnCount(), 12);
  // The title is the one left by the page shown just before, so this check relies on the order of
  // the calls above.
  EXPECT_EQ(SumTitle.Text(), "F Distribution");
  EXPECT_TRUE(SumOut2.Visible());
}

// The list pages differ in their first column: calculator 4 has checkboxes there and its row
// numbers in column 1, 16 has the numbers there, and 18 has checkboxes without any text.
TEST_F(CalcPageTest, ListLayoutsNumberTheirRowsAndMarkInclusion) {
  Show(4);
  EXPECT_EQ(SumGrid.Cell(0, 0), "Y/N");
  EXPECT_EQ(SumGrid.Cell(0, 4), "Std Resid");
  // The heading row must not get a checkbox; the last of the 200 entry rows must.
  EXPECT_FALSE(SumGrid.CellIsCheckBox(0, 0));
  EXPECT_TRUE(SumGrid.CellIsCheckBox(200, 0));
  EXPECT_TRUE(SumGrid.CellCheck(200, 0));
  EXPECT_EQ(SumGrid.Cell(200, 1), "200");
  // A placeholder beside the entry columns. The enlarged bar later takes its chi-square value from
  // this cell.
  EXPECT_EQ(SumGrid.Cell(7, 7), "0.0000");
  EXPECT_EQ(SumGrid.ScrollBarVertical(), 1);
  EXPECT_EQ(ChartCanvas.Width(), 300);
  EXPECT_EQ(ChartCanvas.Top(), SumGrid.Top() + 220);
  Show(5);  // back to the common width and no scroll bar
  // Calculator 4 has just narrowed the strip to 300 and switched the scroll bar on. Both must be
  // put back by the next layout, since the controls are the same objects.
  EXPECT_EQ(ChartCanvas.Width(), 400);
  EXPECT_EQ(SumGrid.ScrollBarVertical(), 0);
  EXPECT_EQ(SumGrid.CellBorderBottom(10, 9), ui::Border::ThinSolid);
  Show(16);
  EXPECT_EQ(SumGrid.Cell(0, 0), "");
  EXPECT_EQ(SumGrid.Cell(200, 0), "200");
  EXPECT_EQ(SumGrid.CellBorderLeft(3, 5), ui::Border::ThinSolid);
  EXPECT_EQ(SumGrid.CellBorderRight(2, 5), ui::Border::ThinSolid);
  Show(18);
  EXPECT_EQ(SumGrid.Cell(1, 0), "");
  EXPECT_TRUE(SumGrid.CellCheck(1, 0));
  EXPECT_EQ(SumGrid.Cell(5, 7), "0.00");
  EXPECT_EQ(SumGrid.HelpTag(), "Click the row checkbox to exclude from analysis");
}

// The templates are compared as whole strings because their columns are lined up by blanks: one
// blank too many leaves the words right but shifts a column.
TEST_F(CalcPageTest, ResultTemplatesAreColumnExact) {
  Show(1);
  EXPECT_EQ(SumOut2.Text(),
            "Z Score Results\n\nIndividual Score            000.000\nMean                        000.000\n"
            "Standard Deviation           00.000\nStandardized Z-Score          0.000\n");
  Show(5);
  EXPECT_EQ(SumOut2.Text(),
            "Chi-square            Value      DF        p <\n-----------------------------------------------\n"
            "Pearson               0.000       0      0.000\n");
  Show(9);
  EXPECT_EQ(SumOut2.Text(),
            "Two-Sample t-test Results\n\n       T-statistic       DF        p <\n"
            "--------------------------------------  |  Equal Variance\n"
            "Equal        0.000        0     0.0000  |  F = 0.00 ( 0, 0)\n"
            "Unequal      0.000        0     0.0000  |  p < 0.0000\n");
  Show(15);
  EXPECT_NE(SumOut2.Text().find("\nPositive Predictive Value     0.000\n"), std::string::npos);
  Show(17);  // first option, incidence
  EXPECT_EQ(SumOut2.Text(),
            "\nDisease Incidence Rate\n\nDisease Incidence               0%\nRate Per 100,000                 0\n");
  EXPECT_EQ(SumGrid.Cell(5, 1), "Number of new cases of the disease");
  // From here on the option buttons are changed between pages, and they keep their state from one
  // Show to the next.
  Option(3);
  Show(17);
  EXPECT_EQ(SumOut2.Text(), "\nCase Fatality Rate (CFR)            0%\n");
  Option(2);
  Show(19);
  EXPECT_EQ(SumOut2.Text(), "\nOdds Ratio       0.0000\nZ Statistic      0.0000\nP <              0.0000\n");
  EXPECT_EQ(SumGrid.Cell(4, 1), "Risk       ");
  EXPECT_EQ(SumGrid.CellAlignment(3, 3), ui::Align::Left);
  // With the third option the entry area covers two columns, 2 and 3, while rows 5 and 6 stay the
  // same.
  EXPECT_EQ((std::vector<int>{SumRStart, SumREnd, SumCStart, SumCEnd}), (std::vector<int>{5, 6, 2, 3}));
  Show(21);  // the third option carries over: price elasticity
  // The tool index counts from 0, so the third button gives 2. No Option call comes between the
  // two pages; the choice made for calculator 19 is still on.
  EXPECT_EQ(MgtSciTools::ToolIndex, 2);
  EXPECT_EQ(SumOut2.Text(),
            "\nPrice Elasticity of Demand\n\nArc Price Elasticity of Demand     0.000\n"
            "Breakeven Price Given Elasticity   0.000\n");
}

// The buttons are shared, but calculator 17 offers a fifth that 19 does not have. A choice the new
// page cannot offer must fall back to the first option instead of leaving none in force.
TEST_F(CalcPageTest, OptionsOutsideTheFourTurnTheFirstOn) {
  Option(4);  // "Attack Rate" of the rates calculator
  Show(17);
  EXPECT_EQ(SumGrid.Cell(5, 1), "Number of people contracting disease");
  Show(19);
  // This is the check that proves the fallback; the row label further down reads the same on both
  // pages.
  EXPECT_TRUE(EpiButton1.Value());
  EXPECT_FALSE(EpiButton5.Visible());
  EXPECT_EQ(SumGrid.Cell(5, 1), "Number of people contracting disease");
  EXPECT_EQ(StatCalc1::SumProc, 27);  // the slot of the option now on
  Option(3);
  Show(21);
  EXPECT_EQ(MgtSciTools::ToolIndex, 3);
  // The fourth tool has more columns than fit, and so needs the horizontal scroll bar. Going to
  // the second tool below must take it away again.
  EXPECT_EQ(SumGrid.ScrollBarHorizontal(), 1);
  EXPECT_EQ(SumGrid.Cell(3, 7), "F");
  Option(1);
  Show(21);
  EXPECT_EQ(SumGrid.ScrollBarHorizontal(), 0);
}

// Set before the pages are shown, because the templates are written during the layout.
TEST_F(CalcPageTest, ADecimalCommaTurnsEveryTemplatePointIntoAComma) {
  Stats1::SetDecimalSep(",");
  Show(0);
  EXPECT_EQ(SumGrid.Cell(5, 6), "0,0000");
  // A placeholder without a decimal point must stay as it is.
  EXPECT_EQ(SumGrid.Cell(4, 6), "0");
  Show(1);
  EXPECT_NE(SumOut2.Text().find("Individual Score            000,000\n"), std::string::npos);
  Show(9);
  EXPECT_NE(SumOut2.Text().find("F = 0,00 ( 0, 0)"), std::string::npos);
  Show(19);
  EXPECT_NE(SumOut2.Text().find("Rate Per 1,000"), std::string::npos);  // no point: unchanged
}

// Each example is loaded over a cell that already holds something, so that what the example
// writes, and what it leaves blank, can both be seen.
TEST_F(CalcPageTest, WorkedExamplesFillTheEntryCells) {
  struct Case {
    double index;
    int row, col;
    const char* text;
  } cases[] = {{0, 8, 1, "66+"},   {3, 2, 1, ".50"},      {5, 2, 4, "France"}, {5, 2, 5, ""},     {5, 6, 1, ""},
               {7, 2, 2, "School B"}, {10, 2, 4, ""},    {13, 4, 1, "120"},   {15, 5, 2, "25"},  {16, 17, 2, ""},
               {16, 3, 5, "Timeline of Disease Transmission"}, {18, 19, 4, "399177"}, {20, 2, 5, "Educ"}};
  for (const auto& c : cases) {
    Show(c.index);
    // The text makes the rows that expect an empty cell mean something: "typed" in row 2, column 5
    // of calculator 5 must be gone once the example is in.
    SumGrid.SetCell(c.row, c.col, "typed");
    StatCalc1::Example(c.index);
    EXPECT_EQ(SumGrid.Cell(c.row, c.col), c.text) << c.index;
  }
  // Loading an example counts as a change of the data, unlike laying out a page.
  EXPECT_TRUE(StatCalc1::SumDatachanged);
  // The epidemic curve's 18 days carry 65 cases.
  Show(16);
  StatCalc1::Example(16);
  // The count in row 17 is blank in this example, as the table above checks, and must not spoil
  // the sum.
  double cases16 = 0;
  for (int r = 1; r <= 18; ++r) cases16 += StatCalc1::CellValue(r, 2);
  EXPECT_EQ(cases16, 65);
  // Options pick the example.
  Option(2);
  // The option has to be on before the page is laid out, as the example depends on it: column 3 is
  // an entry column only with such a two-column option.
  Show(19);
  StatCalc1::Example(19);
  EXPECT_EQ(SumGrid.Cell(6, 3), "1010");
  // An index outside the list writes nothing and still marks the data.
  StatCalc1::SumDatachanged = false;
  // The layout empties cell (2, 1) first, so the check below can tell that the unknown index wrote
  // nothing into it.
  Show(1);
  StatCalc1::Example(25);
  EXPECT_EQ(SumGrid.Cell(2, 1), "");
  EXPECT_TRUE(StatCalc1::SumDatachanged);
}

// Only the point is exchanged: ".50" becomes ",50", with no zero put in front and the last zero
// kept, and the whole number "180" stays as it is.
TEST_F(CalcPageTest, ExamplesTakeTheDecimalComma) {
  Stats1::SetDecimalSep(",");
  struct Case {
    double index;
    int row, col;
    const char* text;
  } cases[] = {{3, 2, 1, ",50"}, {6, 3, 1, ",15"}, {7, 3, 2, ",07"}, {11, 2, 1, "1,96"},
               {12, 2, 1, "2,042"}, {13, 2, 1, "2,68"}, {14, 2, 1, "3,92"}, {7, 4, 2, "180"}};
  for (const auto& c : cases) {
    Show(c.index);
    StatCalc1::Example(c.index);
    EXPECT_EQ(SumGrid.Cell(c.row, c.col), c.text) << c.index;
  }
}

// Follows the history through both kinds of clearing. Three runs leave three records; clearing the
// data empties the cells but keeps the records, and clearing all sets the counter back to 0.
TEST_F(CalcPageTest, ClearDataKeepsTheHistoryAndClearAllEmptiesIt) {
  // A small routine stands in for the real calculator, as the history needs a run but not a true
  // result.
  StatCalc1::Install(8, [] { StatCalc1::ShowResult("ran"); });
  Show(8);
  // Each run has a different entry, 1, 2 and 3, so the entry that comes back tells which record
  // was recalled.
  for (int i = 1; i <= 3; ++i) {
    SumGrid.SetCell(2, 1, std::to_string(i));
    StatCalc1::SumCalc(8);
  }
  ClearOp1_Action();
  EXPECT_EQ(SumGrid.Cell(2, 1), "");
  EXPECT_EQ(CalcCounter.Text(), "3");
  EXPECT_FALSE(Tools1::ClearAll);
  // The newest record, 3, is the current one, so one step back brings the entry 2.
  StatCalc1::ButtonL_Action();
  EXPECT_EQ(SumGrid.Cell(2, 1), "2");

  ClearOp2_Action();
  EXPECT_EQ(CalcCounter.Text(), "0");
  // The flag stays up until the next layout takes it down, as the two checks after this one show.
  EXPECT_TRUE(Tools1::ClearAll);
  Show(8);
  EXPECT_FALSE(Tools1::ClearAll);
  StatCalc1::SumCalc(8);
  // Counting starts again from 1, so no old record is left under the new one.
  EXPECT_EQ(CalcCounter.Text(), "1");
}

// Clearing all concerns the calculator on show. The first page laid out afterwards gets its newest
// record back, and the one after that comes up blank again, because the flag is used up by the
// first.
TEST_F(CalcPageTest, ClearAllBringsBackTheNewestRecordOfTheNextCalculator) {
  // An empty routine is enough: it is the entries that the record has to bring back, not a result.
  StatCalc1::Install(6, [] {});
  Show(6);
  SumGrid.SetCell(3, 1, ".15");
  StatCalc1::SumCalc(6);
  Show(1);
  // Calculator 1 is on show here, so the record made for calculator 6 must survive.
  ClearOp2_Action();  // empties the history of calculator 1 only
  Show(6);
  EXPECT_EQ(SumGrid.Cell(3, 1), ".15");
  // The same page once more, now without the flag: an ordinary layout has empty entry cells.
  Show(6);
  EXPECT_EQ(SumGrid.Cell(3, 1), "");
}

TEST_F(CalcPageTest, ClearingTheEpidemicCurveDropsTheUsersCurve) {
  Show(16);
  // Gives the array a size, as a curve made from the user's data would.
  Chart11::CArray5.Redim(4, 1);
  ClearOp1_Action();
  // Clearing the entries must also drop the curve made from them, or the page would keep showing
  // one that no longer matches its cells.
  EXPECT_EQ(Chart11::CArray5.Bound1(), 0);
}

// The copy ends its lines with "\n", as every other copy does; the paste takes any line end.
TEST_F(CalcPageTest, GridCopyWritesTheKeyedRowsAsLines) {
  // Calculator 4 fills column 1 with row numbers, which matters for the row below that gets no
  // name.
  Show(4);
  SumGrid.SetCell(1, 1, "a");
  SumGrid.SetCell(1, 2, "5");
  SumGrid.SetCell(1, 3, "4");
  SumGrid.SetCell(2, 1, "b");  // no observed count: not copied
  SumGrid.SetCell(3, 2, "7");
  EpiDataCopy();
  // Row 3 has just a count, so its line begins with "3", the row number standing in the name
  // column, and ends with a tab for its empty expected count. Row 2 is missing because its count
  // is blank.
  EXPECT_EQ(clip->text, "Group\tObserved\tExpected\na\t5\t4\n3\t7\t\n");
  // Pasting it back: the heading line is skipped, row 3's values land in row 2.
  SumGrid.SetCell(1, 1, "zz");
  EpiDataPaste();
  // Lines go into consecutive rows, so the line copied from row 3 becomes row 2 and brings its old
  // number along as a name.
  EXPECT_EQ(SumGrid.Cell(2, 1), "3");
  EXPECT_EQ(SumGrid.Cell(2, 2), "7");
  // The 7 has moved up to row 2; leaving it here as well would count it twice.
  EXPECT_EQ(SumGrid.Cell(3, 2), "");
  EXPECT_EQ(SumGrid.Cell(0, 2), "Observed");
  // The checkbox column is not part of the paste, so the row stays included.
  EXPECT_TRUE(SumGrid.CellCheck(2, 0));
}

// The cases cover all three line ends and both answers to whether the first line is a heading.
// "Group Std D Pop" holds no number and is skipped, while "<1 1600 ..." holds some and is data,
// although its first cell is text.
TEST_F(CalcPageTest, PasteParsesThenReplaces) {
  Show(18);
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> row1;  // columns 1 to 4 of row 1 after the paste
    std::string row2col1;
  } cases[] = {
      {"heading line", "Group\tStd\tD\tPop\r\n<1\t1600\t1856\t358077\r\n1-4\t6400\n", {"<1", "1600", "1856", "358077"}, "1-4"},
      {"no heading: the first line holds numbers", "<1\t1600\t1856\t358077\r1-4\t6400", {"<1", "1600", "1856", "358077"}, "1-4"},
      {"short and long lines", "x\t1\ny\t2\t3\t4\t5\t6", {"x", "1", "", ""}, "y"},
  };
  for (const auto& c : cases) {
    // Row 5 lies below the last pasted line, so this entry tells whether the paste empties the
    // whole entry area or just the rows it fills.
    SumGrid.SetCell(5, 2, "old");
    clip->text = c.text;
    // Short lines leave the remaining columns blank, and values past the fourth column are
    // dropped: the line for "y" has six cells and the grid takes four.
    EpiDataPaste();
    for (int col = 1; col <= 4; ++col)
      EXPECT_EQ(SumGrid.Cell(1, col), c.row1[static_cast<std::size_t>(col - 1)]) << c.name << " col " << col;
    EXPECT_EQ(SumGrid.Cell(2, 1), c.row2col1) << c.name;
    EXPECT_EQ(SumGrid.Cell(5, 2), "") << c.name;
    EXPECT_EQ(SumGrid.Cell(5, 6), "Rate Per 100k") << c.name;  // outside the column set
  }
  // No clipboard text: nothing changes.
  SumGrid.SetCell(1, 1, "kept");
  // An empty clipboard is passed over in silence, unlike a text that holds nothing but headings,
  // which gets a message.
  clip->text.clear();
  EpiDataPaste();
  EXPECT_EQ(SumGrid.Cell(1, 1), "kept");
  EXPECT_TRUE(notices->shown.empty());
}

// A paste with no data line under its headings leaves every entry and says why.
TEST_F(CalcPageTest, PasteOfHeadingsAloneKeepsTheEntries) {
  // The texts are headings alone, tabs alone, headings over a line of tabs, and one word without
  // any tab. In none of them is there a value to put under the headings.
  for (const std::string text : {"a\tb\tc\td", "\t\t\t\r\n", "Group\tStd\n\t\t\n", "Cases"}) {
    Show(18);
    SumGrid.SetCell(1, 1, "<1");
    SumGrid.SetCell(1, 2, "1600");
    SumGrid.SetCell(5, 4, "358077");
    // Emptied on each round, so that the count of one below belongs to this text alone.
    notices->shown.clear();
    clip->text = text;
    EpiDataPaste();
    // The old entries must still be there, which means the text has to be judged before the grid
    // is emptied.
    EXPECT_EQ(SumGrid.Cell(1, 1), "<1") << text;
    EXPECT_EQ(SumGrid.Cell(1, 2), "1600") << text;
    EXPECT_EQ(SumGrid.Cell(5, 4), "358077") << text;
    // An ASSERT, since the next line reads the first notice and must not do so on an empty list.
    ASSERT_EQ(notices->shown.size(), 1u) << text;
    EXPECT_EQ(notices->shown[0].text,
              "Nothing was pasted: the first line is taken as the headings, and no data line was found after it.");
  }
}

// Too many lines do not make the paste fail: the ones that fit are used and the message gives the
// number of the rest.
TEST_F(CalcPageTest, PasteDropsLinesBeyondTheGridWithAMessage) {
  Show(16);
  std::string text = "Time\tCases\n";
  // The heading line is not counted: 205 data lines go to 200 entry rows, which leaves 5 over.
  for (int i = 1; i <= 205; ++i) text += std::to_string(i) + "\t1\n";
  clip->text = text;
  EpiDataPaste();
  // The grid must not grow to make room for the extra lines.
  EXPECT_EQ(SumGrid.ListCount(), 201);
  EXPECT_EQ(SumGrid.Cell(200, 1), "200");
  ASSERT_EQ(notices->shown.size(), 1u);
  EXPECT_NE(notices->shown[0].text.find("5 pasted lines were left out"), std::string::npos);
  // A text without tabs is regrouped by the column count.
  clip->text = "1\n4\n2\n6\n";
  // Calculator 16 has two entry columns, so the four values are read in pairs: 1 and 4 for the
  // first row, 2 and 6 for the second.
  EpiDataPaste();
  EXPECT_EQ(SumGrid.Cell(1, 1), "1");
  EXPECT_EQ(SumGrid.Cell(1, 2), "4");
  EXPECT_EQ(SumGrid.Cell(2, 2), "6");
  // The paste before this one had filled row 3, so a blank here shows that the old rows were
  // removed.
  EXPECT_EQ(SumGrid.Cell(3, 1), "");
}

// Covers the two ways into a cell, a click and a key, and checks that a key never leads into a
// cell that cannot be edited.
TEST_F(CalcPageTest, GridClickAndKeyRules) {
  // With the flag off, clicks open cells of the entry area, such as (2, 1) of calculator 5, but
  // not the heading row. With it on, the heading and column 4 of calculator 16 open too, though
  // column 0 of calculator 2 still does not.
  struct Click {
    double index;
    bool dEnable;
    int row, col;
    bool opens;
  } clicks[] = {{2, false, 0, 1, false}, {2, true, 0, 1, true}, {2, true, 3, 0, false},
                {16, true, 2, 4, true},  {5, false, 2, 1, true}, {17, false, 7, 2, false}};
  for (const auto& c : clicks) {
    Show(c.index);
    // Set after Show, because the layout sets the flag itself and would overwrite the value under
    // test.
    StatCalc1::DEnable = c.dEnable;
    EXPECT_EQ(SumGrid_CellClick(c.row, c.col), c.opens) << c.index << " (" << c.row << "," << c.col << ")";
  }
  using Cell = std::optional<std::pair<int, int>>;
  // An empty target means that the edit stays where it is.
  struct Key {
    double index;
    int row, col;
    GridKeys keys;
    Cell to;
  } keys[] = {
      {1, 2, 1, {.up = true}, {}},              // never into row 0
      {16, 2, 2, {.right = true}, {}},          // column 3 refused by the entry rule
      {17, 6, 2, {.enter = true}, {{7, 2}}},    // Return moves on into (7, 2)
      {17, 6, 2, {.down = true}, {}},
      {21, 5, 3, {.right = true}, {{5, 4}}},
      {8, 13, 1, {.down = true}, {}},  // last row
      {9, 3, 1, {.right = true}, {{3, 2}}},
  };
  for (const auto& k : keys) {
    Show(k.index);
    // The handler only returns the target; the test compares it and does not move the edit itself.
    const Cell to = SumGrid_CellKeyDown(k.row, k.col, k.keys);
    EXPECT_EQ(to, k.to) << k.index << " (" << k.row << "," << k.col << ")";
    // The cell the edit moves to takes typing.
    if (to) {
      // Checked after the handler has run, as the target may lie outside the entry area, as (7, 2)
      // of calculator 17 does.
      EXPECT_TRUE(SumGrid.CellEditable(to->first, to->second));
    }
  }
}

TEST_F(CalcPageTest, TypingNumbersMarksTheDataAndPriceIndexCells) {
  Show(8);
  // Sets the text as typing would, and the change handler is then called by hand. A text that is
  // no number must not mark the data as changed.
  SumGrid.UserSetCell(2, 1, "abc");
  SumGrid_CellTextChange(2, 1);
  EXPECT_FALSE(StatCalc1::SumDatachanged);
  SumGrid.UserSetCell(2, 1, "12");
  SumGrid_CellTextChange(2, 1);
  EXPECT_TRUE(StatCalc1::SumDatachanged);
  // Chosen before the layout, so that the page comes up with the first tool.
  Option(0);
  Show(21);
  std::vector<std::pair<int, int>> edited;
  // The callback refers to the local list, so it is taken off again at the end of the test; left
  // in place, it would point to a list that no longer exists.
  StatCalc1::CellEdited = [&](int r, int c) { edited.push_back({r, c}); };
  SumGrid_CellTextChange(6, 3);
  // The flag follows the column last edited: an edit in column 3 of row 6 sets it, one in column 2
  // clears it.
  EXPECT_TRUE(MgtSciTools::CPIBaseEdit);
  SumGrid_CellTextChange(6, 2);
  EXPECT_FALSE(MgtSciTools::CPIBaseEdit);
  // The callback is told of both edits, whatever the flag says.
  EXPECT_EQ(edited.size(), 2u);
  StatCalc1::CellEdited = nullptr;
}

TEST_F(CalcPageTest, ListKeysStayWithinTheList) {
  // The last row: a step further must stay at 21 and not go on to a calculator that does not
  // exist.
  SumStatList.SetListIndex(21);
  SumStatList_KeyDown(true);
  EXPECT_EQ(StatCalc1::SumIndex, 21);
  // No row selected: stepping back from here must land on the first row, not on an index below 0.
  SumStatList.SetListIndex(-1);
  SumStatList_KeyDown(false);
  EXPECT_EQ(StatCalc1::SumIndex, 0);
  Slider1.SetValue(80);
  Slider1_ValueChanged();
  EXPECT_EQ(SliderLabel1.Text(), "80% Confidence Level");
}

// ---- Bars ---------------------------------------------------------------------

TEST_F(CalcPageTest, SignificanceBandsOfTheirPValues) {
  // The values come in pairs on either side of a limit to show which band the limit belongs to:
  // 0.10 is already orange while 0.1000001 is red, and 0.05 is green while 0.0500001 is orange.
  // Below 0.01 the bar has its full length of 196, and 0.0001 adds the sign ">". A p of 0 stands
  // for no result.
  struct Case {
    double p, length;
    Charts::Gradient gradient;
    const char* sign;
  } cases[] = {{0, 0, Charts::Gradient::None, ""},          {0.5, 18, Charts::Gradient::Red, "<"},
               {0.10, 17.18, Charts::Gradient::Orange, ""},   {0.1000001, 18, Charts::Gradient::Red, "<"},
               {0.0900001, 35.16, Charts::Gradient::Orange, ""}, {0.09, 26.17, Charts::Gradient::Orange, ""},
               {0.0500001, 98.09, Charts::Gradient::Orange, ""}, {0.05, 100.91, Charts::Gradient::Green, ""},
               {0.0100001, 172.18, Charts::Gradient::Green, ""}, {0.01, 180.40, Charts::Gradient::Green, ""},
               {0.005, 196, Charts::Gradient::Green, ""},       {0.0001, 196, Charts::Gradient::Green, ">"}};
  for (const auto& c : cases) {
    const auto b = Charts::BandOf(c.p);
    // The table's lengths are rounded to two decimals, hence the tolerance.
    EXPECT_NEAR(b.length, c.length, 0.01) << c.p;
    EXPECT_EQ(b.gradient, c.gradient) << c.p;
    EXPECT_EQ(b.sign, c.sign) << c.p;
  }
  // Not a number compares false with each limit, so it needs an answer of its own: no band, as for
  // 0.
  EXPECT_EQ(Charts::BandOf(std::nan("")).gradient, Charts::Gradient::None);
}

namespace {
// The first recorded fill of this colour.
const ui::RecordingGraphics::Call* FirstFill(const ui::RecordingGraphics& g, ui::Color c) {
  // The pointer leads into the recorder's own list, so it must not be used after the recorder is
  // gone or has recorded more.
  for (const auto& call : g.calls)
    if (call.op == "fillrect" && call.color == c) return &call;
  // A caller that reads the fill has to be sure it was drawn or test for null first.
  return nullptr;
}
// The text has to match exactly, while its position may differ by less than 0.01, as positions are
// computed from text lengths.
bool HasText(const ui::RecordingGraphics& g, const std::string& t, double x, double y) {
  for (const auto& call : g.calls)
    if (call.op == "text" && call.text == t && std::fabs(call.args[0] - x) < 0.01 && std::fabs(call.args[1] - y) < 0.01)
      return true;
  return false;
}
}  // namespace

// The bar stays centred on x = 200, the middle of a canvas 400 wide, and grows by 6 pixels for
// each point of confidence: 80 wide at 80%, 80 + 15 * 6 = 170 at 95%, and 194 at 99%. Its left
// edge is then 200 - 170 / 2 = 115 at 95%.
TEST_F(CalcPageTest, ConfidenceBarGeometry) {
  struct Case {
    const char* level;
    double left, width;
  } cases[] = {{"95", 115, 170}, {"80", 160, 80}, {"99", 103, 194}};
  Show(2);
  for (const auto& c : cases) {
    // Order matters: the estimate, the level, the lower limit and the upper limit, all as texts
    // ready to be drawn.
    Charts::ChartArray1 = {"50.0", c.level, "0.3521", "55.1"};
    ui::RecordingGraphics g(400, 95);
    Charts::ConfBar1(g);
    const auto* bar = FirstFill(g, ui::RGB(255, 135, 0));  // the bottom band
    // The next lines read through the pointer, so the test has to stop here if nothing was drawn.
    ASSERT_NE(bar, nullptr);
    EXPECT_DOUBLE_EQ(bar->args[0], c.left) << c.level;
    EXPECT_DOUBLE_EQ(bar->args[2], c.width) << c.level;
    EXPECT_DOUBLE_EQ(bar->args[3], 20);
    EXPECT_TRUE(HasText(g, std::string(c.level) + "% CL", 180, 84));
    // The lower limit is set further left the longer it is: six characters give 100 - (50 + 4 * 6)
    // = 26.
    EXPECT_TRUE(HasText(g, "0.3521", 26, 60));
    EXPECT_TRUE(HasText(g, "55.1", 320, 60));
  }
  // Placeholders, then the percent display of the proportion calculator.
  Charts::ChartArray1.clear();
  Show(3);
  // Makes the limits appear as percentages: 0.3521 is drawn as 35.21%. The level is already a
  // percentage and is not converted.
  Charts::PercentY = true;
  ui::RecordingGraphics g(400, 95);
  Charts::ConfBar1(g);
  // With no values yet, two blanks stand where the level will be.
  EXPECT_TRUE(HasText(g, "  % CL", 180, 84));
  EXPECT_DOUBLE_EQ(FirstFill(g, ui::RGB(255, 135, 0))->args[0], 140);
  Charts::ChartArray1 = {"0.45", "95", "0.3521", "0.55", ""};  // as recalled from the history
  ui::RecordingGraphics h(400, 95);
  Charts::ConfBar1(h);
  EXPECT_TRUE(HasText(h, "35.21%", 100 - (50 + 4 * 6), 60));
  EXPECT_TRUE(HasText(h, "95% CL", 180, 84));
}

// Draws two opposite states: no run yet, light and a large p, then one run, dark and a very small
// p.
TEST_F(CalcPageTest, SignificanceBarGeometryAndMarker) {
  Show(4);
  CalcCounter.SetText("0");
  ui::RecordingGraphics g(400, 95);
  Charts::SignBar1(g, 0.5);
  EXPECT_TRUE(HasText(g, "<", 56, 53));  // L = 50 for calculator 4
  EXPECT_TRUE(HasText(g, ".05", 140, 87));
  // No oval may appear while the counter stands at 0.
  for (const auto& call : g.calls) EXPECT_NE(call.op, "filloval");
  Show(12);
  // The counter's text is set by hand, so the bar can be tested without running a calculator.
  CalcCounter.SetText("1");
  ui::ForceDarkMode(true);
  ui::RecordingGraphics d(400, 95);
  Charts::SignBar1(d, 0.0001);
  EXPECT_TRUE(HasText(d, ">", 288, 53));
  EXPECT_NE(FirstFill(d, ui::RGB(100, 100, 100)), nullptr);  // dark background
  bool marker = false;
  for (const auto& call : d.calls)
    if (call.op == "filloval" && call.args[0] == 375 && call.args[1] == 5) marker = true;
  // In this second state an oval has to be drawn with its corner at (375, 5).
  EXPECT_TRUE(marker);
}

// The title tab is 110 pixels wide and widens for a font that draws its title wider, keeping
// the title's 10-pixel margin on both sides, on the strip and in the enlarged bar.
TEST_F(CalcPageTest, TheBarsTitleTabHoldsItsTitle) {
  // Picks the tab out by its colour, its left edge at 0 and its height of 20. The answer -1 can
  // never equal a wanted width, so a missing tab fails the comparison.
  const auto tabWidth = [](const ui::RecordingGraphics& g) {
    for (const auto& call : g.calls)
      if (call.op == "fillrect" && call.color == ui::RGB(65, 105, 255) && call.args[0] == 0 && call.args[3] == 20)
        return call.args[2];
    return -1.0;
  };
  for (const double advance : {5.0, 7.5}) {  // pixels per character of the title
    // Replaces the recorder's text measuring by a fixed width per character, so the result does
    // not depend on the fonts installed.
    const auto measure = [advance](const std::string& t, const std::string&, double, bool) {
      return advance * static_cast<double>(t.size());
    };
    for (const int calc : {2, 8}) {
      Show(calc);
      const std::string title = calc == 2 ? "Confidence Bar" : "Significance Bar";
      // "Significance Bar" has 16 characters: at 5 pixels it needs 16 * 5 + 20 = 100 and the tab
      // stays at 110; at 7.5 it needs 140 and the tab widens. "Confidence Bar", with 14, needs 125
      // at 7.5.
      const double want = std::max(110.0, advance * static_cast<double>(title.size()) + 20);
      ui::RecordingGraphics strip(400, 95), large(540, 250);
      strip.SetMeasure(measure);
      large.SetMeasure(measure);
      Charts::ChartCanvas_Paint(strip);
      Charts::DrawEnlargedBar(large);
      for (const ui::RecordingGraphics* g : {&strip, &large}) {
        EXPECT_DOUBLE_EQ(tabWidth(*g), want) << title << " " << advance;
        // The title starts at the same place whatever the width, so the wider tab gains its room
        // on the right.
        EXPECT_TRUE(HasText(*g, title, 10, 15)) << title;
      }
    }
  }
}

// ChartP 0 means no result (a page just laid out, a two-sample t without its unequal-variance
// p): the track stays empty on the strip and in the enlarged bar, where p = 0.5 fills it.
TEST_F(CalcPageTest, NoResultDrawsNoSignificanceBand) {
  Show(9);
  SumOut2.SetText("");
  // Counts the fills that begin at the inner corner of the track, 2 pixels in and 1 down from its
  // frame. Fills of the frame or background start elsewhere and are not counted.
  auto bandFills = [](const ui::RecordingGraphics& g, double left, double top) {
    int n = 0;
    for (const auto& call : g.calls)
      if (call.op == "fillrect" && call.args[0] == left + 2 && call.args[1] == top + 1) ++n;
    return n;
  };
  for (double p : {0.5, 0.0}) {
    ui::RecordingGraphics strip(400, 95), large(540, 250);
    Charts::SignBar1(strip, p);
    // The strip's function is given p, while the enlarged bar reads it from this global, so both
    // have to be set to the same value.
    Charts::ChartP = p;
    Charts::DrawEnlargedBar(large);
    // The band for 0.5 is painted in 40 fills from that corner. Counting them first with a real p
    // shows that the 0 found for no result is not due to looking in the wrong place.
    EXPECT_EQ(bandFills(strip, 100, 39), p == 0 ? 0 : 40) << p;
    EXPECT_EQ(bandFills(large, 170, 45), p == 0 ? 0 : 40) << p;
    bool sign = false;
    // The signs "<" and ">" belong to the band, so they too must be missing when there is no
    // result.
    for (const auto& call : strip.calls) sign = sign || (call.op == "text" && (call.text == "<" || call.text == ">"));
    EXPECT_EQ(sign, p != 0) << p;
  }
}

// The enlarged canvas is 540 wide against 400 on the strip, so things move right by (540 - 400) /
// 2 = 70: the level from 180 to 250, the upper limit from 320 to 390.
TEST_F(CalcPageTest, EnlargedBarsCentreTheTrack) {
  Show(2);
  Charts::ChartArray1 = {"140", "95", "136.3", "143.6"};
  SumOut2.SetText("result text");
  ui::RecordingGraphics g(540, 250);
  Charts::DrawEnlargedBar(g);
  EXPECT_TRUE(HasText(g, "95% CL", 250, 94));
  EXPECT_TRUE(HasText(g, "143.6", 390, 70));
  EXPECT_TRUE(HasText(g, "result text", 53, 150));
  Show(4);
  // On this page the result text is hidden, so the enlarged bar makes up its summary from the
  // grid, with the chi-square taken from this cell.
  SumGrid.SetCell(7, 7, "9.8723");
  ui::RecordingGraphics s(540, 250);
  Charts::DrawEnlargedBar(s);
  bool summary = false;
  for (const auto& call : s.calls)
    if (call.op == "text" && call.args[0] == 170 && call.args[1] == 145 &&
        call.text.find("Chi-Square            9.8723") != std::string::npos)
      summary = true;
  EXPECT_TRUE(summary);
}

// The command returns the caption its button should show next, and the caption passed in decides
// what it does, so the tests hand it the texts it gave back before.
TEST_F(CalcPageTest, BackgroundCommandTogglesAndACancelResets) {
  std::optional<ui::Color> answer = ui::RGB(10, 20, 30);
  ui::Color asked{};
  // Plays the colour dialog: it notes the colour it is opened with and gives the prepared answer,
  // where an empty one means that the user cancelled.
  auto choose = [&](ui::Color start) {
    asked = start;
    return answer;
  };
  EXPECT_EQ(Charts::BackgroundCommand("Background", choose), "Reset");
  EXPECT_TRUE(Charts::BarCustomBG);
  // Resetting turns the custom background off but keeps the chosen colour, as the next opening of
  // the chooser shows.
  EXPECT_EQ(Charts::BackgroundCommand("Reset", choose), "BackGround");
  EXPECT_FALSE(Charts::BarCustomBG);
  answer = ui::RGB(1, 2, 3);
  EXPECT_EQ(Charts::BackgroundCommand("BackGround", choose), "Reset");
  EXPECT_EQ(asked, ui::RGB(10, 20, 30));  // the chooser starts at the colour chosen before
  // An empty answer acts as a cancel, even though a custom background is in use at this point.
  answer.reset();
  EXPECT_EQ(Charts::BackgroundCommand("Background", choose), "BackGround");
  EXPECT_FALSE(Charts::BarCustomBG);
  // Cancelling goes back to the standard background without losing the last colour chosen.
  EXPECT_EQ(Charts::BarColorBG, ui::RGB(1, 2, 3));
}

// Takes an accepted and a refused outcome along the same path, from the installed routine through
// SumCalc to the page, to show what each one leaves behind.
TEST_F(CalcPageTest, AnOutcomeGoesOntoThePageThroughTheDispatcher) {
  StatCalc1::Install(12, [] {
    calc::Outcome o;
    o.title = "t-Distribution";
    o.report = "report text";
    o.shortResult = "short";
    o.chartP = 0.0001;
    o.cells = {{2, 3, "x"}};
    StatCalc1::ApplyOutcome(o);
  });
  Show(12);
  StatCalc1::SumCalc(12);
  // When an outcome has a short result, that is what the page shows, not the full report.
  EXPECT_EQ(SumOut2.Text(), "short");
  EXPECT_EQ(SumGrid.Cell(2, 3), "x");
  EXPECT_DOUBLE_EQ(Charts::ChartP, 0.0001);
  // One accepted run makes one entry in the log and one record in the history.
  EXPECT_EQ(Stats1::LogListCount, 1);
  EXPECT_EQ(CalcCounter.Text(), "1");
  // Installing again for the same index replaces the first routine, so the next run is refused.
  StatCalc1::Install(12, [] { StatCalc1::ApplyOutcome(calc::Refusal("The degrees of freedom must be greater than 0.")); });
  StatCalc1::SumCalc(12);
  EXPECT_EQ(Status1.Text(), "Procedure aborted due to lack of complete data.");
  // A refusal is neither logged nor counted: both numbers stay at 1 from the run before.
  EXPECT_EQ(Stats1::LogListCount, 1);
  EXPECT_EQ(CalcCounter.Text(), "1");
  // Stops the test before back() is called on an empty list.
  ASSERT_FALSE(notices->shown.empty());
  EXPECT_EQ(notices->shown.back().text, "The degrees of freedom must be greater than 0.");
}
