// Where the value typed after each command that installs a data set lands, from each place
// the keyboard can be as the command begins (a cell of column 3, a cell of row 5, the page
// tabs, a list, the row numbers, the menu bar): in the first case of variable 1, or after a
// text import nowhere, with no other cell changed. On a real display server rather than the
// offscreen platform: there the file dialog's
// parts are windows of their own (the list of names that complete the one typed takes the
// keyboard while it shows), and the focus moves as the server reports it. The window runs in
// a program of its own (tests/display/TypingOnADisplay.cpp) on Xvfb with Qt's xcb platform,
// worked by xdotool; each run starts an Xvfb of its own on a free display and stops it after.
//
// The test skips where Xvfb or xdotool is missing (Debian: xvfb, xdotool, which
// scripts/setup.sh installs).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <filesystem>
#include <string>

#include "ProgramOnDisplay.h"
#include "common/OwnDisplay.h"

TEST(TypingOnADisplay, AfterEachNewDataSetTheValueTypedLandsInTheFirstCellOrNowhere) {
  for (const char* tool : {"Xvfb", "xdotool"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is missing (Debian: xvfb, xdotool; scripts/setup.sh installs them)";
  testsupport::OwnDisplay display;
  ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";

  // The program's settings (the file dialog's among them) and files stay in a folder of the
  // run's own, so each run starts as a fresh one.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("display-" + std::to_string(QCoreApplication::applicationPid()));
  std::filesystem::create_directories(folder / "files");
  std::filesystem::create_directories(folder / "runtime");
  std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
  // 90 commands, about 45 seconds on a busy machine.
  const testsupport::ProgramRun run =
      testsupport::RunOnDisplay(display.name, folder, QStringLiteral(QUILMET_TYPING_ON_A_DISPLAY), 300000);
  const std::string& out = run.out;
  EXPECT_TRUE(run.ended) << out;
  EXPECT_TRUE(run.normalExit) << out;
  EXPECT_EQ(run.code, 0) << out;
  EXPECT_NE(out.find("typed 90 values"), std::string::npos) << out;
  std::filesystem::remove_all(folder);
}
