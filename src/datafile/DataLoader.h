#pragma once
// The one loader of native data files. Every road that makes a native file the
// current data set calls Load with its own options: the open dialog, a file
// handed over by the desktop, a built-in sample set, a file dropped on the data
// grid or chosen by the import command.
//
// Load never touches the current data set. It reads into a new table and hands
// back everything the window needs to install it (table, counts, name, notes,
// file information, grid row maximum, status text). The caller installs the
// result only when ok is true; a cancelled or failed load changes nothing, and
// its message has already been shown through ui::Notices.
#include <cstdint>
#include <string>

#include "model/DataTable.h"

namespace ui {
class Notices;
}

namespace DataLoader {

enum class Road {
  Dialog,   // File > Open and the toolbar's Open: the user picks the file
  Desktop,  // a file handed over by the desktop (command line, second start)
  Sample,   // a built-in sample set, given as text
  Drop,     // a file dropped on the data grid
  Import,   // a native file chosen through the import command
  Combine,  // the other file of an append or a merge: the user picks it; the table
            // holds exactly its cases (no empty rows to type into, no spare names)
};

// The grid's row maximum, counting the 16 header rows, at start and after the
// data manager's largest setting.
inline constexpr double kGridRowMaxDefault = 500016;
// The grid row maximum after a file of more than 10000 cases: 100 cases shown.
inline constexpr double kGridRowMaxLarge = 116;
// Cells (cases times variables) above which the progress notice is shown.
inline constexpr double kProgressCells = 20000;

struct Options {
  Road road = Road::Dialog;
  // Desktop, Drop, Import: the file. Dialog: ignored (the user chooses).
  std::string path;
  // Sample: the set's whole text and the name it is shown under.
  std::string sampleText;
  std::string sampleName;
  // Decimal separator in force ("." or ","): the new table's numeric cache reads
  // numbers with it, and a sample's numeric cells are converted to it.
  char decimalSep = '.';
  // The grid row maximum in force (Tools1::GridRowMax: the start's, the data manager's, or
  // a large file's): a large file lowers it, and no load raises it.
  double gridRowMax = kGridRowMaxDefault;
  // Show messages and the progress notice through ui::Notices (tests may turn it off).
  bool useNotices = true;
};

struct Result {
  bool ok = false;         // install the result
  bool cancelled = false;  // the open dialog was cancelled: nothing to do, no message
  bool missingFile = false;  // desktop: the file does not exist (its own message was shown)

  Stats1::DataTable table;  // rows 0..dend, columns 0..max(60, vars+1); spare names "V<c>"
  double count = 0;         // cases (Stats1::Count1)
  double vars = 0;          // variables (Stats1::Vars)
  double dend = 15;         // last row (Stats1::DEnd): 15 + count, or 65 with 50 empty rows
  double gridRowMax = kGridRowMaxDefault;  // Tools1.GridRowMax after this load
  double colStart = 0;      // Tools1.ColStart
  double colEnd = 0;        // Tools1.ColEnd: the smaller of vars and 60
  bool columnForward = false;  // the forward paging button is enabled (more than 60 variables)

  std::string fileName;  // Tools1.FileName1 and the window title
  std::string path;      // the file read (empty for a sample set)
  std::string notes;     // Tools1.DataFileNotes
  std::string info;      // Tools1.DataFileInfo (empty for a sample set: its command builds it)
  // Whether the load clears the unsaved-changes flag (a sample set leaves it as it was).
  bool clearsDataChanged = true;
  // Whether the installed data count as unsaved (an import or a paste: not a native file).
  bool marksDataChanged = false;
  // A word for the status line after the install ("Read as Windows-1252 text"), or empty.
  std::string statusNote;
  // A message shown after the install: columns whose numbers were written with the other
  // decimal separator and were read as text; empty when there are none.
  std::string decimalNote;

  bool progressShown = false;  // the progress notice was up during the load
  std::string statusText;      // the status line's text at the end ("Ready", or the paging notice)

  std::string messageTitle;  // the message shown when ok is false (empty after a cancel)
  std::string messageText;
};

Result Load(const Options& options);

// Shows the progress notice for the life of a load and closes it on every exit, with
// the closing text last set (null notices: nothing is shown).
class ProgressGuard {
 public:
  explicit ProgressGuard(ui::Notices* n) : notices_(n) {}
  ProgressGuard(const ProgressGuard&) = delete;
  ProgressGuard& operator=(const ProgressGuard&) = delete;
  void Show(const std::string& text);
  bool Shown() const { return shown_; }
  void SetClosingText(std::string t) { closing_ = std::move(t); }
  ~ProgressGuard();

 private:
  ui::Notices* notices_;
  bool shown_ = false;
  std::string closing_;
};

// Tools1.GridRowMax after a native load of `cases` cases with `inForce` in force: 116
// above 10000 cases (the maximum in force where it is lower), otherwise the maximum in
// force, so the data manager's maximum holds and a small file after a large one still
// shows 100 cases. A maximum not yet set (16 or less) counts as the start's 500016.
double GridRowMaxFor(double cases, double inForce = kGridRowMaxDefault);

// Texts of the open road.
inline constexpr const char* kOpenPrompt = "Select Quilmet system data file";
inline constexpr const char* kMissingPathMessage =
    "There was an error in the file path. Please use the File/Open Quilmet Data File menu to locate the file.";

// The reason added to "There was an error when opening the file. " for an error code
// (101 not found, 102 access denied, 103 out of memory, 104 in use, 105 invalid name).
std::string OpenErrorReason(int code);
// The code (101 to 105, 0 for none, -1 for another) of a system error met opening a file.
int ErrorCodeOf(int err);

// A file's last modification as "YYYY-MM-DD HH:MM:SS" and its owner's name, for the
// file information block (empty when unknown).
std::string FileModified(const std::string& path);
std::string FileOwner(const std::string& path);

// The six-line information block (Tools1.DataFileInfo): each label padded to 17
// characters, an empty line after the size and after the variable count, every line
// ended by lineEnd; the cases shown with digit groups, the variables as plain digits.
std::string InfoBlock(const std::string& name, const std::string& sizeText, double count, double vars,
                      const std::string& created, const std::string& owner, const std::string& lineEnd);

// The file information block of a file read from disk: lines ended by line feeds, the
// platform's line end, as the sample data sets write theirs.
std::string FileInfoText(const std::string& name, std::uintmax_t bytes, double count, double vars,
                         const std::string& modified, const std::string& owner);

}  // namespace DataLoader
