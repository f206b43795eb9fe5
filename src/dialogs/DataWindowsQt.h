#pragma once
// The options and data windows on the Qt side: the procedure output options, the row
// maximum, the output font, the Data Dictionary, the dictionary import, the Data File
// Information and the decimal conversion windows. Each exists at most once (found by
// its object name under the main window) and is shown without holding up its opener.
class QWidget;
class QDialog;

// Installs the windows' openers: their menu commands, the toolbar's Data Info item and
// the Explore and output log pages' requests.
void InstallDataWindows(QWidget* mainWindow);

// The open window of that object name ("Options2", "Options3", "Fonts", "Window8",
// "Window9", "ProjectNotes", "Window7"), or null.
QDialog* OpenDataWindow(QWidget* mainWindow, const char* name);
