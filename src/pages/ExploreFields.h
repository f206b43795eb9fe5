#pragma once
// MainWindow: the value fields of the Explore page's options strip, which procedures read
// when they run: its two option fields and its decimals box. Like the strip's check boxes
// (ExploreOptions.h) they stand apart from the page's layout (ExploreControls.h); the
// option table sets their places and visibility.
#include "ui/Control.h"

namespace MainWindow {

extern ui::TextField OpBox1, OpBox2;
extern ui::PopupMenu ComboBox1;

}  // namespace MainWindow
