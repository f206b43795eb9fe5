#pragma once
// Making a loaded data set the current one, in the window.
//
// Every road that brings a native data file in (the open dialog, a document handed
// over by the desktop or the command line, a sample set, a file dropped on the data
// grid or chosen by the import command) runs the one loader and, only when it
// succeeded, the one installer below. Before a road replaces a data set with unsaved
// changes the user is asked to save it (Yes, No, Cancel), through one question.
#include <string>

#include "datafile/DataLoader.h"
#include "pages/DataGrid.h"

namespace DataInstall {

// Shows a successful load: the table moved into Stats1, the file name, notes,
// information and grid row maximum, the window title, the grid on its first page,
// the variable lists filled and the role lists emptied, the status texts, the stored
// results reset (Routines.ExploreResetStores), the current procedure set up again for the
// new data and the toolbar brought up to date. The unsaved flag is cleared unless
// the load keeps it (a sample set). The grid then stands at its first row and column: a
// native file, a sample or a paste presses the heading of its column 1, whose first cell is
// current and open for editing; a text import presses that of column 0, and no cell is
// current.
enum class FirstCell { Opened, None };
void Install(DataLoader::Result& loaded, FirstCell first = FirstCell::Opened);

// Asks to save unsaved data before it is replaced; false when the user cancelled
// or the save did not happen.
bool ConfirmReplace();

// The room a data set just read must leave the window to show it (the grid's page, the
// lists, the status texts, a message); a read that leaves less is refused in words, with
// the data set before it kept.
inline constexpr double kRoomToShow = 24.0 * (1 << 20);

// A road: asks first (unless the caller asked already), loads with these options and
// installs on success. True when a data set was installed.
bool Open(DataLoader::Options options, bool ask = true);

// The roads of the window. The grid asks about unsaved data before it hands a drop over.
bool OpenDialog();
bool OpenDocument(const std::string& path);
bool OpenDropped(const std::string& path);
bool OpenSample(const std::string& text, const std::string& name);

// Saves the data set as a native data file chosen by the user; on success the file
// becomes the current one (name, title) and the data counts as saved.
bool SaveData();

// The variable lists follow the data page: a new data set empties every variable,
// role and Tables list; new variables are appended; renamed or moved variables are
// listed again (a row keeps its role mark while its variable keeps its name).
void FollowVariableLists(const DataPage::Event& e);

}  // namespace DataInstall
