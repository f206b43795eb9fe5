#pragma once
// Test support for the file commands: the recording services, and a strict reading
// of delimited text to check exported files.
#include <memory>
#include <string>
#include <vector>

#include "ui/Services.h"

namespace testsupport {

// Installs fresh recording services and hands back the ones the tests read.
struct RecordingServices {
  ui::RecordingNotices* notices = nullptr;
  ui::RecordingFileChooser* chooser = nullptr;
  ui::MemoryClipboard* clipboard = nullptr;
  void Install() {
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
    auto c = std::make_unique<ui::RecordingFileChooser>();
    chooser = c.get();
    ui::InstallFileChooser(std::move(c));
    auto cb = std::make_unique<ui::MemoryClipboard>();
    clipboard = cb.get();
    ui::InstallClipboard(std::move(cb));
  }
};

// A strict reader of delimited text as CSV writes it: a field is either plain (no
// quote, separator or line break in it) or quoted with inner quotes doubled; anything
// else is an error. Records end at a line feed outside quotes.
inline bool ReadStrict(const std::string& text, char sep, std::vector<std::vector<std::string>>& rows) {
  rows.clear();
  std::vector<std::string> row;
  std::string field;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    field.clear();
    if (text[i] == '"') {
      ++i;
      for (;;) {
        if (i >= n) return false;  // unterminated quote
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += text[i++];
      }
      if (i < n && text[i] != sep && text[i] != '\n') return false;  // text after the closing quote
    } else {
      while (i < n && text[i] != sep && text[i] != '\n') {
        if (text[i] == '"' || text[i] == '\r') return false;
        field += text[i++];
      }
    }
    row.push_back(field);
    if (i < n && text[i] == sep) {
      ++i;
      if (i == n) return false;
      continue;
    }
    // End of the record.
    rows.push_back(row);
    row.clear();
    if (i < n) ++i;
  }
  return true;
}

}  // namespace testsupport
