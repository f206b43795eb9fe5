#pragma once
// Explore: printing of the results grid as pages of fixed-width text.
//
// Each procedure has a page layout of its own (column widths, heading rows, rules,
// rows per page, orientation). The layouts are plain functions from the grid, the
// procedure code, the long date and the orientation to the pages as lines; the
// printer side (output/PrintQt) draws them in the report font. Printing reads the
// grid and changes nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/ExploreLayout.h"
#include "output/LogPrint.h"
#include "ui/ListBox.h"

namespace Explore {

using OutputLog::PageLines;

// The layout of a procedure code (codes are compared exactly): its grid layout's print
// layout, None for every code without a result grid to print.
PrintLayout PrintLayoutOf(double code);

// The title line of printed pages, "Explore Output:  Frequencies Procedure" for 1 and
// so on from the grid layout's print name; empty for a code without one.
std::string ExploreStatLabel(double code);

// Width in characters of a column widths entry: its leading number cut to a whole w;
// below threshold a percentage of base characters, otherwise pixels at 6.9 a character.
int PrintColumnWidth(std::string_view entry, int threshold = 50, int base = 94);

// The text a print of this grid may not go on without: "There is nothing to print."
// when the grid holds no more than its heading row, else empty.
std::string NothingToPrint(const ui::ListBox& grid);

// What is settled before the dialogs: the orientation the fresh page setup starts in
// (none: as the printer starts), a note to show first, and the text size in points.
struct PrintSetup {
  std::optional<bool> landscape;
  std::string note;
  double pointSize = 9;
};
PrintSetup ExplorePrintSetup(const ui::ListBox& grid, double code, double dvListCount);

// The pages of the grid in the layout of that code, for the orientation the page
// setup holds after the dialogs. dvListCount is the number of listed variables (list
// cases). No pages for a code without a layout or a grid of its heading row alone.
std::vector<PageLines> ExplorePrintPages(const ui::ListBox& grid, double code, std::string_view longDate,
                                         bool landscape, double dvListCount);

}  // namespace Explore
