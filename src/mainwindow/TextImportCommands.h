#pragma once
// The File menu's text imports and text files dropped on the data grid: each reads
// the file through the one text reader into a new data set and installs it only when
// the read succeeded, after the question about unsaved data.
#include <string>

namespace DataInstall {

// Imports a delimited text file: delimiter "," or "\t" with cleaning (the File menu's
// kinds), or any other delimiter as written. False when nothing was installed.
bool ImportText(const std::string& path, const std::string& delimiter, bool clean, bool ask = true);
// A file dropped on the data grid (the grid has asked about unsaved data): a comma
// file by its ending "csv", a tab file by "txt", "tab", "dat" or "tsv".
bool ImportDropped(const std::string& path);

}  // namespace DataInstall

namespace MainWindow {
// Registers the menu items FileImport1 (tab) and FileImport2 (comma) by name.
void RegisterTextImportCommands();
}  // namespace MainWindow
