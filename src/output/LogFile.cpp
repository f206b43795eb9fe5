#include "output/LogFile.h"

#include <algorithm>

#include "base/AtomicFile.h"
#include "base/Progress.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "pages/WindowFrame.h"
#include "ui/Services.h"

namespace OutputLog {

namespace {

constexpr std::string_view kTitleMarker = "Output Log: ";
constexpr std::string_view kPageBreak = "<Page Break>";

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithCI(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (AsciiLower(s[i]) != AsciiLower(prefix[i])) return false;
  }
  return true;
}

bool IsTitleLine(std::string_view line) { return StartsWithCI(line, kTitleMarker); }

bool IsMarkerLine(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
  return line.size() == kPageBreak.size() && StartsWithCI(line, kPageBreak);
}

std::string_view WithoutLeadingBlanks(std::string_view line) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  return line;
}

// A text line that, behind any blanks, reads as a title or marker line.
bool LooksLikeMarker(std::string_view line) {
  const auto rest = WithoutLeadingBlanks(line);
  return IsTitleLine(rest) || IsMarkerLine(rest);
}

// Valid UTF-8 kept as it is; every byte that does not start or continue a
// well-formed sequence becomes U+FFFD.
// The text with each stray byte replaced by U+FFFD; the progress callback is called after
// every block of Progress::kItems bytes.
std::string ValidUtf8(std::string_view s, const Progress::Callback& progress) {
  std::string out;
  out.reserve(s.size());
  const std::size_t n = s.size();
  std::size_t i = 0, run = 0;  // the valid bytes from `run` to `i` are not yet appended
  for (std::size_t block = Progress::kItems; i < n; block += Progress::kItems) {
    for (const std::size_t end = std::min(n, block); i < end;) {
      if (Text::IsStrayByte(s, i)) {
        out.append(s.substr(run, i - run)).append("\xEF\xBF\xBD");
        run = ++i;
      } else {
        i += Text::CharBytes(s, i);
      }
    }
    if (progress) progress();
  }
  out.append(s.substr(run, std::min(i, n) - run));
  return out;
}

}  // namespace

std::string FormatLogFile(const std::vector<Entry>& entries) {
  std::string out;
  for (const auto& e : entries) {
    out.append(kTitleMarker);
    out.append(OneLine(e.title));
    out.push_back('\n');
    std::string_view text = e.text;
    while (true) {
      const auto lf = text.find('\n');
      const auto line = text.substr(0, lf);
      if (LooksLikeMarker(line)) out.push_back(' ');
      out.append(line);
      out.push_back('\n');
      if (lf == std::string_view::npos) break;
      text.remove_prefix(lf + 1);
    }
    out.push_back('\n');
    out.append(kPageBreak);
    out.push_back('\n');
  }
  return out;
}

ReadResult ParseLogFile(std::string_view bytes, const Progress::Callback& progress) {
  ReadResult result;
  std::string text = ValidUtf8(bytes, progress);
  Progress::Meter meter(progress);
  std::string_view rest = text;
  if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);

  // A file whose first line ends in CR LF uses CR LF throughout.
  const auto firstLf = rest.find('\n');
  const bool crlf = firstLf != std::string_view::npos && firstLf > 0 && rest[firstLf - 1] == '\r';

  bool titleSeen = false;
  std::string title;
  std::vector<std::string_view> lines;
  int markers = 0;
  bool anyContent = false;

  while (!rest.empty()) {
    const auto lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
    if (crlf && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    meter.Add(1);
    if (!Text::TrimView(line).empty()) anyContent = true;

    if (IsTitleLine(line)) {
      title = OneLine(line.substr(kTitleMarker.size()));
      titleSeen = true;
    } else if (IsMarkerLine(line)) {
      ++markers;
      // The writer ends every text with one empty line before the marker.
      if (!lines.empty() && lines.back().empty()) lines.pop_back();
      Entry e;
      e.title = titleSeen ? title : "Out " + std::to_string(markers);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) e.text.push_back('\n');
        std::string_view l = lines[i];
        if (!l.empty() && l.front() == ' ' && LooksLikeMarker(l)) l.remove_prefix(1);
        e.text.append(l);
      }
      result.entries.push_back(std::move(e));
      lines.clear();
      title.clear();
      titleSeen = false;
    } else {
      lines.push_back(line);
    }
  }

  if (markers == 0 && anyContent) {
    result.entries.clear();
    result.error = "The file holds no output log entries.";
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace OutputLog

namespace Tools1 {

namespace {

const std::vector<ui::FileFilter>& TextFilters() {
  static const std::vector<ui::FileFilter> filters{{"Text", {"txt"}}};
  return filters;
}

// Before the log is replaced, unsaved output is offered for saving.
bool MayReplaceLog() {
  if (!Tools1::OutputChanged || Stats1::LogListCount < 1) return true;
  switch (ui::TheNotices().Ask("Save Output", "Do you want to save the output?")) {
    case ui::Answer::Yes: return SaveFile(false);
    case ui::Answer::No: return true;
    case ui::Answer::Cancel: return false;
  }
  return false;
}

}  // namespace

bool SaveFile(bool selectedOnly) {
  auto entries = OutputLog::CurrentEntries(selectedOnly);
  const int count = static_cast<int>(Text::TruncIndex(Stats1::LogListCount));
  if (count > 0 && selectedOnly && entries.empty()) {
    ui::TheNotices().Message("Save Options",
                             "No output is selected. Select one or more entries in the Output List, or choose All.");
    return false;
  }
  const auto path = ui::TheFileChooser().SaveFile("Save Output As", "Out1.txt", TextFilters());
  if (!path || count <= 0) return false;
  std::string error;
  if (!FileIO::WriteFileAtomic(*path, OutputLog::FormatLogFile(entries), &error)) {
    ui::TheNotices().Message("Export Error", "Could not create the file.\n\n" + error);
    return false;
  }
  // Only a file that holds the whole log makes the log saved.
  if (static_cast<int>(entries.size()) == count) Tools1::OutputChanged = false;
  return true;
}

bool OpenFile() {
  const auto path = ui::TheFileChooser().OpenFile("Select Quilmet output file", TextFilters());
  if (!path) return false;
  return OpenLogFile(*path, OutputLog::Reader::OpenCommand);
}

bool OpenLogFile(const std::string& path, OutputLog::Reader reader) {
  std::string bytes;
  FileIO::ReadError readError;
  if (!FileIO::ReadFile(path, bytes, readError)) {
    std::string text = reader == OutputLog::Reader::OpenCommand ? "There was an error when opening the file."
                                                                : "There was an error when opening file.";
    // A pipe, device or file that changed under the read gets its own reason.
    if (readError.fault != FileIO::ReadFault::Open) text += " " + readError.text;
    ui::TheNotices().Message("Import Error", text);
    return false;
  }
  // A file of hundreds of megabytes takes seconds: it is read as a run is, the window
  // turning with the progress notice up, and running out of memory is said in words.
  OutputLog::ReadResult parsed;
  bool ran = false;
  MainWindow::RunGuarded([&] {
    parsed = OutputLog::ParseLogFile(bytes, MainWindow::RunProgress);
    ran = true;
  });
  std::string().swap(bytes);
  if (!ran) return false;
  if (!parsed.ok) {
    ui::TheNotices().Message("Import Error", parsed.error);
    return false;
  }
  if (!MayReplaceLog()) return false;
  ran = false;
  MainWindow::RunGuarded([&] {
    OutputLog::InstallEntries(std::move(parsed.entries),
                              reader == OutputLog::Reader::ListDrop ? "" : OutputLog::ReportPicture,
                              MainWindow::RunProgress);
    ran = true;
  });
  return ran;
}

}  // namespace Tools1
