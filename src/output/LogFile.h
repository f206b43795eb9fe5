#pragma once
// The output log file.
//
// UTF-8 text, LF line ends. Each entry is a section of four parts:
//
//   Output Log: <title>
//   <the entry's text, line by line>
//   <an empty line>
//   <Page Break>
//
// Nothing stands before the first section or after the last; a log without
// entries is an empty file. A title is one line. A text line that would read as
// a title line (it starts with "Output Log: ") or as a marker line (it is
// "<Page Break>", trailing blanks aside), letter case ignored, possibly behind
// blanks, is written with one more blank in front; the reader takes that blank
// off again. So any text reads back exactly, and files without such lines are
// the plain form that people and older files use.
#include <string>
#include <string_view>
#include <vector>

#include "base/Progress.h"
#include "output/OutputLog.h"

namespace OutputLog {

// The whole file text for these entries.
std::string FormatLogFile(const std::vector<Entry>& entries);

struct ReadResult {
  bool ok = false;
  std::vector<Entry> entries;
  std::string error;  // why the text is not a log file, when !ok
};
// Parses a log file's bytes. Invalid UTF-8 is replaced by U+FFFD; CR LF line
// ends are accepted when the file uses them. A section without a title line is
// titled "Out " and its position. Text after the last marker line is dropped.
// A file that is not empty and holds no marker line is not a log file. The progress
// callback is called between blocks of Progress::kItems bytes, and of as many lines.
ReadResult ParseLogFile(std::string_view bytes, const Progress::Callback& progress = {});

// Where a log file comes from; the readers differ in the rows' picture and in
// how they report a file that cannot be opened.
enum class Reader { OpenCommand, OutputDrop, ListDrop };

}  // namespace OutputLog

namespace Tools1 {

// Writes the log (every entry, or only the selected ones) to a file the user
// chooses, "Out1.txt" suggested. True when a file was written. Saving the whole
// log clears Tools1::OutputChanged; a cancelled or failed save leaves it; an
// empty selection is refused with a message.
bool SaveFile(bool selectedOnly);
// Asks for a log file and reads it in place of the log.
bool OpenFile();
// Reads the log file at path in place of the log. The current log is replaced
// only when the file was read and parsed, and after unsaved output was offered
// for saving.
bool OpenLogFile(const std::string& path, OutputLog::Reader reader);

}  // namespace Tools1
