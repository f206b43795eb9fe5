/*
 * Keeps the table that describes each statistical procedure and answers lookups by its code. Small
 * helpers build lists of option settings, which ProcedureRows joins into one row per procedure
 * along with its shape, its result facts and the slot of its routine. The rows name slots by
 * member pointer, so the table can be read before the routines are put into the global Procedures,
 * and For turns a code into the slot to call. ProcedureOf is the one search by code that the
 * routine, name and shape lookups share.
 */
#include "procedures/Procedures.h"

#include <cmath>
#include <initializer_list>

#include "model/Tools1Format.h"
#include "output/ExploreStore.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"
#include "procedures/ProcedureRoutines.h"
#include "texts/OptionTexts.h"
#include "texts/RoleTexts.h"
#include "texts/StatListTexts.h"

namespace Stats1 {

// Each slot is an empty std::function until an installer fills it.
ProcedureTable Procedures;

// Empties every slot, ExploreC included. The rows of ProcedureRows are untouched, so For still
// finds a slot for a known code, but that slot then holds nothing to call.
void RemoveProcedureRoutines() { Procedures = {}; }

namespace {

using namespace MainWindow;
using namespace TranslationMainWindow;
using O = OptionSet;
using Text = OptionText;
using Rows = std::vector<OptionRow>;

// Keeps the parts in the order given, which is the order the settings are made in: when two parts
// set the same thing on one control, the later one stands.
Rows Join(std::initializer_list<Rows> parts) {
  Rows all;
  for (const Rows& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The shapes the procedures' settings are made of. A top or left is counted from the
// options strip's corner.

// A setting of the role lists or the run, not of one control.
Rows Set(O what, bool flag = false) { return {{nullptr, what, 0, flag}}; }
// The help line by the help-label rule.
Rows Help() { return Set(O::Help); }
Rows Enable(ui::Control& c) { return {{&c, O::Enabled, 0, true}}; }
// A control placed and shown.
Rows Shown(ui::Control& c, int top, int left) {
  // The position comes before Visible, so the control is already in its place when it appears.
  return {{&c, O::Top, top}, {&c, O::Left, left}, {&c, O::Visible, 0, true}};
}

// The dependent variables' list alone, under its title; the second list hidden and off.
Rows OneList(Text dv) {
  // Headings copies the two titles into the lists, so it has to follow both title rows. The second
  // title is a single blank because this shape has no second role.
  return {{&IVList, O::Enabled, 0, false},
          {nullptr, O::DVTitle, 0, false, dv},
          {nullptr, O::IVTitle, 0, false, " "},
          {&IVList, O::Visible, 0, false},
          {nullptr, O::Headings}};
}
// Both role lists under their titles; the second shown unless in explore-all mode.
Rows TwoLists(Text dv, Text iv) {
  // IVList is enabled in either mode, but ShownUnlessAll leaves its visibility alone while
  // explore-all mode is on. As in OneList, Headings comes last so that it picks up the new titles.
  return {{&IVList, O::Enabled, 0, true},
          {nullptr, O::DVTitle, 0, false, dv},
          {nullptr, O::IVTitle, 0, false, iv},
          {&IVList, O::ShownUnlessAll},
          {nullptr, O::Headings}};
}
// No role list: both off, the dependent variables removed, no titles.
Rows NoLists() {
  // Turns DVList off as well as IVList. OneList and TwoLists do not set whether DVList is enabled,
  // so a row that needs it on adds Enable(DVList) itself, as code 10 does.
  return {{&IVList, O::Enabled, 0, false},
          {&DVList, O::Enabled, 0, false},
          {&DVList, O::RemoveRows},
          {nullptr, O::DVTitle, 0, false, " "},
          {nullptr, O::IVTitle, 0, false, " "},
          {nullptr, O::Headings}};
}

// A check box or radio button captioned, placed and shown.
Rows Check(ui::CheckBox& box, Text caption, int top, int left = 20) {
  // The value of the box is not set here; a procedure that needs a certain choice adds its own
  // Value row, as Matrix does for the radio buttons.
  return Join({{{&box, O::Caption, 0, false, caption}}, Shown(box, top, left)});
}
// The first two check boxes, one under the other.
Rows TwoChecks(Text first, Text second) { return Join({Check(CheckBox1, first, 40), Check(CheckBox2, second, 70)}); }
// A label or value field with its text, placed (and given a width, if one) and shown.
Rows TextAt(ui::Control& c, Text text, int top, int left, int width = 0) {
  Rows r = {{&c, O::Text, 0, false, text}};
  // A width of 0 means that no Width row is made and the control keeps the width it has.
  if (width) r.push_back({&c, O::Width, width});
  return Join({r, Shown(c, top, left)});
}
// The strip's push button captioned, placed, shown and enabled.
Rows Button(Text caption, int top) {
  // Enabling is part of the shape because showing the button does not by itself make it usable.
  return Join({{{&RunRandom, O::Caption, 0, false, caption}}, Shown(RunRandom, top, 25), Enable(RunRandom)});
}
// The decimals box beside its label: "0" to "10" with "4" chosen, or with "Auto" first
// and chosen beside a narrower label.
Rows DecimalsBox(int top, int left, bool autoFirst) {
  // The list must be filled before an item of it can be chosen. Without "Auto" the items start at
  // "0", so index 4 is "4"; with "Auto" in front index 4 would be "3", and index 0 is chosen
  // instead. The box always stands at left 90 and two units above its label: Decimals(69, 23) puts
  // the label at top 69, left 23 and the box at top 67.
  return Join({{{&ComboBox1, O::Decimals, 0, autoFirst}, {&ComboBox1, O::ListIndex, autoFirst ? 0 : 4}},
               Shown(ComboBox1, top - 2, 90),
               TextAt(StaticText3, MainLabelOptionsDecimals, top, left, autoFirst ? 57 : 0)});
}
Rows Decimals(int top, int left = 20) { return DecimalsBox(top, left, false); }
// The label is narrowed to 57, so from left 20 it ends at 77, short of the box at 90.
Rows AutoDecimals(int top) { return DecimalsBox(top, 20, true); }
// The label that names the difference the report takes ("Group A - B").
Rows Difference(const char* text) {
  // Only the pointer is kept in the row, so the text must outlive the table, as a string literal
  // does. The label's position is left as it is.
  return {{&PairedLabel, O::Text, 0, false, text}, {&PairedLabel, O::Visible, 0, true}};
}

// The two group fields of the t test and the Mann-Whitney test.
Rows TwoGroups() {
  // Each label shares its top with its field, 50 for group A and 80 for group B, with labels at
  // left 20 and fields at 100.
  return Join({TextAt(StaticText3, MainLabelOptionsGrpA, 50, 20), TextAt(StaticText4, MainLabelOptionsGrpB, 80, 20),
               TextAt(OpBox1, "", 50, 100), TextAt(OpBox2, "", 80, 100)});
}
// The paired t test and the Wilcoxon signed-rank test choose alike.
Rows Paired() {
  // Codes 19 and 20 both take this list, so a change here alters the options of both tests.
  return Join({TwoLists(ListDVSample, ListIVSampleB), Check(CheckBox1, MainLabelOptionsDStats, 40),
               Difference("Sample A - B"), Help()});
}
// The correlations: one role list of the variables and the choice of the matrix or the
// second button, the matrix chosen when matrixFirst.
Rows Matrix(Text second, bool matrixFirst) {
  // Correlation and the radio buttons have to agree. With matrixFirst (code 6) the flag and
  // RadioOp1 are set true and RadioOp2 gets no Value row; without it (code 15) the flag and
  // RadioOp1 are set false and RadioOp2 true. Since there is no second role, IVList is emptied and
  // DCX goes to 0, which clears a second variable chosen earlier.
  return Join({OneList(ListDVAnalyze), {{&IVList, O::RemoveRows}, {nullptr, O::NoSecond}},
               Check(RadioOp1, MainLabelOptionsMatrix, 40), Check(RadioOp2, second, 70),
               Set(O::Correlation, matrixFirst), {{&RadioOp1, O::Value, 0, matrixFirst}},
               matrixFirst ? Rows{} : Rows{{&RadioOp2, O::Value, 0, true}}, Help()});
}
// The sampling procedures: no control filter, a sample size field and their own Run.
Rows Sampling() {
  // NoControl goes with the emptied and disabled filter controls: it sets DCZ to 0, so no control
  // variable stays in force behind them. The toolbar's Calculate item is turned off while
  // RunRandom, captioned "Run", is shown and enabled at top 100. The label starts at left 20 with
  // width 80 and so ends where the field begins, at 100. Code 10 fits its iterations line in at
  // top 60, between this line and the button.
  return Join({{{&CtlVar, O::RemoveRows},
                {&CtlVar, O::Enabled, 0, false},
                {&CtlVal, O::Text, 0, false, ""},
                {&CtlVal, O::Enabled, 0, false},
                {&CtlOp1, O::Enabled, 0, false},
                {nullptr, O::NoControl}},
               TextAt(StaticText3, MainLabelOptionsSampleN2, 34, 20, 80), TextAt(OpBox1, "", 34, 100, 50),
               Button("Run", 100), Set(O::RunItem, false), Set(O::HelpSampling)});
}

// The logistic regression's cut point as the field shows it, ".50", written with the
// decimal separator in force: the run reads the field with that separator.
std::string CutPointText(const std::string&) { return Tools1::FormatMasked(0.5, "#.00"); }

}  // namespace

// The rows are built once, on the first call, and live until the program ends, so spans and row
// pointers taken from them stay valid. Localised texts are stored as functions and fetched when
// read, so building the table early does not fix their language, nor the decimal separator of the
// cut point. Designated initialisers must follow the order in which the members are declared, and
// a member left out takes its default. Codes must be unique, but routines and stores may be
// shared: codes 2 and 13 run ProcDescriptive, and codes 2 and 10 keep their results in ExploreD.
std::span<const ProcedureRow> ProcedureRows() {
  using S = ProcedureShape;
  using T = ProcedureTable;
  namespace E = Explore;
  using K = E::Keep;
  using F = E::SaveFlag;
  using R = E::Rules;
  using Er = E::ErrorRows;
  using C = E::ChartData;
  using L = E::LogTitle;
  using W = MainWindow::RoutineTable;
  using A = ComputedAhead;
  // The rows in list order: the list text, code, shape and routine; the result facts;
  // the settings of the options strip and the role lists.
  static const ProcedureRow rows[] = {
      {.text = StatListFreq, .code = 1, .shape = S::OneVariable, .routine = &T::ProcFreq, .ahead = A::Counted,
       .result = {.store = &E::ExploreFreq, .keep = K::NewRows, .lastText = 3, .flag = F::Rule, .rules = R::FlagRule, .chart = C::Counts, .logName = "Freq", .title = L::One},
       .options = Join({OneList(ListDVAnalyze), TwoChecks(MainLabelOptionsChiSq, MainLabelOptionsPareto), Help()})},
      {.text = StatListList, .code = 11, .shape = S::WholeList, .routine = &T::ProcList, .perControlValue = false, .runsCounted = 1,
       .result = {.store = &E::ExploreListList, .keep = K::Listing, .logName = "List Variables", .title = L::Joined},
       .options = Join({OneList(ListDVAnalyze), Enable(DVList), {{&Canvas6, O::BelowVarList, 62}},
                        TextAt(StaticText3, MainLabelOptionsObs, 44, 40, 90), TextAt(OpBox1, "", 70, 60, 40), Help()})},
      {.text = StatListDesc, .code = 2, .shape = S::OneVariable, .routine = &T::ProcDescriptive, .runsCounted = 1,
       .histogram = &W::ExploreDSave, .ahead = A::Described,
       .result = {.store = &E::ExploreD, .keep = K::ChartRows, .chart = C::Classes, .logName = "Desc", .title = L::One},
       .options = Join({OneList(ListDVAnalyze), Decimals(69, 23), Check(CheckBox1, MainLabelOptionsSaveZ, 40),
                        Check(CheckBox2, MainLabelOptionsBarChart, 102),
                        Check(CheckBox3, MainLabelOptionsRootMean, 135), Help()})},
      {.text = StatListExplore, .code = 13, .shape = S::ByGroup, .routine = &T::ProcDescriptive, .runsCounted = 1,
       .result = {.store = &E::ExploreMean1, .keep = K::Means, .logName = "Exp", .title = L::Pair},
       .options = Join({TwoLists(ListDVContinuous, ListIVCategorical), Enable(DVList), AutoDecimals(47),
                        Button(MainLabelOptionsLimit, 90), Help()})},
      {.text = StatListXtab, .code = 3, .shape = S::Pair, .routine = &T::ProcXtab,
       .result = {.store = &E::ExploreXtab, .keep = K::NewRows, .lastText = 60, .flag = F::Rule, .rules = R::Xtab, .error = Er::LineThenBlanks, .logName = "Xtab", .title = L::PairWide},
       .options = Join({TwoLists(ListDVRow, ListIVColumn), TwoChecks(MainLabelOptionsChiSq, MainLabelOptionsAssoc),
                        Button(MainLabelOptionsCellOp, 100), Help()})},
      {.text = StatListTtest, .code = 4, .shape = S::Pair, .routine = &T::ExploreTTest, .runsCounted = 1,
       .result = {.store = &E::ExploreT, .keep = K::NewRows, .lastText = 3, .flag = F::RunStart, .rules = R::FlagRule, .error = Er::LineThenBlanks, .logName = "t Test", .title = L::Pair},
       .options = Join({TwoLists(ListDVContinuous, ListIVCategorical), TwoGroups(), Difference("Group A - B"),
                        Help()})},
      {.text = StatListPaired, .code = 19, .shape = S::Pair, .routine = &T::ProcTTestPaired, .runsCounted = 1,
       .result = {.store = &E::ExplorePairedT, .keep = K::NewRows, .lastText = 5, .rules = R::HeadRule, .error = Er::BlankThenLine, .logName = "Paired t test", .title = L::Pair},
       .options = Paired()},
      {.text = StatListWilcox, .code = 20, .shape = S::Pair, .routine = &T::ProcWilcoxonSignedR, .statusName = "Wilcoxon Signed Rank", .runsCounted = 1,
       .result = {.store = &E::ExploreWilcoxon, .keep = K::NewRows, .lastText = 4, .rules = R::HeadRule, .logName = "Wilcoxon S-Rank", .title = L::Pair},
       .options = Paired()},
      {.text = StatListMann, .code = 17, .shape = S::Pair, .routine = &T::ExploreMWhitney, .runsCounted = 2,
       .result = {.store = &E::ExploreMannWhitney, .keep = K::NewRows, .lastText = 3, .rules = R::HeadRule, .error = Er::BlankThenLine, .logName = "Mann Whitney", .title = L::Pair},
       .options = Join({TwoLists(ListDVOrdinal, ListIVCategorical), TwoGroups(), Help()})},
      {.text = StatListAnova, .code = 5, .shape = S::Pair, .routine = &T::ProcANOVA, .runsCounted = 1, .keepsDecimals = true,
       .result = {.store = &E::ExploreANOVA, .keep = K::NewRows, .lastText = 4, .rules = R::Picture0, .logName = "ANOVA", .title = L::Pair},
       .options = Join({TwoLists(ListDVContinuous, ListIVCategorical),
                        TwoChecks(MainLabelOptionsDStats, MainLabelOptionsPHoc), Help()})},
      {.text = StatListKruskal, .code = 18, .shape = S::Pair, .routine = &T::ProcKruskalWallis, .runsCounted = 2,
       .result = {.store = &E::ExploreKruskalWall, .keep = K::NewRows, .lastText = 3, .rules = R::HeadRule, .logName = "Kruskal Wallis", .title = L::Pair},
       .options = Join({TwoLists(ListDVOrdinal, ListIVCategorical), Check(CheckBox1, MainLabelOptionsDStats, 40),
                        Help()})},
      {.text = StatListPearson, .code = 6, .shape = S::Matrix, .routine = &T::ProcCorrelationMatrix, .perControlValue = false, .statusName = "Pearson Correlation", .runsCounted = 1,
       .result = {.store = &E::ExploreXY, .keep = K::ChartRows, .chart = C::Scatter, .logName = "Plot", .title = L::Times, .matrixTitle = "Correlation Matrix"},
       .options = Matrix(MainLabelOptionsScatter, true)},
      {.text = StatListRho, .code = 15, .shape = S::Matrix, .routine = &T::ProcSpearman, .perControlValue = false, .runsCounted = 1,
       .result = {.store = &E::ExploreSpearman, .keep = K::NewRows, .lastText = 3, .flag = F::Rule, .rules = R::FlagRule, .logName = "Spearman", .title = L::Pair, .matrixTitle = "Spearman Matrix"},
       .options = Matrix(MainLabelOptionsNoMatrix, false)},
      {.text = StatListBiserial, .code = 16, .shape = S::Pair, .routine = &T::ExplorePBiserial, .runsCounted = 2,
       .result = {.store = &E::ExploreBiserial, .keep = K::NewRows, .lastText = 3, .rules = R::HeadRule, .logName = "Point Biserial", .title = L::Pair},
       .options = Join({TwoLists(ListDVContinuous, ListIVCategorical),
                        TwoChecks(MainLabelOptionsDStats, MainLabelOptionsEqVar), Set(O::Correlation, false), Help()})},
      {.text = StatListOls, .code = 7, .shape = S::OneVariable, .routine = &T::OLS, .keepsDecimals = true,
       .histogram = &W::ExploreOLSSave,
       .result = {.store = &E::ExploreOLS2, .keep = K::ChartRows, .error = Er::TwoCells, .logName = "OLS", .title = L::One},
       .options = Join({TwoLists(ListDVDependent, ListIVIndependent), Check(CheckBox1, MainLabelOptionsSaveR, 35, 18),
                        Check(CheckBox2, MainLabelOptionsSaveP, 65, 18),
                        Check(CheckBox3, MainLabelOptionsConstant, 135, 18), Decimals(100), Help()})},
      {.text = StatListLog, .code = 8, .shape = S::OneVariable, .routine = &T::Logistic, .keepsDecimals = true,
       .result = {.store = &E::ExploreLog, .keep = K::NewRows, .lastText = 1, .rules = R::Picture0, .error = Er::TwoCells, .logName = "Logistic", .title = L::One},
       .options = Join({TwoLists(ListDVDependent, ListIVIndependent), Check(CheckBox1, MainLabelOptionsSaveP, 40, 18),
                        Decimals(75), TextAt(StaticText4, "Cut Point", 110, 20, 60),
                        TextAt(OpBox1, CutPointText, 110, 90), Help()})},
      {.text = StatListDiag, .code = 12, .shape = S::Pair, .routine = &T::ProcDiagnostic,
       .result = {.store = &E::ExploreDiag, .keep = K::Diagnostic, .chart = C::Roc, .logName = "Diagnostic", .title = L::One},
       .options = Join({TwoLists(ListDVTestVar, ListIVGold), Enable(DVList), Check(CheckBox1, MainLabelOptionsDef, 40),
                        Help()})},
      {.text = StatListRandom, .code = 9, .shape = S::NoVariables, .routine = &T::ProcRandSample, .perControlValue = false,
       .result = {.keep = K::Nothing},
       .options = Join({NoLists(), Sampling()})},
      {.text = StatListRepeated, .code = 10, .shape = S::OneVariable, .routine = &T::ProcRandIter, .perControlValue = false, .runsCounted = 1,
       .histogram = &W::ExploreDSave,
       .result = {.store = &E::ExploreD, .keep = K::ChartRows, .logName = "Desc", .title = L::One},
       .options = Join({OneList(ListDVSample2), Enable(DVList), Sampling(),
                        TextAt(StaticText4, MainLabelOptionsIterations, 60, 20, 60), TextAt(OpBox2, "", 60, 100, 50)})},
      {.text = StatListTax, .code = 14, .shape = S::Pair, .routine = &T::RunAppraisal,
       .result = {.store = &E::ExploreReal, .keep = K::NewRows, .lastText = 1, .flag = F::Rule, .rules = R::FlagRule, .counted = false, .error = Er::LineThenBlanks, .logName = "Appraisal", .title = L::Pair},
       .options = Join({TwoLists(ListDVAppraisal, ListIVMarket), Enable(DVList), Decimals(75),
                        Check(CheckBox1, MainLabelOptionsSaveRatio, 40), Help()})},
  };
  return rows;
}

const ProcedureRow* ProcedureOf(double code) {
  // The comparison is exact, which suits whole-number codes held in a double: 17 stops at the
  // ninth row, Mann-Whitney, while 17.5 or 0 matches none and gives null. If a code were repeated,
  // the first row would win.
  for (const ProcedureRow& r : ProcedureRows())
    if (r.code == code) return &r;
  return nullptr;
}

std::function<void()>* ProcedureTable::For(double code) {
  const ProcedureRow* r = ProcedureOf(code);
  // The member pointer is applied to this table, so the slot returned belongs to the object For
  // was called on. A non-null result means only that the code has a row; the slot itself may still
  // be empty, and calling an empty std::function throws std::bad_function_call.
  return r ? &(this->*(r->routine)) : nullptr;
}

std::string ProcedureName(double code) {
  const ProcedureRow* r = ProcedureOf(code);
  // The text function is called on each request, and a code without a row gives an empty name.
  return r ? r->text("") : std::string();
}

void RegisterProcedureResults() {
  // Has to come before the loop, which then registers every row afresh.
  Explore::ForgetResults();
  // Code 9 is registered like the rest, though its result has no store and its keep is Nothing.
  for (const ProcedureRow& r : ProcedureRows()) Explore::RegisterResult(r.code, r.result);
}

bool IsPairProcedure(double code) {
  const ProcedureRow* r = ProcedureOf(code);
  // The test is on the row's shape, not on how many role lists it shows: codes 7, 8 and 13 use
  // TwoLists but are not Pair, while codes 12 and 14 are. A code without a row gives false.
  return r && r->shape == ProcedureShape::Pair;
}

}  // namespace Stats1
