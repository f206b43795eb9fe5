// Random user actions through the main window under an address-space limit, each run a
// process of its own (random_actions_under_limit), side by side. Longer runs of many
// seeds are made by hand (docs/DEVELOPING.md).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/UnderLimit.h"

#if !defined(QUILMET_SANITIZED)
namespace {

// Each line of out that starts with `line`.
int Lines(const std::string& out, const std::string& line) {
  int n = 0;
  for (std::size_t at = out.find(line); at != std::string::npos; at = out.find(line, at + 1))
    n += at == 0 || out[at - 1] == '\n';
  return n;
}

// Each message that says memory ran out, in whatever words and lines the command says it
// (a file's open adds what it was opening): the text up to the next action or message.
int RanOutMessages(const std::string& out) {
  int n = 0;
  for (std::size_t at = out.find("message: "); at != std::string::npos; at = out.find("message: ", at + 1)) {
    if (at != 0 && out[at - 1] != '\n') continue;
    const std::size_t end = std::min(out.find("\naction ", at), out.find("\nmessage: ", at));
    n += out.substr(at, end == std::string::npos ? end : end - at).find("ran out of memory") != std::string::npos;
  }
  return n;
}

}  // namespace
#endif

// These runs once ended in the program's own bad_alloc, made by the run itself: the
// clipboard's text of 1,600,000 to 1,800,000 rows was made inside the limited process
// (seed 1024 at 56 MB at its 49th action, 1029 at 62 at its 46th, 1032 at 82 at its
// 101st, 1025 at 86 at its 180th), where another program of the desktop makes it. Now the
// text is made outside the limit, each run goes on to its end, paints and ends, and every
// command refused for want of memory leaves the data set's counts and cells as they were.
// The seeds at 40 MB have a command refused in their first 60 actions. Those at 20 MB
// showed a window for the first time (Data File Information, the progress notice) or
// resized one without room for its backing store, and the windows painted without one
// until the process ended (SIGSEGV, at their 134th to 200th action); now such a show or
// size is refused in words. Seed 8012 at 20 MB printed the output log to a PDF file with
// too little room left and ended (std::bad_alloc out of the painter's destructor, at its
// 53rd action); now the print is refused in words. Seed 9151 at 10 MB first built a page
// on a tab change with 0.1 MB left and ended in the font library (SIGSEGV, at its 12th
// action); now the page's build is refused. At 10 MB, seed 12149 pasted a few thousand
// characters into an Explore field (SIGABRT, std::bad_alloc from the field's undo step),
// seed 12139 first built a page with room for its buttons but not for its text area's
// document (SIGSEGV); at 20 MB seed 4123 made its first printer, which loads the printing
// libraries (SIGSEGV in them). Now a short paste is counted as a long one, a page's first
// build counts its text areas, and the first printer is made only with room for those
// libraries. Seed 12430 at 10 MB ended in the font library's search for a fallback font
// as the output log showed its text (SIGSEGV), and is run to keep it ending. At 10 MB,
// seeds 13004 and 13059 first built a page whose list, made, ran a handler whose guard
// held the room to paint again in the middle of the build, and the font library found no
// room (SIGSEGV, at their 3rd and 23rd action); seed 13024 made the Clipboard Contents
// window and seed 13057 the Help window with 0.1 MB left (SIGSEGV, at their 37th and
// 36th); seed 14020 pasted 288 rows into a text area with as little (SIGSEGV, at its 6th).
// Now a page's build keeps that room let go until it is built, a window is made only with
// the room its widgets take, and a short paste into a text area is counted. Seed 14118 at
// 40 MB typed into a cell and pasted a table it had no room for into the cell's editor:
// the refusal's message took the focus and the editor stored the typed value after the data
// set was put back ("data changed by a refused command"); now the refusal stores it first.
TEST(RandomActionsUnderLimit, EachRunEndsAndEveryRefusalLeavesTheDataAsItWas) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  struct Run {
    int seed, mb, actions;
  };
  const std::vector<Run> runs = {{1024, 56, 60},  {1029, 62, 60},  {1032, 82, 110}, {1025, 86, 190},
                                 {1002, 40, 60},  {1019, 40, 60},  {1046, 40, 60},   {4121, 20, 200},
                                 {5003, 20, 195}, {5046, 20, 200}, {5066, 20, 200}, {8012, 20, 70},
                                 {9151, 10, 20},  {12149, 10, 200}, {12139, 10, 200}, {12430, 10, 200},
                                 {4123, 20, 200}, {13004, 10, 10},  {13059, 10, 30},  {13024, 10, 45},
                                 {13057, 10, 45},  {14020, 10, 12},  {14118, 40, 130}};
  std::vector<std::FILE*> started;
  for (const Run& r : runs)
    started.push_back(testsupport::StartOffscreen(
        240, QUILMET_RANDOM_ACTIONS_UNDER_LIMIT,
        std::to_string(r.seed) + " " + std::to_string(r.mb) + " " + std::to_string(r.actions)));
  int refusals = 0;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const std::string out = testsupport::Outcome(started[k]);
    const std::string where = "seed " + std::to_string(runs[k].seed) + " at " + std::to_string(runs[k].mb) + " MB:\n" + out;
    // (Qt's notes of what the offscreen platform does not do come between the lines.)
    const std::size_t painted = out.find("\npainted\n"), ended = out.find("\nended\n");
    EXPECT_TRUE(painted != std::string::npos && ended != std::string::npos && painted < ended) << where;
    EXPECT_EQ(out.find("(exit status"), std::string::npos) << where;
    EXPECT_EQ(Lines(out, "data changed by a refused command"), 0) << where;
    // Every refusal is followed by its check, or by why none could be made.
    const int checked = Lines(out, "data as it was");
    EXPECT_EQ(checked + Lines(out, "not checked: "), RanOutMessages(out)) << where;
    refusals += checked;
  }
  EXPECT_GT(refusals, 0) << "no refusal was checked";
#endif
}
