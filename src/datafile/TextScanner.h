#pragma once
// The text import's reading of records: the scanner that splits a delimited text into
// records and fields, and the cleaning of a field. Shared by the import's passes on
// one thread and on several.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/DataTable.h"
#include "model/Text.h"

namespace TextImport::detail {

constexpr std::size_t kMaxLine = std::size_t{16} << 20;  // 16 MB
constexpr std::size_t kMaxVariables = 10000;

// More: the text so far ends inside a record (a text read a block at a time).
enum class Status { Record, End, Unclosed, TooLong, More };

// Reads one record at a time: the fields of the next line (a quoted field may span lines).
// The text may be all of it (final) or the part read so far: a record that runs past
// the end of a part is not read but answered with More, the scanner back at its start.
class Scanner {
 public:
  Scanner(std::string_view text, std::string_view delimiter, bool final = true)
      : s_(text), d_(delimiter), final_(final) {}

  // Goes on in the next part: text starts where the last record read ended.
  void Continue(std::string_view text, bool final) {
    s_ = text;
    pos_ = 0;
    final_ = final;
  }
  // Where the records read so far end.
  std::size_t Pos() const { return pos_; }
  // The line the next record starts on.
  long NextLine() const { return nextLine_; }

  Status Next() {
    fields.clear();
    if (pos_ >= s_.size()) return final_ ? Status::End : Status::More;
    line = nextLine_;
    const std::size_t start = pos_;
    auto more = [&] {
      pos_ = start;
      nextLine_ = line;
      fields.clear();
      return Status::More;
    };
    std::size_t used = 0;  // quoted fields kept in store_
    quotedAt_.clear();
    while (true) {
      if (pos_ < s_.size() && s_[pos_] == '"') {
        // A quoted field: to its closing quote, "" is one quote.
        if (store_.size() <= used) store_.emplace_back();
        std::string& f = store_[used];
        f.clear();
        ++pos_;
        while (true) {
          const std::size_t q = s_.find('"', pos_);
          if (q == std::string_view::npos) return final_ ? Status::Unclosed : more();
          CountLineEnds(pos_, q);
          f.append(s_.substr(pos_, q - pos_));
          pos_ = q + 1;
          if (pos_ >= s_.size() && !final_) return more();
          if (pos_ < s_.size() && s_[pos_] == '"') {
            f += '"';
            ++pos_;
            continue;
          }
          break;
        }
        // Anything after the closing quote up to the delimiter belongs to the field.
        const std::size_t end = FieldEnd(pos_);
        if (end >= s_.size() && !final_) return more();
        f.append(s_.substr(pos_, end - pos_));
        pos_ = end;
        quotedAt_.push_back(static_cast<int>(fields.size()));
        fields.emplace_back(std::string_view());
        ++used;
      } else {
        const std::size_t end = FieldEnd(pos_);
        if (end >= s_.size() && !final_) return more();
        fields.push_back(s_.substr(pos_, end - pos_));
        pos_ = end;
      }
      if (pos_ - start > kMaxLine) return Status::TooLong;
      if (pos_ < s_.size() && (d_.size() == 1 ? s_[pos_] == d_[0] : s_.compare(pos_, d_.size(), d_) == 0)) {
        pos_ += d_.size();
        continue;
      }
      // The line's end.
      if (pos_ < s_.size()) {
        if (s_[pos_] == '\r' && pos_ + 1 >= s_.size() && !final_) return more();  // a CR LF may be cut
        if (s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
      }
      ++nextLine_;
      break;
    }
    for (std::size_t k = 0; k < quotedAt_.size(); ++k) fields[static_cast<std::size_t>(quotedAt_[k])] = store_[k];
    quoted_ = !quotedAt_.empty();
    return Status::Record;
  }

  // The same walk over the next record as Next, keeping only the count of its fields
  // (fieldCount): a first pass that needs no field's text. Again() goes back to the
  // record's start, for Next to read its fields. Where textBytes has room for a field,
  // the arena bytes its text may take in a table are added to it: the field as it
  // stands is never shorter than its cell (quotes, blanks, "$" and "%" only go).
  Status Skip() {
    fieldCount = 0;
    if (pos_ >= s_.size()) return final_ ? Status::End : Status::More;
    line = nextLine_;
    start_ = pos_;
    long_.clear();
    auto more = [&] {
      Again();
      return Status::More;
    };
    while (true) {
      const std::size_t fieldStart = pos_;
      if (pos_ < s_.size() && s_[pos_] == '"') {
        ++pos_;
        while (true) {
          const std::size_t q = s_.find('"', pos_);
          if (q == std::string_view::npos) return final_ ? Status::Unclosed : more();
          CountLineEnds(pos_, q);
          pos_ = q + 1;
          if (pos_ >= s_.size() && !final_) return more();
          if (pos_ < s_.size() && s_[pos_] == '"') {
            ++pos_;
            continue;
          }
          break;
        }
      }
      const std::size_t end = FieldEnd(pos_);
      if (end >= s_.size() && !final_) return more();
      pos_ = end;
      // (Counted once the record is whole: a record cut by a block's end is walked again.)
      if (fieldCount < textBytes.size())
        if (const std::size_t bytes = Stats1::DataTable::ArenaBytesFor(end - fieldStart)) long_.push_back({fieldCount, bytes});
      ++fieldCount;
      if (pos_ - start_ > kMaxLine) return Status::TooLong;
      if (pos_ < s_.size() && (d_.size() == 1 ? s_[pos_] == d_[0] : s_.compare(pos_, d_.size(), d_) == 0)) {
        pos_ += d_.size();
        continue;
      }
      if (pos_ < s_.size()) {
        if (s_[pos_] == '\r' && pos_ + 1 >= s_.size() && !final_) return more();
        if (s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
      }
      ++nextLine_;
      for (const auto& [field, bytes] : long_) textBytes[field] += bytes;
      return Status::Record;
    }
  }
  void Again() {
    pos_ = start_;
    nextLine_ = line;
  }
  std::size_t fieldCount = 0;
  std::vector<std::size_t> textBytes;

  // A record of one unquoted field of white space only.
  bool Blank() const { return fields.size() == 1 && !quoted_ && Text::Trim(fields[0]).empty(); }

  std::vector<std::string_view> fields;
  long line = 1;  // the line the record starts on, from 1

 private:
  // The line ends inside a quoted field, from and up to (not with) to: CR LF is one.
  void CountLineEnds(std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k)
      if (s_[k] == '\n' || (s_[k] == '\r' && (k + 1 >= s_.size() || s_[k + 1] != '\n'))) ++nextLine_;
  }
  std::size_t FieldEnd(std::size_t from) const {
    std::size_t k = from;
    if (d_.size() == 1) {
      // One character: the common case, without a comparison call per field.
      const char d = d_[0];
      const char* p = s_.data();
      const std::size_t n = s_.size();
      while (k < n && p[k] != d && p[k] != '\n' && p[k] != '\r') ++k;
      return k;
    }
    while (k < s_.size()) {
      const char c = s_[k];
      if (c == '\n' || c == '\r') break;
      if (c == d_[0] && s_.compare(k, d_.size(), d_) == 0) break;
      ++k;
    }
    return k;
  }

  std::string_view s_, d_;
  bool final_ = true;
  std::size_t pos_ = 0, start_ = 0;
  long nextLine_ = 1;
  bool quoted_ = false;
  std::vector<std::string> store_;
  std::vector<int> quotedAt_;
  std::vector<std::pair<std::size_t, std::size_t>> long_;  // the record's fields that take arena bytes
};

// CleanView of a field that may have something to trim or drop.
[[gnu::noinline]] inline std::string_view CleanViewTrimmed(std::string_view field, char decimalSep) {
  std::string_view t = Text::TrimView(field);
  if (t.size() > 1 && t.front() == '$' && Text::IsNumeric(t.substr(1), decimalSep)) return Text::TrimView(t.substr(1));
  if (t.size() > 1 && t.back() == '%' && Text::IsNumeric(t.substr(0, t.size() - 1), decimalSep))
    return Text::TrimView(t.substr(0, t.size() - 1));
  return t;
}

// The cleaned field is always a part of the field: no copy is made.
inline std::string_view CleanView(std::string_view field, char decimalSep) {
  // Most fields start and end in a visible ASCII character other than "$" and "%":
  // nothing to trim or drop.
  auto plain = [](char c) { return c > ' ' && c < 0x7F; };
  if (field.empty() || (plain(field.front()) && field.front() != '$' && plain(field.back()) && field.back() != '%'))
    return field;
  return CleanViewTrimmed(field, decimalSep);
}

}  // namespace TextImport::detail
