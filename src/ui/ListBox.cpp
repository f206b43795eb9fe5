/*
 * Keeps the rows, selection, look and scroll state of a list and tells the window what changed.
 * Every cell text lies in one shared byte buffer; a row holds only an offset into it, so texts are
 * appended, never shifted, when rows are inserted or moved. Bytes that rows leave behind are
 * counted and squeezed out once they outweigh the rest. Tags and cell looks live in side records
 * made on first write. Setters mostly end in Changed, which notifies at once or, between
 * BeginUpdate and EndUpdate, only notes that something happened.
 */
#include "ui/ListBox.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "base/MemoryReuse.h"
#include "model/Text.h"

namespace ui {

namespace {
// Heading and RowPicture return references, so an index out of range needs a string that outlives
// the call.
const std::string kEmpty;

// A size as 7 bits a byte, the low bits first; the top bit of a byte says more follow.
void PutSize(std::string& out, std::size_t n) {
  // For 300 the low seven bits are 0x2C, written as 0xAC with the top bit set; 300 >> 7 is 2,
  // written as 0x02.
  while (n >= 0x80) {
    out.push_back(static_cast<char>((n & 0x7F) | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<char>(n));
}
// The bytes PutSize writes for n.
std::size_t SizeBytes(std::size_t n) {
  // Zero still takes a byte; 127 takes one and 128 takes two.
  std::size_t bytes = 1;
  for (; n >= 0x80; n >>= 7) ++bytes;
  return bytes;
}
// Leaves p just past the size. The end is known only by a byte with a clear top bit, so p must
// stand where PutSize wrote: 0xAC 0x02 gives 44 + (2 << 7) = 300.
std::size_t GetLongSize(const char*& p) {
  std::size_t n = 0;
  for (int shift = 0;; shift += 7) {
    const auto b = static_cast<unsigned char>(*p++);
    n |= static_cast<std::size_t>(b & 0x7F) << shift;
    if ((b & 0x80) == 0) return n;
  }
}
// Nearly every cell is shorter than 128 bytes: its length is one byte.
inline std::size_t GetSize(const char*& p) {
  const auto b = static_cast<unsigned char>(*p);
  if (b < 0x80) [[likely]] {
    ++p;
    return b;
  }
  // p has not moved yet, so the long form is read from its first byte.
  return GetLongSize(p);
}
// A row's cells as the buffer holds them: their count, then each cell's length and bytes.
template <class Texts>
void PutCells(std::string& out, const Texts& cells) {
  // The cells "ab" and "" become five bytes: count 2, length 2, 'a', 'b', length 0.
  PutSize(out, cells.size());
  for (const auto& c : cells) {
    const std::string_view t(c);
    PutSize(out, t.size());
    out.append(t);
  }
}
}  // namespace

// cells_ is never null from here on: it is replaced only by another buffer, and the methods use it
// without asking.
ListBox::ListBox() : cells_(std::make_shared<std::string>()) {}
// Defined here because the header only declares Prefault, and destroying ahead_ needs the whole
// type.
ListBox::~ListBox() = default;

// Within a batch the row and column are dropped: a cell change is later covered by the refresh of
// all rows.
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
  // Only the outermost EndUpdate stops the helpers, and it does so before any listener runs and
  // may change the list.
  if (batch_ == 1) ahead_.reset();
  if (batch_ > 0 && --batch_ == 0 && pending_) {
    // One refresh of the rows stands for the batch, plus the changes a refresh of the
    // rows does not bring: the look and the scroll position.
    const bool style = pendingStyle_, scroll = pendingScroll_;
    // Cleared before notifying, so a listener that opens a batch of its own starts with clean
    // flags.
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

// Fixed widths and percentages are taken first, and the shares divide the rest. "100,40%,*,2*" at
// 500 pixels gives 100 and 200, leaving 200 for three shares: 66 and 133 after truncation, and the
// pixel left over makes the last 134.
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
      // A share of zero or less leaves the column at width 0 and out of the division below.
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
    // When the fixed columns already exceed the total, share columns get 0; the fixed ones are not
    // shrunk to fit.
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
    // Headings may be set beyond the column count; any gap is filled with empty ones.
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
  // Columns skipped on the way to col get Default, the same answer ColumnAlignment gives for a
  // column never set.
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

// The result is an offset and not an address, so it stays good when the buffer grows and moves.
template <class Texts>
std::uint64_t ListBox::PlaceCells(const Texts& cells) {
  std::string& buf = *cells_;
  const std::uint64_t at = buf.size();
  // A text read from this list's own buffer would move as the buffer grows.
  const char* lo = buf.data();
  const char* hi = lo + buf.capacity();
  bool inside = false;
  for (const auto& c : cells) {
    const std::string_view t(c);
    // This happens when a row is added from CellView results of the same list. Empty texts copy no
    // bytes, so where they point does not matter.
    inside = inside || (!t.empty() && t.data() >= lo && t.data() < hi);
  }
  if (inside) {
    std::string row;
    PutCells(row, cells);
    buf.append(row);
  } else {
    PutCells(buf, cells);
  }
  tailAt_ = at;
  return at;
}
// Steps over every cell, as a row's size is stored nowhere; the cost grows with the count of
// cells.
std::size_t ListBox::CellBytes(const Row& r) const {
  static_assert(sizeof(Row) == 12, "a row of a long listing takes 12 bytes");
  const char* const start = cells_->data() + r.At();
  const char* p = start;
  // The right side runs first and moves p past the length; then the text's size is added to the
  // moved p.
  for (std::size_t n = GetSize(p); n > 0; --n) p += GetSize(p);
  return static_cast<std::size_t>(p - start);
}
// The row must already be out of rows_, since compacting walks rows_ and would otherwise keep its
// cells.
void ListBox::DropCells(const Row& r) {
  const std::size_t bytes = CellBytes(r);
  // With a keeper on the buffer even the last row's bytes must stay, so they are only counted as
  // dead.
  if (r.At() + bytes == cells_->size() && cells_.use_count() == 1) {
    cells_->resize(r.At());  // the last row of the buffer: simply gone
    // Which row now ends the buffer is not known, as buffer order need not be row order.
    tailAt_ = kNoTail;
  } else {
    deadBytes_ += bytes;
  }
  if (WantsCompacting()) CompactCells();
}
// Both limits must be passed: more than 65536 dead bytes, so small lists are left alone, and more
// than half the buffer, so the copying is paid for by the bytes dropped.
bool ListBox::WantsCompacting() const { return deadBytes_ > (std::size_t{1} << 16) && deadBytes_ > cells_->size() / 2; }
// Copies the rows' cells in row order into a new buffer. Offsets change, so the remembered read
// position is forgotten; SetAt leaves each row's picture and extra index untouched.
void ListBox::CompactCells() {
  read_.row = -1;
  ahead_.reset();  // the buffer moves
  std::string kept;
  // Sizes are unsigned: without the min, a dead count above the buffer's size would wrap to a huge
  // reservation.
  kept.reserve(cells_->size() - std::min(deadBytes_, cells_->size()));
  for (auto& r : rows_) {
    const std::size_t bytes = CellBytes(r);
    const std::uint64_t at = kept.size();
    kept.append(*cells_, r.At(), bytes);
    r.SetAt(at);
  }
  // A buffer shared with a keeper of the rows stays as it is, for the keeper.
  if (cells_.use_count() == 1) cells_->swap(kept);
  else cells_ = std::make_shared<std::string>(std::move(kept));
  deadBytes_ = 0;
  // Rows were copied in order, so the last row is also the last in the buffer.
  tailAt_ = rows_.empty() ? kNoTail : rows_.back().At();
}
void ListBox::ReserveRows(int rows, int cellsPerRow, std::size_t textBytes) {
  ahead_.reset();  // the room may move
  // rows is a total: with 200 rows present, asking for 1000 makes room for 800 more. A total below
  // the present count adds no row room.
  const std::size_t more = static_cast<std::size_t>(std::max(0, rows - ListCount()));
  rows_.reserve(rows_.size() + more);
  // Each cell's length takes a byte (texts below 128 bytes), each row its count.
  const std::size_t cells = more * static_cast<std::size_t>(cellsPerRow > 0 ? cellsPerRow : columns_);
  cells_->reserve(cells_->size() + textBytes + cells + more);
  // Faulting the pages in never writes them, so the rows may be added meanwhile; a row
  // added beyond the room moves the arrays, and the helpers then fault in freed memory
  // at worst. Outside an update nothing would stop them, so they start only within one.
  if (batch_ > 0) {
    MemoryReuse::FillOnSmallPages({MemoryReuse::SpareRoom(rows_), MemoryReuse::SpareRoom(*cells_)});
    ahead_ = MemoryReuse::FaultInAhead({MemoryReuse::SpareRoom(rows_), MemoryReuse::SpareRoom(*cells_)});
  }
}
// read_ may stay: it holds offsets, and an added row moves no other row's cells.
void ListBox::AddRow(const std::vector<std::string>& cells) {
  Row r;
  r.SetAt(PlaceCells(cells));
  rows_.push_back(r);
  Changed(Change::Rows);
}
void ListBox::AddRow(std::initializer_list<std::string_view> cells) {
  Row r;
  r.SetAt(PlaceCells(cells));
  rows_.push_back(r);
  Changed(Change::Rows);
}
void ListBox::RowsPart::Reserve(std::size_t rows, std::size_t textBytes) {
  at_.reserve(rows);
  bytes_.reserve(textBytes);
}
// The start is noted before any byte is written, relative to this part; AddRows turns it into a
// place in the list's buffer.
void ListBox::RowsPart::Put(std::initializer_list<std::string_view> cells) {
  at_.push_back(bytes_.size());
  // A row of short cells, the common one, is put together apart and written at once.
  char row[256];
  std::size_t n = 0;
  bool fits = cells.size() < 0x80;
  if (fits) row[n++] = static_cast<char>(cells.size());
  for (const std::string_view c : cells) {
    // A count byte and two cells of 127 bytes would need 1 + 128 + 128 = 257 bytes, one too many.
    // Nothing has reached bytes_ yet, so PutCells can start over from the first cell.
    if (!fits || c.size() >= 0x80 || n + 1 + c.size() > sizeof row) {
      fits = false;
      break;
    }
    row[n++] = static_cast<char>(c.size());
    std::memcpy(row + n, c.data(), c.size());
    n += c.size();
  }
  if (fits) bytes_.append(row, n);
  else PutCells(bytes_, cells);
}
void ListBox::RowsPart::Clear() {
  at_.clear();
  bytes_.clear();
}
// Copies the part's bytes whole and shifts its offsets: a row at 40 in the part lands at 1040 when
// the buffer held 1000 bytes. The part itself is left as it was.
void ListBox::AddRows(const RowsPart& part) {
  if (part.at_.empty()) return;
  std::string& buf = *cells_;
  const std::uint64_t base = buf.size();
  buf.append(part.bytes_);
  for (const std::uint64_t at : part.at_) {
    Row r;
    r.SetAt(base + at);
    rows_.push_back(r);
  }
  tailAt_ = base + part.at_.back();
  Changed(Change::Rows);
}
void ListBox::InsertRow(int row, const std::vector<std::string>& cells) {
  ++rewrites_;
  read_.row = -1;
  // An index past the end appends and a negative one inserts at the front.
  row = std::clamp(row, 0, ListCount());
  Remeasuring(row, false);
  Row r;
  // The cells go to the buffer's end even for a row in the middle; only the row entry is put in
  // its place.
  r.SetAt(PlaceCells(cells));
  rows_.insert(rows_.begin() + row, r);
  ShiftSelection(row, 1);
  Changed(Change::Rows);
}
void ListBox::RemoveRow(int row) {
  ++rewrites_;
  read_.row = -1;
  if (!Valid(row)) return;
  Remeasuring(row, false);
  // A copy, because the entry is erased before its extra and its cells are let go.
  Row gone = rows_[row];
  // Must come before the shift, or the removed row's mark would pass for that of the row taking
  // its place. With 2 and 5 selected, removing 2 leaves 4.
  selected_.erase(row);
  ShiftSelection(row + 1, -1);
  rows_.erase(rows_.begin() + row);
  DropExtra(gone);
  DropCells(gone);
  Changed(Change::Rows);
}
// Works as a removal followed by an insertion, on the row entry alone: cells, picture and extra
// stay where they are, so no bytes die. Moving 1 to 3 in A B C D E gives A C D B E.
void ListBox::MoveRow(int from, int to) {
  ++rewrites_;
  read_.row = -1;
  if (!Valid(from)) return;
  // Rows change places from the lower of the two positions on, so that one decides whether
  // measured rows are touched.
  Remeasuring(std::min(from, std::clamp(to, 0, LastIndex())), false);
  const Row r = rows_[from];
  const bool selected = selected_.erase(from) > 0;
  ShiftSelection(from + 1, -1);
  rows_.erase(rows_.begin() + from);
  // Clamped after the erase, when ListCount is one less, so the highest target puts the row last.
  to = std::clamp(to, 0, ListCount());
  rows_.insert(rows_.begin() + to, r);
  ShiftSelection(to, 1);
  if (selected) selected_.insert(to);
  Changed(Change::Rows);
}
void ListBox::DeleteAllRows() {
  ++rewrites_;
  ++measuredRewrites_;
  read_.row = -1;
  ahead_.reset();  // the buffer may be let go
  rows_.clear();
  // Entry 0 must remain, as index 0 means a row has no extra.
  extras_.resize(1);
  freeExtras_.clear();
  // A keeper goes on holding the old buffer with its rows intact; the list starts a new one.
  if (cells_.use_count() > 1) cells_ = std::make_shared<std::string>();
  else cells_->clear();
  deadBytes_ = 0;
  tailAt_ = kNoTail;
  selected_.clear();
  scroll_ = 0;
  Changed(Change::Rows);
}
// Each offset must be the start of a row in this buffer, as CellsAt gives it, because the sizes
// are read from there. The rows come back without pictures, tags or looks.
bool ListBox::AdoptRows(std::shared_ptr<const std::string> cells, std::span<const std::uint64_t> at) {
  if (!rows_.empty() || !cells) return false;
  ++rewrites_;
  ++measuredRewrites_;
  read_.row = -1;
  ahead_.reset();  // the buffer is let go
  rows_.resize(at.size());
  for (std::size_t k = 0; k < at.size(); ++k) rows_[k].SetAt(at[k]);
  // Every list's buffer was made writable; while the keeper holds it too, the list only
  // appends to it (no byte a row names is rewritten), so the keeper's rows stay as kept.
  cells_ = std::const_pointer_cast<std::string>(std::move(cells));
  std::size_t live = 0;
  for (const Row& r : rows_) live += CellBytes(r);
  // Bytes of rows the caller did not name count as dead. An offset given twice is counted twice in
  // live, hence the min.
  deadBytes_ = cells_->size() - std::min(live, cells_->size());
  tailAt_ = kNoTail;
  Changed(Change::Rows);
  return true;
}
// Needs no list, so a keeper can read its rows after the list has moved on. A column past the
// row's count gives an empty view, the same as an empty cell.
std::string_view ListBox::CellIn(const std::string& cells, std::uint64_t at, int col) {
  if (col < 0 || at >= cells.size()) return {};
  const char* p = cells.data() + at;
  const std::size_t count = GetSize(p);
  if (static_cast<std::size_t>(col) >= count) return {};
  for (int k = 0; k < col; ++k) p += GetSize(p);
  const std::size_t length = GetSize(p);
  return {p, length};
}
// Goes on from the last read for a later column, reuses it for the same one, and starts at the
// row's count for another row or an earlier column. Reading writes read_, so even const reads must
// not run on two threads at once.
std::string_view ListBox::CellView(int row, int col) const {
  if (!Valid(row) || col < 0) return {};
  // Cells are mostly read one after another along a row: each read goes on from the last.
  const char* const base = cells_->data();
  const char* p;
  int k;
  if (read_.row == row && read_.col < col) {
    p = base + read_.next;
    k = read_.col + 1;
  } else if (read_.row == row && read_.col == col) {
    p = base + read_.at;
    k = col;
  } else {
    p = base + rows_[row].At();
    // The count below is overwritten with this row's; forgetting the old position first keeps the
    // two from being mixed if col proves out of range.
    read_.row = -1;
    read_.count = GetSize(p);
    k = 0;
  }
  if (static_cast<std::size_t>(col) >= read_.count) return {};
  for (; k < col; ++k) p += GetSize(p);
  const char* const at = p;
  const std::size_t length = GetSize(p);
  read_.row = row;
  read_.col = col;
  // Kept as offsets, since rows added later may move the buffer.
  read_.at = static_cast<std::uint64_t>(at - base);
  read_.next = static_cast<std::uint64_t>(p + length - base);
  return {p, length};
}
// Shares the writing with UserSetCell and adds only the notification.
void ListBox::SetCell(int row, int col, const std::string& text) {
  if (!Valid(row) || col < 0) return;
  UserSetCell(row, col, text);
  Changed(Change::Cell, row, col);
}
void ListBox::UserSetCell(int row, int col, const std::string& text) {
  read_.row = -1;
  if (!Valid(row) || col < 0) return;
  Rewriting(row);
  Remeasuring(row, true);
  Row& r = rows_[row];
  const char* p = cells_->data() + r.At();
  const std::size_t count = GetSize(p);
  const auto c = static_cast<std::size_t>(col);
  if (c >= count && r.At() == tailAt_ && cells_.use_count() == 1) {
    // A cell past the end of the buffer's last row (a row filled cell by cell): the
    // cells are appended in place and the count rewritten, while it keeps its size.
    if (SizeBytes(c + 1) == SizeBytes(count)) {
      std::string& buf = *cells_;
      std::string more;
      PutSize(more, c + 1);
      buf.replace(r.At(), more.size(), more);
      for (std::size_t k = count; k < c; ++k) PutSize(buf, 0);
      PutSize(buf, text.size());
      buf.append(text);
      return;
    }
  }
  // The row is written anew at the end of the buffer: bytes a keeper of the rows may
  // name are never rewritten.
  std::vector<std::string_view> cells(std::max(count, static_cast<std::size_t>(col) + 1));
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t length = GetSize(p);
    cells[k] = {p, length};
    p += length;
  }
  cells[static_cast<std::size_t>(col)] = text;
  // The views point into the buffer, so the row is put together apart before the buffer grows.
  std::string written;
  PutCells(written, cells);
  // p has passed the last old cell, so this is the old row's whole size.
  deadBytes_ += static_cast<std::size_t>(p - (cells_->data() + r.At()));
  if (written.size() > cells_->capacity() - cells_->size()) ahead_.reset();  // the buffer may move
  r.SetAt(cells_->size());
  tailAt_ = r.At();
  cells_->append(written);
  if (WantsCompacting()) CompactCells();
}

const std::string& ListBox::RowPicture(int row) const { return Valid(row) ? pictures_[rows_[row].Picture()] : kEmpty; }
void ListBox::SetRowPicture(int row, const std::string& pictureName) {
  if (!Valid(row)) return;
  // The names are searched one by one, and a name stays listed when no row uses it any more. An
  // empty name finds entry 0, which means no picture.
  auto it = std::find(pictures_.begin(), pictures_.end(), pictureName);
  if (it == pictures_.end()) it = pictures_.insert(pictures_.end(), pictureName);
  // A row keeps its picture's index in 24 bits: beyond that many names the row shows none.
  const auto index = static_cast<std::size_t>(it - pictures_.begin());
  Rewriting(row);
  rows_[row].SetPicture(index < (std::size_t{1} << 24) ? static_cast<std::uint32_t>(index) : 0);
  Changed(Change::Cell, row, 0);
}
// Counts as a rewrite even if the caller then stores the same value. The pointer outlasts growth
// of extras_, since each record is allocated on its own, but not the row's removal.
ListBox::RowExtra* ListBox::RowExtraFor(int row) {
  if (!Valid(row)) return nullptr;
  Rewriting(row);  // its tags or its cells' looks are about to change
  Row& r = rows_[row];
  if (r.Extra() == 0) {
    std::uint32_t index;
    if (!freeExtras_.empty()) {
      index = freeExtras_.back();
      freeExtras_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(extras_.size());
      extras_.emplace_back();
    }
    extras_[index] = std::make_unique<RowExtra>();
    r.SetExtra(index);
  }
  return extras_[r.Extra()].get();
}
// Lookups go through here and create nothing, so reading a plain row costs no memory.
const ListBox::RowExtra* ListBox::FindRowExtra(int row) const {
  return (Valid(row) && rows_[row].Extra() != 0) ? extras_[rows_[row].Extra()].get() : nullptr;
}
void ListBox::DropExtra(Row& r) {
  if (r.Extra() == 0) return;
  extras_[r.Extra()].reset();
  // The index may be handed to another row, so the row's own index must be zeroed with it.
  freeExtras_.push_back(r.Extra());
  r.SetExtra(0);
}
Tag ListBox::RowTag(int row) const {
  const RowExtra* e = FindRowExtra(row);
  return e ? e->tag : Tag{};
}
// Tags bring no notification, unlike borders or bold.
void ListBox::SetRowTag(int row, Tag t) {
  if (RowExtra* e = RowExtraFor(row)) e->tag = std::move(t);
}

ListBox::CellExtra* ListBox::ExtraFor(int row, int col) {
  if (col < 0) return nullptr;
  RowExtra* e = RowExtraFor(row);
  if (!e) return nullptr;
  // A bold cell in column 4 makes five entries. Growing may move them, so a pointer got earlier
  // for this row is not to be kept.
  if (col >= static_cast<int>(e->cells.size())) e->cells.resize(col + 1);
  return &e->cells[col];
}
const ListBox::CellExtra* ListBox::FindExtra(int row, int col) const {
  const RowExtra* e = col < 0 ? nullptr : FindRowExtra(row);
  if (!e) return nullptr;
  return col < static_cast<int>(e->cells.size()) ? &e->cells[col] : nullptr;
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
// The setters of borders, check boxes, bold and alignment share this shape: a bad row or a
// negative column neither stores nor notifies.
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
// The mark is kept apart from checkBox, so it can be set before the cell becomes a box and
// survives its ceasing to be one.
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
// Without a notification, but ExtraFor still counts the rewrite, so a keeper of a copy notices.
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
  // Default in a cell means as the column says; it cannot override a column's alignment with
  // Default.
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
  // Either one is enough: a cell set to not editable stays editable in an editable column.
  return (e && e->editable) || ColumnEditable(col);
}
void ListBox::SetCellEditable(int row, int col, bool ed) {
  if (auto* e = ExtraFor(row, col)) e->editable = ed;
}
void ListBox::EditCell(int row, int col) {
  // Sent directly, not through Changed, which in a batch would lose the row and column and end as
  // a refresh of rows.
  if (Valid(row) && col >= 0) Notify(Change::Focus, row, col);
}

void ListBox::SetSelectionType(Selection s) {
  selType_ = s;
  // The lowest selected row is kept: 3 and 7 become 3.
  if (s == Selection::Single && selected_.size() > 1) SetListIndex(ListIndex());
}
bool ListBox::Selected(int row) const { return Valid(row) && selected_.contains(row); }
void ListBox::SetSelected(int row, bool sel) {
  // Setting a row to the state it has notifies nobody.
  if (!Valid(row) || selected_.contains(row) == sel) return;
  if (sel && selType_ == Selection::Single) selected_.clear();
  if (sel)
    selected_.insert(row);
  else
    selected_.erase(row);
  Changed(Change::Selection);
}
int ListBox::ListIndex() const { return selected_.empty() ? -1 : *selected_.begin(); }
void ListBox::SetListIndex(int row) {
  selected_.clear();
  if (Valid(row)) selected_.insert(row);
  Changed(Change::Selection);
}
// Bad and repeated rows are skipped. In a single-selection list the first valid row ends the loop:
// -1, 4, 6 selects 4.
void ListBox::UserSetSelection(const std::vector<int>& rows) {
  selected_.clear();
  for (int i : rows)
    if (Valid(i) && selected_.insert(i).second && selType_ == Selection::Single) break;
}
// The numbers are taken out before the shifted ones go in, since a set's keys cannot be changed in
// place. When shifting down by one, the caller has already cleared from - 1, or two marks would
// merge.
void ListBox::ShiftSelection(int from, int by) {
  const auto moving = selected_.lower_bound(from);
  if (moving == selected_.end()) return;
  const std::vector<int> rows(moving, selected_.end());
  selected_.erase(moving, selected_.end());
  for (const int r : rows) selected_.insert(selected_.end(), r + by);
}

void ListBox::SetScrollPosition(int row) {
  // Only the lower end is limited; a row past the last is kept as given.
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
// Reported as Style, which a batch remembers apart from the rows, so the change still reaches the
// window at EndUpdate.
void ListBox::SetScrollBars(int horizontal, int vertical) {
  sbH_ = horizontal;
  sbV_ = vertical;
  Changed(Change::Style);
}
}  // namespace ui
