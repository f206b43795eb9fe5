// The case tests of Stats1: missing-value sets, control and filter tests,
// distinct values and the column mean and standard deviation.
#include <vector>

#include "model/ColumnStats.h"
#include "model/DistinctValues.h"
#include "model/Stats1.h"
#include "model/Text.h"

namespace Stats1 {
namespace {

// The rules the three sets hold (their fields are also in MissingArray, X, Z).
Cases::MissingRule ruleY, ruleX, ruleZ;

// The control condition, prepared again only when its inputs change, so that the
// test reads the control-value field at every call yet parses it once per pass.
struct ControlCache {
  bool valid = false;
  Cases::ControlOp op = Cases::ControlOp::Empty;
  std::string text;
  char sep = '.';
  Cases::ControlCondition cond;
};
ControlCache control;

// Inside the range the cast drops the fraction itself, so 2.9 gives 2. Negatives, huge values and
// NaN (which fails both comparisons) go to TruncIndex, where a plain cast could be undefined; NaN
// gives 0 there.
inline std::int64_t Idx(double v) {
  return (v >= 0 && v < 9.0e15) ? static_cast<std::int64_t>(v) : Text::TruncIndex(v);
}

// The checks read only the rule copied here, so a later edit of the slots does not change a test.
// Slots are 1-based: slot 0 stays empty and fields[0] to fields[5] land in slots 1 to 6.
void Load(double column, Cases::MissingRule& rule, std::vector<std::string>& slots) {
  rule = Array1.Rule(Idx(column));
  slots.assign(7, std::string());
  for (std::size_t k = 0; k < 6; ++k) slots[k + 1] = rule.fields[k];
}

bool CheckText(const Cases::MissingRule& rule, std::string_view value) {
  return Cases::IsMissingText(rule, value, Array1.DecimalSeparator());
}

bool CheckCell(const Cases::MissingRule& rule, double row, double col) {
  const std::int64_t r = Idx(row), c = Idx(col);
  const double x = Array1.Num(r, c);
  // Only NaN differs from itself, so a cell with a number is judged by that number, and other
  // cells by their text.
  if (x == x) return Cases::IsMissingCell(rule, {}, x, Array1.DecimalSeparator());  // the text is not read
  return Cases::IsMissingNonNumeric(rule, Array1.Cell(r, c), Array1.DecimalSeparator());
}

const Cases::ControlCondition& CurrentControl() {
  const char sep = Array1.DecimalSeparator();
  // The key is everything PrepareControl takes. The control column is not part of it, since the
  // condition does not depend on the column.
  if (!control.valid || control.op != DCZOp || control.sep != sep || control.text != ControlValue) {
    control.valid = true;
    control.op = DCZOp;
    control.sep = sep;
    control.text = ControlValue;
    control.cond = Cases::PrepareControl(DCZOp, ControlValue, sep);
  }
  return control.cond;
}

}  // namespace

void ResetMissingSets() {
  ruleY = ruleX = ruleZ = Cases::MissingRule();
  control = ControlCache();
}

// Each loader sets the rule its own MissCheck pair reads, so it must run before them; until then
// they test against a default rule.
void MissingData(double column) { Load(column, ruleY, MissingArray); }
void MissingDataX(double column) { Load(column, ruleX, MissingArrayX); }
void MissingDataZ(double column) { Load(column, ruleZ, MissingArrayZ); }
bool MissCheck(std::string_view value) { return CheckText(ruleY, value); }
bool MissCheckX(std::string_view value) { return CheckText(ruleX, value); }
bool MissCheckZ(std::string_view value) { return CheckText(ruleZ, value); }
bool MissCheck(double row, double col) { return CheckCell(ruleY, row, col); }
bool MissCheckX(double row, double col) { return CheckCell(ruleX, row, col); }
bool MissCheckZ(double row, double col) { return CheckCell(ruleZ, row, col); }

int ApplyControl(double row) {
  // Without a control column every row passes.
  if (DCZ < 1) return 1;
  if (DCZOp == Cases::ControlOp::None) return 1;
  const std::int64_t r = Idx(row), c = Idx(DCZ);
  // The control variable's own rule, whatever the control set holds.
  return Cases::PassesControl(CurrentControl(), Array1.Rule(c), Array1.Cell(r, c), Array1.Num(r, c),
                              Array1.DecimalSeparator())
             ? 1
             : 0;
}

int ApplyFilter(double row) {
  // Rows after DEnd are kept without reading the filter column.
  if (row > DEnd || !FilterData) return 1;
  return Cases::FilterKeeps(Array1.Num(Idx(row), Idx(DCF))) ? 1 : 0;
}

CaseSettings CaseSettings::Current() { return {DCZ, DCZOp, ControlValue, FilterData, DCF, DEnd}; }

// Resolves views, rules and the control condition once, so that testing a row repeats none of
// this. The rule pointers refer to rules held by Array1, which must stay in place while the
// selector is used.
CaseSelector::CaseSelector(double column, bool needNumber, const CaseSettings& settings) {
  sep_ = Array1.DecimalSeparator();
  const std::int64_t c = Idx(column);
  // A column below 1 turns the value test off, leaving control and filter.
  testValue_ = c >= 1;
  needNumber_ = needNumber;
  if (testValue_) {
    value_ = Array1.View(c);
    valueRule_ = &Array1.Rule(c);
  }
  testControl_ = settings.controlColumn >= 1 && settings.controlOp != Cases::ControlOp::None;
  if (testControl_) {
    control_ = Cases::PrepareControl(settings.controlOp, settings.controlValue, sep_);
    controlCol_ = Array1.View(Idx(settings.controlColumn));
    controlRule_ = &Array1.Rule(Idx(settings.controlColumn));
  }
  testFilter_ = settings.filter;
  if (testFilter_) filter_ = Array1.View(Idx(settings.filterColumn));
  dend_ = Idx(settings.lastRow);
}

namespace {
double FillDistinct(double column, Cases::MissingRule& rule, std::vector<std::string>& slots,
                    std::vector<std::string>& list) {
  Load(column, rule, slots);
  list = Distinct::Values(Array1, Idx(column), kFirstCaseRow, Idx(DEnd), rule);
  // Converted before subtracting, so an empty list would give -1 instead of wrapping round; a list
  // of 4 entries gives 3.
  return static_cast<double>(list.size()) - 1;
}

}  // namespace

// Fills xs with the values of the usable cases. With weighting on, ws runs parallel to it;
// otherwise ws stays empty. Also reloads the Y set, and the Z set when there is a control column.
void UsableValues(double column, std::vector<double>& xs, std::vector<double>& ws) {
  xs.clear();
  ws.clear();
  MissingData(column);
  if (DCZ >= 1) MissingDataZ(DCZ);
  const CaseSelector sel(column, true);
  const DataTable::ColumnView values = Array1.View(Idx(column));
  const bool weighted = DCW > 0;
  const DataTable::ColumnView weights = Array1.View(Idx(DCW));
  const Cases::MissingRule& weightRule = Array1.Rule(Idx(DCW));
  const char sep = Array1.DecimalSeparator();
  const std::int64_t last = Idx(DEnd);
  for (std::int64_t r = kFirstCaseRow; r <= last; ++r) {
    if (!sel.Use(r)) continue;
    // Views count from 0 at the first case row, while the selector takes table rows.
    const std::size_t i = static_cast<std::size_t>(r - kFirstCaseRow);
    if (weighted) {
      const double w = weights.Num(i);
      // Written as a negation so that NaN is dropped along with zero and negative weights.
      // Skipping before either push keeps xs and ws the same length.
      if (!(w > 0) || Cases::IsMissingCell(weightRule, {}, w, sep)) continue;
      ws.push_back(w);
    }
    xs.push_back(values.Num(i));
  }
}

namespace {
ColumnStats::MeanSd UsableMoments(double column) {
  N = 0;
  std::vector<double> xs, ws;
  UsableValues(column, xs, ws);
  ColumnStats::MeanSd m = ColumnStats::WeightedMeanSd(xs, ws);
  // N is set even when the mean or deviation failed, so callers that return nothing still leave
  // the count behind.
  N = m.n;
  return m;
}
}  // namespace

double CountE(double column) { return FillDistinct(column, ruleX, MissingArrayX, FreqE); }
double CountZ(double column) { return FillDistinct(column, ruleZ, MissingArrayZ, FreqZ); }

std::optional<ColumnStats::MeanSd> ProcMean(double column) {
  const ColumnStats::MeanSd m = UsableMoments(column);
  // Only the mean is required here; the result may still carry a failure, which the caller can
  // read from it.
  if (!m.meanOk) return std::nullopt;
  return m;
}

std::optional<ColumnStats::MeanSd> ProcZscore(double column) {
  const ColumnStats::MeanSd m = UsableMoments(column);
  // Stored before the failure test, so SamMean is updated whenever the mean exists, even if
  // nullopt is returned.
  if (m.meanOk) SamMean = m.mean;
  if (m.failure != ColumnStats::Failure::None) return std::nullopt;
  return m;
}

}  // namespace Stats1
