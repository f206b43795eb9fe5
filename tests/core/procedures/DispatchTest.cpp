#include <stdexcept>

#include "../common/ProcedureRows.h"
#include "ExploreTestSupport.h"
#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "mainwindow/controller/WindowLinks.h"
#include "model/Tools1.h"
#include "output/ExploreStore.h"
#include "output/OutputLog.h"
#include "pages/ExploreOptions.h"
#include "pages/OutputLogControls.h"
#include "pages/ExploreControls.h"
#include "pages/WindowFrame.h"
#include "procedures/ProcedureResult.h"
#include "procedures/ProcedureRoutines.h"
#include "procedures/Procedures.h"

using namespace MainWindow;

namespace {

// Installs a recording routine in every slot: each call notes its routine and the
// variables of the call.
class DispatchTest : public ExplorePageFixture {
 protected:
  void SetUp() override {
    ExplorePageFixture::SetUp();
    auto& p = Stats1::Procedures;
    std::pair<std::function<void()>*, const char*> slots[] = {
        {&p.ProcFreq, "Freq"},           {&p.ProcDescriptive, "Desc"},      {&p.ProcXtab, "Xtab"},
        {&p.ExploreTTest, "TTest"},      {&p.ProcANOVA, "Anova"},           {&p.ProcCorrelationMatrix, "Pearson"},
        {&p.OLS, "OLS"},                 {&p.Logistic, "Logistic"},         {&p.ProcRandSample, "Sample"},
        {&p.ProcRandIter, "Iter"},       {&p.ProcList, "List"},             {&p.ProcDiagnostic, "Diag"},
        {&p.RunAppraisal, "Appraisal"},  {&p.ProcSpearman, "Spearman"},     {&p.ExplorePBiserial, "PBis"},
        {&p.ExploreMWhitney, "MWhitney"}, {&p.ProcKruskalWallis, "Kruskal"}, {&p.ProcTTestPaired, "Paired"},
        {&p.ProcWilcoxonSignedR, "Wilcoxon"}};
    for (auto [slot, name] : slots) {
      std::string n = name;
      *slot = [this, n] { calls.push_back(n + " " + Vars()); };
    }
    p.ExploreC = [this] { ++matrixPrints; };
  }
  static std::string Vars() {
    return Text::NumStr(Stats1::DCY) + "," + Text::NumStr(Stats1::DCX);
  }
  static void Roles(std::vector<int> dv, std::vector<int> iv) {
    for (int c : dv) DVList.AddRow({"v" + std::to_string(c), std::to_string(c)});
    for (int c : iv) IVList.AddRow({"v" + std::to_string(c), std::to_string(c)});
  }
  std::vector<std::string> Run(double code) {
    calls.clear();
    Stats1::StatProc = code;
    Stats1::RunProc();
    return calls;
  }
  std::vector<std::string> calls;
  int matrixPrints = 0;
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(DispatchTest, EveryCodeCallsItsRoutineInTheListOrder) {
  Roles({1, 2}, {3, 4, 5});
  auto pairs = [](const std::string& n) {
    return V{n + " 1,3", n + " 1,4", n + " 1,5", n + " 2,3", n + " 2,4", n + " 2,5"};
  };
  auto perRow = [](const std::string& n) { return V{n + " 1,0", n + " 2,0"}; };
  struct Case {
    double code;
    V want;
  } cases[] = {
      {1, perRow("Freq")},      {2, perRow("Desc")},        {3, pairs("Xtab")},     {4, pairs("TTest")},
      {5, pairs("Anova")},      {7, perRow("OLS")},         {8, perRow("Logistic")}, {9, {}},
      {10, perRow("Iter")},     {11, {"List 0,0"}},         {12, pairs("Diag")},    {14, pairs("Appraisal")},
      {16, pairs("PBis")},      {17, pairs("MWhitney")},    {18, pairs("Kruskal")}, {19, pairs("Paired")},
      {20, pairs("Wilcoxon")},  {21, {}},                   {2.5, {}},
  };
  for (const Case& c : cases) {
    Stats1::DCY = Stats1::DCX = 0;
    EXPECT_EQ(Run(c.code), c.want) << "code " << c.code;
  }
  // The two correlation codes pair each dependent row with itself and every later row,
  // and the matrix is printed after the run.
  for (auto [code, name] : {std::pair{6.0, "Pearson"}, std::pair{15.0, "Spearman"}}) {
    std::string n = name;
    matrixPrints = 0;
    EXPECT_EQ(Run(code), (V{n + " 1,1", n + " 1,2", n + " 2,2"}));
    EXPECT_EQ(matrixPrints, 1);
  }
}

TEST_F(DispatchTest, CorrelationMatrixCountersAndDimensions) {
  Roles({1, 2, 3}, {});
  std::vector<std::string> counters;
  Stats1::Procedures.ProcCorrelationMatrix = [&] {
    counters.push_back(Text::NumStr(Stats1::ExC) + "/" + Text::NumStr(Stats1::ExR));
  };
  Run(6);
  EXPECT_EQ(counters, (V{"1/0", "1/1", "1/2", "2/1", "2/2", "3/2"}));
  EXPECT_EQ(Stats1::ExMatrix.Bound1(), 3);
  EXPECT_EQ(Stats1::ExMatrix.Bound3(), 3);
}

TEST_F(DispatchTest, MeansByGroupRunsEachGroupThenTheClosingCall) {
  LoadData({{"y", {"1", "2", "3", "4", "5"}}, {"g", {"d", "b", "a", "c", "b"}}, {"none", {"", "", "", "", ""}}});
  std::vector<std::string> seen;
  Stats1::Procedures.ProcDescriptive = [&] {
    seen.push_back(Text::NumStr(Stats1::Ek) + ":" + Stats1::EXPL + (Tools1::SuppressEnd ? " end" : ""));
  };
  Roles({1}, {2});
  Run(13);
  EXPECT_EQ(seen, (V{"3:a", "3:b", "3:c", "3:d", "0:d end"}));
  // A grouping variable without a value: only the closing call.
  seen.clear();
  IVList.DeleteAllRows();
  Roles({}, {3});
  Run(13);
  EXPECT_EQ(seen, (V{"0: end"}));
  // Without a grouping variable it runs as descriptives.
  seen.clear();
  IVList.DeleteAllRows();
  Tools1::SuppressEnd = false;
  Run(13);
  EXPECT_EQ(seen, (V{"0:"}));
}

TEST_F(DispatchTest, ControlAllRunsOncePerControlValue) {
  LoadData({{"y", {"1", "2", "3", "4"}}, {"z", {"b", "a", "c", "a"}}});
  std::vector<std::string> seen;
  Stats1::Procedures.ProcFreq = [&] {
    seen.push_back(CtlVal.Text() + Cases::ControlOpText(Stats1::DCZOp) + Stats1::ControlValue);
  };
  Roles({1}, {});
  Stats1::DCZ = 2;
  Stats1::DCZOp = Cases::ControlOp::All;
  Run(1);
  EXPECT_EQ(seen, (V{"a=a", "b=b", "c=c"}));
  EXPECT_EQ(Stats1::DCZOp, Cases::ControlOp::All);
  EXPECT_EQ(CtlVal.Text(), "c");
  // Codes that have no run per control value run nothing in those passes.
  calls.clear();
  EXPECT_EQ(Run(10), V{});
}

// Each pass of "All" hands its value to the control test in the separator in force,
// so every pass selects the cases of its value, fractional values included.
TEST_F(DispatchTest, ControlAllPassesSelectTheirCasesUnderEitherSeparator) {
  for (const char sep : {'.', ','}) {
    Stats1::SetDecimalSep(std::string(1, sep));
    auto in = [sep](const std::string& t) { return InSeparator({t}, sep)[0]; };
    LoadData({{"y", {"1", "2", "3", "4", "5"}}, {"dose", InSeparator({"0.5", "1", "0.5", "2", "2.5"}, sep)}});
    std::vector<std::string> seen;
    Stats1::Procedures.ProcFreq = [&] {
      const Stats1::CaseSelector use(Stats1::DCY, true);
      int n = 0;
      for (std::int64_t r = Stats1::kFirstCaseRow; r <= Text::TruncIndex(Stats1::DEnd); ++r) n += use.Use(r) ? 1 : 0;
      seen.push_back(CtlVal.Text() + ":" + std::to_string(n));
    };
    Roles({1}, {});
    Stats1::DCZ = 2;
    Stats1::DCZOp = Cases::ControlOp::All;
    Run(1);
    EXPECT_EQ(seen, (V{in("0.5") + ":2", "1:1", "2:1", in("2.5") + ":1"})) << sep;
    DVList.DeleteAllRows();
  }
  Stats1::SetDecimalSep(".");
}

TEST_F(DispatchTest, ControlValueFieldIsCopiedBeforeTheRun) {
  Roles({1}, {});
  std::string value;
  Stats1::Procedures.ProcFreq = [&] { value = Stats1::ControlValue; };
  CtlVal.SetText(" 7 ");
  Run(1);
  EXPECT_EQ(value, " 7 ");
}

// A control value compared by ">", "<" or "<>" must be a number: any other is refused in
// words before a routine runs; "=" takes a text, and a number runs.
TEST_F(DispatchTest, AControlValueThatIsNoNumberIsRefusedWhereNumbersAreCompared) {
  Roles({1}, {});
  Stats1::DCZ = 3;
  struct Case {
    Cases::ControlOp op;
    const char* value;
    bool runs;
  };
  const Case cases[] = {{Cases::ControlOp::Greater, "1e999", false}, {Cases::ControlOp::Less, "abc", false},
                        {Cases::ControlOp::NotEqual, "NaN", false},  {Cases::ControlOp::Greater, "inf", false},
                        {Cases::ControlOp::Less, "0x10", false},     {Cases::ControlOp::Greater, "1,5", false},
                        {Cases::ControlOp::Greater, " 1.5 ", true},  {Cases::ControlOp::NotEqual, "-2", true},
                        {Cases::ControlOp::Equal, "North", true}};
  for (const Case& c : cases) {
    Stats1::DCZOp = c.op;
    CtlVal.SetText(c.value);
    const std::size_t before = Messages().size();
    EXPECT_EQ(Run(1), c.runs ? V{"Freq 1,0"} : V{}) << c.value;
    ASSERT_EQ(Messages().size(), before + (c.runs ? 0 : 1)) << c.value;
    if (!c.runs) {
      EXPECT_EQ(Messages().back(), "Procedure Help|Please enter a number as the control value: " +
                                       Cases::ControlOpText(c.op) + " compares numbers.");
    }
    EXPECT_FALSE(Stats1::ProcEnd);
  }
}

TEST_F(DispatchTest, EarlyPathsAndTheClosingSteps) {
  const std::string none = "Procedure Help|No variable has been selected for analysis.";
  // Nothing chosen: the message, no routine, still the closing steps.
  ExploreListbox.SetHeading(1, "Mean");
  EXPECT_EQ(Run(1), V{});
  EXPECT_EQ(Messages(), V{none});
  EXPECT_EQ(ExploreListbox.Heading(1), "");
  EXPECT_EQ(Status1.Text(), "Explore Summary  -  See Output Log for Additional Statistics");
  // List cases reports its own empty list; the random sample runs without a variable.
  EXPECT_EQ(Run(11), V{"List 0,0"});
  EXPECT_EQ(Run(9), V{"Sample 0,0"});
  EXPECT_EQ(Messages().size(), 1u);
  // Code 0 runs descriptives and stays 2; without a variable it shows the message.
  EXPECT_EQ(Run(0), V{});
  EXPECT_EQ(Messages().size(), 2u);
  Roles({4}, {});
  EXPECT_EQ(Run(0), V{"Desc 4,0"});
  EXPECT_EQ(Stats1::StatProc, 2);
  // An error left by the last call skips the matrix print and is cleared at the end.
  Stats1::Procedures.ProcCorrelationMatrix = [] { Stats1::Error1 = true; };
  matrixPrints = 0;
  EXPECT_EQ(Run(6), V{});
  EXPECT_EQ(matrixPrints, 0);
  EXPECT_FALSE(Stats1::Error1);
  EXPECT_FALSE(Stats1::ProcEnd);
  // Explore-all mode runs one Pearson correlation without reading the lists.
  DVList.DeleteAllRows();
  Stats1::Procedures.ProcCorrelationMatrix = [this] { calls.push_back("Pearson"); };
  Chart11::ExploreAll = true;
  EXPECT_EQ(Run(6), V{"Pearson"});
  EXPECT_EQ(Messages().size(), 2u);
}

TEST_F(DispatchTest, ProgressNoticeAboveFiftyThousandCases) {
  Roles({1}, {});
  for (double count : {50000.0, 50001.0}) {
    notices->shown.clear();
    Stats1::Count1 = count;
    Run(1);
    std::vector<std::string> progress;
    for (const auto& s : notices->shown)
      if (s.kind.rfind("progress", 0) == 0) progress.push_back(s.kind + " " + s.text);
    if (count == 50000) EXPECT_TRUE(progress.empty());
    else EXPECT_EQ(progress, (V{"progress Running . . .", "progress-close Ready"}));
    EXPECT_FALSE(Tools1::Load1Active);
  }
}

TEST_F(DispatchTest, MissingRoutineIsReportedNotRun) {
  Roles({1}, {2});
  Stats1::Procedures.ProcXtab = nullptr;
  ExploreListbox.SetHeading(1, "kept");
  EXPECT_EQ(Run(3), V{});
  EXPECT_EQ(Status1.Text(), "The Crosstabulation procedure is not available yet.");
  EXPECT_EQ(ExploreListbox.Heading(1), "kept");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DispatchTest, PairProcedureWithoutSecondVariableSaysSo) {
  Roles({1}, {});
  Tools1::IVListTitle = "Categorical";
  EXPECT_EQ(Run(4), V{});
  EXPECT_EQ(Messages(), V{"Procedure Help|No variable has been selected for Categorical."});
  EXPECT_EQ(Status1.Text(), "Ready");
}

TEST_F(DispatchTest, ControlAllWithACorrelationMatrixGivesAMessage) {
  LoadData({{"y", {"1", "2"}}, {"z", {"a", "b"}}});
  Roles({1, 1}, {});
  Stats1::DCZ = 2;
  Stats1::DCZOp = Cases::ControlOp::All;
  for (double code : {6.0, 15.0}) {
    notices->shown.clear();
    matrixPrints = 0;
    EXPECT_EQ(Run(code), V{}) << code;  // no pair, and no matrix of zeros printed
    EXPECT_EQ(matrixPrints, 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Status1.Text(), "Ready");
  }
}

TEST_F(DispatchTest, NoConstantIsReadFromItsBoxWhenTheRunStarts) {
  Roles({1}, {2});
  double origin = 0;
  Stats1::Procedures.OLS = [&] { origin = Multivariate::Origin1; };
  CheckBox3.SetValue(true);  // ticked without its click handler running
  Run(7);
  EXPECT_EQ(origin, 2);
  CheckBox3.SetValue(false);
  Run(7);
  EXPECT_EQ(origin, 1);
}

TEST_F(DispatchTest, NoSecondRunOrListChangeWhileARunIsInProgress) {
  LoadData({{"a", {"1"}}, {"b", {"2"}}});
  Roles({1}, {});
  int runs = 0;
  Stats1::Procedures.ProcFreq = [&] {
    ++runs;
    EXPECT_TRUE(Stats1::RunProcActive);
    EXPECT_TRUE(MainWindow::Busy());
    Stats1::RunProc();  // a second Run
    PickVars({1});
    RoleList_DropObject(Role::Dependent);
    RoleList_DoubleClick(Role::Dependent);
    CtlVar_DropObject();
  };
  Run(1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Rows(DVList), V{"v1:1"});
  EXPECT_EQ(CtlVar.ListCount(), 0);
  EXPECT_FALSE(Stats1::RunProcActive);
  EXPECT_FALSE(MainWindow::Busy());
}

TEST_F(DispatchTest, ARoutineThatThrowsLeavesTheRunFlagsAsTheyWere) {
  LoadData({{"y", {"1", "2"}}, {"z", {"a", "b"}}});
  Roles({1}, {});
  Stats1::DCZ = 2;
  Stats1::DCZOp = Cases::ControlOp::All;
  Stats1::Count1 = 60000;
  Stats1::Procedures.ProcFreq = [] { throw std::runtime_error("boom"); };
  Stats1::StatProc = 1;
  EXPECT_THROW(Stats1::RunProc(), std::runtime_error);
  EXPECT_FALSE(Stats1::ProcEnd);
  EXPECT_FALSE(Tools1::Load1Active);
  EXPECT_FALSE(Stats1::RunProcActive);
  EXPECT_EQ(Stats1::DCZOp, Cases::ControlOp::All);
  // The next run goes ahead.
  Stats1::Procedures.ProcFreq = [this] { calls.push_back("Freq"); };
  EXPECT_EQ(Run(1), (V{"Freq", "Freq"}));
}

TEST_F(DispatchTest, ACodeNoProcedureHasIsRefusedAsAFailedRun) {
  MainWindow::InstallWindowLinks();  // the output log files entries as in the window
  Roles({1}, {2});
  for (double code : {procrows::CodeBeyondTheTable(), 2.5, 1e13}) {
    SCOPED_TRACE(code);
    notices->shown.clear();
    const double entries = Stats1::LogListCount;
    EXPECT_EQ(Run(code), V{});
    const std::string message = "There is no procedure with the code " + Text::NumStr(code) + " to run.";
    EXPECT_EQ(Messages(), V{"Procedure Help|" + message});
    ASSERT_EQ(Stats1::LogListCount, entries + 1);
    const auto last = static_cast<std::size_t>(entries);
    EXPECT_NE(Stats1::LogArray[last].str().find(message), std::string::npos);
    EXPECT_EQ(LogList.Cell(static_cast<int>(last), 0), "Procedure - Error");
    EXPECT_EQ(Status1.Text(), "Ready");
    EXPECT_EQ(matrixPrints, 0);
    EXPECT_FALSE(Stats1::Error1);
    EXPECT_FALSE(Stats1::ProcEnd);
  }
}

// Each call of a routine is finished from the result it fills, by the row of the code
// run: its control rows before its rows, its report filed under the row's log title, its
// grid saved under the row's code, the run counted and the extra decimals reset as the row
// says; a refusal files its error entry and the row's error rows, and no report.
TEST_F(DispatchTest, EachCallIsFinishedFromItsResultByTheRowOfItsCode) {
  OutputLog::ResetLinks();
  InstallWindowLinks();
  InstallResultStoreRoutines();
  Stats1::RegisterProcedureResults();
  auto routine = [] {
    Stats1::DecimalAdjust = 1;
    if (Stats1::DCY == 1) return Stats1::Refuse("Refused", "Too few cases.");
    Stats1::ProcedureResult r = Stats1::ProcedureResult::Report("the report", "v2", "v3");
    r.controlRows = {"control", ""};
    r.rows = [](ui::ListBox& g) { g.AddRow(std::vector<std::string>{"row", "2"}); };
    Stats1::FinishCall(r);
  };
  Stats1::Procedures.ProcFreq = Stats1::Procedures.ExploreTTest = Stats1::Procedures.ProcANOVA = routine;
  Stats1::Procedures.ExploreMWhitney = routine;
  const struct {
    double code;
    const char* title;
    double runs, decimals;
    V grid;
  } rows[] = {
      {1, "Freq-v2", 0, 0, {"Error: See Output Log", "control", "", "row"}},
      {4, "t Test-v2 by v3", 1, 0, {"Error: See Output Log", "", "", "control", "", "row"}},
      {5, "ANOVA-v2 by v3", 1, 1, {"Error: See Output Log", "control", "", "row"}},
      {17, "Mann Whitney-v2 by v3", 2, 0, {"", "Error: See Output Log", "control", "", "row"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.code);
    DVList.DeleteAllRows();
    IVList.DeleteAllRows();
    Roles({1, 2}, r.code == 1 ? std::vector<int>{} : std::vector<int>{3});
    ExploreListbox.DeleteAllRows();
    Tools1::ExpCount = 0;
    const double entries = Stats1::LogListCount;
    Run(r.code);
    EXPECT_EQ(Stats1::Out1.str(), "the report");
    EXPECT_EQ(Tools1::ExpCount, r.runs);
    EXPECT_EQ(Stats1::DecimalAdjust, r.decimals);
    ASSERT_EQ(Stats1::LogListCount, entries + 2);
    EXPECT_EQ(LogList.Cell(LogList.LastIndex() - 1, 0), "Refused - Error");
    EXPECT_EQ(LogList.Cell(LogList.LastIndex(), 0), r.title);
    auto grid = [] {
      V cells;
      for (int k = 0; k < ExploreListbox.ListCount(); ++k) cells.push_back(ExploreListbox.Cell(k, 0));
      return cells;
    };
    EXPECT_EQ(grid(), r.grid);
    // The rows were saved under the code run and come back when it is chosen again.
    ExploreListbox.DeleteAllRows();
    Routines.ExploreListLoad(r.code);
    EXPECT_EQ(grid(), r.grid);
  }
}

// The chart data kept with a result row are written after the row is appended and the
// grid saved, since the row's store keys them to the grid's last row, and the canvas
// repaints after them, once.
TEST_F(DispatchTest, ARowsChartIsKeptAfterTheGridIsSavedAndBeforeTheRepaint) {
  V steps;
  Routines.ExploreListSave = [&](double code) { steps.push_back("save " + Text::NumStr(code)); };
  const int listener = GraphCanvas.Subscribe([&](ui::Change c, int, int) {
    if (c == ui::Change::Refresh) steps.push_back("repaint");
  });
  Stats1::Procedures.ProcDescriptive = [&] {
    steps.clear();
    Stats1::ProcedureResult r = Stats1::ProcedureResult::Report("the report", "v1", "");
    r.rows = [](ui::ListBox& g) { g.AddRow("row"); };
    r.rowChart = [&] { steps.push_back("chart of row " + std::to_string(ExploreListbox.LastIndex())); };
    Stats1::FinishCall(r);
  };
  Roles({1}, {});
  Run(2);
  GraphCanvas.Unsubscribe(listener);
  EXPECT_EQ(steps, (V{"save 2", "chart of row 0", "repaint"}));
}

// A correlation matrix's report is made once its calls are done, and the run's ending
// finishes it: one entry filed after the calls' endings, its chart data written after
// the entry and one repaint; it adds no grid row, saves no grid and counts no run beyond
// its calls.
TEST_F(DispatchTest, AMatrixReportIsFinishedByTheRunsEnding) {
  V steps;
  Routines.ExploreListSave = [&](double code) { steps.push_back("save " + Text::NumStr(code)); };
  const int listener = GraphCanvas.Subscribe([&](ui::Change c, int, int) {
    if (c == ui::Change::Refresh) steps.push_back("repaint");
  });
  Stats1::Procedures.ProcCorrelationMatrix = [] {
    Stats1::ProcedureResult r;
    r.kind = Stats1::ProcedureResult::Kind::Rows;
    r.rows = [](ui::ListBox& g) { g.AddRow("cell"); };
    Stats1::FinishCall(r);
  };
  const double entries = Stats1::LogListCount;
  Stats1::Procedures.ExploreC = [&] {
    Stats1::ProcedureResult r = Stats1::ProcedureResult::Report("the matrix", "NA", "NA");
    r.rowChart = [&] { steps.push_back("chart after " + Text::NumStr(Stats1::LogListCount - entries) + " entry"); };
    Stats1::FinishRun(r);
  };
  Roles({1, 2}, {});
  Tools1::ExpCount = 0;
  Run(6);
  GraphCanvas.Unsubscribe(listener);
  // The run starts with the chart cleared and repainted; pairs (1, 1), (1, 2), (2, 2).
  EXPECT_EQ(steps, (V{"repaint", "save 6", "save 6", "save 6", "chart after 1 entry", "repaint"}));
  EXPECT_EQ(Stats1::Out1.str(), "the matrix");
  EXPECT_EQ(Stats1::LogArray[static_cast<std::size_t>(entries)], "the matrix");
  EXPECT_EQ(Stats1::LogListCount, entries + 1);
  EXPECT_EQ(ExploreListbox.ListCount(), 3);
  EXPECT_EQ(Tools1::ExpCount, 3);
}
