/*
 * Arranges the results page for one procedure code: slots, statistics captions, grid and chart
 * area. A static table holds one row per code, and ExploreFormat applies it in three steps:
 * Preamble restores the common defaults, LayOutCode applies what the row asks for, and Tail places
 * what depends on the sizes reached by then. The slots and captions are redone on every call, but
 * the grid is laid again only when the row's `when` rule allows it, so that a result on show can
 * stay.
 */
#include "output/ExploreLayout.h"

#include <cmath>

#include "charts/procedure/Chart11.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "output/ExploreStore.h"
#include "output/OutputLog.h"
#include "pages/ExploreControls.h"
#include "pages/WindowFrame.h"
#include "texts/InterfaceTexts.h"
#include "texts/OptionTexts.h"
#include "texts/RoleTexts.h"
#include "texts/TranslationStatTerms.h"

namespace ExploreLayout {

namespace {

namespace T = TranslationStatTerms;
namespace W = TranslationMainWindow;
using ui::Align;
using Explore::PrintLayout;

// Takes a string it ignores, so that it has the same signature as the translated texts and can
// stand in a headings list.
std::string AMinusB(const std::string&) { return "A-B"; }
// The regressions' word between the dependent variable and the independent ones.
std::string EqualsSign(const std::string&) { return "="; }

// "280" and sixty ",80": the crosstab's label column and 60 value columns.
std::string CrosstabWidths() {
  // One label width and 60 value widths make 61, which must agree with columns = 61 and alignTo =
  // 60 in the row of code 3.
  std::string w = "280";
  for (int i = 1; i <= 60; ++i) w += ",80";
  return w;
}

// The heading row of the descriptives, under a first heading of the procedure's own.
std::vector<TextFn> DescriptiveHeadings(TextFn first) {
  // Six headings with the first, to match columns = 6 in the rows of codes 2, 10 and 13.
  return {first, T::StatMean, T::StatMedian, T::StatStd2, T::StatCount, T::StatCI95};
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the span and the
// pointers Layout returns stay valid. In a row, columns is a count while alignTo and ruleTo are
// the last column index they reach: six columns go with 5. The headings must not outnumber the
// columns, and the designated fields must keep the order in which CodeLayout declares them.
std::span<const CodeLayout> Layouts() {
  using P = PrintLayout;
  using Box = SampleBox;
  // One row a procedure code, in code order; a field a row leaves out keeps the start
  // value of CodeLayout.
  static const CodeLayout layouts[] = {
      {.code = 1, .print = P::Freq, .printName = "Frequencies", .chart = true, .columns = 4,
       .widths = "40%,100,100,100", .alignTo = 3, .when = LayoutWhen::Always, .yCaption = W::MainLabelOptionsAnalVar,
       .xSlot = false, .op = false, .click2 = false},
      {.code = 2, .print = P::Generic, .printName = "Descriptives", .chart = true, .columns = 6,
       .widths = "25%,90,90,90,80,90", .headings = DescriptiveHeadings(T::StatVariable), .keepCell0 = true,
       .alignTo = 5, .ruleTo = 5, .loader = Loader::Descriptives, .box = Box::Descriptives,
       .yCaption = W::MainLabelOptionsAnalVar, .xSlot = false, .op = false, .click2 = false},
      {.code = 3, .print = P::Xtab, .printName = "Crosstabulation", .columns = 61, .widths = CrosstabWidths(),
       .alignTo = 60, .when = LayoutWhen::Changed, .yCaption = W::ListDVRowVar, .xCaption = W::ListDVColVar},
      {.code = 4, .print = P::TTest, .printName = "T-Test of Means", .columns = 4, .widths = "200,110,110,120",
       .alignTo = 3, .yCaption = W::ListDVMeanVar, .xCaption = W::ListDVCatVar},
      {.code = 5, .print = P::Anova, .printName = "One-Way ANOVA", .columns = 5, .widths = "36%,90,90,90,90",
       .headings = {T::StatVariables, T::StatFStat, T::StatPLessThan, T::StatEta, T::StatEtaSq}, .alignTo = 4,
       .ruleTo = 4, .yCaption = W::ListDVMeanVar, .xCaption = W::ListDVCatVar},
      {.code = 6, .print = P::Anova, .printName = "Pearson r Correlation", .chart = true, .columns = 5,
       .widths = "34%,90,90,90,90",
       .headings = {T::StatVariables, T::StatR, T::StatRSQ, T::StatPLessThan, T::StatCount}, .keepCell0 = true,
       .alignTo = 4, .ruleTo = 4, .loader = Loader::Correlation, .box = Box::Correlation,
       .yCaption = W::MainLabelOptionsYVar, .xCaption = W::MainLabelOptionsXVar},
      {.code = 7, .print = P::Ols, .printName = "OLS Regression", .chart = true, .columns = 2, .widths = "100, 2000",
       .headings = {T::StatAdjR22, T::StatRegressResults}, .keepCell0 = true, .align0 = Align::Center,
       .alignRest = Align::Left, .alignTo = 1, .ruleTo = 1, .loader = Loader::Regression, .box = Box::Regression,
       .yCaption = T::StatDvar, .xCaption = T::StatIVars, .opWord = EqualsSign, .wideX = true},
      {.code = 8, .print = P::Ols, .printName = "Logistic Regression", .columns = 2, .widths = "100,2000",
       .headings = {T::StatCoxRsq, T::StatRegressResults}, .keepCell0 = true, .align0 = Align::Center,
       .alignRest = Align::Left, .alignTo = 1, .ruleTo = 1, .yCaption = T::StatDvar, .xCaption = T::StatIVars,
       .opWord = EqualsSign, .wideX = true},
      {.code = 9, .when = LayoutWhen::Never, .loader = Loader::None, .ySlot = false, .xSlot = false, .op = false,
       .click2 = false, .click1Hidden = true},
      {.code = 10, .print = P::Generic, .chart = true, .columns = 6, .widths = "34%,90,90,90,80,90",
       .headings = DescriptiveHeadings(T::StatVariable), .keepCell0 = true, .alignTo = 5, .ruleTo = 5,
       .loader = Loader::Descriptives, .box = Box::Descriptives, .ySlot = false, .xSlot = false, .op = false,
       .click2 = false, .click1Hidden = true},
      {.code = 11, .print = P::List, .printName = "List", .columns = 11, .widths = "60,80,80,80,80,80,80,80,80,80,80",
       .headerShown = true, .alignTo = 10, .yCaption = W::MainLabelOptionsAnalVar, .xSlot = false, .op = false,
       .click2 = false},
      {.code = 12, .print = P::Diag, .printName = "Diagnostic Accuracy", .chart = true, .columns = 9,
       .widths = "160,65,65,65,65,65,65,65,65", .alignTo = 8, .box = Box::Roc, .yCaption = T::StatDiagTest,
       .xCaption = T::StatDiagGold},
      {.code = 13, .print = P::Generic, .printName = "Explore Means", .columns = 6, .widths = "34%,90,90,90,80,90",
       .headings = DescriptiveHeadings(T::StatVarCategory), .alignTo = 5, .ruleTo = 5,
       .when = LayoutWhen::ChangedOrNoResult, .yCaption = W::ListDVMeanVar, .xCaption = W::ListDVCatVar},
      {.code = 14, .print = P::Real, .printName = "Appraisal", .columns = 2, .widths = "250,150", .alignTo = 1,
       .yCaption = T::StatAppraisalVar, .xCaption = T::StatAppraisalMarket, .opWord = T::StatAndText},
      {.code = 15, .print = P::Anova, .printName = "Spearman rho Correlation", .columns = 4, .widths = "34%,90,90,90",
       .headings = {T::StatVariables, T::StatRhoCoef1, T::StatPLessThan, T::StatCount}, .alignTo = 3, .ruleTo = 3,
       .yCaption = T::StatYOrdinalVar, .xCaption = T::StatXOrdinalVar},
      {.code = 16, .print = P::RankTest3, .printName = "Point-Biserial Correlation", .columns = 4,
       .widths = "50%,90,90,90", .headings = {T::StatVariables, T::StatCoef, T::StatPLessThan, T::StatCount},
       .alignTo = 3, .ruleTo = 3, .yCaption = T::StatYIntervalVar, .xCaption = T::StatXNominalVar},
      {.code = 17, .print = P::RankTest3, .printName = "Mann-Whitney", .columns = 4, .widths = "50%,140,90,90",
       .headings = {T::StatVariables, T::StatU, T::StatPLessThan, T::StatCount}, .alignTo = 3, .ruleTo = 3,
       .yCaption = T::StatOrdinalVar, .xCaption = T::StatCategoryVar},
      {.code = 18, .print = P::RankTest4, .printName = "Kruskal-Wallis", .columns = 4, .widths = "36%,90,90,90",
       .headings = {T::StatVariables, T::StatH, T::StatPLessThan, T::StatCount}, .alignTo = 3, .ruleTo = 3,
       .yCaption = T::StatOrdinalVar, .xCaption = W::ListDVCatVar},
      {.code = 19, .print = P::RankTest4, .printName = "Paired T-Test of Means", .columns = 6,
       .widths = "34%,90,90,90,80,90",
       .headings = {T::StatVariables, W::ListDVSample, W::ListIVSampleB, AMinusB, T::StatPLessThan, T::StatCount},
       .alignTo = 5, .ruleTo = 5, .yCaption = W::ListDVSample, .xCaption = W::ListIVSampleB, .op = false},
      // Six columns; the sixth stays empty, without heading, rule or alignment.
      {.code = 20, .print = P::RankTest4, .printName = "Wilcoxon Rank", .columns = 6,
       .widths = "35%,110,90,90,90,90",
       .headings = {T::StatVariables, T::StatZStat, T::StatPLessThan, T::StatExact, T::StatCount}, .alignTo = 4,
       .ruleTo = 4, .yCaption = W::ListDVSample, .xCaption = W::ListIVSampleB, .op = false},
  };
  return layouts;
}

// The code is compared exactly, without rounding: 7 finds its row, 7.5 gives nullptr. Callers must
// be ready for nullptr.
const CodeLayout* Layout(double code) {
  for (const auto& l : Layouts())
    if (code == l.code) return &l;
  return nullptr;
}

std::pair<TextFn, TextFn> RoleCaptions(double code) {
  // Repeated samples has an analysis variable, though its slots are never offered.
  if (code == 10) return {W::MainLabelOptionsAnalVar, nullptr};
  // Either caption can be a null function, as the second is for code 10, so it has to be tested
  // before it is called.
  const CodeLayout* l = Layout(code);
  return l ? std::pair<TextFn, TextFn>{l->yCaption, l->xCaption} : std::pair<TextFn, TextFn>{nullptr, nullptr};
}

}  // namespace ExploreLayout

namespace MainWindow {

namespace {

using namespace ExploreLayout;

constexpr auto kRule = ui::Border::ThinSolid;
constexpr int kThinSolidLines = 3;

// The line end goes between lines only, not after the last. An empty string gives a blank line:
// {"A", "", "B"} becomes A, two line ends, B.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += OutputLog::EOL;
    out += lines[i];
  }
  return out;
}

// The captions of the sample-statistics box beside the chart. Its values are a run's:
// until a run writes them the column stays empty, never zeros that were not computed.
void WriteSampleBox(SampleBox box) {
  namespace T = TranslationStatTerms;
  namespace W = TranslationMainWindow;
  // For SampleBox::None neither text is touched; Tail hides Canvas7 in that case.
  if (box != SampleBox::None) ExploreOut3.SetText("");
  switch (box) {
    case SampleBox::None:
      return;
    case SampleBox::Descriptives:
      ExploreOut2.SetText(Lines({W::MainLabelOptionsSamStat(""), "", W::MainLabelOptionsMin(""),
                                 W::MainLabelOptionsMax(""), T::StatVar1(""), T::StatStd1(""), T::StatSe(""),
                                 T::StatCI95Low(""), T::StatCI95Hi("")}));
      return;
    case SampleBox::Correlation:
      ExploreOut2.SetText(Lines({T::StatCorrStatistics(""), "", T::StatPearsonR(""), T::StatPearsonR2(""),
                                 T::StatPLessThan(""), T::StatCount("")}));
      return;
    case SampleBox::Regression:
      ExploreOut2.SetText(Lines({T::StatModelStats(""), "", T::StatAdjR2(""), T::StatPearsonR2(""),
                                 T::StatFSignif(""), T::StatFStat(""), T::StatResidMin(""), T::StatResidMax(""),
                                 T::StatCount("")}));
      return;
    case SampleBox::Roc:
      ExploreOut2.SetText(T::StatROC(""));
      return;
  }
}

// Relies on Preamble having just emptied both slot lists, shown the slots and set the default word
// between them. That is why most lines here only act when the layout departs from those defaults;
// without Preamble, AddRow would pile up captions and a slot hidden for one code would stay hidden
// for the next.
void PlaceSlots(const CodeLayout& l) {
  if (l.yCaption) ExploreDVList.AddRow(l.yCaption(""));
  if (l.xCaption) ExploreIVList.AddRow(l.xCaption(""));
  if (l.opWord) ExploreOp.SetText(l.opWord(""));
  // Canvas8 has its new width from Preamble by now; at 900 the list becomes 660 wide. Codes
  // without wideX keep the 150 set there.
  if (l.wideX) ExploreIVList.SetWidth(Canvas8.Width() - 240);
  if (!l.ySlot) ExploreDVList.SetVisible(false);
  if (!l.xSlot) ExploreIVList.SetVisible(false);
  if (!l.op) ExploreOp.SetVisible(false);
  if (l.click1Hidden) ExploreClick1.SetVisible(false);
  // Set both ways, unlike the controls above, because Preamble does not show this one again.
  ExploreClick2.SetVisible(l.click2);
}

// Columns, widths, header or heading row, and alignment of the code's grid.
void LayGrid(const CodeLayout& l) {
  ui::ListBox& g = ExploreListbox;
  g.SetColumnCount(l.columns);
  g.SetColumnWidths(l.widths);
  g.SetScrollPositionX(0);  // each procedure's grid starts at its left edge
  g.SetHasHeading(l.headerShown);
  if (l.headerShown) {
    g.SetHeading(0, TranslationStatTerms::StatObs(""));
    // Blanks the remaining headings, so that none set earlier shows above these columns.
    for (int c = 1; c < l.columns; ++c) g.SetHeading(c, "");
    g.SetGridLines(g.GridLinesHorizontal(), kThinSolidLines);
  }
  if (!l.headings.empty()) {
    // A grid that already has rows keeps them, and its row 0 is written over as the heading row.
    // With keepCell0 the first heading is written only when the row is new, and the loop starts at
    // 1, so a text already in cell 0 survives. Without it the row starts blank and the loop fills
    // it from cell 0: code 5 writes cells 0 to 4, code 2 only 1 to 5.
    if (g.ListCount() == 0) g.AddRow(l.keepCell0 ? l.headings[0]("") : std::string());
    for (std::size_t c = l.keepCell0 ? 1 : 0; c < l.headings.size(); ++c)
      g.SetCell(0, static_cast<int>(c), l.headings[c](""));
    g.SetRowPicture(0, std::string(OutputLog::ReportPicture));
  }
  // All columns go back to the default first, because alignTo may stop short of the last one. Code
  // 20 aligns columns 1 to 4 of its six, and column 5 would otherwise keep the alignment of the
  // procedure before.
  for (int c = 0; c < l.columns; ++c) g.SetColumnAlignment(c, ui::Align::Default);
  g.SetColumnAlignment(0, l.align0);
  for (int c = 1; c <= l.alignTo; ++c) g.SetColumnAlignment(c, l.alignRest);
}

// Fills the grid from the stored result of the code. LayOutCode calls it only when the store holds
// a result, and after LayGrid, so that the rows arrive in columns already set up.
void Reload(const CodeLayout& l) {
  switch (l.loader) {
    case Loader::None:
      return;
    case Loader::List:
      Explore::ExploreListLoad(l.code);
      return;
    case Loader::Descriptives:
      Explore::ExploreDLoad();
      return;
    case Loader::Correlation:
      Explore::ExploreXYLoad();
      return;
    case Loader::Regression:
      Explore::ExploreOLSLoad();
      return;
  }
}

// Works in two parts: chart area, slots and captions are set on every call, then the grid is laid
// and refilled only if the layout's `when` rule says so. fullHeight is the height of Canvas6 when
// no chart shares the page.
void LayOutCode(const CodeLayout& l, double fullHeight) {
  ui::ListBox& g = ExploreListbox;
  if (l.chart) {
    // Leaves a gap of 14 above the chart: with Canvas6 at 40 and GraphCanvas at 400 the height is
    // 346, so Canvas6 ends at 386.
    Canvas6.SetHeight(GraphCanvas.Top() - (Canvas6.Top() + 14));
    // While ChartOn is set, the visibility of GraphCanvas is left as it is.
    if (!Tools1::ChartOn) GraphCanvas.SetVisible(true);
  } else {
    Canvas6.SetHeight(static_cast<int>(std::trunc(fullHeight)));
    GraphCanvas.SetVisible(false);
  }
  PlaceSlots(l);
  WriteSampleBox(l.box);

  const bool changed = Stats1::StatProc != Tools1::StatProcOld;
  // A code may have no store. Then holds and emptied are both false, so ChangedOrNoResult always
  // lays the grid and ChangedOrEmptied does so only on a change of procedure.
  const Explore::Store* st = Explore::StoreOf(l.code);
  const bool holds = st && st->HoldsResult();
  const bool emptied = st && st->Bound1() < 0;
  bool apply = false;
  switch (l.when) {
    case LayoutWhen::Always: apply = true; break;
    case LayoutWhen::Changed: apply = changed; break;
    case LayoutWhen::ChangedOrEmptied: apply = changed || emptied; break;
    case LayoutWhen::ChangedOrNoResult: apply = changed || !holds; break;
    case LayoutWhen::Never: apply = false; break;
  }
  // From here on the grid is touched, so returning now keeps its columns, rows and borders as
  // Preamble left them. Code 9, with LayoutWhen::Never, always ends here.
  if (!apply) return;
  LayGrid(l);
  // Preamble hides the grid when the procedure changes, so it has to be shown again once a stored
  // result is back in it. Without a result this function leaves the grid's visibility alone, and
  // Tail may show Canvas9 instead.
  if (holds) {
    Reload(l);
    g.SetVisible(true);
    if (l.when == LayoutWhen::Always) HelpMsg.SetVisible(false);
  } else if (l.when == LayoutWhen::Always && changed && Chart11::ExploreAll) {
    g.DeleteAllRows();
  }
  // A negative ruleTo means no rule. Row 0 must exist before its cells can take a border, and the
  // rule comes after the reload so that it lands on the row 0 the grid ends up with. A ruleTo of 5
  // draws under six cells, 0 to 5.
  if (l.ruleTo >= 0 && g.ListCount() > 0)
    for (int c = 0; c <= l.ruleTo; ++c) g.SetCellBorderBottom(0, c, kRule);
}

// Restores the state that every code starts from, so that nothing the previous layout hid, widened
// or captioned carries over. It must run before LayOutCode, which builds on these defaults.
void Preamble(double code) {
  ui::ListBox& g = ExploreListbox;
  // The rows are dropped only for another procedure or on a requested reset; the same code again
  // keeps its grid. The reset flag is used up here, so one request clears the grid once.
  // StatProcOld is only read, not brought up to date.
  if (code != Tools1::StatProcOld || Explore::ExploreResetYes) {
    Explore::ExploreResetYes = false;
    g.SetGridLines(g.GridLinesHorizontal(), 0);
    g.DeleteAllRows();
    g.SetVisible(false);
  }
  // Set before the slots are laid out, since PlaceSlots takes the width of a wide slot from
  // Canvas8.
  Canvas8.SetLeft(Canvas6.Left() - 10);
  Canvas8.SetWidth(Canvas6.Width() - 100);
  // Code 1 alone keeps the chart array and the points; any other code lets go of them even when
  // the procedure has not changed.
  if (code != 1) {
    Chart11::CArray1.Redim(0, 0);
    Chart11::XYPoints.reset();
  }
  ExploreOp.SetVisible(true);
  ExploreDVList.SetVisible(true);
  ExploreIVList.SetVisible(true);
  // Sits 5 to the right of the first slot: a left edge of 20 and a width of 150 put it at 175.
  ExploreClick1.SetLeft(ExploreDVList.Left() + ExploreDVList.Width() + 5);
  ExploreOut2.SetTextColor(ui::RGB(0, 0, 0));
  ExploreOut3.SetTextColor(ui::RGB(0, 0, 0));
  ExploreDVList.DeleteAllRows();
  ExploreIVList.DeleteAllRows();
  ExploreOp.SetText(TranslationMainWindow::MainLabelOptionsBy(""));
  ExploreIVList.SetWidth(150);
  // An index of -1 leaves no row selected in the variable lists.
  for (ui::ListBox* list : {&VarList, &DVList, &CtlVar, &IVList}) list->SetListIndex(-1);
  g.SetLeft(Canvas6.Left() + 5);
  g.SetTop(Canvas6.Top() + 5);
  g.SetWidth(Canvas6.Width() - 5);
}

// What follows the code's own layout, alike for every code; l is that layout, nullptr for a
// code that has none (no sample-statistics box then).
void Tail(const CodeLayout* l) {
  // Placed here and not in Preamble, because PlaceSlots may have widened the list since. With a
  // left edge of 200, a width of 150 puts the button at 355 and a width of 660 at 865.
  ExploreClick2.SetLeft(ExploreIVList.Left() + ExploreIVList.Width() + 5);
  GraphCanvas.SetLeft(Canvas6.Left());
  GraphCanvas.SetWidth(Controls.Width() - (Canvas6.Left() + 20));
  const bool box = l && l->box != SampleBox::None;
  // The statistics box needs a layout that has one and a chart area at least 665 wide. With
  // Canvas6 at 200, a Controls width of 885 gives 885 - 220 = 665 and shows it; 884 hides it.
  Canvas7.SetVisible(GraphCanvas.Width() >= 665 && box);
  // ExploreAll decides which set of controls is on the page: the slots with their buttons, or the
  // variable lists with the options. This runs after PlaceSlots and has the last word on
  // visibility, so without ExploreAll the slots are hidden whatever the layout asked for.
  if (Chart11::ExploreAll) {
    // A code without a layout shows the button too; only a layout with click1Hidden, such as codes
    // 9 and 10, keeps it hidden.
    if (!l || !l->click1Hidden) ExploreClick1.SetVisible(true);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&StatOptions, &CtlVar, &DVList, &IVList, &CtlVal, &CtlOp1})
      c->SetVisible(false);
  } else {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Canvas8, &ExploreDVList, &ExploreIVList, &ExploreClick1,
                                                              &ExploreClick2})
      c->SetVisible(false);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&StatOptions, &CtlVar, &DVList, &CtlVal, &CtlOp1})
      c->SetVisible(true);
    Tools1::OpN = Tools1::OpR = Tools1::OpC = Tools1::OpT = false;
  }
  // The drop zone stands in for a hidden grid; AdjustBackground places it.
  Canvas9.SetVisible(!Tools1::ChartOn && !ExploreListbox.Visible());
  // Redrawn only now, after its left edge and width have been set above.
  if (GraphCanvas.Visible()) GraphCanvas.Refresh();
  // Canvas6 has its final height only after the layout step, with or without a chart: 400 there
  // gives the grid 396.
  ExploreListbox.SetHeight(Canvas6.Height() - 4);
  // The routines and the hook may be unset, so each is tested before the call. They come last,
  // when the sizes and visibility set here are final.
  if (Routines.AdjustBackground) Routines.AdjustBackground();
  if (Routines.ToolbarUpdate) Routines.ToolbarUpdate();
  if (Hooks.toolbarChanged) Hooks.toolbarChanged();
}

}  // namespace

// The entry point for laying out a code, also for codes without a row in the table. Calling it
// again with an unchanged code refreshes slots, captions and positions but does not by itself
// clear the grid.
void ExploreFormat(double code) {
  // More height is held back while ExploreAll is on: a panel 700 high leaves 604, otherwise 640.
  const double fullHeight = TabPanel1.Height() - (Chart11::ExploreAll ? 96.0 : 60.0);
  // Must be paired with EndUpdate below, so no return may be added between them. The early return
  // in LayOutCode only leads back here.
  ExploreListbox.BeginUpdate();
  Preamble(code);
  const CodeLayout* l = Layout(code);
  if (l) {
    LayOutCode(*l, fullHeight);
  } else {
    // Without a layout there is no chart, so Canvas6 takes the full height, with any fraction cut
    // off: 603.5 becomes 603. Tail still needs this height for the grid.
    Canvas6.SetHeight(static_cast<int>(std::trunc(fullHeight)));
    GraphCanvas.SetVisible(false);
  }
  Tail(l);
  ExploreListbox.EndUpdate();
}

}  // namespace MainWindow
