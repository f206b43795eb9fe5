/*
 * Keeps both controls as plain data, with the selection stored as a flag in each row, so it moves
 * with its row and there is no separate index to keep in step. Methods that take a row number
 * check its range first, so the -1 from ListIndex can be passed on: reads then give an empty
 * string or false, and writes change nothing.
 */
#include "output/LogControls.h"

namespace MainWindow {

LogListBox LogList;
OutputTextArea Output;

void ResetOutputControls() {
  LogList = LogListBox{};
  Output = OutputTextArea{};
}

void LogListBox::AddRow(const std::string& title) { Rows.push_back(LogListRow{title, {}, false}); }

// Later rows move up by one, so a caller removing several by number has to go from the last to the
// first.
void LogListBox::RemoveRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  Rows.erase(Rows.begin() + row);
}

int LogListBox::ListIndex() const {
  for (int i = 0; i < RowCount(); ++i) {
    if (Rows[static_cast<std::size_t>(i)].Selected) return i;
  }
  return -1;
}

void LogListBox::SetListIndex(int row) {
  // Clearing comes before the range check, which is how -1 ends up deselecting everything.
  for (auto& r : Rows) r.Selected = false;
  if (row >= 0 && row < RowCount()) Rows[static_cast<std::size_t>(row)].Selected = true;
}

bool LogListBox::Selected(int row) const {
  return row >= 0 && row < RowCount() && Rows[static_cast<std::size_t>(row)].Selected;
}

void LogListBox::SetSelected(int row, bool selected) {
  if (row >= 0 && row < RowCount()) Rows[static_cast<std::size_t>(row)].Selected = selected;
}

std::string LogListBox::Cell(int row) const {
  return (row >= 0 && row < RowCount()) ? Rows[static_cast<std::size_t>(row)].Title : std::string();
}

void LogListBox::SetCell(int row, const std::string& text) {
  if (row >= 0 && row < RowCount()) Rows[static_cast<std::size_t>(row)].Title = text;
}

std::string LogListBox::RowPicture(int row) const {
  return (row >= 0 && row < RowCount()) ? Rows[static_cast<std::size_t>(row)].Picture : std::string();
}

void LogListBox::SetRowPicture(int row, const std::string& picture) {
  if (row >= 0 && row < RowCount()) Rows[static_cast<std::size_t>(row)].Picture = picture;
}

}  // namespace MainWindow
