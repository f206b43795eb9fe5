#include "transform/Transforms.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <unordered_map>

#include "model/NumberTexts.h"
#include "model/Text.h"
#include "stats/CentredSums.h"
#include "base/WidestVectors.h"

namespace Transform {

SourceColumn ColumnOf(const Stats1::DataTable& table, std::int64_t col) {
  SourceColumn s;
  s.cells = table.View(col);
  s.rule = table.Rule(col);
  s.sep = table.DecimalSeparator();
  s.cases = table.RowBound() >= Stats1::kFirstCaseRow
                ? static_cast<std::size_t>(table.RowBound() - Stats1::kFirstCaseRow + 1)
                : 0;
  return s;
}

namespace {
// The number a text reads as under the numeric test; NaN when it is no number.
double NumberOf(std::string_view text, char sep) {
  double v = 0;
  return Text::ParseNumber(text, v, sep) ? v : NAN;
}

// Quick path: for values below about 1e5 whose seventh-decimal remainder is clearly
// not a tie, rounding the value itself gives the same digits as rounding its shortest
// text: v in units of 1e-7, rounded. False for any other value.
bool QuickUnits(double v, std::uint64_t& units) {
  const double m = std::fabs(v) * 1e7;
  if (!(m < 1099511627776.0)) return false;
  const double q = std::floor(m);
  const double frac = m - q;
  if (std::fabs(frac - 0.5) <= 1e-3) return false;
  units = static_cast<std::uint64_t>(q) + (frac > 0.5 ? 1 : 0);
  return true;
}
// The number the text of v's units reads as: the text is units / 10^7 exactly, and one
// correctly rounded division of two exact numbers gives the double that reading it gives.
double UnitsValue(double v, std::uint64_t units) {
  return units == 0 ? 0.0 : v < 0 ? -(static_cast<double>(units) / 1e7) : static_cast<double>(units) / 1e7;
}

// Whether text (whose number is num) is num's own text in the plain or bare form.
bool OwnText(std::string_view text, double num, char sep, bool bare) {
  if (num != num) return false;
  Stats1::NumberTexts::Buffer b;
  return Stats1::NumberTexts::Write(num, sep, b, bare) == text;
}
}  // namespace

std::string NumberText(double v, char decimalSep) { return NumberText(v, decimalSep, nullptr); }

std::string NumberText(double v, char decimalSep, double* value) {
  if (value) *value = NAN;
  if (!std::isfinite(v)) return {};
  if (std::fabs(v) >= 1e15 || SmallResult(v)) {
    // All the digits of the shortest text that reads back as v: from 1e15 in exponent form,
    // as the plain number text writes such a number everywhere ("5e+299"), whose digits in
    // full would run to hundreds of characters; below 0.001, which seven decimals would cut
    // to a digit or two, or to 0, in plain digits as the masks write every number
    // (".00003", ".000000123"), and in exponent form only below kPlainSmallFrom, where
    // those would run to more zeros than digits ("1e-300").
    if (value) *value = v;
    if (SmallResult(v) && std::fabs(v) >= kPlainSmallFrom) {
      char digits[32];
      const auto r = std::to_chars(digits, digits + sizeof digits, std::fabs(v), std::chars_format::scientific);
      const char* e = std::find(digits, r.ptr, 'e');
      int exponent = 0;
      std::from_chars(e + 1 + (e[1] == '+'), r.ptr, exponent);
      std::string out = v < 0 ? "-" : "";
      out += decimalSep;
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      for (const char* c = digits; c < e; ++c)
        if (*c != '.') out += *c;
      return out;
    }
    Stats1::NumberTexts::Buffer b;
    return std::string(Stats1::NumberTexts::Write(v, decimalSep, b, true));
  }
  {
    std::uint64_t units;
    if (QuickUnits(v, units)) {
      if (value) *value = UnitsValue(v, units);
      if (units == 0) return "0";
      std::uint64_t whole = units / 10000000, dec = units % 10000000;
      char buf[48];
      char* e = buf + sizeof buf;
      char* p = e;
      if (dec != 0) {
        int digits = 7;
        while (dec % 10 == 0) {
          dec /= 10;
          --digits;
        }
        for (int k = 0; k < digits; ++k) {
          *--p = static_cast<char>('0' + dec % 10);
          dec /= 10;
        }
        *--p = decimalSep;
      }
      if (whole != 0)
        do {
          *--p = static_cast<char>('0' + whole % 10);
          whole /= 10;
        } while (whole != 0);
      if (v < 0) *--p = '-';
      return std::string(p, static_cast<std::size_t>(e - p));
    }
  }
  // The shortest text that reads back as v, rounded half away from zero at the
  // seventh decimal as the number masks round.
  char buf[400];
  char* p = buf + 1;  // room for a carry into a new leading digit
  auto r = std::to_chars(p, buf + sizeof buf, std::fabs(v), std::chars_format::fixed);
  char* end = r.ptr;
  char* dot = std::find(p, end, '.');
  if (dot != end && end - dot > 8) {
    const bool up = dot[8] >= '5';
    end = dot + 8;
    if (up) {
      char* d = end - 1;
      while (true) {
        if (d == dot) --d;
        if (d < p) {
          *--p = '1';
          break;
        }
        if (*d == '9') {
          *d = '0';
          --d;
        } else {
          ++*d;
          break;
        }
      }
    }
  }
  if (dot != end) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  std::string_view t(p, static_cast<std::size_t>(end - p));
  if (t == "0") {
    if (value) *value = 0.0;
    return "0";
  }
  // A value below 1 shows no leading zero: .5, -.5.
  if (t.starts_with("0.")) t.remove_prefix(1);
  std::string out;
  out.reserve(t.size() + 1);
  if (v < 0) out = "-";
  out += t;
  if (decimalSep != '.') std::replace(out.begin(), out.end(), '.', decimalSep);
  if (value) *value = NumberOf(out, decimalSep);
  return out;
}

namespace {

// A result for the source's cases, every number NaN (nothing written) unless `unset`,
// where the caller writes every number itself. Either way the column is written whole at
// once (see BigAllocateToFill).
Result Sized(const SourceColumn& src, bool bare, bool unset = false) {
  Result c;
  c.number.GrowToFill(src.cases);
  if (!unset) std::fill(c.number.begin(), c.number.end(), NAN);
  c.bare = bare;
  c.sep = src.sep;
  return c;
}

// The number of a non-missing case, nothing (and the case counted) when it is text.
std::optional<double> Number(const SourceColumn& src, std::size_t i, Result& out) {
  const double x = src.cells.Num(i);
  if (x != x) {
    ++out.unusable;
    return std::nullopt;
  }
  return x;
}

// A computed number, written as NumberText writes it (into a bare result).
void Put(Result& out, std::size_t i, double v) {
  if (!std::isfinite(v)) {
    ++out.unusable;
    return;
  }
  ++out.written;
  std::uint64_t units;
  // From 0.001 on, the units' digits are the number's seven decimals, in plain digits.
  if (QuickUnits(v, units) && !SmallResult(v)) {
    out.number[i] = UnitsValue(v, units);
    return;
  }
  std::string text = NumberText(v, out.sep, &out.number[i]);
  if (!OwnText(text, out.number[i], out.sep, true)) out.texts.push_back({i, std::move(text)});
}

// Computed results are worked out in blocks of this many cases: a block whose cases all
// take Put's quick road from their numbers alone is written in one pass over vectors of
// numbers, any other block again case by case.
constexpr std::size_t kBlock = 32;

// The blocks of the first `blocks` whose cells of these columns hold a text that reads as
// no number, one flag a block, empty where none does. A quick pass leaves those blocks
// to go case by case and takes every other NaN of its numbers for an empty cell, which is
// missing.
std::vector<std::uint8_t> TextBlocks(std::initializer_list<const Stats1::DataTable::ColumnView*> columns,
                                     std::size_t blocks) {
  std::vector<std::uint8_t> flags;
  for (const Stats1::DataTable::ColumnView* c : columns)
    c->ForEachText(blocks * kBlock, [&](std::size_t i) {
      if (flags.empty()) flags.assign(blocks, 0);
      flags[i / kBlock] = 1;
    });
  return flags;
}

// What a quick pass works on: case i's result is x[i] op y[i], or with no y,
// ((x[i] - shift) - centred) op c (so x + c is (x - (-c)) - 0, x * c is ((x - 0) - 0) * c,
// bit for bit; a mean is taken away as a value of the data and the rest). A case whose
// number is NaN (an empty cell: see TextBlocks) or missing by its column's rule is
// missing; `texts` flags the blocks a quick pass leaves to go case by case (none where
// empty).
struct QuickArgs {
  const double* x = nullptr;
  const double* y = nullptr;
  double shift = 0, centred = 0, c = 1;
  // Beyond its operands, what a sum's exact decimal may lie from it (Sum): the rounding the
  // mean of a column's doubles may carry, in the magnitude of its values.
  double level = 0;
  Cases::NumberRule rx, ry;
  const std::uint8_t* texts = nullptr;
};

template <char Op>
inline double Apply(double a, double b) {
  if constexpr (Op == '+') return a + b;
  else if constexpr (Op == '-') return a - b;
  else if constexpr (Op == '*') return a * b;
  else return a / b;
}

// What a quick pass writes for a case it leaves to the case-by-case road: a NaN that no
// result is (a case not written is the plain NaN), which that road looks for in the blocks
// the pass lists.
constexpr std::uint64_t kUndecided = 0x7ff8000000000bad;
bool Undecided(double v) { return std::bit_cast<std::uint64_t>(v) == kUndecided; }

// A case's number from a quick pass: NaN (nothing written) where `missing`, else undecided
// where `odd`, else v. Chosen by their bits, which the compiler keeps in vector registers,
// where a choice between a number and a NaN would be a branch.
[[gnu::always_inline]] inline double QuickNumber(bool missing, bool odd, double v) {
  constexpr std::uint64_t nothing = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
  // All ones where true: masks made by arithmetic, not by a choice.
  const std::uint64_t isMissing = -static_cast<std::uint64_t>(missing);
  const std::uint64_t keep = static_cast<std::uint64_t>(missing | odd) - 1;
  const std::uint64_t other = kUndecided ^ ((nothing ^ kUndecided) & isMissing);
  return std::bit_cast<double>((std::bit_cast<std::uint64_t>(v) & keep) | (other & ~keep));
}

// Writes the results of the cases of the first `blocks` blocks that take the quick road
// as Put writes them, a missing case as nothing written (NaN), adds the cases it wrote to
// `written`, and leaves the other cases undecided, their blocks listed in `slow`. The
// quick road: the result rounded at the seventh decimal in units of 1e-7, the units found
// by rounding to the nearest whole number (adding and taking away 2^52). The shortest
// text of the result lies within half a unit of its last bit of it, and its units m within
// m x 2^-52 of the units computed (two roundings, each within m x 2^-53), so wherever
// those lie further than m x 2^-50 from a tie both round to the same whole number, as
// NumberText rounds the text. A case leaves it where it has a result that is not finite,
// of 2^40 units or more, that near a tie, or nonzero below 0.001, and a sum or a
// difference (Sum: a value less a mean among them) where its operands' rounding, and the
// mean's, may reach the tie (SumRoundsAsItsDecimal), so that its exact decimal decides; a block whose cells hold a text (q.texts) leaves it
// whole. No branch depends on a case, so the compiler works on several cases at once.
// Ruled: a rule makes some number missing.
template <char Op, bool Two, bool Ruled, bool Sum>
[[gnu::always_inline]] inline void QuickPassBody(const QuickArgs& q, double* __restrict out, std::size_t blocks,
                                                 std::vector<std::size_t>& slow, std::int64_t& written) {
  const double* __restrict xs = q.x;
  const double* __restrict ys = q.y;
  const Cases::NumberRule rx = q.rx, ry = q.ry;
  const double shift = q.shift, centred = q.centred, c = q.c;
  const double reachOfMean = std::fabs(shift) + std::fabs(centred) + q.level;
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t at = b * kBlock;
    if (q.texts && q.texts[b]) {
      std::fill(out + at, out + at + kBlock, std::bit_cast<double>(kUndecided));
      slow.push_back(b);
      continue;
    }
    // Counted as whole numbers, which the compiler adds up in vector registers.
    std::uint64_t odd = 0, done = 0;
    for (std::size_t k = 0; k < kBlock; ++k) {
      const double x = xs[at + k];
      bool missing = x != x;
      if constexpr (Ruled) missing |= rx.Missing(x);
      double v, reach = 0;
      if constexpr (Two) {
        const double y = ys[at + k];
        missing |= y != y;
        if constexpr (Ruled) missing |= ry.Missing(y);
        v = Apply<Op>(x, y);
        if constexpr (Sum) reach = std::fabs(x) + std::fabs(y);
      } else {
        const double shifted = (x - shift) - centred;
        v = Apply<Op>(shifted, c);
        if constexpr (Sum) reach = std::fabs(x) + reachOfMean;
      }
      const double m = std::fabs(v) * 1e7;
      const double units = (m + 0x1p52) - 0x1p52;
      const double rest = m - units;  // exact, -0.5 to 0.5
      const double fromTie = std::fabs(std::fabs(rest) - 0.5);
      const double u = units / 1e7;
      bool bad = !(m < 1099511627776.0) | (fromTie <= m * 0x1p-50) | ((v != 0) & (std::fabs(v) < kSmallResult));
      if constexpr (Sum) bad |= !((reach + 2 * std::fabs(v)) * kSumReachPerUnit < fromTie);
      odd |= bad & !missing;
      done += !(bad | missing);
      out[at + k] = QuickNumber(missing, bad, std::copysign(u, v) + 0.0);  // signed as v, a zero always positive
    }
    written += static_cast<std::int64_t>(done);
    if (odd != 0) slow.push_back(b);
  }
}

// Built for the widest vectors the processor has.
template <char Op, bool Two, bool Ruled, bool Sum>
void QuickPassOn(const QuickArgs& q, double* out, std::size_t blocks, std::vector<std::size_t>& slow,
                 std::int64_t& written) {
  Cpu::OnWidestVectors(
      [&]() __attribute__((always_inline)) { QuickPassBody<Op, Two, Ruled, Sum>(q, out, blocks, slow, written); });
}

template <char Op, bool Two, bool Sum>
void QuickPass(const QuickArgs& q, double* out, std::size_t blocks, std::vector<std::size_t>& slow,
               std::int64_t& written) {
  if (q.rx.any || (Two && q.ry.any))
    QuickPassOn<Op, Two, true, Sum>(q, out, blocks, slow, written);
  else
    QuickPassOn<Op, Two, false, Sum>(q, out, blocks, slow, written);
}

// Writes case by case, in case order, the cases a quick pass left undecided in the blocks
// it listed (`slow`) and the cases from `from` on, with one(i) as a case-by-case pass
// writes case i.
template <class One>
void WriteLeftByCases(Result& out, const std::vector<std::size_t>& slow, std::size_t from, std::size_t cases, One one) {
  double* const number = out.number.data();
  for (const std::size_t b : slow)
    for (std::size_t i = b * kBlock; i < (b + 1) * kBlock; ++i)
      if (Undecided(number[i])) {
        number[i] = NAN;
        one(i);
      }
  std::fill(number + from, number + cases, NAN);
  for (std::size_t i = from; i < cases; ++i) one(i);
}

// Writes every case of a bare result: the whole blocks of cases that have numbers by
// the quick pass, then the others case by case.
template <char Op, bool Two, bool Sum, class One>
void WriteComputed(Result& out, QuickArgs q, std::initializer_list<const Stats1::DataTable::ColumnView*> columns,
                   std::size_t cases, std::size_t numbers, One one) {
  const std::size_t blocks = std::min(cases, numbers) / kBlock;
  const std::vector<std::uint8_t> texts = TextBlocks(columns, blocks);
  q.texts = texts.empty() ? nullptr : texts.data();
  std::vector<std::size_t> slow;
  QuickPass<Op, Two, Sum>(q, out.number.data(), blocks, slow, out.written);
  WriteLeftByCases(out, slow, blocks * kBlock, cases, one);
}

// Recode by rule of the first `blocks` blocks of cases in one pass over vectors of
// numbers with no branch that depends on a case: a number that is not missing and
// compares as Op asks with w takes `given` (a number whose text is its own), any other
// case NaN (an empty cell, whose NaN compares with nothing, among them). The hits are
// added to written; a block that `texts` flags (where not null) is listed in `slow`
// instead, its cases undecided (see WriteLeftByCases).
template <char Op>
[[gnu::always_inline]] inline void RulePassBody(const double* __restrict xs, const Cases::NumberRule& rule, double w,
                                                double given, const std::uint8_t* texts, double* __restrict out,
                                                std::size_t blocks, std::vector<std::size_t>& slow,
                                                std::int64_t& written) {
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t at = b * kBlock;
    if (texts && texts[b]) {
      std::fill(out + at, out + at + kBlock, std::bit_cast<double>(kUndecided));
      slow.push_back(b);
      continue;
    }
    // Counted as whole numbers, which the compiler adds up in vector registers.
    std::uint64_t hits = 0;
    for (std::size_t k = 0; k < kBlock; ++k) {
      const double x = xs[at + k];
      const bool compares = Op == '<' ? x < w : Op == '=' ? x == w : x > w;
      const bool hit = !rule.Missing(x) & compares;
      hits += hit;
      out[at + k] = hit ? given : NAN;
    }
    written += static_cast<std::int64_t>(hits);
  }
}

template <char Op>
void RulePass(const double* xs, const Cases::NumberRule& rule, double w, double given, const std::uint8_t* texts,
              double* out, std::size_t blocks, std::vector<std::size_t>& slow, std::int64_t& written) {
  Cpu::OnWidestVectors([&]() __attribute__((always_inline)) {
    RulePassBody<Op>(xs, rule, w, given, texts, out, blocks, slow, written);
  });
}

// A given value (as typed) written into case i of a plain result.
struct Given {
  std::string_view text;
  double number;
  bool own;
  Given(std::string_view t, char sep) : text(t), number(NumberOf(t, sep)), own(OwnText(t, number, sep, false)) {}
  void Put(Result& out, std::size_t i) const {
    out.number[i] = number;
    if (!own) out.texts.push_back({i, std::string(text)});
  }
};

}  // namespace

Cells CellsOf(const Result& r) {
  Cells c;
  c.text.resize(r.number.size());
  c.number.assign(r.number.begin(), r.number.end());
  c.written = r.written;
  c.unusable = r.unusable;
  Stats1::NumberTexts::Buffer b;
  for (std::size_t i = 0; i < r.number.size(); ++i)
    if (r.number[i] == r.number[i]) c.text[i] = Stats1::NumberTexts::Write(r.number[i], r.sep, b, r.bare);
  for (const auto& t : r.texts) c.text[t.at] = t.text;
  return c;
}

void WriteResult(Stats1::DataTable& table, std::int64_t col, Result&& r) {
  table.WriteNumbers(col, std::move(r.number), r.texts, r.bare);
}

Cells RecodeByRule(const SourceColumn& src, char op, double w, std::string_view newValue) {
  return CellsOf(RecodeByRuleResult(src, op, w, newValue));
}

Result RecodeByRuleResult(const SourceColumn& src, char op, double w, std::string_view newValue) {
  const Given given(newValue, src.sep);
  // A given value whose text is its number's own is written as its number alone, so the
  // cases that have numbers are decided a block at a time.
  const bool quick = given.own && (op == '<' || op == '=' || op == '>');
  Result out = Sized(src, false, quick);
  auto one = [&](std::size_t i) {
    if (src.Missing(i)) return;
    auto x = Number(src, i, out);
    if (!x) return;
    const bool hit = op == '<' ? *x < w : op == '=' ? *x == w : op == '>' ? *x > w : false;
    if (hit) {
      given.Put(out, i);
      ++out.written;
    }
  };
  if (quick) {
    const std::size_t blocks = std::min(src.cases, src.cells.NumberCount()) / kBlock;
    const Cases::NumberRule rule(src.rule);
    const std::vector<std::uint8_t> textBlocks = TextBlocks({&src.cells}, blocks);
    const std::uint8_t* texts = textBlocks.empty() ? nullptr : textBlocks.data();
    std::vector<std::size_t> slow;
    const double* xs = src.cells.Numbers();
    double* to = out.number.data();
    if (op == '<') RulePass<'<'>(xs, rule, w, given.number, texts, to, blocks, slow, out.written);
    if (op == '=') RulePass<'='>(xs, rule, w, given.number, texts, to, blocks, slow, out.written);
    if (op == '>') RulePass<'>'>(xs, rule, w, given.number, texts, to, blocks, slow, out.written);
    WriteLeftByCases(out, slow, blocks * kBlock, src.cases, one);
    return out;
  }
  for (std::size_t i = 0; i < src.cases; ++i) one(i);
  return out;
}

std::vector<RangeRow> ParseRanges(const std::vector<std::vector<std::string>>& grid, char sep) {
  std::vector<RangeRow> rows;
  for (const auto& g : grid) {
    if (g.size() < 3) continue;
    if (Text::TrimView(g[0]).empty() || Text::TrimView(g[1]).empty() || Text::TrimView(g[2]).empty()) continue;
    // A start or an end that is no number counts as 0.
    RangeRow r;
    if (!Text::ParseNumber(g[0], r.start, sep)) r.start = 0;
    if (!Text::ParseNumber(g[1], r.end, sep)) r.end = 0;
    r.value = g[2];
    rows.push_back(std::move(r));
  }
  return rows;
}

Cells RecodeByRanges(const SourceColumn& src, const std::vector<RangeRow>& ranges) {
  return CellsOf(RecodeByRangesResult(src, ranges));
}

namespace {

// The row that decides each number under a list of ranges, found by a search over their
// sorted ends. The ends cut the line into segments: below the least end (0), each end itself
// (2k - 1 for the k-th), the numbers between two ends (2k), above the greatest; every number
// of a segment lies in the same ranges, so the last row holding the segment decides all of
// them, as trying every row from the first and keeping the last match would.
class RangeLookup {
 public:
  explicit RangeLookup(const std::vector<RangeRow>& ranges) {
    std::vector<double> ends;
    for (const RangeRow& r : ranges)
      if (r.start <= r.end) ends.insert(ends.end(), {r.start, r.end});
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    // ends_[0] is below every number and the rest is padded above, so that a search takes
    // the same halvings for every number, without a branch.
    std::size_t size = 1;
    while (size < ends.size() + 1) size *= 2;
    ends_.assign(size, INFINITY);
    ends_[0] = -INFINITY;
    std::copy(ends.begin(), ends.end(), ends_.begin() + 1);
    row_.assign(2 * ends.size() + 1, -1);
    for (std::size_t r = 0; r < ranges.size(); ++r) {
      if (!(ranges[r].start <= ranges[r].end)) continue;  // a start above its end holds nothing
      const std::size_t from = Segment(ranges[r].start), to = Segment(ranges[r].end);
      std::fill(row_.begin() + static_cast<std::ptrdiff_t>(from), row_.begin() + static_cast<std::ptrdiff_t>(to) + 1,
                static_cast<int>(r));
    }
  }

  // The segment of a number (not NaN).
  [[gnu::always_inline]] std::size_t Segment(double x) const {
    std::size_t at = 0;  // the last end at or below x
    for (std::size_t step = ends_.size() / 2; step > 0; step /= 2) at += ends_[at + step] <= x ? step : 0;
    return 2 * at - (at > 0 && ends_[at] == x ? 1 : 0);
  }
  // The deciding row of a number, -1 where no range holds it.
  int Row(double x) const { return row_[Segment(x)]; }
  std::size_t Segments() const { return row_.size(); }
  int RowOfSegment(std::size_t s) const { return row_[s]; }

 private:
  std::vector<double> ends_;
  std::vector<int> row_;
};

// Recode by ranges of the first `blocks` blocks of cases, as RulePassBody does a rule: a
// number that is not missing takes its segment's value (NaN where no row holds it).
[[gnu::always_inline]] inline void RangePassBody(const double* __restrict xs, const Cases::NumberRule& rule,
                                                 const RangeLookup& lookup, const double* __restrict value,
                                                 const std::uint8_t* texts, double* __restrict out,
                                                 std::size_t blocks, std::vector<std::size_t>& slow,
                                                 std::int64_t& written) {
  for (std::size_t b = 0; b < blocks; ++b) {
    const std::size_t at = b * kBlock;
    if (texts && texts[b]) {
      std::fill(out + at, out + at + kBlock, std::bit_cast<double>(kUndecided));
      slow.push_back(b);
      continue;
    }
    std::uint64_t hits = 0;
    for (std::size_t k = 0; k < kBlock; ++k) {
      const double x = xs[at + k];
      const bool number = x == x;
      const double v = value[lookup.Segment(number ? x : 0)];
      const bool hit = number & !rule.Missing(x) & (v == v);
      hits += hit;
      out[at + k] = hit ? v : NAN;
    }
    written += static_cast<std::int64_t>(hits);
  }
}

}  // namespace

// On a 64-byte edge: the speed of its search loop, a few instructions a case, follows where
// the loop lies against the processor's fetch blocks (a tenth between two places the code
// before it happened to give it).
[[gnu::aligned(64)]] Result RecodeByRangesResult(const SourceColumn& src, const std::vector<RangeRow>& ranges) {
  std::vector<Given> values;
  for (const RangeRow& r : ranges) values.emplace_back(r.value, src.sep);
  const RangeLookup lookup(ranges);
  // Where every value's text is its number's own, the values are written as numbers alone,
  // and the cases that have numbers are decided a block at a time.
  const bool quick = std::all_of(values.begin(), values.end(), [](const Given& g) { return g.own && g.number == g.number; });
  Result out = Sized(src, false, quick);
  auto one = [&](std::size_t i) {
    if (src.Missing(i)) return;
    auto x = Number(src, i, out);
    if (!x) return;
    if (const int r = lookup.Row(*x); r >= 0) {
      values[static_cast<std::size_t>(r)].Put(out, i);
      ++out.written;
    }
  };
  if (!quick) {
    for (std::size_t i = 0; i < src.cases; ++i) one(i);
    return out;
  }
  std::vector<double> value(lookup.Segments(), NAN);
  for (std::size_t s = 0; s < value.size(); ++s)
    if (const int r = lookup.RowOfSegment(s); r >= 0) value[s] = values[static_cast<std::size_t>(r)].number;
  const std::size_t blocks = std::min(src.cases, src.cells.NumberCount()) / kBlock;
  const Cases::NumberRule rule(src.rule);
  const std::vector<std::uint8_t> texts = TextBlocks({&src.cells}, blocks);
  std::vector<std::size_t> slow;
  RangePassBody(src.cells.Numbers(), rule, lookup, value.data(), texts.empty() ? nullptr : texts.data(),
                out.number.data(), blocks, slow, out.written);
  WriteLeftByCases(out, slow, blocks * kBlock, src.cases, one);
  return out;
}

Cells Compute(const SourceColumn& src, ComputeOp op, double c, double mean, double sd, double centred,
              const DecimalMean* exactMean) {
  return CellsOf(ComputeResult(src, op, c, mean, sd, centred, exactMean));
}

Result ComputeResult(const SourceColumn& src, ComputeOp op, double c, double mean, double sd, double centred,
                     const DecimalMean* exactMean) {
  if (op == ComputeOp::Duplicate) {
    // A duplicate keeps its cells' texts, in the plain form of its source's numbers.
    Result out = Sized(src, false);
    for (std::size_t i = 0; i < src.cases; ++i) {
      if (src.Missing(i)) continue;
      out.number[i] = src.cells.Num(i);  // the cell's own number, under the same separator
      out.texts.push_back({i, std::string(src.cells.Cell(i))});
      ++out.written;
    }
    return out;
  }
  // A value less the mean. A result below 0.001 made of nothing but the rounding the value
  // and the mean carry (0.2 of 0.1, 0.2 and 0.3 less their mean) is 0, which all its digits
  // would show as noise. (The quick road writes no nonzero result below 0.001, so each of
  // them is made here.) Whole numbers carry no rounding of their own: x - mean is exact and
  // only centred's rounding is left, so theirs is judged by the deviation, not the level
  // (1/2000 of 1e15 and 1999 values more stays). Whether they are is asked once, at the
  // first such result.
  const double level = std::fabs(mean + centred);
  int whole = -1;
  auto wholeColumn = [&] {
    if (whole < 0) {
      whole = 1;
      for (std::size_t i = 0; i < src.cases && whole; ++i)
        if (const double v = src.cells.Num(i); v == v && !src.Missing(i) && !stats::WholeNumber(v)) whole = 0;
    }
    return whole == 1;
  };
  auto rounding = [&](double x, double d) {
    const double carried = wholeColumn() ? std::max(std::fabs(x - mean), std::fabs(centred)) : std::max(std::fabs(x), level);
    return std::fabs(d) <= 2 * DBL_EPSILON * carried;
  };
  // Of decimals whose mean is known exactly, a value less it is that exact decimal where it
  // has at most 15 significant digits.
  const bool exact = op == ComputeOp::MeanCenter && exactMean && exactMean->known;
  auto centre = [&](double x) {
    if (exact)
      if (const std::optional<double> r = ExactLessMean(x, *exactMean)) return *r;
    const double d = (x - mean) - centred;
    return SmallResult(d) && rounding(x, d) ? 0.0 : d;
  };
  auto standardize = [&](double x) {
    const double d = (x - mean) - centred, z = d / sd;
    return SmallResult(z) && rounding(x, d) ? 0.0 : z;
  };
  auto of = [&](double x) {
    switch (op) {
      case ComputeOp::Add: return x + c;
      case ComputeOp::Subtract: return x - c;
      case ComputeOp::Multiply: return x * c;
      case ComputeOp::Divide: return c == 0 ? NAN : x / c;
      case ComputeOp::Power: return std::pow(x, c);
      case ComputeOp::MeanCenter: return centre(x);
      case ComputeOp::Log: return x > 0 ? std::log(x) : NAN;
      case ComputeOp::Standardize: return sd > 0 ? standardize(x) : NAN;
      case ComputeOp::Duplicate: break;
    }
    return 0.0;
  };
  // The rounding of a result of the five operators; the options' results are written as
  // they are.
  const char sign = op == ComputeOp::Add ? '+' : op == ComputeOp::Subtract ? '-' : op == ComputeOp::Multiply ? '*'
                    : op == ComputeOp::Divide ? '/' : op == ComputeOp::Power ? '^' : ' ';
  Result out = Sized(src, true, true);
  auto one = [&](std::size_t i) {
    if (src.Missing(i)) return;
    if (auto x = Number(src, i, out)) {
      Put(out, i, WrittenResult(sign, *x, c, of(*x)));
    }
  };
  QuickArgs q;
  q.x = src.cells.Numbers();
  q.rx = Cases::NumberRule(src.rule);
  bool quick = true;
  switch (op) {
    case ComputeOp::Add: q.shift = -c; break;
    case ComputeOp::Subtract: q.shift = c; break;
    case ComputeOp::MeanCenter:
      q.shift = mean;
      q.centred = centred;
      // The doubles' mean may lie from the values' exact mean by the rounding of each: by
      // half a unit in the last place of the largest, and as much again for its sums.
      if (exact) q.level = 2 * exactMean->level;
      break;
    case ComputeOp::Multiply: q.c = c; break;
    case ComputeOp::Divide:
      q.c = c;
      quick = c != 0;
      break;
    case ComputeOp::Standardize:
      q.shift = mean;
      q.centred = centred;
      q.c = sd;
      quick = sd > 0;
      break;
    default: quick = false; break;
  }
  if (quick) {
    const bool divides = op == ComputeOp::Divide || op == ComputeOp::Standardize;
    if (divides)
      WriteComputed<'/', false, false>(out, q, {&src.cells}, src.cases, src.cells.NumberCount(), one);
    else if (op == ComputeOp::Add || op == ComputeOp::Subtract || op == ComputeOp::MeanCenter)
      WriteComputed<'*', false, true>(out, q, {&src.cells}, src.cases, src.cells.NumberCount(), one);
    else
      WriteComputed<'*', false, false>(out, q, {&src.cells}, src.cases, src.cells.NumberCount(), one);
    return out;
  }
  // Logarithms, powers and results that are never numbers: case by case.
  std::fill(out.number.begin(), out.number.end(), NAN);
  for (std::size_t i = 0; i < src.cases; ++i) one(i);
  return out;
}

Cells Combine(const SourceColumn& x, const SourceColumn& y, char op) { return CellsOf(CombineResult(x, y, op)); }

Result CombineResult(const SourceColumn& x, const SourceColumn& y, char op) {
  Result out = Sized(x, true, true);
  auto of = [op](double a, double b) {
    switch (op) {
      case '+': return a + b;
      case '-': return a - b;
      case '*': return a * b;
      case '/': return b == 0 ? NAN : a / b;
      default: return static_cast<double>(NAN);
    }
  };
  auto one = [&](std::size_t i) {
    if (x.Missing(i) || y.Missing(i)) return;
    const double a = x.cells.Num(i), b = y.cells.Num(i);
    if (a != a || b != b) {
      ++out.unusable;
      return;
    }
    Put(out, i, WrittenResult(op, a, b, of(a, b)));
  };
  const std::size_t n = std::min(x.cases, y.cases);
  QuickArgs q;
  q.x = x.cells.Numbers();
  q.y = y.cells.Numbers();
  q.rx = Cases::NumberRule(x.rule);
  q.ry = Cases::NumberRule(y.rule);
  const std::size_t numbers = std::min(x.cells.NumberCount(), y.cells.NumberCount());
  const auto columns = {&x.cells, &y.cells};
  switch (op) {
    case '+': WriteComputed<'+', true, true>(out, q, columns, n, numbers, one); break;
    case '-': WriteComputed<'-', true, true>(out, q, columns, n, numbers, one); break;
    case '*': WriteComputed<'*', true, false>(out, q, columns, n, numbers, one); break;
    // A zero divisor gives an infinite or NaN quotient, which leaves the quick road.
    case '/': WriteComputed<'/', true, false>(out, q, columns, n, numbers, one); break;
    default:
      std::fill(out.number.data(), out.number.data() + n, NAN);
      for (std::size_t i = 0; i < n; ++i) one(i);
      break;
  }
  // Cases past the shorter column are not written.
  std::fill(out.number.data() + n, out.number.data() + out.number.size(), NAN);
  return out;
}

std::optional<std::string> ReplaceText(std::string_view text, std::string_view find, std::string_view repl) {
  return Text::ReplaceAllCI(text, find, repl);
}

std::vector<CellChange> ReplaceInColumn(Stats1::DataTable& table, std::int64_t col, std::string_view find,
                                        std::string_view repl) {
  std::vector<CellChange> changes;
  if (find.empty()) return changes;
  for (std::int64_t r = Stats1::kFirstCaseRow; r <= table.RowBound(); ++r) {
    const std::string_view cell = table.Cell(r, col);
    auto now = ReplaceText(cell, find, repl);
    if (!now) continue;
    changes.push_back({r, col, std::string(cell)});
    table.Set(r, col, *now);
  }
  return changes;
}

std::int64_t UndoChanges(Stats1::DataTable& table, const std::vector<CellChange>& changes) {
  for (auto c = changes.rbegin(); c != changes.rend(); ++c) table.Set(c->row, c->col, c->before);
  return static_cast<std::int64_t>(changes.size());
}

std::string TrimCut(std::string_view text, TrimMode mode, std::int64_t n, std::int64_t start, std::int64_t len) {
  switch (mode) {
    case TrimMode::Left: return Text::Left(text, n);
    case TrimMode::Right: return Text::Right(text, n);
    case TrimMode::Range: return len <= 0 ? std::string() : Text::Mid(text, start, len);
  }
  return {};
}

Cells TrimColumn(const SourceColumn& src, TrimMode mode, std::int64_t n, std::int64_t start, std::int64_t len) {
  Cells out;
  out.text.resize(src.cases);
  out.number.assign(src.cases, NAN);
  for (std::size_t i = 0; i < src.cases; ++i) {
    if (src.Missing(i)) continue;
    out.text[i] = TrimCut(src.cells.Cell(i), mode, n, start, len);
    out.number[i] = NumberOf(out.text[i], src.sep);
    ++out.written;
  }
  return out;
}

namespace {
// The key of a category: the trimmed text with letter case folded.
std::string CategoryKey(std::string_view value) { return Text::Fold(Cases::QuickTrim(value)); }
}  // namespace

std::vector<Category> StringCategories(const SourceColumn& src) {
  std::unordered_map<std::string, std::size_t> index;
  std::vector<Category> cats;
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < src.cases; ++i) {
    if (src.Missing(i)) continue;
    std::string key = CategoryKey(src.cells.Cell(i));
    auto [it, fresh] = index.try_emplace(std::move(key), cats.size());
    if (fresh) {
      cats.push_back({Text::Trim(src.cells.Cell(i)), 0});
      keys.push_back(it->first);
    } else if (Text::Trim(src.cells.Cell(i)) < cats[it->second].text) {
      // The category is named by its first member in sorted order.
      cats[it->second].text = Text::Trim(src.cells.Cell(i));
    }
    ++cats[it->second].count;
  }
  std::vector<std::size_t> order(cats.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return keys[a] != keys[b] ? keys[a] < keys[b] : a < b;
  });
  std::vector<Category> sorted;
  sorted.reserve(cats.size());
  for (std::size_t k : order) sorted.push_back(std::move(cats[k]));
  return sorted;
}

bool ValidCode(std::string_view code) {
  for (int k = 0; k <= 12; ++k)
    if (code == std::to_string(k)) return true;
  return false;
}

Cells StringCode(const SourceColumn& src, const std::vector<std::pair<std::string, std::string>>& codes) {
  return CellsOf(StringCodeResult(src, codes));
}

Result StringCodeResult(const SourceColumn& src, const std::vector<std::pair<std::string, std::string>>& codes) {
  Result out = Sized(src, false);
  std::unordered_map<std::string, std::size_t> byKey;
  for (std::size_t k = 0; k < codes.size(); ++k) byKey[CategoryKey(codes[k].first)] = k;  // a later row wins
  std::vector<Given> values;
  for (const auto& code : codes) values.emplace_back(code.second, src.sep);
  for (std::size_t i = 0; i < src.cases; ++i) {
    if (src.Missing(i)) continue;
    auto it = byKey.find(CategoryKey(src.cells.Cell(i)));
    if (it == byKey.end()) continue;
    const Given& g = values[it->second];
    if (g.text.empty()) continue;  // an empty code writes nothing
    g.Put(out, i);
    ++out.written;
  }
  return out;
}

std::vector<std::string> CodeHeaders(const std::vector<std::pair<std::string, std::string>>& codeLabels) {
  std::vector<std::string> rows(15);
  for (const auto& [code, label] : codeLabels) {
    if (!ValidCode(code)) continue;
    const int k = std::stoi(code);
    if (k == 0)
      rows[1] = code + "||||||";
    else if (k == 12)
      rows[3] = code + "=" + label;
    else
      rows[static_cast<std::size_t>(3 + k)] = code + "=" + label;
  }
  return rows;
}

}  // namespace Transform
