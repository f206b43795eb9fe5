#pragma once
// List box model: rows of text cells under optional headings. A row may hold more
// cells than the list has columns (hidden data cells travel with their row); rows and
// cells carry tags, per-cell rules and style, and a row may show a picture by name.
//
// A results grid may hold millions of rows, so rows are small: the cells of all rows lie
// in one buffer (a row's cells together, each its length and then its bytes), a row keeps
// where its cells lie, its picture and whether it is selected in 12 bytes, row pictures
// are names kept once, and tags, rules and styles only where a row has any.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/Control.h"

namespace MemoryReuse {
class Prefault;
}

namespace ui {

using Tag = std::variant<std::monostate, bool, double, std::string>;

enum class Border { Default, None, ThinDotted, ThinSolid, ThickSolid, DoubleThinSolid };
enum class Align { Default, Left, Center, Right };
enum class Selection { Single, Multiple };

class ListBox : public Control {
 public:
  ListBox();
  ~ListBox() override;

  // Columns ------------------------------------------------------------
  int ColumnCount() const { return columns_; }
  void SetColumnCount(int n);
  // Widths as written: a comma-separated list of pixels ("100"), percentages of the
  // list's width ("40%") and shares of what is left ("*", "2*"); a column without an
  // entry takes a share; entries beyond the column count are ignored.
  const std::string& ColumnWidths() const { return widths_; }
  void SetColumnWidths(const std::string& w);
  std::vector<int> ColumnWidthsPx(int totalWidth) const { return ResolveWidths(widths_, columns_, totalWidth); }
  static std::vector<int> ResolveWidths(const std::string& widths, int columns, int totalWidth);

  bool HasHeading() const { return hasHeading_; }
  void SetHasHeading(bool h);
  const std::string& Heading(int col) const;
  // col -1 sets every heading from one tab-separated text.
  void SetHeading(int col, const std::string& text);
  Align ColumnAlignment(int col) const;
  void SetColumnAlignment(int col, Align a);
  // Cells of an editable column (or an editable cell) are typed in place.
  bool ColumnEditable(int col) const;
  void SetColumnEditable(int col, bool e);

  // Rows ---------------------------------------------------------------
  int ListCount() const { return static_cast<int>(rows_.size()); }
  int LastIndex() const { return ListCount() - 1; }
  // Adds a row whose cells are the given texts (the first is column 0).
  void AddRow(const std::vector<std::string>& cells);
  void AddRow(std::initializer_list<std::string_view> cells);
  void AddRow(const std::string& first) { AddRow({std::string_view(first)}); }
  void InsertRow(int row, const std::vector<std::string>& cells);
  // Rows laid out apart from the list, so that the parts of a long listing are written on
  // several threads at once and added in order: each row's cells as the list keeps them.
  class RowsPart {
   public:
    void Reserve(std::size_t rows, std::size_t textBytes);
    void Put(std::initializer_list<std::string_view> cells);
    void Clear();
    std::size_t Rows() const { return at_.size(); }

   private:
    friend class ListBox;
    std::string bytes_;
    std::vector<std::uint64_t> at_;  // where each row's cells begin in bytes_
  };
  // Adds the part's rows at the end, as AddRow would add them one by one.
  void AddRows(const RowsPart& part);
  // Makes room for this many rows in all, of about this many cells each (0: the column
  // count) and this many bytes of text in all, so a long listing is added without regrowing.
  // Large fresh room is faulted in by other cores while the rows are added, until the
  // update ends.
  void ReserveRows(int rows, int cellsPerRow = 0, std::size_t textBytes = 0);
  void RemoveRow(int row);
  // Moves a row whole (cells, picture, selection) to stand at index `to` of the rows
  // that remain once it is taken out.
  void MoveRow(int from, int to);
  void DeleteAllRows();
  std::string Cell(int row, int col) const { return std::string(CellView(row, col)); }
  // The cell's text without a copy, valid until the list next changes.
  std::string_view CellView(int row, int col) const;
  void SetCell(int row, int col, const std::string& text);
  // The text of column 0.
  std::string List(int row) const { return Cell(row, 0); }
  // Written by the window when the user edits a cell: no echo back to the widget.
  void UserSetCell(int row, int col, const std::string& text);

  // The rows' texts kept without a copy (a store of a results grid keeps them so): the
  // buffer the cells lie in, shared, and where a row's cells lie in it (read one with
  // CellIn). The list never rewrites bytes a row names while another holds the buffer:
  // a changed row is written anew at the buffer's end, and clearing or compacting the rows
  // moves the list to a buffer of its own.
  std::shared_ptr<const std::string> SharedCells() const { return cells_; }
  std::uint64_t CellsAt(int row) const { return Valid(row) ? rows_[row].At() : 0; }
  static std::string_view CellIn(const std::string& cells, std::uint64_t at, int col);
  // Makes the rows of an empty list the rows lying at `at` in `cells`, a buffer a list
  // shared (SharedCells), without copying their texts: the keeper's rows come back as
  // they were kept. False, with nothing changed, when the list holds rows.
  bool AdoptRows(std::shared_ptr<const std::string> cells, std::span<const std::uint64_t> at);

  // Counts the changes to rows before the last one (a text, a rule, a look or the picture
  // of such a row) and every row inserted, moved or removed, the rows cleared or taken
  // over; rows added at the end and changes to the last row leave it. A keeper of a copy
  // of the rows (a results store) that finds the count as it was at its copy, and no fewer
  // rows, holds every row before the last it copied as the list still has it.
  std::uint64_t Rewrites() const { return rewrites_; }
  // The first rows, by whose texts a window measures the list's columns.
  static constexpr int kMeasuredRows = 500;
  // Counts the changes to the texts of those of the first kMeasuredRows rows that stand
  // before the last one, and every row inserted, moved or removed among them, the rows
  // cleared or taken over: a window that finds the count as it was when it measured those
  // rows measures only the rows it has not measured yet.
  std::uint64_t MeasuredRewrites() const { return measuredRewrites_; }

  const std::string& RowPicture(int row) const;
  void SetRowPicture(int row, const std::string& pictureName);
  Tag RowTag(int row) const;
  void SetRowTag(int row, Tag t);
  Tag CellTag(int row, int col) const;
  void SetCellTag(int row, int col, Tag t);
  Border CellBorderBottom(int row, int col) const;
  void SetCellBorderBottom(int row, int col, Border b);
  Border CellBorderTop(int row, int col) const;
  void SetCellBorderTop(int row, int col, Border b);
  bool CellBold(int row, int col) const;
  void SetCellBold(int row, int col, bool b);
  Align CellAlignment(int row, int col) const;
  void SetCellAlignment(int row, int col, Align a);
  Border CellBorderLeft(int row, int col) const;
  void SetCellBorderLeft(int row, int col, Border b);
  Border CellBorderRight(int row, int col) const;
  void SetCellBorderRight(int row, int col, Border b);
  // A check-box cell shows a box the user switches; its mark is kept with the cell.
  bool CellIsCheckBox(int row, int col) const;
  void SetCellCheckBox(int row, int col, bool checkBox);
  bool CellCheck(int row, int col) const;
  void SetCellCheck(int row, int col, bool checked);
  // Written by the window when the user switches the box: no echo back.
  void UserSetCellCheck(int row, int col, bool checked);
  bool CellEditable(int row, int col) const;
  void SetCellEditable(int row, int col, bool e);
  // Opens the cell for typing in the window.
  void EditCell(int row, int col);

  // Selection ----------------------------------------------------------
  Selection SelectionType() const { return selType_; }
  void SetSelectionType(Selection s);
  bool Selected(int row) const;
  void SetSelected(int row, bool sel);
  int SelCount() const { return static_cast<int>(selected_.size()); }
  // The first selected row, -1 when none. Reading and setting it cost the same however
  // long the list is.
  int ListIndex() const;
  // Selects exactly that row (-1 selects none).
  void SetListIndex(int row);
  // Written by the window from the user's selection: no echo back.
  void UserSetSelection(const std::vector<int>& rows);

  // View ---------------------------------------------------------------
  int ScrollPosition() const { return scroll_; }
  void SetScrollPosition(int row);
  int ScrollPositionX() const { return scrollX_; }
  void SetScrollPositionX(int x);
  void UserSetScroll(int row, int x) { scroll_ = row; scrollX_ = x; }
  int DefaultRowHeight() const { return rowHeight_; }  // 0 = the system's
  void SetDefaultRowHeight(int h);
  const std::string& TextFont() const { return font_; }
  double TextSize() const { return textSize_; }  // 0 = the system size
  void SetTextFont(const std::string& f, double size);
  // Grid lines: 0 system default, 1 none, 2 thin dotted, 3 thin solid.
  int GridLinesHorizontal() const { return gridH_; }
  int GridLinesVertical() const { return gridV_; }
  void SetGridLines(int horizontal, int vertical);
  // Scroll bars: 0 never, 1 when needed, 2 always.
  int ScrollBarHorizontal() const { return sbH_; }
  int ScrollBarVertical() const { return sbV_; }
  void SetScrollBars(int horizontal, int vertical);

  // Many changes in a row: the window hears once, at EndUpdate.
  void BeginUpdate() { ++batch_; }
  // How many BeginUpdate calls wait for their EndUpdate.
  int UpdateDepth() const { return batch_; }
  void EndUpdate();

 private:
  struct CellExtra {
    Tag tag;
    Border top = Border::Default, bottom = Border::Default, left = Border::Default, right = Border::Default;
    bool bold = false;
    bool checkBox = false, checked = false;
    bool editable = false;
    Align align = Align::Default;
  };
  struct RowExtra {
    Tag tag;
    std::vector<CellExtra> cells;
  };
  struct Row {
    // Where its cells lie in the buffer (40 bits), its picture (an index in pictures_,
    // 0: none; 24 bits), its tags and styles (an index in extras_, 0: none; 31 bits, the
    // top bit spare).
    std::uint32_t atLow = 0, atHigh = 0, extraSel = 0;
    std::uint64_t At() const { return atLow | (static_cast<std::uint64_t>(atHigh & 0xFFu) << 32); }
    void SetAt(std::uint64_t at) {
      atLow = static_cast<std::uint32_t>(at);
      atHigh = (atHigh & ~0xFFu) | static_cast<std::uint32_t>(at >> 32);
    }
    std::uint32_t Picture() const { return atHigh >> 8; }
    void SetPicture(std::uint32_t p) { atHigh = (atHigh & 0xFFu) | (p << 8); }
    std::uint32_t Extra() const { return extraSel & 0x7FFFFFFFu; }
    void SetExtra(std::uint32_t e) { extraSel = (extraSel & 0x80000000u) | e; }
  };
  bool Valid(int row) const { return row >= 0 && row < ListCount(); }
  // Writes the cells at the end of the buffer and gives where they lie.
  template <class Texts>
  std::uint64_t PlaceCells(const Texts& cells);
  // The bytes a row's cells take in the buffer.
  std::size_t CellBytes(const Row& r) const;
  // A change to this row: one before the last counts as a rewrite.
  void Rewriting(int row) { rewrites_ += row < LastIndex() ? 1 : 0; }
  // A change to the texts of this row, or rows inserted, moved or removed from it on.
  void Remeasuring(int row, bool textOnly) {
    measuredRewrites_ += row < kMeasuredRows && (!textOnly || row < LastIndex()) ? 1 : 0;
  }
  // The cells of a removed or rewritten row are no longer any row's.
  void DropCells(const Row& r);
  // Rewrites the buffer without the bytes no row names, once they are the most.
  bool WantsCompacting() const;
  void CompactCells();
  void DropExtra(Row& r);
  RowExtra* RowExtraFor(int row);  // created on demand; null for a bad row
  const RowExtra* FindRowExtra(int row) const;
  CellExtra* ExtraFor(int row, int col);  // created on demand; null for a bad row
  const CellExtra* FindExtra(int row, int col) const;
  void Changed(Change c, int a = -1, int b = -1);
  // The selected rows from `from` on move by `by` (a row inserted or removed before them).
  void ShiftSelection(int from, int by);

  int columns_ = 1;
  std::string widths_;
  bool hasHeading_ = false;
  std::vector<std::string> headings_;
  std::vector<Align> colAlign_;
  std::vector<bool> colEditable_;
  std::vector<Row> rows_;
  std::uint64_t rewrites_ = 0;
  std::uint64_t measuredRewrites_ = 0;
  std::shared_ptr<std::string> cells_;
  std::size_t deadBytes_ = 0;  // bytes of the buffer that no row names
  // Where the row written last lies: at the buffer's end, so cells added to it may be
  // appended in place.
  static constexpr std::uint64_t kNoTail = ~std::uint64_t{0};
  std::uint64_t tailAt_ = kNoTail;
  // The cell read last (the row, the column, where its length lies and where the next
  // cell's does, the row's count of cells), so that reading on along the row starts
  // there; forgotten at any change.
  struct ReadAt {
    int row = -1, col = 0;
    std::uint64_t at = 0, next = 0;
    std::size_t count = 0;
  };
  mutable ReadAt read_;
  std::vector<std::unique_ptr<RowExtra>> extras_{1};  // extras_[0] stands for none
  std::vector<std::uint32_t> freeExtras_;            // indexes in extras_ to use again
  std::vector<std::string> pictures_{std::string()};
  Selection selType_ = Selection::Single;
  std::set<int> selected_;  // the selected rows, in order
  int scroll_ = 0, scrollX_ = 0;
  int rowHeight_ = 0;
  std::string font_ = "System";
  double textSize_ = 0;
  int gridH_ = 0, gridV_ = 0;
  int sbH_ = 1, sbV_ = 1;
  int batch_ = 0;
  bool pending_ = false;
  bool pendingStyle_ = false;   // a batch changed the look (scroll bars, font, grid lines)
  bool pendingScroll_ = false;  // a batch moved the scroll position
  std::unique_ptr<MemoryReuse::Prefault> ahead_;  // the reserved room being faulted in
};

}  // namespace ui
