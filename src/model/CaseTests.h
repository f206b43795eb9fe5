#pragma once
// The control-variable (select-if) test and the case filter test, as plain
// functions of their inputs.
#include <string>
#include <string_view>

#include "model/MissingRule.h"
#include "model/Text.h"

namespace Cases {

// The control operator. The operator box shows texts; the program keeps this.
enum class ControlOp {
  Empty,     // nothing chosen yet: no case passes while a control variable is set
  None,      // no condition: every case passes, also one whose control value is missing
  All,       // one run per distinct control value; the runs use Equal, so the test itself passes nothing
  Equal,     // "="
  Greater,   // ">"
  Less,      // "<"
  NotEqual,  // "<>"
  Missing,   // "Missing": every case whose control value is not missing
  Other      // an operator text the program does not know: no case passes
};

// The text the operator box shows for "no condition" (localised; English "None").
std::string ControlNoneText();
// The operator of a box text ("=", ">", "<", "<>", "All", "Missing", the "None" text).
ControlOp ParseControlOp(std::string_view text);
// The box text of an operator (empty for Empty and Other).
std::string ControlOpText(ControlOp op);

// A control condition prepared once for a pass: the operator and the comparison
// value (the control-value field's text, trimmed) with its numbers read.
struct ControlCondition {
  ControlOp op = ControlOp::Empty;
  std::string value;       // trimmed comparison text
  bool valueIsNum = false;  // the whole text reads as a number
  double valueNum = 0;     // its number when valueIsNum
};
ControlCondition PrepareControl(ControlOp op, std::string_view valueText, char decimalSep = '.');

// Whether a condition compares the cells as numbers with a value that is no number (by
// the numeric test: "abc", "NaN", "1e999"), which is refused before any case is tested.
// ">" and "<" compare numbers only; "<>" does too where notEqualComparesNumbers (the
// Explore page's control value), while elsewhere it compares a text as "=" does.
bool ComparesNumbersWithNoNumber(ControlOp op, std::string_view valueText, char decimalSep,
                                 bool notEqualComparesNumbers);
// The words that refuse such a control value, on the Explore page and the Tables page
// alike: "Please enter a number as the control value: > compares numbers."
std::string NumberNeededText(ControlOp op);

// Whether a case passes, given its control cell (text and cached number, NaN when
// not numeric) and the control variable's own missing-value rule.
// "=" compares as numbers when both sides read as numbers (2, 2.0 and " 2 " are
// equal), as texts with letter case ignored otherwise; "<>" passes what "=" does not.
// ">" and "<" order numbers only: a cell or a value that is no number passes neither.
inline bool PassesControl(const ControlCondition& cond, const MissingRule& rule, std::string_view cellText,
                          double cellNum, char decimalSep = '.') {
  if (cond.op == ControlOp::None) return true;
  if (IsMissingCell(rule, cellText, cellNum, decimalSep)) return false;
  const bool cellIsNum = cellNum == cellNum;
  switch (cond.op) {
    case ControlOp::Equal:
    case ControlOp::NotEqual: {
      const bool equal = cond.valueIsNum && cellIsNum ? cellNum == cond.valueNum
                                                      : QuickEqualCI(QuickTrim(cellText), cond.value);
      return equal == (cond.op == ControlOp::Equal);
    }
    case ControlOp::Greater:
    case ControlOp::Less:
      if (!cellIsNum || !cond.valueIsNum) return false;
      return cond.op == ControlOp::Greater ? cellNum > cond.valueNum : cellNum < cond.valueNum;
    case ControlOp::Missing: return true;
    default: return false;
  }
}

// The case filter: a case is kept when its filter cell's number, cut toward zero,
// is not 0; an empty or non-numeric filter cell (NaN) leaves the case out.
inline bool FilterKeeps(double filterCellNum) {
  return filterCellNum == filterCellNum && (filterCellNum >= 1 || filterCellNum <= -1);
}

}  // namespace Cases
