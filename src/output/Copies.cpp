/*
 * Gathers a text from the results grid, the data set or the output log and hands it to the
 * clipboard in one SetText call. The grid copy flattens each cell to one line, while the data copy
 * quotes cells instead. SetText runs even when nothing was gathered, with an empty text.
 */
#include "output/Copies.h"

#include "datafile/TextImport.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/ExploreStore.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"
#include "texts/StatusTexts.h"
#include "ui/NoticeRoutines.h"
#include "ui/Services.h"

namespace Copies {

void AppendCell(std::string& out, std::string_view cell) {
  // Only the part appended here is scanned, so the tabs and line feeds already in out as
  // separators survive.
  const std::size_t start = out.size();
  out.append(cell);
  for (std::size_t i = start; i < out.size(); ++i)
    if (out[i] == '\t' || out[i] == '\r' || out[i] == '\n') out[i] = ' ';
}

}  // namespace Copies

namespace Explore {

void ExploreCopySel() {
  const ui::ListBox& g = MainWindow::ExploreListbox;
  const int rows = g.ListCount(), cols = g.ColumnCount();
  // With no row selected, the whole grid is copied.
  const bool all = g.SelCount() == 0;
  std::string text;
  for (int r = 0; r < rows; ++r) {
    if (!all && !g.Selected(r)) continue;
    for (int c = 0; c < cols; ++c) {
      Copies::AppendCell(text, g.CellView(r, c));
      text += '\t';
    }
    text += '\n';
  }
  ui::TheClipboard().SetText(text);
}

}  // namespace Explore

namespace MainWindow {

void CopyGrid() {
  const auto cases = Text::TruncIndex(Stats1::Count1);
  const auto vars = Text::TruncIndex(Stats1::Vars);
  const std::string copying = TranslationMainWindow::MainLabelStatus16("");
  // 2,000 cases of 10 variables make exactly 20,000 cells and do not start Load1; 2,001 cases do.
  if (Stats1::Count1 * Stats1::Vars > 20000) Tools1::Load1(true, copying, Stats1::Count1);
  Status1.SetText(copying);
  std::string text;
  if (vars > 0) {
    const Stats1::DataTable& t = Stats1::Array1;
    // Counts the name row and eight bytes a cell: 100 cases of 5 variables reserve 101 * 5 * 8 =
    // 4,040 bytes. Longer cells just make the string grow.
    text.reserve(static_cast<std::size_t>((cases + 1) * vars * 8));
    // Row 0 is the row of names, hence the loop up to and including cases.
    for (std::int64_t r = 0; r <= cases; ++r) {
      if (r > 0) text += '\n';
      for (std::int64_t c = 1; c <= vars; ++c) {
        if (c > 1) text += '\t';
        // Quoted where the paste would read the cell otherwise, so a paste of the copy
        // gives back the same cells.
        TextImport::AppendField(text, t.Cell(Stats1::kNameRow + r, c), '\t', vars == 1);
      }
    }
  }
  ui::TheClipboard().SetText(text);
  if (Tools1::Load1Active) Tools1::Load1(false, "", 0);
  Status1.SetText(TranslationMainWindow::MainLabelStatus11(""));
}

void CopyLog() {
  std::string text;
  if (TabPanel1.Value() == Page::OutputLog) {
    const auto n = Text::TruncIndex(Stats1::LogListCount);
    for (std::int64_t i = 0; i < n; ++i) {
      // A list row beyond the end of LogArray still goes out with its title and an empty entry.
      // The conditional yields a temporary string, which the const reference keeps alive for this
      // pass.
      const std::string& entry =
          i < static_cast<std::int64_t>(Stats1::LogArray.size()) ? Stats1::LogArray[i].str() : std::string();
      text += "Output Log: ";
      text += LogList.Cell(static_cast<int>(i), 0);
      text += ::OutputLog::EOL;
      text += entry;
      text += ::OutputLog::EOL;
      text += ::OutputLog::EOL;
      text += "<Page Break>";
      text += ::OutputLog::EOL;
    }
  }
  // A copy saves nothing: the log's unsaved state stays as it was.
  ui::TheClipboard().SetText(text);
}

}  // namespace MainWindow
