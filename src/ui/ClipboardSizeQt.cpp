#include "ui/ClipboardSizeQt.h"

#include <poll.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace ui {

namespace {

// How long the holder may take to answer, as Qt waits for it.
constexpr int kAnswerMs = 5000;

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  Reply<xcb_intern_atom_reply_t> r(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
  return r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The next event of this kind for the window, within the time left; none after it.
Reply<xcb_generic_event_t> WaitFor(xcb_connection_t* c, uint8_t kind, const QElapsedTimer& since) {
  for (;;) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
      Reply<xcb_generic_event_t> event(e);
      if ((e->response_type & 0x7f) == kind) return event;
    }
    const qint64 left = kAnswerMs - since.elapsed();
    if (left <= 0 || xcb_connection_has_error(c)) return nullptr;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    ::poll(&fd, 1, static_cast<int>(left));
  }
}

// The property's type and the bytes it holds, read without its value.
std::optional<std::pair<xcb_atom_t, double>> PropertySize(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
  Reply<xcb_get_property_reply_t> r(
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
  if (!r || r->type == XCB_ATOM_NONE) return std::nullopt;
  return std::pair{r->type, static_cast<double>(r->bytes_after)};
}

// Where the holder hands its text over in parts, it sends the next as each is taken (and
// may not say the whole's size first): the parts are taken to the last, empty one, each
// measured on the server and dropped there, so the holder goes on serving others. Their
// bytes together; nothing where a part did not come in time.
std::optional<double> DrainParts(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
  double bytes = 0;
  xcb_delete_property(c, w, property);
  xcb_flush(c);
  for (;;) {
    QElapsedTimer since;  // each part in time, as Qt waits for each
    since.start();
    Reply<xcb_generic_event_t> e = WaitFor(c, XCB_PROPERTY_NOTIFY, since);
    if (!e) return std::nullopt;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(e.get());
    if (notify->atom != property || notify->state != XCB_PROPERTY_NEW_VALUE) continue;
    const auto size = PropertySize(c, w, property);
    xcb_delete_property(c, w, property);
    xcb_flush(c);
    if (!size) return std::nullopt;
    if (size->second == 0) return bytes;
    bytes += size->second;
  }
}

}  // namespace

bool ClipboardOfAnotherClient(QClipboard::Mode mode) {
  if (mode == QClipboard::FindBuffer || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return !(mode == QClipboard::Clipboard ? clipboard->ownsClipboard() : clipboard->ownsSelection());
}

std::optional<double> ClipboardBytesOfAnotherClient(QClipboard::Mode mode) {
  if (!ClipboardOfAnotherClient(mode)) return 0.0;
  // The display the platform opened (DISPLAY unless the program was given another).
  const QByteArray display = qgetenv("DISPLAY");
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
  const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(c, xcb_disconnect);
  if (xcb_connection_has_error(c)) return std::nullopt;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int k = 0; k < screenNumber && screens.rem; ++k) xcb_screen_next(&screens);
  if (!screens.rem) return std::nullopt;
  const xcb_atom_t selection = mode == QClipboard::Clipboard ? Atom(c, "CLIPBOARD") : xcb_atom_t{XCB_ATOM_PRIMARY};
  const xcb_atom_t utf8 = Atom(c, "UTF8_STRING"), incr = Atom(c, "INCR"), property = Atom(c, "QUILMET_MEASURE");
  if (!selection || !utf8 || !incr || !property) return std::nullopt;
  Reply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
  if (!owner) return std::nullopt;
  if (owner->owner == XCB_WINDOW_NONE) return 0.0;

  const xcb_window_t w = xcb_generate_id(c);
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screens.data->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  xcb_convert_selection(c, w, selection, utf8, property, XCB_CURRENT_TIME);
  xcb_flush(c);
  QElapsedTimer since;
  since.start();
  std::optional<double> bytes;
  for (;;) {
    Reply<xcb_generic_event_t> e = WaitFor(c, XCB_SELECTION_NOTIFY, since);
    if (!e) break;
    const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(e.get());
    if (notify->requestor != w) continue;
    if (notify->property == XCB_ATOM_NONE) break;  // no UTF-8 text
    const auto size = PropertySize(c, w, property);
    if (!size) break;
    if (size->first != incr) {
      bytes = size->second;
      xcb_delete_property(c, w, property);
      break;
    }
    // In parts: the first may hold the least the whole takes.
    double least = 0;
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, incr, 0, 1), nullptr));
    if (r && xcb_get_property_value_length(r.get()) >= 4) {
      uint32_t announced = 0;
      std::memcpy(&announced, xcb_get_property_value(r.get()), 4);
      least = announced;
    }
    r.reset();
    bytes = DrainParts(c, w, property);
    if (bytes) bytes = std::max(*bytes, least);
    break;
  }
  xcb_destroy_window(c, w);
  xcb_flush(c);
  return bytes;
}

}  // namespace ui
