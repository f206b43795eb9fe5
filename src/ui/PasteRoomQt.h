#pragma once
// Qt ends the process where an allocation inside a field's paste fails, and a field's own
// paste (Ctrl+V, Shift+Insert, the middle button, its context menu's Paste) takes the
// clipboard's whole text with no check, a line field's context menu too as it is made.
// Under an address-space limit every paste into an editable field (a line edit, an editable
// combo box's editor, a spin box, a text area) and every line field's context menu first
// count the room the clipboard's text takes there (a text area's document,
// ui::RoomForDocument; a line field's copy of the text and the characters it keeps), and
// where it is not left the paste is refused in words by the command guard, the field as
// it was.
#include <QClipboard>

class QLineEdit;

namespace ui {

// The property a text area with a context menu of its own sets (true): its menu's paste
// counts the room itself, through RoomForClipboardPaste.
inline constexpr char kOwnMenu[] = "quilmetOwnMenu";

// Installs the check on the application, once.
void InstallPasteRoomCheck();

// The same count for a paste the program starts itself (a context menu's Paste entry):
// throws std::bad_alloc where the clipboard's text would not fit in a text area, so the
// guard the caller runs under refuses it in words; nothing to count without a limit.
void RoomForClipboardPaste(QClipboard::Mode mode = QClipboard::Clipboard);

// The count of a read of the clipboard's text where another client of the display server
// holds it (the transfer through the display library, ui/ClipboardSizeQt.h): throws
// std::bad_alloc where it would not fit, or its size is not known; nothing on another
// platform, for the program's own clipboard, or without a limit.
void RoomForClipboardTransfer(QClipboard::Mode mode = QClipboard::Clipboard);

// The count for a line field: throws std::bad_alloc where the clipboard's text would not
// fit in the field's paste.
void RoomForLinePaste(const QLineEdit& line, QClipboard::Mode mode = QClipboard::Clipboard);

}  // namespace ui
