#pragma once
// The two notices every part of the program uses: the progress notice of long
// work ("Please wait") and the titled message window.
#include <functional>
#include <string>

namespace Tools1 {

// Shows (or refreshes) the progress notice with this text, the same text on the
// status line; or closes it and leaves the text on the status line. count is
// what the caller is working through; the notice does not use it.
// Tools1::Load1Active follows, written last. Closing never throws.
void Load1(bool show, const std::string& text, double count = 0);

// Shows the message window with a bold title line and the message, and returns
// without waiting for OK.
void MessageBox(const std::string& title, const std::string& message);

// The status line's text setter; the main window installs it (unset: none).
void SetStatusLine(std::function<void(const std::string&)> setter);

}  // namespace Tools1
