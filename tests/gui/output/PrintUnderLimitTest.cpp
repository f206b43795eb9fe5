// Printing and exporting under an address-space limit, each road in a process of its own
// (print_under_limit), several side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/UnderLimit.h"

// Each road that draws on a printer's page, a PDF or a picture in memory: the output log
// printed, a picture printed, a picture exported as a PDF page and as a PNG image. Where
// memory ran out on a PDF's page, the painter's destructor ended the engine again on the
// failure's way, failed again and ended the process ("terminate called after throwing an
// instance of 'std::bad_alloc'") at every one of these margins but the widest. Now the
// painter ends within the command's guard: the command is refused in words with no file
// left half written, or writes its whole file, and the window goes on.
TEST(PrintUnderLimit, APrintOrExportThatRunsOutOfMemoryIsRefusedInWords) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  struct Run {
    std::string road, mb;
  };
  std::vector<Run> runs;
  for (const char* road : {"log", "chart", "pdf", "png"})
    for (const char* mb : {"0", "2", "8", "32", "160"}) runs.push_back({road, mb});
  constexpr std::size_t kAtOnce = 10;
  int refused = 0, written = 0;
  for (std::size_t first = 0; first < runs.size(); first += kAtOnce) {
    std::vector<std::FILE*> started;
    for (std::size_t k = first; k < std::min(runs.size(), first + kAtOnce); ++k)
      started.push_back(testsupport::StartOffscreen(120, QUILMET_PRINT_UNDER_LIMIT, runs[k].road + " " + runs[k].mb));
    for (std::size_t k = 0; k < started.size(); ++k) {
      const Run& r = runs[first + k];
      const std::string out = "\n" + testsupport::Outcome(started[k]);
      const std::string where = r.road + " at " + r.mb + " MB:" + out;
      const bool refusal =
          out.find("\nmessage: You ran out of memory. The command stopped, and nothing was changed.\n") !=
          std::string::npos;
      const bool wrote = out.find("\nwrote ") != std::string::npos;
      EXPECT_EQ(out.find("\nwrote 0\n"), std::string::npos) << where;
      EXPECT_NE(refusal, wrote) << where;
      refused += refusal;
      written += wrote;
      EXPECT_EQ(out.find("\nerror: "), std::string::npos) << where;
      EXPECT_NE(out.find("\npainted\nended\n"), std::string::npos) << where;
      EXPECT_EQ(out.find("(exit status"), std::string::npos) << where;
    }
  }
  // Both outcomes are met: the margins reach below and beyond what a PDF takes.
  EXPECT_GT(refused, 0);
  EXPECT_GT(written, 0);
#endif
}

// Each road that puts a picture on the clipboard: the procedure chart window's Copy and the
// picture export's Copy (the bar window's), the clipboard holding a text before. Where the
// picture's image could not be made, the copy said nothing and handed the clipboard an empty
// image in place of that text (0 and 1 MB). Now it is refused in words and the text stays, or
// the clipboard holds the whole picture.
TEST(PrintUnderLimit, ACopyWithoutRoomForItsPictureIsRefusedAndTheClipboardKept) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  struct Run {
    std::string road, mb;
  };
  std::vector<Run> runs;
  for (const char* road : {"copychart", "copypicture"})
    for (const char* mb : {"0", "1", "2", "8", "32"}) runs.push_back({road, mb});
  std::vector<std::FILE*> started;
  for (const Run& r : runs)
    started.push_back(testsupport::StartOffscreen(120, QUILMET_PRINT_UNDER_LIMIT, r.road + " " + r.mb));
  int refused = 0, copied = 0;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const std::string out = "\n" + testsupport::Outcome(started[k]);
    const std::string where = runs[k].road + " at " + runs[k].mb + " MB:" + out;
    const bool refusal =
        out.find("\nmessage: You ran out of memory. The command stopped, and nothing was changed.\n") !=
        std::string::npos;
    const bool kept = out.find("\nclipboard text: held before\n") != std::string::npos;
    const bool whole = out.find("\nclipboard image 800x600\n") != std::string::npos;
    EXPECT_EQ(refusal, kept) << where;
    EXPECT_NE(kept, whole) << where;
    refused += refusal;
    copied += whole;
    EXPECT_NE(out.find("\npainted\nended\n"), std::string::npos) << where;
    EXPECT_EQ(out.find("(exit status"), std::string::npos) << where;
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(copied, 0);
#endif
}
