// The limit programs' roads where Qt's own work on a display server takes room the offscreen
// platform never takes: each run in a process of its own on an Xvfb of its own with Qt's xcb
// platform, the clipboard another client's (xclip), as on the user's desktop. On xcb a line
// field's first context menu reads the desktop's icon theme, a paste fetches another
// program's clipboard through the display library, and a window's backing store is shared
// memory the server hands over, mapped beside the heap.
//
// The test skips where Xvfb or xclip is missing (Debian: xvfb, xclip, which scripts/setup.sh
// installs).
#include <gtest/gtest.h>

#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/OwnDisplay.h"
#include "common/UnderLimit.h"

namespace {

#if !defined(QUILMET_SANITIZED)
struct Started {
  std::string program, args;
};

// Starts the runs, six at a time, each on a display of its own, and hands each one's output
// (with its exit status where not 0) to `check`.
template <class Check>
void RunOnDisplays(const std::vector<Started>& runs, Check check) {
  const std::filesystem::path runtime =
      std::filesystem::temp_directory_path() / ("limit-display-" + std::to_string(::getpid()));
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  constexpr std::size_t kAtOnce = 6;
  for (std::size_t first = 0; first < runs.size(); first += kAtOnce) {
    std::vector<std::unique_ptr<testsupport::OwnDisplay>> displays;
    std::vector<std::FILE*> started;
    for (std::size_t k = first; k < std::min(runs.size(), first + kAtOnce); ++k) {
      displays.push_back(std::make_unique<testsupport::OwnDisplay>());
      // As on a GNOME desktop, whose icon theme (Adwaita) a field's menu takes its icons from.
      const std::string line = "env -u DBUS_SESSION_BUS_ADDRESS DISPLAY=" + displays.back()->name +
                               " QT_QPA_PLATFORM=xcb XDG_CURRENT_DESKTOP=GNOME XDG_RUNTIME_DIR='" + runtime.string() +
                               "' timeout 120 " +
                               runs[k].program + " " + runs[k].args + " 2>&1";
      started.push_back(displays.back()->name.empty() ? nullptr : ::popen(line.c_str(), "r"));
    }
    for (std::size_t k = 0; k < started.size(); ++k)
      check("\n" + testsupport::Outcome(started[k]), runs[first + k].args + ":");
  }
  std::filesystem::remove_all(runtime);
}

bool Missing(const char* tool) { return QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(); }
#endif

}  // namespace

// The Recode window's Variable Name field and the data sheet's cell editor, a 3.5 MB
// clipboard of another client pasted by Ctrl+V and by the field's context menu, and the menu
// opened alone with a few words on the clipboard: the transfer of the clipboard's text ended
// the process ("The X11 connection broke") at 1 to 8 MB beyond what it maps, and a line
// field's first menu read the icon theme inside Qt's menu making. Now the transfer is
// counted before Qt fetches the text (its size asked first), the theme read at start, and
// each is refused in words, the field as it was, or done, at every margin.
TEST(LimitRoadsOnADisplay, APasteOrAMenuOnADisplayServerIsRefusedInWordsOrDone) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  for (const char* tool : {"Xvfb", "xclip"})
    if (Missing(tool)) GTEST_SKIP() << tool << " is missing (Debian: xvfb, xclip; scripts/setup.sh installs them)";
  std::vector<Started> runs;
  for (const char* field : {"recode", "cell"})
    for (const char* how : {"key", "menu", "open"})
      for (const char* mb : {"0", "1", "2", "4", "8"})
        runs.push_back({QUILMET_PASTE_UNDER_LIMIT, std::string(field) + " " + how + " " + mb});
  RunOnDisplays(runs, [](const std::string& out, const std::string& where) {
    long long before = -1, after = -1;
    const std::size_t b = out.find("\nbefore "), a = out.find("\nafter ");
    ASSERT_TRUE(b != std::string::npos && a != std::string::npos) << where << out;
    std::sscanf(out.c_str() + b, "\nbefore %lld", &before);
    std::sscanf(out.c_str() + a, "\nafter %lld", &after);
    if (out.find("\nmessage: You ran out of memory.") != std::string::npos) {
      EXPECT_EQ(after, before) << where << out;
    } else if (where.find(" open ") != std::string::npos) {
      EXPECT_NE(out.find("\nmenu shown\n"), std::string::npos) << where << out;
      EXPECT_EQ(after, before) << where << out;
    } else {
      EXPECT_GT(after, before + 1000) << where << out;
    }
    EXPECT_NE(out.find("\npainted\nended\n"), std::string::npos) << where << out;
    EXPECT_EQ(out.find("connection broke"), std::string::npos) << where << out;
    EXPECT_EQ(out.find("(exit status"), std::string::npos) << where << out;
  });
#endif
}

// The main window at its least size, resized from outside to 1358 x 730 and back to it,
// then every tab: at 6 and 8 MB beyond what the process maps the larger size was let through
// as if the room kept back for painting were free, and the server's shared memory for its
// store found no room ("failed to mmap segment from X server"); the window painted without a
// store and the process ended (SIGSEGV). Now each size is taken with the room to map its
// store, or kept, and the window paints.
TEST(LimitRoadsOnADisplay, AWindowResizedOnADisplayServerMapsItsStoreOrKeepsItsSize) {
#if defined(QUILMET_SANITIZED)
  GTEST_SKIP() << "the sanitizers reserve more address space than any such limit allows";
#else
  if (Missing("Xvfb")) GTEST_SKIP() << "Xvfb is missing (Debian: xvfb; scripts/setup.sh installs it)";
  std::vector<Started> runs;
  for (const char* mb : {"0", "1", "2", "4", "6", "8"})
    runs.push_back({QUILMET_WINDOW_ROOM_UNDER_LIMIT, std::string("grow ") + mb});
  RunOnDisplays(runs, [](const std::string& out, const std::string& where) {
    EXPECT_TRUE(testsupport::BackToTheLeast(out)) << where << out;
    for (const char* said : {"failed to mmap", "Should no longer be called", "engine == 0"})
      EXPECT_EQ(out.find(said), std::string::npos) << where << said << out;
    EXPECT_NE(out.find("\nanswered\nended\n"), std::string::npos) << where << out;
    EXPECT_EQ(out.find("(exit status"), std::string::npos) << where << out;
  });
#endif
}
