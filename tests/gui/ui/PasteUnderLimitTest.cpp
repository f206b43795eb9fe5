// A paste into each kind of editable field under an address-space limit, each run in a
// process of its own (paste_under_limit), several side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/UnderLimit.h"

// A clipboard of 3.5 MB pasted by Ctrl+V or by the field's context menu: Qt's paste into a
// line field takes the clipboard's whole text before it keeps 32,767 characters of it, and
// a line field's context menu reads it as the menu is made; a line edit's, a combo box's
// and a spin box's paste ended the process (std::bad_alloc through Qt) at every one of
// these margins but where the menu's read had left room for the paste. With nothing left
// beyond the reserve, a text area's menu ended it as Qt made the menu, and the refusal's
// message painted without a backing store once the next handler had held the reserve
// again. Now each paste and each menu is counted and refused in words where it does not
// fit, the field as it was, or pasted whole, and the process ends when asked.
TEST(PasteUnderLimit, EveryFieldsPasteIsCountedAndRefusedInWordsWhereItDoesNotFit) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  struct Run {
    std::string field, how, mb;
  };
  std::vector<Run> runs;
  // The Recode window's Variable Name field, the data sheet's cell editor, and each kind of
  // field Qt has; the context menu also opened alone, with a few words on the clipboard.
  for (const char* field : {"recode", "cell", "line", "combo", "spin", "area"})
    for (const char* how : {"key", "menu", "open"})
      for (const char* mb : {"0", "0.5", "1", "2", "4", "8"}) runs.push_back({field, how, mb});
  constexpr std::size_t kAtOnce = 10;
  for (std::size_t first = 0; first < runs.size(); first += kAtOnce) {
    std::vector<std::FILE*> started;
    for (std::size_t k = first; k < std::min(runs.size(), first + kAtOnce); ++k)
      started.push_back(testsupport::StartOffscreen(
          120, QUILMET_PASTE_UNDER_LIMIT, runs[k].field + " " + runs[k].how + " " + runs[k].mb));
    for (std::size_t k = 0; k < started.size(); ++k) {
      const Run& r = runs[first + k];
      const std::string out = "\n" + testsupport::Outcome(started[k]);
      const std::string where = r.field + " by " + r.how + " at " + r.mb + " MB:" + out;
      long long before = -1, after = -1;
      const std::size_t b = out.find("\nbefore "), a = out.find("\nafter ");
      EXPECT_TRUE(b != std::string::npos && a != std::string::npos) << where;
      if (b == std::string::npos || a == std::string::npos) continue;
      std::sscanf(out.c_str() + b, "\nbefore %lld", &before);
      std::sscanf(out.c_str() + a, "\nafter %lld", &after);
      if (out.find("\nmessage: You ran out of memory.") != std::string::npos) {
        EXPECT_EQ(after, before) << where;
      } else if (r.how == "open") {
        EXPECT_NE(out.find("\nmenu shown\n"), std::string::npos) << where;
        EXPECT_EQ(after, before) << where;
      } else if (r.field != "spin") {  // (a spin box's check of what it is given keeps no words)
        EXPECT_GT(after, before + 1000) << where;
      }
      EXPECT_NE(out.find("\npainted\nended\n"), std::string::npos) << where;
      EXPECT_EQ(out.find("(exit status"), std::string::npos) << where;
    }
  }
#endif
}
