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

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <filesystem>
#include <string>

extern char** environ;

namespace {

// An Xvfb of its own, on the display it found free; stopped as it goes.
class OwnDisplay {
 public:
  OwnDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    // Xvfb writes the number of the display it took to the pipe once it listens there.
    std::string fd = std::to_string(fds[1]);
    char xvfb[] = "Xvfb", displayfd[] = "-displayfd", screen[] = "-screen", zero[] = "0", size[] = "1366x768x24",
         nolisten[] = "-nolisten", tcp[] = "tcp";
    char* argv[] = {xvfb, displayfd, fd.data(), screen, zero, size, nolisten, tcp, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv, environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    char c = 0;
    while (pid_ && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name = ":" + number;
  }
  ~OwnDisplay() {
    if (!pid_) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;

  std::string name;  // ":N", empty where Xvfb did not start

 private:
  pid_t pid_ = 0;
};

}  // namespace

TEST(TypingOnADisplay, AfterEachNewDataSetTheValueTypedLandsInTheFirstCellOrNowhere) {
  for (const char* tool : {"Xvfb", "xdotool"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      GTEST_SKIP() << tool << " is missing (Debian: xvfb, xdotool; scripts/setup.sh installs them)";
  OwnDisplay display;
  ASSERT_FALSE(display.name.empty()) << "Xvfb did not start";

  // The program's settings (the file dialog's among them) and files stay in a folder of the
  // run's own, so each run starts as a fresh one.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("display-" + std::to_string(QCoreApplication::applicationPid()));
  std::filesystem::create_directories(folder / "files");
  std::filesystem::create_directories(folder / "runtime");
  std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display.name));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("HOME"), QString::fromStdString(folder.string()));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder / "config").string()));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString((folder / "runtime").string()));
  env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
  QProcess program;
  program.setProcessEnvironment(env);
  program.setProcessChannelMode(QProcess::MergedChannels);
  program.start(QStringLiteral(QUILMET_TYPING_ON_A_DISPLAY), {QString::fromStdString((folder / "files").string())});
  ASSERT_TRUE(program.waitForStarted(10000));
  // 90 commands, about 45 seconds on a busy machine.
  const bool ended = program.waitForFinished(300000);
  if (!ended) {
    program.kill();
    program.waitForFinished();
  }
  const std::string out = program.readAll().toStdString();
  EXPECT_TRUE(ended) << out;
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << out;
  EXPECT_EQ(program.exitCode(), 0) << out;
  EXPECT_NE(out.find("typed 90 values"), std::string::npos) << out;
  std::filesystem::remove_all(folder);
}
