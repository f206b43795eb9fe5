/*
 * Puts the control variable's condition into words from shared Stats1 state and the main window's
 * control value field, as they stand at the call.
 */
#include "stats/ProcedureText.h"

#include "mainwindow/MainWindowCore.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "output/OutputLog.h"

namespace ProcedureText {

std::string ControlCondition(bool trimName) {
  if (Stats1::DCZ <= 0) return {};
  // LabelRead below is given only the value's text, not the variable, so this variable's labels
  // must be loaded first.
  Tools1::LabelData(Stats1::DCZ);
  std::string name = Stats1::NameOf(Stats1::DCZ);
  if (trimName) name = Text::Trim(name);
  return name + " " + Cases::ControlOpText(Stats1::DCZOp) + " " +
         Tools1::LabelRead(Text::Trim(MainWindow::CtlVal.Text()));
}

std::string ControlLine() {
  if (Stats1::DCZ <= 0) return {};
  const std::string eol(OutputLog::EOL);
  return "Controlling for " + ControlCondition(false) + eol + eol;
}

}  // namespace ProcedureText
