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
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  return atom;
}

// The parent of a process, from /proc (0 when it is gone).
pid_t ParentOf(pid_t pid) {
  std::string path = "/proc/" + std::to_string(pid) + "/stat";
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return 0;
  char line[1024] = {};
  const size_t n = std::fread(line, 1, sizeof line - 1, f);
  std::fclose(f);
  line[n] = 0;
  const char* close = std::strrchr(line, ')');
  int ppid = 0;
  if (!close || std::sscanf(close + 2, "%*c %d", &ppid) != 1) return 0;
  return ppid;
}

bool StartedBy(pid_t pid, pid_t root) {
  for (int depth = 0; pid > 1 && depth < 8; ++depth, pid = ParentOf(pid))
    if (pid == root) return true;
  return false;
}

// Milliseconds on the CPU of every thread of a process, from the scheduler's own count.
double CpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* d = opendir(tasks.c_str());
  if (!d) return 0;
  double ns = 0;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::FILE* f = std::fopen((tasks + "/" + e->d_name + "/schedstat").c_str(), "r");
    if (!f) continue;
    unsigned long long run = 0;
    if (std::fscanf(f, "%llu", &run) == 1) ns += static_cast<double>(run);
    std::fclose(f);
  }
  closedir(d);
  return ns / 1e6;
}

// The process owning the first shown window of ROOT's processes, or 0.
pid_t ShownWindowOwner(xcb_connection_t* c, xcb_window_t screenRoot, xcb_atom_t wmPid, pid_t root) {
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, screenRoot), nullptr);
  if (!tree) return 0;
  const xcb_window_t* w = xcb_query_tree_children(tree);
  const int n = xcb_query_tree_children_length(tree);
  pid_t found = 0;
  for (int i = n - 1; i >= 0 && !found; --i) {
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w[i]), nullptr);
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE && !a->override_redirect;
    std::free(a);
    if (!viewable) continue;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w[i]), nullptr);
    const bool large = g && g->width > 1 && g->height > 1;
    std::free(g);
    if (!large) continue;
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w[i], wmPid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    if (p && xcb_get_property_value_length(p) == 4) {
      const pid_t owner = static_cast<pid_t>(*static_cast<uint32_t*>(xcb_get_property_value(p)));
      if (StartedBy(owner, root)) found = owner;
    }
    std::free(p);
  }
  std::free(tree);
  return found;
}

}  // namespace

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
  const xcb_atom_t wmPid = Atom(c, "_NET_WM_PID");
  const auto begin = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  double wall = -1, cpu = 0;
  const auto deadline = begin + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(child, nullptr, WNOHANG) == child) break;
    if (const pid_t owner = ShownWindowOwner(c, screenRoot, wmPid, child)) {
      wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
      cpu = CpuMs(owner);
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
