/*
 * Holds the single data set and the settings that procedures share, and edits that data set while
 * keeping its counts in step. Callers pass rows and columns as doubles; the operations truncate
 * them to integers, change Array1, then store the new Count1, Vars and DEnd as doubles again. Row
 * arithmetic rests on case n being row 15 + n, and DEnd must not fall below 15 + Count1. Replacing
 * the whole table also clears the roles, since they are column numbers of the old one.
 */
#include "model/Stats1.h"

#include <algorithm>
#include <utility>

#include "model/Text.h"
#include "model/Tools1.h"

namespace Stats1 {

DataTable Array1;
double Count1 = 0;
double Vars = 0;
double DEnd = 0;

double DCY = 0;
double DCX = 0;
double DCZ = 0;
Cases::ControlOp DCZOp = Cases::ControlOp::Empty;
std::string ControlValue;
double DCW = 0;
double DCF = 0;
bool FilterData = false;
std::string FilterMsg;
double DCM = 0;

double DVListCount = 0;
double IVListCount = 0;
double DVListIndex = 0;
double IVListIndex = 0;
double ZListIndex = 0;
double VarListIndex = 0;
double FListIndex = 0;
double GridCol = 0;
double GridRow = 0;

double StatProc = 0;
bool ProcEnd = false;
bool RunProcActive = false;
bool Error1 = false;
namespace {
std::string decimalSep;  // changed by SetDecimalSep alone
}  // namespace
// Other code sees the separator through a const reference, so it cannot assign it and leave
// Array1's numbers read with the old one.
const std::string& DecimalSep = decimalSep;
double DecimalAdjust = 0;
bool ExploreCorrelation = false;
Array3<double> ExMatrix(0, 0, 0);
double ExR = 0;
double ExC = 0;
double ExStep = 0;
double Ek = 0;
std::string EXPL;
std::vector<std::string> FreqE;
std::vector<std::string> FreqZ(1);
bool NumTest = false;

std::string VarName2;
std::string VarLabel;
std::string rxy2f;
std::string SimText;

// Seven entries, so that slots 1..6 are indexed by their own numbers.
std::vector<std::string> MissingArray(7);
std::vector<std::string> MissingArrayX(7);
std::vector<std::string> MissingArrayZ(7);
Array2<std::string> LabelArray(8, 2);

std::vector<double> OddsR(5);
std::vector<double> RelRisk(5);
Array2<Variant> XtabArray1(0, 0);
Array2<Variant> ANOVAarray(0, 0);
double arow = 0;
double LeveneW = 0;
double N = 0;
double SamMean = 0;
double SampleSize = 0;
double Tprob = 0;
double X = 0;
double ExploreCol = 0;

void ResetMissingSets();  // Stats1Cases.cpp

// Repeats the starting values of the definitions above, sizes included; a property added there
// needs its line here too, or it keeps its value across a reset.
void ResetProperties() {
  Array1 = DataTable();
  Count1 = Vars = DEnd = 0;
  DCY = DCX = DCZ = 0;
  DCZOp = Cases::ControlOp::Empty;
  ControlValue.clear();
  DCW = DCF = 0;
  FilterData = false;
  FilterMsg.clear();
  DCM = 0;
  DVListCount = IVListCount = DVListIndex = IVListIndex = ZListIndex = VarListIndex = FListIndex = 0;
  GridCol = GridRow = 0;
  StatProc = 0;
  ProcEnd = RunProcActive = Error1 = false;
  decimalSep.clear();
  DecimalAdjust = 0;
  ExploreCorrelation = false;
  ExMatrix.Redim(0, 0, 0);
  ExR = ExC = ExStep = Ek = 0;
  EXPL.clear();
  FreqE.clear();
  FreqZ.assign(1, std::string());
  NumTest = false;
  VarName2.clear();
  VarLabel.clear();
  rxy2f.clear();
  SimText.clear();
  MissingArray.assign(7, std::string());
  MissingArrayX.assign(7, std::string());
  MissingArrayZ.assign(7, std::string());
  LabelArray.Redim(8, 2);
  OddsR.assign(5, 0.0);
  RelRisk.assign(5, 0.0);
  XtabArray1.Redim(0, 0);
  ANOVAarray.Redim(0, 0);
  arow = LeveneW = N = SamMean = SampleSize = Tprob = X = ExploreCol = 0;
  ResetMissingSets();
}

namespace {

std::int64_t Idx(double v) { return Text::TruncIndex(v); }

// Roles and lists that refer to the columns of the data set being replaced.
void ClearRoles() {
  // The list positions take -1 for no selection, while the column numbers below take 0.
  DVListIndex = IVListIndex = ZListIndex = -1;
  DVListCount = IVListCount = 0;
  DCY = DCX = DCZ = DCW = 0;
  DCZOp = Cases::ControlOp::Empty;
  // This flag alone turns the filter off: DCF and FilterMsg keep their old contents.
  FilterData = false;
  // The filter window's conditions name columns of the old data set.
  Tools1::DCF1 = Tools1::DCF2 = 0;
}

}  // namespace

// The string is stored first because DecimalChar reads it; anything that does not begin with a
// comma gives '.'.
void SetDecimalSep(const std::string& sep) {
  decimalSep = sep;
  Array1.SetDecimalSeparator(DecimalChar());
}

void NewDataSet() {
  Array1 = DataTable(65, 60, DecimalChar());
  // With no cases yet, rows 16 to 65 are fifty empty rows to type into.
  DEnd = 65;
  Count1 = 0;
  Vars = 0;
  ClearRoles();
  StatProc = 1;
  Tools1::DataChanged = false;
}

// Takes the table by value and prepares it completely before moving it into Array1. Negative
// counts become 0. Tools1::DataChanged is left as it was.
void InstallDataSet(DataTable table, double count, double vars) {
  const std::int64_t cases = std::max<std::int64_t>(Idx(count), 0);
  const std::int64_t nvars = std::max<std::int64_t>(Idx(vars), 0);
  table.SetDecimalSeparator(DecimalChar());
  // Leaves at least one spare column after the last variable: 4 variables give a bound of 60, 60
  // give 61.
  table.Redim(15 + cases, nvars < 60 ? 60 : nvars + 1);
  Array1 = std::move(table);
  Count1 = static_cast<double>(cases);
  Vars = static_cast<double>(nvars);
  DEnd = 15 + Count1;
  ClearRoles();
}

// A negative row or column is ignored. The text is read again after the table has been resized and
// written, so it must still be readable then.
void SetCell(double row, double col, std::string_view text) {
  const std::int64_t r = Idx(row), c = Idx(col);
  if (r < 0 || c < 0) return;
  if (c > Array1.ColBound()) Array1.Redim(Array1.RowBound(), c);
  if (r > Array1.RowBound()) Array1.Redim(r, Array1.ColBound());
  Array1.Set(r, c, text);
  // Blank text is stored but raises neither count, and blanking a cell lowers neither. Text in row
  // 20 makes Count1 at least 5.
  if (!Text::TrimView(text).empty()) {
    if (r >= 1 && c > Idx(Vars)) Vars = static_cast<double>(c);
    if (r >= kFirstCaseRow && r - 15 > Idx(Count1)) Count1 = static_cast<double>(r - 15);
  }
  // Outside the test for blank text, so an empty cell written below the grid's end extends the
  // grid as well.
  if (r >= kFirstCaseRow && r > Idx(DEnd)) DEnd = static_cast<double>(r);
  Tools1::DataChanged = true;
}

void AddRows(double at, double n) {
  std::int64_t a = Idx(at);
  const std::int64_t k = Idx(n);
  if (k <= 0) return;
  const std::int64_t dend = std::max<std::int64_t>(Idx(DEnd), 15);
  // Header rows cannot be pushed down: a position above row 16 becomes 16, and one past the end
  // appends.
  a = std::clamp<std::int64_t>(a, kFirstCaseRow, dend + 1);
  // The table may hold fewer rows than the grid shows; it is grown first so that the insertion
  // point lies within it or just after it.
  if (Array1.RowBound() < dend) Array1.Redim(dend, Array1.ColBound());
  Array1.InsertRows(a, k);
  DEnd = static_cast<double>(dend + k);
  // Rows inserted at or above the last case become cases, though empty. With 5 cases (last row
  // 20), 2 rows put in at 18 make 7 cases; put in at 21, they leave 5.
  if (a <= 15 + Idx(Count1)) Count1 = static_cast<double>(Idx(Count1) + k);
  Tools1::DataChanged = true;
}

void DeleteRows(double at, double n) {
  const std::int64_t a = Idx(at), dend = Idx(DEnd);
  std::int64_t k = Idx(n);
  // Unlike AddRows, a start outside the case rows is refused, not moved to the nearest one.
  if (a < kFirstCaseRow || a > dend || k <= 0) return;
  k = std::min(k, dend - a + 1);
  Array1.DeleteRows(a, k);
  const std::int64_t lastCase = 15 + Idx(Count1);
  // Counts only the deleted rows that were cases. With the last case in row 20, deleting 4 rows
  // from 19 removes min(22, 20) - 19 + 1 = 2 cases; deleting from 25 gives a negative number,
  // taken as 0.
  const std::int64_t removedCases = std::max<std::int64_t>(0, std::min(a + k - 1, lastCase) - a + 1);
  Count1 = static_cast<double>(Idx(Count1) - removedCases);
  DEnd = static_cast<double>(dend - k);
  Tools1::DataChanged = true;
}

void AddColumn(double at) {
  const std::int64_t vars = Idx(Vars);
  // The position is clamped, so 0 inserts before the first variable and a large number appends.
  const std::int64_t a = std::clamp<std::int64_t>(Idx(at), 1, vars + 1);
  if (Array1.ColBound() < vars) Array1.Redim(Array1.RowBound(), vars);
  Array1.InsertColumn(a);
  Vars = static_cast<double>(vars + 1);
  Tools1::DataChanged = true;
}

void DeleteColumn(double at) {
  const std::int64_t a = Idx(at), vars = Idx(Vars);
  // An invalid column returns before anything changes, so the data set is not marked as changed.
  if (a < 1 || a > vars) return;
  Array1.DeleteColumn(a);
  Vars = static_cast<double>(vars - 1);
  Tools1::DataChanged = true;
}

double AppendVariable(std::string_view name, std::string_view label) {
  const std::int64_t c = Idx(Vars) + 1;
  if (Array1.ColBound() < c) Array1.Redim(std::max<std::int64_t>(Array1.RowBound(), Idx(DEnd)), c);
  // Vars is raised directly, not through SetCell, which would not count a variable whose name and
  // label are both blank.
  Vars = static_cast<double>(c);
  Array1.Set(kNameRow, c, name);
  Array1.Set(kLabelRow, c, label);
  Tools1::DataChanged = true;
  return Vars;
}

std::string NameOf(double col) { return Array1.Text(kNameRow, Idx(col)); }
// The setters go through SetCell, so a non-blank name, label or rule given to a column beyond Vars
// makes that column a variable.
void SetName(double col, std::string_view name) { SetCell(kNameRow, col, name); }
std::string LabelOf(double col) { return Array1.Text(kLabelRow, Idx(col)); }
void SetLabel(double col, std::string_view label) { SetCell(kLabelRow, col, label); }
std::string MissingRuleText(double col) { return Array1.Text(kMissingRow, Idx(col)); }
void SetMissingRuleText(double col, std::string_view rule) { SetCell(kMissingRow, col, rule); }
const Cases::MissingRule& RuleOf(double col) { return Array1.Rule(Idx(col)); }

std::string ValueLabelText(double col, int slot) {
  // Slots count from 1; one out of range reads as empty here and is ignored by the setter below.
  if (slot < 1 || slot > Labels::kSlots) return {};
  return Array1.Text(Labels::SlotRow(slot), Idx(col));
}
void SetValueLabelText(double col, int slot, std::string_view entry) {
  if (slot < 1 || slot > Labels::kSlots) return;
  SetCell(static_cast<double>(Labels::SlotRow(slot)), col, entry);
}
Labels::ValueLabels ValueLabelsOf(double col) { return Labels::ReadLabels(Array1, Idx(col)); }

}  // namespace Stats1
