#pragma once
// The main window's commands of the File, Edit, View and Calculate menus: each is a
// routine of the window registered under its menu item's name. Commands that depend
// on the page in view read it when they run and do nothing at all on a page without
// their action. Where the toolbar carries out the same command, both run the one
// routine of the window's command table (MainWindow::Toolbar21_Action).
#include <functional>
#include <string>

#include "pages/MenuBar1.h"  // RegisterCommand, CommandLinks

namespace MainWindow {

// File menu.
bool FileNew_Action();         // starts afresh on the page in view
bool FileSystemOpen_Action();  // opens a native data file
bool FileSystemSave_Action();  // saves the data set (the log's save options on the Output Log page)
bool FileOpenOut_Action();     // reads an output log file
bool FileSaveOut_Action();     // saves the log (the data set on the Data page)
bool FilePrint_Action();
bool FileQuit_Action();
bool FileExport_Action();   // tab-delimited text
bool FileExport2_Action();  // comma-delimited text
// Edit menu and the Data menu's copy.
bool EditCut_Action();
bool EditPaste1_Action();
bool EditSelectAll_Action();
bool EditConvert_Action();
bool EditCopyData_Action();
// View and Calculate menus.
bool ViewExplore_Action();
bool ViewData_Action();
bool ViewOutput_Action();
bool ViewCharts_Action();
bool RunMenuProc_Action();

// Registers the commands above, the data tool, copy, view and browser commands
// (ToolCommands.h) and the sample sets under their menu items' names.
void RegisterMenuCommands();
// Installs the routines these commands and the toolbar call (open and save of the data
// set and of the log, the log's options window, emptying and editing the log) and the
// close prompts' and desktop documents' links to them.
void InstallFileRoutines();

}  // namespace MainWindow
