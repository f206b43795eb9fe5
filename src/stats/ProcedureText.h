#pragma once
// Pieces of text that several procedure reports share.
#include <string>

namespace ProcedureText {

// "<control name> <operator> <label of the control value>" for the control variable in
// force (its value labels are loaded); the name trimmed or as stored. Empty without one.
std::string ControlCondition(bool trimName);

// "Controlling for " + ControlCondition(false) + two line ends; empty without a control variable.
std::string ControlLine();

}  // namespace ProcedureText
