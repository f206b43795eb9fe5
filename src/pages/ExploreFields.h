#pragma once
// MainWindow: the value fields of the Explore page's options strip, which procedures read
// when they run: its two option fields and its decimals box. Like the strip's check boxes
// (ExploreOptions.h) they stand apart from the page's layout (ExploreControls.h); each
// procedure's option rows (procedures/Procedures.cpp) set their places and visibility.
#include "ui/Control.h"

namespace MainWindow {

extern ui::TextField OpBox1;     // first option field: group A, sample size, observations listed, cut point
extern ui::TextField OpBox2;     // second option field: group B, iterations
extern ui::PopupMenu ComboBox1;  // the decimals box, "0" to "10" ("Auto" first for means by group)

}  // namespace MainWindow
