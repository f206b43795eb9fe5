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

std::FILE* Start(int mb, bool refuse) {
  const std::string line = "QT_QPA_PLATFORM=offscreen timeout 60 prlimit --as=" + std::to_string(mb * 1000000LL) +
                           " " + QUILMET_WINDOW_UNDER_LIMIT + (refuse ? " refuse" : "") + " 2>/dev/null";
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
