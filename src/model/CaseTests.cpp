/*
 * Turns the operator box's text and the control value's text into a condition prepared once per
 * pass, which PassesControl then tests against each case. A separate check lets a caller refuse a
 * number comparison whose value is no number.
 */
#include "model/CaseTests.h"

#include "model/Text.h"
#include "texts/Localization.h"

namespace Cases {

std::string ControlNoneText() {
  return texts::GetLocalizedString("TranslationMainWindow.MainLabelOptionsNone", "None", "");
}

ControlOp ParseControlOp(std::string_view text) {
  std::string_view t = Text::TrimView(text);
  if (t.empty()) return ControlOp::Empty;
  // The English word is accepted beside the localised one. Matching is case-sensitive, so "all"
  // gives Other.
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
  // Other does not survive a round trip: its empty text parses back as Empty.
  return {};
}

ControlCondition PrepareControl(ControlOp op, std::string_view valueText, char decimalSep) {
  ControlCondition c;
  c.op = op;
  c.value = Text::Trim(valueText);
  // With "2.0" a cell of 2 passes "=" as a number; "abc" leaves valueIsNum false, so texts are
  // compared.
  c.valueIsNum = Text::ParseNumber(c.value, c.valueNum, decimalSep);
  return c;
}

bool ComparesNumbersWithNoNumber(ControlOp op, std::string_view valueText, char decimalSep,
                                 bool notEqualComparesNumbers) {
  const bool numbers =
      op == ControlOp::Greater || op == ControlOp::Less || (notEqualComparesNumbers && op == ControlOp::NotEqual);
  // For "abc", ">" gives true, "=" false, and "<>" follows the flag.
  return numbers && !Text::IsNumeric(Text::TrimView(valueText), decimalSep);
}

std::string NumberNeededText(ControlOp op) {
  return "Please enter a number as the control value: " + ControlOpText(op) + " compares numbers.";
}

}  // namespace Cases
