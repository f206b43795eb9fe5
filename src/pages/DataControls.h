#pragma once
// MainWindow: the Data page: the data grid, its column paging and row-label control, the
// copy, paste and set buttons and the data format panel.
// Control models only; the window routines that work on them live in mainwindow/.
#include "ui/Control.h"
#include "ui/ListBox.h"

namespace MainWindow {

extern ui::Separator ChartSeparator;
extern ui::Canvas Canvas14;  // the data grid's area; its width follows the format panel
extern ui::Canvas Canvas10;  // the format panel on the right: DataFormat and the Paste, Copy, Set buttons
extern ui::ListBox DataGrid, DataFormat;
extern ui::ListBox DataGrid2;  // the row-number column beside the data grid
extern ui::SegmentedControl IDControl;
extern ui::PushButton ColumnBack, ColumnForward, ButtonCopy, ButtonPaste, ButtonSet;

}  // namespace MainWindow
