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

// A window resized, to a smaller size or a larger one, where it finds no room to repaint at
// the new size (its new backing store, made beside the one it has, and a paint's scratch,
// within what the address space has left and the room kept back holds) takes the size of
// the store it has again, before Qt paints it; true when it did. Never without a limit.
bool KeepSizeWithoutRoomToPaint(QWidget& window);

// A window about to show where it has no backing store of the size it shows at (its first
// show, or a show at another size) counts the room for one as a resize does, and throws
// std::bad_alloc where it is not there, so the guard the caller runs under refuses the
// command in words before Qt shows the window without a store. Nothing without a limit,
// nor for a window on show.
void RoomToShow(const QWidget& window);
// The same count, true where the room is there (or no count is needed), for a window that
// rather goes unshown than refuses its command (the progress notice).
bool RoomToShowAt(const QWidget& window);

// A window about to show where the reserve was let go for it (a message after memory ran
// out): the reserve stays let go until the window's first paint, or its hide, so that the
// handlers that run before (the repaint of the window beneath, a timer's) do not hold it
// again and leave the window no room for its store. Nothing where the reserve is held, or
// without a limit.
void ReserveTillPainted(QWidget& window) noexcept;

}  // namespace ui
