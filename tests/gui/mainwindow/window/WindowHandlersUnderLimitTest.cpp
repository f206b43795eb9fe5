// The handlers of the main window's controls under an address-space limit, each road in a
// process of its own (window_handlers_under_limit), several side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/UnderLimit.h"

// Each of these ended the process by std::bad_alloc from a handler outside the command
// guard, or from a paint: Save Options' Continue (at 380 MB), Convert Data to Locale Decimal
// Format on 1,000,000 cases (500 MB), the chart window's pie of a variable of 200,000
// values (1,000 MB), a procedure chosen whose last results were large (60 and 80 MB), the
// data grid's paint after the 1,000,000-case file was opened (60 to 140 MB); a refused Copy
// Data from Spreadsheet left the progress notice up, and the window then never quit; a
// refused open left the window unable to paint; a click on a text variable of 300,000
// distinct texts in Recode Strings, whose categories are listed by a timer after the click,
// ended it with 1 to 128 MB left; the same categories scrolled to the last and a label of
// 32,000 characters typed into the code grid run in the list's own handlers. Each road runs at such a margin and at one
// where it is refused: it ends done or refused in words, with the data set's cells as they
// were after a refusal, the notice down, the window painting and taking one more key, and
// the process ending when asked.
TEST(WindowHandlersUnderLimit, EachRoadEndsDoneOrRefusedInWordsAndTheWindowGoesOn) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  struct Run {
    const char* road;
    int mb;
  };
  const std::vector<Run> runs = {{"save", 380},   {"save", 60},    {"convert", 500}, {"convert", 100},
                                 {"pie", 1000},   {"pie", 500},    {"select", 60},   {"select", 80},
                                 {"select", 40},  {"grid", 60},    {"grid", 140},    {"grid", 40},
                                 {"copy", 40},    {"copy", 160},   {"reopen", 380},  {"reopen", 40},
                                 {"strings", 0},  {"strings", 2},  {"strings", 8},   {"strings", 32},
                                 {"strings", 128}, {"scroll", 0},  {"scroll", 8},    {"cell", 0},
                                 {"cell", 8}};
  // Six at a time: each writes its files and holds its data sets (the pie's window draws
  // 200,000 wedges and their labels, half a minute of the run).
  constexpr std::size_t kAtOnce = 6;
  for (std::size_t first = 0; first < runs.size(); first += kAtOnce) {
    std::vector<std::FILE*> started;
    for (std::size_t k = first; k < std::min(runs.size(), first + kAtOnce); ++k)
      started.push_back(testsupport::StartOffscreen(300, QUILMET_WINDOW_HANDLERS_UNDER_LIMIT,
                                                    std::string(runs[k].road) + " " + std::to_string(runs[k].mb)));
    for (std::size_t k = 0; k < started.size(); ++k) {
      const Run& r = runs[first + k];
      const std::string out = "\n" + testsupport::Outcome(started[k]);
      const std::string where = std::string(r.road) + " at " + std::to_string(r.mb) + " MB:" + out;
      const bool refused = out.find("\nmessage: ") != std::string::npos &&
                           out.find("ran out of memory.") != std::string::npos;
      const bool done = out.find("\ndone: ") != std::string::npos;
      EXPECT_TRUE(refused || done) << where;
      if (refused) {
        EXPECT_NE(out.find("\ncells same\n"), std::string::npos) << where;
        EXPECT_EQ(out.find("\nthe cell changed\n"), std::string::npos) << where;
      }
      EXPECT_NE(out.find("\nnotice down\npainted\n"), std::string::npos) << where;
      EXPECT_NE(out.find("\nanswered\n"), std::string::npos) << where;
      EXPECT_EQ(out.find("(exit status"), std::string::npos) << where;
    }
  }
#endif
}
