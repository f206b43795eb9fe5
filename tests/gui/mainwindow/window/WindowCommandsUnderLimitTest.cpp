// The user's commands through the main window under an address-space limit, each road in
// a process of its own (window_commands_under_limit), several side by side.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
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
    started.push_back(testsupport::StartOffscreen(120, QUILMET_WINDOW_COMMANDS_UNDER_LIMIT,
                                                  std::string(r.road) + " " + std::to_string(r.mb)));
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

// Each road of the roads below once ended the process under these limits, with the file of
// 200,000 cases open: a tab click or a procedure chosen read the whole clipboard outside any
// guard (bad_alloc with a clipboard of 200,000 rows at 20 MB, 2,000,000 at 100 MB and
// 5,000,000 at 300 MB); Ctrl+V on the grid gave the Clipboard Contents window's text area
// the whole clipboard, which Qt's document did not survive (SIGSEGV for 200,000 rows at 40
// and 80 MB, 2,000,000 at 500 MB); a thread of Qt's pool that could not start lost Help >
// Stat Guide without a word and held the process at its end for ever. Now each ends in
// words or done, with the data set as it was, takes one more key, paints and ends when
// asked; a copy of the whole Output Log entry walks none of the area's lines.
TEST(WindowCommandsUnderLimit, ClipboardPasteCopyAndThreadRoadsEndInWordsOrDone) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  struct Run {
    const char* road;
    int mb;
    long rows;
    const char* done;  // what the road prints when it ran to its end
  };
  const std::vector<std::vector<Run>> batches = {
      {{"clipboard", 20, 200000, "tabs clicked"},
       {"clipboard", 100, 2000000, "tabs clicked"},
       {"clipboard", 300, 5000000, "tabs clicked"},
       {"thread", 200, 0, nullptr}},
      {{"paste", 40, 200000, "preview shown"},
       {"paste", 80, 200000, "preview shown"},
       {"paste", 250, 200000, "preview shown"},
       {"paste", 300, 2000000, "preview shown"},
       {"paste", 500, 2000000, "preview shown"}},
      // (At 40 MB the frequencies' own run is refused, or, on a loaded machine, ends the
      // process in the Output Log's list, which turns with the run.)
      {{"copy", 80, 0, "copied "}, {"copy", 150, 0, "copied "}, {"copy", 400, 0, "copied "}},
      // Ctrl+V typed into a text area: Qt's own paste, counted first.
      {{"typed", 100, 2000000, "typed "}, {"typed", 300, 2000000, "typed "}, {"typed", 500, 200000, "typed "}},
      // The same through the Paste entry of the area's context menu.
      {{"menu", 100, 2000000, "typed "}, {"menu", 300, 2000000, "typed "}, {"menu", 500, 200000, "typed "}},
  };
  const std::string refusal = "message: You ran out of memory. The command stopped, and nothing was changed.\n";
  for (const auto& batch : batches) {
    std::vector<std::FILE*> started;
    for (const Run& r : batch)
      // The thread road ends within a few seconds of the quit, or never.
      started.push_back(testsupport::StartOffscreen(
          r.done ? 120 : 20, QUILMET_WINDOW_COMMANDS_UNDER_LIMIT,
          std::string(r.road) + " " + std::to_string(r.mb) + " " + std::to_string(r.rows)));
    for (std::size_t k = 0; k < batch.size(); ++k) {
      const Run& r = batch[k];
      const std::string out = testsupport::Outcome(started[k]);
      const std::string where = std::string(r.road) + " at " + std::to_string(r.mb) + " MB:\n" + out;
      const bool refused = out.find(refusal) != std::string::npos;
      const bool done = r.done && out.find(std::string("\n") + r.done) != std::string::npos;
      EXPECT_TRUE(refused || done) << where;
      EXPECT_NE(out.find("\npainted\nended\n"), std::string::npos) << where;
      EXPECT_EQ(out.find("(exit status"), std::string::npos) << where;
      // The data set's cells, after the open and at the end.
      std::smatch m;
      EXPECT_TRUE(std::regex_search(out, m, std::regex("(data [^\n]*\n)[^]*\\1"))) << where;
      // The whole entry, with the area holding all of it, is copied from its stored text.
      if (std::string(r.road) == "copy" && !refused && out.find("offset 0\n") != std::string::npos) {
        EXPECT_NE(out.find("copied 13000332, 0 lines\n"), std::string::npos) << where;
      }
    }
  }
#endif
}
