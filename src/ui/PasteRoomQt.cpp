#include "ui/PasteRoomQt.h"

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QEvent>
#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <memory>
#include <string_view>

#include "base/MemoryReuse.h"
#include "ui/ConnectQt.h"
#include "ui/FormWidget.h"

namespace ui {

namespace {

// A text area's own context menu pastes with no check either: where the program left the
// area Qt's menu, the menu is Qt's, but its Paste entry counts the room first, as the key
// does. An area with a menu of its own (kOwnMenu) counts in its own entry.
template <class Area>
bool MenuCountingPaste(Area& area, QObject* viewport, QContextMenuEvent* e) {
  if (viewport != area.viewport() || area.isReadOnly() || area.property(kOwnMenu).toBool()) return false;
  if (area.contextMenuPolicy() != Qt::DefaultContextMenu) return false;
  std::unique_ptr<QMenu> menu;
  Quietly([&] {
    menu.reset(area.createStandardContextMenu());
    for (QAction* a : menu->actions()) {
      if (a->objectName() != QLatin1String("edit-paste")) continue;
      QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
      Connect(a, &QAction::triggered, &area, [&area] {
        RoomForClipboardPaste();
        area.paste();
      });
    }
  });
  if (menu) menu->exec(e->globalPos());
  return true;  // the event is taken, shown or not
}

class PasteRoomCheck : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::ContextMenu && MemoryReuse::AddressSpaceLimited() && o->parent()) {
      if (auto* plain = qobject_cast<QPlainTextEdit*>(o->parent()))
        return MenuCountingPaste(*plain, o, static_cast<QContextMenuEvent*>(e));
      if (auto* rich = qobject_cast<QTextEdit*>(o->parent()))
        return MenuCountingPaste(*rich, o, static_cast<QContextMenuEvent*>(e));
    }
    if (e->type() != QEvent::KeyPress || !MemoryReuse::AddressSpaceLimited()) return false;
    if (!static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) return false;
    // (A line field keeps at most 32,767 characters of a paste: it needs no count.)
    const auto* plain = qobject_cast<QPlainTextEdit*>(o);
    const auto* rich = qobject_cast<QTextEdit*>(o);
    if ((!plain || plain->isReadOnly()) && (!rich || rich->isReadOnly())) return false;
    // Taking the clipboard's text may itself run out of memory: the guard says so then,
    // and the key is taken with nothing pasted.
    return Took([] {
      RoomForClipboardPaste();
      return false;  // room enough: the area pastes as it does
    });
  }
};

}  // namespace

void RoomForClipboardPaste() {
  if (!MemoryReuse::AddressSpaceLimited()) return;
  const QMimeData* data = QApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return;
  const QByteArray text = data->text().toUtf8();
  RoomForDocument(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

void InstallPasteRoomCheck() {
  static PasteRoomCheck* check = nullptr;
  if (check) return;
  check = new PasteRoomCheck(qApp);
  qApp->installEventFilter(check);
}

}  // namespace ui
