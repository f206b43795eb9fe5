#include "model/CaseTests.h"

#include "model/Text.h"

namespace Cases {

std::string ControlNoneText() { return "None"; }

ControlOp ParseControlOp(std::string_view text) {
  std::string_view t = Text::TrimView(text);
  if (t.empty()) return ControlOp::Empty;
  if (t == ControlNoneText() || t == "None") return ControlOp::None;
  if (t == "All") return ControlOp::All;
  if (t == "=") return ControlOp::Equal;
  if (t == ">") return ControlOp::Greater;
  if (t == "<") return ControlOp::Less;
  if (t == "<>") return ControlOp::NotEqual;
  if (t == "Missing") return ControlOp::Missing;
  return ControlOp::Other;
}

std::string ControlOpText(ControlOp op) {
  switch (op) {
    case ControlOp::None: return ControlNoneText();
    case ControlOp::All: return "All";
    case ControlOp::Equal: return "=";
    case ControlOp::Greater: return ">";
    case ControlOp::Less: return "<";
    case ControlOp::NotEqual: return "<>";
    case ControlOp::Missing: return "Missing";
    case ControlOp::Empty:
    case ControlOp::Other: break;
  }
  return {};
}

ControlCondition PrepareControl(ControlOp op, std::string_view valueText, char decimalSep) {
  ControlCondition c;
  c.op = op;
  c.value = Text::Trim(valueText);
  c.valueIsNum = Text::ParseNumber(c.value, c.valueNum, decimalSep);
  c.valueVal = c.valueIsNum ? c.valueNum : Text::Val(c.value, decimalSep);
  return c;
}

bool PassesControl(const ControlCondition& cond, const MissingRule& rule, std::string_view cellText, double cellNum,
                   char decimalSep) {
  if (cond.op == ControlOp::None) return true;
  if (IsMissingCell(rule, cellText, cellNum, decimalSep)) return false;
  const bool cellIsNum = cellNum == cellNum;
  switch (cond.op) {
    case ControlOp::Equal:
      if (cond.valueIsNum && cellIsNum) return cellNum == cond.valueNum;
      return Text::EqualCI(Text::TrimView(cellText), cond.value);
    case ControlOp::Greater:
    case ControlOp::Less:
    case ControlOp::NotEqual: {
      const double x = cellIsNum ? cellNum : Text::Val(cellText, decimalSep);
      if (cond.op == ControlOp::Greater) return x > cond.valueVal;
      if (cond.op == ControlOp::Less) return x < cond.valueVal;
      return x != cond.valueVal;
    }
    case ControlOp::Missing: return true;
    default: return false;
  }
}

}  // namespace Cases
