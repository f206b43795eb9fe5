// What the window needs to show itself after a refusal, or once memory ran short, under an
// address-space limit: each road in a process of its own (window_room_under_limit), a few
// side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/UnderLimit.h"

namespace {

#if !defined(QUILMET_SANITIZED)
struct Road {
  const char* road;
  const char* mb;
};

// Starts the runs, `atOnce` at a time, and hands each one's output to `check`.
template <class Check>
void RunAll(const std::vector<Road>& runs, std::size_t atOnce, Check check) {
  for (std::size_t first = 0; first < runs.size(); first += atOnce) {
    std::vector<std::FILE*> started;
    for (std::size_t k = first; k < std::min(runs.size(), first + atOnce); ++k)
      started.push_back(testsupport::StartOffscreen(300, QUILMET_WINDOW_ROOM_UNDER_LIMIT,
                                                    std::string(runs[k].road) + " " + runs[k].mb));
    for (std::size_t k = 0; k < started.size(); ++k) {
      const Road& r = runs[first + k];
      check("\n" + testsupport::Outcome(started[k]), std::string(r.road) + " at " + r.mb + " MB:");
    }
  }
}

// Refused in words, with the log's entries as they were (none).
bool Refused(const std::string& out) {
  return out.find("\nmessage: You ran out of memory. The command stopped, and nothing was changed.\n") !=
             std::string::npos &&
         out.find("\nentries 0\n") != std::string::npos;
}

// The window goes on after the road: the notice down, a paint, one more key and its paint,
// and the process ends when asked.
void ExpectTheWindowGoesOn(const std::string& out, const std::string& where) {
  EXPECT_NE(out.find("\nnotice down\npainted\n"), std::string::npos) << where << out;
  EXPECT_NE(out.find("\nanswered\nended\n"), std::string::npos) << where << out;
  EXPECT_EQ(out.find("(exit status"), std::string::npos) << where << out;
}
#endif

}  // namespace

// Mann-Whitney of x by g's 300 groups (44,850 pairs, an entry each) with the room kept back
// for a refusal spent before the run: where the run ran out of memory part way, its undo
// asked the window for memory (a list's index, the toolbar, the progress notice's close)
// while the entries it had filed still held it, and the process ended ("terminate called
// after throwing an instance of 'std::bad_alloc'", or SIGSEGV) at three or four of these
// margins in each trial, from 42 to 64 MB. Now the run's entries go first, and each run is
// refused in words (up to about 76 MB, where the room its entries take in the Output Log's
// list is not left either) or files all its entries, and the window goes on.
TEST(WindowRoomUnderLimit, ARunRefusedWithTheRoomSpentEndsInWords) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  std::vector<Road> runs;
  const char* margins[] = {"40", "42", "44", "46", "48", "50", "52", "54",
                           "56", "58", "60", "62", "64", "66", "72", "80"};
  for (const char* mb : margins) runs.push_back({"spent", mb});
  RunAll(runs, 8, [](const std::string& out, const std::string& where) {
    EXPECT_TRUE(Refused(out) || out.find("\nentries 44850\n") != std::string::npos) << where << out;
    ExpectTheWindowGoesOn(out, where);
  });
#endif
}

// Mann-Whitney of the 2018 social survey sample's educ by id, Yes to its 2,741,311 tests,
// then the Output Log tab: where the entries fitted but the list's record of their rows
// (128 MB) did not, the process ended in Qt's layout of the list (SIGSEGV) at these
// margins. Now the run keeps that room back and is refused in words where it is not left.
TEST(WindowRoomUnderLimit, ARunKeepsBackTheRoomOfItsEntriesOnTheLogPage) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  // Two at a time: each holds some 1.7 GB.
  RunAll({{"pairs", "1690"}, {"pairs", "1730"}, {"pairs", "1770"}, {"pairs", "1850"}}, 2,
         [](const std::string& out, const std::string& where) {
           EXPECT_TRUE(Refused(out) || out.find("\nentries 2741311\n") != std::string::npos) << where << out;
           ExpectTheWindowGoesOn(out, where);
         });
#endif
}

// The file of 200,000 cases open and the Tables page shown, the window resized to 908 x
// 1002 and then to its screen's size (capped to the room the screen leaves it), then every
// tab: at 0 to 3 MB beyond what the process maps the first resize ended the process in its
// paint (SIGSEGV in the style's drawing of a group box, the window's backing store not
// made), at 4 and 6 MB the second. Now the window keeps back the room a repaint at the
// screen's size takes and paints at every margin.
TEST(WindowRoomUnderLimit, TheWindowRepaintsAtANewSizeWithLittleLeft) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  std::vector<Road> runs;
  const char* margins[] = {"0", "0.5", "1", "1.5", "2", "3", "4", "6"};
  for (const char* mb : margins) runs.push_back({"resize", mb});
  RunAll(runs, 8, [](const std::string& out, const std::string& where) {
    // The second size asked is the whole screen's; the window takes what room the screen
    // leaves it, its frame's margins off.
    const std::size_t first = out.find("\nresized 908 x 1002\nresized ");
    EXPECT_NE(first, std::string::npos) << where << out;
    EXPECT_NE(out.find("\ntabs clicked\n", first), std::string::npos) << where << out;
    ExpectTheWindowGoesOn(out, where);
  });
#endif
}

// Help, the Clipboard Contents window, a message and the chart builder's window, each asked
// for 3000 x 2500 and then for 32000 x 32000 as another program asks a window: each took
// the size and painted far beyond the screen (4 GB at 32000 x 32000), and under a limit the
// first of them ended the process in its paint (SIGSEGV, its backing store not made). Now
// each stays within its screen of 1920 x 1200, or keeps the size it had where it finds no
// room to paint at a larger one, and paints. With nothing left beyond what the process
// maps (0 MB), the room kept back for painting was gone before the first of them opened,
// and the main window's repaint beneath it ended the process in the style's drawing
// (std::bad_alloc from Qt's pixmap cache, or SIGSEGV) in every run: now a window that
// finds no room for a paint's scratch waits for it, its updates off, and the process goes on.
TEST(WindowRoomUnderLimit, AChildWindowAskedBeyondTheScreenStaysWithinIt) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  RunAll({{"child", "0"}, {"child", "8"}, {"child", "16"}, {"child", "64"}}, 4, [](const std::string& out, const std::string& where) {
    for (const char* name : {"Help2", "DataView1", "Message", "Window51"}) {
      const std::string took = std::string("\n") + name + " ";
      int sizes = 0;
      for (std::size_t at = out.find(took); at != std::string::npos; at = out.find(took, at + 1)) {
        int width = 0, height = 0;
        if (std::sscanf(out.c_str() + at + took.size(), "%d x %d", &width, &height) != 2) continue;
        ++sizes;
        EXPECT_TRUE(width <= 1920 && height <= 1200) << where << name << " " << width << " x " << height << out;
      }
      // With nothing left, a window of the program's own may be refused in words.
      if (sizes == 0 && out.find(took + "not shown\n") != std::string::npos &&
          out.find("\nmessage: You ran out of memory.") != std::string::npos)
        continue;
      EXPECT_EQ(sizes, 2) << where << name << out;
      EXPECT_NE(out.find(took + "painted\n"), std::string::npos) << where << name << out;
    }
    ExpectTheWindowGoesOn(out, where);
  });
#endif
}

// The carotid sample open at the window's least size, then the window resized from
// outside to 1358 x 730 and back, as a window manager resizes it, and every tab: each size is
// taken where the room to paint at it is there and kept otherwise, and the window paints
// with a backing store at every margin (on a display server too: LimitRoadsOnADisplay).
TEST(WindowRoomUnderLimit, AWindowResizedFromOutsideTakesTheSizeOnlyWithTheRoomToPaintIt) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  std::vector<Road> runs;
  for (const char* mb : {"0", "1", "2", "4", "8"}) runs.push_back({"grow", mb});
  RunAll(runs, 5, [](const std::string& out, const std::string& where) {
    EXPECT_TRUE(testsupport::BackToTheLeast(out)) << where << out;
    EXPECT_EQ(out.find("engine == 0"), std::string::npos) << where << out;
    ExpectTheWindowGoesOn(out, where);
  });
#endif
}

// Mann-Whitney of x by g's 300 groups (44,850 entries) run while another page is shown,
// then, with little left, File > Open of a file of 1,000,000 cases refused and a click on
// the Output Log tab: at 0 to 2 MB beyond what the process maps the click ended the process
// in Qt's layout of the list's rows (SIGSEGV), the page shown before the run or never, and
// from 3 to about 25 MB the log's text was refused in words, so the log could not be read.
// Now the rows are laid out as the run's entries are taken, while the page is hidden, the
// room they take held until then, and the log shows at every margin.
TEST(WindowRoomUnderLimit, TheLogShowsTheEntriesARunFiledWhileItWasHidden) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  std::vector<Road> runs;
  for (const char* road : {"hidden", "unseen"})
    for (const char* mb : {"0", "1", "2", "4", "8", "16"}) runs.push_back({road, mb});
  RunAll(runs, 6, [](const std::string& out, const std::string& where) {
    const std::size_t opened = out.find("\nopened\n");
    ASSERT_NE(opened, std::string::npos) << where << out;
    EXPECT_EQ(out.find("ran out of memory", opened), std::string::npos) << where << out;
    EXPECT_NE(out.find("\nlog shown 44850\n", opened), std::string::npos) << where << out;
    EXPECT_NE(out.find("\nentries 44850\n", opened), std::string::npos) << where << out;
    ExpectTheWindowGoesOn(out, where);
  });
#endif
}

// File > Open of a file of 1,000,000 cases refused 24 times with little left, the address
// space then taken but 2 MB, and the window resized to 908 x 1002 and to 908 x 900 and every
// tab clicked: the room kept back for a repaint is held whole again after each refusal, and
// a larger size the window finds no room to paint at is not taken, so the window paints
// with its backing store.
TEST(WindowRoomUnderLimit, TheWindowRepaintsAtANewSizeAfterRefusals) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  RunAll({{"refused", "0"}, {"refused", "2"}, {"refused", "8"}}, 3, [](const std::string& out, const std::string& where) {
    EXPECT_NE(out.find("\nresized "), std::string::npos) << where << out;
    EXPECT_NE(out.find("\ntabs clicked\n"), std::string::npos) << where << out;
    EXPECT_EQ(out.find("engine == 0"), std::string::npos) << where << out;
    ExpectTheWindowGoesOn(out, where);
  });
#endif
}

// The progress notice shown for the first time with the address space taken but a little,
// the room kept back for painting among it, and then a second open: the notice read its
// picture with no room, memory ran out inside Qt's reader, whose lock stayed taken, and the
// next picture read (the refusal's, or the second notice's) waited on it for good (at 0.4
// MB here). Now a read takes the room kept back for painting, or there is no picture this
// time, and the window goes on.
TEST(WindowRoomUnderLimit, TheFirstProgressNoticeShowsWithTheAddressSpaceFull) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  std::vector<Road> runs;
  for (const char* mb : {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "1", "2", "4", "8"}) runs.push_back({"notice", mb});
  RunAll(runs, 5, [](const std::string& out, const std::string& where) {
    const std::size_t first = out.find("\nopened\n");
    EXPECT_NE(first, std::string::npos) << where << out;
    EXPECT_NE(out.find("\nopened\n", first + 1), std::string::npos) << where << out;
    ExpectTheWindowGoesOn(out, where);
  });
#endif
}

// File > Open of a file of 1,000,000 cases refused 24 times, the address space then taken
// but 0.5 MB with the room kept back for painting held only in what is left, and then a
// resize to a smaller area, Data File Information's first show, or the first show of Qt's
// own file dialog: a smaller size was never checked, though it takes a new backing store
// beside the one it replaces, and the window painted without one ("engine == 0") and the
// process ended (SIGSEGV) at each margin. Now every size change and every first show
// counts the room for its store: the window keeps the size of the store it has, a window's
// show is refused in words, a window of Qt's paints nothing until the room is there (and
// paints once the rest of the program gave it back), and the window goes on.
TEST(WindowRoomUnderLimit, EverySizeChangeAndFirstShowTakesItsStoreFromTheRoomKeptBack) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  std::vector<Road> runs;
  for (const char* road : {"shrink", "first", "dialog"})
    for (const char* mb : {"0", "2", "4", "8"}) runs.push_back({road, mb});
  RunAll(runs, 6, [](const std::string& out, const std::string& where) {
    const bool shrink = out.find("\nresized ") != std::string::npos;
    const bool shown = out.find("\ninfo shown\n") != std::string::npos;
    const bool refused = out.find("\nmessage: You ran out of memory. The command stopped") != std::string::npos;
    const std::size_t dialog = out.find("\ndialog shown\n");
    if (dialog != std::string::npos) {
      EXPECT_NE(out.find("\ndialog paints\nopen ended\n", dialog), std::string::npos) << where << out;
    }
    EXPECT_TRUE(shrink || shown || dialog != std::string::npos ||
                (refused && out.find("\ninfo not shown\n") != std::string::npos))
        << where << out;
    EXPECT_NE(out.find("\ntabs clicked\n"), std::string::npos) << where << out;
    EXPECT_EQ(out.find("engine == 0"), std::string::npos) << where << out;
    ExpectTheWindowGoesOn(out, where);
  });
#endif
}
