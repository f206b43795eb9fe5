#pragma once
// A painter on a device other than a window (a printer, a PDF, a picture in memory) ends by
// itself at its destructor, and a PDF engine's end writes out the last page and the fonts,
// which takes memory. Where memory runs out while the pages are drawn, the painter's
// destructor, on the failure's way out, would end the engine again, fail again and end the
// process. So each such painter draws through one function, which ends it within the
// caller's guard and leaves its destructor nothing to do.
#include <QPainter>
#include <functional>

class QPaintDevice;
class QPrinter;

namespace ui {

// Begins a painter on the device, draws with it and ends it; false where it could not begin
// (nothing drawn). A failure while drawing or ending goes on to the caller (the command
// guard refuses in words): the painter is ended first where the end can run, and otherwise
// left unended and never destroyed, so nothing ends it again on the failure's way.
bool PaintOnto(QPaintDevice& device, const std::function<void(QPainter&)>& draw);
// The same on a printer's pages; a print to a PDF file that fails on the way leaves no
// file half written.
bool PrintOnto(QPrinter& printer, const std::function<void(QPainter&)>& draw);

}  // namespace ui
