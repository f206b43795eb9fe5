#pragma once
// The native file's case lines on several threads. A large file's case lines are cut at
// line starts into runs, each run checked, and its cells' text counted column by column,
// by a thread of its own in the first pass and its cases written by one in the second, to
// the table, the refusals and the messages that reading it line by line on one thread
// gives; the cells of both passes are cut as that reading cuts them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/AtomicFile.h"
#include "datafile/ByteWords.h"
#include "datafile/NativeFile.h"
#include "model/DataTable.h"

namespace NativeFile::detail {

// A line without the CR of a CR LF end.
inline std::string_view StripCR(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Calls cell(text) for each cell of a line that a separator ends, in order, eight bytes
// at a time; the number of separators. With findNul, nul is set when the line holds a
// NUL byte.
template <bool findNul, class Cell>
std::size_t ForEachCell(std::string_view line, bool& nul, Cell&& cell) {
  const char* const b = line.data();
  const std::size_t n = line.size();
  std::size_t start = 0, seps = 0, i = 0;
  std::uint64_t nuls = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, b + i, 8);
    if constexpr (findNul) nuls |= ByteWords::BytesEqual(w, '\0');
    for (std::uint64_t m = ByteWords::BytesEqual(w, kCellSep); m != 0; m &= m - 1) {
      const std::size_t at = i + ByteWords::FirstMarked(m);
      cell(std::string_view(b + start, at - start));
      start = at + 1;
      ++seps;
    }
  }
  for (; i < n; ++i) {
    if (b[i] == kCellSep) {
      cell(std::string_view(b + start, i - start));
      start = i + 1;
      ++seps;
    } else if (findNul && b[i] == '\0') {
      nul = true;
    }
  }
  if (nuls != 0) nul = true;
  return seps;
}

// Whether a line holds exactly one cell per variable, each ended by its separator.
inline bool CellsOk(std::string_view line, std::size_t seps, std::int64_t vars) {
  return static_cast<std::int64_t>(seps) == vars && (line.empty() || line.back() == kCellSep);
}
// The cells a line holds, as its message counts them (text after the last separator is one more).
inline std::size_t CellsOf(std::string_view line, std::size_t seps) {
  return seps + (line.empty() || line.back() == kCellSep ? 0 : 1);
}

// The text whose case lines the threads read: a text held whole or a file read apart
// from the passes.
class RunText {
 public:
  // The bytes [offset, offset + n) of the text, read into buffer where they are not held
  // (several threads may ask at once); false, with error, when they cannot be read.
  virtual bool Range(std::size_t offset, std::size_t n, std::string& buffer, std::string_view& bytes,
                     FileIO::ReadError& error) const = 0;
  // Where the text ends.
  virtual std::size_t End() const = 0;
  // The text no longer gives what the first pass gave: error says it changed.
  virtual bool Changed(FileIO::ReadError& error) const = 0;

 protected:
  ~RunText() = default;
};

// Where a thread's run of case lines starts: its first byte and its row.
struct Run {
  std::size_t offset;
  std::int64_t row;
};

// The first pass over the case lines of a large text on several threads: the text from
// byte `from` (the first case line's start) to its end is cut at line starts into runs of
// about `target` bytes, and each run's lines are checked and their cells' text counted
// column by column (runBytes: run after run, columns 0..vars), or, with numbersOnly
// (where no column lays out room for its texts ahead), only checked. True when every line
// from the first case to the last (row dend) holds its cells, no NUL comes, and nothing
// but blank lines follow: runs, runBytes, lines (all the text's lines, the 16 before `from`
// included) and caseEnd (where the last case line ends) are then what the first pass
// would have found line by line. False on anything else, which that pass then reads to
// say what it is. `later`: the bytes the table will still take after this pass.
bool ScanRuns(const RunText& src, std::size_t from, std::int64_t dend, std::int64_t vars, unsigned threads,
              std::size_t target, double later, bool numbersOnly, std::vector<Run>& runs,
              std::vector<std::size_t>& runBytes, std::size_t& lines, std::size_t& caseEnd);

// The second pass over the case lines, run by run on several threads, each reading its
// runs itself and writing their cells through `fill` (run k is the fill's part k), the
// numbers read under the table's decimal separator `sep`. The case lines end at byte
// `end`. False when a run no longer holds the lines and cells the first pass found (error
// then says the file changed) or cannot be read (error says why).
bool FillRuns(const RunText& src, const std::vector<Run>& runs, std::size_t end, std::int64_t dend, std::int64_t vars,
              unsigned threads, char sep, Stats1::DataTable::CaseFill& fill, FileIO::ReadError& error);

// The lines in the text's bytes [from, End()) as Next would give them.
bool CountLinesFrom(const RunText& src, std::size_t from, std::size_t& count, FileIO::ReadError& error);

}  // namespace NativeFile::detail
