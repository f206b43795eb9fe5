#pragma once
// Connects the modules that report to the main window (the output log, the toolbar
// state) with the window's control models.
namespace Tools1 {

// Brings the main toolbar's enabled items and the copy and paste captions in line with
// the page in view and the state of the data, the lists and the log.
void ToolbarUpdate();

}  // namespace Tools1

namespace MainWindow {

// Installs the toolbar update and the output log's links to the window's controls.
void InstallWindowLinks();

}  // namespace MainWindow
