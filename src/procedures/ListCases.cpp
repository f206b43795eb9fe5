// List Variables (procedure 11): the values of up to ten variables case by case, in
// the Explore results grid and as a fixed-width report.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/MemoryReuse.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/WindowFrame.h"
#include "procedures/CasePasses.h"
#include "procedures/DescriptiveProcedures.h"
#include "procedures/ProcedureResult.h"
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

// A text right-aligned in w characters, or cut to its first w, added to out. A number is
// never cut: one longer than the column is written whole, so it reads as the value the
// case holds.
void AddFit(std::string& out, std::string_view text, double w) {
  const auto length = static_cast<double>(Text::Len(text));
  if (length > w) {
    if (Text::IsNumeric(text, DecimalChar())) out += text;
    else out += Text::Left(text, static_cast<std::int64_t>(w));
    return;
  }
  Tools1::AppendSpace(out, w - length);
  out += text;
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
    heading += "  ";
    AddFit(heading, DVList.Cell(k, 0), w);
  }
  const std::string rule = Tools1::StringChr(97, "-");

  const double limit = Text::Val(MainWindow::OpBox1.Text(), DecimalChar());
  const double last = (limit == 0 || limit > Count1) ? 15 + Count1 : 15 + std::trunc(limit);
  if (DCZ >= 1) MissingDataZ(DCZ);
  const std::string control = ProcedureText::ControlLine();
  // The report is written in one text, as long as every case listed takes: a listing of
  // half a million cases is tens of megabytes, held by the log, and no second copy of it
  // is made on the way (the room a short listing did not use is given back).
  ProcedureResult result = ProcedureResult::Report(control + "List Variables" + eol + eol + heading + eol + rule + eol,
                                                   control.empty() ? std::string() : "-" + control, "NA");
  std::string& report = result.report;
  const double cases = std::max(0.0, last - 15);
  const double lineBytes = 7 + n * (2 + w) + static_cast<double>(eol.size());
  report.reserve(report.size() + static_cast<std::size_t>(std::min(cases * lineBytes, 1e12)) + 2 * eol.size());
  // A number's text is made in a scratch buffer for each cell: it is copied at once into
  // the grid and the report, and keeping the texts of every listed number would hold
  // megabytes for nothing.
  Stats1::NumberTexts::Buffer scratch;
  std::string text;
  double seq = 0;
  CaseSettings listed = CaseSettings::Current();
  listed.lastRow = last;
  const OneColumnPass pass(0, false, 0, UnusableWeight::LeftOut, listed);
  // The grid's rows and the report's lines are made in one pass over the cases.
  result.rows = [&](ui::ListBox&) {
    // The grid's room too, for texts as wide as the report's columns: a listing that grew it
    // by doubling held the copies it outgrew. Pages the texts never reach are never touched,
    // but under an address-space limit they count, so the room is then taken only when small.
    const double gridBytes = cases * (6 + n * w);
    if (gridBytes < MemoryReuse::AddressSpaceLeft() / 8)
      grid.ReserveRows(static_cast<int>(std::min(cases, 2e9)), n + 1, static_cast<std::size_t>(gridBytes));
    pass.ForEachKept([&](std::size_t i) {
      const std::int64_t r = kFirstCaseRow + static_cast<std::int64_t>(i);
      seq += 1;
      const std::string number = Tools1::FormatMasked(seq, "00000");
      grid.AddRow(number);
      const int g = grid.LastIndex();
      report += number;
      report += ' ';
      for (int k = 0; k < n; ++k) {
        MissingData(cols[static_cast<std::size_t>(k)]);
        const std::string_view cell = Array1.Cell(r, Text::TruncIndex(cols[static_cast<std::size_t>(k)]), scratch);
        report += "  ";
        if (MissCheck(cell)) {
          Tools1::AppendSpace(report, w);
        } else {
          text.assign(cell);
          grid.SetCell(g, k + 1, text);
          AddFit(report, text, w);
        }
      }
      report += eol;
    });
    report += eol;
    report += eol;
    if (report.capacity() - report.size() > report.size() / 8) report.shrink_to_fit();
  };
  FinishCall(result);
}

}  // namespace Stats1
