// The guard every command runs in: memory that runs out part way through a command puts
// back what it had changed and says so.
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProcTestSupport.h"
#include "mainwindow/controller/CoreRoutines.h"
#include "pages/CommandGuard.h"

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

}  // namespace
