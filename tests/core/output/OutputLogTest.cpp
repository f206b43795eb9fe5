/*
 * Files reports, calculator results and errors through the Tools1 entry points and checks what
 * lands in the log. A report waits in Stats1::Out1; filing reads the run state through a link,
 * stores the text in Stats1::LogArray and adds a titled row to MainWindow::LogList. Procedure,
 * forecast and error filings also show the entry in the text area, and the links carry status
 * messages and error grid rows back to the fixture. This state is global, so the fixture resets it
 * before a test and drops the links afterwards. The OutputLogTitles tests pass everything as
 * arguments and need no fixture.
 */
#include <gtest/gtest.h>

#include "../common/ProcedureRows.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "output/OutputPage.h"

namespace {

// Plays the window side of the log: a test sets `state` and files, and the links record what the
// log sends out. Both vectors grow through the whole test, so checks on the latest message use
// back().
class OutputLogTest : public ::testing::Test {
 protected:
  OutputLog::RunState state;
  std::vector<std::string> statuses;
  std::vector<OutputLog::GridRow> grid;

  void SetUp() override {
    Tools1::ResetProperties();
    Stats1::ResetOutputProperties();
    MainWindow::ResetProperties();
    OutputLog::ResetLinks();
    auto& links = OutputLog::TheLinks();
    // The lambda copies `state` when it is called, so a field changed between two filings is seen
    // by the second one.
    links.readRunState = [this] { return state; };
    links.setStatus = [this](const std::string& s) { statuses.push_back(s); };
    links.markExploreGrid = [this](const std::vector<OutputLog::GridRow>& rows) {
      grid.insert(grid.end(), rows.begin(), rows.end());
    };
  }
  // The link lambdas hold a pointer to this fixture, so they must be gone before it is destroyed.
  void TearDown() override { OutputLog::ResetLinks(); }

  // The code and Out1 have to be set before LogOutput, which builds the title from the code and
  // takes the text from Out1. Leaving `second` out passes "NA", which the title then omits, as in
  // Freq-Age.
  void File(double code, const std::string& out, const std::string& first, const std::string& second = "NA") {
    state.statProc = code;
    Stats1::Out1 = out;
    Tools1::LogOutput(first, second);
  }
  std::vector<std::string> Titles() const {
    std::vector<std::string> t;
    for (int i = 0; i < MainWindow::LogList.ListCount(); ++i) t.push_back(MainWindow::LogList.Cell(i, 0));
    return t;
  }
};

// The first five fields go to ProcedureTitle in this order; the last is the title expected back.
struct TitleCase {
  double code;
  bool matrix;
  const char* first;
  const char* second;
  const char* control;
  const char* title;
};

}  // namespace

// Pins the exact spelling, uneven blanks included: code 3 puts two blanks after "by", code 4 only
// one. Codes 6 and 15 name a matrix instead of variables when the flag is set. Code 11 ignores the
// control variable and appends `first` without a separator, so " x" brings its own blank. Codes 0
// and 9 give an empty title, yet a first name of Data Dictionary, also in lower case, wins over
// both the code and the control.
TEST(OutputLogTitles, ProcedureTitleTable) {
  const TitleCase cases[] = {
      {1, false, "Age", "NA", "", "Freq-Age"},
      {1, false, "Age", "NA", "Sex", "Freq-Age by Sex"},
      {2, false, "Income", "NA", "", "Desc-Income"},
      {10, false, "Income", "NA", "", "Desc-Income"},
      {3, false, "Region", "Vote", "", "Xtab-Region by  Vote"},
      {4, false, "Region", "Vote", "", "t Test-Region by Vote"},
      {5, false, "Score", "Group", "Sex", "ANOVA-Score by Group by Sex"},
      {6, false, "Height", "Weight", "", "Plot-Height * Weight"},
      {6, true, "NA", "NA", "", "Correlation Matrix"},
      {6, true, "NA", "NA", "Sex", "Correlation Matrix by Sex"},
      {7, false, "Price", "NA", "", "OLS-Price"},
      {8, false, "Buy", "NA", "", "Logistic-Buy"},
      {11, false, " x", "NA", "Sex", "List Variables x"},
      {11, false, "", "NA", "Sex", "List Variables"},
      {12, false, "Test", "NA", "", "Diagnostic-Test"},
      {13, false, "Age", "Sex", "", "Exp-Age by Sex"},
      {14, false, "Sale", "Area", "", "Appraisal-Sale by Area"},
      {15, false, "Height", "Weight", "", "Spearman-Height by Weight"},
      {15, true, "NA", "NA", "", "Spearman Matrix"},
      {16, false, "A", "B", "", "Point Biserial-A by B"},
      {17, false, "A", "B", "", "Mann Whitney-A by B"},
      {18, false, "A", "B", "", "Kruskal Wallis-A by B"},
      {19, false, "A", "B", "", "Paired t test-A by B"},
      {20, false, "A", "B", "", "Wilcoxon S-Rank-A by B"},
      {9, false, "A", "B", "", ""},
      {0, false, "A", "B", "", ""},
      {procrows::CodeBeyondTheTable(), false, "A", "B", "", ""},
      {1.9, false, "Age", "NA", "", "Freq-Age"},  // codes are truncated
      {1, false, "Data Dictionary", "NA", "Sex", "Data Dictionary"},
      {9, false, "data dictionary", "NA", "", "Data Dictionary"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OutputLog::ProcedureTitle(c.code, c.matrix, c.first, c.second, c.control), c.title)
        << "code " << c.code << " first " << c.first;
  }
  // Forecasts have a title function of their own: code 8 gives a title and code 3 none, with the
  // same exception for Data Dictionary.
  EXPECT_EQ(OutputLog::ForecastTitle(8, "Sales", ""), "Forecast-Sales");
  EXPECT_EQ(OutputLog::ForecastTitle(8, "Sales", "Region"), "Forecast-Sales by Region");
  EXPECT_EQ(OutputLog::ForecastTitle(3, "Sales", ""), "");
  EXPECT_EQ(OutputLog::ForecastTitle(3, "Data Dictionary", ""), "Data Dictionary");
}

// Line ends at the start or end of the text vanish, and one inside becomes a single blank, \r\n
// counting as one break.
TEST(OutputLogTitles, TitleIsOneLine) {
  EXPECT_EQ(OutputLog::OneLine("Freq-Age-Controlling for Sex = Male\n\n"), "Freq-Age-Controlling for Sex = Male");
  EXPECT_EQ(OutputLog::OneLine("a\r\nb"), "a b");
  // The break already stands between blanks, so it adds no third one. Runs of blanks without a
  // break are not squeezed either, which keeps the double blank of the Xtab title below.
  EXPECT_EQ(OutputLog::OneLine("a \n b"), "a  b");
  EXPECT_EQ(OutputLog::OneLine("\n\nx"), "x");
  EXPECT_EQ(OutputLog::OneLine("Xtab-Region by  Vote"), "Xtab-Region by  Vote");
}

TEST_F(OutputLogTest, ProcedureReportIsFiledShownAndCurrent) {
  state.controlListText = "Sex";
  File(1, "report one", "Age");
  // The count covers filed entries, not the array's size, which includes spare elements. Both are
  // asserted before element 0 is read, since indexing too small an array would be undefined.
  ASSERT_EQ(Stats1::LogListCount, 1);
  // The first filing stores at index 0 and leaves two spare elements.
  ASSERT_EQ(Stats1::LogArray.size(), 3u);
  EXPECT_EQ(Stats1::LogArray[0], "report one");
  EXPECT_EQ(MainWindow::LogList.Cell(0, 0), "Freq-Age by Sex");
  EXPECT_EQ(MainWindow::LogList.RowPicture(0), "Output109");
  EXPECT_EQ(MainWindow::Output.Text(), "report one");
  EXPECT_TRUE(Tools1::OutputChanged);
  ASSERT_EQ(statuses.size(), 1u);
  EXPECT_EQ(statuses.back(), "Freq-Age by Sex");

  // A filter adds its description and an empty line in front; explore-all mode
  // puts its own text on the status line.
  state.controlListText.clear();
  state.filterData = true;
  state.filterMsg = "Filter: Age > 30";
  state.exploreAll = true;
  // Set beforehand so that the check after the filing shows the filing clears it.
  Tools1::CancelOYes = true;
  File(4, "report two", "Score", "Group");
  EXPECT_EQ(Stats1::LogListCount, 2);
  EXPECT_EQ(Stats1::LogListIndex, 1);
  EXPECT_EQ(Stats1::LogArray[1], "Filter: Age > 30\n\nreport two");
  EXPECT_EQ(MainWindow::Output.Text(), Stats1::LogArray[1]);
  EXPECT_EQ(MainWindow::LogList.ListIndex(), 1);
  // The earlier row must not stay selected beside the new one: LogItemDelete removes all selected
  // rows, so a leftover selection would take an old report along.
  EXPECT_FALSE(MainWindow::LogList.Selected(0));
  EXPECT_EQ(statuses.back(), "Explore Summary  -  See Output Log for Additional Statistics");
  EXPECT_FALSE(Tools1::CancelOYes);

  // A filter with an empty description still gives two line ends.
  state.filterMsg.clear();
  File(7, "r", "Price");
  EXPECT_EQ(Stats1::LogArray[2], "\n\nr");
}

// A calculator entry is filed quietly: LogOutput2 takes a finished title and leaves the filter,
// the text area and the status line alone. LogOutput1 builds its title from chartProc, not
// statProc, and treats the text like a procedure report, filter description first.
TEST_F(OutputLogTest, CalculatorAndForecastReports) {
  state.filterData = true;
  state.filterMsg = "F";
  // A marker text: had LogOutput2 written to the text area, the check below would find "mean ci"
  // instead.
  MainWindow::Output.SetText("set by the caller");
  Stats1::Out1 = "mean ci";
  Tools1::LogOutput2("Mean CI");
  EXPECT_EQ(Stats1::LogArray[0], "mean ci");  // never the filter prefix
  EXPECT_EQ(MainWindow::Output.Text(), "set by the caller");
  EXPECT_TRUE(statuses.empty());
  EXPECT_EQ(MainWindow::LogList.Cell(0, 0), "Mean CI");
  EXPECT_TRUE(Tools1::OutputChanged);

  state.chartProc = 8;
  Stats1::Out1 = "forecast";
  Tools1::LogOutput1("Sales", "NA");
  EXPECT_EQ(MainWindow::LogList.Cell(1, 0), "Forecast-Sales");
  EXPECT_EQ(Stats1::LogArray[1], "F\n\nforecast");
  EXPECT_EQ(statuses.back(), "Forecast-Sales");
  EXPECT_EQ(Stats1::LogListIndex, 1);
}

// The report text area shows the very text the log entry holds (one copy of a long
// report), whichever road filed or chose it; Out1 keeps the report as built.
TEST_F(OutputLogTest, ShownEntryIsTheStoredTextNotACopy) {
  // Compares addresses rather than contents, so an equal copy would fail.
  auto shownIsStored = [](int entry) {
    return &MainWindow::Output.Text() == &Stats1::LogArray[static_cast<std::size_t>(entry)].str();
  };
  const std::string report(100000, 'r');
  File(1, report, "Age");
  EXPECT_TRUE(shownIsStored(0));
  EXPECT_EQ(Stats1::Out1, report);
  state.chartProc = 8;
  state.filterData = true;
  Stats1::Out1 = "forecast";
  Tools1::LogOutput1("Sales", "NA");
  EXPECT_TRUE(shownIsStored(1));
  state.error1 = true;
  Tools1::ErrorLog("Freq", "No data");
  EXPECT_TRUE(shownIsStored(2));
  OutputPage::ClickRow(0);
  EXPECT_TRUE(shownIsStored(0));
  // The edit goes to entry 0, which ClickRow made current, and the text area again refers to the
  // stored string. Entry 1 keeps its own text; its two leading line ends come from the active
  // filter with an empty description.
  EXPECT_TRUE(OutputPage::TextEdited("edited"));
  EXPECT_TRUE(shownIsStored(0));
  EXPECT_EQ(Stats1::LogArray[0], "edited");
  EXPECT_EQ(Stats1::LogArray[1], "\n\nforecast");
}

// Filing shares the text Out1 holds with the entry and the text area: none of them is
// a copy. While a filter is active a procedure or forecast entry is one new text, the
// description in front of the report, and Out1 keeps the bare report. A report given to
// Out1 afterwards leaves the filed entry and the text area as they were.
TEST_F(OutputLogTest, FilingSharesTheReportOut1Holds) {
  const struct {
    const char* road;
    bool filter;
    bool prefixed;  // the entry is the filter description and the report
    bool shown;     // filing shows the entry (a calculator's caller shows it itself)
  } cases[] = {
      {"procedure", false, false, true},   {"procedure", true, true, true},
      {"forecast", false, false, true},    {"forecast", true, true, true},
      {"calculator", false, false, false}, {"calculator", true, false, false},
  };
  state.statProc = 1;
  state.chartProc = 8;
  state.filterMsg = "Filter: age > 30";
  for (const auto& c : cases) {
    const std::string road = c.road;
    state.filterData = c.filter;
    // At 200000 characters the text must live on the heap. A short string may sit inside the
    // string object itself, and its address would then change on a move, which would defeat the
    // pointer check below.
    const std::string bare = std::string(200000, 'r') + road;
    std::string report = bare;
    const char* const built = report.data();
    Stats1::Out1 = std::move(report);
    EXPECT_EQ(Stats1::Out1.str().data(), built) << road;  // moved in, not copied
    if (road == "procedure") Tools1::LogOutput("Age", "NA");
    if (road == "forecast") Tools1::LogOutput1("Sales", "NA");
    if (road == "calculator") Tools1::LogOutput2("Mean CI");

    // This refers into LogArray and is taken after the filing, because a growing array can move
    // its elements. Nothing more is filed in this pass, so it stays valid to the end.
    const Text::Shared& entry = Stats1::LogArray[static_cast<std::size_t>(Stats1::LogListCount - 1)];
    const std::string filed = c.prefixed ? "Filter: age > 30\n\n" + bare : bare;
    EXPECT_EQ(Stats1::Out1, bare) << road;
    EXPECT_EQ(entry, filed) << road;
    // Without a prefix both must share one storage. With one they must differ, or Out1 would carry
    // the filter description too.
    EXPECT_EQ(entry.SameAs(Stats1::Out1), !c.prefixed) << road;
    if (c.shown) { EXPECT_EQ(&MainWindow::Output.Text(), &entry.str()) << road; }

    // Out1 must take up a new text rather than overwrite the shared one, or the filed entry would
    // turn into "next report" as well.
    Stats1::Out1 = "next report";
    EXPECT_EQ(entry, filed) << road;
    if (c.shown) { EXPECT_EQ(&MainWindow::Output.Text(), &entry.str()) << road; }
  }
}

TEST_F(OutputLogTest, ErrorEntries) {
  // Without the error flag nothing changes.
  state.statProc = 1;
  Tools1::ErrorLog("Frequencies", "Select a variable.");
  EXPECT_EQ(Stats1::LogListCount, 0);
  EXPECT_TRUE(grid.empty());
  EXPECT_FALSE(Tools1::OutputChanged);

  state.error1 = true;
  Tools1::ErrorLog("Frequencies", "Select a variable.");
  const std::string rule(75, '-');
  EXPECT_EQ(Stats1::LogArray[0],
            "Frequencies - Error\n\n" + rule + "\n\nSelect a variable.\n\n" + rule + "\n");
  EXPECT_EQ(MainWindow::LogList.Cell(0, 0), "Frequencies - Error");
  EXPECT_EQ(MainWindow::LogList.RowPicture(0), "Output110");
  EXPECT_EQ(MainWindow::Output.Text(), Stats1::LogArray[0]);
  // Unlike a procedure report, an error entry sends nothing to the status line.
  EXPECT_TRUE(statuses.empty());
  EXPECT_TRUE(Tools1::OutputChanged);
  // statProc is still 1, a code for which ErrorGridRows gives a single row.
  ASSERT_EQ(grid.size(), 1u);
  EXPECT_EQ(grid[0], (OutputLog::GridRow{{"Error: See Output Log"}, "Output110"}));

  // With a control variable (name stored with blanks) the control line follows the rule.
  state.hasControl = true;
  // The blanks around the name must be trimmed, or the entry would read "Controlling for   Sex  =
  // Male".
  state.controlName = "  Sex ";
  state.controlOp = "=";
  state.controlValueLabel = "Male";
  Tools1::ErrorLog("T-Test", "Too few cases.");
  EXPECT_EQ(Stats1::LogArray[1],
            "T-Test - Error\n\n" + rule + "\n\nControlling for Sex = Male\n\nToo few cases.\n\n" + rule + "\n");
  EXPECT_EQ(Stats1::LogListCount, 2);
  EXPECT_EQ(Stats1::LogListIndex, 1);
  // With neither control line nor message, the line ends around the empty message stay, which
  // leaves four in a row between the two rules.
  EXPECT_EQ(OutputLog::ErrorText("X - Error", "", ""), "X - Error\n\n" + rule + "\n\n\n\n" + rule + "\n");
}

// The codes tested fall into four shapes: 7 and 8 give one row of two cells, 17 and 19 an empty
// row before the error row, 3, 4 and 14 two empty rows after it, and 1 the error row alone.
TEST(OutputLogTitles, ErrorGridRowsByProcedureCode) {
  using R = OutputLog::GridRow;
  const R err{{"Error: See Output Log"}, "Output110"};
  const R empty{{""}, ""};
  EXPECT_EQ(OutputLog::ErrorGridRows(7), (std::vector<R>{{{"Error    ", "See Output Log"}, "Output110"}}));
  EXPECT_EQ(OutputLog::ErrorGridRows(8), (std::vector<R>{{{"Error    ", "See Output Log"}, "Output110"}}));
  EXPECT_EQ(OutputLog::ErrorGridRows(17), (std::vector<R>{empty, err}));
  EXPECT_EQ(OutputLog::ErrorGridRows(19), (std::vector<R>{empty, err}));
  EXPECT_EQ(OutputLog::ErrorGridRows(3), (std::vector<R>{err, empty, empty}));
  EXPECT_EQ(OutputLog::ErrorGridRows(4), (std::vector<R>{err, empty, empty}));
  EXPECT_EQ(OutputLog::ErrorGridRows(14), (std::vector<R>{err, empty, empty}));
  EXPECT_EQ(OutputLog::ErrorGridRows(1), (std::vector<R>{err}));
}

TEST_F(OutputLogTest, DeletingSelectedEntries) {
  for (int i = 0; i < 5; ++i) File(1, "text " + std::to_string(i), "V" + std::to_string(i));
  MainWindow::LogList.SetListIndex(1);
  // Row 3 joins row 1 in the selection, so two separate rows go in one call. Once row 1 is gone,
  // V3 stands at 2 and V4 at 3; a deletion that used the old index 3 would remove V4 and keep V3.
  MainWindow::LogList.SetSelected(3, true);
  // Gives V2 a picture of its own, to show below that it moves with its entry from row 2 to row 1.
  MainWindow::LogList.SetRowPicture(2, "Output110");
  Tools1::OutputChanged = false;
  Tools1::LogItemDelete();

  EXPECT_EQ(Titles(), (std::vector<std::string>{"Freq-V0", "Freq-V2", "Freq-V4"}));
  EXPECT_EQ(Stats1::LogListCount, 3);
  EXPECT_EQ(Stats1::LogArray[0], "text 0");
  EXPECT_EQ(Stats1::LogArray[1], "text 2");
  EXPECT_EQ(Stats1::LogArray[2], "text 4");
  EXPECT_EQ(MainWindow::LogList.RowPicture(1), "Output110");
  EXPECT_EQ(MainWindow::LogList.ListIndex(), 0);
  EXPECT_EQ(Stats1::LogListIndex, 0);
  EXPECT_EQ(MainWindow::Output.Text(), "text 0");
  EXPECT_EQ(statuses.back(), "Freq-V0");
  EXPECT_TRUE(Tools1::OutputChanged);  // the log changed

  // No row selected: nothing removed, the first entry becomes current, the flag stays.
  MainWindow::LogList.SetListIndex(-1);
  // A stale index, so the 0 expected below must come from the call itself.
  Stats1::LogListIndex = 2;
  Tools1::OutputChanged = false;
  Tools1::LogItemDelete();
  EXPECT_EQ(Stats1::LogListCount, 3);
  EXPECT_EQ(Stats1::LogListIndex, 0);
  EXPECT_EQ(MainWindow::Output.Text(), "text 0");
  EXPECT_FALSE(Tools1::OutputChanged);

  // Deleting every entry leaves the reset state; the next filing stores at 0.
  for (int i = 0; i < 3; ++i) MainWindow::LogList.SetSelected(i, true);
  // Raised beforehand to show that emptying the log clears the flag, whereas deleting some of the
  // entries raised it.
  Tools1::OutputChanged = true;
  Tools1::LogItemDelete();
  EXPECT_EQ(Stats1::LogListCount, 0);
  EXPECT_EQ(MainWindow::LogList.ListCount(), 0);
  EXPECT_EQ(Stats1::LogArray, std::vector<Text::Shared>{Text::Shared()});
  EXPECT_EQ(MainWindow::Output.Text(), "");
  EXPECT_FALSE(Tools1::OutputChanged);
  EXPECT_EQ(statuses.back(), "Ready");
  Tools1::LogItemDelete();  // on an empty log: the same reset state
  EXPECT_EQ(Stats1::LogArray, std::vector<Text::Shared>{Text::Shared()});
  File(2, "again", "X");
  // A filing adds one element: the emptied log kept one, so there are two now. A freshly reset log
  // starts with two, hence the three after the first filing in the earlier test.
  EXPECT_EQ(Stats1::LogArray.size(), 2u);
  EXPECT_EQ(Stats1::LogArray[0], "again");
}
