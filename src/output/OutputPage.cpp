/*
 * Turns clicks, key releases, retitling and typing on the log page into changes of shared log
 * state. Stats1 holds the entry texts and the current index, MainWindow the list and the text
 * area. Show sets that index and TextEdited stores under it, so an edit goes to whichever entry is
 * current at that moment.
 */
#include "output/OutputPage.h"

#include "model/Text.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/OutputLogControls.h"

namespace OutputPage {

namespace {

Hooks& HookSlot() {
  static Hooks hooks;
  return hooks;
}

int Count() {
  const auto n = Text::TruncIndex(Stats1::LogListCount);
  // A negative count reads as 0, so the row checks below then reject every row.
  return n < 0 ? 0 : static_cast<int>(n);
}

void SetStatus(const std::string& text) {
  if (const auto& f = OutputLog::TheLinks().setStatus) f(text);
}

void Show(int row) {
  Stats1::LogListIndex = row;
  const auto idx = static_cast<std::size_t>(row);
  // Count and array size are checked separately: with a count of 4 but 3 texts, row 3 gets a
  // default Text::Shared.
  MainWindow::Output.ShareText(idx < Stats1::LogArray.size() ? Stats1::LogArray[idx] : Text::Shared());
}

void MarkChanged() {
  Tools1::OutputChanged = true;
  Tools1::CancelOYes = false;
}

}  // namespace

Hooks& TheHooks() { return HookSlot(); }
void ResetHooks() { HookSlot() = Hooks{}; }

void ClickRow(int row) {
  if (row < 0 || row >= Count()) return;
  Show(row);
  const auto& read = OutputLog::TheLinks().readRunState;
  const std::string filter = read ? read().filterMsg : std::string();
  SetStatus(MainWindow::LogList.Cell(row, 0) + "   " + filter);
}

void ListKeyUp() {
  const int row = MainWindow::LogList.ListIndex();
  if (Count() == 0 || row < 0 || row >= Count()) return;
  Show(row);
  SetStatus(MainWindow::LogList.Cell(row, 0));
}

void DeleteSelected() { Tools1::LogItemDelete(); }

std::string RenameRow(int row, const std::string& title) {
  const std::string stored = OutputLog::OneLine(title);
  if (row < 0 || row >= MainWindow::LogList.ListCount()) return stored;
  // An unchanged title must not mark the log as changed.
  if (MainWindow::LogList.Cell(row, 0) != stored) {
    MainWindow::LogList.SetCell(row, 0, stored);
    MarkChanged();
  }
  return stored;
}

bool TextEdited(const std::string& text) {
  // `text` may be the area's own text, which ShareText lets go of: only the copy is read after.
  const Text::Shared edited(text);  // the area and the entry hold one copy
  MainWindow::Output.ShareText(edited);
  const auto& run = TheHooks().runInProgress;
  // The area already has the new text, so an edit during a run stays visible but leaves the entry
  // alone.
  if (run && run()) return false;
  const auto idx = Text::TruncIndex(Stats1::LogListIndex);
  if (idx < 0 || idx >= Count() || static_cast<std::size_t>(idx) >= Stats1::LogArray.size()) return false;
  auto& stored = Stats1::LogArray[static_cast<std::size_t>(idx)];
  if (stored == edited) return false;
  stored = edited;
  MarkChanged();
  return true;
}

bool ShowsEmptyNotice() { return Count() == 0 && MainWindow::Output.Text().empty(); }

}  // namespace OutputPage
