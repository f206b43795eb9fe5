/*
 * Defines the Output Log page's controls, which stay blank until CreateControls designs them.
 */
#include "pages/OutputLogControls.h"

namespace MainWindow {

using namespace ui;

RectangleShape Rectangle1;
TextArea Output;
Canvas Canvas11;
Label HelpMsg2;
ListBox LogList;

}  // namespace MainWindow
