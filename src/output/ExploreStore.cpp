#include "output/ExploreStore.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>

#include "base/MemoryReuse.h"
#include "base/OutOfMemory.h"
#include "base/WorkCount.h"
#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "output/ExploreLayout.h"
#include "output/ResultFacts.h"
#include "pages/ExploreControls.h"
#include "texts/TranslationStatTerms.h"
#include "ui/NoticeRoutines.h"

namespace Explore {

Store ExploreFreq, ExploreXtab, ExploreT, ExploreANOVA, ExploreLog, ExploreListList, ExploreDiag, ExploreMean1,
    ExploreReal, ExploreSpearman, ExploreBiserial, ExploreMannWhitney, ExploreKruskalWall, ExplorePairedT,
    ExploreWilcoxon, ExploreD, ExploreOLS2, ExploreXY;
std::vector<double> ExploreListCount(26, 0.0);
bool ExploreResetYes = false;
bool ExploreResetVars = false;

namespace {

const Cell kNothing{};
constexpr auto kRule = ui::Border::ThinSolid;
constexpr const char* kHeadingPicture = "Output109";

}  // namespace

// ---------------------------------------------------------------------------
// Store

std::string_view Store::GridRows::Cell(std::int64_t i, std::int64_t j) const {
  std::size_t k = parts.size() - 1;
  while (k > 0 && parts[k].first > i) --k;
  return ui::ListBox::CellIn(*parts[k].cells, at[static_cast<std::size_t>(i)], static_cast<int>(j));
}

bool Store::GridRows::Flagged(std::int64_t i) const { return std::binary_search(flagged.begin(), flagged.end(), i); }

void Store::GridRows::SetFlag(std::int64_t i, bool on) {
  const auto it = std::lower_bound(flagged.begin(), flagged.end(), i);
  const bool there = it != flagged.end() && *it == i;
  if (on && !there) flagged.insert(it, i);
  else if (!on && there) flagged.erase(it);
}

bool Store::ShareGridBelow(const ui::ListBox& grid, std::int64_t head) {
  copied_ = {};
  if (grid_ || head < 0 || rows_ != head || cols_ < 1) return false;
  const std::int64_t rows = grid.ListCount();
  GridRows g;
  g.head = head;
  g.textColumns = static_cast<int>(cols_);
  g.parts.push_back({head, grid.SharedCells()});
  g.at.resize(static_cast<std::size_t>(head + rows));
  for (std::int64_t r = 0; r < rows; ++r) g.at[static_cast<std::size_t>(head + r)] = grid.CellsAt(static_cast<int>(r));
  grid_ = std::move(g);
  rows_ = head + rows;
  return true;
}

bool Store::SharedRowsInto(ui::ListBox& grid, std::int64_t head) const {
  if (!grid_ || grid_->head != head || grid_->parts.size() != 1 || grid_->parts[0].first != head ||
      !grid_->flagged.empty() || grid_->textColumns != cols_ || rows_ < head ||
      grid_->at.size() != static_cast<std::size_t>(rows_))
    return false;
  return grid.AdoptRows(grid_->parts[0].cells, std::span(grid_->at).subspan(static_cast<std::size_t>(head)));
}

bool Store::ShareGridRows(const ui::ListBox& grid, std::int64_t first, int textColumns, std::int64_t columns) {
  copied_ = {};
  // Rows of the store's own before the grid's are written out with the rest first.
  if (grid_ && grid_->head > 0) OwnCells();
  auto cells = grid.SharedCells();
  const std::int64_t rows = grid.ListCount();
  if (textColumns < 1 || columns < textColumns || columns > textColumns + 1) return false;
  first = std::clamp<std::int64_t>(first, 0, rows);
  std::vector<std::int64_t> flagged;
  // The parts that hold rows before `first` stay (a few at most: beyond that the rows are copied).
  constexpr std::size_t kMostParts = 8;
  std::size_t kept = 0;
  if (grid_) {
    if (first > 0 && (grid_->textColumns != textColumns || first > rows_)) return false;
    while (kept < grid_->parts.size() && grid_->parts[kept].first < first) ++kept;
    if (kept >= kMostParts && grid_->parts[kept - 1].cells != cells) return false;
    flagged = std::move(grid_->flagged);
  } else {
    // Cells of the store's own: only flags (1 in the column after the texts) carry over,
    // and rows before `first` would have to be copied.
    if (first > 0) return false;
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
      const auto j = static_cast<std::int64_t>(k % static_cast<std::size_t>(cols_));
      if (j < textColumns || kinds_[k] == kNone) continue;
      if (j != textColumns || kinds_[k] != kNumber || std::bit_cast<double>(slots_[k]) != 1.0) return false;
      flagged.push_back(static_cast<std::int64_t>(k / static_cast<std::size_t>(cols_)));
    }
    kinds_.clear();
    slots_.clear();
    texts_.Clear();
    grid_ = GridRows{};  // not emplace(): clang cannot yet tell the nested struct is default-constructible
  }
  if (columns <= textColumns) flagged.clear();
  flagged.erase(std::lower_bound(flagged.begin(), flagged.end(), rows), flagged.end());
  grid_->flagged = std::move(flagged);
  grid_->parts.resize(kept);
  if (kept == 0 || grid_->parts.back().cells != cells) grid_->parts.push_back({first, std::move(cells)});
  grid_->textColumns = textColumns;
  grid_->at.resize(static_cast<std::size_t>(rows));
  for (std::int64_t r = first; r < rows; ++r) grid_->at[static_cast<std::size_t>(r)] = grid.CellsAt(static_cast<int>(r));
  rows_ = rows;
  cols_ = columns;
  return true;
}

void Store::OwnCells() {
  if (!grid_) return;
  GridRows g = std::move(*grid_);
  grid_.reset();
  const std::int64_t rows = rows_, cols = cols_;
  if (g.head > 0) {
    rows_ = g.head;  // those rows are the store's own cells already
  } else {
    rows_ = cols_ = 0;
    kinds_.clear();
    slots_.clear();
    texts_.Clear();
  }
  Resize(rows - 1, cols - 1);
  for (std::int64_t i = g.head; i < rows; ++i) {
    for (int j = 0; j < g.textColumns; ++j)
      SetText(i, j, g.Cell(i, j));
  }
  for (const std::int64_t i : g.flagged) Set(i, g.textColumns, 1.0);
}

void Store::Resize(std::int64_t bound1, std::int64_t bound2) {
  copied_ = {};
  OwnCells();
  const std::int64_t rows = std::max<std::int64_t>(bound1 + 1, 0);
  const std::int64_t cols = std::max<std::int64_t>(bound2 + 1, 0);
  if (cols == cols_ || kinds_.empty()) {
    // Rows are laid one after another: the cells that stay do not move.
    const auto cells = static_cast<std::size_t>(rows * cols);
    for (std::size_t k = cells; k < kinds_.size(); ++k) DropText(k);
    if (cells > kinds_.capacity()) {
      // A store that gains a few rows at a time (a result row for each run of a long run of
      // pairs) takes half as much room again, so its cells move a bounded number of times.
      kinds_.reserve(std::max(cells, kinds_.capacity() + kinds_.capacity() / 2));
      slots_.reserve(kinds_.capacity());
      MemoryReuse::FaultInNow({MemoryReuse::SpareRoom(kinds_), MemoryReuse::SpareRoom(slots_)});
    }
    kinds_.resize(static_cast<std::size_t>(rows * cols), kNone);
    slots_.resize(kinds_.size(), 0);
  } else {
    std::vector<std::uint8_t> kinds(static_cast<std::size_t>(rows * cols), kNone);
    std::vector<std::uint64_t> slots(kinds.size(), 0);
    for (std::int64_t i = 0; i < rows_; ++i)
      for (std::int64_t j = 0; j < cols_; ++j) {
        const std::size_t from = Index(i, j);
        if (i < rows && j < cols) {
          const auto to = static_cast<std::size_t>(i * cols + j);
          kinds[to] = kinds_[from];
          slots[to] = slots_[from];
        } else {
          DropText(from);
        }
      }
    kinds_.swap(kinds);
    slots_.swap(slots);
  }
  rows_ = rows;
  cols_ = cols;
  if (texts_.WantsCompacting()) CompactTexts();
}

void Store::ReserveText(std::size_t bytes) {
  OwnCells();
  texts_.Reserve(bytes);
  MemoryReuse::FaultInNow({MemoryReuse::SpareRoom(texts_.Buffer())});
}

void Store::Empty() {
  copied_ = {};
  grid_.reset();
  rows_ = cols_ = 0;
  kinds_.clear();
  slots_.clear();
  texts_.Clear();
  holds_ = false;
  points.clear();
  gathers.clear();
}

void Store::Clear() {
  Empty();
  // Back to the start: the buffers of a long result are given back.
  kinds_.shrink_to_fit();
  slots_.shrink_to_fit();
  texts_.ShrinkToFit();
  Resize(0, 0);
}

std::string_view Store::TextAt(std::size_t k) const { return texts_.At(slots_[k]); }

void Store::DropText(std::size_t k) {
  if (kinds_[k] == kText) texts_.Drop(slots_[k]);
  kinds_[k] = kNone;
}

void Store::CompactTexts() {
  texts_.Compact([&](auto&& visit) {
    for (std::size_t k = 0; k < kinds_.size(); ++k)
      if (kinds_[k] == kText) visit(slots_[k]);
  });
}

Cell Store::At(std::int64_t i, std::int64_t j) const {
  if (!Inside(i, j)) return Cell{};
  if (grid_ && i >= grid_->head) {
    if (j < grid_->textColumns)
      return std::string(grid_->Cell(i, j));
    return j == grid_->textColumns && grid_->Flagged(i) ? Cell{1.0} : Cell{};
  }
  const std::size_t k = Index(i, j);
  switch (kinds_[k]) {
    case kNumber: return std::bit_cast<double>(slots_[k]);
    case kText: return std::string(TextAt(k));
    default: return Cell{};
  }
}

std::string Store::Text(std::int64_t i, std::int64_t j) const {
  if (!Inside(i, j)) return {};
  if (grid_ && i >= grid_->head) {
    if (j < grid_->textColumns)
      return std::string(grid_->Cell(i, j));
    return j == grid_->textColumns && grid_->Flagged(i) ? Text::NumStr(1.0) : std::string();
  }
  const std::size_t k = Index(i, j);
  switch (kinds_[k]) {
    case kNumber: return Text::NumStr(std::bit_cast<double>(slots_[k]));
    case kText: return std::string(TextAt(k));
    default: return {};
  }
}

double Store::Num(std::int64_t i, std::int64_t j) const {
  if (!Inside(i, j)) return 0;
  if (grid_ && i >= grid_->head) {
    if (j < grid_->textColumns)
      return Text::Val(grid_->Cell(i, j));
    return j == grid_->textColumns && grid_->Flagged(i) ? 1.0 : 0.0;
  }
  const std::size_t k = Index(i, j);
  switch (kinds_[k]) {
    case kNumber: return std::bit_cast<double>(slots_[k]);
    case kText: return Text::Val(TextAt(k));
    default: return 0;
  }
}

void Store::Set(std::int64_t i, std::int64_t j, const Cell& v) {
  copied_ = {};
  if (const auto* t = std::get_if<std::string>(&v)) {
    SetText(i, j, *t);
    return;
  }
  if (i < 0 || j < 0) throw std::out_of_range("store index below 0");
  if (grid_ && Inside(i, j) && i >= grid_->head && j == grid_->textColumns) {
    const auto* d = std::get_if<double>(&v);
    if (!d || *d == 1.0) {
      grid_->SetFlag(i, d != nullptr);
      return;
    }
  }
  if (i > Bound1() || j > Bound2()) Resize(std::max(i, Bound1()), std::max(j, Bound2()));
  OwnCells();
  const std::size_t k = Index(i, j);
  DropText(k);
  if (const auto* d = std::get_if<double>(&v)) {
    kinds_[k] = kNumber;
    slots_[k] = std::bit_cast<std::uint64_t>(*d);
  }
}

void Store::SetText(std::int64_t i, std::int64_t j, std::string_view text) {
  copied_ = {};
  if (i < 0 || j < 0) throw std::out_of_range("store index below 0");
  if (i > Bound1() || j > Bound2()) Resize(std::max(i, Bound1()), std::max(j, Bound2()));
  OwnCells();
  const std::size_t k = Index(i, j);
  if (kinds_[k] == kText) {
    texts_.Replace(slots_[k], text);
  } else {
    kinds_[k] = kText;
    slots_[k] = texts_.Add(text);
  }
}

// ---------------------------------------------------------------------------
// Grid stores

namespace {

int CountIndex(double code) {
  const auto c = Text::TruncIndex(code);
  return (c >= 0 && c < static_cast<std::int64_t>(ExploreListCount.size())) ? static_cast<int>(c) : -1;
}
double CountOf(double code) {
  const int i = CountIndex(code);
  return i < 0 ? 0 : ExploreListCount[i];
}
void SetCount(double code, double v) {
  // A code beyond the counts kept so far gets its entry.
  const auto c = Text::TruncIndex(code);
  if (c >= static_cast<std::int64_t>(ExploreListCount.size()) && c < 1000000)
    ExploreListCount.resize(static_cast<std::size_t>(c) + 1, 0.0);
  const int i = CountIndex(code);
  if (i >= 0) ExploreListCount[i] = v;
}

bool BottomRule(const ui::ListBox& g, int row, int col) { return g.CellBorderBottom(row, col) == kRule; }
bool TopRule(const ui::ListBox& g, int row, int col) { return g.CellBorderTop(row, col) == kRule; }

void RuleBottom(ui::ListBox& g, int row, int firstCol, int lastCol) {
  for (int c = firstCol; c <= lastCol; ++c) g.SetCellBorderBottom(row, c, kRule);
}

void SaveIncremental(double code, const ResultFacts& s) {
  ui::ListBox& g = MainWindow::ExploreListbox;
  Store& st = *s.store;
  const int last = g.ListCount() - 1;
  // The last row stored before; it is copied again, since a run may have rewritten it.
  // A store without a result (or a grid that lost rows since) is copied from row 0.
  const auto prevCount = Text::TruncIndex(CountOf(code));
  const bool held = st.HoldsResult();
  int first = held ? static_cast<int>(std::max<std::int64_t>(prevCount, 0)) : 0;
  if (first > last) first = 0;
  // The rows' texts are kept in the grid's own buffer where they can be, else copied.
  const bool shared = st.ShareGridRows(g, first, s.lastText + 1, s.Bound2() + 1);
  if (!shared) st.Resize(last, s.Bound2());
  if (s.flag == SaveFlag::RunStart) {
    // The first row this run added starts a comparison and is ruled when restored.
    const int mark = held ? static_cast<int>(prevCount) + 1 : 0;
    if (mark >= 0 && mark <= last) st.Set(mark, s.FlagCol(), 1.0);
  }
  g.SetScrollPosition(first);
  if (!shared) {
    std::size_t bytes = 0;
    for (int r = first; r <= last; ++r)
      for (int c = 0; c <= s.lastText; ++c) bytes += g.CellView(r, c).size();
    st.ReserveText(bytes);
  }
  for (int r = first; r <= last; ++r) {
    if (!shared)
      for (int c = 0; c <= s.lastText; ++c) st.SetText(r, c, g.CellView(r, c));
    if (s.flag == SaveFlag::Rule) st.Set(r, s.FlagCol(), BottomRule(g, r, 0) ? Cell{1.0} : Cell{});
  }
  SetCount(code, last);
  st.SetHoldsResult(last >= 0);
}

// 0 when column 0 carries no rule, else 1 + the highest of columns 0 to 5 that does.
int RuleExtent(const ui::ListBox& g, int row, bool (*ruled)(const ui::ListBox&, int, int)) {
  if (!ruled(g, row, 0)) return 0;
  int extent = 1;
  for (int k = 1; k <= 5; ++k)
    if (ruled(g, row, k)) extent = k + 1;
  return extent;
}

void SaveMeans(double code, Store& st) {
  ui::ListBox& g = MainWindow::ExploreListbox;
  const int last = g.ListCount() - 1;
  // The rows copied before that the grid still holds as they were stay; the last of them
  // is copied again, since a call may have added to it. So a run of one call per category
  // copies each row once, however many rows the grid held before.
  const Store::CopiedRows copied = st.Copied();
  std::int64_t first = 0;
  if (st.HoldsResult() && copied.rows > 0 && copied.rewrites == g.Rewrites() && copied.rows <= last + 1) {
    first = copied.rows - 1;
  } else {
    st.Empty();
  }
  st.Resize(last, 8);
  g.SetScrollPosition(0);
  WorkCount::AddRows(static_cast<std::uint64_t>(std::max<std::int64_t>(last + 1 - first, 0)));
  for (int r = static_cast<int>(first); r <= last; ++r) {
    st.Set(r, 8, static_cast<double>(RuleExtent(g, r, BottomRule)));
    st.Set(r, 7, static_cast<double>(RuleExtent(g, r, TopRule)));
    for (int c = 0; c <= 5; ++c) st.SetText(r, c, g.CellView(r, c));
  }
  SetCount(code, last);
  st.SetHoldsResult(last >= 0);
  st.SetCopied({g.Rewrites(), last + 1});
}

// Rows 0-2: name, data column and heading of each listed variable; grid row r in row r + 3.
void SaveListing(Store& st) {
  ui::ListBox& g = MainWindow::ExploreListbox;
  const int n = g.ListCount();
  st.Empty();
  // The header rows are the store's own cells; the listed cases stay in the grid's
  // buffer, which the store shares rather than copies (half a million rows would take
  // tens of megabytes more). The bounds come to (n + 2, 10) either way.
  st.Resize(2, 10);
  const int listed = static_cast<int>(std::min<std::int64_t>(Text::TruncIndex(Stats1::DVListCount), 10));
  for (int k = 1; k <= listed; ++k) {
    st.Set(0, k, MainWindow::DVList.Cell(k - 1, 0));
    st.Set(1, k, MainWindow::DVList.Cell(k - 1, 1));
    st.Set(2, k, g.Heading(k));
  }
  if (!st.ShareGridBelow(g, 3)) {
    st.Resize(n + 2, 10);
    for (int s = 3; s <= n + 2; ++s)
      for (int c = 0; c <= 10; ++c) st.SetText(s, c, g.CellView(s - 3, c));
  }
  st.SetHoldsResult(true);
}

// Grid texts in columns 0-8, ROC points in columns 9-10, the two extents in column 11,
// 1 in column 12 on each row ruled below (the heading row of every pair).
void SaveDiagnostic(Store& st) {
  ui::ListBox& g = MainWindow::ExploreListbox;
  const auto& roc = Chart11::CArray3;
  const int last = g.ListCount() - 1;
  const auto p = roc.Bound2() >= 1 ? roc.Bound1() : -1;  // a point needs two coordinates
  st.Empty();
  st.Resize(std::max<std::int64_t>({p, last, 1}), 12);
  for (int r = 0; r <= last; ++r) {
    for (int c = 0; c <= 8; ++c) st.SetText(r, c, g.CellView(r, c));
    if (BottomRule(g, r, 0)) st.Set(r, 12, 1.0);
  }
  for (std::int64_t i = 0; i <= p; ++i) {
    st.Set(i, 9, roc(i, 0));
    st.Set(i, 10, roc(i, 1));
  }
  st.Set(0, 11, static_cast<double>(last));
  st.Set(1, 11, static_cast<double>(p));
  st.SetHoldsResult(true);
}

// The row pass of the incremental codes: grid row j from store row j.
void LoadIncremental(const ResultFacts& s, std::int64_t lastRow) {
  ui::ListBox& g = MainWindow::ExploreListbox;
  const Store& st = *s.store;
  int restored = 0;
  for (std::int64_t j = 0; j <= lastRow; ++j) {
    std::vector<std::string> cells(s.lastText + 1);
    for (int c = 0; c <= s.lastText; ++c) cells[c] = st.Text(j, c);
    g.AddRow(cells);
    const int row = g.LastIndex();
    const bool flagged = s.flag != SaveFlag::None && st.Num(j, s.FlagCol()) == 1;
    switch (s.rules) {
      case Rules::FlagRule:
        if (flagged) RuleBottom(g, row, 0, s.lastText);
        break;
      case Rules::Xtab:
        if (flagged) {
          g.SetCellBorderBottom(row, 0, kRule);
          for (int c = 1; c <= s.lastText; ++c)
            if (!cells[c].empty()) g.SetCellBorderBottom(row, c, kRule);
        }
        break;
      case Rules::HeadRule:
        if (row == 0) {
          g.SetRowPicture(0, kHeadingPicture);
          RuleBottom(g, 0, 0, s.lastText);
        }
        break;
      case Rules::Picture0:
        break;
    }
    restored = row;
  }
  if (s.rules == Rules::Picture0 && g.ListCount() > 0) g.SetRowPicture(0, kHeadingPicture);
  g.SetScrollPosition(restored);
}

void LoadMeans(const Store& st, std::int64_t lastRow) {
  ui::ListBox& g = MainWindow::ExploreListbox;
  const std::string category = Text::Trim(TranslationStatTerms::StatVarCategory(""));
  int restored = 0;
  for (std::int64_t j = 0; j <= lastRow; ++j) {
    std::vector<std::string> cells(6);
    for (int c = 0; c <= 5; ++c) cells[c] = st.Text(j, c);
    g.AddRow(cells);
    const int row = g.LastIndex();
    if (cells[0] == category) {
      g.SetRowPicture(row, kHeadingPicture);
      const int n = static_cast<int>(std::clamp(st.Num(j, 8), 0.0, 6.0));
      RuleBottom(g, row, 0, n - 1);
    }
    const int t = static_cast<int>(std::clamp(st.Num(j, 7), 0.0, 6.0));
    for (int c = 0; c < t; ++c) g.SetCellBorderTop(row, c, kRule);
    restored = row;
  }
  if (g.ListCount() > 0) g.SetRowPicture(0, kHeadingPicture);
  g.SetScrollPosition(restored);
}

void LoadListing(const Store& st) {
  ui::ListBox& g = MainWindow::ExploreListbox;
  ui::ListBox& dv = MainWindow::DVList;
  dv.DeleteAllRows();
  for (int k = 1; k <= 10; ++k) {
    const std::string name = st.Text(0, k);
    if (!name.empty()) {
      dv.AddRow(name);
      dv.SetCell(dv.LastIndex(), 1, st.Text(1, k));
    }
    g.SetHeading(k, st.Text(2, k));
  }
  // The count is the list's rows, whether or not the list keeps it in step itself.
  Stats1::DVListCount = dv.ListCount();
  // The rows saved without a copy come back without one.
  if (st.SharedRowsInto(g, 3)) return;
  const std::int64_t rows = std::max<std::int64_t>(0, st.Bound1() - 2);
  g.ReserveRows(static_cast<int>(std::min<std::int64_t>(g.ListCount() + rows, INT_MAX)), 11);
  std::vector<std::string> cells(11);
  for (std::int64_t j = 3; j <= st.Bound1(); ++j) {
    for (int c = 0; c <= 10; ++c) cells[c] = st.Text(j, c);
    g.AddRow(cells);
  }
}

void LoadDiagnostic(const Store& st) {
  ui::ListBox& g = MainWindow::ExploreListbox;
  const auto lastRow = std::min<std::int64_t>(Text::TruncIndex(st.Num(0, 11)), st.Bound1());
  const auto lastPoint = std::min<std::int64_t>(Text::TruncIndex(st.Num(1, 11)), st.Bound1());
  for (std::int64_t j = 0; j <= lastRow; ++j) {
    std::vector<std::string> cells(9);
    for (int c = 0; c <= 8; ++c) cells[c] = st.Text(j, c);
    g.AddRow(cells);
    if (st.Num(j, 12) == 1) RuleBottom(g, static_cast<int>(j), 0, 8);
  }
  if (g.ListCount() > 1) RuleBottom(g, 1, 0, 8);
  auto& roc = Chart11::CArray3;
  roc.Redim(std::max<std::int64_t>(lastPoint, -1), 3);
  for (std::int64_t j = 0; j <= lastPoint; ++j) {
    roc(j, 0) = st.At(j, 9);
    roc(j, 1) = st.At(j, 10);
  }
  MainWindow::GraphCanvas.Refresh();
}

}  // namespace

void ExploreListSave(double code) {
  ui::ListBox& g = MainWindow::ExploreListbox;
  g.BeginUpdate();
  const ResultFacts* s = ResultOf(code);
  const double count = CountOf(code);
  const bool held = s && s->store && s->store->HoldsResult();
  try {
    if (s) {
      switch (s->keep) {
        case Keep::NewRows: SaveIncremental(code, *s); break;
        case Keep::Means: SaveMeans(code, *s->store); break;
        case Keep::Listing: SaveListing(*s->store); break;
        case Keep::Diagnostic: SaveDiagnostic(*s->store); break;
        case Keep::Nothing:
        case Keep::ChartRows: break;
      }
    }
  } catch (...) {
    if (!Memory::RanOut()) throw;
    // A save that ran out of memory part way keeps no half result: the rows it appended
    // lie past the count a restore reads up to, and a store it was rewriting whole is
    // left empty.
    if (s->keep == Keep::NewRows && s->counted) {
      SetCount(code, count);
      s->store->SetHoldsResult(held);
    } else if (s->store) {
      s->store->Empty();
      SetCount(code, 0);
    }
    g.EndUpdate();
    throw;
  }
  g.EndUpdate();
}

std::function<void()> MarkResults() {
  const double code = Stats1::StatProc < 1 ? 2 : Stats1::StatProc;
  const ui::ListBox& grid = MainWindow::ExploreListbox;
  struct State {
    double code, count;
    int rows, depth, scroll;
    bool held;
    std::int64_t bound1, bound2;
    std::vector<std::string> headings;
  };
  const Store* st = StoreOf(code);
  auto state = std::make_shared<State>(State{code, CountOf(code), grid.ListCount(), grid.UpdateDepth(),
                                             grid.ScrollPosition(), st && st->HoldsResult(),
                                             st ? st->Bound1() : -1, st ? st->Bound2() : -1, {}});
  for (int c = 0; c < grid.ColumnCount(); ++c) state->headings.push_back(grid.Heading(c));
  return [state] {
    const State& m = *state;
    ui::ListBox& g = MainWindow::ExploreListbox;
    while (g.UpdateDepth() > m.depth) g.EndUpdate();
    g.BeginUpdate();
    const ResultFacts* facts = ResultOf(m.code);
    Store* store = StoreOf(m.code);
    const bool changed = store && (store->HoldsResult() != m.held || store->Bound1() != m.bound1 ||
                                   store->Bound2() != m.bound2 || CountOf(m.code) != m.count);
    if (changed && facts && (facts->keep == Keep::ChartRows || (facts->keep == Keep::NewRows && facts->counted))) {
      // The rows this run stored lie past the count, never read back, and the next
      // save writes over them.
      SetCount(m.code, m.count);
      store->SetHoldsResult(m.held);
    } else if (changed && facts && facts->keep == Keep::NewRows) {
      try {
        store->Resize(m.bound1, m.bound2);
        store->SetHoldsResult(m.held);
        SetCount(m.code, m.count);
      } catch (...) {
        if (!Memory::RanOut()) throw;
        store->Empty();
        SetCount(m.code, 0);
      }
    }
    const bool fromStore = facts && store && store->HoldsResult() && facts->keep != Keep::ChartRows &&
                           facts->keep != Keep::Nothing;
    if (fromStore && (changed || g.ListCount() != m.rows)) {
      ExploreListLoad(m.code);
    } else {
      while (g.ListCount() > m.rows) g.RemoveRow(g.ListCount() - 1);
    }
    for (int c = 0; c < g.ColumnCount() && c < static_cast<int>(m.headings.size()); ++c)
      if (g.Heading(c) != m.headings[static_cast<std::size_t>(c)]) g.SetHeading(c, m.headings[static_cast<std::size_t>(c)]);
    g.SetScrollPosition(std::min(m.scroll, std::max(0, g.ListCount() - 1)));
    g.EndUpdate();
  };
}

void ExploreListLoad(double code) {
  ui::ListBox& g = MainWindow::ExploreListbox;
  g.BeginUpdate();
  g.DeleteAllRows();
  const Store* st = StoreOf(code);
  if (st && st->HoldsResult()) {
    const auto count = Text::TruncIndex(CountOf(code));
    const ResultFacts& s = *ResultOf(code);
    if (s.keep == Keep::NewRows) {
      // A code that keeps no count of its own restores up to its last stored row.
      const auto last = s.counted ? std::min<std::int64_t>(count, st->Bound1()) : st->Bound1();
      LoadIncremental(s, last);
    } else if (s.keep == Keep::Means) {
      LoadMeans(*st, std::min<std::int64_t>(count, st->Bound1()));
    } else if (s.keep == Keep::Listing) {
      LoadListing(*st);
    } else if (s.keep == Keep::Diagnostic) {
      LoadDiagnostic(*st);
    }
  } else if (const ResultFacts* s = ResultOf(code); s && (s->keep == Keep::NewRows || s->keep == Keep::Means)) {
    g.SetScrollPosition(0);
  }
  g.EndUpdate();
}

// ---------------------------------------------------------------------------
// Chart-row stores. Grid row r (from 1; row 0 is the heading row) owns the store
// columns 2r - 1 (its chart column) and 2r (its text column); store rows are fields.
//
// ExploreD, rows 0-15: row 0 the chart title and the sample statistics text; rows 1-9
// the nine classes (label, count); rows 10-15 the grid cells 0-5 in the text column.
// ExploreOLS2, rows 0-10: rows 0-9 as ExploreD; row 10 the grid cells 0 and 1.
// ExploreXY, rows 0-11: rows 0-6 of the chart column the chart's scale and caption
// values; text column row 2 the sample statistics text; rows 7-11 the grid cells 0-4,
// one cell each. The points of grid row r are points[r], plain numbers.

namespace {

constexpr int kXYCells = 7;

const Cell& ChartCell(std::int64_t i, std::int64_t j) {
  const auto& a = Chart11::CArray1;
  if (i < 0 || j < 0 || i > a.Bound1() || j > a.Bound2()) return kNothing;
  return a(i, j);
}

// Sets the count entry and makes room for the pair of the grid's last row; returns that
// row, or 0 when the grid holds no result row below its heading row.
int BeginChartSave(Store& st, double code, std::int64_t fieldBound) {
  const int r = MainWindow::ExploreListbox.ListCount() - 1;
  if (r < 1) return 0;
  const int n = 2 * r;
  SetCount(code, n);
  st.Resize(std::max(fieldBound, st.Bound1()), std::max<std::int64_t>(n, st.Bound2()));
  st.SetHoldsResult(true);
  return r;
}

void SaveHistogram(Store& st, int n) {
  for (int i = 1; i <= 9; ++i) {
    st.Set(i, n - 1, ChartCell(i - 1, 0));
    st.Set(i, n, ChartCell(i - 1, 1));
  }
  st.Set(0, n - 1, ChartCell(1, 3));
  st.Set(0, n, MainWindow::ExploreOut3.Text());
}

void DisplayHistogram(const Store& st, int row) {
  auto& a = Chart11::CArray1;
  a.Redim(8, 3);
  for (int i = 1; i <= 9; ++i) {
    a(i - 1, 0) = st.At(i, 2 * row - 1);
    a(i - 1, 1) = st.At(i, 2 * row);
  }
  a(1, 3) = st.At(0, 2 * row - 1);
  MainWindow::GraphCanvas.Refresh();
  MainWindow::ExploreOut3.SetText(st.Text(0, 2 * row));
}

// The stored rows come back below the heading row, one per text column 2, 4, ...
template <class RowOf>
void LoadChartRows(const Store& st, double code, RowOf rowOf) {
  ui::ListBox& g = MainWindow::ExploreListbox;
  g.BeginUpdate();
  const auto count = std::min<std::int64_t>(Text::TruncIndex(CountOf(code)), st.Bound2());
  if (st.HoldsResult())
    for (std::int64_t c = 2; c <= count; c += 2) g.AddRow(rowOf(c));
  if (g.ListCount() > 0) g.SetRowPicture(0, kHeadingPicture);
  g.EndUpdate();
}

int DisplayRow(double row) {
  const auto r = Text::TruncIndex(row);
  return r >= 1 && r <= 1000000000 ? static_cast<int>(r) : 0;
}

// Whether the store keeps a histogram for result row r: a caption row, a row of another
// run's layout or a row past the stored ones has none, and its click leaves the chart.
bool HoldsHistogram(const Store& st, int r) {
  if (!st.HoldsResult() || 2 * static_cast<std::int64_t>(r) > st.Bound2()) return false;
  for (int i = 1; i <= 9; ++i)
    if (!st.Text(i, 2 * r).empty()) return true;
  return false;
}

}  // namespace

void ExploreDSave() {
  Store& st = ExploreD;
  const int r = BeginChartSave(st, 2, 15);
  if (r == 0) return;
  const ui::ListBox& g = MainWindow::ExploreListbox;
  const int n = 2 * r;
  SaveHistogram(st, n);
  for (int j = 0; j <= 5; ++j) st.Set(10 + j, n, g.Cell(r, j));
  // A caption row right above the result keeps its caption.
  if (r >= 2 && g.Cell(r - 1, 1).empty()) st.Set(10, n - 2, g.Cell(r - 1, 0));
}

void ExploreDLoad() {
  const Store& st = ExploreD;
  LoadChartRows(st, 2, [&](std::int64_t c) {
    std::vector<std::string> cells(6);
    for (int j = 0; j <= 5; ++j) cells[j] = st.Text(10 + j, c);
    return cells;
  });
}

void ExploreDDisplay(double row) {
  const int r = DisplayRow(row);
  if (r == 0 || !HoldsHistogram(ExploreD, r)) return;
  DisplayHistogram(ExploreD, r);
  const ui::ListBox& g = MainWindow::ExploreListbox;
  Chart11::ChartTitleX = "Mean  " + g.Cell(r, 1) + "        Median  " + g.Cell(r, 2);
}

void ExploreOLSSave() {
  Store& st = ExploreOLS2;
  const int r = BeginChartSave(st, 7, 10);
  if (r == 0) return;
  const ui::ListBox& g = MainWindow::ExploreListbox;
  const int n = 2 * r;
  SaveHistogram(st, n);
  st.Set(10, n - 1, g.Cell(r, 0));
  st.Set(10, n, g.Cell(r, 1));
  // The "Control" caption row that a control variable puts above the result.
  if (Stats1::DCZ > 0 && r >= 2) {
    st.Set(10, n - 3, g.Cell(r - 1, 0));
    st.Set(10, n - 2, g.Cell(r - 1, 1));
  }
}

void ExploreOLSLoad() {
  const Store& st = ExploreOLS2;
  LoadChartRows(st, 7, [&](std::int64_t c) { return std::vector<std::string>{st.Text(10, c - 1), st.Text(10, c)}; });
}

void ExploreOLSDisplay(double row) {
  const int r = DisplayRow(row);
  if (r != 0 && HoldsHistogram(ExploreOLS2, r)) DisplayHistogram(ExploreOLS2, r);
}

namespace {
// The correlation row whose chart could not be gathered and whose message was shown: the
// grid's key-up shows its row again, and the message comes once for each choice of a row.
int staleRowSaid = 0;
}  // namespace

void ExploreXYSave(Chart11::ScatterGather gather) {
  staleRowSaid = 0;
  Store& st = ExploreXY;
  const int r = BeginChartSave(st, 6, kXYCells + 4);
  if (r == 0) return;
  const ui::ListBox& g = MainWindow::ExploreListbox;
  const int n = 2 * r;
  // A row that gathers its chart again keeps none of its scale either.
  if (!gather)
    for (int i = 0; i <= 6; ++i) st.Set(i, n - 1, ChartCell(i, 2));
  for (int j = 0; j <= 4; ++j) st.Set(kXYCells + j, n, g.Cell(r, j));
  st.Set(2, n, MainWindow::ExploreOut3.Text());
  // The points are shared with the chart, not copied; a row with a gather keeps none.
  const auto k = static_cast<std::size_t>(r);
  if (st.points.size() <= k) st.points.resize(k + 1);
  if (st.gathers.size() <= k) st.gathers.resize(k + 1);
  st.points[k] = gather ? nullptr : Chart11::XYPoints.Get();
  st.gathers[k] = std::move(gather);
}

void ExploreXYLoad() {
  staleRowSaid = 0;
  const Store& st = ExploreXY;
  LoadChartRows(st, 6, [&](std::int64_t c) {
    std::vector<std::string> cells(5);
    for (int j = 0; j <= 4; ++j) cells[j] = st.Text(kXYCells + j, c);
    return cells;
  });
}

void ExploreXYDisplay(double row) {
  const int r = DisplayRow(row);
  const Store& st = ExploreXY;
  // A row without a stored pair (a caption row, a row past the stored ones) leaves the chart.
  if (r == 0 || !st.HoldsResult() || 2 * static_cast<std::int64_t>(r) > st.Bound2()) return;
  bool stored = false;
  for (int j = 0; j <= 4 && !stored; ++j) stored = !st.Text(kXYCells + j, 2 * r).empty();
  if (!stored) return;
  const auto k = static_cast<std::size_t>(r);
  auto& a = Chart11::CArray1;
  if (k < st.gathers.size() && st.gathers[k]) {
    // Gathered as the run chose the cases; after a change of the data set they cannot be,
    // and no other pair's chart may stand for this one.
    std::optional<Chart11::GatheredScatter> chart = st.gathers[k]();
    if (!chart) {
      a.Redim(6, 2);
      Chart11::XYPoints = nullptr;
      MainWindow::GraphCanvas.Refresh();
      MainWindow::ExploreOut3.SetText("");
      if (staleRowSaid != r)
        Tools1::MessageBox("Correlation",
                           "The data have changed since this correlation matrix was run. Run it again to chart this pair.");
      staleRowSaid = r;
      return;
    }
    staleRowSaid = 0;
    a.Redim(6, 2);
    for (int i = 0; i <= 6; ++i) a(i, 2) = std::move(chart->scale[static_cast<std::size_t>(i)]);
    Chart11::XYPoints = std::move(chart->points);
  } else {
    staleRowSaid = 0;
    a.Redim(6, 2);
    for (int i = 0; i <= 6; ++i) a(i, 2) = st.At(i, 2 * r - 1);
    Chart11::XYPoints = k < st.points.size() ? st.points[k] : nullptr;
  }
  MainWindow::GraphCanvas.Refresh();
  MainWindow::ExploreOut3.SetText(st.Text(2, 2 * r));
}

Store* StoreOf(double code) {
  const ResultFacts* s = ResultOf(code);
  return s ? s->store : nullptr;
}

void ResetProperties() {
  for (const auto& [code, facts] : Results())
    if (facts.store) facts.store->Clear();
  ExploreListCount.assign(26, 0.0);
  ExploreResetYes = false;
  ExploreResetVars = false;
  staleRowSaid = 0;
}

}  // namespace Explore
