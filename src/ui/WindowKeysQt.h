#pragma once
// Keys that close a window of the program's own: Escape and Ctrl+W, as desktop programs
// close their windows, so that a keyboard user closes each one without the title bar's close
// button (every window but the main one and the questions, which take an answer). They
// are taken before the shortcuts of the main window, which stay active in a tool window
// above it: there Ctrl+W deletes a row of the data set. An open cell or list popup takes
// Escape first and closes itself.
class QWidget;

namespace ui {

void CloseByKeys(QWidget& window);

}  // namespace ui
