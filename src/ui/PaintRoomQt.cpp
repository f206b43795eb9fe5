#include "ui/PaintRoomQt.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstddef>
#include <new>

#include "base/MemoryReuse.h"
#include "base/OutOfMemory.h"
#include "ui/ConnectQt.h"

namespace ui {

namespace {

// Beyond the backing store itself, what a paint takes: the style's cached pieces of
// frames and scroll bars, the painter's own scratch.
constexpr double kPaintScratchBytes = 2.0 * (1 << 20);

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
        // A window's paint: its backing store, made at its new size where that changed.
        if (o->isWindowType() || (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())) Release();
        break;
      case QEvent::Resize:
      case QEvent::Show:
        // A window on show laid out at a new size, or shown: its paint follows.
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() && static_cast<QWidget*>(o)->isVisible())
          Release();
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

bool KeepSizeWithoutRoomToPaint(QWidget& window, QSize had) {
  if (!had.isValid() || !MemoryReuse::AddressSpaceLimited()) return false;
  const QSize now = window.size();
  if (static_cast<double>(now.width()) * now.height() <= static_cast<double>(had.width()) * had.height()) return false;
  const double room = MemoryReuse::AddressSpaceLeft() + static_cast<double>(MemoryReuse::RoomToPaintHeld());
  if (StoreBytes(now, window.devicePixelRatioF()) + kPaintScratchBytes <= room) return false;
  window.resize(had);
  return true;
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
    ConnectQuietly(loop, &QAbstractEventDispatcher::aboutToBlock, room, [] { MemoryReuse::HoldRoomToPaint(); });
  MemoryReuse::HoldRoomToPaint();
}

}  // namespace ui
