#pragma once
// Stats1: the one data set the program works on and every analysis setting,
// counter and working array that the procedures share, kept for the whole run.
//
// Every count, index, column number and procedure code is a double; code that
// indexes with one truncates it toward zero (3.9 selects column 3).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Arrays.h"
#include "model/CaseTests.h"
#include "model/ColumnStats.h"
#include "model/DataTable.h"
#include "model/MissingRule.h"
#include "model/ValueLabels.h"

namespace Stats1 {

// ---- The data set ----------------------------------------------------------
// Rows 0..15 are header rows (see DataTable), rows 16..DEnd the rows the data grid
// shows, of which 16..15 + Count1 are the cases; columns 1..Vars the variables. Change
// it through the operations below, which keep the counts, the numeric cache and
// Tools1::DataChanged true.
extern DataTable Array1;
extern double Count1;  // number of cases (the highest case number in use): the last case is row 15 + Count1
extern double Vars;    // number of variables
// The last row the grid shows, not the last case: 15 + Count1 after a load or a paste,
// 65 in a new empty data set (and after loading a file without cases); raised by a row
// typed below it and by added rows, lowered by deleted ones; never below 15 + Count1.
// The rows below the last case are empty rows to type into: a pass that counts the cases
// it leaves out stops counting at the last case.
extern double DEnd;

// ---- Current variables of a run ---------------------------------------------
extern double DCY;  // first (dependent, analysed, row) variable; 0 = none
extern double DCX;  // second (independent, grouping, column) variable; 0 = none
extern double DCZ;  // control (select-if) variable; 0 = none
extern Cases::ControlOp DCZOp;  // control operator (Cases::ControlOpText gives the box text)
// The comparison value of the control test: mirrors the Explore page's control-value
// field (MainWindow::CtlVal); the window writes the field's text here before a run,
// and the runs by control value write each value here in turn.
extern std::string ControlValue;
extern double DCW;  // weight variable; 0 = unweighted
extern double DCF;  // the case filter's 0/1 variable
extern bool FilterData;  // a case filter is active
extern std::string FilterMsg;  // description of the active filter
extern double DCM;  // record-ID variable of a merge

// ---- Role lists and selections of the main window ----------------------------
extern double DVListCount;
extern double IVListCount;
extern double DVListIndex;  // -1 = none
extern double IVListIndex;
extern double ZListIndex;
extern double VarListIndex;
extern double FListIndex;
extern double GridCol;
extern double GridRow;

// ---- Procedure state and flags -----------------------------------------------
extern double StatProc;  // procedure code, a row of the procedure table; below 1 runs as 2
// True while a procedure run (RunProc, from its set-up to its end) or a calculator run
// (StatCalc1::SumCalc) is working, despite its name: the run has not ended. Meanwhile the
// Output Log's text area writes no edit back into the log.
extern bool ProcEnd;
// True while RunProc is at work, from its start to its end, its early refusals included:
// the core's own guard against a second procedure run inside one.
extern bool RunProcActive;
extern bool Error1;      // the current procedure stopped on an input check
// Decimal separator in force: "." or ",", taken from the locale when the main window opens
// (empty until then, which reads as "."). It changes through SetDecimalSep alone, which
// keeps the data set's numeric cache in step.
extern const std::string& DecimalSep;
extern double DecimalAdjust;  // 1 asks the report number formatting for extra decimals
extern bool ExploreCorrelation;
extern Array3<double> ExMatrix;  // (r, c, k): k = 1 coefficient, 2 cases, 3 p-value
extern double ExR;
extern double ExC;
extern double ExStep;
extern double Ek;  // by-group descriptives: highest index of FreqE while groups run, else 0
extern std::string EXPL;  // by-group descriptives: the current group's value
extern std::vector<std::string> FreqE;  // distinct values of a grouping variable (CountE)
extern std::vector<std::string> FreqZ;  // distinct values of the control variable (CountZ)
extern bool NumTest;  // the values of the frequency variable are numeric

// ---- Report text ----------------------------------------------------------
extern std::string VarName2;
extern std::string VarLabel;
extern std::string rxy2f;
extern std::string SimText;

// ---- Per-variable working arrays --------------------------------------------
// Missing-value rules of the three sets: slots 1..6 hold the fields (trimmed).
extern std::vector<std::string> MissingArray;   // first variable
extern std::vector<std::string> MissingArrayX;  // second variable
extern std::vector<std::string> MissingArrayZ;  // control variable
extern Array2<std::string> LabelArray;  // value labels of one variable (Tools1::LabelData)

// ---- Procedure results and working values ------------------------------------
extern std::vector<double> OddsR;    // (0) estimate, (1) SE of its log, (2) lower, (3) upper 95%, (4) 1
extern std::vector<double> RelRisk;  // same layout
extern Array2<Variant> XtabArray1;
extern Array2<Variant> ANOVAarray;
extern double arow;
extern double LeveneW;
extern double N;        // usable cases counted by ProcMean/ProcZscore and descriptives
extern double SamMean;  // mean used by the last ProcZscore
extern double SampleSize;
extern double Tprob;
extern double X;
extern double ExploreCol;

// The separator as a character for the numeric test.
inline char DecimalChar() { return (!DecimalSep.empty() && DecimalSep[0] == ',') ? ',' : '.'; }

void ResetProperties();

// ---- Operations on the data set ---------------------------------------------
// Sets the decimal separator ("." or ",") and re-reads the data set's numbers with it.
void SetDecimalSep(const std::string& sep);
// A new empty data set: 65 rows by 60 columns, no cases, no variables, roles
// cleared, procedure code 1, no unsaved changes.
void NewDataSet();
// Makes a data set that a loader built the current one: count cases, vars
// variables, columns to 60 (or vars + 1 beyond that), roles and filter cleared.
// The caller decides Tools1::DataChanged (a load is saved data, a paste is not).
void InstallDataSet(DataTable table, double count, double vars);
// Writes a cell, growing the table when needed. A non-blank value raises Vars to
// its column and Count1 to its case number; a case row below DEnd raises DEnd.
void SetCell(double row, double col, std::string_view text);
// Inserts n empty case rows before row at (at most DEnd + 1, which appends).
void AddRows(double at, double n);
// Deletes n case rows from row at.
void DeleteRows(double at, double n);
// Inserts an empty variable before column at (1..Vars + 1).
void AddColumn(double at);
// Deletes variable at (1..Vars); later variables move left.
void DeleteColumn(double at);
// Adds a variable after the last one; returns its column.
double AppendVariable(std::string_view name, std::string_view label = {});

// Typed header rows.
std::string NameOf(double col);
void SetName(double col, std::string_view name);
std::string LabelOf(double col);
void SetLabel(double col, std::string_view label);
std::string MissingRuleText(double col);
void SetMissingRuleText(double col, std::string_view rule);
// The column's missing-value rule, parsed when it was written.
const Cases::MissingRule& RuleOf(double col);
std::string ValueLabelText(double col, int slot);  // slot 1..12
void SetValueLabelText(double col, int slot, std::string_view entry);
Labels::ValueLabels ValueLabelsOf(double col);

// ---- Missing values -----------------------------------------------------------
// Each loader replaces its set's rule with the rule of a column; each test applies
// its set's rule: to a value text, or (faster, from the numeric cache) to a cell.
void MissingData(double column);
void MissingDataX(double column);
void MissingDataZ(double column);
bool MissCheck(std::string_view value);
bool MissCheckX(std::string_view value);
bool MissCheckZ(std::string_view value);
bool MissCheck(double row, double col);
bool MissCheckX(double row, double col);
bool MissCheckZ(double row, double col);

// ---- Case tests: 1 = use the case, 0 = skip it --------------------------------
// Control test: DCZ, DCZOp and ControlValue; the control variable's own
// missing-value rule always applies (a missing control value passes only "None").
int ApplyControl(double row);
// Case filter: rows above DEnd and all rows without an active filter pass.
int ApplyFilter(double row);

// The same decisions prepared once for a pass over the cases, from the properties
// as they are when it is made (DCZ, DCZOp, ControlValue, FilterData, DCF, DEnd)
// and the column's own missing-value rule: Use(row) is true when the column's cell
// is not missing (and reads as a number, when asked), the control test passes and
// the filter keeps the case. A column below 1 tests only control and filter.
// Valid while the data set does not change.
//
// CaseSettings keeps those properties, so that a result can choose the same cases
// again later, whatever the properties have become.
struct CaseSettings {
  double controlColumn = 0;  // DCZ
  Cases::ControlOp controlOp = Cases::ControlOp::None;
  std::string controlValue;
  bool filter = false;  // FilterData
  double filterColumn = 0;  // DCF
  double lastRow = 0;  // DEnd
  static CaseSettings Current();
  // Every field takes part: whatever reuses the cases of an earlier pass (the figures
  // computed ahead, a by-group run's gathered cases, a correlation matrix's pairs) asks
  // only this, so a setting added here can never be missed by one of them.
  bool operator==(const CaseSettings&) const = default;
};
class CaseSelector {
 public:
  CaseSelector(double column, bool needNumber) : CaseSelector(column, needNumber, CaseSettings::Current()) {}
  CaseSelector(double column, bool needNumber, const CaseSettings& settings);
  // Inlined into every pass that calls it: a call would cost as much as the tests.
  [[gnu::always_inline]] bool Use(std::int64_t row) const {
    const std::size_t i = static_cast<std::size_t>(row - kFirstCaseRow);
    // The tests have no side effects, so the cheapest runs first.
    if (testFilter_ && row <= dend_ && !Cases::FilterKeeps(filter_.Num(i))) return false;
    if (testValue_) {
      // A number's text is never read: the cell's text is decoded only when it is not one.
      const double x = value_.Num(i);
      if (x == x) {
        if (Cases::IsMissingCell(*valueRule_, {}, x, sep_)) return false;
      } else if (needNumber_ || Cases::IsMissingNonNumeric(*valueRule_, value_.Cell(i), sep_)) {
        return false;
      }
    }
    if (testControl_ && !Cases::PassesControl(control_, *controlRule_, controlCol_.Cell(i), controlCol_.Num(i), sep_))
      return false;
    return true;
  }
  // True when Use passes every row: no value test, control test or filter.
  bool PassesAll() const { return !testValue_ && !testControl_ && !testFilter_; }
  // True when Use(row) is only "the column's cell holds a number its rule keeps" (a number
  // is asked for, and there is no control test or filter): a pass over many cases may
  // then test the numbers `view` gives itself, a number x kept when !rule.Missing(x).
  bool OnlyNumbers(DataTable::ColumnView& view, Cases::NumberRule& rule) const {
    if (!testValue_ || !needNumber_ || testControl_ || testFilter_) return false;
    view = value_;
    rule = Cases::NumberRule(*valueRule_);
    return true;
  }
  // True when Use(row) is only the column's missing-value rule (no control test or
  // filter): a cell that holds a number x is then kept when !rule.Missing(x).
  bool OnlyValueRule(DataTable::ColumnView& view, Cases::NumberRule& rule) const {
    if (!testValue_ || testControl_ || testFilter_) return false;
    view = value_;
    rule = Cases::NumberRule(*valueRule_);
    return true;
  }

 private:
  DataTable::ColumnView value_, controlCol_, filter_;
  const Cases::MissingRule* valueRule_ = nullptr;
  const Cases::MissingRule* controlRule_ = nullptr;
  Cases::ControlCondition control_;
  std::int64_t dend_ = 0;
  char sep_ = '.';
  bool testValue_ = false, needNumber_ = false, testControl_ = false, testFilter_ = false;
};

// ---- Distinct values ----------------------------------------------------------
// Fill FreqE (grouping variable, second-variable set) or FreqZ (control variable,
// control set) with the sorted distinct non-missing values of a column; return the
// index of the last entry, -1 when there is none.
double CountE(double column);
double CountZ(double column);

// ---- Column mean and standard deviation ---------------------------------------
// Over the cases of a column that are not missing, numeric, pass the control test
// and the filter, weighted by DCW when set (a case whose weight is 0, negative or
// missing is left out). Both set N. ProcMean gives nothing when no case is usable;
// ProcZscore gives nothing with fewer than two cases (or weights summing to 1 or
// less) or a standard deviation of 0, and sets SamMean to the mean when there is one.
// What they give holds the mean, with all its digits as a value of the data and the
// rest, and from ProcZscore the standard deviation.
std::optional<ColumnStats::MeanSd> ProcMean(double column);
// The values (and, weighted, the weights) those two take, in case order.
void UsableValues(double column, std::vector<double>& xs, std::vector<double>& ws);
std::optional<ColumnStats::MeanSd> ProcZscore(double column);

}  // namespace Stats1
