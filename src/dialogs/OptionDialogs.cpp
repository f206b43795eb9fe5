/*
 * Keeps the state and rules behind three option windows and writes their results into Tools1
 * properties and the main window's controls. Opening a window records or copies the current
 * setting, and the user's actions then change file-local state or a property. The confirming call
 * applies the choice: Options2::OK to the output flags and the Explore grid, SetLimit to
 * GridRowMax, Fonts::Ok to the display of the page. The opening call has to come first, because it
 * sets up what the later calls read.
 */
#include "dialogs/OptionDialogs.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/OutputLog.h"
#include "pages/DataGrid.h"
#include "pages/ExploreControls.h"
#include "pages/OutputLogControls.h"
#include "pages/WindowFrame.h"
#include "texts/TranslationStatTerms.h"

namespace Options2 {

namespace {
// Cancel writes back the last value that Opened saved, so a Cancel with no Opened before it would
// restore false or the value of an earlier opening.
bool suppressAtOpening = false;
}

void Opened() { suppressAtOpening = Tools1::SuppressOut; }

void ChooseLimited(bool limited) { Tools1::SuppressOut = limited; }

void OK(double statProc, const std::vector<bool>& ticked) {
  // The Op flags mean "leave out": an unticked box gives true, and so does an index beyond the end
  // of a short vector.
  const auto left = [&ticked](std::size_t i) { return !(i < ticked.size() && ticked[i]); };
  if (statProc == 3) {
    Tools1::OpN = left(0);
    Tools1::OpR = left(1);
    Tools1::OpC = left(2);
    Tools1::OpT = left(3);
    return;
  }
  if (statProc != 13) return;
  Tools1::OpCount = left(0);
  Tools1::OpSum = left(1);
  Tools1::OpMean = left(2);
  Tools1::OpMedian = left(3);
  Tools1::OpStd = left(4);

  ui::ListBox& grid = MainWindow::ExploreListbox;
  // A lone row is removed first; two or more rows stay, and the new heading goes below them.
  if (grid.ListCount() == 1) grid.DeleteAllRows();
  const std::string picture(OutputLog::ReportPicture);
  if (Tools1::SuppressOut) {
    // Column 0 holds the category, so ExploreCol starts at 1 and ends as the number of columns in
    // use. With only boxes 1 (count) and 3 (mean) ticked, the mean goes to column 1, the count to
    // column 2, and ExploreCol ends at 3.
    Stats1::ExploreCol = 1;
    grid.AddRow(TranslationStatTerms::StatVarCategory(""));
    const int r = grid.LastIndex();
    grid.SetRowPicture(r, picture);
    const std::pair<std::string, bool> stats[] = {{TranslationStatTerms::StatMean(""), Tools1::OpMean},
                                                  {TranslationStatTerms::StatMedian(""), Tools1::OpMedian},
                                                  {TranslationStatTerms::StatStd2(""), Tools1::OpStd},
                                                  {TranslationStatTerms::StatCount(""), Tools1::OpCount},
                                                  {"Sum", Tools1::OpSum}};
    for (const auto& [label, out] : stats)
      if (!out) grid.SetCell(r, static_cast<int>(Stats1::ExploreCol++), label);
    for (int c = 0; c < static_cast<int>(Stats1::ExploreCol); ++c) grid.SetCellBorderBottom(r, c, ui::Border::ThinSolid);
  } else {
    Stats1::ExploreCol = 0;
    grid.AddRow(std::vector<std::string>{});
    grid.AddRow("Variable Category");
    // Read after both AddRow calls, so the picture, labels and borders go to the heading row and
    // not to the blank row above it.
    const int r = grid.LastIndex();
    grid.SetRowPicture(r, picture);
    const std::string cells[] = {TranslationStatTerms::StatMean(""), TranslationStatTerms::StatMedian(""),
                                 TranslationStatTerms::StatStd2(""), TranslationStatTerms::StatCount(""),
                                 TranslationStatTerms::StatCI95("")};
    for (int c = 1; c <= 5; ++c) grid.SetCell(r, c, cells[c - 1]);
    for (int c = 0; c <= 5; ++c) grid.SetCellBorderBottom(r, c, ui::Border::ThinSolid);
  }
}

void Cancel() { Tools1::SuppressOut = suppressAtOpening; }

}  // namespace Options2

namespace Options3 {

namespace {
State state;
}

State& TheState() { return state; }

double SliderValue(int p) {
  if (p >= 450000) return p;
  // The division comes first and in double, because p * p would overflow a 32-bit int from 46341
  // up.
  const double v = p * (p / 450000.0);
  return v < 50 ? 50 : v;
}

std::string ValueText(double value) {
  // 1234 gives "1234" and 1234.5 gives "1234.50"; to_chars writes a point whatever the locale.
  if (value == std::floor(value)) return std::to_string(static_cast<long long>(value));
  char buf[400];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2).ptr);
}

void Open() {
  // GridRowMax counts 16 rows more than the limit shown, so 1016 opens as 1000; a value of 16 or
  // less opens as the maximum.
  const double m = Tools1::GridRowMax > 16 ? Tools1::GridRowMax - 16 : kSliderMax;
  state = State{};
  state.slider = static_cast<int>(std::clamp<double>(m, kSliderMin, kSliderMax));
  state.value = ValueText(m);
}

void SliderMoved(int position) {
  state.slider = std::clamp(position, kSliderMin, kSliderMax);
  const std::string text = ValueText(SliderValue(state.slider));
  // Positions up to 4743 all read "50", so once the field shows 50, moving among them neither
  // enables Set nor shows the notice.
  if (text == state.value) return;
  state.value = text;
  state.setEnabled = true;
  state.notice = "Click Set to Confirm";
  state.noticeVisible = true;
}

void SetLimit() {
  double n = 0;
  // Text that is no number counts as the minimum. The field is then rewritten with the bounded
  // value, and GridRowMax takes that value plus the 16 extra rows.
  if (!Text::ParseNumber(state.value, n)) n = kSliderMin;
  if (n < kSliderMin) n = kSliderMin;
  if (n > kSliderMax) n = kSliderMax;
  state.value = ValueText(n);
  Tools1::GridRowMax = n + 16;
  state.setEnabled = false;
  state.notice = "Spreadsheet Limit Changed";
  state.noticeVisible = true;
  // The grid reads its rows from the data set, so a new maximum shows at once; the
  // data set and its unsaved-changes flag stay as they are.
  Tools1::DataRefresh();
}

void Reset() {
  // SetLimit reads the text, not the slider, so the text has to be set before the call.
  state.value = ValueText(kSliderMax);
  state.slider = kSliderMax;
  SetLimit();
}

void ResetProperties() { state = State{}; }

}  // namespace Options3

namespace Fonts {

namespace {
State state;
}

State& TheState() { return state; }

const std::vector<std::string>& Candidates() {
  static const std::vector<std::string> names = {"Andale Mono", "Consolas", "Courier", "Courier New", "Menlo",
                                                 "MingLiU",     "Monaco",   "PT Mono", "SimHei"};
  return names;
}

// Candidates keep their own order at the top. Later names are skipped if rows already has them in
// any case: with Menlo found, a family "menlo" is dropped, and of "Abc" and "ABC" only one is
// kept.
std::vector<std::string> ListFonts(const std::vector<std::string>& installed,
                                   const std::vector<std::string>& fixedFamilies) {
  std::vector<std::string> rows;
  const auto listed = [&rows](const std::string& f) {
    return std::any_of(rows.begin(), rows.end(), [&f](const std::string& r) { return Text::EqualCI(r, f); });
  };
  for (const std::string& c : Candidates())
    if (Tools1::FontCheck(c, installed)) rows.push_back(c);
  std::vector<std::string> others;
  for (const std::string& f : fixedFamilies)
    if (!f.empty() && !listed(f)) others.push_back(f);
  std::sort(others.begin(), others.end(),
            [](const std::string& a, const std::string& b) { return Text::Fold(a) < Text::Fold(b); });
  for (const std::string& f : others)
    if (!listed(f)) rows.push_back(f);
  return rows;
}

namespace {

int RowOf(const std::string& font) {
  for (std::size_t i = 0; i < state.rows.size(); ++i)
    if (Text::EqualCI(state.rows[i], font)) return static_cast<int>(i);
  return -1;
}

void ExploreFont(const std::string& font) {
  using namespace MainWindow;
  // Each control's own text size is passed back in, so only the font family changes.
  ExploreListbox.SetTextFont(font, ExploreListbox.TextSize());
  ExploreOut2.SetTextFont(font, ExploreOut2.TextSize());
  ExploreOut3.SetTextFont(font, ExploreOut3.TextSize());
  ExploreListbox.SetHasHeading(false);
}

}  // namespace

void Open(int page, std::vector<std::string> rows) {
  // Ok applies whatever FontType2 holds. A fresh State starts with okEnabled false, and it turns
  // true in Choose and Reset, which set FontType2.
  state = State{};
  state.rows = std::move(rows);
  std::string current;
  if (page == MainWindow::Explore) {
    current = Tools1::FontType3 == "System" ? Tools1::FontTypeDefault : Tools1::FontType3;
    state.explanation = kExploreExplanation;
  } else if (page == MainWindow::OutputLog) {
    current = Tools1::FontType1;
  }
  const int r = current.empty() ? -1 : RowOf(current);
  if (r >= 0) {
    state.chosen = state.selected = r;
    state.sampleFont = state.rows[static_cast<std::size_t>(r)];
  } else if (!current.empty()) {
    // A font that is not listed (Courier where Linux lacks it) still shows the sample
    // in the fixed font that stands in for it.
    state.sampleFont = current;
  }
}

void Choose(int row) {
  if (row < 0 || row >= static_cast<int>(state.rows.size())) return;
  Tools1::FontType2 = state.rows[static_cast<std::size_t>(row)];
  state.sampleFont = Tools1::FontType2;
  state.chosen = state.selected = row;
  state.okEnabled = state.cancelEnabled = state.resetEnabled = true;
}

void Ok(int page) {
  if (page == MainWindow::Explore) {
    Tools1::FontType3 = Tools1::FontType2;
    ExploreFont(Tools1::FontType2);
  } else if (page == MainWindow::OutputLog) {
    Tools1::FontType1 = Tools1::FontType2;
    MainWindow::Output.SetTextFont(Tools1::FontType2, 14);
  }
}

void Reset(int page) {
  // The mark is cleared first, so it stays off when the default font is not in the list.
  state.chosen = -1;
  if (page == MainWindow::Explore) {
    Tools1::FontType2 = "System";
    Tools1::FontType3 = "System";
    const int r = RowOf(Tools1::FontType0);
    if (r >= 0) state.chosen = state.selected = r;
    state.sampleFont = Tools1::FontType0;
    ExploreFont(Tools1::FontType2);
  } else if (page == MainWindow::OutputLog) {
    Tools1::FontType1 = Tools1::FontTypeDefault;
    Tools1::FontType2 = Tools1::FontTypeDefault;
    const int r = RowOf(Tools1::FontType1);
    if (r >= 0) state.chosen = state.selected = r;
    state.sampleFont = Tools1::FontType1;
    MainWindow::Output.SetTextFont(Tools1::FontType1, 14);
  }
  state.okEnabled = true;
  state.cancelEnabled = state.resetEnabled = false;
}

}  // namespace Fonts
