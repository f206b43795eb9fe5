#pragma once
// Importing the variable listing that SPSS writes ("List of variables on the working
// file"): variable labels, value labels and missing values go into the header rows of
// the data set's variables of the same names.
//
// The listing comes from outside and is read with care: a file over 8 MB, a binary
// file, text that is not UTF-8 or a listing without its opening phrase is refused with
// a message, and nothing is written into the data set until every row has been checked.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace DictionaryImport {

inline constexpr std::size_t kMaxBytes = std::size_t{8} << 20;
inline constexpr std::string_view kPhrase = "List of variables on the working file";
inline constexpr int kColumns = 10;  // the row number and nine fields

// One row of the import grid: cell 0 its number, cells 1 to 9 the fields of one line.
using Row = std::vector<std::string>;

struct Listing {
  bool ok = false;
  std::string text;     // from the phrase on, each line ended by a carriage return
  std::string message;  // why the listing was refused
};
// Open: the bytes of a listing file.
Listing KeepListing(std::string_view bytes);
// Open: reads the file (a regular file of at most kMaxBytes) and keeps its listing.
Listing ReadListing(const std::string& path);

// Fields of one line: separated by runs of two or more blanks or by tabs; a line
// that begins with white space has an empty first field.
std::vector<std::string> Fields(std::string_view line);

struct Prepared {
  bool ok = false;
  std::vector<Row> rows;
  std::string message;
};
// Prep File: the grid rows of a listing text (lines ended by CR, LF or CR LF). Per
// variable: its line (name, label, further fields), its "Missing Values:" line and its
// value lines (value, label; the "M" that marks a missing value after the value is
// dropped). The headings and the attribute lines (level, width, formats) are left out.
Prepared Prep(std::string_view text);

struct Applied {
  bool ok = false;
  int variables = 0;  // variables written
  std::string message;
};
// Format Data: writes each listed variable's label, missing values and value labels into
// the data set's variable of the same name (letter case ignored). Every row is checked
// first; on any fault nothing is written and the message names the row.
Applied Apply(const std::vector<Row>& rows);

}  // namespace DictionaryImport
