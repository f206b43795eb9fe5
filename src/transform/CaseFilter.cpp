#include "transform/CaseFilter.h"

#include <algorithm>
#include <vector>

#include "model/CaseTests.h"
#include "texts/StatusTexts.h"
#include "base/WidestVectors.h"

namespace Transform {

namespace {

bool KnownOperator(const std::string& op) { return op == "=" || op == ">" || op == "<" || op == "<>"; }

const char* const kNumberToOrder = "Please enter a number as the comparison value: > and < compare numbers.";

std::string Name(const Stats1::DataTable& table, std::int64_t col) {
  return std::string(table.Cell(Stats1::kNameRow, col));
}

std::string Joined(const Stats1::DataTable& table, const FilterRequest& r, const char* gap, const char* andText,
                   const char* orText) {
  auto piece = [&](const FilterCondition& c) { return Name(table, c.column) + gap + c.op + gap + c.value; };
  std::string s = piece(r.first);
  if (r.UsesSecond()) s += (r.join == FilterJoin::And ? andText : orText) + piece(r.second);
  return s;
}

// A condition in the form a pass over many numbers tests without branches: for a cell
// that is a number, whether it is not missing and compares as the operator asks.
// Quick: the condition is decided so for every number cell (not a comparison with a
// text, which reads the cell's text).
struct QuickTest {
  bool quick = false;
  const double* x = nullptr;
  std::size_t count = 0;
  double value = 0;
  bool gt = false, lt = false, eq = false, ne = false;
  Cases::NumberRule rule;
  QuickTest(const Cases::ControlCondition& c, const Cases::MissingRule& r, const Stats1::DataTable::ColumnView& v)
      : x(v.Numbers()), count(v.NumberCount()), rule(r) {
    using Cases::ControlOp;
    gt = c.op == ControlOp::Greater && c.valueIsNum;
    lt = c.op == ControlOp::Less && c.valueIsNum;
    ne = c.op == ControlOp::NotEqual && c.valueIsNum;
    eq = c.op == ControlOp::Equal && c.valueIsNum;
    quick = gt || lt || ne || eq;
    value = c.valueNum;
  }
  // Whether a number cell n (not NaN) passes, as Cases::PassesControl decides.
  bool Passes(double n) const {
    return (!rule.Missing(n)) & ((gt & (n > value)) | (lt & (n < value)) | (eq & (n == value)) | (ne & (n != value)));
  }
};

// The filter is decided a block of this many cases at a time: a block whose condition
// cells are all numbers in one pass over vectors of numbers, any other case by case.
constexpr std::size_t kFilterBlock = 64;

// Writes 1 or 0 for the cases of the first `blocks` blocks whose cells are all numbers,
// adding the 1s to kept, and lists the other blocks in `slow` (their cells then
// undecided). join: '&' both conditions, '|' either, ' ' the first alone.
template <char Join>
[[gnu::always_inline]] inline void QuickFilterPass(const QuickTest& a, const QuickTest& b, double* __restrict out,
                                                   std::size_t blocks, std::vector<std::size_t>& slow,
                                                   std::int64_t& kept) {
  const double* __restrict xa = a.x;
  const double* __restrict xb = b.x;
  for (std::size_t blk = 0; blk < blocks; ++blk) {
    const std::size_t at = blk * kFilterBlock;
    // Counted as whole numbers, which the compiler adds up in vector registers.
    std::uint64_t odd = 0, ones = 0;
    for (std::size_t k = 0; k < kFilterBlock; ++k) {
      const double x = xa[at + k];
      bool bad = x != x;
      bool pass = a.Passes(x);
      if constexpr (Join != ' ') {
        const double y = xb[at + k];
        bad |= y != y;
        pass = Join == '&' ? pass & b.Passes(y) : pass | b.Passes(y);
      }
      odd |= bad;
      ones += pass;
      out[at + k] = pass ? 1.0 : 0.0;
    }
    if (odd != 0)
      slow.push_back(blk);
    else
      kept += static_cast<std::int64_t>(ones);
  }
}

// The pass built for the widest vectors the processor has.
template <char Join>
void QuickFilterOn(const QuickTest& a, const QuickTest& b, double* out, std::size_t blocks,
                   std::vector<std::size_t>& slow, std::int64_t& kept) {
  Cpu::OnWidestVectors([&]() __attribute__((always_inline)) { QuickFilterPass<Join>(a, b, out, blocks, slow, kept); });
}

void QuickFilter(const QuickTest& a, const QuickTest& b, char join, double* out, std::size_t blocks,
                 std::vector<std::size_t>& slow, std::int64_t& kept) {
  if (join == '&') return QuickFilterOn<'&'>(a, b, out, blocks, slow, kept);
  if (join == '|') return QuickFilterOn<'|'>(a, b, out, blocks, slow, kept);
  QuickFilterOn<' '>(a, b, out, blocks, slow, kept);
}

}  // namespace

std::string CheckFilter(const FilterRequest& r, std::int64_t vars, char decimalSep) {
  auto noNumber = [decimalSep](const FilterCondition& c) {
    return Cases::ComparesNumbersWithNoNumber(Cases::ParseControlOp(c.op), c.value, decimalSep, false);
  };
  if (r.first.column < 1 || r.first.column > vars) return "Please select a variable from the list.";
  if (!KnownOperator(r.first.op)) return "Please select an operator button.";
  if (r.first.value.empty()) return "Please enter a comparison value.";
  if (noNumber(r.first)) return kNumberToOrder;
  if (r.UsesSecond()) {
    if (r.second.column > vars) return "Please select a variable from the list.";
    if (r.second.value.empty()) return "Please enter a comparison value.";
    if (!KnownOperator(r.second.op)) return "Please select an operator button.";
    if (noNumber(r.second)) return kNumberToOrder;
  }
  return {};
}

std::string FilterDescription(const Stats1::DataTable& table, const FilterRequest& r) {
  return TranslationMainWindow::MainLabelStatus18("") + " " + Joined(table, r, " ", " and ", " or ");
}

std::string FilterLabel(const Stats1::DataTable& table, const FilterRequest& r) {
  return Joined(table, r, "", " & ", " or ");
}

FilterResult ApplyFilter(Stats1::DataTable& table, std::int64_t vars, std::int64_t cases, const FilterRequest& r) {
  FilterResult res;
  res.column = vars + 1;
  res.description = FilterDescription(table, r);
  res.label = FilterLabel(table, r);
  const std::int64_t lastRow = Stats1::kFirstCaseRow - 1 + cases;
  if (table.ColBound() < res.column || table.RowBound() < lastRow)
    table.Redim(std::max(table.RowBound(), lastRow), std::max(table.ColBound(), res.column));
  const char sep = table.DecimalSeparator();

  struct Prepared {
    Cases::ControlCondition cond;
    const Cases::MissingRule* rule;
    Stats1::DataTable::ColumnView view;
  };
  auto prepare = [&](const FilterCondition& c) {
    return Prepared{Cases::PrepareControl(Cases::ParseControlOp(c.op), c.value, sep), &table.Rule(c.column),
                    table.View(c.column)};
  };
  auto holds = [&](const Prepared& p, std::size_t i) {
    // A number's text, which a column of numbers would make, is read only where a
    // comparison with a text asks for it.
    const double x = p.view.Num(i);
    const bool text = x != x || !p.cond.valueIsNum;
    return Cases::PassesControl(p.cond, *p.rule, text ? p.view.Cell(i) : std::string_view(), x, sep);
  };
  const Prepared a = prepare(r.first);
  const bool two = r.UsesSecond();
  const Prepared b = two ? prepare(r.second) : a;
  const bool both = r.join == FilterJoin::And;

  // The column is written whole at once, a millisecond's work (see BigAllocateToFill).
  Stats1::BigArray<double> nums;
  nums.GrowToFill(static_cast<std::size_t>(cases));
  auto caseByCase = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      bool k = holds(a, i);
      if (two) k = both ? (k && holds(b, i)) : (k || holds(b, i));
      nums[i] = k ? 1.0 : 0.0;
      res.kept += k;
    }
  };
  const QuickTest qa(a.cond, *a.rule, a.view), qb(b.cond, *b.rule, b.view);
  std::size_t done = 0;
  if (qa.quick && (!two || qb.quick)) {
    // The cases whose cells are all numbers are decided by their numbers, a block at a time.
    const std::size_t numbers = std::min(qa.count, two ? qb.count : qa.count);
    const std::size_t blocks = std::min(nums.size(), numbers) / kFilterBlock;
    std::vector<std::size_t> slow;
    QuickFilter(qa, qb, two ? (both ? '&' : '|') : ' ', nums.data(), blocks, slow, res.kept);
    for (const std::size_t blk : slow) caseByCase(blk * kFilterBlock, (blk + 1) * kFilterBlock);
    done = blocks * kFilterBlock;
  }
  caseByCase(done, nums.size());
  res.excluded = cases - res.kept;
  // Written after the pass: the views read the table, and the new column may be one of theirs.
  const std::int64_t c = res.column;
  table.Set(Stats1::kNameRow, c, "Filter-" + std::to_string(c));
  table.Set(Stats1::kLabelRow, c, res.label);
  table.Set(4, c, "0=Not Selected");
  table.Set(5, c, "1=Selected");
  table.WriteNumbers(c, std::move(nums), {}, false);
  return res;
}

}  // namespace Transform
