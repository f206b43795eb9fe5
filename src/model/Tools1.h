#pragma once
// Tools1: interface state shared by the windows and the core.
//
// Plain variables: their users read and assign them directly. Each starts at
// the value given here; the main window's open event gives several of them
// their working values. Nothing is kept between runs.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Tools1 {

// A cell that may be empty, a number or a text (the case filter's memory).
using Cell = std::variant<std::monostate, double, std::string>;
// A file reference; nothing while unset.
using FileRef = std::optional<std::string>;

// --- Unsaved work and the close prompts ---
// The data set has changes that were not saved.
extern bool DataChanged;
// The output log has changes that were not saved.
extern bool OutputChanged;
// The data-save question of the close prompt has been answered.
extern bool CancelDYes;
// The output-save question of the close prompt has been answered.
extern bool CancelOYes;

// --- Printing and saving the output log ---
// Print every log entry (true) or only the selected ones (false).
extern bool PrintAll;
// The print-or-save options window prints (true) or saves (false).
extern bool PrintOp;

// --- Report and window fonts ---
extern std::string FontTypeDefault;  // default fixed-pitch font
extern std::string FontType1;        // font of the output log and printed reports
extern std::string FontType0;        // fixed-pitch font chosen at start
extern std::string FontType2;        // working value of the fonts window
extern std::string FontType3;        // font of the Explore results and Tables printing

// --- Main window and notices ---
extern bool ChartOn;       // the charts view is shown instead of the procedures
extern bool Load1Active;   // the progress notice is shown
extern double Win8ListHt;  // base row height of the list boxes

// --- The data file ---
extern std::string FileName1;
extern std::string DataFileInfo;
extern std::string DataFileNotes;
extern std::string ExampleData;
extern FileRef FileItem1;  // the data file handed in from outside
extern bool WarnYes;       // the desktop path error was reported

// --- The data grid ---
extern double GridRowMax;
extern double ColStart;
extern double ColEnd;
extern std::string colw;
extern bool NewFile;
extern bool DataEdit;
extern std::string DPriorVal;
extern bool RowSelected;
extern double IDVar;
extern bool FormatChng;
extern double FormatIndex;
// The copied variable format; rows by columns. Starts as one empty cell.
extern std::vector<std::vector<std::string>> FormatArray;
extern bool FormatCopy1;

// --- Text import and clipboard paste ---
extern FileRef FileImport;
extern std::string Data11;
extern bool ImportCLabel;
extern bool DropData;

// --- Procedure selection and the role lists ---
extern double StatProcOld;
extern double StatProcRow;
extern std::string DVListTitle;
extern std::string IVListTitle;
extern std::string CtrlTitle;

// --- Explore runs ---
extern double ExpCount;
extern double ExpDCY;
extern double ExpDCX;

// --- Output options of crosstabulation and explore means (true = left out) ---
extern bool OpN;
extern bool OpR;
extern bool OpC;
extern bool OpT;
extern bool OpCount;
extern bool OpSum;
extern bool OpMean;
extern bool OpMedian;
extern bool OpStd;
extern bool SuppressOut;

// --- The by-category listing of explore means ---
extern bool SuppressStart;
extern bool SuppressTotal;
extern bool SuppressEnd;
extern std::string SuppressTxt;
extern std::string SuppressTxtTmp;
extern std::string SuppressTxtAll;

// --- The case filter ---
// Seven cells (indexes 0 to 6); all empty until a filter is set.
extern std::vector<Cell> FilterArray;
extern double DCF1;
extern std::string DCF1Op;
extern double DCF2;
extern std::string DCF2Op;

// --- The variable chooser for weights, splits and merges ---
extern double SplitCurrentIndex;
extern double SplitNewIndex;
extern double SplitNewCount;

// --- The calculator page ---
extern bool ClearAll;

// --- Help, about and update ---
extern bool HelpReset;
extern double LineLoc;
extern double LinkClick;
extern double GlossaryCount;
extern double HTMLHelp;
extern std::string AppVer;
extern std::vector<std::string> AppArray;
extern std::string UpdateVer;
extern std::vector<std::string> UpdateArray;
extern bool UpdateYes;

// Every property above back to its start value.
void ResetProperties();

// True when one of the installed fonts has this name (letter case ignored).
bool FontCheck(const std::string& name, const std::vector<std::string>& installedFonts);

}  // namespace Tools1
