/*
 * Runs the chart builder: checks the chosen variables, builds the data for the chosen kind and
 * draws the preview or the chart window. RunChart() reads the role lists into DCY1 and DCX1 and
 * hands over to Build(), which calls an Array function here or a routine plugged into Slots. The
 * Array functions collect the cases, call a builder, install its result or show its refusal, and
 * then draw in both cases. RunChart2() and RunChart3() draw again from the installed data without
 * going back to the cases. InstallRoutines() must run first, since it connects these functions to
 * the rest of the program.
 */
#include "charts/builder/ChartsRun.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "charts/builder/BuilderCharts.h"
#include "charts/builder/BuilderDraw.h"
#include "charts/builder/ChartBuilderData.h"
#include "charts/builder/ChartsModule.h"
#include "charts/builder/XtabChartData.h"
#include "charts/procedure/Chart11.h"
#include "model/DataTable.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "model/ValueLabels.h"
#include "pages/CommandGuard.h"
#include "pages/ExploreControls.h"
#include "pages/MenuBar1.h"
#include "pages/Toolbar2.h"
#include "pages/WindowFrame.h"
#include "texts/OptionTexts.h"
#include "texts/RoleTexts.h"
#include "texts/StatusTexts.h"
#include "ui/NoticeRoutines.h"
#include "ui/PictureExport.h"
#include "ui/Services.h"

namespace ChartsModule {

KindSlots Slots;

namespace {

using namespace MainWindow;

void Message(const std::string& text) { ui::TheNotices().Message("", text); }

// The same list holds the By, Time or X axis variable, depending on the chart kind.
bool HasBy() { return IVList.ListCount() > 0; }

// A slot that nobody filled is skipped silently; calling an empty std::function would throw.
void Call(const std::function<void()>& f) {
  if (f) f();
}

// The column number in row `row` of a role list (0 when there is none).
double RoleColumn(const ui::ListBox& list, int row) {
  if (row >= list.ListCount()) return 0;
  return std::trunc(Text::Val(Text::Trim(list.Cell(row, 1))));
}

// " by <control> <operator> <value label>" with a control variable, else "".
std::string ControlClause() {
  const std::string c = Slots.ControlCondition ? Slots.ControlCondition() : std::string();
  return c.empty() ? c : " by " + c;
}

// The cells of a column in case order, one per case row.
std::vector<stats::CellValue> ColumnCells(double column) {
  // Unusable cases are kept as well, so that index i means the same case here, in ColumnNumbers()
  // and in UsableCases(). Filtering here would pair values with the wrong case.
  std::vector<stats::CellValue> out;
  const std::int64_t c = Text::TruncIndex(column);
  const std::int64_t dend = Text::TruncIndex(Stats1::DEnd);
  if (c < 1 || dend < Stats1::kFirstCaseRow) return out;
  const Stats1::DataTable::ColumnView v = Stats1::Array1.View(c);
  out.reserve(static_cast<std::size_t>(dend - Stats1::kFirstCaseRow + 1));
  for (std::int64_t r = Stats1::kFirstCaseRow; r <= dend; ++r) {
    const auto i = static_cast<std::size_t>(r - Stats1::kFirstCaseRow);
    out.push_back({v.Cell(i), v.Num(i)});
  }
  return out;
}

// The numbers of a column in case order (NaN where a cell is not a number).
std::vector<double> ColumnNumbers(double column) {
  std::vector<double> out;
  const std::int64_t c = Text::TruncIndex(column);
  const std::int64_t dend = Text::TruncIndex(Stats1::DEnd);
  if (c < 1 || dend < Stats1::kFirstCaseRow) return out;
  const Stats1::DataTable::ColumnView v = Stats1::Array1.View(c);
  const auto n = static_cast<std::size_t>(dend - Stats1::kFirstCaseRow + 1);
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.push_back(v.Num(i));
  return out;
}

// Per case row: 1 when the case counts for every column given (not missing in any,
// within the control condition and the filter).
std::vector<std::uint8_t> UsableCases(const std::vector<double>& columns) {
  const std::int64_t dend = Text::TruncIndex(Stats1::DEnd);
  std::vector<std::uint8_t> use;
  // Builders read an empty mask as "all cases count". That agrees here, because without case rows
  // the columns come back empty too.
  if (dend < Stats1::kFirstCaseRow) return use;
  use.assign(static_cast<std::size_t>(dend - Stats1::kFirstCaseRow + 1), 1);
  for (double column : columns) {
    const Stats1::CaseSelector sel(column, false);
    for (std::int64_t r = Stats1::kFirstCaseRow; r <= dend; ++r) {
      std::uint8_t& u = use[static_cast<std::size_t>(r - Stats1::kFirstCaseRow)];
      // A case can only lose its mark, so the result is the same in whatever order the columns are
      // given, and a case already ruled out is not tested again.
      if (u && !sel.Use(r)) u = 0;
    }
  }
  return use;
}

std::string NameOf(double column) { return Text::Trim(Stats1::Array1.Text(Stats1::kNameRow, Text::TruncIndex(column))); }
std::string LabelOf(double column) { return Text::Trim(Stats1::Array1.Text(Stats1::kLabelRow, Text::TruncIndex(column))); }

// The value labels of a column as a builder's callback: a value's label, or "" when it
// has none. Null when the column has no labels, so a long pass formats nothing.
ValueLabelFn LabelsOf(double column) {
  // The returned callback outlives this function and may be copied, so the labels are held by a
  // shared pointer that the callback captures.
  auto labels = std::make_shared<Labels::ValueLabels>(Labels::ReadLabels(Stats1::Array1, Text::TruncIndex(column)));
  bool any = false;
  for (const auto& e : labels->entries) any = any || e.present;
  if (!any) return {};
  const char sep = Stats1::Array1.DecimalSeparator();
  return [labels, sep](const stats::CellValue& v) {
    // A number is looked up by its plain "." text, as the procedures look it up; a
    // text as it stands, read with the separator in force.
    const bool number = std::isfinite(v.num);
    const std::string key = number ? Text::NumStr(v.num) : std::string(Text::Trim(v.text));
    const std::string label = Labels::LabelFor(*labels, key, number ? '.' : sep);
    // A result equal to the key is taken to mean that no label was found. The empty text then lets
    // the builder format the value in its own way.
    return label == key ? std::string() : label;
  };
}

// Closes the progress notice when the run ends, also on an error.
struct NoticeGuard {
  ~NoticeGuard() {
    // The notice is opened only for large files, so its flag is tested before closing.
    if (Tools1::Load1Active) Tools1::Load1(false, TranslationMainWindow::MainLabelStatus11(""));
  }
};

void Build(double kind) {
  if (kind == 1 || kind == 3) {
    if (HasBy()) Call(Slots.Crosstab);
    else ArrayUnivariate();
  } else if (kind == 2) {
    Call(Slots.Crosstab);
  } else if (kind == 4 || kind == 5) {
    // KindChosen() switches percentages off, so a pie or donut run has to switch them on again
    // before it draws.
    Chart11::DataPoints = true;
    CMChartPercent = true;
    ArrayUnivariate();
  } else if (kind == 6) {
    Call(Slots.Descriptives);
  } else if (kind == 7) {
    ArrayBivariate();
  } else if (kind == 8) {
    // The forecast files its report; its refusals keep the previous table, which the
    // preview draws again.
    Call(Slots.ArrayForecast);
    DrawPreview();
  } else if (kind == 9) {
    ArrayXY();
  } else if (kind == 10) {
    // The line is fitted first; a fit that fails keeps the previous chart and its line.
    const double a = CMOLSa, b = CMOLSb;
    Call(Slots.LeastSquares);
    // Tested before ArrayXY(), which clears Error1 for its own use and would hide a failed fit.
    // The coefficients are checked too, since a fit may end without the error flag but with values
    // that are not finite.
    if (Stats1::Error1 || !std::isfinite(CMOLSa) || !std::isfinite(CMOLSb)) {
      CMOLSa = a;
      CMOLSb = b;
      Message("The least-squares line could not be fitted to these values: there must be at least two cases "
              "and more than one value of the X axis variable.");
      DrawPreview();
      return;
    }
    ArrayXY();
  }
}

}  // namespace

// ---- Run and redraws --------------------------------------------------------------------

void RunChart() {
  // Still 0 when no kind was chosen. That needs no By variable, just like kind 1, which is filled
  // in further down.
  const double kind = ChartProc;
  // The checks come before any setting is changed, so a run refused here leaves the previous chart
  // and its columns untouched.
  if (DVList.ListCount() == 0) {
    Message("Please enter a variable");
    StatList.SetFocus();
    return;
  }
  if (!HasBy()) {
    const char* text = kind == 2                 ? "Please enter a By variable."
                       : kind == 7 || kind == 8  ? "Please enter a Time variable."
                       : kind == 9 || kind == 10 ? "Please enter a X axis variable."
                                                 : nullptr;
    if (text) {
      Message(text);
      StatList.SetFocus();
      return;
    }
  }
  // Declared before the notice is opened, so that each way out from here on closes it.
  NoticeGuard notice;
  if (Stats1::Count1 > 50000) Tools1::Load1(true, "Running . . .", 0);
  // Kept for the out-of-memory handler below, which puts them back.
  const double dcy = DCY1, dcx = DCX1;
  DCY1 = DCX1 = 0;
  GraphCanvas3.SetVisible(false);
  CreateChart = true;
  Draw::ForgetExample();
  // With several variables in the list DCY1 stays 0, and ArrayUnivariate() then builds nothing and
  // only redraws. ArrayBivariate() reads the list itself and so can take several lines.
  if (DVList.ListCount() == 1) DCY1 = RoleColumn(DVList, 0);
  if (IVList.ListCount() == 1) DCX1 = RoleColumn(IVList, 0);
  if (ChartProc == 0) ChartProc = 1;
  // The lambda reads ChartProc again instead of using kind, which may still hold the 0 from before
  // the default was set.
  MainWindow::GuardMemory("Out of Memory", [] { Build(ChartProc); }, [&] {
    // No half-built table stays to be drawn; the preview keeps the last chart drawn.
    CMArray.Redim(0, 0);
    DCY1 = dcy;
    DCX1 = dcx;
  });
  // Outside the guarded part, because the canvas was hidden at the start and has to come back
  // after a memory failure as well.
  GraphCanvas3.Refresh();
  GraphCanvas3.SetVisible(true);
  Toolbar21().SetEnabled(Toolbar2::Cut, false);
  StatList.SetFocus();
}

// Draws whatever data is installed, without checking that it belongs to the current variables.
// Kind 0 matches no branch and draws nothing.
void DrawPreview() {
  const double kind = ChartProc;
  if (kind == 1) HasBy() ? VBar1b() : VBar1();
  else if (kind == 2) SBar1();
  else if (kind == 3) HasBy() ? HBar1b() : HBar1();
  else if (kind == 4) Pie2();
  else if (kind == 5) Donut1();
  else if (kind == 6) Call(Slots.Hist1);
  else if (kind == 7) Call(Slots.Line1);
  else if (kind == 8) Call(Slots.Line3);
  else if (kind == 9 || kind == 10) Call(Slots.XY1);
}

namespace {
// Kinds 1 and 3 with a By variable need a crosstab that a run has built.
bool GroupedDataMissing() {
  const double kind = ChartProc;
  if ((kind == 1 || kind == 3) && HasBy() && CMArray.Bound1() < 1) {
    Message("No data available. Please calculate the chart before viewing chart options.");
    return true;
  }
  return false;
}
}  // namespace

void RunChart3() {
  if (GroupedDataMissing()) return;
  DrawPreview();
  GraphCanvas3.Refresh();
}

// The counterpart of RunChart3() for the chart window: the same kinds, but drawn by the routines
// for the large chart, after which the window is told to refresh if it has registered a hook.
void RunChart2() {
  if (GroupedDataMissing()) return;
  const double kind = ChartProc;
  if (kind == 1) HasBy() ? VBar2b() : VBar2();
  else if (kind == 2) SBar2();
  else if (kind == 3) HasBy() ? HBar2b() : HBar2();
  else if (kind == 4) Pie3();
  else if (kind == 5) Donut2();
  else if (kind == 6) Call(Slots.Hist2);
  else if (kind == 7) Call(Slots.Line2);
  else if (kind == 8) Call(Slots.Line4);
  else if (kind == 9 || kind == 10) Call(Slots.XY2);
  if (Routines.RefreshChartWindow) Routines.RefreshChartWindow();
}

// ---- Data builders ---------------------------------------------------------------------------

void ArrayUnivariate() {
  Stats1::Error1 = false;
  if (Text::TruncIndex(DCY1) >= 1) {
    const std::int64_t dend = Text::TruncIndex(Stats1::DEnd);
    const bool weighted = Stats1::DCW > 0;
    const Stats1::CaseSelector use(DCY1, false);
    const Stats1::DataTable::ColumnView col = Stats1::Array1.View(Text::TruncIndex(DCY1));
    const Stats1::DataTable::ColumnView wcol = Stats1::Array1.View(Text::TruncIndex(Stats1::DCW));
    std::vector<stats::CellValue> values;
    std::vector<double> weights;
    values.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, dend - Stats1::kFirstCaseRow + 1)));
    for (std::int64_t r = Stats1::kFirstCaseRow; r <= dend; ++r) {
      if (!use.Use(r)) continue;
      const auto i = static_cast<std::size_t>(r - Stats1::kFirstCaseRow);
      values.push_back({col.Cell(i), col.Num(i)});
      // Added in the same pass and behind the same test as the value, so both vectors share their
      // indexes. Without a weight variable it stays empty, which the builder takes as unweighted.
      if (weighted) weights.push_back(wcol.Num(i));
    }
    const std::string clause = ControlClause();
    const CategoryCounts c = CountCategories(values, weights, NameOf(DCY1), LabelOf(DCY1), LabelsOf(DCY1), clause);
    if (!c.Ok()) {
      Stats1::Error1 = true;
      Message(c.refusal);
    } else {
      InstallCategoryCounts(c);
      // A notice, not a refusal: the counts are already installed and the chart is drawn after the
      // message.
      if (c.texts.size() > kManyCategories)
        Message(c.title + " has " + Tools1::Grouped(static_cast<double>(c.texts.size())) +
                " different values. The chart shows the largest categories and sums the rest as \"Other\"; "
                "a histogram shows so many values better.");
    }
  }
  // Reached after a refusal too. Nothing was installed then, so this draws the earlier data again.
  DrawPreview();
}

void ArrayBivariate() {
  CMLinek = 1;
  ColorPallet(225, 0, 125, 1);
  const double time = RoleColumn(IVList, 0);
  if (DVList.ListCount() > 0 && time >= 1 && RoleColumn(DVList, 0) >= 1) {
    Stats1::Error1 = false;
    const std::vector<stats::CellValue> timeCells = ColumnCells(time);
    // The LineInput spans look into the buffers held by cells and uses, so both must stay alive
    // and unchanged until BuildLineData() has returned.
    std::vector<std::vector<double>> cells;
    std::vector<std::vector<std::uint8_t>> uses;
    std::vector<LineInput> lines;
    const int k = DVList.ListCount();
    cells.reserve(static_cast<std::size_t>(k));
    uses.reserve(static_cast<std::size_t>(k));
    for (int j = 0; j < k; ++j) {
      const double col = RoleColumn(DVList, j);
      cells.push_back(ColumnNumbers(col));
      // Each line gets its own mask, from its variable and the time. A case missing in one
      // variable therefore still counts for the other lines.
      uses.push_back(UsableCases({col, time}));
      lines.push_back({NameOf(col), cells.back(), uses.back(), col == time});
    }
    LineData d = BuildLineData(timeCells, lines, NameOf(time), LabelsOf(time), ControlClause());
    if (!d.Ok()) {
      Stats1::Error1 = true;
      Message(d.refusal);
    } else {
      InstallLineData(std::move(d));
    }
  }
  DrawPreview();
}

void ArrayXY() {
  if (Text::TruncIndex(DCY1) >= 1 && Text::TruncIndex(DCX1) >= 1) {
    Stats1::Error1 = false;
    // Has to be caught here: BuildScatterData() sees only numbers and cannot tell that both come
    // from the same column.
    if (DCY1 == DCX1) {
      Stats1::Error1 = true;
      Message("The X axis variable must be different than the Y variable.");
    } else {
      const std::vector<double> y = ColumnNumbers(DCY1), x = ColumnNumbers(DCX1);
      // One mask for both columns, so a case enters the chart only as a complete pair.
      const std::vector<std::uint8_t> use = UsableCases({DCY1, DCX1});
      ScatterData d = BuildScatterData(y, x, use, NameOf(DCY1), LabelOf(DCY1), NameOf(DCX1), LabelOf(DCX1),
                                       ControlClause());
      if (!d.Ok()) {
        Stats1::Error1 = true;
        Message(d.refusal);
      } else {
        InstallScatterData(std::move(d));
      }
    }
  }
  DrawPreview();
}

// ---- The charts view --------------------------------------------------------------------------

void CenterChart() {
  // Leaves a margin of 10 on every side, so a 400 wide rectangle gives a canvas 380 wide. The
  // chart is then drawn again for the new size from the data at hand.
  const ui::Rect r = Rectangle2.Bounds();
  GraphCanvas3.SetBounds({r.left + 10, r.top + 10, r.width - 20, r.height - 20});
  RunChart3();
}

// Switches the main window between the charts view and the normal one, according to
// Tools1::ChartOn. Controls hidden in one branch are dealt with in the other, so a change to one
// usually needs its counterpart.
void ChartSet() {
  namespace T = TranslationMainWindow;
  StatList.DeleteAllRows();
  if (Tools1::ChartOn) {
    Canvas6.SetVisible(false);
    GraphCanvas.SetVisible(false);
    CenterChart();
    GraphCanvas3.SetVisible(true);
    for (ui::RadioButton* b : {&RadioOp1, &RadioOp2}) {
      b->SetVisible(false);
      b->SetValue(false);
    }
    StaticText3.SetVisible(false);
    StaticText4.SetVisible(false);
    Preview.SetTop(StatOptions.Top() + 80);
    RunRandom.SetVisible(false);
    Preview.SetVisible(true);
    HideOptionsForCharts();
    Tools1::DVListTitle = T::ListDVAnalyze("");
    Tools1::IVListTitle = T::MainLabelOptionsBy("");
    DVList.SetHeading(0, Tools1::DVListTitle);
    IVList.SetHeading(0, Tools1::IVListTitle);
    const int d = CtlVar.Top() - DVList.Top();
    // The two role lists share the space above CtlVar: with 300 between the tops, each becomes 300
    // / 2 + 2 = 152 high.
    DVList.SetHeight(d / 2 + 2);
    IVList.SetHeight(DVList.Height());
    IVList.SetVisible(true);
    Chart11::DataPoints = false;
  } else {
    GraphCanvas3.SetVisible(false);
    Canvas6.SetVisible(true);
    ShowOptionsAfterCharts();
    RunRandom.SetVisible(false);
    Preview.SetVisible(false);
    ExploreClick.SetHelpTag("Hide Options Panel");
    ExploreClick1.SetVisible(false);
    ExploreClick2.SetVisible(false);
    Chart11::ExploreAll = false;
    ExploreClick.SetVisible(true);
  }
  if (Routines.ListBoxSet) Routines.ListBoxSet();
  if (MainWindow::Routines.ToolbarUpdate) MainWindow::Routines.ToolbarUpdate();
  // Done last for both views, since the list was emptied at the start. StatSelect is called
  // explicitly with the same row.
  StatList.SetListIndex(0);
  if (Routines.StatSelect) Routines.StatSelect(0);
}

// ---- Export --------------------------------------------------------------------------------------

void SaveChart1() {
  // Exports the picture of the chart window, not the preview; until one has been drawn there is
  // nothing to save.
  if (!WindowPicture) return;
  Chart11::SaveChart(*WindowPicture);
}

// ---- Installation ----------------------------------------------------------------------------------

void InstallRoutines() {
  InstallLineScatterHistogram();
  InstallForecast();
  RoutineTable& r = Routines;
  r.RunChart = RunChart;
  r.RunChart2 = RunChart2;
  r.RunChart3 = RunChart3;
  r.ChartSet = ChartSet;
  r.CenterChart = CenterChart;
  r.Hist1 = [] { Call(Slots.Hist1); };
  // Painting replays the recorded picture, so uncovering the canvas neither reads cases nor lays
  // out the chart again. Before the first drawing there is no picture and nothing is painted.
  r.GraphCanvas3_Paint = [](ui::Graphics& g) {
    if (PreviewPicture) PreviewPicture->Replay(g);
  };
  GroupedBars.VBar1b = VBar1b;
  GroupedBars.SBar1 = SBar1;
  GroupedBars.HBar1b = HBar1b;
  // The menu command goes through RunGuarded(), while the table entry above holds RunChart()
  // itself.
  MenuHandlers::Register("RunMenuChart", [] {
    RunGuarded(RunChart);
    return true;
  });
}

}  // namespace ChartsModule
