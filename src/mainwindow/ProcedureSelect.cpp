/*
 * Turns a row chosen in StatList into the state of the Explore page: the procedure code, the role
 * lists' titles, the option controls and the status line. StatSelect takes the row; in the
 * procedures view it applies option table rows through ApplyOptions, in the charts view it runs
 * ChartBranch, and both paths end in CommonTail. The code in force, the titles and the counts live
 * in Stats1 and Tools1, so other routines read there what was set here. InstallExploreRoutines
 * puts these functions into Routines and ties the role counts to the lists. ListBoxSet fills the
 * list whose row positions StatSelect relies on, and ResetStatProc returns the page to a starting
 * state without going through the table.
 */
#include "mainwindow/ProcedureSelect.h"

#include <cmath>

#include "charts/builder/ChartsModule.h"
#include "charts/procedure/Chart11.h"
#include "mainwindow/ExploreHandlers.h"
#include "mainwindow/MainWindowCore.h"
#include "model/Stats1.h"
#include "model/Text.h"
#include "model/Tools1.h"
#include "model/Tools1Format.h"
#include "pages/ExploreOptions.h"
#include "pages/Toolbar2.h"
#include "procedures/Dispatch.h"
#include "texts/InterfaceTexts.h"
#include "ui/NoticeRoutines.h"

namespace MainWindow {

namespace {

// Short form for the table below. Keys are bit masks: K(4) | K(17) marks a row shared by two
// codes, and ApplyOptions picks rows with a bitwise and.
constexpr unsigned long long K(int key) { return OptionKey(key); }

// The logistic regression's cut point as the field shows it, ".50", written with the
// decimal separator in force: the run reads the field with that separator.
std::string CutPointText(const std::string&) { return Tools1::FormatMasked(0.5, "#.00"); }

}  // namespace

// A row reads: codes it belongs to, control, what to set, number, flag, text. Order inside one
// code matters. DVTitle and IVTitle must precede Headings, which copies the stored titles into the
// lists, and Decimals must precede ListIndex, which selects among the entries Decimals has just
// made. Texts are given as functions and fetched when a row is applied, so the cut point follows
// the separator in force at that moment. To add an option, append a row to its code's group; a
// control that the base state does not reset keeps what the previous procedure left.
std::span<const OptionRow> OptionTable() {
  using S = OptionSet;
  namespace T = TranslationMainWindow;
  // Rows of one code are made in table order; key 0 is the base state made before
  // every procedure's rows, kOptionNoCode the rows of a code that no procedure has.
  static const OptionRow rows[] = {
      {K(0), &OpBox1, S::Width, 32},
      {K(0), &OpBox2, S::Width, 32},
      {K(0), nullptr, S::Correlation, 0, false},
      {K(0), &RadioOp1, S::Visible, 0, false},
      {K(0), &RadioOp2, S::Visible, 0, false},
      {K(0), &RadioOp1, S::Value, 0, false},
      {K(0), &RadioOp2, S::Value, 0, false},
      {K(0), &StaticText3, S::Visible, 0, false},
      {K(0), &StaticText3, S::Width, 67},
      {K(0), &StaticText4, S::Visible, 0, false},
      {K(0), &RunRandom, S::Visible, 0, false},
      {K(0), &PairedLabel, S::Visible, 0, false},
      {K(0), &ComboBox1, S::Visible, 0, false},
      {K(0), &OpBox1, S::Visible, 0, false},
      {K(0), &OpBox2, S::Visible, 0, false},
      {K(0), &CheckBox1, S::Value, 0, false},
      {K(0), &CheckBox2, S::Value, 0, false},
      {K(0), &CheckBox3, S::Value, 0, false},
      {K(0), &CheckBox1, S::Visible, 0, false},
      {K(0), &CheckBox2, S::Visible, 0, false},
      {K(0), &CheckBox3, S::Visible, 0, false},
      {K(0), &DVList, S::Enabled, 0, true},
      {K(0), &StatOptions, S::ShownUnlessAll},
      {K(0), nullptr, S::ControlFilterOn},
      {K(1), &CheckBox1, S::Caption, 0, false, {T::MainLabelOptionsChiSq, nullptr}},
      {K(1), &CheckBox1, S::Top, 40},
      {K(1), &CheckBox1, S::Left, 20},
      {K(1), &CheckBox2, S::Caption, 0, false, {T::MainLabelOptionsPareto, nullptr}},
      {K(1), &CheckBox2, S::Top, 70},
      {K(1), &CheckBox2, S::Left, 20},
      {K(1), &CheckBox1, S::Visible, 0, true},
      {K(1), &CheckBox2, S::Visible, 0, true},
      {K(1), nullptr, S::DVTitle, 0, false, {T::ListDVAnalyze, nullptr}},
      {K(1), nullptr, S::IVTitle, 0, false, {nullptr, " "}},
      {K(1), &IVList, S::Visible, 0, false},
      {K(1), nullptr, S::Headings},
      {K(1), &IVList, S::Enabled, 0, false},
      {K(1), nullptr, S::Help},
      {K(2), &ComboBox1, S::Decimals, 0, false},
      {K(2), &StaticText3, S::Top, 69},
      {K(2), &StaticText3, S::Left, 23},
      {K(2), &StaticText3, S::Text, 0, false, {T::MainLabelOptionsDecimals, nullptr}},
      {K(2), &ComboBox1, S::Top, 67},
      {K(2), &ComboBox1, S::Left, 90},
      {K(2), &ComboBox1, S::ListIndex, 4},
      {K(2), &ComboBox1, S::Visible, 0, true},
      {K(2), &CheckBox1, S::Caption, 0, false, {T::MainLabelOptionsSaveZ, nullptr}},
      {K(2), &CheckBox1, S::Top, 40},
      {K(2), &CheckBox1, S::Left, 20},
      {K(2), &CheckBox2, S::Left, 20},
      {K(2), &CheckBox3, S::Left, 20},
      {K(2), &CheckBox2, S::Caption, 0, false, {T::MainLabelOptionsBarChart, nullptr}},
      {K(2), &CheckBox3, S::Caption, 0, false, {T::MainLabelOptionsRootMean, nullptr}},
      {K(2), &CheckBox2, S::Top, 102},
      {K(2), &CheckBox3, S::Top, 135},
      {K(2), &StaticText3, S::Visible, 0, true},
      {K(2), &CheckBox1, S::Visible, 0, true},
      {K(2), &CheckBox2, S::Visible, 0, true},
      {K(2), &CheckBox3, S::Visible, 0, true},
      {K(2), &IVList, S::Enabled, 0, false},
      {K(2), nullptr, S::DVTitle, 0, false, {T::ListDVAnalyze, nullptr}},
      {K(2), nullptr, S::IVTitle, 0, false, {nullptr, " "}},
      {K(2), &IVList, S::Visible, 0, false},
      {K(2), nullptr, S::Headings},
      {K(2), nullptr, S::Help},
      {K(3), &IVList, S::Enabled, 0, true},
      {K(3), nullptr, S::DVTitle, 0, false, {T::ListDVRow, nullptr}},
      {K(3), nullptr, S::IVTitle, 0, false, {T::ListIVColumn, nullptr}},
      {K(3), &IVList, S::ShownUnlessAll},
      {K(3), nullptr, S::Headings},
      {K(3), &CheckBox1, S::Caption, 0, false, {T::MainLabelOptionsChiSq, nullptr}},
      {K(3), &CheckBox1, S::Top, 40},
      {K(3), &CheckBox1, S::Left, 20},
      {K(3), &CheckBox2, S::Caption, 0, false, {T::MainLabelOptionsAssoc, nullptr}},
      {K(3), &CheckBox2, S::Top, 70},
      {K(3), &CheckBox2, S::Left, 20},
      {K(3), &CheckBox1, S::Visible, 0, true},
      {K(3), &CheckBox2, S::Visible, 0, true},
      {K(3), &RunRandom, S::Top, 100},
      {K(3), &RunRandom, S::Left, 25},
      {K(3), &RunRandom, S::Caption, 0, false, {T::MainLabelOptionsCellOp, nullptr}},
      {K(3), &RunRandom, S::Visible, 0, true},
      {K(3), &RunRandom, S::Enabled, 0, true},
      {K(3), nullptr, S::Help},
      {K(4) | K(17), &IVList, S::Enabled, 0, true},
      {K(4), nullptr, S::DVTitle, 0, false, {T::ListDVContinuous, nullptr}},
      {K(4), nullptr, S::IVTitle, 0, false, {T::ListIVCategorical, nullptr}},
      {K(17), nullptr, S::DVTitle, 0, false, {T::ListDVOrdinal, nullptr}},
      {K(17), nullptr, S::IVTitle, 0, false, {T::ListIVCategorical, nullptr}},
      {K(4) | K(17), &IVList, S::ShownUnlessAll},
      {K(4) | K(17), nullptr, S::Headings},
      {K(4) | K(17), &StaticText3, S::Text, 0, false, {T::MainLabelOptionsGrpA, nullptr}},
      {K(4) | K(17), &StaticText4, S::Text, 0, false, {T::MainLabelOptionsGrpB, nullptr}},
      {K(4) | K(17), &OpBox1, S::Text, 0, false, {nullptr, ""}},
      {K(4) | K(17), &OpBox2, S::Text, 0, false, {nullptr, ""}},
      {K(4) | K(17), &StaticText3, S::Top, 50},
      {K(4) | K(17), &StaticText4, S::Top, 80},
      {K(4) | K(17), &StaticText3, S::Left, 20},
      {K(4) | K(17), &StaticText4, S::Left, 20},
      {K(4) | K(17), &OpBox1, S::Top, 50},
      {K(4) | K(17), &OpBox2, S::Top, 80},
      {K(4) | K(17), &OpBox1, S::Left, 100},
      {K(4) | K(17), &OpBox2, S::Left, 100},
      {K(4) | K(17), &StaticText3, S::Visible, 0, true},
      {K(4) | K(17), &StaticText4, S::Visible, 0, true},
      {K(4) | K(17), &OpBox1, S::Visible, 0, true},
      {K(4) | K(17), &OpBox2, S::Visible, 0, true},
      {K(4), &PairedLabel, S::Text, 0, false, {nullptr, "Group A - B"}},
      {K(4), &PairedLabel, S::Visible, 0, true},
      {K(4) | K(17), nullptr, S::Help},
      {K(5), &IVList, S::Enabled, 0, true},
      {K(5), nullptr, S::DVTitle, 0, false, {T::ListDVContinuous, nullptr}},
      {K(5), nullptr, S::IVTitle, 0, false, {T::ListIVCategorical, nullptr}},
      {K(5), &IVList, S::ShownUnlessAll},
      {K(5), nullptr, S::Headings},
      {K(5), &CheckBox1, S::Caption, 0, false, {T::MainLabelOptionsDStats, nullptr}},
      {K(5), &CheckBox2, S::Caption, 0, false, {T::MainLabelOptionsPHoc, nullptr}},
      {K(5), &CheckBox1, S::Top, 40},
      {K(5), &CheckBox1, S::Left, 20},
      {K(5), &CheckBox2, S::Top, 70},
      {K(5), &CheckBox2, S::Left, 20},
      {K(5), &CheckBox1, S::Visible, 0, true},
      {K(5), &CheckBox2, S::Visible, 0, true},
      {K(5), nullptr, S::Help},
      {K(6) | K(15), &IVList, S::Enabled, 0, false},
      {K(6) | K(15), &IVList, S::RemoveRows},
      {K(6) | K(15), nullptr, S::NoSecond},
      {K(6) | K(15), nullptr, S::DVTitle, 0, false, {T::ListDVAnalyze, nullptr}},
      {K(6) | K(15), nullptr, S::IVTitle, 0, false, {nullptr, " "}},
      {K(6) | K(15), &IVList, S::Visible, 0, false},
      {K(6) | K(15), nullptr, S::Headings},
      {K(6) | K(15), &RadioOp1, S::Caption, 0, false, {T::MainLabelOptionsMatrix, nullptr}},
      {K(6) | K(15), &RadioOp1, S::Top, 40},
      {K(6) | K(15), &RadioOp1, S::Left, 20},
      {K(6), &RadioOp2, S::Caption, 0, false, {T::MainLabelOptionsScatter, nullptr}},
      {K(15), &RadioOp2, S::Caption, 0, false, {T::MainLabelOptionsNoMatrix, nullptr}},
      {K(6) | K(15), &RadioOp2, S::Top, 70},
      {K(6) | K(15), &RadioOp2, S::Left, 20},
      {K(6) | K(15), &RadioOp1, S::Visible, 0, true},
      {K(6) | K(15), &RadioOp2, S::Visible, 0, true},
      {K(6), nullptr, S::Correlation, 0, true},
      {K(6), &RadioOp1, S::Value, 0, true},
      {K(15), nullptr, S::Correlation, 0, false},
      {K(15), &RadioOp1, S::Value, 0, false},
      {K(15), &RadioOp2, S::Value, 0, true},
      {K(6) | K(15), nullptr, S::Help},
      {K(7) | K(8), &IVList, S::Enabled, 0, true},
      {K(7) | K(8), &ComboBox1, S::Decimals, 0, false},
      {K(7) | K(8), nullptr, S::DVTitle, 0, false, {T::ListDVDependent, nullptr}},
      {K(7) | K(8), nullptr, S::IVTitle, 0, false, {T::ListIVIndependent, nullptr}},
      {K(7) | K(8), &IVList, S::ShownUnlessAll},
      {K(7) | K(8), nullptr, S::Headings},
      {K(7), &CheckBox1, S::Caption, 0, false, {T::MainLabelOptionsSaveR, nullptr}},
      {K(7), &CheckBox2, S::Caption, 0, false, {T::MainLabelOptionsSaveP, nullptr}},
      {K(7), &CheckBox3, S::Caption, 0, false, {T::MainLabelOptionsConstant, nullptr}},
      {K(7), &CheckBox1, S::Top, 35},
      {K(7), &CheckBox1, S::Left, 18},
      {K(7), &CheckBox2, S::Top, 65},
      {K(7), &CheckBox2, S::Left, 18},
      {K(7), &CheckBox1, S::Visible, 0, true},
      {K(7), &CheckBox2, S::Visible, 0, true},
      {K(7), &CheckBox3, S::Visible, 0, true},
      {K(7), &StaticText3, S::Top, 100},
      {K(7), &StaticText3, S::Text, 0, false, {T::MainLabelOptionsDecimals, nullptr}},
      {K(7), &StaticText3, S::Left, 20},
      {K(7), &ComboBox1, S::Top, 98},
      {K(7), &ComboBox1, S::Left, 90},
      {K(7), &ComboBox1, S::ListIndex, 4},
      {K(7), &ComboBox1, S::Visible, 0, true},
      {K(7), &CheckBox3, S::Top, 135},
      {K(7), &CheckBox3, S::Left, 18},
      {K(7), &StaticText3, S::Visible, 0, true},
      {K(8), &CheckBox1, S::Caption, 0, false, {T::MainLabelOptionsSaveP, nullptr}},
      {K(8), &CheckBox1, S::Top, 40},
      {K(8), &CheckBox1, S::Left, 18},
      {K(8), &CheckBox1, S::Visible, 0, true},
      {K(8), &StaticText3, S::Top, 75},
      {K(8), &StaticText3, S::Text, 0, false, {T::MainLabelOptionsDecimals, nullptr}},
      {K(8), &StaticText3, S::Left, 20},
      {K(8), &ComboBox1, S::Top, 73},
      {K(8), &ComboBox1, S::Left, 90},
      {K(8), &ComboBox1, S::ListIndex, 4},
      {K(8), &ComboBox1, S::Visible, 0, true},
      {K(8), &StaticText3, S::Visible, 0, true},
      {K(8), &StaticText4, S::Text, 0, false, {nullptr, "Cut Point"}},
      {K(8), &StaticText4, S::Width, 60},
      {K(8), &StaticText4, S::Top, 110},
      {K(8), &StaticText4, S::Left, 20},
      {K(8), &OpBox1, S::Text, 0, false, {CutPointText, nullptr}},
      {K(8), &OpBox1, S::Top, 110},
      {K(8), &OpBox1, S::Left, 90},
      {K(8), &StaticText4, S::Visible, 0, true},
      {K(8), &OpBox1, S::Visible, 0, true},
      {K(7) | K(8), nullptr, S::Help},
      {K(9) | K(10), &IVList, S::Enabled, 0, false},
      {K(9), &DVList, S::Enabled, 0, false},
      {K(9), &DVList, S::RemoveRows},
      {K(10), &DVList, S::Enabled, 0, true},
      {K(9) | K(10), &CtlVar, S::RemoveRows},
      {K(9) | K(10), &CtlVar, S::Enabled, 0, false},
      {K(9) | K(10), &CtlVal, S::Text, 0, false, {nullptr, ""}},
      {K(9) | K(10), &CtlVal, S::Enabled, 0, false},
      {K(9) | K(10), &CtlOp1, S::Enabled, 0, false},
      {K(9) | K(10), nullptr, S::NoControl},
      {K(9), nullptr, S::DVTitle, 0, false, {nullptr, " "}},
      {K(9), nullptr, S::IVTitle, 0, false, {nullptr, " "}},
      {K(10), nullptr, S::DVTitle, 0, false, {T::ListDVSample2, nullptr}},
      {K(10), nullptr, S::IVTitle, 0, false, {nullptr, " "}},
      {K(10), &IVList, S::Visible, 0, false},
      {K(9) | K(10), nullptr, S::Headings},
      {K(9) | K(10), &StaticText3, S::Text, 0, false, {T::MainLabelOptionsSampleN2, nullptr}},
      {K(9) | K(10), &StaticText3, S::Width, 80},
      {K(9) | K(10), &OpBox1, S::Text, 0, false, {nullptr, ""}},
      {K(9) | K(10), &OpBox1, S::Width, 50},
      {K(10), &StaticText4, S::Text, 0, false, {T::MainLabelOptionsIterations, nullptr}},
      {K(10), &StaticText4, S::Width, 60},
      {K(10), &OpBox2, S::Text, 0, false, {nullptr, ""}},
      {K(10), &OpBox2, S::Width, 50},
      {K(9) | K(10), &StaticText3, S::Top, 34},
      {K(9) | K(10), &OpBox1, S::Top, 34},
      {K(9) | K(10), &RunRandom, S::Top, 100},
      {K(10), &StaticText4, S::Top, 60},
      {K(10), &OpBox2, S::Top, 60},
      {K(10), &StaticText4, S::Visible, 0, true},
      {K(10), &OpBox2, S::Visible, 0, true},
      {K(10), &StaticText4, S::Left, 20},
      {K(10), &OpBox2, S::Left, 100},
      {K(9) | K(10), &OpBox1, S::Left, 100},
      {K(9) | K(10), &OpBox1, S::Visible, 0, true},
      {K(9) | K(10), &StaticText3, S::Visible, 0, true},
      {K(9) | K(10), &StaticText3, S::Left, 20},
      {K(9) | K(10), &RunRandom, S::Left, 25},
      {K(9) | K(10), &RunRandom, S::Caption, 0, false, {nullptr, "Run"}},
      {K(9) | K(10), &RunRandom, S::Visible, 0, true},
      {K(9) | K(10), &RunRandom, S::Enabled, 0, true},
      {K(9) | K(10), nullptr, S::RunItem, 0, false},
      {K(9) | K(10), nullptr, S::HelpSampling},
      {K(11), &IVList, S::Enabled, 0, false},
      {K(11), &DVList, S::Enabled, 0, true},
      {K(11), &Canvas6, S::BelowVarList, 62},
      {K(11), nullptr, S::DVTitle, 0, false, {T::ListDVAnalyze, nullptr}},
      {K(11), nullptr, S::IVTitle, 0, false, {nullptr, " "}},
      {K(11), &IVList, S::Visible, 0, false},
      {K(11), nullptr, S::Headings},
      {K(11), &StaticText3, S::Text, 0, false, {T::MainLabelOptionsObs, nullptr}},
      {K(11), &StaticText3, S::Width, 90},
      {K(11), &OpBox1, S::Text, 0, false, {nullptr, ""}},
      {K(11), &OpBox1, S::Width, 40},
      {K(11), &StaticText3, S::Top, 44},
      {K(11), &OpBox1, S::Top, 70},
      {K(11), &OpBox1, S::Visible, 0, true},
      {K(11), &StaticText3, S::Visible, 0, true},
      {K(11), &StaticText3, S::Left, 40},
      {K(11), &OpBox1, S::Left, 60},
      {K(11), nullptr, S::Help},
      {K(12), &IVList, S::Enabled, 0, true},
      {K(12), &DVList, S::Enabled, 0, true},
      {K(12), nullptr, S::DVTitle, 0, false, {T::ListDVTestVar, nullptr}},
      {K(12), nullptr, S::IVTitle, 0, false, {T::ListIVGold, nullptr}},
      {K(12), &IVList, S::ShownUnlessAll},
      {K(12), nullptr, S::Headings},
      {K(12), &CheckBox1, S::Caption, 0, false, {T::MainLabelOptionsDef, nullptr}},
      {K(12), &CheckBox1, S::Top, 40},
      {K(12), &CheckBox1, S::Left, 20},
      {K(12), &CheckBox1, S::Visible, 0, true},
      {K(12), nullptr, S::Help},
      {K(13), &IVList, S::Enabled, 0, true},
      {K(13), &DVList, S::Enabled, 0, true},
      {K(13), &ComboBox1, S::Decimals, 0, true},
      {K(13), nullptr, S::DVTitle, 0, false, {T::ListDVContinuous, nullptr}},
      {K(13), nullptr, S::IVTitle, 0, false, {T::ListIVCategorical, nullptr}},
      {K(13), &IVList, S::ShownUnlessAll},
      {K(13), nullptr, S::Headings},
      {K(13), &StaticText3, S::Top, 47},
      {K(13), &StaticText3, S::Left, 20},
      {K(13), &StaticText3, S::Text, 0, false, {T::MainLabelOptionsDecimals, nullptr}},
      {K(13), &StaticText3, S::Width, 57},
      {K(13), &ComboBox1, S::Top, 45},
      {K(13), &ComboBox1, S::Left, 90},
      {K(13), &StaticText3, S::Visible, 0, true},
      {K(13), &ComboBox1, S::Visible, 0, true},
      {K(13), &ComboBox1, S::ListIndex, 0},
      {K(13), &RunRandom, S::Top, 90},
      {K(13), &RunRandom, S::Left, 25},
      {K(13), &RunRandom, S::Caption, 0, false, {T::MainLabelOptionsLimit, nullptr}},
      {K(13), &RunRandom, S::Visible, 0, true},
      {K(13), &RunRandom, S::Enabled, 0, true},
      {K(13), nullptr, S::Help},
      {K(14), &ComboBox1, S::Decimals, 0, false},
      {K(14), &StaticText3, S::Top, 75},
      {K(14), &StaticText3, S::Left, 20},
      {K(14), &StaticText3, S::Text, 0, false, {T::MainLabelOptionsDecimals, nullptr}},
      {K(14), &ComboBox1, S::Top, 73},
      {K(14), &ComboBox1, S::Left, 90},
      {K(14), &ComboBox1, S::ListIndex, 4},
      {K(14), &ComboBox1, S::Visible, 0, true},
      {K(14), &CheckBox1, S::Caption, 0, false, {T::MainLabelOptionsSaveRatio, nullptr}},
      {K(14), &CheckBox1, S::Top, 40},
      {K(14), &CheckBox1, S::Left, 20},
      {K(14), &CheckBox1, S::Visible, 0, true},
      {K(14), &StaticText3, S::Visible, 0, true},
      {K(14), &IVList, S::Enabled, 0, true},
      {K(14), &DVList, S::Enabled, 0, true},
      {K(14), nullptr, S::DVTitle, 0, false, {T::ListDVAppraisal, nullptr}},
      {K(14), nullptr, S::IVTitle, 0, false, {T::ListIVMarket, nullptr}},
      {K(14), &IVList, S::ShownUnlessAll},
      {K(14), nullptr, S::Headings},
      {K(14), nullptr, S::Help},
      {K(16), &IVList, S::Enabled, 0, true},
      {K(16), nullptr, S::DVTitle, 0, false, {T::ListDVContinuous, nullptr}},
      {K(16), nullptr, S::IVTitle, 0, false, {T::ListIVCategorical, nullptr}},
      {K(16), &IVList, S::ShownUnlessAll},
      {K(16), nullptr, S::Headings},
      {K(16), &CheckBox1, S::Caption, 0, false, {T::MainLabelOptionsDStats, nullptr}},
      {K(16), &CheckBox2, S::Caption, 0, false, {T::MainLabelOptionsEqVar, nullptr}},
      {K(16), &CheckBox1, S::Top, 40},
      {K(16), &CheckBox1, S::Left, 20},
      {K(16), &CheckBox2, S::Top, 70},
      {K(16), &CheckBox2, S::Left, 20},
      {K(16), &CheckBox1, S::Visible, 0, true},
      {K(16), &CheckBox2, S::Visible, 0, true},
      {K(16), nullptr, S::Correlation, 0, false},
      {K(16), nullptr, S::Help},
      {K(18) | K(19) | K(20), &IVList, S::Enabled, 0, true},
      {K(18), nullptr, S::DVTitle, 0, false, {T::ListDVOrdinal, nullptr}},
      {K(18), nullptr, S::IVTitle, 0, false, {T::ListIVCategorical, nullptr}},
      {K(19) | K(20), nullptr, S::DVTitle, 0, false, {T::ListDVSample, nullptr}},
      {K(19) | K(20), nullptr, S::IVTitle, 0, false, {T::ListIVSampleB, nullptr}},
      {K(18) | K(19) | K(20), &IVList, S::ShownUnlessAll},
      {K(18) | K(19) | K(20), nullptr, S::Headings},
      {K(18) | K(19) | K(20), &CheckBox1, S::Caption, 0, false, {T::MainLabelOptionsDStats, nullptr}},
      {K(18) | K(19) | K(20), &CheckBox1, S::Top, 40},
      {K(18) | K(19) | K(20), &CheckBox1, S::Left, 20},
      {K(18) | K(19) | K(20), &CheckBox1, S::Visible, 0, true},
      {K(19) | K(20), &PairedLabel, S::Text, 0, false, {nullptr, "Sample A - B"}},
      {K(19) | K(20), &PairedLabel, S::Visible, 0, true},
      {K(18) | K(19) | K(20), nullptr, S::Help},
      {K(kOptionNoCode), &IVList, S::Enabled, 0, false},
  };
  // The array has static storage, so the returned span stays valid after the call and the rows are
  // built once, on first use.
  return rows;
}

namespace {

using ui::CheckBox;
using ui::Control;

// Finds the control's real type, since a table row holds a plain Control pointer. A control that
// is neither a check box nor a push button is left as it is.
void SetCaption(Control* c, const std::string& t) {
  if (auto* b = dynamic_cast<CheckBox*>(c)) b->SetCaption(t);
  else if (auto* p = dynamic_cast<ui::PushButton*>(c)) p->SetCaption(t);
}
// The same type search for labels and text fields; other controls are left unchanged.
void SetText(Control* c, const std::string& t) {
  if (auto* l = dynamic_cast<ui::Label*>(c)) l->SetText(t);
  else if (auto* f = dynamic_cast<ui::TextField*>(c)) f->SetText(t);
}
// The radio button is tried first, so that its own SetValue is the one called; a check box is
// reached in the second branch.
void SetValue(Control* c, bool v) {
  if (auto* r = dynamic_cast<ui::RadioButton*>(c)) r->SetValue(v);
  else if (auto* b = dynamic_cast<CheckBox*>(c)) b->SetValue(v);
}

// The help line for most procedures depends on whether ExploreAll is on; the sampling codes 9 and
// 10 have their own pair of texts under HelpSampling.
void HelpRule() {
  HelpMsg.SetText(Chart11::ExploreAll ? TranslationMainWindow::MainLabelHelpMsg7("")
                                      : TranslationMainWindow::MainLabelHelpMsg3(""));
}

// Carries out one table row. Rows whose kind works on shared state or on fixed controls carry a
// null control, so a kind that uses c must be given one in the table; nothing checks this here.
void Apply(const OptionRow& r) {
  Control* c = r.control;
  switch (r.what) {
    case OptionSet::Caption: SetCaption(c, r.text.Get()); break;
    case OptionSet::Text: SetText(c, r.text.Get()); break;
    // Positions are offsets from the StatOptions canvas as it stands now. With the canvas at top
    // 300, the value 40 puts the control at 340. A later move of the canvas does not pass through
    // here, so the controls would have to be moved with it.
    case OptionSet::Top: c->SetTop(StatOptions.Top() + r.n); break;
    case OptionSet::Left: c->SetLeft(StatOptions.Left() + r.n); break;
    case OptionSet::Width: c->SetWidth(r.n); break;
    case OptionSet::Visible: c->SetVisible(r.flag); break;
    case OptionSet::Enabled: c->SetEnabled(r.flag); break;
    case OptionSet::Value: SetValue(c, r.flag); break;
    // Refills ComboBox1 with the numbers 0 to 10, with "Auto" in front when the flag is set. The
    // same index therefore means different things: index 4 is "4" without "Auto" but "3" with it,
    // and code 13 picks index 0 to start on "Auto".
    case OptionSet::Decimals: {
      std::vector<std::string> items;
      if (r.flag) items.push_back("Auto");
      for (int i = 0; i <= 10; ++i) items.push_back(std::to_string(i));
      ComboBox1.SetRows(items);
      break;
    }
    // Acts on ComboBox1 whatever control the row names, and relies on the entries made by an
    // earlier Decimals row.
    case OptionSet::ListIndex: ComboBox1.SetListIndex(r.n); break;
    // Can show a control but not hide it: while ExploreAll is on, the control keeps the visibility
    // it had.
    case OptionSet::ShownUnlessAll:
      if (!Chart11::ExploreAll) c->SetVisible(true);
      break;
    // The cast is unchecked, so a RemoveRows row may name nothing but a list box; the table uses
    // it for IVList, DVList and CtlVar.
    case OptionSet::RemoveRows: static_cast<ui::ListBox*>(c)->DeleteAllRows(); break;
    // Titles are stored first and reach the screen with the Headings row, so a code that sets a
    // title needs a Headings row after it.
    case OptionSet::DVTitle: Tools1::DVListTitle = r.text.Get(); break;
    case OptionSet::IVTitle: Tools1::IVListTitle = r.text.Get(); break;
    case OptionSet::Headings:
      DVList.SetHeading(0, Tools1::DVListTitle);
      IVList.SetHeading(0, Tools1::IVListTitle);
      break;
    case OptionSet::Help: HelpRule(); break;
    case OptionSet::HelpSampling:
      HelpMsg.SetText(Chart11::ExploreAll ? TranslationMainWindow::MainLabelHelpMsg4("")
                                          : TranslationMainWindow::MainLabelHelpMsg5(""));
      break;
    // Belongs with the row that empties CtlVar for codes 9 and 10: without it the index and the
    // count would still describe the control variable that was removed.
    case OptionSet::NoControl:
      Stats1::ZListIndex = -1;
      Stats1::DCZ = 0;
      break;
    // Accompanies the emptying of IVList for codes 6 and 15, which work with one variable list, so
    // DCX does not keep a value from the procedure before.
    case OptionSet::NoSecond: Stats1::DCX = 0; break;
    // The base state clears this flag and code 6 sets it. Codes 6 and 15 share most of their rows,
    // and the flag is one of the few things that tell them apart.
    case OptionSet::Correlation: Stats1::ExploreCorrelation = r.flag; break;
    case OptionSet::RunItem: Toolbar21().SetEnabled(Toolbar2::Run, r.flag); break;
    // Sizes the control from VarList rather than from StatOptions: with VarList 400 high, code
    // 11's value 62 gives Canvas6 a height of 338.
    case OptionSet::BelowVarList: c->SetHeight(VarList.Height() - r.n); break;
    // Part of the base state, so it runs before the code's own rows. It already looks at the new
    // StatProc, which StatSelect must therefore have set, and leaves the filter controls alone for
    // codes 9 and 10, whose rows disable them.
    case OptionSet::ControlFilterOn:
      if (Stats1::StatProc != 9 && Stats1::StatProc != 10) {
        CtlVar.SetEnabled(true);
        CtlVal.SetEnabled(true);
        CtlOp1.SetEnabled(true);
      }
      break;
  }
}

}  // namespace

// Walks the whole table and applies the matching rows in table order. Two calls build a
// procedure's state: the base key first, then the code, so the code's rows win where both set the
// same property. For code 7 the base hides CheckBox1 and the second call shows it again with a new
// caption and place.
void ApplyOptions(int key) {
  for (const OptionRow& r : OptionTable())
    if (r.codes & K(key)) Apply(r);
}

std::string ChartStatus(double kind) {
  static const char* status[] = {"Column Chart",     "Stacked Column Chart", "Horizontal Bar Chart",
                                 "Pie Chart",        "Donut Chart",          "Histogram Chart",
                                 "Trend Line Chart", "Trend Forecast Chart", "Scattergram Chart",
                                 "Scattergram Chart with Regression Line"};
  for (int k = 1; k <= 10; ++k)
    if (kind == k) return status[k - 1];
  return {};
}

namespace {

// A reset counts as not pending when its routine is not installed, so StatSelect also works
// without the Explore page's handlers.
bool ResetYesPending() { return Routines.ExploreResetYes && Routines.ExploreResetYes(); }
bool ResetVarsPending() { return Routines.ExploreResetVars && Routines.ExploreResetVars(); }

// The arrow marks the chosen row of the list's first rows.
void MarkChosenRow(double row, int rows) {
  // The row is compared as a double, so a fraction such as 2.5 marks no row and just clears the
  // arrows. The second limit keeps the loop inside a list that is shorter than expected.
  for (int i = 0; i < rows && i < StatList.ListCount(); ++i) StatList.SetRowPicture(i, i == row ? "ListArrow4" : "Space4");
}

// Sets stored titles and visible headings together, for callers outside the table; in the table
// the same work is split over the DVTitle, IVTitle and Headings rows.
void SetTitles(const std::string& dv, const std::string& iv) {
  Tools1::DVListTitle = dv;
  Tools1::IVListTitle = iv;
  DVList.SetHeading(0, dv);
  IVList.SetHeading(0, iv);
}

// A change of procedure empties the role lists, the control filter and the role marks.
void ResetOnChange() {
  // Titles belong to the chart of the previous choice, so they go along with its variables.
  Chart11::TitleType = 0;
  Chart11::ChartTitle.clear();
  Chart11::ChartTitleY.clear();
  Chart11::ChartTitleX.clear();
  Toolbar21().SetEnabled(Toolbar2::Print, false);
  // The count is cleared together with the two Explore lists, so that it does not outlive their
  // rows.
  Tools1::ExpCount = 0;
  ExploreDVList.DeleteAllRows();
  ExploreIVList.DeleteAllRows();
  RoleReset();
  CtlOp1.SetText(TranslationMainWindow::MainLabelOptionsNone(""));
  // This must happen before the option rows are applied: code 8 then writes its cut point into
  // OpBox1, and clearing the box afterwards would wipe it.
  OpBox1.SetText("");
  OpBox2.SetText("");
  HelpMsg.SetVisible(true);
  ClearRoleMarks();
}

// The charts view: the row is the chart kind.
void ChartBranch(double row) {
  namespace T = TranslationMainWindow;
  // The charts path does not apply the option table, so it has to place, show and hide by itself
  // whatever a previous procedure may have changed.
  Preview.SetLeft(StatOptions.Left() + 25);
  MarkChosenRow(row, 10);
  Chart11::DataPoints = false;
  // Chart kinds count from 1 and rows from 0: row 3 gives kind 4, the pie chart. Truncation drops
  // a fraction, so row 2.5 gives kind 3.
  const double kind = std::trunc(row + 1);
  // The module is told the kind before RunChart3, called at the end, redraws the preview for it.
  ChartsModule::KindChosen(kind);
  // These controls are hidden for all kinds first; RunRandom comes back further down for kind 8,
  // so this loop must stay ahead of that block.
  for (Control* c : std::initializer_list<Control*>{&RunRandom, &ExploreClick1, &ExploreClick2, &GraphCanvas})
    c->SetVisible(false);
  // Pie, donut and histogram charts analyze one list, so the second list is hidden and its title
  // becomes a blank.
  if (kind >= 4 && kind <= 6) {
    SetTitles(T::ListDVAnalyze(""), " ");
    IVList.SetVisible(false);
    // The count is tested first because there is no row 0 to remove from an empty list. The
    // removal also updates IVListCount through the subscription made in InstallExploreRoutines.
    if (IVList.ListCount() > 0) IVList.RemoveRow(0);
  } else {
    // Kinds 1 to 3 split the analyzed variable by a second one, kinds 7 and 8 need a time
    // variable, and the rest, 9 and 10, take a Y and an X variable.
    if (kind < 4) SetTitles(T::ListDVAnalyze(""), T::MainLabelOptionsBy(""));
    else if (kind == 7) SetTitles("Trend Variables", "Time Variable");
    else if (kind == 8) SetTitles("Forecast Variable", "Time Variable");
    else SetTitles(T::MainLabelOptionsYVar(""), T::MainLabelOptionsXVar(""));
    // Procedures such as codes 1 and 2 leave IVList disabled and hidden, so both settings have to
    // be undone here.
    IVList.SetEnabled(true);
    IVList.SetVisible(true);
    // The forecast chart is the one kind with an extra button. It reuses RunRandom, which
    // procedures show under other captions, so caption and position are set anew.
    if (kind == 8) {
      RunRandom.SetLeft(StatOptions.Left() + 25);
      RunRandom.SetTop(StatOptions.Top() + 50);
      RunRandom.SetCaption("Options");
      RunRandom.SetVisible(true);
    }
  }
  // Code 9 disables DVList, and in the procedures view the base state enables it again; the charts
  // view has to do this itself. The same holds for hiding PairedLabel.
  DVList.SetEnabled(true);
  PairedLabel.SetVisible(false);
  if (Routines.RunChart3) Routines.RunChart3();
}

// Last steps shared by both views. They depend on the visibility and titles already set, so they
// must follow ChartBranch or the option rows.
void CommonTail(double row) {
  StatOptions.Refresh();
  DVList.Refresh();
  IVList.Refresh();
  // The split depends on whether IVList is visible, which is settled by now; called earlier, it
  // would size the lists for the previous choice.
  SplitRoleLists();
  // Run is enabled when there are variables and the page in view is Explore (0) or Data (1);
  // otherwise the item stays as it was.
  if (Stats1::Vars > 0 && TabPanel1.Value() < 2) Toolbar21().SetEnabled(Toolbar2::Run, true);
  // The pending reset was already used by StatSelect to force ResetOnChange, and is cleared here
  // so that it works once. In that round ExploreFormat is not called; without a pending reset it
  // is called with the code in force.
  if (ResetVarsPending()) {
    if (Routines.SetExploreResetVars) Routines.SetExploreResetVars(false);
  } else if (Routines.ExploreFormat) Routines.ExploreFormat(Stats1::StatProc);
  if (Tools1::ChartOn) {
    // An unknown chart kind yields an empty text and leaves the previous status in place.
    if (std::string s = ChartStatus(ChartsModule::ChartProc); !s.empty()) Status1.SetText(s);
  } else if (const Stats1::ProcedureRow* p = Stats1::ProcedureOf(Stats1::StatProc); p && p->statusName) {
    // A procedure with its own status name uses it instead of the list's text; a null name falls
    // through to the branch below.
    Status1.SetText(std::string(p->statusName) + " Procedure");
  } else {
    // A row the list does not have (or a fraction of one) names the procedure in force.
    const bool listRow = row == std::trunc(row) && row >= 0 && row < StatList.ListCount();
    // For example, row -1 or 2.5 fails the test and takes the name from StatProc, while a whole
    // row inside the list uses the text the user sees there.
    const std::string name = listRow ? StatList.Cell(static_cast<int>(row), 0) : Stats1::ProcedureName(Stats1::StatProc);
    Status1.SetText(name + " Procedure");
  }
}

}  // namespace

// Entry point for a chosen row in either view. It records the old code, looks up the new one,
// clears the previous choice if needed, builds the new state and finishes with CommonTail. The
// order is essential: the clearing must come before the new options are set, or it would erase
// them.
void StatSelect(double row) {
  // Saved before the lookup overwrites StatProc; the comparison further down needs both values.
  Tools1::StatProcOld = Stats1::StatProc;
  Tools1::SuppressOut = false;
  Tools1::StatProcRow = row;
  Line1.SetVisible(false);
  const auto rows = Stats1::ProcedureRows();
  // The position in ProcedureRows gives the code, which works because ListBoxSet adds the
  // procedures in the same order. A row that matches no position leaves StatProc unchanged. The
  // lookup also runs in the charts view, where the row is a chart kind, so a different code there
  // leads to the reset as well.
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (row == static_cast<double>(i)) {
      Stats1::StatProc = rows[i].code;
      break;
    }
  // Choosing the same procedure again keeps the variables already assigned, unless one of the two
  // pending resets asks for a fresh start.
  if (Stats1::StatProc != Tools1::StatProcOld || ResetYesPending() || ResetVarsPending()) ResetOnChange();
  if (Tools1::ChartOn) {
    ChartBranch(row);
  } else {
    MarkChosenRow(row, static_cast<int>(Stats1::ProcedureRows().size()));
    // Default titles for a code without title rows, such as one handled by kOptionNoCode; the rows
    // of a known procedure replace them.
    SetTitles(TranslationMainWindow::ListDVAnalyze(""), " ");
    // The base state hides and clears the shared option controls first, so that nothing of the
    // previous procedure shows through where the new code has no row.
    ApplyOptions(kOptionBase);
    const double code = Stats1::StatProc;
    // A code that ProcedureOf does not know gets the kOptionNoCode rows, which disable IVList, and
    // otherwise keeps the base state.
    ApplyOptions(Stats1::ProcedureOf(code) ? static_cast<int>(code) : kOptionNoCode);
  }
  CommonTail(row);
}

namespace {
// Identifiers returned by Subscribe, kept so that the subscriptions can be ended; 0 before the
// first installation and after removal.
int dvSub = 0, ivSub = 0;
}  // namespace

// Ends the two list subscriptions. The entries in Routines stay installed, so the commands still
// work afterwards, but the role counts no longer follow the lists.
void RemoveExploreRoutines() {
  DVList.Unsubscribe(dvSub);
  IVList.Unsubscribe(ivSub);
  dvSub = ivSub = 0;
}

// May be called again: the old subscriptions are ended before new ones are made, since otherwise
// their identifiers would be overwritten and the old callbacks could not be removed.
void InstallExploreRoutines() {
  Routines.StatSelect = StatSelect;
  // ChartOn is read when the routine is called, not when it is installed, so the list is filled
  // for the view in force at that time.
  Routines.ListBoxSet = [] { Tools1::ListBoxSet(Tools1::ChartOn); };
  Routines.ResetStatProc = Tools1::ResetStatProc;
  Routines.RunProc = Stats1::RunProc;
  Routines.Preview_Action = Preview_Action;
  Routines.GraphCanvas_MouseDown = GraphCanvas_MouseDown;
  // Gives Tools1 a way to write to the status line without knowing the window's controls.
  Tools1::SetStatusLine([](const std::string& s) { Status1.SetText(s); });
  // The role counts are the lists' rows: every change of a list's rows sets them.
  RemoveExploreRoutines();
  // The callback ignores what changed and where, and reads the full row count again, so the count
  // is right after additions, removals and clearing alike.
  dvSub = DVList.Subscribe([](ui::Change, int, int) { Stats1::DVListCount = DVList.ListCount(); });
  ivSub = IVList.Subscribe([](ui::Change, int, int) { Stats1::IVListCount = IVList.ListCount(); });
  // The lists may already hold rows at installation, and the callbacks run on later changes, so
  // the counts are set once by hand.
  Stats1::DVListCount = DVList.ListCount();
  Stats1::IVListCount = IVList.ListCount();
}

}  // namespace MainWindow

namespace Tools1 {

// Refills StatList for the procedures or the charts view. Row positions carry meaning: StatSelect
// maps a procedure row to the same position in ProcedureRows, and ChartBranch takes a chart row
// plus one as the kind. A new entry in the middle of either list therefore shifts the ones after
// it.
void ListBoxSet(bool charts) {
  using namespace MainWindow;
  namespace T = TranslationMainWindow;
  StatList.BeginUpdate();
  StatList.DeleteAllRows();
  if (!charts) {
    StatList.SetHeading(0, "Procedures");
    for (const Stats1::ProcedureRow& r : Stats1::ProcedureRows()) StatList.AddRow(r.text(""));
  } else {
    StatList.SetHeading(0, "Charts");
    // The order must agree with ChartStatus and with the kinds tested in ChartBranch: the
    // histogram is the sixth entry and so kind 6.
    for (const std::string& t : {T::ChartListBarV(""), std::string("Stacked Column"), T::ChartListBarH(""),
                                 T::ChartListPie(""), T::ChartListDonut(""), T::ChartListHist(""),
                                 T::ChartListLine(""), std::string("Trend Forecast"), T::ChartListXY(""),
                                 T::ChartListXYline("")})
      StatList.AddRow(t);
  }
  // The arrow starts on the first row, but this does not select it: StatProc and the options
  // change when StatSelect runs.
  for (int i = 0; i < StatList.ListCount(); ++i) StatList.SetRowPicture(i, i == 0 ? "ListArrow4" : "Space4");
  StatList.EndUpdate();
}

// Returns the Explore page to its starting state: empty role lists, no control filter and, in the
// procedures view, two check boxes captioned as for code 1. StatProc is not changed here, so a
// caller that wants the page and the code to agree has to choose a row as well.
void ResetStatProc() {
  using namespace MainWindow;
  namespace T = TranslationMainWindow;
  // Once InstallExploreRoutines has run, clearing these lists also brings DVListCount and
  // IVListCount to zero through the subscriptions; the remaining counts are reset by hand below.
  IVList.DeleteAllRows();
  DVList.DeleteAllRows();
  CtlVar.DeleteAllRows();
  CtlOp1.SetText(T::MainLabelOptionsNone(""));
  CtlVal.SetText("");
  Stats1::ZListIndex = -1;
  // Index, counts and operator are reset with the lists, so that no stored role points to a
  // variable that is no longer listed.
  Stats1::DCY = Stats1::DCX = Stats1::DCZ = 0;
  Stats1::DCZOp = Cases::ControlOp::Empty;
  Tools1::ExpCount = 0;
  Canvas7.SetVisible(false);
  // With ExploreAll on, Canvas9 is brought forward and the layout is made for code 1, whatever
  // StatProc holds.
  if (Chart11::ExploreAll) {
    Canvas9.SetVisible(true);
    if (Routines.ExploreFormat) Routines.ExploreFormat(1);
    GraphCanvas.Refresh();
  }
  Stats1::ExploreCorrelation = false;
  // The charts view keeps its lists and titles as they are and just disables RunRandom; the option
  // controls below belong to the procedures view.
  if (ChartOn) {
    RunRandom.SetEnabled(false);
  } else {
    IVList.SetEnabled(false);
    CheckBox3.SetVisible(false);
    for (ui::RadioButton* r : {&RadioOp1, &RadioOp2}) r->SetVisible(false);
    for (ui::RadioButton* r : {&RadioOp1, &RadioOp2}) r->SetValue(false);
    StaticText3.SetVisible(false);
    StaticText4.SetVisible(false);
    OpBox1.SetVisible(false);
    OpBox2.SetVisible(false);
    for (ui::CheckBox* c : {&CheckBox1, &CheckBox2, &CheckBox3}) c->SetValue(false);
    RunRandom.SetVisible(false);
    // Sets up the check boxes directly instead of through the table. The offsets here are 40 and
    // 60 down and 10 across; when StatSelect later applies code 1's rows they become 40, 70 and
    // 20.
    CheckBox1.SetCaption(T::MainLabelOptionsChiSq(""));
    CheckBox1.SetTop(StatOptions.Top() + 40);
    CheckBox1.SetLeft(StatOptions.Left() + 10);
    CheckBox2.SetCaption(T::MainLabelOptionsPareto(""));
    CheckBox2.SetTop(StatOptions.Top() + 60);
    CheckBox2.SetLeft(StatOptions.Left() + 10);
    CheckBox1.SetVisible(true);
    CheckBox2.SetVisible(true);
    DVListTitle = "Analyze";
    IVListTitle = " ";
    CtrlTitle = "Control";
    DVList.SetHeading(0, DVListTitle);
    IVList.SetHeading(0, IVListTitle);
    CtlVar.SetHeading(0, CtrlTitle);
    // IVList is hidden next, so DVList takes all the space down to the control list: with CtlVar
    // at 400 and DVList at 100 it becomes 300 high.
    DVList.SetHeight(CtlVar.Top() - DVList.Top());
    IVList.SetVisible(false);
  }
  DVList.SetEnabled(true);
  // The value field was emptied above and stays disabled until the base state's ControlFilterOn
  // row enables it, which it does for codes other than 9 and 10.
  CtlVal.SetEnabled(false);
}

}  // namespace Tools1
