#pragma once
// Qt ends the process where an allocation inside a text area's document fails, and a
// text area's own paste (Ctrl+V, Shift+Insert) takes the clipboard's text with no check:
// under an address-space limit the paste key of every text area of the program first
// counts the room the clipboard's text takes there (ui::RoomForDocument), and where it is
// not left the paste is refused in words by the command guard, with nothing pasted.
namespace ui {

// Installs the check on the application, once.
void InstallPasteRoomCheck();

}  // namespace ui
