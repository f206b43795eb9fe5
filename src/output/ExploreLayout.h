#pragma once
// The Explore page's layout per procedure: the results grid's columns, widths,
// headings and alignment, the results area and chart, the explore slots and the
// sample-statistics box, and the reload of the procedure's stored result.
#include <string>
#include <vector>

#include "ui/ListBox.h"

namespace ExploreLayout {

using TextFn = std::string (*)(const std::string& language);

// When a code lays its grid out anew.
enum class LayoutWhen {
  Always,            // on every call (frequencies)
  Changed,           // the code changed (crosstabs: a reset does not re-apply it)
  ChangedOrEmptied,  // the code changed or its store was emptied by a reset
  ChangedOrNoResult, // the code changed or its store holds no result (means by group)
  Never,             // no grid (random sample)
};
enum class Loader { None, List, Descriptives, Correlation, Regression };
enum class SampleBox { None, Descriptives, Correlation, Regression, Roc };

// Everything that differs between the procedure codes.
struct CodeLayout {
  int code = 0;
  bool chart = false;  // chart below a shortened results area
  int columns = 0;
  std::string widths;
  std::vector<TextFn> headings;  // heading row 0 in the grid (empty: none)
  bool keepCell0 = false;        // an existing heading row keeps its cell 0
  bool headerShown = false;      // the grid's own header (list cases)
  ui::Align align0 = ui::Align::Left;     // column 0
  ui::Align alignRest = ui::Align::Right; // columns 1 to alignTo
  int alignTo = 0;
  int ruleTo = -1;                 // rule under heading cells 0..ruleTo (-1: none)
  LayoutWhen when = LayoutWhen::ChangedOrEmptied;
  Loader loader = Loader::List;
  SampleBox box = SampleBox::None;
  // Explore slots: captions (nullptr: no caption row) and what is shown.
  TextFn yCaption = nullptr, xCaption = nullptr;
  TextFn opWord = nullptr;  // nullptr leaves "By"
  bool wideX = false;       // X slot as wide as the slot bar less 240
  bool ySlot = true, xSlot = true, op = true, click2 = true, click1Hidden = false;
};

// The layout of a code 1 to 20, nullptr for any other value.
const CodeLayout* Layout(double code);
// The role captions of the two slots for a code, as the variable reset puts them back.
std::pair<TextFn, TextFn> RoleCaptions(double code);

}  // namespace ExploreLayout

namespace MainWindow {

// Lays the Explore page out for a procedure code and brings back its stored result.
void ExploreFormat(double code);

}  // namespace MainWindow
