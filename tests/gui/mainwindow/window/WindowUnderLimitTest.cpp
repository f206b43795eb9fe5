// The main window started under an address-space limit (prlimit --as), in a process of its
// own (window_under_limit), with a time-out: it comes up, or says why, and never hangs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/UnderLimit.h"

namespace {

#if !defined(QUILMET_SANITIZED)
using testsupport::Outcome;

// words: the child's stderr too.
std::FILE* Start(int mb, bool refuse, bool words = false) {
  const std::string line = "QT_QPA_PLATFORM=offscreen timeout 60 prlimit --as=" + std::to_string(mb * 1000000LL) +
                           " " + QUILMET_WINDOW_UNDER_LIMIT + (refuse ? " refuse" : "") +
                           (words ? " 2>&1" : " 2>/dev/null");
  return ::popen(line.c_str(), "r");
}

#endif

}  // namespace

// Each thread's stack counts whole against the limit, and Qt paints with helper threads
// that it waits for: where one could not start, the window hung before its first paint,
// or, once memory had run out, before the message saying so. From 128 MB on, in steps of
// 2 MB, the window paints, and after a command that finds no memory left it paints the
// message and itself again.
TEST(WindowUnderLimit, ComesUpAndRefusesInWordsAtEveryLimit) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  for (int mb = 128; mb <= 150; mb += 4) {
    // Two limits side by side, each process under its own.
    std::FILE* const started[] = {Start(mb, false), Start(mb + 2, true)};
    const std::string up = Outcome(started[0]), refused = Outcome(started[1]);
    EXPECT_EQ(up, "painted\n") << mb << " MB";
    EXPECT_EQ(refused.rfind("painted\nrefused: ", 0), 0u) << mb + 2 << " MB: " << refused;
    EXPECT_NE(refused.find("\npainted again\n"), std::string::npos) << mb + 2 << " MB: " << refused;
  }
#endif
}

// Below the room the window needs to come up, it crashed (below about 110 MB) or hung
// (up to 116) without a word. Now it says why on stderr, with the limit, and where a
// message still has room in its message window, and ends with status 1. The limits are
// set beyond what the program spans before its window starts: 5 MB (no room for a
// message), 12, 20 and 26 MB.
TEST(WindowUnderLimit, WithoutRoomToStartItSaysWhy) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  const std::string span = Outcome(::popen((std::string(QUILMET_WINDOW_UNDER_LIMIT) + " span").c_str(), "r"));
  ASSERT_EQ(span.rfind("span ", 0), 0u) << span;
  const long long base = std::stoll(span.substr(5));
  std::vector<int> limits;
  std::vector<std::FILE*> started;
  for (int beyond : {5, 12, 20, 26}) {
    limits.push_back(static_cast<int>((base + beyond * 1000000LL) / 1000000));
    started.push_back(Start(limits.back(), false, true));
  }
  for (std::size_t k = 0; k < started.size(); ++k) {
    const int mb = limits[k];
    const std::string out = Outcome(started[k]);
    const std::string words =
        "Quilmet cannot start: its address space is limited to " + std::to_string(mb) + " MB (ulimit -v)";
    EXPECT_NE(out.find("quilmet: " + words), std::string::npos) << mb << " MB: " << out;
    if (k > 0) {
      EXPECT_NE(out.find("refused at start: Out of Memory|" + words), std::string::npos) << mb << " MB: " << out;
    }
    EXPECT_NE(out.find("(exit status 256)"), std::string::npos) << mb << " MB: " << out;
    EXPECT_EQ(out.find("painted"), std::string::npos) << mb << " MB: " << out;
  }
#endif
}
