#pragma once
// Watching a started program from outside it, through the display server (libxcb) and
// /proc: its process tree, the CPU time of its threads, and the top-level windows of its
// processes that the display server shows.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace bench {

// Starts argv[0] with the arguments after it (a null pointer ends them); its process id.
inline pid_t Launch(char* const* argv) {
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[0], argv);
    _exit(127);
  }
  return child;
}

inline xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(r);
  return atom;
}

// The parent of a process, from /proc (0 when it is gone).
inline pid_t ParentOf(pid_t pid) {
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

inline bool StartedBy(pid_t pid, pid_t root) {
  for (int depth = 0; pid > 1 && depth < 8; ++depth, pid = ParentOf(pid))
    if (pid == root) return true;
  return false;
}

// Milliseconds on the CPU of every thread a process has run, those that have ended too,
// from the kernel's clock of its CPU time (0 when it is gone).
inline double CpuMs(pid_t pid) {
  clockid_t clock;
  timespec t = {};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A top-level window the display server shows (viewable, larger than a pixel, managed:
// not a menu or tooltip) and the process that owns it (its _NET_WM_PID).
struct ShownWindow {
  xcb_window_t id;
  pid_t owner;
};

// The shown top-level windows of ROOT's processes (ROOT or one it started), topmost first.
inline std::vector<ShownWindow> ShownWindows(xcb_connection_t* c, xcb_window_t screenRoot, xcb_atom_t wmPid,
                                             pid_t root) {
  std::vector<ShownWindow> found;
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, screenRoot), nullptr);
  if (!tree) return found;
  const xcb_window_t* w = xcb_query_tree_children(tree);
  const int n = xcb_query_tree_children_length(tree);
  for (int i = n - 1; i >= 0; --i) {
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
      if (StartedBy(owner, root)) found.push_back({w[i], owner});
    }
    std::free(p);
  }
  std::free(tree);
  return found;
}

// A window's title (its _NET_WM_NAME, as UTF-8), empty where it has none.
inline std::string Title(xcb_connection_t* c, xcb_window_t window) {
  static const xcb_atom_t name = Atom(c, "_NET_WM_NAME"), utf8 = Atom(c, "UTF8_STRING");
  std::string title;
  xcb_get_property_reply_t* p = xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, utf8, 0, 1024), nullptr);
  if (p) title.assign(static_cast<const char*>(xcb_get_property_value(p)), static_cast<std::size_t>(xcb_get_property_value_length(p)));
  std::free(p);
  return title;
}

// Whether a window says it is a splash screen (_NET_WM_WINDOW_TYPE_SPLASH), shown while a
// program starts and gone before the user works in it.
inline bool IsSplash(xcb_connection_t* c, xcb_window_t window) {
  static const xcb_atom_t type = Atom(c, "_NET_WM_WINDOW_TYPE"), splash = Atom(c, "_NET_WM_WINDOW_TYPE_SPLASH");
  bool found = false;
  xcb_get_property_reply_t* p =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, type, XCB_ATOM_ATOM, 0, 16), nullptr);
  if (p) {
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(p));
    for (int i = 0; i < xcb_get_property_value_length(p) / 4; ++i) found = found || atoms[i] == splash;
  }
  std::free(p);
  return found;
}

}  // namespace bench
