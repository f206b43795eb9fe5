#pragma once
// Core models of the Output Log page's two controls that the output log writes:
// the entry list and the report text area. The Qt page shows them and writes the
// user's changes (selection, a renamed title, edited text) back before calling
// the core.
#include <string>
#include <vector>

namespace MainWindow {

struct LogListRow {
  std::string Title;    // the only cell: the entry's title
  std::string Picture;  // row picture by name ("Output109", "Output110" or none)
  bool Selected = false;
};

// The entry list: one column, one row per log entry, several rows selectable.
class LogListBox {
 public:
  std::string Heading = "Output List";
  std::vector<LogListRow> Rows;

  int RowCount() const { return static_cast<int>(Rows.size()); }
  void AddRow(const std::string& title);
  // Out-of-range rows are ignored.
  void RemoveRow(int row);
  void DeleteAllRows() { Rows.clear(); }
  // First selected row, -1 when none.
  int ListIndex() const;
  // Selects this row alone; -1 (or a row that does not exist) clears the selection.
  void SetListIndex(int row);
  bool Selected(int row) const;
  void SetSelected(int row, bool selected);
  // Text of a row's cell; empty for a row that does not exist.
  std::string Cell(int row) const;
  void SetCell(int row, const std::string& text);
  std::string RowPicture(int row) const;
  void SetRowPicture(int row, const std::string& picture);
};

// The report text area: the text of the entry shown.
struct OutputTextArea {
  std::string Text;
};

extern LogListBox LogList;
extern OutputTextArea Output;

// Both controls back to their state when the window opens: no rows, no text.
void ResetOutputControls();

}  // namespace MainWindow
