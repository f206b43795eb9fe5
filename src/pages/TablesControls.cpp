/*
 * Defines the Tables page's controls as bare objects; DesignTablesPage, called from
 * CreateControls, gives them their containers, frames and start values.
 */
#include "pages/TablesControls.h"

namespace MainWindow {

using namespace ui;

ListBox TableListVar, TableListRow, TableListCol, CtlVar1, CtlVar2, TableSpreadsheet;
GroupBox TableControls, TableOptions;
Canvas Canvas17, Canvas18, Canvas19;
TextField TableCtlVal1, TableCtlVal2;
PopupMenu TableCtlVar1, TableCtlVar2, TableComboBox1, TableComboBox2;
CheckBox TablePercent, TableVarName;
Label Label2, Label3;
TextArea TableHeaderText;

}  // namespace MainWindow
