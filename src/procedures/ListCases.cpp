// List Variables (procedure 11): the values of up to ten variables case by case, in
// the Explore results grid and as a fixed-width report.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/WindowFrame.h"
#include "procedures/DescriptiveProcedures.h"
#include "procedures/ProcedureText.h"
#include "texts/TranslationStatTerms.h"
#include "ui/NoticeRoutines.h"

namespace Stats1 {

namespace {

// Report column width by the number of listed variables.
double ListWidth(int n) {
  static const double widths[] = {60, 60, 30, 20, 15, 12, 9};
  return n <= 6 ? widths[n] : 7;
}

// A text right-aligned in w characters, or cut to its first w. A number is never cut: one
// longer than the column is written whole, so it reads as the value the case holds.
std::string Fit(std::string_view text, double w) {
  if (static_cast<double>(Text::Len(text)) > w)
    return Text::IsNumeric(text, DecimalChar()) ? std::string(text) : Text::Left(text, static_cast<std::int64_t>(w));
  return Tools1::Space(w - static_cast<double>(Text::Len(text))) + std::string(text);
}

}  // namespace

void ProcList() {
  using MainWindow::DVList;
  const std::string eol(OutputLog::EOL);
  const int n = std::min(DVList.ListCount(), 10);
  if (n < 1) {
    Tools1::MessageBox("Procedure Help", "You must select at least one variable.");
    return;
  }
  const double w = ListWidth(n);
  Tools1::ExpCount = 0;

  ui::ListBox& grid = MainWindow::ExploreListbox;
  grid.DeleteAllRows();
  grid.SetColumnCount(11);
  grid.SetColumnWidths("60,80,80,80,80,80,80,80,80,80,80");
  grid.SetHasHeading(true);
  grid.SetHeading(0, TranslationStatTerms::StatObs(""));
  grid.SetGridLines(grid.GridLinesHorizontal(), 1);
  grid.SetColumnAlignment(0, ui::Align::Left);
  for (int k = 1; k <= 10; ++k) {
    grid.SetColumnAlignment(k, ui::Align::Right);
    grid.SetHeading(k, "");
  }
  std::vector<double> cols;
  std::string heading = "  Obs ";
  for (int k = 0; k < n; ++k) {
    grid.SetHeading(k + 1, DVList.Cell(k, 0));
    cols.push_back(Text::Val(DVList.Cell(k, 1)));
    heading += "  " + Fit(DVList.Cell(k, 0), w);
  }
  const std::string rule = Tools1::StringChr(97, "-");

  const double limit = Text::Val(MainWindow::OpBox1.Text(), DecimalChar());
  const double last = (limit == 0 || limit > Count1) ? 15 + Count1 : 15 + std::trunc(limit);
  if (DCZ >= 1) MissingDataZ(DCZ);
  std::string lines;
  double seq = 0;
  grid.BeginUpdate();  // one change notice for all the rows
  for (std::int64_t r = kFirstCaseRow; static_cast<double>(r) <= last; ++r) {
    const double row = static_cast<double>(r);
    if (ApplyControl(row) != 1 || ApplyFilter(row) != 1) continue;
    seq += 1;
    const std::string number = Tools1::FormatMasked(seq, "00000");
    grid.AddRow(number);
    const int g = grid.LastIndex();
    std::string line = number + " ";
    for (int k = 0; k < n; ++k) {
      MissingData(cols[static_cast<std::size_t>(k)]);
      const std::string_view cell = Array1.Cell(r, Text::TruncIndex(cols[static_cast<std::size_t>(k)]));
      if (MissCheck(cell)) {
        line += "  " + Tools1::Space(w);
      } else {
        grid.SetCell(g, k + 1, std::string(cell));
        line += "  " + Fit(cell, w);
      }
    }
    lines += line + eol;
  }
  grid.EndUpdate();
  const std::string control = ProcedureText::ControlLine();
  Out1 = control + "List Variables" + eol + eol + heading + eol + rule + eol + lines + eol + eol;
  Tools1::LogOutput(control.empty() ? std::string() : "-" + control, "NA");
  grid.SetVisible(true);
  if (MainWindow::Routines.ExploreListSave) MainWindow::Routines.ExploreListSave(11);
  Tools1::ExpCount = Tools1::ExpCount + 1;
}

}  // namespace Stats1
