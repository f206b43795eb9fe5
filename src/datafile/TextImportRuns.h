#pragma once
// The text import on several threads. A large text's records after the names are cut
// into runs of whole records, each run measured by a thread of its own in the first pass
// and its cases written by one in the second, to the table, the refusals and the
// messages that reading it all on one thread gives. A run of plain records (no double
// quote, or each where the scanner reads it by its quotes alone) is measured by its line
// ends, delimiters and quotes alone, so its records are read once, in the second pass,
// where each number's text is read and judged its number's own or not as it is met.
//
// A run is cut at a line start, which a quoted field spanning lines may hide: each run is
// first read as if it began a record, and is taken only where the run before it (taken
// already) ends exactly there; otherwise the records from where that run ends are read
// again on the calling thread, up to the next run's start that ends a record.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/AtomicFile.h"
#include "datafile/TextImport.h"
#include "datafile/TextScanner.h"
#include "model/DataTable.h"

namespace TextImport::detail {

// What the first pass finds: the variables (the first line's fields), the cases and
// the most arena bytes each variable's case texts can take.
struct Shape {
  std::size_t vars = 0;
  std::int64_t cases = 0;
  std::vector<std::size_t> textBytes;
};

// A run of whole records read by one thread: the bytes [start, end) and its first case.
struct Run {
  std::size_t start = 0, end = 0;
  std::size_t firstCase = 0;
  // A delimiter of one character, no CR but in CR LF, every double quote where its
  // field's end is found by the quotes alone (at the field's start, and right before its
  // end or as one of a doubled quote inside).
  bool plain = false;
  bool cr = false;      // (plain) with a CR LF
  bool quoted = false;  // (plain) with a double quote
};

// What the first pass on several threads finds beyond the shape.
struct Runs {
  std::size_t names = 0;  // where the first record that is not blank starts
  std::vector<Run> runs;
};

// Read: shape and runs found. Refused: the text is refused (the reason given). OneThread:
// the text is read on one thread (too short for runs, or a refusal at its start that that
// road words). Failed: a file that must be read whole (not plain UTF-8, unreadable).
enum class Measured { Read, Refused, OneThread, Failed };

// The threads a text of this many bytes is read on (1: the calling thread alone).
unsigned ThreadsForText(const Options& o, std::size_t bytes);

// A text held whole, already in UTF-8 without a byte order mark.
Measured MeasureText(std::string_view text, const Options& o, unsigned threads, Shape& shape, Runs& runs,
                     std::string& refusal);
// False where a line of plain text holds a field past the names, for the text to be read
// on one thread, which words the refusal.
bool FillText(std::string_view text, const Options& o, unsigned threads, const Shape& shape, const Runs& runs,
              Stats1::DataTable& table);

// A file read apart from its passes (a byte order mark dropped); any refusal is Failed,
// for the file to be read whole. FillFile is false when the file no longer gives what
// the first pass found, cannot be read or changed, or holds a line of plain text with a
// field past the names (for the file to be read whole too).
Measured MeasureFile(FileIO::FileBlocks& file, const Options& o, std::size_t block, unsigned threads, Shape& shape,
                     Runs& runs);
bool FillFile(FileIO::FileBlocks& file, const Options& o, std::size_t block, unsigned threads, const Shape& shape,
              const Runs& runs, Stats1::DataTable& table);

// Both roads' words and steps.
// The fields of a record with more than vars, less the empty ones at its end.
std::size_t FieldsUsed(const std::vector<std::string_view>& fields, std::size_t vars);
std::string UnclosedQuoteText(long line);
std::string TooLongText(long line);
std::string TooManyFieldsText(long line, std::size_t fields, std::size_t vars, const Options& o);
// The names row from the record of names (a blank name is V and the variable's number).
void NameVariables(const Scanner& sc, const Options& o, Stats1::DataTable& table);
// Reserves each column's case cells as the first case (sc) calls for: numbers where it
// holds a number or nothing, else references; the room reserved is added to room.
void ReserveColumns(const Scanner& sc, const Options& o, std::size_t vars, Stats1::DataTable& table,
                    std::vector<std::span<std::byte>>& room);

}  // namespace TextImport::detail
