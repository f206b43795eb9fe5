// A message takes the keyboard as it shows, on a real display server rather than the
// offscreen platform, with no window manager and under twm, which gives the keyboard to the
// window under the pointer: the window runs in a program of its own
// (tests/display/MessageKeysOnADisplay.cpp) on an Xvfb of the test's own with Qt's xcb
// platform, worked by xdotool, which leaves the pointer where its last click left it and
// presses Return or Escape once the message shows. Its roads raise the message from a tool
// window that closes after its action (the filter, the split, the delimited import) and from
// one that stays after a refused action (the weight).
//
// The test skips where Xvfb or xdotool is missing (Debian: xvfb, xdotool), and its run
// under a window manager where twm is missing (Debian: twm); scripts/setup.sh installs them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ProgramOnDisplay.h"
#include "common/OwnDisplay.h"

namespace {

// twm on the display, with its default focus (the window under the pointer has the keyboard)
// and the fonts every X server has; it places new windows itself rather than asking the
// user to. Stopped as it goes.
class Twm {
 public:
  Twm(const std::string& display, const std::filesystem::path& config) {
    std::ofstream(config) << "RandomPlacement\nUsePPosition \"on\"\n"
                             "TitleFont \"fixed\"\nResizeFont \"fixed\"\nMenuFont \"fixed\"\n"
                             "IconFont \"fixed\"\nIconManagerFont \"fixed\"\n";
    std::string d = display, f = config.string();
    char twm[] = "twm", displayArg[] = "-display", fileArg[] = "-f";
    char* argv[] = {twm, displayArg, d.data(), fileArg, f.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "twm", &actions, nullptr, argv, environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Twm() {
    if (!pid_) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Twm(const Twm&) = delete;
  Twm& operator=(const Twm&) = delete;
  bool Started() const { return pid_ != 0; }

 private:
  pid_t pid_ = 0;
};

// Runs the program on a display of its own, under twm where asked: every message closed by
// its key.
void RunMessageRoads(bool underTwm) {
  for (const char* tool : {"Xvfb", "xdotool"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is missing (Debian: xvfb, xdotool; scripts/setup.sh installs them)";
  if (underTwm && QStandardPaths::findExecutable(QStringLiteral("twm")).isEmpty())
    GTEST_SKIP() << "twm is missing (Debian: twm; scripts/setup.sh installs it)";
  testsupport::OwnDisplay display;
  ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";

  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("message-keys-" + std::to_string(QCoreApplication::applicationPid()));
  std::filesystem::create_directories(folder / "files");
  std::filesystem::create_directories(folder / "runtime");
  std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
  std::unique_ptr<Twm> twm;
  if (underTwm) {
    twm = std::make_unique<Twm>(display.name, folder / "twmrc");
    ASSERT_TRUE(twm->Started()) << "twm did not start";
  }
  // 8 messages, about 10 seconds on an idle machine.
  const testsupport::ProgramRun run =
      testsupport::RunOnDisplay(display.name, folder, QStringLiteral(QUILMET_MESSAGE_KEYS_ON_A_DISPLAY), 180000);
  const std::string& out = run.out;
  EXPECT_TRUE(run.ended) << out;
  EXPECT_TRUE(run.normalExit) << out;
  EXPECT_EQ(run.code, 0) << out;
  EXPECT_NE(out.find("closed 8 messages"), std::string::npos) << out;
  std::filesystem::remove_all(folder);
}

}  // namespace

TEST(MessageKeysOnADisplay, AMessageTakesReturnAndEscapeWithoutAWindowManager) { RunMessageRoads(false); }

TEST(MessageKeysOnADisplay, AMessageTakesReturnAndEscapeUnderAWindowManagerOfPointerFocus) { RunMessageRoads(true); }
