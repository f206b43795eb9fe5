// The guard every command runs in: memory that runs out part way through a command puts
// back what it had changed and says so.
#include <algorithm>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../common/UnderLimit.h"
#include "../../limit/AddressSpaceLimit.h"
#include "FailingAllocation.h"
#include "ProcTestSupport.h"
#include "mainwindow/controller/CoreRoutines.h"
#include "pages/CommandGuard.h"
#include "pages/TablesControls.h"
#include "tables/Tables.h"
#include "transform/Recode1.h"
#include "ui/NoticeRoutines.h"
#include "ui/Control.h"
#include "ui/Handlers.h"

namespace {

class CommandGuardTest : public ProcFixture {
 protected:
  void SetUp() override {
    ProcFixture::SetUp();
    InstallCoreRoutines();
    LoadData({{"x", {"1", "2", "2", "3"}}, {"g", {"a", "b", "a", "b"}}});
    Choose(1);
    Run(1, {1});  // a report and its grid rows, which a failed command must leave
    Tools1::DataChanged = false;
    notices->shown.clear();
  }

  struct Seen {
    double vars, count, entries;
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> grid;
    std::string shown;
    bool dataChanged;
    bool operator==(const Seen&) const = default;
  };
  static Seen Now() {
    return {Stats1::Vars,     Stats1::Count1, Stats1::LogListCount,        Titles(),
            Grid(),           MainWindow::Output.Text(), Tools1::DataChanged};
  }
};

// A command that appends a variable and cases, files a report, adds grid rows inside an
// unfinished batch and then runs out of memory (or asks for a size no container takes):
// the data set, the log, the text shown and the grid are as before, the grid's batch is
// closed, and the user reads why.
TEST_F(CommandGuardTest, ACommandThatRunsOutOfMemoryChangesNothing) {
  for (const bool lengthError : {false, true}) {
    SCOPED_TRACE(lengthError ? "length error" : "bad_alloc");
    const Seen before = Now();
    const bool ran = MainWindow::GuardMemory("Out of Memory", [lengthError] {
      const double col = Stats1::AppendVariable("made");
      for (int r = 16; r <= 30; ++r) Stats1::SetCell(r, col, "7");
      Stats1::Out1 = std::string("a report cut short");
      Tools1::LogOutput2("Half");
      auto& grid = MainWindow::ExploreListbox;
      grid.BeginUpdate();
      grid.AddRow({"half", "a", "row"});
      if (lengthError) throw std::length_error("vector");
      throw std::bad_alloc();
    });
    EXPECT_FALSE(ran);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Stats1::NameOf(3), "");
    EXPECT_EQ(Stats1::Array1.Text(30, 3), "");
    EXPECT_EQ(MainWindow::ExploreListbox.UpdateDepth(), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Out of Memory|You ran out of memory. The command stopped, and nothing "
                                                   "was changed."});
    notices->shown.clear();
  }
  // A command that ends well is left as it is.
  EXPECT_TRUE(MainWindow::GuardMemory("Out of Memory", [] { Stats1::AppendVariable("kept"); }));
  EXPECT_EQ(Stats1::Vars, 3);
  EXPECT_TRUE(Messages().empty());
}

// Every cell of the data set with its counts, the Tables page's sheet (cells, columns,
// headings, widths) and the Recode window's list.
std::vector<std::string> Everything() {
  std::vector<std::string> out;
  const auto& t = Stats1::Array1;
  for (std::int64_t c = 0; c <= t.ColBound(); ++c)
    for (std::int64_t r = 0; r <= t.RowBound(); ++r) out.push_back(t.Text(r, c));
  for (double v : {Stats1::Vars, Stats1::Count1, Stats1::DEnd, Tools1::DataChanged ? 1.0 : 0.0}) out.push_back(Text::NumStr(v));
  for (const ui::ListBox* list : {&MainWindow::TableSpreadsheet, &Recode1::RecodeList1}) {
    out.push_back(std::to_string(list->ListCount()) + " rows, " + std::to_string(list->ColumnCount()) + " columns " +
                  list->ColumnWidths());
    for (int c = 0; c < list->ColumnCount(); ++c) out.push_back(list->Heading(c));
    for (int r = 0; r < list->ListCount(); ++r)
      for (int c = 0; c < list->ColumnCount(); ++c) out.push_back(list->Cell(r, c));
  }
  out.push_back(std::to_string(Tables::TablesColCount) + " " + Tables::TablesColWidth);
  return out;
}

void RecodeTab(int tab, std::vector<int> rows) {
  Recode1::ResetProperties();
  Recode1::FillVariableList();
  Recode1::TabPanel1.SetValue(tab);
  Recode1::TabChanged();
  for (int r : rows) Recode1::RecodeList1.SetSelected(r, true);
  Recode1::ListClick(rows.back());
}

// Commands that write over what the user has: the Tables page's sheet, and the
// transformations that write over a variable there is (Replace on two variables, a
// recode into the variable its series made, a second Combine into its own result). Made
// to run out of memory at each of their allocations in turn, each leaves every cell, the
// sheet and the lists as they were, and says so in words; past its last allocation it
// does its work.
TEST_F(CommandGuardTest, ACommandThatRunsOutAtAnyPointPutsBackWhatItWroteOver) {
  if (!testsupport::AllocationFailuresAvailable()) GTEST_SKIP() << "no failing allocation under a sanitizer";
  Tables::InstallTablesRoutines();
  std::vector<std::string> x, y, g;
  for (int i = 0; i < 40; ++i) {
    x.push_back(std::to_string(i % 13) + ".5");
    y.push_back("a" + std::to_string(i % 7) + "$");
    g.push_back(std::to_string(i % 3));
  }
  struct Command {
    const char* name;
    std::function<void()> setUp, run;
  };
  const std::vector<Command> commands = {
      {"tables",
       [] {
         // A table of g by g on the sheet, then x by g asked for.
         MainWindow::TableListRow.AddRow({"g", "3"});
         MainWindow::TableListCol.AddRow({"g", "3"});
         MainWindow::RunGuarded(MainWindow::Routines.ProcTablesRun);
         MainWindow::TableListRow.DeleteAllRows();
         MainWindow::TableListRow.AddRow({"x", "1"});
       },
       [] { MainWindow::RunGuarded(MainWindow::Routines.ProcTablesRun); }},
      {"replace",
       [] {
         RecodeTab(3, {0, 1});
         Recode1::TextField6.SetText("5");
         Recode1::TextField7.SetText("five and more");
       },
       [] { Recode1::RunButton(); }},
      {"recode into its own variable",
       [] {
         RecodeTab(0, {0});
         Recode1::RNewVar.SetText("band");
         Recode1::RValue.SetText("6");
         Recode1::RNewVal.SetText("1");
         Recode1::OperatorButton(0, "<");
         Recode1::RunButton();
         Recode1::RValue.SetText("6");
         Recode1::RNewVal.SetText("2");
         Recode1::OperatorButton(0, ">");
       },
       [] { Recode1::RunButton(); }},
      {"combine into its own result",
       [] {
         RecodeTab(2, {0});
         Recode1::OperatorButton(2, "+");
         Recode1::VarButton(1);
         Recode1::DropVariable(2, "g");
         Recode1::TextField5.SetText("sum");
         Recode1::RunButton();
         Recode1::OperatorButton(2, "*");
       },
       [] { Recode1::RunButton(); }},
  };
  // The first difference between two states, as text; empty when they agree.
  auto differ = [](const std::vector<std::string>& a, const std::vector<std::string>& b) -> std::string {
    const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (at.first == a.end() && at.second == b.end()) return {};
    return "\"" + (at.first != a.end() ? *at.first : "") + "\" for \"" + (at.second != b.end() ? *at.second : "") + "\"";
  };
  const std::vector<std::string> refusal = {
      "Out of Memory|You ran out of memory. The command stopped, and nothing was changed."};
  for (const Command& command : commands) [&] {
    SCOPED_TRACE(command.name);
    auto prepare = [&] {
      LoadData({{"x", x}, {"y", y}, {"g", g}});
      MainWindow::TableListRow.DeleteAllRows();
      MainWindow::TableListCol.DeleteAllRows();
      command.setUp();
      Tools1::DataChanged = false;
      notices->shown.clear();
    };
    prepare();
    const std::vector<std::string> before = Everything();
    command.run();
    const std::vector<std::string> done = Everything();
    ASSERT_NE(done, before) << "the command does its work";
    ASSERT_EQ(Messages(), std::vector<std::string>{});
    prepare();
    int refused = 0;
    for (std::int64_t nth = 1;; ++nth) {
      testsupport::FailAllocation(nth);
      command.run();
      testsupport::FailAllocation(0);
      if (!testsupport::AllocationFailed()) break;
      // A failure the command does without (room reserved ahead, helpers that fault
      // memory in) leaves it to do its work.
      const bool wasRefused = !Messages().empty();
      const std::string wrong = differ(Everything(), wasRefused ? before : done);
      ASSERT_EQ(wrong, "") << "allocation " << nth << (wasRefused ? " refused" : " done");
      if (!wasRefused) {
        prepare();
        continue;
      }
      ++refused;
      ASSERT_EQ(Messages(), refusal) << "allocation " << nth;
      notices->shown.clear();
    }
    EXPECT_GT(refused, 10);
  }();
}

// A replacement that runs out of memory leaves the one before it to undo, with its count
// on show: Undo then gives back the cells as they were before that one.
TEST_F(CommandGuardTest, AReplacementThatRunsOutLeavesTheOneBeforeToUndo) {
  if (!testsupport::AllocationFailuresAvailable()) GTEST_SKIP() << "no failing allocation under a sanitizer";
  for (std::int64_t nth = 1; Messages().empty(); ++nth) {
    LoadData({{"y", {"a$", "b$", "c"}}});
    RecodeTab(3, {0});
    Recode1::TextField6.SetText("$");
    Recode1::TextField7.SetText("");
    Recode1::RunButton();
    ASSERT_EQ(Recode1::StaticText13.Text(), "2 replacements");
    Recode1::TextField6.SetText("b");
    Recode1::TextField7.SetText("bee");
    notices->shown.clear();
    testsupport::FailAllocation(nth);
    Recode1::RunButton();
    testsupport::FailAllocation(0);
    ASSERT_TRUE(testsupport::AllocationFailed()) << "never refused";
  }
  EXPECT_EQ(Recode1::StaticText13.Text(), "2 replacements");
  EXPECT_EQ(Stats1::Array1.Text(17, 1), "b");
  Recode1::UndoButton();
  EXPECT_EQ(Recode1::StaticText13.Text(), "2 undone");
  EXPECT_EQ(Stats1::Array1.Text(16, 1), "a$");
  EXPECT_EQ(Stats1::Array1.Text(17, 1), "b$");
}

}  // namespace

namespace {

// A handler of the control kit is the one guard of what it runs: a guarded command inside it
// (a run, a menu command) that runs out of memory stops the handler there, its caller's undo
// runs once, the handler's guard puts back what both changed and says so once; a page
// chosen runs its handler under that guard too; a handler that the event loop dispatches
// while a command waits for it (a question on show) is refused on its own, and the command
// goes on; a refused command's progress notice goes with it.
TEST_F(CommandGuardTest, AHandlerIsTheOneGuardOfWhatItRuns) {
  const std::vector<std::string> refusal = {
      "Out of Memory|You ran out of memory. The command stopped, and nothing was changed."};
  auto changeAndFail = [] {
    Stats1::AppendVariable("made");
    Stats1::Out1 = std::string("a report cut short");
    Tools1::LogOutput2("Half");
    throw std::bad_alloc();
  };
  const Seen before = Now();
  {
    SCOPED_TRACE("a guarded command inside a handler");
    int undone = 0;
    bool after = false;
    ui::RunHandler([&] {
      Stats1::AppendVariable("first");
      MainWindow::GuardMemory("Out of Memory", changeAndFail, [&undone] { ++undone; });
      after = true;
    });
    EXPECT_EQ(undone, 1);
    EXPECT_FALSE(after);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Messages(), refusal);
    notices->shown.clear();
  }
  {
    SCOPED_TRACE("a page chosen");
    ui::TabPanel tabs;
    tabs.OnChange = changeAndFail;
    tabs.SetValue(2);
    EXPECT_EQ(tabs.Value(), 2);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Messages(), refusal);
    notices->shown.clear();
  }
  {
    SCOPED_TRACE("a handler of the event loop inside a command");
    const bool ran = MainWindow::GuardMemory("Out of Memory", [&] {
      Stats1::AppendVariable("kept");
      ui::EnterHandler(changeAndFail);
      EXPECT_EQ(Messages(), refusal);
      EXPECT_EQ(Stats1::Vars, before.vars + 1);
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(Stats1::NameOf(before.vars + 1), "kept");
    notices->shown.clear();
  }
  {
    SCOPED_TRACE("the progress notice");
    const Seen now = Now();
    ui::RunHandler([&] {
      Tools1::Load1(true, "Working");
      changeAndFail();
    });
    EXPECT_FALSE(Tools1::Load1Active);
    EXPECT_EQ(Now(), now);
    EXPECT_EQ(Messages(), refusal);
  }
}

// What a failed command filed, stored and wrote over goes back before its caller's undo
// runs (an undo reaches the window's parts, which ask Qt for memory that those held):
// whether the command's own guard meets the failure inside a handler's or alone, the undo
// runs once and finds the log, the text shown, the grid and the cell as before.
TEST_F(CommandGuardTest, AnUndoFindsWhatTheFailedCommandHeldGivenBack) {
  const Seen before = Now();
  const auto fileAndFail = [] {
    Stats1::Out1 = std::string("a report cut short");
    Tools1::LogOutput2("Half");
    MainWindow::ExploreListbox.AddRow({"half", "a", "row"});
    MainWindow::KeepVariable(1);
    Stats1::SetCell(16, 1, "99");
    throw std::bad_alloc();
  };
  struct AtUndo {
    double entries;
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> grid;
    std::string shown, cell;
  };
  std::vector<AtUndo> seen;
  const auto undo = [&seen] {
    seen.push_back({Stats1::LogListCount, Titles(), Grid(), MainWindow::Output.Text(), Stats1::Array1.Text(16, 1)});
  };
  ui::RunHandler([&] { MainWindow::GuardMemory("Out of Memory", fileAndFail, undo); });
  EXPECT_FALSE(MainWindow::GuardMemory("Out of Memory", fileAndFail, undo));
  ASSERT_EQ(seen.size(), 2u);
  for (const AtUndo& s : seen) {
    EXPECT_EQ(s.entries, before.entries);
    EXPECT_EQ(s.titles, before.titles);
    EXPECT_EQ(s.grid, before.grid);
    EXPECT_EQ(s.shown, before.shown);
    EXPECT_EQ(s.cell, "1");
  }
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(Messages().size(), 2u);
}

// A command keeps back the room that what it adds to the window takes there once laid out
// (the log's rows in its page's list): where the address space has not that much left, it
// is refused in words, its entry taken back and its caller's undo run; where it has, it
// runs as any other.
TEST_F(CommandGuardTest, ACommandKeepsBackTheRoomItsAdditionsTakeOnScreen) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  struct Unregister {
    ~Unregister() { MainWindow::RegisterShownRoom("rows in the test", {}); }
  } unregister;
  limit::AddressSpaceLimit room(256);
  ASSERT_TRUE(room.Set());
  struct Lift {
    limit::AddressSpaceLimit& room;
    ~Lift() { room.Lift(); }
  } lift{room};
  for (const double bytesPerEntry : {1024.0, 1e12}) {
    SCOPED_TRACE(bytesPerEntry);
    MainWindow::RegisterShownRoom("rows in the test", [bytesPerEntry] { return Stats1::LogListCount * bytesPerEntry; });
    const double entries = Stats1::LogListCount;
    int undone = 0;
    notices->shown.clear();
    ui::RunHandler([&] {
      MainWindow::GuardMemory(
          "Out of Memory",
          [] {
            Stats1::Out1 = std::string("a report");
            Tools1::LogOutput2("Entry");
          },
          [&undone] { ++undone; });
    });
    const bool fits = bytesPerEntry < 1e6;
    EXPECT_EQ(Stats1::LogListCount, fits ? entries + 1 : entries);
    EXPECT_EQ(undone, fits ? 0 : 1);
    EXPECT_EQ(Messages().size(), fits ? 0u : 1u);
  }
#endif
}

}  // namespace
