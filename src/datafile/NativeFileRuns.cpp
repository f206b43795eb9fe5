#include "datafile/NativeFileRuns.h"

#include <algorithm>
#include <bit>
#include <mutex>

#include "datafile/ReadThreads.h"
#include "model/NumberTexts.h"
#include "model/Text.h"

namespace NativeFile::detail {
namespace {

// What the first pass finds in a run of lines: their number, the first that does not hold
// its cells and the last that is not blank (indices in the run; kNone for none), where
// that one ends, and whether a NUL came.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
struct RunFound {
  std::size_t lines = 0, firstBad = kNone, lastFull = kNone, lastFullEnd = 0;
  bool nul = false;
};

// Calls line(text, end) for each line of bytes (CR LF ends taken as LF ends), `end` being
// where the line ends within bytes, its line end included; a line that returns false
// stops the rest. The number of lines given.
template <class Line>
std::size_t ForEachLine(std::string_view bytes, Line&& line) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const char* const b = bytes.data() + pos;
    const void* nl = std::memchr(b, '\n', bytes.size() - pos);
    const std::size_t len = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - b) : bytes.size() - pos;
    pos += nl ? len + 1 : len;
    ++count;
    if (!line(StripCR(std::string_view(b, len)), pos)) break;
  }
  return count;
}

// The first pass over a run of lines (its first byte at `at` in the text) whose cells'
// text needs no counting: finds what the pass cell by cell finds (the lines, the first
// that does not hold its vars cells, the last that is not blank and where it ends, a NUL)
// from each line's separators and line end, found 64 bytes at a time as the import finds
// its delimiters.
void CheckLines(std::string_view bytes, std::size_t at, std::size_t vars, RunFound& f) {
  const char* const p = bytes.data();
  const std::size_t n = bytes.size();
  std::size_t start = 0, seps = 0;
  // The line from start to `end` (its line feed, or the bytes' end), as StripCR leaves it.
  const auto line = [&](std::size_t end) {
    const std::size_t e = end > start && p[end - 1] == '\r' ? end - 1 : end;
    const bool full = seps == vars && e > start && p[e - 1] == kCellSep;
    if (!full && f.firstBad == kNone) f.firstBad = f.lines;
    if (full || !Text::TrimView(std::string_view(p + start, e - start)).empty()) {
      f.lastFull = f.lines;
      f.lastFullEnd = at + std::min(end + 1, n);
    }
    ++f.lines;
    start = end + 1;
    seps = 0;
  };
  std::size_t k = 0;
  for (; k + 64 <= n; k += 64) {
    const ByteWords::Bytes64 bytes(p + k);
    if (bytes.Equal('\0') != 0) {
      f.nul = true;
      return;
    }
    std::uint64_t marks = bytes.Equal(kCellSep);
    for (std::uint64_t ends = bytes.Equal('\n'); ends != 0; ends &= ends - 1) {
      const int bit = std::countr_zero(ends);
      const std::uint64_t below = (std::uint64_t{1} << bit) - 1;
      seps += ByteWords::BitCount(marks & below);
      marks &= ~below;
      line(k + static_cast<std::size_t>(bit));
    }
    seps += ByteWords::BitCount(marks);
  }
  for (; k < n; ++k) {
    if (p[k] == '\0') {
      f.nul = true;
      return;
    }
    if (p[k] == kCellSep) ++seps;
    else if (p[k] == '\n') line(k);
  }
  if (start < n) line(n);
}

// A run of whole case lines into the fill's part `part`, from case i on, the cells cut as
// ForEachLine and ForEachCell cut them: a cell of a column of numbers (numbers[c], else
// null) whose text is its number's own plain text (NumberTexts::OwnSigned, or OwnRun, the
// test of that form the columns of numbers use, where that says no) goes in as that number
// where it stands, any other cell through fill.Write. False when a line does not hold its
// vars cells, each ended by its separator, when there are lines for more cases than stopAt,
// or when the fill refuses a text; i is then the case the run got to.
bool FillCaseLines(std::string_view text, std::int64_t vars, char sep, const std::vector<double*>& numbers,
                   Stats1::DataTable::CaseFill& fill, std::size_t part, std::size_t& i, std::size_t stopAt) {
  const char* const p = text.data();
  const std::size_t n = text.size();
  // The cell separators and line feeds not yet passed: those of marks, from block.
  const char* block = p;
  std::uint64_t marks = ByteWords::EitherIn64(block, p + n, kCellSep, '\n');
  const auto next = [&]() -> std::size_t {
    for (; marks == 0; marks = ByteWords::EitherIn64(block, p + n, kCellSep, '\n'))
      if ((block += 64) >= p + n) return n;
    const auto at = static_cast<std::size_t>(block - p) + static_cast<std::size_t>(std::countr_zero(marks));
    marks &= marks - 1;
    return at;
  };
  for (std::size_t k = 0; k < n; ++i) {
    if (i >= stopAt) return false;
    for (std::int64_t c = 1; c <= vars; ++c) {
      const std::size_t e = next();
      if (e >= n || p[e] != kCellSep) return false;
      const std::size_t len = e - k;
      double num;
      if (double* const to = numbers[static_cast<std::size_t>(c)];
          to && (Stats1::NumberTexts::OwnSigned(p + k, len, n - k, sep, num) ||
                 (len > 0 && Stats1::NumberTexts::OwnRun(p + k, len, sep, num) == len))) {
        to[i] = num;
      } else if (!fill.Write(part, i, c, std::string_view(p + k, len))) {
        return false;
      }
      k = e + 1;
    }
    // The line ends there: a line feed, a CR LF, or the text's end (after a CR or not).
    if (k < n && p[k] == '\r' && (k + 1 == n || p[k + 1] == '\n')) ++k;
    if (k < n) {
      if (p[k] != '\n' || next() != k) return false;
      ++k;
    }
  }
  return true;
}

}  // namespace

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
              std::vector<std::size_t>& runBytes, std::size_t& lines, std::size_t& caseEnd) {
  const std::size_t end = src.End(), width = static_cast<std::size_t>(vars) + 1;
  FileIO::ReadError error;
  // The runs begin at the first line start at or after each multiple of target.
  std::vector<std::size_t> starts;
  std::string buffer;
  if (!ReadThreads::LineStarts(
          from, end, target,
          [&](std::size_t at, std::size_t n, std::string_view& bytes) { return src.Range(at, n, buffer, bytes, error); },
          starts))
    return false;
  std::vector<RunFound> found(starts.size());
  runBytes.assign(starts.size() * width, 0);
  const bool ok = ReadThreads::OnThreads(starts.size(), threads, [&](std::size_t k, std::string& buffer) {
    const std::size_t at = starts[k], n = (k + 1 < starts.size() ? starts[k + 1] : end) - at;
    std::string_view bytes;
    FileIO::ReadError e;
    if (!src.Range(at, n, buffer, bytes, e)) return false;
    RunFound& f = found[k];
    if (numbersOnly) {
      CheckLines(bytes, at, static_cast<std::size_t>(vars), f);
      return !f.nul;
    }
    std::size_t* const counts = runBytes.data() + k * width;
    std::size_t index = 0;
    f.lines = ForEachLine(bytes, [&](std::string_view line, std::size_t lineEnd) {
      std::size_t c = 0;
      const std::size_t seps = ForEachCell<true>(line, f.nul, [&](std::string_view cell) {
        if (++c < width) counts[c] += Stats1::DataTable::ArenaBytesFor(cell.size());
      });
      if (!CellsOk(line, seps, vars) && f.firstBad == kNone) f.firstBad = index;
      if (!Text::TrimView(line).empty()) {
        f.lastFull = index;
        f.lastFullEnd = at + lineEnd;
      }
      ++index;
      return !f.nul;
    });
    return !f.nul;
  }, later, ReadThreads::LongestRun(starts, end));
  if (!ok) return false;
  // Each run's first row; every bad line must be a blank one after the last case.
  runs.clear();
  std::size_t row = Stats1::kFirstCaseRow;
  std::size_t lastFull = kNone;
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const RunFound& f = found[k];
    if (f.firstBad != kNone && row + f.firstBad <= static_cast<std::size_t>(dend)) return false;
    if (f.lastFull != kNone) {
      lastFull = row + f.lastFull;
      caseEnd = f.lastFullEnd;
    }
    if (row <= static_cast<std::size_t>(dend)) runs.push_back({starts[k], static_cast<std::int64_t>(row)});
    row += f.lines;
  }
  if (lastFull != static_cast<std::size_t>(dend)) return false;
  runBytes.resize(runs.size() * width);
  lines = row;
  return true;
}

// The second pass over the case lines, run by run on several threads, each reading its
// runs itself and writing their cells through `fill` (run k is the fill's part k), the
// numbers read under the table's decimal separator `sep`. The case lines end at byte
// `end`. False when a run no longer holds the lines and cells the first pass found (error
// then says the file changed) or cannot be read (error says why).
bool FillRuns(const RunText& src, const std::vector<Run>& runs, std::size_t end, std::int64_t dend, std::int64_t vars,
              unsigned threads, char sep, Stats1::DataTable::CaseFill& fill, FileIO::ReadError& error) {
  std::mutex failure;
  FileIO::ReadError readError;
  std::vector<double*> numbers(static_cast<std::size_t>(vars) + 1);
  for (std::int64_t c = 1; c <= vars; ++c) numbers[static_cast<std::size_t>(c)] = fill.Numbers(c);
  std::vector<std::size_t> starts(runs.size());
  for (std::size_t k = 0; k < runs.size(); ++k) starts[k] = runs[k].offset;
  const bool ok = ReadThreads::OnThreads(runs.size(), threads, [&](std::size_t k, std::string& buffer) {
    const bool lastRun = k + 1 == runs.size();
    const std::size_t from = runs[k].offset, to = lastRun ? end : runs[k + 1].offset;
    std::size_t i = static_cast<std::size_t>(runs[k].row - Stats1::kFirstCaseRow);
    const std::int64_t nextRow = lastRun ? dend + 1 : runs[k + 1].row;
    const std::size_t stopAt = static_cast<std::size_t>(nextRow - Stats1::kFirstCaseRow);
    std::string_view text;
    FileIO::ReadError e;
    if (!src.Range(from, to - from, buffer, text, e)) {
      const std::lock_guard<std::mutex> lock(failure);
      if (readError.fault == FileIO::ReadFault::None) readError = e;
      return false;
    }
    return FillCaseLines(text, vars, sep, numbers, fill, k, i, stopAt) && i == stopAt;
  }, 0, ReadThreads::LongestRun(starts, end));
  if (ok) return true;
  if (readError.fault != FileIO::ReadFault::None) error = readError;
  else src.Changed(error);
  return false;
}

// The lines in the text's bytes [from, End()) as Next would give them.
bool CountLinesFrom(const RunText& src, std::size_t from, std::size_t& count, FileIO::ReadError& error) {
  count = 0;
  std::string buffer;
  bool open = false;  // the last byte seen ends no line
  for (std::size_t at = from; at < src.End();) {
    const std::size_t n = std::min(src.End() - at, kReadBlock);
    std::string_view bytes;
    if (!src.Range(at, n, buffer, bytes, error)) return false;
    count += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    open = bytes.back() != '\n';
    at += n;
  }
  count += open ? 1 : 0;
  return true;
}

}  // namespace NativeFile::detail
