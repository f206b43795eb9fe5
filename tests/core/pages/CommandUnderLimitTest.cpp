// Commands that run out of memory: each runs in a process of its own under an
// address-space limit (command_under_limit), as in a program started under such a limit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../../common/UnderLimit.h"

namespace {

#if !defined(QUILMET_SANITIZED)
using testsupport::Outcome;

std::FILE* Start(const std::string& command, int mb) {
  const std::string line =
      std::string(QUILMET_COMMAND_UNDER_LIMIT) + " " + command + " " + std::to_string(mb) + " 2>&1";
  return ::popen(line.c_str(), "r");
}


// The text after "label " on its line.
std::string Field(std::string out, const std::string& label) {
  out.insert(0, "\n");
  const auto at = out.find("\n" + label + " ");
  if (at == std::string::npos) return "(no " + label + ")";
  const auto from = at + label.size() + 2;
  return out.substr(from, out.find('\n', from) - from);
}
#endif

}  // namespace

// Each kind of command (procedures, the chart builder, the Tables page, a transformation
// that appends a variable, a copy) on a data set of a million distinct values, under a
// limit that leaves it a few megabytes beyond the data set: it ends, not the program. It
// says so in words, and the data set, the output log (with the report filed before it),
// the results grid, the Tables page's sheet and the Recode window's list are as they
// were. Without the limit the same command does its work, so each does reach the memory
// it needs.
TEST(CommandUnderLimit, RunningOutOfMemoryIsSaidAndChangesNothing) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  const std::vector<std::string> commands = {"frequencies", "descriptives", "crosstabulation", "regression",
                                             "chart",       "tables",       "compute",         "copy"};
  for (const std::string& c : commands) {
    // Side by side: each process has a limit of its own.
    std::FILE* const started[] = {Start(c, 4), Start(c, 1 << 20)};
    const std::string out = Outcome(started[0]), free = Outcome(started[1]);
    EXPECT_NE(out.find("message: Out of Memory|You ran out of memory."), std::string::npos) << c << ":\n" << out;
    EXPECT_EQ(out.find("(exit status"), std::string::npos) << c << ":\n" << out;
    EXPECT_EQ(Field(out, "filed"), "0") << c << ":\n" << out;
    EXPECT_EQ(Field(out, "after "), Field(out, "before")) << c << ":\n" << out;
    EXPECT_EQ(free.find("ran out of memory"), std::string::npos) << c << ":\n" << free;
    EXPECT_EQ(free.find("(exit status"), std::string::npos) << c << ":\n" << free;
    EXPECT_TRUE(Field(free, "after ") != Field(free, "before") || Field(free, "made") != Field(out, "made"))
        << c << " changed nothing:\n" << free;
  }
#endif
}
