#include "ui/WindowKeysQt.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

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

// As the window shows it takes the keyboard, so that the keys that opened it type into it
// next, also where no window manager activates a new window (a bare X server) or where the
// window manager gives the keyboard to the window under the pointer (twm). It asks once the
// loop turns, with the window shown, unless a window opened meanwhile (a question over it,
// say) has taken the keyboard.
class TakeKeyboard : public QObject {
 public:
  explicit TakeKeyboard(QWidget& window) : QObject(&window), window_(window) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == &window_ && e->type() == QEvent::Show) {
      const QPointer<QWidget> w = &window_, before = QApplication::activeWindow();
      Quietly([&] {
        LaterQuietly(0, &window_, [w, before] {
          if (!w || !w->isVisible()) return;
          QWidget* active = QApplication::activeWindow();
          if (active == w || (active && active != before && active->isVisible())) return;
          w->activateWindow();
        });
      });
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  QWidget& window_;
};

}  // namespace

void CloseByKeys(QWidget& window) { window.installEventFilter(new CloseKeys(window)); }

void ChildWindow(QWidget& window, const QString& name, Qt::WindowModality modality, const QString& title) {
  window.setObjectName(name);
  if (!title.isEmpty()) window.setWindowTitle(title);
  window.setWindowModality(modality);
  CloseByKeys(window);
  window.installEventFilter(new TakeKeyboard(window));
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
