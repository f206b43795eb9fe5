#pragma once
// Qt paints a window into a backing store of the window's size, made again when that size
// changes; where it finds no room for one, the window's widgets paint without it and the
// process ends. Under an address-space limit the window keeps back the room a repaint at
// the screen's size takes (MemoryReuse::HoldRoomToPaint: as each command starts and as the
// event loop goes idle), and lets it go just before a window is laid out or painted.
namespace ui {

// The room is that of the largest screen's backing store, and follows the screens.
// Installs the letting go on the application, once.
void InstallPaintRoom();

}  // namespace ui
