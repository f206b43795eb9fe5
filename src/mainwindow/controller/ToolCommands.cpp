/*
 * Connects menu items to the routines that do their work. Most commands make one call and return
 * true whatever came of it; Copy alone chooses by the page in view. RegisterToolCommands ties each
 * function to its menu item's name and makes one further command for each entry of WebItems.
 */
#include "mainwindow/controller/ToolCommands.h"

#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/MenuCommands.h"
#include "model/Tools1.h"
#include "pages/DataGrid.h"
#include "procedures/DescriptiveProcedures.h"
#include "ui/WebLinks.h"

namespace MainWindow {

namespace {
// The toolbar position that MenuCopy_Action enables; it must follow the Copy button if the
// toolbar's order changes.
constexpr int kCopyItem = 6;
}  // namespace

bool DelRow_Action() {
  Tools1::DelRow();  // nothing selected: nothing happens
  return true;
}

bool DelCol_Action() {
  Tools1::DelCol();
  return true;
}

bool DataDictionary_Action() {
  Stats1::ProcDataDictionary();
  return true;
}

bool AddRow_Action() {
  Tools1::AddRow();
  return true;
}

bool DataViewFormat_Action() {
  ShowDataFormat();
  return true;
}

bool MenuCopy_Action() {
  // Both conditions are needed: ChartOn can be set while another page is in view, and that page
  // then copies through the toolbar's handler.
  if (TabPanel1.Value() == Explore && Tools1::ChartOn) {
    // The charts view copies its picture from the chart options window.
    if (Routines.ShowChartOptions) Routines.ShowChartOptions();
  } else {
    // Every page copies as the toolbar's Copy does.
    Toolbar21_Action("CopyButton");
  }
  // Runs after either branch, even when no chart options routine was installed. The hook may be
  // unset, hence the test.
  if (Hooks.setToolItemEnabled) Hooks.setToolItemEnabled(kCopyItem, true);
  return true;
}

bool ViewOptionsPanel_Action() {
  ExploreControl();
  return true;
}

bool ViewStatTools_Action() {
  TabPanel1.SetValue(SumStats);
  return true;
}

bool ViewTables_Action() {
  TabPanel1.SetValue(TablesPage);
  return true;
}

bool MenuChartOpen_Action() {
  ViewChart();
  return true;
}

// The paths start at the site's root and name no host. A new pair here is enough to get a command,
// since registration walks the whole list.
const std::vector<std::pair<std::string, std::string>>& WebItems() {
  static const std::vector<std::pair<std::string, std::string>> items = {
      {"DocQuick", "/Pub/Docs/QuilmetQuickStart.pdf"},
      {"DocOverview", "/Pub/Docs/QuilmetOverview.pdf"},
      {"DocManual", "/Pub/Docs/QuilmetUserManual.pdf"},
      {"DocumentationHowToGuide", "/Pub/Docs/QuilmetHowToGuide.pdf"},
      {"DocStatGuide", "/Pub/Docs/QuilmetStatGuide.pdf"},
      {"DocWorkbook", "/Pub/Docs/QuilmetStudentWorkbook.pdf"},
      {"DocFernlode", "/Fernlode/index.html"},
      {"HelpSupport", "/support.html"},
      {"HelpQuilmetWeb", "/"},
      {"DataMenuWeb", "/data/data.html"},
  };
  return items;
}

void RegisterToolCommands() {
  RegisterCommand("DelRow", DelRow_Action);
  RegisterCommand("DelCol", DelCol_Action);
  RegisterCommand("DataDictionary", DataDictionary_Action);
  RegisterCommand("AddRow", AddRow_Action);
  RegisterCommand("DataViewFormat", DataViewFormat_Action);
  RegisterCommand("MenuCopy", MenuCopy_Action);
  RegisterCommand("ViewOptionsPanel", ViewOptionsPanel_Action);
  RegisterCommand("ViewStatTools", ViewStatTools_Action);
  RegisterCommand("ViewTables", ViewTables_Action);
  RegisterCommand("MenuChartOpen", MenuChartOpen_Action);
  // The command needs its own copy of the path: a structured binding cannot be captured by plain
  // name in C++17, so `path = path` makes a new string that the lambda owns.
  for (const auto& [item, path] : WebItems())
    RegisterCommand(item, [path = path] {
      WebLinks::Open(path);
      return true;
    });
}

}  // namespace MainWindow
