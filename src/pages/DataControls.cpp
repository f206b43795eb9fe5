/*
 * Defines the Data page's control models, one shared instance each for the window's routines.
 */
#include "pages/DataControls.h"

namespace MainWindow {

using namespace ui;

Separator ChartSeparator;
Canvas Canvas14, Canvas10;
ListBox DataGrid2, DataGrid, DataFormat;
SegmentedControl IDControl;
PushButton ColumnBack, ColumnForward, ButtonCopy, ButtonPaste, ButtonSet;

}  // namespace MainWindow
