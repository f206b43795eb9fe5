#pragma once
// Tab order as a reader goes through a window: the controls of a window in rows from top to
// bottom, each row from left to right, a panel's own controls together where the panel
// stands. Worked out when the key is pressed, so controls that a procedure moves, shows or
// hides are met where they are now.
#include <vector>

class QWidget;

namespace ui {

// The controls Tab stops at in `window` now (shown, enabled, taking focus by Tab), in
// reading order. The inside of lists (their cell editors) is not walked: a list is one stop.
std::vector<QWidget*> TabStops(QWidget* window);

// Moves the focus from the focused control to the next (or previous) stop, round the end.
// For a window's focusNextPrevChild; false when the window has no stop.
bool FocusNextInReadingOrder(QWidget* window, bool next);

}  // namespace ui
