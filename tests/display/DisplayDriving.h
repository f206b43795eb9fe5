#pragma once
// What the programs that work the window through a display server of their own share: a
// question asked on the window's thread, a wait for what the window shows, and xdotool,
// which hands input to the display server as a user's devices do. Each program says in its
// own Fail where it stood when a step did not come.
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QMetaObject>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace display {

using Clock = std::chrono::steady_clock;

// Reports why and where the window stood, and ends the program with a failure.
[[noreturn]] void Fail(const std::string& why);

// Runs F on the window's thread, inside whatever event loop runs there (a dialog's too), and
// gives back its result.
template <class F>
auto OnWindow(F f) {
  decltype(f()) result{};
  QMetaObject::invokeMethod(qApp, [&] { result = f(); }, Qt::BlockingQueuedConnection);
  return result;
}

// Whether the condition, asked on the window's thread, comes within `seconds`.
inline bool ComesWithin(const std::function<bool()>& condition, int seconds) {
  const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
  while (!OnWindow(condition)) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Waits for the condition, asked on the window's thread; fails after `seconds` without it.
inline void WaitFor(const std::string& what, const std::function<bool()>& condition, int seconds = 20) {
  if (!ComesWithin(condition, seconds)) Fail("no " + what);
}

// Runs xdotool with ARGS and waits for it; it hands the input to the display server, which
// passes it on to the window that has the keyboard or the pointer.
inline void XdoTool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = 0;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) != pid ||
      !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail("xdotool failed");
}

}  // namespace display
