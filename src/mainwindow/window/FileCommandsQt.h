#pragma once
// Connects the window to its File, Edit, View and Calculate commands and to the one
// installer of loaded data sets: registers the commands, installs the routines, the
// drop and save links of the data grid, the output log's print and save options
// window, and quitting.
class MainWindowView;
class QDialog;

void InstallFileCommands(MainWindowView& window);

// The output log's print and save options window (one per window), or nullptr.
QDialog* Options1WindowOf(MainWindowView& window);
