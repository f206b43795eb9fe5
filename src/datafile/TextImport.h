#pragma once
// Delimited text into a new data set: files (the File menu's imports, files dropped
// on the data grid) and clipboard tables. One reader for all of them.
//
// Fields follow RFC 4180 for every delimiter: a field that starts with a double quote
// runs to its closing quote, "" inside it is one quote, and delimiters and line breaks
// inside it stay in the field. Lines end with CR LF, LF or CR. Blank lines (nothing but
// white space) are skipped wherever they stand. The first line gives the variable
// names (or, without names, the first case, the variables then named V1, V2, ...).
// A line with fewer fields than names leaves the rest of its cells empty; a line with
// more (other than empty trailing fields) is refused, naming the line.
//
// Cleaning (comma and tab files, pastes) trims each field and drops a "$" before or a
// "%" after a number when the rest reads as one ("$12" is 12, "45%" is 45, "$1,234.50"
// stays as it is). Cells are otherwise kept exactly as written: "007" stays "007".
//
// The text may be UTF-8 (a byte order mark is dropped), UTF-16 with its byte order
// mark, or, when it is not valid UTF-8, Windows-1252, which the result says.
// A large text is read on several threads, to the same data set and the same refusals.
// Refused with a message, nothing installed: no non-blank line, binary data (a NUL
// byte), an unclosed quote (its line named), a line over 16 MB, more than 10,000
// variables, a file that cannot be read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/DataLoader.h"

namespace TextImport {

struct Options {
  std::string delimiter = ",";  // one or more characters; "\t" for tab files
  bool clean = true;            // trim, and "$" / "%" around numbers
  bool firstRowNames = true;
  char decimalSep = '.';
  double gridRowMax = DataLoader::kGridRowMaxDefault;  // the grid's row maximum now in force, kept
  bool useNotices = true;  // messages and the progress notice through ui::Notices
  // Texts of this many bytes and more are read on several threads, each reading runs of
  // whole records of its own; smaller ones on the calling thread alone.
  std::size_t parallelFrom = std::size_t{1} << 20;
  // The most threads that read (0: one for each core the program may run on, up to 8, as
  // the native file is read; 1: the calling thread alone).
  unsigned threads = 0;
  // The bytes of a run of records (0: as the text's size calls for).
  std::size_t runBytes = 0;
};

// The kinds of the File menu and of drops: by the file's ending, "csv" a comma file,
// "txt", "tab", "dat" and "tsv" tab files.
enum class Kind { Comma, Tab, Native, Other };
Kind KindOf(std::string_view fileName);

// Reads text (already in memory) into a new table. The result carries no file name,
// path or file information: a paste is untitled.
DataLoader::Result FromText(std::string_view text, const Options& o);

// Reads a file: the result names the file and carries its file information; an
// imported data set has no notes and counts as unsaved.
DataLoader::Result FromFile(const std::string& path, const Options& o);
// The same, the file read `block` bytes at a time (FromFile reads 256 KB at a time). A
// plain UTF-8 file is read in two passes over its blocks and never held whole; any
// other file, and any file a pass cannot read to its end, is read whole.
DataLoader::Result FromFileInBlocks(const std::string& path, const Options& o, std::size_t block);

// Whether the first line looks like variable names: no field of it reads as a number.
bool GuessNames(std::string_view text, const Options& o);

// The first `most` records of a text (blank lines skipped), as fields cleaned as the
// import cleans them: what the import window previews. A quote left open ends the
// records there.
std::vector<std::vector<std::string>> Records(std::string_view text, const Options& o, std::size_t most);

// Appends a cell as one field of a record that this reader gives back as the same
// cell: in double quotes, inner quotes doubled, when it holds the delimiter, a double
// quote or a line break, when it stands alone on its line and is blank (a blank line
// is no record), or when it starts with U+FEFF (first in a text, a byte order mark);
// otherwise as it is. The field is well-formed UTF-8: a stray
// byte is written as its Windows-1252 character, and a NUL (which makes a text read
// as binary data) as a blank.
void AppendField(std::string& out, std::string_view cell, char delimiter, bool alone);

// Values as tab-delimited rows of perRow values (at least 1), each row ended by a line
// feed, the last row padded with empty values; each value as AppendField writes it.
std::string JoinRows(const std::vector<std::string>& values, std::size_t perRow);

// A list of one value per line regrouped into rows of perRow values: every value used,
// none read twice. One line end before the first value and one after the last are
// line ends, not values.
std::string Regroup(std::string_view text, std::size_t perRow);

// A table copied as rich text, as tab-delimited rows: the rows and cells of an HTML
// table; otherwise, for RTF, the cells per row from its \cell and \row control words
// and the values from the plain text, one per line. Empty when neither holds a table.
std::string RichTable(std::string_view html, std::string_view rtf, std::string_view plain);

// One field cleaned as the comma and tab imports clean it.
std::string CleanField(std::string_view field, char decimalSep = '.');

// Text in UTF-8: a UTF-8 byte order mark dropped, UTF-16 (by its byte order mark)
// converted, and text that is not valid UTF-8 read as Windows-1252 (fromWindows1252).
std::string ToUtf8(std::string_view bytes, bool* fromWindows1252 = nullptr);
// Whether the bytes are well-formed UTF-8.
bool ValidUtf8(std::string_view bytes);
// The text as well-formed UTF-8: every stray byte (one that is not part of a
// well-formed sequence, as an old data file can hold) becomes its Windows-1252
// character; the rest is kept. Well-formed text comes back as it is.
std::string StrayBytesAsWindows1252(std::string_view text);

}  // namespace TextImport
