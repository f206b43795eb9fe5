#pragma once
// The native data file ("dcs"): one text line per table row, rows 0 to 15 + cases,
// each line holding the cells of columns 1 to the number of variables, every cell
// followed by the character with code 1, every line ended by a line feed. Line 1
// starts with "<cases> <variables> Quilmet data"; its second cell holds the notes,
// each line break written as "@#$%". UTF-8, no quoting, no escaping.
//
// Write and Read are the one writer and the one reader of this layout; every
// road that opens or saves a data set goes through them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/AtomicFile.h"
#include "model/DataTable.h"

namespace NativeFile {

inline constexpr char kCellSep = '\x01';
inline constexpr std::string_view kNotesBreak = "@#$%";
inline constexpr std::string_view kTitleWords = "Quilmet data";

// "<cases> <variables> Quilmet data".
std::string HeaderText(std::int64_t cases, std::int64_t vars);

// Notes with line breaks (CR, LF or CR LF) in the form kept in the notes cell, and back.
std::string NotesToCell(std::string_view notes);
std::string NotesFromCell(std::string_view cell, std::string_view lineBreak);

// A cell as it may stand in the file: every code-1 character, NUL and line break
// becomes a blank (in the notes cell a line break becomes "@#$%"), so a saved file
// always reads back with the same rows and columns, and never as binary data.
std::string CleanCell(std::string_view cell, bool notesCell = false);

// The pieces of text the atomic write gathers before it writes them (FileIO): a run of
// case lines at least this long goes to the file as it is, not copied again.
inline constexpr std::size_t kWriteRun = std::size_t{1} << 20;

struct WriteOptions {
  // Tables of this many cells (cases times variables) and more have their case lines
  // made on several threads, each making runs of cases of its own, written in order;
  // smaller ones are made on the calling thread alone.
  double parallelFrom = 1e6;
  // The most threads that make the case lines (0: as many as a load reads on; 1: the
  // calling thread alone).
  unsigned threads = 0;
  // The text a run of cases is sized to (an eighth above kWriteRun, so that runs a little
  // shorter than judged still pass it). A thread holds one run's text at a time, and hands
  // it to write once it passes a quarter more where the run's cases turn out longer than
  // the cases its size was judged by.
  std::size_t runBytes = kWriteRun + kWriteRun / 8;
};

// The whole file for rows 0 to 15 + cases and columns 1 to vars of the table.
// Row 0 carries the header text in cell 1 whatever the table holds there, and
// at least two cells, so the notes are kept even with fewer than two variables.
// The text is the same on any number of threads.
std::string Write(const Stats1::DataTable& table, std::int64_t cases, std::int64_t vars,
                  const WriteOptions& options = {});
// The same text handed to write in pieces of about options.runBytes, in order, from
// whichever thread made each (one call at a time); false from write stops it, and
// memory running out on any thread is thrown here as std::bad_alloc once every thread
// has stopped.
bool WriteTo(const Stats1::DataTable& table, std::int64_t cases, std::int64_t vars,
             const std::function<bool(std::string_view)>& write, const WriteOptions& options = {});

struct ReadOptions {
  // Decimal separator of the new table's numeric cache.
  char decimalSep = '.';
  // Case cells that read as numbers with a decimal point get decimalSep instead, and so
  // do the numbers of the missing-value rules (sample data sets, which are stored with
  // points); labels, names and notes keep their points.
  bool convertDecimalPoints = false;
  // Bytes the new table may take; 0 for what this machine can give (MemoryLimit()).
  double memoryLimit = 0;
  // Files of this many cells (cases times variables) and more have their cases read on
  // several threads, each reading whole runs of lines of its own; smaller ones are read on
  // the calling thread alone, where threads would cost more than they save.
  double parallelFrom = 1e6;
  // The most threads that read the cases (0: one for each core, up to 8; 1: the calling
  // thread alone).
  unsigned threads = 0;
  // Called once the first line's counts are read, before the rest of the text, with
  // the text's size (a loader shows its progress notice there).
  std::function<void(std::int64_t cases, std::int64_t vars, std::size_t bytes)> counted;
};

// The memory a loaded table may take on this machine: its physical memory, or less
// where the process is limited.
double MemoryLimit();

struct ReadResult {
  Stats1::DataTable table;  // rows 0..15+cases, columns 0..max(60, vars+1)
  std::int64_t cases = 0;
  std::int64_t vars = 0;
  std::string error;  // why the text was refused; empty after a successful read
  std::size_t bytes = 0;  // the text's size (a file's size at its open)
};

// The counts of the first line, without reading further (false when line 1 does not
// start with two whole numbers).
bool ReadCounts(std::string_view text, std::int64_t& cases, std::int64_t& vars);

// Reads a whole file's text into a new table. The counts of the first line are
// checked against the lines present and the cells of every line before anything
// is sized; a text that disagrees is refused (false, with out.error). A large text's
// cases are read on several threads (options.threads), to the same table.
bool Read(std::string_view text, const ReadOptions& options, ReadResult& out);

// Reads a file the same way, `block` bytes at a time in two passes (the first checks
// the text and sizes the table, the second fills it), so the file is never held whole
// beside its table; in both passes over a large file (options.parallelFrom) each thread
// reads runs of case lines of its own. False when the text is refused
// (out.error), or when the file cannot be opened or read or changed while it was read
// (error; out.error empty).
inline constexpr std::size_t kReadBlock = std::size_t{1} << 20;
bool ReadFile(const std::string& path, const ReadOptions& options, ReadResult& out, FileIO::ReadError& error,
              std::size_t block = kReadBlock);

}  // namespace NativeFile
