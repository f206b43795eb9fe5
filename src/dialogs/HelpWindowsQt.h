#pragma once
// The help window (topics, glossary, search, copy, print, links), the About window and
// the Updates window, and the web help commands. Nothing here holds up the main window:
// the connection test and the update check run in the background.
#include <functional>
#include <string>

class QWidget;

// Installs the Help menu's commands, the About command and Routines.ShowHelp.
void InstallHelpWindows(QWidget* mainWindow);

namespace HelpWeb {
// The test that the maker's host can be reached: calls back with true when the host name
// resolves. The default asks the system's resolver in the background; tests replace it.
using Lookup = std::function<void(const std::string& host, std::function<void(bool)> done)>;
void SetHostLookup(Lookup lookup);
// Opens a page of the maker's web site in the browser once the host is found; says so
// when there is no connection.
void OpenWhenOnline(const std::string& path);
}  // namespace HelpWeb
