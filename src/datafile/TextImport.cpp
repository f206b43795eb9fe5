#include "datafile/TextImport.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "base/AtomicFile.h"
#include "base/MemoryReuse.h"
#include "base/OutOfMemory.h"
#include "datafile/ReadThreads.h"
#include "datafile/TextImportRuns.h"
#include "datafile/TextScanner.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "texts/MenuTexts.h"
#include "texts/StatusTexts.h"
#include "ui/Services.h"

namespace TextImport {
using namespace detail;
namespace {

constexpr std::int64_t kGridColumns = 60;
constexpr double kEmptyRowsForNoCases = 50;

// ---- Encodings ------------------------------------------------------------------

void PutUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}


// Windows-1252 code points of 0x80 to 0x9F (0 where the code page has none).
constexpr std::uint16_t kCp1252[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                       0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                       0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// One byte read as its Windows-1252 character (U+FFFD where the code page has none).
void PutWindows1252(std::string& out, unsigned char c) {
  if (c < 0x80) out += static_cast<char>(c);
  else if (c < 0xA0) PutUtf8(out, kCp1252[c - 0x80] ? kCp1252[c - 0x80] : 0xFFFD);
  else PutUtf8(out, c);
}

constexpr const char* kNoMemory = "There is not enough memory for this data set.";

DataLoader::Result Fail(const Options& o, const std::string& text, const char* title = "Import Error") {
  DataLoader::Result r;
  r.messageTitle = title;
  r.messageText = text;
  if (o.useNotices) ui::TheNotices().Message(r.messageTitle, r.messageText);
  return r;
}

// The lines of a text (CR LF, LF or CR), one line end before the first line and one
// after the last not counted as lines.
std::vector<std::string> SplitLines(std::string_view t) {
  if (!t.empty() && t.front() == '\n') t.remove_prefix(1);
  else if (t.size() >= 2 && t.compare(0, 2, "\r\n") == 0) t.remove_prefix(2);
  else if (!t.empty() && t.front() == '\r') t.remove_prefix(1);
  std::vector<std::string> lines;
  if (t.empty()) return lines;
  std::size_t start = 0;
  for (std::size_t k = 0; k < t.size(); ++k) {
    if (t[k] != '\n' && t[k] != '\r') continue;
    lines.emplace_back(t.substr(start, k - start));
    if (t[k] == '\r' && k + 1 < t.size() && t[k + 1] == '\n') ++k;
    start = k + 1;
  }
  if (start < t.size()) lines.emplace_back(t.substr(start));
  return lines;
}

// ---- HTML tables ------------------------------------------------------------------

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Appends the text of an HTML run, entities decoded and white space runs as one blank.
void AppendHtmlText(std::string& out, std::string_view run) {
  for (std::size_t k = 0; k < run.size(); ++k) {
    const char c = run[k];
    if (IsSpace(c)) {
      if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
      continue;
    }
    if (c != '&') {
      out += c;
      continue;
    }
    const std::size_t semi = run.find(';', k);
    if (semi == std::string_view::npos || semi - k > 10) {
      out += c;
      continue;
    }
    const std::string name = Text::Fold(run.substr(k + 1, semi - k - 1));
    std::uint32_t cp = 0;
    if (name == "amp") cp = '&';
    else if (name == "lt") cp = '<';
    else if (name == "gt") cp = '>';
    else if (name == "quot") cp = '"';
    else if (name == "apos") cp = '\'';
    else if (name == "nbsp") cp = ' ';
    else if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x';
      const std::string digits = name.substr(hex ? 2 : 1);
      if (!digits.empty() && digits.size() <= 7 &&
          digits.find_first_not_of(hex ? "0123456789abcdef" : "0123456789") == std::string::npos)
        cp = static_cast<std::uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10));
      if (cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) cp = 0xFFFD;
    }
    if (cp == 0) {
      out += c;
      continue;
    }
    if (cp == ' ') {
      if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
    } else {
      PutUtf8(out, cp);
    }
    k = semi;
  }
}

std::string TrimCell(std::string cell) {
  // Blanks around each of the cell's lines go.
  std::string out;
  std::size_t start = 0;
  while (start <= cell.size()) {
    const std::size_t nl = cell.find('\n', start);
    const std::size_t end = nl == std::string::npos ? cell.size() : nl;
    if (!out.empty()) out += '\n';
    out += Text::TrimView(std::string_view(cell).substr(start, end - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return Text::Trim(out);
}

std::vector<std::vector<std::string>> HtmlRows(std::string_view h) {
  std::vector<std::vector<std::string>> rows;
  bool inRow = false, inCell = false;
  std::string cell;
  auto endCell = [&] {
    if (inCell) rows.back().push_back(TrimCell(std::move(cell)));
    cell.clear();
    inCell = false;
  };
  auto endRow = [&] {
    endCell();
    inRow = false;
  };
  std::size_t k = 0;
  while (k < h.size()) {
    const std::size_t lt = h.find('<', k);
    const std::size_t textEnd = lt == std::string_view::npos ? h.size() : lt;
    if (inCell) AppendHtmlText(cell, h.substr(k, textEnd - k));
    if (lt == std::string_view::npos) break;
    if (h.compare(lt, 4, "<!--") == 0) {
      const std::size_t e = h.find("-->", lt + 4);
      k = e == std::string_view::npos ? h.size() : e + 3;
      continue;
    }
    const std::size_t gt = h.find('>', lt);
    if (gt == std::string_view::npos) break;
    std::size_t n = lt + 1;
    const bool closing = n < gt && h[n] == '/';
    if (closing) ++n;
    std::size_t e = n;
    while (e < gt && std::isalnum(static_cast<unsigned char>(h[e]))) ++e;
    const std::string tag = Text::Fold(h.substr(n, e - n));
    k = gt + 1;
    if (!closing && (tag == "script" || tag == "style")) {
      const std::size_t close = Text::FindCI(h, "</" + tag, k);
      k = close == std::string_view::npos ? h.size() : close;
      continue;
    }
    if (tag == "tr") {
      endRow();
      if (!closing) {
        rows.emplace_back();
        inRow = true;
      }
    } else if (tag == "td" || tag == "th") {
      endCell();
      if (!closing) {
        if (!inRow) {
          rows.emplace_back();
          inRow = true;
        }
        inCell = true;
      }
    } else if (tag == "table" || tag == "tbody" || tag == "thead" || tag == "tfoot") {
      if (closing || tag == "table") endRow();
    } else if (inCell && (tag == "br" || (closing && (tag == "p" || tag == "div")))) {
      if (!cell.empty() && cell.back() == ' ') cell.pop_back();
      cell += '\n';
    }
  }
  endRow();
  std::erase_if(rows, [](const std::vector<std::string>& r) { return r.empty(); });
  return rows;
}

// How often an RTF control word stands in the text (not as the start of a longer word).
std::size_t ControlWords(std::string_view rtf, std::string_view word) {
  std::size_t n = 0;
  for (std::size_t k = rtf.find(word); k != std::string_view::npos; k = rtf.find(word, k + 1)) {
    const std::size_t after = k + word.size();
    if (after < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[after]))) continue;
    if (k > 0 && rtf[k - 1] == '\\') continue;  // an escaped backslash in the text
    ++n;
  }
  return n;
}

}  // namespace

bool ValidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n;) {
    // Plain ASCII eight bytes at a time.
    if (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, p + i, sizeof word);
      if ((word & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    // Only well-formed sequences: no overlong forms, no surrogates, nothing past U+10FFFF.
    if (Text::IsStrayByte(s, i)) return false;
    i += Text::CharBytes(s, i);
  }
  return true;
}

Kind KindOf(std::string_view fileName) {
  const std::string end = Text::Fold(Text::Right(fileName, 3));
  if (end == "csv") return Kind::Comma;
  if (end == "dcs") return Kind::Native;
  if (end == "txt" || end == "tab" || end == "dat" || end == "tsv") return Kind::Tab;
  return Kind::Other;
}

std::string ToUtf8(std::string_view b, bool* fromWindows1252) {
  if (fromWindows1252) *fromWindows1252 = false;
  if (b.size() >= 3 && b.compare(0, 3, "\xEF\xBB\xBF") == 0) b.remove_prefix(3);
  if (b.size() >= 2 && (b.compare(0, 2, "\xFF\xFE") == 0 || b.compare(0, 2, "\xFE\xFF") == 0)) {
    const bool little = b[0] == '\xFF';
    std::string out;
    out.reserve(b.size());
    for (std::size_t i = 2; i + 1 < b.size(); i += 2) {
      auto unit = [&](std::size_t k) {
        const auto lo = static_cast<unsigned char>(b[little ? k : k + 1]);
        const auto hi = static_cast<unsigned char>(b[little ? k + 1 : k]);
        return static_cast<std::uint32_t>(hi << 8 | lo);
      };
      std::uint32_t cp = unit(i);
      if (cp >= 0xD800 && cp < 0xDC00 && i + 3 < b.size()) {
        const std::uint32_t low = unit(i + 2);
        if (low >= 0xDC00 && low < 0xE000) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          i += 2;
        }
      }
      if (cp >= 0xD800 && cp < 0xE000) cp = 0xFFFD;
      PutUtf8(out, cp);
    }
    return out;
  }
  if (ValidUtf8(b)) return std::string(b);
  if (fromWindows1252) *fromWindows1252 = true;
  std::string out;
  out.reserve(b.size() + b.size() / 8);
  for (const char ch : b) PutWindows1252(out, static_cast<unsigned char>(ch));
  return out;
}

std::string StrayBytesAsWindows1252(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && !Text::IsStrayByte(s, i)) i += Text::CharBytes(s, i);
  if (i == s.size()) return std::string(s);
  std::string out(s.substr(0, i));
  while (i < s.size()) {
    const std::size_t len = Text::CharBytes(s, i);
    if (Text::IsStrayByte(s, i)) PutWindows1252(out, static_cast<unsigned char>(s[i]));
    else out.append(s, i, len);
    i += len;
  }
  return out;
}

std::string CleanField(std::string_view field, char decimalSep) { return std::string(CleanView(field, decimalSep)); }

std::vector<std::vector<std::string>> Records(std::string_view text, const Options& o, std::size_t most) {
  std::vector<std::vector<std::string>> out;
  if (o.delimiter.empty()) {
    // Nothing to split at: each line is one field.
    for (std::string& line : SplitLines(text)) {
      if (out.size() >= most) break;
      if (!Text::TrimView(line).empty()) out.push_back({o.clean ? CleanField(line, o.decimalSep) : line});
    }
    return out;
  }
  Scanner sc(text, o.delimiter);
  while (out.size() < most && sc.Next() == Status::Record) {
    if (sc.Blank()) continue;
    std::vector<std::string> fields;
    fields.reserve(sc.fields.size());
    for (std::string_view f : sc.fields) fields.push_back(o.clean ? CleanField(f, o.decimalSep) : std::string(f));
    out.push_back(std::move(fields));
  }
  return out;
}

void AppendField(std::string& out, std::string_view cell, char delimiter, bool alone) {
  std::string mended;
  if (std::any_of(cell.begin(), cell.end(), [](char ch) { return ch == '\0' || static_cast<unsigned char>(ch) >= 0x80; })) {
    mended = StrayBytesAsWindows1252(cell);
    std::replace(mended.begin(), mended.end(), '\0', ' ');  // a text with NUL reads as binary data
    cell = mended;
  }
  const char special[] = {delimiter, '"', '\n', '\r'};
  // Quoted when it starts with U+FEFF, which first in a text reads as a byte order mark.
  const bool quote = cell.find_first_of(std::string_view(special, sizeof special)) != std::string_view::npos ||
                     (alone && Text::TrimView(cell).empty()) || cell.starts_with("\xEF\xBB\xBF");
  if (!quote) {
    out.append(cell);
    return;
  }
  out += '"';
  for (const char ch : cell) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

std::string JoinRows(const std::vector<std::string>& values, std::size_t perRow) {
  if (perRow == 0) perRow = 1;
  std::string out;
  for (std::size_t start = 0; start < values.size(); start += perRow) {
    for (std::size_t j = 0; j < perRow; ++j) {
      if (start + j < values.size()) AppendField(out, values[start + j], '\t', perRow == 1);
      out += j + 1 < perRow ? '\t' : '\n';
    }
  }
  return out;
}

// A pasted list's values, one a line; a leading byte order mark is no value but the encoding.
std::vector<std::string> ListValues(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return SplitLines(text);
}

std::string Regroup(std::string_view text, std::size_t perRow) { return JoinRows(ListValues(text), perRow); }

std::string RichTable(std::string_view html, std::string_view rtf, std::string_view plain) {
  const std::vector<std::vector<std::string>> rows = HtmlRows(html);
  if (!rows.empty()) {
    std::size_t width = 0;
    for (const auto& r : rows) width = std::max(width, r.size());
    std::vector<std::string> values;
    values.reserve(rows.size() * width);
    for (const auto& r : rows) {
      values.insert(values.end(), r.begin(), r.end());
      values.resize(values.size() + width - r.size());
    }
    return JoinRows(values, width);
  }
  const std::size_t cells = ControlWords(rtf, "\\cell"), tableRows = ControlWords(rtf, "\\row");
  if (cells == 0 || tableRows == 0) return {};
  const std::size_t perRow = std::max<std::size_t>(1, (cells + tableRows / 2) / tableRows);
  return JoinRows(ListValues(plain), perRow);
}

bool GuessNames(std::string_view text, const Options& o) {
  const std::string utf8 = ToUtf8(text.substr(0, std::min<std::size_t>(text.size(), 1 << 20)));
  Scanner sc(utf8, o.delimiter);
  Status st;
  while ((st = sc.Next()) == Status::Record && sc.Blank()) {
  }
  if (st != Status::Record) return true;
  for (std::string_view f : sc.fields) {
    const std::string c = o.clean ? CleanField(f, o.decimalSep) : std::string(f);
    if (Text::IsNumeric(c, o.decimalSep)) return false;
  }
  return true;
}

namespace {

// The records of a text held whole.
class TextRecords {
 public:
  TextRecords(std::string_view text, std::string_view delimiter) : sc_(text, delimiter) {}
  Status Next() { return sc_.Next(); }
  Status Skip() { return sc_.Skip(); }
  void Again() { sc_.Again(); }
  const Scanner& Records() const { return sc_; }
  Scanner& Records() { return sc_; }
  bool Failed() const { return false; }

 private:
  Scanner sc_;
};

// The records of a file read a block at a time: where a record runs past the bytes
// read so far, its start is kept and the next block read behind it. Only plain UTF-8
// (a byte order mark dropped) is read this way: a NUL byte, UTF-16 or text that is not
// UTF-8 stops the reading (Failed), as does a read that fails or a file that changes.
class FileRecords {
 public:
  FileRecords(FileIO::FileBlocks& file, std::string_view delimiter, std::size_t block, bool checkText)
      : buf_(file, block), sc_({}, delimiter, false), check_(checkText) {}

  Status Next() { return Walk([this] { return sc_.Next(); }); }
  Status Skip() { return Walk([this] { return sc_.Skip(); }); }
  void Again() { sc_.Again(); }
  const Scanner& Records() const { return sc_; }
  Scanner& Records() { return sc_; }
  bool Failed() const { return failed_; }

 private:
  template <class Step>
  Status Walk(Step step) {
    while (true) {
      const Status st = step();
      if (st == Status::End && check_ && !ValidUtf8(Done())) failed_ = true;
      if (failed_) return Status::End;
      if (st != Status::More) return st;
      if (!Fill()) return Status::End;
    }
  }
  // The whole records read from what is held.
  std::string_view Done() const { return buf_.Held().substr(0, sc_.Pos()); }
  bool Fill() {
    // The whole records read are done with: checked, and dropped from the buffer.
    if (check_ && !ValidUtf8(Done())) return Fail();
    buf_.Consume(sc_.Pos());
    FileIO::ReadError e;
    if (!buf_.Fill(e)) return Fail();
    const std::string_view fresh = buf_.Fresh();
    if (check_ && !fresh.empty() && std::memchr(fresh.data(), 0, fresh.size())) return Fail();
    if (first_) {
      first_ = false;
      const std::string_view head = buf_.Held().substr(0, 3);
      if (head.size() >= 2 && (head[0] == '\xFF' || head[0] == '\xFE')) return Fail();
      if (head == "\xEF\xBB\xBF") buf_.Consume(3);
    }
    sc_.Continue(buf_.Held(), buf_.AtEnd());
    return true;
  }
  bool Fail() {
    failed_ = true;
    return false;
  }

  FileIO::BlockBuffer buf_;
  Scanner sc_;
  bool check_;
  bool first_ = true, failed_ = false;
};

// The first pass: every line checked, the names line's fields and the cases counted.
// The refusal's text, or empty when the text reads (also when the source failed).
template <class Source>
std::string Measure(Source& src, const Options& o, Shape& shape) {
  Scanner& sc = src.Records();
  sc.textBytes.clear();
  bool seenNames = false;
  while (true) {
    Status st = src.Skip();
    if (st == Status::End) break;
    if (st == Status::Unclosed) return UnclosedQuoteText(sc.line);
    if (st == Status::TooLong) return TooLongText(sc.line);
    // A record of 2 fields or more, no more than the names, is a case; the others
    // (a blank line? the names? fields beyond the names?) are read again with their texts.
    if (seenNames && sc.fieldCount >= 2 && sc.fieldCount <= shape.vars) {
      ++shape.cases;
      continue;
    }
    src.Again();
    st = src.Next();
    if (st != Status::Record) return "There is no data in the text.";  // never: the record was read
    if (sc.Blank()) continue;
    if (!seenNames) {
      seenNames = true;
      shape.vars = sc.fields.size();
      if (shape.vars > kMaxVariables)
        return "The text has " + std::to_string(shape.vars) + " variables; at most 10,000 can be read.";
      // From here on the first pass counts the case texts' bytes.
      sc.textBytes.assign(shape.vars, 0);
      if (!o.firstRowNames) {
        ++shape.cases;
        for (std::size_t k = 0; k < shape.vars; ++k) sc.textBytes[k] += Stats1::DataTable::ArenaBytesFor(sc.fields[k].size());
      }
      continue;
    }
    if (const std::size_t used = FieldsUsed(sc.fields, shape.vars); used > shape.vars)
      return TooManyFieldsText(sc.line, used, shape.vars, o);
    ++shape.cases;
  }
  if (!seenNames && !src.Failed()) return "There is no data in the text.";
  shape.textBytes = std::move(sc.textBytes);
  return {};
}

// The helpers fault in the cases from this part of them on (a sixteenth); the fill writes
// the first ones itself meanwhile, and stops the helpers when it reaches theirs unless
// they write nothing (then they go on beside it).
constexpr std::int64_t kAheadPart = 16;

// At the first case: reserves every column's case cells (numbers where that case holds
// a number or nothing, else references) and has their pages from the
// helpers' part on faulted in on other cores.
void FaultInAhead(const Scanner& sc, const Options& o, const Shape& shape, Stats1::DataTable& table,
                  std::optional<MemoryReuse::Prefault>& ahead) {
  if (!MemoryReuse::Prefault::Worthwhile(static_cast<double>(shape.cases) * static_cast<double>(shape.vars))) return;
  std::vector<std::span<std::byte>> room;
  ReserveColumns(sc, o, shape.vars, table, room);
  // Each span is a column's references or numbers (8 bytes a case) from its first case.
  static_assert(sizeof(double) == sizeof(std::uint64_t));
  const std::size_t skip = static_cast<std::size_t>(shape.cases / kAheadPart) * sizeof(double);
  for (auto& r : room) r = r.subspan(std::min(skip, r.size()));
  ahead.emplace(std::move(room));
}

// The second pass: names and cells into a table sized from the first. False when the
// source failed or no longer gives what the first pass found.
template <class Source>
bool Fill(Source& src, const Options& o, const Shape& shape, Stats1::DataTable& table) {
  const Scanner& sc = src.Records();
  const auto v = static_cast<std::int64_t>(shape.vars);
  bool names = o.firstRowNames;
  std::int64_t cases = 0;
  std::optional<MemoryReuse::Prefault> ahead;  // stopped before the fill writes their part, if they write
  Status st;
  while ((st = src.Next()) == Status::Record) {
    if (sc.Blank()) continue;
    if (names) {
      names = false;
      if (sc.fields.size() != shape.vars) return false;
      NameVariables(sc, o, table);
      continue;
    }
    if (++cases > shape.cases) return false;
    if (cases == 1) FaultInAhead(sc, o, shape, table, ahead);
    if (ahead && cases - 1 == shape.cases / kAheadPart && !ahead->GoesOnWhileWritten()) ahead.reset();
    for (std::int64_t c = 1; c <= v; ++c) {
      const std::size_t k = static_cast<std::size_t>(c - 1);
      const std::string_view f = k < sc.fields.size() ? sc.fields[k] : std::string_view();
      table.AppendCase(c, o.clean ? CleanView(f, o.decimalSep) : f);
    }
  }
  ahead.reset();
  if (st != Status::End || src.Failed() || cases != shape.cases) return false;
  table.FinishAppend();
  return true;
}

// The names of the variables without names in the text, and of the grid's columns beyond them.
void NameTheRest(const Options& o, const Shape& shape, Stats1::DataTable& table) {
  const auto v = static_cast<std::int64_t>(shape.vars);
  if (!o.firstRowNames)
    for (std::int64_t c = 1; c <= v; ++c) table.Set(Stats1::kNameRow, c, "V" + std::to_string(c));
  for (std::int64_t c = v + 1; c <= kGridColumns; ++c) table.Set(Stats1::kNameRow, c, "V" + std::to_string(c));
}

// The table of the text's shape, sized once (its arenas too, so no column's texts are
// copied as they grow), and the progress notice for a large one.
Stats1::DataTable NewTable(const Options& o, const Shape& shape) {
  const auto v = static_cast<std::int64_t>(shape.vars);
  Stats1::DataTable table(15 + shape.cases, std::max<std::int64_t>(kGridColumns, v + 1), o.decimalSep);
  for (std::size_t k = 0; k < shape.textBytes.size(); ++k)
    if (shape.textBytes[k] > 0) table.ReserveCaseText(static_cast<std::int64_t>(k + 1), shape.textBytes[k]);
  return table;
}

void ShowProgress(DataLoader::ProgressGuard& progress, const Shape& shape) {
  if (static_cast<double>(shape.cases) * static_cast<double>(shape.vars) > DataLoader::kProgressCells)
    progress.Show(TranslationMainWindow::MainLabelStatus19(""));
}

// Whether every text cell of the column (a cell that is not a number under sep) would be a
// number under the other separator, and at least one is: "1,5" read under ".". The cells
// that are numbers already are passed over through their cached numbers; a text that
// would not be a number ends the column's pass.
bool NumbersUnderTheOtherSeparator(const Stats1::DataTable::ColumnView& column, std::size_t cases, char sep) {
  if (column.NumbersAlone()) return false;
  const char other = sep == ',' ? '.' : ',';
  const double* const nums = column.Numbers();
  const std::size_t numbers = std::min(column.NumberCount(), cases);
  bool any = false;
  for (std::size_t i = 0; i < cases; ++i) {
    if (i < numbers && nums[i] == nums[i]) continue;
    const std::string_view cell = Text::TrimView(column.Cell(i));
    if (cell.empty()) continue;
    if (!Text::IsNumeric(cell, other)) return false;
    any = true;
  }
  return any;
}

// A word after the import on columns that hold numbers written with the other decimal
// separator, which were read as text; empty when there are none.
std::string OtherSeparatorNote(const Stats1::DataTable& table, const Shape& shape, char sep) {
  std::vector<std::string> names;
  for (std::size_t k = 0; k < shape.vars; ++k) {
    const auto col = static_cast<std::int64_t>(k + 1);
    if (NumbersUnderTheOtherSeparator(table.View(col), static_cast<std::size_t>(shape.cases), sep))
      names.push_back(Text::Trim(table.Cell(Stats1::kNameRow, col)));
  }
  if (names.empty()) return {};
  std::string list;
  for (std::size_t k = 0; k < names.size() && k < 5; ++k) list += (k ? ", " : "") + names[k];
  if (names.size() > 5) list += ", ...";
  const std::string mark = sep == ',' ? "\".\"" : "\",\"";
  return (names.size() == 1 ? "The variable " + list + " holds" : "The variables " + list + " hold") +
         " numbers written with " + mark + " as the decimal mark. The decimal mark in force is \"" +
         std::string(1, sep) + "\", so they were read as text. To read them as numbers, choose " +
         TranslationMainWindow::MenuData1("") + " > " + TranslationMainWindow::MenuData1Decimal("") + ".";
}

// The result of a text read whole or streamed.
void Describe(DataLoader::Result& res, const Options& o, const Shape& shape, bool cp1252,
              DataLoader::ProgressGuard& progress) {
  res.count = static_cast<double>(shape.cases);
  res.vars = static_cast<double>(shape.vars);
  res.dend = 15 + res.count;
  res.gridRowMax = o.gridRowMax;  // text loads keep the grid's row maximum
  res.colStart = 0;
  res.colEnd = res.vars > kGridColumns ? kGridColumns : res.vars;
  res.columnForward = res.vars > kGridColumns;
  res.statusText = res.vars > kGridColumns ? TranslationMainWindow::MainLabelStatus14("") + " 1 " +
                                                 TranslationMainWindow::MainLabelStatus15("") + " 60"
                                           : TranslationMainWindow::MainLabelStatus11("");
  progress.SetClosingText(res.statusText);
  res.progressShown = progress.Shown();
  if (cp1252) res.statusNote = "Read as Windows-1252 text: the file is not UTF-8.";
  res.decimalNote = OtherSeparatorNote(res.table, shape, o.decimalSep);
  res.clearsDataChanged = false;
  res.marksDataChanged = true;
  res.ok = true;
}

}  // namespace

DataLoader::Result FromText(std::string_view raw, const Options& o) {
  if (o.delimiter.empty()) return Fail(o, "Please enter a delimiter.");
  if (std::memchr(raw.data(), 0, raw.size()) && !(raw.size() >= 2 && (raw[0] == '\xFF' || raw[0] == '\xFE')))
    return Fail(o, "This is not a text file: it holds binary data.");
  bool cp1252 = false;
  // Plain UTF-8 is read where it lies; other encodings are converted first.
  std::string converted;
  std::string_view text = raw;
  if (raw.size() >= 3 && raw.compare(0, 3, "\xEF\xBB\xBF") == 0 && ValidUtf8(raw.substr(3))) {
    text = raw.substr(3);
  } else if (!ValidUtf8(raw) || (raw.size() >= 2 && (raw[0] == '\xFF' || raw[0] == '\xFE'))) {
    try {
      converted = ToUtf8(raw, &cp1252);
    } catch (...) {
      if (!Memory::RanOut()) throw;
      return Fail(o, "There is not enough memory to read the text.");
    }
    if (converted.find('\0') != std::string::npos) return Fail(o, "This is not a text file: it holds binary data.");
    text = converted;
  }

  // A large text is read on several threads, in runs of records; a small one, or one the
  // runs leave to this thread, is read here.
  DataLoader::ProgressGuard progress(o.useNotices ? &ui::TheNotices() : nullptr);
  try {
    return ReadThreads::OnThreadsOrAlone(ThreadsForText(o, text.size()), [&](unsigned threads, bool& spread) {
      Shape shape;
      Runs runs;
      Measured measured = Measured::OneThread;
      std::string refusal;
      if (threads > 1) {
        spread = true;
        measured = MeasureText(text, o, threads, shape, runs, refusal);
      }
      if (measured == Measured::Refused) return Fail(o, refusal);
      if (measured != Measured::Read) {
        measured = Measured::OneThread;
        shape = Shape();
        TextRecords src(text, o.delimiter);
        if (refusal = Measure(src, o, shape); !refusal.empty()) return Fail(o, refusal);
      }
      DataLoader::Result res;
      ShowProgress(progress, shape);
      res.table = NewTable(o, shape);
      if (measured == Measured::Read && !FillText(text, o, threads, shape, runs, res.table)) {
        // A line of more fields than names, found as its fields were read: refused as one
        // thread refuses it.
        res.table = Stats1::DataTable();
        shape = Shape();
        TextRecords src(text, o.delimiter);
        if (refusal = Measure(src, o, shape); !refusal.empty()) return Fail(o, refusal);
        measured = Measured::OneThread;
        res.table = NewTable(o, shape);
      }
      if (measured != Measured::Read) {
        TextRecords src(text, o.delimiter);
        Fill(src, o, shape, res.table);
      }
      NameTheRest(o, shape, res.table);
      Describe(res, o, shape, cp1252, progress);
      return res;
    });
  } catch (...) {
    if (!Memory::RanOut()) throw;
    return Fail(o, kNoMemory);
  }
}

namespace {

// A file read whole, then as a text.
DataLoader::Result FromWholeFile(const std::string& path, const Options& o, std::size_t& size) {
  FileIO::FileView file;
  FileIO::ReadError error;
  if (!file.Open(path, error)) {
    const int code = error.fault == FileIO::ReadFault::Open ? DataLoader::ErrorCodeOf(error.err) : -1;
    return Fail(o, "There was an error when opening the file. " + (code > 0 ? DataLoader::OpenErrorReason(code) : error.text),
                "File Error");
  }
  size = file.Text().size();
  return FromText(file.Text(), o);
}

// A plain UTF-8 file read in blocks, twice: the first pass measures, the second fills
// the table, so the file is never held whole beside its data set. Empty (not ok, no
// message) when the file asks to be read whole: not plain UTF-8, refused (the whole
// read words the refusal), unreadable or changed meanwhile; refused when memory ran out.
DataLoader::Result FromFileBlocks(const std::string& path, const Options& o, std::size_t block, std::size_t& size) {
  DataLoader::Result none;
  FileIO::FileBlocks file;
  FileIO::ReadError error;
  if (o.delimiter.empty() || !file.Open(path, error)) return none;
  DataLoader::ProgressGuard progress(o.useNotices ? &ui::TheNotices() : nullptr);
  try {
    DataLoader::Result read =
        ReadThreads::OnThreadsOrAlone(ThreadsForText(o, file.Size()), [&](unsigned threads, bool& spread) {
          Shape shape;
          Runs runs;
          Measured measured = Measured::OneThread;
          if (threads > 1) {
            spread = true;
            measured = MeasureFile(file, o, block, threads, shape, runs);
          }
          if (measured == Measured::Failed || measured == Measured::Refused) return none;
          if (measured == Measured::OneThread) {
            if (!file.Rewind(error)) return none;  // (read before, where the threads ran short)
            FileRecords src(file, o.delimiter, block, true);
            if (!Measure(src, o, shape).empty() || src.Failed() || shape.vars == 0) return none;
          }
          DataLoader::Result res;
          ShowProgress(progress, shape);
          res.table = NewTable(o, shape);
          if (measured == Measured::Read) {
            if (!FillFile(file, o, block, threads, shape, runs, res.table)) return none;
          } else {
            if (!file.Rewind(error)) return none;
            FileRecords src(file, o.delimiter, block, false);
            if (!Fill(src, o, shape, res.table)) return none;
          }
          NameTheRest(o, shape, res.table);
          Describe(res, o, shape, false, progress);
          return res;
        });
    if (read.ok) size = file.Size();
    return read;
  } catch (...) {
    if (!Memory::RanOut()) throw;
    // Read whole, the file would need more still.
    return Fail(o, kNoMemory);
  }
}

}  // namespace

DataLoader::Result FromFileInBlocks(const std::string& path, const Options& o, std::size_t block) {
  std::size_t size = 0;
  DataLoader::Result res = FromFileBlocks(path, o, block, size);
  if (!res.ok && res.messageText.empty()) res = FromWholeFile(path, o, size);
  if (!res.ok) return res;
  res.path = path;
  res.fileName = std::filesystem::path(path).filename().string();
  res.info = DataLoader::FileInfoText(res.fileName, size, res.count, res.vars, DataLoader::FileModified(path),
                                      DataLoader::FileOwner(path));
  // A file without cases comes with empty rows to type into.
  if (res.count == 0) {
    res.dend += kEmptyRowsForNoCases;
    res.table.Redim(static_cast<std::int64_t>(res.dend), res.table.ColBound());
  }
  return res;
}

DataLoader::Result FromFile(const std::string& path, const Options& o) {
  return FromFileInBlocks(path, o, std::size_t{256} << 10);
}

}  // namespace TextImport
