// Columns of numbers: their numbers, and the texts of only the cells whose text is not
// their number's own, as exceptions in case order.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "model/DataTable.h"
#include "model/Text.h"

namespace Stats1 {
namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t kMaxFastLength = 17;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether text is num's own plain text under sep. Most number texts are decided by
// their form: a whole number of up to 15 digits without a leading zero, or one with a
// fraction of up to 15 significant digits in all, no trailing zero and a value from
// 1e-5 on, is its number's shortest text. The rest are written and compared.
bool IsOwn(std::string_view t, double num, char sep, bool bare = false) {
  const std::size_t n = t.size();
  if (n == 0 || num != num) return false;
  if (bare) {
    NumberTexts::Buffer b;
    return NumberTexts::Write(num, sep, b, true) == t;
  }
  if (n <= kMaxFastLength) {
    std::size_t i = t[0] == '-' ? 1 : 0;
    const std::size_t intStart = i;
    while (i < n && IsDigit(t[i])) ++i;
    const std::size_t intDigits = i - intStart;
    if (intDigits == 0) return false;  // " 5", "+5", ".5": never a number's own text
    const bool zero = t[intStart] == '0';
    if (intDigits > 1 && zero) return false;  // "05"
    if (i == n && intDigits <= 15) return !(zero && intStart == 1);  // "-0" is 0's text "0"
    if (i < n && t[i] == sep && intDigits <= 15) {
      const std::size_t fracStart = ++i;
      while (i < n && IsDigit(t[i])) ++i;
      if (i == n) {
        const std::size_t fracDigits = n - fracStart;
        if (fracDigits == 0 || t[n - 1] == '0') return false;  // "5.", "1.50"
        std::size_t leading = 0;
        if (zero) while (t[fracStart + leading] == '0') ++leading;
        const std::size_t significant = zero ? fracDigits - leading : intDigits + fracDigits;
        if (leading <= 4 && significant <= 15) return true;
      }
    }
  }
  NumberTexts::Buffer b;
  return NumberTexts::Write(num, sep, b) == t;
}
}  // namespace

bool DataTable::OwnNumberText(std::string_view text, double& num, bool bare) const {
  if (!bare && !text.empty() && NumberTexts::OwnRun(text.data(), text.size(), sep_, num) == text.size()) return true;
  if (!Text::ParseNumber(text, num, sep_)) {
    num = kNaN;
    return false;
  }
  return IsOwn(text, num, sep_, bare);
}

bool DataTable::IsOwnText(std::string_view text, double num, bool bare) const {
  return IsOwn(text, num, sep_, bare);
}

void DataTable::Pack(Column& c) {
  if (c.packed || c.refs.empty() || c.nums.empty()) return;
  const std::size_t n = c.refs.size();
  std::size_t exceptions = 0, arena = 0;
  bool any = false;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t ref = c.refs[i];
    if (ref == 0) continue;
    const double num = c.nums[i];
    any = any || num == num;
    if (IsOwn(Decode(ref, c.arena.data()), num, sep_)) continue;
    if (TooManyExceptions(++exceptions, n) && any) return;
    arena += ArenaBytes(ref, c.arena.data());
  }
  if (!any) {
    c.nums = BigArray<double>();  // no number: a column of texts keeps no cache
    return;
  }
  if (TooManyExceptions(exceptions, n)) return;
  std::vector<Exception> ex;
  ex.reserve(exceptions);
  std::string fresh;
  fresh.reserve(arena);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t ref = c.refs[i];
    if (ref == 0) continue;
    const std::string_view text = Decode(ref, c.arena.data());
    if (IsOwn(text, c.nums[i], sep_)) continue;
    ex.push_back({i, (ref & kInline) ? ref : PutInArena(fresh, text)});
  }
  c.ex = std::move(ex);
  c.arena = std::move(fresh);
  c.refs = BigArray<std::uint64_t>();
  c.garbage = 0;
  c.packed = true;
  c.bare = false;
}

void DataTable::Unpack(Column& c) {
  if (!c.packed) return;
  const std::size_t n = c.nums.size();
  BigArray<std::uint64_t> refs;
  refs.reserve(std::max(n, c.nums.capacity()));
  refs.GrowUninitialised(n);
  // The arena keeps the room it had (a loader's, for the whole column) and takes the
  // long texts of the numbers.
  NumberTexts::Buffer b;
  std::size_t bytes = c.arena.size() - c.garbage;
  for (std::size_t i = 0; i < n; ++i)
    if (c.nums[i] == c.nums[i]) bytes += ArenaBytesFor(NumberTexts::Write(c.nums[i], sep_, b, c.bare).size());
  std::string fresh;
  fresh.reserve(std::max(bytes, c.arena.capacity()));
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::string_view text;
    if (k < c.ex.size() && c.ex[k].at == i) {
      const std::uint64_t ref = c.ex[k++].ref;
      if (ref & kInline) {
        refs[i] = ref;
        continue;
      }
      text = Decode(ref, c.arena.data());
    } else if (c.nums[i] == c.nums[i]) {
      text = NumberTexts::Write(c.nums[i], sep_, b, c.bare);
    } else {
      refs[i] = 0;
      continue;
    }
    refs[i] = ExceptionRef(fresh, text);
  }
  c.refs = std::move(refs);
  c.arena = std::move(fresh);
  c.ex = std::vector<Exception>();
  c.garbage = 0;
  c.packed = false;
  c.bare = false;
}

bool DataTable::SetPacked(Column& c, std::size_t i, std::string_view text) {
  double num = kNaN;
  const bool own = text.empty() || OwnText(text, num, c.bare);
  const auto at = std::lower_bound(c.ex.begin(), c.ex.end(), i, [](const Exception& e, std::size_t k) { return e.at < k; });
  const bool has = at != c.ex.end() && at->at == i;
  // An exception added or removed far from the end moves the ones after it: a column
  // written out of order like that takes references instead.
  if (own != has && static_cast<std::size_t>(c.ex.end() - at) > 4096) return false;
  if (own) {
    if (has) {
      c.garbage += ArenaBytes(at->ref, c.arena.data());
      c.ex.erase(at);
    }
    c.nums[i] = num;
    return true;
  }
  const std::uint64_t ref = ExceptionRef(c.arena, text);
  if (has) {
    c.garbage += ArenaBytes(at->ref, c.arena.data());
    at->ref = ref;
  } else {
    c.ex.insert(at, Exception{i, ref});
  }
  c.nums[i] = num;
  if (TooManyExceptions(c.ex.size(), c.nums.size())) Unpack(c);
  return true;
}

std::uint64_t DataTable::ExceptionRef(std::string& arena, std::string_view text) {
  if (text.size() > kInlineMax) return PutInArena(arena, text);
  return text.empty() ? kInline : InlineRef(text);
}

template <class Texts>
void DataTable::WritePacked(Column& c, const Texts& texts, std::span<const double> given, std::size_t n) {
  std::vector<Exception> out;
  out.reserve(c.ex.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < n; ++i) {
    while (k < c.ex.size() && c.ex[k].at < i) out.push_back(c.ex[k++]);
    const bool has = k < c.ex.size() && c.ex[k].at == i;
    const std::string_view text = texts[i];
    if (text.empty()) continue;  // the cell as it is
    if (has) c.garbage += ArenaBytes(c.ex[k++].ref, c.arena.data());
    double num;
    const bool own = given.empty() ? OwnText(text, num, c.bare) : IsOwn(text, num = given[i], sep_, c.bare);
    if (!own) out.push_back({i, ExceptionRef(c.arena, text)});
    c.nums[i] = num;
  }
  out.insert(out.end(), c.ex.begin() + static_cast<std::ptrdiff_t>(k), c.ex.end());
  c.ex = std::move(out);
  if (TooManyExceptions(c.ex.size(), c.nums.size())) Unpack(c);
}
template void DataTable::WritePacked(Column&, const std::span<const std::string>&, std::span<const double>,
                                     std::size_t);
template void DataTable::WritePacked(Column&, const std::span<const std::string_view>&, std::span<const double>,
                                     std::size_t);

void DataTable::InsertPacked(Column& c, std::size_t i, std::size_t n) {
  c.nums.InsertFill(i, n, kNaN);
  for (Exception& e : c.ex)
    if (e.at >= i) e.at += n;
}

void DataTable::ErasePacked(Column& c, std::size_t i, std::size_t n) {
  std::size_t w = 0;
  for (const Exception& e : c.ex) {
    if (e.at >= i && e.at < i + n) {
      c.garbage += ArenaBytes(e.ref, c.arena.data());
      continue;
    }
    c.ex[w++] = {e.at >= i + n ? e.at - n : e.at, e.ref};
  }
  c.ex.resize(w);
  c.nums.Erase(i, n);
}

void DataTable::ResizePacked(Column& c, std::size_t cases) {
  if (cases == 0) {
    c.nums = BigArray<double>();
    c.ex = std::vector<Exception>();
    c.arena = std::string();
    c.garbage = 0;
    c.packed = false;
    c.bare = false;
    return;
  }
  while (!c.ex.empty() && c.ex.back().at >= cases) {
    c.garbage += ArenaBytes(c.ex.back().ref, c.arena.data());
    c.ex.pop_back();
  }
  c.nums.resize(cases, kNaN);
}

void DataTable::CompactPacked(Column& c) {
  std::string fresh;
  fresh.reserve(c.arena.size() - c.garbage);
  for (Exception& e : c.ex)
    if (!(e.ref & kInline)) e.ref = PutInArena(fresh, Decode(e.ref, c.arena.data()));
  c.arena = std::move(fresh);
  c.garbage = 0;
}

void DataTable::WriteNumbers(std::int64_t col, std::span<const double> nums, std::span<const CaseText> texts,
                             bool bare) {
  BigArray<double> copy;
  copy.GrowUninitialised(nums.size());
  if (!nums.empty()) std::memcpy(copy.data(), nums.data(), nums.size() * sizeof(double));
  WriteNumbers(col, std::move(copy), texts, bare);
}

void DataTable::WriteNumbers(std::int64_t col, BigArray<double>&& nums, std::span<const CaseText> texts, bool bare) {
  Touch();
  if (col < 0 || col >= static_cast<std::int64_t>(cols_.size())) return;
  Column& c = cols_[static_cast<std::size_t>(col)];
  const std::size_t n = std::min(nums.size(), CaseCount());
  std::size_t first = 0;
  while (first < n && nums[first] != nums[first]) ++first;
  std::size_t firstText = n;
  for (const CaseText& t : texts)
    if (!t.text.empty()) {
      firstText = t.at;
      break;
    }
  if (!c.packed && c.refs.empty() && first < n && first <= firstText) {
    // A column without cells whose first written cell is a number: a column of numbers
    // (as WriteCases makes it) that takes the numbers as they are, and as exceptions
    // only the texts that are not their numbers' own in the given form.
    std::vector<Exception> ex;
    std::string arena;
    for (const CaseText& t : texts)
      if (t.at < n && !t.text.empty() && !IsOwn(t.text, nums[t.at], sep_, bare))
        ex.push_back({t.at, ExceptionRef(arena, t.text)});
    nums.resize(CaseCount(), kNaN);  // shrinks to the cases, or fills the ones not given
    for (const CaseText& t : texts)  // an empty text leaves its (empty) cell as it is
      if (t.at < n && t.text.empty()) nums[t.at] = kNaN;
    c.nums = std::move(nums);
    c.ex = std::move(ex);
    c.arena = std::move(arena);
    c.garbage = 0;
    c.packed = true;
    c.bare = bare;
    if (TooManyExceptions(c.ex.size(), c.nums.size())) Unpack(c);
    return;
  }
  // Any other column: the texts written out, as WriteCases takes them.
  std::vector<std::string> all(n);
  NumberTexts::Buffer b;
  for (std::size_t i = 0; i < n; ++i)
    if (nums[i] == nums[i]) all[i] = NumberTexts::Write(nums[i], sep_, b, bare);
  for (const CaseText& t : texts)
    if (t.at < n) all[t.at] = t.text;
  WriteCases(col, std::span<const std::string>(all), std::span<const double>(nums.data(), n));
}

void DataTable::ReserveNumbers(std::int64_t col, std::vector<std::span<std::byte>>& room) {
  Touch();
  if (col < 0 || col > ColBound()) return;
  Column& c = cols_[static_cast<std::size_t>(col)];
  if (c.packed || !c.refs.empty() || !c.nums.empty()) return;
  c.packed = true;
  c.bare = false;
  c.nums.reserve(CaseCount());
  if (c.nums.capacity() > 0)
    room.emplace_back(reinterpret_cast<std::byte*>(c.nums.data()), c.nums.capacity() * sizeof(double));
}

}  // namespace Stats1
