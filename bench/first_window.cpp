// The start of a desktop program as a user waits for it: from exec to the first window of
// its process that the display server shows, watched from outside the process.
//
//   bench_first_window COMMAND [ARGS...]
//
// Starts COMMAND on the display of $DISPLAY, asks the display server every 5 ms for its
// top-level windows and stops at the first one that is viewable, larger than a pixel and
// owned by the started process (its _NET_WM_PID, or that of a child it started). Prints
// "first window WALL ms CPU ms", CPU being user and system time summed over every thread
// of the process at that moment, then ends the process.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "XcbWatch.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: bench_first_window COMMAND [ARGS...]\n", stderr);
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
  const pid_t child = bench::Launch(argv + 1);
  double wall = -1, cpu = 0;
  const auto deadline = begin + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, nullptr, WNOHANG) == child) break;
    if (const auto shown = bench::ShownWindows(c, screenRoot, wmPid, child); !shown.empty()) {
      wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
      cpu = bench::CpuMs(shown.front().owner);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  xcb_disconnect(c);
  if (wall < 0) {
    std::fputs("bench_first_window: no window was shown\n", stderr);
    return 1;
  }
  std::printf("first window %.1f ms %.1f ms cpu\n", wall, cpu);
  return 0;
}
