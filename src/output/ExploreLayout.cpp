#include "output/ExploreLayout.h"

#include <cmath>
#include <deque>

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

std::string AMinusB(const std::string&) { return "A-B"; }

// "280" and sixty ",80": the crosstab's label column and 60 value columns.
std::string CrosstabWidths() {
  std::string w = "280";
  for (int i = 1; i <= 60; ++i) w += ",80";
  return w;
}

std::vector<CodeLayout> BuildLayouts() {
  // A deque keeps every row in place while later rows are added.
  std::deque<CodeLayout> v;
  auto at = [&](int code) -> CodeLayout& {
    for (CodeLayout& l : v)
      if (l.code == code) return l;
    CodeLayout& l = v.emplace_back();
    l.code = code;
    return l;
  };
  const std::vector<TextFn> descriptives = {T::StatVariable, T::StatMean, T::StatMedian,
                                            T::StatStd2,     T::StatCount, T::StatCI95};
  {
    auto& l = at(1);
    l.print = PrintLayout::Freq, l.printName = "Frequencies";
    l.chart = true, l.columns = 4, l.widths = "40%,100,100,100", l.alignTo = 3;
    l.when = LayoutWhen::Always;
    l.yCaption = W::MainLabelOptionsAnalVar, l.xSlot = l.op = l.click2 = false;
  }
  {
    auto& l = at(2);
    l.print = PrintLayout::Generic, l.printName = "Descriptives";
    l.chart = true, l.columns = 6, l.widths = "25%,90,90,90,80,90", l.headings = descriptives, l.keepCell0 = true;
    l.alignTo = 5, l.ruleTo = 5, l.loader = Loader::Descriptives, l.box = SampleBox::Descriptives;
    l.yCaption = W::MainLabelOptionsAnalVar, l.xSlot = l.op = l.click2 = false;
  }
  {
    auto& l = at(3);
    l.print = PrintLayout::Xtab, l.printName = "Crosstabulation";
    l.columns = 61, l.widths = CrosstabWidths(), l.alignTo = 60, l.when = LayoutWhen::Changed;
    l.yCaption = W::ListDVRowVar, l.xCaption = W::ListDVColVar;
  }
  {
    auto& l = at(4);
    l.print = PrintLayout::TTest, l.printName = "T-Test of Means";
    l.columns = 4, l.widths = "200,110,110,120", l.alignTo = 3;
    l.yCaption = W::ListDVMeanVar, l.xCaption = W::ListDVCatVar;
  }
  {
    auto& l = at(5);
    l.print = PrintLayout::Anova, l.printName = "One-Way ANOVA";
    l.columns = 5, l.widths = "36%,90,90,90,90", l.alignTo = 4, l.ruleTo = 4;
    l.headings = {T::StatVariables, T::StatFStat, T::StatPLessThan, T::StatEta, T::StatEtaSq};
    l.yCaption = W::ListDVMeanVar, l.xCaption = W::ListDVCatVar;
  }
  {
    auto& l = at(6);
    l.print = PrintLayout::Anova, l.printName = "Pearson r Correlation";
    l.chart = true, l.columns = 5, l.widths = "34%,90,90,90,90", l.alignTo = 4, l.ruleTo = 4;
    l.headings = {T::StatVariables, T::StatR, T::StatRSQ, T::StatPLessThan, T::StatCount}, l.keepCell0 = true;
    l.loader = Loader::Correlation, l.box = SampleBox::Correlation;
    l.yCaption = W::MainLabelOptionsYVar, l.xCaption = W::MainLabelOptionsXVar;
  }
  {
    auto& l = at(7);
    l.print = PrintLayout::Ols, l.printName = "OLS Regression";
    l.chart = true, l.columns = 2, l.widths = "100, 2000", l.align0 = Align::Center, l.alignRest = Align::Left;
    l.alignTo = 1, l.ruleTo = 1;
    l.headings = {T::StatAdjR22, T::StatRegressResults}, l.keepCell0 = true;
    l.loader = Loader::Regression, l.box = SampleBox::Regression;
    l.yCaption = T::StatDvar, l.xCaption = T::StatIVars, l.opWord = [](const std::string&) { return std::string("="); };
    l.wideX = true;
  }
  {
    auto& l = at(8);
    l.print = PrintLayout::Ols, l.printName = "Logistic Regression";
    l.columns = 2, l.widths = "100,2000", l.align0 = Align::Center, l.alignRest = Align::Left;
    l.alignTo = 1, l.ruleTo = 1;
    l.headings = {T::StatCoxRsq, T::StatRegressResults}, l.keepCell0 = true;
    l.yCaption = T::StatDvar, l.xCaption = T::StatIVars, l.opWord = at(7).opWord, l.wideX = true;
  }
  {
    auto& l = at(9);
    l.print = PrintLayout::None;
    l.when = LayoutWhen::Never, l.loader = Loader::None;
    l.ySlot = l.xSlot = l.op = l.click2 = false, l.click1Hidden = true;
  }
  {
    auto& l = at(10);
    l.print = PrintLayout::Generic;
    l.chart = true, l.columns = 6, l.widths = "34%,90,90,90,80,90", l.headings = descriptives, l.keepCell0 = true;
    l.alignTo = 5, l.ruleTo = 5, l.loader = Loader::Descriptives, l.box = SampleBox::Descriptives;
    l.ySlot = l.xSlot = l.op = l.click2 = false, l.click1Hidden = true;
  }
  {
    auto& l = at(11);
    l.print = PrintLayout::List, l.printName = "List";
    l.columns = 11, l.widths = "60,80,80,80,80,80,80,80,80,80,80", l.headerShown = true, l.alignTo = 10;
    l.yCaption = W::MainLabelOptionsAnalVar, l.xSlot = l.op = l.click2 = false;
  }
  {
    auto& l = at(12);
    l.print = PrintLayout::Diag, l.printName = "Diagnostic Accuracy";
    l.chart = true, l.columns = 9, l.widths = "160,65,65,65,65,65,65,65,65", l.alignTo = 8, l.box = SampleBox::Roc;
    l.yCaption = T::StatDiagTest, l.xCaption = T::StatDiagGold;
  }
  {
    auto& l = at(13);
    l.print = PrintLayout::Generic, l.printName = "Explore Means";
    l.columns = 6, l.widths = "34%,90,90,90,80,90", l.alignTo = 5, l.ruleTo = 5;
    l.headings = descriptives;
    l.headings[0] = T::StatVarCategory;
    l.when = LayoutWhen::ChangedOrNoResult;
    l.yCaption = W::ListDVMeanVar, l.xCaption = W::ListDVCatVar;
  }
  {
    auto& l = at(14);
    l.print = PrintLayout::Real, l.printName = "Appraisal";
    l.columns = 2, l.widths = "250,150", l.alignTo = 1;
    l.yCaption = T::StatAppraisalVar, l.xCaption = T::StatAppraisalMarket, l.opWord = T::StatAndText;
  }
  {
    auto& l = at(15);
    l.print = PrintLayout::Anova, l.printName = "Spearman rho Correlation";
    l.columns = 4, l.widths = "34%,90,90,90", l.alignTo = 3, l.ruleTo = 3;
    l.headings = {T::StatVariables, T::StatRhoCoef1, T::StatPLessThan, T::StatCount};
    l.yCaption = T::StatYOrdinalVar, l.xCaption = T::StatXOrdinalVar;
  }
  {
    auto& l = at(16);
    l.print = PrintLayout::RankTest3, l.printName = "Point-Biserial Correlation";
    l.columns = 4, l.widths = "50%,90,90,90", l.alignTo = 3, l.ruleTo = 3;
    l.headings = {T::StatVariables, T::StatCoef, T::StatPLessThan, T::StatCount};
    l.yCaption = T::StatYIntervalVar, l.xCaption = T::StatXNominalVar;
  }
  {
    auto& l = at(17);
    l.print = PrintLayout::RankTest3, l.printName = "Mann-Whitney";
    l.columns = 4, l.widths = "50%,140,90,90", l.alignTo = 3, l.ruleTo = 3;
    l.headings = {T::StatVariables, T::StatU, T::StatPLessThan, T::StatCount};
    l.yCaption = T::StatOrdinalVar, l.xCaption = T::StatCategoryVar;
  }
  {
    auto& l = at(18);
    l.print = PrintLayout::RankTest4, l.printName = "Kruskal-Wallis";
    l.columns = 4, l.widths = "36%,90,90,90", l.alignTo = 3, l.ruleTo = 3;
    l.headings = {T::StatVariables, T::StatH, T::StatPLessThan, T::StatCount};
    l.yCaption = T::StatOrdinalVar, l.xCaption = W::ListDVCatVar;
  }
  {
    auto& l = at(19);
    l.print = PrintLayout::RankTest4, l.printName = "Paired T-Test of Means";
    l.columns = 6, l.widths = "34%,90,90,90,80,90", l.alignTo = 5, l.ruleTo = 5;
    l.headings = {T::StatVariables, W::ListDVSample, W::ListIVSampleB, AMinusB, T::StatPLessThan, T::StatCount};
    l.yCaption = W::ListDVSample, l.xCaption = W::ListIVSampleB, l.op = false;
  }
  {
    // Six columns; the sixth stays empty, without heading, rule or alignment.
    auto& l = at(20);
    l.print = PrintLayout::RankTest4, l.printName = "Wilcoxon Rank";
    l.columns = 6, l.widths = "35%,110,90,90,90,90", l.alignTo = 4, l.ruleTo = 4;
    l.headings = {T::StatVariables, T::StatZStat, T::StatPLessThan, T::StatExact, T::StatCount};
    l.yCaption = W::ListDVSample, l.xCaption = W::ListIVSampleB, l.op = false;
  }
  return {v.begin(), v.end()};
}

}  // namespace

std::span<const CodeLayout> Layouts() {
  static const std::vector<CodeLayout> layouts = BuildLayouts();
  return layouts;
}

const CodeLayout* Layout(double code) {
  for (const auto& l : Layouts())
    if (code == l.code) return &l;
  return nullptr;
}

std::pair<TextFn, TextFn> RoleCaptions(double code) {
  // Repeated samples has an analysis variable, though its slots are never offered.
  if (code == 10) return {W::MainLabelOptionsAnalVar, nullptr};
  const CodeLayout* l = Layout(code);
  return l ? std::pair<TextFn, TextFn>{l->yCaption, l->xCaption} : std::pair<TextFn, TextFn>{nullptr, nullptr};
}

}  // namespace ExploreLayout

namespace MainWindow {

namespace {

using namespace ExploreLayout;

constexpr auto kRule = ui::Border::ThinSolid;
constexpr int kThinSolidLines = 3;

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

void PlaceSlots(const CodeLayout& l) {
  if (l.yCaption) ExploreDVList.AddRow(l.yCaption(""));
  if (l.xCaption) ExploreIVList.AddRow(l.xCaption(""));
  if (l.opWord) ExploreOp.SetText(l.opWord(""));
  if (l.wideX) ExploreIVList.SetWidth(Canvas8.Width() - 240);
  if (!l.ySlot) ExploreDVList.SetVisible(false);
  if (!l.xSlot) ExploreIVList.SetVisible(false);
  if (!l.op) ExploreOp.SetVisible(false);
  if (l.click1Hidden) ExploreClick1.SetVisible(false);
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
    for (int c = 1; c < l.columns; ++c) g.SetHeading(c, "");
    g.SetGridLines(g.GridLinesHorizontal(), kThinSolidLines);
  }
  if (!l.headings.empty()) {
    if (g.ListCount() == 0) g.AddRow(l.keepCell0 ? l.headings[0]("") : std::string());
    for (std::size_t c = l.keepCell0 ? 1 : 0; c < l.headings.size(); ++c)
      g.SetCell(0, static_cast<int>(c), l.headings[c](""));
    g.SetRowPicture(0, std::string(OutputLog::ReportPicture));
  }
  for (int c = 0; c < l.columns; ++c) g.SetColumnAlignment(c, ui::Align::Default);
  g.SetColumnAlignment(0, l.align0);
  for (int c = 1; c <= l.alignTo; ++c) g.SetColumnAlignment(c, l.alignRest);
}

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

void LayOutCode(const CodeLayout& l, double fullHeight) {
  ui::ListBox& g = ExploreListbox;
  if (l.chart) {
    Canvas6.SetHeight(GraphCanvas.Top() - (Canvas6.Top() + 14));
    if (!Tools1::ChartOn) GraphCanvas.SetVisible(true);
  } else {
    Canvas6.SetHeight(static_cast<int>(std::trunc(fullHeight)));
    GraphCanvas.SetVisible(false);
  }
  PlaceSlots(l);
  WriteSampleBox(l.box);

  const bool changed = Stats1::StatProc != Tools1::StatProcOld;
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
  if (!apply) return;
  LayGrid(l);
  if (holds) {
    Reload(l);
    g.SetVisible(true);
    if (l.when == LayoutWhen::Always) HelpMsg.SetVisible(false);
  } else if (l.when == LayoutWhen::Always && changed && Chart11::ExploreAll) {
    g.DeleteAllRows();
  }
  if (l.ruleTo >= 0 && g.ListCount() > 0)
    for (int c = 0; c <= l.ruleTo; ++c) g.SetCellBorderBottom(0, c, kRule);
}

void Preamble(double code) {
  ui::ListBox& g = ExploreListbox;
  if (code != Tools1::StatProcOld || Explore::ExploreResetYes) {
    Explore::ExploreResetYes = false;
    g.SetGridLines(g.GridLinesHorizontal(), 0);
    g.DeleteAllRows();
    g.SetVisible(false);
  }
  Canvas8.SetLeft(Canvas6.Left() - 10);
  Canvas8.SetWidth(Canvas6.Width() - 100);
  if (code != 1) {
    Chart11::CArray1.Redim(0, 0);
    Chart11::XYPoints.reset();
  }
  ExploreOp.SetVisible(true);
  ExploreDVList.SetVisible(true);
  ExploreIVList.SetVisible(true);
  ExploreClick1.SetLeft(ExploreDVList.Left() + ExploreDVList.Width() + 5);
  ExploreOut2.SetTextColor(ui::RGB(0, 0, 0));
  ExploreOut3.SetTextColor(ui::RGB(0, 0, 0));
  ExploreDVList.DeleteAllRows();
  ExploreIVList.DeleteAllRows();
  ExploreOp.SetText(TranslationMainWindow::MainLabelOptionsBy(""));
  ExploreIVList.SetWidth(150);
  for (ui::ListBox* list : {&VarList, &DVList, &CtlVar, &IVList}) list->SetListIndex(-1);
  g.SetLeft(Canvas6.Left() + 5);
  g.SetTop(Canvas6.Top() + 5);
  g.SetWidth(Canvas6.Width() - 5);
}

void Tail(double code) {
  ExploreClick2.SetLeft(ExploreIVList.Left() + ExploreIVList.Width() + 5);
  GraphCanvas.SetLeft(Canvas6.Left());
  GraphCanvas.SetWidth(Controls.Width() - (Canvas6.Left() + 20));
  const bool box = code == 2 || code == 6 || code == 7 || code == 10 || code == 12;
  Canvas7.SetVisible(GraphCanvas.Width() >= 665 && box);
  if (Chart11::ExploreAll) {
    if (code != 9 && code != 10) ExploreClick1.SetVisible(true);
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
  if (GraphCanvas.Visible()) GraphCanvas.Refresh();
  ExploreListbox.SetHeight(Canvas6.Height() - 4);
  if (Routines.AdjustBackground) Routines.AdjustBackground();
  if (Routines.ToolbarUpdate) Routines.ToolbarUpdate();
  if (Hooks.toolbarChanged) Hooks.toolbarChanged();
}

}  // namespace

void ExploreFormat(double code) {
  const double fullHeight = TabPanel1.Height() - (Chart11::ExploreAll ? 96.0 : 60.0);
  ExploreListbox.BeginUpdate();
  Preamble(code);
  if (const CodeLayout* l = Layout(code)) {
    LayOutCode(*l, fullHeight);
  } else {
    Canvas6.SetHeight(static_cast<int>(std::trunc(fullHeight)));
    GraphCanvas.SetVisible(false);
  }
  Tail(code);
  ExploreListbox.EndUpdate();
}

}  // namespace MainWindow
