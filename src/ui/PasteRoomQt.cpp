#include "ui/PasteRoomQt.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include "base/MemoryReuse.h"
#include "ui/ClipboardSizeQt.h"
#include "ui/ConnectQt.h"
#include "ui/FormWidget.h"

namespace ui {

namespace {

// Qt makes a field's context menu with no regard for memory: where an allocation fails as
// it connects the menu's actions, it goes on with what it did not get and crashes. The
// menu is made only with room for its actions and its window, the room kept back for
// painting let go for it where what is left falls short; refused in words otherwise.
void RoomForContextMenu() {
  constexpr double kMenuBytes = 1 << 20;
  if (MemoryReuse::AddressSpaceLeft() >= kMenuBytes) return;
  MemoryReuse::ReleaseRoomToPaint();
  MemoryReuse::GiveBackFreedMemory();
  if (MemoryReuse::AddressSpaceLeft() < kMenuBytes) throw std::bad_alloc();
}

// Throws std::bad_alloc where `need` bytes are not left, nor once the heap gave back what it
// holds unused.
void Room(double need) {
  if (need <= MemoryReuse::AddressSpaceLeft()) return;
  MemoryReuse::GiveBackFreedMemory();
  if (need > MemoryReuse::AddressSpaceLeft()) throw std::bad_alloc();
}

// A text area's own context menu pastes with no check either: where the program left the
// area Qt's menu, the menu is Qt's, but its Paste entry counts the room first, as the key
// does. An area with a menu of its own (kOwnMenu) counts in its own entry.
template <class Area>
bool MenuCountingPaste(Area& area, QObject* viewport, QContextMenuEvent* e) {
  if (viewport != area.viewport() || area.isReadOnly() || area.property(kOwnMenu).toBool()) return false;
  if (area.contextMenuPolicy() != Qt::DefaultContextMenu) return false;
  if (Took([] {
        RoomForContextMenu();
        return false;
      }))
    return true;  // refused in words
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

// The line field a paste reaches through this object: a line edit, an editable combo box's
// editor or a spin box's (the box holds the focus and hands the key on), none where it
// is read-only.
QLineEdit* LineFieldOf(QObject* o) {
  auto* line = qobject_cast<QLineEdit*>(o);
  if (auto* combo = qobject_cast<QComboBox*>(o)) line = combo->lineEdit();
  if (qobject_cast<QAbstractSpinBox*>(o)) line = o->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  return line && !line->isReadOnly() ? line : nullptr;
}

// The text area a paste reaches through this object (the area, or its page for a click),
// none where it is read-only.
QWidget* TextAreaOf(QObject* o) {
  for (QObject* at : {o, o->parent()}) {
    auto* plain = qobject_cast<QPlainTextEdit*>(at);
    auto* rich = qobject_cast<QTextEdit*>(at);
    if ((plain && !plain->isReadOnly()) || (rich && !rich->isReadOnly()))
      return at == o || static_cast<QAbstractScrollArea*>(at)->viewport() == o ? static_cast<QWidget*>(at) : nullptr;
  }
  return nullptr;
}

class PasteRoomCheck : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Every road by which Qt pastes into an editable field: the paste key, the middle button
  // where the desktop keeps a selection, a line field's context menu (which reads the
  // whole clipboard as it is made) and a text area's (whose Paste entry counts).
  bool eventFilter(QObject* o, QEvent* e) override {
    // Every event of the program passes here: the kind is asked first, the limit (a
    // system call) only on a paste's road.
    QClipboard::Mode mode = QClipboard::Clipboard;
    bool menu = false;
    switch (e->type()) {
      case QEvent::KeyPress:
        if (!static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) return false;
        break;
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(e)->button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection())
          return false;
        mode = QClipboard::Selection;
        break;
      case QEvent::ContextMenu:
        if (o->parent() && MemoryReuse::AddressSpaceLimited()) {
          auto* plain = qobject_cast<QPlainTextEdit*>(o->parent());
          auto* rich = qobject_cast<QTextEdit*>(o->parent());
          if (plain) return MenuCountingPaste(*plain, o, static_cast<QContextMenuEvent*>(e));
          if (rich) return MenuCountingPaste(*rich, o, static_cast<QContextMenuEvent*>(e));
        }
        if (!qobject_cast<QLineEdit*>(o)) return false;
        menu = true;
        break;
      default:
        return false;
    }
    if (!MemoryReuse::AddressSpaceLimited()) return false;
    QLineEdit* line = LineFieldOf(o);
    if (!line && !TextAreaOf(o)) return false;
    // Taking the clipboard's text may itself run out of memory: the guard says so then,
    // and the event is taken with nothing pasted, the field as it was.
    return Took([line, mode, menu] {
      try {
        if (menu) RoomForContextMenu();
        if (line) RoomForLinePaste(*line, mode);
        else RoomForClipboardPaste(mode);
      } catch (const std::bad_alloc&) {
        TakeTypedCells();  // a cell's editor keeps what was typed before the paste
        throw;
      }
      return false;  // room enough: the field pastes as it does
    });
  }
};

}  // namespace

// Where another client of the display server holds the clipboard, each read of its text is
// a transfer Qt makes with no regard for memory (ui/ClipboardSizeQt.h): the buffer of the
// text's whole size, the text made of it (two bytes a character, a character a byte at
// most), and the server's replies a piece at a time, up to 256 KB, where the display
// library's failing ends the process. The transfer is counted before Qt fetches the text,
// its size asked for first on a connection of the check's own (kAskBytes), and refused
// where it is not known.
void RoomForClipboardTransfer(QClipboard::Mode mode) {
  if (!MemoryReuse::AddressSpaceLimited() || !ClipboardOfAnotherClient(mode)) return;
  constexpr double kAskBytes = 256 << 10, kPieceBytes = 256 << 10;
  Room(kAskBytes);
  const std::optional<double> bytes = ClipboardBytesOfAnotherClient(mode);
  if (!bytes) throw std::bad_alloc();
  Room(3 * *bytes + std::min(*bytes, kPieceBytes) + kAskBytes);
}

void RoomForLinePaste(const QLineEdit& line, QClipboard::Mode mode) {
  if (!MemoryReuse::AddressSpaceLimited()) return;
  const QMimeData* data = QApplication::clipboard()->mimeData(mode);
  if (!data || !data->hasText()) return;
  RoomForClipboardTransfer(mode);
  const QString text = data->text();
  // Qt's paste takes the clipboard's whole text again (its bytes, and the text made of
  // them) before it keeps the characters the field has room for, each with a step to undo
  // it and its place in the line's layout. A short text is counted too: with little left,
  // the undo step of a few thousand characters is what runs out.
  double bytes = 0;
  for (const QChar c : text) bytes += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : 3;
  constexpr double kPerKept = 64, kSpare = 1 << 20;
  const qsizetype free = line.maxLength() - line.text().size() + line.selectedText().size();
  const auto kept = static_cast<double>(std::clamp<qsizetype>(free, 0, text.size()));
  const double need = bytes + 2.0 * static_cast<double>(text.size()) + kept * kPerKept + kSpare;
  Room(need);
}

void RoomForClipboardPaste(QClipboard::Mode mode) {
  if (!MemoryReuse::AddressSpaceLimited()) return;
  const QMimeData* data = QApplication::clipboard()->mimeData(mode);
  if (!data || !data->hasText()) return;
  RoomForClipboardTransfer(mode);
  const QByteArray text = data->text().toUtf8();
  // A short text is counted too, as in a line field: with little left, the blocks and undo
  // steps of a paste of a few hundred lines are what runs out.
  constexpr double kPerLine = 600, kPerByte = 8, kSpare = 1 << 20;
  const auto lines = static_cast<double>(text.count('\n'));
  const double need = (lines + 1) * kPerLine + static_cast<double>(text.size()) * kPerByte + kSpare;
  if (need > MemoryReuse::AddressSpaceLeft()) {
    MemoryReuse::GiveBackFreedMemory();
    if (need > MemoryReuse::AddressSpaceLeft()) throw std::bad_alloc();
  }
  RoomForDocument(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

void InstallPasteRoomCheck() {
  static PasteRoomCheck* check = nullptr;
  if (check) return;
  // A field's standard context menu takes its entries' icons from the desktop's icon theme,
  // which the first such menu reads (the theme's index and folders) with no regard for
  // memory, inside Qt's menu making. They are read once here, at start, and Qt keeps them
  // for every later menu. (Offscreen, no theme is read.)
  for (const char* name : {"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste", "edit-delete",
                           "edit-select-all"})
    (void)QIcon::fromTheme(QLatin1String(name)).isNull();
  check = new PasteRoomCheck(qApp);
  qApp->installEventFilter(check);
}

}  // namespace ui
