/*
 * Files report and error texts as log entries, and deletes, restores or replaces those entries.
 * The rows of MainWindow::LogList, the texts in LogArray and the number in LogListCount must stay
 * in step, so a change to one goes with a change to the others. LogOutput and LogOutput1 make a
 * title and pass through FileShown, which also fills the text area; LogOutput2 and ErrorLog go
 * straight to FileEntry, where the bookkeeping of a filing is done. Program state comes in through
 * one RunState read at the start of a command, and status, grid and toolbar updates go out through
 * the links.
 */
#include "output/OutputLog.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "model/Text.h"
#include "model/Tools1.h"
#include "output/ResultFacts.h"
#include "pages/OutputLogControls.h"

namespace Stats1 {

std::vector<Text::Shared> LogArray(2);
double LogListCount = 0;
double LogListIndex = 0;
Text::Shared Out1;

void ResetOutputProperties() {
  // Two empty elements although no entry exists, so that element 0 can be read in an empty log.
  LogArray.assign(2, Text::Shared());
  LogListCount = 0;
  LogListIndex = 0;
  Out1 = Text::Shared();
}

}  // namespace Stats1

namespace OutputLog {

namespace {

Links& LinkSlot() {
  // Made at the first call, so the links can be used whatever the order in which static objects of
  // other files are set up.
  static Links links;
  return links;
}

RunState ReadState() {
  const auto& f = TheLinks().readRunState;
  // With no reader installed the start values apply; error1 is then false, so ErrorLog files
  // nothing.
  return f ? f() : RunState{};
}

void SetStatus(const std::string& text) {
  if (const auto& f = TheLinks().setStatus) f(text);
}

std::string Rule75() { return std::string(75, '-'); }

int Count() {
  const auto n = Text::TruncIndex(Stats1::LogListCount);
  // A negative count reads as 0, which keeps the casts to size_t in the callers from wrapping to a
  // huge index.
  return n < 0 ? 0 : static_cast<int>(n);
}

// Steps every filing shares: a new spare element, the new row selected with its
// picture, the new entry current, the log marked as changed.
void FileEntry(const std::string& title, Text::Shared text, std::string_view picture) {
  // The count before filing is also the index of the new entry, in the array and in the list.
  const int n = Count();
  Stats1::LogArray.emplace_back();
  // Element n takes the text and one spare must follow it, hence n + 2. With 3 entries in 4
  // elements the line above already gives 5, and this does nothing; it acts only when the array
  // was too short.
  if (Stats1::LogArray.size() < static_cast<std::size_t>(n) + 2) Stats1::LogArray.resize(static_cast<std::size_t>(n) + 2);
  Stats1::LogArray[static_cast<std::size_t>(n)] = std::move(text);
  auto& list = MainWindow::LogList;
  // Rows and entries go together; a list that lost step is brought back to the count.
  while (list.ListCount() > n) list.RemoveRow(list.ListCount() - 1);
  while (list.ListCount() < n) list.AddRow(std::string());
  list.AddRow(OneLine(title));
  list.SetListIndex(n);
  Stats1::LogListIndex = list.ListIndex();
  list.SetRowPicture(n, std::string(picture));
  // Raised only once text and row are in place. If a step above throws, the old count stands, and
  // the next filing removes the surplus row and writes element n again.
  Stats1::LogListCount = n + 1;
  // Filing changes the log: it is unsaved, and closing must ask again.
  Tools1::OutputChanged = true;
  Tools1::CancelOYes = false;
}

// The report just built as an entry holds it: Stats1::Out1 itself, or one new text
// with the filter description in front while a filter is active.
Text::Shared ReportText(const RunState& s) {
  const std::string prefix = FilterPrefix(s.filterData, s.filterMsg);
  // Empty only when no filter is active: an active one gives at least its two line ends, even with
  // an empty description.
  if (prefix.empty()) return Stats1::Out1;
  std::string text;
  text.reserve(prefix.size() + Stats1::Out1.size());
  text += prefix;
  text += Stats1::Out1.str();
  return Text::Shared(std::move(text));
}

// Files the report just built and shows it: the entry and the text area hold one text.
void FileShown(const std::string& title, const RunState& s) {
  // Built once and passed to both: with a filter active, a second call would make a separate text,
  // and the area and the entry would no longer share one.
  const Text::Shared text = ReportText(s);
  MainWindow::Output.ShareText(text);
  FileEntry(title, text, ReportPicture);
  // Has to follow FileEntry, which sets LogListIndex; the status line then shows the title as the
  // row holds it, made into one line.
  SetStatus(s.exploreAll ? std::string(StatusExploreAll)
                         : MainWindow::LogList.Cell(static_cast<int>(Text::TruncIndex(Stats1::LogListIndex)), 0));
}

}  // namespace

Links& TheLinks() { return LinkSlot(); }
void ResetLinks() { LinkSlot() = Links{}; }

// Copies other characters as they are and takes a whole run of CR and LF at once, so "A\r\n\r\nB"
// gives "A B", "A \nB" gives "A B" and "\nA\n" gives "A".
std::string OneLine(std::string_view title) {
  std::string out;
  out.reserve(title.size());
  std::size_t i = 0;
  while (i < title.size()) {
    const char c = title[i];
    if (c != '\r' && c != '\n') {
      out.push_back(c);
      ++i;
      continue;
    }
    while (i < title.size() && (title[i] == '\r' || title[i] == '\n')) ++i;
    const bool atStart = out.empty();
    const bool atEnd = i >= title.size();
    // The first two tests also protect the others: out.back() needs a character already written,
    // and title[i] one still to come.
    if (!atStart && !atEnd && out.back() != ' ' && title[i] != ' ') out.push_back(' ');
  }
  return out;
}

std::string ControlSuffix(std::string_view controlListText) {
  if (controlListText.empty()) return {};
  return " by " + std::string(controlListText);
}

std::string FilterPrefix(bool filterData, std::string_view filterMsg) {
  if (!filterData) return {};
  return std::string(filterMsg) + std::string(EOL) + std::string(EOL);
}

// The first match decides: a data dictionary needs no facts and takes no control suffix, then a
// code without facts gives an empty title, then matrix mode counts only where the facts hold a
// matrix title, and otherwise the title kind picks the pattern.
std::string ProcedureTitle(double code, bool matrixMode, std::string_view first, std::string_view second,
                           std::string_view controlListText) {
  const std::string a(first);
  const std::string b(second);
  if (Text::EqualCI(a, "Data Dictionary")) return "Data Dictionary";
  const std::string c = ControlSuffix(controlListText);
  const Explore::ResultFacts* s = Explore::ResultOf(static_cast<double>(Text::TruncIndex(code)));
  if (!s) return {};
  if (matrixMode && s->matrixTitle) return s->matrixTitle + c;
  // A null name becomes an empty one, as a std::string must not be made from a null pointer.
  const std::string name = s->logName ? s->logName : "";
  switch (s->title) {
    case Explore::LogTitle::None: return {};
    case Explore::LogTitle::One: return name + "-" + a + c;
    // With name "X", first "Age", second "Sex" and control text "Region" this gives "X-Age by Sex
    // by Region".
    case Explore::LogTitle::Pair: return name + "-" + a + " by " + b + c;
    case Explore::LogTitle::PairWide: return name + "-" + a + " by  " + b + c;
    case Explore::LogTitle::Times: return name + "-" + a + " * " + b + c;
    // The one pattern without a dash; it leaves out the control suffix as well.
    case Explore::LogTitle::Joined: return name + a;
  }
  return {};
}

std::string ForecastTitle(double chartProc, std::string_view first, std::string_view controlListText) {
  const std::string a(first);
  if (Text::EqualCI(a, "Data Dictionary")) return "Data Dictionary";
  if (Text::TruncIndex(chartProc) == 8) return "Forecast-" + a + ControlSuffix(controlListText);
  // LogOutput1 files the report under this empty title all the same.
  return {};
}

// Only the name is trimmed: " Age ", "=" and "Young" give "Controlling for Age = Young".
std::string ControlLine(std::string_view controlName, std::string_view op, std::string_view valueLabel) {
  return "Controlling for " + Text::Trim(controlName) + " " + std::string(op) + " " + std::string(valueLabel);
}

std::string ErrorText(std::string_view fullTitle, std::string_view message, std::string_view controlLine) {
  const std::string e(EOL);
  std::string t = std::string(fullTitle) + e + e + Rule75() + e + e;
  if (!controlLine.empty()) t += std::string(controlLine) + e + e;
  t += std::string(message) + e + e + Rule75() + e;
  return t;
}

std::vector<GridRow> ErrorGridRows(double code) {
  const std::string pic(ErrorPicture);
  const GridRow line{{"Error: See Output Log"}, pic}, blank{{""}, ""};
  const Explore::ResultFacts* s = Explore::ResultOf(static_cast<double>(Text::TruncIndex(code)));
  // A code without facts is handled as Line, which leaves the switch for the single row returned
  // at the end.
  switch (s ? s->error : Explore::ErrorRows::Line) {
    case Explore::ErrorRows::TwoCells: return {{{"Error    ", "See Output Log"}, pic}};
    case Explore::ErrorRows::BlankThenLine: return {blank, line};
    case Explore::ErrorRows::LineThenBlanks: return {line, blank, blank};
    case Explore::ErrorRows::Line: break;
  }
  return {line};
}

// Each Entry holds its own copy of the text, so later changes to the log do not reach the result.
std::vector<Entry> CurrentEntries(bool selectedOnly) {
  std::vector<Entry> out;
  const int n = Count();
  for (int i = 0; i < n; ++i) {
    if (selectedOnly && !MainWindow::LogList.Selected(i)) continue;
    const auto idx = static_cast<std::size_t>(i);
    // A row without an array element still gives an entry, with an empty text.
    out.push_back({MainWindow::LogList.Cell(i, 0), idx < Stats1::LogArray.size() ? Stats1::LogArray[idx] : std::string()});
  }
  return out;
}

// Records counts, positions, flags and the shown text, but no titles or texts of the existing
// entries. It therefore undoes filings only: an older entry deleted, renamed or edited in the
// meantime is not brought back, nor is a selection of several rows.
std::function<void()> Mark() {
  struct State {
    int count;
    double index;
    int listIndex;
    int depth;
    Text::Shared shown;
    bool changed, cancel;
  };
  auto& list = MainWindow::LogList;
  // Held through a shared pointer, so copying the returned function copies none of this state.
  auto state = std::make_shared<const State>(State{Count(), Stats1::LogListIndex, list.ListIndex(),
                                                   list.UpdateDepth(), MainWindow::Output.SharedText(),
                                                   Tools1::OutputChanged, Tools1::CancelOYes});
  return [state] {
    const State& s = *state;
    auto& rows = MainWindow::LogList;
    while (rows.UpdateDepth() > s.depth) rows.EndUpdate();
    // The loop above first closes update blocks that the command left open, down to the depth at
    // the mark; the rows are then removed inside a block of their own.
    rows.BeginUpdate();
    while (rows.ListCount() > s.count) rows.RemoveRow(rows.ListCount() - 1);
    // Keeps the old entries and one spare. With 3 entries at the mark and 2 filed since, 6
    // elements become 4.
    if (Stats1::LogArray.size() > static_cast<std::size_t>(s.count) + 1)
      Stats1::LogArray.resize(static_cast<std::size_t>(s.count) + 1);
    // The spare at index count is where the first entry filed since the mark was stored, so its
    // text must be let go too.
    for (std::size_t k = static_cast<std::size_t>(s.count); k < Stats1::LogArray.size(); ++k)
      Stats1::LogArray[k] = Text::Shared();
    Stats1::LogListCount = s.count;
    Stats1::LogListIndex = s.index;
    if (rows.ListIndex() != s.listIndex) rows.SetListIndex(s.listIndex < rows.ListCount() ? s.listIndex : -1);
    rows.EndUpdate();
    MainWindow::Output.ShareText(s.shown);
    Tools1::OutputChanged = s.changed;
    Tools1::CancelOYes = s.cancel;
  };
}

void InstallEntries(std::vector<Entry> entries, std::string_view picture, const Progress::Callback& progress) {
  Progress::Meter meter(progress);
  std::vector<Text::Shared> texts;
  texts.reserve(entries.size() + 1);
  auto& list = MainWindow::LogList;
  list.BeginUpdate();
  list.DeleteAllRows();
  for (auto& e : entries) {
    meter.Add(1);
    texts.emplace_back(std::move(e.text));
    list.AddRow(OneLine(e.title));
    list.SetRowPicture(list.ListCount() - 1, std::string(picture));
  }
  // The spare element, which also makes LogArray[0] below valid when there are no entries.
  texts.emplace_back();
  list.SetListIndex(entries.empty() ? -1 : 0);
  list.EndUpdate();

  Stats1::LogArray = std::move(texts);
  // Still the full number: the loop moved the texts out of the entries, not the entries out of the
  // vector.
  Stats1::LogListCount = static_cast<double>(entries.size());
  Stats1::LogListIndex = 0;
  MainWindow::Output.ShareText(Stats1::LogArray[0]);
  Tools1::OutputChanged = false;
  if (const auto& f = TheLinks().toolbarUpdate) f();
}

}  // namespace OutputLog

namespace Tools1 {

using namespace OutputLog;

void LogOutput(const std::string& first, const std::string& second) {
  const RunState s = ReadState();
  MainWindow::Output.SetText(std::string());
  const std::string title = ProcedureTitle(s.statProc, s.exploreCorrelation, first, second, s.controlListText);
  FileShown(title, s);
}

void LogOutput1(const std::string& first, const std::string& second) {
  const RunState s = ReadState();
  FileShown(ForecastTitle(s.chartProc, first, s.controlListText), s);
}

// Leaves the status line alone and adds no filter description.
void LogOutput2(const std::string& title) { FileEntry(title, Stats1::Out1, ReportPicture); }

void ErrorLog(const std::string& title, const std::string& message) {
  const RunState s = ReadState();
  if (!s.error1) return;
  const std::string fullTitle = title + " - Error";
  // Left empty without a control variable, which makes ErrorText drop the line and the blank line
  // after it.
  const std::string control = s.hasControl ? ControlLine(s.controlName, s.controlOp, s.controlValueLabel) : "";
  const Text::Shared text(ErrorText(fullTitle, message, control));
  MainWindow::Output.ShareText(text);
  FileEntry(fullTitle, text, ErrorPicture);
  if (const auto& f = TheLinks().markExploreGrid) f(ErrorGridRows(s.statProc));
}

void LogItemDelete() {
  auto& list = MainWindow::LogList;
  bool deleted = false;
  // From the last row up, so that a removal does not shift rows still to be looked at: with rows 1
  // and 3 selected, 3 goes first and 1 keeps its number.
  for (int row = list.ListCount() - 1; row >= 0; --row) {
    if (!list.Selected(row)) continue;
    list.RemoveRow(row);
    if (static_cast<std::size_t>(row) < Stats1::LogArray.size()) {
      Stats1::LogArray.erase(Stats1::LogArray.begin() + row);
    }
    Stats1::LogListCount = std::max(0.0, Stats1::LogListCount - 1);
    deleted = true;
  }
  // The first remaining entry becomes current even if nothing was selected; only a real deletion
  // marks the log as changed.
  if (list.ListCount() > 0) {
    list.SetListIndex(0);
    Stats1::LogListIndex = 0;
    MainWindow::Output.ShareText(Stats1::LogArray.empty() ? Text::Shared() : Stats1::LogArray[0]);
    SetStatus(list.Cell(0, 0));
    if (deleted) {
      Tools1::OutputChanged = true;
      Tools1::CancelOYes = false;
    }
  } else {
    Stats1::LogArray.assign(1, Text::Shared());
    Stats1::LogListCount = 0;
    list.DeleteAllRows();
    MainWindow::Output.SetText(std::string());
    // An empty log has nothing to save, so the flag is cleared here where a partial deletion sets
    // it.
    Tools1::OutputChanged = false;
    SetStatus(std::string(StatusReady));
  }
}

}  // namespace Tools1
