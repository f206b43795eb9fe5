#include <set>

#include "../common/ProcedureRows.h"
#include "ExploreTestSupport.h"
#include "charts/builder/ChartsModule.h"
#include "model/Stats1.h"
#include "model/Tools1.h"
#include "pages/ExploreControls.h"
#include "pages/ExploreFields.h"
#include "pages/ExploreOptions.h"
#include "pages/WindowFrame.h"

using namespace MainWindow;
using procrows::RowOf;

namespace {

class ExplorePageTest : public ExplorePageFixture {};
using V = std::vector<std::string>;

// The controls of the options strip that are shown, but for its title bar, which always is.
std::set<std::string> ShownOptions() {
  std::set<std::string> out;
  for (const ui::Control* c : StatOptions.Children())
    if (c != &Rectangle3 && c->Visible()) out.insert(c->Name());
  return out;
}

// Every control of the options strip as it stands: shown, enabled, and a box's caption and
// value.
std::vector<std::string> StripState() {
  std::vector<std::string> out;
  for (const ui::Control* c : StatOptions.Children()) {
    std::string s = c->Name() + (c->Visible() ? " shown" : " hidden") + (c->Enabled() ? "" : " disabled");
    if (const auto* b = dynamic_cast<const ui::CheckBox*>(c); b && b->Visible())
      s += " \"" + b->Caption() + "\" " + (b->Value() ? "on" : "off");
    out.push_back(s);
  }
  return out;
}

std::vector<std::string> Items(const ui::PopupMenu& p) {
  std::vector<std::string> out;
  for (int i = 0; i < p.ListCount(); ++i) out.push_back(p.List(i));
  return out;
}

}  // namespace

TEST_F(ExplorePageTest, EveryRowSelectsItsCodeTitlesOptionsAndStatus) {
  struct Case {
    double code;
    const char *dv, *iv, *status;
    std::set<std::string> shown;
    bool ivShown;
  } cases[] = {
      {1, "Analyze", " ", "Frequencies Procedure", {"CheckBox1", "CheckBox2"}, false},
      {11, "Analyze", " ", "List Variables Procedure", {"StaticText3", "OpBox1"}, false},
      {2, "Analyze", " ", "Descriptives Procedure", {"CheckBox1", "CheckBox2", "CheckBox3", "StaticText3", "ComboBox1"}, false},
      {13, "Continuous", "Categorical", "Explore Means Procedure", {"StaticText3", "ComboBox1", "RunRandom"}, true},
      {3, "Row", "Column", "Crosstabulation Procedure", {"CheckBox1", "CheckBox2", "RunRandom"}, true},
      {4, "Continuous", "Categorical", "T-test of Means Procedure",
       {"StaticText3", "StaticText4", "OpBox1", "OpBox2", "PairedLabel"}, true},
      {19, "Sample A", "Sample B", "Paired T-test Procedure", {"CheckBox1", "PairedLabel"}, true},
      {20, "Sample A", "Sample B", "Wilcoxon Signed Rank Procedure", {"CheckBox1", "PairedLabel"}, true},
      {17, "Ordinal", "Categorical", "Mann-Whitney U Procedure", {"StaticText3", "StaticText4", "OpBox1", "OpBox2"}, true},
      {5, "Continuous", "Categorical", "One-Way ANOVA Procedure", {"CheckBox1", "CheckBox2"}, true},
      {18, "Ordinal", "Categorical", "Kruskal-Wallis Procedure", {"CheckBox1"}, true},
      {6, "Analyze", " ", "Pearson Correlation Procedure", {"RadioOp1", "RadioOp2"}, false},
      {15, "Analyze", " ", "Spearman rho Procedure", {"RadioOp1", "RadioOp2"}, false},
      {16, "Continuous", "Categorical", "Point-Biserial Procedure", {"CheckBox1", "CheckBox2"}, true},
      {7, "Dependent", "Independent", "Regression-OLS Procedure",
       {"CheckBox1", "CheckBox2", "CheckBox3", "StaticText3", "ComboBox1"}, true},
      {8, "Dependent", "Independent", "Regression-Log Procedure",
       {"CheckBox1", "StaticText3", "ComboBox1", "StaticText4", "OpBox1"}, true},
      {12, "Test Variable", "Gold Standard", "Diagnostic Tests Procedure", {"CheckBox1"}, true},
      {9, " ", " ", "Sample-Random Procedure", {"StaticText3", "OpBox1", "RunRandom"}, true},
      {10, "Sample Variable", " ", "Sample-Repeated Procedure",
       {"StaticText3", "StaticText4", "OpBox1", "OpBox2", "RunRandom"}, false},
      {14, "Appraisal Value", "Market Value", "Appraisal Ratios Procedure", {"CheckBox1", "StaticText3", "ComboBox1"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const int row = RowOf(c.code);
    StatSelect(row);
    EXPECT_EQ(Stats1::StatProc, c.code);
    EXPECT_EQ(Tools1::DVListTitle, c.dv);
    EXPECT_EQ(IVList.Heading(0), c.iv);
    EXPECT_EQ(Status1.Text(), c.status);
    EXPECT_EQ(ShownOptions(), c.shown);
    EXPECT_EQ(IVList.Visible(), c.ivShown);
    EXPECT_EQ(StatList.RowPicture(row), "ListArrow4");
  }
  // Only the row just chosen carries the arrow.
  int arrows = 0;
  for (int i = 0; i < StatList.ListCount(); ++i) arrows += StatList.RowPicture(i) == "ListArrow4";
  EXPECT_EQ(arrows, 1);
}

// Whatever the choice before it left on the strip, choosing a procedure leaves each of the
// strip's controls as choosing it afresh does: a control that the choice does not reset (a
// check box left out of OptionChecks()) stays shown or checked from the procedure before.
TEST_F(ExplorePageTest, EveryChoiceResetsEveryControlOfTheStrip) {
  ASSERT_FALSE(StatOptions.Children().empty());
  std::set<const ui::CheckBox*> boxes;
  for (const ui::Control* c : StatOptions.Children())
    if (auto* b = dynamic_cast<const ui::CheckBox*>(c); b && !dynamic_cast<const ui::RadioButton*>(b)) boxes.insert(b);
  EXPECT_EQ(boxes, std::set<const ui::CheckBox*>(OptionChecks().begin(), OptionChecks().end()))
      << "the strip's check boxes are those of OptionChecks()";

  const int n = static_cast<int>(Stats1::ProcedureRows().size());
  for (int row = 0; row < n; ++row) {
    SCOPED_TRACE(Stats1::ProcedureRows()[row].text(""));
    StatSelect(row);
    const std::vector<std::string> afresh = StripState();
    for (ui::Control* c : StatOptions.Children()) {
      if (c == &Preview) continue;  // the chart builder's button, which only the charts view shows
      c->SetVisible(true);
      if (auto* b = dynamic_cast<ui::CheckBox*>(c)) b->SetValue(true);
    }
    StatSelect(row);
    EXPECT_EQ(StripState(), afresh);
  }
}

TEST_F(ExplorePageTest, OptionsComeBackToTheirDefaultsOnEverySelection) {
  StatSelect(RowOf(2));  // descriptives
  ComboBox1.SetListIndex(9);
  CheckBox1.SetValue(true);
  StatSelect(RowOf(2));
  EXPECT_EQ(Items(ComboBox1), (V{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_EQ(ComboBox1.Text(), "4");
  EXPECT_FALSE(CheckBox1.Value());
  EXPECT_EQ(CheckBox1.Caption(), "Save Z-scores");
  EXPECT_EQ(CheckBox3.Top(), StatOptions.Top() + 135);
  StatSelect(RowOf(13));  // means by group: "Auto" first, chosen
  EXPECT_EQ(Items(ComboBox1).size(), 12u);
  EXPECT_EQ(ComboBox1.Text(), "Auto");
  EXPECT_EQ(StaticText3.Width(), 57);
  StatSelect(RowOf(8));  // logistic regression: the cut point
  EXPECT_EQ(OpBox1.Text(), ".50");
  EXPECT_EQ(StaticText4.Width(), 60);
  EXPECT_EQ(OpBox1.Width(), 32);
  // The t test empties its group fields even when chosen again.
  StatSelect(RowOf(4));
  OpBox1.UserSetText("1");
  StatSelect(RowOf(4));
  EXPECT_EQ(OpBox1.Text(), "");
  // Pearson defaults to the matrix, Spearman to a report per pair.
  StatSelect(RowOf(6));
  EXPECT_TRUE(Stats1::ExploreCorrelation);
  EXPECT_TRUE(RadioOp1.Value());
  StatSelect(RowOf(15));
  EXPECT_FALSE(Stats1::ExploreCorrelation);
  EXPECT_TRUE(RadioOp2.Value());
  EXPECT_EQ(RadioOp2.Caption(), "No Matrix");
}

TEST_F(ExplorePageTest, AChangeOfProcedureEmptiesTheRolesAndTheSameRowKeepsThem) {
  LoadData({{"a", {"1"}}, {"b", {"2"}}, {"c", {"3"}}});
  StatSelect(RowOf(3));  // crosstabulation
  PickVars({0});
  RoleList_DropObject(Role::Dependent);
  PickVars({1});
  RoleList_DropObject(Role::Independent);
  PickVars({2});
  CtlVar_DropObject();
  StatSelect(RowOf(3));
  EXPECT_EQ(Rows(DVList), V{"a:1"});
  EXPECT_EQ(Rows(IVList), V{"b:2"});
  EXPECT_EQ(Stats1::DCZ, 3);
  EXPECT_EQ(VarList.Cell(0, 2), "1");
  StatSelect(RowOf(4));
  EXPECT_EQ(DVList.ListCount() + IVList.ListCount() + CtlVar.ListCount(), 0);
  EXPECT_EQ(Stats1::DVListCount, 0);
  EXPECT_EQ(Stats1::DCZ, 0);
  EXPECT_EQ(CtlOp1.Text(), "None");
  EXPECT_EQ(VarList.Cell(0, 2) + VarList.Cell(1, 2) + VarList.Cell(2, 2), "");
  // A row that is no row of the list keeps the code and puts the arrow nowhere.
  StatSelect(-1);
  StatSelect(static_cast<double>(Stats1::ProcedureRows().size()));
  StatSelect(2.5);
  EXPECT_EQ(Stats1::StatProc, 4);
  for (int i = 0; i < StatList.ListCount(); ++i) EXPECT_EQ(StatList.RowPicture(i), "Space4");
  EXPECT_EQ(Status1.Text(), "T-test of Means Procedure");
}

TEST_F(ExplorePageTest, ResultsLayoutAndPendingResets) {
  std::vector<double> formats;
  bool resetVars = false, resetYes = false;
  Routines.ExploreFormat = [&](double code) { formats.push_back(code); };
  Routines.ExploreResetYes = [&] { return resetYes; };
  Routines.ExploreResetVars = [&] { return resetVars; };
  Routines.SetExploreResetVars = [&](bool v) { resetVars = v; };
  LoadData({{"a", {"1"}}});
  StatSelect(RowOf(1));
  PickVars({0});
  RoleList_DropObject(Role::Dependent);
  resetVars = true;
  StatSelect(RowOf(1));  // the reset runs, the results grid is left alone
  EXPECT_EQ(DVList.ListCount(), 0);
  EXPECT_FALSE(resetVars);
  EXPECT_EQ(formats, (std::vector<double>{1}));
  RoleList_DropObject(Role::Dependent);
  resetYes = true;
  StatSelect(RowOf(1));
  EXPECT_EQ(DVList.ListCount(), 0);
  EXPECT_EQ(formats, (std::vector<double>{1, 1}));
}

TEST_F(ExplorePageTest, RoleListGeometryAndTheRunItem) {
  DVList.SetTop(214);
  CtlVar.SetTop(483);
  StatSelect(RowOf(3));
  EXPECT_EQ(DVList.Height(), 136);
  EXPECT_EQ(IVList.Height(), 136);
  EXPECT_EQ(IVList.Top(), 348);
  StatSelect(RowOf(1));
  EXPECT_EQ(DVList.Height(), 271);
  // Codes 9 and 10 run from their own button: the Calculate item goes off, and the
  // selection turns it on again only while there are variables.
  Toolbar21().SetEnabled(Toolbar2::Run, true);
  StatSelect(RowOf(9));
  EXPECT_FALSE(Toolbar21().Item(Toolbar2::Run).Enabled);
  EXPECT_EQ(HelpMsg.Text(), "Enter settings for creating a random sample.");
  EXPECT_FALSE(CtlVar.Enabled());
  LoadData({{"a", {"1"}}});
  StatSelect(RowOf(1));
  EXPECT_TRUE(Toolbar21().Item(Toolbar2::Run).Enabled);
  EXPECT_TRUE(CtlVar.Enabled());
  EXPECT_EQ(HelpMsg.Text(), "Use the listboxes to select variables for analysis.  Click Calculate to run the procedure.");
}

TEST_F(ExplorePageTest, ChartKindsTitleTheListsAndRemoveTheSecondVariable) {
  LoadData({{"a", {"1"}}, {"b", {"2"}}});
  Tools1::ChartOn = true;
  Tools1::ListBoxSet(true);
  EXPECT_EQ(StatList.ListCount(), 10);
  EXPECT_EQ(StatList.Heading(0), "Charts");
  StatSelect(0);
  EXPECT_EQ(ChartsModule::ChartProc, 1);
  EXPECT_EQ(IVList.Heading(0), "By");
  EXPECT_EQ(Status1.Text(), "Column Chart");
  PickVars({1});
  RoleList_DropObject(Role::Independent);
  ChartsModule::NestAll = true;
  StatSelect(0);  // the same row keeps the lists but clears the display flags
  EXPECT_EQ(IVList.ListCount(), 1);
  EXPECT_FALSE(ChartsModule::NestAll);
  // A pie takes one variable: chosen again with a second variable, it removes it.
  StatSelect(3);
  RoleList_DropObject(Role::Independent);
  EXPECT_EQ(IVList.ListCount(), 1);
  StatSelect(3);
  EXPECT_EQ(ChartsModule::ChartProc, 4);
  EXPECT_FALSE(IVList.Visible());
  EXPECT_EQ(IVList.ListCount(), 0);
  EXPECT_EQ(IVList.Heading(0), " ");
  StatSelect(7);
  EXPECT_EQ(RunRandom.Caption(), "Options");
  EXPECT_TRUE(RunRandom.Visible());
  EXPECT_EQ(Tools1::DVListTitle, "Forecast Variable");
  StatSelect(8);
  EXPECT_FALSE(RunRandom.Visible());
  EXPECT_EQ(Status1.Text(), "Scattergram Chart");
}

TEST_F(ExplorePageTest, ProcedureListRefillAndPanelReset) {
  Tools1::ListBoxSet(false);
  Tools1::ListBoxSet(false);
  ASSERT_EQ(StatList.ListCount(), static_cast<int>(Stats1::ProcedureRows().size()));
  EXPECT_EQ(StatList.Cell(RowOf(11), 0), "List Variables");
  EXPECT_EQ(StatList.RowPicture(0), "ListArrow4");
  EXPECT_EQ(StatList.RowPicture(StatList.ListCount() - 1), "Space4");
  EXPECT_EQ(StatList.ListIndex(), -1);
  LoadData({{"a", {"1"}}});
  StatSelect(RowOf(6));
  PickVars({0});
  RoleList_DropObject(Role::Dependent);
  CtlVar_DropObject();
  Tools1::ResetStatProc();
  EXPECT_EQ(DVList.ListCount() + CtlVar.ListCount(), 0);
  EXPECT_EQ(Stats1::DCZOp, Cases::ControlOp::Empty);
  EXPECT_EQ(CtlOp1.Text(), "None");
  EXPECT_FALSE(CtlVal.Enabled());
  EXPECT_EQ(ShownOptions(), (std::set<std::string>{"CheckBox1", "CheckBox2"}));
  EXPECT_EQ(CheckBox2.Caption(), "Pareto Chart");
  EXPECT_EQ(CheckBox2.Left(), StatOptions.Left() + 10);
  EXPECT_EQ(CtlVar.Heading(0), "Control");
  EXPECT_FALSE(IVList.Visible());
  EXPECT_EQ(Stats1::StatProc, 6);
}

TEST_F(ExplorePageTest, ClicksDropsAndHeadingsAddAndRemoveVariables) {
  LoadData({{"a", {"1"}}, {"b", {"2"}}, {"c", {"3"}}});
  StatSelect(RowOf(3));
  PickVars({0, 2});
  EXPECT_EQ(DVList.Heading(0), "[+] Row");
  EXPECT_EQ(IVList.Heading(0), "[+] Column");
  EXPECT_EQ(CtlVar.Heading(0), "[+] Control");
  RoleList_DropObject(Role::Dependent);
  EXPECT_EQ(Rows(DVList), (V{"a:1", "c:3"}));
  EXPECT_EQ(Stats1::DVListCount, 2);
  EXPECT_EQ(Stats1::VarName2, "c");
  EXPECT_EQ(VarList.Cell(2, 2), "1");
  EXPECT_TRUE(Toolbar21().Item(Toolbar2::Run).Enabled);
  // The heading adds the same way; a variable added twice is listed twice.
  PickVars({0});
  RoleList_HeaderPressed(Role::Independent);
  RoleList_HeaderPressed(Role::Independent);
  EXPECT_EQ(Rows(IVList), (V{"a:1", "a:1"}));
  EXPECT_EQ(VarList.Cell(0, 2), "2");
  // A click on a role-list row turns its heading into the remove button.
  RoleList_CellClick(Role::Dependent, 1);
  DVList.SetListIndex(1);
  EXPECT_EQ(DVList.Heading(0), "[-] Row");
  EXPECT_EQ(VarList.SelCount(), 0);
  RoleList_HeaderPressed(Role::Dependent);
  EXPECT_EQ(Rows(DVList), V{"a:1"});
  EXPECT_EQ(VarList.Cell(2, 2), "");
  EXPECT_EQ(DVList.Heading(0), "[-] Row");
  // A double-click removes the selected row and clears the mark, also for a twin row.
  IVList.SetListIndex(0);
  RoleList_DoubleClick(Role::Independent);
  EXPECT_EQ(Rows(IVList), V{"a:1"});
  EXPECT_EQ(VarList.Cell(0, 2), "");
  EXPECT_EQ(Stats1::IVListCount, 1);
  // A drag passing over a list removes nothing; a drag of the list's own row does.
  IVList.SetListIndex(0);
  RoleList_DragExit(Role::Independent, false);
  EXPECT_EQ(IVList.ListCount(), 1);
  RoleList_DragExit(Role::Independent, true);
  EXPECT_EQ(IVList.ListCount(), 0);
  EXPECT_EQ(Stats1::IVListCount, 0);
  EXPECT_EQ(RoleList_DragRow(Role::Dependent, 0), "a");
}

TEST_F(ExplorePageTest, ListCasesTakesTenVariablesAndRandomSampleNone) {
  std::vector<std::pair<std::string, std::vector<std::string>>> vars;
  for (int i = 1; i <= 12; ++i) vars.push_back({"v" + std::to_string(i), {"1"}});
  LoadData(vars);
  StatSelect(RowOf(11));  // list cases
  const std::string limit = "Procedure Help|The List Variables procedure is limited to 10 variables.";
  PickVars({0, 1, 2, 3, 4, 5, 6, 7, 8});
  RoleList_DropObject(Role::Dependent);
  EXPECT_EQ(DVList.ListCount(), 9);
  EXPECT_TRUE(Messages().empty());
  // Two more: the first goes in, then the message, and the second stays out.
  PickVars({9, 10});
  RoleList_DropObject(Role::Dependent);
  EXPECT_EQ(DVList.ListCount(), 10);
  EXPECT_EQ(Messages(), V{limit});
  // A full list: the heading shows the message and adds nothing.
  PickVars({11});
  RoleList_HeaderPressed(Role::Dependent);
  EXPECT_EQ(DVList.ListCount(), 10);
  EXPECT_EQ(Messages().size(), 2u);
  // The second list has no limit; random sample takes no variable at all.
  StatSelect(RowOf(9));
  PickVars({0});
  RoleList_DropObject(Role::Dependent);
  RoleList_HeaderPressed(Role::Independent);
  CtlVar_DropObject();
  EXPECT_EQ(DVList.ListCount() + IVList.ListCount() + CtlVar.ListCount(), 0);
}

TEST_F(ExplorePageTest, ChartsViewReplacesTheSingleVariable) {
  LoadData({{"a", {"1"}}, {"b", {"2"}}, {"c", {"3"}}});
  Tools1::ChartOn = true;
  Tools1::ListBoxSet(true);
  StatSelect(0);
  PickVars({0});
  RoleList_DropObject(Role::Dependent);
  PickVars({1, 2});
  RoleList_DropObject(Role::Dependent);
  EXPECT_EQ(Rows(DVList), (V{"b:2", "c:3"}));
  EXPECT_EQ(VarList.Cell(0, 2), "");
  // The histogram's list takes any number.
  StatSelect(5);
  PickVars({0});
  RoleList_DropObject(Role::Dependent);
  RoleList_DropObject(Role::Dependent);
  EXPECT_EQ(DVList.ListCount(), 2);
}

TEST_F(ExplorePageTest, ControlVariableOperatorAndValue) {
  LoadData({{"a", {"1"}}, {"b", {"2"}}, {"c", {"3"}}});
  StatSelect(RowOf(1));
  PickVars({1});
  CtlVar_DropObject();
  EXPECT_EQ(Rows(CtlVar), V{"b:"});
  EXPECT_EQ(Stats1::DCZ, 2);
  EXPECT_EQ(Stats1::DCZOp, Cases::ControlOp::None);
  EXPECT_EQ(Items(CtlOp1), (V{"All", "=", ">", "<", "<>", "None"}));
  EXPECT_EQ(CtlOp1.Text(), "None");
  EXPECT_EQ(VarList.Cell(1, 2), "3");
  CtlOp1.UserSetText("<>");
  CtlOp1_Change();
  EXPECT_EQ(Stats1::DCZOp, Cases::ControlOp::NotEqual);
  EXPECT_TRUE(CtlVal.Enabled());
  CtlOp1.UserSetText("None");
  CtlOp1_Change();
  EXPECT_FALSE(CtlVal.Enabled());
  EXPECT_TRUE(CtlVal_KeyDown(true));
  EXPECT_FALSE(CtlVal_KeyDown(false));
  // A new control variable replaces the old one and its mark.
  PickVars({2});
  CtlVar_HeaderPressed();
  EXPECT_EQ(Rows(CtlVar), V{"c:"});
  EXPECT_EQ(VarList.Cell(1, 2), "");
  // A drag of another variable over the list leaves the condition alone.
  CtlVar_DragExit(false);
  EXPECT_EQ(Stats1::DCZ, 3);
  // Dragging the control row out removes it.
  CtlVar_CellClick(0);
  CtlVar.SetListIndex(0);
  EXPECT_EQ(CtlVar.Heading(0), "[-] Control");
  CtlVar_DragExit(true);
  EXPECT_EQ(CtlVar.ListCount(), 0);
  EXPECT_EQ(Stats1::DCZ, 0);
  EXPECT_EQ(Stats1::DCZOp, Cases::ControlOp::None);
  EXPECT_EQ(VarList.Cell(2, 2), "");
  // Double-click: no condition, the operator empty.
  PickVars({0});
  CtlVar_DropObject();
  CtlVar_DoubleClick();
  EXPECT_EQ(Stats1::DCZ, 0);
  EXPECT_EQ(Stats1::DCZOp, Cases::ControlOp::Empty);
  // A correlation matrix offers no "All".
  StatSelect(RowOf(6));
  PickVars({0});
  CtlVar_DropObject();
  EXPECT_EQ(Items(CtlOp1), (V{"=", ">", "<", "<>", "None"}));
}

TEST_F(ExplorePageTest, TheArrowsHomeAndEndMoveTheProcedureSelection) {
  StatList.SetListIndex(0);
  StatSelect(RowOf(1));
  EXPECT_TRUE(StatList_KeyDown(ListKey::Down));
  EXPECT_EQ(StatList.ListIndex(), 1);
  EXPECT_EQ(Stats1::StatProc, Stats1::ProcedureRows()[1].code);
  EXPECT_FALSE(StatList_KeyDown(ListKey::Other));  // a letter or a page key: the list moves by itself
  EXPECT_EQ(StatList.ListIndex(), 1);
  EXPECT_EQ(Stats1::StatProc, Stats1::ProcedureRows()[1].code);
  StatList_KeyDown(ListKey::Up);
  StatList_KeyDown(ListKey::Up);
  EXPECT_EQ(StatList.ListIndex(), 0);
  EXPECT_EQ(Stats1::StatProc, Stats1::ProcedureRows()[0].code);
  // Down on the last row stays there.
  const int last = static_cast<int>(Stats1::ProcedureRows().size()) - 1;
  StatList.SetListIndex(last);
  StatList_KeyDown(ListKey::Down);
  EXPECT_EQ(StatList.ListIndex(), last);
  EXPECT_EQ(Stats1::StatProc, Stats1::ProcedureRows().back().code);
  // Home and End choose the first and the last procedure.
  StatList_KeyDown(ListKey::Home);
  EXPECT_EQ(StatList.ListIndex(), 0);
  EXPECT_EQ(Stats1::StatProc, Stats1::ProcedureRows()[0].code);
  StatList_KeyDown(ListKey::End);
  EXPECT_EQ(StatList.ListIndex(), last);
  EXPECT_EQ(Stats1::StatProc, Stats1::ProcedureRows().back().code);
}

TEST_F(ExplorePageTest, PaintingMarksRolesAndTheChosenProcedure) {
  LoadData({{"a", {"1"}}, {"b", {"2"}}});
  VarList.SetCell(1, 2, "3");
  VarList.SetListIndex(0);
  ui::RecordingGraphics g(100, 20);
  EXPECT_TRUE(VarList_CellBackgroundPaint(g, 0));
  EXPECT_EQ(VarList.RowPicture(1), "DotRed16");
  ASSERT_FALSE(g.Of("fillrect").empty());
  EXPECT_EQ(g.Of("fillrect").back().color, ui::RGB(255, 215, 0));
  Tools1::StatProcRow = 2;
  ui::RecordingGraphics s(100, 40);
  StatList_CellBackgroundPaint(s, 2);
  const auto bands = s.Of("fillrect");
  ASSERT_EQ(bands.size(), 41u);  // the grey cell and forty bands
  EXPECT_EQ(bands[1].color, ui::RGB(40, 90, 255));
  EXPECT_EQ(bands[1].args[3], 40);
  EXPECT_EQ(bands.back().color, ui::RGB(118, 168, 255));  // the top fortieth, lightest
  EXPECT_EQ(bands.back().args[3], 1);
  ui::ForceDarkMode(true);
  DVList.AddRow({"a", "1"});
  ui::RecordingGraphics d(100, 20);
  EXPECT_TRUE(RoleList_CellBackgroundPaint(Role::Dependent, d, 0));
  EXPECT_EQ(DVList.RowPicture(0), "DotBlue16");
  EXPECT_TRUE(DVList.HasBorder());
  EXPECT_EQ(d.Of("clear").size(), 1u);  // the list's own dark background shows
  ExploreLists_Open();
  EXPECT_EQ(CtlVar.Left(), 163);
  // Text: gold on the selected row and white elsewhere in the dark; black or the list's own in the light.
  ui::Color c;
  DVList.SetListIndex(0);
  EXPECT_TRUE(ExploreList_CellTextColor(DVList, 0, c));
  EXPECT_EQ(c, ui::RGB(255, 215, 0));
  EXPECT_TRUE(ExploreList_CellTextColor(StatList, 3, c));
  EXPECT_EQ(c, ui::RGB(255, 255, 255));
  ui::ForceDarkMode(false);
  EXPECT_TRUE(ExploreList_CellTextColor(VarList, 0, c));
  EXPECT_EQ(c, ui::RGB(0, 0, 0));
  EXPECT_FALSE(ExploreList_CellTextColor(CtlVar, 0, c));
}
