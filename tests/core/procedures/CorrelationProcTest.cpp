/*
 * Drives the Pearson, Spearman and point-biserial procedures (codes 6, 15 and 16) from end to end
 * and compares the text they leave behind with fixed expected output. A case loads text columns,
 * sets options through globals and window controls, calls Run with a code and 1-based column
 * positions, and then reads the newest log entry, the last grid row and, for Pearson, the chart.
 * Options must be set before Run, because the procedures take them from shared state rather than
 * from arguments. That state outlives a single Run, so cases that run more than once set or
 * restore flags between runs. Expected figures can be worked out by hand or are quoted from R.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MtcarsColumns.h"
#include "ProcTestSupport.h"
#include "charts/builder/ChartsModule.h"
#include "output/ExploreLayout.h"
#include "output/ExploreStore.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "procedures/CorrelationProcedures.h"
#include "ui/Services.h"

namespace {

using MainWindow::ExploreListbox;

// Shared base of the pair tests and, through BiserialTest, of the point-biserial ones. The loaders
// fix the column order, and the numbers passed to Run depend on it.
class CorrelationProcTest : public ProcFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first, and the correlation procedures are installed on top of it
    // before any test body calls Run.
    ProcFixture::SetUp();
    Stats1::InstallCorrelationProcedures();
  }
  // The worked example of the rank correlation: y with three ties, x without.
  void LoadExample() {
    // Columns are addressed by position: y is 1, x is 2 and z is 3. By hand, the sums about the
    // means are 42 for x, 1287.5 for y and 185 for their product, so r = 185 / sqrt(42 * 1287.5) =
    // 0.7956.
    LoadData({{"y", {"10", "20", "20", "30", "40", "40", "40", "50"}},
              {"x", {"3", "1", "2", "5", "4", "6", "8", "7"}},
              {"z", {"1", "2", "3", "4", "5", "6", "7", "9"}}});
  }
  void LoadMtcars() {
    // LoadData takes cells as text, so each number is written out with NumStr first.
    auto col = [](const std::vector<double>& v) {
      std::vector<std::string> out;
      for (double d : v) out.push_back(Text::NumStr(d));
      return out;
    };
    // Positions for Run: mpg 1, cyl 2, wt 3, hp 4, am 5. A new column belongs at the end, or the
    // column numbers in the mtcars tests point at other variables.
    LoadData({{"mpg", col(mtcars::mpg)}, {"cyl", col(mtcars::cyl)}, {"wt", col(mtcars::wt)},
              {"hp", col(mtcars::hp)}, {"am", col(mtcars::am)}});
  }
  // Ends every line with a newline, the last one included, so an empty string in the list stands
  // for a blank line and a closing empty string demands one more blank line at the end of the
  // entry.
  static std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
  }
  // Tests take this count before and after a run to tell how many entries it filed. The cast gives
  // an int to compare and loop with.
  static int Entries() { return static_cast<int>(Stats1::LogListCount); }
};

// ---------------------------------------------------------------------------
// Pearson

TEST_F(CorrelationProcTest, PearsonPairFilesTheScatterplotWithGridRowAndChart) {
  LoadExample();
  MainWindow::ExploreFormat(6);  // the grid's heading row, as choosing the procedure lays it out
  // The first position is the Y variable and the second the X variable. The plot's axis labels are
  // the two ends and the middle of each range, for x (1 + 8) / 2 = 4.5.
  Run(6, {1, 2});
  EXPECT_EQ(LastTitle(), "Plot-y * x");
  EXPECT_EQ(LastEntry(), Join({"Scatterplot",
                               S(60, '-'),
                               "",
                               "Y variable - y   ",
                               "X variable - x   ",
                               "",
                               "y",
                               "",
                               "      50.0|                         *    ",
                               "          |             *        *     * ",
                               "          |                              ",
                               "          |                              ",
                               "      30.0|                *             ",
                               "          |                              ",
                               "          | *  *                         ",
                               "          |                              ",
                               "          |                              ",
                               "      10.0|       *                      ",
                               "           ---------------|--------------| x",
                               "           1.0           4.5           8.0",
                               "",
                               S(60, '-'),
                               "",
                               "Number of cases: 8",
                               "Missing: 0",
                               "Pearson Correlation Coefficient (r): 0.7956    p <   0.0182",
                               "Coefficient of Determination  (rsq): 0.6329"}));
  // R: cor.test(c(10,20,20,30,40,40,40,50), c(3,1,2,5,4,6,8,7)): r 0.79561, p 0.01822
  EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 1),
            (std::vector<std::string>{"y by x", " 0.7956", " 0.6329", "  0.0182", "8"}));
  // The output box repeats the grid row's figures one per line, without the pair's name and below
  // two blank lines.
  EXPECT_EQ(MainWindow::ExploreOut3.Text(), "\n\n 0.7956\n 0.6329\n  0.0182\n8");
  // The chart: scale and captions, and the points as plain numbers kept with the row.
  const auto& t = Chart11::CArray1;
  EXPECT_EQ(Num(t(0, 2)), 10);
  EXPECT_EQ(Num(t(3, 2)), 8);
  EXPECT_EQ(Txt(t(5, 2)), "x");
  EXPECT_EQ(Txt(t(6, 2)), "           4.5");
  // A null pointer or a wrong size has to end the test here, since the lines below index the
  // points.
  ASSERT_NE(Chart11::XYPoints, nullptr);
  ASSERT_EQ(Chart11::XYPoints->size(), 8u);
  EXPECT_EQ(Chart11::XYPoints->Y(7), 50);
  EXPECT_EQ(Chart11::XYPoints->X(7), 7);
  const int row = ExploreListbox.ListCount() - 1;
  ASSERT_GT(Explore::ExploreXY.points.size(), static_cast<std::size_t>(row));
  // Compares pointers, not contents: the grid row and the chart share one set of points after a
  // single pair's run.
  EXPECT_EQ(Explore::ExploreXY.points[static_cast<std::size_t>(row)], Chart11::XYPoints);
  // Dropping the chart's pointer first proves that ExploreXYDisplay puts the points back from the
  // row. X(0) is 3 because points stay in the order of the cases, not sorted.
  Chart11::XYPoints.reset();
  Explore::ExploreXYDisplay(row);
  ASSERT_NE(Chart11::XYPoints, nullptr);
  EXPECT_EQ(Chart11::XYPoints->X(0), 3);
}

// A p-value too small for four decimals is shown as 0.0001, never as 0.0000. In the log entry it
// also loses its padding, giving "p < 0.0001".
TEST_F(CorrelationProcTest, PearsonAgreesWithRAndFloorsTinyPValues) {
  LoadMtcars();
  Run(6, {1, 3});
  // R: cor.test(mtcars$mpg, mtcars$wt): r -0.867659, p 1.29e-10
  EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 1),
            (std::vector<std::string>{"mpg by wt", " -0.8677", " 0.7528", "0.0001", "32"}));
  EXPECT_NE(LastEntry().find("Pearson Correlation Coefficient (r): -0.8677    p < 0.0001\n"), std::string::npos);
  // The data were loaded before the separator changes, so this run checks the output side alone:
  // the floored p-value must follow the separator too. The point is put back at the end because
  // the setting is global.
  Stats1::SetDecimalSep(",");
  Run(6, {2, 4});  // R: cor.test(mtcars$cyl, mtcars$hp): p 3.48e-09
  EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 1)[3], "0,0001");
  Stats1::SetDecimalSep(".");
}

TEST_F(CorrelationProcTest, PerfectAndUndefinedCoefficients) {
  // b is 10 - 2a, so r is exactly -1 and t would be infinite; p is then shown as "." instead of a
  // number. c has no spread at all.
  LoadData({{"a", {"1", "2", "3", "4"}}, {"b", {"8", "6", "4", "2"}}, {"c", {"5", "5", "5", "5"}}});
  Run(6, {1, 2});
  EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 1), (std::vector<std::string>{"a by b", " -1.0000", " 1.0000", ".", "4"}));
  EXPECT_NE(LastEntry().find("(r): -1.0000    p < .\n"), std::string::npos);
  // A constant variable: no plot and no coefficient, never inf or nan.
  Run(6, {1, 3});
  EXPECT_EQ(LastEntry(), "Range of data are not sufficient to produce a scatterplot.\n");
  EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 1), (std::vector<std::string>{"a by c", "     NA", "     NA", "      NA", "4"}));
  // The chart of a pair that cannot be plotted is an empty set of points, not a null pointer. Null
  // has another meaning: points that could not be gathered.
  ASSERT_NE(Chart11::XYPoints, nullptr);
  EXPECT_EQ(Chart11::XYPoints->size(), 0u);
}

// y and x at 1e8 but for one case each (100000000.000001): r is exactly -1/94, in the
// pair's grid row and log entry and in the matrix, under either decimal separator (sums
// about zero gave 0.0000 and p 1.0000; R's cor gives -0.00876).
// exact: scripts/exact_moments.py, near-constant r = -1/94
// R: r <- -1/94; t <- r * sqrt(93 / (1 - r^2)); 2 * pt(-abs(t), 93) = 0.9185031; r^2 = 0.000113
TEST_F(CorrelationProcTest, NearConstantPairsKeepTheirCoefficient) {
  // The body runs once for each decimal separator, and Sep writes the inputs and the expected
  // figures in the one in force.
  UnderEitherSeparator([&] {
    std::vector<std::string> y(95, "100000000"), x(95, "100000000");
    // With one case raised by d in each variable, both sums of squares are d² * 94/95 and the sum
    // of products is -d²/95. The ratio is -1/94 whatever d is, so the rounding of d in a double
    // near 1e8 does not matter.
    y[3] = x[7] = Sep("100000000.000001");
    LoadData({{"y", y}, {"x", x}});
    // The body ends by asking for the matrix, so a second pass must ask for the pair report again.
    Stats1::ExploreCorrelation = false;
    Run(6, {1, 2});
    EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 1),
              (std::vector<std::string>{"y by x", Sep(" -0.0106"), Sep(" 0.0001"), Sep("  0.9185"), "95"}));
    const std::string pair = LastEntry(), r = Sep("Pearson Correlation Coefficient (r): -0.0106    p <   0.9185\n");
    EXPECT_NE(pair.find(r), std::string::npos) << pair;
    Stats1::ExploreCorrelation = true;
    Run(6, {1, 2});
    // The matrix prints three decimals, so -1/94 = -0.01064 reads -0.011 here and -0.0106 in the
    // pair's report.
    EXPECT_NE(LastEntry().find(Sep("         y|    1.000 |   -0.011 |")), std::string::npos) << LastEntry();
  });
}

// Three variables make three pairs, y-x, y-z and x-z, which fill one symmetrical table. Each cell
// stacks the coefficient, the number of cases and p; on the diagonal p is ".".
TEST_F(CorrelationProcTest, CorrelationMatrixReport) {
  LoadExample();
  Stats1::ExploreCorrelation = true;
  const int before = Entries();
  Run(6, {1, 2, 3});
  ASSERT_EQ(Entries(), before + 1);  // only the matrix: no pair reports
  EXPECT_EQ(LastTitle(), "Correlation Matrix");
  // The frame is 44 wide: a label of 10 and its bar, then 11 for each of three variables. The p of
  // y and z is about 0.0001 and would round to 0.000, so it is shown at the three-decimal floor,
  // 0.001.
  const std::string rule = S(44, '-');
  EXPECT_EQ(LastEntry(), Join({"Correlation: Pearson (R) Coefficients",
                               "",
                               rule,
                               "    Coeff |        Correlation Matrix      |",
                               "    Cases |" + S(32, '-') + "|",
                               "      p < |         y|         x|         z|",
                               rule,
                               "         y|    1.000 |    0.796 |    0.962 |",
                               "          |        8 |        8 |        8 |",
                               "          |        . |    0.018 |    0.001 |",
                               rule,
                               "         x|    0.796 |    1.000 |    0.863 |",
                               "          |        8 |        8 |        8 |",
                               "          |    0.018 |        . |    0.006 |",
                               rule,
                               "         z|    0.962 |    0.863 |    1.000 |",
                               "          |        8 |        8 |        8 |",
                               "          |    0.001 |    0.006 |        . |",
                               rule,
                               "",
                               "",
                               "        2-tailed significance tests",
                               "         '.' p-value not computed",
                               ""}));
  // Each pair of distinct variables still has its grid row and chart.
  EXPECT_EQ(ExploreListbox.Cell(ExploreListbox.ListCount() - 1, 0), "x by z");
  // The working matrix and the step counter are back to zero after the run, so the next matrix
  // does not start from what this one left.
  EXPECT_EQ(Stats1::ExMatrix.Bound1(), 0);
  EXPECT_EQ(Stats1::ExStep, 0);
}

// A name longer than its column keeps the matrix's frame: every "|" of the heading and the
// rows stands where the short names' do.
TEST_F(CorrelationProcTest, LongNamesKeepTheMatrixFrame) {
  LoadData({{"y", {"10", "20", "20", "30", "40", "40", "40", "50"}},
            {"spontaneous", {"3", "1", "2", "5", "4", "6", "8", "7"}},
            {"z", {"1", "2", "3", "4", "5", "6", "7", "9"}}});
  Stats1::ExploreCorrelation = true;
  Run(6, {1, 2, 3});
  const std::string out = LastEntry();
  // A column is ten characters wide, and an eleven-letter name is cut to nine plus a blank. The
  // heading and the row label must be cut alike.
  EXPECT_NE(out.find("      p < |         y|spontaneo |         z|\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\nspontaneo |    0.796 |    1.000 |    0.863 |\n"), std::string::npos) << out;
  // From the heading of names on, each line of the matrix is framed in four columns.
  std::size_t framed = 0;
  // Starts at the heading of names and takes one line at a time. If the heading is missing, the
  // search for a line end fails at once, and the count of framed lines stays 0 and fails below.
  for (std::size_t at = out.find("      p < |"), end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = out.substr(at, end - at);
    // Only lines with a bar after the label count; rules, blank lines and the footnotes drop out.
    // The length is tested first so that line[10] exists.
    if (line.size() < 11 || line[10] != '|') continue;
    ++framed;
    EXPECT_EQ(line.size(), 44u) << line;
    // Bars stand every 11 characters after the one at 10. The length test keeps a short line from
    // being indexed past its end, since the check above reports but does not stop.
    for (std::size_t bar : {21u, 32u, 43u}) EXPECT_EQ(line.size() > bar ? line[bar] : ' ', '|') << line;
  }
  EXPECT_EQ(framed, 10u) << out;  // the names and three lines for each variable
}

// The matrix keeps no copy of any pair's points: a chosen row gathers them from the data
// set, the same cases in the same order as a run of that pair alone, under the control
// test and filter of the run even when they have changed since; once the data change,
// a click leaves the chart.
TEST_F(CorrelationProcTest, MatrixRowsGatherTheirPointsWhenChosen) {
  // Each column removes different cases: a is blank in case 4, b is text in case 3, g is 2 in case
  // 5 and f is 0 in case 7. Cases are left out pair by pair, so a by b keeps three points while a
  // by c and b by c keep four.
  LoadData({{"a", {"1", "5", "3", "", "7", "2", "4"}},
            {"b", {"4", "2", "x", "8", "1", "6", "3"}},
            {"c", {"9", "3", "5", "1", "2", "8", "6"}},
            {"g", {"1", "1", "1", "1", "2", "1", "1"}},
            {"f", {"1", "1", "1", "1", "1", "1", "0"}}});
  MainWindow::ExploreFormat(6);
  // Column 4 is the control variable and must equal 1; column 5 is the filter, which lets a case
  // through when it is 1.
  Stats1::DCZ = 4;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  MainWindow::CtlVal.SetText("1");
  Stats1::ControlValue = "1";
  Stats1::DCF = 5;
  Stats1::FilterData = true;
  using Points = std::vector<std::pair<double, double>>;
  // Yields an empty list both for a null pointer and for an empty set of points, so the two must
  // be told apart by a direct check where it matters.
  auto points = [] {
    Points p;
    if (Chart11::XYPoints)
      for (std::size_t k = 0; k < Chart11::XYPoints->size(); ++k) p.push_back({Chart11::XYPoints->Y(k), Chart11::XYPoints->X(k)});
    return p;
  };
  // Copies the chart's seven scale cells, because the next run or display overwrites them in
  // place.
  auto scale = [] {
    std::vector<Stats1::Variant> cells;
    for (int i = 0; i <= 6; ++i) cells.push_back(Chart11::CArray1(i, 2));
    return cells;
  };
  struct Alone {
    Points points;
    std::vector<Stats1::Variant> scale;
  };
  std::vector<Alone> alone;
  // The same order in which the matrix takes its pairs, so alone[k] belongs to the k-th of the
  // matrix's three rows.
  for (auto [y, x] : {std::pair{1, 2}, {1, 3}, {2, 3}}) {
    Run(6, {y, x});
    alone.push_back({points(), scale()});
  }
  // Case 4 has no a, case 5 fails the control and case 7 the filter, which leaves cases 1, 2, 3
  // and 6. The ASSERT makes sure the reference itself is filtered before anything is compared with
  // it.
  ASSERT_EQ(alone[1].points, (Points{{1, 9}, {5, 3}, {3, 5}, {2, 8}}));  // the control and filter at work

  Stats1::ExploreCorrelation = true;
  Run(6, {1, 2, 3});
  const int last = ExploreListbox.ListCount() - 1;
  EXPECT_EQ(ExploreListbox.Cell(last - 2, 0), "a by b  (g=1)");
  // A null entry marks a matrix row whose points are still to be gathered; a run of one pair
  // stores them at once.
  for (int r = last - 2; r <= last; ++r) EXPECT_EQ(Explore::ExploreXY.points[static_cast<std::size_t>(r)], nullptr);
  EXPECT_EQ(points(), alone[2].points);  // the chart of the last pair, as its run alone left it
  EXPECT_EQ(scale(), alone[2].scale);

  // Control and filter are switched off after the run. Rows that read the current settings would
  // let cases 5 and 7 back in, giving six points for a by c instead of four.
  Stats1::DCZOp = Cases::ControlOp::None;
  Stats1::FilterData = false;
  for (int k = 0; k < 3; ++k) {
    // Cleared each time, so that points left by the row before cannot pass for those of this one.
    Chart11::XYPoints.reset();
    Explore::ExploreXYDisplay(last - 2 + k);
    EXPECT_EQ(points(), alone[static_cast<std::size_t>(k)].points) << k;
    EXPECT_EQ(scale(), alone[static_cast<std::size_t>(k)].scale) << k;
  }
  // After an edit of the data the pair cannot be gathered again: the user is told, and the
  // chart of the pair shown before does not stay up in its place.
  auto recorded = std::make_unique<ui::RecordingNotices>();
  // The reference is taken before the pointer is moved into InstallNotices, which becomes the
  // owner; the test reads the recorder through it from then on.
  ui::RecordingNotices& notices = *recorded;
  ui::InstallNotices(std::move(recorded));
  Stats1::SetCell(16, 1, "2");
  Explore::ExploreXYDisplay(last - 2);
  // All that the earlier row had on display must go: points, scale cells and output text.
  // Otherwise the figures of one pair would stand beside the choice of another.
  EXPECT_EQ(Chart11::XYPoints, nullptr);
  EXPECT_EQ(scale(), std::vector<Stats1::Variant>(7));
  EXPECT_EQ(MainWindow::ExploreOut3.Text(), "");
  ASSERT_EQ(notices.shown.size(), 1u);
  EXPECT_NE(notices.shown[0].text.find("changed since"), std::string::npos);
  // The grid's key-up shows the chosen row again: the message comes once for the choice,
  // and again only when another row was chosen in between.
  Explore::ExploreXYDisplay(last - 2);
  EXPECT_EQ(notices.shown.size(), 1u);
  Explore::ExploreXYDisplay(last - 1);
  // The row before the last belongs to the same run, so it is out of date as well and brings its
  // own message. The count goes 1, 1, 2, 3, 3 over the five displays.
  EXPECT_EQ(notices.shown.size(), 2u);
  Explore::ExploreXYDisplay(last - 2);
  EXPECT_EQ(notices.shown.size(), 3u);
  Explore::ExploreXYDisplay(last - 2);
  EXPECT_EQ(notices.shown.size(), 3u);
}

// The chart of a matrix run's last pair has its scale when the run ends and gathers its
// points at their first use, once; after an edit of the data before that use it shows
// no points of the changed data.
TEST_F(CorrelationProcTest, MatrixLastChartGathersItsPointsAtTheirFirstUse) {
  LoadExample();
  MainWindow::ExploreFormat(6);
  Run(6, {2, 3});
  // Holds its own share of the points of x by z, so they survive when the matrix run replaces the
  // chart.
  const std::shared_ptr<const Chart11::ScatterPoints> alone = Chart11::XYPoints;
  std::vector<Stats1::Variant> scale;
  for (int i = 0; i <= 6; ++i) scale.push_back(Chart11::CArray1(i, 2));

  Stats1::ExploreCorrelation = true;
  Run(6, {1, 2, 3});
  // The scale is read before XYPoints is touched, since reading XYPoints is what sets off the
  // gathering. In the other order the test could not tell whether the run itself had left the
  // scale.
  for (int i = 0; i <= 6; ++i) EXPECT_EQ(Chart11::CArray1(i, 2), scale[static_cast<std::size_t>(i)]) << i;
  const std::shared_ptr<const Chart11::ScatterPoints> first = Chart11::XYPoints;
  ASSERT_NE(first, nullptr);
  // A different object with equal contents: the points were gathered anew from the data set and
  // not taken over from the earlier run.
  EXPECT_NE(first, alone);
  EXPECT_EQ(first->offsets, alone->offsets);
  EXPECT_EQ(first->yMin, alone->yMin);
  EXPECT_EQ(first->xMin, alone->xMin);
  EXPECT_EQ(Chart11::XYPoints, first);  // gathered once, then kept

  // The flag is set again before this run, which leaves a chart whose points have not been read
  // yet. The edit then comes before the first use.
  Stats1::ExploreCorrelation = true;
  Run(6, {1, 2, 3});
  Stats1::SetCell(16, 3, "12");
  EXPECT_EQ(Chart11::XYPoints, nullptr);
  // The scale stays when the gathering fails here, unlike after a click on an outdated row, which
  // blanks it.
  for (int i = 0; i <= 6; ++i) EXPECT_EQ(Chart11::CArray1(i, 2), scale[static_cast<std::size_t>(i)]) << i;
}

TEST_F(CorrelationProcTest, FailuresStopTheRunAndTheMatrix) {
  // b has a single number, so a by b and b by c have one usable case each, while a by c has three.
  LoadData({{"a", {"1", "2", "3"}}, {"b", {"1", "", "x"}}, {"c", {"3", "1", "2"}}});
  Stats1::ExploreCorrelation = true;
  Run(6, {1, 2, 3});
  EXPECT_EQ(LastTitle(), "Correlation - Error");
  EXPECT_NE(LastEntry().find("   Procedure Help - There must be at least\n   two observations to run the procedure."),
            std::string::npos);
  int errors = 0;
  // Adds 1 for each log entry that holds the help text. Two of the three pairs would fail if
  // tried, so a count of 1 proves that the first failure ends the matrix.
  for (int k = 0; k < Entries(); ++k) errors += Stats1::LogArray[static_cast<std::size_t>(k)].find("Procedure Help") != std::string::npos;
  EXPECT_EQ(errors, 1);  // later pairs do nothing
  // Explore-all mode without a Y slot.
  Chart11::ExploreAll = true;
  // The list names two good columns and the run is still refused, because in this mode the pair is
  // not taken from the list.
  Run(6, {1, 3});
  EXPECT_NE(LastEntry().find("You must select two variables."), std::string::npos);
  Run(15, {1, 3});
  EXPECT_NE(LastEntry().find("You must select two Variables."), std::string::npos);
  Chart11::ExploreAll = false;
}

// Explore-all mode takes the Explore slots' pair and always gives the pair report.
TEST_F(CorrelationProcTest, ExploreAllRunsTheSlotsPairAsAReport) {
  LoadExample();
  Chart11::ExploreAll = true;
  Tools1::ExpDCY = 1;
  Tools1::ExpDCX = 3;
  for (double code : {6.0, 15.0}) {
    // Set on each pass to show that the mode overrides a request for a matrix; the run also clears
    // the flag.
    Stats1::ExploreCorrelation = true;
    Run(code, {2});
    EXPECT_EQ(LastTitle(), code == 6 ? "Plot-y * z" : "Spearman-y by z");
    EXPECT_FALSE(Stats1::ExploreCorrelation);
  }
  // The chart builder's pair comes first, but explore-all mode wins for Pearson.
  ChartsModule::CreateChart = true;
  ChartsModule::DCY1 = 2;
  ChartsModule::DCX1 = 3;
  Run(6, {2});
  EXPECT_EQ(LastTitle(), "Plot-y * z");
  Run(15, {2});
  EXPECT_EQ(LastTitle(), "Spearman-x by z");
  ChartsModule::CreateChart = false;
  Chart11::ExploreAll = false;
}

TEST_F(CorrelationProcTest, AllControlValuesAreRefusedForTheMatrix) {
  LoadData({{"a", {"1", "2", "3", "4"}}, {"b", {"2", "1", "4", "3"}}, {"g", {"1", "1", "2", "2"}}});
  Stats1::DCZ = 3;
  Stats1::DCZOp = Cases::ControlOp::All;
  for (double code : {6.0, 15.0}) {
    // The refusal comes as a message and leaves the log untouched, unlike the error cases, which
    // file an entry.
    const int before = Entries();
    Run(code, {1, 2});
    EXPECT_EQ(Entries(), before);
    // Calling back() on an empty list is undefined, hence the ASSERT before it.
    ASSERT_FALSE(Messages().empty());
    EXPECT_NE(Messages().back().find("cannot be run for All values"), std::string::npos);
  }
}

TEST_F(CorrelationProcTest, ControlHeaderAndRowSuffix) {
  LoadData({{"a", {"1", "2", "3", "4", "5", "9"}}, {"b", {"2", "1", "4", "3", "6", "1"}}, {"Group", {"1", "1", "1", "1", "1", "2"}}});
  // The label replaces the value 1 in both the report's header and the row's suffix. Without a
  // label the suffix shows the value itself, as in "(g=1)".
  Stats1::SetValueLabelText(3, 1, "1=Male");
  Stats1::DCZ = 3;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  MainWindow::CtlVal.SetText("1");
  Run(15, {1, 2});
  EXPECT_EQ(LastEntry().rfind("Controlling for Group=Male\n\nSpearman's rho Correlation\n", 0), 0u);
  EXPECT_EQ(ExploreListbox.Cell(ExploreListbox.ListCount() - 1, 0), "a by b  (Group=Male)");
  // The sixth case belongs to group 2, so five of the six remain.
  EXPECT_EQ(ExploreListbox.Cell(ExploreListbox.ListCount() - 1, 3), "5");
}

// ---------------------------------------------------------------------------
// Spearman

TEST_F(CorrelationProcTest, SpearmanWorkedExample) {
  LoadExample();
  Run(15, {1, 2});
  EXPECT_EQ(LastTitle(), "Spearman-y by x");
  // The y ranks are 1, 2.5, 2.5, 4, 6, 6, 6, 8, and the squared differences from the x ranks sum
  // to 16.5. The plain formula gives 1 - 6 * 16.5 / (8 * 63) = .8036.
  const std::string section = "Correlation Coefficient       .8036\nTest Statistic               3.3070\n"
                              "p <  (2-tailed)              0.0163\n";
  // With ties the coefficient is Pearson's r of the ranks. The ties lower the sum of squares of y
  // from 42 to 39.5, so it is 32.5 / sqrt(42 * 39.5) = .7979.
  const std::string corrected = "Correlation Coefficient       .7979\nTest Statistic               3.2426\n"
                                "p <  (2-tailed)              0.0176\n";
  EXPECT_EQ(LastEntry(), "Spearman's rho Correlation\n" + S(75, '-') + "\n\nY Variable:  y           \n"
                         "X Variable:  x           \n\n\nSpearman's rho\n" + S(37, '-') + "\n\n" + section +
                         "\n\n\nSpearman's rho (correction for ties)\n" + S(37, '-') +
                         "\n\nNumber of Ties in Y = 3\nNumber of Ties in X = 0\n\n" + corrected +
                         "\n\n\nNumber of Cases: 8\n\n");
  // Three ties in y: the grid takes the corrected coefficient.
  EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 1), (std::vector<std::string>{"y by x", "0.7979", "0.0176", "8"}));
}

TEST_F(CorrelationProcTest, SpearmanOnMtcarsAndInTheMatrix) {
  LoadMtcars();
  Run(15, {1, 2});
  // R: cor.test(mtcars$mpg, mtcars$cyl, method="spearman", exact=FALSE): rho -0.910801, p 4.7e-13
  EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 1), (std::vector<std::string>{"mpg by cyl", "-0.9108", "0.0001", "32"}));
  // Ties are counted as cases beyond the first of each value: cyl has three values in 32 cases,
  // hence 29. In the worked example two 20s and three 40s give 1 + 2 = 3.
  EXPECT_NE(LastEntry().find("Number of Ties in Y = 7\nNumber of Ties in X = 29\n"), std::string::npos);
  EXPECT_NE(LastEntry().find("Correlation Coefficient      -.7794\nTest Statistic              -6.8141\n"
                             "p <  (2-tailed)              0.0001\n"),
            std::string::npos);
  EXPECT_NE(LastEntry().find("Correlation Coefficient      -.9108\nTest Statistic             -12.0836\n"),
            std::string::npos);
  // The matrix takes the tie-corrected coefficients: mpg by cyl reads -0.911, not the plain
  // -0.779, and p stops at 0.001.
  Stats1::ExploreCorrelation = true;
  Run(15, {1, 2, 4});
  EXPECT_EQ(LastTitle(), "Spearman Matrix");
  // R: cor(mtcars$mpg, mtcars$hp, method="spearman") = -0.894665 (hp has ties)
  EXPECT_NE(LastEntry().find("       mpg|    1.000 |   -0.911 |   -0.895 |\n"), std::string::npos) << LastEntry();
  EXPECT_NE(LastEntry().find("          |        . |    0.001 |    0.001 |\n"), std::string::npos);
  EXPECT_EQ(LastEntry().rfind("Correlation: Spearman rho Coefficients\n", 0), 0u);
}

TEST_F(CorrelationProcTest, SpearmanOfTwoCasesShowsNA) {
  // Two cases leave no degrees of freedom, so rho is still -1 but t does not exist, and the grid
  // shows NA for p.
  LoadData({{"a", {"1", "2"}}, {"b", {"5", "3"}}});
  Run(15, {1, 2});
  EXPECT_NE(LastEntry().find("Correlation Coefficient     -1.0000\nTest Statistic                   NA\n"
                             "p <  (2-tailed)                   .\n"),
            std::string::npos)
      << LastEntry();
  EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 1), (std::vector<std::string>{"a by b", "-1.0000", "NA", "2"}));
  // A perfect rank correlation of more cases: no finite t, p "." in the report, 0 in the grid.
  LoadData({{"a", {"1", "2", "3", "4"}}, {"b", {"10", "20", "30", "45"}}});
  Run(15, {1, 2});
  EXPECT_NE(LastEntry().find("Correlation Coefficient      1.0000\nTest Statistic                   NA\n"
                             "p <  (2-tailed)                   .\n"),
            std::string::npos)
      << LastEntry();
  // Here p stands at the grid's floor of 0.0001, while two cases gave NA: degrees of freedom
  // remain, and only t has no finite value.
  EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 1), (std::vector<std::string>{"a by b", "1.0000", "0.0001", "4"}));
}

// A constant variable has no rank correlation: both sections show NA.
// R: cor(1:6, rep(5, 6), method = "spearman") is NA (the standard deviation is zero).
TEST_F(CorrelationProcTest, SpearmanOfAConstantVariableShowsNA) {
  LoadData({{"y", {"1", "2", "3", "4", "5", "6"}}, {"x", {"5", "5", "5", "5", "5", "5"}}});
  Run(15, {1, 2});
  // The plain formula would give a number even here: every x ranks 3.5, the squared differences
  // sum to 17.5, and 1 - 105/210 = 0.5. NA is therefore required in the first section too.
  const std::string na = "Correlation Coefficient          NA\nTest Statistic                   NA\n"
                         "p <  (2-tailed)                  NA\n";
  const std::string& entry = LastEntry();
  // The newline in the search text matters: it passes over the report's title and the heading of
  // the corrected section, which begin with the same words. The two positions then separate the
  // sections.
  const std::size_t first = entry.find("Spearman's rho\n"), second = entry.find("(correction for ties)");
  ASSERT_NE(second, std::string::npos) << entry;
  EXPECT_NE(entry.substr(first, second - first).find(na), std::string::npos) << entry;
  EXPECT_NE(entry.find(na, second), std::string::npos) << entry;
}

// A pair procedure with one variable in its list has nothing to correlate: it says so,
// in the pair report and the matrix alike.
TEST_F(CorrelationProcTest, OneVariableInTheListIsRefused) {
  LoadExample();
  struct Case {
    double code;
    bool matrix;
    std::string title, message;
  } cases[] = {{6, false, "Correlation - Error", "You must select two variables."},
               {6, true, "Correlation - Error", "You must select two variables."},
               {15, false, "Spearman - Error", "You must select two Variables."},
               {15, true, "Spearman - Error", "You must select two Variables."}};
  // The two procedures differ in title and in the capital of "Variables", so the texts are listed
  // per case. Exactly one entry is filed whether or not a matrix was asked for.
  for (const Case& c : cases) {
    Stats1::ExploreCorrelation = c.matrix;
    const int before = Entries();
    Run(c.code, {1});
    EXPECT_EQ(Entries(), before + 1) << c.code << " " << c.matrix;
    EXPECT_EQ(LastTitle(), c.title) << c.code << " " << c.matrix;
    EXPECT_NE(LastEntry().find(c.message), std::string::npos) << LastEntry();
  }
}

// ---------------------------------------------------------------------------
// Rank sorts of paired values

TEST(RankSorts, RowsKeepTheirPairsAndStayInRange) {
  using Stats1::Variant;
  auto table = [](std::vector<std::pair<double, double>> rows) {
    // Array2 takes upper bounds, not sizes, and counts from 0: five rows of two columns are (4,
    // 1).
    Stats1::Array2<Variant> t(static_cast<std::int64_t>(rows.size()) - 1, 1);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      t(static_cast<std::int64_t>(k), 0) = rows[k].first;
      t(static_cast<std::int64_t>(k), 1) = rows[k].second;
    }
    return t;
  };
  auto rows = [](const Stats1::Array2<Variant>& t) {
    std::vector<std::pair<double, double>> out;
    // The bound is inclusive, hence <=. std::get throws if a cell no longer holds a double, so the
    // sorts must leave the type of the cells alone.
    for (std::int64_t k = 0; k <= t.Bound1(); ++k) out.push_back({std::get<double>(t(k, 0)), std::get<double>(t(k, 1))});
    return out;
  };
  // The second column numbers the rows as they stood. That shows whether a pair was torn apart,
  // and lets the sort on that column undo the first one.
  auto t = table({{40, 1}, {10, 2}, {30, 3}, {20, 4}, {10, 5}});
  Stats1::Quick_SortY1(t, 0, 4);
  EXPECT_EQ(rows(t), (std::vector<std::pair<double, double>>{{10, 2}, {10, 5}, {20, 4}, {30, 3}, {40, 1}}));
  Stats1::Quick_SortX1(t, 0, 4);  // back in the order of column 1, each pair intact
  EXPECT_EQ(rows(t), (std::vector<std::pair<double, double>>{{40, 1}, {10, 2}, {30, 3}, {20, 4}, {10, 5}}));
  // Rows outside lo..hi are not touched; a one-row range is left as it is.
  t = table({{9, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}});
  // Only rows 1 to 3 are sorted. The 9 above them and the 0 below are out of order on purpose, so
  // a sort that strays past its limits would move them.
  Stats1::Quick_SortY1(t, 1, 3);
  EXPECT_EQ(rows(t), (std::vector<std::pair<double, double>>{{9, 0}, {1, 3}, {2, 2}, {3, 1}, {0, 4}}));
  Stats1::Quick_SortY1(t, 4, 4);
  EXPECT_EQ(rows(t).back(), (std::pair<double, double>{0, 4}));
}

// ---------------------------------------------------------------------------
// Point-biserial

class BiserialTest : public CorrelationProcTest {
 protected:
  void LoadBiserialExample() {
    // Group 1 is 2, 4, 6 and group 2 is 5, 7, 9, 12. The sum of squares of y is 65.714, of which
    // 30.964 lies between the groups, so r = sqrt(30.964 / 65.714) = .6864.
    LoadData({{"y", {"2", "4", "6", "5", "7", "9", "12"}}, {"g", {"1", "1", "1", "2", "2", "2", "2"}}});
  }
  // The first box asks for the table of means, medians and deviations, the second for the
  // Brown-Forsythe section. Both are set each time, so neither keeps an earlier value.
  void Boxes(bool desc, bool variance) {
    MainWindow::CheckBox1.SetValue(desc);
    MainWindow::CheckBox2.SetValue(variance);
  }
};

TEST_F(BiserialTest, WorkedExampleWithEverySection) {
  LoadBiserialExample();
  Boxes(true, true);
  // Point-biserial takes two lists, first the variable to average and then the one that forms the
  // groups. The F-ratio compares distances from the group medians: 2, 0, 2 against 3, 1, 1, 4,
  // which gives 0.7649 on 1 and 5 degrees of freedom.
  Run(16, {1}, {2});
  EXPECT_EQ(LastTitle(), "Point Biserial-y by g");
  EXPECT_EQ(LastEntry(), Join({"Point-Biserial Correlation",
                               S(60, '-'),
                               "",
                               "Y Variable:  y           ",
                               "X Variable:  g           ",
                               "",
                               S(34) + "g",
                               S(33) + S(27, '-'),
                               "y                        Total              1              2",
                               S(60, '-'),
                               "Mean                    6.4286         4.0000         8.2500",
                               "Median                  6.0000         4.0000         8.0000",
                               "Std. Dev.               3.3094         2.0000         2.9861",
                               "Sample Size                  7              3              4",
                               S(60, '-'),
                               "",
                               "",
                               "Correlation Coefficient       .6864",
                               "t Test Statistic             2.1108",
                               "p <  (2-tailed)              0.0885",
                               "",
                               "",
                               "Brown-Forsythe Test of Equal Variance",
                               S(38, '-'),
                               "F-Ratio                      0.7649",
                               "p <                          0.4218",
                               "",
                               "Equal Variance Assumption Not Rejected",
                               ""}));
  EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 1),
            (std::vector<std::string>{"y by g: 1 & 2", "    0.6864", "    0.0885", "7"}));
  EXPECT_EQ(ExploreListbox.CellBorderBottom(0, 3), ui::Border::ThinSolid);
  EXPECT_EQ(Tools1::ExpCount, 2);
  EXPECT_EQ(Stats1::DecimalAdjust, 0);
  // The two groups were found from the data, and the field for a typed group is left empty.
  EXPECT_TRUE(MainWindow::OpBox1.Text().empty());
}

TEST_F(BiserialTest, WithoutOptionsTheCountClosesTheReport) {
  LoadBiserialExample();
  Boxes(false, false);
  Run(16, {1}, {2});
  const std::string& e = LastEntry();
  EXPECT_EQ(e.find("Total"), std::string::npos);
  EXPECT_EQ(e.find("Brown-Forsythe"), std::string::npos);
  // Without the table there is no sample size row, so the number of cases closes the report
  // instead.
  EXPECT_NE(e.find("p <  (2-tailed)              0.0885\n\n" + S(38, '-') + "\n\nNumber of Cases: 7\n"), std::string::npos);
}

// Explore-all mode writes every section; a control variable adds its header and rows.
TEST_F(BiserialTest, ExploreAllAndAControlVariable) {
  // The eighth case has sex 2 and drops out, which leaves the seven cases of the worked example
  // and hence the same 0.6864 and 0.0885.
  LoadData({{"y", {"2", "4", "6", "5", "7", "9", "12", "1"}},
            {"g", {"1", "1", "1", "2", "2", "2", "2", "2"}},
            {"sex", {"1", "1", "1", "1", "1", "1", "1", "2"}}});
  Stats1::SetValueLabelText(3, 1, "1=Male");
  Stats1::DCZ = 3;
  Stats1::DCZOp = Cases::ControlOp::Equal;
  MainWindow::CtlVal.SetText("1");
  Chart11::ExploreAll = true;
  Boxes(false, false);
  Run(16, {1}, {2});
  Chart11::ExploreAll = false;
  const std::string& e = LastEntry();
  EXPECT_EQ(e.rfind("Controlling for sex = Male\n\nPoint-Biserial Correlation\n", 0), 0u) << e;
  for (const char* part : {"Sample Size", "Brown-Forsythe", "Number of Cases: 7\n"})
    EXPECT_NE(e.find(part), std::string::npos) << part;
  const int last = ExploreListbox.ListCount() - 1;
  // The control adds two rows above the pair's own, a blank one and one that names it. The pair
  // procedures put it in a suffix of the row instead.
  EXPECT_EQ(ExploreListbox.Cell(last - 2, 0), "");
  EXPECT_EQ(ExploreListbox.Cell(last - 1, 0), "Control: sex = Male");
  EXPECT_EQ(GridRow(last), (std::vector<std::string>{"y by g: 1 & 2", "    0.6864", "    0.0885", "7"}));
}

TEST_F(BiserialTest, MtcarsAgreesWithR) {
  LoadMtcars();
  Boxes(true, true);
  Run(16, {1}, {5});
  const std::string& e = LastEntry();
  // R: cor.test(mtcars$mpg, mtcars$am): r 0.599832, t 4.1061, p 0.000285
  EXPECT_NE(e.find("Correlation Coefficient       .5998\nt Test Statistic             4.1061\n"
                   "p <  (2-tailed)              0.0003\n"),
            std::string::npos)
      << e;
  EXPECT_NE(e.find("Mean                   20.0906        17.1474        24.3923\n"), std::string::npos);
  EXPECT_NE(e.find("Median                 19.2000        17.3000        22.8000\n"), std::string::npos);
  EXPECT_NE(e.find("Std. Dev.               6.0269         3.8340         6.1665\n"), std::string::npos);
  // R: anova(lm(abs(y - ave(y, g, FUN=median)) ~ factor(g))): F 4.1876, p 0.0496
  EXPECT_NE(e.find("F-Ratio                      4.1876\np <                          0.0496\n\n"
                   "Equal Variance Assumption Rejected\n"),
            std::string::npos);
}

// Groups in the one order of values: 2 and 2.0 one group, 9 before 10.
TEST_F(BiserialTest, PairsModeRunsEveryPairInValueOrder) {
  // As text "10" would come before "2" and "2.0" would be a fourth group. The three groups have
  // three cases each, so a pair counts 6 only if 2.0 joined the 2s.
  LoadData({{"y", {"1", "5", "2", "6", "3", "9", "4", "8", "7"}},
            {"g", {"10", "10", "9", "9", "2", "2.0", "10", "9", "2"}}});
  MainWindow::OpBox1.SetText("10");  // one field alone: pairs mode
  Run(16, {1}, {2});
  std::vector<std::string> rows;
  for (int r = 0; r < ExploreListbox.ListCount(); ++r) rows.push_back(ExploreListbox.Cell(r, 0));
  EXPECT_EQ(rows, (std::vector<std::string>{"y by g: 2 & 9", "y by g: 2 & 10", "y by g: 9 & 10"}));
  EXPECT_EQ(GridRow(0)[3], "6");
  // Pairs mode empties both fields at the end, including the one the user filled.
  EXPECT_TRUE(MainWindow::OpBox1.Text().empty());
  EXPECT_TRUE(MainWindow::OpBox2.Text().empty());
}

TEST_F(BiserialTest, TypedGroupsAndTheirMessages) {
  // Letter case does not separate groups: a and A are one group of two cases. c has one case, and
  // the last case has no group.
  LoadData({{"y", {"1", "5", "2", "6", "3", "9"}}, {"g", {"a", "A", "b", "B", "c", ""}}});
  MainWindow::OpBox1.SetText("A");
  MainWindow::OpBox2.SetText("b");
  Run(16, {1}, {2});
  EXPECT_EQ(GridRow(ExploreListbox.ListCount() - 1)[0], "y by g: A & b");
  // Typed groups stay in their fields after the run, so the next run only needs the second one
  // changed. The grid shows them as typed.
  EXPECT_EQ(MainWindow::OpBox1.Text(), "A");
  MainWindow::OpBox2.SetText("d");
  Run(16, {1}, {2});
  EXPECT_EQ(LastTitle(), "Point-Biserial - Error");
  EXPECT_NE(LastEntry().find("The group value d has fewer than two usable cases."), std::string::npos);
}

TEST_F(BiserialTest, NoVarianceFilesOneErrorEntry) {
  // y varies as a whole, but group 1 is 4, 4, 4. One group without spread is enough to stop the
  // run, with a single entry and no report beside it.
  LoadData({{"y", {"4", "4", "4", "5", "7"}}, {"g", {"1", "1", "1", "2", "2"}}});
  const int before = Entries();
  Run(16, {1}, {2});
  ASSERT_EQ(Entries(), before + 1);
  EXPECT_EQ(LastTitle(), "Point-Biserial - Error");
  EXPECT_NE(LastEntry().find(" There is no variance in one of the groups, so\n this procedure cannot be completed.\n"),
            std::string::npos);
  // Same variable twice, and no variable.
  Run(16, {1}, {1});
  EXPECT_NE(LastEntry().find("The categorical variable must be different than the mean variable."), std::string::npos);
  EXPECT_EQ(LastTitle(), "Correlation-Biserial - Error");
}

TEST_F(BiserialTest, SmallMeansGetMoreDecimals) {
  LoadData({{"y", {"0", "1", "0", "1", "1", "1", "0"}}, {"g", {"1", "1", "1", "2", "2", "2", "2"}}});
  Boxes(true, false);
  Run(16, {1}, {2});
  // The means 4/7, 1/3 and 3/4 are printed with five decimals where larger ones get four.
  EXPECT_NE(LastEntry().find("Mean                   0.57143        0.33333        0.75000\n"), std::string::npos) << LastEntry();
  // The extra decimal is a global setting and must be back at 0 after the run, or it would carry
  // over into later reports.
  EXPECT_EQ(Stats1::DecimalAdjust, 0);
}

// Summary figures wider than their column are written whole (never cut to the column),
// rounded at their decimals, and apart from the figure before them.
TEST_F(BiserialTest, SummaryFiguresAreNeverCut) {
  LoadData({{"y", {"27345678901234", "27345678901235", "5398219591", "5398219591.5", "5398219591"}},
            {"g", {"1", "1", "2", "2", "2"}}});
  Boxes(true, false);
  Run(16, {1}, {2});
  // Means 54707552461242.5 / 5, 27345678901234.5 and 16194658773.5 / 3; medians by hand.
  EXPECT_NE(LastEntry().find("Mean             10941510492248.5  27345678901234.5 5398219591.1667\n"), std::string::npos)
      << LastEntry();
  EXPECT_NE(LastEntry().find("Median          5398219591.5000  27345678901234.5 5398219591.0000\n"), std::string::npos)
      << LastEntry();
}

TEST_F(BiserialTest, TwoGroupsOfTwoShowNAForF) {
  // In a group of two both cases lie equally far from the median: 1, 1 and 3, 3. The distances do
  // not vary within the groups, so F would divide by zero, and NA must appear instead of inf.
  LoadData({{"y", {"1", "3", "2", "8"}}, {"g", {"1", "1", "2", "2"}}});
  Boxes(false, true);
  Run(16, {1}, {2});
  EXPECT_NE(LastEntry().find("F-Ratio                          NA\np <                              NA\n"), std::string::npos)
      << LastEntry();
  EXPECT_EQ(LastEntry().find("inf"), std::string::npos);
}

}  // namespace
