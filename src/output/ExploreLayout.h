#pragma once
// The Explore page's layout per procedure: the results grid's columns, widths,
// headings and alignment, the results area and chart, the explore slots and the
// sample-statistics box, and the reload of the procedure's stored result.
#include <span>
#include <string>
#include <vector>

#include "ui/ListBox.h"

namespace Explore {
// The page layout of a procedure's printed results grid (output/ExplorePrint.h).
enum class PrintLayout { None, Freq, Generic, Xtab, TTest, Anova, Ols, List, Diag, Real, RankTest4, RankTest3 };
}  // namespace Explore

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

// Everything of a procedure's results that differs between the procedure codes: one
// row per procedure code, the output side of its row of the procedure table.
struct CodeLayout {
  int code = 0;
  // Printing: the page layout, and the name in the pages' title line (nullptr: none).
  Explore::PrintLayout print = Explore::PrintLayout::None;
  const char* printName = nullptr;
  bool chart = false;  // chart below a shortened results area
  int columns = 0;
  std::string widths{};
  std::vector<TextFn> headings{};  // heading row 0 in the grid (empty: none)
  bool keepCell0 = false;          // an existing heading row keeps its cell 0
  bool headerShown = false;        // the grid's own header (list cases)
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

// The layout of every procedure code, in code order.
std::span<const CodeLayout> Layouts();
// The layout of a procedure code, nullptr for a code that has none.
const CodeLayout* Layout(double code);
// The role captions of the two slots for a code, as the variable reset puts them back.
std::pair<TextFn, TextFn> RoleCaptions(double code);

}  // namespace ExploreLayout

namespace MainWindow {

// Lays the Explore page out for a procedure code and brings back its stored result.
void ExploreFormat(double code);

}  // namespace MainWindow
