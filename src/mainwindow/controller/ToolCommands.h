#pragma once
// The main window's commands of the Data, View and Chart menus that hand over to one
// routine of the data grid, the data dictionary report or the window, the page-dependent
// Copy, and the items that open the maker's web pages and documents in the browser.
#include <string>
#include <utility>
#include <vector>

namespace MainWindow {

// Data menu.
bool DelRow_Action();          // the case rows selected in the row labels
bool DelCol_Action();          // the variable of the current grid column
bool DataDictionary_Action();  // the data dictionary report into the output log
bool AddRow_Action();          // 50 empty case rows
bool DataViewFormat_Action();  // shows or hides the variable-format panel
// Edit menu: copies what the page in view shows (the charts view: its options window).
bool MenuCopy_Action();
// View and Chart menus.
bool ViewOptionsPanel_Action();
bool ViewStatTools_Action();
bool ViewTables_Action();
bool MenuChartOpen_Action();

// The browser items: menu item name and path on the maker's web host.
const std::vector<std::pair<std::string, std::string>>& WebItems();

// Registers the commands above and the browser items under their menu items' names.
void RegisterToolCommands();

}  // namespace MainWindow
