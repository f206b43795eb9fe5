#pragma once
// Keys that close a window of the program's own that has no Close button of its own (the
// chart windows, the help window): Escape and Ctrl+W, as desktop programs close such
// windows. They are taken before the shortcuts of the main window, which stay active in a
// tool window above it: there Ctrl+W deletes a row of the data set.
class QWidget;

namespace ui {

void CloseByKeys(QWidget& window);

}  // namespace ui
