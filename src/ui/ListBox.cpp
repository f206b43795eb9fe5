#include "ui/ListBox.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/MemoryReuse.h"
#include "model/Text.h"

namespace ui {

namespace {
const std::string kEmpty;
}

ListBox::ListBox() = default;
ListBox::~ListBox() = default;

void ListBox::Changed(Change c, int a, int b) {
  if (batch_ > 0) {
    pending_ = true;
    pendingStyle_ = pendingStyle_ || c == Change::Style;
    pendingScroll_ = pendingScroll_ || c == Change::Scroll;
    return;
  }
  Notify(c, a, b);
}

void ListBox::EndUpdate() {
  if (batch_ == 1) ahead_.reset();
  if (batch_ > 0 && --batch_ == 0 && pending_) {
    // One refresh of the rows stands for the batch, plus the changes a refresh of the
    // rows does not bring: the look and the scroll position.
    const bool style = pendingStyle_, scroll = pendingScroll_;
    pending_ = pendingStyle_ = pendingScroll_ = false;
    Notify(Change::Rows);
    if (style) Notify(Change::Style);
    if (scroll) Notify(Change::Scroll);
  }
}

void ListBox::SetColumnCount(int n) {
  columns_ = std::max(1, n);
  Changed(Change::Columns);
}
void ListBox::SetColumnWidths(const std::string& w) {
  widths_ = w;
  Changed(Change::Columns);
}

std::vector<int> ListBox::ResolveWidths(const std::string& widths, int columns, int totalWidth) {
  std::vector<int> out(std::max(0, columns), 0);
  std::vector<double> share(out.size(), 0);
  std::vector<std::string> items;
  if (!Text::Trim(widths).empty()) items = Text::Split(widths, ",");
  long fixed = 0;
  double shares = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::string it = i < items.size() ? Text::Trim(items[i]) : std::string();
    if (it.empty() || it == "*") {
      share[i] = 1;
    } else if (it.back() == '*') {
      share[i] = std::max(0.0, Text::Val(it.substr(0, it.size() - 1)));
    } else if (it.back() == '%') {
      out[i] = static_cast<int>(std::trunc(totalWidth * Text::Val(it.substr(0, it.size() - 1)) / 100.0));
    } else {
      out[i] = static_cast<int>(std::trunc(Text::Val(it)));
    }
    if (out[i] < 0) out[i] = 0;
    fixed += out[i];
    shares += share[i];
  }
  if (shares > 0) {
    long remain = std::max(0L, static_cast<long>(totalWidth) - fixed);
    long given = 0;
    int last = -1;
    for (std::size_t i = 0; i < out.size(); ++i)
      if (share[i] > 0) {
        out[i] = static_cast<int>(std::trunc(remain * share[i] / shares));
        given += out[i];
        last = static_cast<int>(i);
      }
    if (last >= 0) out[last] += static_cast<int>(remain - given);
  }
  return out;
}

void ListBox::SetHasHeading(bool h) {
  hasHeading_ = h;
  Changed(Change::Columns);
}
const std::string& ListBox::Heading(int col) const {
  return (col >= 0 && col < static_cast<int>(headings_.size())) ? headings_[col] : kEmpty;
}
void ListBox::SetHeading(int col, const std::string& text) {
  if (col < 0) {
    headings_ = Text::Split(text, "\t");
  } else {
    if (col >= static_cast<int>(headings_.size())) headings_.resize(col + 1);
    headings_[col] = text;
  }
  Changed(Change::Columns);
}
Align ListBox::ColumnAlignment(int col) const {
  return (col >= 0 && col < static_cast<int>(colAlign_.size())) ? colAlign_[col] : Align::Default;
}
void ListBox::SetColumnAlignment(int col, Align a) {
  if (col < 0) return;
  if (col >= static_cast<int>(colAlign_.size())) colAlign_.resize(col + 1, Align::Default);
  colAlign_[col] = a;
  Changed(Change::Columns);
}
bool ListBox::ColumnEditable(int col) const {
  return col >= 0 && col < static_cast<int>(colEditable_.size()) && colEditable_[col];
}
void ListBox::SetColumnEditable(int col, bool e) {
  if (col < 0) return;
  if (col >= static_cast<int>(colEditable_.size())) colEditable_.resize(col + 1, false);
  colEditable_[col] = e;
  Changed(Change::Columns);
}

template <class Texts>
ListBox::Row ListBox::PlaceCells(const Texts& cells) {
  Row r;
  r.first = static_cast<std::uint32_t>(cells_.size());
  r.count = static_cast<std::uint32_t>(cells.size());
  for (const auto& c : cells) cells_.push_back(texts_.Add(c));
  return r;
}
void ListBox::DropCells(const Row& r) {
  if (r.count == 0) return;
  for (std::uint32_t k = r.first; k < r.first + r.count; ++k) {
    texts_.Drop(cells_[k]);
    cells_[k] = Text::Pool::kEmpty;
  }
  if (r.first + r.count == cells_.size()) {
    // The last cells of the array: simply gone.
    cells_.resize(r.first);
  } else {
    deadCells_ += r.count;
  }
  if ((deadCells_ > 4096 && deadCells_ > cells_.size() / 2) || texts_.WantsCompacting()) CompactCells();
}
void ListBox::CompactCells() {
  ahead_.reset();  // the arrays move
  std::vector<Text::Pool::Handle> kept;
  kept.reserve(cells_.size() - deadCells_);
  for (auto& r : rows_) {
    const auto first = static_cast<std::uint32_t>(kept.size());
    kept.insert(kept.end(), cells_.begin() + r.first, cells_.begin() + r.first + r.count);
    r.first = first;
  }
  cells_.swap(kept);
  deadCells_ = 0;
  texts_.Compact([&](auto&& visit) {
    for (auto& h : cells_) visit(h);
  });
}

void ListBox::ReserveRows(int rows, int cellsPerRow, std::size_t textBytes) {
  ahead_.reset();  // the room may move
  const std::size_t more = static_cast<std::size_t>(std::max(0, rows - ListCount()));
  rows_.reserve(rows_.size() + more);
  cells_.reserve(cells_.size() + more * static_cast<std::size_t>(cellsPerRow > 0 ? cellsPerRow : columns_));
  texts_.Reserve(textBytes);
  // Faulting the pages in never writes them, so the rows may be added meanwhile; a row
  // added beyond the room moves the arrays, and the helpers then fault in freed memory
  // at worst. Outside an update nothing would stop them, so they start only within one.
  if (batch_ > 0)
    ahead_ = MemoryReuse::FaultInAhead({MemoryReuse::SpareRoom(rows_), MemoryReuse::SpareRoom(cells_),
                                        MemoryReuse::SpareRoom(texts_.Buffer())});
}
void ListBox::AddRow(const std::vector<std::string>& cells) {
  rows_.push_back(PlaceCells(cells));
  Changed(Change::Rows);
}
void ListBox::AddRow(std::initializer_list<std::string_view> cells) {
  rows_.push_back(PlaceCells(cells));
  Changed(Change::Rows);
}
void ListBox::InsertRow(int row, const std::vector<std::string>& cells) {
  row = std::clamp(row, 0, ListCount());
  rows_.insert(rows_.begin() + row, PlaceCells(cells));
  Changed(Change::Rows);
}
void ListBox::RemoveRow(int row) {
  if (!Valid(row)) return;
  if (rows_[row].selected) --selCount_;
  const Row gone = std::move(rows_[row]);
  rows_.erase(rows_.begin() + row);
  DropCells(gone);
  Changed(Change::Rows);
}
void ListBox::MoveRow(int from, int to) {
  if (!Valid(from)) return;
  Row r = std::move(rows_[from]);
  rows_.erase(rows_.begin() + from);
  to = std::clamp(to, 0, ListCount());
  rows_.insert(rows_.begin() + to, std::move(r));
  Changed(Change::Rows);
}
void ListBox::DeleteAllRows() {
  rows_.clear();
  cells_.clear();
  texts_.Clear();
  deadCells_ = 0;
  selCount_ = 0;
  scroll_ = 0;
  Changed(Change::Rows);
}
std::string_view ListBox::CellView(int row, int col) const {
  if (!Valid(row) || col < 0) return {};
  const Row& r = rows_[row];
  return static_cast<std::uint32_t>(col) < r.count ? texts_.At(cells_[r.first + static_cast<std::uint32_t>(col)])
                                                   : std::string_view();
}
void ListBox::SetCell(int row, int col, const std::string& text) {
  if (!Valid(row) || col < 0) return;
  UserSetCell(row, col, text);
  Changed(Change::Cell, row, col);
}
void ListBox::UserSetCell(int row, int col, const std::string& text) {
  if (!Valid(row) || col < 0) return;
  Row& r = rows_[row];
  const auto need = static_cast<std::uint32_t>(col) + 1;
  if (need > r.count && r.first + r.count == cells_.size()) {
    cells_.resize(r.first + need, Text::Pool::kEmpty);
    r.count = need;
  } else if (need > r.count) {
    // The row grows past its neighbours' cells: its cells move to the end of the array.
    ahead_.reset();  // the array may move
    const auto from = static_cast<std::size_t>(r.first);
    for (std::uint32_t k = 0; k < r.count; ++k) {
      const Text::Pool::Handle h = cells_[from + k];
      cells_.push_back(h);
    }
    for (std::uint32_t k = r.first; k < r.first + r.count; ++k) cells_[k] = Text::Pool::kEmpty;
    deadCells_ += r.count;
    r.first = static_cast<std::uint32_t>(cells_.size() - r.count);
    cells_.resize(cells_.size() + (need - r.count), Text::Pool::kEmpty);
    r.count = need;
  }
  texts_.Replace(cells_[r.first + static_cast<std::uint32_t>(col)], text);
  if (texts_.WantsCompacting() || (deadCells_ > 4096 && deadCells_ > cells_.size() / 2)) CompactCells();
}

const std::string& ListBox::RowPicture(int row) const { return Valid(row) ? pictures_[rows_[row].picture] : kEmpty; }
void ListBox::SetRowPicture(int row, const std::string& pictureName) {
  if (!Valid(row)) return;
  auto it = std::find(pictures_.begin(), pictures_.end(), pictureName);
  if (it == pictures_.end()) it = pictures_.insert(pictures_.end(), pictureName);
  rows_[row].picture = static_cast<std::uint32_t>(it - pictures_.begin());
  Changed(Change::Cell, row, 0);
}
Tag ListBox::RowTag(int row) const {
  return (Valid(row) && rows_[row].extra) ? rows_[row].extra->tag : Tag{};
}
void ListBox::SetRowTag(int row, Tag t) {
  if (!Valid(row)) return;
  if (!rows_[row].extra) rows_[row].extra = std::make_unique<RowExtra>();
  rows_[row].extra->tag = std::move(t);
}

ListBox::CellExtra* ListBox::ExtraFor(int row, int col) {
  if (!Valid(row) || col < 0) return nullptr;
  auto& e = rows_[row].extra;
  if (!e) e = std::make_unique<RowExtra>();
  if (col >= static_cast<int>(e->cells.size())) e->cells.resize(col + 1);
  return &e->cells[col];
}
const ListBox::CellExtra* ListBox::FindExtra(int row, int col) const {
  if (!Valid(row) || col < 0 || !rows_[row].extra) return nullptr;
  const auto& cells = rows_[row].extra->cells;
  return col < static_cast<int>(cells.size()) ? &cells[col] : nullptr;
}
Tag ListBox::CellTag(int row, int col) const {
  auto* e = FindExtra(row, col);
  return e ? e->tag : Tag{};
}
void ListBox::SetCellTag(int row, int col, Tag t) {
  if (auto* e = ExtraFor(row, col)) e->tag = std::move(t);
}
Border ListBox::CellBorderBottom(int row, int col) const {
  auto* e = FindExtra(row, col);
  return e ? e->bottom : Border::Default;
}
void ListBox::SetCellBorderBottom(int row, int col, Border b) {
  if (auto* e = ExtraFor(row, col)) {
    e->bottom = b;
    Changed(Change::Cell, row, col);
  }
}
Border ListBox::CellBorderTop(int row, int col) const {
  auto* e = FindExtra(row, col);
  return e ? e->top : Border::Default;
}
void ListBox::SetCellBorderTop(int row, int col, Border b) {
  if (auto* e = ExtraFor(row, col)) {
    e->top = b;
    Changed(Change::Cell, row, col);
  }
}
Border ListBox::CellBorderLeft(int row, int col) const {
  auto* e = FindExtra(row, col);
  return e ? e->left : Border::Default;
}
void ListBox::SetCellBorderLeft(int row, int col, Border b) {
  if (auto* e = ExtraFor(row, col)) {
    e->left = b;
    Changed(Change::Cell, row, col);
  }
}
Border ListBox::CellBorderRight(int row, int col) const {
  auto* e = FindExtra(row, col);
  return e ? e->right : Border::Default;
}
void ListBox::SetCellBorderRight(int row, int col, Border b) {
  if (auto* e = ExtraFor(row, col)) {
    e->right = b;
    Changed(Change::Cell, row, col);
  }
}
bool ListBox::CellIsCheckBox(int row, int col) const {
  auto* e = FindExtra(row, col);
  return e && e->checkBox;
}
void ListBox::SetCellCheckBox(int row, int col, bool checkBox) {
  if (auto* e = ExtraFor(row, col)) {
    e->checkBox = checkBox;
    Changed(Change::Cell, row, col);
  }
}
bool ListBox::CellCheck(int row, int col) const {
  auto* e = FindExtra(row, col);
  return e && e->checked;
}
void ListBox::SetCellCheck(int row, int col, bool checked) {
  if (auto* e = ExtraFor(row, col)) {
    e->checked = checked;
    Changed(Change::Cell, row, col);
  }
}
void ListBox::UserSetCellCheck(int row, int col, bool checked) {
  if (auto* e = ExtraFor(row, col)) e->checked = checked;
}
bool ListBox::CellBold(int row, int col) const {
  auto* e = FindExtra(row, col);
  return e && e->bold;
}
void ListBox::SetCellBold(int row, int col, bool b) {
  if (auto* e = ExtraFor(row, col)) {
    e->bold = b;
    Changed(Change::Cell, row, col);
  }
}
Align ListBox::CellAlignment(int row, int col) const {
  auto* e = FindExtra(row, col);
  return (e && e->align != Align::Default) ? e->align : ColumnAlignment(col);
}
void ListBox::SetCellAlignment(int row, int col, Align a) {
  if (auto* e = ExtraFor(row, col)) {
    e->align = a;
    Changed(Change::Cell, row, col);
  }
}
bool ListBox::CellEditable(int row, int col) const {
  auto* e = FindExtra(row, col);
  return (e && e->editable) || ColumnEditable(col);
}
void ListBox::SetCellEditable(int row, int col, bool ed) {
  if (auto* e = ExtraFor(row, col)) e->editable = ed;
}
void ListBox::EditCell(int row, int col) {
  if (Valid(row) && col >= 0) Notify(Change::Focus, row, col);
}

void ListBox::SetSelectionType(Selection s) {
  selType_ = s;
  if (s == Selection::Single && selCount_ > 1) SetListIndex(ListIndex());
}
bool ListBox::Selected(int row) const { return Valid(row) && rows_[row].selected; }
void ListBox::SetSelected(int row, bool sel) {
  if (!Valid(row) || rows_[row].selected == sel) return;
  if (sel && selType_ == Selection::Single && selCount_ > 0) {
    for (auto& r : rows_) r.selected = false;
    selCount_ = 0;
  }
  rows_[row].selected = sel;
  selCount_ += sel ? 1 : -1;
  Changed(Change::Selection);
}
int ListBox::ListIndex() const {
  if (selCount_ == 0) return -1;
  for (int i = 0; i < ListCount(); ++i)
    if (rows_[i].selected) return i;
  return -1;
}
void ListBox::SetListIndex(int row) {
  if (selCount_ > 0)
    for (auto& r : rows_) r.selected = false;
  selCount_ = 0;
  if (Valid(row)) {
    rows_[row].selected = true;
    selCount_ = 1;
  }
  Changed(Change::Selection);
}
void ListBox::UserSetSelection(const std::vector<int>& rows) {
  if (selCount_ > 0)
    for (auto& r : rows_) r.selected = false;
  selCount_ = 0;
  for (int i : rows)
    if (Valid(i) && !rows_[i].selected) {
      rows_[i].selected = true;
      ++selCount_;
      if (selType_ == Selection::Single) break;
    }
}

void ListBox::SetScrollPosition(int row) {
  scroll_ = std::max(0, row);
  Changed(Change::Scroll);
}
void ListBox::SetScrollPositionX(int x) {
  scrollX_ = std::max(0, x);
  Changed(Change::Scroll);
}
void ListBox::SetDefaultRowHeight(int h) {
  rowHeight_ = h;
  Changed(Change::Style);
}
void ListBox::SetTextFont(const std::string& f, double size) {
  font_ = f;
  textSize_ = size;
  Changed(Change::Style);
}
void ListBox::SetGridLines(int horizontal, int vertical) {
  gridH_ = horizontal;
  gridV_ = vertical;
  Changed(Change::Style);
}

}  // namespace ui

namespace ui {
void ListBox::SetScrollBars(int horizontal, int vertical) {
  sbH_ = horizontal;
  sbV_ = vertical;
  Changed(Change::Style);
}
}  // namespace ui
