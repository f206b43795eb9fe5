#include "ui/HeapDialogQt.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

namespace ui {

namespace {

// Holds back the deletion of a window while a dialog over it is open.
class HoldDeletion : public QObject {
 public:
  bool held = false;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::DeferredDelete) return false;
    held = true;
    return true;
  }
};

}  // namespace

bool AcceptedOnce(QDialog* dialog) {
  const QPointer<QWidget> window(dialog->parentWidget());
  HoldDeletion hold;
  if (window) window->installEventFilter(&hold);
  const QPointer<QDialog> alive(dialog);
  const int result = dialog->exec();
  // Asked before the dialog is deleted here, which would leave the guard null as well.
  const bool survived = alive;
  if (survived) delete dialog;
  if (window) {
    window->removeEventFilter(&hold);
    // (Posted again as Qt posted it: the window counts its first request as made.)
    if (hold.held) QCoreApplication::postEvent(window, new QDeferredDeleteEvent);
  }
  return result == QDialog::Accepted && survived;
}

}  // namespace ui
