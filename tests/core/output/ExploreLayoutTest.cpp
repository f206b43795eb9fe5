/*
 * Drives ExploreFormat with procedure codes and checks the controls it leaves behind: the result
 * grid's columns, heading row and rules, the variable slots, the chart area and the statistics
 * box. A table covers the plain layout of each procedure; the later tests cover what depends on
 * history, such as stored rows coming back, the same code chosen twice, a pending reset and the
 * charts view. The controls and stores are static, so SetUp resets them, and each test goes
 * through Select, which keeps the previous and current codes in step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "output/ExploreLayout.h"
#include "output/ExploreStore.h"
#include "ui/Services.h"

using namespace MainWindow;

namespace {

class ExploreLayoutTest : public ::testing::Test {
 protected:
  ui::ListBox& g = ExploreListbox;

  void SetUp() override {
    ResetAllModules();
    Tools1::ResetProperties();
    Stats1::ResetProperties();
    Routines = {};
    Hooks = {};
    MainWindow::ResetProperties();
    Explore::ResetProperties();
    ui::InstallNotices(std::make_unique<ui::RecordingNotices>());
    Stats1::StatProc = 0;
  }
  // Stands for the user choosing a procedure. The old code is saved before StatProc is
  // overwritten; in the other order both would hold the new code, and a change of procedure would
  // look like choosing the same one again.
  void Select(double code) {
    Tools1::StatProcOld = Stats1::StatProc;
    Stats1::StatProc = code;
    ExploreFormat(code);
  }
  std::string RowText(int r) const {
    std::string s;
    for (int c = 0; c < g.ColumnCount(); ++c) s += (c ? "|" : "") + g.Cell(r, c);
    return s;
  }
  // Uses the enum's numeric value as an index into "DLCR", so it relies on the order default,
  // left, centre, right starting at 0. Reordering the enum would change the letters without a
  // compile error.
  std::string Alignments() const {
    std::string s;
    for (int c = 0; c < g.ColumnCount(); ++c) s += "DLCR"[static_cast<int>(g.ColumnAlignment(c))];
    return s;
  }
  // Adds a bool per column, so the result is the number of heading cells with a thin rule. It
  // reads row 0 even when the grid has no rows, as the table test does for layouts without a
  // heading.
  int RuledUnderRow0() const {
    int n = 0;
    for (int c = 0; c < g.ColumnCount(); ++c) n += g.CellBorderBottom(0, c) == ui::Border::ThinSolid;
    return n;
  }
  // Reads the first row, where an unfilled slot shows its caption.
  static std::string Slot(const ui::ListBox& l) { return l.ListCount() ? l.Cell(0, 0) : "-"; }
  // Expected height of the result area when a chart sits below it: it ends 14 pixels above the
  // chart. With tops at 40 and 400 that is 400 - 54 = 346.
  int ChartBounded() const { return GraphCanvas.Top() - (Canvas6.Top() + 14); }
};

struct LayoutRow {
  int code;
  int columns;
  std::string widths;
  std::string headingRow;  // row 0 written by the layout, cells joined by "|"
  std::string align;       // per column: L left, C centred, R right, D default
  int ruled;               // heading cells with a rule under them
  bool chart;
  std::string y, x, op;  // slot captions ("-" for none) and the word between them
};

// Spells out long width and alignment lists: "280" followed by 60 times ",80" gives the 61 entries
// of code 3. A count of zero gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Each procedure chosen after another one, with nothing stored, in explore-all mode.
TEST_F(ExploreLayoutTest, EveryCodeGetsItsGridAndSlots) {
  const std::string desc = "Mean|Median|Std Dev|Count|95% (+/-)";
  const std::string regr = "Regression Results   (* p < .05)";
  // Widths are compared as text, so the blank in "100, 2000" for code 7 matters, while code 8 has
  // none. Code 20 has six columns but an empty last heading, which gets neither a rule nor an
  // alignment: 5 ruled cells and a closing D. Code 9 is absent because it lays out no grid.
  const LayoutRow rows[] = {
      {1, 4, "40%,100,100,100", "", "LRRR", 0, true, " Analysis Variable", "-", "By"},
      {2, 6, "25%,90,90,90,80,90", "Variable|" + desc, "LRRRRR", 6, true, " Analysis Variable", "-", "By"},
      {3, 61, "280" + Repeat(",80", 60), "", "L" + Repeat("R", 60), 0, false, "Row Variable", "Column Variable",
       "By"},
      {4, 4, "200,110,110,120", "", "LRRR", 0, false, "Mean Variable", "Categorical Variable", "By"},
      {5, 5, "36%,90,90,90,90", "Variables|F-Statistic|p <|Eta|Eta Sq", "LRRRR", 5, false, "Mean Variable",
       "Categorical Variable", "By"},
      {6, 5, "34%,90,90,90,90", "Variables|R|R Sq|p <|Count", "LRRRR", 5, true, "Y Variable", "X Variable", "By"},
      {7, 2, "100, 2000", "Adj Rsq|" + regr, "CL", 2, true, "Dependent Variable", "Independent Variable(s)", "="},
      {8, 2, "100,2000", "Cox Rsq|" + regr, "CL", 2, false, "Dependent Variable", "Independent Variable(s)", "="},
      {10, 6, "34%,90,90,90,80,90", "Variable|" + desc, "LRRRRR", 6, true, "-", "-", "By"},
      {11, 11, "60" + Repeat(",80", 10), "", "L" + Repeat("R", 10), 0, false, " Analysis Variable", "-", "By"},
      {12, 9, "160" + Repeat(",65", 8), "", "L" + Repeat("R", 8), 0, true, "Test Variable", "Gold Standard", "By"},
      {13, 6, "34%,90,90,90,80,90", "Variable Category|" + desc, "LRRRRR", 6, false, "Mean Variable",
       "Categorical Variable", "By"},
      {14, 2, "250,150", "", "LR", 0, false, "Appraisal Variable", "Market Price Variable", "and"},
      {15, 4, "34%,90,90,90", "Variables|Rho Coef|p <|Count", "LRRR", 4, false, "Y Ordinal Variable",
       "X Ordinal Variable", "By"},
      {16, 4, "50%,90,90,90", "Variables|Coef.|p <|Count", "LRRR", 4, false, "Y Interval Variable",
       "X Nominal Variable", "By"},
      {17, 4, "50%,140,90,90", "Variables|U|p <|Count", "LRRR", 4, false, "Ordinal Variable", "Category Variable",
       "By"},
      {18, 4, "36%,90,90,90", "Variables| H-Statistic|p <|Count", "LRRR", 4, false, "Ordinal Variable",
       "Categorical Variable", "By"},
      {19, 6, "34%,90,90,90,80,90", "Variables|Sample A|Sample B|A-B|p <|Count", "LRRRRR", 6, false, "Sample A",
       "Sample B", "By"},
      {20, 6, "35%,110,90,90,90,90", "Variables|Z Statistic|p <|Exact|Count|", "LRRRRD", 5, false, "Sample A",
       "Sample B", "By"},
  };
  Chart11::ExploreAll = true;
  // Height of the result area when no chart takes space below it.
  const int full = TabPanel1.Height() - 96;
  for (const auto& e : rows) {
    SCOPED_TRACE("code " + std::to_string(e.code));
    // Going through code 0 makes every entry a change of procedure, so no row depends on the one
    // before it in the table.
    Select(0);
    g.SetScrollPositionX(640);  // the last grid was scrolled sideways
    Select(e.code);
    EXPECT_EQ(g.ScrollPositionX(), 0);
    EXPECT_EQ(g.ColumnCount(), e.columns);
    EXPECT_EQ(g.ColumnWidths(), e.widths);
    // The width text has to resolve to one pixel width per column, also where percentages and
    // pixels are mixed.
    EXPECT_EQ(g.ColumnWidthsPx(1000).size(), static_cast<std::size_t>(e.columns));
    EXPECT_EQ(g.HasHeading(), e.code == 11);
    if (e.headingRow.empty()) {
      EXPECT_EQ(g.ListCount(), 0);
    } else {
      // The heading is an ordinary grid row, so a fresh layout counts one row. Code 11 uses the
      // grid's own header instead and starts with none.
      ASSERT_EQ(g.ListCount(), 1);
      EXPECT_EQ(RowText(0), e.headingRow);
      EXPECT_EQ(g.RowPicture(0), "Output109");
    }
    EXPECT_EQ(Alignments(), e.align);
    EXPECT_EQ(RuledUnderRow0(), e.ruled);
    EXPECT_FALSE(g.Visible());  // nothing stored: the drop zone stands in
    EXPECT_TRUE(Canvas9.Visible());
    EXPECT_EQ(Canvas6.Height(), e.chart ? ChartBounded() : full);
    EXPECT_EQ(GraphCanvas.Visible(), e.chart);
    EXPECT_EQ(Slot(ExploreDVList), e.y);
    EXPECT_EQ(Slot(ExploreIVList), e.x);
    EXPECT_EQ(ExploreOp.Text(), e.op);
    // The "=" of the two regressions goes with a list of several independent variables, so that
    // slot grows with its canvas; the others keep 150.
    EXPECT_EQ(ExploreIVList.Width(), e.op == "=" ? Canvas8.Width() - 240 : 150);
    EXPECT_EQ(ExploreClick2.Visible(), e.x != "-");
    EXPECT_EQ(ExploreClick1.Visible(), e.code != 10);
    EXPECT_EQ(g.Height(), Canvas6.Height() - 4);
  }
  // List cases: the header reads "Obs" and ten empty headings, over thin solid lines.
  Select(11);
  EXPECT_EQ(g.Heading(0), "Obs");
  EXPECT_EQ(g.Heading(1), "");
  EXPECT_EQ(g.GridLinesVertical(), 3);
  Select(4);
  EXPECT_EQ(g.GridLinesVertical(), 0);
}

TEST_F(ExploreLayoutTest, RandomSampleAndOtherValuesLayOutNoGrid) {
  Chart11::ExploreAll = true;
  Select(5);
  g.AddRow({"kept"});
  Select(9);
  EXPECT_EQ(g.ListCount(), 0);  // emptied because the code changed, not laid out
  // Five columns are left over from code 5, which shows that code 9 did not touch the layout.
  EXPECT_EQ(g.ColumnCount(), 5);
  EXPECT_FALSE(ExploreDVList.Visible() || ExploreIVList.Visible() || ExploreOp.Visible());
  EXPECT_FALSE(ExploreClick1.Visible() || ExploreClick2.Visible() || GraphCanvas.Visible());
  for (double code : {0.0, 21.0}) {
    Select(2);
    // Chart data is planted so that a bound of 0 afterwards proves it was dropped. The codes 0 and
    // 21 lie just outside the range 1 to 20.
    Chart11::CArray1.Redim(8, 3);
    Select(code);
    EXPECT_EQ(Canvas6.Height(), TabPanel1.Height() - 96);
    EXPECT_FALSE(GraphCanvas.Visible());
    EXPECT_FALSE(Canvas7.Visible());
    EXPECT_EQ(Chart11::CArray1.Bound1(), 0);
  }
  Chart11::CArray1.Redim(8, 3);
  Select(1);  // frequencies keeps its chart data
  EXPECT_EQ(Chart11::CArray1.Bound1(), 8);
}

TEST_F(ExploreLayoutTest, StoredResultsComeBackWhenTheProcedureIsChosen) {
  // Mann-Whitney with rows stored: shown again, the heading row ruled.
  Select(17);
  // Becomes row 1, below the heading row that choosing code 17 wrote, so the store receives two
  // rows.
  g.AddRow({"x", "1", "2", "3"});
  Explore::ExploreListSave(17);
  // Another procedure empties the grid first; the rows seen after the next choice can therefore
  // come just from the store.
  Select(4);
  EXPECT_EQ(g.ListCount(), 0);
  EXPECT_FALSE(g.Visible());
  Select(17);
  ASSERT_EQ(g.ListCount(), 2);
  EXPECT_TRUE(g.Visible());
  EXPECT_FALSE(Canvas9.Visible());
  EXPECT_EQ(RuledUnderRow0(), 4);
  EXPECT_EQ(g.Cell(1, 0), "x");

  // A result of a single row comes back too.
  Select(14);
  // Code 14 writes no heading row, so this is row 0 and the store holds a single row.
  g.AddRow({"Mean Ratio", "0.98"});
  Explore::ExploreListSave(14);
  Select(1);
  Select(14);
  ASSERT_EQ(g.ListCount(), 1);
  EXPECT_EQ(g.Cell(0, 1), "0.98");
  EXPECT_TRUE(g.Visible());

  // Descriptives and repeated samples share their rows, each in its own columns.
  Select(2);
  g.AddRow({"Age", "41"});
  Explore::ExploreDSave();
  Select(10);
  ASSERT_EQ(g.ListCount(), 2);
  EXPECT_EQ(g.Cell(1, 0), "Age");
  EXPECT_EQ(g.ColumnWidths(), "34%,90,90,90,80,90");
  EXPECT_TRUE(g.Visible());
}

TEST_F(ExploreLayoutTest, ChoosingTheSameProcedureAgain) {
  // Crosstabs keeps its grid as it stands.
  Select(3);
  g.AddRow({"Row", "a"});
  Explore::ExploreListSave(3);
  g.SetVisible(true);
  // The grid is changed after saving, so it differs from the store. If the edit and the odd widths
  // survive the next call, the grid was neither reloaded nor laid out again.
  g.SetCell(0, 1, "edited");
  g.SetColumnWidths("1,2");
  Select(3);
  EXPECT_EQ(g.Cell(0, 1), "edited");
  EXPECT_EQ(g.ColumnWidths(), "1,2");
  EXPECT_TRUE(g.Visible());
  EXPECT_EQ(Slot(ExploreDVList), "Row Variable");

  // Frequencies is laid out and reloaded on every call.
  Select(1);
  g.AddRow({"Value", "Count"});
  Explore::ExploreListSave(1);
  // The store still holds "Count", so a reload is visible as the edit disappearing.
  g.SetCell(0, 1, "edited");
  Select(1);
  EXPECT_EQ(g.Cell(0, 1), "Count");
  EXPECT_TRUE(g.Visible());

  // Means by group lays out again while its store holds nothing: one heading row.
  Select(13);
  // Nothing was saved for code 13, so the heading must be written afresh, replacing the edited row
  // and not adding a second one.
  g.SetCell(0, 0, "edited");
  Select(13);
  ASSERT_EQ(g.ListCount(), 1);
  EXPECT_EQ(g.Cell(0, 0), "Variable Category");
}

TEST_F(ExploreLayoutTest, PendingResetLaysTheGridOutAnew) {
  Select(5);
  g.AddRow({"F", "1"});
  Explore::ExploreListSave(5);
  g.SetVisible(true);
  Explore::ExploreANOVA.Empty();
  // The flag forces a new layout although the code stays the same. The call clears it, so the
  // reset takes effect once.
  Explore::ExploreResetYes = true;
  Select(5);
  EXPECT_FALSE(Explore::ExploreResetYes);
  ASSERT_EQ(g.ListCount(), 1);
  EXPECT_EQ(g.Cell(0, 0), "Variables");
  EXPECT_FALSE(g.Visible());
  Select(5);  // again before a run: still the single heading row
  EXPECT_EQ(g.ListCount(), 1);
  EXPECT_EQ(RuledUnderRow0(), 5);

  // Crosstabs is emptied by the reset but not laid out again.
  Select(3);
  // The odd widths serve as a marker: a new layout would replace them.
  g.SetColumnWidths("1,2");
  Explore::ExploreResetYes = true;
  Select(3);
  EXPECT_EQ(g.ColumnWidths(), "1,2");
  EXPECT_EQ(g.ListCount(), 0);
}

TEST_F(ExploreLayoutTest, OptionsPanelOrExploreSlots) {
  Tools1::OpN = Tools1::OpT = true;
  Chart11::ExploreAll = true;
  Select(3);
  EXPECT_TRUE(Tools1::OpN && Tools1::OpT);  // explore-all keeps the cell options
  EXPECT_FALSE(StatOptions.Visible() || DVList.Visible() || CtlVal.Visible() || CtlOp1.Visible());
  EXPECT_TRUE(ExploreDVList.Visible() && ExploreClick1.Visible());

  Chart11::ExploreAll = false;
  Select(3);
  // Outside explore-all mode the same call clears both cell options and swaps the Explore slots
  // for the options panel.
  EXPECT_FALSE(Tools1::OpN || Tools1::OpT);
  EXPECT_TRUE(StatOptions.Visible() && DVList.Visible() && CtlVal.Visible() && CtlOp1.Visible());
  EXPECT_FALSE(Canvas8.Visible() || ExploreDVList.Visible() || ExploreIVList.Visible() || ExploreClick1.Visible() ||
               ExploreClick2.Visible());
  // The result area is 36 pixels taller here than in explore-all mode, 60 against 96 taken off the
  // panel.
  EXPECT_EQ(Canvas6.Height(), TabPanel1.Height() - 60);
}

TEST_F(ExploreLayoutTest, SampleStatisticsBoxAndChartsView) {
  Controls.Resize(1200, 700);
  Select(6);
  // The labels and their values sit in two separate texts, so the labels can appear before any run
  // while the values stay empty.
  EXPECT_EQ(ExploreOut2.Text(), " Correlation Statistics\n\nPearson R\nR Squared\np <\nCount");
  EXPECT_EQ(ExploreOut3.Text(), "");  // no zeros that no run computed
  EXPECT_TRUE(Canvas7.Visible());
  Select(7);
  EXPECT_EQ(ExploreOut3.Text(), "");
  Select(2);
  // The title's 17 characters and two line breaks make 19.
  EXPECT_EQ(ExploreOut2.Text().substr(0, 19), "Sample Statistics\n\n");
  Select(12);
  EXPECT_EQ(ExploreOut2.Text(), "Receiver Operating Characteristic (ROC) Curve");
  Select(1);
  EXPECT_FALSE(Canvas7.Visible());  // frequencies has a chart but no box

  // The charts view leaves a chart as it was and hides the drop zone.
  Tools1::ChartOn = true;
  GraphCanvas.SetVisible(false);
  // Code 6 has a chart and would normally show the canvas; here the hidden state has to survive.
  Select(6);
  EXPECT_FALSE(GraphCanvas.Visible());
  GraphCanvas.SetVisible(true);
  // Code 8 has no chart, so the canvas is hidden even in the charts view.
  Select(8);
  EXPECT_FALSE(GraphCanvas.Visible());
}

}  // namespace
