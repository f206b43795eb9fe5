// The command line: answers on the terminal, "--" ends the options, others are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/controller/CommandLine.h"

namespace {

using Action = CommandLine::Start::Action;
using Words = std::vector<std::string>;

// Runs a table of argument lists through Read and compares action, documents and exit code, then
// checks the wording of the answers. A word with a leading dash decides the action unless it is a
// lone "-" or follows the first "--", where it counts as a document.
TEST(CommandLine, OptionsAnswerOrEndAndEveryOtherWordIsADocument) {
  struct Case {
    Words arguments;
    Action action;
    Words documents;
    int exitCode;
  } cases[] = {
      {{}, Action::Run, {}, 0},
      {{"a.dcs", "b c.txt"}, Action::Run, {"a.dcs", "b c.txt"}, 0},
      {{"--help"}, Action::Help, {}, 0},
      {{"a.dcs", "--version"}, Action::Version, {}, 0},
      {{"--", "-x.dcs", "--help"}, Action::Run, {"-x.dcs", "--help"}, 0},
      {{"a.dcs", "--", "--"}, Action::Run, {"a.dcs", "--"}, 0},
      {{"-"}, Action::Run, {"-"}, 0},
      {{"-x.dcs"}, Action::Refuse, {}, 2},
      {{"--helpme"}, Action::Refuse, {}, 2},
      {{"-platform", "offscreen"}, Action::Refuse, {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const CommandLine::Start s = CommandLine::Read(c.arguments);
    EXPECT_EQ(s.action, c.action);
    // Help, Version and Refuse leave this list empty, even when a file name came first, as in
    // a.dcs --version.
    EXPECT_EQ(s.documents, c.documents);
    EXPECT_EQ(s.exitCode, c.exitCode);
  }
  EXPECT_EQ(CommandLine::Read({"--bogus"}).text,
            "quilmet: unrecognized option '--bogus'\nTry 'quilmet --help' for more information.\n");
  // rfind with position 0 matches only at the start, so the later lines may change freely.
  EXPECT_EQ(CommandLine::Read({"--help"}).text.rfind("Usage: quilmet [OPTION]... [FILE]...\n", 0), 0u);
  EXPECT_EQ(CommandLine::Read({"--version"}).text.rfind("Quilmet ", 0), 0u);
}

}  // namespace
