#pragma once
// Qt paints a window into a backing store of the window's size, made again when that size
// changes; where it finds no room for one, the window's widgets paint without it and the
// process ends. Under an address-space limit the window keeps back the room a repaint of a
// window at most its screen's size takes (every window caps a size beyond its screen's
// room): two backing stores of the largest screen, since a window's new one is made while
// the one it replaces is still held, and 2 MB beside them for what a paint takes besides
// (the style's cached pieces, the painter's scratch). It holds that room as each command
// starts, as the event loop goes idle and once a refused command's memory went back
// (MemoryReuse::HoldRoomToPaint), in part where the whole does not fit and whole again as
// soon as it does, and lets it go just before a window is laid out or painted.
#include <QSize>

class QWidget;

namespace ui {

// The room follows the screens. Installs the letting go on the application, once.
void InstallPaintRoom();

// A window resized from `had` to a larger size than it finds room to repaint at (its new
// backing store, made beside the one it has, and a paint's scratch, within what the
// address space has left and the room kept back holds) takes the size it had again, before
// Qt paints it; true when it did. Never without a limit.
bool KeepSizeWithoutRoomToPaint(QWidget& window, QSize had);

}  // namespace ui
