#include "model/DataTable.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "model/Text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Stats1 {

std::uint64_t DataTable::ChangeStamp::Next() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Gathers of this many cases or more write their numbers past the caches.
constexpr std::size_t kStreamedCases = std::size_t{1} << 16;

double CacheOf(std::string_view text, char sep) {
  double v;
  return Text::ParseNumber(text, v, sep) ? v : kNaN;
}
}  // namespace

DataTable::DataTable(std::int64_t rowBound, std::int64_t colBound, char decimalSep) : sep_(decimalSep) {
  Redim(rowBound, colBound);
}

void DataTable::ResizeCases(Column& c, std::size_t cases) {
  if (c.packed) return ResizePacked(c, cases);
  if (c.refs.empty()) return;  // a column without case cells stays without
  if (cases < c.refs.size()) {
    for (std::size_t i = cases; i < c.refs.size(); ++i) c.garbage += ArenaBytes(c.refs[i], c.arena.data());
  }
  c.refs.resize(cases, 0);
  if (!c.nums.empty()) c.nums.resize(cases, kNaN);
  if (cases == 0) {
    c.arena.clear();
    c.arena.shrink_to_fit();
    c.garbage = 0;
  }
}

void DataTable::Redim(std::int64_t rowBound, std::int64_t colBound) {
  Touch();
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

const Cases::MissingRule& DataTable::NoRule() {
  static const Cases::MissingRule kNoRule;
  return kNoRule;
}

void DataTable::Set(std::int64_t row, std::int64_t col, std::string_view text) {
  Touch();
  if (row < 0 || row > rowBound_ || col < 0 || col >= static_cast<std::int64_t>(cols_.size())) return;
  Column& c = cols_[static_cast<std::size_t>(col)];
  if (row < kHeaderRows) {
    c.header[row].assign(text);
    if (row == kMissingRow) c.rule = Cases::ParseMissingRule(text, sep_);
    return;
  }
  const std::size_t i = static_cast<std::size_t>(row - kFirstCaseRow);
  if (!c.packed && c.refs.empty()) {
    if (text.empty()) return;
    // A column's first cell decides its form: a number starts a column of numbers.
    if (CacheOf(text, sep_) == CacheOf(text, sep_)) {
      c.nums.assign(CaseCount(), kNaN);
      c.packed = true;
      c.bare = false;
    } else {
      c.refs.assign(CaseCount(), 0);
    }
  }
  std::string copy;
  if (c.packed) {
    if (SetPacked(c, i, text)) {
      if (c.garbage > 4096 && c.garbage > c.arena.size() / 2) Compact(c);
      return;
    }
    copy.assign(text);  // the text may be one of the column's own
    text = copy;
    Unpack(c);
  }
  // The number first: the text may be another cell of this column, which the
  // arena's growth below would move.
  const double num = text.empty() ? kNaN : CacheOf(text, sep_);
  CacheFor(c, num);
  std::uint64_t old = c.refs[i];
  const std::size_t oldLen = ArenaBytes(old, c.arena.data());
  if (!text.empty() && text.size() <= kInlineMax) {
    c.garbage += oldLen;
    c.refs[i] = InlineRef(text);
  } else if (text.size() <= oldLen && oldLen > 0 && oldLen < kLongCell) {
    // Overwrite in place; the tail of the old text becomes garbage.
    std::size_t off = old >> kLenBits;
    if (!text.empty()) std::memmove(c.arena.data() + off, text.data(), text.size());
    c.garbage += oldLen - text.size();
    c.refs[i] = text.empty() ? 0 : ((static_cast<std::uint64_t>(off) << kLenBits) | text.size());
  } else {
    c.garbage += oldLen;
    c.refs[i] = text.empty() ? 0 : PutInArena(c.arena, text);
  }
  StoreNum(c, i, num);
  if (c.garbage > 4096 && c.garbage > c.arena.size() / 2) Compact(c);
}

std::uint64_t DataTable::PutInArena(std::string& arena, std::string_view text) {
  const std::size_t off = arena.size();
  if (text.size() < kLongCell) {
    arena.append(text);
    return (static_cast<std::uint64_t>(off) << kLenBits) | text.size();
  }
  // The length goes in first, which may move the arena: a text taken from the same
  // arena (one cell copied to another) is copied out before.
  std::string copy;
  const std::less<const char*> before;
  if (!arena.empty() && !before(text.data(), arena.data()) && before(text.data(), arena.data() + arena.size())) {
    copy.assign(text);
    text = copy;
  }
  const std::uint64_t len = text.size();
  arena.reserve(off + sizeof len + text.size());
  arena.append(reinterpret_cast<const char*>(&len), sizeof len);
  arena.append(text);
  return (static_cast<std::uint64_t>(off) << kLenBits) | kLongCell;
}

void DataTable::Compact(Column& c) {
  if (c.packed) return CompactPacked(c);
  std::string fresh;
  fresh.reserve(c.arena.size() - c.garbage);
  for (auto& ref : c.refs) {
    if (ref & kInline) continue;
    const std::size_t bytes = ArenaBytes(ref, c.arena.data());
    if (bytes == 0) { ref = 0; continue; }
    const std::size_t off = ref >> kLenBits;
    const std::size_t noff = fresh.size();
    fresh.append(c.arena, off, bytes);
    ref = (static_cast<std::uint64_t>(noff) << kLenBits) | (ref & kLenMask);
  }
  c.arena = std::move(fresh);
  c.garbage = 0;
}

void DataTable::InsertRows(std::int64_t at, std::int64_t n) {
  Touch();
  if (n <= 0) return;
  if (at < kFirstCaseRow) at = kFirstCaseRow;
  if (at > rowBound_ + 1) at = rowBound_ + 1;
  if (rowBound_ < kFirstCaseRow - 1) rowBound_ = kFirstCaseRow - 1;
  const std::size_t i = static_cast<std::size_t>(at - kFirstCaseRow);
  for (auto& c : cols_) {
    if (c.packed) InsertPacked(c, i, static_cast<std::size_t>(n));
    if (c.refs.empty()) continue;
    c.refs.InsertFill(i, static_cast<std::size_t>(n), 0);
    if (!c.nums.empty()) c.nums.InsertFill(i, static_cast<std::size_t>(n), kNaN);
  }
  rowBound_ += n;
}

void DataTable::DeleteRows(std::int64_t at, std::int64_t n) {
  Touch();
  if (at < kFirstCaseRow || at > rowBound_ || n <= 0) return;
  n = std::min(n, rowBound_ - at + 1);
  const std::size_t i = static_cast<std::size_t>(at - kFirstCaseRow);
  for (auto& c : cols_) {
    if (c.packed) ErasePacked(c, i, static_cast<std::size_t>(n));
    if (c.refs.empty()) {
      if (c.garbage > 4096 && c.garbage > c.arena.size() / 2) Compact(c);
      continue;
    }
    for (std::size_t k = i; k < i + static_cast<std::size_t>(n); ++k) c.garbage += ArenaBytes(c.refs[k], c.arena.data());
    c.refs.Erase(i, static_cast<std::size_t>(n));
    if (!c.nums.empty()) c.nums.Erase(i, static_cast<std::size_t>(n));
    if (c.garbage > 4096 && c.garbage > c.arena.size() / 2) Compact(c);
  }
  rowBound_ -= n;
}

void DataTable::InsertColumn(std::int64_t at) {
  Touch();
  if (at < 1) at = 1;
  if (at > ColBound() + 1) at = ColBound() + 1;
  Column fresh;
  cols_.insert(cols_.begin() + at, std::move(fresh));
}

void DataTable::DeleteColumn(std::int64_t at) {
  Touch();
  if (at < 1 || at > ColBound()) return;
  cols_.erase(cols_.begin() + at);
}

void DataTable::EmptyColumn(std::int64_t col) {
  Touch();
  if (col < 1 || col > ColBound()) return;
  Column& c = cols_[static_cast<std::size_t>(col)];
  Column fresh;
  fresh.header[0].swap(c.header[0]);
  c = std::move(fresh);
}

DataTable::KeptColumn DataTable::KeepColumn(std::int64_t col) const {
  KeptColumn kept;
  if (col < 0 || col > ColBound()) return kept;
  kept.cells_ = cols_[static_cast<std::size_t>(col)];
  kept.col_ = col;
  return kept;
}

void DataTable::PutBack(KeptColumn&& kept) noexcept {
  static_assert(std::is_nothrow_move_assignable_v<Column>);
  if (kept.col_ < 0 || kept.col_ > ColBound()) return;
  Touch();
  cols_[static_cast<std::size_t>(kept.col_)] = std::move(kept.cells_);
  kept.col_ = -1;
}

void DataTable::SwapColumns(std::int64_t a, std::int64_t b) {
  Touch();
  if (a < 0 || b < 0 || a > ColBound() || b > ColBound()) return;
  std::swap(cols_[static_cast<std::size_t>(a)], cols_[static_cast<std::size_t>(b)]);
}

template <class Texts>
void DataTable::WriteAll(std::int64_t col, const Texts& texts, std::span<const double> nums) {
  Touch();
  if (col < 0 || col >= static_cast<std::int64_t>(cols_.size())) return;
  Column& c = cols_[static_cast<std::size_t>(col)];
  const std::size_t n = std::min(texts.size(), CaseCount());
  const bool given = nums.size() >= n;
  if (!c.packed && c.refs.empty()) {
    // The first text decides the column's form, as for Set.
    std::size_t first = 0;
    while (first < n && std::string_view(texts[first]).empty()) ++first;
    if (first == n) return;
    const double num = given ? nums[first] : CacheOf(texts[first], sep_);
    if (num == num) {
      c.nums.assign(CaseCount(), kNaN);
      c.packed = true;
      c.bare = false;
    } else {
      c.refs.assign(CaseCount(), 0);
    }
  }
  if (c.packed) {
    WritePacked(c, std::span(texts.data(), texts.size()), given ? nums : std::span<const double>(), n);
    if (c.garbage > 4096 && c.garbage > c.arena.size() / 2) Compact(c);
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view text = texts[i];
    if (text.empty()) continue;
    const double num = given ? nums[i] : CacheOf(text, sep_);
    CacheFor(c, num);
    const std::uint64_t old = c.refs[i];
    c.refs[i] = ExceptionRef(c.arena, text);
    c.garbage += ArenaBytes(old, c.arena.data());
    StoreNum(c, i, num);
  }
  Pack(c);
  if (c.garbage > 4096 && c.garbage > c.arena.size() / 2) Compact(c);
}

void DataTable::WriteCases(std::int64_t col, std::span<const std::string> texts) { WriteAll(col, texts); }
void DataTable::WriteCases(std::int64_t col, std::span<const std::string_view> texts) { WriteAll(col, texts); }
void DataTable::WriteCases(std::int64_t col, std::span<const std::string> texts, std::span<const double> nums) {
  WriteAll(col, texts, nums);
}
void DataTable::WriteCases(std::int64_t col, std::span<const std::string_view> texts, std::span<const double> nums) {
  WriteAll(col, texts, nums);
}

template <class SourceOf>
void DataTable::Gather(std::int64_t col, std::size_t atCase, const DataTable& from, std::int64_t fromCol,
                       std::size_t n, SourceOf sourceOf, bool unset) {
  Touch();
  if (col < 0 || col >= static_cast<std::int64_t>(cols_.size()) || atCase >= CaseCount()) return;
  n = std::min(n, CaseCount() - atCase);
  static const Column kEmpty;
  const Column& f = fromCol >= 0 && fromCol < static_cast<std::int64_t>(from.cols_.size())
                        ? from.cols_[static_cast<std::size_t>(fromCol)]
                        : kEmpty;
  Column& c = cols_[static_cast<std::size_t>(col)];
  const bool sameSep = from.sep_ == sep_;
  // A column without case cells is built here: each cell written once, the ones
  // outside the copied cases empty. (`unset`: the copied cases' cells are not yet
  // written at all, so there is nothing old to release.) It is a column of numbers
  // when the other is; otherwise its cache is made only when a copied cell reads as
  // a number.
  const bool fresh = unset || (!c.packed && c.refs.empty());
  if (!c.packed && c.refs.empty()) {
    if (!f.packed && f.refs.empty()) return;
    const std::size_t all = CaseCount();
    if (f.packed && sameSep) {
      c.nums.GrowUninitialised(all);
      std::fill(c.nums.begin(), c.nums.begin() + atCase, kNaN);
      std::fill(c.nums.begin() + atCase + n, c.nums.end(), kNaN);
      c.packed = true;
      c.bare = f.bare;
    } else {
      c.refs.GrowUninitialised(all);
      std::fill(c.refs.begin(), c.refs.begin() + atCase, std::uint64_t{0});
      std::fill(c.refs.begin() + atCase + n, c.refs.end(), std::uint64_t{0});
    }
  }
  // A number's own text there is its own here too: the same separator and form.
  const bool sameOwn = sameSep && (!c.packed || c.bare == f.bare);
  if (fresh && c.packed && f.packed && sameOwn) return GatherNumbers(c, f, atCase, n, sourceOf);
  // Case s of the other column: its text (a number's own made in `made`), its number
  // under this table's separator, its reference where a short text can be taken as it
  // is, and whether the text is its number's own there.
  const std::size_t have = f.packed ? f.nums.size() : f.refs.size();
  const std::uint64_t* frefs = f.refs.data();
  const double* fnums = f.nums.data();
  const std::size_t fnumCount = f.nums.size();  // 0 when the other column holds no number
  NumberTexts::Buffer made;
  struct Source {
    std::string_view text;
    double num = kNaN;
    std::uint64_t ref = 0;
    bool own = false;
  };
  auto read = [&](std::int64_t s) {
    Source r;
    if (s < 0 || static_cast<std::size_t>(s) >= have) return r;
    // The reference where the other column holds it: a short text is read from the
    // reference's own bytes, which must outlive this call.
    const std::uint64_t* ref;
    if (f.packed) {
      const Exception* e = f.ex.empty() ? nullptr : FindException(f.ex.data(), f.ex.size(), static_cast<std::size_t>(s));
      if (!e) {
        r.num = fnums[s];
        if (r.num != r.num) return r;
        r.own = true;
        if (sameOwn) return r;  // its text is its number's here too
        r.text = NumberTexts::Write(r.num, from.sep_, made, f.bare);
        if (!sameSep) r.num = CacheOf(r.text, sep_);
        return r;
      }
      ref = &e->ref;
    } else {
      ref = &frefs[s];
      if (*ref == 0) return r;
    }
    r.text = Decode(*ref, f.arena.data());
    r.ref = (*ref & kInline) ? *ref : 0;
    r.num = !sameSep ? CacheOf(r.text, sep_) : static_cast<std::size_t>(s) < fnumCount ? fnums[s] : kNaN;
    return r;
  };
  if (c.packed) {
    std::vector<Exception> added;
    double* nums = c.nums.data();
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t t = atCase + i;
      const Source r = read(sourceOf(i));
      nums[t] = r.num;
      if (r.text.empty()) continue;
      // Under the same separator and form a text kept apart there is not its number's own here either.
      if (sameOwn ? !r.own : !IsOwnText(r.text, r.num, c.bare))
        added.push_back({t, r.ref ? r.ref : ExceptionRef(c.arena, r.text)});
    }
    const auto byCase = [](const Exception& e, std::size_t k) { return e.at < k; };
    auto lo = std::lower_bound(c.ex.begin(), c.ex.end(), atCase, byCase);
    auto hi = fresh ? lo : std::lower_bound(lo, c.ex.end(), atCase + n, byCase);
    for (auto e = lo; e != hi; ++e) c.garbage += ArenaBytes(e->ref, c.arena.data());
    lo = c.ex.erase(lo, hi);
    c.ex.insert(lo, added.begin(), added.end());
    if (TooManyExceptions(c.ex.size(), c.nums.size())) Unpack(c);
    if (c.garbage > 4096 && c.garbage > c.arena.size() / 2) Compact(c);
    return;
  }
  if (n >= have / 2 && f.arena.size() > f.garbage) c.arena.reserve(c.arena.size() + (f.arena.size() - f.garbage));
  std::uint64_t* refs = c.refs.data();
  double* nums = c.nums.empty() ? nullptr : c.nums.data();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t t = atCase + i;
    if (!fresh) c.garbage += ArenaBytes(refs[t], c.arena.data());
    Source r = read(sourceOf(i));
    if (r.own && r.text.empty()) r.text = NumberTexts::Write(r.num, from.sep_, made, f.bare);
    if (r.text.empty()) {
      refs[t] = 0;
      if (nums) nums[t] = kNaN;
      continue;
    }
    if (!nums && r.num == r.num) {
      CacheFor(c, r.num);
      nums = c.nums.data();
    }
    refs[t] = r.ref ? r.ref : ExceptionRef(c.arena, r.text);
    if (nums) nums[t] = r.num;
  }
  if (c.garbage > 4096 && c.garbage > c.arena.size() / 2) Compact(c);
}

template <class SourceOf>
void DataTable::GatherNumbers(Column& c, const Column& f, std::size_t atCase, std::size_t n, SourceOf sourceOf) {
  // An index below 0 turns into one past the cases: an empty cell.
  const double* from = f.nums.data();
  const std::size_t have = f.nums.size();
  double* to = c.nums.data() + atCase;
  if (have == 0) {
    std::fill(to, to + n, kNaN);
  } else {
    // The cases picked lie anywhere in the other column: each is asked for well before
    // it is read, so many reads from memory overlap. An index outside the cases reads
    // case 0 here and is emptied after.
    constexpr std::size_t kAhead = 256;
    const auto within = [have](std::size_t s) { return s < have ? s : 0; };
    bool outside = false;
    std::size_t i = 0;
#if defined(__SSE2__)
    // A long run is written past the caches, two numbers at a time: its lines are not
    // read first only to be written over, and the reads keep the caches.
    if (n >= kStreamedCases) {
      if (reinterpret_cast<std::uintptr_t>(to) % 16 != 0) {
        const auto s = static_cast<std::size_t>(sourceOf(0));
        outside |= s >= have;
        to[0] = from[within(s)];
        i = 1;
      }
      for (; i + kAhead + 1 < n; i += 2) {
        __builtin_prefetch(from + within(static_cast<std::size_t>(sourceOf(i + kAhead))));
        __builtin_prefetch(from + within(static_cast<std::size_t>(sourceOf(i + kAhead + 1))));
        const auto s = static_cast<std::size_t>(sourceOf(i)), t = static_cast<std::size_t>(sourceOf(i + 1));
        outside |= (s >= have) | (t >= have);
        _mm_stream_pd(to + i, _mm_set_pd(from[within(t)], from[within(s)]));
      }
      _mm_sfence();
    }
#endif
    for (; i + kAhead < n; ++i) {
      __builtin_prefetch(from + within(static_cast<std::size_t>(sourceOf(i + kAhead))));
      const auto s = static_cast<std::size_t>(sourceOf(i));
      outside |= s >= have;
      to[i] = from[within(s)];
    }
    for (; i < n; ++i) {
      const auto s = static_cast<std::size_t>(sourceOf(i));
      outside |= s >= have;
      to[i] = from[within(s)];
    }
    for (i = 0; outside && i < n; ++i)
      if (static_cast<std::size_t>(sourceOf(i)) >= have) to[i] = kNaN;
  }
  GatherKeptTexts(c, f, have, atCase, n, sourceOf);
}

template <class SourceOf>
void DataTable::GatherKeptTexts(Column& c, const Column& f, std::size_t have, std::size_t atCase, std::size_t n,
                                SourceOf sourceOf) {
  if (!f.ex.empty()) {
    // The cases that keep a text apart, marked, so only they are looked up.
    std::vector<std::uint64_t> kept((have + 63) / 64, 0);
    for (const Exception& e : f.ex) kept[e.at / 64] |= std::uint64_t{1} << (e.at % 64);
    std::vector<Exception> added;
    for (std::size_t i = 0; i < n; ++i) {
      const auto s = static_cast<std::size_t>(sourceOf(i));
      if (s >= have || !(kept[s / 64] >> (s % 64) & 1)) continue;
      const Exception* e = FindException(f.ex.data(), f.ex.size(), s);
      const std::string_view text = Decode(e->ref, f.arena.data());
      if (text.empty()) continue;
      added.push_back({atCase + i, (e->ref & kInline) ? e->ref : ExceptionRef(c.arena, text)});
    }
    const auto at = std::lower_bound(c.ex.begin(), c.ex.end(), atCase,
                                     [](const Exception& e, std::size_t k) { return e.at < k; });
    c.ex.insert(at, added.begin(), added.end());
  }
  if (TooManyExceptions(c.ex.size(), c.nums.size())) Unpack(c);
  if (c.garbage > 4096 && c.garbage > c.arena.size() / 2) Compact(c);
}

void DataTable::GatherCases(std::int64_t col, std::size_t atCase, const DataTable& from, std::int64_t fromCol,
                            std::span<const std::int64_t> fromCases) {
  Gather(col, atCase, from, fromCol, fromCases.size(), [&](std::size_t i) { return fromCases[i]; }, false);
}

void DataTable::GatherCases(std::int64_t col, std::size_t atCase, const DataTable& from, std::int64_t fromCol,
                            std::span<const std::uint32_t> fromCases) {
  Gather(col, atCase, from, fromCol, fromCases.size(), [&](std::size_t i) { return std::int64_t{fromCases[i]}; }, false);
}

void DataTable::GatherCasesFrom(DataTable&& from, std::span<const std::int64_t> fromCols,
                                std::span<const std::uint32_t> fromCases, std::int64_t keyCol, std::int64_t keyFrom) {
  Touch();
  from.Touch();
  const std::size_t all = CaseCount(), n = std::min(fromCases.size(), all);
  const std::size_t count = std::min(fromCols.size(), cols_.size());
  const auto sourceOf = [&](std::size_t b) -> std::size_t {
    const std::int64_t src = b < count ? fromCols[b] : 0;
    return src > 0 && src < static_cast<std::int64_t>(from.cols_.size()) ? static_cast<std::size_t>(src) : 0;
  };
  // A column given serves its last user; earlier users of it copy.
  std::vector<std::size_t> lastUser(from.cols_.size(), 0), users(from.cols_.size(), 0);
  for (std::size_t b = 0; b < count; ++b)
    if (const std::size_t src = sourceOf(b)) lastUser[src] = b, ++users[src];
  const auto at = [&](std::size_t i) { return std::int64_t{fromCases[i]}; };
  // Whether column b takes a column of numbers into its block: the others copy as one column would.
  const auto numbersInto = [&](std::size_t b, const Column& f) {
    const Column& c = cols_[b];
    return !c.packed && c.refs.empty() && f.packed && from.sep_ == sep_ && n > 0;
  };
  BigArray<double> spare;  // the block of a column given, for the next column's numbers
  // The column the key goes to is written last, from the key's numbers here (empty where
  // a case has no record), the key's block serving the first column meanwhile. Those
  // numbers equal the other's, but a zero here is written as 0, which the other's is only
  // where it holds no -0: otherwise the key is gathered as any other column.
  const bool keyed = keyCol > 0 && keyCol < static_cast<std::int64_t>(cols_.size()) && keyFrom > 0 &&
                     keyFrom < static_cast<std::int64_t>(from.cols_.size());
  const std::size_t keySrc = keyed ? static_cast<std::size_t>(keyFrom) : 0;
  std::size_t keyTo = 0, keyHave = 0;
  if (keySrc && users[keySrc] == 1 && lastUser[keySrc] != static_cast<std::size_t>(keyCol) &&
      numbersInto(lastUser[keySrc], from.cols_[keySrc])) {
    Column& f = from.cols_[keySrc];
    // (One pass with no branch a number: -0 is the one number with these bits.)
    bool negativeZero = false;
    for (const double v : f.nums) negativeZero |= std::bit_cast<std::uint64_t>(v) == std::uint64_t{1} << 63;
    if (!negativeZero) {
      keyTo = lastUser[keySrc];
      keyHave = f.nums.size();
      spare = std::move(f.nums);
    }
  }
  const auto give = [](Column& f) {
    f.ex = std::vector<Exception>();
    f.arena = std::string();
    f.garbage = 0;
    f.packed = false;
    f.bare = false;
  };
  const auto takeBlock = [&](Column& c, const Column& f) {
    BigArray<double> nums = spare.capacity() >= all ? std::move(spare) : BigArray<double>();
    nums.GrowUninitialised(all);
    std::fill(nums.begin() + n, nums.end(), kNaN);
    c.nums = std::move(nums);
    c.packed = true;
    c.bare = f.bare;
  };
  for (std::size_t b = 0; b < count; ++b) {
    const std::size_t src = sourceOf(b);
    if (!src || (keyTo && b == keyTo)) continue;
    Column& c = cols_[b];
    Column& f = from.cols_[src];
    if (!numbersInto(b, f)) {
      Gather(static_cast<std::int64_t>(b), 0, from, static_cast<std::int64_t>(src), n, at, false);
      continue;
    }
    takeBlock(c, f);
    GatherNumbers(c, f, 0, n, at);
    if (lastUser[src] != b) continue;
    spare = std::move(f.nums);
    give(f);
  }
  if (!keyTo) return;
  Column& c = cols_[keyTo];
  Column& f = from.cols_[keySrc];
  takeBlock(c, f);
  const ColumnView key = View(keyCol);
  double* to = c.nums.data();
  for (std::size_t i = 0; i < n; ++i) {
    const double v = key.Num(i);
    to[i] = fromCases[i] >= keyHave || v != v ? kNaN : v == 0 ? 0.0 : v;
  }
  GatherKeptTexts(c, f, keyHave, 0, n, at);
  give(f);
}

void DataTable::CopyCases(std::int64_t col, std::size_t atCase, const DataTable& from, std::int64_t fromCol,
                          std::size_t fromCase, std::size_t n) {
  Gather(col, atCase, from, fromCol, n, [&](std::size_t i) { return static_cast<std::int64_t>(fromCase + i); }, false);
}

void DataTable::AppendCasesFrom(const DataTable& from, std::span<const std::int64_t> fromCols, std::size_t n) {
  AppendFrom(nullptr, from, fromCols, n);
}

void DataTable::AppendCasesFrom(DataTable&& from, std::span<const std::int64_t> fromCols, std::size_t n) {
  AppendFrom(&from, from, fromCols, n);
}

bool DataTable::TakeCases(Column& c, std::size_t old, Column& f, std::size_t n, bool sameSep) {
  if (f.packed || c.packed) {
    // Numbers taken into a column of numbers (or one without cells); else a copy.
    if (!f.packed || !sameSep || (!c.packed && !c.refs.empty()) || (c.packed && c.bare != f.bare) ||
        f.nums.size() < n)
      return false;
    std::size_t taken = 0;
    while (taken < f.ex.size() && f.ex[taken].at < n) ++taken;
    // All that needs memory first; should it run out, the column reads as it did.
    BigArray<double> earlier;
    if (!c.packed && old > 0) earlier.assign(old, kNaN);
    BigArray<double>& nums = c.packed ? c.nums : earlier;
    f.nums.GrowUninitialised(n);
    nums.ReserveToTake(f.nums);
    c.ex.reserve(c.ex.size() + taken);
    const std::size_t base = c.arena.size();
    c.arena.append(f.arena);
    // Nothing below needs memory.
    nums.AppendTaking(std::move(f.nums));
    if (!c.packed) c.nums = std::move(earlier);
    c.packed = true;
    c.bare = f.bare;
    const std::uint64_t shift = static_cast<std::uint64_t>(base) << kLenBits;
    for (std::size_t k = 0; k < taken; ++k) {
      const std::uint64_t ref = f.ex[k].ref;
      c.ex.push_back({f.ex[k].at + old, (ref & kInline) ? ref : ref + shift});
    }
    c.garbage += f.garbage;
    f.nums = BigArray<double>();
    f.ex = std::vector<Exception>();
    f.arena = std::string();
    f.garbage = 0;
    f.packed = false;
    f.bare = false;
    return true;
  }
  if (f.refs.size() < n) return false;
  const std::size_t all = old + n;
  // The grown column keeps a cache when it had one or a taken cell reads as a number.
  bool numbers = sameSep && !f.nums.empty();
  for (std::size_t i = 0; !sameSep && !numbers && i < n; ++i) {
    const std::string_view text = Decode(f.refs[i], f.arena.data());
    numbers = !text.empty() && CacheOf(text, sep_) == CacheOf(text, sep_);
  }
  const bool cached = numbers || !c.nums.empty();
  const bool takeNums = cached && sameSep && !f.nums.empty();
  // All that needs memory first; should it run out, the column reads as it did.
  if (c.refs.empty() && old > 0) {  // every earlier case empty
    c.refs.reserve(old);
    c.refs.assign(old, 0);
  }
  if (cached && c.nums.empty() && old > 0) {
    c.nums.reserve(old);
    c.nums.assign(old, kNaN);
  }
  // (Only the first n of the other column's cells are taken.)
  f.refs.GrowUninitialised(n);
  c.refs.ReserveToTake(f.refs);
  if (takeNums) {
    f.nums.GrowUninitialised(n);
    c.nums.ReserveToTake(f.nums);
  } else if (cached) {
    c.nums.reserve(all);
  }
  // The long texts go behind this column's own; their references move by as much.
  const std::size_t base = c.arena.size();
  c.arena.append(f.arena);
  // Nothing below needs memory: the column is wholly grown.
  c.refs.AppendTaking(std::move(f.refs));
  if (base > 0 && !f.arena.empty()) {
    const std::uint64_t shift = static_cast<std::uint64_t>(base) << kLenBits;
    for (std::size_t i = old; i < all; ++i) {
      const std::uint64_t ref = c.refs[i];
      if (ref != 0 && !(ref & kInline)) c.refs[i] = ref + shift;
    }
  }
  if (takeNums) {
    c.nums.AppendTaking(std::move(f.nums));
  } else if (cached && sameSep) {
    c.nums.resize(all, kNaN);  // the taken cells hold no number
  } else if (cached) {
    c.nums.GrowUninitialised(all);
    for (std::size_t i = old; i < all; ++i) {
      const std::string_view text = Decode(c.refs[i], c.arena.data());
      c.nums[i] = text.empty() ? kNaN : CacheOf(text, sep_);
    }
  }
  f.nums = BigArray<double>();
  c.garbage += f.garbage;
  f.arena = std::string();
  f.garbage = 0;
  return true;
}

void DataTable::AppendFrom(DataTable* taking, const DataTable& from, std::span<const std::int64_t> fromCols,
                           std::size_t n) {
  Touch();
  if (taking) taking->Touch();
  const std::size_t old = CaseCount(), all = old + n;
  if (n == 0) return;
  if (rowBound_ < kFirstCaseRow - 1) rowBound_ = kFirstCaseRow - 1;
  const std::size_t count = std::min(fromCols.size(), cols_.size());
  auto sourceOf = [&](std::size_t b) -> std::int64_t {
    const std::int64_t src = b < count ? fromCols[b] : 0;
    if (src <= 0 || src >= static_cast<std::int64_t>(from.cols_.size())) return 0;
    const Column& f = from.cols_[static_cast<std::size_t>(src)];
    return f.packed || !f.refs.empty() ? src : 0;
  };
  // A column taken from `taking` serves its last user; earlier users of it copy first.
  std::vector<std::size_t> lastUser(taking ? from.cols_.size() : 0, 0);
  if (taking)
    for (std::size_t b = 0; b < cols_.size(); ++b)
      if (const std::int64_t src = sourceOf(b)) lastUser[static_cast<std::size_t>(src)] = b;
  // Each column grows once to its final size and its new cells are written once. A
  // column is either as it was or wholly grown, whenever memory runs out.
  for (std::size_t b = 0; b < cols_.size(); ++b) {
    Column& c = cols_[b];
    const std::int64_t src = sourceOf(b);
    if (!c.packed && c.refs.empty() && !src) continue;
    if (src && taking && lastUser[static_cast<std::size_t>(src)] == b &&
        TakeCases(c, old, taking->cols_[static_cast<std::size_t>(src)], n, from.sep_ == sep_))
      continue;
    if (!c.packed && c.refs.empty() && from.cols_[static_cast<std::size_t>(src)].packed && from.sep_ == sep_) {
      c.nums.reserve(all);  // every earlier case empty, and numbers come
      c.nums.assign(old, kNaN);
      c.packed = true;
      c.bare = from.cols_[static_cast<std::size_t>(src)].bare;
    }
    if (c.packed) {
      c.nums.reserve(all);
      if (!src) {
        c.nums.resize(all, kNaN);
        continue;
      }
      c.nums.GrowUninitialised(all);
      const std::int64_t bound = rowBound_;
      rowBound_ = static_cast<std::int64_t>(kFirstCaseRow - 1 + all);
      try {
        Gather(static_cast<std::int64_t>(b), old, from, src, n,
               [](std::size_t i) { return static_cast<std::int64_t>(i); }, true);
      } catch (...) {
        if (c.packed) c.nums.GrowUninitialised(old);
        rowBound_ = bound;
        throw;
      }
      rowBound_ = bound;
      continue;
    }
    if (c.refs.empty()) {  // every earlier case empty
      c.refs.reserve(all);
      c.refs.assign(old, 0);
    }
    // (A column without a number keeps no cache; the copy makes one if it brings a number.)
    const bool cached = !c.nums.empty();
    c.refs.reserve(all);
    if (cached) c.nums.reserve(all);
    if (!src) {
      c.refs.resize(all, 0);
      if (cached) c.nums.resize(all, kNaN);
      continue;
    }
    c.refs.GrowUninitialised(all);
    if (cached) c.nums.GrowUninitialised(all);
    const std::int64_t bound = rowBound_;
    rowBound_ = static_cast<std::int64_t>(kFirstCaseRow - 1 + all);  // the copy writes inside the bounds
    try {
      Gather(static_cast<std::int64_t>(b), old, from, src, n,
             [](std::size_t i) { return static_cast<std::int64_t>(i); }, true);
    } catch (...) {
      // The arena could not grow: the new cells' texts are dropped, the column as it was.
      std::fill(c.refs.begin() + old, c.refs.end(), std::uint64_t{0});
      c.refs.GrowUninitialised(old);
      if (!c.nums.empty()) c.nums.GrowUninitialised(old);
      rowBound_ = bound;
      throw;
    }
    rowBound_ = bound;
  }
  rowBound_ = static_cast<std::int64_t>(kFirstCaseRow - 1 + all);
}

void DataTable::SetDecimalSeparator(char sep) {
  Touch();
  if (sep == sep_) return;
  // Columns of numbers are read again from their texts.
  for (auto& c : cols_) Unpack(c);
  sep_ = sep;
  for (auto& c : cols_) {
    c.rule = Cases::ParseMissingRule(c.header[kMissingRow], sep_);
    // A text column may read as numbers now, and a number column as none.
    bool any = false;
    for (std::size_t i = 0; i < c.refs.size(); ++i) {
      const std::string_view text = Decode(c.refs[i], c.arena.data());
      const double num = text.empty() ? kNaN : CacheOf(text, sep_);
      any = any || num == num;
      CacheFor(c, num);
      StoreNum(c, i, num);
    }
    if (!any) c.nums = BigArray<double>();
    Pack(c);
  }
}

void DataTable::AppendCase(std::int64_t col, std::string_view text) {
  // (FinishAppend marks the change: nothing reads the table before it.)
  if (col < 0 || col >= static_cast<std::int64_t>(cols_.size())) return;
  Column& c = cols_[static_cast<std::size_t>(col)];
  double num = kNaN;
  const bool own = !text.empty() && OwnText(text, num, c.packed && c.bare);
  // A column whose first cell is a number is filled as a column of numbers.
  if (!c.packed && c.refs.empty() && c.nums.empty() && num == num) {
    c.packed = true;
    c.bare = false;
  }
  if (c.packed) {
    const std::size_t i = c.nums.size();
    if (i >= CaseCount()) return;
    if (c.nums.capacity() < CaseCount()) c.nums.reserve(CaseCount());
    if (!own && !text.empty()) c.ex.push_back({i, ExceptionRef(c.arena, text)});
    c.nums.push_back(num);
    if (TooManyExceptions(c.ex.size(), CaseCount())) Unpack(c);
    return;
  }
  if (c.refs.size() >= CaseCount()) return;
  if (c.refs.capacity() < CaseCount()) c.refs.reserve(CaseCount());
  if (text.empty()) {
    if (!c.nums.empty()) c.nums.push_back(kNaN);
    c.refs.push_back(0);
    return;
  }
  // The column's cache, as many as its cells, is made at its first number.
  if (!c.nums.empty() || num == num) {
    if (c.nums.empty()) {
      c.nums.reserve(CaseCount());
      c.nums.assign(c.refs.size(), kNaN);
    }
    c.nums.push_back(num);
  }
  c.refs.push_back(ExceptionRef(c.arena, text));
}

void DataTable::FinishAppend() {
  Touch();
  const std::size_t cases = CaseCount();
  for (auto& c : cols_) {
    if (c.packed) {
      c.refs = BigArray<std::uint64_t>();  // reserved, numbers came
      c.nums.resize(cases, kNaN);
      // Room reserved for long texts that were numbers' own is given back.
      if (c.arena.capacity() > c.arena.size()) c.arena.shrink_to_fit();
      c.ex.shrink_to_fit();
      continue;
    }
    if (c.nums.empty() && c.nums.capacity() > 0) c.nums = BigArray<double>();  // reserved, no number came
    if (c.refs.empty()) continue;
    c.refs.resize(cases, 0);
    if (!c.nums.empty()) c.nums.resize(cases, kNaN);
    Pack(c);
  }
}

void DataTable::ReserveCases(std::int64_t col, bool numbers, std::vector<std::span<std::byte>>& room) {
  Touch();
  if (col < 0 || col > ColBound()) return;
  Column& c = cols_[static_cast<std::size_t>(col)];
  if (c.packed) return;
  const auto unused = [&room](auto& array) {
    if (array.capacity() > array.size())
      room.emplace_back(reinterpret_cast<std::byte*>(array.data() + array.size()),
                        (array.capacity() - array.size()) * sizeof(*array.data()));
  };
  c.refs.reserve(CaseCount());
  unused(c.refs);
  if (!numbers) return;
  c.nums.reserve(CaseCount());
  unused(c.nums);
}

void DataTable::ReserveCaseText(std::int64_t col, std::size_t bytes) {
  if (col < 0 || col > ColBound()) return;
  cols_[static_cast<std::size_t>(col)].arena.reserve(bytes);
}

double DataTable::EstimateBytes(std::int64_t rowBound, std::int64_t colBound, std::int64_t filledCols,
                                double caseText, double headerText) {
  const double cases = rowBound >= kFirstCaseRow ? static_cast<double>(rowBound - kFirstCaseRow + 1) : 0;
  const double perCase = sizeof(std::uint64_t) + sizeof(double);
  return static_cast<double>(sizeof(DataTable)) + (static_cast<double>(colBound) + 1) * sizeof(Column) +
         static_cast<double>(filledCols) * cases * perCase + caseText + headerText;
}

std::size_t DataTable::MemoryBytes() const {
  std::size_t total = sizeof(*this) + cols_.capacity() * sizeof(Column);
  for (const auto& c : cols_) {
    total += c.arena.capacity() + c.refs.capacity() * sizeof(std::uint64_t) + c.nums.capacity() * sizeof(double) +
             c.ex.capacity() * sizeof(Exception);
    for (const auto& h : c.header) total += h.capacity() > 15 ? h.capacity() : 0;
  }
  return total;
}

}  // namespace Stats1
