#pragma once
// A toolbar taken by the keyboard as one stop among its window's controls, as a toolbar of a
// desktop program is: Tab comes to one of its buttons (the one the keys last left, or else the
// first that can be pressed), the arrows, Home and End go from button to button among those
// that can be pressed, Space or Return presses the one with the focus, and Tab goes on to the
// next control. Each button shows the program's focus mark while it has the focus. A click on
// a button leaves the focus where it was, so that a cell keeps it and Cut, Copy and Paste act
// on what it holds. Every toolbar of the program is made one by this.
class QToolBar;

namespace ui {

void ToolbarTakesKeys(QToolBar& bar);

}  // namespace ui
