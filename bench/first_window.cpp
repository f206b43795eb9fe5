// The start of a desktop program as a user waits for it: from exec to the window the user
// works in, shown by the display server, watched from outside the process.
//
//   bench_first_window [--titled TEXT] COMMAND [ARGS...]
//
// Starts COMMAND on the display of $DISPLAY, asks the display server every 5 ms for its
// top-level windows and stops at the first one that is viewable, larger than a pixel,
// owned by the started process (its _NET_WM_PID, or that of a child it started), no splash
// screen (_NET_WM_WINDOW_TYPE_SPLASH) and, with --titled, whose title holds TEXT (a
// program's main window, not a window it shows before it). Prints "first window WALL ms
// CPU ms cpu: TITLE", CPU being user and system time summed over every thread of the
// process at that moment, then ends the process.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "XcbWatch.h"

int main(int argc, char** argv) {
  char** command = argv + 1;
  std::string titled;
  if (argc >= 3 && std::string(argv[1]) == "--titled") {
    titled = argv[2];
    command = argv + 3;
  }
  if (!*command) {
    std::fputs("usage: bench_first_window [--titled TEXT] COMMAND [ARGS...]\n", stderr);
    return 2;
  }
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fputs("bench_first_window: no display\n", stderr);
    return 1;
  }
  const xcb_window_t screenRoot = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t wmPid = bench::Atom(c, "_NET_WM_PID");
  const auto begin = std::chrono::steady_clock::now();
  const pid_t child = bench::Launch(command);
  double wall = -1, cpu = 0;
  std::string title;
  const auto deadline = begin + std::chrono::seconds(30);
  while (wall < 0 && std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, nullptr, WNOHANG) == child) break;
    for (const bench::ShownWindow& w : bench::ShownWindows(c, screenRoot, wmPid, child)) {
      if (bench::IsSplash(c, w.id)) continue;
      title = bench::Title(c, w.id);
      if (title.find(titled) == std::string::npos) continue;
      wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
      cpu = bench::CpuMs(w.owner);
      break;
    }
    if (wall < 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  xcb_disconnect(c);
  if (wall < 0) {
    std::fputs("bench_first_window: no window was shown\n", stderr);
    return 1;
  }
  std::printf("first window %.1f ms %.1f ms cpu: %s\n", wall, cpu, title.c_str());
  return 0;
}
