#pragma once
// On a display server's platform (xcb) the clipboard another program holds is fetched from
// the server each time its text is read: Qt makes a buffer of the text's whole size and
// reads the server's replies into it in pieces, and where the display library finds no room
// for a reply it closes the connection to the server and the process ends. The text's size
// is asked for first, on a connection of its own that reads no text: the holder hands its
// text over to the server, whose record of it is measured and dropped.
#include <QClipboard>

#include <optional>

namespace ui {

// Whether reading the clipboard (or the selection) fetches it from another client of the
// display server: on xcb, where another holds it or none does.
bool ClipboardOfAnotherClient(QClipboard::Mode mode);

// The bytes of the text Qt fetches as it reads the clipboard (or the selection) another
// client of the display server holds: its UTF-8 text as the holder hands it over (in parts
// or whole). 0 where nothing is fetched: another platform, the clipboard the program's own,
// or no holder. Nothing where it is not known: no UTF-8 text, no answer in time, or no
// room to ask.
std::optional<double> ClipboardBytesOfAnotherClient(QClipboard::Mode mode);

}  // namespace ui
