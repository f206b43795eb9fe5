#pragma once
// The File menu's text imports and text files dropped on the data grid: each reads
// the file through the one text reader into a new data set and installs it only when
// the read succeeded, after the question about unsaved data.
#include <string>

#include "datafile/TextImport.h"

namespace DataInstall {

// Imports a delimited text file read with these options (the delimiter, cleaning,
// names in the first row). False when nothing was installed.
bool ImportText(const std::string& path, TextImport::Options o, bool ask = true);
// A file dropped on the data grid (the grid has asked about unsaved data): a comma
// file by its ending "csv", a tab file by "txt", "tab", "dat" or "tsv".
bool ImportDropped(const std::string& path);

}  // namespace DataInstall

namespace MainWindow {
// Registers the menu items FileImport1 (tab), FileImport2 (comma), FileImport3 (the
// import window) and EditPasteData (the paste window), and installs the routines of
// the paste window (GridPasteRTF, ShowPastePreview).
void RegisterTextImportCommands();
}  // namespace MainWindow
