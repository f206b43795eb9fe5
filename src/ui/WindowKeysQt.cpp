#include "ui/WindowKeysQt.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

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

}  // namespace

void CloseByKeys(QWidget& window) { window.installEventFilter(new CloseKeys(window)); }

void ChildWindow(QWidget& window, const QString& name, Qt::WindowModality modality, const QString& title) {
  window.setObjectName(name);
  if (!title.isEmpty()) window.setWindowTitle(title);
  window.setWindowModality(modality);
  CloseByKeys(window);
  ReturnFocusOnClose(window);
}

}  // namespace ui
