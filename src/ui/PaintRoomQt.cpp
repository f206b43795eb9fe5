#include "ui/PaintRoomQt.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <utility>

#include "base/MemoryReuse.h"
#include "base/OutOfMemory.h"
#include "ui/ConnectQt.h"
#include "ui/ScreenFitQt.h"

namespace ui {

namespace {

// Beyond the backing store itself, what a paint takes: the style's cached pieces of
// frames and scroll bars, the painter's own scratch.
constexpr double kPaintScratchBytes = 2.0 * (1 << 20);

// Beside a window's store, what its first show takes as it lays out its texts: the fonts
// matched for them (a fallback font's pattern and faces), their glyphs' caches.
constexpr double kShowLayoutBytes = 1 << 20;

// A backing store of this size in device-independent pixels, four bytes a device pixel.
double StoreBytes(QSize size, double ratio) { return 4.0 * size.width() * size.height() * ratio * ratio; }

// Two backing stores of the largest screen: a window's new one is made while the one it
// replaces is still held, whose room then serves only smaller blocks.
void SetRoomOfScreens() {
  double largest = 0;
  for (const QScreen* s : QGuiApplication::screens())
    largest = std::max(largest, StoreBytes(s->geometry().size(), s->devicePixelRatio()));
  MemoryReuse::SetRoomToPaint(static_cast<std::size_t>(2 * largest + kPaintScratchBytes));
}

// The size of the backing store the window paints into now; none (an invalid size) before
// its first paint.
QSize StoreSize(const QWidget& window) {
  const QBackingStore* store = window.backingStore();
  return store ? store->size() : QSize();
}

// Whether a new backing store of this size, made beside the one the window has, a paint's
// scratch and `beside` fit in what the address space has left and the room kept back holds.
bool RoomToPaintAt(const QWidget& window, QSize size, double beside = 0) {
  const double need = StoreBytes(size, window.devicePixelRatioF()) + kPaintScratchBytes + beside;
  if (need <= MemoryReuse::AddressSpaceLeft() + static_cast<double>(MemoryReuse::RoomToPaintHeld())) return true;
  MemoryReuse::GiveBackFreedMemory();
  return need <= MemoryReuse::AddressSpaceLeft() + static_cast<double>(MemoryReuse::RoomToPaintHeld());
}

// Qt's own windows (its dialogs, the windows they open, its menus and lists) show and take
// new sizes with no count of the program's. A window about to paint a store it does not
// have yet (its first show, a new size its screen fit did not keep from it) where the room
// for one is not there paints nothing until it is: its updates stay off, marked by a child
// of its own, and are turned on again once the event loop goes idle and finds the room, or
// as it hides. A few windows at once.
class WaitingForRoom : public QObject {
 public:
  explicit WaitingForRoom(QWidget& window) : QObject(&window), window_(window) { window.setUpdatesEnabled(false); }
  ~WaitingForRoom() override {
    for (WaitingForRoom*& w : Slots())
      if (w == this) w = nullptr;
  }

  // True where the window now waits.
  static bool Wait(QWidget& window) noexcept {
    if (!MemoryReuse::AddressSpaceLimited() || !window.updatesEnabled() || window.size().isEmpty() ||
        Paintable(window))
      return false;
    for (WaitingForRoom*& w : Slots()) {
      if (w) continue;
      Quietly([&] { w = new WaitingForRoom(window); });
      return w != nullptr;
    }
    return false;
  }
  // A window hidden (or shown at once, hidden) or one that finds the room now paints again.
  static void Retry(const QObject* hidden = nullptr) noexcept {
    for (WaitingForRoom*& w : Slots()) {
      if (!w) continue;
      QWidget& window = w->window_;
      if (&window != hidden && window.isVisible() && !Paintable(window)) continue;
      delete std::exchange(w, nullptr);
      Quietly([&window] { window.setUpdatesEnabled(true); });
    }
  }

 private:
  // The room for a paint's scratch beside a store of the window's size it has (its size
  // kept, as a screen fit keeps it), or the room for a new one and the scratch.
  static bool Paintable(const QWidget& window) {
    return window.size() == StoreSize(window) ? RoomToPaintAt(window, QSize()) : RoomToPaintAt(window, window.size());
  }
  static std::array<WaitingForRoom*, 8>& Slots() {
    static std::array<WaitingForRoom*, 8> waiting{};
    return waiting;
  }
  QWidget& window_;
};

class PaintRoom : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Paint:
        // A widget's paint, into its window's backing store or a picture of its own.
        Release();
        break;
      case QEvent::Expose:
      case QEvent::UpdateRequest:
        // A window's paint: its backing store, made at its new size where that changed. Where
        // not even a paint's scratch is left, the window waits for the room rather than
        // paint (Qt's styles and painter end the process where they find none).
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() &&
            WaitingForRoom::Wait(*static_cast<QWidget*>(o)))
          return true;
        if (o->isWindowType() || (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())) Release();
        break;
      case QEvent::Resize:
      case QEvent::Show:
        // A window on show laid out at a new size, or shown: its paint follows, into a new
        // store where it has none of that size.
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() && static_cast<QWidget*>(o)->isVisible()) {
          Release();
          WaitingForRoom::Wait(*static_cast<QWidget*>(o));
        }
        break;
      case QEvent::Hide:
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) WaitingForRoom::Retry(o);
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Lets the room go for what follows, and has it held again once the events already
  // posted (the paint among them) are done; where not even that call finds room, the
  // event loop's going idle holds it.
  void Release() noexcept {
    if (!MemoryReuse::ReleaseRoomToPaint() || holdPosted_) return;
    try {
      PostQuietly(this, [this] {
        holdPosted_ = false;
        MemoryReuse::HoldRoomToPaint();
      });
      holdPosted_ = true;
    } catch (...) {
      if (!Memory::RanOut()) std::terminate();  // as any other failure leaving a noexcept function
    }
  }
  bool holdPosted_ = false;
};

}  // namespace

bool KeepSizeWithoutRoomToPaint(QWidget& window) {
  static bool keeping = false;
  if (keeping || !MemoryReuse::AddressSpaceLimited()) return false;
  const QSize now = window.size(), painted = StoreSize(window);
  // Smaller or larger, a new size takes a new store; the window keeps the size of the one
  // it has, where that is within its screen's room. (Before its first paint it has none to
  // keep: its show counted the room.)
  if (now == painted || !painted.isValid() || painted.isEmpty()) return false;
  const QSize room = ScreenRoom(window).size();
  if (painted.width() > room.width() || painted.height() > room.height()) return false;
  if (RoomToPaintAt(window, now)) {
    // The new store is counted from the room kept back, and made before the event loop
    // turns (a display server's platform maps it as the window takes the size, its
    // shared memory beside the heap): the room goes now, and is held again as the event
    // loop goes idle.
    MemoryReuse::ReleaseRoomToPaint();
    return false;
  }
  keeping = true;
  window.resize(painted);
  keeping = false;
  return true;
}

bool RoomToShowAt(const QWidget& window) {
  if (!MemoryReuse::AddressSpaceLimited() || window.isVisible()) return true;
  // The size it shows at: its own where it was given one, else the one its layout asks
  // for, within its screen's room as every window shows.
  QSize size = window.size();
  if (!window.testAttribute(Qt::WA_Resized)) size = size.expandedTo(window.sizeHint());
  size = size.expandedTo(window.minimumSize()).boundedTo(ScreenRoom(window).size());
  if (size == StoreSize(window)) return true;
  if (!RoomToPaintAt(window, size, kShowLayoutBytes)) return false;
  // The show lays the window out and paints it next, from the room kept back for it, which
  // is held again once the event loop goes idle.
  MemoryReuse::ReleaseRoomToPaint();
  return true;
}

void RoomToShow(const QWidget& window) {
  if (!RoomToShowAt(window)) throw std::bad_alloc();
}

namespace {

// The windows the reserve is lent to that have yet to paint; the loan ends with the last.
int awaitingPaint = 0;

class ReserveLoan : public QObject {
 public:
  explicit ReserveLoan(QWidget& window) : QObject(&window) {
    ++awaitingPaint;
    window.installEventFilter(this);
  }
  ~ReserveLoan() override { End(false); }
  bool Ended() const { return ended_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    // The window's own paint comes after its store is made and before its widgets', which
    // no handler comes between.
    if (o == parent() && (e->type() == QEvent::Paint || e->type() == QEvent::Hide)) End(true);
    return false;
  }

 private:
  void End(bool watching) noexcept {
    if (ended_) return;
    ended_ = true;
    if (watching) parent()->removeEventFilter(this);
    if (--awaitingPaint == 0) MemoryReuse::EndReserveLoan();
  }
  bool ended_ = false;
};

}  // namespace

void ReserveTillPainted(QWidget& window) noexcept {
  for (const QObject* child : window.children())
    if (const auto* loan = dynamic_cast<const ReserveLoan*>(child); loan && !loan->Ended()) return;
  if (!MemoryReuse::LendReserve()) return;
  // Where not even the loan's record finds room, the reserve is held again as before.
  if (!Quietly([&] { new ReserveLoan(window); }) && awaitingPaint == 0) MemoryReuse::EndReserveLoan();
}

void InstallPaintRoom() {
  static PaintRoom* room = nullptr;
  if (room || !qApp) return;
  room = new PaintRoom(qApp);
  qApp->installEventFilter(room);
  SetRoomOfScreens();
  ui::Connect(qApp, &QGuiApplication::screenAdded, room, [](QScreen*) { SetRoomOfScreens(); });
  ui::Connect(qApp, &QGuiApplication::screenRemoved, room, [](QScreen*) { SetRoomOfScreens(); });
  // Once every paint of the turn is done, the room is kept back again for the next.
  if (QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance())
    ConnectQuietly(loop, &QAbstractEventDispatcher::aboutToBlock, room, [] {
      WaitingForRoom::Retry();
      MemoryReuse::HoldRoomToPaint();
    });
  MemoryReuse::HoldRoomToPaint();
}

}  // namespace ui
