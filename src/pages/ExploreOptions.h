#pragma once
// MainWindow: the values of the Explore page's options strip that procedures read when
// they run: its check boxes, its decimals box and its two option fields. They stand apart
// from the page's layout (ExploreControls.h), so that a new option rebuilds only the
// page and the files that read options; the option table sets their captions and places.
#include "ui/Control.h"

namespace MainWindow {

extern ui::TextField OpBox1, OpBox2;
extern ui::PopupMenu ComboBox1;
extern ui::CheckBox CheckBox1, CheckBox2, CheckBox3;

}  // namespace MainWindow
