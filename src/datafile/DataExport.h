#pragma once
// Exporting the data set as tab- or comma-delimited text for other programs: the
// variable names on the first line, then one record per case, columns 1 to Vars.
//
// Fields are written as TextImport::AppendField writes them: a field that holds the
// separator, a double quote or a line break goes in double quotes with its inner
// quotes doubled, as CSV readers expect, and so does a blank cell of a data set of
// one variable (a blank line would be no case), so every case stays one record and
// every cell reads back as it was. The file is well-formed UTF-8 whatever the cells
// hold, so it reads back as UTF-8: a byte of a cell that is not part of a
// well-formed sequence is written as its Windows-1252 character. The file is written
// atomically: a failed export leaves an existing file of that name as it was.
#include <string>
#include <string_view>

#include "model/DataTable.h"

namespace DataExport {

enum class Kind { Tab, Comma };

// Line end of the exported files.
inline constexpr std::string_view kLineEnd = "\n";

char Separator(Kind kind);

// The name the save dialog proposes for a window title: "Export.txt" / "Export.csv"
// while the window is untitled ("Quilmet" or empty); the title with its final
// extension replaced when it ends in .dcs, .txt, .csv, .tab, .tsv or .dat (letter
// case ignored); otherwise the title followed by the extension.
std::string DefaultExportName(const std::string& windowTitle, Kind kind);

// Writes rows 15 (names) to 15 + count and columns 1 to vars of the table to path.
bool WriteDelimited(const Stats1::DataTable& table, double count, double vars, Kind kind, const std::string& path,
                    std::string* error = nullptr);

// The export command: asks for the file (the kind's file type, the default name from
// the window title) and writes it; a cancelled dialog writes nothing and says nothing;
// a file that cannot be written gives "Export Error" with the kind's message. True when
// a file was written. Nothing of the program's state changes.
bool Export(const Stats1::DataTable& table, double count, double vars, const std::string& windowTitle, Kind kind);

}  // namespace DataExport
