#include "datafile/TextImport.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "datafile/AtomicFile.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "texts/InterfaceTexts.h"
#include "ui/Services.h"

namespace TextImport {
namespace {

constexpr std::size_t kMaxLine = std::size_t{16} << 20;  // 16 MB
constexpr std::size_t kMaxVariables = 10000;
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

// ---- Records ------------------------------------------------------------------------

enum class Status { Record, End, Unclosed, TooLong };

// Reads one record at a time: the fields of the next line (a quoted field may span lines).
class Scanner {
 public:
  Scanner(std::string_view text, std::string_view delimiter) : s_(text), d_(delimiter) {}

  Status Next() {
    fields.clear();
    if (pos_ >= s_.size()) return Status::End;
    line = nextLine_;
    const std::size_t start = pos_;
    std::size_t used = 0;  // quoted fields kept in store_
    std::vector<int> quotedAt;
    while (true) {
      if (pos_ < s_.size() && s_[pos_] == '"') {
        // A quoted field: to its closing quote, "" is one quote.
        if (store_.size() <= used) store_.emplace_back();
        std::string& f = store_[used];
        f.clear();
        ++pos_;
        while (true) {
          const std::size_t q = s_.find('"', pos_);
          if (q == std::string_view::npos) return Status::Unclosed;
          for (std::size_t k = pos_; k < q; ++k)
            if (s_[k] == '\n' || (s_[k] == '\r' && (k + 1 >= s_.size() || s_[k + 1] != '\n'))) ++nextLine_;
          f.append(s_.substr(pos_, q - pos_));
          pos_ = q + 1;
          if (pos_ < s_.size() && s_[pos_] == '"') {
            f += '"';
            ++pos_;
            continue;
          }
          break;
        }
        // Anything after the closing quote up to the delimiter belongs to the field.
        const std::size_t end = FieldEnd(pos_);
        f.append(s_.substr(pos_, end - pos_));
        pos_ = end;
        quotedAt.push_back(static_cast<int>(fields.size()));
        fields.emplace_back(std::string_view());
        ++used;
      } else {
        const std::size_t end = FieldEnd(pos_);
        fields.push_back(s_.substr(pos_, end - pos_));
        pos_ = end;
      }
      if (pos_ - start > kMaxLine) return Status::TooLong;
      if (pos_ < s_.size() && s_.compare(pos_, d_.size(), d_) == 0) {
        pos_ += d_.size();
        continue;
      }
      // The line's end.
      if (pos_ < s_.size()) {
        if (s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
      }
      ++nextLine_;
      break;
    }
    for (std::size_t k = 0; k < quotedAt.size(); ++k) fields[static_cast<std::size_t>(quotedAt[k])] = store_[k];
    quoted_ = !quotedAt.empty();
    return Status::Record;
  }

  // A record of one unquoted field of white space only.
  bool Blank() const { return fields.size() == 1 && !quoted_ && Text::Trim(fields[0]).empty(); }

  std::vector<std::string_view> fields;
  long line = 1;  // the line the record starts on, from 1

 private:
  std::size_t FieldEnd(std::size_t from) const {
    std::size_t k = from;
    while (k < s_.size()) {
      const char c = s_[k];
      if (c == '\n' || c == '\r') break;
      if (c == d_[0] && s_.compare(k, d_.size(), d_) == 0) break;
      ++k;
    }
    return k;
  }

  std::string_view s_, d_;
  std::size_t pos_ = 0;
  long nextLine_ = 1;
  bool quoted_ = false;
  std::vector<std::string> store_;
};

DataLoader::Result Fail(const Options& o, const std::string& text) {
  DataLoader::Result r;
  r.messageTitle = "Import Error";
  r.messageText = text;
  if (o.useNotices) ui::TheNotices().Message(r.messageTitle, r.messageText);
  return r;
}

std::string LineText(long line) { return "Line " + std::to_string(line); }

}  // namespace

bool ValidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
    if (len == 0 || i + len > n) return false;
    for (std::size_t k = 1; k < len; ++k)
      if ((p[i + k] & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

Kind KindOf(std::string_view fileName) {
  const std::string end = Text::Lower(Text::Right(fileName, 3));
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
  for (const char ch : b) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) out += ch;
    else if (c < 0xA0) PutUtf8(out, kCp1252[c - 0x80] ? kCp1252[c - 0x80] : 0xFFFD);
    else PutUtf8(out, c);
  }
  return out;
}

std::string CleanField(std::string_view field, char decimalSep) {
  std::string_view t = Text::TrimView(field);
  if (t.size() > 1 && t.front() == '$' && Text::IsNumeric(t.substr(1), decimalSep)) return std::string(Text::TrimView(t.substr(1)));
  if (t.size() > 1 && t.back() == '%' && Text::IsNumeric(t.substr(0, t.size() - 1), decimalSep))
    return std::string(Text::TrimView(t.substr(0, t.size() - 1)));
  return std::string(t);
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
    } catch (const std::bad_alloc&) {
      return Fail(o, "There is not enough memory to read the text.");
    }
    if (converted.find('\0') != std::string::npos) return Fail(o, "This is not a text file: it holds binary data.");
    text = converted;
  }

  // First pass: the names line's fields, the cases, and every line checked.
  std::size_t vars = 0;
  std::int64_t cases = 0;
  bool seenNames = false;
  {
    Scanner sc(text, o.delimiter);
    while (true) {
      const Status st = sc.Next();
      if (st == Status::End) break;
      if (st == Status::Unclosed) return Fail(o, LineText(sc.line) + " has a quote that is not closed.");
      if (st == Status::TooLong) return Fail(o, LineText(sc.line) + " is longer than 16 MB.");
      if (sc.Blank()) continue;
      if (!seenNames) {
        seenNames = true;
        vars = sc.fields.size();
        if (vars > kMaxVariables)
          return Fail(o, "The text has " + std::to_string(vars) + " variables; at most 10,000 can be read.");
        if (!o.firstRowNames) ++cases;
        continue;
      }
      std::size_t used = sc.fields.size();
      while (used > vars && Text::Trim(sc.fields[used - 1]).empty()) --used;
      if (used > vars)
        return Fail(o, LineText(sc.line) + " has " + std::to_string(used) + " fields, more than the " +
                           std::to_string(vars) + (o.firstRowNames ? " variable names." : " fields of the first line."));
      ++cases;
    }
  }
  if (!seenNames) return Fail(o, "There is no data in the text.");

  // Second pass: the table, sized once.
  DataLoader::Result res;
  try {
    const auto v = static_cast<std::int64_t>(vars);
    res.table = Stats1::DataTable(15 + cases, std::max<std::int64_t>(kGridColumns, v + 1), o.decimalSep);
    Scanner sc(text, o.delimiter);
    bool names = o.firstRowNames;
    std::string cleaned;
    while (sc.Next() == Status::Record) {
      if (sc.Blank()) continue;
      if (names) {
        names = false;
        for (std::int64_t c = 1; c <= v; ++c) {
          std::string name = o.clean ? CleanField(sc.fields[static_cast<std::size_t>(c - 1)], o.decimalSep)
                                     : std::string(sc.fields[static_cast<std::size_t>(c - 1)]);
          res.table.Set(Stats1::kNameRow, c, Text::Trim(name).empty() ? "V" + std::to_string(c) : name);
        }
        continue;
      }
      for (std::int64_t c = 1; c <= v; ++c) {
        const std::size_t k = static_cast<std::size_t>(c - 1);
        const std::string_view f = k < sc.fields.size() ? sc.fields[k] : std::string_view();
        if (o.clean) {
          cleaned = CleanField(f, o.decimalSep);
          res.table.AppendCase(c, cleaned);
        } else {
          res.table.AppendCase(c, f);
        }
      }
    }
    res.table.FinishAppend();
    if (!o.firstRowNames)
      for (std::int64_t c = 1; c <= v; ++c) res.table.Set(Stats1::kNameRow, c, "V" + std::to_string(c));
    for (std::int64_t c = v + 1; c <= kGridColumns; ++c) res.table.Set(Stats1::kNameRow, c, "V" + std::to_string(c));
  } catch (const std::bad_alloc&) {
    return Fail(o, "There is not enough memory for this data set.");
  }
  res.count = static_cast<double>(cases);
  res.vars = static_cast<double>(vars);
  res.dend = 15 + res.count;
  res.gridRowMax = DataLoader::GridRowMaxFor(res.count, o.gridRowMaxSetting);
  res.colStart = 0;
  res.colEnd = res.vars > kGridColumns ? kGridColumns : res.vars;
  res.columnForward = res.vars > kGridColumns;
  res.statusText = TranslationMainWindow::MainLabelStatus11("");
  if (cp1252) res.statusNote = "Read as Windows-1252 text: the file is not UTF-8.";
  res.clearsDataChanged = false;
  res.marksDataChanged = true;
  res.ok = true;
  return res;
}

DataLoader::Result FromFile(const std::string& path, const Options& o) {
  FileIO::FileView file;
  FileIO::ReadError error;
  if (!file.Open(path, error)) return Fail(o, "There was an error when opening the file. " + error.text);
  DataLoader::Result res = FromText(file.Text(), o);
  if (!res.ok) return res;
  res.path = path;
  res.fileName = std::filesystem::path(path).filename().string();
  res.info = DataLoader::FileInfoText(res.fileName, file.Text().size(), res.count, res.vars,
                                      DataLoader::FileModified(path), DataLoader::FileOwner(path));
  // A file without cases comes with empty rows to type into.
  if (res.count == 0) {
    res.dend += kEmptyRowsForNoCases;
    res.table.Redim(static_cast<std::int64_t>(res.dend), res.table.ColBound());
  }
  return res;
}

}  // namespace TextImport
