#include "ui/PasteRoomQt.h"

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <string_view>

#include "base/MemoryReuse.h"
#include "ui/ConnectQt.h"
#include "ui/FormWidget.h"

namespace ui {

namespace {

class PasteRoomCheck : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !MemoryReuse::AddressSpaceLimited()) return false;
    if (!static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) return false;
    // (A line field keeps at most 32,767 characters of a paste: it needs no count.)
    const auto* plain = qobject_cast<QPlainTextEdit*>(o);
    const auto* rich = qobject_cast<QTextEdit*>(o);
    if ((!plain || plain->isReadOnly()) && (!rich || rich->isReadOnly())) return false;
    // Taking the clipboard's text may itself run out of memory: the guard says so then,
    // and the key is taken with nothing pasted.
    return Took([] {
      const QMimeData* data = QApplication::clipboard()->mimeData();
      if (!data || !data->hasText()) return false;
      const QByteArray text = data->text().toUtf8();
      RoomForDocument(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
      return false;  // room enough: the area pastes as it does
    });
  }
};

}  // namespace

void InstallPasteRoomCheck() {
  static PasteRoomCheck* check = nullptr;
  if (check) return;
  check = new PasteRoomCheck(qApp);
  qApp->installEventFilter(check);
}

}  // namespace ui
