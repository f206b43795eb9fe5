#pragma once
// MainWindow: the Data page: the data grid, its column paging and row-label control, the
// copy, paste and set buttons and the data format panel.
// Control models only; the window routines that work on them live in mainwindow/.
#include "ui/Control.h"
#include "ui/ListBox.h"

namespace MainWindow {

extern ui::Separator ChartSeparator;
extern ui::Canvas Canvas14, Canvas10;
extern ui::ListBox DataGrid2, DataGrid, DataFormat;
extern ui::SegmentedControl IDControl;
extern ui::PushButton ColumnBack, ColumnForward, ButtonCopy, ButtonPaste, ButtonSet;

}  // namespace MainWindow
