#pragma once
// MainWindow: the Output Log page: the list of entries and the report text of the shown one.
// Control models only; the window routines that work on them live in mainwindow/.
#include "ui/Control.h"
#include "ui/ListBox.h"

namespace MainWindow {

extern ui::RectangleShape Rectangle1;
extern ui::TextArea Output;
extern ui::Canvas Canvas11;
extern ui::Label HelpMsg2;
extern ui::ListBox LogList;

}  // namespace MainWindow
