#pragma once
// MainWindow: the Output Log page: the list of entries and the report text of the shown one.
// Control models only; the window routines that work on them live in mainwindow/.
#include "ui/Control.h"
#include "ui/ListBox.h"

namespace MainWindow {

extern ui::RectangleShape Rectangle1;  // the backdrop behind the list and text; its strip between them is the splitter
extern ui::TextArea Output;
extern ui::Canvas Canvas11;  // the empty-log notice over Output, holding HelpMsg2
extern ui::Label HelpMsg2;   // the notice's text, "Output Log is Empty"
extern ui::ListBox LogList;

}  // namespace MainWindow
