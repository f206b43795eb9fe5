#include "datafile/NativeFile.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "model/Text.h"

namespace NativeFile {
namespace {

constexpr std::int64_t kMinCols = 60;  // the table always has columns 0..60 at least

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

std::string_view StripCR(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::size_t CountSeps(std::string_view line) {
  return static_cast<std::size_t>(std::count(line.begin(), line.end(), kCellSep));
}

std::string CellsMessage(std::int64_t lineNo, std::size_t cells, std::int64_t vars) {
  return "Line " + Num(lineNo) + " of the file holds " + Count(static_cast<std::int64_t>(cells), "cell", "cells") +
         ", but its first line announces " + Count(vars, "variable.", "variables.");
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
      out.push_back(ch == kCellSep ? ' ' : ch);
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
    out.push_back(ch == kCellSep || ch == '\r' || ch == '\n' ? ' ' : ch);
  }
  return out;
}

namespace {
inline bool NeedsCleaning(std::string_view cell) {
  for (char ch : cell)
    if (ch == kCellSep || ch == '\n' || ch == '\r') return true;
  return false;
}

inline void AppendCell(std::string& out, std::string_view cell, bool notesCell = false) {
  if (NeedsCleaning(cell)) out.append(CleanCell(cell, notesCell));
  else out.append(cell);
  out.push_back(kCellSep);
}
}  // namespace

bool WriteTo(const Stats1::DataTable& table, std::int64_t cases, std::int64_t vars,
             const std::function<bool(std::string_view)>& write) {
  if (cases < 0) cases = 0;
  if (vars < 0) vars = 0;
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  std::string out;
  out.reserve(kPiece + 4096);
  const std::int64_t dend = 15 + cases;
  // Row 0: the header text, the notes, then any further cells as the table holds them.
  AppendCell(out, HeaderText(cases, vars));
  const std::int64_t row0Cells = std::max<std::int64_t>(vars, 2);
  for (std::int64_t c = 2; c <= row0Cells; ++c) AppendCell(out, table.Cell(0, c), c == 2);
  out.push_back('\n');
  for (std::int64_t r = 1; r <= dend; ++r) {
    for (std::int64_t c = 1; c <= vars; ++c) AppendCell(out, table.Cell(r, c));
    out.push_back('\n');
    if (out.size() >= kPiece) {
      if (!write(out)) return false;
      out.clear();
    }
  }
  return out.empty() || write(out);
}

std::string Write(const Stats1::DataTable& table, std::int64_t cases, std::int64_t vars) {
  std::string all;
  WriteTo(table, cases, vars, [&all](std::string_view piece) {
    all.append(piece);
    return true;
  });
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
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string_view first = text.substr(0, std::min(text.find('\n'), text.size()));
  first = first.substr(0, std::min(first.find(kCellSep), first.size()));
  return ParseCounts(StripCR(first), cases, vars);
}

bool Read(std::string_view text, const ReadOptions& options, ReadResult& out) {
  out = ReadResult();
  auto fail = [&](std::string why) {
    out = ReadResult();
    out.error = std::move(why);
    return false;
  };
  // A byte-order mark is not part of the first cell.
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (text.empty()) return fail("The file is empty.");
  if (std::memchr(text.data(), '\0', text.size()) != nullptr)
    return fail("The file is not a Quilmet data file: it holds binary data.");

  // Line starts, counted before anything is sized.
  const char* const base = text.data();
  const char* const end = base + text.size();
  std::size_t lines = 0;
  for (const char* p = base; p < end; ++lines) {
    const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    p = nl ? static_cast<const char*>(nl) + 1 : end;
  }

  auto lineAt = [&](const char*& p) {
    const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
    const char* e = nl ? static_cast<const char*>(nl) : end;
    std::string_view line(p, static_cast<std::size_t>(e - p));
    p = nl ? e + 1 : end;
    return StripCR(line);
  };

  const char* p = base;
  std::string_view first = lineAt(p);
  std::string_view firstCell = first.substr(0, std::min(first.find(kCellSep), first.size()));
  std::int64_t cases = 0, vars = 0;
  if (!ParseCounts(firstCell, cases, vars))
    return fail(
        "The file is not a Quilmet data file: its first line does not start with the numbers of cases and "
        "variables.");
  const double rowsWanted = 16.0 + static_cast<double>(cases);
  if (static_cast<double>(lines) < rowsWanted)
    return fail("The file is incomplete: its first line announces " + Count(cases, "case", "cases") +
                ", but it holds " +
                (lines < 16 ? std::string("not even the 16 header lines.")
                            : "only " + Num(static_cast<std::int64_t>(lines) - 16) + "."));
  // Every line holds one separator per variable, so a file too short for the
  // announced variables is refused before the table is sized from it.
  if (static_cast<double>(vars) * rowsWanted > static_cast<double>(text.size()))
    return fail("The file is incomplete: its lines cannot hold the " + Count(vars, "variable", "variables") +
                " that its first line announces.");
  const std::size_t seps0 = CountSeps(first);
  if (!Row0CellsOk(seps0, vars) || (seps0 > 0 && first.back() != kCellSep))
    return fail(CellsMessage(1, seps0 + (first.empty() || first.back() == kCellSep ? 0 : 1), vars));
  {
    const char* q = p;
    std::string_view second = lineAt(q);
    std::size_t seps = CountSeps(second);
    if (static_cast<std::int64_t>(seps) != vars || (!second.empty() && second.back() != kCellSep))
      return fail(CellsMessage(2, seps + (second.empty() || second.back() == kCellSep ? 0 : 1), vars));
  }

  const std::int64_t dend = 15 + cases;
  const std::int64_t colBound = vars >= kMinCols ? vars + 1 : kMinCols;
  // Each column's case text, counted before the table is sized: the memory the
  // table will take is checked first, and each column's text is then sized once
  // (a column that regrows while it fills costs copies and, for large files,
  // several times its size in fresh memory).
  std::vector<std::size_t> bytes;
  double caseText = 0, headerText = static_cast<double>(first.size());
  {
    if (cases > 0 && vars > 0) bytes.assign(static_cast<std::size_t>(vars) + 1, 0);
    const char* q = p;
    for (std::int64_t r = 1; r <= dend && q < end; ++r) {
      std::string_view line = lineAt(q);
      if (r < Stats1::kFirstCaseRow) {
        headerText += static_cast<double>(line.size());
        continue;
      }
      if (bytes.empty()) break;
      const char* cs = line.data();
      const char* const le = cs + line.size();
      for (std::size_t c = 1; c <= static_cast<std::size_t>(vars) && cs < le; ++c) {
        const char* q = static_cast<const char*>(std::memchr(cs, kCellSep, static_cast<std::size_t>(le - cs)));
        if (!q) break;
        bytes[c] += Stats1::DataTable::ArenaBytesFor(static_cast<std::size_t>(q - cs));
        cs = q + 1;
      }
    }
    for (std::size_t b : bytes) caseText += static_cast<double>(b);
  }
  const double need = Stats1::DataTable::EstimateBytes(dend, colBound, vars, caseText, headerText);
  const double limit = options.memoryLimit > 0 ? options.memoryLimit : MemoryLimit();
  if (need > limit)
    return fail("The file needs about " + MemoryText(need) + " of memory for its " + Count(cases, "case", "cases") +
                " and " + Count(vars, "variable", "variables") + ", more than the " + MemoryText(limit) +
                " that can be given to it.");
  Stats1::DataTable table(dend, colBound, options.decimalSep);
  for (std::size_t c = 1; c < bytes.size(); ++c) table.ReserveCaseText(static_cast<std::int64_t>(c), bytes[c]);

  // Row 0: header cell, notes, and further cells.
  {
    const char* cs = first.data();
    std::int64_t c = 0;
    for (const char* q = first.data(); q < first.data() + first.size(); ++q)
      if (*q == kCellSep) {
        table.Set(0, ++c, std::string_view(cs, static_cast<std::size_t>(q - cs)));
        cs = q + 1;
      }
    if (c == 0) table.Set(0, 1, first);
  }

  // Header rows go through Set; case rows are appended column by column in order.
  auto Put = [&table](std::int64_t r, std::int64_t c, std::string_view cell) {
    if (r >= Stats1::kFirstCaseRow) table.AppendCase(c, cell);
    else table.Set(r, c, cell);
  };
  std::string converted;
  for (std::int64_t r = 1; r <= dend; ++r) {
    std::string_view line = lineAt(p);
    const char* cs = line.data();
    const char* const le = line.data() + line.size();
    std::int64_t c = 0;
    for (const char* q = cs; q < le; ++q) {
      q = static_cast<const char*>(std::memchr(q, kCellSep, static_cast<std::size_t>(le - q)));
      if (!q) break;
      if (++c > vars) break;
      std::string_view cell(cs, static_cast<std::size_t>(q - cs));
      if (options.convertDecimalPoints && r >= Stats1::kFirstCaseRow && options.decimalSep != '.' &&
          cell.find('.') != std::string_view::npos && Text::IsNumeric(cell, '.')) {
        converted.assign(cell);
        std::replace(converted.begin(), converted.end(), '.', options.decimalSep);
        Put(r, c, converted);
      } else {
        Put(r, c, cell);
      }
      cs = q + 1;
    }
    if (c != vars || cs != le) {
      std::size_t cells = CountSeps(line) + (line.empty() || line.back() == kCellSep ? 0 : 1);
      return fail(CellsMessage(r + 1, cells, vars));
    }
  }
  // Lines after the announced rows may only be empty (a trailing blank line or two).
  while (p < end) {
    std::string_view extra = lineAt(p);
    if (!Text::TrimView(extra).empty())
      return fail("The file holds more lines than its first line announces (" + Count(cases, "case", "cases") +
                  ").");
  }
  table.FinishAppend();

  out.table = std::move(table);
  out.cases = cases;
  out.vars = vars;
  return true;
}

}  // namespace NativeFile
