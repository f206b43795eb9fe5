#pragma once
// The data windows' rules, apart from their Qt faces: the Data Dictionary texts, the
// data file notes and the conversion of case cells to the locale's decimal mark.
#include <cstdint>
#include <string>

namespace DataDialogs {

// What the Data Dictionary window shows: the file summary ("No File Loaded" without
// variables), the dictionary (one empty line, then the sections) and the notes.
struct DictionaryTexts {
  std::string fileInfo = "No File Loaded";
  std::string dictionary;
  std::string notes;
};
// Builds the texts from the data set; with variables it also shows the variable count
// in MainWindow::Status3 ("12 Variables").
DictionaryTexts ExploreDataDictionary1();

// Set Notes of the Data File Information window: Tools1::DataFileNotes takes the text
// as shown and row 0, cell 2 the stored form (every CR, LF or CR LF becomes "@#$%").
// The data set counts as changed only when the notes changed.
void SetNotes(const std::string& notes);

// The decimal mark that conversion looks for under the locale's separator: "," under
// ".", "." under ","; 0 (nothing to convert) under any other separator.
char OtherMark(const std::string& decimalSep);
// The cell with the other mark turned into the locale's one, when it then reads as a
// plain number with the locale's mark: "3.5" -> "3,5" under ","; "1,234.5", dates such
// as "12.05.2020", "1.2.3" and words stay. Empty when the cell is to stay.
std::string ConvertedCell(std::string_view cell, char other, char sep);
// Converts every case cell of variables 1 to Vars; returns the number of cells changed.
// The data set counts as changed when any was.
std::int64_t ConvertDecimals(const std::string& decimalSep);

}  // namespace DataDialogs
