/*
 * Lays out the statistics page for the calculator numbered in SumIndex. StatSelect2 first puts the
 * grid, output text and side panels into a common state, then calls one layout function through a
 * table indexed by that number, and finally sets visibility and status text. The layouts add
 * labels, zero results and borders, and store the block of entry cells in four shared bounds.
 * Calculators 17, 19 and 21 have further variants: their formatters rebuild the grid according to
 * the radio button that is on. Layouts state only what differs from the common state, so that
 * reset has to come first.
 */
#include "calculators/CalcLayouts.h"

#include <vector>

#include "calculators/StatCalc1.h"
#include "charts/kit/Charts.h"
#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"
#include "texts/OptionTexts.h"
#include "texts/PageTexts.h"
#include "texts/TranslationStatTerms.h"
#include "ui/Services.h"

namespace MainWindow {
// Inclusive bounds of the block of entry cells, written through Entry by the layout in force.
// Headings, row labels and result cells lie outside the block.
int SumRStart = 0, SumREnd = 0, SumCStart = 0, SumCEnd = 0;
}

namespace StatCalc1 {
// These hooks start empty and are assigned elsewhere, so a caller has to test one before calling
// it, as StatSelect2 does with CloseBarWindow.
std::array<std::function<void()>, 4> ToolExamples;
std::function<void(int row, int col)> CellEdited;
std::function<void()> CloseBarWindow;
std::function<void()> ShowStatGuide;
}  // namespace StatCalc1

namespace {

using namespace MainWindow;
namespace TM = TranslationMainWindow;
namespace TS = TranslationStatTerms;

const std::string kEol = "\n";
// Every top the layouts give SumOut2 includes this offset.
constexpr int kOffset = -10;

// Index of the last row in the list layouts. Row 0 holds the headings, so this is also the number
// of data rows.
int GridLast() { return static_cast<int>(Text::TruncIndex(StatCalc1::GridMax - 2)); }

// Adds rows whose column-0 texts are `labels`, then `blank` empty rows.
void AddRows(std::initializer_list<std::string> labels, int blank) {
  // Rows are appended, so a label's position equals its row number only on an empty grid. The two
  // empty texts that open most lists push the first real label down to row 2, where the entry
  // block of those calculators starts.
  for (const auto& l : labels) SumGrid.AddRow(l);
  for (int i = 0; i < blank; ++i) SumGrid.AddRow(std::string());
}

// Both ends are included: Entry(2, 4, 1, 1) marks the three cells in rows 2 to 4 of column 1.
void Entry(int r0, int r1, int c0, int c1) {
  SumRStart = r0;
  SumREnd = r1;
  SumCStart = c0;
  SumCEnd = c1;
}

// A top of 290 places the text at 280. Without `left` the text keeps its position, which is the
// 220 set by StatSelect2.
void PlaceOut2(int top, int left = -1) {
  SumOut2.SetTop(top + kOffset);
  if (left >= 0) SumOut2.SetLeft(left);
}

// The chart strip relative to the grid's top-left corner, shown.
void Strip(int dTop, int dLeft) {
  // StatSelect2 never shows or hides the strip itself, so a layout must either call this or hide
  // the strip; otherwise the previous calculator's bar would stay on the page. The position is set
  // before the strip is made visible.
  ChartCanvas.SetTop(SumGrid.Top() + dTop);
  ChartCanvas.SetLeft(SumGrid.Left() + dLeft);
  ChartCanvas.Refresh();
  ChartCanvas.SetVisible(true);
}

// The lines, each followed by the line end, with "." localised, shown in SumOut2.
void Template(std::initializer_list<std::string> lines) {
  std::string t;
  for (const auto& l : lines) t += l + kEol;
  SumOut2.SetText(StatCalc1::Localize(t));
}

std::string Zero4() { return StatCalc1::Localize("0.0000"); }

// The 201 rows of the list layouts: row 0 empty, rows 1.. with a number in `numberCol` (none when negative)
// and, when `checks`, a check box that is on in column 0.
void ListRows(bool checks, int numberCol) {
  // The column count is read from the grid, so it must be set before this call, and `numberCol`
  // must lie below it. Row 0 is left empty here for the headings that the layout writes
  // afterwards.
  const int last = GridLast();
  const int cols = SumGrid.ColumnCount();
  SumGrid.ReserveRows(last + 1);
  for (int i = 0; i <= last; ++i) {
    std::vector<std::string> cells(static_cast<std::size_t>(cols));
    if (i > 0 && numberCol >= 0) cells[static_cast<std::size_t>(numberCol)] = std::to_string(i);
    SumGrid.AddRow(std::move(cells));
    if (i > 0 && checks) {
      SumGrid.SetCellCheckBox(i, 0, true);
      SumGrid.SetCellCheck(i, 0, true);
    }
  }
}

void AllBorders(int row, int col) {
  SumGrid.SetCellBorderTop(row, col, ui::Border::ThinSolid);
  SumGrid.SetCellBorderBottom(row, col, ui::Border::ThinSolid);
  SumGrid.SetCellBorderLeft(row, col, ui::Border::ThinSolid);
  SumGrid.SetCellBorderRight(row, col, ui::Border::ThinSolid);
}

void NoBorders(int row, int col) {
  SumGrid.SetCellBorderTop(row, col, ui::Border::None);
  SumGrid.SetCellBorderBottom(row, col, ui::Border::None);
  SumGrid.SetCellBorderLeft(row, col, ui::Border::None);
  SumGrid.SetCellBorderRight(row, col, ui::Border::None);
}

// The 13-column, 13-row grid of the option calculators, with the line under row 12 and
// no borders around column 2 of rows 5 to 8.
void OptionGrid(int sumArrayCols) {
  // Clearing first lets the formatters address rows by fixed numbers whatever the grid held
  // before.
  SumGrid.DeleteAllRows();
  StatCalc1::RedimSumArray(8, sumArrayCols);
  SumGrid.SetColumnCount(13);
  // One counter serves both directions because the grid is square: each pass appends a row and
  // aligns the column of the same number. The column count must therefore already be 13.
  for (int c = 0; c <= 12; ++c) {
    SumGrid.AddRow(std::vector<std::string>(13));
    SumGrid.SetColumnAlignment(c, ui::Align::Right);
  }
  SumGrid.SetColumnWidths("240,360,100,30,30,30,30,1000");
  StatCalc1::CellBorder1(12, 8);
  for (int r = 5; r <= 8; ++r) NoBorders(r, 2);
  // The default block is the two cells in rows 5 and 6 of column 2. Options with more entries call
  // Entry again after this function, and the later call wins.
  Entry(5, 6, 2, 2);
}

// `i` runs from 0 to 4 and is not checked. The pointers refer to the page's own controls.
ui::RadioButton* Button(int i) {
  ui::RadioButton* b[] = {&EpiButton1, &EpiButton2, &EpiButton3, &EpiButton4, &EpiButton5};
  return b[i];
}

// Takes at most five captions. Buttons beyond the end of the list keep their old caption, which is
// why the sets of four captions go together with FourOptions hiding the fifth button.
void Captions(const std::string& title, std::initializer_list<std::string> captions) {
  EpiLabel1.SetText(title);
  int i = 0;
  for (const auto& c : captions) Button(i++)->SetCaption(c);
}

// Options 19 and 21 offer the first four buttons: the first is turned on when none of them is.
void FourOptions() {
  EpiButton3.SetVisible(true);
  EpiButton4.SetVisible(true);
  EpiButton5.SetVisible(false);
  // Must run before the formatter asks for the chosen option, so that its switch finds one of the
  // four cases. A choice already made is kept when the page is laid out again.
  if (StatCalc1::ChosenOption(4) < 0) EpiButton1.SetValue(true);
}

std::string Field(const std::string& label, int lw, const std::string& value, int vw) {
  return Tools1::FormatLabel(label, lw) + Tools1::FormatLabelB4(value, vw);
}

// ---- Calculator branches ----------------------------------------------------------

void Layout0() {
  // StatSelect2 has just turned this off. Calculators 0, 4, 16, 18 and 20, the ones with long
  // lists of rows, turn it on again.
  StatCalc1::DEnable = true;
  SumTitle.SetText(TM::SumStatListWgtMean(""));
  // Has to come before ListRows, which makes each row as wide as the current column count.
  SumGrid.SetColumnCount(8);
  ChartCanvas.SetVisible(false);
  SumGrid.SetColumnWidths("34,80,80,80,100,140,130,60,60");
  SumGrid.SetColumnAlignment(0, ui::Align::Left);
  ListRows(true, 1);
  // The headings go into the row that ListRows left empty. The results share the grid with the
  // list: they stand in columns 5 and 6, beside the entry columns 1 to 3.
  SumGrid.SetCell(0, 0, "Y/N");
  SumGrid.SetCell(0, 1, "Group");
  SumGrid.SetCell(0, 2, TS::StatMean(""));
  SumGrid.SetCell(0, 3, TS::StatCount(""));
  Entry(1, GridLast(), 1, 3);
  SumGrid.SetCell(2, 5, TM::SumStatListWgtMean(""));
  StatCalc1::CellBorder2(2, 5, 6);
  SumGrid.SetCell(4, 5, "Number of Means");
  SumGrid.SetCell(5, 5, TM::SumStatListWgtMean(""));
  SumGrid.SetCell(6, 5, TS::StatCount(""));
  SumGrid.SetCell(8, 5, "Unweighted Mean");
  SumGrid.SetCell(4, 6, "0");
  SumGrid.SetCell(5, 6, Zero4());
  SumGrid.SetCell(8, 6, Zero4());
  SumGrid.SetCell(6, 6, "0");
  SumGrid.SetScrollBars(0, 1);
}

void Layout1() {
  SumTitle.SetText("Standardized (Z) Score");
  SumGrid.SetColumnWidths("240,80,30,30,30,30,30,1000");
  // Five labels and 12 blank rows give rows 0 to 16. The three named rows, 2 to 4, are exactly the
  // entry block set below, so adding a label means moving the block and the border row too.
  AddRows({"", "", "Individual Score", "Mean Score", TS::StatStd1("")}, 12);
  PlaceOut2(290, 250);
  StatCalc1::CellBorder1(6, 8);
  Entry(2, 4, 1, 1);
  ChartCanvas.SetVisible(false);
  Template({TM::SumStatListZScore("") + " " + "Results", "", "Individual Score            000.000",
            "Mean                        000.000", "Standard Deviation           00.000",
            "Standardized Z-Score          0.000"});
}

void MarginHeadings(std::string title, std::vector<std::string> values) {
  // The headings and the 60 dashes are shared, and each text in `values` becomes one line below
  // them. Means pass one line; proportions pass two, the second giving the limits as percentages.
  std::string t = title + kEol + "                                         Margin Limits" + kEol +
                  "Confidence      Error +/-            Lower            Upper" + kEol + std::string(60, '-') + kEol;
  for (const auto& v : values) t += v + kEol;
  SumOut2.SetText(StatCalc1::Localize(t));
}

void ConfidenceBox() {
  // StatSelect2 hides Canvas12 for calculators other than 2 and 3, so a change between these two
  // finds it visible and leaves it alone.
  if (!Canvas12.Visible()) Canvas12.SetVisible(true);
}

void Layout2() {
  SumTitle.SetText("Mean Confidence Interval");
  SumGrid.SetColumnWidths("240,80,30,30,30,30,30,1000");
  AddRows({"", "", TS::StatMean(""), TS::StatStd1(""), TM::MainLabelOptionsSampleN("")}, 12);
  PlaceOut2(274);
  StatCalc1::CellBorder1(6, 8);
  Entry(2, 4, 1, 1);
  MarginHeadings("Margin of Error for Means", {"     %             0.0000         000.0000         000.0000"});
  ConfidenceBox();
  Strip(330, 80);
}

void Layout3() {
  SumTitle.SetText("Proportion Confidence Interval");
  SumGrid.SetColumnWidths("240,80,30,30,30,30,30,1000");
  AddRows({"", "", "Proportion", TM::MainLabelOptionsSampleN("")}, 12);
  PlaceOut2(274);
  StatCalc1::CellBorder1(6, 8);
  // A proportion needs no standard deviation, so there are two entry rows here against three for
  // the mean.
  Entry(2, 3, 1, 1);
  MarginHeadings("Margin of Error for Proportions", {"     %             0.0000           0.0000           0.0000",
                                                     "                   00.00%           00.00%           00.00%"});
  ConfidenceBox();
  Strip(330, 80);
}

void Layout4() {
  StatCalc1::DEnable = true;
  SumTitle.SetText("Chi-Square Goodness of Fit");
  SumGrid.SetColumnWidths("34,100,80,80,84,80,138,100,60");
  SumGrid.SetColumnAlignment(0, ui::Align::Left);
  ListRows(true, 1);
  SumGrid.SetCell(0, 0, "Y/N");
  SumGrid.SetCell(0, 1, "Group");
  SumGrid.SetCell(0, 2, "Observed");
  SumGrid.SetCell(0, 3, "Expected");
  SumGrid.SetCell(0, 4, "Std Resid");
  // Columns 1 to 3 take entries. Column 4, the standardized residual, is left outside the block,
  // as are the results in columns 6 and 7.
  Entry(1, GridLast(), 1, 3);
  SumGrid.SetCell(2, 6, "Goodness of Fit");
  StatCalc1::CellBorder2(2, 6, 7);
  SumGrid.SetCell(4, 6, "Count (n)");
  SumGrid.SetCell(4, 7, "0");
  SumGrid.SetCell(5, 6, "Categories (k)");
  SumGrid.SetCell(5, 7, "0");
  SumGrid.SetCell(7, 6, TM::MainLabelOptionsChiSq(""));
  SumGrid.SetCell(7, 7, Zero4());
  SumGrid.SetCell(8, 6, TS::StatPLessThan(""));
  SumGrid.SetCell(8, 7, Zero4());
  SumGrid.SetScrollBars(0, 1);
  // Narrower than the 400 that StatSelect2 sets, because here the strip stands 420 to the right of
  // the grid's edge, beside the list. The next layout starts from 400 again.
  ChartCanvas.SetWidth(300);
  Strip(220, 420);
}

void Layout5() {
  SumTitle.SetText("Chi-Square Test of Independence");
  SumGrid.SetColumnWidths("30,70,70,70,70,70,70,70,1000");
  // Rows 0 to 8 must exist before the labels are set. The eight rows added after the loop complete
  // the page to rows 0 to 16.
  AddRows({}, 9);
  SumGrid.SetCell(2, 1, "Labels");
  // One pass labels a column and a row of the table: g = 6 writes "Group 6" at row 2, column 7 and
  // at row 8, column 1. The 36 counts between them form the entry block of rows 3 to 8 and columns
  // 2 to 7.
  for (int g = 1; g <= 6; ++g) {
    SumGrid.SetCell(2, g + 1, "Group " + std::to_string(g));
    SumGrid.SetCell(g + 2, 1, "Group " + std::to_string(g));
  }
  AddRows({}, 8);
  PlaceOut2(350, 260);
  StatCalc1::CellBorder1(10, 9);
  Entry(3, 8, 2, 7);
  Template({"Chi-square            Value      DF        p <", std::string(47, '-'),
            "Pearson               0.000       0      0.000"});
  Strip(330, 70);
}

void TestLayout(const std::string& title, const std::string& widths, std::initializer_list<std::string> labels,
                int blank, int top, int left, int borderRow, int r0, int r1, int c0, int c1,
                std::initializer_list<std::string> lines, int stripTop, int stripLeft) {
  // The common course for calculators whose labels all fit in column 0. Rows are added before the
  // border is drawn, since the border refers to a row number. `r0` to `c1` go to Entry unchanged,
  // so they must agree with the number of leading empty texts in `labels`.
  SumTitle.SetText(title);
  SumGrid.SetColumnWidths(widths);
  AddRows(labels, blank);
  PlaceOut2(top, left);
  StatCalc1::CellBorder1(borderRow, 8);
  Entry(r0, r1, c0, c1);
  Template(lines);
  Strip(stripTop, stripLeft);
}

void GroupLabels(int count) {
  // Writes into row 2, so the caller must have added at least three rows and have `count` columns
  // to the right of column 0.
  for (int g = 1; g <= count; ++g) SumGrid.SetCell(2, g, "Group " + std::to_string(g));
}

void Layout6() {
  TestLayout("One-Sample Z-Test of Proportions", "240,80,30,30,30,30,30,1000",
             {"", "", "Population Proportion", "Sample Proportion", TM::MainLabelOptionsSampleN("")}, 8, 290, 240, 6,
             2, 4, 1, 1,
             {"One-Sample z-test Results", "", "Test statistic              0.0000",
              "           p <              0.0000"},
             290, 50);
}

void Layout7() {
  SumGrid.SetColumnWidths("180,80,80,30,30,30,30,1000");
  SumTitle.SetText("Two-Sample Z-Test of Proportions");
  // The labelled rows are added alone first so that row 2 exists for GroupLabels; the blank rows
  // follow. Group names stay outside the entry block, which begins at row 3 with the proportions.
  AddRows({"", "", "Label", "Proportion", "Cases (n)"}, 0);
  GroupLabels(2);
  AddRows({}, 8);
  PlaceOut2(290, 240);
  StatCalc1::CellBorder1(6, 8);
  Entry(3, 4, 1, 2);
  Template({"Two-Sample Difference of Proportions", "", "Test statistic              0.0000",
            "           p <              0.0000"});
  Strip(290, 50);
}

void Layout8() {
  TestLayout("One-Sample T-Test of Means", "250,80,30,30,30,30,30,1000",
             {"", "", "Population Mean", "Sample Mean", "Sample Standard Deviation", TM::MainLabelOptionsSampleN("")}, 8,
             310, 240, 7, 2, 5, 1, 1,
             {"One-Sample Difference of Means", "", "Test statistic              0.0000",
              "           p <              0.0000"},
             310, 50);
}

void Layout9() {
  SumGrid.SetColumnWidths("250,80,80,30,30,30,30,1000");
  SumTitle.SetText("Two-Sample T-Test of Means");
  AddRows({"", "", "Label", "Sample Mean", "Sample Standard Deviation", "Cases (n)"}, 0);
  GroupLabels(2);
  AddRows({}, 8);
  // No left position is given, so the text keeps the default of 220; the tables of calculators 7
  // and 10 ask for their own.
  PlaceOut2(290);
  StatCalc1::CellBorder1(7, 8);
  Entry(3, 5, 1, 2);
  // The lines are aligned by counting characters. A change in the width of one zero result has to
  // be matched in the heading line and in the row of dashes.
  Template({"Two-Sample t-test Results", "", "       T-statistic       DF        p <",
            Tools1::StringChr(38, "-") + "  |  Equal Variance",
            "Equal        0.000        0     0.0000  |  F = 0.00 ( 0, 0)",
            "Unequal      0.000        0     0.0000  |  p < 0.0000"});
  Strip(330, 80);
}

void Layout10() {
  SumGrid.SetColumnWidths("115,70,70,70,70,70,70,1000");
  SumTitle.SetText("One-Way Analysis of Variance");
  AddRows({"", "", "Label", "Sample Mean", "Std. Dev.", "Cases (n)"}, 0);
  GroupLabels(6);
  AddRows({}, 8);
  PlaceOut2(290, 210);
  StatCalc1::CellBorder1(7, 8);
  // Three values for each of six groups, 18 cells in all. An analysis with fewer groups leaves the
  // columns on the right empty, as the worked example does with three.
  Entry(3, 5, 1, 6);
  Template({"ANOVA Results", "             Sum Of Sqrs   df        Mean Sqr         F      p <", std::string(64, '-'),
            "Between             0000    0          000.00     0.000   0.0000",
            "Within              0000    0          000.00", "Total               0000    0"});
  Strip(330, 90);
}

void Layout11() {
  // Calculators 11 to 14 turn a test statistic into a probability and differ mainly in the degrees
  // of freedom they ask for: none for z, one for t and chi-square, two for F. The last entry row
  // is therefore 2, 3, 4 and 3 in that order.
  TestLayout("Z Normal Distribution", "200,80,30,30,30,30,30,1000", {"", "", "Test Statistic"}, 12, 290, 250, 6, 2, 2,
             1, 1,
             {"Level of Significance", "", "Z Test Statistic         0.0000", "P (2-tailed)             0.00000000",
              "Area Beyond (1-tail)     0.00000000"},
             310, 60);
}

void Layout12() {
  TestLayout("T Distribution", "200,80,30,30,30,30,30,1000", {"", "", "Test Statistic", "Degrees Of Freedom"}, 12, 290,
             250, 6, 2, 3, 1, 1,
             {"Level of Significance", "", "t Test Statistic            0.0000", "Degrees of Freedom          0",
              "P (2-tailed)                0.0000000", "Area Beyond (1-tail)        0.0000000"},
             330, 60);
}

void Layout13() {
  TestLayout("F Distribution", "280,80,30,30,30,30,30,1000",
             {"", "", "Test Statistic", "Between Degrees of Freedom", "Within Degrees of Freedom"}, 12, 290, 250, 6, 2,
             4, 1, 1,
             {"Level of Significance", "", "F Test Statistic       0.0000", "Numerator DF           0",
              "Denominator DF         0", "Probablity (P)         0.0000000"},
             330, 60);
}

void Layout14() {
  TestLayout("Chi Square Distribution", "230,80,30,30,30,30,30,1000",
             {"", "", "Test Statistic", "Degrees of Freedom"}, 12, 290, 250, 6, 2, 3, 1, 1,
             {"Level of Significance", "", "Test Statistic            0.0000", "Degrees of Freedom        0",
              "Probability (P)           0.0000000"},
             310, 60);
}

void Layout15() {
  SumGrid.SetColumnWidths("180,100,100,100,30,30,30,100");
  SumTitle.SetText("Diagnostic Test Accuracy");
  // Test results run down and the known status runs across, with the negative side first in both.
  // True negatives are thus at row 4, column 1 and true positives at row 5, column 2; the worked
  // example has 20 and 25 there. Swapping rows or columns would change the meaning of the counts.
  AddRows({"", "", "", "Test Result", "T-", "T+"}, 0);
  SumGrid.SetCell(2, 1, "Known");
  SumGrid.SetCell(2, 2, "Status");
  SumGrid.SetCell(3, 1, "D-");
  SumGrid.SetCell(3, 2, "D+");
  AddRows({}, 8);
  PlaceOut2(305, 240);
  StatCalc1::CellBorder1(7, 8);
  Entry(4, 5, 1, 2);
  ChartCanvas.SetVisible(false);
  // Padding the labels to one width of 30 keeps the results in a straight column however long the
  // names are.
  auto line = [](const std::string& label) { return Tools1::FormatLabel(label, 30) + "0.000"; };
  Template({"Diagnostic Accuracy", "", line("Sensitivity"), line("Specificity"), "", line("Positive Predictive Value"),
            line("Negative Predictive Value"), "", line("Positive Likelihood Ratio"), line("Negative Likelihood Ratio")});
}

// Calculators 16 and 20: the numbered list of 201 rows with two framed name fields.
void NumberedList(const std::string& title, const std::string& widths) {
  StatCalc1::DEnable = true;
  SumTitle.SetText(title);
  SumGrid.SetColumnCount(8);
  ChartCanvas.SetVisible(false);
  SumGrid.SetColumnWidths(widths);
  SumGrid.SetColumnAlignment(0, ui::Align::Left);
  // Column 5 holds the names that the user types, so it is aligned left against the right-aligned
  // default of StatSelect2. ListRows then numbers the rows in column 0 without check boxes.
  SumGrid.SetColumnAlignment(5, ui::Align::Left);
  ListRows(false, 0);
}

void Layout16() {
  NumberedList("Epidemic Curve", "50,90,90,20,160,280,60,60");
  SumGrid.SetCell(0, 1, "Time");
  SumGrid.SetCell(0, 2, "Cases");
  // The two prompts stand in column 4 and their fields in column 5. Those fields lie outside the
  // entry block of columns 1 and 2, and the borders drawn below mark them as places to type.
  SumGrid.SetCell(2, 4, "Time Label: ");
  SumGrid.SetCell(3, 4, "Chart Title: ");
  GraphCanvas2.SetVisible(true);
  Entry(1, GridLast(), 1, 2);
  AllBorders(3, 5);
  AllBorders(2, 5);
  SumGrid.SetScrollBars(0, 1);
}

void Layout17() {
  SumTitle.SetText("Epidemiology - Rate Statistics");
  ChartCanvas.SetVisible(false);
  // Builds the grid, labels and output text for the option that is on. The layout itself adds only
  // the page parts that do not depend on the option.
  EpiRateFormat();
  PlaceOut2(392);
  if (!Canvas15.Visible()) Canvas15.SetVisible(true);
}

void Layout18() {
  SumTitle.SetText("Epidemiology - Standardized Rate Statistics");
  EpiRateFormat2();
  SumOut2.SetVisible(false);
  ChartCanvas.SetVisible(false);
  SumGrid.SetScrollBars(0, 1);
}

void Layout19() {
  ChartCanvas.SetVisible(false);
  SumTitle.SetText("Epidemiology - Measures of Risk");
  EpiRiskFormat();
  PlaceOut2(392);
  if (!Canvas15.Visible()) Canvas15.SetVisible(true);
}

void Layout20() {
  NumberedList("Disaggregate Counts", "50,120,80,20,150,280,60,60");
  // The notice is written as ordinary cell texts in column 5, below the two framed name fields of
  // rows 2 and 3. Being cells, they can be overwritten by later writes to these rows.
  const std::pair<int, std::string> cells[] = {{8, "Warning!"},
                                               {9, std::string(24, '-')},
                                               {11, "This module will erase"},
                                               {12, "the data spreadsheet."},
                                               {14, "Please save unsaved data"},
                                               {15, "before running."}};
  SumGrid.SetCell(0, 1, "Category");
  SumGrid.SetCell(0, 2, TS::StatCount(""));
  SumGrid.SetCell(2, 4, "Variable Name: ");
  SumGrid.SetCell(3, 4, "Variable Label: ");
  for (const auto& [row, text] : cells) SumGrid.SetCell(row, 5, text);
  Entry(1, GridLast(), 1, 2);
  AllBorders(3, 5);
  AllBorders(2, 5);
  SumGrid.SetScrollBars(0, 1);
}

void Layout21() {
  ChartCanvas.SetVisible(false);
  SumTitle.SetText("Decision Tools");
  DecToolsFormat();
  PlaceOut2(392);
  // StatSelect2 leaves Canvas15 alone for 17 to 19 only, so for this calculator it has just been
  // hidden and must be shown again.
  if (!Canvas15.Visible()) Canvas15.SetVisible(true);
}

// The position in the table is the calculator number. It must keep 22 entries in this order,
// because StatSelect2 accepts 0 to 21 and indexes without another check.
void (*const kLayouts[])() = {Layout0,  Layout1,  Layout2,  Layout3,  Layout4,  Layout5,  Layout6,  Layout7,
                              Layout8,  Layout9,  Layout10, Layout11, Layout12, Layout13, Layout14, Layout15,
                              Layout16, Layout17, Layout18, Layout19, Layout20, Layout21};

// These calculators show their results in cells of the grid or outside the output text, so
// StatSelect2 hides SumOut2 for them. For -1 the answer is false and the emptied text stays
// visible.
bool TakesColumnData(int index) { return index == 0 || index == 4 || index == 16 || index == 18 || index == 20; }

}  // namespace

namespace MainWindow {

// Rebuilds the whole page for SumIndex and may be called again for the same calculator. Each call
// deletes the rows of the grid, so entries that are to survive must be restored afterwards.
void StatSelect2() {
  const double idx = StatCalc1::SumIndex;
  // Accepts whole numbers from 0 to 21 only: 3.0 gives 3, while 3.5, 22 and NaN give -1. With -1
  // the common steps still run, but no layout is called.
  const int index = (idx >= 0 && idx <= 21 && idx == static_cast<double>(static_cast<int>(idx))) ? static_cast<int>(idx) : -1;
  // Common opening steps.
  if (StatCalc1::CloseBarWindow) StatCalc1::CloseBarWindow();
  // With p at 0 the significance bar has no fill and no sign, so a strip shown by the new layout
  // does not repeat the previous calculator's result.
  Charts::ChartP = 0;
  Charts::ChartArray1.clear();
  MgtSciTools::CPIBaseEdit = false;
  MgtSciTools::CPICompEdit = false;
  ChartCanvas.SetWidth(400);
  SumGrid.SetHelpTag("");
  StatCalc1::DEnable = false;
  // Panels are only hidden here, and only when the new calculator is outside their group. Showing
  // them is left to the layouts, which avoids hiding and showing a panel that stays in use.
  if (index != 2 && index != 3) Canvas12.SetVisible(false);
  if (index != 17 && index != 18 && index != 19) Canvas15.SetVisible(false);
  if (index != 16) GraphCanvas2.SetVisible(false);
  SumStatList.BeginUpdate();
  // Every row gets a picture, the arrow for the chosen calculator and a blank for the rest, so the
  // old arrow disappears without being remembered. For -1 no row has an arrow.
  for (int r = 0; r < SumStatList.ListCount() && r <= 21; ++r) SumStatList.SetRowPicture(r, r == index ? "ListArrow4" : "Space4");
  SumStatList.EndUpdate();
  SumOut2.SetText("");
  SumOut2.SetLeft(220);
  // Paired with the EndUpdate near the end. An early return between the two would leave the grid
  // in its updating state.
  SumGrid.BeginUpdate();
  SumGrid.DeleteAllRows();
  StatCalc1::RedimSumArray(8, 8);
  // From here to the scroll bars are the defaults that layouts build on: 12 right-aligned columns,
  // an enabled grid and no scroll bars. A layout that needs something else overrides it.
  SumGrid.SetColumnCount(12);
  for (int c = 0; c <= 11; ++c) SumGrid.SetColumnAlignment(c, ui::Align::Right);
  SumGrid.SetColumnWidths("90,60,60,60,60,60,60,60,60,60,60,60");
  SumGrid.SetEnabled(true);
  SumGrid.SetScrollBars(0, 0);
  StatCalc1::SumStatCounterReset();

  if (index >= 0) kLayouts[index]();
  // Options 19 and 21 may have turned their first option on: show that option's count.
  if (index == 19 || index == 21) StatCalc1::SumStatCounterReset();

  // Common closing steps.
  if (Tools1::ClearAll) StatCalc1::SumStatRecover();
  // The request counts once: it is cleared whether or not it was set, so the next layout runs
  // SumStatRecover from here only if something asks for it again.
  Tools1::ClearAll = false;
  SumGrid.EndUpdate();
  // Set after the layout has run, so this decides the visibility whatever the layout did with
  // SumOut2.
  SumOut2.SetVisible(!TakesColumnData(index));
  if (MainWindow::Routines.ToolbarUpdate) MainWindow::Routines.ToolbarUpdate();
  // Uses the title that the layout has just set, so it must stay after the layout call.
  // StatDisplay may replace this text afterwards.
  Status1.SetText(SumTitle.Text() + " " + "Procedure");
}

void EpiRateFormat() {
  Captions("Rate Statistics", {"Incidence Rate", "Prevalence Rate", "Mortality Rate", "Case Fatality Rate", "Attack Rate"});
  EpiButton3.SetVisible(true);
  EpiButton4.SetVisible(true);
  EpiButton5.SetVisible(true);
  OptionGrid(8);
  const std::string atRisk = TS::EpiTotalatRisk("");
  struct Rate {
    std::string num, den;
  };
  // Negative when no button is on. The grid then keeps its entry cells without labels, and the
  // output text is a single line end.
  const int kind = StatCalc1::ChosenOption(5);
  std::string t = kEol;
  // Appends to `t` the block shared by incidence, prevalence and mortality: a title, a blank line,
  // the rate in percent and the rate per 100,000. The other two kinds show a percentage alone and
  // build their line themselves.
  auto two = [&](const std::string& title, const std::string& label, int w) {
    t += title + kEol + kEol + Field(label, w, "0%", 10) + kEol + Field("Rate Per 100,000", w, "0", 10) + kEol;
  };
  // The denominator starts as the population at risk, and only the case fatality rate replaces it
  // with a text of its own.
  std::string num, den = atRisk;
  switch (kind) {
    case 0:
      num = TS::EpiIncidenceNum("");
      two("Disease Incidence Rate", "Disease Incidence", 24);
      break;
    case 1:
      num = TS::EpiPrevalenceNum("");
      two("Disease Prevalence Rate", "Disease Prevalence", 24);
      break;
    case 2:
      num = TS::EpiMortalityNum("");
      two("Disease Mortality Rate", "Disease Mortality", 19);
      break;
    case 3:
      num = TS::EpiCFRNum("");
      den = TS::EpiCFRDen("");
      t += Field("Case Fatality Rate (CFR)", 28, "0%", 10) + kEol;
      break;
    case 4:
      num = TS::EpiAttackNum("");
      t += Field("Disease Attack Rate", 24, "0%", 10) + kEol;
      break;
    default:
      den.clear();
      break;
  }
  if (kind >= 0) {
    // The labels stand in column 1, directly left of the two entry cells that OptionGrid set in
    // column 2.
    SumGrid.SetCell(5, 1, num);
    SumGrid.SetCell(6, 1, den);
  }
  SumOut2.SetText(StatCalc1::Localize(t));
}

void EpiRateFormat2() {
  SumGrid.DeleteAllRows();
  // One more than the 8 used by StatSelect2. It comes after the common reset, so the larger size
  // is the one in force.
  StatCalc1::RedimSumArray(8, 9);
  SumGrid.SetColumnCount(13);
  Canvas15.SetVisible(false);
  StatCalc1::DEnable = true;
  SumTitle.SetText("Morbidity/Mortality Direct Standardization");
  SumGrid.SetColumnWidths("34,100,100,100,100,50,120,80,80,80");
  // Check boxes are wanted but no row numbers, so -1 leaves column 1 empty for the group names.
  ListRows(true, -1);
  const char* heads[] = {"+/-", "Group", "Std Pop", "D+/Deaths", "Pop"};
  for (int c = 0; c < 5; ++c) SumGrid.SetCell(0, c, heads[c]);
  Entry(1, GridLast(), 1, 4);
  StatCalc1::CellBorder2(3, 6, 7);
  SumGrid.SetCell(3, 6, "Adjusted Rate");
  SumGrid.SetCell(5, 6, "Rate Per 100k");
  SumGrid.SetCell(6, 6, "Lower Limit");
  SumGrid.SetCell(7, 6, "Upper Limit");
  for (int r = 5; r <= 7; ++r) SumGrid.SetCell(r, 7, StatCalc1::Localize("0.00"));
  for (int c = 1; c <= 7; ++c) SumGrid.SetColumnAlignment(c, ui::Align::Right);
  SumGrid.SetHelpTag("Click the row checkbox to exclude from analysis");
  StatCalc1::SumStatRecover();
}

void EpiRiskFormat() {
  Captions("Risk Measures", {"Absolute Risk", "Relative Risk", "Odds Ratio", "Treatment Cost"});
  OptionGrid(8);
  // Comes after the grid is built and before the option is read: on first entry it turns on
  // Absolute Risk, so a case below applies.
  FourOptions();
  const int kind = StatCalc1::ChosenOption(4);
  std::string t = kEol;
  // Shared by relative risk and odds ratio. It replaces the widths and the two-cell entry block
  // from OptionGrid with a two by two table: exposed and non-exposed in rows 5 and 6, with and
  // without disease in columns 2 and 3. The relative risk example fills row 5 with 50 and 3252.
  auto twoByTwo = [](const std::string& heading) {
    SumGrid.SetColumnWidths("270,150,100,100,100,30,30,1000");
    SumGrid.SetCell(4, 1, heading);
    SumGrid.SetCell(5, 1, "Exposed");
    SumGrid.SetCell(6, 1, "Non-Exposed");
    SumGrid.SetCell(3, 2, "Disease");
    SumGrid.SetCell(3, 3, "Outcome");
    // "Disease" is right-aligned in column 2 and "Outcome" left-aligned in column 3, so the two
    // cells read as one heading across the table.
    SumGrid.SetCellAlignment(3, 3, ui::Align::Left);
    SumGrid.SetCell(4, 2, "D+");
    SumGrid.SetCell(4, 3, "D-");
    Entry(5, 6, 2, 3);
  };
  switch (kind) {
    case 0:
      SumGrid.SetCell(5, 1, TS::EpiAttackNum(""));
      SumGrid.SetCell(6, 1, TS::EpiTotalatRisk(""));
      t += "Absolute Risk" + kEol + kEol + Field("Risk for Contracting Disease", 32, "0%", 10) + kEol +
           Field("Rate Per 1,000", 32, "0", 10) + kEol;
      break;
    case 1:
      twoByTwo("Treatment Group");
      // These three measures get two result columns, a number and a percentage. The number needed
      // to treat has no percentage and is added separately with the same label width to stay in
      // line.
      for (const char* label : {"Relative Risk", "Relative Risk Reduction", "Absolute Risk Reduction"})
        t += Field(label, 26, "0", 12) + Tools1::FormatLabelB4("0%", 14) + kEol;
      t += Field("Number Needed to Treat", 26, "0", 12) + kEol;
      break;
    case 2:
      twoByTwo("Risk       ");
      t += Field("Odds Ratio", 13, "0.0000", 10) + kEol + Field("Z Statistic", 13, "0.0000", 10) + kEol +
           Field("P < ", 13, "0.0000", 10) + kEol;
      break;
    case 3:
      SumGrid.SetCell(5, 1, TS::EpiCost1(""));
      SumGrid.SetCell(6, 1, TS::EpiCost2(""));
      SumGrid.SetCell(7, 1, TS::EpiCost3(""));
      // The third cost label in row 7 needs its own entry cell, so the default block is extended
      // by one row.
      Entry(5, 7, 2, 2);
      t += "Number Needed to Treat - Cost Estimate" + kEol + kEol +
           Field("Total cost to prevent one death: ", 33, "$0.00", 10) + kEol;
      break;
    default:
      break;
  }
  SumOut2.SetText(StatCalc1::Localize(t));
}

void DecToolsFormat() {
  MgtSciTools::CPIBaseEdit = false;
  MgtSciTools::CPICompEdit = false;
  Captions("Decision Tools", {"Constant Dollars", "Queuing", "Price Elasticity", "Decision Table"});
  OptionGrid(8);
  FourOptions();
  const int tool = StatCalc1::ChosenOption(4);
  MgtSciTools::ToolIndex = tool;
  // Writes the texts down column 1 from `firstRow`. The Entry call of each case must cover the
  // same rows: seven labels from row 3 end in row 9, hence Entry(3, 9, 2, 2).
  auto labels = [](int firstRow, std::initializer_list<const char*> texts) {
    int r = firstRow;
    for (const char* s : texts) SumGrid.SetCell(r++, 1, s);
  };
  std::string title, first, second;
  switch (tool) {
    case 0:
      SumGrid.SetColumnWidths("270,150,100,100,100,30,30,1000");
      labels(5, {"Dollar Amount", "Base Year", "Comparison Year"});
      SumGrid.SetCell(5, 3, "CPI-U");
      Entry(5, 7, 2, 2);
      title = "Constant Dollars";
      first = "Value of $0.00 from comparison year dollars to base year dollars = $0.00";
      second = "Value of $0.00 from base year dollars to comparison year dollars = $0.00";
      break;
    case 1:
      SumGrid.SetColumnWidths("270,250,100,100,100,30,30,1000");
      labels(5, {"Average Hourly Arrival Rate", "Average Hourly Service Rate", "Number of Servers"});
      Entry(5, 7, 2, 2);
      title = "Queuing Analysis";
      first = "Average time a customer spends in system (W)             0 Minutes";
      second = "Average waiting time per customer before service (Wq)    0 Minutes";
      break;
    case 2:
      SumGrid.SetColumnWidths("270,180,100,100,100,30,30,1000");
      labels(3, {"Prior Price", "Current Price", "New Price", "Prior Demand (n)", "Current Demand (n)",
                 "Total Fixed Cost", "Unit Variable Cost"});
      Entry(3, 9, 2, 2);
      title = "Price Elasticity of Demand";
      first = "Arc Price Elasticity of Demand     0.000";
      second = "Breakeven Price Given Elasticity   0.000";
      break;
    default:
      SumGrid.SetColumnWidths("240,160,85,85,85,85,85,85,130,30,30,1000");
      // The decision table is wider than the others, so the horizontal bar is switched on while
      // the vertical setting is passed back unchanged.
      SumGrid.SetScrollBars(1, SumGrid.ScrollBarVertical());
      labels(3, {"States of Nature", "Probability", "Alternative 1", "Alternative 2", "Alternative 3", "Alternative 4",
                 "Alternative 5", "Alternative 6"});
      // Heads the six columns with letters: c = 2 gives 'A' and c = 7 gives 'F'.
      for (int c = 2; c <= 7; ++c) SumGrid.SetCell(3, c, std::string(1, static_cast<char>('A' + c - 2)));
      SumGrid.SetCell(3, 8, "Expected Value");
      // Row 4 holds the probabilities and rows 5 to 10 the six alternatives. The letters in row 3
      // and the expected values in column 8 lie outside the block.
      Entry(4, 10, 2, 7);
      title = "Decision Table";
      first = "The maximum expected value is 0";
      second = "The minimum expected value is 0";
      break;
  }
  SumOut2.SetText(StatCalc1::Localize(kEol + title + kEol + kEol + first + kEol + second + kEol));
}

}  // namespace MainWindow

namespace StatCalc1 {

// Gives an empty text for numbers without an instruction (17, 18, 19 and 21) and for invalid ones,
// so the caller needs one test for both. The array follows the calculator numbers and needs an
// entry for each, even an empty one.
std::string Instruction(double index) {
  static const char* const kTexts[] = {
      "Enter a series of means and sample sizes to calculate a mean for combined groups.",
      "Enter one score, the mean, and standard deviation from a distribution.",
      "Enter the sample size, mean, and standard deviation to estimate margin of error.",
      "Enter the sample size and proportion to estimate the margin of error.",
      "Enter the observed frequency and hypothesized expected frequency for each group.",
      "Enter cell frequencies (counts) to estimate the chi-square test of independence.",
      "Enter the proportions and a sample size as indicated.",
      "Enter the proportions and sample sizes for each sample as indicated.",
      "Enter the means, standard deviation, and sample size as indicated.",
      "Enter the mean, standard deviation, and sample size for each sample (column).",
      "Enter the mean, standard deviation, and sample size for each sample (column).",
      "Enter the information requested to find the probability.",
      "Enter the information requested to find the probability.",
      "Enter the information requested to find the probability.",
      "Enter the information requested to find the probability.",
      "Enter counts in each cell to evaluate the accuracy of a diagnostic test.",
      "Enter a time series and disease onset case counts to create an Epi Curve.",
      "",
      "",
      "",
      "Convert table counts into spreadsheet observations for analysis and charts.",
      ""};
  // The range test is written as a negation so that NaN, for which each comparison is false, also
  // returns here before the cast.
  if (!(index >= 0 && index <= 21) || index != static_cast<double>(static_cast<int>(index))) return "";
  return kTexts[static_cast<int>(index)];
}

void StatDisplay() {
  const std::string s = Instruction(SumIndex);
  // Without an instruction the status line keeps the "... Procedure" text from StatSelect2.
  if (!s.empty()) MainWindow::Status1.SetText(s);
}

void OpenStatCalc() {
  SumDatachanged = false;
  Tools1::OutputChanged = false;
  MainWindow::SumOut2.SetText("");
  MainWindow::SumStatList.SetListIndex(0);
  // Has to be set before StatSelect2, which reads the calculator from here and not from the list.
  SumIndex = 0;
  TCVConfig();
  MainWindow::StatSelect2();
  // Follows StatSelect2 because that also writes the status line; in the other order the
  // instruction would be lost.
  StatDisplay();
  DEnable = true;
}

}  // namespace StatCalc1
