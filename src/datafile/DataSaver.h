#pragma once
// Saving the data set as a native data file. The core of the save command: the
// default name, the dialog, the atomic write and the message on failure. The
// window installs the outcome (file name, title, unsaved flag) only when ok.
#include <string>

#include "model/DataTable.h"

namespace DataSaver {

// The name the save dialog proposes for a window title: the title with its
// extension replaced by (or, without one, followed by) ".dcs"; "Filename" for
// a new data set (title "Quilmet" or empty).
std::string DefaultSaveName(const std::string& windowTitle);

struct Result {
  bool ok = false;
  bool cancelled = false;
  std::string path;      // the file written
  std::string fileName;  // its name: Tools1.FileName1 and the window title
  std::string messageTitle;  // shown on failure
  std::string messageText;
};

inline constexpr const char* kCreateErrorText = "Could not create the data file.";

// Writes rows 0 to 15 + count and columns 1 to vars of the table to path, through a
// temporary file renamed over the target only when all was written. Stores the
// header text in cell (0, 1) first. False (with error) when the file could not be written.
bool SaveToPath(Stats1::DataTable& table, double count, double vars, const std::string& path,
                std::string* error = nullptr);

// The save command: asks for the file (native type, default name from the title),
// shows the progress notice above 20000 cells, writes, and on failure shows
// "Export Error" with the reason. The old file is intact after any failure.
Result Save(Stats1::DataTable& table, double count, double vars, const std::string& windowTitle,
            bool useNotices = true);

}  // namespace DataSaver
