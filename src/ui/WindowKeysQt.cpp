#include "ui/WindowKeysQt.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <new>

#include "base/MemoryReuse.h"
#include "ui/ConnectQt.h"
#include "ui/PaintRoomQt.h"
#include "ui/ScreenFitQt.h"

namespace ui {

namespace {

bool ClosesWindow(const QKeyEvent& e) {
  const Qt::KeyboardModifiers mods = e.modifiers() & ~Qt::KeypadModifier;
  return (e.key() == Qt::Key_Escape && mods == Qt::NoModifier) || (e.key() == Qt::Key_W && mods == Qt::ControlModifier);
}

// Seen by the window as the key climbs from the focused widget: claimed before any shortcut
// (ShortcutOverride), then acted on.
class CloseKeys : public QObject {
 public:
  explicit CloseKeys(QWidget& window) : QObject(&window), window_(window) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) &&
        ClosesWindow(*static_cast<QKeyEvent*>(e))) {
      e->accept();
      if (e->type() == QEvent::KeyPress) window_.close();
      return true;
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  QWidget& window_;
};

// The top of the windows the window belongs to (the main window, for the program's own).
const QWidget* TopOf(const QWidget* w) {
  while (w->parentWidget()) w = w->parentWidget()->window();
  return w;
}

// As the window shows it takes the keyboard, so that the keys that opened it type into it
// next, also where no window manager activates a new window (a bare X server) or where the
// window manager gives the keyboard to the window under the pointer (twm). It asks once the
// loop turns, with the window shown, unless a window opened meanwhile (a question over it,
// say) has taken the keyboard.
//
// A modal window keeps the keyboard while it is the one in front that holds the others: a
// window it blocks can still be activated, by a window manager that gives the keyboard to
// the window under the pointer, or by Qt itself, which hands the keyboard of a blocked
// window that loses it to the window the modal one stands over rather than to the modal
// one (for a window-modal window's sibling, a tool window a message stands beside), and
// activates that window as a tool window over it closes. The keys would go there and be
// dropped: the modal window takes the keyboard back on the loop's next turn. A question or
// file dialog over it keeps the keyboard, and so does a window of another hierarchy.
class TakeKeyboard : public QObject {
 public:
  explicit TakeKeyboard(QWidget& window) : QObject(&window), window_(window) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == &window_ && e->type() == QEvent::Show) {
      const QPointer<QWidget> w = &window_, before = QApplication::activeWindow();
      Quietly([&] {
        if (window_.isModal()) qApp->installEventFilter(this);
        LaterQuietly(0, &window_, [w, before] {
          if (!w || !w->isVisible()) return;
          QWidget* active = QApplication::activeWindow();
          if (active == w || (active && active != before && active->isVisible())) return;
          w->activateWindow();
        });
      });
    } else if (watched == &window_ && e->type() == QEvent::Hide) {
      Quietly([this] { qApp->removeEventFilter(this); });
    } else if (e->type() == QEvent::WindowActivate && watched != &window_ && watched->isWidgetType()) {
      Quietly([&] { Retake(*static_cast<QWidget*>(watched)); });
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  void Retake(const QWidget& activated) {
    if (!activated.isWindow() || !window_.isVisible() || window_.isAncestorOf(&activated) ||
        QApplication::activeModalWidget() != &window_)
      return;
    if (window_.windowModality() != Qt::ApplicationModal && TopOf(&activated) != TopOf(&window_)) return;
    Ask(QPointer<QWidget>(&window_), 0);
  }
  // The display server drops a request for the keyboard older than the window manager's
  // last change of it, which a loaded machine can make the program's request be: it is
  // asked again a few times, a little later each, until the window has the keyboard.
  static void Ask(const QPointer<QWidget>& w, int tries) {
    constexpr int kTries = 6;
    LaterQuietly(tries == 0 ? 0 : 50 << tries, w, [w, tries] {
      if (!w || !w->isVisible() || QApplication::activeModalWidget() != w || QApplication::activeWindow() == w) return;
      w->activateWindow();
      if (tries + 1 < kTries) Ask(w, tries + 1);
    });
  }
  QWidget& window_;
};

}  // namespace

void CloseByKeys(QWidget& window) { window.installEventFilter(new CloseKeys(window)); }

void TakeKeyboardAsShown(QWidget& window) { window.installEventFilter(new TakeKeyboard(window)); }

namespace {
// What a window of the program's own takes as it is made, unchecked by Qt and the font
// library (its widgets, their fonts and style sheets): no more than a page of the main
// window, with some to spare.
constexpr double kRoomToMakeWindow = 1 << 20;
}  // namespace

void RoomToMakeWindow() {
  if (!MemoryReuse::AddressSpaceLimited() || MemoryReuse::AddressSpaceLeft() >= kRoomToMakeWindow) return;
  // The room kept back to paint is let go for it where what is left falls short, as for a
  // page's first build.
  MemoryReuse::ReleaseRoomToPaint();
  MemoryReuse::GiveBackFreedMemory();
  if (MemoryReuse::AddressSpaceLeft() < kRoomToMakeWindow) throw std::bad_alloc();
}

void ChildWindow(QWidget& window, const QString& name, Qt::WindowModality modality, const QString& title) {
  RoomToMakeWindow();
  ChildWindowOnReserve(window, name, modality, title);
}

void ChildWindowOnReserve(QWidget& window, const QString& name, Qt::WindowModality modality, const QString& title) {
  window.setObjectName(name);
  if (!title.isEmpty()) window.setWindowTitle(title);
  window.setWindowModality(modality);
  CloseByKeys(window);
  TakeKeyboardAsShown(window);
  ReturnFocusOnClose(window);
}

void Present(QWidget& window) {
  RoomToShow(window);
  PresentOnReserve(window);
}

void PresentOnReserve(QWidget& window) {
  ReserveTillPainted(window);
  window.show();
  window.raise();
  window.activateWindow();
}

namespace {
constexpr char kClosesAfterItsAction[] = "closesAfterItsAction";
}  // namespace

void ClosesAfterItsAction(QWidget& window) { window.setProperty(kClosesAfterItsAction, true); }

bool IsClosedAfterItsAction(const QWidget& window) { return window.property(kClosesAfterItsAction).toBool(); }

}  // namespace ui
