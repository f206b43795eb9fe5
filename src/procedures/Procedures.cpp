#include "procedures/Procedures.h"

#include <cmath>
#include <initializer_list>

#include "model/Tools1Format.h"
#include "output/ExploreStore.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "texts/InterfaceTexts.h"

namespace Stats1 {

ProcedureTable Procedures;

namespace {

using Rows = std::vector<MainWindow::OptionRow>;

Rows Join(std::initializer_list<Rows> parts) {
  Rows all;
  for (const Rows& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The logistic regression's cut point as the field shows it, ".50", written with the
// decimal separator in force: the run reads the field with that separator.
std::string CutPointText(const std::string&) { return Tools1::FormatMasked(0.5, "#.00"); }

}  // namespace

std::span<const ProcedureRow> ProcedureRows() {
  using namespace TranslationMainWindow;
  using S = ProcedureShape;
  using T = ProcedureTable;
  using namespace MainWindow;
  namespace W = TranslationMainWindow;
  using O = OptionSet;
  namespace E = Explore;
  using K = E::Keep;
  using F = E::SaveFlag;
  using R = E::Rules;
  using Er = E::ErrorRows;
  using C = E::ChartData;
  using L = E::LogTitle;
  // Settings that several procedures make alike, joined in where their rows make them.
  // The two group fields of the t test and the Mann-Whitney test.
  static const Rows twoGroups = {
      {&IVList, O::ShownUnlessAll},
      {nullptr, O::Headings},
      {&StaticText3, O::Text, 0, false, {W::MainLabelOptionsGrpA, nullptr}},
      {&StaticText4, O::Text, 0, false, {W::MainLabelOptionsGrpB, nullptr}},
      {&OpBox1, O::Text, 0, false, {nullptr, ""}},
      {&OpBox2, O::Text, 0, false, {nullptr, ""}},
      {&StaticText3, O::Top, 50},
      {&StaticText4, O::Top, 80},
      {&StaticText3, O::Left, 20},
      {&StaticText4, O::Left, 20},
      {&OpBox1, O::Top, 50},
      {&OpBox2, O::Top, 80},
      {&OpBox1, O::Left, 100},
      {&OpBox2, O::Left, 100},
      {&StaticText3, O::Visible, 0, true},
      {&StaticText4, O::Visible, 0, true},
      {&OpBox1, O::Visible, 0, true},
      {&OpBox2, O::Visible, 0, true},
  };
  // The descriptive-statistics box of the Kruskal-Wallis test and the two paired tests.
  static const Rows rankTests = {
      {&IVList, O::ShownUnlessAll},
      {nullptr, O::Headings},
      {&CheckBox1, O::Caption, 0, false, {W::MainLabelOptionsDStats, nullptr}},
      {&CheckBox1, O::Top, 40},
      {&CheckBox1, O::Left, 20},
      {&CheckBox1, O::Visible, 0, true},
  };
  // The correlations' one role list and their first radio button, matrix mode...
  static const Rows matrix = {
      {&IVList, O::Enabled, 0, false},
      {&IVList, O::RemoveRows},
      {nullptr, O::NoSecond},
      {nullptr, O::DVTitle, 0, false, {W::ListDVAnalyze, nullptr}},
      {nullptr, O::IVTitle, 0, false, {nullptr, " "}},
      {&IVList, O::Visible, 0, false},
      {nullptr, O::Headings},
      {&RadioOp1, O::Caption, 0, false, {W::MainLabelOptionsMatrix, nullptr}},
      {&RadioOp1, O::Top, 40},
      {&RadioOp1, O::Left, 20},
  };
  // ...and the places of both radio buttons.
  static const Rows matrixRadios = {
      {&RadioOp2, O::Top, 70},
      {&RadioOp2, O::Left, 20},
      {&RadioOp1, O::Visible, 0, true},
      {&RadioOp2, O::Visible, 0, true},
  };
  // The role lists of the two regressions.
  static const Rows regression = {
      {&IVList, O::Enabled, 0, true},
      {&ComboBox1, O::Decimals, 0, false},
      {nullptr, O::DVTitle, 0, false, {W::ListDVDependent, nullptr}},
      {nullptr, O::IVTitle, 0, false, {W::ListIVIndependent, nullptr}},
      {&IVList, O::ShownUnlessAll},
      {nullptr, O::Headings},
  };
  // The sampling procedures: no control filter, a sample size field and their own Run.
  static const Rows sampling = {
      {&CtlVar, O::RemoveRows},
      {&CtlVar, O::Enabled, 0, false},
      {&CtlVal, O::Text, 0, false, {nullptr, ""}},
      {&CtlVal, O::Enabled, 0, false},
      {&CtlOp1, O::Enabled, 0, false},
      {nullptr, O::NoControl},
      {nullptr, O::Headings},
      {&StaticText3, O::Text, 0, false, {W::MainLabelOptionsSampleN2, nullptr}},
      {&StaticText3, O::Width, 80},
      {&OpBox1, O::Text, 0, false, {nullptr, ""}},
      {&OpBox1, O::Width, 50},
      {&StaticText3, O::Top, 34},
      {&OpBox1, O::Top, 34},
      {&RunRandom, O::Top, 100},
      {&OpBox1, O::Left, 100},
      {&OpBox1, O::Visible, 0, true},
      {&StaticText3, O::Visible, 0, true},
      {&StaticText3, O::Left, 20},
      {&RunRandom, O::Left, 25},
      {&RunRandom, O::Caption, 0, false, {nullptr, "Run"}},
      {&RunRandom, O::Visible, 0, true},
      {&RunRandom, O::Enabled, 0, true},
      {nullptr, O::RunItem, 0, false},
      {nullptr, O::HelpSampling},
  };
  // The paired t test and the Wilcoxon signed-rank test choose alike.
  static const Rows paired = Join({
      {
          {&IVList, O::Enabled, 0, true},
          {nullptr, O::DVTitle, 0, false, {W::ListDVSample, nullptr}},
          {nullptr, O::IVTitle, 0, false, {W::ListIVSampleB, nullptr}},
      },
      rankTests,
      {
          {&PairedLabel, O::Text, 0, false, {nullptr, "Sample A - B"}},
          {&PairedLabel, O::Visible, 0, true},
          {nullptr, O::Help},
      },
  });
  // The rows in list order.
  static const ProcedureRow rows[] = {
      {.text = StatListFreq, .code = 1, .shape = S::OneVariable, .routine = &T::ProcFreq,
       .result = {.store = &E::ExploreFreq, .keep = K::NewRows, .lastText = 3, .flag = F::Rule, .rules = R::FlagRule, .chart = C::Counts, .logName = "Freq", .title = L::One},
       .options = {
           {&CheckBox1, O::Caption, 0, false, {W::MainLabelOptionsChiSq, nullptr}},
           {&CheckBox1, O::Top, 40},
           {&CheckBox1, O::Left, 20},
           {&CheckBox2, O::Caption, 0, false, {W::MainLabelOptionsPareto, nullptr}},
           {&CheckBox2, O::Top, 70},
           {&CheckBox2, O::Left, 20},
           {&CheckBox1, O::Visible, 0, true},
           {&CheckBox2, O::Visible, 0, true},
           {nullptr, O::DVTitle, 0, false, {W::ListDVAnalyze, nullptr}},
           {nullptr, O::IVTitle, 0, false, {nullptr, " "}},
           {&IVList, O::Visible, 0, false},
           {nullptr, O::Headings},
           {&IVList, O::Enabled, 0, false},
           {nullptr, O::Help},
       }},
      {.text = StatListList, .code = 11, .shape = S::WholeList, .routine = &T::ProcList, .perControlValue = false,
       .result = {.store = &E::ExploreListList, .keep = K::Listing, .logName = "List Variables", .title = L::Joined},
       .options = {
           {&IVList, O::Enabled, 0, false},
           {&DVList, O::Enabled, 0, true},
           {&Canvas6, O::BelowVarList, 62},
           {nullptr, O::DVTitle, 0, false, {W::ListDVAnalyze, nullptr}},
           {nullptr, O::IVTitle, 0, false, {nullptr, " "}},
           {&IVList, O::Visible, 0, false},
           {nullptr, O::Headings},
           {&StaticText3, O::Text, 0, false, {W::MainLabelOptionsObs, nullptr}},
           {&StaticText3, O::Width, 90},
           {&OpBox1, O::Text, 0, false, {nullptr, ""}},
           {&OpBox1, O::Width, 40},
           {&StaticText3, O::Top, 44},
           {&OpBox1, O::Top, 70},
           {&OpBox1, O::Visible, 0, true},
           {&StaticText3, O::Visible, 0, true},
           {&StaticText3, O::Left, 40},
           {&OpBox1, O::Left, 60},
           {nullptr, O::Help},
       }},
      {.text = StatListDesc, .code = 2, .shape = S::OneVariable, .routine = &T::ProcDescriptive,
       .result = {.store = &E::ExploreD, .keep = K::ChartRows, .chart = C::Classes, .logName = "Desc", .title = L::One},
       .options = {
           {&ComboBox1, O::Decimals, 0, false},
           {&StaticText3, O::Top, 69},
           {&StaticText3, O::Left, 23},
           {&StaticText3, O::Text, 0, false, {W::MainLabelOptionsDecimals, nullptr}},
           {&ComboBox1, O::Top, 67},
           {&ComboBox1, O::Left, 90},
           {&ComboBox1, O::ListIndex, 4},
           {&ComboBox1, O::Visible, 0, true},
           {&CheckBox1, O::Caption, 0, false, {W::MainLabelOptionsSaveZ, nullptr}},
           {&CheckBox1, O::Top, 40},
           {&CheckBox1, O::Left, 20},
           {&CheckBox2, O::Left, 20},
           {&CheckBox3, O::Left, 20},
           {&CheckBox2, O::Caption, 0, false, {W::MainLabelOptionsBarChart, nullptr}},
           {&CheckBox3, O::Caption, 0, false, {W::MainLabelOptionsRootMean, nullptr}},
           {&CheckBox2, O::Top, 102},
           {&CheckBox3, O::Top, 135},
           {&StaticText3, O::Visible, 0, true},
           {&CheckBox1, O::Visible, 0, true},
           {&CheckBox2, O::Visible, 0, true},
           {&CheckBox3, O::Visible, 0, true},
           {&IVList, O::Enabled, 0, false},
           {nullptr, O::DVTitle, 0, false, {W::ListDVAnalyze, nullptr}},
           {nullptr, O::IVTitle, 0, false, {nullptr, " "}},
           {&IVList, O::Visible, 0, false},
           {nullptr, O::Headings},
           {nullptr, O::Help},
       }},
      {.text = StatListExplore, .code = 13, .shape = S::ByGroup, .routine = &T::ProcDescriptive,
       .result = {.store = &E::ExploreMean1, .keep = K::Means, .logName = "Exp", .title = L::Pair},
       .options = {
           {&IVList, O::Enabled, 0, true},
           {&DVList, O::Enabled, 0, true},
           {&ComboBox1, O::Decimals, 0, true},
           {nullptr, O::DVTitle, 0, false, {W::ListDVContinuous, nullptr}},
           {nullptr, O::IVTitle, 0, false, {W::ListIVCategorical, nullptr}},
           {&IVList, O::ShownUnlessAll},
           {nullptr, O::Headings},
           {&StaticText3, O::Top, 47},
           {&StaticText3, O::Left, 20},
           {&StaticText3, O::Text, 0, false, {W::MainLabelOptionsDecimals, nullptr}},
           {&StaticText3, O::Width, 57},
           {&ComboBox1, O::Top, 45},
           {&ComboBox1, O::Left, 90},
           {&StaticText3, O::Visible, 0, true},
           {&ComboBox1, O::Visible, 0, true},
           {&ComboBox1, O::ListIndex, 0},
           {&RunRandom, O::Top, 90},
           {&RunRandom, O::Left, 25},
           {&RunRandom, O::Caption, 0, false, {W::MainLabelOptionsLimit, nullptr}},
           {&RunRandom, O::Visible, 0, true},
           {&RunRandom, O::Enabled, 0, true},
           {nullptr, O::Help},
       }},
      {.text = StatListXtab, .code = 3, .shape = S::Pair, .routine = &T::ProcXtab,
       .result = {.store = &E::ExploreXtab, .keep = K::NewRows, .lastText = 60, .flag = F::Rule, .rules = R::Xtab, .error = Er::LineThenBlanks, .logName = "Xtab", .title = L::PairWide},
       .options = {
           {&IVList, O::Enabled, 0, true},
           {nullptr, O::DVTitle, 0, false, {W::ListDVRow, nullptr}},
           {nullptr, O::IVTitle, 0, false, {W::ListIVColumn, nullptr}},
           {&IVList, O::ShownUnlessAll},
           {nullptr, O::Headings},
           {&CheckBox1, O::Caption, 0, false, {W::MainLabelOptionsChiSq, nullptr}},
           {&CheckBox1, O::Top, 40},
           {&CheckBox1, O::Left, 20},
           {&CheckBox2, O::Caption, 0, false, {W::MainLabelOptionsAssoc, nullptr}},
           {&CheckBox2, O::Top, 70},
           {&CheckBox2, O::Left, 20},
           {&CheckBox1, O::Visible, 0, true},
           {&CheckBox2, O::Visible, 0, true},
           {&RunRandom, O::Top, 100},
           {&RunRandom, O::Left, 25},
           {&RunRandom, O::Caption, 0, false, {W::MainLabelOptionsCellOp, nullptr}},
           {&RunRandom, O::Visible, 0, true},
           {&RunRandom, O::Enabled, 0, true},
           {nullptr, O::Help},
       }},
      {.text = StatListTtest, .code = 4, .shape = S::Pair, .routine = &T::ExploreTTest,
       .result = {.store = &E::ExploreT, .keep = K::NewRows, .lastText = 3, .flag = F::RunStart, .rules = R::FlagRule, .error = Er::LineThenBlanks, .logName = "t Test", .title = L::Pair},
       .options = Join({
           {
               {&IVList, O::Enabled, 0, true},
               {nullptr, O::DVTitle, 0, false, {W::ListDVContinuous, nullptr}},
               {nullptr, O::IVTitle, 0, false, {W::ListIVCategorical, nullptr}},
           },
           twoGroups,
           {
               {&PairedLabel, O::Text, 0, false, {nullptr, "Group A - B"}},
               {&PairedLabel, O::Visible, 0, true},
               {nullptr, O::Help},
           },
       })},
      {.text = StatListPaired, .code = 19, .shape = S::Pair, .routine = &T::ProcTTestPaired,
       .result = {.store = &E::ExplorePairedT, .keep = K::NewRows, .lastText = 5, .rules = R::HeadRule, .error = Er::BlankThenLine, .logName = "Paired t test", .title = L::Pair},
       .options = paired},
      {.text = StatListWilcox, .code = 20, .shape = S::Pair, .routine = &T::ProcWilcoxonSignedR, .statusName = "Wilcoxon Signed Rank",
       .result = {.store = &E::ExploreWilcoxon, .keep = K::NewRows, .lastText = 4, .rules = R::HeadRule, .logName = "Wilcoxon S-Rank", .title = L::Pair},
       .options = paired},
      {.text = StatListMann, .code = 17, .shape = S::Pair, .routine = &T::ExploreMWhitney,
       .result = {.store = &E::ExploreMannWhitney, .keep = K::NewRows, .lastText = 3, .rules = R::HeadRule, .error = Er::BlankThenLine, .logName = "Mann Whitney", .title = L::Pair},
       .options = Join({
           {
               {&IVList, O::Enabled, 0, true},
               {nullptr, O::DVTitle, 0, false, {W::ListDVOrdinal, nullptr}},
               {nullptr, O::IVTitle, 0, false, {W::ListIVCategorical, nullptr}},
           },
           twoGroups,
           {
               {nullptr, O::Help},
           },
       })},
      {.text = StatListAnova, .code = 5, .shape = S::Pair, .routine = &T::ProcANOVA,
       .result = {.store = &E::ExploreANOVA, .keep = K::NewRows, .lastText = 4, .rules = R::Picture0, .logName = "ANOVA", .title = L::Pair},
       .options = {
           {&IVList, O::Enabled, 0, true},
           {nullptr, O::DVTitle, 0, false, {W::ListDVContinuous, nullptr}},
           {nullptr, O::IVTitle, 0, false, {W::ListIVCategorical, nullptr}},
           {&IVList, O::ShownUnlessAll},
           {nullptr, O::Headings},
           {&CheckBox1, O::Caption, 0, false, {W::MainLabelOptionsDStats, nullptr}},
           {&CheckBox2, O::Caption, 0, false, {W::MainLabelOptionsPHoc, nullptr}},
           {&CheckBox1, O::Top, 40},
           {&CheckBox1, O::Left, 20},
           {&CheckBox2, O::Top, 70},
           {&CheckBox2, O::Left, 20},
           {&CheckBox1, O::Visible, 0, true},
           {&CheckBox2, O::Visible, 0, true},
           {nullptr, O::Help},
       }},
      {.text = StatListKruskal, .code = 18, .shape = S::Pair, .routine = &T::ProcKruskalWallis,
       .result = {.store = &E::ExploreKruskalWall, .keep = K::NewRows, .lastText = 3, .rules = R::HeadRule, .logName = "Kruskal Wallis", .title = L::Pair},
       .options = Join({
           {
               {&IVList, O::Enabled, 0, true},
               {nullptr, O::DVTitle, 0, false, {W::ListDVOrdinal, nullptr}},
               {nullptr, O::IVTitle, 0, false, {W::ListIVCategorical, nullptr}},
           },
           rankTests,
           {
               {nullptr, O::Help},
           },
       })},
      {.text = StatListPearson, .code = 6, .shape = S::Matrix, .routine = &T::ProcCorrelationMatrix, .perControlValue = false, .statusName = "Pearson Correlation",
       .result = {.store = &E::ExploreXY, .keep = K::ChartRows, .chart = C::Scatter, .logName = "Plot", .title = L::Times, .matrixTitle = "Correlation Matrix"},
       .options = Join({
           matrix,
           {
               {&RadioOp2, O::Caption, 0, false, {W::MainLabelOptionsScatter, nullptr}},
           },
           matrixRadios,
           {
               {nullptr, O::Correlation, 0, true},
               {&RadioOp1, O::Value, 0, true},
               {nullptr, O::Help},
           },
       })},
      {.text = StatListRho, .code = 15, .shape = S::Matrix, .routine = &T::ProcSpearman, .perControlValue = false,
       .result = {.store = &E::ExploreSpearman, .keep = K::NewRows, .lastText = 3, .flag = F::Rule, .rules = R::FlagRule, .logName = "Spearman", .title = L::Pair, .matrixTitle = "Spearman Matrix"},
       .options = Join({
           matrix,
           {
               {&RadioOp2, O::Caption, 0, false, {W::MainLabelOptionsNoMatrix, nullptr}},
           },
           matrixRadios,
           {
               {nullptr, O::Correlation, 0, false},
               {&RadioOp1, O::Value, 0, false},
               {&RadioOp2, O::Value, 0, true},
               {nullptr, O::Help},
           },
       })},
      {.text = StatListBiserial, .code = 16, .shape = S::Pair, .routine = &T::ExplorePBiserial,
       .result = {.store = &E::ExploreBiserial, .keep = K::NewRows, .lastText = 3, .rules = R::HeadRule, .logName = "Point Biserial", .title = L::Pair},
       .options = {
           {&IVList, O::Enabled, 0, true},
           {nullptr, O::DVTitle, 0, false, {W::ListDVContinuous, nullptr}},
           {nullptr, O::IVTitle, 0, false, {W::ListIVCategorical, nullptr}},
           {&IVList, O::ShownUnlessAll},
           {nullptr, O::Headings},
           {&CheckBox1, O::Caption, 0, false, {W::MainLabelOptionsDStats, nullptr}},
           {&CheckBox2, O::Caption, 0, false, {W::MainLabelOptionsEqVar, nullptr}},
           {&CheckBox1, O::Top, 40},
           {&CheckBox1, O::Left, 20},
           {&CheckBox2, O::Top, 70},
           {&CheckBox2, O::Left, 20},
           {&CheckBox1, O::Visible, 0, true},
           {&CheckBox2, O::Visible, 0, true},
           {nullptr, O::Correlation, 0, false},
           {nullptr, O::Help},
       }},
      {.text = StatListOls, .code = 7, .shape = S::OneVariable, .routine = &T::OLS,
       .result = {.store = &E::ExploreOLS2, .keep = K::ChartRows, .error = Er::TwoCells, .logName = "OLS", .title = L::One},
       .options = Join({
           regression,
           {
               {&CheckBox1, O::Caption, 0, false, {W::MainLabelOptionsSaveR, nullptr}},
               {&CheckBox2, O::Caption, 0, false, {W::MainLabelOptionsSaveP, nullptr}},
               {&CheckBox3, O::Caption, 0, false, {W::MainLabelOptionsConstant, nullptr}},
               {&CheckBox1, O::Top, 35},
               {&CheckBox1, O::Left, 18},
               {&CheckBox2, O::Top, 65},
               {&CheckBox2, O::Left, 18},
               {&CheckBox1, O::Visible, 0, true},
               {&CheckBox2, O::Visible, 0, true},
               {&CheckBox3, O::Visible, 0, true},
               {&StaticText3, O::Top, 100},
               {&StaticText3, O::Text, 0, false, {W::MainLabelOptionsDecimals, nullptr}},
               {&StaticText3, O::Left, 20},
               {&ComboBox1, O::Top, 98},
               {&ComboBox1, O::Left, 90},
               {&ComboBox1, O::ListIndex, 4},
               {&ComboBox1, O::Visible, 0, true},
               {&CheckBox3, O::Top, 135},
               {&CheckBox3, O::Left, 18},
               {&StaticText3, O::Visible, 0, true},
               {nullptr, O::Help},
           },
       })},
      {.text = StatListLog, .code = 8, .shape = S::OneVariable, .routine = &T::Logistic,
       .result = {.store = &E::ExploreLog, .keep = K::NewRows, .lastText = 1, .rules = R::Picture0, .error = Er::TwoCells, .logName = "Logistic", .title = L::One},
       .options = Join({
           regression,
           {
               {&CheckBox1, O::Caption, 0, false, {W::MainLabelOptionsSaveP, nullptr}},
               {&CheckBox1, O::Top, 40},
               {&CheckBox1, O::Left, 18},
               {&CheckBox1, O::Visible, 0, true},
               {&StaticText3, O::Top, 75},
               {&StaticText3, O::Text, 0, false, {W::MainLabelOptionsDecimals, nullptr}},
               {&StaticText3, O::Left, 20},
               {&ComboBox1, O::Top, 73},
               {&ComboBox1, O::Left, 90},
               {&ComboBox1, O::ListIndex, 4},
               {&ComboBox1, O::Visible, 0, true},
               {&StaticText3, O::Visible, 0, true},
               {&StaticText4, O::Text, 0, false, {nullptr, "Cut Point"}},
               {&StaticText4, O::Width, 60},
               {&StaticText4, O::Top, 110},
               {&StaticText4, O::Left, 20},
               {&OpBox1, O::Text, 0, false, {CutPointText, nullptr}},
               {&OpBox1, O::Top, 110},
               {&OpBox1, O::Left, 90},
               {&StaticText4, O::Visible, 0, true},
               {&OpBox1, O::Visible, 0, true},
               {nullptr, O::Help},
           },
       })},
      {.text = StatListDiag, .code = 12, .shape = S::Pair, .routine = &T::ProcDiagnostic,
       .result = {.store = &E::ExploreDiag, .keep = K::Diagnostic, .chart = C::Roc, .logName = "Diagnostic", .title = L::One},
       .options = {
           {&IVList, O::Enabled, 0, true},
           {&DVList, O::Enabled, 0, true},
           {nullptr, O::DVTitle, 0, false, {W::ListDVTestVar, nullptr}},
           {nullptr, O::IVTitle, 0, false, {W::ListIVGold, nullptr}},
           {&IVList, O::ShownUnlessAll},
           {nullptr, O::Headings},
           {&CheckBox1, O::Caption, 0, false, {W::MainLabelOptionsDef, nullptr}},
           {&CheckBox1, O::Top, 40},
           {&CheckBox1, O::Left, 20},
           {&CheckBox1, O::Visible, 0, true},
           {nullptr, O::Help},
       }},
      {.text = StatListRandom, .code = 9, .shape = S::NoVariables, .routine = &T::ProcRandSample, .perControlValue = false,
       .result = {.keep = K::Nothing},
       .options = Join({
           {
               {&IVList, O::Enabled, 0, false},
               {&DVList, O::Enabled, 0, false},
               {&DVList, O::RemoveRows},
               {nullptr, O::DVTitle, 0, false, {nullptr, " "}},
               {nullptr, O::IVTitle, 0, false, {nullptr, " "}},
           },
           sampling,
       })},
      {.text = StatListRepeated, .code = 10, .shape = S::OneVariable, .routine = &T::ProcRandIter, .perControlValue = false,
       .result = {.store = &E::ExploreD, .keep = K::ChartRows, .logName = "Desc", .title = L::One},
       .options = Join({
           {
               {&IVList, O::Enabled, 0, false},
               {&DVList, O::Enabled, 0, true},
               {nullptr, O::DVTitle, 0, false, {W::ListDVSample2, nullptr}},
               {nullptr, O::IVTitle, 0, false, {nullptr, " "}},
               {&IVList, O::Visible, 0, false},
           },
           sampling,
           {
               {&StaticText4, O::Text, 0, false, {W::MainLabelOptionsIterations, nullptr}},
               {&StaticText4, O::Width, 60},
               {&OpBox2, O::Text, 0, false, {nullptr, ""}},
               {&OpBox2, O::Width, 50},
               {&StaticText4, O::Top, 60},
               {&OpBox2, O::Top, 60},
               {&StaticText4, O::Visible, 0, true},
               {&OpBox2, O::Visible, 0, true},
               {&StaticText4, O::Left, 20},
               {&OpBox2, O::Left, 100},
           },
       })},
      {.text = StatListTax, .code = 14, .shape = S::Pair, .routine = &T::RunAppraisal,
       .result = {.store = &E::ExploreReal, .keep = K::NewRows, .lastText = 1, .flag = F::Rule, .rules = R::FlagRule, .counted = false, .error = Er::LineThenBlanks, .logName = "Appraisal", .title = L::Pair},
       .options = {
           {&ComboBox1, O::Decimals, 0, false},
           {&StaticText3, O::Top, 75},
           {&StaticText3, O::Left, 20},
           {&StaticText3, O::Text, 0, false, {W::MainLabelOptionsDecimals, nullptr}},
           {&ComboBox1, O::Top, 73},
           {&ComboBox1, O::Left, 90},
           {&ComboBox1, O::ListIndex, 4},
           {&ComboBox1, O::Visible, 0, true},
           {&CheckBox1, O::Caption, 0, false, {W::MainLabelOptionsSaveRatio, nullptr}},
           {&CheckBox1, O::Top, 40},
           {&CheckBox1, O::Left, 20},
           {&CheckBox1, O::Visible, 0, true},
           {&StaticText3, O::Visible, 0, true},
           {&IVList, O::Enabled, 0, true},
           {&DVList, O::Enabled, 0, true},
           {nullptr, O::DVTitle, 0, false, {W::ListDVAppraisal, nullptr}},
           {nullptr, O::IVTitle, 0, false, {W::ListIVMarket, nullptr}},
           {&IVList, O::ShownUnlessAll},
           {nullptr, O::Headings},
           {nullptr, O::Help},
       }},
  };

  return rows;
}

const ProcedureRow* ProcedureOf(double code) {
  for (const ProcedureRow& r : ProcedureRows())
    if (r.code == code) return &r;
  return nullptr;
}

std::function<void()>* ProcedureTable::For(double code) {
  const ProcedureRow* r = ProcedureOf(code);
  return r ? &(this->*(r->routine)) : nullptr;
}

std::string ProcedureName(double code) {
  const ProcedureRow* r = ProcedureOf(code);
  return r ? r->text("") : std::string();
}

void RegisterProcedureResults() {
  Explore::ForgetResults();
  for (const ProcedureRow& r : ProcedureRows()) Explore::RegisterResult(r.code, r.result);
}

bool IsPairProcedure(double code) {
  const ProcedureRow* r = ProcedureOf(code);
  return r && r->shape == ProcedureShape::Pair;
}

}  // namespace Stats1
