// The user's commands through the main window under an address-space limit, each road in
// a process of its own (window_commands_under_limit), several side by side.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/UnderLimit.h"

// Qt ends the process itself when one of its own allocations fails. A large report, the
// log's text in the Output Log's area, asked Qt for more than the limit left: at these
// margins the process ended with a segmentation fault or "terminate ... bad_alloc", inside
// the document's setting of the text or at the area's first layout, on the Kruskal-Wallis
// road (open, Kruskal-Wallis of x by y, the Output Log tab, Line Chart Data) from 120 to
// 160 MB and on the frequencies road (the wide file, the cases file, frequencies of y, the
// Output Log tab) from 160 to 220 MB. Now each run ends with the message in words or with
// its entry in the log, and the window paints.
TEST(WindowCommandsUnderLimit, EachRoadEndsInWordsOrDoneAndPaints) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  struct Run {
    const char* road;
    int mb;
  };
  const std::vector<Run> runs = {{"restore", 125}, {"restore", 140}, {"restore", 155},
                                 {"log", 170},     {"log", 190},     {"log", 210}};
  std::vector<std::FILE*> started;
  for (const Run& r : runs)
    started.push_back(::popen(("QT_QPA_PLATFORM=offscreen timeout 120 " + std::string(QUILMET_WINDOW_COMMANDS_UNDER_LIMIT) +
                               " " + r.road + " " + std::to_string(r.mb) + " 2>&1")
                                  .c_str(),
                              "r"));
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const std::string out = testsupport::Outcome(started[k]);
    const std::string where = std::string(runs[k].road) + " at " + std::to_string(runs[k].mb) + " MB:\n" + out;
    const bool refused =
        out.find("message: You ran out of memory. The command stopped, and nothing was changed.\n") != std::string::npos;
    const bool done = out.find(", entries 1\n") != std::string::npos;
    const bool painted = out.find("\npainted\n") != std::string::npos;
    EXPECT_TRUE((refused || done) && painted && out.find("(exit status") == std::string::npos) << where;
  }
#endif
}
