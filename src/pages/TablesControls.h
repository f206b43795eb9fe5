#pragma once
// MainWindow: the Tables page: the variable, row, column and control lists, the options
// and the built table.
// Control models only; the window routines that work on them live in mainwindow/.
#include "ui/Control.h"
#include "ui/ListBox.h"

namespace MainWindow {

extern ui::ListBox TableListVar, TableListRow, TableListCol, CtlVar1, CtlVar2, TableSpreadsheet;
extern ui::GroupBox TableControls, TableOptions;
extern ui::Canvas Canvas17, Canvas18, Canvas19;
extern ui::TextField TableCtlVal1, TableCtlVal2;
extern ui::PopupMenu TableCtlVar1, TableCtlVar2, TableComboBox1, TableComboBox2;
extern ui::CheckBox TablePercent, TableVarName;
extern ui::Label Label2, Label3;
extern ui::TextArea TableHeaderText;

}  // namespace MainWindow
