#pragma once
// The settings of the Explore page's options strip and role lists that choosing a
// procedure makes: each procedure's row of the procedure table holds its own, in the
// order they are made, after the base state that every choice starts from
// (ApplyOptions.h applies them).
#include <string>

namespace ui {
class Control;
}  // namespace ui

namespace MainWindow {

// One setting of the options panel or the role lists made when a procedure is chosen.
enum class OptionSet {
  Caption,          // a check box's, radio button's or push button's caption (text)
  Text,             // a label's or text field's text (text)
  Top,              // StatOptions.Top + n
  Left,             // StatOptions.Left + n
  Width,            // n
  Visible,          // flag
  Enabled,          // flag
  Value,            // a check box's or radio button's value (flag)
  Decimals,         // ComboBox1 holds "0" to "10" ("Auto" first when the flag is set)
  ListIndex,        // ComboBox1's chosen item n
  ShownUnlessAll,   // shown when explore-all mode is off, left alone when it is on
  RemoveRows,       // every row of a list removed
  DVTitle,          // Tools1::DVListTitle (text)
  IVTitle,          // Tools1::IVListTitle (text)
  Headings,         // the two titles into the headings of DVList and IVList
  Help,             // HelpMsg by the help-label rule
  HelpSampling,     // HelpMsg of the two sampling procedures
  NoControl,        // no control variable: Stats1::DCZ 0, Stats1::ZListIndex -1
  NoSecond,         // Stats1::DCX 0
  Correlation,      // Stats1::ExploreCorrelation (flag)
  RunItem,          // the Calculate item of the toolbar enabled (flag)
  BelowVarList,     // Canvas6.Height = VarList.Height - n
  ControlFilterOn,  // CtlVar, CtlVal and CtlOp1 enabled
  ChecksCleared,    // the strip's check boxes cleared and hidden (pages/ExploreControls.h)
};

// A text argument: localised (fn) or fixed (fixed).
struct OptionText {
  std::string (*fn)(const std::string&) = nullptr;
  const char* fixed = nullptr;
  OptionText() = default;
  OptionText(std::string (*localised)(const std::string&)) : fn(localised) {}
  OptionText(const char* text) : fixed(text) {}
  std::string Get() const { return fn ? fn("") : std::string(fixed ? fixed : ""); }
};

struct OptionRow {
  ui::Control* control;
  OptionSet what;
  int n = 0;
  bool flag = false;
  OptionText text{};
};

}  // namespace MainWindow
