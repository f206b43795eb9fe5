// A list pasted into a calculator's grid: regrouped into whole rows of one to four
// values, never more values than the list holds, each value cleaned of "%", "$" and
// quotes and trimmed; a width outside one to four gives nothing. The same text is then
// pasted into the grid of a calculator of that many columns and calculated, as a user's
// paste and Calculate do: the run gives a result (a report filed in the output log, or the
// epidemic curve's chart) or a refusal (one message that says why, nothing filed), never
// both or neither.
#include <algorithm>
#include <memory>
#include <string>

#include "FuzzCheck.h"
#include "calculators/CalcLayouts.h"
#include "calculators/CalcPage.h"
#include "calculators/CountCalcRoutines.h"
#include "calculators/GridPasteRegroup.h"
#include "calculators/StatCalc1.h"
#include "calculators/SummaryCalcRoutines.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/controller/MainWindowCore.h"
#include "mainwindow/controller/ResetAllModules.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/SumStatsControls.h"
#include "pages/WindowFrame.h"
#include "ui/Services.h"

namespace {

// The calculator page as a new window has it, with its list calculators installed.
struct Page {
  ui::RecordingNotices* notices = nullptr;
  ui::MemoryClipboard* clip = nullptr;
  Page() {
    ResetAllModules();
    Tools1::ResetProperties();
    Stats1::ResetOutputProperties();
    MainWindow::Routines = {};
    MainWindow::ResetProperties();
    StatCalc1::UninstallAll();
    StatCalc1::GridMax = 202;
    Stats1::SetDecimalSep(".");
    auto n = std::make_unique<ui::RecordingNotices>();
    notices = n.get();
    ui::InstallNotices(std::move(n));
    auto c = std::make_unique<ui::MemoryClipboard>();
    clip = c.get();
    ui::InstallClipboard(std::move(c));
    for (int i = 0; i < 22; ++i) MainWindow::SumStatList.AddRow("calculator " + std::to_string(i));
    StatCalc1::InstallSummaryCalculators();
    StatCalc1::InstallCountCalculators();
    StatCalc1::OpenStatCalc();
  }
};

// Pastes text into the grid of calculator `index` and calculates.
void PasteAndCalculate(std::string_view text, int index) {
  static Page page;
  StatCalc1::SumIndex = index;
  MainWindow::StatSelect2();
  page.clip->text.assign(text);
  MainWindow::EpiDataPaste();
  page.notices->shown.clear();
  Chart11::CArray5.Redim(0, 0);
  Stats1::ResetOutputProperties();  // the log of earlier inputs' runs
  const double entries = Stats1::LogListCount;
  StatCalc1::SumCalc(0);
  const bool filed = Stats1::LogListCount == entries + 1;
  if (StatCalc1::SumStatError) {
    if (page.notices->shown.empty()) {
      // Said as an error entry of the output log.
      FUZZ_CHECK(filed);
      FUZZ_CHECK(!Text::Trim(Stats1::LogArray[static_cast<std::size_t>(entries)].str()).empty());
    } else {
      FUZZ_CHECK(!filed);
      FUZZ_CHECK(page.notices->shown.size() == 1);
      FUZZ_CHECK(!Text::Trim(page.notices->shown[0].text).empty());
    }
    return;
  }
  if (index == 16) {
    // The epidemic curve is a chart of two time periods or more.
    FUZZ_CHECK(Chart11::CArray5.Bound1() >= 1);
    return;
  }
  FUZZ_CHECK(filed);
  const std::string& report = Stats1::LogArray[static_cast<std::size_t>(entries)].str();
  FUZZ_CHECK(!Text::Trim(report).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = fuzz::Text(data, size);
  const unsigned choice = fuzz::TakeChoice(text, 6);
  const double width = choice == 5 ? 2.5 : choice;  // 0 and 2.5 are refused
  // The calculators of the grid with that many columns (Observed and Expected
  // frequencies or weighted means; time and cases; direct standardisation).
  if (width >= 2 && width <= 4 && width == static_cast<int>(width)) {
    const bool other = size > 0 && (data[0] / 6) % 2;
    PasteAndCalculate(text, width == 2 ? 16 : width == 3 ? (other ? 4 : 0) : 18);
  }
  const std::string rows = calc::RegroupPaste(text, width);
  if (width < 1 || width != static_cast<int>(width)) {
    FUZZ_CHECK(rows.empty());
    return 0;
  }
  if (rows.empty()) return 0;
  FUZZ_CHECK(rows.back() == '\n');
  const std::size_t lines = static_cast<std::size_t>(std::count(rows.begin(), rows.end(), '\n'));
  const std::size_t values = 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                                          std::count(text.begin(), text.end(), '\r'));
  FUZZ_CHECK(lines * static_cast<std::size_t>(width) <= values);
  if (text.find('\t') != std::string_view::npos) return 0;
  std::size_t start = 0;
  for (std::size_t l = 0; l < lines; ++l) {
    const std::size_t end = rows.find('\n', start);
    const std::string_view line = std::string_view(rows).substr(start, end - start);
    FUZZ_CHECK(static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1 == width);
    for (const std::string& v : Text::Split(line, "\t")) {
      FUZZ_CHECK(v.find_first_of("%$\"\r") == std::string::npos);
      FUZZ_CHECK(v == Text::Trim(v));
    }
    start = end + 1;
  }
  return 0;
}
