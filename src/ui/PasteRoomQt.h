#pragma once
// Qt ends the process where an allocation inside a text area's document fails, and a
// text area's own paste (Ctrl+V, Shift+Insert, its context menu's Paste) takes the
// clipboard's text with no check: under an address-space limit the paste key and the menu's
// Paste of every text area of the program first count the room the clipboard's text takes there (ui::RoomForDocument), and where it is
// not left the paste is refused in words by the command guard, with nothing pasted.
namespace ui {

// The property a text area with a context menu of its own sets (true): its menu's paste
// counts the room itself, through RoomForClipboardPaste.
inline constexpr char kOwnMenu[] = "quilmetOwnMenu";

// Installs the check on the application, once.
void InstallPasteRoomCheck();

// The same count for a paste the program starts itself (a context menu's Paste entry):
// throws std::bad_alloc where the clipboard's text would not fit in a text area, so the
// guard the caller runs under refuses it in words; nothing to count without a limit.
void RoomForClipboardPaste();

}  // namespace ui
