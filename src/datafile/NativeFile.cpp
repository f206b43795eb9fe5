#include "datafile/NativeFile.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <vector>

#include "base/AtomicFile.h"
#include "base/MemoryReuse.h"
#include "base/OutOfMemory.h"
#include "datafile/NativeFileRuns.h"
#include "datafile/ReadThreads.h"
#include "model/MissingRule.h"
#include "model/NumberTexts.h"
#include "model/Text.h"

namespace NativeFile {
namespace {

using detail::CellsOf;
using detail::CellsOk;
using detail::CountLinesFrom;
using detail::FillRuns;
using detail::ForEachCell;
using detail::Run;
using detail::ScanRuns;
using detail::StripCR;

constexpr std::int64_t kMinCols = 60;  // the table always has columns 0..60 at least
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Num(std::int64_t v) { return std::to_string(v); }
std::string Count(std::int64_t v, const char* one, const char* many) { return Num(v) + " " + (v == 1 ? one : many); }

// A non-negative whole number in a header field; false when the field is not one.
bool WholeCount(std::string_view field, std::int64_t& out) {
  double v = 0;
  if (!Text::ParseNumber(field, v, '.')) return false;
  if (!(v >= 0) || v != std::floor(v) || v > 1e15) return false;
  out = static_cast<std::int64_t>(v);
  return true;
}

// The first two blank-separated words of the first cell of line 1.
bool ParseCounts(std::string_view firstCell, std::int64_t& cases, std::int64_t& vars) {
  std::string_view words[2];
  int n = 0;
  std::size_t i = 0;
  while (n < 2) {
    while (i < firstCell.size() && (firstCell[i] == ' ' || firstCell[i] == '\t')) ++i;
    if (i >= firstCell.size()) break;
    std::size_t b = i;
    while (i < firstCell.size() && firstCell[i] != ' ' && firstCell[i] != '\t') ++i;
    words[n++] = firstCell.substr(b, i - b);
  }
  return n == 2 && WholeCount(words[0], cases) && WholeCount(words[1], vars);
}

std::size_t CountSeps(std::string_view line) {
  return static_cast<std::size_t>(std::count(line.begin(), line.end(), kCellSep));
}

// Why a line's cells disagree with the counts. A line that holds the cells it should but
// whose last cell has no separator after it was cut short: its count is not what is wrong.
// countRight: the count is right although it differs from vars (the first line may hold a
// notes cell beside fewer than two variables).
std::string CellsMessage(std::int64_t lineNo, std::size_t cells, std::int64_t vars, bool countRight = false) {
  const std::string line = "Line " + Num(lineNo) + " of the file ";
  if (countRight || static_cast<std::int64_t>(cells) == vars)
    return line + "was cut short: its last cell has no cell separator after it.";
  return line + "holds " + Count(static_cast<std::int64_t>(cells), "cell", "cells") + ", but its first line announces " +
         Count(vars, "variable.", "variables.");
}

// A memory size for a message: "950 MB", "1.2 GB".
std::string MemoryText(double bytes) {
  char buf[32];
  if (bytes >= 1e9) std::snprintf(buf, sizeof buf, "%.1f GB", bytes / 1e9);
  else std::snprintf(buf, sizeof buf, "%.0f MB", std::ceil(bytes / 1e6));
  return buf;
}

// Row 0 holds the header cell and the notes cell even with fewer than two variables.
bool Row0CellsOk(std::size_t seps, std::int64_t vars) {
  if (vars >= 2) return static_cast<std::int64_t>(seps) == vars;
  return static_cast<std::int64_t>(seps) >= vars && seps <= 2;
}

}  // namespace

std::string HeaderText(std::int64_t cases, std::int64_t vars) {
  return Num(cases) + " " + Num(vars) + " " + std::string(kTitleWords);
}

std::string NotesToCell(std::string_view notes) {
  std::string out;
  out.reserve(notes.size());
  for (std::size_t i = 0; i < notes.size(); ++i) {
    char ch = notes[i];
    if (ch == '\r') {
      if (i + 1 < notes.size() && notes[i + 1] == '\n') ++i;
      out.append(kNotesBreak);
    } else if (ch == '\n') {
      out.append(kNotesBreak);
    } else {
      out.push_back(ch == kCellSep || ch == '\0' ? ' ' : ch);
    }
  }
  return out;
}

std::string NotesFromCell(std::string_view cell, std::string_view lineBreak) {
  return Text::ReplaceAll(cell, kNotesBreak, lineBreak);
}

std::string CleanCell(std::string_view cell, bool notesCell) {
  if (notesCell) return NotesToCell(cell);
  std::string out;
  out.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    char ch = cell[i];
    if (ch == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') ++i;
    out.push_back(ch == kCellSep || ch == '\r' || ch == '\n' || ch == '\0' ? ' ' : ch);
  }
  return out;
}

namespace {
inline bool NeedsCleaning(std::string_view cell) {
  for (char ch : cell)
    if (ch == kCellSep || ch == '\n' || ch == '\r' || ch == '\0') return true;
  return false;
}

// Lines of cells made in a buffer through a cursor: the buffer is sized once, to its room,
// and grows only where a line needs more than is left.
class CellLines {
 public:
  explicit CellLines(std::string& buffer) : buffer_(buffer) {
    buffer_.resize(buffer_.capacity());
    at_ = buffer_.data();
    end_ = at_ + buffer_.size();
  }
  std::size_t Size() const { return static_cast<std::size_t>(at_ - buffer_.data()); }
  std::string_view Text() const { return {buffer_.data(), Size()}; }
  void Clear() { at_ = buffer_.data(); }
  // Room for n more bytes at the cursor.
  char* Room(std::size_t n) {
    if (static_cast<std::size_t>(end_ - at_) < n) Grow(n);
    return at_;
  }
  void Put(char ch) {
    *Room(1) = ch;
    ++at_;
  }
  // A cell and its separator, cleaned where it must be.
  void PutCell(std::string_view cell, bool notesCell = false) {
    if (NeedsCleaning(cell)) {
      const std::string clean = CleanCell(cell, notesCell);
      PutPlain(clean);
    } else {
      PutPlain(cell);
    }
  }
  // A number's own text and its separator, written where they go.
  void PutNumber(double v, char sep, bool bare) {
    char* const p = Room(sizeof(Stats1::NumberTexts::Buffer) + 1);
    const std::size_t n = Stats1::NumberTexts::WriteAt(v, sep, p, bare);
    p[n] = kCellSep;
    at_ += n + 1;
  }

 private:
  void PutPlain(std::string_view cell) {
    char* const p = Room(cell.size() + 1);
    // An empty cell may have no bytes at all behind it (a null start), which memcpy may not take.
    if (!cell.empty()) std::memcpy(p, cell.data(), cell.size());
    p[cell.size()] = kCellSep;
    at_ += cell.size() + 1;
  }
  void Grow(std::size_t n) {
    const std::size_t used = Size();
    buffer_.resize(std::max(2 * buffer_.size(), used + n + 4096));
    at_ = buffer_.data() + used;
    end_ = buffer_.data() + buffer_.size();
  }
  std::string& buffer_;
  char* at_;
  char* end_;
};

// A column as its case lines read it: its view, and its numbers, which are fetched ahead,
// with the form of their own texts.
struct WrittenColumn {
  Stats1::DataTable::ColumnView view;
  const double* numbers;
  std::size_t numberCount;
  char sep;
  bool bare;
};

// The line of case i (from 0) through the columns (from the second on); a number's own
// text is written straight into the line, and never needs cleaning. A line reads one
// number of each column, so the next lines' numbers are fetched ahead: fetched only as
// they are read, a line of many columns waits for memory at every one.
inline void PutCaseLine(const std::vector<WrittenColumn>& columns, std::size_t i, CellLines& out) {
  constexpr std::size_t kAhead = 32;  // four cache lines of numbers
  const bool fetch = i % 8 == 0;
  for (std::size_t c = 1; c < columns.size(); ++c) {
    const WrittenColumn& column = columns[c];
    if (fetch && i + kAhead < column.numberCount) __builtin_prefetch(column.numbers + i + kAhead);
    bool own;
    const std::string_view kept = column.view.KeptText(i, own);
    if (own) out.PutNumber(column.numbers[i], column.sep, column.bare);
    else out.PutCell(kept);
  }
  out.Put('\n');
}

// The order the runs' texts are written in: run k's text goes out once every run before
// it has gone, and a failure anywhere stops every run still waiting.
class WriteTurns {
 public:
  // Waits for run k's turn; false once the writing stopped.
  bool WaitFor(std::size_t k) {
    for (std::size_t t; (t = next_.load(std::memory_order_acquire)) != k;) {
      if (t == kStopped) return false;
      next_.wait(t, std::memory_order_acquire);
    }
    return true;
  }
  // Run k is written: the next run's turn, unless the writing stopped meanwhile.
  void Pass(std::size_t k) {
    next_.compare_exchange_strong(k, k + 1, std::memory_order_acq_rel);
    next_.notify_all();
  }
  void Stop() {
    next_.store(kStopped, std::memory_order_release);
    next_.notify_all();
  }

 private:
  static constexpr std::size_t kStopped = static_cast<std::size_t>(-1);
  std::atomic<std::size_t> next_{0};
};
}  // namespace

bool WriteTo(const Stats1::DataTable& table, std::int64_t cases, std::int64_t vars,
             const std::function<bool(std::string_view)>& write, const WriteOptions& options) {
  if (cases < 0) cases = 0;
  if (vars < 0) vars = 0;
  // Rows 0 to 15 on this thread. Row 0: the header text, the notes, then any further cells
  // as the table holds them.
  std::string header;
  {
    CellLines out(header);
    out.PutCell(HeaderText(cases, vars));
    const std::int64_t row0Cells = std::max<std::int64_t>(vars, 2);
    for (std::int64_t c = 2; c <= row0Cells; ++c) out.PutCell(table.Cell(0, c), c == 2);
    out.Put('\n');
    for (std::int64_t r = 1; r < Stats1::kFirstCaseRow; ++r) {
      for (std::int64_t c = 1; c <= vars; ++c) out.PutCell(table.Cell(r, c));
      out.Put('\n');
    }
    if (!write(out.Text())) return false;
  }
  if (cases == 0) return true;
  header = std::string();

  // The cases through each column's view, in runs of about runBytes: how many cases a run
  // holds is judged by the lines of up to 64 cases spread over them.
  std::vector<WrittenColumn> views;
  views.reserve(static_cast<std::size_t>(vars) + 1);
  for (std::int64_t c = 0; c <= vars; ++c) {
    const Stats1::DataTable::ColumnView view = table.View(c);
    views.push_back({view, view.Numbers(), view.NumberCount(), view.Separator(), view.Bare()});
  }
  const auto n = static_cast<std::size_t>(cases);
  const std::size_t runBytes = std::max<std::size_t>(options.runBytes, 1), flushAt = runBytes + runBytes / 4;
  std::size_t perRun = n;
  {
    const std::size_t sampled = std::min<std::size_t>(n, 64);
    std::string sample;
    CellLines lines(sample);
    for (std::size_t k = 0; k < sampled; ++k) PutCaseLine(views, k * n / sampled, lines);
    const double perCase = static_cast<double>(lines.Size()) / static_cast<double>(sampled);
    perRun = static_cast<std::size_t>(std::clamp(static_cast<double>(runBytes) / perCase, 1.0, static_cast<double>(n)));
  }
  const std::size_t runs = (n + perRun - 1) / perRun;
  const bool parallel = static_cast<double>(cases) * static_cast<double>(vars) >= options.parallelFrom;
  const unsigned threads = parallel ? ReadThreads::ThreadsFor(options.threads) : 1u;

  // Each thread makes a run's lines in its own buffer and waits for the run's turn to write
  // them; a run longer than judged is written in parts, its first once its turn has come.
  // Whatever stops a thread (memory running out, a write that fails) stops them all, and is
  // told once they have stopped.
  WriteTurns turns;
  std::atomic<bool> ranOut{false};
  std::exception_ptr failure;
  std::atomic_flag failed = ATOMIC_FLAG_INIT;
  auto job = [&](std::size_t k, std::string& buffer) {
    try {
      CellLines text(buffer);
      bool turn = false;
      const std::size_t from = k * perRun, to = std::min(n, from + perRun);
      for (std::size_t i = from; i < to; ++i) {
        PutCaseLine(views, i, text);
        if (text.Size() >= flushAt && i + 1 < to) {
          if (!turn && !(turn = turns.WaitFor(k))) return false;
          if (!write(text.Text())) {
            turns.Stop();
            return false;
          }
          text.Clear();
        }
      }
      if (!turn && !turns.WaitFor(k)) return false;
      if (!write(text.Text())) {
        turns.Stop();
        return false;
      }
      turns.Pass(k);
      return true;
    } catch (...) {
      if (Memory::RanOut()) ranOut = true;
      else if (!failed.test_and_set()) failure = std::current_exception();
      turns.Stop();
      return false;
    }
  };
  // Each buffer has room for a run that passes flushAt by a line of up to 64 KiB.
  const bool written = ReadThreads::OnThreads(runs, threads, job, 0, flushAt + (std::size_t{64} << 10));
  if (failure) std::rethrow_exception(failure);
  if (ranOut) throw std::bad_alloc();
  return written;
}

std::string Write(const Stats1::DataTable& table, std::int64_t cases, std::int64_t vars,
                  const WriteOptions& options) {
  std::string all;
  WriteTo(
      table, cases, vars,
      [&all](std::string_view piece) {
        all.append(piece);
        return true;
      },
      options);
  return all;
}

double MemoryLimit() {
  double limit = static_cast<double>(::sysconf(_SC_PHYS_PAGES)) * static_cast<double>(::sysconf(_SC_PAGE_SIZE));
  if (!(limit > 0)) limit = 1e18;
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    struct rlimit rl {};
    if (::getrlimit(resource, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
      limit = std::min(limit, static_cast<double>(rl.rlim_cur));
  }
  return limit;
}

bool ReadCounts(std::string_view text, std::int64_t& cases, std::int64_t& vars) {
  if (text.size() >= 3 && text.substr(0, 3) == kByteOrderMark) text.remove_prefix(3);
  std::string_view first = text.substr(0, std::min(text.find('\n'), text.size()));
  first = first.substr(0, std::min(first.find(kCellSep), first.size()));
  return ParseCounts(StripCR(first), cases, vars);
}

namespace {

// The bytes of a thread's run of case lines in the second pass (each thread holds one
// run's bytes at a time); a file of more than 64 runs a thread has longer runs.
constexpr std::size_t kRunBytes = std::size_t{256} << 10;

// The lines of a text held whole (a byte order mark already dropped), each without its
// line end. Start begins a pass; Next gives the next line, valid until the next call.
class TextLines final : public detail::RunText {
 public:
  TextLines(std::string_view text, std::size_t bytes) : text_(text), bytes_(bytes) {}
  std::size_t Size() const { return text_.size(); }
  std::size_t Bytes() const { return bytes_; }
  bool Start(FileIO::ReadError&) {
    p_ = 0;
    return true;
  }
  // Where the line last given ends, its line end included (where the pass has got to).
  std::size_t Consumed() const { return p_; }
  // The bytes [offset, offset + n) of the text, as Consumed counts them.
  bool Range(std::size_t offset, std::size_t n, std::string&, std::string_view& bytes,
             FileIO::ReadError&) const override {
    if (offset > text_.size() || n > text_.size() - offset) return false;
    bytes = text_.substr(offset, n);
    return true;
  }
  bool Unchanged(FileIO::ReadError&) const { return true; }
  // Where the text ends, as Consumed counts.
  std::size_t End() const override { return text_.size(); }
  // The bytes of a thread's run of lines.
  std::size_t RunBytes() const { return kRunBytes; }
  bool Next(std::string_view& line) {
    if (p_ >= text_.size()) return false;
    const char* const b = text_.data() + p_;
    const std::size_t left = text_.size() - p_;
    const void* nl = std::memchr(b, '\n', left);
    const std::size_t len = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - b) : left;
    line = StripCR(std::string_view(b, len));
    p_ += nl ? len + 1 : len;
    return true;
  }
  bool Failed(FileIO::ReadError&) const { return false; }
  bool Changed(FileIO::ReadError&) const override { return false; }

 private:
  std::string_view text_;
  std::size_t bytes_;
  std::size_t p_ = 0;
};

// The lines of a file read a block at a time, in as many passes as asked (a byte order
// mark dropped at the start of each). A line is valid until the next one is asked for.
class FileLines final : public detail::RunText {
 public:
  FileLines(FileIO::FileBlocks& file, std::size_t block) : file_(file), buf_(file, block), block_(block) {}
  // The file's size at the open, less its byte order mark (known once a pass has begun).
  std::size_t Size() const { return file_.Size() - (mark_ ? kByteOrderMark.size() : 0); }
  // The file's size at the open.
  std::size_t Bytes() const { return file_.Size(); }
  bool Start(FileIO::ReadError& error) {
    if (passes_++ > 0) {
      if (!file_.Rewind(error)) return false;
      buf_.Restart();
    }
    scanned_ = 0;
    consumed_ = 0;
    first_ = true;
    failed_ = false;
    return true;
  }
  // The file's bytes up to where the line last given ends, its line end included.
  std::size_t Consumed() const { return consumed_; }
  // Reads the file's bytes [offset, offset + n) into buffer, apart from the pass (several
  // threads may at once); false, with error, when they cannot be read.
  bool Range(std::size_t offset, std::size_t n, std::string& buffer, std::string_view& bytes,
             FileIO::ReadError& error) const override {
    if (buffer.size() < n) buffer.resize(n);
    if (!file_.ReadAt(offset, buffer.data(), n, error)) return false;
    bytes = std::string_view(buffer.data(), n);
    return true;
  }
  // Whether the file is still as it was at the open (else error says it changed).
  bool Unchanged(FileIO::ReadError& error) const { return file_.Unchanged(error); }
  std::size_t End() const override { return file_.Size(); }
  std::size_t RunBytes() const { return std::min(block_, kRunBytes); }
  bool Next(std::string_view& line) {
    while (!failed_) {
      const std::string_view held = buf_.Held();
      if (!first_ || buf_.AtEnd()) {
        if (const void* nl = scanned_ < held.size()
                                 ? std::memchr(held.data() + scanned_, '\n', held.size() - scanned_)
                                 : nullptr) {
          const std::size_t len = static_cast<std::size_t>(static_cast<const char*>(nl) - held.data());
          line = StripCR(held.substr(0, len));
          buf_.Consume(len + 1);
          consumed_ += len + 1;
          scanned_ = 0;
          return true;
        }
        scanned_ = held.size();
        if (buf_.AtEnd()) {
          if (held.empty()) return false;
          line = StripCR(held);
          buf_.Consume(held.size());
          consumed_ += held.size();
          scanned_ = 0;
          return true;
        }
      }
      if (!buf_.Fill(error_)) {
        failed_ = true;
        break;
      }
      // The first read of a pass holds at least the three bytes of a byte order mark.
      if (first_) {
        first_ = false;
        mark_ = buf_.Held().substr(0, kByteOrderMark.size()) == kByteOrderMark;
        if (mark_) {
          buf_.Consume(kByteOrderMark.size());
          consumed_ += kByteOrderMark.size();
        }
      }
    }
    return false;
  }
  // Whether the last Next failed because the file could not be read or changed (error says which).
  bool Failed(FileIO::ReadError& error) const {
    if (failed_) error = error_;
    return failed_;
  }
  // The pass no longer gives what the first gave: the file changed.
  bool Changed(FileIO::ReadError& error) const override { return file_.Changed(error); }

 private:
  FileIO::FileBlocks& file_;
  FileIO::BlockBuffer buf_;
  FileIO::ReadError error_;
  std::size_t block_;
  std::size_t scanned_ = 0;  // bytes held that hold no line feed
  std::size_t consumed_ = 0;
  int passes_ = 0;
  bool first_ = true, mark_ = false, failed_ = false;
};

// Makes the table at the first case row, its columns' case cells reserved as it fills
// them (a number per case where the first case holds a number or nothing, else a
// reference per case; numberColumns: how many take numbers). Read on one thread, a large
// file has the table's pages faulted in on other cores while the first pass reads on;
// read on several, each thread faults in the pages it writes, as the import's do (small
// ones for a large table). False for a file too small to gain from it (unless its cases
// are to be read on several threads), or when the table may not take that much memory.
bool MakeAhead(std::string_view line, std::int64_t cases, std::int64_t vars, const ReadOptions& options,
               bool threads, Stats1::DataTable& table, std::optional<MemoryReuse::Prefault>& prefault,
               std::int64_t& numberColumns) {
  numberColumns = 0;
  const bool ahead =
      !threads && MemoryReuse::Prefault::Worthwhile(static_cast<double>(cases) * static_cast<double>(vars));
  if (!ahead && !threads) return false;
  const std::int64_t dend = 15 + cases, colBound = vars >= kMinCols ? vars + 1 : kMinCols;
  const double limit = options.memoryLimit > 0 ? options.memoryLimit : MemoryLimit();
  if (Stats1::DataTable::EstimateBytes(dend, colBound, vars, 0, 0) > limit) return false;
  try {
    table = Stats1::DataTable(dend, colBound, options.decimalSep);
    std::vector<std::span<std::byte>> room;
    room.reserve(2 * static_cast<std::size_t>(vars));
    std::int64_t c = 0;
    bool nul = false;
    ForEachCell<false>(line, nul, [&](std::string_view cell) {
      if (++c > vars) return;
      double v;
      if (Text::TrimView(cell).empty() || Text::ParseNumber(cell, v, options.decimalSep)) {
        table.ReserveNumbers(c, room);
        ++numberColumns;
      } else {
        table.ReserveCases(c, false, room);
      }
    });
    if (ahead) prefault.emplace(std::move(room));
    else MemoryReuse::FillOnSmallPages(room);
  } catch (...) {
    if (!Memory::RanOut()) throw;
    // Memory that tight: the first pass says what the file needs, as without this.
    table = Stats1::DataTable();
    return false;
  }
  return true;
}

// What the first pass finds in a native file's text: its counts and first line, whether
// it holds binary data or lines past its cases, the first line whose cells disagree with
// the counts, each column's case text (so that the memory the table will take is checked
// before it is sized, and each column's text is then sized once: a column that regrows
// while it fills costs copies and, for large files, several times its size in fresh
// memory), and for a large file the table made ahead and the runs of case lines read on
// several threads, every run's text counted column by column.
struct Survey {
  std::string first;
  bool counted = false, nul = false, extra = false;
  std::int64_t cases = 0, vars = 0, dend = 0;
  std::size_t lines = 0;
  std::int64_t badLine = 0;  // the first line whose cells disagree with the counts
  std::size_t badCells = 0;
  std::vector<std::size_t> bytes;
  double headerText = 0;
  // The table, made at the first case row when its memory is faulted in ahead (while the
  // first pass reads on), otherwise before the second pass.
  Stats1::DataTable table;
  bool made = false;
  std::optional<MemoryReuse::Prefault> prefault;
  bool parallel = false;
  std::vector<Run> runs;
  std::vector<std::size_t> runBytes;  // run after run, columns 0..vars
  std::size_t caseEnd = 0;
};

// At the first case row of a large file: whether its cases are read on several threads,
// the table made ahead for them. Where they are, the rest of the first pass is read on
// those threads too, where the text is as it should be, and true is returned; anything
// else is read on line by line, to be said as it is, and the second pass then reads on
// this thread alone.
template <class Lines>
bool ReadCasesOnThreads(Lines& src, const ReadOptions& options, unsigned threads, std::size_t lineStart,
                        std::string_view line, Survey& s, bool& spread) {
  s.parallel = threads > 1 && static_cast<double>(s.cases) * static_cast<double>(s.vars) >= options.parallelFrom &&
               !(options.convertDecimalPoints && options.decimalSep != '.');
  // Runs of at least eight bytes a column, so their counts never outgrow the text.
  const std::size_t runTarget =
      std::max({src.RunBytes(), src.Size() / (64 * std::size_t{threads}), 8 * s.bytes.size()});
  // Where no helper thread would start under an address-space limit, the cases are
  // read as one thread reads them, and the table laid out as for one thread.
  s.parallel = s.parallel &&
               ReadThreads::ThreadsToStart(
                   threads, threads,
                   Stats1::DataTable::EstimateBytes(s.dend, s.vars >= kMinCols ? s.vars + 1 : kMinCols, s.vars,
                                                    static_cast<double>(src.Size()), s.headerText),
                   runTarget) > 1;
  std::int64_t numberColumns = 0;
  s.made = MakeAhead(line, s.cases, s.vars, options, s.parallel, s.table, s.prefault, numberColumns);
  s.parallel = s.parallel && s.made;
  spread = spread || s.parallel;
  if (!s.parallel) return false;
  // The table's case text, at most the file's bytes, is laid after this pass: under an
  // address-space limit the threads leave room for it.
  const double later = Stats1::DataTable::EstimateBytes(s.dend, s.table.ColBound(), s.vars,
                                                        static_cast<double>(src.Size()), s.headerText) -
                       static_cast<double>(s.table.MemoryBytes());
  // Where every column takes numbers, no column's texts are laid out ahead: their count
  // serves only the memory check, which the most case text the rest of the text could
  // make passes already (twice its bytes: only a cell of 8 bytes or more takes any, at
  // most its bytes and 8 more), so the lines are only checked.
  const double mostText = 2.0 * static_cast<double>(src.End() - lineStart);
  const bool numbersOnly =
      numberColumns == s.vars &&
      Stats1::DataTable::EstimateBytes(s.dend, s.table.ColBound(), s.vars, mostText, s.headerText) <=
          (options.memoryLimit > 0 ? options.memoryLimit : MemoryLimit());
  if (ScanRuns(src, lineStart, s.dend, s.vars, threads, runTarget, later, numbersOnly, s.runs, s.runBytes, s.lines,
               s.caseEnd))
    return true;
  s.parallel = false;
  s.runs.clear();
  s.runBytes.clear();
  return false;
}

// The first pass, from the source's start: checks every line and counts what the table
// will hold before anything is sized. The source says whether it failed.
template <class Lines>
void SurveyLines(Lines& src, const ReadOptions& options, unsigned threads, Survey& s, bool& spread) {
  std::size_t lineEnd = 0;
  std::string_view line;
  auto nothing = [](std::string_view) {};
  while (src.Next(line)) {
    const std::size_t lineStart = lineEnd;
    lineEnd = src.Consumed();
    const std::int64_t r = static_cast<std::int64_t>(s.lines++);
    if (r == 0) {
      s.first.assign(line);
      ForEachCell<true>(line, s.nul, nothing);
      s.counted = ParseCounts(line.substr(0, std::min(line.find(kCellSep), line.size())), s.cases, s.vars);
      if (!s.counted) continue;
      s.dend = 15 + s.cases;
      if (options.counted) options.counted(s.cases, s.vars, src.Bytes());
      s.headerText = static_cast<double>(s.first.size());
      // Counts the text cannot hold (every cell takes at least its separator) size nothing.
      const double rowsWanted = 16.0 + static_cast<double>(s.cases);
      if (s.cases > 0 && s.vars > 0 && static_cast<double>(s.vars) * rowsWanted <= static_cast<double>(src.Size()))
        s.bytes.assign(static_cast<std::size_t>(s.vars) + 1, 0);
      continue;
    }
    if (!s.counted || r > s.dend) {
      ForEachCell<true>(line, s.nul, nothing);
      if (s.counted && !s.extra && !Text::TrimView(line).empty()) s.extra = true;
      continue;
    }
    if (r == Stats1::kFirstCaseRow && !s.bytes.empty() &&
        ReadCasesOnThreads(src, options, threads, lineStart, line, s, spread))
      break;
    std::size_t seps;
    if (r >= Stats1::kFirstCaseRow && !s.bytes.empty()) {
      std::size_t c = 0;
      const std::size_t last = s.bytes.size() - 1;
      seps = ForEachCell<true>(line, s.nul, [&](std::string_view cell) {
        if (++c <= last) s.bytes[c] += Stats1::DataTable::ArenaBytesFor(cell.size());
      });
    } else {
      seps = ForEachCell<true>(line, s.nul, nothing);
      if (r < Stats1::kFirstCaseRow) s.headerText += static_cast<double>(line.size());
    }
    if (s.badLine == 0 && !CellsOk(line, seps, s.vars)) {
      s.badLine = r + 1;
      s.badCells = CellsOf(line, seps);
    }
  }
}

// The refusal the first pass's findings call for, in the order a reader would meet the
// faults; empty where the file can be read. The runs' text counts are added to their
// columns' first.
template <class Lines>
std::string Refusal(const Lines& src, const ReadOptions& options, Survey& s) {
  const std::size_t size = src.Size();
  if (size == 0) return "The file is empty.";
  if (s.nul) return "The file is not a Quilmet data file: it holds binary data.";
  if (!s.counted)
    return "The file is not a Quilmet data file: its first line does not start with the numbers of cases and "
           "variables.";
  const double rowsWanted = 16.0 + static_cast<double>(s.cases);
  if (static_cast<double>(s.lines) < rowsWanted)
    return "The file is incomplete: its first line announces " + Count(s.cases, "case", "cases") + ", but it holds " +
           (s.lines < 16 ? std::string("not even the 16 header lines.")
                         : "only " + Num(static_cast<std::int64_t>(s.lines) - 16) + ".");
  if (static_cast<double>(s.vars) * rowsWanted > static_cast<double>(size))
    return "The file is incomplete: its lines cannot hold the " + Count(s.vars, "variable", "variables") +
           " that its first line announces.";
  const std::size_t seps0 = CountSeps(s.first);
  if (!Row0CellsOk(seps0, s.vars) || (seps0 > 0 && s.first.back() != kCellSep))
    return CellsMessage(1, CellsOf(s.first, seps0), s.vars, Row0CellsOk(CellsOf(s.first, seps0), s.vars));
  if (s.badLine == 2) return CellsMessage(2, s.badCells, s.vars);

  const std::int64_t colBound = s.vars >= kMinCols ? s.vars + 1 : kMinCols;
  for (std::size_t k = 0; k < s.runBytes.size(); ++k) s.bytes[k % s.bytes.size()] += s.runBytes[k];
  double caseText = 0;
  for (std::size_t b : s.bytes) caseText += static_cast<double>(b);
  const double need = Stats1::DataTable::EstimateBytes(s.dend, colBound, s.vars, caseText, s.headerText);
  const double limit = options.memoryLimit > 0 ? options.memoryLimit : MemoryLimit();
  if (need > limit)
    return "The file needs about " + MemoryText(need) + " of memory for its " + Count(s.cases, "case", "cases") +
           " and " + Count(s.vars, "variable", "variables") + ", more than the " + MemoryText(limit) +
           " that can be given to it.";
  if (s.badLine != 0) return CellsMessage(s.badLine, s.badCells, s.vars);
  if (s.extra)
    return "The file holds more lines than its first line announces (" + Count(s.cases, "case", "cases") + ").";
  return {};
}

// The second pass: fills the table from the text as the first pass found it, each
// column's cells and text sized once, the cases of a large file on its threads. False
// where the source failed or no longer gives what the first pass saw (error says which).
template <class Lines>
bool FillTable(Lines& src, const ReadOptions& options, unsigned threads, Survey& s, FileIO::ReadError& error) {
  std::string_view line;
  if (!src.Start(error)) return false;
  auto changed = [&] {
    if (!src.Failed(error)) src.Changed(error);
    return false;
  };
  // The helpers stop before the table is written, unless they never write to it.
  if (s.prefault && !s.prefault->GoesOnWhileWritten()) s.prefault.reset();
  const std::int64_t colBound = s.vars >= kMinCols ? s.vars + 1 : kMinCols;
  if (!s.made) s.table = Stats1::DataTable(s.dend, colBound, options.decimalSep);
  if (!s.parallel)
    for (std::size_t c = 1; c < s.bytes.size(); ++c) s.table.ReserveCaseText(static_cast<std::int64_t>(c), s.bytes[c]);

  // Row 0: header cell, notes, and further cells.
  if (!src.Next(line) || line != s.first) return changed();
  {
    std::int64_t c = 0;
    ForEachCell<false>(line, s.nul, [&](std::string_view cell) { s.table.Set(0, ++c, cell); });
    if (c == 0) s.table.Set(0, 1, line);
  }
  // Header rows go through Set; case rows are appended column by column in order.
  const bool convert = options.convertDecimalPoints && options.decimalSep != '.';
  std::string converted;
  for (std::int64_t r = 1; r <= (s.parallel ? Stats1::kFirstCaseRow - 1 : s.dend); ++r) {
    if (!src.Next(line)) return changed();
    std::int64_t c = 0;
    std::size_t seps;
    if (convert && r == Stats1::kMissingRow) {
      // The numbers of the missing-value rules take the separator with the cases.
      seps = ForEachCell<false>(line, s.nul, [&](std::string_view cell) {
        if (++c <= s.vars) s.table.Set(r, c, Cases::RuleWithDecimalSep(cell, options.decimalSep));
      });
    } else if (r < Stats1::kFirstCaseRow) {
      seps = ForEachCell<false>(line, s.nul, [&](std::string_view cell) {
        if (++c <= s.vars) s.table.Set(r, c, cell);
      });
    } else if (convert) {
      seps = ForEachCell<false>(line, s.nul, [&](std::string_view cell) {
        if (++c > s.vars) return;
        if (cell.find('.') != std::string_view::npos && Text::IsNumeric(cell, '.')) {
          converted.assign(cell);
          std::replace(converted.begin(), converted.end(), '.', options.decimalSep);
          s.table.AppendCase(c, converted);
        } else {
          s.table.AppendCase(c, cell);
        }
      });
    } else {
      seps = ForEachCell<false>(line, s.nul, [&](std::string_view cell) {
        if (++c <= s.vars) s.table.AppendCase(c, cell);
      });
    }
    if (!CellsOk(line, seps, s.vars)) return changed();
  }
  if (s.parallel) {
    std::vector<std::size_t> firsts(s.runs.size());
    for (std::size_t k = 0; k < s.runs.size(); ++k)
      firsts[k] = static_cast<std::size_t>(s.runs[k].row - Stats1::kFirstCaseRow);
    Stats1::DataTable::CaseFill fill(s.table, s.vars, firsts, s.runBytes);
    const bool filled =
        FillRuns(src, s.runs, s.caseEnd, s.dend, s.vars, threads, s.table.DecimalSeparator(), fill, error);
    s.prefault.reset();
    if (!filled) return false;
    fill.Finish();
    // The rest (blank lines at most) counted to the end, and the file as it was at the open.
    std::size_t rest = 0;
    if (!CountLinesFrom(src, s.caseEnd, rest, error)) return false;
    if (static_cast<std::size_t>(s.dend) + 1 + rest != s.lines) return changed();
    if (!src.Unchanged(error)) return false;
  } else {
    s.prefault.reset();
    // The rest (blank lines at most) read to the end, where a file that changed is noticed.
    std::size_t rest = static_cast<std::size_t>(s.dend) + 1;
    while (src.Next(line)) ++rest;
    if (src.Failed(error)) return false;
    if (rest != s.lines) return changed();
    s.table.FinishAppend();
  }
  return true;
}

// Reads the lines of a native file's text in two passes: the first checks everything
// and counts what the table will hold before anything is sized; the second fills the
// table. A refusal is out.error; a source that fails or no longer gives what the first
// pass saw sets error and leaves out.error empty. The cases of a large file are read on up
// to `threads` threads; `spread` is set once they are.
template <class Lines>
bool ReadPasses(Lines& src, const ReadOptions& options, unsigned threads, ReadResult& out, FileIO::ReadError& error,
                bool& spread) {
  out = ReadResult();
  Survey s;
  if (!src.Start(error)) return false;
  SurveyLines(src, options, threads, s, spread);
  if (src.Failed(error)) return false;
  if (std::string why = Refusal(src, options, s); !why.empty()) {
    out.error = std::move(why);
    return false;
  }
  if (!FillTable(src, options, threads, s, error)) return false;
  out.table = std::move(s.table);
  out.cases = s.cases;
  out.vars = s.vars;
  return true;
}

// The two passes, the cases of a large file on as many threads as the options ask, or on
// this thread alone where memory ran out on them.
template <class Lines>
bool ReadLines(Lines& src, const ReadOptions& options, ReadResult& out, FileIO::ReadError& error) {
  return ReadThreads::OnThreadsOrAlone(ReadThreads::ThreadsFor(options.threads), [&](unsigned threads, bool& spread) {
    error = FileIO::ReadError();
    return ReadPasses(src, options, threads, out, error, spread);
  });
}

}  // namespace

bool Read(std::string_view text, const ReadOptions& options, ReadResult& out) {
  const std::size_t bytes = text.size();
  // A byte-order mark is not part of the first cell.
  if (text.size() >= 3 && text.substr(0, 3) == kByteOrderMark) text.remove_prefix(3);
  TextLines src(text, bytes);
  FileIO::ReadError error;
  const bool ok = ReadLines(src, options, out, error);
  out.bytes = bytes;
  return ok;
}

bool ReadFile(const std::string& path, const ReadOptions& options, ReadResult& out, FileIO::ReadError& error,
              std::size_t block) {
  out = ReadResult();
  FileIO::FileBlocks file;
  if (!file.Open(path, error)) return false;
  FileLines src(file, block);
  const bool ok = ReadLines(src, options, out, error);
  out.bytes = file.Size();
  return ok;
}

}  // namespace NativeFile
