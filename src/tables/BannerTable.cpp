/*
 * Turns a data sheet into a banner table held as rows of text cells: a four-row head, a frequency
 * block for row variables down the side, and columns of shares for the categories of the column
 * variables. Cases are filtered once into a keep mask, and that mask feeds the categories of both
 * kinds of variable. The frequency blocks come first, because they fix the sheet rows into which
 * the crosstabs later write their shares. Small helpers make the number masks, the margin of
 * error, letter headings for columns and the decimal count from typed text.
 */
#include "tables/BannerTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/DataTable.h"
#include "model/MissingRule.h"
#include "model/NumberMask.h"
#include "model/Text.h"
#include "model/ValueLabels.h"
#include "stats/Categories.h"

namespace tables {
namespace {

using stats::CellValue;
using stats::kNoCategory;

// Case i of the arrays is sheet row 16 + i, so a last row of 20 gives 5 cases; the rows above hold
// the header, with names read from row 15 and labels from row 2.
constexpr std::int64_t kFirstCase = 16;
// Rows 0 to 3 are written and row 4 stays blank, so the first frequency block starts at row 5.
constexpr int kHeadRows = 5;
constexpr const char* kCountMask = "#,###,###";
// Category values without a label are written with up to seven decimals.
constexpr const char* kCategoryMask = "-######.#######";
const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVXYZ";  // 25 letters: W is not one of them

// One variable's values over every case, its categories among the cases that take part.
struct Variable {
  std::int64_t column = 0;
  std::string name, label;
  // The texts are views, not copies, so the data behind them must stay in place and unchanged
  // while the variable is in use.
  std::vector<CellValue> values;
  stats::Categorized cats;
  Labels::ValueLabels labels;
};

std::string Cut(std::string_view s) { return Text::Trim(s); }

// Serves a single Build: totals, row variables and first rows gather in members that Build does
// not reset. It keeps references to the input, which must outlive it.
class Builder {
 public:
  explicit Builder(const BannerInput& in) : in_(in), t_(*in.data), o_(in.options), meter_(in.progress) {
    // A last row beyond the sheet is cut to its bound; one above row 16 leaves no cases.
    const std::int64_t last = std::min<std::int64_t>(in.lastRow, t_.RowBound());
    cases_ = last >= kFirstCase ? static_cast<std::size_t>(last - kFirstCase + 1) : 0;
    percentMask_ = PercentMask(o_.decimals, o_.percentSign);
    marginMask_ = PercentMask(o_.marginDecimals, o_.percentSign);
  }

  // The order matters: PrepareCases must fill the keep mask before Categorize reads it, and all
  // row variables must have their blocks before CrosstabBlock looks up their rows.
  BannerTable Build() {
    BannerTable out;
    out.percentMask = percentMask_;
    out.marginMask = marginMask_;
    rows_.assign(kHeadRows, {});
    Put(1, 1, "Total");
    Put(2, 0, "Count");
    Put(3, 0, "95% Margin of Error (+/-)");
    PrepareCases();

    for (std::int64_t column : in_.rowVariables) {
      Variable v = Categorize(column);
      if (v.cats.used < 2) {
        out.skipped.push_back(v.name);
        continue;
      }
      // Must run before the move below, which empties v. The two push in step, so firstRows_[r]
      // belongs to rowVars_[r].
      FrequencyBlock(v);
      rowVars_.push_back(std::move(v));
    }
    // Stays 0 when no row variable got a block; the two cells are then left blank.
    if (totalCount_ > 0) {
      Put(2, 1, Mask(totalCount_, kCountMask));
      Put(3, 1, Margin(totalCount_));
    }
    Put(0, 0, Caption(0));
    Put(1, 0, Caption(1));
    // Column 0 holds the captions and column 1 the totals, so crosstabs append from column 2.
    columns_ = 2;
    for (std::int64_t column : in_.columnVariables) CrosstabBlock(column);

    out.rows = std::move(rows_);
    out.columns = columns_;
    out.totalCount = totalCount_;
    return out;
  }

 private:
  // ---- Cases ------------------------------------------------------------------

  // The tests every block shares, made once: both control filters, the case filter
  // and, in a weighted table, a usable weight.
  void PrepareCases() {
    // Starts with every case in; the tests below can just clear a flag, so their order does not
    // change the result.
    keep_.assign(cases_, 1);
    weights_.clear();
    const char sep = t_.DecimalSeparator();
    for (const ControlFilter& f : in_.controls) {
      // A control whose column lies outside the sheet is no filter at all.
      if (f.column < 1 || f.column > t_.ColBound()) continue;
      const Cases::ControlCondition cond = Cases::PrepareControl(f.op, f.value, sep);
      const Stats1::DataTable::ColumnView view = t_.View(f.column);
      const Cases::MissingRule& rule = t_.Rule(f.column);
      for (std::size_t i = 0; i < cases_; ++i)
        if (keep_[i] && !Cases::PassesControl(cond, rule, view.Cell(i), view.Num(i), sep)) keep_[i] = 0;
      meter_.Add(cases_);
    }
    if (in_.filterColumn >= 1 && in_.filterColumn <= t_.ColBound()) {
      const Stats1::DataTable::ColumnView view = t_.View(in_.filterColumn);
      for (std::size_t i = 0; i < cases_; ++i)
        if (!Cases::FilterKeeps(view.Num(i))) keep_[i] = 0;
    }
    if (in_.weightColumn >= 1 && in_.weightColumn <= t_.ColBound()) {
      const Stats1::DataTable::ColumnView view = t_.View(in_.weightColumn);
      // A non-empty weights_ is what marks a weighted table later; otherwise FrequencyBlock gives
      // each case a weight of 1.
      weights_.resize(cases_);
      for (std::size_t i = 0; i < cases_; ++i) {
        weights_[i] = view.Num(i);
        if (!stats::UsableWeight(weights_[i])) keep_[i] = 0;
      }
    }
  }

  // A variable's categories among the cases that take part and whose value is not
  // missing. Numeric when every non-missing value of the variable is a number.
  Variable Categorize(std::int64_t column) {
    Variable v;
    v.column = column;
    const bool inside = column >= 1 && column <= t_.ColBound();
    if (inside) {
      v.name = Cut(t_.Cell(15, column));
      v.label = Cut(t_.Cell(2, column));
      v.labels = Labels::ReadLabels(t_, column);
    }
    const Stats1::DataTable::ColumnView view = inside ? t_.View(column) : Stats1::DataTable::ColumnView();
    const Cases::MissingRule& rule = t_.Rule(inside ? column : 0);
    const char sep = t_.DecimalSeparator();
    std::vector<std::uint8_t> mask(cases_, 0);
    v.values.resize(cases_);
    bool text = false;
    for (std::size_t i = 0; i < cases_; ++i) {
      const std::string_view cell = view.Cell(i);
      const double num = view.Num(i);
      v.values[i] = {cell, num};
      meter_.Add(1);
      if (Cases::IsMissingCell(rule, cell, num, sep)) continue;
      // Tested before the keep mask is applied, so one non-missing text in a filtered-out case
      // still makes the whole variable text. Filters therefore never change how a variable is
      // read.
      if (!std::isfinite(num)) text = true;
      mask[i] = keep_[i];
    }
    v.cats = stats::Categorize(v.values, text ? stats::ValueKind::Text : stats::ValueKind::Numeric, {}, mask);
    meter_.Add(cases_);
    return v;
  }

  // ---- Frequency blocks ---------------------------------------------------------

  void FrequencyBlock(const Variable& v) {
    const std::size_t k = v.cats.Size();
    std::vector<double> count(k, 0.0);
    double total = 0;
    for (std::size_t i = 0; i < cases_; ++i) {
      const std::uint32_t c = v.cats.ofCase[i];
      if (c == kNoCategory) continue;
      const double w = weights_.empty() ? 1.0 : weights_[i];
      count[c] += w;
      total += w;
    }
    meter_.Add(cases_);
    const double valid = static_cast<double>(v.cats.used);
    // Keeps the smallest number of used cases over the row variables, with 0 meaning none seen
    // yet: 120, then 95, then 110 gives 95. It is a count of cases, while the title row shows the
    // sum of weights.
    if (totalCount_ == 0 || totalCount_ > valid) totalCount_ = valid;

    const int title = static_cast<int>(rows_.size());
    rows_.push_back({(v.label.empty() ? v.name : v.label) + " (n)", Mask(total, kCountMask)});
    for (std::size_t c = 0; c < k; ++c) {
      // A mask with a percent sign takes a proportion: 30 of 120 is 25, passed on as 0.25 with the
      // sign and as 25 without it.
      const double percent = count[c] / total * 100;
      rows_.push_back({"     " + CategoryLabel(v, c), Mask(o_.percentSign ? percent / 100 : percent, percentMask_)});
    }
    rows_.emplace_back();
    // The first category sits right under the title. With a title at row 5 and three categories,
    // they fill rows 6 to 8, row 9 is blank and the next title is row 10.
    firstRows_.push_back(title + 1);
  }

  // A numeric category is first written out as text and then looked up among the labels, so the
  // lookup must be given the decimal separator that text was written with: the output's for
  // numbers, the sheet's for stored texts.
  std::string CategoryLabel(const Variable& v, std::size_t c) const {
    const std::string text = v.cats.numeric ? NumberMask::Format(v.cats.values[c], kCategoryMask, o_.decimalSep, o_.groupSep)
                                            : stats::CategoryText(v.cats, v.values, c);
    return Labels::LabelFor(v.labels, text, v.cats.numeric ? o_.decimalSep : t_.DecimalSeparator());
  }

  // "Control 1:  " with the variable's name, the operator and the value's label.
  std::string Caption(int which) const {
    const ControlFilter& f = in_.controls[which];
    if (f.column < 1 || f.column > t_.ColBound()) return "";
    const Labels::ValueLabels labels = Labels::ReadLabels(t_, f.column);
    return std::string(which == 0 ? "Control 1:  " : "Control 2:  ") + Cut(t_.Cell(15, f.column)) + " " +
           Cut(f.opText) + " " + Labels::LabelFor(labels, f.value, t_.DecimalSeparator());
  }

  // ---- Crosstab blocks ------------------------------------------------------------

  void CrosstabBlock(std::int64_t column) {
    if (rowVars_.empty()) return;
    const Variable x = Categorize(column);
    const std::size_t kx = x.cats.Size();
    // Per row variable its counts (row category by column category) and column totals.
    struct Counts {
      std::vector<double> cells, totals;
    };
    std::vector<Counts> counts(rowVars_.size());
    // Marks column categories that share at least one case with some row variable; the others get
    // no column.
    std::vector<std::uint8_t> used(kx, 0);
    for (std::size_t r = 0; r < rowVars_.size(); ++r) {
      const Variable& y = rowVars_[r];
      Counts& n = counts[r];
      n.cells.assign(y.cats.Size() * kx, 0.0);
      n.totals.assign(kx, 0.0);
      const std::uint32_t* ofY = y.cats.ofCase.data();
      const std::uint32_t* ofX = x.cats.ofCase.data();
      for (std::size_t i = 0; i < cases_; ++i) {
        const std::uint32_t a = ofY[i], b = ofX[i];
        if (a == kNoCategory || b == kNoCategory) continue;
        // Row-major by row category: with kx = 3, a = 2 and b = 1 the cell is 7.
        n.cells[a * kx + b] += 1;
        n.totals[b] += 1;
      }
      meter_.Add(cases_);
      for (std::size_t b = 0; b < kx; ++b)
        if (n.totals[b] > 0) used[b] = 1;
    }
    std::vector<std::size_t> shown;
    for (std::size_t b = 0; b < kx; ++b)
      if (used[b]) shown.push_back(b);
    // Leaves columns_ as it was, so the next column variable takes this place without a gap.
    if (shown.empty()) return;

    const int start = columns_;
    Put(0, start, o_.useVariableNames || x.label.empty() ? x.name : x.label);
    for (std::size_t s = 0; s < shown.size(); ++s) {
      const std::size_t b = shown[s];
      const int col = start + static_cast<int>(s);
      // Row variables may have different bases in one column because their missing values differ.
      // The head shows the smallest non-zero one, hence the widest margin: 40, 0 and 35 give 35. A
      // shown column has at least one such base, so 0 does not survive the loop.
      double smallest = 0;
      for (const Counts& n : counts)
        if (n.totals[b] > 0 && (smallest == 0 || n.totals[b] < smallest)) smallest = n.totals[b];
      Put(1, col, CategoryLabel(x, b));
      Put(2, col, Mask(smallest, kCountMask));
      Put(3, col, Margin(smallest));
      for (std::size_t r = 0; r < rowVars_.size(); ++r) {
        const Counts& n = counts[r];
        if (n.totals[b] <= 0) continue;  // no case of this row variable in the column: no share
        const std::size_t ky = rowVars_[r].cats.Size();
        for (std::size_t a = 0; a < ky; ++a) {
          // Share within the column, so a row variable's categories add up to 1 here: 12 of 48
          // cases is 0.25.
          const double share = n.cells[a * kx + b] / n.totals[b];
          Put(firstRows_[r] + static_cast<int>(a), col, Mask(o_.percentSign ? share : share * 100, percentMask_));
        }
        meter_.Add(ky);
      }
      meter_.Add(3);
    }
    columns_ = start + static_cast<int>(shown.size());
  }

  // ---- Cells ----------------------------------------------------------------------

  void Put(int row, int col, std::string text) {
    std::vector<std::string>& r = rows_[static_cast<std::size_t>(row)];
    if (r.size() <= static_cast<std::size_t>(col)) r.resize(static_cast<std::size_t>(col) + 1);
    r[static_cast<std::size_t>(col)] = std::move(text);
  }

  std::string Mask(double v, const std::string& mask) const { return NumberMask::Format(v, mask, o_.decimalSep, o_.groupSep); }

  // The margin of error of n cases under the margin mask: a proportion, which the
  // percent sign shows as a percent (4.90%) and which stays a proportion without it (0.05).
  std::string Margin(double n) const { return Mask(MarginOfError(n), marginMask_); }

  const BannerInput& in_;
  const Stats1::DataTable& t_;
  const BannerOptions& o_;
  std::size_t cases_ = 0;
  std::vector<std::uint8_t> keep_;
  std::vector<double> weights_;
  std::vector<std::vector<std::string>> rows_;
  std::vector<Variable> rowVars_;  // the row variables that have a block, in order
  std::vector<int> firstRows_;      // per row variable with a block: the sheet row of its first category
  double totalCount_ = 0;
  int columns_ = 2;
  std::string percentMask_, marginMask_;
  Progress::Meter meter_;
};

}  // namespace

// Without data the result is a default table; the check must come first, as the Builder
// dereferences the pointer.
BannerTable BuildBanner(const BannerInput& in) {
  if (!in.data) return {};
  return Builder(in).Build();
}

// Half-width of the 95% interval for a proportion of one half, where the variance p(1 - p) peaks
// at 0.25. For n = 100 it is 1.96 * 0.05, about 0.098. The negated test also sends NaN to the NaN
// result.
double MarginOfError(double n) {
  if (!(n > 0) || !std::isfinite(n)) return std::numeric_limits<double>::quiet_NaN();
  constexpr double z = 1.959963984540054;  // R: qnorm(0.975)
  return z * std::sqrt(0.25 / n);
}

std::string ColumnHeading(int column) {
  if (column < 0) return "";
  std::string s;
  // Counts in base 25 without a zero digit, the last letter first, hence the n - 1 in both places.
  // Column 24 gives Z, and column 25 gives n = 26, which yields A, then n = 1 and another A: AA.
  // The 25 must match the length of kLetters.
  for (long n = static_cast<long>(column) + 1; n > 0; n = (n - 1) / 25) s.insert(s.begin(), kLetters[(n - 1) % 25]);
  return s;
}

// Two decimals with the sign give 0.00%; zero or fewer decimals give a bare 0 without a point.
std::string PercentMask(int decimals, bool percentSign) {
  std::string m = decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
  if (percentSign) m += '%';
  return m;
}

int DecimalsFromText(std::string_view text, char decimalSep) {
  double v = 0;
  if (!Text::ParseNumber(Text::Trim(text), v, decimalSep) || !(v > 0)) return 0;
  // Fractions are cut off, so 2.7 gives 2 and 0.5 gives 0. The cap is tested before the cast,
  // because a double too large for int has no defined conversion.
  return v >= 9 ? 9 : static_cast<int>(v);
}

}  // namespace tables
