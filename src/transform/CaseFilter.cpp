#include "transform/CaseFilter.h"

#include <algorithm>
#include <vector>

#include "model/CaseTests.h"
#include "texts/InterfaceTexts.h"

namespace Transform {

namespace {

bool KnownOperator(const std::string& op) { return op == "=" || op == ">" || op == "<" || op == "<>"; }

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

}  // namespace

std::string CheckFilter(const FilterRequest& r, std::int64_t vars) {
  if (r.first.column < 1 || r.first.column > vars) return "Please select a variable from the list.";
  if (!KnownOperator(r.first.op)) return "Please select an operator button.";
  if (r.first.value.empty()) return "Please enter a comparison value.";
  if (r.UsesSecond()) {
    if (r.second.column > vars) return "Please select a variable from the list.";
    if (r.second.value.empty()) return "Please enter a comparison value.";
    if (!KnownOperator(r.second.op)) return "Please select an operator button.";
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
    // A number's text, which a column of numbers would make, is read only where an
    // equality with a text asks for it.
    const double x = p.view.Num(i);
    const bool text = x != x || (p.cond.op == Cases::ControlOp::Equal && !p.cond.valueIsNum);
    return Cases::PassesControl(p.cond, *p.rule, text ? p.view.Cell(i) : std::string_view(), x, sep);
  };
  const Prepared a = prepare(r.first);
  const bool two = r.UsesSecond();
  const Prepared b = two ? prepare(r.second) : a;
  const bool both = r.join == FilterJoin::And;

  std::vector<char> keep(static_cast<std::size_t>(cases));
  for (std::size_t i = 0; i < keep.size(); ++i) {
    bool k = holds(a, i);
    if (two) k = both ? (k && holds(b, i)) : (k || holds(b, i));
    keep[i] = k;
    res.kept += k;
  }
  res.excluded = cases - res.kept;
  // Written after the pass: the views read the table, and the new column may be one of theirs.
  const std::int64_t c = res.column;
  table.Set(Stats1::kNameRow, c, "Filter-" + std::to_string(c));
  table.Set(Stats1::kLabelRow, c, res.label);
  table.Set(4, c, "0=Not Selected");
  table.Set(5, c, "1=Selected");
  Stats1::BigArray<double> nums;
  nums.GrowUninitialised(keep.size());
  for (std::size_t i = 0; i < keep.size(); ++i) nums[i] = keep[i] ? 1.0 : 0.0;
  table.WriteNumbers(c, std::move(nums), {}, false);
  return res;
}

}  // namespace Transform
