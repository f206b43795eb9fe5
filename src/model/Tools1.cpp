/*
 * Holds the one definition of the interface state that the windows and the core share, together
 * with a reset and a lookup of font names. The variables are namespace globals that other code
 * reads and assigns directly, so a change made in one place is seen everywhere at once, with no
 * lock or notification. Start values stand twice, in the initializers and in ResetProperties, and
 * the two must be kept in step.
 */
#include "model/Tools1.h"

#include "model/Text.h"

namespace Tools1 {

bool DataChanged = false;
bool OutputChanged = false;
bool CancelDYes = false;
bool CancelOYes = false;

bool PrintAll = false;
bool PrintOp = false;

// Five separate strings: assigning a new default later does not change the other four.
std::string FontTypeDefault = "Consolas";
std::string FontType1 = "Consolas";
std::string FontType0 = "Consolas";
std::string FontType2 = "Consolas";
std::string FontType3 = "Consolas";

bool ChartOn = false;
bool Load1Active = false;
double Win8ListHt = 0;

std::string FileName1;
std::string DataFileInfo;
std::string DataFileNotes;
std::string ExampleData;
FileRef FileItem1;
bool WarnYes = false;

double GridRowMax = 0;
double ColStart = 0;
double ColEnd = 0;
std::string colw;
bool NewFile = false;
bool DataEdit = false;
std::string DPriorVal;
bool RowSelected = false;
double IDVar = 0;
bool FormatChng = false;
double FormatIndex = 0;
// One row holding one empty string, so FormatArray[0][0] exists from the start.
std::vector<std::vector<std::string>> FormatArray{{std::string()}};
bool FormatCopy1 = false;

FileRef FileImport;
std::string Data11;
bool ImportCLabel = false;
bool DropData = false;

double StatProcOld = 0;
double StatProcRow = 0;
std::string DVListTitle;
std::string IVListTitle;
std::string CtrlTitle = "Control";

double ExpCount = 0;
double ExpDCY = 0;
double ExpDCX = 0;

bool OpN = false;
bool OpR = false;
bool OpC = false;
bool OpT = false;
bool OpCount = false;
bool OpSum = false;
bool OpMean = false;
bool OpMedian = false;
bool OpStd = false;
bool SuppressOut = false;

bool SuppressStart = false;
bool SuppressTotal = false;
bool SuppressEnd = false;
std::string SuppressTxt;
std::string SuppressTxtTmp;
std::string SuppressTxtAll;

std::vector<Cell> FilterArray(7);
double DCF1 = 0;
std::string DCF1Op;
double DCF2 = 0;
std::string DCF2Op;

double SplitCurrentIndex = 0;
double SplitNewIndex = 0;
double SplitNewCount = 0;

bool ClearAll = false;

bool HelpReset = false;
double LineLoc = 0;
double LinkClick = 0;
double GlossaryCount = 0;
double HTMLHelp = 0;
std::string AppVer;
std::vector<std::string> AppArray;
std::string UpdateVer;
std::vector<std::string> UpdateArray;
bool UpdateYes = false;

// Only assigns variables: unsaved-change flags drop without anything being saved, and the fonts
// return to Consolas without a FontCheck. References or iterators into the vectors do not survive
// the call.
void ResetProperties() {
  DataChanged = false;
  OutputChanged = false;
  CancelDYes = false;
  CancelOYes = false;

  PrintAll = false;
  PrintOp = false;

  FontTypeDefault = "Consolas";
  FontType1 = "Consolas";
  FontType0 = "Consolas";
  FontType2 = "Consolas";
  FontType3 = "Consolas";

  ChartOn = false;
  Load1Active = false;
  Win8ListHt = 0;

  FileName1.clear();
  DataFileInfo.clear();
  DataFileNotes.clear();
  ExampleData.clear();
  FileItem1.reset();
  WarnYes = false;

  GridRowMax = 0;
  ColStart = 0;
  ColEnd = 0;
  colw.clear();
  NewFile = false;
  DataEdit = false;
  DPriorVal.clear();
  RowSelected = false;
  IDVar = 0;
  FormatChng = false;
  FormatIndex = 0;
  // Brings back the 1 by 1 shape as well as the empty text; clear() would leave no cell to index.
  FormatArray.assign(1, std::vector<std::string>(1));
  FormatCopy1 = false;

  FileImport.reset();
  Data11.clear();
  ImportCLabel = false;
  DropData = false;

  StatProcOld = 0;
  StatProcRow = 0;
  DVListTitle.clear();
  IVListTitle.clear();
  // Start value is a text, so this title is assigned where the two before it are cleared.
  CtrlTitle = "Control";

  ExpCount = 0;
  ExpDCY = 0;
  ExpDCX = 0;

  OpN = OpR = OpC = OpT = false;
  OpCount = OpSum = OpMean = OpMedian = OpStd = false;
  SuppressOut = false;

  SuppressStart = false;
  SuppressTotal = false;
  SuppressEnd = false;
  SuppressTxt.clear();
  SuppressTxtTmp.clear();
  SuppressTxtAll.clear();

  // Restores the size too, so indexes 0 to 6 stay valid; Cell{} holds monostate, which is neither
  // 0 nor an empty text.
  FilterArray.assign(7, Cell{});
  DCF1 = 0;
  DCF1Op.clear();
  DCF2 = 0;
  DCF2Op.clear();

  SplitCurrentIndex = 0;
  SplitNewIndex = 0;
  SplitNewCount = 0;

  ClearAll = false;

  HelpReset = false;
  LineLoc = 0;
  LinkClick = 0;
  GlossaryCount = 0;
  HTMLHelp = 0;
  AppVer.clear();
  AppArray.clear();
  UpdateVer.clear();
  UpdateArray.clear();
  UpdateYes = false;
}

// Scans in list order and stops at the first match; an empty list gives false.
bool FontCheck(const std::string& name, const std::vector<std::string>& installedFonts) {
  for (const auto& font : installedFonts) {
    // Whole names must match: "consolas" finds "Consolas", but "Consolas Bold" does not, as
    // EqualCI needs both texts to end together.
    if (Text::EqualCI(font, name)) return true;
  }
  return false;
}

}  // namespace Tools1
