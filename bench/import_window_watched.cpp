// The window's comma import as a user waits for it, timed from outside the program.
//
//   bench_import_window_watched [--keys KEYS] COMMAND [ARGS...]
//
// Starts COMMAND (the program) on the display of $DISPLAY, waits for its main window and
// for the process to fall still, and then does as a user does, by keys that xdotool sends
// through the display server: opens the comma import from the File menu (KEYS, xdotool's
// names of the keys pressed one after another, "alt+f c" unless given), types the name of
// the window's import file (bench/ImportFile.h) into the file dialog and, once the dialog
// is still, presses Return. The clock runs on the display server's own time: from the
// Return (the raw key press the server reports) to the last drawing on the screen (the DAMAGE
// extension's reports on the root window) before the screen and the process have both
// been still for a second. Prints "import shown WALL ms CPU ms cpu", CPU being the time of
// every thread of the process from just before Return to that second's end, then ends
// the process. The window's title must name the file by then, or nothing is printed.
#include <poll.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcbext.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ImportFile.h"
#include "XcbWatch.h"

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::milliseconds;

// The wire protocol of the two extensions the watch asks for, for want of their xcb
// headers: DAMAGE 1.1 (a report of every drawing, with the server's time) and XInput 2.2
// (raw key presses, heard whatever window holds the keyboard: a completion list that
// opens under the typed name grabs it).
xcb_extension_t damageExtension = {"DAMAGE", 0}, inputExtension = {"XInputExtension", 0};
constexpr uint8_t kDamageQueryVersion = 0, kDamageCreate = 1, kDamageNotify = 0;
constexpr uint8_t kReportRawRectangles = 0;
constexpr uint8_t kInputSelectEvents = 46, kInputQueryVersion = 47;
constexpr uint16_t kRawKeyPress = 13, kAllMasterDevices = 1;

struct VersionRequest {  // DAMAGE's QueryVersion
  uint8_t major, minor;
  uint16_t length;
  uint32_t clientMajor, clientMinor;
};
struct DamageCreateRequest {
  uint8_t major, minor;
  uint16_t length;
  uint32_t damage, drawable;
  uint8_t level, pad1;
  uint16_t pad2;
};
struct DamageNotifyEvent {
  uint8_t type, level;
  uint16_t sequence;
  uint32_t drawable, damage, timestamp;
  int16_t x, y;
  uint16_t width, height;
  int16_t gx, gy;
  uint16_t gwidth, gheight;
};
static_assert(sizeof(DamageNotifyEvent) == 32);
struct InputVersionRequest {
  uint8_t major, minor;
  uint16_t length;
  uint16_t clientMajor, clientMinor;
};
struct InputSelectRequest {  // one mask of one word
  uint8_t major, minor;
  uint16_t length;
  uint32_t window;
  uint16_t masks, pad;
  uint16_t device, maskWords;
  uint32_t mask;
};
struct RawEvent {  // the start of a generic event of XInput 2
  uint8_t type, extension;
  uint16_t sequence;
  uint32_t length;
  uint16_t evtype, device;
  uint32_t time;
};

template <class Request>
unsigned Send(xcb_connection_t* c, xcb_extension_t* ext, uint8_t opcode, bool reply, Request& r) {
  xcb_protocol_request_t what = {1, ext, opcode, static_cast<uint8_t>(reply ? 0 : 1)};
  iovec parts[3] = {};
  parts[2].iov_base = &r;
  parts[2].iov_len = sizeof r;
  return xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &what);
}

bool Replied(xcb_connection_t* c, unsigned sequence) {
  xcb_generic_error_t* error = nullptr;
  std::free(xcb_wait_for_reply(c, sequence, &error));
  std::free(error);
  return !error;
}

bool Done(xcb_connection_t* c, unsigned sequence) {
  xcb_generic_error_t* error = xcb_request_check(c, {sequence});
  std::free(error);
  return !error;
}

// Reports of every drawing on the screen: the extension's event code, or nothing where
// the server has no DAMAGE.
std::optional<uint8_t> WatchDrawing(xcb_connection_t* c, xcb_window_t root) {
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &damageExtension);
  if (!ext || !ext->present) return std::nullopt;
  VersionRequest v = {0, 0, 0, 1, 1};
  DamageCreateRequest d = {0, 0, 0, xcb_generate_id(c), root, kReportRawRectangles, 0, 0};
  if (!Replied(c, Send(c, &damageExtension, kDamageQueryVersion, true, v)) ||
      !Done(c, Send(c, &damageExtension, kDamageCreate, false, d)))
    return std::nullopt;
  return static_cast<uint8_t>(ext->first_event + kDamageNotify);
}

// Raw key presses of the master keyboard: the extension's major opcode, or nothing.
std::optional<uint8_t> WatchKeys(xcb_connection_t* c, xcb_window_t root) {
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &inputExtension);
  if (!ext || !ext->present) return std::nullopt;
  InputVersionRequest v = {0, 0, 0, 2, 2};
  InputSelectRequest s = {0, 0, 0, root, 1, 0, kAllMasterDevices, 1, 1u << kRawKeyPress};
  if (!Replied(c, Send(c, &inputExtension, kInputQueryVersion, true, v)) ||
      !Done(c, Send(c, &inputExtension, kInputSelectEvents, false, s)))
    return std::nullopt;
  return ext->major_opcode;
}

// Runs xdotool with ARGS and waits for it; false where it failed.
bool XdoTool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t p = bench::Launch(argv.data());
  int status = 0;
  return p > 0 && waitpid(p, &status, 0) == p && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The events the watch keeps: the server's time of the last drawing and of the first key
// press, and when the last drawing was heard of.
struct Watch {
  xcb_connection_t* c = nullptr;
  uint8_t damageEvent = 0, inputOpcode = 0;
  pid_t program = 0;
  std::optional<uint32_t> lastDrawn, keyPressed;
  Clock::time_point heardDrawn = Clock::now();

  void Take(const xcb_generic_event_t* e) {
    const uint8_t type = e->response_type & 0x7f;
    if (type == damageEvent) {
      // A text caret's blink is no frame: a report of 400 pixels or fewer is passed over.
      const auto* d = reinterpret_cast<const DamageNotifyEvent*>(e);
      if (d->width * d->height <= 400) return;
      lastDrawn = d->timestamp;
      heardDrawn = Clock::now();
    } else if (type == XCB_GE_GENERIC && !keyPressed) {
      const auto* raw = reinterpret_cast<const RawEvent*>(e);
      if (raw->extension == inputOpcode && raw->evtype == kRawKeyPress) keyPressed = raw->time;
    }
  }
  void Drain() {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
      Take(e);
      std::free(e);
    }
  }
  // Waits until neither the screen nor the program has moved for QUIET (the program's
  // threads under 2 % of a core meanwhile), or LIMIT passed; false then.
  bool Still(Ms quiet, Ms limit = Ms(30000)) {
    const Clock::time_point begin = Clock::now();
    std::deque<std::pair<Clock::time_point, double>> cpu;
    while (Clock::now() - begin < limit) {
      pollfd fd = {xcb_get_file_descriptor(c), POLLIN, 0};
      poll(&fd, 1, 20);
      Drain();
      if (xcb_connection_has_error(c)) return false;
      const Clock::time_point now = Clock::now();
      cpu.emplace_back(now, bench::CpuMs(program));
      while (cpu.size() > 1 && now - cpu[1].first >= quiet) cpu.pop_front();
      const bool screenStill = now - heardDrawn >= quiet && now - begin >= quiet;
      const double spanMs = std::chrono::duration<double, std::milli>(now - cpu.front().first).count();
      if (screenStill && spanMs >= quiet.count() && cpu.back().second - cpu.front().second < 0.02 * spanMs) return true;
    }
    return false;
  }
};

std::string WindowName(xcb_connection_t* c, xcb_window_t w) {
  const xcb_atom_t name = bench::Atom(c, "_NET_WM_NAME"), utf8 = bench::Atom(c, "UTF8_STRING");
  xcb_get_property_reply_t* p = xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, utf8, 0, 1024), nullptr);
  std::string text;
  if (p) text.assign(static_cast<const char*>(xcb_get_property_value(p)), static_cast<size_t>(xcb_get_property_value_length(p)));
  std::free(p);
  return text;
}

int Fail(const char* why) {
  std::fprintf(stderr, "bench_import_window_watched: %s\n", why);
  return 1;
}

int Watched(xcb_connection_t* c, xcb_window_t root, Watch& watch, const std::vector<std::string>& keys) {
  const xcb_atom_t wmPid = bench::Atom(c, "_NET_WM_PID");
  std::vector<bench::ShownWindow> shown;
  for (const Clock::time_point end = Clock::now() + Ms(30000); shown.empty() && Clock::now() < end; usleep(5000))
    shown = bench::ShownWindows(c, root, wmPid, watch.program);
  if (shown.empty()) return Fail("no window was shown");
  const xcb_window_t main = shown.front().id;
  watch.program = shown.front().owner;
  if (!watch.Still(Ms(500))) return Fail("the program did not fall still after its start");

  // The main window takes the keys (there is no window manager to give it them).
  xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, main, XCB_CURRENT_TIME);
  xcb_flush(c);
  for (const std::string& k : keys) {
    if (!watch.Still(Ms(200))) return Fail("the program did not fall still before a key");
    if (!XdoTool({"key", k})) return Fail("xdotool failed (Debian: apt-get install xdotool)");
  }
  xcb_window_t dialog = XCB_WINDOW_NONE;
  for (const Clock::time_point end = Clock::now() + Ms(10000); !dialog && Clock::now() < end; usleep(5000))
    for (const bench::ShownWindow& w : bench::ShownWindows(c, root, wmPid, watch.program))
      if (w.id != main) dialog = w.id;
  if (!dialog) return Fail("no file dialog was shown after the keys");
  if (!watch.Still(Ms(300))) return Fail("the file dialog did not fall still");
  const std::string path = bench::MakeImportFile();
  if (!XdoTool({"type", "--delay", "5", path})) return Fail("xdotool could not type the file's name");
  if (!watch.Still(Ms(500))) return Fail("the file dialog did not fall still after the name was typed");

  watch.Drain();
  watch.lastDrawn.reset();
  watch.keyPressed.reset();
  const double cpuBefore = bench::CpuMs(watch.program);
  if (!XdoTool({"key", "Return"})) return Fail("xdotool could not press Return");
  if (!watch.Still(Ms(1000))) return Fail("the window did not fall still after Return");
  const double cpu = bench::CpuMs(watch.program) - cpuBefore;
  if (!watch.keyPressed) return Fail("the display server heard no Return");
  if (!watch.lastDrawn) return Fail("nothing was drawn after Return");
  const std::string base = path.substr(path.find_last_of('/') + 1, path.rfind('.') - path.find_last_of('/') - 1);
  if (WindowName(c, main).find(base) == std::string::npos) return Fail("the window's title does not name the imported file");
  const uint32_t wall = *watch.lastDrawn - *watch.keyPressed;
  std::printf("import shown %u ms %.1f ms cpu\n", wall, cpu);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> keys = {"alt+f", "c"};
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--keys") == 0) {
    keys.clear();
    std::istringstream in(argv[2]);
    for (std::string k; in >> k;) keys.push_back(k);
    first = 3;
  }
  if (argc <= first) {
    std::fputs("usage: bench_import_window_watched [--keys KEYS] COMMAND [ARGS...]\n", stderr);
    return 2;
  }
  bench::MakeImportFile();  // made before the program starts, not while it is watched
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return Fail("no display");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const std::optional<uint8_t> damage = WatchDrawing(c, root);
  if (!damage) return Fail("the display server has no DAMAGE extension");
  const std::optional<uint8_t> input = WatchKeys(c, root);
  if (!input) return Fail("the display server has no XInput 2.2");
  const pid_t child = bench::Launch(argv + first);
  Watch watch;
  watch.c = c;
  watch.damageEvent = *damage;
  watch.inputOpcode = *input;
  watch.program = child;
  const int status = Watched(c, root, watch, keys);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  xcb_disconnect(c);
  return status;
}
