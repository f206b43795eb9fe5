#pragma once
// MainWindow: the Tables page: the variable, row, column and control lists, the options
// and the built table.
// Control models only; the window routines that work on them live in mainwindow/.
#include "ui/Control.h"
#include "ui/ListBox.h"

namespace MainWindow {

extern ui::ListBox TableListVar, TableListRow, TableListCol, TableSpreadsheet;
extern ui::ListBox CtlVar1;  // the first control filter's variable (one row)
extern ui::ListBox CtlVar2;  // the second control filter's variable (one row)
extern ui::GroupBox TableControls, TableOptions;
extern ui::Canvas Canvas17;  // the strip in CtlVar1's lower part holding TableCtlVar1 and TableCtlVal1
extern ui::Canvas Canvas18;  // the strip in CtlVar2's lower part holding TableCtlVar2 and TableCtlVal2
extern ui::Canvas Canvas19;  // the round button at TableOptions' top right: switches its short and long form
extern ui::TextField TableCtlVal1;  // the first control filter's value
extern ui::TextField TableCtlVal2;  // the second control filter's value
extern ui::PopupMenu TableCtlVar1;    // the first control filter's operator ("None", "=", ">", "<", "<>")
extern ui::PopupMenu TableCtlVar2;    // the second control filter's operator
extern ui::PopupMenu TableComboBox1;  // decimals of the table's percentages
extern ui::PopupMenu TableComboBox2;  // decimals of its margins of error
extern ui::CheckBox TablePercent, TableVarName;
extern ui::Label Label2;  // TableComboBox1's caption, "Table Decimals"
extern ui::Label Label3;  // TableComboBox2's caption, "Margin of Error Decimals"
extern ui::TextArea TableHeaderText;

}  // namespace MainWindow
