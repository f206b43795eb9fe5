#pragma once
// The Tables page's module: its state between the user's actions and the routines
// that build, copy and print the banner table in MainWindow::TableSpreadsheet.
//
// The table itself is computed by tables::BuildBanner (tables/BannerTable.h) from the
// page's role lists, control filters and options; the routines here read the controls,
// write the sheet and keep the module's properties as the other routines read them.
#include <string>
#include <string_view>
#include <vector>

#include "output/LogPrint.h"

namespace Tables {

// ---- Properties -------------------------------------------------------------------
extern int TablesZ1;               // control variable 1's column; below 1: none
extern std::string TablesZ1Op;     // its operator as last applied (the caption shows it)
extern int TablesZ2;               // control variable 2's column
extern std::string TablesZ2Op;
extern int TablesListboxRowIndex;  // row list: the row last clicked; -1 after a click on the variable list
extern int TablesListboxColIndex;  // the same for the column list
// Per sheet column k: (k, 0) its heading, (k, 1) its width as text.
extern std::vector<std::vector<std::string>> TablesColHeading;
extern std::string TablesColWidth;  // the widths text applied to the sheet ("220,70,70,...,")
extern int TablesColStart;          // columns in use: copy and print take columns 0 to TablesColStart - 1
extern double TablesTotalCount;     // the smallest valid count of the row variables of the last run
extern int TablesColCount;          // the sheet's column count
extern std::string DecimalFormat1;  // mask of the percents and shares of the last run
extern std::string DecimalFormat2;  // mask of the margins of error

void ResetProperties();

// ---- Routines ---------------------------------------------------------------------
// Full reset (window opening, New on the Tables page): the sheet reset, the role marks
// of the variable list, both control filters off, the header text "Default Header".
void ConfigTables();
// Sheet reset: 25 lettered columns (220 and 70 wide), the five head rows.
void ConfigTables1();
// Builds the banner table from the page's lists and options. A row variable with fewer
// than two cases gets no block; the status line names it.
void ProcTablesRun();
// The sheet as tab-delimited text: the selected rows (every row when none is
// selected), columns 0 to TablesColStart - 1, each row ended by a line feed.
std::string TablesCopyText();
// Puts TablesCopyText on the clipboard.
void CopyTables();

// The 95% margin of error of a proportion of one half among n cases (NaN for n <= 0).
double MEPTables(double n);

// The sheet's column headings and widths for a sheet of that many columns (at least
// 25): "A" to "Z" without "W", then "AA", ...; column 0 220 wide, the others 70.
void ApplyColumns(int columns);

// ---- Printing ---------------------------------------------------------------------
struct PrintLayout {
  double fontSize = 9;  // points
  int bodyRows = 55;    // sheet rows a page
  int leftInset = 20;   // from the printable area's left edge
  std::vector<OutputLog::PageLines> pages;
};
// The printed pages of the sheet (rows and column widths as the sheet holds them):
// each page the header line (the header text, or "Quilmet Output - " and the date for
// "Default Header", with the page label at the table's right edge), an empty line,
// sheet rows 0 to 3, an empty line and the page's body rows (from row 5 on), each
// line built from columns 0 to columns - 1 in their widths (column 0 left-aligned,
// the others right-aligned). No pages when the sheet has no body row.
PrintLayout TablePrintPages(const std::vector<std::vector<std::string>>& sheet, const std::string& widths,
                            int columns, std::string_view headerText, std::string_view longDate, bool landscape);
// The same from MainWindow::TableSpreadsheet and the page's header text.
PrintLayout SheetPrintPages(std::string_view longDate, bool landscape);

// Installs the routines in MainWindow::Routines.
void InstallTablesRoutines();

}  // namespace Tables
