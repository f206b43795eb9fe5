#include "model/DataTable.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/Text.h"

namespace Stats1 {
namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double CacheOf(std::string_view text, char sep) {
  double v;
  return Text::ParseNumber(text, v, sep) ? v : kNaN;
}
}  // namespace

DataTable::DataTable(std::int64_t rowBound, std::int64_t colBound, char decimalSep) : sep_(decimalSep) {
  Redim(rowBound, colBound);
}

void DataTable::ResizeCases(Column& c, std::size_t cases) {
  if (cases < c.refs.size()) {
    for (std::size_t i = cases; i < c.refs.size(); ++i) c.garbage += c.refs[i] & kLenMask;
  }
  c.refs.resize(cases, 0);
  c.nums.resize(cases, kNaN);
  if (cases == 0) {
    c.arena.clear();
    c.arena.shrink_to_fit();
    c.garbage = 0;
  }
}

void DataTable::Redim(std::int64_t rowBound, std::int64_t colBound) {
  if (rowBound < 0) rowBound = 0;
  if (colBound < 0) colBound = 0;
  rowBound_ = rowBound;
  cols_.resize(static_cast<std::size_t>(colBound) + 1);
  const std::size_t cases = CaseCount();
  for (auto& c : cols_) {
    if (rowBound_ < kHeaderRows - 1) {
      for (std::int64_t r = rowBound_ + 1; r < kHeaderRows; ++r) c.header[r].clear();
      if (rowBound_ < kMissingRow) c.rule = Cases::MissingRule();
    }
    ResizeCases(c, cases);
  }
}

std::string_view DataTable::HeaderCell(std::int64_t row, std::int64_t col) const {
  if (row < 0 || row > rowBound_ || row >= kHeaderRows || col < 0 || col >= static_cast<std::int64_t>(cols_.size()))
    return {};
  return cols_[static_cast<std::size_t>(col)].header[row];
}

double DataTable::HeaderNum(std::int64_t row, std::int64_t col) const {
  std::string_view h = HeaderCell(row, col);
  return h.empty() ? kNaN : CacheOf(h, sep_);
}

const Cases::MissingRule& DataTable::Rule(std::int64_t col) const {
  static const Cases::MissingRule kNoRule;
  if (col < 0 || col >= static_cast<std::int64_t>(cols_.size())) return kNoRule;
  return cols_[static_cast<std::size_t>(col)].rule;
}

void DataTable::Set(std::int64_t row, std::int64_t col, std::string_view text) {
  if (row < 0 || row > rowBound_ || col < 0 || col >= static_cast<std::int64_t>(cols_.size())) return;
  Column& c = cols_[static_cast<std::size_t>(col)];
  if (row < kHeaderRows) {
    c.header[row].assign(text);
    if (row == kMissingRow) c.rule = Cases::ParseMissingRule(text, sep_);
    return;
  }
  if (text.size() > kLenMask) text = text.substr(0, kLenMask);  // 16 MB per cell is the limit
  const std::size_t i = static_cast<std::size_t>(row - kFirstCaseRow);
  std::uint64_t old = c.refs[i];
  std::size_t oldLen = old & kLenMask;
  if (text.size() <= oldLen && oldLen > 0) {
    // Overwrite in place; the tail of the old text becomes garbage.
    std::size_t off = old >> kLenBits;
    std::copy(text.begin(), text.end(), c.arena.begin() + static_cast<std::ptrdiff_t>(off));
    c.garbage += oldLen - text.size();
    c.refs[i] = text.empty() ? 0 : ((static_cast<std::uint64_t>(off) << kLenBits) | text.size());
  } else {
    c.garbage += oldLen;
    if (text.empty()) {
      c.refs[i] = 0;
    } else {
      std::size_t off = c.arena.size();
      c.arena.append(text);
      c.refs[i] = (static_cast<std::uint64_t>(off) << kLenBits) | text.size();
    }
  }
  c.nums[i] = text.empty() ? kNaN : CacheOf(text, sep_);
  if (c.garbage > 4096 && c.garbage > c.arena.size() / 2) Compact(c);
}

void DataTable::Compact(Column& c) {
  std::string fresh;
  fresh.reserve(c.arena.size() - c.garbage);
  for (auto& ref : c.refs) {
    std::size_t len = ref & kLenMask;
    if (len == 0) { ref = 0; continue; }
    std::size_t off = ref >> kLenBits;
    std::size_t noff = fresh.size();
    fresh.append(c.arena, off, len);
    ref = (static_cast<std::uint64_t>(noff) << kLenBits) | len;
  }
  c.arena = std::move(fresh);
  c.garbage = 0;
}

void DataTable::InsertRows(std::int64_t at, std::int64_t n) {
  if (n <= 0) return;
  if (at < kFirstCaseRow) at = kFirstCaseRow;
  if (at > rowBound_ + 1) at = rowBound_ + 1;
  if (rowBound_ < kFirstCaseRow - 1) rowBound_ = kFirstCaseRow - 1;
  const std::size_t i = static_cast<std::size_t>(at - kFirstCaseRow);
  for (auto& c : cols_) {
    c.refs.insert(c.refs.begin() + static_cast<std::ptrdiff_t>(i), static_cast<std::size_t>(n), 0);
    c.nums.insert(c.nums.begin() + static_cast<std::ptrdiff_t>(i), static_cast<std::size_t>(n), kNaN);
  }
  rowBound_ += n;
}

void DataTable::DeleteRows(std::int64_t at, std::int64_t n) {
  if (at < kFirstCaseRow || at > rowBound_ || n <= 0) return;
  n = std::min(n, rowBound_ - at + 1);
  const std::size_t i = static_cast<std::size_t>(at - kFirstCaseRow);
  for (auto& c : cols_) {
    for (std::size_t k = i; k < i + static_cast<std::size_t>(n); ++k) c.garbage += c.refs[k] & kLenMask;
    c.refs.erase(c.refs.begin() + static_cast<std::ptrdiff_t>(i), c.refs.begin() + static_cast<std::ptrdiff_t>(i + n));
    c.nums.erase(c.nums.begin() + static_cast<std::ptrdiff_t>(i), c.nums.begin() + static_cast<std::ptrdiff_t>(i + n));
    if (c.garbage > 4096 && c.garbage > c.arena.size() / 2) Compact(c);
  }
  rowBound_ -= n;
}

void DataTable::InsertColumn(std::int64_t at) {
  if (at < 1) at = 1;
  if (at > ColBound() + 1) at = ColBound() + 1;
  Column fresh;
  ResizeCases(fresh, CaseCount());
  cols_.insert(cols_.begin() + at, std::move(fresh));
}

void DataTable::DeleteColumn(std::int64_t at) {
  if (at < 1 || at > ColBound()) return;
  cols_.erase(cols_.begin() + at);
}

void DataTable::SwapColumns(std::int64_t a, std::int64_t b) {
  if (a < 0 || b < 0 || a > ColBound() || b > ColBound()) return;
  std::swap(cols_[static_cast<std::size_t>(a)], cols_[static_cast<std::size_t>(b)]);
}

void DataTable::SetDecimalSeparator(char sep) {
  if (sep == sep_) return;
  sep_ = sep;
  for (auto& c : cols_) {
    c.rule = Cases::ParseMissingRule(c.header[kMissingRow], sep_);
    for (std::size_t i = 0; i < c.refs.size(); ++i) {
      std::size_t len = c.refs[i] & kLenMask;
      c.nums[i] = len == 0 ? kNaN : CacheOf(std::string_view(c.arena.data() + (c.refs[i] >> kLenBits), len), sep_);
    }
  }
}

std::size_t DataTable::MemoryBytes() const {
  std::size_t total = sizeof(*this) + cols_.capacity() * sizeof(Column);
  for (const auto& c : cols_) {
    total += c.arena.capacity() + c.refs.capacity() * sizeof(std::uint64_t) + c.nums.capacity() * sizeof(double);
    for (const auto& h : c.header) total += h.capacity() > 15 ? h.capacity() : 0;
  }
  return total;
}

}  // namespace Stats1
