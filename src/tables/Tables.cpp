/*
 * Carries a banner table from the page's controls to the sheet, and from the sheet to the
 * clipboard and the printed page. A run copies the role lists, control filters and options into
 * one input, lets BuildBanner compute the whole table, and only then replaces the sheet's rows.
 * What copy and print need afterwards stays in the namespace variables, above all TablesColStart,
 * the number of columns in use. The mark taken of the sheet gives back the former table when a
 * command runs out of memory halfway. InstallTablesRoutines connects all this to the main window
 * and has to run before the page's commands can reach it.
 */
#include "tables/Tables.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/CaseTests.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "output/Copies.h"
#include "pages/CommandGuard.h"
#include "pages/DataGrid.h"
#include "pages/OutputLogControls.h"
#include "pages/TablesControls.h"
#include "pages/WindowFrame.h"
#include "tables/BannerTable.h"
#include "tables/TablesPage.h"
#include "ui/NoticeRoutines.h"
#include "ui/Services.h"

namespace Tables {

// The page's handlers write the two control columns and their operator texts through the
// references that ControlOf (TablesPage.cpp) returns, so the next run sees a changed control
// without any further call.
int TablesZ1 = 0;
std::string TablesZ1Op;
int TablesZ2 = 0;
std::string TablesZ2Op;
int TablesListboxRowIndex = 0;
int TablesListboxColIndex = 0;
std::vector<std::vector<std::string>> TablesColHeading(25, std::vector<std::string>(2));
std::string TablesColWidth;
int TablesColStart = 0;
double TablesTotalCount = 0;
int TablesColCount = 0;
std::string DecimalFormat1;
std::string DecimalFormat2;

// Resets the variables only; the sheet keeps its rows. With TablesColStart at 0 copy and print
// take no column until ConfigTables1 or a run sets it again.
void ResetProperties() {
  TablesZ1 = 0;
  TablesZ1Op.clear();
  TablesZ2 = 0;
  TablesZ2Op.clear();
  TablesListboxRowIndex = 0;
  TablesListboxColIndex = 0;
  TablesColHeading.assign(25, std::vector<std::string>(2));
  TablesColWidth.clear();
  TablesColStart = 0;
  TablesTotalCount = 0;
  TablesColCount = 0;
  DecimalFormat1.clear();
  DecimalFormat2.clear();
}

namespace {

using namespace MainWindow;

// The smallest width of the sheet: ApplyColumns raises a lower count to it, and a table with more
// columns gets as many as it needs.
constexpr int kSheetColumns = 25;
const char* const kHeadTexts[] = {"Total", "Count", "95% Margin of Error (+/-)"};

// The five head rows: "Total" over the Total column, "Count" and the margin's label.
void AddHeadRows() {
  for (int r = 0; r < 5; ++r) TableSpreadsheet.AddRow(std::vector<std::string>{});
  TableSpreadsheet.SetCell(1, 1, kHeadTexts[0]);
  TableSpreadsheet.SetCell(2, 0, kHeadTexts[1]);
  TableSpreadsheet.SetCell(3, 0, kHeadTexts[2]);
}

// The column alone decides whether the filter is on: below 1 it is off, whatever the operator menu
// and the value field still show. The caption gets the trimmed operator text.
tables::ControlFilter Filter(int column, const ui::PopupMenu& op, const ui::TextField& value) {
  tables::ControlFilter f;
  f.column = column;
  f.opText = Text::Trim(op.Text());
  f.op = Cases::ParseControlOp(op.Text());
  // "All" belongs to the Explore page's runs over every value: here it is no operator.
  if (f.op == Cases::ControlOp::All) f.op = Cases::ControlOp::Other;
  f.value = value.Text();
  return f;
}

// The sheet as a command starts: its rows (their texts stay in the buffer the sheet
// shares with the mark, where it then rewrites none), its selection, its columns and the
// page's figures for them. A command that ran out of memory after it changed the sheet
// gets back the table it held.
std::function<void()> MarkSheet() {
  // The returned function works once: its swaps leave the failed command's headings, widths and
  // operator texts in the mark. State added to what a command changes before or while it fills the
  // sheet belongs in State too.
  const ui::ListBox& sheet = TableSpreadsheet;
  struct State {
    std::shared_ptr<const std::string> cells;
    std::vector<std::uint64_t> at;
    std::vector<int> selected;
    int scroll = 0, depth = 0, columns = 0;
    std::string widths;
    std::vector<std::string> headings;
    std::vector<ui::Align> aligns;
    std::vector<std::vector<std::string>> colHeading;
    std::string colWidth, z1Op, z2Op;
    int colCount = 0;
  };
  auto m = std::make_shared<State>();
  m->cells = sheet.SharedCells();
  m->at.reserve(static_cast<std::size_t>(sheet.ListCount()));
  for (int r = 0; r < sheet.ListCount(); ++r) {
    m->at.push_back(sheet.CellsAt(r));
    // Asking SelCount first spares the test of each row when nothing is selected.
    if (sheet.SelCount() > 0 && sheet.Selected(r)) m->selected.push_back(r);
  }
  m->scroll = sheet.ScrollPosition();
  m->depth = sheet.UpdateDepth();
  m->columns = sheet.ColumnCount();
  m->widths = sheet.ColumnWidths();
  for (int c = 0; c < m->columns; ++c) {
    m->headings.push_back(sheet.Heading(c));
    m->aligns.push_back(sheet.ColumnAlignment(c));
  }
  m->colHeading = TablesColHeading;
  m->colWidth = TablesColWidth;
  m->colCount = TablesColCount;
  m->z1Op = TablesZ1Op;
  m->z2Op = TablesZ2Op;
  return [m] {
    ui::ListBox& s = TableSpreadsheet;
    while (s.UpdateDepth() > m->depth) s.EndUpdate();
    // The rows count as unchanged when the sheet still uses the same text buffer and each row
    // starts at the same place in it. Then selection and scroll position are left alone as well.
    bool same = s.SharedCells() == m->cells && s.ListCount() == static_cast<int>(m->at.size());
    for (int r = 0; same && r < s.ListCount(); ++r) same = s.CellsAt(r) == m->at[static_cast<std::size_t>(r)];
    s.BeginUpdate();
    if (!same) {
      s.DeleteAllRows();
      // The rows come back as positions in the buffer the mark kept alive, so no cell text is
      // copied while memory is short. Selection and scrolling follow, since they need the rows in
      // place.
      s.AdoptRows(m->cells, m->at);
      for (int r : m->selected) s.SetSelected(r, true);
      s.SetScrollPosition(m->scroll);
    }
    if (s.ColumnCount() != m->columns) s.SetColumnCount(m->columns);
    if (s.ColumnWidths() != m->widths) s.SetColumnWidths(m->widths);
    for (int c = 0; c < m->columns; ++c) {
      const auto k = static_cast<std::size_t>(c);
      if (s.Heading(c) != m->headings[k]) s.SetHeading(c, m->headings[k]);
      if (s.ColumnAlignment(c) != m->aligns[k]) s.SetColumnAlignment(c, m->aligns[k]);
    }
    s.EndUpdate();
    // Swapping strings and vectors allocates nothing, so this part can't fail for want of memory.
    TablesColHeading.swap(m->colHeading);
    TablesColWidth.swap(m->colWidth);
    TablesColCount = m->colCount;
    TablesZ1Op.swap(m->z1Op);
    TablesZ2Op.swap(m->z2Op);
  };
}

// Cell 1 of a role list holds the variable's column number as text. List order is kept and becomes
// the order of the table's blocks; a variable listed twice gives its column twice.
std::vector<std::int64_t> Columns(const ui::ListBox& list) {
  std::vector<std::int64_t> out;
  for (int r = 0; r < list.ListCount(); ++r) out.push_back(Text::TruncIndex(Text::Val(list.Cell(r, 1))));
  return out;
}

}  // namespace

void ApplyColumns(int columns) {
  // A table of 2 columns still gets 25, one of 30 gets 30.
  columns = std::max(columns, kSheetColumns);
  TablesColHeading.assign(static_cast<std::size_t>(columns), std::vector<std::string>(2));
  TablesColWidth.clear();
  TableSpreadsheet.BeginUpdate();
  TableSpreadsheet.SetColumnCount(columns);
  for (int k = 0; k < columns; ++k) {
    TablesColHeading[static_cast<std::size_t>(k)][0] = tables::ColumnHeading(k);
    TablesColHeading[static_cast<std::size_t>(k)][1] = k == 0 ? "220" : "70";
    // Labels read from the left (categories are indented under their title), figures from the right.
    TableSpreadsheet.SetColumnAlignment(k, k == 0 ? ui::Align::Left : ui::Align::Right);
    TableSpreadsheet.SetHeading(k, TablesColHeading[static_cast<std::size_t>(k)][0]);
    // Each width ends with a comma, the last one too, which gives "220,70,70,...,70,".
    // TablePrintPages reads the widths one per column and so never reaches the empty piece after
    // the last comma.
    TablesColWidth += TablesColHeading[static_cast<std::size_t>(k)][1] + ",";
  }
  TableSpreadsheet.SetColumnWidths(TablesColWidth);
  TableSpreadsheet.EndUpdate();
  TablesColCount = columns;
}

// Leaves five rows, fewer than the seven TablePrintPages asks for, so a sheet just reset prints no
// pages. The update pair encloses the one in ApplyColumns; the sheet counts the depth, so each
// BeginUpdate needs its own EndUpdate.
void ConfigTables1() {
  TableSpreadsheet.BeginUpdate();
  TableSpreadsheet.DeleteAllRows();
  ApplyColumns(kSheetColumns);
  AddHeadRows();
  TableSpreadsheet.EndUpdate();
  TablesTotalCount = 0;
  // The Total column is always there, so copy and print cover columns 0 and 1.
  TablesColStart = 2;
}

// Cell 2 of the variable list holds the role code that TablesMarkRoles writes, and "Data16" is the
// picture of a variable without a role.
void ConfigTables() {
  for (int r = 0; r < TableListVar.ListCount(); ++r) {
    TableListVar.SetCell(r, 2, "");
    TableListVar.SetRowPicture(r, "Data16");
  }
  ConfigTables1();
  TablesZ1 = 0;
  TablesZ2 = 0;
  // This text is also a signal: TablePrintPages compares it without regard to case and prints its
  // own title with the date in its place.
  TableHeaderText.SetText("Default Header");
  TableListVar.SetFocus();
}

double MEPTables(double n) { return tables::MarginOfError(n); }

void ProcTablesRun() {
  tables::BannerInput in;
  in.data = &Stats1::Array1;
  in.lastRow = Text::TruncIndex(Stats1::DEnd);
  in.rowVariables = Columns(TableListRow);
  in.columnVariables = Columns(TableListCol);
  in.weightColumn = Text::TruncIndex(Stats1::DCW);
  // The case filter's column counts only while filtering is switched on.
  in.filterColumn = Stats1::FilterData ? Text::TruncIndex(Stats1::DCF) : 0;
  in.controls[0] = Filter(TablesZ1, TableCtlVar1, TableCtlVal1);
  in.controls[1] = Filter(TablesZ2, TableCtlVar2, TableCtlVal2);
  const char sep = Stats1::Array1.DecimalSeparator();
  in.options.decimalSep = sep;
  // The group separator is the other one of comma and point, so the two can't be the same: a
  // decimal comma gives "." for groups.
  in.options.groupSep = sep == ',' ? '.' : ',';
  in.options.decimals = tables::DecimalsFromText(TableComboBox1.Text(), sep);
  in.options.marginDecimals = tables::DecimalsFromText(TableComboBox2.Text(), sep);
  in.options.percentSign = TablePercent.Value();
  in.options.useVariableNames = TableVarName.Value();
  // The window takes turns during the build. The lists, filters and options were copied into the
  // input before, so a control changed meanwhile doesn't alter this run; the data itself is only
  // pointed to.
  in.progress = [] { MainWindow::RunProgress(); };
  // A control value that is no number, where the operator compares numbers, would select
  // the cases by nothing the user typed: the run is refused in the Explore page's words,
  // and the sheet stays as it was.
  for (const tables::ControlFilter& f : in.controls) {
    if (f.column >= 1 && Cases::ComparesNumbersWithNoNumber(f.op, f.value, sep, true)) {
      Tools1::MessageBox("Procedure Help", Cases::NumberNeededText(f.op));
      return;
    }
  }
  // Only a filter in force updates its operator text. Without a variable, or with the operator
  // None, the earlier text stays.
  for (int k = 0; k < 2; ++k)
    if (in.controls[k].column >= 1 && in.controls[k].op != Cases::ControlOp::None)
      (k == 0 ? TablesZ1Op : TablesZ2Op) = in.controls[k].opText;

  tables::BannerTable t = tables::BuildBanner(in);
  MainWindow::RunProgress();

  // Should memory run out while the sheet is filled, the run's guard puts back the table
  // it held (MarkSheet).
  TableSpreadsheet.BeginUpdate();
  TableSpreadsheet.DeleteAllRows();
  ApplyColumns(t.columns);
  TableSpreadsheet.ReserveRows(static_cast<int>(t.rows.size()));
  // The rows are moved out of the result, so from here on only its other members may be read.
  for (auto& row : t.rows) TableSpreadsheet.AddRow(std::move(row));
  TableSpreadsheet.EndUpdate();
  // Set after the filling, so that a failure during it leaves the column range of copy and print
  // as it was.
  TablesColStart = t.columns;
  TablesTotalCount = t.totalCount;
  DecimalFormat1 = t.percentMask;
  DecimalFormat2 = t.marginMask;
  // Error1 here means that at least one row variable was left out, not that the run failed: the
  // other blocks are on the sheet.
  Stats1::Error1 = !t.skipped.empty();
  if (!t.skipped.empty()) {
    std::string names;
    for (const std::string& n : t.skipped) names += (names.empty() ? "" : ", ") + n;
    Status1.SetText("Fewer than two cases, no table for: " + names);
  } else {
    Status1.SetText("Build a summary table.");
  }
  // The window takes a turn once the sheet is filled, before the built table is freed and
  // the run ends.
  MainWindow::RunProgress();
}

std::string TablesCopyText() {
  const int rows = TableSpreadsheet.ListCount();
  const bool selectedOnly = TableSpreadsheet.SelCount() > 0;
  std::string out;
  for (int r = 0; r < rows; ++r) {
    if (selectedOnly && !TableSpreadsheet.Selected(r)) continue;
    // Stops at the columns in use, so the empty lettered columns up to the 25th don't add trailing
    // tabs.
    for (int k = 0; k < TablesColStart; ++k) {
      if (k > 0) out += '\t';
      Copies::AppendCell(out, TableSpreadsheet.CellView(r, k));
    }
    out += '\n';
  }
  return out;
}

void CopyTables() { ui::TheClipboard().SetText(TablesCopyText()); }

// ---- Printing ---------------------------------------------------------------------

PrintLayout TablePrintPages(const std::vector<std::vector<std::string>>& sheet, const std::string& widths, int columns,
                            std::string_view headerText, std::string_view longDate, bool landscape) {
  PrintLayout out;
  const int c = std::max(columns, 0);
  // Font size and body rows a page by the paper's orientation and the table's width.
  struct Step {
    int columns;
    double size;
    int rows;
  };
  // The first step wide enough wins, so the steps must stay in ascending order of columns. In
  // portrait, 10 columns give 8 points and 75 rows; 13 columns fit no step and keep the values set
  // before the loop, 6 points, 95 rows and no inset.
  static const Step portrait[] = {{8, 9, 55}, {9, 8.5, 65}, {10, 8, 75}, {11, 7.5, 85}, {12, 7, 95}};
  static const Step landscapeSteps[] = {{11, 9, 42}, {12, 8.5, 45}, {13, 8, 48}, {14, 7.5, 51}};
  if (landscape) {
    out.fontSize = 7, out.bodyRows = 54;
    for (const Step& s : landscapeSteps)
      if (c <= s.columns) {
        out.fontSize = s.size, out.bodyRows = s.rows;
        break;
      }
  } else {
    out.fontSize = 6, out.bodyRows = 95, out.leftInset = 0;
    for (const Step& s : portrait)
      if (c <= s.columns) {
        out.fontSize = s.size, out.bodyRows = s.rows, out.leftInset = 20;
        break;
      }
  }
  // Font size and rows a page are already set, so the caller gets them even without pages. The
  // heading loop below reads rows 0 to 3 unchecked and relies on this return.
  if (sheet.size() < 7) return out;  // nothing below the head rows

  // Column widths in characters: the sheet's pixels / 6.9.
  std::vector<int> chars(static_cast<std::size_t>(c), 0);
  std::size_t at = 0;
  for (int k = 0; k < c; ++k) {
    const std::size_t comma = widths.find(',', at);
    const std::string_view w = std::string_view(widths).substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    // The fraction is cut off: 220 gives 31 characters and 70 gives 10, so a table of 5 columns is
    // 71 characters wide.
    chars[static_cast<std::size_t>(k)] = static_cast<int>(static_cast<long>(Text::Val(w)) / 6.9);
    // A start equal to the length is still valid for substr, one past it would throw. Widths that
    // run out before the columns do therefore yield empty pieces, not an exception.
    if (comma == std::string::npos) at = widths.size();
    else at = comma + 1;
  }
  int tableWidth = 0;
  for (int w : chars) tableWidth += w;
  auto line = [&](const std::vector<std::string>& row) {
    std::string s;
    for (int k = 0; k < c; ++k) {
      // A row may be shorter than the table; its absent cells print as blanks in their full width,
      // which keeps the later columns aligned.
      const std::string& cell = static_cast<std::size_t>(k) < row.size() ? row[static_cast<std::size_t>(k)] : std::string();
      s += k == 0 ? Tools1::FormatLabel(cell, chars[0]) : Tools1::FormatLabelB4(cell, chars[static_cast<std::size_t>(k)]);
    }
    return s;
  };
  const std::string header = Text::EqualCI(headerText, "Default Header")
                                 ? "Quilmet Output - " + std::string(longDate)
                                 : std::string(headerText);
  std::vector<std::string> heading;
  for (int r = 0; r < 4; ++r) heading.push_back(line(sheet[static_cast<std::size_t>(r)]));

  const std::size_t last = sheet.size() - 1;
  // Only the inner loop advances r, so bodyRows must be above 0 or this would never end. A sheet
  // of 120 rows at 55 a page prints rows 5 to 59, 60 to 114 and 115 to 119. Row 4 is not printed;
  // the empty line after the heading takes its place.
  for (std::size_t r = 5; r <= last;) {
    OutputLog::PageLines page;
    const std::string label = "Page " + std::to_string(out.pages.size() + 1);
    const int room = tableWidth - static_cast<int>(Text::Len(header));
    // A header too long to leave the label its room keeps the label whole after a blank.
    page.push_back(header + (room >= static_cast<int>(label.size()) ? Tools1::FormatLabelB4(label, room) : " " + label));
    page.emplace_back();
    page.insert(page.end(), heading.begin(), heading.end());
    page.emplace_back();
    for (int n = 0; n < out.bodyRows && r <= last; ++n, ++r) page.push_back(line(sheet[r]));
    out.pages.push_back(std::move(page));
  }
  return out;
}

// Takes every row, selected or not, unlike TablesCopyText.
PrintLayout SheetPrintPages(std::string_view longDate, bool landscape) {
  std::vector<std::vector<std::string>> sheet(static_cast<std::size_t>(TableSpreadsheet.ListCount()));
  for (int r = 0; r < TableSpreadsheet.ListCount(); ++r)
    for (int k = 0; k < TablesColStart; ++k) sheet[static_cast<std::size_t>(r)].push_back(TableSpreadsheet.Cell(r, k));
  return TablePrintPages(sheet, TableSpreadsheet.ColumnWidths(), TablesColStart, TableHeaderText.Text(), longDate,
                         landscape);
}

void InstallTablesRoutines() {
  Routines.ConfigTables = ConfigTables;
  Routines.ProcTablesRun = ProcTablesRun;
  Routines.CopyTables = CopyTables;
  // Once per program: the page's lists and filters follow a deleted variable's columns.
  static const int setting = DataPage::RegisterColumnSetting(TablesColumnDeleted);
  (void)setting;
  // Hands over the function itself, not its result: the mark has to be taken as each command
  // starts, when the sheet still holds the table to go back to.
  MainWindow::RegisterCommandMark("tables sheet", MarkSheet);
}

}  // namespace Tables
