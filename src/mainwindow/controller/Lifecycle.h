#pragma once
// The offers to save before the main window closes, documents handed to the program by
// the desktop, and whether the window has room to start.
//
// Closing asks about unsaved data first, then about unsaved output, Yes, No or
// Cancel each. A Yes saves at once; when the save is cancelled or fails the
// window stays open and the same question comes back at the next close, so
// nothing is lost without the user saying No. Each answered question is not
// asked again until the data or the output change again (Tools1::CancelDYes,
// Tools1::CancelOYes).
#include <functional>
#include <string>
#include <vector>

namespace Lifecycle {

// Pages of the main window that the close questions bring to the front.
inline constexpr int DataPage = 1;
inline constexpr int OutputPage = 2;

inline constexpr const char* SaveDataQuestion = "Do you want to save changes to the data?";
inline constexpr const char* SaveOutputQuestion = "Do you want to save the output?";
inline constexpr const char* MissingDocumentMessage =
    "There was an error in the file path. Please use the File/Open Quilmet Data File menu to locate the file.";

// What the close sequence and document opening use of the rest of the program.
// The main window installs them; unset ones do nothing and report failure.
struct Hooks {
  // Saves the data set (save dialog and native data file); true when it was saved.
  std::function<bool()> saveData;
  // Saves the output log; true when a file was written. Unset: the whole log
  // through Tools1::SaveFile.
  std::function<bool()> saveOutput;
  // Brings a page of the main window to the front.
  std::function<void(int page)> showPage;
  // Loads an existing data file as the current data set; true when it was loaded.
  std::function<bool(const std::string& path)> openData;
};
Hooks& TheHooks();
void ResetHooks();

// The main window's close request: true when the window may close (never in the middle
// of a run, see MainWindow::RunProgress).
bool CanClose();

// A document handed over by the desktop: kept in Tools1::FileItem1 and loaded
// when its file exists; a missing file gives its message, every time. True when
// it was loaded.
bool OpenDocument(const std::string& path);

// Opens each document named on the command line (the arguments after the
// program's name), in order. Returns how many were loaded.
int OpenDocuments(const std::vector<std::string>& arguments);

// Under an address-space limit (ulimit -v, prlimit --as) every mapping counts against it.
// Beyond what the program spans as it starts, the window takes this much room to come up
// and paint with the little it keeps back for an out-of-memory message; the message
// window alone takes less.
inline constexpr double kWindowStartRoom = 28.0 * (1 << 20);
inline constexpr double kStartMessageRoom = 8.0 * (1 << 20);
inline constexpr const char* kStartTitle = "Out of Memory";
// Empty when the window has room to start (always without a limit); otherwise why it
// cannot, in words, with the limit and the room it needs.
std::string NoRoomToStart();

}  // namespace Lifecycle
