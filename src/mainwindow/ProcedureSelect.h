#pragma once
// Procedure selection on the Explore page: a row of the procedure list becomes the
// procedure code (or, in the charts view, the chart kind); a change empties the role
// lists and the control filter; the role lists get their titles and the options
// panel the controls of the chosen procedure.
#include <span>
#include <string>

#include "ui/Control.h"

namespace MainWindow {

// The single way into procedure selection, with a row of StatList.
void StatSelect(double row);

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
  ControlFilterOn,  // CtlVar, CtlVal and CtlOp1 enabled, except for codes 9 and 10
};

// A text argument: localised (fn) or fixed (fixed).
struct OptionText {
  std::string (*fn)(const std::string&) = nullptr;
  const char* fixed = nullptr;
  std::string Get() const { return fn ? fn("") : std::string(fixed ? fixed : ""); }
};

// Keys of the option table besides the procedure codes.
inline constexpr int kOptionBase = 0;     // the state made before the rows of any code
inline constexpr int kOptionNoCode = -1;  // a code that no procedure has

// The bit of a key in OptionRow::codes.
constexpr unsigned long long OptionKey(int key) { return key == kOptionNoCode ? 1ull << 63 : 1ull << key; }

struct OptionRow {
  unsigned long long codes;  // the OptionKey bits of the procedure codes (and keys) the row belongs to
  ui::Control* control;
  OptionSet what;
  int n = 0;
  bool flag = false;
  OptionText text{};
};

// The settings of every procedure code and of the base state, in the order they are made.
std::span<const OptionRow> OptionTable();
// Applies the rows of one key: kOptionBase, a procedure code or kOptionNoCode.
void ApplyOptions(int key);

// The status line of a chart kind (empty for a kind outside 1 to 10).
std::string ChartStatus(double kind);

// Installs StatSelect, the procedure list's refill, the procedure panel reset and Run
// into MainWindow::Routines, and keeps Stats1's role counts equal to the role lists' rows.
void InstallExploreRoutines();
// Stops keeping the role counts in step with the role lists (the subscriptions that
// InstallExploreRoutines made), so a later user of the lists starts clean.
void RemoveExploreRoutines();

}  // namespace MainWindow

namespace Tools1 {
// Refills the procedure list with the procedures or the ten chart kinds.
void ListBoxSet(bool charts);
// The Explore page's procedure panel back to its empty start state after the data set
// was replaced.
void ResetStatProc();
}  // namespace Tools1
