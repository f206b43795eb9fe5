#pragma once
// What the Output Log page does with the user's actions on its entry list and
// report text area. The page writes the user's selection into
// MainWindow::LogList before it calls these, and shows MainWindow::Output after.
//
// The log counts as changed (Tools1::OutputChanged, and the close question armed
// again) only when an entry is filed, retitled, edited or deleted; showing an
// entry changes nothing.
#include <functional>
#include <string>

namespace OutputPage {

struct Hooks {
  // True while a procedure or calculator run is writing its report; edits of
  // the text area are not stored then. Unset: no run.
  std::function<bool()> runInProgress;
};
Hooks& TheHooks();
void ResetHooks();

// A click on a row: that entry becomes current and is shown; the status line
// shows its title, three blanks and the filter description.
void ClickRow(int row);
// A key released in the list: the selected entry becomes current and is shown,
// its title alone on the status line. Nothing happens while no row is selected.
void ListKeyUp();
// Deletes the entries whose rows are selected.
void DeleteSelected();
// The user gave row a new title (one line). Returns the title stored.
std::string RenameRow(int row, const std::string& title);
// The text area's text changed by the user: stored as the text of the current
// entry unless the log is empty or a run is in progress. True when the entry's
// text changed.
bool TextEdited(const std::string& text);
// Whether the "Output Log is Empty" notice shows over the text area.
bool ShowsEmptyNotice();

}  // namespace OutputPage
